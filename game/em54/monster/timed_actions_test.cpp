// The em54 timed, resting and row-switching actions: the idle's missing layer motions and
// countdown, the waiting start, the rest's regeneration cap, length and hand-over, the rest end's
// status branch, the timed and paired-motion chains and the kind-row switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;

// Drives the em54 action handlers one call at a time against an actor laid out in guest memory,
// with the functions they call replaced by recorders. Each recorder appends a text such as
// "motion(38)" to a shared trace, so a test can compare both which calls were made and their
// order. A test seeds actor fields, runs a handler at a chosen step, then checks the trace, the
// step byte and the stored fields. Hand-overs are only recorded, so the following action does not
// start by itself. Actor fields carry over from one run to the next within a test, which makes the
// order of the runs matter.
constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08C50000, SET_ACTION = 0x08C60000;

class Em54TimedActionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    // The set-action method is reached through the actor's table, so the table pointer and its
    // slot must lead to an address that a recorder answers.
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, SET_ACTION);
    // The count says how many arguments after the actor are logged, taken from A1, A2, A3 and T0
    // in turn: "layer" with 4 gives "layer(1201,10,0,1)", while a count of 0 logs the bare name.
    // The inner lambda copies name and count because it is called after this one has returned.
    auto log = [this](std::string name, int args) {
      return [this, name, args] {
        EXPECT_EQ(reg(R_A0), ACTOR) << name;
        std::string s = name;
        if (args >= 1) s += "(" + std::to_string(reg(R_A1));
        if (args >= 2) s += "," + std::to_string(reg(R_A2));
        if (args >= 3) s += "," + std::to_string(reg(R_A3));
        if (args >= 4) s += "," + std::to_string(reg(R_T0));
        if (args >= 1) s += ")";
        trace.push_back(s);
      };
    };
    // Only the motion number is logged; the two zero arguments after it are not checked.
    fake_fn(gt::actor_set_motion::address, log("motion", 1));
    fake_fn(gt::actor_set_layer_motion::address, log("layer", 4));
    fake_fn(gt::actor_set_byte_975::address, log("975", 1));
    fake_fn(gt::actor_load_kind_params::address, log("row", 1));
    fake_fn(gt::actor_set_1604_from_kind::address, log("1604", 1));
    fake_fn(gt::actor_adjust_hp_by_mode::address, log("regen", 3));
    fake_fn(gt::actor_clear_byte_1350::address, log("1350", 0));
    fake_fn(em::psp_func_09D211F8::address, log("end", 0));
    fake_fn(SET_ACTION, log("set", 3));
  }
  // Clearing first means a trace covers one call only. The step byte is overwritten with the given
  // step, so a test must read step() before the next run to see what the handler left.
  void run(u32 entry, u32 step) {
    trace.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = ACTOR;
    call(entry);
  }
  u32 step() const { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  // A nonzero flag halfword stands for a motion still running on layer 0, zero for one that has
  // ended.
  void layer0(bool ended) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, ended ? 0 : 1); }
  void target(bool on) { psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, on ? 1 : 0); }
  using T = std::vector<std::string>;
  T trace;
};

