/*
 * Runs the set-3 actions one call at a time and compares the calls they make, plus the actor bytes
 * they leave, with the expected ones. Each call is given the step to start from, whether the
 * motion has ended and, where it matters, the mode, so a test can enter a sequence at any step.
 * Crossed frames, fake answers and actor bytes stay as set until changed, so later expectations
 * rest on earlier lines. Spawn arguments are logged in hex, motion and turn arguments in decimal.
 */
#include <string>
#include <vector>

#include "game/game_task/resident_family_4/family4_action_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

constexpr u32 MANAGER = 0x08D48000;
constexpr u32 CAMERA = 0x08D70000;

class Family4Set3Test : public Family4ActionTest {
 protected:
  // Answer of the faked turn step: 1 means the turn is used up, and 0 keeps the action turning.
  u32 smoothed = 0;
  // Answer of the faked curve update; any non-zero value counts as a curve that has ended.
  u32 curve_flags = 0;
  void SetUp() override {
    Family4ActionTest::SetUp();
    // The actions load the manager and the camera through these two globals on use, so both must
    // be filled before an action spawns or shakes.
    psp_store_u32(0x09C18FD0, MANAGER);
    psp_store_u32(0x089CBBE4, CAMERA);
    // For the task objects only the arguments after a0 and a1 are logged, since those two carry
    // the manager and the actor.
    logged(gt::spawn_task_object_26::address, "task26", {R_A2});
    logged(gt::spawn_task_object_28::address, "task28", {R_A2, R_A3, R_T0, R_T1});
    logged(gt::spawn_task_object_08::address, "task08", {R_A2, R_A3, R_T0, R_T1, R_T2});
    logged(gt::spawn_task_object_07::address, "task07", {R_A2, R_A3});
    logged(gs::spawn_class1c_on_entity_angles::address, "class1c_c", {R_A1, R_A2, R_A3}, 0, {12});
    logged(ge::camera_shake_from_actor::address, "shake", {R_A0, R_A1, R_A2});
    track(ge::actor_clear_velocity_acceleration::address, "clear");
    logged(gt::family4_curve_motion_start::address, "curve_start", {R_A1});
    // Logged as well as answered, so the tests can check that the curve advances before a motion
    // change but after the shot.
    fake_fn(gt::family4_curve_motion_update::address, [this] {
      log("curve");
      reg(R_V0) = curve_flags;
    });
    fake_fn(gt::actor_approach_step::address, [this] {
      log("smoothed " + str(reg(R_A1)));
      reg(R_V0) = smoothed;
    });
    // Answers from the actor's own bytes, kind 89 with bit 0x20 set, and logs nothing, so it never
    // shows in the expected events.
    fake_fn(gt::f4a_kind89_flag_test::address, [this] {
      reg(R_V0) = u8_at(488) == 89 && (u32_at(1592) & 0x20) ? 1 : 0;
    });
  }
};

TEST_F(Family4Set3Test, RiseAndFire) {
  const u32 fn = gt::family4_action_rise_and_fire::address;
  kind(51);
  // The kind gate comes before the lockout write, so a refused kind must leave this byte at 0 even
  // in mode 1.
  put8(1216, 0);
  EXPECT_EQ(at(fn, 0, false, 1), Events{"finish"});
  EXPECT_EQ(u8_at(1216), 0u);
  kind(89);
  put8(640, 2);
  EXPECT_EQ(at(fn, 0, false, 1), Events{"motion 82 0 0"});
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u8_at(1520), 50u);
  EXPECT_EQ(u8_at(1216), 2u);
  put8(1520, 0);
  put8(1216, 0);
  EXPECT_EQ(at(fn, 0, false, 0), Events{"motion 82 0 0"});
  EXPECT_EQ(u8_at(1520), 0u);
  EXPECT_EQ(u8_at(1216), 0u);
  store_pos(0.0f, 100.0f, 0.0f);
  crossed = {24.0f};
  EXPECT_EQ(at(fn, 1, false), Events{"curve_start 1"});
  // The lift adds 170 to the current height: 100 + 170 = 270.
  EXPECT_EQ(f_at(516), 270.0f);
  EXPECT_EQ(u8_at(640), 2u);
  crossed = {30.0f};
  EXPECT_EQ(at(fn, 2, false), (Events{"curve", "motion 83 6 0", "curve_start 2"}));
  EXPECT_EQ(step_byte(), 3u);
  putf(716, 10.0f);
  crossed = {22.0f};
  putf(516, 300.0f);
  // The shot angle 13653 is 3555 in hex, and effect 37 is 25.
  EXPECT_EQ(at(fn, 3, false), (Events{"task28 2 1 3555 0", "class1c_c 25 3555 0 f12=1", "curve"}));
  // The hover floor is ground height plus 345, here 10 + 345 = 355, so an actor at 300 is raised
  // to it.
  EXPECT_EQ(f_at(516), 355.0f);
  crossed = {};
  putf(516, 400.0f);
  EXPECT_EQ(at(fn, 3, false), Events{"curve"});
  EXPECT_EQ(f_at(516), 400.0f);
  curve_flags = 2;
  // An ended curve is not enough to land: 365 is still above the floor of 355, so step 3 goes on.
  // At exactly 355 the comparison passes and the actor drops to the ground height.
  putf(516, 365.0f);
  EXPECT_EQ(at(fn, 3, false), Events{"curve"});
  EXPECT_EQ(step_byte(), 3u);
  putf(516, 355.0f);
  EXPECT_EQ(at(fn, 3, false), (Events{"curve", "motion 84 0 0", "clear"}));
  EXPECT_EQ(f_at(516), 10.0f);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(step_byte(), 4u);
  EXPECT_EQ(at(fn, 4, true), Events{"finish"});
  EXPECT_EQ(step_byte(), 5u);
}

