// The kit's out-of-line protocol helpers and its fault reports. Runs on the CPU token holder.
#include "game/kit/kit.h"

#include "game/kit/test_hooks.h"
#include "game/kit/untranslatable.h"
#include "host/core/diag.h"
#include "host/core/return_names.h"
#include "host/core/hle/hle.h"

namespace kit {
namespace {

// Cap for each counter on its own, not for all reports together: bad entries can use up their
// eight lines while placeholders still have all of theirs.
constexpr u32 FAULT_PRINT_LIMIT = 8;

u32 s_placeholder_messages = 0;
// Total over placeholder_reached and untranslatable_reached, leaving out those a hook answered;
// reset_fault_messages does not clear it.
u64 s_placeholders_reached = 0;
// What bodies left out (kit::not_given): the (function, key) pairs said so far. Only the CPU
// token's holder runs guest code, so the table needs no lock.
u32 s_said[NOT_GIVEN_KEYS][2];
// Rows of s_said in use; rows from this index on are stale or unset and must not be read.
u32 s_said_count = 0;
u64 s_not_given = 0;
// Shared by bad_entry and orphan_entry, so the two print at most eight lines between them until a
// reset.
u32 s_entry_messages = 0;
u32 s_fall_messages = 0;
bool (*s_placeholder_hook)(u32) = nullptr;
void (*s_stray_return_hook)(u32, u32) = nullptr;

u32 sp() { return guest_regs.r[R_SP]; }

diag_limit s_unmapped_destinations{"skql", "requests into unmapped guest memory", FAULT_PRINT_LIMIT};

// An sp_entry of 0 means there is no entry value to compare with, and turns the check off.
inline void tail_sp_check(u32 function, u32 target, u32 sp_entry) {
  if (sp_entry != 0) psp_check_sp_at_tail_jump(function, target, sp_entry, sp());
}

}  // namespace

// A true result tells the calling body to return at once instead of running on after the call (see
// KIT_CALL). The entry is noted here because a body does not note its own; passing callee as the
// body's argument makes its switch start at the function's first case.
bool call_direct(u32 return_address, u32 callee, void (*body)(u32)) {
  return call_protocol(return_address, callee, [body, callee] {
    psp_func_enter(callee);
    body(callee);
  });
}

// No psp_func_enter here, unlike call_direct: only fn runs.
bool call_entry(u32 return_address, u32 callee, guest_fn fn) {
  return call_protocol(return_address, callee, [fn] { fn(); });
}

bool call_dispatch(u32 return_address, u32 target) {
  return call_protocol(return_address, target, [target] { psp_dispatch(target); });
}

// The callee is given as 0, since the target is known by its NID and not by a guest address.
bool call_import(u32 return_address, u32 nid) {
  return call_protocol(return_address, 0, [nid] {
    psp_hle_call(nid);
    // The stub's own jr ra: the innermost frame expects it unless a handler moved ra.
    if (psp_return_check(guest_regs.r[R_RA])) psp_dispatch(guest_regs.r[R_RA]);
  });
}

// A nonzero psp_return_check means ra is not the return the innermost frame expects. The guest
// then goes on at ra by dispatch, and the sp comparison is skipped; it is made only for an
// expected return with a known entry sp.
void guest_return_slow(u32 function, u32 sp_entry) {
  const u32 ra = guest_regs.r[R_RA];
  if (psp_return_check(ra)) {
    if (s_stray_return_hook) s_stray_return_hook(function, ra);
    psp_dispatch(ra);
    return;
  }
  if (sp_entry != 0) psp_check_sp_at_return(function, sp_entry, sp());
}

// The sp check must come before the dispatch, as the target's code runs on the same register and
// may move it.
void jump(u32 function, u32 sp_entry, u32 target) {
  tail_sp_check(function, target, sp_entry);
  psp_dispatch(target);
}

void tail_direct(u32 function, u32 sp_entry, u32 callee, void (*body)(u32)) {
  tail_sp_check(function, callee, sp_entry);
  psp_func_enter(callee);
  body(callee);
}

void tail_entry(u32 function, u32 sp_entry, u32 callee, guest_fn fn) {
  tail_sp_check(function, callee, sp_entry);
  fn();
}

void tail_dispatch(u32 function, u32 sp_entry, u32 target) {
  tail_sp_check(function, target, sp_entry);
  psp_dispatch(target);
}

void tail_import(u32 function, u32 sp_entry, u32 nid) {
  tail_sp_check(function, 0, sp_entry);
  // Read after the function's own balance was checked, so the return below compares sp only across
  // the firmware call.
  const u32 sp_at_jump = sp();
  psp_hle_call(nid);
  guest_return(function, sp_at_jump);
}

void bad_entry(u32 function, u32 at) {
  if (s_entry_messages < FAULT_PRINT_LIMIT) {
    diag_print("kit", diag_level::error, "skql: psp_func_%08X entered at 0x%08X, where its body has no entry\n",
               function, at);
  }
  ++s_entry_messages;
  psp_dispatch_miss(at);
}

// Reports only: unlike bad_entry it raises no dispatch miss, and the body then ends without a
// guest return.
void fell_off_end(u32 function) {
  if (s_fall_messages < FAULT_PRINT_LIMIT) {
    diag_print("kit", diag_level::error, "skql: psp_func_%08X ran off the end of its body without a return or jump\n",
               function);
  }
  ++s_fall_messages;
}

void placeholder_reached(u32 function, u32 at, const char* name) {
  // The entry was noted before this was reached, but no translated body runs, so it is taken back
  // first, even when a hook answers.
  psp_func_enter_withdraw();
  // A hook that returns true has stood in for the function: nothing is counted or printed, and no
  // miss follows.
  if (s_placeholder_hook && s_placeholder_hook(at)) return;
  ++s_placeholders_reached;
  if (s_placeholder_messages < FAULT_PRINT_LIMIT) {
    ++s_placeholder_messages;
    if (at == function) {
      diag_print("kit", diag_level::error, "skql: nothing recompiled at 0x%08X: %s is not translated yet\n", at, name);
    } else {
      diag_print("kit", diag_level::error,
                 "skql: nothing recompiled at 0x%08X: an entry of %s (0x%08X), not translated yet\n", at, name,
                 function);
    }
  }
  psp_dispatch_miss(at);
}

// Takes the same hook and adds to the same total as placeholder_reached, but leaves
// s_placeholder_messages alone.
void untranslatable_reached(u32 function, u32 at, const char* name, const char* reason) {
  psp_func_enter_withdraw();
  if (s_placeholder_hook && s_placeholder_hook(at)) return;
  ++s_placeholders_reached;
  // Always printed: the miss that follows ends the run, and this line is its reason.
  if (at == function) {
    diag_print("kit", diag_level::error, "skql: %s at 0x%08X: cannot be translated: %s\n", name, at, reason);
  } else {
    diag_print("kit", diag_level::error, "skql: %s at 0x%08X (entered at 0x%08X): cannot be translated: %s\n", name,
               function, at, reason);
  }
  psp_dispatch_miss(at);
}

bool destination_mapped(u32 destination, u32 bytes) {
  return psp_mem_translate(destination, bytes) != nullptr;  // address 0 lies in no region
}

void unmapped_destination(const char* name, u32 requester, u32 destination, u32 bytes, const char* what, u32 which) {
  // A call without a site leaves a mark, not an address of guest code: named by the call it is.
  char from[96];
  describe_return(requester, from, sizeof from);
  s_unmapped_destinations.report("%s from %s: %s %u (%u bytes) into 0x%08X, which is not mapped", name, from, what,
                                 which, bytes, destination);
}

// Counts every call but prints once for each (function, key) pair: the same pair reached three
// times adds 3 to the count and gives one line. The texts are not compared, so a different `what`
// under a known key stays silent.
void not_given(u32 function, u32 key, const char* name, const char* what) {
  ++s_not_given;
  for (u32 i = 0; i < s_said_count; ++i) {
    if (s_said[i][0] == function && s_said[i][1] == key) return;
  }
  // With the table full, a new pair is still counted but neither stored nor printed; storing it
  // would write past the end of s_said.
  if (s_said_count == NOT_GIVEN_KEYS) return;
  s_said[s_said_count][0] = function;
  s_said[s_said_count][1] = key;
  ++s_said_count;
  diag_print("kit", diag_level::warning, "skql: %s (0x%08X): %s; left out\n", name, function, what);
}

u64 not_given_count() { return s_not_given; }

void reset_not_given() {
  // Enough to forget every pair, as the search stops at this count.
  s_said_count = 0;
  s_not_given = 0;
}

void reset_fault_messages() {
  s_unmapped_destinations.reset();
  s_placeholder_messages = 0;
  s_entry_messages = 0;
  s_fall_messages = 0;
}

void orphan_entry(u32 address) {
  if (s_entry_messages < FAULT_PRINT_LIMIT) {
    diag_print("kit", diag_level::error,
               "skql: 0x%08X is an inner entry with no function below it in the symbol table\n", address);
  }
  ++s_entry_messages;
  psp_dispatch_miss(address);
}

// One hook at a time: a new one replaces the last, and null removes it.
void set_placeholder_hook(bool (*hook)(u32 address)) { s_placeholder_hook = hook; }
// The hook only observes; the dispatch to ra follows whatever it does.
void set_stray_return_hook(void (*hook)(u32 function, u32 ra)) { s_stray_return_hook = hook; }
u64 placeholder_count_reached() { return s_placeholders_reached; }

}  // namespace kit

// Never called at run time: the compile-time checks name them to explain a refusal.
namespace kit {
// These are not constexpr, so a compile-time check that reaches a call to one cannot be evaluated,
// and the compiler's error shows the function's name. Made constexpr, they would let the
// evaluation run on.
void entry_is_not_an_inner_entry_of_this_function_in_the_symbol_table(u32) {}
void entry_declared_twice(u32) {}
void symbol_table_lists_an_inner_entry_that_KIT_ENTRIES_omits(u32) {}
void function_is_not_a_function_of_this_module(u32) {}
void leaf_has_inner_entries_in_the_symbol_table_use_KIT_BEGIN(u32) {}
}  // namespace kit
