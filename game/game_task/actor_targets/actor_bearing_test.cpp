// The turn chain's shares, caps and wrapping moves, the bearing follower's states and steps, and
// the choice of the tracked point.
#include <gtest/gtest.h>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 KIND = 30;
constexpr u32 PARAMS = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND;
constexpr u32 TURN = 0x08C40000;
constexpr u32 PLAYER_MANAGER = 0x08D00000;
constexpr u32 PLAYER0 = 0x08D10000;
constexpr u32 POINT = 0x08C50000;

class BearingTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u8(ACTOR + 488, KIND);
    psp_store_u32(PARAMS + 440, TURN);
    limits(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF);
    psp_store_u32(0x09A4F0C4, PLAYER_MANAGER);
    psp_store_float(ACTOR + 56, 1.0f);  // facing +z
  }
  void limits(u32 a, u32 b, u32 c, u32 d) {
    const u32 l[] = {a, b, c, d};
    for (u32 i = 0; i < 4; ++i) psp_store_u16(TURN + 16 + 2 * i, l[i]);
  }
  void chain(u32 a, u32 b, u32 c, u32 d) {
    const u32 w[] = {a, b, c, d};
    for (u32 i = 0; i < 4; ++i) psp_store_u32(ACTOR + 1532 + 4 * i, w[i]);
  }
  u32 angle(u32 i) { return psp_load_u32(ACTOR + 1532 + 4 * i); }
  void turn(u32 amount, u32 target) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = amount;
    reg(R_A2) = target;
    run(gt::actor_turn_chain_update::address);
  }
  // Follower parameters: base, max, change, band.
  void follower(u32 base, u32 max, u32 change, u32 band) {
    psp_store_u16(TURN + 10, base);
    psp_store_u16(TURN + 12, max);
    psp_store_u16(TURN + 14, change);
    psp_store_u16(TURN + 24, band);
  }
  // Tracks a point straight ahead, so the bearing is -yaw.
  void track_bearing(u32 bearing, u32 mode = 1) {
    psp_store_float(POINT + 8, 100.0f);
    psp_store_u32(ACTOR + 500, (0x10000 - bearing) & 0xFFFF);
    reg(R_A0) = ACTOR;
    reg(R_A1) = POINT;
    reg(R_A2) = mode;
    run(gt::actor_track_point_bearing::address);
  }
  u32 followed() { return psp_load_u16(ACTOR + 1530); }
  u32 state() { return psp_load_u8(ACTOR + 1552); }
  u32 step() { return psp_load_u16(ACTOR + 1548); }
};

TEST_F(BearingTest, ChainSharesCapsAndSnaps) {
  turn(0, 0);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(angle(i), 0u);
  // m = 0x1000: shares m/2, m/4, m/8, m/16 each plus m/64; the steps of a = m are the same.
  turn(0x1000, 0x1000);
  EXPECT_EQ(angle(0), 0x840u);
  EXPECT_EQ(angle(1), 0x440u);
  EXPECT_EQ(angle(2), 0x240u);
  EXPECT_EQ(angle(3), 0x140u);
  // The negative way: targets 0x10000 - share.
  chain(0, 0, 0, 0);
  turn(0xFFFF, 0xF000);
  EXPECT_EQ(angle(0), 0xF7C0u);
  EXPECT_EQ(angle(3), 0xFEC0u);
  // A cap passes its excess on: 0x840 - 0x100 to share 2.
  chain(0, 0, 0, 0);
  limits(0x100, 0xFFFF, 0xFFFF, 0xFFFF);
  turn(0xFFFF, 0x1000);
  EXPECT_EQ(angle(0), 0x100u);
  EXPECT_EQ(angle(1), 0xB80u);
  EXPECT_EQ(angle(2), 0x240u);
  // Limits of 0 pass everything to the last share, whose excess is dropped.
  chain(0, 0, 0, 0);
  limits(0, 0, 0, 0x500);
  turn(0xFFFF, 0x1000);
  EXPECT_EQ(angle(0), 0u);
  EXPECT_EQ(angle(2), 0u);
  EXPECT_EQ(angle(3), 0x500u);
  limits(0, 0, 0, 0xFFFF);
  chain(0, 0, 0, 0);
  turn(0xFFFF, 0x1000);
  EXPECT_EQ(angle(3), 0x1000u);  // 0x140 + 0xEC0 carried whole
}

