// The member pages' fields: the chosen member in the MenuContext and the offer the local
// character accepts from another member.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/session_member.h"

constexpr u32 MEMBER_BOX = 16;                          // the pages' UiListPanel in their frames

// net_lobby_member_get gives the offer as the address of its member's TRADE_ITEM: a field of
// that member from there.
inline u32 member_offer_field(u32 offer, u32 field) { return offer - SESSION_MEMBER_TRADE_ITEM + field; }
