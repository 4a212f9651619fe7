// The equipment change sub-screen: the comparison with the equipped piece of each kind, the
// refusals, the detail view, the pages, the confirmation with its prompts and the commit wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/eboot/data_tables/equip_records.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

constexpr u32 RECORD = 0x08A10000, STATE = 0x08A20000, CONTEXT = 0x08A90000, SOUNDS = 0x08AA0000;
constexpr u32 DATA = 0x08AB0000, PIECE_DATA = 0x08AB8000, ITEM_SCREEN = 0x08AC0000, QUEUE = 0x08AC8000;
constexpr u32 CIRCLE = 0x2000, CROSS = 0x4000, SQUARE = 0x8000;
// The jump table by kind. Kinds 0 to 4 each have an entry that reads their own equipped slot, 1 to
// 5; kinds 5 and 6 are both weapons and share the entry for slot 0. Kind 3, for example, leads to
// 0x09adfc54, which reads slot 4.
constexpr u32 CASES[7] = {0x09adfc3c, 0x09adfc44, 0x09adfc4c, 0x09adfc54, 0x09adfc5c, 0x09adfc64, 0x09adfc64};
constexpr u32 CURSOR = 20;

using Log = std::vector<std::string>;

// Runs the change screen one frame at a time on a menu record in guest memory. Its callees are
// faked, and their log lines show which were reached, in what order and with which arguments.
class EquipChangeScreenTest : public CallLinesTest {
 protected:
  // What the fakes answer: whether the arrange question is open, the comparison's page count,
  // whether putting on or taking off succeeds, and whether the lobby request is still pending.
  u32 dialog_open = 0, pages = 3, assigned = 1, pending = 0;
  // Added to the cursor by the picker's fake in each list frame, so a test resets it to 0 to hold
  // the cursor still.
  s32 cursor_move = 0;

