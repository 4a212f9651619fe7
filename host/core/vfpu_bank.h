// The runtime side of the VFPU shared by every operation: operand expansion into bank slots, the
// s/t/d prefix state, reads and writes through the prefixes, the compatibility switch, traps and
// per-operation statistics. Translated code sees only host/core/vfpu.h. Only with the CPU token.
//
// Bank layout: register n (column c = n & 3, matrix m = (n >> 2) & 7, row r = (n >> 5) & 3)
// lives in guest_regs.v[c * 32 + m * 4 + r]. The read/write helpers are inline because every
// operation runs through them.
#pragma once

#include <bit>
#include <cstdio>

#include "host/core/guest_regs.h"
#include "host/core/types.h"

constexpr u32 VFPU_PREFIX_S = 0;
constexpr u32 VFPU_PREFIX_T = 1;
constexpr u32 VFPU_PREFIX_D = 2;
constexpr u32 VFPU_REVISION = 0x7772CEAB;
constexpr u32 VFPU_IDENTITY_SWIZZLE = 0xE4;
constexpr int VFPU_STATS_MAX = 32;
constexpr int VFPU_TRAP_MESSAGES = 16;

// Prefix words keep their values after use; only the flags (bit 0 s, bit 1 t, bit 2 d) are
// cleared by each operation, and a clear flag makes a word read back as its default.
struct vfpu_prefix_state {
  u32 word[3];
  u32 flags;
};
extern vfpu_prefix_state g_vfpu_prefix;

inline u32 vfpu_bits(f32 f) { return std::bit_cast<u32>(f); }
inline f32 vfpu_float(u32 bits) { return std::bit_cast<f32>(bits); }

inline bool vfpu_prefix_any() { return g_vfpu_prefix.flags != 0; }
inline void vfpu_clear_prefixes() { g_vfpu_prefix.flags = 0; }

[[gnu::always_inline]] inline int vfpu_single_slot(u32 reg) {
  return static_cast<int>((reg & 3) * 32 + ((reg >> 2) & 7) * 4 + ((reg >> 5) & 3));
}

// Where a vector operand's elements lie: element i is slot base + ((start + i) & 3) << shift,
// a column (shift 0) or a row (shift 5, a stride of 32) of one matrix, from position 0, or from
// 2 (pairs and quads) or 1 (triples) when bit 6 is set. A single register has only element 0.
struct vfpu_lane {
  int base;
  int start;
  int shift;
  [[gnu::always_inline]] int slot(int i) const { return base + (((start + i) & 3) << shift); }
};

[[gnu::always_inline]] inline vfpu_lane vfpu_vector_lane(u32 reg, u32 size) {
  if (size == 1) return {vfpu_single_slot(reg), 0, 0};
  const int m4 = static_cast<int>(((reg >> 2) & 7) * 4);
  const int low = static_cast<int>(reg & 3);
  const int start = (reg & 0x40) ? (size == 3 ? 1 : 2) : 0;
  if (reg & 0x20) return {m4 + low, start, 5};
  return {low * 32 + m4, start, 0};
}

// Slots of a vector operand of 1-4 elements: the element count, or 0 for any other size.
[[gnu::always_inline]] inline int vfpu_vector_indices(u32 reg, u32 size, int out[4]) {
  if (size - 1 > 3) return 0;
  const vfpu_lane lane = vfpu_vector_lane(reg, size);
  const int n = static_cast<int>(size);
  for (int i = 0; i < n; ++i) out[i] = lane.slot(i);
  return n;
}

// Slots of a matrix operand, out[i * 4 + j] = M[i][j]; always from the matrix's first row and
// column (bits 0, 1 and 6 are ignored). The size, or 0 outside 1-4.
[[gnu::always_inline]] inline int vfpu_matrix_indices(u32 reg, u32 size, int out[16]) {
  if (size - 1 > 3) return 0;
  const int m4 = static_cast<int>(((reg >> 2) & 7) * 4);
  const bool transposed = (reg & 0x20) != 0;
  const int n = static_cast<int>(size);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) out[i * 4 + j] = transposed ? j * 32 + m4 + i : i * 32 + m4 + j;
  }
  return n;
}

// The source-prefix constants by (absolute bit, swizzle): 0, 1, 2, 1/2, 3, 1/3, 1/4, 1/6.
inline constexpr u32 VFPU_PREFIX_CONSTANTS[8] = {
    0x00000000, 0x3F800000, 0x40000000, 0x3F000000,
    0x40400000, 0x3EAAAAAB, 0x3E800000, 0x3E2AAAAB,
};

// Swizzle, absolute value, constants and negation for elements 0..count-1; sign changes are bit
// operations, so NaN payloads pass untouched. Elements at or past count stay as they are.
inline void vfpu_apply_source_prefix(u32 w, f32 v[4], int count) {
  const f32 in[4] = {v[0], v[1], v[2], v[3]};
  for (int j = 0; j < count; ++j) {
    const u32 swizzle = (w >> (2 * j)) & 3;
    const u32 abs_bit = (w >> (8 + j)) & 1;
    u32 bits;
    if ((w >> (12 + j)) & 1) {
      bits = VFPU_PREFIX_CONSTANTS[abs_bit * 4 + swizzle];
    } else {
      bits = vfpu_bits(in[swizzle]);
      if (abs_bit) bits &= 0x7FFFFFFFu;
    }
    if ((w >> (16 + j)) & 1) bits ^= 0x80000000u;
    v[j] = vfpu_float(bits);
  }
}

