// The slot-item workshop's second list: the preview and info view, the help line, and the
// checks of a confirmed attach or removal.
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

// Runs the four slot-item routines against emulated memory, with the routines they call replaced
// by fakes. SetUp plants a chosen record and one list entry, and the fakes check the addresses
// they are given and log the calls whose order matters. A test then goes through run_on, which
// plants mode, reason and info view, spoils the preview and prompt with marker values, and makes
// the call. What the routine did is read back from the log, the preview record and the screen's
// fields.
constexpr u32 EQUIP_DATA = 0x08D60000, MENU = 0x08D40000;
constexpr u32 TEXT = 0x09B40000;
constexpr u32 CHOSEN = WorkshopTest::SCREEN + ITEM_SCREEN_CHOSEN_RECORD;
constexpr u32 PREVIEW = WorkshopTest::SCREEN + ITEM_SCREEN_PREVIEW_RECORD;

class SlotItemViewsTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIP_DATA);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 1);
    psp_store_u32(SCREEN + ITEM_SCREEN_COUNT, 4);
    // The entry one size past the array start is the selected one, because the index set above is
    // 1 and the routines multiply it by the entry size.
    e = SCREEN + ITEM_SCREEN_ENTRY_ARRAY + ITEM_LIST_ENTRY_SIZE;
    psp_store_u16(e + ITEM_LIST_ENTRY_ITEM, 0x55);
    // Halfwords 3 to 5 are the slots, at byte offset 6. The last is left 0 so that an insert has a
    // place to land.
    const u16 chosen[] = {0x0601, 70, 0x12, 0x31, 0x32, 0};
    for (u32 h = 0; h < 6; ++h) psp_store_u16(CHOSEN + 2 * h, chosen[h]);
    // Each text address gets an id of its own, so a logged "text a1=7" tells which text was asked
    // for even though the stub answers the same TEXT address for all of them.
    const struct {
      u16 id;
      u32 address;
    } texts[] = {{1, ATTACH_KIND_TEXT_ID},    {2, ATTACH_SLOTS_TEXT_ID},   {3, ATTACH_FUNDS_TEXT_ID},
                 {4, ATTACH_NONE_TEXT_ID},    {5, ATTACH_FREE_SLOTS_FORMAT_ID}, {6, ATTACH_CONFIRM_TEXT_ID},
                 {7, REMOVE_HELP_TEXT_ID},    {8, REMOVE_CONFIRM_TEXT_ID}, {9, UNUSABLE_TEXT_ID}};
    for (const auto& t : texts) psp_store_u16(t.address, t.id);
    stub(lt::lobby_msg_text::address, "text", true);
    answers["text"] = TEXT;
    logged_line(eb::equip_record_slot_insert::address, "insert", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      EXPECT_EQ(reg(R_A1), PREVIEW);
      // Fills the first empty slot of the preview, as 0x55 into the third one here; a record with
      // three filled slots would stay as it is.
      for (u32 k = 0; k < 3; ++k) {
        if (psp_load_u16(PREVIEW + 6 + 2 * k) == 0) {
          psp_store_u16(PREVIEW + 6 + 2 * k, reg(R_A2));
          break;
        }
      }
    });
    // Logs the slot position but leaves the preview alone, so after a removal the preview still
    // equals the chosen record and only the log shows the change.
    logged_line(eb::equip_record_slot_remove::address, "remove", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      EXPECT_EQ(reg(R_A1), PREVIEW);
    });
    fake_fn(eb::ui_table_lookup::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), CHOSEN);
      EXPECT_EQ(reg(R_A2), 0x10u);
      EXPECT_EQ(reg(R_A3), PREVIEW);
      // The high byte is there to be dropped: second_cursor keeps range & 0xFF, so 0x305 must be
      // stored as 5, and the 0x406 of the compare panel as 6.
      reg(R_V0) = 0x305;
    });
    fake_fn(lt::equip_compare_panel_build::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT + 0xA888);
      EXPECT_EQ(reg(R_A1), PLAYER);
      EXPECT_EQ(reg(R_A2), PREVIEW);
      EXPECT_EQ(reg(R_A3), 9u);
      reg(R_V0) = 0x406;
    });
    fake_fn(eb::equip_record_usable::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      EXPECT_EQ(reg(R_A1), PREVIEW);
      reg(R_V0) = usable;
    });
    fake_fn(eb::equip_record_free_slots::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      EXPECT_EQ(reg(R_A1), CHOSEN);  // the chosen record, not the preview
      reg(R_V0) = 2;
    });
    // Logs the third argument, the free slot count. It has to outlive the text lookup made between
    // the count and the format call, which is why the routine parks it in its frame.
    logged_line(eb::sprintf::address, "format", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_TEXT_BUFFER);
      EXPECT_EQ(reg(R_A1), TEXT);
    });
  }
  // The argument reason goes into the halfword that the attach list reads as its reason and the
  // remove list as a slot position, so with mode 2 it picks the slot. Fields not written here,
  // such as the flags and the pages, must be set before the call.
  void run_on(u32 address, u32 mode, u32 reason = 0, u32 view = 0) {
    clear_log();
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, mode);
    psp_store_u16(e + ITEM_LIST_ENTRY_HALF_14, reason);
    psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, view);
    // Marker values: 0x1234 still in the prompt means that the routine set none, and 0xEE bytes in
    // the preview mean that the chosen record was not copied.
    psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0x1234);
    for (u32 i = 0; i < 12; ++i) psp_store_u8(PREVIEW + i, 0xEE);
    reg(R_A0) = SCREEN;
    call(address);
  }
  static std::vector<u32> preview() {
    std::vector<u32> r;
    for (u32 h = 0; h < 6; ++h) r.push_back(psp_load_u16(PREVIEW + 2 * h));
    return r;
  }
  u32 e = 0, usable = 1;
};

