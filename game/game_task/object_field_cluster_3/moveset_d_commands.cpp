// Move set D's start operations and follow-up check: the action the pending command starts (the
// evade, the stance, the two chains), the stance from inside an attack's window, and the two
// operations subsystem 41 calls to start the stance, the single attack or action 8. Each keeps the
// character in s0 and its argument in s1 (its frame layout is assumed, not known from the guest).
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/moveset_d_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 EVADE_STAMINA = 75;
constexpr u32 EVADE_ACTION = 109;
constexpr u32 COMMAND_ONE = 1;
constexpr u32 COMMAND_TWO = 2;
constexpr u32 COMMAND_STANCE = 3;

}  // namespace


// 0x09ba7b78 moveset_d_start_from_command: a0 the character. Marks 0x20 and 0x800 cleared and
// the modifiers reset; then, each in turn, the evade (0, 109) with the evade input and stamina,
// the stance for command 3, and the first chain attacks for commands 2 and 1: the last request
// made decides.
KIT_ENTRIES(moveset_d_start_from_command);
KIT_BODY(moveset_d_start_from_command) {
  KIT_BEGIN(moveset_d_start_from_command);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  md_clear_marks(kit::reg(R_S0), MD_MARK_STANCE | MC_MARK_ATTACK);
  KIT_CALL_NOADDR_WITH(1, object_set_4372_and_flag, MA_PC);
  if ((psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & PLAYER_CHARACTER_PAD_CROSS) != 0 &&
      kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_COUNTER))) >= static_cast<s32>(EVADE_STAMINA)) {
    KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 0, EVADE_ACTION, 4);
  }
  if (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STATE_4384) == COMMAND_STANCE) {
    KIT_CALL_TO_NOADDR_WITH(3, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 3, 12);
  }
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STATE_4384);
  if (kit::reg(R_V1) == COMMAND_TWO) {
    KIT_CALL_TO_NOADDR_WITH(4, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 0, 12);
  } else if (kit::reg(R_V1) == COMMAND_ONE) {
    KIT_CALL_TO_NOADDR_WITH(5, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 1, 12);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba7c70 moveset_d_follow_up_check: a0 the character. When the character may act: marks
// 0x20 and 0x800 cleared, the modifiers reset, the evade check (an evade clears the charge
// counter +1650) and the stance for command 3. Commands 1 and 2 are the caller's.
KIT_ENTRIES(moveset_d_follow_up_check);
KIT_BODY(moveset_d_follow_up_check) {
  KIT_BEGIN(moveset_d_follow_up_check);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  KIT_CALL_NOADDR(1, cx_object_flag_check);
  if (kit::reg(R_V0) == 0) goto done;
  md_clear_marks(kit::reg(R_S0), MD_MARK_STANCE);
  md_clear_marks(kit::reg(R_S0), MC_MARK_ATTACK);
  KIT_CALL_NOADDR_WITH(2, object_set_4372_and_flag, MA_PC);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(3, cx_object_evade_check_b);
  if (kit::reg(R_V0) == 1) psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_KIND_TIMER, 0);
  if (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STATE_4384) == COMMAND_STANCE) {
    KIT_CALL_TO_NOADDR_WITH(4, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 3, 12);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba7d08 moveset_d_start_stance_or_single: a0 the character, a1 the selector. Marks 0x20
// and 0x800 cleared, the modifiers reset; the stance (1, 3) for a selector of 0, else the single
// attack (1, 2), both in mode 12.
KIT_ENTRIES(moveset_d_start_stance_or_single);
KIT_BODY(moveset_d_start_stance_or_single) {
  KIT_BEGIN(moveset_d_start_stance_or_single);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  md_clear_marks(kit::reg(R_S0), MD_MARK_STANCE);
  md_clear_marks(kit::reg(R_S0), MC_MARK_ATTACK);
  KIT_CALL_NOADDR_WITH(1, object_set_4372_and_flag, MA_PC);
  if (kit::reg(R_S1) == 0) {
    KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 3, 12);
  } else {
    KIT_CALL_TO_NOADDR_WITH(3, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 2, 12);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba7d98 moveset_d_enter_action_8: a0 the character. Mark 0x20 cleared and the attack mark
// set, the modifiers reset; action 8 (mode 4).
KIT_ENTRIES(moveset_d_enter_action_8);
KIT_BODY(moveset_d_enter_action_8) {
  KIT_BEGIN(moveset_d_enter_action_8);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  md_clear_marks(kit::reg(R_S0), MD_MARK_STANCE);
  psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) | MC_MARK_ATTACK);
  KIT_CALL_NOADDR_WITH(1, object_set_4372_and_flag, MA_PC);
  KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 8, 4);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