  u32 byte_of(u32 offset) { return psp_load_u8(RECORD + offset); }
  u32 code() { return psp_load_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE); }
  static u32 box(u32 i) { return STATE + GAME_STATE_EQUIP_BOX + EQUIP_ENTRY_SIZE * i; }
  void piece(u32 i, u32 kind) {
    psp_store_u8(box(i) + EQUIP_ENTRY_IN_USE, 1);
    psp_store_u8(box(i) + EQUIP_ENTRY_KIND, kind);
  }
  // The slots are halfwords holding a box index, with the weapon in slot 0 and 0xFFFF for nothing
  // equipped.
  void equip(u32 slot, u32 index) { psp_store_u16(STATE + GAME_STATE_EQUIPPED_SLOTS + 2 * slot, index); }
  u32 word(u32 offset) { return psp_load_u32(RECORD + offset); }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(EQUIPMENT_DATA_PTR, DATA);
    psp_store_u32(ITEM_SCREEN_PTR, ITEM_SCREEN);
    psp_store_u32(CHAR_QUEUE_PTR, QUEUE);
    // The screen jumps to the address it loads from this table, so each kind needs a valid entry
    // before a piece of that kind is put under the cursor.
    for (u32 k = 0; k < 7; ++k) psp_store_u32(EQUIP_CHANGE_KIND_CASES + 4 * k, CASES[k]);
    // Needed because zeroed memory would mean that box position 0 is equipped in each slot.
    for (u32 s = 0; s < 6; ++s) equip(s, 0xFFFF);
    // For a one-slot piece the screen reads the equipped weapon's kind without checking for
    // 0xFFFF, so the default setup has a real weapon.
    piece(1, 5);  // the equipped weapon
    equip(0, 1);
    // Bit 1 suits a wearer whose looks byte is 0 and bit 4 a weapon of kind 5, so pieces are
    // allowed unless a test changes this.
    psp_store_u8(PIECE_DATA + EQUIP_PIECE_RECORD_FIT, 1 | 4);
    psp_store_u16(RECORD + BOX_SCREEN_RECORD_EQUIP_CURSOR, CURSOR);
    logged_line(eb::sound_effect_request::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      // One check for all the remaining arguments, the ninth of them on the stack: the OR is 0
      // only if each is 0.
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3) | psp_load_u32(reg(R_SP)), 0u);
    });
    fake_fn(lt::psp_func_09AEC4B0::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A2), 1u);
      psp_store_u8(RECORD + BOX_SCREEN_RECORD_SELECT_DIALOG, dialog_open);
      // The upper half is filled to check that the screen cuts the buttons to 16 bits. An open
      // question swallows them.
      reg(R_V0) = 0xFFFF0000 | (dialog_open != 0 ? 0 : reg(R_A1));
    });
    fake_fn(lt::box_slot_picker_step::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A1), RECORD + BOX_SCREEN_RECORD_EQUIP_CURSOR);
      EXPECT_EQ(reg(R_A3), 1u);
      // The screen notes the cursor before this call, so a nonzero move is what makes the detail
      // view load its pages anew.
      psp_store_u16(reg(R_A1), psp_load_u16(reg(R_A1)) + cursor_move);
    });
    fake_fn(eb::equip_entry_record::address, [this] {
      EXPECT_EQ(reg(R_A0), DATA);
      EXPECT_EQ(reg(R_A1), box(psp_load_u16(RECORD + BOX_SCREEN_RECORD_EQUIP_CURSOR)));
      reg(R_V0) = PIECE_DATA;
    });
    logged_line(eb::ui_equip_card_page_count::address, "compare", {}, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A2), 0x100u);
      // Adds both compared records to the line, the piece under the cursor first and the equipped
      // one second, as in "compare box20 box32".
      note(" " + at(reg(R_A1)) + " " + at(reg(R_A3)));
      reg(R_V0) = 0x100 | pages;  // the low byte counts
    });
    logged_line(lt::box_equip_preview::address, "details", {}, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
    });
    // The offset of the page byte tells the two page steps apart: +84 is the comparison's page and
    // +99 the detail view's. The buttons and the page count follow.
    logged_line(lt::list_page_step_lr::address, "pages +", [](const guest_call& c) {
      return c.name + std::to_string(c.arg(1) - RECORD) + " " + std::to_string(c.arg(2)) + " " +
                    std::to_string(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_T0), 1u);
    });
    logged_line(lt::armour_in_use_clear::address, "take off", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      // The screen compares the low byte with 1, so 0x100 alone has to count as a failure.
      reg(R_V0) = 0x100 | assigned;
    });
    logged_line(eb::equip_slot_assign::address, "put on", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = 0x100 | assigned;
    });
    logged_line(lt::equipment_apply::address, "commit", {}, [this] {
      EXPECT_EQ(reg(R_A0), ITEM_SCREEN);
    });
    fake_fn(lt::word_is_nonzero::address, [this] {
      EXPECT_EQ(reg(R_A0), QUEUE);
      reg(R_V0) = 0x100 | pending;
    });
    logged_line(lt::own_character_refresh::address, "refresh", {}, [this] {
      EXPECT_EQ(reg(R_A0), ITEM_SCREEN);
    });
  }

  // Turns a record address back into its box index; 0 stands for no record.
  static std::string at(u32 record) {
    return record == 0 ? "0" : "box" + std::to_string((record - box(0)) / EQUIP_ENTRY_SIZE);
  }

  // Runs one frame in the given state. The step byte is set and the log cleared each time, but the
  // other fields of the record stay, so a confirmation can follow on from the list frame before
  // it.
  u32 run(u32 buttons, u32 state = 0) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SCREEN_STEP, state);
    clear_log();
    reg(R_A0) = RECORD;
    reg(R_A1) = 0xFFFF0000 | buttons;
    call(lt::equipment_change_screen::address);
    return reg(R_V0);
  }
};

