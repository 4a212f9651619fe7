// Ground geometry: the yaw between two points at the quadrant edges and the conversion's rounding,
// and the area point lookup (slot order, the skipped point, area, kind rows, the rim, NaN).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 POINT_A = 0x08C10000;
constexpr u32 POINT_B = 0x08C10010;
constexpr u32 TASK_WORLD = 0x08D00000;
u32 area_point(u32 i) { return 0x08D10000 + 0x40 * i; }

class ActorGeometryTest : public TaskCoreTest {
 protected:
  u32 yaw(f32 ax, f32 az, f32 bx, f32 bz) {
    const f32 a[3] = {ax, 123.0f, az}, b[3] = {bx, -7.0f, bz};
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(POINT_A + 4 * i, a[i]);
      psp_store_float(POINT_B + 4 * i, b[i]);
    }
    reg(R_A0) = 0xDEADBEEF;
    reg(R_A1) = POINT_A;
    reg(R_A2) = POINT_B;
    run(gt::yaw_between_points::address);
    return reg(R_V0);
  }
};

TEST_F(ActorGeometryTest, YawAtTheQuadrantEdgesAndDiagonals) {
  struct Case {
    f32 ax, az, bx, bz;
    u32 v0;
  };
  const f32 tiny = 1e-30f;
  const Case cases[] = {
      {0, 0, 0, 1, 0x0000},   {0, 0, 1, 0, 0x4000},    {0, 0, 0, -1, 0x8001},   {0, 0, -1, 0, 0xC000},
      {0, 0, 1, 1, 0x2000},   {0, 0, 1, -1, 0x6001},   {0, 0, -1, 1, 0xE000},   {0, 0, -1, -1, 0xA001},
      {5, 5, 5, 5, 0xC000},   {0, 0, tiny, tiny, 0xC000},  // coincident in single precision
      {10, 20, 10, 520, 0x0000}, {-3, 2, 997, 2, 0x4000},  // lengths are normalised away
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ax << "," << c.az << " -> " << c.bx << "," << c.bz);
    EXPECT_EQ(yaw(c.ax, c.az, c.bx, c.bz), c.v0);
  }
  // The scratch of its 32-byte frame, for B along +x: the difference (-1, 0, 0, 0), the angle pi,
  // the atan2 arguments y = -0 and x = -1.
  yaw(0, 0, 1, 0);
  const u32 frame = STACK_TOP - 32;
  EXPECT_EQ(psp_load_float(frame), -1.0f);
  EXPECT_EQ(psp_load_u32(frame + 8), 0u);
  EXPECT_EQ(psp_load_u32(frame + 20), 0x40490FDBu);
  EXPECT_EQ(psp_load_u32(frame + 24), 0x80000000u);
  EXPECT_EQ(psp_load_float(frame + 28), -1.0f);
  // Nothing is written outside the routine's frame; the points stay.
  EXPECT_EQ(psp_load_float(POINT_A + 4), 123.0f);
  EXPECT_EQ(psp_load_float(POINT_B + 4), -7.0f);
}

TEST_F(ActorGeometryTest, YawTurnsWithTheDirection) {
  // Directions around the circle: the yaw grows with the angle from +z toward +x, within a unit
  // of the exact value (0x8001 at -z is the conversion's truncation of -16383.5).
  for (u32 step = 0; step < 64; ++step) {
    const double a = 2.0 * 3.14159265358979 * step / 64.0;
    const u32 v = yaw(0, 0, static_cast<f32>(std::sin(a)), static_cast<f32>(std::cos(a)));
    const u32 want = step * 1024;
    const u32 diff = (v - want) & 0xFFFF;
    EXPECT_TRUE(diff <= 1 || diff == 0xFFFF) << step << " " << std::hex << v;
  }
}

