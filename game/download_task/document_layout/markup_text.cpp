// The markup handlers of the download task's documents that shape the text: the empty and the
// discarding handler, line breaks, blank lines and indents, page colours and the style reset, text
// styles and size steps, preformatted regions, single characters, the timed jump and the text
// encoding. Game thread only (the page view's parse).
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/markup_handler.h"
#include "game_records/download_task/dl_jump_attrs.h"
#include "game_records/download_task/dl_line_extent.h"
#include "game_records/download_task/dl_style_attrs.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;
using markup::current_block;
using markup::doc;

namespace {

constexpr u32 FLUSH = 0;
constexpr u32 BREAK = 1;
constexpr u32 BREAK_IF_USED = 2;
constexpr u32 INDENT = 60;
constexpr u32 NORMAL_SIZE = 3;
constexpr u32 PREFORMATTED_BLOCK = 1;  // in DL_BLOCK_FLAGS

// The width of the line entry before the current one (at index 0: the halfword just before the
// entries, as the page view's set-up left it).
u32 previous_line_width() {
  const u32 d = doc();
  return psp_load_u16(d + DL_DOC_STATE_LINE_EXTENTS +
                      kit::mul(kit::sub(psp_load_u16(d + DL_DOC_STATE_LINE_INDEX), 1), DL_LINE_EXTENT_SIZE) +
                      DL_LINE_EXTENT_WIDTH);
}

// The style element's size rule: the low byte of the parsed number, signed, kept to 1..7.
u32 size_level(u32 parsed) {
  const u32 b = kit::sext8(parsed & 0xFF);
  if (kit::as_signed(b) <= 0) return 1;
  if (kit::as_signed(b) >= 8) return 7;
  return b;
}

void pending_size(u32 level) { psp_store_u8(doc() + DL_DOC_STATE_SCRATCH + DL_STYLE_ATTRS_SIZE_GIVEN, static_cast<u8>(level)); }

u32 jump() { return doc() + DL_DOC_STATE_FORM_AREA; }

}  // namespace

