// EquipSlotRecord, the 12-byte record of one piece of equipment worn or kept, and the fields of
// the static equipment tables it indexes that the points, stats, levels and trade values read.
#pragma once

#include "game/eboot/data_tables/data_tables.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

// EquipSlotRecord is the EquipEntry: kind 0-4 pieces, 5, 6, 7 and above no equipment; the
// value is the level (kinds 0-4), or level bits 0-3 and flags (kinds 5, 6); the slots hold item ids.
constexpr u32 EQUIP_KINDS = 7;

// The six slot records of a character object and of the local player in GameState.
constexpr u32 CHARACTER_EQUIP_SLOTS = 1256;
constexpr u32 CHARACTER_PLAYER_SLOT = 486;     // u16

// EquipPieceRecord (kinds 0-4), 40 bytes; the tables' bases by kind at EQUIP_TABLE_BY_SLOT.
constexpr u32 PIECE_FIT = 4;            // u8, bits 0-3
constexpr u32 PIECE_PRICE = 8;          // u32
constexpr u32 PIECE_RATING = 12;        // u8
constexpr u32 PIECE_SLOTS = 18;         // u8
constexpr u32 PIECE_THRESHOLDS = 20;    // 7 x u8
constexpr u32 PIECE_POINTS = 30;        // 5 x {u8 key, s8 points}
constexpr u32 PIECE_POINT_PAIRS = 5;

// EquipKind5Record, 24 bytes at EQUIP_KIND5_TABLE.
constexpr u32 KIND5_CLASS = 0;          // u16
constexpr u32 KIND5_PRICE = 4;          // u32
constexpr u32 KIND5_BASE = 10;          // s16
constexpr u32 KIND5_BONUS = 12;         // u8
constexpr u32 KIND5_PAIR_A = 14;        // u8 key, u8 value
constexpr u32 KIND5_PAIR_B = 16;        // u8 key, u8 value
constexpr u32 KIND5_SLOTS = 18;         // u8

// EquipKind6Record, 28 bytes at EQUIP_KIND6_TABLE.
constexpr u32 KIND6_CLASS = 0;          // u16
constexpr u32 KIND6_ROWS = 3;           // u8, index into KIND6_BONUS_ROWS
constexpr u32 KIND6_PRICE = 4;          // u32
constexpr u32 KIND6_BASE = 8;           // s16
constexpr u32 KIND6_BONUS = 10;         // u8
constexpr u32 KIND6_SLOTS = 12;         // u8
constexpr u32 KIND6_BONUS_ROW_SIZE = 24;

// SlotItemRecord, 16 bytes, by the slot-item index of the item's ItemDataTable record.
constexpr u32 SLOT_ITEM_RECORD_SIZE = 16;
constexpr u32 SLOT_ITEM_SIZE = 0;       // s8, slots taken
constexpr u32 SLOT_ITEM_FIT = 1;        // u8: bit 0 kind 5, bit 1 kind 6, bits 2-3 piece fit
constexpr u32 SLOT_ITEM_COST = 4;       // u32, the cost of attaching it
constexpr u32 SLOT_ITEM_POINTS = 8;     // 4 x {u8 key, s8 points}
constexpr u32 SLOT_ITEM_POINT_PAIRS = 4;
constexpr u32 ITEM_RECORD_VALUE = 16;   // u32 of ItemDataTable

// UpgradeBandFactor: seven {f32 factor, f32 addend}.
