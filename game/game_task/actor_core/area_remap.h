// The area number remap between the two variants of a map (an inline rule of the game's code,
// used by the level requests, the area countdowns and the route search).
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game/game_task/task_core/area_ids.h"

namespace game::game_task {


// An area number (16 bits) as the current map variant names it. The tables are read afresh on
// every call.
inline u32 area_id_remap(u32 area) {
  area &= 0xFFFF;
  if (area == AREA_NONE) return area;
  const u32 map = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET);
  const u32 variant = psp_load_u16(MAP_VARIANT_TABLE + 2 * map) == 0xFFFF ? 0 : 1;
  if (psp_load_u16(AREA_SIDE_TABLE + 2 * area) == variant) return area;
  const u32 alt = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * area);
  return alt == AREA_NONE ? area : alt;
}

// The area an id counts as by its own flag: itself while its flag in the variant table is 0, else
// its counterpart (itself when that is 0xFFFF); 0xFFFF reads no table.
inline u32 area_counts_as(u32 area) {
  area &= 0xFFFF;
  if (area == AREA_NONE || psp_load_u16(AREA_SIDE_TABLE + 2 * area) == 0) return area;
  const u32 alt = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * area);
  return alt == AREA_NONE ? area : alt;
}

}  // namespace game::game_task
