// Stepping over action-script instructions: lengths by code and sub-op, the helper's search with
// nested blocks (opening right after an opening, after an alternative), scans started on a
// marker, an opening or the end byte, the runaway guard, and the search past a block's end.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/action_script_set.h"

namespace {

namespace gt = game::game_task;

// ACTOR is both the actor record and the a0 argument. The wrappers below return offsets from
// SCRIPT, so an expected value can be read as an index into the byte list.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SCRIPT = 0x08D00000;
constexpr u8 X = 4;  // a one-byte instruction

class ScriptScanTest : public TaskCoreTest {
 protected:
  // Writes only the bytes given and clears nothing after them, so whatever an earlier call stored
  // beyond the list stays in memory. The runaway test depends on this.
  void script(const std::vector<u8>& bytes) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
  }
  // The routine returns the address of the next instruction, so the difference from SCRIPT is the
  // length. A code that is no instruction gives 0, because the routine returns the address it was
  // given.
  u32 length(std::vector<u8> bytes) {
    script(bytes);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT;
    run(gt::actor_logic_switch::address);
    return reg(R_V0) - SCRIPT;
  }
  // Starts the search at offset at, for block code c with closing sub-op d. Both are passed as
  // full words, so a test can set bits above the low byte. The result is the offset of the marker
  // or end byte where the search stopped, not of the instruction after it.
  u32 helper(const std::vector<u8>& bytes, u32 at, u32 c, u32 d) {
    script(bytes);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at;
    reg(R_A2) = c;
    reg(R_A3) = d;
    run(gt::actor_logic_helper::address);
    return reg(R_V0) - SCRIPT;
  }
  // Takes no closing sub-op, since the routine itself passes 2 to the helper. Unlike helper, the
  // result lies past the closing marker.
  u32 end_search(const std::vector<u8>& bytes, u32 at, u32 c) {
    script(bytes);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at;
    reg(R_A2) = c;
    run(gt::script_block_end_search::address);
    return reg(R_V0) - SCRIPT;
  }
};

// The rows sit on the edges of the sub-op rules. For 128, sub 13 is the last case marker (3
// bytes), 14 falls outside and gives 1, and 255 closes with 2. For 131 the same edge lies between
// 5 and 6. Code 62 shows that sub 3 (2 bytes) and larger subs (1 byte) are separate entries.
TEST_F(ScriptScanTest, InstructionLengths) {
  const struct {
    u8 op, sub;
    u32 length;
  } cases[] = {
      {6, 3, 5},    {6, 0, 4},    {6, 9, 4},    {128, 255, 2}, {128, 7, 3},  {128, 13, 3}, {128, 14, 1},
      {128, 20, 1}, {128, 0, 6},  {133, 0, 7},  {133, 4, 3},   {133, 254, 1}, {131, 0, 5}, {131, 5, 2},
      {131, 6, 1},  {131, 255, 2}, {131, 3, 2}, {149, 0, 0},   {200, 0, 0},  {0, 0, 0},    {35, 1, 0},
      {4, 0, 1},    {147, 0, 1},  {57, 0, 2},   {255, 4, 2},   {12, 0, 3},   {5, 0, 4},    {63, 0, 4},
      {23, 0, 5},   {15, 0, 6},   {11, 0, 3},   {11, 1, 2},    {11, 2, 2},   {11, 3, 1},   {11, 9, 1},
      {14, 0, 4},   {135, 3, 1},  {28, 0, 6},   {28, 1, 3},    {28, 2, 2},   {28, 3, 2},   {28, 8, 2},
      {121, 0, 7},  {121, 1, 3},  {21, 0, 7},   {21, 1, 4},    {21, 5, 2},   {62, 1, 4},   {62, 3, 2},
      {62, 4, 1},   {148, 0, 5},  {148, 1, 3},  {148, 7, 2},   {36, 0, 3},   {36, 1, 2},   {36, 2, 1},
      {33, 0, 2},   {33, 2, 2},   {33, 3, 1},
  };
  for (const auto& c : cases) {
    // The six zeros are padding only: the length depends on the first two bytes, and operands are
    // not read.
    EXPECT_EQ(length({c.op, c.sub, 0, 0, 0, 0, 0, 0}), c.length) << "op " << int(c.op) << " sub " << int(c.sub);
  }
}

