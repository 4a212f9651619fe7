// Creating blocks and giving a table its geometry: the push that takes the next block record and
// links it into the tree in the measuring pass, the copy of a table's attributes into its block,
// a table's origin with its alignment in the drawing pass, and a cell's vertical content offset.
// Leaves over the layout state; download task's thread.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"
#include "game_records/download_task/dl_table_attrs.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {

// Appends blocks to a fixed table of records in guest memory, gives tables their size and
// position, and offsets the contents of cells. Arguments arrive in guest register A0 and results
// leave in V0, while everything that must last lies in the layout state and the block records. A
// push in the measuring pass builds the parent and sibling links; table setup then reads the
// parent link and the scratch attributes, and placement adds the parent's position. Later passes
// reuse those records, so table setup does nothing there and alignment is applied only when
// drawing. Coordinates are stored in 16 bits, so a negative offset wraps and still adds up
// correctly.
constexpr u32 LAST_BLOCK = 499, DEPTH_LIMIT = 16, DEEPEST = 15;
constexpr u32 MEASURING_PASS = 0xFFFFFFF6u;  // the pass mode, sign-extended
constexpr u32 ALIGN_CENTRE = 2, ALIGN_RIGHT = 3, ALIGN_TOP = 2, ALIGN_BOTTOM = 3;
constexpr u32 WIDTH_FIXED = 5, HEIGHT_GIVEN = 2;
constexpr u32 KEEP_SPACES = 1;
constexpr u32 BORDER_MARGIN = 2;

u32 h(u32 at) { return psp_load_u16(at); }
u32 scratch() { return doc() + DL_DOC_STATE_SCRATCH; }
bool measuring() { return layout::pass_mode() == MEASURING_PASS; }
// A signed 32-bit difference halved toward zero, as the guest's division by 2 does.
u32 halved(u32 difference) { return static_cast<u32>(kit::as_signed(difference) / 2); }
u32 cell_line_y() { return h(doc() + DL_DOC_STATE_CELL_CURSOR + DL_TEXT_CURSOR_LINE_Y); }

}  // namespace

