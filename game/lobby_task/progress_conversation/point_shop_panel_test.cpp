// The point shop's list panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/list_menu_layout.h"
#include "game_records/lobby_task/list_menu_state.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

constexpr u32 STATE = 0x08C00000, LOBBY = 0x08B10000, MENU_CONTEXT = 0x08B20000, TEXT_SYSTEM = 0x08B30000;
constexpr u32 TEXTS = 0x09AB0000;

// Registers are unsigned, so this prints them as signed and an x of 0xFFFFFFFE reads as -2 in a
// log line.
std::string num(u32 v) { return std::to_string(kit::as_signed(v)); }

// Runs the panel draw against fake drawing calls that turn their argument registers into log
// lines, so a test compares the whole picture, in drawing order, with a list of strings. SetUp
// plants the layout, message ids and object pointers in guest memory; draw() then fills in the
// state, calls the routine and leaves only the lines that depend on the state.
class PointShopPanelTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU_CONTEXT);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    // Each value is chosen so that a sum shows its parts: row 1 has its bar at y 60 + 24 = 84 and
    // its text at 84 + 4 = 88. The heading's text x, 0xFFFE, must be sign-extended to come out as
    // -2.
    const u16 layout[][2] = {{LIST_MENU_LAYOUT_LIST_X, 40},  {LIST_MENU_LAYOUT_LIST_Y, 60},
                             {LIST_MENU_LAYOUT_BAR_W, 120},  {LIST_MENU_LAYOUT_BAR_H, 20},
                             {LIST_MENU_LAYOUT_ROW_PITCH, 24}, {LIST_MENU_LAYOUT_TEXT_DX, 8},
                             {LIST_MENU_LAYOUT_TEXT_DY, 4},  {LIST_MENU_LAYOUT_HEAD_X, 100},
                             {LIST_MENU_LAYOUT_HEAD_Y, 12},  {LIST_MENU_LAYOUT_HEAD_W, 180},
                             {LIST_MENU_LAYOUT_HEAD_H, 22},  {LIST_MENU_LAYOUT_HEAD_TEXT_X, 0xFFFE},
                             {LIST_MENU_LAYOUT_HEAD_TEXT_Y, 14}, {LIST_MENU_LAYOUT_SLIDE_DX, 5}};
    for (const auto& f : layout) psp_store_u16(LIST_MENU_LAYOUT + f[0], f[1]);
    // Four consecutive halfword ids, 80 to 83, one more than the largest row count drawn here, so
    // a cursor of 3 still finds a known id.
    for (u32 i = 0; i < 4; ++i) psp_store_u16(LIST_MENU_ROW_MSG_IDS + 2 * i, 0x50 + i);
    fake_fn(eb::text_set_attr_pair::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      log.push_back("pair:" + num(reg(R_A1)) + "," + num(reg(R_A2)));
    });
    fake_fn(eb::text_set_attr_302::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      log.push_back("attr:" + num(reg(R_A1)));
    });
    // Returns an address that carries the message id in its offset; the text_printf fake subtracts
    // TEXTS again, so "m81" proves that id 0x51 was looked up and its result passed on.
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = TEXTS + (reg(R_A1) & 0xFFFF);
    });
    fake_fn(eb::ui_capped_bar_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      log.push_back("bar:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + num(reg(R_A3)) + "," + num(reg(R_T0)));
    });
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      EXPECT_EQ(reg(R_A3), LIST_MENU_ROW_FORMAT);
      log.push_back("text:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + ",m" + num(reg(R_T0) - TEXTS));
    });
    fake_fn(eb::ui_sprite_draw_rgb_flip::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      log.push_back("cursor:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + num(reg(R_A3)) + "," + num(reg(R_T0)) +
                    "," + num(reg(R_T1)) + "," + num(reg(R_T2)) + "," + num(reg(R_T3)));
    });
  }
  void draw(u8 state, u8 rows, u8 cursor, u16 counter = 0) {
    psp_store_u8(STATE + LIST_MENU_STATE_STATE, state);
    psp_store_u8(STATE + LIST_MENU_STATE_TOP_ROW_COUNT, rows);
    psp_store_u8(STATE + LIST_MENU_STATE_TOP_CURSOR, cursor);
    psp_store_u16(STATE + LIST_MENU_STATE_TRANSITION_COUNTER, counter);
    log.clear();
    // The slide computes the cursor row's position in f20 and f21, so known values go in here and
    // must come back unchanged, which proves the frame saves and restores them.
    guest_regs.f[20] = 1.5f;
    guest_regs.f[21] = -2.5f;
    reg(R_V1) = 3;  // not an input: the slide's set-up compares the state with its own 2
    reg(R_A0) = STATE;
    call(lt::list_menu_panel_draw::address);
    EXPECT_EQ(guest_regs.f[20], 1.5f);
    EXPECT_EQ(guest_regs.f[21], -2.5f);
    // A fatal check, since the lines below index the first two entries and erase them.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "pair:14,14");
    EXPECT_EQ(log[1], "attr:0");
    // Both text attributes are set before the state is looked at, so they are checked once here
    // and dropped from what the tests compare.
    log.erase(log.begin(), log.begin() + 2);
  }
  Log log;
};

