// The shadow return chain and the checks translated code calls at entries, calls and returns.
// All state here is touched only by the CPU token holder; the chain's head and the unwind target
// live in guest_regs and so switch with the guest thread.
#pragma once

#include <compare>
#include <cstddef>
#include <vector>

#include "host/core/guest_regs.h"
#include "host/core/types.h"

// One guest call in progress: the return address its caller expects. Lives on the native stack;
// expected 0 marks a host-to-guest boundary.
struct return_frame {
  u32 expected;
  return_frame* previous;
};

// The call-site protocol around a guest call at P: psp_call_begin(frame, P + 8) pushes the frame
// and sets ra; after the callee, psp_call_end(frame) pops it and answers true when an unwind is
// heading further out, in which case the calling native function must return at once.
inline void psp_call_begin(return_frame& frame, u32 return_address) {
  frame.expected = return_address;
  frame.previous = guest_regs.chain_head;
  guest_regs.chain_head = &frame;
  guest_regs.r[R_RA] = return_address;
}
inline bool psp_call_end(const return_frame& frame) {
  guest_regs.chain_head = frame.previous;
  const u32 target = guest_regs.unwind_target;
  if (target == 0) [[likely]] return false;
  if (target == frame.expected) {
    guest_regs.unwind_target = 0;
    return false;
  }
  return true;
}

constexpr u32 FUNCTION_RING_SIZE = 4096;
extern u32 g_function_ring[FUNCTION_RING_SIZE];
extern u64 g_function_entry_count;

// The functions a run has entered: one bit per word of guest RAM (where all guest code lives),
// set at the function's own address on every entry. 1 MiB, and only its pages that hold entered
// functions are ever touched. A function outside guest RAM is not counted.
constexpr u32 ENTERED_BASE = 0x08000000;
constexpr u32 ENTERED_FUNCTION_WORDS = 0x02000000 / 4;
extern u32 g_entered_bits[ENTERED_FUNCTION_WORDS / 32];

// Notes that the translated function at `entry` (its own address, also when it is entered at an
// inner entry) is being entered. Called just before its body runs by whatever enters it (the
// kit's call sites and registered entries), not by the body: see kit::call_body.
inline void psp_func_enter(u32 entry) {
  g_function_ring[g_function_entry_count & (FUNCTION_RING_SIZE - 1)] = entry;
  ++g_function_entry_count;
  // Tested before it is set: after a function's first entry this is a load and a branch, and no
  // store that the next entry's load would wait for.
  const u32 word = (entry - ENTERED_BASE) >> 2;
  if (word < ENTERED_FUNCTION_WORDS) [[likely]] {
    u32& bits = g_entered_bits[word >> 5];
    const u32 bit = 1u << (word & 31);
    if ((bits & bit) == 0) [[unlikely]] bits |= bit;
  }
}
// Takes back the newest entry, noted for a body that turned out not to run (an untranslated
// function's placeholder, which is reported as a dispatch miss and, like one, is no entry).
void psp_func_enter_withdraw();

// The number of distinct translated functions the run has entered, counting a function of each
// overlay apart from another overlay's at the same address.
u64 psp_functions_entered();
// An overlay slot's module changes: the entries noted in [start, end) belong to the module whose
// image hash is `leaving` and are put aside under it (none when it is 0), and those put aside
// earlier under `arriving` come back, so a module switched out and in again is counted once.
void psp_functions_entered_switch(u32 start, u32 end, u32 leaving, u32 arriving);
// The distinct functions entered, each as the image hash of the overlay module it belongs to (0:
// the main executable's, or an overlay slot's whose image no module was known for) and its
// address, ordered by module then address; psp_functions_entered() of them.
struct entered_function {
  u32 module_hash;
  u32 address;
  auto operator<=>(const entered_function&) const = default;
};
std::vector<entered_function> psp_functions_entered_list();
inline void psp_block_mark(u32) {}
inline void psp_loop_back(u32) {}

// Newest function entered, 0 before any.
inline u32 psp_last_function() {
  return g_function_entry_count == 0
             ? 0
             : g_function_ring[(g_function_entry_count - 1) & (FUNCTION_RING_SIZE - 1)];
}

