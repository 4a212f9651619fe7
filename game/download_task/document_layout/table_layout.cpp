// The download document's tables: the column edges of each row (one-column and spanning cells)
// merged into the table's edges, the distribution of the table's spare width over its columns,
// the cells' placement, and the block stack's finishing with the table and cell frames handed
// to the page. Geometry is 16-bit throughout: positions wrap modulo 65,536 and compare unsigned.
// Runs on the thread that builds the document; the layout state is not locked.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_block.h"
#include "game_records/download_task/dl_column_end.h"
#include "game_records/download_task/dl_doc_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

u32 doc() { return psp_load_u32(DL_DOC_STATE_PTR); }

constexpr u32 EDGE_ARRAY_BYTES = 32 * DL_COLUMN_END_SIZE;
constexpr u32 MAX_COLUMNS = 32;  // a row reaching this many columns is refused

u32 h16(u32 x) { return x & 0xFFFF; }
u32 end_at(u32 array, u32 k) { return psp_load_u16(array + DL_COLUMN_END_SIZE * k + DL_COLUMN_END_END); }
void set_edge(u32 array, u32 k, u32 flags, u32 position) {
  psp_store_u8(array + DL_COLUMN_END_SIZE * k + DL_COLUMN_END_FLAGS, flags);
  psp_store_u16(array + DL_COLUMN_END_SIZE * k + DL_COLUMN_END_END, position);
}
// The last edge of an array of n columns; 0 for none.
u32 last_end(u32 array, u32 n) { return n == 0 ? 0 : end_at(array, kit::sub(n, 1)); }
// The column gap of a table: its first row's spacing and twice its padding.
u32 gap_of(u32 box) {
  return kit::add(psp_load_u8(box + DL_BLOCK_SPACING), kit::mul(2, psp_load_u8(box + DL_BLOCK_MARGIN)));
}
void add_u16(u32 address, u32 x) { psp_store_u16(address, kit::add(psp_load_u16(address), x)); }
u32 box_at(u32 index) { return doc() + DL_DOC_STATE_BLOCKS + DL_BLOCK_SIZE * index; }
u32 col_widths() { return doc() + DL_DOC_STATE_COL_WIDTHS; }
u32 col_prefs() { return doc() + DL_DOC_STATE_COL_PREFS; }

}  // namespace

