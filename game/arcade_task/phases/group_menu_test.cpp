// The arcade task's group menu phase: its rows, the prize offer, the ways out and the drawing.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/screen_fade.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

// The tests read and write fields behind TASK and FADE; STATE, SOUND, WORK and MENU matter as
// pointer values that must come back unchanged as arguments. MSG is the base of the text pointers
// the faked message lookup returns.
constexpr u32 TASK = 0x08E20000, STATE = 0x08D00000, SOUND = 0x08E90000, FADE = 0x08E80000, WORK = 0x08EB0000;
constexpr u32 MENU = 0x08EC0000, MSG = 0x09000000;
// Indexed by state number. States 2 and 5 share the entry at the updates' end, so a run in either
// of them only draws.
constexpr u32 STATE_ENTRIES[8] = {0x09a62cf8, 0x09a62d14, 0x09a63660, 0x09a63320,
                                  0x09a633b0, 0x09a63660, 0x09a63558, 0x09a635d8};

// The first element of each recorded entry. Ids below 100 go to `log`, in call order with the
// update's effects; those from 100 go to `draws`, so a test can compare either sequence without
// the other.
enum Id : u32 {
  WATCH = 1, SLOTS_CLEAR, SOUND_REQ, FADE_BLACK, MOTION, MENU_RESET, RANDOM, MARKS, FLAG_SET, GIFT, REQUEST,
  SCENE = 100, BACKDROP, WINDOW, TITLE, LIST, HELP, FRAME_DRAW
};
using Log = std::vector<std::vector<u32>>;

