// The content hash of the OpenGL renderer's texture cache: four independent 64-bit lanes over
// whole 32-byte blocks (so the multiplies overlap), folded together with the length, then the
// tail byte by byte. Only change detection rides on it; it is not a cryptographic hash.
#pragma once

#include <cstring>

#include "host/core/types.h"

inline u64 gl_content_hash(const u8* bytes, u64 n) {
  constexpr u64 PRIME = 0x100000001B3ull;
  u64 lane[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull, 0x27D4EB2F165667C5ull};
  const u64 blocks = n / 32;
  for (u64 b = 0; b < blocks; ++b) {
    for (int k = 0; k < 4; ++k) {
      u64 word;
      std::memcpy(&word, bytes + b * 32 + static_cast<u64>(k) * 8, 8);
      lane[k] ^= word;
      lane[k] *= PRIME;
      lane[k] ^= lane[k] >> 29;
    }
  }
  u64 hash = lane[0] ^ ((lane[1] ^ ((lane[2] ^ (lane[3] << 1)) << 1)) << 1) ^ n;
  for (u64 i = blocks * 32; i < n; ++i) hash = (hash ^ bytes[i]) * PRIME;
  return hash;
}
