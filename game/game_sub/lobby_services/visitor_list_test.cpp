// The lobby menu's visitor list: marking one of visitors 0..2, choosing a visitor to move and its
// target, the confirmation of a move that involves a marked visitor, and the exchange itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/game_sub/lobby_menu_record.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Drives the menu step one frame at a time against faked engine calls, then reads back the result
// in v0, the menu record, the visitor records and the calls logged. The sub-state byte carries a
// move from frame to frame: 0 browses or picks the source, 1 picks the target, 2 asks for
// confirmation, 3 exchanges. Source, target and page stay in the record between steps, so a test
// can enter in the middle of the flow by writing those bytes first. The derived fixtures do this
// for sub-states 1 and 2.
constexpr u32 LOBBY = 0x09B40000, MENU = 0x08D00000, SOUNDS = 0x08D10000;
constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000, LEFT = 0x80, RIGHT = 0x20, UP = 0x10;

// Replaces the input, cursor, sound and text calls with fakes that check their arguments and log
// what the step asked for, so tests can assert on calls that leave no trace in memory.
class VisitorListTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    // Pages start at visitors 0, 3 and 8.
    psp_store_u8(VISITOR_LIST_PAGE_BASES, 0);
    psp_store_u8(VISITOR_LIST_PAGE_BASES + 1, 3);
    psp_store_u8(VISITOR_LIST_PAGE_BASES + 2, 8);
    // The upper half is filled with ones on purpose. The cursor fakes compare a2 with the plain
    // buttons, so a step that passes the pad word on without masking it to 16 bits fails there.
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = 0xFFFF0000 | buttons;
    });
    // Both cursors move by one on UP (rows) or RIGHT (pages) and answer 1 then.
    const auto cursor = [this](u32 key, std::vector<u32>* counts) {
      // The answer is 0x100 or 0x101, so only the low byte tells whether the cursor moved. A step
      // that tested the whole register would take 0x100 for a move and ignore Cross and Circle in
      // every frame.
      return [this, key, counts] {
        EXPECT_EQ(reg(R_A0), MENU);
        EXPECT_EQ(reg(R_A2), buttons);
        counts->push_back(reg(R_A3));
        reg(R_V0) = 0x100;
        if ((reg(R_A2) & key) != 0) {
          // The cursor wraps at the count passed in a3: with five rows, row 4 goes to (4 + 1) % 5
          // = 0.
          psp_store_u8(reg(R_A1), (psp_load_u8(reg(R_A1)) + 1) % reg(R_A3));
          reg(R_V0) = 0x101;
        }
      };
    };
    fake_fn(eb::menu_cursor_input::address, cursor(UP, &row_counts));
    fake_fn(eb::menu_cursor_input_lr::address, cursor(RIGHT, &page_counts));
    fake_fn(lt::lobby_menu_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      sounds.push_back(reg(R_A1));
    });
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A2), 62u);
      for (const u32 r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      // Eight arguments travel in a0..a3 and t0..t3, so the ninth is read from the first word of
      // the caller's stack.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      ++effects;
    });
    // The returned address carries the text number in its low part, so a later copy shows which
    // text was asked for: number 0x1234 gives 0x08E01234.
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = 0x08E00000 + reg(R_A1);
    });
    // Only logs target and source; no bytes are copied, so the made-up text addresses are never
    // read.
    fake_fn(eb::strcpy::address, [this] { copies.push_back({reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::roster_first_flagged::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = marked_found;
    });
  }
  // Runs one frame and returns v0. The sound and count logs start empty each time, but effects and
  // copies add up over the whole test, and the menu record keeps what the previous frame left.
  u32 step(u32 pressed = 0) {
    buttons = pressed;
    sounds.clear();
    row_counts.clear();
    page_counts.clear();
    reg(R_A0) = PARTNER_MENU_STATE;
    call(gs::visitor_list_menu_step::address);
    return reg(R_V0);
  }
  static u32 at(u32 field) { return psp_load_u8(PARTNER_MENU_STATE + field); }
  static void set(u32 field, u32 v) { psp_store_u8(PARTNER_MENU_STATE + field, v); }
  static u32 state(u32 i) { return psp_load_u8(visitor(i) + ROSTER_RECORD_STATE); }
  static void set_state(u32 i, u32 s) { psp_store_u8(visitor(i) + ROSTER_RECORD_STATE, s); }
  // marked_found is the answer of the roster_first_flagged fake: a visitor's address, or 0 when no
  // visitor is marked.
  u32 buttons = 0, effects = 0, marked_found = 0;
  std::vector<u32> sounds, row_counts, page_counts;
  std::vector<std::pair<u32, u32>> copies;
};

