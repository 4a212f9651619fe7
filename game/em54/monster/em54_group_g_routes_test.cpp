// The group G climb-outs and fixed routes: the per-call marks, each step arm through the step
// tables, the lift-off and the climb, the clamp, the route placements and countdowns, and the
// ends on the progress flags.
#include "game/em54/monster/em54_action_test_fixture.h"

#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"

namespace {

using namespace em54_test;
namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Drives the guest handlers em54_act_g00 to em54_act_g03 one call at a time against fakes and
// compares the exact ordered list of calls each one makes. The fixture fills the step tables in
// guest memory and replaces the move, status and flag functions, and the fakes append to a shared
// log that run_step returns. Tests enter a step by its number, so an arm can be checked without
// playing the ones before it, but actor fields carry over between calls within a test.
constexpr u32 GAME = 0x08D80000;
// Guest addresses of the step arms, in step order. Seven entries cover steps 0 to 6, so step 7 is
// the first one past the table.
constexpr u32 CLIMB_ARMS[] = {0x09d28a0c, 0x09d28a40, 0x09d28a84, 0x09d28ac4, 0x09d28b04, 0x09d28b74, 0x09d28c0c};
constexpr u32 ROUTE_A_ARMS[] = {0x09d28e04, 0x09d28e94, 0x09d28ecc, 0x09d28fb8, 0x09d29054, 0x09d2908c, 0x09d290c0};
constexpr u32 ROUTE_B_ARMS[] = {0x09d29174, 0x09d29204, 0x09d29224, 0x09d29280,
                                0x09d292d4, 0x09d2931c, 0x09d29360, 0x09d293a4};

class GroupGRoutesTest : public Em54ActionTest {
 protected:
  // The handlers pick their arm by loading an address from guest memory, so the tables must be
  // filled before any step runs.
  void SetUp() override {
    Em54ActionTest::SetUp();
    for (u32 n = 0; n < 7; ++n) psp_store_u32(EM54_CLIMB_OUT_STEPS + 4 * n, CLIMB_ARMS[n]);
    for (u32 n = 0; n < 7; ++n) psp_store_u32(EM54_ROUTE_A_STEPS + 4 * n, ROUTE_A_ARMS[n]);
    for (u32 n = 0; n < 8; ++n) psp_store_u32(EM54_ROUTE_B_STEPS + 4 * n, ROUTE_B_ARMS[n]);
    logged(em::em54_move_curves_start::address, "curves start");
    noted(em::em54_move_curves_step::address, "curves step");
    noted(eb::actor_clear_velocity_acceleration::address, "clear all");
    noted(gt::actor_reset_size_percent::address, "full size");
    fake_fn(gt::actor_set_status::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      log.push_back({"status", 0});
    });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_PITCH);
      log.push_back({"move", 0});
      // Only the height changes, by exactly the lift, so tests can work out where a call ends:
      // 500.0 with lift 10.0 gives 510.0. X and Z stay where the test put them.
      real(GAME_ACTOR_POSITION_Y, real(GAME_ACTOR_POSITION_Y) + real(GAME_ACTOR_LIFT_A));
    });
    psp_store_u32(GAME_STATE_PTR, GAME);
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], GAME);
      log.push_back({"flag", guest_regs.r[R_A1]});
      // The whole word is returned, which lets a test set bits above the low byte.
      guest_regs.r[R_V0] = flag;
    });
    // The ground lies at 10.0 and the actor starts well above it, so the height clamp acts only
    // when a test lowers the actor.
    real(GAME_ACTOR_GROUND_HEIGHT, 10.0f);
    real(GAME_ACTOR_POSITION_Y, 100.0f);
  }
  // Zeroes both mark fields before the call, so marked() afterwards proves that this very call
  // wrote them. Calls made through run_at directly skip this.
  Calls run_step(u32 handler, u32 s) {
    psp_store_u8(ACTOR + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(ACTOR + GAME_ACTOR_SCAN_HOLD, 0);
    return run_at(handler, s);
  }
  bool marked() {
    return psp_load_u8(ACTOR + GAME_ACTOR_AREA_POINT_BLOCK) == 5 && psp_load_u16(ACTOR + GAME_ACTOR_SCAN_HOLD) == 5;
  }
  bool cleared() {
    return psp_load_u8(ACTOR + GAME_ACTOR_AREA_POINT_BLOCK) == 0 && psp_load_u16(ACTOR + GAME_ACTOR_SCAN_HOLD) == 0;
  }
  void expect_at(f32 x, f32 y, f32 z, u32 yaw) {
    EXPECT_EQ(real(GAME_ACTOR_POSITION), x);
    EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), y);
    EXPECT_EQ(real(GAME_ACTOR_POSITION_Z), z);
    EXPECT_EQ(word(GAME_ACTOR_YAW), yaw);
  }
  void expect_target(f32 x, f32 y, f32 z) {
    EXPECT_EQ(real(GAME_ACTOR_TARGET_POINT), x);
    EXPECT_EQ(real(GAME_ACTOR_TARGET_Y), y);
    EXPECT_EQ(real(GAME_ACTOR_TARGET_POINT + 8), z);
  }
  // Result of the faked progress flag test; it stays 0, not set, until a test changes it.
  u32 flag = 0;
};

