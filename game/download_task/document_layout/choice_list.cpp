// A choice list: the list's opening, each option's text (counted in width units, its trailing
// blanks cut) and the box sized by the widest option and placed like an inline box. The items
// go to the page view only while the output switch is set. Download task's thread.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"
#include "game/download_task/document_layout/width_units.h"
#include "game_records/download_task/dl_line_extent.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {

constexpr u32 MEASURING_PASS = 0xFFFFFFF6u, LINE_PASS = 1;  // the pass mode, sign-extended
constexpr u32 CLASS_BLANK = 2;
constexpr u32 NO_WRAP = 2;
constexpr u32 UNIT_WIDTH = 8, BOX_EXTRA = 24, BOX_HEIGHT = 20;

u32 h(u32 at) { return psp_load_u16(at); }
u32 half(u32 x) { return x & 0xFFFF; }
bool output_on() { return psp_load_u8(doc() + DL_DOC_STATE_OUTPUT_ON) != 0; }
void raise(u32 at, u32 value) {
  if (kit::slt(h(at), value)) psp_store_u16(at, value);
}
u32 box_width() { return half(UNIT_WIDTH * h(doc() + DL_DOC_STATE_LIST_WIDEST) + BOX_EXTRA); }

// dl_list_begin's 16-byte frame (chosen here): ra +12.
constexpr u32 BEGIN_FRAME = 16, BEGIN_RA = 12;

// dl_list_option_text's 32-byte frame (chosen here): s0 (the text) +0, s1 (its length) +4, s2
// (the count n) +8, s3 (the index i) +12, s4 (the byte b) +16, ra +28.
constexpr u32 OPTION_FRAME = 32, OPTION_S0 = 0, OPTION_S1 = 4, OPTION_S2 = 8, OPTION_S3 = 12, OPTION_S4 = 16,
              OPTION_RA = 28;

// dl_list_box_place's 32-byte frame (chosen here): the line slot word +0, s0 (the block) +8, s1
// (the cursor) +12, s2 (the box's left edge X) +16, ra +28.
constexpr u32 BOX_FRAME = 32, BOX_SLOT = 0, BOX_S0 = 8, BOX_S1 = 12, BOX_S2 = 16, BOX_RA = 28;

}  // namespace

