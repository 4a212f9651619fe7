/*
 * Drives the ground wait and the flying actions one frame at a time, with the movement, altitude
 * and turning helpers replaced by fakes. Each call returns the ordered list of helpers the action
 * reached, and the tests then read the actor's fields to check timers, speeds and steps. The fakes
 * neither move the actor nor change its speeds, so a test writes the speeds it needs just before
 * the frame under test. The step byte survives from call to call, which lets a loop play a whole
 * wait.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

using Events = std::vector<std::string>;


// The fakes also check the registers passed to them, so a wrong actor or argument fails even where
// the event list is right.
class F5aActionsTest : public ResidentTest {
 protected:
  u32 touched = 0;     // f5a_move_in_facing_frame's answer
  u32 arrived = 0;     // actor_approach_step's answer
  // Returned by the fake yaw_between_points as a full 32-bit value, so tests can see that the
  // upper half is dropped.
  u32 heading = 0;
  f32 approach = 0.0f;  // the way actor_approach_begin leaves

  void SetUp() override {
    ResidentTest::SetUp();
    fake_fn(gt::f5a_move_in_facing_frame::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("move");
      reg(R_V0) = touched;
    });
    fake_fn(gt::f5a_altitude_band_control::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("band " + str(reg(R_A1)));
    });
    fake_fn(gt::f5a_limit_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), SPEED_LIMITS);
      log("limit");
    });
    fake_fn(gt::actor_approach_begin::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      log("approach " + fstr(guest_regs.f[12]) + " " + fstr(guest_regs.f[13]));
      // Stands for the way the real helper leaves, so that the action's own cap can be tested on
      // it afterwards.
      putf(1900, approach);
    });
    fake_fn(gt::actor_approach_step::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 32u);
      EXPECT_EQ(reg(R_A2), 2u);
      log("turn");
      reg(R_V0) = arrived;
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The actor's position is at +512 and its target point at +1488; swapping them would turn
      // the actor the wrong way.
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      EXPECT_EQ(reg(R_A2), ACTOR + 1488);
      log("face");
      reg(R_V0) = heading;
    });
    track(ge::actor_clear_velocity_acceleration::address, "clear");
    track(gt::f5a_enter_hover::address, "hover");
    track(gt::f5a_enter_ground_wait::address, "ground");
  }
  // Byte 1994 is cleared first, so a 1 found afterwards was written by this call. The default a1
  // is a filler: the "band 0" events show that an action sets its own argument and does not pass
  // this one on.
  Events go(u32 address, u32 a1 = 0xA1A1) {
    events.clear();
    put8(1994, 0);
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(address);
    return take();
  }
};

TEST_F(F5aActionsTest, GroundWait) {
  const u32 w = gt::f5a_ground_wait_action::address;
  // Only the low two bits of the seed count: 0xFFFE gives 2, so (2 + 2) * 15 = 60.
  for (auto [seed, frames] : {std::pair{0u, 30u}, {1u, 45u}, {0xFFFEu, 60u}, {3u, 75u}}) {
    SCOPED_TRACE(seed);
    set_step(0);
    put8(640, 2);
    put16(802, seed);
    EXPECT_TRUE(go(w).empty());
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u32_at(1044), frames);
    // The frame that loaded the timer is not counted, so frames - 1 silent calls come before the
    // one that ends the wait.
    for (u32 i = 1; i < frames; ++i) ASSERT_TRUE(go(w).empty()) << i;
    EXPECT_EQ(go(w), (Events{"ground"}));
  }
  set_step(1);
  // This is -16 as a signed number, so the wait ends at once; an unsigned test would go on
  // counting.
  put32(1044, 0xFFFFFFF0);
  EXPECT_EQ(go(w), (Events{"ground"}));
  set_step(2);
  EXPECT_TRUE(go(w).empty());
  EXPECT_TRUE(go(gt::f5a_empty_action_a::address).empty());
  EXPECT_TRUE(go(gt::f5a_empty_action_b::address).empty());
  for (u32 e : {gt::f5a_empty_action_c::address + 0u, gt::f5a_empty_action_d::address + 0u, gt::f5a_empty_action_e::address + 0u}) EXPECT_TRUE(go(e).empty());
}

TEST_F(F5aActionsTest, FlyToPoint) {
  const u32 f = gt::f5a_fly_to_point_action::address;
  // given is the way the fake leaves and way is what must remain after the cap; near is the second
  // distance passed to the approach.
  struct Start {
    u32 variant;
    f32 push, near, given, way;
  } const starts[] = {
      {0, 0.345f, 200.0f, 900.0f, 800.0f},       {0x10000, 0.345f, 200.0f, 500.0f, 500.0f},
      {1, 0.5546875f, 100.0f, 1300.0f, 1200.0f}, {0xFFFF, 0.5546875f, 100.0f, 1200.0f, 1200.0f},
  };
  for (const Start& s : starts) {
    SCOPED_TRACE(s.variant);
    set_step(0);
    heading = 0xABCD4321;
    approach = s.given;
    put8(640, 0);
    EXPECT_EQ(go(f, s.variant), (Events{"face", "approach 300 " + fstr(s.near), "move"}));
    EXPECT_EQ(u8_at(640), 2u);
    EXPECT_EQ(u8_at(1994), 1u);
    EXPECT_EQ(f_at(1956), 0.6f);
    EXPECT_EQ(u32_at(500), 0x4321u);
    EXPECT_EQ(f_at(600), s.push);
    EXPECT_EQ(f_at(1900), s.way);
    EXPECT_EQ(step_byte(), 1u);
  }
  // Step 1: the speed limit, the turn, the brake once the way is used up.
  for (auto [variant, speed, limit] : {std::tuple{0u, 9.0f, 8.0f}, {1u, 11.0f, 10.0f}, {1u, 9.0f, 9.0f}}) {
    set_step(1);
    putf(584, speed);
    // The low byte is 0, so this nonzero answer must not count as arrival.
    arrived = 0x100;
    EXPECT_EQ(go(f, variant), (Events{"band 0", "turn", "move"}));
    EXPECT_EQ(f_at(584), limit);
    EXPECT_EQ(step_byte(), 1u);
  }
  // The low byte is 1, so this does count as arrival; the speed of 8 then gives a brake of -8 / 16
  // = -0.5.
  arrived = 0x201;
  putf(584, 8.0f);
  putf(596, 3.0f);
  EXPECT_EQ(go(f, 0), (Events{"band 0", "turn", "move"}));
  EXPECT_EQ(f_at(600), -0.5f);
  EXPECT_EQ(f_at(596), 0.0f);
  EXPECT_EQ(step_byte(), 2u);
  // Step 2: the vertical speed damped; the end when forward speed - acceleration <= 0.
  putf(580, 10.0f);
  // 1.0 - (-0.5) = 1.5 is still positive, so the brake goes on and the frame ends in a move.
  putf(584, 1.0f);
  putf(600, -0.5f);
  EXPECT_EQ(go(f, 0), (Events{"move"}));
  EXPECT_EQ(f_at(580), 7.0f);
  // The differences are 0 and -0.5: both the exact limit and a value past it must end the flight
  // without a move.
  for (auto [speed, acc] : {std::pair{-0.5f, -0.5f}, {-1.0f, -0.5f}}) {
    set_step(2);
    putf(584, speed);
    putf(600, acc);
    putf(1956, 0.6f);
    EXPECT_EQ(go(f, 0), (Events{"clear", "hover"}));
    EXPECT_EQ(f_at(1956), 1.0f);
  }
  set_step(3);
  EXPECT_EQ(go(f, 0), (Events{"move"}));
}

TEST_F(F5aActionsTest, FlyBack) {
  const u32 f = gt::f5a_fly_back_action::address;
  set_step(0);
  heading = 0x18000;
  EXPECT_EQ(go(f), (Events{"face", "move"}));
  EXPECT_EQ(u32_at(500), 0x8000u);
  EXPECT_EQ(f_at(1900), -800.0f);
  EXPECT_EQ(f_at(600), -0.421f);
  EXPECT_EQ(f_at(1956), 0.6f);
  EXPECT_EQ(u8_at(640), 2u);
  // Step 1: at least -6.4 a frame; the way runs up to 0 and then the brake.
  set_step(1);
  // The speed is limited before the way is counted: -10 + 6.4 = -3.6, whereas the unlimited -7
  // would leave -3.
  putf(584, -7.0f);
  putf(1900, -10.0f);
  EXPECT_EQ(go(f), (Events{"band 0", "move"}));
  EXPECT_EQ(f_at(584), -6.4f);
  EXPECT_FLOAT_EQ(f_at(1900), -3.6f);
  EXPECT_EQ(step_byte(), 1u);
  // This uses up the way exactly, and 0 already starts the brake: 3.6 / 16 = 0.225.
  putf(584, -3.6f);
  EXPECT_EQ(go(f), (Events{"band 0", "move"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_FLOAT_EQ(f_at(600), 0.225f);
  // Step 2: on while forward speed - acceleration < 0; equal ends it.
  putf(584, -1.0f);
  putf(600, 0.5f);
  EXPECT_EQ(go(f), (Events{"move"}));
  putf(584, 0.5f);
  EXPECT_EQ(go(f), (Events{"clear", "hover"}));
  EXPECT_EQ(f_at(1956), 1.0f);
}

TEST_F(F5aActionsTest, HoverFacingThePoint) {
  const u32 h = gt::f5a_hover_face_point_action::address;
  for (auto [seed, frames] : {std::pair{0u, 30u}, {2u, 90u}, {7u, 120u}}) {
    set_step(0);
    put16(802, seed);
    EXPECT_TRUE(go(h).empty());
    EXPECT_EQ(u32_at(1044), frames);
    EXPECT_EQ(u8_at(640), 2u);
    EXPECT_EQ(u8_at(1994), 1u);
    // Set only after the first frame, which makes no turn; the yaw must come from the later
    // frames.
    heading = 0x12345;
    for (u32 i = 1; i < frames; ++i) ASSERT_EQ(go(h), (Events{"band 0", "face"})) << i;
    EXPECT_EQ(u32_at(500), 0x2345u);
    EXPECT_EQ(go(h), (Events{"band 0", "face", "hover"}));
    EXPECT_EQ(step_byte(), 2u);
  }
  // Step 2 reaches no helper at all.
  EXPECT_TRUE(go(h).empty());
}

TEST_F(F5aActionsTest, TakeOff) {
  const u32 t = gt::f5a_take_off_action::address;
  // From the ground: stop, wait 10 frames, push for 30 + 8 * (seed & 3), brake, hover.
  set_step(0);
  put8(640, 0);
  put16(802, 2);
  EXPECT_EQ(go(t), (Events{"clear", "move"}));
  EXPECT_EQ(u32_at(1044), 10u);
  EXPECT_EQ(u8_at(1994), 1u);
  // Nine frames count 10 down to 1; the tenth call reaches 0 and starts the push.
  for (u32 i = 1; i < 10; ++i) ASSERT_EQ(go(t), (Events{"move"})) << i;
  EXPECT_EQ(go(t), (Events{"move"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u8_at(640), 2u);
  // Seed 2 gives 30 + 8 * 2 = 46 frames.
  EXPECT_EQ(u32_at(1044), 46u);
  EXPECT_EQ(f_at(596), 0.777f);
  EXPECT_EQ(f_at(600), 0.55f);
  for (u32 i = 1; i < 46; ++i) ASSERT_EQ(go(t), (Events{"band 0", "limit", "move"})) << i;
  // Written before the last push frame, because the same call also runs the first braking frame
  // and scales both speeds by 0.876.
  putf(580, 1.0f);
  putf(584, 2.0f);
  EXPECT_EQ(go(t), (Events{"band 0", "limit", "move"}));  // braking at once: 0.876 > 0.05
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(f_at(596), 0.0f);
  EXPECT_EQ(f_at(600), 0.0f);
  EXPECT_FLOAT_EQ(f_at(580), 0.876f);
  EXPECT_FLOAT_EQ(f_at(584), 1.752f);
  // A negative lift shows that the limit is tested on the absolute value.
  putf(580, -0.05f);
  EXPECT_EQ(go(t), (Events{"hover"}));  // 0.0438 < 0.05
  EXPECT_EQ(step_byte(), 4u);
  EXPECT_EQ(f_at(580), 0.0f);
  EXPECT_EQ(f_at(584), 0.0f);
  EXPECT_EQ(go(t), (Events{"move"}));
  // Already airborne: the push starts in the first frame.
  set_step(0);
  put8(640, 2);
  put16(802, 0);
  put32(1044, 7);  // a count left from before: the airborne start clears it
  EXPECT_EQ(go(t), (Events{"move"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u32_at(1044), 30u);
  // A touch-down is ignored by the take-off.
  touched = 0xFFFFFFFF;
  set_step(3);
  // 5 * 0.876 = 4.38 is well above the limit, so the brake goes on and the frame reaches the move
  // whose answer must be ignored.
  putf(580, 5.0f);
  EXPECT_EQ(go(t), (Events{"move"}));
}

TEST_F(F5aActionsTest, Descend) {
  const u32 d = gt::f5a_descend_action::address;
  // On the ground it sinks until it touches down.
  set_step(0);
  put8(640, 0);
  EXPECT_EQ(go(d), (Events{"move"}));
  EXPECT_EQ(f_at(596), -0.5f);
  EXPECT_EQ(step_byte(), 0u);
  touched = 0xFFFFFFFF;
  // Stale values in all four fields show that touching down clears each one of them.
  for (u32 o : {580u, 584u, 596u, 600u}) putf(o, 3.1f);  // a low byte that is not 0
  put8(640, 2);
  EXPECT_EQ(go(d), (Events{"move", "ground"}));
  for (u32 o : {580u, 584u, 596u, 600u}) EXPECT_EQ(f_at(o), 0.0f) << o;
  EXPECT_EQ(u8_at(640), 0u);
  touched = 0;
  // In the air: 5 frames, then the push down.
  set_step(0);
  put8(640, 2);
  put16(802, 1);
  EXPECT_EQ(go(d), (Events{"move"}));
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(u32_at(1044), 5u);
  for (u32 i = 1; i < 5; ++i) ASSERT_EQ(go(d), (Events{"move"})) << i;
  // Any nonzero ground byte counts as airborne, and the descent's push must leave it alone, where
  // the take-off would write 2.
  put8(640, 7);
  EXPECT_EQ(go(d), (Events{"move"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u8_at(640), 7u);
  EXPECT_EQ(u32_at(1044), 38u);
  EXPECT_EQ(f_at(596), -0.777f);
  EXPECT_EQ(f_at(600), 0.55f);
  // Any step's move that touches down ends on the ground; the braking end makes no move.
  touched = 1;
  EXPECT_EQ(go(d), (Events{"band 0", "limit", "move", "ground"}));
  set_step(3);
  // 0.01 scaled by 0.876 is below 0.05, so the hover wins although touched is still 1: the
  // touch-down answer is read only after a move.
  putf(580, 0.01f);
  EXPECT_EQ(go(d), (Events{"hover"}));
}

}  // namespace
