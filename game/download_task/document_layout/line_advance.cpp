// The line machinery of every box that sits in a line: the next line extent record, a new line
// in a text cursor, the two line breaks and the placing of a box of known width at the pen with
// a break first when it does not fit. Download task's thread, over the layout state.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"
#include "game_records/download_task/dl_line_extent.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {

constexpr u32 LAST_LINE = 999;
constexpr u32 NO_WRAP = 2;
constexpr u32 LINE_PASS = 1, MEASURING_PASS = 0xFFFFFFF6u;  // the pass mode, sign-extended

u32 half(u32 x) { return x & 0xFFFF; }

// Moves the line index on, held at the last record; true when it moved.
bool line_index_step() {
  const u32 k = psp_load_u16(doc() + DL_DOC_STATE_LINE_INDEX);
  psp_store_u16(doc() + DL_DOC_STATE_LINE_INDEX, k >= LAST_LINE ? LAST_LINE : k + 1);
  return k < LAST_LINE;
}

// The line breaks' 16-byte frame (chosen here): s0 (the block) +0, s1 (the line slot) +4, s2
// (the cursor) +8, ra +12.
constexpr u32 BREAK_FRAME = 16, BREAK_S0 = 0, BREAK_S1 = 4, BREAK_S2 = 8, BREAK_RA = 12;

// dl_inline_box_place's 32-byte frame (chosen here): s0 (the x word) +0, s1 (the y word) +4, s2
// (the width) +8, s3 (the line slot) +12, s4 (the block) +16, s5 (the cursor) +20, ra +28.
constexpr u32 BOX_FRAME = 32, BOX_S0 = 0, BOX_S1 = 4, BOX_S2 = 8, BOX_S3 = 12, BOX_S4 = 16, BOX_S5 = 20,
              BOX_RA = 28;

}  // namespace

// 0x09a8dc60 dl_line_index_advance
KIT_BODY(dl_line_index_advance) {
  KIT_ENTER(dl_line_index_advance);
  line_index_step();
  KIT_RETURN();
}

// 0x09a8dc98 dl_line_advance
KIT_BODY(dl_line_advance) {
  KIT_ENTER(dl_line_advance);
  if (line_index_step()) psp_store_u32(reg(R_A0), psp_load_u32(reg(R_A0)) + DL_LINE_EXTENT_SIZE);
  KIT_RETURN();
}

// 0x09a8df48 dl_cursor_new_line
KIT_BODY(dl_cursor_new_line) {
  KIT_ENTER(dl_cursor_new_line);
  const u32 t = reg(R_A0);
  const u32 extent = psp_load_u32(reg(R_A1));
  psp_store_u16(t + DL_TEXT_CURSOR_PEN_X, 0);
  psp_store_u16(t + DL_TEXT_CURSOR_LINE_Y,
                psp_load_u16(t + DL_TEXT_CURSOR_LINE_Y) + psp_load_u16(extent + DL_LINE_EXTENT_HEIGHT));
  psp_store_u16(t + DL_TEXT_CURSOR_FRAGMENT_X, psp_load_u16(t + DL_TEXT_CURSOR_PEN_X));
  psp_store_u16(t + DL_TEXT_CURSOR_FRAGMENT_Y, psp_load_u16(t + DL_TEXT_CURSOR_LINE_Y));
  psp_store_u8(t + DL_TEXT_CURSOR_LINE_USED, 0);
  KIT_RETURN();
}