// Only variant 1 depends on the page: 3 rows on page 0 and 5 on pages 1 and 2, which covers 3 + 5
// + 5 = 13 visitors. Variants 0 and 2 have 4 rows on whatever page is stored, the fourth being the
// row for no visitor.
TEST_F(VisitorListTest, RowCountsFollowTheVariantAndPage) {
  const struct {
    u32 variant, page, rows;
  } cases[] = {{0, 0, 4}, {0, 2, 4}, {2, 1, 4}, {1, 0, 3}, {1, 1, 5}, {1, 2, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.variant << "/" << c.page);
    set(LOBBY_MENU_RECORD_VARIANT, c.variant);
    set(LOBBY_MENU_RECORD_PAGE, c.page);
    set(LOBBY_MENU_RECORD_ROW, 0);
    EXPECT_EQ(step(UP | CROSS), 2u);  // the row moved: nothing else this frame
    EXPECT_EQ(row_counts, std::vector<u32>{c.rows});
    EXPECT_EQ(at(LOBBY_MENU_RECORD_ROW), 1u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 0u);
    EXPECT_TRUE(sounds.empty());
  }
}

// Sub-state 4 is one past the exchange. The step must answer 2 without asking for cursor input,
// even with Cross down.
TEST_F(VisitorListTest, SubStatesPastTheExchangeOnlyStay) {
  set(LOBBY_MENU_RECORD_SUB_STATE, 4);
  EXPECT_EQ(step(CROSS), 2u);
  EXPECT_TRUE(row_counts.empty());
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 4u);
}

// Bit 0x02 of the state byte is the mark. Choosing row 1 takes it from visitor 0 (0x03 to 0x01)
// and gives it to visitor 1 (0x01 to 0x03), while the other bits stay, as visitor 2's 0x09 shows.
TEST_F(VisitorListTest, MarkingMovesTheMarkAndCopiesTheTexts) {
  set_state(0, 0x03);
  set_state(1, 0x01);
  set_state(2, 0x09);
  psp_store_u8(visitor(1) + ROSTER_RECORD_NAME_NUMBER, 5);
  psp_store_u8(visitor(1) + ROSTER_RECORD_TYPE, 7);
  // Both tables hold 16-bit text numbers, so visitor 1's name number 5 lands at byte 5 * 2 = 10
  // and its type 7 at byte 7 * 2 = 14.
  psp_store_u16(0x09B05300 + 10, 0x1234);
  psp_store_u16(0x09B05480 + 14, 0x0456);
  set(LOBBY_MENU_RECORD_ROW, 1);
  EXPECT_EQ(step(CROSS), 2u);
  EXPECT_EQ(effects, 1u);
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(state(0), 0x01u);
  EXPECT_EQ(state(1), 0x03u);
  EXPECT_EQ(state(2), 0x09u);
  // One pair of copies per pass over visitors 0..2, all of visitor 1's texts.
  ASSERT_EQ(copies.size(), 6u);
  // Copies come in pairs, the name at k and the second text at k + 1, so the loop goes up by two.
  for (u32 k = 0; k < 6; k += 2) {
    EXPECT_EQ(copies[k].first, GAME_STATE + GAME_STATE_COMPANION_NAME);
    EXPECT_EQ(copies[k].second, 0x08E01234u);
    EXPECT_EQ(copies[k + 1].first, GAME_STATE + GAME_STATE_SECOND_NAME);
    EXPECT_EQ(copies[k + 1].second, 0x08E00456u);
  }
}

