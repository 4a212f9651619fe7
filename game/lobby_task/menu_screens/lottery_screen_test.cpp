// The lottery conversation screen: its states through the state table, the use award, the close
// and the pending test.
#include "game/lobby_task/menu_screens/talk_screen_test_fixture.h"

#include "game_records/eboot/game_state.h"

namespace {

using namespace talk_screen_test;

// Drives the conversation screen one frame at a time and checks the calls it makes and the state
// byte it leaves. step() runs lottery_screen_update from a chosen state, which jumps through the
// state table filled in SetUp to the real state blocks. The routines those blocks call are fakes
// that log a line and, where a result matters, return the value a test put in answers under that
// line. A frame's log ends with the draw call whatever the state did.
constexpr u32 RECORD = LOBBY + 0x12C5C;
// Entry addresses of the state blocks, indexed by state number; the order must match the states,
// since the update jumps to entry 4 * state of the table.
constexpr u32 ROUTINES[9] = {0x09a945dc, 0x09a94704, 0x09a94768, 0x09a947f8, 0x09a94884,
                             0x09a948e8, 0x09a9490c, 0x09a94938, 0x09a94964};

class LotteryScreenTest : public TalkScreenTest {
 protected:
  void SetUp() override {
    TalkScreenTest::SetUp();
    for (u32 i = 0; i < 9; ++i) psp_store_u32(LOTTERY_STATE_CASES + 4 * i, ROUTINES[i]);
    // Menu setup, list input and payment are replaced so that only the transitions are under test.
    // lottery_pending, lottery_close and lottery_record_reset are not replaced here and run for
    // real.
    for (auto [address, name] : {std::pair{u32{lt::lottery_option_menu_setup::address}, "option setup"},
                                 {u32{lt::lottery_tier_menu_setup::address}, "tier setup"},
                                 {u32{lt::lottery_option_input::address}, "option input"},
                                 {u32{lt::lottery_tier_input::address}, "tier input"},
                                 {u32{lt::lottery_pay_and_pick::address}, "pay"}}) {
      on(address, RECORD, name);
    }
    on(lt::lottery_screen_draw::address, RECORD, "draw");
    // The reward check and hand-out are called without arguments, so these two fakes check none.
    logged_line(lt::lottery_reward_due::address, "due?", {}, [this] {  respond(); });
    logged_line(lt::lottery_give_reward::address, "give", {}, [this] {  respond(); });
    on(lt::ctl_request_mode60::address, LOBBY, "mode 60");
    on(lt::ctl_request_mode61::address, LOBBY, "mode 61");
    // The question mark logs a test of the bit and the exclamation mark below logs setting it, so
    // the order of the two can be compared.
    logged_line(eb::save_mask64_test_bit::address, "bit?", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      respond();
    });
    logged_line(eb::save_mask64_set_bit::address, "bit!", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      respond();
    });
    logged_line(eb::ui_request_push::address, "ui", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2)) + " " + std::to_string(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      respond();
    });
  }
  Log step(u32 s) { return frame(lt::lottery_screen_update::address, RECORD, s); }
  static u32 state() { return psp_load_u8(RECORD); }
};

