// The return check's frame walk, the function-entry ring's printing, the stack-balance tables
// and the traps for untranslated instructions and system calls.
#include "host/core/return_chain.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "host/core/diag.h"
#include "host/platform/process.h"

u32 g_function_ring[FUNCTION_RING_SIZE];
u64 g_function_entry_count = 0;
u32 g_entered_bits[ENTERED_FUNCTION_WORDS / 32];
u32 g_run_ons_open = 0;

namespace {

// The count at the last withdrawal: until the next entry, the slot after the newest entry holds
// the withdrawn one instead of the oldest entry a full ring shows, so the trace leaves it out.
u64 s_withdrawn_at = 0;
bool s_withdrawn = false;

// The entries of overlay modules switched out of their slot, by image hash: addresses whose bits
// were set while the module was in. Few modules, each entered a few hundred times at most.
struct entered_aside {
  u32 hash;
  std::vector<u32> addresses;
};
std::vector<entered_aside> s_entered_aside;
// The modules in the overlay slots now, by the range each switch named: whose the set bits in
// that range are.
struct entered_slot {
  u32 start, end, hash;
};
std::vector<entered_slot> s_entered_slots;

bool entered_bit(u32 word) { return (g_entered_bits[word >> 5] >> (word & 31)) & 1u; }
void clear_entered_bit(u32 word) { g_entered_bits[word >> 5] &= ~(1u << (word & 31)); }


struct sp_table_state {
  sp_stat_entry entries[SP_STAT_CAPACITY];
  std::size_t used;
};

sp_table_state s_return_table;
sp_table_state s_after_call_table;
sp_table_state s_handed_on_table;
diag_limit s_shared_sp_report{"", "unbalanced stack pointers", 24};
diag_limit s_after_call_report{"", "stack pointers not restored by a callee", 16};
diag_limit s_unwind_report{"", "traced unwinds", 32};
int s_trace_unwind = -1;  // -1: not read yet
diag_limit s_syscall_report{"tarrow", "syscall traps", 8};
diag_limit s_unimplemented_report{"tarrow", "unimplemented instructions", 8};

u32 magnitude(s32 d) { return d < 0 ? 0u - static_cast<u32>(d) : static_cast<u32>(d); }

// Frames handed over and not yet released, oldest first. A hand-over whose target never returns
// through its check (an unwind, a thread's end) stays until newer ones push it out.
struct run_on {
  u32 target;
  u32 sp_handed;
  u32 sp_opener;
};
constexpr u32 RUN_ON_CAPACITY = 32;
run_on s_run_ons[RUN_ON_CAPACITY];

// The hand-over entering `target` at `sp`, or RUN_ON_CAPACITY.
u32 find_run_on(u32 target, u32 sp) {
  for (u32 i = g_run_ons_open; i-- > 0;) {
    if (s_run_ons[i].target == target && s_run_ons[i].sp_handed == sp) return i;
  }
  return RUN_ON_CAPACITY;
}

void drop_run_on(u32 i) {
  for (u32 k = i + 1; k < g_run_ons_open; ++k) s_run_ons[k - 1] = s_run_ons[k];
  --g_run_ons_open;
}

void note_run_on(u32 target, u32 sp_handed, u32 sp_opener) {
  if (target == 0) return;
  const u32 same = find_run_on(target, sp_handed);
  if (same != RUN_ON_CAPACITY) drop_run_on(same);
  if (g_run_ons_open == RUN_ON_CAPACITY) drop_run_on(0);
  s_run_ons[g_run_ons_open++] = {target, sp_handed, sp_opener};
}

// Takes the hand-over that entered `site` at `sp`: the opener's entry sp, or `none` when no
// hand-over did.
u32 take_run_on_or(u32 site, u32 sp, u32 none) {
  const u32 i = find_run_on(site, sp);
  if (i == RUN_ON_CAPACITY) return none;
  const u32 opener = s_run_ons[i].sp_opener;
  drop_run_on(i);
  return opener;
}

void note_offence(sp_table_state& t, u32 site, s32 delta, u32 sp_before, u32 sp_after) {
  for (std::size_t i = 0; i < t.used; ++i) {
    if (t.entries[i].site == site && t.entries[i].delta == delta) {
      ++t.entries[i].count;
      return;
    }
  }
  const sp_stat_entry fresh{site, delta, 1, sp_before, sp_after, psp_last_function()};
  if (t.used < SP_STAT_CAPACITY) {
    t.entries[t.used++] = fresh;
    return;
  }
  std::size_t smallest = 0;
  for (std::size_t i = 1; i < t.used; ++i) {
    if (magnitude(t.entries[i].delta) < magnitude(t.entries[smallest].delta)) smallest = i;
  }
  if (magnitude(t.entries[smallest].delta) < magnitude(delta)) t.entries[smallest] = fresh;
}

// A body entered at its own address (`site`, at `sp_entry`) answers for the frame a jump handed it,
// and is noted as entered inside another routine's frame; entered on no frame but its own, it
// answers for its own entry sp.
u32 take_run_on(u32 site, u32 sp_entry) {
  const u32 opener = take_run_on_or(site, sp_entry, sp_entry);
  if (opener != sp_entry) {
    note_offence(s_handed_on_table, site, static_cast<s32>(sp_entry - opener), opener, sp_entry);
  }
  return opener;
}

}  // namespace

