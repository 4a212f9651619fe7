// The em15 entrances: the scripted scene's ten steps through its step table, the area entry
// choice, the two timed descents and the flagged pose.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/em15/monster/em15_action_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em15.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/globals.h"
#include "game_records/game_task/globals.h"

namespace {

using namespace em15_test;
namespace em = game::em15;
namespace gt = game::game_task;
namespace ge = game::eboot;

// Guest addresses that SetUp stores in the three pointer globals, so a logged call shows which
// global its argument came from: STATE in the flag test, PLAY in mode46, CAMERA in the landing.
constexpr u32 STATE = 0x08A00000, PLAY = 0x08A70000, CAMERA = 0x08A50000;
// Entry i is the word SetUp puts at EM15_ENTRANCE_STEPS + 4 * i for scripted step i, so the order
// matters. The table ends at step 9; steps 10 and 200 are tested as lying past it.
constexpr u32 BLOCKS[] = {0x09d2597c, 0x09d25a0c, 0x09d25a48, 0x09d25aec, 0x09d25b3c,
                          0x09d25b7c, 0x09d25bf0, 0x09d25c34, 0x09d25c68, 0x09d25c9c};
using Names = std::vector<std::string>;

// Runs the actions against faked callees that log their arguments. The two frame tests are faked
// by hand because their frame number arrives in f12, which the integer-register log cannot show.
class Em15EntrancesTest : public Em15ActionFixture {
 protected:
  // Frames the faked window test reports as crossed. The match is on the exact float, so a value
  // here must equal the constant the action passes.
  std::set<f32> crossed;
  f32 current = 0.0f;

  void SetUp() override {
    Em15ActionFixture::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(CAMERA_PTR, CAMERA);
    for (u32 i = 0; i < 10; ++i) psp_store_u32(EM15_ENTRANCE_STEPS + 4 * i, BLOCKS[i]);
    note(gt::actor_set_motion::address, "motion", 4);
    note(gt::actor_set_motion_from_kind_table::address, "kind_motion", 2);
    note(gt::actor_reset_size_percent::address, "size", 1);
    note(gt::yaw_between_points::address, "yaw", 3);
    note(em::em15_substate_set::address, "substate_set", 2);
    note(em::em15_substate_update::address, "substate_update", 1);
    note(em::em15_action_end_idle::address, "idle", 1);
    note(em::em15_clear_tilt::address, "clear_tilt", 1);
    note(ge::progress_flag_test::address, "flag", 2);
    note(ge::record_mode46_value::address, "mode46", 2);
    note(ge::actor_clear_velocity_acceleration::address, "clear_velocity", 1);
    note(gt::actor_move_by_velocity::address, "move", 2);
    note(ge::camera_shake_from_actor::address, "camera", 3);
    note(gt::actor_set_byte_1522_to_5::address, "1522", 1);
    note(gt::actor_begin_action::address, "begin", 1);
    note(ge::actor_flags_set::address, "flags_set", 2);
    note(ge::actor_flags_clear::address, "flags_clear", 2);
    fake_fn(ge::animation_frame_window_test::address, [this] {
      log.push_back({"window", {reg(R_A0), reg(R_A1)}});
      f12_seen.push_back(guest_regs.f[12]);
      reg(R_V0) = crossed.count(guest_regs.f[12]) ? 1 : 0;
    });
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      log.push_back({"reached", {reg(R_A0), reg(R_A1)}});
      reg(R_V0) = guest_regs.f[12] <= current ? 1 : 0;
    });
    psp_store_float(ACTOR + GAME_ACTOR_SIZE + 4, 1.0f);
  }
  // Both fields are zeroed before the run and must read 5 after it, so each scripted step tested
  // here also checks these two writes, steps past the table included.
  void scene(u32 step) {
    psp_store_u8(ACTOR + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(ACTOR + GAME_ACTOR_SCAN_HOLD, 0);
    run(em::em15_action_scripted_entrance::address, step);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_AREA_POINT_BLOCK), 5u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SCAN_HOLD), 5u);
  }
  f32 f(u32 offset) { return psp_load_float(ACTOR + offset); }
  void place(f32 y, f32 ground) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, ground);
  }
};

