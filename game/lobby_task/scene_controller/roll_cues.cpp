// The scene handler that plays out the activity's slot rolls: phase 2 with the characters in
// motion 151 and player action 2, the result music in sound slot 1, and a cue timeline that gives
// each occupied slot whose roll hit two sounds at its character and its mark, until the music
// ends or the player skips; then a white cover and the hand-over. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 SKIP_BUTTON = 0x0001;
constexpr u32 ROLL_PHASE = 2, ROLL_MOTION = 151, ROLL_ACTION = 2;
constexpr u32 LAST_SLOT_CAMERA = 83, ROLL_CAMERA = 82;
constexpr u32 RESULT_SLOT = 1, FULL_LEVEL = 127;
constexpr u32 NO_HIT_MUSIC = 6638, HIT_MUSIC = 6644;
constexpr u32 CLOSING_FRAME = 198, CLOSING_BANK = 3, CLOSING_SOUND = 69;
constexpr u32 FIRST_CUE_FRAME = 80, CUE_SPACING = 7, CUE_SLOTS = 5;
constexpr u32 CUE_BANK = 7, CUE_FIRST_SOUND = 116, CUE_SOUND_ODD = 53, CUE_SOUND_EVEN = 50;

u32 step() { return psp_load_u32(reg(R_S2) + SCENE_REQUEST_CONTROLLER_STEP); }
void set_step(u32 step) { psp_store_u32(reg(R_S2) + SCENE_REQUEST_CONTROLLER_STEP, step); }
u32 sound_manager() { return psp_load_u32(SOUND_MANAGER_PTR); }
void white_args(u32 mode) {
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = 4;
  reg(R_A2) = mode;
}
void result_slot_args() {
  reg(R_A0) = sound_manager();
  reg(R_A1) = RESULT_SLOT;
}
// a0..t3 of a sound effect request; the stack words are the caller's to write.
void effect_args(u32 bank, u32 sound, u32 flags, u32 t1, u32 t2, u32 t3) {
  reg(R_A0) = sound_manager();
  reg(R_A1) = bank;
  reg(R_A2) = sound;
  reg(R_A3) = 0;
  reg(R_T0) = flags;
  reg(R_T1) = t1;
  reg(R_T2) = t2;
  reg(R_T3) = t3;
}
// The slot of a cue frame of the timeline, or CUE_SLOTS when the frame has none.
u32 cue_slot(u32 frame) {
  if (kit::slt(frame, FIRST_CUE_FRAME) != 0) return CUE_SLOTS;
  const u32 offset = kit::sub(frame, FIRST_CUE_FRAME);
  if (offset % CUE_SPACING != 0 || offset / CUE_SPACING >= CUE_SLOTS) return CUE_SLOTS;
  return offset / CUE_SPACING;
}

}  // namespace

// 0x09a71e90 lobby_scene_roll_cues: a skip press is noted every frame; step 0 sets phase 2,
// motion 151, player action 2 and the camera, uncovering from white; step 1 starts the result
// music once uncovered; step 2 runs the cue timeline (frame 198 the closing sound, frames 80 +
// 7k the cue of slot k) until the music ends or a skip fades it, covering in white; step 3 stops
// the music and hands over once covered (another handler after a skip). Every call ends with the
// scene frame. 80-byte frame (its layout is this body's own): the stack arguments at +0..+8, the
// constant copied to +16, s0 (the slot's character) +60, s1 (the slot) +64, s2 (the controller)
// +68, s3 (the slot's second sound) +72, ra +76.
constexpr kit::frame_layout LOBBY_SCENE_ROLL_CUES_FRAME{
    80, {{R_S0, 60}, {R_S1, 64}, {R_S2, 68}, {R_S3, 72}, {R_RA, 76}}};
