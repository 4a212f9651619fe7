/*
 * Drives the follow-up check and its command lookup on a character in guest memory. The permission
 * test, evade try, reset, direction test and action change are fakes that write to one shared log,
 * so comparing the log checks the calls, their arguments and their order together. The command
 * lookup runs for real, fed by the word at +4384, while may_act and direction steer the fakes'
 * answers.
 */
#include "game/game_task/object_field_cluster_3/moveset_a_test_fixture.h"
#include "game_records/eboot/player_character.h"

class MovesetAFollowUpTest : public MovesetATest {
 protected:
  static constexpr u32 TABLE = 0x08A60000;
  static constexpr u32 CHANGE = 0x08A70000;
  u32 may_act = 1;
  u32 direction = 0;  // the mask the direction test answers 1 for
  void SetUp() override {
    // The check is the code under test here, so its own fake is switched off, ahead of the base
    // SetUp.
    fake_follow_up = false;
    MovesetATest::SetUp();
    // The character's first word points at its function table; the slot at +108 leads the check's
    // indirect action change into the fake.
    psp_store_u32(PC, TABLE);
    psp_store_u32(TABLE + 108, CHANGE);
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("change " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)));
    });
    fake_fn(0x09a8af58, [this] {
      // The check copies a1 to s0 but leaves a1 itself untouched, so the running set is still
      // there at this first call.
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("may act " + std::to_string(reg(R_A1)));
      reg(R_V0) = may_act;
    });
    fake_fn(0x09a8b000, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("evade try");
    });
    fake_fn(0x09a8bb90, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("reset");
    });
    fake_fn(0x09a8b690, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("dir " + std::to_string(reg(R_A1)));
      // With direction 0 neither mask matches, so the check takes the second action of the pair.
      reg(R_V0) = reg(R_A1) == direction ? 1 : 0;
    });
  }
};

TEST_F(MovesetAFollowUpTest, CommandSetNumbers) {
  // 0x101 would pass for command 1 if only the low byte were compared; the whole word counts.
  const u32 COMMANDS[][2] = {{1, 1}, {2, 4}, {3, 2}, {0, 255}, {4, 255}, {0x101, 255}, {0xFFFFFFFF, 255}};
  for (const auto& c : COMMANDS) {
    SCOPED_TRACE(c[0]);
    psp_store_u32(PC + 4384, c[0]);
    reg(R_A0) = PC;
    call(0x09ba2d28);
    EXPECT_EQ(reg(R_V0), c[1]);
    EXPECT_EQ(reg(R_V1), c[0]);
  }
}

TEST_F(MovesetAFollowUpTest, FollowUpByAskedAndRunningSet) {
  constexpr u32 R = 0x800000, L = 0x200000;
  struct Case {
    u32 command, running, dir;
    std::vector<std::string> tail;  // after the common steps
  };
  // Command and set numbers differ: command 2 asks for set 4, so from running set 1 it tests
  // 0x800000 and picks 24, or 22 when the answer is 0. The empty tails are an asked set that
  // already runs (3 from 2), a pair without a branch (2 from 3, 1 from 5) or an unknown command,
  // whose 255 matches no branch.
  const Case CASES[] = {
      {1, 1, R, {}},
      {1, 2, R, {"dir 8388608", "change 1 8 4"}},
      {1, 2, 0, {"dir 8388608", "change 1 6 4"}},
      {1, 3, R, {"dir 8388608", "change 1 7 4"}},
      {1, 4, 0, {"dir 8388608", "change 1 5 4"}},
      {3, 1, L, {"dir 2097152", "change 1 12 4"}},
      {3, 1, R, {"dir 2097152", "change 1 10 4"}},
      {3, 2, L, {}},
      {3, 3, L, {"dir 2097152", "change 1 11 4"}},
      {3, 4, 0, {"dir 2097152", "change 1 9 4"}},
      {2, 1, R, {"dir 8388608", "change 1 24 4"}},
      {2, 1, 0, {"dir 8388608", "change 1 22 4"}},
      {2, 2, L, {"dir 2097152", "change 1 25 4"}},
      {2, 2, 0, {"dir 2097152", "change 1 21 4"}},
      {2, 3, R, {}},
      {2, 4, R, {}},
      {0, 1, R, {}},
      {4, 2, R, {}},
      {1, 5, R, {}},
      {1, 0, R, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << "command " << c.command << " running " << c.running);
    log.clear();
    direction = c.dir;
    psp_store_u32(PC + 4384, c.command);
    // Bits 0x1000 and 0x1 must survive: 0x1801 without 0x800 is 0x1001, even in rows that start no
    // follow-up.
    psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x1801);
    reg(R_A0) = PC;
    reg(R_A1) = c.running;
    call(0x09ba2d68);
    std::vector<std::string> want = {"may act " + std::to_string(c.running), "evade try", "reset"};
    want.insert(want.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(log, want);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS), 0x1001u);
    EXPECT_EQ(psp_load_u32(PC + 4384), c.command);
  }
}

// Command 1 from set 2 would start a follow-up if allowed; the refusal comes before the evade try
// and the clearing of 0x800, so the flags stay whole.
TEST_F(MovesetAFollowUpTest, NothingWithoutPermission) {
  may_act = 0;
  psp_store_u32(PC + 4384, 1);
  psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x1801);
  reg(R_A0) = PC;
  reg(R_A1) = 2;
  call(0x09ba2d68);
  EXPECT_EQ(log, (std::vector<std::string>{"may act 2"}));
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS), 0x1801u);
}
