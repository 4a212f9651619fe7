// Move set E's single actions: motion 1405 with its late cancel window, motion 1416 that ends in
// the group-2 action 12, and the reaction action on motion 1408, which a latched command turns into
// action 10. Each keeps the character in s0 (the frame's size is the guest's, its layout assumed).
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/moveset_e_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 LATCHED_COMMANDS = 3;  // pending commands 1, 2 and 3

}  // namespace

// Step 0 of actions 2 and 3: motion M with task object T.
#define ME_SINGLE_SET_UP(N, M, T)                                                 \
  psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);                 \
  psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);             \
  KIT_CALL_NOADDR_WITH(N##0, eboot::actor_layer_motion_code_set, MA_PC, M, 4, 0); \
  KIT_CALL_NOADDR_WITH(N##1, cx_object_anim_step, MA_PC, 0, 1, 0);                \
  KIT_CALL_NOADDR_WITH(N##2, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, T, 0);

// 0x09ba8600 moveset_e_motion_1405_action: a0 the character; action 2. Motion 1405 with task
// object 23; the cancel window from frame 40; neutral (6) at its end.
KIT_ENTRIES(moveset_e_motion_1405_action);
KIT_BODY(moveset_e_motion_1405_action) {
  KIT_BEGIN(moveset_e_motion_1405_action);
  KIT_FRAME_OPEN(MS_FRAME_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    ME_SINGLE_SET_UP(1, 1405, 23)
    goto done;
  }
  if (!ma_motion_running(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(2, cx_object_update, MA_PC, 0, 6, 0);
    goto done;
  }
  ME_PENDING_REACTION(3, done)
  guest_regs.f[12] = (20.0f); KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
  if (kit::reg(R_V0) == 1) {
    guest_regs.f[12] = (40.0f); KIT_CALL_NOADDR_WITH(5, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
    if (kit::reg(R_V0) == 1) {
      KIT_CALL_NOADDR_WITH(6, moveset_e_cancel_window, MA_PC);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba8718 moveset_e_motion_1416_action: a0 the character; action 3. Motion 1416 with task
// object 24; the group-2 action 12 at its end; the pending reaction while it runs.
KIT_ENTRIES(moveset_e_motion_1416_action);
KIT_BODY(moveset_e_motion_1416_action) {
  KIT_BEGIN(moveset_e_motion_1416_action);
  KIT_FRAME_OPEN(MS_FRAME_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    ME_SINGLE_SET_UP(1, 1416, 24)
  } else if (!ma_motion_running(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(2, cx_object_handler_call, MA_PC, 2, 12, 0);
  } else {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = ME_REACTION_ACTION;
    KIT_CALL_NOADDR(3, cx_object_layout_set);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba8ac0 moveset_e_motion_1408_action: a0 the character; action 5, the reaction action.
// Motion 1408 with camera effect 0; a pending command 1..3 in [14, 50) (input not blocked) is
// latched in +470, and a latched command asks for action 10 (mode 12) from frame 32; neutral
// (6) at the motion's end.
KIT_ENTRIES(moveset_e_motion_1408_action);
KIT_BODY(moveset_e_motion_1408_action) {
  KIT_BEGIN(moveset_e_motion_1408_action);
  KIT_FRAME_OPEN(MS_FRAME_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, MA_PC, 1408, 4, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR), 0, MA_PC);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = 0;
    kit::reg(R_A3) = 0;
    KIT_CALL_NOADDR(3, cx_object_anim_step);
    goto done;
  }
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) != 0) {
    guest_regs.f[12] = (32.0f); KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
    if (kit::reg(R_V0) == 1) {
      KIT_CALL_NOADDR_WITH(5, cx_object_handler_call, MA_PC, 1, 10, 12);
    }
  } else {
    MC_IN_RANGE(6, 14.0f, 50.0f)
    if (kit::reg(R_V0) == 1 && (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_INPUT_BLOCKED) == 0 &&
        kit::sub(psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STATE_4384), 1) < LATCHED_COMMANDS) {
      psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
    }
  }
  if (!ma_motion_running(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(7, cx_object_update, MA_PC, 0, 6, 0);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
