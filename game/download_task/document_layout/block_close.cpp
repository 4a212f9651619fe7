// Closing the innermost open cell, row or table: the pending text laid, sizes settled from the
// content bottom-up into the row, the table and what holds the table (a cell or the page), the
// boxes handed to the page view, and the block popped off the open-block stack. Every pass;
// download task's thread.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"
#include "game_records/download_task/dl_line_extent.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {

// The byte 0xF6 widens to 0xFFFFFFF6, or -10, so the comparison in measuring() needs the 32-bit
// form.
constexpr u32 MEASURING_PASS = 0xFFFFFFF6u, LINE_PASS = 1;  // the pass mode, sign-extended
constexpr u32 NOTHING_OPEN = 0xFFFFFFFEu;                    // -2 from the fix-up
// Tells the fix-up which kind of block is being closed; each closer passes its own value in a2.
constexpr u32 LEVEL_TABLE = 1, LEVEL_ROW = 2, LEVEL_CELL = 4;
constexpr u32 KEEP_SPACES = 1;
constexpr u32 STEP_END_IF_USED = 2;

u32 h(u32 at) { return psp_load_u16(at); }
u32 b8(u32 at) { return psp_load_u8(at); }
bool measuring() { return layout::pass_mode() == MEASURING_PASS; }
// Raises the half at `at` to `value`, compared as signed 32-bit numbers.
void raise(u32 at, u32 value) {
  // A difference that drops below zero is smaller than every half and leaves the half as it was:
  // for 1 - 2 against 3, the 3 stays. An unsigned comparison would store 0xFFFF instead.
  if (kit::slt(h(at), value)) psp_store_u16(at, value);
}
u32 depth() { return b8(doc() + DL_DOC_STATE_OPEN_DEPTH); }
// Holds at 0, since the byte would otherwise wrap to 255 and the stack would seem full of open
// blocks.
void lower_depth() {
  if (depth() != 0) psp_store_u8(doc() + DL_DOC_STATE_OPEN_DEPTH, depth() - 1);
}
// The depth is itself the index of the top entry: the first open block stands in slot 1, and depth
// 0 reads slot 0, the page's own block. Run this before dl_doc_current_block, which goes by the
// index stored here.
void select_top() {
  psp_store_u16(doc() + DL_DOC_STATE_CURRENT_BLOCK, h(doc() + DL_DOC_STATE_OPEN_STACK + 2 * depth()));
}
// The room a cell takes in its row: its width, a margin on both sides and one spacing. Width 40,
// margin 3 and spacing 2 give 48.
u32 outer_width(u32 cell) { return h(cell + DL_BLOCK_WIDTH) + 2 * b8(cell + DL_BLOCK_MARGIN) + b8(cell + DL_BLOCK_SPACING); }

// The closers' 32-byte frame (chosen here): the block word +0 and the parent word +4 that
// dl_doc_current_block fills, s0 (the pending text) +16, ra +28.
constexpr u32 CLOSE_FRAME = 32, CLOSE_BLOCK = 0, CLOSE_PARENT = 4, CLOSE_S0 = 16, CLOSE_RA = 28;

}  // namespace

// One layout serves all three closers. s0 is saved because it carries the pending text across the
// calls.
constexpr kit::frame_layout CLOSE_LAYOUT{CLOSE_FRAME, {{R_RA, CLOSE_RA}, {R_S0, CLOSE_S0}}};

// The fix-up of what is still open inside the element: -2 (nothing of the kind open) is no
// failure.
#define FIX_BEFORE_CLOSE(N, LEVEL)                       \
  reg(R_A2) = (LEVEL);                                   \
  KIT_CALL_NOADDR(N, dl_table_fix_before_close);         \
  if (reg(R_V0) == NOTHING_OPEN) goto nothing;           \
  if (kit::slt(reg(R_V0), 0)) goto failed

// Holds the labels that FIX_BEFORE_CLOSE and the bodies jump to, so it has to stand exactly once,
// at the end of each closer. Falling into it is success: 0 is returned, as for nothing; only
// failed gives -1.
#define CLOSE_RESULT()            \
  reg(R_V0) = 0;                  \
  goto done;                      \
  nothing:                        \
  reg(R_V0) = 0;                  \
  goto done;                      \
  failed:                         \
  reg(R_V0) = 0xFFFFFFFFu;        \
  done:                           \
  KIT_FRAME_RETURN()

