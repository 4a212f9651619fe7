// The exchange command menu: the list with its cursor and unavailable second command, the
// animation both ways with its truncated positions, and the chosen command's box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/member_list_menu.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

constexpr u32 SCREEN = 0x08A10000, CONTEXT = 0x08A90000, TEXT = 0x08AC0000, LOBBY = 0x08A40000;

using Log = std::vector<std::string>;

class ExchangeMenuDrawTest : public CallLinesTest {
 protected:
  u32 available = 1;
  // L0..L13: the list at (20, 50), boxes 100 x 16, rows of 18, text at +4/+2, the chosen box at
  // (32, 60) 130 x 20 with its text at (-3, 64), and a slide of 5 a level.
  u16 layout[14] = {20, 50, 100, 16, 18, 4, 2, 32, 60, 130, 20, 0xFFFD, 64, 5};

  static std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    for (u32 k = 0; k < 4; ++k) psp_store_u16(EXCHANGE_COMMAND_IDS + 2 * k, 700 + k);
    logged_line(eb::text_set_attr_pair::address, "size", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + "/" + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
    });
    logged_line(eb::text_set_attr_302::address, "attr", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
    });
    logged_line(lt::exchange_available::address, "available?", {}, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      reg(R_V0) = 0x100 | available;
    });
    logged_line(eb::ui_capped_bar_draw::address, "box", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + "," + n(c.arg(2)) + " " + n(c.arg(3)) + "x" + n(c.arg(4));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = 0x09000000 + reg(R_A1);
    });
    logged_line(eb::text_printf::address, "text", [](const guest_call& c) {
      return c.name + " " + n(c.arg(4) - 0x09000000 - 700) + " at " + n(c.arg(1)) + "," + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_A3), EXCHANGE_MENU_FORMAT);
    });
    logged_line(eb::ui_sprite_draw_rgb_flip::address, "cursor", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + "," + n(c.arg(2)) + " rgb " + n(c.arg(3)) + " " + n(c.arg(4)) + " " +
                    n(c.arg(5)) + " #" + n(c.arg(6)) + " " + n(c.arg(7));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
    });
  }
  void run(u32 state, u32 count, u32 cursor, u32 counter = 0) {
    for (u32 i = 0; i < 14; ++i) psp_store_u16(EXCHANGE_MENU_LAYOUT + 2 * i, layout[i]);
    psp_store_u8(SCREEN + MEMBER_LIST_MENU_STEP, state);
    psp_store_u8(SCREEN + MEMBER_LIST_MENU_VIEW_LINES, count);
    psp_store_u8(SCREEN + MEMBER_LIST_MENU_VIEW, cursor);
    psp_store_u16(SCREEN + MEMBER_LIST_MENU_PAUSE, counter);
    clear_log();
    reg(R_A0) = SCREEN;
    call(lt::exchange_menu_draw::address);
  }
};

TEST_F(ExchangeMenuDrawTest, TheListShowsEveryCommandAndTheCursor) {
  available = 0;
  run(1, 2, 1);
  EXPECT_EQ(lines(), (Log{"size 14/14", "attr 0", "attr 0", "box 20,50 100x16", "text 0 at 24,52", "available?", "attr 9",
                      "box 20,68 100x16", "text 1 at 24,70", "cursor 8,36 rgb 0 192 64 #142 0"}));
  available = 1;
  run(1, 2, 0);
  EXPECT_EQ(lines().at(6), "attr 0");
  EXPECT_EQ(lines().back(), "cursor 8,18 rgb 0 192 64 #142 0");  // (cursor + 1) rows, not from the list's top
  run(1, 0, 0);
  EXPECT_EQ(lines(), (Log{"size 14/14", "attr 0", "cursor 8,18 rgb 0 192 64 #142 0"}));
}

TEST_F(ExchangeMenuDrawTest, TheChosenBoxAloneInOtherStates) {
  for (u32 state : {0u, 4u, 7u, 0xFFu}) {
    SCOPED_TRACE(state);
    run(state, 0, 1);
    EXPECT_EQ(lines(), (Log{"size 14/14", "attr 0", "box 32,60 130x20", "text 1 at -3,64"}));
  }
}

TEST_F(ExchangeMenuDrawTest, TheAnimationMovesTheChosenBoxAndSlidesTheOthers) {
  // State 2 at counter 6 (level 0) and state 3 at counter 0: the list without its cursor.
  const Log list{"size 14/14", "attr 0", "attr 0", "box 20,50 100x16", "text 0 at 24,52", "available?", "attr 0",
                 "box 20,68 100x16", "text 1 at 24,70"};
  run(2, 2, 0, 6);
  EXPECT_EQ(lines(), list);
  run(3, 2, 0, 0);
  EXPECT_EQ(lines(), list);

  // Level 6: the chosen box stands at (32, 60) with its width, the other slid by 30.
  run(2, 2, 0, 0);
  EXPECT_EQ(lines(), (Log{"size 14/14", "attr 0", "attr 0", "box 32,60 130x16", "text 0 at 36,62", "available?", "attr 0",
                      "box 50,68 100x16", "text 1 at 54,70"}));
}

TEST_F(ExchangeMenuDrawTest, APositionBetweenIsTruncated) {
  // Level 1 with the row at y 50: toward y 60 it is 51 (51.67), toward y 40 it is 48 (48.33).
  run(3, 1, 0, 1);
  EXPECT_EQ(lines().at(3), "box 22,51 105x16");  // 20 + 12/6, 100 + 30/6
  EXPECT_EQ(lines().at(4), "text 0 at 26,53");    // trunc(4 + 22), trunc(52 + 1.67)
  layout[8] = 40;
  run(3, 1, 0, 1);
  EXPECT_EQ(lines().at(3), "box 22,48 105x16");
  EXPECT_EQ(lines().at(4), "text 0 at 26,50");  // trunc(52 - 1.67)
}

TEST_F(ExchangeMenuDrawTest, TheMovingSecondCommandKeepsItsNormalText) {
  available = 0;
  run(2, 2, 1, 3);
  EXPECT_EQ(lines().at(6), "attr 0");  // the cursor is on it
  run(2, 2, 0, 3);
  EXPECT_EQ(lines().at(6), "attr 9");
  run(2, 0, 0, 3);  // no commands: nothing at all
  EXPECT_EQ(lines(), (Log{"size 14/14", "attr 0"}));
}

}  // namespace
