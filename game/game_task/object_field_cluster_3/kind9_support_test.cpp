/*
 * Runs the kind-9 support routines themselves, with the reset, the object spawn, the gauge change
 * and the action request replaced by logged fakes. Inputs are written into the character's fields
 * and argument registers; results are read from v0, the flag word at +4380 and the log. Since the
 * log keeps call order, it also shows that the reset comes before a request.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Lines = std::vector<std::string>;

class Kind9SupportTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    pc_logged(gt::object_reset_4372_and_flag::address, "reset_4372", {});
    fake_fn(gt::spawn_task_object_33::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), 0x08C3C000u);
      EXPECT_EQ(kit::reg(R_A1), PC);
      log.push_back("object33 " + num(kit::reg(R_A2)));
      kit::reg(R_V0) = 0x08C3D000;
    });
    pc_logged(gt::player_gauge_adjust::address, "gauge", {R_A1, R_A2});
    // The shot routine loads the manager from this address, so the value must match the one the
    // fake above expects in a0.
    psp_store_u32(0x09C18FD0, 0x08C3C000);
  }
  u32 resolve(u32 number, u32 command, u32 check) {
    log.clear();
    psp_store_u8(PC + 665, number);
    psp_store_u32(PC + 4380, 0x1801);
    reg(R_A0) = PC;
    reg(R_A1) = command;
    reg(R_A2) = check;
    run(gt::player_kind9_followup_resolve::address);
    // The resolver clears just bit 0x800, in both modes and even for an unknown command: 0x1801
    // becomes 0x1001.
    EXPECT_EQ(psp_load_u32(PC + 4380), 0x1001u);
    EXPECT_FALSE(log.empty());
    if (!log.empty()) {
      EXPECT_EQ(log.front(), "reset_4372");
      log.erase(log.begin());
    }
    return reg(R_V0);
  }
};

TEST_F(Kind9SupportTest, BufferedCommand) {
  // The whole word is compared, so 0x101 is not taken as 1. For 0 the subtraction of 1 wraps to
  // 0xFFFFFFFF, which fails the unsigned test below 3.
  const u32 cases[][2] = {{1, 1}, {2, 2}, {3, 3}, {0, 255}, {4, 255}, {0xFFFFFFFF, 255}, {0x101, 255}};
  for (const auto& c : cases) {
    psp_store_u32(PC + 4384, c[0]);
    reg(R_A0) = PC;
    run(gt::player_kind9_buffered_command::address);
    EXPECT_EQ(reg(R_V0), c[1]) << c[0];
  }
}

TEST_F(Kind9SupportTest, FollowUpsByCommandAndRunningAction) {
  struct Case {
    u32 command, number;
    s32 follow;  // -1: none
  };
  // Here the command is cut to its low byte: 0x102 during action 9 answers 2 in check mode, and
  // otherwise requests action 10 and answers 255. Running action 0 is a real entry, with
  // follow-ups 9 and 17.
  const Case cases[] = {
      {2, 9, 10},  {2, 0, 9},   {2, 6, 9},   {2, 8, 9},   {2, 11, 9},  {2, 20, 9},  {2, 28, 9},  {2, 29, 9},
      {2, 17, 22}, {2, 15, 16}, {2, 21, 16}, {2, 4, 21},  {2, 2, 15},  {2, 1, -1},  {2, 30, -1}, {3, 9, 18},
      {3, 15, 18}, {3, 21, 18}, {3, 0, 17},  {3, 2, 17},  {3, 8, 17},  {3, 11, 17}, {3, 28, 17}, {3, 4, -1},
      {3, 6, -1},  {0x102, 9, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolve(c.number, c.command, 1), c.follow < 0 ? 255u : (c.command & 0xFF)) << c.command << " " << c.number;
    EXPECT_EQ(log, Lines{});
    EXPECT_EQ(resolve(c.number, c.command, 0), 255u);
    const Lines want = c.follow < 0 ? Lines{} : Lines{"action 1 " + std::to_string(c.follow) + " 4"};
    EXPECT_EQ(log, want) << c.command << " " << c.number;
  }
  // Action 9 has follow-ups for commands 2 and 3, so the 255 for codes 4 and 255 comes from the
  // code, not from the action.
  for (const u32 check : {0u, 1u}) {
    EXPECT_EQ(resolve(9, 1, check), 1u);  // command 1 is the callers' own
    EXPECT_EQ(log, Lines{});
    EXPECT_EQ(resolve(9, 255, check), 255u);
    EXPECT_EQ(resolve(9, 4, check), 255u);
    EXPECT_EQ(log, Lines{});
  }
}

TEST_F(Kind9SupportTest, GaugeLevelAndShots) {
  for (const u32 level : {0u, 1u, 0x80u}) {
    psp_store_u8(PC + 1522, level);
    reg(R_A0) = PC;
    run(gt::player_gauge_level_positive::address);
    EXPECT_EQ(reg(R_V0), level != 0 ? 1u : 0u) << level;
  }
  struct Case {
    u32 selector, level;
    s32 delta;
  };
  // The level is the selector modulo 3, plus 1. Selector 4 leaves 1, so level 2 at a cost of 7;
  // 255 leaves 0, so level 1 at a cost of 3.
  const Case cases[] = {{0, 1, -3}, {1, 2, -7}, {2, 3, -4}, {4, 2, -7}, {255, 1, -3}};
  for (const Case& c : cases) {
    psp_store_u8(PC + 1525, c.selector);
    log.clear();
    reg(R_A0) = PC;
    run(gt::player_kind9_shot_spawn::address);
    EXPECT_EQ(reg(R_V0), 0x08C3D000u);
    // a0 has to be loaded again because the spawn routine overwrote it with the manager.
    reg(R_A0) = PC;
    run(gt::player_kind9_shot_gauge_cost::address);
    EXPECT_EQ(log, (Lines{"object33 " + std::to_string(c.level), "gauge " + std::to_string(c.delta) + " 0"}))
        << c.selector;
  }
}

TEST_F(Kind9SupportTest, NeutralInput) {
  struct Case {
    u32 pressed, counter, command, stick, shots, level;
    Lines expected;
  };
  // The evade needs bit 0x4000 and a counter of at least 75, and it does not block the command:
  // the second case requests 109, then 4. The last case sets the other 15 low bits, which must not
  // trigger it. Command 1 gives 23 only with both shots and gauge level.
  const Case cases[] = {
      {0x4000, 74, 0, 0, 0, 0, {}},
      {0x4000, 75, 3, 0, 0, 0, {"action 0 109 4", "action 1 4 12"}},
      {0, 0, 2, 119, 0, 0, {"action 1 0 12"}},
      {0, 0, 2, 120, 0, 0, {"action 1 6 12"}},
      {0, 0, 1, 0, 0, 1, {"action 1 14 12"}},
      {0, 0, 1, 0, 2, 0, {"action 1 14 12"}},
      {0, 0, 1, 0, 2, 1, {"action 1 23 12"}},
      {0xBFFF, 300, 4, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    psp_store_u32(PC + 1156, c.pressed);
    psp_store_u16(PC + 1370, c.counter);
    psp_store_u32(PC + 4384, c.command);
    psp_store_u16(PC + 1182, c.stick);
    psp_store_u8(PC + 1660, c.shots);
    psp_store_u8(PC + 1522, c.level);
    psp_store_u32(PC + 4380, 0x1800);
    tick(gt::player_kind9_neutral_input::address);
    Lines want{"reset_4372"};
    want.insert(want.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(log, want) << c.command << " " << c.counter;
    EXPECT_EQ(psp_load_u32(PC + 4380), 0x1000u);
  }
  // This request sets 0x800 where the routines above clear it, and leaves bit 1 alone.
  psp_store_u32(PC + 4380, 0x1);
  tick(gt::player_request_action_20_flagged::address);
  EXPECT_EQ(log, (Lines{"reset_4372", "action 1 20 4"}));
  EXPECT_EQ(psp_load_u32(PC + 4380), 0x801u);
}

}  // namespace
