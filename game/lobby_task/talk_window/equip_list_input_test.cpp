// The first list's pad step (both list kinds), its view refresh and its help line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_sound.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/lobby_task/talk_window/workshop_test_fixture.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;
using Log = std::vector<std::string>;

// Runs the pad step, the view refresh and the help line on a screen record in guest memory, with
// the routines they call replaced by fakes. SetUp installs the fakes, which check their argument
// registers, move cursors or log a line; the tests set pad and room to steer them. A test writes
// screen fields, calls a routine through input() or call(), then compares v0, the fields and the
// log. Screen state carries over from one call to the next inside a test, so the order of the
// steps matters.
constexpr u32 MENU = 0x08D40000, STORAGE = 0x08D20000;
// What the faked lobby_msg_text returns, so a prompt equal to it was set straight from a message
// and not from the format buffer.
constexpr u32 TEXT = 0x09B40000;

// The fakes capture this and read pad, room and entry_sp when they are called, so a test can
// change these between steps without installing anything again.
class EquipListInputTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    // The ids differ from one another so that the logged a1 shows which text was picked.
    psp_store_u16(BOX_LIST_EMPTY_TEXT_ID, 51);
    psp_store_u16(BOX_LIST_SLOTS_FORMAT_ID, 52);
    psp_store_u16(BOX_LIST_NO_SLOTS_TEXT_ID, 53);
    psp_store_u16(REMOVE_BOX_LIST_TEXT_ID, 54);
    psp_store_u16(REMOVE_BOX_LIST_NONE_TEXT_ID, 55);
    // Twenty entries in the paged list make three pages of 8, 8 and 4 rows, which gives the tests
    // a short last page.
    psp_store_u32(SCREEN + ITEM_SCREEN_COUNT, 20);
    psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE, 3);
    psp_store_u16(SCREEN + ITEM_SCREEN_PAGES, 3);
    // The junk in the upper half would show up if the pad step stopped masking the result to 16
    // bits.
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = 0xABCD0000 | pad;
    });
    fake_fn(lt::list_page_row_count::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      // Checks that the pad step opened a frame of exactly 32 bytes; the check is skipped until
      // input() has recorded a stack pointer.
      if (entry_sp != 0) { EXPECT_EQ(reg(R_SP), entry_sp - 32); }  // equip_list_input's frame
      const u32 count = psp_load_u32(SCREEN + ITEM_SCREEN_COUNT);
      const u32 page = psp_load_u16(SCREEN + ITEM_SCREEN_PAGE);
      // Page 2 of 20 entries: 20 >= 24 fails, so the count is 20 % 8 = 4.
      reg(R_V0) = count >= (page + 1) * 8 ? 8 : count % 8;
    });
    stub(lt::lobby_menu_sound::address, "sound", true);
    stub(lt::lobby_post_msg_throttled::address, "throttled", true);
    stub(lt::lobby_msg_text::address, "text", true);
    answers["text"] = TEXT;
    // The cursor routines move the byte at a1 by one with wrap-around over a3.
    fake_fn(eb::menu_cursor_input::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      step(reg(R_A1), (reg(R_A2) & PAD_UP) != 0 ? -1 : (reg(R_A2) & PAD_DOWN) != 0 ? 1 : 0, reg(R_A3));
    });
    fake_fn(eb::menu_context_input_b::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      // A range of 0 or 1 leaves only position 0, so the fake stores that instead of stepping.
      if (reg(R_A3) < 2) {
        psp_store_u8(reg(R_A1), 0);
        return;
      }
      step(reg(R_A1), (reg(R_A2) & PAD_LEFT) != 0 ? -1 : (reg(R_A2) & PAD_RIGHT) != 0 ? 1 : 0, reg(R_A3));
    });
    // The item has to be the one stored in the selected entry, so tests that reach this call use
    // 0x66.
    fake_fn(eb::item_box_room::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), 0x66u);
      reg(R_V0) = room;
    });
    fake_fn(eb::ui_table_lookup::address, [this] {
      EXPECT_EQ(reg(R_A1), SCREEN + ITEM_SCREEN_PREVIEW_RECORD);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      // The view refresh test expects this 4 as the number of detail rows.
      reg(R_V0) = 4;
    });
    // Logs a2, the free slot count, so the help test can see the number that reached the format
    // call.
    logged_line(eb::sprintf::address, "format", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_TEXT_BUFFER);
    });
  }
  // Moves one byte and wraps at both ends: with range 8, 7 + 1 becomes 0 and 0 - 1 becomes 7. The
  // upper byte of a halfword field is left alone.
  static void step(u32 at, int by, u32 range) {
    const int v = static_cast<int>(psp_load_u8(at)) + by;
    psp_store_u8(at, static_cast<u32>(v < 0 ? static_cast<int>(range) - 1 : v >= static_cast<int>(range) ? 0 : v));
  }
  static void entry(u32 i, u32 mark, u32 item, u32 count) {
    const u32 e = SCREEN + ITEM_SCREEN_ENTRY_ARRAY + ITEM_LIST_ENTRY_SIZE * i;
    psp_store_u16(e + ITEM_LIST_ENTRY_MARK, mark);
    psp_store_u16(e + ITEM_LIST_ENTRY_ITEM, item);
    psp_store_u16(e + ITEM_LIST_ENTRY_HALF_14, count);
  }
  // The log is cleared first, so lines() afterwards shows the calls of this one step.
  u32 input(u32 buttons) {
    clear_log();
    pad = buttons;
    reg(R_A0) = SCREEN;
    entry_sp = reg(R_SP);
    call(lt::equip_list_input::address);
    return reg(R_V0);
  }
  // Sets the index along with page and row, because the pad step finds its entry through the
  // stored index: at(1, 2) selects entry 10.
  static void at(u32 page, u32 row) {
    psp_store_u16(SCREEN + ITEM_SCREEN_PAGE, page);
    psp_store_u16(SCREEN + ITEM_SCREEN_ROW, row);
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 8 * page + row);
  }
  static u32 row() { return psp_load_u16(SCREEN + ITEM_SCREEN_ROW); }
  static u32 page() { return psp_load_u16(SCREEN + ITEM_SCREEN_PAGE); }
  static u32 view() { return u8_at(ITEM_SCREEN_DETAIL_LEVEL); }
  u32 pad = 0, room = 5, entry_sp = 0;
};

