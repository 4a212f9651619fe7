// The info menu's choice screen: entry, the seven steps with the camera and the rebuild queue,
// and choice list B.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/info_menu_state.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Guest addresses that stand in for the game's objects. MENU must lie inside the lobby statics
// object because the routines work on it there; the other records get 0x10000 bytes each, so field
// offsets into one can't run into the next.
constexpr u32 MENU = LOBBY_STATICS_OBJECT + 0x12B10, STATE = 0x08C00000, MC = 0x08C10000;
constexpr u32 CAMERA = 0x08C20000, MANAGER = 0x08C30000, OWN = 0x08C40000;
constexpr u32 SOUNDS = 0x08C50000;
constexpr u32 SCREEN_CASES[7] = {0x09a5fe88, 0x09a5ff58, 0x09a601ec, 0x09a6024c, 0x09a60288, 0x09a602c4, 0x09a602f4};
constexpr u32 B_CASES[6] = {0x09a61118, 0x09a61124, 0x09a611e0, 0x09a61234, 0x09a61268, 0x09a6129c};

using Log = std::vector<std::string>;

// Runs the real choice routines against guest memory, with the routines they call replaced by
// fakes. Logged fakes add a line in call order, so lines() checks both which calls were made and
// their sequence. The fakes check their register arguments themselves, and they read the members
// at the bottom of the class at call time, so a test can change camera_busy or pending between two
// steps.
class InfoChoiceTest : public CallLinesTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_STATICS_OBJECT);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, MC);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(CHAR_QUEUE_PTR, CHAR_QUEUE_OBJECT);
    psp_store_u32(PLAYER_MANAGER_PTR, MANAGER);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    // Index 2 rather than 0, so the player_table_get fake can tell that the index was read from
    // the game state and not left at zero.
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 2);
    for (u32 k = 0; k < 7; ++k) psp_store_u32(CHOICE_SCREEN_CASES + 4 * k, SCREEN_CASES[k]);
    for (u32 k = 0; k < 6; ++k) psp_store_u32(CHOICE_B_CASES + 4 * k, B_CASES[k]);
    fake_fn(eb::buttons_unless_blocked::address, [this] { reg(R_V0) = buttons; });
    logged_line(lt::lobby_menu_sound::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT);
    });
    // The calling convention passes eight integer arguments in a0 to a3 and t0 to t3 and the ninth
    // on the stack. Arguments 1 and 2 go into the log; a3 to t3 are ORed together, so one
    // comparison proves that all five are zero.
    logged_line(eb::sound_effect_request::address, "effect", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
    });
    // The fake fills six records with values that name their source: byte 2 of record 3 is 0x32. A
    // test that looks at copied bytes can then see which record they came from.
    logged_line(eb::part_records_rebuild::address, "rebuild records", {}, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      // part record k: twelve bytes 0x10 k + i
      for (u32 k = 0; k < 6; ++k)
        for (u32 i = 0; i < 12; ++i) psp_store_u8(STATE + 1216 + 12 * k + i, 0x10 * k + i);
    });
    logged_line(lt::char_queue_add_rebuild::address, "queue rebuild", {}, [this] {
      EXPECT_EQ(reg(R_A0), CHAR_QUEUE_OBJECT);
    });
    fake_fn(lt::word_is_nonzero::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR_QUEUE_OBJECT);
      reg(R_V0) = pending;
    });
    fake_fn(lt::char_queue_rebuild_hidden::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR_QUEUE_OBJECT);
      reg(R_V0) = hidden_step;
    });
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = OWN;
    });
    logged_line(eb::camera_view_far::address, "camera far", {}, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(guest_regs.f[12], 120.0f);
      EXPECT_EQ(guest_regs.f[13], 300.0f);
    });
    // The view kind is read from camera memory during the call, so the logged number also proves
    // that the kind was stored before the switch was requested.
    logged_line(eb::camera_view_switch::address, "camera switch", {}, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A3), CAMERA + CAMERA_VIEW_TARGET);
      note(" " + std::to_string(reg(R_A2)) + " kind " +
                    std::to_string(psp_load_u8(CAMERA + CAMERA_VIEW_KINDS + 1)));
    });
    logged_line(eb::camera_view_return::address, "camera return", {}, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), 0u);
    });
    fake_fn(eb::camera_transition_busy::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      reg(R_V0) = camera_busy;
    });
    // Models a wrapping cursor: a1 is the address of the cursor byte, a2 the buttons, a3 the entry
    // count. With eight entries, up (0x10) from 0 gives 7 and down (0x40) from 7 gives 0. Up wins
    // if both are held.
    fake_fn(eb::menu_cursor_input::address, [this] {
      EXPECT_EQ(reg(R_A0), MC);
      const u32 count = reg(R_A3);
      u32 c = psp_load_u8(reg(R_A1));
      if (reg(R_A2) & 0x10) c = c == 0 ? count - 1 : c - 1;
      else if (reg(R_A2) & 0x40) c = c + 1 >= count ? 0 : c + 1;
      psp_store_u8(reg(R_A1), c);
    });
    logged_line(lt::choice_a_init::address, "a init", {});
    fake_fn(lt::choice_a_update::address, [this] { reg(R_V0) = list_result; });
    psp_store_u32(CAMERA + CAMERA_VIEW_STEP, 1);
  }
  u32 sel(u32 k) { return psp_load_u16(STATE + GAME_STATE_EQUIPPED_SLOTS + 2 * k); }
  void set_sel(u32 k, u32 v) { psp_store_u16(STATE + GAME_STATE_EQUIPPED_SLOTS + 2 * k, v); }
  u32 b(u32 field) { return psp_load_u8(MENU + field); }
  void set(u32 field, u32 v) { psp_store_u8(MENU + field, v); }
  // The pad defaults to 0 on every call, so a button pressed in one step doesn't carry over into
  // the next.
  u32 run(u32 routine, u32 pad = 0) {
    buttons = pad;
    reg(R_A0) = MENU;
    call(routine);
    return reg(R_V0);
  }
  u32 step(u32 pad = 0) { return run(lt::choice_screen_step::address, pad); }
  // Bit 0x20000 of the player's main flags is the mark that opening sets and closing clears.
  bool marked() { return (psp_load_u32(OWN + PLAYER_CHARACTER_MAIN_FLAGS) & 0x20000) != 0; }
  u32 buttons = 0, pending = 0, hidden_step = 0, camera_busy = 0, list_result = 2;
};

