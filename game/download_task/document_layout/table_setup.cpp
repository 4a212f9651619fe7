// What a row or cell start runs after its push: the current block and its parent, the
// inheritance from the parent (with the row and column numbering of the measuring pass), the
// origin inside the parent, the cell's size attributes and the cell cursor's set-up. Download
// task's thread, over the layout state.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {

// Fills in a new row or cell record from its parent and from the attributes held in the layout
// state, then points the cell cursor at the cell. The steps depend on each other: inheriting
// copies the margin and spacing that placing and sizing read, and placing and sizing settle the
// origin and width that the cell cursor starts from. Numbering, inheritance and size attributes
// are written in the measuring pass, and later passes reuse them from the records. Arguments
// arrive in a0 and a1, as the child and its parent for the row and cell steps.
constexpr u32 MEASURING_PASS = 0xFFFFFFF6u;  // the pass mode, sign-extended
// WIDTH_FIXED sets two bits (4 and 1) and HEIGHT_GIVEN a third, so a cell with both attributes
// ends up with 7.
constexpr u32 WIDTH_FIXED = 5, HEIGHT_GIVEN = 2;

// Loads are zero-extended, so sums are done in 32 bits and cut to 16 when stored.
u32 h(u32 at) { return psp_load_u16(at); }
u32 b8(u32 at) { return psp_load_u8(at); }
bool measuring() { return layout::pass_mode() == MEASURING_PASS; }
// The room between two neighbouring cells: a margin on both sides plus one spacing. Margin 4 and
// spacing 2 give 10.
u32 gap(u32 cell) { return 2 * b8(cell + DL_BLOCK_MARGIN) + b8(cell + DL_BLOCK_SPACING); }

// dl_table_cell_begin's 16-byte frame (chosen here): s0 (the cell) +0, ra +12.
constexpr u32 BEGIN_FRAME = 16, BEGIN_S0 = 0, BEGIN_RA = 12;

}  // namespace

// 0x09a91488 dl_doc_current_block
KIT_BODY(dl_doc_current_block) {
  KIT_ENTER(dl_doc_current_block);
  const u32 block = layout::current_block();
  psp_store_u32(reg(R_A0), block);
  psp_store_u32(reg(R_A1), psp_load_u32(block + DL_BLOCK_PARENT));
  // A block without a parent returns 0xFFFFFFFF, but both words have been written by then, the
  // second one with 0.
  reg(R_V0) = psp_load_u32(reg(R_A1)) == 0 ? 0xFFFFFFFFu : 0;
  KIT_RETURN();
}

// 0x09a91008 dl_table_row_inherit
KIT_BODY(dl_table_row_inherit) {
  KIT_ENTER(dl_table_row_inherit);
  // Later passes keep the numbers from the measuring pass; running on would advance the table's
  // row count a second time.
  if (!measuring()) KIT_RETURN();
  const u32 r = reg(R_A0), t = reg(R_A1), d = doc();
  psp_store_u8(r + DL_BLOCK_COLUMN, b8(t + DL_BLOCK_COLUMN));
  psp_store_u8(r + DL_BLOCK_ROW, b8(t + DL_BLOCK_ROW));
  // The row takes the table's count before it is raised, so rows are numbered from 0 and the table
  // ends with the number of rows. The count is one byte and wraps after 255.
  psp_store_u8(t + DL_BLOCK_ROW, b8(t + DL_BLOCK_ROW) + 1);
  psp_store_u8(r + DL_BLOCK_BORDER, b8(t + DL_BLOCK_BORDER));
  psp_store_u8(r + DL_BLOCK_SPACING, b8(t + DL_BLOCK_SPACING));
  psp_store_u8(r + DL_BLOCK_MARGIN, b8(t + DL_BLOCK_MARGIN));
  psp_store_u32(r + DL_BLOCK_COLOUR, psp_load_u32(d + DL_DOC_STATE_CELL_BG_COLOUR));
  // Zero is copied as well, replacing what the row held. Cells treat zero differently and fall
  // back to their row.
  psp_store_u8(r + DL_BLOCK_HALIGN, b8(d + DL_DOC_STATE_CELL_HALIGN));
  psp_store_u8(r + DL_BLOCK_VALIGN, b8(d + DL_DOC_STATE_CELL_VALIGN));
  psp_store_u8(r + DL_BLOCK_SIZE_FLAGS, b8(t + DL_BLOCK_SIZE_FLAGS));
  psp_store_u8(r + DL_BLOCK_CELLS_PLACED, 0);
  psp_store_u16(r + DL_BLOCK_MIN_WIDTH, 0);
  // Reads the row's own spacing and border, so it must follow their copying above. Width 100 with
  // spacing 2 and border 1 leaves 94; a table narrower than that edge wraps around in 16 bits.
  psp_store_u16(r + DL_BLOCK_WIDTH, h(t + DL_BLOCK_WIDTH) - 2 * (b8(r + DL_BLOCK_SPACING) + b8(r + DL_BLOCK_BORDER)));
  KIT_RETURN();
}

