// The point shop menu's state machine.
#include "game/lobby_task/progress_conversation/point_shop_menu_test_fixture.h"

namespace {

using namespace point_shop_test;

// Drives list_menu_update one frame at a time with its helpers faked, so what is tested is the
// choice of the next state, the fields set on the way and the order of the calls. A test puts the
// menu in a state, picks the answer of that state's input or timer, and compares the log.
class ListMenuUpdateTest : public PointShopMenuTest {
 protected:
  void SetUp() override {
    PointShopMenuTest::SetUp();
    // One fake serves all six functions because a frame asks at most one of them. The answer means
    // 0 decided, 3 back and anything else undecided for the inputs, and 1 finished for the timer.
    for (const u32 a : std::vector<u32>{lt::list_menu_top_input::address, lt::list_menu_timer_step::address,
                  lt::list_menu_offer_input::address, lt::list_menu_yes_no_input::address,
                  lt::list_menu_item_input::address, lt::list_menu_count_input::address}) {
      logged_line(a, "input", {}, [this] {
        EXPECT_EQ(reg(R_A0), STATE);
        reg(R_V0) = answer;
      });
    }
    answering(lt::list_menu_offers_build::address, "offers");
    answering(lt::list_menu_items_build::address, "items");
    answering(lt::list_menu_offer_buy::address, "buy_offer");
    answering(lt::list_menu_item_buy::address, "buy_item");
    answering(lt::list_menu_draw_dispatch::address, "draw");
    // The returned address carries the message id, so the stored text pointer shows which message
    // was chosen.
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = MESSAGE_BASE + (reg(R_A1) & 0xFFFF);
    });
  }
  // Stores the state before every frame, so a call does not depend on where the last one ended.
  // Flags, message and the other fields do carry over.
  u32 update(u8 state, u32 input) {
    set_byte(LIST_MENU_STATE_STATE, state);
    answer = input;
    run(lt::list_menu_update::address);
    return reg(R_V0);
  }
  static u32 message() { return psp_load_u32(STATE + LIST_MENU_STATE_MESSAGE_TEXT); }
  static u32 flags_word() { return psp_load_u16(STATE + LIST_MENU_STATE_FLAGS); }
  static u32 counter() { return psp_load_u16(STATE + LIST_MENU_STATE_TRANSITION_COUNTER); }
};

// The first frame asks for no input: it resets the cursor, moves on to state 1 and draws.
TEST_F(ListMenuUpdateTest, InitOpensTheTopPage) {
  set_byte(LIST_MENU_STATE_TOP_CURSOR, 2);
  EXPECT_EQ(update(0, 0), 2u);
  EXPECT_EQ(lines(), (Log{"draw"}));
  EXPECT_EQ(byte(LIST_MENU_STATE_TOP_ROW_COUNT), 3u);
  EXPECT_EQ(byte(LIST_MENU_STATE_TOP_CURSOR), 0u);
  EXPECT_EQ(byte(LIST_MENU_STATE_STATE), 1u);
}

// State 10 is the first without an entry in the jump table. Such values must skip the table
// lookup, and the state byte stays as it is.
TEST_F(ListMenuUpdateTest, OutOfRangeStatesOnlyDraw) {
  for (u8 s : {10, 11, 0x80, 0xFF}) {
    EXPECT_EQ(update(s, 0), 2u);
    EXPECT_EQ(lines(), (Log{"draw"}));
    EXPECT_EQ(byte(LIST_MENU_STATE_STATE), s);
  }
}

