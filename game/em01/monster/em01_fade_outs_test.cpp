// The em01 recorded fade-outs: the starts, the record entry and check, the 150-frame fade of the
// opacity, the request gated by +1755, and the effect twin's effect and alternating sound.
#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Stored in PLAY_STATE_PTR by SetUp, so the fakes can check that a handler loads the pointer from
// there and passes it as the record object.
constexpr u32 PLAY_STATE = 0x08C70000;

// Runs the five fade-out handlers with the functions they call replaced by fakes that note a name,
// sometimes arguments, and the step at the moment of the call. A test compares the whole log, so
// both the order of calls and the side of set_step they fall on are checked: "motion 38 @1" on a
// first frame means the step was already 1 when the motion was set.
class Em01FadeOutsTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_frame_tests();
    hit_layer = 0;
    psp_store_u32(CAMERA_PTR, 0x08C50000);
    fake_fn(eb::record_2752_set_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08C50000u);
      EXPECT_EQ(reg(R_A2), ACTOR);
      note("camera " + std::to_string(reg(R_A1)));
    });
    // Both arguments have to be zero; OR-ing them tests the two in one comparison.
    fake_fn(gt::actor_set_status::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1) | reg(R_A2), 0u);
      note("status");
    });
    // An empty register list logs the bare name, while a fake given no list also logs A1, as in
    // "init 1" or "end 0".
    actor_fake(gt::actor_create_linked_object::address, "link", {});
    actor_fake(gt::actor_update_linked_object::address, "update", {});
    actor_fake(gt::actor_release_linked_object::address, "release", {});
    actor_fake(em::em01_end_action::address, "end");
    actor_fake(eb::actor_clear_velocity_acceleration::address, "clear velocity", {});
    fake_fn(eb::record_sequence_step::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY_STATE);
      EXPECT_EQ(reg(R_A1), ACTOR);
      note("enter");
    });
    fake_set_motion();
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATE);
    actor_fake(gt::actor_init_bytes_1206_1522::address, "init");
    actor_fake(gt::actor_load_kind_params::address, "params");
    actor_fake(gt::actor_gauge1_enter::address, "gauge1", {});
    actor_fake(gt::actor_clear_halfwords_1108_1220::address, "clear", {});
    actor_fake(em::em01_joint_sound::address, "sound", {R_A1, R_A2});
    fake_fn(eb::record_sequence_step_b::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY_STATE);
      EXPECT_EQ(reg(R_A1), ACTOR);
      note("record");
    });
    // Answers with the test's check value and leaves no log entry, so the wait of 1800 frames
    // shows only through the step timer.
    fake_fn(eb::record_kind_mode_check::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY_STATE);
      EXPECT_EQ(reg(R_A1), ACTOR);
      reg(R_V0) = check;
    });
    // The handler's frame is 32 bytes and the parameter block lies 16 bytes into it, hence
    // STACK_TOP - 32 + 16. Its three words are 0, 10.0 and 140.0, with the size passed apart in
    // f12.
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A1), 34u);
      EXPECT_EQ(reg(R_A2), GuestTest::STACK_TOP - 32 + 16);
      EXPECT_EQ(psp_load_u32(reg(R_A2)), 0u);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 10.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 140.0f);
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      note("effect");
    });
    // With the layers running, step 1 holds until a test calls layer_flags(0, 0) to end the
    // opening motion.
    all_running();
  }
  // Result of the faked record check. Zero, the default, keeps the wait from counting down; a test
  // sets 1 to let it run.
  u32 check = 0;
};

