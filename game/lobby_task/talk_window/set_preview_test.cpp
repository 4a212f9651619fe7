// The set preview: the set put on for the call, the three views and the restore.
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

// Runs equip_set_preview against guest memory filled by hand, with the functions it calls replaced
// by fakes. The logging fakes add a line for each call, so a test checks the order of the calls
// and their chosen arguments by comparing lists of strings. The line for the values also records
// what the character and GameState wear at that moment, which shows the set on during the view and
// off afterwards. SetUp prepares the equipment, the box and the set, a test changes single bytes,
// and preview makes the call.
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 BOX = GAME_STATE + 1352;
constexpr u32 SCREEN = 0x08C00000;
constexpr u32 SET = 0x08C10000;
constexpr u32 PC = 0x08B00000;
constexpr u32 TEXT = 0x08C80000;
constexpr u32 MENU = 0x08D00000;
constexpr u32 LOBBY = 0x08D80000;
constexpr u32 MANAGER = 0x08DA0000;

// The cast to signed makes a guest register that holds a negative number print as one.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
// "kind:id" of six records: the weapon at WEAPON, the armour at ARMOUR + 12 k.
std::string pieces(u32 weapon, u32 armour) {
  // Kind is the byte at +1 and id the halfword at +2, so a cleared record reads "0:0".
  std::string s = n(psp_load_u8(weapon + 1)) + ":" + n(psp_load_u16(weapon + 2));
  for (u32 k = 0; k < 5; ++k) s += "," + n(psp_load_u8(armour + 12 * k + 1)) + ":" + n(psp_load_u16(armour + 12 * k + 2));
  return s;
}

