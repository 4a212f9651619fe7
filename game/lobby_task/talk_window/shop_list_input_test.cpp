// One frame of input on the equipment shop's lists: answers, cursors, detail views, box pages and
// the preview.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_screen.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

using Log = std::vector<std::string>;

// Calls shop_list_input on a screen record in guest memory, with the services around it replaced
// by fakes that log a line or give a preset answer. A test places the cursor with at(), marks
// entries, sets the fields the fakes read and presses buttons through input(), then compares the
// answer, the record and the log. The log is emptied before each frame but the record is not, so
// presses in a row build on each other.
constexpr u32 LOBBY = 0x08C00000;
constexpr u32 SCREEN = LOBBY + 64;
constexpr u32 STATE = 0x08C40000;
constexpr u32 MENU = 0x08C50000;
constexpr u32 QUEUE = 0x08C60000;

class ShopListInputTest : public CallLinesTest {
 protected:
  // The fakes read these at call time, so a test can change them between frames.
  u32 buttons = 0, rows = 8, busy = 0, idle = 1;
  int step = 0;  // what the cursor services do: +1 or -1 with wrap, on the byte they get
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(CHAR_QUEUE_PTR, QUEUE);
    psp_store_u32(SCREEN + ITEM_SCREEN_ENTRIES, SCREEN + ITEM_SCREEN_ENTRY_ARRAY);
    // The upper half is filled with ones: a handler that did not mask it would pass the wrong pad
    // word to the cursor fakes, which compare it with buttons.
    fake_fn(eb::buttons_unless_blocked::address, [this] { reg(R_V0) = 0xFFFF0000 | buttons; });
    fake_fn(lt::list_page_rows::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      reg(R_V0) = rows;
    });
    fake_fn(lt::equip_preview_step::address, [this] { EXPECT_EQ(reg(R_A0), SCREEN); });
    fake_fn(lt::equip_preview_busy::address, [this] { reg(R_V0) = busy; });
    fake_fn(lt::menu_messages_idle::address, [this] { reg(R_V0) = idle; });
    logged_line(lt::lobby_menu_sound::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    });
    // The level is logged as it stands during the call, so a refresh made before the new level is
    // stored would show the old number.
    logged_line(lt::shop_detail_refresh::address, "refresh", {}, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      note(" " + std::to_string(psp_load_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL)));
    });
    logged_line(lt::equip_preview_set_mode::address, "preview mode", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
    });
    logged_line(lt::char_queue_drop_pending::address, "drop requests", {}, [this] {
      EXPECT_EQ(reg(R_A0), QUEUE);
    });
    for (auto [address, name] : {std::pair{u32{eb::menu_cursor_input::address}, "vertical"},
                                 {u32{eb::menu_context_input_b::address}, "horizontal"}}) {
      logged_line(address, keep_name(name), [](const guest_call& c) {
        return c.name + " of " + std::to_string(c.arg(3));
      }, [this, name = std::string(name)] {
        EXPECT_EQ(reg(R_A0), MENU);
        EXPECT_EQ(reg(R_A2), buttons);
        const u32 n = reg(R_A3);
        // One byte is edited although row and page are 16-bit fields; the low byte comes first in
        // memory, so small values work. With 10 positions, 0 stepped back is (0 + 10 - 1) % 10 =
        // 9. A step of 0 also moves back, and a count of 0 leaves the byte alone.
        const u32 v = psp_load_u8(reg(R_A1));
        if (n != 0) psp_store_u8(reg(R_A1), step > 0 ? (v + 1) % n : (v + n - 1) % n);
      });
    }
  }
  u32 input(u32 pad) {
    buttons = pad;
    clear_log();
    reg(R_A0) = SCREEN;
    call(lt::shop_list_input::address);
    return reg(R_V0);
  }
  static void at(u32 list, u32 row, u32 page = 0, u32 box_page = 0) {
    psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE, list);
    psp_store_u16(SCREEN + ITEM_SCREEN_ROW, row);
    psp_store_u16(SCREEN + ITEM_SCREEN_PAGE, page);
    psp_store_u16(SCREEN + ITEM_SCREEN_BOX_PAGE, box_page);
    // The index must agree with the cursor, or the handler would see a change and add a preview
    // drop to the log. List 4, the box, counts 100 rows to a page and the goods 8.
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, list == 4 ? row + 100 * box_page : row + 8 * page);
  }
  // Entries are 16 bytes each from offset 108, with the state at +8; the index runs across pages.
  static void mark(u32 index, u32 state) { psp_store_u16(SCREEN + 108 + 16 * index + 8, state); }
  static u32 row() { return psp_load_u16(SCREEN + ITEM_SCREEN_ROW); }
  static u32 index() { return psp_load_u32(SCREEN + ITEM_SCREEN_INDEX); }
  static u32 view() { return psp_load_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL); }
};

