// The lobby list window as a log of its calls: the bar set-up by mode, the labels, the rows of the
// page with their columns, and the bottom strip with the selected entry's comment.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;
namespace gl = game::lobby_task;

// Runs the lobby list window draw over emulated memory while fakes stand in for the functions it
// calls and append one text line per call, then compares that log with expected lines. SetUp
// builds what the draw reads: pointers, a layout, a message table and offset tables with
// recognisable contents. A test adds its list entries, calls draw(), which writes the window's
// selection bytes and returns the log, and cuts stretches out of it with between(). The draw also
// writes some layout fields, which BarByMode reads back from memory.
constexpr u32 MENU = 0x08A60000;
constexpr u32 TEXT = 0x08A50000;
constexpr u32 WORK = 0x08C00000;
constexpr u32 LOBBY = 0x08A20000;
constexpr u32 WINDOW = 0x08A90000;
constexpr u32 ENTRIES = 0x08AB0000;

// Prints a word as signed decimal, the form used in the log lines, so a poisoned 0xDEAD000A is
// negative on both sides of a comparison.
std::string s(u32 v) { return std::to_string(static_cast<s32>(v)); }
// Gives the logged text pointer for a message from the low digits of its table address. SetUp
// stores 0x58A at 0x09B0558A and the text fake adds 0x0A000000, so msg(0x558A) is 0x0A00058A.
std::string msg(u32 id) { return s(0x0A000000 + (id & 0xFFF)); }

