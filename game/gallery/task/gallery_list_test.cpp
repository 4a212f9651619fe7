// The gallery's list step: its states, the list input and paging, choosing, leaving with and
// without the save-data procedure, the scene hand-off, and the list screen's drawing.
#include "game/gallery/task/gallery_test_fixture.h"

namespace {

using namespace gallery_test;

// Each test puts the task into a step, sets the pad words and runs frames of the real list step.
// The calls it makes are noted in `seen` by name with their arguments, so tests can compare single
// calls or a whole frame in order.
class GalleryListTest : public GalleryTest {
 protected:
  void SetUp() override {
    GalleryTest::SetUp();
    note(eb::screen_fade_start_black::address, "fade", 3);
    // The note prints three register arguments. The ninth argument lies on the stack at sp, so it
    // is taken separately while the call is running.
    note(eb::sound_effect_request::address, "sound", 3, [this] { sound_arg8 = psp_load_u32(reg(R_SP)); });
    note(eb::settings_snapshot_matches::address, "matches", 2);
    note(eb::resource_block_setup::address, "op_start", 3);
    note(eb::settings_save_update::address, "save_step", 1);
    note(eb::resource_free_by_block::address, "op_free", 1);
    note(eb::sound_mode_set::address, "sound_mode", 2);
    note(eb::res_registry_free_id::address, "free", 2);
    note(ds::fe_res_free::address, "fe_free", 1);
    note(eb::progress_flag_test::address, "flag_test", 2);
    note(eb::progress_flag_clear::address, "flag_clear", 2);
    // The address returned contains the text id, which makes it possible to tell from a later
    // printf line which text was used.
    note(eb::game_data_table0_record::address, "text", 2, [this] { reg(R_V0) = 0x09500000 + reg(R_A1); });
    note(eb::strcpy::address, "strcpy", 2);
    note(eb::memset::address, "memset", 3);
    note(ds::fe_draw_image_a::address, "image_a", 2);
    note(ds::fe_draw_image_b::address, "image_b", 1);
    note(ds::fe_draw_lang_image::address, "lang_image", 2);
    note(eb::text_set_layer::address, "layer", 2);
    note(eb::ui_emit_2d_state::address, "2d", 1);
    note(eb::text_set_attr_pair::address, "attr", 3);
    note(eb::text_set_attr_302::address, "attr302", 2);
    note(eb::text_set_attr_351::address, "attr351", 2);
    note(eb::ui_text_box_draw_set158::address, "box158", 6);
    note(eb::ui_text_box_draw_set64::address, "box64", 6);
    note(eb::text_printf_width_offset::address, "anchored", 4);
    note(eb::ui_glow_bar_pulse_draw::address, "bar", 8);
    note(eb::text_printf::address, "printf", 6);
    note(eb::text_printf_layout::address, "layout", 4);
    note(eb::ui_sprite_draw_rgb_flip::address, "sprite", 8);
    note(eb::ge_texfilter_emit::address, "filter", 2);
    note(gl::gallery_thumb_draw::address, "thumb", 7);
    note(gl::gallery_variant_popup_draw::address, "popup", 5);
    // State 0 counts as a finished fade, as 3 does, while 1 and 2 make the step wait. Tests that
    // set no fade themselves therefore pass straight through the waiting steps.
    set_fade(0);
    psp_store_u16(GALLERY_FOOTER_TEXT_ID, 70);
    psp_store_u16(GALLERY_ROW_FORMAT_TEXT_ID, 71);
    // Names get the ids 100 + i and descriptions 200 + i, so an id in the log shows both the table
    // and the entry it came from.
    for (u32 i = 0; i < 61; ++i) {
      psp_store_u16(ENTRY_NAME_TEXT_IDS + 2 * i, 100 + i);
      psp_store_u16(GALLERY_DESCRIPTION_TEXT_IDS + 2 * i, 200 + i);
      psp_store_u8(entry(i) + GALLERY_ENTRY_TITLE, i);
    }
  }
  void step_list() { run(gl::gallery_step_list::address); }
  // The list screen starts with this call, so its absence shows that the drawing was skipped.
  bool drew() const { return count_of("image_a") != 0; }
};

TEST_F(GalleryListTest, FadeInThenWaitForIt) {
  set_list(3, 0, 0);
  step_list();
  // The fade has to start before anything is drawn, hence the check on the first logged call.
  EXPECT_EQ(seen.front(), "fade " + signed_text(FADE) + " 16 0");
  EXPECT_EQ(state(), 1u);
  // The step must stay at 1 while the fade runs and move on when its state reaches 3.
  set_fade(1);
  step_list();
  EXPECT_EQ(state(), 1u);
  set_fade(3);
  step_list();
  EXPECT_EQ(state(), 2u);
}

// A starting place in the list, the repeat buttons of one frame, the place expected afterwards and
// whether the cursor sound is due.
struct MoveCase {
  const char* what;
  s32 count, top, cursor;
  u32 repeat;
  s32 top_after, cursor_after;
  bool sound;
};

TEST_F(GalleryListTest, CursorAndPaging) {
  // The cases cover both ends, scrolling by one row and paging. Left from top 12 and cursor 14
  // gives 4 and 6, with the row kept at 2. Left from top 0 and cursor 5 comes back to the same
  // place and so is silent.
  const MoveCase cases[] = {
      {"up at the first", 20, 0, 0, 0x10, 0, 0, false},
      {"down at the last", 20, 12, 19, 0x40, 12, 19, false},
      {"down from a page's last row", 20, 0, 7, 0x40, 1, 8, true},
      {"up above the page", 20, 5, 5, 0x10, 4, 4, true},
      {"right to the end", 20, 8, 10, 0x20, 12, 14, true},
      {"left at the start", 20, 0, 5, 0x80, 0, 5, false},
      {"left a page", 20, 12, 14, 0x80, 4, 6, true},
      {"right a page", 20, 0, 2, 0x20, 8, 10, true},
      {"sides with 8 entries", 8, 0, 3, 0xA0, 0, 3, false},
      {"up wins over down", 20, 0, 3, 0x50, 0, 2, true},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    seen.clear();
    // Step and list are set again for every case, because the one before has moved them.
    set_state(2);
    set_list(c.count, c.top, c.cursor);
    repeat(c.repeat);
    step_list();
    EXPECT_EQ(byte(GALLERY_TASK_TOP), c.top_after);
    EXPECT_EQ(byte(GALLERY_TASK_CURSOR), c.cursor_after);
    // The sound depends on the cursor alone.
    EXPECT_EQ(logged("sound " + signed_text(SOUND) + " 0 23"), c.sound);
    EXPECT_EQ(state(), 2u);
  }
}

TEST_F(GalleryListTest, MovementWinsOverAChoiceInTheSameFrame) {
  set_state(2);
  set_list(20, 0, 3);
  // Down and cross arrive together. The cursor moves to 4 and the step stays 2, which shows that
  // the press was not used.
  repeat(0x40);
  press(0x4000);
  step_list();
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(byte(GALLERY_TASK_CURSOR), 4);
}

TEST_F(GalleryListTest, ChoosingByTheEntrysKind) {
  set_list(5, 0, 1);
  press(0x4000);
  // Not choosable.
  set_state(2);
  // The entry is unlocked but has no number, so the press must neither change the step nor make a
  // sound.
  psp_store_u16(entry(1) + GALLERY_ENTRY_NUMBER, 0xFFFF);
  step_list();
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(count_of("sound"), 0u);
  // With a variant choice.
  psp_store_u16(entry(1) + GALLERY_ENTRY_NUMBER, 4);
  // A second value other than 0 is what sends the press to the variant choice, step 3.
  psp_store_u16(entry(1) + GALLERY_ENTRY_VALUE_1, 9);
  // Starts from 1 so that the reset to 0 can be seen.
  set_byte(GALLERY_TASK_VARIANT, 1);
  seen.clear();
  step_list();
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(byte(GALLERY_TASK_VARIANT), 0);
  EXPECT_TRUE(logged("sound " + signed_text(SOUND) + " 0 19"));
  EXPECT_EQ(sound_arg8, 0u);
  // Without one.
  psp_store_u16(entry(1) + GALLERY_ENTRY_VALUE_1, 0);
  // The pass before ended in step 3, so the list step has to be restored. Without a second value
  // the entry fades out and opens through step 30.
  set_state(2);
  seen.clear();
  step_list();
  EXPECT_EQ(state(), 30u);
  EXPECT_TRUE(logged("fade " + signed_text(FADE) + " 16 1"));
  EXPECT_TRUE(logged("sound " + signed_text(SOUND) + " 1 115"));
}

TEST_F(GalleryListTest, ALockedEntryFallsThroughToCircle) {
  unlock_bits[1] = 70;  // clear
  set_list(5, 0, 1);
  set_state(2);
  // Cross and circle in the same frame. The locked entry does not use up the cross, so circle is
  // handled.
  press(0x6000);
  // Matching settings and no new seen bit lead to step 4, the way out without a save.
  results["matches"] = 1;
  step_list();
  EXPECT_EQ(state(), 4u);
  EXPECT_TRUE(logged("sound " + signed_text(SOUND) + " 0 20"));
}

TEST_F(GalleryListTest, VariantChoice) {
  set_list(5, 0, 1);
  set_state(3);
  // Left sets variant 1 and right, in the next frame, sets 0 again. Each press gives one cursor
  // sound.
  repeat(0x80);
  step_list();
  EXPECT_EQ(byte(GALLERY_TASK_VARIANT), 1);
  repeat(0x20);
  step_list();
  EXPECT_EQ(byte(GALLERY_TASK_VARIANT), 0);
  EXPECT_EQ(count_of("sound " + signed_text(SOUND) + " 0 23"), 2u);
  // Row 1 puts the bar at (1 + 4) * 20 = 100, and the two values of 128 around the middle one make
  // it grey.
  EXPECT_TRUE(logged("bar " + signed_text(MENU) + " 10 100 182 16 128 128 128"));
  EXPECT_TRUE(logged("popup " + signed_text(TASK) + " 168 122 112 32"));
  // The side buttons are tested before cross and circle, so they have to be released for the next
  // presses to be seen.
  repeat(0);
  press(0x2000);
  step_list();
  EXPECT_EQ(state(), 2u);
  // Circle has just gone back to the list, so the variant step is set again for the cross.
  set_state(3);
  press(0x4000);
  seen.clear();
  step_list();
  EXPECT_EQ(state(), 30u);
  EXPECT_TRUE(logged("sound " + signed_text(SOUND) + " 1 115"));
}

TEST_F(GalleryListTest, LeavingWithoutChangesGoesToTaskThree) {
  set_list(5, 0, 1);
  set_state(2);
  press(0x2000);
  results["matches"] = 1;
  step_list();
  EXPECT_TRUE(logged("matches " + signed_text(GAME) + " 2"));
  EXPECT_TRUE(logged("fade " + signed_text(FADE) + " 16 1"));
  EXPECT_EQ(state(), 4u);
  // Fade state 2 is still running: the step keeps drawing the list and does not leave.
  set_fade(2);
  seen.clear();
  step_list();
  EXPECT_TRUE(drew());
  set_fade(3);
  psp_store_u8(GAME + GAME_STATE_GALLERY_VISIT, 1);
  seen.clear();
  step_list();
  // The whole log of the leaving frame is one call. Nothing is drawn, and the sound mode is not
  // set because nothing was saved.
  EXPECT_EQ(seen, (Log{"free " + signed_text(REGISTRY) + " 18"}));
  EXPECT_EQ(psp_load_u8(TASK + GAME_PROCESS_RUN_STATE), 1u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_PROCESS_NEXT_KIND), 3u);
  // Was set to 1 just before the frame, so the 0 comes from the step.
  EXPECT_EQ(psp_load_u8(GAME + GAME_STATE_GALLERY_VISIT), 0u);
}

