// The table page's pulsing highlight sprite and its page indicator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Runs the two drawing entries on guest memory with their eboot calls replaced by fakes, then
// compares the text log of those calls with expected lines. The setup stores these four addresses
// in the global pointer slots, so a fake can tell from a0 whether its caller loaded the right one.
// Each test fills the argument registers, calls an entry by address and reads the log, which fixes
// both the order of the draws and their arguments.
constexpr u32 CONTEXT = 0x08A90000, WORK = 0x08B00000, TEXT = 0x08AC0000, STATE = 0x08A20000;

using Log = std::vector<std::string>;

class TablePageMarksTest : public CallLinesTest {
 protected:
  u32 pages = 10;

  // Prints as signed, so a sign-extended 0xFFFFFFFF reads as -1 in the log while a value masked to
  // 16 bits reads as 65535.
  static std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(GAME_STATE_PTR, STATE);
    logged_line(eb::ui_sprite_draw_rgb_stackidx::address, "sprite", {}, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      note(" " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " rgb " +
                    n(reg(R_T1)) + " " + n(reg(R_T2)) + " " + n(reg(R_T3)) + " a " + n(psp_load_u32(reg(R_SP))) +
                    " #" + n(psp_load_u32(reg(R_SP) + 4)));
    });
    // Adds no log line, which lets a test expect an empty log although the count is still asked
    // for. The count is read at call time, so a test can change it between calls.
    fake_fn(eb::equip_box_page_count::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = pages;
    });
    // Logs the row as a byte offset from the table's start: row 2 of 20 bytes gives 40.
    logged_line(eb::ui_text_line_draw::address, "row", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1) - TABLE_PAGE_ROWS) + " a " + n(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A2), 0u);
    });
    // a3 points at four colour bytes in the caller's stack frame, so they have to be read during
    // the call.
    logged_line(eb::ui_sprite_draw_rgba_ref::address, "arrow", {}, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      const u32 c = reg(R_A3);
      note(" " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " #" + n(reg(R_T0)) + " " + n(psp_load_u8(c)) + "," +
                    n(psp_load_u8(c + 1)) + "," + n(psp_load_u8(c + 2)) + "," + n(psp_load_u8(c + 3)));
    });
    logged_line(eb::ui_highlight_bar_pulse_draw::address, "bar", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " a " + n(c.arg(4));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
    });
    logged_line(eb::text_set_attr_302::address, "colour", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
    });
    logged_line(eb::text_printf::address, "text", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(4)) + "/" + n(c.arg(5));
    }, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_A3), TABLE_PAGE_NUMBER_FORMAT);
    });
  }
  void pulse(u32 frame) {
    psp_store_u32(WORK + WORK_AREA_FRAME_COUNTER, frame);
    clear_log();
    // The high halves of x and y are set to show that the entry masks them: 0xFFFF00DA arrives as
    // 218 and 0x10066 as 102.
    reg(R_A0) = 0xFFFF0000 | 218;
    reg(R_A1) = 0x10000 | 102;
    reg(R_A2) = 0xFFFF;  // a signed 16-bit width
    reg(R_A3) = 28;
    reg(R_T0) = 96;
    call(lt::ui_pulse_sprite_draw::address);
  }
};

TEST_F(TablePageMarksTest, TheHighlightPulsesEvery32Frames) {
  pulse(0);
  EXPECT_EQ(lines(), (Log{"sprite 218 102 -1 28 rgb 140 248 214 a 96 #73"}));
  pulse(16);  // half a turn: the sine is 0 again
  EXPECT_EQ(lines(), (Log{"sprite 218 102 -1 28 rgb 140 248 214 a 96 #73"}));
  // Frame 40 wraps to 8, and 8 << 11 is 0x4000, a quarter of a 16-bit turn. Each channel is then
  // at base plus amplitude: 140 + 108 = 248, 248 + 6 = 254, 214 + 38 = 252.
  pulse(32 + 8);  // a quarter turn: the sine is 1
  EXPECT_EQ(lines(), (Log{"sprite 218 102 -1 28 rgb 248 254 252 a 96 #73"}));
  pulse(24);  // three quarters: the sine is -1
  EXPECT_EQ(lines(), (Log{"sprite 218 102 -1 28 rgb 32 242 176 a 96 #73"}));
}

TEST_F(TablePageMarksTest, ThePageIndicatorShowsPageAndCount) {
  const u32 row = TABLE_PAGE_ROWS + 20 * 2;
  psp_store_u16(row + 12, 100);
  // With y at 1 the arrows and the bar, drawn two higher, get -1 masked to 65535, while the text
  // keeps y 1.
  psp_store_u16(row + 14, 1);
  for (u32 c = 0; c < 3; ++c) psp_store_u8(TABLE_PAGE_ARROW_COLOUR + c, 10 + c);
  reg(R_A0) = 2;
  // Only the low half counts, so this is page 4, shown as 5 because pages are numbered from zero.
  reg(R_A1) = 0x10000 | 4;
  reg(R_A2) = 10;
  // The row and the bar receive the whole word, 511; the arrows' alpha is stored as a byte and
  // becomes 255.
  reg(R_A3) = 0x1FF;
  call(lt::page_indicator_draw::address);
  EXPECT_EQ(lines(), (Log{"row 40 a 511", "arrow 118 65535 #54 10,11,12,255", "arrow 178 65535 #55 10,11,12,255",
                      "bar 100 65535 101 a 511", "colour 10", "text 140 1 5/10"}));
}

TEST_F(TablePageMarksTest, BelowTwoPagesNothingIsDrawn) {
  // The count is compared as a signed 16-bit value: 0xFFFF is -1 and 0x10001 is 1, so both fall
  // below two.
  for (u32 p : {1u, 0u, 0xFFFFu, 0x10001u}) {
    SCOPED_TRACE(p);
    pages = p;
    clear_log();
    reg(R_A0) = 0;
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    reg(R_A3) = 255;
    call(lt::page_indicator_draw::address);
    EXPECT_TRUE(lines().empty());
  }
}

}  // namespace
