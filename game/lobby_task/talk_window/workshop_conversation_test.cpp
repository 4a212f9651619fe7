// The workshop conversation's hub, workshop_step's choice of side and state, and the forge
// side's menu states with their transitions by the results of the steps they call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/lobby_task/talk_window/workshop_test_fixture.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;
using Log = std::vector<std::string>;

// Address the lobby_msg_text stub returns. A test that finds it in the prompt field knows the
// prompt came from a text lookup and was not left over.
constexpr u32 TEXT = 0x09B40000;
// Log of the shared exit: the panels on layer 1, then the menu layer panel on layer 2. Paths that
// reach frame_end or draw finish with these two lines in this order, while a path that jumps to
// the epilogue logs neither.
const Log DRAW = {"panels a1=1", "layer a1=2"};
// The position in this array is the state number. SetUp copies the entries by index into the table
// workshop_step jumps through, so swapping two of them would run the wrong state.
constexpr u32 STATE_ENTRIES[] = {
    lt::equip_workshop_s0_init::address,         lt::equip_workshop_s1_top_menu::address,
    lt::equip_workshop_s2_mode_menu::address,    lt::equip_workshop_s3_category_menu::address,
    lt::equip_workshop_s4_wait_list::address,    lt::equip_workshop_s5_wait_back::address,
    lt::equip_workshop_s6_first_list::address,   lt::equip_workshop_s7_upgrade_list::address,
    lt::equip_workshop_s8_forge_confirm::address, lt::equip_workshop_s9_equip_confirm::address,
    lt::equip_workshop_s10_make_notice::address, lt::equip_workshop_s11_upgrade_notice::address,
    lt::equip_workshop_s12_store_only::address,  lt::equip_workshop_s13_wait_refresh::address};

// Takes its list by value, so the two draw lines are appended to a copy and the caller's expected
// calls stay as they were. A step that logs a call after drawing, or draws twice, fails the
// comparison.
Log with_draw(Log calls) {
  calls.insert(calls.end(), DRAW.begin(), DRAW.end());
  return calls;
}