TEST_F(Em15EntrancesTest, SceneStartsAtTheSpot) {
  // The high half is there to be dropped: the yaw below must keep only 0x1234.
  answer["yaw"] = 0xABCD1234;
  // Ground state 9, target height 7 and the angles of 5 are leftovers that step 0 must zero, so a
  // missing write fails the checks below.
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 9);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_Y, 7.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 5);
  psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 5);
  scene(0);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(f(GAME_ACTOR_TARGET_Y), 0.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(names(), (Names{"size", "yaw", "motion"}));
  EXPECT_EQ(log[2], motion(1));
  EXPECT_EQ(f(GAME_ACTOR_POSITION), 12220.0f);
  EXPECT_EQ(f(GAME_ACTOR_POSITION_Z), 10119.0f);
  EXPECT_EQ(f(GAME_ACTOR_TARGET_POINT), 9290.0f);
  EXPECT_EQ(f(GAME_ACTOR_TARGET_POINT + 8), 10238.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x1234u);
  EXPECT_EQ(timer(), 180u);
  EXPECT_EQ(log[1], (Call{"yaw", {ACTOR, ACTOR + GAME_ACTOR_POSITION, ACTOR + GAME_ACTOR_TARGET_POINT}}));
}

TEST_F(Em15EntrancesTest, SceneWaitsAndWalks) {
  // The first run takes the count from 2 to 1 and calls nothing; the second reaches 0 and starts
  // the walk with a new count of 300.
  set_timer(2);
  scene(1);
  EXPECT_TRUE(log.empty());
  scene(1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 300u);
  EXPECT_EQ(log, std::vector<Call>{motion(3)});
  psp_store_float(ACTOR + GAME_ACTOR_POSITION, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Z, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 9999.0f);  // heights play no part
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 120.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 161.0f);  // 200.8 away
  scene(2);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 299u);
  // Legs of 120 and 160 give 14400 + 25600 = 40000, whose root is 200, so the limit itself counts
  // as arrival. With 161 the sum is 40321 and the walk goes on.
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 160.0f);  // exactly 200
  scene(2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 6144u);
  EXPECT_EQ(log, std::vector<Call>{motion(105)});
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 5000.0f);
  set_timer(1);
  scene(2);  // the count runs out
  EXPECT_EQ(step(), 3u);
}

TEST_F(Em15EntrancesTest, SceneAnimationSteps) {
  // hit lists the calls expected after the window test once the frame is crossed. ground_after
  // tells whether the step writes the ground state: the 9 stored beforehand survives step 6 but
  // becomes 0 in step 3 and 2 in step 4.
  struct Case { u32 step; f32 frame; std::vector<Call> hit; u32 ground_after; };
  const Case cases[] = {{3, 246.0f, {motion(106), {"substate_set", {ACTOR, 14}}}, 0},
                        {4, 78.0f, {{"substate_update", {ACTOR}}}, 2},
                        {6, 150.0f, {motion(114)}, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 9);
    crossed = {};
    scene(c.step);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(f12_seen, std::vector<f32>{c.frame});
    crossed = {c.frame};
    scene(c.step);
    EXPECT_EQ(step(), c.step + 1);
    std::vector<Call> expected{{"window", {ACTOR + GAME_ACTOR_ANIMATOR, 0}}};
    expected.insert(expected.end(), c.hit.begin(), c.hit.end());
    EXPECT_EQ(log, expected);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), c.ground_after);
  }
  // Step 5 lands only on a curve's end on the ground, at the second spot with height 0.
  answer["substate_update"] = 1;
  place(10.0f, 5.0f);
  scene(5);
  EXPECT_EQ(step(), 5u);
  // On the ground this time, but 0x100 has a zero low byte and must count as not finished; the 2
  // used next counts as finished.
  answer["substate_update"] = 0x100;
  place(5.0f, 5.0f);
  scene(5);
  EXPECT_EQ(step(), 5u);
  answer["substate_update"] = 2;
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 9);
  scene(5);
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(f(GAME_ACTOR_POSITION), 9700.0f);
  // The ground height is still 5 here, so 0 shows that the landing height is a constant of the
  // scene and not the ground under it.
  EXPECT_EQ(f(GAME_ACTOR_POSITION_Y), 0.0f);
  EXPECT_EQ(f(GAME_ACTOR_POSITION_Z), 10855.0f);
  EXPECT_EQ(log.back(), motion(107));
  for (const auto& [s, record] : {std::pair<u32, u32>{7, 115}, {8, 1}}) {
    running(true, 0);
    scene(s);
    EXPECT_TRUE(log.empty());
    running(false, 0);
    scene(s);
    EXPECT_EQ(step(), s + 1);
    EXPECT_EQ(log, std::vector<Call>{motion(record)});
  }
}

