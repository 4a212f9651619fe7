// The scripted scenes of group 6: the pose sequence's eight cases through its step table, the walk
// to the scripted point with its snap and the turn in place with its falling increment, and the
// area's reset of the walk and the turn.
#include "game/em75/monster/step_test_fixture.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"

namespace {

using namespace em75_test;
namespace em = game::em75;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 GAME_STATE = 0x08D30000;

// Each scene action dispatches through a table of step addresses in guest memory, so SetUp writes
// those tables and replaces the callees with fakes that log their calls and check their argument
// registers. A test runs one step with at(F, n), compares the returned log, then reads the actor's
// fields. An advance shows as step() reading n + 1.
class SceneSequencesTest : public Em75StepTest {
 protected:
  void SetUp() override {
    Em75StepTest::SetUp();
    const u32 poses[] = {em::psp_func_09D3157C::address, em::psp_func_09D315CC::address, em::psp_func_09D31600::address,
                         em::psp_func_09D31660::address, em::psp_func_09D316A8::address, em::psp_func_09D31710::address,
                         em::psp_func_09D317B4::address, em::psp_func_09D317E8::address};
    // Entries are 4 bytes wide and in step order, so poses[3] lands at offset 12 and is what step
    // 3 runs. Swapping two addresses here would run the wrong case.
    for (u32 i = 0; i < 8; ++i) psp_store_u32(EM75_SCENE_POSES_STEPS + 4 * i, poses[i]);
    const u32 walk[] = {em::psp_func_09D318F0::address, em::psp_func_09D31970::address, em::psp_func_09D319B0::address,
                        em::psp_func_09D31A24::address, em::psp_func_09D31AE0::address, em::psp_func_09D31B18::address};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(EM75_SCENE_WALK_STEPS + 4 * i, walk[i]);
    const u32 turn[] = {em::psp_func_09D32134::address, em::psp_func_09D321A4::address, em::psp_func_09D32208::address,
                        em::psp_func_09D3224C::address, em::psp_func_09D323BC::address, em::psp_func_09D323F4::address,
                        em::psp_func_09D3242C::address};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(EM75_SCENE_TURN_STEPS + 4 * i, turn[i]);
    // The scenes reach the game state through this pointer. The flag fake below checks that the
    // same address arrives in a0.
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    // Logs the number of the flag asked for and answers with flag_set, so a test can hold a scene
    // at its last case and then release it.
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
      log.push_back({"flag", guest_regs.r[R_A1]});
      guest_regs.r[R_V0] = flag_set;
    });
    // The pose sequence passes two zeros and 1.0 here. ThreeLayerTest replaces this fake, because
    // its scene passes two offsets instead.
    fake_fn(em::em75_spawn_class23_on_entity::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      log.push_back({"class23", 0});
    });
    noted(em::em75_spawn_class20_on_entity::address, "class20");
    noted(em::em75_spawn_class3d_on_entity::address, "class3d");
    // Returns the whole word in area_answer, so a test can set bits above the low byte and see
    // whether the caller looks at them.
    fake_fn(gt::actor_step_area_query::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      guest_regs.r[R_V0] = area_answer;
    });
    logged(gt::actor_set_motion_from_kind_table::address, "kind motion", [] {
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
    });
    // The answer has its upper half set on purpose: the walk must store 0x8123 as the yaw, so a
    // missing cut to 16 bits would show.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(guest_regs.r[R_A2], ACTOR + GAME_ACTOR_TARGET_POINT);
      guest_regs.r[R_V0] = 0xFFFF8123;
    });
  }
  // Floats are compared exactly, since the scenes store constants. The yaw is compared as a full
  // word, so stray upper bits fail too.
  void expect_place(f32 x, f32 y, f32 z, u32 yaw) {
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION), x);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), y);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Z), z);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), yaw);
  }
  // Checks the two hold fields and then zeroes them, so the next check passes with 5 only if a
  // later call wrote them again. Pass 0 after a finishing call that must leave the hold released.
  void expect_held(u32 v = 5) {
    EXPECT_EQ(byte(GAME_ACTOR_AREA_POINT_BLOCK), v);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SCAN_HOLD), v);
    set_byte(GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(ACTOR + GAME_ACTOR_SCAN_HOLD, 0);
  }
  // The timer is a guest word read as signed, so a count that fell below zero would show as
  // negative rather than as a huge number.
  s32 timer() { return static_cast<s32>(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER)); }
  void timer(s32 t) { psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, static_cast<u32>(t)); }
  // With both at 0 the flag reads as not set and the area query does not trigger the reset, so the
  // tests start with the scene's own steps.
  u32 flag_set = 0, area_answer = 0;
};