class SetPreviewTest : public CallLinesTest {
 protected:
  u32 state_bits = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    // These cells hold the pointers the code under test loads, so each must be filled before the
    // first call.
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A631A8, TEXT);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x09B22D70, LOBBY);
    psp_store_u32(0x09A4F0C4, MANAGER);
    // The extra 0x100 checks that only the low byte is used: 0x102 has to act as 2 when the gate
    // cell is looked up.
    fake_fn(lt::state_6ac3d_bits::address, [this] { guest_regs.r[R_V0] = 0x100 | state_bits; });
    fake_fn(eb::player_table_get::address, [] { guest_regs.r[R_V0] = PC; });
    // This fake has to do the real work, because the tests expect pieces missing from the set to
    // read as zero.
    fake_fn(eb::memset::address, [] {
      for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) psp_store_u8(guest_regs.r[R_A0] + i, guest_regs.r[R_A1]);
    });
    logged_line(eb::character_derived_values_set::address, "values", {}, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MENU);
      EXPECT_EQ(guest_regs.r[R_A1], PC);
      note(" " + pieces(PC + 1256, PC + 1268) + " / " + pieces(GAME_STATE + 1216, GAME_STATE + 1228));
      // The own pieces are the only ones that leave the two fields alone. With the set on they are
      // spoiled, so expect_restored fails unless the preview writes the saved 3 and 77 back.
      if (pieces(PC + 1256, PC + 1268) != "5:50,0:51,1:52,2:53,3:54,4:55") {
        psp_store_u8(PC + 488, 0x99);      // other pieces: the kind and the item model change with
        psp_store_u16(PC + 1332, 0x9999);  // them, and the preview must put them back
      }
    });
    logged_line(eb::skill_totals_rebuild::address, "compare", {});
    logged_line(lt::equip_set_card_draw::address, "card", [](const guest_call& c) {
      return c.name + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4)) + " " +
                    n(c.arg(5));
    });
    // Position 99 stands for a category without an entry; other positions give box entry 4.
    fake_fn(lt::equip_box_index_at::address, [] { guest_regs.r[R_V0] = guest_regs.r[R_A2] == 99 ? 0xFFFF : 4; });
    logged_line(eb::ui_equip_card_draw::address, "name", [](const guest_call& c) {
      // Turns the entry's address back into its box index, which proves that the index was
      // resolved against the box.
      return c.name + " " + n((c.arg(1) - BOX) / 12) + " " + n(c.arg(4));
    });
    // The id stays in the low half of the made-up text address, where the "panel" line picks it
    // out with 0xFFFF.
    fake_fn(eb::game_data_table0_record::address, [] { guest_regs.r[R_V0] = 0x10000 + guest_regs.r[R_A1]; });
    fake_fn(lt::lobby_msg_text::address, [] { guest_regs.r[R_V0] = 0x20000 + guest_regs.r[R_A1]; });
    logged_line(eb::ui_text_line_draw::address, "panel", [](const guest_call& c) {
      return c.name + " " + n(c.arg(2) & 0xFFFF);
    });
    logged_line(eb::equip_try_on_preview::address, "skills", [](const guest_call& c) {
      return c.name + " " + n(c.arg(4));
    });
    logged_line(lt::set_status_panel_draw::address, "status", {});
    logged_line(lt::set_status_block_draw::address, "block", [](const guest_call& c) {
      return c.name + " " + n(c.arg(2)) + "," + n(c.arg(3)) + " " + n(c.arg(4));
    });
    logged_line(lt::equip_skill_panel_draw::address, "skill panel", [](const guest_call& c) {
      // The mask drops the fixed top nibble and leaves the page number.
      return c.name + " " + n(c.arg(4) & 0xF);
    });
    fake_fn(eb::text_set_attr_pair::address, [] {});
    logged_line(eb::text_printf_attr::address, "print", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(3));
    }, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], TEXT);
    });
    logged_line(eb::ui_highlight_bar_pulse_draw::address, "bar", {});
    logged_line(eb::sprintf::address, "counter", [](const guest_call& c) {
      return c.name + " " + n(c.arg(2)) + "/" + n(c.arg(3));
    });
    // With this width the counter starts at 459 - 7 * 3 = 438, or at 418 with two pages and a set
    // worn.
    fake_fn(eb::text_string_width::address, [] { guest_regs.r[R_V0] = 3; });
    logged_line(lt::set_colour_panel_draw::address, "colours", {});
    // the character and GameState wear kinds 5.. with ids 50..
    for (u32 r = 0; r < 6; ++r) {
      // Both sides get the same pieces: weapon 5:50, then armour kinds 0 to 4 with ids 51 to 55.
      // The last slot differs for each record, so a restore that lost the slots or mixed up
      // records would show.
      for (u32 base : {PC + 1256u, GAME_STATE + 1216u}) {
        psp_store_u8(base + 12 * r, 1);
        psp_store_u8(base + 12 * r + 1, r == 0 ? 5 : r - 1);
        psp_store_u16(base + 12 * r + 2, 50 + r);
        psp_store_u16(base + 12 * r + 10, 0x700 + r);
      }
    }
    psp_store_u8(PC + 488, 3);
    psp_store_u16(PC + 1332, 77);
    psp_store_u16(0x09b0b230 + 12, 30);
    psp_store_u16(0x09b0b230 + 14, 40);
    psp_store_u32(0x09b0b230 + 16, 12);
    // Each row is a box index, a kind and an id. Entry 4 is not in the set and serves the test of
    // the entry name.
    const u32 box[4][3] = {{2, 6, 62}, {5, 1, 71}, {7, 3, 73}, {4, 2, 44}};
    for (const auto& b : box) {
      psp_store_u8(BOX + 12 * b[0], 1);
      psp_store_u8(BOX + 12 * b[0] + 1, b[1]);
      psp_store_u16(BOX + 12 * b[0] + 2, b[2]);
    }
    // Weapon from box entry 2, armour pieces 1 and 3 from entries 5 and 7, the rest absent. Worn,
    // this reads 6:62,0:0,1:71,0:0,3:73,0:0.
    const u32 set[6] = {2, 0xFFFF, 5, 0xFFFF, 7, 0xFFFF};
    for (u32 i = 0; i < 6; ++i) psp_store_u16(SET + 2 * i, set[i]);
  }
  // Uses set number 6, which the counter shows as 7, with row 1 and a count of 20. The log is
  // cleared first, so lines() covers one call only.
  void preview(u32 view, u32 flags = 0) {
    clear_log();
    reg(R_A0) = SCREEN;
    reg(R_A1) = view;
    reg(R_A2) = SET;
    reg(R_A3) = 6;
    reg(R_T0) = 1;
    reg(R_T1) = 20;
    reg(R_T2) = flags;
    call(lt::equip_set_preview::address);
  }
  // Kinds and ids alone would miss a lost slot, so the slots at the end of the weapon and of the
  // last armour piece are checked as well.
  void expect_restored() const {
    EXPECT_EQ(pieces(PC + 1256, PC + 1268), "5:50,0:51,1:52,2:53,3:54,4:55");
    EXPECT_EQ(pieces(GAME_STATE + 1216, GAME_STATE + 1228), "5:50,0:51,1:52,2:53,3:54,4:55");
    EXPECT_EQ(psp_load_u16(PC + 1256 + 10), 0x700u);
    EXPECT_EQ(psp_load_u16(GAME_STATE + 1216 + 10), 0x700u);
    EXPECT_EQ(psp_load_u16(GAME_STATE + 1216 + 6), 0u);
    EXPECT_EQ(psp_load_u16(GAME_STATE + 1228 + 12 * 4 + 10), 0x705u);
    EXPECT_EQ(psp_load_u8(PC + 488), 3u);
    EXPECT_EQ(psp_load_u16(PC + 1332), 77u);
  }
};

