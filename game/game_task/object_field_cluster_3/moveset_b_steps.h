// The steps that move set B's action routines share besides those of move set A's steps header
// (motion requests, the change of action): the guard byte, the tilt blend pair, the frame tests
// on either layer, the return to neutral and the load speed factor. The macros keep the
// character in s0 and make calls without a site. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game/eboot/character_state/player_character.h"
#include "game/game_task/object_field_cluster_3/moveset_a_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/equip_variant.h"

namespace game::game_task {

constexpr u32 MB_GUARD_VALUE = 5;

// The guard byte: a set guard byte +1380 becomes 5.
inline void mb_guard_step(u32 pc) {
  if (psp_load_u8(pc + PLAYER_CHARACTER_PAIR_BLOCK) != 0) psp_store_u8(pc + PLAYER_CHARACTER_PAIR_BLOCK, MB_GUARD_VALUE);
}
// The load speed factor +1692 from load level V: 1.25 for 0, 0.75 for 2, else 1.0.
inline void mb_load_speed(u32 pc, u32 v) {
  psp_store_float(pc + PLAYER_CHARACTER_FACTOR_1692, v == 0 ? 1.25f : (v == 2 ? 0.75f : 1.0f));
}
// The refill rule: the loaded count becomes the capacity, or the stock when that is smaller.
inline void mb_refill(u32 pc) {
  psp_store_u8(pc + PLAYER_CHARACTER_BOUND_FILL, psp_load_u8(pc + PLAYER_CHARACTER_BOUND_CAPACITY));
  if (kit::as_signed(kit::sext16(psp_load_u16(pc + PLAYER_CHARACTER_BOUND_STOCK))) <
      static_cast<s32>(psp_load_u8(pc + PLAYER_CHARACTER_BOUND_FILL))) {
    psp_store_u8(pc + PLAYER_CHARACTER_BOUND_FILL, psp_load_u16(pc + PLAYER_CHARACTER_BOUND_STOCK) & 0xFF);
  }
}

}  // namespace game::game_task