// Sound 7 is the refusal and sound 0 the acceptance. Row 3 stands for no visitor: it is accepted
// only if a mark is found, and then bit 0x02 is cleared on every marked visitor, 0x07 becoming
// 0x05.
TEST_F(VisitorListTest, RefusedRowsAndTheNoVisitorRow) {
  const struct {
    u32 row, states[3], found, sound, after[3];
  } cases[] = {
      {0, {0x00, 0x01, 0x01}, 0, 7, {0x00, 0x01, 0x01}},  // a free row
      {1, {0x01, 0x03, 0x01}, 0, 7, {0x01, 0x03, 0x01}},  // the row already marked
      {3, {0x01, 0x01, 0x01}, 0, 7, {0x01, 0x01, 0x01}},  // no mark to take off
      {3, {0x03, 0x07, 0x01}, 1, 0, {0x01, 0x05, 0x01}},  // every mark taken off
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    for (u32 i = 0; i < 3; ++i) set_state(i, c.states[i]);
    // Whether a mark exists is answered by the fake and not worked out from the states, so each
    // case must give a found value that agrees with them.
    marked_found = c.found ? visitor(0) : 0;
    set(LOBBY_MENU_RECORD_ROW, c.row);
    EXPECT_EQ(step(CROSS), 2u);
    EXPECT_EQ(sounds, std::vector<u32>{c.sound});
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(state(i), c.after[i]) << i;
  }
  // Neither log is cleared between steps, so these two checks cover all four cases at once.
  EXPECT_EQ(effects, 0u);
  EXPECT_TRUE(copies.empty());
}

// In variant 1, Cross on a row starts a move instead of marking. Row 4 of the last page gives
// index 12, the last of the thirteen visitors.
TEST_F(VisitorListTest, ChoosingTheSourceUsesThePageBase) {
  set(LOBBY_MENU_RECORD_VARIANT, 1);
  set(LOBBY_MENU_RECORD_PAGE, 2);
  set(LOBBY_MENU_RECORD_ROW, 4);
  EXPECT_EQ(step(CROSS), 2u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 1u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_MOVE_SOURCE), 12u);  // 8 + 4
  EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 34u);
  EXPECT_EQ(sounds, std::vector<u32>{0});
}

TEST_F(VisitorListTest, CircleLeavesForTheVariantList) {
  for (const u32 variant : {0u, 1u}) {
    set(LOBBY_MENU_RECORD_VARIANT, variant);
    set(LOBBY_MENU_RECORD_STEP, 4);
    set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 0x0D);
    // RIGHT is held as well to prove the order: Circle leaves before page input is read, so even
    // variant 1, which has pages, logs no page count.
    EXPECT_EQ(step(CIRCLE | RIGHT), 3u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), 2u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0u);
    // The help line follows the variant being left: 12 for variant 0 and 13 for variant 1.
    EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 12 + variant);
    EXPECT_TRUE(page_counts.empty());
    EXPECT_TRUE(sounds.empty());
  }
}

// A page turn puts the row back to 0, since a row number means another visitor on the new page.
// Outside variant 1 the page cursor is not called at all and the stored page stays at 1.
TEST_F(VisitorListTest, OnlyTheMovingListTurnsPages) {
  set(LOBBY_MENU_RECORD_VARIANT, 1);
  set(LOBBY_MENU_RECORD_ROW, 2);
  EXPECT_EQ(step(RIGHT), 2u);
  EXPECT_EQ(page_counts, std::vector<u32>{3});
  EXPECT_EQ(at(LOBBY_MENU_RECORD_PAGE), 1u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_ROW), 0u);
  set(LOBBY_MENU_RECORD_ROW, 2);
  EXPECT_EQ(step(0), 2u);  // no change: the row stays
  EXPECT_EQ(at(LOBBY_MENU_RECORD_ROW), 2u);
  set(LOBBY_MENU_RECORD_VARIANT, 0);
  EXPECT_EQ(step(RIGHT), 2u);
  EXPECT_TRUE(page_counts.empty());
  EXPECT_EQ(at(LOBBY_MENU_RECORD_PAGE), 1u);
}

