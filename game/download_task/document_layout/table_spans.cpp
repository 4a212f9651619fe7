// Placeholder cells that keep a table's block tree regular: the lookups of a cell spanning into
// a column from the row above, the closing of one row-span placeholder, the fill at a row's end
// and the skip at a cell's start, and the column-span placeholders behind a spanning cell.
// Download task's thread, over the layout state.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {

constexpr u32 MEASURING_PASS = 0xFFFFFFF6u, LINE_PASS = 1;  // the pass mode, sign-extended
constexpr u32 SPANNING = 2;

u32 h(u32 at) { return psp_load_u16(at); }
u32 b8(u32 at) { return psp_load_u8(at); }
bool measuring() { return layout::pass_mode() == MEASURING_PASS; }
// A cell's outer width: its width with two inner margins and one spacing, modulo 65536.
u32 outer_width(u32 cell) {
  return (h(cell + DL_BLOCK_WIDTH) + 2 * b8(cell + DL_BLOCK_MARGIN) + b8(cell + DL_BLOCK_SPACING)) & 0xFFFF;
}
// The row's pen moves past a cell; the measuring pass also sums the width and counts the cell.
void advance_row(u32 row, u32 width) {
  psp_store_u16(row + DL_BLOCK_CONTENT_X, h(row + DL_BLOCK_CONTENT_X) + width);
  if (measuring()) {
    psp_store_u16(row + DL_BLOCK_MIN_WIDTH, h(row + DL_BLOCK_MIN_WIDTH) + width);
    psp_store_u8(row + DL_BLOCK_CELLS_PLACED, b8(row + DL_BLOCK_CELLS_PLACED) + 1);
  }
}
// One block closed: the depth lowered; false when the stack was empty already.
bool close_block() {
  const u32 depth = b8(doc() + DL_DOC_STATE_OPEN_DEPTH);
  if (depth == 0) return false;
  psp_store_u8(doc() + DL_DOC_STATE_OPEN_DEPTH, depth - 1);
  return true;
}

// dl_table_close_span_cell's frame (chosen here): s0 the placeholder, s1 the row, s2 the spanning
// cell.
constexpr kit::frame_layout CLOSE_SPAN_CELL_FRAME{16, {{R_RA, 12}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}}};

// The fill's and the skip's 32-byte frame (chosen here): the block word +0 and the parent word
// +4 that dl_doc_current_block fills, s0 (the spanning cell) +16, s1 (the row) +20, ra +28.
constexpr u32 SPAN_FRAME = 32, SPAN_BLOCK = 0, SPAN_PARENT = 4, SPAN_S0 = 16, SPAN_S1 = 20, SPAN_RA = 28;

// dl_table_cell_close_colspan's 40-byte frame (chosen here): the block word +0, the parent word
// +4, s0 (the last block of the group) +16, s1 (the spanning cell G) +20, s2 (n) +24, s3 (k) +28,
// ra +36.
constexpr u32 COLSPAN_FRAME = 40, COLSPAN_BLOCK = 0, COLSPAN_PARENT = 4, COLSPAN_S0 = 16, COLSPAN_S1 = 20,
              COLSPAN_S2 = 24, COLSPAN_S3 = 28, COLSPAN_RA = 36;

}  // namespace

// The search of the row above: from t0 (a cell of the previous row), the first cell of column t1;
// v0 that cell when it spans rows, else 0.
#define SEARCH_ROW_ABOVE(HEAD)                                               \
  reg(R_V0) = 0;                                                             \
  for (;;) {                                                                 \
    KIT_LABEL(HEAD);                                                         \
    if (reg(R_T0) == 0) break;                                               \
    if (b8(reg(R_T0) + DL_BLOCK_COLUMN) == reg(R_T1)) {                      \
      if (b8(reg(R_T0) + DL_BLOCK_ROW_SPAN) >= SPANNING) reg(R_V0) = reg(R_T0); \
      break;                                                                 \
    }                                                                        \
    reg(R_T0) = psp_load_u32(reg(R_T0) + DL_BLOCK_NEXT);                     \
  }