TEST_F(InfoChoiceTest, EntryPutsSelectionsAsideAndShowsThePlayer) {
  for (u32 k = 0; k < 6; ++k) set_sel(k, 0x100 + k);
  // A slot that is already empty (0xFFFF) is saved like the others, so restoring it later leaves
  // it empty.
  set_sel(3, 0xFFFF);
  set(INFO_MENU_STATE_HIDDEN, 1);
  set(INFO_MENU_STATE_BYTE_9, 1);
  run(lt::choice_screen_enter::address);
  EXPECT_EQ(b(INFO_MENU_STATE_BYTE_9), 0u);
  EXPECT_EQ(b(INFO_MENU_STATE_COUNT), 2u);
  EXPECT_EQ(b(INFO_MENU_STATE_HIDDEN), 0u);
  EXPECT_EQ(b(INFO_MENU_STATE_TITLE), 10u);
  const u32 saved[5] = {0x102, 0x101, 0xFFFF, 0x104, 0x105};  // selections 2, 1, 3, 4, 5
  for (u32 n = 0; n < 5; ++n) EXPECT_EQ(psp_load_u16(MENU + INFO_MENU_STATE_SAVED_PARTS + 2 * n), saved[n]) << n;
  EXPECT_EQ(sel(0), 0x100u);  // never touched
  for (u32 k = 1; k < 6; ++k) EXPECT_EQ(sel(k), 0xFFFFu) << k;
  EXPECT_EQ(b(INFO_MENU_STATE_PARTS_PUT_ASIDE), 1u);
  EXPECT_EQ(lines(), (Log{"rebuild records", "queue rebuild", "camera far"}));
  // Rebuilt records 1 to 5 are expected at STATE + 108 in slot order, unlike the saved selections,
  // which swap 1 and 2. Record 0 is skipped, so the first byte there is 0x10.
  for (u32 k = 0; k < 5; ++k)
    for (u32 i = 0; i < 12; ++i) EXPECT_EQ(psp_load_u8(STATE + 108 + 12 * k + i), 0x10 * (k + 1) + i) << k << " " << i;
  // Nothing set: nothing rebuilt.
  clear_log();
  // Slots 1 to 5 are empty after the first entry. Slot 0 still holds 0x100, but it doesn't count
  // as something to put aside.
  run(lt::choice_screen_enter::address);
  EXPECT_EQ(b(INFO_MENU_STATE_PARTS_PUT_ASIDE), 0u);
  EXPECT_EQ(lines(), (Log{"camera far"}));
}

