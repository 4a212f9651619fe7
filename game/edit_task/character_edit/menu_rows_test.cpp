// The edit screen's rows: cursor and camera reframing, left and right, each row handler's byte
// and range, the voice test's samples and cool-down, the two steppers and the voice pose.
#include "game/edit_task/character_edit/edit_test_fixture.h"

namespace {

using namespace edit_test;

// SAVE is the character record inside the game state. The tests reach its bytes by offset: 0x13
// the model, 0x14 the voice, and 0x15 to 0x17 the values of rows 2 to 4.
constexpr u32 SAVE = GAME + GAME_STATE_CHARACTER;
constexpr u32 MODEL0 = 0x09400000, MODEL1 = 0x09410000, MODEL_VT = 0x09420000;

// The fixture runs the real row input and row handlers but replaces the camera and cursor calls
// with logging fakes, so a test can check both the bytes written and the order and arguments of
// the calls in `seen`.
class MenuRowsTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    note(et::edit_camera_frame::address, "camera", 4);
    note(eb::menu_cursor_input::address, "cursor", 4, [this] {
      const u32 at = reg(R_A1), keys = reg(R_A2);
      const u32 row = psp_load_u8(at);
      if ((keys & 0x10) != 0) psp_store_u8(at, row == 0 ? 7 : row - 1);
      else if ((keys & 0x40) != 0) psp_store_u8(at, row == 7 ? 0 : row + 1);
      reg(R_V0) = (keys & 0x50) != 0 ? 1 : 0;
    });
    // Entries 0 and 5 lead to edit_menu_row_input_ra instead of a handler, so nothing steps on
    // those rows. Row 7 gets no entry.
    const u32 rows[] = {et::edit_menu_row_input_ra::address, et::edit_row_model::address,
                        et::edit_row_value_15::address,      et::edit_row_value_16::address,
                        et::edit_row_value_17::address,      et::edit_menu_row_input_ra::address,
                        et::edit_row_voice::address};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(EDIT_ROW_TABLE + 4 * i, rows[i]);
    set_field(EDIT_TASK_MODELS, MODEL0);
    set_field(EDIT_TASK_MODELS + 4, MODEL1);
  }
  // Runs one frame. `latched` holds the held key bits themselves and `new_presses` this frame's
  // presses. Only the log is cleared, so the cool-down and the sample carry over from one call to
  // the next.
  void row_frame(u32 row, u32 latched, u32 new_presses = 0) {
    set_field(EDIT_TASK_ROW, row);
    psp_store_u32(PAD_LATCHED_PTR, latched);
    press(new_presses);
    seen.clear();
    run(et::edit_menu_row_input::address);
  }
  u32 save(u32 offset) { return psp_load_u8(SAVE + offset); }
};

TEST_F(MenuRowsTest, CursorMovesReframe) {
  struct Case {
    u32 row, keys, row_after, framing;
  };
  // The framing belongs to the row arrived at, not the one left: 5 to 6 gives 0, while 6 to 5
  // gives 1.
  for (const Case c : {Case{0, 0x10, 7, 0}, Case{7, 0x40, 0, 0}, Case{2, 0x40, 3, 1}, Case{5, 0x40, 6, 0},
                       Case{6, 0x10, 5, 1}, Case{4, 0x10, 3, 1}}) {
    SCOPED_TRACE(c.row * 100 + c.keys);
    row_frame(c.row, c.keys);
    EXPECT_EQ(field(EDIT_TASK_ROW), c.row_after);
    EXPECT_EQ(seen[1], "camera " + signed_text(TASK) + " " + signed_text(MODEL0) + " " + std::to_string(c.framing) + " 0");
    // The cursor input edits a byte copy of the row in the last byte of the 48-byte frame, which
    // is why its address is STACK_TOP - 1. The final 8 is the row count.
    EXPECT_EQ(seen[0], "cursor " + signed_text(MENU) + " " + signed_text(STACK_TOP - 48 + 0x2F) + " " +
                           std::to_string(c.keys) + " 8");
  }
}

TEST_F(MenuRowsTest, ARowChangeStepsNothing) {
  // The delta starts at 0 whatever s1 held: the new row's handler runs with it.
  psp_store_u8(SAVE + 0x13, 0);
  // If this 1 survived as the delta, the model byte would go from 0 to 1 and the move sound would
  // be logged.
  reg(R_S1) = 1;
  row_frame(0, 0x40 | 0x20);  // down to the model row, right held
  EXPECT_EQ(field(EDIT_TASK_ROW), 1u);
  EXPECT_EQ(save(0x13), 0u);
  EXPECT_FALSE(logged("sound " + signed_text(SOUND) + " 0 23"));
}

TEST_F(MenuRowsTest, StayingOnARowNeverReframes) {
  row_frame(2, 0x80);
  // Matches on the start of each entry, so a camera call with whatever arguments would fail the
  // test.
  EXPECT_FALSE(std::any_of(seen.begin(), seen.end(), [](const std::string& s) { return s.rfind("camera", 0) == 0; }));
}

