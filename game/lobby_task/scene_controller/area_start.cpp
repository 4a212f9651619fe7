// The area start phase of the lobby scene: step 0 brings the freshly loaded area to life
// (players, lobby characters, camera and menu, the parked fade, the music, the opening fade) and
// hands over at once in the special areas and events; step 1 runs the lobby for a frame while the
// fade runs, then switches to the next phase. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/player_manager.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/eboot/screen_fade.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 AREA_ROSTER = 13;  // the area whose roster mode picks a phase of its own
constexpr u32 AREA_CHECKS = 46;  // the area whose check-menu flags pick one
constexpr u32 AREA_EVENT_B = 139;
constexpr u32 AREA_EVENT_A = 66;
constexpr u32 CHECK_MENU_OPEN = 0x02;  // in GameState CHECK_MENU_CLOSED
constexpr u32 CHECK_SOUND_CONDITION = 95;
constexpr u32 EXTRA_ENTRY = 1;  // the FileCache entry of the area's extra file
constexpr u32 START_DELAY = 20;
constexpr u32 FADE_FRAMES = 16;
constexpr u32 NO_MUSIC = 0xFFFF;

// The 64-byte frame: the phase constant's copy at +16, s0 (the controller) at +48, s1 (the
// area) at +52, ra at +60.
constexpr u32 PHASE_COPY = 16;

u32 lobby() { return psp_load_u32(LOBBY_OBJECT_PTR); }
u32 music() { return psp_load_u32(SOUND_OBJECT_PTR); }
u32 fade() { return psp_load_u32(SCREEN_FADE_PTR); }

}  // namespace

