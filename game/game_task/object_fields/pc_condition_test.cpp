// The vital depletion, the condition reset, the impact reaction with its skills, charges and
// counter steps, and the status pair.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the condition routines on a fake character in guest memory and compares the bytes they
// leave and the calls they make. The fixture replaces the outer calls by entries in a log, so the
// order of steps can be checked as a list of strings. Offsets are plain numbers, independent of
// the names used by the code under test. Each case writes the fields it depends on, since memory
// carries over from one run to the next within a test.
constexpr u32 TASK = 0x08C3C000;

class ConditionTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    // These two words hold the pointers the depletion path follows: the first target shows up as
    // the argument of loop_end, the second is the block whose request word at +84 is checked.
    psp_store_u32(0x08A62D90, 0x08C4F800);
    psp_store_u32(0x09A44C5C, TASK);
    logged(eb::sound_loop_state_end::address, "loop_end");
    // The list names the registers to be logged with the call; an empty one logs the name alone.
    logged(eb::actor_flags_clear::address, "flags_clear", {R_A1});
    logged(gt::object_reset_1556::address, "reset_1556", {});
    logged(gt::object_clear_904_and_flag::address, "clear_904", {});
    logged(gt::pc_bytes_4354_clear::address, "clear_4354", {});
    logged(gt::pc_status_timer_1108_set::address, "timer_1108", {});
    fake_skills();
    answers(eb::player_save_list_contains::address, "save_list", 0);
    answers(eb::object_half_table_test::address, "status_test", 0);
    fake_fn(eb::equip_value_compute::address, [] { kit::reg(R_V0) = psp_load_u8(PC + 1522); });
  }
  void fn(u32 address) {
    // Clearing the log first makes each expected list cover one run only.
    log.clear();
    reg(R_A0) = PC;
    run(address);
  }
};

TEST_F(ConditionTest, VitalDepletion) {
  psp_store_u16(PC + 740, 0xFFFB);
  psp_store_u16(PC + 1052, 30);
  psp_store_u8(PC + 676, 2);
  psp_store_u32(TASK + 84, 0x3);
  // The condition reset itself is not faked, so this field must be zero afterwards.
  psp_store_u16(PC + 1570, 9);
  fn(gt::pc_state_health_out::address);
  EXPECT_EQ(log, (std::vector<std::string>{"loop_end " + num(0x08C4F800), "flags_clear " + num(0x8002), "reset_1556",
                                           "clear_904", "clear_4354", "action 3 0 0"}));
  EXPECT_EQ(psp_load_u16(PC + 740), 0u);
  EXPECT_EQ(psp_load_u16(PC + 1052), 0u);
  EXPECT_EQ(psp_load_u8(PC + 676), 0u);
  // Of the two request bits set, only the lower one may go.
  EXPECT_EQ(psp_load_u32(TASK + 84), 0x2u);
  EXPECT_EQ(psp_load_u16(PC + 1570), 0u);
  EXPECT_EQ(psp_load_u32(PC + 1040) & 0x4, 0x4u);  // started through the handler hub

  // The stance path must reach its action without any of the reset calls.
  psp_store_u8(PC + 668, 1);
  fn(gt::pc_state_health_out::address);
  EXPECT_EQ(log, (std::vector<std::string>{"loop_end " + num(0x08C4F800), "action 2 7 0"}));

  psp_store_u8(PC + 668, 0);
  make_remote();
  psp_store_u32(TASK + 84, 0x3);
  fn(gt::pc_state_health_out::address);
  EXPECT_FALSE(has("loop_end " + num(0x08C4F800)));
  EXPECT_EQ(psp_load_u32(TASK + 84), 0x3u);
  EXPECT_TRUE(has("action 3 0 0"));

  // In the down group the routine must return before its first store, so the 5 stays.
  psp_store_u8(PC + 664, 3);
  psp_store_u16(PC + 740, 5);
  fn(gt::pc_state_health_out::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u16(PC + 740), 5u);
}

TEST_F(ConditionTest, TheConditionResetKeepsKindNinesTimer) {
  // The build-up at +904 is not listed because the call that clears it is faked here.
  const u32 HALVES[] = {1570, 1572, 1574, 1576, 1578, 4342, 4344, 1090, 1088, 4422, 4346, 4420,
                        1094, 1112, 4412, 4366, 4370, 982, 986, 4416, 1552, 1650};
  for (u32 kind : {9u, 3u}) {
    // A nonzero pattern in every field makes a store that is left out visible.
    for (u32 h : HALVES) psp_store_u16(PC + h, 0x1234);
    for (u32 b : {906u, 907u, 980u, 984u}) psp_store_u8(PC + b, 7);
    psp_store_u16(PC + 1696, 5);
    psp_store_u8(PC + 488, kind);
    fn(gt::pc_condition_fields_reset::address);
    for (u32 h : HALVES) {
      EXPECT_EQ(psp_load_u16(PC + h), h == 1650 && kind == 9 ? 0x1234u : 0u) << h;
    }
    for (u32 b : {906u, 907u, 980u, 984u}) EXPECT_EQ(psp_load_u8(PC + b), 0u) << b;
    EXPECT_EQ(psp_load_u16(PC + 1696), 0u);  // the status timers too
    EXPECT_EQ(log, (std::vector<std::string>{"clear_904", "clear_4354"}));
  }
}

