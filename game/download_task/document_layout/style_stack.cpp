// The text style stack: the style attributes' reset, a push of the tag's colour and size over
// the top level, and the reset to the page's own style when the page's properties are read.
// After each change the character advances are chosen again. Download task's thread.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"
#include "game_records/download_task/dl_style_attrs.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {

// Keeps text colours and sizes in two parallel arrays of the document state, indexed by one signed
// depth, with the page's own style at level 0. The attribute reset marks the scratch record as
// holding nothing; values stored there afterwards are merged by the push over the current level
// into the next one. The body reset returns to level 0 and rewrites it. Push and body reset store
// their levels and depth first and select the font metrics afterwards.
constexpr u32 TOP_LEVEL = 14, LEVEL_LIMIT = 15;
constexpr u32 NORMAL_SIZE = 3;
constexpr u32 STYLE_ATTRS_BYTES = 8;

u32 scratch() { return doc() + DL_DOC_STATE_SCRATCH; }
void set_depth(u32 d) { psp_store_u16(doc() + DL_DOC_STATE_STYLE_DEPTH, d); }

// The style routines' 16-byte frame (chosen here): ra +12.
constexpr u32 STYLE_FRAME = 16, STYLE_RA = 12;

}  // namespace

// 0x09a90360 dl_style_attrs_reset
constexpr kit::frame_layout FRAME_OF_DL_STYLE_ATTRS_RESET{STYLE_FRAME, {{R_RA, STYLE_RA}}};
KIT_BODY(dl_style_attrs_reset) {
  KIT_BEGIN(dl_style_attrs_reset);
  KIT_FRAME_OPEN(FRAME_OF_DL_STYLE_ATTRS_RESET);
  reg(R_A0) = scratch();
  reg(R_A1) = 0;
  reg(R_A2) = STYLE_ATTRS_BYTES;
  KIT_CALL_NOADDR(1, eboot::memset);
  // The sign bit means not given, for the colour word and the size byte alike. These stores must
  // follow the memset, since the zeros it leaves would count as black and size 0.
  psp_store_u32(scratch() + DL_STYLE_ATTRS_COLOUR, 0xFFFFFFFFu);
  psp_store_u8(scratch() + DL_STYLE_ATTRS_SIZE_GIVEN, 0xFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a903a8 dl_style_push
constexpr kit::frame_layout DL_STYLE_PUSH_FRAME{STYLE_FRAME, {{R_RA, STYLE_RA}}};
KIT_BODY(dl_style_push) {
  KIT_BEGIN(dl_style_push);
  KIT_FRAME_OPEN(DL_STYLE_PUSH_FRAME);
  // The count goes up for each push inside a link, even when the depth is already held at 14. It
  // is one byte, so 255 wraps to 0.
  if (psp_load_u8(doc() + DL_DOC_STATE_LINK_STATE) != 0) {
    psp_store_u8(doc() + DL_DOC_STATE_LINK_STYLE_COUNT, psp_load_u8(doc() + DL_DOC_STATE_LINK_STYLE_COUNT) + 1);
  }
  // The comparison is signed: 15 or 20 becomes 14, while a depth of -1 passes and the push then
  // fills level 0.
  if (!kit::slt(layout::style_depth(), LEVEL_LIMIT)) set_depth(TOP_LEVEL);
  {
    const u32 d = layout::style_depth();
    const u32 colour = psp_load_u32(scratch() + DL_STYLE_ATTRS_COLOUR);
    const u32 size = psp_load_u8(scratch() + DL_STYLE_ATTRS_SIZE_GIVEN);
    // Colour and size inherit separately from level d. With d at 14 this writes level 15, so both
    // arrays need 16 levels.
    psp_store_u32(doc() + DL_DOC_STATE_STYLE_COLOURS + 4 * (d + 1),
                  kit::slt(colour, 0) ? psp_load_u32(doc() + DL_DOC_STATE_STYLE_COLOURS + 4 * d) : colour);
    psp_store_u8(doc() + DL_DOC_STATE_STYLE_SIZES + d + 1,
                 (size & 0x80) != 0 ? psp_load_u8(doc() + DL_DOC_STATE_STYLE_SIZES + d) : size);
    // At d = 14 the depth stays, so level 15 is written but not made current.
    if (kit::slt(d, TOP_LEVEL)) set_depth(d + 1);
  }
  reg(R_A0) = psp_load_u8(layout::current_block() + DL_BLOCK_FONT);
  KIT_CALL_NOADDR(1, dl_font_metrics_select);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a90528 dl_style_reset_to_body
constexpr kit::frame_layout DL_STYLE_RESET_TO_BODY_FRAME{STYLE_FRAME, {{R_RA, STYLE_RA}}};
KIT_BODY(dl_style_reset_to_body) {
  KIT_BEGIN(dl_style_reset_to_body);
  KIT_FRAME_OPEN(DL_STYLE_RESET_TO_BODY_FRAME);
  set_depth(0);
  psp_store_u8(doc() + DL_DOC_STATE_STYLE_SIZES, NORMAL_SIZE);
  psp_store_u8(doc() + DL_DOC_STATE_BASE_SIZE, NORMAL_SIZE);
  // A page colour with its sign bit set is not given and leaves the stored one alone; 0 is a given
  // black. The background and link colours follow the same rule.
  if (!kit::slt(psp_load_u32(doc() + DL_DOC_STATE_PAGE_TEXT_COLOUR), 0)) {
    psp_store_u32(doc() + DL_DOC_STATE_STYLE_COLOURS, psp_load_u32(doc() + DL_DOC_STATE_PAGE_TEXT_COLOUR));
  }
  if (!kit::slt(psp_load_u32(doc() + DL_DOC_STATE_PAGE_BACKGROUND), 0)) {
    psp_store_u32(doc() + DL_DOC_STATE_BACKGROUND_COLOUR, psp_load_u32(doc() + DL_DOC_STATE_PAGE_BACKGROUND));
  }
  if (!kit::slt(psp_load_u32(doc() + DL_DOC_STATE_PAGE_LINK_COLOUR), 0)) {
    psp_store_u32(doc() + DL_DOC_STATE_LINK_COLOUR, psp_load_u32(doc() + DL_DOC_STATE_PAGE_LINK_COLOUR));
  }
  // Record 0's font is used here, where the push takes the current block's.
  reg(R_A0) = psp_load_u8(layout::block_at(0) + DL_BLOCK_FONT);
  KIT_CALL_NOADDR(1, dl_font_metrics_select);
  // With output off the stored colours still change, but the view is not called.
  if (psp_load_u8(doc() + DL_DOC_STATE_OUTPUT_ON) != 0) {
    reg(R_A0) = psp_load_u32(doc() + DL_DOC_STATE_BACKGROUND_COLOUR);
    KIT_CALL_NOADDR(2, dl_view_set_background);
    reg(R_A0) = doc() + DL_DOC_STATE_PROPERTY_TEXT;
    KIT_CALL_NOADDR(3, dl_view_show_property_text);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
