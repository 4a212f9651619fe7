// Unit records and item flags: creation in both modes with the stamp, the two values with their
// bonuses and player path, ranks, lookups and the flag bits.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace fw = game::imports;

// Calls the game's unit record and item flag routines by address through emulated registers, then
// checks v0 and the bytes they leave in guest memory. The base fixture registers the module and
// stores the guest pointers the routines need; the two derived fixtures put fakes in place of
// callees, one for reading a unit's values and one for filling a new record. Several fakes answer
// from fixture members at the moment they are called, so a test sets members and record bytes
// first, calls the routine, then compares results and logged arguments. Logs grow from call to
// call, so they are cleared before a fresh sequence is compared.
constexpr u32 STATE = 0x08B00000;
// STATE gets a megabyte to itself: the furthest offset touched below is flag word 2047 at 0x4A0 +
// 0x6A7B4 + 0x1FFC = 0x6CC50, which stays short of this block.
constexpr u32 WORK_AREA = 0x08C00000;
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PLAYER_MANAGER = 0x08D10000;
constexpr u32 PLAYER_1 = 0x08D20000;
constexpr u32 LOCAL_PLAYER = 0x08D30000;

class UnitRecordTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(0x09A4F0C4, PLAYER_MANAGER);
  }
  // Puts STATE in a0 and returns v0. Routines that take another a0, or that also read v1, have
  // their registers set by hand in the tests.
  u32 run(u32 address, u32 a1, u32 a2 = 0) {
    reg(R_A0) = STATE;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(address);
    return reg(R_V0);
  }
};

TEST_F(UnitRecordTest, SmallLookupsAndClasses) {
  // Templates are six bytes apart, so index 5 lies 30 bytes into the table.
  EXPECT_EQ(run(eb::unit_template_get::address, 5), 0x0899C8C8u + 30);
  struct Code {
    u32 code, rank;
  };
  // Both sides of each threshold: 1000, 2500, 4500, 6000 and 7000 start ranks 1 to 5. Only the low
  // 16 bits count, so 0x10000 ranks as 0, and 0x103E8 ranks as 0x3E8 = 1000, giving 1.
  for (const Code& c : {Code{0, 0}, Code{999, 0}, Code{1000, 1}, Code{2499, 1}, Code{2500, 2}, Code{4499, 2},
                        Code{4500, 3}, Code{5999, 3}, Code{6000, 4}, Code{6999, 4}, Code{7000, 5}, Code{0xFFFF, 5},
                        Code{0x10000, 0}, Code{0x103E8, 1}}) {
    EXPECT_EQ(run(eb::unit_code_class::address, c.code), c.rank) << c.code;
  }
  struct Flags {
    u32 word, rank;
  };
  // Bit 10 gives rank 1 and bit 17 gives rank 8, while the neighbouring bits 9 and 18 give none.
  // The lowest set bit wins: 12 with 15 gives 3, and a full word gives 1.
  for (const Flags& f : {Flags{0, 0}, Flags{1u << 9, 0}, Flags{1u << 18, 0}, Flags{1u << 10, 1},
                         Flags{(1u << 12) | (1u << 15), 3}, Flags{1u << 17, 8}, Flags{0xFFFFFFFF, 1}}) {
    psp_store_u32(RECORD + 52, f.word);
    EXPECT_EQ(run(eb::unit_flag_class::address, RECORD), f.rank) << std::hex << f.word;
  }
  // The result goes through the pointer in a0 and not into v0. Entries are four bytes, so index 3
  // reads offset 12; the word is compared as raw bits to avoid any rounding.
  psp_store_u32(0x0899C994 + 12, 0x40490FDB);
  reg(R_A0) = RECORD;
  reg(R_A1) = STATE;
  reg(R_A2) = 3;
  call(eb::unit_float_table_get::address);
  EXPECT_EQ(psp_load_u32(RECORD), 0x40490FDBu);
}