class AreaPointTest : public ActorGeometryTest {
 protected:
  void SetUp() override {
    ActorGeometryTest::SetUp();
    psp_store_u32(0x09C121B0, TASK_WORLD);
    psp_store_u8(TASK_WORLD + 128, 1);
    psp_store_u8(ACTOR + 488, 9);
    psp_store_u16(ACTOR + 666, 4);
    psp_store_float(ACTOR + 512, 0.0f);
    psp_store_float(ACTOR + 516, 1.0f);  // level with the point of slot 0
    psp_store_float(ACTOR + 520, 0.0f);
    for (u32 i = 0; i < 4; ++i) psp_store_float(ACTOR + 1504 + 4 * i, -9.0f);
  }
  void point(u32 slot, f32 x, f32 z, f32 radius, u32 type, u32 area = 4) {
    const u32 p = area_point(slot);
    psp_store_u32(TASK_WORLD + 4 * slot, p);
    psp_store_float(p, x);
    psp_store_float(p + 4, 1.0f + static_cast<f32>(slot));
    psp_store_float(p + 8, z);
    psp_store_float(p + 16, radius);
    psp_store_u8(p + 22, type);
    psp_store_u16(p + 24, area);
  }
  u32 find(u32 skip = 0) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = skip;
    run(gt::actor_find_area_point::address);
    return reg(R_V0);
  }
};

TEST_F(AreaPointTest, TheLowestSlotHoldingTheActorWins) {
  // Distances include the height: point y = 1 + slot, the actor's y 1.
  point(3, 0, 0, 10.0f, 7);
  point(9, 3, 0, 10.0f, 7);
  EXPECT_EQ(find(), 1u);
  EXPECT_EQ(psp_load_float(ACTOR + 1504), 0.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 1508), 4.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 1516), 0.0f);
  // The point passed in a1 never matches.
  EXPECT_EQ(find(area_point(3)), 1u);
  EXPECT_EQ(psp_load_float(ACTOR + 1504), 3.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 1508), 10.0f);
}

TEST_F(AreaPointTest, AreaKindRimAndNaN) {
  struct Case {
    const char* what;
    f32 x, z, radius;
    u32 type, area, kind;
    u32 found;
  };
  const f32 nan = std::bit_cast<f32>(0x7FC00000u);
  const Case cases[] = {
      {"on the rim", 3, 4, 5.0f, 7, 4, 9, 1},
      {"just outside", 3, 4, 4.9999995f, 7, 4, 9, 0},
      {"another area", 0, 0, 100, 7, 5, 9, 0},
      {"type 1 admits kind 9", 0, 0, 100, 1, 4, 9, 1},
      {"type 1 refuses kind 12", 0, 0, 100, 1, 4, 12, 0},
      {"type 0", 0, 0, 100, 0, 4, 27, 1},
      {"type 0 refuses 9", 0, 0, 100, 0, 4, 9, 0},
      {"type 2", 0, 0, 100, 2, 4, 70, 1},
      {"type 3", 0, 0, 100, 3, 4, 84, 1},
      {"type 4", 0, 0, 100, 4, 4, 51, 1},
      {"type 4 refuses 70", 0, 0, 100, 4, 4, 70, 0},
      {"type 5 admits any", 0, 0, 100, 5, 4, 3, 1},
      {"NaN radius", 0, 0, nan, 7, 4, 9, 0},
      {"NaN position", nan, 0, 100, 7, 4, 9, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_u8(ACTOR + 488, c.kind);
    point(0, c.x, c.z, c.radius, c.type, c.area);
    psp_store_float(ACTOR + 1504, -9.0f);
    EXPECT_EQ(find(), c.found);
    EXPECT_EQ(psp_load_float(ACTOR + 1504), c.found ? c.x : -9.0f);
  }
}

TEST_F(AreaPointTest, OffWhenBlockedOrUnused) {
  point(0, 0, 0, 100, 7);
  psp_store_u8(ACTOR + 1204, 1);
  EXPECT_EQ(find(), 0u);
  psp_store_u8(ACTOR + 1204, 0);
  psp_store_u8(TASK_WORLD + 128, 0);
  EXPECT_EQ(find(), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + 1504), -9.0f);
  psp_store_u8(TASK_WORLD + 128, 1);
  EXPECT_EQ(find(), 1u);
  // The last slot is searched too.
  psp_store_u32(TASK_WORLD, 0);
  point(31, 2, 0, 100, 7);
  EXPECT_EQ(find(), 1u);
  EXPECT_EQ(psp_load_float(ACTOR + 1504), 2.0f);
}

}  // namespace
