// The set screen's colour panel, chips and swatches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Runs the panel, chip and swatch against guest memory filled in by hand, with the functions they
// call replaced by fakes. The fixture's fakes turn drawing calls into log lines, so a test
// compares the whole sequence of attributes, prints, glyphs and fills, including its order. The
// panel tests let the real chip and swatch code run beneath the panel. The last test calls those
// two directly and swaps in its own recorders to see arguments the shared log leaves out.
constexpr u32 GAME_STATE = 0x08A00000;
// Box entries are 12 bytes long with the id at +2, which the row test relies on when it fills
// them.
constexpr u32 BOX = GAME_STATE + 1352;
constexpr u32 SCREEN = 0x08C00000;
constexpr u32 SET = 0x08C10000;
constexpr u32 TEXT = 0x08C80000;
constexpr u32 MENU = 0x08D00000;
constexpr u32 LOBBY = 0x08D80000;

// Values print as signed, so a coordinate that wrapped below zero would show up as a negative
// number in the expected lines.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

class SetColoursTest : public CallLinesTest {
 protected:
  std::vector<std::pair<u32, u32>> answers;  // (test, id) pairs answered 1
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    // The drawing code loads these four pointers from fixed guest addresses, so they must be in
    // place before a panel call.
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A631A8, TEXT);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x09B22D70, LOBBY);
    // A message's text address is faked as 0x20000 plus its number. The loggers subtract 0x20000
    // again, so a printed line ends in the message number that was looked up.
    fake_fn(lt::lobby_msg_text::address, [] { guest_regs.r[R_V0] = 0x20000 + guest_regs.r[R_A1]; });
    logged_line(eb::ui_text_line_draw::address, "frame", {}, [this] {
      note(" " + n(psp_load_u8(guest_regs.r[R_A1] + 10)) + " " + n(guest_regs.r[R_A2] - 0x20000));
    });
    logged_line(eb::text_set_attr_302::address, "attr", [](const guest_call& c) { return c.name + " " + n(c.arg(1)); });
    logged_line(eb::text_printf::address, "print", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + "," + n(c.arg(2)) + " " + n(c.arg(4) - 0x20000);
    }, [this] {
      EXPECT_EQ(guest_regs.r[R_A3], 0x09b0ae20u);
    });
    fake_fn(lt::map6_by_table::address, [] {
      const u32 map[6] = {5, 1, 2, 3, 4, 0};
      guest_regs.r[R_V0] = map[guest_regs.r[R_A1]] == 5 ? 0 : 4 - (guest_regs.r[R_A1] - 1);  // rows 1..5 -> kinds 4..0
    });
    // A piece passes a test when the pair of test number and equipment id is listed; the kind is
    // not compared. With the list empty, no row gets a mark.
    fake_fn(lt::item_attr_equals::address, [this] {
      guest_regs.r[R_V0] = 0;
      for (auto a : answers) if (a.first == guest_regs.r[R_A1] && a.second == guest_regs.r[R_A3]) guest_regs.r[R_V0] = 1;
    });
    fake_fn(eb::cycle_colour_get::address, [] { guest_regs.r[R_V0] = 0x00332211; });
    // the chip and swatch run for real: their drawing calls
    fake_fn(eb::text_set_attr_pair::address, [] {});
    fake_fn(eb::text_set_position::address, [] {});
    fake_fn(eb::text_printf_here::address, [] {});
    logged_line(eb::text_printf_layout_attr::address, "glyph", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + "," + n(c.arg(2));
    });
    logged_line(eb::text_colour_add::address, "colour", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1) & 0xFFFFFF);
    });
    // The height, argument 4, is left out of this line; the chip and swatch test records it.
    logged_line(eb::ui_fill_rect::address, "fill", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + "," + n(c.arg(2)) + " " + n(c.arg(3)) + " " +
                    n(c.arg(5)) + "," + n(c.arg(6)) + "," + n(c.arg(7));
    });
    // Line step 10, base x 100 and base y 20. The column offsets 10 to 50 then place the headers
    // at 110 and 120, names at 130, chips at 139 after the panel's own minus 1, and swatches at
    // 150.
    psp_store_u8(0x09b0b268 + 9, 10);
    psp_store_u16(0x09b0b268 + 12, 100);
    psp_store_u16(0x09b0b268 + 14, 20);
    const u32 offsets[5] = {1, 2, 3, 4, 5};
    for (u32 i = 0; i < 5; ++i) psp_store_u16(0x09b0b268 + 24 + 2 * i, 10 * offsets[i]);
    for (u32 i = 0; i < 8; ++i) psp_store_u16(0x09b050d8 + 2 * i, 60 + i);
    psp_store_u16(0x09b050e8, 50);
    psp_store_u16(0x09b050ea, 51);
    psp_store_u16(0x09b050ec, 52);
  }
};

