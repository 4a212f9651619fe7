/*
 * Drives three em21 leap actions one frame at a time on simulated guest memory and checks the
 * step, height, stance and outgoing calls after each frame. The fixture replaces the callees with
 * fakes that check their arguments, then log or count the call, and its fake movers do the real
 * arithmetic on height and lift, so an arc can play out from take-off to landing. Tests either run
 * the whole arc or plant a step, height and lift to hit one boundary. Steps run 0 take-off, 1
 * ascend, 2 descend, 3 land or settle, with later steps for countdown and hold.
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

// Three consecutive words in the actor's work block, handed to the movers as their angle argument:
// zero, the actor's yaw, zero.
constexpr u32 ANGLES = ACTOR + EM21_MONSTER_WORK + EM21_WORK_MOVE_ANGLES;

class Em21SurfaceLeapsTest : public Em21HandlerTest {
 protected:
  std::vector<u32> marks975;
  // Totals over a whole test, unlike the log, which the assertions read as the calls of the latest
  // frame. Sounds are both counted and logged, because their order against other calls matters in
  // jump D.
  u32 spawns = 0, sounds = 0, effects = 0, behaviours = 0;
  // The answer the faked area test gives. 0 sends the vertical leap's settle step down the
  // lowest-height branch, 1 down the branch that ends at height 0.
  u32 out_of_area = 0;
  // Stack bytes the entry holds when a mover is called. Jump D needs 48 here, since its frame also
  // carries the spawn vector; set it before the first frame that moves.
  u32 frame_size = 16;
  void SetUp() override {
    Em21HandlerTest::SetUp();
    const u32 c[6] = {em::em21_jump_c_takeoff::address, em::em21_jump_c_ascend::address,
                      em::em21_jump_c_descend::address, em::em21_jump_c_land::address,
                      em::em21_jump_c_countdown::address, em::em21_jump_c_hold::address};
    const u32 d[6] = {em::em21_jump_d_takeoff::address, em::em21_jump_d_ascend::address,
                      em::em21_jump_d_descend::address, em::em21_jump_d_land::address,
                      em::em21_jump_d_countdown::address, em::em21_jump_d_hold::address};
    // The step index selects the handler, so the order of the arrays is the order of the steps.
    // Six entries cover steps 0 to 5, which is why the tests use step 6 as the first one without a
    // handler.
    for (u32 i = 0; i < 6; ++i) psp_store_u32(EM21_JUMP_C_STEPS + 4 * i, c[i]);
    for (u32 i = 0; i < 6; ++i) psp_store_u32(EM21_JUMP_D_STEPS + 4 * i, d[i]);
    fake_fn(gt::actor_set_byte_975::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      marks975.push_back(reg(R_A1));
    });
    logged({gt::actor_begin_action::address, ge::actor_clear_velocity_acceleration::address,
            em::em21_end_action_stance4::address});
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 34u);
      EXPECT_EQ(psp_load_float(reg(R_A2)), -150.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 50.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 140.0f);
      // The three floats live in the caller's own 48-byte frame, above the saved return address at
      // +12, so the stack layout is part of what is checked.
      EXPECT_EQ(reg(R_A2), reg(R_SP) + 16);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);  // the head's frame
      EXPECT_EQ(reg(R_SP) + 48, GuestTest::STACK_TOP);
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      ++spawns;
    });
    fake_fn(gt::kind_scaled_behaviour_call::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 2u);
      ++behaviours;
    });
    fake_fn(em::em21_play_sound_at_joint::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 87u);
      EXPECT_EQ(reg(R_A2), 35u);
      ++sounds;
      note(em::em21_play_sound_at_joint::address);
    });
    fake_fn(em::em21_effect_kind5_with_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(guest_regs.f[12], 8.0f);
      ++effects;
    });
    fake_fn(em::em21_flag20_or_other_area_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = out_of_area;
    });
    for (const u32 fn : {u32{gt::actor_move_by_velocity::address}, u32{gt::actor_move_and_accelerate::address}}) {
      // fn is captured by value because the fake runs long after this loop has ended.
      fake_fn(fn, [this, fn] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        EXPECT_EQ(reg(R_A1), ANGLES);
        EXPECT_EQ(psp_load_u32(ANGLES), 0u);
        EXPECT_EQ(psp_load_u32(ANGLES + 4), psp_load_u32(ACTOR + GAME_ACTOR_YAW));
        EXPECT_EQ(psp_load_u32(ANGLES + 8), 0u);
        // s1 = the actor, s0 = the work block, ra at +12 of the entry's frame
        EXPECT_EQ(reg(R_S1), ACTOR);
        EXPECT_EQ(reg(R_S0), ACTOR + EM21_MONSTER_WORK);
        EXPECT_EQ(reg(R_SP) + frame_size, GuestTest::STACK_TOP);
        EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
        note(fn);
        // Height takes the old lift before the lift takes the acceleration. With lift 60 and
        // acceleration -2.75, the first accelerated move adds 60 and the second 57.25; swapping
        // the two would shift every height the tests expect.
        psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y() + psp_load_float(ACTOR + GAME_ACTOR_LIFT_A));
        if (fn == gt::actor_move_and_accelerate::address) {
          psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, psp_load_float(ACTOR + GAME_ACTOR_LIFT_A) +
                                                         psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4));
        }
      });
    }
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x1234);
    // Non-zero leftovers in the outer angle words make the take-off prove that it clears them. A
    // test that starts at a later step skips the take-off and must zero them itself, or the
    // movers' checks fail.
    psp_store_u32(ANGLES, 5);
    psp_store_u32(ANGLES + 8, 5);
    // Kept far from height 0, so a result shows which level a landing used: 0 or this field.
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, -500.0f);
  }
  f32 y() const { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  u32 stance() const { return psp_load_u8(ACTOR + GAME_ACTOR_GROUND); }
  void until_step_leaves(u32 entry, u32 from) {
    // The cap stops a stuck step from hanging the run; the caller's step check then fails instead.
    // Lift 60 with -2.75 per accelerated move passes back below 0 on the 45th such move, well
    // within 200.
    for (int i = 0; i < 200 && step() == from; ++i) frame(entry);
  }
  void takeoff(u32 entry) {
    // Bits 0 and 1 are both set beforehand, so the later 0x1 shows that bit 1 is cleared and bit 0
    // survives.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
    frame(entry);
    // The last three arguments are compared with themselves, so this pins down just the function
    // and the actor.
    EXPECT_EQ(log[0], (Call{gt::actor_begin_action::address, ACTOR, log[0].a1, log[0].a2, log[0].a3}));
    EXPECT_EQ(log[1], motion(126));
    EXPECT_EQ(log[2].fn, ge::actor_clear_velocity_acceleration::address);
    EXPECT_EQ(log[2].a0, ACTOR);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), 60.0f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), -2.75f);
    EXPECT_EQ(psp_load_u32(ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(ANGLES + 8), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
  }
};

TEST_F(Em21SurfaceLeapsTest, VerticalLeapSettlesAtTheGroundAndEndsInStance4) {
  const u32 e = em::em21_action_vertical_leap::address;
  takeoff(e);
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(effects, 0u);
  frame(e);  // ascend: above the ground after one move
  EXPECT_EQ(y(), 60.0f);
  EXPECT_EQ(stance(), 2u);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(effects, 1u);
  until_step_leaves(e, 2);
  EXPECT_EQ(step(), 3u);
  // The descent may end below 0, as the step changes without the height being pulled back here;
  // the settle step does that.
  EXPECT_LE(y(), 0.0f);
  EXPECT_EQ(stance(), 4u);
  EXPECT_EQ(effects, 2u);
  // settle, out of the area: at or below the ground the end in stance 4 on every frame
  out_of_area = 1;
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -3.0f);
  frame(e);
  EXPECT_EQ(log, (std::vector<Call>{end4()}));
  EXPECT_EQ(y(), 0.0f);
  EXPECT_EQ(stance(), 4u);
  // The faked end call leaves the step alone, so the settle step runs again next frame and repeats
  // the end.
  EXPECT_EQ(step(), 3u);
  frame(e);
  EXPECT_EQ(log, (std::vector<Call>{end4()}));
  EXPECT_TRUE(marks975.empty());
}

TEST_F(Em21SurfaceLeapsTest, VerticalLeapSettleAboveTheGroundFallsOn) {
  const u32 e = em::em21_action_vertical_leap::address;
  set_step(3);
  out_of_area = 1;
  psp_store_u32(ANGLES, 0);
  psp_store_u32(ANGLES + 8, 0);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 10.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -5.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  frame(e);  // 10 - 5 = 5: above, stance stays
  EXPECT_EQ(fns(), std::vector<u32>{gt::actor_move_and_accelerate::address});
  EXPECT_EQ(stance(), 2u);
  // The lift is planted again so that the sum is exactly 0 whatever the previous move did to it.
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -5.0f);
  frame(e);  // 5 - 5 = 0: at the ground, stance 4, no end yet
  EXPECT_EQ(fns(), std::vector<u32>{gt::actor_move_and_accelerate::address});
  EXPECT_EQ(stance(), 4u);
  // a stance other than 2 is left alone
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 10.0f);
  // 10 - 20 = -10 is below the ground, yet stance 7 must survive: the switch to 4 applies when the
  // stance is 2.
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -20.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 7);
  frame(e);
  EXPECT_EQ(stance(), 7u);
  EXPECT_EQ(step(), 3u);
}

TEST_F(Em21SurfaceLeapsTest, VerticalLeapInTheAreaLandsOnTheLowestHeight) {
  const u32 e = em::em21_action_vertical_leap::address;
  set_step(3);
  // The comparison is strict: -500 against a lowest height of -500 does nothing, while -501 lands,
  // snaps back to -500 and sets stance 0.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -500.0f);  // not below the lowest height
  frame(e);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(y(), -500.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -501.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 4);
  frame(e);
  EXPECT_EQ(log, (std::vector<Call>{change(4, 16, 3)}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(stance(), 0u);
  EXPECT_EQ(y(), -500.0f);
  // the hold repeats while the decision byte is set
  frame(e);
  EXPECT_TRUE(log.empty());
  // Stance and height are disturbed on purpose, to show that the repeated hold restores both along
  // with the action change.
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 4);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -700.0f);
  controlled(1);
  frame(e);
  EXPECT_EQ(log, (std::vector<Call>{change(4, 16, 3)}));
  EXPECT_EQ(stance(), 0u);
  EXPECT_EQ(y(), -500.0f);
  set_step(5);
  frame(e);
  EXPECT_TRUE(log.empty());
}

// Pairs with the descent test below: rising needs a height strictly above 0 to move on, while
// falling ends at 0 or lower. Here -60 + 60 = 0, so step 1 stays and no effect starts.
TEST_F(Em21SurfaceLeapsTest, AscentAtExactlyTheGroundHeightGoesOn) {
  for (const u32 e : {u32{em::em21_action_vertical_leap::address}, u32{em::em21_action_jump_c::address},
                      u32{em::em21_action_jump_d::address}}) {
    // The entries share one fixture, so the frame size, step, angles, height and lift are all set
    // anew on each pass.
    frame_size = e == em::em21_action_jump_d::address ? 48 : 16;
    set_step(1);
    psp_store_u32(ANGLES, 0);
    psp_store_u32(ANGLES + 8, 0);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -60.0f);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 60.0f);
    frame(e);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(effects, 0u);
  }
}

TEST_F(Em21SurfaceLeapsTest, DescentAtExactlyTheGroundHeightEnds) {
  for (const u32 e : {u32{em::em21_action_vertical_leap::address}, u32{em::em21_action_jump_c::address},
                      u32{em::em21_action_jump_d::address}}) {
    frame_size = e == em::em21_action_jump_d::address ? 48 : 16;
    set_step(2);
    psp_store_u32(ANGLES, 0);
    psp_store_u32(ANGLES + 8, 0);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 5.0f);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -5.0f);
    frame(e);  // exactly at the ground: the descent is over
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(stance(), 4u);
  }
}

TEST_F(Em21SurfaceLeapsTest, JumpCLandsAtTheGroundHoldsAndHandsOver) {
  const u32 e = em::em21_action_jump_c::address;
  takeoff(e);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 1u);
  // The mark is 4 throughout jump C and 2 in jump D's landing and later steps.
  EXPECT_EQ(marks975, std::vector<u32>{4});
  frame(e);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(effects, 1u);
  until_step_leaves(e, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(effects, 2u);
  // The acceleration of -2.75 from the take-off is still in place. The first frame adds lift 0 and
  // stays at 0, which is not below; the second adds -2.75, so the jump lands and is snapped back
  // to 0.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 0.0f);
  frame(e);  // 0 - 0: not below
  EXPECT_EQ(step(), 3u);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  frame(e);  // -2.75: below, then at the ground
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_move_and_accelerate::address, gt::actor_set_motion::address}));
  EXPECT_EQ(log[1], motion(130));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(y(), 0.0f);
  EXPECT_EQ(stance(), 4u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
  EXPECT_EQ(behaviours, 0u);
  // A timer of 2 gives one quiet frame at 1, then the change on reaching 0. The behaviour call
  // runs on both frames and goes on through the hold.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
  frame(e);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(behaviours, 1u);
  frame(e);
  EXPECT_EQ(log, (std::vector<Call>{change(2, 21, 4)}));
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(behaviours, 2u);
  frame(e);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(behaviours, 3u);
  controlled(1);
  frame(e);
  EXPECT_EQ(log, (std::vector<Call>{change(2, 21, 4)}));
  EXPECT_EQ(behaviours, 4u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 0u);
  EXPECT_EQ(spawns, 0u);
  marks975.clear();
  set_step(6);
  frame(e);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(marks975, std::vector<u32>{4});
  for (const u32 m : marks975) EXPECT_EQ(m, 4u);
}

TEST_F(Em21SurfaceLeapsTest, JumpDStaysWhereItFellAndPulsesItsEffect) {
  const u32 e = em::em21_action_jump_d::address;
  frame_size = 48;
  takeoff(e);
  EXPECT_EQ(effects, 1u);  // the take-off's effect
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 0u);
  frame(e);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(effects, 2u);
  until_step_leaves(e, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(effects, 2u);  // no effect at the descent's end
  EXPECT_EQ(stance(), 4u);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -3.0f);
  // Stance 9 is overwritten with 4 at this landing, unlike in the vertical leap's settle step,
  // which leaves a stance other than 2 alone.
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 9);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  marks975.clear();
  frame(e);
  EXPECT_EQ(log[1], motion(130));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(y(), -3.0f);  // not moved to the ground
  EXPECT_EQ(stance(), 4u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
  // Two marks per frame while a step handler runs; at step 6 below, one remains, so the entry
  // itself makes one and the handler the other.
  EXPECT_EQ(marks975, (std::vector<u32>{2, 2}));
  // the countdown: the sound on multiples of 135 after the decrement, the spawn every frame
  marks975.clear();
  // 136 drops to 135 and sounds; the next frame reaches 134 and stays silent, while the spawn
  // happens on both.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 136);
  frame(e);
  EXPECT_EQ(sounds, 1u);
  EXPECT_EQ(spawns, 1u);
  EXPECT_EQ(marks975, (std::vector<u32>{2, 2}));
  frame(e);
  EXPECT_EQ(sounds, 1u);
  EXPECT_EQ(spawns, 2u);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  frame(e);
  // The second entry is compared with itself, so this checks that the change comes first and that
  // exactly one call follows; the next check names that call.
  EXPECT_EQ(log, (std::vector<Call>{change(2, 25, 4), log[1]}));
  EXPECT_EQ(log[1].fn, em::em21_play_sound_at_joint::address);
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
  // the hold: no countdown, so the sound on every frame at 0
  frame(e);
  EXPECT_EQ(fns(), std::vector<u32>{em::em21_play_sound_at_joint::address});
  controlled(1);
  frame(e);
  EXPECT_EQ(log[0], change(2, 25, 4));
  // Five frames since the landing: timer 135, 134 and 0, then two in the hold.
  EXPECT_EQ(spawns, 5u);
  EXPECT_EQ(sounds, 4u);  // at 135, at 0 and twice in the hold
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 0u);
  // The remainder must be signed: -135 divides evenly and sounds. Read as unsigned, the same word
  // leaves 76 when divided by 135, and the sound would be lost.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, static_cast<u32>(-135));
  frame(e);
  EXPECT_EQ(sounds, 5u);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, static_cast<u32>(-134));
  frame(e);
  EXPECT_EQ(sounds, 5u);
  set_step(6);
  marks975.clear();
  frame(e);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(marks975, std::vector<u32>{2});
}

}  // namespace
