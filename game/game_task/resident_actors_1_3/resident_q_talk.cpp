// ResidentActorQ's talk actions: the talk start (turn toward the player, sound 30, the opening
// prompt by the player's counter and the action seed), the talk wait and the reply gestures,
// which keep the prompt running until the conversation's lock is released and then return to
// rest. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/vec4.h"
#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_targets/actor_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/resident_actors_1_3/resident_actor_q.h"

namespace game::game_task {
namespace {

namespace angle = actor_angle;

constexpr u32 TALK_SOUND = 30;
constexpr u32 GESTURE_COUNTER = 7;           // the player's +1519 from which the talk gestures

// Every handler: the actor in s0, the local player record (0 none) in s1.
constexpr int ACTOR = R_S0;
constexpr int PLAYER = R_S1;

u32 step_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 actor, u32 s) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, s); }
bool motion_over(u32 actor) { return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & LAYER0_PLAYING) == 0; }
u32 lock_of(u32 player) { return player == 0 ? 0 : psp_load_u8(player + PLAYER_CHARACTER_NO_START_MENU); }

// The yaw with which a body at `from` faces `to` (x and z), as yaw_between_points computes it:
// the normalised XZ difference through the VFPU's atan2, in 16-bit units, less a quarter turn.
u32 yaw_toward(u32 from, u32 to) {
  const f32 dx = psp_load_float(from) - psp_load_float(to);
  const f32 dz = psp_load_float(from + VEC4_Z) - psp_load_float(to + VEC4_Z);
  psp_vfpu_write_reg(0x00, std::bit_cast<u32>(dx));
  psp_vfpu_write_reg(0x20, std::bit_cast<u32>(0.0f));
  psp_vfpu_write_reg(0x40, std::bit_cast<u32>(dz));
  psp_vfpu_vdot(0x01, 0x00, 0x00, 3);
  const f32 q = std::bit_cast<f32>(psp_vfpu_read_reg(0x01));
  const f32 r = q == 0.0f ? 0.0f : angle::unary(angle::VRSQ, q);
  const f32 nx = angle::unary(angle::VSAT1, dx * r);
  const f32 nz = angle::unary(angle::VSAT1, dz * r);
  return kit::sub(angle::angle_units(angle::atan2(-nz, nx)) & 0xFFFF, 0x4000) & 0xFFFF;
}

}  // namespace

// The handlers' frame with the local player record fetched into s1 (the guest gives no layout):
// SIZE bytes, ra at SIZE - 4, s1 at SIZE - 8, s0 at SIZE - 12.
consteval kit::frame_layout q_talk_frame(u32 size) {
  return {size, {{R_RA, size - 4}, {R_S1, size - 8}, {R_S0, size - 12}}};
}
#define Q_TALK_OPEN(SIZE)                                                           \
  KIT_FRAME_OPEN(q_talk_frame(SIZE));                                               \
  reg(ACTOR) = reg(R_A0);                                                           \
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                     \
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);  \
  KIT_CALL_NOADDR(90, eboot::player_table_get);                                     \
  reg(PLAYER) = reg(R_V0)


