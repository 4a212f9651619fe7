/*
 * Plays the two end actions frame by frame on a guest actor and checks the step byte, the timers,
 * the fade level and the log of calls. The two movement routines are replaced by a small
 * integrator on the actor's height, so the height comparisons in the leap advance as they would in
 * play. The other callees are logged or faked, and the fixture's fields steer their answers
 * between frames. Log indices in the checks count from the start of the latest frame. Long waits
 * are cut short by writing the step timer directly.
 */
#include "game/em21/monster/em21_handler_test_fixture.h"

#include "game_records/eboot/globals.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"
#include "game_records/em21/globals.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace ge = game::eboot;
using namespace em21_test;

namespace {

// The work block sits inside the actor record, at the offset the handlers add to a0 to get s0.
constexpr u32 WORK = ACTOR + EM21_MONSTER_WORK;
constexpr u32 ANGLES = WORK + EM21_WORK_MOVE_ANGLES;
constexpr u32 PLAY_STATE = 0x08D00000, WORK_AREA = 0x08D10000;

class Em21EndSequencesTest : public Em21HandlerTest {
 protected:
  // Answer of the mode check: 1 lets the hold timer count, 0 freezes it.
  u32 mode_check = 1;
  // Answer of the random routine; the handler keeps its low two bits.
  u32 random = 0;
  u32 sounds = 0, behaviours = 0;
  void SetUp() override {
    Em21HandlerTest::SetUp();
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    // The leap handler jumps to the address stored for its step, so the table must hold the seven
    // step labels in step order before the first frame.
    const u32 sink[7] = {em::psp_func_09D26C70::address, em::psp_func_09D26CC0::address, em::psp_func_09D26D18::address,
                         em::psp_func_09D26D80::address, em::psp_func_09D26E1C::address, em::psp_func_09D26EA8::address,
                         em::psp_func_09D26FD8::address};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(EM21_LEAP_SINK_STEPS + 4 * i, sink[i]);
    logged({gt::actor_init_bytes_1206_1522::address, gt::actor_set_status::address, gt::actor_load_kind_params::address,
            gt::actor_clear_halfwords_1108_1220::address, ge::record_sequence_step::address,
            ge::record_sequence_step_b::address, ge::actor_clear_velocity_acceleration::address,
            gt::actor_create_linked_object::address, gt::actor_update_linked_object::address,
            gt::actor_release_linked_object::address, em::em21_effect_kind5_with_sound::address});
    fake_fn(ge::record_kind_mode_check::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY_STATE);
      reg(R_V0) = mode_check;
    });
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A1), 34u);
      EXPECT_EQ(reg(R_A2), reg(R_SP) + 16);
      EXPECT_EQ(psp_load_float(reg(R_A2)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 10.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 140.0f);
      // The handler passes the bit pattern 0x3FCCCCCD, which is exactly the float 1.6f, so an
      // exact comparison works.
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      ++behaviours;
    });
    fake_fn(em::em21_play_sound_at_joint::address, [this] {
      EXPECT_EQ(reg(R_A1), 87u);
      EXPECT_EQ(reg(R_A2), 35u);
      ++sounds;
    });
    fake_fn(ge::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = random;
    });
    // Both movers add the lift to the height, and the accelerating one then adds the vertical
    // acceleration to the lift, so a move uses the lift from before the update. The loop variable
    // is captured by value because the fakes outlive the loop.
    for (const u32 fn : {u32{gt::actor_move_by_velocity::address}, u32{gt::actor_move_and_accelerate::address}}) {
      fake_fn(fn, [this, fn] {
        EXPECT_EQ(reg(R_A1), ANGLES);
        // The yaw must be copied into the Y movement angle ahead of the move, or the actor would
        // travel along an old heading.
        EXPECT_EQ(psp_load_u32(ANGLES + 4), psp_load_u32(ACTOR + GAME_ACTOR_YAW));
        note(fn);
        psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y() + vy());
        if (fn == gt::actor_move_and_accelerate::address) {
          psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, vy() + psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4));
        }
      });
    }
    // A nonzero yaw, so that an angle left at 0 fails the check in the movers.
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x321);
  }
  f32 y() const { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  f32 vy() const { return psp_load_float(ACTOR + GAME_ACTOR_LIFT_A); }
};