TEST_F(SceneSequencesTest, PoseSequenceRunsItsEightCases) {
  const u32 F = em::em75_action_scene_poses::address;
  // A nonzero start value, so the 0 expected after case 0 proves that the case writes the field.
  set_byte(GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(at(F, 0), Log{motion(51, 0, 1)});
  expect_held();
  expect_place(11815.0f, 300.0f, 10200.0f, 52793);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(timer(), 120);
  EXPECT_EQ(step(), 1u);
  // The count drops before it is tested: the first call takes 2 to 1 and stays, the second reaches
  // 0, starts motion 45 and advances.
  timer(2);
  EXPECT_EQ(at(F, 1), Log{});
  EXPECT_EQ(at(F, 1), Log{motion(45, 0, 1)});
  EXPECT_EQ(step(), 2u);
  // While layer 0 still plays, case 2 does nothing. The new motion and the new place come together
  // once it is done.
  running(true);
  EXPECT_EQ(at(F, 2), Log{});
  running(false);
  EXPECT_EQ(at(F, 2), Log{motion(58, 0, 1)});
  expect_place(11330.0f, 300.0f, 10530.0f, 51883);
  EXPECT_EQ(timer(), 2);
  // The timer of the fourth case counts only while layer 0 is done.
  running(true);
  EXPECT_EQ(at(F, 3), Log{});
  EXPECT_EQ(timer(), 2);
  running(false);
  EXPECT_EQ(at(F, 3), Log{});
  EXPECT_EQ(timer(), 1);
  EXPECT_EQ(at(F, 3), Log{motion(80, 0, 1)});
  EXPECT_EQ(step(), 4u);
  // Case 4 waits for frame 350 of the motion. With no frame reached it stays silent.
  reached = {};
  EXPECT_EQ(at(F, 4), Log{});
  reached = {350.0f};
  EXPECT_EQ(at(F, 4), Log{motion(46, 0, 1)});
  expect_place(9550.0f, 300.0f, 11950.0f, 23302);
  EXPECT_EQ(step(), 5u);
  // Frame 116 and the end on one call: the object, then the advance.
  crossed = {116.0f};
  // Nonzero pitch and roll, so the zeros expected after the advance prove that case 5 clears them.
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 9);
  psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 9);
  // The object depends on frame 116 alone and the advance on the end of the layer. The crossed
  // frame stays set for both calls, which is why the object is logged twice.
  running(true);
  EXPECT_EQ(at(F, 5), (Log{{"class23", 0}}));
  running(false);
  EXPECT_EQ(at(F, 5), (Log{{"class23", 0}, motion(17)}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT), 10170.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4), 300.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8), 12070.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(timer(), 80);
  timer(1);
  EXPECT_EQ(at(F, 6), Log{motion(1)});
  EXPECT_EQ(step(), 7u);
  // Case 7 asks for flag 348 on both calls. Unset, it keeps the step at 7; set, the same call
  // finishes and moves to 8.
  flag_set = 0;
  EXPECT_EQ(at(F, 7), (Log{{"flag", 348}}));
  EXPECT_EQ(step(), 7u);
  flag_set = 1;
  EXPECT_EQ(at(F, 7), (Log{{"flag", 348}, FINISH}));
  EXPECT_EQ(step(), 8u);
  expect_held();  // the finish leaves the hold as it is
  // Steps 8 and 200 lie past the eight table entries. No case runs and the step stays, but the
  // hold is still written, so that write does not belong to a case.
  for (u32 s : {8u, 200u}) {
    EXPECT_EQ(at(F, s), Log{});
    expect_held();
    EXPECT_EQ(step(), s);
  }
}

