// The three-row panel as a log of its calls: the window, the rows by state and the hints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;
namespace gl = game::lobby_task;

// Runs the panel draw with its callees replaced by logging fakes and compares the whole sequence
// of calls. The expected log is a fixed head, the lines for the rows that have a state, and a
// fixed tail, so both the order and the arguments are checked. Layout values and message ids are
// planted in guest memory to make each coordinate and text traceable.
constexpr u32 MENU = 0x08A60000;
constexpr u32 TEXT = 0x08A50000;
constexpr u32 LOBBY = 0x08A20000;
constexpr u32 ROWS = 0x08A90000 + 44;

std::string s(u32 v) { return std::to_string(static_cast<s32>(v)); }

class ThreeRowPanelTest : public MenuLogTest {
 protected:
  void SetUp() override {
    MenuLogTest::SetUp();
    context = MENU;
    text_system = TEXT;
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x08A631A8, TEXT);
    psp_store_u32(0x09B22D70, LOBBY);
    // Each id slot holds the low 12 bits of its own address, so the slot at 0x09B05596 yields text
    // 0x0A000596 and the log names the slot that was read.
    for (u32 a = 0x09B05590; a < 0x09B055C0; a += 2) psp_store_u16(a, a & 0xFFF);
    fake_fn(gl::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = 0x0A000000 + reg(R_A1);
    });
    log_text_fn(ge::text_set_layer::address, "layer", {R_A1});
    log_ctx_fn(ge::ui_emit_2d_state::address, "2d", {});
    log_ctx_fn(ge::ui_list_panel_draw::address, "window", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_text_fn(ge::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    log_text_fn(ge::text_set_attr_302::address, "attr", {R_A1});
    log_text_fn(ge::text_put_wide_at::address, "wide", {R_A1, R_A2, R_A3});
    log_ctx_fn(ge::ui_fill_rect::address, "rule", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
    log_ctx_fn(ge::ui_sprite_draw::address, "sprite", {R_A1, R_A2, R_A3});
    log_text_fn(ge::text_printf::address, "printf", {R_A1, R_A2, R_A3});
    psp_store_u16(THREE_ROW_PANEL_PANEL_LAYOUT, 160);
    psp_store_u16(THREE_ROW_PANEL_PANEL_LAYOUT + 2, 100);
    psp_store_u16(THREE_ROW_PANEL_PANEL_LAYOUT + 12, static_cast<u16>(-4));
    // With a step of 16 the rows fall at 65520, then 0x10000 cut to 0, then 16.
    psp_store_u16(THREE_ROW_PANEL_PANEL_LAYOUT + 14, 0xFFF0);  // the row y kept to 16 bits
    psp_store_u16(THREE_ROW_PANEL_PANEL_LAYOUT + 16, 16);
  }
  std::vector<std::string> draw(u32 highlighted) {
    seen.clear();
    // The draw does not read a0, so a junk value must make no difference.
    reg(R_A0) = 0xDEADBEEF;
    reg(R_A1) = ROWS;
    reg(R_A2) = highlighted;
    run(ge::three_row_panel_draw::address);
    EXPECT_EQ(psp_load_u8(MENU + 1332), 10u);
    return seen;
  }
  std::vector<std::string> head(s32 highlighted) {
    return {"layer 1", "2d", "window " + s(THREE_ROW_PANEL_PANEL_LAYOUT) + " " + s(0x0A000596) + " " + s(static_cast<u32>(highlighted)) + " 255 3",
            "pair 16 14"};
  }
  // These follow from the panel origin 160, 100: the rule is at +7, +71, the sprites at +12 and
  // +82, and the labels 16 to the right of their sprites.
  const std::vector<std::string> TAIL = {"pair 14 14", "rule 167 171 146 1 128 128 128", "sprite 172 172 53",
                                         "sprite 242 172 51", "attr 0", "printf 188 173 " + s(0x0A0005B2),
                                         "printf 258 173 " + s(0x0A0005B4)};
};

TEST_F(ThreeRowPanelTest, RowsByState) {
  struct Case { u16 states[3]; std::vector<std::string> rows; };
  const Case CASES[] = {
      {{0, 0, 0}, {}},
      {{1, 2, 3}, {"attr 0", "wide -4 65520 " + s(ROWS + 4), "attr 5", "wide -4 0 " + s(ROWS + 32), "attr 9",
                   "wide -4 16 " + s(ROWS + 60)}},
      {{0, 0, 0x100}, {"attr 9", "wide -4 16 " + s(ROWS + 60)}},  // row 2 keeps its place
  };
  for (const Case& c : CASES) {
    // Rows are 28 bytes apart with their text at +4. State 0x100 has a zero low byte, so it shows
    // that the whole halfword decides whether a row is drawn.
    for (u32 i = 0; i < 3; ++i) psp_store_u16(ROWS + 28 * i, c.states[i]);
    std::vector<std::string> expected = head(-1);
    expected.insert(expected.end(), c.rows.begin(), c.rows.end());
    expected.insert(expected.end(), TAIL.begin(), TAIL.end());
    EXPECT_EQ(draw(0x1FF), expected);  // the highlighted row as a signed byte: -1
  }
  // The window is the third logged call; a non-negative row reaches it unchanged.
  EXPECT_EQ(draw(2)[2], head(2)[2]);
}

}  // namespace
