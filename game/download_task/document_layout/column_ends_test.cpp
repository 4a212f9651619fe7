// The merge of a row's column ends into the table's, case by case, and the shift of a run.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_column_end.h"

namespace {

namespace dt = game::download_task;

// Checks how a row's column ends are merged into the table's by laying both arrays out in guest
// memory, running the body and reading both back. Both sides are compared because the merge may
// move the row's ends as well as the table's. The shift takes the address of a word that holds the
// array's address, so its test needs that extra word.
constexpr u32 TABLE = 0x08A00000, ROW = 0x08A00100, WORD = 0x08A00200;
constexpr u32 F = 1, S = 8, X = 4;  // firm, spanned, fixed width

using Ends = std::vector<std::pair<u32, u32>>;  // (flags, end)

class ColumnEndsTest : public LayoutTest {
 protected:
  // Fills all 32 entries, zeroing those past the given ends, so nothing from an earlier case
  // remains.
  void set(u32 array, const Ends& ends) {
    for (u32 i = 0; i < 32; ++i) {
      psp_store_u8(array + 4 * i + DL_COLUMN_END_FLAGS, i < ends.size() ? ends[i].first : 0);
      psp_store_u8(array + 4 * i + 1, 0x33);  // not used by the layout
      psp_store_u16(array + 4 * i + DL_COLUMN_END_END, i < ends.size() ? ends[i].second : 0);
    }
  }
  Ends get(u32 array, u32 n) {
    Ends e;
    for (u32 i = 0; i < n; ++i) {
      e.emplace_back(psp_load_u8(array + 4 * i + DL_COLUMN_END_FLAGS), psp_load_u16(array + 4 * i + DL_COLUMN_END_END));
      // The filler byte must survive: a store to an entry may touch its flags or its end, but not
      // the byte between them.
      EXPECT_EQ(psp_load_u8(array + 4 * i + 1), 0x33u);
    }
    return e;
  }
  void merge(u32 n) {
    reg(R_A0) = TABLE;
    reg(R_A1) = ROW;
    reg(R_A2) = n;
    call(dt::dl_col_ends_merge::address);
  }
};

// The distance is taken once, at the start column: 25 - 20 = 5. Columns 1 to 3 move by it and
// column 0 stays. Ends are stored as 16 bits, so 65534 becomes 3.
TEST_F(ColumnEndsTest, ShiftMovesTheRunByTheDistanceAtItsStart) {
  set(TABLE, {{F, 10}, {F, 20}, {F, 30}, {F, 65534}});
  set(ROW, {{0, 0}, {0, 25}});
  psp_store_u32(WORD, TABLE);
  reg(R_A0) = WORD;
  reg(R_A1) = ROW;
  reg(R_A2) = 1;
  reg(R_A3) = 4;
  call(dt::dl_col_ends_shift::address);
  EXPECT_EQ(get(TABLE, 4), (Ends{{F, 10}, {F, 25}, {F, 35}, {F, 3}}));  // 65530 + 5 wraps
  // Start equals limit here, so the run is empty and the loop stops before its first store.
  reg(R_A0) = WORD;
  reg(R_A1) = ROW;
  reg(R_A2) = 4;
  reg(R_A3) = 4;
  call(dt::dl_col_ends_shift::address);
  EXPECT_EQ(get(TABLE, 5)[4].second, 0u);
}

// Cleared entries are loose with end 0, so each firm row end is carried in. Column 0 sets all
// three ends to 10, column 1 raises the last two to 30, and column 2 sets 45. Each step copies the
// flags of its own column only.
TEST_F(ColumnEndsTest, FirstRowIsCopiedIntoAClearedTable) {
  set(TABLE, {});
  set(ROW, {{F, 10}, {F | X, 30}, {F, 45}});
  merge(3);
  EXPECT_EQ(get(TABLE, 3), (Ends{{F, 10}, {F | X, 30}, {F, 45}}));
}

// Columns are handled left to right, and each step sees the ends that earlier ones moved. In the
// both-loose case, column 0 shifts the row by 30 - 20 = 10, turning its 45 into 55; column 1 then
// finds the table's 40 below 55 and moves it there. In the case of later ends following as needed,
// the spanned 20 is pulled up to 50 but 55 stays, being already past it; column 2 then shifts it
// by 5 to 60.
TEST_F(ColumnEndsTest, CasesByFirmBitsAndEnds) {
  struct Case {
    const char* what;
    Ends table, row;
    // The row is an output too: its ends may be shifted, pulled up or lowered, while its flags are
    // left alone.
    Ends want_table, want_row;
  } const cases[] = {
      {"a wider second column moves the table's ends", {{F, 10}, {F, 20}, {F, 30}}, {{F, 10}, {F, 25}, {F, 35}},
       {{F, 10}, {F, 25}, {F, 35}}, {{F, 10}, {F, 25}, {F, 35}}},
      {"a narrower one moves the row's", {{F, 10}, {F, 30}, {F, 40}}, {{F, 10}, {F, 25}, {F, 32}},
       {{F, 10}, {F, 30}, {F, 40}}, {{F, 10}, {F, 30}, {F, 40}}},
      {"equal ends keep the flags", {{0, 10}}, {{F | X, 10}}, {{0, 10}}, {{F | X, 10}}},
      {"firm table, loose row below: the loose run is lowered", {{F, 10}, {F, 20}, {0, 20}},
       {{0, 15}, {0, 25}, {F, 30}}, {{F, 10}, {F, 20}, {F, 30}}, {{0, 10}, {0, 20}, {F, 30}}},
      {"a spanned row end is only pulled up", {{F, 10}, {F, 30}, {F, 40}}, {{F, 10}, {F | S, 20}, {F, 25}},
       {{F, 10}, {F, 30}, {F, 40}}, {{F, 10}, {F | S, 30}, {F, 40}}},
      {"pulled up, later ends follow only as far as needed", {{0, 10}, {0, 50}, {0, 60}},
       {{0, 10}, {S, 20}, {0, 55}}, {{0, 10}, {0, 50}, {0, 60}}, {{0, 10}, {S, 50}, {0, 60}}},
      {"loose table over a firm row end: carried forward with its flags", {{0, 10}, {0, 12}, {F, 14}, {0, 30}},
       {{F | X, 20}, {0, 20}, {0, 14}, {0, 30}}, {{F | X, 20}, {0, 20}, {F, 20}, {0, 36}},
       {{F | X, 20}, {0, 20}, {0, 20}, {0, 36}}},  // column 2: the firm table end raises the row's
      {"carried forward, stopping at an end already far enough", {{0, 10}, {0, 40}}, {{F, 20}, {F, 40}},
       {{F, 20}, {0, 40}}, {{F, 20}, {F, 40}}},
      {"loose table above a firm row end: lowered with its flags", {{0, 30}, {0, 40}, {F, 50}},
       {{F | X, 20}, {F, 40}, {F, 50}}, {{F | X, 20}, {F, 40}, {F, 50}}, {{F | X, 20}, {F, 40}, {F, 50}}},
      {"a loose row run lowered from a later column", {{F, 10}, {F, 20}, {0, 30}}, {{F, 10}, {0, 25}, {F, 40}},
       {{F, 10}, {F, 20}, {F, 40}}, {{F, 10}, {0, 20}, {F, 40}}},
      {"both loose, the table wider: the row moves", {{0, 30}, {0, 40}}, {{0, 20}, {0, 45}},
       {{0, 30}, {0, 55}}, {{0, 30}, {0, 55}}},  // then the row's wider second column moves the table
      {"loose table, spanned firm row end wider: the table moves", {{0, 10}, {0, 20}}, {{F | S, 15}, {F, 25}},
       {{0, 15}, {0, 25}}, {{F | S, 15}, {F, 25}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set(TABLE, c.table);
    set(ROW, c.row);
    // One count serves both arrays, so a case must give its table and row the same number of
    // columns.
    merge(static_cast<u32>(c.table.size()));
    EXPECT_EQ(get(TABLE, static_cast<u32>(c.table.size())), c.want_table);
    EXPECT_EQ(get(ROW, static_cast<u32>(c.row.size())), c.want_row);
  }
}

TEST_F(ColumnEndsTest, NoColumnsChangeNothing) {
  set(TABLE, {{0, 10}});
  set(ROW, {{F, 20}});
  merge(0);
  EXPECT_EQ(get(TABLE, 1), (Ends{{0, 10}}));
  // The count is compared as signed, so 0xFFFFFFFF is -1 and the loop ends at once, as with 0. One
  // step would have changed the entry to a firm 20.
  merge(0xFFFFFFFF);
  EXPECT_EQ(get(TABLE, 1), (Ends{{0, 10}}));
}

}  // namespace
