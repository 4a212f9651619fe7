// The upgrade list's detail area: the preview, then by variant and view the rows, the option
// help lines through their arms, or the comparison panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/lobby_task/talk_window/workshop_test_fixture.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;
using Log = std::vector<std::string>;

// Refreshes the upgrade list's detail area for main and part pieces in each view and checks the
// rows, the comparing flag and the help line. The fixture fakes the table, the panel and the class
// test, and fills the table of jump targets through which an option reaches its help line. The
// preview is expected first in each case, since the rows and the panel are built from its record.
constexpr u32 MENU = 0x08D40000;
constexpr u32 TEXT = 0x09B40000;
// Addresses inside upgrade_detail_refresh, one for each option's help line, in the order of the
// ids at OPTION_HELP_IDS.
constexpr u32 ARMS[] = {0x09aa4f68, 0x09aa4f84, 0x09aa4fa0, 0x09aa4fbc, 0x09aa4fd8, 0x09aa4ff4,
                        0x09aa5010, 0x09aa502c, 0x09aa5048, 0x09aa5064, 0x09aa5080};

class UpgradeDetailTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    // The table names the arms in reverse: code c shows arm 10 - c, whose id is 100 + (10 - c).
    for (u32 c = 0; c < 11; ++c) {
      // The reversed order proves that the jump goes through the table: using the option directly
      // as the arm's number would give 100 for option 0 instead of 110.
      psp_store_u32(DETAIL_ARMS + 4 * c, ARMS[10 - c]);
      psp_store_u16(OPTION_HELP_IDS + 2 * c, 100 + c);
    }
    psp_store_u16(MAIN_UPGRADE_LIST_TEXT_ID, 1);
    psp_store_u16(PART_UPGRADE_LIST_TEXT_ID, 2);
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 1);
    e = SCREEN + ITEM_SCREEN_ENTRY_ARRAY + ITEM_LIST_ENTRY_SIZE;
    psp_store_u16(e + ITEM_LIST_ENTRY_KIND, 6);
    psp_store_u16(e + ITEM_LIST_ENTRY_ITEM, 90);
    stub(lt::lobby_msg_text::address, "text", true);
    logged_line(lt::upgrade_preview_apply::address, "preview", {}, [this] {
      // By now the routine must have opened its 32-byte frame, so the stack pointer lies that far
      // below its value at entry.
      EXPECT_EQ(reg(R_SP), entry_sp - 32);  // upgrade_detail_refresh's frame
    });
    answers["text"] = TEXT;
    fake_fn(lt::equip_class_takes_slots::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      EXPECT_EQ(reg(R_A1), 6u);
      EXPECT_EQ(reg(R_A2), 90u);
      reg(R_V0) = takes;
    });
    fake_fn(eb::ui_table_lookup::address, [this] {
      EXPECT_EQ(reg(R_A1), SCREEN + ITEM_SCREEN_CHOSEN_RECORD);
      EXPECT_EQ(reg(R_A2), 16u);
      EXPECT_EQ(reg(R_A3), SCREEN + ITEM_SCREEN_PREVIEW_RECORD);
      // Only the low byte is the number of rows: 0x104 leaves 4, and the panel's 0x107 below
      // leaves 7.
      reg(R_V0) = 0x104;
    });
    fake_fn(lt::equip_compare_panel_build::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT + 0xA888);
      EXPECT_EQ(reg(R_A1), PLAYER);
      EXPECT_EQ(reg(R_A3), 9u);
      reg(R_V0) = 0x107;
    });
    fake_fn(eb::equip_wearable_by_char::address, [this] { reg(R_V0) = wearable; });
  }
  void refresh(u32 variant, u32 view, u32 option = 0) {
    clear_log();
    psp_store_u8(SCREEN + ITEM_SCREEN_MODE, variant);
    psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, view);
    psp_store_u16(e + ITEM_LIST_ENTRY_HALF_14, option);
    // Page, rows and prompt get marker values, so a view that leaves them alone can be told from
    // one that writes zero. The flags are not reset and carry over from one refresh to the next.
    psp_store_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE, 8);
    psp_store_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGES, 8);
    psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0x1234);
    reg(R_A0) = SCREEN;
    entry_sp = reg(R_SP);
    call(lt::upgrade_detail_refresh::address);
  }
  static u32 flags() { return word_at(ITEM_SCREEN_FLAGS); }
  static u32 rows() { return psp_load_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGES); }
  u32 e = 0, takes = 1, wearable = 1, entry_sp = 0;
};

