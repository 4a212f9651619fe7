// The collision map's grids: attaching a package in place, the destructor, the margin boxes,
// the cell look-ups and the walks' polygon lists.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/collision_map/collision_map.h"
#include "game/kit/guest_test.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 PACKAGE = 0x08C00000;
constexpr u32 POINT = 0x08D00000;

class CollisionGridTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    fake_fn(eb::list8_word4_get::address, [] {
      // The package format: a count, then 8-byte entries whose first word is the offset.
      const u32 package = kit::reg(R_A0), i = kit::reg(R_A1);
      const u32 offset = kit::slt(i, psp_load_u32(package)) ? psp_load_u32(package + 4 + 8 * i) : 0;
      kit::reg(R_V0) = offset == 0 ? 0 : package + offset;
    });
  }
  u32 run(u32 address, u32 a1, u32 a2 = 0) {
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(address);
    return reg(R_V0);
  }
  void point(f32 x, f32 z) {
    psp_store_float(POINT, x);
    psp_store_float(POINT + 4, 1234.0f);
    psp_store_float(POINT + 8, z);
  }
  // A grid at `grid` (attached form): cell sizes, counts, a cell table whose cell i's list is at
  // lists + 16 i.
  static void make_grid(u32 grid, u32 cx, u32 cz, u32 nx, u32 nz, u32 table, u32 lists) {
    psp_store_u32(grid + 0, cx);
    psp_store_u32(grid + 4, cz);
    psp_store_u32(grid + 8, nx);
    psp_store_u32(grid + 12, nz);
    psp_store_u32(grid + 24, table);
    for (u32 i = 0; i < nx * nz; ++i) psp_store_u32(table + 4 * i, lists + 16 * i);
  }
};

TEST_F(CollisionGridTest, AttachRewritesOffsetsInPlace) {
  // Package: 2 entries; entry 0 (contact grid, 2 x 3 cells of 32 x 0x80000000), entry 1
  // absent. Grid record at entry + 8; cell table at grid + 0x40; lists at grid + 0x100 + 16 i;
  // polygons at grid + 0x400.
  psp_store_u32(PACKAGE, 2);
  psp_store_u32(PACKAGE + 4, 0x20);
  psp_store_u32(PACKAGE + 12, 0);
  const u32 grid = PACKAGE + 0x28;
  psp_store_u32(grid + 0, 32);
  psp_store_u32(grid + 4, 0x80000000);
  psp_store_u32(grid + 8, 2);
  psp_store_u32(grid + 12, 3);
  psp_store_u32(grid + 24, 0x40);
  psp_store_u32(grid + 28, 0x400);
  for (u32 i = 0; i < 6; ++i) {
    psp_store_u32(grid + 0x40 + 4 * i, 0x100 + 16 * i);
    psp_store_u32(grid + 0x100 + 16 * i, 0xFFFFFFFF);  // empty cells
  }
  psp_store_u32(grid + 0x100 + 16 * 1, 56);  // cell 1: polygons 1 and 0
  psp_store_u32(grid + 0x100 + 16 * 1 + 4, 0);
  psp_store_u32(grid + 0x100 + 16 * 1 + 8, 0xFFFFFFFF);
  psp_store_u32(grid + 0x100 + 16 * 5, 56);  // cell 5: polygon 1 again
  psp_store_u32(grid + 0x100 + 16 * 5 + 4, 0xFFFFFFFF);
  psp_store_u32(COLLISION_MAP + 532, 0x12345678);
  psp_store_float(COLLISION_MAP + 544, 7.0f);
  run(gs::collision_map_attach::address, PACKAGE);
  EXPECT_EQ(psp_load_u32(COLLISION_MAP + 528), grid);
  EXPECT_EQ(psp_load_u32(COLLISION_MAP + 532), 0u);           // entry 1 absent
  EXPECT_EQ(psp_load_float(COLLISION_MAP + 544), 7.0f);       // and its reciprocals untouched
  EXPECT_EQ(psp_load_float(COLLISION_MAP + 536), 1.0f / 32.0f);
  EXPECT_EQ(psp_load_float(COLLISION_MAP + 540), 1.0f / 2147483648.0f);  // converted unsigned
  EXPECT_EQ(psp_load_u32(grid + 24), grid + 0x40);
  EXPECT_EQ(psp_load_u32(grid + 28), grid + 0x400);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u32(grid + 0x40 + 4 * i), grid + 0x100 + 16 * i) << i;
  EXPECT_EQ(psp_load_u32(grid + 0x100), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(grid + 0x110), grid + 0x400 + 56);
  EXPECT_EQ(psp_load_u32(grid + 0x114), grid + 0x400);
  EXPECT_EQ(psp_load_u32(grid + 0x118), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(grid + 0x150), grid + 0x400 + 56);
  EXPECT_EQ(psp_load_u32(grid + 0x154), 0xFFFFFFFFu);

  // Only entry 1 present: the ground grid, the contact grid pointer cleared.
  psp_store_u32(PACKAGE + 4, 0);
  psp_store_u32(PACKAGE + 12, 0x20);
  psp_store_u32(grid + 24, 0x40);
  psp_store_u32(grid + 28, 0x400);
  psp_store_u32(grid + 8, 0);  // no cells: nothing rewritten but the grid's own offsets
  run(gs::collision_map_attach::address, PACKAGE);
  EXPECT_EQ(psp_load_u32(COLLISION_MAP + 528), 0u);
  EXPECT_EQ(psp_load_u32(COLLISION_MAP + 532), grid);
  EXPECT_EQ(psp_load_float(COLLISION_MAP + 544), 1.0f / 32.0f);
  EXPECT_EQ(psp_load_u32(grid + 0x40), grid + 0x100);  // as the first attach left it
}

