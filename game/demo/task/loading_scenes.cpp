// The start-up loading scenes of the front end: the module entry, the language resource scene
// (registry block 0, published in the GameState, then the menu context's own language resource)
// and the boot scene (front-end pack, game-data tables, sound start-up). Neither draws; a step
// whose service is not done returns and is tried again on the next frame. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/demo.h"
#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"

#include "game/demo/task/demo_scene.h"
#include "game/kit/split_frame_close.h"
#include "game_records/demo/demo_task.h"
#include "game_records/demo/globals.h"
#include "game_records/demo_sub/globals.h"
#include "game_records/eboot/fe_resource_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/screen_fade.h"

namespace game::demo {

using kit::reg;

namespace {

constexpr u32 LANG_RES_BLOCK = 0, LANG_RES_SIZE = 0x53800;

// The language resource scene's frame: the request local at +0, s0 +16, ra +20.
constexpr u32 RES_FRAME = 32, RES_LOCAL = 0, RES_S0 = 16, RES_RA = 20;

// The boot scene's head frame, which every step and both shared ends run in.
constexpr u32 BOOT_FRAME = 48, BOOT_LOCAL = 8, BOOT_S0 = 24, BOOT_RA = 28;
constexpr u32 BOOT_STEPS = 7;
constexpr u32 BOOT_VOICE_ID = 5512, BOOT_VOICE_P1 = 5511, BOOT_VOICE_P2 = 5513;

u32 step() { return psp_load_u32(reg(R_S0) + DEMO_TASK_STEP); }
void set_step(u32 v) { psp_store_u32(reg(R_S0) + DEMO_TASK_STEP, v); }
u32 file_system() { return psp_load_u32(FILE_SYSTEM_PTR); }
u32 file_system_slot(u32 slot) { return psp_load_u32(psp_load_u32(file_system()) + slot); }
u32 sound_manager() { return psp_load_u32(SOUND_MANAGER_PTR); }
u32 fe_state() { return psp_load_u32(FE_RESOURCE_STATE_PTR); }

// a0..t2 of an asynchronous whole-file read into `block`.
void read_async_args(u32 file, u32 block) {
  reg(R_A0) = file_system();
  reg(R_A1) = file;
  reg(R_A2) = block;
  reg(R_A3) = 0xFFFFFFFFu;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 1;
}

}  // namespace

// 0x09a5f240 demo_task_entry
KIT_BODY(demo_task_entry) {
  KIT_ENTER(demo_task_entry);
  // The module start's instructions up to the next function change nothing.
  KIT_TAIL(lang_res_scene_update);
}

// 0x09a5f280 lang_res_scene_update
constexpr kit::frame_layout LANG_RES_SCENE_UPDATE_FRAME{RES_FRAME, {{R_RA, RES_RA}, {R_S0, RES_S0}}};
KIT_BODY(lang_res_scene_update) {
  KIT_BEGIN(lang_res_scene_update);
  KIT_FRAME_OPEN(LANG_RES_SCENE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step() == 0) {
    if (psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_LANG_RESOURCE) != 0) {
      set_step(0xFFFFFFFFu);  // already loaded: the next call finishes
    } else {
      reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
      reg(R_A1) = LANG_RES_BLOCK;
      reg(R_A2) = LANG_RES_SIZE;
      KIT_CALL_NOADDR(1, eboot::res_registry_alloc);
      if (reg(R_V0) != 0) {
        const u32 language = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
        read_async_args(psp_load_u16(FE_LANG_FILE_NUMBERS + 2 * language), reg(R_V0));
        KIT_CALL_TO_NOADDR(2, file_system_slot(FILE_SYSTEM_VT_READ_REQUEST));
        set_step(1);
      }
    }
  } else if (step() == 1) {
    reg(R_A0) = file_system();
    KIT_CALL_TO_NOADDR(3, file_system_slot(FILE_SYSTEM_VT_IS_BUSY));
    if (reg(R_V0) == 0) {
      reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
      reg(R_A1) = LANG_RES_BLOCK;
      KIT_CALL_NOADDR(4, eboot::res_registry_find);
      psp_store_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_LANG_RESOURCE, reg(R_V0));
      set_step(2);
    }
  } else if (step() == 2) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    KIT_CALL_NOADDR(5, eboot::menu_lang_resource_load);
    if ((reg(R_V0) & 0xFF) == 1) set_step(3);
  } else {
    DEMO_SCENE_END(6, DEMO_TASK_STEP, RES_LOCAL, DEMO_REQUEST_LANG_RES);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a5f420 boot_scene_update: the boot scene, one guest routine in a 48-byte frame. The head
// jumps to the step's handler through the seven-word table at 0x09a61d00; the handlers, the finish
// and the two shared ends (0x09a5f660 reloads ra, 0x09a5f664 restores s0 and releases the frame)
// are parts of it that run in its frame with s0 the record. The calls are numbered by part:
// 1nn the first step, ..., 7nn the last, 8nn the finish.
constexpr kit::frame_layout BOOT_SCENE_UPDATE_FRAME{BOOT_FRAME, {{R_RA, BOOT_RA}, {R_S0, BOOT_S0}}};
KIT_ENTRIES(boot_scene_update, inner(0x09a5f458), inner(0x09a5f4ac), inner(0x09a5f4e0), inner(0x09a5f50c),
            inner(0x09a5f528), inner(0x09a5f560), inner(0x09a5f58c), inner(0x09a5f5a8), inner(0x09a5f660),
            inner(0x09a5f664));
KIT_BODY(boot_scene_update) {
  KIT_BEGIN(boot_scene_update);
  KIT_FRAME_OPEN(BOOT_SCENE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step() >= BOOT_STEPS) goto finish;  // also every negative step
  KIT_JUMP(psp_load_u32(DEMO_BOOT_STEP_TABLE + 4 * step()));

  // 0x09a5f458 boot_step_check: step 0.
  KIT_LABEL(0x09a5f458);
  if (psp_load_u8(fe_state() + FE_RESOURCE_STATE_FLAGS) != 0) {
    set_step(0xFFFFFFFFu);  // already loaded: the next call finishes
    goto scene_return;
  }
  // Park a running fade: the loading must not show one.
  psp_store_u32(fade_object() + SCREEN_FADE_PARKED_STATE, psp_load_u32(fade_object() + SCREEN_FADE_STATE));
  psp_store_u32(fade_object() + SCREEN_FADE_STATE, 0);
  reg(R_A0) = file_system();
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(101, eboot::state_word_168712_set);
  set_step(1);

  // 0x09a5f4ac boot_step_pack: step 1.
  KIT_LABEL(0x09a5f4ac);
  reg(R_A0) = fe_state();
  KIT_CALL_NOADDR(201, demo_sub::fe_res_load);
  if ((reg(R_V0) & 0xFF) != 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    KIT_CALL_NOADDR(202, eboot::text_tables_load_start);
    set_step(2);
  }
  goto scene_return;

  // 0x09a5f4e0 boot_step_tables_wait: step 2.
  KIT_LABEL(0x09a5f4e0);
  reg(R_A0) = file_system();
  KIT_CALL_TO_NOADDR(301, file_system_slot(FILE_SYSTEM_VT_IS_BUSY));
  if (reg(R_V0) != 0) goto scene_return;
  set_step(3);

  // 0x09a5f50c boot_step_sound_start: step 3.
  KIT_LABEL(0x09a5f50c);
  reg(R_A0) = sound_manager();
  KIT_CALL_NOADDR(401, eboot::sound_mgr_start_module_thread);
  set_step(4);
  goto scene_return;

  // 0x09a5f528 boot_step_sound_enable: step 4.
  KIT_LABEL(0x09a5f528);
  if (psp_load_u8(sound_manager() + SOUND_MANAGER_MODULES_LOADED) == 1) {
    reg(R_A0) = sound_manager();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(501, eboot::sound_mgr_enable);
    set_step(5);
  }
  goto scene_return;

  // 0x09a5f560 boot_step_voice_setup: step 5.
  KIT_LABEL(0x09a5f560);
  reg(R_A0) = sound_manager();
  reg(R_A1) = 0;
  reg(R_A2) = BOOT_VOICE_ID;
  reg(R_A3) = BOOT_VOICE_P1;
  reg(R_T0) = BOOT_VOICE_P2;
  KIT_CALL_NOADDR(601, eboot::voice_channel_load_request);
  set_step(6);
  goto scene_return;

  // 0x09a5f58c boot_step_voice_wait: step 6.
  KIT_LABEL(0x09a5f58c);
  reg(R_A0) = sound_manager();
  KIT_CALL_NOADDR(701, eboot::sound_load_busy);
  if ((reg(R_V0) & 0xFF) == 1) goto scene_return;

  // 0x09a5f5a8 boot_scene_finish: the scene ends by one of two requests.
  KIT_LABEL(0x09a5f5a8);
finish:
  if (psp_load_u32(fe_state() + FE_RESOURCE_STATE_WORD_8) == 0) {
    DEMO_SCENE_END(801, DEMO_TASK_STEP, BOOT_LOCAL, DEMO_REQUEST_BOOT);
  } else {
    // The title menu was cancelled before: the splash screens may be skipped at once.
    psp_store_u32(reg(R_S0) + DEMO_TASK_SKIP_LEVEL, 3);
    DEMO_SCENE_END(802, DEMO_TASK_STEP, BOOT_LOCAL, DEMO_REQUEST_BOOT_AFTER_CANCEL);
  }

  KIT_LABEL(0x09a5f660);  // boot_scene_return: the steps' shared end
scene_return:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a5f664);  // boot_scene_epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::demo
