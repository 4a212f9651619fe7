// The carry-over's list converters: translated item stacks, the kinds' treatments, equipment
// copied with its attached items returned, the equipped slot's match, and equipment sold.
#include "game/edit_task/character_edit/edit_test_fixture.h"
#include "game_records/eboot/equip_entry.h"

namespace {

using namespace edit_test;

// Runs the list converters on lists written into guest memory, with the game routines they call
// replaced by fakes that log their arguments. The first fixture holds the list builders and the
// fakes; the second builds on it and adds the limit table and one swap list for the in-place
// conversion. The translation fake adds 1000 to an id, so the log and the stored entries show
// which ids went through it.
constexpr u32 LIST = 0x09400000, DST = 0x09410000, INDEX_OUT = 0x09420000, STORAGE = 0x09430000, EQUIP = 0x09440000;
constexpr u32 SAVE = GAME + GAME_STATE_CHARACTER;

class ListConvertersTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIP);
    note(et::edit_item_id_convert::address, "convert", 2, [this] { reg(R_V0) = reg(R_A1) + 1000; });
    note(eb::item_store_put::address, "box", 4, [this] { reg(R_V0) = results["left"]; });
    note(eb::saved_pouch_add::address, "pouch", 3);
    note(eb::balance_add_clamped::address, "money", 2);
    // The price is 100 plus the entry's index in LIST at 12 bytes an entry, so LIST + 12 gives
    // 101.
    note(eb::equip_trade_value::address, "value", 2, [this] { reg(R_V0) = 100 + (reg(R_A1) - LIST) / 12; });
    note(eb::progress_level_set_max::address, "level14", 1);
    note(eb::progress_level_clear::address, "level0", 1);
    // This fake has to fill memory: after a sale the converter goes on to the entry's attached
    // items, and ids left there would be translated a second time.
    note(eb::memset::address, "memset", 3, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
  }
  void stack(u32 i, u32 id, u32 count) {
    psp_store_u16(LIST + 4 * i, id);
    psp_store_u16(LIST + 4 * i + 2, count);
  }
  // An entry is twelve bytes: used flag at +0, kind at +1, id at +2, parameter at +4 and three
  // attached item ids from +6.
  void entry(u32 at, u32 used, u32 kind, u32 id, u32 parameter, u32 a = 0, u32 b = 0, u32 c = 0) {
    psp_store_u8(at, used);
    psp_store_u8(at + 1, kind);
    psp_store_u16(at + 2, id);
    psp_store_u16(at + 4, parameter);
    psp_store_u16(at + 6, a);
    psp_store_u16(at + 8, b);
    psp_store_u16(at + 10, c);
  }
  void run3(u32 address, u32 a1, u32 a2, u32 a3 = 0) {
    seen.clear();
    reg(R_A0) = TASK;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    call(address);
  }
  std::string box(u32 id, u32 count) const { return "box " + signed_text(GAME) + " " + std::to_string(id) + " " + std::to_string(count) + " 65535"; }
};

TEST_F(ListConvertersTest, ItemBoxTranslatesEveryStack) {
  stack(0, 5, 3);
  stack(1, 0, 0);
  stack(2, 7, 0xFFFF);  // the count read unsigned
  run3(et::edit_import_item_box::address, LIST, 3);
  EXPECT_EQ(seen, (Log{"convert " + signed_text(TASK) + " 5", box(1005, 3), "convert " + signed_text(TASK) + " 0", box(1000, 0),
                       "convert " + signed_text(TASK) + " 7", box(1007, 65535)}));
  // The count is compared as signed, so 0xFFFFFFFF is -1 and ends the routine before its first
  // stack, as 0 does.
  for (u32 n : {0u, 0xFFFFFFFFu}) {
    run3(et::edit_import_item_box::address, LIST, n);
    EXPECT_TRUE(seen.empty());
  }
}

