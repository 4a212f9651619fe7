// The row of game_sub's gauge table (eight halfwords a row) for a character's gauge level and
// mode byte. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"

namespace game::game_task {

// 0x09a88308 character_level_row: a0 the PlayerCharacter. v0 = the signed 16-bit row: level
// + 0 for mode byte 1, level + 3 otherwise (the level byte read signed).
KIT_BODY(character_level_row) {
  KIT_ENTER(character_level_row);
  const u32 pc = kit::reg(R_A0);
  const u32 v = psp_load_u8(pc + PC_LEVEL_ROW_MODE) == 1 ? 5 : 8;
  kit::reg(R_V0) = kit::sext16(kit::sub(kit::add(kit::sext8(psp_load_u8(pc + PC_GAUGE_LEVEL_INDEX)), v), 5) & 0xFFFF);
  KIT_RETURN();
}

}  // namespace game::game_task
