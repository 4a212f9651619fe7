// The progress level: answers from the stored level or the level's condition, the case table
// read from the overlay's data, and the recomputation from the highest condition down.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/game_sub/lobby_services/progress_lists_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/game_sub/progress_level.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;

// Tests the query for whether a level is reached and the recomputation of the stored level. Both
// depend on numbered conditions, which a fake answers from the set holds while recording each
// question in asked. The tests therefore check the result and also which conditions were
// consulted, and in what order. The query jumps through a case table in guest memory, which SetUp
// has to fill before a level below 15 can be dispatched.
constexpr u32 RECORD = 0x09CFB790;
constexpr u32 CASE_ENTRIES[15] = {0x09c190b8, 0x09c190dc, 0x09c1912c, 0x09c19154, 0x09c1917c,
                                  0x09c191a4, 0x09c191cc, 0x09c191f4, 0x09c1921c, 0x09c19244,
                                  0x09c1926c, 0x09c19294, 0x09c192bc, 0x09c192e4, 0x09c1930c};
// Indexed by level. Level 1 also accepts condition 4, asked when 3 fails; the table holds just the
// first of the pair.
constexpr u32 LEVEL_CONDITIONS[15] = {0, 3, 10, 12, 14, 16, 18, 36, 42, 43, 120, 122, 124, 125, 126};

class ProgressLevelTest : public ProgressListsTest {
 protected:
  void SetUp() override {
    ProgressListsTest::SetUp();
    for (u32 k = 0; k < 15; ++k) psp_store_u32(PROGRESS_LEVEL_LEVEL_CASES + 4 * k, CASE_ENTRIES[k]);
    // If k = 15 were looked up, it would land in level 14's case and ask condition 126 instead of
    // 0.
    psp_store_u32(PROGRESS_LEVEL_LEVEL_CASES + 4 * 15, 0x09c1930c);  // past the table: never read
    fake_fn(gs::id_condition_checks::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      asked.push_back(reg(R_A1));
      // The 5 in the second byte shows whether a caller tests the low byte alone, and tells an
      // answer passed through (0x501) from a plain 1.
      reg(R_V0) = holds.count(reg(R_A1)) ? 0x501 : 0x500;
    });
  }
  // Takes the level signed so that tests can store values below zero, and empties asked so that it
  // holds this query's conditions alone.
  u32 reached(s32 level, u32 k) {
    psp_store_u32(RECORD + PROGRESS_LEVEL_LEVEL, static_cast<u32>(level));
    asked.clear();
    reg(R_A0) = RECORD;
    reg(R_A1) = k;
    run(gs::record_op_dispatch15::address);
    return reg(R_V0);
  }
  std::set<u32> holds;
  std::vector<u32> asked;
};

TEST_F(ProgressLevelTest, ReachedFromTheStoredLevelOrTheLevelsCondition) {
  for (u32 k = 0; k < 15; ++k) {
    SCOPED_TRACE(testing::Message() << "k " << k);
    holds.clear();
    EXPECT_EQ(reached(14, k), 1u);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(reached(static_cast<s32>(k), k), 1u);
    EXPECT_TRUE(asked.empty());
    // Level 0 is left out because its condition is asked just for a negative stored level, which
    // the test of levels past the table covers.
    if (k == 0) continue;
    // Below k the level's own condition answers, as it came (except level 1's pair).
    EXPECT_EQ(reached(static_cast<s32>(k) - 1, k), k == 1 ? 0u : 0x500u);
    EXPECT_EQ(asked, (k == 1 ? std::vector<u32>{3, 4} : std::vector<u32>{LEVEL_CONDITIONS[k]}));
    holds = {LEVEL_CONDITIONS[k]};
    // A stored -1 must compare as signed; read unsigned it would exceed every k and answer 1 with
    // no condition asked.
    EXPECT_EQ(reached(-1, k), k == 1 ? 1u : 0x501u);
    EXPECT_EQ(asked, std::vector<u32>{LEVEL_CONDITIONS[k]});
  }
}

TEST_F(ProgressLevelTest, LevelOneTakesConditionThreeOrFour) {
  holds = {4};
  EXPECT_EQ(reached(0, 1), 1u);
  EXPECT_EQ(asked, (std::vector<u32>{3, 4}));
  // With both conditions holding, 3 settles it and 4 is not asked.
  holds = {3, 4};
  EXPECT_EQ(reached(0, 0x10001), 1u);  // only the low 16 bits of k count
  EXPECT_EQ(asked, (std::vector<u32>{3}));
}

