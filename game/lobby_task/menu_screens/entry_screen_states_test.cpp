/*
 * Runs the entry screen's state handlers one frame at a time against logged routines, and compares
 * the calls they make, in order, with an expected list of events. A test opens the screen in a
 * state and mode, sets what the routines answer, plants values in the screen, lobby and session
 * records, then runs a frame and reads back the next state and the bytes touched. One shared
 * answer serves the talk, group, list, form and post steps, so its meaning depends on the state
 * opened. The typing and drawing at the common end leave no event, which is why a waiting frame
 * can equal an empty list.
 */
#include "game/lobby_task/menu_screens/entry_screen_test_fixture.h"

namespace {

using namespace entry_screen_test;

class EntryScreenStatesTest : public EntryScreenTest {
 protected:
  // Returned by the pay routine: 0 means the fee was paid, and anything else takes the funds-short
  // road.
  u32 fee_short = 0;
  // Returned by the download load step: 0 still running, 1 loaded, 2 given up.
  u32 load_answer = 0;
  u32 slots[6] = {};  // the entry record download_slot_entry answers per slot, 0 none
  void SetUp() override {
    EntryScreenTest::SetUp();
    // The pay and the slot routines are the screen's own: their lines name a record not the screen.
    const Line screen_a1 = [](const guest_call& c) {
      // A wrong a0 adds a word to the event, so the comparison of the whole list fails without a
      // separate check in each test.
      return with_a1(c) + (c.arg(0) == SCREEN ? "" : " elsewhere");
    };
    logged_line(lt::entry_fee_pay::address, "pay", screen_a1, [this] { reg(R_V0) = fee_short; });
    logged_line(eb::download_data_load_step::address, "load step", {}, [this] {
      EXPECT_EQ(reg(R_A0), DOWNLOADS);
      reg(R_V0) = load_answer;
    });
    logged_line(lt::download_slot_entry::address, "slot", screen_a1, [this] {
      EXPECT_LT(reg(R_A1), 6u);
      // EXPECT_LT records a failure but does not stop the run, so the index is tested again here
      // to keep a bad slot number from reading past the array.
      reg(R_V0) = reg(R_A1) < 6 ? slots[reg(R_A1)] : 0;
    });
    logged_line(lt::lobby_msg_text::address, "msg", with_a1, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      // An arbitrary text address. The panel routine below expects the same value in a2, which
      // proves that the handler passes the message lookup's result on.
      reg(R_V0) = 0x08E10000;
    });
    // The line carries a1 and a3, the flags and the line count, as in "panel init 2 18"; a0 and a2
    // are checked in the body because they are addresses.
    logged_line(
        gs::text_panel_init::address, "panel init",
        [](const guest_call& c) { return with_a1(c) + " " + num(c.arg(3)); },
        [this] {
          EXPECT_EQ(reg(R_A0), PANEL);
          EXPECT_EQ(reg(R_A2), 0x08E10000u);
        });
  }
};

// The transitions that leave nothing but the state, the events and the talk fields.
struct Case {
  const char* what;
  // The answer is read by the state's own step: 1 is a reply on a talk page, but a finished form
  // in state 9 and a failure acknowledged in state 10. A choice of 0 is yes, 1 is no.
  u32 state, mode, answer, choice;
  bool network;
  Events want;
  u32 next;
};

