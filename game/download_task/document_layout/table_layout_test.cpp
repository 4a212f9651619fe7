/*
 * Runs the guest's table layout and block stack routines on hand-built block trees and checks what
 * they leave in guest memory. A test writes blocks and column edges under one document address,
 * loads the argument registers, calls a routine by its address, then reads V0 and memory back.
 * Helpers of the routine under test are replaced by fakes that log their arguments, so the order
 * and values of those calls can be compared as strings. The derived fixtures call the base set-up
 * first, because it registers the modules and stores the document pointer. Tests that cover
 * several cases reuse the same guest memory, so earlier edges, flags and logs carry over unless
 * they are rewritten or cleared.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_block.h"
#include "game_records/download_task/dl_column_end.h"
#include "game_records/download_task/dl_doc_state.h"
#include "game_records/download_task/globals.h"

namespace dl = game::download_task;

namespace {

constexpr u32 DOC = 0x09B00000;
// Scratch guest memory outside the document: the column count for collect(), the result word of
// the stack top, and the cell cursor with two halfwords for the direct span call.
constexpr u32 COUNT_WORD = 0x08A00000;

// Address of block i in the document's block array. Tests allocate from index 1, so block 0
// appears only as what an empty open stack resolves to.
u32 box(u32 i) { return DOC + DL_DOC_STATE_BLOCKS + DL_BLOCK_SIZE * i; }
u32 edge_end(u32 array_offset, u32 k) {
  return psp_load_u16(DOC + array_offset + DL_COLUMN_END_SIZE * k + DL_COLUMN_END_END);
}
u32 edge_flags(u32 array_offset, u32 k) {
  return psp_load_u8(DOC + array_offset + DL_COLUMN_END_SIZE * k + DL_COLUMN_END_FLAGS);
}
// Writes one edge record: a flag byte and a 16-bit end position. Ends are cumulative, so a
// column's width is its end minus the end before it.
void set_edge(u32 array_offset, u32 k, u32 flags, u32 end) {
  psp_store_u8(DOC + array_offset + DL_COLUMN_END_SIZE * k + DL_COLUMN_END_FLAGS, flags);
  psp_store_u16(DOC + array_offset + DL_COLUMN_END_SIZE * k + DL_COLUMN_END_END, end);
}
std::vector<u32> ends(u32 array_offset, u32 n) {
  std::vector<u32> out;
  for (u32 k = 0; k < n; ++k) out.push_back(edge_end(array_offset, k));
  return out;
}

}  // namespace

class TableLayoutTest : public GuestTest {
 protected:
  u32 next_box = 1;
  std::vector<std::string> merges;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    // The routines find the document through this global pointer, so it has to be set before any
    // of them is called.
    psp_store_u32(DL_DOC_STATE_PTR, DOC);
    fake_fn(game::eboot::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
      reg(R_V0) = reg(R_A0);
    });
    // A stand-in merge: a table edge takes the row's where the row's lies further right.
    fake_fn(dl::dl_table_merge_edges::address, [this] {
      // Logs both arrays as offsets from the document, then the edge count. The four arrays sit at
      // 62272, 62400, 62528 and 62656, 128 bytes apart, which is room for 32 four-byte edges.
      merges.push_back(std::to_string(reg(R_A0) - DOC) + " " + std::to_string(reg(R_A1) - DOC) + " " +
                       std::to_string(reg(R_A2)));
      for (u32 k = 0; kit::slt(k, reg(R_A2)) != 0; ++k) {
        const u32 t = reg(R_A0) + 4 * k, r = reg(R_A1) + 4 * k;
        // The whole word is copied, so the flags travel with the end they belong to. On equal ends
        // the table keeps its own edge and flags.
        if (psp_load_u16(r + 2) > psp_load_u16(t + 2)) psp_store_u32(t, psp_load_u32(r));
      }
    });
  }
  // Takes the next unused block, clears it and appends it to the parent's child list, so the order
  // of calls is the order of rows and columns. Kind 1 is a table, 2 a row, 3 and 4 are cells. A
  // parent of 0 makes a root.
  u32 new_box(u32 kind, u32 parent = 0) {
    const u32 b = box(next_box++);
    for (u32 i = 0; i < DL_BLOCK_SIZE; ++i) psp_store_u8(b + i, 0);
    psp_store_u8(b + DL_BLOCK_KIND, kind);
    psp_store_u32(b + DL_BLOCK_PARENT, parent);
    if (parent != 0) {
      u32 last = psp_load_u32(parent + DL_BLOCK_FIRST_CHILD);
      if (last == 0) {
        psp_store_u32(parent + DL_BLOCK_FIRST_CHILD, b);
      } else {
        while (psp_load_u32(last + DL_BLOCK_NEXT) != 0) last = psp_load_u32(last + DL_BLOCK_NEXT);
        psp_store_u32(last + DL_BLOCK_NEXT, b);
      }
    }
    return b;
  }
  // Adds a cell with its minimum and preferred widths. A cell spanning n columns must be followed
  // by n - 1 placeholder cells with the same span, since the row holds one block per column.
  u32 cell(u32 row, u32 min, u32 pref, u32 flags = 0, u32 span = 0) {
    const u32 c = new_box(4, row);
    psp_store_u16(c + DL_BLOCK_MIN_WIDTH, min);
    psp_store_u16(c + DL_BLOCK_MAX_WIDTH, pref);
    psp_store_u8(c + DL_BLOCK_SIZE_FLAGS, flags);
    psp_store_u8(c + DL_BLOCK_COL_SPAN, span);
    return c;
  }
  // Collects the edges of this row and the rows linked after it. Returns 1 on success and 0 when a
  // row has too many columns or a broken span; the column count lands in COUNT_WORD.
  u32 collect(u32 first_row) {
    reg(R_A0) = first_row;
    reg(R_A1) = COUNT_WORD;
    call(dl::dl_table_collect_edges::address);
    return reg(R_V0);
  }
};

// The gap is twice the margin plus the spacing, 2 * 1 + 2 = 4, and is added after every column.
// Minimum ends run 10 + 4 = 14, 14 + 20 + 4 = 38, 38 + 30 + 4 = 72. Preferred ends run 19, then 19
// + 20 + 4 = 43 because the second cell falls back to its minimum, then 43 + 40 + 4 = 87.
TEST_F(TableLayoutTest, OneColumnCellsGiveHardMinimumAndCellFlaggedPreferredEdges) {
  const u32 table = new_box(1);
  const u32 row = new_box(2, table);
  psp_store_u8(row + DL_BLOCK_MARGIN, 1);
  psp_store_u8(row + DL_BLOCK_SPACING, 2);  // gap 4
  cell(row, 10, 15, 0x40);
  cell(row, 20, 5, 0x02);  // preferred below minimum: the minimum step in both
  cell(row, 30, 40, 0x10);
  // A stale count larger than the row: reading 3 afterwards shows that collection starts the count
  // afresh rather than keeping the larger old value.
  psp_store_u32(COUNT_WORD, 77);
  EXPECT_EQ(collect(row), 1u);
  EXPECT_EQ(psp_load_u32(COUNT_WORD), 3u);
  EXPECT_EQ(ends(DL_DOC_STATE_ROW_MIN_ENDS, 3), (std::vector<u32>{14, 38, 72}));
  EXPECT_EQ(ends(DL_DOC_STATE_ROW_MAX_ENDS, 3), (std::vector<u32>{19, 43, 87}));
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(edge_flags(DL_DOC_STATE_ROW_MIN_ENDS, k), 1u);
  EXPECT_EQ(edge_flags(DL_DOC_STATE_ROW_MAX_ENDS, 0), 0x40u);
  EXPECT_EQ(edge_flags(DL_DOC_STATE_ROW_MAX_ENDS, 2), 0x10u);
  EXPECT_EQ(merges, (std::vector<std::string>{"62272 62528 3", "62400 62656 3"}));
  // the first merge into cleared table arrays copies the row
  EXPECT_EQ(ends(DL_DOC_STATE_TABLE_MIN_ENDS, 3), (std::vector<u32>{14, 38, 72}));
}

// Flag 0x01 makes the preferred edge use the minimum of 30 instead of 90, so the column has no
// room to stretch. The row has no margin or spacing, so the gap is 0.
TEST_F(TableLayoutTest, FixedWidthCellKeepsItsMinimumAsPreferred) {
  const u32 row = new_box(2, new_box(1));
  cell(row, 30, 90, 0x01);
  EXPECT_EQ(collect(row), 1u);
  EXPECT_EQ(edge_end(DL_DOC_STATE_ROW_MAX_ENDS, 0), 30u);
  EXPECT_EQ(edge_flags(DL_DOC_STATE_ROW_MAX_ENDS, 0), 1u);
}

TEST_F(TableLayoutTest, SpanningCellSharesItsWidth) {
  const u32 row = new_box(2, new_box(1));
  psp_store_u8(row + DL_BLOCK_SPACING, 4);  // gap 4
  const u32 c = cell(row, 100, 160, 0, 3);
  psp_store_u8(c + DL_BLOCK_SPACING, 4);
  // Placeholders bring no width of their own, but their flags still reach the edges of the columns
  // they cover.
  cell(row, 0, 0, 0x20, 3);
  cell(row, 0, 0, 0x44, 3);  // the last placeholder
  cell(row, 10, 10);          // the next column after the span
  EXPECT_EQ(collect(row), 1u);
  EXPECT_EQ(psp_load_u32(COUNT_WORD), 4u);
  // shares (100 - 8) / 3 = 30 and (160 - 8) / 3 = 50
  EXPECT_EQ(ends(DL_DOC_STATE_ROW_MIN_ENDS, 4), (std::vector<u32>{34, 68, 104, 118}));
  // The span's last edge is set from the full width, not from a third share: 0 + 160 + 4 = 164,
  // where three shares would give 162. The remainder of the division therefore ends up in the last
  // column.
  EXPECT_EQ(ends(DL_DOC_STATE_ROW_MAX_ENDS, 4), (std::vector<u32>{54, 108, 164, 178}));
  EXPECT_EQ(edge_flags(DL_DOC_STATE_ROW_MIN_ENDS, 0), 8u);
  EXPECT_EQ(edge_flags(DL_DOC_STATE_ROW_MIN_ENDS, 1), 8u);
  // The closing edge of the span takes the last placeholder's flags in both arrays. The 8 is found
  // only on the edges inside the span.
  EXPECT_EQ(edge_flags(DL_DOC_STATE_ROW_MIN_ENDS, 2), 0x44u);
  EXPECT_EQ(edge_flags(DL_DOC_STATE_ROW_MAX_ENDS, 0), 8u);      // the spanning cell's own flags | 8
  EXPECT_EQ(edge_flags(DL_DOC_STATE_ROW_MAX_ENDS, 1), 0x28u);   // the first placeholder's | 8
  EXPECT_EQ(edge_flags(DL_DOC_STATE_ROW_MAX_ENDS, 2), 0x44u);
}

TEST_F(TableLayoutTest, SpanPicksTheMinimumShareWhenItIsLarger) {
  const u32 row = new_box(2, new_box(1));
  const u32 c = cell(row, 60, 20, 0, 2);  // ch 10 < cw 30: the minimum share and width
  cell(row, 0, 0, 0, 2);
  EXPECT_EQ(collect(row), 1u);
  EXPECT_EQ(ends(DL_DOC_STATE_ROW_MAX_ENDS, 2), (std::vector<u32>{30, 60}));
  // The same row is collected again while its arrays still hold the earlier ends of 30 and 60, so
  // the zeros also show that old edges do not leak through.
  psp_store_u16(c + DL_BLOCK_MIN_WIDTH, 0);  // no width: shares of 0
  psp_store_u16(c + DL_BLOCK_MAX_WIDTH, 0);
  EXPECT_EQ(collect(row), 1u);
  EXPECT_EQ(ends(DL_DOC_STATE_ROW_MIN_ENDS, 2), (std::vector<u32>{0, 0}));
}

TEST_F(TableLayoutTest, SpanShareOfATinyPreferredWidthGoesNegative) {
  const u32 row = new_box(2, new_box(1));
  psp_store_u8(row + DL_BLOCK_SPACING, 4);
  const u32 c = cell(row, 20, 1, 0, 2);
  psp_store_u8(c + DL_BLOCK_SPACING, 4);
  cell(row, 0, 0, 0, 2);
  EXPECT_EQ(collect(row), 1u);
  // cw = (20 - 4) / 2 = 8; ch = (1 - 4) / 2 = -1, kept as 0xFFFF, is not below cw: the
  // preferred share is 0xFFFF and the span's preferred total its width of 1
  EXPECT_EQ(ends(DL_DOC_STATE_ROW_MIN_ENDS, 2), (std::vector<u32>{12, 24}));
  // The sum wraps at 16 bits: 0xFFFF + 4 gives 3 for the first edge, and the last edge is the
  // total of 1 plus the gap of 4.
  EXPECT_EQ(ends(DL_DOC_STATE_ROW_MAX_ENDS, 2), (std::vector<u32>{3, 5}));
}

TEST_F(TableLayoutTest, ColumnLimitsAndBrokenSpans) {
  {
    const u32 row = new_box(2, new_box(1));
    // 31 columns is the most a row may have. The 32nd cell added below makes the whole collection
    // fail.
    for (int i = 0; i < 31; ++i) cell(row, 1, 1);
    EXPECT_EQ(collect(row), 1u);
    EXPECT_EQ(psp_load_u32(COUNT_WORD), 31u);
    cell(row, 1, 1);
    // Drops the merges of the successful run, so an empty list proves that the refused row was not
    // merged into the table.
    merges.clear();
    EXPECT_EQ(collect(row), 0u);
    EXPECT_TRUE(merges.empty());
  }
  {
    // a span whose last column is column 31
    const u32 row = new_box(2, new_box(1));
    // These fill columns 0 to 29, so the span covers columns 30 and 31 and fails on its second
    // column, although it begins within the limit.
    for (int i = 0; i < 30; ++i) cell(row, 1, 1);
    cell(row, 10, 10, 0, 2);
    cell(row, 0, 0, 0, 2);
    EXPECT_EQ(collect(row), 0u);
  }
  {
    const u32 row = new_box(2, new_box(1));
    cell(row, 10, 10, 0, 3);
    cell(row, 0, 0, 0, 3);  // one placeholder short
    EXPECT_EQ(collect(row), 0u);
    // Calls the span helper directly on the same broken row. A1 points to a word holding the
    // current cell; on failure the helper returns 0 and leaves that word 0, as the walk has run
    // out of siblings.
    reg(R_A0) = row;
    psp_store_u32(COUNT_WORD + 8, psp_load_u32(row + DL_BLOCK_FIRST_CHILD));
    reg(R_A1) = COUNT_WORD + 8;
    reg(R_A2) = COUNT_WORD + 4;
    reg(R_A3) = COUNT_WORD + 6;
    reg(R_T0) = 0;
    call(dl::dl_table_span_edges::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(psp_load_u32(COUNT_WORD + 8), 0u);
  }
}

TEST_F(TableLayoutTest, CountIsTheLargestRowSoFar) {
  const u32 table = new_box(1);
  const u32 r1 = new_box(2, table);
  cell(r1, 5, 5);
  cell(r1, 5, 5);
  const u32 r2 = new_box(2, table);
  cell(r2, 5, 5);
  psp_store_u32(r1 + DL_BLOCK_NEXT, r2);
  EXPECT_EQ(collect(r1), 1u);
  EXPECT_EQ(psp_load_u32(COUNT_WORD), 2u);
  // The second row has one column but is merged with the running count of 2. Its missing edge is
  // 0, so it cannot move the table's second edge.
  EXPECT_EQ(merges, (std::vector<std::string>{"62272 62528 2", "62400 62656 2", "62272 62528 2", "62400 62656 2"}));
  // the second row's arrays were cleared beyond its one column
  EXPECT_EQ(edge_end(DL_DOC_STATE_ROW_MIN_ENDS, 1), 0u);
}

// The width distribution with its two helpers faked after their description.
class TableDistributeTest : public TableLayoutTest {
 protected:
  void SetUp() override {
    TableLayoutTest::SetUp();
    // One round of sharing e spare units among the columns still below their preferred width, in
    // proportion to that width; s is the sum of those preferred widths. It reports through A1 how
    // many columns can still grow, through T0 their new sum and through T1 what is left over,
    // which are the inputs of the next round.
    fake_fn(dl::dl_table_distribute_round::address, [this] {
      const u32 n = reg(R_A0), e = reg(R_A2), s = reg(R_A3);
      u32 r = e, c = 0, s2 = 0;
      for (u32 k = 0; k < n; ++k) {
        const u32 wa = DOC + DL_DOC_STATE_COL_WIDTHS + 2 * k;
        const u32 w = psp_load_u16(wa), p = psp_load_u16(DOC + DL_DOC_STATE_COL_PREFS + 2 * k);
        if (w >= p) continue;
        // Subtracting the truncated share of the others rounds this share up. With e = 10, s = 3
        // and p = 1 it is 10 - 20 / 3 = 4, so three such columns would ask for 12; the next line
        // stops the remainder at 0 instead of letting it wrap.
        const u32 share = (e - static_cast<u32>(static_cast<s32>((s - p) * e) / static_cast<s32>(s))) & 0xFFFF;
        r = r >= share ? r - share : 0;
        if (w + share >= p) {
          // A column that reaches its preferred width is capped there and hands the surplus back
          // to the remainder.
          r += w + share - p;
          psp_store_u16(wa, p);
        } else if (share != 0) {
          psp_store_u16(wa, w + share);
          s2 += p;
          ++c;
        }
      }
      psp_store_u8(reg(R_A1), c);
      psp_store_u16(reg(R_T0), s2);
      psp_store_u16(reg(R_T1), r);
      log.push_back("round " + std::to_string(e) + " " + std::to_string(s));
    });
    // Only logs its arguments and changes no width, so tests that reach it see the widths as the
    // rounds left them.
    fake_fn(dl::dl_table_distribute_share::address,
            [this] { log.push_back("share " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1))); });
  }
  std::vector<std::string> log;
  u32 table = 0;
  // Minimum widths of 20 and 30 against preferred widths of 60 and 40. Flag 1 fixes the table at
  // the given width. Neither the log nor the other block fields of earlier tables are touched.
  void two_columns(u32 width, u32 flags) {
    table = new_box(1);
    psp_store_u16(table + DL_BLOCK_WIDTH, width);
    psp_store_u8(table + DL_BLOCK_SIZE_FLAGS, flags);
    set_edge(DL_DOC_STATE_TABLE_MIN_ENDS, 0, 1, 20);
    set_edge(DL_DOC_STATE_TABLE_MIN_ENDS, 1, 1, 50);
    set_edge(DL_DOC_STATE_TABLE_MAX_ENDS, 0, 0, 60);
    set_edge(DL_DOC_STATE_TABLE_MAX_ENDS, 1, 0, 100);
  }
  // The minimum edge array is both input and output: the final column ends replace the minimum
  // ones in it.
  void distribute(u32 n) {
    reg(R_A0) = table;
    reg(R_A1) = DOC + DL_DOC_STATE_TABLE_MIN_ENDS;
    reg(R_A2) = DOC + DL_DOC_STATE_TABLE_MAX_ENDS;
    reg(R_A3) = n;
    call(dl::dl_table_distribute::address);
  }
};

TEST_F(TableDistributeTest, SpareWidthGoesToTheStretchableColumns) {
  two_columns(130, 0);
  distribute(2);
  EXPECT_EQ(psp_load_u16(table + DL_BLOCK_WIDTH), 100u);
  // The unfixed table drops from 130 to its preferred 100, leaving 100 - 50 = 50 spare. Round one
  // gives 30 and 20: column 0 reaches 50, column 1 stops at 40 and returns 10. Round two gives
  // that 10 to column 0, whose preferred 60 is the whole remaining sum.
  EXPECT_EQ(log, (std::vector<std::string>{"round 50 100", "round 10 60"}));
  EXPECT_EQ(ends(DL_DOC_STATE_TABLE_MIN_ENDS, 2), (std::vector<u32>{60, 100}));
  EXPECT_EQ(edge_flags(DL_DOC_STATE_TABLE_MIN_ENDS, 1), 1u);  // the flags stay
}

TEST_F(TableDistributeTest, FixedWidthTable) {
  two_columns(80, 1);
  distribute(2);
  EXPECT_EQ(psp_load_u16(table + DL_BLOCK_WIDTH), 80u);
  // Spare is 80 - 50 = 30, shared as 18 and 12. Column 1 stops at 40 and returns 2, which takes
  // column 0 from 38 to 40.
  EXPECT_EQ(ends(DL_DOC_STATE_TABLE_MIN_ENDS, 2), (std::vector<u32>{40, 80}));
}

TEST_F(TableDistributeTest, BorderAndSpacingTakeTheirShare) {
  // A stored width of 0 does not hold an unfixed table down; it still gets its preferred width
  // plus border and spacing on both sides.
  two_columns(0, 0);
  psp_store_u8(table + DL_BLOCK_BORDER, 2);
  psp_store_u8(table + DL_BLOCK_SPACING, 3);
  distribute(2);
  // width 100 + 2 * 5 = 110; avail 100; need 50 - 3 = 47; extra 53
  EXPECT_EQ(psp_load_u16(table + DL_BLOCK_WIDTH), 110u);
  EXPECT_EQ(log[0], "round 53 100");
}

TEST_F(TableDistributeTest, NarrowOrEmptyTablesKeepTheirMinimumEdges) {
  two_columns(49, 1);  // need 50 does not fit
  distribute(2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(ends(DL_DOC_STATE_TABLE_MIN_ENDS, 2), (std::vector<u32>{20, 50}));
  // Widths are shared out only when the available width is strictly greater than the need.
  two_columns(50, 1);  // need 50 = avail 50: still no
  distribute(2);
  EXPECT_TRUE(log.empty());
  two_columns(100, 1);
  distribute(0);  // no columns: the last edge reads as 0
  EXPECT_TRUE(log.empty());
}

TEST_F(TableDistributeTest, ColumnsAtTheirPreferredWidthGetTheFinalSpread) {
  table = new_box(1);
  psp_store_u16(table + DL_BLOCK_WIDTH, 100);
  psp_store_u8(table + DL_BLOCK_SIZE_FLAGS, 1);
  set_edge(DL_DOC_STATE_TABLE_MIN_ENDS, 0, 1, 20);
  set_edge(DL_DOC_STATE_TABLE_MIN_ENDS, 1, 1, 50);
  set_edge(DL_DOC_STATE_TABLE_MAX_ENDS, 0, 0, 20);
  set_edge(DL_DOC_STATE_TABLE_MAX_ENDS, 1, 0, 50);
  // The round reports no growing column, so the rounds stop and the untouched 50 goes to the final
  // spread together with the column count.
  distribute(2);
  // S is 0, so S = n = 2; no column is stretchable: the round gives everything back
  EXPECT_EQ(log, (std::vector<std::string>{"round 50 2", "share 2 50"}));
}

TEST_F(TableDistributeTest, PositionsGoingBackwardsGiveZeroWidths) {
  table = new_box(1);
  psp_store_u16(table + DL_BLOCK_WIDTH, 200);
  psp_store_u8(table + DL_BLOCK_SIZE_FLAGS, 1);
  set_edge(DL_DOC_STATE_TABLE_MIN_ENDS, 0, 1, 30);
  set_edge(DL_DOC_STATE_TABLE_MIN_ENDS, 1, 1, 10);
  set_edge(DL_DOC_STATE_TABLE_MIN_ENDS, 2, 1, 40);
  set_edge(DL_DOC_STATE_TABLE_MAX_ENDS, 0, 0, 30);
  set_edge(DL_DOC_STATE_TABLE_MAX_ENDS, 1, 0, 10);
  set_edge(DL_DOC_STATE_TABLE_MAX_ENDS, 2, 0, 40);
  distribute(3);
  // Ends of 30, 10 and 40 would give column 1 a width of -20, which is held at 0. Column 2 is then
  // measured from the real end before it, 40 - 10 = 30.
  EXPECT_EQ(psp_load_u16(DOC + DL_DOC_STATE_COL_WIDTHS + 2), 0u);
  EXPECT_EQ(psp_load_u16(DOC + DL_DOC_STATE_COL_WIDTHS + 4), 30u);  // from the raw 10, not 30
}

TEST_F(TableDistributeTest, LayoutDriver) {
  const u32 t = new_box(1);
  psp_store_u16(t + DL_BLOCK_WIDTH, 130);
  const u32 row = new_box(2, t);
  cell(row, 20, 60);
  cell(row, 30, 40);
  // The pass mode is a signed byte, so 0xF6 has to match the sign-extended -10 passed in A1;
  // otherwise the driver does nothing and returns 0.
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 0xF6);  // -10
  reg(R_A0) = row;
  reg(R_A1) = 0xFFFFFFF6;
  call(dl::dl_table_layout::address);
  // The driver returns the final table width after collecting, distributing and placing. With no
  // gap, the ends of 60 and 100 become cells at 0 and 60 with widths of 60 and 40.
  EXPECT_EQ(reg(R_V0), 100u);
  EXPECT_EQ(psp_load_u16(t + DL_BLOCK_WIDTH), 100u);
  const u32 c1 = psp_load_u32(row + DL_BLOCK_FIRST_CHILD);
  const u32 c2 = psp_load_u32(c1 + DL_BLOCK_NEXT);
  EXPECT_EQ(psp_load_u16(c1 + DL_BLOCK_WIDTH), 60u);
  EXPECT_EQ(psp_load_u16(c2 + DL_BLOCK_X), 60u);
  EXPECT_EQ(psp_load_u16(c2 + DL_BLOCK_WIDTH), 40u);
  // another pass mode, or a row that is not laid out: 0 and nothing touched
  set_edge(DL_DOC_STATE_TABLE_MIN_ENDS, 0, 1, 999);
  // The edge value 999 set just above is a marker: it must survive the refused calls, which shows
  // that they return before the edge arrays are cleared.
  for (const u32 mode : {0u, 1u}) {
    psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, mode);
    reg(R_A0) = row;
    reg(R_A1) = 0xFFFFFFF6;
    call(dl::dl_table_layout::address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
  // The matching mode is restored first, so the row's own field is the only reason left for
  // refusing.
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 0xF6);
  psp_store_u8(row + DL_BLOCK_ROW, 1);
  reg(R_A0) = row;
  reg(R_A1) = 0xFFFFFFF6;
  call(dl::dl_table_layout::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(edge_end(DL_DOC_STATE_TABLE_MIN_ENDS, 0), 999u);
}

TEST_F(TableDistributeTest, LayoutOfRowsWithoutCellsOrTooManyColumns) {
  const u32 t = new_box(1);
  const u32 row = new_box(2, t);
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 0xF6);
  reg(R_A0) = row;
  reg(R_A1) = 0xFFFFFFF6;
  call(dl::dl_table_layout::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // 32 cells exceed the column limit, so collection fails and the driver returns 0 without
  // starting a round.
  for (int i = 0; i < 32; ++i) cell(row, 1, 1);
  reg(R_A0) = row;
  reg(R_A1) = 0xFFFFFFF6;
  call(dl::dl_table_layout::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(TableLayoutTest, PlaceCellsFromTheFinalEdges) {
  const u32 table = new_box(1);
  const u32 r1 = new_box(2, table);
  psp_store_u8(r1 + DL_BLOCK_MARGIN, 1);
  psp_store_u8(r1 + DL_BLOCK_SPACING, 2);  // gap 4
  const u32 a = cell(r1, 0, 0);
  // The first cell keeps its x, which serves as the origin for the rest of its row. The second row
  // has its own origin of 3.
  psp_store_u16(a + DL_BLOCK_X, 7);
  const u32 b = cell(r1, 0, 0, 0, 2);
  const u32 b2 = cell(r1, 0, 0, 0, 2);
  // A marker: placing has to skip the placeholder, because the spanning cell before it already
  // covers that column.
  psp_store_u16(b2 + DL_BLOCK_X, 0xEEEE);
  const u32 r2 = new_box(2, table);
  psp_store_u32(r1 + DL_BLOCK_NEXT, r2);
  const u32 c = cell(r2, 0, 0);
  psp_store_u16(c + DL_BLOCK_X, 3);
  const u32 d = cell(r2, 0, 0);
  set_edge(DL_DOC_STATE_TABLE_MIN_ENDS, 0, 1, 20);
  set_edge(DL_DOC_STATE_TABLE_MIN_ENDS, 1, 1, 50);
  set_edge(DL_DOC_STATE_TABLE_MIN_ENDS, 2, 1, 90);
  reg(R_A0) = r1;
  call(dl::dl_table_place_cells::address);
  EXPECT_EQ(psp_load_u16(a + DL_BLOCK_X), 7u);
  EXPECT_EQ(psp_load_u16(a + DL_BLOCK_WIDTH), 16u);  // 20 - 4
  EXPECT_EQ(psp_load_u16(b + DL_BLOCK_X), 27u);      // 7 + 20
  EXPECT_EQ(psp_load_u16(b + DL_BLOCK_WIDTH), 66u);  // 90 - 4 - 20
  EXPECT_EQ(psp_load_u16(b2 + DL_BLOCK_X), 0xEEEEu);
  EXPECT_EQ(psp_load_u16(c + DL_BLOCK_X), 3u);
  EXPECT_EQ(psp_load_u16(d + DL_BLOCK_X), 23u);
  // The second row has no margin or spacing of its own, yet 4 is still taken off, so the gap comes
  // from the first row and applies to the rows after it.
  EXPECT_EQ(psp_load_u16(d + DL_BLOCK_WIDTH), 26u);  // 50 - 4 - 20
}

// The block stack and the frames, with the document builder's routines faked.
class BlockFramesTest : public TableLayoutTest {
 protected:
  std::vector<std::string> log;
  u32 finish_result = 0;
  u32 texts = 0x08A10000;
  void SetUp() override {
    TableLayoutTest::SetUp();
    // Builds a fake finish routine. It checks that the cursor word arrives unchanged and that the
    // second argument is the document, although close_all() passes 0x5678 there.
    const auto finisher = [this](const char* name) {
      return [this, name] {
        EXPECT_EQ(reg(R_A0), 0x1234u);
        EXPECT_EQ(reg(R_A1), DOC);
        log.push_back(name);
        // Takes the block off the open stack, so that the closing loop finds the next one down.
        // This happens even when finish_result reports a failure.
        psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, psp_load_u8(DOC + DL_DOC_STATE_OPEN_DEPTH) - 1);
        reg(R_V0) = finish_result;
      };
    };
    fake_fn(dl::dl_block_finish_cell::address, finisher("cell"));
    fake_fn(dl::dl_block_finish_row::address, finisher("row"));
    fake_fn(dl::dl_block_finish_table::address, finisher("table"));
    fake_fn(dl::dl_doc_text_stack_pop::address, [this] {
      log.push_back("pop");
      reg(R_V0) = texts;
    });
    fake_fn(dl::dl_table_frame_elements::address, [this] {
      // Eight arguments travel in registers, so the ninth, the text, is read from the word at the
      // stack pointer.
      log.push_back("table frame " + args() + " " + std::to_string(psp_load_u32(reg(R_SP))));
    });
    fake_fn(dl::dl_cell_frame_create::address, [this] { log.push_back("cell frame " + args()); });
  }
  // Joins the eight argument registers as unsigned decimals, which is why a colour of 0xFFFFFFFF
  // shows up as 4294967295.
  std::string args() {
    std::string s;
    for (int r : {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}) s += (s.empty() ? "" : ",") + std::to_string(reg(r));
    return s;
  }
  // The depth is raised before the store, so the first open block goes into entry 1 and entry 0
  // stays unused. Entries are 16-bit block indices, not addresses.
  void push(u32 b) {
    const u32 d = psp_load_u8(DOC + DL_DOC_STATE_OPEN_DEPTH) + 1;
    psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, d);
    psp_store_u16(DOC + DL_DOC_STATE_OPEN_STACK + 2 * d, (b - box(0)) / DL_BLOCK_SIZE);
  }
  void close_all() {
    reg(R_A0) = 0x1234;
    reg(R_A1) = 0x5678;
    call(dl::dl_doc_close_all::address);
  }
};

TEST_F(BlockFramesTest, StackTopBecomesCurrent) {
  const u32 t = new_box(1);
  const u32 r = new_box(2, t);
  push(t);
  push(r);
  reg(R_A0) = COUNT_WORD;
  call(dl::dl_block_stack_top::address);
  EXPECT_EQ(psp_load_u32(COUNT_WORD), r);
  EXPECT_EQ(psp_load_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK), 2u);
  // Reading the top selects the block but does not pop it.
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_OPEN_DEPTH), 2u);
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 0);  // an empty stack reads entry 0
  reg(R_A0) = COUNT_WORD;
  call(dl::dl_block_stack_top::address);
  EXPECT_EQ(psp_load_u32(COUNT_WORD), box(0));
}

TEST_F(BlockFramesTest, CloseAllFinishesFromTheTopDown) {
  close_all();
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(log.empty());
  const u32 t = new_box(1);
  const u32 r = new_box(2, t);
  const u32 c = new_box(4, r);
  const u32 h = new_box(3, r);
  push(t);
  push(r);
  push(c);
  push(h);
  close_all();
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"cell", "cell", "row", "table"}));
  // The current block stays at the table, the last one selected, rather than going back to 0.
  EXPECT_EQ(psp_load_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK), 1u);
}

TEST_F(BlockFramesTest, CloseAllFailures) {
  const u32 t = new_box(1);
  const u32 odd = new_box(5, t);
  push(t);
  push(odd);
  // A top block that is neither table, row nor cell stops the closing with -1 before any finish
  // routine runs, leaving the stack as it was.
  close_all();
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_OPEN_DEPTH), 2u);
  psp_store_u8(odd + DL_BLOCK_KIND, 0);
  close_all();
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  psp_store_u8(odd + DL_BLOCK_KIND, 2);
  // A negative result from a finish routine ends the closing at once: the row is tried and the
  // table below it is not.
  finish_result = 0x80000000;
  close_all();
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  EXPECT_EQ(log, (std::vector<std::string>{"row"}));
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_OPEN_DEPTH), 1u);
}

TEST_F(BlockFramesTest, TableFrame) {
  const u32 t = new_box(1);
  psp_store_u16(t + DL_BLOCK_X, 10);
  psp_store_u16(t + DL_BLOCK_Y, 0xFFF0);
  psp_store_u16(t + DL_BLOCK_WIDTH, 100);
  psp_store_u16(t + DL_BLOCK_HEIGHT, 0x20);
  psp_store_u8(t + DL_BLOCK_DEPTH, 3);
  psp_store_u32(t + DL_BLOCK_COLOUR, 0xFF);
  psp_store_u8(t + DL_BLOCK_BORDER, 2);
  psp_store_u32(t + DL_BLOCK_SECOND_COLOUR, 0xFFFFFFFF);
  reg(R_A0) = t;
  call(dl::dl_box_emit_table_frame::address);
  EXPECT_TRUE(log.empty());  // not placing
  // With output off, even the pending text stays on its stack; the pop happens only once output is
  // on.
  psp_store_u8(DOC + DL_DOC_STATE_OUTPUT_ON, 1);
  reg(R_A0) = t;
  call(dl::dl_box_emit_table_frame::address);
  // the bottom wraps at 16 bits: 0xFFF0 + 0x20 = 0x10
  EXPECT_EQ(log, (std::vector<std::string>{"pop", "table frame 10,65520,110,16,3,255,2,4294967295 " +
                                                      std::to_string(texts)}));
}

TEST_F(BlockFramesTest, CellFrame) {
  const u32 t = new_box(1);
  psp_store_u8(t + DL_BLOCK_BORDER, 1);
  const u32 r = new_box(2, t);
  psp_store_u32(r + DL_BLOCK_COLOUR, 255);
  const u32 c = new_box(4, r);
  psp_store_u16(c + DL_BLOCK_X, 100);
  psp_store_u16(c + DL_BLOCK_Y, 40);
  psp_store_u16(c + DL_BLOCK_WIDTH, 50);
  psp_store_u16(c + DL_BLOCK_HEIGHT, 20);
  psp_store_u8(c + DL_BLOCK_MARGIN, 2);
  psp_store_u8(c + DL_BLOCK_DEPTH, 9);
  // All ones in the cell means it has no colour of its own, so the row's 255 is used. A colour of
  // 0 further down is passed on as a real value.
  psp_store_u32(c + DL_BLOCK_COLOUR, 0xFFFFFFFF);
  psp_store_u16(c + DL_BLOCK_SPAN_HEIGHT, 30);
  const auto emit = [&] {
    log.clear();
    reg(R_A0) = c;
    call(dl::dl_box_emit_cell_frame::address);
  };
  emit();
  EXPECT_TRUE(log.empty());  // not placing: nothing popped
  psp_store_u8(DOC + DL_DOC_STATE_OUTPUT_ON, 1);
  const std::string text = std::to_string(texts);
  emit();
  // The margin of 2 widens the frame on all sides: left 100 - 2, top 40 - 2, right 100 + 50 + 2,
  // bottom 40 + 20 + 2.
  EXPECT_EQ(log, (std::vector<std::string>{"pop", "cell frame 98,38,152,62,9,255,1," + text}));
  // A nonzero row span selects the span height of 30 instead of 20, moving the bottom to 40 + 30 +
  // 2 = 72.
  psp_store_u8(c + DL_BLOCK_ROW_SPAN, 1);  // the alternative height
  psp_store_u32(c + DL_BLOCK_COLOUR, 0);
  emit();
  EXPECT_EQ(log, (std::vector<std::string>{"pop", "cell frame 98,38,152,72,9,0,1," + text}));
  psp_store_u8(DOC + DL_DOC_STATE_PARSER_SWITCH, 1);  // then the border also needs spacing
  emit();
  EXPECT_EQ(log[1], "cell frame 98,38,152,72,9,0,0," + text);
  psp_store_u8(t + DL_BLOCK_SPACING, 3);
  emit();
  EXPECT_EQ(log[1], "cell frame 98,38,152,72,9,0,1," + text);
  // Spacing alone gives no border: the value is 0 with the switch on and, below, with it off.
  psp_store_u8(t + DL_BLOCK_BORDER, 0);
  emit();
  EXPECT_EQ(log[1], "cell frame 98,38,152,72,9,0,0," + text);
  psp_store_u8(DOC + DL_DOC_STATE_PARSER_SWITCH, 0);
  emit();
  EXPECT_EQ(log[1], "cell frame 98,38,152,72,9,0,0," + text);
  // an empty cell drops its text only
  psp_store_u16(c + DL_BLOCK_HEIGHT, 0);
  emit();
  EXPECT_EQ(log, (std::vector<std::string>{"pop"}));
  psp_store_u16(c + DL_BLOCK_HEIGHT, 20);
  psp_store_u16(c + DL_BLOCK_WIDTH, 0);
  emit();
  EXPECT_EQ(log, (std::vector<std::string>{"pop"}));
  // no table, no row: nothing at all
  psp_store_u16(c + DL_BLOCK_WIDTH, 50);
  // Without a table above the row, or a row above the cell, the routine returns before the pop,
  // unlike the zero-size cells above.
  psp_store_u32(r + DL_BLOCK_PARENT, 0);
  emit();
  EXPECT_TRUE(log.empty());
  psp_store_u32(c + DL_BLOCK_PARENT, 0);
  emit();
  EXPECT_TRUE(log.empty());
}