TEST_F(ProgressLevelTest, LevelsPastTheTableRunCaseZero) {
  for (const u32 k : {15u, 16u, 0xFFFFu, 0x7FFFu}) {
    EXPECT_EQ(reached(0, k), 1u) << k;
    EXPECT_TRUE(asked.empty());
    holds = {0};
    EXPECT_EQ(reached(-5, k), 0x501u) << k;  // a negative level asks condition 0
    EXPECT_EQ(asked, std::vector<u32>{0});
    holds.clear();
  }
  // Control for the loop above: an in-range level still reaches its own case, here condition 36
  // for level 7.
  EXPECT_EQ(reached(5, 7), 0x500u);
  EXPECT_EQ(asked, std::vector<u32>{36});
}

TEST_F(ProgressLevelTest, TheCaseTableInTheOverlaysDataDecides) {
  psp_store_u32(PROGRESS_LEVEL_LEVEL_CASES + 4 * 9, CASE_ENTRIES[2]);  // level 9 sent to level 2's case
  holds.clear();
  // Level 2's case answers 1 because 4 is at least 2; level 9's own case would have asked
  // condition 43.
  EXPECT_EQ(reached(4, 9), 1u);
  EXPECT_TRUE(asked.empty());
}

TEST_F(ProgressLevelTest, RecomputeTakesTheHighestConditionThatHolds) {
  const std::vector<u32> order = {126, 125, 124, 122, 120, 43, 42, 36, 18, 16, 14, 12, 10, 3, 4};
  const u32 levels[] = {14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1};
  // Guards on both sides of the halfword catch a store wider than 16 bits.
  psp_store_u16(GAME_STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROGRESS_LEVEL - 2, 0xAAAA);
  psp_store_u16(GAME_STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROGRESS_LEVEL + 2, 0xBBBB);
  // The extra round at i = 15 has no condition holding, so all fifteen are asked and the level
  // becomes 0.
  for (u32 i = 0; i <= order.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "first holding " << (i < order.size() ? order[i] : 0));
    holds.clear();
    // Everything below the first that holds holds too: it must not be asked.
    for (u32 j = i; j < order.size(); ++j) holds.insert(order[j]);
    // Stale values in both places make a missing store visible, above all when the expected level
    // is 0.
    psp_store_u32(RECORD + PROGRESS_LEVEL_LEVEL, 0x12345678);
    psp_store_u16(GAME_STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROGRESS_LEVEL, 0x9999);
    asked.clear();
    reg(R_A0) = RECORD;
    run(gs::id_condition_set_1208::address);
    const u32 level = i < order.size() ? levels[i] : 0;
    EXPECT_EQ(psp_load_u32(RECORD + PROGRESS_LEVEL_LEVEL), level);
    EXPECT_EQ(psp_load_u16(GAME_STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROGRESS_LEVEL), level);
    // The search must stop at the first hit: for i = 2 the conditions asked are 126, 125 and 124,
    // and the level is 12.
    EXPECT_EQ(asked, std::vector<u32>(order.begin(), order.begin() + std::min<u32>(i + 1, order.size())));
  }
  EXPECT_EQ(psp_load_u16(GAME_STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROGRESS_LEVEL - 2), 0xAAAAu);
  EXPECT_EQ(psp_load_u16(GAME_STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROGRESS_LEVEL + 2), 0xBBBBu);
}

TEST_F(ProgressLevelTest, RecomputeIgnoresAnswersOtherThanOne) {
  // Conditions 126 down to 12 answer 2, which is nonzero but not 1, so the search goes on to
  // condition 10, whose low byte is 1, giving level 2.
  fake_fn(gs::id_condition_checks::address, [this] { reg(R_V0) = reg(R_A1) == 10 ? 0x301 : 2; });
  reg(R_A0) = RECORD;
  run(gs::id_condition_set_1208::address);
  EXPECT_EQ(psp_load_u32(RECORD + PROGRESS_LEVEL_LEVEL), 2u);
}

}  // namespace
