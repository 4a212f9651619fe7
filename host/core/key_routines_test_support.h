// Tests' instruments for the key routines: Allegrex instruction words of the forms a key
// routine is made of, routines assembled from them with chosen constants, a reference scrambler
// over those constants, and a synthetic executable (ELF32 MIPS, little-endian, fixed address)
// with the routines and data placed where the game has them.
#pragma once

#include <cstring>
#include <vector>

#include "host/core/game_hooks.h"
#include "host/core/types.h"

namespace key_test {

// Registers by number.
constexpr u32 ZERO = 0, AT = 1, V0 = 2, V1 = 3, A0 = 4, A1 = 5, T0 = 8, T1 = 9, T2 = 10, T3 = 11, RA = 31;

constexpr u32 i_type(u32 op, u32 rs, u32 rt, u32 imm) { return op << 26 | rs << 21 | rt << 16 | (imm & 0xFFFF); }
constexpr u32 r_type(u32 rs, u32 rt, u32 rd, u32 sa, u32 funct) {
  return rs << 21 | rt << 16 | rd << 11 | sa << 6 | funct;
}
constexpr u32 nop() { return 0; }
constexpr u32 lui(u32 rt, u32 imm) { return i_type(0x0F, 0, rt, imm); }
constexpr u32 ori(u32 rt, u32 rs, u32 imm) { return i_type(0x0D, rs, rt, imm); }
constexpr u32 addiu(u32 rt, u32 rs, u32 imm) { return i_type(0x09, rs, rt, imm); }
constexpr u32 andi(u32 rt, u32 rs, u32 imm) { return i_type(0x0C, rs, rt, imm); }
constexpr u32 lw(u32 rt, u32 offset, u32 base) { return i_type(0x23, base, rt, offset); }
constexpr u32 sw(u32 rt, u32 offset, u32 base) { return i_type(0x2B, base, rt, offset); }
constexpr u32 beq(u32 rs, u32 rt, s32 words) { return i_type(0x04, rs, rt, static_cast<u32>(words)); }
constexpr u32 bne(u32 rs, u32 rt, s32 words) { return i_type(0x05, rs, rt, static_cast<u32>(words)); }
constexpr u32 sll(u32 rd, u32 rt, u32 sa) { return r_type(0, rt, rd, sa, 0x00); }
constexpr u32 srl(u32 rd, u32 rt, u32 sa) { return r_type(0, rt, rd, sa, 0x02); }
constexpr u32 jr_ra() { return r_type(RA, 0, 0, 0, 0x08); }
constexpr u32 movz(u32 rd, u32 rs, u32 rt) { return r_type(rs, rt, rd, 0, 0x0A); }
constexpr u32 brk() { return r_type(0, 0, 0, 0, 0x0D); }
constexpr u32 mfhi(u32 rd) { return r_type(0, 0, rd, 0, 0x10); }
constexpr u32 mflo(u32 rd) { return r_type(0, 0, rd, 0, 0x12); }
constexpr u32 mult(u32 rs, u32 rt) { return r_type(rs, rt, 0, 0, 0x18); }
constexpr u32 multu(u32 rs, u32 rt) { return r_type(rs, rt, 0, 0, 0x19); }
constexpr u32 div(u32 rs, u32 rt) { return r_type(rs, rt, 0, 0, 0x1A); }
constexpr u32 divu(u32 rs, u32 rt) { return r_type(rs, rt, 0, 0, 0x1B); }
constexpr u32 addu(u32 rd, u32 rs, u32 rt) { return r_type(rs, rt, rd, 0, 0x21); }
constexpr u32 teq(u32 rs, u32 rt) { return r_type(rs, rt, 0, 0, 0x34); }

// A constant below 0x10000 into rt, as a compiler writes it: addiu from zero when it is below
// 0x8000, else ori.
constexpr u32 li(u32 rt, u32 value) { return value < 0x8000 ? addiu(rt, ZERO, value) : ori(rt, ZERO, value); }

// The object's two state words, at offsets a 16-bit displacement reaches (the save image's) or
// past it (the disc loader's, formed with lui and addu).
struct state_words {
  u32 offset1;
  u32 offset2;
};

// `base` := a0 + the higher part of an offset; the displacement of `offset` from it.
inline void object_base(std::vector<u32>& code, u32 base, u32 offset) {
  const u32 high = (offset + 0x8000) >> 16;
  if (high != 0) {
    code.push_back(lui(base, high));
    code.push_back(addu(base, A0, base));
  } else {
    code.push_back(addu(base, A0, ZERO));
  }
}
inline u32 displacement(u32 offset) { return offset & 0xFFFF; }

// A seed routine: both halves stored, then each tested against 0 by a branch over the store of
// its constant zero seed.
inline std::vector<u32> seed_routine(const key_stream_constants& k, state_words s) {
  std::vector<u32> c;
  object_base(c, T0, s.offset1);
  object_base(c, T1, s.offset2);
  c.push_back(andi(V0, A1, 0xFFFF));
  c.push_back(srl(V1, A1, 16));
  c.push_back(bne(V0, ZERO, 3));
  c.push_back(sw(V0, displacement(s.offset1), T0));
  c.push_back(li(V0, k.zero_seed[0]));
  c.push_back(sw(V0, displacement(s.offset1), T0));
  c.push_back(bne(V1, ZERO, 3));
  c.push_back(sw(V1, displacement(s.offset2), T1));
  c.push_back(li(V1, k.zero_seed[1]));
  c.push_back(sw(V1, displacement(s.offset2), T1));
  c.push_back(jr_ra());
  c.push_back(nop());
  return c;
}

// Where a step routine's multiplier comes from: an immediate, or a word of the executable's data
// (at `data` + 4 * index: multiplier 1, modulus 1, multiplier 2, modulus 2).
struct constant_source {
  bool from_data;
  u32 data;
};

inline void load_constant(std::vector<u32>& c, u32 rt, u32 value, u32 index, constant_source src) {
  if (!src.from_data) {
    c.push_back(li(rt, value));
    return;
  }
  const u32 address = src.data + 4 * index;
  c.push_back(lui(AT, (address + 0x8000) >> 16));
  c.push_back(lw(rt, address & 0xFFFF, AT));
}

// A step routine: each generator's state loaded, multiplied by its multiplier, divided by its
// modulus (with the compiler's zero-divisor trap), the remainder stored; v0 = s2 << 16 + s1.
inline std::vector<u32> next_routine(const key_stream_constants& k, state_words s, constant_source src = {}) {
  std::vector<u32> c;
  object_base(c, T0, s.offset1);
  object_base(c, T1, s.offset2);
  for (u32 g = 0; g < 2; ++g) {
    const u32 base = g == 0 ? T0 : T1;
    const u32 off = displacement(g == 0 ? s.offset1 : s.offset2);
    c.push_back(lw(V0, off, base));
    load_constant(c, T2, k.multiplier[g], 2 * g, src);
    load_constant(c, T3, k.modulus[g], 2 * g + 1, src);
    c.push_back(multu(V0, T2));
    c.push_back(mflo(V0));
    c.push_back(divu(V0, T3));
    c.push_back(bne(T3, ZERO, 2));
    c.push_back(nop());
    c.push_back(brk());
    c.push_back(mfhi(g == 0 ? A1 : V1));
    c.push_back(sw(g == 0 ? A1 : V1, off, base));
  }
  c.push_back(sll(V0, V1, 16));
  c.push_back(jr_ra());
  c.push_back(addu(V0, V0, A1));
  return c;
}

// The reference key stream over chosen constants.
struct reference_stream {
  key_stream_constants k;
  u32 s1 = 0, s2 = 0;
  void seed(u32 v) {
    s1 = v & 0xFFFF;
    s2 = v >> 16;
    if (s1 == 0) s1 = k.zero_seed[0];
    if (s2 == 0) s2 = k.zero_seed[1];
  }
  u32 next() {
    s1 = (s1 * k.multiplier[0]) % k.modulus[0];
    s2 = (s2 * k.multiplier[1]) % k.modulus[1];
    return (s2 << 16) + s1;
  }
};

// Scrambles `bytes` (a multiple of 4) as the disc data is: each word exclusive-or the next key
// word, then each byte through the inverse of `substitution` (so that the game's substitution
// comes first when it de-scrambles).
inline void disc_scramble(std::vector<u8>& bytes, const u8 (&substitution)[256], reference_stream& keys) {
  u8 inverse[256];
  for (u32 v = 0; v < 256; ++v) inverse[substitution[v]] = static_cast<u8>(v);
  for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
    u32 word = 0;
    std::memcpy(&word, &bytes[at], 4);
    word ^= keys.next();
    std::memcpy(&bytes[at], &word, 4);
    for (int k = 0; k < 4; ++k) bytes[at + k] = inverse[bytes[at + k]];
  }
}

