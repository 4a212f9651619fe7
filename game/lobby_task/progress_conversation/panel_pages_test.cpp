// The info menu's panel pages: the colour editor's frames, numbers, bars and swatches, the box
// with its caption or actor view, the option list and the message list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/info_menu_state.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Runs the info menu's panel routines on guest memory laid out by the test, with the drawing
// routines they call replaced by fakes that write one text line per call. A test stores state
// bytes under MENU, starts one routine through draw() and compares the logged lines, so both the
// arguments and the order of the drawing are fixed. The text fakes return a base address plus the
// id they were given, which lets an expected line name the id. ListPanelsTest builds on the same
// fixture and adds the layout, window, bullet and centring fakes that the two list panels need.
constexpr u32 MENU = LOBBY_STATICS_OBJECT + 0x12B10, STATE = 0x08C00000, MC = 0x08C10000;
constexpr u32 TS = 0x08C20000, RENDER = 0x08C30000, TEXTS = 0x09000000;

using Log = std::vector<std::string>;
// Prints as signed, so a sign-extended coordinate or cursor such as 0xFFFFFFFF reads -1 in the
// log.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

class PanelPagesTest : public CallLinesTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_STATICS_OBJECT);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, MC);
    psp_store_u32(TEXT_SYSTEM_PTR, TS);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    psp_store_u16(0x09B02CB0, 100);  // the colour page's origin
    psp_store_u16(0x09B02CB2, 50);
    // Returns TEXTS plus the id, so subtracting TEXTS from a logged address gives back the id the
    // routine asked for.
    fake_fn(lt::lobby_msg_text_t3::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT);
      reg(R_V0) = TEXTS + reg(R_A1);
    });
    // Logs the format and the text id. The hook keeps the buffer's distance from the stack
    // pointer, which a fake sees just as the calling routine left it.
    logged_line(eb::sprintf::address, "title", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2) - TEXTS);
    }, [this] {
      title_at = reg(R_A0) - reg(R_SP);
    });
    // The window must get its title from the buffer at sp + 32, the same place where the title
    // line was written just before.
    logged_line(eb::ui_window_draw_template::address, "window", [](const guest_call& c) {
      return c.name + " " + n(c.arg(3)) + " " + n(c.arg(4)) + " " + n(c.arg(5));
    }, [this] {
      EXPECT_EQ(reg(R_A1), 0x09B02CB0u);
      EXPECT_EQ(reg(R_A2), reg(R_SP) + 32);
    });
    logged_line(eb::ui_box_frame_draw::address, "frame", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4)) + " " +
                    n(c.arg(5));
    });
    logged_line(eb::ui_fill_rect::address, "fill", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4)) + " " +
                    n(c.arg(5)) + " " + n(c.arg(6)) + " " + n(c.arg(7));
    });
    logged_line(eb::text_set_attr_302::address, "attr", [](const guest_call& c) { return c.name + " " + n(c.arg(1)); });
    // The line is put together in the hook because its length depends on the format. When a3 holds
    // a text or a record instead of an overlay format, t0 is only a leftover register value and
    // must stay out of the log.
    logged_line(eb::text_printf::address, "text", {}, [this] {
      EXPECT_EQ(reg(R_A0), TS);
      // a text or a record passed as the format has no argument
      const bool argument = reg(R_A3) >= 0x09B00000 && reg(R_A3) < 0x09C00000;  // the overlay's formats
      note(" " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) +
                    (argument ? " " + n(reg(R_T0)) : std::string()));
    });
    fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = 0x08E00000 + reg(R_A1); });
  }
  void set(u32 field, u32 v) { psp_store_u8(MENU + field, v); }
  u32 title_at = 0;  // the title buffer's place in the caller's frame
  void draw(u32 routine) {
    reg(R_A0) = MENU;
    call(routine);
  }
};