TEST_F(Em15EntrancesTest, SceneWaitsForTheFlag) {
  // The flag's answer is judged by its low byte: 0x100 leaves the step waiting, 0x201 lets it
  // pass.
  answer["flag"] = 0x100;
  scene(9);
  EXPECT_EQ(log, (std::vector<Call>{{"flag", {STATE, 329}}}));
  EXPECT_EQ(step(), 9u);
  answer["flag"] = 0x201;
  scene(9);
  EXPECT_EQ(step(), 10u);
  EXPECT_EQ(log, (std::vector<Call>{{"flag", {STATE, 329}}, idle()}));
  for (const u32 s : {10u, 200u}) {
    scene(s);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), s);
  }
}

TEST_F(Em15EntrancesTest, AreaEntryChoice) {
  const u32 fn = em::em15_action_area_entry_choice::address;
  std::vector<u32> ground_at_motion;
  // This fake replaces the plain note from SetUp. It records the ground state at the call and then
  // zeroes it, so the checks for 2 both in the record and after the action need the write made
  // before the motion call and again after it.
  fake_fn(gt::actor_set_motion_from_kind_table::address, [this, &ground_at_motion] {
    log.push_back({"kind_motion", {reg(R_A0), reg(R_A1)}});
    ground_at_motion.push_back(psp_load_u8(ACTOR + GAME_ACTOR_GROUND));
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 0);  // a motion start may settle the state
  });
  answer["mode46"] = 0;
  run(fn, 0);
  EXPECT_EQ(log, (std::vector<Call>{{"mode46", {PLAY, ACTOR}}}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_MODE), 2u);
  answer["mode46"] = 1;
  struct Case { u32 area_byte, table; bool high; };
  // 0xFFFF in the table keeps the area byte as it is, and another value replaces it. Byte 22
  // unmapped and byte 3 mapped to 22 both take the high entry; 22 mapped to 4 and 5 unmapped do
  // not.
  for (const Case c : {Case{22, 0xFFFF, true}, Case{3, 22, true}, Case{22, 4, false}, Case{5, 0xFFFF, false}}) {
    SCOPED_TRACE(c.area_byte);
    psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, c.area_byte);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * c.area_byte, c.table);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 7);
    psp_store_float(AREA_HEIGHTS + 4 * 7, 777.0f);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 0);
    run(fn, 0);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
    if (c.high) {
      EXPECT_EQ(log, (std::vector<Call>{{"mode46", {PLAY, ACTOR}}, {"kind_motion", {ACTOR, 15}}, request(7, 0, 0)}));
      EXPECT_EQ(f(GAME_ACTOR_POSITION), 5722.0f);
      EXPECT_EQ(f(GAME_ACTOR_POSITION_Y), 2300.0f);
      EXPECT_EQ(f(GAME_ACTOR_POSITION_Z), 4846.0f);
      EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 8192u);
      EXPECT_EQ(ground_at_motion, std::vector<u32>{2});
      ground_at_motion.clear();
    } else {
      EXPECT_EQ(log, (std::vector<Call>{{"mode46", {PLAY, ACTOR}}, request(2, 1, 0)}));
      EXPECT_EQ(f(GAME_ACTOR_POSITION_Y), 777.0f);
    }
  }
  run(fn, 1);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em15EntrancesTest, TimedDescents) {
  for (const auto& [fn, to_3_13] : {std::pair<u32, bool>{em::em15_action_descend_timed_to_3_13::address, true},
                                    std::pair<u32, bool>{em::em15_action_descend_timed_to_idle::address, false}}) {
    SCOPED_TRACE(to_3_13);
    // The speeds are 10 plus steps of 0.75, downward: none at 1000 above the ground, one at 1010,
    // and 254 at a billion, where 10 + 190.5 = 200.5 shows the upper limit.
    for (const auto& [above, speed] : {std::pair<f32, f32>{1000.0f, -10.0f}, {1010.0f, -10.75f}, {1e9f, -200.5f}}) {
      place(100.0f + above, 100.0f);
      psp_store_u8(ACTOR + GAME_ACTOR_FRAME_MARK, 0);
      psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 9);
      run(fn, 0);
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
      EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), speed) << above;
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), to_3_13 ? 1u : 0u);
      EXPECT_EQ(names(), (Names{"motion", "clear_velocity", "clear_tilt"}));
    }
    // Falling and braking; the frame tests only below 630 x size.
    place(100.0f + 630.0f, 100.0f);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -20.0f);
    // Frame 10 is offered as crossed, yet the height is exactly 630 above the ground, so no frame
    // test may run; the check for a lone move call shows it.
    crossed = {10.0f};
    f12_seen.clear();
    run(fn, 1);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -19.25f);
    EXPECT_EQ(names(), Names{"move"});
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -10.0f);  // the slow fall itself is not braked
    run(fn, 1);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -10.0f);
    place(250.0f, 100.0f);
    crossed = {160.0f};
    run(fn, 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(f12_seen, (std::vector<f32>{10.0f, 86.0f, 160.0f}));
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -5.0f);  // (100 - 250) / 30
    EXPECT_EQ(timer(), 30u);
    // Below the ground the approach would rise: the slow fall instead.
    place(40.0f, 100.0f);
    // From 40 to a ground of 100 the same division would give (100 - 40) / 30 = +2, upward.
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -3.0f);
    run(fn, 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -10.0f);
    EXPECT_EQ(timer(), 30u);
    // 31 frames of approach, then touch-down whatever the height.
    for (int i = 0; i < 30; ++i) {
      // The loop uses the count of 30 left by the run above, so nothing may reset the timer in
      // between. The height is still 40, below the ground, and does not cut the approach short.
      run(fn, 2);
      ASSERT_EQ(step(), 2u) << i;
    }
    place(300.0f, 100.0f);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    run(fn, 2);
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(f(GAME_ACTOR_POSITION_Y), 100.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(names(), (Names{"move", "motion", "camera"}));
    EXPECT_EQ(log.back(), (Call{"camera", {CAMERA, 1, ACTOR}}));
    // Step 3 ends with the motion and acts even without control. Step 4 stays silent without
    // control, and with it the first descent asks for (3, 13) again while the other does nothing.
    running(false, 0);
    controlled(false);
    run(fn, 3);
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(log, std::vector<Call>{to_3_13 ? request(3, 13, 1) : idle()});
    run(fn, 4);
    EXPECT_TRUE(log.empty());
    controlled(true);
    place(50.0f, 100.0f);
    run(fn, 4);
    EXPECT_EQ(log, to_3_13 ? std::vector<Call>{request(3, 13, 1)} : std::vector<Call>{});
    EXPECT_EQ(f(GAME_ACTOR_POSITION_Y), 100.0f);  // the clamp on every path
  }
}

