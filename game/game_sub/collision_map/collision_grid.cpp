// The collision map's grids: attaching a stage's collision package in place, the map's
// destructor, the margin-box and cell look-ups of both grids and the walks' tested-polygon and
// contact-polygon lists. Game thread only; walks run one at a time.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/collision_map/collision_map.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {
namespace {

constexpr f32 GRID_MARGIN = 8.0f;
constexpr u32 GRID_ENTRY_HEADER = 8;  // the CollisionGrid begins 8 bytes into its entry

// Inside the grid's margin box: x and z from 8.0 up to the extent less 8.0. A grid that is not
// attached holds nothing (the game would read from guest address 0).
u32 point_in_grid(u32 grid, u32 point) {
  const f32 x = psp_load_float(point);
  const f32 z = psp_load_float(point + 8);
  if (x < GRID_MARGIN || z < GRID_MARGIN) return 0;
  if (grid == 0) return 0;
  const f32 width = static_cast<f32>(psp_load_u32(grid + COLLISION_GRID_CELL_X) * psp_load_u32(grid + COLLISION_GRID_COUNT_X));
  const f32 depth = static_cast<f32>(psp_load_u32(grid + COLLISION_GRID_CELL_Z) * psp_load_u32(grid + COLLISION_GRID_COUNT_Z));
  return x < width - GRID_MARGIN && z < depth - GRID_MARGIN ? 1 : 0;
}

u32 cell_for_point(u32 grid, u32 inv_x, u32 inv_z, u32 point) {
  const u32 ix = kit::trunc_w(psp_load_float(point) * psp_load_float(inv_x));
  const u32 iz = kit::trunc_w(psp_load_float(point + 8) * psp_load_float(inv_z));
  const u32 index = ix * psp_load_u32(grid + COLLISION_GRID_COUNT_Z) + iz;
  return psp_load_u32(psp_load_u32(grid + COLLISION_GRID_CELLS) + 4 * index);
}

}  // namespace

