// The options screen's drawing over faked text, 2D state, front-end pictures and the option list:
// the order of the boxes, the description of each row and state, and the notice box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/demo_sub/front_end/call_log.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/option/globals.h"
#include "game_records/option/option_task_work.h"
#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"
#include "kit_gen/option.h"

namespace {

namespace op = game::option;
namespace ds = game::demo_sub;
namespace eb = game::eboot;

constexpr u32 TASK = 0x08C00000, GAME = 0x08800000, MENU = 0x08C50000, TEXT = 0x08C60000, FE = 0x08C70000;

// option_list_draw is replaced by a log entry too, so these tests see only that the list is called
// with the task, not what its rows contain.
class OptionDrawingTest : public CallLogTest {
 protected:
  // menu_layers takes the draw layer byte seen at each ui_2d call; text_ys takes the halfword at
  // +14 of the layout passed to each notice line.
  std::vector<u32> menu_layers, text_ys;
  void SetUp() override {
    CallLogTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(op::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(FE_RESOURCE_STATE_PTR, FE);
    // Entry i holds id 0x100 + i, so subtracting 0x100 from a requested id gives back its index, 0
    // to 12.
    for (u32 i = 0; i < 13; ++i) psp_store_u16(OPTION_DESCRIPTION_IDS + 2 * i, 0x100 + i);
    fn("list", op::option_list_draw::address, 1);
    fn("layer", eb::text_set_layer::address, 2);
    fake_fn(eb::ui_emit_2d_state::address, [this] {
      events.push_back({"ui_2d", {reg(R_A0)}});
      // The byte is read during the call because one frame can set it twice: a notice frame goes
      // from 9 to 10, and afterwards only the last value would be left.
      menu_layers.push_back(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER));
    });
    fn("image_a", ds::fe_draw_image_a::address, 2);
    fn("image_b", ds::fe_draw_image_b::address, 1);
    fn("lang_image", ds::fe_draw_lang_image::address, 2);
    fn("style64", eb::ui_text_draw_style64::address, 6);
    fn("record", eb::game_data_table0_record::address, 2);
    fn("printf", eb::text_printf_layout::address, 5);
    fn("box", eb::menu_text_block_draw::address, 4);
    fn("line", eb::menu_number_draw::address, 3);
    // The layout in a1 is a copy on the caller's stack, so its fields have to be checked here,
    // before that frame is released. a1 is left out of the log, which makes the text pointer
    // args[1].
    fake_fn(eb::ui_text_line_draw::address, [this] {
      events.push_back({"text_line", {reg(R_A0), reg(R_A2), reg(R_A3)}});
      text_ys.push_back(psp_load_u16(reg(R_A1) + 14));
      EXPECT_EQ(psp_load_u16(reg(R_A1)), 0x1111u);
      EXPECT_EQ(psp_load_u8(reg(R_A1) + 8), 0x44u);
      EXPECT_EQ(psp_load_u8(reg(R_A1) + 11), 0x33u);
      // The notice's 48-byte frame: the copy at +16, ra at +44 (the return into option_screen_draw).
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 16);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 44), (op::option_screen_draw::address + 4 * 6) | 1);
      EXPECT_EQ(psp_load_u32(reg(R_A1) + 16), 0x55667788u);
    });
    // The returned pointer carries the id in its low bits: id 0x103 comes back as 0x08D00103.
    answers["record"] = [this] { return 0x08D00000 + reg(R_A1); };
    psp_store_u16(OPTION_NOTICE_TEMPLATE, 0x1111);
    psp_store_u8(OPTION_NOTICE_TEMPLATE + 11, 0x33);
    psp_store_u8(OPTION_NOTICE_TEMPLATE + 8, 0x44);
    // 999 differs from the y the notice is drawn at, so a y written into the template instead of
    // the copy would show.
    psp_store_u16(OPTION_NOTICE_TEMPLATE + 14, 999);
    psp_store_u32(OPTION_NOTICE_TEMPLATE + 16, 0x55667788);
  }
  // mode is the signed option byte 1, the one the menu reads to decide whether leaving shows the
  // notice. The notice flag stays 0 unless a test passes it.
  void draw(u32 state, u32 row, s8 mode, u32 notice = 0) {
    events.clear();
    psp_store_u32(TASK + OPTION_TASK_WORK_STATE, state);
    psp_store_u32(TASK + OPTION_TASK_WORK_CURSOR, row);
    psp_store_u8(TASK + OPTION_TASK_WORK_NOTICE, notice);
    psp_store_u8(GAME + GAME_STATE_SETTINGS + 1, static_cast<u8>(mode));
    reg(R_A0) = TASK;
    call(op::option_screen_draw::address);
  }
  // Takes the last record request, which is the description as long as the notice is off; a notice
  // with a text asks for a record of its own. A draw must have come first.
  u32 description() { return named("record").back().args[1] - 0x100; }
};

