// Equipment values and lookups: the three kind dispatchers through their case tables, the
// variant tests and byte +19 getters over a PlayerRecord and the CharacterRecord, weapon values,
// the class dispatchers with their bounds and defaults, and the kind/slot maps.
#include "game/eboot/data_tables/data_tables_test.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace data_tables_test;

// Indexed by kind. Kind 1 has no table, so its 0 must not be used as a base address. SLOT_OF_KIND
// gives it 5, the value the routines treat as no slot. The other kinds map to slots 0-4, with
// kinds 2-5 one slot lower than their number.
constexpr u32 KIND_TABLE[6] = {0x08973834, 0, 0x08963254, 0x08967674, 0x0896B814, 0x0896F84C};
constexpr u32 SLOT_OF_KIND[6] = {0, 5, 1, 2, 3, 4};
constexpr u32 PLAYER = 2;
// Record 2 lies at GS + 48 + 280. A nonzero player index makes the 140-byte stride count in the
// checks.
constexpr u32 PR = GS + 48 + 140 * PLAYER;
constexpr u32 CR = GS + 1184;

class EquipTest : public DataTablesTest {
 protected:
  // The dispatchers jump through words they load from guest memory, so these tables must be in
  // place before a test calls them. The first three hold six labels each, in kind order, for the
  // bare, player and character value routines. The last four hold seven each, matching the seven
  // classes.
  void SetUp() override {
    DataTablesTest::SetUp();
    case_table(0x089313A8, {0x088516d0, 0x08851720, 0x08851728, 0x08851788, 0x088517d8, 0x08851828});
    case_table(0x089313C0, {0x088518c0, 0x08851910, 0x08851918, 0x08851974, 0x088519c4, 0x08851a14});
    case_table(0x089313D8, {0x08851a94, 0x08851ae4, 0x08851aec, 0x08851b48, 0x08851b98, 0x08851be8});
    case_table(0x0893148C, {0x0885c87c, 0x0885c89c, 0x0885c8bc, 0x0885c8dc, 0x0885c8fc, 0x0885c91c, 0x0885c93c});
    case_table(0x089314A8, {0x0885c998, 0x0885c9b0, 0x0885c9c8, 0x0885c9e0, 0x0885c9f8, 0x0885ca10, 0x0885ca28});
    case_table(0x089314C4, {0x0885ca7c, 0x0885ca9c, 0x0885cabc, 0x0885cadc, 0x0885cafc, 0x0885cb1c, 0x0885cb3c});
    case_table(0x089314E0, {0x0885cbc4, 0x0885cbe8, 0x0885cc0c, 0x0885cc30, 0x0885cc54, 0x0885cc78, 0x0885cc9c});
    for (u32 kind = 0; kind < 6; ++kind) {
      // Kind 1 would store a zero word at slot 5, just past the five table pointers.
      if (kind == 1) continue;
      psp_store_u32(EQUIP_TABLE_BY_SLOT + 4 * SLOT_OF_KIND[kind], KIND_TABLE[kind]);
    }
  }
  // Record id of kind: value 0x1000 + 16 * kind + id for variant 0, 0x2000 + ... for the
  // others (or the given values), byte +19 0x30 + kind.
  static void equip(u32 kind, u32 id, u32 v0, u32 v2) {
    const u32 r = KIND_TABLE[kind] + 40 * id;
    psp_store_u16(r, v0);
    psp_store_u16(r + 2, v2);
    psp_store_u8(r + 19, 0x30 + kind);
  }
  static void wear(u32 equip_entries, u32 kind, u32 id) {
    // Entries are 12 bytes with the id at +2, so kind 4 (slot 3) is written at +38. Kind 1 must
    // not be passed, since slot 5 lies beyond the entries for slots 0-4.
    psp_store_u16(equip_entries + 12 * SLOT_OF_KIND[kind] + 2, id);
  }
};