// Runs the real phase function against faked callees. SetUp fills the guest pointers and tables
// the phase reads, a test sets task fields, buttons and the answer members, and run() plays one
// frame. The fakes check the arguments that do not vary and record the rest, so most expectations
// are whole-sequence comparisons that also fail on an extra, lost or reordered call.
class ArcadeGroupMenuTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    // The phase jumps through this table in guest memory, so it has to be filled before a run with
    // a state below 8.
    for (u32 k = 0; k < 8; ++k) psp_store_u32(ARCADE_GROUP_MENU_STATES + 4 * k, STATE_ENTRIES[k]);
    // Table index k yields id 0x400 + k, so an id seen in a result leads back to its index: 0x479
    // is message 121, the highest index the phase uses.
    for (u32 k = 0; k < 130; ++k) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x400 + k);
    // Non-zero words that match no phase pointer; the third, 0x102, is what phase() reads while
    // nothing has been handed over.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 0x100 + i);
    counts(3, 2, 1);
    act(at::arcade_net_error_check::address, WATCH, 1, &watch);
    fake_fn(eb::play_clock_tick::address, [] {});
    act(at::arcade_player_slots_clear::address, SLOTS_CLEAR, 1);
    // Flag 6 picks the six-row menu, and 46, 47 and 209 belong to the three prizes. These calls
    // are not logged, so expected logs show no flag tests. Another flag number gets 0xBAD, which
    // the phase would take as set.
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = reg(R_A1) == 6 ? full : (reg(R_A1) == 46 ? flags[0] : reg(R_A1) == 47 ? flags[1] : reg(R_A1) == 209 ? flags[2] : 0xBAD);
    });
    // The ninth argument is passed on the stack at sp + 0. It and a3 to t3 must be zero, so only
    // a1 and a2 are worth recording.
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A0), SOUND);
      for (u32 r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      log.push_back({SOUND_REQ, reg(R_A1), reg(R_A2)});
    });
    act(eb::screen_fade_start_black::address, FADE_BLACK, 3);
    act(at::arcade_own_char_motion_play::address, MOTION, 2);
    act(at::arcade_menu_context_reset::address, MENU_RESET, 1);
    act(eb::random16::address, RANDOM, 2, &random);
    const u32 tests[3] = {eb::id_grid_all_21001_21010::address, eb::id_grid_all_21011_21015::address,
                          eb::id_grid_all_21016_21023::address};
    // Logging k shows both the order of the completeness tests and where the phase stopped asking.
    for (u32 k = 0; k < 3; ++k) {
      fake_fn(tests[k], [this, k] {
        EXPECT_EQ(reg(R_A0), STATE);
        log.push_back({MARKS, k});
        reg(R_V0) = complete[k];
      });
    }
    act(eb::progress_flag_set::address, FLAG_SET, 2);
    act(eb::equip_box_add::address, GIFT, 4, &slot);
    act(eb::ui_request_push::address, REQUEST, 4);
    // Pins the frame layout: sp must lie 48 bytes below the stack top and the phase pointer's copy
    // at sp + 20. The answer is true when one of the three copied words is non-zero, which is why
    // pointers() needs to fill just one word per phase.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0), reg(R_SP) + 20);
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 48);
      u32 any = 0;
      for (u32 i = 0; i < 3; ++i) any |= psp_load_u32(reg(R_A0) + 4 * i);
      reg(R_V0) = any != 0;
    });
    // Returning MSG plus the id lets the title and help entries in `draws` show which message was
    // looked up.
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = MSG + reg(R_A1);
    });
    fake_fn(at::arcade_scene_update::address, [this] { draws.push_back({SCENE, reg(R_A0)}); });
    fake_fn(at::arcade_backdrop_draw::address, [this] { draws.push_back({BACKDROP, reg(R_A0), reg(R_A1)}); });
    fake_fn(at::arcade_msg_window_draw::address, [this] { draws.push_back({WINDOW, reg(R_A0)}); });
    fake_fn(at::arcade_screen_title_draw::address, [this] { draws.push_back({TITLE, reg(R_A0), reg(R_A1)}); });
    // The row ids must sit at sp + 8. Taking 0x400 off turns each back into its table index, and
    // the entry's length follows the row count in t1.
    fake_fn(at::arcade_menu_list_draw::address, [this] {
      EXPECT_EQ(reg(R_T2), reg(R_SP) + 8);
      std::vector<u32> e = {LIST, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)};
      for (u32 i = 0; i < reg(R_T1); ++i) e.push_back(psp_load_u16(reg(R_T2) + 2 * i) - 0x400);
      draws.push_back(e);
    });
    fake_fn(at::arcade_msg_window_text::address, [this] { draws.push_back({HELP, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::ui_panel_frame_draw::address, [this] { draws.push_back({FRAME_DRAW, reg(R_A0)}); });
  }
  // Records the first `args` argument registers, at most the four listed. `result` is read at call
  // time, not at registration, so a test can change the member it points to after SetUp; with
  // null, v0 stays as it was.
  void act(u32 address, u32 id, u32 args, const u32* result = nullptr) {
    fake_fn(address, [this, id, args, result] {
      static constexpr int ARGS[] = {R_A0, R_A1, R_A2, R_A3};
      std::vector<u32> e = {id};
      for (u32 r = 0; r < args; ++r) e.push_back(reg(ARGS[r]));
      log.push_back(e);
      if (result != nullptr) reg(R_V0) = *result;
    });
  }
  // Stored as 16-bit values which the phase sign-extends, so 0xFFFF stands for a count of -1.
  void counts(u32 a, u32 b, u32 c) {
    psp_store_u16(TASK + ARCADE_TASK_LIST_COUNTS + 4, a);
    psp_store_u16(TASK + ARCADE_TASK_LIST_COUNTS + 6, b);
    psp_store_u16(TASK + ARCADE_TASK_LIST_COUNTS + 8, c);
  }
  // Sets the next state rather than the state, because the phase copies one to the other at the
  // start of a frame. Both logs are emptied first, so they hold this frame alone.
  void run(u32 state) {
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, state);
    log.clear();
    draws.clear();
    reg(R_A0) = TASK;
    call(at::arcade_group_menu_phase::address);
  }
  // Drops the network watch's entry, which opens the log of every frame, so that tests list only
  // what follows it.
  Log update() const {
    Log l = log;
    if (!l.empty() && l.front()[0] == WATCH) l.erase(l.begin());
    return l;
  }
  void cursor(u32 c) { psp_store_u8(TASK + ARCADE_TASK_MENU_CURSOR, c); }
  u32 cursor() const { return psp_load_u8(TASK + ARCADE_TASK_MENU_CURSOR); }
  u32 next_state() const { return psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE); }
  u32 phase() const { return psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 8); }
  // Puts each phase pointer's own address in its third word. After a hand-over phase() then
  // returns the address of the source that was copied, for example ARCADE_GROUP_PHASE_LEAVE.
  void pointers() {
    for (u32 p : {ARCADE_GROUP_PHASE_ENTRIES, ARCADE_GROUP_PHASE_RESIDENT, ARCADE_GROUP_PHASE_LEAVE, ARCADE_GROUP_PHASE_SINGLE,
                  ARCADE_GROUP_PHASE_END, ARCADE_GROUP_PHASE_PRIZE_END})
      psp_store_u32(p + 8, p);
  }
  void press(u32 b) { psp_store_u32(PAD_PRESSED_WORD, b); }
  Log log, draws;
  // The defaults let the frame through the watch, show the six rows, choose the even voice (0x22
  // is even) and give the prize a slot.
  u32 watch = 0, full = 1, random = 0x22, slot = 3;
  u32 flags[3] = {0, 0, 0}, complete[3] = {0, 0, 0};
};

