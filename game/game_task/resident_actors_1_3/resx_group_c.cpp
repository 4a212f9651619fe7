// ResidentActorX's action group C: its dispatcher and its one action, which spawns a task object
// by its argument, pushes the target point 100 units further along the line of sight and turns
// toward it until the actor is close or a countdown (held open without a target player in the
// actor's area) runs out.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_1_3/resident_actor_x.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

using action_step::count_down;
using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;

constexpr f32 OVERSHOOT = std::bit_cast<f32>(0x42C80000u);  // 100.0
constexpr f32 CLOSE_ENOUGH = std::bit_cast<f32>(0x42C80000u);  // 100.0
constexpr s32 HOLD_BELOW = 16;
constexpr u32 HOLD_AT = 15;

// The hold rule: below 16, the countdown stays at 15 unless the target player exists and
// shares the actor's area.
bool target_shares_area(u32 actor, u32 player) {
  return player != 0 && psp_load_u16(player + GAME_ACTOR_AREA) == psp_load_u16(actor + GAME_ACTOR_AREA);
}

}  // namespace

// 0x09ae1b70 resx_action_overshoot_point: a0 = actor, a1 = k (0 to 5, selects the spawn). The
// guest gives no frame layout; 16 bytes: ra at +12, s1 (k) at +4, s0 (the actor) at +0. The
// spawn is chosen through RESX_OVERSHOOT_SPAWNS; its seven entries join at 0x09ae1c90.
constexpr kit::frame_layout RESX_ACTION_OVERSHOOT_POINT_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(resx_action_overshoot_point, inner(0x09ae1bf0), inner(0x09ae1c0c), inner(0x09ae1c28), inner(0x09ae1c44),
            inner(0x09ae1c60), inner(0x09ae1c7c), inner(0x09ae1c90));
KIT_BODY(resx_action_overshoot_point) {
  KIT_BEGIN(resx_action_overshoot_point);
  KIT_FRAME_OPEN(RESX_ACTION_OVERSHOOT_POINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 15, 10, 0);
    if (reg(R_S1) >= RESX_OVERSHOOT_SPAWN_COUNT) goto join;
    KIT_JUMP(psp_load_u32(RESX_OVERSHOOT_SPAWNS + 4 * reg(R_S1)));
  } else if (step_of(reg(R_S0)) == 1) {
    if (!(resx::target_distance(reg(R_S0)) < CLOSE_ENOUGH) && count_down(reg(R_S0))) {
      resx::turn_step(reg(R_S0), TURN_STEP_LIMIT);
      if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) < HOLD_BELOW) {
        reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER);
        if (reg(R_A1) == TARGET_NONE) {
          psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, HOLD_AT);
        } else {
          reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
          KIT_CALL_NOADDR(2, eboot::player_table_get);
          if (!target_shares_area(reg(R_S0), reg(R_V0))) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, HOLD_AT);
        }
      }
    } else {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 16, 10, 0);
    }
  } else if (step_of(reg(R_S0)) == 2 && motion_over(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, resx_end_action, kit::reg(R_S0));
  }
  goto leave;

  KIT_LABEL(0x09ae1bf0);
  KIT_CALL_NOADDR_WITH(5, spawn_task_object_05, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 3);
  goto join;
  KIT_LABEL(0x09ae1c0c);
  KIT_CALL_NOADDR_WITH(6, spawn_task_object_05, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 8);
  goto join;
  KIT_LABEL(0x09ae1c28);
  KIT_CALL_NOADDR_WITH(7, spawn_task_object_05, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 9);
  goto join;
  KIT_LABEL(0x09ae1c44);
  KIT_CALL_NOADDR_WITH(8, spawn_task_object_05, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 10);
  goto join;
  KIT_LABEL(0x09ae1c60);
  KIT_CALL_NOADDR_WITH(9, spawn_task_object_05, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 14);
  goto join;
  KIT_LABEL(0x09ae1c7c);
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = 15;
  KIT_CALL(0x09ae1c88, spawn_task_object_05);  // runs on into the join
join:
  // The target point P moves by (0, 0, 100) turned by the yaw toward it: 100 units further
  // along the horizontal line from the actor through P.
  KIT_CALL_NOADDR_WITH(10, yaw_between_points, kit::reg(R_S0), kit::reg(R_S0) + GAME_ACTOR_POSITION, reg(R_S0) + GAME_ACTOR_TARGET_POINT);
  {
    const f32 theta = vec::angle_radians(reg(R_V0));
    const u32 p = reg(R_S0) + GAME_ACTOR_TARGET_POINT;
    psp_store_float(p + 0, psp_load_float(p + 0) + OVERSHOOT * vec::vsin(theta));
    psp_store_float(p + 8, psp_load_float(p + 8) + OVERSHOOT * vec::vcos(theta));
  }
  KIT_CALL_NOADDR_WITH(11, yaw_between_points, kit::reg(R_S0), kit::reg(R_S0) + GAME_ACTOR_POSITION, reg(R_S0) + GAME_ACTOR_TARGET_POINT);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_TURN_GOAL, reg(R_V0) & 0xFFFF);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae1fa8 resx_group_c_dispatch: a0 = actor. The sub-action's case block (through
// RESX_GROUP_C_CASES) runs the overshoot action with its own argument and leaves through the
// common return resx_group_c_return (0x09ae2034), into which the last block runs. 16 bytes: ra
// at +12.
constexpr kit::frame_layout RESX_GROUP_C_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(resx_group_c_dispatch, inner(0x09ae1fdc), inner(0x09ae1fec), inner(0x09ae1ffc), inner(0x09ae200c),
            inner(0x09ae201c), inner(0x09ae202c), inner(0x09ae2034));
KIT_BODY(resx_group_c_dispatch) {
  KIT_BEGIN(resx_group_c_dispatch);
  KIT_FRAME_OPEN(RESX_GROUP_C_DISPATCH_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) >= RESX_GROUP_C_CASE_COUNT) goto leave;
  KIT_JUMP(psp_load_u32(RESX_GROUP_C_CASES + 4 * reg(R_V0)));

  KIT_LABEL(0x09ae1fdc);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, resx_action_overshoot_point);
  goto leave;
  KIT_LABEL(0x09ae1fec);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(2, resx_action_overshoot_point);
  goto leave;
  KIT_LABEL(0x09ae1ffc);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(3, resx_action_overshoot_point);
  goto leave;
  KIT_LABEL(0x09ae200c);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(4, resx_action_overshoot_point);
  goto leave;
  KIT_LABEL(0x09ae201c);
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(5, resx_action_overshoot_point);
  goto leave;
  KIT_LABEL(0x09ae202c);
  reg(R_A1) = 5;
  KIT_CALL(0x09ae202c, resx_action_overshoot_point);  // returns into the common return
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