// 0x09c386e8 collision_map_attach: a0 map, a1 the stage's collision package. Entry 0 becomes
// the contact grid, entry 1 the ground grid: every offset of each present grid is rewritten in
// place into an address, and the reciprocal cell sizes are stored. The map in s0, the package
// in s1, the grid number in s2 (16-byte frame: s0 +0, s1 +4, s2 +8, ra +12).
constexpr kit::frame_layout FRAME_OF_COLLISION_MAP_ATTACH{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(collision_map_attach);
KIT_BODY(collision_map_attach) {
  KIT_BEGIN(collision_map_attach);
  KIT_FRAME_OPEN(FRAME_OF_COLLISION_MAP_ATTACH);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  psp_store_u32(kit::reg(R_S0) + COLLISION_MAP_CONTACT_GRID, 0);
  psp_store_u32(kit::reg(R_S0) + COLLISION_MAP_GROUND_GRID, 0);
  for (kit::reg(R_S2) = 0; kit::reg(R_S2) < 2; kit::reg(R_S2) += 1) {
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = kit::reg(R_S2);
    KIT_CALL_NOADDR(1, eboot::list8_word4_get);
    if (kit::reg(R_V0) == 0) continue;
    {
      const u32 grid = kit::reg(R_V0) + GRID_ENTRY_HEADER;
      const u32 polygons = grid + psp_load_u32(grid + COLLISION_GRID_POLYGONS);
      u32 cell = grid + psp_load_u32(grid + COLLISION_GRID_CELLS);
      const u32 nx = psp_load_u32(grid + COLLISION_GRID_COUNT_X);
      const u32 nz = psp_load_u32(grid + COLLISION_GRID_COUNT_Z);
      for (u32 ix = 0; ix < nx; ++ix) {
        for (u32 iz = 0; iz < nz; ++iz, cell += 4) {
          const u32 list = grid + psp_load_u32(cell);
          psp_store_u32(cell, list);
          for (u32 w = list; psp_load_u32(w) != COLLISION_CELL_LIST_END; w += 4) {
            psp_store_u32(w, polygons + psp_load_u32(w));
          }
        }
      }
      psp_store_u32(grid + COLLISION_GRID_CELLS, psp_load_u32(grid + COLLISION_GRID_CELLS) + grid);
      psp_store_u32(grid + COLLISION_GRID_POLYGONS, psp_load_u32(grid + COLLISION_GRID_POLYGONS) + grid);
      const bool ground = kit::reg(R_S2) == 1;
      psp_store_u32(kit::reg(R_S0) + (ground ? COLLISION_MAP_GROUND_GRID : COLLISION_MAP_CONTACT_GRID), grid);
      psp_store_float(kit::reg(R_S0) + (ground ? COLLISION_MAP_GROUND_INV_X : COLLISION_MAP_CONTACT_INV_X),
                      kit::div_s(1.0f, static_cast<f32>(psp_load_u32(grid + COLLISION_GRID_CELL_X))));
      psp_store_float(kit::reg(R_S0) + (ground ? COLLISION_MAP_GROUND_INV_Z : COLLISION_MAP_CONTACT_INV_Z),
                      kit::div_s(1.0f, static_cast<f32>(psp_load_u32(grid + COLLISION_GRID_CELL_Z))));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c38a58 collision_map_destroy: a0 map or 0, a1 flags (low 16 bits, signed); v0 a0. The
// map's word is cleared; a positive flag frees the map (the overlay's teardown passes -1). The
// map in s0 (16-byte frame: s0 +8, ra +12).
constexpr kit::frame_layout FRAME_OF_COLLISION_MAP_DESTROY{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(collision_map_destroy);
KIT_BODY(collision_map_destroy) {
  KIT_BEGIN(collision_map_destroy);
  KIT_FRAME_OPEN(FRAME_OF_COLLISION_MAP_DESTROY);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (kit::reg(R_S0) != 0) {
    psp_store_u32(COLLISION_MAP_PTR, 0);
    if (kit::as_signed(kit::sext16(kit::reg(R_A1))) > 0) {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(1, eboot::operator_delete);
    }
  }
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c3a360 collision_point_in_grid: a0 map, a1 point; v0 1 inside the ground grid's margin box.
KIT_BODY(collision_point_in_grid) {
  KIT_ENTER(collision_point_in_grid);
  kit::reg(R_V0) = point_in_grid(psp_load_u32(kit::reg(R_A0) + COLLISION_MAP_GROUND_GRID), kit::reg(R_A1));
  KIT_RETURN();
}

// 0x09c3a458 collision_point_in_contact_grid: a0 map, a1 point; v0 1 inside the contact grid's
// margin box.
KIT_BODY(collision_point_in_contact_grid) {
  KIT_ENTER(collision_point_in_contact_grid);
  kit::reg(R_V0) = point_in_grid(psp_load_u32(kit::reg(R_A0) + COLLISION_MAP_CONTACT_GRID), kit::reg(R_A1));
  KIT_RETURN();
}

// 0x09c3b620 collision_contact_cell_for_point: a0 map, a1 point inside the contact grid; v0 the
// cell's polygon list.
KIT_BODY(collision_contact_cell_for_point) {
  KIT_ENTER(collision_contact_cell_for_point);
  kit::reg(R_V0) = cell_for_point(psp_load_u32(kit::reg(R_A0) + COLLISION_MAP_CONTACT_GRID),
                                  kit::reg(R_A0) + COLLISION_MAP_CONTACT_INV_X,
                                  kit::reg(R_A0) + COLLISION_MAP_CONTACT_INV_Z, kit::reg(R_A1));
  KIT_RETURN();
}

// 0x09c3b670 collision_cell_for_point: a0 map, a1 point inside the ground grid; v0 the cell's
// polygon list.
KIT_BODY(collision_cell_for_point) {
  KIT_ENTER(collision_cell_for_point);
  kit::reg(R_V0) = cell_for_point(psp_load_u32(kit::reg(R_A0) + COLLISION_MAP_GROUND_GRID),
                                  kit::reg(R_A0) + COLLISION_MAP_GROUND_INV_X,
                                  kit::reg(R_A0) + COLLISION_MAP_GROUND_INV_Z, kit::reg(R_A1));
  KIT_RETURN();
}

// 0x09c3b6c0 collision_tested_contains: a0 map, a1 polygon; v0 1 when the current walk has
// tested it already.
KIT_BODY(collision_tested_contains) {
  KIT_ENTER(collision_tested_contains);
  const u32 count = psp_load_u32(kit::reg(R_A0) + COLLISION_MAP_TESTED_COUNT);
  kit::reg(R_V0) = 0;
  for (u32 i = 0; kit::slt(i, count); ++i) {
    if (psp_load_u32(kit::reg(R_A0) + COLLISION_MAP_TESTED + 4 * i) == kit::reg(R_A1)) {
      kit::reg(R_V0) = 1;
      break;
    }
  }
  KIT_RETURN();
}

// 0x09c3b6f8 collision_tested_add: a0 map, a1 polygon; remembered while the list has room.
KIT_BODY(collision_tested_add) {
  KIT_ENTER(collision_tested_add);
  const u32 count = psp_load_u32(kit::reg(R_A0) + COLLISION_MAP_TESTED_COUNT);
  if (kit::slt(count, COLLISION_MAP_TESTED_MAX)) {
    psp_store_u32(kit::reg(R_A0) + COLLISION_MAP_TESTED + 4 * count, kit::reg(R_A1));
    psp_store_u32(kit::reg(R_A0) + COLLISION_MAP_TESTED_COUNT, count + 1);
  }
  KIT_RETURN();
}

// 0x09c3b728 collision_contact_polygon_contains: a0 map, a1 polygon, a2 n (signed); v0 1 when
// one of the walk's first n contact polygons is a1.
KIT_BODY(collision_contact_polygon_contains) {
  KIT_ENTER(collision_contact_polygon_contains);
  kit::reg(R_V0) = 0;
  for (u32 i = 0; kit::slt(i, kit::reg(R_A2)); ++i) {
    if (psp_load_u32(kit::reg(R_A0) + COLLISION_MAP_CONTACT_POLYGONS + 4 * i) == kit::reg(R_A1)) {
      kit::reg(R_V0) = 1;
      break;
    }
  }
  KIT_RETURN();
}

}  // namespace game::game_sub
