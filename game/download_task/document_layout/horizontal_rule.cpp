// A horizontal rule: a filled bar on a line of its own with 10 pixels above and below, the
// whole line wide when no width is given, measured into a cell, recorded in the line pass and
// drawn (optionally centred) in the drawing pass. Download task's thread.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"
#include "game_records/download_task/dl_line_extent.h"
#include "game_records/download_task/dl_rule_attrs.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {

constexpr u32 MEASURING_PASS = 0xFFFFFFF6u, LINE_PASS = 1;  // the pass mode, sign-extended
constexpr u32 PAGE_LINE_WIDTH = 464;
constexpr u32 SPACE_AROUND = 10, NARROWEST = 2;

u32 h(u32 at) { return psp_load_u16(at); }
u32 half(u32 x) { return x & 0xFFFF; }
void raise(u32 at, u32 value) {
  if (h(at) < value) psp_store_u16(at, value);
}

// dl_rule_layout's 32-byte frame (chosen here): s0 (the centring switch) +0, s1 (the bar's x)
// +4, s2 (the line extent taken at the start) +8, s3 (the block) +12, s4 (the cursor) +16, ra +28.
constexpr u32 RULE_FRAME = 32, RULE_S0 = 0, RULE_S1 = 4, RULE_S2 = 8, RULE_S3 = 12, RULE_S4 = 16, RULE_RA = 28;

}  // namespace

// 0x09a8dce0 dl_rule_layout
constexpr kit::frame_layout DL_RULE_LAYOUT_FRAME{
    RULE_FRAME, {{R_RA, RULE_RA}, {R_S0, RULE_S0}, {R_S1, RULE_S1}, {R_S2, RULE_S2}, {R_S3, RULE_S3}, {R_S4, RULE_S4}}};
KIT_BODY(dl_rule_layout) {
  KIT_BEGIN(dl_rule_layout);
  KIT_FRAME_OPEN(DL_RULE_LAYOUT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = layout::current_line_extent();
  reg(R_S3) = layout::current_block();
  reg(R_S4) = layout::current_cursor();
  {
    const u32 s = doc() + DL_DOC_STATE_SCRATCH, b = reg(R_S3), t = reg(R_S4);
    if (layout::pass_mode() == MEASURING_PASS && psp_load_u8(doc() + DL_DOC_STATE_OPEN_DEPTH) != 0) {
      const u32 v = half(h(s + DL_RULE_ATTRS_BAR_WIDTH) + h(b + DL_BLOCK_INDENT));
      raise(b + DL_BLOCK_MIN_WIDTH, v);
      raise(b + DL_BLOCK_MAX_WIDTH, v);
      goto done;
    }
    reg(R_S1) = half(h(t + DL_TEXT_CURSOR_FRAGMENT_X) + h(t + DL_TEXT_CURSOR_X_ORIGIN) + h(b + DL_BLOCK_INDENT));
    u32 width = h(s + DL_RULE_ATTRS_BAR_WIDTH);
    if (width == 0) {
      width = layout::drawing_pass() ? half(h(t + DL_TEXT_CURSOR_LINE_LIMIT) - h(b + DL_BLOCK_INDENT)) : PAGE_LINE_WIDTH;
    }
    if (width == 1) width = NARROWEST;
    psp_store_u16(s + DL_RULE_ATTRS_BAR_WIDTH, width);
    psp_store_u16(t + DL_TEXT_CURSOR_FRAGMENT_Y, h(t + DL_TEXT_CURSOR_FRAGMENT_Y) + SPACE_AROUND);
  }
  if (psp_load_u8(doc() + DL_DOC_STATE_OUTPUT_ON) != 0) {
    const u32 s = doc() + DL_DOC_STATE_SCRATCH, b = reg(R_S3), t = reg(R_S4);
    const u32 limit = h(t + DL_TEXT_CURSOR_LINE_LIMIT), used = h(reg(R_S2) + DL_LINE_EXTENT_WIDTH);
    if (reg(R_S0) != 0 && used < limit) reg(R_S1) = half(reg(R_S1) + (limit - used) / 2);
    const u32 y0 = half(h(t + DL_TEXT_CURSOR_Y_ORIGIN) + h(b + DL_BLOCK_VALIGN_OFFSET) + h(t + DL_TEXT_CURSOR_FRAGMENT_Y));
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = y0;
    reg(R_A2) = half(reg(R_S1) + h(s + DL_RULE_ATTRS_BAR_WIDTH));
    reg(R_A3) = half(y0 + h(s + DL_RULE_ATTRS_BAR_HEIGHT));
  }
  if (psp_load_u8(doc() + DL_DOC_STATE_OUTPUT_ON) != 0) KIT_CALL_NOADDR(1, dl_item_rule);
  {
    const u32 s = doc() + DL_DOC_STATE_SCRATCH, t = reg(R_S4);
    psp_store_u16(t + DL_TEXT_CURSOR_FRAGMENT_Y,
                  h(t + DL_TEXT_CURSOR_FRAGMENT_Y) + h(s + DL_RULE_ATTRS_BAR_HEIGHT) + SPACE_AROUND);
    psp_store_u16(t + DL_TEXT_CURSOR_LINE_Y, h(t + DL_TEXT_CURSOR_FRAGMENT_Y));
  }
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(2, dl_page_bottom_update);
  {
    const u32 s = doc() + DL_DOC_STATE_SCRATCH;
    if (layout::pass_mode() == LINE_PASS) {
      psp_store_u16(reg(R_S2) + DL_LINE_EXTENT_WIDTH, reg(R_S1) + h(s + DL_RULE_ATTRS_BAR_WIDTH));
      psp_store_u16(reg(R_S2) + DL_LINE_EXTENT_HEIGHT, h(s + DL_RULE_ATTRS_BAR_HEIGHT) + 2 * SPACE_AROUND);
      psp_store_u16(reg(R_S3) + DL_BLOCK_CONTENT_HEIGHT, h(reg(R_S4) + DL_TEXT_CURSOR_LINE_Y));
    }
    psp_store_u16(s + DL_RULE_ATTRS_BAR_HEIGHT, 0);
  }
  KIT_CALL_NOADDR(3, dl_line_index_advance);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