TEST_F(Em54TimedActionsTest, TheIdleStartsOnlyMissingLayerMotionsAndCountsDown) {
  // Layer 0 already holds its idle code and is skipped. Layers 1 and 2 hold near misses, 1205 and
  // 1400, which shows that the comparison is exact.
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1001);
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID + 2, 1205);
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID + 4, 1400);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 7);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
  run(em::em54_idle::address, 0);
  EXPECT_EQ(trace, (T{"layer(1201,10,0,1)", "layer(1401,10,0,2)"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 7u);
  // Going from 3 to 1 shows that the idle's first step clears only the bit of value 2.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 1u);
  // From 2 the first call leaves 1 and no done byte; the second reaches 0 and sets it.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 0);
  run(em::em54_idle::address, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 0u);
  run(em::em54_idle::address, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
  // The comparison is signed: -16 becomes -17 and still counts as run out, where an unsigned test
  // would see a huge remaining time.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0xFFFFFFF0);  // already below zero
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 0);
  run(em::em54_idle::address, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 0xFFFFFFEFu);
  EXPECT_TRUE(trace.empty());
}

TEST_F(Em54TimedActionsTest, MotionOneWaitsForATarget) {
  run(em::em54_play_motion_1_then_wait::address, 0);
  EXPECT_EQ(trace, (T{"motion(1)"}));
  layer0(false);
  run(em::em54_play_motion_1_then_wait::address, 1);
  EXPECT_EQ(step(), 1u);
  layer0(true);
  // The ended motion moves the step to 2 in this call, but the missing target holds back the
  // action end.
  target(false);
  run(em::em54_play_motion_1_then_wait::address, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_TRUE(trace.empty());
  target(true);
  run(em::em54_play_motion_1_then_wait::address, 1);  // on into step 2 in the same call
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(trace, (T{"end"}));
  // Step 3 has no branch, so the action end is not requested again although the target is still
  // set.
  run(em::em54_play_motion_1_then_wait::address, 3);
  EXPECT_TRUE(trace.empty());
}

TEST_F(Em54TimedActionsTest, TheRestRegeneratesForNineThousandCallsThenHandsOver) {
  run(em::em54_rest::address, 0);
  EXPECT_EQ(trace, (T{"975(2)", "motion(38)", "row(1)"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 9000u);
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 1000);
  // With a maximum of 1000, kinds 54 and 60 give a cap of 400, and 64 stands for the other kinds
  // with 600. The countdown is refilled to 5 on each pass so that it cannot run out here.
  for (u32 kind : {54u, 60u, 64u}) {
    SCOPED_TRACE(kind);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 5);
    run(em::em54_rest::address, 1);
    EXPECT_EQ(trace, (T{"975(2)", kind == 64 ? "regen(1,600,8)" : "regen(1,400,8)"}));
  }
  // The kind is still 64 from the loop above, hence the cap of 600 below. The bound of 10000 stops
  // the loop if the step never leaves 1.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 9000);
  u32 calls_made = 0;
  do {
    run(em::em54_rest::address, 1);
    ++calls_made;
  } while (step() == 1 && calls_made < 10000);
  EXPECT_EQ(calls_made, 9000u);
  // The last call still regenerates before it clears the byte and hands over.
  EXPECT_EQ(trace, (T{"975(2)", "regen(1,600,8)", "1350", "set(0,10,4)"}));
  target(false);
  run(em::em54_rest::address, 2);
  EXPECT_EQ(trace, (T{"975(2)"}));
  target(true);
  run(em::em54_rest::address, 2);
  EXPECT_EQ(trace, (T{"975(2)", "set(0,10,4)"}));
}

TEST_F(Em54TimedActionsTest, TheRestEndPlaysThirtyOnlyForStatusOne) {
  // Both flag bits survive the first step, unlike in the idle, which clears one.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
  run(em::em54_rest_end::address, 0);
  EXPECT_EQ(trace, (T{"motion(39)", "row(0)"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 3u);
  layer0(true);
  // Status 1 puts motion 30 in between and keeps the gauge event at 2; the other status clears it
  // and ends at once. Each run rewrites step 1, so the second pass does not depend on the first.
  for (u32 status : {1u, 2u}) {
    SCOPED_TRACE(status);
    psp_store_u8(ACTOR + GAME_ACTOR_STATUS, status);
    run(em::em54_rest_end::address, 1);
    if (status == 1) {
      EXPECT_EQ(trace, (T{"motion(30)"}));
      EXPECT_EQ(step(), 2u);
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
    } else {
      EXPECT_EQ(trace, (T{"end"}));
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
    }
  }
  run(em::em54_rest_end::address, 2);
  EXPECT_EQ(trace, (T{"end"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
  // The handler writes 2 on entry and clears it only when it ends the action, so a running motion
  // brings the 2 back after the 0 checked above.
  layer0(false);
  run(em::em54_rest_end::address, 2);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
}

TEST_F(Em54TimedActionsTest, TheTimedActionsCountThenHandOver) {
  struct Case {
    u32 entry, next;
  };
  const Case CASES[] = {{em::em54_motion_71_timed::address, 12}, {em::em54_motion_71_timed_b::address, 22}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.next);
    const std::string hand_over = "set(0," + std::to_string(c.next) + ",4)";
    run(c.entry, 0);
    EXPECT_EQ(trace, (T{"975(2)", "motion(71)", "row(1)"}));
    layer0(true);
    run(c.entry, 1);
    EXPECT_EQ(step(), 2u);
    // Step 2 counts down whatever the field holds, so a short value of 2 gives one waiting call
    // and one that hands over.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
    run(c.entry, 2);
    EXPECT_EQ(step(), 2u);
    run(c.entry, 2);
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(trace, (T{"975(2)", hand_over}));
    // Step 3 repeats the hand-over on each call made with a target, and without one only the
    // opening byte call remains.
    target(true);
    run(c.entry, 3);
    EXPECT_EQ(trace, (T{"975(2)", hand_over}));
    target(false);
    run(c.entry, 3);
    EXPECT_EQ(trace, (T{"975(2)"}));
  }
}

TEST_F(Em54TimedActionsTest, TheMotionPairAsksForSixtySevenAtTheSecondEnd) {
  for (u32 entry : {u32{em::em54_motions_66_67::address}, u32{em::em54_motions_66_67_b::address}}) {
    SCOPED_TRACE(entry);
    run(entry, 0);
    EXPECT_EQ(trace, (T{"motion(66)", "row(0)"}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 2u);
    layer0(false);
    // Zeroed to show that step 1 writes the 2 again even while the motion runs. The countdown
    // stays at 2 because it is evaluated only after the layer has ended; testing it first would
    // count calls instead of motion ends.
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
    run(entry, 1);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 2u);
    // The flag stays at ended, so each call counts as one end: 2 to 1 keeps step 1, then 1 to 0
    // starts motion 67.
    layer0(true);
    run(entry, 1);
    EXPECT_EQ(step(), 1u);
    run(entry, 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(trace, (T{"motion(67)"}));
    run(entry, 2);
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
    EXPECT_EQ(trace, (T{"set(0,8,4)"}));
    target(true);
    run(entry, 3);
    EXPECT_EQ(trace, (T{"set(0,8,4)"}));
    // Step 3 leaves the gauge event alone, so the 0 written on leaving step 2 remains.
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
  }
}

TEST_F(Em54TimedActionsTest, TheKindRowSwitches) {
  // Only layer 0 decides when the switch is over; a busy layer 1 must not hold it back.
  psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + GAME_ACTOR_LAYER_STRIDE, 1);  // layer 1 still runs
  run(em::em54_switch_kind_row_1::address, 0);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(trace, (T{"975(3)", "motion(35)", "1604(1)", "row(1)"}));
  layer0(true);
  run(em::em54_switch_kind_row_1::address, 1);
  EXPECT_EQ(trace, (T{"975(3)", "set(0,14,4)"}));
  EXPECT_EQ(step(), 2u);
  target(true);
  run(em::em54_switch_kind_row_1::address, 2);
  EXPECT_EQ(trace, (T{"975(3)", "set(0,14,4)"}));
  // This handler makes no opening byte call, and its step 1 goes straight to the action end
  // without looking at the target.
  run(em::em54_switch_kind_row_0::address, 0);
  EXPECT_EQ(trace, (T{"motion(36)", "1604(0)", "row(0)"}));
  EXPECT_EQ(step(), 1u);
  run(em::em54_switch_kind_row_0::address, 1);
  EXPECT_EQ(trace, (T{"end"}));
  EXPECT_EQ(step(), 2u);
}

}  // namespace
