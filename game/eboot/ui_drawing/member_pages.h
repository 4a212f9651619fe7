// The member pages' fields: the chosen member in the MenuContext and the offer the local
// character accepts from another member.
#pragma once

#include "host/core/types.h"

constexpr u32 MENU_CONTEXT_DETAIL_PAGE = 1410;          // u8: 0 or 1
constexpr u32 MENU_CONTEXT_CHOSEN_MEMBER = 4466;        // 8 bytes: the member's address first
constexpr u32 MENU_CONTEXT_CHOSEN_MEMBER_SIZE = 8;
constexpr u32 MEMBER_BOX = 16;                          // the pages' UiWindowBox in their frames

// The item offer as net_lobby_member_get gives it (NetlinkMember +180).
constexpr u32 MEMBER_OFFER_ITEM = 0;   // u16
constexpr u32 MEMBER_OFFER_COUNT = 2;  // s16

// PlayerCharacter fields of an accepted offer.
constexpr u32 PLAYER_CHARACTER_OFFER_ITEM = 1482;    // u16
constexpr u32 PLAYER_CHARACTER_OFFER_COUNT = 1484;   // u16
constexpr u32 PLAYER_CHARACTER_OFFER_SLOT = 1496;    // s32: the SavedRecord that receives it, -1 none
constexpr u32 PLAYER_CHARACTER_OFFER_RECORD = 1500;  // 16-byte identity
constexpr u32 PLAYER_CHARACTER_OFFER_PAUSE = 1580;   // u8: 90 after a refusal, no answers while set

constexpr u32 GAME_STATE_ROSTER_RECORDS = 0x696FC;   // five 112-byte RosterRecords
