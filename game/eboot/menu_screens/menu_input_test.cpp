// The menus' input handlers: cursor steps and wraps on each axis, the two-option selector, the
// two-column and paged lists, the grid cursor, and the pouch cursor with its detail toggle; each
// with the sounds it requests.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_sound.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// The regions are spaced so that they stay apart: the pouch used below starts at STATE + 0x6AEA6 =
// 0x08AEAEA6, and its 24 slots of 4 bytes end before CONTEXT at 0x08B00000.
constexpr u32 CONTEXT = 0x08B00000;
constexpr u32 CURSOR = 0x08B10000;
constexpr u32 GRID = 0x08B20000;
constexpr u32 SOUNDS = 0x08B30000;
constexpr u32 STATE = 0x08A80000;

class MenuInputTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(GAME_STATE_PTR, STATE);
    // Stands in for the sound request in all of these tests. a2, the sound number, is the one
    // register argument not checked here, because it differs by handler; it is read back through
    // the sounds list instead.
    fake_logged(eb::sound_effect_request::address, "", [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 0u);
      // The OR is 0 only when all five registers are 0, so one check covers them. The ninth
      // argument no longer fits in a register and is read from the stack at sp.
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      // Captures the cursor byte at the moment of the request, which shows whether the handler had
      // already stored the new position. It reads CURSOR only, so it says nothing for the grid and
      // pouch cursors, which live elsewhere.
      stored_at_sound.push_back(psp_load_u8(CURSOR));
    });
    sounds.bind(call_log, eb::sound_effect_request::address, 2);
  }
  // Runs one handler on a one-byte cursor and returns the byte it leaves. Both logs are cleared
  // first, so they hold this call's requests alone. v0 stays in its register for the caller to
  // check, and the ra check shows that the handler came back to its caller even after nested
  // calls.
  u32 run(u32 address, u32 cursor, u32 buttons, u32 count) {
    psp_store_u8(CURSOR, cursor);
    sounds.clear();
    stored_at_sound.clear();
    reg(R_A0) = CONTEXT;
    reg(R_A1) = CURSOR;
    reg(R_A2) = buttons;
    reg(R_A3) = count;
    call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return psp_load_u8(CURSOR);
  }
  callee_arg_list sounds;
  std::vector<u32> stored_at_sound;
};

// moved is both the expected v0 and whether exactly one sound is due.
struct AxisCase {
  u32 cursor, buttons, count, result, moved;
};

TEST_F(MenuInputTest, VerticalCursor) {
  const AxisCase cases[] = {
      {0, PAD_UP, 3, 2, 1},   {2, PAD_DOWN, 3, 0, 1},  {1, PAD_DOWN, 3, 2, 1},  {0, PAD_DOWN, 1, 0, 0},
      {0, PAD_UP, 1, 0, 0},   {1, PAD_UP | PAD_DOWN, 3, 0, 1},  // UP wins
      {5, PAD_DOWN, 3, 0, 1}, {5, PAD_UP, 3, 4, 1},  // beyond the count: not clamped
      {1, PAD_LEFT | PAD_RIGHT, 3, 1, 0},  {1, 0x10000 | PAD_DOWN, 0x103, 2, 1},  // low halves only
  };
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(c.cursor * 1000 + c.buttons);
    EXPECT_EQ(run(eb::menu_cursor_input::address, c.cursor, c.buttons, c.count), c.result);
    EXPECT_EQ(reg(R_V0), c.moved);
    EXPECT_EQ(sounds, c.moved ? std::vector<u32>{23} : std::vector<u32>{});
    // stored_at_sound has an entry only if a sound was requested, so it is indexed only for cases
    // that move.
    if (c.moved) { EXPECT_EQ(stored_at_sound[0], c.result); }  // the store comes first
  }
}

