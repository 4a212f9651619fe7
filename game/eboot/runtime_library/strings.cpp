// The library's zero-terminated string routines. Bytes compare as unsigned 0..255;
// strncasecmp folds case through the library's character-class table. The results are those of
// the byte-by-byte definitions (the guest's word-at-a-time scans give the same answers).
//
// The scans go a word at a time while their addresses are aligned, as the guest's do (a word
// holds a zero byte when (w - 0x01010101) & ~w & 0x80808080 is not 0), and byte by byte
// otherwise. Registers at the registered entries: a0, a1 and a2 keep the arguments, t0 is the
// first cursor (destination or string), t1 the second (source or needle), t2 the bytes left of
// a count, t3 a routine's search byte, loaded word or haystack position, t4 strchr's pattern or
// strncmp's second word; each entry resumes its step from there.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

// One flag byte per character: 0x01 upper case, 0x02 lower case, 0x04 digit, 0x08 white space.
// Indexed by the character taken as signed or unsigned, as each routine says.

inline u32 byte_at(u32 p) { return psp_load_u8(p); }

// A word holds a zero byte when (w - 0x01010101) & ~w & 0x80808080 is not 0.
inline bool has_zero_byte(u32 w) { return ((w - 0x01010101u) & ~w & 0x80808080u) != 0; }

// strncpy's step: the byte c stored at the cursor t0, both cursors on, one byte fewer of the
// count t2; true when c was the terminator.
inline bool copy_counted(u32 c) {
  psp_store_u8(reg(R_T0), c);
  reg(R_T0) += 1;
  reg(R_T1) += 1;
  reg(R_T2) -= 1;
  return c == 0;
}

inline u32 lower_signed(u32 c) {
  return (psp_load_u8(CHARACTER_CLASS_TABLE + kit::sext8(c)) & 0x01) != 0 ? c + 32 : c;
}
inline u32 lower_unsigned(u32 c) {
  return (psp_load_u8(CHARACTER_CLASS_TABLE + c) & 0x01) != 0 ? c + 32 : c;
}

}  // namespace

// 0x0880edf8 strlen: a0 string; v0 its length.
KIT_ENTRIES(strlen, inner(0x0880edfc));
KIT_BODY(strlen) {
  KIT_BEGIN(strlen);
  reg(R_T0) = reg(R_A0);
  KIT_LABEL(0x0880edfc);
  while (byte_at(reg(R_T0)) != 0) reg(R_T0) += 1;
  reg(R_V0) = reg(R_T0) - reg(R_A0);
  KIT_RETURN();
  KIT_END();
}

// 0x0880ed70 strcpy: a0 destination, a1 source; v0 = a0.
KIT_ENTRIES(strcpy, inner(0x0880edb4), inner(0x0880eddc));
KIT_BODY(strcpy) {
  KIT_BEGIN(strcpy);
  reg(R_T0) = reg(R_A0);
  reg(R_T1) = reg(R_A1);
  if (((reg(R_T0) | reg(R_T1)) & 3) == 0) {
    for (;;) {
      KIT_LABEL(0x0880edb4);  // whole words while both are aligned and no byte is zero
      reg(R_T3) = psp_load_u32(reg(R_T1));
      if (has_zero_byte(reg(R_T3))) break;
      psp_store_u32(reg(R_T0), reg(R_T3));
      reg(R_T0) += 4;
      reg(R_T1) += 4;
    }
  }
  for (;;) {
    KIT_LABEL(0x0880eddc);  // then bytes, the terminator with them
    const u32 c = byte_at(reg(R_T1));
    psp_store_u8(reg(R_T0), c);
    if (c == 0) break;
    reg(R_T0) += 1;
    reg(R_T1) += 1;
  }
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
  KIT_END();
}

