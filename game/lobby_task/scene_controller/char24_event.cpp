// The scene handler that stages the lobby event around character 24: the music dimmed and the
// screen covered, the camera set and the characters made anew with character 24 in its motion,
// the event run until its phase and running byte say it is over or the player skips, the result
// list, and the close with progress flag 97, the area's spawns, the markers and the closing
// sound. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/sound_manager.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 COVER = 1, UNCOVER = 0;
constexpr u32 DIM_LEVEL = 55;
constexpr u32 EVENT_KIND_CHAR24 = 3;
constexpr u32 CHAR24_ID = 24, CHAR24_MOTION = 127;
constexpr u32 EVENT_FOV = 0x3F75BE0B;
// The game setting bit that allows the event's sounds.
constexpr u32 SOUND_SETTING_BIT = 0x08;
constexpr u32 VOICE_KIND = 6, VOICE_ID = 128;
constexpr u32 EVENT_STARTED = 1, EVENT_OVER = 3, EVENT_SKIPPED = 2;
constexpr u32 SKIP_BUTTON = 0x0001;
constexpr u32 SEEN_FLAG = 97;
constexpr u32 EFFECT_BANK = 6, SKIP_SOUND = 101, SKIP_SOUND_FLAGS = 192, SKIP_SOUND_T1 = 11, SKIP_SOUND_T3 = 2;
constexpr u32 CLOSING_SOUND = 109, CLOSING_SOUND_FLAGS = 128, CLOSING_SOUND_T3 = 6;
constexpr u32 SPAWN_VALUE_SLOT = 60, SPAWN_COUNT_SLOT = 64, SPAWN_ENTRIES_SLOT = 68, SPAWN_ENTRY_BYTES = 32;
// The frame's copies: the camera eye, its target, the field of view, the constant, a sound's position.
constexpr u32 EYE_COPY = 64, TARGET_COPY = 80, FOV_COPY = 96, HANDLER_COPY = 112, POSITION_COPY = 128;

u32 step() { return psp_load_u32(reg(R_S5) + SCENE_REQUEST_CONTROLLER_STEP); }
void set_step(u32 step) { psp_store_u32(reg(R_S5) + SCENE_REQUEST_CONTROLLER_STEP, step); }
void next_step() { set_step(kit::add(step(), 1)); }
u32 event_state() { return psp_load_u32(GAME_SUB_PROGRESS_PTR); }
// The setting bit, read through the GameState address the handler keeps in s7.
bool sounds_allowed() {
  return (psp_load_u8(reg(R_S7) + (GAME_STATE_AREA_VARIANT_FLAGS - GAME_STATE_AREA_PROGRESS)) & SOUND_SETTING_BIT) !=
         0;
}
void black_args(u32 mode) {
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = 8;
  reg(R_A2) = mode;
}
void copy_words(u32 from, u32 to, u32 words) {
  for (u32 w = 0; w < words; ++w) psp_store_u32(reg(R_SP) + to + 4 * w, psp_load_u32(from + 4 * w));
}
// A positioned sound effect: the position copied to the frame, the three stack words cleared.
void effect_at_args(u32 sound, u32 flags, u32 t1, u32 position, u32 t3) {
  copy_words(position, POSITION_COPY, 4);
  psp_store_u32(reg(R_SP), 0);
  psp_store_u32(reg(R_SP) + 4, 0);
  psp_store_u32(reg(R_SP) + 8, 0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = EFFECT_BANK;
  reg(R_A2) = sound;
  reg(R_A3) = 0;
  reg(R_T0) = flags;
  reg(R_T1) = t1;
  reg(R_T2) = kit::add(reg(R_SP), POSITION_COPY);
  reg(R_T3) = t3;
}
u32 area_slot(u32 slot) {
  reg(R_A0) = reg(R_S4);
  reg(R_T9) = psp_load_u32(psp_load_u32(reg(R_S4)) + slot);
  return reg(R_T9);
}

}  // namespace

