// The guest function table: guest entry address -> native function, and dispatch by guest
// address. One open-addressing table (8-byte slots, hash the top bits of (a >> 2) * 0x9E3779B1,
// linear probing) over a dense array of the functions holds every entry; word-aligned entries in
// guest RAM are also mirrored in a dense index of that range, one 32-bit code per guest word, in
// pages made when the first entry of their range arrives. Owned by function_table.cpp; only
// the CPU token holder registers or dispatches.
//
// The dispatch lookup is inline because every indirect transfer of the game runs it: a hit in
// guest code is two loads (the page, hot in cache, and its word), where a hash probe would be a
// slot and then the function, both cold among 300,000 entries. The index word holds the function
// itself (as its distance from an anchor in the executable), not an index into another array,
// and at 4 bytes a game's index stays in the caches that 8-byte pointers outgrow (300,000 entries
// 16 bytes apart: 4.8 MiB of index, not 9.6). The budget's end, misses and table growth are out
// of line.
#pragma once

#include <cstdint>

#include "host/core/types.h"

// A translated function: no arguments, no result; it works on guest_regs.
using guest_fn = void (*)();
using guest_miss_handler = void (*)(u32 address);
using guest_budget_handler = void (*)();

// A slot names its function by index, so a whole game's table (300,000 entries: 4 MiB of slots)
// stays a few times smaller than slots holding the pointer, and a probe walks eight slots per
// cache line.
struct guest_function_slot {
  u32 address;
  u32 index;  // into functions; 0 in an unused slot (functions[0] is always null)
};
static_assert(sizeof(guest_function_slot) == 8);

// Read by the inline probe and the budget test; written only by function_table.cpp.
struct guest_function_table_state {
  guest_function_slot* slots;
  // functions[1..count]: each used slot's function in registration order, so growth moves slots
  // and never an index. Null for a cleared entry: present for probing, missing for lookups.
  guest_fn* functions;
  u32 capacity;  // of both arrays, a power of two; 0 until the first registration
  u32 count;     // used slots; clearing never lowers it
  u32 shift;     // 32 - log2(capacity): a hash's top bits pick the slot
};
extern guest_function_table_state guest_function_table;

// The dense index covers guest RAM, the only place guest code is loaded, in pages of 64 KiB of
// guest addresses (16,384 words: 64 KiB of codes). An index word is rotr(a - base, 2), so a
// misaligned address lands far above the range and takes the hash like any other outsider.
constexpr u32 GUEST_DENSE_BASE = 0x08000000;
constexpr u32 GUEST_DENSE_WORDS = 0x02000000 / 4;
constexpr u32 GUEST_DENSE_PAGE_BITS = 14;
constexpr u32 GUEST_DENSE_PAGE_WORDS = 1u << GUEST_DENSE_PAGE_BITS;
constexpr u32 GUEST_DENSE_PAGES = GUEST_DENSE_WORDS / GUEST_DENSE_PAGE_WORDS;

// pages[p][w] codes what the table answers for the word's address: GUEST_DENSE_NONE for an absent
// or cleared entry, GUEST_DENSE_FAR for a function whose distance does not fit (the hash answers
// it), else the function's signed distance from guest_dense_anchor. A null page (nothing
// registered there yet, or its allocation failed) sends the lookup to the hash, which answers the
// same.
using guest_dense_code = u32;
constexpr guest_dense_code GUEST_DENSE_NONE = 0;
constexpr guest_dense_code GUEST_DENSE_FAR = 0x80000000u;
struct guest_dense_index {
  guest_dense_code* pages[GUEST_DENSE_PAGES];
};
extern guest_dense_index guest_function_dense;

// The origin of the index's codes; never called. Any function of the executable serves: its
// address only has to be the same for the coder and for every inlined lookup.
void guest_dense_anchor();

inline u32 guest_dense_word(u32 address) {
  const u32 off = address - GUEST_DENSE_BASE;
  return (off >> 2) | (off << 30);
}

