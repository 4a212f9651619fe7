// PlayerCharacter: the character object of each player (a ModelObject on the character base
// class). Its fields are in the record table (game_records/eboot/player_character.h); here the
// records beside it that the character-state routines read.
#pragma once

#include "game_records/eboot/game_state.h"
#include "game/kit/prelude.h"
#include "game_records/eboot/equip_kind6_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/player_character.h"

constexpr u32 PLAYER_ID_LIST_LENGTH = 5;

constexpr u32 POUCH_USED_SLOTS = 24;

constexpr u32 NO_POUCH_SLOT = 255;

constexpr u32 ITEM_ID_LIMIT = 1261;

// Whether the character is the local player's: its player number against GameState byte +40.
inline bool player_character_is_local(u32 character) {
  return psp_load_u16(character + PLAYER_CHARACTER_PLAYER_INDEX) ==
         psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
}

constexpr u32 PLAYER_PART_COUNT = 6;

constexpr u32 POUCH_SLOTS = 25;
