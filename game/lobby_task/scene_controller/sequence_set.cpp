// The scene handler that holds six scripted lobby sequences in one step space, chosen by the entry
// step it is handed (0, 10, 20, 30, 40, 50): the own character placed, a fixed camera view, covers
// and uncovers, a short conversation with character 8, the saved equipment restored, timers, and
// the mode requests and hand-overs at their ends. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/scene_request_controller.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// COVER and UNCOVER travel in a2 of the black fade and FADE_FRAMES in a1. The two sound calls of
// sequences 40 and 50 take the same 16, so a change to it moves picture and sound together.
constexpr u32 COVER = 1, UNCOVER = 0, FADE_FRAMES = 16;
// The own character's spot: x 2340.0, y 0.0, z 640.0.
constexpr u32 SPOT_X = 0x45124000, SPOT_Z = 0x44200000;
// Both values need all sixteen bits: 0xC001 goes unsigned into the halfword target and,
// zero-extended, into the 32-bit yaw.
constexpr u32 HEADING_AWAY = 0xC001, HEADING_BACK = 0x4000;
constexpr u32 SEQUENCE0_MOTION = 29, SEQUENCE20_MOTION = 28, SEQUENCE50_MOTION = 0;
constexpr u32 VIEW_FOV = 0x3F449809;  // 0.7679449, 44 degrees
constexpr u32 TALK_CHARACTER = 8, TALK_PAGE = 86;
// Slot 0 lies outside this range on purpose of the loop in step 6: slots 1 to 5 are emptied and
// slot 0 keeps its value.
constexpr u32 KEPT_SLOTS_FIRST = 1, KEPT_SLOTS_LAST = 5, NO_SLOT = 0xFFFF;
constexpr u32 VOICE_VALUE_A = 120, VOICE_VALUE_B = 4;
constexpr u32 SEQUENCE0_MODE_ARGUMENT = 3, SEQUENCE10_MODE_ARGUMENT = 2;
constexpr u32 SEQUENCE0_PHASE = 2, SEQUENCE10_PHASE = 3;
constexpr u32 SEQUENCE_FLAG = 2;
// The camera wait goes on for exactly this answer; 0, 2 or another value ends it.
constexpr u32 VIEW_STILL_PLAYING = 1;
// The frame's copies: the camera eye, its target, the field of view and the constant.
constexpr u32 EYE_COPY = 16, TARGET_COPY = 32, FOV_COPY = 48, HANDLER_COPY = 64;

// Reads the controller through s1, so s1 must be set first. The value comes from memory at each
// use, which is why the shared branches can ask again which of their steps they are in.
u32 step() { return psp_load_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_STEP); }
void set_step(u32 step) { psp_store_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_STEP, step); }
void set_countdown(u32 frames) { psp_store_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_COUNTDOWN, frames); }
// One frame of the countdown: true once the decremented value is negative.
bool countdown_expired() {
  // The count drops before it is tested, so a count of N gives true on call N + 1: 30 leaves 29
  // down to 0 on thirty calls, then -1 on the next. The lowered value is stored even on expiry, so
  // a later wait that does not set a new count expires at once.
  const u32 left = kit::sub(psp_load_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_COUNTDOWN), 1);
  psp_store_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_COUNTDOWN, left);
  return kit::as_signed(left) < 0;
}
u32 context() { return psp_load_u32(LOBBY_OBJECT_PTR); }
// Fills three argument registers and calls nothing itself. It has to stand directly before the
// fade call, because another call in between could overwrite them.
void fade_args(u32 mode) {
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = FADE_FRAMES;
  reg(R_A2) = mode;
}
// Needs the own player object in s0. Target and current yaw get the same heading, so no difference
// between them remains to be turned through.
void place_position(u32 heading) {
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD, SPOT_X);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_Y, 0);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_Z, SPOT_Z);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, heading);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_YAW, heading);
}

}  // namespace

// The own character's motion request (virtual slot 27 with 0, MOTION, 0) and its spot.
#define PLACE_OWN_PLAYER(N, MOTION, HEADING)                                         \
  reg(R_A0) = reg(R_S0);                                                             \
  reg(R_A1) = 0;                                                                     \
  reg(R_A2) = (MOTION);                                                              \
  reg(R_A3) = 0;                                                                     \
  KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION)); \
  place_position(HEADING)

