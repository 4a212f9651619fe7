/*
 * Runs em21's two fall handlers and four other action handlers one frame at a time against
 * simulated actor memory. Each test prepares the actor's fields, calls frame() with a handler's
 * address, then compares the calls logged in that frame, the step number and the bytes written.
 * The shared set-up swaps the area test, the frame test and the movement routine for small fakes,
 * the first two steered by member variables. The step carries over from one frame() to the next,
 * so the order of frames inside a test matters.
 */
#include "game/em21/monster/em21_handler_test_fixture.h"

#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace ge = game::eboot;
using namespace em21_test;

namespace {

constexpr u32 ANGLES = ACTOR + EM21_MONSTER_WORK + EM21_WORK_MOVE_ANGLES;

class Em21FallsLandingsTest : public Em21HandlerTest {
 protected:
  // Result of the faked area test: with 0 a fall goes down to -100, with 1 it ends at the height
  // of 0.
  u32 out_of_area = 0;
  // Compared with 52 by the faked frame test, so 1000 keeps the answer at 0 until a test lowers
  // it.
  f32 reached_at = 1000.0f;
  void SetUp() override {
    Em21HandlerTest::SetUp();
    // Call order is checked through these entries. The functions faked below leave none, which is
    // why a frame that only falls can expect an empty log.
    logged({gt::actor_begin_action::address, ge::actor_clear_velocity_acceleration::address,
            gt::actor_set_slot_triple::address, gt::actor_set_byte_1522_to_5::address, ge::actor_flags_set::address,
            ge::actor_flags_clear::address});
    fake_fn(em::em21_flag20_or_other_area_test::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = out_of_area;
    });
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.f[12], 52.0f);
      reg(R_V0) = reached_at <= 52.0f ? 1 : 0;
    });
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A1), ANGLES);
      EXPECT_EQ(psp_load_u32(ANGLES), 0u);
      EXPECT_EQ(psp_load_u32(ANGLES + 4), psp_load_u32(ACTOR + GAME_ACTOR_YAW));
      EXPECT_EQ(psp_load_u32(ANGLES + 8), 0u);
      // The height takes the old speed before the acceleration is added, so a fall that starts at
      // speed 0 does not sink in its first moving frame.
      psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y() + psp_load_float(ACTOR + GAME_ACTOR_LIFT_A));
      psp_store_float(ACTOR + GAME_ACTOR_LIFT_A,
                      psp_load_float(ACTOR + GAME_ACTOR_LIFT_A) + psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4));
    });
    // The two heights differ so that a landing at the wrong one shows, and the yaw is not zero so
    // that a missing copy into ANGLES shows.
    psp_store_float(ACTOR + GAME_ACTOR_REFERENCE_HEIGHT, 0.0f);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, -100.0f);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x123);
  }
  f32 y() const { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  Call plain(u32 fn, u32 a1 = 0) const { return {fn, ACTOR, a1, 0, 0}; }
};

TEST_F(Em21FallsLandingsTest, FallsSinkToTheLowestHeightAndLand) {
  for (const u32 entry : {u32{em::em21_action_fall_a::address}}) {
    SCOPED_TRACE(entry);
    set_step(0);
    controlled(0);
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
    // Junk in the outer two angles: the movement fake fails the test unless the handler zeroes
    // them first.
    psp_store_u32(ANGLES, 5);
    psp_store_u32(ANGLES + 8, 5);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 10.0f);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 0.0f);
    frame(entry);
    EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_begin_action::address, gt::actor_set_motion::address,
                                       em::em21_action_setup::address}));
    EXPECT_EQ(log[1], motion(126));
    EXPECT_EQ(log[2], setup(2, 0));
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), -10.0f);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
    frame(entry);  // 10 + 0: still above
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
    frame(entry);  // 10 - 10 = 0: at the ground height
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
    // The byte turns from 2 to 4 only when the height is below 0, since exactly 0 still gave 2 in
    // the frame before.
    frame(entry);  // -20: below
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 4u);
    // Speeds of -30, -40 and -50 take the height from -20 to -50, -90 and -140, and the last is
    // held at -100. The limit of 20 only stops a handler that never lands.
    for (int i = 0; i < 20 && step() == 1; ++i) frame(entry);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(y(), -100.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(log.back(), change(4, 16, 3));
    // After landing, the handler asks for (4, 16) again only once controlled(1) is set; the 7
    // stored below shows that it also puts the height back to -100.
    frame(entry);
    EXPECT_TRUE(log.empty());
    controlled(1);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 7.0f);
    frame(entry);
    EXPECT_EQ(log, (std::vector<Call>{change(4, 16, 3)}));
    EXPECT_EQ(y(), -100.0f);
  }
}

// The second fall runs the same steps and marks +1206 with 2 on every call, whatever the step.
TEST_F(Em21FallsLandingsTest, SecondFallMarksByte1206OnEveryCall) {
  for (const u32 s : {0u, 1u, 2u, 3u, 200u}) {
    SCOPED_TRACE(s);
    set_step(s);
    // Cleared before each frame, so a 2 left by the previous step cannot satisfy the check.
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 10.0f);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 0.0f);
    frame(em::em21_action_fall_b::address);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
    if (s == 0) {
      EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_begin_action::address, gt::actor_set_motion::address,
                                         em::em21_action_setup::address}));
      EXPECT_EQ(step(), 1u);
    } else if (s >= 3) {
      // Steps with no work of their own, 200 included, must make no logged call and leave the step
      // alone.
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(step(), s);
    }
  }
  // Step 1 below the lowest height: it lands through (4, 16) as the first fall does.
  set_step(1);
  // -95 - 10 = -105, which is below -100, so one frame is enough to land.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -95.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -10.0f);
  frame(em::em21_action_fall_b::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(y(), -100.0f);
  EXPECT_EQ(log.back(), change(4, 16, 3));
}

