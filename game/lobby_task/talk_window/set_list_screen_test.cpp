// The saved-set sub-screen: the set list, the edit list, picking pieces with the list's pages, the
// unfitting parts' question, and the equip and delete questions with the equip wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/equip_set.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Runs the sub-screen's state machine one call at a time against faked callees and checks what
// each call leaves behind. A test seeds the menu record, the sets or the working copy in guest
// memory, then calls run() with a button mask and a state. The fakes append a line to a shared
// log, check their fixed arguments, and answer from fixture fields the test has set. Assertions
// then compare the log, which also fixes the order of the calls, with the state byte, the entry
// code and the stored data. Memory other than the state byte carries over between runs in one
// test, so later runs often build on earlier ones.
constexpr u32 RECORD = 0x08A10000, STATE = 0x08A20000, CONTEXT = 0x08A90000, SOUNDS = 0x08AA0000;
constexpr u32 ITEM_SCREEN = 0x08AC0000, QUEUE = 0x08AC8000;
// The pad masks show up in decimal in the expected log lines: 4096 is triangle, 8192 circle, 16384
// cross, and 24576 cross with circle.
constexpr u32 TRIANGLE = 0x1000, CIRCLE = 0x2000, CROSS = 0x4000, SQUARE = 0x8000;
// The screen jumps to whatever address it loads from its state table, so these must equal the
// entry points it declares, in state order.
constexpr u32 CASES[7] = {0x09ae029c, 0x09ae0404, 0x09ae0630, 0x09ae0ad8, 0x09ae0c4c, 0x09ae0e00, 0x09ae0e3c};
constexpr u32 LINE_KINDS[7] = {5, 0, 1, 2, 3, 4, 9};
// The set under the cursor in these tests, which is why the logs say "set3" and "summary 3".
constexpr u32 SLOT = 3;

using Log = std::vector<std::string>;

class SetListScreenTest : public GuestTest {
 protected:
  // Cleared at the start of each run, so it holds the calls of the latest run only.
  Log log;
  // Answers the fakes give. The defaults describe the plain case: no cursor movement, three pieces
  // of the kind, a weapon that passes the class test, piece 40 under the cursor and fitting, and
  // no lobby request pending.
  u32 moved = 0, page_result = 0, pieces = 3, class_ok = 1, fits = 1, piece = 40, detail_pages = 3, pending = 0;
  // Added to the page or row byte by the input fakes, standing for a cursor step.
  s32 page_move = 0, row_move = 0;

