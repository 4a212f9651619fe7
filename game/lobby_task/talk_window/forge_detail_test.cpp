// The forge side's detail area by mode and view, and the choice of a confirmed entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/lobby_task/talk_window/workshop_test_fixture.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;
using Log = std::vector<std::string>;

// Drives the forge's detail refresh and its entry choice over combinations of variant, mode and
// view, then checks the screen's fields and a log of the calls made. SetUp selects entry 2 and
// gives the matching box record, the text ids and the callee answers recognisable values. run_on
// resets the inputs and some output fields before a call, so a field the code leaves alone keeps
// its preset value.
constexpr u32 EQUIP_DATA = 0x08D60000, MENU = 0x08D40000;
constexpr u32 TEXT = 0x09B40000;
constexpr u32 PREVIEW = WorkshopTest::SCREEN + ITEM_SCREEN_PREVIEW_RECORD;
constexpr u32 CHOSEN = WorkshopTest::SCREEN + ITEM_SCREEN_CHOSEN_RECORD;

class ForgeDetailTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIP_DATA);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    // A non-zero index makes the entry and box record address arithmetic count: reading element 0
    // by mistake would miss the values planted below.
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 2);
    const u32 e = SCREEN + ITEM_SCREEN_ENTRY_ARRAY + 2 * ITEM_LIST_ENTRY_SIZE;
    psp_store_u16(e + ITEM_LIST_ENTRY_KIND, 3);
    psp_store_u16(e + ITEM_LIST_ENTRY_ITEM, 44);
    const struct {
      u32 address, id;
    } ids[] = {{FORGE_MAIN_LIST_TEXT_ID, 1}, {FORGE_PART_LIST_TEXT_ID, 2}, {FORGE_MAIN_BOX_TEXT_ID, 3},
               {FORGE_PART_BOX_TEXT_ID, 4},  {MAKE_NOTICE_TEXT_ID, 5},     {UNUSABLE_TEXT_ID, 6},
               {MAIN_UPGRADE_LIST_TEXT_ID, 7}, {PART_UPGRADE_LIST_TEXT_ID, 8}};
    // Numbering the ids lets the log tell which line was chosen: \"text a1=4\" is the part box
    // line.
    for (const auto& i : ids) psp_store_u16(i.address, i.id);
    const u32 box = STATE + GAME_STATE_EQUIP_BOX + 2 * EQUIP_ENTRY_SIZE;
    // Six halfwords cover the whole 12-byte record, so the later comparisons catch a partial copy.
    for (u32 h = 0; h < 6; ++h) psp_store_u16(box + 2 * h, 0x200 + h);
    stub(lt::lobby_msg_text::address, "text", true);
    stub(lt::equipped_record_copy::address, "copy", true);
    stub(lt::upgrade_list_build::address, "main list");
    stub(lt::part_upgrade_list_build::address, "part list");
    answers["text"] = TEXT;
    // Logs kind and item, so the selected entry appears as \"preview 3 44\".
    logged_line(lt::equip_preview_set::address, "preview", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A3), 0u);
    });
    fake_fn(lt::equip_compare_panel_build::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT + 0xA888);
      EXPECT_EQ(reg(R_A1), PLAYER);
      EXPECT_EQ(reg(R_A2), PREVIEW);
      EXPECT_EQ(reg(R_A3), 9u);
      // Only the low byte becomes the page count, so this answer must be stored as 6.
      reg(R_V0) = 0x106;
    });
    fake_fn(eb::equip_wearable_by_char::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), PLAYER);
      EXPECT_EQ(reg(R_A2), PREVIEW);
      // Read when the call happens, so a test can change the member after SetUp; usable below
      // works the same way.
      reg(R_V0) = wearable;
    });
    logged_line(eb::ui_table_lookup::address, "rows", [](const guest_call& c) {
      // Record pointers are logged as offsets from the screen: 82 is the chosen record and 94 the
      // preview, 12 bytes later. A null second record is logged as 0.
      return c.name + " " + std::to_string(c.arg(1) - SCREEN) + " " + std::to_string(c.arg(2)) + " " +
                    std::to_string(c.arg(3) == 0 ? 0 : c.arg(3) - SCREEN);
    }, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      // Cut to its low byte, this gives 5 pages, distinct from the comparison panel's 6.
      reg(R_V0) = 0x205;
    });
    fake_fn(eb::equip_record_usable::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      EXPECT_EQ(reg(R_A1), PREVIEW);
      reg(R_V0) = usable;
    });
  }
  void run_on(u32 address, u32 variant, u32 mode, u32 view) {
    clear_log();
    psp_store_u8(SCREEN + ITEM_SCREEN_MODE, variant);
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, mode);
    psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, view);
    // The 7s and the prompt 0x1234 are markers: finding them afterwards means the view's branch
    // wrote nothing there.
    psp_store_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE, 7);
    psp_store_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGES, 7);
    psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0x1234);
    reg(R_A0) = SCREEN;
    reg(R_A2) = 0xDEAD0006;  // dirty argument registers
    reg(R_A3) = 0xDEAD0007;
    call(address);
  }
  static u32 pages() { return psp_load_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGES); }
  u32 wearable = 1, usable = 1;
};

