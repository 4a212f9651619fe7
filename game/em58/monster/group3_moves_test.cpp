// The advance-spawn-retreat action (the budget from the actor list, the waves, the movement
// window, the retreat), the yaw curves, and the spin-and-rise action in both variants.
#include "game/em58/monster/em58_handler_test_fixture.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/em58/globals.h"

namespace {

namespace em = game::em58;
namespace gt = game::game_task;
using namespace em58_test;

// Plays the advance-spawn-retreat action, the yaw curve step and the spin-and-rise action against
// fakes that log their calls, with the monster, actor slots and curve lists laid out in guest
// memory. Tests enter an action at any step by writing the step, timer and speeds that step relies
// on, then run it frame by frame. The yaw curve step runs for real, also inside the spin action,
// so it leaves no log entry and shows only in the yaw and curve time. Its curve pointers must
// therefore be set before a step that uses them.
constexpr u32 SLOTS = 0x08C60000;
constexpr u32 OTHERS = 0x08C70000;
constexpr u32 MANAGER = 0x08C80000;
constexpr u32 YAW_LIST = 0x08C90000;

class Group3MovesTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    // Answers 1 once the test's frame is at or past the one asked for. The handler asks for 10 and
    // then 80 and moves on yes then no, so movement needs 10 <= frame < 80.
    fake_fn(game::eboot::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      guest_regs.r[R_V0] = guest_regs.f[12] <= frame ? 1 : 0;
    });
    logged(gt::actor_spawn_kind56_at_joint34::address, "spawn");
    // The angles passed must be the monster's own, starting at its pitch.
    logged(gt::actor_move_by_velocity::address, "move", [] {
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER + GAME_ACTOR_PITCH);
    });
    fake_fn(gt::spawn_task_object_em58::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER);
      log.push_back({"taskobject", guest_regs.r[R_A2]});
    });
    // The height arrives in f12, which a log entry does not hold, so it is kept apart in heights,
    // in call order.
    logged(em::em58_height_move_start::address, "heightstart", [this] {
      EXPECT_EQ(guest_regs.r[R_A2], 110u);
      heights.push_back(guest_regs.f[12]);
    });
    logged(em::em58_height_move_step::address, "heightstep");
  }
  // Fills the actor slots in order. A kind of 0 skips its slot without clearing it, so gaps are
  // possible but an old pointer there would stay.
  void others(std::initializer_list<u8> kinds) {
    u32 i = 0;
    for (u8 k : kinds) {
      if (k != 0) {
        psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * i, OTHERS + 0x1000 * i);
        psp_store_u8(OTHERS + 0x1000 * i + GAME_ACTOR_KIND_BYTE, k);
      }
      ++i;
    }
  }
  u32 count(const char* what) {
    u32 n = 0;
    for (const Call& c : log) n += c.what == what;
    return n;
  }
  f32 frame = 0.0f;  // layer 0's frame, as the frame test sees it
  std::vector<f32> heights;
};

TEST_F(Group3MovesTest, AdvanceStartCountsKind56AgainstTheBudget) {
  struct Case { std::vector<u8> kinds; u8 budget; };
  // In the third case the empty slots and kind 55 are passed over and two actors of kind 56 leave
  // 4 - 2 = 2. Six of them stop the budget at 0 instead of wrapping the byte to 255.
  const Case CASES[] = {{{}, 4}, {{56}, 3}, {{0, 55, 56, 0, 56}, 2}, {{56, 56, 56, 56, 56, 56}, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kinds.size());
    // Clears the pointers left by the previous case, which would otherwise be counted again.
    for (u32 i = 0; i < 20; ++i) psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * i, 0);
    u32 i = 0;
    for (u8 k : c.kinds) {
      if (k) {
        psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * i, OTHERS + 0x1000 * i);
        psp_store_u8(OTHERS + 0x1000 * i + GAME_ACTOR_KIND_BYTE, k);
      }
      ++i;
    }
    log.clear();
    set_step(0);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 2);
    run(em::em58_advance_spawn_retreat::address);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP), c.budget);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER), 4u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 140u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0u);
    EXPECT_EQ(ground(), 2u);
    EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), 20.0f);
    // The handler loads no A1 for the clear-velocity call, so its argument is taken from the log
    // itself and only the name and position are compared. The size check avoids reading a missing
    // entry.
    EXPECT_EQ(log, (std::vector<Call>{{"motion", 49}, {"clearvel", log.size() > 1 ? log[1].arg : 0}}));
  }
}

