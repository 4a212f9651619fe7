// The zone that contains a point, with the area object's zone slots and the resident
// sub-overlay's strip test faked.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/stage_support/area_manager.h"
#include "game/eboot/stage_support/stage_support_test_fixture.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Checks the search for the zone containing a point, on zones written straight into guest memory.
// The area object is reached through a faked vtable whose two functions return the fixture's table
// and count, and the strip test of the other module is a fake that records its arguments and gives
// a chosen answer. Circle and height checks therefore run for real, while for strips the hand-over
// is what is tested. Results are guest addresses of zones, with 0 for no match.
constexpr u32 AREA_OBJECT = 0x08B00000;
constexpr u32 VTABLE = 0x08B01000;
constexpr u32 TABLE_FN = 0x08B02000;
constexpr u32 COUNT_FN = 0x08B03000;
constexpr u32 ZONES = 0x08B10000;
constexpr u32 POINT = 0x08B20000;

// The fields a test varies. Shape 0 is a circle and 1 a strip; y is the floor and height is
// measured up from it. For a strip, x, y, z is the start and zone() supplies a fixed end.
struct Zone {
  u32 shape;
  f32 x, y, z, radius, height;
};

class AreaZonesTest : public StageSupportTest {
 protected:
  void SetUp() override {
    StageSupportTest::SetUp();
    psp_store_u32(STATIC_AREA_MANAGER + AREA_MANAGER_AREA_OBJECT, AREA_OBJECT);
    // A nonzero set number, so the fakes can tell that the forwarders really load it into a1.
    psp_store_u32(STATIC_AREA_MANAGER + AREA_MANAGER_ZONE_SET, 4);
    psp_store_u32(AREA_OBJECT, VTABLE);
    psp_store_u32(VTABLE + AREA_OBJECT_VT_ZONE_TABLE, TABLE_FN);
    psp_store_u32(VTABLE + AREA_OBJECT_VT_ZONE_COUNT, COUNT_FN);
    // Both fakes read the members when called, so a test can change table or count between two
    // searches.
    fake_fn(TABLE_FN, [this] {
      EXPECT_EQ(reg(R_A0), AREA_OBJECT);
      EXPECT_EQ(reg(R_A1), 4u);
      reg(R_V0) = table;
    });
    fake_fn(COUNT_FN, [this] {
      EXPECT_EQ(reg(R_A1), 4u);
      reg(R_V0) = count;
    });
    fake_fn(game::game_sub::strip_contains_point::address, [this] {
      EXPECT_EQ(reg(R_A0), POINT);
      // Both ends must lie on 16-byte boundaries, the alignment VFPU quadword loads need; the body
      // builds them in its frame at sp+32 and sp+48.
      EXPECT_EQ(reg(R_A1) & 15, 0u);
      EXPECT_EQ(reg(R_A2) & 15, 0u);
      // The values are copied out here because the vectors sit in the caller's stack frame. Order:
      // start with w, end with w, then the height from f12 and the radius from f13.
      strip_args = {psp_load_float(reg(R_A1)), psp_load_float(reg(R_A1) + 4), psp_load_float(reg(R_A1) + 8),
                    psp_load_float(reg(R_A1) + 12), psp_load_float(reg(R_A2)), psp_load_float(reg(R_A2) + 4),
                    psp_load_float(reg(R_A2) + 8), psp_load_float(reg(R_A2) + 12), guest_regs.f[12],
                    guest_regs.f[13]};
      reg(R_V0) = strip_answer;
    });
  }

  void zone(u32 i, const Zone& z) {
    const u32 a = ZONES + AREA_ZONE_SIZE * i;
    psp_store_u16(a + AREA_ZONE_SHAPE, z.shape);
    psp_store_float(a + AREA_ZONE_X, z.x);
    psp_store_float(a + AREA_ZONE_Y, z.y);
    psp_store_float(a + AREA_ZONE_Z, z.z);
    psp_store_float(a + AREA_ZONE_RADIUS, z.radius);
    psp_store_float(a + AREA_ZONE_HEIGHT, z.height);
    psp_store_float(a + AREA_ZONE_END_X, 7.0f);
    psp_store_float(a + AREA_ZONE_END_Y, 8.0f);
    psp_store_float(a + AREA_ZONE_END_Z, 9.0f);
  }

