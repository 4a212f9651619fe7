// Slot items (records, counts, fitting, adding, removing, cells, equality), the piece level
// cap, upgrade band, cost and rating, and the trade values built on them.
#include "game/eboot/data_tables/equip_tables_test_fixture.h"

namespace {

using namespace equip_tables_test;

// These tests build equipment records and their tables in guest memory, then run the slot, level
// and trade routines on them. The routines lean on each other: the cost asks for the band, the
// band asks for the cap, and the trade value adds costs and item values. A change to the cap
// therefore shows up in several tests. The inherited progress value answers the game progress
// test, and progress_args and piece_gets log the arguments of the calls made.
class EquipSlotsTest : public EquipTablesTest {
 protected:
  // The three item ids are halfwords from +6, which puts the end of the record at +12.
  static u32 items(u32 r, u32 j) { return psp_load_u16(r + 6 + 2 * j); }
  static void thresholds(u32 kind, u32 id, std::initializer_list<u32> t) {
    u32 i = 0;
    // Writes the bytes from +20 on. Bytes not listed keep their old values, so callers pass all
    // seven.
    for (const u32 v : t) psp_store_u8(piece(kind, id) + 20 + i++, v);
  }
};

TEST_F(EquipSlotsTest, SlotItemRecordsCountsAndFit) {
  // Item 0x40 has no record index yet, so the result is 0. The upper half of 0x20040 is dropped.
  EXPECT_EQ(run(eb::slot_item_record_get::address, CTX, 0x20040), 0u);
  slot_item(0x40, 7, 1, 0x02);
  EXPECT_EQ(run(eb::slot_item_record_get::address, CTX, 0x20040), SLOT_ITEM_RECORDS + 16 * 7);

  psp_store_u8(kind5(3) + 18, 2);
  psp_store_u8(kind6(3) + 12, 3);
  // Five is returned as it stands: this routine does not hold the count to the three slots a
  // record has.
  psp_store_u8(piece(4, 3) + 18, 5);
  psp_store_u8(piece(0, 3) + 18, 1);
  EXPECT_EQ(run(eb::equip_slot_count::address, CTX, slot_record(0, 5, 3)), 2u);
  EXPECT_EQ(run(eb::equip_slot_count::address, CTX, slot_record(0, 6, 3)), 3u);
  EXPECT_EQ(run(eb::equip_slot_count::address, CTX, slot_record(0, 4, 3)), 5u);
  EXPECT_EQ(run(eb::equip_slot_count::address, CTX, slot_record(0, 0, 3)), 1u);

  slot_item(0x41, 8, 1, 0x01);  // kind 5
  slot_item(0x42, 9, 1, 0x04);  // piece bit 2
  slot_item(0x43, 10, 1, 0x0B); // kinds 5, 6 and piece bit 3
  // slot_item_fits_equip passes the id sign-extended, so the record lies 32765 records below the
  // table's start. The high bits of 0xF4 are set to show that only bits 2 and 3 of the byte
  // matter.
  psp_store_u8(PIECE_TABLES[2] - 40 * 0x7FFD + 4, 0xF4);  // id 0x8003 is -32765
  psp_store_u8(piece(1, 3) + 4, 0xF8);
  struct Case {
    u32 kind, id, item, fits;
  };
  // Kind 5 tests bit 0 of the item's mask and kind 6 bit 1. Pieces need a common bit among 2 and
  // 3: 0x0B and 0xF8 share bit 3, while 0x0B and 0xF4 share none of the two.
  const Case CASES[] = {{6, 3, 0x40, 1}, {5, 3, 0x40, 0}, {5, 3, 0x41, 1}, {6, 3, 0x41, 0},
                        {2, 0x8003, 0x42, 1}, {2, 0x8003, 0x43, 0}, {1, 3, 0x43, 1}, {1, 3, 0x42, 0},
                        {1, 3, 0x44, 0}, {7, 3, 0x43, 0}, {6, 3, 0x10043, 1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind * 0x1000 + c.item);
    piece_gets.clear();
    EXPECT_EQ(run(eb::slot_item_fits_equip::address, CTX, slot_record(0, c.kind, c.id), c.item), c.fits);
    // The piece record is fetched only for kinds 0-4, and only once the item is known to have a
    // record. Item 0x44 has none, so the routine stops earlier.
    if (c.kind < 5 && c.item != 0x44) {
      ASSERT_EQ(piece_gets.size(), 1u);
      EXPECT_EQ(piece_gets[0], (Args{CTX, c.kind, static_cast<u32>(static_cast<s16>(c.id)), 0}));
    } else {
      EXPECT_TRUE(piece_gets.empty());
    }
  }
}

TEST_F(EquipSlotsTest, AddAndRemoveKeepTheSlotsPacked) {
  // Starts with a gap on both sides of item 5, so the adds fill slot 0, then slot 2. The third add
  // finds no empty slot and changes nothing.
  const u32 r = slot_record(0, 1, 1, 0, 0, 5, 0);
  run(eb::equip_slot_item_add::address, CTX, r, 9);
  EXPECT_EQ(items(r, 0), 9u);
  run(eb::equip_slot_item_add::address, CTX, r, 8);
  EXPECT_EQ(items(r, 2), 8u);
  run(eb::equip_slot_item_add::address, CTX, r, 7);
  EXPECT_EQ(items(r, 0), 9u);
  EXPECT_EQ(items(r, 1), 5u);
  EXPECT_EQ(items(r, 2), 8u);
  struct Case {
    u32 a, b, c, slot, x, y, z;
  };
  // Packing also closes gaps that were there before the removal: 0, 2, 3 without slot 2 becomes 2,
  // 0, 0, and 1, 0, 3 without slot 0 moves 3 to the front.
  const Case CASES[] = {{1, 2, 3, 0, 2, 3, 0}, {1, 2, 3, 1, 1, 3, 0}, {1, 2, 3, 2, 1, 2, 0},
                        {1, 2, 0, 1, 1, 0, 0}, {0, 2, 3, 2, 2, 0, 0}, {1, 0, 3, 0, 3, 0, 0},
                        {0, 0, 3, 1, 3, 0, 0}, {1, 0, 0, 0, 0, 0, 0}, {0, 2, 0, 0, 2, 0, 0},
                        {1, 2, 3, 3, 1, 2, 3}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.a * 1000 + c.b * 100 + c.c * 10 + c.slot);
    const u32 q = slot_record(1, 1, 1, 0, c.a, c.b, c.c);
    psp_store_u16(q + 12, 0xBEEF);  // what slot 3 would clear lies past the record
    run(eb::equip_slot_item_remove::address, CTX, q, c.slot);
    EXPECT_EQ(items(q, 0), c.x);
    EXPECT_EQ(items(q, 1), c.y);
    EXPECT_EQ(items(q, 2), c.z);
  }
}

