// The record sheet list view: the count and fill, the cleared tail, and the exchange sort by
// each mode, with its order for equal keys.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/menu_screens/menu_test.h"
#include "game/eboot/menu_screens_b/record_sheet_list.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 VIEW = 0x08A00000;

u32 sheet(u32 n) { return GAME_STATE + GAME_STATE_SHEETS + RECORD_SHEET_SIZE * n; }
u32 tag(u32 n) { return GAME_STATE + GAME_STATE_SHEET_TAGS + RECORD_SHEET_TAG_SIZE * n; }
u32 sort_word(u32 n) { return GAME_STATE + GAME_STATE_SHEET_SORT + 4 * n; }

class RecordSheetViewTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  }
  void build(u32 mode) {
    psp_store_u8(VIEW + 22, mode);
    reg(R_A0) = VIEW;
    call(ge::record_sheet_list_build::address);
  }
  // The entries of the view's positions 0..n-1, by the sheet list.
  std::vector<u32> order(u32 n) {
    std::vector<u32> v;
    for (u32 p = 0; p < n; ++p) {
      const u32 s = psp_load_u32(VIEW + 0xA730 + 4 * p);
      v.push_back((s - GAME_STATE - GAME_STATE_SHEETS) / RECORD_SHEET_SIZE);
      // The three lists stay parallel.
      EXPECT_EQ(psp_load_u32(VIEW + 0xA8B0 + 4 * p), tag(v.back())) << p;
      EXPECT_EQ(psp_load_u32(VIEW + 0xAA30 + 4 * p), psp_load_u32(sort_word(v.back()))) << p;
    }
    return v;
  }
  static void used(u32 n, u32 first) { psp_store_u16(sheet(n), first); }
};

TEST_F(RecordSheetViewTest, EmptyListClearsTheView) {
  for (u32 a = VIEW + 0xA730; a < VIEW + 0xABB0; a += 4) psp_store_u32(a, 0xFFFFFFFF);
  build(1);
  for (u32 a = VIEW + 0xA730; a < VIEW + 0xABB0; a += 4) EXPECT_EQ(psp_load_u32(a), 0u) << a;
}

TEST_F(RecordSheetViewTest, FillTakesEntriesZeroToNMinusOne) {
  const u32 COUNTS[] = {1, 8, 9, 16, 17, 95, 96};
  for (u32 n : COUNTS) {
    SCOPED_TRACE(n);
    for (u32 e = 0; e < 96; ++e) {
      used(e, e < n ? 0x100 + e : 0);
      psp_store_u32(sort_word(e), 0x5000 + e);
    }
    for (u32 a = VIEW + 0xA730; a < VIEW + 0xABB0; a += 4) psp_store_u32(a, 0xFFFFFFFF);
    build(0);
    std::vector<u32> expected;
    for (u32 e = 0; e < n; ++e) expected.push_back(e);
    EXPECT_EQ(order(n), expected);
    for (u32 p = n; p < 96; ++p) {
      EXPECT_EQ(psp_load_u32(VIEW + 0xA730 + 4 * p) | psp_load_u32(VIEW + 0xA8B0 + 4 * p) | psp_load_u32(VIEW + 0xAA30 + 4 * p), 0u) << p;
    }
  }
  // A gap: n counts the entries in use, the positions take entries 0..n-1.
  for (u32 e = 0; e < 96; ++e) used(e, 0);
  used(0, 1);
  used(2, 1);
  build(0);
  EXPECT_EQ(order(2), (std::vector<u32>{0, 1}));
  EXPECT_EQ(psp_load_u32(VIEW + 0xA730 + 8), 0u);
}

TEST_F(RecordSheetViewTest, SortModes) {
  for (u32 e = 0; e < 4; ++e) used(e, 1);
  // Mode 3: descending by sort word, with the exchange sort's order for equal keys.
  const u32 words[4] = {5, 5, 5, 9};
  for (u32 e = 0; e < 4; ++e) psp_store_u32(sort_word(e), words[e]);
  build(3);
  EXPECT_EQ(order(4), (std::vector<u32>{3, 1, 2, 0}));
  // Mode 4: newest date first; 1 January after 31 December of the year before.
  const u32 dates[4] = {0x07DA0C1F, 0x07DB0101, 0x07DA0101, 0x07DB0101};
  for (u32 e = 0; e < 4; ++e) psp_store_u32(tag(e), dates[e]);
  build(4);
  EXPECT_EQ(order(4), (std::vector<u32>{1, 3, 0, 2}));
  // Mode 1: ascending by the label byte, no label (0, written as 128) last.
  const u32 labels[4] = {0, 7, 200, 3};
  for (u32 e = 0; e < 4; ++e) psp_store_u8(tag(e) + 38, labels[e]);
  build(1);
  EXPECT_EQ(order(4), (std::vector<u32>{3, 1, 0, 2}));
  EXPECT_EQ(psp_load_u8(tag(0) + 38), 128u);
  // Mode 2: ascending by the first 16 bytes, unsigned, past zero bytes; byte 16 does not count.
  for (u32 e = 0; e < 4; ++e) {
    for (u32 b = 0; b < 18; ++b) psp_store_u8(sheet(e) + b, 1);
  }
  psp_store_u8(sheet(0) + 15, 0x80);
  psp_store_u8(sheet(1) + 3, 0);      // a zero byte does not end the comparison
  psp_store_u8(sheet(1) + 15, 0x90);
  psp_store_u8(sheet(2) + 16, 5);     // past the key: 3's smaller byte 16 does not count
  psp_store_u8(sheet(3) + 16, 0);
  psp_store_u8(sheet(3) + 17, 9);
  build(2);
  EXPECT_EQ(order(4), (std::vector<u32>{1, 2, 3, 0}));
  // Modes 0, 5 and -1 keep the list order.
  for (u32 mode : {0u, 5u, 0xFFu}) {
    SCOPED_TRACE(mode);
    build(mode);
    EXPECT_EQ(order(4), (std::vector<u32>{0, 1, 2, 3}));
  }
}

TEST_F(RecordSheetViewTest, OneEntryIsNotSorted) {
  used(0, 1);
  psp_store_u8(tag(0) + 38, 0);
  build(1);
  EXPECT_EQ(psp_load_u8(tag(0) + 38), 0u);
  used(1, 1);
  psp_store_u8(tag(1) + 38, 0);
  build(1);
  EXPECT_EQ(psp_load_u8(tag(0) + 38), 128u);
  EXPECT_EQ(psp_load_u8(tag(1) + 38), 128u);
}

}  // namespace
