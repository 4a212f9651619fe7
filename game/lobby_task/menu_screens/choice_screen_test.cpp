// The mode-45 choice conversation: its states through the state table, the close, the counter
// test and the drawing step.
#include "game/lobby_task/menu_screens/talk_screen_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/menu_context.h"

namespace {

using namespace talk_screen_test;

// The record lies inside the lobby block, so the tests reach its bytes through RECORD and the
// fields around it through LOBBY.
constexpr u32 RECORD = LOBBY + 0x12BA8;
constexpr u32 TEXTS = 0x08CD0000;
// One routine address for each of the states 0 to 6. SetUp writes them as consecutive words at
// CHOICE_STATE_CASES, which makes 7 the first state without an entry.
constexpr u32 ROUTINES[7] = {0x09a93094, 0x09a930f0, 0x09a9317c, 0x09a93208, 0x09a9325c, 0x09a93280, 0x09a93290};

class ChoiceScreenTest : public TalkScreenTest {
 protected:
  void SetUp() override {
    TalkScreenTest::SetUp();
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    for (u32 i = 0; i < 7; ++i) psp_store_u32(CHOICE_STATE_CASES + 4 * i, ROUTINES[i]);
    on(lt::choice_option_input::address, RECORD, "input");
    on(lt::choice_pay::address, RECORD, "pay");
    on(lt::ctl_request_mode53::address, LOBBY, "mode 53");
    // The panel's a1 goes into its log line because it tells the two panel states apart: 8000c040
    // while the options are open, 80808080 while the confirmation is.
    logged_line(lt::choice_panel_draw::address, "panel", [this](const guest_call& c) {
      return c.name + " " + hex(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
    });
    // The line carries a1 and then the menu's draw layer byte as it stands at the moment of the
    // call. "layer 1 menu 10" therefore also proves that the byte was set to 10 before the text
    // layer was changed.
    logged_line(eb::text_set_layer::address, "layer", {}, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
      note(" " + std::to_string(reg(R_A1)) + " menu " +
                    std::to_string(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER)));
    });
    on(eb::ui_emit_2d_state::address, MENU, "2d");
    on(eb::value_box_draw::address, MENU, "counter");
  }
  // One frame of the update routine begun in state s. The state it leaves behind is read back with
  // state().
  Log step(u32 s) { return frame(lt::choice_screen_update::address, RECORD, s); }
  static u32 state() { return psp_load_u8(RECORD); }
};

