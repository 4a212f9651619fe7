/*
 * Checks that the kind-7 dispatcher turns an action number into one routine call with the right
 * arguments and a balanced stack. CASES pairs every case entry with its expected routine, a1 and
 * a2, and SetUp replaces the routines with logging fakes. Each test fills the guest action table
 * itself, then dispatch seeds the registers and runs the dispatcher, and the call log shows what
 * was reached.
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
constexpr u32 A2_KEPT = 0xDEAD0002;    // a2 as the caller left it

constexpr u32 ROW1 = gt::player_kind7_attack_row1::address;
constexpr u32 ROW2 = gt::player_kind7_attack_row2::address;
constexpr u32 ROW3 = gt::player_kind7_attack_row3::address;
constexpr u32 LATCHED = gt::player_kind7_latched_attack::address;
constexpr u32 ROW11 = gt::player_kind7_attack_row11::address;
constexpr u32 VARIANT = gt::player_kind7_variant_attack::address;
constexpr u32 ROW5 = gt::player_kind7_attack_row5::address;
constexpr u32 ROW6 = gt::player_kind7_attack_row6::address;
constexpr u32 ROW7 = gt::player_kind7_attack_row7::address;
constexpr u32 ROW12 = gt::player_kind7_attack_row12::address;
constexpr u32 ROW8 = gt::player_kind7_attack_row8::address;

// An a1 of KIND7_ACTIONS marks a case that loads no constant, because the dispatcher leaves the
// table's address there before its jump. An a2 of A2_KEPT marks a case that must not touch a2.
struct Case {
  u32 entry, routine, a1, a2;
};
// The 30 cases in the order of their guest addresses.
const Case CASES[] = {
    {0x09baaf2c, ROW1, 0, 0},        {0x09baaf40, ROW2, 0, A2_KEPT},     {0x09baaf50, ROW3, 0, A2_KEPT},
    {0x09baaf60, LATCHED, KIND7_ACTIONS, A2_KEPT}, {0x09baaf70, ROW11, KIND7_ACTIONS, A2_KEPT}, {0x09baaf80, ROW3, 1, A2_KEPT},
    {0x09baaf90, ROW3, 2, A2_KEPT},  {0x09baafa0, VARIANT, 0, A2_KEPT},  {0x09baafb0, ROW5, KIND7_ACTIONS, A2_KEPT},
    {0x09baafc0, ROW6, 0, A2_KEPT},  {0x09baafd0, ROW7, KIND7_ACTIONS, A2_KEPT}, {0x09baafe0, ROW5, KIND7_ACTIONS, A2_KEPT},
    {0x09baaff0, ROW1, 0, 1},        {0x09bab004, ROW12, 0, A2_KEPT},    {0x09bab014, ROW8, 0, A2_KEPT},
    {0x09bab024, ROW1, 2, 0},        {0x09bab038, VARIANT, 1, A2_KEPT},  {0x09bab048, ROW1, 3, 0},
    {0x09bab05c, ROW12, 1, A2_KEPT}, {0x09bab06c, ROW3, 3, A2_KEPT},     {0x09bab07c, ROW3, 4, A2_KEPT},
    {0x09bab08c, ROW8, 1, A2_KEPT},  {0x09bab09c, ROW2, 1, A2_KEPT},     {0x09bab0ac, ROW3, 5, A2_KEPT},
    {0x09bab0bc, ROW3, 6, A2_KEPT},  {0x09bab0cc, ROW6, 1, A2_KEPT},     {0x09bab0dc, VARIANT, 2, A2_KEPT},
    {0x09bab0ec, VARIANT, 3, A2_KEPT}, {0x09bab0fc, VARIANT, 4, A2_KEPT}, {0x09bab10c, VARIANT, 5, A2_KEPT},
};
// Every routine named in CASES has to be listed here, or its call would not reach the log.
const u32 ROUTINES[] = {ROW1, ROW2, ROW3, LATCHED, ROW11, VARIANT, ROW5, ROW6, ROW7, ROW12, ROW8};

}  // namespace

class Kind7DispatchTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(gt::kit_register_module);
    for (const u32 r : ROUTINES) {
      fake_logged(r);
    }
  }
  // The seeds in a1 and a2 differ from every constant the cases load, so a register that was
  // wrongly left alone shows up in the log.
  void dispatch(u32 action) {
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_NUMBER, action);
    reg(R_A0) = PC;
    reg(R_A1) = 0xDEAD0001;
    reg(R_A2) = A2_KEPT;
    call(gt::player_kind7_action_dispatch::address);
  }
};

TEST_F(Kind7DispatchTest, EachCaseCallsItsRoutineWithItsConstants) {
  // Action n reaches case n; the last two actions reach the first and the last case.
  auto case_of = [](u32 n) -> const Case& { return CASES[n < 30 ? n : (n == 30 ? 0 : 29)]; };
  for (u32 n = 0; n < 32; ++n) psp_store_u32(KIND7_ACTIONS + 4 * n, case_of(n).entry);
  for (u32 n = 0; n < 32; ++n) {
    SCOPED_TRACE(n);
    const Case& c = case_of(n);
    call_log.clear();
    dispatch(n);
    // This has to be an ASSERT, since the lines below index call_log[0] and an empty log must stop
    // the test first.
    ASSERT_EQ(logged_fns(), std::vector<u32>{c.routine});
    EXPECT_EQ(call_log[0].arg(0), PC);
    EXPECT_EQ(call_log[0].arg(1), c.a1);
    EXPECT_EQ(call_log[0].arg(2), c.a2);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
}

TEST_F(Kind7DispatchTest, ActionsFrom32RunNothing) {
  // Word 32 gets a valid entry too, so a bound that is off by one would call the row 1 routine and
  // show in the log.
  for (u32 n = 0; n < 33; ++n) psp_store_u32(KIND7_ACTIONS + 4 * n, CASES[0].entry);  // word 32 past the table
  for (const u32 n : {32u, 33u, 255u}) {
    SCOPED_TRACE(n);
    dispatch(n);
    EXPECT_TRUE(call_log.empty());
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
}

TEST_F(Kind7DispatchTest, TableWordNamingTheExitRunsNothing) {
  // The jump happens after the 16-byte frame is opened, so the exit can reload ra and release the
  // frame without any routine having run.
  psp_store_u32(KIND7_ACTIONS + 4 * 3, 0x09bab114);  // the set's exit
  dispatch(3);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(reg(R_SP), STACK_TOP);
}
