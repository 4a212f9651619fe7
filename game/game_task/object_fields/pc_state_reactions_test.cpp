// The reaction and default state handlers: the busy path, the protections by skill and level,
// the action groups that refuse the reaction, and the default handler's halves, entered through
// the state step's table.
#include <gtest/gtest.h>

#include <set>

#include "game/game_task/object_fields/pc_state_test_fixture.h"
#include "game_records/eboot/player_character.h"

namespace {

class StateReactionsTest : public StateTest {
 protected:
  void react(u32 number) { state(REACT, number); }
};

TEST_F(StateReactionsTest, TheReactionByState) {
  const std::pair<u32, const char*> CASES[] = {{7, "action 2 4 12"}, {6, "action 2 26 12"}, {8, "action 2 15 12"}};
  for (const auto& [number, want] : CASES) {
    react(number);
    EXPECT_EQ(actions(), Log{want}) << number;
    EXPECT_EQ(facing(), AWAY);
    EXPECT_TRUE(has("flush"));
    EXPECT_TRUE(has("pick 32 2 33 2"));
    EXPECT_TRUE(has("loop_end"));
  }
  in_22_24 = 1;
  react(6);
  EXPECT_EQ(actions(), Log{"action 2 24 12"});
  EXPECT_FALSE(has("busy"));
}

TEST_F(StateReactionsTest, TheBusyPath) {
  struct Case {
    u32 countdown, veto;
    bool remote;  // the character stops being the local player while the busy test runs
    Log want;
    bool loop_end;
  };
  const Case CASES[] = {
      {50, 0, false, {"action 2 19 12"}, true}, {49, 0, false, {}, false},
      {49, 1, false, {"action 2 27 12"}, true}, {60, 1, true, {}, false},
  };
  busy = 1;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.countdown * 10 + c.veto);
    psp_store_u16(PC + 486, LOCAL_INDEX);
    leaves_local = c.remote;
    psp_store_u16(PC + 1088, c.countdown);
    veto = c.veto;
    react(8);
    EXPECT_EQ(actions(), c.want);
    EXPECT_EQ(has("loop_end"), c.loop_end);
    EXPECT_FALSE(has("pick 32 2 33 2"));
  }
  // State 7 is not held back by being busy.
  psp_store_u16(PC + 486, LOCAL_INDEX);
  leaves_local = false;
  react(7);
  EXPECT_EQ(actions(), Log{"action 2 4 12"});
}

TEST_F(StateReactionsTest, ProtectionsBySkillAndLevel) {
  struct Case {
    u32 number, skill, level;
    bool refused;
  };
  const Case CASES[] = {
      {8, 131, 0, true},  {8, 132, 0, true},  {8, 213, 0, true},  {8, 0, 2, true},   {8, 0, 1, false},
      {6, 0, 1, true},    {6, 130, 0, true},  {8, 130, 0, false}, {7, 131, 2, false}, {7, 132, 0, true},
      {7, 213, 0, true},  {7, 0, 3, true},    {6, 0, 0, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.number * 1000 + c.skill * 10 + c.level);
    skills = c.skill ? std::set<u32>{c.skill} : std::set<u32>{};
    psp_store_u32(PC + 1740, 16);
    psp_store_u8(PC + 1531, c.level);
    react(c.number);
    EXPECT_EQ(actions().empty(), c.refused);
    EXPECT_FALSE(has("loop_end") && c.refused);
    EXPECT_EQ(has("pick 32 2 33 2"), !c.refused);  // the level does not stay as the voice kind
  }
  // The level counts only while the flag-word bit 16 is set.
  skills = {};
  psp_store_u32(PC + 1740, 0);
  psp_store_u8(PC + 1531, 5);
  react(8);
  EXPECT_FALSE(actions().empty());
}

