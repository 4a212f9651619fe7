// The edit screen's create question, flag question, notice and back question, and the common end
// that redraws the screen and releases the edit phase's frame; entered through the edit phase's
// step table as the game enters them.
#include <utility>

#include "game/edit_task/character_edit/edit_test_fixture.h"
#include "game_records/edit_task/edit_preview_model.h"
#include "kit_gen/demo_sub.h"

namespace {

using namespace edit_test;

// Each question is entered through edit_phase, because its handler ends in code that restores
// registers from that function's 96-byte frame and releases it. Entered directly, a handler would
// unwind a frame nobody had opened. The real handlers go into the step table, while the calls they
// make are logged to seen.
class EditChoicesTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    // The last argument is how many argument registers go into the log line: 1 gives "camera 0", 2
    // gives "draw" with the task and the 1 after it.
    note(eb::camera_compute_matrices::address, "camera", 1);
    note(et::edit_screen_draw::address, "draw", 2);
    note(eb::progress_flag_set::address, "flag_set", 2);
    note(eb::progress_flag_clear::address, "flag_clear", 2);
    note(et::edit_menu_input::address, "menu_input", 1);
    set_request(EDIT_REQUEST_FLAG_CROSS);
    set_request(EDIT_REQUEST_FLAG_CIRCLE);
    // Entries are 32-bit guest addresses, hence 4 times the step. Step 4 is filled in only by the
    // create question's own test.
    psp_store_u32(EDIT_STEP_TABLE + 4 * 2, et::edit_step_menu::address);
    psp_store_u32(EDIT_STEP_TABLE + 4 * 5, et::edit_step_flag_choice::address);
    psp_store_u32(EDIT_STEP_TABLE + 4 * 7, et::edit_step_notice::address);
    psp_store_u32(EDIT_STEP_TABLE + 4 * 8, et::edit_step_notice::address);
    psp_store_u32(EDIT_STEP_TABLE + 4 * 9, et::edit_step_back_choice::address);
    // Action 6 leads straight to the common end, so a menu_input result of 6 exercises that end
    // with no other action in between.
    psp_store_u32(EDIT_ACTION_TABLE + 4 * 6, et::edit_phase_tail::address);
  }
  // The step and cursor are written anew for each call, since a handler may change both. The log
  // is cleared last, just before the run, so it holds that one frame.
  void frame(u32 step_value, u32 buttons, u32 choice) {
    set_step(step_value);
    press(buttons);
    psp_store_u8(TASK + EDIT_TASK_CHOICE, choice);
    seen.clear();
    run(et::edit_phase::address);
  }
  const std::string draw = "draw " + signed_text(TASK) + " 1";
  std::string sound(u32 id) const { return "sound " + signed_text(SOUND) + " 0 " + std::to_string(id); }
};

TEST_F(EditChoicesTest, CommonEndRedrawsAndReturns) {
  results["menu_input"] = 6;
  frame(2, 0, 0);
  EXPECT_EQ(seen, (Log{"camera 0", "menu_input " + signed_text(TASK), draw}));
  // Step 11 has no entry from SetUp; the expected log is the camera and the redraw alone.
  frame(11, 0, 0);
  EXPECT_EQ(seen, (Log{"camera 0", draw}));
}

TEST_F(EditChoicesTest, NoticeGoesBackToTheMenu) {
  for (u32 s : {7u, 8u}) {
    frame(s, 0x0040, 0);
    EXPECT_EQ(step(), s);
    EXPECT_EQ(seen.back(), draw);
    for (u32 b : {0x4000u, 0x2000u}) {
      frame(s, b, 0);
      EXPECT_EQ(step(), 2u);
      EXPECT_EQ(seen, (Log{"camera 0", sound(20), draw}));
    }
  }
}

