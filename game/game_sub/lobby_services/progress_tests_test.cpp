// The two condition tests, the wrapped condition 20 and the ProgressLevel destructor.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/lobby_services/progress_lists_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Exercises three small yes/no tests and the destructor of the ProgressLevel record. The routines
// they call are replaced by fakes whose answers carry junk above the part that counts, so a
// comparison of the whole register would fail. Call counts and recorded arguments show where each
// routine stops early. The shared fixture supplies the GameState pointer and the record-id
// answers, and its run() also checks that ra is restored.
class ProgressTestsTest : public ProgressListsTest {};

TEST_F(ProgressTestsTest, SumsMin3Min5AsksEachIdItsThresholdAndStopsAtTheFirstShort) {
  constexpr u32 MIN3 = 0x09CCF110, MIN5 = 0x09CCF118;
  for (u32 j = 0; j < 3; ++j) psp_store_u8(MIN3 + j, 0x30 + j);
  // A loop running one id too far would pick this up and add a query that the expected list does
  // not have.
  psp_store_u8(MIN3 + 3, 0x3F);  // never read
  for (u32 j = 0; j < 4; ++j) psp_store_u8(MIN5 + j, 0x50 + j);
  psp_store_u8(MIN5 + 4, 0x5F);  // never read
  struct Query {
    u32 id, at_least;
    bool operator==(const Query&) const = default;
  };
  std::vector<Query> asked;
  // The fake captures this by reference, so changing it redirects the shortfall without
  // registering again; 0 matches none of the ids.
  u32 short_id = 0;
  fake_fn(eb::record_sum_at_least::address, [&] {
    EXPECT_EQ(reg(R_A0), GAME_STATE);
    asked.push_back({reg(R_A1), reg(R_A2)});
    // 0x100 is nonzero as a word but zero in its low byte, so it must count as a failure.
    reg(R_V0) = reg(R_A1) == short_id ? 0x100 : 0x101;  // only the low byte counts
  });
  const std::vector<Query> all = {{0x30, 3}, {0x31, 3}, {0x32, 3}, {0x50, 5},
                                  {0x51, 5}, {0x52, 5}, {0x53, 5}};
  struct Case {
    u32 short_id, result, queries;
  };
  // The last number is how many queries are made before the answer is known: 0x50 is the fourth
  // id, so its failure ends the run after four.
  const Case cases[] = {{0, 1, 7}, {0x30, 0, 1}, {0x32, 0, 3}, {0x50, 0, 4}, {0x53, 0, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "short id 0x" << std::hex << c.short_id);
    short_id = c.short_id;
    asked.clear();
    run(gs::id_sums_min3_min5::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(asked, std::vector<Query>(all.begin(), all.begin() + c.queries));
  }
}

TEST_F(ProgressTestsTest, StorageKind3CountIsExactly18) {
  constexpr u32 STORAGE = 0x08C40000;
  psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
  u32 count = 0;
  fake_fn(eb::storage_kind_count::address, [&] {
    EXPECT_EQ(reg(R_A0), STORAGE);
    EXPECT_EQ(reg(R_A1), 3u);
    reg(R_V0) = count;
  });
  // 0x10012 has 18 in its low half and passes, because the count is compared as 16 bits; 17 and 19
  // fail, so it is no minimum.
  const struct {
    u32 count, result;
  } cases[] = {{18, 1}, {17, 0}, {19, 0}, {0x10012, 1}, {0, 0}, {0xFFFF0012, 1}};
  for (const auto& c : cases) {
    count = c.count;
    run(gs::storage_kind3_count_is_18::address);
    EXPECT_EQ(reg(R_V0), c.result) << "count 0x" << std::hex << c.count;
  }
}

TEST_F(ProgressTestsTest, ConditionWrapperNeedsCondition20ThenRecord10501) {
  u32 condition = 0;
  fake_fn(gs::id_condition_checks::address, [&] {
    // An arbitrary a0 shows that the wrapper hands its argument on unchanged.
    EXPECT_EQ(reg(R_A0), 0x0ABCDEF0u);
    EXPECT_EQ(reg(R_A1), 20u);
    reg(R_V0) = condition;
  });
  const struct {
    u32 condition;
    bool record_set;
    u32 result, record_queries;
  } cases[] = {
      {1, true, 1, 1},   {1, false, 0, 1}, {0, true, 0, 0},
      {2, true, 0, 0},   // an answer other than 1 fails
      {0x301, true, 1, 1},  // only the low byte counts
  };
  // In the cases where the condition fails the record is set, so an answer of 0 can come from the
  // condition alone.
  for (const auto& c : cases) {
    condition = c.condition;
    set_ids.clear();
    if (c.record_set) set_ids.insert(10501);
    reg(R_A0) = 0x0ABCDEF0;
    run(gs::id_condition_wrapper::address);
    EXPECT_EQ(reg(R_V0), c.result) << "condition answer " << c.condition;
    EXPECT_EQ(queried(), std::vector<u32>(c.record_queries, 10501u));
  }
}

TEST_F(ProgressTestsTest, ConditionWrapperTakesOnlyAnAnswerOfOneFromTheRecord) {
  fake_fn(gs::id_condition_checks::address, [this] { reg(R_V0) = 1; });
  // 0x0201 passes because its low byte is 1, while the later answer of 3 fails although it is
  // nonzero.
  fake_fn(eb::record_id_flag_test::address, [this] { reg(R_V0) = 0x0201; });
  run(gs::id_condition_wrapper::address);
  EXPECT_EQ(reg(R_V0), 1u);
  fake_fn(eb::record_id_flag_test::address, [this] { reg(R_V0) = 3; });
  run(gs::id_condition_wrapper::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(ProgressTestsTest, DestructClearsTheGlobalAndFreesOnAPositiveFlag) {
  constexpr u32 RECORD = 0x09CFB790;
  std::vector<u32> freed;
  fake_fn(eb::operator_delete::address, [&] {
    // Checked inside the fake because a look after the return could not tell which came first.
    EXPECT_EQ(psp_load_u32(ID_CONDITION_OBJECT_PTR), 0u);  // cleared before the free
    freed.push_back(reg(R_A0));
  });
  // The record is freed when the low half of a1, read as signed, is above zero: 0x7FFF frees,
  // while 0x8000 is -32768 and does not. The global is cleared either way, provided the object is
  // not null.
  const struct {
    u32 object, flag, result, global;
    bool frees;
  } cases[] = {
      {RECORD, 0xFFFFFFFF, RECORD, 0, false},  // the static-destructor run
      {RECORD, 1, RECORD, 0, true},
      {RECORD, 0x7FFF, RECORD, 0, true},
      {RECORD, 0x8000, RECORD, 0, false},      // the low half read signed
      {RECORD, 0x10000, RECORD, 0, false},     // only the low half counts
      {RECORD, 0, RECORD, 0, false},
      {0, 1, 0, RECORD, false},                // no record: nothing done
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "object 0x" << std::hex << c.object << " flag 0x" << c.flag);
    // Restored for each case, since the destructor clears it; the null-object case then expects to
    // find it untouched.
    psp_store_u32(ID_CONDITION_OBJECT_PTR, RECORD);
    freed.clear();
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    run(gs::progress_level_destruct::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(psp_load_u32(ID_CONDITION_OBJECT_PTR), c.global);
    EXPECT_EQ(freed, c.frees ? std::vector<u32>{RECORD} : std::vector<u32>{});
  }
}

}  // namespace
