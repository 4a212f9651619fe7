// The award check over a host award mask, each condition faked by address with an answer the
// case picks, and the four collection tests over small award tables and id lists.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 QUEST = 0x08A80000;
constexpr u32 ACTOR = 0x08A90000;
constexpr u32 CALLER = 0x08A70000;  // the caller's record

// A condition of the check: its callee, the a0 and a1 it must get, a holding and a failing answer.
struct Condition {
  u32 bit;
  u32 address;
  u32 a1;  // ~0: not checked
  u32 holds, fails;
};

// The four collection tests (awards 6, 7, 14 and 15) run for real over their fakes below.
// "is 1" conditions hold on a low byte of 1; "non-zero" ones on any bit; the tally sums on their
// low halfword.
const Condition CONDITIONS[] = {
    {0, ge::flag_lists_a0_a1_set::address, ~0u, 0x301, 0x100},
    {1, ge::flag_lists_a2_a3_set::address, ~0u, 1, 2},
    {2, ge::flag_list_a4_set::address, ~0u, 1, 0},
    {3, ge::flag_lists_a0_to_a5_set::address, ~0u, 1, 0},
    {4, ge::kind_tally_sum::address, 33, 0x1, 0x10000},
    {5, ge::kind_tally_sum::address, 76, 0x8000, 0},
    {8, ge::flag_lists_b0_b1_set::address, ~0u, 1, 0},
    {9, ge::flag_lists_b2_to_b4_set::address, ~0u, 1, 0},
    {10, ge::flag_lists_b5_to_b7_set::address, ~0u, 1, 0},
    {11, ge::id_grid_all_21001_21010::address, ~0u, 0x100, 0},
    {12, ge::id_grid_all_21011_21015::address, ~0u, 0x80000000u, 0},
    {13, ge::id_flags_all_22001_22006::address, ~0u, 2, 0},
    {24, ge::flag_list_a6_set::address, ~0u, 1, 0},
    {25, ge::flag_list_a7_set::address, ~0u, 1, 0},
    {26, ge::flag_list_a8_set::address, ~0u, 1, 0},
    {28, ge::flag_list_b8_set::address, ~0u, 1, 0},
    {29, ge::flag_list_b9_set::address, ~0u, 1, 0},
    {30, ge::flag_list_b10_set::address, ~0u, 1, 0},
    {31, ge::flag_lists_all_set::address, ~0u, 1, 0},
    {36, ge::kind_tally_sum::address, 88, 9999, 0},
    {37, ge::flag_list_all_set::address, ~0u, 1, 0},
    {38, ge::id_grid_all_21016_21023::address, ~0u, 1, 0},
};

class AwardCheckTest : public MenuTest {
 protected:
  u64 mask = 0;
  callee_arg_list tested, granted;
  std::map<u32, u32> answer;         // condition address (or kind_tally_sum + kind) -> v0
  std::map<u32, u32> condition_calls;
  u32 mode46 = 0;

  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x08A62C7C, QUEST);
    psp_store_u32(QUEST + 1824, ACTOR);
    fake_logged(ge::save_mask64_test_bit::address, "", [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = (mask >> reg(R_A1)) & 1 ? 0x101 : 0x100;  // only the low byte counts
    });
    tested.bind(call_log, ge::save_mask64_test_bit::address, 1);
    fake_logged(ge::save_mask64_set_bit::address, "", [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      mask |= 1ull << reg(R_A1);
    });
    granted.bind(call_log, ge::save_mask64_set_bit::address, 1);
    for (const Condition& c : CONDITIONS) {
      fake_fn(c.address, [this, c] {
        const u32 key = c.address == ge::kind_tally_sum::address ? c.address + reg(R_A1) : c.address;
        ++condition_calls[key];
        reg(R_V0) = answer.count(key) ? answer[key] : 0;
      });
    }
    fake_fn(ge::record_mode46_check::address, [this] {
      EXPECT_EQ(reg(R_A0), QUEST);
      EXPECT_EQ(reg(R_A1), 1u);
      ++condition_calls[ge::record_mode46_check::address];
      reg(R_V0) = mode46;
    });
    // The collection tests fail unless a case says otherwise: every kind of the award table is
    // listed and has no tally; the id lists' first ids have no counts.
    fake_fn(ge::id_in_listed_set::address, [this] {
      ++condition_calls[ge::id_in_listed_set::address];
      reg(R_V0) = 1;
    });
    fake_fn(ge::group_tally_sum::address, [this] { reg(R_V0) = tally; });
    fake_fn(ge::group_high_max::address, [this] { reg(R_V0) = best; });
    fake_fn(ge::group_low_min::address, [this] { reg(R_V0) = least; });
    fake_fn(ge::kind_tally_b_get::address, [this] {
      ++condition_calls[ge::kind_tally_b_get::address];
      reg(R_V0) = 0;
    });
  }
  u32 tally = 0, best = 0, least = 0;
  u64 check() {
    reg(R_A0) = CALLER;
    call(ge::award_check::address);
    return (u64{reg(R_V1)} << 32) | reg(R_V0);
  }
  static u32 key_of(const Condition& c) {
    return c.address == ge::kind_tally_sum::address ? c.address + c.a1 : c.address;
  }
  // Award 41's words and counters: all seven thresholds met when `met` is 7.
  void collection(u32 low, u32 high, u32 met) {
    psp_store_u32(GAME_STATE + 0x677F8, low);
    psp_store_u32(GAME_STATE + 0x677FC, high);
    for (u32 i = 0; i < 7; ++i) {
      psp_store_u32(0x089A894C + 4 * i, 1000 + i);
      psp_store_u32(GAME_STATE + 0x67800 + 4 * i, i < met ? 1000 + i : 999 + i);  // equal passes
    }
  }
};