TEST_F(EquipSlotsTest, CellsAndEquality) {
  slot_item(0xA, 1, 2);
  slot_item(0xB, 2, 2);
  slot_item(0xC, 3, 1);
  slot_item(0xD, 4, 0xFF);  // a negative size writes nothing
  struct Case {
    u32 s0, s1, s2, x, y, z;
  };
  // Each item takes as many cells as its size until three are filled: 0xA and 0xB, both of size 2,
  // give A, A, B. Item 0xE has no record and takes no cell, so the next item starts at the first
  // one.
  const Case CASES[] = {{0xA, 0xC, 0, 0xA, 0xA, 0xC}, {0xA, 0xB, 0, 0xA, 0xA, 0xB}, {0, 0xC, 0xA, 0xC, 0xA, 0xA},
                        {0xE, 0xC, 0, 0xC, 0, 0},     {0xD, 0, 0xC, 0xC, 0, 0},     {0, 0, 0, 0, 0, 0},
                        {0xC, 0xC, 0xC, 0xC, 0xC, 0xC}};
  constexpr u32 CELLS = 0x08B30000;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.s0 * 0x100 + c.s1 * 0x10 + c.s2);
    // The first three cells must be cleared by the routine itself, and the fourth must keep
    // 0x5555, which shows that writing stops at the third.
    for (u32 i = 0; i < 4; ++i) psp_store_u16(CELLS + 2 * i, 0x5555);
    run(eb::equip_slot_cells_expand::address, CTX, slot_record(0, 1, 1, 0, c.s0, c.s1, c.s2), CELLS);
    EXPECT_EQ(psp_load_u16(CELLS), c.x);
    EXPECT_EQ(psp_load_u16(CELLS + 2), c.y);
    EXPECT_EQ(psp_load_u16(CELLS + 4), c.z);
    EXPECT_EQ(psp_load_u16(CELLS + 6), 0x5555u);
  }
  const u32 a = slot_record(0, 3, 4, 5, 6, 7, 8);
  // Flips one bit in each byte from +1 to the end in turn, on a freshly built record, so that
  // every compared byte is shown to matter alone.
  for (u32 at = 1; at < 12; ++at) {
    SCOPED_TRACE(at);
    const u32 b = slot_record(1, 3, 4, 5, 6, 7, 8);
    EXPECT_EQ(run(eb::equip_record_equal::address, CTX, a, b), 1u);
    psp_store_u8(b + at, psp_load_u8(b + at) ^ 0x40);
    EXPECT_EQ(run(eb::equip_record_equal::address, CTX, a, b), 0u);
  }
  const u32 b = slot_record(1, 3, 4, 5, 6, 7, 8);
  psp_store_u8(b, 0x12);  // byte +0 is not compared
  EXPECT_EQ(run(eb::equip_record_equal::address, CTX, a, b), 1u);
}

