// Profile records: the own profile's refresh (statistics entries, levels, tenths, the list
// level), the file store's match, insert and full cases with the slot date, the local date, and
// a new character's records and CharacterId.
#include "game/eboot/data_tables/data_tables_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/sound_driver/work_area_members.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/record_sheet.h"

namespace {

using namespace data_tables_test;

// The own profile's record starts where the 96 slots of the file store end: 0x4A58 + 96 x 4216 =
// 0x67758.
constexpr u32 OWN = GS + 0x67758;
constexpr u32 LIST = 0x08B40000;

// Fakes the counters that the refresh calls, so a test sets high, low and scaled and then reads
// what the refresh packed into the record at OWN.
class ProfilesTest : public DataTablesTest {
 protected:
  void SetUp() override {
    DataTablesTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GS);
    // The low half is 9000 plus the id in a1, so a stored count shows which id was summed. Bit 16
    // is set to prove that it does not reach the record.
    fake_fn(eb::record_sum_capped_9999::address, [this] { reg(R_V0) = 0x10000 + 9000 + reg(R_A1); });
    fake_fn(eb::id_list_max_4580::address, [this] {
      EXPECT_EQ(reg(R_A2), STACK_TOP - 48 + 47);  // the last byte of the caller's frame
      // The refresh hands this byte on to table_percent_scale as a1, so 0x41 marks the call for
      // the high value and 0x50 the one for the low value.
      psp_store_u8(reg(R_A2), 0x41);
      reg(R_V0) = high;
    });
    fake_fn(eb::id_list_min_4634::address, [this] {
      psp_store_u8(reg(R_A2), 0x50);
      reg(R_V0) = low;
    });
    fake_logged(eb::table_percent_scale::address, "", [this] {
      guest_regs.f[0] = scaled;
    });
    scales.bind(call_log, eb::table_percent_scale::address, false, 3);
    fake_fn(eb::record_id_flag_test::address, [this] { reg(R_V0) = 1; });
    for (u32 k = 0; k < 11; ++k) psp_store_u32(FLAG_COUNTED_LISTS + 4 * k, LIST + 0x1000);  // empty lists
  }
  // Writes the ids 1 to n and a closing zero as the first counted list. The flag test is faked to
  // 1 and the other lists are empty, so the total is n. The longest list used, 400 ids, takes 802
  // bytes and ends below the empty list at LIST + 0x1000.
  void list_count(u32 n) {
    for (u32 i = 0; i < n; ++i) psp_store_u16(LIST + 2 * i, 1 + i);
    psp_store_u16(LIST + 2 * n, 0);
    psp_store_u32(FLAG_COUNTED_LISTS, LIST);
  }
  u32 high = 0, low = 0;
  f32 scaled = 0.0f;
  Calls scales;
};

