// Action 24: the phases through the game's phase table, the release on frame 5, the landing on
// the floor and the return to action 17.
#include "game/game_task/companion/companion_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

constexpr u32 PHASE_ENTRIES[6] = {0x09a7e5e0, 0x09a7e604, 0x09a7e640, 0x09a7e670, 0x09a7e6b8, 0x09a7e6e8};

class DropTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    for (u32 i = 0; i < 6; ++i) psp_store_u32(COMPANION_DROP_PHASE_TABLE + 4 * i, PHASE_ENTRIES[i]);
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 5.0f);
      reg(R_V0) = window;
    });
  }
  void step() { run(gt::companion_action_drop::address); }
  f32 f(u32 offset) const { return psp_load_float(COMPANION + offset); }
  u32 window = 0;
};

TEST_F(DropTest, AWholeDropFromTakeOffToActionSeventeen) {
  psp_store_float(COMPANION + 580, 3.0f);
  psp_store_float(COMPANION + 596, -5.0f);
  step();
  EXPECT_EQ(log, (Log{"motion 1105 0 0"}));
  EXPECT_EQ(psp_load_u8(COMPANION + 640), 2u);
  EXPECT_EQ(phase(), 1u);

  step();  // the window has not reached frame 5: nothing changes
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(f(580), 3.0f);
  window = 1;
  step();
  EXPECT_EQ(f(580), -10.0f);
  EXPECT_EQ(psp_load_u32(COMPANION + 596), 0xBF333333u);
  EXPECT_EQ(phase(), 2u);

  step();  // the take-off motion still runs
  EXPECT_EQ(phase(), 2u);
  end_motion();
  step();
  EXPECT_EQ(log.back(), "motion 1106 0 0");
  EXPECT_EQ(phase(), 3u);

  psp_store_float(COMPANION + 516, 40.0f);
  psp_store_float(COMPANION + 716, 12.5f);
  step();  // above the floor
  EXPECT_EQ(phase(), 3u);
  EXPECT_EQ(f(580), -10.0f);
  psp_store_float(COMPANION + 516, 12.5f);  // exactly at the floor lands
  psp_store_float(COMPANION + 716, 12.5f);
  step();
  EXPECT_EQ(log.back(), "motion 1101 4 0");
  EXPECT_EQ(f(516), 12.5f);
  EXPECT_EQ(f(580), 0.0f);
  EXPECT_EQ(f(596), -5.0f);
  EXPECT_EQ(psp_load_u8(COMPANION + 640), 0u);
  EXPECT_EQ(phase(), 4u);

  step();
  EXPECT_EQ(phase(), 4u);
  end_motion();
  step();
  EXPECT_EQ(log.back(), "motion 1103 4 0");
  EXPECT_EQ(phase(), 5u);

  step();
  EXPECT_EQ(log.back(), "motion 1103 4 0");
  end_motion();
  step();
  EXPECT_EQ(log.back(), "action 17");
  EXPECT_EQ(phase(), 5u);  // the next action change clears it
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(DropTest, BelowTheFloorLandsOnTheFloorInTheSameCall) {
  set_phase(3);
  psp_store_float(COMPANION + 516, -20.0f);
  psp_store_float(COMPANION + 716, 7.25f);
  psp_store_float(COMPANION + 580, -10.0f);
  step();
  EXPECT_EQ(f(516), 7.25f);
  EXPECT_EQ(f(580), 0.0f);
  EXPECT_EQ(phase(), 4u);
}

TEST_F(DropTest, APhaseBeyondTheTableRunsTheLastPhase) {
  psp_store_u32(COMPANION_DROP_PHASE_TABLE + 24, 0x09a7e5e0);  // a word past the table is never read
  for (u32 p : {6u, 200u}) {
    log.clear();
    set_phase(p);
    psp_store_u16(COMPANION + 188, 1);
    step();
    EXPECT_TRUE(log.empty());
    end_motion();
    step();
    EXPECT_EQ(log, (Log{"action 17"}));
    EXPECT_EQ(phase(), p);
  }
}

TEST_F(DropTest, ThePhaseIsReachedThroughTheGamesTable) {
  psp_store_u32(COMPANION_DROP_PHASE_TABLE + 0, PHASE_ENTRIES[4]);  // phase 0 sent to the recover case
  end_motion();
  step();
  EXPECT_EQ(log, (Log{"motion 1103 4 0"}));
  EXPECT_EQ(phase(), 5u);
  log.clear();
  psp_store_u32(COMPANION_DROP_PHASE_TABLE + 20, PHASE_ENTRIES[2]);  // the last phase is read from the table too
  end_motion();
  step();
  EXPECT_EQ(log, (Log{"motion 1106 0 0"}));
}

TEST_F(DropTest, EachPhaseRunsAloneInItsCall) {
  motion_starts_running = false;  // a phase that ran into the next would show here
  const struct { u32 phase; Log log; } cases[] = {
      {0, {"motion 1105 0 0"}}, {1, {}}, {2, {"motion 1106 0 0"}}, {3, {"motion 1101 4 0"}}, {4, {"motion 1103 4 0"}},
  };
  window = 1;
  for (const auto& c : cases) {
    log.clear();
    set_phase(c.phase);
    end_motion();
    step();
    EXPECT_EQ(log, c.log) << c.phase;
    EXPECT_EQ(phase(), c.phase + 1);
  }
}

}  // namespace
