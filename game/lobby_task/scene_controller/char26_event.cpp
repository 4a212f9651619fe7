// The scene handler that stages the lobby event around character 26: the music dimmed and the
// screen covered, the characters made anew with character 26 in its motion and the own character
// and camera set, the event run until its phase reaches 3 or the player skips, the result list,
// and the close with progress flag 61. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/scene_controller/scene_handover.h"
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
constexpr u32 EVENT_KIND_CHAR26 = 5;
constexpr u32 CHAR26_ID = 26, CHAR26_MOTION = 129;
// The own character's place in the event: x 15175.0, y -17.0, z 2214.0, facing 0x471C.
constexpr u32 OWN_X = 0x466D1C00, OWN_Y = 0xC1880000, OWN_Z = 0x450A6000, OWN_YAW = 0x471C;
// The event camera in this overlay's data, and its field of view (0.95993108, 55 degrees).
constexpr u32 EVENT_TARGET = 0x09B03A20, EVENT_FOV = 0x3F75BE0B;
constexpr u32 EVENT_OVER = 3, EVENT_SKIPPED = 2;
constexpr u32 SKIP_BUTTON = 0x0001;
constexpr u32 EVENT_SLOT = 1;
constexpr u32 SEEN_FLAG = 61;
// The frame's copies: the camera target, the eye, the field of view and the two constants.
constexpr u32 TARGET_COPY = 16, EYE_COPY = 32, END_COPY = 52, MISSING_COPY = 64, FOV_COPY = 76;

u32 step() { return psp_load_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_STEP); }
void set_step(u32 step) { psp_store_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_STEP, step); }
u32 event_state() { return psp_load_u32(GAME_SUB_PROGRESS_PTR); }
void black_args(u32 mode) {
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = 8;
  reg(R_A2) = mode;
}
void copy_words(u32 from, u32 to, u32 words) {
  for (u32 w = 0; w < words; ++w) psp_store_u32(reg(R_SP) + to + 4 * w, psp_load_u32(from + 4 * w));
}

}  // namespace

