// The pad steps of the attach and removal lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_sound.h"
#include "game/lobby_task/talk_window/workshop_test_fixture.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;
using Log = std::vector<std::string>;

// Arbitrary guest addresses: the fakes only compare them with the arguments they receive.
constexpr u32 MENU = 0x08D40000, STORAGE = 0x08D20000;

class SlotItemInputsTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    // Eleven entries make two pages, eight rows on page 0 and three on page 1, so a page turn can
    // meet the row clamp.
    psp_store_u32(SCREEN + ITEM_SCREEN_COUNT, 11);
    psp_store_u16(SCREEN + ITEM_SCREEN_PAGES, 2);
    // The upper half is filled with stray bits, since the step keeps only the low 16 bits of this
    // result.
    fake_fn(eb::buttons_unless_blocked::address, [this] { reg(R_V0) = 0x55550000 | pad; });
    fake_fn(lt::list_page_row_count::address, [this] {
      const u32 count = psp_load_u32(SCREEN + ITEM_SCREEN_COUNT);
      const u32 page = psp_load_u16(SCREEN + ITEM_SCREEN_PAGE);
      // With 11 entries page 0 gives 8, as 11 >= 8, and page 1 gives 11 % 8 = 3, as 11 < 16.
      reg(R_V0) = count >= (page + 1) * 8 ? 8 : count % 8;
    });
    stub(lt::lobby_menu_sound::address, "sound", true);
    stub(lt::lobby_post_msg_throttled::address, "throttled", true);
    stub(lt::slot_item_view_refresh::address, "view");
    stub(lt::slot_item_help_update::address, "help");
    // The log shows the offset of the field being moved and the range it moves in, so "cursor 60
    // 8" is the row field over eight rows.
    logged_line(eb::menu_cursor_input::address, "cursor", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1) - SCREEN) + " " + std::to_string(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      step(reg(R_A1), (reg(R_A2) & PAD_UP) != 0 ? -1 : 1, reg(R_A3));
    });
    logged_line(eb::menu_context_input_b::address, "across", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1) - SCREEN) + " " + std::to_string(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      step(reg(R_A1), (reg(R_A2) & PAD_LEFT) != 0 ? -1 : 1, reg(R_A3));
    });
    fake_fn(eb::item_box_room::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), 0x77u);
      reg(R_V0) = room;
    });
  }
  // Moves a value by one and wraps within the range: 0 going down becomes range - 1, and range - 1
  // going up becomes 0. Only the low byte is touched, which is enough for the small values used
  // here.
  static void step(u32 at, int by, u32 range) {
    const int v = static_cast<int>(psp_load_u8(at)) + by;
    psp_store_u8(at, static_cast<u32>(v < 0 ? static_cast<int>(range) - 1 : v >= static_cast<int>(range) ? 0 : v));
  }
  // The item is the 0x77 that the item_box_room fake expects.
  static void entry_state(u32 index, u32 mark) {
    const u32 e = SCREEN + ITEM_SCREEN_ENTRY_ARRAY + ITEM_LIST_ENTRY_SIZE * index;
    psp_store_u16(e + ITEM_LIST_ENTRY_MARK, mark);
    psp_store_u16(e + ITEM_LIST_ENTRY_ITEM, 0x77);
  }
  u32 input(u32 address, u32 buttons) {
    clear_log();
    pad = buttons;
    reg(R_A0) = SCREEN;
    call(address);
    return reg(R_V0);
  }
  // The index is set along with page and row because cross and square look up the entry before the
  // step recomputes it.
  static void at(u32 page, u32 row) {
    psp_store_u16(SCREEN + ITEM_SCREEN_PAGE, page);
    psp_store_u16(SCREEN + ITEM_SCREEN_ROW, row);
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 8 * page + row);
  }
  static void view(u32 v) { psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, v); }
  u32 pad = 0, room = 1;
};

constexpr u32 ATTACH = lt::slot_item_attach_input::address;
constexpr u32 REMOVE = lt::slot_item_remove_input::address;