TEST_F(SetPreviewTest, SetOnDuringTheViewsAndRestored) {
  psp_store_u16(0x089ac8c6, 9);
  preview(0);
  // The first and last lines frame the view: the set on both sides, then the own pieces on both
  // sides. "skills 52" is the title's 40 plus the step of 12.
  EXPECT_EQ(lines(), (std::vector<std::string>{"values 6:62,0:0,1:71,0:0,3:73,0:0 / 6:62,0:0,1:71,0:0,3:73,0:0", "compare",
                                           "card 6 1 20 0", "panel 9", "skills 52", "status",
                                           "values 5:50,0:51,1:52,2:53,3:54,4:55 / 5:50,0:51,1:52,2:53,3:54,4:55"}));
  EXPECT_EQ(psp_load_u8(SCREEN + 30), 1u);
  EXPECT_EQ(psp_load_u8(0x09b0b23a), 5u);
  expect_restored();
}

TEST_F(SetPreviewTest, EmptySetChangesNothing) {
  // Only the weapon index is cleared. The armour indices stay, which shows that the weapon alone
  // makes a set empty.
  psp_store_u16(SET, 0xFFFF);
  psp_store_u16(0x09b050ee, 3);
  psp_store_u8(SCREEN + 30, 9);  // the last set's wearable byte
  preview(1);
  // There is one "values" line and no second one, because nothing was put on and the restore is
  // skipped.
  EXPECT_EQ(lines(), (std::vector<std::string>{"values 5:50,0:51,1:52,2:53,3:54,4:55 / 5:50,0:51,1:52,2:53,3:54,4:55",
                                           "compare", "card 6 1 20 0", "panel 3"}));
  EXPECT_EQ(psp_load_u8(SCREEN + 30), 0u);
  EXPECT_EQ(psp_load_u8(0x09b0b23a), 10u);
  expect_restored();
}

TEST_F(SetPreviewTest, ViewsOneAndOthers) {
  psp_store_u16(0x09b050ee, 3);
  preview(1);
  const Lines seen_lines = lines();
  // Cuts off the values and the skill totals at the front and the values of the restore at the
  // end, leaving what the view itself drew.
  EXPECT_EQ(std::vector<std::string>(seen_lines.begin() + 2, seen_lines.end() - 1),
            (std::vector<std::string>{"card 6 1 20 0", "panel 3", "block 30,52 12"}));
  preview(3);
  EXPECT_EQ(lines().size(), 3u);  // the values, the list, the restore
  expect_restored();
}

TEST_F(SetPreviewTest, ViewZeroEntryNameAndGate) {
  psp_store_u32(SCREEN + 48, 8);
  psp_store_u8(SCREEN + 85, 3);
  psp_store_u16(SCREEN + 130, 1);
  preview(0);
  // Index 3 comes right after the values, the totals and the card. The attribute 3 with 0x40 added
  // reads 67.
  EXPECT_EQ(lines()[3], "name 4 67");
  psp_store_u16(SCREEN + 130, 99);  // no entry in the category
  preview(0);
  EXPECT_EQ(lines()[3], "status");
  psp_store_u32(SCREEN + 48, 0);
  state_bits = 2;
  psp_store_u8(SCREEN + 55, 4);
  // State bits 2 and active list 4 select byte 2 * 6 + 4 of the table, which is set to the gating
  // value 2.
  psp_store_u8(0x09b0add0 + 12 + 4, 2);
  for (u32 step : {0u, 6u, 1u}) {
    psp_store_u8(SCREEN + 58, step);
    preview(0);
    const bool drawn = step != 1;
    // The line before the last is the last thing drawn. When step 1 holds the status panel back,
    // the try-on line stands there instead.
    EXPECT_EQ(lines()[lines().size() - 2] == "status", drawn) << step;
  }
}

TEST_F(SetPreviewTest, ViewTwo) {
  psp_store_u8(SCREEN + 99, 2);
  psp_store_u8(SCREEN + 32, 2);
  psp_store_u8(GAME_STATE + 0x6AC3D, 4);
  preview(2, 1);
  const Lines seen_lines = lines();
  // Two pages and a worn set put the title at 252 and the counter at 418; notices of 4 let the
  // colour panel through.
  EXPECT_EQ(std::vector<std::string>(seen_lines.begin() + 2, seen_lines.end() - 1),
            (std::vector<std::string>{"skill panel 2", "print 252 5", "bar", "counter 7/20", "print 418 0", "colours"}));
  // One page moves the title back to 232. Notices of 2 have neither bit 0 nor bit 2, and flags of
  // 0 leave out the bar and the counter.
  psp_store_u8(SCREEN + 32, 1);
  psp_store_u8(GAME_STATE + 0x6AC3D, 2);
  preview(2, 0);
  const Lines second = lines();
  EXPECT_EQ(std::vector<std::string>(second.begin() + 2, second.end() - 1),
            (std::vector<std::string>{"skill panel 2", "print 232 5"}));
  expect_restored();
}

}  // namespace
