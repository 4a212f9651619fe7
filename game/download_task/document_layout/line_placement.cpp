// Placing a finished fragment on the page in the drawing pass: the line's alignment shift, the
// fragment's page position, an attribute's value text, the page bottom, the display item chosen
// by the link state and decoration flags, and the built target of a link to another document.
// Runs on the download task's thread over the layout state.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"
#include "game_records/download_task/dl_line_extent.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {

constexpr u32 KEEP_SPACES = 1;
constexpr u32 ALIGN_CENTRE = 2, ALIGN_RIGHT = 3;
constexpr u32 LINK_NONE = 0, LINK_PLACE = 1, LINK_DOCUMENT = 2, LINK_VALUE_TEXT = 3;
constexpr u32 TOKEN_ROOM = 255;

u32 half(u32 x) { return x & 0xFFFF; }

// dl_run_draw's 48-byte frame (chosen here): stack words 0 and 1 of the item calls +0 and +4, s0
// (x) +8, s1 (top) +12, s2 (right) +16, s3 (bottom) +20, s4 (colour) +24, s5 (font selector)
// +28, ra +44.
constexpr u32 DRAW_FRAME = 48, DRAW_S0 = 8, DRAW_S1 = 12, DRAW_S2 = 16, DRAW_S3 = 20, DRAW_S4 = 24,
              DRAW_S5 = 28, DRAW_RA = 44;

// dl_run_emit's 16-byte frame (chosen here): s0 (the line extent) +0, s1 (the cursor) +4, s2 (x)
// +8, ra +12; dl_value_text_place keeps s0 for the text.
constexpr u32 EMIT_FRAME = 16, EMIT_S0 = 0, EMIT_S1 = 4, EMIT_S2 = 8, EMIT_RA = 12;

// dl_link_target_build's 16-byte frame (chosen here): ra +12.
constexpr u32 TARGET_FRAME = 16, TARGET_RA = 12;

u32 text_length(u32 at) {
  u32 n = 0;
  while (psp_load_u8(at + n) != 0) n = n + 1;
  return n;
}

}  // namespace

