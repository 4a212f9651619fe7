// Closing what the character loop gathers: a fragment handed on at a run's end, at a line break
// and at a line end, and trailing blanks cut off a run before it is laid. Download task's
// thread, over the layout state.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"
#include "game_records/download_task/dl_line_extent.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {

constexpr u32 LINE_PASS = 1, MEASURING_PASS = 0xFFFFFFF6u;  // the pass mode, sign-extended
constexpr u32 CLASS_DOUBLE_FIRST = 1;

// The run routines' 16-byte frame (chosen here): s0 (the line slot) +0, s1 (the cursor) +4, ra +12.
constexpr u32 RUN_FRAME = 16, RUN_S0 = 0, RUN_S1 = 4, RUN_RA = 12;

// dl_text_trim_end's 16-byte frame (chosen here): s0 (the text) +0, ra +12.
constexpr u32 TRIM_FRAME = 16, TRIM_S0 = 0, TRIM_RA = 12;

}  // namespace

constexpr kit::frame_layout RUN_LAYOUT{RUN_FRAME, {{R_RA, RUN_RA}, {R_S0, RUN_S0}, {R_S1, RUN_S1}}};

// The gathered fragment handed to the run emitter: its width, its terminator, the call (s0 the
// slot, s1 the cursor).
#define HAND_ON_FRAGMENT(N)                                                                       \
  psp_store_u16(doc() + DL_DOC_STATE_PAGE_CURSOR + DL_TEXT_CURSOR_FRAGMENT_WIDTH,                 \
                psp_load_u16(reg(R_S1) + DL_TEXT_CURSOR_PEN_X) - psp_load_u16(reg(R_S1) + DL_TEXT_CURSOR_FRAGMENT_X)); \
  psp_store_u8(doc() + DL_DOC_STATE_RUN_BUFFER + psp_load_u32(doc() + DL_DOC_STATE_RUN_LENGTH), 0); \
  reg(R_A0) = psp_load_u32(reg(R_S0));                                                            \
  reg(R_A1) = reg(R_S1);                                                                          \
  KIT_CALL_NOADDR(N, dl_run_emit)

// The new line in the cursor and the next extent record (s0 the slot, s1 the cursor).
#define NEW_LINE(N)                          \
  reg(R_A0) = reg(R_S1);                     \
  reg(R_A1) = reg(R_S0);                     \
  KIT_CALL_NOADDR(N##1, dl_cursor_new_line); \
  reg(R_A0) = reg(R_S0);                     \
  KIT_CALL_NOADDR(N##2, dl_line_advance)

// The page bottom and the new line's alignment (s1 the cursor).
#define NEW_LINE_PLACE(N)                       \
  reg(R_A0) = reg(R_S1);                        \
  KIT_CALL_NOADDR(N##1, dl_page_bottom_update); \
  reg(R_A0) = reg(R_S1);                        \
  KIT_CALL_NOADDR(N##2, dl_doc_block_place)

// 0x09a8fca8 dl_run_flush
KIT_BODY(dl_run_flush) {
  KIT_BEGIN(dl_run_flush);
  KIT_FRAME_OPEN(RUN_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u32(doc() + DL_DOC_STATE_RUN_LENGTH) == 0) goto done;
  HAND_ON_FRAGMENT(1);
  psp_store_u16(reg(R_S1) + DL_TEXT_CURSOR_FRAGMENT_X, psp_load_u16(reg(R_S1) + DL_TEXT_CURSOR_PEN_X));
  psp_store_u32(doc() + DL_DOC_STATE_RUN_LENGTH, 0);
  psp_store_u8(doc() + DL_DOC_STATE_RUN_START, 0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8f4a0 dl_run_line_break
KIT_BODY(dl_run_line_break) {
  KIT_BEGIN(dl_run_line_break);
  KIT_FRAME_OPEN(RUN_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (layout::pass_mode() == LINE_PASS) {
    psp_store_u16(psp_load_u32(reg(R_S0)) + DL_LINE_EXTENT_WIDTH, psp_load_u16(reg(R_S1) + DL_TEXT_CURSOR_PEN_X));
  }
  HAND_ON_FRAGMENT(1);
  psp_store_u32(doc() + DL_DOC_STATE_RUN_LENGTH, 0);
  NEW_LINE(2);
  NEW_LINE_PLACE(3);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8fd30 dl_run_line_end
KIT_BODY(dl_run_line_end) {
  KIT_BEGIN(dl_run_line_end);
  KIT_FRAME_OPEN(RUN_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (layout::pass_mode() == MEASURING_PASS) {
    if (psp_load_u16(doc() + DL_DOC_STATE_PAGE_WIDTH) < psp_load_u16(reg(R_S1) + DL_TEXT_CURSOR_PEN_X)) {
      psp_store_u16(doc() + DL_DOC_STATE_PAGE_WIDTH, psp_load_u16(reg(R_S1) + DL_TEXT_CURSOR_PEN_X));
    }
  } else if (layout::pass_mode() == LINE_PASS) {
    reg(R_V1) = psp_load_u32(reg(R_S0));
    psp_store_u16(reg(R_V1) + DL_LINE_EXTENT_WIDTH, psp_load_u16(reg(R_S1) + DL_TEXT_CURSOR_PEN_X));
    if (psp_load_u16(reg(R_V1) + DL_LINE_EXTENT_HEIGHT) == 0) {
      psp_store_u16(reg(R_V1) + DL_LINE_EXTENT_HEIGHT, psp_load_u8(doc() + DL_DOC_STATE_FULL_ADVANCE));
    }
  }
  NEW_LINE(1);
  if (psp_load_u8(doc() + DL_DOC_STATE_OPEN_DEPTH) == 0) goto done;
  psp_store_u16(doc() + DL_DOC_STATE_RUN_WIDTH, 0);
  NEW_LINE_PLACE(2);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8fe10 dl_text_trim_end
constexpr kit::frame_layout DL_TEXT_TRIM_END_FRAME{TRIM_FRAME, {{R_RA, TRIM_RA}, {R_S0, TRIM_S0}}};
KIT_ENTRIES(dl_text_trim_end, inner(0x09a8fe3c), inner(0x09a8fe88));
KIT_BODY(dl_text_trim_end) {
  KIT_BEGIN(dl_text_trim_end);
  KIT_FRAME_OPEN(DL_TEXT_TRIM_END_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::strlen);
  reg(R_V1) = reg(R_V0) - 1;  // i, signed
  for (;;) {
    KIT_LABEL(0x09a8fe3c);  // v1 the index of the byte looked at
    if (kit::slt(reg(R_V1), 0)) break;
    reg(R_T0) = psp_load_u8(reg(R_S0) + reg(R_V1));
    if (reg(R_T0) != ' ' && reg(R_T0) != '\t') break;
    if (kit::slt(0, reg(R_V1)) &&
        (psp_load_u8(DL_CHAR_CLASS_TABLE + psp_load_u8(reg(R_S0) + reg(R_V1) - 1)) & CLASS_DOUBLE_FIRST) != 0) {
      break;
    }
    psp_store_u8(reg(R_S0) + reg(R_V1), 0);
    reg(R_V1) = reg(R_V1) - 1;
  }
  KIT_LABEL(0x09a8fe88);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