// With no weapon, the title gets attribute 10 and the reset to 0 follows directly, with no header
// or row between them.
TEST_F(SetColoursTest, EmptySet) {
  psp_store_u16(SET, 0xFFFF);
  reg(R_A0) = SCREEN;
  reg(R_A1) = SET;
  call(lt::set_colour_panel_draw::address);
  EXPECT_EQ(lines(), (std::vector<std::string>{"frame 10 50", "attr 0"}));
}

TEST_F(SetColoursTest, RowsHeadersAndMarks) {
  psp_store_u16(SET, 3);
  for (u32 k = 0; k < 5; ++k) {
    psp_store_u16(SET + 2 + 2 * k, 10 + k);          // armour kind k at box index 10 + k
    psp_store_u16(BOX + 12 * (10 + k) + 2, 200 + k);  // with id 200 + k
  }
  // Kind 4 comes first on screen because the faked map gives rows 1 to 5 the kinds 4 to 0. Its id
  // is 204.
  psp_store_u8(SET + 12 + 4 * 4, 0x1B);  // kind 4: chip 11 (cycling), swatch mode 1 (cycling)
  psp_store_u8(SET + 12 + 4 * 3, 0x02);  // kind 3: chip 2, swatch colour bytes
  psp_store_u8(SET + 12 + 4 * 3 + 1, 7);
  psp_store_u8(SET + 12 + 4 * 3 + 2, 8);
  psp_store_u8(SET + 12 + 4 * 3 + 3, 9);
  // Chip 2 reads palette entry 2, at 2 * 4 = +8, so the expected chip colour 40, 41, 42 is
  // 0x28292A.
  psp_store_u8(0x089b7e54 + 8, 40);
  psp_store_u8(0x089b7e54 + 9, 41);
  psp_store_u8(0x089b7e54 + 10, 42);
  // Kinds 4 and 3 get both marks, so their names use attribute 0; the other three rows fall back
  // to attribute 9 and draw no glyph or fill.
  answers = {{2, 204}, {3, 204}, {2, 203}, {3, 203}};
  psp_store_u8(GAME_STATE + 0x6AC3D, 4);
  reg(R_A0) = SCREEN;
  reg(R_A1) = SET;
  call(lt::set_colour_panel_draw::address);
  // y: 20 + 2 x 10 for the headers, then 50, 70, ... for the rows
  EXPECT_EQ(lines(), (std::vector<std::string>{
                     "frame 5 50", "attr 5", "print 120,40 52", "attr 5",
                     "glyph 139,51", "colour " + n(0x112233), "fill 149,50 12 128,128,128", "fill 150,51 10 17,34,51",
                     "attr 0", "print 130,50 61",
                     "glyph 139,71", "colour " + n(0x28292A), "fill 149,70 12 128,128,128", "fill 150,71 10 7,8,9",
                     "attr 0", "print 130,70 62",
                     "attr 9", "print 130,90 63", "attr 9", "print 130,110 64", "attr 9", "print 130,130 65",
                     "attr 0"}));
  psp_store_u8(GAME_STATE + 0x6AC3D, 1);  // the first header alone
  clear_log();
  reg(R_A0) = SCREEN;
  reg(R_A1) = SET;
  call(lt::set_colour_panel_draw::address);
  EXPECT_EQ(lines()[2], "print 110,40 51");
  EXPECT_EQ(lines()[3], "attr 5");
}

