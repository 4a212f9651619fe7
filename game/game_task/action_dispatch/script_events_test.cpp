// Script events and cursors: which pending event is taken under which active events, the bytes
// and words it leaves, an event whose script is missing, the cursor chosen by the active events
// and the switch of the main script.
#include <gtest/gtest.h>

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/action_script_set.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;

// The script each event's table holds first (no tables when `scripts_missing`).
constexpr u32 S56 = 0x08D05600, S52 = 0x08D05200, S16 = 0x08D01600, S12 = 0x08D01200,
              S44 = 0x08D04400, S40 = 0x08D04000, S32 = 0x08D03200;

class ScriptEventsTest : public TaskCoreTest {
 protected:
  bool scripts_missing = false;
  int checks = 0;

  void SetUp() override {
    TaskCoreTest::SetUp();
    // Holds an event back while any active bit of its value or above is set.
    fake_fn(gt::actor_run_check_chain::address, [this] {
      ++checks;
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      const u32 e = kit::reg(R_A1);
      kit::reg(R_V0) = (psp_load_u8(ACTOR + GAME_ACTOR_EVENTS_ACTIVE) & ~(e - 1) & 0xFF) != 0;
    });
  }
  // The getters run for real on this set: entry 0 of the tables of each event's word (entry 1
  // holds another script, so a lookup by any other index shows).
  static constexpr u32 SET = 0x08C40000, TABLES = 0x08C41000;
  u32 take(u32 pending, u32 active) {
    const struct {
      u32 word, script;
    } tables[] = {{ACTION_SCRIPT_SET_EVENT10, S12}, {ACTION_SCRIPT_SET_EVENT20, S16}, {ACTION_SCRIPT_SET_EVENT02, S32},
                  {ACTION_SCRIPT_SET_EVENT04, S40}, {ACTION_SCRIPT_SET_EVENT08, S44}, {ACTION_SCRIPT_SET_EVENT80, S52},
                  {ACTION_SCRIPT_SET_EVENT40, S56}};
    psp_store_u32(ACTOR + GAME_ACTOR_SCRIPT_SET, SET);
    for (const auto& t : tables) {
      const u32 table = TABLES + 0x100 * t.word;
      psp_store_u32(SET + t.word, scripts_missing ? 0 : table);
      psp_store_u32(table, t.script);
      psp_store_u32(table + 4, t.script + 0x80);
    }
    psp_store_u8(ACTOR + GAME_ACTOR_EVENTS_PENDING, pending);
    psp_store_u8(ACTOR + GAME_ACTOR_EVENTS_ACTIVE, active);
    reg(R_A0) = ACTOR;
    run(gt::actor_script_take_event::address);
    return reg(R_V0);
  }
};

struct TakeCase {
  u32 pending, active;
  u32 result, pending_after, active_after;
  u32 word;  // the word the taken event writes, 0 for none
};

TEST_F(ScriptEventsTest, TakesTheFirstEventThatMayStart) {
  const TakeCase cases[] = {
      {0x60, 0x00, S56, 0x00, 0x40, 0},
      {0xC0, 0x40, S52, 0x00, 0x80, 0},
      {0x80, 0x00, S52, 0x00, 0x80, 0},
      {0x30, 0x00, S16, 0x00, 0x20, GAME_ACTOR_CURSOR_EVENT20},
      {0x24, 0x10, S16, 0x04, 0x30, GAME_ACTOR_CURSOR_EVENT20},
      {0x02, 0x08, 0, 0x02, 0x08, 0},
      {0x0E, 0x00, S44, 0x06, 0x08, GAME_ACTOR_SCRIPT_EVENT08},
      {0x06, 0x00, S40, 0x00, 0x04, GAME_ACTOR_SCRIPT_EVENT04},
      {0x13, 0x00, S12, 0x03, 0x10, GAME_ACTOR_CURSOR_EVENT10},
      {0x23, 0x01, S16, 0x02, 0x21, GAME_ACTOR_CURSOR_EVENT20},
      {0x03, 0x00, S32, 0x00, 0x02, GAME_ACTOR_SCRIPT_EVENT02},
      {0x01, 0x00, 0, 0x01, 0x00, 0},
      {0x40, 0x80, 0, 0x40, 0x80, 0},
      {0x08, 0x10, 0, 0x08, 0x10, 0},
      {0x04, 0x04, 0, 0x04, 0x04, 0},
  };
  for (const TakeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "pending 0x" << std::hex << c.pending << " active 0x" << c.active);
    for (u32 w = GAME_ACTOR_CURSOR_EVENT20; w <= GAME_ACTOR_SCRIPT_EVENT04; w += 4) psp_store_u32(ACTOR + w, 0x11111111);
    EXPECT_EQ(take(c.pending, c.active), c.result);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_EVENTS_PENDING), c.pending_after);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_EVENTS_ACTIVE), c.active_after);
    for (u32 w = GAME_ACTOR_CURSOR_EVENT20; w <= GAME_ACTOR_SCRIPT_EVENT04; w += 4) {
      EXPECT_EQ(psp_load_u32(ACTOR + w), w == c.word ? c.result : 0x11111111u) << "word +" << std::dec << w;
    }
  }
}