TEST_F(SlotItemInputsTest, CrossConfirmsOrRefusesAtOnce) {
  for (u32 address : {ATTACH, REMOVE}) {
    at(0, 3);
    entry_state(3, 0);
    // Both buttons are down and only cross acts. No "help" is logged, as a confirmed step leaves
    // before the help line.
    EXPECT_EQ(input(address, PAD_CROSS | PAD_CIRCLE), 0u);
    EXPECT_EQ(lines(), (Log{"sound a1=0"}));
    entry_state(3, 1);
    EXPECT_EQ(input(address, PAD_CROSS), 1u);
    EXPECT_EQ(lines(), (Log{"sound a1=7"}));
  }
  room = 0;  // only the removal list tells of the full item box
  // Entry 3 still carries mark 1 from the loop above.
  EXPECT_EQ(input(ATTACH, PAD_CROSS), 1u);
  EXPECT_EQ(lines(), (Log{"sound a1=7"}));
  EXPECT_EQ(input(REMOVE, PAD_CROSS), 1u);
  EXPECT_EQ(lines(), (Log{"throttled a1=9", "sound a1=7"}));
}

TEST_F(SlotItemInputsTest, CircleBacksOutOrLowersTheView) {
  for (u32 address : {ATTACH, REMOVE}) {
    view(0);
    EXPECT_EQ(input(address, PAD_CIRCLE), 3u);
    EXPECT_EQ(lines(), (Log{"sound a1=3"}));
    view(2);
    EXPECT_EQ(input(address, PAD_CIRCLE), 2u);
    EXPECT_EQ(lines(), (Log{"sound a1=3", "view", "help"}));
    EXPECT_EQ(u8_at(ITEM_SCREEN_DETAIL_LEVEL), 1u);
  }
}

TEST_F(SlotItemInputsTest, ArrowsMoveTheRowThePageOrTheSecondCursor) {
  // Down takes row 6 to 7 and the index to 7. Right then goes to page 1, where row 7 is clamped to
  // 2 and the index becomes 8 + 2 = 10.
  at(0, 6);
  EXPECT_EQ(input(ATTACH, PAD_DOWN), 2u);
  EXPECT_EQ(lines(), (Log{"cursor 60 8", "help"}));
  EXPECT_EQ(word_at(ITEM_SCREEN_INDEX), 7u);
  EXPECT_EQ(input(ATTACH, PAD_RIGHT), 2u);  // to the last page of three rows: row 2
  EXPECT_EQ(lines(), (Log{"across 50 2", "help"}));
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ROW), 2u);
  EXPECT_EQ(word_at(ITEM_SCREEN_INDEX), 10u);
  view(1);
  psp_store_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGES, 3);
  // Outside view 0 the vertical arrows reach no cursor, so only the help line is updated.
  EXPECT_EQ(input(REMOVE, PAD_UP), 2u);
  EXPECT_EQ(lines(), (Log{"help"}));
  // In view 1 left moves the detail page instead, wrapping from 0 to 2 of three.
  EXPECT_EQ(input(REMOVE, PAD_LEFT), 2u);
  EXPECT_EQ(lines(), (Log{"across 54 3", "help"}));
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE), 2u);
}

TEST_F(SlotItemInputsTest, SquareCyclesTheViewsExceptOnAnEmptyPosition) {
  at(0, 1);
  // A greyed entry can still be viewed; only the empty mark, set further down, stops square.
  entry_state(1, 1);
  for (u32 v : {1u, 2u, 0u}) {
    EXPECT_EQ(input(REMOVE, PAD_SQUARE), 2u);
    EXPECT_EQ(lines(), (Log{"sound a1=14", "view", "help"}));
    EXPECT_EQ(u8_at(ITEM_SCREEN_DETAIL_LEVEL), v);
  }
  entry_state(1, 2);
  EXPECT_EQ(input(REMOVE, PAD_SQUARE), 2u);
  EXPECT_EQ(lines(), (Log{"help"}));
}

TEST_F(SlotItemInputsTest, AnEmptyAttachListOnlyBacksOut) {
  psp_store_u32(SCREEN + ITEM_SCREEN_COUNT, 0);
  // The entry is left choosable, so the count test alone holds cross back on the attach list.
  entry_state(0, 0);
  at(0, 0);
  for (u32 buttons : {PAD_CROSS, PAD_DOWN, PAD_RIGHT, PAD_SQUARE, 0u}) {
    EXPECT_EQ(input(ATTACH, buttons), 2u) << buttons;
    EXPECT_EQ(lines(), (Log{"help"})) << buttons;
  }
  EXPECT_EQ(input(ATTACH, PAD_CIRCLE), 3u);
  EXPECT_EQ(input(REMOVE, PAD_CROSS), 0u);  // the removal list does not test the count
}

}  // namespace
