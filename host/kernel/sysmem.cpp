// System memory partitions and kernel printf. The block table is flat and unordered; fits search
// it for gaps, which is ample for the few hundred blocks a run makes. All span arithmetic is in
// 64 bits, so no guest-given size or address wraps.
#include "host/kernel/sysmem.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/core/hle/hle_args.h"

namespace {

constexpr u32 ERR_NO_MEMORY = 0x80020190;
constexpr u32 ERR_ILLEGAL_ATTR = 0x80020191;
constexpr u32 ERR_UNKNOWN_UID = 0x800201A2;
constexpr u64 BLOCK_UNIT = 256;
constexpr u32 FIRST_UID = 0x10000;
constexpr int NAME_SIZE = 32;
constexpr int PRINTF_TEXT_SIZE = 256;  // 255 characters and the terminator

struct memory_block {
  u32 uid;
  u32 address;
  u32 size;
  char name[NAME_SIZE];
  s32 in_use;
};

memory_block s_blocks[SYSMEM_MAX_BLOCKS];
u64 s_range_start = SYSMEM_USER_START;
u64 s_range_end = SYSMEM_USER_END;
u32 s_next_uid = FIRST_UID;

u64 round_up(u64 v, u64 alignment) { return (v + alignment - 1) / alignment * alignment; }
u64 round_down(u64 v, u64 alignment) { return v / alignment * alignment; }

// Block sizes are whole 256-byte units; 0 asks for one unit.
u64 block_size(u64 size) { return size == 0 ? BLOCK_UNIT : round_up(size, BLOCK_UNIT); }

bool overlaps(u64 a, u64 s, u64 b, u64 t) { return a < b + t && b < a + s; }

bool span_free(u64 address, u64 size) {
  for (const memory_block& b : s_blocks) {
    if (b.in_use && overlaps(address, size, b.address, b.size)) return false;
  }
  return true;
}

// Lowest aligned free span of `size` bytes, or 0 when none fits.
u64 fit_low(u64 size, u64 alignment) {
  u64 r = round_down(s_range_start + alignment - 1, alignment);
  while (r + size <= s_range_end) {
    u64 smallest_end = 0;
    bool hit = false;
    for (const memory_block& b : s_blocks) {
      if (!b.in_use || !overlaps(r, size, b.address, b.size)) continue;
      const u64 end = static_cast<u64>(b.address) + b.size;
      if (!hit || end < smallest_end) smallest_end = end;
      hit = true;
    }
    if (!hit) return r;
    r = round_up(smallest_end, alignment);
  }
  return 0;
}

// Highest aligned free span of `size` bytes, or 0 when none fits.
u64 fit_high(u64 size, u64 alignment) {
  if (s_range_end - s_range_start < size) return 0;
  u64 r = round_down(s_range_end - size, alignment);
  while (r >= s_range_start) {
    u64 largest_start = s_range_start;
    bool hit = false;
    for (const memory_block& b : s_blocks) {
      if (!b.in_use || !overlaps(r, size, b.address, b.size)) continue;
      if (b.address > largest_start) largest_start = b.address;
      hit = true;
    }
    if (!hit) return r;
    if (largest_start <= s_range_start || largest_start < size) return 0;
    r = round_down(largest_start - size, alignment);
  }
  return 0;
}

bool fixed_fits(u64 address, u64 size) {
  return address >= s_range_start && address + size <= s_range_end && span_free(address, size);
}

// The first free record, filled with a fresh uid; null when the table is full.
memory_block* take_record(u64 address, u64 size, const char* name) {
  for (memory_block& b : s_blocks) {
    if (b.in_use) continue;
    b.uid = s_next_uid++;
    b.address = static_cast<u32>(address);
    b.size = static_cast<u32>(size);
    std::snprintf(b.name, sizeof b.name, "%s", name);
    b.in_use = 1;
    return &b;
  }
  return nullptr;
}

memory_block* find_uid(u32 uid) {
  for (memory_block& b : s_blocks) {
    if (b.in_use && b.uid == uid) return &b;
  }
  return nullptr;
}

void print_allocation(const memory_block& b) {
  diag_print("kernel", diag_level::warning, "AllocPartition -> uid 0x%X at 0x%08X size %u (ends 0x%08X)\n", b.uid,
             b.address, b.size, b.address + b.size);
}

u64 blocks_total() {
  u64 total = 0;
  for (const memory_block& b : s_blocks) {
    if (b.in_use) total += b.size;
  }
  return total;
}

// Argument n of sceKernelPrintf (1 = the first after the format).
u32 printf_arg(int n) {
  if (n <= 7) return arg_u32(n);
  return psp_load_u32(guest_regs.r[R_SP] + 4 * static_cast<u32>(n));
}

}  // namespace

void sysmem_reset() {
  std::memset(s_blocks, 0, sizeof s_blocks);
  s_range_start = SYSMEM_USER_START;
  s_range_end = SYSMEM_USER_END;
  s_next_uid = FIRST_UID;
}

u32 sysmem_alloc(u32 size, bool high_end) {
  const u64 bytes = block_size(size);
  const u64 address = high_end ? fit_high(bytes, BLOCK_UNIT) : fit_low(bytes, BLOCK_UNIT);
  if (address == 0) return 0;
  memory_block* b = take_record(address, bytes, "internal");
  if (!b) return 0;
  print_allocation(*b);
  return b->address;
}

u32 sysmem_reserve_range(u32 address, u32 size, const char* name) {
  const u64 bytes = block_size(size);
  if (!fixed_fits(address, bytes)) return 0;
  if (!name || !*name) name = "reserved";
  memory_block* b = take_record(address, bytes, name);
  if (!b) return 0;
  diag_print("kernel", diag_level::warning, "AllocPartition -> 0x%08X size %u reserved (%s)\n", b->address, b->size,
             b->name);
  return b->address;
}

