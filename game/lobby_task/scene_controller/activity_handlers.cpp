// Scene handlers of the lobby's five-slot activity: the watch over the player's action 3 (with
// its white cover on a skip), the close of a cycle by the activity's score, and the three settle
// handlers that start a player action, settle the activity once it ends and hand over after a
// quiet 30 frames. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/game_sub/lobby_roster.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 SKIP_BUTTON = 0x0001;
constexpr u32 WHITE_FRAMES = 4;
constexpr u32 UNCOVER = 0, COVER = 1;
constexpr u32 ACTIVITY_PHASE = 3;
// The voice-layer operation of the activity's voices: kind 3 on ids 10 and 0x40..0x44.
constexpr u32 VOICE_KIND = 3, VOICE_FIRST = 10, VOICE_GROUP = 0x40, VOICE_GROUP_COUNT = 5;
constexpr u32 WATCH_MOTION = 152, WATCH_CAMERA = 84, WATCH_ACTION = 3, WATCH_FOLLOW_ACTION = 8;
constexpr u32 CLOSE_MOTION = 153;
constexpr u32 CLOSE_CAMERA = 90, CLOSE_CAMERA_LOSS = 91;
constexpr u32 QUIET_FRAMES = 30;
constexpr u32 SETTLE7_DELAY = 6, SETTLE5_WAIT = 260;
constexpr u32 SETTLE5_SOUND_SLOT = 1, SETTLE5_SOUND = 6378, SETTLE5_SOUND_LEVEL = 50;

u32 activity() { return psp_load_u32(RANK_SKIP_OBJECT_PTR); }
u32 step_of(u32 controller) { return psp_load_u32(controller + SCENE_REQUEST_CONTROLLER_STEP); }
void set_step_of(u32 controller, u32 step) { psp_store_u32(controller + SCENE_REQUEST_CONTROLLER_STEP, step); }
void next_step(u32 controller) { set_step_of(controller, kit::add(step_of(controller), 1)); }
void own_player_args() {
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
}
void voice_args(u32 id) {
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = VOICE_KIND;
  reg(R_A2) = id;
  reg(R_A3) = 0xFFFFFFFFu;
  reg(R_T0) = 0;
}
void fade_args(u32 mode) {
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = WHITE_FRAMES;
  reg(R_A2) = mode;
}
void camera_args(u32 code) {
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = code;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}
// One frame of a countdown at +40: true on the frame it runs out (the frame that reads 1).
bool countdown_done(u32 controller) {
  const u32 left = kit::sub(psp_load_u32(controller + SCENE_REQUEST_CONTROLLER_COUNTDOWN), 1);
  psp_store_u32(controller + SCENE_REQUEST_CONTROLLER_COUNTDOWN, left);
  return kit::as_signed(left) <= 0;
}
bool ui_requests_pending() {
  return psp_load_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_WAITING_NOTICES) != 0;
}

}  // namespace