// Two conditions are kept apart here. The mark needs nothing put aside, a hidden rebuild step or
// an idle queue; moving on to sub-phase 1 needs an idle queue and a still camera. The fourth row
// is therefore marked but stays at 0.
TEST_F(InfoChoiceTest, OpeningWaitsForTheRebuildAndTheCamera) {
  struct Case { u32 put_aside, hidden, pending, busy; bool mark; u32 step; } const CASES[] = {
      {0, 0, 1, 0, true, 0},   // nothing put aside: marked at once, still waits for the queue
      {1, 0, 1, 0, false, 0},  // the rebuild shows the player: not yet
      {1, 1, 1, 0, true, 0},   // at a hidden step: marked
      {1, 0, 0, 1, true, 0},   // idle queue, the camera still moving
      {1, 0, 0, 0, true, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.put_aside << c.hidden << c.pending << c.busy);
    // Starts unmarked with two unrelated bits set, which must survive when the mark is ORed in.
    psp_store_u32(OWN + PLAYER_CHARACTER_MAIN_FLAGS, 0x11);
    set(INFO_MENU_STATE_SUB_PHASE, 0);
    set(INFO_MENU_STATE_PARTS_PUT_ASIDE, c.put_aside);
    hidden_step = c.hidden;
    pending = c.pending;
    camera_busy = c.busy;
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(marked(), c.mark);
    EXPECT_EQ(psp_load_u32(OWN + PLAYER_CHARACTER_MAIN_FLAGS) & 0x11, 0x11u);
    EXPECT_EQ(b(INFO_MENU_STATE_SUB_PHASE), c.step);
  }
}

TEST_F(InfoChoiceTest, MenuChoosesAListAndItsView) {
  set(INFO_MENU_STATE_SUB_PHASE, 1);
  set(INFO_MENU_STATE_COUNT, 2);
  set(INFO_MENU_STATE_BYTE_9, 0);
  EXPECT_EQ(step(0x40), 2u);  // down: entry B; the title still names the cursor before the move
  EXPECT_EQ(b(INFO_MENU_STATE_TITLE), 10u);
  EXPECT_EQ(psp_load_u16(MENU + INFO_MENU_STATE_DRAW_FLAGS), 1u);
  // The cursor moves before cross is handled, so 0x4010 goes from entry 1 to 0 and confirms 0. The
  // title was set before the move, hence 10 + 1 = 11.
  EXPECT_EQ(step(0x4010), 2u);  // up and cross: confirms entry A
  EXPECT_EQ(b(INFO_MENU_STATE_TITLE), 11u);
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_PHASE), 2u);
  EXPECT_EQ(lines(), (Log{"sound 0", "camera switch 0 kind 4"}));
  clear_log();
  set(INFO_MENU_STATE_SUB_PHASE, 1);
  set(INFO_MENU_STATE_BYTE_9, 1);
  step(0x4000);
  // The view kind follows the entry: 4 for entry 0, 5 for entry 1.
  EXPECT_EQ(lines(), (Log{"sound 0", "camera switch 1 kind 5"}));
  // The camera moving: the list waits; then B starts at state 0.
  camera_busy = 1;
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_PHASE), 2u);
  camera_busy = 0;
  set(INFO_MENU_STATE_CHOICE_B_STATE, 4);
  // The stale state 4 shows that entering list B restarts it at 0 instead of resuming where it was
  // left.
  step();
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_PHASE), 4u);
  EXPECT_EQ(b(INFO_MENU_STATE_CHOICE_B_STATE), 0u);
  set(INFO_MENU_STATE_SUB_PHASE, 2);
  set(INFO_MENU_STATE_BYTE_9, 0);
  clear_log();
  step();
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_PHASE), 3u);
  EXPECT_EQ(lines(), (Log{"a init"}));
}