// 0x09a91900 dl_table_row_span_above
KIT_ENTRIES(dl_table_row_span_above, inner(0x09a91928), inner(0x09a91954));
KIT_BODY(dl_table_row_span_above) {
  KIT_BEGIN(dl_table_row_span_above);
  reg(R_V0) = 0;
  reg(R_T0) = psp_load_u32(reg(R_A0) + DL_BLOCK_PREV);
  if (reg(R_T0) == 0) goto done;
  reg(R_T0) = psp_load_u32(reg(R_T0) + DL_BLOCK_FIRST_CHILD);
  if (reg(R_T0) == 0) goto done;
  reg(R_T1) = b8(reg(R_A0) + DL_BLOCK_COLUMN);
  SEARCH_ROW_ABOVE(0x09a91928);
done:
  KIT_LABEL(0x09a91954);
  KIT_RETURN();
  KIT_END();
}

// 0x09a91838 dl_table_cell_span_above
KIT_ENTRIES(dl_table_cell_span_above, inner(0x09a91898), inner(0x09a918f8));
KIT_BODY(dl_table_cell_span_above) {
  KIT_BEGIN(dl_table_cell_span_above);
  reg(R_V0) = 0;
  if (!measuring()) {
    // Later passes follow the link the measuring pass made.
    reg(R_T0) = h(reg(R_A0) + DL_BLOCK_SPAN_OF);
    if (reg(R_T0) != 0) reg(R_V0) = layout::block_at(reg(R_T0));
    goto done;
  }
  reg(R_T0) = psp_load_u32(reg(R_A0) + DL_BLOCK_PARENT);
  if (reg(R_T0) == 0 || b8(reg(R_T0) + DL_BLOCK_ROW) == 0) goto done;
  reg(R_T0) = psp_load_u32(reg(R_T0) + DL_BLOCK_PREV);
  if (reg(R_T0) == 0) goto done;
  reg(R_T0) = psp_load_u32(reg(R_T0) + DL_BLOCK_FIRST_CHILD);
  if (reg(R_T0) == 0) goto done;
  reg(R_T1) = b8(reg(R_A0) + DL_BLOCK_COLUMN);
  SEARCH_ROW_ABOVE(0x09a91898);
done:
  KIT_LABEL(0x09a918f8);
  KIT_RETURN();
  KIT_END();
}

// 0x09a914d8 dl_table_span_origin
KIT_ENTRIES(dl_table_span_origin, inner(0x09a914ec));
KIT_BODY(dl_table_span_origin) {
  KIT_BEGIN(dl_table_span_origin);
  reg(R_T0) = reg(R_A0);
  for (;;) {
    KIT_LABEL(0x09a914ec);  // t0 the cell looked at
    if (h(reg(R_T0) + DL_BLOCK_SPAN_OF) == 0) break;
    reg(R_T0) = layout::block_at(h(reg(R_T0) + DL_BLOCK_SPAN_OF));
  }
  reg(R_V0) = h(reg(R_T0) + DL_BLOCK_INDEX);
  KIT_RETURN();
  KIT_END();
}

