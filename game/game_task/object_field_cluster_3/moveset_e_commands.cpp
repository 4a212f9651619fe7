// Move set E's cancel window and start operations: the late-motion step of its attacks, and the
// operations subsystems 40 and 41 call to start an action of the set (from the pending command,
// action 9, action 3 or 12, action 12 or the item use, action 11). Each keeps the character in s0
// (its frame layout is assumed, not known from the guest). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/moveset_e_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 EVADE_STAMINA = 75;
constexpr u32 GATHER_MODE = 2;   // selected_item_check
constexpr u32 USE_MODE = 0;      // selected_item_use
constexpr u32 ITEM_USED = 0x1;   // in PLAYER_CHARACTER_ITEM_NOTICE

}  // namespace

// The attack mark set (MARK) or cleared, then the modifiers reset.
#define ME_MARK_AND_RESET(N, MARK)                                                                         \
  psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS,                                             \
                (MARK) ? (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) | MC_MARK_ATTACK)    \
                       : (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) & ~MC_MARK_ATTACK)); \
  KIT_CALL_NOADDR_WITH(N, object_set_4372_and_flag, MA_PC);

// 0x09ba8d30 moveset_e_cancel_window: a0 the character. When the character may take a new input
// action: the directional evade try, the attack mark cleared and the modifiers reset.
KIT_ENTRIES(moveset_e_cancel_window);
KIT_BODY(moveset_e_cancel_window) {
  KIT_BEGIN(moveset_e_cancel_window);
  KIT_FRAME_OPEN(MS_FRAME_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR(1, cx_object_flag_check);
  if (kit::reg(R_V0) != 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(2, directional_base_action_try);
    ME_MARK_AND_RESET(3, false)
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba8c40 moveset_e_start_from_command: a0 the character. Command 1 starts action 2,
// command 2 action 0, command 3 action 1; any other the forward evade with the evade input and
// stamina.
KIT_ENTRIES(moveset_e_start_from_command);
KIT_BODY(moveset_e_start_from_command) {
  KIT_BEGIN(moveset_e_start_from_command);
  KIT_FRAME_OPEN(MS_FRAME_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  ME_MARK_AND_RESET(1, false)
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STATE_4384);
  if (kit::reg(R_V1) == 1) {
    KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 2, 4);
  } else if (kit::reg(R_V1) == 2) {
    KIT_CALL_TO_NOADDR_WITH(3, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 0, 4);
  } else if (kit::reg(R_V1) == 3) {
    KIT_CALL_TO_NOADDR_WITH(4, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 1, 4);
  } else if ((psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & PLAYER_CHARACTER_PAD_CROSS) != 0 &&
             kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_COUNTER))) >= static_cast<s32>(EVADE_STAMINA)) {
    KIT_CALL_TO_NOADDR_WITH(5, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 0, 28, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba8d80 moveset_e_enter_action_9: a0 the character. Action 9 with the attack mark set.
KIT_ENTRIES(moveset_e_enter_action_9);
KIT_BODY(moveset_e_enter_action_9) {
  KIT_BEGIN(moveset_e_enter_action_9);
  KIT_FRAME_OPEN(MS_FRAME_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  ME_MARK_AND_RESET(1, true)
  KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 9, 4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba8dd0 moveset_e_start_action_3_or_12: a0 the character. Command 1 starts action 3; any
// other goes on to moveset_e_start_action_12_or_item.
KIT_ENTRIES(moveset_e_start_action_3_or_12);
KIT_BODY(moveset_e_start_action_3_or_12) {
  KIT_BEGIN(moveset_e_start_action_3_or_12);
  KIT_FRAME_OPEN(MS_FRAME_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  ME_MARK_AND_RESET(1, false)
  if (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STATE_4384) == 1) {
    KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 3, 4);
  } else {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(3, moveset_e_start_action_12_or_item);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba8e40 moveset_e_start_action_12_or_item: a0 the character. Command 2 starts action 12;
// command 4 hands the selected item to the item routines and marks the use in +1652.
KIT_ENTRIES(moveset_e_start_action_12_or_item);
KIT_BODY(moveset_e_start_action_12_or_item) {
  KIT_BEGIN(moveset_e_start_action_12_or_item);
  KIT_FRAME_OPEN(MS_FRAME_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  ME_MARK_AND_RESET(1, false)
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STATE_4384);
  if (kit::reg(R_V1) == 2) {
    KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 12, 4);
  } else if (kit::reg(R_V1) == 4) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = GATHER_MODE;
    KIT_CALL_NOADDR(3, selected_item_check);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = USE_MODE;
    KIT_CALL_NOADDR(4, selected_item_use);
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ITEM_NOTICE, psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ITEM_NOTICE) | ITEM_USED);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba8ed0 moveset_e_enter_action_11: a0 the character. Action 11 with the attack mark
// cleared.
KIT_ENTRIES(moveset_e_enter_action_11);
KIT_BODY(moveset_e_enter_action_11) {
  KIT_BEGIN(moveset_e_enter_action_11);
  KIT_FRAME_OPEN(MS_FRAME_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  ME_MARK_AND_RESET(1, false)
  KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 11, 4);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