// Walks the first handler from step 0 through step 4. Each waiting arm is run once with its
// condition unmet and once with it met, except step 3, which is run only at its frame.
TEST_F(GroupGRoutesTest, ClimbOutMotions) {
  const u32 g00 = em::em54_act_g00::address;
  // Starts from a nonzero selector, and the air state from 1, so the zeros expected later must
  // have been written by step 0.
  selector(5);
  psp_store_u8(ACTOR + EM54_MONSTER_AIR_STATE, 1);
  EXPECT_EQ(run_step(g00, 0), (Calls{motion(73)}));
  EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_AIR_STATE), 0u);
  EXPECT_TRUE(marked());
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(selector(), 0u);
  // Every bit is set except bit 1.
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  EXPECT_EQ(run_step(g00, 1), (Calls{crossed(104)}));
  crossing = 104.0f;
  EXPECT_EQ(run_step(g00, 1), (Calls{crossed(104), motion(62)}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_step(g00, 2), Calls{});
  running(false, 0);
  EXPECT_EQ(run_step(g00, 2), (Calls{motion(10), {"curves start", 0}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(step(), 3u);
  crossing = 48.0f;
  EXPECT_EQ(run_step(g00, 3), (Calls{crossed(48), {"curves step", 0}}));
  EXPECT_EQ(selector(), 2u);
  EXPECT_EQ(step(), 4u);
  running(true, 0);
  // The curves are stepped while the motion still plays, and once more on the call that finds it
  // ended, before motion 11 starts.
  EXPECT_EQ(run_step(g00, 4), (Calls{{"curves step", 0}}));
  running(false, 0);
  EXPECT_EQ(run_step(g00, 4), (Calls{{"curves step", 0}, motion(11), {"clear all", 0}, {"status", 0}}));
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(real(GAME_ACTOR_LIFT_A), 10.0f);
  EXPECT_EQ(word(EM54_MONSTER_TURN_STEP), 256u);
}

// Both climb-outs share the same climb and cruise behaviour under different step numbers, so one
// body checks them in turn.
TEST_F(GroupGRoutesTest, ClimbToTheTopThenCruise) {
  for (auto [handler, climb, cruise] : {std::tuple<u32, u32, u32>{em::em54_act_g00::address, 5, 6},
                                        std::tuple<u32, u32, u32>{em::em54_act_g01::address, 1, 2}}) {
    SCOPED_TRACE(climb);
    real(GAME_ACTOR_LIFT_A, 10.0f);
    real(GAME_ACTOR_POSITION_Y, 500.0f);  // 10 + 500 is not yet above the mark after the move
    EXPECT_EQ(run_step(handler, climb), (Calls{{"move", 0}}));
    EXPECT_EQ(real(GAME_ACTOR_LIFT_A), 10.0f);
    EXPECT_TRUE(marked());
    // The second move ends at 520.0, which is above the mark, so the lift grows by 0.75. The first
    // ended at 510.0 and left it alone.
    EXPECT_EQ(run_step(handler, climb), (Calls{{"move", 0}}));
    EXPECT_EQ(real(GAME_ACTOR_LIFT_A), 10.75f);
    real(GAME_ACTOR_LIFT_A, 29.9f);
    run_at(handler, climb);
    // The limit is tested before the addition, so the lift may overshoot it once: 29.9 becomes
    // 30.65, and the next call adds nothing.
    EXPECT_FLOAT_EQ(real(GAME_ACTOR_LIFT_A), 30.65f);
    run_at(handler, climb);
    EXPECT_FLOAT_EQ(real(GAME_ACTOR_LIFT_A), 30.65f);
    real(GAME_ACTOR_LIFT_A, 31.0f);
    real(GAME_ACTOR_POSITION_Y, 19968.0f);
    EXPECT_EQ(run_step(handler, climb), (Calls{{"move", 0}}));  // 19999.0: not yet
    real(GAME_ACTOR_LIFT_A, 31.0f);
    real(GAME_ACTOR_POSITION_Y, 19969.0f);
    EXPECT_EQ(run_step(handler, climb), (Calls{{"move", 0}, {"clear all", 0}}));  // exactly 20000.0
    EXPECT_EQ(step(), cruise);
    EXPECT_EQ(real(GAME_ACTOR_FORWARD_SPEED), 10.0f);
    // The cruise step has no end of its own: it moves on each call and leaves the step number as
    // it is.
    EXPECT_EQ(run_step(handler, cruise), (Calls{{"move", 0}}));
    EXPECT_EQ(step(), cruise);
  }
}

// Step 0 here makes in one call the same lift-off that the other climb-out reaches at the end of
// its step 4: motion 11, the clear, the status and lift 10.0.
TEST_F(GroupGRoutesTest, LiftOffWithoutTheMotions) {
  const u32 g01 = em::em54_act_g01::address;
  EXPECT_EQ(run_step(g01, 0), (Calls{motion(11), {"clear all", 0}, {"status", 0}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(selector(), 2u);
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  EXPECT_EQ(real(GAME_ACTOR_LIFT_A), 10.0f);
  EXPECT_TRUE(marked());
}

// A step number past the table runs no arm, yet the marks and the ground clamp still apply. A
// height of -5.0 is raised to 10.0, while 11.0 is left alone.
TEST_F(GroupGRoutesTest, ClimbOutsClampAndStepsPastTheirTables) {
  for (auto [handler, past] : {std::pair<u32, u32>{em::em54_act_g00::address, 7}, std::pair<u32, u32>{em::em54_act_g01::address, 3}}) {
    real(GAME_ACTOR_POSITION_Y, -5.0f);
    EXPECT_EQ(run_step(handler, past), Calls{});
    EXPECT_TRUE(marked());
    EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 10.0f);
    real(GAME_ACTOR_POSITION_Y, 11.0f);
    run_step(handler, 200);
    EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 11.0f);
  }
  // The clamp after an arm too.
  real(GAME_ACTOR_POSITION_Y, -5.0f);
  EXPECT_EQ(run_step(em::em54_act_g00::address, 1), (Calls{crossed(104)}));
  EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 10.0f);
}

TEST_F(GroupGRoutesTest, FirstRoute) {
  const u32 g02 = em::em54_act_g02::address;
  selector(4);
  EXPECT_EQ(run_step(g02, 0), (Calls{{"full size", 0}, motion(1), {"clear all", 0}}));
  EXPECT_TRUE(marked());
  EXPECT_EQ(selector(), 0u);
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 270u);
  expect_at(9344.0f, 305.0f, 9973.0f, 0xA400);
  expect_target(8061.0f, 314.0f, 8920.0f);
  // Shortens the 270-call wait to two: the first call leaves 1 and does nothing, the second
  // reaches 0 and moves on.
  word(GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(run_step(g02, 1), Calls{});
  EXPECT_EQ(run_step(g02, 1), (Calls{motion(2)}));
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 1800u);
  EXPECT_EQ(step(), 2u);
  // Toward the first target: 101 off is not near, 100 is.
  real(GAME_ACTOR_POSITION, 8061.0f);
  real(GAME_ACTOR_POSITION_Y, 5000.0f);  // heights do not count
  real(GAME_ACTOR_POSITION_Z, 8920.0f + 101.0f);
  EXPECT_EQ(run_step(g02, 2), Calls{});
  // The countdown also runs on calls that do not end the leg, so it bounds the leg's length even
  // if the target is never neared.
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 1799u);
  real(GAME_ACTOR_POSITION_Z, 8920.0f + 100.0f);
  EXPECT_EQ(run_step(g02, 2), (Calls{motion(2)}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 1800u);
  expect_at(12338.0f, 291.0f, 11023.0f, 0xB000);
  expect_target(9100.0f, 310.0f, 9683.0f);
  // Toward the second: the countdown ends it far off.
  word(GAME_ACTOR_STEP_TIMER, 1);
  // The actor still stands about 3504 from the second target, so only the countdown reaching 0 can
  // have ended this leg.
  EXPECT_EQ(run_step(g02, 3), (Calls{motion(34)}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(run_step(g02, 4), Calls{});
  running(false, 0);
  EXPECT_EQ(run_step(g02, 4), (Calls{motion(32)}));
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(word(GAME_ACTOR_YAW), 0x3000u);
  EXPECT_EQ(run_step(g02, 5), (Calls{motion(31)}));
  EXPECT_EQ(step(), 6u);
}

// The last step of both routes needs two things in order: the motion ended, then the progress flag
// set. Only then are the marks cleared and the action ended.
TEST_F(GroupGRoutesTest, RoutesEndOnTheirFlags) {
  for (auto [handler, last, number] : {std::tuple<u32, u32, u32>{em::em54_act_g02::address, 6, 334},
                                       std::tuple<u32, u32, u32>{em::em54_act_g03::address, 7, 335}}) {
    SCOPED_TRACE(number);
    running(true, 0);
    flag = 1;
    EXPECT_EQ(run_step(handler, last), Calls{});  // the flag is not tested while the motion plays
    running(false, 0);
    // The low byte of 0x100 is 0, so this nonzero result must not count as a set flag.
    flag = 0x100;
    EXPECT_EQ(run_step(handler, last), (Calls{{"flag", number}}));
    EXPECT_TRUE(marked());
    EXPECT_EQ(step(), last);
    flag = 1;
    EXPECT_EQ(run_step(handler, last), (Calls{{"flag", number}, end()}));
    EXPECT_TRUE(cleared());
    EXPECT_EQ(step(), last + 1);
    EXPECT_EQ(run_step(handler, last + 1), Calls{});
    // The marks are written on every call, even past the last step, so running the handler again
    // after its end sets them once more.
    EXPECT_TRUE(marked());
    EXPECT_EQ(run_step(handler, 200), Calls{});
  }
}

// Follows the rise from -3000.0 to the target height 0.0, the hold, and then the motions chained
// by frame number.
TEST_F(GroupGRoutesTest, SecondRoute) {
  const u32 g03 = em::em54_act_g03::address;
  psp_store_u8(ACTOR + EM54_MONSTER_AIR_STATE, 1);
  EXPECT_EQ(run_step(g03, 0), (Calls{{"full size", 0}, motion(11), {"clear all", 0}}));
  EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_AIR_STATE), 0u);
  EXPECT_EQ(selector(), 2u);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 300u);
  EXPECT_EQ(real(GAME_ACTOR_LIFT_A), 10.0f);
  expect_at(9947.0f, -3000.0f, 8326.0f, 0x8000);
  expect_target(9947.0f, 0.0f, 8326.0f);
  word(GAME_ACTOR_STEP_TIMER, 2);  // the wait counts down: still one call to go
  EXPECT_EQ(run_step(g03, 1), Calls{});
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 1u);
  EXPECT_EQ(run_step(g03, 1), Calls{});
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 0u);
  // The first move ends at -5.0, still below the target, and the second at 5.0, which ends the
  // rise.
  real(GAME_ACTOR_POSITION_Y, -15.0f);
  EXPECT_EQ(run_step(g03, 2), (Calls{{"move", 0}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_step(g03, 2), (Calls{{"move", 0}}));  // -5 + 10 passes 0
  EXPECT_EQ(step(), 3u);
  real(GAME_ACTOR_POSITION_Y, -10.0f);
  EXPECT_EQ(run_step(g03, 2), (Calls{{"move", 0}}));  // -10 + 10 is the target height itself
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 170u);
  expect_at(9749.0f, 0.0f, 8665.0f, 0x8000);
  word(GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run_step(g03, 3), (Calls{motion(17)}));
  EXPECT_EQ(step(), 4u);
  expect_at(9855.0f, 0.0f, 4996.0f, 0x8000);
  for (auto [s, frame, m] : {std::tuple<u32, u32, u32>{4, 146, 60}, std::tuple<u32, u32, u32>{5, 170, 60},
                             std::tuple<u32, u32, u32>{6, 200, 31}}) {
    // The selector is put back to 2 for each row, so the check below shows that only step 4 sets
    // it to 0.
    selector(2);
    current = static_cast<f32>(frame) - 1.0f;
    EXPECT_EQ(run_step(g03, s), (Calls{reached(frame)}));
    // A frame 30 past the mark still counts, so the arm fires even when the exact frame was never
    // seen by a call.
    current = static_cast<f32>(frame) + 30.0f;
    EXPECT_EQ(run_step(g03, s), (Calls{reached(frame), motion(m)}));
    // Both starts of motion 60 blend over 100 frames, while motion 31 starts with no blend.
    EXPECT_EQ(blend, m == 60 ? 100u : 0u);
    EXPECT_EQ(selector(), s == 4 ? 0u : 2u);
    EXPECT_EQ(step(), s + 1);
  }
}

}  // namespace