TEST_F(EquipChangeScreenTest, EachKindIsComparedWithItsEquippedPiece) {
  for (u32 kind = 0; kind < 5; ++kind) {
    SCOPED_TRACE(kind);
    // Removes the piece equipped in the last round, so that only the slot of the current kind can
    // supply the comparison.
    for (u32 s = 1; s < 6; ++s) equip(s, 0xFFFF);
    piece(CURSOR, kind);
    piece(30 + kind, kind);
    equip(1 + kind, 30 + kind);
    EXPECT_EQ(run(0x10), 0x10u);
    // For kind 2 the piece is box 32 in slot 3. A button the screen has no use for, 0x10, goes to
    // the page step and is also returned.
    EXPECT_EQ(lines(), (Log{"compare box20 box" + std::to_string(30 + kind), "pages +84 16 3"}));
    EXPECT_EQ(word(BOX_SCREEN_RECORD_KIND_RECORD), box(30 + kind));
    EXPECT_EQ(word(BOX_SCREEN_RECORD_SELECTED), box(CURSOR));
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_PIECE_CLASS), 0u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_PIECE_ALLOWED), 1u);
    EXPECT_EQ(code(), 10u);
  }
}

TEST_F(EquipChangeScreenTest, AnEmptyEntryCannotBeChosen) {
  // A leftover from an earlier piece, which an empty entry must clear.
  psp_store_u32(RECORD + BOX_SCREEN_RECORD_KIND_RECORD, 0x1234);
  EXPECT_EQ(run(CROSS), 0u);
  // No comparison and no page step: with neither record holding a piece, the frame goes straight
  // to the refusal sound.
  EXPECT_EQ(lines(), (Log{"sound 0 21"}));
  EXPECT_EQ(word(BOX_SCREEN_RECORD_KIND_RECORD), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_PIECE_ALLOWED), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
  EXPECT_EQ(run(0x10 | CIRCLE), 0x2010u);  // circle passes: the menu closes the screen
}

TEST_F(EquipChangeScreenTest, TheEquippedArmourPieceIsTakenOff) {
  piece(CURSOR, 2);
  equip(3, CURSOR);
  EXPECT_EQ(run(CROSS), 0u);
  // The piece is its own counterpart, so the selection becomes 0 and the comparison gets "0
  // box20". Cross then runs on into the confirmation in the same frame with the buttons cleared,
  // which explains the second page step with 0.
  EXPECT_EQ(lines(), (Log{"compare 0 box20", "pages +84 16384 3", "sound 0 19", "pages +84 0 3"}));
  EXPECT_EQ(word(BOX_SCREEN_RECORD_SELECTED), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1u);
  EXPECT_EQ(code(), 16u);

  EXPECT_EQ(run(CROSS, 1), static_cast<u32>(CROSS));
  // The 2 is the kind of the equipped piece, not its slot. Both sounds come before the change is
  // handed on.
  EXPECT_EQ(lines(), (Log{"pages +84 16384 3", "take off 2", "sound 1 137", "sound 0 19", "commit"}));
  EXPECT_EQ(code(), 18u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 2u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_VIEW), 0u);
}

TEST_F(EquipChangeScreenTest, TheEquippedWeaponIsRefused) {
  piece(CURSOR, 6);
  equip(0, CURSOR);
  EXPECT_EQ(run(CROSS), 0u);
  EXPECT_EQ(lines(), (Log{"compare 0 box20", "pages +84 16384 3", "sound 0 21"}));
  EXPECT_EQ(code(), 12u);
  EXPECT_EQ(psp_load_u16(RECORD + BOX_SCREEN_RECORD_REFUSED_ENTRY), CURSOR);
  // Unlike a piece that does not fit, the equipped weapon stays allowed and keeps its detail
  // pages; it just cannot be chosen.
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_PIECE_ALLOWED), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
}

TEST_F(EquipChangeScreenTest, AWeaponOfAnotherKindAsksItsOwnPrompt) {
  piece(CURSOR, 6);
  EXPECT_EQ(run(CROSS), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_PIECE_CLASS), 2u);
  EXPECT_EQ(code(), 11u);
  piece(CURSOR, 5);  // the same kind: a plain swap
  EXPECT_EQ(run(CROSS), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_PIECE_CLASS), 1u);
  EXPECT_EQ(code(), 15u);
  // The class is still 2 here, but the confirmation looks for a missing equipped piece first, so
  // the prompt is 17 and not 11.
  equip(0, 0xFFFF);  // nothing equipped counts as another kind, and the prompt puts on
  EXPECT_EQ(run(CROSS), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_PIECE_CLASS), 2u);
  EXPECT_EQ(word(BOX_SCREEN_RECORD_KIND_RECORD), 0u);
  EXPECT_EQ(code(), 17u);
}

