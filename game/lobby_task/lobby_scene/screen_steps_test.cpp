// The confirm/cancel, yes/no and timer steps of the lobby's list screens.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/lobby_task/lobby_scene/item_screen_test_fixture.h"

namespace {

namespace lt = game::lobby_task;

// Drives the shared list-screen steps one call at a time with a chosen pad value, then checks the
// step result, the ItemScreen fields and the sounds asked for. The cursor arithmetic is faked and
// its arguments are recorded in wraps, so these tests cover which cursor byte is moved and not how
// it wraps. Results read 0 for confirmed, 2 for running and 3 for cancelled.
constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000, LEFT = 0x80, RIGHT = 0x20, UP = 0x10, DOWN = 0x40;

class ScreenStepsTest : public ItemScreenTest {
 protected:
  void SetUp() override {
    ItemScreenTest::SetUp();
    fake_fn(lt::cursor_step_wrap::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT);
      wraps.push_back({reg(R_A1), reg(R_A2)});
      // Cursor 10 gives 0x10B, of which the step must store 0x0B.
      reg(R_V0) = 0x100 | (reg(R_A1) + 1);  // only the low byte is kept
    });
  }
  struct Wrap {
    u32 cursor, count;
    bool operator==(const Wrap& o) const { return cursor == o.cursor && count == o.count; }
  };
  std::vector<Wrap> wraps;
};

TEST_F(ScreenStepsTest, ConfirmCancelStepConfirmsCancelsOrMovesTheStepsCursor) {
  psp_store_u8(SCREEN + ITEM_SCREEN_MENU_COUNT, 3);
  // Steps 0, 4 and 5 lie outside the range 1 to 3 that owns a cursor, so they must neither call
  // the wrap routine nor change a byte.
  for (u32 step = 0; step < 6; ++step) {
    SCOPED_TRACE(step);
    psp_store_u8(SCREEN + ITEM_SCREEN_STEP, step);
    // The bytes start at 10, 20 and 30, so the recorded cursor tells which one was read: step 2
    // must record 20 and leave 21.
    for (u32 b = 0; b < 3; ++b) psp_store_u8(SCREEN + ITEM_SCREEN_MODE + b, 10 * (b + 1));
    wraps.clear();
    pad = DOWN;
    EXPECT_EQ(run(lt::confirm_cancel_step::address), 2u);
    for (u32 b = 0; b < 3; ++b) {
      const bool moved = step == b + 1;
      EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_MODE + b), 10 * (b + 1) + (moved ? 1u : 0u)) << b;
    }
    const std::vector<Wrap> want = step >= 1 && step <= 3 ? std::vector<Wrap>{{10 * step, 3}} : std::vector<Wrap>{};
    EXPECT_EQ(wraps, want);
  }
  EXPECT_TRUE(sounds().empty());

  psp_store_u8(SCREEN + ITEM_SCREEN_STEP, 1);
  // Zeroed so that the 6 found below can only come from the confirm.
  psp_store_u32(SCREEN + ITEM_SCREEN_TIMER, 0);
  pad = CROSS | CIRCLE | DOWN;  // cross wins over everything
  EXPECT_EQ(run(lt::confirm_cancel_step::address), 0u);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_TIMER), 6u);
  pad = CIRCLE | UP;
  EXPECT_EQ(run(lt::confirm_cancel_step::address), 3u);
  EXPECT_EQ(sounds(), (std::vector<u32>{0, 3}));
  // Still the 10 seeded in the last loop pass: with step 1 active, cross and circle each kept the
  // direction held beside them from moving the cursor.
  EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_MODE), 10u);
}

TEST_F(ScreenStepsTest, YesNoStepAnswersByTheChoice) {
  const struct {
    u32 choice, pad, result, choice_after;
    std::vector<u32> sounds;
  } cases[] = {
      {0, CROSS, 0, 0, {}},
      {1, CROSS, 3, 1, {3}},
      {0, CROSS | CIRCLE, 0, 0, {}},   // circle ignored beside cross
      {1, CROSS | CIRCLE, 3, 1, {3}},
      {0, CIRCLE, 2, 1, {3}},          // a first circle moves to no
      {1, CIRCLE, 3, 1, {3}},          // a second cancels
      {1, LEFT, 2, 0, {1}},
      {0, LEFT, 2, 0, {}},
      {0, RIGHT, 2, 1, {1}},
      {1, RIGHT, 2, 1, {}},
      {0, LEFT | RIGHT, 2, 0, {}},     // left is asked first
      {1, UP | DOWN, 2, 1, {}},
      {0, 0, 2, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pad);
    // Emptied for each row so that sounds() reports that row's press alone.
    call_log.clear();
    psp_store_u8(SCREEN + ITEM_SCREEN_CHOICE, c.choice);
    pad = c.pad;
    EXPECT_EQ(run(lt::yes_no_step::address), c.result);
    EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_CHOICE), c.choice_after);
    EXPECT_EQ(sounds(), c.sounds);
  }
}

TEST_F(ScreenStepsTest, TimersFireOnTheSixthCallAndRestart) {
  for (u32 routine : std::initializer_list<u32>{lt::screen_timer_tick::address, lt::screen_timer_tick_b::address}) {
    psp_store_u32(SCREEN + ITEM_SCREEN_TIMER, 6);
    std::vector<u32> fired;
    // From 6, the sixth call fires and restarts the timer at 6, the twelfth fires again, and the
    // thirteenth leaves 5.
    for (int i = 0; i < 13; ++i) {
      // Refilled before each call to show that the row is cleared only on a call that fires.
      psp_store_u16(SCREEN + ITEM_SCREEN_ROW, 5);
      fired.push_back(run(routine));
      EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ROW), fired.back() ? 0u : 5u);
    }
    EXPECT_EQ(fired, (std::vector<u32>{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_TIMER), 5u);
    // A timer written with 0 goes negative and never fires.
    psp_store_u32(SCREEN + ITEM_SCREEN_TIMER, 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(run(routine), 0u);
    // The count passes 0 without firing, since only a value of 1 before the decrement fires; eight
    // calls from 0 wrap to 0xFFFFFFF8, which is -8.
    EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_TIMER), 0xFFFFFFF8u);
  }
}

}  // namespace
