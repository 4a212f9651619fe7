// Small routines the lobby behaviours share: the move that enters motion set 7, the tally to
// ten, the held-action mark, the fade-in after a placement, the motion-427 keeper, the local
// player's control step with its turn on the spot, and the steering of the other members'
// characters toward their reported targets. Guest thread of the lobby task only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_actors/lobby_actor_common.h"

#include "game/lobby_task/lobby_actors/lobby_actor_angles.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_player_character.h"

namespace game::lobby_task {
namespace {

using lobby_actor::is_local_player;

constexpr u32 SET7_GLIDE = 20;
constexpr u32 TALLY_TARGET = 10;
constexpr u32 REVEAL_HOLD = 0xFFFFFFFF;
constexpr u32 FADE_STEP = 16;
constexpr u32 FADE_FULL = 255;

// Motion flag word: the hold mark, the change it may ask for, and the mark of that change.
constexpr u32 MOTION_HELD = 0x4;
constexpr u32 MOTION_HOLD_CHANGED = 0x8;
constexpr u32 MOTION_HOLD_CHANGES = 0x40;

constexpr u32 HOLD_NUMBER = 5;
constexpr u32 HOLD_OPTION = 16;

// The motion-427 keeper's object position, in the module's data, and its mode bits.
constexpr u32 KEEP_OBJECT = 0x1;
constexpr u32 KEEP_VARIATION = 0x2;
constexpr u32 MOTION_KEPT = 427;
constexpr u32 MOTION_VARIATION = 428;
constexpr f32 KEEP_OBJECT_SCALE = 0.6f;

constexpr u32 MODE_TURN_ONLY = 24;
constexpr u32 TURN_STEP = 1024;  // 1/64 of a turn per frame
constexpr u32 STICK_LEFT = 0x800000;
constexpr u32 STICK_RIGHT = 0x200000;

// Remote steering: the distances of arrival, walking and running, and the glide frame at which a
// run near its target turns into a walk.
constexpr f32 ARRIVED = 1.0f;
constexpr f32 WALK_FROM = 20.0f;
constexpr f32 RUN_FROM = 150.0f;
constexpr u32 RUN_TO_WALK_FRAME = 19;
constexpr u32 FLAG_STEERED = 0x20000;

// The steering's scratch vector {gx, 0, gz, 0} in its frame.
constexpr u32 STEER_FRAME = 96;
constexpr u32 STEER_TOWARD = 16;

void steer_toward(u32 c) {
  const u32 toward = reg(R_SP) + STEER_TOWARD;
  psp_store_u16(c + PLAYER_CHARACTER_YAW_TARGET,
                static_cast<u16>(lobby_angles::yaw_of(psp_load_float(toward), psp_load_float(toward + 8))));
}

}  // namespace

// 0x09aafa88 lobby_actor_move_and_enter_set7: a0 = character, a1 = target {x, y, z, w}, a2 =
// facing; glides to the target and asks for the pair (7, 0).
constexpr kit::frame_layout LOBBY_ACTOR_MOVE_AND_ENTER_SET7_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(lobby_actor_move_and_enter_set7) {
  KIT_BEGIN(lobby_actor_move_and_enter_set7);
  KIT_FRAME_OPEN(LOBBY_ACTOR_MOVE_AND_ENTER_SET7_FRAME);
  reg(R_S0) = reg(R_A0);
  lobby_angles::copy_quad(reg(R_S0) + PLAYER_CHARACTER_MOVE_TARGET, reg(R_A1));
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, static_cast<u16>(reg(R_A2)));
  reg(R_A1) = SET7_GLIDE;
  KIT_CALL_NOADDR(1, eboot::actor_glide_start);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, gs_mark_then_vcall27);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS,
                psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) | PLAYER_CHARACTER_ACT_STARTED);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aafad8 lobby_actor_tally_to_ten: a0 = character; counts up to ten, then marks the tally.
KIT_BODY(lobby_actor_tally_to_ten) {
  KIT_ENTER(lobby_actor_tally_to_ten);
  const u32 c = reg(R_A0);
  const u32 flags = psp_load_u32(c + LOBBY_PLAYER_CHARACTER_LOBBY_FLAGS);
  if ((flags & LOBBY_PLAYER_CHARACTER_TALLY_REACHED) == 0) {
    psp_store_u8(c + PLAYER_CHARACTER_TALLY_COUNT, static_cast<u8>(psp_load_u8(c + PLAYER_CHARACTER_TALLY_COUNT) + 1));
    if (psp_load_u8(c + PLAYER_CHARACTER_TALLY_COUNT) >= TALLY_TARGET) {
      psp_store_u32(c + LOBBY_PLAYER_CHARACTER_LOBBY_FLAGS, flags | LOBBY_PLAYER_CHARACTER_TALLY_REACHED);
    }
  }
  KIT_RETURN();
}

