// The save-data load scene (the main executable's start-up save-data procedure, the twelve-state
// flow that loads the main save and applies its settings, in mode 0 with a lent work buffer,
// registry block 24) and the front-end load scene (the front-end pack and both sound
// lists of demo_sub while a running fade is held back). Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/demo.h"
#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"

#include "game/demo/task/demo_scene.h"
#include "game_records/demo/demo_task.h"
#include "game_records/demo/globals.h"
#include "game_records/demo_sub/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/screen_fade.h"

namespace game::demo {

using kit::reg;

namespace {

// The save-data load scene's frame: the request local at +0, s0 (task) +16, s1 (the
// procedure's result) +20, ra +24.
constexpr u32 SAVE_FRAME = 32, SAVE_LOCAL = 0, SAVE_S0 = 16, SAVE_S1 = 20, SAVE_RA = 24;
// The front-end load scene's frame: s0 +8, ra +12, the request local at +16.
constexpr u32 FE_FRAME = 32, FE_S0 = 8, FE_RA = 12, FE_LOCAL = 16;

constexpr u32 SAVE_BLOCK = 24, SAVE_BLOCK_SIZE = 0x16a100;
constexpr u32 BACKDROP_LAYER = 9, BACKDROP_FILTER = 9;
constexpr u32 SAVE_MODE = 0;

u32 step() { return psp_load_u32(reg(R_S0) + DEMO_TASK_STEP); }
void set_step(u32 v) { psp_store_u32(reg(R_S0) + DEMO_TASK_STEP, v); }
u32 registry() { return psp_load_u32(RESOURCE_REGISTRY_PTR); }
u32 savedata() { return psp_load_u32(SAVEDATA_SYSTEM_PTR); }
u32 fe_state() { return psp_load_u32(FE_RESOURCE_STATE_PTR); }

void fade_args(u32 frames, u32 mode) {
  reg(R_A0) = fade_object();
  reg(R_A1) = frames;
  reg(R_A2) = mode;
}

// The scene after a loading scene puts a parked fade back, unless one was started since.
void fade_unpark() {
  if (psp_load_u32(fade_object() + SCREEN_FADE_STATE) == 0)
    psp_store_u32(fade_object() + SCREEN_FADE_STATE, psp_load_u32(fade_object() + SCREEN_FADE_PARKED_STATE));
}

}  // namespace

// 0x09a5f670 save_load_scene_update
constexpr kit::frame_layout SAVE_LOAD_SCENE_UPDATE_FRAME{
    SAVE_FRAME, {{R_RA, SAVE_RA}, {R_S0, SAVE_S0}, {R_S1, SAVE_S1}}};
KIT_BODY(save_load_scene_update) {
  KIT_BEGIN(save_load_scene_update);
  KIT_FRAME_OPEN(SAVE_LOAD_SCENE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  // The menu backdrop's set-up, every frame.
  psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, BACKDROP_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = BACKDROP_FILTER;
  KIT_CALL_NOADDR(3, eboot::ge_texfilter_draw_by_kind);
  if (step() == 0) {
    fade_unpark();
    fade_args(1, FADE_OPEN);
    KIT_CALL_NOADDR(4, eboot::screen_fade_start_black);
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    KIT_CALL_NOADDR(5, eboot::state_word_168712_clear);
    reg(R_A0) = registry();
    reg(R_A1) = SAVE_BLOCK;
    reg(R_A2) = SAVE_BLOCK_SIZE;
    KIT_CALL_NOADDR(6, eboot::res_registry_alloc);
    // Without the work buffer the procedure would run on whatever buffer it held before: stay
    // in step 0 and ask again next frame.
    if (reg(R_V0) != 0) {
      reg(R_A2) = reg(R_V0);
      reg(R_A0) = savedata();
      reg(R_A1) = SAVE_MODE;
      KIT_CALL_NOADDR(7, eboot::resource_block_setup);
      set_step(1);
    }
  }
  if (step() == 1) {
    reg(R_A0) = savedata();
    KIT_CALL_NOADDR(8, eboot::save_load_boot_step);
    reg(R_S1) = reg(R_V0);
    if (reg(R_S1) == 1 || reg(R_S1) == 2) {
      reg(R_A0) = savedata();
      KIT_CALL_NOADDR(9, eboot::resource_free_by_block);
      reg(R_A0) = registry();
      reg(R_A1) = SAVE_BLOCK;
      KIT_CALL_NOADDR(10, eboot::res_registry_free_id);
      fade_args(FADE_FRAMES, FADE_CLOSE);
      KIT_CALL_NOADDR(11, eboot::screen_fade_start_black);
      set_step(2);
      if (reg(R_S1) == 1) {
        reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
        KIT_CALL_NOADDR(12, eboot::settings_snapshot_take);
      }
    }
  } else if (step() == 2) {
    if (fade_finished()) DEMO_SCENE_END(13, DEMO_TASK_STEP, SAVE_LOCAL, DEMO_REQUEST_SAVE_LOAD);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a613d0 fe_load_scene_update
constexpr kit::frame_layout FE_LOAD_SCENE_UPDATE_FRAME{FE_FRAME, {{R_RA, FE_RA}, {R_S0, FE_S0}}};
KIT_BODY(fe_load_scene_update) {
  KIT_BEGIN(fe_load_scene_update);
  KIT_FRAME_OPEN(FE_LOAD_SCENE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  // Each finished step runs the next one in the same frame.
  if (step() == 0) {
    psp_store_u32(fade_object() + SCREEN_FADE_PARKED_STATE, psp_load_u32(fade_object() + SCREEN_FADE_STATE));
    psp_store_u32(fade_object() + SCREEN_FADE_STATE, 0);
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(1, eboot::state_word_168712_set);
    set_step(1);
  }
  if (step() == 1) {
    reg(R_A0) = fe_state();
    KIT_CALL_NOADDR(2, demo_sub::fe_res_load);
    if ((reg(R_V0) & 0xFF) != 0) set_step(2);
  }
  if (step() == 2) {
    reg(R_A0) = fe_state();
    KIT_CALL_NOADDR(3, demo_sub::fe_sound_seq_step);
    if ((reg(R_V0) & 0xFF) != 0) set_step(3);
  }
  if (step() == 3) {
    reg(R_A0) = fe_state();
    KIT_CALL_NOADDR(4, demo_sub::fe_sound_seq2_step);
    if ((reg(R_V0) & 0xFF) != 0) {
      fade_unpark();
      reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
      KIT_CALL_NOADDR(5, eboot::state_word_168712_clear);
      DEMO_SCENE_END(6, DEMO_TASK_STEP, FE_LOCAL, DEMO_REQUEST_FE_LOAD);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::demo