// Walks twin B through steps 0 to 3, with timers set by hand to skip the long waits.
TEST_F(Em01FadeOutsTest, FadeOutBPlaysItsMotionsAndFades) {
  const u32 f = em::em01_action_fade_out_b::address;
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
  EXPECT_EQ(run(f), (Log{"init 1 @0", "motion 38 @1", "params 1 @1", "gauge1 @1", "clear @1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  EXPECT_EQ(run(f), Log{"init 1 @1"});
  layer_flags(0, 0);
  // The second motion is set before the monster enters the record, and both come after the change
  // to step 2.
  EXPECT_EQ(run(f), (Log{"init 1 @1", "motion 34 @2", "record @2"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1800u);
  EXPECT_EQ(run(f), Log{"init 1 @2"});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1800u);  // no progress while it fails
  check = 1;
  run(f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1799u);
  // A timer of 1 runs out on this checked frame, which moves to step 3 and reloads the timer with
  // 150.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  run(f);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 150u);
  // The timer is lowered before the opacity is worked out, so 150 gives 149 / 150 * 255 = 253.3,
  // stored as 253. In the same way 76 gives 127.5, stored as 127, and 2 gives 1.7, stored as 1.
  for (auto [timer, opacity] : {std::pair<u32, u32>{150, 253}, {76, 127}, {2, 1}}) {
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, timer);
    EXPECT_EQ(run(f), Log{"init 1 @3"});
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FADE_LEVEL), opacity) << timer;
  }
  // The timer drops from 1 to 0 and fade_frame returns before writing, so the opacity keeps its
  // last value of 1 and does not reach 0.
  EXPECT_EQ(run(f), Log{"init 1 @3"});  // +1755 clear: no request
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FADE_LEVEL), 1u);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(run(f), (Log{"init 1 @3", "next 5,3,4 @3"}));
  // Read as signed this is -16: the fade counts as over, the request is made and the timer is not
  // lowered further.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0xFFFFFFF0);
  EXPECT_EQ(run(f), (Log{"init 1 @3", "next 5,3,4 @3"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 0xFFFFFFF0u);
}

TEST_F(Em01FadeOutsTest, FadeOutAAddsTheEffectAndTheAlternatingSound) {
  const u32 f = em::em01_action_fade_out_a::address;
  // A leftover count must not survive the start: step 0 clears it, then the effect part of the
  // same frame raises it to 1.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SUBSTEP, 77);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run(f), (Log{"init 0 @0", "motion 97 @1", "params 1 @1", "gauge1 @1", "clear @1", "effect @1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_SUBSTEP), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  // 134 + 1 = 135 is a multiple of 135, so the sound plays; the next frame's 136 is not.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SUBSTEP, 134);
  EXPECT_EQ(run(f), (Log{"init 0 @1", "effect @1", "sound 87,35 @1"}));
  EXPECT_EQ(run(f), (Log{"init 0 @1", "effect @1"}));
  // The counter is a byte, so 255 + 1 wraps to 0, which also passes the multiple test. Going from
  // 135 round to 0 takes 121 frames, which gives the alternating periods.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SUBSTEP, 255);
  layer_flags(0, 0);
  EXPECT_EQ(run(f), (Log{"init 0 @1", "record @2", "effect @2", "sound 87,35 @2"}));
  check = 1;
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run(f), Log{"init 0 @2"});  // handed over to step 3: no effect
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(run(f), Log{"init 0 @3"});
}

TEST_F(Em01FadeOutsTest, Group5FadeOutCKeepsALinkedObjectWhileItWaits) {
  const u32 f = em::em01_action_fade_out_c::address;
  // Bit 2 is cleared at the start, leaving 1; bit 1 stays until the linked object is created at
  // the end of the motion.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
  EXPECT_EQ(run(f), (Log{"status @0", "motion 68 @1", "enter @1"}));
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_COUNTDOWN_698_), 5u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 3u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 1u);
  window = {212.0f};
  EXPECT_EQ(run(f), (Log{"status @1", "camera 2 @1"}));
  layer_flags(0, 0);
  // The camera cue is tested ahead of the motion's end, so a frame that meets both does both, the
  // cue still at step 1.
  EXPECT_EQ(run(f), (Log{"status @1", "camera 2 @1", "link @2"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1800u);
  // The linked object is updated even while the record check fails; only the countdown stands
  // still.
  EXPECT_EQ(run(f), (Log{"status @2", "update @2"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1800u);
  check = 1;
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run(f), (Log{"status @2", "update @2", "release @3"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 150u);
  EXPECT_EQ(run(f), Log{"status @3"});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FADE_LEVEL), 253u);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(run(f), (Log{"status @3", "next 5,3,4 @3"}));
  // Step 99 ends at the motion's end and copies the pair after the request.
  set_step(99);
  layer_flags(0, 1);
  EXPECT_EQ(run(f), Log{"status @99"});
  layer_flags(0, 0);
  // The pair starts as 5 and the fake changes it, so the expected 0 and 1 prove that the copy is
  // taken after em01_end_action. The fake also checks that the ground group was cleared before the
  // call.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 5);
  fake_fn(em::em01_end_action::address, [this] {
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    note("end");
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 0);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 1);
  });
  EXPECT_EQ(run(f), (Log{"status @99", "end @99"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_GROUP), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_SUBACTION), 1u);
  // A step without a branch still runs the prelude and does nothing else.
  set_step(7);
  EXPECT_EQ(run(f), Log{"status @7"});
}

