// The em59 rest, rise and single-motion actions: the bytes each family holds, its start, the rest
// timer with the regeneration limit and the request of the next action (repeated under local
// control), the rises' end with the step left at 1 and the single motions' at 2.
#include <gtest/gtest.h>

#include "game/em59/monster/em59_handler_test_fixture.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;

using Log = std::vector<Call>;

// The handlers run against faked callees. Each call adds a pair to the log: its tag and the value
// the handler passed in a1, such as 2 for "975" or the kind row for "params". Comparing the whole
// log therefore checks which calls were made, their arguments and their order.
class Em59RestRiseTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    logged(gt::actor_set_byte_975::address, "975");
    logged(gt::actor_load_kind_params::address, "params");
    logged(gt::actor_clear_byte_1350::address, "clear1350");
    logged(em::em59_rest_effect_tick::address, "tick");
    // The limit travels in a2, so it gets its own entry, which lands just after the "hp" one.
    logged(gt::actor_adjust_hp_by_mode::address, "hp", [this] {
      log.push_back({"limit", reg(R_A2)});
      EXPECT_EQ(reg(R_A3), 6u);
    });
    // The odd maximum makes half of it 999.5, which tells truncation from rounding up.
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, 1999);
  }
  // Byte 975 has no such reader because it is written through a faked call and shows only in the
  // log.
  u32 held() { return psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT); }
};

// Mirrors the arguments of the rest handler macro: record is the motion played, next the action
// asked for with (0, next).
struct Rest {
  u32 address, record, next;
  bool regen;
};
const Rest RESTS[] = {{em::em59_action_rest_regen::address, 36, 23, true},
                      {em::em59_action_rest_to_24::address, 71, 24, false},
                      {em::em59_action_rest_to_28::address, 71, 28, false}};

// Ground 2 and collision flags 0x7 must come back as 0 and 0x5, since starting a rest clears bit
// 1. The timer is preset to 5 because only the regenerating rest writes it; with the params call
// faked, the others keep the 5.
TEST_F(Em59RestRiseTest, RestsStartTheirMotionOnKindRow1) {
  for (const Rest& r : RESTS) {
    SCOPED_TRACE(r.record);
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x7);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 5);
    run(r.address);
    EXPECT_EQ(log, (Log{{"975", 2}, {"motion", r.record}, {"params", 1}}));
    EXPECT_EQ(held(), 2u);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(ground(), 0u);
    EXPECT_EQ(collision(), 0x5u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), r.regen ? 9000u : 5u);
  }
}

TEST_F(Em59RestRiseTest, RestsCountDownThenAskForTheirRise) {
  for (const Rest& r : RESTS) {
    SCOPED_TRACE(r.record);
    struct Case {
      u32 timer, timer_after, step_after;
    };
    // The timer is decremented first and then compared as a signed word. 2 becomes 1 and the rest
    // goes on, 1 becomes 0 and ends it, and 0 wraps to 0xFFFFFFFF, which is -1 and ends it too.
    const Case CASES[] = {{9000, 8999, 1}, {2, 1, 1}, {1, 0, 2}, {0, 0xFFFFFFFF, 2}, {0xFFFFFFF0, 0xFFFFFFEF, 2}};
    for (const Case& c : CASES) {
      SCOPED_TRACE(c.timer);
      set_step(1);
      // Zeroed so that the 2 read afterwards must come from this update; the hold comes before the
      // step is looked at.
      psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
      psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, c.timer);
      run(r.address);
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), c.timer_after);
      EXPECT_EQ(step(), c.step_after);
      EXPECT_EQ(held(), 2u);
      // The handler loads no a1 for the tick, so 0xDEAD0005 is just what the register held.
      Log want{{"975", 2}, {"tick", 0xDEAD0005}};
      if (r.regen) {
        want.push_back({"hp", 1});
        want.push_back({"limit", 999});  // 1999 x 0.5 = 999.5, truncated
      }
      if (c.step_after == 2) {
        if (r.regen) want.push_back({"clear1350", 0xDEAD0005});
        want.push_back({"change0," + std::to_string(r.next), 4});
      }
      EXPECT_EQ(log, want);
    }
    // Step 2 asks again on every update with local control.
    controlled(false);
    // These runs rely on the last countdown case having left the step at 2.
    run(r.address);
    EXPECT_EQ(log, (Log{{"975", 2}}));
    controlled(true);
    run(r.address);
    EXPECT_EQ(log, (Log{{"975", 2}, {"change0," + std::to_string(r.next), 4}}));
    // Step 3 matches no branch, so just the unconditional hold remains, even with local control.
    set_step(3);
    run(r.address);
    EXPECT_EQ(log, (Log{{"975", 2}}));
  }
}

// The maximum is read as a signed halfword, so 0xFFFF counts as -1 and its half, -0.5, truncates
// to 0.
TEST_F(Em59RestRiseTest, RegenerationLimitIsHalfTheMaximum) {
  struct Case {
    u32 max, limit;
  };
  const Case CASES[] = {{1999, 999}, {2000, 1000}, {1, 0}, {0xFFFF, 0}, {0xFFFD, 0xFFFFFFFF}};  // -3 x 0.5 = -1.5 -> -1
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.max);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, c.max);
    set_step(1);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 100);
    run(em::em59_action_rest_regen::address);
    // Entry 3 follows "975", "tick" and "hp".
    EXPECT_EQ(log[3], (Call{"limit", c.limit}));
  }
}

// Walks each handler through its start, an update while the motion plays, the update that finds it
// ended, and a step with no branch. The 9 in the held byte is a marker: rises replace it, single
// motions leave it alone.
TEST_F(Em59RestRiseTest, RisesAndSingleMotions) {
  struct Case {
    u32 address, record;
    bool rise;
  };
  const Case CASES[] = {
      {em::em59_action_rise_37::address, 37, true},      {em::em59_action_rise_67::address, 67, true},
      {em::em59_action_rise_67_b::address, 67, true},    {em::em59_action_motion70::address, 70, false},
      {em::em59_action_motion70_b::address, 70, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.address);
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x7);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 9);
    run(c.address);
    EXPECT_EQ(log, c.rise ? (Log{{"motion", c.record}, {"params", 0}}) : (Log{{"motion", c.record}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(ground(), 0u);
    EXPECT_EQ(collision(), 0x7u);  // bit 1 of +1040 stays
    EXPECT_EQ(held(), c.rise ? 2u : 9u);
    // Playing: nothing but the held byte.
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 9);
    running(true, 0);
    run(c.address);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(held(), c.rise ? 2u : 9u);
    running(false, 0);
    run(c.address);
    // Neither family loads a1 on this path, so the logged value is not an argument they chose.
    EXPECT_EQ(log, (Log{{"idle", 0xA1A1A1A1}}));
    // The idle call is faked, so this is the step the handler itself left behind.
    EXPECT_EQ(step(), c.rise ? 1u : 2u);
    EXPECT_EQ(held(), c.rise ? 0u : 9u);
    set_step(2);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 9);
    run(c.address);
    EXPECT_TRUE(log.empty());
    // Unlike the rests, a rise writes the byte only inside steps 0 and 1, so at step 2 the 9
    // survives.
    EXPECT_EQ(held(), 9u);
  }
}

}  // namespace
