// The top menu's guide pages: page turning with wrap, Circle back, the flag, the drawing.
#include <gtest/gtest.h>

#include <vector>

#include "game/arcade_task/top_menu/top_menu_test_fixture.h"

namespace {

using namespace arcade_top_menu_test;

// The shared end's poll of the load's read, {3, 1}, shows that it ran with the load request.
class ArcadeGuidePagesTest : public TopMenuTest {
 protected:
  // The record numbers are this fixture's own: 1 flag, 2 sound, 3 read poll, 4 window, 5 title, 6
  // information panel, 7 page text. The drawing calls take 4 and up, which PageDrawing uses to
  // filter the log.
  void SetUp() override {
    TopMenuTest::SetUp();
    fake_fn(eb::progress_flag_set::address, [this] { log.push_back({1, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      log.push_back({2, reg(R_A0), reg(R_A1), reg(R_A2)});
    });
    fake_fn(READ_STATUS, [this] {
      log.push_back({3, 1});
      reg(R_V0) = 1;  // still reading
    });
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      // The returned text address carries the requested id, so the title and text records show
      // which message was looked up without a record for the lookup itself.
      reg(R_V0) = 0x09000000 + reg(R_A1);
    });
    fake_fn(at::arcade_msg_window_draw::address, [this] { log.push_back({4, reg(R_A0)}); });
    fake_fn(at::arcade_screen_title_draw::address, [this] { log.push_back({5, reg(R_A1), reg(R_A0)}); });
    fake_fn(at::arcade_choice_info_draw::address, [this] { log.push_back({6, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake_fn(at::arcade_msg_window_text::address, [this] { log.push_back({7, reg(R_A1), reg(R_A0)}); });
  }
  // The records of one page in the order they are drawn. Page texts lie two table entries apart:
  // page 0 uses entry 303 and page 8 entry 319.
  static Log drawing(u32 page) {
    return {{4, TASK}, {5, msg(103), TASK}, {6, TASK, page, 0}, {7, msg(303 + 2 * page), TASK}};
  }
};

TEST_F(ArcadeGuidePagesTest, PagesTurnWithWrapAndCircleGoesBack) {
  // A sound of 0 means that none is expected. Left on page 0 gives -1 and wraps to 8; Right on
  // page 8 gives 9 and wraps to 0.
  struct Case { u32 page, buttons, after, next, sound; } const CASES[] = {
      {0, 0x0080, 8, 8, 23}, {8, 0x0020, 0, 8, 23}, {3, 0x00A0, 2, 8, 23},  // Left wins
      {3, 0x2020, 4, 8, 23},                                               // Right wins over Circle
      {5, 0x2000, 5, 1, 20}, {5, 0, 5, 8, 0}, {5, 0x0001, 5, 8, 0},  // Select is none of them
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.page * 0x10000 + c.buttons);
    psp_store_u8(TASK + ARCADE_TASK_SUB_STEP, c.page);
    psp_store_u8(TASK + ARCADE_TASK_LOAD_REQUEST, 1);
    frame(8, c.buttons);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SUB_STEP), c.after);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), c.next);
    // The flag is set before the buttons are looked at, so its record comes first even in rows
    // without a press.
    Log expected = {{1, STATE, 4}};
    if (c.sound) expected.push_back({2, SOUNDS, 0, c.sound});
    expected.push_back({3, 1});
    // Drawing follows the handler within the same frame. Circle leaves the page alone, so page 5
    // is still drawn while the next state is already 1.
    for (const auto& e : drawing(c.after)) expected.push_back(e);  // the page turned to
    EXPECT_EQ(log, expected);
  }
}

TEST_F(ArcadeGuidePagesTest, PageDrawing) {
  // The first and last page cover both ends of the text table range.
  for (u32 page : {0u, 8u}) {
    psp_store_u8(TASK + ARCADE_TASK_SUB_STEP, page);
    frame(8);
    Log draws;
    for (const auto& e : log) if (e[0] >= 4) draws.push_back(e);
    EXPECT_EQ(draws, drawing(page));
  }
}

}  // namespace
