// The em20 remain-and-fade actions: the closing motions, the remain count held by the record
// object, the linked object, the fade level and the final request, the late end, the fall, and
// the periodic effect and sound.
#include "game/em20/monster/em20_handler_test_fixture.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"

namespace {

using namespace em20_test;
namespace em = game::em20;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses that SetUp stores in the play-state and camera pointers. The shake handler below
// checks that CAMERA arrives in a0, so a handler that passes the actor instead fails.
constexpr u32 PLAY = 0x08A40000, CAMERA = 0x08A50000;
constexpr u32 MOTION = gt::actor_set_motion::address, STATUS = gt::actor_set_status::address,
              SEQ = eb::record_sequence_step::address, SEQ_B = eb::record_sequence_step_b::address,
              CHECK = eb::record_kind_mode_check::address, CREATE = gt::actor_create_linked_object::address,
              UPDATE = gt::actor_update_linked_object::address, RELEASE = gt::actor_release_linked_object::address,
              WINDOW = eb::animation_frame_window_test::address, SHAKE = eb::camera_shake_from_actor::address,
              FINISH = em::em20_finish_action::address, INIT = gt::actor_init_bytes_1206_1522::address,
              PARAMS = gt::actor_load_kind_params::address, G1END = gt::actor_gauge1_end::address,
              CLEARH = gt::actor_clear_halfwords_1108_1220::address, PHASE = gt::behaviour_call_by_state_phase::address,
              SOUND = gt::actor_joint_sound::address, MOVE_ACC = gt::actor_move_and_accelerate::address,
              CLEARV = eb::actor_clear_velocity_acceleration::address;

// Expected log entry for a motion start: the motion, its blend and a last argument of 0, the three
// values logged after the actor.
Call motion(u32 m, u32 blend = 0) { return {MOTION, m, blend, 0}; }
// The status call that opens the expected log of fades A and B and of the fall on the steps
// tested. Fades C and D open with INIT instead.
const Call HOLD{STATUS, 0, 0};

// Records the calls a handler makes, in order, so that a test can compare the whole sequence. A
// call that is extra, absent or out of order fails the comparison.
class Em20RemainFadeTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(CAMERA_PTR, CAMERA);
    logs(MOTION, 3);
    logs(STATUS, 2);
    // Only the kind and mode check returns a chosen value. It is passed by address, so a test can
    // change allowed between runs without registering the function again.
    for (u32 fn : {SEQ, SEQ_B, CHECK}) logs(fn, 1, fn == CHECK ? &allowed : nullptr, false, PLAY);
    for (u32 fn : {CREATE, UPDATE, RELEASE, FINISH, G1END, CLEARH, CLEARV}) logs(fn, 0);
    logs(INIT, 1);
    logs(PARAMS, 1);
    logs(PHASE, 1, nullptr, true);
    logs(SOUND, 3);
    logs(MOVE_ACC, 1);
    // The tested frame arrives in f12, not in an integer register, so it is logged in the float
    // field of the entry. The result is crossed, which lets a test decide whether the frame has
    // been reached.
    fake_fn(WINDOW, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      log.push_back({WINDOW, reg(R_A1), 0, 0, guest_regs.f[12]});  // a1 the layer
      reg(R_V0) = crossed;
    });
    // The first argument here is the camera and not the monster, so it is checked on its own and
    // only a1 is logged.
    fake_fn(SHAKE, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      log.push_back({SHAKE, reg(R_A1)});
    });
  }
  // By default the record lets the count run and no animation frame is crossed. Tests change these
  // only for the branch they want.
  u32 allowed = 1, crossed = 0;
  u32 fade() const { return psp_load_u8(MONSTER + GAME_ACTOR_FADE_LEVEL); }
};

// Steps 0 and 1 of fade A. Step 0 starts motion 68; step 1 shakes the camera at frame 212 and,
// once the motion has ended, creates the linked object and sets the remain count to 1800.
TEST_F(Em20RemainFadeTest, FadeAMotionCameraAndLink) {
  const u32 h = em::em20_remain_fade_a::address;
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 3);
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{HOLD, motion(68), {SEQ, MONSTER}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 1u) << "bit 1 cleared at the start";
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), 5u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 3u);
  crossed = 1;
  running(true, 0);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{HOLD, {WINDOW, 0, 0, 0, 212.0f}, {SHAKE, 2}}));
  crossed = 0;
  running(false, 0);
  // Both bits are set again because step 0 left only bit 0. The end of the motion must clear bit 0
  // and keep bit 1, so 3 becomes 2, the opposite of the start.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 3);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{HOLD, {WINDOW, 0, 0, 0, 212.0f}, {CREATE}}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 2u);
  EXPECT_EQ(timer(), 1800u);
  EXPECT_EQ(step(), 2u);
}

