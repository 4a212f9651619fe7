// PlayStation ADPCM block decoding.
#include "host/audio/vag.h"

namespace {

// The SPU's prediction coefficients (in 1/64): filters 0-4.
constexpr s32 VAG_K1[5] = {0, 60, 115, 98, 122};
constexpr s32 VAG_K2[5] = {0, 0, -52, -55, -60};

}  // namespace

u32 vag_decode_block(const u8* block, s32* history1, s32* history2, s16* out) {
  const u32 head = block[0];
  const int shift = static_cast<int>(head & 0xF);
  const int filter = head >= 0x50 ? 0 : static_cast<int>(head >> 4);
  // The 4-bit value scaled into place: (nibble * 4096) >> shift, off the prediction's chain.
  s32 scaled[VAG_BLOCK_SAMPLES];
  for (int i = 0; i < VAG_BLOCK_SAMPLES; i += 2) {
    const u32 byte = block[2 + i / 2];
    // Sign-extend each nibble: 8..15 are -8..-1.
    scaled[i] = ((static_cast<s32>(byte & 0xF) ^ 8) - 8) * 4096 >> shift;
    scaled[i + 1] = ((static_cast<s32>(byte >> 4) ^ 8) - 8) * 4096 >> shift;
  }
  s32 h1 = *history1;
  s32 h2 = *history2;
  if (filter == 0) {
    // No prediction: every sample stands alone (and fits 16 bits: at most 7 * 4096).
    for (int i = 0; i < VAG_BLOCK_SAMPLES; ++i) out[i] = static_cast<s16>(scaled[i]);
    h1 = scaled[27];
    h2 = scaled[26];
  } else {
    const s32 k1 = VAG_K1[filter];
    const s32 k2 = VAG_K2[filter];
    // ((h1 k1 + h2 k2) >> 6) + n equals (h1 k1 + h2 k2 + 64 n) >> 6, which leaves one multiply,
    // one add and one shift on the chain from sample to sample. Clamping is only needed when a
    // sample leaves 16 bits, which well-formed data rarely does: decode unclamped first, and
    // decode again with clamping when any sample overflowed.
    s32 a1 = h1, a2 = h2, low = 0, high = 0;
    for (int i = 0; i < VAG_BLOCK_SAMPLES; ++i) {
      const s32 sample = (a1 * k1 + (a2 * k2 + scaled[i] * 64)) >> 6;
      out[i] = static_cast<s16>(sample);
      low = sample < low ? sample : low;
      high = sample > high ? sample : high;
      a2 = a1;
      a1 = sample;
    }
    if (low >= -32768 && high <= 32767) {
      h1 = a1;
      h2 = a2;
    } else {
      for (int i = 0; i < VAG_BLOCK_SAMPLES; ++i) {
        s32 sample = ((h1 * k1 + h2 * k2) >> 6) + scaled[i];
        sample = sample > 32767 ? 32767 : (sample < -32768 ? -32768 : sample);
        out[i] = static_cast<s16>(sample);
        h2 = h1;
        h1 = sample;
      }
    }
  }
  *history1 = h1;
  *history2 = h2;
  return block[1];
}
