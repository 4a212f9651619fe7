// Test support for the ground queries and segment walks: a map whose ground and contact grids
// are 4 x 4 cells of 64 that all share one polygon list, the surface table behind the area
// manager, GameState with the current area, and the area table's fallback heights.
#pragma once
#include "game_records/eboot/globals.h"

#include <cmath>
#include <cstring>

#include "game/kit/guest_test.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/game_sub.h"

namespace collision_test {

struct V3 {
  f32 x, y, z;
};

class GroundMapTest : public GuestTest {
 protected:
    static constexpr u32 GRID = 0x08E00000, CELLS = GRID + 0x100, LIST = GRID + 0x200, POLYGONS = GRID + 0x400;
  static constexpr u32 AREA_MANAGER = 0x08D10000, AREA = 0x08D10100, AREA_VTABLE = 0x08D10200,
                       STAGE = 0x08D10300, SURFACES = 0x08D10400, STAGE_RECORD_FN = 0x09C9B000;
  static constexpr u32 GAME_STATE = 0x08D20000;
  static constexpr u32 CURRENT_AREA = 3;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    const u32 grid[4] = {64, 64, 4, 4};
    for (u32 k = 0; k < 4; ++k) psp_store_u32(GRID + 4 * k, grid[k]);
    psp_store_u32(GRID + 24, CELLS);
    for (u32 i = 0; i < 16; ++i) psp_store_u32(CELLS + 4 * i, LIST);
    psp_store_u32(LIST, 0xFFFFFFFF);
    psp_store_u32(COLLISION_MAP + 528, GRID);
    psp_store_u32(COLLISION_MAP + 532, GRID);
    for (u32 k = 536; k < 552; k += 4) psp_store_float(COLLISION_MAP + k, 1.0f / 64.0f);
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER, AREA);
    psp_store_u32(AREA, AREA_VTABLE);
    psp_store_u32(AREA_VTABLE + 40, STAGE_RECORD_FN);
    psp_store_u32(STAGE + 12, SURFACES);
    fake_fn(STAGE_RECORD_FN, [] {
      EXPECT_EQ(kit::reg(R_A0), AREA);
      kit::reg(R_V0) = STAGE;
    });
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u16(GAME_STATE + 0x6AF0E, CURRENT_AREA);
    for (u32 area = 0; area < 8; ++area) {
      psp_store_float(AREA_RECTS + 32 * area + 24, -100.0f - static_cast<f32>(area));  // the +24 default
      psp_store_float(AREA_RECTS + 32 * area + 28, -200.0f - static_cast<f32>(area));  // the +28 default
    }
  }
  // Appends a polygon with these corners (normal and plane from them), surface index and flags;
  // returns its address.
  u32 add_polygon(V3 a, V3 b, V3 c, u32 surface = 0, u32 flags = 0) {
    const u32 poly = POLYGONS + 56 * polygons;
    psp_store_u8(poly, surface);
    psp_store_u8(poly + 1, 0x40 + polygons);
    psp_store_u16(poly + 2, flags);
    const V3 v[3] = {a, b, c};
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(poly + 4 + 12 * i, v[i].x);
      psp_store_float(poly + 8 + 12 * i, v[i].y);
      psp_store_float(poly + 12 + 12 * i, v[i].z);
    }
    const V3 e1{b.x - a.x, b.y - a.y, b.z - a.z}, e2{c.x - a.x, c.y - a.y, c.z - a.z};
    V3 n{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
    const f32 len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    n = {n.x / len, n.y / len, n.z / len};
    psp_store_float(poly + 40, n.x);
    psp_store_float(poly + 44, n.y);
    psp_store_float(poly + 48, n.z);
    psp_store_float(poly + 52, -(n.x * a.x + n.y * a.y + n.z * a.z));
    psp_store_u32(LIST + 4 * polygons, poly);
    psp_store_u32(LIST + 4 * (polygons + 1), 0xFFFFFFFF);
    ++polygons;
    return poly;
  }
  // A flat floor at height h under the whole test area, facing up.
  u32 add_floor(f32 h, u32 surface = 0, u32 flags = 0) {
    return add_polygon({0, h, 0}, {0, h, 256}, {256, h, 0}, surface, flags);
  }
  // The same floor facing down (a ceiling).
  u32 add_ceiling(f32 h, u32 surface = 0, u32 flags = 0) {
    return add_polygon({0, h, 0}, {256, h, 0}, {0, h, 256}, surface, flags);
  }
  void clear_polygons() {
    polygons = 0;
    psp_store_u32(LIST, 0xFFFFFFFF);
  }
  static void put3(u32 at, V3 p, f32 w = 1.0f) {
    psp_store_float(at, p.x);
    psp_store_float(at + 4, p.y);
    psp_store_float(at + 8, p.z);
    psp_store_float(at + 12, w);
  }
  static V3 get3(u32 at) { return {psp_load_float(at), psp_load_float(at + 4), psp_load_float(at + 8)}; }
  static u32 bits(f32 f) {
    u32 b;
    std::memcpy(&b, &f, 4);
    return b;
  }
  u32 polygons = 0;
};

}  // namespace collision_test