// Bits 1 and 2 are for a looks byte of 0 and of any other value, 4 and 8 for a weapon of kind 5
// and of another kind. With fit 1 | 4, looks 0 and weapon kind 6, the wearer's bit is there but 8
// is missing, which gives 13. The last row fails both tests and gets 14, as the wearer is tested
// first.
TEST_F(EquipChangeScreenTest, APieceMustSuitTheWearerThenTheWeapon) {
  struct Case {
    u32 fit, class_select, weapon_kind, code, allowed;
  } const cases[] = {
      {1 | 8, 0, 6, 15, 1}, {1 | 4, 0, 5, 15, 1}, {2 | 8, 1, 6, 15, 1}, {2 | 4, 0, 5, 14, 0},
      {1 | 4, 0, 6, 13, 0}, {1 | 8, 0, 5, 13, 0}, {4 | 8, 1, 6, 14, 0}, {1, 1, 5, 14, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fit * 100 + c.class_select * 10 + c.weapon_kind);
    piece(CURSOR, 1);
    piece(31, 1);
    equip(2, 31);
    piece(1, c.weapon_kind);
    psp_store_u8(PIECE_DATA + EQUIP_PIECE_RECORD_FIT, c.fit);
    psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS, c.class_select);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SCREEN_STEP, 0);
    // Cleared so that a refusal from the previous row cannot pass for one from this row.
    psp_store_u16(RECORD + BOX_SCREEN_RECORD_REFUSED_ENTRY, 0);
    run(CROSS);
    EXPECT_EQ(code(), c.code);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_PIECE_ALLOWED), c.allowed);
    // One number serves both checks: an allowed piece moves on to step 1, a refused one stays in
    // step 0.
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), c.allowed);
    EXPECT_EQ(psp_load_u16(RECORD + BOX_SCREEN_RECORD_REFUSED_ENTRY), c.allowed != 0 ? 0u : CURSOR);
  }
}

TEST_F(EquipChangeScreenTest, TheComparisonPageIsClampedToThePageCount) {
  piece(CURSOR, 0);
  // Each row is the page, the count and the page afterwards. Page 2 of 5 stays, while page 4 of 4
  // is past the end and becomes 3.
  const u32 cases[][3] = {{2, 5, 2}, {4, 4, 3}, {5, 5, 4}, {3, 2, 1}, {1, 0, 0xFF}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0] * 10 + c[1]);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_VIEW, c[0]);
    pages = c[1];
    run(0);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_VIEW_PAGES), c[1]);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_VIEW), c[2]);
  }
}

TEST_F(EquipChangeScreenTest, SquareOpensTheDetailView) {
  piece(CURSOR, 0);
  EXPECT_EQ(run(SQUARE), 0u);
  EXPECT_EQ(lines(), (Log{"compare box20 0", "details", "sound 0 17"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_INPUT_MODE), 1u);

  psp_store_u8(RECORD + BOX_SCREEN_RECORD_LIST_PAGE, 3);
  // Fit 2 lacks the bit for this wearer, so "details" is missing from the log and the page, set to
  // 3 above, has to return to 0.
  psp_store_u8(PIECE_DATA + EQUIP_PIECE_RECORD_FIT, 2);  // refused: the view has one plain page
  // Back to the list view, where square opens the details; in the detail view it would close them.
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_INPUT_MODE, 0);
  EXPECT_EQ(run(SQUARE), 0u);
  EXPECT_EQ(lines(), (Log{"compare box20 0", "sound 0 17"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_LIST_PAGES), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_LIST_PAGE), 0u);
}

