// The attribute value scanner of the page parser's tag handlers and the value parsers behind it:
// colours (hexadecimal or by name), numbers (plain, a percentage, a size relative to the base
// size) and keywords out of the overlay's name tables. No state of their own; they run on the
// download task's thread with the layout state behind DL_DOC_STATE_PTR.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_doc_state.h"
#include "game_records/download_task/dl_name_entry.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

constexpr u32 CR = 13, LF = 10, EQUALS = 61, QUOTE = 34, SEMICOLON = 59;
constexpr u32 CLASS_DOUBLE_FIRST = 1, CLASS_VALUE_END = 4;
constexpr u32 STATE_COUNT = 12;
constexpr u32 COLOR_NAME_COUNT = 147;
constexpr u32 PERCENT_BASE_WIDTH = 464;

u32 doc() { return psp_load_u32(DL_DOC_STATE_PTR); }
u32 char_class(u32 c) { return psp_load_u8(DL_CHAR_CLASS_TABLE + (c & 0xFF)); }
u32 fold(u32 c) { return psp_load_u8(DL_FOLD_TABLE + (c & 0xFF)); }
bool is_digit(u32 c) { return c - '0' < 10; }

// The scanner's registers (a leaf entered at its rules by the state table): a0 the cursor word,
// a1 the output, a2 the size, a3 the state, t0 the cursor, t1 the count, t2 the limit, v1 the
// byte under the cursor, t3 the bytes left of a UTF-8 run.
// The byte at the cursor ends the value in the raw rule: a quote while quoted (state 6), a value
// end class while unquoted (state 9).
bool raw_value_end(u32 state, u32 c) {
  return state == 6 ? c == QUOTE : (char_class(c) & CLASS_VALUE_END) != 0;
}

// dl_parse_color's 288-byte frame (chosen here): the folded copy +0..+255, s0 (the text) +256,
// s1 (the length) +260, s2 (index, value) +264, s3 (the name entry) +268, ra +284.
constexpr u32 COLOR_FRAME = 288, COLOR_S0 = 256, COLOR_S1 = 260, COLOR_S2 = 264, COLOR_S3 = 268,
              COLOR_RA = 284;

// dl_parse_number's 16-byte frame (chosen here): s0 (the text) +0, s1 (the reference) +4, s2 (the
// current size) +8, ra +12.
constexpr u32 NUMBER_FRAME = 16, NUMBER_S0 = 0, NUMBER_S1 = 4, NUMBER_S2 = 8, NUMBER_RA = 12;

// dl_attr_number's 16-byte frame (chosen here): ra +12.
constexpr u32 ATTR_NUMBER_FRAME = 16, ATTR_NUMBER_RA = 12;

// dl_attr_keyword_value's 16-byte frame (chosen here): s0 (the entry) +0, s1 (entries left) +4,
// s2 (the token buffer) +8, ra +12.
constexpr u32 KEYWORD_FRAME = 16, KEYWORD_S0 = 0, KEYWORD_S1 = 4, KEYWORD_S2 = 8, KEYWORD_RA = 12;

}  // namespace

// 0x09a8cb68 dl_attr_value_read
KIT_ENTRIES(dl_attr_value_read, inner(0x09a8cbe8), inner(0x09a8cc28), inner(0x09a8cc38),
            inner(0x09a8cc48), inner(0x09a8cc70), inner(0x09a8cce4), inner(0x09a8cd2c),
            inner(0x09a8cddc), inner(0x09a8ce2c), inner(0x09a8ce50), inner(0x09a8ce54),
            inner(0x09a8ce60), inner(0x09a8ce64), inner(0x09a8ce68));
