// The cell tags and the cell and row attribute readers the page parser reaches through its
// tables: a cell tag settles the table around the new cell, empties the pending text and
// attributes and pushes the cell's block (two of them start it at once); each reader stores one
// attribute's value in the pending cell or row attributes, in the measuring pass only except the
// background text.
// Download task's thread.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {

constexpr u32 MEASURING_PASS = 0xFFFFFFF6u;  // the pass mode, sign-extended
constexpr u32 ALIGN_NAMES = 4;
constexpr u32 TOKEN_BYTES = 256;
constexpr u32 NO_WRAP = 2;
constexpr u32 EMPHASISED = 1;

bool measuring() { return layout::pass_mode() == MEASURING_PASS; }
u32 token() { return doc() + DL_DOC_STATE_TOKEN_BUFFER; }

// The handlers' 16-byte frame (chosen here): s0 (the cursor word) +0, s1 (the pending text) +4,
// ra +12; the readers keep only ra +12.
constexpr u32 TAG_FRAME = 16, TAG_S0 = 0, TAG_S1 = 4, TAG_RA = 12;

}  // namespace

// A cell tag handler, told apart by the kind it pushes and by whether it emphasises the cell's
// text and starts the cell: the open item closed, the structure fixed, the pending text and
// attributes emptied, the block pushed.
constexpr kit::frame_layout CELL_TAG_HANDLER_FRAME{TAG_FRAME, {{R_RA, TAG_RA}, {R_S0, TAG_S0}, {R_S1, TAG_S1}}};
#define CELL_TAG_HANDLER(F, KIND, EMPHASIS, START)                  \
  KIT_BODY(F) {                                                     \
    KIT_BEGIN(F);                                                   \
    KIT_FRAME_OPEN(CELL_TAG_HANDLER_FRAME);                         \
    reg(R_S0) = reg(R_A0);                                          \
    reg(R_S1) = reg(R_A1);                                          \
    KIT_CALL_NOADDR(1, dl_open_item_close);                         \
    reg(R_A0) = reg(R_S0);                                          \
    reg(R_A1) = reg(R_S1);                                          \
    reg(R_A2) = (KIND);                                             \
    KIT_CALL_NOADDR(2, dl_table_fix_before_open);                   \
    if (kit::slt(reg(R_V0), 0)) goto failed;                        \
    psp_store_u32(doc() + DL_DOC_STATE_PENDING_LENGTH, 0);          \
    psp_store_u8(reg(R_S1), 0);                                     \
    KIT_CALL_NOADDR(3, dl_cell_attrs_reset);                        \
    reg(R_A0) = (KIND);                                             \
    KIT_CALL_NOADDR(4, dl_doc_block_push);                          \
    if (kit::slt(reg(R_V0), 0)) goto failed;                        \
    if (EMPHASIS) {                                                 \
      psp_store_u8(layout::current_block() + DL_BLOCK_FONT, EMPHASISED); \
      reg(R_A0) = EMPHASISED;                                       \
      KIT_CALL_NOADDR(5, dl_font_metrics_select);                   \
    }                                                               \
    if (START) {                                                    \
      reg(R_A0) = reg(R_S0);                                        \
      reg(R_A1) = reg(R_S1);                                        \
      KIT_CALL_NOADDR(6, dl_cell_start);                            \
    }                                                               \
    reg(R_V0) = 0;                                                  \
    goto done;                                                      \
  failed:                                                           \
    reg(R_V0) = 0xFFFFFFFFu;                                        \
  done:                                                             \
    KIT_FRAME_RETURN();                                             \
    KIT_END();                                                      \
  }

// 0x09a8bdd8 dl_head_cell_tag_open
CELL_TAG_HANDLER(dl_head_cell_tag_open, DL_BLOCK_KIND_HEAD_CELL, true, false)

// 0x09a8be88 dl_head_cell_tag_open_start
CELL_TAG_HANDLER(dl_head_cell_tag_open_start, DL_BLOCK_KIND_HEAD_CELL, true, true)

// 0x09a8bf48 dl_cell_tag_open
CELL_TAG_HANDLER(dl_cell_tag_open, DL_BLOCK_KIND_CELL, false, false)

// 0x09a8bfb8 dl_cell_tag_open_start
CELL_TAG_HANDLER(dl_cell_tag_open_start, DL_BLOCK_KIND_CELL, false, true)

// An attribute reader of a cell or row: the value read into the token buffer by READ; in the
// measuring pass a value that is there is converted by CONVERT (which leaves v0) and stored by
// STORE.
constexpr kit::frame_layout ATTR_READER_FRAME{TAG_FRAME, {{R_RA, TAG_RA}}};
#define ATTR_READER(F, READ, CONVERT, STORE)                        \
  KIT_BODY(F) {                                                     \
    KIT_BEGIN(F);                                                   \
    KIT_FRAME_OPEN(ATTR_READER_FRAME);                              \
    reg(R_A1) = token();                                            \
    reg(R_A2) = TOKEN_BYTES;                                        \
    reg(R_A3) = 0;                                                  \
    READ;                                                           \
    if (measuring() && psp_load_u8(token()) != 0) {                 \
      CONVERT;                                                      \
      STORE;                                                        \
    }                                                               \
    reg(R_V0) = 0;                                                  \
    KIT_FRAME_RETURN();                                             \
    KIT_END();                                                      \
  }

