// The profile viewer's input: starting, page turns, closing and the draw, and each page handler
// through the game's handler table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

constexpr u32 WINDOW = 0x08A90000;
constexpr u32 RECORD = 0x08AB0000;
constexpr u32 SOUND = 0x08A40000;

class ViewerInputTest : public MenuTest {
 protected:
  callee_arg_list sounds;
  std::vector<u32> drawn;

  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(0x08A62D8C, SOUND);
    fake_logged(ge::sound_effect_request::address, "", [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      EXPECT_EQ(reg(R_A1) | reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
    });
    sounds.bind(call_log, ge::sound_effect_request::address, 2);
    // profile_viewer_draw runs for real over faked drawing; its page routines say which page.
    psp_store_u32(0x089CBBEC, 0x08A60000);
    psp_store_u32(0x08A631A8, 0x08A50000);
    fake_fn(ge::sheet_theme_get::address, [] { guest_regs.r[R_V0] = 0; });
    for (u32 a : std::initializer_list<u32>{ge::text_set_layer::address, ge::ui_emit_2d_state::address,
                                            ge::ge_texfilter_emit::address, ge::ui_sprite_draw_at::address,
                                            ge::ui_sprite_draw_rgba::address, ge::ui_sprite_draw::address,
                                            ge::ui_highlight_bar_pulse_draw::address, ge::text_set_attr_pair::address,
                                            ge::text_printf::address, ge::ui_text_box_draw::address}) {
      fake_fn(a, [] {});
    }
    const u32 PAGES[][2] = {{ge::sheet_named_entry_page_draw::address, 0}, {ge::sheet_rank_list_page_draw::address, 8}};
    for (const auto& p : PAGES) {
      const u32 page = p[1];
      fake_fn(p[0], [this, page] {
        EXPECT_EQ(reg(R_A0), WINDOW);
        EXPECT_EQ(reg(R_A1), RECORD);
        drawn.push_back(page);
      });
    }
    psp_store_u32(0x08932990, 0x088f68f8);  // page 0 drawn by page 3's block: its routine is faked
    psp_store_u32(0x08932990 + 32, 0x088f6970);
    const u32 HANDLERS[] = {ge::profile_pair_page_input::address,  ge::profile_chart_page_input::address,
                            ge::profile_scroll_page_input::address, ge::profile_grid5_page_input::address,
                            ge::profile_grid8_page_input::address,  ge::profile_pair_page_input::address,
                            ge::profile_cycle_page_input_a::address, ge::profile_cycle_page_input_b::address,
                            ge::profile_ring_page_input::address};
    for (u32 k = 0; k < 9; ++k) psp_store_u32(PAGE_HANDLERS + 4 * k, HANDLERS[k]);
    psp_store_u8(WINDOW + 13, 1);
    psp_store_u8(WINDOW + 0xA72C, 1);
  }
  s32 b(u32 offset) { return static_cast<s8>(psp_load_u8(WINDOW + offset)); }
  u32 input(u32 buttons) {
    reg(R_A0) = WINDOW;
    reg(R_A1) = buttons;
    reg(R_A2) = RECORD;
    call(ge::profile_viewer_input::address);
    return reg(R_V0);
  }
  void page_input(u8 page, u32 buttons) {
    psp_store_u8(WINDOW + 14, page);
    reg(R_A0) = WINDOW;
    reg(R_A1) = buttons;
    reg(R_A2) = RECORD;
    call(ge::profile_page_input::address);
  }
};