TEST_F(EditChoicesTest, BackQuestion) {
  // The cross branch is tested first and needs the cursor on 1. It makes two sound requests in a
  // fixed order, the one by id and then the confirm sound, before the redraw.
  frame(9, 0x4000 | 0x2000, 1);  // cross wins
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(seen, (Log{"camera 0", "sound_id " + signed_text(SOUND) + " 1 2 0 0 0 0 0", sound(19), draw}));
  EXPECT_EQ(sound_id_arg8, 0u);
  EXPECT_EQ(sound_arg8, 0u);
  frame(9, 0x4000, 0);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(seen, (Log{"camera 0", sound(20), draw}));
  frame(9, 0x4000, 5);  // neither answer: the right one's branch
  EXPECT_EQ(step(), 2u);
  // Circle goes back to the menu even with the cursor on 1, the value that would accept with
  // cross.
  frame(9, 0x2000, 1);
  EXPECT_EQ(step(), 2u);
}

TEST_F(EditChoicesTest, CursorMovesWithoutWrapping) {
  struct Case {
    u32 buttons, before, after;
    bool sound;
  };
  // The last case holds left and right together at 1. Left is looked at first and gives up because
  // the cursor is not 0, so right never gets to move it back. A cursor of 5 matches neither move
  // and stays.
  for (const Case c : {Case{0x80, 0, 1, true}, Case{0x80, 1, 1, false}, Case{0x20, 1, 0, true}, Case{0x20, 0, 0, false},
                       Case{0x80, 5, 5, false}, Case{0x20, 5, 5, false}, Case{0xA0, 1, 1, false}}) {
    SCOPED_TRACE(c.buttons * 10 + c.before);
    for (u32 s : {5u, 9u}) {
      frame(s, c.buttons, c.before);
      EXPECT_EQ(byte(EDIT_TASK_CHOICE), c.after);
      EXPECT_EQ(logged(sound(23)), c.sound);
      EXPECT_EQ(step(), s);
      EXPECT_EQ(seen.back(), draw);
    }
  }
}