TEST_F(UnitRecordTest, FirstActiveLooksAtBit1OfTheFirstThree) {
  const u32 base = STATE + 0x69BEC;
  psp_store_u8(base + 0, 1);
  psp_store_u8(base + 112, 1);
  // 0xFD has every bit set except bit 1, so a routine that tested for a non-zero byte or another
  // bit would wrongly find this record.
  psp_store_u8(base + 224, 0xFD);
  psp_store_u8(base + 336, 2);  // record 3 is not looked at
  const auto first = [this](u32 index) {
    reg(R_A0) = STATE;
    reg(R_A1) = index;
    // The routine is entered with v1 already holding STATE plus index times the 112-byte record
    // size, so a caller must keep v1 and a1 in step.
    reg(R_V1) = STATE + 112 * index;
    call(eb::unit_record_first_active::address);
    return reg(R_V0);
  };
  EXPECT_EQ(first(0), 0u);
  psp_store_u8(base + 112, 2);
  EXPECT_EQ(first(0), base + 112);
  // The search starts at the given index and does not turn back: record 1 now has the bit, but a
  // start at 2 passes over it.
  EXPECT_EQ(first(2), 0u);
  psp_store_u8(base + 224, 0x0A);
  EXPECT_EQ(first(2), base + 224);
  // Record 3 has had the bit since the beginning, yet a start at 3 finds nothing because the scan
  // ends after record 2.
  EXPECT_EQ(first(3), 0u);
}

TEST_F(UnitRecordTest, ItemFlagBits) {
  constexpr u32 STORE = STATE + 0x4A0;
  // One bit per id, 32 to a word: id 1260 is word 39, bit 12, since 39 * 32 + 12 = 1260.
  const u32 words = STORE + 0x6A7B4;
  const auto op = [this](u32 address, u32 id) {
    reg(R_A0) = STORE;
    reg(R_A1) = id;
    call(address);
    return reg(R_V0);
  };
  op(eb::item_flag_bit_set::address, 0);
  op(eb::item_flag_bit_set::address, 31);
  op(eb::item_flag_bit_set::address, 32);
  op(eb::item_flag_bit_set::address, 1260);
  // Ids are cut to 16 bits, so this sets bit 5. With bits 0 and 31 the first word becomes
  // 0x80000021.
  op(eb::item_flag_bit_set::address, 0x10005);
  EXPECT_EQ(psp_load_u32(words), 0x80000021u);
  EXPECT_EQ(psp_load_u32(words + 4), 1u);
  EXPECT_EQ(psp_load_u32(words + 4 * 39), 1u << 12);
  op(eb::item_flag_bit_set::address, 31);  // already set: unchanged
  EXPECT_EQ(psp_load_u32(words), 0x80000021u);
  for (u32 id : {0u, 31u, 32u, 5u, 1260u, 0x10005u}) EXPECT_EQ(op(eb::item_flag_bit_test::address, id), 1u) << id;
  for (u32 id : {1u, 30u, 33u, 1259u}) EXPECT_EQ(op(eb::item_flag_bit_test::address, id), 0u) << id;
  // Filling these words shows that the zeros for 1261 and above come from a range check and not
  // from empty storage; 1260 is the last id the test routine accepts.
  psp_store_u32(words + 4 * 39, 0xFFFFFFFF);
  psp_store_u32(words + 4 * 2047, 0xFFFFFFFF);
  for (u32 id : {1261u, 1270u, 0xFFFFu}) EXPECT_EQ(op(eb::item_flag_bit_test::address, id), 0u) << id;
  op(eb::item_flag_clear::address, 1260);
  EXPECT_EQ(psp_load_u32(words + 4 * 39), 0xFFFFEFFFu);
  // Clearing a bit that is already clear must leave the word alone, which a toggle would not do.
  op(eb::item_flag_clear::address, 1260);
  EXPECT_EQ(psp_load_u32(words + 4 * 39), 0xFFFFEFFFu);
  // The id is cut to 16 bits here too, so this clears id 0 and leaves bits 5 and 31.
  op(eb::item_flag_clear::address, 0x10000);
  EXPECT_EQ(psp_load_u32(words), 0x80000020u);
  EXPECT_EQ(op(eb::item_flag_bit_test::address, 0), 0u);
}

