// Area ids as the task's tables see them: an id may stand for another (its canonical id), by two
// tables of game_sub's data.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {

constexpr u32 AREA_NONE = 0xFFFF;

inline u32 area_canonical_id(u32 area) {
  if (psp_load_u16(AREA_SIDE_TABLE + 2 * area) == 0) return area;
  const u32 alias = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * area);
  return alias == AREA_NONE ? area : alias;
}

}  // namespace game::game_task
