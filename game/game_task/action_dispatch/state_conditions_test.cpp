// Two-way blocks on the actor's state: byte +1204 (58), the game flag (67), the partner's area
// (68), the action pair (52) and the partner (59): tests true and false, the else and end
// markers met while running and undefined sub-codes; the scans are the real ones.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 PARTNER = 0x08C10000;
constexpr u32 SCRIPT = 0x08D00000;
// The scans must pass this as a single byte: with it at n, the marker after it starts at n + 1.
constexpr u8 X = 147;

class StateConditionsTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    // The lambda reads game_flag when the handler calls it, so a case can change the answer after
    // SetUp.
    fake_fn(gt::game_flag_20000000_set::address, [this] { kit::reg(R_V0) = game_flag; });
  }
  // Positions are indexes into bytes: at names an opcode, a1 starts on the sub-code after it, and
  // the result is v0 less SCRIPT. Only bytes.size() bytes are written, so the tail of a longer
  // earlier script stays in memory.
  u32 run_at(u32 handler, const std::vector<u8>& bytes, u32 at) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at + 1;
    run(handler);
    return reg(R_V0) - SCRIPT;
  }
  // The handler compares just the low byte with 1: 0xFFFFFF01 passes, while 0x100 has low byte 0
  // and fails.
  u32 game_flag = 0;
};

TEST_F(StateConditionsTest, TestsOfTheTwoWayBlocks) {
  // The cases share the actor's memory and run in this order, so some rely on what an earlier
  // arrange stored.
  const struct {
    const char* what;
    u32 handler;
    u8 op;
    std::vector<u8> operands;
    std::function<void()> arrange;
    bool holds;
  } cases[] = {
      {"1204 clear", gt::action_if_byte_1204_clear::address, 58, {}, [] { psp_store_u8(ACTOR + 1204, 0); }, true},
      {"1204 set", gt::action_if_byte_1204_clear::address, 58, {}, [] { psp_store_u8(ACTOR + 1204, 3); }, false},
      {"flag", gt::action_if_game_flag_20000000::address, 67, {}, [this] { game_flag = 0xFFFFFF01; }, true},
      {"no flag", gt::action_if_game_flag_20000000::address, 67, {}, [this] { game_flag = 0x100; }, false},
      {"partner here", gt::action_if_partner_shares_area::address, 68, {},
       [] {
         psp_store_u32(ACTOR + 1476, PARTNER);
         psp_store_u16(PARTNER + GAME_ACTOR_AREA, 0x21);
         psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0x21);
       },
       true},
      {"partner elsewhere", gt::action_if_partner_shares_area::address, 68, {},
       [] {
         // The actor's area is still 0x21 from the case before, so 0x22 makes the two differ.
         psp_store_u32(ACTOR + 1476, PARTNER);
         psp_store_u16(PARTNER + GAME_ACTOR_AREA, 0x22);
       },
       false},
      {"no partner here", gt::action_if_partner_shares_area::address, 68, {}, [] { psp_store_u32(ACTOR + 1476, 0); }, false},
      {"pair", gt::action_if_action_pair_is::address, 52, {4, 1},
       [] {
         // The two failing pair cases below keep these bytes and change one operand each.
         psp_store_u8(ACTOR + 664, 4);
         psp_store_u8(ACTOR + 665, 1);
       },
       true},
      {"pair second byte", gt::action_if_action_pair_is::address, 52, {4, 0}, [] {}, false},
      {"pair first byte", gt::action_if_action_pair_is::address, 52, {5, 1}, [] {}, false},
      {"partner", gt::action_if_partner_present::address, 59, {}, [] { psp_store_u32(ACTOR + 1476, PARTNER); }, true},
      {"no partner", gt::action_if_partner_present::address, 59, {}, [] { psp_store_u32(ACTOR + 1476, 0); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    const u8 op = c.op;
    std::vector<u8> head = {op, 0};
    head.insert(head.end(), c.operands.begin(), c.operands.end());
    // This is 2, or 4 for command 52 with its two operands; a test that holds must land here, on
    // the first body byte.
    const u32 n = head.size();
    auto with = [&head](std::vector<u8> rest) {
      std::vector<u8> s = head;
      s.insert(s.end(), rest.begin(), rest.end());
      return s;
    };
    // With n = 2 the else marker fills 3 and 4, so a failing test goes on at 5.
    EXPECT_EQ(run_at(c.handler, with({X, op, 1, X, op, 2, X}), 0), c.holds ? n : n + 3);
    EXPECT_EQ(run_at(c.handler, with({X, op, 2, X}), 0), c.holds ? n : n + 3);
    // The end marker directly follows the else marker, and a failing test steps past both.
    EXPECT_EQ(run_at(c.handler, with({X, op, 1, op, 2, X}), 0), c.holds ? n : n + 5);
    // A nested block of the code in the skipped part is passed over whole.
    std::vector<u8> nested = head;
    nested.insert(nested.end(), {X, op, 1, X, op, 2, op, 1, X, op, 2});
    // The inner block fills n to 2n + 5, so the outer else part starts at 2n + 8: 12 for n = 2, 16
    // for n = 4.
    EXPECT_EQ(run_at(c.handler, with(nested), 0), c.holds ? n : 2 * n + 8);
    EXPECT_EQ(run_at(c.handler, {op, 1, X, op, 2, X}, 0), 5u);  // the else marker: past the end
    EXPECT_EQ(run_at(c.handler, {op, 2, X}, 0), 2u);
    EXPECT_EQ(run_at(c.handler, {op, 5, X}, 0), 2u);
  }
}

// Each handler on a fresh stack: a frame slot another handler filled cannot hide a lost save.
TEST_F(StateConditionsTest, EachHandlerKeepsTheCallersRegisters) {
  const struct {
    u32 handler;
    u8 op;
  } handlers[] = {{gt::action_if_partner_shares_area::address, 68}, {gt::action_if_game_flag_20000000::address, 67},
                  {gt::action_if_byte_1204_clear::address, 58},     {gt::action_if_action_pair_is::address, 52},
                  {gt::action_if_partner_present::address, 59}};
  for (const auto& h : handlers) {
    SCOPED_TRACE(u32{h.op});
    // Sub-code 2 runs no test and no scan, but the handlers of 67 and 68 still overwrite s1 with
    // the actor, so the frame must restore it.
    EXPECT_EQ(run_at(h.handler, {h.op, 2, X}, 0), 2u);
  }
}

}  // namespace
