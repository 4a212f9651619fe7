// The record sheet list's compaction and move: order kept, all three parts moved, the last entry
// cleared, gap bytes left with their slot, and out-of-range moves refused.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/menu_screens/menu_test.h"
#include "game/eboot/menu_screens_b/record_sheet_list.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

constexpr u32 GAME_STATE = 0x08B00000;

u32 sheet(u32 n) { return GAME_STATE + GAME_STATE_SHEETS + RECORD_SHEET_SIZE * n; }
u32 tag(u32 n) { return GAME_STATE + GAME_STATE_SHEET_TAGS + RECORD_SHEET_TAG_SIZE * n; }
u32 sort_word(u32 n) { return GAME_STATE + GAME_STATE_SHEET_SORT + 4 * n; }

// Bytes of a RecordSheet that no member holds.
bool gap(u32 offset) { return offset == 46 || offset == 47 || offset == 153 || (offset >= 322 && offset < 328) || offset == 1598 || offset == 1599; }

class RecordSheetListTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    fake_fn(ge::memset::address, [] {
      for (u32 i = 0; i < kit::reg(R_A2); ++i) psp_store_u8(kit::reg(R_A0) + i, kit::reg(R_A1));
      kit::reg(R_V0) = kit::reg(R_A0);
    });
  }
  // Entry n filled with the id `id` in every member byte (the first halfword non-zero) and its
  // gaps with 0xE0 + n, so that a moved entry shows its id and its slot its gap marks.
  static void entry(u32 n, u32 id) {
    for (u32 o = 0; o < RECORD_SHEET_SIZE; ++o) psp_store_u8(sheet(n) + o, gap(o) ? 0xE0 + n : id);
    for (u32 o = 0; o < RECORD_SHEET_TAG_SIZE; ++o) psp_store_u8(tag(n) + o, o == 39 ? 0xE0 + n : id);
    psp_store_u32(sort_word(n), 0x1000 + id);
  }
  static void free_entry(u32 n) {
    entry(n, 0);
  }
  // The id an entry holds when all its member bytes agree, else 0xFFFF.
  static u32 id_of(u32 n) {
    const u32 id = psp_load_u8(sheet(n));
    for (u32 o = 0; o < RECORD_SHEET_SIZE; ++o) {
      if (!gap(o) && psp_load_u8(sheet(n) + o) != id) return 0xFFFF;
    }
    for (u32 o = 0; o < 39; ++o) {
      if (psp_load_u8(tag(n) + o) != id) return 0xFFFF;
    }
    if (psp_load_u32(sort_word(n)) != 0x1000 + id && !(id == 0 && psp_load_u32(sort_word(n)) == 0)) return 0xFFFF;
    return id;
  }
  static bool gaps_of_slot(u32 n, u32 value) {
    for (u32 o = 0; o < RECORD_SHEET_SIZE; ++o) {
      if (gap(o) && psp_load_u8(sheet(n) + o) != (value & 0xFF)) return false;
    }
    return psp_load_u8(tag(n) + 39) == (value & 0xFF);
  }
  void compact() { call(ge::record_sheet_list_compact::address); }
  void move(u32 from, u32 to) {
    reg(R_A1) = from;
    reg(R_A2) = to;
    call(ge::record_sheet_list_move::address);
  }
};

TEST_F(RecordSheetListTest, CompactionKeepsOrder) {
  for (u32 n = 0; n < 96; ++n) free_entry(n);
  entry(2, 0x21);
  entry(3, 0x31);
  entry(7, 0x71);
  compact();
  EXPECT_EQ(id_of(0), 0x21u);
  EXPECT_EQ(id_of(1), 0x31u);
  EXPECT_EQ(id_of(2), 0x71u);
  EXPECT_TRUE(gaps_of_slot(0, 0xE0));  // the gaps stayed with their slots
  EXPECT_TRUE(gaps_of_slot(1, 0xE1));
  for (u32 o = 0; o < RECORD_SHEET_SIZE; ++o) EXPECT_EQ(psp_load_u8(sheet(95) + o), 0u) << o;
  for (u32 o = 0; o < RECORD_SHEET_TAG_SIZE; ++o) EXPECT_EQ(psp_load_u8(tag(95) + o), 0u) << o;
  EXPECT_EQ(psp_load_u32(sort_word(95)), 0u);
}

TEST_F(RecordSheetListTest, CompactionWithoutGapsOrEntries) {
  for (u32 n = 0; n < 96; ++n) free_entry(n);
  compact();  // an empty list: untouched
  EXPECT_TRUE(gaps_of_slot(95, 0xE0 + 95));
  entry(0, 0x11);
  entry(1, 0x12);
  compact();  // nothing before the last entry in use is free
  EXPECT_EQ(id_of(0), 0x11u);
  EXPECT_EQ(id_of(1), 0x12u);
  EXPECT_TRUE(gaps_of_slot(95, 0xE0 + 95));
  for (u32 n = 0; n < 96; ++n) entry(n, n + 1);  // a full list
  free_entry(94);
  compact();
  EXPECT_EQ(id_of(94), 96u);
  EXPECT_EQ(id_of(93), 94u);
  for (u32 o = 0; o < RECORD_SHEET_SIZE; ++o) EXPECT_EQ(psp_load_u8(sheet(95) + o), 0u) << o;
}

TEST_F(RecordSheetListTest, Moves) {
  const struct {
    u32 from, to;
    std::vector<u32> ids;  // entries 0..7 afterwards
  } CASES[] = {
      {5, 5, {1, 2, 3, 4, 5, 6, 7, 8}},
      {5, 6, {1, 2, 3, 4, 5, 6, 7, 8}},
      {5, 2, {1, 2, 6, 3, 4, 5, 7, 8}},
      {2, 6, {1, 2, 4, 5, 6, 3, 7, 8}},
      {0, 7, {2, 3, 4, 5, 6, 7, 1, 8}},
      {7, 0, {8, 1, 2, 3, 4, 5, 6, 7}},
      {4, 3, {1, 2, 3, 5, 4, 6, 7, 8}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.from * 100 + c.to);
    for (u32 n = 0; n < 8; ++n) entry(n, n + 1);
    move(c.from, c.to);
    for (u32 n = 0; n < 8; ++n) EXPECT_EQ(id_of(n), c.ids[n]) << n;
    for (u32 n = 0; n < 8; ++n) EXPECT_TRUE(gaps_of_slot(n, 0xE0 + n)) << n;
  }
}

TEST_F(RecordSheetListTest, MoveToTheEnd) {
  for (u32 n = 0; n < 96; ++n) entry(n, n + 1);
  move(90, 96);  // last
  EXPECT_EQ(id_of(95), 91u);
  EXPECT_EQ(id_of(94), 96u);
  EXPECT_EQ(id_of(90), 92u);
  move(95, 97);  // out of range: refused
  move(96, 0);
  EXPECT_EQ(id_of(95), 91u);
  EXPECT_EQ(id_of(0), 1u);
}

}  // namespace
