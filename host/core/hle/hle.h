// The firmware registry: NID -> native handler, with call statistics for the end-of-run report.
// Handlers take no native arguments: they read a0-a3 then t0-t3 from guest_regs (see hle_args.h)
// and write v0/v1. Only the CPU token holder calls or registers.
#pragma once

#include <cstdio>

#include "host/core/types.h"

using hle_handler = void (*)();

struct hle_entry {
  u32 nid;
  const char* module;    // static text
  const char* function;  // static text, may be null
};

constexpr int HLE_MAX_ENTRIES = 512;

// A later registration of the same NID replaces handler and function name; a 513th distinct NID
// is ignored.
void psp_hle_register(u32 nid, const char* module, const char* function, hle_handler handler);
void psp_hle_register_nid(u32 nid, const char* module, hle_handler handler);

// Runs the handler of a NID; an unregistered NID sets v0 = 0 and is counted.
void psp_hle_call(u32 nid);

// Number of registered entries (at most HLE_MAX_ENTRIES), and the entry of a NID (null when it
// is not registered; valid until the next reset).
int psp_hle_entry_count();
const hle_entry* psp_hle_find(u32 nid);
// The entry at a registration index (0 .. psp_hle_entry_count() - 1; null outside), in the order
// the statistics use.
const hle_entry* psp_hle_entry_at(int index);
u64 psp_hle_unimplemented_calls();
// One line per NID without a handler that was called, in the order of first call, with its
// calls; the calls of NIDs past the table's first 64 on one line of their own. Nothing when no
// such call was made.
void psp_hle_print_unimplemented(std::FILE* stream);
// The n busiest functions, unknown NIDs among them, largest count first (ties in registration
// order, unknown NIDs after the registered ones).
void psp_hle_print_stats(std::FILE* stream, int n);
// The newest (at most 16) calls that left v0 = 0, newest first.
void psp_hle_print_zero_returns(std::FILE* stream);

// Shared handlers for functions that need no work.
void hle_return_zero();
void hle_return_one();

// The report hook run before an abnormal end: function trace and zero-return list.
void hle_crash_report();

// Empties the registry and its statistics (start-up, tests).
void psp_hle_reset();
