// The arcade top menu: dispatch, set-up, the menu state, the shared end and the drawing.
#include <gtest/gtest.h>

#include <vector>

#include "game/arcade_task/top_menu/top_menu_test_fixture.h"

namespace {

using namespace arcade_top_menu_test;

// Runs whole frames of the arcade top menu against fakes and checks what each frame leaves in the
// task's fields and which routines it called. The fakes append numbered entries to a shared log,
// and the tests compare entries or their order. frame() empties that log before it calls the menu,
// so a test sees a single frame at a time, while the task's fields carry over from frame to frame.
// A test therefore sets the fields it depends on first, then calls frame() with a state and
// buttons, then reads log and fields.
constexpr u32 SHOWN = 0x08E70000;

// Replaces a number of the base fixture's silent fakes with recording ones. The first word of a
// log entry tells which routine ran, from 1 for the clock tick to 16 for the choice prompt, and
// the words after it are the arguments worth comparing. The tests filter by these numbers (11 and
// up are the menu's drawing calls), so renumbering a fake means changing the filters too.
class ArcadeTopMenuTest : public TopMenuTest {
 protected:
  // The base set-up has to run first: it installs fakes at these same addresses, and installing
  // them later would put the silent ones back.
  void SetUp() override {
    TopMenuTest::SetUp();
    // The base fixture starts with the read pending; here it counts as finished unless a test says
    // otherwise.
    read_pending = 0;
    fake_fn(eb::play_clock_tick::address, [this] { log.push_back({1, reg(R_A0)}); });
    fake_fn(at::arcade_player_slots_clear::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      log.push_back({2});
    });
    // The answer is read from guide_seen at the time of the call, so a test can change it between
    // frames.
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 4u);
      reg(R_V0) = guide_seen;
    });
    fake_fn(at::arcade_own_char_motion_play::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      log.push_back({3, reg(R_A1)});
    });
    fake_fn(eb::sound_effect_request::address, [this] {
      // The first stack word is an argument too, passed beyond the eight argument registers, and
      // has to be zero.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A0), SOUNDS);
      // ORing the registers checks in one go that all five are zero.
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      log.push_back({4, reg(R_A1), reg(R_A2)});
    });
    // One random bit picks between two voices; voice_bit fixes it so that the sound number can be
    // predicted.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = voice_bit;
    });
    fake_fn(at::arcade_menu_context_reset::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      log.push_back({5});
    });
    fake_fn(eb::screen_fade_start_black::address, [this] { log.push_back({6, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    // This address is not a named routine: the menu reaches it through the vtable that the base
    // fixture builds for the file system object. A non-zero answer means the read is still going
    // on.
    fake_fn(READ_STATUS, [this] {
      EXPECT_EQ(reg(R_A0), FILES);
      reg(R_V0) = read_pending;
      log.push_back({7});
    });
    fake_fn(at::arcade_player_spawn_step::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      log.push_back({8});
      reg(R_V0) = spawned;
    });
    fake_fn(at::arcade_scene_update::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      log.push_back({9});
    });
    fake_fn(at::arcade_backdrop_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      log.push_back({10, reg(R_A1)});
    });
    // Not logged itself. The pointer it returns carries the message id, so a later draw entry
    // shows which text was asked for: message 99 has id 0x1063 and comes back as 0x09001063, which
    // is msg(99).
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = 0x09000000 + reg(R_A1);
    });
    fake_fn(at::arcade_msg_window_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      log.push_back({11});
    });
    fake_fn(at::arcade_screen_title_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      log.push_back({12, reg(R_A1)});
    });
    fake_fn(at::arcade_menu_list_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      // The fixed arguments come first, the last of them being the row count; the count then says
      // how many halfword ids to read from the array and append.
      std::vector<u32> e = {13, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)};
      for (u32 i = 0; i < reg(R_T1); ++i) e.push_back(psp_load_u16(reg(R_T2) + 2 * i));
      log.push_back(e);
      // The ids lie in the menu's frame: five at +68, the single one at +64.
      EXPECT_EQ(reg(R_T2), reg(R_SP) + (reg(R_T1) == 5 ? 68u : 64u));
    });
    fake_fn(at::arcade_msg_window_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      log.push_back({14, reg(R_A1)});
    });
    fake_fn(at::arcade_entry_text_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      log.push_back({15, reg(R_A1)});
    });
    fake_fn(at::arcade_choice_prompt_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      log.push_back({16, reg(R_A1), reg(R_A2)});
    });
  }
  // The log without the frame's common calls (play time, scene, backdrop).
  Log steps() const {
    Log out;
    for (const auto& e : log)
      if (e[0] != 1 && e[0] != 9 && e[0] != 10) out.push_back(e);
    return out;
  }
};

