// The scene handler that opens a cycle of the lobby's five-slot activity: the characters made
// anew with the cycle's music, the pick screen, on a pick the random slot and the roll until the
// target is reached or skipped, then a white cover and the hand-over; backing out covers in
// black and hands over to the pick's own follow-up. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 SKIP_BUTTON = 0x0001;
constexpr u32 CYCLE_PHASE = 1, CYCLE_MOTION = 150;
constexpr u32 CYCLE_SLOT = 1, CYCLE_MUSIC = 6637, FULL_LEVEL = 127;
constexpr u32 PICK_CAMERA = 92;
constexpr u32 PICKED = 1, BACKED_OUT = 0xFFFFFFFFu;
constexpr u32 BACK_OUT_STEP = 2;

u32 step() { return psp_load_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP); }
void set_step(u32 step) { psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP, step); }
void fade_args(u32 frames, u32 mode) {
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = frames;
  reg(R_A2) = mode;
}
void slot_args(u32 frames) {
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = CYCLE_SLOT;
  reg(R_A2) = frames;
}

}  // namespace

// A skip press of this frame is noted.
#define NOTE_SKIP(N)                                               \
  if ((psp_load_u32(PAD_PRESSED_WORD) & SKIP_BUTTON) != 0) {       \
    reg(R_A0) = reg(R_S0);                                         \
    KIT_CALL_NOADDR(N, ctl_skip_set);                              \
  }

// 0x09a71a10 lobby_scene_pick_cycle: step 0 rebuilds the characters and starts the cycle's
// music, uncovering from black; step 1 resets the pick once uncovered; step 2 runs the pick
// screen (a pick rolls the slots, backing out goes to step 10); step 3 rolls until the target or
// a skip, then covers in white; step 4 hands over once covered (another handler after a skip);
// steps 10 and 11 cover in black and hand over to the back-out's handler at its step 2. Every
// call ends with the scene frame. 64-byte frame (its layout is this body's own): s0 (the
// controller) +8, ra +12, the constant copied to +16.
constexpr kit::frame_layout LOBBY_SCENE_PICK_CYCLE_FRAME{64, {{R_S0, 8}, {R_RA, 12}}};
KIT_BODY(lobby_scene_pick_cycle) {
  KIT_ENTER(lobby_scene_pick_cycle);
  KIT_FRAME_OPEN(LOBBY_SCENE_PICK_CYCLE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step() == 0) {
    reg(R_A1) = 0;
    KIT_CALL_NOADDR_WITH(1, eboot::voice_toggle, psp_load_u32(SOUND_MANAGER_PTR));
    KIT_CALL_NOADDR_WITH(2, lobby_chars_destroy_all, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
    reg(R_A1) = CYCLE_PHASE;
    KIT_CALL_NOADDR_WITH(3, game_sub::activity_phase_set, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    reg(R_A1) = psp_load_u16(game_state() + GAME_STATE_AREA_ID);
    KIT_CALL_NOADDR_WITH(4, lobby_chars_create, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
    KIT_CALL_NOADDR_WITH(5, game_sub::activity_flag101_clear, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    reg(R_A1) = CYCLE_MOTION;
    KIT_CALL_NOADDR_WITH(6, game_sub::activity_chars_set_motion, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    reg(R_A1) = FULL_LEVEL;
    reg(R_A2) = psp_load_u8(game_state() + GAME_STATE_SOUND_LEVEL);
    KIT_CALL_NOADDR_WITH(7, eboot::volume_from_setting, psp_load_u32(SOUND_MANAGER_PTR));
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = CYCLE_SLOT;
    reg(R_A2) = CYCLE_MUSIC;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(8, eboot::sound_slot_play);
    fade_args(8, 0);
    KIT_CALL_NOADDR(9, eboot::screen_fade_start_black);
    set_step(1);
  } else if (step() == 1) {
    if (scene::fade_idle()) {
      KIT_CALL_NOADDR_WITH(10, game_sub::activity_pick_reset, psp_load_u32(RANK_SKIP_OBJECT_PTR));
      set_step(2);
    }
  } else if (step() == 2) {
    KIT_CALL_NOADDR_WITH(11, game_sub::activity_pick_screen, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    if (reg(R_V0) == PICKED) {
      reg(R_A1) = 0;
      KIT_CALL_NOADDR_WITH(12, eboot::camera_view_step_back_entry, psp_load_u32(CAMERA_PTR));
      reg(R_A1) = PICK_CAMERA;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR_WITH(13, eboot::camera_request, psp_load_u32(CAMERA_PTR));
      KIT_CALL_NOADDR_WITH(14, game_sub::activity_random_slot_pick, psp_load_u32(RANK_SKIP_OBJECT_PTR));
      KIT_CALL_NOADDR_WITH(15, game_sub::activity_flag101_set, psp_load_u32(RANK_SKIP_OBJECT_PTR));
      KIT_CALL_NOADDR_WITH(16, game_sub::activity_roll_slots, psp_load_u32(RANK_SKIP_OBJECT_PTR));
      set_step(3);
    } else if (reg(R_V0) == BACKED_OUT) {
      set_step(10);
    }
  } else if (step() == 3) {
    NOTE_SKIP(17);
    KIT_CALL_NOADDR_WITH(18, game_sub::activity_target_reached, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    if ((reg(R_V0) & 0xFF) != 1) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(19, ctl_skip_get);
    }
    if ((reg(R_V0) & 0xFF) == 1) {
      fade_args(4, 1);
      KIT_CALL_NOADDR(20, eboot::screen_fade_start_white);
      slot_args(4);
      KIT_CALL_NOADDR(21, eboot::sound_slot_fade_out);
      set_step(4);
    }
  } else if (step() == 4) {
    NOTE_SKIP(22);
    if (scene::fade_idle()) {
      slot_args(0);
      KIT_CALL_NOADDR(23, eboot::sound_record_reset);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(24, ctl_skip_get);
      if ((reg(R_V0) & 0xFF) == 0) {
        SCENE_HANDOVER(25, R_S0, 0, CYCLE_END_HANDLER, 16);
      } else {
        SCENE_HANDOVER(26, R_S0, 0, CYCLE_SKIPPED_HANDLER, 16);
      }
    }
  } else if (step() == 10) {
    fade_args(8, 1);
    KIT_CALL_NOADDR(27, eboot::screen_fade_start_black);
    slot_args(8);
    KIT_CALL_NOADDR(28, eboot::sound_slot_fade_out);
    set_step(11);
  } else if (step() == 11) {
    if (scene::fade_idle()) {
      slot_args(0);
      KIT_CALL_NOADDR(29, eboot::sound_record_reset);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR_WITH(30, eboot::camera_view_step_back_entry, psp_load_u32(CAMERA_PTR));
      SCENE_HANDOVER(31, R_S0, BACK_OUT_STEP, BACK_OUT_HANDLER, 16);
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(32, lobby_scene_frame_common);
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
