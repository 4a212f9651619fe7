// The arcade task's top-menu phase: its list, the quit question, the hand-overs and the drawing.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/screen_fade.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/imports.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace at = game::arcade_task;

// Guest addresses picked by the test, one per object, so the fakes can check which object a call
// was given.
constexpr u32 TASK = 0x08E20000, STATE = 0x08D00000, SOUND = 0x08E90000, FADE = 0x08E80000, PANEL = 0x08E70000;
// MSG is the base of the faked texts: the text of id n is simply MSG + n, which lets a logged text
// address be read back as an id.
constexpr u32 CONDITIONS = 0x08EA0000, MSG = 0x09000000;
// The phase's inner entries for states 0 to 5, in order. They must match the addresses registered
// in top_phase.cpp, since the phase jumps to whatever the table holds.
constexpr u32 STATE_ENTRIES[6] = {0x09a5feac, 0x09a5feb4, 0x09a60184, 0x09a60330, 0x09a603b0, 0x09a60510};

enum Id : u32 { SOUND_REQ = 1, FADE_BLACK, PANEL_INIT, PANEL_CLEAR, PANEL_DRAW, PAIR, BACKDROP, LIST, WINDOW, HELP, CHOICE };
using Log = std::vector<std::vector<u32>>;

// Runs one frame of the real phase per call of run, with its neighbours faked. Actions go to log
// and drawing goes to draws, because the drawing follows in each state and would otherwise clutter
// the action checks.
class ArcadeTopPhaseTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    register_module(game::eboot::kit_register_module);  // the firmware's import stub
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(TEXT_PANEL_PTR, PANEL);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    // The phase picks a state's code through this guest table, so it has to be filled before the
    // first run.
    for (u32 k = 0; k < 6; ++k) psp_store_u32(ARCADE_MENU_PHASE_STATES + 4 * k, STATE_ENTRIES[k]);
    // Message number k maps to id 0x400 + k. A number passed on without the lookup would therefore
    // not match. The highest number the phase uses is 100, well inside the 120 entries.
    for (u32 k = 0; k < 120; ++k) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x400 + k);
    // A recognisable current phase: as long as nothing is handed over, phase() reads 0x102.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 0x100 + i);
    fake_fn(eb::play_clock_tick::address, [this] { EXPECT_EQ(reg(R_A0), STATE); });
    fake_fn(gs::id_condition_checks::address, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      EXPECT_EQ(reg(R_A1), 7u);
      ++asks;
      // Answers 0x80 and not 1, so the phase has to take any non-zero value as a yes.
      reg(R_V0) = full ? 0x80 : 0;
    });
    fake_hle(game::imports::sceWlanGetSwitchState::nid, [this] { reg(R_V0) = wireless; });
    // The word at the stack pointer is the ninth argument. It and a3 to t3 are zero for each sound
    // here, so only a1 and the sound number in a2 are logged.
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A0), SOUND);
      for (u32 r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      log.push_back({SOUND_REQ, reg(R_A1), reg(R_A2)});
    });
    fake_fn(eb::screen_fade_start_black::address, [this] {
      EXPECT_EQ(reg(R_A0), FADE);
      log.push_back({FADE_BLACK, reg(R_A1), reg(R_A2)});
    });
    // Message 77 has id 0x44D, so its text comes out as 0x0900044D.
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = MSG + reg(R_A1);
    });
    fake_fn(gs::text_panel_init::address, [this] { log.push_back({PANEL_INIT, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    fake_fn(gs::text_panel_clear::address, [this] { log.push_back({PANEL_CLEAR, reg(R_A0)}); });
    fake_fn(gs::text_panel_draw::address, [this] { log.push_back({PANEL_DRAW, reg(R_A0)}); });
    fake_fn(eb::music_fade_out_both::address, [this] { log.push_back({PAIR, reg(R_A0), reg(R_A1)}); });
    // The phase pointer's copy has to lie at +24, clear of the label ids at +8 and the help line
    // ids at +16.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0), reg(R_SP) + 24);
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 48);  // the phase's 48-byte frame
      u32 any = 0;
      for (u32 i = 0; i < 3; ++i) any |= psp_load_u32(reg(R_A0) + 4 * i);
      reg(R_V0) = any != 0;
    });
    fake_fn(at::arcade_backdrop_draw::address, [this] { draws.push_back({BACKDROP, reg(R_A0), reg(R_A1)}); });
    // The label ids live in the phase's frame, so they are read during the call; t1 says how many
    // there are.
    fake_fn(at::arcade_menu_list_draw::address, [this] {
      EXPECT_EQ(reg(R_T2), reg(R_SP) + 8);  // the label ids' place in the frame
      std::vector<u32> e = {LIST, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)};
      for (u32 i = 0; i < reg(R_T1); ++i) e.push_back(psp_load_u16(reg(R_T2) + 2 * i));
      draws.push_back(e);
    });
    fake_fn(at::arcade_msg_window_draw::address, [this] { draws.push_back({WINDOW, reg(R_A0)}); });
    fake_fn(at::arcade_msg_window_text::address, [this] { draws.push_back({HELP, reg(R_A0), reg(R_A1)}); });
    fake_fn(at::arcade_choice_prompt_draw::address, [this] { draws.push_back({CHOICE, reg(R_A0), reg(R_A1), reg(R_A2)}); });
  }
  // Stores the state as the next one, because the phase begins by copying next to current. The
  // logs start empty on each run, while the cursor, the answer and the pressed buttons carry over
  // from the test.
  void run(u32 state) {
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, state);
    log.clear();
    draws.clear();
    asks = 0;
    reg(R_A0) = TASK;
    call(at::arcade_top_menu_phase::address);
  }
  void cursor(u32 c) { psp_store_u8(TASK + ARCADE_TASK_PHASE_CURSOR, c); }
  u32 cursor() const { return psp_load_u8(TASK + ARCADE_TASK_PHASE_CURSOR); }
  u32 next_state() const { return psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE); }
  // The third word of the vector is the one that pointers() makes different for each phase.
  u32 phase() const { return psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 8); }
  // Gives each phase pointer its own address as third word. That makes it non-null and lets
  // phase() tell which one was copied.
  void pointers() {
    for (u32 p : {ARCADE_MENU_PHASE_NETWORK, ARCADE_MENU_PHASE_QUIT, ARCADE_MENU_PHASE_SHORT, ARCADE_MENU_PHASE_FIRST,
                  ARCADE_MENU_PHASE_THIRD})
      psp_store_u32(p + 8, p);
  }
  void press(u32 buttons) { psp_store_u32(PAD_PRESSED_WORD, buttons); }
  Log log, draws;
  bool full = true;
  u32 wireless = 1, asks = 0;
};