TEST_F(MenuInputTest, HorizontalCursors) {
  const AxisCase cases[] = {
      {0, PAD_LEFT, 4, 3, 1}, {3, PAD_RIGHT, 4, 0, 1}, {1, PAD_LEFT | PAD_RIGHT, 4, 0, 1},
      {1, PAD_UP, 4, 1, 0},   {3, PAD_RIGHT, 1, 0, 0},  // a count below 2 stores 0
      {3, 0, 0, 0, 0},
  };
  // Both handlers must pass the same table and differ only in the sound. LEFT wins when both
  // directions are held: cursor 1 goes to 0, not 2.
  const std::pair<u32, u32> handlers[] = {{eb::menu_cursor_input_lr::address, 17u},
                                          {eb::menu_context_input_b::address, 23u}};
  for (const auto& [address, sound] : handlers) {
    for (const AxisCase& c : cases) {
      // The count is part of the trace value because two cases share cursor 3 and RIGHT and differ
      // only in the count, 4 or 1.
      SCOPED_TRACE(c.cursor * 1000 + c.buttons * 10 + c.count);
      EXPECT_EQ(run(address, c.cursor, c.buttons, c.count), c.result);
      EXPECT_EQ(reg(R_V0), c.moved);
      EXPECT_EQ(sounds, c.moved ? std::vector<u32>{sound} : std::vector<u32>{});
    }
  }
}

TEST_F(MenuInputTest, SelectorLatch) {
  // The mask picks the axis: 0xA0 lets LEFT and RIGHT through, 0x50 UP and DOWN. RIGHT or DOWN
  // selects 1, LEFT or UP selects 0, and the sound comes only when the stored value changes, so
  // RIGHT on 1 is silent. A selector of 2 is kept until an accepted button resets it.
  struct Case {
    u32 selector, buttons, mask, after;
    bool sound;
  };
  const Case cases[] = {
      {0, PAD_DOWN, 0xA0, 0, false}, {0, PAD_RIGHT, 0xA0, 1, true}, {1, PAD_LEFT, 0xA0, 0, true},
      {1, PAD_RIGHT, 0xA0, 1, false}, {2, PAD_LEFT, 0xA0, 0, true}, {2, PAD_UP, 0xA0, 2, false},
      {0, PAD_DOWN, 0x50, 1, true},  {1, PAD_UP, 0x50, 0, true},   {0, 0x10060, 0xFFFFFFFF, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector * 1000 + c.buttons);
    psp_store_u8(CONTEXT + 1335, c.selector);
    sounds.clear();
    reg(R_A0) = CONTEXT;
    reg(R_A1) = c.buttons;
    reg(R_A2) = c.mask;
    call(eb::menu_button_latch::address);
    EXPECT_EQ(psp_load_u8(CONTEXT + 1335), c.after);
    EXPECT_EQ(sounds, c.sound ? std::vector<u32>{23} : std::vector<u32>{});
  }
  // This variant takes the option in a0 and returns the new one in v0, with both axes accepted and
  // no mask. RIGHT and DOWN act only on an option whose low byte is 0: 5 stays 5, while 0x100
  // counts as 0 and becomes 1.
  struct ValueCase {
    u32 option, buttons, result;
    bool sound;
  };
  const ValueCase values[] = {{0, PAD_RIGHT, 1, true}, {0, PAD_DOWN, 1, true}, {0, PAD_LEFT, 0, false},
                              {5, PAD_RIGHT, 5, false}, {5, PAD_UP, 0, true}, {0x100, PAD_DOWN, 1, true},
                              {1, PAD_LEFT, 0, true}};
  for (const ValueCase& c : values) {
    SCOPED_TRACE(c.option * 1000 + c.buttons);
    sounds.clear();
    reg(R_A0) = c.option;
    reg(R_A1) = c.buttons;
    call(eb::menu_button_latch_value::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(sounds, c.sound ? std::vector<u32>{23} : std::vector<u32>{});
  }
}

// sounds lists the requests in the order they must be made, since one press can move on both axes.
struct ListCase {
  u32 cursor, buttons, result;
  std::vector<u32> sounds;
};

// The 14 entries form two columns of 7. RIGHT from 9 gives 16, which wraps to 2; DOWN from 13
// wraps to 7, inside its own column. With DOWN and RIGHT together, 6 first wraps to 0 and then
// crosses to 7.
TEST_F(MenuInputTest, TwoColumnList) {
  const ListCase cases[] = {
      {2, PAD_RIGHT, 9, {17}}, {9, PAD_RIGHT, 2, {17}}, {2, PAD_LEFT, 9, {17}}, {9, PAD_LEFT, 2, {17}},
      {6, PAD_DOWN, 0, {23}},  {13, PAD_DOWN, 7, {23}}, {7, PAD_UP, 13, {23}},  {0, 0, 0, {}},
      {6, PAD_DOWN | PAD_RIGHT, 7, {23, 17}},  // the step inside the column first
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.cursor * 1000 + c.buttons);
    EXPECT_EQ(run(eb::menu_list_update::address, c.cursor, c.buttons, 14), c.result);
    EXPECT_EQ(sounds, c.sounds);
  }
}

