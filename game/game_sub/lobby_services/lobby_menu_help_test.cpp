// The lobby menu's help window: the line of each kind of code, the sale price counted along the
// shop's grid, the two layouts and the choice text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "kit_gen/lobby_task.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace lt = game::lobby_task;

// The three objects are bare addresses that SetUp stores behind the global pointers and the fakes
// compare with a0. The two bases turn an id into a distinct pointer, so an expected TEXT_BASE +
// 605 names message 605 and cannot be taken for a data record.
constexpr u32 LOBBY = 0x09B40000, MENU = 0x08D00000, TEXTS = 0x08D80000;
constexpr u32 TEXT_BASE = 0x0A000000, ITEM_BASE = 0x0B000000;
constexpr u32 VISITOR = 0x08B70000;

class LobbyMenuHelpTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = TEXT_BASE + (reg(R_A1) & 0xFFFF);
    });
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = ITEM_BASE + reg(R_A1);
    });
    // Nothing is formatted: the fake keeps the format, the first argument and the destination, so
    // a test can prove that the text drawn later is that same buffer.
    fake_fn(eb::sprintf::address, [this] {
      printed = {reg(R_A1), reg(R_A2)};
      line = reg(R_A0);
    });
    // The 64-bit value comes as a0 low and a1 high and returns in v0 and v1; 1 shifted by 35 gives
    // v0 0 and v1 8. The mask keeps the C++ shift below 64, where it is defined.
    fake_fn(eb::u64_shift_left::address, [this] {
      const u64 v = (static_cast<u64>(reg(R_A1)) << 32 | reg(R_A0)) << (reg(R_A2) & 63);
      reg(R_V0) = static_cast<u32>(v);
      reg(R_V1) = static_cast<u32>(v >> 32);
    }, {regs(R_V0, R_V1)});
    fake_fn(eb::ui_text_line_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A3), 255u);
      drawn.push_back({reg(R_A1), reg(R_A2)});
    });
    fake_fn(eb::text_printf_layout::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
      EXPECT_EQ(reg(R_A3), 0x09CD05E0u);
      choice = {reg(R_A1), reg(R_A2), reg(R_T0)};
    });
    for (u32 c = 0; c < 128; ++c) psp_store_u16(0x09B05D10 + 2 * c, 600 + c);
    psp_store_u16(0x09B054D2, 700);
    psp_store_u16(0x09B054D8, 701);
    for (u32 k = 0; k < 4; ++k) psp_store_u16(0x089AC588 + 2 * k, 800 + k);
    // Four halfwords a layout: x, y, width, height. The two differ in x and y, so a choice
    // position also tells which layout was used.
    for (const u32 l : {HELP_LAYOUT, HELP_LAYOUT_WIDE}) {
      psp_store_u16(l, l == HELP_LAYOUT ? 10 : 20);
      psp_store_u16(l + 2, l == HELP_LAYOUT ? 100 : 120);
      psp_store_u16(l + 4, 100);
      psp_store_u16(l + 6, 10);
    }
  }
  // Clears the records first, so each expectation covers one call; line is kept and means
  // something only after a sprintf.
  void build(u32 flags, u32 code, u32 cursor) {
    drawn.clear();
    choice.clear();
    printed.clear();
    reg(R_A0) = PARTNER_MENU_STATE;
    reg(R_A1) = flags;
    reg(R_A2) = code;
    reg(R_A3) = cursor;
    call(gs::lobby_text_panel_build::address);
  }
  std::vector<std::vector<u32>> drawn;
  std::vector<u32> choice, printed;
  u32 line = 0;
};