TEST_F(Group3MovesTest, AdvanceLastSlotCounts) {
  // Index 19 is the last of the twenty pointers the budget test clears; a loop that stopped one
  // short would leave the budget at 4.
  psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 19, OTHERS);
  psp_store_u8(OTHERS + GAME_ACTOR_KIND_BYTE, 56);
  set_step(0);
  run(em::em58_advance_spawn_retreat::address);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP), 3u);
}

TEST_F(Group3MovesTest, AdvanceWavesAndRetreatTiming) {
  others({56});
  set_step(0);
  run(em::em58_advance_spawn_retreat::address);
  frame = 0.0f;  // outside the window: no movement
  u32 frames = 0;
  std::vector<u32> spawn_frames;
  while (step() == 1 && frames < 400) {
    ++frames;
    const u32 before = count("spawn");
    run(em::em58_advance_spawn_retreat::address);
    if (count("spawn") != before) spawn_frames.push_back(frames);
  }
  // Waves on frames 141, 162, 183, 204, 225; the budget of 3 releases in the first three.
  EXPECT_EQ(spawn_frames, (std::vector<u32>{141, 162, 183}));
  // The timer must fall below zero, so 140 lasts 141 frames and each reload of 20 lasts 21: 141 +
  // 4 * 21 = 225. The wave counter starts at 4 but is tested before it is lowered, which gives
  // five waves; the fifth finds it at 0 and starts the retreat.
  EXPECT_EQ(frames, 225u);
  EXPECT_EQ(log.back(), (Call{"motion", 50}));
  EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), -20.0f);
  EXPECT_EQ(count("move"), 0u);
}

TEST_F(Group3MovesTest, AdvanceMovesOnlyInTheWindow) {
  // Both edges of the window: frame 10 already moves, frame 80 no longer does.
  for (auto [f, moves] : {std::pair<f32, bool>{9.0f, false}, {10.0f, true}, {79.0f, true}, {80.0f, false}}) {
    SCOPED_TRACE(f);
    log.clear();
    frame = f;
    for (u8 s : {1, 2}) {
      set_step(s);
      // A running motion keeps step 2 from ending, and the timer of 50 keeps step 1 from reaching
      // a wave, so only the window decides what is logged.
      running(true);
      psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 50);
      run(em::em58_advance_spawn_retreat::address);
    }
    EXPECT_EQ(count("move"), moves ? 2u : 0u);
  }
}

TEST_F(Group3MovesTest, RetreatNegatesTheCurrentSpeedAndEnds) {
  set_step(1);
  // With the timer at 0 and no waves or budget left, a single frame goes straight to the retreat
  // without a release.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0);
  psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 0);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 0);
  // A speed other than the usual 20 shows that the retreat flips the sign of the stored value and
  // does not load a constant.
  set_fl(GAME_ACTOR_FORWARD_SPEED, 7.5f);
  run(em::em58_advance_spawn_retreat::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), -7.5f);
  EXPECT_EQ(count("spawn"), 0u);
  running(false);
  run(em::em58_advance_spawn_retreat::address);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log.back().what, "enter20");
  log.clear();
  run(em::em58_advance_spawn_retreat::address);
  EXPECT_TRUE(log.empty());
}

// Calls the yaw curve step directly, on curve 1, with point lists written by the test.
class YawCurveTest : public Group3MovesTest {
 protected:
  // Writes (frame, degrees) pairs of 8 bytes each and points curve 1 at them; the table holds
  // 4-byte pointers, hence the + 4. A list must finish with a frame of 0 or below, since that is
  // what stops the search.
  void points(std::initializer_list<std::pair<s32, s32>> pts) {
    u32 p = YAW_LIST;
    for (auto [f, d] : pts) {
      psp_store_u32(p, static_cast<u32>(f));
      psp_store_u32(p + 4, static_cast<u32>(d));
      p += 8;
    }
    psp_store_u32(EM58_YAW_CURVES + 4, YAW_LIST);
  }
  // Returns v0 for one step at curve time t. The default yaw has bits above the low 16, so a
  // result cut to 16 bits would be noticed.
  u32 step_at(s16 t, u32 yaw = 0x30000) {
    psp_store_u16(MONSTER + EM58_MONSTER_CURVE_TIME, static_cast<u16>(t));
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, yaw);
    reg(R_A0) = MONSTER;
    reg(R_A1) = 1;
    call(em::em58_yaw_curve_step::address);
    return reg(R_V0);
  }
  u32 yaw() { return psp_load_u32(MONSTER + GAME_ACTOR_YAW); }
};

