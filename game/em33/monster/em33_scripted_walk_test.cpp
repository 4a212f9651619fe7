// The em33 scripted walk: each step through the overlay's table, its timers and motion ends, the
// placing at the two spots, the step-2 distance, the class-0x04 burst with the new motion code,
// the task object at frame 90 and the rest at flag 339.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em33.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em33/globals.h"

namespace {

namespace em = game::em33;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// Runs the walk one update at a time against emulated memory and compares what it left behind. The
// fixture fills the step table the walk jumps through and replaces the functions it calls with
// fakes that check their argument registers. Most fakes also append a word to the log, in call
// order, so one comparison shows both which calls were made and in what sequence. A test sets the
// monster's fields, names a step and a motion state through run, then reads the log, the step byte
// and the timer. The frame and flag fakes do not log; they answer from crossed and flag, which
// have to be set before run.
constexpr u32 MONSTER = 0x08C00000, MANAGER = 0x08C10000, STATE = 0x08C20000;
using Log = std::vector<std::string>;

class Em33ScriptedWalkTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em33::kit_register_module);
    // The walk loads its jump target from guest memory at table + 4 * step, so the entries must
    // stand in step order: step 3 reads the word at +12. A swapped pair would run another step's
    // code under the wrong number.
    const u32 steps[13] = {em::psp_func_09D1D8B4::address, em::psp_func_09D1D95C::address,
                           em::psp_func_09D1D9B4::address, em::psp_func_09D1DA5C::address,
                           em::psp_func_09D1DAA0::address, em::psp_func_09D1DAE4::address,
                           em::psp_func_09D1DB70::address, em::psp_func_09D1DBA8::address,
                           em::psp_func_09D1DBD8::address, em::psp_func_09D1DC10::address,
                           em::psp_func_09D1DC60::address, em::psp_func_09D1DCDC::address,
                           em::psp_func_09D1DD10::address};
    for (u32 i = 0; i < 13; ++i) psp_store_u32(EM33_WALK_STEPS + 4 * i, steps[i]);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(GAME_STATE_PTR, STATE);
    // Storing 1000 + the code as the motion id shows when step 9 reads that field. The burst gets
    // 1039 only if the id is loaded after motion 39 has been set; an earlier read would pass on
    // the old id.
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1000 + reg(R_A1));
      note("motion " + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::actor_reset_size_percent::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("size");
    });
    // The answer is wider than 16 bits on purpose: the walk keeps the low half, so 0x12345 has to
    // arrive in the yaw as 0x2345.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      reg(R_V0) = 0x12345;
      note("bearing");
    });
    fake_fn(gs::spawn_class04_timed_on_entity::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 8u);
      EXPECT_EQ(reg(R_A2), 90u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      note("burst " + std::to_string(reg(R_A3)));
    });
    // The answer is handed back as it is, so a test can also try values other than 0 and 1.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 90.0f);
      reg(R_V0) = crossed;
    });
    // Seven arguments: the first four travel in a0 to a3, the rest in t0 to t2. The first is the
    // pointer read from TASK_OBJECT_MANAGER_PTR, not the address of that global.
    fake_fn(gt::spawn_task_object_08::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), MONSTER);
      EXPECT_EQ(reg(R_A2), 23u);
      EXPECT_EQ(reg(R_A3), 8u);
      EXPECT_EQ(reg(R_T0), 4u);
      EXPECT_EQ(reg(R_T1), 0u);
      EXPECT_EQ(reg(R_T2), 0u);
      note("task");
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 339u);
      reg(R_V0) = flag;
    });
    // Changes nothing in the monster, so after this call the step byte still shows what the walk
    // itself left there.
    fake_fn(em::em33_return_to_rest::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("rest");
    });
  }
  void note(const std::string& s) { log.push_back(s); }
  // Bit 0 of the layer flags is set while the motion runs. The finished value 0xFFFE sets all the
  // other bits, so a test of the whole word instead of bit 0 would fail here. The two hold fields
  // are zeroed first, so finding 5 in both proves that this very update wrote them. The timer is
  // left alone; a test whose step counts must set it beforehand.
  void run(u32 step_value, bool finished = false) {
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step_value);
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, finished ? 0xFFFE : 1);
    psp_store_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    log.clear();
    reg(R_A0) = MONSTER;
    call(em::em33_scripted_walk::address);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), 5u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
  }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  void timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  void expect_at(u32 field, f32 x, f32 y, f32 z) {
    EXPECT_EQ(psp_load_float(MONSTER + field), x);
    EXPECT_EQ(psp_load_float(MONSTER + field + 4), y);
    EXPECT_EQ(psp_load_float(MONSTER + field + 8), z);
  }
  Log log;
  // Raw answers of the frame test and the flag test; the walk acts on exactly 1.
  u32 crossed = 0, flag = 0;
};