// The voice follows the lowest bit of the random value: odd gives 110, even gives 111.
const Log CONFIRM_ODD = {{SOUND_REQ, 0, 19}, {RANDOM, WORK, 1}, {SOUND_REQ, 7, 110}};
const Log CONFIRM_EVEN = {{SOUND_REQ, 0, 19}, {RANDOM, WORK, 1}, {SOUND_REQ, 7, 111}};

// `a` is taken by value, so the shared CONFIRM logs are never altered.
Log then(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A non-zero answer from the watch returns at once with that answer in v0. The state stays 6
// although the next state is 1, since the copy comes after the watch.
TEST_F(ArcadeGroupMenuTest, WatchTakesTheFrameOver) {
  watch = 3;
  psp_store_u8(TASK + ARCADE_TASK_STATE, 6);
  run(1);
  EXPECT_EQ(log, (Log{{WATCH, TASK}}));
  EXPECT_EQ(reg(R_V0), 3u);
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_STATE), 6u);
}

// State 0 runs on into state 1, so the Up press already counts in this frame: the cursor goes from
// 0 to -1 and wraps to row 5.
TEST_F(ArcadeGroupMenuTest, FreshStartThenTheMenuInTheSameFrame) {
  psp_store_u8(TASK + ARCADE_TASK_LOAD_REQUEST, 1);
  psp_store_u8(TASK + ARCADE_TASK_LOAD_DONE, 1);
  psp_store_u8(TASK + ARCADE_TASK_SPAWN_SLOT, 2);
  cursor(0);
  press(0x0010);
  run(0);
  EXPECT_EQ(update(), (Log{{SLOTS_CLEAR, TASK}, {SOUND_REQ, 0, 23}}));
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_LOAD_REQUEST), 0u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_LOAD_DONE), 0u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SPAWN_SLOT), 0u);
  EXPECT_EQ(cursor(), 5u);
  EXPECT_EQ(next_state(), 1u);
}

TEST_F(ArcadeGroupMenuTest, SingleRowTakesOnlyCross) {
  full = 0;
  pointers();
  // Every button bit except Cross (0x4000).
  press(0xBFFF);
  run(1);
  EXPECT_TRUE(update().empty());
  psp_store_u8(TASK + ARCADE_TASK_SUB_STEP, 4);
  press(0x4000);
  run(1);
  EXPECT_EQ(update(), then({{MOTION, TASK, 698}}, CONFIRM_EVEN));
  EXPECT_EQ(phase(), ARCADE_GROUP_PHASE_SINGLE);
  EXPECT_EQ(next_state(), 0u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SUB_STEP), 0u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_CURSOR_MOVED), 1u);
}