TEST_F(EquipSlotsTest, LevelCapBandCostAndRating) {
  // The cap is the largest of the first six thresholds less one, 12 - 1 = 11. With progress the
  // seventh joins in and gives 15 - 1 = 14.
  thresholds(2, 5, {2, 4, 6, 8, 10, 12, 15});
  psp_store_u32(piece(2, 5) + 8, 1000);
  psp_store_u8(piece(2, 5) + 12, 40);
  for (u32 b = 0; b < 7; ++b) {
    // Each band has its own factor, so the cost reveals the band: band 2 gives 1000 x 2.5 + 0.75 =
    // 2500.75, truncated to 2500.
    psp_store_float(UPGRADE_BAND_FACTORS + 8 * b, 0.5f + b);
    psp_store_float(UPGRADE_BAND_FACTORS + 8 * b + 4, 0.75f);
  }
  struct Case {
    const char* what;
    u32 level, progress, cap, band, cost, rating;
  };
  // The band is that of the next level. From level 1 the next is 2, which is not below the first
  // threshold 2, hence band 1. The rating holds the level to the cap: at level 12 it is 40 + 2 x
  // 11 = 62. For 0x1FF the next level wraps to 0, but the rating reads level 255 and holds it to
  // 14.
  const Case CASES[] = {
      {"level 3", 3, 0, 11, 2, 2500, 46},
      {"level 0", 0, 0, 11, 0, 500, 40},
      {"level 1 next 2: band 1", 1, 0, 11, 1, 1500, 42},
      {"level 10 next 11", 10, 0, 11, 5, 5500, 60},
      {"level 11 past the cap", 11, 0, 11, 0xFFFFFFFF, 0, 62},
      {"level 11 with progress", 11, 1, 14, 6, 6500, 62},
      {"level 12 above the cap", 12, 0, 11, 0xFFFFFFFF, 0, 62},
      {"progress 2 is not 1 for the cap", 10, 2, 11, 5, 5500, 60},
      {"the level's next is a byte", 0x1FF, 1, 14, 0, 500, 40 + 28},
      {"the level's low byte", 0x203, 0, 11, 2, 2500, 46},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    progress = c.progress;
    const u32 r = slot_record(0, 2, 5, c.level);
    EXPECT_EQ(run(eb::equip_piece_level_cap::address, CTX, r), c.cap);
    EXPECT_EQ(run(eb::equip_piece_upgrade_band::address, CTX, r), c.band);
    EXPECT_EQ(run(eb::equip_piece_upgrade_cost::address, CTX, r), c.cost);
    EXPECT_EQ(run(eb::equip_piece_rating::address, CTX, r), c.rating);
  }
  EXPECT_EQ(progress_args.front(), (Args{GS, 14, 0, 0}));
}