// 13 is the first value past the table and 200 lies far beyond it. Both must skip the jump, which
// would otherwise load a word from behind the last entry, yet the hold values are still written
// because they come before the range check.
TEST_F(Em33ScriptedWalkTest, StepsBeyondTwelveOnlyHold) {
  for (u32 s : {13u, 200u}) {
    run(s);
    EXPECT_EQ(step(), s);
    EXPECT_EQ(log, Log{});
  }
}

TEST_F(Em33ScriptedWalkTest, StartPlacesTheMonster) {
  // Every field the step should clear starts nonzero, so a skipped store shows. Of the flags only
  // bit 1 may go: 0xFF becomes 0xFD.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 3);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 7);
  psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 7);
  psp_store_u32(MONSTER + GAME_ACTOR_POSITION + 12, 0x5EED);
  psp_store_u32(MONSTER + GAME_ACTOR_TARGET_POINT + 12, 0x5EED);
  run(0);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION + 12), 0x5EEDu);  // only x, y, z are placed
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_TARGET_POINT + 12), 0x5EEDu);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(log, (Log{"size", "bearing", "motion 1"}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  expect_at(GAME_ACTOR_POSITION, 12773.0f, 1200.0f, 3971.0f);
  expect_at(GAME_ACTOR_TARGET_POINT, 12368.0f, 1240.0f, 4606.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x2345u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(timer(), 140u);
}

// The timer is lowered before it is tested and is compared as signed, so both 1 (to 0) and 0 (to
// -1) end the step, while 2 leaves 1 and stays. Step 1 then loads 600 for the walk; steps 7 and 9
// load nothing, so 0 remains.
TEST_F(Em33ScriptedWalkTest, TimedSteps) {
  const struct {
    u32 step, before;
    Log calls;
    u32 next, after;
  } cases[] = {
      {1, 2, {}, 1, 1},
      {1, 1, {"motion 9"}, 2, 600},
      {1, 0, {"motion 9"}, 2, 600},
      {7, 2, {}, 7, 1},
      {7, 1, {"motion 5"}, 8, 0},
      {9, 5, {}, 9, 4},
      {9, 1, {"motion 39", "burst 1039"}, 10, 0},
  };
  for (const auto& c : cases) {
    // Moves x off the start spot, so the check after step 1 proves the monster was put back there.
    psp_store_float(MONSTER + GAME_ACTOR_POSITION, 5.0f);
    timer(c.before);
    run(c.step);
    EXPECT_EQ(log, c.calls) << c.step << " " << c.before;
    EXPECT_EQ(step(), c.next);
    EXPECT_EQ(timer(), c.after);
    if (c.step == 1 && c.next == 2) expect_at(GAME_ACTOR_POSITION, 12773.0f, 1200.0f, 3971.0f);
  }
}

// The limit is inclusive: offsets 60 and 80 give exactly 100 and end the walk, while 80.01 gives
// slightly more and does not. At distance 300 the timer going from 1 to 0 ends it instead.
TEST_F(Em33ScriptedWalkTest, WalkEndsNearTheTargetOrOutOfTime) {
  const struct {
    f32 dx, dz;
    u32 before;
    bool ends;
  } cases[] = {{60.0f, 80.0f, 50, true}, {60.0f, 80.01f, 50, false}, {300.0f, 0.0f, 1, true}, {0.0f, -99.0f, 9, true},
               {0.0f, 101.0f, 2, false}};
  for (const auto& c : cases) {
    psp_store_float(MONSTER + GAME_ACTOR_POSITION, 1000.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, -500.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, 2000.0f);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, 1000.0f + c.dx);
    // The heights differ by 9500, so the near rows could not pass if y entered the distance.
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 4, 9000.0f);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, 2000.0f + c.dz);
    psp_store_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_ENTRY_REFUSED, 0);
    timer(c.before);
    run(2);
    EXPECT_EQ(step(), c.ends ? 3u : 2u) << c.dx << " " << c.dz;
    EXPECT_EQ(log, c.ends ? Log{"motion 4"} : Log{});
    // The count goes down even when nearness ends the walk, because the timer is called first in
    // the or-condition.
    EXPECT_EQ(timer(), c.before - 1);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD), 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ENTRY_REFUSED), 2u);
  }
}