TEST_F(ViewerInputTest, StartTurnClose) {
  psp_store_u8(WINDOW + 13, 0);
  psp_store_u8(WINDOW + 0xA72C, 1);  // ready from an earlier viewing: the start clears it
  psp_store_u8(WINDOW + 14, 5);
  psp_store_u8(WINDOW + 35, 5);       // so the draw sets the viewer up again: top row 0
  EXPECT_EQ(input(0x0008), 8u);  // start: page 0, not ready, running; a handler not reached
  EXPECT_EQ(b(13), 1);
  EXPECT_EQ(b(14), 0);
  EXPECT_EQ(b(35), 0);
  EXPECT_EQ(psp_load_u8(WINDOW + 0xA72C), 1u);  // the draw made the counts after the handlers' turn
  for (u32 o : {15u, 16u, 30u}) psp_store_u8(WINDOW + o, 3);
  EXPECT_EQ(input(0x0100), 0u);  // L on page 0: page 8
  EXPECT_EQ(b(14), 8);
  EXPECT_EQ((std::vector<s32>{b(15), b(16), b(30)}), (std::vector<s32>{0, 0, 0}));
  EXPECT_EQ(input(0x0200), 0u);  // R on page 8: page 0
  EXPECT_EQ(b(14), 0);
  EXPECT_EQ(input(0x2008), 0x2008u);
  EXPECT_EQ(sounds, (std::vector<u32>{17, 17, 20}));
  EXPECT_EQ(drawn, (std::vector<u32>{0, 8, 0, 0}));
  // Another state draws only.
  sounds.clear();
  psp_store_u8(WINDOW + 13, 2);
  EXPECT_EQ(input(0x2108), 8u);
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(b(14), 0);
}

TEST_F(ViewerInputTest, PageInputGates) {
  psp_store_u8(WINDOW + 0xA72C, 0);
  page_input(1, 0x8000);
  EXPECT_EQ(b(29), 0);
  psp_store_u8(WINDOW + 29, 7);
  page_input(1, 0x8000);
  EXPECT_EQ(b(29), 7);  // not ready: no handler
  psp_store_u8(WINDOW + 0xA72C, 1);
  page_input(9, 0x8000);
  EXPECT_EQ(b(29), 7);  // page 9: no handler
  EXPECT_TRUE(sounds.empty());
}

TEST_F(ViewerInputTest, ChartSteps) {
  struct Case { u16 largest; s32 steps; };
  const Case CASES[] = {{100, 0}, {101, 1}, {500, 1}, {501, 2}, {1000, 2}, {1001, 3}, {0xFFFF, 3}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.largest);
    sounds.clear();
    for (u32 k = 0; k < 11; ++k) psp_store_u16(RECORD + 1576 + 2 * k, k == 10 ? c.largest : 50);
    psp_store_u8(WINDOW + 16, static_cast<u8>(c.steps));
    page_input(1, 0x8000);
    EXPECT_EQ(b(29), c.steps);
    EXPECT_EQ(b(16), 0);  // cycled past the last step
    EXPECT_EQ(sounds, c.steps ? std::vector<u32>{9} : std::vector<u32>{});
  }
}

TEST_F(ViewerInputTest, ScrollPage) {
  psp_store_u8(WINDOW + 36, 13);
  psp_store_u8(WINDOW + 35, 0);
  page_input(2, 0x0040);
  EXPECT_EQ(b(35), 0);  // 13 rows do not scroll
  psp_store_u8(WINDOW + 36, 20);
  for (u32 k = 0; k < 9; ++k) page_input(2, 0x0040);
  EXPECT_EQ(b(35), 7);  // stops at 20 - 13
  page_input(2, 0x0050);   // up wins and down is not looked at
  EXPECT_EQ(b(35), 6);
  EXPECT_EQ(sounds.size(), 8u);
  psp_store_u8(WINDOW + 35, 0);
  page_input(2, 0x0010);
  EXPECT_EQ(b(35), 0);
  EXPECT_EQ(sounds.size(), 8u);
}

TEST_F(ViewerInputTest, PairPage) {
  psp_store_u8(WINDOW + 34, 1);
  page_input(0, 0x0080);
  EXPECT_EQ(b(30), 0);
  EXPECT_TRUE(sounds.empty());  // one entry: no sound
  psp_store_u8(WINDOW + 34, 3);
  page_input(0, 0x0080);
  EXPECT_EQ(b(30), 2);  // below 0: the last
  page_input(5, 0x0020);
  EXPECT_EQ(b(30), 0);  // past the last: 0
  psp_store_u8(WINDOW + 16, 2);
  page_input(0, 0x8020);  // square first: the cursor, wrapping within 0..2; the index unmoved
  EXPECT_EQ(b(16), 0);
  EXPECT_EQ(b(30), 0);
  EXPECT_EQ(sounds, (std::vector<u32>{23, 23, 9}));
  psp_store_u8(WINDOW + 34, 0);
  psp_store_u8(WINDOW + 30, 4);
  page_input(0, 0x0020);
  EXPECT_EQ(b(30), 0);  // no entries: above count - 1 (-1), so 0
}

