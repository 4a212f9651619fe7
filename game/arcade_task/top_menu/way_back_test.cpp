// The top menu's leaving states and its pouch drawing.
#include <gtest/gtest.h>

#include <vector>

#include "game/arcade_task/top_menu/top_menu_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_character.h"

namespace {

using namespace arcade_top_menu_test;

// A load is running in every frame here: the shared end's poll of its read, {1, 1}, ends each
// state's own calls.
class ArcadeTopMenuWayBackTest : public TopMenuTest {
 protected:
  // The base fixture comes first, and the two fakes below take effect for the tests after it. The
  // log a test compares holds the calls of its latest frame only, so the place of {1, 1} in it
  // shows what ran before the shared end and what after.
  void SetUp() override {
    TopMenuTest::SetUp();
    fake_fn(READ_STATUS, [this] {
      log.push_back({1, 1});
      reg(R_V0) = 1;  // still reading
    });
    // Tag 3 keeps the three arguments, so {3, FADE, 16, 1} is the start towards black and {3,
    // FADE, 16, 0} the fade back in.
    fake_fn(eb::screen_fade_start_black::address, [this] { log.push_back({3, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    psp_store_u8(TASK + ARCADE_TASK_LOAD_REQUEST, 1);
    // 9.0 is a marker: a word that still reads 9.0 after a frame was not written by a camera
    // triple.
    for (u32 i = 0; i < 3; ++i) psp_store_float(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 9.0f);
  }
  static f32 camera(u32 i) { return psp_load_float(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i); }
};

TEST_F(ArcadeTopMenuWayBackTest, LaunchWaitsForTheCharacters) {
  // Only the middle word is set. One set word is enough to copy the whole triple, which is why
  // camera(0) goes from 9.0 to 0.0 as well.
  psp_store_float(ARCADE_LAUNCH_CAMERA_VECTOR + 4, 3.0f);
  // The bit already there must survive, because the flag is or-ed in: 0x1 | 0x100 = 0x101.
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0x1);
  frame(6);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_LEAVE), 0u);
  EXPECT_EQ(camera(1), 9.0f);
  EXPECT_EQ(log, (Log{{1, 1}}));
  psp_store_u8(TASK + ARCADE_TASK_LOAD_DONE, 1);
  frame(6);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_LEAVE), 1u);
  EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_FLAGS), 0x101u);
  EXPECT_EQ(camera(0), 0.0f);
  EXPECT_EQ(camera(1), 3.0f);
}

TEST_F(ArcadeTopMenuWayBackTest, WayBackWaitsForTheFade) {
  psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, 7);
  // States 1 and 2 count as a running fade, 0 and 3 as a finished one; both loops together cover
  // the four values.
  for (u32 fade : {1u, 2u}) {
    psp_store_u32(FADE + SCREEN_FADE_STATE, fade);
    frame(7);
    EXPECT_EQ(log, (Log{{1, 1}}));
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), 7u);
  }
  for (u32 fade : {0u, 3u}) {
    // The state is put back to 7 because the pass before it stored 0, which would hide a missing
    // store.
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, 7);
    psp_store_u32(FADE + SCREEN_FADE_STATE, fade);
    frame(7);
    EXPECT_EQ(log, (Log{{3, FADE, 16, 0}, {1, 1}}));
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), 0u);
    EXPECT_EQ(camera(2), 9.0f);  // an all-zero triple leaves the vector
  }
  psp_store_u32(ARCADE_WAY_BACK_CAMERA_VECTOR + 8, 0x80000000);  // -0.0 counts as set
  frame(7);
  // Compared as a word, since -0.0 equals 0.0 as a float and a lost sign bit would pass unnoticed.
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 8), 0x80000000u);
  EXPECT_EQ(camera(0), 0.0f);
  // The triple starts at +52, so its third word is at 52 + 8 = 60, and +64 must still hold the
  // fill pattern.
  EXPECT_EQ(psp_load_u32(menu_frame() + 60), 0x80000000u);  // the triple's three words only (+52 .. +63)
  EXPECT_EQ(psp_load_u32(menu_frame() + 64), stack_pattern(menu_frame() + 64));
}

