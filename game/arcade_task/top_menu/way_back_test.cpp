// The top menu's leaving states and its pouch drawing.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

constexpr u32 TASK = 0x08E20000, STATE = 0x08B00000, FADE = 0x08E30000;

using Log = std::vector<std::vector<u32>>;

class ArcadeTopMenuWayBackTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    fake_fn(at::arcade_top_menu_common::address, [this] {
      log.push_back({1, reg(R_V1)});
      reg(R_RA) = psp_load_u32(reg(R_SP) + 28);
    });
    fake_fn(at::arcade_top_menu_return::address, [this] {
      log.push_back({2});
      reg(R_RA) = psp_load_u32(reg(R_SP) + 28);
    });
    fake_fn(eb::member_pointer_is_set::address, [this] {
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0;
    });
    fake_fn(eb::screen_fade_start_black::address, [this] { log.push_back({3, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake_fn(at::arcade_msg_text::address, [this] { reg(R_V0) = 0x09000000 + reg(R_A1); });
    fake_fn(at::arcade_screen_title_draw::address, [this] { log.push_back({4, reg(R_A1)}); });
    fake_fn(at::arcade_pouch_panel_draw::address, [this] { log.push_back({5, reg(R_A0)}); });
    psp_store_u8(TASK + ARCADE_TASK_LOAD_REQUEST, 1);
    for (u32 i = 0; i < 3; ++i) psp_store_float(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 9.0f);
  }
  void enter(u32 address) {
    log.clear();
    reg(R_S0) = TASK;
    reg(R_SP) -= 80;
    for (u32 i = 0; i < 80; i += 4) psp_store_u32(reg(R_SP) + i, 0xEEEEEEEE);  // the menu's frame
    psp_store_u32(reg(R_SP) + 28, GuestTest::RETURN_POINT);
    call(address);
    frame_word_64 = psp_load_u32(reg(R_SP) + 64);
    reg(R_SP) += 80;
  }
  u32 frame_word_64 = 0;
  static f32 camera(u32 i) { return psp_load_float(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i); }
  Log log;
};

TEST_F(ArcadeTopMenuWayBackTest, LaunchWaitsForTheCharacters) {
  psp_store_float(ARCADE_LAUNCH_CAMERA_VECTOR + 4, 3.0f);
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0x1);
  enter(at::arcade_top_menu_state6::address);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_LEAVE), 0u);
  EXPECT_EQ(camera(1), 9.0f);
  EXPECT_EQ(log, (Log{{1, 1}}));
  psp_store_u8(TASK + ARCADE_TASK_LOAD_DONE, 1);
  enter(at::arcade_top_menu_state6::address);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_LEAVE), 1u);
  EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_FLAGS), 0x101u);
  EXPECT_EQ(camera(0), 0.0f);
  EXPECT_EQ(camera(1), 3.0f);
}

TEST_F(ArcadeTopMenuWayBackTest, WayBackWaitsForTheFade) {
  psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, 7);
  for (u32 fade : {1u, 2u}) {
    psp_store_u32(FADE + 28, fade);
    enter(at::arcade_top_menu_state7::address);
    EXPECT_EQ(log, (Log{{1, 1}}));
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), 7u);
  }
  for (u32 fade : {0u, 3u}) {
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, 7);
    psp_store_u32(FADE + 28, fade);
    enter(at::arcade_top_menu_state7::address);
    EXPECT_EQ(log, (Log{{3, FADE, 16, 0}, {1, 1}}));
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), 0u);
    EXPECT_EQ(camera(2), 9.0f);  // an all-zero triple leaves the vector
  }
  psp_store_u32(ARCADE_WAY_BACK_CAMERA_VECTOR + 8, 0x80000000);  // -0.0 counts as set
  enter(at::arcade_top_menu_state7::address);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 8), 0x80000000u);
  EXPECT_EQ(camera(0), 0.0f);
  EXPECT_EQ(frame_word_64, 0xEEEEEEEEu);  // the triple's three words only (+52 .. +63)
}

TEST_F(ArcadeTopMenuWayBackTest, PouchDrawing) {
  psp_store_u16(ARCADE_MSG_IDS + 2 * 18, 0x418);
  enter(at::arcade_top_menu_draw_pouch::address);
  EXPECT_EQ(log, (Log{{4, 0x09000418}, {5, TASK}, {2}}));
}

TEST_F(ArcadeTopMenuWayBackTest, FadeToBlackWaitsForTheOwnCharactersMotion) {
  constexpr u32 MANAGER = 0x08E40000, OWN = 0x08E41000, SOUNDS = 0x08E42000;
  psp_store_u32(PLAYER_MANAGER_PTR, MANAGER);
  psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
  fake_fn(eb::player_table_get::address, [this] {
    EXPECT_EQ(reg(R_A1), 5u);
    reg(R_V0) = OWN;
  });
  fake_fn(eb::music_fade_out_both::address, [this] { log.push_back({6, reg(R_A0), reg(R_A1)}); });
  psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, 4);
  psp_store_u16(OWN + 188, 0xFFFF);  // bit 0: the motion is held
  enter(at::arcade_top_menu_state4::address);
  EXPECT_EQ(log, (Log{{1, 1}}));
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), 4u);
  psp_store_u16(OWN + 188, 0xFFFE);
  enter(at::arcade_top_menu_state4::address);
  EXPECT_EQ(log, (Log{{3, FADE, 16, 1}, {6, SOUNDS, 16}, {1, 1}}));
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), 5u);
}

TEST_F(ArcadeTopMenuWayBackTest, HandOverPostsTheEntry) {
  constexpr u32 FILES = 0x08E43000;
  psp_store_u32(FILE_SYSTEM_PTR, FILES);
  psp_store_u16(START_RECORD_INDEX, 0x321);
  psp_store_u16(TASK + ARCADE_TASK_ENTRY_ID, 20009);
  psp_store_u8(TASK + ARCADE_TASK_CHAR_SLOT, 3);
  psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, 5);
  psp_store_u32(STATE + GAME_STATE_WORD_1148, 77);
  fake_fn(at::arcade_entry_string::address, [this] {
    EXPECT_EQ(reg(R_A0), TASK);
    EXPECT_EQ(reg(R_A1), 20009u);
    EXPECT_EQ(reg(R_A2), 0u);
    reg(R_V0) = 0x09100000;
  });
  fake_fn(eb::strcpy::address, [this] { log.push_back({7, reg(R_A0), reg(R_A1)}); });
  fake_fn(eb::state_word_168712_set::address, [this] { log.push_back({8, reg(R_A0), reg(R_A1), reg(R_A2)}); });
  fake_fn(eb::game_data_table0_record::address, [this] {
    EXPECT_EQ(reg(R_A1), 0x321u);
    reg(R_V0) = 0x09200321;
  });
  fake_fn(eb::screen_fade_start::address, [this] { log.push_back({9, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
  psp_store_u32(FADE + 28, 2);  // still fading
  enter(at::arcade_top_menu_state5::address);
  EXPECT_EQ(log, (Log{{1, 1}}));
  psp_store_u32(FADE + 28, 3);
  enter(at::arcade_top_menu_state5::address);
  EXPECT_EQ(log, (Log{{7, STATE + GAME_STATE_POSTED_RECORD, 0x09100000}, {8, FILES, 0, 0}, {8, FILES, 2, 0x09200321},
                      {9, FADE, 1, 0, 0}, {1, 1}}));
  EXPECT_EQ(psp_load_u16(STATE + GAME_STATE_PLAY_DATA), 20009u);
  EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_WORD_1148), 0u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_CHAR_SLOT), 0u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), 6u);
}

}  // namespace
