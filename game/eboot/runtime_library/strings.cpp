// The library's zero-terminated string routines. Bytes compare as unsigned 0..255;
// strncasecmp folds case through the library's character-class table. The results are those of
// the byte-by-byte definitions (the guest's word-at-a-time scans give the same answers).
//
// Registers at the registered loop heads: a0, a1 and a2 keep the arguments, t0 is the first
// cursor (destination or string), t1 the second (source or needle), t2 the bytes left of a
// count, t3 a routine's search byte or its haystack position; each routine's head resumes its
// scan from there.
#include "game/kit/prelude.h"

namespace game::eboot {

using kit::reg;

namespace {

// One flag byte per character: 0x01 upper case, 0x02 lower case, 0x04 digit, 0x08 white space.
// Indexed by the character taken as signed or unsigned, as each routine says.
constexpr u32 CHARACTER_CLASS_TABLE = 0x089101a5;

inline u32 byte_at(u32 p) { return psp_load_u8(p); }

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
  KIT_LABEL(0x0880edb4);
  KIT_LABEL(0x0880eddc);
  for (;;) {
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
KIT_ENTRIES(strcat, inner(0x0880eb9c), inner(0x0880ebc8), resume(0x0880ebd4));
KIT_BODY(strcat) {
  KIT_BEGIN(strcat);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  reg(R_T0) = reg(R_A0);
  KIT_LABEL(0x0880eb9c);  // the end of the destination
  while (byte_at(reg(R_T0)) != 0) reg(R_T0) += 1;
  reg(R_A0) = reg(R_T0);
  KIT_LABEL(0x0880ebc8);  // a0 the end, a1 the source
  KIT_CALL(0x0880ebcc, strcpy);
  reg(R_V0) = reg(R_S0);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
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
  KIT_LABEL(0x0880f18c);  // the copy
  KIT_LABEL(0x0880f1f4);
  KIT_LABEL(0x0880f204);
  KIT_LABEL(0x0880f210);
  KIT_LABEL(0x0880f21c);
  while (reg(R_T2) != 0) {
    const u32 c = byte_at(reg(R_T1));
    if (c == 0) break;
    psp_store_u8(reg(R_T0), c);
    reg(R_T0) += 1;
    reg(R_T1) += 1;
    reg(R_T2) -= 1;
  }
  KIT_LABEL(0x0880f268);  // the zero tail
  KIT_LABEL(0x0880f26c);
  KIT_LABEL(0x0880f274);
  KIT_LABEL(0x0880f298);
  KIT_LABEL(0x0880f30c);
  while (reg(R_T2) != 0) {
    psp_store_u8(reg(R_T0), 0);
    reg(R_T0) += 1;
    reg(R_T2) -= 1;
  }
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
  KIT_LABEL(0x0880ef7c);  // the end of the destination
  while (byte_at(reg(R_T0)) != 0) reg(R_T0) += 1;
  KIT_LABEL(0x0880efac);  // the copy
  KIT_LABEL(0x0880efbc);
  KIT_LABEL(0x0880efc8);
  while (reg(R_T2) != 0) {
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
  KIT_LABEL(0x0880f018);  // the scan
  KIT_LABEL(0x0880f030);
  KIT_LABEL(0x0880f04c);
  KIT_LABEL(0x0880f050);
  KIT_LABEL(0x0880f074);
  while (reg(R_T2) > 1 && byte_at(reg(R_T0)) == byte_at(reg(R_T1)) && byte_at(reg(R_T0)) != 0) {
    reg(R_T0) += 1;
    reg(R_T1) += 1;
    reg(R_T2) -= 1;
  }
  KIT_LABEL(0x0880f080);  // the difference at the cursors
  KIT_LABEL(0x0880f0cc);
  KIT_LABEL(0x0880f128);
  reg(R_V0) = byte_at(reg(R_T0)) - byte_at(reg(R_T1));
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
  KIT_LABEL(0x0880ec0c);  // the scan
  KIT_LABEL(0x0880ec48);
  KIT_LABEL(0x0880ec4c);
  KIT_LABEL(0x0880ec58);
  KIT_LABEL(0x0880ec70);
  KIT_LABEL(0x0880ecb0);
  KIT_LABEL(0x0880ecfc);
  for (;;) {
    const u32 c = byte_at(reg(R_T0));
    if (c == reg(R_T3)) {
      reg(R_V0) = reg(R_T0);
      break;
    }
    if (c == 0) {
      reg(R_V0) = 0;
      break;
    }
    reg(R_T0) += 1;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x0880f32c strrchr: a0 string, a1 character; v0 the last occurrence or 0. Runs strchr from
// the start and again after each hit; a 16-byte frame keeps the last hit (s0 at +0), the
// character (s1 at +4) and ra (+8). For the character 0 it is strchr itself (a tail call).
KIT_ENTRIES(strrchr, resume(0x0880f384));
KIT_BODY(strrchr) {
  KIT_BEGIN(strrchr);
  if ((reg(R_A1) & 0xFF) == 0) KIT_TAIL(strchr);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_RA, 8);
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
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 8);
  kit::frame_close(16);
  KIT_RETURN();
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