TEST_F(Em21FallsLandingsTest, OutOfTheAreaAFallEndsAtTheGroundHeight) {
  set_step(1);
  out_of_area = 1;
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 5.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -2.0f);
  frame(em::em21_action_fall_a::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_TRUE(log.empty());
  // The frame before left the height at 5 - 2 = 3, and 3 - 500 = -497 is below both heights. The
  // end at 0 must win, without the change to (4, 16) and without a new step.
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -500.0f);  // far below the lowest height too
  frame(em::em21_action_fall_a::address);
  EXPECT_EQ(log, (std::vector<Call>{end4()}));
  EXPECT_EQ(y(), 0.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 4u);
  EXPECT_EQ(step(), 1u);
}

TEST_F(Em21FallsLandingsTest, LandingPlaysTwoMotionsThenIdles) {
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  frame(em::em21_action_landing::address);
  // The last entry takes its arguments from the log itself, so only its function, actor and
  // position are checked.
  EXPECT_EQ(log, (std::vector<Call>{setup(0, 0), {gt::actor_set_motion::address, ACTOR, 121, 12, 0},
                                    {gt::actor_begin_action::address, ACTOR, log[2].a1, log[2].a2, log[2].a3}}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  running(true);
  frame(em::em21_action_landing::address);
  EXPECT_TRUE(log.empty());
  running(false);
  frame(em::em21_action_landing::address);
  EXPECT_EQ(log, (std::vector<Call>{motion(124)}));
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 4);
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 16);
  frame(em::em21_action_landing::address);
  EXPECT_EQ(fns(), (std::vector<u32>{em::em21_end_action_stance0::address, ge::actor_clear_velocity_acceleration::address}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_GROUP), 4u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_SUBACTION), 16u);
  EXPECT_EQ(step(), 3u);
}

TEST_F(Em21FallsLandingsTest, Motion98ChainHandsOverToAction13) {
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  frame(em::em21_action_motion98_chain::address);
  EXPECT_EQ(log, (std::vector<Call>{setup(0, 0), motion(98)}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  // Zeroed to show that the byte is written again while the motion runs, not just at the start;
  // the frame that ends the motion then has to leave 0.
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
  running(true);
  frame(em::em21_action_motion98_chain::address);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
  running(false);
  frame(em::em21_action_motion98_chain::address);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_set_slot_triple::address, CHANGE_METHOD}));
  EXPECT_EQ(log[1], change(4, 13, 3));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
  frame(em::em21_action_motion98_chain::address);
  EXPECT_TRUE(log.empty());
  // The hand-over is repeated from the waiting step, this time without actor_set_slot_triple.
  controlled(1);
  frame(em::em21_action_motion98_chain::address);
  EXPECT_EQ(log, (std::vector<Call>{change(4, 13, 3)}));
}

TEST_F(Em21FallsLandingsTest, Motion124InStance1) {
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  frame(em::em21_action_motion124_end0::address);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_set_motion::address, em::em21_action_setup::address,
                                     gt::actor_begin_action::address}));
  EXPECT_EQ(log[0], motion(124));
  EXPECT_EQ(log[1], setup(1, 0));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  frame(em::em21_action_motion124_end0::address);
  EXPECT_EQ(log, (std::vector<Call>{end0()}));
  EXPECT_EQ(step(), 2u);
}

TEST_F(Em21FallsLandingsTest, Motion60Then76WithItsTimer) {
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 4);
  frame(em::em21_action_motion60_76_timed::address);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_set_byte_1522_to_5::address, gt::actor_begin_action::address,
                                     gt::actor_set_motion::address, ge::actor_flags_set::address}));
  EXPECT_EQ(log[2], motion(60));
  EXPECT_EQ(log[3].a1, 0x20000u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  frame(em::em21_action_motion60_76_timed::address);
  EXPECT_EQ(step(), 1u);
  reached_at = 52.0f;
  frame(em::em21_action_motion60_76_timed::address);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_set_byte_1522_to_5::address, gt::actor_set_motion::address,
                                     ge::actor_flags_clear::address}));
  EXPECT_EQ(log[1], (Call{gt::actor_set_motion::address, ACTOR, 76, 12, 0}));
  EXPECT_EQ(log[2].a1, 0x20000u);
  // A timer of 2 lasts two frames: the first leaves step 2, the second asks for (0, 21) and moves
  // to step 3.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
  frame(em::em21_action_motion60_76_timed::address);
  EXPECT_EQ(step(), 2u);
  frame(em::em21_action_motion60_76_timed::address);
  EXPECT_EQ(log.back(), change(0, 21, 4));
  EXPECT_EQ(step(), 3u);
  frame(em::em21_action_motion60_76_timed::address);
  EXPECT_EQ(fns(), std::vector<u32>{gt::actor_set_byte_1522_to_5::address});
  controlled(1);
  frame(em::em21_action_motion60_76_timed::address);
  EXPECT_EQ(log.back(), change(0, 21, 4));
}

}  // namespace
