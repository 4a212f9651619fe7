// The item offer conversation (mode 43): its states through the state table, the close and the
// drawing step.
#include "game/lobby_task/menu_screens/talk_screen_test_fixture.h"

namespace {

using namespace talk_screen_test;

// Steps the offer conversation one frame at a time and compares the calls it makes, the state it
// ends in and the fields it writes. The state table in guest memory is filled first, since the
// routine loads its jump target from there. A test then queues the answer of the faked talk or
// list function under its log name and calls step() with the state to run. The drawing step comes
// after the state block in the same frame, so a "list" line reflects the new state, not the one
// the frame began with.
constexpr u32 RECORD = LOBBY + 0x12B58;
constexpr u32 PROGRESS = 0x08CD0000;
// The index is the state number, so the order must match the states 0 to 5.
constexpr u32 ROUTINES[6] = {0x09a93bc4, 0x09a93c40, 0x09a93cc0, 0x09a93d44, 0x09a93d98, 0x09a93dbc};

class OfferScreenTest : public TalkScreenTest {
 protected:
  // The entry count returned by the faked list builder, which state 0 stores at +12.
  u32 held = 0;
  void SetUp() override {
    TalkScreenTest::SetUp();
    psp_store_u32(GAME_SUB_PROGRESS_PTR, PROGRESS);
    for (u32 i = 0; i < 6; ++i) psp_store_u32(OFFER_STATE_CASES + 4 * i, ROUTINES[i]);
    on(lt::offer_list_input::address, RECORD, "input");
    on(lt::offer_take_one::address, RECORD, "take");
    on(lt::offer_confirm_text::address, RECORD, "confirm text");
    on(lt::ctl_request_mode51::address, LOBBY, "mode 51");
    logged_line(lt::talk_update_choice::address, "choice", {}, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      EXPECT_EQ(reg(R_A1), 0u);
      // Answers with the value that the test queued under "choice".
      respond();
    });
    logged_line(eb::item_stock_list_build::address, "collect", {}, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), u32{OFFER_ITEM_IDS});
      EXPECT_EQ(reg(R_A2), 7u);
      EXPECT_EQ(reg(R_A3), RECORD + 16);
      reg(R_V0) = held;
    });
    logged_line(game::game_sub::item_detail_panel_draw::address, "list", [this](const guest_call& c) {
      // The line shows the cursor as a signed number, the colour in hex and the entry count from
      // t1.
      return c.name + " " + std::to_string(static_cast<s32>(c.arg(1))) + " " + hex(c.arg(2)) + " " +
                    std::to_string(c.arg(5));
    }, [this] {
      EXPECT_EQ(reg(R_A0), PROGRESS);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), RECORD + 16);
    });
  }
  Log step(u32 s) { return frame(lt::offer_screen_update::address, RECORD, s); }
  static u32 state() { return psp_load_u8(RECORD); }
};

// The list is built before the flag is tested, so the count is stored on both paths. No "list"
// line follows, because states 1 and 4 draw nothing.
TEST_F(OfferScreenTest, OpeningCollectsTheHeldItems) {
  for (auto [done, want, next] : {std::tuple{1u, Log{"talk", "collect", "flag? 64", "page 13"}, 4u},
                                  {0u, Log{"talk", "collect", "flag? 64", "page 5"}, 1u}}) {
    held = 3;
    answers["flag? 64"] = {done};
    EXPECT_EQ(step(0), want);
    EXPECT_EQ(state(), next);
    EXPECT_EQ(psp_load_u32(RECORD + 12), 3u);
  }
}

