/*
 * Runs two jump handlers frame by frame against faked game calls and checks the step number,
 * heights, marks and call order after a frame. SetUp writes the step functions' addresses into two
 * tables in guest memory, indexed by step number, and installs fakes that check their arguments
 * and count or log the call. The move fakes also do the arithmetic on height and lift, so an arc
 * develops over successive frames as it would in play. Tests either play a jump from take-off or
 * set step, height and lift by hand to reach one boundary.
 */
#include "game/em21/monster/em21_handler_test_fixture.h"

#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"
#include "game_records/em21/globals.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace ge = game::eboot;
using namespace em21_test;

namespace {

// Guest address of the three move angles inside the monster's work area; the yaw belongs in the
// middle one, at offset 4.
constexpr u32 ANGLES = ACTOR + EM21_MONSTER_WORK + EM21_WORK_MOVE_ANGLES;

class Em21JumpWaitTest : public Em21HandlerTest {
 protected:
  // Counts calls that pass the value 2. The tests use it to tell frames where only the handler's
  // head ran from frames where the step made a call too.
  u32 marks975 = 0;
  u32 spawns = 0, sounds = 0, effects = 0;
  void SetUp() override {
    // The base fixture comes first, since the stores and fakes below build on its guest state.
    Em21HandlerTest::SetUp();
    // The position in the array is the step number. Jump b has a burst at index 1, so its later
    // steps sit one higher: the descent is step 2 in jump a and step 3 in jump b.
    const u32 a[6] = {em::em21_jump_a_takeoff::address, em::em21_jump_a_ascend::address,
                      em::em21_jump_a_descend::address, em::em21_jump_a_land::address,
                      em::em21_jump_a_countdown::address, em::em21_jump_a_hold::address};
    const u32 b[7] = {em::em21_jump_b_takeoff::address, em::em21_jump_b_burst::address,
                      em::em21_jump_b_ascend::address, em::em21_jump_b_descend::address,
                      em::em21_jump_b_land::address, em::em21_jump_b_countdown::address,
                      em::em21_jump_b_hold::address};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(EM21_JUMP_A_STEPS + 4 * i, a[i]);
    for (u32 i = 0; i < 7; ++i) psp_store_u32(EM21_JUMP_B_STEPS + 4 * i, b[i]);
    fake_fn(gt::actor_set_byte_975::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 2u);
      ++marks975;
    });
    logged({gt::actor_begin_action::address, ge::actor_clear_velocity_acceleration::address});
    // The spawn's three floats are read through A2, which must equal SP, so the vector lies at the
    // bottom of the caller's stack frame.
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 34u);
      EXPECT_EQ(psp_load_float(reg(R_A2)), -150.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 50.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 140.0f);
      EXPECT_EQ(reg(R_A2), reg(R_SP));
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 28), GuestTest::RETURN_POINT);  // the head's frame
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      ++spawns;
    });
    fake_fn(em::em21_play_sound_at_joint::address, [this] {
      EXPECT_EQ(reg(R_A1), 87u);
      EXPECT_EQ(reg(R_A2), 35u);
      ++sounds;
      note(em::em21_play_sound_at_joint::address);
    });
    fake_fn(em::em21_effect_kind5_with_sound::address, [this] {
      EXPECT_EQ(guest_regs.f[12], 8.0f);
      ++effects;
    });
    // Both moves share one fake and differ only in the acceleration. The height takes the lift as
    // it was before the acceleration is added: from height 0 with lift 60 and -2.75, the first
    // move gives 60 and leaves lift 57.25.
    for (const u32 fn : {u32{gt::actor_move_by_velocity::address}, u32{gt::actor_move_and_accelerate::address}}) {
      fake_fn(fn, [this, fn] {
        EXPECT_EQ(reg(R_A1), ANGLES);
        EXPECT_EQ(psp_load_u32(ANGLES), 0u);
        EXPECT_EQ(psp_load_u32(ANGLES + 4), psp_load_u32(ACTOR + GAME_ACTOR_YAW));
        EXPECT_EQ(psp_load_u32(ANGLES + 8), 0u);
        note(fn);
        psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y() + psp_load_float(ACTOR + GAME_ACTOR_LIFT_A));
        if (fn == gt::actor_move_and_accelerate::address) {
          psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, psp_load_float(ACTOR + GAME_ACTOR_LIFT_A) +
                                                         psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4));
        }
      });
    }
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x1234);
    // Non-zero values in the first and third angles make the move fake's zero checks fail unless
    // the take-off clears them.
    psp_store_u32(ANGLES, 5);
    psp_store_u32(ANGLES + 8, 5);
  }
  f32 y() const { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  u32 mark() const { return psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT); }
};

