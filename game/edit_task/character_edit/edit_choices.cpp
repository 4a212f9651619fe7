// The edit screen's create question, flag question, notice and back question, and the edit
// phase's common end
// (the screen redrawn, the phase's 96-byte frame released). The handlers run in that frame with
// s2 the task. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

#include "game/edit_task/character_edit/edit_common.h"
#include "game_records/edit_task/edit_preview_model.h"
#include "game_records/edit_task/edit_task.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::edit_task {

using kit::reg;

namespace {

// edit_phase's frame: the ninth sound argument at +0, s0 +0x10, s1 +0x14, s2 +0x18, ra +0x1C, the
// request local at +0x20.
constexpr u32 FRAME = 96, ARG8 = 0, SAVE_S0 = 0x10, SAVE_S1 = 0x14, SAVE_S2 = 0x18, SAVE_RA = 0x1C, LOCAL = 0x20;
constexpr u32 STEP_MENU = 2, STEP_FLAG_QUESTION = 5, STEP_RELEASE = 6, STEP_COMMIT = 10;
constexpr u32 NEW_SOUND_GROUP = 1, NEW_SOUND = 115, NEW_SOUND_T1 = 1;
constexpr u32 FLAG_CREATED = 44;
constexpr u32 ANSWER_CLEARED = 1, ANSWER_SET = 2;
constexpr u32 BACK_SOUND_GROUP = 1, BACK_SOUND = 2;

u32 task_step() { return psp_load_u32(reg(R_S2) + EDIT_TASK_STEP); }
void set_task_step(u32 v) { psp_store_u32(reg(R_S2) + EDIT_TASK_STEP, v); }
u32 choice() { return psp_load_u8(reg(R_S2) + EDIT_TASK_CHOICE); }
u32 game_state() { return psp_load_u32(GAME_STATE_PTR); }

// Left moves the cursor only from 0 to 1, right only from 1 to 0: true when it moved.
bool choice_moved() {
  if ((pressed() & BUTTON_LEFT) != 0) {
    if (choice() != 0) return false;
    psp_store_u8(reg(R_S2) + EDIT_TASK_CHOICE, 1);
    return true;
  }
  if ((pressed() & BUTTON_RIGHT) != 0 && choice() == 1) {
    psp_store_u8(reg(R_S2) + EDIT_TASK_CHOICE, 0);
    return true;
  }
  return false;
}

void flag_args(u32 flag) {
  reg(R_A0) = game_state();
  reg(R_A1) = flag;
}

}  // namespace

// 0x09a605e0 edit_step_create_choice: the left answer faces both models front, sets up the new
// game's records and marks the game created, then the flag question (a new character) or the
// commit (one carried over); the right answer and circle go back to the menu.
KIT_BODY(edit_step_create_choice) {
  KIT_BEGIN(edit_step_create_choice);
  if ((pressed() & BUTTON_CROSS) != 0 && choice() == 1) {
    for (u32 m = 0; m < 2; ++m)
      psp_store_u16(psp_load_u32(reg(R_S2) + EDIT_TASK_MODELS + 4 * m) + EDIT_PREVIEW_MODEL_HELD_FACING, 0);
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(1, eboot::new_character_init);
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(2, eboot::save_byte_44bd_set_one);
    if (psp_load_u8(reg(R_S2) + EDIT_TASK_IMPORT_MODE) == 0) {
      set_task_step(STEP_FLAG_QUESTION);
      sound_args(NEW_SOUND, ARG8);
      reg(R_A1) = NEW_SOUND_GROUP;
      reg(R_T1) = NEW_SOUND_T1;
      KIT_CALL_NOADDR(3, eboot::sound_effect_request);
    } else {
      EDIT_SOUND(4, SOUND_CONFIRM, ARG8);
      set_task_step(STEP_COMMIT);
    }
  } else if ((pressed() & (BUTTON_CROSS | BUTTON_CIRCLE)) != 0) {
    set_task_step(STEP_MENU);
    EDIT_SOUND(5, SOUND_BACK, ARG8);
  } else if (choice_moved()) {
    EDIT_SOUND(6, SOUND_MOVE, ARG8);
  }
  KIT_TAIL(edit_phase_tail);
  KIT_END();
}

