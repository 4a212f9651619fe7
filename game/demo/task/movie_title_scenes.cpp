// The opening movie and the title screen of the front end, with the task's end for kind 3. The
// movie runs on demo_sub's player (its own threads); the scene starts it, steps it once a frame
// and may stop it with a 16-frame fade of its sound. The title screen blinks its prompt line
// until START or CROSS or a 480-frame time-out. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/demo.h"
#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

#include "game/demo/task/demo_scene.h"
#include "game_records/demo/demo_task.h"
#include "game_records/demo/globals.h"
#include "game_records/demo_sub/globals.h"
#include "game_records/demo_sub/movie_player_state.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::demo {

using kit::reg;

namespace {

// The movie scene's frame: the request local at +0, s0 (task) +16, s1 (player) +20, ra +24.
constexpr u32 MOVIE_FRAME = 32, MOVIE_S0 = 16, MOVIE_S1 = 20, MOVIE_RA = 24;
// The title scene's frame: the ninth sound argument at +0, the request local at +4, s0 +16,
// s1 (the prompt line) +20, ra +24.
constexpr u32 TITLE_FRAME = 32, TITLE_ARG8 = 0, TITLE_S0 = 16, TITLE_S1 = 20, TITLE_RA = 24;
constexpr u32 REQUEST_LOCAL = 0, TITLE_LOCAL = 4;

constexpr u32 OPENING_MOVIE = 47;
constexpr u32 SOUND_FADE_FRAMES = 16;
constexpr u32 TITLE_IMAGE = 1, TITLE_TIMEOUT = 480, PROMPT_BLINK = 0x20;
constexpr u32 PROMPT_SOUND_GROUP = 1, PROMPT_SOUND = 115;
constexpr u32 PROMPT_WIDTH = 26, PROMPT_HEIGHT = 16, PROMPT_Y = 232, PROMPT_SHADOW = 2;
constexpr u32 SCREEN_WIDTH = 480;
constexpr u32 EXIT_NEXT_KIND = 3;

u32 field(u32 offset) { return psp_load_u32(reg(R_S0) + offset); }
void set_field(u32 offset, u32 v) { psp_store_u32(reg(R_S0) + offset, v); }
u32 player_state() { return psp_load_u8(reg(R_S1) + MOVIE_PLAYER_STATE_STATE); }

void fade_args(u32 frames, u32 mode) {
  reg(R_A0) = fade_object();
  reg(R_A1) = frames;
  reg(R_A2) = mode;
}

}  // namespace

// 0x09a60058 movie_scene_update
constexpr kit::frame_layout MOVIE_SCENE_UPDATE_FRAME{
    MOVIE_FRAME, {{R_RA, MOVIE_RA}, {R_S0, MOVIE_S0}, {R_S1, MOVIE_S1}}};