#define CELL_ATTR_READER(F, CONVERT, STORE) \
  ATTR_READER(F, KIT_CALL_NOADDR(1, dl_attr_value_read_clear), CONVERT, STORE)

namespace {

// The percentage reference of a cell's width: the width of the current block's parent (the
// cell's row), 0 when it has none.
u32 parent_width() {
  const u32 parent = psp_load_u32(layout::current_block() + DL_BLOCK_PARENT);
  return parent != 0 ? psp_load_u16(parent + DL_BLOCK_WIDTH) : 0;
}

// A span's byte: 1 means no span and is stored as 0.
void store_span(u32 at, u32 value) {
  psp_store_u8(at, value);
  if (psp_load_u8(at) == 1) psp_store_u8(at, 0);
}

}  // namespace

// 0x09a8c1c8 dl_cell_attr_halign
CELL_ATTR_READER(dl_cell_attr_halign, KIT_CALL_NOADDR_WITH(2, dl_attr_keyword_value, token(), DL_HALIGN_KEYWORDS, ALIGN_NAMES),
                 psp_store_u8(doc() + DL_DOC_STATE_CELL_HALIGN, reg(R_V0)))

// 0x09a8c250 dl_cell_attr_valign
CELL_ATTR_READER(dl_cell_attr_valign, KIT_CALL_NOADDR_WITH(2, dl_attr_keyword_value, token(), DL_VALIGN_KEYWORDS, ALIGN_NAMES),
                 psp_store_u8(doc() + DL_DOC_STATE_CELL_VALIGN, reg(R_V0)))

// 0x09a8c2d8 dl_cell_attr_width
CELL_ATTR_READER(dl_cell_attr_width, KIT_CALL_NOADDR_WITH(2, dl_parse_number, token(), parent_width()), psp_store_u16(doc() + DL_DOC_STATE_CELL_WIDTH, reg(R_V0)))

// 0x09a8c398 dl_cell_attr_height
CELL_ATTR_READER(dl_cell_attr_height, KIT_CALL_NOADDR_WITH(2, dl_parse_number, token(), 0), psp_store_u16(doc() + DL_DOC_STATE_CELL_HEIGHT, reg(R_V0)))

// 0x09a8c418 dl_cell_attr_row_span
CELL_ATTR_READER(dl_cell_attr_row_span, KIT_CALL_NOADDR_WITH(2, dl_parse_number, token(), 0), store_span(doc() + DL_DOC_STATE_CELL_ROW_SPAN, reg(R_V0)))

// 0x09a8c4b8 dl_cell_attr_col_span
CELL_ATTR_READER(dl_cell_attr_col_span, KIT_CALL_NOADDR_WITH(2, dl_parse_number, token(), 0), store_span(doc() + DL_DOC_STATE_CELL_COL_SPAN, reg(R_V0)))

// 0x09a8c558 dl_cell_attr_bg_color
CELL_ATTR_READER(dl_cell_attr_bg_color, reg(R_A0) = token(); KIT_CALL_NOADDR(2, dl_parse_color),
                 psp_store_u32(doc() + DL_DOC_STATE_CELL_BG_COLOUR, reg(R_V0)))

// The row's readers are the same code as the cell's readers of the same fields.

// 0x09a8ba80 dl_row_attr_halign
KIT_ENTRIES(dl_row_attr_halign, resume(0x09a8baa4));
ATTR_READER(dl_row_attr_halign, KIT_CALL(0x09a8ba9c, dl_attr_value_read_clear), KIT_CALL_NOADDR_WITH(2, dl_attr_keyword_value, token(), DL_HALIGN_KEYWORDS, ALIGN_NAMES),
            psp_store_u8(doc() + DL_DOC_STATE_CELL_HALIGN, reg(R_V0)))

// 0x09a8bb08 dl_row_attr_valign
KIT_ENTRIES(dl_row_attr_valign, resume(0x09a8bb34));
ATTR_READER(dl_row_attr_valign, KIT_CALL(0x09a8bb2c, dl_attr_value_read_clear), KIT_CALL_NOADDR_WITH(2, dl_attr_keyword_value, token(), DL_VALIGN_KEYWORDS, ALIGN_NAMES),
            psp_store_u8(doc() + DL_DOC_STATE_CELL_VALIGN, reg(R_V0)))

// 0x09a8bb90 dl_row_attr_bg_color
CELL_ATTR_READER(dl_row_attr_bg_color, reg(R_A0) = token(); KIT_CALL_NOADDR(2, dl_parse_color),
                 psp_store_u32(doc() + DL_DOC_STATE_CELL_BG_COLOUR, reg(R_V0)))

// 0x09a8c5e8 dl_cell_attr_no_wrap
KIT_BODY(dl_cell_attr_no_wrap) {
  KIT_ENTER(dl_cell_attr_no_wrap);
  if (measuring()) psp_store_u8(doc() + DL_DOC_STATE_CELL_FLAGS, NO_WRAP);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09a8c618 dl_cell_attr_background
constexpr kit::frame_layout DL_CELL_ATTR_BACKGROUND_FRAME{TAG_FRAME, {{R_RA, TAG_RA}}};
KIT_BODY(dl_cell_attr_background) {
  KIT_BEGIN(dl_cell_attr_background);
  KIT_FRAME_OPEN(DL_CELL_ATTR_BACKGROUND_FRAME);
  reg(R_A1) = doc() + DL_DOC_STATE_CELL_BACKGROUND;
  reg(R_A2) = TOKEN_BYTES;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, dl_attr_value_read);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
