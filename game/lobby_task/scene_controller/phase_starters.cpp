// The follow-ups of the three scene phases that an earlier sequence leaves in the controller's
// phase byte, and the two checks the idle handler runs every frame: the messages of two progress
// flags once the own character stands idle, and the sub-overlay's area-13 routine. Game thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// The LobbyContext's mode while a phase's follow-up runs.
constexpr u32 PHASE_MODE = 30;
// The follow-ups' member pointer constants in this overlay's data.
constexpr u32 PHASE1_STEP = 0, PHASE2_STEP = 10, PHASE3_STEP = 20;
constexpr u32 PHASE2_CAMERA = 80, PHASE3_CAMERA = 81;
// Progress flags whose lobby messages wait for the own character to stand idle.
constexpr u32 FLAG_A = 204, FLAG_A_MESSAGE = 12;
constexpr u32 FLAG_B = 203, FLAG_B_MESSAGE = 21;
constexpr u32 AREA_13 = 13;

// The LobbyContext is busy with the phase's mode and the skip request is withdrawn.
void mark_phase_mode(u32 controller) {
  const u32 context = psp_load_u32(LOBBY_OBJECT_PTR);
  psp_store_u8(context + LOBBY_CONTEXT_BUSY, 1);
  psp_store_u32(context + LOBBY_CONTEXT_MODE, PHASE_MODE);
  psp_store_u8(controller + SCENE_REQUEST_CONTROLLER_SKIP, 0);
}

void camera_request_args(u32 code) {
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = code;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}

void own_player_args() {
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
}

}  // namespace

// 0x09a79520 phase1_sequence_start: covers the screen in one frame and hands over to the phase-1
// follow-up at step 0. 32-byte frame: s0 (the controller) +8, ra +12, the constant at +20.
constexpr kit::frame_layout PHASE1_SEQUENCE_START_FRAME{32, {{R_S0, 8}, {R_RA, 12}}};
KIT_BODY(phase1_sequence_start) {
  KIT_ENTER(phase1_sequence_start);
  KIT_FRAME_OPEN(PHASE1_SEQUENCE_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(1, eboot::screen_fade_start_black);
  mark_phase_mode(reg(R_S0));
  SCENE_HANDOVER(2, R_S0, PHASE1_STEP, PHASE1_HANDLER, 20);
  KIT_FRAME_RETURN();
}

// 0x09a795c8 phase2_sequence_start: camera request 80, the own character shown by its flag and
// cleared fade byte, then the phase-2 follow-up at step 10. 32-byte frame: s0 (the controller)
// +4, s1 (the own player object) +8, ra +12, the constant at +20.
constexpr kit::frame_layout PHASE2_SEQUENCE_START_FRAME{32, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_BODY(phase2_sequence_start) {
  KIT_ENTER(phase2_sequence_start);
  KIT_FRAME_OPEN(PHASE2_SEQUENCE_START_FRAME);
  reg(R_S0) = reg(R_A0);
  own_player_args();
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S1) = reg(R_V0);
  camera_request_args(PHASE2_CAMERA);
  KIT_CALL_NOADDR(2, eboot::camera_request);
  mark_phase_mode(reg(R_S0));
  psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_OBJECT_FLAGS,
                psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_OBJECT_FLAGS) | PLAYER_CHARACTER_OBJECT_HIDDEN_4);
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_DRAW_ALPHA, 0);
  SCENE_HANDOVER(3, R_S0, PHASE2_STEP, PHASE2_HANDLER, 20);
  KIT_FRAME_RETURN();
}

// 0x09a796b0 phase3_sequence_start: camera request 81, then the phase-3 follow-up at step 20.
// 32-byte frame: s0 (the controller) +8, ra +12, the constant at +20.
constexpr kit::frame_layout PHASE3_SEQUENCE_START_FRAME{32, {{R_S0, 8}, {R_RA, 12}}};
KIT_BODY(phase3_sequence_start) {
  KIT_ENTER(phase3_sequence_start);
  KIT_FRAME_OPEN(PHASE3_SEQUENCE_START_FRAME);
  reg(R_S0) = reg(R_A0);
  camera_request_args(PHASE3_CAMERA);
  KIT_CALL_NOADDR(1, eboot::camera_request);
  mark_phase_mode(reg(R_S0));
  SCENE_HANDOVER(2, R_S0, PHASE3_STEP, PHASE3_HANDLER, 20);
  KIT_FRAME_RETURN();
}

// 0x09a79778 pending_flag_messages_post: once no fade runs and the own character stands in
// action (0, 0), (0, 1) or (0, 2), each of progress flags 204 and 203 that is set is cleared and
// its lobby message posted, 204's first. 16-byte frame: s0 (the own player object) +8, ra +12.
constexpr kit::frame_layout PENDING_FLAG_MESSAGES_POST_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_BODY(pending_flag_messages_post) {
  KIT_ENTER(pending_flag_messages_post);
  KIT_FRAME_OPEN(PENDING_FLAG_MESSAGES_POST_FRAME);
  if (!scene::fade_idle()) goto leave;
  own_player_args();
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) == 0) goto leave;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::actor_byte_pair_equals);
  if ((reg(R_V0) & 0xFF) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(3, eboot::actor_byte_pair_equals);
    if ((reg(R_V0) & 0xFF) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      reg(R_A2) = 2;
      KIT_CALL_NOADDR(4, eboot::actor_byte_pair_equals);
      if ((reg(R_V0) & 0xFF) == 0) goto leave;
    }
  }
  reg(R_A0) = game_state();
  reg(R_A1) = FLAG_A;
  KIT_CALL_NOADDR(5, eboot::progress_flag_test);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = game_state();
    reg(R_A1) = FLAG_A;
    KIT_CALL_NOADDR(6, eboot::progress_flag_clear);
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = FLAG_A_MESSAGE;
    KIT_CALL_NOADDR(7, lobby_post_msg);
  }
  reg(R_A0) = game_state();
  reg(R_A1) = FLAG_B;
  KIT_CALL_NOADDR(8, eboot::progress_flag_test);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = game_state();
    reg(R_A1) = FLAG_B;
    KIT_CALL_NOADDR(9, eboot::progress_flag_clear);
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = FLAG_B_MESSAGE;
    KIT_CALL_NOADDR(10, lobby_post_msg);
  }
leave:
  KIT_FRAME_RETURN();
}

// 0x09a798c0 area13_frame_update: the sub-overlay's area-13 routine, while no fade runs and the
// lobby is in area 13. 16-byte frame: ra +12.
constexpr kit::frame_layout AREA13_FRAME_UPDATE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(area13_frame_update) {
  KIT_ENTER(area13_frame_update);
  KIT_FRAME_OPEN(AREA13_FRAME_UPDATE_FRAME);
  if (scene::fade_idle() && psp_load_u16(game_state() + GAME_STATE_AREA_ID) == AREA_13) {
    reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);
    KIT_CALL_NOADDR(1, game_sub::area13_state_update);
  }
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
