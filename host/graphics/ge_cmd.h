// The GE command processor: executes a display list's words into the GE registers, follows its
// control flow, runs block transfers and hands primitives to the vertex pipeline. Also the GE's
// statistics, the command watch (TARROW_GE_WATCH), the list dump (TARROW_GE_DUMP, "ge_dump.txt")
// and the transfer trace (TARROW_TRACE_TRX). Runs on the CPU token holder only.
#pragma once

#include <cstdio>

#include "host/core/types.h"

struct ge_list;
struct ge_vertex;

// Commands one run of a list executes at most; a list that never stalls stays in use after it.
constexpr u32 GE_RUN_LIMIT = 0x400000;

// Resets the registers to their initial values, the statistics, the diagnostics' state and the
// software renderer's counters. Called by ge_init.
void ge_cmd_init();

// Where a list's SIGNAL (behaviours 1 and 2) and FINISH go: the list table sets it in ge_init and
// queues the game's callback; `code` is the command's low 16 bits. Null: nothing is queued.
using ge_callback_hook = void (*)(const ge_list& list, bool finish, u32 code);
void ge_set_callback_hook(ge_callback_hook hook);

// Runs the list from its pc until it ends, stalls or reaches the per-run limit.
void ge_run_list(ge_list& list);

u64 ge_command_count();
u64 ge_vertex_count();
void ge_print_report(std::FILE* stream);

// Whether the current list run lies in the dump window; reads TARROW_GE_DUMP on its first call.
bool ge_dump_active();
// Arms the dump for the next n list runs (at least 1), opening "ge_dump.txt" if needed.
void ge_dump_next_lists(int n);
// The folder of "ge_dump.txt" and the dumped textures (start-up: the root folder; "." before,
// and for null or ""). Takes effect at the next file the dump makes.
void ge_dump_set_folder(const char* folder);
// Writes to the dump file when it is open.
void ge_dump_printf(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
// Dumps one primitive after its vertices were transformed, before they go to the renderer.
void ge_dump_primitive(u32 kind, u32 count, const ge_vertex* vertices);