// Each step runs once with the motion still playing and once with it ended. The marks must appear
// in both runs of steps 3 and 4, since they are written before the motion test; the step, the log
// and the timer may change only in the second.
TEST_F(Em33ScriptedWalkTest, MotionEndSteps) {
  const struct {
    u32 step;
    Log calls;
    bool marks;
    s32 timer_after;  // -1: untouched
  } cases[] = {{3, {"motion 3"}, true, 0},  {4, {"motion 18"}, true, -1}, {6, {"motion 9"}, false, 30},
               {8, {"motion 38"}, false, 80}, {11, {"motion 1"}, false, -1}};
  for (const auto& c : cases) {
    for (bool done : {false, true}) {
      // 77 is none of the values these steps store, so finding it again means the timer was not
      // written.
      timer(77);
      psp_store_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD, 0);
      run(c.step, done);
      EXPECT_EQ(step(), done ? c.step + 1 : c.step) << c.step;
      EXPECT_EQ(log, done ? c.calls : Log{}) << c.step;
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD), c.marks ? 2u : 0u) << c.step;
      EXPECT_EQ(timer(), done && c.timer_after >= 0 ? static_cast<u32>(c.timer_after) : 77u) << c.step;
    }
  }
}

// While the earlier motion still plays nothing is called; once it ends, the bearing is taken
// before motion 14 starts.
TEST_F(Em33ScriptedWalkTest, SecondSpot) {
  run(5);
  EXPECT_EQ(log, Log{});
  run(5, true);
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(log, (Log{"bearing", "motion 14"}));
  expect_at(GAME_ACTOR_POSITION, 9964.0f, 0.0f, 9481.0f);
  expect_at(GAME_ACTOR_TARGET_POINT, 9882.0f, 0.0f, 9808.0f);
}

// The frame test and the motion end are independent: both can act in one update, with the task
// object first, and the object can appear without the step ending. An answer of 2 spawns nothing,
// since the walk compares with 1.
TEST_F(Em33ScriptedWalkTest, TaskObjectAtFrame90ThenTheMotionEnd) {
  const struct {
    u32 crossed;
    bool finished;
    Log calls;
  } cases[] = {{1, true, {"task", "motion 3"}}, {1, false, {"task"}}, {0, true, {"motion 3"}}, {2, false, {}}};
  for (const auto& c : cases) {
    crossed = c.crossed;
    run(10, c.finished);
    EXPECT_EQ(log, c.calls) << c.crossed << " " << c.finished;
    EXPECT_EQ(step(), c.finished ? 11u : 10u);
  }
}

// The value 2 shows that nonzero is not enough. The walk never moves the step past 12 itself, so
// it repeats the flag test on each update spent in this step.
TEST_F(Em33ScriptedWalkTest, RestOnceFlag339IsSet) {
  for (u32 f : {0u, 2u, 1u}) {
    flag = f;
    run(12);
    EXPECT_EQ(step(), 12u);
    EXPECT_EQ(log, f == 1 ? Log{"rest"} : Log{}) << f;
  }
}

}  // namespace
