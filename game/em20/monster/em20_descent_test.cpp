// The em20 descent of group 7: the case's number test, the fall-speed preset and its search, the
// slowing fall with its frame marks, the 31-frame final approach and touchdown, the settling
// and the floor clamp of every call, in the handler's frame with the monster in s1.
#include "game/em20/monster/em20_handler_test_fixture.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"

namespace {

using namespace em20_test;
namespace em = game::em20;
namespace gt = game::game_task;
namespace eb = game::eboot;

// A made-up guest address stored at CAMERA_PTR in SetUp; the touchdown must load the pointer from
// there and hand it on, so the value only has to differ from the other addresses in play.
constexpr u32 CAMERA = 0x08A50000;
constexpr u32 MOTION = gt::actor_set_motion::address, CLEARV = eb::actor_clear_velocity_acceleration::address,
              MOVE = gt::actor_move_by_velocity::address, WINDOW = eb::animation_frame_window_test::address,
              SHAKE = eb::camera_shake_from_actor::address, FINISH = em::em20_finish_action::address;
// H enters the step handler directly, where most tests start; CASE enters through the
// action-number test and puts a second 16-byte frame on the stack.
constexpr u32 H = em::em20_descend_and_land::address, CASE = em::em20_descent_case::address;
constexpr u32 ANGLES = MONSTER + EM20_MONSTER_MOVE_ANGLES;

Call motion(u32 m) { return {MOTION, m}; }
Call mark(f32 frame) { return {WINDOW, 0, 0, 0, frame}; }
// The move gets the address of the move-angle record, not its contents; the MOVE fake copies the
// contents separately.
const Call MOVE_CALL{MOVE, ANGLES};

class Em20DescentTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    logs(MOTION, 3);
    logs(CLEARV, 0);
    logs(SHAKE, 2, nullptr, false, CAMERA);
    fake_fn(FINISH, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back({FINISH});
      // Sampled inside the call, because the handler must have stored the next step before it
      // finishes the action; reading the step after the run could not show that order.
      step_at_finish = step();
    });
    // Answers 1 only for frames listed in crossed, by exact float equality, so a test chooses
    // which of the marks 10, 86 and 160 is hit and the log shows which were asked.
    fake_fn(WINDOW, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      log.push_back({WINDOW, reg(R_A1), 0, 0, guest_regs.f[12]});
      reg(R_V0) = 0;
      for (f32 f : crossed) {
        if (f == guest_regs.f[12]) reg(R_V0) = 1;
      }
    });
    fake_fn(MOVE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 16);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 8), 0x5EED0000u + R_S1);   // the caller's s1 saved at +8
      log.push_back({MOVE, reg(R_A1)});
      // Copied at the moment of the call, so the tests see the pitch, yaw and roll the move was
      // really given.
      angles = {psp_load_u32(ANGLES), psp_load_u32(ANGLES + 4), psp_load_u32(ANGLES + 8)};
    });
  }
  f32 fall() const { return fl(GAME_ACTOR_LIFT_A); }
  void fall(f32 v) { set_fl(GAME_ACTOR_LIFT_A, v); }

  std::vector<f32> crossed;
  std::vector<u32> angles;
  u32 step_at_finish = 0;
};

TEST_F(Em20DescentTest, CaseRunsTheDescentForNumber16Only) {
  place(5000.0f, 0.0f);
  for (u32 n : {0u, 15u, 17u, 255u}) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n);
    EXPECT_TRUE(run_at(CASE, 0).empty()) << n;
    EXPECT_EQ(step(), 0u);
  }
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 16);
  // Two open frames of 16 bytes put sp 32 below the top. The case's ra sits at -16 + 12 = -4 from
  // the top and must still hold the return point while the handler runs.
  fake_fn(CLEARV, [this] {   // the case's frame above the handler's, ra at its +12
    EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 32);
    EXPECT_EQ(psp_load_u32(GuestTest::STACK_TOP - 4), GuestTest::RETURN_POINT);
    log.push_back({CLEARV});
  });
  EXPECT_EQ(run_at(CASE, 0), (std::vector<Call>{motion(15), {CLEARV}}));
  EXPECT_EQ(step(), 1u);
}

TEST_F(Em20DescentTest, StartPresetsTheFallSpeedByTheHeight) {
  struct Case {
    f32 above;   // over the floor
    f32 speed;
  };
  // The excess is the height over the floor less 1,000. At 1010.75 it is 10.75, and one pass at
  // -10.75 brings it to exactly 0 and stops. At 1e9 the speed limit stops the search: 254 passes
  // of 0.75 give -200.5, the first value below -200.
  const Case CASES[] = {{1000.0f, -10.0f}, {500.0f, -10.0f}, {1010.75f, -10.75f}, {1e9f, -200.5f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.above);
    place(100.0f + c.above, 100.0f);
    psp_store_u32(ANGLES, 7);
    psp_store_u32(ANGLES + 8, 7);
    psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 9);
    psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 9);
    psp_store_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD, 1);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    fall(3.0f);
    EXPECT_EQ(run_at(H, 0), (std::vector<Call>{motion(15), {CLEARV}}));
    EXPECT_EQ(fall(), c.speed);
    EXPECT_EQ(height(), 100.0f + c.above);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
    EXPECT_EQ(psp_load_u32(ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(ANGLES + 8), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD), 0u);
  }
  // The excess is then NaN, the test for above 0 fails, and the search is skipped with the preset
  // -10 left in place.
  psp_store_u32(MONSTER + GAME_ACTOR_POSITION_Y, 0x7FC00000);   // a height that is not a number
  run_at(H, 0);
  EXPECT_EQ(fall(), -10.0f);
}