class WorkshopConversationTest : public WorkshopTest {
 protected:
  // The base fixture is set up first, then the jump table and the stubs. A stub registered with
  // true also logs its second argument, as in "page a1=3"; the others log just their name.
  // workshop_top_menu_set is left unstubbed, so it really writes the screen and leaves no log
  // line.
  void SetUp() override {
    WorkshopTest::SetUp();
    // workshop_step loads its jump target from memory, so the table must be filled before any
    // forge state can run. The 14 words match the bound the step checks the state against.
    for (u32 i = 0; i < 14; ++i) psp_store_u32(FORGE_STATE_TABLE + 4 * i, STATE_ENTRIES[i]);
    stub(lt::service_screen_begin::address, "begin");
    stub(lt::screen_model_create::address, "model");
    stub(lt::recipe_kind_ranges_build::address, "ranges");
    stub(lt::talk_start::address, "talk");
    stub(lt::talk_update::address, "update", true);
    stub(lt::talk_set_page::address, "page", true);
    stub(eb::pouch_load_copy::address, "pouch");
    stub(lt::screen_model_destroy::address, "destroy");
    stub(lt::service_screen_end::address, "end");
    stub(lt::slot_workshop_step::address, "slot");
    stub(lt::confirm_cancel_step::address, "menu");
    stub(lt::equip_list_refresh::address, "refresh");
    stub(lt::ctx_release_resource::address, "release");
    stub(lt::frame_countdown_step::address, "countdown");
    stub(lt::frame_countdown_step_b::address, "countdown b");
    stub(lt::forge_list_input::address, "forge input");
    stub(lt::forge_list_choose::address, "forge choose");
    stub(lt::upgrade_list_input::address, "upgrade input");
    stub(lt::upgrade_list_choose::address, "upgrade choose");
    stub(lt::yes_no_step::address, "yes no");
    stub(lt::yes_no_step_sounded::address, "yes no sounded");
    stub(lt::upgrade_detail_refresh::address, "upgrade detail");
    stub(lt::forge_detail_refresh::address, "forge detail");
    stub(lt::lobby_menu_sound::address, "sound", true);
    stub(lt::lobby_msg_text::address, "text", true);
    stub(lt::lobby_post_msg::address, "post", true);
    stub(lt::equip_box_store::address, "store");
    stub(lt::word_is_nonzero::address, "busy");
    stub(lt::local_player_equipment_refresh::address, "own refresh");
    stub(lt::slot_items_return_fits::address, "fits");
    stub(lt::list_panel_request::address, "panel request", true);
    stub(lt::forge_pay::address, "pay");
    stub(lt::recipe_commit::address, "commit");
    stub(lt::equipped_set_apply::address, "apply");
    stub(lt::recipe_store_selected::address, "put on");
    stub(lt::workshop_panels_draw::address, "panels", true);
    stub(lt::menu_layer_panel_draw::address, "layer", true);
    answers["text"] = TEXT;
  }
  // Runs one frame of the menus and gives the step's result: 3 when the player leaves, 2 while the
  // menus go on, or whatever the slot-item side returned.
  u32 step() { return run(lt::workshop_step::address); }
  // The state is stored as one byte and compared unsigned, so 200 stays 200 and counts as beyond
  // the table.
  static void set_state(u32 s) { psp_store_u8(SCREEN + ITEM_SCREEN_STEP, s); }
  static u32 state() { return u8_at(ITEM_SCREEN_STEP); }
  static void set_flags(u32 f) { psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, f); }
  static u32 flags() { return word_at(ITEM_SCREEN_FLAGS); }
  // The top cursor picks the side (0 and 1 forge, 2 slot items) and the mode cursor picks make (0)
  // or upgrade (1). Later states read both again to find the menu or list to return to.
  static void cursors(u32 top, u32 mode) {
    psp_store_u8(SCREEN + ITEM_SCREEN_MODE, top);
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, mode);
  }
  static void phase(u32 p) { psp_store_u8(SCREEN + ITEM_SCREEN_PHASE, p); }
  static u32 phase() { return u8_at(ITEM_SCREEN_PHASE); }
  // Fields a new list starts from, dirty.
  static void dirty_list_fields() {
    // The values here are non-zero so that a reset to 0 shows up, and a field the step must leave
    // alone, such as the type filter of 2 in upgrade mode, can be told from one it cleared.
    psp_store_u32(SCREEN + ITEM_SCREEN_BOX_INDEX, 77);
    psp_store_u16(SCREEN + ITEM_SCREEN_PAGE, 5);
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 41);
    psp_store_u8(SCREEN + ITEM_SCREEN_TYPE_FILTER, 2);
    psp_store_u8(SCREEN + ITEM_SCREEN_NO_FULL_NOTICE, 1);
    psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0x1234);
  }
};

// ---- the hub

TEST_F(WorkshopConversationTest, OpeningPreparesTheScreenAndStartsThePartnersTalk) {
  // A count of 9 makes the later check for 0 prove a write. The phase is not set here, so the test
  // relies on the fixture leaving it at 0, the value that selects the opening branch.
  psp_store_u8(SCREEN + ITEM_SCREEN_MENU_COUNT, 9);
  run(lt::workshop_update::address);
  EXPECT_EQ(lines(), (Log{"begin", "model", "ranges", "talk"}));
  // The talk routines work on the lobby context, while the screen routines take the screen. Mixing
  // up the two objects would still give the same call log, so the first argument is checked
  // separately.
  EXPECT_EQ(a0_of("talk"), LOBBY_STATICS_OBJECT);
  EXPECT_EQ(a0_of("ranges"), SCREEN);
  EXPECT_EQ(u8_at(ITEM_SCREEN_MENU_COUNT), 0u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_KIND), 2u);
  EXPECT_EQ(word_at(ITEM_SCREEN_QUANTITY), 1u);
  EXPECT_EQ(phase(), 1u);
}

TEST_F(WorkshopConversationTest, TalkPagesGoOnOnlyOnceTheLastPageIsDismissed) {
  // Phases 1 and 3 share one branch of the hub, so both the greeting and the closing page are
  // covered: 1 goes on to 2 (the menus) and 3 to 4 (the teardown).
  for (u32 p : {1u, 3u}) {
    SCOPED_TRACE(p);
    phase(p);
    // Any result but 0 means the talk is still running, so the phase must hold.
    answers["update"] = 2;
    run(lt::workshop_update::address);
    EXPECT_EQ(phase(), p);
    answers["update"] = 0;
    run(lt::workshop_update::address);
    EXPECT_EQ(phase(), p + 1);
  }
  // The log is not cleared between rounds: two phases with two frames each give four updates.
  EXPECT_EQ(lines(), (Log{"update a1=0", "update a1=0", "update a1=0", "update a1=0"}));
  EXPECT_EQ(a0_of("update"), LOBBY_STATICS_OBJECT);
}

