// The firmware registry and the firmware call path. Entries stay in registration order (the
// statistics print in that order); a NID -> entry index beside them makes a call a short probe
// instead of a walk over up to 512 entries. Only the CPU token holder calls or registers.
//
// A note on the zero-return list: most firmware functions report success as v0 = 0, so a call
// in that list is not necessarily a failure. The list exists because a firmware stub that "did
// nothing" also returns 0, and the newest such calls are the first place to look when the game
// stalls or takes an unexpected path.
#include "host/core/hle/hle.h"

#include <algorithm>
#include <cstring>

#include "host/core/diag.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle_table.h"
#include "host/core/report_hook.h"
#include "host/core/return_chain.h"

namespace {

constexpr int UNKNOWN_CAPACITY = 64;
constexpr u32 ZERO_RING_SIZE = 16;
// Twice the entry limit, so the open-addressing index stays at most half full.
constexpr u32 INDEX_SIZE = 2 * HLE_MAX_ENTRIES;

struct firmware_registry {
  hle_entry entries[HLE_MAX_ENTRIES];
  hle_handler handlers[HLE_MAX_ENTRIES];
  u64 calls[HLE_MAX_ENTRIES];
  int count;
  // Entry index + 1 of each registered NID, 0 for a free slot (so the zero-initialised registry
  // is a valid empty one); probes start at the NID's hash.
  u16 index[INDEX_SIZE];
};

struct unknown_record {
  u32 nid;
  u64 calls;
};

struct zero_record {
  u32 nid;
  const char* function;
};

firmware_registry s_registry;
unknown_record s_unknown[UNKNOWN_CAPACITY];
int s_unknown_count = 0;
u64 s_unknown_total = 0;
diag_limit s_unknown_report{"tarrow", "unimplemented firmware calls", 8};
zero_record s_zero_ring[ZERO_RING_SIZE];
u64 s_zero_count = 0;

// NIDs are the leading bytes of a hash already, but mixing costs nothing and guards against a
// run of NIDs that share their low bits.
inline u32 index_home(u32 nid) { return (nid * 0x9E3779B1u) >> (32 - 10); }
static_assert(INDEX_SIZE == 1u << 10);

inline int find_entry(u32 nid) {
  const firmware_registry& r = s_registry;
  u32 slot = index_home(nid);
  for (;;) {
    const int i = r.index[slot] - 1;
    if (i < 0) return -1;
    if (r.entries[i].nid == nid) return i;
    slot = (slot + 1) & (INDEX_SIZE - 1);
  }
}

void index_insert(u32 nid, int entry) {
  u32 slot = index_home(nid);
  while (s_registry.index[slot] != 0) slot = (slot + 1) & (INDEX_SIZE - 1);
  s_registry.index[slot] = static_cast<u16>(entry + 1);
}

inline void zero_ring_add(u32 nid, const char* function) {
  s_zero_ring[s_zero_count & (ZERO_RING_SIZE - 1)] = {nid, function};
  ++s_zero_count;
}

void register_entry(u32 nid, const char* module, const char* function, hle_handler handler) {
  firmware_registry& r = s_registry;
  const int found = find_entry(nid);
  if (found >= 0) {
    r.handlers[found] = handler;
    r.entries[found].function = function;
    return;
  }
  if (r.count >= HLE_MAX_ENTRIES) return;
  const int i = r.count++;
  r.entries[i] = {nid, module, function};
  r.handlers[i] = handler;
  r.calls[i] = 0;
  index_insert(nid, i);
}

[[gnu::cold]] void call_unknown(u32 nid) {
  ++s_unknown_total;
  zero_ring_add(nid, nullptr);
  int k = 0;
  while (k < s_unknown_count && s_unknown[k].nid != nid) ++k;
  if (k == s_unknown_count && s_unknown_count < UNKNOWN_CAPACITY) s_unknown[s_unknown_count++] = {nid, 0};
  if (k < s_unknown_count) ++s_unknown[k].calls;
  const u64 n = s_unknown_report.note();
  if (n <= s_unknown_report.limit()) {
    diag_print("core", diag_level::warning, "tarrow: unimplemented firmware call 0x%08X\n", nid);
  } else if (n == s_unknown_report.limit() + 1) {
    diag_print("core", diag_level::warning,
               "tarrow: further unimplemented firmware calls are counted, not printed -- %llu so far, see "
               "psp_hle_unimplemented_calls()\n",
               static_cast<unsigned long long>(s_unknown_total));
  }
  guest_regs.r[R_V0] = 0;
}

}  // namespace

