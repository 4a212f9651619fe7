// The em82 action group 6 dispatch and scripted course A: every step, the legs' timer and distance
// tests, the half turn, the layer motions, the flag wait and the floor clamp.
#include <gtest/gtest.h>

#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gt = game::game_task;

// The two guest addresses lie 0x40000 apart so that fields written from MONSTER do not land on
// STATE. STATE serves as a recognisable pointer value, and the tests read nothing behind it.
constexpr u32 MONSTER = 0x08C00000, STATE = 0x08C40000;
// Indexed by the step byte, so the order must follow the course's labels for steps 0 to 8. A step
// of 9 or more leaves before the table is read.
constexpr u32 STEP_ENTRIES[9] = {0x09d280b4, 0x09d2817c, 0x09d282a0, 0x09d28364, 0x09d283b8,
                                 0x09d2844c, 0x09d284ec, 0x09d28578, 0x09d285c0};

// Runs the real course against guest memory while its callees are replaced by fakes that check
// their registers and append a short token to the log. One string therefore shows both which calls
// a tick made and in what order. Guest memory persists between ticks, so later parts of a test
// build on the step, timer and points left by earlier ones.
class Em82CourseATest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    // The course jumps through this guest table of 4-byte entries, so it must be filled before the
    // first tick with a step below 9.
    for (u32 i = 0; i < 9; ++i) psp_store_u32(EM82_COURSE_A_STEPS + 4 * i, STEP_ENTRIES[i]);
    psp_store_u32(GAME_STATE_PTR, STATE);
    // Step 5 multiplies its yaw increment by this speed; at zero the monster would not turn.
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
    fake_fn(em::em82_end_action::address, [this] { self("done"); });
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      note("M" + std::to_string(reg(R_A1)));
    });
    fake_fn(eb::actor_clear_velocity_acceleration::address, [this] { self("still"); });
    fake_fn(gt::actor_reset_size_percent::address, [this] { self("size"); });
    // The fixed result makes the yaw store recognisable: the legs store 0x1234 as it is, step 4
    // stores it less a quarter turn.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      // Checked inside the call because the order shows nowhere else: a pitch cleared after the
      // call would look the same at the end of the tick.
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
      note("yaw");
      reg(R_V0) = 0x1234;
    });
    // The fake leaves the position alone, so a test decides by its own stores when a leg is near
    // its point or the monster is below the floor.
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + EM82_MONSTER_ANGLE_SLOTS);
      EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4), psp_load_u32(MONSTER + GAME_ACTOR_YAW));
      note("move");
    });
    // The token is the motion code, then the layer from the fifth argument in t0, so L1427/2 is
    // code 1427 on layer 2.
    fake_fn(gt::actor_set_layer_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 10u);
      EXPECT_EQ(reg(R_A3), 0u);
      note("L" + std::to_string(reg(R_A1)) + "/" + std::to_string(reg(R_T0)));
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 323u);
      reg(R_V0) = flag;
    });
  }
  void self(const std::string& s) {
    EXPECT_EQ(reg(R_A0), MONSTER);
    note(s);
  }
  // Tokens are joined by single spaces, and a tick without calls leaves an empty string.
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  // Plays one frame. The marker values in s0 and s1 must come back because the course keeps its
  // own pointers in both registers and has to restore them from its frame.
  std::string tick(u32 entry = em::em82_scripted_course_a::address) {
    log.clear();
    reg(R_A0) = MONSTER;
    reg(R_S0) = 0x50;
    reg(R_S1) = 0x51;
    call(entry);
    EXPECT_EQ(reg(R_S0), 0x50u);
    EXPECT_EQ(reg(R_S1), 0x51u);
    return log;
  }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  void set_step(u32 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  // Layer records are 64 bytes apart, so layer 1's flags lie at +64. A zero here is what the
  // course reads as an ended layer.
  void layer(u32 n, bool running) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS + 64 * n, running ? 1 : 0); }
  u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  u32 flags() { return psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS); }
  f32 f(u32 off) { return psp_load_float(MONSTER + off); }
  void marks(u32 v) {
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), v);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), v);
  }
  u32 flag = 0;
  std::string log;
};

