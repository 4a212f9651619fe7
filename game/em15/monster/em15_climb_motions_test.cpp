// The em15 climbs, drops and leaps and the group-3 motions: each step's calls and fields, the
// variants, the landing tests, the ground clamp where it applies and the layer each one waits on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/em15/monster/em15_action_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em15.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_monster.h"

namespace {

using namespace em15_test;
namespace em = game::em15;
namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

constexpr u32 CAMERA = 0x08A50000;
using Names = std::vector<std::string>;

// Each test plays an action step by step through go and then compares the logged calls and the
// actor's fields. go empties only the log; guest memory, crossed, current and the answers carry
// over from one call to the next, so a test must reset whatever a later step depends on.
class Em15ClimbMotionsTest : public Em15ActionFixture {
 protected:
  // Frames the faked window test reports as crossed. The lookup is an exact float match, so with
  // {112.0f} an action that asks about any other frame gets 0 and stays in its step.
  std::set<f32> crossed;
  // Playhead for the faked reached test. A frame counts as reached at or below this value, so
  // unlike a crossed frame it stays reached as the value grows.
  f32 current = 0.0f;
  // Filled while the emit call runs, because a vector built in the caller's stack frame can't be
  // relied on after the action returns.
  f32 point[4] = {};

  void SetUp() override {
    Em15ActionFixture::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    // The last number is how many arguments are logged, counted from a0: a motion entry holds four
    // values, a clear_velocity entry just the actor.
    note(gt::actor_set_motion::address, "motion", 4);
    note(ge::actor_clear_velocity_acceleration::address, "clear_velocity", 1);
    note(gt::actor_move_by_velocity::address, "move", 2);
    note(gt::actor_move_and_accelerate::address, "move_accelerate", 2);
    note(em::em15_clear_tilt::address, "clear_tilt", 1);
    note(em::em15_substate_set::address, "substate_set", 2);
    note(em::em15_substate_update::address, "substate_update", 1);
    note(em::em15_action_end_idle::address, "idle", 1);
    note(em::em15_action_end_to_2_25::address, "end_2_25", 1);
    note(ge::camera_shake_from_actor::address, "camera", 3);
    note(gs::spawn_class04_on_entity::address, "spawn04", 2);
    note(gt::actor_begin_action::address, "begin", 1);
    fake_fn(gt::actor_emit_object_and_sound::address, [this] {
      log.push_back({"emit", {reg(R_A0), reg(R_A2)}});
      for (int i = 0; i < 4; ++i) point[i] = psp_load_float(reg(R_A1) + 4 * i);
    });
    // The frame arrives in f12 as a float and is not logged. It is checked indirectly, through
    // whether the answer lets the step advance.
    fake_fn(ge::animation_frame_window_test::address, [this] {
      log.push_back({"window", {reg(R_A0), reg(R_A1)}});
      reg(R_V0) = crossed.count(guest_regs.f[12]) ? 1 : 0;
    });
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      log.push_back({"reached", {reg(R_A0), reg(R_A1)}});
      reg(R_V0) = guest_regs.f[12] <= current ? 1 : 0;
    });
    // Size 1.0 leaves distances unscaled. The two floats are separate inputs: RiseAndLandB changes
    // the second, DropsFromUpper the first.
    psp_store_float(ACTOR + GAME_ACTOR_SIZE, 1.0f);
    psp_store_float(ACTOR + GAME_ACTOR_SIZE + 4, 1.0f);
  }
  // Writing the step byte first lets a test enter any step directly, without playing the ones
  // before it. The log is emptied before the call, so its entries belong to this call alone.
  void go(u32 fn, u32 step, u32 a1 = 0, u32 a2 = 0) {
    log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(fn);
  }
  void place(f32 y, f32 ground) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, ground);
  }
  f32 y() { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  f32 vy() { return psp_load_float(ACTOR + GAME_ACTOR_LIFT_A); }
  f32 ay() { return psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4); }
  // In these tests 2 is expected from takeoff, or while held at the upper height, and 0 once
  // landed.
  u32 ground_byte() { return psp_load_u8(ACTOR + GAME_ACTOR_GROUND); }
};

