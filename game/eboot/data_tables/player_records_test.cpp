// PlayerRecords: the clear, record 0 from the local character, and the direction pick.
#include "game/eboot/data_tables/data_tables_test_fixture.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace data_tables_test;

// Checks how PlayerRecord 0 is cleared and filled, and how the direction table entry is picked.
// The sources are filled with patterns whose values give away their offset, and the target with a
// filler, so a wrong offset or a stray write shows up in the byte comparisons. The direction test
// replaces the random generator with a counting fake, which makes both the number of draws and the
// use of the fourth one visible.
constexpr u32 R0 = GS + 48;

TEST_F(DataTablesTest, ClearAndFillOwn) {
  Calls sets;
  // The odd result 0x77 shows that the routine hands back memset's own return value.
  record(eb::memset::address, sets, [](const Args&) { return 0x77; });
  EXPECT_EQ(run(eb::player_records_clear::address, GS), 0x77u);
  // 840 is 6 records of 140 bytes. The fourth argument is compared with itself because the routine
  // does not set it.
  EXPECT_EQ(sets, (std::vector<Args>{{GS + 48, 0, 840, sets[0].a3}}));

  // Character byte i holds 0x10 + i, so an expected 0x10 + 19 below means a copy from offset 19.
  for (u32 i = 0; i < 0x80; ++i) psp_store_u8(GS + 1184 + i, 0x10 + i);
  for (u32 i = 0; i < 20; ++i) psp_store_u8(GS + 0x6AC3E + i, 0xA0 + i);
  psp_store_u8(GS + 0x44BC, 0x3C);
  for (u32 i = 0; i < 5; ++i) psp_store_u8(GS + 0x69942 + i, 0xC0 + i);
  // The halfwords are 0x1200, 0x1211 and 0x1222; the record keeps their low bytes, 0x00, 0x11 and
  // 0x22.
  for (u32 i = 0; i < 3; ++i) psp_store_u16(GS + 0x677F2 + 2 * i, 0x1200 + 0x11 * i);
  for (u32 i = 0; i < 8; ++i) psp_store_u8(GS + 0x679A0 + i, 0xD0 + i);
  for (u32 i = 0; i < 140; ++i) psp_store_u8(R0 + i, 0xEE);
  // First byte of record 1, which must survive the filling of record 0.
  psp_store_u8(R0 + 140, 0x99);
  run(eb::player_record_fill_own::address, GS);
  EXPECT_EQ(psp_load_u8(R0), 1u);
  for (u32 i = 1; i < 16; ++i) EXPECT_EQ(psp_load_u8(R0 + i), 0xEEu) << i;
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u8(R0 + 16 + i), 0x10 + 19 + i) << i;
  for (u32 i = 0; i < 20; ++i) EXPECT_EQ(psp_load_u8(R0 + 21 + i), 0xA0 + i) << i;
  for (u32 i = 41; i < 44; ++i) EXPECT_EQ(psp_load_u8(R0 + i), 0xEEu) << i;
  EXPECT_EQ(psp_load_u32(R0 + 44), psp_load_u32(GS + 1212));
  EXPECT_EQ(psp_load_u8(R0 + 48), 0x10u + 32);
  EXPECT_EQ(psp_load_u8(R0 + 49), 0x10u + 33);
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(psp_load_u8(R0 + 50 + i), 0x10 + 34 + i) << i;
  // Five equipment entries of 12 bytes, following the first entry in both layouts.
  for (u32 i = 0; i < 60; ++i) EXPECT_EQ(psp_load_u8(R0 + 60 + i), 0x10 + 44 + i) << i;
  EXPECT_EQ(psp_load_u8(R0 + 120), 0x3Cu);
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u8(R0 + 121 + i), 0xC0 + i);
  EXPECT_EQ(psp_load_u8(R0 + 126), 0x00u);
  EXPECT_EQ(psp_load_u8(R0 + 127), 0x11u);
  EXPECT_EQ(psp_load_u8(R0 + 128), 0x22u);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0], (Args{R0 + 129, GS + 0x679A0, 8, 0}));
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u8(R0 + 129 + i), 0xD0 + i);
  for (u32 i = 137; i < 140; ++i) EXPECT_EQ(psp_load_u8(R0 + i), 0xEEu) << i;
  EXPECT_EQ(psp_load_u8(R0 + 140), 0x99u);
}

TEST_F(DataTablesTest, DirectionPick) {
  psp_store_u32(WORK_AREA_PTR, 0x08400000);
  u32 drawn = 0, fourth = 0;
  fake_fn(eb::random16::address, [&] {
    EXPECT_EQ(reg(R_A0), 0x08400000u);
    EXPECT_EQ(reg(R_A1), 1u);
    ++drawn;
    // The three dropped draws return 0x1233, whose low two bits are 3, so using one of them by
    // mistake would give direction 3 in the cases that expect 2 or 0.
    reg(R_V0) = drawn == 4 ? fourth : 0x1233;
  });
  for (u32 v = 0; v < 3; ++v) {
    for (u32 b = 0; b < 17; ++b) {
      // A variant has 17 rows of 4 directions, hence the stride of 68. The set top bit makes the
      // sign extension of the result visible.
      for (u32 d = 0; d < 4; ++d) psp_store_u16(0x0899CA50 + 2 * (d + 4 * b + 68 * v), 0x8000 + 0x100 * v + 0x10 * b + d);
    }
  }
  struct Case {
    u32 held, fourth, d, draws;
  };
  // 0x50 holds up and down, and up wins; 0xA0 holds left and right, and left wins. 0x0F and 0x2000
  // contain no direction bit, so a fourth draw decides by its low two bits: 6 gives 2, 0x13 gives
  // 3 and 4 gives 0.
  const Case CASES[] = {{0x10, 0, 0, 3}, {0x50, 0, 0, 3}, {0x40, 0, 1, 3}, {0xA0, 0, 2, 3}, {0x20, 0, 3, 3},
                        {0x0F, 6, 2, 4}, {0, 0x13, 3, 4}, {0x2000, 4, 0, 4}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.held);
    drawn = 0;
    fourth = c.fourth;
    psp_store_u32(0x08A62C68, c.held);
    // Only the low bytes of the arguments count: 0x102 is variant 2 and 0x10F is row 15. With d =
    // 2 the entry 0x82F2 comes back as 0xFFFF82F2.
    EXPECT_EQ(run(eb::variant_table_pick_by_direction::address, 0, 0x102, 0x10F), 0xFFFF8000u + 0x200 + 0xF0 + c.d);
    EXPECT_EQ(drawn, c.draws);
  }
}

}  // namespace
