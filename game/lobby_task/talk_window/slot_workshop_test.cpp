// The slot-item side's step: its state table, menus, lists, questions and waits, and the shared
// exit that draws and releases the step's frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/lobby_task/talk_window/workshop_test_fixture.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;
using Log = std::vector<std::string>;

// The address the text stub returns, so a test can tell that the step stored the looked-up text as
// the prompt by comparing the prompt word with it.
constexpr u32 TEXT = 0x09B40000;
// The log lines of the two draw calls at the step's shared exit, in their order: the panels with
// layer 1 in a1, then the menu with layer 2.
const Log DRAW = {"panels a1=1", "layer a1=2"};
constexpr u32 NO_STATE = lt::slot_workshop_frame_end::address;  // states 3 and 7 of the table
// Indexed by state number, so the order is part of the test: entry 8 has to be the commit
// question. SetUp copies fifteen words from here, one for each state the step accepts.
constexpr u32 STATE_ENTRIES[] = {
    lt::slot_workshop_s0_init::address,           lt::slot_workshop_s1_top_menu::address,
    lt::slot_workshop_s2_mode_menu::address,      NO_STATE,
    lt::slot_workshop_s4_wait_list::address,      lt::slot_workshop_s5_wait_back::address,
    lt::slot_workshop_s6_first_list::address,     NO_STATE,
    lt::slot_workshop_s8_commit_confirm::address, lt::slot_workshop_s9_equip_confirm::address,
    lt::slot_workshop_s10_attach_list::address,   lt::slot_workshop_s11_unusable_confirm::address,
    lt::slot_workshop_s12_post_notice::address,   lt::slot_workshop_s13_wait_refresh::address,
    lt::slot_workshop_s14_remove_list::address};

// Takes its log by value, so appending the draw lines leaves the caller's table row as it was. It
// fits each path except a cancelled top menu, which leaves the step before the draw.
Log with_draw(Log calls) {
  calls.insert(calls.end(), DRAW.begin(), DRAW.end());
  return calls;
}

class SlotWorkshopTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    // The step loads its jump target from this table in emulated memory, one four-byte word per
    // state (state 8 reads +32), so the table must be filled before a step with a state below 15
    // runs.
    for (u32 i = 0; i < 15; ++i) psp_store_u32(SLOT_STATE_TABLE + 4 * i, STATE_ENTRIES[i]);
    stub(lt::confirm_cancel_step::address, "menu");
    stub(lt::workshop_top_menu_set::address, "top menu");
    stub(lt::workshop_list_refresh::address, "refresh");
    stub(lt::frame_countdown_step::address, "countdown");
    stub(lt::frame_countdown_step_b::address, "countdown b");
    stub(lt::equip_list_input::address, "list input");
    stub(lt::equip_list_enter_record::address, "enter");
    // The two yes/no routines get different log names because state 8 calls this one and states 9
    // and 11 the sounded one; a mix-up would show in the log.
    stub(lt::yes_no_step::address, "yes no");
    stub(lt::yes_no_step_sounded::address, "yes no sounded");
    stub(lt::equip_list_commit::address, "commit");
    stub(lt::slot_item_view_refresh::address, "view");
    stub(lt::equip_list_view_refresh::address, "list view");
    stub(lt::slot_item_attach_input::address, "attach input");
    stub(lt::slot_item_remove_input::address, "remove input");
    stub(lt::slot_item_attach_check::address, "attach check");
    stub(lt::slot_item_remove_check::address, "remove check");
    // The stubs registered with true are the ones whose expected log lines carry a1, as in "put on
    // a1=9029"; the others log their bare name.
    stub(eb::equip_box_put_on::address, "put on", true);
    stub(lt::equipped_set_apply::address, "apply");
    stub(lt::local_player_equipment_refresh::address, "own refresh");
    stub(lt::word_is_nonzero::address, "busy");
    stub(lt::lobby_menu_sound::address, "sound", true);
    stub(lt::lobby_msg_text::address, "text", true);
    stub(lt::lobby_post_msg::address, "post", true);
    stub(lt::workshop_panels_draw::address, "panels", true);
    stub(lt::menu_layer_panel_draw::address, "layer", true);
    answers["text"] = TEXT;
  }
  u32 step() { return run(lt::slot_workshop_step::address); }
  static void set_state(u32 s) { psp_store_u8(SCREEN + ITEM_SCREEN_STEP, s); }
  static u32 state() { return u8_at(ITEM_SCREEN_STEP); }
  static void set_flags(u32 f) { psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, f); }
  static u32 flags() { return word_at(ITEM_SCREEN_FLAGS); }
  // Writes the cursor byte that state 2 and the later states read as make (0), attach (1) or
  // remove (2). The top menu's own choice is a different byte, ITEM_SCREEN_MODE.
  static void mode(u32 m) { psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, m); }
};