TEST_F(YawCurveTest, TurnsBySlopeInWholeDegrees) {
  set_fl(GAME_ACTOR_LAYER0_STEP, 1.0f);
  // The segment used is the one ending at the first point at or after the time: time 10 still
  // takes the slope up to frame 10, and time 11 takes the falling one after it.
  points({{0, 0}, {10, 10}, {20, 0}, {30, 5}, {40, 45}, {0, 0}});
  struct Case { s16 t; u32 added; };
  // 1 degree a frame: trunc(65536 / 360 + 0.5) = 182; -1: -181 kept to 16 bits; 0.5: 0; 4: 728.
  const Case CASES[] = {{5, 182}, {10, 182}, {11, 65355}, {25, 0}, {35, 728}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(step_at(c.t), 0u);
    EXPECT_EQ(yaw(), 0x30000u + c.added);
  }
  set_fl(GAME_ACTOR_LAYER0_STEP, 2.0f);  // two frames a tick: 2 degrees a tick
  EXPECT_EQ(step_at(5), 0u);
  // The segment's 10 frames take 10 / 2 = 5 ticks, so 10 degrees over 5 ticks is 2 a tick, and
  // trunc(65536 * 2 / 360 + 0.5) = 364.
  EXPECT_EQ(yaw(), 0x30000u + 364);
}

TEST_F(YawCurveTest, TimesZeroAndOneTurnNothing) {
  points({{0, 0}, {10, 100}, {0, 0}});
  set_fl(GAME_ACTOR_LAYER0_STEP, 1.0f);
  // These two times skip the search; the segment's slope would otherwise turn the yaw by 10
  // degrees.
  for (s16 t : {0, 1}) {
    reg(R_V0) = 9;
    EXPECT_EQ(step_at(t), 0u);
    EXPECT_EQ(yaw(), 0x30000u);
  }
}

TEST_F(YawCurveTest, EndsAndRestarts) {
  set_fl(GAME_ACTOR_LAYER0_STEP, 1.0f);
  points({{0, 0}, {10, 100}, {0, 0}});
  // An end frame of 0 reports the end but leaves the curve time at 11, so later calls would report
  // it again.
  EXPECT_EQ(step_at(11), 2u);
  EXPECT_EQ(yaw(), 0x30000u);
  EXPECT_EQ(psp_load_u16(MONSTER + EM58_MONSTER_CURVE_TIME), 11u);
  points({{0, 0}, {10, 100}, {-1, 0}});
  // A negative end frame reports the same 2 but also resets the curve time to 0, which restarts
  // the curve.
  EXPECT_EQ(step_at(11), 2u);
  EXPECT_EQ(yaw(), 0x30000u);
  EXPECT_EQ(psp_load_u16(MONSTER + EM58_MONSTER_CURVE_TIME), 0u);
}

TEST_F(Group3MovesTest, SpinStartAndWindUp) {
  set_step(0);
  run(em::em58_spin_rise_action::address, 0);
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 46}, {"curve", 6}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(ground(), 2u);
  // Step 1 while motion 46 plays: the curves and yaw curve 0.
  log.clear();
  running(true);
  // The curve pointer is loaded before the curve time is looked at, so it must hold an address
  // even when nothing turns.
  psp_store_u32(EM58_YAW_CURVES, YAW_LIST);
  run(em::em58_spin_rise_action::address, 0);
  EXPECT_EQ(log, (std::vector<Call>{{"curvestep", log.size() ? log[0].arg : 0}}));
  EXPECT_EQ(step(), 1u);
}

