// The commit of a paid forge by mode: the log record, the class count, the slot items of a
// replaced piece, the store when the replaced position is equipped, the help texts and results;
// and the later store of the selected entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/lobby_task/talk_window/workshop_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;
using Log = std::vector<std::string>;

constexpr u32 EQUIP_DATA = 0x08D60000;
constexpr u32 TEXT = 0x09B40000;

// The fakes answer from the members at the end of the class, which a test changes before a commit.
// Those set with fake_fn check their arguments but leave no line, so the expected logs do not show
// the record init, the equipped check, the shown base index or the id range check.
class RecipeCommitTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIP_DATA);
    // Two different ids let the log tell the ordinary commit text (300) from the kind-change text
    // (301).
    psp_store_u16(COMMIT_TEXT_ID, 300);
    psp_store_u16(KIND_CHANGE_TEXT_ID, 301);
    // Entry 2 is selected, and e below is its address. The commit works out the same address from
    // the entries pointer, the index and the entry size.
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 2);
    psp_store_u32(SCREEN + ITEM_SCREEN_BOX_INDEX, 14);
    e = SCREEN + ITEM_SCREEN_ENTRY_ARRAY + 2 * ITEM_LIST_ENTRY_SIZE;
    // The equipped main piece is of kind 5, so a commit of kind 6 can bring the kind-change text
    // and one of kind 5 cannot.
    psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_KIND, 5);
    stub(lt::lobby_menu_sound::address, "sound", true);
    stub(lt::lobby_msg_text::address, "text", true);
    stub(lt::equipped_record_copy::address, "copy", true);
    stub(lt::slot_items_return::address, "return");
    answers["text"] = TEXT;
    logged_line(lt::equip_class_takes_slots::address, "slots?", {}, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      reg(R_V0) = takes_slots;
    });
    logged_line(eb::equip_kind_dispatch_b::address, "grade", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      reg(R_V0) = grade;
    });
    // Writes nothing into the record, so the values read at +12 and +24 when it is added can only
    // be the commit's own. The address is kept to check that the same record is added.
    fake_fn(eb::log_record_init::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A2), 6u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 16);  // the record in the commit's frame
      for (u32 i = 0; i < 28; i += 4) EXPECT_EQ(psp_load_u32(reg(R_A1) + i), 0u) << "cleared first: +" << i;
      record = reg(R_A1);
    });
    logged_line(eb::log_record_add::address, "log", {}, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), record);
      note(" " + std::to_string(psp_load_u32(record + 12)) + " " + std::to_string(psp_load_u32(record + 24)));
    });
    // The key holds the kind byte at +1 and the id halfword at +2; both are appended to the count
    // line.
    logged_line(eb::equip_class_count_up::address, "count", {}, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 44);  // the key in the commit's frame, behind the log record
      // Its first byte is none the commit writes: it keeps what the frame held.
      EXPECT_EQ(psp_load_u8(reg(R_A1)), stack_pattern(reg(R_A1)) & 0xFF);
      note(" " + std::to_string(psp_load_u8(reg(R_A1) + 1)) + " " + std::to_string(psp_load_u16(reg(R_A1) + 2)));
    });
    // The commit compares only the low byte of this answer with 1.
    fake_fn(eb::equip_box_index_equipped::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 14u);
      reg(R_V0) = equipped;
    });
    // The base index of the main piece shown before the store. The commit compares it with the new
    // piece's index: equal gives result 1, different gives 2.
    fake_fn(eb::box_record_base_index::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), PLAYER + PLAYER_CHARACTER_EQUIPMENT);
      reg(R_V0) = shown_base;
    });
    logged_line(eb::equip_base_index::address, "base", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      reg(R_V0) = new_base;
    });
    // The answer has a bit above the low halfword. The later store must mask it, so 0x10007 is put
    // on as position 7.
    logged_line(lt::equip_box_store::address, "store", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      reg(R_V0) = 0x10007;
    });
    // Only an answer of 1 leads to the roll: id 63 goes straight to the log, 1600 is rolled first.
    fake_fn(lt::equip_id_over_1500::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      reg(R_V0) = reg(R_A1) > 1500 ? 1 : 0;
    });
    // Rewrites the selected entry as the roll would. A commit that kept the values loaded at its
    // start would log 6 1600, not 5 88.
    logged_line(lt::recipe_random_result::address, "roll", {}, [this] {
      psp_store_u16(e + ITEM_LIST_ENTRY_KIND, 5);
      psp_store_u16(e + ITEM_LIST_ENTRY_ITEM, 88);
    });
  }
  // MODE 1 replaces a piece and 0 makes a new one; SECOND 2 asks for the log-only ending. The
  // entry is written anew on each call because a roll changes it.
  u32 commit(u32 mode, u32 second, u32 kind, u32 id) {
    clear_log();
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, mode);
    psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE_B, second);
    psp_store_u16(e + ITEM_LIST_ENTRY_KIND, kind);
    psp_store_u16(e + ITEM_LIST_ENTRY_ITEM, id);
    psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0);
    reg(R_A0) = SCREEN;
    call(lt::recipe_commit::address);
    return reg(R_V0);
  }
  // The sound comes before the first branch, so every expected log of a commit starts with it.
  static Log with_sound(Log rest) {
    rest.insert(rest.begin(), "sound a1=16");
    return rest;
  }
  // By default the grade is the lowest that is logged, the replaced position is not equipped and
  // both base indices agree.
  u32 e = 0, record = 0, takes_slots = 0, grade = 4, equipped = 0, shown_base = 9, new_base = 9;
};