// The keys are tested in the order Up, Down, Circle, Cross. With 0x0050 both Up and Down are held
// and Up wins, 2 to 1. Circle jumps to row 5 and is silent when already there, yet still sets both
// selectors. 0x9FAF is 0xFFFF without the four handled bits, so nothing may change.
TEST_F(ArcadeGroupMenuTest, CursorKeys) {
  struct Case {
    u32 from, buttons, to;
    bool sound;
  };
  const Case cases[] = {{0, 0x0010, 5, true}, {5, 0x0040, 0, true}, {2, 0x0050, 1, true},
                        {5, 0x2000, 5, false}, {1, 0x2000, 5, true}, {3, 0x9FAF, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from * 0x100000 + c.buttons);
    cursor(c.from);
    psp_store_u8(TASK + ARCADE_TASK_CURSOR_MOVED, 0);
    psp_store_u8(TASK + ARCADE_TASK_CURSOR_MOVED + 1, 0);
    press(c.buttons);
    run(1);
    EXPECT_EQ(cursor(), c.to);
    EXPECT_EQ(update(), (c.sound ? Log{{SOUND_REQ, 0, 23}} : Log{}));
    const u32 handled = c.buttons != 0x9FAF ? 1u : 0u;
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_CURSOR_MOVED), handled);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_CURSOR_MOVED + 1), handled);
  }
}

TEST_F(ArcadeGroupMenuTest, EntryGroupsHandTheirListOver) {
  const u32 lists[3] = {ARCADE_TASK_LIST2_IDS, ARCADE_TASK_LIST3_IDS, ARCADE_TASK_LIST4_IDS};
  for (u32 g = 0; g < 3; ++g) {
    SCOPED_TRACE(g);
    pointers();
    // The group under test has -1, 0 and 2 entries in turn. Only the last counts as having
    // entries, as the test is signed and greater than zero.
    counts(g == 0 ? 0xFFFF : 4, 0, g == 2 ? 2 : 0);
    cursor(g);
    psp_store_u8(TASK + ARCADE_TASK_LIST_CURSOR, 3);
    psp_store_u32(TASK + ARCADE_TASK_LOCAL_RESTART, 5);
    psp_store_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 8, 0x102);
    random = 1;
    press(0x4000);
    run(1);
    // The list and its count are stored before the count is tested, so they change even when the
    // choice is refused.
    EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_SHOWN_LIST), TASK + lists[g]);
    const bool empty = g != 2;
    EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_SHOWN_COUNT), g == 0 ? 0xFFFFFFFFu : g == 1 ? 0u : 2u);
    if (empty) {
      EXPECT_EQ(update(), (Log{{SOUND_REQ, 0, 21}}));
      EXPECT_EQ(next_state(), 1u);
      EXPECT_EQ(phase(), 0x102u);
    } else {
      EXPECT_EQ(update(), then({{MOTION, TASK, 698}}, CONFIRM_ODD));
      EXPECT_EQ(phase(), ARCADE_GROUP_PHASE_ENTRIES);
      EXPECT_EQ(next_state(), 0u);
      EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_LIST_CURSOR), 0u);
      EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_LOCAL_RESTART), 0u);
    }
  }
}

// The resident row also resets the menu context, after the motion and before the confirm sounds;
// the leaving row does not.
TEST_F(ArcadeGroupMenuTest, ResidentAndLeaveRows) {
  pointers();
  cursor(3);
  press(0x4000);
  psp_store_u8(TASK + ARCADE_TASK_SUB_STEP, 4);
  run(1);
  EXPECT_EQ(update(), then({{MOTION, TASK, 698}, {MENU_RESET, TASK}}, CONFIRM_EVEN));
  EXPECT_EQ(phase(), ARCADE_GROUP_PHASE_RESIDENT);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SUB_STEP), 0u);  // the next phase starts at its first step
  cursor(4);
  psp_store_u8(TASK + ARCADE_TASK_SUB_STEP, 4);
  run(1);
  EXPECT_EQ(update(), then({{MOTION, TASK, 698}}, CONFIRM_EVEN));
  EXPECT_EQ(phase(), ARCADE_GROUP_PHASE_LEAVE);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SUB_STEP), 0u);
  EXPECT_EQ(next_state(), 0u);
}