TEST_F(PointShopPanelTest, RowsInPlaceWithTheCursor) {
  draw(1, 3, 1);
  EXPECT_EQ(log, (Log{"bar:40,60,120,20", "text:48,64,m80", "bar:40,84,120,20", "text:48,88,m81",
                      "bar:40,108,120,20", "text:48,112,m82", "cursor:28,48,0,192,64,142,0"}));
  // No rows: the cursor alone, its y without the list's y.
  draw(1, 0, 0xFF);
  EXPECT_EQ(log, (Log{"cursor:28,0,0,192,64,142,0"}));
  // The row count is a signed byte: 0x80 is -128, so no row is drawn, while the cursor still lands
  // at (2 + 1) * 24 = 72.
  draw(1, 0x80, 2);
  EXPECT_EQ(log, (Log{"cursor:28,72,0,192,64,142,0"}));
}

TEST_F(PointShopPanelTest, SlideSteps) {
  struct Case {
    u8 state;
    u16 counter;
    Log log;
  };
  // State 3 uses the counter as the step and state 2 uses 6 minus it, so counter 3 gives the same
  // picture in both. At step 3 the cursor row's y is 84 + 3 * (12 - 84) / 6 = 48, and its width
  // 120 + 3 * (180 - 120) / 6 = 150.
  const Case cases[] = {
      // Step 0: every row in place.
      {2, 6, {"bar:40,60,120,20", "text:48,64,m80", "bar:40,84,120,20", "text:48,88,m81"}},
      {3, 0, {"bar:40,60,120,20", "text:48,64,m80", "bar:40,84,120,20", "text:48,88,m81"}},
      // Step 3, half way: the cursor row's bar at (70, 48), 150 wide; the other slides by 15.
      {3, 3, {"bar:55,60,120,20", "text:63,64,m80", "bar:70,48,150,20", "text:78,52,m81"}},
      {2, 3, {"bar:55,60,120,20", "text:63,64,m80", "bar:70,48,150,20", "text:78,52,m81"}},
      // Step 6: the heading position and width, with the row's height.
      {3, 6, {"bar:70,60,120,20", "text:78,64,m80", "bar:100,12,180,20", "text:108,16,m81"}},
      // A counter past 6 in state 2: a negative step.
      {2, 8, {"bar:30,60,120,20", "text:38,64,m80", "bar:20,108,100,20", "text:28,112,m81"}},
  };
  for (const Case& c : cases) {
    // A failure shows the case as one number: 203 is state 2 with counter 3.
    SCOPED_TRACE(c.state * 100 + c.counter);
    draw(c.state, 2, 1, c.counter);
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(PointShopPanelTest, SlideWithoutRowsOrCursorRow) {
  draw(2, 0, 0, 3);
  EXPECT_TRUE(log.empty());
  draw(3, 0xFF, 0, 3);
  EXPECT_TRUE(log.empty());
  // A cursor of 0xFF reads as -1 and matches no row, so both rows take the plain slide to x 40 + 3
  // * 5 = 55 and none heads for the heading slot.
  draw(3, 2, 0xFF, 3);
  EXPECT_EQ(log, (Log{"bar:55,60,120,20", "text:63,64,m80", "bar:55,84,120,20", "text:63,88,m81"}));
}

TEST_F(PointShopPanelTest, HeadingAlone) {
  // Any state other than 1, 2 and 3 falls through to the heading, whose bar has its own height of
  // 22 rather than the rows' 20.
  for (u8 state : {0, 4, 9, 0xFF}) {
    draw(state, 3, 2);
    EXPECT_EQ(log, (Log{"bar:100,12,180,22", "text:-2,14,m82"})) << int(state);
  }
  draw(0, 0, 3);  // the cursor indexes the ids without a bound
  EXPECT_EQ(log, (Log{"bar:100,12,180,22", "text:-2,14,m83"}));
}

TEST_F(PointShopPanelTest, TheFrameHoldsTheSlidesWords) {
  // The slide loop's entry relies on the words the set-up leaves in the frame.
  draw(3, 2, 1, 3);
  // The guest stack keeps its contents after the return, so the 128-byte frame just below
  // STACK_TOP can still be read.
  const u32 frame = GuestTest::STACK_TOP - 128;
  const struct {
    u32 offset, value;
  } words[] = {{64, 63}, {68, 55}, {72, 64}, {76, 60}, {80, 12}, {84, 60}, {88, 24}};
  for (const auto& w : words) EXPECT_EQ(psp_load_u32(frame + w.offset), w.value) << w.offset;
  // The bar height is stored as a halfword, so only 16 bits are compared; the upper half of that
  // word is not written.
  EXPECT_EQ(psp_load_u16(frame + 96), 20u);
  draw(1, 1, 0);
  EXPECT_EQ(psp_load_u32(frame + 92), 48u);  // the rows' text x, state 1 only
}

}  // namespace