// The result list filled and the menu's bytes reset.
#define RESULT_FILL(N)                                                                                   \
  KIT_CALL_NOADDR_WITH(N##0, game_sub::table390_random_bonus_fill, psp_load_u32(GAME_SUB_PROGRESS_PTR)); \
  KIT_CALL_NOADDR_WITH(N##1, eboot::menu_state_bytes_reset, psp_load_u32(MENU_CONTEXT_PTR))

// 0x09a76ab8 lobby_scene_char26_event: steps 0..5 set the event up behind a cover (dim, cover,
// flag the characters, destroy and make them anew, character 26 in motion 129, the own character
// and the camera set, uncover); 100 runs it until its phase reads 3 (the result) or a skip press
// (150..152: the music out, the markers on the own character, the uncover, the result); 200 the
// list screen; 300 and 301 cover and hand over with progress flag 61. Without character 26 the
// scene mode is dropped and the handler hands over at once, without the scene frame. Every other
// call ends with the scene frame. A missing own character is left unplaced and unmoved (its
// fields would be written at address 0 and its virtual call made through address 0). 80-byte frame: s0 (the own player object, fetched every call)
// +4, s1 (the controller) +8, ra +12, the camera target +16, the eye +32, the constants +52
// (end) and +64 (missing), the field of view +76.
constexpr kit::frame_layout LOBBY_SCENE_CHAR26_EVENT_FRAME{80, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_BODY(lobby_scene_char26_event) {
  KIT_ENTER(lobby_scene_char26_event);
  KIT_FRAME_OPEN(LOBBY_SCENE_CHAR26_EVENT_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR_WITH(1, eboot::player_table_get, psp_load_u32(PLAYER_MANAGER_PTR));
  reg(R_S0) = reg(R_V0);
  reg(R_V1) = step();
  if (reg(R_V1) == 0) {
    reg(R_A1) = 0;
    reg(R_A2) = 8;
    reg(R_A3) = DIM_LEVEL;
    KIT_CALL_NOADDR_WITH(2, eboot::sound_request_object_d94, psp_load_u32(SOUND_MANAGER_PTR));
    black_args(COVER);
    KIT_CALL_NOADDR(3, eboot::screen_fade_start_black);
    psp_store_u8(reg(R_S1) + SCENE_REQUEST_CONTROLLER_SKIP, 0);
    set_step(1);
  } else if (reg(R_V1) == 1) {
    if (scene::fade_idle()) {
      KIT_CALL_NOADDR_WITH(4, lobby_chars_set_flag4, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
      set_step(2);
    }
  } else if (reg(R_V1) == 2) {
    KIT_CALL_NOADDR_WITH(5, lobby_chars_destroy_all, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
    set_step(3);
  } else if (reg(R_V1) == 3) {
    psp_store_u8(event_state() + GAME_SUB_PROGRESS_AREA_SOUND_GATE, EVENT_KIND_CHAR26);
    reg(R_A1) = psp_load_u16(game_state() + GAME_STATE_AREA_ID);
    KIT_CALL_NOADDR_WITH(6, lobby_chars_create, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
    reg(R_A1) = CHAR26_ID;
    KIT_CALL_NOADDR_WITH(7, lobby_char_find_id, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
    if (reg(R_V0) == 0) {
      psp_store_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE, 0);
      SCENE_HANDOVER(8, R_S1, 0, CHAR26_EVENT_MISSING_HANDLER, MISSING_COPY);
      goto leave;
    }
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = 0;
    reg(R_A2) = CHAR26_MOTION;
    KIT_CALL_NOADDR(9, lobby_obj_set_motion);
    if (reg(R_S0) != 0) {
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD, OWN_X);
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_Y, OWN_Y);
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_Z, OWN_Z);
      for (u32 w = 0; w < 4; ++w)
        psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_CORE_PREVIOUS + 4 * w,
                      psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD + 4 * w));
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, OWN_YAW);
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_YAW, OWN_YAW);
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_PRESENCE_ACTOR, 0);
    }
    psp_store_u32(event_state() + GAME_SUB_PROGRESS_EVENT_PHASE, 0);
    copy_words(CHAR26_EVENT_EVENT_EYE, EYE_COPY, 4);
    copy_words(EVENT_TARGET, TARGET_COPY, 4);
    psp_store_u32(reg(R_SP) + FOV_COPY, EVENT_FOV);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = kit::add(reg(R_SP), EYE_COPY);
    reg(R_A2) = kit::add(reg(R_SP), TARGET_COPY);
    reg(R_A3) = kit::add(reg(R_SP), FOV_COPY);
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(10, eboot::camera_set_view);
    if (reg(R_S0) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(11, obj_vcall27_8_23);
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_PRESENCE_ACTOR, 0);
    }
    set_step(4);
  } else if (reg(R_V1) == 4) {
    black_args(UNCOVER);
    KIT_CALL_NOADDR(12, eboot::screen_fade_start_black);
    set_step(5);
  } else if (reg(R_V1) == 5) {
    if (scene::fade_idle()) set_step(100);
  } else if (reg(R_V1) == 100) {
    if (psp_load_u32(event_state() + GAME_SUB_PROGRESS_EVENT_PHASE) == EVENT_OVER) {
      RESULT_FILL(13);
      KIT_CALL_NOADDR_WITH(14, eboot::camera_effect_reset, psp_load_u32(CAMERA_PTR));
      set_step(200);
    } else if ((psp_load_u32(PAD_PRESSED_WORD) & SKIP_BUTTON) != 0) {
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(15, ctl_skip_set);
      reg(R_A1) = EVENT_SLOT;
      reg(R_A2) = 8;
      KIT_CALL_NOADDR_WITH(16, eboot::sound_slot_fade_out, psp_load_u32(SOUND_MANAGER_PTR));
      black_args(COVER);
      KIT_CALL_NOADDR(17, eboot::screen_fade_start_black);
      set_step(150);
    }
  } else if (reg(R_V1) == 150) {
    if (scene::fade_idle()) {
      psp_store_u32(event_state() + GAME_SUB_PROGRESS_EVENT_PHASE, EVENT_SKIPPED);
      reg(R_A1) = EVENT_SLOT;
      KIT_CALL_NOADDR_WITH(18, eboot::sound_record_reset, psp_load_u32(SOUND_MANAGER_PTR));
      reg(R_A1) = 0;
      KIT_CALL_NOADDR_WITH(19, eboot::voice_toggle, psp_load_u32(SOUND_MANAGER_PTR));
      KIT_CALL_NOADDR_WITH(20, game_sub::managed_list_call_a, psp_load_u32(OBJECT_MANAGER_PTR));
      set_step(151);
      KIT_CALL_NOADDR_WITH(21, eboot::camera_effect_reset, psp_load_u32(CAMERA_PTR));
    }
  } else if (reg(R_V1) == 151) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(22, game_sub::spawn_class1a_on_entity);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(23, game_sub::spawn_class01_on_entity);
    black_args(UNCOVER);
    KIT_CALL_NOADDR(24, eboot::screen_fade_start_black);
    set_step(152);
  } else if (reg(R_V1) == 152) {
    if (scene::fade_idle()) {
      RESULT_FILL(25);
      set_step(200);
    }
  } else if (reg(R_V1) == 200) {
    reg(R_A1) = 0;
    KIT_CALL_NOADDR_WITH(26, eboot::menu_player_list_update, psp_load_u32(MENU_CONTEXT_PTR));
    if ((reg(R_V0) & 0xFF) == 0) {
      set_step(300);
    } else {
      reg(R_A1) = 1;
      KIT_CALL_NOADDR_WITH(27, eboot::menu_screen_draw_d, psp_load_u32(MENU_CONTEXT_PTR));
    }
  } else if (reg(R_V1) == 300) {
    black_args(COVER);
    KIT_CALL_NOADDR(28, eboot::screen_fade_start_black);
    set_step(301);
  } else if (reg(R_V1) == 301) {
    if (scene::fade_idle()) {
      reg(R_A1) = 1;
      KIT_CALL_NOADDR_WITH(29, eboot::camera_view_step_back_entry, psp_load_u32(CAMERA_PTR));
      KIT_CALL_NOADDR_WITH(30, lobby_chars_set_flag4, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
      reg(R_A1) = SEEN_FLAG;
      KIT_CALL_NOADDR_WITH(31, eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR));
      SCENE_HANDOVER(32, R_S1, 0, CHAR26_EVENT_EVENT_END_HANDLER, END_COPY);
    }
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(33, lobby_scene_frame_common);
leave:
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