TEST_F(Em20DescentTest, FallSlowsUntilLowEnoughAtAMarkedFrame) {
  set_fl(GAME_ACTOR_SIZE + 4, 2.0f);   // marks below 1260 over the floor
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1234);
  place(1300.0f, 0.0f);
  fall(-50.0f);
  EXPECT_EQ(run_at(H, 1), (std::vector<Call>{MOVE_CALL}));
  EXPECT_EQ(angles[1], 0x1234u);
  EXPECT_EQ(fall(), -49.25f);
  // The height limit is strict: 2 * 630 + 0 = 1260 is not above 1260, so the handler leaves before
  // the first mark.
  place(1260.0f, 0.0f);
  EXPECT_EQ(run_at(H, 1), (std::vector<Call>{MOVE_CALL}));   // at the limit itself no mark is tested
  place(1259.0f, 0.0f);
  fall(-10.0f);
  EXPECT_EQ(run_at(H, 1), (std::vector<Call>{MOVE_CALL, mark(10.0f), mark(86.0f), mark(160.0f)}));
  EXPECT_EQ(fall(), -10.0f);   // no slowing at -10
  EXPECT_EQ(step(), 1u);
  // The speed is compared before the gain is added and is not capped afterwards, so -10.5 ends at
  // -9.75, past the -10 it slows toward.
  fall(-10.5f);
  run_at(H, 1);
  EXPECT_EQ(fall(), -9.75f);
  // The marks are asked in order and the first hit ends the asking, so the expected log grows by
  // one entry for each later frame. The approach speed is worked out afresh from the height,
  // whatever speed the previous pass left.
  for (f32 frame : {10.0f, 86.0f, 160.0f}) {
    SCOPED_TRACE(frame);
    crossed = {frame};
    place(600.0f, 0.0f);
    std::vector<Call> calls{MOVE_CALL, mark(10.0f)};
    if (frame != 10.0f) calls.push_back(mark(86.0f));
    if (frame == 160.0f) calls.push_back(mark(160.0f));
    calls.push_back(motion(11));
    EXPECT_EQ(run_at(H, 1), calls);
    EXPECT_EQ(fall(), -20.0f);   // (0 - 600) / 30
    EXPECT_EQ(timer(), 30u);
    EXPECT_EQ(step(), 2u);
  }
  crossed = {10.0f, 86.0f};
  // (0 - -30) / 30 = 1 would move the monster upward, so any quotient of 0 or more is replaced by
  // -10.
  place(-30.0f, 0.0f);   // below the floor at the switch: -10, and the clamp lifts it
  EXPECT_EQ(run_at(H, 1), (std::vector<Call>{MOVE_CALL, mark(10.0f), motion(11)}));
  EXPECT_EQ(fall(), -10.0f);
  EXPECT_EQ(height(), 0.0f);
  place(0.0f, 0.0f);   // exactly on the floor: a quotient of 0 is not below 0
  run_at(H, 1);
  EXPECT_EQ(fall(), -10.0f);
}

TEST_F(Em20DescentTest, FinalApproachRuns31CallsThenTouchesDown) {
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x4000);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 30);
  psp_store_u32(ANGLES, 0x77);
  psp_store_u32(ANGLES + 8, 0x77);
  place(50.0f, 10.0f);
  // The timer goes from 30 to 0 over these calls, and the step ends only when it drops below 0.
  // The 31st call takes it to -1, read back below as 0xFFFFFFFF.
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(run_at(H, 2), (std::vector<Call>{MOVE_CALL}));
    EXPECT_EQ(step(), 2u);
  }
  EXPECT_EQ(angles, (std::vector<u32>{0, 0x4000, 0}));
  EXPECT_EQ(timer(), 0u);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 5);
  psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 5);
  EXPECT_EQ(run_at(H, 2), (std::vector<Call>{MOVE_CALL, motion(19), {SHAKE, 1, MONSTER}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(height(), 10.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(timer(), 0xFFFFFFFFu);
}

TEST_F(Em20DescentTest, SettlingEndsTheActionAndLaterStepsOnlyClamp) {
  running(true, 0);
  place(-1.0f, 3.0f);
  EXPECT_TRUE(run_at(H, 3).empty());
  EXPECT_EQ(height(), 3.0f);
  running(false, 0);
  EXPECT_EQ(run_at(H, 3), (std::vector<Call>{{FINISH}}));
  EXPECT_EQ(step_at_finish, 4u);
  // Steps past 3 have no work of their own; the clamp raises a monster under its floor and leaves
  // one above it where it is.
  for (u32 s : {4u, 9u, 255u}) {
    place(-5.0f, 10.0f);
    EXPECT_TRUE(run_at(H, s).empty());
    EXPECT_EQ(height(), 10.0f);
    place(15.0f, 10.0f);
    run_at(H, s);
    EXPECT_EQ(height(), 15.0f);
  }
}

}  // namespace