// 0x09a90880 dl_doc_block_push
KIT_BODY(dl_doc_block_push) {
  KIT_ENTER(dl_doc_block_push);
  const u32 d0 = doc();
  const u32 n = h(d0 + DL_DOC_STATE_BLOCK_COUNT);
  // Block 0 is the page itself, so pushes hand out records 1 to 499: a count of 498 still yields
  // block 499, while a count of 499 is refused with nothing changed.
  if (n >= LAST_BLOCK) {
    reg(R_V0) = 0xFFFFFFFFu;
    KIT_RETURN();
  }
  // The count goes up before the depth check, so a push refused for depth still uses up a record
  // and leaves it as the current block.
  psp_store_u16(d0 + DL_DOC_STATE_BLOCK_COUNT, n + 1);
  psp_store_u16(d0 + DL_DOC_STATE_CURRENT_BLOCK, n + 1);
  const u32 b = layout::block_at(n + 1);
  const u32 d = (psp_load_u8(d0 + DL_DOC_STATE_OPEN_DEPTH) + 1) & 0xFF;
  psp_store_u8(d0 + DL_DOC_STATE_OPEN_DEPTH, d);
  if (d >= DEPTH_LIMIT) {
    // The depth is put back to 15, keeping later stack accesses in range. The deepest depth
    // becomes 16, a value no successful push stores, so it marks that nesting went too far.
    psp_store_u8(d0 + DL_DOC_STATE_OPEN_DEPTH, DEEPEST);
    psp_store_u8(d0 + DL_DOC_STATE_DEEPEST_DEPTH, DEPTH_LIMIT);
    reg(R_V0) = 0xFFFFFFFFu;
    KIT_RETURN();
  }
  if (psp_load_u8(d0 + DL_DOC_STATE_DEEPEST_DEPTH) < d) psp_store_u8(d0 + DL_DOC_STATE_DEEPEST_DEPTH, d);
  // Stack entries are 16-bit block indices, one for each depth. A sibling pushed after a close
  // overwrites the closed block's entry at the same depth.
  psp_store_u16(d0 + DL_DOC_STATE_OPEN_STACK + 2 * d, n + 1);
  psp_store_u8(b + DL_BLOCK_OPEN, 1);
  reg(R_V0) = 0;
  // Outside the measuring pass the links and kind stay as they were. The record is picked by the
  // count alone, so a later pass meets the same blocks only if it pushes them in the same order.
  if (!measuring()) KIT_RETURN();
  const u32 parent = layout::block_at(h(d0 + DL_DOC_STATE_OPEN_STACK + 2 * (d - 1)));
  psp_store_u8(b + DL_BLOCK_DEPTH, d);
  psp_store_u16(b + DL_BLOCK_INDEX, n + 1);
  psp_store_u32(b + DL_BLOCK_PARENT, parent);
  psp_store_u8(b + DL_BLOCK_KIND, reg(R_A0));
  // The parent's last child must be read here, before it is overwritten below, or the block would
  // become its own previous sibling.
  psp_store_u32(b + DL_BLOCK_PREV, psp_load_u32(parent + DL_BLOCK_LAST_CHILD));
  psp_store_u32(b + DL_BLOCK_NEXT, 0);
  psp_store_u32(parent + DL_BLOCK_LAST_CHILD, b);
  if (psp_load_u32(b + DL_BLOCK_PREV) != 0) psp_store_u32(psp_load_u32(b + DL_BLOCK_PREV) + DL_BLOCK_NEXT, b);
  if (psp_load_u32(parent + DL_BLOCK_FIRST_CHILD) == 0) psp_store_u32(parent + DL_BLOCK_FIRST_CHILD, b);
  psp_store_u8(b + DL_BLOCK_IMPLIED_FLAG, 0);
  KIT_RETURN();
}

// 0x09a90b50 dl_table_block_setup
KIT_BODY(dl_table_block_setup) {
  KIT_ENTER(dl_table_block_setup);
  if (!measuring()) KIT_RETURN();
  const u32 b = reg(R_A0), s = scratch();
  psp_store_u8(b + DL_BLOCK_COLUMN, 0);
  psp_store_u8(b + DL_BLOCK_ROW, 0);
  // A table without a width takes its parent's cell width. It is written back into the scratch
  // attributes because the width, size flags and minimum width below are all read from there.
  if (h(s + DL_TABLE_ATTRS_WIDTH) == 0 && psp_load_u32(b + DL_BLOCK_PARENT) != 0) {
    psp_store_u16(s + DL_TABLE_ATTRS_WIDTH, h(psp_load_u32(b + DL_BLOCK_PARENT) + DL_BLOCK_CELL_WIDTH_ATTR));
  }
  psp_store_u16(b + DL_BLOCK_WIDTH, h(s + DL_TABLE_ATTRS_WIDTH));
  psp_store_u16(b + DL_BLOCK_HEIGHT, h(s + DL_TABLE_ATTRS_HEIGHT));
  psp_store_u16(b + DL_BLOCK_WIDTH_ATTR, h(s + DL_TABLE_ATTRS_WIDTH));
  // Flags are only added, so bits already in the record survive: 0x10 becomes 0x15.
  if (h(s + DL_TABLE_ATTRS_WIDTH) != 0) psp_store_u8(b + DL_BLOCK_SIZE_FLAGS, psp_load_u8(b + DL_BLOCK_SIZE_FLAGS) | WIDTH_FIXED);
  if (h(s + DL_TABLE_ATTRS_HEIGHT) != 0) psp_store_u8(b + DL_BLOCK_SIZE_FLAGS, psp_load_u8(b + DL_BLOCK_SIZE_FLAGS) | HEIGHT_GIVEN);
  psp_store_u8(b + DL_BLOCK_BORDER, psp_load_u8(s + DL_TABLE_ATTRS_BORDER));
  if (psp_load_u8(doc() + DL_DOC_STATE_PARSER_SWITCH) == 0 && psp_load_u8(s + DL_TABLE_ATTRS_BORDER) != 0 &&
      h(s + DL_TABLE_ATTRS_MARGIN) < BORDER_MARGIN) {
    psp_store_u16(s + DL_TABLE_ATTRS_MARGIN, BORDER_MARGIN);
  }
  psp_store_u8(b + DL_BLOCK_SPACING, h(s + DL_TABLE_ATTRS_SPACING));
  psp_store_u8(b + DL_BLOCK_MARGIN, h(s + DL_TABLE_ATTRS_MARGIN));
  psp_store_u8(b + DL_BLOCK_CELLS_PLACED, 0);
  psp_store_u16(b + DL_BLOCK_MIN_WIDTH, h(s + DL_TABLE_ATTRS_WIDTH));
  // The width must hold border and spacing on both sides: border 4 and spacing 3 need 14, so a
  // width of 10 is raised to 14. The width attribute and minimum width keep the 10.
  const u32 w = 2 * (psp_load_u8(b + DL_BLOCK_BORDER) + psp_load_u8(b + DL_BLOCK_SPACING));
  if (h(b + DL_BLOCK_WIDTH) < w) psp_store_u16(b + DL_BLOCK_WIDTH, w);
  KIT_RETURN();
}

