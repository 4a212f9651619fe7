// The edit task's colour editor input: the rows of the three channels, the presets and the done
// row, the channel steps (once per press and repeat, then every frame while held), the preset's
// application, the cancel that puts the saved colour back, and the analog stick turning both
// preview models. It draws nothing. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"

#include "game/edit_task/character_edit/preview_turn.h"

#include "game_records/edit_task/edit_preview_model.h"
#include "game_records/edit_task/edit_task.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_object.h"

namespace game::edit_task {

using kit::reg;

namespace {

// 16-byte frame: +0 the sound requests' ninth argument, s0 +8 the task, ra +12.
constexpr kit::frame_layout COLOUR_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
constexpr u32 BUTTON_RIGHT = 0x0020, BUTTON_LEFT = 0x0080, BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000;
constexpr u32 ROWS = 5, ROW_PRESET = 3, ROW_DONE = 4, CHANNELS = 3, PRESETS = 16;

u32 task(u32 field) { return kit::add(reg(R_S0), field); }
u32 colour(u32 byte) { return kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR + byte); }
u32 row() { return psp_load_u8(task(EDIT_TASK_COLOUR_FOCUS)); }
u32 held() { return psp_load_u8(task(EDIT_TASK_COLOUR_LATCH)); }

}  // namespace

// 0x09a654f8 edit_colour_editor_input: a0 the task. v0 = 1 when the editor closes this frame
// (Cross on the done row, or Circle), else 0.
KIT_BODY(edit_colour_editor_input) {
  KIT_ENTER(edit_colour_editor_input);
  KIT_FRAME_OPEN(COLOUR_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = psp_load_u32(PAD_PRESSED_WORD);
  if ((reg(R_V1) & BUTTON_CROSS) != 0) {
    if (row() == ROW_PRESET) {
      psp_store_u32(colour(0), psp_load_u32(kit::add(EDIT_COLOUR_PRESETS, kit::sll(psp_load_u8(task(EDIT_TASK_COLOUR_SWATCH)), 2))));
      KIT_CALL_NOADDR_WITH(1, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if (row() == ROW_DONE) {
      KIT_CALL_NOADDR_WITH(2, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
      reg(R_V0) = 1;
      KIT_FRAME_RETURN();
    }
    goto turn;
  }
  if ((reg(R_V1) & BUTTON_CIRCLE) != 0) {
    psp_store_u32(colour(0), psp_load_u32(task(EDIT_TASK_COLOUR_BACKUP)));
    KIT_CALL_NOADDR_WITH(3, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_V0) = 1;
    KIT_FRAME_RETURN();
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = task(EDIT_TASK_COLOUR_FOCUS);
  reg(R_A2) = psp_load_u32(PAD_LATCHED_PTR) & 0xFFFF;
  reg(R_A3) = ROWS;
  KIT_CALL_NOADDR(4, eboot::menu_cursor_input);
  if (reg(R_V0) != 0) goto turn;
  // The step: once per press and repeat, every frame while held after the first repeat.
  reg(R_T0) = 0;
  if (held() == 0) {
    const u32 repeat = psp_load_u32(PAD_LATCHED_PTR), pressed = psp_load_u32(PAD_PRESSED_WORD);
    if ((repeat & BUTTON_LEFT) != 0) {
      reg(R_T0) = 0xFFFFFFFFu;
      if ((pressed & BUTTON_LEFT) == 0) psp_store_u8(task(EDIT_TASK_COLOUR_LATCH), 1);
    } else if ((repeat & BUTTON_RIGHT) != 0) {
      reg(R_T0) = 1;
      if ((pressed & BUTTON_RIGHT) == 0) psp_store_u8(task(EDIT_TASK_COLOUR_LATCH), 1);
    }
  } else {
    const u32 down = psp_load_u32(PAD_HELD_PTR);
    reg(R_T0) = (down & BUTTON_LEFT) != 0 ? 0xFFFFFFFFu : (down & BUTTON_RIGHT) != 0 ? 1u : 0u;
    if ((psp_load_u32(PAD_RELEASED) & (BUTTON_LEFT | BUTTON_RIGHT)) != 0) psp_store_u8(task(EDIT_TASK_COLOUR_LATCH), 0);
  }
  if (row() < CHANNELS) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(colour(row()));
    reg(R_A2) = 0;
    reg(R_A3) = 255;
    KIT_CALL_NOADDR(5, edit_value_step_clamp);
    psp_store_u8(colour(row()), reg(R_V0));
  } else if (row() == ROW_PRESET) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = task(EDIT_TASK_COLOUR_SWATCH);
    reg(R_A2) = psp_load_u32(PAD_LATCHED_PTR) & 0xFFFF;
    reg(R_A3) = PRESETS;
    KIT_CALL_NOADDR(6, eboot::menu_context_input_b);
  }
turn:
  preview_models_turn(reg(R_S0));
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
}

}  // namespace game::edit_task
