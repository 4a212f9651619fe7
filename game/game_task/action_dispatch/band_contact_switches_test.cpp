// The contact-code switch 98: the class from the codes of the actor and its chosen player (with
// the overlay's class table), the case search, the labels reached by running and the stop of a
// search that starts at the end of the script.
#include "game/game_task/action_dispatch/script_test_fixture.h"

namespace {

namespace gt = game::game_task;

class ContactSwitchTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    // Codes 4..10 of the class table: 4, 7 and 10 class 1, 5 and 8 class 2, the others class 3.
    const u32 targets[7] = {0x09ac299c, 0x09ac2994, 0x09ac2988, 0x09ac299c, 0x09ac2994, 0x09ac2988, 0x09ac299c};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(0x09C0CFE0 + 4 * i, targets[i]);
    present[1] = true;
    psp_store_u8(ACTOR + 1297, 1);
  }
  // [98][0][98][1] X [98][2] X X [98][3] X X X [98][255] X: class 1 at 4, class 2 at 7, class 3
  // at 11, past the end at 16.
  u32 run_block(const std::vector<u8>& tail = {}) {
    std::vector<u8> s = {98, 0, 98, 1, X, 98, 2, X, X, 98, 3, X, X, X, 98, 255, X};
    s.insert(s.end(), tail.begin(), tail.end());
    return run_at(gt::action_op_switch_target_658::address, s);
  }
  void codes(u32 own, u32 theirs) {
    psp_store_u16(ACTOR + 658, own);
    psp_store_u16(player(1) + 658, theirs);
  }
};

TEST_F(ContactSwitchTest, TheClassFromTheContactCodes) {
  struct Case {
    u32 own, theirs, want;
  };
  const Case CASES[] = {
      {1, 3, 7},  {1, 2, 7},  {1, 5, 11}, {1, 1, 11}, {2, 2, 11}, {2, 4, 4},  {2, 5, 7},
      {3, 6, 11}, {9, 10, 4}, {9, 11, 11}, {9, 3, 11}, {0, 8, 7},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.own * 100 + c.theirs);
    codes(c.own, c.theirs);
    EXPECT_EQ(run_block(), c.want);
  }
  codes(2, 4);
  psp_store_u8(ACTOR + 1297, 255);
  EXPECT_EQ(run_block(), 11u);
  psp_store_u8(ACTOR + 1297, 2);  // an empty slot
  EXPECT_EQ(run_block(), 11u);
}

TEST_F(ContactSwitchTest, MissingLabelsAndLabelsReachedByRunning) {
  codes(1, 2);  // class 2
  const std::vector<u8> no_class2 = {98, 0, 98, 1, X, 98, 3, X, 98, 255, X};
  EXPECT_EQ(run_at(gt::action_op_switch_target_658::address, no_class2), 10u);
  // A label met after a class's instructions continues past [98][255], over nested blocks.
  const std::vector<u8> nested = {98, 1, X, 98, 0, 98, 1, X, 98, 255, 98, 3, X, 98, 255, X};
  EXPECT_EQ(run_at(gt::action_op_switch_target_658::address, nested), 15u);
  EXPECT_EQ(run_at(gt::action_op_switch_target_658::address, {98, 2, X, 98, 255, X}), 5u);
  EXPECT_EQ(run_at(gt::action_op_switch_target_658::address, {98, 7, X}), 2u);
  EXPECT_EQ(run_at(gt::action_op_switch_target_658::address, {98, 255, X}), 2u);
}

TEST_F(ContactSwitchTest, ASearchThatStartsAtTheEndOfTheScriptStopsThere) {
  codes(1, 2);  // class 2, searched from the byte behind the class-1 label
  EXPECT_EQ(run_at(gt::action_op_switch_target_658::address, {98, 0, 98, 1}), 4u);
  EXPECT_EQ(run_at(gt::action_op_switch_target_658::address, {98, 3}), 2u);
}

}  // namespace