// Covers the branches that need no more setup than a table row. Rows that close the screen expect
// the state unchanged, since the handler only calls the close routine and sets no state itself.
TEST_F(EntryScreenStatesTest, Transitions) {
  const Case cases[] = {
      {"group list backed out", 3, 0, 3, 0, false, {"group input", "page 6"}, 14},
      {"group list running", 3, 0, 2, 0, false, {"group input"}, 3},
      {"page 1 unanswered", 5, 0, 0, 0, false, {"talk 2"}, 5},
      {"list backed out", 6, 4, 3, 0, false, {"list step"}, 3},
      {"list backed out, mode 5", 6, 5, 3, 0, false, {"list step", "page 6", "sound 3"}, 14},
      {"list running", 6, 0, 2, 0, false, {"list step"}, 6},
      {"price unanswered", 7, 2, 0, 0, false, {"talk 2"}, 7},
      {"price declined", 7, 2, 1, 1, false, {"talk 2", "page 5", "sound 3"}, 13},
      {"network unanswered", 8, 2, 0, 0, false, {"talk 2"}, 8},
      {"network yes", 8, 2, 1, 0, true, {"talk 2", "sound 9"}, 9},
      {"network no", 8, 2, 1, 1, true, {"talk 2", "sound 3"}, 10},
      {"form running", 9, 2, 2, 0, true, {"form step"}, 9},
      {"form running 0", 9, 2, 0, 0, true, {"form step"}, 9},
      {"form done", 9, 2, 1, 0, true, {"form step"}, 10},
      {"posting", 10, 2, 2, 0, true, {"post step"}, 10},
      {"posting failed", 10, 2, 1, 0, true, {"post step", "panel clear", "page 6", "refund"}, 14},
      {"last page", 11, 0, 0, 0, false, {"talk 0"}, 11},
      {"last page answered", 11, 0, 1, 0, false, {"talk 0", "close"}, 11},
      {"short page", 12, 0, 0, 0, false, {"talk 0"}, 12},
      {"short page answered", 12, 0, 1, 0, false, {"talk 0", "page 5"}, 13},
      {"page 5 unanswered", 13, 0, 0, 0, false, {"talk 2"}, 13},
      {"page 5 yes", 13, 0, 1, 0, false, {"talk 2", "sound 9"}, 6},
      {"page 5 no", 13, 0, 1, 1, false, {"talk 2", "page 6", "sound 3"}, 14},
      {"farewell", 14, 0, 0, 0, false, {"talk 0"}, 14},
      {"farewell answered", 14, 0, 1, 1, false, {"talk 0", "close"}, 14},
      {"cancelled page", 19, 0, 0, 0, false, {"talk 0"}, 19},
      {"cancelled page answered", 19, 0, 1, 0, false, {"talk 0", "close"}, 19},
      {"cancel declined", 16, 2, 1, 1, true, {"talk 2", "page 6", "sound 3"}, 14},
      {"cancel modes 0 and 1", 16, 1, 1, 0, true, {"talk 2", "flag clear", "refund", "page 3"}, 14},
      {"cancel offline", 16, 3, 1, 0, false, {"talk 2", "flag clear", "refund", "page 12", "effect 3 29"}, 14},
      {"second cancel unanswered", 17, 2, 0, 0, true, {"talk 2"}, 17},
      {"second cancel declined", 17, 2, 1, 1, true, {"talk 2", "page 6", "sound 3"}, 14},
      {"second cancel", 17, 2, 1, 0, true, {"talk 2", "refund", "session post"}, 18},
      {"load running", 22, 2, 0, 0, false, {"load step"}, 22},
      {"loaded", 22, 2, 0, 0, false, {"load step"}, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.state, c.mode);
    answer = c.answer;
    // The rows "load running" and "loaded" have the same inputs and are told apart by name alone,
    // so renaming "loaded" would make that row run with answer 0 and fail.
    load_answer = std::string(c.what) == "loaded" ? 1 : 0;
    talk_choice(c.choice);
    network(c.network);
    // The step byte starts at 5, a value no handler here writes, so a 0 afterwards can only come
    // from the handler clearing it.
    psp_store_u8(SCREEN + 103, 5);
    EXPECT_EQ(frame(), c.want);
    EXPECT_EQ(state(), c.next);
    // Among these rows the step is cleared on both answers to the network question, on a finished
    // form and on a yes to page 5. States 5 and 21 clear it too, and have their own test below.
    const bool cleared = (c.state == 8 && c.answer != 0) || (c.state == 9 && c.answer == 1) ||
                         (c.state == 13 && c.answer != 0 && c.choice == 0);
    EXPECT_EQ(psp_load_u8(SCREEN + 103), cleared ? 0u : 5u);
  }
}