TEST_F(PanelPagesTest, ColourEditor) {
  psp_store_u16(0x09B01B6C, 33);
  psp_store_u16(0x089AC578, 7);
  // Red is the low byte, then green, then blue. The three differ in every preset, so swapped
  // channels would show: preset 0 is 0xFF000102 and has to be filled as 2 1 0.
  for (u32 k = 0; k < 16; ++k) psp_store_u32(COLOUR_PRESETS + 4 * k, 0xFF000000 | (k << 16) | ((k + 1) << 8) | (k + 2));
  set(INFO_MENU_STATE_COLOUR, 255);
  set(INFO_MENU_STATE_COLOUR + 1, 1);
  set(INFO_MENU_STATE_COLOUR + 2, 128);
  // Rows 0 to 2 put the cursor frame round a bar, 16 lower per row (81, then 113 for row 2). Row 3
  // frames the chosen swatch one pixel outside it: 118 + 14 x 15 - 1 = 327. Row 4 has no cursor
  // frame; the button's own frame goes from 128 to 255 instead, and only in sub-state 0.
  struct Case { u32 row, sub; std::string cursor, button; } const CASES[] = {
      {0, 0, "frame 149 81 192 14 255", "frame 128 158 36 19 128"},
      {2, 0, "frame 149 113 192 14 255", "frame 128 158 36 19 128"},
      {3, 0, "frame 327 137 12 12 255", "frame 128 158 36 19 128"},  // column 15: X + 227
      {4, 0, "", "frame 128 158 36 19 255"},
      {4, 1, "", "frame 128 158 36 19 128"},
      {5, 0, "", "frame 128 158 36 19 128"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.row);
    clear_log();
    set(INFO_MENU_STATE_EDIT_ROW, c.row);
    set(INFO_MENU_STATE_SUB_STATE, c.sub);
    set(INFO_MENU_STATE_PRESET, 15);
    draw(lt::colour_edit_panel_draw::address);
    // The window comes first and the cursor frame before the bars and swatches, so what the frame
    // surrounds is drawn after it.
    Log want = {"title " + n(0x09B02CC8) + " 33", "window -1 255 0"};
    if (!c.cursor.empty()) want.push_back(c.cursor);
    // Each bar lies two pixels inside its 192 x 14 cursor frame, which leaves 188 x 10 for a full
    // value. The colour 255, 1, 128 gives widths 188, 0 and 94.
    for (const std::string& l : Log{"attr 0", "text 110 81 " + n(0x09B02CD0) + " 255", "text 110 97 " + n(0x09B02CD8) + " 1",
                                     "text 110 113 " + n(0x09B02CE0) + " 128", "fill 151 83 188 10 255 0 0",
                                     "fill 151 99 0 10 0 255 0", "fill 151 115 94 10 0 0 255"})
      want.push_back(l);
    for (u32 k = 0; k < 16; ++k)
      want.push_back("fill " + n(118 + 14 * k) + " 138 10 10 " + n(k + 2) + " " + n(k + 1) + " " + n(k));
    want.push_back(c.button);
    want.push_back("text 132 162 " + n(0x08E00007));  // the record is the format
    EXPECT_EQ(lines(), want);
    EXPECT_EQ(title_at, 32u);
  }
}

TEST_F(PanelPagesTest, BarWidths) {
  const u32 values[] = {0, 1, 2, 128, 254, 255};
  const u32 widths[] = {0, 0, 1, 94, 187, 188};
  for (u32 k = 0; k < 6; ++k) {
    clear_log();
    set(INFO_MENU_STATE_COLOUR, values[k]);
    set(INFO_MENU_STATE_EDIT_ROW, 9);
    draw(lt::colour_edit_panel_draw::address);
    // Row 9 matches no cursor row, so no frame line shifts the list. Title, window, attribute and
    // three numbers take places 0 to 5, and the first bar is at 6.
    EXPECT_EQ(lines()[6], "fill 151 83 " + n(widths[k]) + " 10 255 0 0") << values[k];
  }
}