TEST_F(EquipTest, VariantValueByKind) {
  for (u32 kind : {0u, 2u, 3u, 4u, 5u}) equip(kind, 9, 0x1000 + kind, 0x2000 + kind);
  struct Case {
    u32 variant, kind, id, flag, result;
  };
  // Variant, kind and flag count by their low byte and the id by its low 16 bits: variant 0x100
  // acts as 0, kind 0x103 as 3, id 0x10009 as 9. Kind 1 hands back the id itself, 0x12345 giving
  // 0x2345. Kind 2 looks in its table only when the flag's low byte is 1, so 0x101 does and 2
  // returns the id.
  const Case CASES[] = {
      {0, 0, 9, 0, 0x1000},     {0x100, 0, 9, 0, 0x1000}, {1, 0, 0x10009, 0, 0x2000}, {0, 0x103, 9, 0, 0x1003},
      {7, 4, 9, 0, 0x2004},     {0, 5, 9, 0, 0x1005},     {0, 1, 0x12345, 0, 0x2345},
      {0, 2, 0x10009, 0, 9},    {0, 2, 9, 0x101, 0x1002}, {3, 2, 9, 1, 0x2002},      {0, 2, 9, 2, 9},
      {0, 6, 9, 0, 0xFFFFFFFF}, {0, 0xFF, 9, 0, 0xFFFFFFFF}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind * 0x100 + c.variant);
    // The flag is a fifth argument in t0, which run does not take, so it is set before the call.
    reg(R_T0) = c.flag;
    EXPECT_EQ(run(eb::equip_variant_value_get::address, GS, c.variant, c.kind, c.id), c.result);
  }
}

TEST_F(EquipTest, RecordDispatchersByKind) {
  struct Side {
    u32 routine, record, equip_entries, variant, kind1, kind2_alt, kind_reg;
  };
  const Side SIDES[] = {{eb::player_record140_dispatch::address, PR, PR + 60, PR + 16, PR + 19, PR + 20, R_A2},
                        {eb::character_record_value_get::address, CR, CR + 44, CR + 19, CR + 22, CR + 23, R_A1}};
  for (const Side& s : SIDES) {
    SCOPED_TRACE(s.routine);
    for (u32 kind : {0u, 2u, 3u, 4u, 5u}) {
      // Ids differ by kind (kind 2 wears 5, kind 5 wears 8), so reading another kind's slot picks
      // an id whose record was not filled here. Refilling on each pass also restores record 5 of
      // kind 2, which the end of the pass changes.
      equip(kind, 3 + kind, 0x1000 + kind, 0x2000 + kind);
      wear(s.equip_entries, kind, 3 + kind);
    }
    psp_store_u8(s.kind1, 0x61);
    psp_store_u8(s.kind2_alt, 0x62);
    // The kind is written last because the character routine takes it in a1, where it replaces the
    // player index. The player routine takes it in a2 and keeps both.
    const auto value = [&](u32 kind) {
      reg(R_A0) = GS;
      reg(R_A1) = PLAYER;
      reg(s.kind_reg) = kind;
      call(s.routine);
      return reg(R_V0);
    };
    psp_store_u8(s.variant, 0);
    EXPECT_EQ(value(0), 0x1000u);
    EXPECT_EQ(value(1), 0x61u);
    EXPECT_EQ(value(2), 0x1002u);
    EXPECT_EQ(value(5), 0x1005u);
    // Any nonzero variant selects the halfword at +2, so 4 reads the 0x2000 values.
    psp_store_u8(s.variant, 4);
    EXPECT_EQ(value(3), 0x2003u);
    EXPECT_EQ(value(4), 0x2004u);
    EXPECT_EQ(value(2), 0x2002u);
    equip(2, 5, 0x1002, 0);  // the variant's value 0: the record's own byte instead
    EXPECT_EQ(value(2), 0x62u);
    EXPECT_EQ(value(6), 0xFFFFFFFFu);
    EXPECT_EQ(value(0xFFFFFFFF), 0xFFFFFFFFu);
    EXPECT_EQ(value(0x100), 0xFFFFFFFFu);  // the whole word is the kind
  }
}