TEST_F(EntryScreenStatesTest, GroupChoiceReadsTheFileOrLoadsTheDownloads) {
  open(3, 2);
  answer = 0;
  // 11 is the last group read from a file; the download group is 12.
  psp_store_u8(SCREEN + 107, 11);
  EXPECT_EQ(frame(), (Events{"group input", "group file", "page 1"}));
  EXPECT_EQ(state(), 4u);

  // The handler compares with at least 12, not equal to 12, so larger values must take the
  // download road as well.
  for (u32 group : {12u, 13u, 200u}) {
    SCOPED_TRACE(group);
    open(3, 2);
    psp_store_u8(SCREEN + 107, group);
    // A leftover load state of 4 must go back to 0, or the load sequence would resume in the
    // middle instead of starting over.
    psp_store_u32(DOWNLOADS + 12, 4);
    EXPECT_EQ(frame(), Events{"group input"});
    EXPECT_EQ(state(), 22u);
    EXPECT_EQ(psp_load_u32(DOWNLOADS + 12), 0u);
  }
}

TEST_F(EntryScreenStatesTest, GroupFileReadTypesOnUntilTheReadEnds) {
  struct Step {
    // The count is read as signed: 0xFFFFFFFF is -1, the mark for a page shown whole, and a
    // negative value is not advanced.
    u32 typing, pad, busy;
    u32 typing_after, next;
  };
  // The count advances before the pad is looked at, so 7 becomes 8 and CIRCLE or CROSS then
  // overwrites it with -1. Key 0x0010 does neither, and 41 simply becomes 42. The last row steps
  // from the largest positive value to a negative one.
  const Step steps[] = {
      {0, 0, 1, 1, 4},
      {41, 0x0010, 1, 42, 4},
      {0xFFFFFFFF, 0, 1, 0xFFFFFFFF, 4},   // shown whole: no count
      {7, 0x2000, 1, 0xFFFFFFFF, 4},       // CIRCLE shows it whole
      {7, 0x4000, 0, 0xFFFFFFFF, 5},       // CROSS, and the read is done
      {0x7FFFFFFF, 0, 0, 0x80000000, 5},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.typing);
    open(4, 0);
    psp_store_u32(LOBBY + 52, s.typing);
    pad = s.pad;
    read_busy = s.busy;
    EXPECT_EQ(frame(), Events{"read status"});
    EXPECT_EQ(psp_load_u32(LOBBY + 52), s.typing_after);
    EXPECT_EQ(state(), s.next);
  }
}

TEST_F(EntryScreenStatesTest, TheEntryListOpensOnItsFirstEntry) {
  // State 5 gets here through the answered page and state 21 straight from the finished read. Both
  // must reset the same three fields, but only state 5 plays a sound.
  for (u32 from : {5u, 21u}) {
    SCOPED_TRACE(from);
    open(from, 5);
    answer = 1;
    read_busy = 0;
    // Step, cursor and view all start nonzero, so the zeros below show that the handler wrote
    // them.
    psp_store_u8(SCREEN + 103, 3);
    psp_store_u16(SCREEN + 96, 9);
    psp_store_u8(SCREEN + 106, 2);
    const Events want = from == 5 ? Events{"talk 2", "select", "sound 9"} : Events{"read status", "select"};
    EXPECT_EQ(frame(), want);
    EXPECT_EQ(state(), 6u);
    EXPECT_EQ(psp_load_u8(SCREEN + 103), 0u);
    EXPECT_EQ(psp_load_u16(SCREEN + 96), 0u);
    EXPECT_EQ(psp_load_u8(SCREEN + 106), 0u);
  }
  // With the read still pending, state 21 must neither select an entry nor move on.
  open(21, 5);
  read_busy = 1;
  EXPECT_EQ(frame(), Events{"read status"});
  EXPECT_EQ(state(), 21u);
}

TEST_F(EntryScreenStatesTest, BackingOutOfTheListClearsItsCursor) {
  open(6, 0);
  answer = 3;
  psp_store_u16(SCREEN + 96, 5);
  frame();
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(psp_load_u16(SCREEN + 96), 0u);
}