TEST_F(SlotItemViewsTest, ThePreviewShowsTheChangeOfTheSelectedEntry) {
  const u32 view = lt::slot_item_view_refresh::address;
  run_on(view, 1, 0);
  EXPECT_EQ(preview(), (std::vector<u32>{0x0601, 70, 0x12, 0x31, 0x32, 0x55}));
  run_on(view, 1, 3);  // refused for its cost only: still shown attached
  EXPECT_EQ(preview(), (std::vector<u32>{0x0601, 70, 0x12, 0x31, 0x32, 0x55}));
  // Reason 4 has no constant of its own and behaves like the two refusals: the chosen record is
  // copied, but no insert follows.
  for (u32 reason : {1u, 2u, 4u}) {
    run_on(view, 1, reason);
    EXPECT_EQ(preview(), (std::vector<u32>{0x0601, 70, 0x12, 0x31, 0x32, 0})) << reason;
    EXPECT_TRUE(lines().empty());
  }
  run_on(view, 2, 1);
  EXPECT_EQ(lines(), (Log{"remove 1"}));
  EXPECT_EQ(preview(), (std::vector<u32>{0x0601, 70, 0x12, 0x31, 0x32, 0}));
  // Other modes leave before the copy. Info view 1 is asked for on purpose, since it would
  // otherwise clear the prompt.
  for (u32 mode : {0u, 3u}) {
    run_on(view, mode, 0, 1);
    EXPECT_EQ(psp_load_u8(PREVIEW), 0xEEu);
    EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), 0x1234u);
  }
}

TEST_F(SlotItemViewsTest, TheInfoViewsSetTheirPanelAndSecondCursor) {
  const u32 view = lt::slot_item_view_refresh::address;
  const struct {
    // Starting from flags 0x58, view 0 clears both 0x10 and 0x40, view 1 keeps only 0x40 of the
    // two, and view 2 only 0x10; bit 0x8 must survive throughout. View 3 matches no branch, so
    // flags, pages and prompt keep their earlier values.
    u32 view, flags, range, prompt;
  } cases[] = {{0, 0x8, 0, 0x1234}, {1, 0x48, 5, 0}, {2, 0x18, 6, 0}, {3, 0x58, 9, 0x1234}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x58);
    psp_store_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE, 7);
    psp_store_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGES, 9);
    run_on(view, 2, 0, c.view);
    EXPECT_EQ(word_at(ITEM_SCREEN_FLAGS), c.flags);
    EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE), c.view == 3 ? 7u : 0u);
    EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGES), c.range);
    EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), c.prompt);
  }
}

TEST_F(SlotItemViewsTest, TheHelpLineByModeAndReason) {
  const u32 help = lt::slot_item_help_update::address;
  const struct {
    u32 mode, reason;
    Log calls;
  } cases[] = {{2, 0, {"text a1=7"}}, {1, 1, {"text a1=1"}}, {1, 2, {"text a1=2"}}, {1, 3, {"text a1=3"}},
               {1, 4, {"text a1=4"}}, {1, 0, {"text a1=5", "format 2"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.reason);
    run_on(help, c.mode, c.reason);
    EXPECT_EQ(lines(), c.calls);
    // Two logged calls mean a formatted line, whose prompt is the buffer; otherwise the prompt is
    // the looked-up text itself.
    EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), c.calls.size() == 2 ? LOBBY_TEXT_BUFFER : TEXT);
    EXPECT_EQ(a0_of("text"), LOBBY_STATICS_OBJECT);
  }
  // The count is tested before the reason, so an empty list gives text 4 even though the entry
  // still says that the attach is allowed.
  psp_store_u32(SCREEN + ITEM_SCREEN_COUNT, 0);
  run_on(help, 1, 0);
  EXPECT_EQ(lines(), (Log{"text a1=4"}));
  run_on(help, 0, 0);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), 0x1234u);
}

TEST_F(SlotItemViewsTest, TheChecksBuildThePreviewAndTestIt) {
  const struct {
    u32 address, usable, verdict;
    Log calls;
  } cases[] = {{lt::slot_item_attach_check::address, 1, 0, {"insert 85", "text a1=6"}},
               {lt::slot_item_attach_check::address, 0x100, 1, {"insert 85", "text a1=6", "text a1=9"}},
               {lt::slot_item_remove_check::address, 1, 0, {"remove 2", "text a1=8"}},
               {lt::slot_item_remove_check::address, 0, 1, {"remove 2", "text a1=8", "text a1=9"}}};
  for (const auto& c : cases) {
    usable = c.usable;
    // Start values that differ from every expected result, so a field that the check forgets to
    // write shows up.
    psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE, 3);
    psp_store_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE, 4);
    psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE_B, 7);
    // Both checks run in mode 1 with 2 in the shared halfword: they do not look at the mode, the
    // attach inserts the item whatever the reason, and the removal takes 2 as the slot position.
    run_on(c.address, 1, 2);
    EXPECT_EQ(lines(), c.calls);
    EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE), 5u);
    EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE), 0u);
    EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE_B), c.verdict);
    EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), TEXT);
    EXPECT_EQ(psp_load_u16(PREVIEW), 0x0601u);
  }
}

}  // namespace