// Starts with an empty list to show that circle needs no entries, and presses cross as well to
// show that circle wins.
TEST_F(EquipListInputTest, CircleLeavesFromViewZeroElseStepsBack) {
  psp_store_u32(SCREEN + ITEM_SCREEN_COUNT, 0);
  EXPECT_EQ(input(PAD_CIRCLE | PAD_CROSS), 3u);
  EXPECT_EQ(lines(), (Log{"sound a1=3"}));
  psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, 2);
  EXPECT_EQ(input(PAD_CIRCLE), 2u);
  EXPECT_EQ(view(), 1u);
  // 0x24 is the hold flag 0x20 plus another bit; the view stays at 1 because releasing the hold
  // uses up the step.
  psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x24);
  EXPECT_EQ(input(PAD_CIRCLE), 2u);  // only the hold flag goes
  EXPECT_EQ(view(), 1u);
  EXPECT_EQ(word_at(ITEM_SCREEN_FLAGS), 0x4u);
}

// Entry 10 is refused once its mark is nonzero, with or without room; room only decides whether
// the notice comes before the sound.
TEST_F(EquipListInputTest, CrossConfirmsOrRefuses) {
  at(1, 2);
  entry(10, 0, 0x66, 0);
  EXPECT_EQ(input(PAD_CROSS), 0u);
  EXPECT_EQ(lines(), (Log{"sound a1=0"}));
  entry(10, 1, 0x66, 0);
  room = 0;
  EXPECT_EQ(input(PAD_CROSS), 1u);
  EXPECT_EQ(lines(), (Log{"throttled a1=9", "sound a1=7"}));
  room = 3;
  EXPECT_EQ(input(PAD_CROSS), 1u);
  EXPECT_EQ(lines(), (Log{"sound a1=7"}));
  psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, 1);
  room = 0;
  EXPECT_EQ(input(PAD_CROSS), 1u);  // only mode 0 tells of the item box
  EXPECT_EQ(lines(), (Log{"sound a1=7"}));
  psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, 0);
  // With no entries cross neither confirms nor refuses, so the step simply keeps running without a
  // sound.
  psp_store_u32(SCREEN + ITEM_SCREEN_COUNT, 0);
  EXPECT_EQ(input(PAD_CROSS), 2u);
  EXPECT_TRUE(lines().empty());
}