TEST_F(ScriptScanTest, HelperStepsOverNestedBlocks) {
  // Offsets: opening at 1, its alternative at 4, its closing at 7, then a marker of the outer
  // level at 10. From 0 the helper steps over the opening to 3, calls itself to reach 4, steps to
  // 6, calls itself again to reach 7, steps past the closing to 9 and stops at 10.
  const std::vector<u8> nested = {X, 57, 0, X, 57, 1, X, 57, 2, X, 57, 1, 149};
  EXPECT_EQ(helper(nested, 0, 57, 2), 10u);
  EXPECT_EQ(helper(nested, 4, 57, 2), 4u) << "a marker at the start";
  EXPECT_EQ(helper(nested, 1, 57, 2), 10u) << "an opening at the start";
  EXPECT_EQ(helper(nested, 12, 57, 2), 12u) << "the end byte";
  // The end byte is tested before any step, so the marker behind it is never reached.
  EXPECT_EQ(helper({149, 57, 1}, 0, 57, 2), 0u);

  // An opening right after an opening is stepped over without its own block.
  EXPECT_EQ(helper({X, 57, 0, 57, 0, X, 57, 2, X, 57, 2, X, 57, 1, 149}, 0, 57, 2), 9u);
  // An opening right after an alternative is a nested block.
  EXPECT_EQ(helper({X, 57, 0, X, 57, 1, 57, 0, X, 57, 2, X, 57, 2, X, 57, 1, 149}, 0, 57, 2), 15u);
  // Other codes' markers are ordinary instructions; the closing sub-op is the caller's.
  EXPECT_EQ(helper({11, 1, 11, 2, X, 28, 0, 9, 28, 1, 5, X, 28, 3, X, 28, 2, 149}, 0, 28, 3), 15u);
  // 0x139 & 0xFF is 57 and 0x102 & 0xFF is 2.
  EXPECT_EQ(helper({X, 57, 1}, 0, 0x139, 0x102), 1u) << "only the low bytes of c and d count";
}

TEST_F(ScriptScanTest, RunawayScanRestartsMainScriptZero) {
  // The guard looks up main script 0 through actor_base_level_script, which clears +1312.
  constexpr u32 MAIN = 0x08D10000, SET = 0x08D20000, MAIN_TABLE = 0x08D21000;
  // 1100 one-byte instructions exceed the 1000-step limit, so the scan is still inside this run
  // when the guard fires.
  for (u32 i = 0; i < 1100; ++i) psp_store_u8(SCRIPT + i, X);
  // Main script 0 begins with a marker of the searched code whose sub-op is not 0, so the
  // restarted search stops there at once and returns MAIN itself.
  psp_store_u8(MAIN, 57);
  psp_store_u8(MAIN + 1, 1);
  // The lookup goes from the actor to its set, from the set to the main table, and from there to
  // the script address in the entry.
  psp_store_u32(ACTOR + GAME_ACTOR_SCRIPT_SET, SET);
  psp_store_u32(SET + ACTION_SCRIPT_SET_MAIN, MAIN_TABLE);
  psp_store_u32(MAIN_TABLE, MAIN);
  psp_store_u32(MAIN_TABLE + 4 * 5, SCRIPT);  // main script 5 would start the scan again
  psp_store_u16(ACTOR + GAME_ACTOR_MAIN_SCRIPT, 5);
  // Set to 1 beforehand so that a later 0 proves the lookup ran and a later 1 proves it did not.
  psp_store_u8(ACTOR + GAME_ACTOR_SCRIPT_LOOKED_UP, 1);
  reg(R_A0) = ACTOR;
  reg(R_A1) = SCRIPT;
  reg(R_A2) = 57;
  reg(R_A3) = 2;
  run(gt::actor_logic_helper::address);
  EXPECT_EQ(reg(R_V0), MAIN);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_MAIN_SCRIPT), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SCRIPT_LOOKED_UP), 0u);

  // 999 steps find the marker without the guard.
  psp_store_u8(SCRIPT + 999, 57);
  // The sub-op must be non-zero. With 0 the helper would take the pair at 999 for a nested opening
  // and carry on past it.
  psp_store_u8(SCRIPT + 1000, 1);
  psp_store_u16(ACTOR + GAME_ACTOR_MAIN_SCRIPT, 5);
  psp_store_u8(ACTOR + GAME_ACTOR_SCRIPT_LOOKED_UP, 1);
  // The one-byte list rewrites only offset 0, which already holds X, so the long run and the
  // marker at 999 stay in place.
  EXPECT_EQ(helper({X}, 0, 57, 2), 999u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_MAIN_SCRIPT), 5u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SCRIPT_LOOKED_UP), 1u);

  // At 1000 steps the guard restarts before the marker is tested.
  psp_store_u8(SCRIPT + 999, X);
  psp_store_u8(SCRIPT + 1000, 57);
  psp_store_u8(SCRIPT + 1001, 1);
  EXPECT_EQ(helper({X}, 0, 57, 2), MAIN - SCRIPT);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_MAIN_SCRIPT), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SCRIPT_LOOKED_UP), 0u);
}