TEST_F(InfoChoiceTest, ListsRunUntilTheyFinish) {
  set(INFO_MENU_STATE_SUB_PHASE, 3);
  list_result = 2;
  // A running list sets bit 0 of the flags and keeps the rest: 0x10 becomes 0x11.
  // info_choice_running tests that same bit.
  psp_store_u16(MENU + INFO_MENU_STATE_FLAGS, 0x10);
  step();
  EXPECT_EQ(psp_load_u16(MENU + INFO_MENU_STATE_FLAGS), 0x11u);
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_PHASE), 3u);
  // Result 2 means keep running and 3 means finished. On 3 the screen asks for the camera's return
  // and goes to sub-phase 5.
  list_result = 3;
  step();
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_PHASE), 5u);
  EXPECT_EQ(lines(), (Log{"camera return"}));
  // Choice B in its last state finishes the same way.
  clear_log();
  set(INFO_MENU_STATE_SUB_PHASE, 4);
  set(INFO_MENU_STATE_CHOICE_B_STATE, 5);
  psp_store_u16(MENU + INFO_MENU_STATE_FLAGS, 0x10);
  // List A is faked, but this step runs the real choice_b_update, which returns 3 in state 5.
  step();
  EXPECT_EQ(psp_load_u16(MENU + INFO_MENU_STATE_FLAGS), 0x11u);
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_PHASE), 5u);
  EXPECT_EQ(lines(), (Log{"camera return"}));
  // Back: the title names the cursor again, the menu once the camera is home.
  set(INFO_MENU_STATE_BYTE_9, 1);
  camera_busy = 1;
  step();
  EXPECT_EQ(b(INFO_MENU_STATE_TITLE), 11u);
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_PHASE), 5u);
  camera_busy = 0;
  step();
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_PHASE), 1u);
}

TEST_F(InfoChoiceTest, CircleRestoresAndCloses) {
  for (u32 k = 0; k < 6; ++k) set_sel(k, 0x100 + k);
  run(lt::choice_screen_enter::address);
  set_sel(4, 0x44);  // what a list changed elsewhere stays; the saved selections come back
  set(INFO_MENU_STATE_SUB_PHASE, 1);
  clear_log();
  EXPECT_EQ(step(0x2000), 2u);
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(sel(k), 0x100 + k) << k;
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_PHASE), 6u);
  EXPECT_EQ(lines(), (Log{"rebuild records", "queue rebuild", "camera return", "sound 3"}));
  // Closing: the mark goes once the rebuild hides the player or the queue is idle.
  psp_store_u32(OWN + PLAYER_CHARACTER_MAIN_FLAGS, 0x20011);
  pending = 1;
  EXPECT_EQ(step(), 2u);
  EXPECT_TRUE(marked());
  // A hidden step is enough to drop the mark, but the queue is still pending, so the screen stays
  // open and returns 2.
  hidden_step = 1;
  EXPECT_EQ(step(), 2u);
  EXPECT_FALSE(marked());
  hidden_step = 0;
  pending = 0;
  camera_busy = 1;
  EXPECT_EQ(step(), 2u);
  camera_busy = 0;
  // The result becomes 3 only with the queue idle and the camera still.
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u32(OWN + PLAYER_CHARACTER_MAIN_FLAGS), 0x11u);
  // Nothing put aside: circle restores nothing.
  set(INFO_MENU_STATE_PARTS_PUT_ASIDE, 0);
  set(INFO_MENU_STATE_SUB_PHASE, 1);
  set_sel(2, 0x77);
  clear_log();
  step(0x2000);
  EXPECT_EQ(sel(2), 0x77u);
  EXPECT_EQ(lines(), (Log{"camera return", "sound 3"}));
  // No such step.
  for (u32 s : {7u, 0xFFu}) {
    set(INFO_MENU_STATE_SUB_PHASE, s);
    // Sub-phases past 6 have no case: the step returns 2, even with circle held.
    EXPECT_EQ(step(0x2000), 2u);
  }
}