TEST_F(GalleryListTest, LeavingAfterChangesSavesFirst) {
  // Pass 0 changes a seen bit, pass 1 the settings. Both have to start the save procedure.
  for (int changed = 0; changed < 2; ++changed) {
    SCOPED_TRACE(changed);
    seen.clear();
    set_list(5, 0, 1);
    set_state(2);
    press(0x2000);
    psp_store_u32(SEEN + 4, changed == 0 ? 1 : 0);  // a new seen bit, or the settings differ
    results["matches"] = 0;
    step_list();
    EXPECT_TRUE(logged("op_start " + signed_text(SAVEDATA) + " 4 0"));
    // With a new seen bit the settings are not compared at all, so this call shows up in the
    // second pass alone.
    EXPECT_EQ(logged("matches " + signed_text(GAME) + " 2"), changed == 1);
    EXPECT_EQ(state(), 5u);
  }
  press(0);
  // 3 is neither of the two results that end the procedure, so the step has to stay at 5.
  results["save_step"] = 3;
  std::vector<u32> layers;  // the draw layer each 2D state goes out with
  // Replaces the note from SetUp. It fires twice in a frame, first for the save procedure and then
  // for the list screen.
  note(eb::ui_emit_2d_state::address, "2d", 1, [&] { layers.push_back(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER)); });
  step_list();
  EXPECT_EQ(state(), 5u);
  ASSERT_FALSE(layers.empty());
  EXPECT_EQ(layers.front(), 12u);  // the save procedure's screen goes out on its own layer
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 9u);  // the list screen sets its own after
  results["save_step"] = 2;
  seen.clear();
  step_list();
  EXPECT_EQ(state(), 6u);
  // The order matters: the save data's block is freed before the fade starts, and the list screen
  // follows in the same frame.
  EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 6),
            (Log{"layer " + signed_text(TEXTS) + " 3", "2d " + signed_text(MENU), "save_step " + signed_text(SAVEDATA),
                 "op_free " + signed_text(SAVEDATA), "fade " + signed_text(FADE) + " 16 1",
                 "image_a " + signed_text(FE) + " 2"}));
  set_fade(3);
  // A byte of 0xFF has to arrive as -1, which proves the sign extension.
  psp_store_u8(GAME + GAME_STATE_SOUND_MODE, 0xFF);
  seen.clear();
  step_list();
  EXPECT_EQ(seen, (Log{"sound_mode " + signed_text(SOUND) + " -1", "free " + signed_text(REGISTRY) + " 18"}));
  EXPECT_EQ(psp_load_u32(TASK + GAME_PROCESS_NEXT_KIND), 3u);
}