// State 0 runs on into the list within the same frame: Down already moves the cursor from 1 to 2,
// and the next state is 1.
TEST_F(ArcadeTopPhaseTest, SetUpGoesOnIntoTheList) {
  cursor(1);
  press(0x0040);
  psp_store_u8(TASK + ARCADE_TASK_CURSOR_MOVED, 1);
  run(0);
  EXPECT_EQ(next_state(), 1u);
  EXPECT_EQ(cursor(), 2u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_CURSOR_MOVED), 0u);
}

// Up and Down wrap round at the ends, Circle jumps to the last entry. When several buttons are
// pressed only the first in the phase's order acts.
TEST_F(ArcadeTopPhaseTest, CursorMovesRoundTheEntries) {
  struct Case {
    bool full;
    u32 from, buttons, to;
    bool sound;
  };
  // 0x0050 is Up with Down: from 1 it goes to 0, where Down would give 2. 0x6000 is Circle with
  // Cross: the cursor moves and Cross is ignored, so the state stays 1. 0x9FAF holds none of the
  // four buttons the list reads.
  const Case cases[] = {
      {true, 0, 0x0010, 3, true},  {true, 3, 0x0040, 0, true},   {true, 1, 0x0050, 0, true},  // Up before Down
      {false, 0, 0x0010, 1, true}, {false, 1, 0x0040, 0, true},  {true, 1, 0x2000, 3, true},
      {true, 3, 0x2000, 3, false}, {false, 0, 0x6000, 1, true},  {false, 1, 0x2000, 1, false},
      {true, 2, 0x9FAF, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from * 0x100000 + c.buttons + (c.full ? 0x10000000 : 0));
    full = c.full;
    cursor(c.from);
    press(c.buttons);
    run(1);
    EXPECT_EQ(cursor(), c.to);
    // Circle on the last entry moves nothing and so makes no sound.
    EXPECT_EQ(log, (c.sound ? Log{{SOUND_REQ, 0, 23}} : Log{}));
    EXPECT_EQ(next_state(), 1u);
  }
}