TEST_F(ViewerInputTest, Grids) {
  struct Case { u8 page; u32 pressed; s32 from, to; };
  const Case CASES[] = {
      {3, 0x10, 2, 32},   // 7 x 5: up from row 0 to row 6
      {3, 0x40, 32, 2},   // down from row 6 to row 0
      {3, 0x80, 5, 9},    // left from column 0 to column 4
      {3, 0x20, 9, 5},
      {3, 0x30, 7, 2},    // up wins
      {4, 0x10, 3, 19},   // 3 x 8: up from row 0 to row 2
      {4, 0x20, 15, 8},   // right from column 7 to column 0
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.from * 100 + c.page);
    sounds.clear();
    psp_store_u8(WINDOW + 16, static_cast<u8>(c.from));
    psp_store_u32(0x08A62C6C, c.pressed);
    page_input(c.page, 0);  // the grids read the newly pressed word, not a1
    EXPECT_EQ(b(16), c.to);
    EXPECT_EQ(sounds, std::vector<u32>{23});
  }
  sounds.clear();
  psp_store_u32(0x08A62C6C, 0);
  page_input(3, 0xFFFF);
  EXPECT_TRUE(sounds.empty());
  page_input(4, 0x8000);
  EXPECT_EQ(b(15), 1);
  page_input(4, 0x8000);
  EXPECT_EQ(b(15), 0);
  EXPECT_EQ(sounds, (std::vector<u32>{9, 9}));
}

TEST_F(ViewerInputTest, CyclingPages) {
  psp_store_u8(WINDOW + 31, 1);
  page_input(6, 0x8000);
  EXPECT_EQ(b(16), 0);
  EXPECT_TRUE(sounds.empty());
  psp_store_u8(WINDOW + 31, 3);
  for (int k = 0; k < 3; ++k) page_input(6, 0x8000);
  EXPECT_EQ(b(16), 0);
  psp_store_u8(WINDOW + 32, 2);
  page_input(7, 0x8000);
  EXPECT_EQ(b(16), 1);
  EXPECT_EQ(sounds, (std::vector<u32>{9, 9, 9, 23}));
}

TEST_F(ViewerInputTest, RingWindow) {
  auto used = [&](std::vector<u32> entries) {
    for (u32 k = 0; k < 20; ++k) psp_store_u32(RECORD + 684 + 20 * k, 0x7FFF);  // below bit 15: unused
    for (u32 k : entries) psp_store_u32(RECORD + 684 + 20 * k, 0x8000);
  };
  used({0, 1, 2, 3, 4});
  psp_store_u8(WINDOW + 33, 5);
  psp_store_u8(WINDOW + 16, 4);
  page_input(8, 0x0040);
  EXPECT_EQ(b(16), 4);  // past the last used row: held, no sound
  EXPECT_TRUE(sounds.empty());
  page_input(8, 0x0010);
  EXPECT_EQ(b(16), 3);
  psp_store_u8(WINDOW + 16, 0);
  page_input(8, 0x0010);
  EXPECT_EQ(b(16), 0);  // past the top with 5 used: nothing more
  EXPECT_EQ(sounds, std::vector<u32>{23});
  // 15 used: the window moves to the nearest used entry.
  sounds.clear();
  used({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 19});
  psp_store_u8(WINDOW + 33, 15);
  psp_store_u8(WINDOW + 0xA72A, 12);
  psp_store_u8(WINDOW + 16, 9);
  page_input(8, 0x0040);
  EXPECT_EQ(b(16), 9);
  EXPECT_EQ(b(0xA72A), 14);  // 13 unused
  psp_store_u8(WINDOW + 0xA72A, 0);
  psp_store_u8(WINDOW + 16, 0);
  page_input(8, 0x0010);
  EXPECT_EQ(b(16), 0);
  EXPECT_EQ(b(0xA72A), 19);  // before 0: 19
  EXPECT_EQ(sounds, (std::vector<u32>{23, 23}));
  // Below two used entries nothing moves.
  psp_store_u8(WINDOW + 33, 1);
  psp_store_u8(WINDOW + 16, 0);
  page_input(8, 0x0040);
  EXPECT_EQ(b(16), 0);
}

}  // namespace