TEST_F(ArcadeTopMenuTest, SetUpRunsIntoTheMenuInOneFrame) {
  // The fields start non-zero so that the zeros expected below prove that state 0 cleared them.
  psp_store_u8(TASK + ARCADE_TASK_LOAD_REQUEST, 1);
  psp_store_u8(TASK + ARCADE_TASK_LOAD_DONE, 1);
  psp_store_u8(TASK + ARCADE_TASK_SPAWN_SLOT, 3);
  frame(0);
  EXPECT_EQ(byte(ARCADE_TASK_STATE), 0u);
  EXPECT_EQ(byte(ARCADE_TASK_NEXT_STATE), 1u);
  EXPECT_EQ(byte(ARCADE_TASK_LOAD_REQUEST), 0u);
  EXPECT_EQ(byte(ARCADE_TASK_LOAD_DONE), 0u);
  EXPECT_EQ(byte(ARCADE_TASK_SPAWN_SLOT), 0u);
  EXPECT_EQ(log.front(), (std::vector<u32>{1, STATE}));
  EXPECT_EQ(log[1], (std::vector<u32>{2}));
  EXPECT_EQ(steps().size(), 1u);  // state 0's draw case draws nothing
}

TEST_F(ArcadeTopMenuTest, CursorMovesRoundAndCircleGoesToTheLastEntry) {
  // The cursor wraps over five entries: Up from 0 gives 4 and Down from 4 gives 0. Circle jumps to
  // 4 and is silent when the cursor is there already. Buttons are bit masks: 0x4010 is Cross with
  // Up, 0x6000 Cross with Circle.
  struct Case { u32 cursor, buttons, after; bool sound; } const CASES[] = {
      {0, 0x0010, 4, true}, {4, 0x0040, 0, true}, {2, 0x0040, 3, true}, {2, 0x2000, 4, true},
      {4, 0x2000, 4, false}, {1, 0x4010, 0, true},  // Up wins over Cross
      {4, 0x6000, 4, false},                        // and so does Circle
  };
  for (const Case& c : CASES) {
    // Packs both inputs into one number for the failure message: cursor 4 with Circle shows as
    // 0x42000.
    SCOPED_TRACE(c.cursor * 0x10000 + c.buttons);
    psp_store_u8(TASK + ARCADE_TASK_MENU_CURSOR, c.cursor);
    psp_store_u8(TASK + ARCADE_TASK_CURSOR_MOVED, 0);
    psp_store_u8(TASK + ARCADE_TASK_CURSOR_MOVED + 1, 0);
    frame(1, c.buttons);
    EXPECT_EQ(byte(ARCADE_TASK_MENU_CURSOR), c.after);
    EXPECT_EQ(byte(ARCADE_TASK_NEXT_STATE), 1u);
    // Both flags are expected even where the cursor stays put, as with Circle on entry 4.
    EXPECT_EQ(byte(ARCADE_TASK_CURSOR_MOVED), 1u);
    EXPECT_EQ(byte(ARCADE_TASK_CURSOR_MOVED + 1), 1u);
    Log sounds;
    for (const auto& e : log) if (e[0] == 4) sounds.push_back(e);
    EXPECT_EQ(sounds, (c.sound ? Log{{4, 0, 23}} : Log{}));
  }
}

TEST_F(ArcadeTopMenuTest, CrossChoosesTheEntry) {
  psp_store_u16(TASK + ARCADE_TASK_LIST_COUNTS, 7);
  // The second list is empty on purpose: choosing it must still open state 2, with a count of 0.
  psp_store_u16(TASK + ARCADE_TASK_LIST_COUNTS + 2, 0);
  struct Case { u32 cursor, next; u32 list; u32 count; } const CASES[] = {
      {0, 2, TASK + ARCADE_TASK_LIST0_IDS, 7}, {1, 2, TASK + ARCADE_TASK_LIST1_IDS, 0},
      {2, 9, 0, 0}, {3, 8, 0, 0}, {4, 7, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.cursor);
    psp_store_u8(TASK + ARCADE_TASK_MENU_CURSOR, c.cursor);
    // The 9s are markers, so a zero afterwards can come only from the handler's own reset.
    psp_store_u8(TASK + ARCADE_TASK_SUB_STEP, 9);
    psp_store_u8(TASK + ARCADE_TASK_LIST_CURSOR, 9);
    psp_store_u32(TASK + ARCADE_TASK_SHOWN_LIST, 0);
    // Alternates the voice over the cases: cursors 0, 2 and 4 expect sound 111, cursors 1 and 3
    // expect 110.
    voice_bit = c.cursor & 1;
    frame(1, 0x4000);
    EXPECT_EQ(byte(ARCADE_TASK_NEXT_STATE), c.next);
    Log expected;
    // The list is built in call order, since the comparison is exact. Entries 0 to 3 play the
    // motion, entry 2 also resets the menu context, entry 4 starts the fade instead, and the two
    // sounds come last in all cases.
    if (c.cursor < 4) expected.push_back({3, 698});
    if (c.cursor == 2) expected.push_back({5});
    if (c.cursor == 4) expected.push_back({6, FADE, 16, 1});
    expected.push_back({4, 0, 19});
    expected.push_back({4, 7, voice_bit ? 110u : 111u});
    Log seen;
    // Leaves out the drawing calls, which another test covers.
    for (const auto& e : steps()) if (e[0] <= 8) seen.push_back(e);
    EXPECT_EQ(seen, expected);
    if (c.list != 0) {
      EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_SHOWN_LIST), c.list);
      EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_SHOWN_COUNT), c.count);
      EXPECT_EQ(byte(ARCADE_TASK_LIST_CURSOR), 0u);
    }
    if (c.next == 8 || c.next == 9) {
      EXPECT_EQ(byte(ARCADE_TASK_SUB_STEP), 0u);
    }
  }
}