TEST_F(AwardCheckTest, EachConditionGrantsItsAwardOnly) {
  for (const Condition& c : CONDITIONS) {
    SCOPED_TRACE(c.bit);
    mask = 0;
    granted.clear();
    answer.clear();
    answer[key_of(c)] = c.fails;
    EXPECT_EQ(check(), 0u);
    EXPECT_TRUE(granted.empty());
    answer[key_of(c)] = c.holds;
    EXPECT_EQ(check(), 1ull << c.bit);
    EXPECT_EQ(granted, std::vector<u32>{c.bit});
    // Granted once, never again: the condition is not asked a second time.
    const u32 asked = condition_calls[key_of(c)];
    EXPECT_EQ(check(), 0u);
    EXPECT_EQ(condition_calls[key_of(c)], asked);
  }
}

TEST_F(AwardCheckTest, ConditionsGetTheirArguments) {
  for (const Condition& c : CONDITIONS) {
    fake_fn(c.address, [this, c] {
      SCOPED_TRACE(c.bit);
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      if (c.a1 != ~0u) {
        EXPECT_TRUE(reg(R_A1) == 33 || reg(R_A1) == 76 || reg(R_A1) == 88 || reg(R_A1) == 0);  // 0: the first id of the pair-sum list
      }
      reg(R_V0) = 0;
    });
  }
  EXPECT_EQ(check(), 0u);
  // Every award of the table asked in ascending order; 16-23, 40 and 42-63 never.
  std::vector<u32> expected;
  for (u32 n = 0; n < 16; ++n) expected.push_back(n);
  for (u32 n = 24; n < 40; ++n) expected.push_back(n);
  expected.push_back(41);
  EXPECT_EQ(tested, expected);
}

TEST_F(AwardCheckTest, CollectionTestsDecideTheirAwards) {
  // The award table's entries hold 0 as both bounds.
  tally = 1;
  best = 0x7FFF;  // at least 0: award 6 holds
  least = 0x7FFF;  // above 0: award 7 fails
  EXPECT_EQ(check(), 1ull << 6);
  mask = 0;
  best = 0x8000;  // -32768: below 0
  least = 0;      // none recorded: award 7 holds
  EXPECT_EQ(check(), 1ull << 7);
  mask = 0;
  tally = 0;
  psp_store_u16(0x089A8968, 0xFFFF);  // an empty pair-sum list
  EXPECT_EQ(check(), 1ull << 14);
  mask = 0;
  psp_store_u16(0x089A898C, 0xFFFF);  // an empty count list
  EXPECT_EQ(check(), (1ull << 14) | (1ull << 15));
}

TEST_F(AwardCheckTest, EverythingGrantedAsksNoCondition) {
  mask = ~0ull;
  for (const Condition& c : CONDITIONS) answer[key_of(c)] = c.holds;
  mode46 = 1;
  collection(0xFFFFFFFF, 7, 7);
  psp_store_u8(GAME_STATE + 0x6A548, 20);
  psp_store_u8(GAME_STATE + 0x6A549, 20);
  EXPECT_EQ(check(), 0u);
  EXPECT_TRUE(condition_calls.empty());
  EXPECT_TRUE(granted.empty());
}

TEST_F(AwardCheckTest, SeveralAwardsInOneCall) {
  answer[ge::flag_lists_a0_a1_set::address] = 1;
  answer[ge::flag_lists_a0_to_a5_set::address] = 1;
  collection(0xFFFFFFFF, 7, 7);
  EXPECT_EQ(check(), (1ull << 0) | (1ull << 3) | (1ull << 41));  // award 41 is v1 0x200
  EXPECT_EQ(reg(R_V1), 0x200u);
  EXPECT_EQ(granted, (std::vector<u32>{0, 3, 41}));
}

