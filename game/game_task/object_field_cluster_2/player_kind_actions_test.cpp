// The per-kind actions: the right-trigger action's gates, start pose, case blocks of both tables
// and its turn toward the stick; the kind handler dispatch's permission test, blocks and a1; and
// the test that keeps the handlers from running.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;

// Address of the tail block, which asks for the level and turns. As a table entry it gives a kind
// no block of its own: s0 stays 0, so the turn check still runs in both modes.
constexpr u32 TRIGGER_TAIL = 0x09aa868c;
// Address of the dispatcher's exit, which reloads ra and releases the frame. A kind whose entry
// holds it ends the dispatch with no handler run.
constexpr u32 HANDLER_EXIT = 0x09aa8840;

class PlayerKindActionsTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    logged(gt::cx_object_handler_call::address, "gated", {R_A0, R_A1, R_A2, R_A3});
    // The lambdas read the members at call time, so a test can change an answer between two runs
    // without registering the callee again.
    logged(game::eboot::actor_flag_mask_test::address, "mask", {R_A0, R_A1}, [this] { return mask; });
    logged(gt::object_kind_dispatch::address, "level", {R_A0}, [this] { return level; });
    logged(gt::cx_object_set_800::address, "turn", {R_A0});
    logged(gt::kind_trigger_routine_1::address, "trigger1", {R_A0, R_A1});
    logged(gt::moveset_c_enter_action_3_marked::address, "trigger2", {R_A0, R_A1});
    logged(gt::kind_trigger_routine_3::address, "trigger3", {R_A0, R_A1});
    logged(gt::kind_trigger_routine_4::address, "trigger4", {R_A0});
    logged(gt::kind_trigger_routine_5::address, "trigger5", {R_A0});
    logged(gt::moveset_b_start_load::address, "trigger6", {R_A0});
    logged(gt::cx_object_flag_check::address, "may_act", {R_A0}, [this] { return may_act; });
    const u32 handlers[] = {gt::moveset_a_start_from_command::address, gt::player_kind7_neutral_input::address,
                            gt::moveset_b_start_from_command::address, gt::kind_input_handler_4::address,
                            gt::moveset_c_start_from_command::address, gt::player_neutral_command::address,
                            gt::moveset_d_start_from_command::address, gt::player_kind9_neutral_input::address,
                            gt::moveset_e_start_from_command::address, gt::player_neutral_attack_select::address};
    // Numbered from 1 in block order. a1 is logged for the handlers that get only a0 as well,
    // which shows that their blocks leave it alone.
    for (u32 i = 0; i < 10; ++i) logged(handlers[i], "handler" + std::to_string(i + 1), {R_A0, R_A1});
    // Defaults that pass the trigger's entry gate by the shortest way: R held (0x200) and the
    // flagged stance (0x8), so the mask test is not called.
    psp_store_u32(PC + 1152, 0x200);
    psp_store_u32(PC + 1040, 0x8);
    // Every kind starts without a block, so a test installs just the entry it needs. The eleventh
    // moving word lies past that table's bound of ten.
    for (u32 i = 0; i < 11; ++i) {
      psp_store_u32(TRIGGER_STANDING_CASES + 4 * i, TRIGGER_TAIL);
      psp_store_u32(TRIGGER_MOVING_CASES + 4 * i, TRIGGER_TAIL);
      psp_store_u32(KIND_HANDLER_CASES + 4 * i, HANDLER_EXIT);
    }
  }
  // Runs the trigger action with a1 = mode, 0 for standing and non-zero for moving. The log is
  // cleared first, so it holds the calls of this run alone.
  void trigger(u32 mode) {
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = mode;
    run(gt::player_trigger_kind_action::address);
  }
  void dispatch(u32 a1) {
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = a1;
    run(gt::player_kind_handler_dispatch::address);
  }
  u32 blocked() {
    reg(R_A0) = PC;
    reg(R_V0) = 0xDEADBEEF;  // every answer is written
    run(gt::player_kind_action_blocked::address);
    return reg(R_V0);
  }
  // Fills the fields that the start pose overwrites with non-zero marks: the target quad at 1616,
  // the three step words at 1632, the frame count at 1648 and the yaw target at 800. Cleared
  // fields then differ from untouched ones.
  static void pose_marks() {
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(PC + 1616 + i, 0xCAFE0000 + i);
    for (u32 i = 0; i < 12; i += 4) psp_store_u32(PC + 1632 + i, 0xBEEF0000 + i);
    psp_store_u16(PC + 1648, 0x1111);
    psp_store_u16(PC + 800, 0x2222);
  }
  // True while the marks stand. It compares the first and last word of the quad and of the step,
  // plus both halfwords; the words between are not looked at.
  static bool pose_kept() {
    return psp_load_u32(PC + 1616) == 0xCAFE0000 && psp_load_u32(PC + 1628) == 0xCAFE000C &&
           psp_load_u32(PC + 1632) == 0xBEEF0000 && psp_load_u32(PC + 1640) == 0xBEEF0008 &&
           psp_load_u16(PC + 1648) == 0x1111 && psp_load_u16(PC + 800) == 0x2222;
  }
  std::string pc() const { return num(PC); }

  // With 0 the mask test reports no blocking flag, so mode 2 may go on.
  u32 mask = 0;
  // Answer of the dispatch call in the tail; any non-zero value lets the turn follow.
  u32 level = 0;
  // Answer of the dispatcher's permission call, of which only the low byte counts.
  u32 may_act = 1;
};