TEST_F(ProfilesTest, RefreshWeaponEquipmentAndStatistics) {
  psp_store_u8(GS + 1217, 6);
  psp_store_u16(GS + 1218, 0x1234);
  for (u32 s = 0; s < 5; ++s) psp_store_u16(GS + 1230 + 12 * s, 0x700 + s);
  psp_store_u8(GS + 0x44BC, 0x5C);
  for (u32 i = 0; i < 31; ++i) {
    // Ids lie two bytes apart and classes one byte apart: entry 1 has id 11 and class 1, entry 0
    // has id 10 and class 0.
    psp_store_u8(0x0899CB60 + 2 * i, 10 + i);
    psp_store_u8(0x0899CBA0 + i, i % 3);
  }
  // Thresholds take 14 bytes per class. For class 1 a value of 20 or more is level 2, 10 or more
  // level 1, 5 or less level 3, and anything between 5 and 10 level 0.
  psp_store_u16(0x08930BDC + 14 * 1 + 4, 10);
  psp_store_u16(0x08930BDC + 14 * 1 + 6, 20);
  psp_store_u16(0x08930BDC + 14 * 1 + 8, 5);
  for (u32 i = 0; i < 31; ++i) {
    psp_store_u8(OWN + 336 + 8 * i, 0xE0);          // bits 5-7 stay
    psp_store_u16(OWN + 336 + 8 * i + 2, 0xC000);   // bits 14-15 stay
  }
  psp_store_u8(GS + 0x44AC, 0x02);  // 62-flag 1: the class of entries 1, 4, 7, ...
  psp_store_u8(OWN + 17, 0x99);
  psp_store_u16(OWN + RECORD_SHEET_FIRST_EQUIP_KIND, 0xABCD);  // the kind is stored as a halfword
  psp_store_u8(OWN + 153, 0x99);
  high = 0x10013;  // 19: level 1 for class 1
  low = 5;         // level 3
  scaled = 12.35f;
  run(eb::own_profile_refresh::address, GS);
  EXPECT_EQ(psp_load_u16(OWN + RECORD_SHEET_FIRST_EQUIP_KIND), 6u);
  EXPECT_EQ(psp_load_u16(OWN + 20), 0x1234u);
  for (u32 s = 0; s < 5; ++s) EXPECT_EQ(psp_load_u16(OWN + 22 + 2 * s), 0x700 + s);
  EXPECT_EQ(psp_load_u8(OWN + 151), 0x5Cu);
  EXPECT_EQ(psp_load_u8(OWN + 152), 0u);
  EXPECT_EQ(psp_load_u8(OWN + 17), 0x99u);
  EXPECT_EQ(psp_load_u8(OWN + 153), 0x99u);
  const u32 e1 = OWN + 336 + 8;
  // Bit 0 is the flag, bits 1-2 the level of the high value (19 gives 1) and bits 3-4 that of the
  // low value (5 gives 3). With the kept top bits the byte is 0xFB.
  EXPECT_EQ(psp_load_u8(e1), 0xE0u | 1u | (1u << 1) | (3u << 3));
  EXPECT_EQ(psp_load_u16(e1 + 2), 0xC000u | ((9011u) & 0x3FFF));
  EXPECT_EQ(psp_load_u16(e1 + 4), 124u);
  EXPECT_EQ(psp_load_u16(e1 + 6), 124u);
  // Zero thresholds give level 2 for both values, because the upper threshold is tested before the
  // lower ones.
  EXPECT_EQ(psp_load_u8(OWN + 336), 0xE0u | (2u << 1) | (2u << 3));  // class 0: all thresholds 0
  // Two calls for each of the 31 entries, high before low. The high value arrives as 19, the low
  // half of 0x10013.
  ASSERT_EQ(scales.size(), 62u);
  EXPECT_EQ(scales[0], (Args{GS, 0x41, 19, 0}));
  EXPECT_EQ(scales[1], (Args{GS, 0x50, 5, 0}));
}

TEST_F(ProfilesTest, LevelsTenthsAndListLevel) {
  psp_store_u16(0x08930BDC + 4, 10);
  psp_store_u16(0x08930BDC + 6, 20);
  psp_store_u16(0x08930BDC + 8, 5);
  const u32 LEVELS[][2] = {{5, 3}, {6, 0}, {10, 1}, {19, 1}, {20, 2}, {0xFFFF, 2}, {0, 3}};
  for (const auto& l : LEVELS) {
    high = l[0];
    run(eb::own_profile_refresh::address, GS);
    EXPECT_EQ((psp_load_u8(OWN + 336) >> 1) & 3, l[1]) << l[0];
  }
  // The stored tenths are x 10, plus 0.5, cut toward zero: 12.35 gives 124, and -0.5 gives -4.5,
  // then -4, which is 0xFFFC as a halfword.
  const std::pair<f32, u32> TENTHS[] = {{12.34f, 123}, {12.35f, 124}, {1.25f, 13}, {0.0f, 0}, {-0.5f, 0xFFFC}};
  for (const auto& t : TENTHS) {
    scaled = t.first;
    run(eb::own_profile_refresh::address, GS);
    EXPECT_EQ(psp_load_u16(OWN + 336 + 4), t.second) << t.first;
  }
  psp_store_u8(OWN + 336, 1);  // bit 0 stays once set
  run(eb::own_profile_refresh::address, GS);
  EXPECT_EQ(psp_load_u8(OWN + 336) & 1, 1u);
  // Pairs on both sides of a step pin the counts 70, 122, 271 and 356; 400 shows that level 6 has
  // no further step above it up to there.
  const u32 COUNTS[][2] = {{69, 0}, {70, 1}, {121, 1}, {122, 2}, {167, 3}, {192, 4}, {270, 4}, {271, 5}, {355, 5}, {356, 6}, {400, 6}};
  for (const auto& c : COUNTS) {
    list_count(c[0]);
    run(eb::own_profile_refresh::address, GS);
    EXPECT_EQ(psp_load_u8(OWN + 152), c[1]) << c[0];
  }
}

