// The GE command library's state in the executable's data: the GeLibContext with its five
// GeLibList records and the GeLibCallbackRecord that its two GE callbacks receive. Offsets from
// the record's address; the records lie at fixed guest addresses.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/ge_list.h"

// GeLibCallbackRecord, 48 bytes: the argument of the library's signal and finish callbacks.
constexpr u32 GE_CALLBACKS_SIGNAL_HANDLER = 0;  // guest function (value, address after SIGNAL)
constexpr u32 GE_CALLBACKS_FINISH_HANDLER = 4;  // guest function (value, address after FINISH)
constexpr u32 GE_CALLBACKS_SIGNAL_RING = 8;     // u16[16], signal k at slot k mod 16
constexpr u32 GE_CALLBACKS_SIGNAL_COUNT = 40;   // s32, 0 whenever list 0 goes to the GE
constexpr u32 GE_CALLBACKS_EVENT_FLAG = 44;     // s32 event flag id, -1 when none
constexpr u32 GE_CALLBACKS_SIZE = 48;

// GeLibContext, 1,352 bytes.
constexpr u32 GE_CONTEXT_INITIALISED = 0;       // 1 after a successful start-up
constexpr u32 GE_CONTEXT_DEFAULTS_WRITTEN = 4;  // 1 once the default state block went into a list
constexpr u32 GE_CONTEXT_DISPLAY_ON = 8;        // the display follows the buffers only while exactly 1
constexpr u32 GE_CONTEXT_CURRENT_INDEX = 12;    // s32 index of the current list, -1 = none
constexpr u32 GE_CONTEXT_SUBLIST_END = 16;      // 1: sub-lists end with SIGNAL 0x12 and END, else RET
constexpr u32 GE_CONTEXT_VRAM_BASE = 20;
constexpr u32 GE_CONTEXT_LIST0_ID = 24;   // GE id of list 0 (first that of the start-up list)
constexpr u32 GE_CONTEXT_LIST1_ID = 28;   // a second list id, only waited on
constexpr u32 GE_CONTEXT_CALLBACK_ID = 32;
constexpr u32 GE_CONTEXT_PIXEL_FORMAT = 36;  // 0 5-6-5, 1 5-5-5-1, 2 4-4-4-4, 3 8-8-8-8
constexpr u32 GE_CONTEXT_DRAW_WIDTH = 40;
constexpr u32 GE_CONTEXT_DRAW_ADDRESS = 44;     // VRAM offsets from here on
constexpr u32 GE_CONTEXT_DISPLAY_ADDRESS = 48;
constexpr u32 GE_CONTEXT_DEPTH_ADDRESS = 52;  // 0 = not set
constexpr u32 GE_CONTEXT_DEPTH_WIDTH = 56;    // 0 = not set
constexpr u32 GE_CONTEXT_DISPLAY_WIDTH = 60;
constexpr u32 GE_CONTEXT_DISPLAY_HEIGHT = 64;
constexpr u32 GE_CONTEXT_ENABLED_STATES = 68;  // bit n while switchable state n is on
constexpr u32 GE_CONTEXT_CURRENT_LIST = 72;    // the current GeLibList, 0 = none
constexpr u32 GE_CONTEXT_LISTS = 76;           // GeLibList[5]
constexpr u32 GE_CONTEXT_HOOK_BEFORE_SWAP = 1336;
constexpr u32 GE_CONTEXT_HOOK_AFTER_SWAP = 1340;
constexpr u32 GE_CONTEXT_HOOK_DISPLAY_SETUP = 1344;
constexpr u32 GE_CONTEXT_HOOK_DRAW_BUFFER = 1348;
constexpr u32 GE_CONTEXT_SIZE = 1352;
constexpr u32 GE_CONTEXT_LIST_COUNT = 5;

// Error codes of the library.
constexpr u32 GE_LIB_NOT_INITIALISED = 0x80000001;
constexpr u32 GE_LIB_ALREADY_INITIALISED = 0x80000020;
constexpr u32 GE_LIB_LIST_BUSY = 0x80000021;
constexpr u32 GE_LIB_NO_LIST = 0x80000107;

constexpr u32 ge_lib_list(u32 index) { return GE_LIB_CONTEXT + GE_CONTEXT_LISTS + GE_LIST_SIZE * index; }