#define PICK_RESULT(N)                                                                               \
  KIT_CALL_NOADDR_WITH(N##0, game_sub::table390_random_pick_b, psp_load_u32(GAME_SUB_PROGRESS_PTR)); \
  KIT_CALL_NOADDR_WITH(N##1, eboot::menu_state_bytes_reset, psp_load_u32(MENU_CONTEXT_PTR))

// 0x09a75ea0 lobby_scene_char24_event: steps 0..5 set the event up (dim, cover, the camera and
// the sound byte, the voice when the setting allows it, flag, destroy and make the characters,
// character 24 in motion 127 and the own character's motion request, uncover); 100..102 start and
// run the event until its phase is 3 with the running byte clear, or a skip press (150..152: the
// cover, phase 2, the uncover, the result and the skip's sound); 200 the list screen; 300 and
// 301 cover and close: the camera back, the own character restarted, progress flag 97, the
// area's spawns (at most limit + 1, from 0x09a76618 with the body at 0x09a765e0), the markers,
// the closing sound when allowed, the hand-over. Without character 24 the scene mode is dropped
// and the handler hands over at once, without the scene frame. A missing own character gets no
// motion request or restart (they would go through address 0). 160-byte frame: the stack words
// +0..+8, s0 (the spawn entry) +28, s1 (the spawn limit) +32, s2 (the entry's offset) +36, s3
// (the entry) +40, s4 (the area object) +44, s5 (the controller) +48, s6 (the own player object,
// fetched every call) +52, s7 (GameState + AREA_PROGRESS) +56, ra +60, the copies from +64. The
// exit is 0x09a76720 (a0 = s5), 0x09a76724 (the scene frame), 0x09a7672c (ra), 0x09a76730.
constexpr kit::frame_layout LOBBY_SCENE_CHAR24_EVENT_FRAME{
    160, {{R_S0, 28}, {R_S1, 32}, {R_S2, 36}, {R_S3, 40}, {R_S4, 44}, {R_S5, 48}, {R_S6, 52}, {R_S7, 56}, {R_RA, 60}}};
KIT_ENTRIES(lobby_scene_char24_event, inner(0x09a765e0), inner(0x09a76618), inner(0x09a76720), inner(0x09a76724),
            inner(0x09a7672c), inner(0x09a76730));
KIT_BODY(lobby_scene_char24_event) {
  KIT_BEGIN(lobby_scene_char24_event);
  KIT_FRAME_OPEN(LOBBY_SCENE_CHAR24_EVENT_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR_WITH(1, eboot::player_table_get, psp_load_u32(PLAYER_MANAGER_PTR));
  reg(R_S6) = reg(R_V0);
  reg(R_S7) = game_state() + GAME_STATE_AREA_PROGRESS;
  if (step() == 0) {
    reg(R_A1) = 0;
    reg(R_A2) = 8;
    reg(R_A3) = DIM_LEVEL;
    KIT_CALL_NOADDR_WITH(2, eboot::sound_request_object_d94, psp_load_u32(SOUND_MANAGER_PTR));
    black_args(COVER);
    KIT_CALL_NOADDR(3, eboot::screen_fade_start_black);
    psp_store_u8(reg(R_S5) + SCENE_REQUEST_CONTROLLER_SKIP, 0);
    next_step();
  } else if (step() == 1) {
    if (scene::fade_idle()) {
      reg(R_A1) = 1;
      KIT_CALL_NOADDR_WITH(4, eboot::camera_view_step_back, psp_load_u32(CAMERA_PTR));
      copy_words(CHAR24_EVENT_EVENT_EYE, EYE_COPY, 4);
      copy_words(CHAR24_EVENT_EVENT_TARGET, TARGET_COPY, 4);
      psp_store_u32(reg(R_SP) + FOV_COPY, EVENT_FOV);
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = kit::add(reg(R_SP), EYE_COPY);
      reg(R_A2) = kit::add(reg(R_SP), TARGET_COPY);
      reg(R_A3) = kit::add(reg(R_SP), FOV_COPY);
      reg(R_T0) = 1;
      KIT_CALL_NOADDR(5, eboot::camera_set_view);
      psp_store_u8(psp_load_u32(SOUND_MANAGER_PTR) + SOUND_MANAGER_LISTENER_AT_CAMERA, 1);
      if (sounds_allowed()) {
        reg(R_A1) = VOICE_KIND;
        reg(R_A2) = VOICE_ID;
        reg(R_A3) = 0;
        reg(R_T0) = 0;
        KIT_CALL_NOADDR_WITH(6, eboot::voice_op_by_t0, psp_load_u32(SOUND_MANAGER_PTR));
      }
      KIT_CALL_NOADDR_WITH(7, lobby_chars_set_flag4, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
      next_step();
    }
  } else if (step() == 2) {
    KIT_CALL_NOADDR_WITH(8, lobby_chars_destroy_all, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
    next_step();
  } else if (step() == 3) {
    psp_store_u8(event_state() + GAME_SUB_PROGRESS_AREA_SOUND_GATE, EVENT_KIND_CHAR24);
    reg(R_A1) = psp_load_u16(game_state() + GAME_STATE_AREA_ID);
    KIT_CALL_NOADDR_WITH(9, lobby_chars_create, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
    reg(R_A1) = CHAR24_ID;
    KIT_CALL_NOADDR_WITH(10, lobby_char_find_id, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
    if (reg(R_V0) == 0) {
      psp_store_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE, 0);
      SCENE_HANDOVER(11, R_S5, 0, CHAR24_EVENT_MISSING_HANDLER, HANDLER_COPY);
      goto restore;
    }
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = 0;
    reg(R_A2) = CHAR24_MOTION;
    KIT_CALL_NOADDR(12, lobby_obj_set_motion);
    KIT_CALL_NOADDR_WITH(13, game_sub::managed_list_call_a, psp_load_u32(OBJECT_MANAGER_PTR));
    if (reg(R_S6) != 0) {
      reg(R_A0) = reg(R_S6);
      KIT_CALL_NOADDR(14, obj_vcall27_8_9);
      psp_store_u32(reg(R_S6) + PLAYER_CHARACTER_PRESENCE_ACTOR, 0);
    }
    psp_store_u32(event_state() + GAME_SUB_PROGRESS_EVENT_PHASE, 0);
    next_step();
  } else if (step() == 4) {
    black_args(UNCOVER);
    KIT_CALL_NOADDR(15, eboot::screen_fade_start_black);
    next_step();
  } else if (step() == 5) {
    if (scene::fade_idle()) set_step(100);
  } else if (step() == 100) {
    if (reg(R_S6) != 0) {
      reg(R_A0) = reg(R_S6);
      KIT_CALL_NOADDR(16, obj_vcall27_8_10);
    }
    next_step();
  } else if (step() == 101) {
    if (psp_load_u32(event_state() + GAME_SUB_PROGRESS_EVENT_PHASE) == EVENT_STARTED) next_step();
  } else if (step() == 102) {
    if (psp_load_u32(event_state() + GAME_SUB_PROGRESS_EVENT_PHASE) == EVENT_OVER &&
        psp_load_u8(event_state() + GAME_SUB_PROGRESS_EVENT_RUNNING) == 0) {
      PICK_RESULT(17);
      set_step(200);
    } else if ((psp_load_u32(PAD_PRESSED_WORD) & SKIP_BUTTON) != 0) {
      reg(R_A0) = reg(R_S5);
      KIT_CALL_NOADDR(18, ctl_skip_set);
      black_args(COVER);
      KIT_CALL_NOADDR(19, eboot::screen_fade_start_black);
      set_step(150);
    }
  } else if (step() == 150) {
    if (scene::fade_idle()) {
      psp_store_u32(event_state() + GAME_SUB_PROGRESS_EVENT_PHASE, EVENT_SKIPPED);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR_WITH(20, eboot::voice_toggle, psp_load_u32(SOUND_MANAGER_PTR));
      KIT_CALL_NOADDR_WITH(21, game_sub::managed_list_call_a, psp_load_u32(OBJECT_MANAGER_PTR));
      next_step();
    }
  } else if (step() == 151) {
    black_args(UNCOVER);
    KIT_CALL_NOADDR(22, eboot::screen_fade_start_black);
    next_step();
  } else if (step() == 152) {
    if (scene::fade_idle()) {
      PICK_RESULT(23);
      set_step(200);
      effect_at_args(SKIP_SOUND, SKIP_SOUND_FLAGS, SKIP_SOUND_T1, SKIP_SOUND_POSITION, SKIP_SOUND_T3);
      KIT_CALL_NOADDR(24, eboot::sound_effect_request_at);
    }
  } else if (step() == 200) {
    reg(R_A1) = 0;
    KIT_CALL_NOADDR_WITH(25, eboot::menu_player_list_update, psp_load_u32(MENU_CONTEXT_PTR));
    if ((reg(R_V0) & 0xFF) == 0) {
      set_step(300);
    } else {
      reg(R_A1) = 1;
      KIT_CALL_NOADDR_WITH(26, eboot::menu_screen_draw_d, psp_load_u32(MENU_CONTEXT_PTR));
    }
  } else if (step() == 300) {
    black_args(COVER);
    KIT_CALL_NOADDR(27, eboot::screen_fade_start_black);
    next_step();
  } else if (step() == 301) {
    if (!scene::fade_idle()) goto exit_s5;
    reg(R_A1) = 1;
    KIT_CALL_NOADDR_WITH(28, eboot::camera_view_step_back_entry, psp_load_u32(CAMERA_PTR));
    psp_store_u8(psp_load_u32(SOUND_MANAGER_PTR) + SOUND_MANAGER_LISTENER_AT_CAMERA, 0);
    if (reg(R_S6) != 0) {
      reg(R_A0) = reg(R_S6);
      reg(R_A1) = 0;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(29, lobby_actor_restart);
    }
    KIT_CALL_NOADDR_WITH(30, lobby_chars_set_flag4, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
    reg(R_A1) = SEEN_FLAG;
    KIT_CALL_NOADDR_WITH(31, eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR));
    reg(R_S4) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);
    reg(R_S1) = psp_load_u8(game_state() + GAME_STATE_AREA_VARIANT);
    reg(R_S3) = 0;
    reg(R_S2) = 0;
    goto spawn_test;
  spawn_entry:
    KIT_LABEL(0x09a765e0);
    KIT_CALL_TO_NOADDR(32, area_slot(SPAWN_ENTRIES_SLOT));
    reg(R_S0) = kit::add(reg(R_V0), reg(R_S2));
    reg(R_A1) = reg(R_S3) & 0xFF;
    KIT_CALL_TO_NOADDR(33, area_slot(SPAWN_VALUE_SLOT));
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(34, game_sub::spawn_entry_make_objects);
    reg(R_S2) = kit::add(reg(R_S2), SPAWN_ENTRY_BYTES);
    reg(R_S3) = kit::add(reg(R_S3), 1);
  spawn_test:
    KIT_LABEL(0x09a76618);
    KIT_CALL_TO_NOADDR(35, area_slot(SPAWN_COUNT_SLOT));
    if (kit::slt(reg(R_S3), reg(R_V0)) != 0 && kit::slt(reg(R_S3), kit::add(reg(R_S1), 1)) != 0) goto spawn_entry;
    reg(R_A0) = reg(R_S6);
    KIT_CALL_NOADDR(36, game_sub::spawn_class1a_on_entity);
    reg(R_A0) = reg(R_S6);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(37, game_sub::spawn_class01_on_entity);
    if (sounds_allowed()) {
      effect_at_args(CLOSING_SOUND, CLOSING_SOUND_FLAGS, 0, CHAR24_EVENT_CLOSING_SOUND_POSITION, CLOSING_SOUND_T3);
      KIT_CALL_NOADDR(38, eboot::sound_effect_request_at);
    }
    SCENE_HANDOVER(39, R_S5, 0, CHAR24_EVENT_EVENT_END_HANDLER, HANDLER_COPY);
  }

exit_s5:
  KIT_LABEL(0x09a76720);
  reg(R_A0) = reg(R_S5);
  KIT_LABEL(0x09a76724);
  KIT_CALL_NOADDR(40, lobby_scene_frame_common);
restore:
  KIT_LABEL(0x09a7672c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a76730);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
