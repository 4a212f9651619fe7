// Move set C's charge: the charge start actions that bring the character into the standing hold
// (motion 1007), the moving hold (motion 1005), both running the charge tick once the hold is
// reached, and the spin release that the moving hold's strongest charge starts. Each keeps the
// character in s0 and a variant in s1 (its frame layout is assumed, not known from the guest). Game
// thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/moveset_c_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 ATTACHED_KIND = 4;             // managed_object_attach_joint kind for a pending request
constexpr u32 CHARGE_EFFECT_SUB_KIND = 6;    // spawn_class06_at_joint
constexpr u32 CHARGE_EFFECT_JOINT = 2;
constexpr f32 CHARGE_EFFECT_SIZE = 4.0f;
constexpr u32 MOVING_HOLD_FLAGS = 0x02001000;  // actor_flags_set; 0x1000 is the moving-hold flag
constexpr u32 MOST_SPINS = 5;
constexpr u32 SPIN_FOLLOW_UP_END = 6;        // spins after which a follow-up no longer chains
constexpr u32 SPIN_SHORT_CHAIN = 3;          // below it the chain is action 17, else action 9
constexpr u32 SPIN_STEER = 192;
constexpr u32 HALF_TURN = 0x8000;
constexpr u32 TURN = 8192;
constexpr u32 DIR_RIGHT = 0x800000;
constexpr u32 DIR_LEFT = 0x200000;

inline void mc_step(u32 pc, u32 s) { psp_store_u8(pc + PLAYER_CHARACTER_ACTION_STEP, s); }
inline void mc_hold_value(u32 pc, u32 v) { psp_store_u16(pc + PLAYER_CHARACTER_ACTION_TIMER, v); }
inline void mc_target_yaw(u32 pc) { psp_store_u16(pc + PLAYER_CHARACTER_YAW_TARGET, psp_load_u32(pc + PLAYER_CHARACTER_YAW) & 0xFFFF); }

}  // namespace

// Reset the charge: counter and level 0, then the charge effect at joint 2.
#define MC_RESET_CHARGE(N)                                        \
  psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_KIND_TIMER, 0); \
  psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_NET_1550, 0);    \
  kit::reg(R_A0) = kit::reg(R_S0);                                \
  kit::reg(R_A1) = CHARGE_EFFECT_SUB_KIND;                        \
  kit::reg(R_A2) = 0;                                             \
  kit::reg(R_A3) = CHARGE_EFFECT_JOINT;                           \
  kit::reg(R_T0) = 0;                                             \
  guest_regs.f[12] = CHARGE_EFFECT_SIZE;                          \
  KIT_CALL_NOADDR(N, game_sub::spawn_class06_at_joint);