TEST_F(Em15ClimbMotionsTest, RiseAndLandB) {
  const u32 fn = em::em15_action_rise_and_land_b::address;
  // Seeded with a nonzero value so that the 0 checked below shows step 0 cleared it.
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 4);
  go(fn, 0);
  EXPECT_EQ(log, (std::vector<Call>{{"motion", {ACTOR, 18, 10, 30}}, {"substate_set", {ACTOR, 2}}}));
  EXPECT_EQ(ground_byte(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 1u);
  running(true, 0);
  // A nonzero sub-state result does not end step 1 while layer 0 is running; the step moves on
  // once that layer stops.
  answer["substate_update"] = 1;
  go(fn, 1);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(names(), Names{"substate_update"});
  running(false, 0);
  go(fn, 1);
  EXPECT_EQ(step(), 2u);
  // Half size makes the limit 800 x 0.5 = 400: from 501 the gap to the ground is 401 and the step
  // holds, from 500 it is 400 and the step passes.
  psp_store_float(ACTOR + GAME_ACTOR_SIZE + 4, 0.5f);
  place(501.0f, 100.0f);
  go(fn, 2);
  EXPECT_EQ(step(), 2u);  // more than 800 x size above the ground
  place(500.0f, 100.0f);  // exactly 800 x size: the approach
  go(fn, 2);
  EXPECT_EQ(step(), 3u);
  psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, 2);
  // Just the low byte of the result counts. 0x100 has a low byte of 0, so the step holds although
  // the gap of 300 is within the limit; the 2 below passes from the same place.
  answer["substate_update"] = 0x100;
  place(400.0f, 100.0f);
  go(fn, 2);
  EXPECT_EQ(step(), 2u);
  answer["substate_update"] = 2;
  go(fn, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(names(), (Names{"substate_update", "motion", "clear_velocity", "clear_tilt"}));
  EXPECT_EQ(log.at(1), motion(11));
  EXPECT_EQ(vy(), -10.0f);  // (100 - 400) / 30
  place(40.0f, 100.0f);  // under the ground: set onto it, then the slow fall
  go(fn, 2);
  EXPECT_EQ(y(), 100.0f);
  // Once y equals the ground the division by 30 would give 0, so the fixed -10 keeps the fall
  // going.
  EXPECT_EQ(vy(), -10.0f);
  f32 camera_y = 0.0f;
  // Replaces the plain recorder to sample y during the call, since the height after the step could
  // not show whether the clamp came before the shake. It holds a reference to a local, so it must
  // not run after this test body.
  fake_fn(ge::camera_shake_from_actor::address, [this, &camera_y] {
    log.push_back({"camera", {reg(R_A0), reg(R_A1), reg(R_A2)}});
    camera_y = y();
  });
  // The clamp above left y at 100, equal to the ground, and equality already counts as landed.
  go(fn, 3);
  EXPECT_EQ(step(), 4u);
  place(60.0f, 100.0f);  // below the ground: set onto it before the camera event
  go(fn, 3);
  EXPECT_EQ(camera_y, 100.0f);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(names(), (Names{"move", "motion", "camera"}));
  EXPECT_EQ(log.back(), (Call{"camera", {CAMERA, 2, ACTOR}}));
  EXPECT_EQ(ground_byte(), 0u);
  // 20 above the ground: the step moves the actor and does nothing else.
  place(120.0f, 100.0f);
  go(fn, 3);
  EXPECT_EQ(names(), Names{"move"});
  go(fn, 4);
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(names(), Names{"idle"});
  // Step 5 is past the last one, yet the ground clamp still applies.
  place(0.0f, 100.0f);
  go(fn, 5);
  EXPECT_EQ(y(), 100.0f);
}