TEST_F(SlotWorkshopTest, StatesWithoutARoutineOnlyDraw) {
  // States 3 and 7 pass the range check and reach the exit through their table words. 15, the
  // first value past the table, and 0xFF fail the check and go to the exit without a table read.
  for (u32 s : {3u, 7u, 15u, 0xFFu}) {
    SCOPED_TRACE(s);
    clear_log();
    set_state(s);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(state(), s);
    EXPECT_EQ(lines(), DRAW);
    // The step reloads a0 from s0 before each draw call, because a callee may change a0; both
    // draws must therefore see the screen.
    EXPECT_EQ(a0_of("panels"), SCREEN);
    EXPECT_EQ(a0_of("layer"), SCREEN);
  }
}

TEST_F(SlotWorkshopTest, InitSetsTheTopMenuAndRunsItInTheSameFrame) {
  set_state(0);
  // 2 is neither the confirm answer (0) nor the cancel answer (3), so the top menu code that state
  // 0 falls into leaves the state at the 1 just stored.
  answers["menu"] = 2;
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(lines(), with_draw({"top menu", "menu"}));
}

TEST_F(SlotWorkshopTest, LeavingTheTopMenuReturnsThreeWithoutDrawing) {
  set_state(1);
  answers["menu"] = 3;
  EXPECT_EQ(step(), 3u);
  // Cancel jumps past the draw straight to the epilogue, so v0 keeps the 3 and the log holds the
  // menu call alone.
  EXPECT_EQ(lines(), (Log{"menu"}));
}

TEST_F(SlotWorkshopTest, ConfirmingTheTopMenuChoosesTheSide) {
  const struct {
    u32 cursor, table, count, quantity, side;
  } cases[] = {{0, FORGE_MODE_MENU_A, 2, 1, 2},
               {1, FORGE_MODE_MENU_B, 2, 1, 2},
               {2, SLOT_MODE_MENU, 3, 9, 3},
               {4, 0xAAAA, 7, 9, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cursor);
    set_state(1);
    // An unrelated bit is set beforehand to show that the level-two bit is added to the flags and
    // does not replace them: 0x200 becomes 0x201.
    set_flags(0x200);
    psp_store_u8(SCREEN + ITEM_SCREEN_MODE, c.cursor);
    mode(2);
    psp_store_u32(SCREEN + ITEM_SCREEN_MENU_DATA, 0xAAAA);
    psp_store_u8(SCREEN + ITEM_SCREEN_MENU_COUNT, 7);
    psp_store_u32(SCREEN + ITEM_SCREEN_QUANTITY, 9);
    psp_store_u8(SCREEN + ITEM_SCREEN_KIND, 9);  // neither side
    psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0x1234);
    answers["menu"] = 0;
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(flags(), 0x201u);
    EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), 0u);
    EXPECT_EQ(u8_at(ITEM_SCREEN_CURSOR_B), 0u);
    EXPECT_EQ(word_at(ITEM_SCREEN_MENU_DATA), c.table);
    EXPECT_EQ(u8_at(ITEM_SCREEN_MENU_COUNT), c.count);
    EXPECT_EQ(word_at(ITEM_SCREEN_QUANTITY), c.quantity);
    EXPECT_EQ(u8_at(ITEM_SCREEN_KIND), c.side);
  }
}

