// The session list: the window and title, the split of the lines into two columns, the
// highlighted line and the cursor's place, for empty, odd and one-line lists.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

constexpr u32 MENU = 0x08C00000, TEXT = 0x08C10000, SESSION = 0x08C20000, CONTEXT = 0x08C30000;
constexpr u32 TITLE_TEXT = 0x08C40000;
// Layout: title y 20, first column x 100, first row y 50, pitch 18 (negative pitches and x's
// are read signed), cursor x's 80 and 260, second column x 280.
constexpr u32 TITLE_Y = 20, COL1 = 100, ROW0 = 50, PITCH = 18, CUR1 = 80, COL2 = 280, CUR2 = 260;

using Args = std::vector<u32>;

class SessionListTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(LOBBY_OBJECT_PTR, CONTEXT);
    psp_store_u16(0x09B052F6, 0x0321);
    const u32 layout[] = {TITLE_Y, COL1, ROW0, PITCH, CUR1, COL2, CUR2};
    for (u32 i = 0; i < 7; ++i) psp_store_u16(0x09B03E72 + 2 * i, layout[i]);
    record(eb::text_set_layer::address, 0x1A7, TEXT, 1);
    record(eb::ui_emit_2d_state::address, 0x2D, MENU, 0);
    record(eb::ui_text_draw_style158::address, 0x158, MENU, 5);
    record(eb::text_set_attr_302::address, 0x302, TEXT, 1);
    record(eb::text_set_attr_pair::address, 0xA2, TEXT, 2);
    record(eb::ui_number_digits_draw::address, 0x717, MENU, 5);
    record(eb::ui_sprite_draw_scaled::address, 0xC42, MENU, 7);
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), 0x0321u);
      reg(R_V0) = TITLE_TEXT;
    });
    fake_fn(eb::menu_game_data_line::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A2), reg(R_SP) + 32);  // the line buffer on the caller's frame
      psp_store_u32(reg(R_A2), 0x4C494E45);
      log.push_back({0xDA7, reg(R_A1)});
      buffer = reg(R_A2);
    });
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_A3), 0x09B03E80u);
      EXPECT_EQ(reg(R_T0), buffer);
      EXPECT_EQ(psp_load_u32(reg(R_T0)), 0x4C494E45u);
      log.push_back({0x9F, reg(R_A1), reg(R_A2)});
    });
  }
  void record(u32 address, u32 code, u32 first, u32 operands) {
    fake_fn(address, [this, code, first, operands] {
      EXPECT_EQ(reg(R_A0), first);
      const int order[] = {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
      Args a = {code};
      for (u32 i = 0; i < operands; ++i) a.push_back(reg(order[i]));
      log.push_back(a);
    });
  }
  void draw(u32 count, u32 a1) {
    psp_store_u8(SESSION + 3808, count);
    log.clear();
    reg(R_A0) = 0x0BAD0004;
    reg(R_A1) = a1;
    call(lt::session_list_draw::address);
  }
  // The calls before the first line: layers, window, colour, attributes, title.
  static std::vector<Args> head() {
    return {{0x1A7, 1},
            {0x2D},
            {0x158, 77, 6, 326, 260, 255},
            {0x302, 0},
            {0xA2, 14, 14},
            {0x717, 240, TITLE_Y, TITLE_TEXT, 14, 16}};
  }
  static void add_line(std::vector<Args>& v, u32 i, u32 colour, u32 x, u32 y) {
    v.push_back({0x302, colour});
    v.push_back({0xDA7, i});
    v.push_back({0x9F, x, y});
  }
  static Args cursor(u32 x, u32 y) { return {0xC42, x & 0xFFFF, y & 0xFFFF, 255, 0, 0, 142, 0}; }
  std::vector<Args> log;
  u32 buffer = 0;
};

TEST_F(SessionListTest, FiveSessionsSplitTwoAndThree) {
  psp_store_u8(MENU + MENU_CONTEXT_DRAW_LAYER, 0);
  draw(5, 0x102);  // only the low byte highlights: line 2
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 10u);
  std::vector<Args> expected = head();
  add_line(expected, 0, 0, COL1, ROW0);
  add_line(expected, 1, 0, COL1, ROW0 + PITCH);
  add_line(expected, 2, 2, COL2, ROW0);  // rows = 5 >> 1 = 2
  add_line(expected, 3, 0, COL2, ROW0 + PITCH);
  add_line(expected, 4, 0, COL2, ROW0 + 2 * PITCH);
  expected.push_back(cursor(CUR2, ROW0));  // line 2: second column, first row
  EXPECT_EQ(log, expected);
}

TEST_F(SessionListTest, CursorFollowsTheColumnFormula) {
  struct Case {
    u32 count, a1, x, y;
  };
  const Case CASES[] = {
      {4, 0, CUR1, ROW0},
      {4, 1, CUR1, ROW0 + PITCH},
      {4, 3, CUR2, ROW0 + PITCH},
      {4, 9, CUR2, ROW0 + 7 * PITCH},                // outside the list: the formula's place
      {4, 0xFF, CUR1, ROW0 - PITCH},                 // -1 is below the split: first column
      {0, 0, CUR2, ROW0},                            // empty: rows 0
      {0, 0xFE, CUR1, (ROW0 - 2 * PITCH) & 0xFFFF},  // -2 < 0
      {0xFF, 3, CUR2, ROW0 + 3 * PITCH},             // -1 sessions: -1 / 2 is 0 (toward zero)
      {0x80, 3, CUR2, ROW0 + 67 * PITCH},            // -128 sessions: split -64
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count * 256 + c.a1);
    draw(c.count, c.a1);
    EXPECT_EQ(log.back(), cursor(c.x, c.y));
  }
}

TEST_F(SessionListTest, EmptyAndOneLineLists) {
  draw(0, 0);
  std::vector<Args> expected = head();
  expected.push_back(cursor(CUR2, ROW0));
  EXPECT_EQ(log, expected);
  draw(0xFF, 0);  // a negative count draws no line either
  EXPECT_EQ(log, expected);
  draw(1, 0);  // rows = 0: the single line goes to the second column
  expected = head();
  add_line(expected, 0, 2, COL2, ROW0);
  expected.push_back(cursor(CUR2, ROW0));
  EXPECT_EQ(log, expected);
}

TEST_F(SessionListTest, LayoutValuesAreSigned) {
  psp_store_u16(0x09B03E78, 0xFFF0);  // pitch -16
  psp_store_u16(0x09B03E7C, 0xFFFE);  // second column x -2
  draw(3, 0xFF);  // rows 1; no line highlighted
  std::vector<Args> expected = head();
  add_line(expected, 0, 0, COL1, ROW0);
  add_line(expected, 1, 0, 0xFFFFFFFE, ROW0);
  add_line(expected, 2, 0, 0xFFFFFFFE, ROW0 - 16);
  expected.push_back(cursor(CUR1, ROW0 + 16));  // -1 < 1: first column, row -1
  EXPECT_EQ(log, expected);
}

}  // namespace
