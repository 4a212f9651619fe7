// The action-script interpreter: held actions, the yield with and without an action change, the
// budget of 999 instructions against a script end, undefined opcodes, the opcodes the loop runs
// itself, routines reached by their guest entries, and an event's script preferred to the cursor.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/action_script_set.h"

namespace {

namespace gt = game::game_task;

// Checks the interpreter by writing short scripts into guest memory, running one dispatch and
// looking at what was called and what the actor holds afterwards. Fake opcode routines log their
// operand address and return it, so a script of them advances one byte at a time and the log shows
// the path taken. A faked entry reset counts the new actions. Tests that dispatch more than once
// clear the log, put the cursor back or compare counts before and after, because all of these
// carry over.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SCRIPT = 0x08D00000;
constexpr u32 OP_NOP = 147;
constexpr u32 NOP_ROUTINE = 0x09ac3118;  // script_op_nop

class ActionInterpreterTest : public TaskCoreTest {
 protected:
  // The routine calls in call_log: the address of their operands (a1), in order.
  std::vector<u32> trace() const {
    // Looks for the name that nop_routine gives its fakes, so other logged calls don't disturb the
    // count or the order.
    std::vector<u32> out;
    for (const guest_call& c : call_log) {
      if (c.name == "routine") out.push_back(c.arg(1));
    }
    return out;
  }
  u32 end_at = 0;          // the routine call (1, 2, ...) that ends the script, 0 for none

  void SetUp() override {
    TaskCoreTest::SetUp();
    // actor_begin_action runs for real: it asks for the restart (bit 0x10 of +1592) and calls
    // the entry reset, which counts a begun action here and takes the bit as the game's does.
    fake_fn(gt::actor_script_entry_reset::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      const u32 flags = psp_load_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS);
      // The dispatcher's opening call comes here too, but without the bit, so it does not count as
      // a begun action.
      if (flags & RESTART_DUE) {
        ++begins;
        // Cleared so that the opening reset of the next dispatch does not count the same action
        // twice.
        psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, flags & ~RESTART_DUE);
      }
    });
    nop_routine(NOP_ROUTINE);
    psp_store_u32(ACTOR + GAME_ACTOR_CURSOR_MAIN, SCRIPT);
    // A value other than 0, so a test can tell a cleared mark from an untouched one.
    psp_store_u8(ACTOR + GAME_ACTOR_FRAME_MARK, 0xAA);
  }
  // A routine that steps over its opcode only (a1 + 0) and counts.
  void nop_routine(u32 address) {
    fake_logged(address, "routine", [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      // The log already includes the current call, so the size is at least 1 and an end_at of 0
      // never matches. Otherwise the result is a1, the byte after the opcode.
      kit::reg(R_V0) = trace().size() == end_at ? 0 : kit::reg(R_A1);
    });
  }
  void script(std::vector<u8> bytes) {
    // Overwrites just the bytes given; what an earlier, longer script left behind them stays in
    // memory.
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
  }
  void dispatch() {
    reg(R_A0) = ACTOR;
    run(gt::actor_run_action_dispatch::address);
  }
  u32 begun() const { return begins; }
  static constexpr u32 RESTART_DUE = 0x10;
  u32 begins = 0;
};

TEST_F(ActionInterpreterTest, HeldActionsLeaveEverything) {
  for (u32 action : {ACTION_SCRIPT_HELD_5, ACTION_SCRIPT_HELD_6}) {
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, action);
    script({OP_NOP, OP_NOP});
    dispatch();
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 0xAAu);
    // Zero resets shows that the return came before the dispatcher's first call.
    EXPECT_EQ(calls(gt::actor_script_entry_reset::address), 0u);
    EXPECT_TRUE(trace().empty());
  }
}

TEST_F(ActionInterpreterTest, YieldSavesTheCursorAfterItsOperands) {
  // The yield sits at SCRIPT + 2 with operands 3, 7 and 0x5C, so the saved cursor is SCRIPT + 6.
  // The last opcode lies exactly there and must not have run.
  script({OP_NOP, OP_NOP, SCRIPT_OP_YIELD, 3, 7, 0x5C, OP_NOP});
  fake_fn(gt::actor_change_action_by_script::address, [] { ADD_FAILURE() << "no action change asked for"; });
  dispatch();
  EXPECT_EQ(trace(), (std::vector<u32>{SCRIPT + 1, SCRIPT + 2}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_TARGET_MODE), 0x5Cu);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_CURSOR_MAIN), SCRIPT + 6);
  // The single reset is the dispatcher's opening one; a yield begins no new action.
  EXPECT_EQ(calls(gt::actor_script_entry_reset::address), 1u);
  EXPECT_EQ(begun(), 0u);
}

