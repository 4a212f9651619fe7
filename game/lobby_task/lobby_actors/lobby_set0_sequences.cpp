// Motion set 0, numbers 30 and 31: a sequence of three motions that ends the interaction which
// started it, and the timed exchange with a partner whose outcome the frame of the player's
// cross press decides. Both belong to the local player only. Guest thread of the lobby task.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_actors/lobby_actor_common.h"

#include "game/lobby_task/lobby_actors/lobby_actor_angles.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"

namespace game::lobby_task {
namespace {

using lobby_actor::is_local_player;
using lobby_actor::layer0_running;

// Two behaviours run as small state machines, one call per frame, and keep their place between
// calls in the character's action step byte. A call that starts a motion returns at once, and
// later calls poll layer 0 until the motion has run out before they go on. The timed exchange also
// keeps its frame counter and its outcome number in the character, because the closing step reads
// the outcome again many frames after it was chosen. A character that is not the local player's
// leaves both behaviours at the start and gets the motion pair 0, 0 instead.
constexpr u32 BUTTON_CROSS = 0x4000;
constexpr u32 AREA_WITH_MUSIC_CUE = 139;
constexpr u32 EXCHANGE_FRAMES = 300;  // without a press the exchange ends here
// The frame just before outcome 4 opens at 268, so the effect appears one frame ahead of that
// window.
constexpr u32 EFFECT_FRAME = 267;

// The exchange's frame in its 48-byte frame: the normalised direction at sp+16.
constexpr u32 EXCHANGE_FRAME = 48;
// The direction takes 16 bytes, sp+16 to sp+31, clear of the register slots at 4, 8 and 12.
constexpr u32 EXCHANGE_DIRECTION = 16;

u32 step_of(u32 c) { return psp_load_u8(c + PLAYER_CHARACTER_ACTION_STEP); }
void set_step(u32 c, u32 step) { psp_store_u8(c + PLAYER_CHARACTER_ACTION_STEP, static_cast<u8>(step)); }

// The outcome of a press at frame n of the exchange.
u32 outcome_at(u32 n) {
  // Each test gives just an upper bound, so the order matters. Outcome 4 covers frames 268 to 272
  // and sits inside outcome 2, which covers 260 to 267 and 273 to 279; from 280 on it is 3.
  if (kit::slt(n, 170)) return 0;
  if (kit::slt(n, 260)) return 1;
  if (kit::slt(n, 268)) return 2;
  if (kit::slt(n, 273)) return 4;
  if (kit::slt(n, 280)) return 2;
  return 3;
}

// The target yaw closes a fifth of the way toward the partner t.
void turn_toward(u32 c, u32 t) {
  // The vector goes into the caller's guest stack frame, so this may run only while the exchange's
  // 48-byte frame is open.
  const u32 v = reg(R_SP) + EXCHANGE_DIRECTION;
  f32 dx = psp_load_float(t + PLAYER_CHARACTER_POSITION_QUAD) - psp_load_float(c + PLAYER_CHARACTER_POSITION_QUAD);
  f32 dz = psp_load_float(t + PLAYER_CHARACTER_Z) - psp_load_float(c + PLAYER_CHARACTER_Z);
  const f32 length2 = dx * dx + 0.0f * 0.0f + dz * dz;
  // With both characters on one spot the reciprocal square root would be infinite and the product
  // not a number; a zero direction gives angle 0 instead, so toward becomes 0x4000.
  if (length2 == 0.0f) {
    dx = 0.0f;
    dz = 0.0f;
  } else {
    const f32 scale = eboot::vfpu_inline::unary(eboot::vfpu_inline::VRSQ, length2);
    dx = dx * scale;
    dz = dz * scale;
  }
  psp_store_float(v, dx);
  psp_store_float(v + 4, 0.0f);
  psp_store_float(v + 8, dz);
  psp_store_float(v + 12, 0.0f);
  // A full turn is 0x10000 units. Straight along +z the arctangent is -0x4000, and the added
  // quarter turn makes it 0; along +x it is 0, which becomes 0x4000.
  const u32 toward = (lobby_angles::angle_units(eboot::vfpu_inline::atan2(-dz, dx)) + 0x4000) & 0xFFFF;
  // Sign extension of the low 16 bits picks the shorter way round: toward 0 from yaw 0xF000 gives
  // +0x1000, not -0xF000.
  const u32 d = kit::sext16(kit::sub(toward, psp_load_u32(c + PLAYER_CHARACTER_YAW)));
  // The signed division drops the remainder, so a difference of less than 5 units adds nothing.
  const u32 step = static_cast<u32>(kit::as_signed(d) / 5);
  // The difference is measured from the current yaw but added to the target yaw, which wraps at 16
  // bits.
  psp_store_u16(c + PLAYER_CHARACTER_YAW_TARGET, static_cast<u16>(kit::add(psp_load_u16(c + PLAYER_CHARACTER_YAW_TARGET), step)));
}

}  // namespace

// The end of the interaction: the camera's shake request and the lobby free again.
#define END_INTERACTION(N)                                                 \
  reg(R_A0) = psp_load_u32(CAMERA_PTR);                                    \
  reg(R_A1) = 0;                                                           \
  KIT_CALL_NOADDR(N, eboot::camera_focus_release); /* camera_shake_request */ \
  psp_store_u8(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_BUSY, 0);    \
  psp_store_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE, 0)