TEST_F(AwardCheckTest, QuestAwards) {
  struct Case { u32 quest; u32 mode; u16 kind_halfword; u64 expected; };
  const Case CASES[] = {
      {11225, 1, 0, 1ull << 27},
      {11225, 0xFFFFFFFF, 5, 0},  // the mode check's other non-zero answer
      {11225, 0x101, 5, 0},       // compared as a whole word
      {3230, 1, 5, 1ull << 32},
      {3230, 1, 0, 0},            // the kind halfword must be non-zero
      {3231, 1, 1, 1ull << 33},
      {3232, 1, 0xFFFF, 1ull << 34},
      {3212, 1, 0, 1ull << 35},   // no kind test
      {3213, 1, 5, 0},
  };
  psp_store_u8(ACTOR + 488, 7);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.quest);
    mask = 0;
    mode46 = c.mode;
    psp_store_u16(GAME_STATE + 0x6AF12, c.quest);
    psp_store_u16(QUEST + 668 + 2 * 7, c.kind_halfword);
    psp_store_u16(QUEST + 668 + 2 * 6, 9);  // a neighbour of the kind's halfword
    psp_store_u16(QUEST + 668 + 2 * 8, 9);
    EXPECT_EQ(check(), c.expected);
  }
}

TEST_F(AwardCheckTest, PairCountersAward) {
  struct Case { u8 a, b; u64 expected; };
  const Case CASES[] = {{20, 20, 1ull << 39}, {19, 255, 0}, {255, 19, 0}, {255, 255, 1ull << 39}, {0, 0, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.a * 1000 + c.b);
    mask = 0;
    psp_store_u8(GAME_STATE + 0x6A548, c.a);
    psp_store_u8(GAME_STATE + 0x6A549, c.b);
    EXPECT_EQ(check(), c.expected);
  }
}

TEST_F(AwardCheckTest, CollectionAward) {
  struct Case { u32 low, high, met; u64 expected; };
  const Case CASES[] = {
      {0xFFFFFFFF, 7, 7, 1ull << 41},
      {0xFFFFFFFF, 7, 6, 0},          // six thresholds met grant nothing
      {0xFFFFFFFE, 7, 7, 0},
      {0xFFFFFFFF, 15, 7, 0},
      {0xFFFFFFFF, 6, 7, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.met + 10 * c.high);
    mask = 0;
    collection(c.low, c.high, c.met);
    psp_store_u32(STACK_TOP, 0xFEEDF00D);  // the caller's frame, above the 48 bytes
    EXPECT_EQ(check(), c.expected);
    EXPECT_EQ(psp_load_u32(STACK_TOP), 0xFEEDF00Du);
  }
  // The thresholds compare unsigned: a counter of 0x80000000 meets a threshold of 1000.
  mask = 0;
  collection(0xFFFFFFFF, 7, 7);
  psp_store_u32(GAME_STATE + 0x67800, 0x80000000u);
  EXPECT_EQ(check(), 1ull << 41);
  mask = 0;
  psp_store_u32(0x089A894C + 24, 0x80000001u);
  psp_store_u32(GAME_STATE + 0x67800 + 24, 0x80000000u);
  EXPECT_EQ(check(), 0u);
}

// The two table tests and the two list tests.
class AwardCollectionTest : public MenuTest {
 protected:
  std::map<u32, bool> listed;
  std::map<u32, u32> sum, value;  // by kind
  callee_arg_list summed, listed_asked;
  std::vector<u32> valued;

  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x08A62C7C, QUEST);
    for (u32 k = 0; k < 62; ++k) psp_store_u8(UI_ICON_CELL_ROWS + 14 * k + 3, k + 100);
    fake_logged(ge::id_in_listed_set::address, "", [this] {
      EXPECT_EQ(reg(R_A0), QUEST);
      reg(R_V0) = listed[reg(R_A1)] ? 1 : 0;
    });
    listed_asked.bind(call_log, ge::id_in_listed_set::address, 1);
    fake_logged(ge::group_tally_sum::address, "", [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = sum.count(reg(R_A1)) ? sum[reg(R_A1)] : 1;
    });
    summed.bind(call_log, ge::group_tally_sum::address, 1);
    auto bound = [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A2), reg(R_SP) + 31);  // the caller's scratch byte
      valued.push_back(reg(R_A1));
      reg(R_V0) = value[reg(R_A1)];
    };
    fake_fn(ge::group_high_max::address, bound);
    fake_fn(ge::group_low_min::address, bound);
  }
  u32 run(u32 address) {
    reg(R_A0) = 0x12345678;
    call(address);
    return reg(R_V0);
  }
  void entry(u32 k, s16 least_best, s16 most_least) {
    psp_store_u16(UI_ICON_CELL_ROWS + 14 * k + 6, static_cast<u16>(least_best));
    psp_store_u16(UI_ICON_CELL_ROWS + 14 * k + 8, static_cast<u16>(most_least));
  }
};

