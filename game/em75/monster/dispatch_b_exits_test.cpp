// The second motion-frame dispatcher's exit, reached as the game reaches it: both entries restore
// s0 to s2 from the dispatcher's 432-byte frame, release it and return to the dispatcher's caller;
// the first also reloads ra, which the dispatcher reloads itself before it takes the second.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/em75.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em75/em75_monster.h"

namespace {

namespace em = game::em75;

constexpr u32 ACTOR = 0x08C00000;

class Em75DispatchBExitsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 81);
  }
  // One step of the dispatcher with kept code CODE; every saved register comes back.
  void leave(u32 code) {
    SCOPED_TRACE(code);
    const u32 sp = reg(R_SP), s0 = reg(R_S0), s1 = reg(R_S1), s2 = reg(R_S2);
    psp_store_u16(ACTOR + EM75_MONSTER_MOTION_CODE, code);
    reg(R_A0) = ACTOR;
    reg(R_A1) = ACTOR + 1936;
    call(em::em75_motion_event_dispatch::address);
    EXPECT_EQ(reg(R_SP), sp);
    EXPECT_EQ(reg(R_S0), s0);
    EXPECT_EQ(reg(R_S1), s1);
    EXPECT_EQ(reg(R_S2), s2);
  }
};

TEST_F(Em75DispatchBExitsTest, BothEntries) {
  leave(1113);  // the exit: ra from the frame
  leave(1114);  // ra reloaded by the dispatcher, then the second entry
}

TEST_F(Em75DispatchBExitsTest, AHandlerThatMovesTheSavedRegisters) {
  // Motion 1005 with the effect bit: layer scan B takes s0 and s1 over the four layers (no code
  // 1225 on any, the countdown still running) and leaves through the exit.
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  psp_store_u16(ACTOR + EM75_MONSTER_EFFECT_COUNTDOWN, 5);
  leave(1005);
  EXPECT_EQ(psp_load_u16(ACTOR + EM75_MONSTER_EFFECT_COUNTDOWN), 4u);
}

}  // namespace