TEST_F(EquipSlotsTest, CapEdgesAndKindsWithoutLevels) {
  struct Case {
    const char* what;
    std::initializer_list<u32> t;
    u32 progress, cap;
  };
  // One is taken from the largest threshold before the limit of 63 is applied, so 64 and 65 both
  // give 63. A largest threshold of zero stays 0 and does not wrap to 255.
  const Case CASES[] = {
      {"all zero", {0, 0, 0, 0, 0, 0, 0}, 1, 0},  {"200 caps at 63", {0, 0, 200, 0, 0, 0, 0}, 0, 63},
      {"64 gives 63", {64, 0, 0, 0, 0, 0, 0}, 0, 63}, {"65 caps", {0, 0, 0, 0, 0, 65, 0}, 0, 63},
      {"T6 only with progress", {0, 0, 0, 0, 0, 0, 9}, 1, 8}, {"T6 ignored", {0, 0, 0, 0, 0, 0, 9}, 0, 0},
      {"T6 below", {7, 0, 0, 0, 0, 0, 3}, 1, 6}, {"one", {1, 0, 0, 0, 0, 0, 0}, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    thresholds(1, 2, c.t);
    psp_store_u32(piece(1, 2) + 8, 100);
    progress = c.progress;
    const u32 r = slot_record(0, 1, 2, 0);
    EXPECT_EQ(run(eb::equip_piece_level_cap::address, CTX, r), c.cap);
    // A cap of 0 means no next level even at level 0, so the band is -1 and the cost is 0.
    if (c.cap == 0) {
      EXPECT_EQ(run(eb::equip_piece_upgrade_band::address, CTX, r), 0xFFFFFFFFu);
      EXPECT_EQ(run(eb::equip_piece_upgrade_cost::address, CTX, r), 0u);
    }
  }
  // Kinds 5 and above have no levels, and ask nothing.
  progress_args.clear();
  // For these kinds the band is 0, not -1, so a band of 0 alone does not mean that an upgrade
  // exists.
  for (const u32 kind : {5u, 6u, 9u}) {
    const u32 r = slot_record(0, kind, 2, 1);
    EXPECT_EQ(run(eb::equip_piece_level_cap::address, CTX, r), 0u);
    EXPECT_EQ(run(eb::equip_piece_upgrade_band::address, CTX, r), 0u);
    EXPECT_EQ(run(eb::equip_piece_upgrade_cost::address, CTX, r), 0u);
  }
  EXPECT_TRUE(progress_args.empty());
  // The rating of id 0 is 0; the price converts as an unsigned number.
  EXPECT_EQ(run(eb::equip_piece_rating::address, CTX, slot_record(0, 1, 0, 3)), 0u);
  thresholds(1, 2, {5, 0, 0, 0, 0, 0, 0});
  psp_store_u32(piece(1, 2) + 8, 0x80000000);
  psp_store_float(UPGRADE_BAND_FACTORS, 0.25f);
  psp_store_float(UPGRADE_BAND_FACTORS + 4, -1.0f);
  // 2^31 x 0.25 - 1 rounds back to 2^29 in single precision, hence 0x20000000. A signed price
  // would have made the product negative.
  EXPECT_EQ(run(eb::equip_piece_upgrade_cost::address, CTX, slot_record(0, 1, 2, 0)), 0x20000000u);
  psp_store_float(UPGRADE_BAND_FACTORS, 1.0f);
  // 2^31 - 1 rounds up to 2^31, which is out of range for a signed word, so the conversion gives
  // the largest one.
  EXPECT_EQ(run(eb::equip_piece_upgrade_cost::address, CTX, slot_record(0, 1, 2, 0)), 0x7FFFFFFFu);
}

TEST_F(EquipSlotsTest, TradeValues) {
  Calls attrs;
  u32 cls = 0;
  // cls is captured by reference, so each case can set its class without recording again.
  record(eb::equip_attr_byte::address, attrs, [&cls](const Args&) { return cls; });
  Calls prices;
  // Steps 4 and above get a price of 0 and add nothing, so level 15 totals 100 + 200 + 300 + 400 =
  // 1000.
  record(eb::equip_price_get::address, prices, [](const Args& a) { return a.a3 < 4 ? 1000u : 0u; });
  for (u32 i = 0; i < 4; ++i) psp_store_u32(0x089A5B80 + 4 * i, 1 + i);  // steps 100, 200, 300, 400
  // The class lookup takes its first argument from this word and not from the caller's context. A
  // value of its own lets the check below tell them apart.
  psp_store_u32(0x08A62C54, 0x08B50000);
  psp_store_u32(ITEM_DATA_TABLE + 24 * 0x21 + 16, 70);
  psp_store_u32(ITEM_DATA_TABLE + 24 * 0x22 + 16, 0xFFFFFFF0);
  thresholds(3, 8, {2, 4, 0, 0, 0, 0, 0});  // cap 3, bands 0, 0, 1, 1
  psp_store_u32(piece(3, 8) + 8, 1001);
  for (u32 b = 0; b < 7; ++b) {
    psp_store_float(UPGRADE_BAND_FACTORS + 8 * b, 0.0f);
    // Factors are zero, so a step costs its addend alone. Steps 0 to 3 cost 10, 20, 20 and 0,
    // because step 3 would lead to level 4, past the cap of 3.
    psp_store_float(UPGRADE_BAND_FACTORS + 8 * b + 4, 10.0f * (b + 1));
  }
  psp_store_u32(kind6(8) + 4, 3001);
  psp_store_u32(kind5(8) + 4, 501);
  struct Case {
    const char* what;
    u32 kind, id, level, s0, s1, cls, value;
  };
  // Price and step costs are summed and then halved with truncation; item values join afterwards
  // in full, so 1001 with two items of 70 gives 500 + 140. Classes 1 and 5 read the kind-6 price
  // even for a kind 5 record. Only bits 0-3 of the value count as the level there, so 0xF0 adds no
  // steps.
  const Case CASES[] = {
      {"a plain piece", 3, 8, 0, 0, 0, 0, 500},
      {"items add in full", 3, 8, 0, 0x21, 0x21, 0, 500 + 140},
      {"items wrap", 3, 8, 0, 0x22, 0x21, 0, 500 + 54},
      {"level 2: two steps", 3, 8, 2, 0, 0, 0, (1001 + 10 + 20) / 2},
      {"level 9 stops past the cap", 3, 8, 9, 0, 0, 0, (1001 + 10 + 20 + 20 + 0) / 2},
      {"id 0", 3, 0, 2, 0x21, 0, 0, 0},
      {"kind 6 class 0", 6, 8, 0x33, 0x21, 0, 0, 1500 + 70},
      {"kind 5 class 0", 5, 8, 0x33, 0, 0, 0, 250},
      {"kind 6 class 1: level steps", 6, 8, 0x23, 0, 0, 1, (3001 + 100 + 200 + 300) / 2},
      {"kind 5 class 5: the kind-6 price, steps cost 0", 5, 8, 0x2, 0, 0, 5, 3001 / 2},
      {"class 1 level 0", 6, 8, 0xF0, 0x21, 0, 1, 1500 + 70},
      {"class 1 level 15", 6, 8, 0x0F, 0, 0, 1, (3001 + 1000) / 2},
      {"kind 5 id 0", 5, 0, 1, 0x21, 0, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    cls = c.cls;
    attrs.clear();
    const u32 r = slot_record(0, c.kind, c.id, c.level, c.s0, c.s1, 0);
    const u32 routine = c.kind < 5 ? u32{eb::equip_piece_trade_value::address} : u32{eb::equip_kind56_trade_value::address};
    EXPECT_EQ(run(routine, CTX, r), c.value);
    // The steps are priced on a stack copy whose level is rewritten each time, so the caller's
    // record must come back unchanged.
    EXPECT_EQ(psp_load_u16(r + 4), c.level);  // the record keeps its level
    // Id 0 returns 0 before the class is looked up.
    if (c.kind >= 5 && c.id != 0) {
      ASSERT_EQ(attrs.size(), 1u);
      EXPECT_EQ(attrs[0], (Args{0x08B50000, c.kind, c.id, 0}));
    }
  }
  // A kind-56 routine for another kind: nothing but the items.
  cls = 0;
  EXPECT_EQ(run(eb::equip_kind56_trade_value::address, CTX, slot_record(0, 2, 8, 0, 0x21)), 70u);
  // Id 0 gives 0 even though a slot holds an item.
  EXPECT_EQ(run(eb::equip_slot_items_value::address, CTX, slot_record(0, 2, 0, 0, 0x21)), 0u);
  EXPECT_EQ(run(eb::equip_slot_items_value::address, CTX, slot_record(0, 2, 1, 0, 0, 0x21, 0x21)), 140u);
}

}  // namespace
