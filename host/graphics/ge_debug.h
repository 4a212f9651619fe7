// The command processor's side of the GE diagnostics (ge_debug.cpp): the flow ring of list
// control transfers, the watch and the unmapped transfer reports; the dump and the report are
// declared in ge_cmd.h. CPU token holder only.
#pragma once

#include <cstdio>

#include "host/core/types.h"

constexpr int GE_FLOW_RING = 16;

struct ge_list;

// Empties the flow ring (ge_init).
void ge_flow_reset();
// Notes a control transfer: kind 'C' call, 'J' jump, 'R' return, 'S' signal, 'T' resume after a
// stall update; written to the dump too while it is active.
void ge_flow_note(u32 from, u32 to, char kind);
// The last up to 16 flow entries, oldest first, as "    %c 0x%08X -> 0x%08X\n".
void ge_flow_print(std::FILE* stream);

// Resets the reports, reads TARROW_GE_WATCH and forgets what the dump has written.
void ge_debug_reset();
// The command address TARROW_GE_WATCH names, 0 for none.
u32 ge_watch_address();
// The watched command ran: prints the list, its last transfers and the words from there (the
// first 4 hits).
[[gnu::cold]] void ge_watch_hit(const ge_list& list, u32 at, u32 word);
// A call or jump to an unmapped address ended the list (the first 8 are printed).
[[gnu::cold]] void ge_report_unmapped(const ge_list& list, const char* what, u32 at, u32 target, u32 word);