// The 24 entries form three pages of 8. RIGHT from 21 gives 29, which wraps to 5, and DOWN from 15
// returns to 8, the top of the same page. DOWN with LEFT takes 7 to 0 and then back a page to 16.
TEST_F(MenuInputTest, PagedList) {
  const ListCase cases[] = {
      {5, PAD_RIGHT, 13, {17}}, {21, PAD_RIGHT, 5, {17}}, {3, PAD_LEFT, 19, {17}}, {15, PAD_DOWN, 8, {23}},
      {16, PAD_UP, 23, {23}},   {12, PAD_LEFT, 4, {17}},  {7, PAD_DOWN | PAD_LEFT, 16, {23, 17}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.cursor * 1000 + c.buttons);
    EXPECT_EQ(run(eb::menu_paged_cursor_input::address, c.cursor, c.buttons, 24), c.result);
    EXPECT_EQ(sounds, c.sounds);
  }
  // A single page: LEFT and RIGHT do nothing.
  EXPECT_EQ(run(eb::menu_paged_cursor_input::address, 3, PAD_RIGHT, 8), 3u);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(MenuInputTest, GridCursor) {
  // The index is column * 4 + row. A column move clamps the row to the target column: RIGHT from
  // row 3 of column 1 lands in the last column, which has 2 rows, so the row becomes 1 and the
  // index 2 * 4 + 1 = 9.
  struct Case {
    u32 row, column, columns, buttons, choice;
    u32 next_row, next_column, index;
    std::vector<u32> sounds;
  };
  // Columns of 4 rows; the last has 2.
  const Case cases[] = {
      {3, 1, 3, PAD_RIGHT, 0, 1, 2, 9, {17}},
      {1, 2, 3, PAD_DOWN, 0, 0, 2, 8, {23}},
      {0, 2, 3, PAD_UP, 0, 1, 2, 9, {23}},
      {3, 0, 3, PAD_LEFT, 1, 1, 2, 9, {23}},  // the choice picks sound 23
      {3, 2, 3, PAD_RIGHT, 0, 3, 0, 3, {17}},
      {2, 0, 3, PAD_RIGHT | PAD_DOWN, 0, 2, 1, 6, {17}},  // no vertical step with a column move
      {3, 0, 1, PAD_LEFT, 0, 3, 0, 3, {}},  // one column: LEFT is ignored (checked apart below)
      {3, 0, 1, PAD_DOWN | PAD_LEFT, 0, 0, 0, 0, {23}},
      {1, 1, 3, 0, 0, 1, 1, 5, {}},  // the index is always stored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row * 1000 + c.column * 100 + c.buttons);
    // A marker no case expects, so an index that was not stored shows up as a mismatch.
    psp_store_u16(GRID + 4, 0xEEEE);
    psp_store_u8(GRID + 6, 4);
    psp_store_u8(GRID + 7, c.row);
    psp_store_u8(GRID + 8, c.column);
    psp_store_u8(GRID + 9, c.columns);
    // With a single column, that column is also the last one, so its row count comes from +10 and
    // must be 4 for row 3 to be valid.
    psp_store_u8(GRID + 10, c.columns == 1 ? 4 : 2);
    sounds.clear();
    reg(R_A1) = GRID;
    reg(R_A2) = c.buttons;
    reg(R_A3) = c.choice;
    call(eb::menu_grid_cursor_input::address);
    if (c.buttons == PAD_LEFT && c.columns == 1) {
      EXPECT_TRUE(sounds.empty());
      EXPECT_EQ(psp_load_u8(GRID + 7), 3u);
      continue;
    }
    EXPECT_EQ(psp_load_u8(GRID + 7), c.next_row);
    EXPECT_EQ(psp_load_u8(GRID + 8), c.next_column);
    EXPECT_EQ(psp_load_u16(GRID + 4), c.index);
    EXPECT_EQ(sounds, c.sounds);
  }
  // A column of one row: UP stores the row unchanged without a sound.
  psp_store_u8(GRID + 6, 1);
  psp_store_u8(GRID + 7, 0);
  psp_store_u8(GRID + 8, 0);
  psp_store_u8(GRID + 9, 1);
  psp_store_u8(GRID + 10, 1);
  sounds.clear();
  reg(R_A1) = GRID;
  reg(R_A2) = PAD_UP;
  reg(R_A3) = 0;
  call(eb::menu_grid_cursor_input::address);
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(psp_load_u8(GRID + 7), 0u);
}

TEST_F(MenuInputTest, PouchCursorPublishesTheItemAndTogglesItsDetail) {
  // Slots are 4 bytes apart and hold the item number in their first halfword. The fake also checks
  // that the handler passes the game state from its global pointer.
  fake_fn(eb::pouch_slot_ptr::address, [this] {
    EXPECT_EQ(reg(R_A0), STATE);
    reg(R_V0) = STATE + 0x6AEA6 + 4 * reg(R_A1);
  });
  const u32 pouch = STATE + 0x6AEA6;
  psp_store_u16(pouch + 4 * 5, 300);  // slot 5: item 300, with a detail view
  // Item records are 24 bytes long, and a nonzero halfword at +22 is what gives item 300 its
  // detail view.
  psp_store_u16(0x0899D198 + 24 * 300 + 22, 7);
  psp_store_u16(pouch + 4 * 6, 301);  // slot 6: item 301, without
  struct Case {
    u32 cursor, buttons, slot, item, detail_before, detail_after;
    std::vector<u32> sounds;
  };
  // The cursor moves before the toggle is tried: DOWN with SQUARE on slot 5 ends on item 301, so
  // the detail of 300 is not toggled and sound 9 is not heard. The toggle clears only a value of
  // 1; both 0 and 2 become 1.
  const Case cases[] = {
      {21, PAD_RIGHT, 5, 300, 0, 0, {17}},
      {5, PAD_SQUARE, 5, 300, 0, 1, {9}},
      {5, PAD_SQUARE, 5, 300, 1, 0, {9}},
      {5, PAD_SQUARE, 5, 300, 2, 1, {9}},
      {5, PAD_SQUARE | PAD_DOWN, 6, 301, 0, 0, {23}},  // no detail view for 301
      {7, PAD_SQUARE, 7, 0, 0, 0, {}},                 // an empty slot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor * 100000 + c.buttons);
    psp_store_u8(CONTEXT + 1535, c.detail_before);
    psp_store_u16(CONTEXT + 1532, 0xEEEE);
    psp_store_u8(CONTEXT + 1414, c.cursor);
    sounds.clear();
    reg(R_A0) = CONTEXT;
    reg(R_A1) = CONTEXT + 1414;
    reg(R_A2) = c.buttons;
    call(eb::menu_pouch_cursor_input::address);
    EXPECT_EQ(reg(R_V0), c.item);
    EXPECT_EQ(psp_load_u8(CONTEXT + 1414), c.slot);
    // The published code is the item number plus 24, so item 300 gives 324 and an empty slot still
    // publishes 24.
    EXPECT_EQ(psp_load_u16(CONTEXT + 1532), c.item + 24);
    EXPECT_EQ(psp_load_u8(CONTEXT + 1535), c.detail_after);
    EXPECT_EQ(sounds, c.sounds);
  }
  // The toggle on its own tests only SQUARE and the item's low 16 bits.
  psp_store_u8(CONTEXT + 1535, 0);
  sounds.clear();
  reg(R_A0) = CONTEXT;
  reg(R_A1) = 0x10000 + 300;
  reg(R_A2) = PAD_SQUARE;
  call(eb::menu_item_detail_toggle::address);
  EXPECT_EQ(psp_load_u8(CONTEXT + 1535), 1u);
  reg(R_A0) = CONTEXT;
  reg(R_A1) = 300;
  reg(R_A2) = PAD_CROSS;
  call(eb::menu_item_detail_toggle::address);
  EXPECT_EQ(psp_load_u8(CONTEXT + 1535), 1u);
  // The log is not cleared between the two calls, so a single 9 also shows that CROSS made no
  // sound.
  EXPECT_EQ(sounds, (std::vector<u32>{9}));
}

}  // namespace