// The phase turns the cursor into a row of the full menu by adding 4 minus the number of entries.
// In the short menu cursor 1 gives 1 + 4 - 2 = 3, the quit row.
TEST_F(ArcadeTopPhaseTest, CrossActsByTheRowOfTheFullMenu) {
  struct Case {
    bool full;
    u32 cursor, wireless;
    Log expected;
    u32 next, phase;
  };
  // A phase of 0x102 means no hand-over in this frame. Only a switch value of exactly 1 counts as
  // on, so 2 brings up the notice just as 0 does.
  const Case cases[] = {
      {true, 0, 1, {{FADE_BLACK, 16, 1}}, 4, 0x102},
      {true, 1, 1, {}, 0, ARCADE_MENU_PHASE_NETWORK},
      {true, 1, 0, {{PANEL_INIT, PANEL, 130, MSG + 0x400 + 77, 18}}, 5, 0x102},
      {true, 1, 2, {{PANEL_INIT, PANEL, 130, MSG + 0x400 + 77, 18}}, 5, 0x102},
      {true, 2, 1, {{FADE_BLACK, 16, 1}}, 4, 0x102},
      {true, 3, 1, {}, 2, 0x102},
      {false, 0, 1, {{FADE_BLACK, 16, 1}}, 4, 0x102},
      {false, 1, 1, {}, 2, 0x102},
      {true, 7, 1, {}, 1, 0x102},  // no entry there: only the sound
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor * 0x100 + c.wireless + (c.full ? 0x10000 : 0));
    // Restored for each case, as the network row overwrites the vector.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 0x100 + i);
    pointers();
    full = c.full;
    wireless = c.wireless;
    cursor(c.cursor);
    // Starts at yes, so that the reset to no on opening the quit question can be seen.
    psp_store_u8(TASK + ARCADE_TASK_YES_NO, 1);
    press(0x4000);
    run(1);
    Log expected = c.expected;
    // Each Cross ends with sound 19, whatever the row, and after the row's own calls.
    expected.push_back({SOUND_REQ, 0, 19});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(next_state(), c.next);
    EXPECT_EQ(phase(), c.phase);
    if (c.next == 2) { EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_YES_NO), 0u); }
  }
}

// 1 is yes and 0 is no. Left is looked at first, then Right or Circle, then Cross, and a button
// found earlier hides the later ones even if it changes nothing.
TEST_F(ArcadeTopPhaseTest, QuitQuestion) {
  struct Case {
    u32 choice, buttons;
    Log expected;
    u32 choice_after, next;
  };
  // With 0x4080 on yes, Left has nowhere to go, yet Cross is still not acted on. With 0x6000 on
  // no, Circle returns to the list and Cross is not reached.
  const Case cases[] = {
      {0, 0x4080, {{SOUND_REQ, 0, 23}}, 1, 2},
      {1, 0x4080, {}, 1, 2},
      {1, 0x4020, {{SOUND_REQ, 0, 23}}, 0, 2},
      {1, 0x2000, {{SOUND_REQ, 0, 23}}, 0, 2},  // Circle on yes only moves
      {0, 0x4020, {}, 0, 2},
      {0, 0x6000, {{SOUND_REQ, 0, 20}}, 0, 1},
      {1, 0x4000, {{FADE_BLACK, 16, 1}, {PAIR, SOUND, 16}, {SOUND_REQ, 0, 19}}, 1, 3},
      {0, 0x4000, {{SOUND_REQ, 0, 20}}, 0, 1},
      {1, 0x9F5F, {}, 1, 2},
      {0, 0x0001, {}, 0, 2},  // Select is no Left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice * 0x100000 + c.buttons);
    psp_store_u8(TASK + ARCADE_TASK_YES_NO, c.choice);
    press(c.buttons);
    run(2);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_YES_NO), c.choice_after);
    EXPECT_EQ(next_state(), c.next);
  }
}

// Fade state 2 still counts as running, so the first run changes nothing; state 3 does not, and
// the second run clears the leave byte and copies the quit phase.
TEST_F(ArcadeTopPhaseTest, LeavingWaitsForTheFade) {
  pointers();
  psp_store_u8(TASK + ARCADE_TASK_LEAVE, 1);
  psp_store_u32(FADE + SCREEN_FADE_STATE, 2);
  run(3);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_LEAVE), 1u);
  EXPECT_EQ(phase(), 0x102u);
  psp_store_u32(FADE + SCREEN_FADE_STATE, 3);
  run(3);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_LEAVE), 0u);
  EXPECT_EQ(phase(), ARCADE_MENU_PHASE_QUIT);
  EXPECT_EQ(next_state(), 3u);  // left as it is
  EXPECT_TRUE(log.empty());
}