KIT_BODY(lobby_scene_roll_cues) {
  KIT_ENTER(lobby_scene_roll_cues);
  KIT_FRAME_OPEN(LOBBY_SCENE_ROLL_CUES_FRAME);
  reg(R_S2) = reg(R_A0);
  if ((psp_load_u32(PAD_PRESSED_WORD) & SKIP_BUTTON) != 0) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(1, ctl_skip_set);
  }
  if (step() == 0) {
    reg(R_A1) = ROLL_PHASE;
    KIT_CALL_NOADDR_WITH(2, game_sub::activity_phase_set, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    reg(R_A1) = ROLL_MOTION;
    KIT_CALL_NOADDR_WITH(3, game_sub::activity_chars_set_motion, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
    KIT_CALL_NOADDR_WITH(4, eboot::player_table_get, psp_load_u32(PLAYER_MANAGER_PTR));
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = ROLL_ACTION;
    KIT_CALL_NOADDR(5, gs_mark_then_vcall27);
    KIT_CALL_NOADDR_WITH(6, eboot::camera_effect_reset, psp_load_u32(CAMERA_PTR));
    reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_ROSTER_RECORDS + ROSTER_RECORD_SIZE * ROSTER_RECORD_LAST_MEMBER +
                            ROSTER_RECORD_STATE) ==
                        ROSTER_RECORD_STATE_JOINED
                    ? LAST_SLOT_CAMERA
                    : ROLL_CAMERA;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR_WITH(7, eboot::camera_request, psp_load_u32(CAMERA_PTR));
    white_args(0);
    KIT_CALL_NOADDR(8, eboot::screen_fade_start_white);
    set_step(1);
  } else if (step() == 1) {
    if (scene::fade_idle()) {
      psp_store_u32(reg(R_S2) + SCENE_REQUEST_CONTROLLER_COUNTDOWN, 0);
      reg(R_A1) = FULL_LEVEL;
      reg(R_A2) = psp_load_u8(game_state() + GAME_STATE_SOUND_LEVEL);
      KIT_CALL_NOADDR_WITH(9, eboot::volume_from_setting, psp_load_u32(SOUND_MANAGER_PTR));
      reg(R_S3) = reg(R_V0);  // the level, kept over the hit test
      KIT_CALL_NOADDR_WITH(10, game_sub::activity_any_roll_hit, psp_load_u32(RANK_SKIP_OBJECT_PTR));
      reg(R_A2) = (reg(R_V0) & 0xFF) == 0 ? NO_HIT_MUSIC : HIT_MUSIC;
      reg(R_A3) = reg(R_S3);
      reg(R_A0) = sound_manager();
      reg(R_A1) = RESULT_SLOT;
      reg(R_T0) = 0;
      KIT_CALL_NOADDR(11, eboot::sound_slot_play);
      set_step(2);
    }
  } else if (step() == 2) {
    psp_store_u32(reg(R_S2) + SCENE_REQUEST_CONTROLLER_COUNTDOWN,
                  kit::add(psp_load_u32(reg(R_S2) + SCENE_REQUEST_CONTROLLER_COUNTDOWN), 1));
    reg(R_S1) = cue_slot(psp_load_u32(reg(R_S2) + SCENE_REQUEST_CONTROLLER_COUNTDOWN));
    if (psp_load_u32(reg(R_S2) + SCENE_REQUEST_CONTROLLER_COUNTDOWN) == CLOSING_FRAME) {
      effect_args(CLOSING_BANK, CLOSING_SOUND, 0, 0, 0, 0);
      psp_store_u32(reg(R_SP), 0);
      KIT_CALL_NOADDR(12, eboot::sound_effect_request);
    } else if (reg(R_S1) < CUE_SLOTS) {
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR_WITH(13, game_sub::activity_slot_occupied, psp_load_u32(RANK_SKIP_OBJECT_PTR));
      if ((reg(R_V0) & 0xFF) != 1) goto end_test;
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR_WITH(14, game_sub::activity_roll_flag, psp_load_u32(RANK_SKIP_OBJECT_PTR));
      if ((reg(R_V0) & 0xFF) != 1) goto end_test;
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR_WITH(15, lobby_char_at, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
      reg(R_S0) = reg(R_V0);
      if (reg(R_S0) == 0) goto end_test;
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(16, eboot::model_draw_flags);
      effect_args(CUE_BANK, kit::add(CUE_FIRST_SOUND, reg(R_S1)), reg(R_V0), 1, 0, 0);
      psp_store_u32(reg(R_SP), 0);
      KIT_CALL_NOADDR(17, eboot::sound_effect_request);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR_WITH(18, eboot::random16, psp_load_u32(WORK_AREA_PTR));
      reg(R_S3) = (reg(R_V0) & 0x1) != 0 ? CUE_SOUND_ODD : CUE_SOUND_EVEN;
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(19, eboot::model_draw_flags);
      effect_args(CUE_BANK, reg(R_S3), reg(R_V0), 0, reg(R_S0) + GAME_ACTOR_POSITION, 2);
      psp_store_u32(reg(R_SP), 0);
      psp_store_u32(reg(R_SP) + 4, 0);
      psp_store_u32(reg(R_SP) + 8, 0);
      KIT_CALL_NOADDR(20, eboot::sound_effect_request_at);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR_WITH(21, game_sub::activity_slot_mark, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    }
  end_test:
    result_slot_args();
    KIT_CALL_NOADDR(22, eboot::sound_slot_busy);
    if ((reg(R_V0) & 0xFF) == 0) {
      result_slot_args();
      KIT_CALL_NOADDR(23, eboot::sound_record_reset);
      white_args(1);
      KIT_CALL_NOADDR(24, eboot::screen_fade_start_white);
      set_step(3);
    } else {
      reg(R_A0) = reg(R_S2);
      KIT_CALL_NOADDR(25, ctl_skip_get);
      if ((reg(R_V0) & 0xFF) == 1) {
        result_slot_args();
        reg(R_A2) = 4;
        KIT_CALL_NOADDR(26, eboot::sound_slot_fade_out);
        white_args(1);
        KIT_CALL_NOADDR(27, eboot::screen_fade_start_white);
        set_step(3);
      }
    }
  } else if (step() == 3) {
    if (!scene::fade_idle()) {
      result_slot_args();
      KIT_CALL_NOADDR(28, eboot::sound_slot_busy);
      if ((reg(R_V0) & 0xFF) == 0) {
        result_slot_args();
        KIT_CALL_NOADDR(29, eboot::sound_record_reset);
      }
    } else {
      result_slot_args();
      KIT_CALL_NOADDR(30, eboot::sound_record_reset);
      reg(R_A0) = reg(R_S2);
      KIT_CALL_NOADDR(31, ctl_skip_get);
      if ((reg(R_V0) & 0xFF) == 0) {
        SCENE_HANDOVER(32, R_S2, 0, ROLL_END_HANDLER, 16);
      } else {
        SCENE_HANDOVER(33, R_S2, 0, ROLL_SKIPPED_HANDLER, 16);
      }
    }
  }
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(34, lobby_scene_frame_common);
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
