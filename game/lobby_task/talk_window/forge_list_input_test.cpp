// The forge side's first list pad step: buttons, digits, views, the type filter, the panel, and
// the refused confirm of an empty list.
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

// SOUNDS is checked again in the sound effect fake, which expects the manager's stored address as
// its first argument.
constexpr u32 MENU = 0x08D40000, SOUNDS = 0x08D30000;

// Runs forge_list_input on a made-up screen of 20 entries, with the game functions it calls
// replaced by fakes. Some fakes write a line to the log and others only return a value, so lines()
// gives the order of the logged calls alone. Screen fields live in guest memory and carry over
// from one press to the next within a test. The result tells the presses apart: cross gives 0 or 1
// by the entry's mark, circle on the plain list gives 3, and the other presses checked here give
// 2.
class ForgeListInputTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    // 20 entries at eight rows a page make the three pages set below: 8, 8 and 4 rows.
    psp_store_u32(SCREEN + ITEM_SCREEN_COUNT, 20);
    psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE, 2);
    psp_store_u16(SCREEN + ITEM_SCREEN_PAGES, 3);
    // The upper half is filled on purpose: the result is nonzero even with no button down, so only
    // the low 16 bits may be read as buttons.
    fake_fn(eb::buttons_unless_blocked::address, [this] { reg(R_V0) = 0x66660000 | pad; });
    // Page 1 gives 8 because 20 >= 16, page 2 gives 4 because 20 < 24. The 20 is fixed here and
    // does not follow ITEM_SCREEN_COUNT.
    fake_fn(lt::list_page_row_count::address, [this] {
      const u32 page = psp_load_u16(SCREEN + ITEM_SCREEN_PAGE);
      reg(R_V0) = 20 >= (page + 1) * 8 ? 8 : 4;
    });
    stub(lt::list_panel_update::address, "update");
    fake_fn(lt::list_panel_active::address, [this] { reg(R_V0) = panel_active; });
    // The fake resets the step to 0, so a step of 1 after the call must have been written after
    // the request.
    logged_line(lt::list_panel_request::address, "request", {}, [this] {
      psp_store_u8(SCREEN + ITEM_SCREEN_PREVIEW_MODE, 1);
      psp_store_u8(SCREEN + ITEM_SCREEN_PREVIEW_STEP, 0);
    });
    fake_fn(lt::ui_requests_idle::address, [this] { reg(R_V0) = 1; });
    stub(lt::lobby_menu_sound::address, "sound", true);
    stub(lt::slots6_clear::address, "clear");
    stub(lt::forge_detail_refresh::address, "detail");
    // The checks run inside the call, so the position must already be cleared when the rebuild
    // starts, not just by the end of the press.
    logged_line(lt::equip_list_build_k04::address, "rebuild", {}, [this] {  // the list rebuilt from its first entry
      EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_BOX_PAGE), 0u);
      EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGE), 0u);
      EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ROW), 0u);
      EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_INDEX), 0u);
    });
    logged_line(eb::sound_effect_request::address, "effect", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 0u);
    });
    fake_fn(lt::equip_id_over_1500::address, [this] { reg(R_V0) = reg(R_A1) > 1500 ? 1 : 0; });
    // Steps the byte at a1 within a3 values and wraps at both ends: 3 of 4 going down becomes 0,
    // and 0 going up becomes 3. Whatever lacks PAD_UP counts as down, so a call without a
    // direction would move the cursor too.
    fake_fn(eb::menu_cursor_input::address, [this] {
      const int by = (reg(R_A2) & PAD_UP) != 0 ? -1 : 1;
      const int v = static_cast<int>(psp_load_u8(reg(R_A1))) + by;
      psp_store_u8(reg(R_A1), static_cast<u32>(v < 0 ? static_cast<int>(reg(R_A3)) - 1 : v >= static_cast<int>(reg(R_A3)) ? 0 : v));
    });
    // The same stepping for left and right, where whatever lacks PAD_LEFT counts as right.
    fake_fn(eb::menu_context_input_b::address, [this] {
      const int by = (reg(R_A2) & PAD_LEFT) != 0 ? -1 : 1;
      const int v = static_cast<int>(psp_load_u8(reg(R_A1))) + by;
      psp_store_u8(reg(R_A1), static_cast<u32>(v < 0 ? static_cast<int>(reg(R_A3)) - 1 : v >= static_cast<int>(reg(R_A3)) ? 0 : v));
    });
    entry(0, 0, 10);
  }
  static void entry(u32 index, u32 mark, u32 id) {
    const u32 e = SCREEN + ITEM_SCREEN_ENTRY_ARRAY + ITEM_LIST_ENTRY_SIZE * index;
    psp_store_u16(e + ITEM_LIST_ENTRY_MARK, mark);
    psp_store_u16(e + ITEM_LIST_ENTRY_ITEM, id);
  }
  // The log is cleared first, so lines() afterwards covers this one press only.
  u32 input(u32 buttons) {
    clear_log();
    pad = buttons;
    reg(R_A0) = SCREEN;
    call(lt::forge_list_input::address);
    return reg(R_V0);
  }
  // Keeps the index in step with page and row, as at(1, 6) gives 14; a stale index would look like
  // a cursor move and bring a panel request.
  static void at(u32 page, u32 row) {
    psp_store_u16(SCREEN + ITEM_SCREEN_PAGE, page);
    psp_store_u16(SCREEN + ITEM_SCREEN_ROW, row);
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 8 * page + row);
  }
  static u32 view() { return u8_at(ITEM_SCREEN_DETAIL_LEVEL); }
  // Read by the fakes at call time, so a test can change them between presses.
  u32 pad = 0, panel_active = 0;
};

