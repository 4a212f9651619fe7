// The member pages' fields: the chosen member in the MenuContext and the offer the local
// character accepts from another member.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

constexpr u32 MEMBER_BOX = 16;                          // the pages' UiListPanel in their frames

// The item offer as net_lobby_member_get gives it (NetlinkMember +180).
constexpr u32 MEMBER_OFFER_ITEM = 0;   // u16
constexpr u32 MEMBER_OFFER_COUNT = 2;  // s16
