// Move set D's attacks: the two attack chains, whose follow-up window turns the pending command
// into the next attack, the two single attacks and the latched reaction action. Each keeps the
// character in s0 and the variant in s1; the frame keeps the window's first answer at +0 (its frame
// layout is assumed, not known from the guest). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/moveset_d_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 ACTION_FLAG_8 = 0x8;
constexpr u32 COMMAND_ONE = 1;
constexpr u32 COMMAND_TWO = 2;
constexpr u32 LATCHED_COMMANDS = 3;  // pending commands 1, 2 and 3
constexpr u32 BACKWARD_BLEND = 0xFFFFFFFA;  // -6, passed on as it is

inline void md_step(u32 pc, u32 s) { psp_store_u8(pc + PLAYER_CHARACTER_ACTION_STEP, s); }
inline void md_latches_clear(u32 pc) {
  psp_store_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
  psp_store_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
}

}  // namespace

// The attack step of both chains: neutral at the motion's end, the pending reaction, and for the
// local player inside [36, 80) the follow-up check and the chain by command: none for variant
// LAST, command 2 to 10 and 1 to 13 for variant SECOND, else 9 and 12 (after the modifiers'
// reset when RESETS).
#define MD_CHAIN_ATTACK_STEP(N, LAST, SECOND, RESETS)                          \
  if (!ma_motion_running(kit::reg(R_S0))) {                                    \
    KIT_CALL_NOADDR_WITH(N##0, cx_object_update, MA_PC, 0, 6, 0);              \
    goto done;                                                                 \
  }                                                                            \
  MD_PENDING_REACTION(N##1, done)                                              \
  if (!pc_is_local(kit::reg(R_S0))) goto done;                                 \
  MD_IN_WINDOW(N##2, 36.0f, 80.0f)                                             \
  if (kit::reg(R_V0) != 1) goto done;                                          \
  KIT_CALL_NOADDR_WITH(N##3, moveset_d_follow_up_check, MA_PC);                \
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STATE_4384); \
  if (kit::reg(R_V1) == 0 || kit::reg(R_S1) == (LAST)) goto done;              \
  if (kit::reg(R_V1) == COMMAND_TWO) {                                         \
    if (kit::reg(R_S1) == (SECOND)) {                                          \
      KIT_CALL_TO_NOADDR_WITH(N##4, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 10, 4);                                         \
    } else {                                                                   \
      if (RESETS) {                                                            \
        KIT_CALL_NOADDR_WITH(N##5, object_set_4372_and_flag, MA_PC);           \
      }                                                                        \
      KIT_CALL_TO_NOADDR_WITH(N##6, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 9, 4);                                          \
    }                                                                          \
  } else if (kit::reg(R_V1) == COMMAND_ONE) {                                  \
    if (kit::reg(R_S1) == (SECOND)) {                                          \
      KIT_CALL_TO_NOADDR_WITH(N##7, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 13, 4);                                         \
    } else {                                                                   \
      if (RESETS) {                                                            \
        KIT_CALL_NOADDR_WITH(N##8, object_set_4372_and_flag, MA_PC);           \
      }                                                                        \
      KIT_CALL_TO_NOADDR_WITH(N##9, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 12, 4);                                         \
    }                                                                          \
  }

// 0x09ba6ad8 moveset_d_attack_chain_a: a0 the character, a1 the variant (0..4: actions 0, 8,
// 9, 10, 11). Motion 1405 (action 8 after the lead-in 1010) with its task object; in the window
// command 2 chains to 9 (10 from action 9), command 1 to 12 (13 from action 9); action 10 has no
// command follow-ups.
KIT_ENTRIES(moveset_d_attack_chain_a);
KIT_BODY(moveset_d_attack_chain_a) {
  KIT_BEGIN(moveset_d_attack_chain_a);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP);
  if (kit::reg(R_V0) == 0) {
    md_latches_clear(kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, cx_object_anim_step, MA_PC, 0, 1, 0);
    if (kit::reg(R_S1) == 0) {
      md_step(kit::reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, MA_PC, 1405, 4, 0);
      KIT_CALL_NOADDR_WITH(3, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 16, 0);
    } else if (kit::reg(R_S1) == 1) {
      md_step(kit::reg(R_S0), 1);
      KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, MA_PC, 1010, 2, 0);
      psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) | ACTION_FLAG_8);
      KIT_CALL_NOADDR_WITH(5, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 20, 0);
      md_clear_marks(kit::reg(R_S0), MC_MARK_ATTACK);
    } else if (kit::reg(R_S1) == 2) {
      md_step(kit::reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(6, eboot::actor_layer_motion_code_set, MA_PC, 1405, 6, 10);
      KIT_CALL_NOADDR_WITH(7, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 16, 0);
    } else if (kit::reg(R_S1) == 3) {
      md_step(kit::reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(8, eboot::actor_layer_motion_code_set, MA_PC, 1405, 6, 10);
      KIT_CALL_NOADDR_WITH(9, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 36, 0);
    } else if (kit::reg(R_S1) == 4) {
      md_step(kit::reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(10, eboot::actor_layer_motion_code_set, MA_PC, 1405, 4, 10);
      KIT_CALL_NOADDR_WITH(11, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 16, 0);
      psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) | MC_MARK_CHARGE);
    }
    goto done;
  }
  if (kit::reg(R_V0) == 1) {
    if (!ma_motion_running(kit::reg(R_S0))) {
      md_step(kit::reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(12, eboot::actor_layer_motion_code_set, MA_PC, 1405, 0, 34);
    }
    goto done;
  }
  MD_CHAIN_ATTACK_STEP(13, 3, 2, true)
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba6e58 moveset_d_attack_chain_b: a0 the character, a1 the variant (0..2: actions 1, 12,
// 13). Motion 1406 with its task object; in the window command 2 chains to 9 (10 from action
// 12), command 1 to 12 (13 from action 12); action 13 has no command follow-ups.
KIT_ENTRIES(moveset_d_attack_chain_b);
KIT_BODY(moveset_d_attack_chain_b) {
  KIT_BEGIN(moveset_d_attack_chain_b);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    md_step(kit::reg(R_S0), 1);
    md_latches_clear(kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, cx_object_anim_step, MA_PC, 0, 1, 0);
    if (kit::reg(R_S1) == 0) {
      KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, MA_PC, 1406, 4, 0);
      KIT_CALL_NOADDR_WITH(3, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 28, 0);
    } else if (kit::reg(R_S1) == 1) {
      KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, MA_PC, 1406, BACKWARD_BLEND, 10);
      KIT_CALL_NOADDR_WITH(5, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 28, 0);
    } else if (kit::reg(R_S1) == 2) {
      KIT_CALL_NOADDR_WITH(6, eboot::actor_layer_motion_code_set, MA_PC, 1406, BACKWARD_BLEND, 10);
      KIT_CALL_NOADDR_WITH(7, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 35, 0);
    }
    goto done;
  }
  MD_CHAIN_ATTACK_STEP(8, 2, 1, false)
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba70d0 moveset_d_attack_single_a: a0 the character; action 2. Motion 1416 with task
// object 18; the follow-up check in [18, 28); the group-2 action 12 at the motion's end.
KIT_ENTRIES(moveset_d_attack_single_a);
KIT_BODY(moveset_d_attack_single_a) {
  KIT_BEGIN(moveset_d_attack_single_a);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    md_step(kit::reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, MA_PC, 1416, 2, 0);
    KIT_CALL_NOADDR_WITH(2, cx_object_anim_step, MA_PC, 0, 1, 0);
    KIT_CALL_NOADDR_WITH(3, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 18, 0);
    goto done;
  }
  if (!ma_motion_running(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, cx_object_handler_call, MA_PC, 2, 12, 0);
    goto done;
  }
  MD_PENDING_REACTION(5, done)
  MD_IN_WINDOW(6, 18.0f, 28.0f)
  if (kit::reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(7, moveset_d_follow_up_check, MA_PC);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba78d8 moveset_d_attack_single_b: a0 the character; action 6. Motion 1412 with task
// object 31 and the hold value 60; the follow-up check in [72, 102); neutral at its end.
KIT_ENTRIES(moveset_d_attack_single_b);
KIT_BODY(moveset_d_attack_single_b) {
  KIT_BEGIN(moveset_d_attack_single_b);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    md_step(kit::reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, MA_PC, 1412, 2, 0);
    KIT_CALL_NOADDR_WITH(2, cx_object_anim_step, MA_PC, 0, 1, 0);
    psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, 60);
    KIT_CALL_NOADDR_WITH(3, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 31, 0);
    goto done;
  }
  if (!ma_motion_running(kit::reg(R_S0))) {
    psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, 0);
    KIT_CALL_NOADDR_WITH(4, cx_object_update, MA_PC, 0, 6, 0);
    goto done;
  }
  MD_IN_WINDOW(5, 72.0f, 102.0f)
  if (kit::reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(6, moveset_d_follow_up_check, MA_PC);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba79f0 moveset_d_reaction_latched: a0 the character; action 7. Motion 1417 with camera
// effect 0; a pending command in [10, 60) (input not blocked) is latched in +470, and a latched
// command changes to action 11 (mode 12) from frame 42; neutral (4) at the motion's end.
KIT_ENTRIES(moveset_d_reaction_latched);
KIT_BODY(moveset_d_reaction_latched) {
  KIT_BEGIN(moveset_d_reaction_latched);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    md_step(kit::reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, MA_PC, 1417, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR), 0, MA_PC);
    KIT_CALL_NOADDR_WITH(3, cx_object_anim_step, MA_PC, 0, 0, 0);
    goto done;
  }
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) != 0) {
    guest_regs.f[12] = (42.0f); KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
    if (kit::reg(R_V0) == 1) {
      KIT_CALL_TO_NOADDR_WITH(5, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 11, 12);
    }
  } else {
    MD_IN_WINDOW(6, 10.0f, 60.0f)
    if (kit::reg(R_V0) == 1 && psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0 &&
        (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_INPUT_BLOCKED) == 0 &&
        kit::sub(psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STATE_4384), 1) < LATCHED_COMMANDS) {
      psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
    }
  }
  if (!ma_motion_running(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(7, cx_object_update, MA_PC, 0, 4, 0);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
