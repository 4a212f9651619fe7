// Game data the icon draws read: the icon colours, the icon cell rows of resource 11's image,
// the equipment card styles and the fixed name of an equipment id out of range.
#pragma once

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "host/core/types.h"
#include "game_records/eboot/award_table_entry.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/ui_equip_card_style.h"

// UiIconColourTable: {u8 R, G, B, unused} by colour index.

// The picture cells are those of the AwardTableEntry rows at UI_ICON_CELL_ROWS.
constexpr u32 UI_ICON_CELL_TEXTURE = 0x8002;  // pack entry 2 ...
constexpr u32 UI_ICON_CELL_RESOURCE = 11;     // ... of the resource registered as 11

// EquipEntry (records/game_state_fields.h): an id of 0 is no entry, 1501 and above out of range.
constexpr u32 EQUIP_ID_LIMIT = 1501;

// The one-string format of the UI's texts.
