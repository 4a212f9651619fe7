/*
 * Checks the choice of move set B's next action and the flag bits left behind by it. Each row
 * writes the character's fields into guest memory, sets the fixture's answers, enters a routine at
 * its guest address with the character in a0, and compares the logged calls with the expected
 * strings. The log is cleared at the top of every row and the inputs a row varies are written
 * again, so no row leans on an earlier one.
 */
#include "game/game_task/object_field_cluster_3/moveset_b_test_fixture.h"

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/player_character.h"

class MovesetBCommandsTest : public MovesetBTest {
 protected:
  static constexpr u32 START = 0x09ba3d88;
  static constexpr u32 COMMON = 0x09ba3fc0;
  static constexpr u32 START_LOAD = 0x09ba4050;
  // The three load values go together because a load is judged on all of them: the fill must be
  // below both the capacity and the stock. The stock is a halfword read as signed, so a row can
  // pass 0x8000 for a negative one.
  void loads(u8 fill, u8 capacity, u16 stock) {
    psp_store_u8(PC + PLAYER_CHARACTER_BOUND_FILL, fill);
    psp_store_u8(PC + PLAYER_CHARACTER_BOUND_CAPACITY, capacity);
    psp_store_u16(PC + PLAYER_CHARACTER_BOUND_STOCK, stock);
  }
};

// The rows pin an order of decisions: the evade comes first and ends the routine, then the command
// is looked at. The evade rows have 2 loaded and still expect main flags of 0, while the later
// rows with a nonzero fill gain bit 0x10, so that bit is set only after the evade has been ruled
// out.
TEST_F(MovesetBCommandsTest, StartFromCommand) {
  struct Case {
    const char* what;
    u32 pressed;
    u16 stamina;
    u32 kind_answer;
    u32 command;
    u8 fill, capacity;
    u16 stock;
    u32 burst, shot_level;
    u8 guard;
    u32 main_flags;
    std::vector<std::string> want;
    u32 main_after;
  };
  // Stamina 75 is enough to evade and 74 is not; 0xFFFF counts as -1 and so fails too. In a shot
  // row the middle number of "change" is the action the dispatch will run: burst answer 1 gives 8
  // without asking for the shot level, otherwise level 2 gives 5, level 0 gives 0, and levels 1
  // and 7 give 4. With nothing loaded it is 2. In "load at the stock" the fill of 3 is under the
  // capacity of 5 but not under the stock of 3, so nothing is logged.
  const Case CASES[] = {
      {"evade first", 0x4000, 75, 1, 1, 2, 5, 5, 1, 0, 0, 0, {"set800", "change 0 28 4"}, 0},
      {"evade, no stick", 0x4000, 75, 0, 1, 2, 5, 5, 1, 0, 0, 0, {"change 0 28 4"}, 0},
      {"evade, negative answer", 0x4000, 100, 0xFFFFFFFF, 0, 2, 5, 5, 1, 0, 0, 0, {"change 0 28 4"}, 0},
      {"stamina 74", 0x4000, 74, 1, 1, 2, 5, 5, 1, 0, 0, 0, {"change 1 8 5"}, 0x10},
      {"negative stamina", 0x4000, 0xFFFF, 1, 1, 2, 5, 5, 0, 0, 0, 0, {"shot level 9", "change 1 0 5"}, 0x10},
      {"shot level 2", 0, 0, 0, 1, 2, 5, 5, 0, 2, 0, 0, {"shot level 9", "change 1 5 5"}, 0x10},
      {"shot level 1", 0, 0, 0, 1, 2, 5, 5, 0, 1, 0, 0, {"shot level 9", "change 1 4 5"}, 0x10},
      {"shot level 7", 0, 0, 0, 1, 2, 5, 5, 0, 7, 0, 0, {"shot level 9", "change 1 4 5"}, 0x10},
      {"burst answer 2 is no burst", 0, 0, 0, 1, 2, 5, 5, 2, 0, 0, 0, {"shot level 9", "change 1 0 5"}, 0x10},
      {"nothing loaded", 0, 0, 0, 1, 0, 5, 5, 1, 0, 0, 0, {"change 1 2 5"}, 0},
      {"load", 0, 0, 0, 2, 2, 5, 5, 0, 0, 0, 0, {"handler 1 1 5"}, 0x10},
      {"load at capacity", 0, 0, 0, 2, 5, 5, 9, 0, 0, 0, 0, {}, 0x10},
      {"load at the stock", 0, 0, 0, 2, 3, 5, 3, 0, 0, 0, 0, {}, 0x10},
      {"load from empty", 0, 0, 0, 2, 0, 5, 1, 0, 0, 0, 0, {"handler 1 1 5"}, 0},
      {"load, no stock", 0, 0, 0, 2, 0, 5, 0, 0, 0, 0, 0, {}, 0},
      {"load, negative stock", 0, 0, 0, 2, 0, 5, 0x8000, 0, 0, 0, 0, {}, 0},
      {"command 3", 0, 0, 0, 3, 5, 5, 0, 0, 0, 0, 0, {"change 1 3 4"}, 0x10},
      {"command 3 guarded", 0, 0, 0, 3, 0, 5, 0, 0, 0, 1, 0, {}, 0},
      {"command 3 blocked", 0, 0, 0, 3, 0, 5, 0, 0, 0, 0, 0x1000, {}, 0x1000},
      {"item command", 0, 0, 0, 4, 2, 5, 5, 0, 0, 0, 0, {}, 0x10},
      {"no command", 0, 0, 0, 0, 0, 5, 5, 0, 0, 0, 0, {}, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    log.clear();
    psp_store_u32(PC + PLAYER_CHARACTER_PAD_PRESSED, c.pressed);
    psp_store_u16(PC + PLAYER_CHARACTER_COUNTER, c.stamina);
    kind_answer = c.kind_answer;
    psp_store_u32(PC + 4384, c.command);
    loads(c.fill, c.capacity, c.stock);
    burst = c.burst;
    shot_level = c.shot_level;
    // The 9 comes back in the expected "shot level 9", which shows that the level is asked for the
    // bound category.
    psp_store_u8(PC + PLAYER_CHARACTER_BOUND_CATEGORY, 9);
    psp_store_u8(PC + PLAYER_CHARACTER_PAIR_BLOCK, c.guard);
    psp_store_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS, c.main_flags);
    reg(R_A0) = PC;
    enter(START);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS), c.main_after);
  }
}