TEST_F(WorkshopConversationTest, LeavingTheMenusShowsTheClosingPage) {
  const struct {
    u32 result;
    bool closes;
  } cases[] = {{2, false}, {3, true}, {0, true}, {1, false}};
  // The hub closes on 3 and also on 0; 1 and 2 keep the menus running. The phase is set to 2 again
  // in each round because a closing round leaves it at 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    clear_log();
    phase(2);
    // With side 3, workshop_step hands back the slot step's result untouched and skips the
    // drawing. One stub can therefore feed the hub any result, including 0 and 1, which the forge
    // states do not return.
    psp_store_u8(SCREEN + ITEM_SCREEN_KIND, 3);
    answers["slot"] = c.result;
    run(lt::workshop_update::address);
    EXPECT_EQ(phase(), c.closes ? 3u : 2u);
    EXPECT_EQ(lines(), c.closes ? (Log{"slot", "page a1=3"}) : (Log{"slot"}));
    if (c.closes) {
      EXPECT_EQ(a0_of("page"), LOBBY_STATICS_OBJECT);
    }
  }
}

TEST_F(WorkshopConversationTest, ClosingPutsThePouchBackAndEndsTheInteraction) {
  phase(4);
  run(lt::workshop_update::address);
  // The model is destroyed before service_screen_end closes the screen, and the pouch copy comes
  // ahead of both.
  EXPECT_EQ(lines(), (Log{"pouch", "destroy", "end"}));
  EXPECT_EQ(a0_of("end"), SCREEN);
  EXPECT_EQ(phase(), 4u);  // service_screen_end sets it back
}

TEST_F(WorkshopConversationTest, OtherHubStatesDoNothing) {
  // The hub sign-extends the phase byte, so 0x80 reads as -128 and 0xFF as -1. Neither these nor 5
  // match a branch, so nothing is called and the phase stays put.
  for (u32 p : {5u, 0x80u, 0xFFu}) {
    phase(p);
    run(lt::workshop_update::address);
    EXPECT_EQ(phase(), p);
  }
  EXPECT_TRUE(lines().empty());
}

// ---- workshop_step

TEST_F(WorkshopConversationTest, TheSlotItemSideRunsItsOwnStepAndPassesItsResultUp) {
  psp_store_u8(SCREEN + ITEM_SCREEN_KIND, 3);
  // State 6 is a valid forge state. If the side were not checked before the table, "forge input"
  // would be logged in place of "slot".
  set_state(6);
  for (u32 r : {2u, 3u}) {
    answers["slot"] = r;
    EXPECT_EQ(step(), r);
  }
  EXPECT_EQ(lines(), (Log{"slot", "slot"}));
  EXPECT_EQ(a0_of("slot"), SCREEN);
}

TEST_F(WorkshopConversationTest, StatesBeyondTheTableOnlyDraw) {
  // 14 is the first value past the table and must not be used as an index. This path enters at
  // draw, after the line that reloads a0 from s0, so the panels get the screen from the step's own
  // argument.
  for (u32 s : {14u, 200u}) {
    clear_log();
    set_state(s);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(lines(), DRAW);
    EXPECT_EQ(state(), s);
  }
}

TEST_F(WorkshopConversationTest, StateTableWordChoosesTheRoutine) {
  // The table is game data: a word pointing elsewhere runs that routine.
  psp_store_u32(FORGE_STATE_TABLE + 4 * 4, lt::equip_workshop_s13_wait_refresh::address);
  set_state(4);
  // While the queue is busy, state 13 makes its query and nothing else. The lone "busy" line
  // proves the table word was followed, since the usual entry for state 4 would log "countdown".
  answers["busy"] = 1;
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(lines(), with_draw({"busy"}));
  EXPECT_EQ(a0_of("panels"), SCREEN);  // the exit takes the screen from s0
  EXPECT_EQ(a0_of("layer"), SCREEN);
}

// ---- the menus

