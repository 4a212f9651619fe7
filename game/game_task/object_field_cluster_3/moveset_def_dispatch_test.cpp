/*
 * Checks the three dispatchers that turn the character's action number into a call of a routine of
 * move set D, E or F. The routines are replaced by logging fakes; for each action the test writes
 * the jump table, runs the dispatcher and compares the one logged call and its first two arguments
 * with SETS. A second test gives numbers from the table's end upwards and expects no call. A
 * case's position in its list is its action number, so the order in SETS matters.
 */
#include <set>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"

namespace gt = game::game_task;

namespace {

constexpr u32 PC = 0x08A00000;
// Lies outside the variants listed in SETS, which run from 0 to 4.
constexpr u32 AS_CAME = 0xFFFFFFFF;  // a1 is passed on unchanged

struct Case {
  u32 routine, a1;
};
struct MoveSet {
  const char* name;
  u32 dispatch, table, first_case;
  std::vector<Case> cases;  // action n reaches case n at first_case + 16 n
};

constexpr u32 D_CHAIN_A = 0x09ba6ad8, D_CHAIN_B = 0x09ba6e58, D_SINGLE_A = 0x09ba70d0, D_STANCE = 0x09ba71f8;
constexpr u32 D_EXIT = 0x09ba7710, D_REACT = 0x09ba77d8, D_SINGLE_B = 0x09ba78d8, D_LATCHED = 0x09ba79f0;
// E_1401, E_1404 and E_1406 are the entries of the three routines in moveset_e_attacks.cpp.
constexpr u32 E_1401 = 0x09ba7ef8, E_1404 = 0x09ba8350, E_1405 = 0x09ba8600, E_1416 = 0x09ba8718;
constexpr u32 E_1406 = 0x09ba87d8, E_1408 = 0x09ba8ac0;
constexpr u32 F_BRANCH = 0x09ba90a8, F_VARIANT = 0x09ba9660, F_LEAD_IN = 0x09ba97f0, F_SHORT = 0x09ba9b70;
constexpr u32 F_TURNING = 0x09ba9dc0, F_TWO_STAGE = 0x09baa078, F_FRAME_LIST = 0x09baa5e8;
constexpr u32 F_SINGLE = 0x09baa818, F_CAMERA_MARK = 0x09baa8a8;

const MoveSet SETS[] = {
    {"D", 0x09ba6990, 0x09C10850, 0x09ba69c4,
     {{D_CHAIN_A, 0}, {D_CHAIN_B, 0}, {D_SINGLE_A, AS_CAME}, {D_STANCE, 0}, {D_EXIT, 0}, {D_REACT, 0},
      {D_SINGLE_B, AS_CAME}, {D_LATCHED, AS_CAME}, {D_CHAIN_A, 1}, {D_CHAIN_A, 2}, {D_CHAIN_A, 3}, {D_CHAIN_A, 4},
      {D_CHAIN_B, 1}, {D_CHAIN_B, 2}, {D_STANCE, 1}, {D_EXIT, 1}, {D_REACT, 1}}},
    {"E", 0x09ba7df0, 0x09C10898, 0x09ba7e24,
     {{E_1401, 0}, {E_1404, 0}, {E_1405, AS_CAME}, {E_1416, AS_CAME}, {E_1406, 0}, {E_1408, AS_CAME}, {E_1401, 1},
      {E_1401, 2}, {E_1401, 3}, {E_1404, 1}, {E_1404, 2}, {E_1406, 1}, {E_1406, 2}}},
    {"F", 0x09ba8f20, 0x09C108D0, 0x09ba8f54,
     {{F_BRANCH, 0}, {F_VARIANT, 0}, {F_LEAD_IN, 0}, {F_SHORT, 0}, {F_TURNING, 0}, {F_TWO_STAGE, 0},
      {F_FRAME_LIST, AS_CAME}, {F_SINGLE, AS_CAME}, {F_CAMERA_MARK, AS_CAME}, {F_BRANCH, 1}, {F_BRANCH, 2},
      {F_BRANCH, 3}, {F_VARIANT, 1}, {F_VARIANT, 2}, {F_VARIANT, 3}, {F_LEAD_IN, 1}, {F_LEAD_IN, 2}, {F_SHORT, 1},
      {F_TURNING, 1}, {F_TURNING, 2}, {F_TWO_STAGE, 1}}},
};

}  // namespace

class MovesetDefDispatchTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(gt::kit_register_module);
    // Several actions share a routine, D_CHAIN_A five of them; the set makes sure each address is
    // faked once.
    std::set<u32> routines;
    for (const MoveSet& s : SETS) {
      for (const Case& c : s.cases) routines.insert(c.routine);
    }
    for (const u32 r : routines) {
      fake_logged(r);
    }
  }
  void dispatch(const MoveSet& s, u32 action) {
    call_log.clear();
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_NUMBER, action);
    reg(R_A0) = PC;
    // No variant has this value, so it reaches the routine only if the dispatcher leaves a1 alone.
    reg(R_A1) = 0xDEAD0001;
    call(s.dispatch);
  }
};

TEST_F(MovesetDefDispatchTest, EachCaseCallsItsRoutineWithItsVariant) {
  for (const MoveSet& s : SETS) {
    // Action 8 of set D, for example, goes to 0x09ba69c4 + 16 * 8 = 0x09ba6a44, which calls
    // D_CHAIN_A with a1 = 1.
    for (u32 n = 0; n < s.cases.size(); ++n) psp_store_u32(s.table + 4 * n, s.first_case + 16 * n);
    for (u32 n = 0; n < s.cases.size(); ++n) {
      SCOPED_TRACE(testing::Message() << s.name << " " << n);
      const Case& c = s.cases[n];
      dispatch(s, n);
      // Has to be an ASSERT: with an empty log the reads of call_log[0] below would be out of
      // bounds.
      ASSERT_EQ(logged_fns(), std::vector<u32>{c.routine});
      EXPECT_EQ(call_log[0].arg(0), PC);
      EXPECT_EQ(call_log[0].arg(1), c.a1 == AS_CAME ? 0xDEAD0001 : c.a1);
    }
  }
}

TEST_F(MovesetDefDispatchTest, ActionsPastTheTableRunNothing) {
  for (const MoveSet& s : SETS) {
    const u32 size = static_cast<u32>(s.cases.size());
    // The extra word also leads to a real case, so a bound check that lets n == size through shows
    // up as a logged call.
    for (u32 n = 0; n <= size; ++n) psp_store_u32(s.table + 4 * n, s.first_case);  // one word past the table
    // Set D has 17 cases and gets 17, 18 and 255, the largest number the action byte can hold.
    for (const u32 n : {size, size + 1, 255u}) {
      SCOPED_TRACE(testing::Message() << s.name << " " << n);
      dispatch(s, n);
      EXPECT_TRUE(call_log.empty());
    }
  }
}