// A permutation of the byte values that is not the identity.
inline void sample_substitution(u8 (&table)[256]) {
  for (u32 v = 0; v < 256; ++v) table[v] = static_cast<u8>(v * 167 + 13);
}

struct segment {
  u32 vaddr;
  std::vector<u8> bytes;
};

// A fixed-address executable of the given segments, entry at the first one's start.
inline std::vector<u8> executable(const std::vector<segment>& segments) {
  const u32 phoff = 52, phsize = 32;
  u32 offset = phoff + phsize * static_cast<u32>(segments.size());
  offset = (offset + 15) & ~15u;
  std::vector<u8> f(offset, 0);
  auto put16 = [&f](u32 at, u32 v) {
    f[at] = static_cast<u8>(v);
    f[at + 1] = static_cast<u8>(v >> 8);
  };
  auto put32 = [&f](u32 at, u32 v) {
    for (int k = 0; k < 4; ++k) f[at + k] = static_cast<u8>(v >> (8 * k));
  };
  const u8 ident[] = {0x7F, 'E', 'L', 'F', 1, 1, 1};
  std::memcpy(f.data(), ident, sizeof ident);
  put16(16, 2);  // ET_EXEC
  put16(18, 8);  // EM_MIPS
  put32(20, 1);
  put32(24, segments.empty() ? 0 : segments[0].vaddr);
  put32(28, phoff);
  put16(40, 52);
  put16(42, phsize);
  put16(44, static_cast<u32>(segments.size()));
  put16(46, 40);
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const u32 ph = phoff + phsize * static_cast<u32>(i);
    const u32 size = static_cast<u32>(segments[i].bytes.size());
    put32(ph + 0, 1);  // PT_LOAD
    put32(ph + 4, static_cast<u32>(f.size()));
    put32(ph + 8, segments[i].vaddr);
    put32(ph + 12, segments[i].vaddr);
    put32(ph + 16, size);
    put32(ph + 20, size);
    f.insert(f.end(), segments[i].bytes.begin(), segments[i].bytes.end());
  }
  return f;
}

// Places the words at `address` inside a segment that starts at `base`.
inline void place(segment& s, u32 address, const std::vector<u32>& words) {
  const u32 at = address - s.vaddr;
  if (s.bytes.size() < at + 4 * words.size()) s.bytes.resize(at + 4 * words.size(), 0);
  for (std::size_t i = 0; i < words.size(); ++i) {
    for (int k = 0; k < 4; ++k) s.bytes[at + 4 * i + k] = static_cast<u8>(words[i] >> (8 * k));
  }
}
inline void place_bytes(segment& s, u32 address, const u8* bytes, std::size_t n) {
  const u32 at = address - s.vaddr;
  if (s.bytes.size() < at + n) s.bytes.resize(at + n, 0);
  std::memcpy(&s.bytes[at], bytes, n);
}

}  // namespace key_test