TEST_F(WorkshopConversationTest, InitSetsTheTopMenuAndRunsItInTheSameFrame) {
  set_state(0);
  // State 0 falls through into state 1, so the input is read once in this frame. An undecided
  // answer (2) leaves the state at 1; a confirm would already have moved it to 2.
  answers["menu"] = 2;
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(word_at(ITEM_SCREEN_MENU_DATA), WORKSHOP_TOP_MENU);
  EXPECT_EQ(u8_at(ITEM_SCREEN_MENU_COUNT), 3u);
  EXPECT_EQ(lines(), with_draw({"menu"}));
}

TEST_F(WorkshopConversationTest, CancellingTheTopMenuLeavesWithoutDrawing) {
  set_state(1);
  answers["menu"] = 3;
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(lines(), (Log{"menu"}));
  // The state is left at 1 on the way out; it is the hub that moves on, by its own phase.
  EXPECT_EQ(state(), 1u);
}

TEST_F(WorkshopConversationTest, ConfirmingTheTopMenuOpensTheSidesSecondMenu) {
  const struct {
    // The columns are the field values expected after the step. Where a row repeats a seed from
    // the loop below, such as quantity 9 for the slot-item side, that option must not write the
    // field.
    u32 cursor, table, count, quantity, side;
  } cases[] = {{0, FORGE_MODE_MENU_A, 2, 1, 2},
               {1, FORGE_MODE_MENU_B, 2, 1, 2},
               {2, SLOT_MODE_MENU, 3, 9, 3},
               {3, 0xAAAA, 7, 9, 5}};  // no option: only the level and the state move
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cursor);
    set_state(1);
    // 0x100 is a bit this step does not touch. Setting the level 2 flag (0x1) must give 0x101,
    // which shows the flags are merged and not overwritten.
    set_flags(0x100);
    cursors(c.cursor, 1);
    psp_store_u32(SCREEN + ITEM_SCREEN_MENU_DATA, 0xAAAA);
    psp_store_u8(SCREEN + ITEM_SCREEN_MENU_COUNT, 7);
    psp_store_u32(SCREEN + ITEM_SCREEN_QUANTITY, 9);
    // The seed must differ from 3, or workshop_step would run the slot-item side and never reach
    // the top menu. When option 2 writes 3 here, the current frame still draws and returns 2; the
    // other side takes over on the next call.
    psp_store_u8(SCREEN + ITEM_SCREEN_KIND, 5);
    psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0x1234);
    answers["menu"] = 0;
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(flags(), 0x101u);
    EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), 0u);
    EXPECT_EQ(u8_at(ITEM_SCREEN_CURSOR_B), 0u);
    EXPECT_EQ(word_at(ITEM_SCREEN_MENU_DATA), c.table);
    EXPECT_EQ(u8_at(ITEM_SCREEN_MENU_COUNT), c.count);
    EXPECT_EQ(word_at(ITEM_SCREEN_QUANTITY), c.quantity);
    EXPECT_EQ(u8_at(ITEM_SCREEN_KIND), c.side);
  }
}

TEST_F(WorkshopConversationTest, MenusStayWhileNoDecisionIsMade) {
  for (u32 s : {1u, 2u, 3u}) {
    clear_log();
    set_state(s);
    answers["menu"] = 2;
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(state(), s);
    EXPECT_EQ(lines(), with_draw({"menu"}));
  }
}

TEST_F(WorkshopConversationTest, CancellingTheModeMenuGoesBackToTheTopMenu) {
  set_state(2);
  // Cancelling drops the level 2 flag (0x1) and keeps the unrelated 0x40, so 0x41 becomes 0x40.
  set_flags(0x1 | 0x40);
  answers["menu"] = 3;
  step();
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(flags(), 0x40u);
  EXPECT_EQ(word_at(ITEM_SCREEN_MENU_DATA), WORKSHOP_TOP_MENU);
  EXPECT_EQ(u8_at(ITEM_SCREEN_MENU_COUNT), 3u);
  // The single "menu" line shows that the top menu is set but not run in this frame, so one cancel
  // press cannot also leave the workshop.
  EXPECT_EQ(lines(), with_draw({"menu"}));
}