TEST_F(Em01FadeOutsTest, Group5FadeOutDHoldsTheMarkUntilTheWaitEnds) {
  const u32 f = em::em01_action_fade_out_d::address;
  EXPECT_EQ(run(f), (Log{"status @0", "motion 97 @1", "enter @1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
  // Wiped between frames to show that steps 1 and 2 write the mark again, not just step 0.
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
  window = {212.0f};  // no camera effect in this one
  EXPECT_EQ(run(f), Log{"status @1"});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
  layer_flags(0, 0);
  EXPECT_EQ(run(f), (Log{"status @1", "link @2"}));
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
  EXPECT_EQ(run(f), (Log{"status @2", "update @2"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
  check = 1;
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  // This frame writes 5 after the update and then 0 before the release, so the final 0 depends on
  // that order.
  EXPECT_EQ(run(f), (Log{"status @2", "update @2", "release @3"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 0u);
}

TEST_F(Em01FadeOutsTest, Group5FadeOutEFallsFirst) {
  const u32 f = em::em01_action_fade_out_e::address;
  // Stands in for the movement with a drop of 30 a frame, and checks that the yaw was copied into
  // the middle move angle before the call.
  fake_fn(gt::actor_move_and_accelerate::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), ACTOR + EM01_MONSTER_MOVE_ANGLES);
    EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 4), 0x777u);
    note("move");
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y) - 30.0f);
  });
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x777);
  // Already below -50, so the start leaves it alone; only a value above -50 is replaced.
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -80.0f);
  psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES, 9);
  psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8, 9);
  EXPECT_EQ(run(f), (Log{"status @0", "motion 77 @1"}));
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -80.0f);
  // A slower fall starts at -50.
  set_step(0);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -20.0f);
  EXPECT_EQ(run(f), (Log{"status @0", "motion 77 @1"}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -50.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), -10.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  // The height goes 50, 20, -10. At 20 it is still above the ground at 10; at -10 it has passed
  // it, so the handler sets it to exactly 10 and changes to motion 78.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 50.0f);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 10.0f);
  EXPECT_EQ(run(f), (Log{"status @1", "move @1"}));
  EXPECT_EQ(run(f), (Log{"status @1", "move @1", "motion 78 @2", "clear velocity @2"}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 10.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(run(f), Log{"status @2"});
  // Step 2 waits for frame 60 of motion 78, not for its end. Unlike the other two group-5
  // handlers, this one enters the record here and not at step 0.
  window = {60.0f};
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 9);
  EXPECT_EQ(run(f), (Log{"status @2", "motion 82 @3", "enter @3"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 3u);
  layer_flags(0, 0);
  EXPECT_EQ(run(f), (Log{"status @3", "link @4"}));
  check = 1;
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run(f), (Log{"status @4", "update @4", "release @5"}));
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 76);
  EXPECT_EQ(run(f), Log{"status @5"});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FADE_LEVEL), 127u);
  // Layer 0 was stopped earlier in the test, so step 99 finishes on its first frame.
  set_step(99);
  EXPECT_EQ(run(f), (Log{"status @99", "end 0 @99"}));
}

}  // namespace
