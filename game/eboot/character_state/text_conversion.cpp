// UTF-8 and UTF-16 conversion: reading and writing one code point through a text pointer held
// in guest memory, and the two zero-terminated string converters, which keep every character
// whole within the destination's size. All of them are leaves.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

// The replacement code points of the game's data, for what cannot be read or written.
constexpr u32 CODE_POINT_MAX = 0x10FFFF;

bool surrogate(u32 c) { return c >= 0xD800 && c <= 0xDFFF; }
bool high_surrogate(u32 u) { return u >= 0xD800 && u <= 0xDBFF; }
bool low_surrogate(u32 u) { return u >= 0xDC00 && u <= 0xDFFF; }

struct Decoded {
  u32 code;
  u32 next;
};

// One UTF-16 code point at p. A high surrogate and its partner are taken together whatever the
// partner is, except the terminating zero unit, which is left for the next read so that nothing
// past the string is read.
Decoded utf16_decode_at(u32 p) {
  const u32 u = psp_load_u16(p);
  if (high_surrogate(u)) {
    const u32 w = psp_load_u16(p + 2);
    if (w == 0) return {psp_load_u32(UTF16_REPLACEMENT), p + 2};
    if (!low_surrogate(w)) return {psp_load_u32(UTF16_REPLACEMENT), p + 4};
    return {0x10000 + (((u & 0x3FF) << 10) | (w & 0x3FF)), p + 4};
  }
  if (low_surrogate(u)) return {psp_load_u32(UTF16_REPLACEMENT), p + 2};
  return {u, p + 2};
}

// One UTF-8 code point at p. Continuation bytes are taken by their low six bits untested, as
// the game does, but a sequence that the terminating zero cuts short ends at the zero (which is
// left for the next read) with the replacement code point.
Decoded utf8_decode_at(u32 p) {
  const u32 b = psp_load_u8(p);
  if (b < 0x80) return {b, p + 1};
  if (((b + 62) & 0xFF) >= 51) return {psp_load_u32(UTF8_REPLACEMENT), p + 1};
  u32 v = b & 0x7F, limit = 64, q = p + 1;
  do {
    const u32 c = psp_load_u8(q);
    if (c == 0) return {psp_load_u32(UTF8_REPLACEMENT), q};
    v = ((v & (limit - 1)) << 6) | (c & 0x3F);
    q += 1;
    limit <<= 5;
  } while (v >= limit);
  return {v, q};
}

// Writes c at p as one or two UTF-16 units; returns the bytes written.
u32 utf16_encode_at(u32 p, u32 c) {
  if (c > CODE_POINT_MAX || surrogate(c)) c = psp_load_u32(UTF16_REPLACEMENT);
  if (c <= 0xFFFF) {
    psp_store_u16(p, c & 0xFFFF);
    return 2;
  }
  const u32 d = c - 0x10000;
  psp_store_u16(p, ((d >> 10) + 0xD800) & 0xFFFF);
  psp_store_u16(p + 2, ((d & 0x3FF) + 0xDC00) & 0xFFFF);
  return 4;
}

// The UTF-8 bytes of c, the last continuation byte written first; returns their count.
u32 utf8_encode_to(u8* out, u32 c) {
  if (c > CODE_POINT_MAX || surrogate(c)) c = psp_load_u32(UTF8_REPLACEMENT);
  if (c < 0x80) {
    out[0] = static_cast<u8>(c);
    return 1;
  }
  u32 n = 1, limit = 2048;
  while (c >= limit) {
    limit <<= 5;
    n += 1;
  }
  for (u32 k = n; k >= 1; --k) {
    out[k] = static_cast<u8>(0x80 | (c & 0x3F));
    c >>= 6;
  }
  out[0] = static_cast<u8>(((0xFFu << (7 - n)) & 0xFF) | (c & ((1u << (6 - n)) - 1)));
  return n + 1;
}

}  // namespace

// 0x088dd3ec utf16_decode_next
// v0 the code point and t1 the advanced pointer at 0x088dd44c (the replacement) and 0x088dd450
// (the pointer stored back).
KIT_ENTRIES(utf16_decode_next, inner(0x088dd44c), inner(0x088dd450));
KIT_BODY(utf16_decode_next) {
  KIT_BEGIN(utf16_decode_next);
  {
    const Decoded d = utf16_decode_at(psp_load_u32(reg(R_A0)));
    reg(R_V0) = d.code;
    reg(R_T1) = d.next;
  }
  goto store;
  KIT_LABEL(0x088dd44c);
  reg(R_V0) = psp_load_u32(UTF16_REPLACEMENT);
store:
  KIT_LABEL(0x088dd450);
  psp_store_u32(reg(R_A0), reg(R_T1));
  KIT_RETURN();
  KIT_END();
}

// 0x088dd46c utf16_encode_next
KIT_BODY(utf16_encode_next) {
  KIT_ENTER(utf16_encode_next);
  const u32 p = psp_load_u32(reg(R_A0));
  psp_store_u32(reg(R_A0), p + utf16_encode_at(p, reg(R_A1)));
  KIT_RETURN();
}

