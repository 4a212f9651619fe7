// The draw records' slots: which records fill, the two counts from the row, the first series by
// kind (lists, kinds 93 and 190, any other kind) and the second series, up to 12 slots.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"

namespace {

namespace gs = game::game_sub;

using Slots = std::vector<std::pair<u32, u32>>;

class DrawRecordsTest : public RosterTest {
 protected:
  static u32 record(u32 i) { return GAME_STATE + GAME_STATE_DRAW_RECORDS + 40 * i; }
  static void set_record(u32 i, u32 kind, u32 row) {
    psp_store_u16(record(i), kind);
    psp_store_u16(record(i) + 2, row);
  }
  // Row R's pairs: first count pairs {c, w} x 3, then the second's.
  static void row(u32 r, std::vector<u32> pairs) {
    for (u32 k = 0; k < 12; ++k) psp_store_u8(0x09CD13F8 + 12 * r + k, pairs[k]);
  }
  static void id_list(u32 at, std::vector<std::vector<u32>> entries) {
    for (const auto& e : entries) {
      psp_store_u16(at, e[0]);
      psp_store_u8(at + 2, e[1]);
      psp_store_u8(at + 3, e[2]);
      at += 4;
    }
    psp_store_u16(at, 0);
  }
  static Slots slots(u32 i) {
    Slots s;
    for (u32 k = 0; k < 12; ++k) {
      const u32 id = psp_load_u16(record(i) + 4 + 2 * k);
      if (id == 0) break;
      s.push_back({id, psp_load_u8(record(i) + 28 + k)});
    }
    return s;
  }
  void fill() { call(gs::draw_records_fill::address); }
};

TEST_F(DrawRecordsTest, OnlyRecordsWithAKindAndEmptySlotsFill) {
  row(0, {2, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  set_record(0, 0, 0);
  set_record(1, 500, 0);
  psp_store_u16(record(1) + 4, 7);  // already filled
  set_record(2, 500, 0);
  randoms = {0, 0};
  fill();
  EXPECT_TRUE(slots(0).empty());
  EXPECT_EQ(slots(1), (Slots{{7, 0}}));
  // Any other kind: c1 slots of the kind with count 1, no draws of its own; then the second
  // count (no pick: 0).
  EXPECT_EQ(slots(2), (Slots{{500, 1}, {500, 1}}));
  EXPECT_EQ(draws, 2u);
}

TEST_F(DrawRecordsTest, KindListsAndTheSecondSeries) {
  // Row 1: first count 1 (w 40) or 3 (w 60); second count 2 (w 100).
  row(1, {1, 40, 3, 60, 0, 0, 2, 100, 0, 0, 0, 0});
  id_list(0x09CD1388, {{61, 30, 1}, {62, 70, 5}});
  id_list(0x09CD12F8, {{81, 50, 9}});
  set_record(0, 195, 1);
  // First count: 45 - 40 = 5 < 60: 3 draws: 10 (61), 130 (30 - 30 = 0 < 70: 62), 99 (69 < 70: 62).
  // Second count 2: 49 (81), 50 (nothing).
  randoms = {45, 10, 130, 99, 0, 49, 150};
  fill();
  EXPECT_EQ(slots(0), (Slots{{61, 1}, {62, 5}, {62, 5}, {81, 9}}));
  EXPECT_TRUE(randoms.empty());
}

TEST_F(DrawRecordsTest, KindsNinetyThreeAndOneNinetyDrawTheirCounts) {
  row(0, {2, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const u8 pairs93[7] = {4, 50, 6, 30, 8, 10, 99};
  for (u32 k = 0; k < 7; ++k) psp_store_u8(0x09CD1420 + k, pairs93[k]);
  const u8 pairs190[7] = {1, 100, 0, 0, 0, 0, 77};
  for (u32 k = 0; k < 7; ++k) psp_store_u8(0x09CD1428 + k, pairs190[k]);
  set_record(0, 93, 0);
  set_record(1, 190, 0);
  // Record 0: c1 2; counts: 60 (60 - 50 = 10 < 30: 6), 95 (95 - 90 = 5: none: the fallback 99).
  // Record 1: c1 2; counts 0, 0 (1 each).
  randoms = {0, 60, 95, 0, 0, 0, 0, 0};
  fill();
  EXPECT_EQ(slots(0), (Slots{{93, 6}, {93, 99}}));
  EXPECT_EQ(slots(1), (Slots{{190, 1}, {190, 1}}));
}

TEST_F(DrawRecordsTest, NoMoreThanTwelveSlots) {
  row(0, {9, 100, 0, 0, 0, 0, 9, 100, 0, 0, 0, 0});
  id_list(0x09CD12F8, {{81, 100, 1}});
  set_record(0, 500, 0);
  psp_store_u16(record(1), 0);
  randoms.assign(10, 0);
  fill();
  EXPECT_EQ(slots(0).size(), 12u);
  EXPECT_EQ(slots(0)[8], (std::pair<u32, u32>{500, 1}));
  EXPECT_EQ(slots(0)[9], (std::pair<u32, u32>{81, 1}));
  EXPECT_EQ(psp_load_u16(record(1)), 0u);  // the next record untouched
}

}  // namespace