KIT_BODY(dl_attr_value_read) {
  KIT_BEGIN(dl_attr_value_read);
  reg(R_T1) = 0;
  reg(R_T2) = kit::sub(reg(R_A2), reg(R_A3) == 0 ? 3 : 2);
  reg(R_T0) = psp_load_u32(reg(R_A0));
  reg(R_V1) = psp_load_u8(reg(R_T0));
  if (reg(R_V1) == 0) {
    psp_store_u8(reg(R_A1), 0);
    psp_store_u32(reg(R_A0), reg(R_T0));
    KIT_RETURN();
  }

head:
  KIT_LABEL(0x09a8cbe8);  // the loop head
  if (kit::slt(reg(R_T2), reg(R_T1))) goto ending;
  if (reg(R_V1) == CR || reg(R_V1) == LF) goto step;
  if (reg(R_A3) >= STATE_COUNT) goto step;
  KIT_JUMP(psp_load_u32(DL_SCAN_STATE_TABLE + 4 * reg(R_A3)));

  KIT_LABEL(0x09a8cc28);  // states 0..2: the equals sign, or no value at all
  if (reg(R_V1) == EQUALS) {
    reg(R_A3) = reg(R_A3) + 3;
    goto step;
  }
  goto give_back;

  KIT_LABEL(0x09a8cc38);  // states 3..5: a quoted or an unquoted value
  if (reg(R_V1) == QUOTE) {
    reg(R_A3) = reg(R_A3) + 3;
    goto step;
  }
  reg(R_A3) = reg(R_A3) + 6;
  goto next;

  KIT_LABEL(0x09a8cc48);  // states 6, 9: the raw value, by the page's encoding
  reg(R_T3) = psp_load_u8(doc() + DL_DOC_STATE_DOUBLE_BYTE);
  if (reg(R_T3) == 0 ? reg(R_V1) >= 0x80 : (char_class(reg(R_V1)) & CLASS_DOUBLE_FIRST) != 0) {
    if (reg(R_T3) == 0) goto utf8_run;
    goto double_byte;
  }

  KIT_LABEL(0x09a8cc70);  // one single-byte character
  if (raw_value_end(reg(R_A3), reg(R_V1))) goto ending;
  psp_store_u8(reg(R_A1) + reg(R_T1), reg(R_V1));
  reg(R_T1) = reg(R_T1) + 1;
  goto step;

utf8_run:
  KIT_LABEL(0x09a8cce4);  // a UTF-8 sequence, copied whole: 1 + the 1 bits below the top bit
  reg(R_T3) = 1;
  while ((reg(R_V1) & kit::srl(0x40u, reg(R_T3) - 1)) != 0 && reg(R_T3) < 8) reg(R_T3) = reg(R_T3) + 1;
  while (reg(R_T3) != 0) {
    reg(R_V1) = psp_load_u8(reg(R_T0));
    // A run that starts near the limit must still leave room for the terminator.
    if (reg(R_T1) + 1 >= reg(R_A2)) goto ending;
    psp_store_u8(reg(R_A1) + reg(R_T1), reg(R_V1));
    if (reg(R_V1) == 0 || raw_value_end(reg(R_A3), reg(R_V1))) goto ending;
    reg(R_T1) = reg(R_T1) + 1;
    reg(R_T0) = reg(R_T0) + 1;
    reg(R_T3) = reg(R_T3) - 1;
  }
  goto next;

double_byte:
  KIT_LABEL(0x09a8cd2c);  // a two-byte character of the double-byte encoding
  if (reg(R_T1) + 2 >= reg(R_A2)) goto ending;  // both bytes and the terminator must fit
  psp_store_u8(reg(R_A1) + reg(R_T1), reg(R_V1));
  reg(R_T0) = reg(R_T0) + 1;
  reg(R_V1) = psp_load_u8(reg(R_T0));
  psp_store_u8(reg(R_A1) + reg(R_T1) + 1, reg(R_V1));
  if (reg(R_V1) == 0 || raw_value_end(reg(R_A3), reg(R_V1))) {
    psp_store_u8(reg(R_A1) + reg(R_T1) + 1, 0);
    goto give_back;
  }
  reg(R_T1) = reg(R_T1) + 2;
  goto step;

  KIT_LABEL(0x09a8cddc);  // states 7, 10: the folded value
  if (reg(R_A3) == 7 ? reg(R_V1) == QUOTE : (char_class(reg(R_V1)) & CLASS_VALUE_END) != 0) goto ending;
  psp_store_u8(reg(R_A1) + reg(R_T1), fold(reg(R_V1)));
  reg(R_T1) = reg(R_T1) + 1;
  goto step;

  KIT_LABEL(0x09a8ce2c);  // states 8, 11: up to a quote or a semicolon
  if (reg(R_V1) == QUOTE || reg(R_V1) == SEMICOLON) goto ending;
  psp_store_u8(reg(R_A1) + reg(R_T1), reg(R_V1));
  reg(R_T1) = reg(R_T1) + 1;

step:
  KIT_LABEL(0x09a8ce50);  // step over the byte
  reg(R_T0) = reg(R_T0) + 1;

next:
  KIT_LABEL(0x09a8ce54);  // Next
  reg(R_V1) = psp_load_u8(reg(R_T0));
  if (reg(R_V1) != 0) goto head;

ending:
  KIT_LABEL(0x09a8ce60);  // the end of the value: its output position
  reg(R_V1) = reg(R_A1) + reg(R_T1);
  KIT_LABEL(0x09a8ce64);
  psp_store_u8(reg(R_V1), 0);

give_back:
  KIT_LABEL(0x09a8ce68);  // the cursor goes back to the caller's word
  psp_store_u32(reg(R_A0), reg(R_T0));
  KIT_RETURN();
  KIT_END();
}

