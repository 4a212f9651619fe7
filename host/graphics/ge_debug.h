// The command processor's side of the GE diagnostics (ge_debug.cpp): the watch and the unmapped
// transfer reports; the dump and the report are declared in ge_cmd.h. CPU token holder only.
#pragma once

#include "host/core/types.h"

struct ge_list;

// Resets the reports, reads TARROW_GE_WATCH and forgets what the dump has written.
void ge_debug_reset();
// The command address TARROW_GE_WATCH names, 0 for none.
u32 ge_watch_address();
// The watched command ran: prints the list, its last transfers and the words from there (the
// first 4 hits).
[[gnu::cold]] void ge_watch_hit(const ge_list& list, u32 at, u32 word);
// A call or jump to an unmapped address ended the list (the first 8 are printed).
[[gnu::cold]] void ge_report_unmapped(const ge_list& list, const char* what, u32 at, u32 target, u32 word);