TEST_F(Em15ClimbMotionsTest, ClimbToUpper) {
  // Both variants run on the same actor memory, so the second pass starts with what the first one
  // left.
  for (const u32 variant : {0u, 1u}) {
    SCOPED_TRACE(variant);
    const u32 fn = em::em15_action_climb_to_upper::address;
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    go(fn, 0, variant);
    EXPECT_EQ(log, std::vector<Call>{motion(104)});
    EXPECT_EQ(ground_byte(), 0u);
    crossed = {};
    go(fn, 1, variant);
    EXPECT_EQ(step(), 1u);
    crossed = {112.0f};
    // A marker value: variant 0 must leave the 3 alone, variant 1 must replace it with 100.
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 3.0f);
    go(fn, 1, variant);
    EXPECT_EQ(log[0], (Call{"window", {ACTOR + GAME_ACTOR_ANIMATOR, 0}}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(ground_byte(), 2u);
    EXPECT_EQ(vy(), 100.0f);
    EXPECT_EQ(ay(), -5.0f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), variant ? 100.0f : 3.0f);
    EXPECT_EQ(names(), (Names{"window", "clear_velocity", "clear_tilt"}));
    psp_store_float(ACTOR + GAME_ACTOR_REFERENCE_HEIGHT, 2000.0f);
    place(1420.0f, 0.0f);  // exactly 580 below: not yet
    // Below 50 the rise is set to exactly 50 and the braking stops, so the climb can't stall short
    // of the upper height.
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 49.0f);
    go(fn, 2, variant);
    EXPECT_EQ(vy(), 50.0f);
    EXPECT_EQ(ay(), 0.0f);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(names(), Names{"move_accelerate"});
    place(1000.0f, 0.0f);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 50.0f);  // at 50 the brake stays
    psp_store_float(ACTOR + GAME_ACTOR_ACCELERATION + 4, -5.0f);
    go(fn, 2, variant);
    EXPECT_EQ(ay(), -5.0f);
    // 2000 - 580 = 1420 and the test is strict, so half a unit more ends the rise and y is set to
    // the reference height itself.
    place(1420.5f, 0.0f);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 60.0f);
    psp_store_float(ACTOR + GAME_ACTOR_ACCELERATION + 4, -5.0f);
    go(fn, 2, variant);
    EXPECT_EQ(vy(), 60.0f);
    EXPECT_EQ(ay(), -5.0f);
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(y(), 2000.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_COUNTDOWN_1321), 5u);
    EXPECT_EQ(log.back(), motion(118));
    // Zeroed by hand to show that step 3 writes the 5 again on a call that logs nothing.
    psp_store_u8(ACTOR + GAME_ACTOR_COUNTDOWN_1321, 0);
    running(true, 0);
    go(fn, 3, variant);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_COUNTDOWN_1321), 5u);
    EXPECT_TRUE(log.empty());
    running(false, 0);
    go(fn, 3, variant);
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(names(), Names{"end_2_25"});
    place(-5.0f, 0.0f);
    go(fn, 4, variant);
    EXPECT_EQ(y(), -5.0f);  // no ground clamp
  }
}

