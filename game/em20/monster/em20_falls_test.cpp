// The em20 drop and fall actions: the downward clamp, the drop to frame 14, the falls to the
// floor with their landing and recovery motions and the finish, and the facing fall's yaw.
#include <cmath>

#include "game/em20/monster/em20_handler_test_fixture.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "game_records/em20/em20_monster.h"

namespace {

using namespace em20_test;
namespace em = game::em20;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 MOTION = gt::actor_set_motion::address, BEGIN = gt::actor_begin_action::address,
              WINDOW = eb::animation_frame_window_test::address, MOVE = gt::actor_move_by_velocity::address,
              MOVE_ACC = gt::actor_move_and_accelerate::address, CLEARV = eb::actor_clear_velocity_acceleration::address,
              SELECT = em::em20_enter_action_2_14_or_15::address, FOLLOWUP = em::em20_action_finish_random_followup::address;
// The move record sits inside the actor, so its address is the argument expected in both logged
// move calls.
constexpr u32 RECORD = MONSTER + EM20_MONSTER_MOVE_ANGLES;

Call motion(u32 m) { return {MOTION, m}; }

class Em20FallsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    logs(MOTION, 1);
    logs(BEGIN, 0);
    logs(MOVE, 1);
    logs(CLEARV, 0);
    logs(SELECT, 1);
    logs(FOLLOWUP, 0);
    // Lowers the actor by a fixed 10 per call, whatever its velocity, so a test picks landing or
    // staying airborne by the starting height alone. The register checks run while the handler's
    // frame is still open.
    fake_fn(MOVE_ACC, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_S1), MONSTER + 1936) << "the work block in s1";
      EXPECT_EQ(reg(R_SP), STACK_TOP - 16) << "a 16-byte frame";
      log.push_back({MOVE_ACC, reg(R_A1)});
      set_fl(GAME_ACTOR_POSITION_Y, fl(GAME_ACTOR_POSITION_Y) - 10.0f);
    });
    fake_fn(WINDOW, [this] {
      EXPECT_EQ(guest_regs.f[12], 14.0f);
      log.push_back({WINDOW});
      reg(R_V0) = crossed;
      EXPECT_EQ(reg(R_A0), MONSTER + 128);
    });
  }
  // The frame test's answer, returned in v0; at 0 the drop stays in step 1.
  u32 crossed = 0;
};

TEST_F(Em20FallsTest, DownwardClampAtTheStart) {
  struct Case {
    f32 before, after;
  };
  // Only a speed greater than -50 is replaced: -49.9 and the upward 30 both become -50, while -50
  // and -80 are kept.
  for (const Case& c : {Case{-80.0f, -80.0f}, Case{-50.0f, -50.0f}, Case{-49.9f, -50.0f}, Case{30.0f, -50.0f}}) {
    SCOPED_TRACE(c.before);
    set_fl(GAME_ACTOR_LIFT_A, c.before);
    EXPECT_EQ(run_at(em::em20_drop_until_frame_14::address, 0), (std::vector<Call>{motion(77), {BEGIN}}));
    EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), c.after);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  }
  // Every ordered comparison with a NaN is false, so the clamp skips its store. The fall handler
  // runs here because it shares the clamp with the drop.
  psp_store_u32(MONSTER + GAME_ACTOR_LIFT_A, 0x7FC00000);
  run_at(em::em20_fall_and_land::address, 0);
  EXPECT_TRUE(std::isnan(fl(GAME_ACTOR_LIFT_A))) << "a NaN counts as fast enough";
}

TEST_F(Em20FallsTest, DropUntilFrame14) {
  const u32 h = em::em20_drop_until_frame_14::address;
  set_fl(GAME_ACTOR_LIFT_A, -60.0f);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{WINDOW}, {MOVE, RECORD}}));
  EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), -60.0f);
  // The vertical speed is zeroed before the move, so the call that reaches the frame still moves
  // the actor, but without the drop speed.
  crossed = 1;
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{WINDOW}, {SELECT, 1}, {MOVE, RECORD}}));
  EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), 0.0f);
  EXPECT_EQ(step(), 2u);
  EXPECT_TRUE(run_at(h, 2).empty());
}

TEST_F(Em20FallsTest, FallsLandAndRecover) {
  for (auto [h, facing] : {std::pair<u32, bool>{em::em20_fall_and_land::address, false},
                           std::pair<u32, bool>{em::em20_fall_and_land_facing::address, true}}) {
    SCOPED_TRACE(facing);
    // Nonzero horizontal acceleration shows the difference at step 0: the facing fall zeroes it,
    // the plain one leaves it.
    set_fl(GAME_ACTOR_ACCELERATION, 3.1f);
    set_fl(GAME_ACTOR_ACCELERATION + 8, 3.1f);
    psp_store_u32(RECORD, 9);
    psp_store_u32(RECORD + 4, 0x1111);
    psp_store_u32(RECORD + 8, 9);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    EXPECT_EQ(run_at(h, 0), (std::vector<Call>{{BEGIN}, motion(77)}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION + 4), -10.0f);
    EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION), facing ? 0.0f : 3.1f);
    EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION + 8), facing ? 0.0f : 3.1f);
    EXPECT_EQ(psp_load_u32(RECORD), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + 8), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), facing ? 2u : 0u);
    // Set after step 0, so the value can reach the record only through the copy made in step 1,
    // ahead of the move.
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x2222);
    // 25 - 10 leaves 15, still above the floor at 0, so the step stays 1.
    place(25.0f, 0.0f);
    EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{MOVE_ACC, RECORD}}));
    EXPECT_EQ(psp_load_u32(RECORD + 4), facing ? 0x2222u : 0x1111u);
    EXPECT_EQ(height(), 15.0f);
    place(5.0f, 0.0f);  // 5 below the floor after the move
    EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{MOVE_ACC, RECORD}, motion(78), {CLEARV}}));
    EXPECT_EQ(height(), 0.0f) << "set onto the floor";
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(step(), 2u);
    // While layer 0 is still playing, step 2 makes no call and waits.
    running(true, 0);
    EXPECT_TRUE(run_at(h, 2).empty());
    running(false, 0);
    EXPECT_EQ(run_at(h, 2), (std::vector<Call>{motion(71)}));
    EXPECT_EQ(run_at(h, 3), (std::vector<Call>{{FOLLOWUP}, {CLEARV}}));
    EXPECT_EQ(step(), 4u);
    EXPECT_TRUE(run_at(h, 4).empty());
  }
}

}  // namespace
