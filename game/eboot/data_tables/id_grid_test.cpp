// The id grid's bits, its range tests, the six-id flag check and the word beside the grid.
#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/data_tables/data_tables_test_fixture.h"

namespace {

using namespace data_tables_test;

// Checks the id grid routines against bit positions worked out by hand. The grid is four words at
// GRID, where an id's bit is 5 x (id - 21001) + sub, so 23 ids fill bits 0 to 114. The tests seed
// and read these words directly, which shows a wrong position even when the set and test routines
// agree with each other. The last test answers the id flags from a fake and then reads the word
// right after the grid.
constexpr u32 GRID = GS + 0x696D4;

u32 grid_bit(u32 i) { return (psp_load_u32(GRID + 4 * (i / 32)) >> (i % 32)) & 1; }

TEST_F(DataTablesTest, GridBits) {
  struct Case {
    u32 id, sub, bit;
  };
  // 21007 starts at bit 30, so its subs 1 and 2 fall on either side of a word boundary, at bits 31
  // and 32.
  const Case CASES[] = {{21001, 0, 0}, {21007, 1, 31}, {21007, 2, 32}, {21023, 4, 114}, {21011, 0, 50}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.bit);
    EXPECT_EQ(run(eb::id_grid_bit_test::address, GS, c.id, c.sub), 0u);
    run(eb::id_grid_bit_set::address, GS, c.id, c.sub);
    EXPECT_EQ(grid_bit(c.bit), 1u);
    EXPECT_EQ(run(eb::id_grid_bit_test::address, GS, c.id, c.sub), 1u);
  }
  EXPECT_EQ(psp_load_u32(GRID + 12), 1u << 18);
  // One id past each end, then two that are negative when signed. 0x80005209 is 21001 with the top
  // bit set, so an id cut to 16 bits would wrongly pass.
  for (const u32 id : {21000u, 21024u, 0xFFFFFFFFu, 0x80005209u}) {
    run(eb::id_grid_bit_set::address, GS, id, 0);
    EXPECT_EQ(run(eb::id_grid_bit_test::address, GS, id, 0), 0u) << id;
  }
  EXPECT_EQ(psp_load_u32(GRID), 0x80000001u);
  EXPECT_EQ(psp_load_u32(GRID + 4), 0x00040001u);  // bits 32 and 50
  EXPECT_EQ(psp_load_u32(GRID + 8), 0u);
  EXPECT_EQ(psp_load_u32(GRID + 12), 1u << 18);
  EXPECT_EQ(psp_load_u32(GRID - 4) | psp_load_u32(GRID + 16), 0u);
  EXPECT_EQ(run(eb::id_grid_any_bit::address, GS, 21002), 0u);
  run(eb::id_grid_bit_set::address, GS, 21003, 0);  // the next id's first bit is not 21002's
  EXPECT_EQ(run(eb::id_grid_any_bit::address, GS, 21002), 0u);
  run(eb::id_grid_bit_set::address, GS, 21004, 3);
  EXPECT_EQ(run(eb::id_grid_any_bit::address, GS, 21004), 1u);
  // Bit 9, the last of the five that 21002 owns, so the loop must get as far as sub 4.
  run(eb::id_grid_bit_set::address, GS, 21002, 4);
  EXPECT_EQ(run(eb::id_grid_any_bit::address, GS, 21002), 1u);
  EXPECT_EQ(run(eb::id_grid_any_bit::address, GS, 21005), 0u);
  EXPECT_EQ(run(eb::id_grid_any_bit::address, GS, 21000), 0u);
}

TEST_F(DataTablesTest, GridRanges) {
  // first and last are grid bits, not ids: ten ids of five bits give 0 to 49.
  struct Range {
    u32 routine, first, last;
  };
  const Range RANGES[] = {{eb::id_grid_all_21001_21010::address, 0, 49},
                          {eb::id_grid_all_21011_21015::address, 50, 74},
                          {eb::id_grid_all_21016_21023::address, 75, 114}};
  for (const Range& r : RANGES) {
    SCOPED_TRACE(r.first);
    // Only the range's own bits get set, so a pass shows that it needs none outside them.
    for (u32 i = 0; i < 4; ++i) psp_store_u32(GRID + 4 * i, 0);
    for (u32 b = r.first; b <= r.last; ++b) {
      psp_store_u32(GRID + 4 * (b / 32), psp_load_u32(GRID + 4 * (b / 32)) | (1u << (b % 32)));
    }
    EXPECT_EQ(run(r.routine, GS), 1u);
    for (const u32 clear : {r.first, r.last, (r.first + r.last) / 2}) {
      psp_store_u32(GRID + 4 * (clear / 32), psp_load_u32(GRID + 4 * (clear / 32)) & ~(1u << (clear % 32)));
      EXPECT_EQ(run(r.routine, GS), 0u) << clear;
      psp_store_u32(GRID + 4 * (clear / 32), psp_load_u32(GRID + 4 * (clear / 32)) | (1u << (clear % 32)));
    }
  }
  for (u32 i = 0; i < 4; ++i) psp_store_u32(GRID + 4 * i, 0xFFFFFFFF);
  for (const Range& r : RANGES) EXPECT_EQ(run(r.routine, GS), 1u);
}

TEST_F(DataTablesTest, SixIdFlagsAndTheWord) {
  std::set<u32> flagged{22001, 22002, 22003, 22004, 22005, 22006};
  callee_arg_list tested;
  fake_logged(eb::record_id_flag_test::address, "", [&] {
    reg(R_V0) = flagged.count(reg(R_A1)) ? 1 : 0x100;
  });
  tested.bind(call_log, eb::record_id_flag_test::address, 1);
  EXPECT_EQ(run(eb::id_flags_all_22001_22006::address, GS), 1u);
  EXPECT_EQ(tested, (std::vector<u32>{22001, 22002, 22003, 22004, 22005, 22006}));
  flagged.erase(22003);
  tested.clear();
  EXPECT_EQ(run(eb::id_flags_all_22001_22006::address, GS), 0u);
  EXPECT_EQ(tested.size(), 3u);
  // Only the sixth id is clear, so stopping after five would wrongly pass.
  flagged = {22001, 22002, 22003, 22004, 22005};
  EXPECT_EQ(run(eb::id_flags_all_22001_22006::address, GS), 0u);

  // Bits 1 and 31 are set; 33 wraps to bit 1.
  psp_store_u32(GS + 0x696E4, 0x80000002);
  const u32 CASES[][2] = {{1, 1}, {33, 1}, {0, 0}, {31, 1}, {30, 0}};
  for (const auto& c : CASES) EXPECT_EQ(run(eb::grid_flag_word_test::address, GS, c[0]), c[1]) << c[0];
}

}  // namespace