TEST_F(GalleryListTest, OpeningAMovieEntry) {
  set_list(5, 0, 3);
  set_state(30);
  psp_store_u8(entry(3) + GALLERY_ENTRY_KIND, 1);
  // With the fade still running the entry must not open yet.
  set_fade(2);
  step_list();
  EXPECT_EQ(state(), 30u);
  set_fade(3);
  step_list();
  // The entry's number is its bit in the seen words, so entry 3 sets bit 3 of the first one.
  EXPECT_EQ((psp_load_u32(SEEN) >> 3) & 1, 1u);
  // The movie step takes over from its own step 0, and the list is still drawn in the frame of the
  // change.
  EXPECT_EQ(step_reference(), GALLERY_STEP_MOVIE_REF);
  EXPECT_EQ(state(), 0u);
  EXPECT_TRUE(drew());
}

TEST_F(GalleryListTest, SceneHandOff) {
  // Top 8 and cursor 10 differ, so that both halves of the saved position, 0x080A, can be checked.
  set_list(20, 8, 10);
  set_state(30);
  set_byte(GALLERY_TASK_VARIANT, 1);
  const u32 e = entry(10);
  psp_store_u16(e + GALLERY_ENTRY_NUMBER, 2);
  psp_store_u8(e + GALLERY_ENTRY_SCENE_NAME, 7);
  psp_store_u16(e + GALLERY_ENTRY_VALUE_0, 0x111);
  psp_store_u16(e + GALLERY_ENTRY_VALUE_1, 0x222);
  // Each scene has 8 bytes, one word per variant: scene 2 with variant 1 is at 8 * 2 + 4. The high
  // half 0xABCD must be dropped.
  psp_store_u32(GALLERY_SCENE_ARGS + 8 * 2 + 4, 0xABCD1234);
  psp_store_u16(GALLERY_SCENE_FLAGS + 4 * 2 + GALLERY_SCENE_FLAG_FLAG, 77);
  // A negative 16-bit value, to check that it is widened with its sign.
  psp_store_u16(GALLERY_SCENE_FLAGS + 4 * 2 + GALLERY_SCENE_FLAG_VALUE, 0xFFF0);
  psp_store_u32(GAME + GAME_STATE_WORD_1148, 5);
  psp_store_u8(GAME + GAME_STATE_GALLERY_VISIT, 1);
  // Filled so that the zeros written by the step can be seen. These five bytes are stored
  // directly, while the other clearing goes through memset, which is noted but writes nothing
  // here.
  for (u32 i = 0x40; i < 0x45; ++i) psp_store_u8(GAME + i, 0xEE);
  step_list();
  EXPECT_FALSE(drew());
  EXPECT_EQ(psp_load_u8(TASK + GAME_PROCESS_RUN_STATE), 1u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_PROCESS_NEXT_KIND), 11u);
  EXPECT_EQ(psp_load_u16(GAME + GAME_STATE_PLAY_DATA), 0x1234u);
  EXPECT_EQ(psp_load_u16(GAME + GAME_STATE_FORCED_AREA), 0x222u);
  EXPECT_EQ(psp_load_u32(GAME + GAME_STATE_COUNTDOWN), 0xFFFFFFF0u);
  EXPECT_EQ(psp_load_u32(GAME + GAME_STATE_WORD_1148), 0u);
  EXPECT_EQ(psp_load_u8(GAME + GAME_STATE_SCENE_RUNNING), 1u);
  // The noted flag test returned 0, so the flag counts as having been clear.
  EXPECT_EQ(psp_load_u8(GAME + GAME_STATE_GALLERY_FLAG_WAS_CLEAR), 1u);
  EXPECT_EQ(psp_load_u16(GAME + GAME_STATE_GALLERY_POSITION), 0x080Au);
  EXPECT_EQ(psp_load_u8(GAME + GAME_STATE_PLAYER_RECORDS), 1u);
  for (u32 i = 0x40; i < 0x45; ++i) EXPECT_EQ(psp_load_u8(GAME + i), 0u) << i;
  // Unlike leaving to task 3, the hand-off keeps this byte at 1.
  EXPECT_EQ(psp_load_u8(GAME + GAME_STATE_GALLERY_VISIT), 1u);
  // The images and the pack are freed first, and the flag is tested before it is cleared. Text 107
  // is the scene name 7 + 100.
  Log want{"fe_free " + signed_text(FE), "free " + signed_text(REGISTRY) + " 18",
           "flag_test " + signed_text(GAME) + " 77", "flag_clear " + signed_text(GAME) + " 77",
           "text " + signed_text(GAME) + " 107", "strcpy " + signed_text(GAME + 0x428) + " " + signed_text(0x09500000 + 107),
           "memset " + signed_text(GAME + 0x5C) + " 0 4", "memset " + signed_text(GAME + 0x60) + " 0 12"};
  // Equipment record 0 at 0x60 was cleared above, so the loop's first record is at 0x60 + 12 =
  // 0x6C. Each is followed by the slot's four colour bytes.
  for (u32 i = 0; i < 5; ++i) {
    want.push_back("memset " + signed_text(GAME + 0x6C + 12 * i) + " 0 12");
    want.push_back("memset " + signed_text(GAME + 0x45 + 4 * i) + " 0 4");
  }
  EXPECT_EQ(seen, want);
}