TEST_F(LobbyMenuHelpTest, CodesChooseTheirLines) {
  const struct {
    // Only the low byte of a code counts: 0x17F acts as 127 (600 + 127 = 727) and 0x164 as 100.
    u32 code, text;
  } cases[] = {{0, 600}, {5, 605}, {22, 622}, {100, 700}, {101, 701}, {102, 702}, {0x17F, 727}, {0x164, 700}};
  for (const auto& c : cases) {
    build(0, c.code, 0);
    EXPECT_EQ(drawn, (std::vector<std::vector<u32>>{{HELP_LAYOUT, TEXT_BASE + c.text}})) << c.code;
    EXPECT_TRUE(choice.empty());
  }
  // A low byte of 0x80 or more draws nothing, not even the choice text that flag 0x10 asks for.
  for (const u32 code : {0xFFu, 0x80u, 0x1FFu}) {
    build(0x18, code, 0);
    EXPECT_TRUE(drawn.empty()) << code;
    EXPECT_TRUE(choice.empty());
  }
}

TEST_F(LobbyMenuHelpTest, ItemLineFormatsTheChosenItemsText) {
  psp_store_u8(PARTNER_MENU_STATE + 359, 7);
  // Entry 7 of a halfword table, hence byte offset 14.
  psp_store_u16(0x089AD120 + 14, 0x321);
  build(0, 21, 0);
  EXPECT_EQ(printed, (std::vector<u32>{TEXT_BASE + 621, ITEM_BASE + 0x321}));
  EXPECT_EQ(drawn, (std::vector<std::vector<u32>>{{HELP_LAYOUT, line}}));
}

TEST_F(LobbyMenuHelpTest, SellPriceCountsOwnedItemsAlongTheGrid) {
  psp_store_u32(PARTNER_MENU_STATE + 500, VISITOR);
  // 7 shares no factor with 64, so the 36 cells hold distinct items.
  for (u32 i = 0; i < 36; ++i) psp_store_u8(0x09CD0258 + i, (i * 7) % 64);
  // Odd values make the halving truncate back to the item number: item 14 holds 29, and 29 / 2 is
  // 14.
  for (u32 n = 0; n < 64; ++n) psp_store_u8(0x09CD0110 + n, 2 * n + 1);
  // Owned: items 14 (grid 2), 35 (grid 5) and 42 (grid 6), the last above 32.
  psp_store_u32(VISITOR + ROSTER_RECORD_OWNED_ITEMS, 1u << 14);
  // The second word carries items 32 to 63, so bit 3 is item 35 and bit 10 is item 42.
  psp_store_u32(VISITOR + ROSTER_RECORD_OWNED_ITEMS + 4, (1u << 3) | (1u << 10));
  // Cursors 3 and 9 lie past the three owned items and end on the last cell, 35, whose item is 245
  // % 64 = 53.
  const struct {
    u32 cursor, item;
  } cases[] = {{0, 14}, {1, 35}, {2, 42}, {3, (35 * 7) % 64}, {9, (35 * 7) % 64}};
  for (const auto& c : cases) {
    psp_store_u8(PARTNER_MENU_STATE + 341, c.cursor);
    build(8, 23, 0);
    EXPECT_EQ(printed, (std::vector<u32>{TEXT_BASE + 623, c.item})) << c.cursor;  // (2n + 1) / 2
    EXPECT_EQ(drawn, (std::vector<std::vector<u32>>{{HELP_LAYOUT_WIDE, line}}));
  }
}

TEST_F(LobbyMenuHelpTest, ChoiceTextSitsAtTheLayoutsLowerRight) {
  build(0x10, 3, 2);
  EXPECT_EQ(drawn, (std::vector<std::vector<u32>>{{HELP_LAYOUT, TEXT_BASE + 603}}));
  // 110 - 148 wraps as an unsigned value, so x is expected as a full 32-bit -38, not cut to 16
  // bits.
  EXPECT_EQ(choice, (std::vector<u32>{10 + 100 - 148u, 100 + 10 - 22, ITEM_BASE + 802}));
  // The bits above the low byte of flags and cursor must not matter: 0x101 picks choice 1, record
  // 801.
  build(0x18 | 0x100, 3, 0x101);
  EXPECT_EQ(drawn, (std::vector<std::vector<u32>>{{HELP_LAYOUT_WIDE, TEXT_BASE + 603}}));
  EXPECT_EQ(choice, (std::vector<u32>{20 + 100 - 148u, 120 + 10 - 22, ITEM_BASE + 801}));
}

}  // namespace
