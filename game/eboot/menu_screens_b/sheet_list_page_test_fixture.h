// The fixture of the record sheet list page tests: the view, the sheet and the text and drawing
// calls the pages make, faked and logged in order. Lobby messages come back as 0x0A000000 + id
// (each message-id halfword holds the low 12 bits of its own address) and game-data table 0
// records as 0x0B000000 + id.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"

namespace sheet_pages {

namespace ge = game::eboot;
namespace gl = game::lobby_task;

constexpr u32 MENU = 0x08A60000;
constexpr u32 TEXT = 0x08A50000;
constexpr u32 GAME_STATE = 0x08A70000;
constexpr u32 VIEW = 0x08A90000;
constexpr u32 SHEET = 0x08AB0000;
constexpr u32 BUFFER = VIEW + 136;
constexpr u32 NO_ENTRY = 0x0B000777;  // the no-entry text: record 0x777
constexpr u32 THEME = 3;
constexpr u32 THEME_BOX = 0x5151;

inline std::string s(u32 v) { return std::to_string(static_cast<s32>(v)); }
inline u32 message(u32 id_address) { return 0x0A000000 + (id_address & 0xFFF); }

class SheetPageTest : public MenuLogTest {
 protected:
  void SetUp() override {
    MenuLogTest::SetUp();
    context = MENU;
    text_system = TEXT;
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x08A631A8, TEXT);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09B22D70, 0x08A20000);
    for (u32 a = 0x09B05580; a < 0x09B05700; a += 2) psp_store_u16(a, a & 0xFFF);
    psp_store_u16(0x089AC8E4, 0x777);
    // The caller's word just above the page's frame: a return address restored from a slot off
    // by a few bytes picks up these bytes and returns astray.
    psp_store_u32(STACK_TOP, 0xCCCCCCCC);
    psp_store_u32(0x089B81F8 + 4 * THEME, THEME_BOX);
    fake_fn(gl::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08A20000u);
      reg(R_V0) = 0x0A000000 + reg(R_A1);
    });
    fake_fn(ge::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = 0x0B000000 + reg(R_A1);
    });
    log_text_fn(ge::text_set_layer::address, "layer", {R_A1});
    log_ctx_fn(ge::ui_emit_2d_state::address, "2d", {});
    log_ctx_fn(ge::ui_text_box_draw::address, "box", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2});
    log_text_fn(ge::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    log_text_fn(ge::text_set_attr_302::address, "attr", {R_A1});
    log_ctx_fn(ge::ui_text_block_centred_draw::address, "lines", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_ctx_fn(ge::ui_line_draw::address, "line", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
    // The page counter's format takes two values and the rank number's one; the pages' other
    // text_printf calls none.
    fake_fn(ge::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      if (reg(R_A3) == 0x089B8588) {
        log_line("counter", {R_A1, R_A2, R_T0, R_T1}, 0);
      } else if (reg(R_A3) == 0x089B8674) {
        log_line("rank", {R_A1, R_A2, R_T0}, 0);
      } else {
        log_line("printf", {R_A1, R_A2, R_A3}, 0);
      }
    });
    log_text_fn(ge::text_printf_variant::address, "variant", {R_A1, R_A2, R_A3});
    log_fn(ge::text_printf_width_offset::address, "centred", {R_A0, R_A1, R_A2, R_A3});
    log_ctx_fn(ge::ui_sprite_draw::address, "sprite", {R_A1, R_A2, R_A3});
    fake_fn(ge::sprintf::address, [this] {
      EXPECT_EQ(reg(R_A0), BUFFER);
      log_line("sprintf", {R_A1, R_A2, R_A3}, 0);
    });
  }
  // Runs a page drawer on the view and sheet with THEME, and checks the draw layer it leaves.
  std::vector<std::string> draw_page(u32 address) {
    seen.clear();
    reg(R_A0) = VIEW;
    reg(R_A1) = SHEET;
    reg(R_A2) = THEME;
    run(address);
    EXPECT_EQ(psp_load_u8(MENU + 1332), 13u);
    return seen;
  }
  static std::vector<std::string> matching(const std::vector<std::string>& l, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& x : l) {
      if (x.rfind(prefix, 0) == 0) out.push_back(x);
    }
    return out;
  }
  static bool has(const std::vector<std::string>& l, const std::string& line) {
    return std::find(l.begin(), l.end(), line) != l.end();
  }
  // The page frame's calls up to the title: one box, or the rank list's two.
  static std::vector<std::string> frame(std::initializer_list<std::string> boxes, u32 title_id) {
    std::vector<std::string> out = {"layer 4", "2d"};
    out.insert(out.end(), boxes.begin(), boxes.end());
    out.insert(out.end(), {"pair 14 14", "attr 5", "lines 154 17 " + s(message(title_id)) + " 14 16"});
    return out;
  }
};

}  // namespace sheet_pages
