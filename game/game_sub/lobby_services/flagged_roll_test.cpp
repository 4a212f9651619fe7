// The flagged draw record's stream and roll: when it rolls, its score (base, step, clamp), the
// draw count from the chance trials, the weighted draws and the grade.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/flagged_draw_record.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// The record lies inside the game state, and the roll finds it again through GAME_STATE_PTR on
// each access, so moving GAME_STATE moves RECORD with it.
constexpr u32 GAME_STATE = 0x08B00000, RECORD = GAME_STATE + GAME_STATE_FLAGGED_DRAW_RECORD;
// Tests also use LIST + 0x100 as a list that offers nothing, which works only while its first
// halfword reads 0, the end mark.
constexpr u32 LIST = 0x08B40000;

// A second copy of the stream step, so that expected states don't come from the routine under
// test. With x below 65363 the product stays far inside 32 bits.
u32 next(u32 x) { return x * 176 % 65363; }

// Runs the roll against guest memory, with the two progress flag routines replaced by fakes that
// share the member flag. A roll uses up both of its conditions: the fake clear sets flag to 0, and
// a successful draw leaves slot 0 non-zero. A test that rolls again must therefore reset slot 0
// and flag first. The stream state carries over between rolls.
class FlaggedRollTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 63u);
      reg(R_V0) = flag;
    });
    fake_fn(eb::progress_flag_clear::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 63u);
      flag = 0;
      ++cleared;
    });
    // The seed must not be 0, since a state of 0 multiplies to 0 for good.
    psp_store_u16(RECORD + FLAGGED_DRAW_RECORD_RANDOM_STATE, 1);
    // Group 1, base index 2, selector 8 (row 2).
    psp_store_u8(RECORD + FLAGGED_DRAW_RECORD_LIST_GROUP, 1);
    psp_store_u8(RECORD + FLAGGED_DRAW_RECORD_BASE_INDEX, 2);
    psp_store_u8(RECORD + FLAGGED_DRAW_RECORD_ROW_SELECTOR, 8);
    for (u32 b = 0; b < 5; ++b) psp_store_u8(0x09CD3240 + b, 3 * b);  // base scores 0, 3, 6, 9, 12
    for (u32 j = 0; j < 4; ++j) psp_store_u8(0x09CD3238 + j, j + 1);  // bonus 1..4
    // A trial compares the low five bits of a draw, 0 to 31, with the chance: 32 succeeds whatever
    // the stream gives and 0 fails, so the number of draws is exact.
    chances(0, {32, 32, 32, 32, 32, 32, 32});
    chances(1, {0, 0, 0, 0, 0, 0, 0});
    // Every score of group 1 draws from LIST: one entry, id 90, count 2, weight 5.
    for (u32 s = 0; s < 20; ++s) psp_store_u32(0x09CD2F90 + 80 + 4 * s, LIST);
    // The single entry wins every draw, because a remainder modulo the total of 5 is below its
    // weight of 5.
    list({{90, 2, 5}});
  }
  static void chances(u32 row, std::vector<u32> c) {
    for (u32 k = 0; k < 7; ++k) psp_store_u8(0x09CD3248 + 7 * row + k, c[k]);
  }
  // Entries take four bytes: halfword id, count byte, weight byte. The closing id of 0 also cuts
  // off what remains of a longer list written earlier.
  static void list(std::vector<std::vector<u32>> entries) {
    u32 at = LIST;
    for (const auto& e : entries) {
      psp_store_u16(at, e[0]);
      psp_store_u8(at + 2, e[1]);
      psp_store_u8(at + 3, e[2]);
      at += 4;
    }
    psp_store_u16(at, 0);
  }
  void roll() {
    // The roll overwrites a0 before any use, so this value has no effect on the result.
    reg(R_A0) = 0x09CFBC00;
    call(gs::flagged_record_roll::address);
  }
  static u32 slot_id(u32 m) { return psp_load_u16(RECORD + FLAGGED_DRAW_RECORD_SLOT_IDS + 2 * m); }
  static u32 slot_count(u32 m) { return psp_load_u8(RECORD + FLAGGED_DRAW_RECORD_SLOT_COUNTS + m); }
  static u32 grade() { return psp_load_u8(RECORD + FLAGGED_DRAW_RECORD_GRADE); }
  static u32 state() { return psp_load_u16(RECORD + FLAGGED_DRAW_RECORD_RANDOM_STATE); }
  u32 flag = 1, cleared = 0;
};

