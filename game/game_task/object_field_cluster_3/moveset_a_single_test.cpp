/*
 * Checks the two single-motion routines of move set A by running them on a character in guest
 * memory and comparing the log of faked calls. The fixture fakes the shared callees, and the class
 * here adds the action change, which the routine reaches through the character's table. Each run
 * clears the log first, so a comparison covers one call of the routine.
 */
#include "game/game_task/object_field_cluster_3/moveset_a_test_fixture.h"
#include "game_records/eboot/player_character.h"

class MovesetASingleTest : public MovesetATest {
 protected:
  static constexpr u32 A1404 = 0x09ba1d38;
  static constexpr u32 A1411 = 0x09ba1eb8;
  static constexpr u32 TABLE = 0x08A60000;
  static constexpr u32 CHANGE = 0x08A70000;
  void SetUp() override {
    MovesetATest::SetUp();
    psp_store_u32(PC, TABLE);
    // The routine loads the change function from this table slot, so the fake is reached only
    // through the pointer stored at the character's first word.
    psp_store_u32(TABLE + 108, CHANGE);
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("change " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)));
    });
  }
};

TEST_F(MovesetASingleTest, Motion1404StartsClearingItsLatches) {
  // Both latches start nonzero, so the zeros checked below must come from the start step.
  psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
  psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
  run(A1404, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"mode 0 0", "motion 1404 0 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), 0u);
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), 0u);
}

TEST_F(MovesetASingleTest, Motion1404LatchesACommandAndChangesFromFrame18) {
  struct Case {
    const char* what;
    f32 frame;
    u32 command, flags;
    u8 latch;
    bool run;
    std::vector<std::string> want;
    u8 latch_after;
  };
  // The faked frame test answers 1 once the asked frame is at or below the current one, so 2 is
  // inside the latch range and 60 is outside. Command 0 is refused because 0 - 1 wraps to a huge
  // unsigned value, and 4 because 4 - 1 is not below 3. A change does not skip the end test, so a
  // latched motion that has ended logs both calls.
  const Case CASES[] = {
      {"command 2 before frame 2", 1.5f, 2, 0, 0, true, {}, 0},
      {"command 1 at frame 2", 2, 1, 0, 0, true, {}, 1},
      {"command 3 at frame 59.5", 59.5f, 3, 0, 0, true, {}, 1},
      {"command 3 at frame 60", 60, 3, 0, 0, true, {}, 0},
      {"no command", 30, 0, 0, 0, true, {}, 0},
      {"the item command", 30, 4, 0, 0, true, {}, 0},
      {"input blocked", 30, 1, 0x1, 0, true, {}, 0},
      {"other flags", 30, 1, 0x800, 0, false, {"neutral 10"}, 1},
      {"latched before frame 18", 17.5f, 0, 0, 1, true, {}, 1},
      {"latched at frame 18", 18, 0, 0, 1, true, {"change 1 16 12"}, 1},
      {"latched at the end", 40, 0, 0, 1, false, {"change 1 16 12", "neutral 10"}, 1},
      {"ended without a latch", 70, 0, 0, 0, false, {"neutral 10"}, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, 1);
    frame = c.frame;
    psp_store_u32(PC + 4384, c.command);
    psp_store_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS, c.flags);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, c.latch);
    // The seed 7 shows whether the routine wrote this byte: it turns 0 only in the call that sets
    // the latch.
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 7);
    running(c.run);
    run(A1404, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), c.latch_after);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), c.latch == 0 && c.latch_after == 1 ? 0u : 7u);
    // Latching reads the pending command but leaves it in place.
    EXPECT_EQ(psp_load_u32(PC + 4384), c.command);
  }
}

TEST_F(MovesetASingleTest, Motion1411OneAttackThenNeutral) {
  run(A1411, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"motion 1411 0 0", "attack 4", "mode 1 0"}));
  EXPECT_EQ(step(), 1u);
  running(true);
  run(A1411, 0);
  EXPECT_TRUE(log.empty());
  running(false);
  // Any nonzero step takes the branch that waits for the motion's end, not just the 1 the start
  // stores.
  psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, 7);
  run(A1411, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"neutral 4"}));
}