TEST_F(UpgradeDetailTest, MainPiecesByView) {
  // Bit 0x10 is the comparing flag. View 0 clears it and keeps bit 0, giving 0x1; view 2 sets it
  // again, giving 0x11.
  psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x11);
  refresh(0, 0);
  EXPECT_EQ(lines(), (Log{"preview", "text a1=1"}));
  EXPECT_EQ(flags(), 0x1u);
  EXPECT_EQ(rows(), 0u);
  refresh(0, 2);
  EXPECT_EQ(lines(), (Log{"preview"}));
  EXPECT_EQ(flags(), 0x11u);
  EXPECT_EQ(rows(), 7u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE), 0u);
  EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), 0u);
  // View 3 matches no branch: the preview is still applied, but flags, rows and prompt stay as
  // they were.
  refresh(0, 3);
  EXPECT_EQ(lines(), (Log{"preview"}));
  EXPECT_EQ(flags(), 0x11u);
  EXPECT_EQ(rows(), 8u);
  EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), 0x1234u);
}

TEST_F(UpgradeDetailTest, ViewOneShowsTheOptionsHelpThroughItsArm) {
  for (u32 option = 0; option < 11; ++option) {
    refresh(0, 1, option);
    EXPECT_EQ(lines(), (Log{"preview", "text a1=" + std::to_string(100 + 10 - option)})) << option;
    EXPECT_EQ(rows(), 4u);
    EXPECT_EQ(flags() & 0x10, 0u);
  }
  // 11 is the first option past the table. The rows are set before the option is checked, so they
  // are 4 while the prompt keeps its marker.
  refresh(0, 1, 11);
  EXPECT_EQ(lines(), (Log{"preview"}));
  EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), 0x1234u);
  EXPECT_EQ(rows(), 4u);
  // For a class that takes no slots the general list text is shown, whatever the option.
  takes = 0;
  refresh(0, 1, 3);
  EXPECT_EQ(lines(), (Log{"preview", "text a1=1"}));
}

TEST_F(UpgradeDetailTest, PartPiecesByView) {
  psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x10);
  refresh(1, 0);
  EXPECT_EQ(flags(), 0u);
  EXPECT_EQ(lines(), (Log{"preview", "text a1=2"}));
  EXPECT_EQ(rows(), 0u);
  refresh(1, 1);
  EXPECT_EQ(lines(), (Log{"preview", "text a1=2"}));
  EXPECT_EQ(rows(), 4u);
  // Any nonzero mode takes the part pieces' path, so mode 2 behaves like mode 1.
  refresh(2, 2);
  EXPECT_EQ(rows(), 7u);
  EXPECT_EQ(flags() & 0x10, 0x10u);
  EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), 0u);
  // The panel is still built for a piece the character cannot wear, but its 7 rows are then set to
  // 0.
  wearable = 0;
  refresh(1, 2);
  EXPECT_EQ(rows(), 0u);
  // The view is read as a signed byte, so 0xFF is -1 and matches none of the views; the rows keep
  // their 8.
  refresh(1, 0xFF);
  EXPECT_EQ(lines(), (Log{"preview"}));
  EXPECT_EQ(rows(), 8u);
  EXPECT_EQ(a0_of("preview"), SCREEN);
}

}  // namespace