TEST_F(Family4Set3Test, SpawnActionsOfKinds53And89) {
  u32 fn = gt::family4_action_spawn_at_frame_56::address;
  kind(89);
  EXPECT_EQ(at(fn, 0, false), Events{"motion 86 2 0"});
  crossed = {56.0f};
  put32(1592, 0x20);
  // Object 50 logs as 32 for kind 89 with its flag; without the flag it is 38, logged as 26.
  EXPECT_EQ(at(fn, 1, false), Events{"task26 32"});
  put32(1592, 0);
  EXPECT_EQ(at(fn, 1, true), (Events{"task26 26", "finish"}));
  EXPECT_EQ(step_byte(), 2u);
  fn = gt::family4_action_spawn_and_turn_87::address;
  kind(53);
  // A stale substep of 1 would suppress the spawn at frame 6, so step 0 has to clear it.
  put8(470, 1);
  EXPECT_EQ(at(fn, 0, false), Events{"motion 87 2 0"});
  EXPECT_EQ(u8_at(470), 0u);
  crossed = {6.0f};
  EXPECT_EQ(at(fn, 1, false), (Events{"task26 27", "smoothed 128"}));
  // Frame 6 still reads as crossed here, and only the substep byte stops a second spawn.
  EXPECT_EQ(at(fn, 1, false), (Events{"smoothed 128"}));
  smoothed = 1;
  EXPECT_EQ(at(fn, 1, false), (Events{"smoothed 128", "motion 90 0 0"}));
  EXPECT_EQ(at(fn, 2, true), Events{"finish"});
  EXPECT_EQ(step_byte(), 3u);
  kind(61);
  EXPECT_EQ(at(fn, 0, false), Events{"finish"});
}

TEST_F(Family4Set3Test, SpawnAndTurn19) {
  const u32 fn = gt::family4_action_spawn_and_turn_19::address;
  kind(53);
  EXPECT_EQ(at(fn, 0, false), Events{"finish"});
  kind(62);
  EXPECT_EQ(at(fn, 0, false), Events{"motion 19 0 0"});
  EXPECT_EQ(step_byte(), 1u);
  control_answer = 1;
  // Step 1 spawns and then falls through into the turn within the same call.
  EXPECT_EQ(at(fn, 1, false), (Events{"control_query", "task26 23", "smoothed 64"}));
  EXPECT_EQ(step_byte(), 2u);
  // Only the low byte of the answer counts: 0x102 becomes 2, which is not 1, so object 29 (1d) is
  // chosen.
  control_answer = 0x102;
  smoothed = 1;
  EXPECT_EQ(at(fn, 1, false), (Events{"control_query", "task26 1d", "smoothed 64", "finish"}));
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(at(fn, 2, false), (Events{"smoothed 64", "finish"}));
  EXPECT_EQ(at(fn, 3, false), Events{});
}