// 0x09a8c648 dl_cell_close
KIT_BODY(dl_cell_close) {
  KIT_BEGIN(dl_cell_close);
  KIT_FRAME_OPEN(CLOSE_LAYOUT);
  // The pending text moves to s0 because a1 is reused for later calls. a0 is left alone up to the
  // fix-up, which still receives the caller's value.
  reg(R_S0) = reg(R_A1);
  if (depth() == 0) goto nothing;
  FIX_BEFORE_CLOSE(1, LEVEL_CELL);
  // Selected only after the fix-up, so that the lookup goes by the depth the fix-up leaves behind.
  select_top();
  KIT_CALL_NOADDR_WITH(2, dl_doc_current_block, reg(R_SP) + CLOSE_BLOCK, reg(R_SP) + CLOSE_PARENT);
  if (kit::slt(reg(R_V0), 0)) goto failed;
  // The remaining text belongs to this cell, so the cell's font metrics are selected before the
  // step lays it.
  reg(R_A0) = b8(psp_load_u32(reg(R_SP) + CLOSE_BLOCK) + DL_BLOCK_FONT);
  KIT_CALL_NOADDR(3, dl_font_metrics_select);
  psp_store_u8(psp_load_u32(reg(R_SP) + CLOSE_BLOCK) + DL_BLOCK_OPEN, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = STEP_END_IF_USED;
  KIT_CALL_NOADDR(4, dl_layout_step);
  {
    // The braces close the scope of these constants before the labels; C++ does not let a goto
    // jump past an initialisation into its scope.
    const u32 current = layout::current_block();
    // Cleared after the step, which therefore still runs under the old setting.
    psp_store_u8(current + DL_BLOCK_FLAGS, b8(current + DL_BLOCK_FLAGS) & ~KEEP_SPACES);
    psp_store_u8(doc() + DL_DOC_STATE_PREFORMATTED, 0);
    const u32 c = psp_load_u32(reg(R_SP) + CLOSE_BLOCK), r = psp_load_u32(reg(R_SP) + CLOSE_PARENT);
    // Read after the step, since laying the last text can move the cursor further down.
    const u32 content = h(doc() + DL_DOC_STATE_CELL_CURSOR + DL_TEXT_CURSOR_FRAGMENT_Y);
    // A cell over several columns also covers the gaps between them. Span 3 with margin 2 and
    // spacing 2 needs at least 2 * (4 + 2) = 12. The minimum is raised first because the width is
    // then raised to it.
    if (measuring() && b8(c + DL_BLOCK_COL_SPAN) != 0) {
      raise(c + DL_BLOCK_MIN_WIDTH, (b8(c + DL_BLOCK_COL_SPAN) - 1) *
                                        (2 * b8(c + DL_BLOCK_MARGIN) + b8(c + DL_BLOCK_SPACING)));
    }
    raise(c + DL_BLOCK_WIDTH, h(c + DL_BLOCK_MIN_WIDTH));
    // A cell without a row span grows to its content, and the row grows with it. A row-spanning
    // cell keeps its height and only records the content's, so that it does not stretch the first
    // of its rows.
    if (b8(c + DL_BLOCK_ROW_SPAN) == 0) {
      raise(c + DL_BLOCK_HEIGHT, content);
      raise(c + DL_BLOCK_HEIGHT, h(c + DL_BLOCK_WORK));
    } else if (!layout::drawing_pass()) {
      psp_store_u16(c + DL_BLOCK_SPAN_HEIGHT, content);
    }
    psp_store_u16(c + DL_BLOCK_CONTENT_HEIGHT, content);
    raise(r + DL_BLOCK_HEIGHT, h(c + DL_BLOCK_HEIGHT) + 2 * b8(c + DL_BLOCK_MARGIN));
    // Only a cell without a column span moves the row's pen here; for a spanning cell that is left
    // to dl_table_cell_close_colspan below.
    if (b8(c + DL_BLOCK_COL_SPAN) == 0) {
      psp_store_u16(r + DL_BLOCK_CONTENT_X, h(r + DL_BLOCK_CONTENT_X) + outer_width(c));
      if (measuring()) {
        // Summed only while measuring, since a later pass would add the same cells to the row a
        // second time.
        psp_store_u16(r + DL_BLOCK_MIN_WIDTH, h(r + DL_BLOCK_MIN_WIDTH) + outer_width(c));
        psp_store_u8(r + DL_BLOCK_CELLS_PLACED, b8(r + DL_BLOCK_CELLS_PLACED) + 1);
      }
    }
    if (measuring()) {
      psp_store_u16(r + DL_BLOCK_MAX_WIDTH, h(r + DL_BLOCK_MAX_WIDTH) + h(c + DL_BLOCK_MAX_WIDTH) +
                                                2 * b8(c + DL_BLOCK_MARGIN) + b8(c + DL_BLOCK_SPACING));
    }
  }
  // Comes after the sizes are settled and before the pop, so the box is made from the final width
  // and height.
  reg(R_A0) = psp_load_u32(reg(R_SP) + CLOSE_BLOCK);
  KIT_CALL_NOADDR(5, dl_cell_box_emit);
  {
    const u32 c = psp_load_u32(reg(R_SP) + CLOSE_BLOCK);
    if (measuring()) raise(doc() + DL_DOC_STATE_PAGE_WIDTH, h(c + DL_BLOCK_X) + h(c + DL_BLOCK_WIDTH));
  }
  if (depth() == 0) goto failed;
  // Popped before the column-span call, which therefore runs with the row's depth. If that call
  // fails, the cell is already off the stack.
  lower_depth();
  reg(R_A0) = psp_load_u32(reg(R_SP) + CLOSE_BLOCK);
  KIT_CALL_NOADDR(6, dl_table_cell_close_colspan);
  if (kit::slt(reg(R_V0), 0)) goto failed;
  reg(R_A0) = doc() + DL_DOC_STATE_CELL_CURSOR;
  // The cursor is placed once under the finished line's index and again under the next one, so the
  // advance has to stay between the two calls.
  KIT_CALL_NOADDR(7, dl_doc_block_place);
  KIT_CALL_NOADDR(8, dl_line_index_advance);
  reg(R_A0) = doc() + DL_DOC_STATE_CELL_CURSOR;
  KIT_CALL_NOADDR(9, dl_doc_block_place);
  CLOSE_RESULT();
  KIT_END();
}

// 0x09a8b468 dl_table_close
KIT_BODY(dl_table_close) {
  KIT_BEGIN(dl_table_close);
  KIT_FRAME_OPEN(CLOSE_LAYOUT);
  reg(R_S0) = reg(R_A1);
  if (depth() == 0) goto nothing;
  FIX_BEFORE_CLOSE(1, LEVEL_TABLE);
  select_top();
  KIT_CALL_NOADDR_WITH(2, dl_doc_current_block, reg(R_SP) + CLOSE_BLOCK, reg(R_SP) + CLOSE_PARENT);
  reg(R_V0) = psp_load_u32(psp_load_u32(reg(R_SP) + CLOSE_BLOCK) + DL_BLOCK_FIRST_CHILD);
  // A table without rows has no columns to lay and keeps its width. Otherwise the columns are
  // measured from the first row, with the measuring mode passed in every pass.
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = MEASURING_PASS;
    KIT_CALL_NOADDR(3, dl_table_columns_layout);
    const u32 t = psp_load_u32(reg(R_SP) + CLOSE_BLOCK);
    // The low half of the result is the columns' width. With 196, spacing 2 and border 1 the table
    // becomes at least 2 + 2 + 196 = 200 wide.
    raise(t + DL_BLOCK_WIDTH, b8(t + DL_BLOCK_SPACING) + 2 * b8(t + DL_BLOCK_BORDER) + (reg(R_V0) & 0xFFFF));
  }
  {
    const u32 t = psp_load_u32(reg(R_SP) + CLOSE_BLOCK);
    psp_store_u8(t + DL_BLOCK_OPEN, 0);
    // Text still pending at the table's end lies outside any cell, so it is dropped and not laid.
    psp_store_u32(doc() + DL_DOC_STATE_PENDING_LENGTH, 0);
    psp_store_u8(reg(R_S0), 0);
    // The work half is where dl_row_close left the bottom of the last row; 50 with spacing 2 and
    // border 1 gives 53.
    raise(t + DL_BLOCK_HEIGHT, h(t + DL_BLOCK_WORK) + b8(t + DL_BLOCK_SPACING) + b8(t + DL_BLOCK_BORDER));
  }
  // The table itself still counts here, so 2 means that another block holds it.
  if (depth() >= 2) {
    const u32 t = psp_load_u32(reg(R_SP) + CLOSE_BLOCK), p = psp_load_u32(reg(R_SP) + CLOSE_PARENT);
    // By now the table is marked closed and the pending text is gone, but the table is still on
    // the stack.
    if (p == 0) goto failed;
    psp_store_u16(p + DL_BLOCK_WORK, h(p + DL_BLOCK_WORK) + h(t + DL_BLOCK_HEIGHT));
    psp_store_u16(p + DL_BLOCK_CONTENT_Y, h(p + DL_BLOCK_CONTENT_Y) + h(t + DL_BLOCK_HEIGHT));
    if (measuring()) {
      raise(p + DL_BLOCK_MIN_WIDTH, h(p + DL_BLOCK_INDENT) + h(t + DL_BLOCK_WIDTH));
      psp_store_u8(p + DL_BLOCK_CELLS_PLACED, b8(p + DL_BLOCK_CELLS_PLACED) + 1);
    }
    lower_depth();
    select_top();
    // The holding block's flag outlives the nested table, so the document's setting is taken from
    // it again.
    if ((b8(p + DL_BLOCK_FLAGS) & KEEP_SPACES) != 0) psp_store_u8(doc() + DL_DOC_STATE_PREFORMATTED, 1);
    goto draw;
  }
  lower_depth();
  if (depth() != 0) goto draw;
  select_top();
  {
    const u32 t = psp_load_u32(reg(R_SP) + CLOSE_BLOCK), page = doc() + DL_DOC_STATE_PAGE_CURSOR;
    // The extent goes to the current line, so it is written before the line index advances. It
    // holds the right and bottom edges, not sizes: x 8 and width 200 give 208.
    if (layout::pass_mode() == LINE_PASS) {
      const u32 extent = layout::current_line_extent();
      psp_store_u16(extent + DL_LINE_EXTENT_WIDTH, h(t + DL_BLOCK_X) + h(t + DL_BLOCK_WIDTH));
      psp_store_u16(extent + DL_LINE_EXTENT_HEIGHT, h(t + DL_BLOCK_Y) + h(t + DL_BLOCK_HEIGHT));
    } else if (measuring()) {
      raise(doc() + DL_DOC_STATE_PAGE_WIDTH, h(t + DL_BLOCK_X) + h(t + DL_BLOCK_WIDTH));
    }
    // The page cursor moves below the table, and the fragment follows the new line, so the order
    // of the two stores matters.
    psp_store_u16(page + DL_TEXT_CURSOR_LINE_Y, h(page + DL_TEXT_CURSOR_LINE_Y) + h(t + DL_BLOCK_HEIGHT));
    psp_store_u16(page + DL_TEXT_CURSOR_FRAGMENT_Y, h(page + DL_TEXT_CURSOR_LINE_Y));
  }
  reg(R_A0) = doc() + DL_DOC_STATE_PAGE_CURSOR;
  KIT_CALL_NOADDR(4, dl_page_bottom_update);
  KIT_CALL_NOADDR(5, dl_line_index_advance);
  // Block 0 is the page; its space handling and font apply again after the table.
  if ((b8(layout::block_at(0) + DL_BLOCK_FLAGS) & KEEP_SPACES) != 0) psp_store_u8(doc() + DL_DOC_STATE_PREFORMATTED, 1);
  reg(R_A0) = b8(layout::block_at(0) + DL_BLOCK_FONT);
  KIT_CALL_NOADDR(6, dl_font_metrics_select);
draw:
  reg(R_A0) = psp_load_u32(reg(R_SP) + CLOSE_BLOCK);
  KIT_CALL_NOADDR(7, dl_block_draw_box);
  // Read after the pop: a table that was at depth 2 is now at 1 and skips this.
  if (depth() >= 2) {
    // Text goes on in the cell below the table, on a fresh line at the cell's origin.
    const u32 p = psp_load_u32(reg(R_SP) + CLOSE_PARENT), s = doc() + DL_DOC_STATE_CELL_CURSOR;
    psp_store_u16(doc() + DL_DOC_STATE_RUN_WIDTH, 0);
    psp_store_u16(s + DL_TEXT_CURSOR_FRAGMENT_X, 0);
    psp_store_u16(s + DL_TEXT_CURSOR_FRAGMENT_Y, h(p + DL_BLOCK_CONTENT_Y));
    psp_store_u16(s + DL_TEXT_CURSOR_PEN_X, 0);
    psp_store_u16(s + DL_TEXT_CURSOR_LINE_Y, h(p + DL_BLOCK_CONTENT_Y));
    psp_store_u16(s + DL_TEXT_CURSOR_X_ORIGIN, h(p + DL_BLOCK_X));
    psp_store_u16(s + DL_TEXT_CURSOR_Y_ORIGIN, h(p + DL_BLOCK_Y));
    // Already raised by the table's width above while measuring, so the new line is at least that
    // wide.
    psp_store_u16(s + DL_TEXT_CURSOR_LINE_LIMIT, h(p + DL_BLOCK_MIN_WIDTH));
    psp_store_u8(s + DL_TEXT_CURSOR_LINE_USED, 0);
  }
  CLOSE_RESULT();
  KIT_END();
}