void sysmem_free_at(u32 address) {
  for (memory_block& b : s_blocks) {
    if (b.in_use && b.address == address) {
      b.in_use = 0;
      return;
    }
  }
}

u32 sysmem_free_size() { return static_cast<u32>((s_range_end - s_range_start) - blocks_total()); }

// SceUID sceKernelAllocPartitionMemory(int partition, const char* name, int type, u32 size, u32 address)
//   -> uid; 0x80020191 bad type or alignment, 0x80020190 no gap, no record or fixed address taken
// Types: 0 low, 1 high, 2 at address, 3 low aligned, 4 high aligned (alignment in address).
void sceKernelAllocPartitionMemory() {
  const u32 type = arg_u32(2);
  u64 alignment = BLOCK_UNIT;
  if (type == 3 || type == 4) {
    const u64 asked = arg_u32(4);
    if (asked != 0) {
      if ((asked & (asked - 1)) != 0) {
        set_v0(ERR_ILLEGAL_ATTR);
        return;
      }
      if (asked > alignment) alignment = asked;
    }
  }
  const u64 size = block_size(arg_u32(3));
  u64 address = 0;
  switch (type) {
    case 0:
    case 3:
      address = fit_low(size, alignment);
      break;
    case 1:
    case 4:
      address = fit_high(size, alignment);
      break;
    case 2:
      address = fixed_fits(arg_u32(4), size) ? arg_u32(4) : 0;
      break;
    default:
      set_v0(ERR_ILLEGAL_ATTR);
      return;
  }
  if (address == 0) {
    set_v0(ERR_NO_MEMORY);
    return;
  }
  char name[NAME_SIZE];
  psp_read_string(arg_ptr(1), name, sizeof name);
  memory_block* b = take_record(address, size, name);
  if (!b) {
    set_v0(ERR_NO_MEMORY);
    return;
  }
  print_allocation(*b);
  set_v0(b->uid);
}

// int sceKernelFreePartitionMemory(SceUID uid) -> 0, or 0x800201A2 for an unknown uid
void sceKernelFreePartitionMemory() {
  memory_block* b = find_uid(arg_u32(0));
  if (!b) {
    set_v0(ERR_UNKNOWN_UID);
    return;
  }
  b->in_use = 0;
  set_v0(0);
}

// void* sceKernelGetBlockHeadAddr(SceUID uid) -> the block's address, 0 for an unknown uid
void sceKernelGetBlockHeadAddr() {
  const u32 uid = arg_u32(0);
  const memory_block* b = find_uid(uid);
  const u32 address = b ? b->address : 0;
  const u32 size = b ? b->size : 0;
  const u32 end = b ? b->address + b->size : 0;
  diag_print("kernel", diag_level::warning, "GetBlockHeadAddr(uid=0x%X) -> 0x%08X (size %u, ends 0x%08X)\n", uid,
             address, size, end);
  set_v0(address);
}

// SceSize sceKernelMaxFreeMemSize(void) -> total free bytes of the user range
void sceKernelMaxFreeMemSize() { set_v0(sysmem_free_size()); }

// int sceKernelPrintf(const char* format, ...) -> 0. Flags, width, precision and length are
// read past and ignored; arguments are words in a1-a3, t0-t3, then on the stack.
void sceKernelPrintf() {
  char format[PRINTF_TEXT_SIZE];
  psp_read_string(arg_ptr(0), format, sizeof format);
  std::string out;
  int next = 1;
  char number[24];
  for (const char* p = format; *p;) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    ++p;
    while (*p && std::strchr("-+ #0123456789.lhz", *p)) ++p;
    if (!*p) break;
    const char conversion = *p++;
    switch (conversion) {
      case '%':
        out += '%';
        break;
      case 'd':
      case 'i':
        std::snprintf(number, sizeof number, "%d", static_cast<s32>(printf_arg(next++)));
        out += number;
        break;
      case 'u':
        std::snprintf(number, sizeof number, "%u", printf_arg(next++));
        out += number;
        break;
      case 'x':
        std::snprintf(number, sizeof number, "%x", printf_arg(next++));
        out += number;
        break;
      case 'X':
        std::snprintf(number, sizeof number, "%X", printf_arg(next++));
        out += number;
        break;
      case 'p':
        std::snprintf(number, sizeof number, "0x%08X", printf_arg(next++));
        out += number;
        break;
      case 'c':
        out += static_cast<char>(printf_arg(next++));
        break;
      case 's': {
        char text[PRINTF_TEXT_SIZE];
        psp_read_string(printf_arg(next++), text, sizeof text);
        out += text;
        break;
      }
      default:
        out += '%';
        out += conversion;
        break;
    }
  }
  std::fwrite(out.data(), 1, out.size(), stderr);
  set_v0(0);
}

void sysmem_register() {
  static const hle_function TABLE[] = {
      {firmware::sceKernelAllocPartitionMemory, sceKernelAllocPartitionMemory},
      {firmware::sceKernelFreePartitionMemory, sceKernelFreePartitionMemory},
      {firmware::sceKernelGetBlockHeadAddr, sceKernelGetBlockHeadAddr},
      {firmware::sceKernelMaxFreeMemSize, sceKernelMaxFreeMemSize},
      {firmware::sceKernelSetCompiledSdkVersion, hle_return_zero},
      {firmware::sceKernelSetCompilerVersion, hle_return_zero},
      {firmware::sceKernelPrintf, sceKernelPrintf},
      {firmware::sceKernelSetCompiledSdkVersion500_505, hle_return_zero},
  };
  hle_register_functions(TABLE);
}