TEST_F(SceneSequencesTest, WalkToThePointAndItsSnap) {
  const u32 F = em::em75_action_scene_walk_to_point::address;
  dirty_start();
  EXPECT_EQ(at(F, 0), Log{motion(92, 0, 1)});
  expect_held();
  expect_started();
  expect_place(3200.0f, 0.0f, 5700.0f, 7282);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT), 7347.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8), 7190.0f);
  EXPECT_EQ(timer(), 240);
  // Both fields are 2 from the start of the walk. The test zeroes them by hand below to show that
  // cases 1 and 2 write them again, and the advance from case 2 releases them.
  EXPECT_EQ(byte(GAME_ACTOR_SLOPE_HOLD), 2u);
  EXPECT_EQ(byte(GAME_ACTOR_ENTRY_REFUSED), 2u);
  timer(1);
  set_byte(GAME_ACTOR_SLOPE_HOLD, 0);
  EXPECT_EQ(at(F, 1), Log{motion(93, 0, 1)});
  EXPECT_EQ(byte(GAME_ACTOR_SLOPE_HOLD), 2u);
  set_byte(GAME_ACTOR_ENTRY_REFUSED, 0);
  EXPECT_EQ(at(F, 2), Log{});
  EXPECT_EQ(byte(GAME_ACTOR_ENTRY_REFUSED), 2u);
  // Reaching frame 70 ends case 2, which turns the actor towards the target point and allows 300
  // calls for the walk.
  reached = {70.0f};
  EXPECT_EQ(at(F, 2), Log{motion(3, 24, 1)});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x8123u);
  EXPECT_EQ(timer(), 300);
  EXPECT_EQ(byte(GAME_ACTOR_SLOPE_HOLD), 0u);
  EXPECT_EQ(byte(GAME_ACTOR_ENTRY_REFUSED), 0u);
  // Farther than 100: the timer counts; within 100 (y ignored) the snap, the timer untouched.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION, 7347.0f + 60.0f);
  // A height of 500 alone would put the actor outside the radius of 100, so the snap below shows
  // that height is left out of the distance.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 500.0f);
  // Just outside: 60 and 80.1 give the square root of 10016.01, about 100.08, so the timer counts
  // from 300 to 299.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Z, 7190.0f + 80.1f);
  EXPECT_EQ(at(F, 3), Log{});
  EXPECT_EQ(timer(), 299);
  // 60 and 80 give 100, and the snap still happens, so the limit is inclusive.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Z, 7190.0f + 80.0f);  // exactly 100
  // The distance test's vectors lie in the walk's 64-byte frame: position, point, difference.
  std::vector<f32> frame;
  // Replaces the motion fake for the rest of this test, so that the caller's stack can be read
  // while its frame is still live. The vector is captured by reference and must outlive the later
  // calls that also land here.
  fake_fn(gt::actor_set_motion::address, [this, &frame] {
    log.push_back(motion(guest_regs.r[R_A1], guest_regs.r[R_A3], guest_regs.r[R_A2]));
    const u32 sp = guest_regs.r[R_SP];
    EXPECT_EQ(sp, GuestTest::STACK_TOP - 64);
    // Bytes 16 to 63 hold 12 floats, which is three vectors of four.
    for (u32 o = 16; o < 64; o += 4) frame.push_back(psp_load_float(sp + o));
  });
  EXPECT_EQ(at(F, 3), Log{motion(54, 0, 1)});
  // Both heights are 0 in the copies although the actor stands at 500, and the difference is 60,
  // 0, 80. The fourth lanes are compared with themselves, so their contents are not pinned down.
  EXPECT_EQ(frame, (std::vector<f32>{7407.0f, 0.0f, 7270.0f, frame[3], 7347.0f, 0.0f, 7190.0f, frame[7], 60.0f, 0.0f,
                                     80.0f, frame[11]}));
  EXPECT_EQ(timer(), 299);
  expect_place(7347.0f, 0.0f, 7190.0f, 3641);
  // Far away, the timer runs out.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION, 0.0f);
  // The actor is now 7347 from the point on x alone, so the advance can come only from the count
  // reaching 0.
  timer(1);
  EXPECT_EQ(at(F, 3), Log{motion(54, 0, 1)});
  running(true);
  EXPECT_EQ(at(F, 4), Log{});
  running(false);
  EXPECT_EQ(at(F, 4), Log{motion(55)});
  // Crossing frame 150 spawns the object without ending the case. The frame is cleared before the
  // last call so that the log there holds the finish alone.
  crossed = {150.0f};
  running(true);
  EXPECT_EQ(at(F, 5), (Log{{"class20", 0}}));
  running(false);
  crossed = {};
  EXPECT_EQ(at(F, 5), Log{FINISH});
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(at(F, 6), Log{});
  expect_held();
}

// Both scenes share this rule, so one loop checks them with their own reset places. The yaw
// differs between the two and serves to label a failure.
TEST_F(SceneSequencesTest, AreaResetThrowsTheScenesBack) {
  struct Case {
    u32 address;
    f32 x, y, z;
    u32 yaw;
  };
  for (const Case& c : {Case{em::em75_action_scene_walk_to_point::address, 7499.2f, 0.0f, 7608.1f, 3641},
                        Case{em::em75_action_scene_turn::address, 9264.21f, 3.0f, 9992.87f, 4005}}) {
    SCOPED_TRACE(c.yaw);
    set_byte(GAME_ACTOR_GROUND, 2);
    // 0x101 has a low byte of 1, which triggers the reset: place, ground, motion 51 and the
    // request. The step stays at 3 and nothing from case 3 is logged.
    area_answer = 0x101;
    EXPECT_EQ(at(c.address, 3), (Log{{"kind motion", 51}, request(6, 153, 4)}));
    expect_place(c.x, c.y, c.z, c.yaw);
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(step(), 3u);
    expect_held();
    area_answer = 0x100;  // the low byte counts: the step runs
    // With layer 0 playing, case 4 of either scene just waits, so an empty log means that no reset
    // took place.
    running(true);
    EXPECT_EQ(at(c.address, 4), Log{});
    area_answer = 1;
    // Step 9 is past both tables and the reset still happens, so it does not depend on a valid
    // step.
    EXPECT_EQ(at(c.address, 9), (Log{{"kind motion", 51}, request(6, 153, 4)}));
    // 2 is nonzero but does not reset the scene: the low byte must be exactly 1.
    area_answer = 2;
    EXPECT_EQ(at(c.address, 9), Log{});
  }
}