TEST_F(EditChoicesTest, CreateQuestionSetsUpTheNewGameOnTheLeftAnswer) {
  constexpr u32 MODEL0 = 0x09200000, MODEL1 = 0x09210000;
  psp_store_u32(EDIT_STEP_TABLE + 4 * 4, et::edit_step_create_choice::address);
  psp_store_u32(TASK + EDIT_TASK_MODELS, MODEL0);
  psp_store_u32(TASK + EDIT_TASK_MODELS + 4, MODEL1);
  note(eb::new_character_init::address, "new_records", 1);
  note(eb::save_byte_44bd_set_one::address, "created", 1);
  // Logged again with all eight register arguments, because the new-character sound differs in the
  // sixth, t1 = 1. The ninth argument lies on the stack at sp + 0 and is read while the call is
  // running.
  note(eb::sound_effect_request::address, "sound", 8, [this] { sound_arg8 = psp_load_u32(reg(R_SP)); });
  const std::string game = signed_text(GAME), sm = signed_text(SOUND);
  struct Case {
    u32 import_mode, step;
    std::string sound;
  };
  // Import mode 0 asks the flag question next (step 5); other values go to the commit (step 10).
  // The case with 2 shows that the test is for nonzero, not for 1.
  const Case cases[] = {{0, 5, "sound " + sm + " 1 115 0 0 1 0 0"}, {1, 10, "sound " + sm + " 0 19 0 0 0 0 0"},
                        {2, 10, "sound " + sm + " 0 19 0 0 0 0 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.import_mode);
    psp_store_u16(MODEL0 + EDIT_PREVIEW_MODEL_HELD_FACING, 0x1234);
    psp_store_u16(MODEL1 + EDIT_PREVIEW_MODEL_HELD_FACING, 0x5678);
    // Guards the two bytes after the facing: a 32-bit store of 0 would wipe the 0x9999.
    psp_store_u16(MODEL0 + EDIT_PREVIEW_MODEL_HELD_FACING + 2, 0x9999);
    psp_store_u8(TASK + EDIT_TASK_IMPORT_MODE, c.import_mode);
    // Starts nonzero, so the 0 expected below must have been stored for this call.
    sound_arg8 = 0xFFFFFFFF;
    frame(4, 0x4000 | 0x2000, 1);  // cross wins over circle
    EXPECT_EQ(seen, (Log{"camera 0", "new_records " + game, "created " + game, c.sound, draw}));
    EXPECT_EQ(sound_arg8, 0u);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(psp_load_u16(MODEL0 + EDIT_PREVIEW_MODEL_HELD_FACING), 0u);
    EXPECT_EQ(psp_load_u16(MODEL1 + EDIT_PREVIEW_MODEL_HELD_FACING), 0u);
    EXPECT_EQ(psp_load_u16(MODEL0 + EDIT_PREVIEW_MODEL_HELD_FACING + 2), 0x9999u);
  }
  // The right answer (or any other choice value) and circle go back to the menu.
  for (const auto& [buttons, choice] : {std::pair<u32, u32>{0x4000, 0}, {0x4000, 5}, {0x2000, 1}}) {
    SCOPED_TRACE(buttons + choice);
    // Set again because the accepted cases zeroed it; going back to the menu must leave the facing
    // as it is.
    psp_store_u16(MODEL0 + EDIT_PREVIEW_MODEL_HELD_FACING, 0x1234);
    frame(4, buttons, choice);
    EXPECT_EQ(seen, (Log{"camera 0", "sound " + sm + " 0 20 0 0 0 0 0", draw}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u16(MODEL0 + EDIT_PREVIEW_MODEL_HELD_FACING), 0x1234u);
  }
  // The cursor moves as in the other questions.
  frame(4, 0x80, 0);
  EXPECT_EQ(byte(EDIT_TASK_CHOICE), 1u);
  EXPECT_EQ(seen, (Log{"camera 0", "sound " + sm + " 0 23 0 0 0 0 0", draw}));
  EXPECT_EQ(step(), 4u);
  frame(4, 0x20, 0);
  EXPECT_EQ(seen, (Log{"camera 0", draw}));
}

TEST_F(EditChoicesTest, FlagQuestionAnswers) {
  struct Case {
    u32 buttons, choice;
    const char* flag_call;
    u32 answer, request;
  };
  // The flag is cleared only by cross with the cursor on 1; every other answer sets it. The
  // request depends on the button alone, so cross at 0 and circle at 1 store the same answer, 2,
  // but end with different requests. With both buttons held, cross decides both.
  const Case cases[] = {
      {0x4000, 1, "flag_clear", 1, EDIT_REQUEST_FLAG_CROSS},
      {0x4000, 0, "flag_set", 2, EDIT_REQUEST_FLAG_CROSS},
      {0x2000, 1, "flag_set", 2, EDIT_REQUEST_FLAG_CIRCLE},
      {0x6000, 1, "flag_clear", 1, EDIT_REQUEST_FLAG_CROSS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons * 10 + c.choice);
    // Emptied for each case, so a request left by the case before cannot satisfy the check.
    set_field(GAME_PROCESS_HANDLER, 0);
    frame(5, c.buttons, c.choice);
    // The redraw comes before the sound here, unlike in the other questions: this handler draws by
    // itself and then enters the common end past its draw, which keeps it to one redraw.
    EXPECT_EQ(seen, (Log{"camera 0", std::string(c.flag_call) + " " + signed_text(GAME) + " 44", draw, sound(19)}));
    EXPECT_EQ(psp_load_u16(GAME + GAME_STATE_CREATION_ANSWER), c.answer);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(request(), c.request);
  }
}

}  // namespace

namespace {

constexpr u32 OSK = 0x090C0000;

// Reuses the logged draw and sound, but runs edit_name_entry_phase directly, as that function
// opens a frame of its own.
class NameEntryTest : public EditChoicesTest {
 protected:
  void SetUp() override {
    EditChoicesTest::SetUp();
    note(eb::memcpy::address, "memcpy", 3);
    psp_store_u32(OSK_SYSTEM_PTR, OSK);
    set_request(EDIT_REQUEST_NAME_DONE);
  }
};

TEST_F(NameEntryTest, WaitsForTheKeyboard) {
  // With this byte set the phase only redraws: no text is copied, no request is made and the step
  // stays.
  psp_store_u8(OSK + 0x74, 1);
  set_step(2);
  run(et::edit_name_entry_phase::address);
  EXPECT_EQ(seen, (Log{draw}));
  EXPECT_EQ(request(), 0u);
  EXPECT_EQ(step(), 2u);
}

TEST_F(NameEntryTest, TakesTheTextAndHandsBack) {
  // Both results copy 18 bytes of input to the name and hand back; only 2 adds sound 24.
  for (u32 result : {1u, 2u}) {
    SCOPED_TRACE(result);
    seen.clear();
    set_field(GAME_PROCESS_HANDLER, 0);
    psp_store_u32(OSK + 0x6C, result);
    set_step(2);
    run(et::edit_name_entry_phase::address);
    Log want{"memcpy " + signed_text(TASK + EDIT_TASK_NAME) + " " + signed_text(TASK + EDIT_TASK_NAME_INPUT) + " 18"};
    if (result == 2) want.push_back(sound(24));
    want.push_back(draw);
    EXPECT_EQ(seen, want);
    EXPECT_EQ(request(), EDIT_REQUEST_NAME_DONE);
    EXPECT_EQ(step(), 2u);  // the edit phase goes on where it left
  }
}

TEST_F(NameEntryTest, FrameHoldsTheReturnAddress) {
  u32 sp = 0, ra = 0;
  // Replaces the logging fake, because the stack pointer and the saved return address can only be
  // seen while the phase's frame is open, that is, from inside a call it makes.
  fake_fn(et::edit_screen_draw::address, [&] {
    sp = reg(R_SP);
    ra = psp_load_u32(sp + 0x1C);
  });
  psp_store_u8(OSK + 0x74, 1);
  run(et::edit_name_entry_phase::address);
  EXPECT_EQ(sp, STACK_TOP - 48);
  EXPECT_EQ(ra, RETURN_POINT);
}

TEST_F(NameEntryTest, ZeroRequestLeavesTheHandlerRecord) {
  // With these two words zero the handler must not be overwritten, so the marker 0x77 is still
  // there afterwards.
  psp_store_u32(EDIT_REQUEST_NAME_DONE, 0);
  psp_store_u32(EDIT_REQUEST_NAME_DONE + 8, 0);
  set_field(GAME_PROCESS_HANDLER, 0x77);
  run(et::edit_name_entry_phase::address);
  EXPECT_EQ(request(), 0x77u);
}

}  // namespace

namespace {

constexpr u32 FE = 0x09020000;

TEST_F(EditChoicesTest, BackdropDrawsTheFrontEndImages) {
  psp_store_u32(FE_RESOURCE_STATE_PTR, FE);
  note(game::demo_sub::fe_draw_image_a::address, "image_a", 2);
  note(game::demo_sub::fe_draw_image_b::address, "image_b", 1);
  note(game::demo_sub::fe_draw_lang_image::address, "lang_image", 2);
  // Two different values show that the caller's a1 reaches the third call unchanged, although a1
  // is loaded with 2 for the first. The 0xBAD in a0 must not turn up in the log, since each call
  // gets the pointer loaded from FE_RESOURCE_STATE_PTR.
  for (u32 image : {1u, 8u}) {
    seen.clear();
    reg(R_A0) = 0xBAD;
    reg(R_A1) = image;
    call(et::edit_draw_backdrop::address);
    EXPECT_EQ(seen, (Log{"image_a " + signed_text(FE) + " 2", "image_b " + signed_text(FE),
                         "lang_image " + signed_text(FE) + " " + std::to_string(image)}));
  }
}

}  // namespace
