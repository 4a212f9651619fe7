// The guest function table's storage and growth, the call budget, dispatch misses and the host's
// calls into guest code.
#include "host/core/function_table.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/core/diag.h"
#include "host/core/guest_regs.h"
#include "host/core/report_hook.h"
#include "host/core/return_chain.h"
#include "host/platform/process.h"

guest_function_table_state guest_function_table = {nullptr, nullptr, 0, 0, 0};
guest_dense_index guest_function_dense = {};
guest_call_budget g_call_budget = {0, 0, nullptr};

namespace {

constexpr u32 FIRST_CAPACITY = 4096;

guest_miss_handler s_miss_handler = nullptr;
u64 s_miss_count = 0;
void (*s_report_hook)() = nullptr;
// A page whose allocation failed is never made later: entries registered meanwhile would be
// missing from it. Its range is answered by the hash alone.
bool s_page_refused[GUEST_DENSE_PAGES] = {};

u32 shift_for(u32 capacity) { return 32 - static_cast<u32>(__builtin_ctz(capacity)); }

// The slot holding `address`, else the first unused slot of its probe sequence; null only when
// the table is full (possible once growth has failed) and the address is absent.
guest_function_slot* probe_for_insert(guest_function_slot* slots, u32 capacity, u32 address) {
  const u32 mask = capacity - 1;
  u32 i = guest_hash_slot(address, shift_for(capacity));
  for (u32 steps = 0; steps < capacity; ++steps, i = (i + 1) & mask) {
    if (slots[i].index == 0 || slots[i].address == address) return &slots[i];
  }
  return nullptr;
}

// Doubles the table (or creates it); on allocation failure the old table stays as it is. The
// functions keep their indices: only the slots are placed again.
void grow() {
  guest_function_table_state& t = guest_function_table;
  const u32 capacity = t.capacity == 0 ? FIRST_CAPACITY : t.capacity * 2;
  auto* slots = static_cast<guest_function_slot*>(std::calloc(capacity, sizeof(guest_function_slot)));
  auto* functions = static_cast<guest_fn*>(std::calloc(capacity, sizeof(guest_fn)));
  if (!slots || !functions) {
    std::free(slots);
    std::free(functions);
    return;
  }
  for (u32 i = 0; i < t.capacity; ++i) {
    if (t.slots[i].index != 0) *probe_for_insert(slots, capacity, t.slots[i].address) = t.slots[i];
  }
  if (t.count != 0) std::memcpy(functions, t.functions, (static_cast<std::size_t>(t.count) + 1) * sizeof(guest_fn));
  std::free(t.slots);
  std::free(t.functions);
  t.slots = slots;
  t.functions = functions;
  t.capacity = capacity;
  t.shift = shift_for(capacity);
}

// The index code of a function: its distance from the anchor when that fits in 31 bits and a
// sign (always, for the functions of one executable), else the code that defers to the hash.
guest_dense_code dense_code(guest_fn fn) {
  if (fn == nullptr) return GUEST_DENSE_NONE;
  const std::intptr_t distance = static_cast<std::intptr_t>(reinterpret_cast<std::uintptr_t>(fn) -
                                                            reinterpret_cast<std::uintptr_t>(&guest_dense_anchor));
  // 0 (the anchor itself) and -2^31 are the two reserved codes.
  if (distance == 0 || distance <= INT32_MIN || distance > INT32_MAX) return GUEST_DENSE_FAR;
  return static_cast<guest_dense_code>(static_cast<s32>(distance));
}

// Keeps the dense index equal to the hash's answer for an address whose entry was just set.
void mirror(u32 address, guest_fn fn) {
  const u32 w = guest_dense_word(address);
  if (w >= GUEST_DENSE_WORDS) return;
  const u32 p = w >> GUEST_DENSE_PAGE_BITS;
  guest_dense_code*& page = guest_function_dense.pages[p];
  if (!page) {
    if (s_page_refused[p]) return;
    page = static_cast<guest_dense_code*>(std::calloc(GUEST_DENSE_PAGE_WORDS, sizeof(guest_dense_code)));
    if (!page) {
      s_page_refused[p] = true;
      return;
    }
  }
  page[w & (GUEST_DENSE_PAGE_WORDS - 1)] = dense_code(fn);
}

void insert(u32 address, guest_fn fn, bool replace) {
  guest_function_table_state& t = guest_function_table;
  if (t.capacity == 0 || static_cast<u64>(t.count) * 4 + 4 >= static_cast<u64>(t.capacity) * 3) grow();
  if (t.capacity == 0) return;
  guest_function_slot* s = probe_for_insert(t.slots, t.capacity, address);
  if (!s) return;
  if (s->index != 0) {
    guest_fn& present = t.functions[s->index];
    if (replace || present == nullptr) present = fn;
    mirror(address, present);
    return;
  }
  // Keep one slot unused whatever happens, so every probe of a lookup ends (and count + 1 stays
  // a valid index of functions).
  if (t.count + 1 >= t.capacity) return;
  ++t.count;
  *s = {address, t.count};
  t.functions[t.count] = fn;
  mirror(address, fn);
}

[[noreturn]] void default_miss(u32 address) {
  diag_print("core", diag_level::warning,
             "tarrow: indirect call to 0x%08X, which is not a recompiled function.\n"
             "  Either discovery missed it, or it is data being called as code.\n",
             address);
  if (s_report_hook) s_report_hook();
  platform::process_abort();
}

// Restores the chain's head even when a guest thread leaves through this frame non-locally.
struct call_segment {
  return_frame frame;
  return_frame* saved;
  call_segment() : frame{0, guest_regs.chain_head}, saved(guest_regs.chain_head) {
    guest_regs.chain_head = &frame;
  }
  ~call_segment() {
    guest_regs.chain_head = saved;
    guest_regs.unwind_target = 0;
  }
};

}  // namespace

