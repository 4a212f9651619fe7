// Cheats: the CWCheat text file below the root folder, read at start-up and again whenever it
// changes, and its codes run against guest RAM once per controller read. Everything here runs on
// the guest thread that reads the controller, while it holds the CPU token (start-up's
// cheats_load before any guest thread exists).
#pragma once

#include "host/core/types.h"

constexpr int CHEAT_MAX = 512;
constexpr int CHEAT_LINE_MAX = 16384;
constexpr int CHEAT_NAME_BYTES = 96;
// The largest cheats file read (a database of every game's cheats is a few megabytes).
constexpr u64 CHEATS_FILE_MAX_BYTES = 64 << 20;
// The file is examined for changes every this many frame steps.
constexpr u32 CHEAT_RELOAD_FRAMES = 30;
// Guest stores (a copied byte counts as one) that the cheats of one frame may make; the cheat
// that reaches the limit is cut there, and the next frame starts with the cheat after it, so a
// pathological file slows no frame by more than a few milliseconds and starves no cheat.
constexpr u32 CHEAT_FRAME_STORE_BUDGET = 1u << 20;
// The main executable's code, which cheats may not write (it is recompiled, not read).
constexpr u32 CHEAT_CODE_AREA_FIRST = 0x4000, CHEAT_CODE_AREA_LAST = 0x10E6B7;
constexpr u32 CHEAT_ADDRESS_BASE = 0x08800000;

struct cheat_line {
  u32 first, second;
};
static_assert(sizeof(cheat_line) == 8);

struct cheat_record {
  char name[CHEAT_NAME_BYTES];
  s32 first_line;
  s32 line_count;
};

// Forms "<root>/cheats/KVTE07342.ini", keeps the root for the memory dumps, records the file's
// change stamp and reads it. A root too long for a whole path leaves the cheats off (with a
// message) rather than reading a cut-short path.
void cheats_load(const char* root);
// Empties the tables and reads the file again (a missing file leaves them empty).
void cheats_read();
// The per-frame step with this controller read's button word: the listed memory dumps, the
// change check every CHEAT_RELOAD_FRAMES steps, then every cheat, unless the host is in a room.
void cheats_frame(u32 buttons);
// How many cheats are on (the achievements client pauses while this is not 0).
int cheats_active_count();
// How the frame step asks whether the host is in a multiplayer room (the relay link is
// connected); null: never.
void cheats_set_room_query(int (*in_room)());

// Runs one cheat of the table once; 0, or -1 when the store budget ran out inside it.
int cheat_run(const cheat_record& cheat, u32 buttons);
// The interpreter over any lines: the stores it may still make are in *budget (decreased);
// 0, or -1 when the budget ran out before the lines ended.
int cheat_run_lines(const cheat_line* lines, int count, u32 buttons, u32* budget);

// The kept root folder ("" before cheats_load) and the frame counter (steps since start).
const char* cheats_root();
u32 cheats_frame_counter();
// The cheat table as the last read left it; lines are indexed by cheat_record::first_line.
const cheat_record* cheats_table();
const cheat_line* cheats_lines();
// Tests: everything back to its start-up state (no path, empty tables, counter 0, not paused).
void cheats_reset();