// 0x09a60a14 edit_step_flag_choice
KIT_BODY(edit_step_flag_choice) {
  KIT_BEGIN(edit_step_flag_choice);
  if ((pressed() & (BUTTON_CROSS | BUTTON_CIRCLE)) == 0) {
    if (choice_moved()) EDIT_SOUND(1, SOUND_MOVE, ARG8);
    KIT_TAIL(edit_phase_tail);
  }
  // s1 (saved by the phase) holds which request ends the window.
  reg(R_S1) = (pressed() & BUTTON_CROSS) != 0 ? EDIT_REQUEST_FLAG_CROSS : EDIT_REQUEST_FLAG_CIRCLE;
  flag_args(FLAG_CREATED);
  if ((pressed() & BUTTON_CROSS) != 0 && choice() == 1) {
    KIT_CALL_NOADDR(2, eboot::progress_flag_clear);
    psp_store_u16(game_state() + GAME_STATE_CREATION_ANSWER, ANSWER_CLEARED);
  } else {
    KIT_CALL_NOADDR(3, eboot::progress_flag_set);
    psp_store_u16(game_state() + GAME_STATE_CREATION_ANSWER, ANSWER_SET);
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(4, edit_screen_draw);
  set_task_step(0);
  EDIT_REQUEST(5, R_S2, LOCAL, reg(R_S1));
  EDIT_SOUND(6, SOUND_CONFIRM, ARG8);  // circle too ends the window as an answer
  KIT_TAIL(edit_phase_tail_ra);         // drawn already
  KIT_END();
}

// 0x09a60d34 edit_step_notice
KIT_BODY(edit_step_notice) {
  KIT_BEGIN(edit_step_notice);
  if ((pressed() & (BUTTON_CROSS | BUTTON_CIRCLE)) != 0) {
    set_task_step(STEP_MENU);
    EDIT_SOUND(1, SOUND_BACK, ARG8);
  }
  KIT_TAIL(edit_phase_tail);
  KIT_END();
}

// 0x09a60d84 edit_step_back_choice
KIT_ENTRIES(edit_step_back_choice, inner(0x09a60f2c), inner(0x09a60f30), inner(0x09a60f38), inner(0x09a60f3c));
KIT_BODY(edit_step_back_choice) {
  KIT_BEGIN(edit_step_back_choice);
  if ((pressed() & BUTTON_CROSS) != 0 && choice() == 1) {
    set_task_step(STEP_RELEASE);
    psp_store_u32(reg(R_SP) + ARG8, 0);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = BACK_SOUND_GROUP;
    reg(R_A2) = BACK_SOUND;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(1, eboot::sound_request_by_id);
    EDIT_SOUND(2, SOUND_CONFIRM, ARG8);
  } else if ((pressed() & (BUTTON_CROSS | BUTTON_CIRCLE)) != 0) {
    set_task_step(STEP_MENU);
    EDIT_SOUND(3, SOUND_BACK, ARG8);
  } else if (choice_moved()) {
    EDIT_SOUND(4, SOUND_MOVE, ARG8);
  }
  // The common end runs in edit_phase's frame, which this function did not open.
  KIT_JUMP(0x09a60f2c);
  KIT_LABEL(0x09a60f2c);  // edit_phase_tail
  reg(R_A0) = reg(R_S2);
  KIT_LABEL(0x09a60f30);  // edit_phase_tail_draw: a0 the task
  reg(R_A1) = 1;
  KIT_CALL(0x09a60f30, edit_screen_draw);  // resumes at edit_phase_tail_ra
  kit::restore(R_RA, SAVE_RA);
  KIT_LABEL(0x09a60f3c);  // edit_phase_tail_return
  kit::restore(R_S2, SAVE_S2);
  kit::restore(R_S1, SAVE_S1);
  kit::restore(R_S0, SAVE_S0);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