TEST_F(ArcadeTopMenuWayBackTest, PouchDrawing) {
  fake_fn(at::arcade_screen_title_draw::address, [this] {
    EXPECT_EQ(reg(R_A0), TASK);
    log.push_back({4, reg(R_A1)});
  });
  fake_fn(at::arcade_pouch_panel_draw::address, [this] { log.push_back({5, reg(R_A0)}); });
  // The ids are halfwords, so entry 18 is at byte 36. The id 0x418 comes back in the low half of
  // the title's text address, which ties the table read to the drawn title.
  psp_store_u16(ARCADE_MSG_IDS + 2 * 18, 0x418);
  frame(9);
  EXPECT_EQ(log, (Log{{1, 1}, {4, 0x09000418}, {5, TASK}}));
}

TEST_F(ArcadeTopMenuWayBackTest, FadeToBlackWaitsForTheOwnCharactersMotion) {
  constexpr u32 OWN = 0x08E81000;
  // The fake captures this by reference, so setting it to 0 later makes the lookup return no
  // character.
  u32 own = OWN;
  fake_fn(eb::player_table_get::address, [this, &own] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A1), 5u);
    reg(R_V0) = own;
  });
  fake_fn(eb::music_fade_out_both::address, [this] { log.push_back({6, reg(R_A0), reg(R_A1)}); });
  psp_store_u16(OWN + PLAYER_CHARACTER_LAYER0_FLAGS, 0xFFFF);  // bit 0: the motion is held
  frame(4);
  EXPECT_EQ(log, (Log{{1, 1}}));
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), 4u);
  // Bit 0 alone is clear now. With 0xFFFF before it, the pair shows that the other fifteen bits
  // have no say in the wait.
  psp_store_u16(OWN + PLAYER_CHARACTER_LAYER0_FLAGS, 0xFFFE);
  frame(4);
  EXPECT_EQ(log, (Log{{3, FADE, 16, 1}, {6, SOUNDS, 16}, {1, 1}}));
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), 5u);
  // No own character: nothing holds the motion, and no flags are read from a null character.
  own = 0;
  psp_store_u16(OWN + PLAYER_CHARACTER_LAYER0_FLAGS, 0xFFFF);
  frame(4);
  EXPECT_EQ(log, (Log{{3, FADE, 16, 1}, {6, SOUNDS, 16}, {1, 1}}));
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), 5u);
}

TEST_F(ArcadeTopMenuWayBackTest, HandOverPostsTheEntry) {
  psp_store_u16(START_RECORD_INDEX, 0x321);
  psp_store_u16(TASK + ARCADE_TASK_ENTRY_ID, 20009);
  // The slot and the word below start at non-zero values so that the hand-over's stores of 0 can
  // be seen.
  psp_store_u8(TASK + ARCADE_TASK_CHAR_SLOT, 3);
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
  psp_store_u32(FADE + SCREEN_FADE_STATE, 2);  // still fading
  frame(5);
  EXPECT_EQ(log, (Log{{1, 1}}));
  psp_store_u32(FADE + SCREEN_FADE_STATE, 3);
  frame(5);
  // The order matters here: the name is copied, request kind 0 goes out before kind 2 with the
  // record as its argument, and the one-frame fade comes last.
  EXPECT_EQ(log, (Log{{7, STATE + GAME_STATE_POSTED_RECORD, 0x09100000}, {8, FILES, 0, 0}, {8, FILES, 2, 0x09200321},
                      {9, FADE, 1, 0, 0}, {1, 1}}));
  EXPECT_EQ(psp_load_u16(STATE + GAME_STATE_PLAY_DATA), 20009u);
  EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_WORD_1148), 0u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_CHAR_SLOT), 0u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), 6u);
}

}  // namespace
