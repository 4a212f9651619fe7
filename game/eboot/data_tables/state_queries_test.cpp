// Rank and points, the 62-flag set, the saved pouch's free pair, the byte +909 test, the
// settings defaults and the text alignment.
#include "game/eboot/data_tables/data_tables_test_fixture.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace data_tables_test;

// Checks the small GameState queries against tables and state planted in guest memory, with OUT as
// scratch space for results or a string address. Arguments often carry extra high bits, because
// the routines use just the low byte or halfword. Bytes next to a written range are preset and
// checked afterwards, which catches a store that is too wide or a loop that runs too far. Callees
// are faked, so their return values are chosen here and their arguments can be compared.
constexpr u32 OUT = 0x08B00000;

TEST_F(DataTablesTest, RankPointsAndThreshold) {
  for (u32 i = 0; i < 30; ++i) psp_store_u32(RANK_THRESHOLDS + 4 * i, 100 * (i + 1));
  psp_store_u32(RANK_THRESHOLDS + 120, 0xFFFFFFFF);
  // The scan stops at the first word equal to the end marker read from the table's end, so this
  // copy at entry 5 cuts the table to five thresholds.
  psp_store_u32(RANK_THRESHOLDS + 4 * 5, 0xFFFFFFFF);  // an early end marker
  u32 rank = 0;
  Calls asked;
  record(eb::record_highest_of_eight_ids::address, asked, [&rank](const Args&) { return rank; });
  struct Case {
    u32 points, rank, threshold;
  };
  // A threshold must be strictly above the points: 99 gives 100, but 100 moves on to 200. At 500
  // the scan meets the early marker and returns it.
  const Case CASES[] = {{0, 0, 100}, {99, 3, 100}, {100, 8, 200}, {499, 1, 500}, {500, 1, 0xFFFFFFFF}, {0xFFFFFFFF, 0, 0xFFFFFFFF}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.points);
    psp_store_u32(GS + 0x696EC, c.points);
    rank = c.rank;
    // The rank is stored as a single byte; the neighbouring 0xEE must survive.
    psp_store_u8(OUT + 1, 0xEE);
    run(eb::rank_points_get::address, GS, OUT, OUT + 4, OUT + 8);
    EXPECT_EQ(psp_load_u8(OUT), c.rank + 1);
    EXPECT_EQ(psp_load_u8(OUT + 1), 0xEEu);
    EXPECT_EQ(psp_load_u32(OUT + 4), c.points);
    EXPECT_EQ(psp_load_u32(OUT + 8), c.threshold);
    EXPECT_EQ(asked.back().a0, GS);
  }
  // With entry 5 back in sequence the scan passes all 30 thresholds, since 3000 is not below the
  // last one, and stops at word 30.
  psp_store_u32(RANK_THRESHOLDS + 4 * 5, 600);
  psp_store_u32(GS + 0x696EC, 3000);  // above every entry: the end marker
  run(eb::rank_points_get::address, GS, OUT, OUT + 4, OUT + 8);
  EXPECT_EQ(psp_load_u32(OUT + 8), 0xFFFFFFFFu);
}

TEST_F(DataTablesTest, Flag62Set) {
  for (const u32 n : {0u, 7u, 8u, 33u, 61u, 62u, 63u, 255u, 0x105u}) run(eb::flag62_set::address, GS, n);
  // Flag n is bit n & 7 of byte n >> 3. 0x105 is cut to 5, so byte 0 holds bits 0, 5 and 7, or
  // 0xA1; 33 is bit 1 of byte 4, and 61 is bit 5 of byte 7.
  const u8 expected[8] = {0xA1, 0x01, 0, 0, 0x02, 0, 0, 0x20};
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u8(GS + 0x44AC + i), expected[i]) << i;
  EXPECT_EQ(psp_load_u8(GS + 0x44B4), 0u);
  psp_store_u8(GS + 0x44B3, 0xE0);  // bits 62 and 63 are never counted nor tested
  EXPECT_EQ(run(eb::flag62_test::address, GS, 61), 1u);
  EXPECT_EQ(run(eb::flag62_test::address, GS, 62), 0u);
  EXPECT_EQ(run(eb::flag62_test::address, GS, 63), 0u);
  EXPECT_EQ(run(eb::flag62_test::address, GS, 0x100), 1u);
  EXPECT_EQ(run(eb::flag62_test::address, GS, 1), 0u);
  // The six are 0, 5, 7, 8, 33 and 61.
  EXPECT_EQ(run(eb::flag62_count::address, GS), 6u);
  struct Case {
    u32 n, number;
  };
  // The number is one more than the count of set flags below n, with n itself left out: 33 has 0,
  // 5, 7 and 8 below it and gives 5, while 34 gives 6. 255 is capped at 62, and 0x101 is cut to 1.
  const Case CASES[] = {{0, 1}, {1, 2}, {5, 2}, {6, 3}, {7, 3}, {8, 4}, {33, 5}, {34, 6}, {61, 6}, {62, 7}, {255, 7}, {0x101, 2}};
  for (const Case& c : CASES) EXPECT_EQ(run(eb::flag62_number::address, GS, c.n), c.number) << c.n;
  for (u32 i = 0; i < 8; ++i) psp_store_u8(GS + 0x44AC + i, 0xFF);
  EXPECT_EQ(run(eb::flag62_count::address, GS), 62u);
  EXPECT_EQ(run(eb::flag62_number::address, GS, 62), 63u);
}

