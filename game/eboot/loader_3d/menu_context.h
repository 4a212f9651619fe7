// MenuContext: the in-game interface's state between frames (its address in the guest word at
// 0x089CBBEC), and the PlayerCharacter fields the interface reads. Offsets from the record's
// address.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/ui_sprite.h"

constexpr u32 POUCH_KIND_CHARACTER = 10;             // the kind whose pouch slots show apart

// The pouch exchange dialog, the combination checks and the pending gifts.
constexpr u32 MENU_FLAG_PENDING_GIFTS = 0x8;        // of MENU_CONTEXT_UI_FLAGS
constexpr u32 MENU_FLAG_EXCHANGE_OPEN = 0x100;      // of MENU_CONTEXT_UI_FLAGS
constexpr u32 MENU_FLAG_WINDOW_800 = 0x800;         // of MENU_CONTEXT_UI_FLAGS
