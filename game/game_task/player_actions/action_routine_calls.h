// The calls the player character's set-5 action routines share, as statement macros over the
// character in a callee-saved register: the motion request, the action request through the
// hub, the change of action by number and the local player's sound cues. Each takes the body's
// NOADDR number n (and appends a digit where it makes two calls).
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

constexpr u32 ROUTINE_CUE_SOUND = 35;
constexpr u32 ROUTINE_CUE_AREA_SOUND = 4;
constexpr u32 ROUTINE_CUE_OBJECT_SOUND = 6392;

}  // namespace game::game_task

// actor_layer_motion_timer_update (character, 0), then cx_object_anim_step (character, MODE, 0, 0).
#define ROUTINE_MOTION_START(n, PC, MODE)                          \
  do {                                                             \
    kit::reg(R_A0) = kit::reg(PC);                                 \
    kit::reg(R_A1) = 0;                                            \
    KIT_CALL_NOADDR(n##0, eboot::actor_layer_motion_timer_update); \
    kit::reg(R_A0) = kit::reg(PC);                                 \
    kit::reg(R_A1) = (MODE);                                       \
    kit::reg(R_A2) = 0;                                            \
    kit::reg(R_A3) = 0;                                            \
    KIT_CALL_NOADDR(n##1, cx_object_anim_step);                    \
  } while (0)

// Sound 35 at the effect level: sound_effect_request (SoundManager, 0, 35, 0, t0-t3 = 0, and 0
// as the ninth argument at sp+0).
#define ROUTINE_CUE_SOUND_35(n)                                            \
  do {                                                                     \
    psp_store_u32(kit::reg(R_SP), 0);                                      \
    kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                      \
    kit::reg(R_A1) = 0;                                                    \
    kit::reg(R_A2) = ROUTINE_CUE_SOUND;                                    \
    kit::reg(R_A3) = 0;                                                    \
    kit::reg(R_T0) = kit::reg(R_T1) = kit::reg(R_T2) = kit::reg(R_T3) = 0; \
    KIT_CALL_NOADDR(n, eboot::sound_effect_request);                       \
  } while (0)

// The pending cue of +4380 bit 0x80, given once: cleared, then the area sound and the object sound.
#define ROUTINE_PENDING_CUE(n, PC)                                                                                                                                 \
  do {                                                                                                                                                             \
    if ((psp_load_u32(kit::reg(PC) + PLAYER_CHARACTER_QUEST_FLAGS) & PLAYER_CHARACTER_QUEST_CUE_PENDING) != 0) {                                                   \
      psp_store_u32(kit::reg(PC) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(kit::reg(PC) + PLAYER_CHARACTER_QUEST_FLAGS) & ~PLAYER_CHARACTER_QUEST_CUE_PENDING); \
      kit::reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);                                                                                                             \
      kit::reg(R_A1) = ROUTINE_CUE_AREA_SOUND;                                                                                                                     \
      KIT_CALL_NOADDR(n##0, eboot::sound_request_by_area_id);                                                                                                      \
      kit::reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);                                                                                                             \
      kit::reg(R_A1) = ROUTINE_CUE_OBJECT_SOUND;                                                                                                                   \
      KIT_CALL_NOADDR(n##1, eboot::sound_obj_start);                                                                                                               \
    }                                                                                                                                                              \
  } while (0)