  u32 byte_of(u32 offset) { return psp_load_u8(RECORD + offset); }
  u32 code() { return psp_load_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE); }
  static u32 set(u32 slot) { return STATE + GAME_STATE_EQUIP_SETS + EQUIP_SET_SIZE * slot; }
  static u32 copy() { return RECORD + BOX_SCREEN_RECORD_WORK_LIST; }
  // Prints as signed, so the working copy's slot number 0xFFFFFFFF reads "summary -1" in a log.
  static std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
  // Turns a set's address into a name, so expectations need no raw addresses. An address outside
  // the copy and the 20 sets prints as a number: a null argument gives "0", as in "class check 0".
  static std::string at(u32 a) {
    if (a == copy()) return "copy";
    if (a >= set(0) && a < set(20)) return "set" + std::to_string((a - set(0)) / EQUIP_SET_SIZE);
    return n(a);
  }
  // Writes the weapon, parts 10 to 14 and 20 distinct colour bytes, so a copy that is cut short or
  // shifted shows. With weapon 0xFFFF the parts are still filled in.
  void fill_set(u32 at, u32 weapon) {
    psp_store_u16(at, weapon);
    for (u32 k = 0; k < 5; ++k) psp_store_u16(at + EQUIP_SET_ARMOUR + 2 * k, 10 + k);
    for (u32 i = 0; i < 20; ++i) psp_store_u8(at + EQUIP_SET_COLOURS + i, 0x30 + i);
  }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(ITEM_SCREEN_PTR, ITEM_SCREEN);
    psp_store_u32(CHAR_QUEUE_PTR, QUEUE);
    for (u32 s = 0; s < 7; ++s) psp_store_u32(SET_LIST_STATE_CASES + 4 * s, CASES[s]);
    for (u32 l = 0; l < 7; ++l) psp_store_u32(BOX_CATEGORY_FILTERS + 4 * l, LINE_KINDS[l]);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SET_CURSOR, SLOT);
    fill_set(set(SLOT), 7);
    // The request takes nine arguments: eight in registers and the last on the stack at sp, the
    // place the screen's frame keeps free at its bottom. Everything after the sound number must be
    // zero.
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3) | psp_load_u32(reg(R_SP)), 0u);
      log.push_back("sound " + n(reg(R_A1)) + " " + n(reg(R_A2)));
    });
    // Really moves the bytes, since the screen reads the copy's weapon straight afterwards to
    // choose the next state.
    fake_fn(eb::memcpy::address, [this] {
      log.push_back("copy " + at(reg(R_A0)) + " " + at(reg(R_A1)) + " " + n(reg(R_A2)));
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    fake_fn(eb::memset::address, [this] {
      log.push_back("clear " + at(reg(R_A0)) + " " + n(reg(R_A1)) + " " + n(reg(R_A2)));
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    // The screen uses this input routine both for the set cursor and for the piece list's page,
    // and the address of the byte tells them apart. The page is logged before it is moved, and a
    // nonzero answer means it changed.
    fake_fn(eb::menu_context_input_b::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      if (reg(R_A1) == RECORD + BOX_SCREEN_RECORD_SET_CURSOR) {
        log.push_back("slots " + n(reg(R_A2)) + " " + n(reg(R_A3)));
        reg(R_V0) = moved;
      } else {
        log.push_back("page " + n(psp_load_u8(reg(R_A1))) + " of " + n(reg(R_A3)));
        psp_store_u8(reg(R_A1), psp_load_u8(reg(R_A1)) + page_move);
        reg(R_V0) = page_move != 0 ? 1 : 0;
      }
    });
    // Shared in the same way between the edit line and the row within a piece page. The edit line
    // is only logged, never moved.
    fake_fn(eb::menu_cursor_input::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      if (reg(R_A1) == RECORD + BOX_SCREEN_RECORD_EDIT_LINE) {
        log.push_back("lines " + n(reg(R_A2)) + " " + n(reg(R_A3)));
      } else {
        log.push_back("row " + n(psp_load_u8(reg(R_A1))) + " of " + n(reg(R_A3)));
        psp_store_u8(reg(R_A1), psp_load_u8(reg(R_A1)) + row_move);
      }
    });
    // The high half of the answer is filled with ones, so a screen that failed to cut it to 16
    // bits would return the wrong value.
    fake_fn(lt::box_view_cycle_step::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      log.push_back("view " + n(reg(R_A1)));
      reg(R_V0) = 0xFFFF0000 | page_result;
    });
    fake_fn(lt::equip_set_skill_preview::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      log.push_back("summary " + n(reg(R_A1)));
    });
    fake_fn(lt::equip_box_count_kind::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      log.push_back("count " + n(reg(R_A1)));
      reg(R_V0) = pieces;
    });
    fake_fn(lt::psp_func_09AEC000::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A2), copy());
      log.push_back("class check " + at(reg(R_A1)));
      reg(R_V0) = class_ok;
    });
    fake_fn(lt::equip_box_index_at::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      log.push_back("index " + n(reg(R_A1)) + " " + n(reg(R_A2)));
      reg(R_V0) = piece;
    });
    fake_fn(lt::equip_piece_fits_set::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A1), copy());
      log.push_back("fits " + n(reg(R_A2)));
      reg(R_V0) = fits;
    });
    // Bit 8 is set on purpose: the count is kept in a byte, so 0x103 must be stored as 3.
    fake_fn(eb::ui_equip_card_page_count::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), STATE + GAME_STATE_EQUIP_BOX + EQUIP_ENTRY_SIZE * piece);
      EXPECT_EQ(reg(R_A2) | reg(R_A3), 0u);
      reg(R_V0) = 0x100 | detail_pages;
    });
    fake_fn(lt::list_page_step_lr::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A1), RECORD + BOX_SCREEN_RECORD_DETAIL_PAGE);
      EXPECT_EQ(reg(R_T0), 0u);
      log.push_back("detail pages " + n(reg(R_A2)) + " " + n(reg(R_A3)));
    });
    fake_fn(lt::box_toggle_step::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A2), 0u);
      log.push_back("toggle " + n(reg(R_A1)));
    });
    fake_fn(lt::equip_set_apply::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      log.push_back("apply " + at(reg(R_A1)));
    });
    fake_fn(lt::equipment_apply::address, [this] {
      EXPECT_EQ(reg(R_A0), ITEM_SCREEN);
      log.push_back("commit");
    });
    // Only the low byte of the answer counts. With pending at 0 the full register is still 0x100,
    // and the wait must end all the same.
    fake_fn(lt::word_is_nonzero::address, [this] {
      EXPECT_EQ(reg(R_A0), QUEUE);
      reg(R_V0) = 0x100 | pending;
    });
    fake_fn(lt::own_character_refresh::address, [this] {
      EXPECT_EQ(reg(R_A0), ITEM_SCREEN);
      log.push_back("refresh");
    });
  }

  // Enters the screen directly in the given state, as if earlier calls had led there. The ones in
  // the high half of the button argument check that the screen masks it to 16 bits.
  u32 run(u32 buttons, u32 state) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SCREEN_STEP, state);
    log.clear();
    reg(R_A0) = RECORD;
    reg(R_A1) = 0xFFFF0000 | buttons;
    call(lt::set_list_screen::address);
    return reg(R_V0);
  }
};

