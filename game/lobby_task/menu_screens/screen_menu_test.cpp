/*
 * Runs the lobby menu's drawing code against guest memory laid out by hand and compares what it
 * draws, call by call, with an expected list. The fixture stores the screen, its tables and the
 * layout at fixed guest addresses, then puts fakes in place of the routines that draw; they check
 * arguments in the guest registers, and those that matter to the order append a line to events. A
 * test sets the screen's fields, calls a draw routine and matches the lines in sequence, so a
 * changed order fails just as a changed coordinate does. Guest memory persists within a test, so a
 * case inherits whatever it does not store itself.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;

namespace {

using Events = std::vector<std::string>;

constexpr u32 SCREEN = 0x08C00000;
constexpr u32 MENU = 0x08C10000;
constexpr u32 TEXT = 0x08C20000;
constexpr u32 LOBBY = 0x08C30000;
constexpr u32 WORK = 0x08C40000;
constexpr u32 IDS = 0x08C50000;  // the menu rows' message ids
constexpr u32 MESSAGES = 0x08E00000;  // lobby_msg_text answers MESSAGES + id
// In order: row x, y, width, height, row step, text dx and dy; header x, y, width, height, text x
// and y; and the slide per step. Row 1 therefore has its bar at 100, 50 + 24 = 74 and its text at
// 108, 78.
const u32 LAYOUT[14] = {100, 50, 120, 20, 24, 8, 4, 300, 30, 90, 22, 310, 34, 10};
// One word for each layer 0 to 5, as in PANEL_LAYERS below; SetUp stores them as the two case
// tables the draw code picks from by layer.
const u32 DRAW_LAYERS[6] = {0x09a805a8, 0x09a805b4, 0x09a805c0, 0x09a805cc, 0x09a805d8, 0x09a805e4};
const u32 PANEL_LAYERS[6] = {0x09a809a8, 0x09a809b4, 0x09a809c0, 0x09a809cc, 0x09a809d8, 0x09a809e4};

// Prints a register as signed, so a coordinate left of or above the origin reads as -1 and not as
// 4294967295.
std::string num(u32 v) { return std::to_string(static_cast<s32>(v)); }

class ScreenMenuTest : public GuestTest {
 protected:
  // The calls recorded since the last clear, in the order the guest code made them.
  Events events;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(WORK_AREA_PTR, WORK);
    for (u32 i = 0; i < 14; ++i) psp_store_u16(MENU_WINDOW_LAYOUT + 2 * i, LAYOUT[i]);
    psp_store_u16(MENU_CURSOR_LAYOUT, 80);
    psp_store_u16(MENU_CURSOR_LAYOUT + 2, 52);
    psp_store_u16(MENU_CURSOR_LAYOUT + 4, 24);
    for (u32 i = 0; i < 6; ++i) psp_store_u32(ITEM_DRAW_LAYER_CASES + 4 * i, DRAW_LAYERS[i]);
    for (u32 i = 0; i < 6; ++i) psp_store_u32(LAYER_PANEL_CASES + 4 * i, PANEL_LAYERS[i]);
    for (u32 i = 0; i < 8; ++i) psp_store_u16(IDS + 2 * i, 200 + i);
    psp_store_u32(SCREEN + 12, IDS);
    fake_fn(eb::text_set_layer::address, [this] { events.push_back("text layer " + num(reg(R_A1))); });
    fake_fn(eb::ui_emit_2d_state::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      events.push_back("2d");
    });
    // Checks its target but records nothing, so attribute changes do not show up in the expected
    // lists.
    fake_fn(eb::text_set_attr_pair::address, [this] { EXPECT_EQ(reg(R_A0), TEXT); });
    fake_fn(eb::text_set_attr_302::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_A1), 0u);  // the menu's texts are plain
    });
    fake_fn(eb::ui_table_entry_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      events.push_back("bar " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " + num(reg(R_T0)));
    });
    // The answer carries the id inside the address, so the text_printf fake can subtract MESSAGES
    // and record which message was drawn.
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = MESSAGES + reg(R_A1);
    });
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_A3), SCREEN_TEXT_FORMAT);
      events.push_back("text " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " #" + num(reg(R_T0) - MESSAGES));
    });
    fake_fn(eb::ui_sprite_draw_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      events.push_back("cursor " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + "/" +
                       num(reg(R_T0)) + "/" + num(reg(R_T1)) + " " + num(reg(R_T2)) + " " + num(reg(R_T3)));
    });
    fake_fn(lt::screen_title_box_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      events.push_back("title");
    });
    for (auto [address, name] : {std::pair<u32, const char*>{lt::item_info_panel_draw::address, "item panel"},
                                 {lt::equip_info_panel_draw::address, "equip panel"},
                                 {lt::equip_material_panel_draw::address, "equip material panel"},
                                 {lt::item_material_panel_draw::address, "item material panel"},
                                 {lt::item_equip_panel_draw::address, "item equip panel"}}) {
      // The fake runs long after this loop turn, so it needs its own copy of the name; before
      // C++20 a lambda cannot capture a structured binding either.
      const std::string n = name;
      fake_fn(address, [this, n] {
        EXPECT_EQ(reg(R_A0), SCREEN);
        events.push_back(n);
      });
    }
  }
  void screen(u32 state, u32 kind, u32 rows) {
    psp_store_u8(SCREEN + 33, state);
    psp_store_u8(SCREEN + 35, kind);
    psp_store_u8(SCREEN + 39, rows);
  }
  // The chosen row of levels 1, 2 and 3, and the flags. For the header, flag 2 selects level 3,
  // otherwise flag 1 selects level 2, otherwise level 1 is shown.
  void choices(u32 a, u32 b, u32 c, u32 flags = 0) {
    psp_store_u8(SCREEN + 36, a);
    psp_store_u8(SCREEN + 37, b);
    psp_store_u8(SCREEN + 38, c);
    psp_store_u32(SCREEN + 76, flags);
  }
  Events window() {
    events.clear();
    reg(R_A0) = SCREEN;
    call(lt::screen_menu_window_draw::address);
    return events;
  }
  // The list screen's draw (lobby_screen_draw), which ends in the menu's end part.
  Events draw() {
    events.clear();
    reg(R_A0) = SCREEN;
    reg(R_A1) = 1;
    call(lt::item_screen_draw::address);
    return events;
  }
  static std::string bar(s32 x, s32 y, s32 w, s32 h) {
    return "bar " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h);
  }
  static std::string text(s32 x, s32 y, u32 id) {
    return "text " + std::to_string(x) + " " + std::to_string(y) + " #" + std::to_string(id);
  }
};

TEST_F(ScreenMenuTest, MenuStatesDrawTheRowsStandingStill) {
  for (u32 state : {1u, 2u, 3u}) {
    SCOPED_TRACE(state);
    screen(state, 1, 3);
    choices(1, 2, 0);
    EXPECT_EQ(window(), (Events{bar(100, 50, 120, 20), text(108, 54, 200), bar(100, 74, 120, 20), text(108, 78, 201),
                                bar(100, 98, 120, 20), text(108, 102, 202)}));
  }
  // The row count is a signed byte: 0x80 is -128 and draws nothing, just like 0.
  for (u32 rows : {0u, 0x80u}) {
    screen(2, 1, rows);
    EXPECT_EQ(window(), Events{});
  }
}

TEST_F(ScreenMenuTest, OtherStatesDrawTheHeaderWithTheChosenLevel) {
  struct Case {
    u32 state, flags, id;
  };
  // Message ids start at 200, so choice 1 gives 201. Flags 3 and 2 both give level 3's 203, which
  // shows that flag 2 wins over flag 1. States 0x80 and 0xFF fall outside 1 to 5 and get the
  // header too.
  for (const Case& c : {Case{0, 0, 201}, Case{6, 1, 202}, Case{11, 3, 203}, Case{0xFF, 2, 203}, Case{0x80, 0, 201}}) {
    SCOPED_TRACE(c.state);
    screen(c.state, 1, 0);
    choices(1, 2, 3, c.flags);
    EXPECT_EQ(window(), (Events{bar(300, 30, 90, 22), text(310, 34, c.id)}));
  }
}

TEST_F(ScreenMenuTest, KindZeroWidensTheHeaderForLanguageFour) {
  screen(0, 0, 0);
  choices(0, 0, 0);
  // Kind 0 moves the header left and widens it for both values of this word, by different amounts:
  // 234 + 126 and 248 + 112 both end at x 360, and the text starts 4 past the bar's left edge.
  psp_store_u32(WORK + 0xF7A574, 4);
  EXPECT_EQ(window(), (Events{bar(234, 30, 126, 22), text(238, 34, 200)}));
  psp_store_u32(WORK + 0xF7A574, 1);
  EXPECT_EQ(window(), (Events{bar(248, 30, 112, 22), text(252, 34, 200)}));
  // Another kind keeps the header of the layout table even with the word at 4.
  screen(0, 2, 0);
  psp_store_u32(WORK + 0xF7A574, 4);
  EXPECT_EQ(window(), (Events{bar(300, 30, 90, 22), text(310, 34, 200)}));
}

TEST_F(ScreenMenuTest, OpeningAndClosingSlideTheRowsAndMoveTheChosenOne) {
  struct Case {
    u32 state, counter;
    s32 k;
  };
  // k is the distance from the resting place in steps: 6 - counter in state 4, the counter itself
  // in state 5. It is not clamped, so counter 9 in state 4 gives -3 and the rows pass to the left
  // of their place.
  const Case cases[] = {{4, 0, 6}, {4, 6, 0}, {4, 2, 4}, {5, 0, 0}, {5, 6, 6}, {5, 3, 3}, {4, 9, -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state * 100 + c.counter);
    screen(c.state, 1, 3);
    choices(0, 1, 2, 1);  // the header shows level 2: row 1
    psp_store_u32(SCREEN + 24, c.counter);
    Events want;
    for (s32 i = 0; i < 3; ++i) {
      const s32 y = 50 + 24 * i;
      if (i == 1) {
        const f32 k = static_cast<f32>(c.k);
        // The chosen row moves a sixth of the way to the header per step. With k = 4, x is 100 +
        // 133.3, y is 74 - 29.3 and the width is 120 - 20, giving a bar at 233, 44 of width 100.
        // The height stays at 20.
        const f32 fx = 100.0f + k * (static_cast<f32>(300 - 100) / 6.0f);
        const f32 fy = k * (static_cast<f32>(30 - y) / 6.0f);
        const f32 w = 120.0f + k * (static_cast<f32>(90 - 120) / 6.0f);
        want.push_back(bar(static_cast<s32>(fx), static_cast<s32>(static_cast<f32>(y) + fy), static_cast<s32>(w), 20));
        // The fraction is kept until the final cast: the text is placed from fx and fy, not from
        // the bar's truncated position, which could differ by a pixel.
        want.push_back(text(static_cast<s32>(fx + 8.0f), static_cast<s32>(static_cast<f32>(54 + 24 * i) + fy), 201));
      } else {
        // The other rows only shift sideways, 10 per step, and keep their y and width.
        want.push_back(bar(100 + 10 * c.k, y, 120, 20));
        want.push_back(text(108 + 10 * c.k, 54 + 24 * i, 200 + static_cast<u32>(i)));
      }
    }
    EXPECT_EQ(window(), want);
  }
}

TEST_F(ScreenMenuTest, TheChosenRowReachesTheHeaderAtStepSix) {
  screen(4, 1, 2);
  choices(1, 0, 0);
  // Counter 0 in state 4 means k = 6, the far end of the slide.
  psp_store_u32(SCREEN + 24, 0);
  const Events got = window();
  ASSERT_EQ(got.size(), 4u);
  // Two lines per row, so index 2 is row 1's bar. It has the header's x, y and width but still the
  // row's height of 20, and its text is at 300 + 8, not at the header's 310.
  EXPECT_EQ(got[2], bar(300, 30, 90, 20));
  EXPECT_EQ(got[3], text(308, 34, 201));
  EXPECT_EQ(got[0], bar(160, 50, 120, 20));
}

TEST_F(ScreenMenuTest, AChosenRowOutsideTheListLeavesEveryRowSliding) {
  screen(5, 1, 2);
  // Row 7 is not among the two rows, so none heads for the header; at k = 1 both shift by 10.
  choices(7, 0, 0);
  psp_store_u32(SCREEN + 24, 1);
  EXPECT_EQ(window(), (Events{bar(110, 50, 120, 20), text(118, 54, 200), bar(110, 74, 120, 20), text(118, 78, 201)}));
}

TEST_F(ScreenMenuTest, TheEndPartDrawsTheMenuAndItsCursor) {
  struct Case {
    u32 state, page;
    const char* cursor;
  };
  const Case cases[] = {
      {1, 0, "cursor 80 100 0/192/64 142 0"},  // level 1: row 2
      {2, 3, "cursor 80 28 0/192/64 142 0"},   // level 2: row -1
      {3, 5, "cursor 80 76 0/192/64 142 0"},   // level 3: row 1
      {0, 0, nullptr},
      {4, 0, nullptr},
      {1, 4, nullptr},  // page 4 has no menu
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state * 10 + c.page);
    screen(c.state, 1, 1);
    // The cursor follows the level that matches the state, at y 52 + 24 * row: row 2 gives 100.
    // The choice is signed, so 0xFF is row -1 and gives 28, and it is not held to the single row
    // listed here.
    choices(2, 0xFF, 1);
    psp_store_u8(SCREEN + 41, c.page);
    // In state 4 this makes k = 0, so the row is drawn exactly where it rests in states 1 to 3.
    psp_store_u32(SCREEN + 24, 6);
    Events want = {"text layer 1", "2d"};
    if (c.page != 4) {
      want.push_back(c.state == 1 || c.state == 2 || c.state == 3 ? bar(100, 50, 120, 20) : bar(100, 50, 120, 20));
      want.push_back(text(108, 54, 200));
      // State 0 replaces the row with the header, which shows level 1's choice 2 as message 202.
      if (c.state == 0) want = {"text layer 1", "2d", bar(300, 30, 90, 22), text(310, 34, 202)};
    }
    if (c.cursor) want.push_back(c.cursor);
    EXPECT_EQ(draw(), want);
    // Layer 1 is stored in the menu context as 9 + 1.
    EXPECT_EQ(psp_load_u8(MENU + 1332), 10u);
  }
}

TEST_F(ScreenMenuTest, ALaterStateDrawsTheTitleBoxUnlessFlaggedOff) {
  screen(6, 1, 1);
  choices(0, 0, 0, 0x10);  // no page: straight to the menu
  psp_store_u8(SCREEN + 41, 7);
  EXPECT_EQ(draw(), (Events{"text layer 1", "2d", bar(300, 30, 90, 22), text(310, 34, 200)}));
  // With the flags clear the title box appears, ahead of the header. Either 0x10 or 0x40 alone
  // suppresses it, and neither affects the header's level.
  psp_store_u32(SCREEN + 76, 0);
  EXPECT_EQ(draw(), (Events{"text layer 1", "2d", "title", bar(300, 30, 90, 22), text(310, 34, 200)}));
  psp_store_u32(SCREEN + 76, 0x40);
  EXPECT_EQ(draw(), (Events{"text layer 1", "2d", bar(300, 30, 90, 22), text(310, 34, 200)}));
}

TEST_F(ScreenMenuTest, TheSecondPassSetsTheLayersAndDrawsThePanelOfTheKind) {
  struct Case {
    u32 layer, state, page, kind, level2;
    const char* panel;
  };
  // The kind picks the panel, and kind 3 has two, chosen by level 2's row. The state is compared
  // as signed, so 0x80 counts as below 6 and draws none. Pages 4 and 5 have no panel, although
  // page 5 does have a menu.
  const Case cases[] = {
      {2, 6, 0, 0, 0, "item panel"},     {2, 7, 3, 1, 0, "equip panel"},
      {2, 11, 0, 2, 0, "equip material panel"}, {2, 6, 0, 3, 0, "item material panel"},
      {2, 6, 0, 3, 1, "item equip panel"}, {2, 6, 0, 4, 0, nullptr},
      {2, 6, 0, 0xFF, 0, nullptr},       {2, 5, 0, 0, 0, nullptr},
      {2, 0x80, 0, 0, 0, nullptr},       {2, 6, 4, 0, 0, nullptr},
      {2, 6, 5, 0, 0, nullptr},          {2, 6, 6, 0, 0, "item panel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state * 100 + c.page * 10 + c.kind);
    screen(c.state, c.kind, 1);
    psp_store_u8(SCREEN + 41, c.page);
    psp_store_u8(SCREEN + 37, c.level2);
    events.clear();
    reg(R_A0) = SCREEN;
    reg(R_A1) = c.layer;
    call(lt::menu_layer_panel_draw::address);
    Events want = {"text layer 2", "2d"};
    if (c.panel) want.push_back(c.panel);
    EXPECT_EQ(events, want);
    EXPECT_EQ(psp_load_u8(MENU + 1332), 11u);
  }
}

TEST_F(ScreenMenuTest, ALayerPastTheTableKeepsTheDrawLayer) {
  screen(0, 0, 0);
  for (u32 layer = 0; layer < 6; ++layer) {
    reg(R_A0) = SCREEN;
    reg(R_A1) = layer;
    call(lt::menu_layer_panel_draw::address);
    EXPECT_EQ(psp_load_u8(MENU + 1332), 9 + layer);
  }
  // The table check uses the whole word while the text layer gets the low byte, sign extended:
  // 0x102 sets text layer 2 but is past the table, so the 3 stored below must survive.
  for (u32 layer : {7u, 0xFFFFFFFFu, 0x102u}) {
    SCOPED_TRACE(layer);
    psp_store_u8(MENU + 1332, 3);
    events.clear();
    reg(R_A0) = SCREEN;
    reg(R_A1) = layer;
    call(lt::menu_layer_panel_draw::address);
    EXPECT_EQ(psp_load_u8(MENU + 1332), 3u);
    EXPECT_EQ(events[0], "text layer " + num(kit::sext8(layer & 0xFF)));
  }
}

}  // namespace