class LobbyListTest : public MenuLogTest {
 protected:
  void SetUp() override {
    MenuLogTest::SetUp();
    context = MENU;
    text_system = TEXT;
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x08A631A8, TEXT);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x09B22D70, LOBBY);
    psp_store_u32(WORK + 0xF7A574, 1);
    // Each slot holds the low 12 bits of its own address, so a label taken from the wrong slot
    // shows as a different number in the log.
    for (u32 a = 0x09B05580; a < 0x09B05700; a += 2) psp_store_u16(a, a & 0xFFF);
    fake_fn(gl::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = 0x0A000000 + reg(R_A1);
    });
    // A fixed width makes positions that depend on a text's width predictable, such as the x of
    // 114 expected for the category text in RowsAndStrip.
    fake_fn(ge::text_string_width::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      reg(R_V0) = 3;
    });
    log_text_fn(ge::text_set_layer::address, "layer", {R_A1});
    log_ctx_fn(ge::ui_emit_2d_state::address, "2d", {});
    log_ctx_fn(ge::ui_list_panel_draw::address, "window", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_ctx_fn(ge::ui_pulse_rect_draw::address, "bar", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_ctx_fn(ge::ui_highlight_bar_pulse_draw::address, "pulse", {R_A1, R_A2, R_A3, R_T0});
    log_ctx_fn(ge::ui_fill_rect::address, "rule", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
    log_ctx_fn(ge::ui_sprite_draw::address, "sprite", {R_A1, R_A2, R_A3});
    log_ctx_fn(ge::ui_text_box_draw_set158::address, "box158", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_ctx_fn(ge::ui_text_box_draw_set64::address, "box64", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_text_fn(ge::text_set_attr_302::address, "attr", {R_A1});
    log_text_fn(ge::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    // All six registers are logged whether or not the format uses them. One that the draw left
    // alone shows its poison, 0xDEAD0000 plus the register number, so the expected lines tell
    // passed arguments from leftovers.
    log_text_fn(ge::text_printf::address, "printf", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2});
    log_text_fn(ge::text_put_wide_at::address, "wide", {R_A1, R_A2, R_A3});
    psp_store_u16(LOBBY_LIST_WINDOW_LAYOUT, 20);        // x0, y0
    psp_store_u16(LOBBY_LIST_WINDOW_LAYOUT + 2, 30);
    psp_store_u16(LOBBY_LIST_WINDOW_LAYOUT + 12, 40);   // row x, first row y, pitch
    psp_store_u16(LOBBY_LIST_WINDOW_LAYOUT + 14, 60);
    psp_store_u16(LOBBY_LIST_WINDOW_LAYOUT + 16, 16);
    // The bar's y at +30 and height at +34 are not stored here, because the draw sets them by mode
    // and BarByMode checks the result.
    psp_store_u16(LOBBY_LIST_WINDOW_LAYOUT + 28, 44);   // bar x and width
    psp_store_u16(LOBBY_LIST_WINDOW_LAYOUT + 32, 400);
    // One caption offset per language: 0, 2, up to 12. Language 1 therefore moves the caption from
    // 336 to 338.
    for (u32 l = 0; l < 7; ++l) psp_store_u16(0x089B8444 + 2 * l, static_cast<u16>(l * 2));
    // Seven languages with five strip offsets each, slot k holding k. Language l starts at slot 5
    // x l, so reading the wrong slot shifts a sprite and fails the comparison.
    for (u32 k = 0; k < 35; ++k) psp_store_u16(0x089B8454 + 2 * k, static_cast<u16>(k));
  }
  // Fills one slot in three parallel tables and the 64-byte entry that the second table points at.
  // The index counts over the whole list with eight rows to a page, so page 2, row 3 is 2 x 8 + 3
  // = 19. The value 0x0C000000 + index is a text pointer that is only logged, which tells the
  // slots apart.
  void entry(u32 index, u32 stamp, s8 category, u32 value, bool comment) {
    const u32 e = ENTRIES + 64 * index;
    psp_store_u32(WINDOW + 0xA730 + 4 * index, 0x0C000000 + index);
    psp_store_u32(WINDOW + 0xA8B0 + 4 * index, e);
    psp_store_u32(WINDOW + 0xAA30 + 4 * index, value);
    psp_store_u32(e, stamp);
    // The comment is 16-bit text that starts here, so a zero first unit means that there is none.
    psp_store_u16(e + 4, comment ? 'c' : 0);
    psp_store_u8(e + 38, static_cast<u8>(category));
  }
  // Page and row are the player's selection, while bar_page and bar_row place the separate bar;
  // the window keeps the two pairs in different bytes. The log is cleared first, so the result
  // covers a single draw.
  std::vector<std::string> draw(s8 mode, s8 page, s8 row, s8 column, s8 bar_page = 0, s8 bar_row = 0) {
    seen.clear();
    psp_store_u8(WINDOW + 13, static_cast<u8>(mode));
    psp_store_u8(WINDOW + 17, static_cast<u8>(row));
    psp_store_u8(WINDOW + 18, static_cast<u8>(bar_row));
    psp_store_u8(WINDOW + 19, static_cast<u8>(bar_page));
    psp_store_u8(WINDOW + 20, static_cast<u8>(page));
    psp_store_u8(WINDOW + 22, static_cast<u8>(column));
    reg(R_A0) = WINDOW;
    run(ge::lobby_list_window_draw::address);
    EXPECT_EQ(psp_load_u8(MENU + 1332), 13u);
    return seen;
  }
  // Takes the lines from the first `from` up to, but without, the next `to`. If `to` is absent the
  // stretch runs to the end of the log, which the tail check relies on; if `from` is absent the
  // result is empty.
  static std::vector<std::string> between(const std::vector<std::string>& l, const std::string& from, const std::string& to) {
    auto a = std::find(l.begin(), l.end(), from);
    auto b = std::find(a, l.end(), to);
    return std::vector<std::string>(a, b);
  }
};

// The bar needs both mode 7 and a bar page equal to the drawn page 2. Modes 5 and 0 have matching
// pages and still draw none, and the second case fails on the page alone.
TEST_F(LobbyListTest, BarByMode) {
  struct Case { s8 mode; s8 bar_page; u16 y, h; u32 colour; bool bar; };
  const Case CASES[] = {{7, 2, 57, 4, 0x11111111, true}, {7, 3, 57, 4, 0x11111111, false},
                        {5, 2, 59, 16, 0x80808080, false}, {0, 2, 59, 16, 0x8000C040, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mode * 10 + c.bar_page);
    // Reset for each case because modes 5 and 0 overwrite the colour. In mode 7 the value must
    // survive, which shows that the draw leaves it alone there.
    psp_store_u32(LOBBY_LIST_WINDOW_LAYOUT + 24, 0x11111111);
    const std::vector<std::string> got = draw(c.mode, 2, 1, 0, c.bar_page, 3);
    EXPECT_EQ(psp_load_u16(LOBBY_LIST_WINDOW_LAYOUT + 30), c.y);
    EXPECT_EQ(psp_load_u16(LOBBY_LIST_WINDOW_LAYOUT + 34), c.h);
    EXPECT_EQ(psp_load_u32(LOBBY_LIST_WINDOW_LAYOUT + 24), c.colour);
    EXPECT_EQ(got.front() == "bar 44 107 400 16 " + s(0x400000), c.bar);  // 59 + 16 x 3
    const bool cursor = std::find(got.begin(), got.end(), "pulse 68 76 98 240") != got.end();  // row x + 28, row 1
    EXPECT_EQ(cursor, c.mode == 5);
  }
}

// Column 2 is selected, so the third label alone gets attribute 4 and the others get 5. Page 2 is
// printed counting from one, as 3. The labels pass no arguments after their text, hence the three
// poison values.
TEST_F(LobbyListTest, HeadAndLabels) {
  const std::vector<std::string> got = draw(0, 2, 1, 2);
  const std::vector<std::string> head = {
      "layer 4", "2d", "window " + s(LOBBY_LIST_WINDOW_LAYOUT) + " " + msg(0x558A) + " 1 255 3",
      "printf 301 38 " + s(0x089B849C) + " 3 12 " + s(0xDEAD000A),
      "attr 5", "printf 32 54 " + msg(0x558C) + " " + s(0xDEAD0008) + " " + s(0xDEAD0009) + " " + s(0xDEAD000A),
      "attr 5", "printf 94 54 " + msg(0x55CA) + " " + s(0xDEAD0008) + " " + s(0xDEAD0009) + " " + s(0xDEAD000A),
      "attr 4", "printf 200 54 " + msg(0x558E) + " " + s(0xDEAD0008) + " " + s(0xDEAD0009) + " " + s(0xDEAD000A),
      "attr 5", "printf 263 54 " + msg(0x5590) + " " + s(0xDEAD0008) + " " + s(0xDEAD0009) + " " + s(0xDEAD000A),
      "attr 5", "printf 368 54 " + msg(0x55CC) + " " + s(0xDEAD0008) + " " + s(0xDEAD0009) + " " + s(0xDEAD000A),
      "rule 27 69 430 1 128 128 128", "rule 27 204 430 1 128 128 128", "pulse 20 38 428 240", "attr 0"};
  // Compares only the start of the log; the rows and the strip that follow have their own test.
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + static_cast<long>(head.size())), head);
  // With a highlighted column no hint is drawn.
  EXPECT_EQ(std::find(got.begin(), got.end(), "sprite 32 205 53"), got.end());
}

// Slot 17 stays empty and must add no lines, otherwise the fixed indexes below would shift. Rows
// print their slot number plus one (17, 19, 20) at y 60 + 16 x row, so row 2 is at 92. The value
// is split by 100, 5203 giving 52 and 3, and the stamp is read from its low byte up, 0x00030201
// giving 1 2 3. A zero stamp selects a format without arguments.
TEST_F(LobbyListTest, RowsAndStrip) {
  entry(16, 0x00030201, 24, 5203, true);   // page 2, row 0: category sprite
  entry(18, 0, 5, 7, false);               // row 2: category text, no stamp
  entry(19, 0x01, static_cast<s8>(0x80), 100, false);  // row 3: category 0x80 draws nothing
  const std::vector<std::string> got = draw(0, 2, 0, 0);
  std::vector<std::string> rows = between(got, "attr 0", "box158 304 216 112 32 255");
  const std::string T2 = s(0xDEAD000A);
  const std::vector<std::string> expected_rows = {
      "attr 0",
      "printf 40 60 " + s(0x089B84A4) + " 17 " + s(0xDEAD0009) + " " + s(0xDEAD000A),
      "sprite 118 60 467", "pair 16 14", "wide 194 60 " + s(0x0C000010), "pair 14 14",
      "printf 292 60 " + s(0x089B84AC) + " 52 3 " + T2,
      "printf 376 60 " + s(0x089B84B8) + " 1 2 3",
      "printf 40 92 " + s(0x089B84A4) + " 19 " + s(0xDEAD0009) + " " + s(0xDEAD000A),
      "printf 114 92 " + s(0x089B84A8) + " " + msg(0x5600) + " " + s(0xDEAD0009) + " " + s(0xDEAD000A),  // 124 - 42 / 4
      "pair 16 14", "wide 194 92 " + s(0x0C000012), "pair 14 14",
      "printf 292 92 " + s(0x089B84AC) + " 0 7 " + T2,
      "printf 376 92 " + s(0x089B84C8) + " " + s(0xDEAD0008) + " " + s(0xDEAD0009) + " " + s(0xDEAD000A),
      "printf 40 108 " + s(0x089B84A4) + " 20 " + s(0xDEAD0009) + " " + s(0xDEAD000A),
      "pair 16 14", "wide 194 108 " + s(0x0C000013), "pair 14 14",
      "printf 292 108 " + s(0x089B84AC) + " 1 0 " + T2,
      "printf 376 108 " + s(0x089B84B8) + " 1 0 0",
      "printf 338 226 " + msg(0x55D8) + " " + s(0xDEAD0008) + " " + s(0xDEAD0009) + " " + s(0xDEAD000A)};  // 336 + 2
  // Only the first columns of the rows are checked exactly where the poisoned registers differ.
  ASSERT_GE(rows.size(), expected_rows.size() - 1);
  // The assertion above guarantees 21 lines, so 20 is the highest index that may be read here.
  EXPECT_EQ(rows[2], expected_rows[2]);
  EXPECT_EQ(rows[4], expected_rows[4]);
  // The cut at 28 drops the leftover third argument: 14 characters up to the format address, 9
  // digits of address and 5 for " 52 3".
  EXPECT_EQ(rows[6].substr(0, 28), expected_rows[6].substr(0, 28));
  EXPECT_EQ(rows[7], expected_rows[7]);
  EXPECT_EQ(rows[9], expected_rows[9]);
  EXPECT_EQ(rows[13].substr(0, 28), expected_rows[13].substr(0, 28));
  EXPECT_EQ(rows[14].substr(0, 25), expected_rows[14].substr(0, 25));
  EXPECT_EQ(rows[19].substr(0, 28), expected_rows[19].substr(0, 28));
  EXPECT_EQ(rows[20], expected_rows[20]);
  EXPECT_NE(std::find(rows.begin(), rows.end(), expected_rows.back()), rows.end());  // the caption
  // The strip (language 1: offsets 5..9), the buttons, the hint and the comment of row 0.
  const std::vector<std::string> strip = between(got, "sprite 149 205 52", "box158 304 216 112 32 255");
  // Asserted before indexes 2 and 8 are used. The strip's first sprite follows the same sum as the
  // others: 20 + 5 + 124 = 149.
  ASSERT_EQ(strip.size(), 10u);
  EXPECT_EQ(strip[2], "sprite 218 205 50");  // 20 + 6 + 192
  EXPECT_EQ(strip[8], "sprite 391 205 57");  // 20 + 9 + 362
  const std::vector<std::string> tail = between(got, "box158 304 216 112 32 255", "no such line");
  EXPECT_EQ(tail, (std::vector<std::string>{"box158 304 216 112 32 255", "sprite 312 224 54", "sprite 392 224 55",
                                             "sprite 32 205 53",
                                             "printf 48 207 " + msg(0x55D6) + " " + s(0xDEAD0008) + " " + s(0xDEAD0009) + " " + T2,
                                             "box64 16 216 238 32 255", "wide 24 226 " + s(ENTRIES + 64 * 16 + 4)}));
  // Language 6 takes the last five offsets (30..34) and the seventh of the caption's.
  psp_store_u32(WORK + 0xF7A574, 6);
  // Only the language changes, so both sprites move by 30 - 5 = 25 pixels: 149 to 174 and 391 to
  // 416.
  const std::vector<std::string> last = draw(0, 2, 0, 0);
  EXPECT_NE(std::find(last.begin(), last.end(), "sprite 174 205 52"), last.end());  // 20 + 30 + 124
  EXPECT_NE(std::find(last.begin(), last.end(), "sprite 416 205 57"), last.end());  // 20 + 34 + 362
  psp_store_u32(WORK + 0xF7A574, 1);
  // No comment on the selected row: no box.
  const std::vector<std::string> other = draw(0, 2, 2, 0);
  // Row 2 is slot 18, whose comment is empty, so the box depends on the selected entry and not on
  // the page.
  EXPECT_EQ(std::find(other.begin(), other.end(), "box64 16 216 238 32 255"), other.end());
}

}  // namespace
