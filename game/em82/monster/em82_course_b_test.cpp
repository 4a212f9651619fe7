// The em82 scripted course B: every step, the timers, the distance test, the placements and the
// flag wait.
#include <gtest/gtest.h>

#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/globals.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gt = game::game_task;

constexpr u32 MONSTER = 0x08C00000, STATE = 0x08C40000;
// Steps 2 and 3 share one routine, which tells them apart by the step byte, so its entry stands in
// two slots.
constexpr u32 STEP_ENTRIES[9] = {0x09d28674, 0x09d2870c, 0x09d28764, 0x09d28764, 0x09d2889c,
                                 0x09d28954, 0x09d289ac, 0x09d28a4c, 0x09d28a80};

// Same method as for a single long script: callees are fakes that log tokens, while the course's
// steps, timers and distance test run for real. No fake moves the monster, so its position changes
// only through the course's placements or a test's own stores.
class Em82CourseBTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    for (u32 i = 0; i < 9; ++i) psp_store_u32(EM82_COURSE_B_STEPS + 4 * i, STEP_ENTRIES[i]);
    psp_store_u32(GAME_STATE_PTR, STATE);
    fake_fn(em::em82_end_action::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("done");
    });
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      note("M" + std::to_string(reg(R_A1)));
    });
    fake_fn(eb::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("still");
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
      // The target's x goes into the token, which shows which point was faced and that it was
      // stored before the yaw was asked for.
      note("yaw" + std::to_string(static_cast<int>(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT))));
      // A bit above the low 16 makes the mask visible: the course must store 0x2345.
      reg(R_V0) = 0x12345;
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 325u);
      reg(R_V0) = flag;
    });
  }
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  // Course B keeps just the monster pointer in a saved register, so s0 is the one marked and
  // checked.
  std::string tick() {
    log.clear();
    reg(R_A0) = MONSTER;
    reg(R_S0) = 0x50;
    call(em::em82_scripted_course_b::address);
    EXPECT_EQ(reg(R_S0), 0x50u);
    return log;
  }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  void set_step(u32 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  void set_timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  f32 f(u32 off) { return psp_load_float(MONSTER + off); }
  void marks(u32 v) {
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), v);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), v);
  }
  // Ticks until the step changes; the number of ticks.
  int run_step() {
    const u32 s = step();
    int n = 0;
    // The limit lets a step that never ends fail on its count instead of hanging the test; the
    // longest timer the course sets is 300.
    while (step() == s && n < 1000) {
      tick();
      ++n;
    }
    // Each tick clears the log, so afterwards it holds the calls of the last tick alone, the one
    // that changed the step.
    return n;
  }
  u32 flag = 0;
  std::string log;
};

// With the monster standing still, each point stays more than 200 away, so the timers end the
// timed steps and the tick counts equal the values loaded.
TEST_F(Em82CourseBTest, WholeCourse) {
  // Course B clears bit 1 and leaves bit 0 as it was, so 3 becomes 1.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 9);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH + 8, 9);
  // A floor well above the placed height of 0 would show up at once if the course clamped.
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 500.0f);
  EXPECT_EQ(tick(), "yaw12337 M1 still");
  marks(5);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(f(GAME_ACTOR_POSITION), 11143.0f);
  EXPECT_EQ(f(GAME_ACTOR_POSITION_Y), 0.0f);  // no floor clamp
  EXPECT_EQ(f(GAME_ACTOR_POSITION + 8), 8410.0f);
  EXPECT_EQ(f(GAME_ACTOR_TARGET_POINT + 8), 6924.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x2345u);  // the low 16 bits
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH + 8), 0u);
  EXPECT_EQ(timer(), 150u);
  EXPECT_EQ(run_step(), 150);
  EXPECT_EQ(log, "yaw12337 M3");
  EXPECT_EQ(timer(), 180u);
  EXPECT_EQ(run_step(), 180);  // step 2: the timer of step 1
  EXPECT_EQ(log, "M104 yaw8847");
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(f(GAME_ACTOR_TARGET_POINT + 8), 12034.0f);
  EXPECT_EQ(run_step(), 300);
  // No motion token: step 3 places and turns the monster while motion 104 goes on.
  EXPECT_EQ(log, "yaw9316");
  EXPECT_EQ(f(GAME_ACTOR_POSITION), 12337.0f);
  EXPECT_EQ(f(GAME_ACTOR_POSITION + 8), 6924.0f);
  EXPECT_EQ(f(GAME_ACTOR_TARGET_POINT + 8), 10795.0f);
  EXPECT_EQ(run_step(), 300);
  // Step 4 stores the next point without facing it; the yaw follows in step 5, once layer 0 has
  // ended.
  EXPECT_EQ(log, "M101");
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(static_cast<s32>(timer()), 0);  // not changed by step 4
  EXPECT_EQ(f(GAME_ACTOR_TARGET_POINT), 8530.0f);
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 1);
  EXPECT_EQ(tick(), "");
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 0);
  EXPECT_EQ(tick(), "yaw8530 M3");
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(run_step(), 150);
  EXPECT_EQ(log, "M51");
  EXPECT_EQ(timer(), 300u);
  EXPECT_EQ(run_step(), 300);
  EXPECT_EQ(log, "M1");
  EXPECT_EQ(step(), 8u);
  // The low byte is 0, so the course keeps waiting although the whole word is not zero.
  flag = 0x200;
  EXPECT_EQ(tick(), "");
  marks(5);
  flag = 1;
  EXPECT_EQ(tick(), "done");
  EXPECT_EQ(step(), 9u);
  marks(0);
  EXPECT_EQ(tick(), "");
  marks(5);
}

TEST_F(Em82CourseBTest, DistanceHandsOver) {
  // These are the steps that end on either the timer or the distance; the others wait for the
  // timer alone, a layer or the flag.
  const u32 steps[] = {2, 3, 4, 6};
  for (u32 s : steps) {
    set_step(s);
    set_timer(100);
    // Stored again on each pass because the steps write new points when they hand over.
    psp_store_float(MONSTER + GAME_ACTOR_POSITION, 0.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION + 4, 900.0f);  // heights apart
    psp_store_float(MONSTER + GAME_ACTOR_POSITION + 8, 0.0f);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, 120.0f);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 4, 0.0f);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, 161.0f);  // 200.8 away
    tick();
    EXPECT_EQ(step(), s) << s;
    EXPECT_EQ(timer(), 99u) << s;
    // 120 and 160 give exactly 200, which counts as near. The timer is still far from zero, so the
    // distance alone moves the step on.
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, 160.0f);  // exactly 200
    tick();
    EXPECT_EQ(step(), s + 1) << s;
  }
}

}  // namespace
