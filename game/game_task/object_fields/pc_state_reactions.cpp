// The player character's two long state handlers: the reaction, which busy, protected or
// engaged characters refuse, and the default handler of every other state. Both run in the state
// step's frame and leave through the voice tail or the common end. Main thread only, while the
// task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/pc_state_common.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

u32& reg(int r) { return kit::reg(r); }

constexpr u32 REACT_MOTION_MASK = 0x2000600;

bool refused_in_group_2(u32 n) {
  return n <= 2 || n == 4 || n == 5 || n == 6 || n == 7 || n == 14 || n == 15 || n == 26;
}

}  // namespace

// The busy path of both handlers: a worn-out local player takes (2, 19); otherwise a veto lets
// the local player take (2, 27); every other way ends with s0 = 1.
#define PC_STATE_BUSY_PATH(N)                                  \
  if (pc_state_worn_out(reg(R_S1)) && pc_is_local(reg(R_S1))) { \
    PC_STATE_ACTION(N##0, 2, 19);                              \
    PC_STATE_END();                                            \
  }                                                            \
  PC_STATE_CALL(N##1, pc_action_veto_test);                    \
  if (reg(R_V0) == 0 || !pc_is_local(reg(R_S1))) PC_STATE_END_QUIET(); \
  PC_STATE_ACTION(N##2, 2, 27);                                \
  PC_STATE_END()

// 0x09a6bd68 pc_state_react: states 6 and 7 and the others of its table entries. s3 holds the
// level T while the skills are asked and is 0 again before the voice.
KIT_BODY(pc_state_react) {
  KIT_BEGIN(pc_state_react);
  PC_STATE_CONTINUE_24(9);
  PC_STATE_CALL(2, pc_busy_test);
  if (reg(R_V0) == 1 && reg(R_S2) != 7) {
    PC_STATE_BUSY_PATH(3);
  }
  PC_STATE_ASK(4, eboot::object_flag_word_test, 16);
  reg(R_S3) = reg(R_V0) == 1 ? psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_REACT_LEVEL) : 0;
  if (reg(R_S2) != 7) {
    PC_STATE_ASK(5, eboot::player_skill_list_contains, 131);
    if (reg(R_V0) != 1) {
      PC_STATE_ASK(6, eboot::player_skill_list_contains, 132);
    }
    if (reg(R_V0) != 1) {
      PC_STATE_ASK(7, eboot::player_skill_list_contains, 213);
    }
    if (reg(R_V0) == 1 || reg(R_S3) >= 2) PC_STATE_END_QUIET();
    if (reg(R_S2) == 6) {
      PC_STATE_ASK(8, eboot::player_skill_list_contains, 130);
      if (reg(R_V0) == 1 || reg(R_S3) == 1) PC_STATE_END_QUIET();
    }
  } else {
    PC_STATE_ASK(9, eboot::player_skill_list_contains, 132);
    if (reg(R_V0) != 1) {
      PC_STATE_ASK(10, eboot::player_skill_list_contains, 213);
    }
    if (reg(R_V0) == 1 || reg(R_S3) >= 3) PC_STATE_END_QUIET();
  }
  reg(R_V1) = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP);
  if (reg(R_V1) == 3 || reg(R_V1) == 4) PC_STATE_END_QUIET();
  if (reg(R_V1) == 2 && refused_in_group_2(psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_NUMBER))) PC_STATE_END_QUIET();
  if (reg(R_V1) <= 1 && reg(R_S2) != 7) {
    if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_FALL_STATE) == PLAYER_CHARACTER_FALL_STATE_BRACED) PC_STATE_END_QUIET();
    if ((psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_KIND) == 2 || psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_KIND) == 8) &&
        psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_KIND_TIMER) != 0) {
      PC_STATE_END_QUIET();
    }
    PC_STATE_ASK(11, eboot::actor_flag_mask_test, REACT_MOTION_MASK);
    if (reg(R_V0) != 0 || (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED)) {
      PC_STATE_ACTION(12, 2, 0);
    }
  }
  pc_state_face(reg(R_S1), true);
  PC_STATE_CALL(13, pc_pending_4422_flush);
  PC_STATE_ACTION(14, 2, reg(R_S2) == 7 ? 4 : reg(R_S2) == 6 ? 26 : 15);
  reg(R_S3) = 0;
  PC_STATE_VOICE();
  KIT_END();
}

// One half of the default handler: a raised level or no hold turns the character (toward or
// away from +864) into NEAR or FAR; a held one starts (2, 19) only when worn out, without voice.
#define PC_STATE_DEFAULT_HALF(N, AWAY, RAISED, FREE)        \
  if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_STATE_LEVEL) >= 11) {     \
    pc_state_face(reg(R_S1), AWAY);                         \
    PC_STATE_ACTION(N##0, 2, RAISED);                       \
    reg(R_S3) = 0;                                          \
  } else {                                                  \
    PC_STATE_CALL(N##1, pc_other_player_hold_test);         \
    if (reg(R_V0) == 0) {                                   \
      pc_state_face(reg(R_S1), AWAY);                       \
      PC_STATE_ACTION(N##2, 2, FREE);                       \
      reg(R_S3) = 0;                                        \
    } else {                                                \
      reg(R_S3) = 2;                                        \
      if (pc_state_worn_out(reg(R_S1))) {                   \
        PC_STATE_ACTION(N##3, 2, 19);                       \
      }                                                     \
    }                                                       \
  }

// 0x09a6c498 pc_state_default: states of 32 and more and the others of its table entries.
// 0x09a6c758, where the handlers join the voice tail, takes a0 = s3.
KIT_ENTRIES(pc_state_default, inner(0x09a6c758));
KIT_BODY(pc_state_default) {
  KIT_BEGIN(pc_state_default);
  PC_STATE_CONTINUE_24(9);
  PC_STATE_CALL(2, pc_busy_test);
  if (reg(R_V0) == 1) {
    PC_STATE_BUSY_PATH(3);
  }
  PC_STATE_CALL(4, pc_pending_4422_flush);
  if ((reg(R_S5) & 0xFFFF) < PLAYER_CHARACTER_STATE_BACK_HALF) {
    PC_STATE_DEFAULT_HALF(5, false, 6, 13)
  } else {
    PC_STATE_DEFAULT_HALF(6, true, 0, 9)
  }
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_FALL_STATE, 0);
  KIT_LABEL(0x09a6c758);
  reg(R_A0) = reg(R_S3);
  KIT_TAIL(pc_state_voice);
  KIT_END();
}

}  // namespace game::game_task