TEST_F(ActionInterpreterTest, YieldChangesTheActionBeforeSavingTheCursor) {
  script({SCRIPT_OP_YIELD, 3, 7, 0x5C});
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  // The checks on the actor sit inside the fake because the order matters: at this moment the
  // target mode is already new and the cursor still old.
  fake_fn(gt::actor_change_action_by_script::address, [] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(kit::reg(R_A1), 3u);
    EXPECT_EQ(kit::reg(R_A2), 7u);
    EXPECT_EQ(kit::reg(R_A3), 1u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_CURSOR_MAIN), SCRIPT) << "the cursor is stored after the change";
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_TARGET_MODE), 0x5Cu);
  });
  dispatch();
  EXPECT_EQ(calls(gt::actor_change_action_by_script::address), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_CURSOR_MAIN), SCRIPT + 4);
}

TEST_F(ActionInterpreterTest, BudgetComesBeforeTheScriptEnd) {
  const struct {
    u32 end_at, routines, begun;
  } cases[] = {{0, 999, 0}, {999, 999, 0}, {998, 998, 1}, {1, 1, 1}};
  // More opcodes than the budget permits, so the run cannot leave the filled bytes.
  for (u32 i = 0; i < 1200; ++i) psp_store_u8(SCRIPT + i, OP_NOP);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "ends at " << c.end_at);
    // The fake finds its ending call by the size of this log, so it has to start empty for each
    // case.
    call_log.clear();
    end_at = c.end_at;
    const u32 before = begun();
    dispatch();
    EXPECT_EQ(trace().size(), c.routines);
    EXPECT_EQ(begun() - before, c.begun);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_CURSOR_MAIN), SCRIPT) << "the loop stores no cursor";
  }
}

TEST_F(ActionInterpreterTest, UndefinedOpcodesBeginANewAction) {
  // Values from gaps in the routine table. The opcode after the undefined one would add a second
  // trace entry if the loop stepped over it.
  for (u32 op : {0u, 35u, 55u, 106u, 111u, 114u, 116u, 127u, 136u, 143u, 149u, 152u, 154u, 254u}) {
    SCOPED_TRACE(op);
    call_log.clear();
    script({OP_NOP, static_cast<u8>(op), OP_NOP});
    const u32 before = begun();
    dispatch();
    EXPECT_EQ(trace().size(), 1u);
    EXPECT_EQ(begun() - before, 1u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_CURSOR_MAIN), SCRIPT);
  }
}

TEST_F(ActionInterpreterTest, NoScriptBeginsANewAction) {
  // With no event pending either, the position is 0 on the first pass.
  psp_store_u32(ACTOR + GAME_ACTOR_CURSOR_MAIN, 0);
  dispatch();
  EXPECT_EQ(begun(), 1u);
  EXPECT_TRUE(trace().empty());
}

TEST_F(ActionInterpreterTest, CountingOpcodesStepOneByte) {
  fake_fn(gt::actor_halfword802_increment::address, [] { EXPECT_EQ(kit::reg(R_A0), ACTOR); });
  // Three counting bytes bring the position to SCRIPT + 3, where the routine is given SCRIPT + 4.
  // The 0 after it is undefined and ends the run, hence the one begun action.
  script({SCRIPT_OP_COUNT_A, SCRIPT_OP_COUNT_B, SCRIPT_OP_COUNT_A, OP_NOP, 0});
  dispatch();
  EXPECT_EQ(calls(gt::actor_halfword802_increment::address), 3u);
  EXPECT_EQ(trace(), (std::vector<u32>{SCRIPT + 4}));
  EXPECT_EQ(begun(), 1u);
}

