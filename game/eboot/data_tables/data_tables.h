// The game-data blocks that the data-table routines read in place: the message texts of the
// current language, the equipment and weapon tables, and the records they index.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/equip_item_entry.h"
#include "game_records/eboot/equip_kind5_record.h"
#include "game_records/eboot/equip_kind6_record.h"
#include "game_records/eboot/equip_table_record.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/player_record.h"

// GameDataTables: the message file of the current language, read whole to a fixed address.
constexpr u32 GAME_DATA_TABLE_OFFSETS = GAME_DATA_TABLES + 8;  // u32 per table id, from the block
constexpr u32 GAME_DATA_NO_RECORD = 0xFFFFFFFF;

// The five equipment tables of EquipTableRecords, one table per slot; the weapon tables of class
// 5 (EquipKind5Record) and of any other class (EquipKind6Record).
constexpr u32 EQUIP_SLOTS = 5;                 // slot 5 = none (kind 1)

// PlayerRecord: six 140-byte records at GameState +48; its EQUIPMENT holds six EquipEntry
// records: entry 0 the weapon (class, id), entries 1 to 5 equipment slots 0 to 4.

// CharacterRecord: at GameState +1184.
constexpr u32 CHARACTER_VARIANT = 19;        // u8
constexpr u32 CHARACTER_KIND1 = 22;          // u8
constexpr u32 CHARACTER_KIND2_ALT = 23;      // u8
constexpr u32 CHARACTER_EQUIP = 44;          // 5 EquipEntry records, slots 0 to 4

// Per-variant byte tables: u32 address per variant of a byte array by the kind-1 value.

// ProfileRecord: 4,216-byte character summaries, the own one and 96 stored ones.
constexpr u32 PROFILE_RECORD_SIZE = 4216;

// RosterEntry: 13 records of 112 bytes.
constexpr u32 ROSTER_ENTRY_SIZE = 112;
constexpr u32 ROSTER_ENTRIES = 13;

// ItemDataTable: 24-byte records by item id.
constexpr u32 ITEM_RECORD_SIZE = 24;
constexpr u32 ITEM_RECORD_CLASS = 2;        // u8: the item's class, which picks its text colour
constexpr u32 ITEM_RECORD_CARRY_LIMIT = 3;  // u8, 255 = carries no count
constexpr u32 ITEM_RECORD_MARKS = 4;        // u8: bit 0x10 the items a talking resident takes
constexpr u32 ITEM_RECORD_CREDIT = 12;      // u32: amount per unit credited when such an item is taken
constexpr u32 ITEM_RECORD_UNIT_VALUE = 16;  // u32
constexpr u32 ITEM_RECORD_WORD22 = 22;      // u16
constexpr u32 ITEM_NO_COUNT = 255;

// The item store: {u16 item id, i16 count} entries, reached from GameState +0x4A0 (the
// CharacterRecord) at +0x2F88; id 0 is an empty entry.
constexpr u32 ITEM_STORE_FROM_CHARACTER = 0x2F88;
constexpr u32 ITEM_STORE_ENTRY_COUNT = 2;   // i16
constexpr u32 ITEM_STORE_STACK = 99;        // the most one entry holds
constexpr u32 ITEM_STORE_NO_COUNT_TOTAL = 999;

// The item pouch: 25 slots {u16 item id, i16 count} at GameState +0x6AEA6; searches cover 24.
constexpr u32 POUCH_SLOTS = 25;
constexpr u32 POUCH_LIVE_SLOTS = 24;

// The item record's byte that keeps an item from changing hands.
constexpr u32 ITEM_RECORD_TRADE_CLASS = 2;  // u8; 3 or more: not received from another player
