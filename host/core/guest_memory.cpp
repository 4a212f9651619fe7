// Guest memory's buffers (the address window, or fixed objects in the checked build), the slow
// paths of loads and stores, the write watch and the bad-access report ("print 32, then only
// count"). The reports are formatted and written as a signal handler may: the window's fault
// handler makes them.
#include "host/core/guest_memory.h"

#include <cstdio>

#include "host/core/diag.h"
#include "host/core/guest_regs.h"
#include "host/core/return_chain.h"
#include "host/platform/address_window.h"

guest_memory_buffers guest_memory;
u32 g_watch_address = 0;

namespace {

diag_limit s_bad_access_report{"tarrow", "bad guest accesses", 32};
bool s_watch_has_value = false;
u32 s_watch_value = 0;
diag_limit s_watch_report{"", "watched writes", 8};

// One line of a report, formatted without the C library's stdio and written with one system
// call: the address window's fault handler prints these from a signal handler.
class report_line {
 public:
  void text(const char* s) {
    while (*s != '\0') put(*s++);
  }
  // A register name left-aligned in three columns.
  void name(const char* s) {
    int n = 0;
    for (; s[n] != '\0'; ++n) put(s[n]);
    for (; n < 3; ++n) put(' ');
  }
  void hex(u32 v) {
    text("0x");
    for (int shift = 28; shift >= 0; shift -= 4) put("0123456789ABCDEF"[(v >> shift) & 15]);
  }
  void number(u32 v) {
    char digits[10];
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0);
    while (n > 0) put(digits[--n]);
  }
  void write() { platform::write_stderr_signal_safe(buffer_, length_); }

 private:
  void put(char c) {
    if (length_ < sizeof buffer_) buffer_[length_++] = c;
  }
  char buffer_[160];
  std::size_t length_ = 0;
};

void report_bad_access(u32 address, bool write, int bits) {
  const char* kind = write ? "write" : "read";
  const u64 n = s_bad_access_report.note();
  if (n == 1) {
    report_line head;
    head.text("\n--- first bad access: ");
    head.text(kind);
    head.number(static_cast<u32>(bits));
    head.text(" at ");
    head.hex(address);
    head.text(" (last fn ");
    head.hex(psp_last_function());
    head.text(") ---\n");
    head.write();
    for (int i = 0; i < 32; i += 4) {
      report_line regs;
      for (int k = i; k < i + 4; ++k) {
        regs.text("  ");
        regs.name(GUEST_GPR_NAMES[k]);
        regs.text("=");
        regs.hex(guest_regs.r[k]);
      }
      regs.text("\n");
      regs.write();
    }
  }
  if (n <= s_bad_access_report.limit()) {
    report_line line;
    line.text("tarrow: bad ");
    line.text(kind);
    line.number(static_cast<u32>(bits));
    line.text(" at ");
    line.hex(address);
    line.text(" (last fn ");
    line.hex(psp_last_function());
    line.text(")\n");
    line.write();
  }
}

#if SKQL_GUEST_WINDOW

// The window is the guest's 4 GiB address space; its file holds RAM, then VRAM, then the
// scratchpad, and each appears in all four mirrors (VRAM four times over within its 8 MB).
constexpr u64 WINDOW_SIZE = 1ull << 32;
constexpr u64 MIRROR_STRIDE = 1ull << 30;
constexpr u64 FILE_VRAM = RAM_SIZE;
constexpr u64 FILE_SCRATCH = FILE_VRAM + VRAM_SIZE;
constexpr u64 FILE_SIZE = FILE_SCRATCH + SCRATCH_SIZE;
constexpr u32 PAGE_SIZE = 4096;

u8* s_view = nullptr;
const char* s_window_error = nullptr;
u32 s_protected_page = 0;  // the watched page, read-only in the window; 0 when none
bool s_page_protected = false;

bool watch_hits(u32 address, int bytes);

// A store of the watched page (which the window makes read-only) is made through the plain view,
// byte by byte, as the window would have made it; any other fault is a bad access.
bool on_window_fault(platform::window_fault& fault) {
  const u32 address = static_cast<u32>(fault.offset);
  const int bytes = static_cast<int>(fault.bytes);
  if (fault.write && s_page_protected) {
    u8* byte_at[4];
    bool mapped = true;
    for (int i = 0; i < bytes; ++i) {
      byte_at[i] = psp_mem_translate(address + static_cast<u32>(i), 1);
      mapped = mapped && byte_at[i] != nullptr;
    }
    if (mapped) {
      for (int i = 0; i < bytes; ++i) *byte_at[i] = static_cast<u8>(fault.value >> (8 * i));
      watch_hits(address, bytes);
      return true;
    }
  }
  report_bad_access(address, fault.write, bytes * 8);
  fault.value = 0;
  return true;
}

