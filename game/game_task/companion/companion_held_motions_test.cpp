// Actions 11 and 12: the held timers, the repeat of action 11 and the exit by a high phase.
#include "game/game_task/companion/companion_test_fixture.h"

namespace {

namespace gt = game::game_task;
using Log = std::vector<std::string>;

// Runs the two handlers on a companion record in guest memory and checks what they log and store.
// Each test sets the phase byte first, runs a handler by its address, then reads the log and the
// record back.
class HeldMotionTest : public CompanionTest {};

TEST_F(HeldMotionTest, PhaseZeroStartsTheMotionAndHoldsBothTimers) {
  const struct { u32 function, motion; } cases[] = {
      {gt::companion_act11_update::address, 1093},
      {gt::companion_act12_update::address, 1067},
  };
  for (const auto& c : cases) {
    log.clear();
    set_phase(0);
    // Both timers start at 5, so a handler that left either of them alone would fail the checks
    // for 30000.
    psp_store_u16(COMPANION + 862, 5);
    psp_store_u16(COMPANION + 698, 5);
    run(c.function);
    EXPECT_EQ(log, (Log{"motion " + std::to_string(c.motion) + " 4 0"}));
    EXPECT_EQ(psp_load_u16(COMPANION + 862), 30000u);
    EXPECT_EQ(psp_load_u16(COMPANION + 698), 30000u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(psp_load_u8(COMPANION + 5620), 0u);
  }
}

TEST_F(HeldMotionTest, Action11RepeatsTheCurrentMotionOnceItEnds) {
  set_phase(1);
  psp_store_u16(COMPANION + 804, 1234);  // set by another routine meanwhile
  psp_store_u16(COMPANION + 188, 0x3);
  run(gt::companion_act11_update::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(COMPANION + 5620), 0u);
  psp_store_u16(COMPANION + 188, 0x2);  // only bit 0 says the motion runs
  run(gt::companion_act11_update::address);
  EXPECT_EQ(log, (Log{"motion 1234 0 0"}));
  EXPECT_EQ(psp_load_u8(COMPANION + 5620), 1u);
  EXPECT_EQ(phase(), 1u);
  // 7 shows that the mark is overwritten with 1 on a restart, neither left alone nor counted up.
  psp_store_u8(COMPANION + 5620, 7);
  end_motion();
  run(gt::companion_act11_update::address);
  EXPECT_EQ(psp_load_u8(COMPANION + 5620), 1u);  // written on every restart
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(HeldMotionTest, Action12WaitsInPhaseOneEvenAfterItsMotionEnded) {
  set_phase(1);
  end_motion();
  run(gt::companion_act12_update::address);
  // An empty log means neither a restart, as action 11 would do here, nor a change of action.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(phase(), 1u);
}

TEST_F(HeldMotionTest, APhaseOfTwoOrMoreReturnsToActionSeventeen) {
  for (u32 f : {u32{gt::companion_act11_update::address}, u32{gt::companion_act12_update::address}}) {
    // 2 is the lowest phase that leaves and 255 the highest a byte can hold.
    for (u32 p : {2u, 255u}) {
      log.clear();
      set_phase(p);
      run(f);
      EXPECT_EQ(log, (Log{"action 17"}));
      EXPECT_EQ(phase(), p);
      EXPECT_EQ(psp_load_u16(COMPANION + 862), 0u);
    }
  }
}

}  // namespace
