// The arcade top menu: dispatch, set-up, the menu state, the shared end and the drawing.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

constexpr u32 TASK = 0x08E20000, STATE = 0x08B00000, SOUNDS = 0x08E30000, WORK = 0x08E40000;
constexpr u32 FADE = 0x08E50000, FILES = 0x08E60000, FILES_VTABLE = 0x08E61000, READ_STATUS = 0x08E62000;
constexpr u32 LIST = 0x08E70000;

using Log = std::vector<std::vector<u32>>;

u32 msg(u32 k) { return 0x09000000 + 0x1000 + k; }

class ArcadeTopMenuTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    psp_store_u32(FILES, FILES_VTABLE);
    psp_store_u32(FILES_VTABLE + 56, READ_STATUS);
    for (u32 k = 0; k < 400; ++k) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x1000 + k);
    for (u32 e = 0; e < 5; ++e) psp_store_u16(ARCADE_TOP_MENU_HELP_MSGS + 2 * e, 200 + e);
    // States 0 and 1 are this test's; the others stand for their own handlers. Draw cases: 1
    // the menu, 2 to 5 the list, the rest nothing.
    psp_store_u32(ARCADE_TOP_MENU_STATES, at::arcade_top_menu_state0::address);
    psp_store_u32(ARCADE_TOP_MENU_STATES + 4, at::arcade_top_menu_state1::address);
    for (u32 s = 2; s < 10; ++s) psp_store_u32(ARCADE_TOP_MENU_STATES + 4 * s, OTHER_STATE);
    for (u32 s = 0; s < 10; ++s) psp_store_u32(ARCADE_TOP_MENU_DRAWS + 4 * s, 0x09a691b0);
    psp_store_u32(ARCADE_TOP_MENU_DRAWS + 4, at::arcade_top_menu_draw_main::address);
    for (u32 s = 2; s < 6; ++s) psp_store_u32(ARCADE_TOP_MENU_DRAWS + 4 * s, at::arcade_top_menu_draw_list::address);
    fake_fn(OTHER_STATE, [this] {  // a state handler of the other screens' Parts: the shared end
      log.push_back({99});
      if (handler_next != 0xFF) psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, handler_next);
      reg(R_V1) = psp_load_u8(TASK + ARCADE_TASK_LOAD_REQUEST);
      reg(R_RA) = at::arcade_top_menu_common::address;
    }, {regs(R_V0, R_V1)});
    fake_fn(eb::play_clock_tick::address, [this] { log.push_back({1, reg(R_A0)}); });
    fake_fn(at::arcade_player_slots_clear::address, [this] { log.push_back({2}); });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A1), 4u);
      reg(R_V0) = guide_seen;
    });
    fake_fn(at::arcade_own_char_motion_play::address, [this] { log.push_back({3, reg(R_A1)}); });
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      log.push_back({4, reg(R_A1), reg(R_A2)});
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = voice_bit;
    });
    fake_fn(at::arcade_menu_context_reset::address, [this] { log.push_back({5}); });
    fake_fn(eb::screen_fade_start_black::address, [this] { log.push_back({6, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake_fn(READ_STATUS, [this] { reg(R_V0) = read_pending; log.push_back({7}); });
    fake_fn(at::arcade_player_spawn_step::address, [this] { log.push_back({8}); reg(R_V0) = spawned; });
    fake_fn(at::arcade_scene_update::address, [this] { log.push_back({9}); });
    fake_fn(at::arcade_backdrop_draw::address, [this] { log.push_back({10, reg(R_A1)}); });
    fake_fn(at::arcade_msg_text::address, [this] { reg(R_V0) = 0x09000000 + reg(R_A1); });
    fake_fn(at::arcade_msg_window_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      log.push_back({11});
    });
    fake_fn(at::arcade_screen_title_draw::address, [this] { log.push_back({12, reg(R_A1)}); });
    fake_fn(at::arcade_menu_list_draw::address, [this] {
      std::vector<u32> e = {13, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)};
      for (u32 i = 0; i < reg(R_T1); ++i) e.push_back(psp_load_u16(reg(R_T2) + 2 * i));
      log.push_back(e);
    });
    fake_fn(at::arcade_msg_window_text::address, [this] { log.push_back({14, reg(R_A1)}); });
    fake_fn(at::arcade_entry_text_draw::address, [this] { log.push_back({15, reg(R_A1)}); });
    fake_fn(at::arcade_choice_prompt_draw::address, [this] { log.push_back({16, reg(R_A1), reg(R_A2)}); });
  }
  void frame(u32 next_state, u32 buttons = 0) {
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, next_state);
    psp_store_u32(PAD_PRESSED_WORD, buttons);
    log.clear();
    reg(R_A0) = TASK;
    call(at::arcade_top_menu_update::address);
  }
  u8 byte(u32 field) const { return psp_load_u8(TASK + field); }
  // The log without the frame's common calls (play time, scene, backdrop).
  Log steps() const {
    Log out;
    for (const auto& e : log)
      if (e[0] != 1 && e[0] != 9 && e[0] != 10) out.push_back(e);
    return out;
  }
  static constexpr u32 OTHER_STATE = 0x08EF0000;
  u32 guide_seen = 1, voice_bit = 1, read_pending = 0, spawned = 0, handler_next = 0xFF;
  Log log;
};