// The index into the expected strings is the action number. Actions 2, 3 and 7 call nothing;
// action 0 also logs nothing, because course A runs for real at step 20, and its run mark of 5 is
// what proves the call.
TEST_F(Em82CourseATest, Dispatch) {
  fake_fn(em::em82_scripted_course_b::address, [this] { self("b"); });
  fake_fn(em::em82_hold_fade_action_c::address, [this] { self("c"); });
  fake_fn(em::em82_hold_fade_action_d::address, [this] { self("d"); });
  fake_fn(em::em82_scene_action::address, [this] { self("scene"); });
  const char* expect[] = {"", "b", "", "", "c", "d", "scene", ""};
  for (u32 n = 0; n < 8; ++n) {
    set_step(20);  // course A: only the clamp
    // Cleared on each pass, or the 5 left by action 0 would still be there for the actions after
    // it.
    psp_store_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n);
    EXPECT_EQ(tick(em::em82_action_group6_dispatch::address), expect[n]) << n;
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), n == 0 ? 5u : 0u) << n;
  }
}

TEST_F(Em82CourseATest, FirstLegs) {
  // Step 0 clears bits 1 and 0, taking 7 to 4, and the end of the second leg sets bit 0 again,
  // giving 5.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x7);
  // The nines are there so that the course's zero stores can be seen.
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 9);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH + 8, 9);
  psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS, 9);
  psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8, 9);
  // A floor at 0 keeps the exit's clamp from changing the heights 1040 and 1840.
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  EXPECT_EQ(tick(), "yaw size M14 still");
  marks(5);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(flags(), 0x4u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(f(GAME_ACTOR_POSITION), 10051.0f);
  EXPECT_EQ(f(GAME_ACTOR_POSITION_Y), 1040.0f);
  EXPECT_EQ(f(GAME_ACTOR_POSITION + 8), 8395.0f);
  EXPECT_EQ(f(GAME_ACTOR_TARGET_POINT), 12865.0f);
  EXPECT_EQ(f(GAME_ACTOR_TARGET_POINT + 4), 1040.0f);
  EXPECT_EQ(f(GAME_ACTOR_TARGET_POINT + 8), 9646.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x1234u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH + 8), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8), 0u);
  EXPECT_EQ(f(GAME_ACTOR_FORWARD_SPEED), 50.0f);
  EXPECT_EQ(timer(), 300u);
  // step 1: far away, the timer counts
  EXPECT_EQ(tick(), "move");
  // The count goes down before it is tested. The points are about 3,079 apart in the plane, so
  // neither condition ends the leg yet.
  EXPECT_EQ(timer(), 299u);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  // An odd speed shows that the second leg writes 50 afresh.
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 3.0f);
  EXPECT_EQ(tick(), "move yaw M12 still");  // the timer ran out
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(f(GAME_ACTOR_POSITION), 11375.0f);
  EXPECT_EQ(f(GAME_ACTOR_POSITION_Y), 1840.0f);
  EXPECT_EQ(f(GAME_ACTOR_POSITION + 8), 8983.0f);
  EXPECT_EQ(f(GAME_ACTOR_TARGET_POINT + 4), 1840.0f);
  EXPECT_EQ(f(GAME_ACTOR_FORWARD_SPEED), 50.0f);
  EXPECT_EQ(timer(), 300u);
  // step 2: within 500 in the plane (the heights apart): the descent
  psp_store_float(MONSTER + GAME_ACTOR_POSITION, 12865.0f - 300.0f);
  // Offsets of 300 and 399 give about 499.2, just inside 500, while the height difference of 3,160
  // would fail the test if it counted.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION + 8, 9646.0f - 399.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 5000.0f);
  EXPECT_EQ(tick(), "move M15 still");
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(flags(), 0x5u);
  EXPECT_EQ(f(GAME_ACTOR_LIFT_A), -8.0f);
  // One tick off 300: the distance ended this leg, and the descent does not reload the timer.
  EXPECT_EQ(timer(), 299u);
}