TEST_F(PlayerKindActionsTest, TriggerEntryConditions) {
  struct Case {
    u32 held, flags, mode, mask;
    bool runs, masked;
  };
  // With R held, the gate tries the flagged stance, then mode 2, then mode 3 or the pair. Mode 2
  // is decided by the mask alone: 0x3200 holds both buttons, yet a mask answer of 0x400 still
  // leaves.
  const Case CASES[] = {
      {0x3000, 0x8, 2, 0x400, false, false},     // R not held: nothing at all
      {0x200, 0x8, 0, 0, true, false},           // the flagged stance needs nothing else
      {0x3200, 0x0, 2, 0x400, false, true},      // mode 2 with a blocking flag, even with the pair held
      {0x200, 0x0, 2, 0, true, true},            // mode 2 without one
      {0x200, 0x0, 3, 0, true, false},           // mode 3
      {0x3200, 0x0, 0, 0, true, false},          // triangle and circle
      {0x1200, 0x0, 0, 0, false, false},         // triangle only
      {0x2200, 0x0, 1, 0, false, false},         // circle only
      {0x3200, 0x17, 4, 0, true, false},         // other action flags do not matter
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.held << " " << c.flags << " " << c.mode);
    psp_store_u32(PC + 1152, c.held);
    psp_store_u32(PC + 1040, c.flags);
    psp_store_u32(PC + 4384, c.mode);
    mask = c.mask;
    // Non-zero, so a run that passes the gate shows both tail calls. The kind does not matter
    // here: standing kinds reach the tail through the table or past its end.
    level = 1;
    pose_marks();
    trigger(0);
    std::vector<std::string> expected;
    if (c.masked) expected.push_back("mask " + pc() + " 0x2001600");
    if (c.runs) expected.insert(expected.end(), {"level " + pc(), "turn " + pc()});
    EXPECT_EQ(log, expected);
    // The pose is stored after the last gate, so a refused run must leave every checked mark as it
    // was.
    EXPECT_EQ(pose_kept(), !c.runs);
  }
}

// The moving run comes first because it must leave the marks alone; the standing run then
// overwrites them.
TEST_F(PlayerKindActionsTest, StartPoseOnlyWhenStanding) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(PC + 512 + i, 0x43000000 + i);
  // Only the low halfword of the yaw word is stored as the target: 0xABCD1234 gives 0x1234.
  psp_store_u32(PC + 500, 0xABCD1234);
  pose_marks();
  trigger(1);
  EXPECT_TRUE(pose_kept());
  trigger(0);
  for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(psp_load_u32(PC + 1616 + i), 0x43000000 + i);
  for (u32 i = 0; i < 12; i += 4) EXPECT_EQ(psp_load_u32(PC + 1632 + i), 0u);
  EXPECT_EQ(psp_load_u32(PC + 1644), 0u);  // the word after the step is not the step's
  EXPECT_EQ(psp_load_u16(PC + 1648), 0u);
  EXPECT_EQ(psp_load_u16(PC + 800), 0x1234u);
}