// 0x09a8d5e0 dl_link_target_build
constexpr kit::frame_layout DL_LINK_TARGET_BUILD_FRAME{TARGET_FRAME, {{R_RA, TARGET_RA}}};
KIT_BODY(dl_link_target_build) {
  KIT_BEGIN(dl_link_target_build);
  KIT_FRAME_OPEN(DL_LINK_TARGET_BUILD_FRAME);
  psp_store_u8(doc() + DL_DOC_STATE_TOKEN_BUFFER, 0);
  if (psp_load_u8(doc() + DL_DOC_STATE_LINK_PREFIX_ON) != 0) {
    reg(R_A0) = doc() + DL_DOC_STATE_TOKEN_BUFFER;
    reg(R_A1) = DL_LINK_PREFIX;
    KIT_CALL_NOADDR(1, eboot::strcpy);
  }
  {
    // The prefix and the target share the token buffer's 255 bytes: a longer target is cut.
    const u32 token = doc() + DL_DOC_STATE_TOKEN_BUFFER, target = doc() + DL_DOC_STATE_DOC_TARGET;
    const u32 used = text_length(token);
    if (used + text_length(target) > TOKEN_ROOM) {
      u32 n = 0;
      for (; used + n < TOKEN_ROOM; n = n + 1) psp_store_u8(token + used + n, psp_load_u8(target + n));
      psp_store_u8(token + used + n, 0);
      goto done;
    }
    reg(R_A0) = token;
    reg(R_A1) = target;
  }
  KIT_CALL_NOADDR(2, eboot::strcat);
done:
  reg(R_V0) = doc() + DL_DOC_STATE_TOKEN_BUFFER;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8d648 dl_run_draw
constexpr kit::frame_layout DL_RUN_DRAW_FRAME{
    DRAW_FRAME, {{R_RA, DRAW_RA}, {R_S0, DRAW_S0}, {R_S1, DRAW_S1}, {R_S2, DRAW_S2}, {R_S3, DRAW_S3}, {R_S4, DRAW_S4},
         {R_S5, DRAW_S5}}};
KIT_BODY(dl_run_draw) {
  KIT_BEGIN(dl_run_draw);
  KIT_FRAME_OPEN(DL_RUN_DRAW_FRAME);
  if (psp_load_u8(doc() + DL_DOC_STATE_RUN_BUFFER) == 0 && psp_load_u8(doc() + DL_DOC_STATE_PAGE_OPTION) == 0) {
    goto done;
  }
  reg(R_S0) = half(reg(R_A0));
  reg(R_S3) = half(reg(R_A1) + psp_load_u16(reg(R_A2) + DL_LINE_EXTENT_HEIGHT));
  reg(R_S1) = half(reg(R_S3) - psp_load_u8(doc() + DL_DOC_STATE_FULL_ADVANCE));
  reg(R_S2) = half(reg(R_S0) + psp_load_u16(doc() + DL_DOC_STATE_PAGE_CURSOR + DL_TEXT_CURSOR_FRAGMENT_WIDTH));
  reg(R_S4) = layout::current_colour();
  reg(R_S5) = psp_load_u8(layout::current_block() + DL_BLOCK_FONT);
  reg(R_V1) = psp_load_u8(doc() + DL_DOC_STATE_LINK_STATE);
  if (reg(R_V1) == LINK_VALUE_TEXT) {
    reg(R_T3) = reg(R_S5);
    goto plain_item;
  }
  if (reg(R_V1) == LINK_NONE) {
    psp_store_u8(doc() + DL_DOC_STATE_PLACE_TARGET, 0);
    reg(R_T3) = doc() + DL_DOC_STATE_PLACE_TARGET;
  } else if (reg(R_V1) == LINK_PLACE || reg(R_V1) == LINK_DOCUMENT) {
    if (psp_load_u8(doc() + DL_DOC_STATE_LINK_STYLE_COUNT) == 0) reg(R_S4) = psp_load_u32(doc() + DL_DOC_STATE_LINK_COLOUR);
    if (reg(R_V1) == LINK_DOCUMENT) {
      KIT_CALL_NOADDR(1, dl_link_target_build);
      reg(R_T3) = reg(R_V0);
    } else {
      reg(R_T3) = doc() + DL_DOC_STATE_PLACE_TARGET;
    }
  } else {
    goto done;
  }
  // t3 the target; the decorated kinds go before the link and plain items.
  psp_store_u32(reg(R_SP) + 0, reg(R_S5));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S4);
  reg(R_A3) = psp_load_u8(doc() + DL_DOC_STATE_FULL_ADVANCE);
  reg(R_T0) = reg(R_S2);
  reg(R_T1) = reg(R_S3);
  reg(R_T2) = doc() + DL_DOC_STATE_RUN_BUFFER;
  if (psp_load_u8(doc() + DL_DOC_STATE_DECORATION_A) != 0) {
    KIT_CALL_NOADDR(2, dl_item_text_k17);
    goto done;
  }
  if (psp_load_u8(doc() + DL_DOC_STATE_DECORATION_B) != 0) {
    KIT_CALL_NOADDR(3, dl_item_text_k18);
    goto done;
  }
  if (psp_load_u8(doc() + DL_DOC_STATE_LINK_STATE) != LINK_NONE) {
    psp_store_u32(reg(R_SP) + 4, doc() + DL_DOC_STATE_SECOND_LINK_TEXT);
    KIT_CALL_NOADDR(4, dl_item_link);
    goto done;
  }
  reg(R_T3) = reg(R_S5);
plain_item:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S4);
  reg(R_A3) = psp_load_u8(doc() + DL_DOC_STATE_FULL_ADVANCE);
  reg(R_T0) = reg(R_S2);
  reg(R_T1) = reg(R_S3);
  reg(R_T2) = doc() + DL_DOC_STATE_RUN_BUFFER;
  KIT_CALL_NOADDR(5, dl_item_text);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8d9c0 dl_doc_block_place
