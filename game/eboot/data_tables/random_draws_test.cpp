// Random factors from one random16 draw of stream 1, and the serial counter's wrap past 0xFFFF.
#include <bit>

#include "game/eboot/data_tables/data_tables_test_fixture.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace data_tables_test;

TEST_F(DataTablesTest, RandomFactors) {
  psp_store_u32(WORK_AREA_PTR, 0x08400000);
  u32 draw = 0;
  Calls draws;
  // The draw is captured by reference, so each case changes what the next call returns.
  record(eb::random16::address, draws, [&draw](const Args&) { return draw; });
  struct Case {
    u32 draw, unit_bits, signed_bits;
  };
  const f32 milli = std::bit_cast<f32>(0x3A83126Fu), two_milli = std::bit_cast<f32>(0x3B03126Fu);
  // The first two draws have bits only above the 10-bit mask, so they count as 0 and give 0.0 and
  // -1.024. 0x3FF gives the upper ends 1.023 and 1.022, and 0x200 is the signed middle: 512 - 512
  // = 0.
  const Case CASES[] = {{0x0400, 0, std::bit_cast<u32>(-512.0f * two_milli)},
                        {0x8000, 0, std::bit_cast<u32>(-512.0f * two_milli)},
                        {0x03FF, std::bit_cast<u32>(1023.0f * milli), std::bit_cast<u32>(511.0f * two_milli)},
                        {0x0200, std::bit_cast<u32>(512.0f * milli), 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.draw);
    draw = c.draw;
    call(eb::random_unit_float::address);
    EXPECT_EQ(std::bit_cast<u32>(guest_regs.f[0]), c.unit_bits);
    call(eb::random_signed_float::address);
    EXPECT_EQ(std::bit_cast<u32>(guest_regs.f[0]), c.signed_bits);
  }
  EXPECT_NEAR(1023.0f * milli, 1.023f, 1e-6f);
  EXPECT_NEAR(-512.0f * two_milli, -1.024f, 1e-6f);
  EXPECT_EQ(draws.size(), 8u);
  // Four cases with two calls each make eight draws. Only the work area and stream 1 are checked;
  // a2 and a3 are compared with themselves.
  for (const Args& a : draws.all()) EXPECT_EQ(a, (Args{0x08400000, 1, a.a2, a.a3}));
}

TEST_F(DataTablesTest, SerialsSkipNoId) {
  psp_store_u16(GS + 44, 0x1234);
  run(eb::serial16_reset::address, GS);
  EXPECT_EQ(psp_load_u16(GS + 44), 0u);
  EXPECT_EQ(run(eb::serial16_next::address, GS), 1u);
  EXPECT_EQ(run(eb::serial16_next::address, GS), 2u);
  // From 0xFFFD the next serial is 0xFFFE. The one after would be 0xFFFF, so 0 is both stored and
  // returned.
  psp_store_u16(GS + 44, 0xFFFD);
  EXPECT_EQ(run(eb::serial16_next::address, GS), 0xFFFEu);
  EXPECT_EQ(run(eb::serial16_next::address, GS), 0u);
  EXPECT_EQ(psp_load_u16(GS + 44), 0u);
  EXPECT_EQ(run(eb::serial16_next::address, GS), 1u);
  // The wrap must not carry into the neighbouring halfword.
  EXPECT_EQ(psp_load_u16(GS + 46), 0u);
}

}  // namespace