TEST_F(BearingTest, ChainStepsAndWraps) {
  // A far share with a small amount: steps of a >> k only; a of 0 never moves.
  turn(0, 0x1000);
  EXPECT_EQ(angle(0), 0u);
  turn(32, 0x1000);
  EXPECT_EQ(angle(0), 16u);
  EXPECT_EQ(angle(3), 2u);
  // Upward past 0xFFFF onto a positive share 0x100 (step 0x108).
  limits(0x100, 0xFFFF, 0xFFFF, 0xFFFF);
  chain(0xF000, 0, 0, 0);
  bool above = false;
  for (u32 n = 0; n < 40 && angle(0) != 0x100; ++n) {
    const u32 before = angle(0);
    turn(0x200, 0x4000);
    if (angle(0) != 0x100) {
      EXPECT_EQ(angle(0), before + 0x108);
    }
    above = above || angle(0) > 0xFFFF;
  }
  EXPECT_TRUE(above);
  EXPECT_EQ(angle(0), 0x100u);
  // Downward through 0 onto the negative share 0x1000 (target 0xF000), wrapping the word.
  limits(0x1000, 0xFFFF, 0xFFFF, 0xFFFF);
  chain(0x100, 0, 0, 0);
  bool wrapped = false;
  for (u32 n = 0; n < 40 && angle(0) != 0xF000; ++n) {
    turn(0x200, 0x8001);
    wrapped = wrapped || angle(0) >= 0xFFFF0000u;
  }
  EXPECT_TRUE(wrapped);
  EXPECT_EQ(angle(0), 0xF000u);
  // Negative way from 0x8001 below the target 0xFF00: up; from 0x8000: down.
  limits(0x100, 0xFFFF, 0xFFFF, 0xFFFF);
  chain(0x8001, 0, 0, 0);
  turn(0x200, 0x8001);
  EXPECT_EQ(angle(0), 0x8001u + 0x108);
  chain(0x8000, 0, 0, 0);
  turn(0x200, 0x8001);
  EXPECT_EQ(angle(0), 0x8000u - 0x108);
}

TEST_F(BearingTest, BearingOfThePointFromTheFrontPoint) {
  follower(0, 0, 0, 0);
  const struct { f32 x, z; u32 yaw, bearing; } cases[] = {
      {0, 100, 0, 0},           // straight ahead
      {100, 0, 0, 0x4000},      // phi = pi
      {-100, 0, 0, 0xC000},     // phi = 0
      {0, -100, 0, 0x8001},     // -16383.5 truncated toward zero
      {0, 100, 0x1000, 0xF000}, // less the yaw
      {-100, 100, 0, 0xE000},   // phi = pi / 4: both differences normalised
      {0, 1e-30f, 0, 0xC000},   // squares that underflow: a zero vector, phi = 0
  };
  for (const auto& c : cases) {
    psp_store_float(POINT, c.x);
    psp_store_float(POINT + 8, c.z);
    psp_store_u32(ACTOR + 500, c.yaw);
    reg(R_A0) = ACTOR;
    reg(R_A1) = POINT;
    reg(R_A2) = 1;
    run(gt::actor_track_point_bearing::address);
    EXPECT_EQ(psp_load_u16(ACTOR + 1528), c.bearing) << c.x << "," << c.z;
  }
  // The front point lies r along the forward row: a point there gives phi = 0.
  psp_store_float(TURN, 50.0f);
  psp_store_float(POINT, 0);
  psp_store_float(POINT + 8, 50.0f);
  psp_store_u32(ACTOR + 500, 0x100);
  reg(R_A0) = ACTOR;
  reg(R_A1) = POINT;
  reg(R_A2) = 1;
  run(gt::actor_track_point_bearing::address);
  EXPECT_EQ(psp_load_u16(ACTOR + 1528), 0xBF00u);  // -0x4000 - 0x100
}