TEST_F(ScriptEventsTest, NothingPendingCallsNothing) {
  EXPECT_EQ(take(0x00, 0x20), 0u);
  EXPECT_EQ(checks, 0);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_EVENTS_ACTIVE), 0x20u);
}

TEST_F(ScriptEventsTest, MissingScriptStillTakesTheEvent) {
  scripts_missing = true;
  psp_store_u32(ACTOR + GAME_ACTOR_CURSOR_EVENT20, 0x11111111);
  EXPECT_EQ(take(0x24, 0x00), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_CURSOR_EVENT20), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_EVENTS_ACTIVE), 0x20u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_EVENTS_PENDING), 0x04u);  // held back by the active 0x20

  // With no result yet, a later event's script becomes the result.
  scripts_missing = true;
  EXPECT_EQ(take(0x60, 0x00), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_EVENTS_ACTIVE), 0x40u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_EVENTS_PENDING), 0x00u);
}

TEST_F(ScriptEventsTest, EventEightyWaitsForNoResult) {
  // 0x40 taken with a missing script leaves the result 0 and empties the pending byte, so 0x80
  // is not even asked about.
  scripts_missing = true;
  EXPECT_EQ(take(0xC0, 0x00), 0u);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_EVENTS_ACTIVE), 0x40u);
}

TEST_F(ScriptEventsTest, CursorFollowsTheActiveEvents) {
  const struct {
    u32 active, word;
  } cases[] = {
      {0x21, GAME_ACTOR_CURSOR_EVENT20}, {0x30, GAME_ACTOR_CURSOR_EVENT20}, {0x11, GAME_ACTOR_CURSOR_EVENT10},
      {0x01, GAME_ACTOR_CURSOR_SUB},     {0x08, GAME_ACTOR_CURSOR_MAIN},    {0xC6, GAME_ACTOR_CURSOR_MAIN},
      {0x00, GAME_ACTOR_CURSOR_MAIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "active 0x" << std::hex << c.active);
    for (u32 w = GAME_ACTOR_CURSOR_MAIN; w <= GAME_ACTOR_CURSOR_SUB; w += 4) psp_store_u32(ACTOR + w, 0x08E00000 + w);
    psp_store_u8(ACTOR + GAME_ACTOR_EVENTS_ACTIVE, c.active);
    reg(R_A0) = ACTOR;
    run(gt::actor_script_cursor_get::address);
    EXPECT_EQ(reg(R_V0), 0x08E00000 + c.word);

    reg(R_A0) = ACTOR;
    reg(R_A1) = 0x08F01234;
    run(gt::actor_script_cursor_set::address);
    for (u32 w = GAME_ACTOR_CURSOR_MAIN; w <= GAME_ACTOR_CURSOR_SUB; w += 4) {
      EXPECT_EQ(psp_load_u32(ACTOR + w), w == c.word ? 0x08F01234u : 0x08E00000 + w);
    }
  }
}

TEST_F(ScriptEventsTest, SelectMainSetsTheIndexAndLooksItUp) {
  constexpr u32 SET = 0x08D20000, MAIN_TABLE = 0x08D21000;
  psp_store_u32(ACTOR + GAME_ACTOR_SCRIPT_SET, SET);
  psp_store_u32(SET + ACTION_SCRIPT_SET_MAIN, MAIN_TABLE);
  psp_store_u32(MAIN_TABLE + 4 * 0xF3, 0x08D0F300);
  psp_store_u16(ACTOR + GAME_ACTOR_MAIN_SCRIPT, 0x1234);
  psp_store_u8(ACTOR + GAME_ACTOR_SCRIPT_LOOKED_UP, 1);
  psp_store_u8(0x08D00010, 0xF3);
  reg(R_A0) = ACTOR;
  reg(R_A1) = 0x08D00010;
  run(gt::actor_script_select_main::address);
  EXPECT_EQ(reg(R_V0), 0x08D0F300u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_MAIN_SCRIPT), 0xF3u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SCRIPT_LOOKED_UP), 0u);  // the lookup ran
}

}  // namespace