TEST_F(EntryScreenStatesTest, AChosenEntryAsksItsPriceOrShowsTheFreePage) {
  // The fee is compared as signed, so 0xFFFFFFFF counts as -1 and 0x80000000 as the lowest
  // negative number; both get the free page, while 1 is already a price.
  for (auto [fee, page] : {std::pair{1200u, "page 2"}, std::pair{1u, "page 2"}, std::pair{0u, "page 9"},
                           std::pair{0xFFFFFFFFu, "page 9"}, std::pair{0x80000000u, "page 9"}}) {
    SCOPED_TRACE(fee);
    open(6, 2);
    answer = 0;
    psp_store_u32(SCREEN + 108, fee);
    EXPECT_EQ(frame(), (Events{"list step", page}));
    EXPECT_EQ(state(), 7u);
  }
}

// Follows a yes on the price page down each road. The entry flag is set only after the payment
// succeeds, and modes 0 and 1 stop before the copy out and the network question, even in network
// play.
TEST_F(EntryScreenStatesTest, PaymentRoads) {
  struct Road {
    const char* what;
    u32 mode, short_of_funds;
    bool network;
    Events want;
    u32 next;
  };
  const Road roads[] = {
      {"funds short", 2, 1, false, {"talk 2", "pay 1205", "page 7", "sound 7"}, 12},
      {"mode 0", 0, 0, false, {"talk 2", "pay 1205", "flag set", "page 4"}, 11},
      {"mode 1 in network play", 1, 0, true, {"talk 2", "pay 1205", "flag set", "page 4"}, 11},
      {"network play", 2, 0, true, {"talk 2", "pay 1205", "flag set", "copy out", "page 3"}, 8},
      {"mode 5 in network play", 5, 0, true, {"talk 2", "pay 1205", "flag set", "copy out", "page 3"}, 8},
      {"offline", 3, 0, false, {"talk 2", "pay 1205", "flag set", "copy out", "page 8", "effect 3 28"}, 11},
      {"offline mode 5", 5, 0, false,
       {"talk 2", "pay 1205", "flag set", "copy out", "motion 0 116", "page 8", "effect 3 28"}, 11},
  };
  for (const Road& r : roads) {
    SCOPED_TRACE(r.what);
    open(7, r.mode);
    answer = 1;
    talk_choice(0);
    fee_short = r.short_of_funds;
    network(r.network);
    // The entry id reaches the pay routine in a1 and shows up in the event as "pay 1205".
    psp_store_u16(SCREEN + 88, 1205);
    psp_store_u32(SCREEN + 16, 0xDEADBEEF);  // the stack word the effect takes must be 0
    EXPECT_EQ(frame(), r.want);
    EXPECT_EQ(state(), r.next);
  }
}

TEST_F(EntryScreenStatesTest, PostedEntryShowsItsAcceptedPage) {
  struct Posted {
    u32 mode, options;
    Events want;
  };
  // Option values 1 and 2 both give page 4, since the handler only tests for zero. The motion
  // depends on mode 5 alone and comes before the page.
  const Posted cases[] = {
      {2, 0, {"post step", "panel clear", "page 8"}},
      {2, 1, {"post step", "panel clear", "page 4"}},
      {5, 0, {"post step", "panel clear", "motion 0 116", "page 8"}},
      {5, 2, {"post step", "panel clear", "motion 0 116", "page 4"}},
  };
  for (const Posted& c : cases) {
    // Packs both inputs into one number for the trace: 52 is mode 5 with options 2.
    SCOPED_TRACE(c.mode * 10 + c.options);
    open(10, c.mode);
    answer = 0;
    psp_store_u8(SCREEN + 0, c.options);
    EXPECT_EQ(frame(), c.want);
    EXPECT_EQ(state(), 11u);
  }
}