// Puts each block into the slot of kind 9 in both tables and runs it in both modes. The blocks
// work from s2 and never read s1, so one expectation serves both.
TEST_F(PlayerKindActionsTest, TriggerCaseBlocks) {
  struct Case {
    u32 block, act_flags, mode, held;
    std::vector<std::string> calls;  // before the turn
    bool turns;
  };
  const std::string p = pc();
  // Flags 0x18 are the flagged stance plus bit 0x10. With that bit, block 0x09aa850c skips its
  // call, while 0x09aa864c still calls and passes 1 in a1. The pair blocks test mode 3 or both
  // buttons again, since the flagged stance opens the entry without either; when that test fails,
  // the turn still follows.
  const std::vector<Case> CASES = {
      {0x09aa84d4, 0x8, 0, 0x200, {"gated " + p + " 2 3 0"}, true},
      {0x09aa84f0, 0x8, 0, 0x200, {"gated " + p + " 2 23 0"}, true},
      {0x09aa850c, 0x8, 0, 0x200, {"trigger1 " + p + " 0"}, true},
      {0x09aa850c, 0x18, 0, 0x200, {}, true},
      {0x09aa8534, 0x8, 0, 0x200, {"trigger2 " + p + " 1"}, true},
      {0x09aa8548, 0x8, 0, 0x200, {"trigger3 " + p + " 1"}, true},
      {0x09aa855c, 0x8, 0, 0x200, {"trigger4 " + p}, true},
      {0x09aa856c, 0x8, 3, 0x200, {"trigger5 " + p}, true},
      {0x09aa856c, 0x8, 0, 0x3200, {"trigger5 " + p}, true},
      {0x09aa856c, 0x8, 2, 0x1200, {}, true},
      {0x09aa856c, 0x0, 2, 0x3200, {"mask " + p + " 0x2001600", "trigger5 " + p}, true},  // a0 again after the test
      {0x09aa85a4, 0x8, 3, 0x200, {"trigger6 " + p}, true},
      {0x09aa85a4, 0x8, 0, 0x3200, {"trigger6 " + p}, true},
      {0x09aa85a4, 0x8, 0, 0x2200, {}, true},
      {0x09aa85a4, 0x0, 2, 0x3200, {"mask " + p + " 0x2001600", "trigger6 " + p}, true},
      {0x09aa8608, 0x8, 0, 0x200, {"gated " + p + " 2 3 0"}, true},
      {0x09aa8624, 0x8, 0, 0x200, {"trigger2 " + p + " 0"}, true},
      {0x09aa8638, 0x8, 0, 0x200, {"trigger3 " + p + " 0"}, true},
      {0x09aa864c, 0x8, 0, 0x200, {"trigger1 " + p + " 0"}, true},
      {0x09aa864c, 0x18, 0, 0x200, {"trigger1 " + p + " 1"}, true},
      {0x09aa8688, 0x8, 0, 0x200, {}, false},
      {0x09aa868c, 0x8, 0, 0x200, {}, true},
  };
  level = 3;
  for (const Case& c : CASES) {
    for (u32 mode : {0u, 1u}) {
      SCOPED_TRACE(testing::Message() << std::hex << c.block << " flags " << c.act_flags << " mode " << mode);
      psp_store_u32(PC + 1040, c.act_flags);
      psp_store_u32(PC + 4384, c.mode);
      psp_store_u32(PC + 1152, c.held);
      psp_store_u8(PC + 488, 9);  // the last kind both tables have
      // Byte offset 36 is the word of kind 9, at four bytes a kind.
      psp_store_u32((mode == 0 ? TRIGGER_STANDING_CASES : TRIGGER_MOVING_CASES) + 36, c.block);
      trigger(mode);
      std::vector<std::string> expected = c.calls;
      // Only 0x09aa8688 sets the follow-up flag, which skips the level call as well as the turn.
      if (c.turns) expected.insert(expected.end(), {"level " + p, "turn " + p});
      EXPECT_EQ(log, expected);
      psp_store_u32((mode == 0 ? TRIGGER_STANDING_CASES : TRIGGER_MOVING_CASES) + 36, TRIGGER_TAIL);
    }
  }
}

// Kind 10 is the boundary: inside the standing table's eleven entries, outside the moving table's
// ten. Past the end the modes differ too: moving sets the follow-up flag and makes no call, while
// standing goes to the tail with the flag clear.
TEST_F(PlayerKindActionsTest, TriggerKindsPastTheTables) {
  psp_store_u32(TRIGGER_STANDING_CASES + 40, 0x09aa84d4);
  psp_store_u32(TRIGGER_MOVING_CASES + 40, 0x09aa84d4);  // past the moving table's ten words: never read
  level = 1;
  psp_store_u8(PC + 488, 10);
  trigger(1);
  EXPECT_TRUE(log.empty());  // no block and no turn
  trigger(0);
  EXPECT_EQ(log, (std::vector<std::string>{"gated " + pc() + " 2 3 0", "level " + pc(), "turn " + pc()}));
  for (u32 kind : {11u, 255u}) {
    SCOPED_TRACE(kind);
    psp_store_u8(PC + 488, kind);
    trigger(1);
    EXPECT_TRUE(log.empty());
    // Reset in each pass, because the previous kind leaves 5 behind; with 0 the tail stops after
    // the level call.
    level = 0;
    trigger(0);  // no block, but the turn still follows the movement level
    EXPECT_EQ(log, (std::vector<std::string>{"level " + pc()}));
    level = 5;
    trigger(0);
    EXPECT_EQ(log, (std::vector<std::string>{"level " + pc(), "turn " + pc()}));
  }
}

