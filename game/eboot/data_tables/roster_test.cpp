// GameState's scene reset and pair list, the roster's step counter with its rolls, and the tier
// flags raised from a stored record's marks.
#include "game/eboot/data_tables/data_tables_test_fixture.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace data_tables_test;

// Checks the GameState and roster routines by writing raw offsets into emulated memory, running
// one routine and reading the fields back. Calls that leave the routine are recorded or faked, so
// the arguments passed on can be checked and their results chosen. Neighbouring bytes are often
// given a marker value to show how far a write reaches. The tier tests share a fixture that builds
// matching marks and roster records. ENTRY is the fifth roster record, used by the step counter
// test.
constexpr u32 ENTRY = GS + GAME_STATE_SAVED_RECORDS + 112 * 4;

TEST_F(DataTablesTest, SceneResetClearsAndSetsUpRendering) {
  psp_store_u32(CAMERA_PTR, 0x08C00000);
  psp_store_u32(RENDER_SYSTEM_PTR, 0x08C10000);
  for (u32 at : {12u, 13u, 40u}) psp_store_u8(GS + at, 0xAA);
  // Byte 14 follows two cleared bytes and must keep its marker, which rules out a wider store at
  // 12 or 13.
  psp_store_u8(GS + 14, 0xAA);
  psp_store_u16(GS + 28, 0xAAAA);
  // Bit 0 is set along with bits 1, 4 and 31, so the expected 0x80000012 shows that bit 0 alone is
  // dropped.
  psp_store_u32(GS + 0x6AF14, 0x80000013);
  Calls projections, renders;
  record(eb::projection_setup::address, projections);
  record(eb::render_state_reset::address, renders);
  run(eb::game_state_scene_reset::address, GS);
  for (u32 at : {12u, 13u, 40u}) EXPECT_EQ(psp_load_u8(GS + at), 0u);
  EXPECT_EQ(psp_load_u8(GS + 14), 0xAAu);
  EXPECT_EQ(psp_load_u16(GS + 28), 0u);
  EXPECT_EQ(psp_load_u16(GS + 0x6AF12), 1u);
  EXPECT_EQ(psp_load_u32(GS + 0x6AF14), 0x80000012u);
  ASSERT_EQ(projections.size(), 1u);
  EXPECT_EQ(projections[0].a0, 0x08C00000u);
  ASSERT_EQ(renders.size(), 1u);
  EXPECT_EQ(renders[0].a0, 0x08C10000u);
}

TEST_F(DataTablesTest, PairListLoad) {
  constexpr u32 LIST = 0x08C20000;
  psp_store_u32(0x08A62C7C, 0x08C30000);
  // Captured by reference, so the later change to 0 makes the fake report that there is no list.
  u32 source = LIST;
  Calls asked;
  record(eb::pair_list_source_get::address, asked, [&source](const Args&) { return source; });
  for (u32 i = 0; i < 40; ++i) {
    psp_store_u16(LIST + 4 * i, 0x100 + i);
    psp_store_u16(LIST + 4 * i + 2, 0x200 + i);
  }
  // Pairs after this one keep nonzero keys, so a copy that skipped the zero key instead of
  // stopping would show up.
  psp_store_u16(LIST + 4 * 3, 0);  // the list ends at its fourth key
  // 128 bytes are the 32 pairs of 4 bytes; the two words cleared separately follow at 912 + 128 =
  // 1040.
  for (u32 i = 0; i < 128; ++i) psp_store_u8(GS + 912 + i, 0xEE);
  psp_store_u32(GS + 1040, 5);
  psp_store_u32(GS + 1044, 6);
  psp_store_u8(GS + 1040 + 8, 0xEE);
  run(eb::game_state_pair_list_load::address, GS);
  EXPECT_EQ(asked[0].a0, 0x08C30000u);
  EXPECT_EQ(psp_load_u16(GS + 912 + 8), 0x102u);
  EXPECT_EQ(psp_load_u16(GS + 914 + 8), 0x202u);
  // Three pairs take 12 bytes, and the rest must have lost the 0xEE filling.
  for (u32 i = 12; i < 128; ++i) EXPECT_EQ(psp_load_u8(GS + 912 + i), 0u) << i;
  EXPECT_EQ(psp_load_u32(GS + 1040), 0u);
  EXPECT_EQ(psp_load_u32(GS + 1044), 0u);
  EXPECT_EQ(psp_load_u8(GS + 1048), 0xEEu);
  psp_store_u16(LIST + 4 * 3, 0x103);  // 40 pairs: 32 are copied
  run(eb::game_state_pair_list_load::address, GS);
  // The last pair copied is index 31: 0x100 + 31 = 0x11F, with the count 0x21F.
  EXPECT_EQ(psp_load_u16(GS + 912 + 4 * 31), 0x11Fu);
  EXPECT_EQ(psp_load_u16(GS + 914 + 4 * 31), 0x21Fu);
  EXPECT_EQ(psp_load_u32(GS + 1040), 0u);
  // The list still holds 32 pairs from the run before. Without a source it must end up empty
  // rather than keep them.
  source = 0;
  psp_store_u32(GS + 1040, 5);
  run(eb::game_state_pair_list_load::address, GS);
  for (u32 i = 0; i < 128; ++i) EXPECT_EQ(psp_load_u8(GS + 912 + i), 0u) << i;
  EXPECT_EQ(psp_load_u32(GS + 1040), 0u);
}