TEST_F(ListConvertersTest, CarriedItemsByKind) {
  // Kinds: 0 store, 1 sell, 2 drop, 7 out of the table.
  psp_store_u32(EDIT_CARRY_KIND_TABLE + 0, et::edit_carry_item_list::address + 0x6C);   // store
  // The loop jumps through this table, so it must hold inner entries of the routine: 0x09a64080 +
  // 0xA8 = 0x09a64128 here.
  psp_store_u32(EDIT_CARRY_KIND_TABLE + 4, et::edit_carry_item_list::address + 0xA8);   // sell
  psp_store_u32(EDIT_CARRY_KIND_TABLE + 8, et::edit_carry_item_list::address + 0xC4);   // drop
  const u32 kinds[][2] = {{10, 0}, {11, 1}, {12, 2}, {13, 7}};
  for (const auto& k : kinds) {
    psp_store_u8(ITEM_DATA_TABLE + 24 * k[0] + 2, k[1]);
    psp_store_u32(ITEM_DATA_TABLE + 24 * k[0] + 0x10, 0xFFFFFFFE);  // -2 each
  }
  stack(0, 10, 5);
  stack(1, 11, 3);
  stack(2, 12, 9);
  stack(3, 13, 9);
  results["left"] = 0x10002;  // two left over, in the low halfword
  run3(et::edit_carry_item_list::address, LIST, 4);
  // Item 11 sells for 3 times -2, or -6, and items 12 and 13 leave no trace. Nothing is translated
  // in this list: item 10 reaches box and pouch as 10.
  EXPECT_EQ(seen, (Log{box(10, 5), "pouch " + signed_text(STORAGE) + " 10 2", "money " + signed_text(GAME) + " -6"}));
  results["left"] = 0x10000;  // nothing left: no pouch
  run3(et::edit_carry_item_list::address, LIST, 1);
  EXPECT_EQ(seen, (Log{box(10, 5)}));
}

TEST_F(ListConvertersTest, EquipmentCopyKeepsAttachedItemsAndReturnsThem) {
  entry(LIST, 1, 3, 40, 7, 21, 0, 23);
  entry(LIST + 12, 1, 2, 0, 9, 24);  // no id: not copied, its item still returned
  entry(LIST + 24, 0, 2, 8, 9);      // not used
  // These values must survive: the attached ids of the entry that is copied, and id 66 in the two
  // whose source is passed over.
  entry(DST, 0, 0, 0, 0, 0x51, 0x52, 0x53);
  entry(DST + 12, 0, 6, 66, 6);
  entry(DST + 24, 0, 6, 66, 6);
  run3(et::edit_import_equipment_copy::address, DST, LIST, 3);
  EXPECT_EQ(seen, (Log{box(21, 1), box(23, 1), box(24, 1)}));
  EXPECT_EQ(psp_load_u8(DST), 1u);
  EXPECT_EQ(psp_load_u8(DST + 1), 3u);
  EXPECT_EQ(psp_load_u16(DST + 2), 40u);
  EXPECT_EQ(psp_load_u16(DST + 4), 7u);
  EXPECT_EQ(psp_load_u16(DST + 6), 0x51u);  // attached ids left as they were
  EXPECT_EQ(psp_load_u16(DST + 12 + 2), 66u);
  EXPECT_EQ(psp_load_u16(DST + 24 + 2), 66u);
}

