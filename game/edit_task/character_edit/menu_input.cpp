// The edit screen's menu input: one frame of the eight-row character menu read into an action for
// the edit phase (the name entry, back, the confirm with its name checks, the colour editor), or
// the jump to the confirm row, or the models turned by the stick and the row input. Main thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

#include "game/edit_task/character_edit/edit_common.h"
#include "game/edit_task/character_edit/preview_turn.h"
#include "game_records/edit_task/edit_task.h"
#include "game_records/eboot/globals.h"

namespace game::edit_task {

using kit::reg;

namespace {

// The 16-byte frame: +0 the sound request's ninth argument, s0 (the task) +8, ra +12.
constexpr u32 FRAME = 16, ARG8 = 0, SAVE_S0 = 8, SAVE_RA = 12;
constexpr u32 BUTTON_START = 0x0008;
constexpr u32 ROW_NAME = 0, ROW_COLOUR = 5, ROW_CONFIRM = 7;
constexpr u32 ACTION_NAME = 0, ACTION_BACK = 1, ACTION_CONFIRM = 2, ACTION_NAME_REFUSED = 3, ACTION_NAME_EMPTY = 4;
constexpr u32 ACTION_COLOUR = 5, ACTION_NONE = 6;

u32 row() { return task_word(EDIT_TASK_ROW); }

}  // namespace

// 0x09a61c10 edit_menu_input: a0 the task -> v0 the action; the first rule that matches takes
// the press.
constexpr kit::frame_layout EDIT_MENU_INPUT_FRAME{FRAME, {{R_RA, SAVE_RA}, {R_S0, SAVE_S0}}};
KIT_BODY(edit_menu_input) {
  KIT_BEGIN(edit_menu_input);
  KIT_FRAME_OPEN(EDIT_MENU_INPUT_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((pressed() & BUTTON_CROSS) != 0 && row() == ROW_NAME) {
    reg(R_V0) = ACTION_NAME;
  } else if ((pressed() & BUTTON_CIRCLE) != 0) {
    reg(R_V0) = ACTION_BACK;
  } else if ((pressed() & (BUTTON_CROSS | BUTTON_START)) != 0 && row() == ROW_CONFIRM) {
    if (psp_load_u16(reg(R_S0) + EDIT_TASK_NAME) == 0) {
      reg(R_V0) = ACTION_NAME_EMPTY;
    } else {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = reg(R_S0) + EDIT_TASK_NAME;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(1, eboot::text_filter_words);
      if ((reg(R_V0) & 0xFF) != 0) {
        reg(R_V0) = ACTION_NAME_REFUSED;
      } else {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S0) + EDIT_TASK_NAME;
        KIT_CALL_NOADDR(2, edit_text_is_blank);
        reg(R_V0) = (reg(R_V0) & 0xFF) != 0 ? ACTION_NAME_REFUSED : ACTION_CONFIRM;
      }
    }
  } else if (row() == ROW_COLOUR && (pressed() & BUTTON_CROSS) != 0) {
    reg(R_V0) = ACTION_COLOUR;
  } else if (row() != ROW_CONFIRM && (pressed() & BUTTON_START) != 0) {
    set_task_word(EDIT_TASK_ROW, ROW_CONFIRM);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = task_word(EDIT_TASK_MODELS);
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(3, edit_camera_frame);
    EDIT_SOUND(4, SOUND_MOVE, ARG8);
    reg(R_V0) = ACTION_NONE;
  } else {
    preview_models_turn(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, edit_menu_row_input);
    reg(R_V0) = ACTION_NONE;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