KIT_BODY(dl_doc_block_place) {
  KIT_ENTER(dl_doc_block_place);
  const u32 block = layout::current_block();
  psp_store_u16(block + DL_BLOCK_LINE_OFFSET, 0);
  if ((psp_load_u8(block + DL_BLOCK_FLAGS) & KEEP_SPACES) != 0 || !layout::drawing_pass()) KIT_RETURN();
  const u32 room = kit::sub(psp_load_u16(reg(R_A0) + DL_TEXT_CURSOR_LINE_LIMIT), psp_load_u16(block + DL_BLOCK_INDENT));
  const u32 width = psp_load_u16(layout::current_line_extent() + DL_LINE_EXTENT_WIDTH);
  if (!kit::slt(width, room)) KIT_RETURN();
  const u32 align = psp_load_u8(block + DL_BLOCK_HALIGN);
  if (align == ALIGN_CENTRE || psp_load_u8(block + DL_BLOCK_CENTRING) != 0 ||
      psp_load_u8(block + DL_BLOCK_KIND) == DL_BLOCK_KIND_HEAD_CELL) {
    psp_store_u16(block + DL_BLOCK_LINE_OFFSET, kit::srl(room - width, 1));
  } else if (align == ALIGN_RIGHT) {
    psp_store_u16(block + DL_BLOCK_LINE_OFFSET, room - width);
  }
  KIT_RETURN();
}

// The fragment's x before the alignment shift: the cursor's origin, the block's indent and the
// fragment's start (a0 the cursor).
#define FRAGMENT_X(CURSOR)                                                                   \
  half(psp_load_u16((CURSOR) + DL_TEXT_CURSOR_X_ORIGIN) + psp_load_u16(layout::current_block() + DL_BLOCK_INDENT) + \
       psp_load_u16((CURSOR) + DL_TEXT_CURSOR_FRAGMENT_X))
// The fragment's y and final x once the line is aligned: a0 x, a1 y, from s1 the cursor and s2 x.
#define PLACED_XY()                                                                            \
  reg(R_A0) = half(reg(R_S2) + psp_load_u16(layout::current_block() + DL_BLOCK_LINE_OFFSET)); \
  reg(R_A1) = half(psp_load_u16(reg(R_S1) + DL_TEXT_CURSOR_FRAGMENT_Y) +                      \
                   psp_load_u16(reg(R_S1) + DL_TEXT_CURSOR_Y_ORIGIN) +                        \
                   psp_load_u16(layout::current_block() + DL_BLOCK_VALIGN_OFFSET))

// 0x09a8daa0 dl_value_text_place
constexpr kit::frame_layout DL_VALUE_TEXT_PLACE_FRAME{
    EMIT_FRAME, {{R_RA, EMIT_RA}, {R_S0, EMIT_S0}, {R_S1, EMIT_S1}, {R_S2, EMIT_S2}}};
KIT_BODY(dl_value_text_place) {
  KIT_BEGIN(dl_value_text_place);
  KIT_FRAME_OPEN(DL_VALUE_TEXT_PLACE_FRAME);
  if (!layout::drawing_pass()) goto done;
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = layout::current_cursor();
  reg(R_S2) = FRAGMENT_X(reg(R_S1));
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, dl_doc_block_place);
  PLACED_XY();
  if (psp_load_u8(doc() + DL_DOC_STATE_PAGE_OPTION) != 0) goto done;
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(2, dl_item_value_text);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8dba0 dl_run_emit
constexpr kit::frame_layout DL_RUN_EMIT_FRAME{
    EMIT_FRAME, {{R_RA, EMIT_RA}, {R_S0, EMIT_S0}, {R_S1, EMIT_S1}, {R_S2, EMIT_S2}}};
KIT_BODY(dl_run_emit) {
  KIT_BEGIN(dl_run_emit);
  KIT_FRAME_OPEN(DL_RUN_EMIT_FRAME);
  if (!layout::drawing_pass()) goto done;
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = FRAGMENT_X(reg(R_S1));
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, dl_doc_block_place);
  PLACED_XY();
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(2, dl_run_draw);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8cb28 dl_page_bottom_update
KIT_BODY(dl_page_bottom_update) {
  KIT_ENTER(dl_page_bottom_update);
  if (layout::drawing_pass()) {
    const u32 bottom = half(psp_load_u16(reg(R_A0) + DL_TEXT_CURSOR_LINE_Y) + psp_load_u16(reg(R_A0) + DL_TEXT_CURSOR_Y_ORIGIN));
    if (kit::slt(kit::sext16(psp_load_u16(doc() + DL_DOC_STATE_PAGE_BOTTOM)), kit::sext16(bottom))) {
      psp_store_u16(doc() + DL_DOC_STATE_PAGE_BOTTOM, bottom);
    }
  }
  KIT_RETURN();
}

}  // namespace game::download_task