// 0x088dd4e0 utf8_decode_next
// v0 the code point and t1 the advanced pointer at 0x088dd4fc (one byte taken as it is),
// 0x088dd500 (the replacement) and 0x088dd52c (the pointer stored back).
KIT_ENTRIES(utf8_decode_next, inner(0x088dd4fc), inner(0x088dd500), inner(0x088dd52c));
KIT_BODY(utf8_decode_next) {
  KIT_BEGIN(utf8_decode_next);
  {
    const Decoded d = utf8_decode_at(psp_load_u32(reg(R_A0)));
    reg(R_V0) = d.code;
    reg(R_T1) = d.next;
  }
  goto store;
  KIT_LABEL(0x088dd4fc);
  reg(R_T1) = psp_load_u32(reg(R_A0)) + 1;
  reg(R_V0) = psp_load_u8(reg(R_T1) - 1);
  goto store;
  KIT_LABEL(0x088dd500);
  reg(R_V0) = psp_load_u32(UTF8_REPLACEMENT);
store:
  KIT_LABEL(0x088dd52c);
  psp_store_u32(reg(R_A0), reg(R_T1));
  KIT_RETURN();
  KIT_END();
}

// 0x088dd55c utf8_encode_next
// t1 the byte count at 0x088dd5a8 (one byte), 0x088dd5bc (the multi-byte forms) and
// 0x088dd604 (the pointer stored back).
KIT_ENTRIES(utf8_encode_next, inner(0x088dd5a8), inner(0x088dd5bc), inner(0x088dd604));
KIT_BODY(utf8_encode_next) {
  KIT_BEGIN(utf8_encode_next);
  goto encode;
  KIT_LABEL(0x088dd5a8);
  psp_store_u8(psp_load_u32(reg(R_A0)), reg(R_A1) & 0xFF);
  reg(R_T1) = 1;
  goto store;
  KIT_LABEL(0x088dd5bc);
encode : {
  u8 bytes[8];
  reg(R_T1) = utf8_encode_to(bytes, reg(R_A1));
  const u32 p = psp_load_u32(reg(R_A0));
  for (u32 i = 0; i < reg(R_T1); ++i) psp_store_u8(p + i, bytes[i]);
}
store:
  KIT_LABEL(0x088dd604);
  psp_store_u32(reg(R_A0), psp_load_u32(reg(R_A0)) + reg(R_T1));
  KIT_RETURN();
  KIT_END();
}

// 0x088dd638 utf8_to_utf16
// Across the loop: t0 the destination position, t1 the room left, t2 the source position, v0
// the count. 0x088dd674 reads one character, 0x088dd694 stores it, 0x088dd6dc terminates and
// 0x088dd6f4 returns.
KIT_ENTRIES(utf8_to_utf16, inner(0x088dd674), inner(0x088dd694), inner(0x088dd6dc), inner(0x088dd6f4));
KIT_BODY(utf8_to_utf16) {
  KIT_BEGIN(utf8_to_utf16);
  reg(R_V0) = 0;
  if (reg(R_A1) < 2) goto done;
  reg(R_T0) = reg(R_A0);
  reg(R_T1) = reg(R_A1) - 2;   // two bytes stay free for the terminating unit
  reg(R_T2) = reg(R_A2);
  for (;;) {
    KIT_LABEL(0x088dd674);  // one character
    {
      const Decoded d = utf8_decode_at(reg(R_T2));
      reg(R_T2) = d.next;
      reg(R_T3) = d.code;
    }
    if (reg(R_T3) == 0) break;
    KIT_LABEL(0x088dd694);  // stored whole or not at all
    {
      u32 c = reg(R_T3);
      if (c > CODE_POINT_MAX || surrogate(c)) c = psp_load_u32(UTF16_REPLACEMENT);
      const u32 k = c <= 0xFFFF ? 2 : 4;
      if (reg(R_T1) < k) break;
      reg(R_T1) -= k;
      reg(R_T0) += utf16_encode_at(reg(R_T0), reg(R_T3));
    }
    reg(R_V0) += 1;
  }
  KIT_LABEL(0x088dd6dc);
  psp_store_u16(reg(R_T0), 0);
done:
  KIT_LABEL(0x088dd6f4);
  KIT_RETURN();
  KIT_END();
}

// 0x088dd708 utf16_to_utf8
// Across the loop: t0 the destination position, t1 the room left, t2 the source position, v0
// the count. 0x088dd73c reads one character, 0x088dd758 stores it, 0x088dd798 terminates and
// 0x088dd7b0 returns.
KIT_ENTRIES(utf16_to_utf8, inner(0x088dd73c), inner(0x088dd758), inner(0x088dd798), inner(0x088dd7b0));
KIT_BODY(utf16_to_utf8) {
  KIT_BEGIN(utf16_to_utf8);
  reg(R_V0) = 0;
  if (reg(R_A1) == 0) goto done;
  reg(R_T0) = reg(R_A0);
  reg(R_T1) = reg(R_A1) - 1;   // one byte stays free for the terminating zero
  reg(R_T2) = reg(R_A2);
  for (;;) {
    KIT_LABEL(0x088dd73c);  // one character
    {
      const Decoded d = utf16_decode_at(reg(R_T2));
      reg(R_T2) = d.next;
      reg(R_T3) = d.code;
    }
    if (reg(R_T3) == 0) break;
    KIT_LABEL(0x088dd758);  // stored whole or not at all
    {
      u8 bytes[8];
      const u32 k = utf8_encode_to(bytes, reg(R_T3));
      if (reg(R_T1) < k) break;
      reg(R_T1) -= k;
      for (u32 i = 0; i < k; ++i) psp_store_u8(reg(R_T0) + i, bytes[i]);
      reg(R_T0) += k;
    }
    reg(R_V0) += 1;
  }
  KIT_LABEL(0x088dd798);
  psp_store_u8(reg(R_T0), 0);
done:
  KIT_LABEL(0x088dd7b0);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
