// The random streams: the step's values and cycle, seeding, the zero state and the kept stream.
#include <gtest/gtest.h>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

constexpr u32 RANDOM16 = 0x088900c4;
constexpr u32 RANDOM_SEED = 0x08890080;
constexpr u32 RANDOM_STATE_RESTORE = 0x088900a0;
constexpr u32 RANDOM16_KEPT = 0x08890114;

constexpr u32 WORK_AREA = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A80000;

class RandomTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  }
  static u32 state(u32 stream) { return psp_load_u16(WORK_AREA + WORK_AREA_RANDOM_STATES + 2 * stream); }
  static void set_state(u32 stream, u32 x) { psp_store_u16(WORK_AREA + WORK_AREA_RANDOM_STATES + 2 * stream, x); }
  u32 draw(u32 stream) {
    reg(R_A0) = WORK_AREA;
    reg(R_A1) = stream;
    call(RANDOM16);
    return reg(R_V0);
  }
};

TEST_F(RandomTest, StreamRunsFromOneAndCyclesIn5400Steps) {
  const u32 EXPECTED[] = {176, 30976, 26647, 49099, 13508, 24340};
  for (u32 start : {0u, 1u}) {  // 0 stands for 1
    SCOPED_TRACE(start);
    set_state(1, start);
    for (u32 v : EXPECTED) EXPECT_EQ(draw(1), v);
  }
  set_state(1, 1);
  u32 steps = 0;
  do {
    ++steps;
  } while (draw(1) != 1 && steps < 70000);
  EXPECT_EQ(steps, 5400u);
  EXPECT_EQ(state(0), 0u);  // other streams untouched
  EXPECT_EQ(state(2), 0u);
}

TEST_F(RandomTest, SeedUsesTheLowByteForStreamsZeroAndOne) {
  set_state(2, 777);
  reg(R_A0) = WORK_AREA;
  reg(R_A1) = 0x1FF;
  call(RANDOM_SEED);
  EXPECT_EQ(state(0), 255u);
  EXPECT_EQ(state(1), 255u);
  EXPECT_EQ(state(2), 777u);
  EXPECT_EQ(draw(0), 44880u);  // 255 * 176 mod 65363
}

TEST_F(RandomTest, StateAtTheModulusStepsToZeroThenActsAsOne) {
  set_state(0, 65363);
  EXPECT_EQ(draw(0), 0u);
  EXPECT_EQ(guest_regs.lo, 176u);  // the divide's quotient: 65363 * 176 / 65363
  EXPECT_EQ(draw(0), 176u);
  // Stream numbers are not checked: stream 3 is the halfword after stream 2.
  psp_store_u16(WORK_AREA + WORK_AREA_RANDOM_STATES + 6, 2);
  EXPECT_EQ(draw(3), 352u);
}

TEST_F(RandomTest, KeptStreamLandsInTheWorkAreaAndGameState) {
  set_state(2, 1);
  reg(R_A0) = WORK_AREA;
  call(RANDOM16_KEPT);
  EXPECT_EQ(reg(R_V0), 176u);
  EXPECT_EQ(state(2), 176u);
  EXPECT_EQ(psp_load_u16(GAME_STATE + GAME_STATE_RANDOM_KEPT), 176u);
  // Restoring copies the kept state back (a0 is not read).
  psp_store_u16(GAME_STATE + GAME_STATE_RANDOM_KEPT, 30976);
  reg(R_A0) = 0;
  call(RANDOM_STATE_RESTORE);
  EXPECT_EQ(state(2), 30976u);
}

}  // namespace
