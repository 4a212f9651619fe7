// Laying one run of page text at the current cursor: leading blanks skipped, repeated blanks
// collapsed, each character's advance from the current font, a line break whenever the next
// character would pass the line limit, the characters put into the run buffer; and, for a cell
// in the measuring pass, the run measured into the cell's minimum and maximum widths instead.
// Download task's thread, over the layout state.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"
#include "game_records/download_task/dl_line_extent.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {

constexpr u32 FIXED_SPACE = 7, TAB = 9, SPACE = 32;
constexpr u32 CLASS_DOUBLE_FIRST = 1;
constexpr u32 KEEP_SPACES = 1;
constexpr u32 LINE_PASS = 1, MEASURING_PASS = 0xFFFFFFF6u;  // the pass mode, sign-extended
// The run buffer's 256 bytes keep room for the terminator a flush stores; a run that would fill
// them is flushed early (a character puts at most 4 bytes).
constexpr u32 RUN_ROOM = 255, LONGEST_CHARACTER = 4;

enum Kind : u32 { KIND_BYTE, KIND_FIXED, KIND_DOUBLE, KIND_UTF8 };

u32 half(u32 x) { return x & 0xFFFF; }
bool blank(u32 c) { return c == SPACE || c == TAB; }
u32 full_advance() { return psp_load_u8(doc() + DL_DOC_STATE_FULL_ADVANCE); }
u32 half_advance() { return psp_load_u8(doc() + DL_DOC_STATE_HALF_ADVANCE); }
bool double_byte() { return psp_load_u8(doc() + DL_DOC_STATE_DOUBLE_BYTE) != 0; }
bool double_first(u32 c) { return (psp_load_u8(DL_CHAR_CLASS_TABLE + c) & CLASS_DOUBLE_FIRST) != 0; }

void put_run_byte(u32 c) {
  const u32 n = psp_load_u32(doc() + DL_DOC_STATE_RUN_LENGTH);
  psp_store_u8(doc() + DL_DOC_STATE_RUN_BUFFER + n, c);
  psp_store_u32(doc() + DL_DOC_STATE_RUN_LENGTH, n + 1);
}
void pen_add(u32 cursor, u32 advance) {
  psp_store_u16(cursor + DL_TEXT_CURSOR_PEN_X, psp_load_u16(cursor + DL_TEXT_CURSOR_PEN_X) + advance);
}

// dl_text_run_layout's 48-byte frame (chosen here): the text pointer word +0 (the put routines get
// its address), s0 (the line slot) +16, s1 (the block) +20, s2 (the cursor) +24, s3 (the indent)
// +28, s4 (last was blank) +32, s5 (the advance) +36, s6 (the kind) +40, ra +44.
constexpr u32 LAYOUT_FRAME = 48, LAYOUT_P = 0, LAYOUT_S0 = 16, LAYOUT_S1 = 20, LAYOUT_S2 = 24, LAYOUT_S3 = 28,
              LAYOUT_S4 = 32, LAYOUT_S5 = 36, LAYOUT_S6 = 40, LAYOUT_RA = 44;

// dl_text_run_measure's 32-byte frame (chosen here; the layout has closed its own before it goes
// on here, handing the text pointer in a0 and the block in a1): s0 (the text pointer) +0, s1
// (the block) +4, s2 (the indent) +8, s3 (last was blank) +12, s4 (the advance) +16, ra +28.
constexpr u32 MEASURE_FRAME = 32, MEASURE_S0 = 0, MEASURE_S1 = 4, MEASURE_S2 = 8, MEASURE_S3 = 12,
              MEASURE_S4 = 16, MEASURE_RA = 28;

// dl_run_put_utf8's 32-byte frame (chosen here): s0 (the pointer word) +0, s1 (the cursor) +4, s2
// (the lead byte, shifted) +8, s3 (the code point, then its class) +12, ra +28.
constexpr u32 UTF8_FRAME = 32, UTF8_S0 = 0, UTF8_S1 = 4, UTF8_S2 = 8, UTF8_S3 = 12, UTF8_RA = 28;

}  // namespace

// 0x09a8f560 dl_run_put_utf8
constexpr kit::frame_layout DL_RUN_PUT_UTF8_FRAME{
    UTF8_FRAME, {{R_RA, UTF8_RA}, {R_S0, UTF8_S0}, {R_S1, UTF8_S1}, {R_S2, UTF8_S2}, {R_S3, UTF8_S3}}};