TEST_F(Family4Set3Test, TwoStage81) {
  const u32 fn = gt::family4_action_two_stage_81::address;
  kind(62);
  EXPECT_EQ(at(fn, 0, false), Events{"finish"});
  kind(85);
  EXPECT_EQ(at(fn, 0, false), Events{"motion 81 0 0"});
  crossed = {40.0f};
  // The reached test follows this frame number, while the window test follows the crossed list;
  // step 1 uses both at frame 40, for byte 1589 and for the spawn.
  frame_now = 40.0f;
  EXPECT_EQ(at(fn, 1, false), Events{"task26 20"});
  EXPECT_EQ(u8_at(1153), 1u);
  EXPECT_EQ(u8_at(1589), 2u);
  crossed = {};
  put8(1589, 0);
  frame_now = 39.0f;
  EXPECT_EQ(at(fn, 1, false), Events{});
  EXPECT_EQ(u8_at(1589), 0u);
  // Set by hand so that the clearing at the motion change is visible.
  put8(1589, 2);
  EXPECT_EQ(at(fn, 1, true, 1), (Events{"motion 82 0 0", "task28 6 0 0 0"}));
  EXPECT_EQ(u8_at(1589), 0u);
  EXPECT_EQ(u8_at(1153), 0u);
  EXPECT_EQ(at(fn, 1, true, 0), (Events{"motion 82 0 0"}));
  crossed = {88.0f};
  EXPECT_EQ(at(fn, 2, true), (Events{"task26 29", "finish"}));
  EXPECT_EQ(step_byte(), 3u);
}

TEST_F(Family4Set3Test, ThreeShotFanAndMotion50Then45) {
  u32 fn = gt::family4_action_three_shot_fan::address;
  kind(62);
  put8(640, 2);
  EXPECT_EQ(at(fn, 0, false), Events{"motion 46 0 0"});
  EXPECT_EQ(u8_at(640), 0u);
  crossed = {66.0f};
  // Mode 1 raises the shots by 2367 (93f); the last argument fans them out, e001 and 2000 lying
  // about an eighth of a turn to either side.
  EXPECT_EQ(at(fn, 1, false, 1), (Events{"task08 21 13 0 93f 0", "task08 21 13 0 93f e001", "task08 21 13 0 93f 2000"}));
  // The mode is cut to its low byte, so 0x100 acts as mode 0 and takes the 8192 (2000) elevation.
  EXPECT_EQ(at(fn, 1, true, 0x100),
            (Events{"task08 21 13 0 2000 0", "task08 21 13 0 2000 e001", "task08 21 13 0 2000 2000", "finish"}));
  EXPECT_EQ(step_byte(), 2u);
  fn = gt::family4_action_motion_50_then_45::address;
  EXPECT_EQ(at(fn, 0, false), Events{"motion 50 0 0"});
  EXPECT_EQ(at(fn, 1, false), Events{});
  EXPECT_EQ(at(fn, 1, true), Events{"motion 45 0 86"});
  crossed = {110.0f};
  EXPECT_EQ(at(fn, 2, false), Events{"task28 6 2 0 0"});
  EXPECT_EQ(at(fn, 2, true), (Events{"task28 6 2 0 0", "finish"}));
  EXPECT_EQ(step_byte(), 3u);
  kind(53);
  EXPECT_EQ(at(fn, 0, false), Events{"finish"});
}

TEST_F(Family4Set3Test, SpinSequence41) {
  const u32 fn = gt::family4_action_spin_sequence_41::address;
  kind(7);  // no kind test
  EXPECT_EQ(at(fn, 0, false), Events{"motion 41 0 0"});
  crossed = {26.0f};
  EXPECT_EQ(at(fn, 1, false), Events{"task26 1f"});
  crossed = {102.0f};
  EXPECT_EQ(at(fn, 1, false), Events{"motion 41 8 22"});
  EXPECT_EQ(step_byte(), 2u);
  crossed = {26.0f, 200.0f};
  // The spin includes frame 170 and excludes 180. Starting from 65000 shows that the yaw word is
  // not wrapped at 16 bits: 65000 + 3276 = 68276.
  for (const auto& [frame, turn] : std::vector<std::pair<f32, u32>>{{169.0f, 0}, {170.0f, 3276}, {180.0f, 0}}) {
    frame_now = frame;
    put32(500, 65000);
    // A non-zero answer holds back the blast and the shake although frame 200 is crossed.
    control_answer = 1;
    EXPECT_EQ(at(fn, 2, false), (Events{"task26 1f", "control_query"}));
    EXPECT_EQ(u32_at(500), 65000 + turn);
  }
  control_answer = 0;
  frame_now = 0.0f;
  EXPECT_EQ(at(fn, 2, false), (Events{"task26 1f", "control_query", "task07 8c00200 10", "shake 8d70000 5 8c00000"}));
  crossed = {};
  // Mode 0x100 masks to 0, so motion 80 starts without task object 28.
  EXPECT_EQ(at(fn, 2, true, 0x100), (Events{"control_query", "motion 80 0 0"}));
  EXPECT_EQ(at(fn, 2, true, 1), (Events{"control_query", "motion 80 0 0", "task28 6 0 0 0"}));
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(at(fn, 3, true), Events{"finish"});
  EXPECT_EQ(step_byte(), 4u);
  // Past the last step the action does nothing, even with the motion ended.
  EXPECT_EQ(at(fn, 4, true), Events{});
}

}  // namespace
