// The upgrade list's pad step: its buttons, the hold flag, the views, the detail panel by select
// or by itself, and the panel closed when the selected index changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_sound.h"
#include "game/lobby_task/talk_window/workshop_test_fixture.h"
#include "game_records/eboot/game_state.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;
using Log = std::vector<std::string>;

// Drives the upgrade list's pad step one call at a time against a screen record in guest memory,
// with the routines it calls replaced by doubles. Each test sets fields or double answers, calls
// input with a button mask, then checks the returned code, the ordered log of calls and the fields
// left behind. Screen memory is kept from one input to the next within a test, so later
// expectations build on earlier presses, while the log starts afresh each time.
constexpr u32 MENU = 0x08D40000;

// Four entries with the second selected. The members at the end are the doubles' answers and are
// read at call time, so a test can change them between presses.
class UpgradeListInputTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(SCREEN + ITEM_SCREEN_COUNT, 4);
    // Index and row must agree at the start, since the step rebuilds the index from the row; a
    // mismatch would look like a new selection and log an extra request and clear.
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 1);
    psp_store_u16(SCREEN + ITEM_SCREEN_ROW, 1);
    // Each copy carries its row number, so the value found later tells which row it was taken
    // from.
    for (u32 r = 0; r < 4; ++r) psp_store_u16(SCREEN + ITEM_SCREEN_STATUS_COPIES + 2 * r, 0x100 + r);
    entry_state(0);
    // The upper half is filled on purpose: the step has to cut it off before testing the buttons.
    fake_fn(eb::buttons_unless_blocked::address, [this] { reg(R_V0) = 0x77770000 | pad; });
    stub(lt::list_panel_update::address, "update");
    fake_fn(lt::list_panel_active::address, [this] { reg(R_V0) = panel_active; });
    // Acts out a request by leaving mode 1 and step 0. The step of 1 expected after an automatic
    // opening therefore holds only if the code stores it after this call.
    logged_line(lt::list_panel_request::address, "request", {}, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      psp_store_u8(SCREEN + ITEM_SCREEN_PREVIEW_MODE, 1);
      psp_store_u8(SCREEN + ITEM_SCREEN_PREVIEW_STEP, 0);
    });
    fake_fn(lt::ui_requests_idle::address, [this] { reg(R_V0) = idle; });
    stub(lt::lobby_menu_sound::address, "sound", true);
    stub(lt::slots6_clear::address, "clear");
    stub(lt::upgrade_detail_refresh::address, "detail");
    fake_fn(lt::equip_class_takes_slots::address, [this] {
      EXPECT_EQ(reg(R_A1), 6u);
      EXPECT_EQ(reg(R_A2), 70u);
      reg(R_V0) = takes;
    });
    // Moves down one row whichever arrow was pressed, wrapping from 3 to 0; the tests depend on a
    // move happening, not on its direction.
    logged_line(eb::menu_cursor_input::address, "cursor", {}, [this] {
      EXPECT_EQ(reg(R_A1), SCREEN + ITEM_SCREEN_ROW);
      EXPECT_EQ(reg(R_A3), 4u);
      psp_store_u8(reg(R_A1), (psp_load_u8(reg(R_A1)) + 1) % 4);
    });
    // Logs the fourth argument, the page count, so the line reads "across 5" for five pages.
    logged_line(eb::menu_context_input_b::address, "across", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A1), SCREEN + ITEM_SCREEN_DETAIL_PAGE);
    });
  }
  static void entry_state(u32 mark) {
    // One entry size past the start of the array is entry 1, the one selected in SetUp.
    const u32 e = SCREEN + ITEM_SCREEN_ENTRY_ARRAY + ITEM_LIST_ENTRY_SIZE;
    psp_store_u16(e + ITEM_LIST_ENTRY_MARK, mark);
    psp_store_u16(e + ITEM_LIST_ENTRY_KIND, 6);
    psp_store_u16(e + ITEM_LIST_ENTRY_ITEM, 70);
  }
  u32 input(u32 buttons) {
    clear_log();
    pad = buttons;
    reg(R_A0) = SCREEN;
    call(lt::upgrade_list_input::address);
    return reg(R_V0);
  }
  static void view(u32 v) { psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, v); }
  static u32 view() { return u8_at(ITEM_SCREEN_DETAIL_LEVEL); }
  static void auto_panel(u32 on) { psp_store_u8(STATE + GAME_STATE_AUTO_PREVIEW, on); }
  u32 pad = 0, panel_active = 0, idle = 1, takes = 0;
};

TEST_F(UpgradeListInputTest, AnOpenPanelTakesNoInputUnlessItOpensByItself) {
  panel_active = 1;
  EXPECT_EQ(input(PAD_CROSS), 2u);
  // The update alone in the log shows that cross was dropped without a sound.
  EXPECT_EQ(lines(), (Log{"update"}));
  auto_panel(1);
  EXPECT_EQ(input(PAD_CROSS), 0u);
}

TEST_F(UpgradeListInputTest, CrossAndCircle) {
  EXPECT_EQ(input(PAD_CROSS), 0u);
  EXPECT_EQ(lines(), (Log{"update", "sound a1=0"}));
  // A nonzero mark turns the same press into a refusal.
  entry_state(1);
  EXPECT_EQ(input(PAD_CROSS), 1u);
  EXPECT_EQ(lines(), (Log{"update", "sound a1=7"}));
  EXPECT_EQ(input(PAD_CIRCLE), 3u);
  // 0x20 is the hold flag: this circle only clears it, where the one before left the list.
  psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x20);
  EXPECT_EQ(input(PAD_CIRCLE), 2u);
  EXPECT_EQ(word_at(ITEM_SCREEN_FLAGS), 0u);
  view(2);
  EXPECT_EQ(input(PAD_CIRCLE), 2u);
  EXPECT_EQ(view(), 1u);
  EXPECT_EQ(lines(), (Log{"update", "sound a1=3", "detail"}));
  // On an empty list cross falls through to the running result, but circle in view 0 still leaves.
  psp_store_u32(SCREEN + ITEM_SCREEN_COUNT, 0);
  EXPECT_EQ(input(PAD_CROSS), 2u);
  view(0);
  EXPECT_EQ(input(PAD_CIRCLE), 3u);
}

