/*
 * Checks the three request routines by the ordered log of the calls they make and by what they
 * leave in the flag word +4380. The cancel window step is driven through its gate and its R
 * follow-up, the flagged request through its single path, and the row request through its whole
 * choice table. Neighbouring routines are faked, so only the order and arguments of the calls are
 * observed.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Lines = std::vector<std::string>;

class Set21RequestsTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    logged(gt::cx_object_flag_check::address, "flag_check", {}, [this] { return flag_check; });
    // Answers 1 although the cancel step ignores it: the reset and the R follow-up must still come
    // after it.
    logged(gt::player_evade_input_check::address, "evade", {}, [] { return 1u; });
    pc_logged(gt::object_reset_4372_and_flag::address, "reset_4372", {});
  }
  u32 quest() const { return psp_load_u32(PC + 4380); }

  u32 flag_check = 1;
};

TEST_F(Set21RequestsTest, CancelWindowStepRFollowUp) {
  struct Case {
    u32 flag, action_flags, pressed;
    Lines expected;
  };
  const Case cases[] = {
      {0, 0x8, 0x200, {"flag_check", "evade", "reset_4372", "request 1 19 0"}},
      {0, 0x18, 0x200, {"flag_check", "evade", "reset_4372", "request 1 18 0"}},
      {0, 0x18, 0xFFFFFDFF, {"flag_check", "evade", "reset_4372"}},  // R not pressed
      {0, 0x10, 0x200, {"flag_check", "evade", "reset_4372"}},       // bit 8 of +1040 clear
      {1, 0x18, 0x200, {"flag_check", "evade", "reset_4372"}},       // flag 1: R never looked at
      {0x100, 0x8, 0x200, {"flag_check", "evade", "reset_4372"}},    // the whole word is compared
  };
  for (const Case& c : cases) {
    // Bit 0x800 is set among others, so the expected 0x1001 shows that it alone is cleared, even
    // where no request follows.
    psp_store_u32(PC + 4380, 0x1801);
    psp_store_u32(PC + 1040, c.action_flags);
    psp_store_u32(PC + 1156, c.pressed);
    tick(gt::player_cancel_window_step::address, c.flag);
    EXPECT_EQ(log, c.expected) << c.flag << " " << c.action_flags;
    EXPECT_EQ(quest(), 0x1001u);
  }
}

TEST_F(Set21RequestsTest, CancelWindowStepGatedByTheFlagCheck) {
  // The low byte of 0x100 is 0, so the step returns at once and bit 0x800 stays set.
  flag_check = 0x100;  // only the low byte counts
  psp_store_u32(PC + 4380, 0x800);
  psp_store_u32(PC + 1040, 0x8);
  psp_store_u32(PC + 1156, 0x200);
  tick(gt::player_cancel_window_step::address, 0);
  EXPECT_EQ(log, Lines{"flag_check"});
  EXPECT_EQ(quest(), 0x800u);
}

TEST_F(Set21RequestsTest, FlaggedRequestOf15) {
  psp_store_u32(PC + 4380, 0x1);
  tick(gt::player_request_action_15_flagged::address);
  EXPECT_EQ(log, (Lines{"reset_4372", "action 1 15 4"}));
  EXPECT_EQ(quest(), 0x801u);
}

TEST_F(Set21RequestsTest, FollowUpByRowAndFlag) {
  struct Case {
    u32 row, alternative, flag;
    s32 number;  // -1: no request
  };
  // Bit 0x10 of +1040 outranks the flag, as {0, 1, 1} still gives 5. Row 0x100 must act as row 3:
  // cut to a byte it would be row 0 and request action 1.
  const Case cases[] = {
      {0, 1, 0, 5}, {0, 0, 0, 1}, {0, 0, 1, 13}, {0, 1, 1, 5},
      {1, 1, 0, 20}, {1, 0, 0, 12}, {1, 0, 7, 14},
      {2, 1, 0, 6}, {2, 0, 0, 2}, {2, 0, 1, 2},
      {3, 1, 0, 6}, {3, 0, 0, -1}, {3, 0, 1, -1},
      {4, 1, 0, 6}, {4, 0, 0, -1}, {0xFFFFFFFF, 0, 0, -1}, {0xFFFFFFFF, 1, 1, 6}, {0x100, 0, 0, -1},
  };
  for (const Case& c : cases) {
    psp_store_u32(PC + 4380, 0xFFFF);
    // The clear case sets all bits but 0x10, proving that no other bit picks the first column.
    psp_store_u32(PC + 1040, c.alternative ? 0x10 : 0xFFFFFFEF);
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = c.row;
    reg(R_A2) = c.flag;
    run(gt::player_followup_request::address);
    Lines expected{"reset_4372"};
    // Without a request the reset is still expected, since it runs before the choice.
    if (c.number >= 0) expected.push_back("action 1 " + std::to_string(c.number) + " 4");
    EXPECT_EQ(log, expected) << c.row << " " << c.alternative << " " << c.flag;
    EXPECT_EQ(quest(), 0xF7FFu);
  }
}

}  // namespace
