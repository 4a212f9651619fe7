// The steps that move set A's action routines share: motion requests, frame tests, attack
// objects, camera effects, the return to neutral, the follow-up range, the hold and the forward
// effect. The macros keep the character in s0 and make calls without a site. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

constexpr u32 MA_HOLD_VALUE = 60;   // the hold value +1128 of the attacks
constexpr u32 MA_HELD_EFFECT = 28;  // the managed object of the hold step
constexpr f32 MA_FORWARD_RAISE = 15.0f;

// The point ahead of the character: position + R v, 15 higher (R's rows the orientation rows).
inline void forward_point(u32 pc, u32 at, const f32 (&v)[3]) {
  for (u32 i = 0; i < 3; ++i) {
    const u32 row = pc + PLAYER_CHARACTER_ORIENTATION_ROWS + 16 * i;
    const f32 r = psp_load_float(row) * v[0] + psp_load_float(row + 4) * v[1] + psp_load_float(row + 8) * v[2];
    f32 p = psp_load_float(pc + PLAYER_CHARACTER_POSITION_QUAD + 4 * i) + r;
    if (i == 1) p = p + MA_FORWARD_RAISE;
    psp_store_float(at + 4 * i, p);
  }
}

// The 16-byte frame of the routines that keep the character in s0 and their argument in s1
// (s0 +4, s1 +8, ra +12), and of those that keep only the character (s0 +8, ra +12).
inline constexpr kit::frame_layout MS_FRAME{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
inline constexpr kit::frame_layout MS_FRAME_S0{16, {{R_S0, 8}, {R_RA, 12}}};

// The call sequences of the shared steps; MA_PC is the guest register that holds the character
// (s0, unless a source whose routines keep it elsewhere defines MA_PC first; calls N0, N1, ...).
#ifndef MA_PC
#define MA_PC kit::reg(R_S0)
#endif
// Follow-up check SET while [FROM, TO) holds.
#define MA_FOLLOW_UP_RANGE(N, FROM, TO, SET)                                                                                        \
  guest_regs.f[12] = (FROM); KIT_CALL_NOADDR_WITH(N##0, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0); \
  if (kit::reg(R_V0) == 1) {                                                                                                        \
    guest_regs.f[12] = (TO); KIT_CALL_NOADDR_WITH(N##1, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0); \
    if (kit::reg(R_V0) != 1) {                                                                                                      \
      kit::reg(R_A0) = MA_PC;                                                                                                       \
      kit::reg(R_A1) = (SET);                                                                                                       \
      KIT_CALL_NOADDR(N##2, moveset_a_follow_up_check);                                                                             \
    }                                                                                                                               \
  }

inline bool ma_motion_running(u32 pc) { return (psp_load_u16(pc + PLAYER_CHARACTER_LAYER0_FLAGS) & PLAYER_CHARACTER_LAYER0_RUNNING) != 0; }

// A turning lead-in: the yaw word and the target heading take the low 16 bits of YAW.
inline void ma_turn_to(u32 pc, u32 yaw) {
  psp_store_u32(pc + PLAYER_CHARACTER_YAW, yaw & 0xFFFF);
  psp_store_u16(pc + PLAYER_CHARACTER_YAW_TARGET, yaw & 0xFFFF);
}

inline void ma_step_on(u32 pc) {
  psp_store_u8(pc + PLAYER_CHARACTER_ACTION_STEP, kit::add(psp_load_u8(pc + PLAYER_CHARACTER_ACTION_STEP), 1) & 0xFF);
}

// The reaction step: a reported reaction is taken once per action (camera effect 0, the
// resolver with KEEP; a rewind moves the step on with camera effect LEVEL), and the frame then
// ends at DONE.
#define MA_REACTION_STEP(N, KEEP, LEVEL, DONE)                                                                                   \
  if (psp_load_u8(MA_PC + PLAYER_CHARACTER_FOLLOWUP_ASKED) != 0 && psp_load_u8(MA_PC + PLAYER_CHARACTER_ACTION_BYTE_471) == 0) { \
    psp_store_u8(MA_PC + PLAYER_CHARACTER_ACTION_BYTE_471, 1);                                                                   \
    KIT_CALL_NOADDR_WITH(N##0, eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR), 0, MA_PC);                           \
    kit::reg(R_A0) = MA_PC;                                                                                                      \
    kit::reg(R_A1) = (KEEP);                                                                                                     \
    KIT_CALL_NOADDR(N##1, moveset_a_sub_mode_resolve);                                                                           \
    if (kit::reg(R_V0) == 1) {                                                                                                   \
      ma_step_on(MA_PC);                                                                                                         \
      KIT_CALL_NOADDR_WITH(N##2, eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR), LEVEL, MA_PC);                     \
    }                                                                                                                            \
    goto DONE;                                                                                                                   \
  }

// The hold step: nothing while the hold byte is set, then the next step and managed object 28.
#define MA_HOLD_STEP(N)                                           \
  if (psp_load_u8(MA_PC + PLAYER_CHARACTER_HOLD_BYTE) == 0) {     \
    ma_step_on(MA_PC);                                            \
    kit::reg(R_A0) = MA_PC;                                       \
    kit::reg(R_A1) = MA_HELD_EFFECT;                              \
    kit::reg(R_A2) = 0;                                           \
    kit::reg(R_A3) = 0;                                           \
    KIT_CALL_NOADDR(N, game_sub::managed_object_spawn_for_actor); \
  }

// The forward effect at OFFSET (a const f32[3]) with camera effect 0; the point at sp + 16.
#define MA_FORWARD_EFFECT(N, OFFSET)                                 \
  forward_point(MA_PC, kit::reg(R_SP) + 16, OFFSET);                 \
  kit::reg(R_A0) = MA_PC;                                            \
  kit::reg(R_A1) = 0;                                                \
  kit::reg(R_A2) = kit::reg(R_SP) + 16;                              \
  kit::reg(R_A3) = 1;                                                \
  KIT_CALL_NOADDR(N##0, game_sub::spawn_class00_at_point_for_actor); \
  KIT_CALL_NOADDR_WITH(N##1, eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR), 0, MA_PC);

}  // namespace game::game_task