class StoreTest : public DataTablesTest {
 protected:
  void SetUp() override {
    DataTablesTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GS);
    fake_fn(eb::memcmp::address, [this] {
      u32 d = 0;
      for (u32 i = 0; i < reg(R_A2) && d == 0; ++i) d = psp_load_u8(reg(R_A0) + i) - psp_load_u8(reg(R_A1) + i);
      reg(R_V0) = d;
    });
    fake_hle(game::imports::sceRtcGetCurrentClockLocalTime::nid, [this] {
      // The month has a bit above its low byte, so the tests see that only the low byte, 12, is
      // kept.
      const u16 t[6] = {2009, 0x10C, 31, 23, 59, 58};
      for (u32 i = 0; i < 6; ++i) psp_store_u16(reg(R_A0) + 2 * i, t[i]);
      reg(R_V0) = 0;
    });
    // The step of 7 is odd, so 256 neighbouring bytes all differ and a byte copied to a wrong
    // nearby offset shows up.
    for (u32 i = 0; i < 4216; ++i) psp_store_u8(SOURCE + i, (i * 7 + 1) & 0xFF);
    // Mark 0 of the record carries this character's id and the value 62; roster entry 0 has
    // its id, so each store raises its tier flags to tier 4.
    for (u32 i = 0; i < 8; ++i) psp_store_u8(GS + 0x679A0 + i, psp_load_u8(SOURCE + 2960 + 42 + i));
    psp_store_u8(ROSTER, 1);
    for (u32 i = 0; i < 16; ++i) psp_store_u8(ROSTER + 96 + i, psp_load_u8(SOURCE + 2960 + 42 + i));
  }
  // Clears the flags after reading them, so the next call reports only what a later store has
  // raised.
  u32 tier_flags() {
    const u32 f = psp_load_u16(ROSTER + 32);
    psp_store_u16(ROSTER + 32, 0);
    return f;
  }
  static constexpr u32 ROSTER = GS + 0x69BEC;
  static u32 slot(u32 s) { return GS + 0x4A58 + 4216 * s; }
  // Sets the two parts that decide a match, the first 18 bytes and the 8-byte id at +584, each
  // either equal to the source or different from it. A slot counts as empty while its first
  // halfword is 0.
  static void occupy(u32 s, bool same_head, bool same_id) {
    psp_store_u16(slot(s), 1);
    for (u32 i = 0; i < 18; ++i) psp_store_u8(slot(s) + i, same_head ? psp_load_u8(SOURCE + i) : 0x55);
    for (u32 i = 0; i < 8; ++i) psp_store_u8(slot(s) + 584 + i, same_id ? psp_load_u8(SOURCE + 584 + i) : 0x66);
  }
  static constexpr u32 SOURCE = 0x08B00000;
};