// 0x09a932c0 dl_table_span_edges: a0 the first row, a1 the word holding the spanning cell (moved
// along its placeholders), a2/a3 the running minimum and preferred positions, t0 the cell's
// first column -> its last column, or 0 when the placeholders or the columns run out. The
// inner columns (loop at 0x09a933d4) get soft minimum edges marked as spanned; the last takes
// the span's whole width. t0 the column, t2 the minimum share, t3 the preferred share, t4/t5
// the span's ends, t6 the inner column count k.
KIT_ENTRIES(dl_table_span_edges, inner(0x09a933d4));
KIT_BODY(dl_table_span_edges) {
  KIT_BEGIN(dl_table_span_edges);
  {
    const u32 cell = psp_load_u32(reg(R_A1));
    const u32 n = psp_load_u8(cell + DL_BLOCK_COL_SPAN);
    const u32 own_gaps = kit::mul(gap_of(cell), kit::sub(n, 1));
    const u32 w = psp_load_u16(cell + DL_BLOCK_MIN_WIDTH);
    const u32 h = psp_load_u16(cell + DL_BLOCK_MAX_WIDTH);
    u32 cw = 0;
    u32 ch = 0;
    if (w != 0) {
      kit::div(kit::sub(w, own_gaps), n);
      cw = h16(guest_regs.lo);
    }
    if (h != 0) {
      kit::div(kit::sub(h, own_gaps), n);
      ch = h16(guest_regs.lo);
    }
    u32 total = h;
    reg(R_T3) = ch;
    if (ch < cw || (psp_load_u8(cell + DL_BLOCK_SIZE_FLAGS) & 1) != 0) {
      reg(R_T3) = cw;
      total = w;
    }
    reg(R_T2) = cw;
    reg(R_T4) = h16(kit::add(psp_load_u16(reg(R_A2)), w));
    reg(R_T5) = h16(kit::add(psp_load_u16(reg(R_A3)), total));
    reg(R_T6) = 0;
    if (n <= 1) goto last_column;
  }
span_loop:
  KIT_LABEL(0x09a933d4);
  {
    const u32 gap = gap_of(reg(R_A0));
    add_u16(reg(R_A2), kit::add(reg(R_T2), gap));
    add_u16(reg(R_A3), kit::add(reg(R_T3), gap));
    const u32 cell = psp_load_u32(reg(R_A1));
    set_edge(doc() + DL_DOC_STATE_ROW_MIN_ENDS, reg(R_T0), DL_COLUMN_END_SPANNED, psp_load_u16(reg(R_A2)));
    set_edge(doc() + DL_DOC_STATE_ROW_MAX_ENDS, reg(R_T0),
             psp_load_u8(cell + DL_BLOCK_SIZE_FLAGS) | DL_COLUMN_END_SPANNED, psp_load_u16(reg(R_A3)));
    const u32 next = psp_load_u32(cell + DL_BLOCK_NEXT);
    psp_store_u32(reg(R_A1), next);
    reg(R_V0) = 0;
    if (next == 0) KIT_RETURN();
    reg(R_T0) = kit::add(reg(R_T0), 1);
    if (kit::slt(reg(R_T0), MAX_COLUMNS) == 0) KIT_RETURN();
    reg(R_T6) = kit::add(reg(R_T6), 1);
    if (kit::slt(reg(R_T6), kit::sub(psp_load_u8(next + DL_BLOCK_COL_SPAN), 1)) != 0) goto span_loop;
  }
last_column:
  {
    const u32 gap = gap_of(reg(R_A0));
    psp_store_u16(reg(R_A2), kit::add(reg(R_T4), gap));
    psp_store_u16(reg(R_A3), kit::add(reg(R_T5), gap));
    const u32 flags = psp_load_u8(psp_load_u32(reg(R_A1)) + DL_BLOCK_SIZE_FLAGS);
    set_edge(doc() + DL_DOC_STATE_ROW_MIN_ENDS, reg(R_T0), flags, psp_load_u16(reg(R_A2)));
    set_edge(doc() + DL_DOC_STATE_ROW_MAX_ENDS, reg(R_T0), flags, psp_load_u16(reg(R_A3)));
  }
  reg(R_V0) = reg(R_T0);
  KIT_RETURN();
  KIT_END();
}

// 0x09a93598 dl_table_cell_edges: a0 the first row, a1 a one-column cell, a2/a3 the running
// minimum and preferred positions, t0 its column: a hard minimum edge and a preferred edge with
// the cell's flags (a fixed-width cell keeps its minimum width).
KIT_BODY(dl_table_cell_edges) {
  KIT_ENTER(dl_table_cell_edges);
  const u32 cell = reg(R_A1);
  const u32 gap = gap_of(reg(R_A0));
  const u32 m = h16(kit::add(psp_load_u16(cell + DL_BLOCK_MIN_WIDTH), gap));
  u32 p = h16(kit::add(psp_load_u16(cell + DL_BLOCK_MAX_WIDTH), gap));
  const u32 flags = psp_load_u8(cell + DL_BLOCK_SIZE_FLAGS);
  if (p < m || (flags & 1) != 0) p = m;
  add_u16(reg(R_A2), m);
  add_u16(reg(R_A3), p);
  set_edge(doc() + DL_DOC_STATE_ROW_MIN_ENDS, reg(R_T0), DL_COLUMN_END_FIRM, psp_load_u16(reg(R_A2)));
  set_edge(doc() + DL_DOC_STATE_ROW_MAX_ENDS, reg(R_T0), flags, psp_load_u16(reg(R_A3)));
  KIT_RETURN();
}

// 0x09a93670 dl_table_collect_edges: a0 the first row, a1 the u32 column count (the largest of
// all rows) -> 1, or 0 for a row of 32 columns or a broken span. Each row's edges (row loop at
// 0x09a93698, cell loop at 0x09a936e8, row end at 0x09a93758) are merged into the table's.
// 48-byte frame: the running minimum at +16 and preferred position at +18 (u16), the current
// cell word at +20, s0 (first row) +24, s1 (the count word) +28, s2 (the row) +32, s3 (the
// column) +36, ra +44.
constexpr kit::frame_layout DL_TABLE_COLLECT_EDGES_FRAME{
    48, {{R_RA, 44}, {R_S3, 36}, {R_S2, 32}, {R_S1, 28}, {R_S0, 24}}};
