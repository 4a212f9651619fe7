// The script-set getters and the script-table lookups (index by the low byte, absent tables,
// one-entry tables), command 22's subroutine call with its one return slot, and the empty
// default routines.
#include <gtest/gtest.h>

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SET = 0x08C10000;
constexpr u32 OPS = 0x08D00000;

// SetUp links the actor to one script set, and get() runs a routine on that actor. A test
// therefore only has to fill the set's table words and the tables they point at.
class ScriptSetsTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, before this store into guest memory.
    TaskCoreTest::SetUp();
    psp_store_u32(ACTOR + GAME_ACTOR_SCRIPT_SET, SET);
  }
  // Passes the actor in a0 and the second argument in a1, and hands back v0. For the getters a1 is
  // an index; for command 22 it is the guest address of the operand byte.
  u32 get(u32 routine, u32 index) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = index;
    run(routine);
    return reg(R_V0);
  }
};

TEST_F(ScriptSetsTest, GettersReadOneEntryOfTheirTable) {
  const struct {
    u32 routine, word;
  } getters[] = {
      {gt::script_set_level1_script::address, 8},  {gt::script_set_trigger10_script::address, 12},
      {gt::script_set_trigger20_script::address, 16}, {gt::script_set_route_list::address, 20},
      {gt::script_set_route_script::address, 24},  {gt::script_set_subroutine::address, 36},
  };
  for (const auto& g : getters) {
    SCOPED_TRACE(g.word);
    // Each word offset gets its own table: 8 gives 0x08C28000 and 36 gives 0x08C44000. A full
    // table of 256 entries takes 0x400 bytes, so tables 0x1000 or more apart cannot overlap.
    const u32 table = 0x08C20000 + 0x1000 * g.word;
    psp_store_u32(SET + g.word, table);
    // The low bits carry the word offset, so an entry fetched through another word of the set
    // would not match. Index 255 is the last one a byte can name.
    psp_store_u32(table + 4 * 255, 0xA0000000 | g.word);
    psp_store_u32(table + 4 * 3, 0xB0000000 | g.word);
    EXPECT_EQ(get(g.routine, 255), 0xA0000000u | g.word);
    EXPECT_EQ(get(g.routine, 0x1FF), 0xA0000000u | g.word);  // only the low byte
    EXPECT_EQ(get(g.routine, 3), 0xB0000000u | g.word);
    // A zero table word means the set has no such table, and the getter must answer 0 instead of
    // reading guest address 4 * 3.
    psp_store_u32(SET + g.word, 0);
    EXPECT_EQ(get(g.routine, 3), 0u);
  }
}

TEST_F(ScriptSetsTest, SubroutineCallKeepsOneReturnSlot) {
  constexpr u32 SUBS = 0x08C30000;
  psp_store_u32(SET + 36, SUBS);
  psp_store_u32(SUBS + 4 * 7, 0x08E00700);
  // The operand byte in the script is the subroutine index, so the call below passes its address
  // OPS and not the number 7.
  psp_store_u8(OPS, 7);
  EXPECT_EQ(get(gt::action_call_subroutine::address, OPS), 0x08E00700u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1335), 7u);
  // The return position is the byte after the operand.
  EXPECT_EQ(psp_load_u32(ACTOR + 1260), OPS + 1);
  // The second call uses another operand position, so its return position OPS + 0x11 visibly
  // replaces OPS + 1: a nested call loses the outer one.
  psp_store_u8(OPS + 0x10, 9);
  psp_store_u32(SET + 36, 0);  // no table: still stored, the result 0
  EXPECT_EQ(get(gt::action_call_subroutine::address, OPS + 0x10), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1335), 9u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1260), OPS + 0x11);
}