KIT_ENTRIES(dl_run_put_utf8, inner(0x09a8f594));
KIT_BODY(dl_run_put_utf8) {
  KIT_BEGIN(dl_run_put_utf8);
  KIT_FRAME_OPEN(DL_RUN_PUT_UTF8_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = psp_load_u32(reg(R_S0));
  reg(R_S2) = psp_load_u8(reg(R_A0));
  KIT_CALL_NOADDR(1, utf8_decode_char);
  reg(R_S3) = reg(R_V0);
  for (;;) {
    KIT_LABEL(0x09a8f594);  // one byte of the sequence; s2 the lead byte shifted once per byte
    reg(R_V1) = psp_load_u32(reg(R_S0));
    reg(R_T0) = psp_load_u8(reg(R_V1));
    if (reg(R_T0) == 0) break;  // a sequence cut short stops at the terminator
    put_run_byte(reg(R_T0));
    psp_store_u32(reg(R_S0), reg(R_V1) + 1);
    reg(R_S2) = kit::sll(reg(R_S2), 1) & 0xFF;
    if ((reg(R_S2) & 0x80) == 0) break;
  }
  psp_store_u32(reg(R_S0), psp_load_u32(reg(R_S0)) - 1);  // onto the sequence's last byte
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(2, char_width_class_thunk);
  pen_add(reg(R_S1), reg(R_V0) == 0 ? full_advance() : half_advance());
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8f640 dl_run_put_double
KIT_BODY(dl_run_put_double) {
  KIT_ENTER(dl_run_put_double);
  const u32 p = psp_load_u32(reg(R_A0));
  put_run_byte(psp_load_u8(p));
  if (psp_load_u8(p + 1) != 0) {  // a first byte cut short by the terminator puts itself alone
    put_run_byte(psp_load_u8(p + 1));
    psp_store_u32(reg(R_A0), p + 1);
  }
  pen_add(reg(R_A1), full_advance());
  KIT_RETURN();
}

// 0x09a8f6c8 dl_run_put_fixed_space
KIT_BODY(dl_run_put_fixed_space) {
  KIT_ENTER(dl_run_put_fixed_space);
  put_run_byte(SPACE);
  pen_add(reg(R_A0), half_advance());
  KIT_RETURN();
}

// 0x09a8f710 dl_run_put_byte
KIT_BODY(dl_run_put_byte) {
  KIT_ENTER(dl_run_put_byte);
  const u32 c = psp_load_u8(psp_load_u32(reg(R_A0)));
  put_run_byte(c == TAB ? SPACE : c);
  pen_add(reg(R_A1), half_advance());
  KIT_RETURN();
}

// 0x09a8f780 dl_text_run_layout
constexpr kit::frame_layout DL_TEXT_RUN_LAYOUT_FRAME{
    LAYOUT_FRAME, {{R_RA, LAYOUT_RA}, {R_S0, LAYOUT_S0}, {R_S1, LAYOUT_S1}, {R_S2, LAYOUT_S2}, {R_S3, LAYOUT_S3},
         {R_S4, LAYOUT_S4}, {R_S5, LAYOUT_S5}, {R_S6, LAYOUT_S6}}};
KIT_ENTRIES(dl_text_run_layout, inner(0x09a8f868));
KIT_BODY(dl_text_run_layout) {
  KIT_BEGIN(dl_text_run_layout);
  KIT_FRAME_OPEN(DL_TEXT_RUN_LAYOUT_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = layout::current_block();
  reg(R_S2) = layout::current_cursor();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(1, dl_skip_blanks);
  psp_store_u32(reg(R_SP) + LAYOUT_P, reg(R_V0));
  if (psp_load_u8(doc() + DL_DOC_STATE_OPEN_DEPTH) != 0 && layout::pass_mode() == MEASURING_PASS) {
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_S1);
    KIT_FRAME_CLOSE();
    KIT_TAIL(dl_text_run_measure);
  }
  if (psp_load_u8(reg(R_V0)) == 0) {
    reg(R_V0) = 0xFFFFFFFFu;
    goto done;
  }
  psp_store_u8(doc() + DL_DOC_STATE_RUN_START, 0);
  reg(R_S3) = psp_load_u16(reg(R_S1) + DL_BLOCK_INDENT);
  reg(R_S4) = 0;

  for (;;) {
    KIT_LABEL(0x09a8f868);  // the character loop: the text pointer in the frame word
    reg(R_V1) = psp_load_u8(psp_load_u32(reg(R_SP) + LAYOUT_P));
    if (reg(R_V1) == 0) break;
    if (blank(reg(R_V1)) && reg(R_S4) != 0 && (psp_load_u8(reg(R_S1) + DL_BLOCK_FLAGS) & KEEP_SPACES) == 0) {
      psp_store_u32(reg(R_SP) + LAYOUT_P, psp_load_u32(reg(R_SP) + LAYOUT_P) + 1);
      continue;
    }
    reg(R_S4) = blank(reg(R_V1)) ? 1 : 0;
    if (reg(R_V1) == FIXED_SPACE) {
      reg(R_S6) = KIND_FIXED;
      reg(R_S5) = half_advance();
    } else if (double_byte() && double_first(reg(R_V1))) {
      reg(R_S6) = KIND_DOUBLE;
      reg(R_S5) = full_advance();
    } else if (!double_byte() && reg(R_V1) >= 0x80) {
      reg(R_S6) = KIND_UTF8;
      reg(R_A0) = psp_load_u32(reg(R_SP) + LAYOUT_P);
      KIT_CALL_NOADDR(2, utf8_decode_char);
      reg(R_A0) = reg(R_V0);
      KIT_CALL_NOADDR(3, char_width_class_thunk);
      reg(R_S5) = reg(R_V0) == 0 ? full_advance() : half_advance();
    } else {
      reg(R_S6) = KIND_BYTE;
      reg(R_S5) = half_advance();
    }
    if (psp_load_u8(reg(R_S1) + DL_BLOCK_FLAGS) == 0 &&
        kit::slt(psp_load_u16(reg(R_S2) + DL_TEXT_CURSOR_LINE_LIMIT),
                 psp_load_u16(reg(R_S2) + DL_TEXT_CURSOR_PEN_X) + reg(R_S3) + reg(R_S5))) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S2);
      KIT_CALL_NOADDR(4, dl_run_line_break);
      if (reg(R_S6) == KIND_BYTE && psp_load_u8(psp_load_u32(reg(R_SP) + LAYOUT_P)) == SPACE) {
        reg(R_A0) = psp_load_u32(reg(R_SP) + LAYOUT_P);
        reg(R_A1) = reg(R_S1);
        reg(R_A2) = reg(R_S2);
        KIT_CALL_NOADDR(5, dl_skip_blanks);
        psp_store_u32(reg(R_SP) + LAYOUT_P, reg(R_V0));
        continue;
      }
    }
    if (psp_load_u32(doc() + DL_DOC_STATE_RUN_LENGTH) > RUN_ROOM - LONGEST_CHARACTER) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S2);
      KIT_CALL_NOADDR(6, dl_run_flush);
    }
    reg(R_A0) = reg(R_SP) + LAYOUT_P;
    reg(R_A1) = reg(R_S2);
    if (reg(R_S6) == KIND_FIXED) {
      reg(R_A0) = reg(R_S2);
      KIT_CALL_NOADDR(7, dl_run_put_fixed_space);
    } else if (reg(R_S6) == KIND_DOUBLE) {
      KIT_CALL_NOADDR(8, dl_run_put_double);
    } else if (reg(R_S6) == KIND_UTF8) {
      KIT_CALL_NOADDR(9, dl_run_put_utf8);
    } else {
      KIT_CALL_NOADDR(10, dl_run_put_byte);
    }
    if (psp_load_u8(doc() + DL_DOC_STATE_OPEN_DEPTH) != 0) {
      psp_store_u8(reg(R_S2) + DL_TEXT_CURSOR_LINE_USED, psp_load_u8(reg(R_S2) + DL_TEXT_CURSOR_LINE_USED) + reg(R_S5));
    }
    if (layout::pass_mode() == LINE_PASS) {
      reg(R_V1) = psp_load_u32(reg(R_S0));
      if (psp_load_u16(reg(R_V1) + DL_LINE_EXTENT_HEIGHT) < full_advance()) {
        psp_store_u16(reg(R_V1) + DL_LINE_EXTENT_HEIGHT, full_advance());
      }
    }
    psp_store_u32(reg(R_SP) + LAYOUT_P, psp_load_u32(reg(R_SP) + LAYOUT_P) + 1);
  }
  reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8fab8 dl_text_run_measure
