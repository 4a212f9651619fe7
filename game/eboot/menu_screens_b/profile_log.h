// The profile log page of the lobby's profile viewer: the LobbyListWindow fields it reads and
// writes, the ProfileLogEntry record, and the frame and registers that its row blocks share (the
// blocks are entered by jumps inside one 384-byte frame, not called).
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/record_sheet.h"
#include "game_records/eboot/lobby_list_window.h"

constexpr u32 LOBBY_WINDOW_VISIBLE_ROWS = 13;

constexpr u32 PROFILE_LOG_ENTRIES = 10;

// ProfileLogEntry: 136 bytes.
constexpr u32 PROFILE_LOG_ENTRY_SIZE = 136;
constexpr u32 PROFILE_LOG_STAMP = 0;          // u32: u8 +0, u8 +1, u16 +2; 0 = empty
constexpr u32 PROFILE_LOG_KIND = 4;           // s16, 0..8
constexpr u32 PROFILE_LOG_ID = 6;             // u16, the id of the flag and named rows
constexpr u32 PROFILE_LOG_DETAIL_KINDS = 8;   // 3 u8, 0..29
constexpr u32 PROFILE_LOG_PARAMETERS = 12;    // 3 u32
constexpr u32 PROFILE_LOG_VALUES = 24;        // 3 u32
constexpr u32 PROFILE_LOG_NAMES = 36;         // 3 x 18 bytes of halfword strings
constexpr u32 PROFILE_LOG_NAME_SIZE = 18;
constexpr u32 PROFILE_LOG_TEXT = 90;          // byte string
constexpr u32 PROFILE_LOG_DETAILS = 3;
constexpr u32 PROFILE_LOG_KINDS = 9;
constexpr u32 PROFILE_LOG_DETAIL_KIND_COUNT = 30;

// The page routine's frame. s0 = the address of offset A[language], s1 = the current entry - 1600,
// s2 = the name or detail index (a row number in the kind blocks), s3 = the row counter (u16),
// s4 = the LobbyListWindow, fp = the ProfileRecord.
constexpr u32 PROFILE_LOG_FRAME = 384;
constexpr u32 PROFILE_LOG_FRAME_SAVED = 24;       // s0-s7, fp: one word each
constexpr u32 PROFILE_LOG_FRAME_RA = 60;
constexpr u32 PROFILE_LOG_FRAME_B_ENTRY = 68;     // u32, address of offset B[language]
constexpr u32 PROFILE_LOG_FRAME_ENTRY = 72;       // u32, the entry index
constexpr u32 PROFILE_LOG_FRAME_LAST_STAMP = 76;  // u32
constexpr u32 PROFILE_LOG_FRAME_OFFSETS_B = 80;   // 7 s16, the kind icon offsets
constexpr u32 PROFILE_LOG_FRAME_OFFSETS_C = 96;   // 7 s16, the detail icon offsets
constexpr u32 PROFILE_LOG_FRAME_LINE = 112;       // 256-byte line buffer
constexpr u32 PROFILE_LOG_FRAME_OFFSETS_A = 368;  // 7 s16, all 0