// Starts in sub-state 1 of variant 1, where the source is already chosen and Cross takes the
// target.
class VisitorTargetTest : public VisitorListTest {
 protected:
  void SetUp() override {
    VisitorListTest::SetUp();
    set(LOBBY_MENU_RECORD_VARIANT, 1);
    set(LOBBY_MENU_RECORD_SUB_STATE, 1);
  }
};

// One frame does one thing: a page turn comes first and ends it, then a row move, and only a frame
// with neither lets Cross take the target. That is why Cross is held here without effect.
TEST_F(VisitorTargetTest, PagesAndRowsMoveBeforeATargetIsTaken) {
  set(LOBBY_MENU_RECORD_MOVE_SOURCE, 1);
  set(LOBBY_MENU_RECORD_ROW, 2);
  EXPECT_EQ(step(RIGHT | CROSS), 2u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_PAGE), 1u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_ROW), 0u);
  EXPECT_TRUE(row_counts.empty());
  EXPECT_EQ(at(LOBBY_MENU_RECORD_MOVE_TARGET), 0u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 1u);
  // The row count is the page's as it was on entry: 3 on page 0, 5 on the others.
  EXPECT_EQ(step(UP | CROSS), 2u);
  EXPECT_EQ(row_counts, std::vector<u32>{5});
  set(LOBBY_MENU_RECORD_PAGE, 0);
  EXPECT_EQ(step(UP), 2u);
  EXPECT_EQ(row_counts, std::vector<u32>{3});
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 1u);
}

// A frame without buttons keeps waiting in sub-state 1. Circle returns to choosing a source and
// writes 0xFF, the value for no visitor, over the old one.
TEST_F(VisitorTargetTest, CircleDropsTheSource) {
  set(LOBBY_MENU_RECORD_MOVE_SOURCE, 1);
  EXPECT_EQ(step(0), 2u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 1u);
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(step(CIRCLE), 2u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 0u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_MOVE_SOURCE), 0xFFu);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 14u);
  EXPECT_EQ(sounds, std::vector<u32>{3});
}

// A question is needed only when a marked visitor would cross the border between 0..2 and the
// rest, in either direction. Otherwise the step goes straight to sub-state 3. In the table, sound
// 99 stands for no sound.
TEST_F(VisitorTargetTest, TheTargetDecidesWhetherToAsk) {
  const struct {
    u32 source, page, row, source_state, target_state, sub, sound;
  } cases[] = {
      {1, 0, 1, 0x01, 0x03, 1, 7},  // onto itself: refused
      {0, 0, 2, 0x03, 0x03, 3, 99},  // marked, but both among 0..2
      {4, 1, 2, 0x01, 0x05, 3, 99},  // neither marked: 3 + 2 = 5
      {0, 1, 0, 0x03, 0x01, 2, 0},  // a marked visitor to index 3
      {9, 0, 2, 0x01, 0x03, 2, 0},  // onto a marked visitor from index 9
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.source << " -> page " << c.page << " row " << c.row);
    set(LOBBY_MENU_RECORD_SUB_STATE, 1);
    set(LOBBY_MENU_RECORD_MOVE_SOURCE, c.source);
    set(LOBBY_MENU_RECORD_PAGE, c.page);
    set(LOBBY_MENU_RECORD_ROW, c.row);
    set(LOBBY_MENU_RECORD_YES_NO, 0);
    set(LOBBY_MENU_RECORD_HELP_LINE, 34);
    // The target is the page base plus the row, as in the step: page 0 row 2 is visitor 2, page 1
    // row 0 is visitor 3.
    const u32 target = psp_load_u8(VISITOR_LIST_PAGE_BASES + c.page) + c.row;
    for (u32 i = 0; i < 13; ++i) set_state(i, 0x01);
    set_state(c.source, c.source_state);
    // In the first case source and target are the same record, so a second write would replace the
    // source state that is checked at the end.
    if (target != c.source) set_state(target, c.target_state);
    EXPECT_EQ(step(CROSS), 2u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_MOVE_TARGET), target);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), c.sub);
    EXPECT_EQ(sounds, c.sound == 99 ? std::vector<u32>{} : std::vector<u32>{c.sound});
    EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), c.sub == 2 ? 15u : 34u);
    // The answer was preset to 0, so reading 1 proves that the question opens with the cursor on
    // No.
    EXPECT_EQ(at(LOBBY_MENU_RECORD_YES_NO), c.sub == 2 ? 1u : 0u);
    EXPECT_EQ(state(c.source), c.source_state);  // nothing is exchanged yet
  }
}