TEST_F(WorkshopConversationTest, MakeModeOpensTheCategoryMenuOfTheTopOption) {
  for (u32 top : {0u, 1u}) {
    SCOPED_TRACE(top);
    clear_log();
    set_state(2);
    // Going one level deeper swaps the level flags: 0x41 loses 0x1 and gains 0x2, giving 0x42. The
    // top cursor then decides between the two category lists.
    set_flags(0x1 | 0x40);
    cursors(top, 0);
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_C, 4);
    psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0x1234);
    answers["menu"] = 0;
    step();
    EXPECT_EQ(state(), 3u);
    EXPECT_EQ(flags(), 0x42u);
    EXPECT_EQ(word_at(ITEM_SCREEN_MENU_DATA), top == 0 ? SHOP_CATEGORY_LIST_A : SHOP_CATEGORY_LIST_B);
    EXPECT_EQ(u8_at(ITEM_SCREEN_MENU_COUNT), 5u);
    EXPECT_EQ(u8_at(ITEM_SCREEN_CURSOR_C), 0u);
    EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), 0u);
    EXPECT_EQ(lines(), with_draw({"menu"}));
  }
}

TEST_F(WorkshopConversationTest, UpgradeModeBuildsTheBoxListAndShowsItAtOnce) {
  set_state(2);
  set_flags(0x1);
  cursors(1, 1);
  dirty_list_fields();
  answers["menu"] = 0;
  step();
  // Upgrade mode has no category menu, so it jumps from state 2 past the wait of state 4 straight
  // to the list. The level flag stays 0x1 because no deeper menu was opened.
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(flags(), 0x1u);
  EXPECT_EQ(word_at(ITEM_SCREEN_BOX_INDEX), 0u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGE), 0u);
  EXPECT_EQ(word_at(ITEM_SCREEN_INDEX), 0u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_NO_FULL_NOTICE), 0u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_TYPE_FILTER), 2u);  // only the category menu resets the filter
  EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), 0u);
  EXPECT_EQ(lines(), with_draw({"menu", "refresh", "release"}));
}

TEST_F(WorkshopConversationTest, CancellingTheCategoryMenuPutsTheModeMenuBack) {
  for (u32 top : {0u, 1u}) {
    set_state(3);
    // The reverse of the swap on the way in: 0x82 loses 0x2 and gains 0x1, giving 0x81.
    set_flags(0x2 | 0x80);
    cursors(top, 0);
    answers["menu"] = 3;
    step();
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(flags(), 0x81u);
    EXPECT_EQ(word_at(ITEM_SCREEN_MENU_DATA), top == 0 ? FORGE_MODE_MENU_A : FORGE_MODE_MENU_B);
    EXPECT_EQ(u8_at(ITEM_SCREEN_MENU_COUNT), 2u);
  }
}

TEST_F(WorkshopConversationTest, ConfirmingACategoryBuildsItsListBehindTheWait) {
  set_state(3);
  set_flags(0x2);
  dirty_list_fields();
  answers["menu"] = 0;
  step();
  EXPECT_EQ(state(), 4u);
  // The level 3 flag stays set behind the list, since leaving a make list leads back to the
  // category menu.
  EXPECT_EQ(flags(), 0x2u);
  EXPECT_EQ(word_at(ITEM_SCREEN_BOX_INDEX), 0u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGE), 0u);
  EXPECT_EQ(word_at(ITEM_SCREEN_INDEX), 0u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_TYPE_FILTER), 0u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_NO_FULL_NOTICE), 0u);
  EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), 0u);
  EXPECT_EQ(lines(), with_draw({"menu", "refresh", "release"}));
}

TEST_F(WorkshopConversationTest, WaitsEndWhenTheCountdownRunsOut) {
  const struct {
    // A countdown ends on exactly 1, so 0 and 2 both keep waiting. State 5 then returns to the
    // category menu (3) if the top cursor is below 2 and the mode is make, otherwise to the mode
    // menu (2). The cursor is compared unsigned, so 0xFF counts as above 2.
    u32 state, top, mode, result, next;
  } cases[] = {{4, 0, 0, 0, 4}, {4, 0, 0, 1, 6}, {4, 0, 0, 2, 4}, {5, 0, 0, 0, 5}, {5, 0, 0, 1, 3},
               {5, 1, 0, 1, 3}, {5, 2, 0, 1, 2}, {5, 0, 1, 1, 2}, {5, 0xFF, 0, 1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.top << " " << c.mode << " " << c.result);
    clear_log();
    set_state(c.state);
    cursors(c.top, c.mode);
    answers[c.state == 4 ? "countdown" : "countdown b"] = c.result;
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(state(), c.next);
    EXPECT_EQ(lines(), with_draw({c.state == 4 ? "countdown" : "countdown b"}));
  }
}

