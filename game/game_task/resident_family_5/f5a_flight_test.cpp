/*
 * Runs the actor's flight helpers one at a time on an actor in guest memory: moving by velocity,
 * capping velocity, holding an altitude band and bobbing in a hover. The tests write raw fields by
 * byte offset, call a routine by its address through go and read the offsets back. Position lies
 * at +512, velocity at +576, acceleration at +592 and the floor height at +716. Nothing resets
 * these between calls, so what one call leaves is the next one's input unless the test rewrites
 * it.
 */
#include <cmath>
#include <limits>

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

// Guest address of three consecutive floats, the x, y and z limits that LimitVelocity passes in
// a1.
constexpr u32 LIMITS = 0x08EB0000;

class F5aFlightTest : public ResidentTest {
 protected:
  // The default a1 is a filler for routines tested without a second argument. v0 comes back
  // unsigned, so a result of -1 reads as 0xFFFFFFFF.
  u32 go(u32 address, u32 a1 = 0xA1A1) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(address);
    return reg(R_V0);
  }
  void velocity(f32 x, f32 y, f32 z) {
    putf(576, x);
    putf(580, y);
    putf(584, z);
  }
  void acceleration(f32 x, f32 y, f32 z) {
    putf(592, x);
    putf(596, y);
    putf(600, z);
  }
};

// Velocity is lateral, vertical and forward relative to the yaw, where 65536 units make a full
// turn. The expected shift is dx = lat * cos + fwd * sin and dz = fwd * cos - lat * sin; at half a
// turn, lat 2 and fwd 4 give -2 and -4.
TEST_F(F5aFlightTest, MoveInFacingFrame) {
  struct Case {
    u32 yaw;
    f32 lat, vert, fwd;
    f32 dx, dy, dz;
  } const cases[] = {
      {0, 0.0f, 0.0f, 10.0f, 0.0f, 0.0f, 10.0f},     // forward at yaw 0: +z
      {16384, 0.0f, 0.0f, 10.0f, 10.0f, 0.0f, 0.0f},  // a quarter turn: +x
      {0, 5.0f, 3.0f, 0.0f, 5.0f, 3.0f, 0.0f},
      {16384, 5.0f, 0.0f, 0.0f, 0.0f, 0.0f, -5.0f},
      {0xFFFFC000, 0.0f, 0.0f, 10.0f, -10.0f, 0.0f, 0.0f},  // -16384 read signed
      {32768, 2.0f, -1.0f, 4.0f, -2.0f, -1.0f, -4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    put32(500, c.yaw);
    store_pos(100.0f, 50.0f, 200.0f);
    putf(716, 0.0f);
    // Starting one short of lat with a lateral acceleration of 1 shows that acceleration is added
    // first and the move uses the new velocity: 4 + 1 = 5 moves the actor by 5.
    velocity(c.lat - 1.0f, c.vert, c.fwd);
    acceleration(1.0f, 0.0f, 0.0f);
    // The word between the velocity and acceleration triples must survive the call.
    put32(588, 0x1234);
    EXPECT_EQ(go(gt::f5a_move_in_facing_frame::address), 0u);
    EXPECT_EQ(f_at(576), c.lat);
    EXPECT_NEAR(f_at(512), 100.0f + c.dx, 1e-3);
    EXPECT_NEAR(f_at(516), 50.0f + c.dy, 1e-3);
    EXPECT_NEAR(f_at(520), 200.0f + c.dz, 1e-3);
    EXPECT_EQ(u32_at(588), 0x1234u);
  }
  // Below the floor: put on it, -1; exactly on it is no touch-down.
  put32(500, 0);
  // The first run goes from 10 to exactly 5, the floor, and returns 0. The second starts from that
  // 5, would reach 0, and is put back on 5 with -1.
  store_pos(0.0f, 10.0f, 0.0f);
  putf(716, 5.0f);
  velocity(0.0f, -5.0f, 0.0f);
  acceleration(0.0f, 0.0f, 0.0f);
  EXPECT_EQ(go(gt::f5a_move_in_facing_frame::address), 0u);
  EXPECT_EQ(f_at(516), 5.0f);
  EXPECT_EQ(go(gt::f5a_move_in_facing_frame::address), 0xFFFFFFFFu);
  EXPECT_EQ(f_at(516), 5.0f);
}

// A component strictly beyond its limit is cut to the limit with its sign kept, and that axis
// alone loses its acceleration. With limits 10, 5 and 0, a velocity of exactly (10, -5, 0) passes
// unchanged, while 12 becomes 10.
TEST_F(F5aFlightTest, LimitVelocity) {
  psp_store_float(LIMITS, 10.0f);
  psp_store_float(LIMITS + 4, 5.0f);
  psp_store_float(LIMITS + 8, 0.0f);
  struct Case {
    f32 v[3];
    f32 after[3];
    bool cleared[3];
  } const cases[] = {
      {{10.0f, -5.0f, 0.0f}, {10.0f, -5.0f, 0.0f}, {false, false, false}},
      {{12.0f, -6.0f, 1.0f}, {10.0f, -5.0f, 0.0f}, {true, true, true}},
      {{-12.0f, 6.0f, -1.0f}, {-10.0f, 5.0f, -0.0f}, {true, true, true}},
  };
  for (const Case& c : cases) {
    velocity(c.v[0], c.v[1], c.v[2]);
    acceleration(1.0f, 2.0f, 3.0f);
    go(gt::f5a_limit_velocity::address, LIMITS);
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(f_at(576 + 4 * i), c.after[i]) << i;
      EXPECT_EQ(f_at(592 + 4 * i), c.cleared[i] ? 0.0f : 1.0f + i) << i;
    }
  }
  // A zero component beyond a negative limit takes -limit (it is not above 0).
  psp_store_float(LIMITS, -1.0f);
  // Zero exceeds a limit of -1, so it is clamped; not being above 0 it takes the negated limit,
  // -(-1) = 1.
  velocity(0.0f, 0.0f, 0.0f);
  go(gt::f5a_limit_velocity::address, LIMITS);
  EXPECT_EQ(f_at(576), 1.0f);
  psp_store_float(LIMITS, 10.0f);
  putf(576, std::numeric_limits<f32>::quiet_NaN());
  acceleration(1.0f, 2.0f, 3.0f);
  // NaN compares false with the limit, so the component stays NaN and its acceleration keeps the
  // starting 1.
  velocity(std::nanf(""), 0.0f, 0.0f);
  go(gt::f5a_limit_velocity::address, LIMITS);
  EXPECT_TRUE(std::isnan(f_at(576)));
  EXPECT_EQ(f_at(592), 1.0f);
}