TEST_F(SceneSequencesTest, TurnSequenceWithItsFallingIncrement) {
  const u32 F = em::em75_action_scene_turn::address;
  dirty_start();
  EXPECT_EQ(at(F, 0), (Log{{"kind motion", 92}}));
  expect_held();
  // Bits 0 and 1 are clear after the start, with all the higher bits left set.
  EXPECT_EQ(flags(), 0xFFFFFFFCu);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  expect_place(13150.0f, 0.0f, 10200.0f, 36409);
  EXPECT_EQ(timer(), 180);
  timer(1);
  EXPECT_EQ(at(F, 1), (Log{motion(84), {"class3d", 0}}));
  expect_place(13500.0f, 0.0f, 11000.0f, 36409);
  running(false);
  EXPECT_EQ(at(F, 2), (Log{{"kind motion", 87}}));
  // The substep serves as the phase that picks the turn increment in case 3. It starts at 5
  // together with a timer of 198.
  EXPECT_EQ(byte(GAME_ACTOR_ACTION_SUBSTEP), 5u);
  EXPECT_EQ(timer(), 198);
  // Phase 5 while layer 0 plays: 196.5 per call, the half lost.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 100);
  running(true);
  EXPECT_EQ(at(F, 3), Log{});
  // 100 + 196.5 is 296.5, stored as 296. The fraction is dropped on each call and not carried
  // over.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 296u);
  EXPECT_EQ(byte(GAME_ACTOR_ACTION_SUBSTEP), 5u);
  // Once layer 0 is done the phase falls by one per call: 196.5 then 216, 175.5, 103.5, 36.
  running(false);
  // Traced from 296: 492.5 is cut to 492, then 708, 883.5 to 883, 986.5 to 986, and 1022. At phase
  // 0 nothing more is added, so the last three values are equal.
  const u32 after[] = {492, 708, 883, 986, 1022, 1022, 1022};
  for (u32 i = 0; i < 7; ++i) {
    EXPECT_EQ(at(F, 3), Log{});
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), after[i]) << i;
  }
  EXPECT_EQ(byte(GAME_ACTOR_ACTION_SUBSTEP), 0u);
  // A negative yaw converts as signed.
  set_byte(GAME_ACTOR_ACTION_SUBSTEP, 1);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, static_cast<u32>(-100));
  // The playing layer keeps the phase at 1, whose increment is 36: -100 + 36 is -64. Read as
  // unsigned, the yaw would have been a number above four billion.
  running(true);
  at(F, 3);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), static_cast<u32>(-64));
  // Layer 0 is still playing here, so this advance shows that the timer alone ends case 3,
  // whatever the phase.
  timer(1);
  EXPECT_EQ(at(F, 3), (Log{{"kind motion", 90}}));
  EXPECT_EQ(timer(), 90);
  expect_place(8400.0f, 0.0f, 7700.0f, 4005);
  running(false);
  EXPECT_EQ(at(F, 4), Log{motion(99, 0, 6)});
  EXPECT_EQ(at(F, 5), Log{motion(51)});
  EXPECT_EQ(step(), 6u);
  flag_set = 0;
  EXPECT_EQ(at(F, 6), (Log{{"flag", 355}}));
  expect_held();
  flag_set = 1;
  // Starting from 0, the value 1 expected below proves that the finish sets bit 0 itself.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0);
  EXPECT_EQ(at(F, 6), (Log{{"flag", 355}, FINISH}));
  // Here the finishing call leaves the hold at 0, unlike the pose sequence, which ends with it
  // still at 5.
  expect_held(0);
  EXPECT_EQ(flags(), 1u);
  EXPECT_EQ(step(), 7u);
  EXPECT_EQ(at(F, 7), Log{});
}

