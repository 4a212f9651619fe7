// Equipment points and stats: signed-byte point sums over pairs and slot items through the kind
// cases, the multiplied slot-3 points, used and free slots, the fourteen stats from either set
// of records, the kind-6 value with its bonuses and the kind-5 pair values.
#include "game/eboot/data_tables/equip_tables_test_fixture.h"

namespace {

using namespace equip_tables_test;

constexpr u32 CHR = 0x08B20000;  // a character object

// Each test writes the guest records a routine reads, runs the routine at its guest address and
// compares the returned register value. The fixture supplies what the routines need from
// elsewhere: the two tables their kind and stat cases jump through, and an answer for the class
// lookup. Tests share nothing but the layout helpers, so a changed field offset has to follow here
// as well.
class EquipPointsTest : public EquipTablesTest {
 protected:
  void SetUp() override {
    EquipTablesTest::SetUp();
    // Indexed by kind, 0 to 6. Kinds 0-4 share the first target, which adds the piece's own pairs,
    // and kinds 5 and 6 share the second, which adds slot items only.
    case_table(0x08931514, {0x0885cffc, 0x0885cffc, 0x0885cffc, 0x0885cffc, 0x0885cffc, 0x0885d0d8,
                            0x0885d0d8});
    // Indexed by stat, 0 to 13, one target for each stat.
    case_table(0x08931530, {0x0885d57c, 0x0885d5c0, 0x0885d69c, 0x0885d768, 0x0885d834, 0x0885d900,
                            0x0885d9cc, 0x0885d9e8, 0x0885da04, 0x0885da20, 0x0885da3c, 0x0885da58,
                            0x0885da74, 0x0885da90});
    // The class comes from class_byte, read at the moment of the call, so a test can change it
    // between runs without installing the fake again.
    fake_logged(eb::equip_attr_byte::address, "equip_attr_byte", [this] { reg(R_V0) = class_byte; });
    attr_args.bind(call_log, eb::equip_attr_byte::address, false, 3);
  }
  // Pair p of the piece record: key and points.
  static void piece_pair(u32 kind, u32 id, u32 p, u32 key, u32 points) {
    // Key and points alternate from +30, so five pairs fill +30 to +39, the end of the 40-byte
    // record. A p of 5 would write into the next record.
    psp_store_u8(piece(kind, id) + 30 + 2 * p, key);
    psp_store_u8(piece(kind, id) + 31 + 2 * p, points);
  }
  static void item_pair(u32 s, u32 p, u32 key, u32 points) {
    // Four pairs fill +8 to +15, the end of the 16-byte slot item record, so p must stay below 4.
    psp_store_u8(s + 8 + 2 * p, key);
    psp_store_u8(s + 9 + 2 * p, points);
  }
  u32 points(u32 record, u32 key) { return run(eb::equip_kind_dispatch_d::address, CTX, record, key); }
  u32 class_byte = 0;
  Calls attr_args;
};

TEST_F(EquipPointsTest, PointsSumPairsAndSlotItemsAsSignedBytes) {
  struct Case {
    const char* what;
    u32 kind, id, pair_points, pairs, item_points, key, result;
  };
  // The total is kept as a signed byte. 5 x 100 = 500 is 0x1F4, whose low byte 0xF4 is -12, and 2
  // x -100 = -200 wraps to 56. In the mixed cases, two pairs of 3 give 6.
  const Case CASES[] = {
      {"five pairs of 100 wrap", 2, 3, 100, 5, 0, 7, 0xFFFFFFF4},
      {"two pairs of -100 wrap", 2, 3, 0x9C, 2, 0, 7, 56},
      {"pairs and items", 0, 4, 3, 2, 10, 7, 6 + 20},
      {"only the key's low byte counts", 4, 1, 3, 1, 10, 0x107, 3 + 20},
      {"kind 5 takes its slots only", 5, 4, 3, 2, 10, 7, 20},
      {"kind 6 takes its slots only", 6, 4, 3, 2, 10, 7, 20},
      {"id 0 gives nothing", 0, 0, 3, 2, 10, 7, 0},
      {"kind 7 gives nothing", 7, 4, 3, 2, 10, 7, 0},
      {"another key", 1, 4, 3, 2, 10, 8, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    // All five piece tables get the pairs, whatever kind is under test, and so does record 0 in
    // the id 0 case. A zero result therefore comes from the kind or id check and not from empty
    // data. Pairs past c.pairs carry key 9 with the same points, so ignoring the key would change
    // the sum.
    for (u32 k = 0; k < 5; ++k)
      for (u32 p = 0; p < 5; ++p) piece_pair(k, c.id, p, p < c.pairs ? 7 : 9, c.pair_points);
    const u32 s = slot_item(500, 3, 1);
    item_pair(s, 0, 9, 50);
    item_pair(s, 1, 7, c.item_points);
    item_pair(s, 3, 7, 0);
    slot_item(501, 0, 0);  // no record: adds nothing
    // Item 500 sits in slots 0 and 2, so its points count twice: 10 gives 20.
    const u32 r = slot_record(0, c.kind, c.id, 0, 500, 501, 500);
    EXPECT_EQ(points(r, c.key), c.result);
  }
}

TEST_F(EquipPointsTest, SlotItemPointsAddEveryMatchingPair) {
  const u32 s = slot_item(0x1234, 2, 1);
  item_pair(s, 0, 7, 0x80);
  item_pair(s, 1, 7, 0xFF);
  item_pair(s, 2, 6, 5);
  item_pair(s, 3, 7, 4);
  // Only the low halfword of the item id and the low byte of the key are used: 0x51234 finds item
  // 0x1234 and 0x307 matches key 7.
  EXPECT_EQ(run(eb::equip_slot_item_points::address, CTX, 0x51234, 0x307), 0xFFFFFF83u);  // -128 - 1 wraps to 127, + 4 to -125
  EXPECT_EQ(run(eb::equip_slot_item_points::address, CTX, 0x1234, 6), 5u);
  EXPECT_EQ(run(eb::equip_slot_item_points::address, CTX, 0x1235, 7), 0u);  // no record
}

TEST_F(EquipPointsTest, SlotThreePointsScaleByKeyOneRecords) {
  struct Case {
    u32 points, key1_records, result;
  };
  // The result is points x (1 + the key 1 total), cut to a signed byte. 5 x 5 = 25, while 30 x 5 =
  // 150 is 0x96 and comes back as -106.
  const Case CASES[] = {{5, 4, 25}, {30, 4, 0xFFFFFF96}, {30, 5, 0xFFFFFFB4}, {0, 6, 0}, {7, 0, 7}, {2, 6, 14}};
  // Six consecutive 12-byte equipment records from +1256, so slot 3 is the one at +1292.
  static constexpr u32 OFFSETS[6] = {1256, 1268, 1280, 1292, 1304, 1316};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.points * 10 + c.key1_records);
    // Record k is of kind 0 with id 1 + k; key 9 on the slot-3 record gives its points, key 1
    // on the first key1_records records (the slot-3 record last) gives 1.
    for (u32 k = 0; k < 6; ++k) {
      const u32 r = CHR + OFFSETS[k];
      psp_store_u8(r + 1, 0);
      psp_store_u16(r + 2, 1 + k);
      // Clears what the previous case left in the record, as the tables keep their contents
      // through the loop.
      for (u32 p = 0; p < 5; ++p) piece_pair(0, 1 + k, p, 0, 0);
      // Slots 0, 1, 2, 4 and 5 take places 0 to 4 and slot 3 takes place 5. Only a count of 6 puts
      // key 1 on the slot-3 record too, and 2 x (1 + 6) = 14 shows that it counts there.
      const u32 order = k == 3 ? 5 : (k < 3 ? k : k - 1);
      if (order < c.key1_records) piece_pair(0, 1 + k, 0, 1, 1);
    }
    // Id 4 is the slot-3 record. Pair 1 is used because pair 0 may already hold key 1.
    piece_pair(0, 4, 1, 9, c.points);
    EXPECT_EQ(run(eb::equip_slot3_points_scaled::address, CTX, CHR, 0x109), c.result);
  }
}

