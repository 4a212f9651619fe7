// The new record's id-list flags.
#include "game/edit_task/character_edit/edit_test_fixture.h"

#include <set>

namespace {

using namespace edit_test;

// Checks that the id-list update asks about 9 lists of the first family, then 11 of the second,
// and sets a flag right after each complete answer. The fakes write questions and flag calls into
// one shared log, so their interleaving is tested too. Completeness is chosen per test through the
// two sets of list indices.
class IdListFlagsTest : public EditTest {
 protected:
  std::set<u32> complete_a, complete_b;
  std::vector<std::string> order;
  std::set<u32> flags;
  void SetUp() override {
    EditTest::SetUp();
    fake_fn(eb::id_list_all_recorded_a::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME);
      order.push_back("a" + std::to_string(reg(R_A1)));
      reg(R_V0) = complete_a.count(reg(R_A1)) ? 0xFFFFFF01u : 0xFFFFFF00u;  // only the low byte counts
    });
    fake_fn(eb::id_list_all_recorded_b::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME);
      order.push_back("b" + std::to_string(reg(R_A1)));
      // The update compares the low byte with 1, so a nonzero answer alone is not enough.
      reg(R_V0) = complete_b.count(reg(R_A1)) ? 1u : 2u;  // 2 is not complete either
    });
    fake_fn(eb::progress_flag_set::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME);
      order.push_back("set" + std::to_string(reg(R_A1)));
      flags.insert(reg(R_A1));
    });
  }
  void run() {
    reg(R_A0) = TASK;
    call(et::edit_id_list_flags_update::address);
  }
};

TEST_F(IdListFlagsTest, AskesEveryListInOrderAndFlagsTheCompleteOnes) {
  complete_a = {0, 8};
  complete_b = {3, 10};
  run();
  std::vector<std::string> want;
  for (u32 i = 0; i < 9; ++i) {
    want.push_back("a" + std::to_string(i));
    if (i == 0 || i == 8) want.push_back("set" + std::to_string(470 + i));
  }
  for (u32 i = 0; i < 11; ++i) {
    want.push_back("b" + std::to_string(i));
    if (i == 3 || i == 10) want.push_back("set" + std::to_string(479 + i));
  }
  EXPECT_EQ(order, want);
}

TEST_F(IdListFlagsTest, AllCompleteSetsEveryFlagAndTwiceIsTheSame) {
  for (u32 i = 0; i < 9; ++i) complete_a.insert(i);
  for (u32 i = 0; i < 11; ++i) complete_b.insert(i);
  run();
  std::set<u32> want;
  // The families' flags adjoin: 470 to 478, then 479 to 489.
  for (u32 f = 470; f <= 489; ++f) want.insert(f);
  EXPECT_EQ(flags, want);
  run();
  EXPECT_EQ(flags, want);
}

TEST_F(IdListFlagsTest, NoneCompleteSetsNothing) {
  run();
  EXPECT_TRUE(flags.empty());
  // 9 plus 11 questions and no flag call.
  EXPECT_EQ(order.size(), 20u);
}

}  // namespace