// A prize is due when its group is complete and its flag is clear, and the first due one wins. In
// the first case prizes 0 and 1 are complete but already flagged, which leaves 2; in the fourth
// the only complete group is flagged, so the visit ends without an offer.
TEST_F(ArcadeGroupMenuTest, EndOfTheVisitOffersTheFirstDuePrize) {
  struct Case {
    u32 complete0, complete1, complete2, flag0, flag1, flag2;
    int offer;
  };
  const Case cases[] = {{1, 1, 1, 1, 1, 0, 2}, {1, 1, 1, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 1},
                        {1, 0, 0, 1, 0, 0, -1}, {0, 0, 0, 0, 0, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offer);
    complete[0] = c.complete0;
    complete[1] = c.complete1;
    complete[2] = c.complete2;
    flags[0] = c.flag0;
    flags[1] = c.flag1;
    flags[2] = c.flag2;
    // A value no offer uses, to show that the field is left alone when nothing is due.
    psp_store_u32(TASK + ARCADE_TASK_OFFER, 7);
    cursor(5);
    press(0x4000);
    run(1);
    if (c.offer >= 0) {
      EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_OFFER), static_cast<u32>(c.offer));
      EXPECT_EQ(next_state(), 4u);
      EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_COUNTDOWN), 90u);
      // Only the last entry is compared here, because the number of completeness tests before it
      // depends on the case.
      EXPECT_EQ(update().back(), (std::vector<u32>{SOUND_REQ, 7, 111}));
    } else {
      EXPECT_EQ(next_state(), 3u);
      Log expected = {{MARKS, 0}, {MARKS, 1}, {MARKS, 2}, {FADE_BLACK, FADE, 16, 1}};
      EXPECT_EQ(update(), then(expected, CONFIRM_EVEN));
      EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_OFFER), 7u);
    }
  }
}

// The count-down is lowered before Cross is tested, so the frame that brings it to 0 already
// accepts the key.
TEST_F(ArcadeGroupMenuTest, PrizeOfferCountsDownThenStoresTheGift) {
  psp_store_u32(TASK + ARCADE_TASK_OFFER, 2);
  psp_store_u32(TASK + ARCADE_TASK_COUNTDOWN, 2);
  press(0x4000);
  run(4);
  EXPECT_TRUE(update().empty());  // 2 -> 1: Cross not yet
  EXPECT_EQ(psp_load_u16(TASK + ARCADE_TASK_OFFER_MSG), 0x400u + 121);
  run(4);  // 1 -> 0: taken
  EXPECT_EQ(update(), (Log{{SOUND_REQ, 0, 19}, {GIFT, STATE, 1, 433, 0}, {FLAG_SET, STATE, 209}, {REQUEST, MENU, 8, 0, 433}}));
  EXPECT_EQ(psp_load_u16(TASK + ARCADE_TASK_OFFER_MSG), 0x400u + 115);
  EXPECT_EQ(next_state(), 6u);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_COUNTDOWN), 90u);
}

TEST_F(ArcadeGroupMenuTest, FullGiftTableLeavesTheFlagClear) {
  psp_store_u32(TASK + ARCADE_TASK_OFFER, 0);
  // Only the low 16 bits of the answer count, so 0x1FFFF means no slot. The flag is then not set
  // and no request is pushed, which keeps the prize due. The count-down is not set here and must
  // start at 0 for Cross to be taken.
  slot = 0x1FFFF;
  press(0x4000);
  run(4);
  EXPECT_EQ(update(), (Log{{SOUND_REQ, 0, 19}, {GIFT, STATE, 1, 310, 0}}));
  EXPECT_EQ(psp_load_u16(TASK + ARCADE_TASK_OFFER_MSG), 0x400u + 116);
  EXPECT_EQ(next_state(), 6u);
}