// The six equipment entries of a PlayerRecord begin at +48 with the weapon (class +49, id +50);
// equipment slot 0 is the entry after it (+60, id +62). A reader that took slot 0 at +48 would
// answer kind 0 with the weapon's id.
TEST_F(EquipTest, RecordWeaponEntryPrecedesTheSlotEntries) {
  equip(0, 3, 0x1003, 0x2003);
  equip(0, 9, 0x1009, 0x2009);
  psp_store_u16(EQUIP_KIND5_TABLE + 24 * 9, 0x509);
  psp_store_u8(PR + 16, 0);
  psp_store_u8(PR + 48, 1);
  psp_store_u8(PR + 49, 5);
  psp_store_u16(PR + 50, 9);
  psp_store_u16(PR + 62, 3);
  EXPECT_EQ(run(eb::player_record140_dispatch::address, GS, PLAYER, 0), 0x1003u);
  EXPECT_EQ(run(eb::player_equip_variant_defined::address, GS, PLAYER, 0), 1u);
  EXPECT_EQ(run(eb::player_weapon_value_get::address, GS, PLAYER), 0x509u);
  // With the two ids swapped, the answer must follow the entry at +60 and become 0x1009, while the
  // weapon's id is now 3.
  psp_store_u16(PR + 50, 3);
  psp_store_u16(PR + 62, 9);
  EXPECT_EQ(run(eb::player_record140_dispatch::address, GS, PLAYER, 0), 0x1009u);
}

TEST_F(EquipTest, VariantDefinedAndByte19) {
  equip(3, 0x8001 & 0xFFFF, 5, 0);  // id 0x8001 sign-extends: 40 x -32767 before the table
  // As a signed halfword 0x8001 is -32767, so this is where the lookup by slot lands. Variant 0
  // finds the 5 at +0.
  psp_store_u16(KIND_TABLE[3] - 40 * 32767, 5);
  psp_store_u8(KIND_TABLE[4] - 40 * 32767 + 19, 0x77);  // slot 3
  // Record 6 has no value for variant 0 but has 8 for the others, so the variant alone decides
  // whether it counts as defined.
  equip(4, 6, 0, 8);
  struct Case {
    u32 kind, variant, id, defined;
  };
  // Here the variant is tested as a whole word, unlike in equip_variant_value_get: 0x100 is
  // nonzero and selects +2, which turns record 0x8001 undefined and record 6 defined. The kind is
  // still cut to its low byte, so 0x104 is kind 4, and kind 1 has no slot and gives 0.
  const Case CASES[] = {{3, 0, 0x8001, 1}, {3, 0x100, 0x8001, 0}, {4, 0, 6, 0},
                        {4, 0x100, 6, 1},  {1, 0, 6, 0},          {0x104, 9, 6, 1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind * 0x100 + c.variant);
    EXPECT_EQ(run(eb::equip_variant_defined::address, GS, c.kind, c.variant, c.id), c.defined);
  }
  // Worn by the player and the character: the variant byte is the record's.
  wear(PR + 60, 4, 6);
  wear(CR + 44, 4, 6);
  psp_store_u8(PR + 16, 0);
  psp_store_u8(CR + 19, 0);
  EXPECT_EQ(run(eb::player_equip_variant_defined::address, GS, PLAYER, 4), 0u);
  EXPECT_EQ(run(eb::character_equip_variant_defined::address, GS, 4), 0u);
  EXPECT_EQ(run(eb::player_equip_byte19_get::address, GS, PLAYER, 4), 0u);
  EXPECT_EQ(run(eb::character_slot_equip_byte19_get::address, GS, 3, 6), 0u);
  // The player gets 1 and the character 2, and both select the value 8 at +2. The byte then read
  // is 0x30 + 4.
  psp_store_u8(PR + 16, 1);
  psp_store_u8(CR + 19, 2);
  EXPECT_EQ(run(eb::player_equip_variant_defined::address, GS, PLAYER, 4), 1u);
  EXPECT_EQ(run(eb::character_equip_variant_defined::address, GS, 4), 1u);
  EXPECT_EQ(run(eb::player_equip_byte19_get::address, GS, PLAYER, 4), 0x34u);
  EXPECT_EQ(run(eb::player_equip_byte19_get::address, GS, PLAYER, 1), 0u);  // kind 1: no slot
  EXPECT_EQ(run(eb::player_equip_variant_defined::address, GS, PLAYER, 1), 0u);
  // The test is on what the character wears in slot 3; the byte comes from record a2.
  EXPECT_EQ(run(eb::character_slot_equip_byte19_get::address, GS, 3, 0x8001), 0x77u);
  // Record 7 holds no value, so the worn item fails the test and the result is 0, although record
  // 6 has a byte at +19.
  wear(CR + 44, 4, 7);
  EXPECT_EQ(run(eb::character_slot_equip_byte19_get::address, GS, 3, 6), 0u);
}

