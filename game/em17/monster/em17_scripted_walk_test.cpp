// The scripted walk through its step table: the placement, the timers, the walk and its distance,
// the effect group at the walk's frames, the turns, the spawns, and the wait for flag 337.
#include "game/em17/monster/em17_handler_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game_records/em17/globals.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

// The handler passes this pointer on without reading through it, so the value only has to be
// recognisable in the spawn's a0.
constexpr u32 MANAGER = 0x08C70000;
// The index is the step number, and each address has to be one of the handler's inner entries or
// the table jump has nowhere to land.
const u32 STEPS[11] = {0x09d25564, 0x09d25608, 0x09d25678, 0x09d2573c, 0x09d2583c, 0x09d25970,
                       0x09d259ac, 0x09d25a50, 0x09d25aa8, 0x09d25c0c, 0x09d25c40};
constexpr u32 F = em::em17_action_scripted_walk_flag_337::address;

// Replaces the handler's callees with fakes that check their arguments and append to a log. The
// tests steer the fakes' answers through the fields at the end of the class, then compare the log,
// the recorded layers and windows, and the monster's memory.
class ScriptedWalkTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    // The handler reads its jump targets from guest memory, so the table has to be filled before
    // any step can run.
    for (u32 s = 0; s < 11; ++s) psp_store_u32(EM17_SCRIPTED_STEPS + 4 * s, STEPS[s]);
    // The start frame travels in a3, apart from the motion code that the log keeps, so it is
    // captured on its own.
    logged(gt::actor_set_motion::address, "motion", [this] { start_frame = guest_regs.r[R_A3]; });
    logged(gt::actor_set_layer_motion::address, "layer", [this] { layers.push_back({guest_regs.r[R_A1], guest_regs.r[R_T0]}); });
    logged(gt::actor_reset_size_percent::address, "size");
    // The upper half of the result is deliberately not zero, which lets the placement test see
    // that the handler masks the yaw to 16 bits.
    logged(gt::yaw_between_points::address, "yaw", [] {
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(guest_regs.r[R_A2], MONSTER + GAME_ACTOR_TARGET_POINT);
      guest_regs.r[R_V0] = 0x77772000;
    });
    logged(eb::actor_id666_matches_record::address, "here", [this] { guest_regs.r[R_V0] = here; });
    logged(gs::managed_object_spawn_class_b::address, "class13");
    // Remembers where the handler put its scratch vector and fills it with 7, 8, 9 and 10. The
    // later spawn fakes compare against this address, so the joint call must come before them.
    logged(eb::model_joint_position_get::address, "joint", [this] {
      EXPECT_EQ(guest_regs.r[R_A2], 36u);
      scratch = guest_regs.r[R_A1];
      for (u32 i = 0; i < 4; ++i) psp_store_float(scratch + 4 * i, 7.0f + i);
    });
    logged(gs::spawn_class02_on_entity::address, "class02", [this] {
      EXPECT_EQ(guest_regs.r[R_A2], 9u);
      EXPECT_EQ(guest_regs.r[R_T0], scratch);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
    });
    fake_fn(gs::spawn_class0d_at_position::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], scratch);
      EXPECT_EQ(psp_load_float(scratch), 7.0f);
      EXPECT_EQ(guest_regs.f[12], 4.0f);
      log.push_back({"class0d", guest_regs.r[R_A1]});
    });
    logged(gs::spawn_class14_at_entity_point::address, "effect", [] {
      EXPECT_EQ(guest_regs.r[R_A1], 26u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
    });
    // Seven of the eight arguments are checked on the spot; the last, in t3, goes into the log for
    // the test to compare.
    fake_fn(gt::spawn_task_object_09::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER);
      EXPECT_EQ((std::vector<u32>{guest_regs.r[R_A2], guest_regs.r[R_A3], guest_regs.r[R_T0], guest_regs.r[R_T1],
                                  guest_regs.r[R_T2]}),
                (std::vector<u32>{34, 4, 1, 0, 0}));
      log.push_back({"object", guest_regs.r[R_T3]});
    });
    logged(em::em17_end_action::address, "ground");
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
      EXPECT_EQ(guest_regs.r[R_A1], 337u);
      log.push_back({"flag", 337});
      guest_regs.r[R_V0] = flag;
    });
    // Answers 1 for frames from cross_from up to but not including cross_to. The defaults are
    // equal, so the range is empty and no frame counts as crossed. Each frame asked about is
    // recorded in order.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER + GAME_ACTOR_ANIMATOR);
      windows.push_back(guest_regs.f[12]);
      guest_regs.r[R_V0] = guest_regs.f[12] >= cross_from && guest_regs.f[12] < cross_to ? 1 : 0;
    });
    // A frame counts as reached from its own value onward, and the default of -1 reaches none of
    // the frames the handler asks about.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      guest_regs.r[R_V0] = guest_regs.f[12] <= frame ? 1 : 0;
    });
    // Starting with all eight low bits set makes a single cleared bit visible: 0xFF turns into
    // 0xFD.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  }
  // Runs one update with empty records, so later checks see that update alone. The two marks are
  // zeroed first, so a 5 found afterwards was written by this very run.
  void step_run() {
    log.clear();
    layers.clear();
    windows.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    run(F);
  }
  void timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  // start_frame begins at 0xEE, a value the handler never passes, so a motion call that was not
  // made cannot look like a start frame of 80 or 0.
  u32 here = 1, flag = 0, start_frame = 0xEE, scratch = 0;
  f32 frame = -1.0f, cross_from = -1.0f, cross_to = -1.0f;
  std::vector<std::vector<u32>> layers;
  std::vector<f32> windows;
};