// 0x09a90cc0 dl_table_place
KIT_BODY(dl_table_place) {
  KIT_ENTER(dl_table_place);
  const u32 b = reg(R_A0), s = scratch(), page = layout::block_at(0);
  if (psp_load_u8(doc() + DL_DOC_STATE_OPEN_DEPTH) == 1) {
    if (measuring()) {
      psp_store_u32(b + DL_BLOCK_COLOUR, psp_load_u32(s + DL_TABLE_ATTRS_COLOUR));
      psp_store_u32(b + DL_BLOCK_SECOND_COLOUR, psp_load_u32(s + DL_TABLE_ATTRS_SECOND_COLOUR));
    }
    // The origin is worked out afresh on each call, so alignment added in one pass does not pile
    // up in the next.
    psp_store_u16(b + DL_BLOCK_X, h(doc() + DL_DOC_STATE_PAGE_CURSOR + DL_TEXT_CURSOR_FRAGMENT_X) + h(page + DL_BLOCK_INDENT));
    psp_store_u16(b + DL_BLOCK_Y, h(doc() + DL_DOC_STATE_PAGE_CURSOR + DL_TEXT_CURSOR_FRAGMENT_Y));
    if (layout::drawing_pass() && psp_load_u8(page + DL_BLOCK_CENTRING) != 0) {
      psp_store_u16(b + DL_BLOCK_X, h(b + DL_BLOCK_X) + halved(h(doc() + DL_DOC_STATE_AVAILABLE_WIDTH) -
                                                               h(b + DL_BLOCK_WIDTH) - h(page + DL_BLOCK_INDENT)));
    }
  } else {
    const u32 p = psp_load_u32(b + DL_BLOCK_PARENT);
    if (p == 0) {
      reg(R_V0) = 0xFFFFFFFFu;
      KIT_RETURN();
    }
    if (measuring()) {
      psp_store_u32(b + DL_BLOCK_COLOUR, psp_load_u32(s + DL_TABLE_ATTRS_COLOUR));
      psp_store_u32(b + DL_BLOCK_SECOND_COLOUR, psp_load_u32(s + DL_TABLE_ATTRS_SECOND_COLOUR));
    }
    psp_store_u8(b + DL_BLOCK_HALIGN, psp_load_u8(p + DL_BLOCK_HALIGN));
    psp_store_u8(b + DL_BLOCK_VALIGN, psp_load_u8(p + DL_BLOCK_VALIGN));
    // The cell's content position has to be stored first, because the table's Y two lines below is
    // read from it.
    psp_store_u16(p + DL_BLOCK_CONTENT_Y, cell_line_y());
    psp_store_u16(b + DL_BLOCK_X, h(p + DL_BLOCK_X) + h(p + DL_BLOCK_CONTENT_X) + h(p + DL_BLOCK_INDENT));
    psp_store_u16(b + DL_BLOCK_Y, h(p + DL_BLOCK_Y) + h(p + DL_BLOCK_CONTENT_Y));
    if (layout::drawing_pass()) {
      // The cell's width attribute wins over its laid-out width: with 100 against 120, an 80-wide
      // table has 20 to spare, not 40.
      const u32 width = h(p + DL_BLOCK_WIDTH_ATTR) != 0 ? h(p + DL_BLOCK_WIDTH_ATTR) : h(p + DL_BLOCK_WIDTH);
      if (h(b + DL_BLOCK_WIDTH) < width) {
        const u32 room = width - h(b + DL_BLOCK_INDENT) - h(b + DL_BLOCK_WIDTH);
        const u32 align = psp_load_u8(b + DL_BLOCK_HALIGN);
        if (align == ALIGN_RIGHT) {
          psp_store_u16(b + DL_BLOCK_X, h(b + DL_BLOCK_X) + room);
        } else if (align == ALIGN_CENTRE || psp_load_u8(p + DL_BLOCK_CENTRING) != 0) {
          psp_store_u16(b + DL_BLOCK_X, h(b + DL_BLOCK_X) + halved(room));
        }
      }
      const u32 height = h(p + DL_BLOCK_HEIGHT);
      // The table's own content height decides whether it moves, but the distance comes from the
      // cell's: height 90 with content 50 gives 40 at the bottom and 20 in the middle.
      if (h(b + DL_BLOCK_CONTENT_HEIGHT) < height) {
        const u32 full = psp_load_u8(p + DL_BLOCK_ROW_SPAN) == 0 ? height : h(p + DL_BLOCK_SPAN_HEIGHT);
        const u32 extra = full - h(p + DL_BLOCK_CONTENT_HEIGHT);
        const u32 align = psp_load_u8(b + DL_BLOCK_VALIGN);
        if (align == ALIGN_BOTTOM) {
          psp_store_u16(b + DL_BLOCK_Y, h(b + DL_BLOCK_Y) + extra);
        } else if (align != ALIGN_TOP) {
          psp_store_u16(b + DL_BLOCK_Y, h(b + DL_BLOCK_Y) + halved(extra));
        }
      }
    }
  }
  // Content starts just inside the border, relative to the table's origin.
  psp_store_u16(b + DL_BLOCK_CONTENT_X, psp_load_u8(b + DL_BLOCK_BORDER));
  psp_store_u16(b + DL_BLOCK_CONTENT_Y, psp_load_u8(b + DL_BLOCK_BORDER));
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09a90758 dl_block_valign
KIT_BODY(dl_block_valign) {
  KIT_ENTER(dl_block_valign);
  const u32 b = reg(R_A0);
  if ((psp_load_u8(b + DL_BLOCK_FLAGS) & KEEP_SPACES) != 0) {
    psp_store_u16(b + DL_BLOCK_VALIGN_OFFSET, 0);
    KIT_RETURN();
  }
  // For a cell spanning rows the span height must already be stored; dl_cell_start adds it up
  // before calling here.
  const u32 height = psp_load_u8(b + DL_BLOCK_ROW_SPAN) == 0 ? h(b + DL_BLOCK_HEIGHT) : h(b + DL_BLOCK_SPAN_HEIGHT);
  const u32 extra = height + cell_line_y() - h(b + DL_BLOCK_CONTENT_HEIGHT);
  const u32 align = psp_load_u8(b + DL_BLOCK_VALIGN);
  psp_store_u16(b + DL_BLOCK_VALIGN_OFFSET, align == ALIGN_TOP ? 0 : align == ALIGN_BOTTOM ? extra : halved(extra));
  KIT_RETURN();
}

}  // namespace game::download_task