TEST_F(StoreTest, MatchInsertAndFull) {
  // Slots 2 and 4 match in one part only and must be passed over. Slot 40 matches in both and must
  // win although slot 0 is empty, so the whole store is searched before a free slot is taken.
  occupy(40, true, true);
  occupy(2, true, false);
  occupy(4, false, true);
  psp_store_u8(slot(40) + 46, 0xAB);
  // This word and byte +38 of the slot's 40-byte date entry belong to the slot. Storing over a
  // known character keeps them; a new one clears them.
  psp_store_u32(GS + 0x6A384 + 4 * 40, 0x1234);
  psp_store_u8(GS + 0x687D0 + 40 * 40 + 38, 0x77);
  EXPECT_EQ(run(eb::profile_store::address, GS, SOURCE), 1u);  // over slot 40, slot 0 stays empty
  EXPECT_EQ(psp_load_u16(slot(0)), 0u);
  for (u32 i = 0; i < 4216; ++i) {
    // These offsets are not part of the copied members, so the slot may keep its old bytes there,
    // as byte 46 does with 0xAB.
    const bool no_member = i == 46 || i == 47 || i == 153 || (i >= 322 && i <= 327) || i == 1598 || i == 1599;
    if (no_member) continue;
    ASSERT_EQ(psp_load_u8(slot(40) + i), (i * 7 + 1) & 0xFF) << i;
  }
  EXPECT_EQ(psp_load_u8(slot(40) + 46), 0xABu);
  EXPECT_EQ(psp_load_u32(GS + 0x6A384 + 4 * 40), 0x1234u);
  EXPECT_EQ(psp_load_u8(GS + 0x687D0 + 40 * 40 + 38), 0x77u);
  // Day, month, then the year 2009 = 0x07D9 with its low byte first.
  const u8 date[4] = {31, 12, 0xD9, 0x07};
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u8(GS + 0x687D0 + 40 * 40 + i), date[i]);
  EXPECT_EQ(tier_flags(), 0x80u);

  // A new character: the first empty slot, its word and byte +38 cleared.
  psp_store_u8(SOURCE + 584, 0x01);
  // The changed id no longer matches slot 40, so the record goes to slot 0, whose old word and
  // byte must not survive.
  psp_store_u32(GS + 0x6A384, 0x1234);
  psp_store_u8(GS + 0x687D0 + 38, 0x77);
  EXPECT_EQ(run(eb::profile_store::address, GS, SOURCE), 1u);
  EXPECT_EQ(psp_load_u8(slot(0) + 584), 0x01u);
  EXPECT_EQ(psp_load_u32(GS + 0x6A384), 0u);
  EXPECT_EQ(psp_load_u8(GS + 0x687D0 + 38), 0u);
  EXPECT_EQ(psp_load_u8(GS + 0x687D0), 31u);
  EXPECT_EQ(tier_flags(), 0x80u);

  // With 96 strangers and no free slot the store returns 0 and leaves flags and dates alone. Slot
  // 96 would be the own profile's record, so its zero shows that nothing ran past the end.
  for (u32 s = 0; s < 96; ++s) occupy(s, false, false);
  psp_store_u8(GS + 0x687D0 + 40 * 95, 0x11);
  EXPECT_EQ(run(eb::profile_store::address, GS, SOURCE), 0u);
  EXPECT_EQ(tier_flags(), 0u);
  EXPECT_EQ(psp_load_u8(GS + 0x687D0 + 40 * 95), 0x11u);
  EXPECT_EQ(psp_load_u16(slot(96)), 0u);
}

TEST_F(StoreTest, LocalDate) {
  // Filled with ones so that a byte left unwritten would show.
  psp_store_u32(0x08B20000, 0xFFFFFFFF);
  run(eb::local_date_store::address, 0, 0x08B20000);
  EXPECT_EQ(psp_load_u32(0x08B20000), 0x07D90C1Fu);
  EXPECT_EQ(hle_calls(game::imports::sceRtcGetCurrentClockLocalTime::nid), 1u);
}