// With +1492 at 100, heights 120 and 160 are still inside the band, while 119 and 161 are outside.
// Below it the record's acceleration pushes up, above it down; inside, acceleration is 0 and a
// speed of 5 drops to 4.
TEST_F(F5aFlightTest, AltitudeBand) {
  for (u32 m = 0; m < 4; ++m) {
    // Record m holds acceleration 1 + m and speed cap 10 * (m + 1), so the results reveal which
    // record was picked: variant 1 in mode 0 yields 3, record 2, and mode 0x101 yields 2 with cap
    // 20, record 1, as only its low byte counts.
    psp_store_float(ALTITUDE_RECORDS + 8 * m, 1.0f + m);
    psp_store_float(ALTITUDE_RECORDS + 8 * m + 4, 10.0f * (m + 1));
  }
  putf(1492, 100.0f);
  struct Case {
    u32 mode, variant;
    f32 y, speed;
    f32 acc, speed_after;
  } const cases[] = {
      {0, 0, 119.0f, 5.0f, 1.0f, 5.0f},     {0, 0, 120.0f, 5.0f, 0.0f, 4.0f},   {0, 0, 160.0f, 5.0f, 0.0f, 4.0f},
      {0, 0, 161.0f, 5.0f, -1.0f, 5.0f},    {0, 1, 119.0f, 5.0f, 3.0f, 5.0f},   {0, 2, 119.0f, 5.0f, 1.0f, 5.0f},
      {1, 1, 119.0f, 50.0f, 2.0f, 20.0f},   {0x101, 0, 119.0f, -50.0f, 2.0f, -20.0f}, {3, 0, 170.0f, -39.0f, -4.0f, -39.0f},
      {0, 0, 100.0f, 12.0f, 1.0f, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.mode) + " " + fstr(c.y));
    put16(1198, c.variant);
    putf(516, c.y);
    putf(580, c.speed);
    go(gt::f5a_altitude_band_control::address, c.mode);
    EXPECT_EQ(f_at(596), c.acc);
    EXPECT_FLOAT_EQ(f_at(580), c.speed_after);
  }
}