TEST_F(ArcadeTopMenuTest, BeforeTheGuideOnlyCrossCountsAndLeadsToIt) {
  guide_seen = 0;
  // Entry 2 would lead to state 9 once the guide has been seen, so reaching state 8 below shows
  // that the cursor is ignored.
  psp_store_u8(TASK + ARCADE_TASK_MENU_CURSOR, 2);
  frame(1, 0x2050);  // Up, Down, Circle: nothing
  EXPECT_EQ(byte(ARCADE_TASK_MENU_CURSOR), 2u);
  EXPECT_EQ(byte(ARCADE_TASK_NEXT_STATE), 1u);
  psp_store_u8(TASK + ARCADE_TASK_SUB_STEP, 9);
  frame(1, 0x4000);
  EXPECT_EQ(byte(ARCADE_TASK_NEXT_STATE), 8u);
  EXPECT_EQ(byte(ARCADE_TASK_SUB_STEP), 0u);
}

TEST_F(ArcadeTopMenuTest, MenuDrawingAndItsHelpLine) {
  // With the guide seen, the second flag decides first: clear gives 28 whatever the first holds.
  // With it set, the first flag picks between 107 and the cursor's own help entry, 200 + 2 = 202.
  // Before the guide the line is 107 even with both flags set.
  struct Case { u32 seen, moved, chosen, help; } const CASES[] = {
      {1, 0, 0, 28}, {1, 1, 0, 28}, {1, 0, 1, 107}, {1, 1, 1, 202}, {0, 1, 1, 107},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.help);
    guide_seen = c.seen;
    psp_store_u8(TASK + ARCADE_TASK_MENU_CURSOR, 2);
    psp_store_u8(TASK + ARCADE_TASK_CURSOR_MOVED, c.moved);
    psp_store_u8(TASK + ARCADE_TASK_CURSOR_MOVED + 1, c.chosen);
    frame(1);
    Log draws;
    for (const auto& e : steps()) if (e[0] >= 11) draws.push_back(e);
    // After the number 13 come the four fixed arguments, the row count and that many message ids:
    // five rows normally, the single row 103 before the guide.
    const std::vector<u32> rows = c.seen ? std::vector<u32>{13, 312, 24, 36, 2, 5, 0x1000 + 101, 0x1000 + 102,
                                                            0x1000 + 18, 0x1000 + 103, 0x1000 + 9}
                                         : std::vector<u32>{13, 312, 24, 36, 2, 1, 0x1000 + 103};
    EXPECT_EQ(draws, (Log{{11}, {12, msg(99)}, rows, {14, msg(c.help)}}));
  }
}

TEST_F(ArcadeTopMenuTest, LoadStepWaitsForTheReadThenBuildsTheSlots) {
  // The load moves by frames: phase 0 holds while the read is pending, a finished read gives phase
  // 1, and phase 1 repeats until the spawn step answers non-zero. Only then is the request dropped
  // and done set.
  psp_store_u8(TASK + ARCADE_TASK_LOAD_REQUEST, 1);
  psp_store_u32(TASK + ARCADE_TASK_LOAD_PHASE, 0);
  read_pending = 1;
  frame(3);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_LOAD_PHASE), 0u);
  read_pending = 0;
  frame(3);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_LOAD_PHASE), 1u);
  frame(3);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_LOAD_PHASE), 1u);
  EXPECT_EQ(byte(ARCADE_TASK_LOAD_REQUEST), 1u);
  spawned = 1;
  frame(3);
  EXPECT_EQ(byte(ARCADE_TASK_LOAD_DONE), 1u);
  EXPECT_EQ(byte(ARCADE_TASK_LOAD_REQUEST), 0u);
  log.clear();
  frame(3);  // no request: neither the read status nor a build step
  for (const auto& e : log) EXPECT_TRUE(e[0] != 7 && e[0] != 8);
}