class UnitValueTest : public UnitRecordTest {
 protected:
  void SetUp() override {
    UnitRecordTest::SetUp();
    // This byte is the slot number handed to player_table_get to find the local player, hence the
    // 4s expected in the slots log.
    psp_store_u8(STATE + 40, 4);  // the local player
    fake_logged(eb::data_lookup_ac_id0::address, "", [this] {
      reg(R_V0) = active;
    });
    lookups.bind(call_log, eb::data_lookup_ac_id0::address, 0);
    fake_logged(eb::player_table_get::address, "", [this] {
      EXPECT_EQ(reg(R_A0), PLAYER_MANAGER);
      reg(R_V0) = reg(R_A1) == 1 ? player1 : local;
    });
    // The last bind argument picks the logged register: 1 keeps a1, here the slot asked for, and 0
    // keeps a0.
    slots.bind(call_log, eb::player_table_get::address, 1);
    fake_logged(eb::player_skill_list_contains::address, "", [this] {
      EXPECT_EQ(reg(R_A0), LOCAL_PLAYER);
      reg(R_V0) = has_skill;
    });
    skills.bind(call_log, eb::player_skill_list_contains::address, 1);
    fake_fn(eb::player_float_to_short_update::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER_1);
      // Wider than 16 bits on purpose, so the test can see that the caller keeps only 0x2345.
      reg(R_V0) = 0x12345;
    });
    psp_store_u16(PLAYER_1 + 0x422, 0xBEEF);
  }
  // Writes the record fields the two values are built from: floats at +24 and +28, bonus bytes at
  // +76 and +77, the code at +42 and the flag words at +52 and +56.
  void set_record(f32 a, f32 b, u32 bonus_a, u32 bonus_b, u32 code, u32 low, u32 high) {
    psp_store_float(RECORD + 24, a);
    psp_store_float(RECORD + 28, b);
    psp_store_u8(RECORD + 76, bonus_a);
    psp_store_u8(RECORD + 77, bonus_b);
    psp_store_u16(RECORD + 42, code);
    psp_store_u32(RECORD + 52, low);
    psp_store_u32(RECORD + 56, high);
  }
  u32 active = 0, player1 = 0, local = 0, has_skill = 0;
  callee_arg_list lookups, slots, skills;
};

TEST_F(UnitValueTest, ValuesAddTheirBonuses) {
  struct Case {
    f32 a, b;
    u32 bonus_a, bonus_b, code, low, high;
    bool skill;
    u32 value_a, value_b;
  };
  // Floats are truncated and bonus bytes added unsigned. Code 7000 adds 20 to both values; low
  // bits 22 and 29 add 20 and 30 to A, bit 23 adds 30 to B; high bit 0 adds 50 to both; the skill
  // adds 40 to A and 60 to B. Row two: 10 + 5 + 20 = 35 and 20 + 7 + 20 = 47. In the last row -3.7
  // becomes -3, so A is -3 + 255 + 20 + 30 + 50 + 40 = 392.
  const Case CASES[] = {
      {10.9f, 20.5f, 0, 0, 3500, 0, 0, false, 10, 20},
      {10.9f, 20.5f, 5, 7, 7000, 0, 0, false, 35, 47},
      {100.0f, 100.0f, 0, 0, 0x1B58, 1u << 22, 0, false, 140, 120},
      {100.0f, 100.0f, 0, 0, 0, 1u << 23, 0, false, 100, 130},
      {100.0f, 100.0f, 0, 0, 0, 1u << 29, 0, false, 130, 100},
      {100.0f, 100.0f, 0, 0, 0, 0, 0xFFFFFFFF, false, 150, 150},
      {100.0f, 100.0f, 0, 0, 0, 0, 0xFFFFFFFE, true, 140, 160},
      {-3.7f, 0.0f, 255, 1, 0, 0xFFFFFFFF, 1, true, 0xFFFFFFFD + 255 + 20 + 30 + 50 + 40, 1 + 30 + 50 + 60},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.value_a);
    set_record(c.a, c.b, c.bonus_a, c.bonus_b, c.code, c.low, c.high);
    // Only the low byte of the answer counts: 0x100 must read as no skill although the register is
    // not zero.
    has_skill = c.skill ? 0x101 : 0x100;
    local = LOCAL_PLAYER;
    skills.clear();
    EXPECT_EQ(run(eb::unit_stat_a::address, RECORD, 0), c.value_a);
    EXPECT_EQ(run(eb::unit_stat_b::address, RECORD, 0), c.value_b);
    // Value A asks for skill 192 and value B for 193, one query each.
    EXPECT_EQ(skills, (std::vector<u32>{192, 193}));
  }
  // No local player: no skill is asked for.
  local = 0;
  skills.clear();
  slots.clear();
  set_record(10.0f, 20.0f, 0, 0, 7000, 0, 0);
  EXPECT_EQ(run(eb::unit_stat_a::address, RECORD, 0), 30u);
  EXPECT_EQ(run(eb::unit_stat_b::address, RECORD, 0), 40u);
  EXPECT_TRUE(skills.empty());
  EXPECT_EQ(slots, (std::vector<u32>{4, 4}));
  // The defaults pass the flag 0.
  EXPECT_EQ(run(eb::unit_stat_a_default::address, RECORD, 0xFF), 30u);
  EXPECT_EQ(run(eb::unit_stat_b_default::address, RECORD, 0xFF), 40u);
}

