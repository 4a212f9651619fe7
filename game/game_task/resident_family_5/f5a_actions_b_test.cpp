/*
 * Runs the five flying and charge actions on one actor in guest memory and checks the calls they
 * make, their order and the fields they leave behind. The functions the actions call are faked:
 * most log a short word, and some also check argument registers or return a value the test has
 * chosen. Each test sets a step and a few fields, runs one frame and compares the log. State
 * carries over from one frame to the next, so the statements inside a test depend on their order.
 */
#include <cmath>

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

constexpr u32 MANAGER = 0x08E40000;

class F5aActionsBTest : public ResidentTest {
 protected:
  // Returned in v0 by the faked yaw_between_points. Tests set bits above the low 16 to show that
  // the actions mask them off.
  u32 heading = 0;
  u32 arrived = 0;
  u32 matches = 1;
  // Written to +1900 by the faked actor_approach_begin, as the way left before the action applies
  // its cap.
  f32 approach = 0.0f;

  void SetUp() override {
    ResidentTest::SetUp();
    // The charges load a0 for their task object spawns from this global. The fakes only compare
    // the value and never read through it.
    psp_store_u32(0x09C18FD0, MANAGER);
    track(gt::f5a_move_in_facing_frame::address, "move");
    fake_fn(gt::f5a_altitude_band_control::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("band " + str(reg(R_A1)));
    });
    fake_fn(gt::f5a_limit_velocity::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x09BF54D0u);
      log("limit");
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      EXPECT_EQ(reg(R_A2), ACTOR + 1488);
      log("face");
      reg(R_V0) = heading;
    });
    track(ge::actor_clear_velocity_acceleration::address, "clear");
    track(gt::f5a_enter_hover::address, "hover");
    fake_fn(gt::f5a_joint2_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("sound " + str(reg(R_A1)));
    });
    // The way has to be in +1900 before this returns, because the action reads the field right
    // after the call to cap it.
    fake_fn(gt::actor_approach_begin::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      log("approach " + fstr(guest_regs.f[12]) + " " + fstr(guest_regs.f[13]));
      putf(1900, approach);
    });
    fake_fn(gt::actor_approach_step::address, [this] {
      EXPECT_EQ(reg(R_A1), 32u);
      EXPECT_EQ(reg(R_A2), 2u);
      log("turn");
      reg(R_V0) = arrived;
    });
    fake_fn(gt::spawn_task_object_31::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("task31 " + str(reg(R_A2)));
    });
    // Logs nothing, so this call never shows up in the expected event lists.
    fake_fn(ge::actor_id666_matches_record::address, [this] { reg(R_V0) = matches; });
    fake_fn(ge::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 2u);
      // Marks the caller's stack vector, so the two spawn fakes can tell that they were handed the
      // joint position.
      psp_store_float(reg(R_A1), 7.0f);
      log("joint");
    });
    fake_fn(gs::spawn_class0e_at_position::address, [this] {
      EXPECT_EQ(psp_load_float(reg(R_A0)), 7.0f);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      log("class0e");
    });
    fake_fn(gt::spawn_task_object_11::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(psp_load_float(reg(R_A1)), 7.0f);
      log("task11 " + str(reg(R_A2)) + " " + hex(reg(R_A3)) + " " + str(reg(R_T0)));
    });
    // Leaves the step byte alone, so an actor that has asked for the change is still in its old
    // step on the next frame.
    fake_fn(CHANGE, [this] { log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3))); });
  }
  // Runs one frame and returns only that frame's events. Clearing +1994 first means that a mode
  // read back afterwards was written by this very call. The default a1 is for actions that take no
  // second argument.
  Events go(u32 address, u32 a1 = 0xA1A1) {
    events.clear();
    put8(1994, 0);
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(address);
    return take();
  }
};

