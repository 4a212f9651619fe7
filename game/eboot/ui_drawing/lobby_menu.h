// The lobby's command menu as the MenuContext holds it, and the helpers its screens share: the
// network-play test and the menu sound (bank 0, every other argument 0).
#pragma once

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/input_system.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/stage_desc_entry.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/osk_system.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/eboot/ui_list_panel.h"
#include "game_records/eboot/ui_list_panel_template.h"
#include "game_records/eboot/lobby_context.h"

constexpr u32 MENU_FLAG_PAGE_OPENED = 0x4;

constexpr u32 LOBBY_COMMANDS = 13;      // command kinds with a page
constexpr u32 LOBBY_COMMAND_ROWS = 14;  // entries of the list: two halves of seven

constexpr u32 PLAYER_STATUS_COMMAND_REFUSED = 0x8;  // of PLAYER_CHARACTER_MAIN_FLAGS

constexpr u32 SAVED_RECORDS = 13;

constexpr u32 UI_WINDOW_COLOUR_DIMMED = 0x80808080;  // a UiListPanel COLOUR that dims the window

constexpr u32 TEXT_ATTR_UNAVAILABLE = 10;

// Formats of the lobby screens in the game's data.

constexpr u32 NETWORK_PLAY_BIT = 0x1;  // of WORK_AREA_FLAGS

constexpr u32 PAD_L_TRIGGER = 0x0100;

constexpr u32 SOUND_MENU_UNFOLD = 17;
constexpr u32 SOUND_MENU_ACCEPT = 19;
constexpr u32 SOUND_MENU_BACK = 20;
constexpr u32 SOUND_MENU_REFUSED = 21;

// The lobby's title-bar colour.
constexpr u32 LOBBY_BANNER_COLOUR = 0x801D3905;
constexpr u32 LOBBY_BLINK_PERIOD = 40;
constexpr u32 LOBBY_BLINK_SHOWN = 20;        // the icon shows from this count up
constexpr u32 SPRITE_LOBBY_PROMPT_ICON = 53;

// The six layer cases of an overlay drawer store 9 to 14 into the draw layer, in their address
// order; the game's table for the drawer decides which layer index reaches which case.
constexpr u32 OVERLAY_LAYER_CASES = 6;
constexpr u32 OVERLAY_FIRST_LAYER = 9;

// Network play: bit 0 of the WorkArea flags. Reads only.
inline bool lobby_network_play() {
  return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & NETWORK_PLAY_BIT) != 0;
}

