// The character-creation task's mode menu, load phase and import confirmation: each step's
// calls, the menus' buttons and sounds, the requests and the task's end.
#include "game/edit_task/character_edit/edit_test_fixture.h"

namespace {

using namespace edit_test;

// The address the load tests hand out as the heap block of a model object.
constexpr u32 BLOCK = 0x09400000;

// Base for the tests of three phases. One run() is one frame, and the step, the fields and the
// pressed buttons stay in guest memory between runs, so consecutive runs play out a sequence. The
// backdrop call closes the logged frames, and its second argument, 1 or 8, differs by phase and
// import mode.
class EditPhasesTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    note(et::edit_draw_backdrop::address, "backdrop", 2);
    note(eb::menu_text_block_draw::address, "block", 4);
    note(eb::msg_lines_centred_draw::address, "lines", 3);
    note(eb::msg_block_centred_draw::address, "centred", 3);
    note(eb::dialog_message_draw::address, "paragraph", 3);
    note(eb::menu_item_text_draw::address, "yes_no", 4);
    note(eb::ui_glow_bar_pulse_draw::address, "bar", 8);
    note(eb::resource_block_setup::address, "op_start", 3);
    note(eb::resource_free_by_block::address, "op_free", 1);
    note(eb::import_pick_update::address, "poll_older", 1);
    note(eb::main_pick_update::address, "poll_current", 1);
    // Each request record gets its own address as its first word, so request() can be compared
    // directly with the record's constant.
    for (u32 r : {EDIT_REQUEST_NEW, EDIT_REQUEST_IMPORT_OLD, EDIT_REQUEST_IMPORT_CURRENT, EDIT_REQUEST_LOADED,
                  EDIT_REQUEST_IMPORT_LEFT, EDIT_REQUEST_IMPORT_DECLINED, EDIT_REQUEST_IMPORT_FAILED,
                  EDIT_REQUEST_IMPORT_READ})
      set_request(r);
    // Entry i holds i - 3 as a signed halfword: language 5 gives 2, and language 0 gives -3,
    // stored as 0xFFFD.
    for (u32 i = 0; i < 7; ++i) psp_store_u16(EDIT_MODE_LINE_OFFSETS + 2 * i, static_cast<u32>(static_cast<s32>(i) - 3) & 0xFFFF);
  }
};

// ---- mode menu

TEST_F(EditPhasesTest, StartIsTheModeMenu) {
  // With the fade at 1 the task stays on step 0 and draws just the backdrop. State 3 moves it on
  // to the menu.
  set_fade(1);
  run(et::edit_task_start::address);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(seen, (Log{"backdrop " + signed_text(TASK) + " 1"}));
  set_fade(3);
  run(et::edit_task_start::address);
  EXPECT_EQ(step(), 1u);
}

TEST_F(EditPhasesTest, ModeMenuDrawsItsLinesAndBar) {
  set_step(1);
  set_field(EDIT_TASK_MODE, 2);
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 5);  // offset 2
  run(et::edit_mode_menu_phase::address);
  // The language's offset of 2 moves the second and third lines from y 140 and 200 to 142 and 202.
  // The bar for mode 2 lies at y 193, five below the top of the third block at 188.
  EXPECT_EQ(seen, (Log{"block 16 68 448 52", "block 16 128 448 52", "block 16 188 448 52", "lines 240 88 87",
                       "lines 240 142 88", "lines 240 202 89",
                       "bar " + signed_text(MENU) + " 16 193 448 42 0 128 0", "backdrop " + signed_text(TASK) + " 1"}));
}

TEST_F(EditPhasesTest, ModeMenuFrameHoldsTheReturnAddress) {
  u32 sp = 0, ra = 0;
  // This replaces the logging fake and reads the frame from inside a call, while it is still open.
  // The menu draws three blocks, so the values kept are those of the last call.
  fake_fn(eb::menu_text_block_draw::address, [&] {
    sp = reg(R_SP);
    ra = psp_load_u32(sp + 0x44);
  });
  set_step(1);
  set_fade(1);
  run(et::edit_mode_menu_phase::address);
  // The phase opens a 96-byte frame and keeps its return address at +0x44.
  EXPECT_EQ(sp, STACK_TOP - 96);
  EXPECT_EQ(ra, RETURN_POINT);
}

