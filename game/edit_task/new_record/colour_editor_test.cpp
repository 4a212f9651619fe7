// The edit task's colour editor input.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/edit_task/edit_preview_model.h"
#include "game_records/edit_task/edit_task.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_object.h"
#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace et = game::edit_task;

// Runs the colour editor's input routine one frame at a time on guest memory. A test sets the
// focused row, the colour and the pad words, and input() makes the call; the checks then read the
// returned close flag, the stored bytes and the ordered log of calls. The sound, row, step and
// preset routines are fakes that log their argument registers, while the turning of the preview
// models runs for real. The log is cleared on each input(), but row, latch and colour carry over
// between frames of one test.
constexpr u32 TASK = 0x08E00000, STATE = 0x08D00000, SOUND = 0x08E90000, MENU = 0x08EA0000, INPUT = 0x08EB0000;
constexpr u32 MODEL0 = 0x08EC0000, MODEL1 = 0x08EC1000;
constexpr u32 COLOUR = STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR;

// First element of a log row, so comparing whole logs checks the order of the calls as well as
// their arguments.
enum Id : u32 { SOUND_REQ = 1, ROW_INPUT, STEP, PRESET_INPUT };
using Log = std::vector<std::vector<u32>>;

class EditColourEditorTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::edit_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(INPUT_SYSTEM_PTR, INPUT);
    psp_store_u32(TASK + EDIT_TASK_MODELS, MODEL0);
    psp_store_u32(TASK + EDIT_TASK_MODELS + 4, MODEL1);
    // Each preset carries its own index in the low bits, so a wrong stride or index shows up in
    // the applied colour.
    for (u32 i = 0; i < 16; ++i) psp_store_u32(EDIT_COLOUR_PRESETS + 4 * i, 0xA0000000 + i);
    fake_fn(eb::sound_effect_request::address, [this] {
      // The ninth argument is passed at sp+0; the first eight are in a0 to a3 and t0 to t3, and of
      // these only a2, the sound number, is logged for the test to judge.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A0), SOUND);
      for (u32 r : {R_A1, R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      log.push_back({SOUND_REQ, reg(R_A2)});
    });
    fake_fn(eb::menu_cursor_input::address, [this] {
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 16);  // the editor's 16-byte frame
      log.push_back({ROW_INPUT, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
      // A nonzero result makes the editor skip both the channel step and the preset input for that
      // frame.
      reg(R_V0) = row_moves;
    });
    fake_fn(et::edit_value_step_clamp::address, [this] {
      log.push_back({STEP, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
      reg(R_V0) = reg(R_A1) + reg(R_T0);  // unclamped stand-in
    });
    fake_fn(eb::menu_context_input_b::address, [this] { log.push_back({PRESET_INPUT, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
  }
  u32 input(u32 pressed, u32 repeat = 0, u32 held = 0, u32 released = 0) {
    psp_store_u32(PAD_PRESSED_WORD, pressed);
    psp_store_u32(PAD_LATCHED_PTR, repeat);
    psp_store_u32(PAD_HELD_PTR, held);
    psp_store_u32(PAD_RELEASED, released);
    log.clear();
    reg(R_A0) = TASK;
    call(et::edit_colour_editor_input::address);
    return reg(R_V0);
  }
  void row(u32 r) { psp_store_u8(TASK + EDIT_TASK_COLOUR_FOCUS, r); }
  void stick(u32 x) { psp_store_u16(INPUT + 2, x); }
  // Reads the latched word back from memory, so it must be called after input() has stored that
  // frame's value.
  Log row_input() const { return {{ROW_INPUT, MENU, TASK + EDIT_TASK_COLOUR_FOCUS, psp_load_u32(PAD_LATCHED_PTR) & 0xFFFF, 5}}; }
  Log log;
  u32 row_moves = 0;
};

TEST_F(EditColourEditorTest, CrossAppliesThePresetOrCloses) {
  psp_store_u32(COLOUR, 0x11223344);
  row(3);
  psp_store_u8(TASK + EDIT_TASK_COLOUR_SWATCH, 9);
  EXPECT_EQ(input(0x6000), 0u);  // Cross wins over Circle
  EXPECT_EQ(psp_load_u32(COLOUR), 0xA0000009u);
  EXPECT_EQ(log, (Log{{SOUND_REQ, 19}}));
  row(4);
  EXPECT_EQ(input(0x4000), 1u);
  EXPECT_EQ(log, (Log{{SOUND_REQ, 19}}));
  row(1);
  // Cross is handled before the row input, so even with Right in the repeat word no routine is
  // called.
  EXPECT_EQ(input(0x4000, 0x0020), 0u);
  EXPECT_TRUE(log.empty());  // nothing on a channel row
}

TEST_F(EditColourEditorTest, CirclePutsTheSavedColourBack) {
  psp_store_u32(TASK + EDIT_TASK_COLOUR_BACKUP, 0x7F6E5D4C);
  psp_store_u32(COLOUR, 1);
  // A stick value of 100 is past the threshold of 80 and would change this angle if the turn ran.
  psp_store_u32(MODEL0 + MODEL_OBJECT_ANGLES + 4, 5);
  stick(100);
  EXPECT_EQ(input(0x2000), 1u);
  EXPECT_EQ(psp_load_u32(COLOUR), 0x7F6E5D4Cu);
  EXPECT_EQ(log, (Log{{SOUND_REQ, 20}}));
  EXPECT_EQ(psp_load_u32(MODEL0 + MODEL_OBJECT_ANGLES + 4), 5u);  // no turn on a closing frame
}

TEST_F(EditColourEditorTest, RowChangeMakesNoOtherChange) {
  row(0);
  row_moves = 1;
  // The repeat word includes Left (0x0080), so a step would be logged if the row change did not
  // end the input handling.
  EXPECT_EQ(input(0, 0x0090), 0u);
  EXPECT_EQ(log, row_input());
}

TEST_F(EditColourEditorTest, ChannelStepsOncePerPressThenEveryFrameWhileHeld) {
  row(2);
  // Stored little-endian, so row 0 is 0x30, row 1 is 0x20 and row 2 is 0x10.
  psp_store_u32(COLOUR, 0x00102030);
  input(0x0080, 0x0080, 0x0080);  // a new press: one step, no hold
  EXPECT_EQ(log.back(), (std::vector<u32>{STEP, TASK, 0x10, 0, 255, 0xFFFFFFFF}));
  EXPECT_EQ(psp_load_u8(COLOUR + 2), 0x0Fu);
  EXPECT_EQ(psp_load_u8(TASK + EDIT_TASK_COLOUR_LATCH), 0u);
  // The step routine is still called on a frame without a step, with a delta of 0, and the byte is
  // stored back unchanged.
  input(0, 0, 0x0080);  // held, no repeat yet: no step
  EXPECT_EQ(log.back(), (std::vector<u32>{STEP, TASK, 0x0F, 0, 255, 0}));
  input(0, 0x0080, 0x0080);  // the first repeat: a step and the hold
  EXPECT_EQ(psp_load_u8(TASK + EDIT_TASK_COLOUR_LATCH), 1u);
  EXPECT_EQ(psp_load_u8(COLOUR + 2), 0x0Eu);
  input(0, 0, 0x0080);  // held: every frame
  EXPECT_EQ(psp_load_u8(COLOUR + 2), 0x0Du);
  // The direction comes from the held word, not from the button that set the latch, so Right adds
  // 1 and 0x0D becomes 0x0E before the latch clears.
  input(0, 0, 0x0020, 0x0080);  // released left, right held: the step, then the hold ends
  EXPECT_EQ(log.back()[5], 1u);
  EXPECT_EQ(psp_load_u8(TASK + EDIT_TASK_COLOUR_LATCH), 0u);
  row(0);
  input(0, 0x0001, 0x0001);  // Select is no Right
  EXPECT_EQ(log.back()[5], 0u);
  input(0, 0x0020, 0x0020);
  EXPECT_EQ(log.back(), (std::vector<u32>{STEP, TASK, 0x30, 0, 255, 1}));
  EXPECT_EQ(psp_load_u8(TASK + EDIT_TASK_COLOUR_LATCH), 1u);
  EXPECT_EQ(psp_load_u32(COLOUR), 0x000E2031u);
}

TEST_F(EditColourEditorTest, PresetRowTakesTheRepeatWord) {
  row(3);
  // The upper half of the word is masked off before both calls, which leaves 0x0020.
  input(0, 0xABCD0020);
  EXPECT_EQ(log, (Log{{ROW_INPUT, MENU, TASK + EDIT_TASK_COLOUR_FOCUS, 0x0020, 5},
                      {PRESET_INPUT, MENU, TASK + EDIT_TASK_COLOUR_SWATCH, 0x0020, 16}}));
  row(4);
  input(0, 0x0020);
  EXPECT_EQ(log, row_input());
}

TEST_F(EditColourEditorTest, StickTurnsBothModels) {
  struct Case {
    u32 x, turn;
  };
  // Only the low byte of the stick halfword counts, as a signed value: 0x7F51 gives 81 and turns,
  // 0x0150 gives 80 and does not. The magnitude must exceed 80 in either direction.
  for (const Case& c : {Case{0xFFB0, 0}, Case{80, 0}, Case{0xFFAF, 0xFC00}, Case{81, 0x400}, Case{0x7F51, 0x400}, Case{0x0150, 0}}) {
    SCOPED_TRACE(c.x);
    // The angle is a full word and keeps the carry: 0x0001FF00 plus 0x400 is 0x00020300, while the
    // held facing takes just the low half, 0x0300.
    psp_store_u32(MODEL0 + MODEL_OBJECT_ANGLES + 4, 0x0001FF00);
    psp_store_u32(MODEL1 + MODEL_OBJECT_ANGLES + 4, 0x200);
    stick(c.x);
    row(4);
    EXPECT_EQ(input(0), 0u);
    EXPECT_EQ(psp_load_u32(MODEL0 + MODEL_OBJECT_ANGLES + 4), 0x0001FF00 + c.turn);
    EXPECT_EQ(psp_load_u16(MODEL0 + EDIT_PREVIEW_MODEL_HELD_FACING), (0x0001FF00 + c.turn) & 0xFFFF);
    EXPECT_EQ(psp_load_u16(MODEL1 + EDIT_PREVIEW_MODEL_HELD_FACING), (0x200 + c.turn) & 0xFFFF);
  }
}

}  // namespace
