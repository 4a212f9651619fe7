// RecordGridSelector: the screen object (the static instance behind the guest word
// RECORD_GRID_PTR) through which the player picks one of the GameState's 96 records from a
// 12 x 8 grid. Offsets from the object's address, and the frame its update shares with the mode
// handlers that run in it.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"

constexpr u32 RECORD_GRID_INSTANCE = 0x09A52440;

constexpr u32 RECORD_GRID_BYTE_0 = 0;
constexpr u32 RECORD_GRID_MODE = 13;        // u8, index into the mode table
constexpr u32 RECORD_GRID_BYTE_14 = 14;
constexpr u32 RECORD_GRID_BYTE_16 = 16;
constexpr u32 RECORD_GRID_ROW = 17;         // s8, 0..7
constexpr u32 RECORD_GRID_COLUMN = 20;      // s8, 0..11
constexpr u32 RECORD_GRID_SORT = 22;        // s8, 0..4 (0: the records' own order)
constexpr u32 RECORD_GRID_WORK = 392;       // 0xA5A0 bytes cleared by the init
constexpr u32 RECORD_GRID_WORK_BYTES = 0xA5A0;
constexpr u32 RECORD_GRID_BYTE_A728 = 0xA728;
constexpr u32 RECORD_GRID_BYTE_A72B = 0xA72B;
constexpr u32 RECORD_GRID_VIEW_READY = 0xA72C;
constexpr u32 RECORD_GRID_BYTE_A72D = 0xA72D;
constexpr u32 RECORD_GRID_CELLS = 0xA730;   // 96 x u32 record addresses, column c row r at 32c + 4r
constexpr u32 RECORD_GRID_ENTRIES = 0xA8B0; // 96 x u32
constexpr u32 RECORD_GRID_VALUES = 0xAA30;  // 96 x u32
constexpr u32 RECORD_GRID_COPY = 0xABB0;    // 4,216 bytes, the chosen record
constexpr u32 RECORD_GRID_RECORD_BYTES = 4216;
constexpr u32 RECORD_GRID_COPY_TAIL = 3932;  // the record copy's last part starts here

constexpr u32 RECORD_GRID_MODES = 8;
constexpr u32 RECORD_GRID_MODE_TABLE = 0x0893290C;  // 8 handler addresses (game data)

// The update's frame, in which every mode handler runs: s0 the selector, s1 the buttons (low
// 16 bits), s3 the result (0 unless a handler sets it); saved s0-s3 and ra. The ninth argument
// word of a call goes at sp+0. The record copy continues in its last part with a0 = the copy's
// start in the selector (selector + RECORD_GRID_COPY) and a1 = the record.
constexpr u32 RECORD_GRID_FRAME = 48;
constexpr u32 RECORD_GRID_FRAME_S0 = 16;
constexpr u32 RECORD_GRID_FRAME_S1 = 20;
constexpr u32 RECORD_GRID_FRAME_S2 = 24;
constexpr u32 RECORD_GRID_FRAME_S3 = 28;
constexpr u32 RECORD_GRID_FRAME_RA = 32;