TEST_F(Em21EndSequencesTest, HoldFadeEffectRunsItsStepsWithThePeriodicTail) {
  // Bits 0 and 1 are set; the opening step clears bit 1 and keeps bit 0, which leaves 0x1.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  psp_store_u16(WORK + EM21_WORK_COUNTER, 77);
  frame(em::em21_action_hold_fade_effect::address);
  EXPECT_EQ(log[0], (Call{gt::actor_init_bytes_1206_1522::address, ACTOR, 0, log[0].a2, log[0].a3}));
  EXPECT_EQ(log[1], motion(97));
  EXPECT_EQ(log[2], (Call{gt::actor_load_kind_params::address, ACTOR, 1, log[2].a2, log[2].a3}));
  EXPECT_EQ(log[3].fn, gt::actor_clear_halfwords_1108_1220::address);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
  EXPECT_EQ(psp_load_u16(WORK + EM21_WORK_COUNTER), 1u);  // cleared, then counted
  EXPECT_EQ(behaviours, 1u);
  // While the motion runs the action stays in step 1; once it stops, the next frame enters step 2
  // and loads the hold timer without counting it yet.
  running(true);
  frame(em::em21_action_hold_fade_effect::address);
  EXPECT_EQ(step(), 1u);
  running(false);
  frame(em::em21_action_hold_fade_effect::address);
  EXPECT_EQ(log[1], (Call{ge::record_sequence_step_b::address, PLAY_STATE, ACTOR, log[1].a2, log[1].a3}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1800u);
  // With the mode check at 0 the hold does not count, so the timer keeps its 1800.
  mode_check = 0;
  frame(em::em21_action_hold_fade_effect::address);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1800u);
  mode_check = 1;
  // A timer of 1 ends the hold in one counted frame instead of 1800.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  frame(em::em21_action_hold_fade_effect::address);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 150u);
  // The first fade frame counts 150 down to 149, and 149 / 150 * 255 = 253.3 is truncated to 253.
  frame(em::em21_action_hold_fade_effect::address);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FADE_LEVEL), 253u);
  // 148 more frames bring the timer to 1, where 1 / 150 * 255 = 1.7 gives level 1.
  for (int i = 0; i < 148; ++i) frame(em::em21_action_hold_fade_effect::address);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FADE_LEVEL), 1u);
  // The timer reaches 0 and the fade reports its end before writing a level, so the level stays at
  // 1. The action change still waits for the decision.
  frame(em::em21_action_hold_fade_effect::address);
  EXPECT_NE(log.back().fn, CHANGE_METHOD);
  controlled(1);
  frame(em::em21_action_hold_fade_effect::address);
  EXPECT_EQ(log.back(), change(5, 4, 4));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FADE_LEVEL), 1u);
}

TEST_F(Em21EndSequencesTest, HoldFadeEffectSoundsEvery135Frames) {
  // The counter is raised first and then tested as a signed halfword. 269 becomes 270, a multiple
  // of 135, and sounds. 0xFF78 becomes 0xFF79, which is -135 and sounds; read as unsigned it would
  // be 65401, which leaves 61.
  const struct {
    u16 counter;
    u32 sounds;
  } CASES[] = {{134, 1}, {135, 0}, {0, 0}, {269, 1}, {32767, 0}, {0xFF78, 1}, {0xFF79, 0}};  // -136 + 1 = -135
  // No branch of the handler takes step 7, so just the effect, counter and sound tail runs.
  set_step(7);
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.counter);
    sounds = 0;
    psp_store_u16(WORK + EM21_WORK_COUNTER, c.counter);
    frame(em::em21_action_hold_fade_effect::address);
    EXPECT_EQ(sounds, c.sounds);
    EXPECT_EQ(psp_load_u16(WORK + EM21_WORK_COUNTER), static_cast<u16>(c.counter + 1));
  }
}

