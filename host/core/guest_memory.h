// Guest memory: 32 MB RAM at 0x08000000, 2 MB VRAM seen through the 8 MB window at 0x04000000,
// and a 16 KB scratchpad at 0x00010000. Every address is masked with 0x3FFFFFFF first, so the
// cached, uncached and kernel mirrors reach the same bytes. Only the CPU token holder uses these
// routines on the guest's behalf; there is no lock.
//
// The loads and stores are inline (they run at every translated memory access); everything
// else, the write watch and the bad-access report among it, is out of line. Two builds of them:
// - The address window (x86-64 Linux): the guest's whole 4 GiB address space is one reservation
//   in which RAM, VRAM and the scratchpad appear at their guest addresses in every mirror and
//   nothing else is accessible, so an access is one move at window + address, with no range
//   test. A move that meets a hole faults; the fault handler reports it as the checked build
//   does (a load gives 0, a store is dropped) and the code runs on. The write watch makes its
//   page read-only, so a store costs nothing more while no watch is armed. The moves are inline
//   assembly, the forms the handler decodes; they are ordered among themselves through one token
//   object, so the compiler knows that a guest store changes no other variable (guest_regs stays
//   in registers).
// - The checked build (sanitizers, which must see every access and own the fault signal, and
//   other targets): the regions are fixed objects and each access tests its range; the write
//   watch lowers the stores' bound, so the common store makes one compare.
#pragma once

#include <cstddef>
#include <cstring>

#include "host/core/types.h"

constexpr u32 GUEST_ADDR_MASK = 0x3FFFFFFF;
constexpr u32 RAM_BASE = 0x08000000;
constexpr u32 RAM_SIZE = 0x02000000;
constexpr u32 VRAM_WINDOW_BASE = 0x04000000;
constexpr u32 VRAM_WINDOW_SIZE = 0x00800000;
constexpr u32 VRAM_SIZE = 0x00200000;
constexpr u32 SCRATCH_BASE = 0x00010000;
constexpr u32 SCRATCH_SIZE = 0x00004000;

// The regions' host bytes, null until psp_mem_init.
struct guest_memory_buffers {
  u8* ram;
  u8* vram;
  u8* scratch;
};
extern guest_memory_buffers guest_memory;

// The watched address, 0 when no watch is armed.
extern u32 g_watch_address;

// Zero-fills the three buffers and resets the bad-access count: 0, or -1 (with a message) when
// the address window could not be made.
int psp_mem_init();

// Host pointer to `length` bytes at a guest address, or null unless the span lies wholly inside
// one region. Lengths are checked in 64-bit arithmetic, so no length wraps.
u8* psp_mem_translate(u32 address, u64 length);

// Copies host bytes into guest memory: -1 when the span is not mapped, else 0.
int psp_mem_write(u32 address, const void* bytes, u64 length);

// Copies a zero-terminated guest string into `out`, at most size - 1 bytes, always terminated;
// size 0 leaves the buffer untouched. Unmapped bytes read as 0 and so end the string.
void psp_read_string(u32 address, char* out, std::size_t size);

// Arm the write watch (address 0: none); arming resets its message count.
void psp_watch_set(u32 address);
void psp_watch_set_value(u32 address, u32 value);

// Number of bad accesses so far (reported or not).
u64 psp_bad_access_count();

// Cold paths behind the inline routines.
u32 psp_load_slow(u32 address, int bytes);
void psp_store_slow(u32 address, u32 value, int bytes);
void psp_watch_check(u32 address, int bytes);

// A sanitizer's shadow memory takes the place the window needs: sanitized builds use plain arrays.
// GCC names the sanitizers with macros, Clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SKQL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SKQL_SANITIZED 1
#endif
#endif

#if defined(__x86_64__) && (defined(__linux__) || defined(_WIN32)) && !defined(SKQL_SANITIZED)
#define SKQL_GUEST_WINDOW 1
#else
#define SKQL_GUEST_WINDOW 0
#endif