TEST_F(EntryScreenStatesTest, CancelQuestionsIgnoreAnswersWhileBlocked) {
  for (u32 s : {16u, 17u}) {
    SCOPED_TRACE(s);
    open(s, 2);
    answer = 0;
    // One frame takes the block from 20 to 19 and sets the busy flag before the talk step runs.
    psp_store_u16(SCREEN + 100, 20);
    psp_store_u8(LOBBY + 58, 0);
    frame();
    EXPECT_EQ(psp_load_u16(SCREEN + 100), 19u);
    EXPECT_EQ(psp_load_u8(LOBBY + 58), 1u);
    // At 0 the block step returns early; subtracting anyway would wrap the 16-bit counter to
    // 65535. The flag is reset by hand because the block step only ever sets it.
    psp_store_u16(SCREEN + 100, 0);
    psp_store_u8(LOBBY + 58, 0);
    frame();
    EXPECT_EQ(psp_load_u16(SCREEN + 100), 0u);
    EXPECT_EQ(psp_load_u8(LOBBY + 58), 0u);
    EXPECT_EQ(state(), s);
  }
}

TEST_F(EntryScreenStatesTest, SquareTurnsTheViewOnlyWhileTheCancelQuestionIsOpen) {
  open(16, 2);
  answer = 0;
  pad = 0x8000;
  // Three views in a ring: 2 plus 1 reaches the count of 3 and wraps to 0.
  const u32 views[] = {1, 2, 0, 1};
  for (u32 v : views) {
    EXPECT_EQ(frame(), (Events{"talk 2", "sound 6"}));
    EXPECT_EQ(psp_load_u8(SCREEN + 106), v);
  }
  pad = 0x4000;
  EXPECT_EQ(frame(), Events{"talk 2"});
  EXPECT_EQ(psp_load_u8(SCREEN + 106), 1u);
  open(17, 2);
  pad = 0x8000;
  EXPECT_EQ(frame(), Events{"talk 2"});  // the second question has no view
  EXPECT_EQ(psp_load_u8(SCREEN + 106), 1u);
}

TEST_F(EntryScreenStatesTest, NetworkCancelBySessionByteAndOptions) {
  struct Road {
    const char* what;
    u32 session_byte, options;
    Events want;
    u32 next, sound_mark, block;
  };
  // Only session byte 1 leads to a refund or a second question; with 0 or 2 the options are not
  // looked at. When the second question is asked, the refund and the session request wait for its
  // answer in state 17.
  const Road roads[] = {
      {"not the session's own", 0, 1, {"talk 2", "flag clear", "sound 0", "session post"}, 18, 0, 0},
      {"session byte 2", 2, 0, {"talk 2", "flag clear", "sound 0", "session post"}, 18, 0, 0},
      {"posted with options", 1, 1, {"talk 2", "flag clear", "page 11", "sound 0"}, 17, 1, 20},
      {"posted without options", 1, 0, {"talk 2", "flag clear", "refund", "session post"}, 18, 1, 0},
  };
  for (const Road& r : roads) {
    SCOPED_TRACE(r.what);
    open(16, 3);
    answer = 1;
    talk_choice(0);
    network(true);
    psp_store_u8(SESSION + 4822, r.session_byte);
    psp_store_u8(SCREEN + 0, r.options);
    // The mark starts at 7 because every road must write it: 0 first, then 1 on the two roads
    // where the session byte is 1.
    psp_store_u8(SCREEN + 2336, 7);
    psp_store_u16(SCREEN + 100, 0);
    EXPECT_EQ(frame(), r.want);
    EXPECT_EQ(state(), r.next);
    EXPECT_EQ(psp_load_u8(SCREEN + 2336), r.sound_mark);
    EXPECT_EQ(psp_load_u16(SCREEN + 100), r.block);
  }
}

TEST_F(EntryScreenStatesTest, SessionWaitEndsOnTheCancelledPage) {
  open(18, 2);
  // The handler tests the whole request word, so any bit still set keeps it waiting without an
  // event.
  psp_store_u32(SESSION + 4800, 0x400);
  EXPECT_EQ(frame(), Events{});
  EXPECT_EQ(state(), 18u);
  for (u32 mark : {0u, 1u}) {
    SCOPED_TRACE(mark);
    // Opened again on each pass because the pass before left the screen in state 19.
    open(18, 2);
    psp_store_u32(SESSION + 4800, 0);
    psp_store_u8(SCREEN + 2336, mark);
    const Events want = mark ? Events{"panel clear", "effect 3 29", "page 12"} : Events{"panel clear", "page 12"};
    EXPECT_EQ(frame(), want);
    EXPECT_EQ(state(), 19u);
  }
}