TEST_F(ArcadeTopMenuTest, SetUpRunsIntoTheMenuInOneFrame) {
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
  struct Case { u32 cursor, buttons, after; bool sound; } const CASES[] = {
      {0, 0x0010, 4, true}, {4, 0x0040, 0, true}, {2, 0x0040, 3, true}, {2, 0x2000, 4, true},
      {4, 0x2000, 4, false}, {1, 0x4010, 0, true},  // Up wins over Cross
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.cursor * 0x10000 + c.buttons);
    psp_store_u8(TASK + ARCADE_TASK_MENU_CURSOR, c.cursor);
    psp_store_u8(TASK + ARCADE_TASK_CURSOR_MOVED, 0);
    psp_store_u8(TASK + ARCADE_TASK_CURSOR_MOVED + 1, 0);
    frame(1, c.buttons);
    EXPECT_EQ(byte(ARCADE_TASK_MENU_CURSOR), c.after);
    EXPECT_EQ(byte(ARCADE_TASK_NEXT_STATE), 1u);
    EXPECT_EQ(byte(ARCADE_TASK_CURSOR_MOVED), 1u);
    EXPECT_EQ(byte(ARCADE_TASK_CURSOR_MOVED + 1), 1u);
    Log sounds;
    for (const auto& e : log) if (e[0] == 4) sounds.push_back(e);
    EXPECT_EQ(sounds, (c.sound ? Log{{4, 0, 23}} : Log{}));
  }
}