TEST_F(ShopListInputTest, ChooseAndLeave) {
  at(1, 3, 1);
  for (auto [state, want, sound] : {std::tuple{0u, 0u, "sound 0"}, {1u, 1u, "sound 7"}, {2u, 1u, "sound 7"}}) {
    // Row 3 of page 1 is entry 3 + 8 = 11.
    mark(11, state);
    EXPECT_EQ(input(0x4000), want);
    EXPECT_EQ(lines(), (Log{sound}));
  }
  mark(11, 0);
  EXPECT_EQ(input(0x6000), 3u);  // this list looks at circle first
  EXPECT_EQ(input(0x2000), 3u);
  EXPECT_EQ(lines(), (Log{"sound 3"}));
  // From level 2 circle goes back to 1 and the list stays open, hence the answer 2.
  psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, 2);
  EXPECT_EQ(input(0x2000), 2u);
  EXPECT_EQ(lines(), (Log{"sound 3", "refresh 1"}));
}

TEST_F(ShopListInputTest, BusyPreviewHoldsTheKeys) {
  at(1, 3);
  input(0);
  EXPECT_EQ(calls(lt::equip_preview_step::address), 1u);  // the preview steps every frame
  busy = 1;
  EXPECT_EQ(input(0x4000), 2u);
  EXPECT_EQ(lines(), Log{});
  // Automatic preview lifts the hold: busy is still 1, yet the same press now chooses the row.
  psp_store_u8(STATE + GAME_STATE_AUTO_PREVIEW, 1);
  mark(3, 0);
  EXPECT_EQ(input(0x4000), 0u);
}

TEST_F(ShopListInputTest, BoxRowAsTwoDigits) {
  // Vertical presses change the tens and horizontal ones the units. Row 7 stepped up becomes 97,
  // because its tens digit wraps from 0 to 9 and the 7 is kept.
  struct Case {
    u32 pad;
    int step;
    u32 from, to;
  } const cases[] = {{0x40, 1, 37, 47}, {0x10, -1, 7, 97}, {0x20, 1, 39, 30}, {0x80, -1, 30, 39}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    at(4, c.from, 0, 2);
    step = c.step;
    EXPECT_EQ(input(c.pad), 2u);
    EXPECT_EQ(row(), c.to);
    EXPECT_EQ(index(), c.to + 200);
    // Only the first line is compared, as the changed index adds the preview drop after it.
    EXPECT_EQ(lines()[0], (c.pad & 0x50) != 0 ? "vertical of 10" : "horizontal of 10");
  }
}

TEST_F(ShopListInputTest, GoodsRowsAndPages) {
  at(1, 6, 0);
  psp_store_u16(SCREEN + ITEM_SCREEN_PAGES, 2);
  step = 1;
  rows = 8;
  EXPECT_EQ(input(0x40), 2u);
  EXPECT_EQ(row(), 7u);
  EXPECT_EQ(lines(), (Log{"vertical of 8", "preview mode 1", "drop requests"}));
  // Turning to a last page of 3 rows puts the cursor on its last row.
  at(1, 6, 0);
  // The row count now depends on the page, so the handler passes only if it asks again after the
  // turn. Row 6 falls back to 2, and the index is 2 + 8 = 10.
  fake_fn(lt::list_page_rows::address, [this] {
    reg(R_V0) = psp_load_u16(SCREEN + ITEM_SCREEN_PAGE) == 1 ? 3 : 8;
  });
  EXPECT_EQ(input(0x20), 2u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGE), 1u);
  EXPECT_EQ(row(), 2u);
  EXPECT_EQ(index(), 10u);
  EXPECT_EQ(lines(), (Log{"horizontal of 2", "preview mode 1", "drop requests"}));
  // In a detail view up and down do nothing; left and right turn the detail page.
  at(1, 2, 1);
  psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, 1);
  // The low byte holds the 3 pages; read as 16 bits the count would be 259.
  psp_store_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGES, 0x103);
  EXPECT_EQ(input(0x10), 2u);
  EXPECT_EQ(lines(), Log{});
  EXPECT_EQ(input(0x20), 2u);
  // No preview drop follows, because turning a detail page leaves the index at 10.
  EXPECT_EQ(lines(), (Log{"horizontal of 3"}));
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE), 1u);
}