TEST_F(Em15EntrancesTest, FlagPose) {
  const u32 fn = em::em15_action_flag_pose_to_0_33::address;
  // The 1522 call comes first on all steps tested, so it leads each expected log.
  const Call mark{"1522", {ACTOR}};
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 9);
  run(fn, 0);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(log, (std::vector<Call>{mark, {"begin", {ACTOR}}, motion(60), {"flags_set", {ACTOR, 0x20000}}}));
  // 51 and 52 bracket the requested frame: nothing happens at 51, and at 52 the pose changes
  // motion and clears the 0x20000 flag set at the start.
  current = 51.0f;
  run(fn, 1);
  EXPECT_EQ(names(), (Names{"1522", "reached"}));
  current = 52.0f;
  run(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, (std::vector<Call>{mark, {"reached", {ACTOR + GAME_ACTOR_ANIMATOR, 0}}, {"motion", {ACTOR, 76, 12, 0}},
                                    {"flags_clear", {ACTOR, 0x20000}}}));
  // The count goes 2, 1, 0, and the request is made at 0 although the monster is not controlled;
  // step 3 repeats it only under control, and step 4 makes none.
  set_timer(2);
  run(fn, 2);
  EXPECT_EQ(log, std::vector<Call>{mark});
  controlled(false);
  run(fn, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log, (std::vector<Call>{mark, request(0, 33, 4)}));
  run(fn, 3);
  EXPECT_EQ(log, std::vector<Call>{mark});
  controlled(true);
  run(fn, 3);
  EXPECT_EQ(log, (std::vector<Call>{mark, request(0, 33, 4)}));
  run(fn, 4);
  EXPECT_EQ(log, std::vector<Call>{mark});
}

}  // namespace
