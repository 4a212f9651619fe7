// The em82 leaps that land: the turning leap with its descent, the forward and backward leaps,
// the leap with the landing effect, and the floor clamp of every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Guest addresses for the actor block and the camera record; SetUp stores the second in
// CAMERA_PTR, where the leaps read it on landing.
constexpr u32 MONSTER = 0x08C00000, CAMERA = 0x08C30000;

// Runs one leap frame by frame with its callees replaced by fakes. Each logging fake appends a
// word, so a frame's log gives both which calls were made and their order. The fields frame and
// curve_done decide what the faked frame test and curve step answer, while step, height, floor and
// layer state are written straight into guest memory.
class Em82LeapsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    psp_store_u32(CAMERA_PTR, CAMERA);
    // Only logs and leaves the step byte alone, so the move from step 4 to 5 that TurningLeap
    // expects comes from the leap's own code.
    fake_fn(em::em82_end_action::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("end");
    });
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("M" + std::to_string(reg(R_A1)));
    });
    // The threshold arrives in f12 and stays reached once passed: with frame at 50, the tests for
    // 30 and 50 answer 1 and the one for 114 answers 0.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = guest_regs.f[12] <= frame ? 1 : 0;
    });
    // Because of the zero stored here, a leap has to write its forward speed after this call;
    // written before it, StraightLeaps would read 0 instead of 20 or -20.
    fake_fn(em::em82_curve_set_start::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 0.0f);  // it zeroes the velocity
      note("curves" + std::to_string(reg(R_A1)));
    });
    // Returns curve_done unmasked, so tests can set upper bits; the leaps look at the low byte
    // only.
    fake_fn(em::em82_curve_set_step::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("curve");
      reg(R_V0) = curve_done;
    });
    // The rate is what step 0 stored in the actor, so this check holds only when the leap has gone
    // through its start.
    fake_fn(gt::actor_turn_toward_target::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 256u);
      EXPECT_EQ(reg(R_A2), 1u);
      note("turn");
    });
    fake_fn(eb::actor_clear_velocity_acceleration::address, [this] { note("still"); });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + EM82_MONSTER_ANGLE_SLOTS);
      // Along the yaw alone: no pitch, no roll.
      EXPECT_EQ(psp_load_u32(reg(R_A1)), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_A1) + 4), psp_load_u32(MONSTER + GAME_ACTOR_YAW));
      EXPECT_EQ(psp_load_u32(reg(R_A1) + 8), 0u);
      note("move");
      // One call moves the height by the whole lift value, which makes a descent frame easy to
      // predict: 600 with a lift of -20 gives 580.
      psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, y() + psp_load_float(MONSTER + GAME_ACTOR_LIFT_A));
    });
    fake_fn(eb::record_2752_set_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(reg(R_A2), MONSTER);
      note("camera");
    });
    fake_fn(em::em82_spawn_class14_point11::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("effect");
    });
  }
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  // Runs a single frame. The log is cleared first, and a0 is loaded again each time because the
  // leap and its callees overwrite it.
  std::string tick(u32 entry) {
    log.clear();
    reg(R_A0) = MONSTER;
    call(entry);
    return log;
  }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  void set_step(u32 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  void y(f32 v) { psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, v); }
  f32 y() { return psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y); }
  void floor(f32 v) { psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, v); }
  // A flag value of 0 reads as a finished layer, 1 as one still running.
  void layer0(bool ended) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, ended ? 0 : 1); }
  // Below every threshold the leaps use, so nothing counts as reached until a test raises it.
  f32 frame = -1.0f;
  u32 curve_done = 0;
  std::string log;
};

// Walks the turning leap through steps 0 to 4 in one run; each block depends on the state the
// previous one left.
TEST_F(Em82LeapsTest, TurningLeap) {
  floor(0.0f);
  y(0.0f);
  layer0(false);
  psp_store_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG, 1);
  EXPECT_EQ(tick(em::em82_action_leap_turn_land::address), "M18 still curves2");
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_TURN_RATE), 256u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  // Rows sit on the edges of the ranges: the curves start at exactly 30, the turn at exactly 50,
  // and 114 is already outside the turn. Where both run, the turn comes first.
  const struct {
    f32 frame;
    const char* calls;
    u32 posture;
  } frames[] = {{20.0f, "", 0}, {30.0f, "curve", 2}, {50.0f, "turn curve", 2}, {113.0f, "turn curve", 2}, {114.0f, "curve", 2}};
  for (const auto& c : frames) {
    frame = c.frame;
    // Cleared before each row, so a posture of 2 must have been written in that very frame.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
    EXPECT_EQ(tick(em::em82_action_leap_turn_land::address), c.calls) << c.frame;
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), c.posture);
    EXPECT_EQ(step(), 1u);
  }
  layer0(true);
  tick(em::em82_action_leap_turn_land::address);
  EXPECT_EQ(step(), 2u);
  // 900 is above the limit of floor 0 plus 800, so the leap stays in step 2 even when the curves
  // report their end.
  y(900.0f);
  // The low byte is 0, so this still means the curves are running.
  curve_done = 0x100;
  EXPECT_EQ(tick(em::em82_action_leap_turn_land::address), "curve");
  curve_done = 1;
  EXPECT_EQ(tick(em::em82_action_leap_turn_land::address), "curve");  // more than 800 above
  y(600.0f);
  EXPECT_EQ(tick(em::em82_action_leap_turn_land::address), "curve M11 still");
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), -20.0f);  // (0 - 600) / 30
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x4321);
  // Junk in all three slots shows that the leap rewrites them each frame before moving; the fake
  // move checks for 0, yaw, 0.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4 * i, 0xA5A50000 + i);
  EXPECT_EQ(tick(em::em82_action_leap_turn_land::address), "move");
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4), 0x4321u);
  // 15 - 20 = -5 is at or below the floor, so this frame lands and the height is put back to
  // exactly 0.
  y(15.0f);
  EXPECT_EQ(tick(em::em82_action_leap_turn_land::address), "move M19 camera");
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(y(), 0.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  layer0(false);
  EXPECT_EQ(tick(em::em82_action_leap_turn_land::address), "");
  layer0(true);
  EXPECT_EQ(tick(em::em82_action_leap_turn_land::address), "end");
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(psp_load_u16(MONSTER + EM82_MONSTER_COOLDOWN), 150u);
}