// 0x09aafb20 lobby_actor_action_hold_mark: a0 = character; marks the held motion and, where the
// motion asks for it, changes to the pair (0, 5).
constexpr kit::frame_layout LOBBY_ACTOR_ACTION_HOLD_MARK_FRAME{16, {{R_RA, 12}}};
KIT_BODY(lobby_actor_action_hold_mark) {
  KIT_BEGIN(lobby_actor_action_hold_mark);
  KIT_FRAME_OPEN(LOBBY_ACTOR_ACTION_HOLD_MARK_FRAME);
  reg(R_V1) = psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_MAIN_FLAGS) | MOTION_HELD;
  psp_store_u32(reg(R_A0) + PLAYER_CHARACTER_MAIN_FLAGS, reg(R_V1));
  if ((reg(R_V1) & MOTION_HOLD_CHANGES) != 0) {
    psp_store_u32(reg(R_A0) + PLAYER_CHARACTER_MAIN_FLAGS, reg(R_V1) | MOTION_HOLD_CHANGED);
    reg(R_A1) = 0;
    reg(R_A2) = HOLD_NUMBER;
    reg(R_A3) = HOLD_OPTION;
    KIT_CALL_NOADDR(1, obj_vcall27_mark);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aafb68 lobby_actor_fade_in_step: a0 = character; the reveal countdown, the reveal and the
// fade-in, once per frame.
KIT_BODY(lobby_actor_fade_in_step) {
  KIT_ENTER(lobby_actor_fade_in_step);
  const u32 c = reg(R_A0);
  const u32 left = psp_load_u32(c + LOBBY_PLAYER_CHARACTER_REVEAL_COUNTDOWN);
  if (left != 0 && left != REVEAL_HOLD) psp_store_u32(c + LOBBY_PLAYER_CHARACTER_REVEAL_COUNTDOWN, kit::sub(left, 1));
  if (psp_load_u32(c + LOBBY_PLAYER_CHARACTER_REVEAL_COUNTDOWN) == 0 && psp_load_u8(c + PLAYER_CHARACTER_LAYER0_GATE) == 0) {
    psp_store_u32(c + PLAYER_CHARACTER_OBJECT_FLAGS,
                  psp_load_u32(c + PLAYER_CHARACTER_OBJECT_FLAGS) & ~PLAYER_CHARACTER_OBJECT_HIDDEN_4);
  }
  if ((psp_load_u32(c + PLAYER_CHARACTER_OBJECT_FLAGS) & PLAYER_CHARACTER_OBJECT_HIDDEN_4) == 0) {
    const u32 level = psp_load_u8(c + PLAYER_CHARACTER_DRAW_ALPHA);
    psp_store_u8(c + PLAYER_CHARACTER_DRAW_ALPHA, static_cast<u8>(level < FADE_FULL - FADE_STEP ? level + FADE_STEP : FADE_FULL));
  }
  KIT_RETURN();
}

// 0x09aaf628 lobby_actor_motion427_keep: a0 = character, a1 = mode (bit 0x2 the occasional 428,
// bit 0x1 the class-6 object three times in 60 frames). s0 = character, s1 = mode; the object's
// position vector at sp+16.
constexpr kit::frame_layout LOBBY_ACTOR_MOTION427_KEEP_FRAME{32, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(lobby_actor_motion427_keep) {
  KIT_BEGIN(lobby_actor_motion427_keep);
  KIT_FRAME_OPEN(LOBBY_ACTOR_MOTION427_KEEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(reg(R_SP) + 16 + i, psp_load_u32(KEEP_OBJECT_POSITION + i));
  if ((reg(R_S1) & KEEP_VARIATION) == 0) {
    if ((psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_LAYER0_FLAGS) & PLAYER_CHARACTER_LAYER0_RUNNING) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = MOTION_KEPT;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(1, eboot::actor_layer_motion_code_set);
    }
  } else if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) == MOTION_KEPT) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(2, eboot::random16);
    if ((reg(R_V0) & 0x7F) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = MOTION_VARIATION;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(3, eboot::actor_layer_motion_code_set);
    }
  } else if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) == MOTION_VARIATION &&
             (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_LAYER0_FLAGS) & PLAYER_CHARACTER_LAYER0_RUNNING) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = MOTION_KEPT;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(4, eboot::actor_layer_motion_code_set);
  }
  if ((reg(R_S1) & KEEP_OBJECT) != 0) {
    const u32 t = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % 60;
    if (t == 0 || t == 10 || t == 20) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 4;
      reg(R_A2) = 20;
      reg(R_A3) = reg(R_SP) + 16;
      guest_regs.f[12] = KEEP_OBJECT_SCALE;
      KIT_CALL_NOADDR(5, game_sub::spawn_class06_at_position);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aae270 lobby_player_control_step: a0 = character; the local player's control update while
// the lobby is free, the turn on the spot in the turn-only modes.
constexpr kit::frame_layout LOBBY_PLAYER_CONTROL_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(lobby_player_control_step) {
  KIT_BEGIN(lobby_player_control_step);
  KIT_FRAME_OPEN(LOBBY_PLAYER_CONTROL_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  if (!is_local_player(reg(R_S0))) goto done;
  if (psp_load_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE) == MODE_TURN_ONLY) {
    KIT_CALL_NOADDR(1, lobby_actor_turn_step);
    goto done;
  }
  reg(R_A0) = psp_load_u32(INFO_MENU_PTR);
  KIT_CALL_NOADDR(2, lobby_ctx42_object_flag);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, lobby_actor_turn_step);
    goto done;
  }
  if (psp_load_u8(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_BUSY) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, lobby_player_control_update);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aaf5d8 lobby_actor_turn_step: a0 = character; turns by 1/64 of a turn while the stick is