TEST_F(ConditionTest, ImpactReactionBySkillKindAndLevel) {
  struct Case {
    u32 kind, skill, level, state;
    const char* action;
    // Both changes are signed differences from the start values set in the loop.
    s32 gauge_change, counter_change;
  };
  const Case CASES[] = {
      {0, 41, 21, 0, "action 2 11 12", -1, -100},   // 21 < 22: L = 1
      {0, 41, 60, 0, "action 2 10 12", -10, -180},  // L = 40
      {0, 40, 11, 0, "action 2 11 12", -1, -100},   // L = 1
      {0, 42, 244, 0, "action 2 10 12", -10, -180}, // L = 254
      {0, 43, 235, 6, "action 2 10 12", 0, -180},   // L = 255; state 6 charges nothing
      {0, 0, 15, 0, "action 2 1 12", -2, -75},
      {0, 0, 14, 0, "action 2 11 12", -1, -100},
      {0, 0, 40, 30, "action 2 10 12", 0, -180},
      {1, 41, 15, 0, "action 2 10 12", 0, -75},     // kind 1 ignores the skills
      {1, 0, 14, 0, "action 2 11 12", 0, -100},
      {4, 0, 20, 0, "action 2 11 12", 0, -75},
      {4, 42, 20, 0, "action 2 10 12", 0, -75},     // L = 30
      {2, 0, 50, 0, "action 2 10 12", 0, -180},
      {2, 0, 40, 0, "action 2 1 12", 0, -180},
      {2, 0, 39, 0, "action 2 11 12", 0, -75},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind * 10000 + c.skill * 1000 + c.level);
    skills = c.skill ? std::set<u32>{c.skill} : std::set<u32>{};
    psp_store_u8(PC + 488, c.kind);
    // The extra 0x100 would turn level 15 into 271 if the routine read a halfword instead of a
    // byte.
    psp_store_u16(PC + 972, 0x100 | c.level);  // the low byte is the level
    psp_store_u16(PC + 970, c.state);
    psp_store_u16(PC + 1548, 1000);
    // The starting 500, like the 400 for the counter, leaves room for the largest drops, 10 and
    // 180, without reaching zero.
    psp_store_u16(PC + 4338, 500);
    psp_store_u16(PC + 1582, 450);
    psp_store_u16(PC + 1370, 400);
    fn(gt::pc_impact_reaction::address);
    EXPECT_EQ(actions(), std::vector<std::string>{c.action});
    EXPECT_EQ(s16_at(PC + 4338), 500 + c.gauge_change);
    EXPECT_EQ(s16_at(PC + 1370), 400 + c.counter_change);
  }
}

TEST_F(ConditionTest, TheStatusPair) {
  struct Case {
    u32 quest, build_up, a, b;
    u32 want_build_up, want_quest, want_mark;
  };
  // The second case shows that the opening pair drops its first amount: 10 + 3 = 13, not 18. In
  // the last, 0xFFF0 is -16, so the pair stays closed and 0xFFFF + 1 wraps to 0.
  const Case CASES[] = {
      {0x8000, 10, 5, 0xFFFE, 13, 0x8000, 20},  // open: both add
      {0, 10, 5, 3, 13, 0x8000, 20},           // a positive second amount opens it
      {0, 10, 5, 0, 15, 0, 7},                 // closed: only the first
      {0, 0xFFFF, 1, 0xFFF0, 0, 0, 7},         // 16-bit sums
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.quest + c.b);
    psp_store_u32(PC + 4380, c.quest);
    psp_store_u16(PC + 904, c.build_up);
    // The 7 is a marker that must survive where the sound timer is not to be set.
    psp_store_u16(PC + 4534, 7);
    psp_store_u16(PC + 1106, 0);
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = c.a;
    reg(R_A2) = c.b;
    run(gt::pc_status_pair_apply::address);
    EXPECT_EQ(psp_load_u16(PC + 904), c.want_build_up);
    EXPECT_EQ(psp_load_u32(PC + 4380), c.want_quest);
    EXPECT_EQ(psp_load_u16(PC + 4534), c.want_mark);
    EXPECT_EQ(psp_load_u16(PC + 1106), 30u);
    EXPECT_EQ(log, std::vector<std::string>{"timer_1108"});
  }
  for (u32 skill : {11u, 208u, 214u}) {
    skills = {skill};
    psp_store_u16(PC + 904, 10);
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = 5;
    reg(R_A2) = 5;
    psp_store_u16(PC + 1106, 0);
    run(gt::pc_status_pair_apply::address);
    EXPECT_EQ(log, std::vector<std::string>{"clear_904"}) << skill;
    // The faked clear leaves the 10 in place, which proves that neither amount was added.
    EXPECT_EQ(psp_load_u16(PC + 904), 10u);
    EXPECT_EQ(psp_load_u16(PC + 1106), 0u);
  }
}

}  // namespace