// Answer 0 means confirmed, 3 declined, and 2 leaves the state as it is. The count is compared
// signed, so 0xFFFFFFFF is -1 and leads to the page for nothing held, just as 0 does.
TEST_F(OfferScreenTest, QuestionListAndFarewell) {
  struct Case {
    u32 state, answer, count;
    Log want;
    u32 next;
  } const cases[] = {
      {1, 3, 2, {"update", "page 9"}, 4},
      {1, 0, 2, {"update", "page 8", "list 0 8000c040 2"}, 2},
      {1, 0, 0, {"update", "page 10"}, 4},
      {1, 0, 0xFFFFFFFF, {"update", "page 10"}, 4},
      {1, 2, 2, {"update"}, 1},
      {4, 0, 2, {"update", "camera"}, 0},
      {4, 3, 2, {"update"}, 4},
      {5, 0, 2, {"mode 51"}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.answer) + " " + std::to_string(c.count));
    // State 5 requests the next mode without calling talk_update, so it gets no answer.
    if (c.state != 5) answers["update"] = {c.answer};
    psp_store_u32(RECORD + 12, c.count);
    // A nonzero mode beforehand makes the zero expected after the close a real write.
    psp_store_u32(LOBBY, 43);
    psp_store_u8(RECORD + 2, 9);  // the last list's cursor: the list starts again at row 0
    EXPECT_EQ(step(c.state), c.want);
    EXPECT_EQ(state(), c.next);
    if (c.next == 0) {
      EXPECT_EQ(psp_load_u32(LOBBY), 0u);
    }
  }
}

// Accepting a row switches to state 3 within the frame, so the list is already drawn in 80808080.
// Backing out enters state 4, which draws no list.
TEST_F(OfferScreenTest, PickShowsThePageAndDrawsTheList) {
  psp_store_u16(LOBBY + 60, 8);
  psp_store_u32(RECORD + 12, 4);
  psp_store_u8(RECORD + 2, 3);
  struct Case {
    u32 answer;
    Log tail;
    u32 next;
  } const cases[] = {
      {3, {"page 9"}, 4},
      {0, {"page 11", "list 3 80808080 4"}, 3},
      {2, {"list 3 8000c040 4"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    answers["input"] = {c.answer};
    Log want = {"text 8", "show " + hex(TEXT + 8), "input"};
    want.insert(want.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(step(2), want);
    EXPECT_EQ(state(), c.next);
  }
}

// The answer is tested as a whole word, so 0x100 counts although its low byte is 0. Once answered,
// option 0 takes the item, and other values such as 0xFF return to the list.
TEST_F(OfferScreenTest, ConfirmationTakesOrReturns) {
  psp_store_u32(RECORD + 12, 4);
  psp_store_u8(RECORD + 2, 3);
  struct Case {
    u32 answered, choice;
    Log want;
    u32 next;
  } const cases[] = {
      {0, 0, {"confirm text", "choice", "list 3 80808080 4"}, 3},
      {1, 0, {"confirm text", "choice", "take"}, 5},
      {0x100, 0, {"confirm text", "choice", "take"}, 5},
      {1, 1, {"confirm text", "choice", "page 8", "list 3 8000c040 4"}, 2},
      {1, 0xFF, {"confirm text", "choice", "page 8", "list 3 8000c040 4"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.answered) + " " + std::to_string(c.choice));
    answers["choice"] = {c.answered};
    psp_store_u8(LOBBY + 56, c.choice);
    EXPECT_EQ(step(3), c.want);
    EXPECT_EQ(state(), c.next);
    // Going back to the list keeps the chosen row, whereas entering it from the question resets
    // the cursor to 0.
    EXPECT_EQ(psp_load_u8(RECORD + 2), 3u);
  }
}

// Calls the close directly, without a frame around it, so the single log line and the cleared
// fields come from that routine alone.
TEST_F(OfferScreenTest, CloseEndsTheConversation) {
  psp_store_u32(LOBBY, 43);
  psp_store_u8(LOBBY + 8, 1);
  psp_store_u8(RECORD, 4);
  clear_log();
  reg(R_A0) = RECORD;
  call(lt::offer_close::address);
  EXPECT_EQ(lines(), (Log{"camera"}));
  EXPECT_EQ(psp_load_u32(LOBBY), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY + 8), 0u);
  EXPECT_EQ(psp_load_u16(LOBBY + 26), 20u);
  EXPECT_EQ(state(), 0u);
}

// The state is compared unsigned with 6, so 0x80 and 0xFF fail the test even if the byte is
// sign-extended to a negative number. No table entry is read for them, and the drawing step
// accepts only 2 and 3.
TEST_F(OfferScreenTest, OutOfRangeStatesDrawNothing) {
  for (u32 s : {6u, 0x7Fu, 0x80u, 0xFFu}) {
    EXPECT_EQ(step(s), Log{}) << s;
    EXPECT_EQ(state(), s);
  }
}

}  // namespace