KIT_BODY(movie_scene_update) {
  KIT_BEGIN(movie_scene_update);
  KIT_FRAME_OPEN(MOVIE_SCENE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(MOVIE_PLAYER);
  if (field(DEMO_TASK_STEP) == 0) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::sext8(psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SOUND_LEVEL));
    KIT_CALL_NOADDR(1, demo_sub::movie_load_modules);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = OPENING_MOVIE;
    KIT_CALL_NOADDR(2, demo_sub::movie_open);
    set_field(DEMO_TASK_STEP, 1);
  } else if (field(DEMO_TASK_STEP) == 1) {
    if (player_state() == 0) {
      KIT_CALL_NOADDR(3, demo_sub::movie_unload_modules);
      DEMO_SCENE_END(4, DEMO_TASK_STEP, REQUEST_LOCAL, DEMO_REQUEST_MOVIE_ENDED);
    } else if (confirm_pressed()) {
      psp_store_u32(DEMO_MOVIE_FADE_COUNTDOWN, SOUND_FADE_FRAMES);
      set_field(DEMO_TASK_STEP, 2);
    }
  } else if (field(DEMO_TASK_STEP) == 2 || field(DEMO_TASK_STEP) == 3) {
    if (field(DEMO_TASK_STEP) == 2) {
      const u32 c = psp_load_u32(DEMO_MOVIE_FADE_COUNTDOWN) - 1;
      psp_store_u32(DEMO_MOVIE_FADE_COUNTDOWN, c);
      if (kit::as_signed(c) >= 0) {
        // The full volume times c / 16, read by the player's sound thread on its next block.
        const u32 full = psp_load_u32(reg(R_S1) + MOVIE_PLAYER_STATE_FULL_VOLUME);
        psp_store_u32(reg(R_S1) + MOVIE_PLAYER_STATE_VOLUME, kit::srl(kit::mul(full, c), 4));
        psp_store_u32(reg(R_S1) + MOVIE_PLAYER_STATE_FADE_COUNTER, c);
      } else {
        set_field(DEMO_TASK_STEP, 3);
        if (player_state() != 0) {
          reg(R_A0) = psp_load_u32(reg(R_S1) + MOVIE_PLAYER_STATE_EVENT_FLAG);
          reg(R_A1) = MOVIE_PLAYER_STATE_EVENT_STOP;
          KIT_IMPORT_NOADDR(5, sceKernelSetEventFlag);
        }
      }
    }
    // Step 2 runs step 3's test at once: a movie that ends during the fade counts as stopped.
    if (player_state() == 0) {
      KIT_CALL_NOADDR(6, demo_sub::movie_unload_modules);
      DEMO_SCENE_END(7, DEMO_TASK_STEP, REQUEST_LOCAL, DEMO_REQUEST_MOVIE_STOPPED);
    }
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(8, demo_sub::movie_update);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a60258 title_scene_update
constexpr kit::frame_layout TITLE_SCENE_UPDATE_FRAME{
    TITLE_FRAME, {{R_RA, TITLE_RA}, {R_S0, TITLE_S0}, {R_S1, TITLE_S1}}};
KIT_ENTRIES(title_scene_update, inner(0x09a60578));
KIT_BODY(title_scene_update) {
  KIT_BEGIN(title_scene_update);
  KIT_FRAME_OPEN(TITLE_SCENE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (field(DEMO_TASK_STEP) == 0) {
    set_field(DEMO_TASK_TIMER, 0);
    fade_args(FADE_FRAMES, FADE_OPEN);
    KIT_CALL_NOADDR(1, eboot::screen_fade_start_black);
    set_field(DEMO_TASK_STEP, 1);
  } else if (field(DEMO_TASK_STEP) == 1) {
    if (fade_finished()) set_field(DEMO_TASK_STEP, 2);
  } else if (field(DEMO_TASK_STEP) == 2) {
    set_field(DEMO_TASK_TIMER, field(DEMO_TASK_TIMER) + 1);
    if (kit::as_signed(field(DEMO_TASK_TIMER)) >= static_cast<s32>(TITLE_TIMEOUT)) {
      set_field(DEMO_TASK_TIMER, 0);
      fade_args(FADE_FRAMES, FADE_CLOSE);
      KIT_CALL_NOADDR(2, eboot::screen_fade_start_black);
      set_field(DEMO_TASK_STEP, 3);
    } else {
      if (confirm_pressed()) {
        psp_store_u32(reg(R_SP) + TITLE_ARG8, 0);
        reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
        reg(R_A1) = PROMPT_SOUND_GROUP;
        reg(R_A2) = PROMPT_SOUND;
        reg(R_A3) = 0;
        reg(R_T0) = 0;
        reg(R_T1) = 0;
        reg(R_T2) = 0;
        reg(R_T3) = 0;
        KIT_CALL_NOADDR(3, eboot::sound_effect_request);
        fade_args(FADE_FRAMES, FADE_CLOSE);
        KIT_CALL_NOADDR(4, eboot::screen_fade_start_black);
        set_field(DEMO_TASK_STEP, 4);
      }
      if ((field(DEMO_TASK_TIMER) & PROMPT_BLINK) == 0) {
        reg(R_A0) = text_system();
        reg(R_A1) = 0;
        KIT_CALL_NOADDR(5, eboot::text_set_layer);
        reg(R_A0) = text_system();
        reg(R_A1) = PROMPT_WIDTH;
        reg(R_A2) = PROMPT_HEIGHT;
        KIT_CALL_NOADDR(6, eboot::text_set_attr_pair);
        reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
        reg(R_A1) = psp_load_u16(TITLE_PROMPT_TEXT_ID);
        KIT_CALL_NOADDR(7, eboot::game_data_table0_record);
        reg(R_S1) = reg(R_V0);
        reg(R_A0) = text_system();
        reg(R_A1) = reg(R_S1);
        KIT_CALL_NOADDR(8, eboot::text_count_chars);
        // Centred on the 480-pixel screen at 13 pixels a character, each division truncating.
        const s32 half_width = kit::as_signed(kit::mul(reg(R_V0), PROMPT_WIDTH)) / 2;
        const s32 x = kit::as_signed(kit::sub(SCREEN_WIDTH, static_cast<u32>(half_width))) / 2;
        reg(R_A0) = text_system();
        reg(R_A1) = kit::sext16(static_cast<u32>(x));
        reg(R_A2) = PROMPT_Y;
        reg(R_A3) = 2;
        reg(R_T0) = 0;
        reg(R_T1) = reg(R_S1);
        reg(R_T2) = PROMPT_SHADOW;
        reg(R_T3) = PROMPT_SHADOW;
        KIT_CALL_NOADDR(9, eboot::text_print_offset);
      }
    }
  } else if (field(DEMO_TASK_STEP) == 3) {
    if (fade_finished()) {
      set_field(DEMO_TASK_TIMER, 0);
      DEMO_SCENE_END(10, DEMO_TASK_STEP, TITLE_LOCAL, DEMO_REQUEST_TITLE_TIMEOUT);
    }
  } else if (field(DEMO_TASK_STEP) == 4) {
    if (fade_finished()) DEMO_SCENE_END(11, DEMO_TASK_STEP, TITLE_LOCAL, DEMO_REQUEST_TITLE_PRESSED);
  }
  reg(R_A0) = psp_load_u32(FE_RESOURCE_STATE_PTR);
  reg(R_A1) = TITLE_IMAGE;
  KIT_CALL_NOADDR(12, demo_sub::fe_draw_image_a);
  KIT_FRAME_RETURN();

  KIT_LABEL(0x09a60578);  // demo_exit_3: a0 = the task; ends it, task kind 3 follows
  psp_store_u8(reg(R_A0) + GAME_PROCESS_RUN_STATE, 1);
  psp_store_u32(reg(R_A0) + GAME_PROCESS_NEXT_KIND, EXIT_NEXT_KIND);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::demo