TEST_F(MenuRowsTest, ValueRowsWrap) {
  struct Case {
    u32 row, offset, before, keys, after;
    bool sound;
  };
  // The pairs pin each row's inclusive range from both ends: 0 to 7, 0 to 31, 0 to 26 and, for the
  // voice, 0 to 16. Those 17 voices are also the stride between voice sets in the sound index.
  const Case cases[] = {
      {2, 0x15, 7, 0x20, 0, true},  {2, 0x15, 0, 0x80, 7, true},  {3, 0x16, 31, 0x20, 0, true},
      {3, 0x16, 0, 0x80, 31, true}, {4, 0x17, 26, 0x20, 0, true}, {4, 0x17, 0, 0x80, 26, true},
      {6, 0x14, 16, 0x20, 0, true}, {6, 0x14, 0, 0x80, 16, true}, {2, 0x15, 3, 0xA0, 2, true},  // left wins
      {3, 0x16, 5, 0, 5, false},    {2, 0x15, 5, 0x10020, 6, true},  // all 32 bits of the word are read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row * 1000 + c.before * 10 + c.keys);
    psp_store_u8(SAVE + c.offset, c.before);
    row_frame(c.row, c.keys);
    EXPECT_EQ(save(c.offset), c.after);
    EXPECT_EQ(logged("sound " + signed_text(SOUND) + " 0 23"), c.sound);
  }
}

// With two models, a step either way wraps to the other one, so left and right give the same
// result: 0, 1, 0.
TEST_F(MenuRowsTest, ModelRowTogglesBothWays) {
  for (u32 keys : {0x20u, 0x80u}) {
    psp_store_u8(SAVE + 0x13, 0);
    row_frame(1, keys);
    EXPECT_EQ(save(0x13), 1u);
    EXPECT_TRUE(logged("sound " + signed_text(SOUND) + " 0 23"));
    row_frame(1, keys);
    EXPECT_EQ(save(0x13), 0u);
  }
  row_frame(1, 0);
  EXPECT_EQ(save(0x13), 0u);
  EXPECT_FALSE(logged("sound " + signed_text(SOUND) + " 0 23"));
}

TEST_F(MenuRowsTest, RowsZeroFiveAndSevenHaveNoStep) {
  // Row 9 lies past the eight rows. Right is held, so a handler run by mistake would add a sound
  // to the log.
  for (u32 row : {0u, 5u, 7u, 9u}) {
    SCOPED_TRACE(row);
    row_frame(row, 0x20);
    EXPECT_EQ(seen.size(), 1u);  // only the cursor input
  }
}

TEST_F(MenuRowsTest, VoiceTestSamplesAndCooldown) {
  // The sound call takes nine arguments. Eight are in registers and logged; the ninth is on the
  // stack at sp + 0 and has to be read while the call is running.
  note(eb::sound_effect_request::address, "sound", 8, [this] { sound_arg8 = psp_load_u32(reg(R_SP)); });
  psp_store_u8(SAVE + 0x13, 1);
  psp_store_u8(SAVE + 0x14, 4);
  row_frame(6, 0, 0x4000);
  EXPECT_EQ(seen.back(), "sound " + signed_text(SOUND) + " 3 0 21 0 0 0 0");  // set 1 x 17 + 4
  EXPECT_EQ(sound_arg8, 0u);
  EXPECT_EQ(byte(EDIT_TASK_VOICE_COOLDOWN), 15u);
  EXPECT_EQ(byte(EDIT_TASK_VOICE_SAMPLE), 1u);
  // Each frame on the row takes one off the count even when the press is refused, so 14 frames
  // bring 15 down to 1.
  for (int i = 0; i < 14; ++i) row_frame(6, 0, 0x4000);  // within the cool-down: nothing
  EXPECT_EQ(byte(EDIT_TASK_VOICE_COOLDOWN), 1u);
  EXPECT_EQ(byte(EDIT_TASK_VOICE_SAMPLE), 1u);
  // The count drops before the press is tested: 1 becomes 0 and this same frame plays sample 1.
  row_frame(6, 0, 0x4000);
  EXPECT_EQ(seen.back(), "sound " + signed_text(SOUND) + " 3 1 21 0 0 0 0");
  // A count already at 0 has to stay there. Wrapping to 255 would refuse the press and leave the
  // sample at 3.
  psp_store_u8(TASK + EDIT_TASK_VOICE_COOLDOWN, 0);
  psp_store_u8(TASK + EDIT_TASK_VOICE_SAMPLE, 3);
  row_frame(6, 0, 0x4000);
  EXPECT_EQ(byte(EDIT_TASK_VOICE_SAMPLE), 0u);  // after 3 comes 0
  psp_store_u8(TASK + EDIT_TASK_VOICE_SAMPLE, 2);
  row_frame(6, 0x20);  // a new voice starts again at sample 0
  EXPECT_EQ(byte(EDIT_TASK_VOICE_SAMPLE), 0u);
  EXPECT_EQ(save(0x14), 5u);
}