// The opening takes the first match of pending value, due reward, first visit and plain offer; the
// first case has all of the first three and still gets page 10 alone. The award needs its bit
// clear and a counter of at least 100, so 99 stops after the bit test. Pending 0x100 has a zero
// low byte and shows that the whole halfword counts.
TEST_F(LotteryScreenTest, OpeningPicksThePendingPageFirst) {
  struct Case {
    u32 pending, due, visited, bit, uses;
    Log want;
    u32 next;
  } const cases[] = {
      {1, 1, 0, 0, 100, {"talk", "page 10", "bit? 42", "bit! 42", "ui 7 42 0", "draw"}, 7},
      {0x100, 0, 1, 0, 255, {"talk", "page 10", "bit? 42", "bit! 42", "ui 7 42 0", "draw"}, 7},
      {1, 0, 1, 0, 99, {"talk", "page 10", "bit? 42", "draw"}, 7},
      {1, 0, 1, 1, 100, {"talk", "page 10", "bit? 42", "draw"}, 7},
      {0, 1, 0, 0, 0, {"talk", "due?", "page 12", "draw"}, 6},
      {0, 0, 0, 0, 0, {"talk", "due?", "flag? 62", "flag! 62", "page 15", "draw"}, 5},
      {0, 0, 1, 0, 0, {"talk", "due?", "flag? 62", "page 2", "draw"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    psp_store_u16(STATE + GAME_STATE_LOTTERY_PENDING, c.pending);
    psp_store_u8(STATE + GAME_STATE_FLAGGED_ROLL_COUNTER, c.uses);
    answers["due?"] = {c.due};
    answers["flag? 62"] = {c.visited};
    answers["bit? 42"] = {c.bit};
    Log want = c.want;
    // Keeps only the answers this path asks for: without a pending value the bit is not tested,
    // with one neither the reward nor the flag is asked, and a due reward ends the path before the
    // flag.
    if (c.pending == 0) answers.erase("bit? 42");
    if (c.pending != 0) answers.erase("due?"), answers.erase("flag? 62");
    if (c.pending == 0 && c.due == 1) answers.erase("flag? 62");
    EXPECT_EQ(step(0), want);
    EXPECT_EQ(state(), c.next);
    answers.clear();
  }
}

// Answer 0 confirms, 3 is the second choice and 2 decides nothing. States 5 to 8 act on 0 alone.
// Closing from 5 or 6 returns the state to 0, while 7 and 8 send their mode request and keep their
// state.
TEST_F(LotteryScreenTest, TalkStatesActOnTheirAnswers) {
  struct Case {
    u32 state, answer;
    Log want;
    u32 next;
  } const cases[] = {
      {1, 3, {"update", "page 8", "draw"}, 5},
      {1, 0, {"update", "option setup", "page 5", "draw"}, 2},
      {1, 2, {"update", "draw"}, 1},
      {4, 3, {"update", "page 6", "draw"}, 3},
      {4, 0, {"update", "pay", "page 7", "draw"}, 8},
      {4, 2, {"update", "draw"}, 4},
      {5, 0, {"update", "camera", "draw"}, 0},
      {5, 3, {"update", "draw"}, 5},
      {6, 0, {"update", "give", "camera", "draw"}, 0},
      {6, 2, {"update", "draw"}, 6},
      {7, 0, {"update", "mode 60", "draw"}, 7},
      {7, 3, {"update", "draw"}, 7},
      {8, 0, {"update", "mode 61", "draw"}, 8},
      {8, 2, {"update", "draw"}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.answer));
    answers["update"] = {c.answer};
    EXPECT_EQ(step(c.state), c.want);
    EXPECT_EQ(state(), c.next);
  }
}

TEST_F(LotteryScreenTest, ListsShowTheirPageWholeEveryFrame) {
  // The halfword at +60 selects the text, which gives the "text 5" and TEXT + 5 lines expected
  // below.
  psp_store_u16(LOBBY + 60, 5);
  struct Case {
    // Backing out of the tier list goes to page 5 with no "option setup" line; running the setup
    // again there could lose the kept cursor.
    u32 state, answer;
    Log tail;
    u32 next;
  } const cases[] = {
      {2, 3, {"page 8", "draw"}, 5},
      {2, 0, {"tier setup", "page 6", "draw"}, 3},
      {2, 2, {"draw"}, 2},
      {3, 3, {"page 5", "draw"}, 2},
      {3, 0, {"page 9", "draw"}, 4},
      {3, 2, {"draw"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.answer));
    const std::string input = c.state == 2 ? "option input" : "tier input";
    answers[input] = {c.answer};
    // Starts the typing counter away from -1, so a -1 found afterwards was written during this
    // frame.
    psp_store_u32(LOBBY + 52, 7);
    // The page is shown before the input is read, even in a frame whose input leaves the list.
    Log want = {"text 5", "show " + hex(TEXT + 5), input};
    want.insert(want.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(step(c.state), want);
    EXPECT_EQ(state(), c.next);
    // The confirmation page shows whole: the typing counter -1 after the page call.
    if (c.next == 4) {
      EXPECT_EQ(psp_load_u32(LOBBY + 52), 0xFFFFFFFFu);
    }
  }
}

// 9 is the first value past the table; such states must not be used as an index, so the frame
// skips the jump, draws and leaves the byte alone.
TEST_F(LotteryScreenTest, OutOfRangeStatesOnlyDraw) {
  for (u32 s : {9u, 0x7Fu, 0x80u, 0xFFu}) {
    SCOPED_TRACE(s);
    EXPECT_EQ(step(s), (Log{"draw"}));
    EXPECT_EQ(state(), s);
  }
}

// The mode, the byte at +8 and the record's state start non-zero, so the zeros checked afterwards
// must have been written by the close.
TEST_F(LotteryScreenTest, CloseEndsTheConversation) {
  psp_store_u32(LOBBY, 58);
  psp_store_u8(LOBBY + 8, 1);
  psp_store_u8(RECORD, 5);
  reg(R_A0) = RECORD;
  call(lt::lottery_close::address);
  EXPECT_EQ(lines(), (Log{"camera"}));
  EXPECT_EQ(psp_load_u32(LOBBY), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY + 8), 0u);
  EXPECT_EQ(psp_load_u16(LOBBY + 26), 20u);
  EXPECT_EQ(state(), 0u);
}

TEST_F(LotteryScreenTest, ResetAndPending) {
  psp_store_u32(RECORD, 0xFFFFFFFF);
  reg(R_A0) = RECORD;
  call(lt::lottery_record_reset::address);
  // Only bytes 0 and 1 are cleared; in little-endian order they are the low half of the word, so
  // 0xFFFF0000 shows that bytes 2 and 3 survive.
  EXPECT_EQ(psp_load_u32(RECORD), 0xFFFF0000u);
  for (auto [pending, want] : {std::pair{0u, 0u}, {1u, 1u}, {0x8000u, 1u}, {0xFFFFu, 1u}}) {
    psp_store_u16(STATE + GAME_STATE_LOTTERY_PENDING, pending);
    // Fills the next halfword, so a 32-bit read would wrongly report a pending value of 0 as set.
    psp_store_u16(STATE + GAME_STATE_LOTTERY_PENDING + 2, 0xFFFF);
    call(lt::lottery_pending::address);
    EXPECT_EQ(reg(R_V0), want) << pending;
  }
}

}  // namespace