// A child's origin inside its parent (a0 the child, a1 the parent), moved in by the margin byte
// at MARGIN_FIELD of the child.
#define CHILD_PLACE(F, MARGIN_FIELD)                                                                        \
  KIT_BODY(F) {                                                                                             \
    KIT_ENTER(F);                                                                                           \
    const u32 b = reg(R_A0), p = reg(R_A1), m = b8(b + (MARGIN_FIELD));                                     \
    psp_store_u16(b + DL_BLOCK_X, h(p + DL_BLOCK_X) + h(p + DL_BLOCK_CONTENT_X) + m);                       \
    psp_store_u16(b + DL_BLOCK_Y, h(p + DL_BLOCK_Y) + h(p + DL_BLOCK_CONTENT_Y) + m);                       \
    psp_store_u16(b + DL_BLOCK_CONTENT_X, 0);                                                               \
    psp_store_u16(b + DL_BLOCK_CONTENT_Y, 0);                                                               \
    KIT_RETURN();                                                                                           \
  }

// 0x09a910b8 dl_table_row_place
CHILD_PLACE(dl_table_row_place, DL_BLOCK_SPACING)

// 0x09a91340 dl_table_cell_place
CHILD_PLACE(dl_table_cell_place, DL_BLOCK_MARGIN)

// 0x09a910f8 dl_table_cell_inherit
KIT_BODY(dl_table_cell_inherit) {
  KIT_ENTER(dl_table_cell_inherit);
  const u32 c = reg(R_A0), r = reg(R_A1), d = doc();
  if (measuring()) {
    psp_store_u8(c + DL_BLOCK_COLUMN, b8(r + DL_BLOCK_COLUMN));
    psp_store_u8(c + DL_BLOCK_ROW, b8(r + DL_BLOCK_ROW));
    psp_store_u8(c + DL_BLOCK_BORDER, b8(r + DL_BLOCK_BORDER));
    psp_store_u8(c + DL_BLOCK_SPACING, b8(r + DL_BLOCK_SPACING));
    psp_store_u8(c + DL_BLOCK_MARGIN, b8(r + DL_BLOCK_MARGIN));
    // The flags are added to those the cell already has; the other fields here are overwritten.
    psp_store_u8(c + DL_BLOCK_FLAGS, b8(c + DL_BLOCK_FLAGS) | b8(d + DL_DOC_STATE_CELL_FLAGS));
    psp_store_u32(c + DL_BLOCK_COLOUR, psp_load_u32(d + DL_DOC_STATE_CELL_BG_COLOUR));
    // A non-zero alignment from the layout state wins, and zero means not given, so the row's is
    // used.
    psp_store_u8(c + DL_BLOCK_HALIGN, b8(d + DL_DOC_STATE_CELL_HALIGN) != 0 ? b8(d + DL_DOC_STATE_CELL_HALIGN)
                                                                            : b8(r + DL_BLOCK_HALIGN));
    psp_store_u8(c + DL_BLOCK_VALIGN, b8(d + DL_DOC_STATE_CELL_VALIGN) != 0 ? b8(d + DL_DOC_STATE_CELL_VALIGN)
                                                                            : b8(r + DL_BLOCK_VALIGN));
    psp_store_u8(c + DL_BLOCK_CELLS_PLACED, 0);
    psp_store_u16(c + DL_BLOCK_MIN_WIDTH, h(d + DL_DOC_STATE_CELL_WIDTH));
  }
  // Outside the measuring test, so the row's column goes up by one in every pass, after the cell
  // has taken the old value in the measuring one.
  psp_store_u8(r + DL_BLOCK_COLUMN, b8(r + DL_BLOCK_COLUMN) + 1);
  KIT_RETURN();
}

