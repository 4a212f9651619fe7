// The forge's payment: the common steps, the made-marks and milestone of main-piece makes, the
// notices of part-piece makes, the class counter of main-piece upgrades, the price and materials.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/lobby_task/talk_window/workshop_test_fixture.h"
#include "game_records/eboot/equip_recipe.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;
using Log = std::vector<std::string>;

constexpr u32 MENU = 0x08D40000;
constexpr u32 RECIPE = 4;
constexpr u32 PRICE = 1200;

// Runs forge_pay on one prepared entry and compares the log of its calls, in order, with the
// branch expected. The variant and mode given to pay(), with the entry's kind and id, choose
// between making and upgrading. The fakes for memset, the milestone test and the slot test leave
// no line in the log. Made-marks are real words in guest memory, so they add up over the payments
// of a test.
class ForgePaymentTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    // Entry 3 rather than 0, so that the entry is found only if the index is multiplied by the
    // entry size.
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 3);
    e = SCREEN + ITEM_SCREEN_ENTRY_ARRAY + 3 * ITEM_LIST_ENTRY_SIZE;
    psp_store_u32(e + ITEM_LIST_ENTRY_PRICE, PRICE);
    psp_store_u16(e + ITEM_LIST_ENTRY_HALF_14, RECIPE);
    // Rule 2 is the one that lets a make reach the made-marks.
    psp_store_u8(MAIN_RECIPES + EQUIP_RECIPE_SIZE * RECIPE + EQUIP_RECIPE_RULE, 2);
    // Id lists: kind 5 ids 100, 101, ... (209 of them, no end); kind 6 ids 500.. then the end.
    for (u32 i = 0; i < 209; ++i) psp_store_u16(MADE_IDS_A + 2 * i, 100 + i);
    // The end stands at position 40, which puts the 600 stored below at 41, behind it.
    for (u32 i = 0; i < 56; ++i) psp_store_u16(MADE_IDS_B + 2 * i, i < 40 ? 500 + i : 0xFFFF);
    psp_store_u16(MADE_IDS_B + 2 * 41, 600);  // past the end: never found
    stub(lt::list_panel_request::address, "panel", true);
    stub(lt::slots6_clear::address, "clear");
    stub(lt::lobby_menu_sound::address, "sound", true);
    stub(eb::save_mask64_set_bit::address, "milestone", true);
    logged_line(eb::ui_request_push::address, "request", [](const guest_call& c) {
      return c.name + " a1=" + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A2), 45u);
      EXPECT_EQ(reg(R_A3), 0u);
    });
    stub(lt::forge_materials_consume::address, "materials");
    // Really writes the bytes, because the notices test compares the whole record, including those
    // that must be 0.
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    // The record lies in forge_pay's stack frame, which is released on return, so its bytes are
    // copied out during the call. It fills the frame's last 0x240 - 0x234 = 12 bytes.
    logged_line(lt::equip_first_make_notices::address, "notices", {}, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      EXPECT_EQ(reg(R_SP), entry_sp - 0x240);        // forge_pay's frame
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 0x234);       // the record at its top
      notice_record.clear();
      for (u32 i = 0; i < 12; ++i) notice_record.push_back(psp_load_u8(reg(R_A1) + i));
    });
    // Answers from the field, not from the set_bit stub, so a milestone reached in one payment
    // does not stop the next one from counting.
    fake_fn(eb::save_mask64_test_bit::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 45u);
      reg(R_V0) = milestone;
    });
    fake_fn(lt::equip_class_takes_slots::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      EXPECT_EQ(reg(R_A1), 6u);
      EXPECT_EQ(reg(R_A2), psp_load_u16(e + ITEM_LIST_ENTRY_ITEM));
      reg(R_V0) = takes_slots;
    });
    // Reads just the kind at +1 and the id at +2: the upgrade path does not clear the record
    // first, so its other bytes are not defined.
    logged_line(eb::equip_class_count_up::address, "count", {}, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      note(" " + std::to_string(psp_load_u8(reg(R_A1) + 1)) + " " +
                    std::to_string(psp_load_u16(reg(R_A1) + 2)));
    });
    // The price arrives negated, so it is logged as a signed number: 1200 becomes "pay -1200".
    logged_line(eb::counter_696f0_add_capped::address, "pay", [](const guest_call& c) {
      return c.name + " " + std::to_string(kit::as_signed(c.arg(1)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
    });
  }
  // The variant goes to ITEM_SCREEN_MODE and the mode to ITEM_SCREEN_CURSOR_B, as forge_pay reads
  // them; mode 1 upgrades. The stack pointer is noted before the call so that the notices fake can
  // check the frame size.
  void pay(u32 variant, u32 mode, u32 kind, u32 id) {
    clear_log();
    psp_store_u8(SCREEN + ITEM_SCREEN_MODE, variant);
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, mode);
    psp_store_u16(e + ITEM_LIST_ENTRY_KIND, kind);
    psp_store_u16(e + ITEM_LIST_ENTRY_ITEM, id);
    reg(R_A0) = SCREEN;
    entry_sp = reg(R_SP);
    call(lt::forge_pay::address);
  }
  // Counts words over both arrays: 0 to 6 hold the 209 kind-5 positions, 7 and 8 the 56 of kind 6.
  static u32 marks(u32 word) { return psp_load_u32(STATE + GAME_STATE_MADE_MARKS_A + 4 * word); }
  // Puts the three calls common to every payment in front of the lines a test expects.
  static Log with_start(Log rest) {
    Log l = {"panel a1=1", "clear", "sound a1=8"};
    l.insert(l.end(), rest.begin(), rest.end());
    return l;
  }
  u32 e = 0, milestone = 0, takes_slots = 0, entry_sp = 0;
  std::vector<u32> notice_record;
};

