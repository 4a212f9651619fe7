// The settings snapshot and its comparison, the low flags, the key table, and the game-state
// queries: the flag word's bits, the selection drop, the pouch search and the tails.
#include "game/eboot/data_tables/data_tables_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace data_tables_test;

// Fills guest memory with known patterns, runs one routine at a time, and checks its v0 or the
// bytes it left behind. State is planted at fixed offsets from GS, with duplicates and
// out-of-range entries placed so that a wrong bound, stride or search order changes the result.
// Callees such as memcmp are replaced by fakes that supply a result and expose the arguments they
// were given.
constexpr u32 BLOCK = GS + 0x6ADD8, SNAP = GS + 0x6AF1C;

TEST_F(DataTablesTest, SnapshotTakeAndMatch) {
  for (u32 i = 0; i < 36; ++i) psp_store_u8(BLOCK + i, 0x40 + i);
  // 0xEE lies outside the 0x40 to 0x63 pattern, so finding it still in bytes 14 and 15 shows that
  // the take skips them.
  for (u32 i = 0; i < 36; ++i) psp_store_u8(SNAP + i, 0xEE);
  run(eb::settings_snapshot_take::address, GS);
  for (u32 i = 0; i < 36; ++i) EXPECT_EQ(psp_load_u8(SNAP + i), i == 14 || i == 15 ? 0xEEu : 0x40 + i) << i;
  for (const u32 mask : {0u, 1u, 2u, 3u}) EXPECT_EQ(run(eb::settings_snapshot_matches::address, GS, mask), 1u);
  struct Case {
    u32 offset, mask1, mask2;
  };
  // Mask bit 0 notices a change in bytes 1 and 13, bit 1 in bytes 16, 32 and 35, and neither
  // notices bytes 0 and 14.
  const Case CASES[] = {{0, 1, 1}, {1, 0, 1}, {13, 0, 1}, {14, 1, 1}, {16, 1, 0}, {35, 1, 0}, {32, 1, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.offset);
    psp_store_u8(BLOCK + c.offset, 0x01);
    EXPECT_EQ(run(eb::settings_snapshot_matches::address, GS, 1), c.mask1);
    EXPECT_EQ(run(eb::settings_snapshot_matches::address, GS, 2), c.mask2);
    EXPECT_EQ(run(eb::settings_snapshot_matches::address, GS, 3), c.mask1 & c.mask2);
    EXPECT_EQ(run(eb::settings_snapshot_matches::address, GS, 0x4), 1u);
    psp_store_u8(BLOCK + c.offset, 0x40 + c.offset);
  }
  // This word is bytes 32 to 35 of the same block. Only bits 0 to 2 count: 8 gives 0, 0x80000002
  // gives 1.
  const u32 FLAGS[][2] = {{0, 0}, {1, 1}, {4, 1}, {8, 0}, {0xFFFFFFF8, 0}, {0x80000002, 1}};
  for (const auto& f : FLAGS) {
    psp_store_u32(GS + 0x6ADF8, f[0]);
    EXPECT_EQ(run(eb::settings_flags_any_low3::address, GS), f[1]) << f[0];
  }
}

TEST_F(DataTablesTest, KeyTable) {
  for (u32 i = 0; i < 62; ++i) psp_store_u32(0x0899CC08 + 4 * i, 0x1000 + i);
  psp_store_u32(0x0899CC08 + 4 * 20, 0x1005);  // a duplicate later on
  EXPECT_EQ(run(eb::key_table_get::address, 0, 0x105), 0x1005u);
  EXPECT_EQ(run(eb::key_table_get::address, 0, 60), 0x103Cu);
  psp_store_u32(0x0899CC08 - 4, 0x77);
  EXPECT_EQ(run(eb::key_table_get::address, 0, 0xFF), 0x77u);  // the low byte is signed
  // The first match wins, so 0x1005 gives 5 and not 20. The search ends at index 60: 0x103D sits
  // at 61 and gives 0, as an absent value does.
  const u32 FIND[][2] = {{0x1005, 5}, {0x1000, 0}, {0x103C, 60}, {0x103D, 0}, {0x9999, 0}};
  for (const auto& f : FIND) EXPECT_EQ(run(eb::key_table_find::address, 0, f[0]), f[1]) << f[0];
}

