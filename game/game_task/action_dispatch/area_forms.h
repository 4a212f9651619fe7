// The forms of an area id: each map area may have an alternate id, and the tables of the
// resident sub-overlay fold the two onto one base form. Read afresh at every use.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {

constexpr u32 AREA_ID_NONE = 0xFFFF;

// The form of `id` (16 bits) for variant flag `flag`.
inline u32 area_id_variant(u32 id, u32 flag) {
  id &= 0xFFFF;
  if (id == AREA_ID_NONE || psp_load_u16(AREA_SIDE_TABLE + 2 * id) == flag) return id;
  const u32 other = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * id);
  return other == AREA_ID_NONE ? id : other;
}

// The canonical form, in which two ids of one area are equal.
inline u32 area_id_canonical(u32 id) { return area_id_variant(id, 0); }

}  // namespace game::game_task