TEST_F(EquipTest, WeaponValuesAndVariantBytes) {
  psp_store_u16(EQUIP_KIND5_TABLE + 24 * 11, 0x515);
  psp_store_u16(EQUIP_KIND6_TABLE + 28 * 11, 0x616);
  // The class is cut to 8 bits and the id to 16, so this is class 5, id 11. Only class 5 uses the
  // 24-byte records; any other class, 0 included, falls to the 28-byte ones.
  EXPECT_EQ(run(eb::weapon_value_get::address, GS, 0x105, 0x1000B), 0x515u);
  EXPECT_EQ(run(eb::weapon_value_get::address, GS, 6, 11), 0x616u);
  EXPECT_EQ(run(eb::weapon_value_get::address, GS, 0, 11), 0x616u);
  psp_store_u8(PR + 49, 5);
  psp_store_u16(PR + 50, 11);
  EXPECT_EQ(run(eb::player_weapon_value_get::address, GS, PLAYER), 0x515u);
  psp_store_u8(PR + 49, 6);
  EXPECT_EQ(run(eb::player_weapon_value_get::address, GS, PLAYER), 0x616u);
  constexpr u32 ENTRY = 0x08B00000;
  psp_store_u8(ENTRY + 1, 5);
  psp_store_u16(ENTRY + 2, 11);
  EXPECT_EQ(run(eb::weapon_triple_value_get::address, GS, ENTRY), 0x515u);
  psp_store_u8(ENTRY + 1, 6);
  EXPECT_EQ(run(eb::weapon_triple_value_get::address, GS, ENTRY), 0x616u);

  psp_store_u8(PR + 18, 0x18);
  EXPECT_EQ(run(eb::player_record_byte18_get::address, GS, PLAYER), 0x18u);
  // Variant 3's byte table; the kind-1 value indexes it.
  psp_store_u32(VARIANT_BYTE_TABLES + 12, 0x08B20000);
  // The getter first asks its record dispatcher for kind 1, here 0x41, then adds that to the table
  // pointer at index 3, the variant.
  psp_store_u8(0x08B20000 + 0x41, 0x99);
  psp_store_u8(PR + 16, 3);
  psp_store_u8(PR + 19, 0x41);
  // In the character's record +19 is the variant and +22 the kind-1 value, while in the player's
  // record +19 is the kind-1 value.
  psp_store_u8(CR + 19, 3);
  psp_store_u8(CR + 22, 0x41);
  EXPECT_EQ(run(eb::player_variant_byte_get::address, GS, PLAYER), 0x99u);
  EXPECT_EQ(run(eb::character_variant_byte_get::address, GS), 0x99u);
}

// Indexed by class, not kind: classes 0-4 follow the order of slots 0-4 with 40-byte records, and
// classes 5 and 6 have records of 24 and 28 bytes.
constexpr u32 CLASS_TABLE[7] = {0x08973834, 0x08963254, 0x08967674, 0x0896B814, 0x0896F84C, 0x08959FCC, 0x08960B9C};
constexpr u32 CLASS_SIZE[7] = {40, 40, 40, 40, 40, 24, 28};