TEST_F(Em15ClimbMotionsTest, DropsFromUpper) {
  // The two drops share the whole sequence; the flag marks the one that also calls begin at the
  // end of step 0.
  for (const auto& [fn, begins] : {std::pair<u32, bool>{em::em15_action_drop_from_upper::address, false},
                                   std::pair<u32, bool>{em::em15_action_drop_from_upper_b::address, true}}) {
    SCOPED_TRACE(begins);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
    go(fn, 0);
    Names start{"motion", "clear_velocity", "clear_tilt"};
    if (begins) start.push_back("begin");
    EXPECT_EQ(names(), start);
    EXPECT_EQ(log.at(0), motion(109));
    EXPECT_EQ(vy(), -50.0f);
    EXPECT_EQ(ay(), -5.0f);
    EXPECT_EQ(ground_byte(), 2u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_COUNTDOWN_1321), 5u);
    // Size 2 doubles the drop offset: 580 x 2 = 1160, which takes y from 3000 to 1840.
    psp_store_float(ACTOR + GAME_ACTOR_SIZE, 2.0f);
    place(3000.0f, 100.0f);
    crossed = {};
    psp_store_u8(ACTOR + GAME_ACTOR_COUNTDOWN_1321, 0);
    go(fn, 1);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_COUNTDOWN_1321), 5u);
    EXPECT_EQ(y(), 3000.0f);
    // The countdown still holds 5 from the call before, so the 0 expected below is written by the
    // step as it leaves the upper height.
    crossed = {12.0f};
    go(fn, 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(y(), 3000.0f - 1160.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_COUNTDOWN_1321), 0u);
    go(fn, 2);
    EXPECT_EQ(names(), Names{"move_accelerate"});
    place(90.0f, 100.0f);
    go(fn, 2);
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(y(), 100.0f);
    EXPECT_EQ(ground_byte(), 0u);
    EXPECT_EQ(log.back(), motion(117));
    running(false, 0);
    go(fn, 3);
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(names(), Names{"idle"});
  }
}

