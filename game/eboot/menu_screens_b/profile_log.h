// The profile log page of the lobby's profile viewer: the LobbyListWindow fields it reads and
// writes, and the frame and registers that its row blocks share (the blocks are entered by jumps
// inside one 384-byte frame, not called).
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/lobby_list_window.h"
#include "game_records/eboot/profile_log_entry.h"
#include "game_records/eboot/record_sheet.h"

constexpr u32 LOBBY_WINDOW_VISIBLE_ROWS = 13;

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
