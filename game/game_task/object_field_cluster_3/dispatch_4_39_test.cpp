/*
 * Checks that the dispatcher turns an action number into exactly one routine call with the right
 * a1 and a2, and that it restores the stack pointer. Each test writes its own jump table into
 * guest memory, then dispatch() stores the number in the character and calls the dispatcher with
 * marker values in a1 and a2. The routines are logging fakes, so the outcome is read from
 * call_log.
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
// A case that loads no constant must hand this marker on to its routine; a stray write to a1 would
// show as a mismatch.
constexpr u32 PASSED = 0xDEAD0001;   // a1 as the caller left it
constexpr u32 A2_KEPT = 0xDEAD0002;  // a2 as the caller left it

constexpr u32 STANCE = gt::player_stance_action::address;
constexpr u32 COMBO_A = gt::player_combo_attack_a::address;
constexpr u32 COMBO_B = gt::player_combo_attack_b::address;
constexpr u32 R_FOLLOW = gt::player_attack_r_followup::address;
constexpr u32 LEAD_IN = gt::player_lead_in_attack_r_followup::address;
constexpr u32 A1412 = gt::player_action_1412::address;
constexpr u32 TABLE = gt::player_table_attack::address;
constexpr u32 A1413 = gt::player_action_1413::address;
constexpr u32 A1403 = gt::player_action_1403::address;
constexpr u32 COMMAND = gt::player_attack_command_followup::address;

// The guest address of a case block, the routine it must call, and the a1 and a2 that routine must
// receive; PASSED or A2_KEPT means the case leaves that register alone.
struct Case {
  u32 entry, routine, a1, a2;
};
// The 33 cases in the order of their guest addresses.
const Case CASES[] = {
    {0x09bae3b0, STANCE, 0, 1},        {0x09bae3c4, STANCE, 1, 1},       {0x09bae3d8, STANCE, 2, 1},
    {0x09bae3ec, STANCE, 3, 1},        {0x09bae400, COMBO_A, 0, A2_KEPT}, {0x09bae410, COMBO_B, PASSED, A2_KEPT},
    {0x09bae420, R_FOLLOW, PASSED, A2_KEPT}, {0x09bae430, LEAD_IN, 0, A2_KEPT}, {0x09bae440, A1412, 0, A2_KEPT},
    {0x09bae450, TABLE, 0, A2_KEPT},   {0x09bae460, TABLE, 1, A2_KEPT},  {0x09bae470, TABLE, 2, A2_KEPT},
    {0x09bae480, TABLE, 3, A2_KEPT},   {0x09bae490, A1413, 0, A2_KEPT},  {0x09bae4a0, A1403, PASSED, A2_KEPT},
    {0x09bae4b0, STANCE, 3, 2},        {0x09bae4c4, TABLE, 4, A2_KEPT},  {0x09bae4d4, COMMAND, PASSED, A2_KEPT},
    {0x09bae4e4, COMBO_A, 3, A2_KEPT}, {0x09bae4f4, A1413, 1, A2_KEPT},  {0x09bae504, A1413, 2, A2_KEPT},
    {0x09bae514, TABLE, 5, A2_KEPT},   {0x09bae524, TABLE, 6, A2_KEPT},  {0x09bae534, TABLE, 7, A2_KEPT},
    {0x09bae544, TABLE, 8, A2_KEPT},   {0x09bae554, TABLE, 9, A2_KEPT},  {0x09bae564, TABLE, 10, A2_KEPT},
    {0x09bae574, TABLE, 11, A2_KEPT},  {0x09bae584, LEAD_IN, 1, A2_KEPT}, {0x09bae594, STANCE, 3, 3},
    {0x09bae5a8, COMBO_A, 4, A2_KEPT}, {0x09bae5b8, A1412, 1, A2_KEPT},  {0x09bae5c8, STANCE, 3, 4},
};
// Each routine named in CASES has to be listed here, since only these get a logging fake.
const u32 ROUTINES[] = {STANCE, COMBO_A, COMBO_B, R_FOLLOW, LEAD_IN, A1412, TABLE, A1413, A1403, COMMAND};

class Dispatch439Test : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(gt::kit_register_module);
    for (const u32 r : ROUTINES) {
      fake_logged(r);
    }
  }
  void dispatch(u32 action) {
    // Clearing first lets a test dispatch in a loop and see just the calls of the latest number.
    call_log.clear();
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_NUMBER, action);
    reg(R_A0) = PC;
    reg(R_A1) = PASSED;
    reg(R_A2) = A2_KEPT;
    call(gt::player_action_dispatch_4_39::address);
  }
};

TEST_F(Dispatch439Test, EachCaseCallsItsRoutineWithItsConstants) {
  // Number 4 + i reaches case i; the last three numbers reach the first and the last case.
  auto case_of = [](u32 i) -> const Case& { return CASES[i < 33 ? i : (i == 33 ? 0 : 32)]; };
  for (u32 i = 0; i < 36; ++i) psp_store_u32(ACTIONS_4_39 + 4 * i, case_of(i).entry);
  for (u32 i = 0; i < 36; ++i) {
    SCOPED_TRACE(i);
    const Case& c = case_of(i);
    dispatch(4 + i);
    // Comparing the whole list also catches a case that runs on into the next one.
    ASSERT_EQ(logged_fns(), std::vector<u32>{c.routine});
    EXPECT_EQ(call_log[0].arg(0), PC);
    EXPECT_EQ(call_log[0].arg(1), c.a1);
    EXPECT_EQ(call_log[0].arg(2), c.a2);
    // The 16-byte frame must be released on the way out of every case.
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
}

TEST_F(Dispatch439Test, NumbersOutside4To39RunNothing) {
  // Indexes 36 to 39 hold a working entry too, so without the upper bound numbers 40 and 41 would
  // call the stance routine and fill the log.
  for (u32 i = 0; i < 40; ++i) psp_store_u32(ACTIONS_4_39 + 4 * i, CASES[0].entry);  // words past the table
  // Number 3 less 4 wraps to 0xFFFFFFFF, and four times that addresses the word just before the
  // table; the unsigned compare has to reject it.
  psp_store_u32(ACTIONS_4_39 - 4, CASES[0].entry);
  for (const u32 n : {0u, 3u, 40u, 41u, 255u}) {
    SCOPED_TRACE(n);
    dispatch(n);
    EXPECT_TRUE(call_log.empty());
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  // Index 5 belongs to number 9. Jumping straight to the exit reloads ra and releases the frame
  // without calling a routine, so an action can be given no effect through the table alone.
  psp_store_u32(ACTIONS_4_39 + 4 * 5, 0x09bae5d4);  // a word naming the common exit
  dispatch(9);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(reg(R_SP), STACK_TOP);
}

}  // namespace