// ---- the lists

TEST_F(WorkshopConversationTest, LeavingTheFirstListWaitsBeforeTheMenu) {
  set_state(6);
  // Leaving the list clears the box list flag (0x4) but not 0x10, which is cleared on a confirm.
  set_flags(0x4 | 0x10);
  psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE, 4);
  answers["forge input"] = 3;
  step();
  EXPECT_EQ(state(), 5u);
  EXPECT_EQ(flags(), 0x10u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE), 2u);
  EXPECT_EQ(lines(), with_draw({"forge input"}));
}

TEST_F(WorkshopConversationTest, AChosenFirstListEntryGoesOnByItsVerdict) {
  const struct {
    // The 0x10 flag is cleared before the verdict is looked at, so even the unknown verdict 3
    // turns 0x14 into 0x4 while the state stays 6. Verdicts 0 and 2 add the asking flag 0x8, and
    // verdict 1 also drops 0x4, leaving 0.
    u32 verdict, next, flags, choice;
    Log calls;
  } cases[] = {{0, 8, 0x4 | 0x8, 0, {"forge input", "forge choose"}},
               {1, 7, 0x0, 5, {"forge input", "forge choose", "release"}},
               {2, 10, 0x4 | 0x8, 1, {"forge input", "forge choose"}},
               {3, 6, 0x4, 5, {"forge input", "forge choose"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.verdict);
    clear_log();
    set_state(6);
    set_flags(0x4 | 0x10);
    psp_store_u8(SCREEN + ITEM_SCREEN_CHOICE, 5);
    answers["forge input"] = 0;
    // The state reads the verdict from a byte of the screen after the call, not from the returned
    // value, so it is supplied through verdicts and not answers.
    verdicts["forge choose"] = c.verdict;
    step();
    EXPECT_EQ(state(), c.next);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(u8_at(ITEM_SCREEN_CHOICE), c.choice);
    EXPECT_EQ(lines(), with_draw(c.calls));
  }
}

TEST_F(WorkshopConversationTest, ListInputsThatRefuseOrStayChangeNothing) {
  for (u32 s : {6u, 7u}) {
    // 1 and 2 are neither confirm (0) nor cancel (3). The flags must keep 0x10, because it goes
    // away just when an entry is confirmed.
    for (u32 r : {1u, 2u}) {
      clear_log();
      set_state(s);
      set_flags(0x14);
      answers[s == 6 ? "forge input" : "upgrade input"] = r;
      step();
      EXPECT_EQ(state(), s);
      EXPECT_EQ(flags(), 0x14u);
      EXPECT_EQ(lines(), with_draw({s == 6 ? "forge input" : "upgrade input"}));
    }
  }
}

TEST_F(WorkshopConversationTest, TheUpgradeListGoesBackOrAsks) {
  set_state(7);
  answers["upgrade input"] = 3;
  step();
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(lines(), with_draw({"upgrade input", "refresh"}));

  const struct {
    // Here verdicts 0 and 1 both lead to the forge question, unlike in the first list, where 1
    // opens this upgrade list. Verdict 4 matches nothing, so the state and the choice of 5 stay.
    u32 verdict, next, choice;
  } cases[] = {{0, 8, 0}, {1, 8, 0}, {2, 11, 1}, {4, 7, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.verdict);
    clear_log();
    set_state(7);
    set_flags(0x10);
    psp_store_u8(SCREEN + ITEM_SCREEN_CHOICE, 5);
    answers["upgrade input"] = 0;
    verdicts["upgrade choose"] = c.verdict;
    step();
    EXPECT_EQ(state(), c.next);
    EXPECT_EQ(flags(), c.next == 7 ? 0u : 0x8u);
    EXPECT_EQ(u8_at(ITEM_SCREEN_CHOICE), c.choice);
    EXPECT_EQ(lines(), with_draw({"upgrade input", "upgrade choose"}));
  }
}

// ---- the questions

TEST_F(WorkshopConversationTest, NoToTheForgeQuestionGoesBackToItsList) {
  const struct {
    // Upgrade mode returns to the upgrade list and refreshes just the detail. Make mode returns to
    // the first list, which is rebuilt before its detail.
    u32 mode, next;
    Log calls;
  } cases[] = {{1, 7, {"yes no", "upgrade detail"}}, {0, 6, {"yes no", "refresh", "forge detail"}}};
  for (const auto& c : cases) {
    clear_log();
    set_state(8);
    set_flags(0x8 | 0x4);
    cursors(0, c.mode);
    // Seeded with 5 because the upgrade path alone writes the paged kind (2); the make path must
    // leave the field alone.
    psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE, 5);
    answers["yes no"] = 3;
    step();
    EXPECT_EQ(state(), c.next);
    EXPECT_EQ(flags(), 0x4u);
    EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE), c.mode == 1 ? 2u : 5u);
    EXPECT_EQ(lines(), with_draw(c.calls));
  }
}

