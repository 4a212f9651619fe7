// The em59 path walk: the step table's dispatch and the held bytes, the placing and first facing,
// the timed approaches with their radii, the second way point, the mode flag's frame 50 and the
// fall-through into step 3's test, the wait for progress flag 341 and the end.
#include <gtest/gtest.h>

#include "game/em59/monster/em59_handler_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/em59/globals.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<Call>;
constexpr u32 WALK = em::em59_action_path_walk::address;
// Only its value matters: the handler hands this pointer to the progress test, whose fake never
// reads through it.
constexpr u32 STATE = 0x08CB0000;

// Every routine the walk calls is replaced by a logging fake, so a test compares the order of the
// calls and the a1 each received. Where the handler sets no a1, the log shows what was left there:
// 0xA1A1A1A1 if no earlier call was made in that run, 0xDEAD0005 after one.
class Em59PathWalkTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    // One word for each step 0 to 6, in step order, because the handler jumps to whatever word the
    // table holds. Step 3's inner test at 0x09d234fc is not among them: step 2 reaches it by a
    // goto.
    const u32 STEPS[] = {0x09d2334c, 0x09d233ec, 0x09d234c4, 0x09d234f8, 0x09d2353c, 0x09d235d8, 0x09d23674};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(EM59_PATH_STEP_TABLE + 4 * i, STEPS[i]);
    psp_store_u32(GAME_STATE_PTR, STATE);
    logged(gt::actor_set_size_percent::address, "size");
    logged(gt::yaw_between_points::address, "yaw", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      // The logged number is the x of the way point being faced, so 10091 in a log means the first
      // point and 10384 the second.
      log.back().arg = static_cast<u32>(fl(GAME_ACTOR_TARGET_POINT));
      // Wider than 16 bits on purpose: the handler must keep only the low half, 0xABCD.
      reg(R_V0) = 0x5ABCD;
      expect_frame(128, 12);
      expect_saved(8, R_S0);
    });
    logged(em::em59_mode_flag_on::address, "on");
    logged(em::em59_mode_flag_off::address, "off");
    logged_any(eb::animation_frame_window_test::address, "window", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.f[12], 50.0f);
      reg(R_V0) = crossing;
    });
    logged_any(eb::progress_flag_test::address, "progress", [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = progress;
    });
    logged(em::em59_action_finish::address, "finish");
  }
  u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  void set_timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  // The monster at (dx, 999, dz) from the way point.
  void away(f32 dx, f32 dz) {
    // Offsets are taken from the way point stored at the moment of the call, so a test must set
    // the target first. The height is absolute, not an offset.
    set_fl(GAME_ACTOR_POSITION, fl(GAME_ACTOR_TARGET_POINT) + dx);
    set_fl(GAME_ACTOR_POSITION_Y, 999.1f);  // its every byte matters
    set_fl(GAME_ACTOR_POSITION_Z, fl(GAME_ACTOR_TARGET_POINT + 8) + dz);
  }
  // Both fields are written before the step is looked at, so they must read 5 after any run, even
  // one whose step has no table entry.
  void expect_held() {
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), 5u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
  }
  u32 crossing = 0, progress = 0;
};

TEST_F(Em59PathWalkTest, PlacesTheMonsterAndFacesTheFirstPoint) {
  set_step(0);
  // The fields below start out non-zero so that the clearing done by step 0 can be seen.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 7);
  psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 8);
  // Placing writes x, y and z only, 12 bytes, although the approach later copies 16.
  set_fl(GAME_ACTOR_TARGET_POINT + 12, 3.0f);
  run(WALK);
  EXPECT_EQ(log, (Log{{"size", 0xA1A1A1A1}, {"yaw", 10091}, {"on", 0xDEAD0005}, {"motion", 2}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(collision(), 0u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION), 9712.0f);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 0.0f);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Z), 13303.0f);
  EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT + 8), 7312.0f);
  EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT + 12), 3.0f);  // the fourth word stays
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0xABCDu);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(timer(), 600u);
  expect_held();
}

