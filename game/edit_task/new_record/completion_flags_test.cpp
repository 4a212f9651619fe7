// The new record's completion flags.
#include "game/edit_task/character_edit/edit_test_fixture.h"

#include <set>

namespace {

using namespace edit_test;

// Checks which progress flags the completion update sets for four id lists filled with known ids.
// The fakes answer the id and sum tests from the sets and maps below and record the ids asked for,
// so a test can judge both the flags and how far each list was walked. A test fills in the
// completed state, spoils single entries, calls run() and compares. The id ranges of the lists do
// not overlap, so a recorded id tells which list asked for it.
class CompletionFlagsTest : public EditTest {
 public:
  std::set<u32> flagged;     // record ids whose flag is set
  std::map<u32, u32> sums;   // record sums by id
  std::set<u32> flags;       // progress flags set
  // Ids in the order they were asked for; they accumulate over repeated runs, since nothing clears
  // them.
  std::vector<u32> id_tests, sum_tests;
  void SetUp() override {
    EditTest::SetUp();
    // List ids: list 1 ids 1..50, list 2 ids 1000.., list 3 ids 2000.., list 4 ids 200..206.
    for (u32 i = 0; i < 50; ++i) psp_store_u8(EDIT_COMPLETION_LIST_1 + i, 1 + i);
    for (u32 i = 0; i < 76; ++i) psp_store_u16(EDIT_COMPLETION_LIST_2 + 2 * i, 1000 + i);
    for (u32 i = 0; i < 34; ++i) psp_store_u16(EDIT_COMPLETION_LIST_3 + 2 * i, 2000 + i);
    for (u32 i = 0; i < 7; ++i) psp_store_u8(EDIT_COMPLETION_LIST_4 + i, 200 + i);
    fake_fn(eb::record_id_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME);
      id_tests.push_back(reg(R_A1));
      reg(R_V0) = flagged.count(reg(R_A1)) ? 0xFF01u : 0xFF00u;  // the low byte counts
    });
    fake_fn(eb::record_sum_at_least::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME);
      sum_tests.push_back(reg(R_A1));
      // Bit 8 is set in both answers, so a failing result is 0x100 and passes wrongly if more than
      // the low byte is tested. An id absent from the map counts as a sum of 0.
      reg(R_V0) = (sums[reg(R_A1)] >= reg(R_A2) ? 1u : 0u) | 0x100u;
    });
    fake_fn(eb::progress_flag_set::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME);
      flags.insert(reg(R_A1));
    });
  }
  // Sums sit exactly on the thresholds, 2 for list 1 and 10 for list 4, so one less has to fail.
  void complete_all() {
    flagged.insert(10501);
    for (u32 i = 0; i < 50; ++i) sums[1 + i] = 2;
    for (u32 i = 0; i < 76; ++i) flagged.insert(1000 + i);
    for (u32 i = 0; i < 34; ++i) flagged.insert(2000 + i);
    for (u32 i = 0; i < 7; ++i) sums[200 + i] = 10;
  }
  void run() {
    reg(R_A0) = TASK;
    call(et::edit_completion_flags_update::address);
  }
};

TEST_F(CompletionFlagsTest, EveryListCompleteSetsAllFourAtTheThresholds) {
  complete_all();
  run();
  EXPECT_EQ(flags, (std::set<u32>{207, 208, 210, 218}));
  EXPECT_EQ(sum_tests.size(), 57u);
  // One test for the gate id, then 76 for list 2 and 34 for list 3.
  EXPECT_EQ(id_tests.size(), 1u + 76 + 34);
  EXPECT_EQ(id_tests.front(), 10501u);
}

TEST_F(CompletionFlagsTest, GateIdNotFlaggedSkipsListOne) {
  complete_all();
  flagged.erase(10501);
  run();
  EXPECT_EQ(flags, (std::set<u32>{208, 210, 218}));
  EXPECT_EQ(sum_tests.size(), 7u);  // list 4 only
  EXPECT_EQ(sum_tests.front(), 200u);
}

TEST_F(CompletionFlagsTest, OneFailingEntryStopsOnlyItsOwnCheck) {
  struct Case {
    std::function<void(CompletionFlagsTest&)> spoil;
    std::set<u32> want;
  };
  // Spoils the last entry of every list, and the first of lists 2 and 4, so a loop that starts
  // late or ends early sets a flag it should not.
  const Case cases[] = {
      {[](CompletionFlagsTest& t) { t.sums[50] = 1; }, {208, 210, 218}},
      {[](CompletionFlagsTest& t) { t.flagged.erase(1075); }, {207, 210, 218}},
      {[](CompletionFlagsTest& t) { t.flagged.erase(1000); }, {207, 210, 218}},
      {[](CompletionFlagsTest& t) { t.flagged.erase(2033); }, {207, 208, 218}},
      {[](CompletionFlagsTest& t) { t.sums[206] = 9; }, {207, 208, 210}},
      {[](CompletionFlagsTest& t) { t.sums[200] = 9; }, {207, 208, 210}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n++);
    flagged.clear();
    sums.clear();
    flags.clear();
    complete_all();
    c.spoil(*this);
    run();
    EXPECT_EQ(flags, c.want);
  }
}

TEST_F(CompletionFlagsTest, StopsAtTheFirstFailure) {
  complete_all();
  flagged.erase(1001);
  sums[3] = 0;
  run();
  EXPECT_EQ(std::count(sum_tests.begin(), sum_tests.end(), 4u), 0);  // list 1 stopped at id 3
  EXPECT_EQ(std::count(id_tests.begin(), id_tests.end(), 1002u), 0);  // list 2 stopped at 1001
  EXPECT_EQ(std::count(id_tests.begin(), id_tests.end(), 2033u), 1);
}

TEST_F(CompletionFlagsTest, NothingCompleteSetsNothing) {
  // With no data each check fails on its first question, the gate id included.
  run();
  EXPECT_TRUE(flags.empty());
}

}  // namespace