TEST_F(ForgeListInputTest, CrossCircleAndTheOpenPanel) {
  EXPECT_EQ(input(PAD_CROSS), 0u);
  EXPECT_EQ(lines(), (Log{"update", "sound a1=0"}));
  // Mark 1 instead of 0 turns the result of cross from 0 into 1.
  entry(0, 1, 10);
  EXPECT_EQ(input(PAD_CROSS), 1u);
  EXPECT_EQ(input(PAD_CIRCLE), 3u);
  EXPECT_EQ(lines(), (Log{"update", "sound a1=3"}));
  // With the hold flag set, circle only drops the flag and stays in the list.
  psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x20);
  EXPECT_EQ(input(PAD_CIRCLE), 2u);
  EXPECT_EQ(word_at(ITEM_SCREEN_FLAGS), 0u);
  psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, 2);  // circle in a view goes back one view
  EXPECT_EQ(input(PAD_CIRCLE), 2u);
  EXPECT_EQ(lines(), (Log{"update", "sound a1=3", "detail"}));
  EXPECT_EQ(view(), 1u);
  psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, 0);
  // While the panel is active, cross is swallowed: no sound and no confirm.
  panel_active = 1;
  EXPECT_EQ(input(PAD_CROSS), 2u);
  EXPECT_EQ(lines(), (Log{"update"}));
  panel_active = 0;
  psp_store_u32(SCREEN + ITEM_SCREEN_COUNT, 0);  // an empty list confirms nothing
  entry(0, 0, 0);
  EXPECT_EQ(input(PAD_CROSS), 2u);
  EXPECT_EQ(lines(), (Log{"update"}));
}

TEST_F(ForgeListInputTest, PagingAndTheHoldFlag) {
  // Row 6 does not exist on the four-row last page, so it is pulled back to 3 and the index
  // becomes 2 * 8 + 3 = 19.
  at(1, 6);
  EXPECT_EQ(input(PAD_RIGHT), 2u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ROW), 3u);
  EXPECT_EQ(word_at(ITEM_SCREEN_INDEX), 19u);
  EXPECT_EQ(lines(), (Log{"update", "request", "clear"}));
  EXPECT_EQ(input(PAD_DOWN), 2u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ROW), 0u);  // four rows on the last page
  at(0, 2);
  EXPECT_EQ(input(PAD_DOWN), 2u);  // eight rows on a full page
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ROW), 3u);
  at(0, 0);
  // R sets the hold flag, and the next press of down then leaves the row where it is.
  EXPECT_EQ(input(PAD_R), 2u);
  EXPECT_EQ(word_at(ITEM_SCREEN_FLAGS), 0x20u);
  EXPECT_EQ(input(PAD_DOWN), 2u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ROW), 0u);
  EXPECT_EQ(lines(), (Log{"update"}));  // the same index: the panel stays
}

TEST_F(ForgeListInputTest, SquareRefusesExtendedIdsAndCyclesTheView) {
  // 1501 is the first id refused and 1500 the last one let through.
  entry(0, 0, 1501);
  EXPECT_EQ(input(PAD_SQUARE), 2u);
  EXPECT_EQ(lines(), (Log{"update", "sound a1=7"}));
  EXPECT_EQ(view(), 0u);
  entry(0, 0, 1500);
  for (u32 v : {1u, 2u, 0u}) {
    EXPECT_EQ(input(PAD_SQUARE), 2u);
    EXPECT_EQ(view(), v);
  }
  // With this cursor at 1 the cycle has two views, 0 and 1, instead of three.
  psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, 1);
  input(PAD_SQUARE);
  EXPECT_EQ(view(), 1u);
  input(PAD_SQUARE);
  EXPECT_EQ(view(), 0u);
  // Mark 2 makes square do nothing, without even the refusal sound.
  entry(0, 2, 3);
  EXPECT_EQ(input(PAD_SQUARE), 2u);
  EXPECT_EQ(lines(), (Log{"update"}));
}

