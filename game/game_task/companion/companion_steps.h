// Tests that several of the companion's action handlers share.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/companion/companion_character.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

inline bool companion_motion_ended(u32 companion) {
  return (psp_load_u16(companion + PLAYER_CHARACTER_LAYER0_FLAGS) & PLAYER_CHARACTER_LAYER0_RUNNING) == 0;
}

// (100 - p) percent of the maximum hit points, p the signed byte +4586: the product in 32 bits,
// the quotient truncated toward zero.
inline s32 companion_hit_point_limit(u32 companion) {
  const u32 p = kit::sext8(psp_load_u8(companion + COMPANION_CHARACTER_HIT_POINT_PERCENT));
  const u32 product = kit::mul(kit::sub(100, p), kit::sext16(psp_load_u16(companion + PLAYER_CHARACTER_HEALTH_MAX)));
  return kit::as_signed(product) / 100;
}

// Whether the hit points are above that limit.
inline bool companion_hit_points_above_limit(u32 companion) {
  return kit::as_signed(kit::sext16(psp_load_u16(companion + PLAYER_CHARACTER_HEALTH))) > companion_hit_point_limit(companion);
}

}  // namespace game::game_task