// 0x09a8bc10 dl_row_close
KIT_BODY(dl_row_close) {
  KIT_BEGIN(dl_row_close);
  KIT_FRAME_OPEN(CLOSE_LAYOUT);
  reg(R_S0) = reg(R_A1);
  if (depth() == 0) goto nothing;
  FIX_BEFORE_CLOSE(1, LEVEL_ROW);
  select_top();
  KIT_CALL_NOADDR_WITH(2, dl_doc_current_block, reg(R_SP) + CLOSE_BLOCK, reg(R_SP) + CLOSE_PARENT);
  if (kit::slt(reg(R_V0), 0)) goto failed;
  {
    const u32 r = psp_load_u32(reg(R_SP) + CLOSE_BLOCK), t = psp_load_u32(reg(R_SP) + CLOSE_PARENT);
    psp_store_u8(r + DL_BLOCK_OPEN, 0);
    psp_store_u32(doc() + DL_DOC_STATE_PENDING_LENGTH, 0);
    psp_store_u8(reg(R_S0), 0);
    // The next row starts below this one: pen 10, height 20 and spacing 2 give 32. The work half
    // takes the same value for dl_table_close to build the table's height from.
    psp_store_u16(t + DL_BLOCK_CONTENT_Y,
                  h(t + DL_BLOCK_CONTENT_Y) + ((h(r + DL_BLOCK_HEIGHT) + b8(r + DL_BLOCK_SPACING)) & 0xFFFF));
    psp_store_u16(t + DL_BLOCK_WORK, h(t + DL_BLOCK_CONTENT_Y));
    // Each cell added one spacing to the minimum, and one of them is taken off again: 100 - 2 =
    // 98. The table's width is built from the result, so this comes first.
    raise(r + DL_BLOCK_WIDTH, h(r + DL_BLOCK_MIN_WIDTH) - b8(r + DL_BLOCK_SPACING));
    raise(t + DL_BLOCK_WIDTH, h(r + DL_BLOCK_WIDTH) + 2 * b8(r + DL_BLOCK_SPACING) + 2 * b8(r + DL_BLOCK_BORDER));
    if (measuring()) raise(doc() + DL_DOC_STATE_PAGE_WIDTH, h(r + DL_BLOCK_X) + h(r + DL_BLOCK_WIDTH));
  }
  // Only the depth changes; the current block stays on the row until the next closer selects the
  // top.
  lower_depth();
  CLOSE_RESULT();
  KIT_END();
}

}  // namespace game::download_task