TEST_F(GalleryListTest, HandOffOfASceneWhoseFlagWasSet) {
  set_list(3, 0, 0);
  set_state(30);
  // A flag that was set must be recorded as 0, the opposite of the test's result.
  results["flag_test"] = 1;
  step_list();
  EXPECT_EQ(psp_load_u8(GAME + GAME_STATE_GALLERY_FLAG_WAS_CLEAR), 0u);
  EXPECT_EQ(psp_load_u16(GAME + GAME_STATE_FORCED_AREA), 0u);  // variant 0's value
}

TEST_F(GalleryListTest, ListScreen) {
  set_list(10, 2, 4);
  // Step 7 has no branch of its own, so the frame consists of the drawing alone.
  set_state(7);
  psp_store_u8(entry(4) + GALLERY_ENTRY_ATLAS, 3);
  psp_store_u8(entry(4) + GALLERY_ENTRY_CELL, 5);
  step_list();
  // The bar is at (4 - 2 + 4) * 20 = 120 and in its normal colours, as no variant is being chosen.
  Log want{"image_a " + signed_text(FE) + " 2", "image_b " + signed_text(FE), "lang_image " + signed_text(FE) + " 5",
           "layer " + signed_text(TEXTS) + " 0", "2d " + signed_text(MENU), "attr " + signed_text(TEXTS) + " 14 14",
           "attr302 " + signed_text(TEXTS) + " 0", "box158 " + signed_text(MENU) + " 4 56 192 208 255",
           "box64 " + signed_text(MENU) + " 196 164 280 80 255", "text " + signed_text(GAME) + " 70",
           "anchored 476 248 " + signed_text(0x09500000 + 70) + " 14",
           "bar " + signed_text(MENU) + " 10 120 182 16 0 128 0"};
  // Row r shows entry 2 + r, so its title is text 102 + r and its printed number 3 + r.
  for (u32 r = 0; r < 8; ++r) {
    want.push_back("text " + signed_text(GAME) + " 71");
    want.push_back("text " + signed_text(GAME) + " " + std::to_string(102 + r));
    want.push_back("printf " + signed_text(TEXTS) + " 10 " + std::to_string(82 + 20 * r) + " " +
                   signed_text(0x09500000 + 71) + " " + std::to_string(3 + r) + " " + signed_text(0x09500000 + 102 + r));
  }
  // The marker above shows since the top is 2. There is none below, as 2 + 8 reaches the count of
  // 10.
  want.push_back("sprite " + signed_text(MENU) + " 98 64 0 192 64 157 0");
  want.push_back("attr351 " + signed_text(TEXTS) + " 16");
  // The description belongs to the entry under the cursor, 200 + 4, not to the first row.
  want.push_back("text " + signed_text(GAME) + " 204");
  want.push_back("layout " + signed_text(TEXTS) + " 204 174 " + signed_text(0x09500000 + 204));
  want.push_back("filter " + signed_text(MENU) + " 1");
  want.push_back("thumb " + signed_text(TASK) + " 272 60 128 96 3 5");
  want.push_back("filter " + signed_text(MENU) + " 0");
  EXPECT_EQ(seen, want);
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 9u);
}

TEST_F(GalleryListTest, PageMarkersAndShortPages) {
  struct Case {
    s32 count, top;
    size_t rows;
    bool above, below;
  };
  // 8 entries fill the page exactly, the cases with 9 test each marker alone, and 20 with top 16
  // leaves a page of 4 rows.
  for (const Case c : {Case{8, 0, 8, false, false}, Case{9, 0, 8, false, true}, Case{9, 1, 8, true, false},
                       Case{20, 16, 4, true, false}, Case{20, 8, 8, true, true}}) {
    // Count and top in one number for the failure message: 9 entries with top 1 print as 901.
    SCOPED_TRACE(c.count * 100 + c.top);
    seen.clear();
    set_list(c.count, c.top, c.top);
    set_state(7);
    step_list();
    // Rows are the list screen's one use of this printf, so the number of calls is the number of
    // rows.
    EXPECT_EQ(count_of("printf"), c.rows);
    EXPECT_EQ(logged("sprite " + signed_text(MENU) + " 98 64 0 192 64 157 0"), c.above);
    EXPECT_EQ(logged("sprite " + signed_text(MENU) + " 98 242 0 192 64 157 2"), c.below);
  }
}

}  // namespace