// Adds the 18 steps of the scene that drives three motion layers at once. The movers and tracks
// are faked, so the tests see which are called and in what order, while the actor moves only by
// what the steps store themselves.
class ThreeLayerTest : public SceneSequencesTest {
 protected:
  void SetUp() override {
    SceneSequencesTest::SetUp();
    const u32 cases[] = {em::psp_func_09D3250C::address, em::psp_func_09D325E4::address, em::psp_func_09D3262C::address,
                         em::psp_func_09D32674::address, em::psp_func_09D32738::address, em::psp_func_09D327A4::address,
                         em::psp_func_09D3280C::address, em::psp_func_09D32874::address, em::psp_func_09D3295C::address,
                         em::psp_func_09D329EC::address, em::psp_func_09D32A34::address, em::psp_func_09D32AFC::address,
                         em::psp_func_09D32C04::address, em::psp_func_09D32C94::address, em::psp_func_09D32D24::address,
                         em::psp_func_09D32DC0::address, em::psp_func_09D32E74::address, em::psp_func_09D32F0C::address};
    for (u32 i = 0; i < 18; ++i) psp_store_u32(EM75_SCENE_THREE_LAYER_STEPS + 4 * i, cases[i]);
    // The layer number comes in t0 and goes into the entry's name with a2 and a3, while the motion
    // id in a1 becomes the value. Motion 1201 on layer 1 with two zeros reads as "layer1 0,0" with
    // 1201.
    fake_fn(gt::actor_set_layer_motion::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back({"layer" + std::to_string(guest_regs.r[R_T0]) + " " + std::to_string(guest_regs.r[R_A2]) + "," +
                         std::to_string(guest_regs.r[R_A3]),
                     guest_regs.r[R_A1]});
    });
    // The call is expected with the step table's address in a1.
    fake_fn(gt::actor_reset_size_percent::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], EM75_SCENE_THREE_LAYER_STEPS);
      log.push_back({"size", 0});
    });
    // Fills 32 bytes with a pattern instead of zeros. A velocity stored before the clear would be
    // overwritten and fail its check, so this pins the order: clear first, then store.
    fake_fn(eb::actor_clear_velocity_acceleration::address, [this] {
      for (u32 o = 0; o < 32; o += 4) psp_store_u32(ACTOR + GAME_ACTOR_VELOCITY + o, 0x7F7F7F7F);
      log.push_back({"clear", 0});
    });
    // Both movers take the actor and its separate move angles, so the direction of travel need not
    // match the yaw.
    auto mover = [this](const char* what) {
      return [this, what] {
        EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
        EXPECT_EQ(guest_regs.r[R_A1], ACTOR + EM75_MONSTER_MOVE_ANGLES);
        log.push_back({what, 0});
      };
    };
    fake_fn(gt::actor_move_and_accelerate::address, mover("accelerate"));
    fake_fn(gt::actor_move_by_velocity::address, mover("velocity"));
    noted(em::em75_move_track_step::address, "track");
    noted(em::em75_track_advance::address, "angles");
    logged(em::em75_move_track_start::address, "move start");
    logged(em::em75_turn_track_start::address, "turn start");
    logged(eb::actor_flags_set::address, "set");
    logged(eb::actor_flags_clear::address, "clear flag");
    fake_fn(em::em75_spawn_class23_on_entity::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], EM75_SCENE_CLASS23_OFFSET);
      EXPECT_EQ(guest_regs.r[R_A2], EM75_SCENE_CLASS23_EXTRA_OFFSET);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      log.push_back({"class23", 0});
    });
  }
  // The layers take ids 200 apart: layers(1001, 0, 0) expects 1001, 1201 and 1401 on layers 0, 1
  // and 2, in that order.
  static Log layers(u32 id, u32 a2, u32 a3) {
    const std::string p = " " + std::to_string(a2) + "," + std::to_string(a3);
    return {{"layer0" + p, id}, {"layer1" + p, id + 200}, {"layer2" + p, id + 400}};
  }
  static Log cat(Log a, const Log& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  // Hiding is kept in two places that must agree: bit 4 of the flags is set exactly when bit
  // 0x8000 of the motion flags is clear. Changing one without the other fails here.
  bool hidden() {
    const bool h = (psp_load_u32(ACTOR + GAME_ACTOR_FLAGS) & 4) != 0;
    EXPECT_EQ(h, (psp_load_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS) & 0x8000) == 0);
    return h;
  }
  u32 word(u32 offset) { return psp_load_u32(ACTOR + offset); }
  f32 speed() { return psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED); }
  // What the action writes on a call whatever its step, apart from the motion speed, which some
  // cases override. The finishing case undoes these values.
  void expect_head() {
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_COUNTDOWN_698_), 5u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SPEED_COUNT), 5u);
    EXPECT_EQ(word(GAME_ACTOR_MOTION_FLAGS) & 0x20, 0x20u);
    EXPECT_EQ(word(GAME_ACTOR_COLLISION_FLAGS) & 1, 0u);
    expect_held();
  }
};

TEST_F(ThreeLayerTest, HeadOnlyFromStep18) {
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  // The action puts the speed back to 1.0 even when no case runs. A case that wants another speed
  // must therefore store it again on each call.
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.4f);
  for (u32 s : {18u, 40u}) {
    EXPECT_EQ(at(em::em75_action_scene_three_layer::address, s), Log{});
    expect_head();
    EXPECT_EQ(word(GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFEu);
    EXPECT_EQ(speed(), 1.0f);
    EXPECT_EQ(step(), s);
  }
}