TEST_F(ActionInterpreterTest, MainScriptOpcodesContinueAtTheMainScript) {
  constexpr u32 MAIN = 0x08D10000;
  constexpr u32 SET = 0x08D18000, MAIN_TABLE = 0x08D19000;
  psp_store_u8(MAIN, SCRIPT_OP_YIELD);
  psp_store_u32(ACTOR + GAME_ACTOR_SCRIPT_SET, SET);
  psp_store_u32(SET + ACTION_SCRIPT_SET_MAIN, MAIN_TABLE);
  psp_store_u32(MAIN_TABLE, MAIN);
  psp_store_u32(MAIN_TABLE + 4 * 6, MAIN);
  // Entry 9 leads back to the script being run, so a restart that failed to reset the number would
  // not arrive at MAIN.
  psp_store_u32(MAIN_TABLE + 4 * 9, SCRIPT);
  // 4 restarts main script 0.
  psp_store_u16(ACTOR + GAME_ACTOR_MAIN_SCRIPT, 9);
  script({OP_NOP, SCRIPT_OP_RESTART_MAIN});
  dispatch();
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_MAIN_SCRIPT), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_CURSOR_MAIN), MAIN + 4);

  // 7 selects the main script of its operand.
  psp_store_u32(ACTOR + GAME_ACTOR_CURSOR_MAIN, SCRIPT);
  psp_store_u8(ACTOR + GAME_ACTOR_SCRIPT_LOOKED_UP, 1);
  script({SCRIPT_OP_SELECT_MAIN, 6});
  dispatch();
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_MAIN_SCRIPT), 6u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_CURSOR_MAIN), MAIN + 4);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SCRIPT_LOOKED_UP), 0u);  // cleared by the lookup
}

TEST_F(ActionInterpreterTest, RoutinesAreReachedByTheirEntries) {
  // The addresses are written out as numbers, which checks the opcode table against values of its
  // own and not against the names it was built from.
  const struct {
    u32 op, routine;
  } cases[] = {
      {1, 0x09aba118},   {2, 0x09aba240},  {6, 0x09ab8d48},   {13, 0x09abc758},  {49, 0x09abcb30},
      {63, 0x09abbc90},  {83, 0x09aba3b0}, {105, 0x09ac0a70}, {113, 0x09abb908}, {119, 0x09ac3ba8},
      {146, 0x09ac3110}, {148, 0x09ac3120}, {153, 0x09ac30f8}, {255, 0x09ab6688},
  };
  for (const auto& c : cases) nop_routine(c.routine);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    call_log.clear();
    // Each routine returns its operand address, so the next opcode is its own first operand:
    // the yield that follows it.
    script({static_cast<u8>(c.op), SCRIPT_OP_YIELD, 0, 0, 0});
    dispatch();
    EXPECT_EQ(trace(), (std::vector<u32>{SCRIPT + 1}));
    EXPECT_EQ(calls(c.routine), 1u);
    // The routine moves one byte to the yield at SCRIPT + 1, and the yield adds 4.
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_CURSOR_MAIN), SCRIPT + 5);
    psp_store_u32(ACTOR + GAME_ACTOR_CURSOR_MAIN, SCRIPT);
  }
}

TEST_F(ActionInterpreterTest, PendingEventScriptRunsFirst) {
  constexpr u32 EVENT_SCRIPT = 0x08D20000;
  // The fixture's cursor still points at SCRIPT, so both sources have a position and the trace
  // shows which one was taken.
  psp_store_u8(ACTOR + GAME_ACTOR_EVENTS_PENDING, SCRIPT_EVENT_40);
  fake_fn(gt::actor_run_check_chain::address, [] { kit::reg(R_V0) = 0; });
  constexpr u32 SET = 0x08D18000, EVENT_TABLE = 0x08D19000;  // the event 0x40 script of the set
  psp_store_u32(ACTOR + GAME_ACTOR_SCRIPT_SET, SET);
  psp_store_u32(SET + ACTION_SCRIPT_SET_EVENT40, EVENT_TABLE);
  psp_store_u32(EVENT_TABLE, EVENT_SCRIPT);
  psp_store_u8(EVENT_SCRIPT, OP_NOP);
  psp_store_u8(EVENT_SCRIPT + 1, SCRIPT_OP_YIELD);
  dispatch();
  EXPECT_EQ(trace(), (std::vector<u32>{EVENT_SCRIPT + 1}));
  // The yield at EVENT_SCRIPT + 1 saves its position in the same cursor, so the event's script
  // replaces SCRIPT as the place to go on from.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_CURSOR_MAIN), EVENT_SCRIPT + 5);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_EVENTS_ACTIVE), SCRIPT_EVENT_40);
}

}  // namespace
