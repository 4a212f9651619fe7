// Command 15: the recorded parameters, the resume address saved on the current level, mode 3's
// plain resume, the limit by mode and area value, the default entry and a failed lookup.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/route_data.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/action_script_set.h"

namespace {

namespace gt = game::game_task;

// Runs command 15 against a hand-built actor, script set and kind data, with only the area lookup
// faked. The handler records its operands, saves the resume address on the level active at that
// moment, turns level 1 on, and then either starts a script, resumes the old one or backs out. The
// tests follow these paths through the returned position, the cursors and the recorded bytes.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SET = 0x08C10000, LEVEL1 = 0x08C11000;
constexpr u32 KTD = 0x08C20000, ENTRY = 0x08C21000;
constexpr u32 OPS = 0x08D00000;
constexpr u32 KIND = 4;

class Level1ScriptTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_TABLE_SET, KTD);
    psp_store_u32(KTD + 4, 0x08C22000);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0xFFF0);  // read signed
    psp_store_u32(ACTOR + GAME_ACTOR_SCRIPT_SET, SET);
    psp_store_u32(SET + ACTION_SCRIPT_SET_LEVEL1, LEVEL1);
    // Entry 6 of the level 1 table; the tests that start a script pass 6 as their fourth operand
    // to select it.
    psp_store_u32(LEVEL1 + 4 * 6, 0x08E00600);
    // The fake reads `entry` at each call, so a test can change the lookup's result after SetUp.
    fake_fn(gt::area_table_lookup::address, [this] {
      EXPECT_EQ(kit::reg(R_A1), 0x08C22000u);
      EXPECT_EQ(kit::reg(R_A2), 0xFFFFFFF0u);
      kit::reg(R_V0) = entry;
    });
  }
  // Operands in order: mode, limit, list, repeat, next. The command is five bytes long, so the
  // resume address is OPS + 5.
  u32 enter(std::vector<u8> operands) {
    for (u32 i = 0; i < operands.size(); ++i) psp_store_u8(OPS + i, operands[i]);
    reg(R_A0) = ACTOR;
    reg(R_A1) = OPS;
    run(gt::action_enter_level1_script::address);
    return reg(R_V0);
  }
  static u32 byte(u32 f) { return psp_load_u8(ACTOR + f); }
  u32 entry = ENTRY;
};

TEST_F(Level1ScriptTest, RecordsTheRunAndStartsTheScript) {
  psp_store_u16(ENTRY + 2, 7);
  // A stale value, to show that entering resets this byte to 0.
  psp_store_u8(ACTOR + 1331, 9);
  EXPECT_EQ(enter({2, 5, 3, 6, 8}), 0x08E00600u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_CURSOR_MAIN), OPS + 5);  // saved on the base level
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_CURSOR_SUB), 0x08E00600u);
  EXPECT_EQ(byte(GAME_ACTOR_EVENTS_ACTIVE), SCRIPT_EVENT_SUB);
  const struct {
    u32 field, value;
  } fields[] = {{1327, 6}, {1328, 8}, {1329, 2}, {1330, 3}, {1331, 0}, {1332, 0xFF}, {1333, 5}, {1334, 7}};
  for (const auto& f : fields) EXPECT_EQ(byte(f.field), f.value) << f.field;
}

// The area's value lowers the operand's limit of 5 except in mode 1: a value of 2 gives 2 in modes
// 0 and 2, but 5 in mode 1. The comparison is signed, so 0xFFFF counts as -1, is below 5 and is
// stored as 0xFF. A value of 9 leaves the limit at 5, while the variants byte still takes 9.
TEST_F(Level1ScriptTest, LimitByModeAndAreaValue) {
  const struct {
    u32 mode, value, limit, variants;
  } cases[] = {{1, 2, 5, 2}, {0, 2, 2, 2}, {2, 2, 2, 2}, {0, 0xFFFF, 0xFF, 0xFF}, {0, 5, 5, 5}, {2, 9, 5, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode * 100 + c.value);
    psp_store_u16(ENTRY + 2, c.value);
    // Drops the level 1 bit left by the previous row, so each entry starts from the base level.
    psp_store_u8(ACTOR + GAME_ACTOR_EVENTS_ACTIVE, 0);
    enter({static_cast<u8>(c.mode), 5, 0, 6, 0});
    EXPECT_EQ(byte(1333), c.limit);
    EXPECT_EQ(byte(1334), c.variants);
  }
}

TEST_F(Level1ScriptTest, OtherModesOnlyResumeLevelOne) {
  psp_store_u32(ACTOR + GAME_ACTOR_CURSOR_SUB, 0x08E00900);
  psp_store_u8(ACTOR + GAME_ACTOR_EVENTS_ACTIVE, SCRIPT_EVENT_10);
  // Mode 3 returns the level 1 cursor as it stood, because the resume address went to the event 10
  // level.
  EXPECT_EQ(enter({3, 5, 0, 6, 0}), 0x08E00900u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_CURSOR_EVENT10), OPS + 5);
  EXPECT_EQ(byte(GAME_ACTOR_EVENTS_ACTIVE), SCRIPT_EVENT_10 | SCRIPT_EVENT_SUB);
  EXPECT_EQ(calls(gt::area_table_lookup::address), 0u);
  // Already on level 1: the saved address is the one returned.
  psp_store_u8(ACTOR + GAME_ACTOR_EVENTS_ACTIVE, SCRIPT_EVENT_SUB);
  // Here the save overwrites the level 1 cursor before it is read back, so the old 0x08E00900 is
  // gone.
  EXPECT_EQ(enter({7, 5, 0, 6, 0}), OPS + 5);
}

TEST_F(Level1ScriptTest, FailedLookupStaysOnTheLevel) {
  entry = 0;
  psp_store_u8(ACTOR + GAME_ACTOR_EVENTS_ACTIVE, SCRIPT_EVENT_20);
  psp_store_u32(ACTOR + GAME_ACTOR_CURSOR_SUB, 0x1234);
  EXPECT_EQ(enter({0, 5, 0, 6, 0}), OPS + 5);
  // The level 1 bit is set before the lookup and must be taken back when it fails, leaving only
  // the level that was active.
  EXPECT_EQ(byte(GAME_ACTOR_EVENTS_ACTIVE), SCRIPT_EVENT_20);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_CURSOR_EVENT20), OPS + 5);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_CURSOR_SUB), 0x1234u);
  // The operands are recorded before the lookup, so they stay changed after a failure.
  EXPECT_EQ(byte(1327), 6u);
}

}  // namespace