  // Returns the address of the zone, not its index or id: the second zone is ZONES +
  // AREA_ZONE_SIZE.
  u32 find(f32 x, f32 y, f32 z) {
    psp_store_float(POINT, x);
    psp_store_float(POINT + 4, y);
    psp_store_float(POINT + 8, z);
    reg(R_A0) = STATIC_AREA_MANAGER;
    reg(R_A1) = POINT;
    call(eb::area_zone_find::address);
    return reg(R_V0);
  }

  u32 table = ZONES, count = 1, strip_answer = 0;
  std::vector<f32> strip_args;
};

TEST_F(AreaZonesTest, CircleBoundsAndHeights) {
  // Radius 5 around the origin, floor 10, top 10 + 4 = 14. On the rim 3² + 4² = 25 equals 5² and
  // counts as inside; with z = 4.1 the sum is 25.81 and the point is out.
  zone(0, {0, 0.0f, 10.0f, 0.0f, 5.0f, 4.0f});
  const struct {
    f32 x, y, z;
    bool inside;
  } cases[] = {
      {3.0f, 11.0f, 4.0f, true},    // exactly on the rim
      {3.0f, 10.0f, 4.1f, false},   // just outside
      {0.0f, 10.0f, 0.0f, true},    // at the floor
      {0.0f, 14.0f, 0.0f, false},   // at the top: excluded
      {0.0f, 9.99f, 0.0f, false},   // below the floor
      {0.0f, 13.99f, 0.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    EXPECT_EQ(find(c.x, c.y, c.z), c.inside ? ZONES : 0u);
  }
}

// Zones 1 and 2 both contain the point, so the result shows that table order decides, not the
// nearer centre.
TEST_F(AreaZonesTest, FirstMatchWinsAndOtherShapesNeverMatch) {
  zone(0, {2, 0.0f, 0.0f, 0.0f, 50.0f, 10.0f});  // shape 2: skipped though the point is inside
  zone(1, {0, 1.0f, 0.0f, 0.0f, 50.0f, 10.0f});
  zone(2, {0, 0.0f, 0.0f, 0.0f, 50.0f, 10.0f});
  count = 3;
  EXPECT_EQ(find(0.0f, 1.0f, 0.0f), ZONES + AREA_ZONE_SIZE);
  EXPECT_TRUE(strip_args.empty());
}

// With answer 1 the strip itself is returned. With answer 0 the walk must go on to the circle
// behind it, which holds the point since 1² + 3² = 10 is well within 50².
TEST_F(AreaZonesTest, StripAsksTheResidentTest) {
  zone(0, {1, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f});
  zone(1, {0, 0.0f, 0.0f, 0.0f, 50.0f, 10.0f});
  count = 2;
  strip_answer = 1;
  EXPECT_EQ(find(1.0f, 3.0f, 3.0f), ZONES);
  EXPECT_EQ(strip_args, (std::vector<f32>{1.0f, 2.0f, 3.0f, 0.0f, 7.0f, 8.0f, 9.0f, 0.0f, 5.0f, 4.0f}));
  strip_answer = 0;
  EXPECT_EQ(find(1.0f, 3.0f, 3.0f), ZONES + AREA_ZONE_SIZE);
  // Below the strip's floor the resident test is not asked.
  strip_args.clear();
  // y = 1 is under the strip's floor of 2 but within the circle's 0 to 10, so the search still
  // succeeds.
  EXPECT_EQ(find(1.0f, 1.0f, 3.0f), ZONES + AREA_ZONE_SIZE);
  EXPECT_TRUE(strip_args.empty());
}

TEST_F(AreaZonesTest, NoTableOrNoCount) {
  zone(0, {0, 0.0f, 0.0f, 0.0f, 50.0f, 10.0f});
  const struct {
    // The count is taken as a signed byte: 0x80 becomes -128 and 0x100 becomes 0, so neither
    // enters the walk. The zone in the table does contain the point, which leaves the table or the
    // count as the reason for each 0.
    u32 table, count;
  } cases[] = {{0, 1}, {ZONES, 0}, {ZONES, 0x80}, {ZONES, 0x100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    table = c.table;
    count = c.count;
    EXPECT_EQ(find(0.0f, 1.0f, 0.0f), 0u);
  }
  table = ZONES;
  count = 0x101;  // a signed byte: 1 zone
  EXPECT_EQ(find(0.0f, 1.0f, 0.0f), ZONES);
}

}  // namespace