// Both conditions are needed: lobby mode 42 and bit 0 of the flags. 0xFFFE has every other bit set
// and still gives 0.
TEST_F(InfoChoiceTest, RunningOnlyInTheInfoMenu) {
  struct Case { u32 mode, flags, result; } const CASES[] = {{42, 1, 1}, {42, 0xFFFE, 0}, {41, 1, 0}, {42, 3, 1}};
  for (const Case& c : CASES) {
    psp_store_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE, c.mode);
    psp_store_u16(MENU + INFO_MENU_STATE_FLAGS, c.flags);
    EXPECT_EQ(run(lt::info_choice_running::address), c.result) << c.mode << " " << c.flags;
  }
}

class ChoiceBTest : public InfoChoiceTest {
 protected:
  void SetUp() override {
    InfoChoiceTest::SetUp();
    run(lt::choice_b_reset::address);
    // The player's current value is 3, which the tests below use as the value that is refused or
    // causes no rebuild.
    psp_store_u8(OWN + PLAYER_CHARACTER_PART_LOAD_BYTE, 3);
  }
  u32 update(u32 pad = 0) { return run(lt::choice_b_update::address, pad); }
  u32 state() { return b(INFO_MENU_STATE_CHOICE_B_STATE); }
};

// Follows one choice through the states: 0 opens, 1 picks, 2 applies, 3 waits for the queue, 4
// waits for cross, then back to 1, where circle leads to 5, the finished state.
TEST_F(ChoiceBTest, PickingAValue) {
  set(INFO_MENU_STATE_CHOICE_B_CURSOR, 5);
  run(lt::choice_b_reset::address);
  EXPECT_EQ(b(INFO_MENU_STATE_CHOICE_B_CURSOR), 0u);
  EXPECT_EQ(update(), 2u);
  EXPECT_EQ(state(), 1u);
  update(0x10);  // up from 0 wraps over the eight values
  EXPECT_EQ(b(INFO_MENU_STATE_CHOICE_B_CURSOR), 7u);
  update(0x40);
  for (u32 k = 0; k < 3; ++k) update(0x40);
  EXPECT_EQ(b(INFO_MENU_STATE_CHOICE_B_CURSOR), 3u);
  EXPECT_EQ(b(INFO_MENU_STATE_TITLE), 12u);
  EXPECT_EQ(update(0x4000), 2u);  // the player's own value: refused
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(lines(), (Log{"sound 7"}));
  clear_log();
  set(INFO_MENU_STATE_CHOICE, 1);
  // Down moves the cursor from 3 to 4 before cross confirms it. The choice byte is preset to 1 to
  // show that confirming clears it.
  EXPECT_EQ(update(0x4040), 2u);  // down and cross: value 4
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(b(INFO_MENU_STATE_TITLE), 6u);
  EXPECT_EQ(b(INFO_MENU_STATE_CHOICE), 0u);
  EXPECT_EQ(lines(), (Log{"sound 15"}));
  clear_log();
  pending = 1;
  // Applying writes the value to both the character record and the player, then queues the
  // rebuild. State 3 holds until the queue is idle.
  update();
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_B), 4u);
  EXPECT_EQ(psp_load_u8(OWN + PLAYER_CHARACTER_PART_LOAD_BYTE), 4u);
  EXPECT_EQ(lines(), (Log{"queue rebuild"}));
  update();
  EXPECT_EQ(state(), 3u);
  pending = 0;
  update();
  EXPECT_EQ(state(), 4u);
  EXPECT_EQ(b(INFO_MENU_STATE_TITLE), 7u);
  // Bit 0 asks info_menu_draw for the message band and bit 1 for the blinking marker; confirming
  // with cross drops the marker again.
  EXPECT_EQ(psp_load_u16(MENU + INFO_MENU_STATE_DRAW_FLAGS), 3u);
  EXPECT_EQ(update(0x2000), 2u);
  EXPECT_EQ(state(), 4u);
  EXPECT_EQ(b(INFO_MENU_STATE_TITLE), 7u);
  clear_log();
  EXPECT_EQ(update(0x4000), 2u);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(psp_load_u16(MENU + INFO_MENU_STATE_DRAW_FLAGS), 1u);
  EXPECT_EQ(lines(), (Log{"sound 0"}));
  clear_log();
  update(0x2000);
  EXPECT_EQ(state(), 5u);
  EXPECT_EQ(lines(), (Log{"sound 3"}));
  EXPECT_EQ(update(), 3u);
  // Finishing is not a one-time result: state 5 returns 3 on each update.
  EXPECT_EQ(update(), 3u);
}

