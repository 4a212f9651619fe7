// The record grid: the lobby window's screen object (LobbyListWindow, the static instance
// LOBBY_LIST_WINDOW) as the screen through which the player picks one of the GameState's 96
// records from a 12 x 8 grid. Its mode table, and the frame its update shares with the mode
// handlers that run in it.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_list_window.h"
#include "game_records/eboot/record_sheet.h"
#include "game_records/eboot/received_profile_slot.h"

constexpr u32 RECORD_GRID_MODES = 8;

// The update's frame, in which every mode handler runs: s0 the selector, s1 the buttons (low
// 16 bits), s3 the result (0 unless a handler sets it); saved s0-s3 and ra. The ninth argument
// word of a call goes at sp+0. The record copy continues in its last part with a0 = the copy's
// start in the selector (selector + LOBBY_LIST_WINDOW_SHEET_COPY) and a1 = the record.
constexpr u32 RECORD_GRID_FRAME = 48;
constexpr u32 RECORD_GRID_FRAME_S0 = 16;
constexpr u32 RECORD_GRID_FRAME_S1 = 20;
constexpr u32 RECORD_GRID_FRAME_S2 = 24;
constexpr u32 RECORD_GRID_FRAME_S3 = 28;
constexpr u32 RECORD_GRID_FRAME_RA = 32;
