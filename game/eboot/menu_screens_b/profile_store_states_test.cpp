// The profile store screen, one frame at a time through record_grid_update and the game's mode
// table: the opening and cursor modes, every state with its sounds, changes and the frame's
// result, and the common ends that draw the list and release the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;
namespace gl = game::lobby_task;

constexpr u32 WINDOW = 0x08A90000;
constexpr u32 SOUND = 0x08A40000;
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 RECORDS = 0x08B80000;
constexpr u32 ENTRIES = 0x08B70000;
constexpr u32 OSK = 0x08A30000;

class StoreStateTest : public MenuTest {
 protected:
  std::vector<std::string> events;

  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(0x08A62D8C, SOUND);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x089CBBEC, 0x08A60000);
    psp_store_u32(0x08A631A8, 0x08A50000);
    psp_store_u32(0x09B22D70, 0x08A20000);
    psp_store_u32(0x08A62C60, OSK);
    fake_fn(ge::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      events.push_back("sound " + std::to_string(reg(R_A2)));
    });
    // The list and the viewer draw for real: their window routines mark them in the log.
    fake_fn(ge::ui_list_panel_draw::address, [this] { events.push_back("list"); });
    // The viewer's background: the sheet shown has theme 1, whose sprite word is the sheet's address.
    psp_store_u8(WINDOW + 0xABB0 + 152, 1);
    psp_store_u32(0x089B81DC + 4, WINDOW + 0xABB0);
    fake_fn(ge::ui_sprite_draw_at::address, [this] {
      if (reg(R_A3) == 480 && reg(R_T0) == 272) events.push_back("viewer " + std::to_string(reg(R_T1)));
    });
    for (u32 a : std::initializer_list<u32>{
             ge::text_printf::address, ge::text_set_attr_302::address, ge::text_set_attr_pair::address,
             ge::ui_fill_rect::address, ge::ui_highlight_bar_pulse_draw::address, ge::ui_pulse_rect_draw::address,
             ge::ui_sprite_draw::address, ge::text_put_wide_at::address, ge::text_string_width::address,
             ge::ui_text_box_draw_set158::address, ge::ge_texfilter_emit::address,
             ge::ui_sprite_draw_rgba::address, ge::ui_text_box_draw::address, ge::sheet_named_entry_page_draw::address}) {
      fake_fn(a, [] {});
    }
    for (u32 k = 0; k < 9; ++k) psp_store_u32(0x08932990 + 4 * k, 0x088f68f8);  // every page by a faked routine
    auto log = [this](u32 address, const char* what) {
      fake_fn(address, [this, what] {
        events.push_back(std::string(what) + " " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                         std::to_string(reg(R_A2)));
      });
    };
    log(ge::memset::address, "memset");
    log(ge::memcpy::address, "memcpy");
    log(ge::record_sheet_list_compact::address, "compact");
    log(ge::record_sheet_list_build::address, "rebuild");
    log(ge::record_sheet_list_move::address, "move");
    log(ge::menu_item_text_draw::address, "choices");
    log(ge::text_draw_centered_record::address, "fixed");
    log(ge::osk_open::address, "keyboard");
    log(ge::text_filter_words::address, "filter");
    fake_fn(gl::lobby_msg_text::address, [this] { reg(R_V0) = 0x0A000000 + reg(R_A1); });
    fake_fn(ge::ui_text_block_centred_draw::address, [this] { events.push_back("message " + std::to_string(reg(R_A3))); });
    psp_store_u32(0x08A631A0, 0x08C00000);
    for (u32 a : std::initializer_list<u32>{ge::text_set_layer::address, ge::ui_emit_2d_state::address,
                                            ge::ui_text_box_draw_set64::address}) {
      fake_fn(a, [] {});
    }
    for (u32 a = 0x09B05590; a < 0x09B055A4; a += 2) psp_store_u16(a, a & 0xFFF);
    // The game's mode table: the opening, the cursor and the states 2 to 7.
    const u32 MODES[8] = {0x088f0178, 0x088f0194, 0x088f0c80, 0x088f0dc0, 0x088f101c, 0x088f10fc, 0x088f12e8, 0x088f1388};
    for (u32 m = 0; m < 8; ++m) psp_store_u32(RECORD_GRID_MODE_TABLE + 4 * m, MODES[m]);
    // Page 1, row 2 is list position 10; it holds a record.
    psp_store_u8(WINDOW + 20, 1);
    psp_store_u8(WINDOW + 17, 2);
    psp_store_u32(WINDOW + 0xA730 + 40, RECORDS);
    psp_store_u32(WINDOW + 0xA8B0 + 40, ENTRIES);
  }
  // One frame of the screen: record_grid_update with the window and these buttons, into the
  // state's routine through the mode table; every state leaves through the screen's common ends.
  u32 frame(u32 pressed) {
    events.clear();
    reg(R_A0) = WINDOW;
    reg(R_A1) = pressed;
    call(ge::record_grid_update::address);
    return reg(R_V0);
  }
  u32 mode() { return psp_load_u8(WINDOW + 13); }
};