TEST_F(EntryScreenStatesTest, ModeFiveOpensItsGroupDirectly) {
  open(20, 5);
  // The group and row bytes start at 4, so that the zeros below prove they were reset for the one
  // group of mode 5.
  psp_store_u8(SCREEN + 107, 4);
  psp_store_u8(SCREEN + 90, 4);
  EXPECT_EQ(frame(), Events{"group file"});
  EXPECT_EQ(state(), 21u);
  EXPECT_EQ(psp_load_u8(SCREEN + 107), 0u);
  EXPECT_EQ(psp_load_u8(SCREEN + 90), 0u);
}

TEST_F(EntryScreenStatesTest, GivingUpTheDownloadsReturnsToTheGroupList) {
  open(22, 2);
  load_answer = 2;
  psp_store_u16(SCREEN + 96, 3);
  EXPECT_EQ(frame(), Events{"load step"});
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(psp_load_u16(SCREEN + 96), 0u);
}

// Slots 1, 4 and 5 must land in places 0, 1 and 2 of the row, at 2048, 2050 and 2052, with the
// gaps closed and the slot order kept.
TEST_F(EntryScreenStatesTest, UsableDownloadSlotsArePackedIntoTheDownloadRow) {
  open(23, 2);
  slots[1] = 0x08E20000;
  slots[4] = 0x08E20100;
  slots[5] = 0x08E20200;
  psp_store_u16(0x08E20000 + 24, 60001);
  psp_store_u16(0x08E20100 + 24, 60004);
  psp_store_u16(0x08E20200 + 24, 60005);
  // Fills the row with a marker; the fourth place at 2054 must keep it, since the scan writes no
  // more ids than it finds and does not clear the rest.
  for (u32 i = 0; i < 6; ++i) psp_store_u16(SCREEN + 2048 + 2 * i, 0xEEEE);
  EXPECT_EQ(frame(), (Events{"slot 0", "slot 1", "slot 2", "slot 3", "slot 4", "slot 5", "page 1"}));
  EXPECT_EQ(state(), 5u);
  EXPECT_EQ(psp_load_u8(SCREEN + 2246), 3u);
  EXPECT_EQ(psp_load_u16(SCREEN + 2048), 60001u);
  EXPECT_EQ(psp_load_u16(SCREEN + 2050), 60004u);
  EXPECT_EQ(psp_load_u16(SCREEN + 2052), 60005u);
  EXPECT_EQ(psp_load_u16(SCREEN + 2054), 0xEEEEu);
}

TEST_F(EntryScreenStatesTest, NoUsableSlotShowsTheNoticeUntilCross) {
  open(23, 2);
  psp_store_u16(DOWNLOAD_NONE_NOTICE_ID, 3012);
  // A stale count of 4 must be overwritten with 0 even when no slot is usable.
  psp_store_u8(SCREEN + 2246, 4);
  EXPECT_EQ(frame(), (Events{"slot 0", "slot 1", "slot 2", "slot 3", "slot 4", "slot 5", "msg 3012",
                             "panel init 2 18"}));
  EXPECT_EQ(state(), 24u);
  EXPECT_EQ(psp_load_u8(SCREEN + 2246), 0u);
  // No key, CIRCLE, SQUARE and one further key all leave the notice up. CIRCLE matters most, as it
  // works like CROSS on the reading page but not here.
  for (u32 key : {0u, 0x2000u, 0x8000u, 0x0040u}) {
    pad = key;
    EXPECT_EQ(frame(), Events{});
    EXPECT_EQ(state(), 24u);
  }
  pad = 0x4000;
  psp_store_u16(SCREEN + 96, 2);
  EXPECT_EQ(frame(), (Events{"panel clear", "sound 6"}));
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(psp_load_u16(SCREEN + 96), 0u);
}

}  // namespace
