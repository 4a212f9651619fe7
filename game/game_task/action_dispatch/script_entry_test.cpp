// Script entry: the base-level lookup, the set-up by game mode (a loader of the mode table, the
// default above 31) with its reset, the restart at base-level script 0 and the end mark, and
// the sub-script calls of commands 129 and 130 with their return positions by depth.
#include <gtest/gtest.h>

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/action_script_set.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;

// Lays out a script set, its tables and an actor by hand in guest memory, runs the script-entry
// routines on them, and checks v0 and the actor's fields. SetUp gives every table entry its own
// address, so a returned position shows which table and index were read. Arguments go in through
// a0 and a1 as in a guest call. Fields are mostly preset to values the routine must change or must
// leave alone, so a missing or extra store shows.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SET = 0x08C10000, MAIN_TABLE = 0x08C11000, SUB_TABLE = 0x08C12000, GROUP_TABLE = 0x08C13000;
constexpr u32 GAME_STATE = 0x08C20000, TASK = 0x08C30000;
constexpr u32 KIND = 5;
constexpr u32 OPS = 0x08D00000;

class ScriptEntryTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(ACTOR + GAME_ACTOR_SCRIPT_SET, SET);
    psp_store_u32(SET + ACTION_SCRIPT_SET_MAIN, MAIN_TABLE);
    psp_store_u32(SET + 4, SUB_TABLE);
    // The group pointers start at +60, one word each, and only group 3 gets a table. Calls of
    // command 130 in these tests must therefore name group 3.
    psp_store_u32(SET + 60 + 4 * 3, GROUP_TABLE);
    // Entry i is the table's base address plus 0x100 * i, for example main entry 3 is 0x08E00300
    // and sub-script entry 4 is 0x08E10400.
    for (u32 i = 0; i < 8; ++i) {
      psp_store_u32(MAIN_TABLE + 4 * i, 0x08E00000 + 0x100 * i);
      psp_store_u32(SUB_TABLE + 4 * i, 0x08E10000 + 0x100 * i);
      psp_store_u32(GROUP_TABLE + 4 * i, 0x08E20000 + 0x100 * i);
    }
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, TASK);
  }
  // Same address sum as the set-up's own: the record of the actor's kind, then the field offset in
  // it.
  static u32 kind_field(u32 f) { return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + f; }
};

TEST_F(ScriptEntryTest, BaseLevelScriptByIndex) {
  psp_store_u16(ACTOR + GAME_ACTOR_MAIN_SCRIPT, 3);
  psp_store_u8(ACTOR + GAME_ACTOR_SCRIPT_LOOKED_UP, 2);
  reg(R_A0) = ACTOR;
  run(gt::actor_base_level_script::address);
  EXPECT_EQ(reg(R_V0), 0x08E00300u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SCRIPT_LOOKED_UP), 0u);
  // With no set the lookup must give 0 without following the null pointer, and still clear the
  // depth byte.
  psp_store_u32(ACTOR + GAME_ACTOR_SCRIPT_SET, 0);
  psp_store_u8(ACTOR + GAME_ACTOR_SCRIPT_LOOKED_UP, 2);
  run(gt::actor_base_level_script::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SCRIPT_LOOKED_UP), 0u);
}

TEST_F(ScriptEntryTest, SetUpPicksTheSetByModeAndResets) {
  // Entries 0 and 3 of this set differ, so the result tells which index the reset looked up.
  constexpr u32 SET_B = 0x08C40000, MAIN_B = 0x08C41000;
  psp_store_u32(SET_B + ACTION_SCRIPT_SET_MAIN, MAIN_B);
  psp_store_u32(MAIN_B, 0x08E70000);
  psp_store_u32(MAIN_B + 12, 0x08E70300);
  // Loaders lie 48 bytes apart and each reads its own word from 356 on: mode 7 goes to loader 9
  // and so to word 392. The default's word, 388, is also 356 + 4 * 8, the word of class 8.
  const struct {
    u32 mode, loader, field;
  } cases[] = {
      {31, 0x09abab30 + 48 * 16, 356 + 4 * 16},  // the last word of the mode table
      {0, 0x09abab30, 356},
      {7, 0x09abab30 + 48 * 9, 356 + 4 * 9},
      {32, 0, 388},  // the default, without reading the table
      {200, 0, 388},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    for (u32 m = 0; m < 32; ++m) psp_store_u32(SCRIPT_SET_LOADERS + 4 * m, 0x09abab30);
    // The default rows have loader 0 and skip this store, since modes 32 and 200 lie past the 32
    // words of the table.
    if (c.loader) psp_store_u32(SCRIPT_SET_LOADERS + 4 * c.mode, c.loader);
    // Points all 17 words back at SET, which also undoes the previous case. Only the expected word
    // then leads to SET_B.
    for (u32 k = 0; k < 17; ++k) psp_store_u32(kind_field(356 + 4 * k), SET);
    psp_store_u32(kind_field(c.field), SET_B);
    psp_store_u8(GAME_STATE + 0x6AF10, c.mode);
    for (u32 f : {GAME_ACTOR_MAIN_SCRIPT, 1308u, 1310u, GAME_ACTOR_REQUEST_MODE, GAME_ACTOR_REQUEST_PARAM,
                  GAME_ACTOR_REQUEST_INDEX, GAME_ACTOR_CURRENT_MODE, GAME_ACTOR_CURRENT_PARAM, GAME_ACTOR_CURRENT_INDEX}) {
      psp_store_u16(ACTOR + f, 0x77);
    }
    psp_store_u16(ACTOR + GAME_ACTOR_MAIN_SCRIPT, 3);  // cleared first, so the reset looks up index 0
    // 0x31 has the restart bit 0x10 set along with others; clearing that bit alone leaves 0x21.
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x31);
    psp_store_u32(TASK + 132, 9);
    reg(R_A0) = ACTOR;
    run(gt::actor_action_script_init::address);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_SCRIPT_SET), SET_B);
    EXPECT_EQ(reg(R_V0), 0x08E70000u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_CURSOR_MAIN), 0x08E70000u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS), 0x21u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER), NO_PLAYER_SLOT);
    EXPECT_EQ(psp_load_u32(TASK + 132), 0u);
    for (u32 f : {GAME_ACTOR_MAIN_SCRIPT, 1308u, 1310u, GAME_ACTOR_REQUEST_MODE, GAME_ACTOR_REQUEST_PARAM,
                  GAME_ACTOR_REQUEST_INDEX, GAME_ACTOR_CURRENT_MODE, GAME_ACTOR_CURRENT_PARAM, GAME_ACTOR_CURRENT_INDEX}) {
      EXPECT_EQ(psp_load_u16(ACTOR + f), 0u) << f;
    }
    for (u32 f : {1332u, 1333u, 1338u, 1339u}) EXPECT_EQ(psp_load_u8(ACTOR + f), 0xFFu) << f;
    for (u32 f : {1342u, 1344u}) EXPECT_EQ(psp_load_u16(ACTOR + f), 0xFFFFu) << f;
  }
}