TEST_F(SetListScreenTest, CrossOpensTheSetInAWorkingCopy) {
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_EDIT_LINE, 4);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_VIEW, 2);
  // Triangle is held as well to show that cross is tested first: the set opens and no delete
  // question is asked.
  EXPECT_EQ(run(CROSS | TRIANGLE, 0), 0u);
  EXPECT_EQ(log, (Log{"copy copy set3 32", "sound 0 19"}));
  EXPECT_EQ(psp_load_u16(copy()), 7u);
  // The last of the set's 32 bytes is the twentieth colour, 0x30 + 19 = 0x43, so the whole record
  // was copied.
  EXPECT_EQ(psp_load_u8(copy() + 31), 0x30u + 19);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_EDIT_LINE), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_VIEW), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1u);
  EXPECT_EQ(code(), 29u);
}

TEST_F(SetListScreenTest, AnEmptySetGoesStraightToItsWeapon) {
  // The parts still hold 10 to 14. A set counts as empty by its weapon alone.
  fill_set(set(SLOT), 0xFFFF);
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_ENTRY_POSITION, 9);
  psp_store_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE, 5);
  EXPECT_EQ(run(CROSS, 0), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 2u);
  EXPECT_EQ(psp_load_u16(RECORD + BOX_SCREEN_RECORD_ENTRY_POSITION), 0u);
  // The code is left as it was, because the piece list chooses its own code on its next call.
  EXPECT_EQ(code(), 5u);

  // Triangle on an empty set only steps the slots.
  EXPECT_EQ(run(TRIANGLE, 0), static_cast<u32>(page_result));
  EXPECT_EQ(log, (Log{"slots 4096 20", "view 4096"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
}

TEST_F(SetListScreenTest, TriangleAsksToDeleteASet) {
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_VIEW, 1);
  EXPECT_EQ(run(TRIANGLE, 0), 0u);
  EXPECT_EQ(log, (Log{"sound 0 19"}));
  EXPECT_EQ(code(), 46u);
  // The delete question opens on no, so a second press of cross cannot delete the set by accident.
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_CHOICE), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_VIEW), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 6u);
}

// When the set cursor moves, the preview is redone and the view input is skipped. Otherwise the
// view input's answer becomes the return value, which is how circle, 0x2000, gets out to close the
// sub-screen. The other states return 0.
TEST_F(SetListScreenTest, TheSlotsStepOrThePageInputAnswers) {
  moved = 1;
  EXPECT_EQ(run(0x20, 0), 0u);
  EXPECT_EQ(log, (Log{"slots 32 20", "summary 3"}));
  moved = 0;
  page_result = CIRCLE;
  EXPECT_EQ(run(CIRCLE, 0), static_cast<u32>(CIRCLE));
  EXPECT_EQ(log, (Log{"slots 8192 20", "view 8192"}));
}

TEST_F(SetListScreenTest, CrossOnAPieceLineNeedsPiecesOfItsKind) {
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_EDIT_LINE, 2);
  // Only the detail bit, 0x8, may be cleared: 0x0F becomes 0x07.
  psp_store_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS, 0x0F);
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_ENTRY_POSITION, 5);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_DETAIL_PAGE, 2);
  EXPECT_EQ(run(CROSS, 1), 0u);
  EXPECT_EQ(log, (Log{"count 1", "sound 0 19"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 2u);
  EXPECT_EQ(psp_load_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS), 0x07u);
  EXPECT_EQ(psp_load_u16(RECORD + BOX_SCREEN_RECORD_ENTRY_POSITION), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_DETAIL_PAGE), 0u);

  // The count is compared as signed, so 0xFFFFFFFF is -1 and refused just like 0. An unsigned test
  // would open an empty list.
  for (u32 none : {0u, 0xFFFFFFFFu}) {
    pieces = none;
    EXPECT_EQ(run(CROSS, 1), 0u);
    EXPECT_EQ(log, (Log{"count 1", "sound 0 21"}));
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1u);
  }
}

