// Test helpers for the VFPU: a fixture that starts every case from a cleared bank and a fresh
// prefix/compatibility state, and vector accessors by register number that compare bit patterns.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <limits>

#include "host/core/guest_regs.h"
#include "host/core/vfpu_bank.h"

namespace vfpu_test {

constexpr f32 NaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 INF = std::numeric_limits<f32>::infinity();
constexpr f32 DENORM = std::numeric_limits<f32>::denorm_min();
constexpr f32 FMAX = std::numeric_limits<f32>::max();

// The host's default NaN from invalid arithmetic (inf - inf, 0 / 0); expectations holding it
// accept any NaN, since its sign and payload are the host's.
constexpr u32 DEFAULT_NAN = 0xFFC00000;

inline u32 B(f32 f) { return vfpu_bits(f); }

inline bool same_bits(u32 got, u32 want) {
  if (want == DEFAULT_NAN) return (got & 0x7F800000u) == 0x7F800000u && (got & 0x007FFFFFu) != 0;
  return got == want;
}
inline f32 F(u32 bits) { return vfpu_float(bits); }

// Fills every slot with a distinct sentinel, so a write to the wrong slot shows.
inline void fill_sentinels() {
  for (u32 i = 0; i < 128; ++i) guest_regs.v[i] = F(0xDEAD0000u + i);
}

inline void set_vec(u32 reg, u32 size, std::initializer_list<f32> values) {
  int slots[4];
  const int n = vfpu_vector_indices(reg, size, slots);
  int i = 0;
  for (f32 v : values) {
    if (i < n) guest_regs.v[slots[i]] = v;
    ++i;
  }
}

inline void set_vec_bits(u32 reg, u32 size, std::initializer_list<u32> values) {
  int slots[4];
  const int n = vfpu_vector_indices(reg, size, slots);
  int i = 0;
  for (u32 v : values) {
    if (i < n) guest_regs.v[slots[i]] = F(v);
    ++i;
  }
}

// Bits of the vector's elements; elements past the size read as 0xDEADBEEF.
inline std::array<u32, 4> get_vec(u32 reg, u32 size) {
  std::array<u32, 4> out = {0xDEADBEEF, 0xDEADBEEF, 0xDEADBEEF, 0xDEADBEEF};
  int slots[4];
  const int n = vfpu_vector_indices(reg, size, slots);
  for (int i = 0; i < n; ++i) out[i] = B(guest_regs.v[slots[i]]);
  return out;
}

inline std::array<u32, 4> bits4(std::initializer_list<f32> values) {
  std::array<u32, 4> out = {0xDEADBEEF, 0xDEADBEEF, 0xDEADBEEF, 0xDEADBEEF};
  int i = 0;
  for (f32 v : values) out[i++] = B(v);
  return out;
}

// Ulp distance between two finite floats of the same sign, or between equal bit patterns.
inline u32 ulp_distance(f32 a, f32 b) {
  const s64 ia = static_cast<s32>(B(a)) < 0 ? -static_cast<s64>(B(a) & 0x7FFFFFFF) : static_cast<s64>(B(a));
  const s64 ib = static_cast<s32>(B(b)) < 0 ? -static_cast<s64>(B(b) & 0x7FFFFFFF) : static_cast<s64>(B(b));
  const s64 d = ia > ib ? ia - ib : ib - ia;
  return static_cast<u32>(d);
}

class VfpuFixture : public testing::Test {
 protected:
  void SetUp() override {
    unsetenv("TARROW_VFPU_COMPAT");
    psp_regs_clear();
    vfpu_state_reset();
  }
  void TearDown() override {
    unsetenv("TARROW_VFPU_COMPAT");
    vfpu_state_reset();
  }
};

}  // namespace vfpu_test
