// The width of a label or option text in width units (a half-width character cell): 1 for a byte
// below 0x80, for a UTF-8 sequence 2 when its code point is full width and 1 otherwise. Shared
// by the form controls and the choice list, which count the same way.
#pragma once

#include "game/kit/prelude.h"

// The count loop in a body: s0 the text, s1 its length, s2 the count n (16 bits), s3 the index
// i, s4 the byte b; HEAD, UNITS and STEP the body's registered entries at the loop's head, at the
// addition of a character's units (v1) and at the index's step; N##1 and N##2 number its calls.
#define WIDTH_UNITS_LOOP(HEAD, UNITS, STEP, N)                                               \
  reg(R_S2) = 0;                                                                             \
  reg(R_S3) = 0;                                                                             \
  for (;;) {                                                                                 \
    KIT_LABEL(HEAD);                                                                         \
    if (!kit::slt(reg(R_S3), reg(R_S1))) break;                                              \
    reg(R_S4) = psp_load_u8(reg(R_S0) + reg(R_S3));                                          \
    reg(R_V1) = 1;                                                                           \
    if (reg(R_S4) >= 0x80) {                                                                 \
      reg(R_A0) = reg(R_S0) + reg(R_S3);                                                     \
      KIT_CALL_NOADDR(N##1, utf8_decode_char);                                               \
      /* Past the sequence: one more byte per set bit of the lead byte from bit 6 down. */   \
      for (u32 bit = 0x40; (reg(R_S4) & bit) != 0; bit = bit >> 1) reg(R_S3) = reg(R_S3) + 1; \
      reg(R_A0) = reg(R_V0);                                                                 \
      KIT_CALL_NOADDR(N##2, char_width_class_thunk);                                         \
      reg(R_V1) = reg(R_V0) == 0 ? 2 : 1;                                                    \
    }                                                                                        \
    KIT_LABEL(UNITS);                                                                        \
    reg(R_S2) = (reg(R_S2) + reg(R_V1)) & 0xFFFF;                                            \
    KIT_LABEL(STEP);                                                                         \
    reg(R_S3) = reg(R_S3) + 1;                                                               \
  }