TEST_F(ForgeListInputTest, DigitsAndHundredsOfTheBoxList) {
  // In this state the row holds the tens and ones and the box page the hundreds, so box page 7
  // with row 12 is index 712.
  psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE, 4);
  psp_store_u16(SCREEN + ITEM_SCREEN_PAGES, 8);
  psp_store_u16(SCREEN + ITEM_SCREEN_ROW, 21);
  input(PAD_RIGHT);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ROW), 22u);
  psp_store_u16(SCREEN + ITEM_SCREEN_ROW, 29);
  input(PAD_RIGHT);  // the ones wrap within ten
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ROW), 20u);
  // Up and down change the tens: 22 becomes 12.
  psp_store_u16(SCREEN + ITEM_SCREEN_ROW, 22);
  input(PAD_UP);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ROW), 12u);
  input(PAD_L);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_BOX_PAGE), 7u);
  EXPECT_EQ(word_at(ITEM_SCREEN_INDEX), 712u);
  input(PAD_R);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_BOX_PAGE), 0u);
  // A single box page leaves R nowhere to go, so no request follows.
  psp_store_u16(SCREEN + ITEM_SCREEN_PAGES, 1);
  input(PAD_R);
  EXPECT_EQ(lines(), (Log{"update"}));
}

TEST_F(ForgeListInputTest, TriangleStepsThePartRecipesTypeFilter) {
  psp_store_u8(SCREEN + ITEM_SCREEN_MODE, 1);
  psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_C, 2);
  // Starts away from the first entry, so that the checks in the rebuild fake have something to
  // catch.
  at(1, 3);
  psp_store_u16(SCREEN + ITEM_SCREEN_BOX_PAGE, 2);
  for (u32 f : {1u, 2u, 0u}) {
    EXPECT_EQ(input(PAD_TRIANGLE), 2u);
    EXPECT_EQ(u8_at(ITEM_SCREEN_TYPE_FILTER), f);
  }
  EXPECT_EQ(u8_at(ITEM_SCREEN_NO_FULL_NOTICE), 1u);
  EXPECT_EQ(word_at(ITEM_SCREEN_INDEX), 0u);
  EXPECT_EQ(lines(), (Log{"update", "rebuild", "effect 15"}));
  // The filter belongs to cursor value 2 here; at 0 triangle neither rebuilds nor sounds.
  psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_C, 0);
  EXPECT_EQ(input(PAD_TRIANGLE), 2u);
  EXPECT_EQ(lines(), (Log{"update"}));
}

TEST_F(ForgeListInputTest, TheDetailPanel) {
  psp_store_u8(SCREEN + ITEM_SCREEN_PREVIEW_MODE, 1);
  EXPECT_EQ(input(PAD_SELECT), 2u);
  EXPECT_EQ(lines(), (Log{"update", "sound a1=19"}));
  EXPECT_EQ(u8_at(ITEM_SCREEN_PREVIEW_STEP), 1u);
  // With this byte set, a frame without buttons asks for the panel by itself, and the shown flag
  // keeps the next frame from asking again.
  psp_store_u8(STATE + GAME_STATE_AUTO_PREVIEW, 1);
  EXPECT_EQ(input(0), 2u);
  EXPECT_EQ(lines(), (Log{"update", "request", "clear"}));
  EXPECT_EQ(u8_at(ITEM_SCREEN_PREVIEW_SHOWN), 1u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_PREVIEW_STEP), 1u);  // the request's step taken on at once
  EXPECT_EQ(input(0), 2u);
  EXPECT_EQ(lines(), (Log{"update"}));
  // Another entry under the cursor: the panel is asked for again and shown no more.
  psp_store_u16(SCREEN + ITEM_SCREEN_ROW, 2);
  // The row was changed directly, without a button or at(), so the move has to be noticed from the
  // position itself.
  EXPECT_EQ(input(0), 2u);
  EXPECT_EQ(lines(), (Log{"update", "request", "clear"}));
  EXPECT_EQ(u8_at(ITEM_SCREEN_PREVIEW_SHOWN), 0u);
}

}  // namespace