// 0x09a6eb98 lobby_scene_sequence_set: one step of the sequence the entry step chose (0..8, 10..12,
// 20..21, 30..31, 40..41, 50..52); each step runs the scene frame first (step 10 through step 11,
// step 20 once); any other step returns at once. 112-byte frame: s0 (the own player object,
// fetched every call) +4, s1 (the controller) +8, ra +12, the camera eye +16, target +32, field
// of view +48, the constant +64.
constexpr kit::frame_layout LOBBY_SCENE_SEQUENCE_SET_FRAME{112, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
// A call runs one branch of the chain. A step stored inside a branch is picked up by the next
// call, except where steps 10 and 20 go on into the work of 11 and 21. Some chains share their
// tails: 31 continues at 6, and 41 continues at 12.
KIT_BODY(lobby_scene_sequence_set) {
  KIT_ENTER(lobby_scene_sequence_set);
  KIT_FRAME_OPEN(LOBBY_SCENE_SEQUENCE_SET_FRAME);
  // The controller has to leave a0 before the player lookup reuses that register; the step and
  // countdown helpers depend on s1 from here on.
  reg(R_S1) = reg(R_A0);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  // The lookup comes before the step is tested, so a step without a branch still makes this one
  // call.
  KIT_CALL_NOADDR_WITH(1, eboot::player_table_get, psp_load_u32(PLAYER_MANAGER_PTR));
  reg(R_S0) = reg(R_V0);
  if (step() == 0) {
    KIT_CALL_NOADDR_WITH(2, lobby_scene_frame_common, reg(R_S1));
    PLACE_OWN_PLAYER(3, SEQUENCE0_MOTION, HEADING_AWAY);
    // Eye and target are four words each. They are copied to sp + 16 and sp + 32, and the camera
    // receives the addresses of the copies, as it does for the field of view at sp + 48.
    for (u32 w = 0; w < 4; ++w) {
      psp_store_u32(reg(R_SP) + EYE_COPY + 4 * w, psp_load_u32(SEQUENCE_SET_VIEW_EYE + 4 * w));
      psp_store_u32(reg(R_SP) + TARGET_COPY + 4 * w, psp_load_u32(VIEW_TARGET + 4 * w));
    }
    psp_store_u32(reg(R_SP) + FOV_COPY, VIEW_FOV);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = kit::add(reg(R_SP), EYE_COPY);
    reg(R_A2) = kit::add(reg(R_SP), TARGET_COPY);
    reg(R_A3) = kit::add(reg(R_SP), FOV_COPY);
    reg(R_T0) = 1;
    KIT_CALL_NOADDR(4, eboot::camera_set_view);
    set_step(1);
  } else if (step() == 1) {
    KIT_CALL_NOADDR_WITH(5, lobby_scene_frame_common, reg(R_S1));
    fade_args(UNCOVER);
    // The uncover starts one call after the view was set, so the character and camera are already
    // in place when the picture returns.
    KIT_CALL_NOADDR(6, eboot::screen_fade_start_black);
    set_step(2);
  } else if (step() == 2) {
    KIT_CALL_NOADDR_WITH(7, lobby_scene_frame_common, reg(R_S1));
    if (scene::fade_idle()) {
      // Set as the step is left, so the first decrement happens in the next call, in step 3.
      set_countdown(30);
      set_step(3);
    }
  } else if (step() == 3) {
    KIT_CALL_NOADDR_WITH(8, lobby_scene_frame_common, reg(R_S1));
    if (countdown_expired()) {
      reg(R_A1) = TALK_CHARACTER;
      KIT_CALL_NOADDR_WITH(9, lobby_char_find_id, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
      if (reg(R_V0) == 0) {
        // The count is -1 here and is not set again, so step 5 lowers it to -2 and covers the
        // screen on the next call. Without the character there is no second pause.
        set_step(5);
      } else {
        // The found character must move from v0 to a1 before another guest call replaces v0.
        // Fetching the context is a plain load and leaves the registers alone.
        reg(R_A1) = reg(R_V0);
        reg(R_A0) = context();
        KIT_CALL_NOADDR(10, talk_start);
        reg(R_A1) = TALK_PAGE;
        reg(R_A2) = 0;
        KIT_CALL_NOADDR_WITH(11, talk_set_page, psp_load_u32(LOBBY_OBJECT_PTR));
        set_step(4);
      }
    }
  } else if (step() == 4) {
    KIT_CALL_NOADDR_WITH(12, lobby_scene_frame_common, reg(R_S1));
    reg(R_A1) = 0;
    KIT_CALL_NOADDR_WITH(13, talk_update, psp_load_u32(LOBBY_OBJECT_PTR));
    // Any non-zero answer keeps the conversation in this step, and it is updated again on the next
    // call.
    if (reg(R_V0) == 0) {
      set_countdown(30);
      set_step(5);
    }
  } else if (step() == 5) {
    KIT_CALL_NOADDR_WITH(14, lobby_scene_frame_common, reg(R_S1));
    if (countdown_expired()) {
      fade_args(COVER);
      KIT_CALL_NOADDR(15, eboot::screen_fade_start_black);
      set_step(6);
    }
  } else if (step() == 6) {

    KIT_CALL_NOADDR_WITH(16, lobby_scene_frame_common, reg(R_S1));
    // Step 31 joins here too, after its own cover. Both ways in have started a cover, so the
    // equipment changes after that fade has come to rest.
    if (scene::fade_idle()) {
      // Slots are halfwords, hence 2 * k. They are emptied before the restore call, which
      // therefore starts from 0xFFFF in slots 1 to 5.
      for (u32 k = KEPT_SLOTS_FIRST; k <= KEPT_SLOTS_LAST; ++k)
        psp_store_u16(game_state() + GAME_STATE_EQUIPPED_SLOTS + 2 * k, NO_SLOT);
      KIT_CALL_NOADDR_WITH(17, equip_records_restore, psp_load_u32(ITEM_SCREEN_PTR));
      set_step(7);
    }
  } else if (step() == 7) {
    KIT_CALL_NOADDR_WITH(18, lobby_scene_frame_common, reg(R_S1));
    KIT_CALL_NOADDR_WITH(19, word_is_nonzero, psp_load_u32(CHAR_QUEUE_PTR));
    // The answer is a byte: 0x100 counts as zero. Until it is zero the step repeats, and the
    // equipment refresh and its 60-count pause do not begin.
    if ((reg(R_V0) & 0xFF) == 0) {
      KIT_CALL_NOADDR_WITH(20, own_player_equip_refresh, psp_load_u32(ITEM_SCREEN_PTR));
      reg(R_A1) = VOICE_VALUE_A;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR_WITH(21, eboot::voice_channels_op_a, psp_load_u32(SOUND_MANAGER_PTR));
      set_countdown(60);
      set_step(8);
    }
  } else if (step() == 8) {
    KIT_CALL_NOADDR_WITH(22, lobby_scene_frame_common, reg(R_S1));
    if (countdown_expired()) {
      reg(R_A1) = SEQUENCE0_MODE_ARGUMENT;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR_WITH(23, ctl_request_mode16, psp_load_u32(LOBBY_OBJECT_PTR));
      // The phase is stored before the hand-over, so it is already in the controller when the next
      // handler is put in.
      psp_store_u8(reg(R_S1) + SCENE_REQUEST_CONTROLLER_PHASE, SEQUENCE0_PHASE);
      SCENE_HANDOVER(24, R_S1, 0, SEQUENCE0_HANDLER, HANDLER_COPY);
    }
  } else if (step() == 10 || step() == 11) {
    // Entry work runs once, then the same call goes on as step 11. The count 599 becomes 598 at
    // once and reaches -1 on the 600th call, counting the entry call as the first.
    if (step() == 10) {
      reg(R_A1) = VOICE_VALUE_B;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR_WITH(25, eboot::voice_channels_op_b, psp_load_u32(SOUND_MANAGER_PTR));
      set_countdown(599);
      set_step(11);
    }
    KIT_CALL_NOADDR_WITH(26, lobby_scene_frame_common, reg(R_S1));
    if (countdown_expired()) {
      fade_args(COVER);
      KIT_CALL_NOADDR(27, eboot::screen_fade_start_black);
      set_step(12);
    }
  } else if (step() == 12) {

    KIT_CALL_NOADDR_WITH(28, lobby_scene_frame_common, reg(R_S1));
    // Sequence 40 also ends here by way of step 41, and so leaves with the same mode argument 2
    // and phase 3.
    if (scene::fade_idle()) {
      reg(R_A1) = SEQUENCE10_MODE_ARGUMENT;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR_WITH(29, ctl_request_mode16, psp_load_u32(LOBBY_OBJECT_PTR));
      psp_store_u8(reg(R_S1) + SCENE_REQUEST_CONTROLLER_PHASE, SEQUENCE10_PHASE);
      SCENE_HANDOVER(30, R_S1, 0, SEQUENCE10_HANDLER, HANDLER_COPY);
    }
  } else if (step() == 20 || step() == 21) {
    KIT_CALL_NOADDR_WITH(31, lobby_scene_frame_common, reg(R_S1));
    // Storing 21 keeps the motion request and placement from being repeated on each later call.
    // The camera is asked in this same call, so the sequence can end on its first one.
    if (step() == 20) {
      PLACE_OWN_PLAYER(32, SEQUENCE20_MOTION, HEADING_AWAY);
      set_step(21);
    }
    KIT_CALL_NOADDR_WITH(33, eboot::camera_mode_check, psp_load_u32(CAMERA_PTR));
    if (reg(R_V0) != VIEW_STILL_PLAYING) {
      reg(R_A1) = SEQUENCE_FLAG;
      KIT_CALL_NOADDR_WITH(34, eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR));
      SCENE_HANDOVER(35, R_S1, 0, SEQUENCE20_HANDLER, HANDLER_COPY);
    }
  } else if (step() == 30) {
    KIT_CALL_NOADDR_WITH(36, lobby_scene_frame_common, reg(R_S1));
    fade_args(COVER);
    KIT_CALL_NOADDR(37, eboot::screen_fade_start_black);
    set_step(31);
  } else if (step() == 31) {
    KIT_CALL_NOADDR_WITH(38, lobby_scene_frame_common, reg(R_S1));
    if (scene::fade_idle()) {
      reg(R_A1) = 0;
      KIT_CALL_NOADDR_WITH(39, eboot::camera_view_step_back_entry, psp_load_u32(CAMERA_PTR));
      // Continues with the equipment restore of sequence 0, past the conversation and its pauses.
      set_step(6);
    }
  } else if (step() == 40 || step() == 50) {
    KIT_CALL_NOADDR_WITH(40, lobby_scene_frame_common, reg(R_S1));
    fade_args(COVER);
    KIT_CALL_NOADDR(41, eboot::screen_fade_start_black);
    reg(R_A1) = 0;
    reg(R_A2) = FADE_FRAMES;
    KIT_CALL_NOADDR_WITH(42, eboot::sound_slot_fade_out, psp_load_u32(SOUND_MANAGER_PTR));
    // One branch serves two sequences: 40 goes on to 41 and 50 to 51, so the two successors must
    // stay one above their entries.
    set_step(kit::add(step(), 1));
  } else if (step() == 41) {
    KIT_CALL_NOADDR_WITH(43, lobby_scene_frame_common, reg(R_S1));
    if (scene::fade_idle()) {
      KIT_CALL_NOADDR_WITH(44, eboot::camera_effect_reset, psp_load_u32(CAMERA_PTR));
      set_step(12);
    }
  } else if (step() == 51) {
    KIT_CALL_NOADDR_WITH(45, lobby_scene_frame_common, reg(R_S1));
    if (scene::fade_idle()) {
      // Camera and character are reset while the screen is covered, and the uncover starts after
      // both.
      KIT_CALL_NOADDR_WITH(46, eboot::camera_effect_reset, psp_load_u32(CAMERA_PTR));
      PLACE_OWN_PLAYER(47, SEQUENCE50_MOTION, HEADING_BACK);
      fade_args(UNCOVER);
      KIT_CALL_NOADDR(48, eboot::screen_fade_start_black);
      KIT_CALL_NOADDR_WITH(49, eboot::sound_record_word16_get, psp_load_u32(SOUND_OBJECT_PTR));
      // The value just read is the request's a3, so it is taken out of v0 before the call that
      // uses it.
      reg(R_A3) = reg(R_V0);
      reg(R_A1) = 0;
      reg(R_A2) = FADE_FRAMES;
      KIT_CALL_NOADDR_WITH(50, eboot::sound_request_object_d94, psp_load_u32(SOUND_MANAGER_PTR));
      set_step(52);
    }
  } else if (step() == 52) {
    KIT_CALL_NOADDR_WITH(51, lobby_scene_frame_common, reg(R_S1));
    // Waits for the uncover begun in step 51. The flag, the context's two fields and the skip byte
    // are then written ahead of the hand-over.
    if (scene::fade_idle()) {
      reg(R_A1) = SEQUENCE_FLAG;
      KIT_CALL_NOADDR_WITH(52, eboot::progress_flag_set, psp_load_u32(GAME_STATE_PTR));
      psp_store_u8(context() + LOBBY_CONTEXT_BUSY, 0);
      psp_store_u32(context() + LOBBY_CONTEXT_MODE, 0);
      psp_store_u8(reg(R_S1) + SCENE_REQUEST_CONTROLLER_SKIP, 0);
      SCENE_HANDOVER(53, R_S1, 0, SEQUENCE50_HANDLER, HANDLER_COPY);
    }
  }
  // The chain has no early return, so finished, waiting and unknown steps all close the frame
  // here.
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