TEST_F(StoreStateTest, DeleteQuestion) {
  psp_store_u8(WINDOW + 13, 3);
  psp_store_u8(WINDOW + 37, 0);
  EXPECT_EQ(frame(0x80), 0u);
  EXPECT_EQ(events.front(), "sound 23");
  EXPECT_EQ(psp_load_u8(WINDOW + 37), 1u);
  EXPECT_EQ(events.back(), "choices 184 168 1");
  frame(0x80);
  EXPECT_EQ(events.front(), "list");  // already on the left: no sound
  // Confirm on the left choice deletes the record at the cursor.
  frame(0x4000);
  EXPECT_EQ(mode(), 4u);
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 5),
            (std::vector<std::string>{"memset " + std::to_string(RECORDS) + " 0 4216", "memset " + std::to_string(ENTRIES) + " 0 40",
                                      "compact " + std::to_string(WINDOW) + " " + std::to_string(0xDEAD0005) + " " +
                                          std::to_string(0xDEAD0006),
                                      "rebuild " + std::to_string(WINDOW) + " " + std::to_string(0xDEAD0005) + " " +
                                          std::to_string(0xDEAD0006),
                                      "sound 19"}));
  EXPECT_EQ(events[6], "message " + std::to_string(0x0A00059E));
  // The notice: only confirm leaves it.
  EXPECT_EQ(frame(0x2000), 0u);
  EXPECT_EQ(mode(), 4u);
  EXPECT_EQ(events.back(), "fixed 156 168 " + std::to_string(0xDEAD0006));
  frame(0x4000);
  EXPECT_EQ(mode(), 1u);
  EXPECT_EQ(events.front(), "sound 19");
  // Confirm on the right choice, or circle, cancels.
  for (u32 pressed : {0x4000u, 0x2000u}) {
    psp_store_u8(WINDOW + 13, 3);
    psp_store_u8(WINDOW + 37, 0);
    frame(pressed);
    EXPECT_EQ(mode(), 1u);
    EXPECT_EQ(events.front(), "sound 20");
  }
  psp_store_u8(WINDOW + 13, 3);
  psp_store_u8(WINDOW + 37, 1);
  frame(0x20);
  EXPECT_EQ(psp_load_u8(WINDOW + 37), 0u);
  EXPECT_EQ(events.front(), "sound 23");
}