TEST_F(EditPhasesTest, ModeMenuLanguageBeyondTheTableHasNoOffset) {
  // Step 2 still draws the menu while the task fades out. The fade is held at 1 so that the frame
  // does not end the task.
  set_step(2);
  set_fade(1);
  // The table's entries run from 0 to 6, so 7 is the first language past it. The lines must then
  // stay at their plain heights, 140 and 200.
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 7);
  run(et::edit_mode_menu_phase::address);
  EXPECT_TRUE(logged("lines 240 140 88"));
  EXPECT_TRUE(logged("lines 240 200 89"));
}

TEST_F(EditPhasesTest, ModeMenuCursorWraps) {
  set_step(1);
  // Up and cross in the same frame: the cursor moves from 0 round to 2, and the cross is ignored,
  // as the step stays 1.
  press(0x10 | 0x4000);
  run(et::edit_mode_menu_phase::address);
  EXPECT_EQ(field(EDIT_TASK_MODE), 2u);
  EXPECT_TRUE(logged("sound " + signed_text(SOUND) + " 0 23"));
  EXPECT_EQ(sound_arg8, 0u);
  EXPECT_EQ(step(), 1u);
  press(0x40);
  run(et::edit_mode_menu_phase::address);
  EXPECT_EQ(field(EDIT_TASK_MODE), 0u);
  // The pressed word is still set, since run() does not clear it, so the same down press counts
  // again and moves the cursor from 0 to 1.
  run(et::edit_mode_menu_phase::address);
  EXPECT_EQ(field(EDIT_TASK_MODE), 1u);
}

