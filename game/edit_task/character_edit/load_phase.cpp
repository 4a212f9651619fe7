// The character-creation task's load phase: the display data, the memory object's model area
// and list, the edit data's file entry, the two character models (one a frame, each once its
// model is loaded) and the camera on the first; the steps run in the phase's 48-byte frame with
// the task in s2. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

#include "game/edit_task/character_edit/edit_common.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/edit_task/edit_preview_model.h"
#include "game_records/edit_task/edit_task.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_object.h"

namespace game::edit_task {

using kit::reg;

namespace {

// The phase's frame: the request local at +0, s0..s4 at +16..+32, ra +36; s2 the task, s3 the
// model index, s4 the model object.
constexpr kit::frame_layout LOAD_PHASE_FRAME{
    48, {{R_RA, 36}, {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}}};
constexpr u32 LOCAL = 0;
constexpr u32 STEPS = 6;
constexpr u32 MODEL_AREA = 0x510000, MODEL_HEAP = 0x80000, MODEL_BYTES = 1168, MODEL_EXTRA = 16;
constexpr u32 FILE_STATE_KIND = 3, EDIT_FILE_ENTRY = 7, EDIT_FILE_ID = 0x151C;
constexpr u32 LOAD_SOUND = 1;
constexpr u32 MOTION_MODEL_0 = 1, MOTION_MODEL_1 = 811;

u32 task_step() { return psp_load_u32(reg(R_S2) + EDIT_TASK_STEP); }
void set_task_step(u32 v) { psp_store_u32(reg(R_S2) + EDIT_TASK_STEP, v); }
u32 memory() { return psp_load_u32(MEMORY_OBJECT_PTR); }
u32 file_system() { return psp_load_u32(FILE_SYSTEM_PTR); }
u32 virtual_slot(u32 object, u32 slot) { return psp_load_u32(psp_load_u32(object) + slot); }

}  // namespace

// 0x09a5f6e0 edit_load_phase: the step's handler through the game's table (steps 0 to 5), every
// one of them in this frame: setup (0x09a5f728) runs on into the file wait (0x09a5f7dc), which
// runs on into the model of steps 2 and 3 (0x09a5f808); the camera is step 4 (0x09a5f96c), the
// finish step 5 (0x09a5f9ac); all end in the tail (0x09a5fa34, edit_load_tail) and the backdrop
// draw (0x09a5fa38, edit_load_draw), which returns from the phase.
KIT_ENTRIES(edit_load_phase, inner(0x09a5f728), inner(0x09a5f7dc), inner(0x09a5f808), inner(0x09a5f96c),
            inner(0x09a5f9ac), inner(0x09a5fa34), inner(0x09a5fa38));
KIT_BODY(edit_load_phase) {
  KIT_BEGIN(edit_load_phase);
  KIT_FRAME_OPEN(LOAD_PHASE_FRAME);
  reg(R_S2) = reg(R_A0);
  if (task_step() >= STEPS) goto load_tail;  // also every negative step
  KIT_JUMP(psp_load_u32(EDIT_LOAD_STEP_TABLE + 4 * task_step()));

  KIT_LABEL(0x09a5f728);  // edit_load_step_setup
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  KIT_CALL_NOADDR(1, eboot::render_state_reset);
  reg(R_A0) = memory();
  KIT_CALL_NOADDR(2, eboot::model_object_manager_reset);
  reg(R_A0) = memory();
  reg(R_A1) = MODEL_AREA;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, eboot::model_pool_region_b_open);
  reg(R_A0) = memory();
  reg(R_A1) = EDIT_MODEL_LIST;
  KIT_CALL_NOADDR(4, eboot::model_pool_slots_define_b);
  reg(R_A0) = file_system();
  reg(R_A1) = FILE_STATE_KIND;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(5, eboot::state_word_168712_set);
  psp_store_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID, 0);
  reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  reg(R_A1) = EDIT_FILE_ENTRY;
  reg(R_A2) = EDIT_FILE_ID;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(6, eboot::file_entry_load);
  psp_store_u32(reg(R_SP) + LOCAL, 0);  // the ninth argument word
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = LOAD_SOUND;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
  KIT_CALL_NOADDR(7, eboot::sound_request_by_id);
  set_task_step(task_step() + 1);
  KIT_LABEL(0x09a5f7dc);  // edit_load_step_wait_files
  reg(R_A0) = file_system();
  KIT_CALL_TO_NOADDR(11, virtual_slot(file_system(), FILE_SYSTEM_VT_IS_BUSY));
  if (reg(R_V0) != 0) goto load_tail;
  set_task_step(task_step() + 1);
  KIT_LABEL(0x09a5f808);  // edit_load_step_model
  reg(R_S3) = kit::sub(task_step(), 2) & 0xFF;  // the model index, 0 in step 2 and 1 in step 3
  reg(R_A0) = memory();
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(21, eboot::model_pool_request_slot0_by_table);
  if ((reg(R_V0) & 0xFF) != 1) goto load_tail;  // not loaded yet: the step again next frame
  reg(R_A0) = memory() + MODEL_HEAP;
  reg(R_A1) = MODEL_BYTES;
  reg(R_A2) = MODEL_EXTRA;
  KIT_CALL_NOADDR(22, eboot::heap_alloc);
  // Without a block the step waits for one, as it waits for the model.
  if (reg(R_V0) == 0) goto load_tail;
  reg(R_S4) = reg(R_V0);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = 0;
  reg(R_A2) = MODEL_BYTES;
  KIT_CALL_NOADDR(23, eboot::memset);
  reg(R_A0) = MODEL_BYTES;
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(24, eboot::object_placement_new);
  reg(R_S4) = reg(R_V0);
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(25, eboot::model_object_construct);
  psp_store_u32(reg(R_S4), EDIT_MODEL_VTABLE);
  psp_store_u32(reg(R_S2) + EDIT_TASK_MODELS + 4 * reg(R_S3), reg(R_S4));
  reg(R_A0) = reg(R_S4);
  KIT_CALL_TO_NOADDR(26, virtual_slot(reg(R_S4), EDIT_PREVIEW_MODEL_VT_SET_UP));
  psp_store_u8(reg(R_S4) + MODEL_OBJECT_MODEL_INDEX, reg(R_S3));
  reg(R_A0) = memory();
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(27, eboot::model_pool_model_setup);
  {
    const u32 entry = psp_load_u32(FILE_CACHE_PTR) + FILE_CACHE_ENTRIES + FILE_CACHE_ENTRY_SIZE * EDIT_FILE_ENTRY;
    const bool loaded = (psp_load_u16(entry + FILE_CACHE_ENTRY_FLAGS) & FILE_CACHE_ENTRY_LOADED) != 0;
    psp_store_u32(reg(R_S4) + MODEL_OBJECT_CODE_TABLE, loaded ? psp_load_u32(entry + FILE_CACHE_ENTRY_BUFFER) : 0);
  }
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S3) == 0 ? MOTION_MODEL_0 : MOTION_MODEL_1;
  KIT_CALL_TO_NOADDR(28, virtual_slot(reg(R_S4), MODEL_OBJECT_VT_MOTION_LOOKUP));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S3) == 0 ? MOTION_MODEL_0 : MOTION_MODEL_1;
  reg(R_A3) = 0xFFFFFFFFu;
  KIT_CALL_TO_NOADDR(29, virtual_slot(reg(R_S4), MODEL_OBJECT_VT_MOTION_START));
  set_task_step(task_step() + 1);
  goto load_tail;

  KIT_LABEL(0x09a5f96c);  // edit_load_step_camera
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(31, eboot::lighting_source_select);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = psp_load_u32(reg(R_S2) + EDIT_TASK_MODELS);
  reg(R_A2) = 0;
  reg(R_A3) = 0xFFFFFFFFu;  // the whole body, applied fully
  KIT_CALL_NOADDR(32, edit_camera_frame);
  reg(R_A0) = file_system();
  KIT_CALL_NOADDR(33, eboot::state_word_168712_clear);
  set_task_step(task_step() + 1);
  goto load_tail;

  KIT_LABEL(0x09a5f9ac);  // edit_load_step_finish
  if (fade_idle()) {
    set_task_step(0);
    EDIT_REQUEST(41, R_S2, LOCAL, EDIT_REQUEST_LOADED);
  }
load_tail:
  KIT_LABEL(0x09a5fa34);  // edit_load_tail: the backdrop by import_mode
  reg(R_V0) = psp_load_u8(reg(R_S2) + EDIT_TASK_IMPORT_MODE);
  KIT_LABEL(0x09a5fa38);  // edit_load_draw
  reg(R_A1) = reg(R_V0) != 0 ? 8 : 1;
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(51, edit_draw_backdrop);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
