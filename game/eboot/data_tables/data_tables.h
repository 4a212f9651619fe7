// The game-data blocks that the data-table routines read in place: the message texts of the
// current language, the equipment and weapon tables, and the records they index.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/equip_item_entry.h"
#include "game_records/eboot/equip_kind5_record.h"
#include "game_records/eboot/equip_kind6_record.h"
#include "game_records/eboot/equip_piece_record.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/item_stack.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/record_sheet.h"
#include "game_records/eboot/roster_record.h"

// GameDataTables: the message file of the current language, read whole to a fixed address.
constexpr u32 GAME_DATA_NO_RECORD = 0xFFFFFFFF;

// The five equipment tables of EquipPieceRecords, one table per slot; the weapon tables of class
// 5 (EquipKind5Record) and of any other class (EquipKind6Record).
constexpr u32 EQUIP_SLOTS = 5;                 // slot 5 = none (kind 1)

// PlayerRecord: six 140-byte records at GameState +48; its EQUIPMENT holds six EquipEntry
// records: entry 0 the weapon (class, id), entries 1 to 5 equipment slots 0 to 4.


// Per-variant byte tables: u32 address per variant of a byte array by the kind-1 value.

// The roster: 13 RosterRecords in GameState.
constexpr u32 ROSTER_ENTRIES = 13;

// The item store: {u16 item id, i16 count} entries, reached from GameState +0x4A0 (the
// CharacterRecord) at +0x2F88; id 0 is an empty entry.
constexpr u32 ITEM_STORE_FROM_CHARACTER = 0x2F88;
constexpr u32 ITEM_STORE_STACK = 99;        // the most one entry holds
constexpr u32 ITEM_STORE_NO_COUNT_TOTAL = 999;

// The item pouch: 25 slots {u16 item id, i16 count} at GameState +0x6AEA6; searches cover 24.
constexpr u32 POUCH_SLOTS = 25;
constexpr u32 POUCH_LIVE_SLOTS = 24;