TEST_F(DataTablesTest, FlagsBit4) {
  // Every bit except bit 4 is set here, and below bit 4 stands alone; the answer must be exactly 0
  // or 1, not the masked 0x10.
  psp_store_u32(GS + 0x6AF14, 0xFFFFFFEF);
  EXPECT_EQ(run(eb::game_state_flags_bit4_test::address, GS), 0u);
  psp_store_u32(GS + 0x6AF14, 0x10);
  EXPECT_EQ(run(eb::game_state_flags_bit4_test::address, GS), 1u);
}

TEST_F(DataTablesTest, RosterStepsRollEveryTen) {
  psp_store_u32(WORK_AREA_PTR, 0x08400000);
  std::vector<u32> rolls;
  Calls draws;
  // Hands out the case's rolls in order. A case must list one for each ten steps reached, since
  // front() on an empty vector is undefined.
  record(eb::random16::address, draws, [&rolls](const Args&) {
    const u32 r = rolls.front();
    rolls.erase(rolls.begin());
    return r;
  });
  struct Case {
    u32 steps, side_a, side_b, growth_a, growth_b;
    std::vector<u32> rolls;
    u32 steps_after, a_after, b_after;
  };
  // With 3 < 5 the threshold is 84: 183 counts as 83 and raises the first growth, 84 the second.
  // Equal sides use 16, so 25 + 1 steps give two rolls, 15 for the first and 116, taken as 16, for
  // the second, with 6 steps left. A growth at 99 stays there and its roll is not passed to the
  // other. 0xFFFF + 1 wraps to 0 in the 16-bit counter, so nothing is rolled.
  const Case CASES[] = {{9, 3, 5, 0, 0, {183}, 0, 1, 0},        {9, 3, 5, 0, 0, {84}, 0, 0, 1},
                        {8, 3, 5, 0, 0, {}, 9, 0, 0},          {25, 5, 5, 7, 7, {15, 116}, 6, 8, 8},
                        {9, 6, 5, 99, 98, {16}, 0, 99, 99},    {9, 3, 5, 99, 3, {0}, 0, 99, 3},
                        {0xFFFF, 0, 0, 0, 0, {}, 0, 0, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.steps);
    draws.clear();
    rolls = c.rolls;
    psp_store_u16(ENTRY + 34, c.steps);
    psp_store_u8(ENTRY + 76, c.side_a);
    psp_store_u8(ENTRY + 77, c.side_b);
    psp_store_u8(ENTRY + 36, c.growth_a);
    psp_store_u8(ENTRY + 37, c.growth_b);
    // The routine takes the record from a1; a0 gets an arbitrary value because it is not read.
    run(eb::roster_entry_count_advance::address, 0x1234, ENTRY);
    EXPECT_EQ(psp_load_u16(ENTRY + 34), c.steps_after);
    EXPECT_EQ(psp_load_u8(ENTRY + 36), c.a_after);
    EXPECT_EQ(psp_load_u8(ENTRY + 37), c.b_after);
    EXPECT_EQ(draws.size(), c.rolls.size());
    for (const Args& a : draws.all()) EXPECT_EQ(a, (Args{0x08400000, 1, a.a2, a.a3}));
  }
}