TEST_F(ArcadeTopMenuTest, CrossChoosesTheEntry) {
  psp_store_u16(TASK + ARCADE_TASK_LIST_COUNTS, 7);
  psp_store_u16(TASK + ARCADE_TASK_LIST_COUNTS + 2, 0);
  struct Case { u32 cursor, next; u32 list; u32 count; } const CASES[] = {
      {0, 2, TASK + ARCADE_TASK_LIST0_IDS, 7}, {1, 2, TASK + ARCADE_TASK_LIST1_IDS, 0},
      {2, 9, 0, 0}, {3, 8, 0, 0}, {4, 7, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.cursor);
    psp_store_u8(TASK + ARCADE_TASK_MENU_CURSOR, c.cursor);
    psp_store_u8(TASK + ARCADE_TASK_SUB_STEP, 9);
    psp_store_u8(TASK + ARCADE_TASK_LIST_CURSOR, 9);
    psp_store_u32(TASK + ARCADE_TASK_SHOWN_LIST, 0);
    voice_bit = c.cursor & 1;
    frame(1, 0x4000);
    EXPECT_EQ(byte(ARCADE_TASK_NEXT_STATE), c.next);
    Log expected;
    if (c.cursor < 4) expected.push_back({3, 698});
    if (c.cursor == 2) expected.push_back({5});
    if (c.cursor == 4) expected.push_back({6, FADE, 16, 1});
    expected.push_back({4, 0, 19});
    expected.push_back({4, 7, voice_bit ? 110u : 111u});
    Log seen;
    for (const auto& e : steps()) if (e[0] <= 8) seen.push_back(e);
    EXPECT_EQ(seen, expected);
    if (c.list != 0) {
      EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_SHOWN_LIST), c.list);
      EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_SHOWN_COUNT), c.count);
      EXPECT_EQ(byte(ARCADE_TASK_LIST_CURSOR), 0u);
    }
    if (c.next == 8 || c.next == 9) EXPECT_EQ(byte(ARCADE_TASK_SUB_STEP), 0u);
  }
}

TEST_F(ArcadeTopMenuTest, BeforeTheGuideOnlyCrossCountsAndLeadsToIt) {
  guide_seen = 0;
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
    const std::vector<u32> rows = c.seen ? std::vector<u32>{13, 312, 24, 36, 2, 5, 0x1000 + 101, 0x1000 + 102,
                                                            0x1000 + 18, 0x1000 + 103, 0x1000 + 9}
                                         : std::vector<u32>{13, 312, 24, 36, 2, 1, 0x1000 + 103};
    EXPECT_EQ(draws, (Log{{11}, {12, msg(99)}, rows, {14, msg(c.help)}}));
  }
}

TEST_F(ArcadeTopMenuTest, LoadStepWaitsForTheReadThenBuildsTheSlots) {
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

TEST_F(ArcadeTopMenuTest, LeavingForTheEntrySkipsTheSceneAndOutOfRangeStatesOnlyEnd) {
  for (u32 s : {6u, 10u, 0x80u}) {
    SCOPED_TRACE(s);
    frame(s);
    bool scene = false;
    for (const auto& e : log) scene = scene || e[0] == 9;
    EXPECT_EQ(scene, s != 6);
    EXPECT_EQ(log.back()[0], s == 6 ? 99u : 10u);  // nothing drawn after the backdrop
  }
  // A handler that writes next state 6 skips the scene in that frame; state 6 left for another
  // state by its handler does too.
  for (u32 s : {3u, 6u}) {
    SCOPED_TRACE(s);
    handler_next = s == 3 ? 6 : 5;
    frame(s);
    for (const auto& e : log) EXPECT_NE(e[0], 9u);
  }
  handler_next = 0xFF;
  frame(3);
  bool backdrop = false;
  for (const auto& e : log) backdrop = backdrop || e == std::vector<u32>{10, 4};
  EXPECT_TRUE(backdrop);  // picture 4
  psp_store_u32(TASK + ARCADE_TASK_SHOWN_LIST, LIST);
  psp_store_u16(LIST + 2 * 1, 20003);
  psp_store_u8(TASK + ARCADE_TASK_LIST_CURSOR, 1);
  psp_store_u8(TASK + ARCADE_TASK_MENU_CURSOR, 1);
  frame(2);
  Log draws;
  for (const auto& e : log) if (e[0] >= 11 && e[0] != 99) draws.push_back(e);
  EXPECT_EQ(draws, (Log{{12, msg(102)}, {15, 1}, {11}, {14, msg(264)}}));
  psp_store_u8(TASK + ARCADE_TASK_YES_NO, 1);
  frame(3);
  draws.clear();
  for (const auto& e : log) if (e[0] >= 11 && e[0] != 99) draws.push_back(e);
  EXPECT_EQ(draws, (Log{{12, msg(102)}, {15, 1}, {11}, {16, msg(22), 1}}));
}

}  // namespace
