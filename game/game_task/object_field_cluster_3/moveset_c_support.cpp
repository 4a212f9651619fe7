// Move set C's support routines: the entry operations that the control step calls, the cancel
// window of the strikes, the charge tick with its hold decision, release and level, and the
// reaction resolver. Each keeps the character in s0 (its frame layout is assumed, not known from
// the guest). Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/moveset_c_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 COMMAND_ONE = 1;
constexpr u32 EVADE_STAMINA = 75;
constexpr u32 CHAIN_ALLOW = 1;             // the cancel window's allow flag that chains into action 11
constexpr u32 MOVING_HOLD_FLAG = 0x1000;   // actor_flag_mask_test: flag 0x1000 of +648
constexpr u32 SKILL_QUICK_CHARGE = 215;
constexpr u32 SKILL_SLOW_CHARGE = 216;
constexpr f32 QUICK_CHARGE = 1.25f;
constexpr f32 SLOW_CHARGE = std::bit_cast<f32>(0x3F555555u);  // 0.8333333
constexpr u32 CHARGE_FRAMES_PER_LEVEL = 30;
constexpr u32 TOP_LEVEL = 3;
constexpr u32 LATCH_TAKEN = 1;             // +471: taken, waiting for the hold byte
constexpr u32 LATCH_DONE = 2;
constexpr u32 REACTION_ACTION = 10;

inline bool mc_evade_asked(u32 pc) {
  return (psp_load_u32(pc + PLAYER_CHARACTER_PAD_PRESSED) & PLAYER_CHARACTER_PAD_CROSS) != 0 &&
         kit::as_signed(kit::sext16(psp_load_u16(pc + PLAYER_CHARACTER_COUNTER))) >= static_cast<s32>(EVADE_STAMINA);
}
inline void mc_set_attack_mark(u32 pc, bool on) {
  if (on) {
    psp_store_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS) | MC_MARK_ATTACK);
  } else {
    mc_clear_attack_mark(pc);
  }
}
inline bool mc_in_standing_hold(u32 pc) {
  const u32 n = psp_load_u8(pc + PLAYER_CHARACTER_ACTION_NUMBER);
  return psp_load_u8(pc + PLAYER_CHARACTER_ACTION_GROUP) == 1 && (n == 3 || n == 12 || n == 13 || n == 14);
}

}  // namespace

// One entry operation: the attack mark set or cleared (MARK), the modifiers reset, (1, ACTION).
#define MC_ENTRY_OPERATION(MARK, ACTION)                             \
  KIT_FRAME_OPEN(MS_FRAME);                                          \
  kit::reg(R_S0) = kit::reg(R_A0); kit::reg(R_S1) = kit::reg(R_A1);  \
  mc_set_attack_mark(kit::reg(R_S0), (MARK));                        \
  KIT_CALL_NOADDR_WITH(1, object_set_4372_and_flag, kit::reg(R_S0)); \
  KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, ACTION, 4);                                  \
  KIT_FRAME_RETURN();