TEST_F(EquipListInputTest, RowsAndPagesOfEight) {
  // Row 7 is the last of a full page, so down wraps to 0 and up wraps back without changing the
  // page.
  at(0, 7);
  EXPECT_EQ(input(PAD_DOWN), 2u);
  EXPECT_EQ(row(), 0u);
  EXPECT_EQ(input(PAD_UP), 2u);
  EXPECT_EQ(row(), 7u);
  at(1, 6);
  EXPECT_EQ(input(PAD_RIGHT), 2u);  // to the last page of 20: four rows
  EXPECT_EQ(page(), 2u);
  EXPECT_EQ(row(), 3u);
  EXPECT_EQ(word_at(ITEM_SCREEN_INDEX), 19u);
  // From the last page right wraps to page 0, and row 3 is kept because that page has all eight
  // rows.
  EXPECT_EQ(input(PAD_RIGHT), 2u);
  EXPECT_EQ(page(), 0u);
  EXPECT_EQ(row(), 3u);
  psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x20);  // held: nothing moves
  EXPECT_EQ(input(PAD_DOWN), 2u);
  EXPECT_EQ(input(PAD_LEFT), 2u);
  EXPECT_EQ(row(), 3u);
  EXPECT_EQ(page(), 0u);
}

TEST_F(EquipListInputTest, SquareCyclesTheViewAndRTogglesTheHold) {
  entry(0, 0, 1, 0);
  at(0, 0);
  const u32 views[] = {1, 2, 0};
  for (u32 v : views) {
    EXPECT_EQ(input(PAD_SQUARE), 2u);
    EXPECT_EQ(view(), v);
    EXPECT_EQ(lines(), (Log{"sound a1=14"}));
  }
  psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, 2);
  // Mark 1 would be refused by cross, yet square still opens the view, since only an empty
  // position blocks it.
  entry(0, 0, 1, 1);
  input(PAD_SQUARE);
  EXPECT_EQ(view(), 1u);
  input(PAD_SQUARE);
  EXPECT_EQ(view(), 0u);
  psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, 0);
  EXPECT_EQ(input(PAD_R), 2u);
  EXPECT_EQ(word_at(ITEM_SCREEN_FLAGS), 0x20u);
  EXPECT_EQ(input(PAD_SQUARE), 2u);  // held: no view change
  EXPECT_EQ(view(), 0u);
  EXPECT_EQ(input(PAD_R), 2u);
  EXPECT_EQ(word_at(ITEM_SCREEN_FLAGS), 0u);
  entry(0, 2, 0, 0);  // an empty position: neither
  EXPECT_EQ(input(PAD_R), 2u);
  EXPECT_EQ(input(PAD_SQUARE), 2u);
  EXPECT_EQ(word_at(ITEM_SCREEN_FLAGS), 0u);
  EXPECT_EQ(view(), 0u);
  // Covers the last step only, the square press on the empty position.
  EXPECT_EQ(lines(), (Log{}));
}