// The short menu leads to one phase whatever the cursor. The full menu tells cursor 0 from the
// rest.
TEST_F(ArcadeTopPhaseTest, EnteringPicksThePhaseByTheMenuAndTheCursor) {
  struct Case {
    bool full;
    u32 cursor, phase;
  };
  const Case cases[] = {{false, 0, ARCADE_MENU_PHASE_SHORT}, {false, 1, ARCADE_MENU_PHASE_SHORT},
                        {true, 0, ARCADE_MENU_PHASE_FIRST},  {true, 2, ARCADE_MENU_PHASE_THIRD}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase + c.cursor);
    pointers();
    full = c.full;
    cursor(c.cursor);
    // A stale value, to show that the menu cursor is reset on the hand-over.
    psp_store_u8(TASK + ARCADE_TASK_MENU_CURSOR, 5);
    // The first run meets a running fade and must neither hand over nor request anything. The
    // second, with state 0, does both.
    psp_store_u32(FADE + SCREEN_FADE_STATE, 1);
    run(4);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(next_state(), 4u);
    psp_store_u32(FADE + SCREEN_FADE_STATE, 0);
    run(4);
    // The last argument is 0 here, against 1 when the fade was started on Cross.
    EXPECT_EQ(log, (Log{{FADE_BLACK, 16, 0}}));
    EXPECT_EQ(phase(), c.phase);
    EXPECT_EQ(next_state(), 0u);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_MENU_CURSOR), 0u);
  }
}

TEST_F(ArcadeTopPhaseTest, WirelessNoticeUntilCross) {
  // Each of the low 16 bits except Cross, so no other button may close the notice.
  press(0xBFFF);
  run(5);
  EXPECT_EQ(log, (Log{{PANEL_DRAW, PANEL}}));
  EXPECT_EQ(next_state(), 5u);
  press(0x4000);
  run(5);
  // The panel is drawn even in the frame that clears it, because the draw call stands outside the
  // check for Cross.
  EXPECT_EQ(log, (Log{{PANEL_CLEAR, PANEL}, {SOUND_REQ, 0, 19}, {PANEL_DRAW, PANEL}}));
  EXPECT_EQ(next_state(), 1u);
}

TEST_F(ArcadeTopPhaseTest, DrawingShowsTheEntriesAndTheHelpLineOrTheQuestion) {
  struct Case {
    bool full;
    u32 state, cursor;
  };
  // States 6 and 0xFF lie beyond the table: the phase must skip the jump and only draw. 0xFF also
  // shows that the state is read unsigned, as a signed -1 would pass a check against 6.
  const Case cases[] = {{true, 0, 2}, {true, 1, 3}, {false, 1, 1}, {true, 4, 0}, {true, 5, 1}, {false, 5, 0},
                        {true, 2, 1}, {true, 3, 0}, {false, 6, 1}, {true, 0xFF, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state * 0x100 + c.cursor + (c.full ? 0x10000 : 0));
    full = c.full;
    cursor(c.cursor);
    psp_store_u8(TASK + ARCADE_TASK_YES_NO, 1);
    psp_store_u32(FADE + SCREEN_FADE_STATE, 1);  // states 3 and 4 wait
    // No button, so the cursor and the answer reach the drawing as they were set.
    press(0);
    run(c.state);
    std::vector<u32> list = {LIST, TASK, 312, 24, 36, c.cursor, c.full ? 4u : 2u};
    // The short menu shows the last two rows of the full one, so its labels and help lines are the
    // tails of the same lists.
    const std::vector<u32> labels = c.full ? std::vector<u32>{44, 45, 99, 46} : std::vector<u32>{99, 46};
    const std::vector<u32> help = c.full ? std::vector<u32>{55, 56, 100, 57} : std::vector<u32>{100, 57};
    for (u32 k : labels) list.push_back(0x400 + k);
    Log expected = {{BACKDROP, TASK, 2}, list, {WINDOW, TASK}};
    // The help line follows the cursor: the short menu at cursor 0 takes message 100, text MSG +
    // 0x464. The remaining states, those beyond the table included, show the quit question with
    // the current answer.
    if (c.state == 0 || c.state == 1 || c.state == 4 || c.state == 5)
      expected.push_back({HELP, TASK, MSG + 0x400 + help[c.cursor]});
    else
      expected.push_back({CHOICE, TASK, MSG + 0x400 + 58, 1});
    EXPECT_EQ(draws, expected);
  }
}

// pointers() is not called, so the phase pointers are null and the vector stays. The network entry
// still sets the next state to 0, because that store does not depend on the null check.
TEST_F(ArcadeTopPhaseTest, NullPointersKeepTheCurrentPhase) {
  press(0x4000);
  cursor(1);
  run(1);
  EXPECT_EQ(phase(), 0x102u);
  EXPECT_EQ(next_state(), 0u);
  psp_store_u32(FADE + SCREEN_FADE_STATE, 0);
  run(3);
  EXPECT_EQ(phase(), 0x102u);
}

}  // namespace