// Enters step 2 directly. The first descent covers 50 in 30 frames, about -1.67 per frame; the
// second starts on the floor and needs the fallback speed.
TEST_F(Em82LeapsTest, TurningLeapDescentSpeed) {
  floor(100.0f);
  y(150.0f);
  set_step(2);
  curve_done = 1;
  tick(em::em82_action_leap_turn_land::address);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), (100.0f - 150.0f) / 30.0f);
  set_step(2);
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 100.0f);
  tick(em::em82_action_leap_turn_land::address);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), -10.0f);  // v = 0 is not below 0
}

// Both entries share one body and differ only in the sign of the speed, so the same sequence is
// run for each.
TEST_F(Em82LeapsTest, StraightLeaps) {
  const struct {
    u32 entry;
    f32 speed;
  } cases[] = {{em::em82_action_leap_land_forward::address, 20.0f}, {em::em82_action_leap_land_backward::address, -20.0f}};
  for (const auto& c : cases) {
    // The second case reuses the same actor, which the first left in step 3, so the starting state
    // is written again.
    set_step(0);
    floor(0.0f);
    y(0.0f);
    frame = -1.0f;
    curve_done = 0;
    psp_store_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG, 1);
    EXPECT_EQ(tick(c.entry), "M18 curves3");
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), c.speed);
    EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG), 0u);
    // Curves that would report their end, on an actor already at floor height, must not cause a
    // landing before frame 30.
    curve_done = 1;
    EXPECT_EQ(tick(c.entry), "");  // not before frame 30
    frame = 30.0f;
    curve_done = 0;
    EXPECT_EQ(tick(c.entry), "curve");
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
    // The low byte is 1, so the curves count as ended despite the extra bit; only the height of 5
    // holds back the landing.
    curve_done = 0x201;
    y(5.0f);
    EXPECT_EQ(tick(c.entry), "curve");  // above the floor
    y(0.0f);
    EXPECT_EQ(tick(c.entry), "curve M19 camera");
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    layer0(true);
    EXPECT_EQ(tick(c.entry), "end");
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(psp_load_u16(MONSTER + EM82_MONSTER_COOLDOWN), 150u);
    layer0(false);
  }
}

TEST_F(Em82LeapsTest, EffectLeap) {
  floor(0.0f);
  y(0.0f);
  // An arbitrary value that must survive to the end: unlike the other three leaps, this one writes
  // no cool-down.
  psp_store_u16(MONSTER + EM82_MONSTER_COOLDOWN, 7);
  EXPECT_EQ(tick(em::em82_action_leap_land_effect::address), "M52 curves14");
  frame = 75.0f;
  curve_done = 1;
  EXPECT_EQ(tick(em::em82_action_leap_land_effect::address), "");
  frame = 76.0f;
  curve_done = 0;  // raised from frame 76, still in the air
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
  EXPECT_EQ(tick(em::em82_action_leap_land_effect::address), "curve");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  curve_done = 1;
  EXPECT_EQ(tick(em::em82_action_leap_land_effect::address), "curve M57 effect camera");
  EXPECT_EQ(step(), 2u);
  layer0(true);
  EXPECT_EQ(tick(em::em82_action_leap_land_effect::address), "end");
  EXPECT_EQ(psp_load_u16(MONSTER + EM82_MONSTER_COOLDOWN), 7u);
}

TEST_F(Em82LeapsTest, FloorClampEveryFrame) {
  const u32 entries[] = {em::em82_action_leap_turn_land::address, em::em82_action_leap_land_forward::address,
                         em::em82_action_leap_land_backward::address, em::em82_action_leap_land_effect::address};
  for (u32 entry : entries) {
    // No leap has a branch for step 9, so the frame does nothing but the closing clamp.
    set_step(9);
    floor(50.0f);
    y(10.0f);
    EXPECT_EQ(tick(entry), "");
    EXPECT_EQ(y(), 50.0f);
    y(70.0f);
    tick(entry);
    EXPECT_EQ(y(), 70.0f);
    // NaN < 50 is false, so the clamp leaves NaN in place; a clamp rewritten as "not at or above
    // the floor" would store 50 and fail here.
    y(NAN);
    tick(entry);
    EXPECT_TRUE(std::isnan(y()));
  }
}

}  // namespace