TEST_F(FlaggedRollTest, TheStreamIsTheRecordsOwn) {
  // 176 and 30976 are still plain powers of 176; the third step is the first to wrap, 5451776 mod
  // 65363 = 26647.
  for (const u32 expected : {176u, 30976u, 26647u, 49099u}) {
    call(gs::flagged_record_random::address);
    EXPECT_EQ(reg(R_V0), expected);
    EXPECT_EQ(state(), expected);
  }
  psp_store_u16(RECORD + FLAGGED_DRAW_RECORD_RANDOM_STATE, 0);
  call(gs::flagged_record_random::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(FlaggedRollTest, ARecordHoldingItemsOrAClearFlagIsLeftAlone) {
  psp_store_u16(RECORD + FLAGGED_DRAW_RECORD_SLOT_IDS, 5);
  psp_store_u16(RECORD + FLAGGED_DRAW_RECORD_SLOT_IDS + 2, 6);
  roll();
  EXPECT_EQ(calls(eb::progress_flag_test::address), 0u);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(slot_id(1), 6u);
  // With slot 0 empty, only the clear flag can stop the second roll. Slot 1 still holds 6, which
  // shows that slot 0 alone decides whether a record counts as empty.
  psp_store_u16(RECORD + FLAGGED_DRAW_RECORD_SLOT_IDS, 0);
  flag = 0;
  psp_store_u8(RECORD + FLAGGED_DRAW_RECORD_GRADE, 2);
  roll();
  EXPECT_EQ(cleared, 0u);
  EXPECT_EQ(slot_id(1), 6u);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(grade(), 2u);
}

TEST_F(FlaggedRollTest, AFullRollFillsSevenSlots) {
  psp_store_u16(RECORD + FLAGGED_DRAW_RECORD_SLOT_IDS + 14, 44);  // slot 7: cleared, never filled
  psp_store_u8(RECORD + FLAGGED_DRAW_RECORD_SLOT_COUNTS + 7, 4);
  roll();
  EXPECT_EQ(cleared, 1u);
  for (u32 m = 0; m < 7; ++m) {
    EXPECT_EQ(slot_id(m), 90u) << m;
    EXPECT_EQ(slot_count(m), 2u) << m;
  }
  EXPECT_EQ(slot_id(7), 0u);
  EXPECT_EQ(slot_count(7), 0u);
  EXPECT_EQ(grade(), 3u);
  // 1 + 7 + 7 numbers from the stream.
  u32 x = 1;
  // One number goes to the score step, seven to the trials and seven to the draws.
  for (u32 k = 0; k < 15; ++k) x = next(x);
  EXPECT_EQ(state(), x);
}

TEST_F(FlaggedRollTest, TheGradeFollowsTheSlotsFilled) {
  const struct {
    u32 successes, grade;
  } cases[] = {{7, 3}, {6, 2}, {5, 1}, {4, 1}, {3, 0}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.successes);
    std::vector<u32> row(7, 0);
    for (u32 k = 0; k < c.successes; ++k) row[k] = 32;
    chances(0, row);
    psp_store_u16(RECORD + FLAGGED_DRAW_RECORD_SLOT_IDS, 0);
    flag = 1;
    roll();
    for (u32 m = 0; m < 8; ++m) EXPECT_EQ(slot_id(m), m < c.successes ? 90u : 0u) << m;
    EXPECT_EQ(grade(), c.grade);
  }
}

TEST_F(FlaggedRollTest, TheSelectorPicksTheChanceRow) {
  psp_store_u8(RECORD + FLAGGED_DRAW_RECORD_ROW_SELECTOR, 9);  // row 3: chance row 1, all 0
  // The old grade of 3 has to be overwritten: a roll without draws still clears the flag and
  // stores grade 0.
  psp_store_u8(RECORD + FLAGGED_DRAW_RECORD_GRADE, 3);
  roll();
  EXPECT_EQ(slot_id(0), 0u);
  EXPECT_EQ(grade(), 0u);
  EXPECT_EQ(cleared, 1u);
}

TEST_F(FlaggedRollTest, TheScoreChoosesTheList) {
  // Lists by score: only the expected column holds entries.
  const struct {
    u32 base_index;
    u32 base;
    std::vector<u32> weights;
    u32 score;
  } cases[] = {
      {2, 6, {0, 0, 0, 0}, 6},        // no step
      {2, 6, {100, 0, 0, 0}, 7},      // bonus 1
      {1, 0xFD, {0, 0, 0, 0}, 0},     // -3 becomes 0
      {4, 25, {0, 0, 0, 0}, 19},      // 25 becomes 19
      {3, 18, {0, 0, 0, 100}, 19},    // 18 + 4
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    psp_store_u8(RECORD + FLAGGED_DRAW_RECORD_BASE_INDEX, c.base_index);
    psp_store_u8(0x09CD3240 + c.base_index, c.base);
    // Row 2 belongs to selector 8, as 8 % 6 = 2. A weight of 100 makes any draw of 0 to 99
    // negative at its column, while zeros never do, so each case fixes its step without depending
    // on the stream.
    for (u32 j = 0; j < 4; ++j) psp_store_u8(0x09CD3220 + 4 * 2 + j, c.weights[j]);
    // A wrong score leads to the list at LIST + 0x100, whose total of 0 leaves slot 0 empty.
    for (u32 s = 0; s < 20; ++s) psp_store_u32(0x09CD2F90 + 80 + 4 * s, s == c.score ? LIST : LIST + 0x100);
    psp_store_u16(RECORD + FLAGGED_DRAW_RECORD_SLOT_IDS, 0);
    flag = 1;
    roll();
    EXPECT_EQ(slot_id(0), 90u);
  }
}

TEST_F(FlaggedRollTest, TheStepEndsAtTheFirstNegativeRemainder) {
  // Find a stream state whose first number is 35 modulo 100: 35 - 10 - 20 = 5, 5 - 30 < 0.
  u32 s = 1;
  while (next(s) % 100 != 35) ++s;
  // Multiplying by 176 permutes 1 to 65362, so the search ends with a state that fits the
  // halfword.
  psp_store_u16(RECORD + FLAGGED_DRAW_RECORD_RANDOM_STATE, s);
  const u32 weights[4] = {10, 20, 30, 40};
  for (u32 j = 0; j < 4; ++j) psp_store_u8(0x09CD3220 + 4 * 2 + j, weights[j]);
  for (u32 sc = 0; sc < 20; ++sc) psp_store_u32(0x09CD2F90 + 80 + 4 * sc, sc == 6 + 3 ? LIST : LIST + 0x100);
  roll();
  EXPECT_EQ(slot_id(0), 90u);  // score 6 + bonus[2] = 9
}

TEST_F(FlaggedRollTest, TheStepWalksOnlyTheRowsFourWeights) {
  // Weights of 0 in row 2 leave every draw non-negative: no step, score 6. Row 3's weights and the
  // byte after the four bonuses would give a step of 5 to a walk that ran on past column 3.
  for (u32 j = 0; j < 4; ++j) psp_store_u8(0x09CD3220 + 4 * 2 + j, 0);
  for (u32 j = 0; j < 4; ++j) psp_store_u8(0x09CD3220 + 4 * 3 + j, 100);
  // Such an overrun would score 6 + 5 = 11, and column 11 does not point to LIST.
  psp_store_u8(0x09CD3238 + 4, 5);
  for (u32 sc = 0; sc < 20; ++sc) psp_store_u32(0x09CD2F90 + 80 + 4 * sc, sc == 6 ? LIST : LIST + 0x100);
  roll();
  EXPECT_EQ(slot_id(0), 90u);
}

TEST_F(FlaggedRollTest, TheCounterOfBaseFourStopsAt100) {
  psp_store_u8(RECORD + FLAGGED_DRAW_RECORD_BASE_INDEX, 4);
  for (const auto& [before, after] : {std::pair{99u, 100u}, std::pair{100u, 100u}}) {
    psp_store_u8(GAME_STATE + GAME_STATE_FLAGGED_ROLL_COUNTER, before);
    psp_store_u16(RECORD + FLAGGED_DRAW_RECORD_SLOT_IDS, 0);
    flag = 1;
    roll();
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_FLAGGED_ROLL_COUNTER), after);
  }
  // Any base index other than 4 leaves the counter alone, even below the cap.
  psp_store_u8(RECORD + FLAGGED_DRAW_RECORD_BASE_INDEX, 3);
  psp_store_u8(GAME_STATE + GAME_STATE_FLAGGED_ROLL_COUNTER, 7);
  psp_store_u16(RECORD + FLAGGED_DRAW_RECORD_SLOT_IDS, 0);
  flag = 1;
  roll();
  EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_FLAGGED_ROLL_COUNTER), 7u);
}

TEST_F(FlaggedRollTest, WeightedDrawsWalkTheList) {
  // Weights 1, 0, 2: r 0 picks the first, 1 and 2 the third.
  list({{11, 1, 1}, {12, 1, 0}, {13, 1, 2}});
  u32 x = 1;
  // Skips the step's number and the seven trials, so that x then advances in line with the draws,
  // one number per slot.
  for (u32 k = 0; k < 8; ++k) x = next(x);
  roll();
  for (u32 m = 0; m < 7; ++m) {
    x = next(x);
    EXPECT_EQ(slot_id(m), x % 3 == 0 ? 11u : 13u) << m;
  }
  // A total of 0 picks nothing.
  list({{11, 1, 0}});
  // The seven draws still take their numbers from the stream but skip the walk, so the slots keep
  // the zeros written at the start of the roll.
  psp_store_u16(RECORD + FLAGGED_DRAW_RECORD_SLOT_IDS, 0);
  flag = 1;
  roll();
  EXPECT_EQ(slot_id(0), 0u);
  EXPECT_EQ(grade(), 0u);
}

}  // namespace