TEST_F(EquipChangeScreenTest, TheDetailViewFollowsTheCursorAndCloses) {
  piece(CURSOR, 0);
  piece(CURSOR + 1, 0);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_LIST_PAGES, 4);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_INPUT_MODE, 1);
  EXPECT_EQ(run(0x0200), 0u);  // the cursor stays: only the pages turn
  EXPECT_EQ(lines(), (Log{"compare box20 0", "pages +99 512 4"}));

  cursor_move = 1;
  EXPECT_EQ(run(0x0040), 0u);
  // The pages of the new piece are loaded before the page step, so the step works with that piece.
  EXPECT_EQ(lines(), (Log{"compare box21 0", "details", "pages +99 64 4"}));

  cursor_move = 0;
  // Either button closes the view alone: the result is 0, so the menu does not see the circle that
  // would close the whole screen.
  for (u32 b : {CIRCLE, SQUARE}) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_INPUT_MODE, 1);
    EXPECT_EQ(run(b), 0u);
    EXPECT_EQ(lines(), (Log{"compare box21 0", "sound 0 20"}));
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_INPUT_MODE), 0u);
  }

  psp_store_u8(RECORD + BOX_SCREEN_RECORD_INPUT_MODE, 1);  // cross still chooses
  // Cross is tested before circle in the detail view, so pressing both chooses the piece.
  EXPECT_EQ(run(CROSS | CIRCLE), 0u);
  EXPECT_EQ(lines(), (Log{"compare box21 0", "sound 0 19", "pages +84 0 3"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_INPUT_MODE), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1u);
}

TEST_F(EquipChangeScreenTest, TheArrangeQuestionHoldsTheList) {
  dialog_open = 1;
  // The frame ends before the picker and the comparison, and neither button reaches the menu.
  EXPECT_EQ(run(CROSS | CIRCLE), 0u);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
}

TEST_F(EquipChangeScreenTest, TheConfirmationPutsOnOrGoesBack) {
  piece(CURSOR, 3);
  piece(33, 3);
  equip(4, 33);
  // The confirmation uses the two records that a list frame leaves behind; starting in state 1,
  // the test has to supply them.
  psp_store_u32(RECORD + BOX_SCREEN_RECORD_SELECTED, box(CURSOR));
  psp_store_u32(RECORD + BOX_SCREEN_RECORD_KIND_RECORD, box(33));
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_VIEW_PAGES, 2);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_VIEW, 1);
  EXPECT_EQ(run(0x0100, 1), 0x0100u);
  EXPECT_EQ(lines(), (Log{"pages +84 256 2"}));
  EXPECT_EQ(code(), 15u);

  // A failed assignment plays the refusal sound and keeps the question open, so the next cross
  // tries again.
  assigned = 0;
  EXPECT_EQ(run(CROSS, 1), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (Log{"pages +84 16384 2", "put on 20", "sound 0 21"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1u);
  EXPECT_EQ(code(), 15u);

  assigned = 1;
  EXPECT_EQ(run(CROSS, 1), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (Log{"pages +84 16384 2", "put on 20", "sound 1 137", "sound 0 19", "commit"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 2u);

  // Here circle is tested first, the reverse of the detail view: both buttons together go back to
  // the list.
  EXPECT_EQ(run(CIRCLE | CROSS, 1), 0u);
  EXPECT_EQ(lines(), (Log{"sound 0 20"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
}

TEST_F(EquipChangeScreenTest, TheCommitWaitsForTheLobbyRequest) {
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_COMMIT_STEP, 0);
  pending = 1;
  EXPECT_EQ(run(CROSS, 2), 0u);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(code(), 18u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COMMIT_STEP), 0u);

  pending = 0;
  // The refresh has a frame of its own: the commit step becomes 1 while the screen stays in step
  // 2, and the next frame returns to the list.
  EXPECT_EQ(run(CROSS, 2), 0u);
  EXPECT_EQ(lines(), (Log{"refresh"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COMMIT_STEP), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 2u);

  psp_store_u8(RECORD + BOX_SCREEN_RECORD_BLINK, 3);
  EXPECT_EQ(run(CROSS, 2), 0u);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_BLINK), 0xFFu);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);

  // A commit step other than 0 or 1 does nothing but swallow the buttons, and the screen stays
  // where it is.
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_COMMIT_STEP, 2);
  EXPECT_EQ(run(CROSS, 2), 0u);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 2u);

  // An unknown step leaves at once, handing the buttons back cut to 16 bits.
  EXPECT_EQ(run(CROSS | 0x10, 3), static_cast<u32>(CROSS | 0x10));  // no such state
  EXPECT_TRUE(lines().empty());
}

}  // namespace