// 0x09aacb98 lobby_motion30_sequence: a0 = character; motions 604, 810 and 216, then the default
// and the interaction ends.
constexpr kit::frame_layout LOBBY_MOTION30_SEQUENCE_FRAME{16, {{R_RA, 12}}};
// Steps 0 to 3 stand for start, 604, 810 and 216 running; a call makes at most one transition. The
// character stays in a0 throughout, as the frame saves no s register.
KIT_BODY(lobby_motion30_sequence) {
  KIT_BEGIN(lobby_motion30_sequence);
  KIT_FRAME_OPEN(LOBBY_MOTION30_SEQUENCE_FRAME);
  if (!is_local_player(reg(R_A0))) {
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(1, lobby_actor_set_motion_pair);
    goto done;
  }
  // Step 0 skips the layer 0 test, since a motion from before may still be running there.
  if (step_of(reg(R_A0)) == 0) {
    set_step(reg(R_A0), 1);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, reg(R_A0), 604, 0, 0);
    goto done;
  }
  if (layer0_running(reg(R_A0))) goto done;
  if (step_of(reg(R_A0)) == 1) {
    set_step(reg(R_A0), 2);
    KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, reg(R_A0), 810, 4, 44);
  } else if (step_of(reg(R_A0)) == 2) {
    set_step(reg(R_A0), 3);
    KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, reg(R_A0), 216, 6, 36);
  } else {
    reg(R_A1) = 0;
    reg(R_A2) = 8;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(5, lobby_actor_restart);
    // Must follow the restart, because it loads the camera into a0, where the restart expects the
    // character.
    END_INTERACTION(6);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aaccd0 lobby_motion31_partner_timing: a0 = character; motion 603 while turning toward the
// partner (+756); the frame of the cross press picks one of five outcomes. s0 = character,
// s1 = the partner.
constexpr kit::frame_layout LOBBY_MOTION31_PARTNER_TIMING_FRAME{
    EXCHANGE_FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// Step 0 starts the exchange, step 1 counts frames and waits for the press, step 2 waits for the
// closing motion, and step 3 does nothing. Other values behave like step 2.
KIT_BODY(lobby_motion31_partner_timing) {
  KIT_BEGIN(lobby_motion31_partner_timing);
  KIT_FRAME_OPEN(LOBBY_MOTION31_PARTNER_TIMING_FRAME);
  reg(R_S0) = reg(R_A0);
  // Read before some outcomes clear the link, so s1 still names the partner for the rest of the
  // call.
  reg(R_S1) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PRESENCE_ACTOR);
  if (!is_local_player(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(1, lobby_actor_set_motion_pair);
    goto done;
  }
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_RELEASE_TIMER, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, reg(R_S0), 603, 6, 0);
    KIT_CALL_NOADDR_WITH(3, eboot::sound_obj_start, psp_load_u32(SOUND_OBJECT_PTR), 6380);
    if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID) == AREA_WITH_MUSIC_CUE) {
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      reg(R_A1) = 0;
      reg(R_A2) = 15;
      reg(R_A3) = 50;
      KIT_CALL_NOADDR(4, eboot::music_fade_to);  // sound_request_object_d94
    }
    goto done;
  }
  if (step_of(reg(R_S0)) == 3) goto done;
  if (step_of(reg(R_S0)) == 1) {
    // Counted before the press is tested, so the first waiting frame is 1 and a press is judged by
    // the number of its own frame.
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_RELEASE_TIMER,
                  static_cast<u16>(kit::add(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_RELEASE_TIMER), 1)));
    turn_toward(reg(R_S0), reg(R_S1));
    reg(R_V1) = kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_RELEASE_TIMER));
    if (reg(R_V1) == EFFECT_FRAME) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 8;
      KIT_CALL_NOADDR(5, game_sub::spawn_class19_unit_scale);  // entity_effect_spawn
    }
    // Loaded again because the effect call may overwrite v1.
    reg(R_V1) = kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_RELEASE_TIMER));
    // Stored on waiting frames too, so the byte already fits when a press or frame 300 ends the
    // wait; without a press that is outcome 3.
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_TINT_ROW, static_cast<u8>(outcome_at(reg(R_V1))));
    if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & BUTTON_CROSS) == 0 &&
        kit::slt(reg(R_V1), EXCHANGE_FRAMES)) {
      goto done;
    }
    set_step(reg(R_S0), 2);
    reg(R_V1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_TINT_ROW);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    if (reg(R_V1) == 4) {
      reg(R_A2) = 137;
      KIT_CALL_NOADDR(6, lobby_obj_set_motion);
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_PRESENCE_ACTOR, 0);
      KIT_CALL_NOADDR_WITH(7, eboot::actor_layer_motion_code_set, reg(R_S0), 619, 4, 0);
      KIT_CALL_NOADDR_WITH(8, eboot::sound_obj_start, psp_load_u32(SOUND_OBJECT_PTR), 6381);
    } else if (reg(R_V1) == 3) {
      // Replaces the 2 set above: this outcome starts no closing motion, so the restart and
      // END_INTERACTION of step 2 must not run.
      set_step(reg(R_S0), 3);
      reg(R_A2) = 135;
      KIT_CALL_NOADDR(9, lobby_obj_set_motion);
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_PRESENCE_ACTOR, 0);
      KIT_CALL_NOADDR_WITH(10, eboot::sound_obj_start, psp_load_u32(SOUND_OBJECT_PTR), 6378);
    } else if (reg(R_V1) == 2) {
      reg(R_A2) = 136;
      KIT_CALL_NOADDR(11, lobby_obj_set_motion);
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_PRESENCE_ACTOR, 0);
      KIT_CALL_NOADDR_WITH(12, eboot::actor_layer_motion_code_set, reg(R_S0), 619, 4, 0);
      KIT_CALL_NOADDR_WITH(13, eboot::sound_obj_start, psp_load_u32(SOUND_OBJECT_PTR), 6381);
    } else {
      // Outcomes 0 and 1 keep the partner link, unlike the other three.
      reg(R_A2) = 132;
      KIT_CALL_NOADDR(14, lobby_obj_set_motion);
      KIT_CALL_NOADDR_WITH(15, eboot::actor_layer_motion_code_set, reg(R_S0), 619, 4, 0);
      KIT_CALL_NOADDR_WITH(16, eboot::sound_obj_start, psp_load_u32(SOUND_OBJECT_PTR), 6388);
    }
    reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
    KIT_CALL_NOADDR(17, eboot::area_music_volume_get);  // sound_record_word16_get
    // The volume just fetched must leave v0 for a3, where the start of the exchange passes 50.
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = 0;
    reg(R_A2) = 15;
    KIT_CALL_NOADDR(18, eboot::music_fade_to);  // sound_request_object_d94
    goto done;
  }
  if (layer0_running(reg(R_S0))) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 8;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(19, lobby_actor_restart);
  // Outcomes 2 and 4 leave the lobby's busy byte and mode as they are. The outcome is read after
  // the restart, so that call must not change it.
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_TINT_ROW) != 2 && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_TINT_ROW) != 4) {
    END_INTERACTION(20);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