TEST_F(BearingTest, FollowerStatesFromCloseToFar) {
  follower(0x40, 0x400, 0x20, 0x2000);
  const struct { u32 bearing, state, fol; } cases[] = {
      {0x200, 1, 0x40}, {0x500, 3, 0x40}, {0x900, 2, 0x40}, {0xF700, 2, 0xFFC0},
  };
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + 1552, 0);
    psp_store_u16(ACTOR + 1530, 0);
    track_bearing(c.bearing);
    EXPECT_EQ(state(), c.state) << std::hex << c.bearing;
    EXPECT_EQ(followed(), c.fol) << std::hex << c.bearing;
    EXPECT_EQ(step(), 0x40u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1550), c.bearing);
  }
  // Kind 59 does not turn for less than 3641 units.
  psp_store_u8(ACTOR + 488, 59);
  psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 59 + ACTOR_KIND_PARAMS_TURN, TURN);
  psp_store_u8(ACTOR + 1552, 1);
  psp_store_u16(ACTOR + 1530, 0);
  track_bearing(3640);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(followed(), 0u);
  track_bearing(3641);
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(followed(), 0x40u);
  // State 3: an exact match returns to 1 without a step, a quarter band away to 2.
  psp_store_u8(ACTOR + 488, KIND);
  psp_store_u8(ACTOR + 1552, 3);
  psp_store_u16(ACTOR + 1530, 0x300);
  track_bearing(0x300);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(followed(), 0x300u);
  psp_store_u8(ACTOR + 1552, 3);
  track_bearing(0x300 + 0x800);
  EXPECT_EQ(state(), 2u);
  psp_store_u8(ACTOR + 1552, 3);
  psp_store_u16(ACTOR + 1530, 0x300);
  track_bearing(0x300 + 0x7FF);
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(followed(), 0x340u);
  // Close to the followed bearing: the snap takes the bearing itself.
  psp_store_u8(ACTOR + 1552, 1);
  psp_store_u16(ACTOR + 1530, 0x100);
  track_bearing(0x13F);
  EXPECT_EQ(followed(), 0x13Fu);
}

TEST_F(BearingTest, FarStateVariesTheStep) {
  follower(0x40, 0x400, 0x20, 0x2000);
  // (remaining angle, step before, step after): raise toward max, toward max / 2, toward
  // 3 x (max / 8), and the settle rule below a quarter band.
  const struct { u32 off, t, after, state; } cases[] = {
      {0x2100, 0x100, 0x120, 2}, {0x2100, 0x400, 0x400, 2}, {0x1000, 0x100, 0x120, 2}, {0x1000, 0x300, 0x2E0, 2},
      {0x1000, 0x200, 0x200, 2}, {0x0900, 0x180, 0x180, 2}, {0x0900, 0x100, 0x120, 2}, {0x0900, 0x200, 0x1E0, 2},
      {0x0700, 0x140, 0x120, 2}, {0x0700, 0x100, 0x040, 3}, {0x2000, 0x300, 0x320, 2},
  };
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + 1552, 2);
    psp_store_u16(ACTOR + 1530, 0);
    psp_store_u16(ACTOR + 1550, 0x10);
    psp_store_u16(ACTOR + 1548, c.t);
    track_bearing(c.off);
    EXPECT_EQ(step(), c.after) << std::hex << c.off << " " << c.t;
    EXPECT_EQ(state(), c.state) << std::hex << c.off << " " << c.t;
    EXPECT_EQ(followed(), c.after) << std::hex << c.off << " " << c.t;
    EXPECT_EQ(psp_load_u16(ACTOR + 1550), c.off);
  }
}