// 0x09a91520 dl_table_close_span_cell
KIT_BODY(dl_table_close_span_cell) {
  KIT_BEGIN(dl_table_close_span_cell);
  KIT_FRAME_OPEN(CLOSE_SPAN_CELL_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  {
    const u32 p = reg(R_S0), s = reg(R_S2);
    if (measuring()) {
      psp_store_u8(p + DL_BLOCK_ROW_SPAN, b8(s + DL_BLOCK_ROW_SPAN) - 1);
      psp_store_u8(p + DL_BLOCK_COL_SPAN, b8(s + DL_BLOCK_COL_SPAN));
      psp_store_u16(p + DL_BLOCK_SPAN_FIRST, h(s + DL_BLOCK_SPAN_FIRST));
      psp_store_u8(p + DL_BLOCK_SPAN_LAST, b8(s + DL_BLOCK_SPAN_LAST));
      psp_store_u16(p + DL_BLOCK_SPAN_OF, h(s + DL_BLOCK_INDEX));
      psp_store_u16(s + DL_BLOCK_SPAN_NEXT, h(p + DL_BLOCK_INDEX));
    }
    psp_store_u16(p + DL_BLOCK_SPAN_HEIGHT, h(s + DL_BLOCK_SPAN_HEIGHT));
    psp_store_u16(p + DL_BLOCK_WIDTH, h(s + DL_BLOCK_WIDTH));
    if (measuring()) {
      psp_store_u16(p + DL_BLOCK_HEIGHT, 0);
      psp_store_u16(p + DL_BLOCK_WORK, 0);
      psp_store_u8(p + DL_BLOCK_CELLS_PLACED, 0);
      psp_store_u16(p + DL_BLOCK_MIN_WIDTH, h(s + DL_BLOCK_MIN_WIDTH));
      psp_store_u8(p + DL_BLOCK_SIZE_FLAGS, b8(s + DL_BLOCK_SIZE_FLAGS));
    }
  }
  if (!measuring()) {
    if (layout::pass_mode() == LINE_PASS && b8(reg(R_S0) + DL_BLOCK_ROW_SPAN) == 1) {
      // The last placeholder of the span grows to what the first cell's content needs.
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, dl_table_span_origin);
      const u32 p = reg(R_S0), r = reg(R_S1), o = layout::block_at(reg(R_V0));
      const u32 bottom = h(r + DL_BLOCK_Y) + h(r + DL_BLOCK_CONTENT_Y) + h(p + DL_BLOCK_HEIGHT) + b8(p + DL_BLOCK_MARGIN);
      const u32 target = h(o + DL_BLOCK_Y) + h(p + DL_BLOCK_SPAN_HEIGHT);
      if (bottom < target) psp_store_u16(p + DL_BLOCK_HEIGHT, h(p + DL_BLOCK_HEIGHT) + (target - bottom));
    }
    const u32 p = reg(R_S0), r = reg(R_S1);
    const u32 needed = h(p + DL_BLOCK_HEIGHT) + 2 * b8(p + DL_BLOCK_MARGIN);
    if (h(r + DL_BLOCK_HEIGHT) < needed) {
      psp_store_u16(r + DL_BLOCK_HEIGHT, needed);
    } else {
      psp_store_u16(p + DL_BLOCK_HEIGHT, h(r + DL_BLOCK_HEIGHT) - 2 * b8(p + DL_BLOCK_MARGIN));
    }
  }
  {
    const u32 p = reg(R_S0), r = reg(R_S1), s = reg(R_S2);
    psp_store_u16(p + DL_BLOCK_X, h(s + DL_BLOCK_X));
    psp_store_u16(p + DL_BLOCK_Y, h(r + DL_BLOCK_Y) + h(r + DL_BLOCK_CONTENT_Y) + b8(p + DL_BLOCK_MARGIN));
    psp_store_u16(p + DL_BLOCK_CONTENT_X, 0);
    psp_store_u16(p + DL_BLOCK_CONTENT_Y, 0);
    if (b8(p + DL_BLOCK_COL_SPAN) == 0) {
      advance_row(r, outer_width(p));
    } else if (b8(p + DL_BLOCK_SPAN_LAST) != 0) {
      psp_store_u16(doc() + DL_DOC_STATE_SPAN_SCRATCH, h(p + DL_BLOCK_SPAN_FIRST));
      advance_row(r, outer_width(layout::block_at(h(p + DL_BLOCK_SPAN_FIRST))));
    }
    psp_store_u8(p + DL_BLOCK_OPEN, 0);
  }
  reg(R_V0) = close_block() ? 0 : 0xFFFFFFFFu;
  KIT_FRAME_RETURN();
  KIT_END();
}

constexpr kit::frame_layout SPAN_LAYOUT{SPAN_FRAME, {{R_RA, SPAN_RA}, {R_S0, SPAN_S0}, {R_S1, SPAN_S1}}};

