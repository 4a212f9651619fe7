// The edit phase's dispatch, steps 0 to 3 and its menu actions; every frame ends in the phase's
// common end, whose redraw is counted apart from the calls the steps make.
#include "game/edit_task/character_edit/edit_test_fixture.h"

namespace {

using namespace edit_test;

// SAVE and SUMMARY are two areas of the same game state record, so the accept action copies within
// GAME.
constexpr u32 SAVE = GAME + GAME_STATE_CHARACTER, SUMMARY = GAME + GAME_STATE_PLAYER_RECORDS, OSK = 0x090C0000;

// The phase and its step and action handlers run for real, reached through the guest tables that
// SetUp fills. The calls they make outwards are logging fakes, so a test checks the order in
// `seen` and the fields left in TASK.
class EditPhaseTest : public EditTest {
 protected:
  // Redraws since the test began. Neither action() nor seen.clear() resets it, so a test that
  // checks it after several frames zeroes it in between.
  u32 tails = 0;
  void SetUp() override {
    EditTest::SetUp();
    note(eb::camera_compute_matrices::address, "camera", 1);
    note(et::edit_character_reset::address, "reset", 1);
    note(et::edit_menu_input::address, "menu_input", 1);
    note(et::edit_colour_editor_input::address, "colour_input", 1);
    note(eb::osk_open::address, "osk", 6);
    note(eb::memcpy::address, "memcpy", 3);
    // The common end's redraw of the whole screen.
    fake_fn(et::edit_screen_draw::address, [this] {
      ++tails;
      EXPECT_EQ(reg(R_A0), TASK);
      EXPECT_EQ(reg(R_A1), 1u);
    });
    const u32 steps[] = {et::edit_step_init::address, et::edit_step_fade_in::address, et::edit_step_menu::address,
                         et::edit_step_colour::address};
    // Entry i lies at 4 * i, so step 3 is dispatched through EDIT_STEP_TABLE + 12 to the colour
    // step.
    for (u32 i = 0; i < 4; ++i) psp_store_u32(EDIT_STEP_TABLE + 4 * i, steps[i]);
    const u32 actions[] = {et::edit_action_name::address,   et::edit_action_back::address,
                           et::edit_action_accept::address, et::edit_action_step7::address,
                           et::edit_action_step8::address,  et::edit_action_colour::address,
                           et::edit_phase_tail::address};
    // Code 6 points straight at the common end, which is why ActionsByCode expects it to change
    // neither step nor sound.
    for (u32 i = 0; i < 7; ++i) psp_store_u32(EDIT_ACTION_TABLE + 4 * i, actions[i]);
    set_request(EDIT_REQUEST_NAME_ENTRY);
    psp_store_u32(CAMERA_PTR, 0x090B0000);
    psp_store_u32(OSK_SYSTEM_PTR, OSK);
  }
  // Runs one menu frame in which the faked input returns `code`. The log then starts with the
  // camera and menu_input, so seen[2] is the first call the action itself makes.
  void action(u32 code) {
    results["menu_input"] = code;
    set_step(2);
    seen.clear();
    run(et::edit_phase::address);
  }
};

TEST_F(EditPhaseTest, StepZeroResetsTheCharacter) {
  // The fields start nonzero so that the zeros checked below prove writes by the reset step. The
  // step word is not set, as the test counts on it reading 0 after SetUp.
  set_field(EDIT_TASK_ROW, 5);
  psp_store_u8(TASK + EDIT_TASK_CHOICE, 1);
  psp_store_u8(TASK + EDIT_TASK_VOICE_SAMPLE, 3);
  psp_store_u8(TASK + EDIT_TASK_VOICE_COOLDOWN, 9);
  run(et::edit_phase::address);
  EXPECT_EQ(seen, (Log{"camera " + signed_text(0x090B0000), "reset " + signed_text(TASK), "sound " + signed_text(SOUND) + " 0 36"}));
  EXPECT_EQ(sound_arg8, 0u);
  EXPECT_EQ(field(EDIT_TASK_ROW), 0u);
  EXPECT_EQ(byte(EDIT_TASK_CHOICE), 0u);
  EXPECT_EQ(byte(EDIT_TASK_VOICE_SAMPLE), 0u);
  EXPECT_EQ(byte(EDIT_TASK_VOICE_COOLDOWN), 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(tails, 1u);
}

TEST_F(EditPhaseTest, FadeInThenTheMenu) {
  set_step(1);
  // Fade state 1 holds the step and state 3 lets it go on to the menu.
  set_fade(1);
  run(et::edit_phase::address);
  EXPECT_EQ(step(), 1u);
  set_fade(3);
  run(et::edit_phase::address);
  EXPECT_EQ(step(), 2u);
}

TEST_F(EditPhaseTest, StepsBeyondTheTableOnlyDraw) {
  // 0xFFFFFFFF is -1 if compared as signed and would pass a plain upper bound, so this value
  // checks that the range test on the step is unsigned.
  for (u32 s : {11u, 0xFFFFFFFFu}) {
    set_step(s);
    seen.clear();
    run(et::edit_phase::address);
    EXPECT_EQ(seen, (Log{"camera " + signed_text(0x090B0000)}));
    EXPECT_EQ(tails, 1u);
    tails = 0;
    EXPECT_EQ(step(), s);
  }
}

TEST_F(EditPhaseTest, ActionsByCode) {
  struct Case {
    u32 code, step_after;
    const char* sound;
  };
  // Codes 7 and 0xFFFFFFFF lie outside the seven table entries and must leave the menu on step 2.
  // Codes 0, 2 and 5 have tests of their own below.
  for (const Case c : {Case{1, 9, " 0 20"}, Case{3, 7, " 0 19"}, Case{4, 8, " 0 19"}, Case{6, 2, nullptr},
                       Case{7, 2, nullptr}, Case{0xFFFFFFFF, 2, nullptr}}) {
    SCOPED_TRACE(c.code);
    action(c.code);
    EXPECT_EQ(step(), c.step_after);
    if (c.sound != nullptr) {
      // The redraw is counted in `tails` and not logged, so the action's sound is the last entry
      // although the redraw comes after it.
      EXPECT_EQ(seen.back(), "sound " + signed_text(SOUND) + c.sound);
    } else {
      EXPECT_EQ(seen.back(), "menu_input " + signed_text(TASK));
    }
  }
}

TEST_F(EditPhaseTest, NameActionStartsTheKeyboardAndKeepsTheStep) {
  set_field(EDIT_TASK_MODE, 0);
  action(0);
  EXPECT_EQ(seen[2], "osk " + signed_text(OSK) + " 2 0 " + signed_text(TASK + EDIT_TASK_NAME) + " " +
                         signed_text(TASK + EDIT_TASK_NAME_INPUT) + " 9");
  EXPECT_EQ(seen.back(), "sound " + signed_text(SOUND) + " 0 19");
  EXPECT_EQ(request(), EDIT_REQUEST_NAME_ENTRY);
  EXPECT_EQ(step(), 2u);
  // The handler word is cleared first, otherwise the request left by the first press would hide
  // that mode 1 makes none.
  set_field(GAME_PROCESS_HANDLER, 0);
  set_field(EDIT_TASK_MODE, 1);
  action(0);
  EXPECT_EQ(seen.back(), "menu_input " + signed_text(TASK));
  EXPECT_EQ(request(), 0u);
}

TEST_F(EditPhaseTest, AcceptCopiesTheCharacterIntoTheSummary) {
  // The source and target offsets differ for each piece: five bytes go from 0x13 to 0x10, the word
  // from 0x1C to 0x2C, the six 12-byte entries from 0x20 to 0x30, and the 20 bytes from 0x6A79E to
  // 0x15.
  for (u32 i = 0; i < 5; ++i) psp_store_u8(SAVE + 0x13 + i, 0x70 + i);
  psp_store_u32(SAVE + 0x1C, 0x00C0FFEE);
  // Each byte encodes its place, so entry 2, byte 3 holds 0x23 and a wrong stride or swapped entry
  // shows up.
  for (u32 k = 0; k < 6; ++k)
    for (u32 b = 0; b < 12; ++b) psp_store_u8(SAVE + 0x20 + 12 * k + b, 0x10 * k + b);
  for (u32 i = 0; i < 20; ++i) psp_store_u8(SAVE + 0x6A79E + i, 0xA0 + i);
  psp_store_u8(SAVE + 0x6A79E + 20, 0xEE);       // past the 20 bytes
  for (u32 b = 0; b < 12; ++b) psp_store_u8(SAVE + 0x20 + 72 + b, 0xEE);  // past the six entries
  action(2);
  EXPECT_EQ(psp_load_u8(SUMMARY + 0x15 + 20), 0u);
  for (u32 b = 0; b < 12; ++b) EXPECT_EQ(psp_load_u8(SUMMARY + 0x30 + 72 + b), 0u) << b;
  EXPECT_EQ(psp_load_u8(SUMMARY), 1u);
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u8(SUMMARY + 0x10 + i), 0x70 + i) << i;
  for (u32 i = 0; i < 20; ++i) EXPECT_EQ(psp_load_u8(SUMMARY + 0x15 + i), 0xA0 + i) << i;
  EXPECT_EQ(psp_load_u32(SUMMARY + 0x2C), 0x00C0FFEEu);
  for (u32 k = 0; k < 6; ++k)
    for (u32 b = 0; b < 12; ++b) EXPECT_EQ(psp_load_u8(SUMMARY + 0x30 + 12 * k + b), 0x10 * k + b) << k << " " << b;
  // memcpy is a fake, so the name's bytes never move here and just the target, source and length
  // of 18 are checked.
  EXPECT_EQ(seen[2], "memcpy " + signed_text(SAVE) + " " + signed_text(TASK + EDIT_TASK_NAME) + " 18");
  EXPECT_EQ(seen.back(), "sound " + signed_text(SOUND) + " 0 19");
  EXPECT_EQ(step(), 4u);
}

TEST_F(EditPhaseTest, ColourActionOpensTheEditor) {
  psp_store_u32(SAVE + 0x1C, 0x123456);
  psp_store_u8(TASK + EDIT_TASK_COLOUR_SWATCH, 5);
  psp_store_u8(TASK + EDIT_TASK_COLOUR_FOCUS, 2);
  psp_store_u8(TASK + EDIT_TASK_COLOUR_LATCH, 1);
  action(5);
  EXPECT_EQ(byte(EDIT_TASK_COLOUR_SWATCH), 0u);
  EXPECT_EQ(byte(EDIT_TASK_COLOUR_FOCUS), 0u);
  EXPECT_EQ(byte(EDIT_TASK_COLOUR_LATCH), 0u);
  // The colour word is saved when the editor opens, before the colour step has run.
  EXPECT_EQ(field(EDIT_TASK_COLOUR_BACKUP), 0x123456u);
  EXPECT_EQ(step(), 3u);
  // 0x100 has a zero low byte and keeps the editor open, while 0x201 has a low byte of 1 and
  // closes it: just the low byte of the result counts.
  results["colour_input"] = 0x100;
  run(et::edit_phase::address);
  EXPECT_EQ(step(), 3u);
  results["colour_input"] = 0x201;
  run(et::edit_phase::address);
  EXPECT_EQ(step(), 2u);
}

}  // namespace
