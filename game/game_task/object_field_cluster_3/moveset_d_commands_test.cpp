/*
 * Runs move set D's four start operations by guest address on the fixture's character and compares
 * the ordered call log and the mark word with tables of cases. Each case seeds the inputs first,
 * then runs the routine once, so the expected log holds that run's entries alone. Order matters in
 * the logs: a later "change" entry is a later action request.
 */
#include "game/game_task/object_field_cluster_3/moveset_d_test_fixture.h"
#include "game_records/eboot/player_character.h"

namespace {

using Log = std::vector<std::string>;

}  // namespace

class MovesetDCommandsTest : public MovesetDTest {
 protected:
  static constexpr u32 START = 0x09ba7b78;
  static constexpr u32 FOLLOW_UP = 0x09ba7c70;
  static constexpr u32 STANCE_OR_SINGLE = 0x09ba7d08;
  static constexpr u32 ENTER_8 = 0x09ba7d98;
  // FollowUpCheck expects the entries of the real routine ("may", "reset", "evade check"), so the
  // fixture's fake of it is switched off here.
  MovesetDCommandsTest() { fake_follow_up_d = false; }
  u32 marks() { return psp_load_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS); }
};

TEST_F(MovesetDCommandsTest, StartFromCommand) {
  struct Case {
    const char* what;
    u32 pressed;
    u16 stamina;
    u32 command;
    Log want;
  };
  // The evade needs 75 or more, read as a signed halfword: 0x8000 is -32768 and fails. The evade
  // doesn't end the routine, so a command's change still follows it in the log. 0xBFFF presses the
  // low 16 bits except 0x4000.
  const Case CASES[] = {
      {"evade then command 2", 0x4000, 75, 2, {"reset", "change 0 109 4", "change 1 0 12"}},
      {"stamina 74", 0x4000, 74, 2, {"reset", "change 1 0 12"}},
      {"negative stamina", 0x4000, 0x8000, 1, {"reset", "change 1 1 12"}},
      {"command 3", 0, 0, 3, {"reset", "change 1 3 12"}},
      {"evade then the stance", 0x4000, 200, 3, {"reset", "change 0 109 4", "change 1 3 12"}},
      {"evade alone", 0x4000, 75, 0, {"reset", "change 0 109 4"}},
      {"command 4", 0, 0, 4, {"reset"}},
      {"no evade button", 0xBFFF, 200, 2, {"reset", "change 1 0 12"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    psp_store_u32(PC + PLAYER_CHARACTER_PAD_PRESSED, c.pressed);
    psp_store_u16(PC + PLAYER_CHARACTER_COUNTER, c.stamina);
    command(c.command);
    // 0x1821 holds both marks to be cleared and bit 0, which must survive.
    psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x1821);
    run(START, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(marks(), 0x1001u);  // 0x20 and 0x800 cleared; 0x1000 is the faked reset's
  }
}

TEST_F(MovesetDCommandsTest, FollowUpCheck) {
  struct Case {
    const char* what;
    u32 allowed, evade, command;
    Log want;
    u32 marks_after, charge_after;
  };
  // A refusal returns before anything is written, so marks and charge stay as seeded. Only an
  // evade answer of exactly 1 zeroes the charge; 2 leaves it at 77.
  const Case CASES[] = {
      {"refused", 0, 1, 3, {"may"}, 0x1821, 77},
      {"command 2 is the caller's", 1, 0, 2, {"may", "reset", "evade check"}, 0x1001, 77},
      {"the stance", 1, 0, 3, {"may", "reset", "evade check", "change 1 3 12"}, 0x1001, 77},
      {"evade and the stance", 1, 1, 3, {"may", "reset", "evade check", "change 1 3 12"}, 0x1001, 0},
      {"evade answer 2", 1, 2, 0, {"may", "reset", "evade check"}, 0x1001, 77},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    allowed = c.allowed;
    evade_answer = c.evade;
    command(c.command);
    psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x1821);
    psp_store_u16(PC + PLAYER_CHARACTER_KIND_TIMER, 77);
    run(FOLLOW_UP, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(marks(), c.marks_after);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_KIND_TIMER), c.charge_after);
  }
}

TEST_F(MovesetDCommandsTest, StartOperationsOfSubsystem41) {
  struct Case {
    u32 routine, a1;
    std::string want;
    u32 marks_after;
  };
  // 0x100 has a zero low byte, so it shows that the selector is tested as a whole word.
  const Case CASES[] = {
      {STANCE_OR_SINGLE, 0, "change 1 3 12", 0x1001},  {STANCE_OR_SINGLE, 1, "change 1 2 12", 0x1001},
      {STANCE_OR_SINGLE, 0x100, "change 1 2 12", 0x1001}, {ENTER_8, 0, "change 1 8 4", 0x1801},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.routine << " " << c.a1);
    // Starting with and without 0x800 proves that one routine clears the mark and the other sets
    // it, whatever it was before.
    for (u32 before : {0x1021u, 0x1821u}) {
      psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, before);
      run(c.routine, c.a1);
      EXPECT_EQ(log, (Log{"reset", c.want}));
      EXPECT_EQ(marks(), c.marks_after);
    }
  }
}
