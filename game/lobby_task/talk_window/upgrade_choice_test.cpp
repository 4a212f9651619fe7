// The choice of an upgrade entry: its help line, the confirm layout, the preview and the
// usability verdict of part pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/lobby_task/talk_window/workshop_test_fixture.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;
using Log = std::vector<std::string>;

// Chooses an upgrade entry and checks which help line, verdict and calls result. The fixture gives
// each help text its own message id, so the log tells which one was picked, and the fakes for the
// class, mark and usability tests return values set by the test. The order matters: the first
// prompt is set before the preview, and the usability test comes after it because it reads the
// preview record and may replace that prompt.
constexpr u32 EQUIP_DATA = 0x08D60000;
constexpr u32 TEXT = 0x09B40000;

class UpgradeChoiceTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIP_DATA);
    // Selects the second entry, the one choose() fills in, so a lookup that ignored the index
    // would read the wrong entry.
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 1);
    psp_store_u32(SCREEN + ITEM_SCREEN_BOX_INDEX, 0x1FFFE);  // the low halfword, signed: -2
    const struct {
      u32 address, id;
    } ids[] = {{MAIN_UPGRADE_TEXT_ID, 1}, {UPGRADE_NOTICE_TEXT_ID, 2}, {OPTION_TEXT_ID, 3},
               {OPTION1_CONFLICT_TEXT_ID, 4}, {OPTION3_CONFLICT_TEXT_ID, 5}, {OPTION7_CONFLICT_TEXT_ID, 6},
               {OPTION9_CONFLICT_TEXT_ID, 7}, {UNUSABLE_TEXT_ID, 8}};
    for (const auto& i : ids) psp_store_u16(i.address, i.id);
    stub(lt::lobby_msg_text::address, "text", true);
    stub(lt::upgrade_preview_apply::address, "preview");
    answers["text"] = TEXT;
    fake_fn(lt::equip_class_takes_slots::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      EXPECT_EQ(reg(R_A2), 90u);
      reg(R_V0) = takes;
    });
    // Logs the mask in decimal, so option 9's 0x80 appears as "mark 128".
    logged_line(eb::custom_option_test::address, "mark", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      EXPECT_EQ(reg(R_A1), 0xFFFFFFFEu);
      reg(R_V0) = marked;
    });
    logged_line(eb::equip_record_usable::address, "usable?", {}, [this] {
      EXPECT_EQ(reg(R_A1), SCREEN + ITEM_SCREEN_PREVIEW_RECORD);
      reg(R_V0) = usable;
    });
  }
  void choose(u32 kind, u32 option) {
    clear_log();
    const u32 e = SCREEN + ITEM_SCREEN_ENTRY_ARRAY + ITEM_LIST_ENTRY_SIZE;
    psp_store_u16(e + ITEM_LIST_ENTRY_KIND, kind);
    psp_store_u16(e + ITEM_LIST_ENTRY_ITEM, 90);
    psp_store_u16(e + ITEM_LIST_ENTRY_HALF_14, option);
    // The three fields start with values the code must overwrite: 2 becomes 5, 3 becomes 0, and 9
    // becomes 0 or 2.
    psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE, 2);
    psp_store_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE, 3);
    psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE_B, 9);
    reg(R_A0) = SCREEN;
    call(lt::upgrade_list_choose::address);
    EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE), 5u);
    EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE), 0u);
    EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), TEXT);
  }
  u32 takes = 0, marked = 0, usable = 1;
};

// Options 9, 7, 3 and 1 have a conflict row; the record is tested for the row's mask, and the
// conflict text replaces the plain option text when the mark is there. Options 7 and 1 share mask
// 0x20 but differ in their text.
TEST_F(UpgradeChoiceTest, OptionsOfAClassThatTakesSlotsTestTheirMark) {
  takes = 1;
  const struct {
    u32 option, mask, conflict_text;
  } cases[] = {{9, 0x80, 7}, {7, 0x20, 6}, {3, 0x10, 5}, {1, 0x20, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    marked = 0;
    choose(6, c.option);
    EXPECT_EQ(lines(), (Log{"mark " + std::to_string(c.mask), "text a1=3", "preview"}));
    // Any nonzero result means the mark is set, not just 1.
    for (u32 m : {1u, 0xFFu}) {
      marked = m;
      choose(6, c.option);
      EXPECT_EQ(lines(), (Log{"mark " + std::to_string(c.mask), "text a1=" + std::to_string(c.conflict_text), "preview"}));
    }
    EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE_B), 0u);
  }
  // Options without a conflict row skip the mark test and keep text 3. Kind 5 is the lowest main
  // kind, so no usability test follows either.
  for (u32 option : {0u, 2u, 10u, 11u}) {
    choose(5, option);
    EXPECT_EQ(lines(), (Log{"text a1=3", "preview"})) << option;
  }
}

// With takes at 0 the option is not looked at: option 1 has a conflict row, yet no mark is tested.
TEST_F(UpgradeChoiceTest, OtherMainPiecesAndPartPieces) {
  choose(6, 1);
  EXPECT_EQ(lines(), (Log{"text a1=1", "preview"}));  // no usability test for main pieces
  EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE_B), 0u);
  choose(2, 0);
  EXPECT_EQ(lines(), (Log{"text a1=2", "preview", "usable?"}));
  EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE_B), 0u);
  // Only the low byte of the result counts, so 0x100 means unusable: the verdict becomes 2 and
  // text 8 is set after text 2.
  usable = 0x100;
  choose(2, 0);
  EXPECT_EQ(lines(), (Log{"text a1=2", "preview", "usable?", "text a1=8"}));
  EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE_B), 2u);
  EXPECT_EQ(a0_of("preview"), SCREEN);
  EXPECT_EQ(a0_of("text"), LOBBY_STATICS_OBJECT);
}

}  // namespace