// 0x09a88618 dl_tag_nop
KIT_BODY(dl_tag_nop) {
  KIT_ENTER(dl_tag_nop);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09a88750 dl_tag_run_discard: the pending text dropped without being laid out.
KIT_BODY(dl_tag_run_discard) {
  KIT_ENTER(dl_tag_run_discard);
  markup::drop_run(reg(R_A1));
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09a88ed0 dl_tag_flush
KIT_BODY(dl_tag_flush) {
  DL_MARKUP_ENTER(dl_tag_flush);
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, kit::reg(R_S0), FLUSH);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a88b58 dl_tag_break_pop_style
KIT_BODY(dl_tag_break_pop_style) {
  DL_MARKUP_ENTER(dl_tag_break_pop_style);
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, kit::reg(R_S0), BREAK);
  KIT_CALL_NOADDR(2, dl_style_pop);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a88da0 dl_tag_break_indent_clear
KIT_BODY(dl_tag_break_indent_clear) {
  DL_MARKUP_ENTER(dl_tag_break_indent_clear);
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, kit::reg(R_S0), BREAK);
  psp_store_u16(current_block() + DL_BLOCK_INDENT, 0);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a88df8 dl_tag_break_indent_set: a forced break, the nested pen placed again, indent 60.
KIT_BODY(dl_tag_break_indent_set) {
  DL_MARKUP_ENTER(dl_tag_break_indent_set);
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, kit::reg(R_S0), BREAK);
  if (psp_load_u8(doc() + DL_DOC_STATE_OPEN_DEPTH) != 0) {
    reg(R_A0) = doc() + DL_DOC_STATE_CELL_CURSOR;
    KIT_CALL_NOADDR(2, dl_doc_block_place);
  }
  psp_store_u16(current_block() + DL_BLOCK_INDENT, INDENT);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a88e78 dl_tag_para_indent_clear
KIT_BODY(dl_tag_para_indent_clear) {
  DL_MARKUP_ENTER(dl_tag_para_indent_clear);
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, kit::reg(R_S0), BREAK_IF_USED);
  psp_store_u16(current_block() + DL_BLOCK_INDENT, 0);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a88b88 dl_tag_para_blank: the line ended, then an empty line after a line that held text.
KIT_BODY(dl_tag_para_blank) {
  DL_MARKUP_ENTER(dl_tag_para_blank);
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, kit::reg(R_S0), BREAK_IF_USED);
  if (previous_line_width() != 0) {
    KIT_CALL_NOADDR_WITH(2, dl_layout_step, kit::reg(R_S0), BREAK);
  }
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a88be8 dl_tag_para_blank_cell: as dl_tag_para_blank, the empty line only outside a nested
// block or in one of kind 3 or 4.
KIT_BODY(dl_tag_para_blank_cell) {
  DL_MARKUP_ENTER(dl_tag_para_blank_cell);
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, kit::reg(R_S0), BREAK_IF_USED);
  {
    const u32 d = doc();
    const u32 depth = psp_load_u8(d + DL_DOC_STATE_OPEN_DEPTH);
    const u32 kind = psp_load_u8(d + DL_DOC_STATE_BLOCKS +
                                 DL_BLOCK_SIZE * psp_load_u16(d + DL_DOC_STATE_OPEN_STACK + 2 * depth) + DL_BLOCK_KIND);
    reg(R_V1) = (depth == 0 || kind == 3 || kind == 4) && previous_line_width() != 0;
  }
  if (reg(R_V1) != 0) {
    KIT_CALL_NOADDR_WITH(2, dl_layout_step, kit::reg(R_S0), BREAK);
  }
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a88cc0 dl_tag_para_blank_once: the empty line at most once until the latch is re-armed.
KIT_BODY(dl_tag_para_blank_once) {
  DL_MARKUP_ENTER(dl_tag_para_blank_once);
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, kit::reg(R_S0), BREAK_IF_USED);
  if (psp_load_u8(doc() + DL_DOC_STATE_RUN_START) == 0) {
    if (previous_line_width() != 0) {
      KIT_CALL_NOADDR_WITH(2, dl_layout_step, kit::reg(R_S0), BREAK);
    }
    psp_store_u8(doc() + DL_DOC_STATE_RUN_START, 1);
  }
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a88d38 dl_tag_para_blank_rearm: the latch cleared, then as dl_tag_para_blank.
KIT_BODY(dl_tag_para_blank_rearm) {
  DL_MARKUP_ENTER(dl_tag_para_blank_rearm);
  psp_store_u8(doc() + DL_DOC_STATE_RUN_START, 0);
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, kit::reg(R_S0), BREAK_IF_USED);
  if (previous_line_width() != 0) {
    KIT_CALL_NOADDR_WITH(2, dl_layout_step, kit::reg(R_S0), BREAK);
  }
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a894d8 dl_attr_page_text
DL_TEXT_ATTR_BODY(dl_attr_page_text, DL_DOC_STATE_PROPERTY_TEXT, 256, 0)

// A colour attribute: a value of up to 18 characters, parsed; an empty one leaves the field.
#define DL_COLOUR_ATTR_BODY(F, FIELD)                                                  \
  KIT_BODY(F) {                                                                        \
    DL_MARKUP_ENTER(F);                                                                \
    KIT_CALL_NOADDR_WITH(1, dl_read_value_cleared, kit::reg(R_S1), ::game::download_task::markup::doc() + (DL_DOC_STATE_TOKEN_BUFFER), 20, 0); \
    if (!DL_SCRATCH_EMPTY()) {                                                         \
      reg(R_A0) = doc() + DL_DOC_STATE_TOKEN_BUFFER;                                   \
      KIT_CALL_NOADDR(2, dl_parse_colour);                                             \
      psp_store_u32(doc() + (FIELD), reg(R_V0));                                       \
    }                                                                                  \
    DL_MARKUP_LEAVE();                                                                 \
    KIT_END();                                                                         \
  }

// 0x09a89468 dl_attr_page_colour_a
DL_COLOUR_ATTR_BODY(dl_attr_page_colour_a, DL_DOC_STATE_PAGE_BACKGROUND)
// 0x09a89508 dl_attr_page_colour_b
DL_COLOUR_ATTR_BODY(dl_attr_page_colour_b, DL_DOC_STATE_PAGE_TEXT_COLOUR)
// 0x09a89578 dl_attr_page_colour_c
DL_COLOUR_ATTR_BODY(dl_attr_page_colour_c, DL_DOC_STATE_PAGE_LINK_COLOUR)

// 0x09a895e8 dl_tag_style_reset
KIT_BODY(dl_tag_style_reset) {
  DL_MARKUP_ENTER(dl_tag_style_reset);
  KIT_CALL_NOADDR(1, dl_style_reset);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a89438 dl_tag_page_reset: the pending text dropped, then the style reset.
KIT_BODY(dl_tag_page_reset) {
  DL_MARKUP_ENTER(dl_tag_page_reset);
  markup::drop_run(reg(R_S0));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, dl_tag_style_reset);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8a260 dl_style_push_normal: a level of the normal size in the current colour.
KIT_BODY(dl_style_push_normal) {
  DL_MARKUP_ENTER(dl_style_push_normal);
  KIT_CALL_NOADDR(1, dl_style_pending_reset);
  pending_size(NORMAL_SIZE);
  KIT_CALL_NOADDR(2, dl_style_push);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8a2d0 dl_style_attr_colour
DL_COLOUR_ATTR_BODY(dl_style_attr_colour, DL_DOC_STATE_SCRATCH + DL_STYLE_ATTRS_COLOUR)

// 0x09a8a340 dl_style_attr_size: the pending size level, kept to 1..7.
KIT_BODY(dl_style_attr_size) {
  DL_MARKUP_ENTER(dl_style_attr_size);
  KIT_CALL_NOADDR_WITH(1, dl_read_value_cleared, kit::reg(R_S1),
                       ::game::download_task::markup::doc() + (DL_DOC_STATE_TOKEN_BUFFER), 16, 0);
  if (!DL_SCRATCH_EMPTY()) {
    reg(R_A0) = doc() + DL_DOC_STATE_TOKEN_BUFFER;
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, dl_parse_size);
    pending_size(size_level(reg(R_V0)));
  }
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8a3e0 dl_style_finish
KIT_BODY(dl_style_finish) {
  DL_MARKUP_ENTER(dl_style_finish);
  KIT_CALL_NOADDR(1, dl_style_push);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8a400 dl_style_close: the text inside laid out in the pushed style, then the level popped.
KIT_BODY(dl_style_close) {
  DL_MARKUP_ENTER(dl_style_close);
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, kit::reg(R_S0), FLUSH);
  KIT_CALL_NOADDR(2, dl_style_pop);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8a438 dl_style_attr_base_size: the base size and a level of that size pushed at once.
KIT_BODY(dl_style_attr_base_size) {
  DL_MARKUP_ENTER(dl_style_attr_base_size);
  KIT_CALL_NOADDR_WITH(1, dl_read_value_cleared, kit::reg(R_S1),
                       ::game::download_task::markup::doc() + (DL_DOC_STATE_TOKEN_BUFFER), 16, 0);
  if (!DL_SCRATCH_EMPTY()) {
    KIT_CALL_NOADDR(2, dl_style_pending_reset);
    reg(R_A0) = doc() + DL_DOC_STATE_TOKEN_BUFFER;
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(3, dl_parse_size);
    pending_size(size_level(reg(R_V0)));
    psp_store_u8(doc() + DL_DOC_STATE_BASE_SIZE,
                 static_cast<u8>(psp_load_u8(doc() + DL_DOC_STATE_SCRATCH + DL_STYLE_ATTRS_SIZE_GIVEN)));
    KIT_CALL_NOADDR(4, dl_style_push);
  }
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a904a0 dl_style_pop: one style level down (never below 0), a link's count of pushed levels
// with it; the line metrics chosen again for the current block's font. 16-byte frame (ours): ra +0.
constexpr kit::frame_layout DL_STYLE_POP_FRAME{16, {{R_RA, 0}}};
KIT_BODY(dl_style_pop) {
  KIT_BEGIN(dl_style_pop);
  KIT_FRAME_OPEN(DL_STYLE_POP_FRAME);
  {
    const u32 d = doc();
    if (psp_load_u8(d + DL_DOC_STATE_LINK_STATE) != 0 && psp_load_u8(d + DL_DOC_STATE_LINK_STYLE_COUNT) != 0)
      psp_store_u8(d + DL_DOC_STATE_LINK_STYLE_COUNT,
                   static_cast<u8>(psp_load_u8(d + DL_DOC_STATE_LINK_STYLE_COUNT) - 1));
    if (psp_load_u16(d + DL_DOC_STATE_STYLE_DEPTH) != 0)
      psp_store_u16(d + DL_DOC_STATE_STYLE_DEPTH, static_cast<u16>(kit::sub(psp_load_u16(d + DL_DOC_STATE_STYLE_DEPTH), 1)));
  }
  reg(R_A0) = psp_load_u8(current_block() + DL_BLOCK_FONT);
  KIT_CALL_NOADDR(1, dl_line_metrics_select);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8a948 dl_tag_preformatted_begin: the line broken, the block kept as written, broken again.
KIT_BODY(dl_tag_preformatted_begin) {
  DL_MARKUP_ENTER(dl_tag_preformatted_begin);
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, kit::reg(R_S0), BREAK);
  psp_store_u8(current_block() + DL_BLOCK_FLAGS,
               static_cast<u8>(psp_load_u8(current_block() + DL_BLOCK_FLAGS) | PREFORMATTED_BLOCK));
  psp_store_u8(doc() + DL_DOC_STATE_PREFORMATTED, 1);
  KIT_CALL_NOADDR_WITH(2, dl_layout_step, kit::reg(R_S0), BREAK);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8a9c8 dl_tag_preformatted_end
KIT_BODY(dl_tag_preformatted_end) {
  DL_MARKUP_ENTER(dl_tag_preformatted_end);
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, kit::reg(R_S0), BREAK);
  psp_store_u8(current_block() + DL_BLOCK_FLAGS,
               static_cast<u8>(psp_load_u8(current_block() + DL_BLOCK_FLAGS) & ~PREFORMATTED_BLOCK));
  psp_store_u8(doc() + DL_DOC_STATE_PREFORMATTED, 0);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// The size steps: a level one size smaller or larger (kept to 1..7) in the current colour, the
// text before it laid out in the old style.
#define DL_SIZE_STEP_BODY(F, LARGER)                                                             \
  KIT_BODY(F) {                                                                                  \
    DL_MARKUP_ENTER(F);                                                                          \
    KIT_CALL_NOADDR(1, dl_style_pending_reset);                                                  \
    KIT_CALL_NOADDR_WITH(2, dl_layout_step, kit::reg(R_S0), FLUSH);                              \
    {                                                                                            \
      const u32 d = doc();                                                                       \
      const u32 s = psp_load_u8(d + DL_DOC_STATE_STYLE_SIZES + kit::sext16(psp_load_u16(d + DL_DOC_STATE_STYLE_DEPTH))); \
      pending_size((LARGER) ? (s < 7 ? s + 1 : s) : (s >= 2 ? s - 1 : s));                      \
    }                                                                                            \
    KIT_CALL_NOADDR(3, dl_style_push);                                                           \
    DL_MARKUP_LEAVE();                                                                           \
    KIT_END();                                                                                   \
  }

// 0x09a8ace0 dl_style_push_smaller
DL_SIZE_STEP_BODY(dl_style_push_smaller, false)
// 0x09a8ad48 dl_style_push_larger
DL_SIZE_STEP_BODY(dl_style_push_larger, true)

// The character handlers: one fixed character appended to the pending run.
#define DL_CHAR_BODY(F, CODE)             \
  KIT_BODY(F) {                           \
    DL_MARKUP_ENTER(F);                   \
    reg(R_A0) = reg(R_S0);                \
    reg(R_A1) = (CODE);                   \
    KIT_CALL_NOADDR(1, dl_run_putc);      \
    DL_MARKUP_LEAVE();                    \
    KIT_END();                            \
  }

// 0x09a8adb0 dl_tag_char_lt
DL_CHAR_BODY(dl_tag_char_lt, '<')
// 0x09a8add8 dl_tag_char_gt
DL_CHAR_BODY(dl_tag_char_gt, '>')
// 0x09a8ae00 dl_tag_char_quot
DL_CHAR_BODY(dl_tag_char_quot, '"')
// 0x09a8ae28 dl_tag_char_amp
DL_CHAR_BODY(dl_tag_char_amp, '&')
// 0x09a8ae50 dl_tag_char_code7
DL_CHAR_BODY(dl_tag_char_code7, 7)
// 0x09a8ae78 dl_tag_char_apos
DL_CHAR_BODY(dl_tag_char_apos, '\'')

// 0x09a8a678 dl_tag_jump_begin: the jump record cleared (no delay, no target, switch off).
KIT_BODY(dl_tag_jump_begin) {
  DL_MARKUP_ENTER(dl_tag_jump_begin);
  reg(R_A0) = jump();
  reg(R_A1) = 0;
  reg(R_A2) = DL_JUMP_ATTRS_SIZE;
  KIT_CALL_NOADDR(1, eboot::memset);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8a6a8 dl_attr_jump_switch: the switch on when the case-folded value begins with the keyword.
KIT_BODY(dl_attr_jump_switch) {
  DL_MARKUP_ENTER(dl_attr_jump_switch);
  KIT_CALL_NOADDR_WITH(1, dl_read_value_cleared, kit::reg(R_S1),
                       ::game::download_task::markup::doc() + (DL_DOC_STATE_TOKEN_BUFFER), 256, 1);
  reg(R_A0) = doc() + DL_DOC_STATE_TOKEN_BUFFER;
  reg(R_A1) = DL_JUMP_SWITCH_KEYWORD;
  reg(R_A2) = 7;
  KIT_CALL_NOADDR(2, eboot::strncmp);
  if (reg(R_V0) == 0) psp_store_u8(jump() + DL_JUMP_ATTRS_SWITCH, 1);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8a718 dl_attr_jump_delay: read only once the switch is on; the value up to '"' or ';'.
KIT_BODY(dl_attr_jump_delay) {
  DL_MARKUP_ENTER(dl_attr_jump_delay);
  if (psp_load_u8(jump() + DL_JUMP_ATTRS_SWITCH) != 0) {
    KIT_CALL_NOADDR_WITH(1, dl_read_value_cleared, kit::reg(R_S1),
                         ::game::download_task::markup::doc() + (DL_DOC_STATE_TOKEN_BUFFER), 256, 2);
    if (!DL_SCRATCH_EMPTY()) {
      reg(R_A0) = doc() + DL_DOC_STATE_TOKEN_BUFFER;
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(2, dl_parse_size);
      psp_store_u32(jump() + DL_JUMP_ATTRS_DELAY, reg(R_V0));
    }
  }
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8a790 dl_attr_jump_target: read only once the switch is on, straight into the record.
KIT_BODY(dl_attr_jump_target) {
  DL_MARKUP_ENTER(dl_attr_jump_target);
  if (psp_load_u8(jump() + DL_JUMP_ATTRS_SWITCH) != 0) {
    KIT_CALL_NOADDR_WITH(1, dl_read_value, kit::reg(R_S1),
                         ::game::download_task::markup::doc() + ((DL_DOC_STATE_FORM_AREA + DL_JUMP_ATTRS_TARGET)),
                         256, 0);
  }
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8a8d8 dl_tag_jump_end: a switched jump armed, unless the page view suppresses it; one
// with a delay only in the pass of kind 0, an immediate one in every pass.
KIT_BODY(dl_tag_jump_end) {
  DL_MARKUP_ENTER(dl_tag_jump_end);
  if (psp_load_u8(jump() + DL_JUMP_ATTRS_SWITCH) != 0 && psp_load_u8(doc() + DL_DOC_STATE_PAGE_OPTION) == 0) {
    if (psp_load_u8(doc() + DL_DOC_STATE_PASS_MODE) == 0) {
      reg(R_A0) = psp_load_u32(jump() + DL_JUMP_ATTRS_DELAY);
      reg(R_A1) = jump() + DL_JUMP_ATTRS_TARGET;
      KIT_CALL_NOADDR(1, dl_jump_timer_set);
    } else if (psp_load_u32(jump() + DL_JUMP_ATTRS_DELAY) == 0) {
      reg(R_A0) = 0;
      reg(R_A1) = jump() + DL_JUMP_ATTRS_TARGET;
      KIT_CALL_NOADDR(2, dl_jump_timer_set);
    }
  }
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8a7d0 dl_attr_text_encoding: Shift-JIS or single bytes and UTF-8 by keyword, in the
// document state and for the text drawing; any other value changes nothing.
KIT_BODY(dl_attr_text_encoding) {
  DL_MARKUP_ENTER(dl_attr_text_encoding);
  KIT_CALL_NOADDR_WITH(1, dl_read_value_cleared, kit::reg(R_S1),
                       ::game::download_task::markup::doc() + (DL_DOC_STATE_TOKEN_BUFFER), 256, 1);
  reg(R_A0) = doc() + DL_DOC_STATE_TOKEN_BUFFER;
  reg(R_A1) = DL_ENCODING_SJIS_KEYWORD_A;
  reg(R_A2) = 9;
  KIT_CALL_NOADDR(2, eboot::strncmp);
  if (reg(R_V0) != 0) {
    reg(R_A0) = doc() + DL_DOC_STATE_TOKEN_BUFFER;
    reg(R_A1) = DL_ENCODING_SJIS_KEYWORD_B;
    reg(R_A2) = 6;
    KIT_CALL_NOADDR(3, eboot::strncmp);
  }
  if (reg(R_V0) == 0) {
    psp_store_u8(doc() + DL_DOC_STATE_DOUBLE_BYTE, 1);
    psp_store_u8(DL_TEXT_ENCODING, 1);
  } else {
    reg(R_A0) = doc() + DL_DOC_STATE_TOKEN_BUFFER;
    reg(R_A1) = DL_ENCODING_SINGLE_KEYWORD;
    reg(R_A2) = 5;
    KIT_CALL_NOADDR(4, eboot::strncmp);
    if (reg(R_V0) == 0) {
      psp_store_u8(doc() + DL_DOC_STATE_DOUBLE_BYTE, 0);
      psp_store_u8(DL_TEXT_ENCODING, 0);
    }
  }
  DL_MARKUP_LEAVE();
  KIT_END();
}

}  // namespace game::download_task