TEST_F(Em21JumpWaitTest, JumpARisesFallsLandsWaitsAndHandsOver) {
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  frame(em::em21_action_jump_a::address);
  // The arguments taken from the log itself always match, so for the first and third calls only
  // the function, the actor and the position in the order are tested.
  EXPECT_EQ(log, (std::vector<Call>{{gt::actor_begin_action::address, ACTOR, log[0].a1, log[0].a2, log[0].a3},
                                    motion(126),
                                    {ge::actor_clear_velocity_acceleration::address, ACTOR, log[2].a1, log[2].a2,
                                     log[2].a3}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(mark(), 2u);
  EXPECT_EQ(marks975, 1u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), 60.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), -2.75f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  // ascend: one move from the ground is above it
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
  // The mark was reset to 0 just above, so the 2 expected after this frame must have been written
  // by the ascent and not left from the take-off.
  frame(em::em21_action_jump_a::address);
  EXPECT_EQ(y(), 60.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(effects, 1u);
  EXPECT_EQ(marks975, 3u);  // the head and the step
  EXPECT_EQ(mark(), 2u);
  // descend with gravity until at or below the ground
  for (int i = 0; i < 100 && step() == 2; ++i) frame(em::em21_action_jump_a::address);
  // The loop's cap of 100 frames turns a step that never ends into a failure here instead of a
  // hang. With lift near 60 and -2.75 a frame, the fake brings the height back to 0 in under 50
  // frames.
  EXPECT_EQ(step(), 3u);
  EXPECT_LE(y(), 0.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 4u);
  EXPECT_EQ(effects, 2u);
  // land without a move
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  frame(em::em21_action_jump_a::address);
  // An exact match on the whole log also proves that neither move function was called in the
  // landing frame.
  EXPECT_EQ(log, (std::vector<Call>{motion(130)}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  // the wait: the sound on multiples of 135 after the decrement, the spawn every frame
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 136);
  marks975 = 0;
  // The timer goes from 136 to 135, a multiple of 135, so this frame sounds.
  frame(em::em21_action_jump_a::address);
  EXPECT_EQ(sounds, 1u);
  EXPECT_EQ(spawns, 1u);
  EXPECT_EQ(marks975, 2u);  // the head and the step
  // 135 becomes 134, so the count of sounds stays at 1 while the spawn still runs.
  frame(em::em21_action_jump_a::address);
  EXPECT_EQ(sounds, 1u);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  frame(em::em21_action_jump_a::address);
  // 0 counts as a multiple of 135, so the frame that ends the wait also sounds, after the action
  // change has been requested.
  EXPECT_EQ(log, (std::vector<Call>{change(2, 24, 4), log[1]}));
  EXPECT_EQ(log[1].fn, em::em21_play_sound_at_joint::address);  // the timer reached 0
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(mark(), 0u);
  // the hold
  frame(em::em21_action_jump_a::address);
  // The timer stays at 0 in the hold, so the sound repeats; no change is requested until the
  // control value is set below.
  EXPECT_EQ(fns(), std::vector<u32>{em::em21_play_sound_at_joint::address});
  controlled(1);
  frame(em::em21_action_jump_a::address);
  EXPECT_EQ(log[0], change(2, 24, 4));
  // Three countdown frames and two hold frames, one spawn in each.
  EXPECT_EQ(spawns, 5u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 0u);  // no countdown in the hold
  // beyond the table
  set_step(6);
  marks975 = 0;
  frame(em::em21_action_jump_a::address);
  EXPECT_TRUE(log.empty());
  // Six entries cover steps 0 to 5, so step 6 runs the head's call and no step.
  EXPECT_EQ(marks975, 1u);
}

// The ascent ends only strictly above the ground: -60 + 60 gives 0, which must keep the step.
// Starting in the middle of the action skips the take-off, so the angles SetUp filled with 5 are
// cleared by hand.
TEST_F(Em21JumpWaitTest, AscentAtExactlyTheGroundHeightGoesOn) {
  for (const u32 entry : {u32{em::em21_action_jump_a::address}, u32{em::em21_action_jump_b::address}}) {
    set_step(entry == em::em21_action_jump_a::address ? 1 : 2);
    psp_store_u32(ANGLES, 0);  // as the take-off leaves them
    psp_store_u32(ANGLES + 8, 0);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -60.0f);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 60.0f);
    frame(entry);  // exactly at the ground: not above
    EXPECT_EQ(step(), entry == em::em21_action_jump_a::address ? 1u : 2u);
  }
}

// Jump a's landing accepts a height equal to the ground: 1 waits, 0 lands. It never moves the
// actor while waiting, hence the empty log.
TEST_F(Em21JumpWaitTest, JumpALandWaitsAboveTheGround) {
  set_step(3);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 1.0f);
  frame(em::em21_action_jump_a::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(marks975, 2u);  // the head and the step
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 0.0f);
  frame(em::em21_action_jump_a::address);
  EXPECT_EQ(step(), 4u);
}

TEST_F(Em21JumpWaitTest, JumpBBurstsOnIntoTheAscentAndLandsBelowTheGround) {
  frame(em::em21_action_jump_b::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(mark(), 0u);  // jump b's take-off writes no mark
  frame(em::em21_action_jump_b::address);  // burst, then the ascent in the same frame
  EXPECT_EQ(effects, 2u);
  EXPECT_EQ(y(), 60.0f);
  // Two steps pass in one frame, from 1 to 3, and the height of 60 shows that the move ran once.
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(marks975, 2u);  // the head only
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  for (int i = 0; i < 100 && step() == 3; ++i) frame(em::em21_action_jump_b::address);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 4u);
  EXPECT_EQ(effects, 2u);  // no effect at the descent's end
  // the landing waits for strictly below the ground, moving on
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 0.0f);
  // With the lift at 0 the fake moves first and accelerates after, so the first frame stays at 0
  // and only the second reaches -2.75. That separates "at the ground" from "below it".
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_ACCELERATION + 4, -2.75f);
  frame(em::em21_action_jump_b::address);  // 0 + 0: not below
  EXPECT_EQ(step(), 4u);
  frame(em::em21_action_jump_b::address);  // -2.75: below
  // Unlike jump a's landing, this one moves in its final frame, before the motion is set.
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_move_and_accelerate::address, gt::actor_set_motion::address}));
  EXPECT_EQ(log[1], motion(130));
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(mark(), 2u);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0);
  frame(em::em21_action_jump_b::address);
  // Starting from 0, the decrement gives -1, and the wait still ends: the timer need not hit 0
  // exactly.
  EXPECT_EQ(log[0], change(2, 25, 4));
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(mark(), 0u);
  frame(em::em21_action_jump_b::address);
  EXPECT_TRUE(log.empty());  // -1 is no multiple of 135
  controlled(1);
  frame(em::em21_action_jump_b::address);
  // The timer is still -1, so the change stands alone here, where jump a's hold at 0 also logged a
  // sound.
  EXPECT_EQ(log, (std::vector<Call>{change(2, 25, 4)}));
  // Jump b's table has seven entries, so the first step beyond it is 7.
  set_step(7);
  frame(em::em21_action_jump_b::address);
  EXPECT_TRUE(log.empty());
}

}  // namespace