TEST_F(EquipTest, ClassDispatchers) {
  constexpr u32 ID = 12, ENTRY = 0x08B00000;
  psp_store_u32(GAME_STATE_PTR, GS);
  const u32 TEXT_TABLES[7] = {15, 7, 9, 11, 13, 3, 5};
  for (u32 c = 0; c < 7; ++c) {
    const u32 r = CLASS_TABLE[c] + CLASS_SIZE[c] * ID;
    // The byte sits at +5 and the word at +8 in the 40-byte records, but at +2 and +4 in those of
    // classes 5 and 6.
    psp_store_u8(r + (c < 5 ? 5 : 2), 0x50 + c);
    psp_store_u32(r + (c < 5 ? 8 : 4), 0x80000 + c);
    // Entries before ID are all ones, so an index that is too low yields a wrong address. The
    // right entry is an offset from the text start: class 2 gives GAME_DATA_TABLES + 0x200 + 0x12.
    std::vector<u32> entries(ID + 1, 0xFFFFFFFF);
    entries[ID] = 0x10 + c;
    const u32 start = text_table(TEXT_TABLES[c], 0x100 * c, {});
    for (u32 i = 0; i <= ID; ++i) psp_store_u32(start + 4 * i, entries[i]);
  }
  for (u32 c = 0; c < 7; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(run(eb::equip_class_byte_get::address, GS, 0x100 + c, 0x10000 + ID), 0x50 + c);
    EXPECT_EQ(run(eb::equip_word_get::address, GS, 0x100 + c, 0x10000 + ID), 0x80000 + c);
    EXPECT_EQ(run(eb::equip_text_record::address, GS, 0x100 + c, 0x10000 + ID), GAME_DATA_TABLES + 0x100 * c + 0x10 + c);
    psp_store_u8(ENTRY + 1, c);
    psp_store_u16(ENTRY + 2, ID);
    EXPECT_EQ(run(eb::equip_entry_record::address, GS, ENTRY), CLASS_TABLE[c] + CLASS_SIZE[c] * ID);
  }
  // Cleared after the valid calls, so the later check covers only classes 7 and 0xFF, which must
  // return their defaults without a copy. The word's default is 9999999, not 0.
  copies.clear();
  for (u32 c : {7u, 0xFFu}) {
    EXPECT_EQ(run(eb::equip_class_byte_get::address, GS, c, ID), 0u);
    EXPECT_EQ(run(eb::equip_word_get::address, GS, c, ID), 9999999u);
    EXPECT_EQ(run(eb::equip_text_record::address, GS, c, ID), 0u);
    psp_store_u8(ENTRY + 1, c);
    EXPECT_EQ(run(eb::equip_entry_record::address, GS, ENTRY), 0u);
  }
  EXPECT_TRUE(copies.empty());
  // Id 1500 is the last one accepted; 1501 gives 0 for all seven classes.
  psp_store_u8(CLASS_TABLE[0] + 40 * 1500 + 5, 0x44);
  EXPECT_EQ(run(eb::equip_class_byte_get::address, GS, 0, 1500), 0x44u);
  for (u32 c = 0; c < 7; ++c) EXPECT_EQ(run(eb::equip_class_byte_get::address, GS, c, 1501), 0u);
}