TEST_F(AwardCollectionTest, TableWalks) {
  struct Case {
    u32 address;
    s16 bound_best, bound_least;  // of entry 40, whose kind 140 is listed
    u32 sum, value;
    u32 expected;
  };
  const u32 BEST = ge::award_table_best_check::address;
  const u32 LEAST = ge::award_table_least_check::address;
  const Case CASES[] = {
      {BEST, 50, 0, 3, 50, 1},         // a best equal to the bound passes
      {BEST, 50, 0, 3, 49, 0},         // one below fails
      {BEST, -5, 0, 3, 0xFFFA, 0},     // both signed: -6 < -5
      {BEST, -5, 0, 3, 0x1FFFB, 1},    // the value's low halfword only: -5
      {BEST, 0, 0, 0x10000, 9, 0},     // a tally sum with a zero low halfword fails at once
      {LEAST, 0, 50, 3, 50, 1},        // a least equal to the bound passes
      {LEAST, 0, 50, 3, 51, 0},
      {LEAST, 0, 50, 3, 0, 1},         // none recorded passes
      {LEAST, 0, -1, 3, 0xFFFF, 1},
      {LEAST, 0, 100, 0, 9, 0},
  };
  listed[140] = true;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.value + 1000 * c.sum);
    summed.clear();
    valued.clear();
    listed_asked.clear();
    entry(40, c.bound_best, c.bound_least);
    sum[140] = c.sum;
    value[140] = c.value;
    EXPECT_EQ(run(c.address), c.expected);
    // Unlisted kinds read no tally; a failing entry ends the walk.
    EXPECT_EQ(summed, std::vector<u32>{140});
    EXPECT_EQ(listed_asked.size(), c.expected ? 62u : 41u);
    EXPECT_EQ(valued.size(), (c.sum & 0xFFFF) ? 1u : 0u);
  }
}

TEST_F(AwardCollectionTest, UnlistedTablePassesWithoutTallies) {
  EXPECT_EQ(run(ge::award_table_best_check::address), 1u);
  EXPECT_EQ(run(ge::award_table_least_check::address), 1u);
  EXPECT_TRUE(summed.empty());
  EXPECT_EQ(listed_asked.size(), 2 * 62u);
  EXPECT_EQ(listed_asked.front(), 100u);
  EXPECT_EQ(listed_asked[61], 161u);
}

TEST_F(AwardCollectionTest, IdListWalks) {
  struct Case { u32 address, list, length, tally; };
  const Case LISTS[] = {
      {ge::award_list_pair_sum_check::address, 0x089A8968, 17, ge::kind_tally_sum::address},
      {ge::award_list_44cc_check::address, 0x089A898C, 44, ge::kind_tally_b_get::address},
  };
  for (const Case& l : LISTS) {
    SCOPED_TRACE(l.length);
    std::map<u32, u32> count;
    callee_arg_list asked;
    fake_logged(l.tally, "", [&] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = count.count(reg(R_A1)) ? count[reg(R_A1)] : 0x10001;
    });
    asked.bind(call_log, l.tally, 1);
    // The full list: ids masked to their low byte, the terminator in the last copied halfword,
    // and a halfword past it that is never read.
    for (u32 i = 0; i + 1 < l.length; ++i) psp_store_u16(l.list + 2 * i, 0x0100 + i);
    psp_store_u16(l.list + 2 * (l.length - 1), 0xFFFF);
    psp_store_u16(l.list + 2 * l.length, 0x0077);
    EXPECT_EQ(run(l.address), 1u);
    ASSERT_EQ(asked.size(), l.length - 1);
    EXPECT_EQ(asked[0], 0u);
    EXPECT_EQ(asked.back(), l.length - 2);
    // A zero low halfword fails at the id and stops there.
    asked.clear();
    count[5] = 0x20000;
    EXPECT_EQ(run(l.address), 0u);
    EXPECT_EQ(asked.size(), 6u);
    // An empty list passes without a tally.
    asked.clear();
    psp_store_u16(l.list, 0xFFFF);
    EXPECT_EQ(run(l.address), 1u);
    EXPECT_TRUE(asked.empty());
  }
}

}  // namespace