TEST_F(ArcadeGroupMenuTest, ResultThenFadeAndEnd) {
  psp_store_u32(TASK + ARCADE_TASK_COUNTDOWN, 1);
  press(0x4000);
  run(6);
  EXPECT_EQ(update(), (Log{{SOUND_REQ, 0, 19}, {FADE_BLACK, FADE, 16, 1}}));
  EXPECT_EQ(next_state(), 7u);
  // Read as signed this is -1, which is not above zero and so is not lowered further; being
  // non-zero, it would also hold Cross back.
  psp_store_u32(TASK + ARCADE_TASK_COUNTDOWN, 0xFFFFFFFF);  // below 0 stays
  press(0);
  run(6);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_COUNTDOWN), 0xFFFFFFFFu);
  for (u32 s : {3u, 7u}) {
    SCOPED_TRACE(s);
    pointers();
    // While the fade runs the phase waits in its state. Once it is idle the hand-over happens
    // without a key, the pressed word still being 0.
    psp_store_u32(FADE + SCREEN_FADE_STATE, 2);
    run(s);
    EXPECT_TRUE(update().empty());
    EXPECT_EQ(next_state(), s);
    psp_store_u32(FADE + SCREEN_FADE_STATE, 0);
    run(s);
    EXPECT_EQ(update(), (Log{{FADE_BLACK, FADE, 16, 0}}));
    EXPECT_EQ(phase(), s == 3 ? ARCADE_GROUP_PHASE_END : ARCADE_GROUP_PHASE_PRIZE_END);
    EXPECT_EQ(next_state(), 0u);
  }
}

// State 2 has no update of its own, so this is the bare drawing, in its full order. The list entry
// reads x 312, y 24, step 36, cursor 0, one row, message 4.
TEST_F(ArcadeGroupMenuTest, DrawingOfTheSingleRow) {
  full = 0;
  cursor(0);
  press(0);
  run(2);
  EXPECT_EQ(draws, (Log{{SCENE, TASK}, {BACKDROP, TASK, 0}, {WINDOW, TASK}, {TITLE, TASK, MSG + 0x400 + 44},
                        {LIST, 312, 24, 36, 0, 1, 4}, {HELP, TASK, MSG + 0x400 + 27}, {FRAME_DRAW, MENU}}));
}

TEST_F(ArcadeGroupMenuTest, DrawingOfTheSixRowsAndTheHelpLine) {
  struct Case {
    u32 state, moved, moved2, cursor, help;
  };
  // The second selector is tested first: clear gives help 28, then a clear first one gives 27, and
  // only with both set does the row's own help appear. Group 0 is empty, hence 24 for row 0.
  // Cursor 0x70 lies outside the rows and falls back to 28.
  const Case cases[] = {{2, 1, 0, 3, 28}, {2, 0, 1, 3, 27}, {2, 1, 1, 0, 24}, {2, 1, 1, 1, 92}, {5, 1, 1, 2, 82},
                        {2, 1, 1, 3, 23}, {2, 1, 1, 4, 25},  {2, 1, 1, 5, 29}, {2, 1, 1, 0x70, 28}};
  // An empty group, the smallest count with entries and the largest positive 16-bit count.
  counts(0, 1, 0x7FFF);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state * 0x100 + c.cursor);
    psp_store_u8(TASK + ARCADE_TASK_CURSOR_MOVED, c.moved);
    psp_store_u8(TASK + ARCADE_TASK_CURSOR_MOVED + 1, c.moved2);
    cursor(c.cursor);
    run(c.state);
    ASSERT_EQ(draws.size(), 7u);
    EXPECT_EQ(draws[4], (std::vector<u32>{LIST, 312, 16, 32, c.cursor, 6, 117, 91, 120, 18, 4, 9}));
    EXPECT_EQ(draws[5], (std::vector<u32>{HELP, TASK, MSG + 0x400 + c.help}));
  }
  // During the offer and its result the offer's message id.
  for (u32 s : {4u, 6u, 7u}) {
    SCOPED_TRACE(s);
    psp_store_u16(TASK + ARCADE_TASK_OFFER_MSG, 0x4D2);
    press(0);
    // A running fade keeps state 7 from handing over, and the count-down with no key pressed keeps
    // states 4 and 6 where they are.
    psp_store_u32(FADE + SCREEN_FADE_STATE, 1);
    psp_store_u32(TASK + ARCADE_TASK_COUNTDOWN, 5);
    psp_store_u32(TASK + ARCADE_TASK_OFFER, 1);
    run(s);
    // State 4 writes the offer's message afresh each frame, 114 for offer 1, while states 6 and 7
    // show whatever id is already stored.
    const u32 expected = s == 4 ? 0x400u + 114 : 0x4D2u;
    EXPECT_EQ(draws[5], (std::vector<u32>{HELP, TASK, MSG + expected}));
  }
}

}  // namespace
