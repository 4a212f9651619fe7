// The state voice with the common end, and the short state handlers: their actions, turns,
// voices and end flags, entered through the state step's table.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_state_test_fixture.h"
#include "game_records/eboot/player_character.h"

namespace {

class StateHandlersTest : public StateTest {};

TEST_F(StateHandlersTest, TheVoiceKindsAndTheEnd) {
  psp_store_u8(PC + 664, 0);
  fall = 0;
  state(ACT_39, 9);  // voice kind 1
  EXPECT_EQ(log, (Log{"action 2 39 12", "flush", "pick 34 4 34 0", "voice 33 0 " + num(PC + 512) + " 1 0",
                      "voice_alt", "loop_end"}));
  EXPECT_EQ(psp_load_u8(PC + 640), 2u);

  voice = 0xFFFFFFFF;  // no voice drawn: requested all the same
  state(ACT_19, 19);   // voice kind 0
  EXPECT_EQ(log, (Log{"is_2_22_24", "flush", "action 2 37 12", "pick 32 2 33 2",
                      "voice -1 0 " + num(PC + 512) + " 1 0", "voice_alt", "loop_end"}));

  // The end stops the looping sound for the local player only (here a character that stopped
  // being it while its voice was requested).
  logged(game::game_sub::entity_sound_request_alt::address, "voice_alt", {}, [this] {
    make_remote();
    return 0u;
  });
  state(ACT_19, 20);
  EXPECT_TRUE(has("action 2 29 12"));
  EXPECT_FALSE(has("loop_end"));
}

TEST_F(StateHandlersTest, TheTurnFacesTheDirectionOrAwayFromIt) {
  // A down character (state 2 with the fall state 2) or a worn-out one goes straight to the turn.
  struct Case {
    u32 number, offset;
    s32 vital;
    u32 countdown, fall;
    const char* action;
    u32 facing;
  };
  const Case CASES[] = {
      {2, 0x7FFF, 0, 0, 2, "action 2 5 12", TOWARD},   {3, 0x0000, 100, 50, 0, "action 2 14 12", TOWARD},
      {2, 0x8000, 0, 0, 2, "action 2 2 12", AWAY},     {4, 0xFFFF, 100, 60, 0, "action 2 7 12", AWAY},
      {13, 0x4000, -5, 0, 0, "action 2 14 12", TOWARD},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.number * 0x100000 + c.offset);
    psp_store_u8(PC + 668, 1);
    fall = c.fall;
    psp_store_u16(PC + 1088, c.countdown);
    state(SPECIAL_OR_TURN, c.number, c.offset, c.vital);
    EXPECT_EQ(actions(), Log{c.action});
    EXPECT_EQ(facing(), c.facing);
    EXPECT_EQ(psp_load_u16(PC + 800), c.facing);
    EXPECT_EQ(psp_load_u8(PC + 640), 2u);
    EXPECT_EQ(psp_load_u8(PC + 668), 0u);
    EXPECT_TRUE(has("pick 34 4 34 0"));
    EXPECT_TRUE(has("loop_end"));
    EXPECT_FALSE(has("pair_test " + num(PC)));
  }
}

TEST_F(StateHandlersTest, TheSpecialStanceNeedsEveryTest) {
  struct Case {
    u32 countdown, pair, level, hold;
    bool special;
  };
  const Case CASES[] = {
      {0, 1, 10, 1, true}, {50, 1, 10, 1, false}, {0, 0, 10, 1, false}, {0, 1, 11, 1, false}, {0, 1, 10, 0, false},
      {0, 1, 0x10A, 1, false},  // the level is a halfword
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.countdown + c.pair * 10 + c.level * 100 + c.hold);
    psp_store_u16(PC + 1088, c.countdown);
    pair_test = c.pair;
    psp_store_u16(PC + PLAYER_CHARACTER_STATE_LEVEL, c.level);
    hold = c.hold;
    fall = 0;
    // The kind is the handler's own, not what the flush leaves in a0.
    fake_fn(game::game_task::pc_pending_4422_flush::address, [this] {
      log.push_back("flush");
      kit::reg(R_A0) = 0;
    }, fake_options{regs(R_V0, R_A0)});
    state(SPECIAL_OR_TURN, 2, 0x100, 5);
    EXPECT_EQ(actions().empty(), c.special);
    EXPECT_EQ(has("pick 34 4 34 0"), !c.special);
    EXPECT_FALSE(has("pick 32 2 33 2"));
    EXPECT_EQ(psp_load_u8(PC + 640), 2u);
    EXPECT_TRUE(has("flush"));
    EXPECT_TRUE(has("loop_end"));
    EXPECT_EQ(facing(), c.special ? kept : TOWARD);
  }
}

