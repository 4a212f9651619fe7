/*
 * Checks that the dispatch turns an action number into the right routine call with the right
 * arguments. The action routines are replaced by logging fakes, while the dispatch and its case
 * code run for real. Each test writes the jump table into guest memory before dispatching, because
 * the dispatch reads its case addresses from there.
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
constexpr u32 AS_CAME = 0xFFFFFFFF;  // the register is passed on unchanged
constexpr u32 SHOT = 0x09ba33a0;
constexpr u32 LOAD = 0x09ba3970;
constexpr u32 M1412 = 0x09ba3a90;
constexpr u32 M1413 = 0x09ba3b30;
constexpr u32 LOAD_SEQUENCE = 0x09ba3bd8;

struct Case {
  u32 entry, routine, a1, a2;
};
// The 9 cases, in the order of their guest addresses (action n reaches case n).
const Case CASES[] = {
    {0x09ba32fc, SHOT, 1, 0},
    {0x09ba3310, LOAD, AS_CAME, AS_CAME},
    {0x09ba3320, M1412, AS_CAME, AS_CAME},
    {0x09ba3330, M1413, AS_CAME, AS_CAME},
    {0x09ba3340, SHOT, 0, 0},
    {0x09ba3354, SHOT, 2, 0},
    {0x09ba3368, LOAD_SEQUENCE, 0, AS_CAME},
    {0x09ba3378, LOAD_SEQUENCE, 1, AS_CAME},
    {0x09ba3388, SHOT, 1, 1},
};
// Every routine named in CASES has to be listed here, since SetUp fakes just these and the test
// reads its results from their log.
const u32 ROUTINES[] = {SHOT, LOAD, M1412, M1413, LOAD_SEQUENCE};

}  // namespace

class MovesetBDispatchTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(gt::kit_register_module);
    for (const u32 r : ROUTINES) {
      fake_logged(r);
    }
  }
  // The two marker values in a1 and a2 reveal whether a case sets a register or leaves it alone:
  // the load action must receive both markers, a load sequence only the second.
  void dispatch(u32 action) {
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_NUMBER, action);
    reg(R_A0) = PC;
    reg(R_A1) = 0xDEAD0001;
    reg(R_A2) = 0xDEAD0002;
    call(gt::moveset_b_dispatch::address);
  }
};

TEST_F(MovesetBDispatchTest, EachCaseCallsItsRoutineWithItsArguments) {
  for (u32 n = 0; n < 9; ++n) psp_store_u32(MOVESET_B_ACTIONS + 4 * n, CASES[n].entry);
  for (u32 n = 0; n < 9; ++n) {
    SCOPED_TRACE(n);
    const Case& c = CASES[n];
    call_log.clear();
    dispatch(n);
    // This has to be an ASSERT, because the lines after it index call_log[0] and an empty log has
    // no such entry.
    ASSERT_EQ(logged_fns(), std::vector<u32>{c.routine});
    EXPECT_EQ(call_log[0].arg(0), PC);
    EXPECT_EQ(call_log[0].arg(1), c.a1 == AS_CAME ? 0xDEAD0001 : c.a1);
    EXPECT_EQ(call_log[0].arg(2), c.a2 == AS_CAME ? 0xDEAD0002 : c.a2);
  }
}

TEST_F(MovesetBDispatchTest, ActionsFrom9RunNothing) {
  // Word 9 gets a valid case address on purpose: if the bound let action 9 through, the jump would
  // reach the shot case and leave a log entry.
  for (u32 n = 0; n < 10; ++n) psp_store_u32(MOVESET_B_ACTIONS + 4 * n, CASES[0].entry);  // word 9 past the table
  for (const u32 n : {9u, 10u, 255u}) {
    SCOPED_TRACE(n);
    dispatch(n);
    EXPECT_TRUE(call_log.empty());
  }
}
