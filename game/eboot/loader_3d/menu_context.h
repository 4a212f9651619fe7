// MenuContext: the in-game interface's state between frames (its address in the guest word at
// 0x089CBBEC), and the PlayerCharacter fields the interface reads. Offsets from the record's
// address.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

constexpr u32 MENU_CONTEXT_UI_FLAGS = 1320;         // u32
constexpr u32 MENU_CONTEXT_MENU_FLAGS = 1512;       // u32: the second flag word; 0x4 set when a page opens
constexpr u32 MENU_CONTEXT_MENU_MODE = 1325;        // u8: 0 none, 1 start menu
constexpr u32 MENU_CONTEXT_PLAYER = 1328;           // u32: the local PlayerCharacter
constexpr u32 MENU_CONTEXT_DRAW_LAYER = 1332;       // u8
constexpr u32 MENU_CONTEXT_CHIME_TIMERS = 1388;     // s16[4] per player slot, negative = idle
constexpr u32 MENU_CONTEXT_MAP_PING_COUNTDOWN = 1399;  // u8
constexpr u32 MENU_CONTEXT_VIEWER_MAP_SECTION = 1400;  // u8: 0 to 2
constexpr u32 MENU_CONTEXT_PICK_COUNTDOWN = 1438;   // s16: item box pick
constexpr u32 MENU_CONTEXT_PICK_CELL = 1440;        // u8
constexpr u32 MENU_CONTEXT_TRANSFER_LEFT = 1441;    // u8: item box transfer frames left
constexpr u32 MENU_CONTEXT_TRANSFER_TOTAL = 1442;   // u8
constexpr u32 MENU_CONTEXT_TRANSFER_CELL = 1443;    // u8
constexpr u32 MENU_CONTEXT_TRANSFER_ITEM = 1444;    // u16
constexpr u32 MENU_CONTEXT_REDUCED_HUD = 1499;      // u8
constexpr u32 MENU_CONTEXT_NO_MAP = 1501;           // u8: no area map and no map ping
constexpr u32 MENU_CONTEXT_MAP_REVEAL_FLAGS = 1511;  // u8: 0x1 monsters followed, 2 or 4 from skill 57
constexpr u32 MENU_CONTEXT_HUD_HIDE = 4500;         // u32
constexpr u32 MENU_CONTEXT_PACK_STATE = 4504;       // u32: 0 idle, 1 reading, 2 texture built

constexpr u32 POUCH_KIND_CHARACTER = 10;             // the kind whose pouch slots show apart

// UiSpriteTable: 12-byte sprite records.
constexpr u32 UI_SPRITE_TABLE = 0x089391A8;
constexpr u32 UI_SPRITE_SIZE = 12;
constexpr u32 UI_SPRITE_WIDTH = 4;                   // s16

// The whole record, its small heap and its ring of UI requests.
constexpr u32 MENU_CONTEXT_SIZE = 4640;
constexpr u32 MENU_CONTEXT_UI_REQUESTS = 3624;      // 20 entries of 36 bytes
constexpr u32 MENU_CONTEXT_UI_REQUEST_SIZE = 36;
constexpr u32 MENU_CONTEXT_UI_REQUEST_COUNT = 20;
constexpr u32 MENU_CONTEXT_PENDING_RECORD = 1448;   // u32: the pending item record, 0 = none
constexpr u32 MENU_CONTEXT_LOCK_TICKET = 4508;      // u16
constexpr u32 MENU_CONTEXT_LOCK_HOLD = 4510;        // i16
constexpr u32 MENU_CONTEXT_LOBBY_BYTE = 1544;       // u8: lobby mode's copy of GameState +0x6ADE3
constexpr u32 MENU_CONTEXT_PROMPT_KIND = 1327;      // u8: the pouch prompt screen's kind
constexpr u32 MENU_CONTEXT_SUB_SCREEN = 1404;       // u8: 0 while no command sub-screen is open
constexpr u32 MENU_CONTEXT_COMMAND_LIST_CURSOR = 1405;  // u8: page = cursor / 6
constexpr u32 MENU_CONTEXT_SCALE_A = 1380;          // f32
constexpr u32 MENU_CONTEXT_SCALE_B = 1384;          // f32
constexpr u32 MENU_CONTEXT_CORNER_TEXT = 1398;      // u8: bit 0 picks the corner box's text
constexpr u32 MENU_CONTEXT_OWN_COUNTER = 1368;      // u32
constexpr u32 MENU_CONTEXT_LINKED_COUNTER = 1372;   // u32
constexpr u32 MENU_CONTEXT_ENTRY_CODE = 1532;       // u16: the current entry's code
constexpr u32 MENU_CONTEXT_ENTRY_KIND = 1534;       // u8: 0..7
constexpr u32 MENU_CONTEXT_ENTRY_DETAIL = 1535;     // u8: 0 or 1 (SQUARE), 255 = no detail header
constexpr u32 MENU_CONTEXT_SELECTOR = 1335;         // u8: two-option selector, 0 carries out
constexpr u32 MENU_CONTEXT_POUCH_CURSOR = 1414;     // u8: pouch slot 0..23
constexpr u32 MENU_CONTEXT_POUCH_TARGET = 1429;     // u8: a move's destination slot

// The pouch exchange dialog, the combination checks and the pending gifts.
constexpr u32 MENU_CONTEXT_EXCHANGE_CURSOR = 1420;  // u8: 0 exchange, 1 decline
constexpr u32 MENU_CONTEXT_NOTICE_SERIAL = 1421;    // u8: serial of the dialog's notice, 255 = none
constexpr u32 MENU_CONTEXT_DIALOG_TEXT = 1422;      // u16: the text id the dialog shows
constexpr u32 MENU_CONTEXT_GIVE_ITEM = 1424;        // u16: the item to take
constexpr u32 MENU_CONTEXT_DIALOG_TIMER = 1426;     // s8: -1 = off
constexpr u32 MENU_CONTEXT_GIVE_COUNT = 1427;       // u8
constexpr u32 MENU_CONTEXT_DIALOG_BLINK = 1428;     // u8: 0 to 127
constexpr u32 MENU_CONTEXT_GIFT_A = 1452;           // u16: pending gift item, 0xFFFF = none
constexpr u32 MENU_CONTEXT_GIFT_B = 1454;           // u16
constexpr u32 MENU_CONTEXT_PAIR_VALUE_A = 1456;     // u8
constexpr u32 MENU_CONTEXT_PAIR_VALUE_B = 1457;     // u8
constexpr u32 MENU_CONTEXT_COMBINE_RESULT = 1460;   // s16: the item made, -1 = not usable
constexpr u32 MENU_CONTEXT_DIALOG_DETAIL = 1498;    // u8: 1 = the text shows the item under the cursor
constexpr u32 MENU_CONTEXT_MENU_MODE_BYTE = 1412;   // u8: 0 to 6
constexpr u32 MENU_CONTEXT_MODE_FLAGS = 1510;       // u8: 1, 2, 4
constexpr u32 MENU_FLAG_PENDING_GIFTS = 0x8;        // of MENU_CONTEXT_UI_FLAGS
constexpr u32 MENU_FLAG_EXCHANGE_OPEN = 0x100;      // of MENU_CONTEXT_UI_FLAGS
constexpr u32 MENU_FLAG_WINDOW_800 = 0x800;         // of MENU_CONTEXT_UI_FLAGS

// The hit points the display shows, which the player's hit-point maximum change lowers with
// the hit points.
constexpr u32 MENU_CONTEXT_SHOWN_HEALTH = 1376;  // s16