TEST_F(StoreStateTest, BrowseActions) {
  psp_store_u8(WINDOW + 13, 1);
  frame(0x0001 | 0x2000);  // SELECT wins over CIRCLE
  EXPECT_EQ(mode(), 3u);
  EXPECT_EQ(events, (std::vector<std::string>{"sound 19", "list"}));
  psp_store_u8(WINDOW + 13, 1);
  psp_store_u8(ENTRIES + 38, 0x83);
  frame(0x1000);
  EXPECT_EQ(mode(), 5u);
  EXPECT_EQ(psp_load_u8(ENTRIES + 38), 3u);
  EXPECT_EQ(psp_load_u8(WINDOW + 21), 3u);
  // SQUARE: the move in store order; refused when sorted.
  psp_store_u8(WINDOW + 13, 1);
  psp_store_u8(WINDOW + 22, 2);
  frame(0x8000);
  EXPECT_EQ(mode(), 1u);
  EXPECT_EQ(events.front(), "sound 21");
  psp_store_u8(WINDOW + 22, 0);
  frame(0x8000);
  EXPECT_EQ(mode(), 7u);
  EXPECT_EQ(psp_load_u8(WINDOW + 18), 2u);
  EXPECT_EQ(psp_load_u8(WINDOW + 19), 1u);
  // START opens the keyboard on the comment; CIRCLE leaves with 0x2000.
  psp_store_u8(WINDOW + 13, 1);
  frame(0x0008);
  EXPECT_EQ(mode(), 6u);
  EXPECT_EQ(events[0], "memcpy " + std::to_string(0x09A5E6F8) + " " + std::to_string(ENTRIES + 4) + " 34");
  EXPECT_EQ(events[1], "keyboard " + std::to_string(OSK) + " 2 0");
  psp_store_u8(WINDOW + 13, 1);
  EXPECT_EQ(frame(0x2000), 0x2000u);
  EXPECT_EQ(events, (std::vector<std::string>{"sound 20", "list"}));
  // An empty row refuses everything.
  psp_store_u32(WINDOW + 0xA730 + 40, 0);
  for (u32 pressed : {0x0001u, 0x1000u, 0x8000u, 0x0008u}) {
    frame(pressed);
    EXPECT_EQ(events.front(), "sound 21");
    EXPECT_EQ(mode(), 1u);
  }
}

TEST_F(StoreStateTest, CategoryWraps) {
  struct Case { u8 before; u32 pressed; u8 after; u8 mode; const char* sound; };
  const Case CASES[] = {{24, 0x20, 0, 5, "sound 23"}, {0, 0x80, 24, 5, "sound 23"}, {7, 0x4000, 7, 1, "sound 19"},
                        {7, 0x1000, 7, 1, "sound 19"}, {9, 0x2000, 4, 1, "sound 20"}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.before * 100 + c.pressed);
    psp_store_u8(WINDOW + 13, 5);
    psp_store_u8(WINDOW + 21, 4);
    psp_store_u8(ENTRIES + 38, c.before);
    EXPECT_EQ(frame(c.pressed), 0u);
    EXPECT_EQ(psp_load_u8(ENTRIES + 38), c.after);
    EXPECT_EQ(mode(), c.mode);
    EXPECT_EQ(events, (std::vector<std::string>{c.sound, "list"}));
  }
}

TEST_F(StoreStateTest, CommentWait) {
  psp_store_u8(WINDOW + 13, 6);
  psp_store_u8(OSK + 116, 1);
  frame(0x4000);
  EXPECT_EQ(events, std::vector<std::string>{"list"});
  psp_store_u8(OSK + 116, 0);
  EXPECT_EQ(frame(0), 0u);
  EXPECT_EQ(mode(), 1u);
  EXPECT_EQ(events[0], "memcpy " + std::to_string(ENTRIES + 4) + " " + std::to_string(0x09A5E6F8) + " 34");
  EXPECT_EQ(events[1], "filter " + std::to_string(GAME_STATE) + " " + std::to_string(ENTRIES + 4) + " 1");
}

TEST_F(StoreStateTest, MoveTargetAndCommit) {
  for (u32 k = 0; k < 10; ++k) psp_store_u16(GAME_STATE + 0x4A58 + 4216 * k, 1);  // 10 used records
  psp_store_u8(WINDOW + 13, 7);
  psp_store_u8(WINDOW + 18, 2);
  psp_store_u8(WINDOW + 19, 0);
  psp_store_u8(WINDOW + 17, 0);
  psp_store_u8(WINDOW + 20, 0);
  frame(0x10);  // up from row 0: row 7
  EXPECT_EQ(psp_load_u8(WINDOW + 17), 7u);
  frame(0x80);  // left from page 0: page 11
  EXPECT_EQ(psp_load_u8(WINDOW + 20), 11u);
  EXPECT_EQ(events.front(), "sound 17");
  frame(0x20);  // right from page 11: page 0
  EXPECT_EQ(psp_load_u8(WINDOW + 20), 0u);
  frame(0x20);
  EXPECT_EQ(psp_load_u8(WINDOW + 20), 1u);
  frame(0x40);  // down from row 7: row 0
  EXPECT_EQ(psp_load_u8(WINDOW + 17), 0u);
  psp_store_u8(WINDOW + 20, 0);
  // Position 11 is past the 10 used records: refused.
  psp_store_u8(WINDOW + 20, 1);
  psp_store_u8(WINDOW + 17, 3);
  frame(0x4000);
  EXPECT_EQ(mode(), 7u);
  EXPECT_EQ(events.front(), "sound 21");
  // Position 10 (the end) is taken.
  psp_store_u8(WINDOW + 17, 2);
  EXPECT_EQ(frame(0x8000), 0u);
  EXPECT_EQ(mode(), 1u);
  EXPECT_EQ(events[0], "move " + std::to_string(WINDOW) + " 2 10");
  EXPECT_EQ(events[2], "sound 19");
  psp_store_u8(WINDOW + 13, 7);
  frame(0x2000);
  EXPECT_EQ(mode(), 1u);
  EXPECT_EQ(events, (std::vector<std::string>{"sound 20", "list"}));
}

