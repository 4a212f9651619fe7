// The scene handler that stages the lobby event around character 23: the music dimmed and the
// screen covered, the characters made anew with character 23 in its motion, the event run until
// its phase reads 5 or the player skips (phases 2 and 3), the camera's two views, the result
// list, and the close with progress flag 65, the area's spawns, the markers and the closing
// sound. Each call first plays the own character's voice sound while the voice layer asks for
// it. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 COVER = 1, UNCOVER = 0;
constexpr u32 DIM_LEVEL = 55;
constexpr u32 EVENT_KIND_CHAR23 = 2;
constexpr u32 CHAR23_ID = 23, CHAR23_MOTION = 128;
constexpr u32 VIEW_FOV = 0x3F29C91F;  // 0.66322511, 38 degrees
constexpr u32 SOUND_SETTING_BIT = 0x08;
constexpr u32 VOICE_BANK = 6, VOICE_ID = 192, VOICE_SET = 11;
constexpr u32 EVENT_STARTED = 1, EVENT_DONE = 5, EVENT_SKIPPED = 4, FIRST_SKIPPABLE = 2;
constexpr u32 SKIP_BUTTON = 0x0001;
constexpr u32 SEEN_FLAG = 65;
constexpr u32 EFFECT_BANK = 6, SKIP_SOUND = 101, SKIP_SOUND_FLAGS = 192, SKIP_SOUND_T1 = 11, SKIP_SOUND_T3 = 2;
constexpr u32 CLOSING_SOUND = 109, CLOSING_SOUND_FLAGS = 128, CLOSING_SOUND_T3 = 6;
constexpr u32 SPAWN_VALUE_SLOT = 60, SPAWN_COUNT_SLOT = 64, SPAWN_ENTRIES_SLOT = 68, SPAWN_ENTRY_BYTES = 32;
constexpr u32 OWN_RESTARTED = 0x1;
// The frame's copies: the camera eye, its target, the field of view, the constant, a position.
constexpr u32 EYE_COPY = 64, TARGET_COPY = 80, FOV_COPY = 96, HANDLER_COPY = 112, POSITION_COPY = 128;

u32 step() { return psp_load_u32(reg(R_S5) + SCENE_REQUEST_CONTROLLER_STEP); }
void set_step(u32 step) { psp_store_u32(reg(R_S5) + SCENE_REQUEST_CONTROLLER_STEP, step); }
void next_step() { set_step(kit::add(step(), 1)); }
u32 event_state() { return psp_load_u32(GAME_SUB_PROGRESS_PTR); }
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
// The camera's view from the eye and target at EYE and TARGET, 38 degrees, blended.
void view_args(u32 eye, u32 target) {
  copy_words(eye, EYE_COPY, 4);
  copy_words(target, TARGET_COPY, 4);
  psp_store_u32(reg(R_SP) + FOV_COPY, VIEW_FOV);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = kit::add(reg(R_SP), EYE_COPY);
  reg(R_A2) = kit::add(reg(R_SP), TARGET_COPY);
  reg(R_A3) = kit::add(reg(R_SP), FOV_COPY);
  reg(R_T0) = 1;
}
// A positioned sound effect at the position at `position`; the three stack words cleared.
void effect_at_args(u32 sound, u32 flags, u32 t1, u32 position, u32 t3) {
  psp_store_u32(reg(R_SP), 0);
  psp_store_u32(reg(R_SP) + 4, 0);
  psp_store_u32(reg(R_SP) + 8, 0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = EFFECT_BANK;
  reg(R_A2) = sound;
  reg(R_A3) = 0;
  reg(R_T0) = flags;
  reg(R_T1) = t1;
  reg(R_T2) = position;
  reg(R_T3) = t3;
}
u32 area_slot(u32 slot) {
  reg(R_A0) = reg(R_S3);
  reg(R_T9) = psp_load_u32(psp_load_u32(reg(R_S3)) + slot);
  return reg(R_T9);
}

}  // namespace