TEST_F(DataTablesTest, GameStateQueries) {
  psp_store_u32(GAME_STATE_PTR, GS);
  // The bits tested are 0, 3 and 5, mask 0x29; 0xFFFFFFD6 is its complement and still counts as
  // clear.
  const u32 FLAGS[][2] = {{0, 1}, {0xFFFFFFD6, 1}, {1, 0}, {8, 0}, {0x20, 0}, {0x29, 0}};
  for (const auto& f : FLAGS) {
    psp_store_u32(GS + 0x6AF14, f[0]);
    EXPECT_EQ(run(eb::state_flags_035_clear::address, 0x1234), f[1]) << f[0];
  }
  psp_store_u8(GS + 0x6992C, 2);
  run(eb::entry_select_state_reset::address, GS);
  EXPECT_EQ(psp_load_u8(GS + 0x6992C), 0u);

  constexpr u32 RECORD = 0x08B00000;
  Calls compares;
  fake_logged(eb::memcmp::address, "", [&] {
    u32 d = 0;
    for (u32 i = 0; i < reg(R_A2) && d == 0; ++i) d = psp_load_u8(reg(R_A0) + i) - psp_load_u8(reg(R_A1) + i);
    reg(R_V0) = d;
  });
  compares.bind(call_log, eb::memcmp::address, false, 3);
  for (u32 i = 0; i < 16; ++i) {
    psp_store_u8(GS + 0x6975C + 112 * 3 + i, 0x30 + i);
    psp_store_u8(RECORD + 96 + i, 0x30 + i);
  }
  struct Case {
    u32 state, in_use, selected;
    bool differ, dropped;
  };
  // The selection drops to 0xFF only with state 2, a nonzero first record byte, a selected entry
  // and equal 16-byte keys.
  const Case CASES[] = {{2, 1, 3, false, true}, {1, 1, 3, false, false}, {2, 0, 3, false, false},
                        {2, 1, 0xFF, false, false}, {2, 1, 3, true, false}, {0x102 & 0xFF, 9, 3, false, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.state * 1000 + c.selected);
    compares.clear();
    psp_store_u8(GS + 0x6992C, c.state);
    psp_store_u8(RECORD, c.in_use);
    psp_store_u8(GS + 0x6992F, c.selected);
    // Only the last key byte differs, so a compare shorter than 16 bytes would wrongly drop the
    // selection.
    psp_store_u8(RECORD + 96 + 15, c.differ ? 0 : 0x3F);
    run(eb::entry_select_drop_on_key::address, GS, RECORD);
    EXPECT_EQ(psp_load_u8(GS + 0x6992F), c.dropped ? 0xFFu : c.selected);
    if (!compares.empty()) {
      EXPECT_EQ(compares[0], (Args{GS + 0x6975C + 112 * 3, RECORD + 96, 16, 0}));
    }
  }

  for (u32 s = 0; s < 25; ++s) psp_store_u16(GS + 0x6AEA6 + 4 * s, 50 + s);
  psp_store_u16(GS + 0x6AEA6 + 4 * 7, 53);
  psp_store_u16(GS + 0x6AEA6 + 4 * 9, 0);
  // Slot 3 wins over its duplicate in 7, and only the low 16 bits of the item count. Item 74 sits
  // in slot 24, past the 24 searched, hence 255.
  const u32 FIND[][2] = {{53, 3}, {0x10000 + 53, 3}, {74, 255}, {0, 9}, {73, 23}, {999, 255}};
  for (const auto& f : FIND) EXPECT_EQ(run(eb::pouch_find_item_slot::address, GS, f[0]), f[1]) << f[0];
}

TEST_F(DataTablesTest, AreaByteAndFirstFlaggedAreTails) {
  psp_store_u32(0x09A4F060, 0x08C00000);
  Calls bytes;
  std::vector<Args> searches;
  record(eb::area_manager_byte_a3e8_get::address, bytes, [](const Args&) { return 0x7F; });
  EXPECT_EQ(run(eb::area_manager_flag_byte::address, 5), 0x7Fu);
  EXPECT_EQ(bytes[0].a0, 0x08C00000u);
  fake_fn(eb::unit_record_first_active::address, [this, &searches] {
    searches.push_back({reg(R_A0), reg(R_A1), reg(R_V1), 0});
    reg(R_V0) = 0x4242;
  });
  EXPECT_EQ(run(eb::roster_first_flagged::address, GS, 9), 0x4242u);
  // The caller's 9 is replaced by 0 in a1, and v1 must also hold GS when the callee is entered.
  EXPECT_EQ(searches, (std::vector<Args>{{GS, 0, GS, 0}}));
}

}  // namespace