// The steps the two line breaks share: the run buffer emptied, the new line in the cursor, the
// next extent record and the page bottom (s0 the block, s1 the slot, s2 the cursor).
#define LINE_BREAK_STEPS(N)                   \
  psp_store_u32(doc() + DL_DOC_STATE_RUN_LENGTH, 0); \
  reg(R_A0) = reg(R_S2);                      \
  reg(R_A1) = reg(R_S1);                      \
  KIT_CALL_NOADDR(N##1, dl_cursor_new_line);  \
  reg(R_A0) = reg(R_S1);                      \
  KIT_CALL_NOADDR(N##2, dl_line_advance);     \
  reg(R_A0) = reg(R_S2);                      \
  KIT_CALL_NOADDR(N##3, dl_page_bottom_update)

constexpr kit::frame_layout LINE_BREAK_FRAME{
    BREAK_FRAME, {{R_RA, BREAK_RA}, {R_S0, BREAK_S0}, {R_S1, BREAK_S1}, {R_S2, BREAK_S2}}};

// The new line's start x: the cursor's fragment x and origin and the block's indent.
#define LINE_BREAK_CLOSE()                                                                          \
  reg(R_V0) = half(psp_load_u16(reg(R_S2) + DL_TEXT_CURSOR_FRAGMENT_X) +                            \
                   psp_load_u16(reg(R_S2) + DL_TEXT_CURSOR_X_ORIGIN) + psp_load_u16(reg(R_S0) + DL_BLOCK_INDENT)); \
  KIT_FRAME_RETURN()

// 0x09a8df78 dl_line_break
KIT_BODY(dl_line_break) {
  KIT_BEGIN(dl_line_break);
  KIT_FRAME_OPEN(LINE_BREAK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  if (layout::pass_mode() == LINE_PASS) {
    psp_store_u16(psp_load_u32(reg(R_S1)) + DL_LINE_EXTENT_WIDTH,
                  reg(R_A3) + psp_load_u16(reg(R_S2) + DL_TEXT_CURSOR_X_ORIGIN));
  }
  LINE_BREAK_STEPS(1);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(4, dl_doc_block_place);
  LINE_BREAK_CLOSE();
  KIT_END();
}

// 0x09a8e020 dl_line_break_plain
KIT_BODY(dl_line_break_plain) {
  KIT_BEGIN(dl_line_break_plain);
  KIT_FRAME_OPEN(LINE_BREAK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  if (layout::pass_mode() == LINE_PASS && psp_load_u8(doc() + DL_DOC_STATE_OPEN_DEPTH) == 0) {
    psp_store_u16(psp_load_u32(reg(R_S1)) + DL_LINE_EXTENT_WIDTH,
                  reg(R_A3) + psp_load_u16(reg(R_S2) + DL_TEXT_CURSOR_X_ORIGIN));
  }
  LINE_BREAK_STEPS(1);
  LINE_BREAK_CLOSE();
  KIT_END();
}

// 0x09a8e0d8 dl_inline_box_place
constexpr kit::frame_layout DL_INLINE_BOX_PLACE_FRAME{
    BOX_FRAME, {{R_RA, BOX_RA}, {R_S0, BOX_S0}, {R_S1, BOX_S1}, {R_S2, BOX_S2}, {R_S3, BOX_S3}, {R_S4, BOX_S4},
         {R_S5, BOX_S5}}};
KIT_BODY(dl_inline_box_place) {
  KIT_BEGIN(dl_inline_box_place);
  KIT_FRAME_OPEN(DL_INLINE_BOX_PLACE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2) & 0xFFFF;
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = layout::current_block();
  reg(R_S5) = layout::current_cursor();
  if (psp_load_u8(doc() + DL_DOC_STATE_OPEN_DEPTH) != 0) {
    if (layout::pass_mode() == MEASURING_PASS) goto done;
    if (layout::drawing_pass()) {
      psp_store_u16(reg(R_S0), psp_load_u16(reg(R_S0)) + psp_load_u16(reg(R_S4) + DL_BLOCK_LINE_OFFSET));
    }
    if ((psp_load_u8(reg(R_S4) + DL_BLOCK_FLAGS) & NO_WRAP) == 0 &&
        psp_load_u16(reg(R_S5) + DL_TEXT_CURSOR_PEN_X) != 0 &&
        psp_load_u16(reg(R_S5) + DL_TEXT_CURSOR_LINE_LIMIT) < half(psp_load_u16(reg(R_S0)) + reg(R_S2))) {
      reg(R_A0) = reg(R_S4);
      reg(R_A1) = reg(R_S3);
      reg(R_A2) = reg(R_S5);
      reg(R_A3) = psp_load_u16(reg(R_S0));
      KIT_CALL_NOADDR(1, dl_line_break);
      psp_store_u16(reg(R_S0), reg(R_V0));
      psp_store_u16(reg(R_S1), (layout::drawing_pass() ? psp_load_u16(reg(R_S4) + DL_BLOCK_VALIGN_OFFSET) : 0) +
                                   psp_load_u16(reg(R_S5) + DL_TEXT_CURSOR_Y_ORIGIN) +
                                   psp_load_u16(reg(R_S5) + DL_TEXT_CURSOR_FRAGMENT_Y));
    } else {
      psp_store_u16(reg(R_S0), psp_load_u16(reg(R_S0)) + psp_load_u16(reg(R_S5) + DL_TEXT_CURSOR_X_ORIGIN));
      psp_store_u16(reg(R_S1), psp_load_u16(reg(R_S1)) + psp_load_u16(reg(R_S4) + DL_BLOCK_VALIGN_OFFSET) +
                                   psp_load_u16(reg(R_S5) + DL_TEXT_CURSOR_Y_ORIGIN));
    }
    if (layout::pass_mode() == LINE_PASS) {
      psp_store_u16(reg(R_S4) + DL_BLOCK_CONTENT_HEIGHT, psp_load_u16(reg(R_S5) + DL_TEXT_CURSOR_LINE_Y));
    }
    goto done;
  }
  if (layout::drawing_pass()) {
    reg(R_A0) = reg(R_S5);
    KIT_CALL_NOADDR(2, dl_doc_block_place);
    psp_store_u16(reg(R_S0), psp_load_u16(reg(R_S0)) + psp_load_u16(reg(R_S4) + DL_BLOCK_LINE_OFFSET) +
                                 psp_load_u16(reg(R_S5) + DL_TEXT_CURSOR_X_ORIGIN));
  }
  if (psp_load_u16(reg(R_S5) + DL_TEXT_CURSOR_FRAGMENT_X) != 0 &&
      psp_load_u16(reg(R_S5) + DL_TEXT_CURSOR_LINE_LIMIT) < half(psp_load_u16(reg(R_S0)) + reg(R_S2))) {
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = reg(R_S5);
    reg(R_A3) = psp_load_u16(reg(R_S0));
    KIT_CALL_NOADDR(3, dl_line_break);
    psp_store_u16(reg(R_S0), reg(R_V0));
    psp_store_u16(reg(R_S1), psp_load_u16(reg(R_S5) + DL_TEXT_CURSOR_FRAGMENT_Y) +
                                 psp_load_u16(reg(R_S5) + DL_TEXT_CURSOR_Y_ORIGIN));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
