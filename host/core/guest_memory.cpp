// Guest memory's buffers, the slow paths of loads and stores, the write watch and the
// bad-access report ("print 32, then only count").
#include "host/core/guest_memory.h"

#include <cstdio>

#include "host/core/diag.h"
#include "host/core/guest_regs.h"
#include "host/core/return_chain.h"

guest_memory_buffers guest_memory;
u32 g_watch_address = 0;
alignas(64) u8 guest_memory_detail::g_ram[RAM_SIZE];

namespace {

alignas(64) u8 s_vram[VRAM_SIZE];
alignas(64) u8 s_scratch[SCRATCH_SIZE];

diag_limit s_bad_access_report{"tarrow", "bad guest accesses", 32};
bool s_watch_has_value = false;
u32 s_watch_value = 0;
diag_limit s_watch_report{"", "watched writes", 8};

void report_bad_access(u32 address, bool write, int bits) {
  const char* kind = write ? "write" : "read";
  const u64 n = s_bad_access_report.note();
  if (n == 1) {
    std::fprintf(stderr, "\n--- first bad access: %s%d at 0x%08X (last fn 0x%08X) ---\n", kind, bits,
                 address, psp_last_function());
    for (int i = 0; i < 32; i += 4) {
      std::fprintf(stderr, "  %-3s=0x%08X  %-3s=0x%08X  %-3s=0x%08X  %-3s=0x%08X\n", GUEST_GPR_NAMES[i],
                   guest_regs.r[i], GUEST_GPR_NAMES[i + 1], guest_regs.r[i + 1], GUEST_GPR_NAMES[i + 2],
                   guest_regs.r[i + 2], GUEST_GPR_NAMES[i + 3], guest_regs.r[i + 3]);
    }
  }
  if (n <= s_bad_access_report.limit()) {
    std::fprintf(stderr, "tarrow: bad %s%d at 0x%08X (last fn 0x%08X)\n", kind, bits, address,
                 psp_last_function());
  }
}

}  // namespace

int psp_mem_init() {
  // The first call finds the zero pages the process started with: clearing them would only
  // make every process touch all 34 MiB.
  if (guest_memory.ram == nullptr) {
    guest_memory = {guest_memory_detail::g_ram, s_vram, s_scratch};
  } else {
    std::memset(guest_memory.ram, 0, RAM_SIZE);
    std::memset(guest_memory.vram, 0, VRAM_SIZE);
    std::memset(guest_memory.scratch, 0, SCRATCH_SIZE);
  }
  s_bad_access_report.reset();
  return 0;
}

u8* psp_mem_translate(u32 address, u64 length) {
  const u32 a = address & GUEST_ADDR_MASK;
  if (guest_memory.ram == nullptr) return nullptr;
  if (a >= RAM_BASE && a < RAM_BASE + RAM_SIZE) {
    const u64 off = a - RAM_BASE;
    return off + length <= RAM_SIZE ? guest_memory.ram + off : nullptr;
  }
  if (a >= VRAM_WINDOW_BASE && a < VRAM_WINDOW_BASE + VRAM_WINDOW_SIZE) {
    const u64 off = a & (VRAM_SIZE - 1);
    return off + length <= VRAM_SIZE ? guest_memory.vram + off : nullptr;
  }
  if (a >= SCRATCH_BASE && a < SCRATCH_BASE + SCRATCH_SIZE) {
    const u64 off = a - SCRATCH_BASE;
    return off + length <= SCRATCH_SIZE ? guest_memory.scratch + off : nullptr;
  }
  return nullptr;
}

int psp_mem_write(u32 address, const void* bytes, u64 length) {
  u8* p = psp_mem_translate(address, length);
  if (!p) return -1;
  if (length != 0) std::memcpy(p, bytes, length);
  return 0;
}

u32 psp_load_slow(u32 address, int bytes) {
  const u8* p = psp_mem_translate(address, static_cast<u64>(bytes));
  if (!p) {
    report_bad_access(address, false, bytes * 8);
    return 0;
  }
  u32 v = 0;
  std::memcpy(&v, p, static_cast<std::size_t>(bytes));
  return v;
}

void psp_store_slow(u32 address, u32 value, int bytes) {
  u8* p = psp_mem_translate(address, static_cast<u64>(bytes));
  if (!p) {
    report_bad_access(address, true, bytes * 8);
    return;
  }
  std::memcpy(p, &value, static_cast<std::size_t>(bytes));
  if (g_watch_address != 0) psp_watch_check(address, bytes);
}

void psp_watch_check(u32 address, int bytes) {
  const u32 c = g_watch_address;
  if (c - address >= static_cast<u32>(bytes)) return;  // outside [address, address + bytes)
  if (s_watch_has_value) {
    const u8* w = psp_mem_translate(c & ~3u, 4);
    u32 now = 0;
    if (w) std::memcpy(&now, w, 4);
    if (!w || now != s_watch_value) return;
  }
  if (s_watch_report.print_next()) {
    std::fprintf(stderr, "write%u to 0x%08X (watch 0x%08X) from fn 0x%08X, ra 0x%08X sp 0x%08X\n",
                 static_cast<unsigned>(bytes * 8), address, c, psp_last_function(), guest_regs.r[R_RA],
                 guest_regs.r[R_SP]);
  }
}

void psp_watch_set(u32 address) {
  g_watch_address = address;
  s_watch_has_value = false;
  s_watch_report.reset();
}

void psp_watch_set_value(u32 address, u32 value) {
  g_watch_address = address;
  s_watch_has_value = true;
  s_watch_value = value;
  s_watch_report.reset();
}

u64 psp_bad_access_count() { return s_bad_access_report.count(); }

void psp_read_string(u32 address, char* out, std::size_t size) {
  if (size == 0) return;
  std::size_t i = 0;
  for (; i + 1 < size; ++i) {
    const u32 c = psp_load_u8(address + static_cast<u32>(i));
    if (c == 0) break;
    out[i] = static_cast<char>(c);
  }
  out[i] = '\0';
}
