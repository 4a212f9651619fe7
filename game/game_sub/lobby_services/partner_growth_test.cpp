// The partners' growth steps (entry choice, bonus limits, scaled gains, points level and its
// ranking), the front count at the top level, the level-ups and the ability countdowns.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Exercises the growth, level-up and countdown code on emulated memory: a test seeds visitor
// records, tables and game state, calls a routine by address and reads the bytes back. The growth
// tests share one path, in which growth() writes table entries, front() makes a record live,
// randoms supplies the draws and grow() runs the step. Grading and ranking are replaced by fakes,
// so a rise in level shows up in the ranked list. Records keep their values between calls, so
// looped cases restore what the previous round changed.
constexpr u32 TABLE = 0x09CD1800;

class PartnerGrowthTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    // Same bounds as points_level, but on the unsigned halfword: 0xFFFF would grade 5 here and 0
    // there. The two agree as long as the tests keep points between 0 and 0x7FFF.
    fake_fn(eb::unit_code_class::address, [this] {
      const u32 p = reg(R_A1) & 0xFFFF;
      reg(R_V0) = p < 1000 ? 0 : p < 2500 ? 1 : p < 4500 ? 2 : p < 6000 ? 3 : p < 7000 ? 4 : 5;
    });
    // Checks that the a0 given to grow() reaches the ranking unchanged, and keeps the offered
    // record's address.
    fake_fn(gs::partner_ranking_enter::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x09CFB8B0u);
      ranked.push_back(reg(R_A1));
    });
    // Setting 1 uses TABLE.
    psp_store_u32(0x09CD01C8 + 4, TABLE);
  }
  // Growth entry E of TABLE: weight, bonus changes, experience, points, ability points.
  static void growth(u32 at, u32 e, std::vector<u32> v) {
    // V must hold six values, as they are read without a size check. A negative change is given as
    // its byte, 0xF6 for -10, because the growth step sign-extends it.
    for (u32 k = 0; k < 6; ++k) psp_store_u8(at + 6 * e + k, v[k]);
  }
  // State 1 makes the record non-empty and also clears a 0x80 mark left by an earlier case. The
  // setting byte picks the table pointer, so setting 1 reads the word at 0x09CD01C8 + 4.
  static void front(u32 f, u32 setting) {
    psp_store_u8(visitor(f), 1);
    psp_store_u8(GAME_STATE + GAME_STATE_RECORD_MARKS + f, setting);
  }
  void grow() {
    reg(R_A0) = 0x09CFB8B0;
    call(gs::partner_growth_apply::address);
  }
  static u32 bonus_a(u32 f) { return psp_load_u8(visitor(f) + 76); }
  static u32 bonus_b(u32 f) { return psp_load_u8(visitor(f) + 77); }
  static u32 points(u32 f) { return psp_load_u16(visitor(f) + ROSTER_RECORD_GROWTH_VALUE); }
  // Grows over all grow() calls of a test, so a test that counts per case has to clear it first.
  std::vector<u32> ranked;
};

TEST_F(PartnerGrowthTest, TheFrontCountTakesThePointsOfAllThree) {
  // 7000 and 7200 grade 5 and 6999 grades 4, giving 2; a loop running on to record 3 would give 3.
  // No state byte is set because the count looks at points alone.
  const u32 p[4] = {7000, 6999, 7200, 7000};  // record 3 is not a front record
  for (u32 f = 0; f < 4; ++f) psp_store_u16(visitor(f) + ROSTER_RECORD_GROWTH_VALUE, p[f]);
  call(gs::partner_front_max_count::address);
  EXPECT_EQ(reg(R_V0), 2u);
}

TEST_F(PartnerGrowthTest, TheEntryIsChosenByWeight) {
  growth(TABLE, 0, {40, 1, 0, 0, 0, 0});
  growth(TABLE, 1, {60, 2, 0, 0, 0, 0});
  // A remainder equal to the weight stays on its entry, so 40 takes entry 0. 141 becomes 41,
  // passes the 40 and takes entry 1 with 1 left; 99 gets there with 59 left.
  for (const auto& [draw, change] : {std::pair{40u, 1u}, {141u, 2u}, {0u, 1u}, {99u, 2u}}) {
    SCOPED_TRACE(draw);
    // The step adds to the stored bonus, so each draw has to start from 10 again.
    psp_store_u8(visitor(0) + 76, 10);
    front(0, 1);
    randoms = {draw};
    grow();
    EXPECT_EQ(bonus_a(0), 10 + change);
  }
}