TEST_F(UpgradeListInputTest, TheCursorMovesInViewZeroAndClosesThePanel) {
  takes = 1;
  psp_store_u8(SCREEN + ITEM_SCREEN_PREVIEW_SHOWN, 1);
  EXPECT_EQ(input(PAD_DOWN), 2u);
  // The row goes from 1 to 2, so the rebuilt index differs from the saved 1 and the request and
  // clear follow the cursor.
  EXPECT_EQ(lines(), (Log{"update", "cursor", "request", "clear"}));
  EXPECT_EQ(word_at(ITEM_SCREEN_INDEX), 2u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PREVIEW_PARAMETER), 0x102u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_PREVIEW_SHOWN), 0u);
  EXPECT_EQ(a0_of("clear"), QUEUE);
  // In view 1 the arrows swap roles: up is ignored and left turns pages. Back in view 0, right is
  // ignored.
  view(1);
  EXPECT_EQ(input(PAD_UP), 2u);
  EXPECT_EQ(lines(), (Log{"update"}));
  psp_store_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGES, 5);
  EXPECT_EQ(input(PAD_LEFT), 2u);
  EXPECT_EQ(lines(), (Log{"update", "across 5"}));
  view(0);
  EXPECT_EQ(input(PAD_RIGHT), 2u);
  EXPECT_EQ(lines(), (Log{"update"}));
}

TEST_F(UpgradeListInputTest, SquareAndR) {
  // Three presses go round all the views and end at 0, where the slot-taking case below has to
  // start.
  for (u32 v : {1u, 2u, 0u}) {
    EXPECT_EQ(input(PAD_SQUARE), 2u);
    EXPECT_EQ(view(), v);
    EXPECT_EQ(lines(), (Log{"update", "sound a1=14", "detail"}));
  }
  takes = 1;
  input(PAD_SQUARE);
  EXPECT_EQ(view(), 1u);
  input(PAD_SQUARE);
  EXPECT_EQ(view(), 0u);
  EXPECT_EQ(input(PAD_R), 2u);  // a class that takes slots: no hold
  EXPECT_EQ(word_at(ITEM_SCREEN_FLAGS), 0u);
  takes = 0;
  EXPECT_EQ(input(PAD_R), 2u);
  EXPECT_EQ(word_at(ITEM_SCREEN_FLAGS), 0x20u);
  EXPECT_EQ(input(PAD_SQUARE), 2u);  // square clears the hold
  EXPECT_EQ(word_at(ITEM_SCREEN_FLAGS), 0u);
  // Mark 2 is the empty entry. The view is put back to 0 because the last square left it at 1,
  // which alone would have stopped R.
  entry_state(2);
  view(0);
  EXPECT_EQ(input(PAD_SQUARE), 2u);
  EXPECT_EQ(input(PAD_R), 2u);
  EXPECT_EQ(view(), 0u);
  EXPECT_EQ(word_at(ITEM_SCREEN_FLAGS), 0u);
}

TEST_F(UpgradeListInputTest, TheDetailPanelBySelectOrByItself) {
  psp_store_u8(SCREEN + ITEM_SCREEN_PREVIEW_MODE, 1);
  psp_store_u8(SCREEN + ITEM_SCREEN_PREVIEW_STEP, 0);
  EXPECT_EQ(input(PAD_SELECT), 2u);
  EXPECT_EQ(lines(), (Log{"update", "sound a1=19"}));
  EXPECT_EQ(u8_at(ITEM_SCREEN_PREVIEW_STEP), 1u);
  psp_store_u8(SCREEN + ITEM_SCREEN_PREVIEW_MODE, 0);
  EXPECT_EQ(input(PAD_SELECT), 2u);
  EXPECT_EQ(lines(), (Log{"update", "sound a1=3", "request"}));
  // Without select and with the setting off, an idle step requests nothing.
  EXPECT_EQ(input(0), 2u);
  EXPECT_EQ(lines(), (Log{"update"}));
  auto_panel(1);
  psp_store_u8(SCREEN + ITEM_SCREEN_PREVIEW_SHOWN, 0);
  EXPECT_EQ(input(0), 2u);
  EXPECT_EQ(lines(), (Log{"update", "request", "clear"}));
  EXPECT_EQ(u8_at(ITEM_SCREEN_PREVIEW_SHOWN), 1u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_PREVIEW_STEP), 1u);
  EXPECT_EQ(a0_of("clear"), QUEUE);
  EXPECT_EQ(input(0), 2u);  // once per selection
  EXPECT_EQ(lines(), (Log{"update"}));
  idle = 0;
  // Clearing the shown byte leaves the pending requests as the only thing that can stop the panel
  // here.
  psp_store_u8(SCREEN + ITEM_SCREEN_PREVIEW_SHOWN, 0);
  EXPECT_EQ(input(PAD_SELECT), 2u);
  EXPECT_EQ(lines(), (Log{"update"}));
  idle = 1;
  // 0x10 is the comparing flag; with requests idle again it is what keeps the panel shut.
  psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x10);
  EXPECT_EQ(input(PAD_SELECT), 2u);
  EXPECT_EQ(lines(), (Log{"update"}));
}

}  // namespace