TEST_F(ChoiceScreenTest, OpeningAndOffer) {
  // With flag 97 answering 1 the opening shows page 13 and goes to state 6 without drawing. With 0
  // it shows page 5, goes to state 1 and draws in the same frame.
  for (auto [done, want, next] : {std::tuple{1u, Log{"talk", "flag? 97", "page 13"}, 6u},
                                  {0u, Log{"talk", "flag? 97", "page 5", "layer 1 menu 10", "2d", "counter"}, 1u}}) {
    answers["flag? 97"] = {done};
    EXPECT_EQ(step(0), want);
    EXPECT_EQ(state(), next);
  }
  // The offer: declined, the farewell; taken, the options at 300 or more, else page 9.
  struct Case {
    // In the offer 3 declines and 0 accepts, while 2 leaves the conversation in state 1 with no
    // page change.
    u32 answer;
    // Signed on purpose: -300 is stored as 0xFFFFFED4, which an unsigned comparison with 300 would
    // take for a large enough balance.
    s32 counter;
    Log want;
    u32 next;
  } const cases[] = {
      {3, 0, {"update", "page 8", "layer 1 menu 10", "2d", "counter"}, 4},
      {0, 300, {"update", "page 11", "panel 8000c040", "counter"}, 2},
      {0, 299, {"update", "page 9", "layer 1 menu 10", "2d", "counter"}, 4},
      {0, -300, {"update", "page 9", "layer 1 menu 10", "2d", "counter"}, 4},
      {2, 300, {"update", "layer 1 menu 10", "2d", "counter"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    answers["update"] = {c.answer};
    psp_store_u32(STATE + GAME_STATE_BALANCE, static_cast<u32>(c.counter));
    // A nonzero start value makes the clearing of this byte visible. It must become 0 when the
    // options open (state 2) and stay 2 on the other ways out.
    psp_store_u8(RECORD + 2, 2);
    // Zeroed for each case, so the 10 in the layer line has to come from this step and not from
    // the one before.
    psp_store_u8(MENU + MENU_CONTEXT_DRAW_LAYER, 0);
    EXPECT_EQ(step(1), c.want);
    EXPECT_EQ(state(), c.next);
    EXPECT_EQ(psp_load_u8(RECORD + 2), c.next == 2 ? 0u : 2u);
  }
}

TEST_F(ChoiceScreenTest, PickShowsThePageAndConfirms) {
  // The picked text number is 11: it is looked up as "text 11", and the show call then receives
  // TEXT + 11.
  psp_store_u16(LOBBY + 60, 11);
  struct Case {
    u32 answer;
    Log tail;
    u32 next;
  } const cases[] = {
      {3, {"page 8", "layer 1 menu 10", "2d", "counter"}, 4},
      {0, {"page 10", "panel 80808080", "counter"}, 3},
      {2, {"panel 8000c040", "counter"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    answers["input"] = {c.answer};
    // Starting from 5 keeps the three outcomes distinct: 5 is untouched, 0 is cleared, and
    // 0xFFFFFFFF is set on the way to the confirmation.
    psp_store_u32(LOBBY + 52, 5);
    // These three lines come first whatever the answer is, so the text is shown again on each
    // frame of state 2.
    Log want = {"text 11", "show " + hex(TEXT + 11), "input"};
    want.insert(want.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(step(2), want);
    EXPECT_EQ(state(), c.next);
    // Page 10 clears the word as well, so 0xFFFFFFFF on entering state 3 also shows that it is
    // written after the page call.
    EXPECT_EQ(psp_load_u32(LOBBY + 52), c.next == 3 ? 0xFFFFFFFFu : c.next == 4 ? 0u : 5u);  // a page call clears it
  }
}

TEST_F(ChoiceScreenTest, ConfirmationFarewellAndHandOver) {
  struct Case {
    // In state 3 an answer of 3 returns to the options, 0 pays and moves to state 5, and 2 keeps
    // waiting. States 4 and 6 close on 0, but only state 4 draws while it waits.
    u32 state, answer;
    Log want;
    u32 next;
  } const cases[] = {
      {3, 3, {"update", "page 11", "panel 8000c040", "counter"}, 2},
      {3, 0, {"update", "pay"}, 5},
      {3, 2, {"update", "panel 80808080", "counter"}, 3},
      {4, 0, {"update", "camera"}, 0},
      {4, 3, {"update", "layer 1 menu 10", "2d", "counter"}, 4},
      {6, 0, {"update", "camera"}, 0},
      {6, 2, {"update"}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.answer));
    answers["update"] = {c.answer};
    // Closing clears the mode and the byte at +8, so both are put back before each case.
    psp_store_u32(LOBBY, 45);
    psp_store_u8(LOBBY + 8, 1);
    EXPECT_EQ(step(c.state), c.want);
    EXPECT_EQ(state(), c.next);
    // State 0 is reached here only by closing, which must also leave 20 in the halfword at +26.
    if (c.next == 0) {
      EXPECT_EQ(psp_load_u32(LOBBY), 0u);
      EXPECT_EQ(psp_load_u8(LOBBY + 8), 0u);
      EXPECT_EQ(psp_load_u16(LOBBY + 26), 20u);
    }
  }
  // State 5 asks for mode 53 and nothing else: no text update, no drawing and no change of state.
  EXPECT_EQ(step(5), (Log{"mode 53"}));
  EXPECT_EQ(state(), 5u);
}

// Called on its own the close hands back the caller's registers.
TEST_F(ChoiceScreenTest, CloseCalledDirectly) {
  psp_store_u32(LOBBY, 45);
  psp_store_u8(LOBBY + 8, 1);
  // The log holds the camera line without the "update" that precedes it when state 4 leads to the
  // close.
  EXPECT_EQ(frame(lt::choice_close::address, RECORD, 4), (Log{"camera"}));
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(psp_load_u32(LOBBY), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY + 8), 0u);
  EXPECT_EQ(psp_load_u16(LOBBY + 26), 20u);
}

TEST_F(ChoiceScreenTest, OutOfRangeStatesDrawNothing) {
  // 7 is the first value past the table. 0x80 and 0xFF would be negative as signed bytes and would
  // slip under an upper bound alone.
  for (u32 s : {7u, 0x7Fu, 0x80u, 0xFFu}) {
    EXPECT_EQ(step(s), Log{}) << s;
    EXPECT_EQ(state(), s);
  }
}

TEST_F(ChoiceScreenTest, DrawingStepByState) {
  struct Case {
    u32 state;
    Log want;
  } const cases[] = {
      {1, {"layer 1 menu 10", "2d", "counter"}}, {2, {"panel 8000c040", "counter"}}, {3, {"panel 80808080", "counter"}},
      {4, {"layer 1 menu 10", "2d", "counter"}}, {0, {}}, {5, {}}, {6, {}}, {0xFF, {}},
  };
  for (const Case& c : cases) {
    psp_store_u8(RECORD, c.state);
    psp_store_u8(MENU + MENU_CONTEXT_DRAW_LAYER, 0);
    clear_log();
    reg(R_A0) = RECORD;
    // Called without the update routine, so the log holds the drawing lines alone.
    call(lt::choice_screen_draw::address);
    EXPECT_EQ(lines(), c.want) << c.state;
  }
}

TEST_F(ChoiceScreenTest, ResetAndCounter) {
  // All ones beforehand show how much the reset clears: 0xFFFF0000 afterwards means bytes 0 and 1
  // are zeroed while bytes 2 and 3 keep their values.
  psp_store_u32(RECORD, 0xFFFFFFFF);
  reg(R_A0) = RECORD;
  call(lt::choice_record_reset::address);
  EXPECT_EQ(psp_load_u32(RECORD), 0xFFFF0000u);
  // 300 itself is enough and 299 is not. 0x80000000 counts as negative and fails.
  for (auto [counter, want] : {std::pair{300u, 1u}, {299u, 0u}, {9999999u, 1u}, {0x80000000u, 0u}, {0u, 0u}}) {
    psp_store_u32(STATE + GAME_STATE_BALANCE, counter);
    call(lt::counter_at_least_300::address);
    EXPECT_EQ(reg(R_V0), want) << counter;
  }
}

}  // namespace
