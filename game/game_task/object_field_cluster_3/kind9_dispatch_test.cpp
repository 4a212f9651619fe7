/*
 * Checks that the action number selects a word of the action table in guest memory and that the
 * case found there calls the right routine with the right a1. The routines are replaced by logging
 * fakes, so a dispatch ends in a log entry instead of running an action. Each dispatch clears that
 * log first, which makes entry 0 the current call.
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
// A marker placed in a1 before each call. The two cases without a variant expect the table's
// address there, so a dispatcher that passed the caller's a1 through would fail.
constexpr u32 PASSED = 0xDEAD0001;

constexpr u32 C = gt::player_kind9_combo_attack_c::address;
constexpr u32 SHOT = gt::player_kind9_shot_action::address;
constexpr u32 D = gt::player_kind9_combo_attack_d::address;
constexpr u32 BLAST = gt::player_kind9_charged_blast::address;
constexpr u32 A = gt::player_kind9_combo_attack_a::address;
constexpr u32 REFILL = gt::player_kind9_refill_action::address;
constexpr u32 B = gt::player_kind9_combo_attack_b::address;
constexpr u32 LINK = gt::player_kind9_input_link_action::address;
constexpr u32 SINGLE = gt::player_kind9_single_motion_action::address;

struct Case {
  u32 entry, routine, a1;
};
// The 30 cases of the kind-9 set in the order of their guest addresses.
const Case CASES_0_29[] = {
    {0x09bb2b2c, C, 0},      {0x09bb2b3c, SHOT, 0},   {0x09bb2b4c, D, 0},      {0x09bb2b5c, BLAST, KIND9_ACTIONS},
    {0x09bb2b6c, A, 0},      {0x09bb2b7c, REFILL, 0}, {0x09bb2b8c, B, 0},      {0x09bb2b9c, LINK, KIND9_ACTIONS},
    {0x09bb2bac, C, 1},      {0x09bb2bbc, C, 2},      {0x09bb2bcc, C, 3},      {0x09bb2bdc, C, 4},
    {0x09bb2bec, SHOT, 1},   {0x09bb2bfc, SHOT, 2},   {0x09bb2c0c, SINGLE, 0}, {0x09bb2c1c, D, 1},
    {0x09bb2c2c, D, 2},      {0x09bb2c3c, A, 1},      {0x09bb2c4c, A, 2},      {0x09bb2c5c, SINGLE, 1},
    {0x09bb2c6c, B, 1},      {0x09bb2c7c, D, 3},      {0x09bb2c8c, D, 4},      {0x09bb2c9c, SHOT, 3},
    {0x09bb2cac, SHOT, 4},   {0x09bb2cbc, SHOT, 5},   {0x09bb2ccc, SHOT, 6},   {0x09bb2cdc, REFILL, 1},
    {0x09bb2cec, C, 5},      {0x09bb2cfc, B, 2},
};

class Kind9DispatchTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(gt::kit_register_module);
    for (const Case& c : CASES_0_29) fake_logged(c.routine);
  }
  void dispatch(u32 address, u32 action) {
    call_log.clear();
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_NUMBER, action);
    reg(R_A0) = PC;
    reg(R_A1) = PASSED;
    call(address);
  }
};

TEST_F(Kind9DispatchTest, EachCaseOfTheKind9SetCallsItsRoutine) {
  // Number 0 now leads to the last block (B with 2) and 29 to the first (C with 0), so a
  // dispatcher that ignored the stored words would call the wrong routine.
  for (u32 n = 0; n < 30; ++n) psp_store_u32(KIND9_ACTIONS + 4 * n, CASES_0_29[29 - n].entry);  // reversed
  for (u32 n = 0; n < 30; ++n) {
    SCOPED_TRACE(n);
    const Case& c = CASES_0_29[29 - n];
    dispatch(gt::player_action_dispatch_0_29::address, n);
    ASSERT_EQ(logged_fns(), std::vector<u32>{c.routine});
    EXPECT_EQ(call_log[0].arg(0), PC);
    EXPECT_EQ(call_log[0].arg(1), c.a1);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  // Slot 30 gets a valid case address, so an off-by-one in the range check would show up as a
  // logged call to C.
  psp_store_u32(KIND9_ACTIONS + 4 * 30, CASES_0_29[0].entry);
  for (const u32 n : {30u, 31u, 255u}) {
    dispatch(gt::player_action_dispatch_0_29::address, n);
    EXPECT_TRUE(call_log.empty()) << n;
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
}


}  // namespace