// 0x09a723c8 lobby_scene_action3_watch: a skip press is noted every frame; step 0 starts action 3
// with camera 84 and motion 152 and uncovers from white, step 1 (after the fade) starts action 8,
// step 2 watches it: a skip while it runs covers in white (step 3, which hands over once the
// cover is complete), its end hands over at once. Both hand-overs keep the step word. 48-byte
// frame: s0 (the own player object) +0, s1 (the controller) +4, s2 (the voice loop) +8, ra +12;
// the constant is copied to +16. The steps are entered at 0x09a72460 (step 0's voice loop),
// 0x09a72500, 0x09a7254c and 0x09a725ec; 0x09a72668 and 0x09a7266c are the shared exit (with and
// without a0 = s1), which runs the scene frame and returns.
constexpr kit::frame_layout LOBBY_SCENE_ACTION3_WATCH_FRAME{48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(lobby_scene_action3_watch, inner(0x09a72460), inner(0x09a72500), inner(0x09a7254c),
            inner(0x09a725ec), inner(0x09a72668), inner(0x09a7266c));
KIT_BODY(lobby_scene_action3_watch) {
  KIT_BEGIN(lobby_scene_action3_watch);
  KIT_FRAME_OPEN(LOBBY_SCENE_ACTION3_WATCH_FRAME);
  reg(R_S1) = reg(R_A0);
  if ((psp_load_u32(PAD_PRESSED_WORD) & SKIP_BUTTON) != 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, ctl_skip_set);
  }
  own_player_args();
  KIT_CALL_NOADDR(2, eboot::player_table_get);
  reg(R_S0) = reg(R_V0);
  if (step_of(reg(R_S1)) == 3) goto finish;
  if (step_of(reg(R_S1)) == 2) goto await_action;
  if (step_of(reg(R_S1)) == 1) goto await_fade;
  if (step_of(reg(R_S1)) != 0) goto finish;
  voice_args(VOICE_FIRST);
  KIT_CALL_NOADDR(3, eboot::voice_op_by_t0);
  reg(R_S2) = 0;
  do {
    KIT_LABEL(0x09a72460);  // step 0: the voices of ids 0x40..0x44, the action, camera and cover
    voice_args(VOICE_GROUP | reg(R_S2));
    KIT_CALL_NOADDR(4, eboot::voice_op_by_t0);
    reg(R_S2) = kit::add(reg(R_S2), 1);
  } while (kit::slt(reg(R_S2), VOICE_GROUP_COUNT) != 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = WATCH_ACTION;
  KIT_CALL_NOADDR(5, gs_mark_then_vcall27);
  reg(R_A1) = ACTIVITY_PHASE;
  KIT_CALL_NOADDR_WITH(6, game_sub::activity_phase_set, activity());
  reg(R_A1) = WATCH_MOTION;
  KIT_CALL_NOADDR_WITH(7, game_sub::activity_chars_set_motion, activity());
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  KIT_CALL_NOADDR(8, eboot::camera_effect_reset);
  camera_args(WATCH_CAMERA);
  KIT_CALL_NOADDR(9, eboot::camera_request);
  fade_args(UNCOVER);
  KIT_CALL_NOADDR(10, eboot::screen_fade_start_white);
  next_step(reg(R_S1));
  goto exit_s1;

await_fade:
  KIT_LABEL(0x09a72500);  // step 1: once the white has gone, action 8; step 2 runs at once
  if (!scene::fade_idle()) goto exit_s1;
  KIT_CALL_NOADDR_WITH(11, game_sub::activity_flag101_set, activity());
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = WATCH_FOLLOW_ACTION;
  KIT_CALL_NOADDR(12, gs_mark_then_vcall27);
  next_step(reg(R_S1));

await_action:
  KIT_LABEL(0x09a7254c);  // step 2: the action runs (a skip covers in white) or has ended
  KIT_CALL_NOADDR_WITH(13, game_sub::activity_action_busy, activity());
  if ((reg(R_V0) & 0xFF) != 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(14, ctl_skip_get);
    if ((reg(R_V0) & 0xFF) == 1) {
      fade_args(COVER);
      KIT_CALL_NOADDR(15, eboot::screen_fade_start_white);
      next_step(reg(R_S1));
    }
    goto exit_s1;
  }
  SCENE_INSTALL(16, R_S1, WATCH_ENDED_HANDLER, 16);
  goto exit_s1;

finish:
  KIT_LABEL(0x09a725ec);  // step 3 and any other: once covered, the skip's hand-over
  if (scene::fade_idle()) {
    SCENE_INSTALL(17, R_S1, WATCH_SKIPPED_HANDLER, 16);
  }

exit_s1:
  KIT_LABEL(0x09a72668);
  reg(R_A0) = reg(R_S1);
  KIT_LABEL(0x09a7266c);
  KIT_CALL_NOADDR(18, lobby_scene_frame_common);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a72690 lobby_scene_cycle_close: closes an activity cycle in one frame: after a skip the
// white cover is lifted with phase 3 and motion 153; the voices, the hit slots' marks and the
// flag; then camera 90 and one of two handlers by a score sign of 0 or 1, or camera 91 and a
// third for any other sign, with entry step 0. 64-byte frame: s0 (the controller) +4, s1 (the
// voice loop, then the sign) +8, ra +12; the constant is copied to +16. The voice loop and all
// after it are entered at 0x09a7270c.
constexpr kit::frame_layout LOBBY_SCENE_CYCLE_CLOSE_FRAME{64, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(lobby_scene_cycle_close, inner(0x09a7270c));
KIT_BODY(lobby_scene_cycle_close) {
  KIT_BEGIN(lobby_scene_cycle_close);
  KIT_FRAME_OPEN(LOBBY_SCENE_CYCLE_CLOSE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, ctl_skip_get);
  if ((reg(R_V0) & 0xFF) == 1) {
    fade_args(UNCOVER);
    KIT_CALL_NOADDR(2, eboot::screen_fade_start_white);
    reg(R_A1) = ACTIVITY_PHASE;
    KIT_CALL_NOADDR_WITH(3, game_sub::activity_phase_set, activity());
    reg(R_A1) = CLOSE_MOTION;
    KIT_CALL_NOADDR_WITH(4, game_sub::activity_chars_set_motion, activity());
  }
  voice_args(VOICE_FIRST);
  KIT_CALL_NOADDR(5, eboot::voice_op_by_t0);
  reg(R_S1) = 0;
  do {
    KIT_LABEL(0x09a7270c);
    voice_args(VOICE_GROUP | reg(R_S1));
    KIT_CALL_NOADDR(6, eboot::voice_op_by_t0);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  } while (kit::slt(reg(R_S1), VOICE_GROUP_COUNT) != 0);
  KIT_CALL_NOADDR_WITH(7, game_sub::activity_mark_hit_slots, activity());
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  KIT_CALL_NOADDR(8, eboot::camera_effect_reset);
  KIT_CALL_NOADDR_WITH(9, game_sub::activity_flag101_set, activity());
  set_step_of(reg(R_S0), 0);
  KIT_CALL_NOADDR_WITH(10, game_sub::activity_score_sign, activity());
  reg(R_S1) = reg(R_V0);
  camera_args(reg(R_S1) == 0 || reg(R_S1) == 1 ? CLOSE_CAMERA : CLOSE_CAMERA_LOSS);
  KIT_CALL_NOADDR(11, eboot::camera_request);
  if (reg(R_S1) == 0) {
    SCENE_HANDOVER(12, R_S0, 0, CLOSE_HANDLER_EVEN, 16);
  } else if (reg(R_S1) == 1) {
    SCENE_HANDOVER(13, R_S0, 0, CLOSE_HANDLER_WIN, 16);
  } else {
    SCENE_HANDOVER(14, R_S0, 0, CLOSE_HANDLER_LOSS, 16);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(15, lobby_scene_frame_common);
  KIT_FRAME_RETURN();
  KIT_END();
}

// Starts player action ACTION on the own player object; N numbers the calls.
#define OWN_PLAYER_ACTION(N, ACTION)               \
  own_player_args();                               \
  KIT_CALL_NOADDR(N##0, eboot::player_table_get);  \
  reg(R_A0) = reg(R_V0);                           \
  reg(R_A1) = (ACTION);                            \
  KIT_CALL_NOADDR(N##1, gs_mark_then_vcall27)

// 0x09a728e8 lobby_scene_action7_settle: action 7; once it has ended the activity settles and 6
// frames later the characters take motion 155; then the wait for no pending UI request and 30
// quiet frames before the hand-over. 32-byte frame (its layout is this body's own, as the
// starters keep theirs): s0 (the controller) +8, ra +12, the constant at +20.
constexpr kit::frame_layout LOBBY_SCENE_ACTION7_SETTLE_FRAME{32, {{R_S0, 8}, {R_RA, 12}}};
KIT_BODY(lobby_scene_action7_settle) {
  KIT_ENTER(lobby_scene_action7_settle);
  KIT_FRAME_OPEN(LOBBY_SCENE_ACTION7_SETTLE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    OWN_PLAYER_ACTION(1, 7);
    set_step_of(reg(R_S0), 1);
  } else if (step_of(reg(R_S0)) == 1) {
    KIT_CALL_NOADDR_WITH(2, game_sub::activity_action_busy, activity());
    if ((reg(R_V0) & 0xFF) == 0) {
      KIT_CALL_NOADDR_WITH(3, game_sub::activity_settle, activity());
      psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_COUNTDOWN, SETTLE7_DELAY);
      set_step_of(reg(R_S0), 2);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (countdown_done(reg(R_S0))) {
      reg(R_A1) = 155;
      KIT_CALL_NOADDR_WITH(4, game_sub::activity_chars_set_motion, activity());
      psp_store_u8(activity() + LOBBY_ROSTER_VARIANT_MASK, 0);
      set_step_of(reg(R_S0), 3);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (!ui_requests_pending()) {
      psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_COUNTDOWN, QUIET_FRAMES);
      set_step_of(reg(R_S0), 4);
    }
  } else if (step_of(reg(R_S0)) == 4) {
    if (countdown_done(reg(R_S0))) {
      SCENE_HANDOVER(5, R_S0, 0, SETTLE7_HANDLER, 20);
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, lobby_scene_frame_common);
  KIT_FRAME_RETURN();
}

// 0x09a72a80 lobby_scene_action4_settle: action 4; once it has ended motion 154 and the
// activity settles; then the wait for no pending UI request and 30 quiet frames before the
// hand-over. 32-byte frame as the action-7 settle's.
constexpr kit::frame_layout LOBBY_SCENE_ACTION4_SETTLE_FRAME{32, {{R_S0, 8}, {R_RA, 12}}};
KIT_BODY(lobby_scene_action4_settle) {
  KIT_ENTER(lobby_scene_action4_settle);
  KIT_FRAME_OPEN(LOBBY_SCENE_ACTION4_SETTLE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    OWN_PLAYER_ACTION(1, 4);
    set_step_of(reg(R_S0), 1);
  } else if (step_of(reg(R_S0)) == 1) {
    KIT_CALL_NOADDR_WITH(2, game_sub::activity_action_busy, activity());
    if ((reg(R_V0) & 0xFF) == 0) {
      reg(R_A1) = 154;
      KIT_CALL_NOADDR_WITH(3, game_sub::activity_chars_set_motion, activity());
      KIT_CALL_NOADDR_WITH(4, game_sub::activity_settle, activity());
      set_step_of(reg(R_S0), 2);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (!ui_requests_pending()) {
      psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_COUNTDOWN, QUIET_FRAMES);
      set_step_of(reg(R_S0), 3);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (countdown_done(reg(R_S0))) {
      SCENE_HANDOVER(5, R_S0, 0, SETTLE4_HANDLER, 20);
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, lobby_scene_frame_common);
  KIT_FRAME_RETURN();
}

// 0x09a72bd8 lobby_scene_action5_settle: action 5; once it has ended sound 6378 in slot 1, the
// flag cleared, motion 156 and the activity settles; while it waits for no pending UI request a
// raised flag re-arms action 6; then 30 quiet frames before the hand-over. The own player is
// looked up every frame. 32-byte frame (as the action-7 settle's, with s1): s0 (the own player
// object) +4, s1 (the controller) +8, ra +12, the constant at +20.
constexpr kit::frame_layout LOBBY_SCENE_ACTION5_SETTLE_FRAME{32, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_BODY(lobby_scene_action5_settle) {
  KIT_ENTER(lobby_scene_action5_settle);
  KIT_FRAME_OPEN(LOBBY_SCENE_ACTION5_SETTLE_FRAME);
  reg(R_S1) = reg(R_A0);
  own_player_args();
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S0) = reg(R_V0);
  if (step_of(reg(R_S1)) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 5;
    KIT_CALL_NOADDR(2, gs_mark_then_vcall27);
    psp_store_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_COUNTDOWN, SETTLE5_WAIT);
    set_step_of(reg(R_S1), 1);
  } else if (step_of(reg(R_S1)) == 1) {
    KIT_CALL_NOADDR_WITH(3, game_sub::activity_action_busy, activity());
    if ((reg(R_V0) & 0xFF) == 0) {
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      reg(R_A1) = SETTLE5_SOUND_SLOT;
      reg(R_A2) = SETTLE5_SOUND;
      reg(R_A3) = SETTLE5_SOUND_LEVEL;
      KIT_CALL_NOADDR(4, eboot::sound_slot_play_scaled);
      KIT_CALL_NOADDR_WITH(5, game_sub::activity_flag101_clear, activity());
      reg(R_A1) = 156;
      KIT_CALL_NOADDR_WITH(6, game_sub::activity_chars_set_motion, activity());
      KIT_CALL_NOADDR_WITH(7, game_sub::activity_settle, activity());
      set_step_of(reg(R_S1), 2);
    }
  } else if (step_of(reg(R_S1)) == 2) {
    KIT_CALL_NOADDR_WITH(8, game_sub::activity_flag101_get, activity());
    if ((reg(R_V0) & 0xFF) == 1) {
      KIT_CALL_NOADDR_WITH(9, game_sub::activity_flag101_clear, activity());
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 6;
      KIT_CALL_NOADDR(10, gs_mark_then_vcall27);
    }
    if (!ui_requests_pending()) {
      psp_store_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_COUNTDOWN, QUIET_FRAMES);
      set_step_of(reg(R_S1), 3);
    }
  } else if (step_of(reg(R_S1)) == 3) {
    if (countdown_done(reg(R_S1))) {
      SCENE_HANDOVER(11, R_S1, 0, SETTLE5_HANDLER, 20);
    }
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(12, lobby_scene_frame_common);
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