void psp_func_enter_withdraw() {
  if (g_function_entry_count == 0) return;
  // A body that did not run is no entered function either (placeholders never run, so the bit
  // was set by this entry or by another one of the same placeholder).
  const u32 word = (g_function_ring[(g_function_entry_count - 1) & (FUNCTION_RING_SIZE - 1)] - ENTERED_BASE) >> 2;
  if (word < ENTERED_FUNCTION_WORDS) clear_entered_bit(word);
  --g_function_entry_count;
  s_withdrawn_at = g_function_entry_count;
  s_withdrawn = true;
}

u64 psp_functions_entered() {
  u64 n = 0;
  for (const u32 w : g_entered_bits) n += static_cast<u64>(std::popcount(w));
  for (const entered_aside& a : s_entered_aside) n += a.addresses.size();
  return n;
}

void psp_functions_entered_switch(u32 start, u32 end, u32 leaving, u32 arriving) {
  const u32 first = start >= ENTERED_BASE ? (start - ENTERED_BASE) >> 2 : 0;
  const u32 last = end >= ENTERED_BASE ? std::min((end - ENTERED_BASE + 3) >> 2, ENTERED_FUNCTION_WORDS) : 0;
  std::vector<u32> leaving_entries;
  for (u32 w = first; w < last; ++w) {
    if (!entered_bit(w)) continue;
    clear_entered_bit(w);
    if (leaving != 0) {
      try {
        leaving_entries.push_back(ENTERED_BASE + 4 * w);
      } catch (const std::bad_alloc&) {
        // Without memory the module's entries are forgotten: the count only comes out lower.
      }
    }
  }
  if (arriving != 0) {
    for (auto a = s_entered_aside.begin(); a != s_entered_aside.end(); ++a) {
      if (a->hash != arriving) continue;
      for (const u32 address : a->addresses) {
        const u32 w = (address - ENTERED_BASE) >> 2;
        g_entered_bits[w >> 5] |= 1u << (w & 31);
      }
      s_entered_aside.erase(a);
      break;
    }
  }
  try {
    auto held = std::find_if(s_entered_slots.begin(), s_entered_slots.end(),
                             [&](const entered_slot& e) { return e.start == start; });
    if (held == s_entered_slots.end()) held = s_entered_slots.insert(held, {start, end, arriving});
    *held = {start, end, arriving};
  } catch (const std::bad_alloc&) {
    // Without memory the arriving module's entries are listed as the main executable's.
  }
  if (leaving_entries.empty()) return;
  try {
    for (entered_aside& a : s_entered_aside) {
      if (a.hash == leaving) {
        a.addresses.insert(a.addresses.end(), leaving_entries.begin(), leaving_entries.end());
        return;
      }
    }
    s_entered_aside.push_back({leaving, std::move(leaving_entries)});
  } catch (const std::bad_alloc&) {
  }
}

std::vector<entered_function> psp_functions_entered_list() {
  std::vector<entered_function> list;
  for (u32 i = 0; i < ENTERED_FUNCTION_WORDS / 32; ++i) {
    for (u32 bits = g_entered_bits[i]; bits != 0; bits &= bits - 1) {
      const u32 address = ENTERED_BASE + 4 * (32 * i + static_cast<u32>(std::countr_zero(bits)));
      u32 hash = 0;
      for (const entered_slot& held : s_entered_slots)
        if (address >= held.start && address < held.end) hash = held.hash;
      list.push_back({hash, address});
    }
  }
  for (const entered_aside& a : s_entered_aside)
    for (const u32 address : a.addresses) list.push_back({a.hash, address});
  std::sort(list.begin(), list.end());
  return list;
}

void psp_trace_reset() {
  // Most tests enter nothing: leave the megabyte of bits untouched when none can be set (every
  // bit, also one put aside and brought back, comes from an entry since the last reset).
  if (g_function_entry_count != 0 || s_withdrawn) std::memset(g_entered_bits, 0, sizeof g_entered_bits);
  s_entered_aside.clear();
  s_entered_slots.clear();
  for (u32& e : g_function_ring) e = 0;
  g_function_entry_count = 0;
  s_withdrawn = false;
  s_return_table.used = 0;
  s_after_call_table.used = 0;
  s_handed_on_table.used = 0;
  s_shared_sp_report.reset();
  s_after_call_report.reset();
  s_unwind_report.reset();
  s_trace_unwind = -1;
  s_syscall_report.reset();
  s_unimplemented_report.reset();
  g_run_ons_open = 0;
}

