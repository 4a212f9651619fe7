// The markup's style and block tag handlers, called by the construct dispatcher with a0 the text
// cursor's word (past the keyword) and a1 the word buffer, each returning 0: they hand the word
// collected so far to the layout (most of them) and change one piece of the text style, size,
// indent or line state. Also the word buffer's append primitive of the entity handlers.
// Runs on the thread that builds the document.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_block.h"
#include "game_records/download_task/dl_doc_state.h"
#include "game_records/download_task/dl_style_attrs.h"
#include "game_records/download_task/dl_text_cursor.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

u32 doc() { return psp_load_u32(DL_DOC_STATE_PTR); }
u32 current_box() {
  return doc() + DL_DOC_STATE_BLOCKS + DL_BLOCK_SIZE * psp_load_u16(doc() + DL_DOC_STATE_CURRENT_BLOCK);
}

constexpr u32 WORD_ROOM = 126;
constexpr u32 VALUE_BYTES = 256;
constexpr u32 INDENT_MASK = 0x0F;
constexpr u32 LINE_NONE = 0;       // dl_layout_step: the word is placed, no line ends
constexpr u32 LINE_END = 1;        // the line ends
constexpr u32 LINE_END_USED = 2;   // the line ends when it holds something

}  // namespace

// The handlers' 16-byte frame: s0 (the cursor word) at +0, s1 (the word buffer) at +4, ra +12.
constexpr kit::frame_layout HANDLER_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};

// A handler that places the word and sets a style flag.
#define STYLE_FLAG_HANDLER(F, FLAG, VALUE)                  \
  KIT_ENTRIES(F);                                           \
  KIT_BODY(F) {                                             \
    KIT_BEGIN(F);                                           \
    KIT_FRAME_OPEN(HANDLER_FRAME);                          \
    reg(R_S0) = reg(R_A0);                                  \
    reg(R_S1) = reg(R_A1);                                  \
    KIT_CALL_NOADDR_WITH(1, dl_layout_step, reg(R_S1), LINE_NONE); \
    psp_store_u8(doc() + (FLAG), (VALUE));                  \
    reg(R_V0) = 0;                                          \
    KIT_FRAME_RETURN();                                     \
    KIT_END();                                              \
  }

