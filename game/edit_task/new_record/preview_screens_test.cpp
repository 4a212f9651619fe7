// The edit task's preview prompt and finish screens.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/edit_task/edit_preview_model.h"
#include "game_records/edit_task/edit_task.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/screen_fade.h"
#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace et = game::edit_task;

// These tests drive edit_confirm_screen and edit_finish_screen frame by frame in guest memory,
// with every routine they call that matters here replaced by a fake. SetUp stores fixed addresses
// in the game's global pointers and installs the fakes, which append to two lists: log for sounds,
// fades, camera, voice and freeing, draws for painting. run() writes a step number into the task,
// empties both lists and calls the screen once, so an expectation covers exactly one frame. The
// tests then compare the lists with the step, choice and phase left in the task.
constexpr u32 TASK = 0x08E00000, STATE = 0x08D00000, SOUND = 0x08E90000, FADE = 0x08E80000, MENU = 0x08EA0000;
constexpr u32 TEXTS = 0x08EB0000, CAMERA = 0x08EC0000, RENDER = 0x08ED0000, LIGHTS = 0x08EE0000;
constexpr u32 MODEL0 = 0x08EF0000, MODEL1 = 0x08EF1000, VTABLE = 0x08EF8000, UPDATE = 0x09A7E000, RECORD = 0x09200000;

// The first word of each recorded call. Ids below 100 go to log and those from LAYER on to draws,
// so an entry also shows which list it belongs to.
enum Id : u32 {
  SOUND_REQ = 1, SECOND, FADE_BLACK, FREE, CAMERA_PLACE, POSE, VOICE, LAYER = 100, STATE_2D, TITLE, BOX, ATTR, GLYPHS,
  RECORD_GET, CENTRED, CHOICES, MATRICES, FRAME_SETUP, LIGHT, APPEARANCE, MODEL_UPDATE, QUEUE
};
using Log = std::vector<std::vector<u32>>;

class EditPreviewScreensTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::edit_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    psp_store_u32(LIGHT_SET_PTR, LIGHTS);
    psp_store_u32(TASK + EDIT_TASK_MODELS, MODEL0);
    psp_store_u32(TASK + EDIT_TASK_MODELS + 4, MODEL1);
    psp_store_u32(MODEL0, VTABLE);
    psp_store_u32(MODEL1, VTABLE);
    // Both models share this table, so the single fake at UPDATE receives the update call of
    // either one and tells them apart by a0.
    psp_store_u32(VTABLE + 20, UPDATE);
    // Three different ids, so the RECORD_GET entry shows which message the screen picked.
    psp_store_u16(EDIT_PROMPT_MSG_ID, 0x61);
    psp_store_u16(EDIT_FINISH_MSG_ID, 0x62);
    psp_store_u16(EDIT_FINISH_CONVERTED_MSG_ID, 0x63);
    psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS, 1);
    // The profile values all differ, so an argument passed to edit_model_set_appearance in the
    // wrong place shows up. models_drawn expects them in the order MID, A, colour, B.
    psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_B, 0x21);
    psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_MID, 0x22);
    psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_A, 0x23);
    psp_store_u32(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR, 0xC0C0C0);
    // Non-zero filler for the three handler words. A phase() of 0x102 afterwards means the screen
    // did not replace its handler.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK + GAME_PROCESS_HANDLER + 4 * i, 0x100 + i);
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 32);  // the screens' 32-byte frame
      // a0 to t3 hold the first eight arguments; this word at the bottom of the frame is the one
      // passed on the stack.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A0), SOUND);
      // t1 is left out because it varies: the finish screen's request passes 1 there, the prompt's
      // requests pass 0. It is logged instead.
      for (u32 r : {R_A3, R_T0, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      log.push_back({SOUND_REQ, reg(R_A1), reg(R_A2), reg(R_T1)});
    });
    fake_fn(eb::sound_request_by_id::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      for (u32 r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      log.push_back({SECOND, reg(R_A1), reg(R_A2)});
    });
    act(eb::screen_fade_start_black::address, FADE_BLACK, 3);
    act(eb::resource_free_by_block::address, FREE, 0);
    act(et::edit_camera_frame::address, CAMERA_PLACE, 4);
    act(et::edit_model_voice_pose::address, POSE, 1);
    // The fake gets the address of voice, not its value, so a test can change the answer between
    // two frames.
    act(eb::voice_query_positive::address, VOICE, 4, &voice);
    // Works on the real guest words: a handler counts as set when at least one of its three words
    // is non-zero. NullPhaseStillEndsTheState depends on this answer being 0 for an all-zero
    // phase.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      u32 any = 0;
      for (u32 i = 0; i < 3; ++i) any |= psp_load_u32(reg(R_A0) + 4 * i);
      reg(R_V0) = any != 0;
    });
    // Also reads the menu context's layer byte at the moment of the call. The expected 9 shows
    // that the screen stores the layer before it calls text_set_layer.
    paint(eb::text_set_layer::address, [this] { draws.push_back({LAYER, reg(R_A0), reg(R_A1), psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER)}); });
    paint(eb::ui_emit_2d_state::address, [this] { draws.push_back({STATE_2D, reg(R_A0)}); });
    paint(et::edit_draw_backdrop::address, [this] { draws.push_back({TITLE, reg(R_A0), reg(R_A1)}); });
    paint(eb::ui_text_box_draw_set64::address,
          [this] { draws.push_back({BOX, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)}); });
    paint(eb::text_set_attr_302::address, [this] { draws.push_back({ATTR, reg(R_A0), reg(R_A1)}); });
    paint(eb::text_set_attr_pair::address, [this] { draws.push_back({GLYPHS, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    // The returned RECORD must reappear as the fourth register argument of the CENTRED entry,
    // which ties the text drawn to the message looked up.
    fake_fn(eb::game_data_table0_record::address, [this] {
      draws.push_back({RECORD_GET, reg(R_A0), reg(R_A1)});
      reg(R_V0) = RECORD;
    });
    paint(et::edit_text_centred::address, [this] { draws.push_back({CENTRED, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
    paint(eb::menu_item_text_draw::address, [this] { draws.push_back({CHOICES, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    paint(eb::camera_compute_matrices::address, [this] { draws.push_back({MATRICES, reg(R_A0)}); });
    paint(eb::render_frame_setup::address, [this] { draws.push_back({FRAME_SETUP, reg(R_A0)}); });
    paint(eb::lighting_camera_light_set::address, [this] { draws.push_back({LIGHT, reg(R_A0)}); });
    paint(et::edit_model_set_appearance::address,
          [this] { draws.push_back({APPEARANCE, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
    paint(UPDATE, [this] { draws.push_back({MODEL_UPDATE, reg(R_A0)}); });
    // Reads byte 560 of the queued model during the call, so the value must already be in place
    // when the model is queued: 0 for the first model, 255 for the second.
    paint(eb::draw_list_add_object::address, [this] {
      draws.push_back({QUEUE, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), psp_load_u8(reg(R_A2) + MODEL_OBJECT_BYTE560)});
    });
  }
  // Logs the id and the first args argument registers, at most four because ARGS has four entries.
  // result is read at call time, so what it points to must live as long as the fake; without it v0
  // is left untouched.
  void act(u32 address, u32 id, u32 args, const u32* result = nullptr) {
    fake_fn(address, [this, id, args, result] {
      static constexpr int ARGS[] = {R_A0, R_A1, R_A2, R_A3};
      std::vector<u32> e = {id};
      for (u32 r = 0; r < args; ++r) e.push_back(reg(ARGS[r]));
      log.push_back(e);
      if (result != nullptr) reg(R_V0) = *result;
    });
  }
  void paint(u32 address, std::function<void()> body) { fake_fn(address, std::move(body)); }
  // Only the step and the two lists are reset. The cooldown, choice, handler and fade state carry
  // over from one run to the next, which the countdown tests rely on.
  void run(u32 address, u32 state) {
    psp_store_u32(TASK + EDIT_TASK_STEP, state);
    log.clear();
    draws.clear();
    reg(R_A0) = TASK;
    call(address);
  }
  u32 state() const { return psp_load_u32(TASK + EDIT_TASK_STEP); }
  u32 choice() const { return psp_load_u8(TASK + EDIT_TASK_CHOICE); }
  u32 phase() const { return psp_load_u32(TASK + GAME_PROCESS_HANDLER + 8); }
  void press(u32 b) { psp_store_u32(PAD_PRESSED_WORD, b); }
  // Stores each phase's own address in its third word, the word phase() reads back from the
  // handler. After the screen copies a phase, phase() therefore names the one it chose.
  void pointers() {
    for (u32 p : {EDIT_PROMPT_PHASE_LEFT, EDIT_PROMPT_PHASE_RIGHT, EDIT_PROMPT_PHASE_BACK, EDIT_PROMPT_PHASE_FADED, EDIT_FINISH_PHASE})
      psp_store_u32(p + 8, p);
  }
  Log log, draws;
  u32 voice = 0;
};

// The tail shared by both screens' draw lists. Camera, frame and light come first, then each model
// gets its appearance, its update and its place in the queue, in that order.
Log models_drawn() {
  return {{MATRICES, CAMERA},
          {FRAME_SETUP, RENDER},
          {LIGHT, LIGHTS},
          {APPEARANCE, MODEL0, 0x22, 0x23, 0xC0C0C0, 0x21},
          {MODEL_UPDATE, MODEL0},
          {QUEUE, RENDER, 5, MODEL0, 1, 0},
          {APPEARANCE, MODEL1, 0x22, 0x23, 0xC0C0C0, 0x21},
          {MODEL_UPDATE, MODEL1},
          {QUEUE, RENDER, 5, MODEL1, 1, 255}};
}

TEST_F(EditPreviewScreensTest, PromptDrawing) {
  for (u32 mode : {0u, 1u}) {
    SCOPED_TRACE(mode);
    psp_store_u8(TASK + EDIT_TASK_IMPORT_MODE, mode);
    psp_store_u8(TASK + EDIT_TASK_CHOICE, 1);  // the set-up puts the cursor on the right choice
    // With no button pressed, the choice going from 1 to 0 below can only come from step 0 itself.
    press(0);
    run(et::edit_confirm_screen::address, 0);
    Log expected = {{LAYER, TEXTS, 0, 9}, {STATE_2D, MENU}, {TITLE, TASK, mode == 0 ? 1u : 8u},
                    {BOX, MENU, 16, 192, 448, 72, 255}, {ATTR, TEXTS, 0}, {GLYPHS, TEXTS, 14, 14},
                    {RECORD_GET, STATE, 0x61}, {CENTRED, TASK, 240, 204, RECORD, 14}, {CHOICES, 184, 236, 0, 1}};
    const Log models = models_drawn();
    expected.insert(expected.end(), models.begin(), models.end());
    EXPECT_EQ(draws, expected);
    EXPECT_EQ(state(), 1u);
    EXPECT_EQ(choice(), 0u);
  }
}

TEST_F(EditPreviewScreensTest, PromptInput) {
  // One frame of step 1: the cursor and pressed bits going in, then the sounds, step, cursor and
  // phase expected after it.
  struct Case {
    u32 cursor, buttons;
    Log expected;
    u32 state, cursor_after, phase;
  };
  // 0x4000 wins over 0x2000 and 0x80, and picks the LEFT phase at cursor 1 or RIGHT at cursor 0;
  // 0x2000 in turn wins over 0x80. These three rows end in step 0. Bit 0x80 moves the cursor to 1
  // and 0x20 to 0, with sound 23 only when it really moves and no wrap at either end. The last
  // row, 0x9F5F, sets every other bit of the low 16 and changes nothing.
  const Case cases[] = {
      {1, 0x6080, {{SOUND_REQ, 0, 19, 0}}, 0, 1, EDIT_PROMPT_PHASE_LEFT},
      {0, 0x4000, {{SOUND_REQ, 0, 19, 0}}, 0, 0, EDIT_PROMPT_PHASE_RIGHT},
      {0, 0x2080, {{SOUND_REQ, 0, 20, 0}}, 0, 0, EDIT_PROMPT_PHASE_BACK},
      {0, 0x00A0, {{SOUND_REQ, 0, 23, 0}}, 1, 1, 0x102},
      {1, 0x0080, {}, 1, 1, 0x102},
      {1, 0x0020, {{SOUND_REQ, 0, 23, 0}}, 1, 0, 0x102},
      {0, 0x0020, {}, 1, 0, 0x102},
      {1, 0x9F5F, {}, 1, 1, 0x102},
  };
  for (const Case& c : cases) {
    // The buttons stay below 0x100000, so cursor and buttons do not overlap in the label: cursor 1
    // with 0x6080 gives 0x106080.
    SCOPED_TRACE(c.cursor * 0x100000 + c.buttons);
    // Earlier rows may have replaced the handler, so the filler is written again before each one.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK + GAME_PROCESS_HANDLER + 4 * i, 0x100 + i);
    pointers();
    psp_store_u8(TASK + EDIT_TASK_CHOICE, c.cursor);
    press(c.buttons);
    run(et::edit_confirm_screen::address, 1);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(state(), c.state);
    EXPECT_EQ(choice(), c.cursor_after);
    EXPECT_EQ(phase(), c.phase);
  }
}

// pointers() is not called here, so the phase for 0x2000 is all zero. The step still returns to 0,
// but the handler keeps its old words.
TEST_F(EditPreviewScreensTest, NullPhaseStillEndsTheState) {
  press(0x2000);
  run(et::edit_confirm_screen::address, 1);
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(phase(), 0x102u);
}

TEST_F(EditPreviewScreensTest, PromptCountdownAndFade) {
  // The count goes 2 to 1 in the first frame, which does nothing else, and 1 to 0 in the second,
  // which starts the fade and the sound and moves to step 3.
  psp_store_u8(TASK + EDIT_TASK_VOICE_COOLDOWN, 2);
  run(et::edit_confirm_screen::address, 2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state(), 2u);
  run(et::edit_confirm_screen::address, 2);
  EXPECT_EQ(log, (Log{{FADE_BLACK, FADE, 16, 1}, {SECOND, 1, 2}}));
  EXPECT_EQ(state(), 3u);
  psp_store_u8(TASK + EDIT_TASK_VOICE_COOLDOWN, 0);  // wraps to 255
  run(et::edit_confirm_screen::address, 2);
  EXPECT_EQ(psp_load_u8(TASK + EDIT_TASK_VOICE_COOLDOWN), 255u);
  EXPECT_EQ(state(), 2u);
  pointers();
  psp_store_u32(FADE + SCREEN_FADE_STATE, 1);
  run(et::edit_confirm_screen::address, 3);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state(), 3u);
  // Fade states 0 and 3 both let step 3 finish, while state 1 above holds it.
  for (u32 fade : {0u, 3u}) {
    psp_store_u32(FADE + SCREEN_FADE_STATE, fade);
    run(et::edit_confirm_screen::address, 3);
    EXPECT_EQ(log, (Log{{FREE}}));
    EXPECT_EQ(state(), 0u);
    EXPECT_EQ(phase(), EDIT_PROMPT_PHASE_FADED);
  }
  // A step number without an action of its own logs nothing and stays as it is.
  run(et::edit_confirm_screen::address, 9);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state(), 9u);
}

TEST_F(EditPreviewScreensTest, FinishTimeline) {
  pointers();
  run(et::edit_finish_screen::address, 0);
  EXPECT_EQ(log, (Log{{SECOND, 1, 2}, {SOUND_REQ, 6, 46, 1}}));
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(psp_load_u8(TASK + EDIT_TASK_VOICE_COOLDOWN), 9u);  // counted once in the first frame
  // Non-zero values, so that the zeros checked later prove the screen cleared both models.
  psp_store_u16(MODEL0 + EDIT_PREVIEW_MODEL_HELD_FACING, 5);
  psp_store_u16(MODEL1 + EDIT_PREVIEW_MODEL_HELD_FACING, 6);
  // The step 0 frame counts as the first. Nine more take the cooldown from 9 to 0, giving 10. The
  // limit of 20 keeps a stuck screen from looping forever.
  u32 frames = 1;
  while (state() == 1 && frames < 20) {
    run(et::edit_finish_screen::address, 1);
    ++frames;
  }
  EXPECT_EQ(frames, 10u);
  // run() empties the log each time, so this is the last frame of step 1 alone: the camera and
  // pose calls come when the count runs out.
  EXPECT_EQ(log, (Log{{CAMERA_PLACE, TASK, MODEL0, 2, 0}, {POSE, TASK}}));
  EXPECT_EQ(psp_load_u16(MODEL0 + EDIT_PREVIEW_MODEL_HELD_FACING), 0u);
  EXPECT_EQ(psp_load_u16(MODEL1 + EDIT_PREVIEW_MODEL_HELD_FACING), 0u);
  EXPECT_EQ(psp_load_u8(TASK + EDIT_TASK_VOICE_COOLDOWN), 90u);
  while (state() == 2 && frames < 200) {
    run(et::edit_finish_screen::address, 2);
    ++frames;
  }
  // 10 frames so far plus 90 for the new cooldown.
  EXPECT_EQ(frames, 100u);
  EXPECT_EQ(log, (Log{{FADE_BLACK, FADE, 16, 1}}));
  // In fade state 2 the voice is not even queried; the query starts only once the state is 3.
  psp_store_u32(FADE + SCREEN_FADE_STATE, 2);
  run(et::edit_finish_screen::address, 3);
  EXPECT_TRUE(log.empty());
  psp_store_u32(FADE + SCREEN_FADE_STATE, 3);
  // While the voice query answers non-zero the step holds and nothing is freed.
  voice = 1;
  run(et::edit_finish_screen::address, 3);
  EXPECT_EQ(log, (Log{{VOICE, SOUND, 6, 0, 1}}));
  EXPECT_EQ(state(), 3u);
  voice = 0;
  run(et::edit_finish_screen::address, 3);
  EXPECT_EQ(log, (Log{{VOICE, SOUND, 6, 0, 1}, {FREE}}));
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(phase(), EDIT_FINISH_PHASE);
}

TEST_F(EditPreviewScreensTest, FinishDrawingPicksItsMessage) {
  struct Case {
    u32 mode, variant, id;
  };
  // Message 0x63 needs both the import mode and the variant; the variant alone has no effect.
  const Case cases[] = {{0, 0, 0x62}, {0, 1, 0x62}, {1, 0, 0x62}, {1, 1, 0x63}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 2 + c.variant);
    psp_store_u8(TASK + EDIT_TASK_IMPORT_MODE, c.mode);
    psp_store_u8(TASK + EDIT_TASK_IMPORT_VARIANT, c.variant);
    // Step 7 has no action of its own, yet the screen is still painted, so the drawing can be
    // checked with an empty log.
    run(et::edit_finish_screen::address, 7);
    Log expected = {{LAYER, TEXTS, 0, 9}, {STATE_2D, MENU}, {TITLE, TASK, c.mode == 0 ? 1u : 8u},
                    {BOX, MENU, 16, 192, 448, 72, 255}, {GLYPHS, TEXTS, 14, 14}, {ATTR, TEXTS, 0},
                    {RECORD_GET, STATE, c.id}, {CENTRED, TASK, 240, 220, RECORD, 14}};
    const Log models = models_drawn();
    expected.insert(expected.end(), models.begin(), models.end());
    EXPECT_EQ(draws, expected);
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
