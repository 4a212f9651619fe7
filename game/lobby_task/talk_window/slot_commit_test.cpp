// Carrying out the slot-item workshop's confirmed action: the charge, the make, the attach and
// the removal, and the follow-up after a record changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/lobby_task/talk_window/workshop_test_fixture.h"
#include "game_records/eboot/equip_recipe.h"
#include "game_records/eboot/character_record.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;
using Log = std::vector<std::string>;

// Drives the commit routine with a prepared screen, recipe and box record, while the payments,
// item moves, record edits and refreshes it calls are replaced by logging stubs. SetUp plants the
// state, commit() resets the output fields and runs one mode, and the tests then compare the
// ordered log with the verdict, prompt and flags left in the screen. The two answers equipped and
// usable steer the follow-up after a record change, so a test sets them before calling commit().
constexpr u32 EQUIP_DATA = 0x08D60000;
constexpr u32 TEXT = 0x09B40000;
constexpr u32 POSITION = 8;
// Must agree with the address the code derives from the game state pointer and the screen's box
// index; the insert and remove stubs compare against it.
constexpr u32 RECORD = WorkshopTest::STATE + GAME_STATE_EQUIP_BOX + EQUIP_ENTRY_SIZE * POSITION;
constexpr u32 RECIPE = 3;

class SlotCommitTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIP_DATA);
    psp_store_u16(COMMIT_TEXT_ID, 300);
    psp_store_u16(KIND_CHANGE_TEXT_ID, 301);
    // Entry 1 rather than 0, so a routine that ignored the index would read the wrong entry.
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 1);
    psp_store_u32(SCREEN + ITEM_SCREEN_BOX_INDEX, POSITION);
    psp_store_u32(SCREEN + ITEM_SCREEN_QUANTITY, 3);
    e = SCREEN + ITEM_SCREEN_ENTRY_ARRAY + ITEM_LIST_ENTRY_SIZE;
    psp_store_u32(e + ITEM_LIST_ENTRY_PRICE, 250);
    psp_store_u16(e + ITEM_LIST_ENTRY_ITEM, 0x44);
    // The meaning of this halfword depends on the mode: a make reads it as the recipe number, a
    // removal as the slot position.
    psp_store_u16(e + ITEM_LIST_ENTRY_HALF_14, RECIPE);
    line(0, 0xA, 2);
    line(1, 0, 9);
    line(2, 0xB, 1);
    line(3, 0, 9);
    // Kinds 6 and 5 differ and 6 is one of the two main kinds, so by default the notice path also
    // reaches the kind-change text.
    psp_store_u8(RECORD + EQUIP_ENTRY_KIND, 6);
    psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_KIND, 5);
    stub(lt::lobby_menu_sound::address, "sound", true);
    stub(lt::lobby_post_msg::address, "post", true);
    stub(lt::lobby_msg_text::address, "text", true);
    stub(lt::equipped_set_refresh::address, "refresh");
    stub(lt::local_player_equipment_refresh::address, "own refresh");
    stub(lt::equipped_record_copy::address, "copy", true);
    answers["text"] = TEXT;
    // Logged as signed because the charge is passed as a negated amount: 250 times 3 appears as
    // -750.
    logged_line(eb::counter_696f0_add_capped::address, "pay", [](const guest_call& c) {
      return c.name + " " + std::to_string(kit::as_signed(c.arg(1)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
    });
    logged_line(lt::item_take_pouch_first::address, "take", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
    });
    logged_line(eb::item_box_add::address, "add", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A3), 0xFFFFu);
    });
    logged_line(eb::equip_record_slot_insert::address, "insert", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      EXPECT_EQ(reg(R_A1), RECORD);
    });
    logged_line(eb::equip_record_slot_remove::address, "remove", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      EXPECT_EQ(reg(R_A1), RECORD);
    });
    fake_fn(eb::equip_box_index_equipped::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), POSITION);
      reg(R_V0) = equipped;
    });
    fake_fn(eb::equip_record_usable::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      EXPECT_EQ(reg(R_A1), SCREEN + ITEM_SCREEN_PREVIEW_RECORD);
      reg(R_V0) = usable;
    });
  }
  static void line(u32 i, u32 item, u32 count) {
    const u32 at = ITEM_RECIPES + EQUIP_RECIPE_SIZE * RECIPE + EQUIP_RECIPE_LINE_SIZE * i;
    psp_store_u16(at + EQUIP_RECIPE_MATERIAL_ITEM, item);
    psp_store_u16(at + EQUIP_RECIPE_MATERIAL_COUNT, count);
  }
  // The output fields get values that a run must visibly change or leave alone. Verdict 9 is none
  // of the real ones, and of the flags 0x24 a make clears 0x20. The quantity is not reset, so a
  // value set by a test carries over.
  void commit(u32 mode) {
    clear_log();
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, mode);
    psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE_B, 9);
    psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, 2);
    psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x24);
    psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0);
    reg(R_A0) = SCREEN;
    call(lt::equip_list_commit::address);
  }
  static u32 verdict() { return u8_at(ITEM_SCREEN_DRAW_STATE_B); }
  // The defaults, not equipped but usable, lead to verdict 2.
  u32 e = 0, equipped = 0, usable = 1;
};