// 0x09a88598 dl_word_append_char: a0 the buffer, a1 the character; the word is flushed first
// when it holds 126 characters. s0 the buffer, s1 the character.
KIT_ENTRIES(dl_word_append_char);
KIT_BODY(dl_word_append_char) {
  KIT_BEGIN(dl_word_append_char);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (kit::slt(psp_load_u32(doc() + DL_DOC_STATE_PENDING_LENGTH), WORD_ROOM) == 0) {
    reg(R_A0) = doc() + DL_DOC_STATE_PENDING_TEXT;
    KIT_CALL_NOADDR(1, dl_word_flush);
  }
  {
    const u32 n = psp_load_u32(doc() + DL_DOC_STATE_PENDING_LENGTH);
    psp_store_u8(kit::add(reg(R_S0), n), reg(R_S1));
    psp_store_u32(doc() + DL_DOC_STATE_PENDING_LENGTH, kit::add(n, 1));
    psp_store_u8(kit::add(reg(R_S0), kit::add(n, 1)), 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a88620 dl_tag_line_reset: the pending word dropped, the line state cleared to a full page
// line and the base colours taken from the reset texts.
KIT_ENTRIES(dl_tag_line_reset);
KIT_BODY(dl_tag_line_reset) {
  KIT_BEGIN(dl_tag_line_reset);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u32(doc() + DL_DOC_STATE_PENDING_LENGTH, 0);
  psp_store_u8(reg(R_S1), 0);
  {
    const u32 line = doc() + DL_DOC_STATE_PAGE_CURSOR;
    for (const u32 f : {DL_TEXT_CURSOR_FRAGMENT_X, DL_TEXT_CURSOR_FRAGMENT_Y, DL_TEXT_CURSOR_PEN_X,
                        DL_TEXT_CURSOR_LINE_Y, DL_TEXT_CURSOR_X_ORIGIN, DL_TEXT_CURSOR_Y_ORIGIN})
      psp_store_u16(line + f, 0);
    psp_store_u8(line + DL_TEXT_CURSOR_LINE_USED, 0);
    psp_store_u16(line + DL_TEXT_CURSOR_LINE_LIMIT, psp_load_u16(doc() + DL_DOC_STATE_AVAILABLE_WIDTH));
    psp_store_u32(doc() + DL_DOC_STATE_RUN_LENGTH, 0);
  }
  reg(R_A0) = DL_RESET_TEXT_COLOUR;
  KIT_CALL_NOADDR(1, dl_color_parse);
  psp_store_u32(doc() + DL_DOC_STATE_PAGE_TEXT_COLOUR, reg(R_V0));
  reg(R_A0) = DL_RESET_LINK_COLOUR;
  KIT_CALL_NOADDR(2, dl_color_parse);
  psp_store_u32(doc() + DL_DOC_STATE_PAGE_LINK_COLOUR, reg(R_V0));
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a88728 dl_tag_line_break: the word placed and the line ended.
KIT_ENTRIES(dl_tag_line_break);
KIT_BODY(dl_tag_line_break) {
  KIT_BEGIN(dl_tag_line_break);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, reg(R_S1), LINE_END);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a88768 dl_tag_caption: the collected text becomes the page caption (while placing).
KIT_ENTRIES(dl_tag_caption);
KIT_BODY(dl_tag_caption) {
  KIT_BEGIN(dl_tag_caption);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, dl_caption_set);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a88788 dl_tag_set_current_url: the tag's attribute value becomes the page's address while
// placing; the word is left alone.
KIT_ENTRIES(dl_tag_set_current_url);
KIT_BODY(dl_tag_set_current_url) {
  KIT_BEGIN(dl_tag_set_current_url);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = doc() + DL_DOC_STATE_TOKEN_BUFFER;
  reg(R_A2) = VALUE_BYTES;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, dl_attr_read_value);
  if (psp_load_u8(doc() + DL_DOC_STATE_TOKEN_BUFFER) != 0 && psp_load_u8(doc() + DL_DOC_STATE_OUTPUT_ON) != 0) {
    reg(R_A0) = doc() + DL_DOC_STATE_TOKEN_BUFFER;
    KIT_CALL_NOADDR(2, dl_page_address_set);
  }
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a887f8 dl_tag_size_up: the current box's size level one up (a byte: 255 wraps to 0).
KIT_ENTRIES(dl_tag_size_up);
KIT_BODY(dl_tag_size_up) {
  KIT_BEGIN(dl_tag_size_up);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, reg(R_S1), LINE_NONE);
  psp_store_u8(current_box() + DL_BLOCK_FONT, kit::add(psp_load_u8(current_box() + DL_BLOCK_FONT), 1));
  reg(R_A0) = psp_load_u8(current_box() + DL_BLOCK_FONT);
  KIT_CALL_NOADDR(2, dl_font_size_apply);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a88860 dl_tag_size_down: the size level one down, not below 0.
KIT_ENTRIES(dl_tag_size_down);
KIT_BODY(dl_tag_size_down) {
  KIT_BEGIN(dl_tag_size_down);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, reg(R_S1), LINE_NONE);
  if (psp_load_u8(current_box() + DL_BLOCK_FONT) != 0)
    psp_store_u8(current_box() + DL_BLOCK_FONT, kit::sub(psp_load_u8(current_box() + DL_BLOCK_FONT), 1));
  reg(R_A0) = psp_load_u8(current_box() + DL_BLOCK_FONT);
  KIT_CALL_NOADDR(2, dl_font_size_apply);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a888d8 dl_tag_style_b_on, 0x09a88910 dl_tag_style_b_off, 0x09a88940 dl_tag_style_a_on,
// 0x09a88978 dl_tag_style_a_off
STYLE_FLAG_HANDLER(dl_tag_style_b_on, DL_DOC_STATE_DECORATION_B, 1)
STYLE_FLAG_HANDLER(dl_tag_style_b_off, DL_DOC_STATE_DECORATION_B, 0)
STYLE_FLAG_HANDLER(dl_tag_style_a_on, DL_DOC_STATE_DECORATION_A, 1)
STYLE_FLAG_HANDLER(dl_tag_style_a_off, DL_DOC_STATE_DECORATION_A, 0)

// 0x09a889a8 dl_tag_indent_in: the line ended if used, the current box's indent one deeper (up to
// 15, its high nibble kept), and an open block's element placed again.
KIT_ENTRIES(dl_tag_indent_in);
KIT_BODY(dl_tag_indent_in) {
  KIT_BEGIN(dl_tag_indent_in);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, reg(R_S1), LINE_END_USED);
  {
    const u32 b = psp_load_u8(current_box() + DL_BLOCK_CENTRING);
    if ((b & INDENT_MASK) != INDENT_MASK) psp_store_u8(current_box() + DL_BLOCK_CENTRING, (b & ~INDENT_MASK) | ((b + 1) & INDENT_MASK));
  }
  if (psp_load_u8(doc() + DL_DOC_STATE_OPEN_DEPTH) != 0) {
    reg(R_A0) = doc() + DL_DOC_STATE_CELL_CURSOR;
    KIT_CALL_NOADDR(2, dl_doc_block_place);
  }
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a88a50 dl_tag_indent_out: the line ended if used, the indent one shallower (not below 0).
KIT_ENTRIES(dl_tag_indent_out);
KIT_BODY(dl_tag_indent_out) {
  KIT_BEGIN(dl_tag_indent_out);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, reg(R_S1), LINE_END_USED);
  {
    const u32 b = psp_load_u8(current_box() + DL_BLOCK_CENTRING);
    if ((b & INDENT_MASK) != 0) psp_store_u8(current_box() + DL_BLOCK_CENTRING, (b & ~INDENT_MASK) | ((b - 1) & INDENT_MASK));
  }
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a88ac8 dl_tag_heading: a heading keyword ending in its digit: the pending style takes the
// heading's face and size byte, the rest of the tag is skipped, the line ends and the style is
// pushed.
KIT_ENTRIES(dl_tag_heading);
KIT_BODY(dl_tag_heading) {
  KIT_BEGIN(dl_tag_heading);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, dl_style_pending_clear);
  {
    const u32 digit = kit::sub(psp_load_u8(kit::sub(psp_load_u32(reg(R_S0)), 1)), '0') & 0xFF;
    psp_store_u8(doc() + DL_DOC_STATE_SCRATCH + DL_STYLE_ATTRS_SIZE_GIVEN, psp_load_u8(DL_HEADING_SIZES + digit));
  }
  reg(R_A0) = psp_load_u32(reg(R_S0));
  reg(R_A1) = DL_HEADING_CLOSE;
  KIT_CALL_NOADDR(2, eboot::strstr);
  psp_store_u32(reg(R_S0), reg(R_V0) != 0 ? kit::add(reg(R_V0), 1) : psp_load_u32(doc() + DL_DOC_STATE_TEXT_END));
  KIT_CALL_NOADDR_WITH(3, dl_layout_step, reg(R_S1), LINE_END);
  KIT_CALL_NOADDR(4, dl_style_push);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
