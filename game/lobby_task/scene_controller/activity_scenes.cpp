// Scene handlers around the lobby's activity: the slot fee check, the two jingle intros with
// their reduced frame, and the respawn of the own character and the lobby characters behind a
// black cover. Game thread only.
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

constexpr u32 COVER = 1, UNCOVER = 0;
constexpr u32 REFUSED_ACTION = 1;
constexpr u32 JINGLE_SLOT = 1, MUSIC_SLOT = 0;
constexpr u32 FULL_LEVEL = 127;
constexpr u32 INTRO_MODE = 39;
constexpr u32 TARGET_INTRO_PHASE = 4, JINGLE_INTRO_PHASE = 5;
constexpr u32 TARGET_INTRO_JINGLE = 6640, JINGLE_INTRO_JINGLE = 6639;
constexpr u32 TARGET_INTRO_CAMERA = 89, JINGLE_INTRO_CAMERA = 85;
constexpr u32 TARGET_INTRO_FLAG = 51;
constexpr u32 RESPAWN_JINGLE = 6642;
// Where the own character comes back: x 5035.0, y 0.0, z 5150.0, facing 0.
constexpr u32 RESPAWN_X = 0x459D5800, RESPAWN_Z = 0x45A0F000;
constexpr u32 MARK_ALL_COUNT = 3;

