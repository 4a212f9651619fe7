// Move set C's release strikes on motion 1405 (five actions told apart by the variant; the
// moving-hold forms lunge along the character's third orientation row), and the reaction action on
// motion 1408, which a latched command turns into action 18. Each keeps the character in s0 and a
// variant in s1 (its frame layout is assumed, not known from the guest). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/object_field_cluster_3/moveset_c_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr f32 LUNGE_END = 30.0f;
constexpr f32 LUNGE_STEP = 18.0f;
constexpr f32 TWO_PI = 6.2831855f;
constexpr u32 LATCHED_COMMANDS = 3;  // pending commands 1, 2 and 3

// The lunge of one frame: 18 cos(pi f / 48) along the third orientation row, in x and z.
inline void lunge(u32 pc) {
  const f32 f = psp_load_float(pc + PLAYER_CHARACTER_LAYER0_FRAME);
  const f32 t = 90.0f * (f / 24.0f) / 360.0f * TWO_PI;
  const f32 d = LUNGE_STEP * vec::vcos(t);
  psp_store_float(pc + PLAYER_CHARACTER_POSITION_QUAD, psp_load_float(pc + PLAYER_CHARACTER_POSITION_QUAD) + d * psp_load_float(pc + PLAYER_CHARACTER_AXIS_Z));
  psp_store_float(pc + PLAYER_CHARACTER_Z,
                  psp_load_float(pc + PLAYER_CHARACTER_Z) + d * psp_load_float(pc + PLAYER_CHARACTER_AXIS_Z + 8));
}
// Variants 0 and 3 (released at level 1) play 1405 to its end; the others switch to 1407.
inline bool plays_to_end(u32 variant) { return variant == 0 || variant == 3; }

}  // namespace


// 0x09ba54f0 moveset_c_motion_1405_action: a0 the character, a1 the variant (0 action 6, 1
// action 15, 2 action 16, 3 action 17, 4 action 18). Motion 1405 with attack object 8; variants
// 0 and 3 add attack object 9 at frame 60 and chain into action 14 from frame 80, the others
// switch to motion 1407 at frame 30 and chain into action 13 from its frame 46; variants 2 and
// 3 lunge before frame 30.
KIT_ENTRIES(moveset_c_motion_1405_action);
KIT_BODY(moveset_c_motion_1405_action) {
  KIT_BEGIN(moveset_c_motion_1405_action);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP);
  if (kit::reg(R_V0) == 0) {
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, MA_PC, 1405, kit::reg(R_S1) == 4 ? 2 : 4, 0);
    KIT_CALL_NOADDR_WITH(2, cx_object_anim_step, MA_PC, 0, 1, 0);
    KIT_CALL_NOADDR_WITH(3, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 8, 0);
    psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, 60);
    if (kit::reg(R_S1) == 1 || kit::reg(R_S1) == 2 || kit::reg(R_S1) == 4) mc_clear_attack_mark(kit::reg(R_S0));
    if (kit::reg(R_S1) == 4) {
      psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) | MC_MARK_CHARGE);
    }
    goto done;
  }
  if (kit::reg(R_V0) == 1) {
    if ((kit::reg(R_S1) == 2 || kit::reg(R_S1) == 3) && psp_load_float(kit::reg(R_S0) + PLAYER_CHARACTER_LAYER0_FRAME) < LUNGE_END) {
      lunge(kit::reg(R_S0));
    }
    if (plays_to_end(kit::reg(R_S1))) {
      guest_regs.f[12] = (60.0f); KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_window_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
      if (kit::reg(R_V0) == 1) {
        KIT_CALL_NOADDR_WITH(5, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 9, 0);
        mc_clear_attack_mark(kit::reg(R_S0));
      }
      if (!ma_motion_running(kit::reg(R_S0))) {
        KIT_CALL_NOADDR_WITH(6, cx_object_update, MA_PC, 0, 4, 0);
        goto done;
      }
      if (!pc_is_local(kit::reg(R_S0))) goto done;
      guest_regs.f[12] = (80.0f); KIT_CALL_NOADDR_WITH(7, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
      if (kit::reg(R_V0) == 1 && mc_held_follow_up(kit::reg(R_S0))) {
        KIT_CALL_TO_NOADDR_WITH(8, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 14, 0);
        goto done;
      }
      guest_regs.f[12] = (88.0f); KIT_CALL_NOADDR_WITH(9, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
      if (kit::reg(R_V0) == 1) {
        KIT_CALL_NOADDR_WITH(10, moveset_c_cancel_window, MA_PC, 0);
      }
      goto done;
    }
    MC_REACTION_CHECK(11, done)
    guest_regs.f[12] = (30.0f); KIT_CALL_NOADDR_WITH(12, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
    if (kit::reg(R_V0) == 1) {
      psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 2);
      KIT_CALL_NOADDR_WITH(13, eboot::actor_layer_motion_code_set, MA_PC, 1407, 0, 0);
    }
    goto done;
  }
  MC_REACTION_CHECK(14, done)
  if (!ma_motion_running(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(15, cx_object_update, MA_PC, 0, 4, 0);
    goto done;
  }
  if (!pc_is_local(kit::reg(R_S0))) goto done;
  guest_regs.f[12] = (46.0f); KIT_CALL_NOADDR_WITH(16, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
  if (kit::reg(R_V0) == 1 && mc_held_follow_up(kit::reg(R_S0))) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(17, object_set_4372_and_flag);
    KIT_CALL_TO_NOADDR_WITH(18, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 13, 0);
    goto done;
  }
  MC_IN_RANGE(19, 32.0f, 46.0f)
  if (kit::reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(20, moveset_c_cancel_window, MA_PC, 0);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba5fe0 moveset_c_motion_1408_action: a0 the character; action 10, the reaction action.
// Motion 1408; a pending attack command in [2, 60) (input not blocked) is latched in +470, and
// a latched command changes the action to (1, 18) with mode 12 from frame 32; neutral (blend
// 10) at the motion's end. No local-player test.
KIT_ENTRIES(moveset_c_motion_1408_action);
KIT_BODY(moveset_c_motion_1408_action) {
  KIT_BEGIN(moveset_c_motion_1408_action);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = 0;
    kit::reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, cx_object_anim_step);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, MA_PC, 1408, 0, 0);
    goto done;
  }
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) != 0) {
    guest_regs.f[12] = (32.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
    if (kit::reg(R_V0) == 1) {
      KIT_CALL_TO_NOADDR_WITH(4, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 18, 12);
    }
  } else {
    MC_IN_RANGE(5, 2.0f, 60.0f)
    if (kit::reg(R_V0) == 1 && psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0 &&
        (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_INPUT_BLOCKED) == 0 &&
        kit::sub(psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STATE_4384), 1) < LATCHED_COMMANDS) {
      psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
    }
  }
  if (!ma_motion_running(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(6, cx_object_update, MA_PC, 0, 10, 0);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