TEST_F(ListConvertersTest, EquippedSlotMatchesKindIdAndParameter) {
  const u32 index = 17, b = SAVE + 0xA8 + 12 * index;
  entry(b, 1, 4, 90, 3);
  struct Case {
    u32 kind, id, parameter, index, out;
  };
  // Each case after the first changes one value of the matching one. Index 1000 is the first past
  // the box and is turned down before the box is read.
  for (const Case c : {Case{4, 90, 3, index, index}, Case{4, 90, 2, index, 0xFFFF}, Case{5, 90, 3, index, 0xFFFF},
                       Case{4, 91, 3, index, 0xFFFF}, Case{4, 0, 3, index, 0xFFFF}, Case{4, 90, 3, 1000, 0xFFFF}}) {
    SCOPED_TRACE(c.id * 100 + c.parameter);
    entry(LIST, 1, c.kind, c.id, c.parameter);
    entry(DST, 9, 0, 0, 0, 5, 5, 5);
    psp_store_u16(INDEX_OUT, 0x1234);
    reg(R_A0) = TASK;
    reg(R_A1) = DST;
    reg(R_A2) = LIST;
    reg(R_A3) = INDEX_OUT;
    reg(R_T0) = SAVE;
    reg(R_T1) = c.index;
    call(et::edit_import_equipped_slot::address);
    EXPECT_EQ(psp_load_u16(INDEX_OUT), c.out);
    const bool matched = c.out != 0xFFFF;
    EXPECT_EQ(psp_load_u16(DST + 2), matched ? 90u : 0u);
    EXPECT_EQ(psp_load_u8(DST + 1), matched ? 4u : 0u);
    EXPECT_EQ(psp_load_u16(DST + 4), matched ? 3u : 0u);
    EXPECT_EQ(psp_load_u8(DST), 9u);          // the used flag is not written
    EXPECT_EQ(psp_load_u16(DST + 6), 5u);     // nor the attached items
  }
}

TEST_F(ListConvertersTest, EquippedSlotWithoutAnIdIsEmptyEvenWhenTheBoxMatches) {
  // With all three values equal, only the separate test for id 0 can give 0xFFFF; without it the
  // slot would point at entry 3.
  entry(SAVE + 0xA8 + 12 * 3, 1, 4, 0, 3);  // a box entry that would match kind, id 0 and parameter
  entry(LIST, 1, 4, 0, 3);
  reg(R_A0) = TASK;
  reg(R_A1) = DST;
  reg(R_A2) = LIST;
  reg(R_A3) = INDEX_OUT;
  reg(R_T0) = SAVE;
  reg(R_T1) = 3;
  call(et::edit_import_equipped_slot::address);
  EXPECT_EQ(psp_load_u16(INDEX_OUT), 0xFFFFu);
}

// Nothing is written to LIST, since the sale prices each entry without looking at its used flag or
// id. The level calls stand outside the loop, so an empty list makes them too.
TEST_F(ListConvertersTest, EquipmentSoldAtLevelFourteen) {
  run3(et::edit_carry_equipment_sell::address, LIST, 2);
  EXPECT_EQ(seen, (Log{"level14 " + signed_text(GAME), "value " + signed_text(EQUIP) + " " + signed_text(LIST),
                       "money " + signed_text(GAME) + " 100", "value " + signed_text(EQUIP) + " " + signed_text(LIST + 12),
                       "money " + signed_text(GAME) + " 101", "level0 " + signed_text(GAME)}));
  run3(et::edit_carry_equipment_sell::address, LIST, 0);
  EXPECT_EQ(seen, (Log{"level14 " + signed_text(GAME), "level0 " + signed_text(GAME)}));
}

}  // namespace

