// The id-list terms: which table a selector reads, which ids are queried and in what order,
// the skipped ids, the counted lists and the sum that reaches 100.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/lobby_services/progress_lists_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
constexpr u32 LISTS = 0x08A00000;  // list n of table t at LISTS + 0x1000 * t + 0x40 * n

class IdListsTest : public ProgressListsTest {
 protected:
  // Fills every list of table TABLE (number t) with a distinct decoy list (one id that is set),
  // so a wrong table or index shows as a wrong query.
  static void put_table(u32 table, u32 t, u32 lists) {
    for (u32 n = 0; n < lists; ++n) {
      const u32 at = LISTS + 0x1000 * t + 0x40 * n;
      psp_store_u32(table + 4 * n, at);
      put_ids(at, {50000 + 100 * t + n, 0});
    }
  }
  static void put_list(u32 table, u32 t, u32 n, const std::vector<u32>& ids) {
    const u32 at = LISTS + 0x1000 * t + 0x40 * n;
    psp_store_u32(table + 4 * n, at);
    put_ids(at, ids);
  }
};

TEST_F(IdListsTest, ListAllSetReadsTheSelectedTableAndStopsAtTheFirstUnsetId) {
  struct Case {
    u32 selector, index;
    std::vector<u32> list;  // written to the list the case should read, ended by its own 0
    std::vector<u32> set;
    u32 result;
    std::vector<u32> queried;
  };
  const Case cases[] = {
      {0, 3, {7, 8, 9, 0}, {7, 8, 9}, 1, {7, 8, 9}},
      {0, 3, {7, 8, 9, 0}, {7, 9}, 0, {7, 8}},
      {1, 5, {11, 0, 12}, {11}, 1, {11}},           // the first 0 ends the list
      {2, 5, {11, 12, 0}, {11, 12}, 1, {11, 12}},   // any non-zero selector reads ENTRY_PREREQ_LISTS_NINE
      {0x100, 4, {21, 0}, {21}, 1, {21}},           // only the selector's low byte counts
      {1, 0x102, {31, 32, 0}, {}, 0, {31}},         // only the index's low byte counts
      {0, 0, {0}, {}, 1, {}},                       // an empty list holds without a query
      {1, 8, {0xFFFF, 0}, {0xFFFF}, 1, {0xFFFF}},   // ids are unsigned halfwords
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "selector " << c.selector << " index " << c.index);
    put_table(ENTRY_PREREQ_LISTS_ELEVEN, 2, 11);
    put_table(ENTRY_PREREQ_LISTS_NINE, 3, 11);
    const bool t3 = (c.selector & 0xFF) != 0;
    put_list(t3 ? ENTRY_PREREQ_LISTS_NINE : ENTRY_PREREQ_LISTS_ELEVEN, t3 ? 3 : 2, c.index & 0xFF, c.list);
    set_ids = {c.set.begin(), c.set.end()};
    for (u32 t = 2; t <= 3; ++t) {
      for (u32 n = 0; n < 11; ++n) set_ids.insert(50000 + 100 * t + n);
    }
    reg(R_A0) = 0x12345678;
    reg(R_A1) = c.selector;
    reg(R_A2) = c.index;
    run(gs::id_list_all_set::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(queried(), c.queried);
  }
}

TEST_F(IdListsTest, ListAllSetEbootAsksTheEbootRoutineOfTheSelector) {
  struct Case {
    u32 selector, index, callee, a1;
  };
  const Case cases[] = {
      {0, 4, eb::data_list_contains_b::address, 4},
      {0x300, 0x107, eb::data_list_contains_b::address, 7},
      {1, 2, eb::data_list_contains_a::address, 2},
      {0xFF, 0xFF08, eb::data_list_contains_a::address, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "selector " << c.selector);
    for (const u32 callee : std::vector<u32>{eb::data_list_contains_a::address, eb::data_list_contains_b::address}) {
      fake_fn(callee, [this, callee, c] {
        EXPECT_EQ(callee, c.callee);
        EXPECT_EQ(reg(R_A0), GAME_STATE);
        EXPECT_EQ(reg(R_A1), c.a1);
        reg(R_V0) = 0x55 + c.a1;
      });
    }
    reg(R_A1) = c.selector;
    reg(R_A2) = c.index;
    run(gs::id_list_all_set_eboot::address);
    EXPECT_EQ(reg(R_V0), 0x55 + c.a1);  // the answer as it came
    EXPECT_EQ(calls(c.callee), 1u);
  }
}