TEST_F(SlotWorkshopTest, MenusStayWhileNoDecisionIsMade) {
  for (u32 s : {1u, 2u}) {
    clear_log();
    set_state(s);
    // Answer 1 is neither confirm nor cancel, so both menus keep their state and only draw.
    answers["menu"] = 1;
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(state(), s);
    EXPECT_EQ(lines(), with_draw({"menu"}));
  }
}

TEST_F(SlotWorkshopTest, TheModeMenuGoesBackOrBuildsTheModesList) {
  set_state(2);
  // Going back must drop only the level-two bit, 0x41 to 0x40, and set the top menu up again
  // before state 1 next runs.
  set_flags(0x41);
  answers["menu"] = 3;
  step();
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(flags(), 0x40u);
  EXPECT_EQ(lines(), with_draw({"menu", "top menu"}));

  for (u32 m : {0u, 1u, 2u}) {
    SCOPED_TRACE(m);
    clear_log();
    set_state(2);
    set_flags(0x1);
    mode(m);
    psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0x1234);
    // Nonzero leftovers of an earlier list, so the zeros expected below prove that confirming a
    // mode starts its list from the top.
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_C, 4);
    psp_store_u32(SCREEN + ITEM_SCREEN_BOX_INDEX, 77);
    psp_store_u16(SCREEN + ITEM_SCREEN_PAGE, 3);
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 30);
    answers["menu"] = 0;
    step();
    // The list refresh runs at once for each of the three modes, but mode 0 then passes through
    // the countdown of state 4 while modes 1 and 2 go straight to the list.
    EXPECT_EQ(state(), m == 0 ? 4u : 6u);
    EXPECT_EQ(flags(), 0x1u);
    EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), 0u);
    EXPECT_EQ(u8_at(ITEM_SCREEN_CURSOR_C), 0u);
    EXPECT_EQ(word_at(ITEM_SCREEN_BOX_INDEX), 0u);
    EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGE), 0u);
    EXPECT_EQ(word_at(ITEM_SCREEN_INDEX), 0u);
    EXPECT_EQ(lines(), with_draw({"menu", "refresh"}));
  }
}

TEST_F(SlotWorkshopTest, WaitsEndWhenTheCountdownRunsOut) {
  const struct {
    u32 state, result, next;
  } cases[] = {{4, 0, 4}, {4, 1, 6}, {4, 2, 4}, {5, 0, 5}, {5, 1, 2}, {5, 3, 5}};
  for (const auto& c : cases) {
    clear_log();
    set_state(c.state);
    const char* name = c.state == 4 ? "countdown" : "countdown b";
    answers[name] = c.result;
    step();
    EXPECT_EQ(state(), c.next);
    EXPECT_EQ(lines(), with_draw({name}));
  }
}

TEST_F(SlotWorkshopTest, TheFirstList) {
  set_state(6);
  // Bit 0x4 is the box list flag. Cancel clears it, 0x14 to 0x10, sets the list kind to 3 and goes
  // to wait state 5, not directly to the menu.
  set_flags(0x14);
  psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE, 4);
  answers["list input"] = 3;
  step();
  EXPECT_EQ(state(), 5u);
  EXPECT_EQ(flags(), 0x10u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE), 3u);
  EXPECT_EQ(lines(), with_draw({"list input"}));

  const struct {
    u32 mode, next, flags, choice;
  } cases[] = {{0, 8, 0x1C, 0}, {1, 10, 0x10, 5}, {2, 14, 0x10, 5}, {3, 6, 0x14, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    clear_log();
    set_state(6);
    set_flags(0x14);
    mode(c.mode);
    psp_store_u8(SCREEN + ITEM_SCREEN_CHOICE, 5);
    psp_store_u32(SCREEN + ITEM_SCREEN_QUANTITY, 7);
    answers["list input"] = 0;
    step();
    EXPECT_EQ(state(), c.next);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(u8_at(ITEM_SCREEN_CHOICE), c.choice);
    EXPECT_EQ(word_at(ITEM_SCREEN_QUANTITY), 1u);
    EXPECT_EQ(lines(), with_draw({"list input", "enter"}));
  }

  clear_log();
  set_state(6);
  answers["list input"] = 1;
  step();
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(lines(), with_draw({"list input"}));
}