TEST_F(F5aActionsBTest, Strafe) {
  const u32 s = gt::f5a_strafe_action::address;
  // The heading is cut to 0x1000 before the turn. Side 0 gives 0x1000 - 0x3800, which wraps to
  // 0xFFFFD800, and any other side adds, as 5 shows.
  for (auto [side, yaw] : {std::pair{0u, 0xFFFFD800u}, {1u, 0x1000u + 0x3800}, {5u, 0x1000u + 0x3800}}) {
    set_step(0);
    heading = 0xFFFF1000;
    put8(640, 0);
    EXPECT_EQ(go(s, side), (Events{"face", "move"}));
    EXPECT_EQ(u8_at(640), 2u);  // in the air
    EXPECT_EQ(u32_at(500), yaw);  // the sum unreduced
    EXPECT_EQ(u8_at(1994), 1u);
    EXPECT_EQ(f_at(1956), 0.6f);
    EXPECT_EQ(u32_at(1044), 90u);
    EXPECT_EQ(f_at(600), 0.333f);
  }
  heading = 0;
  set_step(1);
  put32(1044, 2);
  putf(584, -7.0f);
  EXPECT_EQ(go(s, 0), (Events{"face", "band 0", "move"}));
  EXPECT_EQ(f_at(584), -6.4f);
  // The timer goes from 1 to 0 here, so the brake is set from the current speed: -8 * 0.0625 =
  // -0.5.
  putf(584, 8.0f);
  putf(596, 1.0f);
  EXPECT_EQ(go(s, 0), (Events{"face", "band 0", "move"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(f_at(600), -0.5f);
  EXPECT_EQ(f_at(596), 0.0f);
  putf(580, 10.0f);
  EXPECT_EQ(go(s, 0), (Events{"face", "move"}));
  EXPECT_EQ(f_at(580), 7.0f);
  // Speed minus deceleration is -0.5 - (-0.5) = 0, and the brake ends at exactly zero. That frame
  // makes no move call.
  putf(584, -0.5f);
  EXPECT_EQ(go(s, 0), (Events{"face", "clear", "hover"}));
  EXPECT_EQ(f_at(1956), 1.0f);
}

TEST_F(F5aActionsBTest, Dash) {
  const u32 d = gt::f5a_dash_action::address;
  for (u32 i = 0; i < 4; ++i) {
    for (u32 k = 0; k < 4; ++k) psp_store_float(0x09BF5520 + 16 * i + 4 * k, 10.0f * i + k);
  }
  set_step(0);
  // The low two bits of the seed are 2. They pick both the direction, kept in +470, and the length
  // of the push.
  put16(802, 0x0006);
  EXPECT_EQ(go(d), (Events{"clear", "move"}));
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(u8_at(470), 2u);
  EXPECT_EQ(u32_at(1044), 5u);
  EXPECT_EQ(u8_at(1994), 1u);
  // Four frames take the timer from 5 to 1. The fifth reaches 0 and copies quad 2 into the
  // acceleration.
  for (u32 i = 1; i < 5; ++i) EXPECT_EQ(go(d), (Events{"move"}));
  EXPECT_EQ(go(d), (Events{"move"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u32_at(1044), 23u);  // 15 + 4 * 2
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(f_at(592 + 4 * k), 20.0f + k);
  put32(1044, 2);
  EXPECT_EQ(go(d), (Events{"band 0", "limit", "move"}));
  putf(576, 1.0f);
  putf(584, -1.0f);
  EXPECT_EQ(go(d), (Events{"band 0", "limit", "move"}));  // damped at once: 0.876 + 0.876
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(f_at(592), 0.0f);
  EXPECT_EQ(f_at(600), 0.0f);
  EXPECT_EQ(f_at(596), 21.0f);
  EXPECT_FLOAT_EQ(f_at(576), 0.876f);
  // The sum is tested after the damping, and the frame that ends the dash goes to the hover
  // without a move.
  putf(576, 0.02f);
  putf(584, 0.0f);
  EXPECT_EQ(go(d), (Events{"hover"}));  // 0.01752 < 0.03
  EXPECT_EQ(step_byte(), 4u);
  EXPECT_EQ(go(d), (Events{"move"}));
}

TEST_F(F5aActionsBTest, FlyIn) {
  const u32 f = gt::f5a_fly_in_action::address;
  set_step(0);
  put16(802, 0x3A06);  // k = 2, pitch + 0xA00 + 0x600, turn 256 * 3 - 0x780, speed 50 + 7
  put32(496, 0);
  put32(500, 0x10000);
  putf(1964, 2.0f);
  EXPECT_EQ(go(f), (Events{"clear", "sound 2", "move"}));
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(u8_at(1315), 1u);
  EXPECT_EQ(u32_at(1044), 21u);
  EXPECT_EQ(u16_at(1998), 21u);
  EXPECT_EQ(u32_at(496), 0x1000u);
  EXPECT_EQ(u32_at(500), 0x10000u + 768 - 0x780);
  EXPECT_EQ(f_at(1956), 0.0f);
  EXPECT_EQ(u16_at(698), 5u);
  // A pitch of 0x1000 is a sixteenth of a turn. The expected values need the lift to be 0 before
  // the rotation, which leaves -sin * 57 and cos * 57.
  const f32 p = 0x1000 * 360.0f / 65536.0f / 360.0f * 6.2831855f;
  EXPECT_NEAR(f_at(580), -std::sin(p) * 57.0f, 1e-3);
  EXPECT_NEAR(f_at(584), std::cos(p) * 57.0f, 1e-3);
  // Growth: scale 0 on the first step-1 frame, base scale on the last.
  put16(698, 0);
  EXPECT_EQ(go(f), (Events{"band 0", "move"}));
  EXPECT_EQ(f_at(544), 0.0f);
  EXPECT_EQ(u16_at(698), 5u);
  EXPECT_EQ(u8_at(1994), 1u);
  go(f);
  EXPECT_FLOAT_EQ(f_at(548), 2.0f / 21.0f);
  // With the timer at 1 this is the last growth frame. Each velocity component times -0.025
  // becomes the brake, so a speed of 40 would be used up in 40 frames.
  put32(1044, 1);
  putf(576, 4.0f);
  putf(580, -8.0f);
  putf(584, 40.0f);
  putf(588, 1.0f);
  go(f);
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(f_at(552), 2.0f);
  EXPECT_EQ(f_at(1956), 1.0f);
  EXPECT_FLOAT_EQ(f_at(592), -0.1f);
  EXPECT_FLOAT_EQ(f_at(596), 0.2f);
  EXPECT_FLOAT_EQ(f_at(600), -1.0f);
  EXPECT_FLOAT_EQ(f_at(604), -0.025f);
  EXPECT_EQ(go(f), (Events{"move"}));
  EXPECT_EQ(u8_at(1994), 1u);  // wing sounds in step 2 too
  putf(584, -1.0f);
  EXPECT_EQ(go(f), (Events{"clear", "hover"}));
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(u8_at(1315), 0u);
}

TEST_F(F5aActionsBTest, Charge) {
  const u32 c = gt::f5a_charge_action::address;
  psp_store_u16(0x09BF54E0 + 2 * 1, 10);  // variant 1's threshold
  // Variant 1 and form 1 select the record at 16 * 1 + 8 * 1. Its first float caps the way and its
  // second is the push.
  psp_store_float(0x09BF54E8 + 16 + 8, 900.0f);
  psp_store_float(0x09BF54E8 + 16 + 12, 0.75f);
  put16(1198, 1);
  set_step(0);
  put8(1996, 0);
  // Only the low byte of a1 is the form, so 0x101 has to act as form 1.
  EXPECT_EQ(go(c, 0x101), (Events{"clear", "move"}));
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(u8_at(1996), 1u);
  EXPECT_EQ(u8_at(1994), 2u);
  EXPECT_EQ(u32_at(1044), 10u);
  // The compare is strict: seed 9 is below the threshold of 10 and gives kind 2, while seed 10
  // gives 0. The cap shortens 1000 to 900 and leaves 500 as it is.
  for (auto [seed, kind, way, capped] : {std::tuple{9u, 2u, 1000.0f, 900.0f}, {10u, 0u, 500.0f, 500.0f}}) {
    set_step(1);
    put32(1044, 1);
    put16(802, seed);
    approach = way;
    heading = 0x24321;
    EXPECT_EQ(go(c, 0x101), (Events{"band 1", "task31 " + str(kind), "face", "approach 500 -400", "move"}));
    EXPECT_EQ(step_byte(), 2u);
    EXPECT_EQ(u8_at(1995), 1u);
    EXPECT_EQ(u32_at(500), 0x4321u);
    EXPECT_EQ(f_at(1900), capped);
    EXPECT_EQ(f_at(600), 0.75f);
    EXPECT_EQ(f_at(1956), 0.0f);
  }
  putf(580, 10.0f);
  putf(584, 20.0f);
  // The way drops by the speed each frame: 25 - 20 = 5 keeps the charge going, then 5 - 20 = -15
  // ends it and sets the brake to -20 * 0.025 = -0.5.
  putf(1900, 25.0f);
  EXPECT_EQ(go(c, 1), (Events{"move"}));
  EXPECT_EQ(f_at(580), 6.0f);
  EXPECT_EQ(f_at(1900), 5.0f);
  EXPECT_EQ(go(c, 1), (Events{"move"}));
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(u8_at(1995), 0u);
  EXPECT_EQ(u8_at(1996), 0u);
  EXPECT_EQ(f_at(600), -0.5f);
  putf(584, -0.5f);
  EXPECT_EQ(go(c, 1), (Events{"clear", "hover"}));
  EXPECT_EQ(u8_at(1996), 0u);
  EXPECT_EQ(f_at(1956), 1.0f);
}

TEST_F(F5aActionsBTest, BurstCharge) {
  const u32 b = gt::f5a_burst_charge_action::address;
  putf(1964, 2.0f);
  set_step(0);
  // A stale phase, which step 0 must reset. The pulse runs in the same frame, so the scale is
  // taken at phase 0 and the phase then moves on to 0x777.
  put16(2000, 0x1234);
  put8(1996, 0);
  EXPECT_EQ(go(b), (Events{"clear", "move"}));
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(u8_at(1996), 1u);  // the charge flag, every frame
  EXPECT_EQ(u8_at(1994), 2u);  // wing sounds every 11 frames
  EXPECT_EQ(u32_at(1044), 20u);
  EXPECT_EQ(u16_at(2000), 0x777u);
  EXPECT_EQ(f_at(544), 2.0f);  // sin 0
  go(b);
  EXPECT_NEAR(f_at(548), 2.0f * (0.4f * std::sin(0x777 * 6.2831855f / 65536.0f) + 1.0f), 1e-4);
  put32(1044, 1);
  approach = 2000.0f;
  heading = 0x30001;
  EXPECT_EQ(go(b), (Events{"band 1", "face", "approach 500 -50", "move"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(f_at(1900), 1600.0f);
  EXPECT_EQ(f_at(600), 0.4f);
  EXPECT_EQ(u32_at(500), 1u);
  // The speed is cut to 9.6 before the approach step is called.
  putf(584, 12.0f);
  EXPECT_EQ(go(b), (Events{"band 1", "turn", "move"}));
  EXPECT_EQ(f_at(584), 9.6f);
  arrived = 1;
  put16(666, 0x1234);
  const u16 phase = u16_at(2000);
  EXPECT_EQ(go(b), (Events{"band 1", "turn", "joint", "class0e", "task11 34 1234 0", "change 5 1 3"}));
  EXPECT_EQ(u16_at(2000), phase);  // no pulse in the burst frame
  // The change was only logged, so the actor is still in step 2 and arrives again. Without a match
  // the burst is skipped, but the vanish is still requested.
  matches = 0;
  put8(1996, 0);
  EXPECT_EQ(go(b), (Events{"band 1", "turn", "change 5 1 3"}));
  EXPECT_EQ(u8_at(1996), 1u);
  EXPECT_EQ(u8_at(1994), 2u);
}

}  // namespace
