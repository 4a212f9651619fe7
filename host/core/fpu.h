// FPU compare and signed divide: the two MIPS operations whose special cases a plain native
// operation would get wrong. Pure apart from the divide's writes to hi and lo.
#pragma once

#include "host/core/types.h"

constexpr u32 FPU_CONDITION_BIT = 0x00800000;

// c.cond.s for condition 0-15 (only the low 4 bits count; 8-15 answer like 0-7): 0 or 1.
inline int psp_fpu_compare(u32 condition, f32 fs, f32 ft) {
  const bool unordered = fs != fs || ft != ft;
  switch (condition & 7) {
    case 0: return 0;
    case 1: return unordered;
    case 2: return !unordered && fs == ft;
    case 3: return unordered || fs == ft;
    case 4: return !unordered && fs < ft;
    case 5: return unordered || fs < ft;
    case 6: return !unordered && fs <= ft;
    default: return unordered || fs <= ft;
  }
}

// MIPS div: lo = quotient, hi = remainder, with the hardware's answers for a zero divisor and
// for 0x80000000 / -1 instead of a host fault.
void mips_div_helper(s32 dividend, s32 divisor);
