// Unaligned word moves as the guest does them with partial-word loads and stores: a load reads
// the two aligned words that hold the four bytes, a store rewrites them, bytes outside the
// target range unchanged.
#pragma once

#include "game/kit/prelude.h"

namespace game::eboot::rtl {

inline u32 load_unaligned(u32 p) {
  const u32 shift = (p & 3) * 8;
  if (shift == 0) return psp_load_u32(p);
  const u32 lo = psp_load_u32(p & ~3u);
  const u32 hi = psp_load_u32((p + 3) & ~3u);
  return (lo >> shift) | (hi << (32 - shift));
}

inline void store_unaligned(u32 q, u32 value) {
  const u32 shift = (q & 3) * 8;
  if (shift == 0) {
    psp_store_u32(q, value);
    return;
  }
  // First the part in the aligned word that holds q + 3, then the part in the word that holds q.
  const u32 high_word = (q + 3) & ~3u;
  const u32 high_mask = 0xFFFFFFFFu >> (32 - shift);  // bytes of the high word that change
  psp_store_u32(high_word, (psp_load_u32(high_word) & ~high_mask) | (value >> (32 - shift)));
  const u32 low_word = q & ~3u;
  const u32 low_mask = 0xFFFFFFFFu << shift;
  psp_store_u32(low_word, (psp_load_u32(low_word) & ~low_mask) | (value << shift));
}

}  // namespace game::eboot::rtl