TEST_F(ScriptScanTest, EndSearchGoesPastTheLevelsEnd) {
  // The closing at 4 belongs to the block opened at 1, so the helper passes it and stops at the
  // closing at 7. The search then steps over those two bytes to 9.
  EXPECT_EQ(end_search({X, 57, 0, X, 57, 2, X, 57, 2, X, 149}, 0, 57), 9u);
  EXPECT_EQ(end_search({57, 2, X}, 0, 57), 2u);
  EXPECT_EQ(end_search({X, 11, 2, X}, 0, 0x10B), 3u) << "the low byte of the code";
  // The start lies past the alternative at 1, inside the second arm, so the next marker met is the
  // closing at 4 and the result is 6.
  EXPECT_EQ(end_search({X, 57, 1, X, 57, 2, X}, 3, 57), 6u);
}

// Every opcode's length, written out from the instruction set apart from the routine's table.
TEST_F(ScriptScanTest, EveryOpcodeHasItsLength) {
  struct Group {
    std::vector<u8> ops;
    u32 by_sub[4], other;  // s = 0..3, then s = 200
  };
  // Sub 200 is above the case markers and below 255, so for 128, 133 and 131 the last column is 1,
  // although their case markers are longer.
  const Group groups[] = {
      {{4, 16, 17, 18, 19, 24, 25, 30, 37, 45, 48, 49, 75, 76, 77, 82, 83, 88, 95, 97, 101, 104, 123, 132, 146, 147},
       {1, 1, 1, 1}, 1},
      {{1,  2,  3,  7,  8,  9,  10, 13, 22, 31, 38, 40,  41,  42,  46,  47,  53,  56,  57,  58,  59,  60,  64,  65,  67,  68, 69,
        71, 72, 73, 74, 78, 79, 80, 81, 84, 85, 89, 91, 92, 93, 96, 98, 102, 103, 119, 124, 125, 129, 144, 145, 153, 255},
       {2, 2, 2, 2}, 2},
      {{12, 26, 130, 134}, {3, 3, 3, 3}, 3},
      {{5, 63}, {4, 4, 4, 4}, 4},
      {{23}, {5, 5, 5, 5}, 5},
      {{15}, {6, 6, 6, 6}, 6},
      {{11, 20, 27, 34, 50, 54, 66, 90, 94, 99, 100, 105, 113}, {3, 2, 2, 1}, 1},
      {{14, 43, 52, 61, 70, 120, 135}, {4, 2, 2, 1}, 1},
      {{28, 29, 32, 39, 44, 51, 86, 87, 112, 117, 118, 122, 126}, {6, 3, 2, 2}, 2},
      {{121}, {7, 3, 2, 2}, 2},
      {{21}, {7, 4, 2, 2}, 2},
      {{62}, {7, 4, 2, 2}, 1},
      {{148}, {5, 3, 2, 2}, 2},
      {{36}, {3, 2, 1, 1}, 1},
      {{33}, {2, 2, 2, 1}, 1},
      {{6}, {4, 4, 4, 5}, 4},
      {{128}, {6, 3, 3, 3}, 1},
      {{133}, {7, 3, 3, 3}, 1},
      {{131}, {5, 2, 2, 2}, 1},
  };
  // Records the codes covered by the groups, so the last loop can require length 0 from the rest.
  // An opcode added to the routine's table must be added here too.
  bool listed[256] = {};
  for (const Group& g : groups) {
    for (u8 op : g.ops) {
      listed[op] = true;
      for (u32 s = 0; s < 4; ++s) {
        EXPECT_EQ(length({op, static_cast<u8>(s), 0, 0}), g.by_sub[s]) << "op " << int(op) << " sub " << s;
      }
      EXPECT_EQ(length({op, 200, 0, 0}), g.other) << "op " << int(op) << " sub 200";
    }
  }
  // The counter is wider than a byte because a u8 could never reach 256 and end the loop.
  for (u32 op = 0; op < 256; ++op) {
    if (!listed[op]) {
      EXPECT_EQ(length({static_cast<u8>(op), 1, 0, 0}), 0u) << "op " << op << " is no instruction";
    }
  }
}

}  // namespace
