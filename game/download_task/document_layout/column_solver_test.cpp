// The growth step of the column width solver and the spread of the rest.
#include <gtest/gtest.h>

#include <vector>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_column_end.h"

namespace {

namespace dt = game::download_task;

// COUNT is written and read as a byte, NEXT and LEFT as halfwords. The tests treat FLAGS as the
// start of 32 column records, 4 bytes apart.
constexpr u32 COUNT = 0x08A00000, NEXT = 0x08A00004, LEFT = 0x08A00008, FLAGS = 0x08A00100;

class ColumnSolverTest : public LayoutTest {
 protected:
  // Slots past the given values get 0x7777, so a solver that reads beyond its column count would
  // mix a large number into its sums and miss the expected widths.
  void columns(const std::vector<u32>& widths, const std::vector<u32>& prefs) {
    for (u32 i = 0; i < 32; ++i) {
      psp_store_u16(DOC + DL_DOC_STATE_COL_WIDTHS + 2 * i, i < widths.size() ? widths[i] : 0x7777);
      psp_store_u16(DOC + DL_DOC_STATE_COL_PREFS + 2 * i, i < prefs.size() ? prefs[i] : 0x7777);
    }
  }
  std::vector<u32> widths(u32 n) {
    std::vector<u32> w;
    for (u32 i = 0; i < n; ++i) w.push_back(psp_load_u16(DOC + DL_DOC_STATE_COL_WIDTHS + 2 * i));
    return w;
  }
  // The three outputs are filled with 0x55 patterns first, so a result that the step fails to
  // write cannot pass for a 0 or for the answer of an earlier call.
  void grow(u32 n, u32 extra, u32 weight) {
    psp_store_u8(COUNT, 0x55);
    psp_store_u16(NEXT, 0x5555);
    psp_store_u16(LEFT, 0x5555);
    reg(R_A0) = n;
    reg(R_A1) = COUNT;
    reg(R_A2) = extra;
    reg(R_A3) = weight;
    reg(R_T0) = NEXT;
    reg(R_T1) = LEFT;
    call(dt::dl_table_grow_step::address);
  }
  // The rest goes in a1 and the column records in a3. No expected width depends on the value put
  // in a2.
  void spread(u32 n, u32 rest) {
    reg(R_A0) = n;
    reg(R_A1) = rest;
    reg(R_A2) = 0x1234;
    reg(R_A3) = FLAGS;
    call(dt::dl_table_spread_rest::address);
  }
  u32 count() { return psp_load_u8(COUNT); }
  u32 next() { return psp_load_u16(NEXT); }
  u32 left() { return psp_load_u16(LEFT); }
};

TEST_F(ColumnSolverTest, OneStepCapsAColumnAtItsPreference) {
  columns({10, 10}, {30, 10});
  grow(2, 20, 30);  // share 20 - 0 = 20: 10 + 20 = 30
  EXPECT_EQ(widths(2), (std::vector<u32>{30, 10}));
  EXPECT_EQ(left(), 0u);
  EXPECT_EQ(count(), 0u);
  EXPECT_EQ(next(), 0u);
}

TEST_F(ColumnSolverTest, SharesErrUpwardAndGiveMoreThanIsLeft) {
  columns({10, 10, 10}, {50, 20, 10});
  // Both shares are worked out from the full 30, not from what the column before left over. They
  // add up to 31, so what is left stops at 0 instead of going to -1. NEXT is 50 + 20, the
  // preferences of the two columns still short.
  grow(3, 30, 70);  // 30 - 20*30/70 = 22 (left 8); 30 - 50*30/70 = 9 (left 0)
  EXPECT_EQ(widths(3), (std::vector<u32>{32, 19, 10}));
  EXPECT_EQ(left(), 0u);
  EXPECT_EQ(count(), 2u);
  EXPECT_EQ(next(), 70u);
}

TEST_F(ColumnSolverTest, OvershootGoesBackAndTheRestIsSpread) {
  columns({10, 10}, {20, 40});
  grow(2, 60, 60);  // 60 - 40 = 20 -> 30, back 10; 60 - 20 = 40 -> 50, back 10
  EXPECT_EQ(widths(2), (std::vector<u32>{20, 40}));
  // 60 less 20 and 40 leaves nothing, and the two overshoots of 10 come back as 20.
  EXPECT_EQ(left(), 20u);
  EXPECT_EQ(count(), 0u);
  for (u32 i = 0; i < 32; ++i) psp_store_u8(FLAGS + 4 * i, 0);
  spread(2, 20);  // 20 - 40*20/60 = 7, 20 - 20*20/60 = 14
  // The shares round up here as well: 7 + 14 hands out 21 for a rest of 20.
  EXPECT_EQ(widths(2), (std::vector<u32>{27, 54}));
  columns({20, 40}, {20, 40});
  psp_store_u8(FLAGS + DL_COLUMN_END_FLAGS, DL_COLUMN_END_FIXED_WIDTH);
  spread(2, 20);  // only the second column's weight: it takes all
  EXPECT_EQ(widths(2), (std::vector<u32>{20, 60}));
}

TEST_F(ColumnSolverTest, SpreadWithoutWeightsSharesByCount) {
  for (u32 i = 0; i < 32; ++i) psp_store_u8(FLAGS + 4 * i, 0x01);
  // With all preferences at 0 the column count serves as the divisor, and the truncated shares
  // come to nothing, so the rest of 9 is not handed out.
  columns({5, 5, 5}, {0, 0, 0});
  spread(3, 9);  // S = n = 3: each share 9 - 3*9/3 = 0
  EXPECT_EQ(widths(3), (std::vector<u32>{5, 5, 5}));
  columns({5, 5, 5}, {1, 1, 1});
  spread(3, 9);  // each 9 - 2*9/3 = 3
  EXPECT_EQ(widths(3), (std::vector<u32>{8, 8, 8}));
  columns({5}, {7});
  spread(1, 0x10003);  // R as 16 bits: 3
  EXPECT_EQ(widths(1), (std::vector<u32>{8}));
  columns({0, 0}, {1, 1});
  spread(2, 0x10004);  // 4 - 1 * 4 / 2 = 2 each, not from 65540
  EXPECT_EQ(widths(2), (std::vector<u32>{2, 2}));
}

TEST_F(ColumnSolverTest, GrowthSkipsFullColumnsAndZeroShares) {
  columns({40, 10, 10}, {30, 11, 1000});
  grow(3, 1, 1011);  // column 0 is full; 1 - 1000/1011 = 1 caps column 1; 1 - 11/1011 = 1 grows 2
  // Column 0 stays at 40 though its preference is 30: growth does not narrow a column. The other
  // two each gain 1 from an extra of 1.
  EXPECT_EQ(widths(3), (std::vector<u32>{40, 11, 11}));
  EXPECT_EQ(count(), 1u);
  EXPECT_EQ(next(), 1000u);
  EXPECT_EQ(left(), 0u);
  columns({10}, {20});
  grow(1, 0, 20);  // nothing to hand out: a share of 0 changes nothing
  EXPECT_EQ(widths(1), (std::vector<u32>{10}));
  // The column is still below its preference of 20, yet it is not counted, because it received no
  // share.
  EXPECT_EQ(count(), 0u);
  // With no columns the loop has nothing to visit, and the whole extra comes back in LEFT.
  grow(0, 5, 1);
  EXPECT_EQ(left(), 5u);
  columns({10}, {20});
  grow(1, 0x10004, 0x10014);  // E and W as 16 bits: 4 - 0 * 4 / 20 = 4
  EXPECT_EQ(widths(1), (std::vector<u32>{14}));
}

}  // namespace