TEST_F(F5aFlightTest, HoverBobInitSteerAndStep) {
  // The size is 15 plus 3 per step from the seed's high byte: 0x0300 gives 15 + 9 = 24. At height
  // 400 the sign is positive even with bit 15 clear; at 300 it is not, and at 100 setting bit 15
  // makes it positive.
  struct Init {
    u32 seed;
    f32 y, offset;
  } const inits[] = {
      {0x0000, 400.0f, 15.0f}, {0x0100, 400.0f, 18.0f}, {0x0300, 400.0f, 24.0f}, {0x0000, 60.0f, -15.0f},
      {0x0200, 10.0f, -21.0f}, {0x8000, 100.0f, 15.0f}, {0x0000, 100.0f, -15.0f}, {0x0001, 100.0f, -15.0f}, {0x0000, 300.0f, -15.0f},
  };
  putf(716, 0.0f);
  for (const Init& i : inits) {
    put16(802, i.seed);
    putf(516, i.y);
    putf(1948, 3.0f);
    putf(1952, 3.0f);
    putf(1960, 3.0f);
    go(gt::f5a_hover_bob_init::address);
    EXPECT_EQ(f_at(1944), i.offset) << i.seed << " " << i.y;
    EXPECT_EQ(f_at(1948), 0.0f);
    EXPECT_EQ(f_at(1952), 0.0f);
    EXPECT_EQ(f_at(1956), 1.0f);
    EXPECT_EQ(f_at(1960), 0.0f);
  }
  // The acceleration points against the offset, with size 0.512 + 0.007 * the seed's high byte,
  // unless stopping before 50 needs more: 1.05 * v * v / (2 * (50 - offset size)). At offset 40
  // and speed 7 that is 1.05 * 49 / 20. Speed -9 is first cut to -7.5.
  struct Steer {
    u32 seed;
    f32 offset, speed, acc;
    f32 speed_after, acc_after;
  } const steers[] = {
      {0, 10.0f, 1.0f, -1.0f, 1.0f, -1.0f},                  // already pointing back
      {0, 0.0f, 0.0f, 0.0f, 0.0f, 0.512f},                    // zero product: positive (speed + offset = 0)
      {0x1F00, 10.0f, 1.0f, 1.0f, 1.0f, -(0.512f + 0.007f * 31)},
      {0, -10.0f, -9.0f, -1.0f, -7.5f, 1.05f * (56.25f / 80.0f)},  // braking beats 0.512; up
      {0, 40.0f, 7.0f, 0.0f, 7.0f, -(1.05f * (49.0f / 20.0f))},
  };
  for (const Steer& s : steers) {
    SCOPED_TRACE(fstr(s.offset) + " " + fstr(s.speed));
    put16(802, s.seed);
    putf(1944, s.offset);
    putf(1948, s.speed);
    putf(1952, s.acc);
    go(gt::f5a_hover_bob_steer::address);
    EXPECT_FLOAT_EQ(f_at(1948), s.speed_after);
    if (s.acc_after == 0.0f) {
      EXPECT_FLOAT_EQ(f_at(1952), 0.512f);
    } else {
      EXPECT_FLOAT_EQ(f_at(1952), s.acc_after);
    }
  }
  // The step: the weight eases in the air, is 0 on the ground.
  put8(640, 2);
  putf(1956, 1.0f);
  putf(1960, 0.0f);
  putf(1944, 0.0f);
  putf(1948, 2.0f);
  putf(1952, 0.5f);
  putf(516, 100.0f);
  putf(716, 0.0f);
  // The weight moves a quarter of the way to 1, speed becomes 2 + 0.5 = 2.5, the offset grows by
  // it, and height gains weight times speed: 0.25 * 2.5 = 0.625.
  go(gt::f5a_hover_bob_step::address);
  EXPECT_EQ(f_at(1960), 0.25f);
  EXPECT_EQ(f_at(1948), 2.5f);
  EXPECT_EQ(f_at(1944), 2.5f);
  EXPECT_EQ(f_at(516), 100.625f);
  go(gt::f5a_hover_bob_step::address);
  EXPECT_EQ(f_at(1960), 0.4375f);
  put8(640, 0);
  go(gt::f5a_hover_bob_step::address);
  EXPECT_EQ(u32_at(1960), 0u);
  // The second airborne step added 0.4375 * 3; the grounded one had weight 0 and so added nothing.
  EXPECT_EQ(f_at(516), 100.625f + 0.4375f * 3.0f);
  // Never below the floor.
  put8(640, 2);
  putf(1960, 1.0f);
  putf(1948, -20.0f);
  putf(1952, 0.0f);
  putf(516, 5.0f);
  putf(716, 1.0f);
  // Full weight and speed -20 would take the height from 5 to -15, so it stops at the floor, 1.
  go(gt::f5a_hover_bob_step::address);
  EXPECT_EQ(f_at(516), 1.0f);
}

}  // namespace