TEST_F(StoreTest, NewCharacter) {
  constexpr u32 WA = 0x08400000, DECODER = 0x08C00000;
  psp_store_u32(WORK_AREA_PTR, WA);
  psp_store_u32(TEXT_DECODER_PTR, DECODER);
  psp_store_u32(WA + WORK_AREA_FRAME_COUNTER, 0x3A7);
  psp_store_u16(0x089ACAE8, 0x42);
  constexpr u32 NO_IDS = 0x08CF0000;  // an empty id list for each counted list
  for (u32 k = 0; k < 11; ++k) psp_store_u32(FLAG_COUNTED_LISTS + 4 * k, NO_IDS);
  Calls sets, decodes;
  record(eb::memset::address, sets);
  record(eb::utf8_to_wide::address, decodes);
  // Only entry 0x42, the index stored above, leads to offset 0x800, so the decoder's source
  // address proves which entry was read.
  std::vector<u32> entries(0x43, 0xFFFFFFFF);
  entries[0x42] = 0x800;
  const u32 table = text_table(0, 0x100, {});
  for (u32 i = 0; i < entries.size(); ++i) psp_store_u32(table + 4 * i, entries[i]);
  // The own profile's refresh runs with its counters faked.
  for (const u32 f : {u32{eb::record_sum_capped_9999::address}, u32{eb::id_list_max_4580::address},
                      u32{eb::id_list_min_4634::address}, u32{eb::table_percent_scale::address},
                      u32{eb::record_id_flag_test::address}}) {
    // Sets both result registers, so one fake serves the integer counters and the float scale.
    fake_fn(f, [this] { reg(R_V0) = 0; guest_regs.f[0] = 0.0f; });
  }
  psp_store_u8(GS + 0x44BC, 0x5A);
  fake_hle(game::imports::sceWlanGetEtherAddr::nid, [this] {
    const u8 mac[6] = {0x00, 0x11, 0x22, 0xA3, 0xB4, 0xC5};
    for (u32 i = 0; i < 6; ++i) psp_store_u8(reg(R_A0) + i, mac[i]);
    reg(R_V0) = 0;
  });
  fake_hle(game::imports::sceRtcGetCurrentClockLocalTime::nid, [this] {
    const u16 t[6] = {2009, 12, 31, 23, 45, 58};
    for (u32 i = 0; i < 6; ++i) psp_store_u16(reg(R_A0) + 2 * i, t[i]);
    reg(R_V0) = 0;
  });
  // These halfwords start at the own profile's +152. The first is not checked for zero, since the
  // refresh writes its level there; the next three must be cleared and the fifth kept.
  for (u32 i = 0; i < 6; ++i) psp_store_u16(GS + 0x677F0 + 2 * i, 0x9999);
  psp_store_u8(GS + 0x679A0 + 8, 0xEE);
  run(eb::new_character_init::address, GS);
  // One call clears all 96 slots: 96 x 4216 = 0x62D00. The fourth argument is taken from the call
  // itself, as memset has only three.
  EXPECT_EQ(sets, (std::vector<Args>{{GS + 0x4A58, 0, 0x62D00, sets[0].a3}}));
  ASSERT_GE(copies.size(), 1u);
  EXPECT_EQ(copies[0], (Args{GS + 0x67758, GS + 0x4A0, 18, 0}));
  // The id starts with the last three bytes of the MAC address. Its end holds the second, 58,
  // under the top two bits of the frame counter 0x3A7, then the counter's low byte 0xA7.
  const u8 id[8] = {0xA3, 0xB4, 0xC5, 0xD9, 0xCF, 0x8D, 0xC0 | 58, 0xA7};
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u8(GS + 0x679A0 + i), id[i]) << i;
  EXPECT_EQ(psp_load_u8(GS + 0x679A0 + 8), 0xEEu);
  for (u32 i = 1; i < 4; ++i) EXPECT_EQ(psp_load_u16(GS + 0x677F0 + 2 * i), 0u);
  EXPECT_EQ(psp_load_u16(GS + 0x677F8), 0x9999u);
  EXPECT_EQ(decodes, (std::vector<Args>{{DECODER, GS + 0x6778C, 49, table + 0x800}}));
  EXPECT_EQ(psp_load_u8(GS + 0x67758 + 151), 0x5Au);  // the own profile was refreshed
}

}  // namespace