// Step 11 is the first value after the table and 255 the largest a byte holds. None of them may
// call anything, yet the marks still appear because they are written ahead of the bound check.
TEST_F(ScriptedWalkTest, EveryUpdateMarksAndStepsPastTheTableDoNothing) {
  for (u8 s : {u8{11}, u8{12}, u8{255}}) {
    set_step(s);
    step_run();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), 5u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
  }
}

TEST_F(ScriptedWalkTest, PlacementAndTheFirstTimer) {
  // Pitch and roll start at 9 so that the zeros expected below must come from the placement.
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 9);
  psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 9);
  step_run();
  EXPECT_EQ(whats(), (Strings{"size", "yaw", "motion"}));
  EXPECT_EQ(log[2].arg, 1u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION), 9840.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 2.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Z), 13000.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT), 10740.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8), 14275.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x2000u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
  EXPECT_EQ(timer(), 296u);
  u32 frames = 0;
  // The limit of 400 keeps the loop from running forever if the step never advances. The count
  // goes from 296 to 0, and the update that reaches 0 also advances.
  while (step() == 1 && frames < 400) {
    step_run();
    ++frames;
  }
  EXPECT_EQ(frames, 296u);
  // step_run empties the list each time, so these three calls all belong to the final update.
  EXPECT_EQ(layers, (std::vector<std::vector<u32>>{{1002, 0}, {1225, 1}, {1402, 2}}));
  EXPECT_EQ(timer(), 300u);
}

TEST_F(ScriptedWalkTest, WalkEndsWithinTwoHundredOrOnItsTimer) {
  struct Case { f32 dx, dy, dz; u32 timer; bool ends; };
  // 120 and 160 give the square root of 40000, exactly 200, which ends the walk. With 161 it is
  // about 200.8 and the walk continues. The 5000 in y leaves a level distance of 10, and the last
  // case is 900 away but on its final count.
  const Case cases[] = {{120.0f, 0.0f, 160.0f, 9, true},   // exactly 200
                        {120.0f, 0.0f, 161.0f, 9, false}, {0.0f, 5000.0f, 10.0f, 9, true},  // y does not count
                        {900.0f, 0.0f, 0.0f, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dz << " timer " << c.timer);
    set_step(2);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION, 100.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, 50.0f);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, 100.0f + c.dx);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 4, c.dy);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, 50.0f + c.dz);
    // Layer 1 is kept playing so that no restart of its motion mixes with the calls expected
    // below.
    running(true, 1);
    timer(c.timer);
    step_run();
    // The timer drops in all four cases, including those that end by distance.
    EXPECT_EQ(timer(), c.timer - 1);
    EXPECT_EQ(step(), c.ends ? 3u : 2u);
    EXPECT_EQ(log, c.ends ? (std::vector<Call>{{"motion", 104}}) : std::vector<Call>{});
  }
  // The monster is still 900 away from the last case and the timer has counts left, so the only
  // expected action is the restart of layer 1.
  set_step(2);
  running(false, 1);
  timer(5);
  step_run();
  EXPECT_EQ(layers, (std::vector<std::vector<u32>>{{1225, 1}}));
}

