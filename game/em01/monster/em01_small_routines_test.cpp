// Small em01 routines: the empty routine, step 99, the periodic class-0x06 effect and the jump to
// the action change (0, 25).
#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gs = game::game_sub;

// Checks four small routines one by one through their register and memory effects, with the
// routines they pass control to replaced by fakes that log the arguments.
constexpr u32 GAME_STATE = 0x08C60000;

class Em01SmallRoutinesTest : public Em01Test {};

TEST_F(Em01SmallRoutinesTest, EmptyRoutineChangesNothing) {
  reg(R_V0) = 0x1234;
  reg(R_A0) = ACTOR;
  call(em::em01_empty_routine::address);
  EXPECT_EQ(reg(R_V0), 0x1234u);
}

TEST_F(Em01SmallRoutinesTest, Step99AndAction2_15) {
  actor_fake(em::em01_enter_action_2_14_or_15::address, "enter");
  // The @99 shows that the step byte is written before the call, and argument 1 asks for action
  // (2, 15).
  EXPECT_EQ(run(em::em01_set_action_step_99::address), Log{"enter 1 @99"});
}

TEST_F(Em01SmallRoutinesTest, PeriodicEffectOnEverySixtiethCount) {
  psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  fake_fn(gs::spawn_class06_at_position::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 3u);
    EXPECT_EQ(reg(R_A2), 34u);
    // The block lies at +16 in the routine's own 32-byte frame, so its address follows from the
    // stack top.
    EXPECT_EQ(reg(R_A3), GuestTest::STACK_TOP - 32 + 16);
    EXPECT_EQ(psp_load_float(reg(R_A3)), 0.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 4), 100.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 8), 0.0f);
    // Only three floats are written; the fourth word must still hold the stack's fill pattern.
    EXPECT_EQ(psp_load_u32(reg(R_A3) + 12), GuestTest::stack_pattern(reg(R_A3) + 12));
    EXPECT_EQ(guest_regs.f[12], 2.0f);
    note("effect");
  });
  // 0 counts as a multiple of 60, while 65535, the halfword's largest value, leaves 15 and spawns
  // nothing.
  for (u32 count : {0u, 60u, 120u, 59u, 61u, 65535u}) {
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, count);
    EXPECT_EQ(run(em::em01_periodic_class06_spawn::address), count % 60 == 0 ? Log{"effect @0"} : Log{}) << count;
  }
}

TEST_F(Em01SmallRoutinesTest, Action0_25AsAJump) {
  u32 seen_ra = 0;
  fake_fn(NEXT_ACTION, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    note("next " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    seen_ra = reg(R_RA);
    reg(R_V0) = 0x55;
  });
  // Values other than 0, 25 and 4 prove that the routine sets all three arguments itself.
  reg(R_A1) = 7;
  reg(R_A2) = 8;
  reg(R_A3) = 9;
  EXPECT_EQ(run(em::em01_change_action_0_25::address), Log{"next 0,25,4 @0"});
  // A jump leaves ra as the caller set it, so the action change returns straight there with its
  // own v0; a call would have replaced ra.
  EXPECT_EQ(seen_ra, GuestTest::RETURN_POINT);
  EXPECT_EQ(reg(R_V0), 0x55u);
}

}  // namespace