TEST_F(SetListScreenTest, TheDoneLineStoresAFittingCopy) {
  fill_set(copy(), 8);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_EDIT_LINE, 6);
  // Starts on no to show that the done line puts the choice back on yes for the question that
  // follows.
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, 1);
  EXPECT_EQ(run(CROSS, 1), 0u);
  EXPECT_EQ(log, (Log{"sound 0 19", "class check 0", "copy set3 copy 32"}));
  EXPECT_EQ(psp_load_u16(set(SLOT)), 8u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 4u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_CHOICE), 0u);
  EXPECT_EQ(code(), 34u);

  // A failed test leaves the slot alone and only asks. The slot keeps weapon 8 from the run above
  // while the copy holds 9.
  class_ok = 0;
  fill_set(copy(), 9);
  EXPECT_EQ(run(CROSS, 1), 0u);
  EXPECT_EQ(log, (Log{"sound 0 19", "class check 0"}));
  EXPECT_EQ(psp_load_u16(set(SLOT)), 8u);  // not stored yet
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 3u);
  EXPECT_EQ(code(), 32u);
}

TEST_F(SetListScreenTest, TheEditListMovesItsCursorOrDropsTheCopy) {
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_EDIT_LINE, 6);
  // After the view input the screen goes on with the buttons that call returns, not with those
  // passed in, so the fake must hand the button back.
  page_result = 0x40;
  EXPECT_EQ(run(0x40, 1), 0u);
  EXPECT_EQ(log, (Log{"view 64", "lines 64 7"}));
  EXPECT_EQ(code(), 30u);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_EDIT_LINE, 0);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_VIEW, 2);  // the third page holds no lines
  EXPECT_EQ(run(0x40, 1), 0u);
  EXPECT_EQ(log, (Log{"view 64"}));
  EXPECT_EQ(code(), 29u);

  page_result = CIRCLE;
  EXPECT_EQ(run(CIRCLE, 1), 0u);
  // No copy is logged, so the slot is untouched, and the preview is redone from slot 3 in place of
  // the working copy.
  EXPECT_EQ(log, (Log{"view 8192", "sound 0 20", "summary 3"}));
  EXPECT_EQ(code(), 28u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
}

TEST_F(SetListScreenTest, APickedPieceGoesIntoTheCopy) {
  fill_set(copy(), 7);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_EDIT_LINE, 0);  // the weapon line
  psp_store_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS, 0x08);
  EXPECT_EQ(run(CROSS, 2), 0u);
  EXPECT_EQ(log, (Log{"index 0 0", "fits 40", "sound 0 19", "summary -1"}));
  EXPECT_EQ(psp_load_u16(copy()), 40u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1u);
  EXPECT_EQ(psp_load_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS), 0u);
  EXPECT_EQ(code(), 29u);

  psp_store_u8(RECORD + BOX_SCREEN_RECORD_EDIT_LINE, 3);  // part 2
  EXPECT_EQ(run(CROSS, 2), 0u);
  EXPECT_EQ(psp_load_u16(copy() + EQUIP_SET_ARMOUR + 4), 40u);
  EXPECT_EQ(run(CROSS, 2), 0u);  // the part the copy holds comes out
  EXPECT_EQ(psp_load_u16(copy() + EQUIP_SET_ARMOUR + 4), 0xFFFFu);

  // A refused piece ends the call before anything is stored, so the player stays in the list and
  // the copy keeps what it had.
  fits = 0;
  EXPECT_EQ(run(CROSS, 2), 0u);
  EXPECT_EQ(log, (Log{"index 3 0", "fits 40", "sound 0 21"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 2u);
}

TEST_F(SetListScreenTest, ThePieceListHasPagesOfSeven) {
  // The expected page count and row count are the limits handed to the input routines. For 15
  // pieces, 15 / 7 = 2 with 1 left over, so the last page is 2, three pages are offered, and page
  // 2 has one row. For 14 nothing is left over, so the last page is 1 and two pages are offered.
  struct Case {
    u32 count, position;
    s32 page_move;
    u32 pages_given, rows_given, position_after;
  } const cases[] = {
      {14, 3, 0, 2, 7, 3},    // two full pages
      {15, 14, 0, 3, 1, 14},  // a third page of one row
      {15, 9, 0, 3, 7, 9},
      {15, 9, 1, 3, 0, 14},   // a new page starts at its first row
      {6, 2, 0, 1, 6, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count * 100 + c.position);
    pieces = c.count;
    page_move = c.page_move;
    psp_store_u16(RECORD + BOX_SCREEN_RECORD_ENTRY_POSITION, c.position);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_EDIT_LINE, 1);
    run(0x10, 2);
    // Entry 0 of the log is the count call, so the page input comes second.
    EXPECT_EQ(log.at(1), "page " + std::to_string(c.position / 7) + " of " + std::to_string(c.pages_given));
    if (c.page_move == 0) {
      EXPECT_EQ(log.at(2), "row " + std::to_string(c.position % 7) + " of " + std::to_string(c.rows_given));
    } else {
      // A page change resets the row and skips the row input, so the next call is the piece
      // lookup. From 9, page 1 becomes 2 and the position 2 * 7 + 0 = 14.
      EXPECT_EQ(log.at(2), "index 1 " + std::to_string(c.position_after));
    }
    EXPECT_EQ(psp_load_u16(RECORD + BOX_SCREEN_RECORD_ENTRY_POSITION), c.position_after);
  }
  pieces = 15;
  page_move = 0;
  row_move = 1;
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_ENTRY_POSITION, 9);
  run(0x40, 2);
  // Position 9 is page 1, row 2. One row down gives 1 * 7 + 3 = 10.
  EXPECT_EQ(psp_load_u16(RECORD + BOX_SCREEN_RECORD_ENTRY_POSITION), 10u);
}

