// Test support for the collision map's tests: vec4 records in guest memory and a small stage
// with one wall on the contact grid.
#pragma once

#include "game/kit/guest_test.h"
#include "game_records/game_sub/globals.h"

namespace collision_test {

// The one-wall stage: a contact grid of 4 x 4 cells of 64 (256 x 256) whose cells all list one
// wall in the plane x = 100 facing -x (V0 (100, 0, 0), V1 (100, 0, 200), V2 (100, 200, 0)).
constexpr u32 WALL_GRID = 0x08E00000, WALL_LIST = WALL_GRID + 0x200, WALL = WALL_GRID + 0x400;

struct Vf {
  f32 x, y, z, w;
};

inline void put(u32 at, Vf v) {
  psp_store_float(at, v.x);
  psp_store_float(at + 4, v.y);
  psp_store_float(at + 8, v.z);
  psp_store_float(at + 12, v.w);
}
inline Vf get(u32 at) {
  return {psp_load_float(at), psp_load_float(at + 4), psp_load_float(at + 8), psp_load_float(at + 12)};
}

// The one-wall stage attached as the contact grid of COLLISION_MAP, with polygon flags `flags`; the
// resolver's free-vertex table names no vertex.
inline void make_wall_map(u32 flags = 0) {
  const u32 grid[4] = {64, 64, 4, 4};
  for (u32 k = 0; k < 4; ++k) psp_store_u32(WALL_GRID + 4 * k, grid[k]);
  psp_store_u32(WALL_GRID + 24, WALL_GRID + 0x100);
  for (u32 i = 0; i < 16; ++i) psp_store_u32(WALL_GRID + 0x100 + 4 * i, WALL_LIST);
  psp_store_u32(WALL_LIST, WALL);
  psp_store_u32(WALL_LIST + 4, 0xFFFFFFFF);
  psp_store_u16(WALL + 2, flags);
  const f32 wall[13] = {100, 0, 0, 100, 0, 200, 100, 200, 0, -1, 0, 0, 100};
  for (u32 k = 0; k < 13; ++k) psp_store_float(WALL + 4 + 4 * k, wall[k]);
  psp_store_u32(COLLISION_MAP + 528, WALL_GRID);
  psp_store_float(COLLISION_MAP + 536, 1.0f / 64.0f);
  psp_store_float(COLLISION_MAP + 540, 1.0f / 64.0f);
  for (u32 k = 0; k < 8; ++k) psp_store_u8(0x09CD37F0 + k, 0xFF);
}

}  // namespace collision_test