// Rows 0 and 1 open a page through state 2, row 2 starts the talk in state 6. The cursor is read
// as signed, so 0xFF is -1 and matches no row, just like 3. Back returns 3 without drawing and
// leaves the state at 1.
TEST_F(ListMenuUpdateTest, TopPageRows) {
  struct Case {
    u8 cursor;
    u32 input;
    u32 result;
    Log log;
    u8 state;
  };
  const Case cases[] = {
      {0, 3, 3, {"input"}, 1},  // left: not drawn
      {0, 2, 2, {"input", "draw"}, 1},
      {0, 1, 2, {"input", "draw"}, 1},
      {0, 0, 2, {"input", "offers", "draw"}, 2},
      {1, 0, 2, {"input", "items", "draw"}, 2},
      {2, 0, 2, {"input", "page:31,0", "draw"}, 6},
      {3, 0, 2, {"input", "draw"}, 1},
      {0xFF, 0, 2, {"input", "draw"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor * 10 + c.input);
    // The fields start at nonzero values, so a reset can be told from a field left alone. Page
    // index 0x102 has both bytes set, which shows that the whole halfword is cleared.
    set_byte(LIST_MENU_STATE_TOP_CURSOR, c.cursor);
    set_byte(LIST_MENU_STATE_CURSOR_ROW, 5);
    set_byte(LIST_MENU_STATE_DETAIL_LEVEL, 2);
    psp_store_u16(STATE + LIST_MENU_STATE_PAGE_INDEX, 0x102);
    psp_store_u32(STATE + LIST_MENU_STATE_SELECTED_INDEX, 21);
    psp_store_u16(STATE + LIST_MENU_STATE_TRANSITION_COUNTER, 0);
    EXPECT_EQ(update(1, c.input), c.result);
    EXPECT_EQ(lines(), c.log);
    EXPECT_EQ(byte(LIST_MENU_STATE_STATE), c.state);
    const bool opened = c.state == 2;
    EXPECT_EQ(counter(), opened ? 6u : 0u);
    EXPECT_EQ(byte(LIST_MENU_STATE_CURSOR_ROW), opened ? 0u : 5u);
    EXPECT_EQ(psp_load_u16(STATE + LIST_MENU_STATE_PAGE_INDEX), opened ? 0u : 0x102u);
    EXPECT_EQ(psp_load_u32(STATE + LIST_MENU_STATE_SELECTED_INDEX), opened ? 0u : 21u);
    // The detail level belongs to the item page; opening the offers leaves it at 2.
    EXPECT_EQ(byte(LIST_MENU_STATE_DETAIL_LEVEL), opened && c.cursor == 1 ? 0u : 2u);
  }
}

// Only a timer answer of exactly 1 ends the wait; 0 and 2 keep it going. State 2 then goes to the
// offers for top row 0 and to the items for any other row, while state 3 returns to the top page
// whatever the row.
TEST_F(ListMenuUpdateTest, TransitionWaits) {
  const struct {
    u8 state, cursor;
    u32 timer;
    u8 next;
  } cases[] = {{2, 0, 1, 4}, {2, 1, 1, 7}, {2, 2, 1, 7}, {2, 0, 0, 2}, {2, 0, 2, 2},
               {3, 0, 1, 1}, {3, 1, 0, 3}};
  for (const auto& c : cases) {
    set_byte(LIST_MENU_STATE_TOP_CURSOR, c.cursor);
    EXPECT_EQ(update(c.state, c.timer), 2u);
    EXPECT_EQ(lines(), (Log{"input", "draw"}));
    EXPECT_EQ(byte(LIST_MENU_STATE_STATE), c.next) << int(c.state) << " " << c.timer;
  }
}

TEST_F(ListMenuUpdateTest, OfferPageAndItsQuestion) {
  // An unrelated flag is set beforehand: showing and hiding the question may change bit 0 and
  // nothing else.
  psp_store_u16(STATE + LIST_MENU_STATE_FLAGS, 0x8000);
  set_byte(LIST_MENU_STATE_YES_NO_CHOICE, 1);
  EXPECT_EQ(update(4, 0), 2u);
  EXPECT_EQ(lines(), (Log{"input", "draw"}));
  EXPECT_EQ(byte(LIST_MENU_STATE_STATE), 5u);
  EXPECT_EQ(message(), MESSAGE_BASE + 0x12);
  EXPECT_EQ(byte(LIST_MENU_STATE_YES_NO_CHOICE), 0u);
  EXPECT_EQ(flags_word(), 0x8001u);
  // Still deciding.
  for (u32 r : {1u, 2u}) {
    EXPECT_EQ(update(5, r), 2u);
    EXPECT_EQ(byte(LIST_MENU_STATE_STATE), 5u);
    EXPECT_EQ(flags_word(), 0x8001u);
  }
  // No: back to the page with its message.
  EXPECT_EQ(update(5, 3), 2u);
  EXPECT_EQ(lines(), (Log{"input", "draw"}));
  EXPECT_EQ(byte(LIST_MENU_STATE_STATE), 4u);
  EXPECT_EQ(flags_word(), 0x8000u);
  EXPECT_EQ(message(), MESSAGE_BASE + 0x10);
  // Yes: bought and rebuilt.
  psp_store_u16(STATE + LIST_MENU_STATE_FLAGS, 0xFFFF);
  // On yes the update stores no message itself but leaves that to the rebuild, which is faked
  // here, so the marker 0x77 must survive. On no there is no rebuild, and the update stores the
  // page message directly.
  psp_store_u32(STATE + LIST_MENU_STATE_MESSAGE_TEXT, 0x77);
  EXPECT_EQ(update(5, 0), 2u);
  EXPECT_EQ(lines(), (Log{"input", "buy_offer", "offers", "draw"}));
  EXPECT_EQ(byte(LIST_MENU_STATE_STATE), 4u);
  EXPECT_EQ(flags_word(), 0xFFFEu);
  EXPECT_EQ(message(), 0x77u);
  // Refused and undecided rows stay; back leaves through the transition.
  for (u32 r : {1u, 2u}) {
    EXPECT_EQ(update(4, r), 2u);
    EXPECT_EQ(byte(LIST_MENU_STATE_STATE), 4u);
  }
  EXPECT_EQ(update(4, 3), 2u);
  EXPECT_EQ(byte(LIST_MENU_STATE_STATE), 3u);
  EXPECT_EQ(counter(), 6u);
}

TEST_F(ListMenuUpdateTest, ItemPageQuantityAndQuestion) {
  // A quantity left from an earlier purchase must not carry over: entering the quantity step sets
  // it to 1.
  set_byte(LIST_MENU_STATE_QUANTITY, 9);
  EXPECT_EQ(update(7, 0), 2u);
  EXPECT_EQ(byte(LIST_MENU_STATE_STATE), 8u);
  EXPECT_EQ(byte(LIST_MENU_STATE_QUANTITY), 1u);
  EXPECT_EQ(message(), MESSAGE_BASE + 0x1A);
  for (u32 r : {1u, 2u}) {
    EXPECT_EQ(update(7, r), 2u);
    EXPECT_EQ(byte(LIST_MENU_STATE_STATE), 7u);
    EXPECT_EQ(update(8, r), 2u);
    EXPECT_EQ(lines(), (Log{"input", "draw"}));
    EXPECT_EQ(byte(LIST_MENU_STATE_STATE), 8u);
    EXPECT_EQ(update(9, r), 2u);
    EXPECT_EQ(byte(LIST_MENU_STATE_STATE), 9u);
  }
  // Circle on the quantity rebuilds the list and keeps the row.
  set_byte(LIST_MENU_STATE_CURSOR_ROW, 4);
  // Going back steps the state from 8 to 7 without the position reset that the top page does, so
  // the player returns to the same row.
  EXPECT_EQ(update(8, 3), 2u);
  EXPECT_EQ(lines(), (Log{"input", "items", "draw"}));
  EXPECT_EQ(byte(LIST_MENU_STATE_STATE), 7u);
  EXPECT_EQ(byte(LIST_MENU_STATE_CURSOR_ROW), 4u);
  // The quantity taken asks the question.
  set_byte(LIST_MENU_STATE_YES_NO_CHOICE, 1);
  psp_store_u16(STATE + LIST_MENU_STATE_FLAGS, 0x10);
  EXPECT_EQ(update(8, 0), 2u);
  EXPECT_EQ(byte(LIST_MENU_STATE_STATE), 9u);
  EXPECT_EQ(message(), MESSAGE_BASE + 0x12);
  EXPECT_EQ(byte(LIST_MENU_STATE_YES_NO_CHOICE), 0u);
  EXPECT_EQ(flags_word(), 0x11u);
  // No at the question leads to the item page in state 7 and not back to the quantity, and the
  // list is rebuilt although nothing was bought.
  EXPECT_EQ(update(9, 3), 2u);
  EXPECT_EQ(lines(), (Log{"input", "items", "draw"}));
  EXPECT_EQ(byte(LIST_MENU_STATE_STATE), 7u);
  EXPECT_EQ(flags_word(), 0x10u);
  psp_store_u16(STATE + LIST_MENU_STATE_FLAGS, 0x11);
  // The purchase must come before the rebuild, so that the row statuses are worked out from the
  // points and room left afterwards.
  EXPECT_EQ(update(9, 0), 2u);
  EXPECT_EQ(lines(), (Log{"input", "buy_item", "items", "draw"}));
  EXPECT_EQ(byte(LIST_MENU_STATE_STATE), 7u);
  EXPECT_EQ(flags_word(), 0x10u);
  // Circle on the page.
  EXPECT_EQ(update(7, 3), 2u);
  EXPECT_EQ(byte(LIST_MENU_STATE_STATE), 3u);
  EXPECT_EQ(counter(), 6u);
}

// While talk_update answers nonzero the menu stays in state 6 and is still drawn. Even 3, which
// means back elsewhere, does not end it; zero returns to the top page.
TEST_F(ListMenuUpdateTest, TalkRowWaitsForTheTalkToClose) {
  for (u32 r : {1u, 2u, 3u}) {
    EXPECT_EQ(update(6, r), 2u);
    EXPECT_EQ(lines(), (Log{"talk_update", "draw"}));
    EXPECT_EQ(byte(LIST_MENU_STATE_STATE), 6u);
  }
  EXPECT_EQ(update(6, 0), 2u);
  EXPECT_EQ(byte(LIST_MENU_STATE_STATE), 1u);
}

}  // namespace