// 0x09a8e8e8 dl_list_begin
constexpr kit::frame_layout DL_LIST_BEGIN_FRAME{BEGIN_FRAME, {{R_RA, BEGIN_RA}}};
KIT_BODY(dl_list_begin) {
  KIT_BEGIN(dl_list_begin);
  KIT_FRAME_OPEN(DL_LIST_BEGIN_FRAME);
  psp_store_u16(doc() + DL_DOC_STATE_LIST_WIDEST, 0);
  if (output_on()) {
    reg(R_A0) = doc() + DL_DOC_STATE_LIST_NAME;
    KIT_CALL_NOADDR(1, dl_item_list_begin);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8e930 dl_list_option_text
constexpr kit::frame_layout DL_LIST_OPTION_TEXT_FRAME{
    OPTION_FRAME, {{R_RA, OPTION_RA}, {R_S0, OPTION_S0}, {R_S1, OPTION_S1}, {R_S2, OPTION_S2}, {R_S3, OPTION_S3},
         {R_S4, OPTION_S4}}};
KIT_ENTRIES(dl_list_option_text, inner(0x09a8e958), inner(0x09a8e9bc), inner(0x09a8e9d4), inner(0x09a8ea24),
            inner(0x09a8ea28), inner(0x09a8ea44), inner(0x09a8ea50), inner(0x09a8ea70), inner(0x09a8ea74),
            inner(0x09a8ea78), inner(0x09a8ea8c));
KIT_BODY(dl_list_option_text) {
  KIT_BEGIN(dl_list_option_text);
  KIT_FRAME_OPEN(DL_LIST_OPTION_TEXT_FRAME);
  reg(R_S0) = reg(R_A0);
  for (;;) {
    KIT_LABEL(0x09a8e958);  // the leading blanks
    reg(R_V1) = psp_load_u8(reg(R_S0));
    if (reg(R_V1) == 0 || (psp_load_u8(DL_CHAR_CLASS_TABLE + reg(R_V1)) & CLASS_BLANK) == 0) break;
    reg(R_S0) = reg(R_S0) + 1;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::strlen);
  reg(R_S1) = reg(R_V0);
  if (psp_load_u8(doc() + DL_DOC_STATE_DOUBLE_BYTE) != 0) goto double_count;

  KIT_LABEL(0x09a8e9bc);  // the width units of the text
  WIDTH_UNITS_LOOP(0x09a8e9d4, 0x09a8ea24, 0x09a8ea28, 2);
  goto cut;

double_count:
  KIT_LABEL(0x09a8ea44);  // the two-byte encoding counts bytes
  reg(R_S2) = reg(R_S1) & 0xFFFF;

cut:
  KIT_LABEL(0x09a8ea50);  // trailing blanks, from the last byte back (never before the text)
  if (reg(R_S2) == 0) goto record;
  reg(R_S4) = reg(R_S0) + reg(R_S1) - 1;
  for (;;) {
    KIT_LABEL(0x09a8ea70);
    if (reg(R_S4) < reg(R_S0)) break;
    KIT_LABEL(0x09a8ea74);
    reg(R_V1) = psp_load_u8(reg(R_S4));
    if (reg(R_V1) != ' ' && reg(R_V1) != '\t') break;
    KIT_LABEL(0x09a8ea78);
    psp_store_u8(reg(R_S4), 0);
    reg(R_S4) = reg(R_S4) - 1;
  }

record:
  KIT_LABEL(0x09a8ea8c);  // the widest option, and the option's item
  raise(doc() + DL_DOC_STATE_LIST_WIDEST, reg(R_S2));
  if (output_on()) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = doc() + DL_DOC_STATE_OPTION_VALUE;
    reg(R_A2) = psp_load_u8(doc() + DL_DOC_STATE_OPTION_SELECTED);
    KIT_CALL_NOADDR(4, dl_item_list_option);
    psp_store_u8(doc() + DL_DOC_STATE_OPTION_SELECTED, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8eb08 dl_list_box_place
constexpr kit::frame_layout DL_LIST_BOX_PLACE_FRAME{
    BOX_FRAME, {{R_RA, BOX_RA}, {R_S0, BOX_S0}, {R_S1, BOX_S1}, {R_S2, BOX_S2}}};
KIT_BODY(dl_list_box_place) {
  KIT_BEGIN(dl_list_box_place);
  KIT_FRAME_OPEN(DL_LIST_BOX_PLACE_FRAME);
  reg(R_S0) = layout::current_block();
  reg(R_S1) = layout::current_cursor();
  psp_store_u32(reg(R_SP) + BOX_SLOT, layout::current_line_extent());
  {
    const u32 b = reg(R_S0), t = reg(R_S1), w = box_width();
    const bool in_table = psp_load_u8(doc() + DL_DOC_STATE_OPEN_DEPTH) != 0;
    if (layout::pass_mode() == MEASURING_PASS && in_table) {
      psp_store_u16(doc() + DL_DOC_STATE_RUN_WIDTH, h(doc() + DL_DOC_STATE_RUN_WIDTH) + w);
      psp_store_u8(t + DL_TEXT_CURSOR_LINE_USED, 1);
      raise(b + DL_BLOCK_MAX_WIDTH, h(doc() + DL_DOC_STATE_RUN_WIDTH) + h(b + DL_BLOCK_INDENT));
      if ((psp_load_u8(b + DL_BLOCK_FLAGS) & NO_WRAP) != 0) {
        raise(b + DL_BLOCK_MIN_WIDTH, h(b + DL_BLOCK_MAX_WIDTH));
      } else {
        raise(b + DL_BLOCK_MIN_WIDTH, h(b + DL_BLOCK_INDENT) + w);
      }
      goto done;
    }
    const u32 x = half(h(b + DL_BLOCK_INDENT) + h(t + DL_TEXT_CURSOR_FRAGMENT_X));
    reg(R_S2) = half(h(t + DL_TEXT_CURSOR_X_ORIGIN) + x);
    if ((psp_load_u8(b + DL_BLOCK_FLAGS) & NO_WRAP) != 0 || h(t + DL_TEXT_CURSOR_FRAGMENT_X) == 0 ||
        h(t + DL_TEXT_CURSOR_LINE_LIMIT) >= x + w) {
      goto placed;
    }
    reg(R_A0) = b;
    reg(R_A1) = reg(R_SP) + BOX_SLOT;
    reg(R_A2) = t;
    reg(R_A3) = x;
  }
  KIT_CALL_NOADDR(1, dl_line_break_plain);
  reg(R_S2) = reg(R_V0) & 0xFFFF;
placed:
  {
    const u32 t = reg(R_S1), w = box_width();
    psp_store_u16(t + DL_TEXT_CURSOR_PEN_X, h(t + DL_TEXT_CURSOR_PEN_X) + w);
    if (psp_load_u8(doc() + DL_DOC_STATE_OPEN_DEPTH) != 0) {
      psp_store_u16(doc() + DL_DOC_STATE_RUN_WIDTH, h(doc() + DL_DOC_STATE_RUN_WIDTH) + w);
    }
  }
  if (output_on()) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(2, dl_doc_block_place);
    const u32 b = reg(R_S0), t = reg(R_S1);
    const u32 y = h(t + DL_TEXT_CURSOR_Y_ORIGIN) + h(b + DL_BLOCK_VALIGN_OFFSET) + h(t + DL_TEXT_CURSOR_FRAGMENT_Y);
    const u32 bottom = half(y + h(psp_load_u32(reg(R_SP) + BOX_SLOT) + DL_LINE_EXTENT_HEIGHT));
    reg(R_A0) = half(reg(R_S2) + h(b + DL_BLOCK_LINE_OFFSET));
    reg(R_A1) = half(bottom - BOX_HEIGHT);
    reg(R_A2) = half(h(t + DL_TEXT_CURSOR_PEN_X) + h(t + DL_TEXT_CURSOR_X_ORIGIN) + h(b + DL_BLOCK_INDENT) +
                     h(b + DL_BLOCK_LINE_OFFSET));
    reg(R_A3) = bottom;
  }
  if (output_on()) KIT_CALL_NOADDR(3, dl_item_list_box);
  {
    const u32 b = reg(R_S0), t = reg(R_S1);
    psp_store_u16(t + DL_TEXT_CURSOR_FRAGMENT_X, h(t + DL_TEXT_CURSOR_PEN_X));
    psp_store_u8(t + DL_TEXT_CURSOR_LINE_USED, 1);
    if (layout::pass_mode() == LINE_PASS) {
      const u32 f = psp_load_u32(reg(R_SP) + BOX_SLOT);
      raise(f + DL_LINE_EXTENT_WIDTH, h(t + DL_TEXT_CURSOR_PEN_X));
      raise(f + DL_LINE_EXTENT_HEIGHT, BOX_HEIGHT);
      if (psp_load_u8(doc() + DL_DOC_STATE_OPEN_DEPTH) != 0) {
        psp_store_u16(b + DL_BLOCK_CONTENT_HEIGHT, h(t + DL_TEXT_CURSOR_LINE_Y));
      }
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
