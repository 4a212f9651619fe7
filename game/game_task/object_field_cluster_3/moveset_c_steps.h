// The steps that move set C's handlers share besides those of move set A's steps header
// (motion requests, frame tests, attack objects, camera effects, the return to neutral and the
// change of action): the motion mode, the frame range, the reaction check, the cancel window,
// the guarded change and the two follow-up conditions. The macros keep the character in s0
// and make calls without a site. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/object_field_cluster_3/moveset_a_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

constexpr u32 MC_MARK_ATTACK = 0x800;       // in PLAYER_CHARACTER_QUEST_FLAGS
constexpr u32 MC_MARK_CHARGE = 0x1000;      // in PLAYER_CHARACTER_QUEST_FLAGS
constexpr u32 MC_HELD_FOLLOW_UP = 0x8;      // in PLAYER_CHARACTER_ACTION_FLAGS
constexpr u32 MC_CHARGE_BUTTON = 0x200;     // in PLAYER_CHARACTER_PAD_HELD
constexpr u32 MC_FOLLOW_UP_COMMAND = 2;     // the pending command that asks for a follow-up

// Bit 8 of +1040 and the charge button held.
inline bool mc_held_follow_up(u32 pc) {
  return (psp_load_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS) & MC_HELD_FOLLOW_UP) != 0 &&
         (psp_load_u32(pc + PLAYER_CHARACTER_PAD_HELD) & MC_CHARGE_BUTTON) != 0;
}
inline bool mc_input_follow_up(u32 pc) { return psp_load_u32(pc + PLAYER_CHARACTER_STATE_4384) == MC_FOLLOW_UP_COMMAND; }
inline void mc_clear_attack_mark(u32 pc) {
  psp_store_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS) & ~MC_MARK_ATTACK);
}

// cx_object_anim_step (character, 0, 1, 0), the motion mode of every move set C handler.
// v0 = 1 when layer 0 is in [FROM, TO): FROM reached and TO not; TO is tested only after FROM.
#define MC_IN_RANGE(N, FROM, TO)                                                                                                    \
  guest_regs.f[12] = (FROM); KIT_CALL_NOADDR_WITH(N##0, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0); \
  if (kit::reg(R_V0) == 1) {                                                                                                        \
    guest_regs.f[12] = (TO); KIT_CALL_NOADDR_WITH(N##1, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0); \
    kit::reg(R_V0) = kit::reg(R_V0) == 1 ? 0 : 1;                                                                                   \
  } else {                                                                                                                          \
    kit::reg(R_V0) = 0;                                                                                                             \
  }
// The reaction check: the handler's frame ends at DONE when the resolver replaced the action.
#define MC_REACTION_CHECK(N, DONE)                \
  kit::reg(R_A0) = MA_PC;                         \
  KIT_CALL_NOADDR(N, moveset_c_sub_mode_resolve); \
  if (kit::reg(R_V0) == 1) goto DONE;
// cx_object_handler_call (character, GROUP, ACTION, MODE).

}  // namespace game::game_task