TEST_F(Group3MovesTest, SpinStartsByVariant) {
  // 5 shows that each non-zero variant tried here takes the fixed heights, not just 1.
  for (u32 variant : {0u, 1u, 5u}) {
    SCOPED_TRACE(variant);
    log.clear();
    heights.clear();
    set_step(1);
    // A motion that is over lets the first frame of step 1 go on to start the spin.
    running(false);
    psp_store_u32(EM58_YAW_CURVES, YAW_LIST);
    set_fl(GAME_ACTOR_TARGET_Y, 1000.0f);
    set_fl(GAME_ACTOR_POSITION_Y, 200.0f);
    set_fl(GAME_ACTOR_GROUND_HEIGHT, 0.0f);
    set_fl(GAME_ACTOR_LIFT_A, 0.0f);
    run(em::em58_spin_rise_action::address, variant);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 10u);
    EXPECT_EQ(kit::as_signed(psp_load_u32(MONSTER + EM58_MONSTER_TURN_SPEED)), -682);
    EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), variant == 0 ? 5.0f : 0.0f);  // (1000 - 200) / 160
    EXPECT_EQ(heights, variant == 0 ? std::vector<f32>{} : std::vector<f32>{2580.0f});
    // The task object is spawned after the climb is set up, so it is the last call in both kinds
    // of variant.
    EXPECT_EQ(log.back(), (Call{"taskobject", 1}));
    EXPECT_EQ(count("motion"), 1u);
  }
}

TEST_F(Group3MovesTest, SpinVariant0ClimbsAndStopsAtTheHeight) {
  set_step(2);
  running(true);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x10000);
  psp_store_u32(MONSTER + EM58_MONSTER_TURN_SPEED, static_cast<u32>(-682));
  // Stays at 10 throughout, because it is lowered only on frames where the motion has played out.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 10);
  set_fl(GAME_ACTOR_TARGET_Y, 100.0f);
  set_fl(GAME_ACTOR_POSITION_Y, 96.0f);
  set_fl(GAME_ACTOR_LIFT_A, 3.0f);
  run(em::em58_spin_rise_action::address, 0);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x10000u - 682);
  // The rest is 100 - 96 = 4, above the lift of 3, so the full lift is applied. On the next frame
  // only 1 is left and the lift is cut to it.
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 99.0f);
  run(em::em58_spin_rise_action::address, 0);
  EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), 1.0f);  // cut to the remainder
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 100.0f);
  EXPECT_EQ(step(), 2u);  // the spin-up frames are not done while the motion plays
  // Above the target: the negative remainder puts it on the height at once.
  set_fl(GAME_ACTOR_POSITION_Y, 150.0f);
  set_fl(GAME_ACTOR_LIFT_A, 2.0f);
  // The rest is 100 - 150 = -50; the lift of 2 is larger, so it becomes -50 and the monster drops
  // the whole way in one frame.
  run(em::em58_spin_rise_action::address, 0);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 100.0f);
}

TEST_F(Group3MovesTest, SpinUpThenStep3ByVariant) {
  for (u32 variant : {0u, 1u}) {
    SCOPED_TRACE(variant);
    log.clear();
    heights.clear();
    set_step(2);
    running(false);
    psp_store_u32(MONSTER + EM58_MONSTER_TURN_SPEED, static_cast<u32>(-682));
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 10);
    set_fl(GAME_ACTOR_TARGET_Y, 100.0f);
    // Variant 0 must already be near its target or it would stay in step 2 after the timer runs
    // out; variant 1 makes no such check.
    set_fl(GAME_ACTOR_POSITION_Y, variant == 0 ? 100.0f : 0.0f);
    set_fl(GAME_ACTOR_LIFT_A, 0.0f);
    u32 frames = 0;
    while (step() == 2 && frames < 20) {
      ++frames;
      run(em::em58_spin_rise_action::address, variant);
    }
    // The run that lowers the timer to 0 goes on to change the step, so ten frames are enough.
    EXPECT_EQ(frames, 10u);
    // Each of the ten frames takes 113 off the turn speed, so the spin ends the step at -1812.
    EXPECT_EQ(kit::as_signed(psp_load_u32(MONSTER + EM58_MONSTER_TURN_SPEED)), -682 - 1130);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 10u);
    EXPECT_EQ(heights, variant == 0 ? std::vector<f32>{} : std::vector<f32>{2930.0f});
    // The height move is stepped before the step changes, so the tenth frame counts too.
    EXPECT_EQ(count("heightstep"), variant == 0 ? 0u : 10u);
  }
}

TEST_F(Group3MovesTest, SpinVariant0WaitsUntilNearTheHeight) {
  set_step(2);
  running(false);
  // The frame count is already done, which leaves the distance to the target as the only
  // condition.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0);
  set_fl(GAME_ACTOR_TARGET_Y, 500.0f);
  set_fl(GAME_ACTOR_POSITION_Y, 400.0f);
  set_fl(GAME_ACTOR_LIFT_A, 0.0f);
  run(em::em58_spin_rise_action::address, 0);
  EXPECT_EQ(step(), 2u);  // exactly 100.0 away
  // The lift of 0 is larger than the rest of -99.5, so it is cut to that and the monster lands on
  // 500 before the distance is checked. The check then sees 0, not 99.5.
  set_fl(GAME_ACTOR_POSITION_Y, 599.5f);
  run(em::em58_spin_rise_action::address, 0);
  EXPECT_EQ(step(), 3u);
}