TEST_F(Em21EndSequencesTest, LeapSinkLeapsSinksRestsAndFades) {
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  psp_store_float(ACTOR + GAME_ACTOR_REFERENCE_HEIGHT, 0.0f);
  // Starts 100 under the ground height; the opening frame sets the speed of 60 but does not move.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -100.0f);
  // Stale angles, to show that the opening step clears X and Z.
  psp_store_u32(ANGLES, 0x11);
  psp_store_u32(ANGLES + 8, 0x22);
  frame(em::em21_action_leap_sink_hold::address);
  EXPECT_EQ(psp_load_u32(ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(ANGLES + 8), 0u);
  EXPECT_EQ(log[0], (Call{gt::actor_set_status::address, ACTOR, 0, 0, log[0].a3}));
  EXPECT_EQ(log[1], motion(126));
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_COUNTDOWN_698_), 5u);
  EXPECT_EQ(vy(), 60.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
  frame(em::em21_action_leap_sink_hold::address);  // -40: not above
  EXPECT_EQ(step(), 1u);
  frame(em::em21_action_leap_sink_hold::address);  // 20: above
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  // From 20 with lift 60 and gravity -2.75 the arc takes 45 frames: height 58.5 after 44, then
  // -2.5. The bound of 100 keeps a stuck step from looping forever.
  for (int i = 0; i < 100 && step() == 2; ++i) frame(em::em21_action_leap_sink_hold::address);
  ASSERT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 4u);
  EXPECT_EQ(log.back(), (Call{ge::record_sequence_step::address, PLAY_STATE, ACTOR, log.back().a2, log.back().a3}));
  frame(em::em21_action_leap_sink_hold::address);  // below already: the sink starts
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(log.back(), motion(111));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), 1.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_DEPTH), 0x43DE2666u);  // 444.3
  // Placed so that one frame crosses the speed cap: the height becomes -95.5 and the lift 5.5,
  // which is cut to 5.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -100.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 4.5f);
  frame(em::em21_action_leap_sink_hold::address);  // 4.5 + 1 capped at 5
  EXPECT_EQ(vy(), 5.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), 0.0f);
  // what the rest clears or keeps, left set before it
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 2.0f);
  // No branch of the resting step handles substep 3, so the dips could not start unless the rest
  // resets it to 0.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SUBSTEP, 3);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x7);
  // Rising 5 a frame from -95.5, the height is -0.5 after 19 frames and 4.5 after 20, and is then
  // set back to the ground height.
  for (int i = 0; i < 100 && step() == 4; ++i) frame(em::em21_action_leap_sink_hold::address);
  ASSERT_EQ(step(), 5u);
  EXPECT_EQ(y(), 0.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 0.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1800u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_SUBSTEP), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x6u);
  EXPECT_EQ(log.back().fn, gt::actor_create_linked_object::address);
  // a dip of 10 frames: 0.5 down each, then back up at 1.0
  random = 0x12341;
  // 0x12341 & 3 is 1, and 1 * 10 gives the dip of 10 frames.
  frame(em::em21_action_leap_sink_hold::address);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAYER_NUMBER), 10u);
  EXPECT_EQ(vy(), -0.5f);
  EXPECT_EQ(y(), 0.0f);  // no move on the draw
  // The tenth frame still moves down before the count reaches 0, so the height is -5.0 when the
  // lift turns to 1.0.
  for (int i = 0; i < 10; ++i) frame(em::em21_action_leap_sink_hold::address);
  EXPECT_EQ(y(), -5.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_SUBSTEP), 2u);
  EXPECT_EQ(vy(), 1.0f);
  // Five rises of 1.0 from -4.5 reach 0.5, which must be cut to 0; from -5.0 the rise would land
  // on 0 exactly and not show the cut.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -4.5f);  // the rise passes the ground height
  for (int i = 0; i < 5; ++i) frame(em::em21_action_leap_sink_hold::address);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_SUBSTEP), 0u);
  EXPECT_EQ(y(), 0.0f);
  // The hold counts through the dip as well: 1 frame for the draw, 10 down and 5 up.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1800u - 16u);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  frame(em::em21_action_leap_sink_hold::address);
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(log.back().fn, gt::actor_release_linked_object::address);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 150u);
  for (int i = 0; i < 150; ++i) frame(em::em21_action_leap_sink_hold::address);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FADE_LEVEL), 1u);
  controlled(1);
  frame(em::em21_action_leap_sink_hold::address);
  EXPECT_EQ(log.back(), change(5, 4, 4));
  // Step 7 is past the table's seven entries, so the handler must leave before it reads a jump
  // address.
  set_step(7);
  frame(em::em21_action_leap_sink_hold::address);
  EXPECT_EQ(log.size(), 1u);  // the status only
}

TEST_F(Em21EndSequencesTest, LeapSinkStep3AtTheHeightMovesAndKeepsItsStance) {
  set_step(3);
  // Equal heights do not count as below, so step 3 moves the actor instead of starting the sink.
  psp_store_float(ACTOR + GAME_ACTOR_REFERENCE_HEIGHT, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -1.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  frame(em::em21_action_leap_sink_hold::address);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 4u);  // below after the move
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 0.0f);
  // An upward move ends at 1, above the ground height, so stance 2 stays.
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 1.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  frame(em::em21_action_leap_sink_hold::address);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 0.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 0);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -1.0f);
  frame(em::em21_action_leap_sink_hold::address);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);  // only stance 2 is rewritten
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -1.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  frame(em::em21_action_leap_sink_hold::address);  // below on entry: the sink starts in stance 4
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 4u);
}

TEST_F(Em21EndSequencesTest, LeapSinkDipOfZeroLastsOneFrame) {
  set_step(5);
  // Enough time left that the hold cannot end during these two frames.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 100);
  random = 4;  // 4 & 3 = 0
  frame(em::em21_action_leap_sink_hold::address);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAYER_NUMBER), 0u);
  // The frame moves before it counts, and 0 - 1 wraps to 0xFF, which is -1 as a signed byte and
  // ends the dip. Read as unsigned it would last 255 frames more.
  frame(em::em21_action_leap_sink_hold::address);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_SUBSTEP), 2u);
  EXPECT_EQ(y(), -0.5f);
}

}  // namespace