// A fresh data cell pushed and made current: its record in the block word, its row in the
// parent word; a failure leaves with -1.
#define PUSH_DATA_CELL(N)                                     \
  reg(R_A0) = DL_BLOCK_KIND_CELL;                             \
  KIT_CALL_NOADDR(N##1, dl_doc_block_push);                   \
  if (kit::slt(reg(R_V0), 0)) goto failed;                    \
  reg(R_A0) = reg(R_SP) + SPAN_BLOCK;                         \
  reg(R_A1) = reg(R_SP) + SPAN_PARENT;                        \
  KIT_CALL_NOADDR(N##2, dl_doc_current_block);                \
  if (kit::slt(reg(R_V0), 0)) goto failed

// 0x09a91960 dl_table_row_fill_spans
KIT_ENTRIES(dl_table_row_fill_spans, inner(0x09a91978));
KIT_BODY(dl_table_row_fill_spans) {
  KIT_BEGIN(dl_table_row_fill_spans);
  KIT_FRAME_OPEN(SPAN_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  for (;;) {
    KIT_LABEL(0x09a91978);  // one placeholder: s0 the cell above that spans into the next column
    KIT_CALL_NOADDR(1, dl_cell_attrs_reset);
    PUSH_DATA_CELL(2);
    psp_store_u8(doc() + DL_DOC_STATE_RUN_START, 1);
    KIT_CALL_NOADDR_WITH(3, dl_table_cell_inherit, psp_load_u32(reg(R_SP) + SPAN_BLOCK),
                         psp_load_u32(reg(R_SP) + SPAN_PARENT));
    reg(R_A0) = psp_load_u32(reg(R_SP) + SPAN_BLOCK);
    reg(R_A1) = psp_load_u32(reg(R_SP) + SPAN_PARENT);
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(4, dl_table_close_span_cell);
    if (kit::slt(reg(R_V0), 0)) goto failed;
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(5, dl_table_row_span_above);
    reg(R_S0) = reg(R_V0);
    if (reg(R_S0) == 0) break;
  }
  reg(R_V0) = 0;
  goto done;
failed:
  reg(R_V0) = 0xFFFFFFFFu;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a91a10 dl_table_cell_skip_spans
KIT_ENTRIES(dl_table_cell_skip_spans, inner(0x09a91a30), inner(0x09a91a98));
KIT_BODY(dl_table_cell_skip_spans) {
  KIT_BEGIN(dl_table_cell_skip_spans);
  KIT_FRAME_OPEN(SPAN_LAYOUT);
  psp_store_u32(reg(R_SP) + SPAN_BLOCK, reg(R_A0));
  psp_store_u32(reg(R_SP) + SPAN_PARENT, reg(R_A1));
  KIT_CALL_NOADDR(1, dl_table_cell_span_above);
  reg(R_S0) = reg(R_V0);
  for (;;) {
    KIT_LABEL(0x09a91a30);  // s0 the cell above spanning into the opened cell's column, or 0
    if (reg(R_S0) == 0) break;
    reg(R_A0) = psp_load_u32(reg(R_SP) + SPAN_BLOCK);
    reg(R_A1) = psp_load_u32(reg(R_SP) + SPAN_PARENT);
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(2, dl_table_close_span_cell);
    if (kit::slt(reg(R_V0), 0)) goto failed;
    PUSH_DATA_CELL(3);
    KIT_CALL_NOADDR_WITH(4, dl_table_cell_inherit, psp_load_u32(reg(R_SP) + SPAN_BLOCK),
                         psp_load_u32(reg(R_SP) + SPAN_PARENT));
    reg(R_A0) = psp_load_u32(reg(R_SP) + SPAN_BLOCK);
    KIT_CALL_NOADDR(5, dl_table_cell_span_above);
    reg(R_S0) = reg(R_V0);
  }
  reg(R_V0) = 0;
  goto done;
failed:
  reg(R_V0) = 0xFFFFFFFFu;
done:
  KIT_LABEL(0x09a91a98);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a91aa8 dl_table_cell_close_colspan
constexpr kit::frame_layout DL_TABLE_CELL_CLOSE_COLSPAN_FRAME{
    COLSPAN_FRAME, {{R_RA, COLSPAN_RA}, {R_S0, COLSPAN_S0}, {R_S1, COLSPAN_S1}, {R_S2, COLSPAN_S2},
         {R_S3, COLSPAN_S3}}};
KIT_ENTRIES(dl_table_cell_close_colspan, inner(0x09a91b30), inner(0x09a91dc4));
KIT_BODY(dl_table_cell_close_colspan) {
  KIT_BEGIN(dl_table_cell_close_colspan);
  KIT_FRAME_OPEN(DL_TABLE_CELL_CLOSE_COLSPAN_FRAME);
  reg(R_V0) = 0;
  if (b8(reg(R_A0) + DL_BLOCK_COL_SPAN) == 0) goto done;
  {
    const u32 i = h(doc() + DL_DOC_STATE_CURRENT_BLOCK);
    psp_store_u16(doc() + DL_DOC_STATE_SPAN_SCRATCH, i);
    psp_store_u16(reg(R_A0) + DL_BLOCK_SPAN_FIRST, i);
    reg(R_S1) = layout::block_at(i);
  }
  reg(R_S2) = b8(reg(R_S1) + DL_BLOCK_COL_SPAN);
  reg(R_S3) = 0;
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_SP) + COLSPAN_PARENT, psp_load_u32(reg(R_A0) + DL_BLOCK_PARENT));
  if (reg(R_S2) < 2) goto mark;
  for (;;) {
    KIT_LABEL(0x09a91b30);  // one placeholder: s3 those made, s2 the span, s1 the spanning cell
    reg(R_A0) = DL_BLOCK_KIND_CELL;
    KIT_CALL_NOADDR(1, dl_doc_block_push);
    if (kit::slt(reg(R_V0), 0)) goto failed;
    reg(R_A0) = reg(R_SP) + COLSPAN_BLOCK;
    reg(R_A1) = reg(R_SP) + COLSPAN_PARENT;
    KIT_CALL_NOADDR(2, dl_doc_current_block);
    if (kit::slt(reg(R_V0), 0)) goto failed;
    {
      const u32 p = psp_load_u32(reg(R_SP) + COLSPAN_BLOCK), r = psp_load_u32(reg(R_SP) + COLSPAN_PARENT);
      const u32 g = reg(R_S1);
      if (measuring()) {
        psp_store_u8(p + DL_BLOCK_COLUMN, b8(r + DL_BLOCK_COLUMN));
        psp_store_u8(p + DL_BLOCK_ROW, b8(r + DL_BLOCK_ROW));
        psp_store_u16(p + DL_BLOCK_SPAN_FIRST, h(doc() + DL_DOC_STATE_SPAN_SCRATCH));
        psp_store_u8(p + DL_BLOCK_COL_SPAN, b8(g + DL_BLOCK_COL_SPAN));
        psp_store_u8(p + DL_BLOCK_ROW_SPAN, b8(g + DL_BLOCK_ROW_SPAN));
        psp_store_u8(p + DL_BLOCK_BORDER, b8(r + DL_BLOCK_BORDER));
        psp_store_u8(p + DL_BLOCK_SPACING, b8(r + DL_BLOCK_SPACING));
        psp_store_u8(p + DL_BLOCK_MARGIN, b8(r + DL_BLOCK_MARGIN));
        psp_store_u8(p + DL_BLOCK_CELLS_PLACED, 0);
        psp_store_u16(p + DL_BLOCK_MIN_WIDTH, 0);
        psp_store_u16(p + DL_BLOCK_WIDTH, 0);
        psp_store_u16(p + DL_BLOCK_HEIGHT, h(g + DL_BLOCK_HEIGHT));
        psp_store_u16(p + DL_BLOCK_WORK, h(g + DL_BLOCK_WORK));
        psp_store_u8(p + DL_BLOCK_SIZE_FLAGS, b8(g + DL_BLOCK_SIZE_FLAGS));
      }
      psp_store_u8(r + DL_BLOCK_COLUMN, b8(r + DL_BLOCK_COLUMN) + 1);
      psp_store_u16(p + DL_BLOCK_X, h(r + DL_BLOCK_X) + h(r + DL_BLOCK_CONTENT_X) + b8(p + DL_BLOCK_MARGIN));
      psp_store_u16(p + DL_BLOCK_Y, h(r + DL_BLOCK_Y) + h(r + DL_BLOCK_CONTENT_Y) + b8(p + DL_BLOCK_MARGIN));
      psp_store_u16(p + DL_BLOCK_CONTENT_X, 0);
      psp_store_u16(p + DL_BLOCK_CONTENT_Y, 0);
      psp_store_u16(doc() + DL_DOC_STATE_CURRENT_BLOCK,
                    h(doc() + DL_DOC_STATE_OPEN_STACK + 2 * b8(doc() + DL_DOC_STATE_OPEN_DEPTH)));
    }
    reg(R_A0) = reg(R_SP) + COLSPAN_BLOCK;
    reg(R_A1) = reg(R_SP) + COLSPAN_PARENT;
    KIT_CALL_NOADDR(3, dl_doc_current_block);
    if (kit::slt(reg(R_V0), 0)) goto failed;
    if (!close_block()) goto failed;
    reg(R_S0) = psp_load_u32(reg(R_SP) + COLSPAN_BLOCK);
    reg(R_S3) = reg(R_S3) + 1;
    if (!kit::slt(reg(R_S3), reg(R_S2) - 1)) break;
  }
mark:
  if (measuring()) psp_store_u8(reg(R_S0) + DL_BLOCK_SPAN_LAST, 1);
  advance_row(psp_load_u32(reg(R_S0) + DL_BLOCK_PARENT), outer_width(reg(R_S1)));
  reg(R_V0) = 0;
  goto done;
failed:
  reg(R_V0) = 0xFFFFFFFFu;
done:
  KIT_LABEL(0x09a91dc4);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