TEST_F(ThreeLayerTest, OpeningCasesPlaceHideAndShow) {
  const u32 F = em::em75_action_scene_three_layer::address;
  dirty_start();
  set_byte(GAME_ACTOR_GROUND, 0);  // not yet the posture it takes
  EXPECT_EQ(at(F, 0), cat({{"size", 0}}, layers(1001, 0, 0)));
  expect_head();
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(word(GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFCu);
  expect_place(12064.4f, 1621.8f, 13149.8f, 32459);
  EXPECT_EQ(word(GAME_ACTOR_PITCH), 4515u);
  EXPECT_EQ(word(GAME_ACTOR_ROLL), 65446u);
  // Case 0 overrides the speed of 1.0 for its own call. The next call, in case 1, already reads
  // 1.0 again.
  EXPECT_EQ(speed(), 0.0f);
  EXPECT_TRUE(hidden());
  EXPECT_EQ(timer(), 551);
  EXPECT_EQ(step(), 1u);
  // The first call counts to 1 and stays hidden. The second reaches 0, shows the actor and loads
  // 91 for case 2.
  timer(2);
  EXPECT_EQ(at(F, 1), Log{});
  EXPECT_EQ(speed(), 1.0f);
  EXPECT_TRUE(hidden());
  EXPECT_EQ(at(F, 1), Log{});
  EXPECT_FALSE(hidden());
  EXPECT_EQ(timer(), 91);
  timer(1);
  // Case 2 hides the actor again for 20 calls, and case 3 shows it at the next spot, so the jump
  // between places is not seen.
  EXPECT_EQ(at(F, 2), Log{});
  EXPECT_TRUE(hidden());
  EXPECT_EQ(timer(), 20);
  timer(1);
  EXPECT_EQ(at(F, 3), layers(1051, 0, 206));
  EXPECT_FALSE(hidden());
  expect_place(11998.0f, 2025.9f, 13750.8f, 36046);
  EXPECT_EQ(word(GAME_ACTOR_PITCH), 3277u);
  EXPECT_EQ(word(GAME_ACTOR_ROLL), 2621u);
  EXPECT_EQ(timer(), 75);
  timer(1);
  EXPECT_EQ(at(F, 4), layers(1100, 4, 10));
  EXPECT_EQ(timer(), 5);
  EXPECT_EQ(step(), 5u);
}

TEST_F(ThreeLayerTest, TiltArcAndSlide) {
  const u32 F = em::em75_action_scene_three_layer::address;
  // The tilt: the angles and height change on every call, also the advancing one.
  psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 0x10000);
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 0);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 10.0f);
  timer(2);
  EXPECT_EQ(at(F, 5), Log{});
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(at(F, 5), Log{});
  // The sums are not cut to 16 bits: 65536 + 2 * 65319 is 196174. As a 16-bit angle, 65319 is a
  // step of -217.
  EXPECT_EQ(word(GAME_ACTOR_ROLL), 0x10000u + 2 * 65319u);
  EXPECT_EQ(word(GAME_ACTOR_PITCH), 2 * 65410u);
  // Two separate additions, as the two calls do them. Adding the doubled step once could round
  // differently and break the exact comparison.
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), (10.0f + 6.13616f) + 6.13616f);
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(timer(), 11);
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 5);
  psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 5);
  // The arc's start.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 1000);
  timer(1);
  EXPECT_EQ(at(F, 6), (Log{{"clear", 0}}));
  EXPECT_EQ(word(EM75_MONSTER_MOVE_ANGLES), 0u);
  // The move angle is the yaw of 1000 plus 8192, so the actor travels at an angle to where it
  // faces.
  EXPECT_EQ(word(EM75_MONSTER_MOVE_ANGLES + 4), 9192u);
  EXPECT_EQ(word(EM75_MONSTER_MOVE_ANGLES + 8), 0u);
  EXPECT_EQ(word(EM75_MONSTER_SCENE_TURN), 63898u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 222.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -10.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), -5.0f);
  EXPECT_EQ(timer(), 5);
  // The arc: a move and the turn per call, then the next spot.
  EXPECT_EQ(at(F, 7), (Log{{"accelerate", 0}}));
  EXPECT_EQ(word(GAME_ACTOR_YAW), 1000u + 63898u);
  timer(1);
  // The last call of the arc still moves first, then starts the new motions, then clears. The
  // velocities checked below must be stored after that clear.
  EXPECT_EQ(at(F, 7), cat({{"accelerate", 0}}, cat(layers(1100, 0, 44), {{"clear", 0}})));
  expect_place(12787.459f, -4.1501f, 11285.628f, 34134);
  EXPECT_EQ(word(GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(word(GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(word(EM75_MONSTER_MOVE_ANGLES + 4), 34134u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_VELOCITY), 165.86429f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 52.478573f);
  EXPECT_EQ(timer(), 7);
  EXPECT_EQ(at(F, 8), (Log{{"velocity", 0}}));
  // The turn is 63899 here, one more than in the arc, so case 7 must have stored a new value. The
  // sum of 98033 is again kept as a full word.
  EXPECT_EQ(word(GAME_ACTOR_YAW), 34134u + 63899u);
  timer(1);
  EXPECT_EQ(at(F, 8), cat({{"velocity", 0}}, layers(1101, 0, 0)));
  EXPECT_EQ(timer(), 46);
  timer(1);
  EXPECT_EQ(at(F, 9), Log{});
  EXPECT_TRUE(hidden());
  EXPECT_EQ(timer(), 61);
  EXPECT_EQ(step(), 10u);
}

TEST_F(ThreeLayerTest, SlowSpotRiseAndTracks) {
  const u32 F = em::em75_action_scene_three_layer::address;
  timer(1);
  EXPECT_EQ(at(F, 10), layers(1080, 0, 86));
  EXPECT_EQ(speed(), 0.4f);
  EXPECT_FALSE(hidden());
  expect_place(11593.8f, -119.4f, 11076.0f, 24449);
  EXPECT_EQ(timer(), 51);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 0.0f);
  // The rise depends on the decremented timer: 29 becomes 28 and adds 1.8304347, the next call
  // reaches 27 and adds nothing.
  timer(29);
  EXPECT_EQ(at(F, 11), Log{});  // 28: rises
  // Still 0.4 although the action resets the speed to 1.0 on entry, so case 11 stores it again
  // itself.
  EXPECT_EQ(speed(), 0.4f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 1.8304347f);
  EXPECT_EQ(at(F, 11), Log{});  // 27: does not
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 1.8304347f);
  timer(1);
  // The two tracks start after the new motions and on the same call, ready for case 12 to run
  // them.
  EXPECT_EQ(at(F, 11), cat(layers(1117, 0, 38), {{"move start", 0}, {"turn start", 0}}));
  expect_place(12865.557f, 0.0f, 13834.851f, 11059);
  EXPECT_EQ(word(EM75_MONSTER_MOVE_ANGLES + 4), 11059u);
  EXPECT_EQ(speed(), 1.0f);
  EXPECT_EQ(timer(), 10);
  // This order matters: the track step, then the move by velocity, then the angles. Cases 12 to 14
  // also run all three on the call that advances.
  const Log tracks{{"track", 0}, {"velocity", 0}, {"angles", 0}};
  EXPECT_EQ(at(F, 12), tracks);
  timer(1);
  EXPECT_EQ(at(F, 12), cat(tracks, layers(1118, 2, 0)));
  EXPECT_EQ(step(), 13u);
  EXPECT_EQ(timer(), 30);
  timer(1);
  EXPECT_EQ(at(F, 13), cat(tracks, layers(1108, 4, 10)));
  EXPECT_EQ(timer(), 13);
  // Case 14 sets flag 0x20000 before the tracks on each call and clears it after them when it
  // advances.
  const Log flagged = cat({{"set", 0x20000}}, tracks);
  // Three calls: at 2 the speed is 1.0, at 1 it is 0.0, and at 0 the case ends with the speed back
  // at 1.0 and the actor hidden.
  timer(3);
  EXPECT_EQ(at(F, 14), flagged);
  EXPECT_EQ(speed(), 1.0f);
  EXPECT_EQ(at(F, 14), flagged);
  EXPECT_EQ(speed(), 0.0f);  // the decremented timer is 1
  EXPECT_EQ(at(F, 14), cat(flagged, {{"clear flag", 0x20000}}));
  EXPECT_EQ(speed(), 1.0f);
  EXPECT_TRUE(hidden());
  EXPECT_EQ(timer(), 101);
  EXPECT_EQ(step(), 15u);
}