TEST_F(PartnerGrowthTest, EmptyFrontRecordsDrawNothing) {
  growth(TABLE, 0, {100, 0, 0, 1, 0, 0});
  front(1, 1);
  front(3, 1);  // not a front record
  randoms = {5};
  grow();
  // An empty record is skipped before the random call, so it uses up no draw; only record 1 takes
  // one.
  EXPECT_EQ(draws, 1u);
  EXPECT_EQ(psp_load_u16(visitor(1) + ROSTER_RECORD_GROWTH), 1u);
  EXPECT_EQ(psp_load_u16(visitor(0) + ROSTER_RECORD_GROWTH), 0u);
  EXPECT_EQ(psp_load_u16(visitor(3) + ROSTER_RECORD_GROWTH), 0u);
}

TEST_F(PartnerGrowthTest, BonusValuesStayWithin200) {
  // Change A is applied before change B, and a change of 0 returns before any cut. In the first
  // case 150 + 10 = 160, and 160 + 60 exceeds 200, so B becomes 200 - 160 = 40. In the third, 195
  // + 20 = 215 is cut to 200.
  const struct {
    u32 a, b;
    u32 change_a, change_b;
    u32 after_a, after_b;
  } cases[] = {
      {150, 60, 10, 0, 160, 40},      // A up, B cut
      {5, 60, 0xF6, 0, 0, 60},        // A - 10 below 0
      {195, 0, 20, 0, 200, 0},        // A capped
      {60, 150, 0, 10, 40, 160},      // B up, A cut
      {100, 100, 0xFF, 0xFF, 99, 99}, // both down
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << "," << c.b);
    growth(TABLE, 0, {100, c.change_a, c.change_b, 0, 0, 0});
    psp_store_u8(visitor(0) + 76, c.a);
    psp_store_u8(visitor(0) + 77, c.b);
    front(0, 1);
    randoms = {0};
    grow();
    EXPECT_EQ(bonus_a(0), c.after_a);
    EXPECT_EQ(bonus_b(0), c.after_b);
  }
}

TEST_F(PartnerGrowthTest, GainsAreScaledByTheTopPartners) {
  growth(TABLE, 0, {100, 0, 0, 3, 0, 3});
  // Both gains start at 3 and are truncated after scaling: 3 x 1.0 = 3, 3 x 2.0 = 6, 3 x 2.5 = 7.5
  // giving 7, and 3 x 3.0 = 9.
  const struct {
    u32 top, gain;
  } cases[] = {{0, 3}, {1, 6}, {2, 7}, {3, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.top);
    for (u32 f = 0; f < 3; ++f) {
      psp_store_u16(visitor(f) + ROSTER_RECORD_GROWTH_VALUE, f < c.top ? 7000 : 0);
      // Records 0 and 1 stay empty yet still count towards the multiplier through their points, so
      // one queued draw is enough. With top at 3, record 2 counts itself.
      psp_store_u8(visitor(f), 0);
    }
    front(2, 1);
    psp_store_u16(visitor(2) + ROSTER_RECORD_GROWTH, 100);
    psp_store_u32(visitor(2) + ROSTER_RECORD_VISITOR_POINTS, 50);
    randoms = {0};
    grow();
    EXPECT_EQ(psp_load_u16(visitor(2) + ROSTER_RECORD_GROWTH), 100 + c.gain);
    EXPECT_EQ(psp_load_u32(visitor(2) + ROSTER_RECORD_VISITOR_POINTS), 50 + c.gain);
  }
}

TEST_F(PartnerGrowthTest, ExperienceAndAbilityPointsAreCapped) {
  // The two caps differ: 9990 + 20 = 10010 is stored as 10000, while 9995 + 10 = 10005 is stored
  // as 9999.
  growth(TABLE, 0, {100, 0, 0, 20, 0, 10});
  front(0, 1);
  psp_store_u16(visitor(0) + ROSTER_RECORD_GROWTH, 9990);
  psp_store_u32(visitor(0) + ROSTER_RECORD_VISITOR_POINTS, 9995);
  randoms = {0};
  grow();
  EXPECT_EQ(psp_load_u16(visitor(0) + ROSTER_RECORD_GROWTH), 10000u);
  EXPECT_EQ(psp_load_u32(visitor(0) + ROSTER_RECORD_VISITOR_POINTS), 9999u);
}