TEST_F(StateReactionsTest, GroupsThatRefuseAndTheBracedChecks) {
  struct Case {
    u32 group, number, fall, kind, timer, state;
    bool refused;
  };
  const Case CASES[] = {
      {3, 0, 0, 0, 0, 13, true}, {4, 0, 0, 0, 0, 7, true},   {2, 26, 0, 0, 0, 8, true},  {2, 3, 0, 0, 0, 8, false},
      {2, 14, 0, 0, 0, 7, true}, {0, 0, 1, 0, 0, 8, true},   {1, 0, 1, 0, 0, 7, false},  {0, 0, 0, 2, 5, 8, true},
      {0, 0, 0, 8, 5, 8, true},  {0, 0, 0, 3, 5, 8, false},  {5, 0, 1, 2, 5, 8, false},  {1, 0, 1, 0, 0, 8, true},
      {2, 3, 1, 2, 5, 8, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.group * 100 + c.number);
    psp_store_u8(PC + 664, c.group);
    psp_store_u8(PC + 665, c.number);
    fall = c.fall;
    psp_store_u8(PC + 488, c.kind);
    psp_store_u16(PC + 1650, c.timer);
    react(c.state);
    EXPECT_EQ(actions().empty(), c.refused);
  }
  // Group 2 refuses the reaction in these action numbers only.
  const std::set<u32> REFUSING = {0, 1, 2, 4, 5, 6, 7, 14, 15, 26};
  psp_store_u8(PC + 664, 2);
  fall = 0;
  for (u32 number = 0; number < 40; ++number) {
    psp_store_u8(PC + 665, number);
    react(8);
    EXPECT_EQ(actions().empty(), REFUSING.count(number) == 1) << number;
  }
}

TEST_F(StateReactionsTest, AFlaggedOrMovingCharacterFirstTakesAction20) {
  psp_store_u32(PC + 1040, 0x8);
  react(8);
  EXPECT_EQ(actions(), (Log{"action 2 0 12", "action 2 15 12"}));
  psp_store_u32(PC + 1040, 0);
  motion_mask = 0x200;
  react(6);
  EXPECT_EQ(actions(), (Log{"action 2 0 12", "action 2 26 12"}));
  react(7);  // state 7 skips the test
  EXPECT_EQ(actions(), Log{"action 2 4 12"});
  psp_store_u8(PC + 664, 5);  // other groups too
  react(8);
  EXPECT_EQ(actions(), Log{"action 2 15 12"});
}

TEST_F(StateReactionsTest, TheDefaultHandlersHalves) {
  struct Case {
    u32 offset, level, hold, countdown;
    Log want;
    u32 facing;
    bool voice;
  };
  const Case CASES[] = {
      {0x7FFF, 11, 1, 0, {"action 2 6 12"}, TOWARD, true},   {0x0, 10, 0, 0, {"action 2 13 12"}, TOWARD, true},
      {0x100, 10, 1, 0, {}, 0x77, false},                    {0x100, 10, 1, 50, {"action 2 19 12"}, 0x77, false},
      {0x8000, 11, 1, 0, {"action 2 0 12"}, AWAY, true},     {0xFFFF, 0, 0, 0, {"action 2 9 12"}, AWAY, true},
      {0x8000, 3, 1, 70, {"action 2 19 12"}, 0x77, false},
      {0x7FFF, 0x10A, 1, 0, {"action 2 6 12"}, TOWARD, true},  // the level is a halfword
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.offset * 10 + c.hold);
    psp_store_u16(PC + PLAYER_CHARACTER_STATE_LEVEL, c.level);
    hold = c.hold;
    psp_store_u16(PC + 1088, c.countdown);
    fall = 1;
    state(DEFAULT, 40, c.offset);
    EXPECT_EQ(actions(), c.want);
    EXPECT_EQ(facing(), c.facing == 0x77 ? kept : c.facing);
    EXPECT_EQ(psp_load_u8(PC + 640), 0u);
    EXPECT_EQ(has("pick 32 2 33 2"), c.voice);
    EXPECT_TRUE(has("loop_end"));  // s0 stays 0 on every way but the busy path
    EXPECT_TRUE(has("flush"));
  }
  busy = 1;
  psp_store_u16(PC + 1088, 0);
  state(DEFAULT, 40);
  EXPECT_TRUE(has("veto"));
  EXPECT_FALSE(has("flush"));
  EXPECT_FALSE(has("loop_end"));

  // A character already in (2, 22) or (2, 24) goes on with (2, 24) before the busy test.
  in_22_24 = 1;
  state(DEFAULT, 40);
  EXPECT_EQ(actions(), Log{"action 2 24 12"});
  EXPECT_FALSE(has("busy"));
  EXPECT_TRUE(has("pick 32 2 33 2"));
}

}  // namespace
