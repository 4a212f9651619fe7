// What the state handlers of the player character's state step share. They run in the state
// step's 64-byte frame with s0 = the end flag (0: the common end stops the local player's looping
// sound), s1 = the character, s2 = the state number, s3 = the voice kind, s4 = the state as a
// halfword, s5 = the facing offset and v1 = the vital value; they leave through the voice tail or
// the common end, never by returning.
#pragma once

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

// To face the direction +864, or to face away from it.
inline void pc_state_face(u32 pc, bool away) {
  const u32 yaw = kit::add(psp_load_u16(pc + PLAYER_CHARACTER_STATE_DIRECTION), away ? PLAYER_CHARACTER_STATE_BACK_HALF : 0) & 0xFFFF;
  psp_store_u32(pc + PLAYER_CHARACTER_YAW, yaw);
  psp_store_u16(pc + PLAYER_CHARACTER_YAW_TARGET, yaw);
}

inline bool pc_state_worn_out(u32 pc) {
  return kit::as_signed(kit::sext16(psp_load_u16(pc + PLAYER_CHARACTER_ACCUM1))) >= 50;
}

}  // namespace game::game_task

// Start action (G, NUM) with the handlers' flags through the set-action operation; s1 = the
// character.
#define PC_STATE_ACTION(N, G, NUM)                                                         \
  kit::reg(R_A0) = kit::reg(R_S1);                                                         \
  kit::reg(R_A1) = (G);                                                                    \
  kit::reg(R_A2) = (NUM);                                                                  \
  kit::reg(R_A3) = PLAYER_CHARACTER_STATE_ACTION_FLAGS;                                                  \
  KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(kit::reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION))

#define PC_STATE_CALL(N, F)          \
  kit::reg(R_A0) = kit::reg(R_S1);   \
  KIT_CALL_NOADDR(N, F)

#define PC_STATE_ASK(N, F, ARG)      \
  kit::reg(R_A0) = kit::reg(R_S1);   \
  kit::reg(R_A1) = (ARG);            \
  KIT_CALL_NOADDR(N, F)

// The ways out: the common end with s0 as it is, the end with s0 = 1 (its entry 0x09a6c468),
// and the voice tail with the kind in s3 (its entry 0x09a6c758).
#define PC_STATE_END() KIT_TAIL(psp_func_09A6C804)
#define PC_STATE_END_QUIET() KIT_TAIL(psp_func_09A6C468)
#define PC_STATE_VOICE() KIT_TAIL(psp_func_09A6C758)

// Action (2, 24) for a character already in the pair (2, 22) or (2, 24), then the voice.
#define PC_STATE_CONTINUE_24(N)                 \
  PC_STATE_CALL(N##0, pc_action_is_2_22_or_24); \
  if (kit::reg(R_V0) == 1) {                    \
    PC_STATE_ACTION(N##1, 2, 24);               \
    kit::reg(R_S3) = 0;                         \
    PC_STATE_VOICE();                           \
  }