// The value step comes before the voice test within a frame. Voice 2 becomes 3 and the sample goes
// back to 0, then the press plays index 3 and moves the sample on to 1.
TEST_F(MenuRowsTest, VoiceChangedAndPlayedInOneFrame) {
  note(eb::sound_effect_request::address, "sound", 8);
  psp_store_u8(SAVE + 0x14, 2);
  psp_store_u8(TASK + EDIT_TASK_VOICE_SAMPLE, 2);
  row_frame(6, 0x20, 0x4000);
  EXPECT_EQ(seen.back(), "sound " + signed_text(SOUND) + " 3 0 3 0 0 0 0");  // the new voice, from sample 0
  EXPECT_EQ(byte(EDIT_TASK_VOICE_SAMPLE), 1u);
}

TEST_F(MenuRowsTest, StepperFrameIs32Bytes) {
  u32 sp = 0;
  fake_fn(eb::sound_effect_request::address, [&] { sp = reg(R_SP); });
  // The values must produce a change, here 1 to 2, because the stack pointer is captured inside
  // the sound call and an unchanged value makes none.
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 5;
  reg(R_T0) = 1;
  call(et::edit_value_step_wrap::address);
  EXPECT_EQ(sp, STACK_TOP - 32);
}

TEST_F(MenuRowsTest, VoiceRowEnteredCountsDownAndMayPlay) {
  note(eb::sound_effect_request::address, "sound", 8);
  // The handler of the row just entered runs in the same frame, so the count goes from 1 to 0 and
  // the press is accepted.
  psp_store_u8(TASK + EDIT_TASK_VOICE_COOLDOWN, 1);
  row_frame(5, 0x40, 0x4000);
  EXPECT_EQ(field(EDIT_TASK_ROW), 6u);
  EXPECT_EQ(byte(EDIT_TASK_VOICE_COOLDOWN), 15u);
  EXPECT_TRUE(logged("sound " + signed_text(SOUND) + " 3 0 0 0 0 0 0"));
}

TEST_F(MenuRowsTest, Steppers) {
  struct Case {
    u32 address;
    s32 value, min, max, delta, result;
    bool sound;
  };
  // Both steppers sound only when the result differs from the value passed in. So a clamp at the
  // limit is silent, while -5 pulled up to -3 sounds even with a delta of 0. The wrap adds or
  // takes off max - min + 1 once: for -1 to 3 that is 5, and -1 - 1 + 5 gives 3.
  const Case cases[] = {
      {et::edit_value_step_clamp::address, 10, 0, 10, 1, 10, false},
      {et::edit_value_step_clamp::address, 0, 0, 10, -1, 0, false},
      {et::edit_value_step_clamp::address, 4, 0, 10, -1, 3, true},
      {et::edit_value_step_clamp::address, -5, -3, 10, 0, -3, true},
      {et::edit_value_step_wrap::address, 10, 2, 10, 1, 2, true},
      {et::edit_value_step_wrap::address, 2, 2, 10, -1, 10, true},
      {et::edit_value_step_wrap::address, 5, 2, 10, 0, 5, false},
      {et::edit_value_step_wrap::address, 10, 0, 10, 30, 29, true},  // the wrap is applied once: 40 - 11
      {et::edit_value_step_wrap::address, -1, -1, 3, -1, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " " + std::to_string(c.delta));
    seen.clear();
    // The steppers' arguments start at a1, so a0 gets junk that must not affect the result.
    reg(R_A0) = 0xBAD;
    reg(R_A1) = static_cast<u32>(c.value);
    reg(R_A2) = static_cast<u32>(c.min);
    reg(R_A3) = static_cast<u32>(c.max);
    reg(R_T0) = static_cast<u32>(c.delta);
    call(c.address);
    EXPECT_EQ(reg(R_V0), static_cast<u32>(c.result));
    EXPECT_EQ(logged("sound " + signed_text(SOUND) + " 0 23"), c.sound);
  }
}

TEST_F(MenuRowsTest, VoicePoseOnTheShownModel) {
  // Only the low half of the returned word counts, sign-extended: 0xFFFE becomes -2 in the calls
  // that follow.
  note(eb::variant_table_pick_by_direction::address, "pick", 3, [this] { reg(R_V0) = 0x1FFFE; });  // -2
  note(MODEL_VT + 0x100, "value", 2, [this] { reg(R_V0) = 77; });
  note(MODEL_VT + 0x200, "start", 4);
  psp_store_u32(MODEL_VT + 0x20, MODEL_VT + 0x100);
  psp_store_u32(MODEL_VT + 0x24, MODEL_VT + 0x200);
  // Only model 1 gets a virtual table, matching the 1 stored at +0x13, so the calls must go
  // through the shown model.
  psp_store_u32(MODEL1, MODEL_VT);
  psp_store_u8(SAVE + 0x13, 1);
  psp_store_u8(SAVE + 0x14, 9);
  run(et::edit_model_voice_pose::address);
  // The value call has to come before the start call, which receives its 77 as third argument.
  EXPECT_EQ(seen, (Log{"pick " + signed_text(GAME) + " 1 9", "value " + signed_text(MODEL1) + " -2",
                       "start " + signed_text(MODEL1) + " -2 77 -1"}));
}

}  // namespace