TEST_F(PanelPagesTest, BoxWithCaptionOrActorView) {
  logged_line(eb::ui_text_draw_style64::address, "box", [](const guest_call& c) {
    return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4)) + " " + n(c.arg(5));
  });
  // The render system's address is subtracted, so a leading 0 means the routine passed that
  // object.
  logged_line(eb::camera_follow_actor::address, "actor", [](const guest_call& c) {
    return c.name + " " + n(c.arg(0) - RENDER) + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3));
  });
  logged_line(eb::text_set_attr_pair::address, "size", [](const guest_call& c) {
    return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2));
  });
  logged_line(eb::ui_text_lines_centred_draw::address, "caption", [](const guest_call& c) {
    return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3) - TEXTS) + " " + n(c.arg(4)) + " " +
                  n(c.arg(5));
  });
  psp_store_u16(0x09B01B6A, 44);
  psp_store_u32(MENU + INFO_MENU_STATE_PREVIEW_MODEL, 0x08D00000);
  // A shown value of 1 gives the actor view in either mode tried. The value 2 still gives the
  // caption, so the flag is compared with 1 and not merely tested for nonzero. With nothing shown,
  // mode 0x80 leaves the bare box. The caption's x of 112 is the middle of the box, 20 + 184 / 2.
  struct Case { u32 shown, mode; Log log; } const CASES[] = {
      {1, 0, {"box 20 40 184 160 255", "actor 0 16 " + n(0x08D00000) + " 1"}},
      {1, 1, {"box 20 40 184 160 255", "actor 0 16 " + n(0x08D00000) + " 1"}},
      {0, 0, {"box 20 40 184 160 255", "size 14 14", "attr 0", "caption 112 96 44 14 16"}},
      {0, 0x80, {"box 20 40 184 160 255"}},
      {2, 0, {"box 20 40 184 160 255", "size 14 14", "attr 0", "caption 112 96 44 14 16"}},
  };
  for (const Case& c : CASES) {
    clear_log();
    set(INFO_MENU_STATE_PREVIEW_SHOWN, c.shown);
    // The mode belongs to the game state, not the menu, so set() cannot reach it.
    psp_store_u8(STATE + GAME_STATE_INSTALL_DATA_ON, c.mode);
    draw(lt::panel_box_caption_draw::address);
    EXPECT_EQ(lines(), c.log) << c.shown << " " << c.mode;
  }
}

// Adds what both list panels call. The fake layout routine also has to produce output, because the
// panels take their line positions from the copy it fills.
class ListPanelsTest : public PanelPagesTest {
 protected:
  u32 title_x = 0;
  u32 layout_seen[20] = {};
  void SetUp() override {
    PanelPagesTest::SetUp();
    // Reads the row count the panel put at +10 of the source, then fills only the fields the tests
    // depend on: x, width, text x, text y and line pitch. The negative text x shows whether the
    // halfword is sign-extended.
    logged_line(eb::ui_layout_copy_offset::address, "layout", {}, [this] {
      note(" " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " rows " + n(psp_load_u16(reg(R_A1) + 10)));
      for (u32 k = 0; k < 20; ++k) layout_seen[k] = psp_load_u8(reg(R_A1) + k);
      psp_store_u16(reg(R_A0) + 0, 20);
      psp_store_u16(reg(R_A0) + 4, 101);
      psp_store_u16(reg(R_A0) + 12, 0xFFFC);  // text x -4
      psp_store_u16(reg(R_A0) + 14, 30);
      psp_store_u16(reg(R_A0) + 16, 16);
    });
    logged_line(eb::ui_window_draw::address, "window", [](const guest_call& c) {
      return c.name + " " + n(c.arg(3)) + " " + n(c.arg(4)) + " " + n(c.arg(5));
    }, [this] {
      title_x = psp_load_u16(reg(R_A1) + 36);
    });
    // The colour is passed by address. Logged relative to 0x09B02D00 it reads 0, 4, 8, one
    // four-byte entry per option.
    logged_line(eb::ui_sprite_draw_rgba_ref::address, "bullet", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3) - 0x09B02D00) + " " + n(c.arg(4));
    });
    // The high half of the returned value is junk on purpose: the panel must store only the low 16
    // bits, 42, as the title's x.
    logged_line(eb::text_centre_x::address, "centre", [](const guest_call& c) {
      return c.name + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 36);
      EXPECT_EQ(reg(R_A3), 14u);
      reg(R_V0) = 0xABCD0000 + 42;
    });
  }
};

