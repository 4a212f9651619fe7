// The set preview's card and status panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Draws the card and the status panels with fakes that turn each drawing call into a line of text,
// so a test compares the order, position and content of what would appear. Set-up writes the
// layout, label and pointer tables at their fixed guest addresses; a test then fills the set or
// the character, calls one entry point and reads the log. The status tests add the character's
// values and the text fakes they need on top of the card set-up. The log gathers across calls
// unless it is cleared, which card() does by itself.
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 BOX = GAME_STATE + 1352;
constexpr u32 SCREEN = 0x08C00000;
constexpr u32 SET = 0x08C10000;
constexpr u32 PC = 0x08B00000;
constexpr u32 TEXT = 0x08C80000;
constexpr u32 MENU = 0x08D00000;
constexpr u32 LOBBY = 0x08D80000;
constexpr u32 EQUIP_DATA = 0x08D90000;
constexpr u32 MANAGER = 0x08DA0000;

// Prints as signed, so negative positions and values read naturally in the log; a colour with its
// top bit set comes out negative too.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

class SetCardsTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  // Box indices, not item ids, of the pieces that the fit check turns down.
  std::vector<u32> unfit;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A631A8, TEXT);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x09B22D70, LOBBY);
    psp_store_u32(0x08A62C54, EQUIP_DATA);
    psp_store_u32(0x09A4F0C4, MANAGER);
    // Each text source returns its id on a base of its own: 0x20000 for lobby messages, 0x10000
    // for table records, 0x30000 for equipment text. A text taken from the wrong source therefore
    // shows up as a wrong number.
    fake_fn(lt::lobby_msg_text::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], LOBBY);
      guest_regs.r[R_V0] = 0x20000 + guest_regs.r[R_A1];
    });
    fake_fn(eb::game_data_table0_record::address, [] { guest_regs.r[R_V0] = 0x10000 + guest_regs.r[R_A1]; });
    fake_fn(eb::sprintf::address, [this] { log.push_back("title " + n(guest_regs.r[R_A1] - 0x20000) + " " + n(guest_regs.r[R_A2])); });
    fake_fn(eb::ui_list_panel_draw::address, [this] {
      log.push_back("panel " + n(psp_load_u32(guest_regs.r[R_A1] + 24)) + " " + n(guest_regs.r[R_A3]));
    });
    fake_fn(eb::ui_number_text_draw::address, [this] { log.push_back("counter " + n(guest_regs.r[R_A2]) + "/" + n(guest_regs.r[R_A3])); });
    fake_fn(eb::text_set_attr_302::address, [this] { log.push_back("attr " + n(guest_regs.r[R_A1])); });
    // The last number is the dimmed flag, which is the ninth argument and so is read from the
    // stack word at sp.
    fake_fn(eb::ui_equip_icon_draw::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A3], 0x0107u);  // the icon column's x
      log.push_back("icon " + n(guest_regs.r[R_A1]) + ":" + n(guest_regs.r[R_A2]) + " y " + n(guest_regs.r[R_T0]) + " " +
                    n(psp_load_u32(guest_regs.r[R_SP])));
    });
    // Packs kind and id into one number: kind 6 with id 70 gives 0x646 in the low half, logged as
    // 1606.
    fake_fn(eb::equip_text_record::address, [] { guest_regs.r[R_V0] = 0x30000 + 0x100 * guest_regs.r[R_A1] + guest_regs.r[R_A2]; });
    fake_fn(eb::text_printf_layout::address, [this] {
      const bool footer = guest_regs.r[R_A3] == 0x20006;  // the footer takes no argument
      log.push_back("line " + n(guest_regs.r[R_A1]) + "," + n(guest_regs.r[R_A2]) + " " + n(guest_regs.r[R_A3] & 0xFFFF) +
                    (footer ? "" : " " + n(guest_regs.r[R_T0] & 0xFFFF)));
    });
    // The upper byte is set in both answers, so a caller that tested the whole register instead of
    // the low byte would take every piece as fitting.
    fake_fn(lt::equip_piece_fits_set::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], SCREEN);
      EXPECT_EQ(guest_regs.r[R_A1], SET);
      guest_regs.r[R_V0] = 0x101;
      for (u32 u : unfit) if (u == guest_regs.r[R_A2]) guest_regs.r[R_V0] = 0x100;
    });
    // the card's layout box: text at (40, 100), pitch 20
    psp_store_u16(0x09b0b1b0 + 12, 40);
    psp_store_u16(0x09b0b1b0 + 14, 100);
    psp_store_u16(0x09b0b1b0 + 16, 20);
    // The panel colour word, which the card replaces in its stack copy when the grey flag is set.
    psp_store_u32(0x09b0b1b0 + 24, 0x11223344);
    psp_store_u16(0x09b0b1d8, 0x0107);
    psp_store_u16(0x09b0b1da, 98);
    psp_store_u16(0x09b0b1e0, 12);
    psp_store_u16(0x09b05c68, 5);
    psp_store_u16(0x09b05c70, 6);
    // 80 is the normal line label, and 88 the one for dimmed cards and for pieces that do not fit.
    psp_store_u16(0x089ac8e0, 80);
    psp_store_u16(0x089ac8e8, 88);
    // Out of numeric order on purpose of the check: a card that walked the armour slots 0 to 4
    // directly would give other lines.
    const u32 order[5] = {2, 0, 1, 4, 3};
    for (u32 i = 0; i < 5; ++i) psp_store_u32(0x0893aeb8 + 4 * i, order[i]);
  }
  // Draws set 3 of 20 with the cursor on row 2. The title shows the number plus one, while the
  // counter gets it unchanged.
  void card(u32 flags) {
    log.clear();
    reg(R_A0) = SCREEN;
    reg(R_A1) = SET;
    reg(R_A2) = 3;
    reg(R_A3) = 2;
    reg(R_T0) = 20;
    reg(R_T1) = flags;
    call(lt::equip_set_card_draw::address);
  }
};

