// The zone nearest to a point: circles by centre distance less radius, strips by the outline of
// their rectangle, with the area object's zone slots faked and the resident sub-overlay's
// segment distance faked by the geometry it stands for.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/eboot/stage_support/area_manager.h"
#include "game/eboot/stage_support/stage_support_test_fixture.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 AREA_OBJECT = 0x08B00000;
constexpr u32 VTABLE = 0x08B01000;
constexpr u32 TABLE_FN = 0x08B02000;
constexpr u32 COUNT_FN = 0x08B03000;
constexpr u32 ZONES = 0x08B10000;
constexpr u32 POINT = 0x08B20000;
constexpr u32 IDS = 0x08B30000;
constexpr u32 ZONE_SET = 3;

struct Vec {
  f32 x, y, z, w;
};
struct Segment {
  Vec a, b;
};

Vec load_vec(u32 at) {
  return {psp_load_float(at), psp_load_float(at + 4), psp_load_float(at + 8), psp_load_float(at + 12)};
}

class NearestZoneTest : public StageSupportTest {
 protected:
  void SetUp() override {
    StageSupportTest::SetUp();
    psp_store_u32(STATIC_AREA_MANAGER + AREA_MANAGER_ZONE_SET, ZONE_SET);
    psp_store_u32(STATIC_AREA_MANAGER + AREA_MANAGER_AREA_OBJECT, AREA_OBJECT);
    psp_store_u32(AREA_OBJECT, VTABLE);
    psp_store_u32(VTABLE + AREA_OBJECT_VT_ZONE_TABLE, TABLE_FN);
    psp_store_u32(VTABLE + AREA_OBJECT_VT_ZONE_COUNT, COUNT_FN);
    fake_fn(TABLE_FN, [this] {
      EXPECT_EQ(reg(R_A0), AREA_OBJECT);
      EXPECT_EQ(reg(R_A1), ZONE_SET);
      reg(R_V0) = table;
    });
    fake_fn(COUNT_FN, [this] {
      EXPECT_EQ(reg(R_A0), AREA_OBJECT);
      EXPECT_EQ(reg(R_A1), ZONE_SET);
      ++count_calls;
      reg(R_V0) = count;
    });
    // a0 = a1 + a2 over four floats (a routine of the sound driver's maths).
    fake_fn(eb::vec4_add::address, [this] {
      ++adds;
      for (u32 i = 0; i < 16; i += 4)
        psp_store_float(reg(R_A0) + i, psp_load_float(reg(R_A1) + i) + psp_load_float(reg(R_A2) + i));
      reg(R_V0) = reg(R_A0);
    });
    // The distance from the point a3 to the segment a1-a2 over x, y, z; the closest point to a0.
    fake_fn(game::game_sub::point_segment_distance::address, [this] {
      EXPECT_EQ(reg(R_A0) & 15, 0u);
      EXPECT_EQ(reg(R_A1) & 15, 0u);
      EXPECT_EQ(reg(R_A2) & 15, 0u);
      const Vec a = load_vec(reg(R_A1)), b = load_vec(reg(R_A2)), p = load_vec(reg(R_A3));
      segments.push_back({a, b});
      points.push_back(p);
      const f32 dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z, dd = dx * dx + dy * dy + dz * dz;
      f32 t = dd < 0.001f ? 0.0f : ((p.x - a.x) * dx + (p.y - a.y) * dy + (p.z - a.z) * dz) / dd;
      t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
      const f32 cx = a.x + t * dx, cy = a.y + t * dy, cz = a.z + t * dz;
      psp_store_float(reg(R_A0), cx);
      psp_store_float(reg(R_A0) + 4, cy);
      psp_store_float(reg(R_A0) + 8, cz);
      guest_regs.f[0] = std::sqrt((p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy) + (p.z - cz) * (p.z - cz));
    });
  }

  static void circle(u32 i, u32 id, f32 x, f32 z, f32 radius) {
    const u32 a = ZONES + AREA_ZONE_SIZE * i;
    psp_store_u16(a + AREA_ZONE_ID, id);
    psp_store_u16(a + AREA_ZONE_SHAPE, 0);
    psp_store_float(a + AREA_ZONE_X, x);
    psp_store_float(a + AREA_ZONE_Y, 1000.0f);  // heights play no part
    psp_store_float(a + AREA_ZONE_Z, z);
    psp_store_float(a + AREA_ZONE_RADIUS, radius);
  }
  static void strip(u32 i, u32 id, u32 shape, f32 x0, f32 z0, f32 x1, f32 z1, f32 half_width) {
    const u32 a = ZONES + AREA_ZONE_SIZE * i;
    psp_store_u16(a + AREA_ZONE_ID, id);
    psp_store_u16(a + AREA_ZONE_SHAPE, shape);
    psp_store_float(a + AREA_ZONE_X, x0);
    psp_store_float(a + AREA_ZONE_Y, 500.0f);
    psp_store_float(a + AREA_ZONE_Z, z0);
    psp_store_float(a + AREA_ZONE_RADIUS, half_width);
    psp_store_float(a + AREA_ZONE_HEIGHT, 1.0f);
    psp_store_float(a + AREA_ZONE_END_X, x1);
    psp_store_float(a + AREA_ZONE_END_Y, 600.0f);
    psp_store_float(a + AREA_ZONE_END_Z, z1);
  }