KIT_ENTRIES(dl_table_collect_edges, inner(0x09a93698), inner(0x09a936e8), inner(0x09a93758));
KIT_BODY(dl_table_collect_edges) {
  KIT_BEGIN(dl_table_collect_edges);
  KIT_FRAME_OPEN(DL_TABLE_COLLECT_EDGES_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u32(reg(R_S1), 0);
  reg(R_S2) = reg(R_S0);
row_loop:
  KIT_LABEL(0x09a93698);
  if (reg(R_S2) == 0) {
    reg(R_V0) = 1;
    goto leave;
  }
  reg(R_A0) = doc() + DL_DOC_STATE_ROW_MIN_ENDS;
  reg(R_A1) = 0;
  reg(R_A2) = EDGE_ARRAY_BYTES;
  KIT_CALL_NOADDR(1, eboot::memset);
  reg(R_A0) = doc() + DL_DOC_STATE_ROW_MAX_ENDS;
  reg(R_A1) = 0;
  reg(R_A2) = EDGE_ARRAY_BYTES;
  KIT_CALL_NOADDR(2, eboot::memset);
  psp_store_u16(reg(R_SP) + 16, 0);
  psp_store_u16(reg(R_SP) + 18, 0);
  reg(R_S3) = 0;
  psp_store_u32(reg(R_SP) + 20, psp_load_u32(reg(R_S2) + DL_BLOCK_FIRST_CHILD));
cell_loop:
  KIT_LABEL(0x09a936e8);
  if (psp_load_u32(reg(R_SP) + 20) == 0) goto row_end;
  reg(R_A0) = reg(R_S0);
  reg(R_A2) = reg(R_SP) + 16;
  reg(R_A3) = reg(R_SP) + 18;
  reg(R_T0) = reg(R_S3);
  if (psp_load_u8(psp_load_u32(reg(R_SP) + 20) + DL_BLOCK_COL_SPAN) >= 2) {
    reg(R_A1) = reg(R_SP) + 20;
    KIT_CALL_NOADDR(3, dl_table_span_edges);
    if (reg(R_V0) == 0) goto leave;
    reg(R_S3) = kit::add(reg(R_V0), 1);
  } else {
    reg(R_A1) = psp_load_u32(reg(R_SP) + 20);
    KIT_CALL_NOADDR(4, dl_table_cell_edges);
    reg(R_S3) = kit::add(reg(R_S3), 1);
  }
  if (kit::slt(reg(R_S3), MAX_COLUMNS) == 0) {
    reg(R_V0) = 0;
    goto leave;
  }
  psp_store_u32(reg(R_SP) + 20, psp_load_u32(psp_load_u32(reg(R_SP) + 20) + DL_BLOCK_NEXT));
  goto cell_loop;
row_end:
  KIT_LABEL(0x09a93758);
  if (kit::slt(psp_load_u32(reg(R_S1)), reg(R_S3)) != 0) psp_store_u32(reg(R_S1), reg(R_S3));
  reg(R_A0) = doc() + DL_DOC_STATE_TABLE_MIN_ENDS;
  reg(R_A1) = doc() + DL_DOC_STATE_ROW_MIN_ENDS;
  reg(R_A2) = psp_load_u32(reg(R_S1));
  KIT_CALL_NOADDR(5, dl_table_merge_edges);
  reg(R_A0) = doc() + DL_DOC_STATE_TABLE_MAX_ENDS;
  reg(R_A1) = doc() + DL_DOC_STATE_ROW_MAX_ENDS;
  reg(R_A2) = psp_load_u32(reg(R_S1));
  KIT_CALL_NOADDR(6, dl_table_merge_edges);
  reg(R_S2) = psp_load_u32(reg(R_S2) + DL_BLOCK_NEXT);
  goto row_loop;
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a92870 dl_table_distribute: a0 the table box, a1 the minimum edges, a2 the preferred
// edges, a3 the column count: the spare width handed to the columns below their preferred
// widths, round by round, and the final edges written over the minimum ones. The column widths
// (0x09a9294c), the stretchable total (0x09a92a00), the first round (0x09a92a68), the further
// rounds (0x09a92b24) and the final edges (0x09a92c54) are its steps. 48-byte frame: the round's
// count (u8) at +16, new total (u16) at +18 and remainder (u16) at +20; s0 (table) +24, s1 (A)
// +28, s2 (B) +32, s3 (n) +36, s4 (the column, then the total) +40, ra +44.
constexpr kit::frame_layout DL_TABLE_DISTRIBUTE_FRAME{
    48, {{R_RA, 44}, {R_S4, 40}, {R_S3, 36}, {R_S2, 32}, {R_S1, 28}, {R_S0, 24}}};
KIT_ENTRIES(dl_table_distribute, inner(0x09a9294c), inner(0x09a92a00), inner(0x09a92a68), inner(0x09a92b24),
            inner(0x09a92c54));
KIT_BODY(dl_table_distribute) {
  KIT_BEGIN(dl_table_distribute);
  KIT_FRAME_OPEN(DL_TABLE_DISTRIBUTE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  {
    const u32 t = reg(R_S0);
    const u32 edges = kit::add(psp_load_u8(t + DL_BLOCK_BORDER), psp_load_u8(t + DL_BLOCK_SPACING));
    if ((psp_load_u8(t + DL_BLOCK_SIZE_FLAGS) & 1) == 0)
      psp_store_u16(t + DL_BLOCK_WIDTH, kit::add(last_end(reg(R_S2), reg(R_S3)), kit::mul(2, edges)));
    const u32 avail = h16(kit::sub(psp_load_u16(t + DL_BLOCK_WIDTH), kit::mul(2, edges)));
    const u32 min_total = last_end(reg(R_S1), reg(R_S3));
    if (min_total == 0) goto leave;
    const u32 need = h16(kit::sub(min_total, psp_load_u8(t + DL_BLOCK_SPACING)));
    if (need >= avail) goto leave;
    reg(R_A2) = h16(kit::sub(avail, need));  // the extra width, kept for the first round
  }
  reg(R_S4) = 0;
widths:
  KIT_LABEL(0x09a9294c);  // W and P of column s4 from the raw positions of the entries before
  if (kit::slt(reg(R_S4), reg(R_S3)) != 0) {
    const u32 k = reg(R_S4);
    const u32 prev_a = k == 0 ? 0 : end_at(reg(R_S1), k - 1);
    const u32 prev_b = k == 0 ? 0 : end_at(reg(R_S2), k - 1);
    const u32 a = end_at(reg(R_S1), k);
    const u32 b = end_at(reg(R_S2), k);
    psp_store_u16(col_widths() + 2 * k, a > prev_a ? a - prev_a : 0);
    psp_store_u16(col_prefs() + 2 * k, b > prev_b ? b - prev_b : 0);
    reg(R_S4) = kit::add(reg(R_S4), 1);
    goto widths;
  }
  reg(R_S4) = 0;
  reg(R_T0) = 0;
total:
  KIT_LABEL(0x09a92a00);  // s4 the sum of P over the stretchable columns, t0 the column
  if (kit::slt(reg(R_T0), reg(R_S3)) != 0) {
    const u32 p = psp_load_u16(col_prefs() + 2 * reg(R_T0));
    if (psp_load_u16(col_widths() + 2 * reg(R_T0)) < p) reg(R_S4) = kit::add(reg(R_S4), p);
    reg(R_T0) = kit::add(reg(R_T0), 1);
    goto total;
  }
  if (reg(R_S4) == 0) reg(R_S4) = reg(R_S3);
  KIT_LABEL(0x09a92a68);
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A3) = reg(R_S4);
  reg(R_T0) = reg(R_SP) + 18;
  reg(R_T1) = reg(R_SP) + 20;
  KIT_CALL_NOADDR(1, dl_table_distribute_round);
rounds:
  KIT_LABEL(0x09a92b24);
  if (psp_load_u16(reg(R_SP) + 20) != 0 && psp_load_u8(reg(R_SP) + 16) != 0) {
    reg(R_S4) = psp_load_u16(reg(R_SP) + 18);
    if (reg(R_S4) == 0) reg(R_S4) = psp_load_u8(reg(R_SP) + 16);
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_SP) + 16;
    reg(R_A2) = psp_load_u16(reg(R_SP) + 20);
    reg(R_A3) = reg(R_S4);
    reg(R_T0) = reg(R_SP) + 18;
    reg(R_T1) = reg(R_SP) + 20;
    KIT_CALL_NOADDR(2, dl_table_distribute_round);
    goto rounds;
  }
  if (psp_load_u16(reg(R_SP) + 20) != 0) {
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = psp_load_u16(reg(R_SP) + 20);
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = reg(R_S1);
    KIT_CALL_NOADDR(3, dl_table_distribute_share);
  }
  reg(R_S4) = 0;
  reg(R_T0) = 0;
final_edges:
  KIT_LABEL(0x09a92c54);  // t0 the running position, s4 the column
  if (kit::slt(reg(R_S4), reg(R_S3)) != 0) {
    reg(R_T0) = h16(kit::add(reg(R_T0), psp_load_u16(col_widths() + 2 * reg(R_S4))));
    psp_store_u16(reg(R_S1) + DL_COLUMN_END_SIZE * reg(R_S4) + DL_COLUMN_END_END, reg(R_T0));
    reg(R_S4) = kit::add(reg(R_S4), 1);
    goto final_edges;
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a937d8 dl_table_place_cells: a0 the first row: every cell's x and content width from the
// final edges, each row from its own first cell's x; a span's placeholders get no position.
KIT_BODY(dl_table_place_cells) {
  KIT_ENTER(dl_table_place_cells);
  const u32 edges = doc() + DL_DOC_STATE_TABLE_MIN_ENDS;
  const u32 gap = gap_of(reg(R_A0));
  for (u32 row = reg(R_A0); row != 0; row = psp_load_u32(row + DL_BLOCK_NEXT)) {
    u32 cell = psp_load_u32(row + DL_BLOCK_FIRST_CHILD);
    if (cell == 0) continue;
    u32 col = 0;
    u32 start = 0;
    u32 x = psp_load_u16(cell + DL_BLOCK_X);
    while (cell != 0) {
      const u32 span = psp_load_u8(cell + DL_BLOCK_COL_SPAN);
      if (span != 0) col = kit::add(col, span - 1);
      psp_store_u16(cell + DL_BLOCK_X, x);
      const u32 edge = end_at(edges, col);
      psp_store_u16(cell + DL_BLOCK_WIDTH, kit::sub(kit::sub(edge, gap), start));
      x = h16(kit::add(x, kit::sub(edge, start)));
      start = edge;
      if (span >= 2) {
        for (u32 i = 0; i < span - 1 && cell != 0; ++i) cell = psp_load_u32(cell + DL_BLOCK_NEXT);
        if (cell != 0) cell = psp_load_u32(cell + DL_BLOCK_NEXT);
      } else {
        cell = psp_load_u32(cell + DL_BLOCK_NEXT);
      }
      col = kit::add(col, 1);
    }
  }
  KIT_RETURN();
}

// 0x09a938c0 dl_table_layout: a0 the first row, a1 the pass mode it is laid out in -> the width
// of the column grid, or 0 when the table is not laid out. 32-byte frame: the column count at
// +16, s0 (the first row) +20, s1 (the count, then the result) +24, ra +28.
constexpr kit::frame_layout DL_TABLE_LAYOUT_FRAME{32, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
KIT_ENTRIES(dl_table_layout);
KIT_BODY(dl_table_layout) {
  KIT_BEGIN(dl_table_layout);
  KIT_FRAME_OPEN(DL_TABLE_LAYOUT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0;
  if (kit::sext8(psp_load_u8(doc() + DL_DOC_STATE_PASS_MODE)) != reg(R_A1)) goto leave;
  if (psp_load_u8(reg(R_S0) + DL_BLOCK_ROW) != 0) goto leave;
  reg(R_A0) = doc() + DL_DOC_STATE_TABLE_MIN_ENDS;
  reg(R_A1) = 0;
  reg(R_A2) = EDGE_ARRAY_BYTES;
  KIT_CALL_NOADDR(1, eboot::memset);
  reg(R_A0) = doc() + DL_DOC_STATE_TABLE_MAX_ENDS;
  reg(R_A1) = 0;
  reg(R_A2) = EDGE_ARRAY_BYTES;
  KIT_CALL_NOADDR(2, eboot::memset);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(3, dl_table_collect_edges);
  if (reg(R_V0) == 0) goto leave;
  // The distribution takes the column count the collection stored, not its success flag.
  reg(R_S1) = psp_load_u32(reg(R_SP) + 16);
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_BLOCK_PARENT);
  reg(R_A1) = doc() + DL_DOC_STATE_TABLE_MIN_ENDS;
  reg(R_A2) = doc() + DL_DOC_STATE_TABLE_MAX_ENDS;
  reg(R_A3) = reg(R_S1);
  KIT_CALL_NOADDR(4, dl_table_distribute);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, dl_table_place_cells);
  reg(R_V0) = last_end(doc() + DL_DOC_STATE_TABLE_MIN_ENDS, reg(R_S1));
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a91dd8 dl_block_stack_top: a0 the word that receives the top box, which becomes current.
KIT_BODY(dl_block_stack_top) {
  KIT_ENTER(dl_block_stack_top);
  const u32 d = psp_load_u8(doc() + DL_DOC_STATE_OPEN_DEPTH);
  const u32 i = psp_load_u16(doc() + DL_DOC_STATE_OPEN_STACK + 2 * d);
  psp_store_u16(doc() + DL_DOC_STATE_CURRENT_BLOCK, i);
  psp_store_u32(reg(R_A0), box_at(i));
  KIT_RETURN();
}

// 0x09a924d0 dl_doc_close_all: a0 handed to the finishing routines -> 0 once every open box is
// finished from the top down, -1 for an unknown kind or a failed finish. The loop is at
// 0x09a92504, the failure at 0x09a92604, the empty stack at 0x09a92608, the return at
// 0x09a9260c. 16-byte frame: s0 (a0) at +0, ra at +12.
constexpr kit::frame_layout DL_DOC_CLOSE_ALL_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_ENTRIES(dl_doc_close_all, inner(0x09a92504), inner(0x09a92604), inner(0x09a92608), inner(0x09a9260c));
KIT_BODY(dl_doc_close_all) {
  KIT_BEGIN(dl_doc_close_all);
  KIT_FRAME_OPEN(DL_DOC_CLOSE_ALL_FRAME);
  reg(R_S0) = reg(R_A0);
close_top:
  KIT_LABEL(0x09a92504);
  if (psp_load_u8(doc() + DL_DOC_STATE_OPEN_DEPTH) == 0) goto empty;
  {
    const u32 i = psp_load_u16(doc() + DL_DOC_STATE_OPEN_STACK + 2 * psp_load_u8(doc() + DL_DOC_STATE_OPEN_DEPTH));
    psp_store_u16(doc() + DL_DOC_STATE_CURRENT_BLOCK, i);
    reg(R_V1) = psp_load_u8(box_at(i) + DL_BLOCK_KIND);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = doc();
  if (reg(R_V1) == DL_BLOCK_KIND_CELL || reg(R_V1) == DL_BLOCK_KIND_HEAD_CELL) {
    KIT_CALL_NOADDR(1, dl_block_finish_cell);
  } else if (reg(R_V1) == DL_BLOCK_KIND_ROW) {
    KIT_CALL_NOADDR(2, dl_block_finish_row);
  } else if (reg(R_V1) == DL_BLOCK_KIND_TABLE) {
    KIT_CALL_NOADDR(3, dl_block_finish_table);
  } else {
    goto failed;
  }
  if (kit::slt(reg(R_V0), 0) == 0) goto close_top;
failed:
  KIT_LABEL(0x09a92604);
  reg(R_V0) = 0xFFFFFFFFu;
  goto leave;
empty:
  KIT_LABEL(0x09a92608);
  reg(R_V0) = 0;
leave:
  KIT_LABEL(0x09a9260c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a939a0 dl_box_emit_table_frame: a0 the table box; while the page is being placed, its
// rectangle, style, colours and border go to the page with the text entry it pops. 16-byte
// frame: the text entry (the ninth argument) at +0, s0 (the box) at +4, ra at +12.
constexpr kit::frame_layout DL_BOX_EMIT_TABLE_FRAME_FRAME{16, {{R_RA, 12}, {R_S0, 4}}};
KIT_ENTRIES(dl_box_emit_table_frame);
KIT_BODY(dl_box_emit_table_frame) {
  KIT_BEGIN(dl_box_emit_table_frame);
  if (psp_load_u8(doc() + DL_DOC_STATE_OUTPUT_ON) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(DL_BOX_EMIT_TABLE_FRAME_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, dl_doc_text_stack_pop);
  psp_store_u32(reg(R_SP) + 0, reg(R_V0));
  {
    const u32 b = reg(R_S0);
    reg(R_A0) = psp_load_u16(b + DL_BLOCK_X);
    reg(R_A1) = psp_load_u16(b + DL_BLOCK_Y);
    reg(R_A2) = h16(kit::add(psp_load_u16(b + DL_BLOCK_X), psp_load_u16(b + DL_BLOCK_WIDTH)));
    reg(R_A3) = h16(kit::add(psp_load_u16(b + DL_BLOCK_Y), psp_load_u16(b + DL_BLOCK_HEIGHT)));
    reg(R_T0) = psp_load_u8(b + DL_BLOCK_DEPTH);
    reg(R_T1) = psp_load_u32(b + DL_BLOCK_COLOUR);
    reg(R_T2) = psp_load_u8(b + DL_BLOCK_BORDER);
    reg(R_T3) = psp_load_u32(b + DL_BLOCK_SECOND_COLOUR);
  }
  KIT_CALL_NOADDR(2, dl_table_frame_elements);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a93a20 dl_box_emit_cell_frame: a0 the cell box; while the page is being placed, its
// content rectangle grown by its padding goes to the page as a cell frame, with the row's colour
// when it has none and a border when the table has one. An empty cell only drops its text entry;
// a cell without a row or table emits and drops nothing. 16-byte frame: s0 (the box) at +0,
// ra at +12.
constexpr kit::frame_layout DL_BOX_EMIT_CELL_FRAME_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_ENTRIES(dl_box_emit_cell_frame);
KIT_BODY(dl_box_emit_cell_frame) {
  KIT_BEGIN(dl_box_emit_cell_frame);
  if (psp_load_u8(doc() + DL_DOC_STATE_OUTPUT_ON) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(DL_BOX_EMIT_CELL_FRAME_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u16(reg(R_S0) + DL_BLOCK_WIDTH) == 0 || psp_load_u16(reg(R_S0) + DL_BLOCK_HEIGHT) == 0) {
    KIT_CALL_NOADDR(1, dl_doc_text_stack_pop);
    goto leave;
  }
  if (psp_load_u32(reg(R_S0) + DL_BLOCK_PARENT) == 0) goto leave;
  if (psp_load_u32(psp_load_u32(reg(R_S0) + DL_BLOCK_PARENT) + DL_BLOCK_PARENT) == 0) goto leave;
  KIT_CALL_NOADDR(2, dl_doc_text_stack_pop);
  reg(R_T3) = reg(R_V0);
  {
    const u32 b = reg(R_S0);
    const u32 row = psp_load_u32(b + DL_BLOCK_PARENT);
    const u32 table = psp_load_u32(row + DL_BLOCK_PARENT);
    const u32 pad = psp_load_u8(b + DL_BLOCK_MARGIN);
    u32 bordered = psp_load_u8(table + DL_BLOCK_BORDER) != 0 ? 1 : 0;
    if (psp_load_u8(doc() + DL_DOC_STATE_PARSER_SWITCH) != 0 && psp_load_u8(table + DL_BLOCK_SPACING) == 0)
      bordered = 0;
    const u32 height = psp_load_u8(b + DL_BLOCK_ROW_SPAN) == 0 ? psp_load_u16(b + DL_BLOCK_HEIGHT)
                                                                : psp_load_u16(b + DL_BLOCK_SPAN_HEIGHT);
    u32 colour = psp_load_u32(b + DL_BLOCK_COLOUR);
    if (kit::slt(colour, 0) != 0) colour = psp_load_u32(row + DL_BLOCK_COLOUR);
    reg(R_A0) = h16(kit::sub(psp_load_u16(b + DL_BLOCK_X), pad));
    reg(R_A1) = h16(kit::sub(psp_load_u16(b + DL_BLOCK_Y), pad));
    reg(R_A2) = h16(kit::add(kit::add(psp_load_u16(b + DL_BLOCK_X), psp_load_u16(b + DL_BLOCK_WIDTH)), pad));
    reg(R_A3) = h16(kit::add(kit::add(psp_load_u16(b + DL_BLOCK_Y), height), pad));
    reg(R_T0) = psp_load_u8(b + DL_BLOCK_DEPTH);
    reg(R_T1) = colour;
    reg(R_T2) = bordered;
  }
  KIT_CALL_NOADDR(3, dl_cell_frame_create);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