// 0x0880eb4c strcat: a0 destination, a1 source; v0 = a0. Finds the destination's end and runs
// strcpy there; a 16-byte frame keeps the destination (s0 at +0) and ra (+4).
constexpr kit::frame_layout STRCAT_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(strcat, inner(0x0880eb9c), inner(0x0880ebc8), resume(0x0880ebd4));
KIT_BODY(strcat) {
  KIT_BEGIN(strcat);
  KIT_FRAME_OPEN(STRCAT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_T0) = reg(R_A0);
  KIT_LABEL(0x0880eb9c);  // the end of the destination
  while (byte_at(reg(R_T0)) != 0) reg(R_T0) += 1;
  reg(R_A0) = reg(R_T0);
  KIT_LABEL(0x0880ebc8);  // a0 the end, a1 the source
  KIT_CALL(0x0880ebcc, strcpy);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880f178 strncpy: a0 destination, a1 source, a2 n; v0 = a0. Copies at most n bytes and
// fills the rest of the n with zeros (no terminator when the n bytes are filled).
KIT_ENTRIES(strncpy, inner(0x0880f18c), inner(0x0880f1f4), inner(0x0880f204), inner(0x0880f210),
            inner(0x0880f21c), inner(0x0880f268), inner(0x0880f26c), inner(0x0880f274),
            inner(0x0880f298), inner(0x0880f30c));
KIT_BODY(strncpy) {
  KIT_BEGIN(strncpy);
  reg(R_T0) = reg(R_A0);
  reg(R_T1) = reg(R_A1);
  reg(R_T2) = reg(R_A2);
  KIT_LABEL(0x0880f18c);  // four source bytes a pass, all loaded before the first is tested
  while (reg(R_T2) >= 4) {
    reg(R_T3) = byte_at(reg(R_T1));
    reg(R_T4) = byte_at(reg(R_T1) + 1);
    reg(R_T5) = byte_at(reg(R_T1) + 2);
    reg(R_T6) = byte_at(reg(R_T1) + 3);
    if (copy_counted(reg(R_T3)) || copy_counted(reg(R_T4)) || copy_counted(reg(R_T5)) ||
        copy_counted(reg(R_T6)))
      goto zero_tail;
  }
  KIT_LABEL(0x0880f1f4);  // the last one to three bytes of the count, one a step
  if (reg(R_T2) == 0) goto copied;
  if (copy_counted(byte_at(reg(R_T1)))) goto zero_tail;
  KIT_LABEL(0x0880f204);
  if (reg(R_T2) == 0) goto copied;
  if (copy_counted(byte_at(reg(R_T1)))) goto zero_tail;
  KIT_LABEL(0x0880f210);
  if (reg(R_T2) == 0) goto copied;
  if (copy_counted(byte_at(reg(R_T1)))) goto zero_tail;
copied:
  KIT_LABEL(0x0880f21c);  // the count is used up: no terminator, nothing to fill
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();

zero_tail:
  KIT_LABEL(0x0880f268);  // the zero tail: t2 bytes at t0
  if (reg(R_T2) == 0) goto filled;
  KIT_LABEL(0x0880f26c);  // single zeros up to an aligned destination
  while ((reg(R_T0) & 3) != 0 && reg(R_T2) != 0) {
    psp_store_u8(reg(R_T0), 0);
    reg(R_T0) += 1;
    reg(R_T2) -= 1;
  }
  KIT_LABEL(0x0880f274);  // 16 bytes a pass
  while (reg(R_T2) >= 16) {
    for (u32 k = 0; k < 16; k += 4) psp_store_u32(reg(R_T0) + k, 0);
    reg(R_T0) += 16;
    reg(R_T2) -= 16;
  }
  KIT_LABEL(0x0880f298);  // then 8, 4 and 2
  if (reg(R_T2) >= 8) {
    psp_store_u32(reg(R_T0), 0);
    psp_store_u32(reg(R_T0) + 4, 0);
    reg(R_T0) += 8;
    reg(R_T2) -= 8;
  }
  if (reg(R_T2) >= 4) {
    psp_store_u32(reg(R_T0), 0);
    reg(R_T0) += 4;
    reg(R_T2) -= 4;
  }
  if (reg(R_T2) >= 2) {
    psp_store_u16(reg(R_T0), 0);
    reg(R_T0) += 2;
    reg(R_T2) -= 2;
  }
  KIT_LABEL(0x0880f30c);  // and 1
  if (reg(R_T2) != 0) {
    psp_store_u8(reg(R_T0), 0);
    reg(R_T0) += 1;
    reg(R_T2) -= 1;
  }
filled:
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
  KIT_END();
}

// 0x0880ef34 strncat: a0 destination, a1 source, a2 n; v0 = a0. Appends at most n bytes and a
// terminator; with n = 0 nothing is written.
KIT_ENTRIES(strncat, inner(0x0880ef7c), inner(0x0880efac), inner(0x0880efbc), inner(0x0880efc8),
            inner(0x0880eff0));
KIT_BODY(strncat) {
  KIT_BEGIN(strncat);
  reg(R_V0) = reg(R_A0);
  if (reg(R_A2) == 0) KIT_RETURN();
  reg(R_T0) = reg(R_A0);
  reg(R_T1) = reg(R_A1);
  reg(R_T2) = reg(R_A2);
  if ((reg(R_T0) & 3) == 0) {
    for (;;) {
      KIT_LABEL(0x0880ef7c);  // the end of the destination: whole words while aligned
      if (has_zero_byte(psp_load_u32(reg(R_T0)))) break;
      reg(R_T0) += 4;
    }
  }
  KIT_LABEL(0x0880efac);  // then bytes up to its terminator
  while (byte_at(reg(R_T0)) != 0) reg(R_T0) += 1;
  for (;;) {
    KIT_LABEL(0x0880efbc);  // the copy: the count
    if (reg(R_T2) == 0) break;
    KIT_LABEL(0x0880efc8);  // one byte, up to the source's terminator
    const u32 c = byte_at(reg(R_T1));
    if (c == 0) break;
    psp_store_u8(reg(R_T0), c);
    reg(R_T0) += 1;
    reg(R_T1) += 1;
    reg(R_T2) -= 1;
  }
  KIT_LABEL(0x0880eff0);  // the terminator
  psp_store_u8(reg(R_T0), 0);
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
  KIT_END();
}

// 0x0880ed04 strcmp: a0, a1 strings; v0 the difference of the first differing bytes.
KIT_ENTRIES(strcmp, inner(0x0880ed18), inner(0x0880ed68));
KIT_BODY(strcmp) {
  KIT_BEGIN(strcmp);
  reg(R_T0) = reg(R_A0);
  reg(R_T1) = reg(R_A1);
  KIT_LABEL(0x0880ed18);  // the scan
  while (byte_at(reg(R_T0)) == byte_at(reg(R_T1)) && byte_at(reg(R_T0)) != 0) {
    reg(R_T0) += 1;
    reg(R_T1) += 1;
  }
  KIT_LABEL(0x0880ed68);  // the difference at the cursors
  reg(R_V0) = byte_at(reg(R_T0)) - byte_at(reg(R_T1));
  KIT_RETURN();
  KIT_END();
}

// 0x0880eff8 strncmp: a0, a1 strings, a2 n; as strcmp over at most n bytes, 0 for n = 0.
KIT_ENTRIES(strncmp, inner(0x0880f018), inner(0x0880f030), inner(0x0880f04c), inner(0x0880f050),
            inner(0x0880f074), inner(0x0880f080), inner(0x0880f0cc), inner(0x0880f128));
KIT_BODY(strncmp) {
  KIT_BEGIN(strncmp);
  reg(R_V0) = 0;
  if (reg(R_A2) == 0) KIT_RETURN();
  reg(R_T0) = reg(R_A0);
  reg(R_T1) = reg(R_A1);
  reg(R_T2) = reg(R_A2);
  if (((reg(R_T0) | reg(R_T1)) & 3) == 0) {
    for (;;) {
      KIT_LABEL(0x0880f018);  // whole words while both are aligned and four bytes are left
      if (reg(R_T2) < 4) break;
      KIT_LABEL(0x0880f030);  // compare a word (t3, t4)
      reg(R_T3) = psp_load_u32(reg(R_T0));
      reg(R_T4) = psp_load_u32(reg(R_T1));
      if (reg(R_T3) != reg(R_T4)) break;
      KIT_LABEL(0x0880f04c);  // an equal word: the count
      reg(R_T2) -= 4;
      if (reg(R_T2) == 0) goto equal;
      KIT_LABEL(0x0880f050);  // and the terminator
      if (has_zero_byte(reg(R_T3))) goto equal;
      KIT_LABEL(0x0880f074);  // the next word
      reg(R_T0) += 4;
      reg(R_T1) += 4;
    }
  }
  for (;;) {
    KIT_LABEL(0x0880f080);  // bytes: compare one
    if (byte_at(reg(R_T0)) != byte_at(reg(R_T1))) break;
    KIT_LABEL(0x0880f0cc);  // an equal byte: the count and the terminator
    reg(R_T2) -= 1;
    if (reg(R_T2) == 0 || byte_at(reg(R_T0)) == 0) goto equal;
    reg(R_T0) += 1;
    reg(R_T1) += 1;
  }
  KIT_LABEL(0x0880f128);  // the difference at the cursors
  reg(R_V0) = byte_at(reg(R_T0)) - byte_at(reg(R_T1));
  KIT_RETURN();
equal:
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x0880ee10 strncasecmp: a0, a1 strings, a2 n; v0 the difference of the first differing
// lowered bytes, 0 for n = 0. The walk folds with the byte taken as signed, the result with it
// taken as unsigned.
KIT_ENTRIES(strncasecmp, inner(0x0880ee38));
KIT_BODY(strncasecmp) {
  KIT_BEGIN(strncasecmp);
  reg(R_V0) = 0;
  reg(R_T0) = reg(R_A0);
  reg(R_T1) = reg(R_A1);
  reg(R_T2) = reg(R_A2);
  KIT_LABEL(0x0880ee38);  // the walk
  while (reg(R_T2) != 0) {
    const u32 c1 = byte_at(reg(R_T0));
    const u32 c2 = byte_at(reg(R_T1));
    if (lower_signed(c1) != lower_signed(c2) || c1 == 0 || c2 == 0) {
      reg(R_V0) = lower_unsigned(c1) - lower_unsigned(c2);
      break;
    }
    reg(R_T0) += 1;
    reg(R_T1) += 1;
    reg(R_T2) -= 1;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x0880ebf0 strchr: a0 string, a1 character (low 8 bits); v0 the first occurrence or 0
// (searching for 0 finds the terminator).
KIT_ENTRIES(strchr, inner(0x0880ec0c), inner(0x0880ec48), inner(0x0880ec4c), inner(0x0880ec58),
            inner(0x0880ec70), inner(0x0880ecb0), inner(0x0880ecfc));
KIT_BODY(strchr) {
  KIT_BEGIN(strchr);
  reg(R_T0) = reg(R_A0);
  reg(R_T3) = reg(R_A1) & 0xFF;
  if (reg(R_T3) == 0) {
    KIT_LABEL(0x0880ec0c);  // the terminator: bytes up to an aligned cursor
    while ((reg(R_T0) & 3) != 0) {
      if (byte_at(reg(R_T0)) == 0) goto found;
      reg(R_T0) += 1;
    }
    KIT_LABEL(0x0880ec48);  // whole words without a zero byte
    while (!has_zero_byte(psp_load_u32(reg(R_T0)))) reg(R_T0) += 4;
    KIT_LABEL(0x0880ec4c);  // the zero byte within the word
    while (byte_at(reg(R_T0)) != 0) reg(R_T0) += 1;
    goto found;
  }
  KIT_LABEL(0x0880ec58);  // another byte: bytes up to an aligned cursor
  while ((reg(R_T0) & 3) != 0) {
    if (byte_at(reg(R_T0)) == 0) goto none;
    if (byte_at(reg(R_T0)) == reg(R_T3)) goto found;
    reg(R_T0) += 1;
  }
  KIT_LABEL(0x0880ec70);  // the byte in all four positions (t4)
  reg(R_T4) = reg(R_T3) | reg(R_T3) << 8;
  reg(R_T4) |= reg(R_T4) << 16;
  KIT_LABEL(0x0880ecb0);  // whole words with neither a zero nor the byte
  while (!has_zero_byte(psp_load_u32(reg(R_T0))) && !has_zero_byte(psp_load_u32(reg(R_T0)) ^ reg(R_T4)))
    reg(R_T0) += 4;
  KIT_LABEL(0x0880ecfc);  // the word that holds one: its bytes
  for (;;) {
    if (byte_at(reg(R_T0)) == reg(R_T3)) goto found;
    if (byte_at(reg(R_T0)) == 0) goto none;
    reg(R_T0) += 1;
  }
found:
  reg(R_V0) = reg(R_T0);
  KIT_RETURN();
none:
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x0880f32c strrchr: a0 string, a1 character; v0 the last occurrence or 0. Runs strchr from
// the start and again after each hit; a 16-byte frame keeps the last hit (s0 at +0), the
// character (s1 at +4) and ra (+8). For the character 0 it is strchr itself (a tail call).
constexpr kit::frame_layout STRRCHR_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};
KIT_ENTRIES(strrchr, resume(0x0880f384));
KIT_BODY(strrchr) {
  KIT_BEGIN(strrchr);
  if ((reg(R_A1) & 0xFF) == 0) KIT_TAIL(strchr);
  KIT_FRAME_OPEN(STRRCHR_FRAME);
  reg(R_S0) = 0;
  reg(R_S1) = reg(R_A1);
  for (;;) {
    KIT_CALL(0x0880f37c, strchr);
    if (reg(R_V0) == 0) break;
    reg(R_S0) = reg(R_V0);
    reg(R_A0) = reg(R_V0) + 1;
    reg(R_A1) = reg(R_S1);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880f394 strstr: a0 haystack, a1 needle; v0 the first match, 0 when none; an empty needle
// matches at the haystack. t3 is the haystack position, t0/t1 the compare cursors.
KIT_ENTRIES(strstr, inner(0x0880f3b0), inner(0x0880f3bc), inner(0x0880f3d8), inner(0x0880f3ec));
KIT_BODY(strstr) {
  KIT_BEGIN(strstr);
  reg(R_V0) = reg(R_A0);
  if (byte_at(reg(R_A1)) == 0) KIT_RETURN();
  reg(R_T3) = reg(R_A0);
  KIT_LABEL(0x0880f3b0);  // next haystack position
  while (byte_at(reg(R_T3)) != 0) {
    reg(R_T0) = reg(R_T3);
    reg(R_T1) = reg(R_A1);
    KIT_LABEL(0x0880f3bc);  // the compare at this position
    while (byte_at(reg(R_T1)) != 0 && byte_at(reg(R_T0)) == byte_at(reg(R_T1))) {
      reg(R_T0) += 1;
      reg(R_T1) += 1;
    }
    if (byte_at(reg(R_T1)) == 0) {
      KIT_LABEL(0x0880f3d8);  // a match at t3
      reg(R_V0) = reg(R_T3);
      KIT_RETURN();
    }
    reg(R_T3) += 1;
  }
  KIT_LABEL(0x0880f3ec);  // no match
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