// Result 0 with no store line: the piece is left for recipe_store_selected to store.
TEST_F(RecipeCommitTest, AReplacedPositionThatIsNotEquippedIsStoredLater) {
  EXPECT_EQ(commit(1, 0, 6, 40), 0u);
  EXPECT_EQ(lines(), with_sound({"slots?", "grade 6 40", "log 6 40", "text a1=300", "copy a1=6", "return", "text a1=301"}));
  // The text's address must also land in the screen's prompt, not just be looked up.
  EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), TEXT);
  EXPECT_EQ(a0_of("return"), SCREEN);
  EXPECT_EQ(a0_of("copy"), SCREEN);
  // The log-only mode returns before the kind comparison, so text 301 is missing although 6
  // differs from the equipped 5.
  EXPECT_EQ(commit(1, 2, 6, 40), 3u);
  EXPECT_EQ(lines(), with_sound({"slots?", "grade 6 40", "log 6 40", "text a1=300", "copy a1=6", "return"}));
  EXPECT_EQ(commit(1, 0, 5, 40), 0u);  // the equipped main piece's kind: no kind-change text
  EXPECT_EQ(lines(), with_sound({"grade 5 40", "log 5 40", "text a1=300", "copy a1=5", "return"}));
}

TEST_F(RecipeCommitTest, LogRecordsOnlyForMainPiecesOfGradeFourThatTakeNoSlots) {
  // One below the limit: only the log record drops out, the rest of the replacement goes on.
  grade = 3;
  commit(1, 0, 5, 40);
  EXPECT_EQ(lines(), with_sound({"grade 5 40", "text a1=300", "copy a1=5", "return"}));
  grade = 0x104;  // only the low byte: 4
  takes_slots = 0x101;  // only the low byte: takes slots
  commit(1, 0, 6, 40);
  EXPECT_EQ(lines(), with_sound({"slots?", "text a1=300", "copy a1=6", "return", "text a1=301"}));
  // Kind 3 is not a main kind, so neither the slots question nor the grade is asked.
  commit(1, 0, 3, 40);
  EXPECT_EQ(lines(), with_sound({"text a1=300", "copy a1=3", "return"}));
}

TEST_F(RecipeCommitTest, AnEquippedReplacedPositionIsStoredAtOnce) {
  // The low byte is 1, which counts as equipped in spite of the higher bits.
  equipped = 0x201;
  // The equipped check comes before the log-only one, so SECOND of 2 has no effect here. A piece
  // that is not of a main kind returns 1 without a look at the base indices.
  EXPECT_EQ(commit(1, 2, 3, 40), 1u);
  EXPECT_EQ(lines(), with_sound({"text a1=300", "copy a1=3", "return", "store 3 40"}));
  EXPECT_EQ(commit(1, 0, 5, 41), 1u);  // the same base index
  EXPECT_EQ(lines(), with_sound({"grade 5 41", "log 5 41", "text a1=300", "copy a1=5", "return", "store 5 41", "base 5 41"}));
  // The shown base stays 9, so the store now counts as a new look.
  new_base = 10;
  EXPECT_EQ(commit(1, 0, 5, 41), 2u);
}

// This ending of a new piece sets no text, makes no roll and stores nothing.
TEST_F(RecipeCommitTest, TheLogOnlyEndingOfANewPiece) {
  EXPECT_EQ(commit(0, 2, 6, 60), 3u);
  EXPECT_EQ(lines(), with_sound({"grade 6 60", "log 6 60", "count 6 60"}));
  // The grade holds back the log record but not the class count.
  grade = 1;
  EXPECT_EQ(commit(0, 2, 5, 61), 3u);
  EXPECT_EQ(lines(), with_sound({"grade 5 61", "count 5 61"}));
  // Other kinds are neither logged nor counted, yet the result is still 3.
  EXPECT_EQ(commit(0, 2, 2, 62), 3u);
  EXPECT_EQ(lines(), with_sound({}));
}

TEST_F(RecipeCommitTest, ANewPieceIsLoggedAndCountedAsTheRollLeftIt) {
  // A piece of another kind leaves right after the text, before the id check and the count.
  EXPECT_EQ(commit(0, 0, 2, 62), 0u);
  EXPECT_EQ(lines(), with_sound({"text a1=300"}));
  EXPECT_EQ(commit(0, 0, 5, 63), 0u);
  EXPECT_EQ(lines(), with_sound({"text a1=300", "grade 5 63", "log 5 63", "count 5 63"}));
  // An extended id is rolled first; the kind-change text compares the kind before the roll.
  EXPECT_EQ(commit(0, 0, 6, 1600), 0u);
  // The entry is now of kind 5, the same as the equipped one, but text 301 still comes because the
  // kind before the roll was 6.
  EXPECT_EQ(lines(), with_sound({"text a1=300", "roll", "grade 5 88", "log 5 88", "count 5 88", "text a1=301"}));
}

TEST_F(RecipeCommitTest, StoringTheSelectedEntryPutsItOnAndShowsTheSet) {
  // Only the low byte of the kind halfword is passed on, so 0x0206 is stored as kind 6.
  psp_store_u16(e + ITEM_LIST_ENTRY_KIND, 0x0206);
  psp_store_u16(e + ITEM_LIST_ENTRY_ITEM, 45);
  stub(eb::equip_box_put_on::address, "put on", true);
  stub(lt::equipped_set_apply::address, "apply");
  reg(R_A0) = SCREEN;
  call(lt::recipe_store_selected::address);
  // The order matters: the store's answer is the position to put on, and the set is applied after
  // that.
  EXPECT_EQ(lines(), (Log{"store 6 45", "put on a1=7", "apply"}));
  EXPECT_EQ(a0_of("put on"), STATE);
  EXPECT_EQ(a0_of("apply"), SCREEN);
}

}  // namespace