TEST_F(UnitValueTest, ThePlayerPathAnswersFromThePlayerInSlotOne) {
  set_record(10.0f, 20.0f, 0, 0, 0, 0, 0);
  active = 0x08E00000;
  player1 = PLAYER_1;
  local = LOCAL_PLAYER;
  EXPECT_EQ(run(eb::unit_stat_a::address, RECORD, 0x100), 0x2345u);  // only the flag's low byte
  EXPECT_EQ(run(eb::unit_stat_b::address, RECORD, 0), 0xBEEFu);
  // Each of the two calls asks for slot 1 twice, and neither goes on to the local player's slot 4.
  EXPECT_EQ(slots, (std::vector<u32>{1, 1, 1, 1}));
  // The defaults clear the flag, so the path is open whatever a2 held.
  EXPECT_EQ(run(eb::unit_stat_a_default::address, RECORD, 1), 0x2345u);
  EXPECT_EQ(run(eb::unit_stat_b_default::address, RECORD, 1), 0xBEEFu);
  EXPECT_EQ(lookups, (std::vector<u32>{STATE, STATE, STATE, STATE}));
  lookups.clear();
  slots.clear();
  // Blocked by the flag, by network play or by an empty slot 1: the record's own value.
  struct Block {
    u32 flag, network;
    u32 player;
  };
  // Each row closes the path by one condition alone and leaves the others open, so a dropped check
  // shows up in its own row.
  for (const Block& b : {Block{1, 0, PLAYER_1}, Block{0, 1, PLAYER_1}, Block{0, 0, 0}}) {
    player1 = b.player;
    psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, b.network);
    EXPECT_EQ(run(eb::unit_stat_a::address, RECORD, b.flag), 10u);
    EXPECT_EQ(run(eb::unit_stat_b::address, RECORD, b.flag), 20u);
  }
  // With player, network and flag all open again, a zero lookup answer is enough to fall back to
  // the record.
  active = 0;
  player1 = PLAYER_1;
  psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, 0);
  EXPECT_EQ(run(eb::unit_stat_a::address, RECORD, 0), 10u);
}

TEST_F(UnitValueTest, RankOfValueA) {
  local = 0;
  // Up to 150 ranks 0, up to 300 ranks 1, and above that 2. The comparison is unsigned, so -1
  // counts as a huge value and ranks 2.
  for (const auto& [base, rank] : std::vector<std::pair<f32, u32>>{{150.0f, 0}, {151.0f, 1}, {300.0f, 1},
                                                                   {301.0f, 2}, {-1.0f, 2}}) {
    set_record(base, 0.0f, 0, 0, 0, 0, 0);
    EXPECT_EQ(run(eb::unit_stat_a_rank::address, RECORD, 0xFF), rank) << base;
  }
}