TEST_F(EquipTest, SlotRecordsAndAttributeBytes) {
  psp_store_u32(EQUIP_TABLE_BY_SLOT + 8, 0x08B40000);
  EXPECT_EQ(run(eb::equip_record_by_slot::address, 0, 0x102, 3), 0x08B40000u + 120);
  // The id is signed 16-bit, so 0xFFFF is -1 and lands one 40-byte record before the table.
  EXPECT_EQ(run(eb::equip_record_by_slot::address, 0, 2, 0xFFFF), 0x08B40000u - 40);

  constexpr u32 ENTRY = 0x08B00000;
  psp_store_u8(EQUIP_CLASS_BYTES + 0, 0x10);
  psp_store_u8(EQUIP_CLASS_BYTES + 0x123, 0x23);
  EXPECT_EQ(run(eb::equip_byte_table_get::address, 0, 0x10123), 0x23u);
  // The fake answers from the entry's first byte, which shows that the entry arrives in a1 and
  // that the returned value indexes the byte table: 0x123 gives 0x23 and 0 gives 0x10.
  fake_fn(eb::weapon_entry_value_get::address, [this] { reg(R_V0) = psp_load_u8(reg(R_A1)) == 1 ? 0x123 : 0; });
  psp_store_u8(ENTRY, 1);
  EXPECT_EQ(run(eb::equip_entry_byte_table_get::address, 0, ENTRY), 0x23u);
  psp_store_u8(ENTRY, 0);
  EXPECT_EQ(run(eb::equip_entry_byte_table_get::address, 0, ENTRY), 0x10u);

  psp_store_u16(CLASS_TABLE[5] + 24 * 10, 0x123);
  psp_store_u16(CLASS_TABLE[6] + 28 * 10, 0x123);
  psp_store_u8(0x089A5B74, 0x61);
  psp_store_u8(0x089A5B74 + 9, 0x69);
  struct Case {
    u32 cls, id, result;
  };
  // Ids from 1501 read a separate byte table at id - 1501 whatever the class, so 1510 reads +9.
  // Below that, classes 5 and 6 use the record's first halfword, 0x123, as an index into the class
  // bytes, and the other classes give 0.
  const Case CASES[] = {{0, 10, 0}, {0, 1501, 0x61}, {5, 10, 0x23}, {6, 10, 0x23}, {0x105, 10, 0x23},
                        {4, 10, 0}, {9, 1510, 0x69}, {7, 10, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.cls * 10000 + c.id);
    EXPECT_EQ(run(eb::equip_attr_byte::address, 0, c.cls, c.id), c.result);
  }

  psp_store_u8(CLASS_TABLE[5] + 24 * 10 + 19, 0x19);
  psp_store_u8(CLASS_TABLE[5] + 19, 0x20);
  psp_store_u8(CLASS_TABLE[6] + 28 * 10 + 19, 0x66);
  // Id 0 and class 6 both have a nonzero byte stored at +19, so their expected 0 comes from the
  // routine's own checks and not from empty memory.
  const u32 ENTRIES[][3] = {{5, 10, 0x19}, {5, 0, 0}, {6, 10, 0}};
  for (const auto& e : ENTRIES) {
    psp_store_u8(ENTRY + 1, e[0]);
    psp_store_u16(ENTRY + 2, e[1]);
    EXPECT_EQ(run(eb::equip_class5_byte19_get::address, 0, ENTRY), e[2]);
  }
  // The two bytes form a pair per index, so index 3 is at 2 * 3 = 6 from each base.
  psp_store_u8(0x089314FC + 6, 0xA3);
  psp_store_u8(0x089314FD + 6, 0xB3);
  EXPECT_EQ(run(eb::equip_class_info_byte0::address, 0, 3), 0xA3u);
  EXPECT_EQ(run(eb::equip_class_info_byte1::address, 0, 3), 0xB3u);
}

TEST_F(EquipTest, KindAndSlotMaps) {
  // Kinds 1, 6 and 7 have no slot and give 5. Adding 0x100 shows that only the low byte counts.
  const u32 SLOTS[] = {0, 5, 1, 2, 3, 4, 5, 5};
  for (u32 kind = 0; kind < 8; ++kind) EXPECT_EQ(run(eb::equip_kind_to_slot::address, 0, 0x100 + kind), SLOTS[kind]);
  EXPECT_EQ(run(eb::equip_kind_to_slot::address, 0, 255), 5u);
  // Slots above 4 give kind 0, the same answer as slot 0, so a result of 0 does not prove that the
  // slot was valid.
  const u32 KINDS[] = {0, 2, 3, 4, 5, 0, 0};
  for (u32 slot = 0; slot < 7; ++slot) EXPECT_EQ(run(eb::equip_slot_to_kind::address, 0, 0x100 + slot), KINDS[slot]);
  EXPECT_EQ(run(eb::equip_slot_to_kind::address, 0, 255), 0u);
}

}  // namespace