TEST_F(ScriptEntryTest, BeginActionMarksAndRestarts) {
  u32 marks = 0;
  fake_fn(gt::actor_set_flag_1758::address, [&marks] {
    EXPECT_EQ(kit::reg(R_A1), 2u);
    ++marks;
  });
  // Runs at the moment of the call, so it proves the restart bit is set before the reset starts,
  // not merely by the end.
  fake_fn(gt::actor_action_entry_reset::address, [] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_TRUE(psp_load_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS) & 0x10);
  });
  // The mark needs a controlled actor whose byte +1758 is still 0; either condition failing skips
  // it.
  const struct {
    u32 controlled, mark, marks;
  } cases[] = {{1, 0, 1}, {1, 1, 0}, {0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.controlled * 10 + c.mark);
    marks = 0;
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, c.controlled);
    psp_store_u8(ACTOR + 1758, c.mark);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x1);
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX, 0x55);
    reg(R_A0) = ACTOR;
    run(gt::actor_begin_action::address);
    EXPECT_EQ(marks, c.marks);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS), 0x11u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), 0x55u);  // the target stays
  }
  // The count runs over all three cases: the reset is called whether or not the mark was made.
  EXPECT_EQ(calls(gt::actor_action_entry_reset::address), 3u);
}

TEST_F(ScriptEntryTest, SubScriptCallsStoreTheirReturnByDepth) {
  // Places the operands at OPS and points a1 at the first of them, past where the command byte
  // would be.
  auto enter = [this](u32 routine, std::vector<u8> operands) {
    for (u32 i = 0; i < operands.size(); ++i) psp_store_u8(OPS + i, operands[i]);
    reg(R_A0) = ACTOR;
    reg(R_A1) = OPS;
    run(routine);
    return reg(R_V0);
  };
  psp_store_u32(ACTOR + 1256, 0x1111);
  psp_store_u32(ACTOR + 1268, 0x2222);
  // The calls from here on build on each other: each starts at the depth the last one left, and
  // this one needs depth 0 to store its return.
  EXPECT_EQ(enter(gt::action_enter_subscript::address, {4}), 0x08E10400u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1256), OPS + 1);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SCRIPT_LOOKED_UP), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1308), 4u);
  // Command 129 again at depth 1 keeps the return to the base level.
  psp_store_u32(ACTOR + 1256, 0x1111);
  EXPECT_EQ(enter(gt::action_enter_subscript::address, {2}), 0x08E10200u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1256), 0x1111u);

  // Command 130 at depth 1 stores its return; at depth 0 it does not, yet the depth becomes 2.
  EXPECT_EQ(enter(gt::action_enter_subscript_group::address, {3, 5}), 0x08E20500u);
  // The return skips both operand bytes, group and index, where command 129 skips one.
  EXPECT_EQ(psp_load_u32(ACTOR + 1268), OPS + 2);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SCRIPT_LOOKED_UP), 2u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1310), 5u);
  // Only depth 1 stores the return, so the preset 0x2222 must survive at 0 and at 2.
  for (u32 depth : {0u, 2u}) {
    SCOPED_TRACE(depth);
    psp_store_u32(ACTOR + 1268, 0x2222);
    psp_store_u8(ACTOR + GAME_ACTOR_SCRIPT_LOOKED_UP, depth);
    EXPECT_EQ(enter(gt::action_enter_subscript_group::address, {3, 6}), 0x08E20600u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1268), 0x2222u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SCRIPT_LOOKED_UP), 2u);
  }
}

}  // namespace
