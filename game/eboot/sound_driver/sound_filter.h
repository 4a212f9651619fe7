// The adaptive feedback filter: its parameter block and state, and the pass that the sound output
// thread runs over each mixed buffer and the stream threads over each decoded chunk. Per side,
// out[n] = in[n] + c * out[n - 2]; the scaled output is clamped and counted against a window, and
// the coefficients rise while few samples leave it and fall faster when many do.
#pragma once

#include <bit>

#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/filter_params.h"
#include "game_records/eboot/filter_state.h"

// The bit pattern 0x00800000 (the smallest normal float) means "keep" in a FilterParams word.
constexpr u32 FILTER_KEEP = 0x00800000;

constexpr u32 SOUND_FILTER_OUTPUT = 1;
constexpr u32 SOUND_FILTER_STREAM = 2;

struct FilterSteps {
  u32 up, down;  // the coefficient steps' bit patterns
};
constexpr FilterSteps OUTPUT_FILTER_STEPS = {0x3D4CCCCD, 0x3DCCCCCD};  // +0.05, -0.1
constexpr FilterSteps STREAM_FILTER_STEPS = {0x3CCCCCCD, 0x3E99999A};  // +0.025, -0.3

namespace sound_filter {

inline f32 load_f(u32 address) { return std::bit_cast<f32>(psp_load_u32(address)); }
inline void store_f(u32 address, f32 v) { psp_store_u32(address, std::bit_cast<u32>(v)); }

// The running values of one pass; counts are per side (lanes 0 and 2 left, 1 and 3 right).
struct Pass {
  f32 gain, c_max, c_min, upper, lower, limit, top, bottom;
  f32 h[4], c[4];
  u32 counts;  // guest address of the two side counts
};

inline Pass begin(u32 params, u32 state, u32 counts) {
  Pass p{};
  p.gain = load_f(params + FILTER_PARAMS_GAIN);
  p.c_max = load_f(params + FILTER_PARAMS_COEFFICIENT_MAX);
  p.c_min = load_f(params + FILTER_PARAMS_COEFFICIENT_MIN);
  p.upper = load_f(params + FILTER_PARAMS_CLAMP_UPPER);
  p.lower = load_f(params + FILTER_PARAMS_CLAMP_LOWER);
  p.limit = load_f(params + FILTER_PARAMS_COUNT_LIMIT);
  p.top = load_f(params + FILTER_PARAMS_WINDOW_TOP);
  p.bottom = load_f(params + FILTER_PARAMS_WINDOW_BOTTOM);
  for (u32 j = 0; j < 4; ++j) {
    p.h[j] = load_f(state + FILTER_STATE_HISTORY + 4 * j);
    p.c[j] = load_f(state + FILTER_STATE_COEFFICIENTS + 4 * j);
  }
  p.counts = counts;
  return p;
}

// One group of four samples (left, right of an even frame, then of the odd one), in place.
inline void group(Pass& p, u32 samples) {
  for (u32 j = 0; j < 4; ++j) {
    const f32 x = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(samples + 2 * j))));
    f32 y = p.c[j] * p.h[j] + p.gain * x;
    p.h[j] = y;
    if (y < p.lower) y = p.lower;
    if (!(y < p.upper)) y = p.upper;
    if (y > p.top || y < p.bottom) {
      const u32 side = p.counts + 4 * (j & 1);
      psp_store_u32(side, psp_load_u32(side) + 1);
    }
    psp_store_u16(samples + 2 * j, kit::trunc_w(kit::div_s(y, p.gain)));
  }
}

// Each side's coefficients up by the small step (to the largest) while its count stays within
// the limit, else down by the large step (to the smallest).
inline void adapt(Pass& p, const FilterSteps& steps) {
  for (u32 side = 0; side < 2; ++side) {
    const f32 count = static_cast<f32>(kit::as_signed(psp_load_u32(p.counts + 4 * side)));
    for (u32 j = side; j < 4; j += 2) {
      if (!(count > p.limit)) {
        p.c[j] = p.c[j] + std::bit_cast<f32>(steps.up);
        if (p.c[j] > p.c_max) p.c[j] = p.c_max;
      } else {
        p.c[j] = p.c[j] - std::bit_cast<f32>(steps.down);
        if (p.c[j] < p.c_min) p.c[j] = p.c_min;
      }
    }
  }
}

inline void end(const Pass& p, u32 state) {
  for (u32 j = 0; j < 4; ++j) {
    store_f(state + FILTER_STATE_HISTORY + 4 * j, p.h[j]);
    store_f(state + FILTER_STATE_COEFFICIENTS + 4 * j, p.c[j]);
  }
}

// The sound output's pass over one mixed buffer of 256 frames: counts from 0, one adaptation.
inline void output_pass(u32 buffer, u32 counts) {
  psp_store_u32(counts, 0);
  psp_store_u32(counts + 4, 0);
  Pass p = begin(OUTPUT_FILTER_PARAMS, OUTPUT_FILTER_STATE, counts);
  for (u32 g = 0; g < 128; ++g) group(p, buffer + 8 * g);
  adapt(p, OUTPUT_FILTER_STEPS);
  end(p, OUTPUT_FILTER_STATE);
}

// A stream's pass over `frames` frames: an adaptation after group 0 and after every 128 groups
// that follow, the counts restarting after each; what is counted after the last one is dropped.
inline void stream_pass(u32 buffer, u32 frames, u32 params, u32 state, u32 counts) {
  if (kit::as_signed(frames) <= 0) return;
  Pass p = begin(params, state, counts);
  for (u32 g = 0; g < frames / 2; ++g) {
    group(p, buffer + 8 * g);
    if (((4 * g) & 511) == 0) {
      adapt(p, STREAM_FILTER_STEPS);
      psp_store_u32(counts, 0);
      psp_store_u32(counts + 4, 0);
    }
  }
  end(p, state);
}

}  // namespace sound_filter