constexpr kit::frame_layout DL_TEXT_RUN_MEASURE_FRAME{
    MEASURE_FRAME, {{R_RA, MEASURE_RA}, {R_S0, MEASURE_S0}, {R_S1, MEASURE_S1}, {R_S2, MEASURE_S2}, {R_S3, MEASURE_S3},
         {R_S4, MEASURE_S4}}};
KIT_ENTRIES(dl_text_run_measure, inner(0x09a8fb68), inner(0x09a8fb88), inner(0x09a8fbb0), inner(0x09a8fbb4),
            inner(0x09a8fc18), inner(0x09a8fc78));
KIT_BODY(dl_text_run_measure) {
  KIT_BEGIN(dl_text_run_measure);
  KIT_FRAME_OPEN(DL_TEXT_RUN_MEASURE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = psp_load_u16(reg(R_S1) + DL_BLOCK_INDENT);
  reg(R_S3) = 0;
  if (psp_load_u8(reg(R_S0)) == 0) goto finish;
  for (;;) {
    reg(R_V1) = psp_load_u8(reg(R_S0));
    if (blank(reg(R_V1)) && reg(R_S3) != 0 && (psp_load_u8(reg(R_S1) + DL_BLOCK_FLAGS) & KEEP_SPACES) == 0) {
      goto next;
    }
    reg(R_S3) = blank(reg(R_V1)) ? 1 : 0;
    reg(R_S4) = half_advance();
    if (double_byte()) goto two_byte;
    if (reg(R_V1) < 0x80) goto width;
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, utf8_decode_char);
    reg(R_A0) = reg(R_V0);
    KIT_CALL_NOADDR(2, char_width_class_thunk);
    if (reg(R_V0) == 0) reg(R_S4) = full_advance();
    // The rest of the sequence: one byte, then one more per set bit of the lead byte from bit 5
    // down; t0 the lead byte shifted, never past the terminator.
    reg(R_T0) = psp_load_u8(reg(R_S0));
    KIT_LABEL(0x09a8fb68);
    for (;;) {
      if (psp_load_u8(reg(R_S0) + 1) == 0) break;
      reg(R_S0) = reg(R_S0) + 1;
      if ((reg(R_T0) & 0x20) == 0) break;
      reg(R_T0) = kit::sll(reg(R_T0), 1);
    }
    goto width;

  two_byte:
    KIT_LABEL(0x09a8fb88);  // a first byte of the two-byte encoding takes its second byte along
    if (double_first(reg(R_V1))) {
      reg(R_S4) = full_advance();
      if (psp_load_u8(reg(R_S0) + 1) != 0) reg(R_S0) = reg(R_S0) + 1;
    }

  width:
    KIT_LABEL(0x09a8fbb0);  // the width step: t1 the indent and the advance
    reg(R_T1) = half(reg(R_S2) + reg(R_S4));
    KIT_LABEL(0x09a8fbb4);
    if (psp_load_u8(reg(R_S1) + DL_BLOCK_FLAGS) == 0 &&
        kit::slt(psp_load_u16(reg(R_S1) + DL_BLOCK_MIN_WIDTH), reg(R_S2) + reg(R_S4))) {
      psp_store_u16(reg(R_S1) + DL_BLOCK_MIN_WIDTH, reg(R_T1));
    }
    psp_store_u16(doc() + DL_DOC_STATE_RUN_WIDTH, psp_load_u16(doc() + DL_DOC_STATE_RUN_WIDTH) + reg(R_S4));
    psp_store_u8(doc() + DL_DOC_STATE_CELL_CURSOR + DL_TEXT_CURSOR_LINE_USED,
                 psp_load_u8(doc() + DL_DOC_STATE_CELL_CURSOR + DL_TEXT_CURSOR_LINE_USED) + reg(R_S4));

  next:
    KIT_LABEL(0x09a8fc18);  // the next byte
    reg(R_S0) = reg(R_S0) + 1;
    if (psp_load_u8(reg(R_S0)) == 0) break;
  }
finish:
  reg(R_T1) = reg(R_S2) + psp_load_u16(doc() + DL_DOC_STATE_RUN_WIDTH);
  if (kit::slt(psp_load_u16(reg(R_S1) + DL_BLOCK_MAX_WIDTH), reg(R_T1))) {
    psp_store_u16(reg(R_S1) + DL_BLOCK_MAX_WIDTH, reg(R_T1));
  }
  if (psp_load_u8(reg(R_S1) + DL_BLOCK_FLAGS) != 0 &&
      kit::slt(psp_load_u16(reg(R_S1) + DL_BLOCK_MIN_WIDTH), psp_load_u16(reg(R_S1) + DL_BLOCK_MAX_WIDTH))) {
    psp_store_u16(reg(R_S1) + DL_BLOCK_MIN_WIDTH, psp_load_u16(reg(R_S1) + DL_BLOCK_MAX_WIDTH));
  }
  KIT_LABEL(0x09a8fc78);  // the result 0
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
