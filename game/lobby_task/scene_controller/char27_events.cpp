// Two scene handlers of the lobby characters: the camera scene around character 27, and the
// rebuild of the lobby characters for the area; both bring the area's music back at the end.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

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
constexpr u32 MUSIC_SLOT = 0, MUSIC_FRAMES = 8, DIM_LEVEL = 55;
// The resident sub-overlay's area music table: {u16 music id, u16 level} per area record number.
constexpr u32 EVENT_KIND_CAMERA = 4;
constexpr u32 CHAR27_ID = 27, CHAR27_FLAG = 0x20000, CHAR27_MOTION = 130;
constexpr u32 SCENE_REQUEST_CODE = 93, SCENE_STILL_PLAYING = 1;
constexpr u32 SKIP_BUTTON = 0x0001;
constexpr u32 SEEN_FLAG = 63;
// The own character's place in the scene: x 10821.0, y -2.0, z 10151.0, facing 0xF289.
constexpr u32 OWN_X = 0x46291400, OWN_Y = 0xC0000000, OWN_Z = 0x461E9C00, OWN_YAW = 0xF289;
constexpr u32 REBUILD_HANDLER = 0x09B03C30;

u32 step_of(u32 controller) { return psp_load_u32(controller + SCENE_REQUEST_CONTROLLER_STEP); }
void set_step_of(u32 controller, u32 step) { psp_store_u32(controller + SCENE_REQUEST_CONTROLLER_STEP, step); }
u32 event_state() { return psp_load_u32(GAME_SUB_PROGRESS_PTR); }
void fade_args(u32 mode) {
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = 8;
  reg(R_A2) = mode;
}
// a0..a3 of the music ramp of slot 0 over 8 frames to `level`.
void music_args(u32 level) {
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = MUSIC_SLOT;
  reg(R_A2) = MUSIC_FRAMES;
  reg(R_A3) = level;
}
u32 area_music_level() {
  return psp_load_u16(AREA_MUSIC_TABLE + 4 * psp_load_u16(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_NUMBER) + 2);
}
void release_scene_mode() {
  psp_store_u8(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_BUSY, 0);
  psp_store_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE, 0);
}

}  // namespace