// Each handler ends in the shared end: none runs on into the handler placed after it. With no
// button pressed, a handler's own first steps show which ran: the list's copy of its cursor
// (2), the own character's look-up (4), the guide's flag (8), the pouch list's input (9).
TEST_F(ArcadeTopMenuTest, EachStateRunsItsOwnHandlerOnly) {
  for (u32 s = 0; s < 10; ++s) {
    SCOPED_TRACE(s);
    psp_store_u32(TASK + ARCADE_TASK_SHOWN_LIST, SHOWN);  // for the list's drawing
    psp_store_u8(TASK + ARCADE_TASK_LIST_CURSOR, 3);
    // 0xEE differs from the list cursor's 3, so an unwanted copy by another state would show.
    psp_store_u8(TASK + ARCADE_TASK_PREV_CURSOR, 0xEE);
    psp_store_u8(TASK + ARCADE_TASK_SUB_STEP, 0);
    // The call counts run on across frames, so each state is judged by the difference from these
    // starting values.
    const u32 own = calls(eb::player_table_get::address), guide = calls(eb::progress_flag_set::address),
              pouch = calls(eb::menu_paged_cursor_input::address);
    frame(s);
    EXPECT_EQ(byte(ARCADE_TASK_PREV_CURSOR), s == 2 ? 3u : 0xEEu);
    EXPECT_EQ(calls(eb::player_table_get::address) - own, s == 4 ? 1u : 0u);
    EXPECT_EQ(calls(eb::progress_flag_set::address) - guide, s == 8 ? 1u : 0u);
    EXPECT_EQ(calls(eb::menu_paged_cursor_input::address) - pouch, s == 9 ? 1u : 0u);
  }
}

TEST_F(ArcadeTopMenuTest, LeavingForTheEntrySkipsTheSceneAndOutOfRangeStatesOnlyEnd) {
  // The tables hold ten states, so 10 is the first number past the end, and 0x80 has the byte's
  // top bit set, which would read as negative if taken as signed.
  for (u32 s : {6u, 10u, 0x80u}) {
    SCOPED_TRACE(s);
    frame(s);
    bool scene = false;
    for (const auto& e : log) scene = scene || e[0] == 9;
    EXPECT_EQ(scene, s != 6);
    EXPECT_EQ(log.back()[0], s == 6 ? 1u : 10u);  // nothing drawn after the backdrop
  }
  // The hand-over (state 5, its fade done) writes next state 6: no scene in that frame.
  psp_store_u32(FADE + SCREEN_FADE_STATE, 0);
  frame(5);
  EXPECT_EQ(byte(ARCADE_TASK_NEXT_STATE), 6u);
  for (const auto& e : log) EXPECT_NE(e[0], 9u);
  // State 6 skips it whatever next state its handler leaves: here the table's sixth word leads
  // to the way back's handler, which writes next state 0.
  psp_store_u32(ARCADE_TOP_MENU_STATES + 4 * 6, at::arcade_top_menu_state7::address);
  frame(6);
  EXPECT_EQ(byte(ARCADE_TASK_NEXT_STATE), 0u);
  for (const auto& e : log) EXPECT_NE(e[0], 9u);
  frame(3);
  bool backdrop = false;
  for (const auto& e : log) backdrop = backdrop || e == std::vector<u32>{10, 4};
  EXPECT_TRUE(backdrop);  // picture 4
  psp_store_u32(TASK + ARCADE_TASK_SHOWN_LIST, SHOWN);
  psp_store_u16(SHOWN + 2 * 1, 20003);
  psp_store_u8(TASK + ARCADE_TASK_LIST_CURSOR, 1);
  psp_store_u8(TASK + ARCADE_TASK_MENU_CURSOR, 1);
  frame(2);
  Log draws;
  for (const auto& e : log) if (e[0] >= 11) draws.push_back(e);
  EXPECT_EQ(draws, (Log{{12, msg(102)}, {15, 1}, {11}, {14, msg(264)}}));
  // State 3 keeps the title, entry text and window of state 2 but ends with the yes/no prompt,
  // whose last argument is expected to match the 1 stored here.
  psp_store_u8(TASK + ARCADE_TASK_YES_NO, 1);
  frame(3);
  // frame() empties log but not this local list, so the previous frame's draws have to be removed
  // by hand.
  draws.clear();
  for (const auto& e : log) if (e[0] >= 11) draws.push_back(e);
  EXPECT_EQ(draws, (Log{{12, msg(102)}, {15, 1}, {11}, {16, msg(22), 1}}));
}

}  // namespace