class UnitInitTest : public UnitRecordTest {
 protected:
  void SetUp() override {
    UnitRecordTest::SetUp();
    fake_logged(eb::memcpy::address, "", [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    // Keeps destination, source and length of each copy; the fake also moves the bytes, so guest
    // memory ends up as after a real copy.
    copies.bind(call_log, eb::memcpy::address, 3);
    fake_hle(fw::sceWlanGetEtherAddr::nid, [this] {
      for (u32 i = 0; i < 6; ++i) psp_store_u8(reg(R_A0) + i, 0xA0 + i);
      reg(R_V0) = 0;
    });
    fake_hle(fw::sceRtcGetCurrentClockLocalTime::nid, [this] {
      const u32 fields[6] = {2024, 12, 31, 23, 59, 58};
      for (u32 i = 0; i < 6; ++i) psp_store_u16(reg(R_A0) + 2 * i, fields[i]);
      psp_store_u32(reg(R_A0) + 12, 0);
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      // at() throws once a test draws more numbers than it supplied, so with the list left empty a
      // single draw is already an error.
      reg(R_V0) = randoms.at(next_random++);
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 93u);
      reg(R_V0) = flag93;
    });
    for (u32 i = 0; i < 18; ++i) psp_store_u8(STATE + 0x4A0 + i, 0x30 + i);
    for (u32 i = 0; i < 8; ++i) psp_store_u8(STATE + 0x679A0 + i, 0x60 + i);
    // The 0xCC fill makes bytes the routine leaves alone recognisable afterwards.
    for (u32 i = 0; i < 112; ++i) psp_store_u8(RECORD + i, 0xCC);
  }
  void init(u32 mode) {
    reg(R_A0) = STATE;
    reg(R_A1) = RECORD;
    reg(R_A2) = mode;
    call(eb::unit_record_init::address);
  }
  callee_words copies;
  std::vector<u32> randoms;
  u32 next_random = 0;
  u32 flag93 = 0;
};

TEST_F(UnitInitTest, DefaultRecordsByLevelAndSeeds) {
  // The byte at +75 is the sum of the three seeds modulo 16, keeping the sign: 3 + 0 + 3 gives 6.
  // In these rows the byte at +44 is the low bit of seed_a + seed_b, without seed_c: 3 + 0 is odd,
  // so 1.
  struct Case {
    u32 seed_a, seed_b, level, seed_c;
    u32 code, derived, parity;
  };
  const Case CASES[] = {
      {3, 0, 1, 3, 3500, 6, 1},   {0, 0, 5, 0, 4000, 0, 0},  {1, 0, 8, 1, 4500, 2, 1},
      {2, 0, 0xFF, 2, 3500, 4, 0}, {0, 0xFF, 3, 0, 3500, 0xFF, 1},  // -1 % 16 is -1
      {250, 0x80, 7, 0x90, 4000, 10, 0},  // 250 - 128 - 112: the seeds +2 and +6 are signed
      {0, 0xF0, 2, 0xF1, 3500, 0xF1, 0},  // -31 % 16 is -15
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.seed_a);
    psp_store_u8(RECORD + 1, c.seed_a);
    psp_store_u8(RECORD + 2, c.seed_b);
    psp_store_u8(RECORD + 3, c.level);
    psp_store_u8(RECORD + 6, c.seed_c);
    init(1);
    EXPECT_EQ(psp_load_u8(RECORD + 75), c.derived);
    EXPECT_EQ(psp_load_u16(RECORD + 42), c.code);
    EXPECT_EQ(psp_load_u8(RECORD + 44), c.parity);
    EXPECT_EQ(psp_load_u8(RECORD + 22), 1u);
    EXPECT_EQ(psp_load_u16(RECORD + 38), 0u);
    EXPECT_EQ(psp_load_float(RECORD + 24), 10.0f);
    EXPECT_EQ(psp_load_float(RECORD + 28), 10.0f);
    EXPECT_EQ(psp_load_u8(RECORD + 41), 11u);
    EXPECT_EQ(psp_load_u8(RECORD + 40), 100u);
    EXPECT_EQ(psp_load_u32(RECORD + 48), 0xCCCCCCCCu);  // not written
  }
  EXPECT_TRUE(randoms.empty());
}