// 0x09a911c8 dl_table_cell_size
KIT_BODY(dl_table_cell_size) {
  KIT_ENTER(dl_table_cell_size);
  const u32 c = reg(R_A0), r = reg(R_A1), d = doc();
  if (!measuring()) {
    const u32 t = h(r + DL_BLOCK_HEIGHT) - 2 * b8(c + DL_BLOCK_MARGIN);
    // The cell is only ever made taller. The comparison is signed, so a row of 4 with a margin of
    // 3 gives -2 and leaves the cell alone, where an unsigned one would store a huge height.
    if (kit::slt(h(c + DL_BLOCK_HEIGHT), t)) psp_store_u16(c + DL_BLOCK_HEIGHT, t);
    KIT_RETURN();
  }
  psp_store_u8(c + DL_BLOCK_COL_SPAN, b8(d + DL_DOC_STATE_CELL_COL_SPAN));
  psp_store_u8(c + DL_BLOCK_ROW_SPAN, b8(d + DL_DOC_STATE_CELL_ROW_SPAN));
  const u32 width = h(d + DL_DOC_STATE_CELL_WIDTH), height = h(d + DL_DOC_STATE_CELL_HEIGHT);
  psp_store_u16(c + DL_BLOCK_WIDTH, width);
  // The two attribute fields keep the width as given, while DL_BLOCK_WIDTH may still be raised
  // below.
  psp_store_u16(c + DL_BLOCK_WIDTH_ATTR, width);
  psp_store_u16(c + DL_BLOCK_CELL_WIDTH_ATTR, width);
  const u32 rows = b8(c + DL_BLOCK_ROW_SPAN);
  if (rows != 0 && height != 0) {
    // A spanning cell keeps the height of one of its rows, the margins and spacings between
    // them taken off.
    const u32 between = (rows - 1) * gap(c);
    // Testing for height below the gaps first keeps the unsigned subtraction from wrapping. Height
    // 100 over 3 rows with a gap of 6 gives (100 - 12) / 3 = 29.
    psp_store_u16(c + DL_BLOCK_HEIGHT, height < between ? 0 : (height - between) / rows);
  } else {
    psp_store_u16(c + DL_BLOCK_HEIGHT, height);
  }
  // The flags follow the given attributes, so a width raised by the column span alone does not
  // count as fixed.
  if (width != 0) psp_store_u8(c + DL_BLOCK_SIZE_FLAGS, b8(c + DL_BLOCK_SIZE_FLAGS) | WIDTH_FIXED);
  if (height != 0) psp_store_u8(c + DL_BLOCK_SIZE_FLAGS, b8(c + DL_BLOCK_SIZE_FLAGS) | HEIGHT_GIVEN);
  if (b8(c + DL_BLOCK_COL_SPAN) != 0) {
    // The product can pass 16 bits, so it is cut to the size of the width field before comparing.
    // A span of 3 with a gap of 10 raises a width of 20 to 30 and leaves 40 alone.
    const u32 m = (b8(c + DL_BLOCK_COL_SPAN) * gap(c)) & 0xFFFF;
    if (h(c + DL_BLOCK_WIDTH) < m) psp_store_u16(c + DL_BLOCK_WIDTH, m);
  }
  KIT_RETURN();
}

// 0x09a91380 dl_table_cell_begin
constexpr kit::frame_layout DL_TABLE_CELL_BEGIN_FRAME{BEGIN_FRAME, {{R_RA, BEGIN_RA}, {R_S0, BEGIN_S0}}};
KIT_BODY(dl_table_cell_begin) {
  KIT_BEGIN(dl_table_cell_begin);
  KIT_FRAME_OPEN(DL_TABLE_CELL_BEGIN_FRAME);
  // s0 keeps the cell across the calls below; the frame saves the caller's s0 and the return
  // address.
  reg(R_S0) = reg(R_A0);
  {
    const u32 c = reg(R_S0), s = doc() + DL_DOC_STATE_CELL_CURSOR;
    psp_store_u16(s + DL_TEXT_CURSOR_X_ORIGIN, h(c + DL_BLOCK_X));
    psp_store_u16(s + DL_TEXT_CURSOR_Y_ORIGIN, h(c + DL_BLOCK_Y));
    psp_store_u16(s + DL_TEXT_CURSOR_PEN_X, 0);
    psp_store_u16(s + DL_TEXT_CURSOR_FRAGMENT_X, 0);
    psp_store_u16(s + DL_TEXT_CURSOR_LINE_Y, 0);
    psp_store_u16(s + DL_TEXT_CURSOR_FRAGMENT_Y, 0);
    psp_store_u16(s + DL_TEXT_CURSOR_LINE_LIMIT, h(c + DL_BLOCK_WIDTH));
    psp_store_u8(s + DL_TEXT_CURSOR_LINE_USED, 0);
    psp_store_u16(doc() + DL_DOC_STATE_RUN_WIDTH, 0);
    psp_store_u16(c + DL_BLOCK_LINE_OFFSET, 0);
    // Cleared before dl_block_valign runs, since an offset set by that call would otherwise be
    // lost.
    psp_store_u16(c + DL_BLOCK_VALIGN_OFFSET, 0);
  }
  if (layout::drawing_pass()) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, dl_block_valign);
    // a0 is loaded again because the call before it may have changed it.
    reg(R_A0) = doc() + DL_DOC_STATE_CELL_CURSOR;
    KIT_CALL_NOADDR(2, dl_doc_block_place);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