TEST_F(SetCardsTest, CardLines) {
  // The weapon index comes first, then the armour indices by kind: box entry 9 sits at armour kind
  // 2, which the order table puts on the first armour line.
  const u32 set[6] = {7, 0xFFFF, 8, 9, 0xFFFF, 0xFFFF};
  for (u32 i = 0; i < 6; ++i) psp_store_u16(SET + 2 * i, set[i]);
  const u32 pieces[3][3] = {{7, 6, 70}, {8, 1, 80}, {9, 2, 90}};
  for (const auto& p : pieces) {
    psp_store_u8(BOX + 12 * p[0] + 1, p[1]);
    psp_store_u16(BOX + 12 * p[0] + 2, p[2]);
  }
  unfit = {9};
  // Counter and footer are on. The footer takes the line after the five armour lines: 100 + 6 x 20
  // = 220, at its own x of 12.
  card(0x1 | 0x8);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "title 5 4", "panel 287454020 2", "counter 3/20", "attr 0",
                     "icon 6:70 y 98 0", "line 40,100 80 1606",
                     "icon 2:90 y 118 0", "line 40,120 88 602",  // slot table: kind 2 first, unfit
                     "icon 0:0 y 138 0", "line 40,140 80 0",
                     "icon 1:80 y 158 0", "line 40,160 80 336",
                     "icon 4:0 y 178 0", "line 40,180 80 1024",
                     "icon 3:0 y 198 0", "line 40,200 80 768",
                     "attr 0", "line 12,220 6"}));
}

TEST_F(SetCardsTest, EmptyWeaponGreyAndDimmed) {
  for (u32 i = 0; i < 6; ++i) psp_store_u16(SET + 2 * i, 0xFFFF);
  card(0x2 | 0x4);
  EXPECT_EQ(log[1], "panel " + n(0x80808080) + " 2");
  EXPECT_EQ(log[2], "attr 10");
  // The icon of an empty weapon slot uses id 1501, but its text is looked up with id 0.
  EXPECT_EQ(log[3], "icon 5:1501 y 98 1");
  EXPECT_EQ(log[4], "line 40,100 88 1280");  // kind 5, id 0
  // Title, panel and attribute, then an icon and a text for the weapon and for each of five armour
  // lines; no counter or footer.
  EXPECT_EQ(log.size(), 3u + 2 + 10);
  // Empty slots skip the fit check, as there is no box index to ask about.
  EXPECT_EQ(calls(lt::equip_piece_fits_set::address), 0u);
}