// Step 2 updates the linked object even while the record refuses, but the timer then stands still.
// With 2 on the timer, one refused call leaves 2, the first allowed call leaves 1, and the second
// reaches 0, releases the object and loads 150 for the fade.
TEST_F(Em20RemainFadeTest, RemainCountsOnlyWhenTheRecordAllows) {
  const u32 h = em::em20_remain_fade_a::address;
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  allowed = 0;
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{HOLD, {UPDATE}, {CHECK, MONSTER}}));
  EXPECT_EQ(timer(), 2u);
  allowed = 1;
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{HOLD, {UPDATE}, {CHECK, MONSTER}}));
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{HOLD, {UPDATE}, {CHECK, MONSTER}, {RELEASE}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(timer(), 150u);
}

// The expected levels fit timer x 255 / 150 with the fraction dropped, taken after the timer has
// gone down: 149 gives 253.3, stored as 253, and 1 gives 1.7, stored as 1.
TEST_F(Em20RemainFadeTest, FadeLowersTheLevelThenRequests) {
  const u32 h = em::em20_remain_fade_a::address;
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 150);
  EXPECT_EQ(run_at(h, 3), (std::vector<Call>{HOLD}));
  EXPECT_EQ(fade(), 253u);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  run_at(h, 3);
  EXPECT_EQ(fade(), 1u);
  // This call takes the timer from 1 to 0. Without control no request goes out and the level keeps
  // its last value.
  controlled(false);
  EXPECT_EQ(run_at(h, 3), (std::vector<Call>{HOLD}));
  EXPECT_EQ(fade(), 1u) << "not written at 0";
  // The request waits for control and is made on a later call at 0. The timer must stay at 0
  // meanwhile and not go negative.
  controlled(true);
  EXPECT_EQ(run_at(h, 3), (std::vector<Call>{HOLD, start(5, 3, 4)}));
  EXPECT_EQ(timer(), 0u);
}

// Step 99 behaves alike in these three handlers: it waits for layer 0 to end, then clears the
// ground byte, saves the current action as the last one and calls the finish action.
TEST_F(Em20RemainFadeTest, LateEndAtStep99) {
  for (u32 h : std::initializer_list<u32>{em::em20_remain_fade_a::address, em::em20_remain_fade_b::address,
                                          em::em20_fall_remain_fade::address}) {
    SCOPED_TRACE(h);
    running(true, 0);
    EXPECT_EQ(run_at(h, 99), (std::vector<Call>{HOLD}));
    running(false, 0);
    // The ground byte is set again for each handler because the previous pass cleared it. The
    // action set and number differ, so copying them to the wrong fields would show.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 3);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 6);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 7);
    EXPECT_EQ(run_at(h, 99), (std::vector<Call>{HOLD, {FINISH}}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), 6u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION), 7u);
  }
}

// Fade B follows fade A's steps with motion 97, but also writes 5 to the special byte during steps
// 0 to 2 and clears it when the count runs out.
TEST_F(Em20RemainFadeTest, FadeBHoldsTheSpecialByteUntilTheCountEnds) {
  const u32 h = em::em20_remain_fade_b::address;
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 3);
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{HOLD, motion(97), {SEQ, MONSTER}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 1u) << "bit 1 cleared at the start";
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 3u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
  // The byte is zeroed before the next steps so that the 5 read afterwards can only come from the
  // step under test, not from step 0.
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 0);
  running(true, 0);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{HOLD}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 0);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  run_at(h, 2);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{HOLD, {UPDATE}, {CHECK, MONSTER}, {RELEASE}}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 0u);
}

