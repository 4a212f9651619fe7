// The map and area forms the em15 monster reads: a map's base map and the form of an area id
// for the map the area manager holds. Read afresh at every use.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/action_dispatch/area_forms.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/globals.h"

namespace game::em15 {

// The base map of map number `map`: its entry, or the map itself where it is a base map.
inline u32 em15_base_map(u32 map) {
  const u32 base = psp_load_u16(MAP_VARIANT_TABLE + 2 * map);
  return base == game_task::AREA_ID_NONE ? map : base;
}

// The form of area `id` that the map the area manager holds uses.
inline u32 em15_effective_area(u32 id) {
  const u32 manager_map = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET);
  const u32 variant =
      psp_load_u16(MAP_VARIANT_TABLE + 2 * manager_map) != game_task::AREA_ID_NONE ? 1 : 0;
  return game_task::area_id_variant(id, variant);
}

}  // namespace game::em15
