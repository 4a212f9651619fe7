// The cell range of a swept box on one of the map's grids, which the range walks read from the
// map, and the cell lists of one cell by its indices. Leaves; game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/collision_map/collision_map.h"

namespace game::game_sub {
namespace {

constexpr f32 GRID_MARGIN = 8.0f;

u32 cell_list(u32 grid, u32 ix, u32 iz) {
  return psp_load_u32(psp_load_u32(grid + COLLISION_GRID_CELLS) + 4 * (ix * psp_load_u32(grid + COLLISION_GRID_COUNT_Z) + iz));
}

}  // namespace

// 0x09c41458 collision_cell_range_second_grid: collision_cell_range on the grid at map +528.
KIT_ENTRIES(collision_cell_range_second_grid);
KIT_BODY(collision_cell_range_second_grid) {
  KIT_BEGIN(collision_cell_range_second_grid);
  kit::reg(R_A3) = psp_load_u32(kit::reg(R_A0) + COLLISION_MAP_CONTACT_GRID);
  KIT_TAIL(collision_cell_range);
  KIT_END();
}

// 0x09c41460 collision_cell_range_main_grid: collision_cell_range on the grid at map +532.
KIT_ENTRIES(collision_cell_range_main_grid);
KIT_BODY(collision_cell_range_main_grid) {
  KIT_BEGIN(collision_cell_range_main_grid);
  kit::reg(R_A3) = psp_load_u32(kit::reg(R_A0) + COLLISION_MAP_GROUND_GRID);
  KIT_TAIL(collision_cell_range);
  KIT_END();
}

// 0x09c41468 collision_cell_range: a0 map, a1 and a2 the two points, a3 the grid, f12 radius;
// v0 1 with the range bytes written when the widened box meets the grid's inner area, else 0
// (the bytes keep the last range). The indices use the map's +536/+540 scales whichever grid
// gives the extents.
KIT_BODY(collision_cell_range) {
  KIT_ENTER(collision_cell_range);
  const u32 map = kit::reg(R_A0), p = kit::reg(R_A1), q = kit::reg(R_A2), grid = kit::reg(R_A3);
  const f32 r = guest_regs.f[12];
  kit::reg(R_V0) = 0;
  f32 lo[2], hi[2], extent[2];
  bool meets = true;
  for (u32 axis = 0; axis < 2 && meets; ++axis) {
    const f32 a = psp_load_float(p + 8 * axis), b = psp_load_float(q + 8 * axis);
    if (a < b) {
      lo[axis] = a - r;
      hi[axis] = b + r;
    } else {
      lo[axis] = b - r;
      hi[axis] = a + r;
    }
    extent[axis] = static_cast<f32>(psp_load_u32(grid + COLLISION_GRID_CELL_X + 4 * axis) *
                                    psp_load_u32(grid + COLLISION_GRID_COUNT_X + 4 * axis));
    meets = !(hi[axis] < GRID_MARGIN) && !(lo[axis] > extent[axis] - GRID_MARGIN);
  }
  if (meets) {
    for (u32 axis = 0; axis < 2; ++axis) {
      if (lo[axis] < GRID_MARGIN) lo[axis] = GRID_MARGIN;
      if (hi[axis] > extent[axis] - GRID_MARGIN) hi[axis] = extent[axis] - GRID_MARGIN;
    }
    for (u32 axis = 0; axis < 2; ++axis) {
      const f32 scale = psp_load_float(map + COLLISION_MAP_CONTACT_INV_X + 4 * axis);
      psp_store_u8(map + COLLISION_MAP_BLOCK + axis, kit::trunc_w(lo[axis] * scale));
      psp_store_u8(map + COLLISION_MAP_BLOCK + 2 + axis, kit::trunc_w(hi[axis] * scale));
    }
    for (u32 axis = 0; axis < 2; ++axis) {
      const u32 last = psp_load_u32(grid + COLLISION_GRID_COUNT_X + 4 * axis) - 1;
      if (psp_load_u8(map + COLLISION_MAP_BLOCK + 2 + axis) >= last) psp_store_u8(map + COLLISION_MAP_BLOCK + 2 + axis, last);
    }
    kit::reg(R_V0) = 1;
  }
  KIT_RETURN();
}

// 0x09c41690 collision_second_grid_cell_list: a0 map, a1 column, a2 row; v0 that cell's
// polygon list on the grid at +528 (no bounds check).
KIT_BODY(collision_second_grid_cell_list) {
  KIT_ENTER(collision_second_grid_cell_list);
  kit::reg(R_V0) = cell_list(psp_load_u32(kit::reg(R_A0) + COLLISION_MAP_CONTACT_GRID), kit::reg(R_A1), kit::reg(R_A2));
  KIT_RETURN();
}

// 0x09c416b8 collision_main_grid_cell_list: the same on the grid at +532.
KIT_BODY(collision_main_grid_cell_list) {
  KIT_ENTER(collision_main_grid_cell_list);
  kit::reg(R_V0) = cell_list(psp_load_u32(kit::reg(R_A0) + COLLISION_MAP_GROUND_GRID), kit::reg(R_A1), kit::reg(R_A2));
  KIT_RETURN();
}

}  // namespace game::game_sub
