// The em17 area change actions: motion 120, a wait, then the move into the destination area onto
// an entry point of the kind's area table (or the area manager's fallback point), and motion 121
// handing over to action (0, 26). Both make the same six stores on every update. Main thread
// only, while the em17 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game/em17/monster/em17_steps.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/game_task/id_table_entry.h"
#include "game_records/game_task/kind_target_data.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/start_placement.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 MOVE_WAIT = 60;
constexpr u32 FLAG_LEAVING = 0x20000;  // in the flag set +648
constexpr u32 POINT_SIZE = 12;
constexpr u32 MOVE_MODE = 1, HAND_OVER_MODE = 4;

// The stores both handlers make on every update, before the step work.
void every_update(u32 m) {
  psp_store_u8(m + GAME_ACTOR_SLOPE_HOLD, 2);
  psp_store_u8(m + GAME_ACTOR_ENTRY_REFUSED, 2);
  psp_store_u8(m + GAME_ACTOR_GAUGE_EVENT, 2);
  psp_store_u8(m + GAME_ACTOR_FRAME_MARK, 1);
  psp_store_u8(m + GAME_ACTOR_AREA_POINT_BLOCK, 5);
  psp_store_u8(m + GAME_ACTOR_HIT_LOCKOUT, 2);
}
void enter(u32 m, u32 record) {
  set_step(m, 1);
  set_stance(m, 0);
  clear_motion_starting(m);
  motion_args(m, record);
}
// The first entry point of an area, by its translated id.
u32 entry_base(u32 area) {
  struct Base { u32 area, base; };
  constexpr Base BASES[] = {{162, 3}, {165, 0}, {167, 5}, {168, 1}, {238, 0}, {239, 4}, {240, 3}, {244, 4}};
  const u32 counted = game_task::area_counts_as(area);
  for (const Base& b : BASES) {
    if (b.area == counted) return b.base;
  }
  return 0;
}
// The entry side: 2 the point after the base, 1 the base, else the random bit.
u32 entry_side(u32 m) {
  const u32 side = kit::sext16(psp_load_u16(m + GAME_ACTOR_SIZE_VARIANT));
  if (side == 2) return 1;
  if (side == 1) return 0;
  return psp_load_u16(m + GAME_ACTOR_ACTION_SEED) & 1;
}
// Places the monster at the area's entry point (list at `points`) or, without one, at the area
// manager's fallback point with yaw 0; then the previous position and the point +1488 follow it.
void place(u32 m, u32 points) {
  if (points == 0) {
    const u32 area_manager = psp_load_u32(AREA_MANAGER_PTR);
    const u32 p = START_PLACEMENTS + START_PLACEMENT_SIZE * psp_load_u16(area_manager + AREA_MANAGER_AREA_NUMBER);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(m + GAME_ACTOR_POSITION + 4 * i, psp_load_u32(p + START_PLACEMENT_POSITION + 4 * i));
    psp_store_u32(m + GAME_ACTOR_YAW, 0);
  } else {
    const u32 index = kit::add(entry_base(psp_load_u16(m + GAME_ACTOR_AREA)), entry_side(m)) & 0xFFFF;
    const u32 p = kit::add(points, POINT_SIZE * index);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(m + GAME_ACTOR_POSITION + 4 * i, psp_load_u32(p + 4 * i));
    psp_store_float(m + GAME_ACTOR_POSITION_W, 0.0f);
  }
  for (u32 i = 0; i < 4; ++i) {
    const u32 w = psp_load_u32(m + GAME_ACTOR_POSITION + 4 * i);
    psp_store_u32(m + GAME_ACTOR_FRAME_START + 4 * i, w);
    psp_store_u32(m + GAME_ACTOR_TARGET_POINT + 4 * i, w);
  }
}

}  // namespace

// 0x09d202f8 em17_action_change_area: a0 the monster. Motion 120; once it has ended flag 0x20000
// and a 60-update wait; then the move and the request of action (0, 38), repeated while it waits.
KIT_BODY(em17_action_change_area) {
  KIT_BEGIN(em17_action_change_area);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  every_update(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    enter(reg(R_S0), 120);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, MOVE_WAIT);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = FLAG_LEAVING;
      KIT_CALL_NOADDR(2, eboot::actor_flags_set);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, 2);
    if (count_down(reg(R_S0))) {
      psp_store_u16(reg(R_S0) + GAME_ACTOR_PREVIOUS_AREA, psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA));
      psp_store_u16(reg(R_S0) + GAME_ACTOR_AREA, psp_load_u16(reg(R_S0) + GAME_ACTOR_DESTINATION_AREA));
      {
        const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
        const u32 set = psp_load_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_TABLE_SET);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = psp_load_u32(set + KIND_TARGET_DATA_LEVEL1_AREAS);
        reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA));
      }
      KIT_CALL_NOADDR(3, game_task::area_table_lookup);
      place(reg(R_S0), reg(R_V0) == 0 ? 0 : psp_load_u32(reg(R_V0) + ID_TABLE_ENTRY_POINTER));
      KIT_CALL_TO_NOADDR(4, change_args(reg(R_S0), 0, 38, MOVE_MODE));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20608 em17_action_motion121_to_0_26: a0 the monster. Motion 121 to its end, then action
// (0, 26) with mode 4, asked again on every update while this machine controls the monster.
KIT_BODY(em17_action_motion121_to_0_26) {
  KIT_BEGIN(em17_action_motion121_to_0_26);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  every_update(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    enter(reg(R_S0), 121);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_TO_NOADDR(2, change_args(reg(R_S0), 0, 26, HAND_OVER_MODE));
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (controlled(reg(R_S0))) KIT_CALL_TO_NOADDR(3, change_args(reg(R_S0), 0, 26, HAND_OVER_MODE));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
