// The steps that move set D's action routines share besides those of move sets A and C (motion
// requests, the motion mode, attack objects, the return to neutral, the changes of action):
// the window of two frame tests, the pending reaction and the follow-up check. The macros keep
// the character in s0 and make calls without a site. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/object_field_cluster_3/moveset_c_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

constexpr u32 MD_MARK_STANCE = 0x20;      // in PLAYER_CHARACTER_QUEST_FLAGS: the stance counter has run out
constexpr u32 MD_REACTION_ACTION = 7;

inline void md_clear_marks(u32 pc, u32 bits) {
  psp_store_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS) & ~bits);
}

// v0 = 1 inside [FROM, TO): both frames are tested on every frame, the first answer kept in the
// frame's word +0 across the second test.
#define MD_IN_WINDOW(N, FROM, TO)                                                                                                   \
  guest_regs.f[12] = (FROM); KIT_CALL_NOADDR_WITH(N##0, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0); \
  psp_store_u32(kit::reg(R_SP), kit::reg(R_V0));                                                                                    \
  guest_regs.f[12] = (TO); KIT_CALL_NOADDR_WITH(N##1, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);   \
  kit::reg(R_V0) = psp_load_u32(kit::reg(R_SP)) == 1 && kit::reg(R_V0) != 1 ? 1 : 0;
// cx_object_anim_step (character, 0, 0, 0).
// The pending reaction: a reported reaction starts action 7 and ends the routine's frame at DONE.
#define MD_PENDING_REACTION(N, DONE)         \
  kit::reg(R_A0) = MA_PC;                    \
  kit::reg(R_A1) = MD_REACTION_ACTION;       \
  KIT_CALL_NOADDR(N, cx_object_matrix_step); \
  if (kit::reg(R_V0) == 1) goto DONE;

}  // namespace game::game_task
