// The scene handler that stages the lobby event around character 22: the music dimmed and the
// screen covered, the characters made anew with character 22 in its motion and the own character
// and camera set, the event run until it is over or the player skips (then the area's spawns and
// the markers), the result list, and the close with progress flag 64. Game thread only.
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
constexpr u32 EVENT_KIND_CHAR22 = 1;
constexpr u32 CHAR22_ID = 22, CHAR22_MOTION = 126;
// The own character's place in the event: x 12244.0, y 2.0, z 7922.37, facing 0x38E4.
constexpr u32 OWN_X = 0x463F5000, OWN_Y = 0x40000000, OWN_Z = 0x45F792F6, OWN_YAW = 0x38E4;
// The event camera in this overlay's data, and its field of view (0.94247788, 54 degrees).
constexpr u32 EVENT_FOV = 0x3F71463B;
constexpr u32 EVENT_CAMERA = 87;
constexpr u32 VOICE_KIND = 6, VOICE_ID = 192;
constexpr u32 EVENT_SKIPPED = 2;
constexpr u32 SKIP_BUTTON = 0x0001;
constexpr u32 EVENT_SLOT = 1;
constexpr u32 SEEN_FLAG = 64;
// The area object's virtual slots of its spawn entries (32 bytes each).
constexpr u32 SPAWN_VALUE_SLOT = 60, SPAWN_COUNT_SLOT = 64, SPAWN_ENTRIES_SLOT = 68, SPAWN_ENTRY_BYTES = 32;
// The frame's copies: the camera target, the eye, the field of view and the constant.
constexpr u32 TARGET_COPY = 32, EYE_COPY = 48, FOV_COPY = 64, HANDLER_COPY = 80;

u32 step() { return psp_load_u32(reg(R_S5) + SCENE_REQUEST_CONTROLLER_STEP); }
void set_step(u32 step) { psp_store_u32(reg(R_S5) + SCENE_REQUEST_CONTROLLER_STEP, step); }
u32 event_state() { return psp_load_u32(GAME_SUB_PROGRESS_PTR); }
void black_args(u32 mode) {
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = 8;
  reg(R_A2) = mode;
}
void copy_words(u32 from, u32 to, u32 words) {
  for (u32 w = 0; w < words; ++w) psp_store_u32(reg(R_SP) + to + 4 * w, psp_load_u32(from + 4 * w));
}
// a0 = the area object in s3 and t9 its virtual table's word at `slot`, for the call.
u32 area_slot(u32 slot) {
  reg(R_A0) = reg(R_S3);
  reg(R_T9) = psp_load_u32(psp_load_u32(reg(R_S3)) + slot);
  return reg(R_T9);
}

}  // namespace

// The result list filled and the menu's bytes reset.
#define REFILL(N)                                                                                    \
  KIT_CALL_NOADDR_WITH(N##0, game_sub::table390_random_refill, psp_load_u32(GAME_SUB_PROGRESS_PTR)); \
  KIT_CALL_NOADDR_WITH(N##1, eboot::menu_state_bytes_reset, psp_load_u32(MENU_CONTEXT_PTR))

// 0x09a74df0 lobby_scene_char22_event: steps 0..5 set the event up behind a cover (dim, cover,
// flag the characters, destroy and make them anew, character 22 in motion 126, the own character
// placed, the camera set with request 87 and the voice, uncover); 100 runs it until its running
// byte clears (the result) or a skip press; 150..152 after a skip: the music out, the area's
// spawns (at most its limit + 1 entries), the markers, the uncover, the result; 200 the list
// screen; 300 and 301 cover and hand over with progress flag 64. Without character 22 the scene
// mode is dropped and the handler hands over at once, without the scene frame. A missing own
// character is left unplaced (its fields would be written at address 0). 96-byte frame: s0 (the
// spawn entries' base) +0, s1 (the entry's offset) +4, s2 (the entry) +8, s3 (the area object)
// +12, s4 (the own player object, fetched every call) +16, s5 (the controller) +20, s6 (the
// entries' limit) +24, ra +28, the camera target +32, the eye +48, the field of view +64, the
// constant +80. The spawn entry's body is 0x09a75334 and the loop's test 0x09a7536c; steps 152,
// 200, 300 and 301 start at 0x09a753f8, 0x09a75458, 0x09a75498 and 0x09a754bc; the exit is
// 0x09a75574 (a0 = s5), 0x09a75578 (the scene frame), 0x09a75580 (ra) and 0x09a75584 (the rest).
constexpr kit::frame_layout LOBBY_SCENE_CHAR22_EVENT_FRAME{
    96, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_RA, 28}}};
KIT_ENTRIES(lobby_scene_char22_event, inner(0x09a75334), inner(0x09a7536c), inner(0x09a753f8), inner(0x09a75458),
            inner(0x09a75498), inner(0x09a754bc), inner(0x09a75574), inner(0x09a75578), inner(0x09a75580),
            inner(0x09a75584));
