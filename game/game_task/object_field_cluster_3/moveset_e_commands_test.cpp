/*
 * Runs move set E's cancel window and start operations with the routines they call replaced by
 * logging fakes, and compares the order of the calls with an expected log. Quest flags and the
 * item notice byte are seeded before a run and read back after it, and the log covers the latest
 * run only.
 */
#include "game/game_task/object_field_cluster_3/moveset_e_test_fixture.h"
#include "game_records/eboot/player_character.h"

namespace {

using Log = std::vector<std::string>;

}  // namespace

class MovesetECommandsTest : public MovesetETest {
 protected:
  static constexpr u32 CANCEL = 0x09ba8d30;
  static constexpr u32 START = 0x09ba8c40;
  static constexpr u32 ENTER_9 = 0x09ba8d80;
  static constexpr u32 START_3_OR_12 = 0x09ba8dd0;
  static constexpr u32 START_12_OR_ITEM = 0x09ba8e40;
  static constexpr u32 ENTER_11 = 0x09ba8ed0;
  // Set in the constructor because the fixture's SetUp reads it when installing fakes; left true,
  // the cancel window's address would only log "cancel".
  MovesetECommandsTest() { fake_cancel_e = false; }
  u32 marks() { return psp_load_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS); }
};

TEST_F(MovesetECommandsTest, CancelWindow) {
  psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x1801);
  allowed = 0;
  run(CANCEL, 0);
  EXPECT_EQ(log, (Log{"may"}));
  EXPECT_EQ(marks(), 0x1801u);
  allowed = 1;
  run(CANCEL, 0);
  EXPECT_EQ(log, (Log{"may", "evade try", "reset"}));
  EXPECT_EQ(marks(), 0x1001u);
}

TEST_F(MovesetECommandsTest, StartOperations) {
  struct Case {
    const char* what;
    u32 routine, command, pressed;
    u16 stamina;
    Log want;
    u32 marks_after;
    u8 notice_after;
  };
  // "command 1" also has cross pressed and stamina 100, so it proves that a command wins over the
  // evade. Two "reset" entries mean that the 3-or-12 routine reset once and then called the
  // 12-or-item routine, which resets again.
  const Case CASES[] = {
      {"command 1", START, 1, 0x4000, 100, {"reset", "change 1 2 4"}, 0x1001, 0},
      {"command 2", START, 2, 0, 0, {"reset", "change 1 0 4"}, 0x1001, 0},
      {"command 3", START, 3, 0, 0, {"reset", "change 1 1 4"}, 0x1001, 0},
      {"evade", START, 4, 0x4000, 75, {"reset", "change 0 28 4"}, 0x1001, 0},
      {"no evade at 74", START, 0, 0x4000, 74, {"reset"}, 0x1001, 0},
      {"no evade button", START, 0, 0xBFFF, 75, {"reset"}, 0x1001, 0},
      {"action 9", ENTER_9, 1, 0, 0, {"reset", "change 1 9 4"}, 0x1801, 0},
      {"action 11", ENTER_11, 2, 0, 0, {"reset", "change 1 11 4"}, 0x1001, 0},
      {"action 3", START_3_OR_12, 1, 0, 0, {"reset", "change 1 3 4"}, 0x1001, 0},
      {"3 or 12: 12", START_3_OR_12, 2, 0, 0, {"reset", "reset", "change 1 12 4"}, 0x1001, 0},
      {"3 or 12: item", START_3_OR_12, 4, 0, 0, {"reset", "reset", "item check 2", "item use 0"}, 0x1001, 0x3},
      {"3 or 12: nothing", START_3_OR_12, 3, 0x4000, 200, {"reset", "reset"}, 0x1001, 0x2},
      {"12", START_12_OR_ITEM, 2, 0, 0, {"reset", "change 1 12 4"}, 0x1001, 0x2},
      {"item", START_12_OR_ITEM, 4, 0, 0, {"reset", "item check 2", "item use 0"}, 0x1001, 0x3},
      {"12 or item: command 1", START_12_OR_ITEM, 1, 0, 0, {"reset"}, 0x1001, 0x2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    command(c.command);
    psp_store_u32(PC + PLAYER_CHARACTER_PAD_PRESSED, c.pressed);
    psp_store_u16(PC + PLAYER_CHARACTER_COUNTER, c.stamina);
    psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x1801);
    // Seeds only bit 0x2 of the expected value: a want of 0x3 starts at 0x2 and needs the item
    // path to add 0x1.
    psp_store_u8(PC + PLAYER_CHARACTER_ITEM_NOTICE, c.notice_after & 0x2);
    run(c.routine, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(marks(), c.marks_after);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ITEM_NOTICE), c.notice_after);
  }
  // The start operations of actions 9 and 11 keep the other marks.
  psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x1);
  // The table seeds 0x1801, where the attack mark is already on; from 0x1 the routine itself must
  // set it, giving 0x801.
  run(ENTER_9, 0);
  EXPECT_EQ(marks(), 0x801u);
}