TEST_F(PlayerKindActionsTest, HandlerDispatchRunsTheKindsBlock) {
  const u32 blocks[] = {0x09aa87a4, 0x09aa87b4, 0x09aa87c4, 0x09aa87d4, 0x09aa87e8,
                        0x09aa87f8, 0x09aa8808, 0x09aa8818, 0x09aa8828, 0x09aa8838};
  for (u32 i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    // Since 7 and 11 share no factor, the ten passes use ten different kinds: 0, 7, 3, 10, 6, 2,
    // 9, 5, 1, 8.
    const u32 kind = (i * 7) % 11;  // any kind may name any block
    psp_store_u8(PC + 488, kind);
    psp_store_u32(KIND_HANDLER_CASES + 4 * kind, blocks[i]);
    dispatch(1);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "may_act " + pc());
    // The dispatcher saves a1 in s0 before the permission call, and block 4 (i = 3) loads it back.
    // The other blocks set only a0, so their handlers see what that call left in a1, not the 1
    // passed in.
    const std::string a1 = i == 3 ? " 1" : " " + num(0xDEAD0005);  // only block 4 hands over a1
    EXPECT_EQ(log[1], "handler" + std::to_string(i + 1) + " " + pc() + a1);
    psp_store_u32(KIND_HANDLER_CASES + 4 * kind, HANDLER_EXIT);
  }
  // A second value, 0, shows that block 4 passes on the caller's a1 and not a constant 1.
  psp_store_u8(PC + 488, 3);
  psp_store_u32(KIND_HANDLER_CASES + 12, 0x09aa87d4);
  dispatch(0);
  EXPECT_EQ(log.back(), "handler4 " + pc() + " 0");
}

TEST_F(PlayerKindActionsTest, HandlerDispatchGates) {
  psp_store_u8(PC + 488, 0);
  psp_store_u32(KIND_HANDLER_CASES, 0x09aa87a4);
  // 0x100 & 0xFF is 0, so the dispatcher leaves before it reads the kind.
  may_act = 0x100;  // the low byte decides
  dispatch(0);
  EXPECT_EQ(log, (std::vector<std::string>{"may_act " + pc()}));
  may_act = 1;
  // Offset 40 is the word of kind 10, the last one allowed. Kinds 11 and 200 fail the bound and
  // log only the permission call, while kind 10 reaches its handler.
  psp_store_u32(KIND_HANDLER_CASES + 40, 0x09aa87a4);
  for (u32 kind : {11u, 200u}) {
    SCOPED_TRACE(kind);
    psp_store_u8(PC + 488, kind);
    dispatch(0);
    EXPECT_EQ(log, (std::vector<std::string>{"may_act " + pc()}));
  }
  psp_store_u8(PC + 488, 10);
  dispatch(0);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(PlayerKindActionsTest, KindActionBlocked) {
  struct Case {
    u32 state_one, bound, main, byte1672, class1673, check1372, act, expected;
  };
  // The order of the tests decides the rows. In the first, the input block bit and differing
  // classes are both present, but the opening test answers 0 before either is read. With byte 1672
  // set, the answer is 0 although the classes differ in the flagged stance. Act flags 0x17 set the
  // bits around 0x8 but not 0x8 itself.
  const Case CASES[] = {
      {0, 0xFF, 1, 0, 1, 2, 8, 0},     // not state one and nothing bound: 0 at once
      {1, 0xFF, 1, 0, 1, 2, 8, 1},     // state one goes on: the input block answers 1
      {0, 0x05, 1, 0, 1, 2, 8, 1},     // a bound slot goes on
      {0, 0x1FF, 0, 0, 1, 2, 8, 1},    // a halfword: 0x1FF is not 0xFF
      {1, 0xFF, 0, 1, 1, 2, 8, 0},     // byte 1672 set: 0
      {1, 0xFF, 0, 0, 1, 2, 8, 1},     // classes differ with the flagged stance
      {1, 0xFF, 0, 0, 2, 2, 8, 0},     // same classes
      {1, 0xFF, 0, 0, 1, 2, 0x17, 0},  // no flagged stance
      {2, 0xFF, 0, 0, 1, 2, 8, 0},     // only 1 counts as state one
      {1, 0xFF, 0x2, 0, 1, 2, 8, 1},   // other main flags do not block
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.state_one << " " << std::hex << c.bound << " " << c.main << " "
                                    << c.byte1672 << " " << c.class1673 << " " << c.act);
    psp_store_u8(PC + 1523, c.state_one);
    // Stored as a halfword, as the code reads it: from 0x1FF a byte read would see 0xFF, take the
    // slot for unbound and answer 0.
    psp_store_u16(PC + 1670, c.bound);
    psp_store_u32(PC + 1556, c.main);
    psp_store_u8(PC + 1672, c.byte1672);
    psp_store_u8(PC + 1673, c.class1673);
    psp_store_u8(PC + 1372, c.check1372);
    psp_store_u32(PC + 1040, c.act);
    EXPECT_EQ(blocked(), c.expected);
  }
}

}  // namespace