TEST_F(EditPhasesTest, ModeMenuIgnoresButtonsWhileTheFadeRuns) {
  set_step(1);
  // State 2 counts as a running fade, just as 1 does, so the cross is dropped and does not wait
  // for a later frame.
  set_fade(2);
  press(0x4000);
  run(et::edit_mode_menu_phase::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_FALSE(logged("sound " + signed_text(SOUND) + " 0 19"));
}

TEST_F(EditPhasesTest, ModeMenuChoosesByMode) {
  struct Case {
    u32 mode, request, import_mode, variant;
  };
  // A new character (mode 0) clears the import mode but leaves the variant alone, hence the 7 that
  // was stored beforehand. The two imports share import mode 1 and differ in the variant, 1 for
  // the old layout and 0 for the current one.
  for (const Case c : {Case{0, EDIT_REQUEST_NEW, 0, 7}, Case{1, EDIT_REQUEST_IMPORT_OLD, 1, 1},
                       Case{2, EDIT_REQUEST_IMPORT_CURRENT, 1, 0}}) {
    SCOPED_TRACE(c.mode);
    set_step(1);
    set_field(EDIT_TASK_MODE, c.mode);
    psp_store_u8(TASK + EDIT_TASK_IMPORT_VARIANT, 7);
    psp_store_u8(TASK + EDIT_TASK_IMPORT_MODE, 9);
    press(0x4000);
    seen.clear();
    run(et::edit_mode_menu_phase::address);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(request(), c.request);
    EXPECT_EQ(byte(EDIT_TASK_IMPORT_MODE), c.import_mode);
    EXPECT_EQ(byte(EDIT_TASK_IMPORT_VARIANT), c.variant);
    // The frame that makes the choice draws no blocks, lines or bar, just the backdrop.
    EXPECT_EQ(seen, (Log{"sound " + signed_text(SOUND) + " 0 19", "backdrop " + signed_text(TASK) + " 1"}));
  }
}

TEST_F(EditPhasesTest, ModeMenuCircleLeavesTheTask) {
  set_step(1);
  press(0x2000);
  run(et::edit_mode_menu_phase::address);
  EXPECT_EQ(seen[0], "fade " + signed_text(FADE) + " 16 1");
  EXPECT_EQ(seen[1], "sound " + signed_text(SOUND) + " 0 20");
  EXPECT_EQ(step(), 2u);
  // Starting the fade is faked and changes no state, so the test moves it by hand. Step 2 must
  // wait at state 2 and end the task at 0.
  set_fade(2);
  run(et::edit_mode_menu_phase::address);
  EXPECT_EQ(psp_load_u8(TASK + GAME_PROCESS_RUN_STATE), 0u);
  set_fade(0);
  run(et::edit_mode_menu_phase::address);
  EXPECT_EQ(psp_load_u8(TASK + GAME_PROCESS_RUN_STATE), 1u);
  EXPECT_EQ(field(GAME_PROCESS_NEXT_KIND), 3u);
  // The step stays at 2 after the end, and it is the run state and next kind that tell of it.
  EXPECT_EQ(step(), 2u);
}

// ---- load phase

class EditLoadTest : public EditPhasesTest {
 protected:
  // Base of three made-up function addresses at +0x100, +0x200 and +0x300, which class_table()
  // places in a virtual table.
  u32 vt = 0x09300000;
  void SetUp() override {
    EditPhasesTest::SetUp();
    // Steps 2 and 3 share one handler, which takes the model's index from the step: step 2 makes
    // model 0 and step 3 model 1.
    const u32 steps[] = {et::edit_load_step_setup::address, et::edit_load_step_wait_files::address,
                         et::edit_load_step_model::address, et::edit_load_step_model::address,
                         et::edit_load_step_camera::address, et::edit_load_step_finish::address};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(EDIT_LOAD_STEP_TABLE + 4 * i, steps[i]);
    note(eb::render_state_reset::address, "batch", 1);
    note(eb::model_object_manager_reset::address, "slots_clear", 1);
    note(eb::model_pool_region_b_open::address, "area", 3);
    note(eb::model_pool_slots_define_b::address, "list", 2);
    note(eb::state_word_168712_set::address, "fs_set", 3);
    note(eb::state_word_168712_clear::address, "fs_clear", 1);
    note(eb::file_entry_load::address, "file", 4);
    note(FS_BUSY, "busy", 1);
    note(eb::model_pool_request_slot0_by_table::address, "ready", 3);
    note(eb::heap_alloc::address, "alloc", 3);
    note(eb::memset::address, "memset", 3);
    // Placement new must give back the block it was handed, its second argument. The extra runs
    // after note() has set V0 and so overrides the default 0.
    note(eb::object_placement_new::address, "place", 2, [this] { reg(R_V0) = reg(R_A1); });
    note(eb::model_object_construct::address, "construct", 1);
    note(eb::model_pool_model_setup::address, "attach", 3);
    note(eb::lighting_source_select::address, "light", 2);
    note(et::edit_camera_frame::address, "camera", 4);
    note(vt + 0x100, "vt_setup", 1);
    // The 55 must turn up again as the third argument of vt_start, which shows that the phase
    // passes the value on.
    note(vt + 0x200, "vt_value", 2, [this] { reg(R_V0) = 55; });
    note(vt + 0x300, "vt_start", 4);
  }
  // The model class's virtual table as the constructor leaves it (the phase then writes its own).
  void class_table(u32 table) {
    // The constructor is a fake and writes no table, so the tests fill the slots the phase calls
    // through, +0x10, +0x20 and +0x24, in the table it stores in the object.
    psp_store_u32(table + 0x10, vt + 0x100);
    psp_store_u32(table + 0x20, vt + 0x200);
    psp_store_u32(table + 0x24, vt + 0x300);
  }
};

TEST_F(EditLoadTest, SetUpRunsOnIntoTheWaitAndTheFirstModel) {
  // With the files idle, one frame goes through steps 0 and 1 and on to the first model. "ready"
  // has no result set and returns 0, so the frame stops there with the step at 2.
  results["busy"] = 0;
  psp_store_u16(GAME + GAME_STATE_AREA_ID, 9);
  run(et::edit_load_phase::address);
  EXPECT_EQ(seen, (Log{"batch " + signed_text(RENDER), "slots_clear " + signed_text(MEMORY),
                       "area " + signed_text(MEMORY) + " 5308416 0", "list " + signed_text(MEMORY) + " " + signed_text(EDIT_MODEL_LIST),
                       "fs_set " + signed_text(FILES) + " 3 0", "file " + signed_text(CACHE) + " 7 5404 0",
                       "sound_id " + signed_text(SOUND) + " 1 0 0 0 0 0 0", "busy " + signed_text(FILES),
                       "ready " + signed_text(MEMORY) + " 0 0", "backdrop " + signed_text(TASK) + " 1"}));
  EXPECT_EQ(sound_arg8, 0u);
  // The 9 stored above must be gone, as the setup step clears the area id.
  EXPECT_EQ(psp_load_u16(GAME + GAME_STATE_AREA_ID), 0u);
  EXPECT_EQ(step(), 2u);
}

TEST_F(EditLoadTest, WaitForTheFilesKeepsStepOne) {
  set_step(1);
  results["busy"] = 1;
  // Import mode 1 changes the backdrop's second argument to 8. The other load tests leave the mode
  // at 0 and see 1.
  psp_store_u8(TASK + EDIT_TASK_IMPORT_MODE, 1);
  run(et::edit_load_phase::address);
  EXPECT_EQ(seen, (Log{"busy " + signed_text(FILES), "backdrop " + signed_text(TASK) + " 8"}));
  EXPECT_EQ(step(), 1u);
}

TEST_F(EditLoadTest, ModelsAreMadeOneAFrame) {
  class_table(EDIT_MODEL_VTABLE);
  // Only the low byte of the answer counts: 0x101 means ready, while the 0x100 in
  // ModelWaitsForItsSlotAndForMemory does not.
  results["ready"] = 0x101;
  const u32 cache_entry = CACHE + FILE_CACHE_ENTRIES + FILE_CACHE_ENTRY_SIZE * 7;
  // The entry's halfword of 2 marks its data as present, and the word at +4 is the data's address,
  // which must end up in the model's code table field.
  psp_store_u16(cache_entry, 2);
  psp_store_u32(cache_entry + 4, 0x09ABC000);
  // Each pass sets its own step and a fresh block, so the two models are checked apart: index 0
  // with motion 1 and index 1 with motion 811.
  for (u32 i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const u32 object = BLOCK + 0x1000 * i;
    results["alloc"] = object;
    set_step(2 + i);
    seen.clear();
    run(et::edit_load_phase::address);
    const std::string motion = i == 0 ? "1" : "811";
    // The order matters: the block is zeroed before it is constructed, the object is set up before
    // it is attached to its slot, and the motion's value is fetched before the motion starts.
    EXPECT_EQ(seen, (Log{"ready " + signed_text(MEMORY) + " " + std::to_string(i) + " " + std::to_string(i),
                         "alloc " + signed_text(MEMORY + 0x80000) + " 1168 16", "memset " + signed_text(object) + " 0 1168",
                         "place 1168 " + signed_text(object), "construct " + signed_text(object),
                         "vt_setup " + signed_text(object),
                         "attach " + signed_text(MEMORY) + " " + signed_text(object) + " " + std::to_string(i),
                         "vt_value " + signed_text(object) + " " + motion,
                         "vt_start " + signed_text(object) + " " + motion + " 55 -1", "backdrop " + signed_text(TASK) + " 1"}));
    EXPECT_EQ(field(EDIT_TASK_MODELS + 4 * i), object);
    EXPECT_EQ(psp_load_u32(object), EDIT_MODEL_VTABLE);
    EXPECT_EQ(psp_load_u8(object + MODEL_OBJECT_MODEL_INDEX), i);
    EXPECT_EQ(psp_load_u32(object + MODEL_OBJECT_CODE_TABLE), 0x09ABC000u);
    EXPECT_EQ(step(), 3 + i);
  }
}

TEST_F(EditLoadTest, ModelWaitsForItsSlotAndForMemory) {
  // Two separate reasons to wait are tried. First the slot is not ready, then it is, but "alloc"
  // has no result and returns 0. In both cases the step must stay at 2 so that the next frame
  // tries again.
  set_step(2);
  results["ready"] = 0x100;
  run(et::edit_load_phase::address);
  EXPECT_EQ(step(), 2u);
  results["ready"] = 1;
  seen.clear();
  run(et::edit_load_phase::address);  // no block: tried again next frame
  EXPECT_EQ(seen.back(), "backdrop " + signed_text(TASK) + " 1");
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(field(EDIT_TASK_MODELS), 0u);
}

TEST_F(EditLoadTest, CacheEntryWithoutItsDataGivesZero) {
  class_table(EDIT_MODEL_VTABLE);
  results["ready"] = 1;
  results["alloc"] = BLOCK;
  // The address is set but the entry's leading halfword is left at 0, so the address must not be
  // used. The 5 stored in the object proves that a zero is really written.
  psp_store_u32(CACHE + FILE_CACHE_ENTRIES + FILE_CACHE_ENTRY_SIZE * 7 + 4, 0x09ABC000);
  psp_store_u32(BLOCK + MODEL_OBJECT_CODE_TABLE, 5);
  set_step(2);
  run(et::edit_load_phase::address);
  EXPECT_EQ(psp_load_u32(BLOCK + MODEL_OBJECT_CODE_TABLE), 0u);
}

TEST_F(EditLoadTest, CameraThenFinishOnAnIdleFade) {
  set_step(4);
  set_field(EDIT_TASK_MODELS, BLOCK);
  run(et::edit_load_phase::address);
  // The camera is framed on the first model, whose address is read from the task's model list.
  EXPECT_EQ(seen, (Log{"light " + signed_text(LIGHTS) + " 0", "camera " + signed_text(TASK) + " " + signed_text(BLOCK) + " 0 -1",
                       "fs_clear " + signed_text(FILES), "backdrop " + signed_text(TASK) + " 1"}));
  EXPECT_EQ(step(), 5u);
  set_fade(1);
  run(et::edit_load_phase::address);
  EXPECT_EQ(step(), 5u);
  set_fade(3);
  run(et::edit_load_phase::address);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(request(), EDIT_REQUEST_LOADED);
  // Step 6 is the first past the six-entry table and must do nothing but draw.
  set_step(6);
  seen.clear();
  run(et::edit_load_phase::address);
  EXPECT_EQ(seen, (Log{"backdrop " + signed_text(TASK) + " 1"}));
}

// ---- import confirmation

class EditImportTest : public EditPhasesTest {};

TEST_F(EditImportTest, NoticeTextsByVariant) {
  struct Case {
    u32 variant, first, last, prompt;
  };
  // Variant 0 has three pages, 91 to 93, and variant 1 has four, 38 to 41. In both, the prompt's
  // text number follows the last page.
  for (const Case c : {Case{0, 91, 93, 94}, Case{1, 38, 41, 42}}) {
    SCOPED_TRACE(c.variant);
    set_step(0);
    psp_store_u8(TASK + EDIT_TASK_IMPORT_VARIANT, c.variant);
    seen.clear();
    run(et::edit_import_confirm_phase::address);
    EXPECT_EQ(psp_load_u32(EDIT_IMPORT_FIRST_PAGE), c.first);
    EXPECT_EQ(psp_load_u32(EDIT_IMPORT_LAST_PAGE), c.last);
    EXPECT_EQ(psp_load_u32(EDIT_IMPORT_PROMPT), c.prompt);
    EXPECT_EQ(field(EDIT_TASK_NOTICE_PAGE), c.first);
    EXPECT_EQ(step(), 1u);
    // Setup runs on into step 1 in the same frame, so the first page is on screen at once. That
    // page is drawn centred, while later ones go through the paragraph call.
    EXPECT_EQ(seen, (Log{"block 16 52 448 214", "centred 240 96 " + std::to_string(c.first), "centred 240 240 48",
                         "backdrop " + signed_text(TASK) + " 8"}));
  }
}

TEST_F(EditImportTest, FrameHoldsTheReturnAddressAtTheCommonEnd) {
  u32 sp = 0, ra = 0, task = 0;
  // The backdrop is the phase's last call, so its fake sees the frame just before it closes: 80
  // bytes, with the caller's s0 at +0x48 and the return address at +0x4C.
  fake_fn(et::edit_draw_backdrop::address, [&] {
    sp = reg(R_SP);
    ra = psp_load_u32(sp + 0x4C);
    task = psp_load_u32(sp + 0x48);
  });
  // A recognisable value in s0 shows both that the phase saves the register and that it restores
  // it on return.
  reg(R_S0) = 0x5AFE0000;
  set_step(1);
  run(et::edit_import_confirm_phase::address);
  EXPECT_EQ(sp, STACK_TOP - 80);
  EXPECT_EQ(ra, RETURN_POINT);
  EXPECT_EQ(task, 0x5AFE0000u);  // the caller's s0
  EXPECT_EQ(reg(R_S0), 0x5AFE0000u);
}

TEST_F(EditImportTest, PagesForwardAndBack) {
  // This first frame runs the setup step, which must come before any paging because it stores the
  // page limits.
  run(et::edit_import_confirm_phase::address);  // pages 91..93
  press(0x4000);
  run(et::edit_import_confirm_phase::address);
  EXPECT_EQ(field(EDIT_TASK_NOTICE_PAGE), 92u);
  psp_store_u8(TASK + EDIT_TASK_NOTICE_CHOICE, 0);
  // Buttons stay pressed until changed, so they are released here to see a frame that draws the
  // page and does not turn it.
  press(0);
  seen.clear();
  run(et::edit_import_confirm_phase::address);
  EXPECT_EQ(byte(EDIT_TASK_NOTICE_CHOICE), 1u);  // a middle page sets yes
  EXPECT_EQ(seen, (Log{"block 16 52 448 214", "paragraph 27 64 92", "centred 240 240 48", "backdrop " + signed_text(TASK) + " 8"}));
  press(0x4000);
  seen.clear();
  run(et::edit_import_confirm_phase::address);
  EXPECT_EQ(field(EDIT_TASK_NOTICE_PAGE), 93u);
  EXPECT_EQ(seen.front(), "sound " + signed_text(SOUND) + " 0 19");
  set_field(EDIT_TASK_NOTICE_PAGE, 92);
  press(0x2000);
  run(et::edit_import_confirm_phase::address);
  EXPECT_EQ(field(EDIT_TASK_NOTICE_PAGE), 91u);
  // Circle is still pressed from the frame before. On page 91 there is nothing to go back to, so
  // it leaves the notice instead.
  run(et::edit_import_confirm_phase::address);  // circle on the first page
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(request(), EDIT_REQUEST_IMPORT_LEFT);
  EXPECT_EQ(seen.back(), "backdrop " + signed_text(TASK) + " 8");
}

TEST_F(EditImportTest, QuestionOnTheLastPage) {
  // Starting at step 1 skips the setup, so the page limits are stored by hand.
  set_step(1);
  psp_store_u32(EDIT_IMPORT_FIRST_PAGE, 91);
  psp_store_u32(EDIT_IMPORT_LAST_PAGE, 93);
  set_field(EDIT_TASK_NOTICE_PAGE, 93);
  psp_store_u8(TASK + EDIT_TASK_NOTICE_CHOICE, 1);
  press(0x80);  // left on yes: nothing
  run(et::edit_import_confirm_phase::address);
  EXPECT_EQ(seen, (Log{"block 16 52 448 214", "paragraph 27 64 93", "centred 240 224 43", "yes_no 184 240 1 1",
                       "backdrop " + signed_text(TASK) + " 8"}));
  press(0x20);
  run(et::edit_import_confirm_phase::address);
  EXPECT_EQ(byte(EDIT_TASK_NOTICE_CHOICE), 0u);
  // The choice does not wrap: right on no, like left on yes, makes no sound and changes nothing.
  press(0x20);  // right on no: nothing
  seen.clear();
  run(et::edit_import_confirm_phase::address);
  EXPECT_FALSE(logged("sound " + signed_text(SOUND) + " 0 23"));
  press(0x4000);  // cross on no
  run(et::edit_import_confirm_phase::address);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(request(), EDIT_REQUEST_IMPORT_DECLINED);
  // Confirming with no plays sound 20, the one circle uses, and not the 19 of an accepted choice.
  EXPECT_TRUE(logged("sound " + signed_text(SOUND) + " 0 20"));
}

TEST_F(EditImportTest, YesThenThePromptAndTheRead) {
  set_step(1);
  // Page 41 is made the last one so that cross answers the question and does not turn the page.
  psp_store_u32(EDIT_IMPORT_LAST_PAGE, 41);
  psp_store_u32(EDIT_IMPORT_PROMPT, 42);
  set_field(EDIT_TASK_NOTICE_PAGE, 41);
  psp_store_u8(TASK + EDIT_TASK_NOTICE_CHOICE, 1);
  press(0x4000);
  run(et::edit_import_confirm_phase::address);
  EXPECT_EQ(step(), 2u);
  press(0);
  seen.clear();
  run(et::edit_import_confirm_phase::address);
  EXPECT_EQ(seen, (Log{"block 16 84 448 104", "centred 240 96 42", "backdrop " + signed_text(TASK) + " 8"}));
  press(0x2000);
  seen.clear();
  run(et::edit_import_confirm_phase::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(seen.front(), "sound " + signed_text(SOUND) + " 0 20");
  // Circle went back to the notice, so the prompt's step is set again to try cross on it.
  set_step(2);
  press(0x4000);
  seen.clear();
  run(et::edit_import_confirm_phase::address);
  EXPECT_EQ(step(), 3u);
  EXPECT_TRUE(logged("op_start " + signed_text(SAVEDATA) + " 0 " + signed_text(EDIT_IMPORT_BUFFER)));
}

TEST_F(EditImportTest, ReadStatuses) {
  struct Case {
    u32 variant, status, step_after, request, import_mode;
    bool sound, freed;
  };
  // Status 0 means still reading, so it keeps step 3 and frees nothing. Status 2 goes back to the
  // prompt, 4 gives up with the failed request and 1 reports the read and sets the import mode.
  // These three free the operation, and just 2 and 4 make a sound.
  const Case cases[] = {
      {1, 0, 3, 0, 0, false, false},
      {1, 2, 2, 0, 0, true, true},
      {0, 4, 0, EDIT_REQUEST_IMPORT_FAILED, 0, true, true},
      {0, 1, 0, EDIT_REQUEST_IMPORT_READ, 1, false, true},
      {1, 1, 0, EDIT_REQUEST_IMPORT_READ, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status * 10 + c.variant);
    seen.clear();
    // The handler and import mode are cleared for each case, so a value left by an earlier row
    // cannot pass for this one's result.
    set_field(GAME_PROCESS_HANDLER, 0);
    psp_store_u8(TASK + EDIT_TASK_IMPORT_MODE, 0);
    psp_store_u8(TASK + EDIT_TASK_IMPORT_VARIANT, c.variant);
    set_step(3);
    // Both polls give the same status, so the first log entry alone tells which one the variant
    // picked: the older for 1, the current for 0.
    results["poll_older"] = results["poll_current"] = c.status;
    sound_id_arg8 = 0xFFFFFFFF;
    run(et::edit_import_confirm_phase::address);
    EXPECT_EQ(seen.front(), (c.variant != 0 ? "poll_older " : "poll_current ") + signed_text(SAVEDATA));
    EXPECT_EQ(step(), c.step_after);
    EXPECT_EQ(request(), c.request);
    EXPECT_EQ(byte(EDIT_TASK_IMPORT_MODE), c.import_mode);
    EXPECT_EQ(logged("sound_id " + signed_text(SOUND) + " 1 2 0 0 0 0 0"), c.sound);
    if (c.sound) { EXPECT_EQ(sound_id_arg8, 0u); }
    EXPECT_EQ(logged("op_free " + signed_text(SAVEDATA)), c.freed);
    EXPECT_EQ(seen.back(), "backdrop " + signed_text(TASK) + " 8");
  }
}

}  // namespace