TEST_F(DataTablesTest, SavedPouchFreePairAndByte909) {
  for (u32 i = 0; i < 24; ++i) psp_store_u16(GS + 0x43C8 + 4 * i, 5);
  psp_store_u16(GS + 0x43C8 + 4 * 24, 0);  // past the copy
  EXPECT_EQ(run(eb::saved_pouch_has_free_pair::address, GS), 0u);
  // Pair 23 is the last one searched, so freeing it alone tests the upper bound from inside.
  psp_store_u16(GS + 0x43C8 + 4 * 23, 0);
  psp_store_u16(GS + 0x43C8 + 4 * 23 + 2, 9);  // the count is not looked at
  EXPECT_EQ(run(eb::saved_pouch_has_free_pair::address, GS), 1u);
  const u32 CASES[][2] = {{0, 1}, {1, 1}, {2, 0}, {255, 0}};
  for (const auto& c : CASES) {
    psp_store_u8(GS + 909, c[0]);
    EXPECT_EQ(run(eb::game_state_byte909_below_2::address, GS), c[1]) << c[0];
  }
}

TEST_F(DataTablesTest, SettingsDefaults) {
  constexpr u32 WA = 0x08400000, SOUND = 0x08410000;
  psp_store_u32(WORK_AREA_PTR, WA);
  psp_store_u32(SOUND_MANAGER_PTR, SOUND);
  for (u32 i = 0; i < 14; ++i) psp_store_u8(0x0899BE20 + i, 0x10 + i);
  fake_logged(eb::language_apply::address, "language");
  fake_logged(eb::sound_mode_set::address, "mode");
  fake_logged(eb::sound_set_effect_level::address, "effect");
  fake_logged(eb::sound_set_second_level::address, "second");
  // Only the low byte of the switch is compared with 1, so 0x101 restores the language as 1 does,
  // while 0 and 2 keep it.
  for (const u32 sw : {0u, 2u, 0x101u, 1u}) {
    SCOPED_TRACE(sw);
    call_log.clear();
    for (u32 i = 0; i < 15; ++i) psp_store_u8(GS + 0x6ADD8 + i, 0xA0 + i);
    psp_store_u32(WA + WORK_AREA_LANGUAGE, 3);
    psp_store_u32(0x09A1DB50, 3);
    run(eb::settings_reset_defaults::address, GS, sw);
    const bool language = (sw & 0xFF) == 1;
    EXPECT_EQ(psp_load_u8(GS + 0x6ADD8), language ? 0x10u : 0xA0u);
    for (u32 i = 1; i < 14; ++i) EXPECT_EQ(psp_load_u8(GS + 0x6ADD8 + i), 0x10 + i);
    // Byte 14 lies just past the 14 defaults and keeps its 0xA0 + 14.
    EXPECT_EQ(psp_load_u8(GS + 0x6ADD8 + 14), 0xAEu);
    EXPECT_EQ(psp_load_u32(WA + WORK_AREA_LANGUAGE), language ? 0x10u : 3u);
    EXPECT_EQ(psp_load_u32(0x09A1DB50), language ? 0x10u : 3u);
    std::vector<call_row> expected;
    if (language) expected.push_back({"language", {WA}});
    // The sound calls must see the freshly copied defaults, not the old 0xA0 values: bytes 1, 3
    // and 2 of the settings, in that call order.
    expected.push_back({"mode", {SOUND, 0x11}});
    expected.push_back({"effect", {SOUND, 0x13}});
    expected.push_back({"second", {SOUND, 0x12}});
    std::vector<guest_call> settings;  // the log without the fixture's memcpy
    for (const guest_call& c : call_log) {
      if (c.fn != eb::memcpy::address) settings.push_back(c);
    }
    EXPECT_TRUE(calls_match(settings, expected));
  }
}

TEST_F(DataTablesTest, TextAlignment) {
  constexpr u32 TEXTS = 0x08C00000, STRING = 0x08B00000;
  psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
  u32 width = 0;
  Calls measured;
  record(eb::text_measure_lines::address, measured, [&width](const Args&) { return width; });
  struct Case {
    u32 width, x, size, centred, right;
  };
  // Each result is x - width * size / 4 or / 2, with x and size taken as signed halfwords. In the
  // last row the size is -4, so centring adds 1 to 0x7FFF and the result wraps to 0xFFFF8000.
  const Case CASES[] = {{0, 100, 14, 100, 100},
                        {15, 100, 14, 48, 0xFFFFFFFB},       // 210 / 4 = 52, 210 / 2 = 105
                        {15, 0x10064, 0x1000E, 48, 0xFFFFFFFB},
                        {15, 100, 0xFFFFFFF2, 152, 205},      // -210 / 4 = -52
                        {3, 0, 1, 0, 0xFFFFFFFF},             // 3 / 4 = 0, 3 / 2 = 1
                        {1, 0x7FFF, 0xFFFC, 0xFFFF8000, 0xFFFF8001}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.width * 1000 + c.size);
    width = c.width;
    EXPECT_EQ(run(eb::text_x_centered::address, 0, STRING, c.x, c.size), c.centred);
    EXPECT_EQ(run(eb::text_x_right_aligned::address, 0, STRING, c.x, c.size), c.right);
    // The caller passed 0 in a0, so TEXTS here shows that the routine loads the text system
    // pointer itself before measuring.
    EXPECT_EQ(measured.back().a0, TEXTS);
    EXPECT_EQ(measured.back().a1, STRING);
  }
}

}  // namespace