// 0x09a6d7e0 scene_phase_area_start: a0 the controller; step 0 and step 1, any other step
// nothing.
constexpr kit::frame_layout SCENE_PHASE_AREA_START_FRAME{64, {{R_RA, 60}, {R_S1, 52}, {R_S0, 48}}};
KIT_ENTRIES(scene_phase_area_start, inner(0x09a6d810), inner(0x09a6dd18));
KIT_BODY(scene_phase_area_start) {
  KIT_BEGIN(scene_phase_area_start);
  KIT_FRAME_OPEN(SCENE_PHASE_AREA_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = psp_load_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP);
  if (reg(R_V0) == 1) goto step1;
  if (reg(R_V0) != 0) goto leave;

  KIT_LABEL(0x09a6d810);  // step 0
  reg(R_S1) = psp_load_u16(game_state() + GAME_STATE_AREA_ID);
  psp_store_u16(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_NUMBER, reg(R_S1));
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::area_ambience_start);
  if (reg(R_S1) == AREA_ROSTER) {
    reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    KIT_CALL_NOADDR(2, game_sub::area13_setup);
  }
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(3, eboot::players_create);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, eboot::players_enter_area);
  {
    const u32 entry = psp_load_u32(FILE_CACHE_PTR) + FILE_CACHE_ENTRY_SIZE * EXTRA_ENTRY;
    const u32 buffer = psp_load_u32(entry + FILE_CACHE_ENTRY_BUFFER);
    if ((psp_load_u16(entry + FILE_CACHE_ENTRY_FLAGS) & FILE_CACHE_ENTRY_LOADED) != 0 && buffer != 0) {
      psp_store_u32(psp_load_u32(psp_load_u32(PLAYER_MANAGER_PTR) + PLAYER_MANAGER_SLOTS) + PLAYER_CHARACTER_FILE, buffer);
    }
  }
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(5, eboot::players_step_a);
  psp_store_u16(lobby() + LOBBY_CONTEXT_END_DELAY, START_DELAY);
  psp_store_u32(lobby() + LOBBY_CONTEXT_MODE, 0);
  psp_store_u8(lobby() + LOBBY_CONTEXT_BUSY, 0);
  reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(6, lobby_chars_create);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  KIT_CALL_NOADDR(7, eboot::camera_follow_player_reset);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(8, eboot::menu_context_player_reset);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(9, eboot::menu_record_cursor_reset);
  if (psp_load_u32(fade() + SCREEN_FADE_STATE) == 0) {
    psp_store_u32(fade() + SCREEN_FADE_STATE, psp_load_u32(fade() + SCREEN_FADE_PARKED_STATE));
  }
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  KIT_CALL_NOADDR(10, eboot::state_word_168712_clear);
  psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_REQUESTS, 0);
  if (reg(R_S1) == AREA_ROSTER) {
    reg(R_V0) = psp_load_u32(game_state() + GAME_STATE_ROSTER_MODE);
    if (reg(R_V0) == 3) {
      SCENE_HANDOVER(11, R_S0, 0, ROSTER_PHASE_3, PHASE_COPY)
      goto leave;
    }
    if (reg(R_V0) == 2) {
      SCENE_HANDOVER(12, R_S0, 0, ROSTER_PHASE_2, PHASE_COPY)
      goto leave;
    }
  } else if (reg(R_S1) == AREA_CHECKS) {
    reg(R_A0) = psp_load_u32(GAME_SUB_PROGRESS_PTR);
    KIT_CALL_NOADDR(13, game_sub::area46_state_flags);
    if ((reg(R_V0) & 0xFFFF) != 0) {
      if ((psp_load_u16(game_state() + GAME_STATE_CHECK_MENU_CLOSED) & CHECK_MENU_OPEN) == 0) {
        reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
        reg(R_A1) = CHECK_SOUND_CONDITION;
        KIT_CALL_NOADDR(14, game_sub::id_condition_checks);
        if ((reg(R_V0) & 0xFF) == 1) {
          reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
          reg(R_A1) = 9;
          reg(R_A2) = 6457;
          reg(R_A3) = 0;
          reg(R_T0) = 0;
          KIT_CALL_NOADDR(15, eboot::sound_record_update);
        }
      }
      SCENE_HANDOVER(16, R_S0, 0, CHECKS_PHASE, PHASE_COPY)
      goto leave;
    }
  }
  // The area's music: the playing one faded to its parameter, or the wanted one queued.
  reg(R_A0) = music();
  KIT_CALL_NOADDR(17, eboot::sound_record_halfword8_get);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = music();
  KIT_CALL_NOADDR(18, eboot::sound_record_halfword12_equals);
  if ((reg(R_V0) & 0xFF) != 0) {
    reg(R_A0) = music();
    KIT_CALL_NOADDR(19, eboot::sound_record_word16_get);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = 0;
    reg(R_A2) = 16;
    KIT_CALL_NOADDR(20, eboot::music_player_request);
  } else {
    reg(R_A0) = music();
    reg(R_A1) = NO_MUSIC;
    KIT_CALL_NOADDR(21, eboot::sound_record_halfword12_equals);
    if ((reg(R_V0) & 0xFF) == 0) {
      reg(R_A0) = music();
      KIT_CALL_NOADDR(22, eboot::sound_record_word16_get);
      kit::save(R_V0, 0);  // the parameter, below the frame's copies
      reg(R_A0) = music();
      KIT_CALL_NOADDR(23, eboot::sound_record_halfword12_get);
      reg(R_A2) = reg(R_V0);
      kit::restore(R_A3, 0);
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(24, eboot::sound_request_queue);
    }
    reg(R_A0) = music();
    KIT_CALL_NOADDR(25, eboot::sound_record_halfword12_get);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = music();
    KIT_CALL_NOADDR(26, eboot::sound_record_halfword8_set);
  }
  reg(R_A0) = fade();
  reg(R_A1) = FADE_FRAMES;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(27, eboot::screen_fade_start_black);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(28, eboot::player_table_get);
  reg(R_A0) = reg(R_V0);
  KIT_CALL_NOADDR(29, game_sub::player_managed_object_attach);
  if (reg(R_S1) == AREA_EVENT_B) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(30, lobby_event_idle);
    if (reg(R_V0) == 1 && psp_load_u8(reg(R_S0) + SCENE_REQUEST_CONTROLLER_PHASE) == 2) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(31, event_start_kind2);
      goto leave;
    }
  } else if (reg(R_S1) == AREA_EVENT_A) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(32, lobby_event_idle);
    if (reg(R_V0) == 1) {
      if (psp_load_u8(reg(R_S0) + SCENE_REQUEST_CONTROLLER_PHASE) == 3) {
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(33, event_start_kind3);
        goto leave;
      }
      if (psp_load_u8(reg(R_S0) + SCENE_REQUEST_CONTROLLER_PHASE) == 1) {
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(34, event_start_kind1);
        goto leave;
      }
    }
  }
  psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP,
                kit::add(psp_load_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP), 1));
  goto leave;

step1:
  KIT_LABEL(0x09a6dd18);  // step 1: the lobby runs while the fade does
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(35, lobby_scene_idle);
  if (!scene::fade_idle()) goto leave;
  psp_store_u8(lobby() + LOBBY_CONTEXT_BUSY, 0);
  SCENE_HANDOVER(36, R_S0, 0, AREA_START_NEXT_PHASE, PHASE_COPY)
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