TEST_F(BearingTest, FollowedBearingKeepsToItsSide) {
  follower(0x40, 0x400, 0x20, 0x2000);
  // Held 0x7800 and the bearing 0x9000 lie on opposite sides of 0x7000: the held bearing is
  // followed, the settle rule returns to state 3 and the follower goes down through 0.
  psp_store_u8(ACTOR + 1552, 2);
  psp_store_u16(ACTOR + 1530, 0x7000);
  psp_store_u16(ACTOR + 1550, 0x7800);
  psp_store_u16(ACTOR + 1548, 0x100);
  track_bearing(0x9000);
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(followed(), 0x6FC0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1550), 0x9000u);
  // The held bearing is followed while the step is still above max / 4.
  psp_store_u8(ACTOR + 1552, 2);
  psp_store_u16(ACTOR + 1530, 0x7000);
  psp_store_u16(ACTOR + 1550, 0x7800);
  psp_store_u16(ACTOR + 1548, 0x200);
  track_bearing(0x9000);
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(step(), 0x1E0u);
  EXPECT_EQ(followed(), 0x71E0u);  // toward the held bearing, k = 0
  EXPECT_EQ(psp_load_u16(ACTOR + 1550), 0x7800u);
  // The held bearing exactly one step away: no snap, so it is reached by the step.
  psp_store_u8(ACTOR + 1552, 2);
  psp_store_u16(ACTOR + 1530, 0x7000);
  psp_store_u16(ACTOR + 1550, 0x71E0);
  psp_store_u16(ACTOR + 1548, 0x200);
  track_bearing(0x9000);
  EXPECT_EQ(followed(), 0x71E0u);
  // 0x8000 on both: opposite sides, down by one step.
  psp_store_u8(ACTOR + 1552, 1);
  psp_store_u16(ACTOR + 1530, 0x8000);
  track_bearing(0x8000);
  EXPECT_EQ(followed(), 0x7FC0u);
  // Near the wrap the snap applies across sides.
  psp_store_u8(ACTOR + 1552, 1);
  psp_store_u16(ACTOR + 1530, 0xFFF0);
  track_bearing(0x0010);
  EXPECT_EQ(followed(), 0x0010u);
  psp_store_u16(ACTOR + 1530, 0xFF00);
  track_bearing(0x0100);
  EXPECT_EQ(followed(), 0xFF40u);  // not within the step: up by one step
  // 0x8001 lies on the high side of a high followed bearing, 0x0100 on the low side of 0x8000.
  psp_store_u8(ACTOR + 1552, 1);
  psp_store_u16(ACTOR + 1530, 0x9000);
  track_bearing(0x8001);
  EXPECT_EQ(followed(), 0x8FC0u);
  psp_store_u8(ACTOR + 1552, 1);
  psp_store_u16(ACTOR + 1530, 0x8000);
  track_bearing(0x0100);
  EXPECT_EQ(followed(), 0x8040u);
  // The near band's edges: one unit inside 0x10000 - band on either side snaps across.
  follower(0x3000, 0x4000, 0x20, 0x2000);
  const struct { u32 fol, bearing, after; } edges[] = {
      {0x0010, 0xE001, 0xE001}, {0x0010, 0xE000, 0xD010}, {0xE001, 0x0010, 0x0010}, {0xE000, 0x0010, 0x1000},
  };
  for (const auto& e : edges) {
    psp_store_u8(ACTOR + 1552, 1);
    psp_store_u16(ACTOR + 1530, e.fol);
    track_bearing(e.bearing);
    EXPECT_EQ(followed(), e.after) << std::hex << e.fol << " " << e.bearing;
  }
  // A bearing or followed bearing exactly at the band is not near.
  follower(0x4000, 0x4000, 0x20, 0x2000);
  const struct { u32 fol, bearing, after; } bands[] = {{0xE001, 0x2000, 0x2001}, {0x2000, 0xE001, 0xE000}};
  for (const auto& b : bands) {
    psp_store_u8(ACTOR + 1552, 1);
    psp_store_u16(ACTOR + 1530, b.fol);
    track_bearing(b.bearing);
    EXPECT_EQ(followed(), b.after) << std::hex << b.fol << " " << b.bearing;
  }
  follower(0x40, 0x400, 0x20, 0x2000);
  // A settle whose change exceeds the step wraps it; the snap then always passes.
  follower(0x40, 0x40, 0x20, 0x2000);
  psp_store_u8(ACTOR + 1552, 2);
  psp_store_u16(ACTOR + 1530, 0);
  psp_store_u16(ACTOR + 1550, 0x10);
  psp_store_u16(ACTOR + 1548, 0x18);
  track_bearing(0x300);
  EXPECT_EQ(step(), 0xFFF8u);
  EXPECT_EQ(followed(), 0x300u);
}