TEST_F(ScriptSetsTest, IndexedLookupsReadTheEntryOfTheLowByte) {
  const struct {
    u32 routine, word;
  } lookups[] = {
      {gt::script_table_entry_8::address, 8},   {gt::script_table_entry_32::address, 32},
      {gt::script_table_entry_40::address, 40}, {gt::script_table_entry_44::address, 44},
      {gt::script_table_entry_48::address, 48},
  };
  for (const auto& l : lookups) {
    SCOPED_TRACE(l.word);
    const u32 table = 0x08C20000 + 0x1000 * l.word;
    // Points the neighbouring words at decoy tables this test never fills, so reading the wrong
    // word misses the tagged entries. It must come before the next store, because it overwrites
    // the tested word too.
    for (u32 w : {8u, 32u, 40u, 44u, 48u, 52u, 56u}) psp_store_u32(SET + w, 0x08C80000 + 0x1000 * w);
    psp_store_u32(SET + l.word, table);
    psp_store_u32(table, 0xC0000000 | l.word);
    psp_store_u32(table + 4 * 5, 0xA0000000 | l.word);
    psp_store_u32(table + 4 * 255, 0xB0000000 | l.word);
    EXPECT_EQ(get(l.routine, 0), 0xC0000000u | l.word);
    EXPECT_EQ(get(l.routine, 5), 0xA0000000u | l.word);
    EXPECT_EQ(get(l.routine, 0x105), 0xA0000000u | l.word);  // only the low byte
    EXPECT_EQ(get(l.routine, 255), 0xB0000000u | l.word);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_SCRIPT_SET), SET);
    psp_store_u32(SET + l.word, 0);
    EXPECT_EQ(get(l.routine, 0), 0u);
    EXPECT_EQ(get(l.routine, 5), 0u);
  }
}

TEST_F(ScriptSetsTest, OneEntryLookupsReadTheirTablesFirstWord) {
  const struct {
    u32 routine, word;
  } lookups[] = {{gt::script_table_first_52::address, 52}, {gt::script_table_first_56::address, 56}};
  for (const auto& l : lookups) {
    SCOPED_TRACE(l.word);
    const u32 table = 0x08C20000 + 0x1000 * l.word;
    for (u32 w : {48u, 52u, 56u, 60u}) psp_store_u32(SET + w, 0x08C80000 + 0x1000 * w);
    psp_store_u32(SET + l.word, table);
    psp_store_u32(table, 0xD0000000 | l.word);
    // A different tag at entry 7 exposes a lookup that wrongly uses the index passed in a1.
    psp_store_u32(table + 4 * 7, 0xE0000000 | l.word);
    EXPECT_EQ(get(l.routine, 7), 0xD0000000u | l.word);  // no index
    psp_store_u32(SET + l.word, 0);
    EXPECT_EQ(get(l.routine, 0), 0u);
  }
}

TEST_F(ScriptSetsTest, DefaultRoutinesDoNothingButTheZeroOnesClearV0) {
  const struct {
    u32 address;
    bool zero;
  } routines[] = {
      {0x09ac33f8, false}, {0x09ac3400, true},  {0x09ac3408, false}, {0x09ac3410, true},
      {0x09ac3418, false}, {0x09ac3420, true},  {0x09ac3428, false}, {0x09ac3430, true},
      {0x09ac3438, false}, {0x09ac3440, true},  {0x09ac3448, true},
  };
  // Ties the two named routines to the first two rows; the loop runs every row by its address.
  EXPECT_EQ(gt::task_default_void::address, 0x09ac33f8u);
  EXPECT_EQ(gt::task_default_zero::address, 0x09ac3400u);
  for (const auto& r : routines) {
    psp_store_u32(SET, 0x12345678);
    // A non-zero marker in v0 tells a routine that leaves the register alone from one that clears
    // it.
    reg(R_V0) = 0x5EED;
    reg(R_A0) = ACTOR;
    run(r.address);
    EXPECT_EQ(reg(R_V0), r.zero ? 0u : 0x5EEDu) << std::hex << r.address;
    EXPECT_EQ(psp_load_u32(SET), 0x12345678u);
  }
}

}  // namespace