TEST_F(VisitorTargetTest, TheWorkingCopiesTakeEveryMember) {
  // Only the two state bytes decide, but both records are read whole into the frame.
  for (u32 a = STACK_TOP - 0x400; a < STACK_TOP; a += 4) psp_store_u32(a, 0xA5A5A5A5);  // the frame's stale bytes
  // The top bits tell the records apart and the low six bits give the offset, so a byte from the
  // wrong record or place shows up: offset 70 is 0x46 in visitor 5 and 0x86 in visitor 3.
  for (u32 o = 0; o < ROSTER_RECORD_SIZE; ++o) {
    psp_store_u8(visitor(5) + o, 0x40 | (o & 0x3F));
    psp_store_u8(visitor(3) + o, 0x80 | (o & 0x3F));
  }
  // With bit 0x02 clear in both states no question follows, whatever the pattern put there.
  set_state(5, 0x01);
  set_state(3, 0x01);
  set(LOBBY_MENU_RECORD_MOVE_SOURCE, 5);
  set(LOBBY_MENU_RECORD_PAGE, 1);
  set(LOBBY_MENU_RECORD_ROW, 0);
  EXPECT_EQ(step(CROSS), 2u);
  // The step's frame is 480 bytes. The source's copy begins at +32 and the target's at +144, 112
  // bytes later.
  const u32 sp = STACK_TOP - 480;
  // Offset 0 is left out because the state bytes were set to 0x01 after the pattern was written.
  for (u32 o = 1; o < ROSTER_RECORD_SIZE; ++o) {
    // Offsets 23 and 45..47 belong to no member, so a copy made member by member skips them and
    // the stale 0xA5 must remain.
    const bool gap = o == 23 || (o >= 45 && o <= 47);
    ASSERT_EQ(psp_load_u8(sp + 32 + o), gap ? 0xA5u : (0x40 | (o & 0x3F))) << o;
    ASSERT_EQ(psp_load_u8(sp + 144 + o), gap ? 0xA5u : (0x80 | (o & 0x3F))) << o;
  }
}

// Starts at the question with both visitors marked, source 1 with 0x0B and target 6 with 0x07, so
// that a test can see bit 0x02 go or stay on each of them.
class VisitorConfirmTest : public VisitorListTest {
 protected:
  void SetUp() override {
    VisitorListTest::SetUp();
    set(LOBBY_MENU_RECORD_SUB_STATE, 2);
    set(LOBBY_MENU_RECORD_MOVE_SOURCE, 1);
    set(LOBBY_MENU_RECORD_MOVE_TARGET, 6);
    set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 0x05);
    set(LOBBY_MENU_RECORD_HELP_LINE, 15);
    set_state(1, 0x0B);
    set_state(6, 0x07);
  }
};

// Answer 0 is Yes. It clears bit 0x02 on both visitors but exchanges nothing yet: source 1 stays
// recorded because sub-state 3 needs it in the next frame.
TEST_F(VisitorConfirmTest, YesTakesBothMarksOff) {
  set(LOBBY_MENU_RECORD_YES_NO, 0);
  EXPECT_EQ(step(CROSS), 2u);
  EXPECT_EQ(state(1), 0x09u);
  EXPECT_EQ(state(6), 0x05u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 3u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0x05u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_MOVE_SOURCE), 1u);
  EXPECT_TRUE(sounds.empty());
}