TEST_F(PartnerGrowthTest, ThePointsLevelRiseIsMarkedAndRanked) {
  // Gains are signed bytes, 0xCE being -50 and 0x9C -100. Only a higher level marks and ranks, so
  // 1000 falling to 900 does neither. A start at 7000 skips the points step altogether, leaving
  // the counter at 0.
  const struct {
    u32 before, gain, after, count_after, ranked;
  } cases[] = {
      {6950, 100, 7000, 1, 1},    // to the cap, level 4 -> 5
      {7000, 100, 7000, 0, 0},    // at the cap: nothing
      {900, 100, 1000, 0, 1},     // level 0 -> 1
      {1200, 0xCE, 1150, 0, 0},   // -50: no mark
      {1000, 0x9C, 900, 0, 0},    // -100: the level falls without a mark
      {2499, 1, 2500, 0, 1},      // level 1 -> 2
      {2400, 99, 2499, 0, 0},
      {4499, 1, 4500, 0, 1},      // level 2 -> 3
      {5999, 1, 6000, 0, 1},      // level 3 -> 4
      {999, 1, 1000, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    ranked.clear();
    growth(TABLE, 0, {100, 0, 0, 0, c.gain, 0});
    front(0, 1);
    psp_store_u16(visitor(0) + ROSTER_RECORD_GROWTH_VALUE, c.before);
    psp_store_u8(GAME_STATE + GAME_STATE_TOP_POINTS_COUNT, 0);
    randoms = {0};
    grow();
    EXPECT_EQ(points(0), c.after);
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_TOP_POINTS_COUNT), c.count_after);
    EXPECT_EQ(ranked.size(), c.ranked);
    // The mark 0x80 is added to the state byte, so a live record reads 0x81 and stays non-empty.
    EXPECT_EQ(psp_load_u8(visitor(0)), c.ranked ? 0x81u : 0x01u);
  }
  // The counter stops at 250.
  growth(TABLE, 0, {100, 0, 0, 0, 100, 0});
  front(0, 1);
  psp_store_u16(visitor(0) + ROSTER_RECORD_GROWTH_VALUE, 6950);
  psp_store_u8(GAME_STATE + GAME_STATE_TOP_POINTS_COUNT, 250);
  randoms = {0};
  grow();
  EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_TOP_POINTS_COUNT), 250u);
}

TEST_F(PartnerGrowthTest, ASettingOfFourWithFullBonusesUsesItsOwnTable) {
  // Setting 4 reads the pointer at 4 x 4 = 16 bytes into the table list.
  psp_store_u32(0x09CD01C8 + 16, TABLE);
  growth(TABLE, 0, {100, 0, 0, 1, 0, 0});
  growth(FULL_BONUS_TABLE, 0, {100, 0, 0, 5, 0, 0});
  // Bonuses adding up to 199 still use the setting's table and gain 1; at 200 the full-bonus table
  // takes over and gains 5.
  for (const auto& [a, b, gain] : {std::tuple{100u, 99u, 1u}, {100u, 100u, 5u}}) {
    front(0, 4);
    psp_store_u8(visitor(0) + 76, a);
    psp_store_u8(visitor(0) + 77, b);
    psp_store_u16(visitor(0) + ROSTER_RECORD_GROWTH, 0);
    randoms = {0};
    grow();
    EXPECT_EQ(psp_load_u16(visitor(0) + ROSTER_RECORD_GROWTH), gain);
  }
}

TEST_F(PartnerGrowthTest, LevelsRiseAsFarAsTheThresholdsAllow) {
  // Thresholds 100, 300, 0 (the last level); bytes a..d = 10 n + 1..4.
  const u32 thresholds[3] = {100, 300, 0};
  for (u32 n = 0; n < 3; ++n) {
    psp_store_u16(0x09CD01E0 + 6 * n, thresholds[n]);
    for (u32 k = 0; k < 4; ++k) psp_store_u8(0x09CD01E0 + 6 * n + 2 + k, 10 * n + 1 + k);
  }
  // Reaching a threshold exactly is enough, and experience is not spent: 300 passes 100, then 300,
  // and stops at level 2, where the threshold is 0. 9000 stops there too.
  const struct {
    u32 i, experience, level;
  } cases[] = {{0, 99, 0}, {1, 100, 1}, {4, 300, 2}, {12, 9000, 2}};
  for (const auto& c : cases) {
    psp_store_u8(visitor(c.i), 1);
    psp_store_u16(visitor(c.i) + ROSTER_RECORD_GROWTH, c.experience);
  }
  psp_store_u16(visitor(7) + ROSTER_RECORD_GROWTH, 5000);  // empty: untouched
  call(gs::partner_level_up::address);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.i);
    EXPECT_EQ(psp_load_u8(visitor(c.i) + ROSTER_RECORD_VISITOR_LEVEL), c.level);
    if (c.level == 0) continue;
    const u32 n = c.level;
    // Base values come from the new level's entry. At level 1 the bytes 11, 12, 13, 14 give 21.0,
    // 22.0, 113 and 25.
    EXPECT_EQ(psp_load_float(visitor(c.i) + ROSTER_RECORD_LEVEL_VALUE_A), static_cast<f32>(10 * n + 1 + 10));
    EXPECT_EQ(psp_load_float(visitor(c.i) + ROSTER_RECORD_LEVEL_VALUE_B), static_cast<f32>(10 * n + 2 + 10));
    EXPECT_EQ(psp_load_u8(visitor(c.i) + 40), 10 * n + 3 + 100);
    EXPECT_EQ(psp_load_u8(visitor(c.i) + 41), 10 * n + 4 + 11);
  }
  EXPECT_EQ(psp_load_u8(visitor(7) + ROSTER_RECORD_VISITOR_LEVEL), 0u);
  // One bit for each record that rose, however many levels it gained; records 0 and 7 leave theirs
  // clear.
  EXPECT_EQ(psp_load_u16(GAME_STATE + GAME_STATE_RECORD_BITS), (1u << 1) | (1u << 4) | (1u << 12));
}

