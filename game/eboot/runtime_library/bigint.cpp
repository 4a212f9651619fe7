// Big-integer records and their arithmetic for the decimal conversions: a pool per record and
// size class, make from a word, multiply by a small factor and add, multiply, multiply by a
// power of five (squares of 5^4 cached), shift left, compare, subtract; and the conversions
// between doubles and records. Products and differences are formed from 16-bit halves, as the
// guest does, so every intermediate fits in 32 bits.
//
// Across the calls each routine keeps its values in s-registers (named per routine); its loops,
// which make no calls, run on t-registers.
#include <bit>
#include <utility>

#include "game/kit/prelude.h"

#include "game/eboot/runtime_library/bigint.h"
#include "game/eboot/runtime_library/reent_record.h"

namespace game::eboot {

using kit::reg;

namespace {

inline u32 ld(u32 a) { return psp_load_u32(a); }
inline void st(u32 a, u32 v) { psp_store_u32(a, v); }
inline u32 word(u32 b, u32 i) { return ld(b + BIG_INT_RECORD_WORDS + 4 * i); }
inline void set_word(u32 b, u32 i, u32 v) { st(b + BIG_INT_RECORD_WORDS + 4 * i, v); }

// bigint_to_double's walk down the words: s0 the record, s1 the index of the word last taken;
// the word below it, or 0 once the words are used up.
inline u32 next_lower_word() {
  if (static_cast<s32>(kit::reg(R_S1)) <= 0) return 0;
  kit::reg(R_S1) -= 1;
  return word(kit::reg(R_S0), kit::reg(R_S1));
}

}  // namespace

// 0x0880d8c4 bigint_alloc: a0 record (s0), a1 size class (s1); v0 = a record with no words in
// use and sign 0, or 0.
constexpr kit::frame_layout BIGINT_ALLOC_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};
KIT_ENTRIES(bigint_alloc, inner(0x0880d8f0), inner(0x0880d920), inner(0x0880d928));
KIT_BODY(bigint_alloc) {
  KIT_BEGIN(bigint_alloc);
  KIT_FRAME_OPEN(BIGINT_ALLOC_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (ld(reg(R_S0) + REENT_RECORD_BIGINT_POOL) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 4;
    reg(R_A2) = 16;
    KIT_CALL_NOADDR(1, calloc_reent);
    st(reg(R_S0) + REENT_RECORD_BIGINT_POOL, reg(R_V0));
    if (reg(R_V0) == 0) goto done;
  }
  KIT_LABEL(0x0880d8f0);  // a pooled record of this class, if any
  reg(R_V1) = ld(reg(R_S0) + REENT_RECORD_BIGINT_POOL) + 4 * reg(R_S1);
  reg(R_V0) = ld(reg(R_V1));
  if (reg(R_V0) != 0) {
    st(reg(R_V1), ld(reg(R_V0) + BIG_INT_RECORD_LINK));
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    reg(R_A2) = kit::sll(4, reg(R_S1)) + BIG_INT_RECORD_WORDS;
    KIT_CALL_NOADDR(2, calloc_reent);
    if (reg(R_V0) == 0) goto done;
    st(reg(R_V0) + BIG_INT_RECORD_K, reg(R_S1));
    st(reg(R_V0) + BIG_INT_RECORD_CAP, kit::sll(1, reg(R_S1)));
  }
  KIT_LABEL(0x0880d920);
  st(reg(R_V0) + BIG_INT_RECORD_USED, 0);
  st(reg(R_V0) + BIG_INT_RECORD_SIGN, 0);
done:
  KIT_LABEL(0x0880d928);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880d97c bigint_free: a0 record, a1 big integer or 0; pushed onto its class's pool list.
KIT_BODY(bigint_free) {
  KIT_ENTER(bigint_free);
  if (reg(R_A1) != 0) {
    const u32 head = ld(reg(R_A0) + REENT_RECORD_BIGINT_POOL) + 4 * ld(reg(R_A1) + BIG_INT_RECORD_K);
    st(reg(R_A1) + BIG_INT_RECORD_LINK, ld(head));
    st(head, reg(R_A1));
  }
  KIT_RETURN();
}

// 0x0880cc84 bigint_from_int: a0 record, a1 value (s0). A failed allocation gives 0.
constexpr kit::frame_layout BIGINT_FROM_INT_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_BODY(bigint_from_int) {
  KIT_BEGIN(bigint_from_int);
  KIT_FRAME_OPEN(BIGINT_FROM_INT_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, bigint_alloc);
  if (reg(R_V0) != 0) {
    st(reg(R_V0) + BIG_INT_RECORD_USED, 1);
    set_word(reg(R_V0), 0, reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880ca00 bigint_mul_add: a0 record (s0), a1 b (s1), a2 factor (s3), a3 addend; v0 = b * m
// + a. The carry is kept in s2, the word loop's index in t0.
constexpr kit::frame_layout BIGINT_MUL_ADD_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(bigint_mul_add, inner(0x0880ca38), inner(0x0880ca9c), inner(0x0880cab4));
KIT_BODY(bigint_mul_add) {
  KIT_BEGIN(bigint_mul_add);
  KIT_FRAME_OPEN(BIGINT_MUL_ADD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S3) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_T0) = 0;
  KIT_LABEL(0x0880ca38);
  while (static_cast<s32>(reg(R_T0)) < static_cast<s32>(ld(reg(R_S1) + BIG_INT_RECORD_USED))) {
    const u32 x = word(reg(R_S1), reg(R_T0));
    const u32 y = (x & 0xFFFF) * reg(R_S3) + reg(R_S2);
    const u32 z = (x >> 16) * reg(R_S3) + (y >> 16);
    reg(R_S2) = z >> 16;
    set_word(reg(R_S1), reg(R_T0), (z << 16) + (y & 0xFFFF));
    reg(R_T0) += 1;
  }
  reg(R_V0) = reg(R_S1);
  if (reg(R_S2) == 0) goto done;
  if (static_cast<s32>(ld(reg(R_S1) + BIG_INT_RECORD_USED)) >= static_cast<s32>(ld(reg(R_S1) + BIG_INT_RECORD_CAP))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = ld(reg(R_S1) + BIG_INT_RECORD_K) + 1;
    KIT_CALL_NOADDR(1, bigint_alloc);
    if (reg(R_V0) == 0) goto done;
    reg(R_S3) = reg(R_V0);
    reg(R_A0) = reg(R_S3) + BIG_INT_RECORD_SIGN;
    reg(R_A1) = reg(R_S1) + BIG_INT_RECORD_SIGN;
    reg(R_A2) = ld(reg(R_S1) + BIG_INT_RECORD_USED) * 4 + 8;
    KIT_CALL_NOADDR(2, memcpy);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(3, bigint_free);
    reg(R_S1) = reg(R_S3);
  }
  KIT_LABEL(0x0880ca9c);  // the carry as a new top word
  reg(R_V1) = ld(reg(R_S1) + BIG_INT_RECORD_USED);
  set_word(reg(R_S1), reg(R_V1), reg(R_S2));
  st(reg(R_S1) + BIG_INT_RECORD_USED, reg(R_V1) + 1);
  reg(R_V0) = reg(R_S1);
done:
  KIT_LABEL(0x0880cab4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_S0_S1_S2_S3_S4_RA{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 20}}};

// 0x0880ccb8 bigint_mul: a0 record (s0), a1 a (s1), a2 b (s2); v0 = a new record a * b (s3),
// s4 its word count. Loops: t0 the word index j of b, t1 the index i of a, t2 the carry, t3 the
// half of b's word, t4 the pending high part of the high-half pass.
KIT_ENTRIES(bigint_mul, inner(0x0880cd38), inner(0x0880cd6c), inner(0x0880cd88), inner(0x0880cdec),
            inner(0x0880ce08), inner(0x0880ce68), inner(0x0880ce94));
KIT_BODY(bigint_mul) {
  KIT_BEGIN(bigint_mul);
  KIT_FRAME_OPEN(FRAME32_S0_S1_S2_S3_S4_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  if (static_cast<s32>(ld(reg(R_S1) + BIG_INT_RECORD_USED)) < static_cast<s32>(ld(reg(R_S2) + BIG_INT_RECORD_USED))) {
    std::swap(reg(R_S1), reg(R_S2));
  }
  reg(R_S4) = ld(reg(R_S1) + BIG_INT_RECORD_USED) + ld(reg(R_S2) + BIG_INT_RECORD_USED);
  reg(R_A1) = ld(reg(R_S1) + BIG_INT_RECORD_K);
  if (static_cast<s32>(reg(R_S4)) > static_cast<s32>(ld(reg(R_S1) + BIG_INT_RECORD_CAP))) reg(R_A1) += 1;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, bigint_alloc);
  reg(R_S3) = reg(R_V0);
  if (reg(R_S3) == 0) goto done;
  reg(R_T1) = 0;
  KIT_LABEL(0x0880cd38);  // clear the product's words
  while (static_cast<s32>(reg(R_T1)) < static_cast<s32>(reg(R_S4))) {
    set_word(reg(R_S3), reg(R_T1), 0);
    reg(R_T1) += 1;
  }
  reg(R_T0) = 0;
  KIT_LABEL(0x0880cd6c);  // next word of b
  while (static_cast<s32>(reg(R_T0)) < static_cast<s32>(ld(reg(R_S2) + BIG_INT_RECORD_USED))) {
    reg(R_T3) = word(reg(R_S2), reg(R_T0)) & 0xFFFF;
    if (reg(R_T3) != 0) {
      reg(R_T1) = 0;
      reg(R_T2) = 0;
      KIT_LABEL(0x0880cd88);  // low-half pass
      while (static_cast<s32>(reg(R_T1)) < static_cast<s32>(ld(reg(R_S1) + BIG_INT_RECORD_USED))) {
        const u32 ai = word(reg(R_S1), reg(R_T1));
        const u32 ci = word(reg(R_S3), reg(R_T1) + reg(R_T0));
        const u32 lo = (ai & 0xFFFF) * reg(R_T3) + (ci & 0xFFFF) + reg(R_T2);
        reg(R_T2) = lo >> 16;
        const u32 hi = (ai >> 16) * reg(R_T3) + (ci >> 16) + reg(R_T2);
        reg(R_T2) = hi >> 16;
        set_word(reg(R_S3), reg(R_T1) + reg(R_T0), (hi << 16) | (lo & 0xFFFF));
        reg(R_T1) += 1;
      }
      set_word(reg(R_S3), ld(reg(R_S1) + BIG_INT_RECORD_USED) + reg(R_T0), reg(R_T2));
    }
    KIT_LABEL(0x0880cdec);
    reg(R_T3) = word(reg(R_S2), reg(R_T0)) >> 16;
    if (reg(R_T3) != 0) {
      reg(R_T1) = 0;
      reg(R_T2) = 0;
      reg(R_T4) = word(reg(R_S3), reg(R_T0));
      KIT_LABEL(0x0880ce08);  // high-half pass
      while (static_cast<s32>(reg(R_T1)) < static_cast<s32>(ld(reg(R_S1) + BIG_INT_RECORD_USED))) {
        const u32 ai = word(reg(R_S1), reg(R_T1));
        const u32 ij = reg(R_T1) + reg(R_T0);
        const u32 z = (ai & 0xFFFF) * reg(R_T3) + (word(reg(R_S3), ij) >> 16) + reg(R_T2);
        reg(R_T2) = z >> 16;
        set_word(reg(R_S3), ij, (z << 16) | (reg(R_T4) & 0xFFFF));
        reg(R_T4) = (ai >> 16) * reg(R_T3) + (word(reg(R_S3), ij + 1) & 0xFFFF) + reg(R_T2);
        reg(R_T2) = reg(R_T4) >> 16;
        reg(R_T1) += 1;
      }
      set_word(reg(R_S3), ld(reg(R_S1) + BIG_INT_RECORD_USED) + reg(R_T0), reg(R_T4));
    }
    reg(R_T0) += 1;
  }
  KIT_LABEL(0x0880ce68);  // drop zero words at the top
  while (static_cast<s32>(reg(R_S4)) > 0 && word(reg(R_S3), reg(R_S4) - 1) == 0) reg(R_S4) -= 1;
  KIT_LABEL(0x0880ce94);
  st(reg(R_S3) + BIG_INT_RECORD_USED, reg(R_S4));
  reg(R_V0) = reg(R_S3);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880ced8 bigint_mul_pow5: a0 record (s0), a1 b (s1), a2 k (s2); v0 = b * 5^k. s3 walks the
// cache of 5^4, 5^8, 5^16, ...; s4 holds a product until b is freed.
KIT_ENTRIES(bigint_mul_pow5, inner(0x0880cf08), inner(0x0880cf20), inner(0x0880cf3c), inner(0x0880cf48),
            inner(0x0880cf58), inner(0x0880cf70), inner(0x0880cf9c), inner(0x0880cfa0));
KIT_BODY(bigint_mul_pow5) {
  KIT_BEGIN(bigint_mul_pow5);
  KIT_FRAME_OPEN(FRAME32_S0_S1_S2_S3_S4_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  if ((reg(R_S2) & 3) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = ld(BIGINT_POW5_FACTORS + 4 * ((reg(R_S2) & 3) - 1));
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, bigint_mul_add);
    reg(R_S1) = reg(R_V0);
  }
  KIT_LABEL(0x0880cf08);
  reg(R_S2) = kit::sra(reg(R_S2), 2);
  if (reg(R_S2) == 0) goto result;
  KIT_LABEL(0x0880cf20);  // the cache head, made on first use
  reg(R_S3) = ld(reg(R_S0) + REENT_RECORD_POW5_CACHE);
  if (reg(R_S3) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 625;
    KIT_CALL_NOADDR(2, bigint_from_int);
    reg(R_S3) = reg(R_V0);
    st(reg(R_S0) + REENT_RECORD_POW5_CACHE, reg(R_S3));
    st(reg(R_S3) + BIG_INT_RECORD_LINK, 0);
  }
  for (;;) {
    KIT_LABEL(0x0880cf3c);
    if ((reg(R_S2) & 1) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = reg(R_S3);
      KIT_CALL_NOADDR(3, bigint_mul);
      reg(R_S4) = reg(R_V0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(4, bigint_free);
      reg(R_S1) = reg(R_S4);
    }
    KIT_LABEL(0x0880cf48);
    reg(R_S2) = kit::sra(reg(R_S2), 1);
    if (reg(R_S2) == 0) break;
    KIT_LABEL(0x0880cf58);  // the next square, made on first use
    if (ld(reg(R_S3) + BIG_INT_RECORD_LINK) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S3);
      reg(R_A2) = reg(R_S3);
      KIT_CALL_NOADDR(5, bigint_mul);
      st(reg(R_S3) + BIG_INT_RECORD_LINK, reg(R_V0));
      st(reg(R_V0) + BIG_INT_RECORD_LINK, 0);
    }
    KIT_LABEL(0x0880cf70);
    reg(R_S3) = ld(reg(R_S3) + BIG_INT_RECORD_LINK);
  }
result:
  KIT_LABEL(0x0880cf9c);
  reg(R_V0) = reg(R_S1);
  KIT_LABEL(0x0880cfa0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880d018 bigint_shift_left: a0 record (s0), a1 b (s1), a2 k (s2); v0 = a new record b * 2^k
// (s5); b is freed. s3 = whole words n, s4 = n1 (one more than the words of the result).
// Loops: t0 the index, t1 the carried bits, t2 the bit shift.
constexpr kit::frame_layout BIGINT_SHIFT_LEFT_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_RA, 24}}};
KIT_ENTRIES(bigint_shift_left, inner(0x0880d068), inner(0x0880d078), inner(0x0880d090), inner(0x0880d0a0),
            inner(0x0880d0c4), inner(0x0880d0f8), inner(0x0880d0fc), inner(0x0880d138));
KIT_BODY(bigint_shift_left) {
  KIT_BEGIN(bigint_shift_left);
  KIT_FRAME_OPEN(BIGINT_SHIFT_LEFT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = kit::sra(reg(R_S2), 5);
  reg(R_A1) = ld(reg(R_S1) + BIG_INT_RECORD_K);
  reg(R_S4) = reg(R_S3) + ld(reg(R_S1) + BIG_INT_RECORD_USED) + 1;
  reg(R_T0) = ld(reg(R_S1) + BIG_INT_RECORD_CAP);
  KIT_LABEL(0x0880d068);  // grow the class until n1 words fit
  while (static_cast<s32>(reg(R_T0)) < static_cast<s32>(reg(R_S4))) {
    reg(R_T0) <<= 1;
    reg(R_A1) += 1;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, bigint_alloc);
  reg(R_S5) = reg(R_V0);
  if (reg(R_S5) == 0) goto done;
  reg(R_T0) = 0;
  KIT_LABEL(0x0880d078);  // zero words below
  while (static_cast<s32>(reg(R_T0)) < static_cast<s32>(reg(R_S3))) {
    set_word(reg(R_S5), reg(R_T0), 0);
    reg(R_T0) += 1;
  }
  KIT_LABEL(0x0880d090);
  reg(R_T2) = reg(R_S2) & 31;
  reg(R_T0) = 0;
  if (reg(R_T2) != 0) {
    reg(R_T1) = 0;
    KIT_LABEL(0x0880d0a0);
    while (static_cast<s32>(reg(R_T0)) < static_cast<s32>(ld(reg(R_S1) + BIG_INT_RECORD_USED))) {
      const u32 x = word(reg(R_S1), reg(R_T0));
      set_word(reg(R_S5), reg(R_S3) + reg(R_T0), (x << reg(R_T2)) | reg(R_T1));
      reg(R_T1) = x >> (32 - reg(R_T2));
      reg(R_T0) += 1;
    }
    KIT_LABEL(0x0880d0c4);
    set_word(reg(R_S5), reg(R_S3) + ld(reg(R_S1) + BIG_INT_RECORD_USED), reg(R_T1));
    if (reg(R_T1) != 0) reg(R_S4) += 1;
  } else {
    KIT_LABEL(0x0880d0f8);  // the plain copy: its count test
    if (static_cast<s32>(reg(R_T0)) < static_cast<s32>(ld(reg(R_S1) + BIG_INT_RECORD_USED))) {
      do {
        KIT_LABEL(0x0880d0fc);  // one word
        set_word(reg(R_S5), reg(R_S3) + reg(R_T0), word(reg(R_S1), reg(R_T0)));
        reg(R_T0) += 1;
      } while (static_cast<s32>(reg(R_T0)) < static_cast<s32>(ld(reg(R_S1) + BIG_INT_RECORD_USED)));
    }
  }
  KIT_LABEL(0x0880d138);
  st(reg(R_S5) + BIG_INT_RECORD_USED, reg(R_S4) - 1);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, bigint_free);
  reg(R_V0) = reg(R_S5);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880d170 bigint_compare: a0 a, a1 b; v0 = the word-count difference, else -1, 0 or 1. The
// word loop runs t0 down from b's top word.
KIT_ENTRIES(bigint_compare, inner(0x0880d198));
KIT_BODY(bigint_compare) {
  KIT_BEGIN(bigint_compare);
  reg(R_V0) = ld(reg(R_A0) + BIG_INT_RECORD_USED) - ld(reg(R_A1) + BIG_INT_RECORD_USED);
  if (reg(R_V0) != 0) KIT_RETURN();
  reg(R_T0) = ld(reg(R_A1) + BIG_INT_RECORD_USED) - 1;
  KIT_LABEL(0x0880d198);
  while (static_cast<s32>(reg(R_T0)) >= 0) {
    const u32 x = word(reg(R_A0), reg(R_T0));
    const u32 y = word(reg(R_A1), reg(R_T0));
    if (x != y) {
      reg(R_V0) = x < y ? 0xFFFFFFFFu : 1u;
      KIT_RETURN();
    }
    reg(R_T0) -= 1;
  }
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x0880d1d4 bigint_diff: a0 record (s0), a1 a (s1), a2 b (s2); v0 = a new record |a - b| (s4)
// with sign 1 when a < b (s3). Loops: t0 the index, t1 the borrow (0 or -1), t2 the word count.
KIT_ENTRIES(bigint_diff, resume(0x0880d214), inner(0x0880d250), inner(0x0880d2a8), inner(0x0880d2e0),
            inner(0x0880d2e8), inner(0x0880d2ec), inner(0x0880d30c));
KIT_BODY(bigint_diff) {
  KIT_BEGIN(bigint_diff);
  KIT_FRAME_OPEN(FRAME32_S0_S1_S2_S3_S4_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(1, bigint_compare);
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL(0x0880d20c, bigint_alloc);  // resumes at 0x0880d214, equal: one word 0
    if (reg(R_V0) != 0) {
      st(reg(R_V0) + BIG_INT_RECORD_USED, 1);
      set_word(reg(R_V0), 0, 0);
    }
    goto done;
  }
  reg(R_S3) = 0;
  if (static_cast<s32>(reg(R_V0)) < 0) {
    std::swap(reg(R_S1), reg(R_S2));
    reg(R_S3) = 1;
  }
  KIT_LABEL(0x0880d250);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = ld(reg(R_S1) + BIG_INT_RECORD_K);
  KIT_CALL_NOADDR(3, bigint_alloc);
  reg(R_S4) = reg(R_V0);
  if (reg(R_S4) == 0) goto done;
  st(reg(R_S4) + BIG_INT_RECORD_SIGN, reg(R_S3));
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_LABEL(0x0880d2a8);  // words of both
  while (static_cast<s32>(reg(R_T0)) < static_cast<s32>(ld(reg(R_S2) + BIG_INT_RECORD_USED))) {
    const u32 x = word(reg(R_S1), reg(R_T0));
    const u32 y = word(reg(R_S2), reg(R_T0));
    const u32 lo = (x & 0xFFFF) - (y & 0xFFFF) + reg(R_T1);
    reg(R_T1) = kit::sra(lo, 16);
    const u32 hi = (x >> 16) - (y >> 16) + reg(R_T1);
    reg(R_T1) = kit::sra(hi, 16);
    set_word(reg(R_S4), reg(R_T0), (hi << 16) | (lo & 0xFFFF));
    reg(R_T0) += 1;
  }
  KIT_LABEL(0x0880d2e0);  // the rest of a
  while (static_cast<s32>(reg(R_T0)) < static_cast<s32>(ld(reg(R_S1) + BIG_INT_RECORD_USED))) {
    const u32 x = word(reg(R_S1), reg(R_T0));
    const u32 lo = (x & 0xFFFF) + reg(R_T1);
    reg(R_T1) = kit::sra(lo, 16);
    const u32 hi = (x >> 16) + reg(R_T1);
    reg(R_T1) = kit::sra(hi, 16);
    set_word(reg(R_S4), reg(R_T0), (hi << 16) | (lo & 0xFFFF));
    reg(R_T0) += 1;
  }
  KIT_LABEL(0x0880d2e8);
  reg(R_T2) = ld(reg(R_S1) + BIG_INT_RECORD_USED);
  KIT_LABEL(0x0880d2ec);  // drop zero words at the top
  while (static_cast<s32>(reg(R_T2)) > 1 && word(reg(R_S4), reg(R_T2) - 1) == 0) reg(R_T2) -= 1;
  KIT_LABEL(0x0880d30c);
  st(reg(R_S4) + BIG_INT_RECORD_USED, reg(R_T2));
  reg(R_V0) = reg(R_S4);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880cc64 high_zero_bits: leading zero bits of a0 (32 for 0).
KIT_BODY(high_zero_bits) {
  KIT_ENTER(high_zero_bits);
  reg(R_V0) = static_cast<u32>(std::countl_zero(reg(R_A0)));
  KIT_RETURN();
}

// 0x0880cc6c low_zero_bits: trailing zero bits of the word at a0 (32 for 0); the word is
// shifted right by that count, the shifted value also left in v1.
KIT_BODY(low_zero_bits) {
  KIT_ENTER(low_zero_bits);
  const u32 x = ld(reg(R_A0));
  reg(R_V0) = static_cast<u32>(std::countr_zero(x));
  reg(R_V1) = reg(R_V0) >= 32 ? 0 : x >> reg(R_V0);
  st(reg(R_A0), reg(R_V1));
  KIT_RETURN();
}

// 0x0880d5a4 double_to_bigint: a0 record (s0), a2:a3 the double (low word at sp+0, the
// high-word fraction z at sp+4), t0 the exponent's address (s2), t1 the bit count's (s3); v0 =
// a new record (s4) with the mantissa. s1 = the biased exponent, then the low zero bits k (s5).
constexpr kit::frame_layout DOUBLE_TO_BIGINT_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_RA, 40}}};
KIT_ENTRIES(double_to_bigint, inner(0x0880d648), inner(0x0880d650));
KIT_BODY(double_to_bigint) {
  KIT_BEGIN(double_to_bigint);
  KIT_FRAME_OPEN(DOUBLE_TO_BIGINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = reg(R_T0);
  reg(R_S3) = reg(R_T1);
  st(reg(R_SP), reg(R_A2));
  st(reg(R_SP) + 4, reg(R_A3) & 0x000FFFFF);
  reg(R_S1) = (reg(R_A3) & 0x7FFFFFFF) >> 20;
  if (reg(R_S1) != 0) st(reg(R_SP) + 4, ld(reg(R_SP) + 4) | 0x00100000);  // the hidden bit
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, bigint_alloc);
  reg(R_S4) = reg(R_V0);
  if (reg(R_S4) == 0) goto done;
  if (ld(reg(R_SP)) != 0) {
    reg(R_A0) = reg(R_SP);
    KIT_CALL_NOADDR(2, low_zero_bits);
    reg(R_S5) = reg(R_V0);
    {
      const u32 y = ld(reg(R_SP));
      u32 z = ld(reg(R_SP) + 4);
      if (reg(R_S5) != 0) {
        set_word(reg(R_S4), 0, y | (z << (32 - reg(R_S5))));
        z >>= reg(R_S5);
      } else {
        set_word(reg(R_S4), 0, y);
      }
      set_word(reg(R_S4), 1, z);
      st(reg(R_S4) + BIG_INT_RECORD_USED, z != 0 ? 2 : 1);
    }
  } else {
    reg(R_A0) = reg(R_SP) + 4;
    KIT_CALL_NOADDR(3, low_zero_bits);
    reg(R_S5) = reg(R_V0) + 32;
    set_word(reg(R_S4), 0, ld(reg(R_SP) + 4));
    st(reg(R_S4) + BIG_INT_RECORD_USED, 1);
  }
  KIT_LABEL(0x0880d648);
  if (reg(R_S1) != 0) {
    st(reg(R_S2), reg(R_S1) - 1075 + reg(R_S5));
    st(reg(R_S3), 53 - reg(R_S5));
  } else {
    KIT_LABEL(0x0880d650);  // zero or subnormal
    st(reg(R_S2), reg(R_S5) - 1074);
    reg(R_A0) = word(reg(R_S4), ld(reg(R_S4) + BIG_INT_RECORD_USED) - 1);
    KIT_CALL_NOADDR(4, high_zero_bits);
    st(reg(R_S3), 32 * ld(reg(R_S4) + BIG_INT_RECORD_USED) - reg(R_V0));
  }
  reg(R_V0) = reg(R_S4);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880d400 bigint_to_double: a0 record (s0), a1 the exponent's address; v0:v1 = the record's
// leading 53 bits, truncated, as a double in [1, 2). s1 the index of the word last taken, s2 the
// top word, s3 = its leading zero bits k.
KIT_ENTRIES(bigint_to_double, inner(0x0880d480), inner(0x0880d4d4), inner(0x0880d510), inner(0x0880d53c));
KIT_BODY(bigint_to_double) {
  KIT_BEGIN(bigint_to_double);
  KIT_FRAME_OPEN(FRAME32_S0_S1_S2_S3_S4_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S4) = reg(R_A1);
  reg(R_S1) = ld(reg(R_S0) + BIG_INT_RECORD_USED) - 1;
  reg(R_S2) = word(reg(R_S0), reg(R_S1));
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(1, high_zero_bits);
  reg(R_S3) = reg(R_V0);
  st(reg(R_S4), 32 - reg(R_S3));
  if (reg(R_S3) < 11) {
    KIT_LABEL(0x0880d480);  // t0 the next lower word
    reg(R_T0) = next_lower_word();
    reg(R_V1) = 0x3FF00000u | (reg(R_S2) >> (11 - reg(R_S3)));
    reg(R_V0) = (reg(R_S2) << (reg(R_S3) + 21)) | (reg(R_T0) >> (11 - reg(R_S3)));
  } else {
    reg(R_T1) = next_lower_word();
    if (reg(R_S3) != 11) {
      KIT_LABEL(0x0880d4d4);  // t1 the next lower word z, t0 the one below, t2 = k - 11
      reg(R_T0) = next_lower_word();
      reg(R_T2) = reg(R_S3) - 11;
      reg(R_V1) = 0x3FF00000u | (reg(R_S2) << reg(R_T2)) | (reg(R_T1) >> (32 - reg(R_T2)));
      reg(R_V0) = (reg(R_T1) << reg(R_T2)) | (reg(R_T0) >> (32 - reg(R_T2)));
    } else {
      KIT_LABEL(0x0880d510);
      reg(R_V1) = 0x3FF00000u | reg(R_S2);
      reg(R_V0) = reg(R_T1);
    }
  }
done:
  KIT_LABEL(0x0880d53c);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