void guest_dense_anchor() {}

void psp_register_function(u32 address, guest_fn fn) { insert(address, fn, true); }

void psp_register_table(const guest_function_entry* rows, u32 n, bool if_absent) {
  guest_function_table_state& t = guest_function_table;
  // Grow ahead to the capacity the rows would have reached (duplicates only make it roomier).
  for (;;) {
    const u64 final_count = static_cast<u64>(t.count) + n;
    if (t.capacity != 0 && final_count * 4 + 4 < static_cast<u64>(t.capacity) * 3) break;
    const u32 before = t.capacity;
    grow();
    if (t.capacity == before) break;  // out of memory: insert() copes row by row
  }
  constexpr u32 AHEAD = 8;
  for (u32 i = 0; i < n; ++i) {
    if (i + AHEAD < n && t.capacity != 0) {
      __builtin_prefetch(&t.slots[guest_hash_slot(rows[i + AHEAD].address, t.shift)], 1);
    }
    insert(rows[i].address, rows[i].fn, !if_absent);
  }
}
void psp_register_function_if_absent(u32 address, guest_fn fn) { insert(address, fn, false); }

void psp_unregister_range(u32 start, u32 end) {
  guest_function_table_state& t = guest_function_table;
  for (u32 i = 0; i < t.capacity; ++i) {
    const guest_function_slot& s = t.slots[i];
    if (s.index != 0 && s.address >= start && s.address < end) {
      t.functions[s.index] = nullptr;
      mirror(s.address, nullptr);
    }
  }
}

u32 psp_function_count() { return guest_function_table.count; }

void psp_function_table_reset() {
  std::free(guest_function_table.slots);
  std::free(guest_function_table.functions);
  guest_function_table = {nullptr, nullptr, 0, 0, 0};
  for (guest_dense_code*& page : guest_function_dense.pages) {
    std::free(page);
    page = nullptr;
  }
  for (bool& refused : s_page_refused) refused = false;
  g_call_budget = {0, 0, nullptr};
  s_miss_handler = nullptr;
  s_miss_count = 0;
  psp_trace_reset();
}

void psp_set_call_budget(u64 limit, guest_budget_handler handler) {
  g_call_budget = {limit, 0, handler};
}

u64 psp_dispatch_count() { return g_call_budget.count; }
u64 psp_dispatch_miss_count() { return s_miss_count; }
void psp_set_miss_handler(guest_miss_handler handler) { s_miss_handler = handler; }

void psp_budget_reached() {
  g_call_budget.limit = 0;
  if (g_call_budget.handler) g_call_budget.handler();
}

void psp_dispatch_miss(u32 address) {
  ++s_miss_count;
  if (s_miss_handler) {
    s_miss_handler(address);
    return;
  }
  default_miss(address);
}

void psp_call_guest(u32 address) {
  call_segment segment;
  psp_count_transfer();
  if (guest_fn fn = psp_lookup(address)) {
    fn();
    return;
  }
  psp_dispatch_miss(address);
}

void psp_set_report_hook(void (*hook)()) { s_report_hook = hook; }
void psp_run_report_hook() {
  if (s_report_hook) s_report_hook();
}