namespace {

class EquipmentConvertTest : public ListConvertersTest {
 protected:
  void SetUp() override {
    ListConvertersTest::SetUp();
    // One inner entry for each kind from 0 to 6. An entry with an id and such a kind jumps through
    // this table, so even the swap and item tests need it filled.
    const u32 cases[] = {0x09a644f4, 0x09a644fc, 0x09a64504, 0x09a6450c, 0x09a64514, 0x09a6451c, 0x09a64524};
    for (u32 k = 0; k < 7; ++k) psp_store_u32(EDIT_LIMIT_TABLE + 4 * k, cases[k]);
    // Kind 1 for model 1: 40 -> 41, 50 -> none.
    psp_store_u16(EDIT_SWAP_1_MODEL1 + 0, 40);
    // A pair is four bytes, the old id and then the new one, where 0xFFFF means no counterpart.
    psp_store_u16(EDIT_SWAP_1_MODEL1 + 2, 41);
    psp_store_u16(EDIT_SWAP_1_MODEL1 + 4, 50);
    psp_store_u16(EDIT_SWAP_1_MODEL1 + 6, 0xFFFF);
  }
  void convert(u32 n, u32 old_model, u32 new_model, u32 sell) {
    seen.clear();
    reg(R_A0) = TASK;
    reg(R_A1) = LIST;
    reg(R_A2) = n;
    reg(R_A3) = old_model;
    reg(R_T0) = new_model;
    reg(R_T1) = sell;
    call(et::edit_import_equipment_convert::address);
  }
  u32 id(u32 i) { return psp_load_u16(LIST + 12 * i + 2); }
};

TEST_F(EquipmentConvertTest, EntryWithoutAnIdIsLeftAsItIs) {
  // The models differ and selling is on, yet id 0 ends the work before the swap and the items.
  entry(LIST, 1, 1, 0, 0, 7, 8, 9);
  convert(1, 0, 1, 1);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(psp_load_u16(LIST + 6), 7u);
}

TEST_F(EquipmentConvertTest, SameModelTranslatesItemsAndAppliesTheLimit) {
  // An id equal to the limit is already cleared: 170 becomes 0 and 169 stays. The first entry's
  // items are still translated, as that comes before the limit.
  entry(LIST, 1, 6, 170, 2, 5, 0, 6);  // kind 6: limit 170
  entry(LIST + 12, 1, 6, 169, 2);
  entry(LIST + 24, 1, 9, 5000, 2);    // kind 9: no limit of its own
  convert(3, 1, 1, 0);
  EXPECT_EQ(seen, (Log{"convert " + signed_text(TASK) + " 5", "convert " + signed_text(TASK) + " 6"}));
  EXPECT_EQ(psp_load_u16(LIST + 6), 1005u);
  EXPECT_EQ(psp_load_u16(LIST + 8), 0u);
  EXPECT_EQ(psp_load_u16(LIST + 10), 1006u);
  EXPECT_EQ(id(0), 0u);
  EXPECT_EQ(psp_load_u8(LIST), 1u);  // the rest of the entry kept
  EXPECT_EQ(psp_load_u16(LIST + 4), 2u);
  EXPECT_EQ(id(1), 169u);
  EXPECT_EQ(id(2), 5000u);
}

TEST_F(EquipmentConvertTest, Limits) {
  const u32 limits[] = {311, 326, 310, 304, 302, 600, 170};
  for (u32 k = 0; k < 7; ++k) {
    // The models are equal below, so no swap list is read; for kind 0, 311 becomes 0 and 310
    // stays.
    SCOPED_TRACE(k);
    entry(LIST, 1, k, limits[k], 0);
    entry(LIST + 12, 1, k, limits[k] - 1, 0);
    convert(2, 0, 0, 0);
    EXPECT_EQ(id(0), 0u);
    EXPECT_EQ(id(1), limits[k] - 1);
  }
}

TEST_F(EquipmentConvertTest, ModelSwaps) {
  entry(LIST, 1, 1, 40, 3);
  entry(LIST + 12, 1, 1, 50, 3);  // no counterpart, not sold: kept
  entry(LIST + 24, 1, 1, 60, 3);  // not in the list
  convert(3, 0, 1, 0);
  EXPECT_EQ(id(0), 41u);
  EXPECT_EQ(id(1), 50u);
  EXPECT_EQ(id(2), 60u);
  // Both models are 0 in this call, so the converter goes straight to the attached items without
  // searching a list, and 40 stays.
  entry(LIST, 1, 1, 40, 3);
  convert(1, 0, 0, 0);  // model 0's list for kind 1 is empty here
  EXPECT_EQ(id(0), 40u);
}

TEST_F(EquipmentConvertTest, NoCounterpartSoldWhenAsked) {
  entry(LIST, 1, 1, 50, 3, 21, 0, 22);
  // Filled inside the fake, because the record lies in the converter's stack frame and holds only
  // during the call.
  std::vector<u32> priced;  // kind, id, value and slots of the record the price is asked for
  note(eb::equip_trade_value::address, "value", 2, [&] {
    const u32 r = reg(R_A1);
    priced = {psp_load_u8(r + EQUIP_ENTRY_KIND), psp_load_u16(r + EQUIP_ENTRY_ID), psp_load_u16(r + EQUIP_ENTRY_VALUE)};
    for (u32 i = 0; i < EQUIP_ENTRY_SLOT_COUNT; ++i) priced.push_back(psp_load_u16(r + EQUIP_ENTRY_SLOTS + 2 * i));
    reg(R_V0) = 100 + (reg(R_A1) - LIST) / 12;
  });
  convert(1, 0, 1, 1);
  EXPECT_EQ(priced, (std::vector<u32>{1, 50, 3, 0, 0, 0}));  // the piece without its attached items
  // The record sits at +16 of the 64-byte frame, and the fake's price follows from that address.
  // Items 21 and 22 are converted once each, as the cleared entry has none left.
  EXPECT_EQ(seen, (Log{"value " + signed_text(EQUIP) + " " + signed_text(STACK_TOP - 64 + 16),
                       "money " + signed_text(GAME) + " " + std::to_string(100 + (STACK_TOP - 64 + 16 - LIST) / 12),
                       "convert " + signed_text(TASK) + " 21", box(1021, 1), "convert " + signed_text(TASK) + " 22", box(1022, 1),
                       "memset " + signed_text(LIST) + " 0 12"}));
}

}  // namespace