u32 step() { return psp_load_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP); }
void set_step(u32 step) { psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP, step); }
void fade_args(u32 frames, u32 mode) {
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = frames;
  reg(R_A2) = mode;
}
void sound_args(u32 slot) {
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = slot;
}
void camera_args(u32 code) {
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

// The text of the lobby message whose id is at ID, posted to the menu's request ring.
#define POST_MESSAGE(N, ID)                                   \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                 \
  reg(R_A1) = psp_load_u16(ID);                               \
  KIT_CALL_NOADDR(N##0, lobby_msg_text);                      \
  reg(R_A1) = reg(R_V0);                                      \
  KIT_CALL_NOADDR_WITH(N##1, eboot::ui_request_push_word, psp_load_u32(MENU_CONTEXT_PTR))

// The jingle's level from the volume setting, into v0.
#define JINGLE_LEVEL(N)                                              \
  reg(R_A1) = FULL_LEVEL;                                            \
  reg(R_A2) = psp_load_u8(game_state() + GAME_STATE_SOUND_LEVEL);    \
  KIT_CALL_NOADDR_WITH(N, eboot::volume_from_setting, psp_load_u32(SOUND_MANAGER_PTR))

// 0x09a71740 lobby_scene_slot_fee_check: once the player's action is over, the slots in state 3
// are counted and their fee compared with the balance: nothing to pay for or too little posts a
// message and plays action 7 (steps 10, 11) before one hand-over; enough covers the screen and
// fades the music before the other (steps 2, 3). The fee is only compared. Every call ends with
// the scene frame. 32-byte frame (its layout is this body's own): s0 (the controller) +8, ra
// +12, the constant copied to +16.
constexpr kit::frame_layout LOBBY_SCENE_SLOT_FEE_CHECK_FRAME{32, {{R_S0, 8}, {R_RA, 12}}};
KIT_BODY(lobby_scene_slot_fee_check) {
  KIT_ENTER(lobby_scene_slot_fee_check);
  KIT_FRAME_OPEN(LOBBY_SCENE_SLOT_FEE_CHECK_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step() == 0) {
    KIT_CALL_NOADDR_WITH(1, game_sub::activity_action_busy, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    if ((reg(R_V0) & 0xFF) == 0) {
      psp_store_u8(reg(R_S0) + SCENE_REQUEST_CONTROLLER_SKIP, 0);
      set_step(1);
    }
  } else if (step() == 1) {
    KIT_CALL_NOADDR_WITH(2, game_sub::activity_state3_slot_count, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    if (reg(R_V0) == 0) {
      POST_MESSAGE(3, NO_SLOT_MESSAGE);
      set_step(10);
    } else {
      reg(R_A1) = reg(R_V0);
      KIT_CALL_NOADDR_WITH(4, game_sub::slot_fee_for_count, psp_load_u32(RANK_SKIP_OBJECT_PTR));
      if (kit::slt(psp_load_u32(game_state() + GAME_STATE_BALANCE), reg(R_V0)) != 0) {
        POST_MESSAGE(5, LOW_BALANCE_MESSAGE);
        set_step(10);
      } else {
        set_step(2);
      }
    }
  } else if (step() == 2) {
    fade_args(8, COVER);
    KIT_CALL_NOADDR(6, eboot::screen_fade_start_black);
    sound_args(MUSIC_SLOT);
    reg(R_A2) = 8;
    KIT_CALL_NOADDR(7, eboot::sound_slot_fade_out);
    set_step(3);
  } else if (step() == 3) {
    if (scene::fade_idle()) {
      sound_args(MUSIC_SLOT);
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(8, eboot::sound_slot_set_flag);
      SCENE_HANDOVER(9, R_S0, 0, FEE_PAID_HANDLER, 16);
    }
  } else if (step() == 10) {
    own_player_args();
    KIT_CALL_NOADDR(10, eboot::player_table_get);
    psp_store_u32(reg(R_SP) + 16, reg(R_V0));  // the player, kept over the camera's call
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(11, eboot::camera_view_step_back_entry);
    reg(R_A0) = psp_load_u32(reg(R_SP) + 16);
    reg(R_A1) = REFUSED_ACTION;
    KIT_CALL_NOADDR(12, gs_mark_then_vcall27);
    set_step(11);
  } else if (step() == 11) {
    KIT_CALL_NOADDR_WITH(13, game_sub::activity_action_busy, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    if ((reg(R_V0) & 0xFF) == 0) {
      psp_store_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE, 0);
      SCENE_HANDOVER(14, R_S0, 0, FEE_REFUSED_HANDLER, 16);
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(15, lobby_scene_frame_common);
  KIT_FRAME_RETURN();
}

// Steps 0 and 1 of the intros: the scene mode, the activity's PHASE, the uncover, the jingle
// (START, which numbers its own calls N##0..), camera CAMERA, the flag cleared and the voice
// layer toggled now and again two frames on, while the uncover runs.
#define INTRO_START(N, PHASE, START, CAMERA)                                                          \
  if (step() == 0) {                                                                                  \
    psp_store_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE, INTRO_MODE);                   \
    psp_store_u8(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_BUSY, 1);                             \
    reg(R_A1) = (PHASE);                                                                              \
    KIT_CALL_NOADDR_WITH(N##1, game_sub::activity_phase_set, psp_load_u32(RANK_SKIP_OBJECT_PTR));     \
    fade_args(16, UNCOVER);                                                                           \
    KIT_CALL_NOADDR(N##2, eboot::screen_fade_start_black);                                            \
    START(N##3);                                                                                      \
    camera_args(CAMERA);                                                                              \
    KIT_CALL_NOADDR(N##4, eboot::camera_request);                                                     \
    KIT_CALL_NOADDR_WITH(N##5, game_sub::activity_flag101_clear, psp_load_u32(RANK_SKIP_OBJECT_PTR)); \
    sound_args(0);                                                                                    \
    KIT_CALL_NOADDR(N##6, eboot::voice_toggle);                                                       \
    psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_COUNTDOWN, 2);                                 \
    set_step(1);                                                                                      \
  } else if (step() == 1) {                                                                           \
    psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_COUNTDOWN,                                     \
                  kit::sub(psp_load_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_COUNTDOWN), 1));         \
    if (psp_load_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_COUNTDOWN) == 0) {                          \
      sound_args(0);                                                                                  \
      KIT_CALL_NOADDR(N##7, eboot::voice_toggle);                                                     \
    }                                                                                                 \
    if (scene::fade_idle()) set_step(2);                                                              \
  }

// The target intro's jingle: 6640 in slot 1 at the setting's level.
#define TARGET_JINGLE(N)                               \
  JINGLE_LEVEL(N##0);                                  \
  reg(R_A3) = reg(R_V0);                               \
  sound_args(JINGLE_SLOT);                             \
  reg(R_A2) = TARGET_INTRO_JINGLE;                     \
  reg(R_T0) = 0;                                       \
  KIT_CALL_NOADDR(N##1, eboot::sound_slot_play)

// The jingle intro's: 6639 in slot 1 at its category's level.
#define CATEGORY_JINGLE(N)                             \
  sound_args(JINGLE_SLOT);                             \
  reg(R_A2) = JINGLE_INTRO_JINGLE;                     \
  KIT_CALL_NOADDR(N, eboot::sound_play_by_category)

// 0x09a730a8 lobby_scene_intro_target_sequence: the intro into the lobby that waits for the
// activity's target; then a black cover with slot 1 faded out, and once covered the camera
// effects reset, slot 1 reset, progress flag 51 and the hand-over. Every call ends with the
// reduced frame. 32-byte frame: s0 (the controller) +8, ra +12, the constant copied to +20.
constexpr kit::frame_layout LOBBY_SCENE_INTRO_TARGET_SEQUENCE_FRAME{32, {{R_S0, 8}, {R_RA, 12}}};
KIT_BODY(lobby_scene_intro_target_sequence) {
  KIT_ENTER(lobby_scene_intro_target_sequence);
  KIT_FRAME_OPEN(LOBBY_SCENE_INTRO_TARGET_SEQUENCE_FRAME);
  reg(R_S0) = reg(R_A0);
  INTRO_START(1, TARGET_INTRO_PHASE, TARGET_JINGLE, TARGET_INTRO_CAMERA)
  else if (step() == 2) {
    KIT_CALL_NOADDR_WITH(2, game_sub::activity_target_reached, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    if ((reg(R_V0) & 0xFF) == 1) {
      fade_args(8, COVER);
      KIT_CALL_NOADDR(3, eboot::screen_fade_start_black);
      sound_args(JINGLE_SLOT);
      reg(R_A2) = 8;
      KIT_CALL_NOADDR(4, eboot::sound_slot_fade_out);
      set_step(3);
    }
  } else if (step() == 3) {
    if (scene::fade_idle()) {
      KIT_CALL_NOADDR_WITH(5, eboot::camera_effect_reset, psp_load_u32(CAMERA_PTR));
      sound_args(JINGLE_SLOT);
      KIT_CALL_NOADDR(6, eboot::sound_record_reset);
      reg(R_A1) = TARGET_INTRO_FLAG;
      KIT_CALL_NOADDR_WITH(7, eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR));
      SCENE_HANDOVER(8, R_S0, 0, TARGET_INTRO_HANDLER, 20);
    }
  }
  SCENE_REDUCED_FRAME(9);
  KIT_FRAME_RETURN();
}

// 0x09a733b0 lobby_scene_intro_jingle_sequence: the intro into the lobby that waits for its
// jingle to end; then slot 1 reset and a black cover, and once covered the hand-over. Every call
// ends with the reduced frame. 32-byte frame as the target intro's.
constexpr kit::frame_layout LOBBY_SCENE_INTRO_JINGLE_SEQUENCE_FRAME{32, {{R_S0, 8}, {R_RA, 12}}};
KIT_BODY(lobby_scene_intro_jingle_sequence) {
  KIT_ENTER(lobby_scene_intro_jingle_sequence);
  KIT_FRAME_OPEN(LOBBY_SCENE_INTRO_JINGLE_SEQUENCE_FRAME);
  reg(R_S0) = reg(R_A0);
  INTRO_START(1, JINGLE_INTRO_PHASE, CATEGORY_JINGLE, JINGLE_INTRO_CAMERA)
  else if (step() == 2) {
    sound_args(JINGLE_SLOT);
    KIT_CALL_NOADDR(2, eboot::sound_slot_busy);
    if ((reg(R_V0) & 0xFF) == 0) {
      sound_args(JINGLE_SLOT);
      KIT_CALL_NOADDR(3, eboot::sound_record_reset);
      fade_args(8, COVER);
      KIT_CALL_NOADDR(4, eboot::screen_fade_start_black);
      set_step(3);
    }
  } else if (step() == 3) {
    if (scene::fade_idle()) {
      SCENE_HANDOVER(5, R_S0, 0, JINGLE_INTRO_HANDLER, 20);
    }
  }
  SCENE_REDUCED_FRAME(9);
  KIT_FRAME_RETURN();
}

// 0x09a72da0 lobby_scene_respawn_sequence: jingle 6642 in slot 1 played out, a black cover, and
// behind it the music back, the own character reset at its respawn point and the lobby
// characters made anew for the area; uncovered, the marks cleared, every character marked when
// three or more slots are in state 3, and the hand-over. Every call ends with the scene frame.
// 32-byte frame: s0 (the own player object) +4, s1 (the controller) +8, ra +12, the constant
// copied to +20.
constexpr kit::frame_layout LOBBY_SCENE_RESPAWN_SEQUENCE_FRAME{32, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_BODY(lobby_scene_respawn_sequence) {
  KIT_ENTER(lobby_scene_respawn_sequence);
  KIT_FRAME_OPEN(LOBBY_SCENE_RESPAWN_SEQUENCE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_V1) = psp_load_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_STEP);
  if (reg(R_V1) == 0) {
    KIT_CALL_NOADDR_WITH(1, game_sub::game_state_byte_69936_set, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    JINGLE_LEVEL(2);
    reg(R_A3) = reg(R_V0);
    sound_args(JINGLE_SLOT);
    reg(R_A2) = RESPAWN_JINGLE;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(3, eboot::sound_slot_play);
    psp_store_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_STEP, 1);
  } else if (reg(R_V1) == 1) {
    sound_args(JINGLE_SLOT);
    KIT_CALL_NOADDR(4, eboot::sound_slot_busy);
    if ((reg(R_V0) & 0xFF) == 0) {
      sound_args(JINGLE_SLOT);
      KIT_CALL_NOADDR(5, eboot::sound_record_reset);
      fade_args(8, COVER);
      KIT_CALL_NOADDR(6, eboot::screen_fade_start_black);
      psp_store_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_STEP, 2);
    }
  } else if (reg(R_V1) == 2) {
    if (scene::fade_idle()) {
      sound_args(MUSIC_SLOT);
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(7, eboot::sound_slot_set_flag);
      sound_args(MUSIC_SLOT);
      reg(R_A2) = 8;
      KIT_CALL_NOADDR(8, eboot::sound_slot_fade_in);
      own_player_args();
      KIT_CALL_NOADDR(9, eboot::player_table_get);
      reg(R_S0) = reg(R_V0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(10, lobby_actor_restart);
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD, RESPAWN_X);
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_Y, 0);
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_Z, RESPAWN_Z);
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD + 12, 0);  // the quad's w: POSITION_QUAD is x, y, z, w
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_SPOT, 0);
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, 0);
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_YAW, 0);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR_WITH(11, game_sub::activity_phase_set, psp_load_u32(RANK_SKIP_OBJECT_PTR));
      KIT_CALL_NOADDR_WITH(12, lobby_chars_destroy_all, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
      KIT_CALL_NOADDR_WITH(13, game_sub::activity_prepare, psp_load_u32(RANK_SKIP_OBJECT_PTR));
      reg(R_A1) = psp_load_u16(game_state() + GAME_STATE_AREA_ID);
      KIT_CALL_NOADDR_WITH(14, lobby_chars_create, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
      KIT_CALL_NOADDR_WITH(15, eboot::camera_effect_reset, psp_load_u32(CAMERA_PTR));
      fade_args(8, UNCOVER);
      KIT_CALL_NOADDR(16, eboot::screen_fade_start_black);
      psp_store_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_STEP, 3);
    }
  } else if (reg(R_V1) == 3) {
    if (scene::fade_idle()) {
      psp_store_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE, 0);
      KIT_CALL_NOADDR_WITH(17, game_sub::activity_marks_clear, psp_load_u32(RANK_SKIP_OBJECT_PTR));
      psp_store_u8(reg(R_S1) + SCENE_REQUEST_CONTROLLER_SKIP, 0);
      KIT_CALL_NOADDR_WITH(18, eboot::area_marks_clear, psp_load_u32(AREA_MANAGER_PTR));
      KIT_CALL_NOADDR_WITH(19, eboot::area_current_check, psp_load_u32(AREA_MANAGER_PTR));
      KIT_CALL_NOADDR_WITH(20, game_sub::activity_state3_slot_count, psp_load_u32(RANK_SKIP_OBJECT_PTR));
      if (kit::slt(reg(R_V0), MARK_ALL_COUNT) == 0) {
        KIT_CALL_NOADDR_WITH(21, lobby_chars_mark_all, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
      }
      SCENE_HANDOVER(22, R_S1, 0, RESPAWN_HANDLER, 20);
    }
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(23, lobby_scene_frame_common);
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