TEST_F(SlotWorkshopTest, YesToTheActionGoesOnByTheCommitsVerdict) {
  const struct {
    u32 verdict, next, flags;
    Log calls;
  } cases[] = {{2, 9, 0x8, {"yes no", "commit"}},
               {1, 12, 0, {"yes no", "commit"}},
               {0, 6, 0, {"yes no", "commit", "refresh"}},
               {3, 8, 0, {"yes no", "commit"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.verdict);
    clear_log();
    set_state(8);
    set_flags(0x8);
    psp_store_u8(SCREEN + ITEM_SCREEN_CHOICE, 5);
    answers["yes no"] = 0;
    // The step takes the verdict from a screen byte and not from v0, which is why it is set apart
    // from the answers.
    verdicts["commit"] = c.verdict;
    step();
    EXPECT_EQ(state(), c.next);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(u8_at(ITEM_SCREEN_CHOICE), c.verdict == 2 ? 0u : 5u);
    EXPECT_EQ(lines(), with_draw(c.calls));
  }
}

TEST_F(SlotWorkshopTest, NoToTheActionGoesBackToTheListOfItsMode) {
  const struct {
    u32 mode, next, list_kind;
    Log calls;
  } cases[] = {{2, 14, 3, {"yes no", "view"}},
               {1, 10, 3, {"yes no", "view"}},
               {0, 6, 5, {"yes no", "refresh", "list view"}},
               {3, 8, 5, {"yes no"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    clear_log();
    set_state(8);
    set_flags(0x8);
    mode(c.mode);
    psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE, 5);
    answers["yes no"] = 3;
    step();
    EXPECT_EQ(state(), c.next);
    EXPECT_EQ(flags(), 0u);
    EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE), c.list_kind);
    EXPECT_EQ(lines(), with_draw(c.calls));
  }

  clear_log();
  set_state(8);
  set_flags(0x8);
  // Undecided: the question stays open, with its asking bit still set.
  answers["yes no"] = 2;
  step();
  EXPECT_EQ(state(), 8u);
  EXPECT_EQ(flags(), 0x8u);
}

TEST_F(SlotWorkshopTest, PuttingTheChangedRecordOn) {
  psp_store_u16(PUT_ON_TEXT_ID, 500);
  set_state(9);
  set_flags(0x8);
  // The index is cut to its low 16 bits before the call: 0x12345 becomes 0x2345, the 9029 in the
  // log below.
  psp_store_u32(SCREEN + ITEM_SCREEN_BOX_INDEX, 0x12345);
  answers["yes no sounded"] = 0;
  step();
  EXPECT_EQ(state(), 13u);
  EXPECT_EQ(flags(), 0u);
  EXPECT_EQ(a0_of("put on"), STATE);
  EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), TEXT);
  EXPECT_EQ(lines(), with_draw({"yes no sounded", "sound a1=15", "put on a1=9029", "apply", "text a1=500"}));

  clear_log();
  set_state(9);
  set_flags(0x8);
  // Declining skips the put-on calls and leads to state 12, which posts the notice on the next
  // step.
  answers["yes no sounded"] = 3;
  step();
  EXPECT_EQ(state(), 12u);
  EXPECT_EQ(flags(), 0u);
  EXPECT_EQ(lines(), with_draw({"yes no sounded"}));

  clear_log();
  set_state(9);
  set_flags(0x8);
  answers["yes no sounded"] = 2;
  step();
  EXPECT_EQ(state(), 9u);
  EXPECT_EQ(flags(), 0x8u);
}