TEST_F(UnitInitTest, LevelRecordsAndTheStamp) {
  // Table entries are six bytes, a halfword and four bytes, each filled with a distinct value so
  // that a read from the wrong entry or offset shows.
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u16(PARTNER_GROWTH_LEVEL_TABLE + 6 * i, 0x1000 + i);
    for (u32 b = 0; b < 4; ++b) psp_store_u8(PARTNER_GROWTH_LEVEL_TABLE + 6 * i + 2 + b, 0x10 * i + b);
  }
  // 200 + 100 = 300 is stored as 300 - 256 = 44.
  psp_store_u8(PARTNER_GROWTH_LEVEL_TABLE + 6 * 2 + 4, 200);  // +100 wraps as a byte
  struct Case {
    u32 level, index, half;
    u32 random_a, random_b, derived, parity;
    u32 flag;
  };
  // The entry index is level - 1, but the halfword comes from the entry before it: level 3 uses
  // entry 2 and expects 0x1001 from entry 1, and level 1 gets 0. The first draw modulo 16 gives
  // +75; in these rows an even second draw gives 1 at +44 and an odd one 0.
  for (const Case& c : {Case{1, 0, 0, 0x1234, 2, 4, 1, 1}, Case{3, 2, 0x1001, 0xFFFF, 7, 15, 0, 0x100},
                        Case{4, 3, 0x1002, 0x10, 0x11, 0, 0, 0x101}}) {
    SCOPED_TRACE(c.level);
    randoms = {c.random_a, c.random_b};
    next_random = 0;
    flag93 = c.flag;
    // Restored for each row, because a row whose flag is set writes 15 here and the next row would
    // inherit it.
    psp_store_u32(RECORD + 48, 0xCCCCCCCC);
    psp_store_u8(RECORD + 3, c.level);
    init(0);
    const u32 entry = PARTNER_GROWTH_LEVEL_TABLE + 6 * c.index;
    EXPECT_EQ(psp_load_u8(RECORD + 22), c.index);
    EXPECT_EQ(psp_load_u16(RECORD + 38), c.half);
    EXPECT_EQ(psp_load_u16(RECORD + 42), 3500u);
    EXPECT_EQ(psp_load_float(RECORD + 24), static_cast<f32>(psp_load_u8(entry + 2) + 10));
    EXPECT_EQ(psp_load_float(RECORD + 28), static_cast<f32>(psp_load_u8(entry + 3) + 10));
    EXPECT_EQ(psp_load_u8(RECORD + 41), (psp_load_u8(entry + 5) + 11) & 0xFF);
    EXPECT_EQ(psp_load_u8(RECORD + 40), (psp_load_u8(entry + 4) + 100) & 0xFF);
    EXPECT_EQ(psp_load_u8(RECORD + 75), c.derived);
    EXPECT_EQ(psp_load_u8(RECORD + 44), c.parity);
    // The flag answer is judged by its low byte: 0x100 leaves the word untouched and 0x101 writes
    // 15.
    EXPECT_EQ(psp_load_u32(RECORD + 48), (c.flag & 0xFF) == 1 ? 15u : 0xCCCCCCCCu);
    EXPECT_EQ(next_random, 2u);
  }
  // Both modes: the cleared and 0xFF bytes, the copies, the stamp and the counter.
  psp_store_u16(STATE + 0x6AD76, 0x3FF);
  copies.clear();
  init(1);
  EXPECT_EQ(psp_load_u8(RECORD + 76), 0u);
  EXPECT_EQ(psp_load_u8(RECORD + 77), 0u);
  for (u32 b : {68u, 69u, 70u}) EXPECT_EQ(psp_load_u8(RECORD + b), 0xFFu);
  // Must hold before copies[0] and copies[1] are indexed, so a mismatch ends the test here.
  ASSERT_EQ(copies.size(), 2u);
  // The pieces adjoin: 18 bytes at +78 end at +96, 8 more end at +104, and the 8-byte stamp ends
  // at +112, the record size.
  EXPECT_EQ(copies[0], (std::vector<u32>{RECORD + 96, STATE + 0x679A0, 8}));
  EXPECT_EQ(copies[1], (std::vector<u32>{RECORD + 78, STATE + 0x4A0, 18}));
  // Starts with the last three bytes of the faked network address, then the year's low byte, 0xE8.
  // The second, 58, sits in the low six bits of byte 6.
  const std::vector<u32> stamp = {0xA3, 0xA4, 0xA5, 2024 & 0xFF, 0xCF, 0x9B, 0xC0 | 58, 0xFF};
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u8(RECORD + 104 + i), stamp[i]) << i;
  EXPECT_EQ(psp_load_u16(STATE + 0x6AD76), 0x400u);
  // The counter is a halfword, so raising it from 0xFFFF stores 0.
  psp_store_u16(STATE + 0x6AD76, 0xFFFF);
  init(1);
  EXPECT_EQ(psp_load_u8(RECORD + 110), 0xC0u | 58);
  EXPECT_EQ(psp_load_u16(STATE + 0x6AD76), 0u);
}

}  // namespace