// held left or right (left first).
KIT_BODY(lobby_actor_turn_step) {
  KIT_ENTER(lobby_actor_turn_step);
  const u32 c = reg(R_A0);
  const u32 held = psp_load_u32(c + PLAYER_CHARACTER_PAD_HELD);
  if ((held & (STICK_LEFT | STICK_RIGHT)) != 0) {
    const u32 yaw = (held & STICK_LEFT) != 0 ? kit::sub(psp_load_u32(c + PLAYER_CHARACTER_YAW), TURN_STEP)
                                             : kit::add(psp_load_u32(c + PLAYER_CHARACTER_YAW), TURN_STEP);
    psp_store_u32(c + PLAYER_CHARACTER_YAW, yaw);
    psp_store_u16(c + PLAYER_CHARACTER_YAW_TARGET, static_cast<u16>(yaw));
  }
  KIT_RETURN();
}

// 0x09aae308 lobby_remote_actor_steer: a0 = another member's character; stands, walks, runs or
// stops it by its distance to the reported target. s0 = character; {gx, 0, gz, 0} at sp+16.
constexpr kit::frame_layout LOBBY_REMOTE_ACTOR_STEER_FRAME{STEER_FRAME, {{R_RA, 84}, {R_S0, 80}}};
KIT_BODY(lobby_remote_actor_steer) {
  KIT_BEGIN(lobby_remote_actor_steer);
  KIT_FRAME_OPEN(LOBBY_REMOTE_ACTOR_STEER_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, lobby_actor_fade_in_step);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE) == 1) goto done;
  {
    const u32 c = reg(R_S0);
    psp_store_u32(c + PLAYER_CHARACTER_MOVE_TARGET + 4, psp_load_u32(c + PLAYER_CHARACTER_Y));
    guest_regs.f[0] = eboot::vfpu_inline::distance(c + PLAYER_CHARACTER_POSITION_QUAD, c + PLAYER_CHARACTER_MOVE_TARGET);
    psp_store_float(reg(R_SP) + STEER_TOWARD,
                    psp_load_float(c + PLAYER_CHARACTER_MOVE_TARGET) - psp_load_float(c + PLAYER_CHARACTER_POSITION_QUAD));
    psp_store_float(reg(R_SP) + STEER_TOWARD + 4, 0.0f);
    psp_store_float(reg(R_SP) + STEER_TOWARD + 8,
                    psp_load_float(c + PLAYER_CHARACTER_MOVE_TARGET + 8) - psp_load_float(c + PLAYER_CHARACTER_Z));
    psp_store_float(reg(R_SP) + STEER_TOWARD + 12, 0.0f);
  }
  reg(R_V1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  if (reg(R_V1) == 1) {  // walking
    if (guest_regs.f[0] < ARRIVED) {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_MOVE_FRAMES, 0);
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(2, lobby_actor_set_motion_pair);
    } else if (!(guest_regs.f[0] > RUN_FROM)) {
      steer_toward(reg(R_S0));
    } else {
      steer_toward(reg(R_S0));
      reg(R_A2) = 2;
      KIT_CALL_NOADDR(3, lobby_actor_set_motion_pair);
    }
  } else if (reg(R_V1) == 2) {  // running
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOVE_FRAMES) == RUN_TO_WALK_FRAME && guest_regs.f[0] < RUN_FROM) {
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(4, lobby_actor_set_motion_pair);
    } else if (guest_regs.f[0] < ARRIVED) {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_MOVE_FRAMES, 0);
      reg(R_A2) = 4;
      KIT_CALL_NOADDR(5, lobby_actor_set_motion_pair);
    } else {
      steer_toward(reg(R_S0));
    }
  } else if (reg(R_V1) != 5 && reg(R_V1) != 6 && reg(R_V1) != 7 && reg(R_V1) != 8 && reg(R_V1) != 13) {
    if (guest_regs.f[0] > RUN_FROM) {
      reg(R_A2) = 2;
      KIT_CALL_NOADDR(6, lobby_actor_set_motion_pair);
      steer_toward(reg(R_S0));
    } else if (guest_regs.f[0] > WALK_FROM) {
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(7, lobby_actor_set_motion_pair);
      steer_toward(reg(R_S0));
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = FLAG_STEERED;
  KIT_CALL_NOADDR(8, eboot::actor_flags_set);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