TEST_F(WorkshopConversationTest, AForgeWhoseSlotItemsWouldNotFitIsRefusedBeforePaying) {
  set_state(8);
  // Of 0x2C, the asking flag (0x8) goes on the answer and the hold flag (0x20) in the refusal,
  // which leaves 0x4.
  set_flags(0x8 | 0x20 | 0x4);
  psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, 2);
  answers["yes no"] = 0;
  answers["fits"] = 0;
  step();
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(flags(), 0x4u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_DETAIL_LEVEL), 0u);
  // Neither "pay" nor "commit" may appear: the fit is checked first, so a refusal costs the player
  // nothing. The list is refreshed before the panel request, and the state returns to 6 whatever
  // the mode.
  EXPECT_EQ(lines(), with_draw({"yes no", "fits", "sound a1=7", "post a1=9", "refresh", "panel request a1=1"}));
  EXPECT_EQ(a0_of("panel request"), SCREEN);
}

TEST_F(WorkshopConversationTest, AForgeIsPaidAndCommittedThenGoesOnByTheCommitsResult) {
  const struct {
    // Result 0 asks whether to put the piece on, 1 refreshes at once, 2 puts it on and waits for
    // the display, 3 stores it. Result 4 matches no branch, so the state stays 8 although the
    // payment was made.
    u32 result, next;
    Log calls;
  } cases[] = {{0, 9, {}},
               {1, 6, {"own refresh", "refresh"}},
               {2, 13, {"sound a1=15", "apply", "text a1=4660"}},
               {3, 12, {}},
               {4, 8, {}}};
  // The text id is a 16-bit word in game data, so the test writes its own number and looks for it
  // in the logged lookup.
  psp_store_u16(PUT_ON_TEXT_ID, 4660);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    clear_log();
    set_state(8);
    set_flags(0x8);
    psp_store_u8(SCREEN + ITEM_SCREEN_CHOICE, 5);
    psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0);
    answers["yes no"] = 0;
    answers["fits"] = 1;
    answers["commit"] = c.result;
    step();
    EXPECT_EQ(state(), c.next);
    // The asking flag is cleared as soon as the answer is yes. Just result 0 raises it again, for
    // the next question.
    EXPECT_EQ(flags(), c.result == 0 ? 0x8u : 0u);
    EXPECT_EQ(u8_at(ITEM_SCREEN_CHOICE), c.result == 0 ? 0u : 5u);
    EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), c.result == 2 ? TEXT : 0u);
    Log calls = {"yes no", "fits", "pay", "commit"};
    calls.insert(calls.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(lines(), with_draw(calls));
  }
}

TEST_F(WorkshopConversationTest, PutOnQuestion) {
  psp_store_u16(PUT_ON_TEXT_ID, 321);
  set_state(9);
  set_flags(0x8);
  answers["yes no sounded"] = 0;
  step();
  EXPECT_EQ(state(), 13u);
  EXPECT_EQ(flags(), 0u);
  EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), TEXT);
  // The piece is put on before the prompt is set. State 13 then holds until the display request
  // has been served.
  EXPECT_EQ(lines(), with_draw({"yes no sounded", "sound a1=15", "put on", "text a1=321"}));

  clear_log();
  set_state(9);
  set_flags(0x8);
  answers["yes no sounded"] = 3;
  step();
  // Saying no merely changes the state; the storing itself happens in state 12 on the next frame,
  // so no "store" line is expected yet.
  EXPECT_EQ(state(), 12u);
  EXPECT_EQ(flags(), 0u);
  EXPECT_EQ(lines(), with_draw({"yes no sounded"}));
}

