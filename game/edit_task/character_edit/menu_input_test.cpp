// The edit screen's menu input: which rule takes a press, the confirm's name checks, the jump to
// the confirm row and the stick's turning of the preview models.
#include "game/edit_task/character_edit/edit_test_fixture.h"
#include "game_records/edit_task/edit_preview_model.h"

namespace {

using namespace edit_test;

constexpr u32 INPUT = 0x090D0000, MODEL0 = 0x09200000, MODEL1 = 0x09210000;
constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000, START = 0x0008;

// Runs the real menu handler with its callees noted by name, so a test can check the returned
// action, the calls made with their arguments, and the task fields left behind.
class MenuInputTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    psp_store_u32(INPUT_SYSTEM_PTR, INPUT);
    psp_store_u32(TASK + EDIT_TASK_MODELS, MODEL0);
    psp_store_u32(TASK + EDIT_TASK_MODELS + 4, MODEL1);
    // The last number is how many arguments a log entry shows: the filter's three appear as the
    // game state, the name and 0.
    note(eb::text_filter_words::address, "filter", 3);
    note(et::edit_text_is_blank::address, "blank", 2);
    note(et::edit_camera_frame::address, "camera_frame", 4);
    note(et::edit_menu_row_input::address, "rows", 1);
  }
  // Clears the log after the setup, so `seen` holds just the calls of this one run.
  u32 input(u32 row, u32 buttons) {
    set_field(EDIT_TASK_ROW, row);
    press(buttons);
    seen.clear();
    reg(R_V0) = 0xDEAD0002;  // every path sets its action
    run(et::edit_menu_input::address);
    return reg(R_V0);
  }
  // Ends the characters with a zero word, so an empty list puts zero in the first word, which is
  // what the handler tests for an empty name.
  void name(const std::vector<u16>& chars) {
    for (u32 i = 0; i < chars.size(); ++i) psp_store_u16(TASK + EDIT_TASK_NAME + 2 * i, chars[i]);
    psp_store_u16(TASK + EDIT_TASK_NAME + 2 * chars.size(), 0);
  }
  const std::string t = signed_text(TASK), n = signed_text(TASK + EDIT_TASK_NAME);
  const std::string rows = "rows " + t;
};

TEST_F(MenuInputTest, TheFirstMatchingRuleTakesThePress) {
  struct Case {
    u32 row, buttons, action;
  };
  // Pairs of buttons pin the order of the rules: Cross with Circle gives the name entry on row 0
  // but back on row 3, and Circle beats Start even on the confirm row.
  const Case cases[] = {{0, CROSS, 0}, {0, CROSS | CIRCLE, 0}, {3, CROSS | CIRCLE, 1}, {0, CIRCLE, 1},
                        {7, CIRCLE | START, 1}, {5, CROSS, 5}, {5, CROSS | START, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row * 0x10000 + c.buttons);
    EXPECT_EQ(input(c.row, c.buttons), c.action);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(field(EDIT_TASK_ROW), c.row);
  }
}

TEST_F(MenuInputTest, ConfirmChecksTheName) {
  // An empty name is refused before either check is called.
  name({});
  EXPECT_EQ(input(7, START), 4u);
  EXPECT_TRUE(seen.empty());
  name({'A', 'b'});
  EXPECT_EQ(input(7, CROSS), 2u);
  EXPECT_EQ(seen, (Log{"filter " + signed_text(GAME) + " " + n + " 0", "blank " + t + " " + n}));
  results["filter"] = 0x101;  // the low byte counts
  EXPECT_EQ(input(7, START), 3u);
  EXPECT_EQ(seen, (Log{"filter " + signed_text(GAME) + " " + n + " 0"}));
  // A low byte of 0 passes the filter, so the blank check runs next and its 1 refuses the name.
  results["filter"] = 0x100;
  results["blank"] = 1;
  EXPECT_EQ(input(7, CROSS | START), 3u);
  EXPECT_EQ(seen, (Log{"filter " + signed_text(GAME) + " " + n + " 0", "blank " + t + " " + n}));
  // The filter's 0x100 still stands from above; with both low bytes 0 the name is confirmed.
  results["blank"] = 0x200;
  EXPECT_EQ(input(7, CROSS), 2u);
}

TEST_F(MenuInputTest, StartOnAnotherRowJumpsToTheConfirmRow) {
  for (u32 row : {0u, 5u, 6u}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(input(row, START), 6u);
    EXPECT_EQ(field(EDIT_TASK_ROW), 7u);
    EXPECT_EQ(seen, (Log{"camera_frame " + t + " " + signed_text(MODEL0) + " 0 0",
                         "sound " + signed_text(SOUND) + " 0 23"}));
    EXPECT_EQ(sound_arg8, 0u);
  }
}

TEST_F(MenuInputTest, OtherwiseTheStickTurnsBothModelsAndTheRowsGetTheFrame) {
  struct Case {
    s8 stick;
    u32 step;
  };
  // The stick must pass 80 either way to turn the models, and by a fixed step however far it goes.
  // 0xFC00 is -0x400 in 16 bits but is added to the 32-bit angle as a positive number.
  const Case cases[] = {{-80, 0}, {80, 0}, {-81, 0xFC00}, {81, 0x400}, {-128, 0xFC00}, {127, 0x400}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stick);
    psp_store_u8(INPUT + 2, static_cast<u8>(c.stick));
    psp_store_u8(INPUT + 3, 0x7F);  // the byte above the stick's is not read
    // Chosen to carry past 16 bits: 0x1FF00 + 0x400 = 0x20300, of which the held facing keeps
    // 0x0300.
    psp_store_u32(MODEL0 + MODEL_OBJECT_ANGLES + 4, 0x0001FF00);
    psp_store_u32(MODEL1 + MODEL_OBJECT_ANGLES + 4, 0x200);
    // A stale value, so the cases with step 0 also prove that the facing is written each frame.
    psp_store_u16(MODEL0 + EDIT_PREVIEW_MODEL_HELD_FACING, 0x5555);
    EXPECT_EQ(input(3, CROSS), 6u);
    EXPECT_EQ(seen, (Log{rows}));
    EXPECT_EQ(psp_load_u32(MODEL0 + MODEL_OBJECT_ANGLES + 4), 0x0001FF00 + c.step);
    EXPECT_EQ(psp_load_u16(MODEL0 + EDIT_PREVIEW_MODEL_HELD_FACING), (0x0001FF00 + c.step) & 0xFFFF);
    EXPECT_EQ(psp_load_u16(MODEL1 + EDIT_PREVIEW_MODEL_HELD_FACING), (0x200 + c.step) & 0xFFFF);
  }
  // 64 frames of full left stick: a whole turn drawn, the accumulator 64 x 0xFC00 further on.
  psp_store_u8(INPUT + 2, 0x80);
  psp_store_u32(MODEL0 + MODEL_OBJECT_ANGLES + 4, 0x1234);
  for (int i = 0; i < 64; ++i) input(1, 0);
  // 64 x 0xFC00 = 0x3F0000, which leaves the low 16 bits at 0x1234.
  EXPECT_EQ(psp_load_u32(MODEL0 + MODEL_OBJECT_ANGLES + 4), 0x1234u + 64u * 0xFC00u);
  EXPECT_EQ(psp_load_u16(MODEL0 + EDIT_PREVIEW_MODEL_HELD_FACING), 0x1234u);
  // Start on the confirm row with no other rule: the rows get it.
  name({'x'});
  EXPECT_EQ(input(7, 0x10), 6u);
  EXPECT_EQ(seen, (Log{rows}));
}

}  // namespace