// Reads operand 0 (s) or 1 (t): the slots into out[0..size-1], 0 beyond, then that operand's
// prefix when set. Returns the element count (0 for a size outside 1-4, out all 0).
[[gnu::always_inline]] inline int vfpu_read_vector(u32 operand, u32 reg, u32 size, f32 out[4]) {
  const int n = size - 1 > 3 ? 0 : static_cast<int>(size);
  const vfpu_lane lane = vfpu_vector_lane(reg, size);
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) out[i] = i < n ? guest_regs.v[lane.slot(i)] : 0.0f;
  if (g_vfpu_prefix.flags & (1u << operand)) vfpu_apply_source_prefix(g_vfpu_prefix.word[operand], out, n);
  return n;
}

void vfpu_note_result(const char* name, const f32 inputs[4], const f32 results[4]);

// Writes values[0..size-1] through the d prefix (write mask; saturation only when `floats`, so
// integer bits are never clamped) and clears all three prefix flags.
[[gnu::always_inline]] inline void vfpu_write_vector(u32 reg, u32 size, const f32 values[4], bool floats) {
  if (g_vfpu_prefix.flags != 0) [[unlikely]] vfpu_note_result("pfx", values, values);
  const int n = size - 1 > 3 ? 0 : static_cast<int>(size);
  const vfpu_lane lane = vfpu_vector_lane(reg, size);
  const u32 d = (g_vfpu_prefix.flags & (1u << VFPU_PREFIX_D)) ? g_vfpu_prefix.word[VFPU_PREFIX_D] : 0;
  if (d == 0) [[likely]] {
#pragma GCC unroll 4
    for (int i = 0; i < n; ++i) guest_regs.v[lane.slot(i)] = values[i];
  } else {
    for (int i = 0; i < n; ++i) {
      if ((d >> (8 + i)) & 1) continue;
      f32 x = values[i];
      if (floats) {
        // Comparisons are false for NaN, so a NaN is stored unchanged; -0.0 is not below 0.
        const u32 mode = (d >> (2 * i)) & 3;
        if (mode == 1) {
          if (x < 0.0f) x = 0.0f;
          else if (x > 1.0f) x = 1.0f;
        } else if (mode == 3) {
          if (x < -1.0f) x = -1.0f;
          else if (x > 1.0f) x = 1.0f;
        }
      }
      guest_regs.v[lane.slot(i)] = x;
    }
  }
  g_vfpu_prefix.flags = 0;
}

// Plain copies between M[i][j] and values[i * 4 + j]; no prefixes.
[[gnu::always_inline]] inline void vfpu_read_matrix(u32 reg, u32 size, f32 values[16]) {
  const int n = size - 1 > 3 ? 0 : static_cast<int>(size);
  const int m4 = static_cast<int>(((reg >> 2) & 7) * 4);
  const int si = (reg & 0x20) ? 1 : 32;
  const int sj = (reg & 0x20) ? 32 : 1;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) values[i * 4 + j] = guest_regs.v[m4 + i * si + j * sj];
  }
}
[[gnu::always_inline]] inline void vfpu_write_matrix(u32 reg, u32 size, const f32 values[16]) {
  const int n = size - 1 > 3 ? 0 : static_cast<int>(size);
  const int m4 = static_cast<int>(((reg >> 2) & 7) * 4);
  const int si = (reg & 0x20) ? 1 : 32;
  const int sj = (reg & 0x20) ? 32 : 1;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) guest_regs.v[m4 + i * si + j * sj] = values[i * 4 + j];
  }
}

// True when TARROW_VFPU_COMPAT lists the name (",1," lists every name). The variable is read on
// the first call and cached for the run.
bool vfpu_compat_enabled(const char* name);
// Counts a trap; the first 16 print a line, the 17th a suppression line, later ones nothing.
void vfpu_trap(u32 guest_address, const char* name);
u64 vfpu_trap_count();
// "VFPU new ops (calls, NaN/inf results): name calls/naninf ..." on one line; the form without
// a stream prints to standard output and fits the end-of-run report's hook.
void vfpu_print_stats(std::FILE* out);
void vfpu_print_stats();

// Back to the start-of-run state: prefixes clear, no statistics or traps, the compatibility
// variable unread. For tests and a fresh run.
void vfpu_state_reset();

// Shared arithmetic: the square root of every operation that takes one, and the float to
// integer conversion of vf2iz/vf2in/vf2iu/vf2id (op 18, 20, 21, 22; others truncate).
f32 vfpu_sqrt(f32 x);
s32 vfpu_float_to_int(f32 x, u32 scale, u32 op);