// 0x09ba6158 moveset_c_start_from_command: a0 the character. The attack mark cleared and the
// modifiers reset; command 2 starts action 1, command 1 action 0, else the evade input with
// stamina the forward evade.
KIT_ENTRIES(moveset_c_start_from_command);
KIT_BODY(moveset_c_start_from_command) {
  KIT_BEGIN(moveset_c_start_from_command);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  mc_clear_attack_mark(kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(1, object_set_4372_and_flag, kit::reg(R_S0));
  if (mc_input_follow_up(kit::reg(R_S0))) {
    KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 1, 4);
  } else if (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STATE_4384) == COMMAND_ONE) {
    KIT_CALL_TO_NOADDR_WITH(3, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 0, 4);
  } else if (mc_evade_asked(kit::reg(R_S0))) {
    KIT_CALL_TO_NOADDR_WITH(4, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 0, 28, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba6490 moveset_c_enter_action_8: a0 the character. Action 8 with the attack mark set.
KIT_ENTRIES(moveset_c_enter_action_8);
KIT_BODY(moveset_c_enter_action_8) {
  KIT_BEGIN(moveset_c_enter_action_8);
  MC_ENTRY_OPERATION(true, 8)
  KIT_END();
}

// 0x09ba64e0 moveset_c_enter_action_3: a0 the character. Action 3 with the attack mark cleared.
KIT_ENTRIES(moveset_c_enter_action_3);
KIT_BODY(moveset_c_enter_action_3) {
  KIT_BEGIN(moveset_c_enter_action_3);
  MC_ENTRY_OPERATION(false, 3)
  KIT_END();
}

// 0x09ba6530 moveset_c_enter_action_3_marked: a0 the character, a1 the mark flag. Action 3
// with the attack mark set for a non-zero flag, cleared for 0.
KIT_ENTRIES(moveset_c_enter_action_3_marked);
KIT_BODY(moveset_c_enter_action_3_marked) {
  KIT_BEGIN(moveset_c_enter_action_3_marked);
  MC_ENTRY_OPERATION(kit::reg(R_S1) != 0, 3)
  KIT_END();
}

// 0x09ba6220 moveset_c_cancel_window: a0 the character, a1 the allow flag. When the character
// may take a new input action: the evade try, the attack mark cleared, the modifiers reset and,
// with allow 1 and command 2, the chain into action 11. s1 the allow flag.
KIT_ENTRIES(moveset_c_cancel_window);
KIT_BODY(moveset_c_cancel_window) {
  KIT_BEGIN(moveset_c_cancel_window);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  KIT_CALL_NOADDR(1, cx_object_flag_check);
  if (kit::reg(R_V0) == 0) goto done;
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, directional_base_action_try);
  mc_clear_attack_mark(kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(3, object_set_4372_and_flag, kit::reg(R_S0));
  if (mc_input_follow_up(kit::reg(R_S0)) && kit::reg(R_S1) == CHAIN_ALLOW) {
    KIT_CALL_TO_NOADDR_WITH(4, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 11, 4);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba66d0 moveset_c_charge_tick: a0 the character. The charge counter steps; the local
// player's hold counter +1044 counts and every counted frame after the first drains one
// stamina; then the hold decision.
KIT_ENTRIES(moveset_c_charge_tick);
KIT_BODY(moveset_c_charge_tick) {
  KIT_BEGIN(moveset_c_charge_tick);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  KIT_CALL_NOADDR(1, cx_charge_counter_step);
  if (pc_is_local(kit::reg(R_S0))) {
    psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::add(psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1));
    if (kit::as_signed(psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER)) >= 2) {
      kit::reg(R_A0) = kit::reg(R_S0);
      kit::reg(R_A1) = 0xFFFFFFFF;  // one stamina drained
      KIT_CALL_NOADDR(2, cx_layout_loop_a);
    }
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(3, moveset_c_charge_hold);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba62b0 moveset_c_charge_hold: a0 the character. For the local player: the modifiers
// reset; the evade; the release when the charge button or the follow-up flag is gone or the
// stamina has run out; else the moving hold (action 4, heading after the stick) or the
// standing hold (action 12) by the kind's answer, and the release by command 2 unless input
// is blocked. s1 the kind's answer.
KIT_ENTRIES(moveset_c_charge_hold);
KIT_BODY(moveset_c_charge_hold) {
  KIT_BEGIN(moveset_c_charge_hold);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (!pc_is_local(kit::reg(R_S0))) goto done;
  KIT_CALL_NOADDR_WITH(1, object_set_4372_and_flag, kit::reg(R_S0));
  if (mc_evade_asked(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(2, cx_object_handler_call, MA_PC, 0, 28, 4);
    goto done;
  }
  if (!mc_held_follow_up(kit::reg(R_S0)) || kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_COUNTER))) <= 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(3, moveset_c_charge_release);
    goto done;
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(4, object_kind_dispatch);
  kit::reg(R_S1) = kit::reg(R_V0);
  if (kit::reg(R_S1) != 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 1;
    kit::reg(R_A2) = 4;
    KIT_CALL_NOADDR(5, eboot::actor_byte_pair_equals);
    kit::reg(R_S1) = kit::reg(R_V0);  // s1: the pair was (1, 4)
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(6, eboot::character_stick_heading);
    psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, kit::reg(R_V0) & 0xFFFF);
    if (kit::reg(R_S1) == 0) {
      KIT_CALL_TO_NOADDR_WITH(7, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 4, 0);
    }
  } else if (!mc_in_standing_hold(kit::reg(R_S0))) {
    KIT_CALL_TO_NOADDR_WITH(8, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 12, 0);
  }
  if (mc_input_follow_up(kit::reg(R_S0)) && (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_INPUT_BLOCKED) == 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(9, moveset_c_charge_release);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba6748 moveset_c_charge_release: a0 the character. The modifiers reset; the release
// strike of the charge level (slot 28) and the moving-hold flag: level 0 action 15 / 16, level
// 1 action 6 / 17, higher action 7 / 5 (the spin, with the level read again into +1550). s1 the
// level.
KIT_ENTRIES(moveset_c_charge_release);
KIT_BODY(moveset_c_charge_release) {
  KIT_BEGIN(moveset_c_charge_release);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, object_set_4372_and_flag, kit::reg(R_S0));
  KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_LEVEL_QUERY), kit::reg(R_S0));
  kit::reg(R_S1) = kit::reg(R_V0);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = MOVING_HOLD_FLAG;
  KIT_CALL_NOADDR(3, eboot::actor_flag_mask_test);
  if (kit::reg(R_V0) == 0) {
    if (kit::reg(R_S1) == 0) {
      KIT_CALL_NOADDR_WITH(4, cx_object_handler_call, MA_PC, 1, 15, 4);
    } else if (kit::reg(R_S1) == 1) {
      KIT_CALL_NOADDR_WITH(5, cx_object_handler_call, MA_PC, 1, 6, 4);
    } else {
      KIT_CALL_NOADDR_WITH(6, cx_object_handler_call, MA_PC, 1, 7, 4);
    }
  } else if (kit::reg(R_S1) == 0) {
    KIT_CALL_NOADDR_WITH(7, cx_object_handler_call, MA_PC, 1, 16, 4);
  } else if (kit::reg(R_S1) == 1) {
    KIT_CALL_NOADDR_WITH(8, cx_object_handler_call, MA_PC, 1, 17, 4);
  } else {
    KIT_CALL_TO_NOADDR_WITH(9, psp_load_u32(psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_LEVEL_QUERY), kit::reg(R_S0));
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_NET_1550, kit::reg(R_V0) & 0xFF);
    KIT_CALL_NOADDR_WITH(10, cx_object_handler_call, MA_PC, 1, 5, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba6888 moveset_c_charge_level: a0 the character; slot 28 of move set C's character
// class. The charge counter, scaled by skill 215 (x 1.25) or else 216 (x 0.8333333), over 30
// and capped at 3; stored in +1550 for the local player, else the stored level is returned.
KIT_ENTRIES(moveset_c_charge_level);
KIT_BODY(moveset_c_charge_level) {
  KIT_BEGIN(moveset_c_charge_level);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S1) = kit::sext16(psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_KIND_TIMER));  // s1: the count
  kit::reg(R_A1) = SKILL_QUICK_CHARGE;
  KIT_CALL_NOADDR(1, eboot::player_skill_list_contains);
  if (kit::reg(R_V0) == 1) {
    kit::reg(R_S1) = kit::sext16(kit::trunc_w(static_cast<f32>(kit::as_signed(kit::reg(R_S1))) * QUICK_CHARGE));
  } else {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = SKILL_SLOW_CHARGE;
    KIT_CALL_NOADDR(2, eboot::player_skill_list_contains);
    if (kit::reg(R_V0) == 1) {
      kit::reg(R_S1) = kit::sext16(kit::trunc_w(static_cast<f32>(kit::as_signed(kit::reg(R_S1))) * SLOW_CHARGE));
    }
  }
  kit::div(kit::reg(R_S1), CHARGE_FRAMES_PER_LEVEL);
  kit::reg(R_V0) = guest_regs.lo & 0xFF;
  if (kit::reg(R_V0) > TOP_LEVEL) kit::reg(R_V0) = TOP_LEVEL;
  if (pc_is_local(kit::reg(R_S0))) {
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_NET_1550, kit::reg(R_V0));
  } else {
    kit::reg(R_V0) = psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_NET_1550);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba6598 moveset_c_sub_mode_resolve: a0 the character. v0 = 1 when it requested the
// reaction action 10, else 0. A reported reaction is taken once per action (latch +471: 0
// open, 1 taken and waiting for the hold byte, 2 done) with camera effect 0: reaction 0 only
// latches, 1 clears +828 and +918 and asks for action 10, 2 or 3 rewind the motion two frames
// (camera effect 1).
KIT_ENTRIES(moveset_c_sub_mode_resolve);
KIT_BODY(moveset_c_sub_mode_resolve) {
  KIT_BEGIN(moveset_c_sub_mode_resolve);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471);
  if (kit::reg(R_V1) == LATCH_TAKEN && psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_HOLD_BYTE) == 0) {
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, LATCH_DONE);
  }
  if (kit::reg(R_V1) != 0 || psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_ASKED) == 0) goto not_replaced;
  KIT_CALL_NOADDR_WITH(1, eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR), 0, MA_PC);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_KIND);
  if (kit::reg(R_V1) == 0) {
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, LATCH_TAKEN);
  } else if (kit::reg(R_V1) == 1) {
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_OPEN, 0);
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_918, 0);
    KIT_CALL_NOADDR_WITH(2, cx_object_handler_call, MA_PC, 1, REACTION_ACTION, 0);
    kit::reg(R_V0) = 1;
    goto done;
  } else if (kit::reg(R_V1) == 2 || kit::reg(R_V1) == 3) {
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, LATCH_TAKEN);
    KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, MA_PC, psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_MOTION_ID), 0, kit::sext16(kit::trunc_w(psp_load_float(kit::reg(R_S0) + PLAYER_CHARACTER_LAYER0_FRAME) - 2.0f)));
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_REWOUND, 2);
    KIT_CALL_NOADDR_WITH(4, eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR), 1, MA_PC);
  }
not_replaced:
  kit::reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
