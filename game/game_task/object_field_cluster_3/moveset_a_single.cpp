// Move set A's single-motion actions: motion 1404, which latches a pending attack command and
// turns into action (1, 16) from frame 18, and motion 1411 with its attack object. Game thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/moveset_a_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 FOLLOW_UP_GROUP = 1;
constexpr u32 FOLLOW_UP_ACTION = 16;
constexpr u32 FOLLOW_UP_MODE = 12;
constexpr u32 ATTACK_COMMANDS = 3;  // pending commands 1, 2 and 3

}  // namespace

// 0x09ba1d38 moveset_a_motion_1404_action: a0 the character. Motion 1404; an attack command pending
// in [2, 60) (input not blocked) is latched in +470, and a latched command changes the action to
// (1, 16) with mode 12 from frame 18; neutral (blend 10) at the motion's end. s0 the character.
constexpr kit::frame_layout MOVESET_A_MOTION_1404_ACTION_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(moveset_a_motion_1404_action);
KIT_BODY(moveset_a_motion_1404_action) {
  KIT_BEGIN(moveset_a_motion_1404_action);
  KIT_FRAME_OPEN(MOVESET_A_MOTION_1404_ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = 0;
    kit::reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, cx_object_anim_step);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, MA_PC, 1404, 0, 0);
    goto done;
  }
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) != 0) {
    guest_regs.f[12] = (18.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
    if (kit::reg(R_V0) == 1) {
      KIT_CALL_TO_NOADDR_WITH(4, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, FOLLOW_UP_GROUP, FOLLOW_UP_ACTION, FOLLOW_UP_MODE);
    }
  } else {
    guest_regs.f[12] = (2.0f); KIT_CALL_NOADDR_WITH(5, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
    if (kit::reg(R_V0) == 1) {
      guest_regs.f[12] = (60.0f); KIT_CALL_NOADDR_WITH(6, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
      if (kit::reg(R_V0) != 1 && psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0 &&
          (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_INPUT_BLOCKED) == 0 &&
          kit::sub(psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STATE_4384), 1) < ATTACK_COMMANDS) {
        psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
        psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
      }
    }
  }
  if (!ma_motion_running(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(7, cx_object_update, MA_PC, 0, 10, 0);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba1eb8 moveset_a_motion_1411_action: a0 the character. Motion 1411 with attack object 4;
// neutral (blend 4) at its end. s0 the character.
constexpr kit::frame_layout MOVESET_A_MOTION_1411_ACTION_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(moveset_a_motion_1411_action);
KIT_BODY(moveset_a_motion_1411_action) {
  KIT_BEGIN(moveset_a_motion_1411_action);
  KIT_FRAME_OPEN(MOVESET_A_MOTION_1411_ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, MA_PC, 1411, 0, 0);
    KIT_CALL_NOADDR_WITH(2, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 4, 0);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = 1;
    kit::reg(R_A3) = 0;
    KIT_CALL_NOADDR(3, cx_object_anim_step);
  } else if (!ma_motion_running(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, cx_object_update, MA_PC, 0, 4, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