TEST_F(ThreeLayerTest, LastSpotsAndTheEnd) {
  const u32 F = em::em75_action_scene_three_layer::address;
  timer(1);
  EXPECT_EQ(at(F, 15), layers(1102, 0, 16));
  EXPECT_FALSE(hidden());
  expect_place(12984.726f, 0.0f, 15542.871f, 34271);
  EXPECT_EQ(timer(), 60);
  timer(1);
  EXPECT_EQ(at(F, 16), layers(1051, 0, 0));
  expect_place(13121.055f, 0.0f, 15185.645f, 32769);
  EXPECT_EQ(timer(), 211);
  // The object appears when the decremented count is 180: the calls reach 181, 180 and 179, and
  // just the middle one logs it. A test for "at most 180" would spawn it again on the third.
  timer(182);
  EXPECT_EQ(at(F, 17), Log{});
  EXPECT_EQ(at(F, 17), (Log{{"class23", 0}}));
  EXPECT_EQ(at(F, 17), Log{});
  timer(1);
  set_byte(GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(at(F, 17), Log{FINISH});
  EXPECT_EQ(step(), 18u);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  // The finishing call also writes the usual values on entry, so these checks show that case 17
  // undoes them afterwards: both counts and bit 0x20 go to 0, and collision bit 0 is set again.
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_COUNTDOWN_698_), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SPEED_COUNT), 0u);
  EXPECT_EQ(word(GAME_ACTOR_MOTION_FLAGS) & 0x20, 0u);
  EXPECT_EQ(word(GAME_ACTOR_COLLISION_FLAGS) & 1, 1u);
  expect_held(0);
}

