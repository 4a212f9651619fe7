/*
 * Feeds the dispatch a hand-filled action table and checks which routine each action reaches and
 * what a1 holds on arrival. The routines are replaced by logging fakes, so only the jump, the
 * argument set-up and the bound on the action are exercised. SetUp leaves the table unfilled, so a
 * test writes its words before it dispatches.
 */
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

constexpr u32 PC = 0x08A00000;
// Marks the two plain cases, which pass a1 on as it came; the test then expects the 0xDEAD0001
// that dispatch() loaded.
constexpr u32 NO_VARIANT = 0xFFFFFFFF;

struct Case {
  u32 entry, routine, variant;
};
// The 28 cases, 16 bytes apart, in the order of their guest addresses.
const Case CASES[] = {
    {0x09ba0a14, 0x09ba0bd8, 0},          {0x09ba0a24, 0x09ba1008, 0},          {0x09ba0a34, 0x09ba14d8, 0},
    {0x09ba0a44, 0x09ba1d38, NO_VARIANT}, {0x09ba0a54, 0x09ba1eb8, NO_VARIANT}, {0x09ba0a64, 0x09ba0bd8, 1},
    {0x09ba0a74, 0x09ba0bd8, 2},          {0x09ba0a84, 0x09ba0bd8, 3},          {0x09ba0a94, 0x09ba0bd8, 4},
    {0x09ba0aa4, 0x09ba1008, 1},          {0x09ba0ab4, 0x09ba1008, 2},          {0x09ba0ac4, 0x09ba1008, 3},
    {0x09ba0ad4, 0x09ba1008, 4},          {0x09ba0ae4, 0x09ba14d8, 2},          {0x09ba0af4, 0x09ba14d8, 3},
    {0x09ba0b04, 0x09ba14d8, 4},          {0x09ba0b14, 0x09ba14d8, 5},          {0x09ba0b24, 0x09ba14d8, 6},
    {0x09ba0b34, 0x09ba1f60, 0},          {0x09ba0b44, 0x09ba1f60, 1},          {0x09ba0b54, 0x09ba1f60, 2},
    {0x09ba0b64, 0x09ba1f60, 3},          {0x09ba0b74, 0x09ba1f60, 5},          {0x09ba0b84, 0x09ba1f60, 6},
    {0x09ba0b94, 0x09ba2508, 0},          {0x09ba0ba4, 0x09ba2508, 1},          {0x09ba0bb4, 0x09ba2508, 2},
    {0x09ba0bc4, 0x09ba2508, 3},
};
const u32 ROUTINES[] = {0x09ba0bd8, 0x09ba1008, 0x09ba14d8, 0x09ba1d38, 0x09ba1eb8, 0x09ba1f60, 0x09ba2508};

}  // namespace

class MovesetADispatchTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(gt::kit_register_module);
    for (const u32 r : ROUTINES) {
      fake_logged(r);
    }
  }
  void dispatch(u32 action) {
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_NUMBER, action);
    reg(R_A0) = PC;
    // No variant has this value, so a case that sets a1 can be told from one that leaves it alone.
    reg(R_A1) = 0xDEAD0001;
    call(gt::moveset_a_dispatch::address);
  }
};

TEST_F(MovesetADispatchTest, EachCaseCallsItsRoutineWithItsVariant) {
  // Action n reaches case n; the last two actions share the first and the last case.
  for (u32 n = 0; n < 30; ++n) psp_store_u32(MOVESET_A_ACTIONS + 4 * n, CASES[n < 28 ? n : (n == 28 ? 0 : 27)].entry);
  for (u32 n = 0; n < 30; ++n) {
    SCOPED_TRACE(n);
    // Must use the same index as the table fill: action 28 gives case 0 (variant 0), action 29
    // gives case 27 (variant 3).
    const Case& c = CASES[n < 28 ? n : (n == 28 ? 0 : 27)];
    call_log.clear();
    dispatch(n);
    // Asserted, not just expected, because the lines below read call_log[0], which does not exist
    // if nothing was called.
    ASSERT_EQ(logged_fns(), std::vector<u32>{c.routine});
    EXPECT_EQ(call_log[0].arg(0), PC);
    EXPECT_EQ(call_log[0].arg(1), c.variant == NO_VARIANT ? 0xDEAD0001 : c.variant);
  }
}

TEST_F(MovesetADispatchTest, ActionsFrom30RunNothing) {
  // With a valid entry in word 30, a bound one too high would show up as a logged call instead of
  // a jump to a stray address.
  for (u32 n = 0; n < 31; ++n) psp_store_u32(MOVESET_A_ACTIONS + 4 * n, CASES[0].entry);  // word 30 past the table
  for (const u32 n : {30u, 31u, 255u}) {
    SCOPED_TRACE(n);
    dispatch(n);
    EXPECT_TRUE(call_log.empty());
  }
}