TEST_F(Em15ClimbMotionsTest, LeapAndLand) {
  const u32 fn = em::em15_action_leap_and_land::address;
  // The variant in a1 picks who drives the leap: 0 hands it to sub-state 14, 1 sets the speeds
  // here and later moves by them.
  go(fn, 0, 0);
  EXPECT_EQ(log, (std::vector<Call>{motion(106), {"substate_set", {ACTOR, 14}}}));
  go(fn, 0, 1);
  EXPECT_EQ(log, (std::vector<Call>{motion(106), {"clear_velocity", {ACTOR}}}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 75.0f);
  EXPECT_EQ(vy(), 30.0f);
  EXPECT_EQ(ay(), -1.0f);
  crossed = {};
  go(fn, 1, 0);
  EXPECT_EQ(names(), Names{"window"});
  crossed = {78.0f};
  go(fn, 1, 0);
  EXPECT_EQ(names(), (Names{"window", "substate_update"}));
  EXPECT_EQ(ground_byte(), 2u);
  go(fn, 1, 1);
  EXPECT_EQ(names(), (Names{"window", "move_accelerate"}));
  // Variant 0 lands on a sub-state result at or below the ground.
  place(100.0f, 100.0f);
  answer["substate_update"] = 0x100;
  go(fn, 2, 0);
  EXPECT_EQ(step(), 2u);
  answer["substate_update"] = 4;
  // One unit above the ground is enough to refuse the landing, even with a nonzero low byte in the
  // result.
  place(101.0f, 100.0f);
  go(fn, 2, 0);
  EXPECT_EQ(step(), 2u);
  place(100.0f, 100.0f);
  go(fn, 2, 0);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(ground_byte(), 0u);
  EXPECT_EQ(log.back(), motion(107));
  // Variant 1 lands only once falling.
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 1.0f);
  place(50.0f, 100.0f);
  go(fn, 2, 1);
  EXPECT_EQ(log[0], (Call{"move_accelerate", {ACTOR, ACTOR + GAME_ACTOR_PITCH}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(y(), 100.0f);  // the clamp
  // y is 100 from the clamp, so a falling speed is all that was lacking.
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -0.5f);
  go(fn, 2, 1);
  EXPECT_EQ(step(), 3u);
  // It waits on layer 1.
  running(false, 0);
  running(true, 1);
  go(fn, 3, 0);
  EXPECT_TRUE(log.empty());
  running(false, 1);
  go(fn, 3, 0);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(names(), Names{"idle"});
}

TEST_F(Em15ClimbMotionsTest, MotionsEndingOnLayerOne) {
  for (const auto& [fn, record] : {std::pair<u32, u32>{em::em15_action_motion35_to_idle::address, 35},
                                   std::pair<u32, u32>{em::em15_action_motion113_to_idle::address, 113}}) {
    SCOPED_TRACE(record);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
    go(fn, 0);
    EXPECT_EQ(log, std::vector<Call>{motion(record)});
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
    // The layers are set opposite to each other in both halves, so an action that watched layer 0
    // would fail here.
    running(false, 0);
    running(true, 1);
    go(fn, 1);
    EXPECT_TRUE(log.empty());
    running(false, 1);
    running(true, 0);
    go(fn, 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(log, std::vector<Call>{idle()});
    go(fn, 2);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em15ClimbMotionsTest, Motion112) {
  const u32 fn = em::em15_action_motion112::address;
  go(fn, 0, 0, 0);
  EXPECT_EQ(log, std::vector<Call>{motion(112)});
  go(fn, 0, 1, 7);
  EXPECT_EQ(log, (std::vector<Call>{{"motion", {ACTOR, 112, 14, 126}}}));
  const Call spawn{"spawn04", {ACTOR, 12}};
  // Spawn flag 1: the spawn from frame 2, and the end in the same call when layer 1 is done.
  running(true, 1);
  current = 1.0f;
  go(fn, 1, 1);
  EXPECT_EQ(names(), Names{"reached"});
  current = 2.0f;
  go(fn, 1, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log.back(), spawn);
  // The spawn and the end each advance the step, so this one call goes from 1 to 3; without the
  // spawn, as below, it goes from 1 to 2.
  running(false, 1);
  go(fn, 1, 1);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(names(), (Names{"reached", "spawn04", "idle"}));
  current = 0.0f;
  go(fn, 1, 1);  // layer 1 done before frame 2: no spawn
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(names(), (Names{"reached", "idle"}));
  // With these flags the frame is not even asked about, although the playhead is far past 2.
  for (const u32 flag : {0u, 2u}) {
    current = 100.0f;
    go(fn, 1, flag);
    EXPECT_EQ(names(), Names{"idle"}) << flag;
  }
  running(true, 1);
  go(fn, 2, 1);
  EXPECT_TRUE(log.empty());
  running(false, 1);
  go(fn, 2, 1);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(names(), Names{"idle"});
}

TEST_F(Em15ClimbMotionsTest, UpperEmitObjects) {
  for (const u32 fn : std::initializer_list<u32>{em::em15_action_upper_emit_object::address,
                                                 em::em15_action_upper_emit_object_b::address}) {
    SCOPED_TRACE(fn);
    psp_store_float(ACTOR + GAME_ACTOR_REFERENCE_HEIGHT, 2500.0f);
    // Checks that the last call wrote the height and the countdown, then spoils both, so the next
    // call has to write them again. Run it after every go.
    auto held = [this] {
      EXPECT_EQ(y(), 2500.0f);
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_COUNTDOWN_1321), 5u);
      psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 0.0f);
      psp_store_u8(ACTOR + GAME_ACTOR_COUNTDOWN_1321, 0);
    };
    go(fn, 0);
    held();
    EXPECT_EQ(log, std::vector<Call>{motion(110)});
    EXPECT_EQ(ground_byte(), 2u);
    running(true, 1);
    go(fn, 1);
    held();
    EXPECT_TRUE(log.empty());
    running(false, 1);
    // Distinct values in each component, so a swapped or skipped one shows up in the emitted
    // point.
    psp_store_float(ACTOR + GAME_ACTOR_POSITION, 11.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Z, 33.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION + 12, 44.0f);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 22.0f);
    go(fn, 1);
    held();
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(log, (std::vector<Call>{{"emit", {ACTOR, 0}}, motion(111)}));
    EXPECT_EQ(point[0], 11.0f);
    EXPECT_EQ(point[1], 22.0f);  // the ground under the monster, not the upper height
    EXPECT_EQ(point[2], 33.0f);
    EXPECT_EQ(point[3], 44.0f);
    go(fn, 2);
    held();
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(names(), Names{"end_2_25"});
    // After the end the action makes no calls but still holds the height and the countdown.
    go(fn, 3);
    held();
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
