// The dialog parts' tests: the page element fixture with the texture pick, the sprite, the UTF-8
// text drawer, the message tables and the remaining string routines faked as well.
#pragma once

#include "game/download_task/screens/page_elements_test_fixture.h"
#include "game_records/download_task/dl_page_ui_state.h"

namespace page_elements_test {

constexpr u32 CURSOR = 0x08C10000, NODE = 0x08C20000, TEXTURE = 0x08E40000, MESSAGES = 0x08E50000;

struct Sprite {
  u32 colour, texture;
  std::array<s32, 8> v;  // x, y, w, h, u0, v0, u1, v1
};

class DialogPartsTest : public PageElementsTest {
 protected:
  std::vector<Sprite> sprites;
  void SetUp() override {
    PageElementsTest::SetUp();
    psp_store_u32(DL_PAGE_UI_PTR, CURSOR);
    fake_fn(dt::dl_pick_block_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), 0u);
      reg(R_V0) = TEXTURE;
    });
    fake_fn(dt::dl_draw_sprite::address, [this] {
      const u32 sp = reg(R_SP);
      sprites.push_back({reg(R_A0), reg(R_A1),
                         {s(reg(R_A2)), s(reg(R_A3)), s(reg(R_T0)), s(reg(R_T1)), s(reg(R_T2)), s(reg(R_T3)),
                          s(psp_load_u32(sp)), s(psp_load_u32(sp + 4))}});
    });
    fake_fn(dt::dl_draw_text_utf8::address, [this] {
      const std::string t = str(reg(R_T0));
      record(dt::dl_draw_text_utf8::address, reg(R_A1));
      drawn.back().text = t;
    });
    // Message (kind, index): a one-line message whose line is "k.i" unless the test set one.
    fake_fn(dt::dl_table_word_by_mode::address, [this] { reg(R_V0) = message(reg(R_A0), reg(R_A1)); });
    fake_fn(dt::utf8_display_width::address, [this] { reg(R_V0) = static_cast<u32>(str(reg(R_A0)).size()); });
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    fake_fn(eb::strcpy::address, [this] { put(reg(R_A0), str(reg(R_A1)) + '\0'); });
    fake_fn(eb::strncpy::address, [this] {
      std::string s = str(reg(R_A1)).substr(0, reg(R_A2));
      s.resize(reg(R_A2), '\0');
      put(reg(R_A0), s);
    });
    // The percentage format stands for "%d%s".
    fake_fn(eb::sprintf::address, [this] {
      put(reg(R_A0), std::to_string(static_cast<s32>(reg(R_A2))) + str(reg(R_A3)) + '\0');
    });
  }
  static s32 s(u32 v) { return static_cast<s32>(v); }
  static void put(u32 at, const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) psp_store_u8(at + static_cast<u32>(i), static_cast<u8>(s[i]));
  }
  u32 message(u32 kind, u32 index) {
    const u32 at = MESSAGES + 0x100 * (kind * 64 + index);
    if (psp_load_u32(at) == 0) {
      psp_store_u32(at, at + 16);
      put(at + 16, std::to_string(kind) + "." + std::to_string(index) + '\0');
    }
    return at;
  }
  void set_message(u32 kind, u32 index, const std::string& line) {
    const u32 at = MESSAGES + 0x100 * (kind * 64 + index);
    psp_store_u32(at, at + 16);
    put(at + 16, line + '\0');
  }
  void node(f32 x, f32 y) {
    psp_store_float(NODE + DL_PROC_NODE_X, x);
    psp_store_float(NODE + DL_PROC_NODE_Y, y);
  }
};

}  // namespace page_elements_test
