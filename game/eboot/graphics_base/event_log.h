// The GameState's dated event log: ten EventLogEntry records, newest first, and the use counters
// whose every tenth step is logged.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_state.h"

constexpr u32 EVENT_LOG_ENTRIES = 10;

// EventLogEntry (136 bytes).
constexpr u32 EVENT_LOG_ENTRY_SIZE = 136;
constexpr u32 EVENT_ENTRY_DAY = 0;         // u8; +0..+3 together are the date key
constexpr u32 EVENT_ENTRY_MONTH = 1;       // u8
constexpr u32 EVENT_ENTRY_YEAR = 2;        // u16
constexpr u32 EVENT_ENTRY_KIND = 4;        // s16
constexpr u32 EVENT_ENTRY_ID = 6;          // u16
constexpr u32 EVENT_ENTRY_SLOT_KEYS = 8;   // 3 x u8, 0 = free
constexpr u32 EVENT_ENTRY_SLOT_FIRST = 12; // 3 x u32
constexpr u32 EVENT_ENTRY_SLOT_SECOND = 24;  // 3 x u32
constexpr u32 EVENT_ENTRY_BYTES_A = 36;    // 54 bytes
constexpr u32 EVENT_ENTRY_BYTES_B = 90;    // 43 bytes

// The entry under construction, in the PlayState.
constexpr u32 PLAY_PENDING_EVENT = 1668;