TEST_F(OptionDrawingTest, FrameQueuesBackdropListAndDescription) {
  draw(4, 3, 0);
  EXPECT_EQ(names(), (std::vector<std::string>{"layer", "ui_2d", "image_a", "image_b", "lang_image", "list", "style64",
                                               "record", "printf"}));
  EXPECT_EQ(menu_layers, std::vector<u32>{9});
  EXPECT_EQ(named("layer")[0].args, (std::vector<u32>{TEXT, 0}));
  EXPECT_EQ(named("image_a")[0].args, (std::vector<u32>{FE, 2}));
  EXPECT_EQ(named("image_b")[0].args, std::vector<u32>{FE});
  EXPECT_EQ(named("lang_image")[0].args, (std::vector<u32>{FE, 4}));
  EXPECT_EQ(named("list")[0].args, std::vector<u32>{TASK});
  EXPECT_EQ(named("style64")[0].args, (std::vector<u32>{MENU, 16, 192, 448, 72, 255}));
  // Row 3 in state 4 takes entry 3, hence id 0x103, and the printf below gets the pointer made
  // from it.
  EXPECT_EQ(named("record")[0].args, (std::vector<u32>{GAME, 0x103}));
  EXPECT_EQ(named("printf")[0].args, (std::vector<u32>{TEXT, 23, 208, OPTION_TEXT_FORMAT, 0x08D00103}));
}

TEST_F(OptionDrawingTest, DescriptionFollowsRowModeAndState) {
  struct Case {
    u32 state, row;
    s8 mode;
    u32 index;
  };
  // Modes 2 and 3 change the text on row 1 only: row 7 with mode 2 keeps entry 7. States 5 and 14
  // give entry 12 whatever the row and mode, and state 0xFFFFFFFF still gives the row's entry, as
  // a signed compare of -1 against 5 would.
  const Case cases[] = {{4, 1, 2, 10}, {4, 1, 3, 11}, {4, 1, 1, 1}, {4, 7, 2, 7}, {5, 0, 0, 12}, {14, 1, 2, 12},
                        {0xFFFFFFFF, 2, 0, 2}};
  for (const Case& c : cases) {
    draw(c.state, c.row, c.mode);
    EXPECT_EQ(description(), c.index) << c.state << " " << c.row;
  }
}

TEST_F(OptionDrawingTest, StateTwoAddsTheMessageBox) {
  draw(2, 0, 0);
  // The nine calls of a plain frame come first, so the box and its line are events 9 and 10, on
  // top of the rest.
  EXPECT_EQ(names().size(), 11u);
  EXPECT_EQ(events[9], (LoggedCall{"box", {16, 84, 448, 104}}));
  EXPECT_EQ(events[10], (LoggedCall{"line", {240, 96, 0}}));
}

TEST_F(OptionDrawingTest, NoticeBoxShowsTheModesTextAtItsLine) {
  for (s8 mode : {2, 3}) {
    // draw() does not empty this list, and the check below expects the two layers of a single
    // frame. text_ys is left alone and so has one entry per mode after the loop.
    menu_layers.clear();
    draw(5, 1, mode, 1);
    // Mode 2 takes entry 8 and mode 3 entry 9, giving text pointers 0x08D00108 and 0x08D00109.
    EXPECT_EQ(named("text_line").back(), (LoggedCall{"text_line", {MENU, 0x08D00100u + (mode == 2 ? 8 : 9), 255}}));
    EXPECT_EQ(menu_layers, (std::vector<u32>{9, 10}));
    EXPECT_EQ(named("layer").back().args, (std::vector<u32>{TEXT, 1}));
  }
  EXPECT_EQ(text_ys, (std::vector<u32>{106, 106}));
  EXPECT_EQ(psp_load_u16(OPTION_NOTICE_TEMPLATE + 14), 999u);  // the template is not changed
  draw(5, 1, 1, 1);  // no text for this mode: the box alone
  // The line function is still called, with a null text pointer.
  EXPECT_EQ(named("text_line").back().args[1], 0u);
  draw(5, 1, 2, 2);  // the flag must be exactly 1
  EXPECT_TRUE(named("text_line").empty());
}

}  // namespace
