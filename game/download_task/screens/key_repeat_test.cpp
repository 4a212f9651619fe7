/*
 * Drives dl_key_repeat through guest registers and memory, one call per frame, and checks both its
 * answer in v0 and the counter it leaves behind. The step helper writes the pressed buttons, the
 * two masks and the period, and the counter carries over from one call to the next. Tests that
 * need a late frame write the counter first instead of running up to it.
 */
#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_pad_snapshot.h"
#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/globals.h"

namespace dl = game::download_task;

namespace {

constexpr u32 UI = 0x08A00000;
constexpr u32 UP = 0x10, RIGHT = 0x20, DOWN = 0x40, LEFT = 0x80;

}  // namespace

class KeyRepeatTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    psp_store_u32(DL_PAGE_UI_PTR, UI);
  }
  // A pressed value of 0 stands for a frame with no new press, so the routine counts up from
  // whatever the previous call left.
  u32 step(u32 pressed, u32 a0, u32 a1, u32 period) {
    psp_store_u16(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_PRESSED, static_cast<u16>(pressed));
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    reg(R_A2) = period;
    call(dl::dl_key_repeat::address);
    return reg(R_V0);
  }
  // Sign-extended as in the routine, so a stored 0x8000 reads as -32768.
  s32 counter() { return static_cast<s16>(psp_load_u16(UI + DL_PAGE_UI_STATE_REPEAT_COUNTER)); }
};

TEST_F(KeyRepeatTest, PressThenDelayThenPeriod) {
  psp_store_u16(UI + DL_PAGE_UI_STATE_REPEAT_COUNTER, 40);
  EXPECT_EQ(step(LEFT, LEFT, UP, 10), 1u);
  EXPECT_EQ(counter(), 0);
  // After frame 15 a move needs (frame - 15) to divide by 10: frame 25 gives 10 and moves, 26
  // gives 11 and does not. The counter runs on through each move.
  for (s32 frame = 1; frame <= 46; ++frame) {
    const bool moves = frame == 15 || frame == 25 || frame == 35 || frame == 45;
    EXPECT_EQ(step(0, LEFT, UP, 10), moves ? 1u : 0u) << frame;
    EXPECT_EQ(counter(), frame);
  }
}

TEST_F(KeyRepeatTest, EitherMaskRestartsOtherButtonsDoNot) {
  struct Case {
    u32 pressed;
    u32 result;
    s32 counter;
  };
  // UP and LEFT lie outside both masks passed below, so these presses only count 5 up to 6, still
  // short of the delay.
  const Case cases[] = {{DOWN, 1, 0}, {RIGHT | 0x4000, 1, 0}, {UP, 0, 6}, {LEFT | 0x100, 0, 6}};
  for (const Case& c : cases) {
    psp_store_u16(UI + DL_PAGE_UI_STATE_REPEAT_COUNTER, 5);
    EXPECT_EQ(step(c.pressed, RIGHT, DOWN, 10), c.result) << c.pressed;
    EXPECT_EQ(counter(), c.counter) << c.pressed;
  }
}

TEST_F(KeyRepeatTest, PeriodFiveAndPeriodZero) {
  psp_store_u16(UI + DL_PAGE_UI_STATE_REPEAT_COUNTER, 15);
  EXPECT_EQ(step(0, UP, UP, 5), 0u);  // 16
  // Frames 17 to 19 leave remainders 2 to 4; 20 - 15 = 5 then divides.
  for (int i = 0; i < 3; ++i) step(0, UP, UP, 5);
  EXPECT_EQ(step(0, UP, UP, 5), 1u);  // 20
  psp_store_u16(UI + DL_PAGE_UI_STATE_REPEAT_COUNTER, 14);
  EXPECT_EQ(step(0, UP, UP, 0), 1u);  // 15 needs no division
  for (int i = 0; i < 20; ++i) EXPECT_EQ(step(0, UP, UP, 0), 0u) << i;
}

TEST_F(KeyRepeatTest, CounterWrapsAndCountsBackUp) {
  // 32767 + 1 is stored as 0x8000, a negative count below the delay, so even a period of 1 gives
  // no move.
  psp_store_u16(UI + DL_PAGE_UI_STATE_REPEAT_COUNTER, 32767);
  EXPECT_EQ(step(0, UP, UP, 1), 0u);
  EXPECT_EQ(counter(), -32768);
  psp_store_u16(UI + DL_PAGE_UI_STATE_REPEAT_COUNTER, 0xFFFF);  // -1
  EXPECT_EQ(step(0, UP, UP, 1), 0u);
  EXPECT_EQ(counter(), 0);
  psp_store_u16(UI + DL_PAGE_UI_STATE_REPEAT_COUNTER, 30);
  EXPECT_EQ(step(0, UP, UP, -4), 1u);  // 31 - 15 = 16: a negative period divides too
  EXPECT_EQ(step(0, UP, UP, -3), 0u);  // 17
  EXPECT_EQ(step(0, UP, UP, -3), 1u);  // 18
}