// Adds the seven steps of action 6_0 and reuses the base fakes for flags, motions and the hold.
class ArrivalTest : public SceneSequencesTest {
 protected:
  void SetUp() override {
    SceneSequencesTest::SetUp();
    const u32 cases[] = {em::psp_func_09D3127C::address, em::psp_func_09D312E8::address, em::psp_func_09D31334::address,
                         em::psp_func_09D31368::address, em::psp_func_09D3139C::address, em::psp_func_09D31408::address,
                         em::psp_func_09D314D4::address};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(EM75_ARRIVAL_STEPS + 4 * i, cases[i]);
  }
  bool hidden() {
    // The same pair of bits as in the three layer scene, which must stay opposite to each other.
    const bool h = (psp_load_u32(ACTOR + GAME_ACTOR_FLAGS) & 4) != 0;
    EXPECT_EQ(h, (psp_load_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS) & 0x8000) == 0);
    return h;
  }
};

TEST_F(ArrivalTest, HiddenWaitThenTheMotionChain) {
  const u32 F = em::em75_action_6_0::address;
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  // Bit 0x8000 set means shown, so the test starts from a visible actor and case 0 has to hide it.
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x8000);
  set_byte(GAME_ACTOR_GROUND, 2);
  // An arbitrary count that case 0 must replace with 540.
  timer(3);
  EXPECT_EQ(at(F, 0), Log{motion(1)});
  expect_held();
  EXPECT_EQ(flags(), 0xFFFFFFFEu);
  EXPECT_TRUE(hidden());
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  expect_place(6200.0f, 0.0f, 8800.0f, 0x4000);
  EXPECT_EQ(timer(), 540);
  // 539 calls pass in silence and the 540th shows the actor and starts motion 47. ASSERT stops at
  // the first failure instead of repeating it hundreds of times.
  for (u32 i = 1; i < 540; ++i) ASSERT_EQ(at(F, 1), Log{}) << i;
  EXPECT_TRUE(hidden());
  EXPECT_EQ(at(F, 1), Log{motion(47)});
  EXPECT_FALSE(hidden());
  EXPECT_EQ(step(), 2u);
  running(true);
  EXPECT_EQ(at(F, 2), Log{});
  running(false);
  EXPECT_EQ(at(F, 2), Log{motion(48)});
  EXPECT_EQ(at(F, 3), Log{motion(80, 110, 1)});
  EXPECT_EQ(step(), 4u);
  // Motion 80: 10923 at frame 182, then 0xEE39 when frame 286 is reached.
  crossed = {182.0f};
  EXPECT_EQ(at(F, 4), Log{});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 10923u);
  crossed = {};
  reached = {286.0f};
  EXPECT_EQ(at(F, 4), Log{motion(7, 6, 1)});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0xEE39u);
  EXPECT_EQ(step(), 5u);
  // Motion 7: 1170 x speed per update in [16, 44).
  running(true);
  // The turn scales with the motion speed: 1170 * 1.5 is 1755 for one call.
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.5f);
  reached = {16.0f};
  EXPECT_EQ(at(F, 5), Log{});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0xEE39u - 1755u);
  // Once frame 44 is reached the window is closed, so the yaw stays where the previous call left
  // it.
  reached = {16.0f, 44.0f};
  EXPECT_EQ(at(F, 5), Log{});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0xEE39u - 1755u);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 100);
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
  reached = {16.0f};
  // The layer ends while the window is open: the turn is still applied on that call before the
  // step advances.
  running(false);
  EXPECT_EQ(at(F, 5), Log{motion(46, 0, 8)});
  // 100 - 1170 is -1070, stored as a wrapped 32-bit word and not cut to 16 bits.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 100u - 1170u);  // below 0 as a word
  EXPECT_EQ(step(), 6u);
  flag_set = 0;
  EXPECT_EQ(at(F, 6), (Log{{"flag", 347}}));
  expect_held();
  flag_set = 1;
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0);
  EXPECT_EQ(at(F, 6), (Log{{"flag", 347}, FINISH}));
  expect_held(0);
  EXPECT_EQ(flags(), 1u);
  EXPECT_EQ(step(), 7u);
  for (u32 s : {7u, 9u}) {
    // Past the last case the action still clears bit 0 and writes the hold on each call, which
    // would undo the release done by the finish.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 1);
    EXPECT_EQ(at(F, s), Log{});
    expect_held();
    EXPECT_EQ(flags(), 0u);
  }
}

}  // namespace