TEST_F(ForgePaymentTest, EveryPaymentClosesThePanelsThenPaysAndTakesTheMaterials) {
  psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, 2);
  // Two flags are set so that the test sees the hold flag 0x20 go and 0x8 stay.
  psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x20 | 0x8);
  psp_store_u8(SCREEN + ITEM_SCREEN_PREVIEW_SHOWN, 1);
  // Variant 1 goes to the finish right after the notices, before the milestone is even tested.
  pay(1, 0, 2, 77);
  EXPECT_EQ(lines(), with_start({"notices", "pay -1200", "materials"}));
  EXPECT_EQ(u8_at(ITEM_SCREEN_DETAIL_LEVEL), 0u);
  EXPECT_EQ(word_at(ITEM_SCREEN_FLAGS), 0x8u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_PREVIEW_SHOWN), 0u);
  EXPECT_EQ(a0_of("clear"), QUEUE);
  EXPECT_EQ(a0_of("materials"), SCREEN);
  // The notices get a cleared record with the kind's low byte and the id.
  EXPECT_EQ(notice_record, (std::vector<u32>{0, 2, 77, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ForgePaymentTest, AMainPieceMakeSetsTheMadeMarkOfItsListPosition) {
  // Position 37 is word 37 / 32 = 1, bit 37 - 32 = 5.
  pay(0, 0, 5, 100 + 37);
  EXPECT_EQ(marks(1), 1u << 5);  // position 37
  // No 0xFFFF follows this id, so the search is bounded by the list length of 209. Position 208 is
  // word 6, bit 16.
  pay(0, 0, 5, 100 + 208);
  EXPECT_EQ(marks(6), 1u << 16);  // position 208: the last id of the list, which has no end
  pay(0, 0, 6, 500 + 33);
  EXPECT_EQ(marks(8), 1u << 1);  // the kind-6 array, position 33
  EXPECT_EQ(lines(), with_start({"notices", "pay -1200", "materials"}));
  pay(0, 0, 5, 100);  // position 0
  EXPECT_EQ(marks(0), 1u);
  // An id that is not found sets no mark, but the payment still runs to its end.
  pay(0, 0, 6, 600);  // behind the list's end
  pay(0, 0, 5, 99);   // in no list
  EXPECT_EQ(marks(0), 1u);
  EXPECT_EQ(marks(2) | marks(3) | marks(4) | marks(5) | marks(7), 0u);
}

TEST_F(ForgePaymentTest, OnlyTheFirstPositionOfAnIdIsMarked) {
  // The search stops at the first match, so bit 20 of the same word must stay clear.
  psp_store_u16(MADE_IDS_B + 2 * 20, 500 + 3);  // id 503 at positions 3 and 20
  pay(0, 0, 6, 503);
  EXPECT_EQ(marks(7), 1u << 3);
  EXPECT_EQ(marks(8), 0u);
}

TEST_F(ForgePaymentTest, NoMarksAfterTheMilestoneOrForOtherRules) {
  milestone = 1;
  pay(0, 0, 5, 100);
  milestone = 0;
  // With the milestone open again, the recipe's rule alone now keeps the mark from being set.
  psp_store_u8(MAIN_RECIPES + EQUIP_RECIPE_SIZE * RECIPE + EQUIP_RECIPE_RULE, 1);
  pay(0, 0, 5, 100);
  EXPECT_EQ(marks(0), 0u);
  EXPECT_EQ(lines(), with_start({"notices", "pay -1200", "materials"}));
}

TEST_F(ForgePaymentTest, TheFiftiethMarkSetsTheMilestoneAndPushesItsRequest) {
  for (u32 w = 0; w < 9; ++w) psp_store_u32(STATE + GAME_STATE_MADE_MARKS_A + 4 * w, 0);
  psp_store_u32(STATE + GAME_STATE_MADE_MARKS_A, 0xFFFFFFFE);      // 31
  psp_store_u32(STATE + GAME_STATE_MADE_MARKS_A + 32, 0x0003FFFF);  // 18, in the kind-6 array
  // Position 40 is a fresh bit in word 1, so 31 + 18 + 1 reaches 50 exactly.
  pay(0, 0, 5, 100 + 40);  // a 50th mark
  EXPECT_EQ(lines(), with_start({"notices", "milestone a1=45", "request a1=7", "pay -1200", "materials"}));
  EXPECT_EQ(a0_of("milestone"), STATE);
  // Takes back the mark just made, so that the same payment adds it again.
  psp_store_u32(STATE + GAME_STATE_MADE_MARKS_A + 4, 0);
  psp_store_u32(STATE + GAME_STATE_MADE_MARKS_A, 0xFFFFFFFC);  // 30 + 18 = 48
  // Its eight bits would lift 49 to 57 and set off the milestone if the count ran past the nine
  // words.
  psp_store_u32(STATE + GAME_STATE_MADE_MARKS_A + 36, 0xFF);   // the word after the two arrays
  pay(0, 0, 5, 100 + 40);                                      // 49
  EXPECT_EQ(lines(), with_start({"notices", "pay -1200", "materials"}));
}

TEST_F(ForgePaymentTest, UpgradesCountTheClassOfMainPieces) {
  // Kind 5 is counted without asking about slots; kind 6 is counted only when its class takes
  // none.
  pay(0, 1, 5, 44);
  EXPECT_EQ(lines(), with_start({"count 5 44", "pay -1200", "materials"}));
  takes_slots = 0;
  pay(0, 1, 6, 45);
  EXPECT_EQ(lines(), with_start({"count 6 45", "pay -1200", "materials"}));
  takes_slots = 1;
  pay(0, 1, 6, 46);
  EXPECT_EQ(lines(), with_start({"pay -1200", "materials"}));
  // Each pair is a variant and a kind that skips the counter: a nonzero variant, a kind other than
  // 5 or 6, and 0x105, whose low byte is 5 but which is compared as a whole halfword.
  for (const auto& vk : std::vector<std::pair<u32, u32>>{{1, 5}, {0, 4}, {0, 0x105}}) {
    pay(vk.first, 1, vk.second, 47);
    EXPECT_EQ(lines(), with_start({"pay -1200", "materials"})) << vk.first << " " << vk.second;
  }
  EXPECT_EQ(marks(0), 0u);
}

}  // namespace