TEST_F(ListPanelsTest, OptionList) {
  psp_store_u16(0x09B01B28, 11);
  // This is the row count at +10 of the layout record 0x09B02CE8, so changing it changes both the
  // logged count and the number of lines.
  psp_store_u16(0x09B02CF2, 3);
  for (u32 k = 0; k < 3; ++k) psp_store_u16(0x09B01B18 + 2 * k, 60 + k);
  // The stored value 1 and the cursor 2 differ so that they cannot be confused: attribute 5 falls
  // on option 1, while the window gets 2.
  psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_B, 1);
  set(INFO_MENU_STATE_CHOICE_B_CURSOR, 2);
  draw(lt::option_list_panel_draw::address);
  const std::string f = n(0x09B02C48);
  EXPECT_EQ(lines(), (Log{"layout " + n(0x09B02CE8) + " " + n(TEXTS + 11) + " rows 3", "window 2 255 5",
                      "bullet -4 29 0 446", "attr 0", "text 14 30 " + f + " " + n(TEXTS + 60),
                      "bullet -4 45 4 446", "attr 5", "text 14 46 " + f + " " + n(TEXTS + 61),
                      "bullet -4 61 8 446", "attr 0", "text 14 62 " + f + " " + n(TEXTS + 62)}));
  // Nothing while hidden or in choice B's last state; no lines for a count of 0.
  for (u32 hidden : {1u, 0u}) {
    // The first pass hides the menu with choice B in state 0, the second shows it with choice B in
    // state 5, so each condition is tried alone.
    clear_log();
    set(INFO_MENU_STATE_HIDDEN, hidden);
    set(INFO_MENU_STATE_CHOICE_B_STATE, hidden ? 0 : 5);
    draw(lt::option_list_panel_draw::address);
    EXPECT_TRUE(lines().empty());
  }
  set(INFO_MENU_STATE_CHOICE_B_STATE, 4);
  psp_store_u16(0x09B02CF2, 0);
  clear_log();
  draw(lt::option_list_panel_draw::address);
  // State 4 still draws, and with a count of 0 just the layout and window lines remain.
  EXPECT_EQ(lines().size(), 2u);
}

TEST_F(ListPanelsTest, MessageList) {
  psp_store_u16(0x09B01B04, 12);
  for (u32 k = 0; k < 8; ++k) psp_store_u16(0x09B01BE0 + 2 * k, 80 + k);
  // The filler makes any written byte stand out. In the copy only bytes 10 and 11 may differ, as
  // they hold the 16-bit count 3, low byte first.
  for (u32 k = 0; k < 20; ++k) psp_store_u8(0x09B02D20 + k, 0x11);
  set(INFO_MENU_STATE_SUB_PHASE, 1);
  set(INFO_MENU_STATE_BYTE_9, 1);
  set(INFO_MENU_STATE_COUNT, 3);
  const u32 codes[] = {0, 4, 4};
  // An entry's code selects its text, 80 + code, so code 4 gives text 84. Entries equal to the
  // lobby variant 4 get attribute 5, including the repeated one.
  for (u32 k = 0; k < 3; ++k) set(INFO_MENU_STATE_VARIANT_ENTRIES + k, codes[k]);
  psp_store_u8(STATE + GAME_STATE_LOBBY_VARIANT_4, 4);
  draw(lt::message_list_panel_draw::address);
  // The layout copy and the title lie in the routine's own frame, whose stack pointer is
  // 0x09FF0000 - 128 here. The centring point is the window's x plus half its odd width, cut: 20 +
  // 101 / 2 = 70.
  EXPECT_EQ(lines(), (Log{"title " + n(0x09B02C48) + " 12", "layout " + n(0x09FF0000 - 128 + 108) + " " +
                                                          n(0x09FF0000 - 128 + 36) + " rows 3",
                      "centre 70", "window 1 255 5", "attr 0", "text -4 30 " + n(TEXTS + 80), "attr 5",
                      "text -4 46 " + n(TEXTS + 84), "attr 5", "text -4 62 " + n(TEXTS + 84)}));
  EXPECT_EQ(title_x, 42u);  // the centred x, cut to 16 bits
  for (u32 k = 0; k < 20; ++k) EXPECT_EQ(psp_load_u8(0x09B02D20 + k), 0x11u);  // the template is copied, not changed
  for (u32 k = 0; k < 20; ++k) EXPECT_EQ(layout_seen[k], k == 10 ? 3u : k == 11 ? 0u : 0x11u) << k;  // the copy
  EXPECT_EQ(title_at, 36u);
  clear_log();
  set(INFO_MENU_STATE_COUNT, 0);
  draw(lt::message_list_panel_draw::address);
  EXPECT_EQ(lines().size(), 4u);  // the window with no lines
  clear_log();
  set(INFO_MENU_STATE_SUB_PHASE, 0);
  // In sub-phase 0 the routine leaves before it even builds the title.
  draw(lt::message_list_panel_draw::address);
  EXPECT_TRUE(lines().empty());
}

}  // namespace