TEST_F(BearingTest, NoTargetResetsAndStillTurnsTheChain) {
  follower(0x40, 0x400, 0x20, 0x2000);
  psp_store_u16(ACTOR + 1528, 0x1234);
  psp_store_u16(ACTOR + 1550, 0x1234);
  psp_store_u8(ACTOR + 1552, 2);
  chain(0x100, 0x12345, 0, 0);
  track_bearing(0x900, 0);
  EXPECT_EQ(psp_load_u16(ACTOR + 1528), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1550), 0u);
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(followed(), 0u);
  EXPECT_EQ(step(), 0x40u);
  EXPECT_EQ(angle(0), 0x100u - 0x21);  // toward 0 by (0x40 >> 1) + (0x40 >> 6)
  EXPECT_LE(angle(1), 0xFFFFu);         // every word cut to 16 bits
}

TEST_F(BearingTest, TargetBearingChoosesThePoint) {
  follower(0x40, 0x400, 0x20, 0x2000);
  bool present = true;
  fake_fn(eb::player_table_get::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), PLAYER_MANAGER);
    kit::reg(R_V0) = present && kit::reg(R_A1) == 0 ? PLAYER0 : 0;
  });
  fake_fn(gt::player_slots_position_scan::address, [] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(kit::reg(R_A1), 2u);
    EXPECT_EQ(kit::reg(R_A3), 0u);
    psp_store_float(kit::reg(R_A2), 100.0f);  // to the right: phi = pi
    psp_store_float(kit::reg(R_A2) + 8, 0.0f);
  });
  psp_store_float(PLAYER0 + 512, -100.0f);
  psp_store_float(ACTOR + 1568, 0.0f);
  psp_store_float(ACTOR + 1576, -100.0f);
  const auto track = [&] {
    psp_store_u8(ACTOR + 1552, 3);
    psp_store_u16(ACTOR + 1528, 0x1111);
    reg(R_A0) = ACTOR;
    run(gt::actor_track_target_bearing::address);
  };
  // No player 0: nothing at all.
  present = false;
  track();
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1528), 0x1111u);
  present = true;
  // Not tracking: player 0's position in mode 0.
  track();
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1528), 0u);
  psp_store_u32(ACTOR + 1040, 0x2);
  // The stored point, mode 1.
  psp_store_u8(ACTOR + 1553, 1);
  psp_store_u8(ACTOR + 1346, 2);
  track();
  EXPECT_EQ(psp_load_u16(ACTOR + 1528), 0x8001u);
  // No target slot: mode 0.
  psp_store_u8(ACTOR + 1553, 0);
  psp_store_u8(ACTOR + 1346, 255);
  track();
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(calls(gt::player_slots_position_scan::address), 0u);
  // The target slot's position.
  psp_store_u8(ACTOR + 1346, 2);
  track();
  EXPECT_EQ(calls(gt::player_slots_position_scan::address), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1528), 0x4000u);
}

}  // namespace