TEST_F(EquipPointsTest, UsedAndFreeSlots) {
  struct Case {
    const char* what;
    u32 kind, slots, s0, s1, s2, used, free;
  };
  // Items: 600 size 1, 601 size 2, 602 size 3, 603 size 0, 604 size 4, 605 no record, 606 size -1.
  slot_item(600, 1, 1);
  slot_item(601, 2, 2);
  slot_item(602, 3, 3);
  slot_item(603, 4, 0);
  slot_item(604, 5, 4);
  slot_item(606, 6, 0xFF);
  // Free slots are the slot count, held to three, less the sizes of the items within those slots,
  // and not below zero. Sizes outside the normal range count as one, except that -1 gives a slot
  // back: 2 + 1 - 1 = 2. With one usable slot, items in slots 1 and 2 are not subtracted, yet the
  // used count still includes them.
  const Case CASES[] = {
      {"five slots give three", 1, 5, 0, 0, 0, 0, 3},
      {"a size-3 item fills them", 1, 5, 602, 0, 0, 1, 0},
      {"too many never negative", 1, 3, 602, 601, 0, 2, 0},
      {"size 0, size 4 and no record count one", 1, 3, 603, 604, 605, 3, 0},
      {"size 0 counts one", 1, 3, 603, 0, 0, 1, 2},
      {"size 4 counts one", 1, 3, 0, 604, 0, 1, 2},
      {"a missing record counts one", 1, 3, 0, 0, 605, 1, 2},
      {"a negative size counts as itself", 1, 2, 606, 600, 0, 2, 2},
      {"items past the usable slots", 1, 1, 600, 601, 602, 3, 0},
      {"items past one usable slot", 1, 1, 0, 602, 602, 2, 1},
      {"no slots", 1, 0, 600, 0, 0, 1, 0},
      {"a negative slot count", 1, 0x80, 0, 0, 0, 0, 0},
      {"kind 5", 5, 2, 600, 0, 0, 1, 1},
      {"kind 6", 6, 3, 601, 0, 0, 1, 1},
      {"kind 7", 7, 3, 0, 0, 0, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    // The same count goes into all three tables, so the kind under test alone decides which is
    // read. Kind 7 gives 0 although every table says 3.
    psp_store_u8(piece(1, 9) + 18, c.slots);
    psp_store_u8(kind5(9) + 18, c.slots);
    psp_store_u8(kind6(9) + 12, c.slots);
    const u32 r = slot_record(0, c.kind, 9, 0, c.s0, c.s1, c.s2);
    EXPECT_EQ(run(eb::equip_used_slot_count::address, CTX, r), c.used);
    EXPECT_EQ(run(eb::game_data_byte1_query::address, CTX, r), c.free);
  }
  // The used count looks at the slots alone: kind 0 with id 0 still gives 2.
  EXPECT_EQ(run(eb::equip_used_slot_count::address, CTX, slot_record(1, 0, 0, 0, 5, 0, 5)), 2u);
}

// The six records of a set: slot 0 kind 6 or 5 with id 30, slots 1-5 ids 1-5 of the kinds
// whose tables the stats read for those slots.
void equip_set(u32 base, u32 kind0, u32 id_shift = 0) {
  static constexpr u32 KIND_OF_SLOT[6] = {0, 4, 0, 1, 2, 3};
  for (u32 k = 0; k < 6; ++k) {
    psp_store_u8(base + 12 * k + 1, k == 0 ? kind0 : KIND_OF_SLOT[k]);
    // id_shift moves slots 1-5 to other records, while slot 0 keeps id 30.
    psp_store_u16(base + 12 * k + 2, k == 0 ? 30 : k + id_shift);
    psp_store_u16(base + 12 * k + 4, 0);
  }
}

TEST_F(EquipPointsTest, StatsReadTheSetTheSourceSelects) {
  // Byte +13 of the fixed table of each slot: slot k id k gives 10 * k, id k + 10 gives 100 * k.
  static constexpr u32 SLOT_TABLES[6] = {0, 0x08973834, 0x08963254, 0x08967674, 0x0896B814, 0x0896F84C};
  for (u32 k = 1; k < 6; ++k) {
    psp_store_u8(SLOT_TABLES[k] + 40 * k + 13, 10 * k);
    // The shifted ids sum to 20 x (1 + 2 + 3 + 4 + 5) = 300, against 10 x 15 = 150 for the plain
    // ids, so the result tells which set was read.
    psp_store_u8(SLOT_TABLES[k] + 40 * (k + 10) + 13, 20 * k);
  }
  equip_set(CHR + 1256, 5, 10);   // the character's own set: 300
  equip_set(GS + 1216, 5);        // GameState's: 150
  struct Case {
    const char* what;
    u32 player, local, mode, source, result;
  };
  // GameState's set is read only when the character is the local player, the source's low byte is
  // not 1 and mode bits 0x4 and 0x8 are both clear. 0xF3 has neither bit.
  const Case CASES[] = {
      {"local player: GameState's set", 2, 2, 0, 0, 150},
      {"source flag 1", 2, 2, 0, 1, 300},
      {"only the flag's low byte", 2, 2, 0, 0x101, 300},
      {"source 2 is not 1", 2, 2, 0, 2, 150},
      {"mode bit 0x4", 2, 2, 0x4, 0, 300},
      {"mode bit 0x8", 2, 2, 0x8, 0, 300},
      {"other mode bits", 2, 2, 0xF3, 0, 150},
      {"another player", 3, 2, 0, 0, 300},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    psp_store_u16(CHR + 486, c.player);
    psp_store_u8(GS + 40, c.local);
    psp_store_u32(GS + 0x6AF14, c.mode);
    EXPECT_EQ(run(eb::character_equip_stat::address, CTX, CHR, 0x302, c.source), c.result);
  }
}

TEST_F(EquipPointsTest, EveryStatThroughItsCase) {
  static constexpr u32 SLOT_TABLES[6] = {0, 0x08973834, 0x08963254, 0x08967674, 0x0896B814, 0x0896F84C};
  psp_store_u16(CHR + 486, 1);  // not the local player: the character's set
  equip_set(CHR + 1256, 5);
  psp_store_u16(CHR + 1256 + 12 * 2 + 2, 0);  // slot 2 empty: record 0 of its table is read
  for (u32 k = 1; k < 6; ++k) {
    const u32 id = k == 2 ? 0 : k;
    // Each byte sums to b x 15 over the five slots. Byte +15 alone is negative, which shows the
    // sign extension; the others reach at most 17 x 5 = 85.
    for (u32 b = 13; b <= 17; ++b) psp_store_u8(SLOT_TABLES[k] + 40 * id + b, b == 15 ? 0xF0 + k : b * k);
    // Slot 2's record 0 gets a rating of 22, which stat 1 must leave out because a piece with id 0
    // rates 0.
    psp_store_u8(SLOT_TABLES[k] + 40 * id + 12, 20 + k);  // base rating
  }
  psp_store_u16(kind5(30) + 10, 0xFF9C);
  psp_store_u8(kind5(30) + 12, 7);
  // Two key and value pairs: key 3 holds 200 and answers stat 8, key 2 holds 77 and answers stat
  // 11. 200 comes back unsigned.
  psp_store_u8(kind5(30) + 14, 3);
  psp_store_u8(kind5(30) + 15, 200);
  psp_store_u8(kind5(30) + 16, 2);
  psp_store_u8(kind5(30) + 17, 77);
  struct Case {
    u32 stat, result;
  };
  // Stat 270 is 0x10E, which is cut to 14, just past the last case.
  const Case CASES[] = {
      {0, 0xFFFFFF9C},
      {1, 21 + 23 + 24 + 25 + 7},  // ratings at level 0 (slot 2 is empty), plus byte +12
      {2, 13 * 15},
      {3, 14 * 15},
      {4, 0xFFFFFFBF},  // five signed bytes 0xF1..0xF5: -65
      {5, 16 * 15},
      {6, 0},
      {7, 0},
      {8, 200},
      {9, 0},
      {10, 0},
      {11, 77},
      {12, 0},
      {13, 17 * 15},
      {14, 0},
      {270, 0},
      {0xFF, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.stat);
    EXPECT_EQ(run(eb::character_equip_stat::address, CTX, CHR, c.stat, 0), c.result);
  }
}

TEST_F(EquipPointsTest, KindSixStatsAndValue) {
  psp_store_u16(CHR + 486, 1);
  equip_set(CHR + 1256, 6);
  psp_store_u16(kind6(30) + 8, 95);
  psp_store_u8(kind6(30) + 3, 2);
  psp_store_u8(kind6(30) + 10, 40);
  // Byte +3 of the record is 2, so the row pointer is the third word, at +8. Rows are 24 bytes
  // apart, one for each level.
  psp_store_u32(KIND6_BONUS_ROWS + 8, 0x08B40000);
  psp_store_u16(0x08B40000 + 24 * 3, 0xFFFE);  // level 3: -2
  psp_store_u16(0x08B40000 + 24 * 0, 5);       // level 0: +5
  psp_store_u16(0x08B40000 + 24 * 15, 1);      // level 15: +1
  psp_store_u16(KIND6_FLAG10_BONUS, 0xFFF6);   // -10
  struct Case {
    const char* what;
    u32 base, flags, cls, result;
  };
  // Bits 0-3 of the value pick the level bonus, 0x10 adds the fixed bonus and 0x20 adds a share of
  // the base. The share truncates toward zero: 95 / 10 gives 9 and -95 / 10 gives -9. Class 10
  // skips all of them.
  const Case CASES[] = {
      {"class 10: the base alone", 95, 0x33, 10, 95},
      {"level 3", 95, 3, 0, 93},
      {"level 0 and flag 0x10", 95, 0x10, 0, 90},
      {"flag 0x20 class 1: a tenth", 95, 0x20, 1, 95 + 5 + 9},
      {"flag 0x20 class 0: a fifteenth", 95, 0x20, 0, 95 + 5 + 6},
      {"negative base class 1", 0xFFA1, 0x20, 1, 0xFFFFFFFF - 95 + 1 + 5 - 9},
      {"negative base class 0", 0xFFA1, 0x20, 0, 0xFFFFFFFF - 95 + 1 + 5 - 6},
      {"level 15 and every flag", 95, 0xFF, 1, 95 + 1 - 10 + 9},
      {"flags 0x40 and 0x80 add nothing", 95, 0xC0, 0, 100},
      {"sums wrap as halfwords", 0x7FFF, 0x0F, 0, 0xFFFF8000},
      {"bits above the flags add nothing", 95, 0xFF03, 0, 93},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    psp_store_u16(kind6(30) + 8, c.base);
    psp_store_u16(CHR + 1256 + 4, c.flags);
    class_byte = c.cls;
    // Cleared for each case so that the single logged lookup belongs to the run below.
    attr_args.clear();
    EXPECT_EQ(run(eb::equip_kind6_value::address, CTX, CHR + 1256), c.result);
    ASSERT_EQ(attr_args.size(), 1u);
    EXPECT_EQ(attr_args[0], (Args{CTX, 6, 30, 0}));
    EXPECT_EQ(run(eb::character_equip_stat::address, CTX, CHR, 0, 0), c.result);
  }
  // Stat 1 adds byte +10 of the kind-6 record; pieces with id 0 rate 0.
  for (u32 k = 1; k < 6; ++k) psp_store_u16(CHR + 1256 + 12 * k + 2, 0);
  EXPECT_EQ(run(eb::character_equip_stat::address, CTX, CHR, 1, 0), 40u);
  // With kind 5 the routine returns -1 and does not look up the class.
  psp_store_u8(CHR + 1256 + 1, 5);
  attr_args.clear();
  EXPECT_EQ(run(eb::equip_kind6_value::address, CTX, CHR + 1256), 0xFFFFFFFFu);
  EXPECT_TRUE(attr_args.empty());
}

TEST_F(EquipPointsTest, KindFivePairValues) {
  psp_store_u8(kind5(12) + 14, 3);
  psp_store_u8(kind5(12) + 15, 0xC8);
  psp_store_u8(kind5(12) + 16, 1);
  psp_store_u8(kind5(12) + 17, 0x90);
  struct Case {
    u32 kind, id, key, a, b;
  };
  // Kind, id and key are compared as halfwords: 0x10003 matches key 3, but 0x103 does not. Values
  // return unsigned, so 0xC8 is 200.
  const Case CASES[] = {{5, 12, 3, 0xC8, 0},       {5, 12, 1, 0, 0x90},   {0x10005, 0x1000C, 0x10003, 0xC8, 0},
                        {5, 12, 0x103, 0, 0},      {0x105, 12, 3, 0, 0},  {6, 12, 3, 0, 0},
                        {5, 13, 3, 0, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind * 1000 + c.key);
    EXPECT_EQ(run(eb::equip_kind5_pair_a_value::address, CTX, c.kind, c.id, c.key), c.a);
    EXPECT_EQ(run(eb::equip_kind5_pair_b_value::address, CTX, c.kind, c.id, c.key), c.b);
  }
}

}  // namespace