TEST_F(StateHandlersTest, ActionGroupsThreeAndFourRefuseAction39) {
  // Group 3 reaches a handler in state 13 only.
  for (const auto& [g, number] : {std::pair{3u, 13u}, std::pair{4u, 9u}}) {
    psp_store_u8(PC + 664, g);
    state(ACT_39, number);
    EXPECT_EQ(log, Log{});
  }
  state(ACT_GROUP4, 1);
  EXPECT_EQ(log, Log{"action 4 4 12"});  // s0 = 1: the looping sound stays
}

TEST_F(StateHandlersTest, ActionByStateAndItsBlocks) {
  const std::pair<u32, u32> NUMBERS[] = {{22, 25}, {26, 25}, {23, 18}, {27, 18}, {24, 17}, {28, 17}, {29, 16}, {3, 16}};
  for (const auto& [number, want] : NUMBERS) {
    state(ACT_BY_STATE, number);
    EXPECT_EQ(actions(), Log{"action 2 " + std::to_string(want) + " 12"}) << number;
    EXPECT_EQ(facing(), AWAY);
    EXPECT_TRUE(has("pick 32 2 33 2"));
  }
  in_22_24 = 1;
  state(ACT_BY_STATE, 22);
  EXPECT_EQ(actions(), Log{"action 2 24 12"});
  in_22_24 = 0;

  skills = {91};
  state(ACT_BY_STATE, 22);
  EXPECT_TRUE(actions().empty());
  EXPECT_FALSE(has("loop_end"));

  struct Case {
    u32 skill90, flag512, byte1538, number;
    bool blocked;
  };
  const Case CASES[] = {
      {0, 1, 2, 29, true}, {0, 1, 1, 29, false}, {0, 1, 1, 23, true}, {1, 0, 0, 25, true},
      {1, 0, 0, 26, false}, {0, 0, 0, 23, false}, {0, 1, 0, 22, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.number * 100 + c.skill90 * 10 + c.flag512);
    skills = c.skill90 ? std::set<u32>{90} : std::set<u32>{};
    psp_store_u32(PC + 1740, c.flag512 ? 512 : 0);
    psp_store_u8(PC + 1538, c.byte1538);
    state(ACT_BY_STATE, c.number);
    EXPECT_EQ(actions().empty(), c.blocked);
    EXPECT_EQ(has("loop_end"), !c.blocked);
  }
}

TEST_F(StateHandlersTest, Action19KeepsTheFacingAndItsBlocks) {
  state(ACT_19, 19);
  EXPECT_EQ(actions(), Log{"action 2 37 12"});
  EXPECT_EQ(facing(), kept);
  skills = {181};
  state(ACT_19, 19);
  EXPECT_EQ(log, (Log{"is_2_22_24"}));
  skills = {};
  psp_store_u32(PC + 1740, 0x1000);
  state(ACT_19, 20);
  EXPECT_TRUE(actions().empty());
  EXPECT_FALSE(has("flush"));
  EXPECT_FALSE(has("loop_end"));
  psp_store_u32(PC + 1740, 0);
  state(ACT_19, 20);
  EXPECT_EQ(actions(), Log{"action 2 29 12"});
}

}  // namespace
