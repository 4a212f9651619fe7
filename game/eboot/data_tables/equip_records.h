// The equipment records (EquipEntry, worn or kept) and the static equipment tables they index
// (EquipPieceRecord, EquipKind5Record, EquipKind6Record, SlotItemRecord), as the points, stats,
// levels and trade values read them.
#pragma once

#include "game/eboot/data_tables/data_tables.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/equip_kind5_record.h"
#include "game_records/eboot/equip_kind6_record.h"
#include "game_records/eboot/equip_piece_record.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/kind6_bonus_row.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/slot_item_record.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

// EquipSlotRecord is the EquipEntry: kind 0-4 pieces, 5, 6, 7 and above no equipment; the
// value is the level (kinds 0-4), or level bits 0-3 and flags (kinds 5, 6); the slots hold item ids.
constexpr u32 EQUIP_KINDS = 7;

// The kind-6 weapons' bonus rows (Kind6BonusRow) are reached through EQUIP_KIND6_RECORD_AMMO_INDEX.

// UpgradeBandFactor: seven {f32 factor, f32 addend}.