// Two results are checked that do not depend on each other: the action chosen from kind and flag,
// and the quest flag bit taken from the held buttons.
TEST_F(MovesetBCommandsTest, EnterCommonAction) {
  struct Case {
    u8 kind;
    u32 flag;
    u32 held;
    std::string want;
    u32 marks;
  };
  // Kind 1 gets action 4 even with the flag set; the other kinds here get 23 when the flag's low
  // byte is nonzero. Held bit 0x200 adds mark 0x2000 whichever action is chosen, and 0x1FF, which
  // has every lower bit but not that one, adds nothing.
  const Case CASES[] = {
      {1, 1, 0, "change 0 4 0", 0x1},        {2, 0, 0, "change 0 4 0", 0x1},
      {2, 256, 0x200, "change 0 4 0", 0x2001},  // only the low byte counts
      {2, 1, 0x200, "change 0 23 0", 0x2001}, {5, 0x101, 0x1FF, "change 0 23 0", 0x1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << static_cast<u32>(c.kind) << " " << c.flag);
    log.clear();
    psp_store_u8(PC + PLAYER_CHARACTER_KIND, c.kind);
    psp_store_u32(PC + PLAYER_CHARACTER_PAD_HELD, c.held);
    // Bit 0x1 is set beforehand so that a routine overwriting the word, instead of adding its
    // mark, would fail the row.
    psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x1);
    reg(R_A0) = PC;
    reg(R_A1) = c.flag;
    enter(COMMON);
    EXPECT_EQ(log, (std::vector<std::string>{c.want}));
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS), c.marks);
  }
}

// When a load is possible the routine starts one of the two load sequences, actions 6 and 7; when
// it is not, the expected changes are those of EnterCommonAction. The held-button mark appears on
// both paths.
TEST_F(MovesetBCommandsTest, StartLoad) {
  struct Case {
    const char* what;
    u8 kind;
    u32 flags;
    u8 fill, capacity;
    u16 stock;
    u32 held;
    std::string want;
    u32 marks;
  };
  // Kind 1 loads with action 6 whatever its flags; kind 2 needs 0x400 or 0x2000000 for action 7,
  // and 0x1000 is not enough. In the fallback rows flags of 0x200 lead to action 23 although their
  // low byte is zero, so the flag word must count as a yes or no there, not by its low byte.
  const Case CASES[] = {
      {"kind 1", 1, 0x200, 0, 5, 3, 0x200, "change 1 6 4", 0x2000},
      {"kind 2 flagged", 2, 0x400, 2, 5, 3, 0, "change 1 7 4", 0},
      {"kind 2 flag 0x2000000", 2, 0x2000000, 2, 5, 3, 0, "change 1 7 4", 0},
      {"kind 2 other flags", 2, 0x1000, 2, 5, 3, 0, "change 1 6 4", 0},
      {"at capacity, kind 1", 1, 0x200, 5, 5, 9, 0, "change 0 4 0", 0},
      {"no stock, flag 0", 2, 0, 0, 5, 0, 0, "change 0 4 0", 0},
      {"no stock, flagged", 2, 0x200, 0, 5, 0, 0x200, "change 0 23 0", 0x2000},
      {"at the stock", 2, 0x200, 3, 5, 3, 0, "change 0 23 0", 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    log.clear();
    psp_store_u8(PC + PLAYER_CHARACTER_KIND, c.kind);
    flags_answer = c.flags;
    loads(c.fill, c.capacity, c.stock);
    psp_store_u32(PC + PLAYER_CHARACTER_PAD_HELD, c.held);
    psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0);
    reg(R_A0) = PC;
    enter(START_LOAD);
    EXPECT_EQ(log, (std::vector<std::string>{c.want}));
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS), c.marks);
  }
}
