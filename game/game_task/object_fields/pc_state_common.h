// The player character's facing and wear tests of its state handlers: to face the direction
// +864 or away from it, and the accumulator +1088 at 50 or more.
#pragma once

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

// To face the direction +864, or to face away from it.
inline void pc_state_face(u32 pc, bool away) {
  const u32 yaw = kit::add(psp_load_u16(pc + PLAYER_CHARACTER_STATE_DIRECTION), away ? PLAYER_CHARACTER_STATE_BACK_HALF : 0) & 0xFFFF;
  psp_store_u32(pc + PLAYER_CHARACTER_YAW, yaw);
  psp_store_u16(pc + PLAYER_CHARACTER_YAW_TARGET, yaw);
}

inline bool pc_state_worn_out(u32 pc) {
  return kit::as_signed(kit::sext16(psp_load_u16(pc + PLAYER_CHARACTER_ACCUM1))) >= 50;
}

}  // namespace game::game_task