TEST_F(ForgeDetailTest, MakeModeByView) {
  const u32 detail = lt::forge_detail_refresh::address;
  // Starts with the comparing flag set, so view 0 has to clear it; view 2 sets it again further
  // down.
  psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x10);
  run_on(detail, 0, 0, 0);
  EXPECT_EQ(lines(), (Log{"copy a1=3", "preview 3 44", "text a1=1"}));
  EXPECT_EQ(word_at(ITEM_SCREEN_FLAGS), 0u);
  EXPECT_EQ(pages(), 0u);
  run_on(detail, 1, 0, 1);
  // View 1 compares the two records: chosen at 82, flags 16, preview at 94.
  EXPECT_EQ(lines(), (Log{"copy a1=3", "preview 3 44", "rows 82 16 94", "text a1=2"}));
  EXPECT_EQ(pages(), 5u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE), 0u);
  run_on(detail, 0, 0, 2);
  // View 2 fetches no text; it stores 0 as the prompt instead.
  EXPECT_EQ(lines(), (Log{"copy a1=3", "preview 3 44"}));
  EXPECT_EQ(word_at(ITEM_SCREEN_FLAGS), 0x10u);
  EXPECT_EQ(pages(), 6u);
  EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), 0u);
  wearable = 0;
  run_on(detail, 0, 0, 2);
  EXPECT_EQ(pages(), 6u);  // main pieces are not asked
  run_on(detail, 2, 0, 2);  // any non-zero variant counts as part pieces
  // The panel had returned 6 pages, but the wearable answer 0 then overrides the count with 0.
  EXPECT_EQ(pages(), 0u);
  // View 3 matches no branch: the records are still filled, while pages and prompt keep their
  // markers.
  run_on(detail, 0, 0, 3);
  EXPECT_EQ(lines(), (Log{"copy a1=3", "preview 3 44"}));
  EXPECT_EQ(pages(), 7u);
  EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), 0x1234u);
}

TEST_F(ForgeDetailTest, UpgradeModeShowsTheBoxRecord) {
  const u32 detail = lt::forge_detail_refresh::address;
  run_on(detail, 1, 1, 1);
  // Upgrade mode copies the box record straight into the preview, so no copy or preview call is
  // logged, and the rows are asked for without a second record.
  EXPECT_EQ(lines(), (Log{"rows 94 0 0", "text a1=4"}));
  for (u32 h = 0; h < 6; ++h) EXPECT_EQ(psp_load_u16(PREVIEW + 2 * h), 0x200 + h);
  EXPECT_EQ(pages(), 5u);
  run_on(detail, 0, 1, 0);
  EXPECT_EQ(lines(), (Log{"text a1=3"}));
  EXPECT_EQ(pages(), 0u);
  // Upgrade mode handles views 0 and 1; view 2 leaves the page, page count and prompt as they
  // were.
  run_on(detail, 0, 1, 2);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(pages(), 7u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE), 7u);
  EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), 0x1234u);
}

TEST_F(ForgeDetailTest, ChoosingARecipeGoesToItsConfirmView) {
  const u32 choose = lt::forge_list_choose::address;
  for (u32 variant : {0u, 1u}) {
    // Unusable for both variants, yet variant 0 never asks and so keeps verdict 0; variant 1 gets
    // verdict 2 and a second text that replaces the notice.
    usable = 0;
    // A stale 9 shows that the verdict is written on both paths.
    psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE_B, 9);
    run_on(choose, variant, 0, 0);
    EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE), 5u);
    EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE), 0u);
    EXPECT_EQ(word_at(ITEM_SCREEN_BOX_INDEX), 2u);
    if (variant == 0) {
      EXPECT_EQ(lines(), (Log{"text a1=5", "copy a1=3", "preview 3 44"}));
      EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE_B), 0u);
    } else {
      EXPECT_EQ(lines(), (Log{"text a1=5", "copy a1=3", "preview 3 44", "text a1=6"}));
      EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE_B), 2u);
    }
  }
  usable = 1;
  run_on(choose, 1, 0, 0);
  EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE_B), 0u);
}

TEST_F(ForgeDetailTest, ChoosingABoxRecordBuildsItsUpgradeList) {
  const u32 choose = lt::forge_list_choose::address;
  // Two different values tell the variants apart: the part list leaves the parameter at 0x11, the
  // main list replaces it with 0x33.
  psp_store_u16(SCREEN + ITEM_SCREEN_STATUS_COPIES, 0x33);
  psp_store_u16(SCREEN + ITEM_SCREEN_PREVIEW_PARAMETER, 0x11);
  psp_store_u16(SCREEN + ITEM_SCREEN_ROW, 2);
  // The upgrade path must leave this verdict at 1, unlike the recipe path, which rewrites it.
  psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE_B, 1);
  run_on(choose, 1, 1, 1);
  EXPECT_EQ(lines(), (Log{"text a1=8", "part list"}));
  EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE), 2u);
  EXPECT_EQ(word_at(ITEM_SCREEN_BOX_INDEX), 2u);
  for (u32 h = 0; h < 6; ++h) EXPECT_EQ(psp_load_u16(CHOSEN + 2 * h), 0x200 + h);
  EXPECT_EQ(word_at(ITEM_SCREEN_INDEX), 0u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ROW), 0u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_DETAIL_LEVEL), 0u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE_B), 1u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PREVIEW_PARAMETER), 0x11u);
  // The previous choice reset the index to 0, so it is put back for the second run.
  psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 2);
  run_on(choose, 0, 1, 0);
  EXPECT_EQ(lines(), (Log{"text a1=7", "main list"}));
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PREVIEW_PARAMETER), 0x33u);
  EXPECT_EQ(a0_of("main list"), SCREEN);
  // Variant 2 leaves at the entry check and mode 2 matches neither branch, so both runs make no
  // logged call.
  for (const auto& vm : std::vector<std::pair<u32, u32>>{{2, 0}, {0, 2}}) {
    run_on(choose, vm.first, vm.second, 0);
    EXPECT_TRUE(lines().empty());
  }
}

}  // namespace
