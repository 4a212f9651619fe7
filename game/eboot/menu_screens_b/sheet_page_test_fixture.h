// The fixture of the record sheet page tests: the globals the pages read, the lobby messages and
// table-0 texts answered as recognisable addresses (MSG + id, TXT0 + id), the compiler's shift
// faked by address (its own part), and the drawing calls logged by name with their arguments.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"

namespace sheet_page_test {

constexpr u32 MENU = 0x08A60000;
constexpr u32 TEXT = 0x08A50000;
constexpr u32 STATE = 0x08A00000;
constexpr u32 WORK = 0x08A10000;
constexpr u32 VIEW = 0x08A90000;
constexpr u32 SHEET = 0x08AB0000;
constexpr u32 MESSAGES = 0x08A20000;
constexpr u32 MSG = 0x0A000000;   // + id: a lobby message
constexpr u32 TXT0 = 0x0B000000;  // + id: a table-0 text

inline std::string s(u32 v) { return std::to_string(static_cast<s32>(v)); }

}  // namespace sheet_page_test

class SheetPageTest : public MenuLogTest {
 protected:
  void SetUp() override {
    using namespace sheet_page_test;
    namespace ge = game::eboot;
    MenuLogTest::SetUp();
    context = MENU;
    text_system = TEXT;
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x08A631A8, TEXT);
    psp_store_u32(0x089CC438, STATE);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x09B22D70, MESSAGES);
    fake_fn(game::lobby_task::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), MESSAGES);
      reg(R_V0) = MSG + reg(R_A1);
    });
    fake_fn(ge::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = TXT0 + reg(R_A1);
    });
    fake_fn(
        ge::u64_shift_left::address,
        [this] {
          EXPECT_EQ(reg(R_A0), 1u);
          EXPECT_EQ(reg(R_A1), 0u);
          const u64 v = 1ull << reg(R_A2);
          reg(R_V0) = static_cast<u32>(v);
          reg(R_V1) = static_cast<u32>(v >> 32);
          if (log_shifts) seen.push_back("shift " + s(reg(R_A2)));
        },
        {regs(R_V0, R_V1)});
    log_text_fn(ge::text_set_layer::address, "layer", {R_A1});
    log_ctx_fn(ge::ui_emit_2d_state::address, "2d", {});
    log_text_fn(ge::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    log_text_fn(ge::text_set_attr_302::address, "attr", {R_A1});
    log_text_fn(ge::text_set_attr_351::address, "attr351", {R_A1});
    log_ctx_fn(ge::ui_text_box_draw::address, "box", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2});
    log_ctx_fn(ge::ui_text_block_centred_draw::address, "centred", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_ctx_fn(ge::ui_sprite_draw::address, "sprite", {R_A1, R_A2, R_A3});
    log_ctx_fn(ge::ui_sprite_draw_rgba::address, "cell", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
    log_ctx_fn(ge::ui_line_draw::address, "line", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
    log_text_fn(ge::text_put_wide_at::address, "wide", {R_A1, R_A2, R_A3});
    log_text_fn(ge::text_printf_layout::address, "layout", {R_A1, R_A2, R_A3});
    // text_printf with as many values as its format takes (format_values; none for a plain text).
    fake_fn(ge::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      std::string l = "printf " + s(reg(R_A1)) + " " + s(reg(R_A2)) + " " + s(reg(R_A3));
      const auto f = format_values.find(reg(R_A3));
      const int values = f == format_values.end() ? 0 : f->second;
      for (int k = 0; k < values; ++k) l += " " + s(reg(R_T0 + k));
      seen.push_back(l);
    });
  }
  void language(u32 lang) { psp_store_u32(sheet_page_test::WORK + 0xF7A574, lang); }
  static std::vector<std::string> matching(const std::vector<std::string>& l, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& x : l) {
      if (x.rfind(prefix, 0) == 0) out.push_back(x);
    }
    return out;
  }
  static bool has(const std::vector<std::string>& l, const std::string& x) {
    return std::find(l.begin(), l.end(), x) != l.end();
  }
  // Up to n lines of a log from `first` on.
  static std::vector<std::string> from(const std::vector<std::string>& l, const std::string& first, size_t n = 1000) {
    const auto a = std::find(l.begin(), l.end(), first);
    return std::vector<std::string>(a, a + std::min<size_t>(n, static_cast<size_t>(l.end() - a)));
  }
  std::map<u32, int> format_values;
  bool log_shifts = false;
};