TEST_F(WorkshopConversationTest, NoticesLeadToTheForgeQuestionOrBack) {
  psp_store_u16(MAKE_NOTICE_TEXT_ID, 11);
  psp_store_u16(UPGRADE_NOTICE_TEXT_ID, 12);
  const struct {
    // The choice starts at 1 and is reset to 0 when the notice is accepted, as the forge question
    // is asked afresh. The list kind starts at 5 and changes to 2 in one case, cancelling the
    // upgrade notice. Answer 2 leaves everything as it was.
    u32 state, answer, next, flags, choice, list_kind;
    Log calls;
  } cases[] = {{10, 0, 8, 0x8, 0, 5, {"yes no sounded", "text a1=11"}},
               {10, 3, 6, 0, 1, 5, {"yes no sounded", "refresh", "forge detail"}},
               {11, 0, 8, 0x8, 0, 5, {"yes no sounded", "text a1=12"}},
               {11, 3, 7, 0, 1, 2, {"yes no sounded", "upgrade detail"}},
               {10, 2, 10, 0x8, 1, 5, {"yes no sounded"}},
               {11, 2, 11, 0x8, 1, 5, {"yes no sounded"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.answer);
    clear_log();
    set_state(c.state);
    set_flags(0x8);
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

TEST_F(WorkshopConversationTest, StoreOnlyPutsTheSelectedEntrysPieceIntoTheBox) {
  set_state(12);
  psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 3);
  // Index 3 makes the test depend on the entry size: a step that ignored the index would read the
  // first entry instead. The step reaches the entries through a pointer in the screen, which has
  // to lead to this array.
  const u32 entry = SCREEN + ITEM_SCREEN_ENTRY_ARRAY + 3 * ITEM_LIST_ENTRY_SIZE;
  psp_store_u16(entry + ITEM_LIST_ENTRY_KIND, 0x0105);  // the kind is its low byte
  psp_store_u16(entry + ITEM_LIST_ENTRY_ITEM, 0xBEEF);
  u32 kind = 0, id = 0;
  // Replaces the plain "store" stub, which logs just its name, with one that also captures the
  // kind and the item id from the argument registers.
  logged_line(lt::equip_box_store::address, "store", {}, [&] {
    EXPECT_EQ(reg(R_A0), SCREEN);
    kind = reg(R_A1);
    id = reg(R_A2);
  });
  step();
  EXPECT_EQ(kind, 5u);
  EXPECT_EQ(id, 0xBEEFu);
  EXPECT_EQ(state(), 6u);
  // The notice is posted before the piece is stored, so the entry address has to survive that
  // call. The list is refreshed last, once the box has changed.
  EXPECT_EQ(lines(), with_draw({"post a1=15", "store", "refresh"}));
}

TEST_F(WorkshopConversationTest, TheLastWaitHoldsWhileTheRequestQueueIsBusy) {
  set_state(13);
  answers["busy"] = 1;
  step();
  EXPECT_EQ(state(), 13u);
  // The argument is the queue pointer loaded from memory, not the address of the variable that
  // holds it.
  EXPECT_EQ(a0_of("busy"), QUEUE);
  EXPECT_EQ(lines(), with_draw({"busy"}));

  clear_log();
  // Once the queue is free, the player's character is refreshed before the list, and the state
  // returns to 6 in the same frame. Any answer other than 1 would end the wait.
  answers["busy"] = 0;
  step();
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(lines(), with_draw({"busy", "own refresh", "refresh"}));
}

TEST_F(WorkshopConversationTest, TopMenuSetterWritesTableAndCount) {
  // The routine is called directly and not through workshop_step, so the test loads the screen
  // into a0 itself.
  reg(R_A0) = SCREEN;
  call(lt::workshop_top_menu_set::address);
  EXPECT_EQ(word_at(ITEM_SCREEN_MENU_DATA), WORKSHOP_TOP_MENU);
  EXPECT_EQ(u8_at(ITEM_SCREEN_MENU_COUNT), 3u);
}

}  // namespace
