// Move set B's load actions, which refill the loaded count from the stock and set the load speed
// factor from the load level, and its two short actions on motions 1412 and 1413. Each keeps the
// character in s0 (its frame layout is assumed, not known from the guest). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/moveset_b_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 ACTION_FLAG_8 = 0x8;
constexpr u32 ATTACHED_KIND = 4;   // managed_object_attach_joint kind for a pending attachment
constexpr u32 M1413_OBJECT = 29;

}  // namespace

// 0x09ba3970 moveset_b_load_action: a0 the character. Refills at once, plays the load motion
// 1404 with the speed factor of the load level; neutral at its end.
KIT_ENTRIES(moveset_b_load_action);
KIT_BODY(moveset_b_load_action) {
  KIT_BEGIN(moveset_b_load_action);
  KIT_FRAME_OPEN(MS_FRAME_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  mb_guard_step(kit::reg(R_S0));
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
    KIT_CALL_NOADDR_WITH(1, cx_object_step_b, kit::reg(R_S0), 1414, 1415);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, MA_PC, 1404, 0, 0);
    mb_refill(kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(4, moveset_b_load_level, kit::reg(R_S0), psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_BOUND_CATEGORY));
    mb_load_speed(kit::reg(R_S0), kit::reg(R_V0));
  } else if (pc_motion_finished(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(5, cx_object_update_b, kit::reg(R_S0), 0, 0, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba3a90 moveset_b_motion_1412_action: a0 the character. Motion 1412 once (a shot commanded
// with nothing loaded); neutral at its end.
KIT_ENTRIES(moveset_b_motion_1412_action);
KIT_BODY(moveset_b_motion_1412_action) {
  KIT_BEGIN(moveset_b_motion_1412_action);
  KIT_FRAME_OPEN(MS_FRAME_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
    KIT_CALL_NOADDR_WITH(1, cx_object_step_b, kit::reg(R_S0), 1416, 1417);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, MA_PC, 1412, 0, 0);
    KIT_CALL_NOADDR_WITH(3, cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
  } else if (pc_motion_finished(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, cx_object_update_b, kit::reg(R_S0), 0, 0, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba3b30 moveset_b_motion_1413_action: a0 the character. Motion 1413 with task object 29;
// neutral (blend 4) at its end.
KIT_ENTRIES(moveset_b_motion_1413_action);
KIT_BODY(moveset_b_motion_1413_action) {
  KIT_BEGIN(moveset_b_motion_1413_action);
  KIT_FRAME_OPEN(MS_FRAME_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, MA_PC, 1413, 4, 0);
    KIT_CALL_NOADDR_WITH(2, cx_object_anim_step, kit::reg(R_S0), 0, 1, 0);
    KIT_CALL_NOADDR_WITH(3, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, M1413_OBJECT, 0);
  } else if (pc_motion_finished(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, cx_object_update, MA_PC, 0, 4, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba3bd8 moveset_b_load_sequence: a0 the character, a1 the variant (0: first motion 1422,
// else 1423). Refills at once and keeps the load level in +470; the first motion's end plays
// the tail of the load motion 1404 from frame 30 with that level's speed factor; neutral at
// its end. A pending attachment request +4408 is taken at the start.
KIT_ENTRIES(moveset_b_load_sequence);
KIT_BODY(moveset_b_load_sequence) {
  KIT_BEGIN(moveset_b_load_sequence);
  KIT_FRAME_OPEN(MS_FRAME_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  mb_guard_step(kit::reg(R_S0));
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP);
  if (kit::reg(R_V0) == 0) {
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
    psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) | ACTION_FLAG_8);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, MA_PC, kit::reg(R_A1) == 0 ? 1422 : 1423, 0, 0);
    mb_refill(kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, moveset_b_load_level, kit::reg(R_S0), psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_BOUND_CATEGORY));
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, kit::reg(R_V0) & 0xFF);
    KIT_CALL_NOADDR_WITH(3, cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    if (psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_REQUEST) != 0) {
      psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_REQUEST, 0);
      kit::reg(R_A0) = kit::reg(R_S0);
      kit::reg(R_A1) = ATTACHED_KIND;
      KIT_CALL_NOADDR(4, game_sub::managed_object_attach_joint);
    }
  } else if (kit::reg(R_V0) == 1) {
    if (pc_motion_finished(kit::reg(R_S0))) {
      psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 2);
      KIT_CALL_NOADDR_WITH(5, cx_object_step_b, kit::reg(R_S0), 1414, 1415);
      KIT_CALL_NOADDR_WITH(6, eboot::actor_layer_motion_code_set, MA_PC, 1404, 0, 30);
      mb_load_speed(kit::reg(R_S0), psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470));
    }
  } else if (pc_motion_finished(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(7, cx_object_update_b, kit::reg(R_S0), 0, 0, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