// At a guest return through ra: 1 when no frame of the current segment expects ra (the caller
// dispatches to ra as a jump); 0 for an ordinary return or when an outer frame expects ra, in
// which case the unwind target is set and native frames return until that call site.
int psp_return_check(u32 ra);

// Run-ons: a body may jump on (a tail jump, a computed jump) into a routine with its frame still
// open, and that routine releases the frame and returns for both. The jump notes the frame it
// hands over ({target, sp at the jump, the opener's entry sp}); the target's own balance check,
// which measures from the sp it was entered with, then holds its return against the opener's
// entry instead. A hand-over passes on along further jumps of the target. Frames still open.
extern u32 g_run_ons_open;

void psp_sp_offence_after_call(u32 callee, u32 sp_before, u32 sp_after);
void psp_sp_offence_at_return(u32 site, u32 sp_entry, u32 sp_now);
// A jump from `site` to `target` (0: not a translated body, an import) with sp not at the
// site's entry sp: a frame handed over (lower) or released beyond what was opened (higher).
void psp_sp_at_tail_jump_moved(u32 site, u32 target, u32 sp_entry, u32 sp_now);
// A balanced jump from `site` while hand-overs are open: a run-on target's hand-over passes on.
void psp_run_on_pass(u32 site, u32 target, u32 sp_entry);
// A body entered at one of its inner entries by a jump that handed it a frame (a case of the
// routine's own jump table, a shared tail another routine jumps into) answers for that frame: the
// opener's entry sp, taken from the open hand-overs, is what its return must restore; 0 when no
// hand-over entered `entry` at `sp` (a resume entry, a test's direct entry: nothing to measure).
u32 psp_run_on_take_entry(u32 entry, u32 sp);
inline u32 psp_inner_entry_balance(u32 entry, u32 sp) {
  return g_run_ons_open != 0 ? psp_run_on_take_entry(entry, sp) : 0;
}

inline void psp_check_sp_after_call(u32 callee, u32 sp_before, u32 sp_after) {
  if (sp_before != sp_after) [[unlikely]] psp_sp_offence_after_call(callee, sp_before, sp_after);
}
inline void psp_check_sp_at_return(u32 site, u32 sp_entry, u32 sp_now) {
  if (sp_entry != sp_now) [[unlikely]] psp_sp_offence_at_return(site, sp_entry, sp_now);
}
inline void psp_check_sp_at_tail_jump(u32 site, u32 target, u32 sp_entry, u32 sp_now) {
  if (sp_now != sp_entry) [[unlikely]] {
    psp_sp_at_tail_jump_moved(site, target, sp_entry, sp_now);
  } else if (g_run_ons_open != 0) [[unlikely]] {
    psp_run_on_pass(site, target, sp_entry);
  }
}

// A MIPS syscall that is not a firmware import; execution continues after it.
void psp_syscall_trap(u32 code);
// An instruction without translation (text may be null); execution continues.
void psp_unimplemented_instruction(u32 address, const char* text);

// Prints the function-entry ring, newest first, on standard error.
void psp_print_function_trace();

// Empties the function-entry ring and the stack-balance tables, re-arms the bounded messages and
// re-reads TARROW_TRACE_UNWIND (start of a test or of a fresh run).
void psp_trace_reset();

// Stack-balance statistics, for the end-of-run report.
struct sp_stat_entry {
  u32 site;
  s32 delta;
  u64 count;
  u32 sp_before;
  u32 sp_after;
  u32 function;
};
constexpr std::size_t SP_STAT_CAPACITY = 96;
// handed_on: a body entered at its own address with the frame of the routine that jumped to it
// still open (site: the body; delta: the frame's size, negative; before/after: the opener's entry
// sp and the sp it was handed). A jump with an open frame is how a routine moves between its own
// pieces, so such a body is a piece of the opener held as a routine of its own.
enum class sp_table { at_return, after_call, handed_on };
// Writes the min(n, used) entries with the largest |delta|, largest first (earlier wins ties).
std::size_t sp_stats_top(sp_table table, sp_stat_entry* out, std::size_t n);