TEST_F(IdListsTest, WholeListTestsWalkTheirListsAndSkipTheirOwnId) {
  // Lists 0..8 of ENTRY_MAIN_LISTS_NINE: each list n holds 1000 + 10n, the two skipped ids and 1001 + 10n.
  for (u32 n = 0; n < 9; ++n) {
    psp_store_u32(ENTRY_MAIN_LISTS_NINE + 4 * n, LISTS + 0x40 * n);
    put_ids(LISTS + 0x40 * n, {1000 + 10 * n, 10510, 11226, 1001 + 10 * n, 0});
  }
  std::vector<u32> first6, last3;
  for (u32 n = 0; n < 6; ++n) {
    for (const u32 id : {1000 + 10 * n, 11226u, 1001 + 10 * n}) first6.push_back(id);
  }
  for (u32 n = 6; n < 9; ++n) {
    for (const u32 id : {1000 + 10 * n, 10510u, 1001 + 10 * n}) last3.push_back(id);
  }
  set_ids = {first6.begin(), first6.end()};
  set_ids.insert(last3.begin(), last3.end());
  run(gs::id_lists_first6_all_set::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(queried(), first6);
  run(gs::id_lists_last3_all_set::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(queried(), last3);

  // The first unset id ends the walk: list 4's second id, list 7's first.
  set_ids.erase(1041);
  set_ids.erase(1070);
  run(gs::id_lists_first6_all_set::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(queried(), std::vector<u32>(first6.begin(), first6.begin() + 15));
  run(gs::id_lists_last3_all_set::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(queried(), std::vector<u32>(last3.begin(), last3.begin() + 4));

  // The skipped ids are not needed; the other one is.
  set_ids = {first6.begin(), first6.end()};
  set_ids.erase(11226);
  run(gs::id_lists_first6_all_set::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(queried(), (std::vector<u32>{1000, 11226}));
}

TEST_F(IdListsTest, WholeListTestsHoldForEmptyLists) {
  for (u32 n = 0; n < 9; ++n) {
    psp_store_u32(ENTRY_MAIN_LISTS_NINE + 4 * n, LISTS + 0x40 * n);
    put_ids(LISTS + 0x40 * n, {0});
  }
  // An id after the lists' ends that must never be read.
  psp_store_u32(ENTRY_MAIN_LISTS_NINE + 4 * 9, LISTS + 0x40 * 9);
  put_ids(LISTS + 0x40 * 9, {77, 0});
  run(gs::id_lists_first6_all_set::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_TRUE(queried().empty());
  run(gs::id_lists_last3_all_set::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_TRUE(queried().empty());
}

TEST_F(IdListsTest, CountedListReadsExactlyItsCount) {
  struct Case {
    u32 index, count;
    std::vector<u32> ids;
    std::vector<u32> set;
    u32 result;
    std::vector<u32> queried;
  };
  const Case cases[] = {
      {0, 0, {5, 6}, {}, 1, {}},
      {3, 3, {5, 0, 6, 7}, {5, 0, 6}, 1, {5, 0, 6}},  // a 0 inside the count is an id
      {9, 3, {5, 6, 7}, {5, 7}, 0, {5, 6}},
      {2, 200, {}, {}, 0, {300}},                     // counts are unsigned bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "index " << c.index);
    for (u32 i = 0; i < 10; ++i) {
      psp_store_u32(COUNTED_ID_LISTS + 4 * i, LISTS + 0x200 * i);
      psp_store_u8(COUNTED_ID_COUNTS + i, 1);
      put_ids(LISTS + 0x200 * i, {60000 + i});
    }
    psp_store_u8(COUNTED_ID_COUNTS + c.index, c.count);
    put_ids(LISTS + 0x200 * c.index, c.ids.empty() ? std::vector<u32>{300} : c.ids);
    set_ids = {c.set.begin(), c.set.end()};
    reg(R_A1) = c.index;
    run(gs::counted_id_list_all_set::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(queried(), c.queried);
  }
}

TEST_F(IdListsTest, SumReachesHundredStopsAtTheGoal) {
  std::vector<u32> ids;
  for (u32 j = 0; j < 16; ++j) {
    psp_store_u8(SUM_IDS + j, 0x80 + j);
    ids.push_back(0x80 + j);
  }
  psp_store_u8(SUM_IDS + 16, 0xEE);  // never read
  sums[0xEE] = 100;
  struct Case {
    std::map<u32, u32> sums;
    u32 result, queries;
  };
  std::map<u32, u32> all6, all7;
  for (const u32 id : ids) all6[id] = 6, all7[id] = 7;
  std::map<u32, u32> just99 = all6;
  just99[0x8F] = 9;  // 15 * 6 + 9 = 99
  const Case cases[] = {
      {{{0x80, 60}, {0x81, 40}}, 1, 2},
      {{{0x80, 99}, {0x81, 0x10001}}, 1, 2},       // only the answer's low half counts
      {{{0x80, 0x10063}}, 0, 16},                 // 0x10063 counts 99
      {all6, 0, 16},
      {just99, 0, 16},
      {all7, 1, 15},                              // 15 * 7 = 105
      {{{0x8F, 100}}, 1, 16},
  };
  for (const Case& c : cases) {
    sums = c.sums;
    sums[0xEE] = 100;
    run(gs::id_sum_reaches_100::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(queried(), std::vector<u32>(ids.begin(), ids.begin() + c.queries));
  }
}

}  // namespace