// 0x09a8ce88 dl_attr_value_read_clear
KIT_BODY(dl_attr_value_read_clear) {
  KIT_ENTER(dl_attr_value_read_clear);
  psp_store_u8(reg(R_A1), 0);
  KIT_TAIL(dl_attr_value_read);
}

// 0x09a8ce90 dl_parse_color
constexpr kit::frame_layout DL_PARSE_COLOR_FRAME{
    COLOR_FRAME, {{R_RA, COLOR_RA}, {R_S0, COLOR_S0}, {R_S1, COLOR_S1}, {R_S2, COLOR_S2}, {R_S3, COLOR_S3}}};
KIT_ENTRIES(dl_parse_color, inner(0x09a8cee8), inner(0x09a8cf74), inner(0x09a8d024), inner(0x09a8d05c),
            inner(0x09a8d0a4));
KIT_BODY(dl_parse_color) {
  KIT_BEGIN(dl_parse_color);
  KIT_FRAME_OPEN(DL_PARSE_COLOR_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::strlen);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = DL_HEX_COLOR_MARKER;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(2, eboot::strncmp);
  if (reg(R_V0) != 0) goto by_name;
  reg(R_S2) = 0;
  reg(R_S3) = 1;

  KIT_LABEL(0x09a8cee8);  // the hexadecimal digits; other characters are skipped
  while (kit::slt(reg(R_S3), reg(R_S1))) {
    reg(R_V1) = psp_load_u8(DL_HEX_DIGIT_TABLE + psp_load_u8(reg(R_S0) + reg(R_S3)));
    if (reg(R_V1) != 0) reg(R_S2) = kit::add(kit::sll(reg(R_S2), 4), reg(R_V1) - 1);
    reg(R_S3) = reg(R_S3) + 1;
  }
  reg(R_V0) = reg(R_S2);

  KIT_LABEL(0x09a8cf74);
  goto done;

by_name:
  reg(R_S3) = 0;
  KIT_LABEL(0x09a8d024);  // the folded copy of the name (held to the frame's 255 bytes)
  while (kit::slt(reg(R_S3), reg(R_S1)) && reg(R_S3) < 255) {
    psp_store_u8(reg(R_SP) + reg(R_S3), fold(psp_load_u8(reg(R_S0) + reg(R_S3))));
    reg(R_S3) = reg(R_S3) + 1;
  }
  psp_store_u8(reg(R_SP) + reg(R_S3), 0);
  reg(R_S3) = DL_COLOR_NAME_TABLE;
  reg(R_S2) = 0;

  KIT_LABEL(0x09a8d05c);  // the colour names in order
  while (reg(R_S2) < COLOR_NAME_COUNT) {
    reg(R_A0) = reg(R_SP);
    reg(R_A1) = psp_load_u32(reg(R_S3) + DL_NAME_ENTRY_NAME);
    reg(R_A2) = psp_load_u8(reg(R_S3) + DL_NAME_ENTRY_COMPARE_LENGTH);
    KIT_CALL_NOADDR(3, eboot::strncmp);
    if (reg(R_V0) == 0) {
      reg(R_V0) = kit::sll(psp_load_u8(reg(R_S3) + DL_NAME_ENTRY_VALUE), 16) +
                  kit::sll(psp_load_u8(reg(R_S3) + DL_NAME_ENTRY_GREEN), 8) +
                  psp_load_u8(reg(R_S3) + DL_NAME_ENTRY_BLUE);
      goto done;
    }
    reg(R_S3) = reg(R_S3) + DL_NAME_ENTRY_SIZE;
    reg(R_S2) = reg(R_S2) + 1;
  }
  reg(R_V0) = 0xFFFFFFFFu;

done:
  KIT_LABEL(0x09a8d0a4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8d0c0 dl_parse_number
constexpr kit::frame_layout DL_PARSE_NUMBER_FRAME{
    NUMBER_FRAME, {{R_RA, NUMBER_RA}, {R_S0, NUMBER_S0}, {R_S1, NUMBER_S1}, {R_S2, NUMBER_S2}}};
KIT_ENTRIES(dl_parse_number, inner(0x09a8d1d0), inner(0x09a8d224), inner(0x09a8d2c0));
KIT_BODY(dl_parse_number) {
  KIT_BEGIN(dl_parse_number);
  KIT_FRAME_OPEN(DL_PARSE_NUMBER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = psp_load_u8(doc() + DL_DOC_STATE_STYLE_SIZES +
                          kit::sext16(psp_load_u16(doc() + DL_DOC_STATE_STYLE_DEPTH)));
  KIT_CALL_NOADDR(1, eboot::strlen);
  // Registers from here on: v1 the length, t0 the index, t1 the value, t2 a character.
  reg(R_V1) = reg(R_V0);
  reg(R_T2) = psp_load_u8(reg(R_S0));
  if (reg(R_V1) == 1) {
    reg(R_V0) = is_digit(reg(R_T2)) ? reg(R_T2) - '0' : reg(R_S2);
    goto done;
  }
  if (reg(R_T2) == '-' || reg(R_T2) == '+') {
    reg(R_T1) = psp_load_u8(reg(R_S0) + 1);
    if (!is_digit(reg(R_T1))) {
      reg(R_V0) = reg(R_S2);
      goto done;
    }
    reg(R_T0) = psp_load_u8(doc() + DL_DOC_STATE_BASE_SIZE);
    if (reg(R_T2) == '-') {
      reg(R_V0) = kit::sub(reg(R_T0), reg(R_T1) - '0');
      if (!kit::slt(0, reg(R_V0))) reg(R_V0) = 1;
    } else {
      reg(R_V0) = kit::add(reg(R_T0), reg(R_T1) - '0');
      if (!kit::slt(reg(R_V0), 8)) reg(R_V0) = 7;
    }
    goto done;
  }
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  if (reg(R_V1) != 0 && psp_load_u8(reg(R_S0) + reg(R_V1) - 1) == '%') {
    KIT_LABEL(0x09a8d1d0);  // the digits of a percentage
    while (kit::slt(reg(R_T0), reg(R_V1) - 1)) {
      reg(R_T2) = psp_load_u8(reg(R_S0) + reg(R_T0));
      if (is_digit(reg(R_T2))) reg(R_T1) = kit::add(kit::mul(reg(R_T1), 10), reg(R_T2) - '0');
      reg(R_T0) = reg(R_T0) + 1;
    }
    kit::div(kit::mul(reg(R_T1), reg(R_S1) != 0 ? reg(R_S1) : PERCENT_BASE_WIDTH), 100);
    reg(R_V0) = guest_regs.lo;
    goto done;
  }

  KIT_LABEL(0x09a8d224);  // the digits of a plain number; other characters are skipped
  while (kit::slt(reg(R_T0), reg(R_V1))) {
    reg(R_T2) = psp_load_u8(reg(R_S0) + reg(R_T0));
    if (is_digit(reg(R_T2))) reg(R_T1) = kit::add(kit::mul(reg(R_T1), 10), reg(R_T2) - '0');
    reg(R_T0) = reg(R_T0) + 1;
  }
  reg(R_V0) = reg(R_T1);

done:
  KIT_LABEL(0x09a8d2c0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8d2d8 dl_attr_number
constexpr kit::frame_layout DL_ATTR_NUMBER_FRAME{ATTR_NUMBER_FRAME, {{R_RA, ATTR_NUMBER_RA}}};
KIT_BODY(dl_attr_number) {
  KIT_BEGIN(dl_attr_number);
  KIT_FRAME_OPEN(DL_ATTR_NUMBER_FRAME);
  reg(R_A1) = doc() + DL_DOC_STATE_TOKEN_BUFFER;
  reg(R_A2) = 256;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, dl_attr_value_read_clear);
  reg(R_A0) = doc() + DL_DOC_STATE_TOKEN_BUFFER;
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, dl_parse_number);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8d380 dl_attr_keyword_value
constexpr kit::frame_layout DL_ATTR_KEYWORD_VALUE_FRAME{
    KEYWORD_FRAME, {{R_RA, KEYWORD_RA}, {R_S0, KEYWORD_S0}, {R_S1, KEYWORD_S1}, {R_S2, KEYWORD_S2}}};
KIT_ENTRIES(dl_attr_keyword_value, inner(0x09a8d3f0), inner(0x09a8d508), inner(0x09a8d524),
            inner(0x09a8d55c), inner(0x09a8d584), inner(0x09a8d5c0), inner(0x09a8d5c4));
KIT_BODY(dl_attr_keyword_value) {
  KIT_BEGIN(dl_attr_keyword_value);
  KIT_FRAME_OPEN(DL_ATTR_KEYWORD_VALUE_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2) & 0xFFFF;
  reg(R_S2) = reg(R_A0);  // the text until it is copied
  KIT_CALL_NOADDR(1, eboot::strlen);
  // The copy: t0 the index, t1 the length (16 bits, held to the buffer's 255 bytes), t2 the buffer.
  reg(R_T1) = reg(R_V0) & 0xFFFF;
  if (reg(R_T1) > 255) reg(R_T1) = 255;
  reg(R_T2) = doc() + DL_DOC_STATE_TOKEN_BUFFER;
  reg(R_T0) = 0;

  KIT_LABEL(0x09a8d3f0);  // the folded copy, in place when the text is the buffer
  while (reg(R_T0) < reg(R_T1)) {
    psp_store_u8(reg(R_T2) + reg(R_T0), fold(psp_load_u8(reg(R_S2) + reg(R_T0))));
    reg(R_T0) = reg(R_T0) + 1;
  }

  KIT_LABEL(0x09a8d508);
  psp_store_u8(reg(R_T2) + reg(R_T0), 0);
  reg(R_S2) = reg(R_T2);

  KIT_LABEL(0x09a8d524);  // no entries: no value
  if (reg(R_S1) == 0) goto none;

  for (;;) {
    KIT_LABEL(0x09a8d55c);  // the entries in order
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = psp_load_u32(reg(R_S0) + DL_NAME_ENTRY_NAME);
    reg(R_A2) = psp_load_u8(reg(R_S0) + DL_NAME_ENTRY_COMPARE_LENGTH);
    KIT_CALL_NOADDR(2, eboot::strncmp);
    if (reg(R_V0) == 0) {
      reg(R_V0) = psp_load_u8(reg(R_S0) + DL_NAME_ENTRY_VALUE);
      goto done;
    }

    KIT_LABEL(0x09a8d584);  // the next entry
    reg(R_S0) = reg(R_S0) + DL_NAME_ENTRY_SIZE;
    reg(R_S1) = reg(R_S1) - 1;
    if (reg(R_S1) == 0) break;
  }

none:
  KIT_LABEL(0x09a8d5c0);
  reg(R_V0) = 0;

done:
  KIT_LABEL(0x09a8d5c4);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