TEST_F(ShopListInputTest, DetailViews) {
  at(1, 0);
  for (auto [from, to] : {std::pair{0u, 1u}, {1u, 2u}, {2u, 0u}}) {
    psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, from);
    input(0x8000);
    EXPECT_EQ(view(), to);
    EXPECT_EQ(lines(), (Log{"sound 14", "refresh " + std::to_string(to)}));
  }
  // Outside the buying mode square goes from level 1 straight back to 0.
  psp_store_u8(SCREEN + ITEM_SCREEN_MODE, 1);
  for (auto [from, to] : {std::pair{0u, 1u}, {1u, 0u}}) {
    psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, from);
    input(0x8000);
    EXPECT_EQ(view(), to);
  }
  mark(0, 2);
  input(0x8000);
  EXPECT_EQ(lines(), Log{});
}

TEST_F(ShopListInputTest, BoxPages) {
  psp_store_u16(SCREEN + ITEM_SCREEN_PAGES, 9);
  // R on the last of 9 pages wraps to page 0. The row stays 5 but the index falls from 805 to 5,
  // so the preview is dropped.
  at(4, 5, 0, 8);
  EXPECT_EQ(input(0x200), 2u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_BOX_PAGE), 0u);
  EXPECT_EQ(index(), 5u);
  EXPECT_EQ(lines(), (Log{"sound 1", "preview mode 1", "drop requests"}));
  at(4, 5, 0, 0);
  input(0x100);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_BOX_PAGE), 8u);
  EXPECT_EQ(index(), 805u);
  // Not in the goods, not in a detail view, not with one page.
  for (auto [list, pages, view_] : {std::tuple{1u, 9u, 0u}, {4u, 9u, 1u}, {4u, 1u, 0u}}) {
    psp_store_u16(SCREEN + ITEM_SCREEN_PAGES, pages);
    psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, view_);
    at(list, 5, 0, 3);
    input(0x200);
    EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_BOX_PAGE), 3u);
    EXPECT_EQ(lines(), Log{});
  }
}

TEST_F(ShopListInputTest, PreviewBySelect) {
  at(1, 1);
  psp_store_u8(SCREEN + ITEM_SCREEN_PREVIEW_MODE, 1);
  input(0x0001);
  EXPECT_EQ(lines(), (Log{"sound 19"}));
  EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_PREVIEW_STEP), 1u);
  psp_store_u8(SCREEN + ITEM_SCREEN_PREVIEW_MODE, 0);
  psp_store_u8(SCREEN + ITEM_SCREEN_PREVIEW_STEP, 0);
  input(0x0001);
  EXPECT_EQ(lines(), (Log{"sound 3", "preview mode 1"}));
  // Not while the messages are busy, the comparison is open, in the box list or on an empty row.
  psp_store_u8(SCREEN + ITEM_SCREEN_PREVIEW_MODE, 1);
  // The mode is off and the step is 0 again, so Select would start the preview if nothing stood in
  // the way. Each cause is removed before the next is set, so every silence has a single reason.
  idle = 0;
  input(0x0001);
  EXPECT_EQ(lines(), Log{});
  idle = 1;
  psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x10);
  input(0x0001);
  EXPECT_EQ(lines(), Log{});
  psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0);
  mark(1, 2);
  input(0x0001);
  EXPECT_EQ(lines(), Log{});
  mark(1, 0);
  at(4, 1);
  input(0x0001);
  EXPECT_EQ(lines(), Log{});
}

TEST_F(ShopListInputTest, PreviewFollowsTheCursor) {
  // 0xFF is negative once sign-extended and must still count as on.
  psp_store_u8(STATE + GAME_STATE_AUTO_PREVIEW, 0xFF);
  at(1, 1);
  input(0);
  EXPECT_EQ(lines(), (Log{"preview mode 1", "drop requests"}));
  EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_PREVIEW_SHOWN), 1u);
  EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_PREVIEW_STEP), 1u);
  // The shown flag set by the first frame keeps the second one quiet; without it the preview would
  // restart on every idle frame.
  input(0);
  EXPECT_EQ(lines(), Log{});
}

}  // namespace
