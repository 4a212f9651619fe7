// The item list's pad step: leaving, choosing, rows and pages, detail levels and the sort question.
#include <gtest/gtest.h>

#include <vector>

#include "game/lobby_task/lobby_scene/item_screen_test_fixture.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Pad bits are spelled out as numbers here, so the tests do not lean on the PAD_ constants that
// the step itself uses.
constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000, SQUARE = 0x8000, SELECT = 0x1, UP = 0x10, DOWN = 0x40;
constexpr u32 LEFT = 0x80, RIGHT = 0x20;
constexpr u32 ITEM = 120, SORT_TEXT = 0x08A00000;

// The fakes check the arguments the step passes and answer from the members below, so a test sets
// up a case by changing third, last_rows or the screen's memory.
class ItemListBrowseTest : public ItemScreenTest {
 protected:
  void SetUp() override {
    ItemScreenTest::SetUp();
    psp_store_u16(entry(0) + ITEM_LIST_ENTRY_ITEM, ITEM);
    psp_store_u16(POUCH_SORT_PROMPT, 0x321);
    fake_fn(lt::list_page_rows::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      // Page 2 is the short last page and the others have 8 rows. The page is read at call time,
      // so a second call after a page move gives the new page's count.
      reg(R_V0) = psp_load_u16(SCREEN + ITEM_SCREEN_PAGE) == 2 ? last_rows : 8;
    });
    fake_fn(eb::item_word22_nonzero::address, [this] {
      EXPECT_EQ(reg(R_A1), ITEM);
      // Nonzero means the item has a detail level 2.
      reg(R_V0) = third;
    });
    // The menu library's cursor steps, as they move a byte cursor with wrap-around.
    fake_fn(eb::menu_cursor_input::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), SCREEN + ITEM_SCREEN_ROW);
      const u32 count = reg(R_A3), cursor = psp_load_u8(reg(R_A1));
      u32 next = cursor;
      if (reg(R_A2) & UP) next = cursor == 0 ? count - 1 : cursor - 1;
      else if (reg(R_A2) & DOWN) next = cursor + 1 >= count ? 0 : cursor + 1;
      psp_store_u8(reg(R_A1), next);
      // Only a real move reports nonzero. Without one the step goes on to the page input and then
      // to square and select.
      reg(R_V0) = next != cursor;
    });
    fake_fn(eb::menu_context_input_b::address, [this] {
      EXPECT_EQ(reg(R_A1), SCREEN + ITEM_SCREEN_PAGE);
      const u32 count = reg(R_A3), cursor = psp_load_u8(reg(R_A1));
      u32 next = cursor;
      // A single page cannot move, so left and right then report zero.
      if (count >= 2 && (reg(R_A2) & LEFT)) next = cursor == 0 ? count - 1 : cursor - 1;
      else if (count >= 2 && (reg(R_A2) & RIGHT)) next = cursor + 1 >= count ? 0 : cursor + 1;
      psp_store_u8(reg(R_A1), next);
      reg(R_V0) = next != cursor;
    });
    // Nothing is reordered here; the fake only checks the screen and the slot count of 24.
    fake_fn(lt::item_list_compact_sort::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      EXPECT_EQ(reg(R_A1), 24u);
    });
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 0x321u);
      reg(R_V0) = SORT_TEXT;
    });
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 15u);
      // The five register arguments after the sound number must be zero, and so must the ninth
      // argument, which is read from the stack.
      for (u32 r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
    });
    psp_store_u16(SCREEN + ITEM_SCREEN_PAGES, 3);
  }
  u32 browse(u32 buttons) {
    pad = buttons;
    call_log.clear();
    return run(lt::item_list_browse_step::address);
  }
  static u32 level() { return psp_load_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL); }
  // Sets the index along with page and row, so the screen starts out consistent: at(1, 5) stores
  // 13.
  static void at(u32 page, u32 row) {
    psp_store_u16(SCREEN + ITEM_SCREEN_PAGE, page);
    psp_store_u16(SCREEN + ITEM_SCREEN_ROW, row);
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, page * 8 + row);
  }
  u32 third = 0, last_rows = 3;
};

TEST_F(ItemListBrowseTest, CircleLeavesAtLevelZeroElseStepsTheLevelBack) {
  // Result 3 is leaving and 2 is still running. The row {2, 0, 2, 0} is the skip from level 2
  // straight to 0 for an item without the third level; {2, 1, 2, 1} is the plain step back.
  const struct {
    u32 level, third, result, level_after;
  } cases[] = {{0, 0, 3, 0}, {1, 0, 2, 0}, {2, 1, 2, 1}, {2, 0, 2, 0}, {1, 1, 2, 0}};
  psp_store_u16(entry(0) + ITEM_LIST_ENTRY_MARK, 2);  // even on an empty slot
  for (const auto& c : cases) {
    at(0, 0);
    psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, c.level);
    third = c.third;
    // Cross and square are held as well, to show that circle is tested first. Were cross to win,
    // mark 2 would give result 1.
    EXPECT_EQ(browse(CIRCLE | CROSS | SQUARE), c.result) << c.level;
    EXPECT_EQ(level(), c.level_after) << c.level;
    EXPECT_EQ(sounds(), (std::vector<u32>{3}));
  }
}