namespace {

TEST_F(EquipmentConvertTest, EachKindsSwapListAndItsLength) {
  struct Case {
    u32 kind, model, list, pairs;
  };
  const Case cases[] = {
      {0, 0, EDIT_SWAP_0_MODEL0, 25}, {0, 1, EDIT_SWAP_0_MODEL1, 22}, {1, 0, EDIT_SWAP_1_MODEL0, 20},
      {1, 1, EDIT_SWAP_1_MODEL1, 20}, {2, 0, EDIT_SWAP_2_MODEL0, 20}, {2, 1, EDIT_SWAP_2_MODEL1, 20},
      {3, 0, EDIT_SWAP_3_MODEL0, 20}, {3, 1, EDIT_SWAP_3_MODEL1, 20}, {4, 0, EDIT_SWAP_4_MODEL0, 22},
      {4, 1, EDIT_SWAP_4_MODEL1, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.model);
    for (u32 a = EDIT_SWAP_1_MODEL0; a < EDIT_SWAP_0_MODEL1 + 4 * 30; a += 4) psp_store_u32(a, 0);
    // With 25 pairs the last starts at byte 96 and the one past the end at byte 100. A search too
    // short would leave 77 as it is, one too long would turn 99 into 11.
    psp_store_u16(c.list + 4 * (c.pairs - 1), 77);  // the last pair
    psp_store_u16(c.list + 4 * (c.pairs - 1) + 2, 88);
    psp_store_u16(c.list + 4 * c.pairs, 99);  // one past the end
    psp_store_u16(c.list + 4 * c.pairs + 2, 11);
    // The ids used here are all below 302, the lowest limit of kinds 0 to 4, so the limit step
    // cannot hide the swap's result.
    entry(LIST, 1, c.kind, 77, 0);
    entry(LIST + 12, 1, c.kind, 99, 0);
    convert(2, 1 - c.model, c.model, 0);
    EXPECT_EQ(id(0), 88u);
    EXPECT_EQ(id(1), 99u);
  }
}

TEST_F(EquipmentConvertTest, EveryAttachedItemIsTranslated) {
  // All three slots are filled, the middle one too, and with equal models and id 5 under its limit
  // only they change.
  entry(LIST, 1, 0, 5, 0, 1, 2, 3);
  convert(1, 0, 0, 0);
  EXPECT_EQ(psp_load_u16(LIST + 6), 1001u);
  EXPECT_EQ(psp_load_u16(LIST + 8), 1002u);
  EXPECT_EQ(psp_load_u16(LIST + 10), 1003u);
}

}  // namespace
