// The equipment summary panel: its item column and value rows, with the drawing, the text
// system and the game-data tables faked.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Runs the panel routine on a hand-built record and layout and compares everything it draws with
// lists worked out by hand. The fakes record the item icons in one list and the value rows in
// another, so the order within each list is checked but not the order between them. The faked
// tables return numbers that encode the table and the id asked for, which shows where each row's
// argument came from.
constexpr u32 RECORD = 0x09000000;
constexpr u32 MENU = 0x08B00000;
constexpr u32 TEXT = 0x08B10000;
constexpr u32 GAME_STATE = 0x08B20000;
constexpr u32 EQUIP = 0x08B30000;

class EquipPanelTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x08A62C54, EQUIP);
    // Layout 1: items at x 30 from y 40 every 20; values at x 200 from y 50 every 16.
    const u16 layout[6] = {30, 40, 20, 200, 50, 16};
    // A layout is six halfwords, 12 bytes, so layout 1 starts 12 bytes after layout 0.
    for (u32 k = 0; k < 6; ++k) psp_store_u16(0x089B4E10 + 12 + 2 * k, layout[k]);
    // Deliberately out of order: each value is both the kind passed to the icon and the index of
    // the entry whose id is read, so the first row, with kind 2, must show id 502.
    const u32 kinds[5] = {2, 0, 4, 1, 3};
    for (u32 k = 0; k < 5; ++k) psp_store_u32(0x089B4E28 + 4 * k, kinds[k]);
    psp_store_u16(0x089AC5E0, 71);
    psp_store_u16(0x089AC5E2, 72);
    psp_store_u8(RECORD + 33, 6);
    // Negative as a 16-bit number, to prove that the main id is sign-extended to 0xFFFFFFFE before
    // it is passed on.
    psp_store_u16(RECORD + 34, 0xFFFE);
    // Entries are 12 bytes apart and follow the main item, whose id is at 34, so the first of
    // these ids is at 46.
    for (u32 k = 0; k < 5; ++k) psp_store_u16(RECORD + 46 + 12 * k, 500 + k);
    fake_fn(eb::ui_equip_icon_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_T1), 18u);
      EXPECT_EQ(reg(R_T2), 18u);
      EXPECT_EQ(reg(R_T3), 255u);
      // The ninth argument goes on the stack; the fake has no frame of its own, so sp is still the
      // caller's.
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 16), 0u);
      items.push_back({reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
    });
    fake_fn(eb::equip_text_record::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP);
      EXPECT_EQ(reg(R_A1), 6u);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFEu);
      reg(R_V0) = 0xA0;
    });
    fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = 0xF000 + reg(R_A1); });
    const u32 tables[5] = {eb::game_data_table7_record::address, eb::game_data_table9_record::address,
                           eb::game_data_table11_record::address, eb::game_data_table13_record::address,
                           eb::game_data_table15_record::address};
    for (u32 t = 0; t < 5; ++t) {
      fake_fn(tables[t], [this, t] {
        EXPECT_EQ(reg(R_A0), GAME_STATE);
        // The high half names the table and the low half the id: table 9 (t = 1) asked for id 502
        // gives 0x20000 + 502.
        reg(R_V0) = 0x10000 * (t + 1) + reg(R_A1);
      });
    }
    fake_fn(eb::text_printf_layout::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      rows.push_back({reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
    });
  }

  std::vector<std::vector<u32>> items, rows;
};

TEST_F(EquipPanelTest, DrawsItemColumnAndValueRows) {
  reg(R_A0) = 0;
  reg(R_A1) = RECORD;
  reg(R_A2) = 1;
  call(eb::equip_panel_draw::address);
  const std::vector<std::vector<u32>> want_items = {
      {6, 0xFFFFFFFE, 30, 40}, {2, 502, 30, 60}, {0, 500, 30, 80}, {4, 504, 30, 100}, {1, 501, 30, 120},
      {3, 503, 30, 140}};
  EXPECT_EQ(items, want_items);
  // Row 5 takes entry 0 with table 15, after entries 1 to 4 with tables 7 to 13.
  const std::vector<std::vector<u32>> want_rows = {
      {200, 50, 0xF000 + 71, 0xA0},          {200, 66, 0xF000 + 72, 0x10000 + 501},
      {200, 82, 0xF000 + 72, 0x20000 + 502}, {200, 98, 0xF000 + 72, 0x30000 + 503},
      {200, 114, 0xF000 + 72, 0x40000 + 504}, {200, 130, 0xF000 + 72, 0x50000 + 500}};
  EXPECT_EQ(rows, want_rows);
}

TEST_F(EquipPanelTest, ItemRowsAreCutTo16Bits) {
  // Uses layout 0, with a start so near the 16-bit limit that the first step already wraps: 0xFFF0
  // + 0x10 = 0x10000, cut to 0. The fifth row gives 0xFFF0 + 0x50 = 0x10040, cut to 0x40.
  const u16 layout[6] = {7, 0xFFF0, 0x10, 1, 2, 3};
  for (u32 k = 0; k < 6; ++k) psp_store_u16(0x089B4E10 + 2 * k, layout[k]);
  reg(R_A1) = RECORD;
  reg(R_A2) = 0;
  call(eb::equip_panel_draw::address);
  // A fatal check, because the lines below index the list and would read past its end if an item
  // were missing.
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0][3], 0xFFF0u);
  EXPECT_EQ(items[1][3], 0u);
  EXPECT_EQ(items[5][3], 0x40u);
}

}  // namespace
