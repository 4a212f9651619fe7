// The class of the area the game shows, which the em01 dispatcher and frame update both switch
// on. Only with the CPU token, while em01 holds the monster slot.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::em01::area {

constexpr u32 NO_VARIANT = 0xFFFF;

// The sub-overlay's variant of the area byte, or the byte itself where the table has none.
inline u32 area_class() {
  const u32 b = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
  const u32 v = psp_load_u16(MAP_VARIANT_TABLE + 2 * b);
  return v == NO_VARIANT ? b : v;
}

}  // namespace game::em01::area
