// The character-creation task's name entry phase: the frames in which the on-screen keyboard
// edits the name; once it has ended its output becomes the name and the task is handed back.
// Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

#include "game/edit_task/character_edit/edit_common.h"
#include "game_records/eboot/osk_system.h"
#include "game_records/edit_task/edit_task.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/globals.h"

namespace game::edit_task {

using kit::reg;

namespace {

// The phase's frame: the ninth sound argument at +0, the request local at +4, s0 +0x18, ra +0x1C.
constexpr u32 FRAME = 48, ARG8 = 0, LOCAL = 4, SAVE_S0 = 0x18, SAVE_RA = 0x1C;
// The keyboard's result when the text was changed.
constexpr u32 OSK_CHANGED = 2;
constexpr u32 NAME_BYTES = 18, SOUND_NAME = 24;

}  // namespace

// 0x09a60f50 edit_name_entry_phase
constexpr kit::frame_layout EDIT_NAME_ENTRY_PHASE_FRAME{FRAME, {{R_RA, SAVE_RA}, {R_S0, SAVE_S0}}};
KIT_BODY(edit_name_entry_phase) {
  KIT_BEGIN(edit_name_entry_phase);
  KIT_FRAME_OPEN(EDIT_NAME_ENTRY_PHASE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(psp_load_u32(OSK_SYSTEM_PTR) + OSK_SYSTEM_ACTIVE) == 0) {
    // After a cancel the keyboard has put the old name back into the output.
    reg(R_A0) = reg(R_S0) + EDIT_TASK_NAME;
    reg(R_A1) = reg(R_S0) + EDIT_TASK_NAME_INPUT;
    reg(R_A2) = NAME_BYTES;
    KIT_CALL_NOADDR(1, eboot::memcpy);
    EDIT_REQUEST(2, R_S0, LOCAL, EDIT_REQUEST_NAME_DONE);
    if (psp_load_u32(psp_load_u32(OSK_SYSTEM_PTR) + OSK_SYSTEM_FIELD_RESULT) == OSK_CHANGED) EDIT_SOUND(3, SOUND_NAME, ARG8);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(4, edit_screen_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