  u32 nearest(f32 x, f32 z) {
    psp_store_float(POINT, x);
    psp_store_float(POINT + 4, 777.0f);  // the height is not read
    psp_store_float(POINT + 8, z);
    segments.clear();
    points.clear();
    count_calls = 0;
    guest_regs.f[22] = -1.0f;  // the best distance starts at 1e10 whatever f22 held
    reg(R_A0) = STATIC_AREA_MANAGER;
    reg(R_A1) = 0xDEAD;
    reg(R_A2) = POINT;
    call(eb::area_zone_nearest_id::address);
    return reg(R_V0);
  }

  // strip_outline_distance on its own: P, A, B as (x, 0, z, 1) at aligned addresses, w in f12.
  f32 outline(f32 px, f32 pz, f32 ax, f32 az, f32 bx, f32 bz, f32 w) {
    const u32 p = 0x08B40000, a = p + 16, b = p + 32;
    const f32 in[3][2] = {{px, pz}, {ax, az}, {bx, bz}};
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(p + 16 * i, in[i][0]);
      psp_store_float(p + 16 * i + 4, 0.0f);
      psp_store_float(p + 16 * i + 8, in[i][1]);
      psp_store_float(p + 16 * i + 12, 1.0f);
    }
    segments.clear();
    points.clear();
    reg(R_A0) = STATIC_AREA_MANAGER;
    reg(R_A1) = p;
    reg(R_A2) = a;
    reg(R_A3) = b;
    guest_regs.f[12] = w;
    call(eb::strip_outline_distance::address);
    return guest_regs.f[0];
  }

  u32 table = ZONES, count = 0, count_calls = 0, adds = 0;
  std::vector<Segment> segments;
  std::vector<Vec> points;
};

TEST_F(NearestZoneTest, CirclesCountFromTheirRimAndTiesKeepTheFirst) {
  struct Case {
    f32 x1, r1, x2, r2;
    u32 expected;
  };
  const Case cases[] = {
      {20, 10, 30, 10, 11},   // 10 against 20
      {30, 10, 20, 10, 12},   // 20 against 10
      {20, 10, 25, 15, 11},   // a tie: the first
      {2, 6, -3, 1, 11},      // inside the first (-4) against 2
      {50, 1, 8, 12, 12},     // 49 against -4
      {2e11f, 1, 3e11f, 1, 0},  // nothing within 1e10
      {5e9f, 1, 3e11f, 1, 11},  // but a zone within it counts
  };
  count = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    circle(0, 11, c.x1, 0.0f, c.r1);
    circle(1, 12, 0.0f, c.x2, c.r2);
    EXPECT_EQ(nearest(0.0f, 0.0f), c.expected);
    EXPECT_EQ(count_calls, 3u);  // once before the walk and once after each zone
    EXPECT_TRUE(segments.empty());
  }
  // A radius that is not a number never wins; the id is zero-extended.
  circle(0, 0xFFFF, 5.0f, 0.0f, 1.0f);
  circle(1, 12, 1.0f, 0.0f, std::nanf(""));
  EXPECT_EQ(nearest(0.0f, 0.0f), 0xFFFFu);
}