TEST_F(PartnerGrowthTest, AbilitySlotsCountDown) {
  // The 64-bit result comes back as two words, v0 low and v1 high, which the countdown ORs into
  // the matching mask words.
  fake_fn(eb::u64_shift_left::address, [this] {
    EXPECT_EQ(reg(R_A0), 1u);
    EXPECT_EQ(reg(R_A1), 0u);
    const unsigned long long v = 1ull << reg(R_A2);
    reg(R_V0) = static_cast<u32>(v);
    reg(R_V1) = static_cast<u32>(v >> 32);
  }, {regs(R_V0, R_V1)});
  const u32 r = visitor(5);
  psp_store_u8(r, 1);
  const u8 ids[3] = {35, 0xFF, 4};
  const u8 counts[3] = {1, 1, 0};
  for (u32 s = 0; s < 3; ++s) {
    psp_store_u8(r + ROSTER_RECORD_ORDER_ITEMS + s, ids[s]);
    psp_store_u8(r + ROSTER_RECORD_ORDER_COUNTDOWNS + s, counts[s]);
  }
  psp_store_u32(r + ROSTER_RECORD_OWNED_ITEMS, 0x1);
  psp_store_u8(visitor(6) + ROSTER_RECORD_ORDER_ITEMS, 3);  // empty record: not counted
  psp_store_u8(visitor(6) + ROSTER_RECORD_ORDER_COUNTDOWNS, 1);
  // Record 7: id 4, a bit of the low words, added to those already set.
  const u32 r7 = visitor(7), learnt7 = GAME_STATE + GAME_STATE_RECORD_PAIRS + 8 * 7;
  psp_store_u8(r7, 1);
  // Unused slots need 0xFF, since a slot byte of 0 is a held ability and would be counted down.
  for (u32 s = 0; s < 3; ++s) psp_store_u8(r7 + ROSTER_RECORD_ORDER_ITEMS + s, s == 0 ? 4 : 0xFF);
  psp_store_u8(r7 + ROSTER_RECORD_ORDER_COUNTDOWNS, 1);
  psp_store_u32(r7 + ROSTER_RECORD_OWNED_ITEMS, 0x1);
  psp_store_u32(learnt7, 0x100);
  call(gs::partner_ability_countdown::address);
  // Id 35 on (bit 3 of the high word), slot empty; -1 never counted; 0 wraps to 255.
  EXPECT_EQ(psp_load_u32(r + ROSTER_RECORD_OWNED_ITEMS), 0x1u);
  EXPECT_EQ(psp_load_u32(r + ROSTER_RECORD_OWNED_ITEMS + 4), 0x8u);
  EXPECT_EQ(psp_load_u8(r + ROSTER_RECORD_ORDER_ITEMS), 0xFFu);
  EXPECT_EQ(psp_load_u8(r + ROSTER_RECORD_ORDER_COUNTDOWNS + 1), 1u);
  EXPECT_EQ(psp_load_u8(r + ROSTER_RECORD_ORDER_COUNTDOWNS + 2), 255u);
  EXPECT_EQ(psp_load_u8(r + ROSTER_RECORD_ORDER_ITEMS + 2), 4u);
  const u32 learnt = GAME_STATE + GAME_STATE_RECORD_PAIRS + 8 * 5;
  // The newly learnt mask gets just the ability turned on now; the 0x1 already owned is not copied
  // into it.
  EXPECT_EQ(psp_load_u32(learnt), 0u);
  EXPECT_EQ(psp_load_u32(learnt + 4), 0x8u);
  EXPECT_EQ(psp_load_u8(visitor(6) + ROSTER_RECORD_ORDER_COUNTDOWNS), 1u);
  EXPECT_EQ(psp_load_u32(r7 + ROSTER_RECORD_OWNED_ITEMS), 0x11u);
  EXPECT_EQ(psp_load_u32(r7 + ROSTER_RECORD_OWNED_ITEMS + 4), 0u);
  EXPECT_EQ(psp_load_u32(learnt7), 0x110u);
  EXPECT_EQ(psp_load_u32(learnt7 + 4), 0u);
  EXPECT_EQ(psp_load_u8(r7 + ROSTER_RECORD_ORDER_ITEMS), 0xFFu);
}

}  // namespace