TEST_F(SetListScreenTest, TheGuideNamesWhatCrossWouldDo) {
  fill_set(copy(), 7);
  psp_store_u16(copy() + EQUIP_SET_ARMOUR + 2, 40);  // part 1 holds the piece
  struct Case {
    u32 line, fits, code;
  } const cases[] = {{0, 1, 35}, {0, 0, 12}, {2, 1, 38}, {3, 1, 36}, {3, 0, 41}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line * 10 + c.fits);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_EDIT_LINE, c.line);
    fits = c.fits;
    run(0, 2);
    EXPECT_EQ(code(), c.code);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 2u);
  }
}

TEST_F(SetListScreenTest, CircleLeavesThePieceListByTheCopysWeapon) {
  fill_set(copy(), 7);
  run(CIRCLE, 2);
  EXPECT_EQ(log.back(), "sound 0 20");
  EXPECT_EQ(code(), 29u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1u);
  // With no weapon in the copy there is no edit list to go back to, since an empty set came here
  // directly from the set list.
  psp_store_u16(copy(), 0xFFFF);
  run(CIRCLE, 2);
  EXPECT_EQ(code(), 28u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
}

TEST_F(SetListScreenTest, ThePiecesDetailView) {
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_DETAIL_PAGE, 2);
  EXPECT_EQ(run(SQUARE, 2), 0u);
  EXPECT_EQ(log.back(), "sound 0 17");
  EXPECT_EQ(psp_load_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS), 0x08u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_DETAIL_PAGE), 0u);

  // Each row gives the page before, the page count and the page after. A page past the end is
  // pulled back to the last one before the paging input runs: page 5 of 2 becomes 1. The detail
  // flag set by square above is still on for these runs.
  const u32 cases[][3] = {{0, 3, 0}, {2, 3, 2}, {3, 3, 2}, {5, 2, 1}};
  for (const auto& c : cases) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_DETAIL_PAGE, c[0]);
    detail_pages = c[1];
    EXPECT_EQ(run(0x0200, 2), 0u);
    EXPECT_EQ(log.back(), "detail pages 512 " + std::to_string(c[1]));
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_VIEW_PAGES), c[1]);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_DETAIL_PAGE), c[2]);
  }
  // With the detail view open, circle closes just that view and the piece list stays. The same
  // button leaves the list once the view is closed.
  for (u32 b : {CIRCLE, SQUARE}) {
    psp_store_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS, 0x08);
    EXPECT_EQ(run(b, 2), 0u);
    EXPECT_EQ(log.back(), "sound 0 20");
    EXPECT_EQ(psp_load_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS), 0u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 2u);
  }
}