namespace guest_memory_detail {

#if SKQL_GUEST_WINDOW

// The window's start, a constant so that no store or call makes the compiler load it again: guest
// address a is its byte a (psp_mem_init fails when the place was taken). The order token is never
// read or written; the moves name it so that the compiler keeps loads after the stores before
// them and assumes nothing else of a store. Each move is made as written (volatile), as the
// checked build's would be: a load of a bad address whose value goes unused is still reported.
constexpr u64 WINDOW_ADDRESS = 0x100000000000;  // 16 TiB, far from where Linux and Windows place anything
extern u8 g_access_order;

template <typename T>
inline u32 load(u32 address) {
  const u64 a = address;
  u32 v;
  if constexpr (sizeof(T) == 4) {
    asm volatile("movl (%1,%2), %0" : "=r"(v) : "r"(WINDOW_ADDRESS), "r"(a), "m"(g_access_order));
  } else if constexpr (sizeof(T) == 2) {
    asm volatile("movzwl (%1,%2), %0" : "=r"(v) : "r"(WINDOW_ADDRESS), "r"(a), "m"(g_access_order));
  } else {
    asm volatile("movzbl (%1,%2), %0" : "=r"(v) : "r"(WINDOW_ADDRESS), "r"(a), "m"(g_access_order));
  }
  return v;
}

template <typename T>
inline void store(u32 address, T value) {
  const u64 a = address;
  if constexpr (sizeof(T) == 4) {
    asm volatile("movl %3, (%1,%2)" : "+m"(g_access_order) : "r"(WINDOW_ADDRESS), "r"(a), "r"(value));
  } else if constexpr (sizeof(T) == 2) {
    asm volatile("movw %w3, (%1,%2)" : "+m"(g_access_order) : "r"(WINDOW_ADDRESS), "r"(a), "r"(value));
  } else {
    asm volatile("movb %b3, (%1,%2)" : "+m"(g_access_order) : "r"(WINDOW_ADDRESS), "r"(a), "q"(value));
  }
}

#else

// What guest_memory.ram points at once initialised; only the inline paths name it.
alignas(64) extern u8 g_ram[RAM_SIZE];
// The stores' fast path takes offsets below this: RAM_SIZE, or 0 while the write watch is armed
// (every store then takes the slow path, which watches).
extern u32 g_ram_store_end;

// The RAM offset of an address of any mirror; outside RAM, a value above RAM_SIZE. Subtracting
// before masking is the same modulo 2^30 and takes one instruction less (a lea, then the and):
// below RAM_BASE the result wraps to at least 2^30 - RAM_BASE, still far above RAM_SIZE.
constexpr u32 ram_offset(u32 address) { return (address - RAM_BASE) & GUEST_ADDR_MASK; }

template <typename T>
inline u32 load(u32 address) {
  const u32 offset = ram_offset(address);
  // The miss first, so the compiler lays the RAM path out straight, its branch not taken.
  if (offset > RAM_SIZE - sizeof(T)) [[unlikely]] return static_cast<T>(psp_load_slow(address, sizeof(T)));
  T v;
  std::memcpy(&v, g_ram + offset, sizeof(T));
  return v;
}

template <typename T>
inline void store(u32 address, T value) {
  // The offset is below 2^30, so adding the size cannot wrap.
  const u32 offset = ram_offset(address);
  if (offset + sizeof(T) > g_ram_store_end) [[unlikely]] {
    psp_store_slow(address, value, sizeof(T));
    return;
  }
  std::memcpy(g_ram + offset, &value, sizeof(T));
}

#endif

}  // namespace guest_memory_detail

inline u32 psp_load_u8(u32 address) { return guest_memory_detail::load<u8>(address); }
inline u32 psp_load_u16(u32 address) { return guest_memory_detail::load<u16>(address); }
inline u32 psp_load_u32(u32 address) { return guest_memory_detail::load<u32>(address); }
inline f32 psp_load_float(u32 address) {
  const u32 bits = psp_load_u32(address);
  f32 f;
  std::memcpy(&f, &bits, 4);
  return f;
}

inline void psp_store_u8(u32 address, u32 value) {
  guest_memory_detail::store<u8>(address, static_cast<u8>(value));
}
inline void psp_store_u16(u32 address, u32 value) {
  guest_memory_detail::store<u16>(address, static_cast<u16>(value));
}
inline void psp_store_u32(u32 address, u32 value) { guest_memory_detail::store<u32>(address, value); }
inline void psp_store_float(u32 address, f32 value) {
  u32 bits;
  std::memcpy(&bits, &value, 4);
  psp_store_u32(address, bits);
}