inline guest_fn guest_dense_decode(guest_dense_code code) {
  if (code == GUEST_DENSE_NONE) return nullptr;
  const std::uintptr_t anchor = reinterpret_cast<std::uintptr_t>(&guest_dense_anchor);
  // The code is a signed 32-bit distance from the anchor, widened with its sign.
  const std::intptr_t distance = static_cast<s32>(code);
  return reinterpret_cast<guest_fn>(anchor + static_cast<std::uintptr_t>(distance));
}

struct guest_call_budget {
  u64 limit;  // 0: no budget
  u64 count;
  guest_budget_handler handler;
};
extern guest_call_budget g_call_budget;

constexpr u32 GUEST_HASH_MULTIPLIER = 0x9E3779B1u;

// The home slot of an address in a table of 2^(32 - shift) slots: the product's top bits, where
// the multiplication has mixed every bit of the word number.
inline u32 guest_hash_slot(u32 address, u32 shift) { return ((address >> 2) * GUEST_HASH_MULTIPLIER) >> shift; }

void psp_register_function(u32 address, guest_fn fn);
// Keeps an existing non-null function; fills a cleared or absent entry.
void psp_register_function_if_absent(u32 address, guest_fn fn);
// One row of a module's registration table.
struct guest_function_entry {
  u32 address;
  guest_fn fn;
};
// Registers a whole table (primaries with replace, inner entries with if_absent), growing once
// to the capacity the rows need instead of doubling as they arrive, and prefetching the slots
// ahead. Same result as calling the single-entry routine for each row in order.
void psp_register_table(const guest_function_entry* rows, u32 n, bool if_absent);
// Clears the function of every used slot with start <= address < end (unsigned).
void psp_unregister_range(u32 start, u32 end);
u32 psp_function_count();
// Frees the table and resets budget, misses, handlers and the entry trace (start of a test or of a
// fresh run).
void psp_function_table_reset();

void psp_set_call_budget(u64 limit, guest_budget_handler handler);
u64 psp_dispatch_count();
u64 psp_dispatch_miss_count();
// Null restores the default, which reports the address and ends the process abnormally.
void psp_set_miss_handler(guest_miss_handler handler);

// Cold paths behind the inline routines.
void psp_budget_reached();
void psp_dispatch_miss(u32 address);

inline guest_fn psp_lookup(u32 address) {
  const u32 w = guest_dense_word(address);
  if (w < GUEST_DENSE_WORDS) [[likely]] {
    if (const guest_dense_code* page = guest_function_dense.pages[w >> GUEST_DENSE_PAGE_BITS]) [[likely]] {
      const guest_dense_code code = page[w & (GUEST_DENSE_PAGE_WORDS - 1)];
      if (code != GUEST_DENSE_FAR) [[likely]] return guest_dense_decode(code);
    }
  }
  const guest_function_table_state& t = guest_function_table;
  if (t.capacity == 0) return nullptr;
  const u32 mask = t.capacity - 1;
  u32 i = guest_hash_slot(address, t.shift);
  for (;;) {
    // Address first: the hit path then needs one compare. An unused slot is zero-filled, so a
    // lookup of address 0 that meets one answers functions[0], null, a miss, as it should.
    const guest_function_slot s = t.slots[i];
    if (s.address == address) return t.functions[s.index];
    if (s.index == 0) return nullptr;
    i = (i + 1) & mask;
  }
}

inline void psp_count_transfer() {
  if (g_call_budget.limit != 0) {
    if (++g_call_budget.count >= g_call_budget.limit) [[unlikely]] psp_budget_reached();
  }
}

// Transfers control to the native function of a guest address as a jump: it returns directly to
// the caller of psp_dispatch. A miss goes to the miss handler; one that returns lets the caller
// go on as if the function had returned.
inline void psp_dispatch(u32 address) {
  psp_count_transfer();
  if (guest_fn fn = psp_lookup(address)) [[likely]] {
    fn();
    return;
  }
  psp_dispatch_miss(address);
}

// The host's way of calling guest code: opens a new segment of the shadow return chain (a frame
// expecting 0, which guest returns never unwind past), calls, then restores the chain's head and
// clears the unwind target. Callers set a0-a3, ra = 0 and sp/gp first.
void psp_call_guest(u32 address);