[[gnu::constructor(101)]] void make_window() {
  std::byte* view = nullptr;
  if (!platform::window_create(guest_memory_detail::WINDOW_ADDRESS, WINDOW_SIZE, FILE_SIZE, &view,
                               &s_window_error))
    return;
  bool ok = true;
  for (u64 mirror = 0; mirror < WINDOW_SIZE; mirror += MIRROR_STRIDE) {
    ok = ok && platform::window_map(mirror + RAM_BASE, 0, RAM_SIZE);
    for (u32 repeat = 0; repeat < VRAM_WINDOW_SIZE; repeat += VRAM_SIZE)
      ok = ok && platform::window_map(mirror + VRAM_WINDOW_BASE + repeat, FILE_VRAM, VRAM_SIZE);
    ok = ok && platform::window_map(mirror + SCRATCH_BASE, FILE_SCRATCH, SCRATCH_SIZE);
  }
  if (!ok) {
    s_window_error = "cannot map guest memory into the address window";
    return;
  }
  platform::window_set_fault_hook(on_window_fault);
  s_view = reinterpret_cast<u8*>(view);
}

// The watched page is read-only while a watch is armed on a mapped address.
void protect_watch_page(u32 address) {
  if (s_page_protected) platform::window_protect(s_protected_page, PAGE_SIZE, true);
  s_page_protected = false;
  if (address == 0 || s_view == nullptr || psp_mem_translate(address, 1) == nullptr)
    return;
  s_protected_page = address & ~(PAGE_SIZE - 1);
  s_page_protected = platform::window_protect(s_protected_page, PAGE_SIZE, false);
}

#else

alignas(64) u8 s_vram[VRAM_SIZE];
alignas(64) u8 s_scratch[SCRATCH_SIZE];

void protect_watch_page(u32 address) { guest_memory_detail::g_ram_store_end = address == 0 ? RAM_SIZE : 0; }

#endif

// The watch's test and message after a store of `bytes` at `address`; true when it printed or
// counted one.
bool watch_hits(u32 address, int bytes) {
  const u32 c = g_watch_address;
  if (c == 0 || c - address >= static_cast<u32>(bytes)) return false;  // outside [address, address + bytes)
  if (s_watch_has_value) {
    const u8* w = psp_mem_translate(c & ~3u, 4);
    u32 now = 0;
    if (w) std::memcpy(&now, w, 4);
    if (!w || now != s_watch_value) return false;
  }
  if (s_watch_report.print_next()) {
    report_line line;
    line.text("write");
    line.number(static_cast<u32>(bytes * 8));
    line.text(" to ");
    line.hex(address);
    line.text(" (watch ");
    line.hex(c);
    line.text(") from fn ");
    line.hex(psp_last_function());
    line.text(", ra ");
    line.hex(guest_regs.r[R_RA]);
    line.text(" sp ");
    line.hex(guest_regs.r[R_SP]);
    line.text("\n");
    line.write();
  }
  return true;
}

}  // namespace

#if SKQL_GUEST_WINDOW

u8 guest_memory_detail::g_access_order = 0;

int psp_mem_init() {
  if (s_view == nullptr) {
    diag_print("core", diag_level::warning, "skql: no guest memory: %s\n",
               s_window_error ? s_window_error : "not made");
    return -1;
  }
  // The first call finds the file as it was made, all zeros.
  if (guest_memory.ram == nullptr) {
    guest_memory = {s_view, s_view + FILE_VRAM, s_view + FILE_SCRATCH};
  } else {
    platform::window_zero();
  }
  s_bad_access_report.reset();
  return 0;
}

#else

alignas(64) u8 guest_memory_detail::g_ram[RAM_SIZE];
u32 guest_memory_detail::g_ram_store_end = RAM_SIZE;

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

#endif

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

void psp_watch_check(u32 address, int bytes) { watch_hits(address, bytes); }

void psp_watch_set(u32 address) {
  g_watch_address = address;
  s_watch_has_value = false;
  s_watch_report.reset();
  protect_watch_page(address);
}

void psp_watch_set_value(u32 address, u32 value) {
  g_watch_address = address;
  s_watch_has_value = true;
  s_watch_value = value;
  s_watch_report.reset();
  protect_watch_page(address);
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