TEST_F(StoreStateTest, ViewState) {
  psp_store_u8(WINDOW + 13, 2);
  psp_store_u8(WINDOW + 14, 8);
  for (u32 o : {15u, 16u, 30u}) psp_store_u8(WINDOW + o, 3);
  EXPECT_EQ(frame(0x0208), 8u);  // R from 8: 0; the START bit
  EXPECT_EQ(psp_load_u8(WINDOW + 14), 0u);
  EXPECT_EQ(psp_load_u8(WINDOW + 15) | psp_load_u8(WINDOW + 16) | psp_load_u8(WINDOW + 30), 0u);
  EXPECT_EQ(events, (std::vector<std::string>{"sound 17", "viewer " + std::to_string(WINDOW + 0xABB0)}));
  frame(0x0100);
  EXPECT_EQ(psp_load_u8(WINDOW + 14), 8u);
  // Other buttons go to the page's handler (here the scroll page with too few rows): no sound.
  psp_store_u8(WINDOW + 14, 2);
  psp_store_u8(WINDOW + 0xA72C, 1);
  psp_store_u32(0x0893296C + 8, ge::profile_scroll_page_input::address);
  frame(0x0040);
  EXPECT_EQ(events, std::vector<std::string>{"viewer " + std::to_string(WINDOW + 0xABB0)});
  EXPECT_EQ(frame(0x2000), 0u);
  EXPECT_EQ(mode(), 1u);
}

TEST_F(StoreStateTest, RefusalsAndCopyEnd) {
  // CROSS on an occupied row: the record copied into +0xABB0 without its padding, its last part
  // by the copy's end (35 words from 3,932, 35 from 4,072, the halfword at 4,212 and two bytes),
  // the view's page and ready byte cleared, state 2.
  const u32 COPY = WINDOW + 0xABB0;
  for (u32 k = 0; k < 4216; ++k) psp_store_u8(RECORDS + k, static_cast<u8>(k * 7 + 1));
  for (u32 k = 0; k < 4216; ++k) psp_store_u8(COPY + k, 0xEE);
  psp_store_u8(WINDOW + 13, 1);
  psp_store_u8(WINDOW + 14, 9);
  psp_store_u8(WINDOW + 0xA72C, 9);
  frame(0x4000);
  u32 wrong = 0;
  for (u32 k = 0; k < 4216; ++k) {
    const bool padding = k == 46 || k == 47 || k == 153 || (k >= 322 && k <= 327) || k == 1598 || k == 1599;
    const u32 want = padding ? 0xEE : static_cast<u8>(k * 7 + 1);
    if (psp_load_u8(COPY + k) != want && wrong++ < 5) ADD_FAILURE() << "byte " << k;
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(mode(), 2u);
  EXPECT_EQ(psp_load_u8(WINDOW + 14) | psp_load_u8(WINDOW + 0xA72C), 0u);
  EXPECT_EQ(events, (std::vector<std::string>{"sound 19", "list"}));
  // CROSS on an empty row is refused.
  psp_store_u8(WINDOW + 13, 1);
  psp_store_u32(WINDOW + 0xA730 + 40, 0);
  frame(0x4000);
  EXPECT_EQ(mode(), 1u);
  EXPECT_EQ(events, (std::vector<std::string>{"sound 21", "list"}));
  // SQUARE while the list is sorted: the move is refused.
  psp_store_u32(WINDOW + 0xA730 + 40, RECORDS);
  psp_store_u8(WINDOW + 22, 2);
  frame(0x8000);
  EXPECT_EQ(mode(), 1u);
  EXPECT_EQ(events, (std::vector<std::string>{"sound 21", "list"}));
}

// A mode of 8 or more answers the buttons' START bit at once, drawing nothing.
TEST_F(StoreStateTest, ModesBeyondTheTable) {
  for (u32 m : {8u, 0xFFu}) {
    SCOPED_TRACE(m);
    psp_store_u8(WINDOW + 13, static_cast<u8>(m));
    EXPECT_EQ(frame(0xFFFF), 8u);
    EXPECT_EQ(frame(0xFFF7), 0u);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(mode(), m);
  }
}

// The opening: cursor and sort order back to 0, the grid filled, then the cursor mode at once.
TEST_F(StoreStateTest, OpeningFillsAndGoesOn) {
  psp_store_u8(WINDOW + 13, 0);
  psp_store_u8(WINDOW + 17, 3);
  psp_store_u8(WINDOW + 20, 4);
  psp_store_u8(WINDOW + 22, 2);
  EXPECT_EQ(frame(0), 0u);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front().rfind("rebuild " + std::to_string(WINDOW) + " ", 0), 0u) << events.front();
  EXPECT_EQ(events.back(), "list");
  EXPECT_EQ(mode(), 1u);
  EXPECT_EQ(psp_load_u8(WINDOW + 17) | psp_load_u8(WINDOW + 20) | psp_load_u8(WINDOW + 22), 0u);
}