int psp_return_check(u32 ra) {
  const return_frame* head = guest_regs.chain_head;
  if (head == nullptr) return 0;
  if (head->expected == 0 || head->expected == ra) return 0;
  for (const return_frame* f = head->previous; f != nullptr && f->expected != 0; f = f->previous) {
    if (f->expected != ra) continue;
    guest_regs.unwind_target = ra;
    if (s_trace_unwind < 0) s_trace_unwind = diag_trace_on("tarrow_unwind") ? 1 : 0;
    if (s_trace_unwind == 1 && s_unwind_report.print_next()) {
      diag_print("core", diag_level::warning,
                 "unwind to 0x%08X (innermost frame expects 0x%08X), in fn 0x%08X, sp 0x%08X\n", ra, head->expected,
                 psp_last_function(), guest_regs.r[R_SP]);
    }
    return 0;
  }
  return 1;
}

void psp_sp_offence_after_call(u32 callee, u32 sp_before, u32 sp_after) {
  const s32 delta = static_cast<s32>(sp_after - sp_before);
  note_offence(s_after_call_table, callee, delta, sp_before, sp_after);
  if (s_after_call_report.print_next())
    diag_print("core", diag_level::warning, "sp NOT RESTORED by callee 0x%08X: %+d\n", callee, delta);
}

void psp_sp_offence_at_return(u32 site, u32 sp_entry, u32 sp_now) {
  // A run-on target answers for the frame it was handed: the opener's entry is its balance.
  const u32 balance = g_run_ons_open != 0 ? take_run_on(site, sp_entry) : sp_entry;
  if (sp_now == balance) return;
  const s32 delta = static_cast<s32>(sp_now - balance);
  note_offence(s_return_table, site, delta, balance, sp_now);
  if (s_shared_sp_report.print_next()) {
    diag_print("core", diag_level::warning, "sp UNBALANCED in 0x%08X: %+d%s\n", site, delta,
               delta < 0 ? "   <-- leak" : "");
  }
}

void psp_sp_at_tail_jump_moved(u32 site, u32 target, u32 sp_entry, u32 sp_now) {
  const u32 opener = g_run_ons_open != 0 ? take_run_on(site, sp_entry) : sp_entry;
  const s32 delta = static_cast<s32>(sp_now - opener);
  if (delta < 0) {
    note_run_on(target, sp_now, opener);  // a frame still open goes on with the jump
    return;
  }
  if (delta == 0) return;  // what was opened is released: a plain tail jump
  note_offence(s_return_table, site, delta, opener, sp_now);
  if (s_shared_sp_report.print_next()) {
    diag_print("core", diag_level::warning, "sp HANDED OVER HIGH in 0x%08X: %+d   <-- released a frame it never took\n",
               site, delta);
  }
}

u32 psp_run_on_take_entry(u32 entry, u32 sp) { return take_run_on_or(entry, sp, 0); }

void psp_run_on_pass(u32 site, u32 target, u32 sp_entry) {
  const u32 i = find_run_on(site, sp_entry);
  if (i == RUN_ON_CAPACITY) return;
  const u32 opener = s_run_ons[i].sp_opener;
  drop_run_on(i);
  note_offence(s_handed_on_table, site, static_cast<s32>(sp_entry - opener), opener, sp_entry);
  note_run_on(target, sp_entry, opener);
}

std::size_t sp_stats_top(sp_table table, sp_stat_entry* out, std::size_t n) {
  const sp_table_state& t = table == sp_table::at_return    ? s_return_table
                            : table == sp_table::after_call ? s_after_call_table
                                                            : s_handed_on_table;
  const std::size_t want = n < t.used ? n : t.used;
  bool taken[SP_STAT_CAPACITY] = {};
  for (std::size_t k = 0; k < want; ++k) {
    std::size_t best = SP_STAT_CAPACITY;
    for (std::size_t i = 0; i < t.used; ++i) {
      if (taken[i]) continue;
      if (best == SP_STAT_CAPACITY || magnitude(t.entries[i].delta) > magnitude(t.entries[best].delta)) best = i;
    }
    taken[best] = true;
    out[k] = t.entries[best];
  }
  return want;
}

void psp_syscall_trap(u32 code) {
  s_syscall_report.report("syscall 0x%05X", code);
}

void psp_unimplemented_instruction(u32 address, const char* text) {
  s_unimplemented_report.report("unimplemented at 0x%08X: %s", address, text ? text : "?");
}

void psp_print_function_trace() {
  const u64 count = g_function_entry_count;
  if (count == 0) {
    diag_print("core", diag_level::warning,
               "  (no function trace -- build the generated code with TARROW_TRACE to enable it)\n");
    return;
  }
  u64 shown = count < FUNCTION_RING_SIZE ? count : FUNCTION_RING_SIZE;
  if (shown == FUNCTION_RING_SIZE && s_withdrawn && s_withdrawn_at == count) --shown;
  diag_print("core", diag_level::warning, "  last %llu functions entered, newest first:\n",
             static_cast<unsigned long long>(shown));
  for (u64 k = 0; k < shown; ++k) {
    diag_print("core", diag_level::warning, "    psp_func_%08X\n",
               g_function_ring[(count - 1 - k) & (FUNCTION_RING_SIZE - 1)]);
  }
  diag_print("core", diag_level::warning, "  (%llu function entries total)\n", static_cast<unsigned long long>(count));
}
