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
  const s32 k1 = VAG_K1[filter];
  const s32 k2 = VAG_K2[filter];
  s32 h1 = *history1;
  s32 h2 = *history2;
  for (int i = 0; i < VAG_BLOCK_SAMPLES; ++i) {
    const u32 byte = block[2 + i / 2];
    const u32 nibble = (i & 1) ? (byte >> 4) : (byte & 0xF);
    // Sign-extend the nibble: 8..15 are -8..-1.
    const s32 value = static_cast<s32>(nibble ^ 8) - 8;
    s32 sample = ((h1 * k1 + h2 * k2) >> 6) + ((value * 4096) >> shift);
    if (sample > 32767) sample = 32767;
    if (sample < -32768) sample = -32768;
    out[i] = static_cast<s16>(sample);
    h2 = h1;
    h1 = sample;
  }
  *history1 = h1;
  *history2 = h2;
  return block[1];
}