// Cross on No and Circle end alike: both indices become 0xFF, the list returns to sub-state 0 and
// the marks stay on.
TEST_F(VisitorConfirmTest, NoAndCircleDropTheMove) {
  for (const u32 pressed : {CROSS, CIRCLE}) {
    SCOPED_TRACE(pressed);
    set(LOBBY_MENU_RECORD_SUB_STATE, 2);
    set(LOBBY_MENU_RECORD_MOVE_SOURCE, 1);
    set(LOBBY_MENU_RECORD_MOVE_TARGET, 6);
    set(LOBBY_MENU_RECORD_YES_NO, 1);
    EXPECT_EQ(step(pressed), 2u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 0u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_MOVE_SOURCE), 0xFFu);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_MOVE_TARGET), 0xFFu);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 14u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0x05u);
    EXPECT_EQ(sounds, std::vector<u32>{3});
    EXPECT_EQ(state(1), 0x0Bu);
    EXPECT_EQ(state(6), 0x07u);
  }
}

// LEFT acts only on No and RIGHT only on Yes, so a press towards the current side makes no sound.
// With both held the cursor changes side once: from 0 LEFT does nothing and RIGHT gives 1, while
// from 1 LEFT gives 0 and RIGHT is not applied on top.
TEST_F(VisitorConfirmTest, TheCursorMovesBetweenYesAndNo) {
  const struct {
    u32 before, pressed, after, sounds;
  } cases[] = {{1, LEFT, 0, 1}, {0, LEFT, 0, 0}, {0, RIGHT, 1, 1}, {1, RIGHT, 1, 0},
               {0, LEFT | RIGHT, 1, 1}, {1, LEFT | RIGHT, 0, 1}, {1, 0, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " " << c.pressed);
    set(LOBBY_MENU_RECORD_YES_NO, c.before);
    EXPECT_EQ(step(c.pressed), 2u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_YES_NO), c.after);
    // Round brackets make this a vector of c.sounds elements of value 1, so a count of 0 expects
    // silence.
    EXPECT_EQ(sounds, std::vector<u32>(c.sounds, 1));
    // Bit 0x10 joins the 0x05 set by the fixture: 0x05 | 0x10 = 0x15.
    EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0x15u);  // asking every frame
    EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 2u);
  }
}

// Sub-state 3 needs no button. It swaps the two records and their setting bytes, then resets the
// move so that the list can be used again.
TEST_F(VisitorListTest, TheExchangeSwapsRecordsAndSettings) {
  for (u32 o = 0; o < ROSTER_RECORD_SIZE; ++o) {
    psp_store_u8(visitor(2) + o, 0x40 | (o & 0x3F));
    psp_store_u8(visitor(7) + o, 0x80 | (o & 0x3F));
  }
  set(LOBBY_MENU_RECORD_SUB_STATE, 3);
  set(LOBBY_MENU_RECORD_MOVE_SOURCE, 7);
  set(LOBBY_MENU_RECORD_MOVE_TARGET, 2);
  // One setting byte per visitor, numbered from 0x10, so after the swap slot 2 must hold 0x17 and
  // slot 7 must hold 0x12.
  for (u32 i = 0; i < 13; ++i) set(LOBBY_MENU_RECORD_SETTING_MIRROR + i, 0x10 + i);
  EXPECT_EQ(step(0), 2u);
  for (u32 o = 0; o < ROSTER_RECORD_SIZE; ++o) {
    const bool gap = o == 23 || (o >= 45 && o <= 47);
    // A member byte changes owner while a gap byte stays: at offset 10 visitor 2 now reads 0x8A,
    // but at offset 23 it still reads its own 0x57.
    ASSERT_EQ(psp_load_u8(visitor(2) + o), (gap ? 0x40u : 0x80u) | (o & 0x3F)) << o;
    ASSERT_EQ(psp_load_u8(visitor(7) + o), (gap ? 0x80u : 0x40u) | (o & 0x3F)) << o;
  }
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SETTING_MIRROR + 2), 0x17u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SETTING_MIRROR + 7), 0x12u);
  // The first three settings must also reach the game state, so slot 2 there follows the swap and
  // reads 0x17 too.
  for (u32 i = 0; i < 3; ++i)
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_RECORD_MARKS + i), at(LOBBY_MENU_RECORD_SETTING_MIRROR + i)) << i;
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 0u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_MOVE_SOURCE), 0xFFu);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_MOVE_TARGET), 0xFFu);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 14u);
  EXPECT_EQ(sounds, std::vector<u32>{0});
}

}  // namespace