KIT_BODY(lobby_scene_char22_event) {
  KIT_BEGIN(lobby_scene_char22_event);
  KIT_FRAME_OPEN(LOBBY_SCENE_CHAR22_EVENT_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR_WITH(1, eboot::player_table_get, psp_load_u32(PLAYER_MANAGER_PTR));
  reg(R_S4) = reg(R_V0);
  if (step() == 151) goto spawns;
  if (step() == 152) goto result;
  if (step() == 200) goto menu;
  if (step() == 300) goto cover;
  if (step() == 301) goto close;
  if (step() == 0) {
    reg(R_A1) = 0;
    reg(R_A2) = 8;
    reg(R_A3) = DIM_LEVEL;
    KIT_CALL_NOADDR_WITH(2, eboot::sound_request_object_d94, psp_load_u32(SOUND_MANAGER_PTR));
    black_args(COVER);
    KIT_CALL_NOADDR(3, eboot::screen_fade_start_black);
    psp_store_u8(reg(R_S5) + SCENE_REQUEST_CONTROLLER_SKIP, 0);
    set_step(1);
  } else if (step() == 1) {
    if (scene::fade_idle()) {
      KIT_CALL_NOADDR_WITH(4, lobby_chars_set_flag4, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
      set_step(2);
    }
  } else if (step() == 2) {
    KIT_CALL_NOADDR_WITH(5, lobby_chars_destroy_all, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
    set_step(3);
  } else if (step() == 3) {
    psp_store_u8(event_state() + GAME_SUB_PROGRESS_AREA_SOUND_GATE, EVENT_KIND_CHAR22);
    reg(R_A1) = psp_load_u16(game_state() + GAME_STATE_AREA_ID);
    KIT_CALL_NOADDR_WITH(6, lobby_chars_create, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
    reg(R_A1) = CHAR22_ID;
    KIT_CALL_NOADDR_WITH(7, lobby_char_find_id, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
    if (reg(R_V0) == 0) {
      psp_store_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE, 0);
      SCENE_HANDOVER(8, R_S5, 0, CHAR22_EVENT_MISSING_HANDLER, HANDLER_COPY);
      goto restore;
    }
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = 0;
    reg(R_A2) = CHAR22_MOTION;
    KIT_CALL_NOADDR(9, lobby_obj_set_motion);
    if (reg(R_S4) != 0) {
      psp_store_u32(reg(R_S4) + PLAYER_CHARACTER_POSITION_QUAD, OWN_X);
      psp_store_u32(reg(R_S4) + PLAYER_CHARACTER_Y, OWN_Y);
      psp_store_u32(reg(R_S4) + PLAYER_CHARACTER_Z, OWN_Z);
      for (u32 w = 0; w < 4; ++w)
        psp_store_u32(reg(R_S4) + PLAYER_CHARACTER_CORE_PREVIOUS + 4 * w,
                      psp_load_u32(reg(R_S4) + PLAYER_CHARACTER_POSITION_QUAD + 4 * w));
      psp_store_u16(reg(R_S4) + PLAYER_CHARACTER_YAW_TARGET, OWN_YAW);
      psp_store_u32(reg(R_S4) + PLAYER_CHARACTER_YAW, OWN_YAW);
      psp_store_u32(reg(R_S4) + PLAYER_CHARACTER_PRESENCE_ACTOR, 0);
    }
    psp_store_u32(event_state() + GAME_SUB_PROGRESS_EVENT_PHASE, 0);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR_WITH(10, eboot::camera_view_step_back, psp_load_u32(CAMERA_PTR));
    copy_words(CHAR22_EVENT_EVENT_EYE, EYE_COPY, 4);
    copy_words(CHAR22_EVENT_EVENT_TARGET, TARGET_COPY, 4);
    psp_store_u32(reg(R_SP) + FOV_COPY, EVENT_FOV);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = kit::add(reg(R_SP), EYE_COPY);
    reg(R_A2) = kit::add(reg(R_SP), TARGET_COPY);
    reg(R_A3) = kit::add(reg(R_SP), FOV_COPY);
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(11, eboot::camera_set_view);
    reg(R_A1) = EVENT_CAMERA;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR_WITH(12, eboot::camera_request, psp_load_u32(CAMERA_PTR));
    reg(R_A1) = VOICE_KIND;
    reg(R_A2) = VOICE_ID;
    reg(R_A3) = 1;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR_WITH(13, eboot::voice_op_by_t0, psp_load_u32(SOUND_MANAGER_PTR));
    set_step(4);
  } else if (step() == 4) {
    black_args(UNCOVER);
    KIT_CALL_NOADDR(14, eboot::screen_fade_start_black);
    set_step(5);
  } else if (step() == 5) {
    if (scene::fade_idle()) set_step(100);
  } else if (step() == 100) {
    if (psp_load_u8(event_state() + GAME_SUB_PROGRESS_EVENT_RUNNING) == 0) {
      REFILL(15);
      set_step(200);
    } else if ((psp_load_u32(PAD_PRESSED_WORD) & SKIP_BUTTON) != 0) {
      reg(R_A0) = reg(R_S5);
      KIT_CALL_NOADDR(16, ctl_skip_set);
      reg(R_A1) = EVENT_SLOT;
      reg(R_A2) = 8;
      KIT_CALL_NOADDR_WITH(17, eboot::sound_slot_fade_out, psp_load_u32(SOUND_MANAGER_PTR));
      black_args(COVER);
      KIT_CALL_NOADDR(18, eboot::screen_fade_start_black);
      set_step(150);
    }
  } else if (step() == 150) {
    if (scene::fade_idle()) {
      psp_store_u32(event_state() + GAME_SUB_PROGRESS_EVENT_PHASE, EVENT_SKIPPED);
      reg(R_A1) = EVENT_SLOT;
      KIT_CALL_NOADDR_WITH(19, eboot::sound_record_reset, psp_load_u32(SOUND_MANAGER_PTR));
      reg(R_A1) = 0;
      KIT_CALL_NOADDR_WITH(20, eboot::voice_toggle, psp_load_u32(SOUND_MANAGER_PTR));
      KIT_CALL_NOADDR_WITH(21, game_sub::managed_list_call_a, psp_load_u32(OBJECT_MANAGER_PTR));
      KIT_CALL_NOADDR_WITH(22, eboot::camera_effect_reset, psp_load_u32(CAMERA_PTR));
      set_step(151);
    }
  }
  goto exit_s5;

spawns:  // step 151: the area's spawn entries, asked anew for every entry, then the markers
  reg(R_S3) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);
  reg(R_S6) = psp_load_u8(game_state() + GAME_STATE_AREA_VARIANT);
  reg(R_S2) = 0;
  reg(R_S1) = 0;
  goto spawn_test;
spawn_entry:
  KIT_LABEL(0x09a75334);
  KIT_CALL_TO_NOADDR(23, area_slot(SPAWN_ENTRIES_SLOT));
  reg(R_S0) = reg(R_V0);
  reg(R_A1) = reg(R_S2) & 0xFF;
  KIT_CALL_TO_NOADDR(24, area_slot(SPAWN_VALUE_SLOT));
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = kit::add(reg(R_S0), reg(R_S1));
  KIT_CALL_NOADDR(25, game_sub::spawn_entry_make_objects);
  reg(R_S2) = kit::add(reg(R_S2), 1);
  reg(R_S1) = kit::add(reg(R_S1), SPAWN_ENTRY_BYTES);
spawn_test:
  KIT_LABEL(0x09a7536c);
  KIT_CALL_TO_NOADDR(26, area_slot(SPAWN_COUNT_SLOT));
  if (kit::slt(reg(R_S2), reg(R_V0)) != 0 && kit::slt(reg(R_S6), reg(R_S2)) == 0) goto spawn_entry;
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(27, game_sub::spawn_class1a_on_entity);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(28, game_sub::spawn_class01_on_entity);
  reg(R_A1) = CHAR22_ID;
  KIT_CALL_NOADDR_WITH(29, lobby_char_find_id, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(30, game_sub::spawn_class01_on_entity);
  }
  black_args(UNCOVER);
  KIT_CALL_NOADDR(31, eboot::screen_fade_start_black);
  set_step(152);
  goto exit_s5;

result:
  KIT_LABEL(0x09a753f8);  // step 152
  if (scene::fade_idle()) {
    REFILL(32);
    set_step(200);
  }
  goto exit_s5;

menu:
  KIT_LABEL(0x09a75458);  // step 200
  reg(R_A1) = 0;
  KIT_CALL_NOADDR_WITH(33, eboot::menu_player_list_update, psp_load_u32(MENU_CONTEXT_PTR));
  if ((reg(R_V0) & 0xFF) == 0) {
    set_step(300);
  } else {
    reg(R_A1) = 1;
    KIT_CALL_NOADDR_WITH(34, eboot::menu_screen_draw_d, psp_load_u32(MENU_CONTEXT_PTR));
  }
  goto exit_s5;

cover:
  KIT_LABEL(0x09a75498);  // step 300
  black_args(COVER);
  KIT_CALL_NOADDR(35, eboot::screen_fade_start_black);
  set_step(301);
  goto exit_s5;

close:
  KIT_LABEL(0x09a754bc);  // step 301
  if (scene::fade_idle()) {
    reg(R_A1) = 1;
    KIT_CALL_NOADDR_WITH(36, eboot::camera_view_step_back_entry, psp_load_u32(CAMERA_PTR));
    KIT_CALL_NOADDR_WITH(37, lobby_chars_set_flag4, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
    reg(R_A1) = SEEN_FLAG;
    KIT_CALL_NOADDR_WITH(38, eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR));
    SCENE_HANDOVER(39, R_S5, 0, CHAR22_EVENT_EVENT_END_HANDLER, HANDLER_COPY);
  }

exit_s5:
  KIT_LABEL(0x09a75574);
  reg(R_A0) = reg(R_S5);
  KIT_LABEL(0x09a75578);
  KIT_CALL_NOADDR(40, lobby_scene_frame_common);
restore:
  KIT_LABEL(0x09a75580);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a75584);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
