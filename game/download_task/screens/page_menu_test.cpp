/*
 * Drives one step of the page menu in emulated guest memory and checks which option line it ends
 * on and which routines it calls. The fixture points the screens at a task state and a UI record,
 * and replaces the routines the step calls with fakes that write to one shared log, so a single
 * comparison covers both the calls and their order. A test sets cursor, counter and pad, calls
 * step(), then reads the log and the record back.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_pad_snapshot.h"
#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace dl = game::download_task;

namespace {

// Guest address for the page UI record; SetUp stores it in DL_PAGE_UI_PTR, so the menu step and
// the accessors below work on the same bytes.
constexpr u32 UI = 0x08A00000;
constexpr u32 UP = 0x10, DOWN = 0x40, START = 0x08, CROSS = 0x4000;

}  // namespace

class PageMenuTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  // Returned by the key repeat fake, which reads it at call time. The default 1 lets a held button
  // move the cursor on every step.
  u32 repeat = 1;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    psp_store_u32(DL_SCREEN_STATE_PTR, DL_TASK_STATE);
    psp_store_u32(DL_PAGE_UI_PTR, UI);
    fake_fn(dl::dl_service_call::address, [this] { log.push_back("op " + std::to_string(reg(R_A0))); });
    fake_fn(dl::dl_key_repeat::address, [this] {
      log.push_back("repeat " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                    std::to_string(reg(R_A2)));
      reg(R_V0) = repeat;
    });
    fake_fn(dl::dl_state_b1853_clear::address, [this] { log.push_back("clear"); });
    fake_fn(dl::dl_request_url_set::address, [this] {
      // The address is checked here and not logged, so the expected logs need only the word "url".
      EXPECT_EQ(reg(R_A0), DL_START_URL);
      log.push_back("url");
    });
    fake_fn(dl::dl_view_restart::address, [this] { log.push_back("restart"); });
    fake_fn(dl::dl_page_reload::address, [this] { log.push_back("reload"); });
    fake_fn(dl::dl_view_exit::address, [this] { log.push_back("exit"); });
  }
  // Writes the first pad snapshot. Level 0 leaves the menu to the buttons, 1 and 2 let the stick
  // move it, and 3 makes it do nothing. The narrowing keeps negative stick values as two's
  // complement bytes: -1 is stored as 0xFF.
  void pad(u32 held, u32 pressed, u32 level = 0, s32 ay = 0) {
    psp_store_u16(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_BUTTONS, static_cast<u16>(held));
    psp_store_u16(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_PRESSED, static_cast<u16>(pressed));
    psp_store_u8(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_LEVEL, static_cast<u8>(level));
    psp_store_u8(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_STICK_Y, static_cast<u8>(ay));
  }
  void cursor(u32 c) { psp_store_u8(UI + DL_PAGE_UI_STATE_OPTION_LINE, static_cast<u8>(c)); }
  u32 cursor() { return psp_load_u8(UI + DL_PAGE_UI_STATE_OPTION_LINE); }
  // Read as signed because the counter can be negative: 0xFFF5 comes back as -11.
  s32 counter() { return static_cast<s16>(psp_load_u16(UI + DL_PAGE_UI_STATE_REPEAT_COUNTER)); }
  void counter(u32 v) { psp_store_u16(UI + DL_PAGE_UI_STATE_REPEAT_COUNTER, static_cast<u16>(v)); }
  void step() {
    // Cleared first, so the log holds the calls of the latest step alone.
    log.clear();
    call(dl::dl_page_menu_step::address);
  }
};

TEST_F(PageMenuTest, CrossRunsTheItem) {
  struct Case {
    u32 cursor, hold;
    std::vector<std::string> log;
  };
  // With the countdown at 3, items 1 and 2 give their sound and nothing else, while items 3 and 4
  // act regardless of it.
  const Case cases[] = {
      {1, 0, {"op 4", "url", "clear", "restart"}},
      {2, 0, {"op 4", "clear", "reload"}},
      {3, 0, {"op 4", "exit"}},
      {4, 0, {"op 4", "clear"}},
      {1, 3, {"op 4"}},
      {2, 3, {"op 4"}},
      {3, 3, {"op 4", "exit"}},
      {4, 3, {"op 4", "clear"}},
  };
  for (const Case& c : cases) {
    cursor(c.cursor);
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_START_COUNTDOWN, static_cast<u8>(c.hold));
    // DOWN is held as well, so a step that ran on into the movement code would log a repeat and
    // shift the cursor.
    pad(DOWN, CROSS);
    step();
    EXPECT_EQ(log, c.log) << c.cursor << " " << c.hold;
    EXPECT_EQ(cursor(), c.cursor);  // the item returns without moving the cursor
  }
}

TEST_F(PageMenuTest, CrossWhileBusyOnlySounds) {
  // Page state 8 has to block item 1 just as a running countdown does.
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_PAGE_STATE, 8);
  cursor(1);
  pad(DOWN, CROSS);
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"op 4"}));
  EXPECT_EQ(cursor(), 1u);
}

TEST_F(PageMenuTest, CrossOutsideTheItemsMovesTheCursor) {
  for (u32 c : {0u, 5u}) {
    cursor(c);
    pad(DOWN, CROSS);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"op 4", "repeat 32 64 10", "op 6"})) << c;
    EXPECT_EQ(cursor(), 1u) << c;  // 0 + 1 and 5 + 1 = 6 both bring it to 1
  }
}

TEST_F(PageMenuTest, StartClearsAndMoves) {
  cursor(1);
  // With both pressed, START comes before CROSS: op 5 is logged and op 4 is not. The step then
  // goes on to the movement, where UP takes the cursor from 1 round to 4.
  pad(UP, START | CROSS);
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"op 5", "clear", "repeat 128 16 10", "op 6"}));
  EXPECT_EQ(cursor(), 4u);
}

TEST_F(PageMenuTest, ButtonsWrap) {
  cursor(1);
  pad(UP, 0);
  step();
  EXPECT_EQ(cursor(), 4u);
  pad(DOWN, 0);
  step();
  EXPECT_EQ(cursor(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"repeat 32 64 10", "op 6"}));
  pad(UP | DOWN, 0);  // up is looked at first
  cursor(3);
  step();
  EXPECT_EQ(cursor(), 2u);
}

TEST_F(PageMenuTest, ButtonsWaitForTheRepeatAndIdleClearsTheCounter) {
  repeat = 0x100;  // only the low byte counts
  cursor(2);
  pad(DOWN, 0);
  step();
  EXPECT_EQ(cursor(), 2u);
  EXPECT_EQ(log, (std::vector<std::string>{"repeat 32 64 10"}));
  // A nonzero start value, so that the 0 expected after the idle step proves a write.
  counter(9);
  pad(0x20 | 0x80, 0);  // sideways buttons are not looked at
  step();
  EXPECT_EQ(counter(), 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(cursor(), 2u);
}

TEST_F(PageMenuTest, StickMovesEveryTenthFrameAndSoundsEveryFrame) {
  cursor(2);
  counter(0);
  pad(0, 0, 2, 100);
  // Twenty frames hold two moves, at frames 10 and 20, which bring the cursor from 2 to 4. The
  // counter returns to 0 on each of them.
  for (u32 frame = 1; frame <= 20; ++frame) {
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"op 6"})) << frame;
    EXPECT_EQ(counter(), frame % 10 == 0 ? 0 : static_cast<s32>(frame % 10)) << frame;
  }
  EXPECT_EQ(cursor(), 4u);
  pad(0, 0, 2, -1);
  // One short of ten, so the next step moves at once: 9 + 1 = 10, and the negative stick value
  // takes the cursor from 4 to 3.
  counter(9);
  step();
  EXPECT_EQ(cursor(), 3u);
  counter(1001);  // past the limit the count starts over
  step();
  EXPECT_EQ(counter(), 1);
  EXPECT_EQ(cursor(), 3u);
  counter(999);  // 1000 divides by ten
  step();
  EXPECT_EQ(counter(), 0);
  EXPECT_EQ(cursor(), 2u);
  counter(1000);  // still below the limit
  step();
  EXPECT_EQ(counter(), 1001);
  step();
  EXPECT_EQ(counter(), 1);  // 1001 -> 0 -> 1
  EXPECT_EQ(cursor(), 2u);
  counter(0xFFF5);          // -11: -10 divides by ten
  step();
  EXPECT_EQ(counter(), 0);
  EXPECT_EQ(cursor(), 1u);
}

TEST_F(PageMenuTest, StickSidewaysDoesNothing) {
  cursor(2);
  counter(5);
  // UP is held and the counter is 5, yet neither counts: level 3 must skip the button movement and
  // also the counter reset that an idle pad gets at level 0.
  pad(UP, 0, 3, 0);
  step();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(counter(), 5);
  EXPECT_EQ(cursor(), 2u);
}

TEST_F(PageMenuTest, StickWrapsBothWays) {
  cursor(4);
  // Primed to 9 so that a single step moves: 4 + 1 = 5 wraps to 1, and below 1 - 1 = 0 wraps to 4.
  counter(9);
  pad(0, 0, 1, 5);
  step();
  EXPECT_EQ(cursor(), 1u);
  counter(9);
  pad(0, 0, 1, -5);
  step();
  EXPECT_EQ(cursor(), 4u);
}

TEST_F(PageMenuTest, SmallStateRoutines) {
  call(dl::dl_state_b1855_set::address);
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_TEXT_ENTRY_REQUEST), 1u);
  // Nonzero beforehand, so the 0 read back shows that the routine clears the dialog byte.
  psp_store_u8(UI + DL_PAGE_UI_STATE_DIALOG, 5);
  call(dl::dl_state_b1856_set::address);
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_PANEL_REQUEST), 1u);
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_POINTER_REQUEST), 1u);
  EXPECT_EQ(psp_load_u8(UI + DL_PAGE_UI_STATE_DIALOG), 0u);
  // A marker in the result register; both empty routines must leave it as it is.
  reg(R_V0) = 77;
  call(dl::dl_menu_nop_a::address);
  call(dl::dl_menu_nop_b::address);
  EXPECT_EQ(reg(R_V0), 77u);
}