// Starts at hundreds page 2 and row 57, that is index 257, and changes one digit per press.
TEST_F(EquipListInputTest, DigitsOfTheBoxIndex) {
  psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE, 4);
  psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, 1);
  psp_store_u32(SCREEN + ITEM_SCREEN_COUNT, 1000);
  psp_store_u16(SCREEN + ITEM_SCREEN_PAGES, 10);
  psp_store_u16(SCREEN + ITEM_SCREEN_BOX_PAGE, 2);
  psp_store_u16(SCREEN + ITEM_SCREEN_ROW, 57);
  input(PAD_UP);
  EXPECT_EQ(row(), 47u);
  input(PAD_RIGHT);
  EXPECT_EQ(row(), 48u);
  psp_store_u16(SCREEN + ITEM_SCREEN_ROW, 21);
  input(PAD_RIGHT);
  EXPECT_EQ(row(), 22u);
  // The ones wrap from 9 to 0 without raising the tens, and up then wraps the tens from 0 to 9,
  // giving 90.
  psp_store_u16(SCREEN + ITEM_SCREEN_ROW, 9);
  input(PAD_RIGHT);
  EXPECT_EQ(row(), 0u);
  input(PAD_UP);
  EXPECT_EQ(row(), 90u);
  input(PAD_R);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_BOX_PAGE), 3u);
  // Hundreds page 3 and row 90 give 300 + 90.
  EXPECT_EQ(word_at(ITEM_SCREEN_INDEX), 390u);
  EXPECT_EQ(lines().front(), "sound a1=1");
  psp_store_u16(SCREEN + ITEM_SCREEN_BOX_PAGE, 0);
  input(PAD_L);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_BOX_PAGE), 9u);
  // With a single page neither L nor R may act, so the 9 left from the step before stays even
  // though it is outside the new range.
  psp_store_u16(SCREEN + ITEM_SCREEN_PAGES, 1);
  input(PAD_L);
  input(PAD_R);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_BOX_PAGE), 9u);
  // View 1: left and right move the second cursor, up and down nothing.
  psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, 1);
  psp_store_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGES, 4);
  psp_store_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE, 3);
  input(PAD_RIGHT);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE), 0u);
  input(PAD_DOWN);
  EXPECT_EQ(row(), 90u);
}

TEST_F(EquipListInputTest, TheViewRefreshCopiesTheBoxRecord) {
  const u32 box = STATE + GAME_STATE_EQUIP_BOX + EQUIP_ENTRY_SIZE * 5;
  // Six halfwords fill the 12-byte record with distinct values, so a field left out or misplaced
  // by the copy is noticed.
  for (u32 h = 0; h < 6; ++h) psp_store_u16(box + 2 * h, 0x100 + h);
  psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 5);
  psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, 2);
  psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, 1);
  psp_store_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE, 3);
  reg(R_A0) = SCREEN;
  call(lt::equip_list_view_refresh::address);
  for (u32 h = 0; h < 6; ++h) EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PREVIEW_RECORD + 2 * h), 0x100 + h);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE), 0u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGES), 4u);
  // Back in view 0 the leftover page 5 and the earlier count of 4 both have to be cleared.
  psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, 0);
  psp_store_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE, 5);
  reg(R_A0) = SCREEN;
  call(lt::equip_list_view_refresh::address);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE), 0u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGES), 0u);
  // In mode 0 the refresh must not copy, so the preview keeps 0x100 although the box record now
  // begins with 0x7777.
  psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, 0);
  psp_store_u16(box, 0x7777);
  reg(R_A0) = SCREEN;
  call(lt::equip_list_view_refresh::address);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PREVIEW_RECORD), 0x100u);
}

// The rows include an empty position with count 3 in mode 1, which shows that the empty mark
// outranks the count.
TEST_F(EquipListInputTest, TheHelpLineByModeAndEntry) {
  const struct {
    u32 mode, mark, count;
    Log calls;
  } cases[] = {{1, 2, 3, {"text a1=51"}},  {1, 0, 0, {"text a1=53"}},  {1, 1, 2, {"text a1=52", "format 2"}},
               {2, 2, 0, {"text a1=54"}},  {2, 0, 0, {"text a1=55"}},  {2, 1, 3, {"text a1=54"}},
               {0, 0, 0, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.mark << " " << c.count);
    clear_log();
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, c.mode);
    entry(0, c.mark, 9, c.count);
    // A marker value that survives only when no prompt is set, as mode 0 requires.
    psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0x1234);
    reg(R_A0) = SCREEN;
    call(lt::equip_list_help_update::address);
    EXPECT_EQ(lines(), c.calls);
    // The number of logged calls tells the expected prompt: none keeps the marker, one gives the
    // message text, and two mean the line was formatted into the buffer.
    EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), c.calls.empty() ? 0x1234u : c.calls.size() == 2 ? LOBBY_TEXT_BUFFER : TEXT);
  }
}

}  // namespace