TEST_F(Em59PathWalkTest, ApproachStepsEndAtTheirRadiusOrTheTimer) {
  struct Case {
    u32 step;
    f32 distance;
    u32 timer;
    bool ends;
    Log log;
    u32 timer_after;
  };
  // Rows 1 and 2 set the radius as inclusive: 200.0 ends step 1, 200.5 does not. In row 3 the
  // timer goes from 1 to 0 and ends the step at any distance. Step 4 restarts the timer at 600
  // when it ends, while steps 1 and 5 leave the counted value. A timer of 0 becomes 0xFFFFFFFF,
  // which is -1 when read as signed, and so ends the step too.
  const Case CASES[] = {
      {1, 200.0f, 50, true, {{"yaw", 10384}, {"motion", 1}}, 49},
      {1, 200.5f, 50, false, {}, 49},
      {1, 5000.0f, 1, true, {{"yaw", 10384}, {"motion", 1}}, 0},
      {4, 1300.0f, 50, true, {{"on", 0xA1A1A1A1}}, 600},
      {4, 1300.5f, 50, false, {}, 49},
      {5, 2000.0f, 50, true, {{"motion", 1}}, 49},
      {5, 2000.5f, 0, true, {{"motion", 1}}, 0xFFFFFFFF},
      {5, 2000.5f, 2, false, {}, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(c.step);
    // Set again for each case, since the end of step 1 overwrites the target with the second way
    // point.
    set_fl(GAME_ACTOR_TARGET_POINT, 100.0f);
    set_fl(GAME_ACTOR_TARGET_POINT + 4, -400.0f);  // heights do not count
    set_fl(GAME_ACTOR_TARGET_POINT + 8, 200.0f);
    // 0.6 and 0.8 are the legs of a right triangle with hypotenuse 1, so a distance of 200 gives
    // offsets of 120 and 160.
    away(c.distance * 0.6f, c.distance * 0.8f);
    set_timer(c.timer);
    run(WALK);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(step(), c.ends ? c.step + 1 : c.step);
    EXPECT_EQ(timer(), c.timer_after);
    expect_held();
  }
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 999.1f);  // the walk never writes the position after placing
}

TEST_F(Em59PathWalkTest, FrameFiftyThenTheMotionsEnd) {
  struct Case {
    u32 crossing;
    bool playing;
    Log log;
    u32 step_after;
  };
  // Step 2 runs on into step 3's test within the same call. In the last row both conditions hold,
  // so the step is raised twice, 2 to 3 to 4. In the third row only the motion's end raises it.
  const Case CASES[] = {
      {0, true, {{"window", 0}}, 2},
      {1, true, {{"window", 0}, {"off", 0xDEAD0005}}, 3},
      {0, false, {{"window", 0}, {"motion", 2}}, 3},  // an ended motion moves on before frame 50
      {1, false, {{"window", 0}, {"off", 0xDEAD0005}, {"motion", 2}}, 4},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(2);
    // 5 is a marker: the timer reads 600 afterwards only if the walk motion was started.
    set_timer(5);
    crossing = c.crossing;
    running(c.playing, 0);
    run(WALK);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(step(), c.step_after);
    EXPECT_EQ(timer(), c.playing ? 5u : 600u);
  }
  // Entered through its own table word, step 3 looks at the layer flags alone, so no window call
  // is logged.
  set_step(3);
  running(true, 0);
  run(WALK);
  EXPECT_TRUE(log.empty());
  running(false, 0);
  run(WALK);
  EXPECT_EQ(log, (Log{{"motion", 2}}));
  EXPECT_EQ(step(), 4u);
}

TEST_F(Em59PathWalkTest, WaitsForProgressFlag341) {
  // The handler compares the answer with exactly 1, so 2 keeps it waiting just as 0 does.
  for (const u32 answer : {0u, 2u}) {
    set_step(6);
    progress = answer;
    run(WALK);
    EXPECT_EQ(log, (Log{{"progress", 341}}));
    EXPECT_EQ(step(), 6u);
  }
  progress = 1;
  run(WALK);
  EXPECT_EQ(log, (Log{{"progress", 341}, {"finish", 0xDEAD0005}}));
  EXPECT_EQ(step(), 7u);
  // Steps of 7 and above fail the bound check and never index the table; the run writes the two
  // held fields and leaves.
  for (const u32 s : {7u, 8u, 255u}) {
    set_step(s);
    psp_store_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    run(WALK);
    EXPECT_TRUE(log.empty());
    expect_held();
  }
}

}  // namespace