// The fall puts a drop and a landing in front of the remain and fade, so the linked object is
// created at step 3 here, against step 1 in fade A.
TEST_F(Em20RemainFadeTest, FallRemainFadeLandsThenPlays82) {
  const u32 h = em::em20_fall_remain_fade::address;
  set_fl(GAME_ACTOR_LIFT_A, 5.0f);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
  // Nonzero values in the first and third move angles prove that step 0 clears them. The middle
  // one is filled from the yaw in step 1.
  psp_store_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES, 9);
  psp_store_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES + 8, 9);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 3);
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{HOLD, motion(77)}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 1u) << "bit 1 cleared at the start";
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES + 8), 0u);
  EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), -50.0f);
  EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION + 4), -10.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x4444);
  // Height -1 with the floor at 0: the monster has passed through, so landing must also lift it to
  // the floor, besides stopping it and starting motion 78.
  place(-1.0f, 0.0f);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{HOLD, {MOVE_ACC, MONSTER + EM20_MONSTER_MOVE_ANGLES}, motion(78), {CLEARV}}));
  EXPECT_EQ(psp_load_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES + 4), 0x4444u);
  EXPECT_EQ(height(), 0.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(step(), 2u);
  // One unit above the floor the call moves the monster and does nothing more. The next case, with
  // height and floor both 3, shows that exact contact already counts as landing.
  place(1.0f, 0.0f);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{HOLD, {MOVE_ACC, MONSTER + EM20_MONSTER_MOVE_ANGLES}})) << "above the floor";
  place(3.0f, 3.0f);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{HOLD, {MOVE_ACC, MONSTER + EM20_MONSTER_MOVE_ANGLES}, motion(78), {CLEARV}}))
      << "on the floor";
  // Step 2 does not wait for motion 78 to end: crossing frame 60 starts motion 82 with blend 6.
  // The stale 9 shows that the timer is cleared there.
  crossed = 1;
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 9);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{HOLD, {WINDOW, 0, 0, 0, 60.0f}, motion(82, 6), {SEQ, MONSTER}}));
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 3u);
  running(false, 0);
  EXPECT_EQ(run_at(h, 3), (std::vector<Call>{HOLD, {CREATE}}));
  EXPECT_EQ(step(), 4u);
}

// Fade C runs its effect from steps 0 and 1 and counts calls in the action substep byte, which
// decides when the sound plays.
TEST_F(Em20RemainFadeTest, FadeCEffectAndSoundWhileBelowStep3) {
  const u32 h = em::em20_remain_fade_c::address;
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 7);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 3);
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{{INIT, 0}, motion(97), {PARAMS, 1}, {G1END}, {CLEARH}, {PHASE, 34, 0, 0, 1.6f}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 1u) << "bit 1 cleared at the start";
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP), 1u) << "cleared, then counted once";
  // The count is raised before it is tested: 134 becomes 135 and the sound plays. The next case
  // starts at 255, where the byte wraps to 0 and plays it too.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 134);
  running(true, 0);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{INIT, 0}, {PHASE, 34, 0, 0, 1.6f}, {SOUND, 87, 35, 0}}));
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 255);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{INIT, 0}, {PHASE, 34, 0, 0, 1.6f}, {SOUND, 87, 35, 0}})) << "wrapped to 0";
  // The count goes on from 0 to 1, so the sound is absent, while the effect still runs after the
  // sequence call made at the motion's end.
  running(false, 0);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{INIT, 0}, {SEQ_B, MONSTER}, {PHASE, 34, 0, 0, 1.6f}}));
  // Step 3 is already the fade here: the timer goes from 5 to 4, and 4 x 255 / 150 is 6.8, stored
  // as 6.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 5);
  EXPECT_EQ(run_at(h, 3), (std::vector<Call>{{INIT, 0}})) << "no effect from step 3 on";
  EXPECT_EQ(timer(), 4u);
  EXPECT_EQ(fade(), 6u);
}

// The effect's vector lives in the handler's stack frame, at sp + 16, so it has to be read during
// the call, before the frame is closed. This replaces the logging version of PHASE for the test.
TEST_F(Em20RemainFadeTest, FadeCEffectVectorInTheFrame) {
  const u32 h = em::em20_remain_fade_c::address;
  std::vector<f32> vector;
  fake_fn(PHASE, [&] {
    EXPECT_EQ(reg(R_A2), reg(R_SP) + 16);
    for (u32 i = 0; i < 3; ++i) vector.push_back(psp_load_float(reg(R_A2) + 4 * i));
  });
  running(true, 0);
  run_at(h, 1);
  EXPECT_EQ(vector, (std::vector<f32>{0.0f, 10.0f, 140.0f}));
}

// Fade D chains motion 38 into 34 and sets the count of 1800 when the first one ends. It has no
// linked object, so the end of the count logs no release.
TEST_F(Em20RemainFadeTest, FadeDSecondMotion) {
  const u32 h = em::em20_remain_fade_d::address;
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{{INIT, 1}, motion(38), {PARAMS, 1}, {G1END}, {CLEARH}}));
  running(false, 0);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{INIT, 1}, motion(34), {SEQ_B, MONSTER}}));
  EXPECT_EQ(timer(), 1800u);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{{INIT, 1}, {CHECK, MONSTER}}));
  EXPECT_EQ(step(), 3u);
  // Layer 0 is still marked as ended here, yet no finish action follows: unlike fades A and B and
  // the fall, this handler has no late end at step 99.
  EXPECT_TRUE(run_at(h, 99) == (std::vector<Call>{{INIT, 1}}));
}

}  // namespace
