// The em75 group-0 action dispatcher: every case entry calls its routine with its constant a1 (or
// the table's address left in a1) and the monster in a0, and returns through the group's exit; an
// action number past the table calls nothing.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em75.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em75/globals.h"

namespace {

namespace em = game::em75;

constexpr u32 ACTOR = 0x08C00000, KEEP = 0xFFFFFFFF;

struct Entry {
  u32 entry, routine, a1;
};
const Entry ENTRIES[34] = {
    {0x09d33ed4, 0x09d26398, KEEP},  // em75_idle_wait
    {0x09d33ee4, 0x09d26470, KEEP},  // em75_rest_stand
    {0x09d33ef4, 0x09d26520, KEEP},  // em75_motion51_once
    {0x09d33f04, 0x09d265a8, KEEP},  // em75_rest_flagged
    {0x09d33f14, 0x09d26648, KEEP},  // em75_ground_turn_action
    {0x09d33f24, 0x09d26780, KEEP},  // em75_motion_with_class23
    {0x09d33f34, 0x09d26940, KEEP},  // em75_timed_motion20_action
    {0x09d33f44, 0x09d26a88, KEEP},  // em75_motion80_once
    {0x09d33f54, 0x09d26b10, 0},  // em75_layer1_motion_action
    {0x09d33f64, 0x09d26b10, 1},  // em75_layer1_motion_action
    {0x09d33f74, 0x09d26c18, KEEP},  // em75_action_motion58
    {0x09d33f84, 0x09d26d28, KEEP},  // em75_action_motion31_59
    {0x09d33f94, 0x09d26e68, KEEP},  // em75_action_motion59_58
    {0x09d33fa4, 0x09d26fc0, 0},  // em75_action_motion34_38_a
    {0x09d33fb4, 0x09d27220, 0},  // em75_action_motion37_a
    {0x09d33fc4, 0x09d27360, KEEP},  // em75_action_motion34_38_b
    {0x09d33fd4, 0x09d274d0, KEEP},  // em75_action_motion37_b
    {0x09d33fe4, 0x09d275b0, KEEP},  // em75_action_motion34_38_c
    {0x09d33ff4, 0x09d276e8, KEEP},  // em75_action_motion37_c
    {0x09d34004, 0x09d277c8, KEEP},  // em75_action_motion97_a
    {0x09d34014, 0x09d279e0, KEEP},  // em75_action_motion97_b
    {0x09d34024, 0x09d27bf8, 0},  // em75_action_motion32_62
    {0x09d34034, 0x09d27bf8, 0},  // em75_action_motion32_62
    {0x09d34044, 0x09d27bf8, 0},  // em75_action_motion32_62
    {0x09d34054, 0x09d27bf8, 0},  // em75_action_motion32_62
    {0x09d34064, 0x09d27d38, KEEP},  // em75_action_motion92_a
    {0x09d34074, 0x09d27df0, 0},  // em75_action_motion31_32
    {0x09d34084, 0x09d27df0, 1},  // em75_action_motion31_32
    {0x09d34094, 0x09d26fc0, 1},  // em75_action_motion34_38_a
    {0x09d340a4, 0x09d27220, 1},  // em75_action_motion37_a
    {0x09d340b4, 0x09d27bf8, 1},  // em75_action_motion32_62
    {0x09d340c4, 0x09d27e98, KEEP},  // em75_action_motion88_a
    {0x09d340d4, 0x09d27fc0, KEEP},  // em75_action_motion89_a
    {0x09d340e4, 0x09d27bf8, 0},  // em75_action_motion32_62
};

class Em75ActionGroup0Test : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    std::set<u32> routines;
    for (const Entry& e : ENTRIES) routines.insert(e.routine);
    for (const u32 r : routines)
      fake_logged(r, "routine", [this] {
        EXPECT_EQ(reg(R_SP), STACK_TOP - 16);
        reg(R_V0) = 0x5A;
      });
    for (u32 n = 0; n < 34; ++n) psp_store_u32(EM75_GROUP0_ACTIONS + 4 * n, ENTRIES[n].entry);
  }
  void dispatch(u32 number) {
    call_log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, number);
    reg(R_A0) = ACTOR;
    call(em::em75_action_dispatch_by_index::address);
  }
};

TEST_F(Em75ActionGroup0Test, EveryCaseEntryCallsItsRoutineWithItsConstants) {
  for (u32 n = 0; n < 34; ++n) {
    SCOPED_TRACE(n);
    const Entry& e = ENTRIES[n];
    dispatch(n);
    ASSERT_EQ(logged_fns(), std::vector<u32>{e.routine});
    EXPECT_EQ(call_log[0].arg(0), ACTOR);
    EXPECT_EQ(call_log[0].arg(1), e.a1 == KEEP ? EM75_GROUP0_ACTIONS : e.a1);
    EXPECT_EQ(reg(R_V0), 0x5Au);  // the routine's v0 passes through
    EXPECT_EQ(psp_load_u32(STACK_TOP - 16 + 12), RETURN_POINT);  // ra kept at the frame's +12
  }
}

TEST_F(Em75ActionGroup0Test, ANumberPastTheTableCallsNothing) {
  for (u32 n : {34u, 35u, 255u}) {
    SCOPED_TRACE(n);
    dispatch(n);
    EXPECT_TRUE(call_log.empty());
    EXPECT_EQ(reg(R_V1), n);
    EXPECT_EQ(reg(R_AT), 0u);
  }
}

}  // namespace
