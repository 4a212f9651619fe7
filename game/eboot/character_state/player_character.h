// PlayerCharacter: the character object of each player (a ModelObject on the character base
// class); only the fields that the character-state routines read or write. Byte offsets from the
// object's start.
#pragma once

#include "game/eboot/records/game_state.h"
#include "game/kit/prelude.h"

constexpr u32 PLAYER_CHARACTER_PLAYER_NUMBER = 486;  // u16, compared with GameState byte +40
constexpr u32 PLAYER_CHARACTER_CARRIED_ITEMS = 1384; // 24 x {u16 item id, s16 count}
constexpr u32 PLAYER_CHARACTER_CARRIED_COUNT = 24;
constexpr u32 PLAYER_CHARACTER_SKILL_GROUPS = 1588;  // u8[6], parallel to the skill ids
constexpr u32 PLAYER_CHARACTER_SKILL_IDS = 1654;     // u8[6], 0 = empty
constexpr u32 PLAYER_CHARACTER_SKILL_COUNT = 6;

// PlayerSaveRecord: 140 bytes per player at GameState +48.
constexpr u32 GAME_STATE_PLAYER_RECORDS = 48;
constexpr u32 PLAYER_SAVE_RECORD_SIZE = 140;
constexpr u32 PLAYER_SAVE_RECORD_ID_LIST = 121;      // u8[5]
constexpr u32 PLAYER_ID_LIST_LENGTH = 5;
constexpr u32 GAME_STATE_LOCAL_ID_LIST = 0x69942;    // u8[5], used in place of the local player's

// ItemDataTable: 24 bytes per item id in the executable's data.
constexpr u32 ITEM_DATA_TABLE = 0x0899D198;
constexpr u32 ITEM_DATA_SIZE = 24;
constexpr u32 ITEM_DATA_STACK_LIMIT = 3;  // u8; 255 = given as a full stack, never counted
constexpr u32 ITEM_STACK_UNCOUNTED = 255;

constexpr u32 POUCH_USED_SLOTS = 24;

constexpr u32 PLAYER_CHARACTER_KIND = 488;              // u8
constexpr u32 PLAYER_CHARACTER_BOUND_STOCK_COPY = 1602; // u16
constexpr u32 PLAYER_CHARACTER_BOUND_FILL_MIRROR = 1604;// u8
constexpr u32 PLAYER_CHARACTER_BOUND_CAP_COPY = 1605;   // u8, copy of the bound capacity
constexpr u32 PLAYER_CHARACTER_BOUND_STOCK = 1606;      // s16
constexpr u32 PLAYER_CHARACTER_SECOND_SLOT = 1608;      // u16
constexpr u32 PLAYER_CHARACTER_BOUND_FILL = 1660;       // u8
constexpr u32 PLAYER_CHARACTER_BOUND_CAPACITY = 1661;   // u8
constexpr u32 PLAYER_CHARACTER_BOUND_SLOT = 1670;       // u16, 255 = none
constexpr u32 NO_POUCH_SLOT = 255;

constexpr u32 ITEM_DATA_KIND = 0;   // u8; kind 2 items are the ones bound at +1670
constexpr u32 ITEM_DATA_FLAGS = 1;  // u8
constexpr u32 ITEM_KIND_BOUND = 2;
constexpr u32 ITEM_ID_LIMIT = 1261;

// The item-storage object, passed on to the item queries and the obtained-item record.
constexpr u32 ITEM_STORAGE_PTR = 0x08A62C50;

// Whether the character is the local player's: its player number against GameState byte +40.
inline bool player_character_is_local(u32 character) {
  return psp_load_u16(character + PLAYER_CHARACTER_PLAYER_NUMBER) ==
         psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
}

constexpr u32 PLAYER_CHARACTER_FIRST_COUNTER = 1094;   // s16
constexpr u32 PLAYER_CHARACTER_SECOND_COUNTER = 1112;  // s16
constexpr u32 PLAYER_CHARACTER_STATE_BYTE = 1554;      // u8, 0 or 4
constexpr u32 PLAYER_CHARACTER_PREVIOUS_STATE = 2032;  // u8, the previous +1554
constexpr u32 PLAYER_CHARACTER_PART_EQUIP_BYTES = 4324;  // u8[6], one per part
constexpr u32 PLAYER_PART_COUNT = 6;

constexpr u32 PLAYER_CHARACTER_EQUIP_KIND = 1257;      // u8, kind of equipment entry 0
constexpr u32 PLAYER_CHARACTER_EQUIP_ID = 1258;        // u16, its record id
constexpr u32 PLAYER_CHARACTER_BOUND_CATEGORY = 1372;  // u8
constexpr u32 PLAYER_CHARACTER_BOUND_COPY = 1526;      // u8, 255 = none
constexpr u32 ITEM_DATA_CATEGORY = 8;                  // s16
constexpr u32 EQUIP_KIND6_TABLE = 0x08960B9C;          // 28-byte records by id
constexpr u32 EQUIP_KIND6_SIZE = 28;
constexpr u32 EQUIP_KIND6_CAPACITY_ROW = 16;           // u8
constexpr u32 GAME_STATE_POUCH = 0x6AEA6;              // 25 PouchSlots
constexpr u32 POUCH_SLOTS = 25;

constexpr u32 PLAYER_CHARACTER_STATE_ONE = 1523;       // u8; several routines act only when 1
constexpr u32 EQUIP_KIND6_CATEGORY_SET = 24;           // u32, base category set

constexpr u32 PLAYER_CHARACTER_VTABLE = 0;             // u32
constexpr u32 PLAYER_CHARACTER_ANGLES = 496;           // u32 x 3; +500 the yaw in its low 16 bits
constexpr u32 PLAYER_CHARACTER_YAW = 500;
constexpr u32 PLAYER_CHARACTER_POSITION = 512;         // f32 x, y, z (+524 the vector's fourth)
constexpr u32 PLAYER_CHARACTER_ACTION_GROUP = 664;     // u8
constexpr u32 PLAYER_CHARACTER_ACTION = 665;           // u8
constexpr u32 PLAYER_CHARACTER_TARGET_YAW = 800;       // u16
constexpr u32 PLAYER_CHARACTER_EFFECT_FLAGS = 1740;    // u32, bit n = timed effect n
constexpr u32 PLAYER_CHARACTER_PART_VALUES = 1334;     // u16[6]
constexpr u32 PLAYER_CHARACTER_VCALL_INDEX = 1381;     // u8, 0 = none
constexpr u32 PLAYER_CHARACTER_DESCRIPTOR = 2036;      // u32 selected 20-byte descriptor
constexpr u32 PLAYER_CHARACTER_DESCRIPTOR_DATA = 2040; // 48 bytes
constexpr u32 PLAYER_CHARACTER_COLOUR_QUADS = 4304;    // 5 x 4 bytes
constexpr u32 PLAYER_CHARACTER_EFFECT_LEVELS = 1527;   // u8 per timed effect
constexpr u32 PLAYER_CHARACTER_EFFECT_TIMERS = 1696;   // s16 per timed effect
constexpr u32 PLAYER_CHARACTER_STATE_FLAGS = 1556;     // u32 flag word
