// ItemBox: the shared item box region of GameState, and the PlayerCharacter fields of its screen.
// Offsets from GameState's address (the cells, taken bits and owner) or the character's.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

constexpr u32 ITEM_BOX_PRESENCE = 48;        // u8 at +48 + 140 x player: non-zero while present
constexpr u32 ITEM_BOX_PRESENCE_STRIDE = 140;
constexpr u32 ITEM_BOX_CELLS = 912;          // 32 x {u16 item id, s16 count}
constexpr u32 ITEM_BOX_CELL_COUNT = 2;       // s16 within a cell
constexpr u32 ITEM_BOX_TAKEN = 1040;         // 2 x u32: bit (n & 31) of word n >> 5
constexpr u32 ITEM_BOX_OWNER = 1056;         // u8: the player who grants takes in network play
constexpr u32 ITEM_BOX_CELL_TOTAL = 32;

constexpr u32 PLAYER_BOX_OPEN = 0x2;                 // status flags
constexpr u32 PLAYER_BOX_WAITING = 0x10000;

// Byte +301 of the object behind this word: non-zero switches taking off.
constexpr u32 ITEM_BOX_TAKE_OFF = 301;