TEST_F(SlotCommitTest, AMakeChargesTakesTheMaterialsTimesTheQuantityAndAddsTheItems) {
  commit(0);
  EXPECT_EQ(lines(), (Log{"sound a1=8", "pay -750", "sound a1=16", "take 10 6", "take 11 3", "add 68 3", "post a1=16"}));
  EXPECT_EQ(verdict(), 0u);
  EXPECT_EQ(word_at(ITEM_SCREEN_FLAGS), 0x4u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_DETAIL_LEVEL), 2u);
  psp_store_u32(SCREEN + ITEM_SCREEN_QUANTITY, 0x10002);  // the item count is the low halfword
  line(1, 0xC, 0xFFFF);                                    // a negative count
  commit(0);
  // The count 0xFFFF is sign-extended to -1, and -1 times 0x10002 wraps to 0xFFFEFFFE. The
  // materials use the full quantity, 2 times 65538 being 131076, while the add receives only 2.
  EXPECT_EQ(lines(), (Log{"sound a1=8", "pay -" + std::to_string(250u * 0x10002u), "sound a1=16",
                      "take 10 131076", "take 12 " + std::to_string(0xFFFEFFFEu), "take 11 65538", "add 68 2",
                      "post a1=16"}));
}

TEST_F(SlotCommitTest, AnAttachIntoAnEquippedRecordRefreshesTheSetAndThePlayer) {
  // Only the low byte of the answer is compared with 1, so 0x301 still means equipped.
  equipped = 0x301;
  commit(1);
  // The charge follows the quantity of 3, but an attach takes a single item. The usability check
  // is not reached for an equipped record, so no text is set.
  EXPECT_EQ(lines(), (Log{"sound a1=8", "pay -750", "sound a1=17", "insert 68", "take 68 1", "refresh", "own refresh"}));
  EXPECT_EQ(verdict(), 0u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_DETAIL_LEVEL), 0u);
  EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), 0u);
}

TEST_F(SlotCommitTest, ARemovalFromARecordNotEquippedLeavesANotice) {
  psp_store_u16(e + ITEM_LIST_ENTRY_HALF_14, 2);  // the slot position
  commit(2);
  // The item goes to the box before its slot is emptied. The second text follows the copy because
  // the kinds are compared only after it.
  EXPECT_EQ(lines(), (Log{"sound a1=8", "pay -750", "sound a1=18", "add 68 1", "post a1=16", "remove 2", "text a1=300",
                      "copy a1=6", "text a1=301"}));
  EXPECT_EQ(verdict(), 2u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_DETAIL_LEVEL), 0u);
  EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), TEXT);
  psp_store_u8(RECORD + EQUIP_ENTRY_KIND, 5);  // the equipped main piece's kind
  commit(2);
  EXPECT_EQ(lines(), (Log{"sound a1=8", "pay -750", "sound a1=18", "add 68 1", "post a1=16", "remove 2", "text a1=300",
                      "copy a1=5"}));
  // Kind 2 also differs from the equipped 5, but the kind-change text is limited to kinds 5 and 6,
  // so the copy comes last.
  psp_store_u8(RECORD + EQUIP_ENTRY_KIND, 2);
  commit(2);
  EXPECT_EQ(lines().back(), "copy a1=2");
  EXPECT_EQ(verdict(), 2u);
}

TEST_F(SlotCommitTest, AnUnusableChangedRecordIsReported) {
  usable = 0x100;  // only the low byte counts
  commit(1);
  // The insert and the take have already happened when the preview is judged; verdict 1 only skips
  // the notice and the copy.
  EXPECT_EQ(lines(), (Log{"sound a1=8", "pay -750", "sound a1=17", "insert 68", "take 68 1"}));
  EXPECT_EQ(verdict(), 1u);
  EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), 0u);
}

TEST_F(SlotCommitTest, TheRecipeMaterialsOnTheirOwn) {
  reg(R_A0) = SCREEN;
  call(lt::recipe_materials_consume::address);
  EXPECT_EQ(lines(), (Log{"take 10 6", "take 11 3"}));
}

TEST_F(SlotCommitTest, OtherModesOnlyCharge) {
  // The mode byte is sign-extended, so 0xFF becomes -1 and, like 3, matches no branch. The charge
  // comes before the mode is tested and is therefore still made.
  for (u32 mode : {3u, 0xFFu}) {
    commit(mode);
    EXPECT_EQ(lines(), (Log{"sound a1=8", "pay -750"}));
    // The 9 planted by commit() survives, as no branch ran to store a verdict.
    EXPECT_EQ(verdict(), 9u);
  }
}

}  // namespace
