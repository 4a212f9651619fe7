// PlayerManager: the one static object that holds the up to six player characters in numbered
// slots, the per-slot loading state words and the per-frame handler (a pointer-to-member
// record). Byte offsets from the manager.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/player_manager.h"

constexpr u32 PLAYER_SLOT_COUNT = 6;

// The guest addresses of slot n's character word and of its loading state word.
inline u32 player_manager_slot(u32 manager, u32 n) { return manager + PLAYER_MANAGER_SLOTS + 4 * n; }
inline u32 player_manager_load_state(u32 manager, u32 n) { return manager + PLAYER_MANAGER_LOAD_STATES + 4 * n; }

// The default handler records in the executable's data.

constexpr u32 PLAYER_FLAG_ACTIVE = 0x1;
constexpr u32 PLAYER_FLAG_SECOND_POSE = 0x2;

