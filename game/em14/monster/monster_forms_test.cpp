// The monster forms of game/game_task/actor_core/monster_forms.h, run through em14 bodies written
// with them: the change of action through the monster's class table, the call rows of a table
// dispatch, and the deleting destructor. Each call's callee, arguments and return address are read
// from the logging fakes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em14.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em14/globals.h"

namespace {

namespace em = game::em14;
namespace gt = game::game_task;
namespace gs = game::game_sub;

constexpr u32 MONSTER = 0x08C00000, GAME_STATE = 0x08CB0000;
constexpr u32 TABLE_A = 0x08D10000, TABLE_B = 0x08D20000, CHANGE_A = 0x08D50000, CHANGE_B = 0x08D60000;

class MonsterFormsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(em::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  }
};

// The change reads its target from the class table of the actor it passes in a0: two monsters
// with two tables reach two different methods, each with (monster, 4, 9, 2) and no site.
TEST_F(MonsterFormsTest, TheActionChangeGoesThroughTheActorsOwnClassTable) {
  const u32 f = em::em14_class18_and_action_4_10::address;
  psp_store_u32(TABLE_A + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE_A);
  psp_store_u32(TABLE_B + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE_B);
  fake_logged(gs::spawn_class18::address, "spawn");
  fake_logged(gt::actor_test_bytes_1520_1522::address, "test", [this] { reg(R_V0) = 0; });
  fake_logged(CHANGE_A, "change a");
  fake_logged(CHANGE_B, "change b");
  const struct {
    u32 monster, table;
    const char* change;
  } cases[] = {{MONSTER, TABLE_A, "change a"}, {MONSTER + 0x1000, TABLE_B, "change b"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    call_log.clear();
    psp_store_u32(c.monster + GAME_ACTOR_VTABLE, c.table);
    psp_store_u8(c.monster + GAME_ACTOR_CONTROLLED, 1);
    psp_store_u8(c.monster + GAME_ACTOR_GROUND, 2);  // the switch state: the change to (4, 9)
    reg(R_A0) = c.monster;
    call(f);
    ASSERT_EQ(logged_names(), (std::vector<std::string>{"spawn", "test", c.change}));
    const guest_call& change = call_log[2];
    EXPECT_EQ(change.arg(0), c.monster);
    EXPECT_EQ(change.arg(1), 4u);
    EXPECT_EQ(change.arg(2), 9u);
    EXPECT_EQ(change.arg(3), 2u);
    EXPECT_EQ(change.ra, kit::synthetic_return(f, 3));
  }
}

// A table dispatch (group 2's): the row the table in the game's data names for the action index,
// its handler with a1 = the table or the row's own value, the row's call without a site (the last
// row's resuming at its entry + 8, the exit), and an index past the table calls nothing.
TEST_F(MonsterFormsTest, TableRowsCallTheirHandlerWithTheTableOrTheirValueInA1) {
  const u32 f = em::em14_group2_dispatch::address;
  const struct {
    u32 index, row, handler, a1, ra;
  } cases[] = {
      {0, 0x09d2670c, em::psp_func_09D21AB0::address, EM14_GROUP2_CASES, kit::synthetic_return(f, 1)},
      {16, 0x09d2680c, em::psp_func_09D22BC8::address, 1, kit::synthetic_return(f, 17)},
      {29, 0x09d2684c, em::psp_func_09D22F60::address, EM14_GROUP2_CASES, 0x09d2684c + 8},
      {30, 0, 0, 0, 0},  // the bound: no row
  };
  for (const auto& c : cases) {
    if (c.row == 0) continue;
    psp_store_u32(EM14_GROUP2_CASES + 4 * c.index, c.row);
    fake_logged(c.handler, "row");
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    call_log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, c.index);
    reg(R_A0) = MONSTER;
    reg(R_A1) = 0xA1A1A1A1;
    call(f);
    if (c.row == 0) {
      EXPECT_TRUE(call_log.empty());
      continue;
    }
    ASSERT_EQ(call_log.size(), 1u);
    EXPECT_EQ(call_log[0].fn, c.handler);
    EXPECT_EQ(call_log[0].arg(0), MONSTER);
    EXPECT_EQ(call_log[0].arg(1), c.a1);
    EXPECT_EQ(call_log[0].ra, c.ra);
  }
}

// The deleting destructor: nothing for no object; else the class table back, the base
// destructor with (object, 0), and the delete only for a flag halfword above 0 read signed.
TEST_F(MonsterFormsTest, TheDeletingDestructorDeletesForAPositiveFlagHalfword) {
  const u32 f = em::em14_task_object_destruct::address;
  constexpr u32 OBJECT = 0x08C40000;
  u32 entry_sp = 0;
  const struct {
    u32 at;
    const char* name;
  } callees[] = {{gt::task_object_destruct::address, "destruct"}, {gt::task_object_delete::address, "delete"}};
  for (const auto& callee : callees) {
    fake_logged(callee.at, callee.name, [this, &entry_sp] {
      // inside the 16-byte frame, the return point saved at +12
      EXPECT_EQ(reg(R_SP), entry_sp - 16);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), RETURN_POINT);
    });
  }
  const struct {
    u32 object, flags;
    std::vector<std::string> calls;
  } cases[] = {
      {0, 1, {}},
      {OBJECT, 0, {"destruct"}},
      {OBJECT, 1, {"destruct", "delete"}},
      {OBJECT, 0x7FFF, {"destruct", "delete"}},
      {OBJECT, 0x8000, {"destruct"}},      // -32768
      {OBJECT, 0xFFFF, {"destruct"}},      // -1
      {OBJECT, 0x10000, {"destruct"}},     // the low halfword is 0
      {OBJECT, 0xFFFF0001, {"destruct", "delete"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.object << " " << c.flags);
    call_log.clear();
    psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, 0x5EEDF00D);
    reg(R_A0) = c.object;
    reg(R_A1) = c.flags;
    entry_sp = reg(R_SP);
    call(f);
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(logged_names(), c.calls);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_VTABLE), c.object ? EM14_TASK_VTABLE : 0x5EEDF00Du);
    for (u32 i = 0; i < call_log.size(); ++i) {
      EXPECT_EQ(call_log[i].arg(0), OBJECT);
      EXPECT_EQ(call_log[i].ra, kit::synthetic_return(f, i + 1));
    }
    if (!call_log.empty()) {
      EXPECT_EQ(call_log[0].arg(1), 0u);
    }
  }
}

}  // namespace