// 0x09ba4e60 moveset_c_charge_start_action: a0 the character, a1 the variant (0 action 3:
// motion 1006; 1 action 12: straight to the hold; 2 action 13: the lead-in 1410, then 1006
// from frame 14; 3 action 14: 1006 from frame 12). The standing hold 1007 follows the 1006
// motion; in the hold (step 3 and on) the charge tick runs every frame.
KIT_ENTRIES(moveset_c_charge_start_action);
KIT_BODY(moveset_c_charge_start_action) {
  KIT_BEGIN(moveset_c_charge_start_action);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP);
  if (kit::reg(R_V0) == 0) {
    psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) | MC_HELD_FOLLOW_UP);
    KIT_CALL_NOADDR_WITH(1, cx_object_anim_step, MA_PC, 0, 1, 0);
    psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 0);
    if (kit::reg(R_S1) == 0) {
      if (psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_REQUEST) != 0) {
        psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_REQUEST, 0);
        kit::reg(R_A0) = kit::reg(R_S0);
        kit::reg(R_A1) = ATTACHED_KIND;
        KIT_CALL_NOADDR(2, game_sub::managed_object_attach_joint);
      }
      mc_step(kit::reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, MA_PC, 1006, 4, 0);
      MC_RESET_CHARGE(4)
      mc_hold_value(kit::reg(R_S0), 60);
    } else if (kit::reg(R_S1) == 1) {
      mc_step(kit::reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(5, eboot::actor_layer_motion_code_set, MA_PC, 1007, 8, 0);
      KIT_CALL_NOADDR_WITH(6, moveset_c_charge_tick, MA_PC);
    } else if (kit::reg(R_S1) == 2) {
      mc_step(kit::reg(R_S0), 1);
      KIT_CALL_NOADDR_WITH(7, eboot::actor_layer_motion_code_set, MA_PC, 1410, 4, 0);
      psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_KIND_TIMER, 0);
      psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_NET_1550, 0);
      mc_hold_value(kit::reg(R_S0), 60);
    } else {
      mc_step(kit::reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(8, eboot::actor_layer_motion_code_set, MA_PC, 1006, 6, 12);
      MC_RESET_CHARGE(9)
      mc_hold_value(kit::reg(R_S0), 60);
    }
  } else if (kit::reg(R_V0) == 1) {
    if (!ma_motion_running(kit::reg(R_S0))) {
      mc_step(kit::reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(10, eboot::actor_layer_motion_code_set, MA_PC, 1006, 0, 14);
      MC_RESET_CHARGE(11)
      mc_hold_value(kit::reg(R_S0), 60);
    }
  } else if (kit::reg(R_V0) == 2) {
    if (!ma_motion_running(kit::reg(R_S0))) {
      mc_step(kit::reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(12, eboot::actor_layer_motion_code_set, MA_PC, 1007, 4, 0);
      mc_hold_value(kit::reg(R_S0), 1);
    }
  } else {
    KIT_CALL_NOADDR_WITH(13, moveset_c_charge_tick, MA_PC);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba5078 moveset_c_motion_1005_action: a0 the character; action 4, the moving hold. Its
// first frame starts motion 1005 and sets the moving-hold flags; every frame runs the charge
// tick.
KIT_ENTRIES(moveset_c_motion_1005_action);
KIT_BODY(moveset_c_motion_1005_action) {
  KIT_BEGIN(moveset_c_motion_1005_action);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) != 1) {
    ma_step_on(kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, MA_PC, 1005, 8, 0);
    KIT_CALL_NOADDR_WITH(2, cx_object_anim_step, MA_PC, 0, 1, 0);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = MOVING_HOLD_FLAGS;
    KIT_CALL_NOADDR(3, eboot::actor_flags_set);
    psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 0);
  }
  KIT_CALL_NOADDR_WITH(4, moveset_c_charge_tick, MA_PC);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba50f8 moveset_c_spin_release_action: a0 the character; action 5. Motion 1403 spins the
// charge level + 2 times (at most 5), one spin per pass of frame 44, with attack objects 13
// and 14 at frames 26 and 52 and the local player steering; an input follow-up registered in
// a spin chains at its end (into action 17 after spin 1 or 2, else 9), the last spin closes
// with motion 1404 and attack object 15. +470 counts the spins left, +471 the follow-ups,
// +1044 the spins done.
KIT_ENTRIES(moveset_c_spin_release_action);
KIT_BODY(moveset_c_spin_release_action) {
  KIT_BEGIN(moveset_c_spin_release_action);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP);
  if (kit::reg(R_V0) == 0) {
    mc_step(kit::reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, MA_PC, 1403, 6, 0);
    {
      const u32 spins = kit::add(psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_NET_1550), 2) & 0xFF;
      psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, spins > MOST_SPINS ? MOST_SPINS : spins);
    }
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 0);
    mc_target_yaw(kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 12, 0);
    KIT_CALL_NOADDR_WITH(3, cx_object_anim_step, MA_PC, 0, 1, 0);
    mc_hold_value(kit::reg(R_S0), 60);
    goto done;
  }
  mc_hold_value(kit::reg(R_S0), 2);
  if (kit::reg(R_V0) != 1) {
    guest_regs.f[12] = (38.0f); KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_window_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
    if (kit::reg(R_V0) == 1) {
      KIT_CALL_NOADDR_WITH(5, eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR), 1, MA_PC);
    }
    if (!ma_motion_running(kit::reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(6, cx_object_update, MA_PC, 0, 6, 0);
    }
    goto done;
  }
  guest_regs.f[12] = (44.0f); KIT_CALL_NOADDR_WITH(7, eboot::animation_frame_window_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
  if (kit::reg(R_V0) == 1) {
    psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::add(psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1));
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, kit::sub(psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470), 1) & 0xFF);
    if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0) {
      mc_step(kit::reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(8, eboot::actor_layer_motion_code_set, MA_PC, 1404, 0, 0);
      psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_HALF_802, kit::add(psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_HALF_802), 3) & 0xFFFF);
      KIT_CALL_NOADDR_WITH(9, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 15, 0);
      mc_clear_attack_mark(kit::reg(R_S0));
      goto done;
    }
    if (kit::as_signed(psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER)) >= 1 &&
        kit::as_signed(psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER)) < static_cast<s32>(SPIN_FOLLOW_UP_END) &&
        psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471) != 0) {
      kit::reg(R_A0) = kit::reg(R_S0);
      kit::reg(R_A1) = DIR_RIGHT;
      KIT_CALL_NOADDR(10, cx_object_step_a);
      if (kit::reg(R_V0) == 1) {
        psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_YAW, kit::add(psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_YAW), TURN));
        mc_target_yaw(kit::reg(R_S0));
      } else {
        kit::reg(R_A0) = kit::reg(R_S0);
        kit::reg(R_A1) = DIR_LEFT;
        KIT_CALL_NOADDR(11, cx_object_step_a);
        if (kit::reg(R_V0) == 1) {
          psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_YAW, kit::sub(psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_YAW), TURN));
          mc_target_yaw(kit::reg(R_S0));
        }
      }
      if (kit::as_signed(psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER)) < static_cast<s32>(SPIN_SHORT_CHAIN)) {
        KIT_CALL_NOADDR_WITH(12, cx_object_handler_call, MA_PC, 1, 17, 4);
      } else {
        KIT_CALL_NOADDR_WITH(13, cx_object_handler_call, MA_PC, 1, 9, 4);
      }
    }
    goto done;
  }
  if (pc_is_local(kit::reg(R_S0))) {
    if (psp_load_u8(game_state() + GAME_STATE_STICK_MODE) == 1) {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(14, object_kind_dispatch);
      if (kit::as_signed(kit::reg(R_V0)) >= 1) {
        kit::reg(R_A0) = psp_load_u32(CAMERA_PTR);
        KIT_CALL_NOADDR(15, eboot::camera_heading_get);
        // The yaw takes the stick's heading when it is less than 192 short of it, else turns
        // 192 toward it the shorter way.
        const u32 yaw = psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_YAW);
        const u32 want = kit::add(kit::reg(R_V0), psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_STICK_ANGLE)) & 0xFFFF;
        const u32 d = kit::sub(want, yaw) & 0xFFFF;
        const u32 next = d < SPIN_STEER ? want : (d < HALF_TURN ? kit::add(yaw, SPIN_STEER) : kit::sub(yaw, SPIN_STEER));
        psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_YAW, next);
        mc_target_yaw(kit::reg(R_S0));
      }
    } else if ((psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_PAD_HELD) & DIR_RIGHT) != 0) {
      psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, kit::add(psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET), SPIN_STEER) & 0xFFFF);
    } else if ((psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_PAD_HELD) & DIR_LEFT) != 0) {
      psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, kit::sub(psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET), SPIN_STEER) & 0xFFFF);
    }
    if (mc_input_follow_up(kit::reg(R_S0))) {
      psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, kit::add(psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471), 1) & 0xFF);
    }
  }
  guest_regs.f[12] = (26.0f); KIT_CALL_NOADDR_WITH(16, eboot::animation_frame_window_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
  if (kit::reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(17, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 13, 0);
  }
  guest_regs.f[12] = (52.0f); KIT_CALL_NOADDR_WITH(18, eboot::animation_frame_window_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
  if (kit::reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(19, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 14, 0);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