TEST_F(SlotWorkshopTest, InnerListsOfAttachAndRemove) {
  const struct {
    u32 state;
    const char *input, *check;
  } lists[] = {{10, "attach input", "attach check"}, {14, "remove input", "remove check"}};
  for (const auto& l : lists) {
    SCOPED_TRACE(l.state);
    clear_log();
    set_state(l.state);
    answers[l.input] = 3;
    step();
    EXPECT_EQ(state(), 6u);
    EXPECT_EQ(lines(), with_draw({l.input, "refresh"}));

    const struct {
      u32 verdict, next, choice, flags;
    } cases[] = {{1, 11, 1, 0x8 | 0x4}, {0, 8, 0, 0x8 | 0x4}, {2, l.state, 5, 0x4}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.verdict);
      clear_log();
      set_state(l.state);
      // 0x10 and 0x40 are the two inner panel flags, cleared on confirm; 0x4 has to survive it.
      set_flags(0x10 | 0x40 | 0x4);
      psp_store_u8(SCREEN + ITEM_SCREEN_CHOICE, 5);
      answers[l.input] = 0;
      verdicts[l.check] = c.verdict;
      step();
      EXPECT_EQ(state(), c.next);
      EXPECT_EQ(flags(), c.flags);
      EXPECT_EQ(u8_at(ITEM_SCREEN_CHOICE), c.choice);
      EXPECT_EQ(lines(), with_draw({l.input, l.check}));
    }

    clear_log();
    set_state(l.state);
    // Without a decision the panel flags must stay, since only a confirmed entry clears them.
    set_flags(0x50);
    answers[l.input] = 1;
    step();
    EXPECT_EQ(state(), l.state);
    EXPECT_EQ(flags(), 0x50u);
    EXPECT_EQ(lines(), with_draw({l.input}));
  }
}

TEST_F(SlotWorkshopTest, TheUnusableQuestion) {
  // Two different ids let the log show which question was looked up.
  psp_store_u16(ATTACH_CONFIRM_TEXT_ID, 61);
  psp_store_u16(REMOVE_CONFIRM_TEXT_ID, 62);
  const struct {
    u32 mode, answer, next, flags, choice, list_kind;
    Log calls;
  } cases[] = {{1, 0, 8, 0x8, 0, 5, {"yes no sounded", "text a1=61"}},
               {2, 0, 8, 0x8, 0, 5, {"yes no sounded", "text a1=62"}},
               {0, 0, 8, 0x8, 0, 5, {"yes no sounded", "text a1=62"}},
               {1, 3, 10, 0, 1, 3, {"yes no sounded", "view"}},
               {2, 3, 14, 0, 1, 3, {"yes no sounded", "view"}},
               {1, 2, 11, 0x8, 1, 5, {"yes no sounded"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.answer);
    clear_log();
    set_state(11);
    set_flags(0x8);
    mode(c.mode);
    psp_store_u8(SCREEN + ITEM_SCREEN_CHOICE, 1);
    psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE, 5);
    psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0);
    answers["yes no sounded"] = c.answer;
    step();
    EXPECT_EQ(state(), c.next);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(u8_at(ITEM_SCREEN_CHOICE), c.choice);
    EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE), c.list_kind);
    EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), c.answer == 0 ? TEXT : 0u);
    EXPECT_EQ(lines(), with_draw(c.calls));
  }
}

TEST_F(SlotWorkshopTest, TheNoticeAndTheWaitForTheRequestQueue) {
  // State 12 takes no input: a single step posts the notice, rebuilds the list and moves on.
  set_state(12);
  step();
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(lines(), with_draw({"post a1=15", "refresh"}));
  EXPECT_EQ(a0_of("post"), LOBBY_STATICS_OBJECT);

  // Any nonzero result keeps the step waiting, so 2 is tried as well as 1; neither refresh may run
  // before the queue slot is free.
  for (u32 busy : {1u, 2u}) {
    clear_log();
    set_state(13);
    answers["busy"] = busy;
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(state(), 13u);
    EXPECT_EQ(a0_of("busy"), QUEUE);
    EXPECT_EQ(lines(), with_draw({"busy"}));
  }
  clear_log();
  // The state is still 13 from the loop. Once the slot reads zero, the player's character is
  // refreshed first and the list after it, in the same step.
  answers["busy"] = 0;
  step();
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(lines(), with_draw({"busy", "own refresh", "refresh"}));
}

}  // namespace