TEST_F(Group3MovesTest, SpinStep3RestartsMotion47ThenCloses) {
  set_step(3);
  running(false);
  // The speed step 2 leaves behind, -682 - 10 * 113.
  psp_store_u32(MONSTER + EM58_MONSTER_TURN_SPEED, static_cast<u32>(-1812));
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 10);
  u32 frames = 0;
  while (step() == 3 && frames < 20) {
    ++frames;
    run(em::em58_spin_rise_action::address, 1);
  }
  // Here the timer has to go below zero: ten frames bring it from 10 to 0, each restarting the
  // motion, and the eleventh closes.
  EXPECT_EQ(frames, 11u);
  EXPECT_EQ(count("motion"), 11u);  // ten restarts of 47, then 48
  // The height step comes before the played-out check, so the closing frame makes it as well.
  EXPECT_EQ(count("heightstep"), 11u);
  // The ten restarts each give back 113, which undoes step 2's change; the closing frame leaves
  // the speed as it is.
  EXPECT_EQ(kit::as_signed(psp_load_u32(MONSTER + EM58_MONSTER_TURN_SPEED)), -682);
  EXPECT_EQ(log[log.size() - 2], (Call{"motion", 48}));
  EXPECT_EQ(log.back(), (Call{"curve", 7}));
  // While the motion plays step 3 only turns.
  set_step(3);
  running(true);
  log.clear();
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0);
  // Variant 0 makes no height call in step 3, so the log stays empty and the yaw alone changes.
  run(em::em58_spin_rise_action::address, 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), static_cast<u32>(-682));
}

TEST_F(Group3MovesTest, SpinClosingAndFloorRule) {
  set_step(4);
  running(false);
  psp_store_u32(EM58_YAW_CURVES + 4, YAW_LIST);
  // Below the ground height of 1, so the clamp at the end of the call has to lift it.
  set_fl(GAME_ACTOR_POSITION_Y, -5.0f);
  set_fl(GAME_ACTOR_GROUND_HEIGHT, 1.0f);
  run(em::em58_spin_rise_action::address, 0);
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(log.back().what, "enter20");
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 1.0f);
  log.clear();
  set_fl(GAME_ACTOR_POSITION_Y, -5.0f);
  // Step 5 matches no branch, yet the clamp still runs because it sits after all of them.
  run(em::em58_spin_rise_action::address, 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 1.0f);
}

}  // namespace

namespace {

TEST_F(Group3MovesTest, SpinClosingRunsTheCurveAndYawCurve1) {
  // Yaw curve 1 at time 5 on a one-degree-a-frame segment: +182; curve 0 would turn by 5 degrees.
  const u32 list0 = YAW_LIST + 0x100;
  // The two curves differ in slope at the same time, 1 degree against 5, so a wrong curve would
  // add 910 instead of 182.
  for (auto [p, f, d] : {std::tuple<u32, s32, s32>{YAW_LIST, 0, 0}, {YAW_LIST + 8, 10, 10}, {YAW_LIST + 16, 0, 0},
                         {list0, 0, 0}, {list0 + 8, 10, 50}, {list0 + 16, 0, 0}}) {
    psp_store_u32(p, static_cast<u32>(f));
    psp_store_u32(p + 4, static_cast<u32>(d));
  }
  psp_store_u32(EM58_YAW_CURVES, list0);
  psp_store_u32(EM58_YAW_CURVES + 4, YAW_LIST);
  set_fl(GAME_ACTOR_LAYER0_STEP, 1.0f);
  psp_store_u16(MONSTER + EM58_MONSTER_CURVE_TIME, 5);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x20000);
  set_step(4);
  // Keeps the action in step 4, so the curve calls are seen without the end.
  running(true);
  run(em::em58_spin_rise_action::address, 0);
  EXPECT_EQ(log, (std::vector<Call>{{"curvestep", log.empty() ? 0 : log[0].arg}}));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x20000u + 182);
  EXPECT_EQ(step(), 4u);
}

}  // namespace