TEST_F(Em82CourseATest, LegDistanceEdge) {
  set_step(1);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 50);
  // The position and the target's z are not stored here, so the distance is 500 with those fields
  // reading zero.
  psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, 500.0f);
  EXPECT_EQ(tick(), "move yaw M12 still");  // exactly 500: near enough
  set_step(1);
  // The hand-over has just written the second leg's points, so the coordinates in the plane are
  // stored again. The target's height stays at 1840, which the distance ignores.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION, 0.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 0.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION + 8, 0.0f);
  psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, 501.0f);
  psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, 0.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 50);
  EXPECT_EQ(tick(), "move");
  EXPECT_EQ(step(), 1u);
}

TEST_F(Em82CourseATest, LandingTurnAndEnd) {
  set_step(3);
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 100.0f);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(tick(), "move");  // level with the floor: not below
  EXPECT_EQ(step(), 3u);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 99.0f);
  EXPECT_EQ(tick(), "move M19");
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(f(GAME_ACTOR_POSITION_Y), 100.0f);  // the exit's clamp
  layer(0, true);
  EXPECT_EQ(tick(), "");
  layer(0, false);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 7);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH + 8, 9);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 9);  // levelled before the yaw is taken
  // This floor also serves the last check, where a height of -5 is raised to 0.
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  EXPECT_EQ(tick(), "M6 yaw");
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(timer(), 0u);
  // The subtraction wraps to 0xFFFFD234; the course stores all 32 bits without masking.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x1234u - 0x4000u);  // a quarter turn less
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH + 8), 0u);
  EXPECT_EQ(f(GAME_ACTOR_POSITION), 12426.0f);
  EXPECT_EQ(f(GAME_ACTOR_POSITION + 8), 9451.0f);
  EXPECT_EQ(f(GAME_ACTOR_TARGET_POINT), 10051.0f);
  EXPECT_EQ(f(GAME_ACTOR_TARGET_POINT + 8), 8395.0f);
  // step 5: 16384 / (end x 0.5) x speed a frame
  layer(0, true);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 100);
  // 16384 / (64 x 0.5) is 512, and times the speed 1.5 it is 768 a tick.
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_END, 64.0f);
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.5f);
  EXPECT_EQ(tick(), "");
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 100u + 768u);
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_END, 60.0f);
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
  EXPECT_EQ(tick(), "");
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 868u + 546u);  // 546.13 truncated
  layer(0, false);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 7);
  EXPECT_EQ(tick(), "M1");
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(timer(), 0u);
  // step 6: the layer motions at 10 and 40 while layer 1 runs
  layer(1, true);
  std::string all;
  // Step 6 counts up from the 0 left by step 5 and compares after counting, so the motions fall on
  // ticks 10 and 40. Layer 1 is held running, or the first tick would already hand over.
  for (int i = 0; i < 40; ++i) all += tick() + "|";
  EXPECT_EQ(all, std::string(9, '|') + "L1427/2|" + std::string(29, '|') + "L1220/1|");
  layer(1, false);
  EXPECT_EQ(tick(), "M51");
  EXPECT_EQ(step(), 7u);
  EXPECT_EQ(timer(), 1u);
  layer(0, true);
  EXPECT_EQ(tick(), "");
  // Step 7 counts down only once layer 0 has ended, so the 1 is kept while the motion runs.
  EXPECT_EQ(timer(), 1u);
  layer(0, false);
  EXPECT_EQ(tick(), "M105");
  EXPECT_EQ(step(), 8u);
  // step 8: the flag's low byte compared with 1
  flag = 0x100;
  EXPECT_EQ(tick(), "");
  marks(5);
  flag = 1;
  EXPECT_EQ(tick(), "done");
  EXPECT_EQ(step(), 9u);
  marks(0);
  // step 9 and above: only the clamp (and the marks)
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, -5.0f);
  // The marks are written before the step is checked, so a further tick after the end sets them to
  // 5 again.
  EXPECT_EQ(tick(), "");
  marks(5);
  EXPECT_EQ(f(GAME_ACTOR_POSITION_Y), 0.0f);
}

// Step 6 tests layer 1 from its first tick, so a layer already ended there skips both layer
// motions.
TEST_F(Em82CourseATest, Step6HandsOverAtOnce) {
  set_step(6);
  layer(1, false);
  EXPECT_EQ(tick(), "M51");
  EXPECT_EQ(timer(), 1u);
}

}  // namespace