// 0x09afb0d0 resident_q_talk_start: a0 = the actor. The action (0, 3): motion 7, the turn toward
// the player, sound 30 and the opening prompt (0 to 2, or 3 to 5 with a gesture action), then the
// talk wait once motion 7 has ended. 32-byte frame: the sound request's stack word at +0.
KIT_BODY(resident_q_talk_start) {
  KIT_BEGIN(resident_q_talk_start);
  Q_TALK_OPEN(32);
  if (step_of(reg(ACTOR)) == 0) {
    set_step(reg(ACTOR), 1);
    psp_store_u8(reg(ACTOR) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(ACTOR), 7, 8, 0);
    psp_store_u8(reg(ACTOR) + RESIDENT_ACTOR_Q_TALK_STARTED, 1);
    psp_store_u8(reg(ACTOR) + RESIDENT_ACTOR_Q_GESTURE_PLAYING, 0);
    psp_store_u16(reg(ACTOR) + GAME_ACTOR_HOME_YAW,
                  yaw_toward(reg(ACTOR) + GAME_ACTOR_POSITION, reg(PLAYER) + PLAYER_CHARACTER_POSITION_QUAD));
    reg(R_A0) = reg(ACTOR);
    KIT_CALL_NOADDR(2, eboot::model_draw_flags);
    reg(R_T0) = reg(R_V0);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(reg(ACTOR) + GAME_ACTOR_SOUND_BANK);
    reg(R_A2) = TALK_SOUND;
    reg(R_A3) = psp_load_u8(TALK_SOUND_BYTE);
    reg(R_T1) = 0;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    psp_store_u32(reg(R_SP), 0);
    KIT_CALL_NOADDR(3, eboot::sound_effect_request);
    kit::divu(psp_load_u16(reg(ACTOR) + GAME_ACTOR_ACTION_SEED), 3);
    if (psp_load_u8(reg(PLAYER) + PLAYER_CHARACTER_USE_COUNTER) < GESTURE_COUNTER) {
      reg(R_A0) = reg(ACTOR);
      reg(R_A1) = guest_regs.hi == 0 ? 0 : (guest_regs.hi == 1 ? 2 : 1);
      KIT_CALL_NOADDR(4, resident_q_prompt_open);
    } else {
      reg(R_A0) = reg(ACTOR);
      reg(R_A1) = 3 + guest_regs.hi;
      KIT_CALL_NOADDR(5, resident_q_prompt_open);
      kit::divu(psp_load_u16(reg(ACTOR) + GAME_ACTOR_ACTION_SEED), 3);
      KIT_CALL_NOADDR_WITH(6, actor_change_action_seeded, reg(ACTOR), 0, guest_regs.hi == 0 ? 5 : (guest_regs.hi == 1 ? 7 : 8));
    }
  } else if (step_of(reg(ACTOR)) == 1) {
    psp_store_u8(reg(ACTOR) + RESIDENT_ACTOR_Q_GESTURE_PLAYING, 0);
    KIT_CALL_NOADDR_WITH(7, resident_q_prompt_update, reg(ACTOR));
    if (lock_of(reg(PLAYER)) == 0) {
      KIT_CALL_NOADDR_WITH(8, resident_q_return_to_rest, reg(ACTOR), 0, 4, 0);
    } else if (motion_over(reg(ACTOR))) {
      KIT_CALL_NOADDR_WITH(9, actor_change_action_seeded, reg(ACTOR), 0, 4);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afb4f8 resident_q_talk_wait: a0 = the actor. The action (0, 4): motion 8 while the prompt
// runs, then the rest. 16-byte frame.
KIT_BODY(resident_q_talk_wait) {
  KIT_BEGIN(resident_q_talk_wait);
  Q_TALK_OPEN(16);
  psp_store_u8(reg(ACTOR) + RESIDENT_ACTOR_Q_GESTURE_PLAYING, 0);
  if (step_of(reg(ACTOR)) == 0) {
    set_step(reg(ACTOR), 1);
    psp_store_u8(reg(ACTOR) + GAME_ACTOR_ACTION_SUBSTEP, 0);
    psp_store_u16(reg(ACTOR) + RESIDENT_ACTOR_Q_PROMPT_EXTRA, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(ACTOR), 8, 4, 0);
  }
  if (step_of(reg(ACTOR)) == 1) {
    KIT_CALL_NOADDR_WITH(2, resident_q_prompt_update, reg(ACTOR));
    if (lock_of(reg(PLAYER)) == 0) {
      KIT_CALL_NOADDR_WITH(3, resident_q_return_to_rest, reg(ACTOR), 0, 4, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afb5a8 resident_q_reply_gesture: a0 = the actor, a1 = the variant (0, 1, 2: motion 11, 9,
// 10). The gesture, then motion 1, the prompt updated on every frame, until the talk ends. The
// player in s1, the actor in s0, the variant in s2.
constexpr kit::frame_layout RESIDENT_Q_REPLY_GESTURE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}, {R_S2, 0}}};
KIT_BODY(resident_q_reply_gesture) {
  KIT_BEGIN(resident_q_reply_gesture);
  KIT_FRAME_OPEN(RESIDENT_Q_REPLY_GESTURE_FRAME);
  reg(ACTOR) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(90, eboot::player_table_get);
  reg(PLAYER) = reg(R_V0);
  if (step_of(reg(ACTOR)) == 0) {
    set_step(reg(ACTOR), 1);
    if (reg(R_S2) <= 2) {
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(ACTOR), reg(R_S2) == 0 ? 11 : (reg(R_S2) == 1 ? 9 : 10), reg(R_S2) == 0 ? 6 : 4, 0);
    }
    psp_store_u8(reg(ACTOR) + RESIDENT_ACTOR_Q_GESTURE_PLAYING, 1);
    KIT_CALL_NOADDR_WITH(2, resident_q_prompt_update, reg(ACTOR));
  } else if (step_of(reg(ACTOR)) == 1) {
    psp_store_u8(reg(ACTOR) + RESIDENT_ACTOR_Q_GESTURE_PLAYING, 1);
    KIT_CALL_NOADDR_WITH(3, resident_q_prompt_update, reg(ACTOR));
    if (motion_over(reg(ACTOR))) {
      set_step(reg(ACTOR), 2);
      KIT_CALL_NOADDR_WITH(4, actor_set_motion, reg(ACTOR), 1, 2, 0);
    }
  } else if (step_of(reg(ACTOR)) == 2) {
    psp_store_u8(reg(ACTOR) + RESIDENT_ACTOR_Q_GESTURE_PLAYING, 0);
    KIT_CALL_NOADDR_WITH(5, resident_q_prompt_update, reg(ACTOR));
    if (lock_of(reg(PLAYER)) == 0) {
      KIT_CALL_NOADDR_WITH(6, resident_q_return_to_rest, reg(ACTOR), 0, 2, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
