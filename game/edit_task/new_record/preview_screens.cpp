// The edit task's two screens over the preview models: the prompt with its two choices, and the
// finish screen (sounds, the character's pose, the fade out). Each frame steps the screen's
// states, draws the title, message box and text, then updates and queues both preview models,
// only the shown one opaque. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"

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

namespace game::edit_task {

using kit::reg;

namespace {

// The frame of both screens: +0 the sound requests' ninth argument, s0 +16 the task, s1 +20 the
// model index of the model loop, ra +24.
constexpr u32 FRAME = 32;
// Masks for the word of newly pressed buttons; several bits can be set in one frame, so the order
// of the tests decides which one counts.
constexpr u32 BUTTON_RIGHT = 0x0020, BUTTON_LEFT = 0x0080, BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000;
// State 0 is the set-up state of both screens and also what they leave behind on ending, so the
// named states start at 1.
constexpr u32 STATE_INPUT = 1, STATE_COUNT = 2, STATE_FADE = 3;
constexpr u32 MENU_LAYER = 9, TEXT_LAYER = 0;
// The box spans x 16 to 464 and y 192 to 264. Its middle, 16 + 448 / 2 = 240, is TEXT_X, so the
// two have to move together.
constexpr u32 BOX_X = 16, BOX_Y = 192, BOX_WIDTH = 448, BOX_HEIGHT = 72, BOX_ALPHA = 255;
// The text rows at 204, 220 and 236 are 16 apart for 14-high glyphs, and the last ends at 250,
// inside the box.
constexpr u32 GLYPH = 14, TEXT_X = 240, PROMPT_Y = 204, FINISH_Y = 220, CHOICES_X = 184, CHOICES_Y = 236;
constexpr u32 TITLE_NEW = 1, TITLE_CARRIED = 8;
constexpr u32 MODELS = 2, MODEL_PASS = 5, OPAQUE = 255;
constexpr u32 FINISH_SOUND_BANK = 6, FINISH_SOUND = 46, VOICE_LAYER = 6;
// Both delays are kept in one byte of the task, so neither can go above 255.
constexpr u32 POSE_DELAY = 10, HOLD_FRAMES = 90, VIEW_FRONT = 2;

// Works on s0, so this helper and those built on it hold only after the screen has put the task
// there.
u32 task(u32 field) { return kit::add(reg(R_S0), field); }
u32 game_state(u32 field) { return kit::add(psp_load_u32(GAME_STATE_PTR), field); }
// Read afresh from guest memory on each use, so a state set earlier in a call is seen by a later,
// separate test in the same call.
u32 state() { return psp_load_u32(task(EDIT_TASK_STEP)); }
void set_state(u32 s) { psp_store_u32(task(EDIT_TASK_STEP), s); }
u32 pressed() { return psp_load_u32(PAD_PRESSED_WORD); }
u32 model(u32 i) { return psp_load_u32(task(kit::add(EDIT_TASK_MODELS, kit::sll(i, 2)))); }
// Either of the two values 0 and 3 ends the wait; any other keeps the screen in its fade state.
bool fade_finished() {
  const u32 s = psp_load_u32(kit::add(psp_load_u32(SCREEN_FADE_PTR), SCREEN_FADE_STATE));
  return s == 0 || s == 3;
}
// The countdown lowered by one as a byte: v0 = whether it reached 0.
bool count_down() {
  // The subtraction wraps as a byte: 10 gives true on the tenth call, but a stored 0 becomes 255
  // and needs 256 calls.
  const u32 left = kit::sub(psp_load_u8(task(EDIT_TASK_VOICE_COOLDOWN)), 1) & 0xFF;
  psp_store_u8(task(EDIT_TASK_VOICE_COOLDOWN), left);
  return left == 0;
}

}  // namespace

// The screen ends: state 0, and the phase named at FROM when it is not null.
#define PREVIEW_END(N, FROM)                                                              \
  set_state(0);                                                                           \
  reg(R_A0) = (FROM);                                                                     \
  KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                       \
  if (reg(R_V0) != 0) {                                                                   \
    for (u32 i = 0; i < 12; i += 4) psp_store_u32(task(GAME_PROCESS_HANDLER + i), psp_load_u32((FROM) + i)); \
  }

// Sets the layers that the drawing below uses, so it comes first in both screens. N is joined with
// a digit to number the calls: 90 gives 901 and 902, clear of the numbers in the body.
#define PREVIEW_LAYERS(N)                                             \
  psp_store_u8(kit::add(psp_load_u32(MENU_CONTEXT_PTR), MENU_CONTEXT_DRAW_LAYER), MENU_LAYER); \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                          \
  reg(R_A1) = TEXT_LAYER;                                             \
  KIT_CALL_NOADDR(N##1, eboot::text_set_layer);                       \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                         \
  KIT_CALL_NOADDR(N##2, eboot::ui_emit_2d_state)

// Draws the title, then the message box, with the task still in s0. An import mode of 0 picks
// TITLE_NEW and any other value TITLE_CARRIED.
#define PREVIEW_TITLE_AND_BOX(N)                                     \
  reg(R_A0) = reg(R_S0);                                             \
  reg(R_A1) = psp_load_u8(task(EDIT_TASK_IMPORT_MODE)) == 0 ? TITLE_NEW : TITLE_CARRIED; \
  KIT_CALL_NOADDR(N##1, edit_draw_backdrop);                         \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                        \
  reg(R_A1) = BOX_X;                                                 \
  reg(R_A2) = BOX_Y;                                                 \
  reg(R_A3) = BOX_WIDTH;                                             \
  reg(R_T0) = BOX_HEIGHT;                                            \
  reg(R_T1) = BOX_ALPHA;                                             \
  KIT_CALL_NOADDR(N##2, eboot::ui_text_box_draw_set64)

// The message of game-data id ID_AT centred at Y.
#define PREVIEW_MESSAGE(N, ID_AT, Y)                  \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);           \
  reg(R_A1) = psp_load_u16(ID_AT);                    \
  KIT_CALL_NOADDR(N##1, eboot::game_data_table0_record); \
  reg(R_A3) = reg(R_V0);                              \
  reg(R_A0) = reg(R_S0);                              \
  reg(R_A1) = TEXT_X;                                 \
  reg(R_A2) = (Y);                                    \
  reg(R_T0) = GLYPH;                                  \
  KIT_CALL_NOADDR(N##2, edit_text_centred)

// The 3D preview: the camera, the frame's list, the light, then both models (their appearance,
// their update, opaque only the shown one, queued); s1 the model index from the loop's head LOOP.
#define PREVIEW_MODELS(N, LOOP)                                                                            \
  reg(R_A0) = psp_load_u32(CAMERA_PTR);                                                                    \
  KIT_CALL_NOADDR(N##1, eboot::camera_compute_matrices);                                                   \
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);                                                             \
  KIT_CALL_NOADDR(N##2, eboot::render_frame_setup);                                                        \
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);                                                                 \
  KIT_CALL_NOADDR(N##3, eboot::lighting_camera_light_set);                                                 \
  reg(R_S1) = 0;                                                                                           \
  KIT_LABEL(LOOP);                                                                                         \
  models_##N:                                                                                              \
  reg(R_A0) = model(reg(R_S1));                                                                            \
  reg(R_A1) = psp_load_u8(game_state(GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_MID));          \
  reg(R_A2) = psp_load_u8(game_state(GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_A));            \
  reg(R_A3) = psp_load_u32(game_state(GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR));            \
  reg(R_T0) = psp_load_u8(game_state(GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_B));            \
  KIT_CALL_NOADDR(N##4, edit_model_set_appearance);                                                        \
  reg(R_A0) = model(reg(R_S1));                                                                            \
  KIT_CALL_TO_NOADDR(N##5, psp_load_u32(kit::add(psp_load_u32(reg(R_A0)), EDIT_PREVIEW_MODEL_VT_UPDATE))); \
  psp_store_u8(kit::add(model(reg(R_S1)), MODEL_OBJECT_BYTE560),                                           \
               psp_load_u8(game_state(GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS)) == reg(R_S1) ? OPAQUE : 0); \
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);                                                             \
  reg(R_A1) = MODEL_PASS;                                                                                  \
  reg(R_A2) = model(reg(R_S1));                                                                            \
  reg(R_A3) = 1;                                                                                           \
  KIT_CALL_NOADDR(N##6, eboot::draw_list_add_object);                                                      \
  reg(R_S1) = kit::add(reg(R_S1), 1);                                                                      \
  if (reg(R_S1) < MODELS) goto models_##N

// Both screens overwrite s0 and s1, which a callee must preserve, so the two are saved with ra.
// The word at +0 has to stay free for the stacked sound argument.
constexpr kit::frame_layout PREVIEW_FRAME{FRAME, {{R_RA, 24}, {R_S1, 20}, {R_S0, 16}}};

// 0x09a65810 edit_confirm_screen: a0 the task. The prompt with its two choices (the cursor on
// the right one first); a countdown state set from outside fades out. 0x09a65c74 is the model
// loop's head.
KIT_ENTRIES(edit_confirm_screen, inner(0x09a65c74));
// The state chain runs first and the drawing after it in every state, so a call that ends the
// screen still draws one more frame.
KIT_BODY(edit_confirm_screen) {
  KIT_BEGIN(edit_confirm_screen);
  KIT_FRAME_OPEN(PREVIEW_FRAME);
  reg(R_S0) = reg(R_A0);
  PREVIEW_LAYERS(90);
  // A separate test, not part of the chain below: the set-up falls through to the input state, and
  // a button pressed on the first frame already counts.
  if (state() == 0) {
    psp_store_u8(task(EDIT_TASK_CHOICE), 0);
    set_state(STATE_INPUT);
  }
  if (state() == STATE_INPUT) {
    // One button is handled a frame, in the order cross, circle, left, right; cross with left
    // confirms the choice as it stood.
    if ((pressed() & BUTTON_CROSS) != 0) {
      // Choice 1 is the left answer; 0, or any value but 1, takes the right one.
      if (psp_load_u8(task(EDIT_TASK_CHOICE)) == 1) {
        // Copies the three words of the phase over the task's handler only when that phase is set.
        // With a null phase the handler stays, yet the state still goes back to 0.
        PREVIEW_END(2, EDIT_PROMPT_PHASE_LEFT);
      } else {
        PREVIEW_END(3, EDIT_PROMPT_PHASE_RIGHT);
      }
      KIT_CALL_NOADDR_WITH(4, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if ((pressed() & BUTTON_CIRCLE) != 0) {
      PREVIEW_END(5, EDIT_PROMPT_PHASE_BACK);
      KIT_CALL_NOADDR_WITH(6, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if ((pressed() & BUTTON_LEFT) != 0) {
      // The cursor does not wrap: left acts only from choice 0, and the sound is requested only
      // when the cursor really moves.
      if (psp_load_u8(task(EDIT_TASK_CHOICE)) == 0) {
        psp_store_u8(task(EDIT_TASK_CHOICE), 1);
        KIT_CALL_NOADDR_WITH(7, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
    } else if ((pressed() & BUTTON_RIGHT) != 0) {
      if (psp_load_u8(task(EDIT_TASK_CHOICE)) == 1) {
        psp_store_u8(task(EDIT_TASK_CHOICE), 0);
        KIT_CALL_NOADDR_WITH(8, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
    }
  } else if (state() == STATE_COUNT) {
    // This screen does not fill the counter itself: whoever sets this state must also set the
    // byte, since a 0 there wraps and waits 256 calls.
    if (count_down()) {
      KIT_CALL_NOADDR_WITH(9, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), 16, 1);
      KIT_CALL_NOADDR_WITH(10, eboot::sound_request_by_id, psp_load_u32(SOUND_MANAGER_PTR), 1, 2, 0, 0, 0, 0, 0, ::kit::stacked(0));
      // The fade is first polled on the next call, because the chain has already taken its branch
      // for this one.
      set_state(STATE_FADE);
    }
  } else if (state() == STATE_FADE) {
    // Tested on each call until the fade is over; the resources are released and the phase changed
    // only then.
    if (fade_finished()) {
      set_state(0);
      KIT_CALL_NOADDR(11, eboot::resource_free_by_block);
      PREVIEW_END(12, EDIT_PROMPT_PHASE_FADED);
    }
  }
  // From here on the drawing does not depend on the state, so the title, box and text stay up
  // during the countdown and the fade.
  PREVIEW_TITLE_AND_BOX(13);
  KIT_CALL_NOADDR_WITH(14, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  // The same GLYPH goes to the centring call inside PREVIEW_MESSAGE, so the size set here and the
  // one used for centring must stay equal.
  KIT_CALL_NOADDR_WITH(15, eboot::text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), GLYPH, GLYPH);
  PREVIEW_MESSAGE(16, EDIT_PROMPT_MSG_ID, PROMPT_Y);
  reg(R_A0) = CHOICES_X;
  reg(R_A1) = CHOICES_Y;
  // Read after the input was handled, so a cursor move shows in the same frame.
  reg(R_A2) = psp_load_u8(task(EDIT_TASK_CHOICE));
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(17, eboot::menu_item_text_draw);
  // The index lives in s1 and not in a C++ variable, because the loop's head is also an entry of
  // its own. Both models are updated and queued; only the alpha differs. With a looks byte of 1,
  // model 0 gets 0 and model 1 gets 255.
  PREVIEW_MODELS(18, 0x09a65c74);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a65d08 edit_finish_screen: a0 the task. The sounds, ten frames later the models turned to
// the front, the camera and the pose, ninety frames later the fade out, then the next phase
// once the fade and the voice are done. 0x09a66030 is the model loop's head.
KIT_ENTRIES(edit_finish_screen, inner(0x09a66030));
// One counter byte times two waits in turn. The first call sets up and already counts 10 down to
// 9, so the pose comes on the tenth call; the 90 are counted from the eleventh, and the fade
// starts on the hundredth.
KIT_BODY(edit_finish_screen) {
  KIT_BEGIN(edit_finish_screen);
  KIT_FRAME_OPEN(PREVIEW_FRAME);
  reg(R_S0) = reg(R_A0);
  PREVIEW_LAYERS(90);
  if (state() == 0) {
    KIT_CALL_NOADDR_WITH(2, eboot::sound_request_by_id, psp_load_u32(SOUND_MANAGER_PTR), 1, 2, 0, 0, 0, 0, 0, ::kit::stacked(0));
    KIT_CALL_NOADDR_WITH(3, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), FINISH_SOUND_BANK, FINISH_SOUND, 0, 0, 1, 0, 0, ::kit::stacked(0));
    // Must be stored before the state changes, because the input state below lowers it in this
    // same call.
    psp_store_u8(task(EDIT_TASK_VOICE_COOLDOWN), POSE_DELAY);
    set_state(STATE_INPUT);
  }
  if (state() == STATE_INPUT) {
    if (count_down()) {
      // The byte has just reached 0 and is reused for the second wait; without the refill the next
      // countdown would wrap to 255.
      psp_store_u8(task(EDIT_TASK_VOICE_COOLDOWN), HOLD_FRAMES);
      // edit_model_yaw_return leaves the facing alone while this field is non-zero, so clearing it
      // lets the models turn back by steps. Both are cleared, whichever is shown.
      psp_store_u16(kit::add(model(0), EDIT_PREVIEW_MODEL_HELD_FACING), 0);
      psp_store_u16(kit::add(model(1), EDIT_PREVIEW_MODEL_HELD_FACING), 0);
      reg(R_A0) = reg(R_S0);
      // The camera is framed on model 0 even when model 1 is the opaque one.
      reg(R_A1) = model(0);
      reg(R_A2) = VIEW_FRONT;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(4, edit_camera_frame);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(5, edit_model_voice_pose);
      set_state(STATE_COUNT);
    }
  } else if (state() == STATE_COUNT) {
    // Counting starts on the call after the pose, as this branch belongs to the same chain.
    if (count_down()) {
      KIT_CALL_NOADDR_WITH(6, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), 16, 1);
      set_state(STATE_FADE);
    }
  } else if (state() == STATE_FADE) {
    // Two waits in one state: the voice is asked about only once the fade is over, and both tests
    // are repeated on each call until they pass together.
    if (fade_finished()) {
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      reg(R_A1) = VOICE_LAYER;
      reg(R_A2) = 0;
      reg(R_A3) = 1;
      KIT_CALL_NOADDR(7, eboot::voice_query_positive);
      // A non-zero answer leaves the state as it is, so the screen goes on drawing and asks again
      // on the next call.
      if (reg(R_V0) == 0) {
        KIT_CALL_NOADDR(8, eboot::resource_free_by_block);
        // Sets the state back to 0 and installs the next phase's handler if that phase is set,
        // after the resources have been released.
        PREVIEW_END(9, EDIT_FINISH_PHASE);
      }
    }
  }
  PREVIEW_TITLE_AND_BOX(10);
  KIT_CALL_NOADDR_WITH(11, eboot::text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), GLYPH, GLYPH);
  KIT_CALL_NOADDR_WITH(12, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  // The converted message needs both bytes non-zero: mode 1 with variant 0 still shows the
  // ordinary one, and with mode 0 the variant is not read.
  if (psp_load_u8(task(EDIT_TASK_IMPORT_MODE)) == 0 || psp_load_u8(task(EDIT_TASK_IMPORT_VARIANT)) == 0) {
    PREVIEW_MESSAGE(13, EDIT_FINISH_MSG_ID, FINISH_Y);
  } else {
    // A different N from the other branch keeps the call numbers apart, since both expansions
    // stand in one body.
    PREVIEW_MESSAGE(14, EDIT_FINISH_CONVERTED_MSG_ID, FINISH_Y);
  }
  // The number also names the loop's jump label, models_15, so it must differ from that of any
  // other expansion in the same body.
  PREVIEW_MODELS(15, 0x09a66030);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
