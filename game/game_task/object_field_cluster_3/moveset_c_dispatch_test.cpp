/*
 * Checks that the move set C dispatcher picks a handler from the character's action number by way
 * of a table of code addresses in guest memory, and hands it the right second argument. SetUp
 * replaces the handlers with logging fakes, so the tests see which routine was called and with
 * what, and none of the handlers' own work. Each test writes the table itself before it
 * dispatches, then reads the call log.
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
constexpr u32 AS_CAME = 0xFFFFFFFF;  // a1 is passed on unchanged
constexpr u32 A1401 = 0x09ba4618, A1402 = 0x09ba47e0, A1412 = 0x09ba4b28, CHARGE = 0x09ba4e60;
constexpr u32 A1005 = 0x09ba5078, SPIN = 0x09ba50f8, A1405 = 0x09ba54f0, A1406 = 0x09ba59e0;
constexpr u32 A1010 = 0x09ba5b78, A1411 = 0x09ba5da8, A1408 = 0x09ba5fe0;

// The index in CASES is the action number: action 11 is {A1402, 1}, the 1402 handler with variant
// 1.
struct Case {
  u32 routine, a1;
};
// Action n reaches case n at 0x09ba44d4 + 16 n.
const Case CASES[] = {
    {A1401, AS_CAME}, {A1402, 0}, {A1412, AS_CAME}, {CHARGE, 0}, {A1005, AS_CAME}, {SPIN, AS_CAME}, {A1405, 0},
    {A1406, AS_CAME}, {A1010, AS_CAME}, {A1411, 0}, {A1408, AS_CAME}, {A1402, 1}, {CHARGE, 1}, {CHARGE, 2},
    {CHARGE, 3}, {A1405, 1}, {A1405, 2}, {A1405, 3}, {A1405, 4}, {A1411, 1},
};
// Each handler appears once, though several actions share one. A routine named in CASES must be
// listed here too, or its call is not faked and logged.
const u32 ROUTINES[] = {A1401, A1402, A1412, CHARGE, A1005, SPIN, A1405, A1406, A1010, A1411, A1408};

}  // namespace

class MovesetCDispatchTest : public GuestTest {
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
    // A value unlike the variants 0 to 4, so an a1 passed on unchanged can be told from one the
    // dispatcher set.
    reg(R_A1) = 0xDEAD0001;
    call(gt::moveset_c_dispatch::address);
  }
};

TEST_F(MovesetCDispatchTest, EachCaseCallsItsHandlerWithItsVariant) {
  for (u32 n = 0; n < 20; ++n) psp_store_u32(MOVESET_C_ACTIONS + 4 * n, 0x09ba44d4 + 16 * n);
  for (u32 n = 0; n < 20; ++n) {
    SCOPED_TRACE(n);
    const Case& c = CASES[n];
    call_log.clear();
    dispatch(n);
    ASSERT_EQ(logged_fns(), std::vector<u32>{c.routine});
    EXPECT_EQ(call_log[0].arg(0), PC);
    EXPECT_EQ(call_log[0].arg(1), c.a1 == AS_CAME ? 0xDEAD0001 : c.a1);
  }
}

TEST_F(MovesetCDispatchTest, ActionsFrom20RunNothing) {
  // Word 20 holds the address of case 0, so a bound that let action 20 through would call a logged
  // handler and fail the test.
  for (u32 n = 0; n < 21; ++n) psp_store_u32(MOVESET_C_ACTIONS + 4 * n, 0x09ba44d4);  // word 20 past the table
  for (const u32 n : {20u, 21u, 255u}) {
    SCOPED_TRACE(n);
    dispatch(n);
    EXPECT_TRUE(call_log.empty());
  }
}