// Builds a stored record whose marks carry the character's own 8-byte id plus a tail byte repeated
// 8 times. A mark and a roster record match when their tails are equal, because the search
// compares all 16 bytes.
class TierTest : public DataTablesTest {
 protected:
  static constexpr u32 N = 3;
  static constexpr u32 STORED = GS + GAME_STATE_SHEETS + RECORD_SHEET_SIZE * N;
  void SetUp() override {
    DataTablesTest::SetUp();
    // Returns the difference at the first unequal byte, or 0. The routine uses memcmp for the
    // own-id test alone and compares roster ids byte by byte, so the counter gives the number of
    // in-use marks examined.
    fake_fn(eb::memcmp::address, [this] {
      ++compares;
      u32 d = 0;
      for (u32 i = 0; i < reg(R_A2) && d == 0; ++i) d = psp_load_u8(reg(R_A0) + i) - psp_load_u8(reg(R_A1) + i);
      reg(R_V0) = d;
    });
    for (u32 i = 0; i < 8; ++i) psp_store_u8(GS + GAME_STATE_CHARACTER_ID + i, 0x40 + i);
    // A nonzero first halfword marks the stored record as in use; with 0 the update leaves at
    // once.
    psp_store_u16(STORED, 1);
  }
  // Mark k of the stored record with the character's id and tail t.
  static void mark(u32 k, u32 value, u32 tail, u32 in_use = 1) {
    const u32 m = STORED + 2960 + 64 * k;
    psp_store_u8(m, in_use);
    psp_store_u8(m + 11, value);
    for (u32 i = 0; i < 8; ++i) psp_store_u8(m + 42 + i, 0x40 + i);
    for (u32 i = 8; i < 16; ++i) psp_store_u8(m + 42 + i, tail);
  }
  static u32 roster(u32 i) { return GS + GAME_STATE_SAVED_RECORDS + 112 * i; }
  // Sets up roster record i, with its tier flags at +32 and its 16-byte id at +96.
  static void entry(u32 i, u32 tail, u32 flags, u32 in_use = 1) {
    psp_store_u8(roster(i), in_use);
    psp_store_u16(roster(i) + 32, flags);
    for (u32 b = 0; b < 8; ++b) psp_store_u8(roster(i) + 96 + b, 0x40 + b);
    for (u32 b = 8; b < 16; ++b) psp_store_u8(roster(i) + 96 + b, tail);
  }
  u32 flags(u32 i) { return psp_load_u16(roster(i) + 32); }
  void update() { run(eb::roster_tier_flags_update::address, GS, N); }
  u32 compares = 0;
};

TEST_F(TierTest, StepTable) {
  struct Case {
    u32 value, before, after;
  };
  // Tiers start at 5, 15, 30 and 50. From 0x0A, 60 marks tier 4 and drops the lower marks, giving
  // 0x80. With 0x40 tier 4 is barred, so tier 3 is marked: 0x60. With 0x55 every tier is barred
  // and nothing changes. With 0xC0, 40 falls to tier 3, but tier 4 is already reached, so the
  // flags stay. Barred bits and the unrelated bit 0x100 survive.
  const Case CASES[] = {{60, 0x0A, 0x80}, {60, 0x40, 0x60}, {60, 0x50, 0x58}, {60, 0x55, 0x55}, {40, 0xC0, 0xC0},
                        {4, 0x00, 0x00},  {5, 0x00, 0x02},  {14, 0x01, 0x01}, {15, 0x02, 0x08}, {29, 0x20, 0x20},
                        {30, 0x0A, 0x20}, {49, 0x00, 0x20}, {50, 0x00, 0x80}, {20, 0x04, 0x06}, {255, 0x100, 0x180}, {20, 0x01, 0x09}, {60, 0x15, 0x95}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.value * 0x1000 + c.before);
    mark(0, c.value, 0x11);
    // Rewriting the record resets its flags to the case's start value, so no case builds on the
    // one before.
    entry(2, 0x11, c.before);
    update();
    EXPECT_EQ(flags(2), c.after);
  }
}

TEST_F(TierTest, OnlyTheFirstMatchingEntryOfOwnMarks) {
  entry(0, 0x22, 0);
  entry(1, 0x11, 0, 0);  // not in use
  entry(3, 0x11, 0);
  entry(4, 0x11, 0);
  // Index 12 is the last of the 13 roster records, so this match proves that the search reaches
  // the end.
  entry(12, 0x33, 0);
  mark(0, 20, 0x11);
  mark(5, 60, 0x33);
  mark(6, 60, 0x22, 0);  // mark not in use
  mark(12, 60, 0x22);
  mark(7, 60, 0x44);  // no RosterEntry carries its id
  // Offset 45 is the fourth byte of the mark's id, inside the 8 compared with the character's. The
  // tail still equals that of record 0, which must stay 0 all the same.
  psp_store_u8(STORED + 2960 + 64 * 12 + 45, 0);  // another character's mark
  update();
  EXPECT_EQ(flags(3), 0x08u);
  EXPECT_EQ(flags(4), 0u);
  EXPECT_EQ(flags(1), 0u);
  EXPECT_EQ(flags(12), 0x80u);
  EXPECT_EQ(flags(0), 0u);
  // Marks 0, 5, 7 and 12 are in use and get compared; mark 6 is passed over before the call.
  EXPECT_EQ(compares, 4u);
  psp_store_u16(STORED, 0);  // a stored record not in use is skipped whole
  // Had this mark been read, record 3 would have moved from 0x08 to 0x80.
  mark(0, 60, 0x11);
  update();
  EXPECT_EQ(flags(3), 0x08u);
  EXPECT_EQ(compares, 4u);
}

}  // namespace