TEST_F(ScriptedWalkTest, WalkFramesRunTheEffectGroupOnce) {
  set_step(3);
  cross_from = 60.0f;
  cross_to = 100.0f;  // crosses both 68 and 94: the group runs once
  step_run();
  // Frame 68 already answers yes, so 94 and 204 are not asked about, while the test for 250 is
  // made regardless.
  EXPECT_EQ(windows, (std::vector<f32>{68.0f, 250.0f}));
  EXPECT_EQ(whats(), (Strings{"here", "class13", "joint", "class02", "class0d"}));
  EXPECT_EQ(log[4].arg, 20u);
  EXPECT_EQ(step(), 3u);
  // With a 0 from the record match, the group stops after that one query and spawns nothing.
  here = 0;
  cross_from = 200.0f;
  cross_to = 260.0f;  // 204 and 250: the group (not here) before the step
  step_run();
  EXPECT_EQ(windows, (std::vector<f32>{68.0f, 94.0f, 204.0f, 250.0f}));
  EXPECT_EQ(whats(), (Strings{"here", "motion"}));
  EXPECT_EQ(start_frame, 80u);
  EXPECT_EQ(step(), 4u);
  here = 1;
  // The range holds 400 but none of the effect frames, so only the three layer motions are
  // expected even though the monster matches again.
  cross_from = 390.0f;
  cross_to = 410.0f;
  step_run();
  EXPECT_EQ(whats(), (Strings{"layer", "layer", "layer"}));
  EXPECT_EQ(layers, (std::vector<std::vector<u32>>{{1001, 0}, {1225, 1}, {1401, 2}}));
  EXPECT_EQ(step(), 5u);
}

TEST_F(ScriptedWalkTest, TurnsAfterTheWalk) {
  set_step(5);
  running(true, 1);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1000);
  step_run();
  EXPECT_TRUE(log.empty());
  running(false, 1);
  step_run();
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 5}}));
  // 0x1000 - 0x4000 wraps below zero, and the full 32-bit result is stored.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0xFFFFD000u);
  EXPECT_EQ(step(), 6u);
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_END, 64.0f);
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.5f);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 10000);
  running(true);
  step_run();
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 10000u - 768u);  // 16384 / 32 x 1.5
  EXPECT_TRUE(log.empty());
  running(false);
  step_run();  // turns on the update it advances too
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 10000u - 1536u);
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 110}}));
  EXPECT_EQ(timer(), 4u);
  EXPECT_EQ(step(), 7u);
  // Half of 100 is 50, and 16384 / 50 = 327.68 has a fraction, unlike the 768 above, so this case
  // shows the truncation.
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_END, 100.0f);
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
  set_step(6);
  running(true);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0);
  step_run();
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0u - 327u);  // 327.68 truncated
}

TEST_F(ScriptedWalkTest, SpawnEffectsAndTheLastMotions) {
  set_step(7);
  // No frame is crossed yet, so the step must hold without spawning.
  step_run();
  EXPECT_TRUE(log.empty());
  cross_from = 130.0f;
  cross_to = 140.0f;
  step_run();
  EXPECT_EQ(log, (std::vector<Call>{{"object", 55}}));
  EXPECT_EQ(step(), 8u);
  struct Case { f32 frame; u16 counter; Strings calls; u32 flags; };
  // The cases sit on the edges: 64 and 208 belong to their ranges, 88 and 268 do not. 267 is
  // inside the second range, but its counter of 9 is not a multiple of four.
  const Case cases[] = {{64.0f, 8, {"effect"}, 0}, {88.0f, 8, {}, 0}, {100.0f, 8, {}, 0}, {208.0f, 8, {"effect"}, 1},
                        {267.0f, 9, {}, 0}, {268.0f, 8, {}, 0}};
  running(true);
  timer(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    frame = c.frame;
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, c.counter);
    step_run();
    EXPECT_EQ(whats(), c.calls);
    if (!c.calls.empty()) { EXPECT_EQ(log[0].arg, 26u); }
  }
  EXPECT_EQ(timer(), 4u);  // counted only once layer 0 has ended
  running(false);
  // Frame 0 is outside both effect ranges, so the log stays free of effects. Three updates take
  // the timer from 4 to 1; the fourth, below, reaches 0 and moves on.
  frame = 0.0f;
  for (u32 i = 0; i < 3; ++i) step_run();
  EXPECT_EQ(step(), 8u);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  step_run();
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 114}}));
  EXPECT_EQ(step(), 9u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
  running(true, 1);
  step_run();
  EXPECT_TRUE(log.empty());
  running(false, 1);
  step_run();
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 1}}));
  EXPECT_EQ(step(), 10u);
}

TEST_F(ScriptedWalkTest, WaitsForFlag337) {
  set_step(10);
  // The value 2 shows that the handler compares with 1 and does not accept just any nonzero
  // answer.
  for (u32 f : {0u, 2u}) {
    flag = f;
    step_run();
    EXPECT_EQ(whats(), (Strings{"flag"}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), 5u);
  }
  flag = 1;
  step_run();
  EXPECT_EQ(whats(), (Strings{"flag", "ground"}));
  // step_run's own zero was overwritten with 5 at entry, so a 0 here proves that the final step
  // cleared the mark.
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), 0u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 0u);
  EXPECT_EQ(step(), 10u);
}

}  // namespace