void psp_hle_reset() {
  s_registry.count = 0;
  std::memset(s_registry.index, 0, sizeof s_registry.index);
  s_unknown_count = 0;
  s_unknown_total = 0;
  s_unknown_report.reset();
  s_zero_count = 0;
}

void psp_hle_register(u32 nid, const char* module, const char* function, hle_handler handler) {
  register_entry(nid, module, function, handler);
}

void psp_hle_register_nid(u32 nid, const char* module, hle_handler handler) {
  register_entry(nid, module, nullptr, handler);
}

void psp_hle_call(u32 nid) {
  if (nid == firmware::sceKernelAllocPartitionMemory.nid) [[unlikely]] {
    diag_print("core", diag_level::warning, "psp_hle_call ENTERED for 0x237DBD4F (%d entries registered)\n",
               s_registry.count);
  }
  const int i = find_entry(nid);
  if (i < 0) [[unlikely]] {
    call_unknown(nid);
    return;
  }
  ++s_registry.calls[i];
  s_registry.handlers[i]();
  if (guest_regs.r[R_V0] == 0) zero_ring_add(nid, s_registry.entries[i].function);
}

void hle_register_functions(std::span<const hle_function> functions) {
  for (const hle_function& f : functions) register_entry(f.import.nid, f.import.library, f.import.name, f.handler);
}

int psp_hle_entry_count() { return s_registry.count; }

const hle_entry* psp_hle_find(u32 nid) {
  const int i = find_entry(nid);
  return i < 0 ? nullptr : &s_registry.entries[i];
}

const hle_entry* psp_hle_entry_at(int index) {
  return index >= 0 && index < s_registry.count ? &s_registry.entries[index] : nullptr;
}

u64 psp_hle_unimplemented_calls() { return s_unknown_total; }

void psp_hle_print_unimplemented(std::FILE* stream) {
  u64 listed = 0;
  for (int k = 0; k < s_unknown_count; ++k) {
    std::fprintf(stream, "  unimplemented 0x%08X  %llu calls\n", s_unknown[k].nid,
                 static_cast<unsigned long long>(s_unknown[k].calls));
    listed += s_unknown[k].calls;
  }
  if (s_unknown_total > listed) {
    std::fprintf(stream, "  unimplemented (NIDs past the first %d)  %llu calls\n", UNKNOWN_CAPACITY,
                 static_cast<unsigned long long>(s_unknown_total - listed));
  }
}

void psp_hle_print_stats(std::FILE* stream, int n) {
  struct row {
    u64 calls;
    u32 nid;
    const char* function;
  };
  row rows[HLE_MAX_ENTRIES + UNKNOWN_CAPACITY];
  int used = 0;
  for (int i = 0; i < s_registry.count; ++i) {
    if (s_registry.calls[i] > 0) rows[used++] = {s_registry.calls[i], s_registry.entries[i].nid, s_registry.entries[i].function};
  }
  for (int k = 0; k < s_unknown_count; ++k) rows[used++] = {s_unknown[k].calls, s_unknown[k].nid, nullptr};
  std::stable_sort(rows, rows + used, [](const row& a, const row& b) { return a.calls > b.calls; });
  if (used == 0) {
    std::fprintf(stream, "  (no firmware call was made)\n");
    return;
  }
  std::fprintf(stream, "firmware calls, busiest first:\n");
  const int shown = std::clamp(n, 0, used);
  for (int k = 0; k < shown; ++k) {
    std::fprintf(stream, "  %12llu  0x%08X  %s\n", static_cast<unsigned long long>(rows[k].calls), rows[k].nid,
                 rows[k].function ? rows[k].function : "(unimplemented)");
  }
}

void psp_hle_print_zero_returns(std::FILE* stream) {
  if (s_zero_count == 0) {
    std::fprintf(stream, "  (no firmware call returned zero)\n");
    return;
  }
  const u32 shown = s_zero_count < ZERO_RING_SIZE ? static_cast<u32>(s_zero_count) : ZERO_RING_SIZE;
  std::fprintf(stream,
               "  last %u firmware calls that returned zero (%llu in total), newest first\n"
               "  (zero is also what success returns, so these are not all failures):\n",
               shown, static_cast<unsigned long long>(s_zero_count));
  for (u32 k = 0; k < shown; ++k) {
    const zero_record& z = s_zero_ring[(s_zero_count - 1 - k) & (ZERO_RING_SIZE - 1)];
    std::fprintf(stream, "    0x%08X  %s\n", z.nid, z.function ? z.function : "(unimplemented)");
  }
}

void hle_return_zero() { guest_regs.r[R_V0] = 0; }
void hle_return_one() { guest_regs.r[R_V0] = 1; }

void hle_crash_report() {
  psp_print_function_trace();
  psp_hle_print_zero_returns(stderr);
}