TEST_F(ItemListBrowseTest, CrossChoosesOnlyAnAvailableEntry) {
  for (u32 m : {0u, 1u, 2u}) {
    at(0, 0);
    psp_store_u16(entry(0) + ITEM_LIST_ENTRY_MARK, m);
    // Down is held too, and the row check below shows that cross ends the step before the cursor
    // input runs. Result 0 is a choice and 1 a refusal.
    EXPECT_EQ(browse(CROSS | DOWN), m == 0 ? 0u : 1u);
    EXPECT_EQ(sounds(), (std::vector<u32>{m == 0 ? 0u : 7u}));
    EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ROW), 0u);
  }
}

TEST_F(ItemListBrowseTest, RowsAndPagesMoveAndSetTheIndex) {
  // Row 7 is the last of 8, so down wraps to row 0 on the same page and the index becomes 1 * 8 +
  // 0 = 8. Up then wraps back to row 7, index 15.
  at(1, 7);
  EXPECT_EQ(browse(DOWN), 2u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ROW), 0u);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_INDEX), 8u);
  EXPECT_EQ(browse(UP), 2u);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_INDEX), 15u);
  at(1, 6);
  EXPECT_EQ(browse(RIGHT | SQUARE), 2u);  // to the last page of 3 rows: row 2
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGE), 2u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ROW), 2u);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_INDEX), 18u);
  EXPECT_EQ(level(), 0u);  // the square did nothing
  at(1, 2);
  EXPECT_EQ(browse(RIGHT), 2u);  // a row within the last page stays
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ROW), 2u);
  // Row 3 is the first one beyond a page of 3 rows, the edge at which the row is pulled back to 2.
  at(1, 3);
  EXPECT_EQ(browse(RIGHT), 2u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ROW), 2u);
  EXPECT_EQ(browse(LEFT), 2u);  // a full page keeps the row
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGE), 1u);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_INDEX), 10u);
  EXPECT_TRUE(sounds().empty());
  // Nothing pressed: only the index is written.
  psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 99);
  EXPECT_EQ(browse(0), 2u);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_INDEX), 10u);
}

TEST_F(ItemListBrowseTest, SquareCyclesTheDetailLevel) {
  const struct {
    // The first three cases walk the full cycle 0, 1, 2, 0. The last three have no third level,
    // and the final one starts from a level 2 that such an item cannot reach by square.
    u32 third, level, after;
  } cases[] = {{1, 0, 1}, {1, 1, 2}, {1, 2, 0}, {0, 0, 1}, {0, 1, 0}, {0, 2, 0}};
  for (const auto& c : cases) {
    at(0, 0);
    third = c.third;
    psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, c.level);
    // Select is held too, but square ends the step before select is looked at.
    EXPECT_EQ(browse(SQUARE | SELECT), 2u);
    EXPECT_EQ(level(), c.after) << c.third << " " << c.level;
    EXPECT_EQ(sounds(), (std::vector<u32>{14}));
  }
  psp_store_u16(entry(0) + ITEM_LIST_ENTRY_MARK, 2);  // an empty slot keeps its level
  EXPECT_EQ(browse(SQUARE), 2u);
  EXPECT_EQ(level(), 0u);
  EXPECT_TRUE(sounds().empty());
}

TEST_F(ItemListBrowseTest, SelectAsksTheSortQuestionOnlyInTheSellList) {
  const struct {
    u32 mode, kind;
    bool asks;
  } cases[] = {{1, 0, true}, {0, 0, false}, {2, 0, false}, {1, 1, false}};
  for (const auto& c : cases) {
    at(1, 5);
    set_mode(c.mode);
    psp_store_u8(SCREEN + ITEM_SCREEN_KIND, c.kind);
    psp_store_u8(SCREEN + ITEM_SCREEN_STEP, 6);
    psp_store_u8(SCREEN + ITEM_SCREEN_CHOICE, 1);
    // An unrelated flag bit is set beforehand. The expected 0x108 shows that the asking bit 0x8 is
    // added without clearing it.
    psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x100);
    psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0x1111);
    // The call counts carry over from one case to the next, so each case compares against the
    // count taken before its own step.
    const int sorts = calls(lt::item_list_compact_sort::address);
    EXPECT_EQ(browse(SELECT), 2u);
    EXPECT_EQ(calls(lt::item_list_compact_sort::address) - sorts, c.asks ? 1 : 0);
    EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_STEP), c.asks ? 10u : 6u);
    EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_FLAGS), c.asks ? 0x108u : 0x100u);
    EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_PROMPT), c.asks ? SORT_TEXT : 0x1111u);
    EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_CHOICE), c.asks ? 0u : 1u);
    // Asking resets page and row, so the index is 0; otherwise page 1, row 5 stays at 13.
    EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_INDEX), c.asks ? 0u : 13u);
  }
  // One sound over all four cases: the three that do not ask must not request it.
  EXPECT_EQ(calls(eb::sound_effect_request::address), 1);
}

}  // namespace