// 0x09a77450 lobby_scene_char27_camera_event: the music dimmed and the screen covered; camera
// scene 93 with character 27 in motion 130 and the own character on its place; uncovered, the
// scene runs until the camera ends it or the skip button is pressed; covered again, progress
// flag 63, the area's music back, uncovered and the hand-over. Without character 27 the scene
// mode is dropped and the handler hands over at once, covered and without the scene frame.
// A missing own character is left unplaced (its fields would be written at address 0). 48-byte
// frame: s0 (the own player object, fetched every call) +0, s1 (the controller) +4, s2
// (character 27) +8, ra +12, the constant copied to +16.
constexpr kit::frame_layout LOBBY_SCENE_CHAR27_CAMERA_EVENT_FRAME{
    48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_BODY(lobby_scene_char27_camera_event) {
  KIT_ENTER(lobby_scene_char27_camera_event);
  KIT_FRAME_OPEN(LOBBY_SCENE_CHAR27_CAMERA_EVENT_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S0) = reg(R_V0);
  reg(R_V1) = step_of(reg(R_S1));
  if (reg(R_V1) == 0) {
    music_args(DIM_LEVEL);
    KIT_CALL_NOADDR(2, eboot::sound_request_object_d94);
    fade_args(COVER);
    KIT_CALL_NOADDR(3, eboot::screen_fade_start_black);
    psp_store_u8(reg(R_S1) + SCENE_REQUEST_CONTROLLER_SKIP, 0);
    set_step_of(reg(R_S1), 1);
  } else if (reg(R_V1) == 1) {
    if (scene::fade_idle()) set_step_of(reg(R_S1), 2);
  } else if (reg(R_V1) == 2) {
    psp_store_u8(event_state() + GAME_SUB_PROGRESS_AREA_SOUND_GATE, EVENT_KIND_CAMERA);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(4, eboot::camera_view_step_back);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = SCENE_REQUEST_CODE;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(5, eboot::camera_request);
    reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);
    reg(R_A1) = CHAR27_ID;
    KIT_CALL_NOADDR(6, lobby_char_find_id);
    reg(R_S2) = reg(R_V0);
    if (reg(R_S2) == 0) {
      psp_store_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE, 0);
      SCENE_HANDOVER(7, R_S1, 0, CHAR27_EVENTS_MISSING_HANDLER, 16);
      goto leave;
    }
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = CHAR27_FLAG;
    KIT_CALL_NOADDR(8, eboot::actor_flags_clear);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 0;
    reg(R_A2) = CHAR27_MOTION;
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
    set_step_of(reg(R_S1), 3);
  } else if (reg(R_V1) == 3) {
    fade_args(UNCOVER);
    KIT_CALL_NOADDR(10, eboot::screen_fade_start_black);
    set_step_of(reg(R_S1), 4);
  } else if (reg(R_V1) == 4) {
    if (scene::fade_idle()) set_step_of(reg(R_S1), 100);
  } else if (reg(R_V1) == 100) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    KIT_CALL_NOADDR(11, eboot::camera_mode_check);
    if (reg(R_V0) != SCENE_STILL_PLAYING || (psp_load_u32(PAD_PRESSED_WORD) & SKIP_BUTTON) != 0) {
      set_step_of(reg(R_S1), 300);
    }
  } else if (reg(R_V1) == 300) {
    fade_args(COVER);
    KIT_CALL_NOADDR(12, eboot::screen_fade_start_black);
    set_step_of(reg(R_S1), 301);
  } else if (reg(R_V1) == 301) {
    if (scene::fade_idle()) {
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      KIT_CALL_NOADDR(13, eboot::camera_effect_reset);
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = SEEN_FLAG;
      KIT_CALL_NOADDR(14, eboot::progress_flag_set);
      set_step_of(reg(R_S1), 302);
    }
  } else if (reg(R_V1) == 302) {
    psp_store_u8(event_state() + GAME_SUB_PROGRESS_AREA_SOUND_GATE, 0);
    music_args(area_music_level());
    KIT_CALL_NOADDR(15, eboot::sound_request_object_d94);
    fade_args(UNCOVER);
    KIT_CALL_NOADDR(16, eboot::screen_fade_start_black);
    set_step_of(reg(R_S1), 303);
  } else if (reg(R_V1) == 303) {
    if (scene::fade_idle()) {
      release_scene_mode();
      SCENE_HANDOVER(17, R_S1, 0, SCENE_END_HANDLER, 16);
    }
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(18, lobby_scene_frame_common);
leave:
  KIT_FRAME_RETURN();
}

// 0x09a77dd0 lobby_scene_chars_rebuild: the lobby characters destroyed, made anew for the area
// in the next frame, the area's music back and the screen uncovered in the third, and the
// hand-over once uncovered. Every call ends with the scene frame. 32-byte frame: s0 (the
// controller) +8, ra +12, the constant copied to +20.
constexpr kit::frame_layout LOBBY_SCENE_CHARS_REBUILD_FRAME{32, {{R_S0, 8}, {R_RA, 12}}};
KIT_BODY(lobby_scene_chars_rebuild) {
  KIT_ENTER(lobby_scene_chars_rebuild);
  KIT_FRAME_OPEN(LOBBY_SCENE_CHARS_REBUILD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = step_of(reg(R_S0));
  if (reg(R_V1) == 0) {
    reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);
    KIT_CALL_NOADDR(1, lobby_chars_destroy_all);
    set_step_of(reg(R_S0), 1);
  } else if (reg(R_V1) == 1) {
    psp_store_u8(event_state() + GAME_SUB_PROGRESS_AREA_SOUND_GATE, 0);
    reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);
    reg(R_A1) = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
    KIT_CALL_NOADDR(2, lobby_chars_create);
    set_step_of(reg(R_S0), 2);
  } else if (reg(R_V1) == 2) {
    music_args(area_music_level());
    KIT_CALL_NOADDR(3, eboot::sound_request_object_d94);
    fade_args(UNCOVER);
    KIT_CALL_NOADDR(4, eboot::screen_fade_start_black);
    set_step_of(reg(R_S0), 3);
  } else if (reg(R_V1) == 3) {
    if (scene::fade_idle()) {
      release_scene_mode();
      SCENE_HANDOVER(5, R_S0, 0, REBUILD_HANDLER, 20);
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, lobby_scene_frame_common);
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
