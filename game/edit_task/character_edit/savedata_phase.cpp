// The character creation's savedata phase: one operation of the game's savedata manager, in the
// mode the import selects, under the edit backdrop and the two character models; its result hands
// back to the task with a request, or fades out, gives back the edit screen's memory and model
// resources and ends the task for task 3. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

#include "game/edit_task/character_edit/edit_common.h"
#include "game_records/edit_task/edit_preview_model.h"
#include "game_records/edit_task/edit_task.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/model_object.h"

namespace game::edit_task {

using kit::reg;

namespace {

// The 48-byte frame: s0 +0x00, s1 +0x04, s2 +0x08, ra +0x0C, the request local +0x10. In the model
// stage s0 is the CharacterSave, s1 the model index and s2 the task + 4 x index.
constexpr u32 FRAME = 48, SAVE_S0 = 0x00, SAVE_S1 = 0x04, SAVE_S2 = 0x08, SAVE_RA = 0x0C, LOCAL = 0x10;
constexpr u32 STEP_START = 0, STEP_RUNNING = 1, STEP_FADING = 2;
constexpr u32 MODE_NEW = 0x20, MODE_IMPORT = 0x60;
constexpr u32 RESULT_1 = 1, RESULT_2 = 2, RESULT_LEAVE = 4;
constexpr u32 MENU_LAYER = 9, TEXT_LAYER = 0;
constexpr u32 BACKDROP_NEW = 1, BACKDROP_IMPORT = 8;
constexpr u32 LEAVE_SOUND_GROUP = 1, LEAVE_SOUND = 2;
constexpr u32 SCREEN_DATA_ENTRY = 7, NEXT_TASK = 3;
constexpr u32 MODELS = 2, MODEL_PASS = 5, SHOWN = 0xFF;
// The CharacterSave's appearance: the shown model, the three part selectors and the colour word.
constexpr u32 SAVE_SHOWN = GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS - GAME_STATE_CHARACTER;                // +0x13
constexpr u32 SAVE_FIRST_PART = GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_B - GAME_STATE_CHARACTER;        // +0x15
constexpr u32 SAVE_SECOND_PART = GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_MID - GAME_STATE_CHARACTER;     // +0x16
constexpr u32 SAVE_COLOURED_PART = GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_A - GAME_STATE_CHARACTER;     // +0x17
constexpr u32 SAVE_COLOUR = GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR - GAME_STATE_CHARACTER;             // +0x1C

u32 task(u32 field) { return reg(R_S2) + field; }
u32 savedata() { return psp_load_u32(SAVEDATA_SYSTEM_PTR); }
u32 memory_object() { return psp_load_u32(MEMORY_OBJECT_PTR); }
u32 step_of_task() { return psp_load_u32(task(EDIT_TASK_STEP)); }
void set_step_of_task(u32 v) { psp_store_u32(task(EDIT_TASK_STEP), v); }
u32 import_mode() { return psp_load_u8(task(EDIT_TASK_IMPORT_MODE)); }

}  // namespace

// The operation's end: step 0, the request and the buffers freed.
#define SAVEDATA_DONE(N, REQUEST)                 \
  set_step_of_task(STEP_START);                   \
  EDIT_REQUEST(N##1, R_S2, LOCAL, (REQUEST));     \
  reg(R_A0) = savedata();                         \
  KIT_CALL_NOADDR(N##2, eboot::resource_free_by_block)

// 0x09a61600 edit_savedata_phase: a0 the task. 0x09a618b4 is the model stage's loop head,
// 0x09a61930 the return.
constexpr kit::frame_layout EDIT_SAVEDATA_PHASE_FRAME{
    FRAME, {{R_RA, SAVE_RA}, {R_S2, SAVE_S2}, {R_S1, SAVE_S1}, {R_S0, SAVE_S0}}};
KIT_ENTRIES(edit_savedata_phase, inner(0x09a618b4), inner(0x09a61930));
KIT_BODY(edit_savedata_phase) {
  KIT_BEGIN(edit_savedata_phase);
  KIT_FRAME_OPEN(EDIT_SAVEDATA_PHASE_FRAME);
  reg(R_S2) = reg(R_A0);
  psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, MENU_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_LAYER;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  if (step_of_task() == STEP_START) {
    reg(R_A0) = savedata();
    reg(R_A1) = import_mode() != 0 ? MODE_IMPORT : MODE_NEW;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(3, eboot::resource_block_setup);
    set_step_of_task(STEP_RUNNING);
  }
  if (step_of_task() == STEP_RUNNING) {
    reg(R_A0) = savedata();
    KIT_CALL_NOADDR(4, eboot::save_dialog_step);
    if (reg(R_V0) == RESULT_1) {
      SAVEDATA_DONE(5, EDIT_REQUEST_SAVEDATA_1);
    } else if (reg(R_V0) == RESULT_2) {
      SAVEDATA_DONE(6, EDIT_REQUEST_SAVEDATA_2);
    } else if (reg(R_V0) == RESULT_LEAVE) {
      set_step_of_task(STEP_FADING);
      reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
      reg(R_A1) = FADE_FRAMES;
      reg(R_A2) = FADE_CLOSE;
      KIT_CALL_NOADDR(7, eboot::screen_fade_start_black);
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      reg(R_A1) = LEAVE_SOUND_GROUP;
      reg(R_A2) = LEAVE_SOUND;
      reg(R_A3) = 0;
      reg(R_T0) = 0;
      reg(R_T1) = 0;
      reg(R_T2) = 0;
      reg(R_T3) = 0;
      KIT_CALL_NOADDR(8, eboot::sound_request_by_id);
      reg(R_A0) = savedata();
      KIT_CALL_NOADDR(9, eboot::resource_free_by_block);
    }
  } else if (step_of_task() == STEP_FADING && fade_idle()) {
    reg(R_A1) = 0;
    KIT_CALL_NOADDR_WITH(10, eboot::model_pool_release_slot0, memory_object());
    reg(R_A1) = 1;
    KIT_CALL_NOADDR_WITH(11, eboot::model_pool_release_slot0, memory_object());
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = SCREEN_DATA_ENTRY;
    KIT_CALL_NOADDR(12, eboot::resource_record_release);
    KIT_CALL_NOADDR_WITH(13, eboot::model_pool_region_b_close, memory_object());
    KIT_CALL_NOADDR_WITH(14, eboot::model_pool_slots_clear_b, memory_object());
    KIT_CALL_NOADDR_WITH(15, eboot::model_pool_reset, memory_object());
    psp_store_u8(task(GAME_PROCESS_RUN_STATE), 1);
    psp_store_u32(task(GAME_PROCESS_NEXT_KIND), NEXT_TASK);
    goto leave;
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = import_mode() == 0 ? BACKDROP_NEW : BACKDROP_IMPORT;
  KIT_CALL_NOADDR(16, edit_draw_backdrop);
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  KIT_CALL_NOADDR(17, eboot::render_frame_setup);
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  KIT_CALL_NOADDR(18, eboot::lighting_camera_light_set);
  reg(R_S0) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER;
  reg(R_S1) = 0;
  do {
    KIT_LABEL(0x09a618b4);  // one model: s2 the task + 4 x s1
    reg(R_A0) = psp_load_u32(reg(R_S2) + EDIT_TASK_MODELS);
    reg(R_A1) = psp_load_u8(reg(R_S0) + SAVE_SECOND_PART);
    reg(R_A2) = psp_load_u8(reg(R_S0) + SAVE_COLOURED_PART);
    reg(R_A3) = psp_load_u32(reg(R_S0) + SAVE_COLOUR);
    reg(R_T0) = psp_load_u8(reg(R_S0) + SAVE_FIRST_PART);
    KIT_CALL_NOADDR(19, edit_model_set_appearance);
    reg(R_A0) = psp_load_u32(reg(R_S2) + EDIT_TASK_MODELS);
    KIT_CALL_TO_NOADDR(20, psp_load_u32(psp_load_u32(reg(R_A0)) + EDIT_PREVIEW_MODEL_VT_UPDATE));
    psp_store_u8(psp_load_u32(reg(R_S2) + EDIT_TASK_MODELS) + MODEL_OBJECT_BYTE560,
                 psp_load_u8(reg(R_S0) + SAVE_SHOWN) == reg(R_S1) ? SHOWN : 0);
    reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    reg(R_A1) = MODEL_PASS;
    reg(R_A2) = psp_load_u32(reg(R_S2) + EDIT_TASK_MODELS);
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(21, eboot::draw_list_add_object);
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_S2) = kit::add(reg(R_S2), 4);
  } while (reg(R_S1) < MODELS);
  KIT_LABEL(0x09a61930);  // the return
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