TEST_F(NearestZoneTest, StripsAndCirclesTogether) {
  // A strip along x from 0 to 10, half width 1, 1 unit from the point (5, 2); a circle the point
  // is inside by 4.
  count = 2;
  strip(0, 21, 1, 0.0f, 0.0f, 10.0f, 0.0f, 1.0f);
  circle(1, 22, 5.0f, 4.0f, 6.0f);
  EXPECT_EQ(nearest(5.0f, 2.0f), 22u);
  ASSERT_EQ(points.size(), 4u);
  for (const Vec& p : points) {
    EXPECT_EQ(p.x, 5.0f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(p.z, 2.0f);
    EXPECT_EQ(p.w, 1.0f);
  }
  circle(1, 22, 5.0f, 40.0f, 6.0f);  // now 32 away
  EXPECT_EQ(nearest(5.0f, 2.0f), 21u);
  // Any shape but 0 is measured as a strip.
  strip(0, 23, 2, 0.0f, 0.0f, 10.0f, 0.0f, 1.0f);
  EXPECT_EQ(nearest(5.0f, 0.0f), 23u);
  EXPECT_EQ(points.size(), 4u);
  strip(0, 24, 0xFFFF, 0.0f, 0.0f, 10.0f, 0.0f, 1.0f);
  EXPECT_EQ(nearest(5.0f, 0.0f), 24u);
}

TEST_F(NearestZoneTest, CountsAndTheMissingTable) {
  circle(0, 31, 1.0f, 0.0f, 0.0f);
  circle(1, 32, 0.5f, 0.0f, 0.0f);
  struct Case {
    u32 count, expected;
  };
  const Case cases[] = {{0, 0}, {0x80, 0}, {0xFF, 0}, {1, 31}, {0x101, 31}, {0x7F02, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    count = c.count;
    EXPECT_EQ(nearest(0.0f, 0.0f), c.expected);
  }
  // No zone table: the first id of the zone set's id list, its count not consulted.
  table = 0;
  psp_store_u32(AREA_ID_LIST_TABLE + 8 * ZONE_SET + AREA_ID_LIST_COUNT, 0);
  psp_store_u32(AREA_ID_LIST_TABLE + 8 * ZONE_SET + AREA_ID_LIST_IDS, IDS);
  psp_store_u16(IDS, 0xFFFE);
  psp_store_u16(IDS + 2, 5);
  EXPECT_EQ(nearest(0.0f, 0.0f), 0xFFFEu);
  EXPECT_EQ(count_calls, 0u);
}

TEST_F(NearestZoneTest, OutlineDistanceToTheRectangle) {
  struct Case {
    f32 px, pz, ax, az, bx, bz, w, expected;
  };
  const Case cases[] = {
      {5, 0, 0, 0, 10, 0, 1, 1},                    // the centre of a 2 x 10 rectangle
      {5, 0.25f, 0, 0, 10, 0, 1, 0.75f},            // inside, nearer one long edge
      {5, 4, 0, 0, 10, 0, 1, 3},                    // outside a long edge
      {13, 0, 0, 0, 10, 0, 1, 3},                   // beyond the end
      {9.5f, 0, 0, 0, 10, 0, 1, 0.5f},              // inside, nearest the end edge
      {-2, 5, 0, 0, 10, 0, 1, std::sqrt(20.0f)},    // off a corner
      {0, 5, 0, 0, 0, 10, 2, 2},                    // a strip along z
      {5, 7, 2, 3, 2, 3, 9, 5},                     // start = end: the half width plays no part
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.px << "," << c.pz);
    EXPECT_NEAR(outline(c.px, c.pz, c.ax, c.az, c.bx, c.bz, c.w), c.expected, 1e-5f);
  }
  // The four edges in order C1-C2, C3-C4, C1-C3, C2-C4 with C1/C2 = A +/- N, C3/C4 = B +/- N,
  // N the strip's perpendicular (-u.z, u.y, u.x) of u = (A - B) / |A - B| times the half width.
  adds = 0;
  outline(5, 0, 0, 0, 10, 0, 2);
  EXPECT_EQ(adds, 2u);  // A + N and B + N
  ASSERT_EQ(segments.size(), 4u);
  const Vec c1{0, 0, -2, 1}, c2{0, 0, 2, 1}, c3{10, 0, -2, 1}, c4{10, 0, 2, 1};
  const Segment expected[] = {{c1, c2}, {c3, c4}, {c1, c3}, {c2, c4}};
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Vec* got[] = {&segments[i].a, &segments[i].b};
    const Vec* want[] = {&expected[i].a, &expected[i].b};
    for (u32 k = 0; k < 2; ++k) {
      EXPECT_NEAR(got[k]->x, want[k]->x, 1e-6f);
      EXPECT_NEAR(got[k]->y, want[k]->y, 1e-6f);
      EXPECT_NEAR(got[k]->z, want[k]->z, 1e-6f);
      EXPECT_EQ(got[k]->w, want[k]->w);
    }
    EXPECT_EQ(points[i].x, 5.0f);
  }
  // The normal of a strip whose length is not a power of two is exactly the half width long.
  EXPECT_EQ(outline(1.5f, 0, 0, 0, 3, 0, 1), 1.0f);
  // The smallest of the four wins whichever edge gives it.
  EXPECT_NEAR(outline(1, 0, 0, 0, 10, 0, 5), 1.0f, 1e-6f);   // C1-C2
  EXPECT_NEAR(outline(9, 0, 0, 0, 10, 0, 5), 1.0f, 1e-6f);   // C3-C4
  EXPECT_NEAR(outline(5, -4, 0, 0, 10, 0, 5), 1.0f, 1e-6f);  // C1-C3
  EXPECT_NEAR(outline(5, 4, 0, 0, 10, 0, 5), 1.0f, 1e-6f);   // C2-C4
}

}  // namespace