TEST_F(SetListScreenTest, TheUnfittingPartsQuestion) {
  EXPECT_EQ(run(0x20, 3), 0u);
  EXPECT_EQ(log, (Log{"toggle 32"}));
  EXPECT_EQ(run(CROSS, 3), 0u);
  // On yes the check gets the slot's address where the done line passed 0, and no separate copy is
  // made.
  EXPECT_EQ(log, (Log{"toggle 16384", "class check set3", "sound 0 19"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 4u);
  EXPECT_EQ(code(), 34u);

  EXPECT_EQ(run(CIRCLE, 3), 0u);  // circle on yes moves to no
  EXPECT_EQ(log, (Log{"toggle 8192", "sound 0 23"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_CHOICE), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 3u);
  // Either button on no returns to the edit list with the done line's code, and the working copy
  // can be edited further.
  for (u32 b : {CIRCLE, CROSS}) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, 1);
    EXPECT_EQ(run(b, 3), 0u);
    EXPECT_EQ(log.back(), "sound 0 20");
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1u);
    EXPECT_EQ(code(), 30u);
  }
}

TEST_F(SetListScreenTest, TheEquipQuestionAndItsWait) {
  EXPECT_EQ(run(0x80, 4), 0u);
  EXPECT_EQ(log, (Log{"summary 3", "toggle 128"}));
  EXPECT_EQ(run(CROSS | CIRCLE, 4), 0u);  // cross decides
  // The set is applied before the item screen commits it, and both come after the state has moved
  // on to the wait.
  EXPECT_EQ(log, (Log{"summary 3", "toggle 24576", "sound 1 137", "sound 0 19", "apply set3", "commit"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 5u);
  EXPECT_EQ(code(), 18u);

  pending = 1;
  // The wait reads no buttons. While the request is pending, cross changes nothing and makes no
  // logged call.
  EXPECT_EQ(run(CROSS, 5), 0u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 5u);
  pending = 0;
  EXPECT_EQ(run(0, 5), 0u);
  EXPECT_EQ(log, (Log{"refresh"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
  EXPECT_EQ(code(), 28u);
}

TEST_F(SetListScreenTest, NoOrCircleLeavesTheQuestions) {
  // The equip and delete questions share the code that handles no and circle, so both must give
  // the same results.
  for (u32 state : {4u, 6u}) {
    SCOPED_TRACE(state);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, 0);
    EXPECT_EQ(run(CIRCLE, state), 0u);
    EXPECT_EQ(log.back(), "sound 0 23");
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_CHOICE), 1u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), state);
    for (u32 b : {CIRCLE, CROSS}) {
      psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, 1);
      // Cleared so that the 28 below can only come from this run.
      psp_store_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE, 0);
      EXPECT_EQ(run(b, state), 0u);
      EXPECT_EQ(log.back(), "sound 0 20");
      EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
      EXPECT_EQ(code(), 28u);
      // Backing out of either question leaves the stored set as it was.
      EXPECT_EQ(psp_load_u16(set(SLOT)), 7u);
    }
  }
}

TEST_F(SetListScreenTest, YesDeletesTheSet) {
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, 0);
  fill_set(set(SLOT + 1), 0x1234);  // the next set is not touched
  EXPECT_EQ(run(CROSS, 6), 0u);
  // The preview comes after the clearing, so it describes the emptied slot.
  EXPECT_EQ(log, (Log{"toggle 16384", "clear set3 0 32", "summary 3", "sound 0 19"}));
  // Zeroing is not enough, because a piece value of 0 does not mean empty. The six halfwords are
  // the weapon and the five parts.
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(psp_load_u16(set(SLOT) + 2 * k), 0xFFFFu);
  for (u32 p = 0; p < 5; ++p) {
    const u32 c = set(SLOT) + EQUIP_SET_COLOURS + 4 * p;
    EXPECT_EQ(psp_load_u32(c), 0xFFFFFF00u);  // {0x00, 0xFF, 0xFF, 0xFF}
  }
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
  EXPECT_EQ(code(), 28u);
  EXPECT_EQ(psp_load_u16(set(SLOT + 1)), 0x1234u);
}

TEST_F(SetListScreenTest, AStateOutsideTheTableDoesNothing) {
  // State 7 is the first value past the seven-entry table, so the screen must return before
  // reading a jump address. The answer is 0 even with circle held, so the sub-screen is not
  // closed.
  EXPECT_EQ(run(CIRCLE, 7), 0u);
  EXPECT_TRUE(log.empty());
}

}  // namespace