TEST_F(CollisionGridTest, DestroyClearsTheWordAndFreesOnlyWhenAsked) {
  fake_fn(eb::operator_delete::address, [] { EXPECT_EQ(kit::reg(R_A0), COLLISION_MAP); });
  struct Case {
    u32 flags;
    u32 frees;
  };
  const Case cases[] = {{0, 0}, {0xFFFFFFFF, 0}, {0x8000, 0}, {1, 1}, {0x00010001, 1}};
  u32 frees = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    psp_store_u32(COLLISION_MAP_PTR, COLLISION_MAP);
    EXPECT_EQ(run(gs::collision_map_destroy::address, c.flags), COLLISION_MAP);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    EXPECT_EQ(psp_load_u32(COLLISION_MAP_PTR), 0u);
    frees += c.frees;
    EXPECT_EQ(calls(eb::operator_delete::address), frees);
  }
  psp_store_u32(COLLISION_MAP_PTR, COLLISION_MAP);
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(gs::collision_map_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(COLLISION_MAP_PTR), COLLISION_MAP);
}

TEST_F(CollisionGridTest, MarginBoxes) {
  constexpr u32 CONTACT = 0x08E00000, GROUND = 0x08E10000;
  make_grid(CONTACT, 100, 50, 4, 2, CONTACT + 0x100, CONTACT + 0x200);  // 400 x 100
  make_grid(GROUND, 64, 64, 2, 3, GROUND + 0x100, GROUND + 0x200);      // 128 x 192
  psp_store_u32(COLLISION_MAP + 528, CONTACT);
  psp_store_u32(COLLISION_MAP + 532, GROUND);
  struct Case {
    f32 x, z;
    u32 contact, ground;
  };
  const Case cases[] = {
      {8.0f, 8.0f, 1, 1},       {7.999f, 50.0f, 0, 0},  {50.0f, 7.999f, 0, 0},   {391.999f, 91.9f, 1, 0},
      {392.0f, 50.0f, 0, 0},    {50.0f, 92.0f, 0, 1},   {119.9f, 183.9f, 0, 1},  {119.9f, 90.0f, 1, 1},
      {120.0f, 90.0f, 1, 0},    {NAN, 50.0f, 0, 0},     {50.0f, NAN, 0, 0},      {-100.0f, 50.0f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
    point(c.x, c.z);
    EXPECT_EQ(run(gs::collision_point_in_contact_grid::address, POINT), c.contact);
    EXPECT_EQ(run(gs::collision_point_in_grid::address, POINT), c.ground);
  }
  // An extent whose product overflows keeps its low 32 bits: 0x80000001 x 2 = 2.
  make_grid(GROUND, 0x80000001, 64, 2, 3, GROUND + 0x100, GROUND + 0x200);
  point(9.0f, 50.0f);
  EXPECT_EQ(run(gs::collision_point_in_grid::address, POINT), 0u);  // 9 < 2 - 8 fails
  // No grid attached: nothing is inside.
  psp_store_u32(COLLISION_MAP + 532, 0);
  point(50.0f, 50.0f);
  EXPECT_EQ(run(gs::collision_point_in_grid::address, POINT), 0u);
}

TEST_F(CollisionGridTest, CellOfAPoint) {
  constexpr u32 CONTACT = 0x08E00000, GROUND = 0x08E10000;
  make_grid(CONTACT, 100, 50, 4, 2, CONTACT + 0x100, CONTACT + 0x200);
  make_grid(GROUND, 64, 32, 2, 3, GROUND + 0x100, GROUND + 0x200);
  psp_store_u32(COLLISION_MAP + 528, CONTACT);
  psp_store_u32(COLLISION_MAP + 532, GROUND);
  psp_store_float(COLLISION_MAP + 536, 1.0f / 100.0f);
  psp_store_float(COLLISION_MAP + 540, 1.0f / 50.0f);
  psp_store_float(COLLISION_MAP + 544, 1.0f / 64.0f);
  psp_store_float(COLLISION_MAP + 548, 1.0f / 32.0f);
  point(250.0f, 60.0f);  // contact cell (2, 1): index 2 x 2 + 1
  EXPECT_EQ(run(gs::collision_contact_cell_for_point::address, POINT), CONTACT + 0x200 + 16 * 5);
  point(70.0f, 95.9f);   // ground cell (1, 2): index 1 x 3 + 2
  EXPECT_EQ(run(gs::collision_cell_for_point::address, POINT), GROUND + 0x200 + 16 * 5);
  point(63.9f, 31.9f);
  EXPECT_EQ(run(gs::collision_cell_for_point::address, POINT), GROUND + 0x200);
}

TEST_F(CollisionGridTest, TestedAndContactPolygonLists) {
  EXPECT_EQ(run(gs::collision_tested_contains::address, 0), 0u);  // count 0: nothing, not even 0
  for (u32 i = 0; i < 12; ++i) run(gs::collision_tested_add::address, 0x08F00000 + 56 * i);
  EXPECT_EQ(psp_load_u32(COLLISION_MAP + 596), 10u);
  EXPECT_EQ(psp_load_u32(COLLISION_MAP + 556 + 36), 0x08F00000u + 56 * 9);
  EXPECT_EQ(psp_load_u32(COLLISION_MAP + 600), 0u);  // the eleventh is not stored past the list
  EXPECT_EQ(run(gs::collision_tested_contains::address, 0x08F00000 + 56 * 9), 1u);
  EXPECT_EQ(run(gs::collision_tested_contains::address, 0x08F00000 + 56 * 10), 0u);
  psp_store_u32(COLLISION_MAP + 596, 3);
  EXPECT_EQ(run(gs::collision_tested_contains::address, 0x08F00000 + 56 * 2), 1u);
  EXPECT_EQ(run(gs::collision_tested_contains::address, 0x08F00000 + 56 * 3), 0u);
  psp_store_u32(COLLISION_MAP + 596, 0xFFFFFFFF);  // negative: nothing
  EXPECT_EQ(run(gs::collision_tested_contains::address, 0x08F00000), 0u);

  for (u32 i = 0; i < 4; ++i) psp_store_u32(COLLISION_MAP + 600 + 4 * i, 0x08F10000 + i);
  EXPECT_EQ(run(gs::collision_contact_polygon_contains::address, 0x08F10002, 3), 1u);
  EXPECT_EQ(run(gs::collision_contact_polygon_contains::address, 0x08F10000, 1), 1u);  // the first one
  EXPECT_EQ(run(gs::collision_contact_polygon_contains::address, 0x08F10003, 3), 0u);
  EXPECT_EQ(run(gs::collision_contact_polygon_contains::address, 0x08F10000, 0), 0u);
  EXPECT_EQ(run(gs::collision_contact_polygon_contains::address, 0x08F10000, 0xFFFFFFFF), 0u);
}

}  // namespace