TEST_F(ChoiceBTest, ApplyingTheSameValueQueuesNothing) {
  set(INFO_MENU_STATE_CHOICE_B_STATE, 2);
  set(INFO_MENU_STATE_CHOICE_B_CURSOR, 3);
  // The record holds 9 while the cursor and the player's own byte are both 3. Nothing is queued
  // and the 9 stays, so the comparison is with the player's byte, not the record.
  psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_B, 9);
  update();
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_B), 9u);
  EXPECT_TRUE(lines().empty());
}

TEST_F(ChoiceBTest, StartHidesTheWindow) {
  update();
  psp_store_u16(MENU + INFO_MENU_STATE_DRAW_FLAGS, 3);
  EXPECT_EQ(update(0x4008), 2u);  // START with cross: hidden, cross ignored
  EXPECT_EQ(b(INFO_MENU_STATE_HIDDEN), 1u);
  EXPECT_EQ(psp_load_u8(CAMERA + CAMERA_PAD_ADJUST), 1u);
  // info_menu_draw leaves before testing the marker when bit 0 is clear, so bit 1 can stay set
  // while the window is hidden.
  EXPECT_EQ(psp_load_u16(MENU + INFO_MENU_STATE_DRAW_FLAGS), 2u);  // bit 0 cleared at the exit
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(lines(), (Log{"effect 0 19"}));
  // While hidden, circle and down are ignored too; START is what brings the window back.
  update(0x2040);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(b(INFO_MENU_STATE_CHOICE_B_CURSOR), 0u);
  clear_log();
  update(0x0008);
  EXPECT_EQ(b(INFO_MENU_STATE_HIDDEN), 0u);
  EXPECT_EQ(psp_load_u8(CAMERA + CAMERA_PAD_ADJUST), 0u);
  EXPECT_EQ(psp_load_u16(MENU + INFO_MENU_STATE_DRAW_FLAGS), 3u);
  EXPECT_EQ(lines(), (Log{"effect 0 17"}));
  // Hidden in state 5: returns at once, the draw flags untouched; a state of 6 or more only exits.
  set(INFO_MENU_STATE_HIDDEN, 1);
  set(INFO_MENU_STATE_CHOICE_B_STATE, 5);
  EXPECT_EQ(update(), 3u);
  EXPECT_EQ(psp_load_u16(MENU + INFO_MENU_STATE_DRAW_FLAGS), 3u);
  set(INFO_MENU_STATE_CHOICE_B_STATE, 6);
  EXPECT_EQ(update(), 2u);
  EXPECT_EQ(psp_load_u16(MENU + INFO_MENU_STATE_DRAW_FLAGS), 2u);
  EXPECT_EQ(state(), 6u);
}

}  // namespace