class StatusTest : public SetCardsTest {
 protected:
  void SetUp() override {
    SetCardsTest::SetUp();
    fake_fn(eb::player_table_get::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
      guest_regs.r[R_V0] = PC;
    });
    // Only the low halfword is kept, so the set bit 16 must not reach the product.
    fake_fn(eb::player_power_get::address, [] { guest_regs.r[R_V0] = 0x10096; });  // 150 as u16
    // The low byte 2 selects the third power factor, the 480 stored below at +8; the upper byte
    // has to be masked off first.
    fake_fn(eb::equip_attr_byte::address, [] {
      EXPECT_EQ(guest_regs.r[R_A1], 6u);
      EXPECT_EQ(guest_regs.r[R_A2], 33u);
      guest_regs.r[R_V0] = 0x202;
    });
    fake_fn(eb::ui_text_line_draw::address, [this] {
      log.push_back("frame " + n(psp_load_u8(guest_regs.r[R_A1] + 10)) + " " + n(guest_regs.r[R_A2] - 0x20000));
    });
    // The number format's address tells a value, logged with "=", from a label, logged by its id.
    fake_fn(eb::text_printf_attr::address, [this] {
      log.push_back(n(guest_regs.r[R_A1]) + "," + n(guest_regs.r[R_A2]) + " a" + n(guest_regs.r[R_A3]) + " " +
                    (guest_regs.r[R_T0] == 0x09b0b260 ? "=" + n(guest_regs.r[R_T1]) : n(guest_regs.r[R_T0] - 0x10000)));
    });
    fake_fn(eb::text_printf::address, [this] {
      log.push_back(n(guest_regs.r[R_A1]) + "," + n(guest_regs.r[R_A2]) + " sep " + n(guest_regs.r[R_A3] - 0x10000));
    });
    psp_store_u32(0x0893abbc + 8, 480);
    psp_store_u16(PC + 1054, 321);
    psp_store_u16(PC + 1582, 0xFED3);  // -301
    psp_store_u16(PC + 1058, 0xFFFB);
    psp_store_u8(PC + 1257, 6);
    psp_store_u16(PC + 1258, 33);
    // Fractions of both signs show truncation toward zero: -2.7 gives -2 where rounding down would
    // give -3.
    const f32 ratings[5] = {-2.7f, 2.7f, 3.0f, 4.5f, -0.5f};
    for (u32 i = 0; i < 5; ++i) psp_store_float(PC + 924 + 4 * i, ratings[i]);
    for (u32 i = 0; i < 4; ++i) psp_store_u16(0x089ac896 + 2 * i, 10 + i);
    for (u32 i = 0; i < 5; ++i) psp_store_u16(0x089ac8a0 + 2 * i, 20 + i);
    psp_store_u16(0x089ac8aa, 30);
    psp_store_u16(0x09b050ee, 40);
    psp_store_u8(0x09b0b248 + 9, 10);
    psp_store_u16(0x09b0b248 + 12, 16);
    psp_store_u16(0x09b0b248 + 14, 5);
  }
};

TEST_F(StatusTest, PanelRowsAndEmptySet) {
  // The first index alone decides whether the set is in use. Empty, it leaves just the title line,
  // in attribute 10.
  psp_store_u16(SET, 0xFFFF);
  reg(R_A1) = SET;
  call(lt::set_status_panel_draw::address);
  EXPECT_EQ(log, std::vector<std::string>{"frame 10 40"});
  log.clear();
  psp_store_u16(SET, 1);
  reg(R_A1) = SET;
  call(lt::set_status_panel_draw::address);
  // The title line, then label, separator and number for each of nine rows, so row r has its
  // number at log[3 + 3r].
  ASSERT_EQ(log.size(), 1u + 3 * 9);
  EXPECT_EQ(log[0], "frame 5 40");
  // value 1 = -301 / 3; value 2 = 150 x 480 / 100; ratings in the order +924, +928, +932, +940, +936
  const std::vector<std::string> first = {"16,25 a5 10", "72,25 sep 30", "86,25 a0 =321"};
  EXPECT_EQ(std::vector<std::string>(log.begin() + 1, log.begin() + 4), first);
  EXPECT_EQ(log[6], "86,35 a0 =-100");
  EXPECT_EQ(log[9], "86,45 a0 =720");
  EXPECT_EQ(log[12], "86,55 a0 =-5");
  // Ratings start at line step 7, y = 5 + 7 x 10 = 75, which leaves the step at 65 blank after the
  // status values.
  EXPECT_EQ(log[13], "16,75 a5 20");
  EXPECT_EQ(log[15], "86,75 a0 =-2");
  EXPECT_EQ(log[18], "86,85 a0 =2");
  EXPECT_EQ(log[21], "86,95 a0 =3");
  EXPECT_EQ(log[24], "86,105 a0 =0");  // +940 before +936
  EXPECT_EQ(log[27], "86,115 a0 =4");
}

TEST_F(StatusTest, BlockColumns) {
  reg(R_A1) = PC;
  // The position arrives as a halfword and has to be sign-extended; taken as unsigned, x would be
  // 65526.
  reg(R_A2) = 0xFFF6;  // -10
  reg(R_A3) = 30;
  reg(R_T0) = 12;
  call(lt::set_status_block_draw::address);
  ASSERT_EQ(log.size(), 3u * 9);
  EXPECT_EQ(log[0], "-10,30 a5 10");
  EXPECT_EQ(log[1], "46,30 sep 30");
  EXPECT_EQ(log[2], "60,30 a0 =321");
  EXPECT_EQ(log[11], "60,66 a0 =-5");
  // The second column starts 126 to the right, at -10 + 126 = 116, and goes back to the first y.
  // Its separator and number stand 70 and 84 from the label, wider than the 56 and 70 of the first
  // column.
  EXPECT_EQ(log[12], "116,30 a5 20");
  EXPECT_EQ(log[13], "186,30 sep 30");
  EXPECT_EQ(log[14], "200,30 a0 =-2");
  EXPECT_EQ(log[26], "200,78 a0 =4");
}

}  // namespace