TEST_F(SetColoursTest, ChipAndSwatch) {
  std::vector<std::string> drawn;
  // These recorders replace the fixture's silent fakes, because the 14, 12, 14 sequence and the
  // inner glyph's position are what this test checks.
  fake_fn(eb::text_set_attr_pair::address, [&drawn] { drawn.push_back("pair " + n(guest_regs.r[R_A1])); });
  fake_fn(eb::text_printf_layout_attr::address, [&drawn] {
    drawn.push_back("glyph " + n(guest_regs.r[R_A1]) + "," + n(guest_regs.r[R_A2]) + " a" + n(guest_regs.r[R_A3]));
  });
  fake_fn(eb::text_colour_add::address, [&drawn] { drawn.push_back("colour " + n(guest_regs.r[R_A1] & 0xFFFFFF)); });
  fake_fn(eb::text_set_position::address, [&drawn] {
    drawn.push_back("at " + n(guest_regs.r[R_A1]) + "," + n(guest_regs.r[R_A2]));
  });
  fake_fn(eb::text_printf_here::address, [&drawn] { drawn.push_back("here " + n(guest_regs.r[R_A1] - 0x20000)); });
  psp_store_u16(0x09b050b8, 77);
  reg(R_A1) = 30;
  reg(R_A2) = 40;
  // The extra bit above the byte must be dropped: red comes out as 0xFF in the expected 0xFF0203.
  reg(R_A3) = 0x1FF;
  reg(R_T0) = 2;
  reg(R_T1) = 3;
  call(lt::colour_chip_draw::address);
  EXPECT_EQ(drawn, (std::vector<std::string>{"pair 14", "glyph 30,40 a0", "pair 12", "colour " + n(0xFF0203),
                                             "at 31,41", "here 77", "pair 14"}));
  drawn.clear();
  fake_fn(eb::ui_fill_rect::address, [&drawn] {
    drawn.push_back(n(guest_regs.r[R_A1]) + "," + n(guest_regs.r[R_A2]) + " " + n(guest_regs.r[R_A3]) + "x" +
                    n(guest_regs.r[R_T0]) + " " + n(guest_regs.r[R_T1]) + "," + n(guest_regs.r[R_T2]) + "," +
                    n(guest_regs.r[R_T3]));
  });
  // Counters 0, 16, 48 and 64 stand at zero, a quarter, three quarters and a full turn, giving
  // 207, 255, 159 and 207 again. Flags 2 and 0x101 show that the low byte has to be exactly 1.
  const struct {
    u32 flag, counter;
    const char* frame;
  } cases[] = {{0, 0, "29,39 12x12 128,128,128"}, {2, 0, "29,39 12x12 128,128,128"}, {1, 0, "28,38 14x14 207,207,207"},
               {1, 16, "28,38 14x14 255,255,255"}, {1, 48, "28,38 14x14 159,159,159"}, {0x101, 64, "28,38 14x14 207,207,207"}};
  for (const auto& c : cases) {
    drawn.clear();
    psp_store_u16(GAME_STATE + 28, c.counter);
    reg(R_A1) = 30;
    reg(R_A2) = 40;
    reg(R_A3) = 5;
    reg(R_T0) = 6;
    reg(R_T1) = 7;
    reg(R_T2) = c.flag;
    call(lt::colour_swatch_draw::address);
    EXPECT_EQ(drawn, (std::vector<std::string>{c.frame, "30,40 10x10 5,6,7"})) << c.flag << " " << c.counter;
  }
}

}  // namespace
