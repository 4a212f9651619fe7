// The movement level: the stick thresholds, the R-button run and its guards, the flagged case
// block's aim test and the kinds outside the table, all entered through the kind's case entry.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;

// These two addresses must equal inner entries of object_kind_dispatch, because its jump through
// the case table lands on exactly the address that the table holds.
constexpr u32 CASE_FLAGGED = 0x09aa5ef0;
constexpr u32 CASE_CLASSIFY = 0x09aa5f24;
constexpr u32 PAD_R = 0x200;

// The dispatcher reads its case table from guest memory, so the fixture fills all eleven entries
// before a test runs. Its only fake is the pair comparison, whose log line shows whether the run
// guard was consulted.
class MoveLevelTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    for (u32 k = 0; k < 11; ++k) psp_store_u32(MOVE_LEVEL_CASES + 4 * k, k == 10 ? CASE_FLAGGED : CASE_CLASSIFY);
    // Answers 1 only when the bytes at +664 and +665 equal a1 and a2, so a test steers the guard
    // by storing a group and a number in the character.
    logged(game::eboot::actor_byte_pair_equals::address, "pair", {R_A0, R_A1, R_A2}, [] {
      const u32 o = kit::reg(R_A0);
      return psp_load_u8(o + 664) == kit::reg(R_A1) && psp_load_u8(o + 665) == kit::reg(R_A2) ? 1u : 0u;
    });
  }
  // Writes only the kind, the magnitude and the pad word. Flags, pair bytes and countdown keep
  // what the test stored earlier, so set those before the call.
  u32 level(u32 kind, u32 magnitude, u32 pad) {
    psp_store_u8(PC + 488, kind);
    psp_store_u16(PC + 1182, magnitude);
    psp_store_u32(PC + 1152, pad);
    reg(R_A0) = PC;
    run(gt::object_kind_dispatch::address);
    return reg(R_V0);
  }
};

TEST_F(MoveLevelTest, StickThresholdsAndTheRunOverride) {
  struct Case {
    u32 magnitude, pad, group, number, countdown_1584, fall_state, flags_1040;
    u32 expected;
    bool pair_asked;
  };
  // Both thresholds are inclusive: 39 gives 0, 40 and 119 give 1, 120 gives 3. With R held, pair
  // (0, 36) and countdown 1 keep level 3, while countdown 0 lets the run through as 5.
  const Case CASES_[] = {
      {0, 0, 0, 0, 0, 0, 0, 0, false},          {39, 0, 0, 0, 0, 0, 0, 0, false},
      {40, 0, 0, 0, 0, 0, 0, 1, false},         {119, 0, 0, 0, 0, 0, 0, 1, false},
      {120, 0, 0, 0, 0, 0, 0, 3, false},        {127, 0xFFFF & ~PAD_R, 0, 0, 0, 0, 0, 3, false},
      {0, PAD_R, 0, 0, 0, 0, 0, 0, false},      {39, PAD_R, 0, 36, 1, 0, 0, 0, false},
      {120, PAD_R, 0, 35, 1, 0, 0, 5, true},    {40, PAD_R, 1, 36, 1, 0, 0, 5, true},
      {120, PAD_R, 0, 36, 0, 0, 0, 5, true},    {120, PAD_R, 0, 36, 1, 0, 0, 3, true},
      {40, PAD_R, 0, 36, 0xFFFF, 0, 0, 1, true}, {120, PAD_R, 0, 0, 0, 1, 0, 3, false},
      {120, PAD_R, 0, 0, 0, 0, 0x8, 3, false},  {120, PAD_R, 0, 0, 0, 0, ~0x8u, 5, true},
  };
  for (const Case& c : CASES_) {
    SCOPED_TRACE(testing::Message() << "m " << c.magnitude << " pad " << c.pad << " pair " << c.group << "/"
                                    << c.number << " 1584 " << c.countdown_1584 << " 640 " << c.fall_state
                                    << " 1040 " << c.flags_1040);
    log.clear();
    psp_store_u8(PC + 664, c.group);
    psp_store_u8(PC + 665, c.number);
    psp_store_u16(PC + 1584, c.countdown_1584);
    psp_store_u8(PC + 640, c.fall_state);
    psp_store_u32(PC + 1040, c.flags_1040);
    EXPECT_EQ(level(3, c.magnitude, c.pad), c.expected);
    // The call is last in the chain of conditions, so it is skipped when an earlier one fails:
    // magnitude 39 has level 0 and never asks, although its pair would match.
    EXPECT_EQ(has("pair " + num(PC) + " 0 36"), c.pair_asked);
    EXPECT_EQ(log.size(), c.pair_asked ? 1u : 0u);
  }
}

TEST_F(MoveLevelTest, FlaggedCaseHasNoMovementOnlyWhileAiming) {
  struct Case {
    u32 flags_1040, flags_1556;
    u32 expected;
  };
  // The flagged stance never takes the run override, so R held gives the plain level.
  const Case CASES_[] = {
      {0x8, 0x1000, 0}, {0x8, ~0x1000u, 3}, {~0x8u, 0x1000, 5}, {0, 0, 5}, {0xFFFFFFFF, 0xFFFFFFFF, 0},
  };
  for (const Case& c : CASES_) {
    SCOPED_TRACE(testing::Message() << "1040 " << std::hex << c.flags_1040 << " 1556 " << c.flags_1556);
    log.clear();
    psp_store_u32(PC + 1040, c.flags_1040);
    psp_store_u32(PC + 1556, c.flags_1556);
    // Kind 10 enters the flagged block, which leaves with 0 only if both bits are set. With 0x8
    // alone it falls into the classification, where 127 gives 3.
    EXPECT_EQ(level(10, 127, PAD_R), c.expected);
  }
}

TEST_F(MoveLevelTest, KindPicksItsTableEntryAndLargeKindsClassify) {
  // With both bits set, the flagged block yields 0 and the classification yields 3 for 127, so the
  // level tells which entry was taken.
  psp_store_u32(PC + 1040, 0x8);
  psp_store_u32(PC + 1556, 0x1000);
  EXPECT_EQ(level(10, 127, 0), 0u);   // entry 10 is the flagged case
  EXPECT_EQ(level(11, 127, 0), 3u);   // past the table: classified
  EXPECT_EQ(level(200, 40, 0), 1u);
  psp_store_u32(MOVE_LEVEL_CASES + 4 * 4, CASE_FLAGGED);
  EXPECT_EQ(level(4, 127, 0), 0u);    // the entry is read from the game's data
  EXPECT_EQ(level(5, 127, 0), 3u);
}

}  // namespace