// The cursor mode: the first pressed of the row, column and sort buttons, every byte wrapped; a new
// sort order refills the grid and ends the frame.
TEST_F(StoreStateTest, CursorMovesAndWraps) {
  constexpr u32 UP = 0x10, DOWN = 0x40, LEFT = 0x80, RIGHT = 0x20, L = 0x100, R = 0x200, CROSS = 0x4000;
  struct Case {
    u32 row, column, sort, buttons, want_row, want_column, want_sort;
    const char* sound;
    bool refill;
  };
  const Case cases[] = {
      {7, 0, 0, DOWN, 0, 0, 0, "sound 23", false},       {0, 0, 0, UP, 7, 0, 0, "sound 23", false},
      {2, 11, 0, RIGHT, 2, 0, 0, "sound 17", false},     {2, 0, 0, LEFT, 2, 11, 0, "sound 17", false},
      {4, 3, 0, UP | DOWN, 3, 3, 0, "sound 23", false},  {4, 3, 0, DOWN | LEFT, 5, 3, 0, "sound 23", false},
      {4, 3, 1, L, 4, 3, 0, "sound 17", true},           {4, 3, 4, R | CROSS, 4, 3, 0, "sound 17", true},
      {4, 3, 0, L, 4, 3, 4, "sound 17", true},           {9, 0xFE, 7, 0, 0, 11, 0, nullptr, true},
      {4, 3, 2, 0, 4, 3, 2, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << " " << c.column << " " << c.sort << " " << c.buttons);
    psp_store_u8(WINDOW + 13, 1);
    psp_store_u8(WINDOW + 17, static_cast<u8>(c.row));
    psp_store_u8(WINDOW + 20, static_cast<u8>(c.column));
    psp_store_u8(WINDOW + 22, static_cast<u8>(c.sort));
    EXPECT_EQ(frame(c.buttons), 0u);
    std::vector<std::string> got = events;
    if (c.sound != nullptr) {
      ASSERT_FALSE(got.empty());
      EXPECT_EQ(got.front(), c.sound);
      got.erase(got.begin());
    }
    const bool refilled = !got.empty() && got.front().rfind("rebuild ", 0) == 0;
    EXPECT_EQ(refilled, c.refill);
    if (c.refill) { EXPECT_EQ(got, (std::vector<std::string>{got.front(), "list"})); }
    EXPECT_EQ(psp_load_u8(WINDOW + 17), c.want_row);
    EXPECT_EQ(psp_load_u8(WINDOW + 20), c.want_column);
    EXPECT_EQ(psp_load_u8(WINDOW + 22), c.want_sort);
    EXPECT_EQ(mode(), 1u);
  }
}

}  // namespace