#define PICK_RESULT(N)                                                                               \
  KIT_CALL_NOADDR_WITH(N##0, game_sub::table390_random_pick_a, psp_load_u32(GAME_SUB_PROGRESS_PTR)); \
  KIT_CALL_NOADDR_WITH(N##1, eboot::menu_state_bytes_reset, psp_load_u32(MENU_CONTEXT_PTR))

// 0x09a755a8 lobby_scene_char23_event: each call first plays the own character's voice sound
// when the voice layer answers for it (not without an own character: its position would be read
// at address 0x200); steps 0..5 set the event up (dim, cover, flag, destroy and make the
// characters, character 23 in motion 128, the own character's motion request, uncover); 100 and
// 101 start and run the event until its phase is 5 (the end view and the result) or a skip press
// in phase 2 or 3 (150..152: the cover, phase 4 and the skip view, the uncover, the result and its
// sound at the own character); 200 the list screen; 300 and 301 cover and close: the camera back,
// the own character restarted and flagged, progress flag 65, the area's spawns (at most limit + 1,
// from 0x09a75d5c with the body at 0x09a75d24), the markers, the closing sound when allowed, the
// hand-over. Without character 23 the scene mode is dropped and the handler hands over at once,
// without the scene frame. 176-byte frame: the stack words +0..+8, s0 (the spawn entry) +28, s1
// (the entry's offset) +32, s2 (the entry) +36, s3 (the area object) +40, s4 (the own player
// object, fetched every call) +44, s5 (the controller) +48, s6 (the spawn limit) +52, s7
// (GameState + AREA_PROGRESS) +56, ra +60, the copies from +64. The exit is 0x09a75e64 (a0 =
// s5), 0x09a75e68 (the scene frame), 0x09a75e70 (ra) and 0x09a75e74.
constexpr kit::frame_layout LOBBY_SCENE_CHAR23_EVENT_FRAME{
    176, {{R_S0, 28}, {R_S1, 32}, {R_S2, 36}, {R_S3, 40}, {R_S4, 44}, {R_S5, 48}, {R_S6, 52}, {R_S7, 56}, {R_RA, 60}}};
KIT_ENTRIES(lobby_scene_char23_event, inner(0x09a75d24), inner(0x09a75d5c), inner(0x09a75e64), inner(0x09a75e68),
            inner(0x09a75e70), inner(0x09a75e74));
KIT_BODY(lobby_scene_char23_event) {
  KIT_BEGIN(lobby_scene_char23_event);
  KIT_FRAME_OPEN(LOBBY_SCENE_CHAR23_EVENT_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR_WITH(1, eboot::player_table_get, psp_load_u32(PLAYER_MANAGER_PTR));
  reg(R_S4) = reg(R_V0);
  reg(R_S7) = game_state() + GAME_STATE_AREA_PROGRESS;
  reg(R_A1) = VOICE_BANK;
  reg(R_A2) = VOICE_ID;
  reg(R_A3) = VOICE_SET;
  KIT_CALL_NOADDR_WITH(2, eboot::voice_query_positive, psp_load_u32(SOUND_MANAGER_PTR));
  if (reg(R_V0) != 0 && reg(R_S4) != 0) {
    psp_store_u32(reg(R_SP), 0);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = VOICE_BANK;
    reg(R_A2) = 0;
    reg(R_A3) = VOICE_ID;
    reg(R_T0) = VOICE_SET;
    reg(R_T1) = reg(R_S4) + PLAYER_CHARACTER_POSITION_QUAD;
    reg(R_T2) = 2;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(3, eboot::sound_effect_request_at_b);
  }
  if (step() == 0) {
    reg(R_A1) = 0;
    reg(R_A2) = 8;
    reg(R_A3) = DIM_LEVEL;
    KIT_CALL_NOADDR_WITH(4, eboot::sound_request_object_d94, psp_load_u32(SOUND_MANAGER_PTR));
    black_args(COVER);
    KIT_CALL_NOADDR(5, eboot::screen_fade_start_black);
    psp_store_u8(reg(R_S5) + SCENE_REQUEST_CONTROLLER_SKIP, 0);
    next_step();
  } else if (step() == 1) {
    if (scene::fade_idle()) {
      KIT_CALL_NOADDR_WITH(6, lobby_chars_set_flag4, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
      next_step();
    }
  } else if (step() == 2) {
    KIT_CALL_NOADDR_WITH(7, lobby_chars_destroy_all, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
    next_step();
  } else if (step() == 3) {
    psp_store_u8(event_state() + GAME_SUB_PROGRESS_AREA_SOUND_GATE, EVENT_KIND_CHAR23);
    reg(R_A1) = psp_load_u16(game_state() + GAME_STATE_AREA_ID);
    KIT_CALL_NOADDR_WITH(8, lobby_chars_create, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
    reg(R_A1) = CHAR23_ID;
    KIT_CALL_NOADDR_WITH(9, lobby_char_find_id, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
    if (reg(R_V0) == 0) {
      psp_store_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE, 0);
      SCENE_HANDOVER(10, R_S5, 0, CHAR23_EVENT_MISSING_HANDLER, HANDLER_COPY);
      goto restore;
    }
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = 0;
    reg(R_A2) = CHAR23_MOTION;
    KIT_CALL_NOADDR(11, lobby_obj_set_motion);
    psp_store_u32(event_state() + GAME_SUB_PROGRESS_EVENT_PHASE, 0);
    if (reg(R_S4) != 0) {
      reg(R_A0) = reg(R_S4);
      KIT_CALL_NOADDR(12, obj_vcall27_8_14);
      psp_store_u32(reg(R_S4) + PLAYER_CHARACTER_PRESENCE_ACTOR, 0);
    }
    KIT_CALL_NOADDR_WITH(13, game_sub::managed_list_call_a, psp_load_u32(OBJECT_MANAGER_PTR));
    next_step();
  } else if (step() == 4) {
    black_args(UNCOVER);
    KIT_CALL_NOADDR(14, eboot::screen_fade_start_black);
    next_step();
  } else if (step() == 5) {
    if (scene::fade_idle()) set_step(100);
  } else if (step() == 100) {
    psp_store_u32(event_state() + GAME_SUB_PROGRESS_EVENT_PHASE, EVENT_STARTED);
    next_step();
  } else if (step() == 101) {
    reg(R_V1) = psp_load_u32(event_state() + GAME_SUB_PROGRESS_EVENT_PHASE);
    if (reg(R_V1) == EVENT_DONE) {
      PICK_RESULT(15);
      set_step(200);
      KIT_CALL_NOADDR_WITH(16, eboot::camera_effect_reset, psp_load_u32(CAMERA_PTR));
      view_args(END_EYE, END_TARGET);
      KIT_CALL_NOADDR(17, eboot::camera_set_view);
    } else if (kit::sub(reg(R_V1), FIRST_SKIPPABLE) < 2 && (psp_load_u32(PAD_PRESSED_WORD) & SKIP_BUTTON) != 0) {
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
      next_step();
      KIT_CALL_NOADDR_WITH(21, eboot::camera_effect_reset, psp_load_u32(CAMERA_PTR));
      view_args(SKIP_EYE, SKIP_TARGET);
      KIT_CALL_NOADDR(22, eboot::camera_set_view);
    }
  } else if (step() == 151) {
    black_args(UNCOVER);
    KIT_CALL_NOADDR(23, eboot::screen_fade_start_black);
    next_step();
  } else if (step() == 152) {
    if (scene::fade_idle()) {
      PICK_RESULT(24);
      set_step(200);
      effect_at_args(SKIP_SOUND, SKIP_SOUND_FLAGS, SKIP_SOUND_T1, reg(R_S4) + PLAYER_CHARACTER_POSITION_QUAD,
                     SKIP_SOUND_T3);
      KIT_CALL_NOADDR(25, eboot::sound_effect_request_at);
    }
  } else if (step() == 200) {
    reg(R_A1) = 0;
    KIT_CALL_NOADDR_WITH(26, eboot::menu_player_list_update, psp_load_u32(MENU_CONTEXT_PTR));
    if ((reg(R_V0) & 0xFF) == 0) {
      set_step(300);
    } else {
      reg(R_A1) = 1;
      KIT_CALL_NOADDR_WITH(27, eboot::menu_screen_draw_d, psp_load_u32(MENU_CONTEXT_PTR));
    }
  } else if (step() == 300) {
    black_args(COVER);
    KIT_CALL_NOADDR(28, eboot::screen_fade_start_black);
    next_step();
  } else if (step() == 301) {
    if (!scene::fade_idle()) goto exit_s5;
    reg(R_A1) = 1;
    KIT_CALL_NOADDR_WITH(29, eboot::camera_view_step_back, psp_load_u32(CAMERA_PTR));
    if (reg(R_S4) != 0) {
      reg(R_A0) = reg(R_S4);
      reg(R_A1) = 0;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(30, lobby_actor_restart);
      psp_store_u32(reg(R_S4) + PLAYER_CHARACTER_ACTION_FLAGS,
                    psp_load_u32(reg(R_S4) + PLAYER_CHARACTER_ACTION_FLAGS) | OWN_RESTARTED);
    }
    KIT_CALL_NOADDR_WITH(31, lobby_chars_set_flag4, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
    reg(R_A1) = SEEN_FLAG;
    KIT_CALL_NOADDR_WITH(32, eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR));
    reg(R_S3) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);
    reg(R_S6) = psp_load_u8(game_state() + GAME_STATE_AREA_VARIANT);
    reg(R_S2) = 0;
    reg(R_S1) = 0;
    goto spawn_test;
  spawn_entry:
    KIT_LABEL(0x09a75d24);
    KIT_CALL_TO_NOADDR(33, area_slot(SPAWN_ENTRIES_SLOT));
    reg(R_S0) = kit::add(reg(R_V0), reg(R_S1));
    reg(R_A1) = reg(R_S2) & 0xFF;
    KIT_CALL_TO_NOADDR(34, area_slot(SPAWN_VALUE_SLOT));
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(35, game_sub::spawn_entry_make_objects);
    reg(R_S1) = kit::add(reg(R_S1), SPAWN_ENTRY_BYTES);
    reg(R_S2) = kit::add(reg(R_S2), 1);
  spawn_test:
    KIT_LABEL(0x09a75d5c);
    KIT_CALL_TO_NOADDR(36, area_slot(SPAWN_COUNT_SLOT));
    if (kit::slt(reg(R_S2), reg(R_V0)) != 0 && kit::slt(reg(R_S2), kit::add(reg(R_S6), 1)) != 0) goto spawn_entry;
    reg(R_A0) = reg(R_S4);
    KIT_CALL_NOADDR(37, game_sub::spawn_class1a_on_entity);
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(38, game_sub::spawn_class01_on_entity);
    if (sounds_allowed()) {
      copy_words(CHAR23_EVENT_CLOSING_SOUND_POSITION, POSITION_COPY, 4);
      effect_at_args(CLOSING_SOUND, CLOSING_SOUND_FLAGS, 0, kit::add(reg(R_SP), POSITION_COPY), CLOSING_SOUND_T3);
      KIT_CALL_NOADDR(39, eboot::sound_effect_request_at);
    }
    SCENE_HANDOVER(40, R_S5, 0, CHAR23_EVENT_EVENT_END_HANDLER, HANDLER_COPY);
  }

exit_s5:
  KIT_LABEL(0x09a75e64);
  reg(R_A0) = reg(R_S5);
  KIT_LABEL(0x09a75e68);
  KIT_CALL_NOADDR(41, lobby_scene_frame_common);
restore:
  KIT_LABEL(0x09a75e70);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a75e74);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
