// The descent and landing: the start with the speed search, the braking fall, the switch below
// 2800, the keyed-table steering and the landing, the extra motion by kind and status, the ground
// clamp; and the timed hold of the scenes' reset.
#include "game/em75/monster/step_test_fixture.h"
#include "game_records/em75/em75_monster.h"

namespace {

using namespace em75_test;
namespace em = game::em75;
namespace gt = game::game_task;
namespace eb = game::eboot;

// A recognisable address stored behind CAMERA_PTR in SetUp, so the shake fake can check that the
// action loads the pointer and passes it in a0.
constexpr u32 CAMERA = 0x08D50000;

// Runs the actions against fakes that log their calls and move the actor by simple amounts.
// Heights can then be worked out by hand, and comparing a whole log also checks the order of calls
// and that no extra logged call was made.
class DescentActionsTest : public Em75StepTest {
 protected:
  void SetUp() override {
    Em75StepTest::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    fake_fn(eb::actor_clear_velocity_acceleration::address, [this] {
      for (u32 o = 0; o < 32; o += 4) psp_store_u32(ACTOR + GAME_ACTOR_VELOCITY + o, 0);
      log.push_back({"clear", 0});
    });
    // Logs the second word of the move angles, so an entry of 0x4444 proves that the yaw was
    // copied there before the move. Adding the lift to the height stands for one update of
    // movement.
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + EM75_MONSTER_MOVE_ANGLES);
      log.push_back({"move", psp_load_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 4)});
      set_f(GAME_ACTOR_POSITION_Y, f(GAME_ACTOR_POSITION_Y) + f(GAME_ACTOR_LIFT_A));
    });
    // The fixed drop of 100 lets a test choose the update that reaches the ground: from 150 the
    // first call leaves 50 and the second -50.
    fake_fn(em::em75_table_step::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      log.push_back({"table", 0});
      set_f(GAME_ACTOR_POSITION_Y, f(GAME_ACTOR_POSITION_Y) - 100.0f);
    });
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      EXPECT_EQ(guest_regs.r[R_A2], ACTOR);
      log.push_back({"camera", guest_regs.r[R_A1]});
      // The height is kept at the moment of the call, since a check after the step could not tell
      // whether the actor was grounded before or after the shake.
      shaken_at = f(GAME_ACTOR_POSITION_Y);  // the shake's source is the actor
    });
  }
  // Starts away from 0.0, so the landing check fails if the shake is not called.
  f32 shaken_at = 1.0f;
  f32 f(u32 offset) { return psp_load_float(ACTOR + offset); }
  void set_f(u32 offset, f32 v) { psp_store_float(ACTOR + offset, v); }
};

TEST_F(DescentActionsTest, StartSearchesTheSpeed) {
  const u32 F = em::em75_action_descend_and_land::address;
  struct Case {
    f32 height;  // above the ground
  };
  // 1000 and 500 leave nothing to search and keep -10. 1001 leaves 1 and takes one pass to -10.75,
  // 5000 takes 91 passes to -78.25, and 1.0e6 runs into the speed limit.
  for (f32 height : {1000.0f, 500.0f, 1001.0f, 5000.0f, 1.0e6f}) {
    SCOPED_TRACE(height);
    dirty_start();
    set_f(GAME_ACTOR_GROUND_HEIGHT, 50.0f);
    set_f(GAME_ACTOR_POSITION_Y, 50.0f + height);
    // The fields are filled with nonzero values first, so the zeros expected below must come from
    // the start step.
    psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 9);
    psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 9);
    set_byte(EM75_MONSTER_GROUP2_FLAG, 7);
    psp_store_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES, 7);
    psp_store_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 8, 7);
    set_byte(GAME_ACTOR_GROUND, 0);
    EXPECT_EQ(at(F, 0), (Log{motion(15), {"clear", 0}}));
    expect_started(2);
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);  // descending
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0u);
    EXPECT_EQ(byte(EM75_MONSTER_GROUP2_FLAG), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 8), 0u);
    // The search as the guest runs it.
    f32 v = -10.0f, h = (50.0f + height) - (50.0f + 1000.0f);
    // h is the height left beyond 1000 units. The speed changes before it is added, and the result
    // is compared exactly, so the order of these float operations matters.
    if (h > 0.0f) {
      for (;;) {
        v = v - 0.75f;
        h = h + v;
        if (!(h > 0.0f) || v < -200.0f) break;
      }
    }
    EXPECT_EQ(f(GAME_ACTOR_LIFT_A), v);
  }
  // The loop's last height, 1.0e6, is still in the actor. Pass 253 gives -199.75, which is inside
  // the limit, and pass 254 gives -200.5.
  EXPECT_LT(f(GAME_ACTOR_LIFT_A), -200.0f);  // the last pass can pass the limit
  EXPECT_GT(f(GAME_ACTOR_LIFT_A), -201.0f);
}

TEST_F(DescentActionsTest, FallSwitchesBelow2800AndLands) {
  const u32 F = em::em75_action_descend_and_land::address;
  set_f(GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  set_f(GAME_ACTOR_POSITION_Y, 3000.0f);
  set_f(GAME_ACTOR_LIFT_A, -100.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x4444);
  running(false);  // motion 15 ended, but the actor is still high
  EXPECT_EQ(at(F, 1), (Log{{"move", 0x4444}}));
  EXPECT_EQ(f(GAME_ACTOR_POSITION_Y), 2900.0f);
  // The move uses the old lift, 3000 - 100 = 2900, and the braking of 0.75 comes after it.
  EXPECT_EQ(f(GAME_ACTOR_LIFT_A), -99.25f);
  EXPECT_EQ(step(), 1u);
  running(true);
  EXPECT_EQ(at(F, 1), (Log{{"move", 0x4444}}));  // below 2800 now, motion 15 still playing
  EXPECT_EQ(step(), 1u);
  // Exactly 2800 above the ground still counts as high.
  set_f(GAME_ACTOR_POSITION_Y, 2810.0f);
  // The height is tested after the move: 2810 - 10 = 2800 is not below the limit, so step 1 stays
  // although the motion has ended. The next update reaches 2790 and switches.
  set_f(GAME_ACTOR_LIFT_A, -10.0f);
  running(false);
  EXPECT_EQ(at(F, 1), (Log{{"move", 0x4444}}));
  EXPECT_EQ(f(GAME_ACTOR_POSITION_Y), 2800.0f);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(at(F, 1), (Log{{"move", 0x4444}, motion(11)}));
  EXPECT_EQ(step(), 2u);
  set_f(GAME_ACTOR_POSITION_Y, 2800.0f);
  EXPECT_EQ(at(F, 1), (Log{{"move", 0x4444}, motion(11)}));
  EXPECT_EQ(f(GAME_ACTOR_LIFT_A), -10.0f);  // not raised at -10
  EXPECT_EQ(step(), 2u);
  // Step 2 descends by the keyed table alone, with no velocity move in the log. 150 - 100 = 50 is
  // still above the ground at 0, so nothing else happens.
  set_f(GAME_ACTOR_POSITION_Y, 150.0f);
  EXPECT_EQ(at(F, 2), (Log{{"table", 0}}));
  EXPECT_EQ(step(), 2u);
  // This test skips the start step, so the descending state and a nonzero pitch are set by hand to
  // show that landing clears both. The table takes the height from 50 to -50, and landing puts it
  // back to 0.
  set_byte(GAME_ACTOR_GROUND, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 9);
  EXPECT_EQ(at(F, 2), (Log{{"table", 0}, motion(19), {"camera", 1}}));
  EXPECT_EQ(f(GAME_ACTOR_POSITION_Y), 0.0f);
  EXPECT_EQ(shaken_at, 0.0f);  // set on the ground before the shake
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(step(), 3u);
}

TEST_F(DescentActionsTest, LandingMotionThenKindsAndStatus) {
  const u32 F = em::em75_action_descend_and_land::address;
  // Once the landing motion ends, kind 75, or kind 81 with status 0, plays motion 32 and goes to
  // step 4. The other cases finish at once and stay in step 3.
  for (auto [k, status, extra] : {std::tuple<u32, u32, bool>{75, 0, true}, {81, 0, true}, {81, 1, false}, {76, 0, false},
                                  {88, 0, false}}) {
    SCOPED_TRACE(k);
    kind(k);
    set_byte(GAME_ACTOR_STATUS, status);
    running(true);
    EXPECT_EQ(at(F, 3), Log{});
    running(false);
    EXPECT_EQ(at(F, 3), extra ? Log{motion(32)} : Log{FINISH});
    EXPECT_EQ(step(), extra ? 4u : 3u);
  }
  running(true);
  EXPECT_EQ(at(F, 4), Log{});
  running(false);
  EXPECT_EQ(at(F, 4), Log{FINISH});
}

TEST_F(DescentActionsTest, GroundClampOnEveryUpdate) {
  const u32 F = em::em75_action_descend_and_land::address;
  set_f(GAME_ACTOR_GROUND_HEIGHT, 40.0f);
  // Step 4 waits on its motion and step 9 lies beyond the steps tested above, so the clamp does
  // not depend on the step. It raises 39 to the ground at 40 but leaves 41 alone.
  for (u32 s : {4u, 9u}) {
    set_f(GAME_ACTOR_POSITION_Y, 39.0f);
    running(true);
    at(F, s);
    EXPECT_EQ(f(GAME_ACTOR_POSITION_Y), 40.0f) << s;
    set_f(GAME_ACTOR_POSITION_Y, 41.0f);
    at(F, s);
    EXPECT_EQ(f(GAME_ACTOR_POSITION_Y), 41.0f) << s;
  }
}

TEST_F(DescentActionsTest, TimedHoldTakesItsTimeFromA2) {
  const u32 F = em::em75_action_timed_hold::address;
  logged(gt::actor_set_motion_from_kind_table::address, "kind motion", [] {
    EXPECT_EQ(guest_regs.r[R_A2], 0u);
    EXPECT_EQ(guest_regs.r[R_A3], 0u);
  });
  // The motion request depends on both kind and current code: kind 88 makes it from 1001 but not
  // from 1051, and kind 75 does not make it from 1001. The timer and the other fields are set in
  // all three cases.
  for (auto [k, code, changes] : {std::tuple<u32, u32, bool>{88, 1001, true}, {88, 1051, false}, {75, 1001, false}}) {
    kind(k);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, code);
    reg(R_A2) = 3;
    EXPECT_EQ(at(F, 0), changes ? (Log{{"kind motion", 51}}) : Log{});
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 3u);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(byte(GAME_ACTOR_AREA_POINT_BLOCK), 5u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SCAN_HOLD), 5u);
  }
  // The timer of 3 drops before it is tested: 2 and 1 keep waiting, 0 finishes, and a further call
  // goes to -1 and finishes again.
  EXPECT_EQ(at(F, 1), Log{});
  EXPECT_EQ(at(F, 1), Log{});
  EXPECT_EQ(at(F, 1), Log{FINISH});
  EXPECT_EQ(at(F, 1), Log{FINISH});  // below 0, again
  EXPECT_EQ(static_cast<s32>(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER)), -1);
  // A hold of 0 becomes -1 on its first update and finishes there, so the end test must accept
  // values below 0 as well. Step 2 then does nothing.
  reg(R_A2) = 0;
  at(F, 0);
  EXPECT_EQ(at(F, 1), Log{FINISH});
  EXPECT_EQ(at(F, 2), Log{});
}

}  // namespace
