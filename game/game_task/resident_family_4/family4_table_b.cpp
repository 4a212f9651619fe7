// The family-4 residents' turning and distance actions of action set 1: turns toward or away from
// the target point with a turn table's motions, the move over a planned distance and the bounded
// approach toward the target. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/resident_family_4/family4_action_forms.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

using namespace family4;

constexpr u32 TURN_STEP = 128;
constexpr u32 KIND_61_TURN_BOOST = 25;
constexpr u32 APPROACH_CALLS = 120;
constexpr f32 ARRIVAL_FACTOR = 700.0f;
constexpr u32 TRAVEL_START = 68;

bool answered() { return (reg(R_V0) & 0xFF) == 1; }

}  // namespace

// 0x09b35958 family4_action_turn_by_table: a0 = actor, a1 = variant. The turn toward the target
// point (away from it for variant 1), then the finish.
KIT_BODY(family4_action_turn_by_table) {
  KIT_BEGIN(family4_action_turn_by_table);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    put8(GAME_ACTOR_TURNING, 0);
    if (reg(R_S1) == 1) {
      KIT_CALL_NOADDR_WITH(1, actor_turn_motion_start_away, kit::reg(R_S0), TURN_TABLE);
    } else {
      KIT_CALL_NOADDR_WITH(2, actor_turn_motion_start_toward, kit::reg(R_S0), TURN_TABLE);
    }
  } else if (step() == 1) {
    KIT_CALL_NOADDR_WITH(3, actor_turn_with_motion, kit::reg(R_S0), TURN_TABLE);
    if (answered()) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(4, family4_finish_action, kit::reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b35a10 family4_action_move_distance: a0 = actor, a1 = variant. Motion 9 (variant 1) or 3
// (kind 61 turning a quarter faster), turning toward the target until the planned distance is
// used up, then the finish.
KIT_BODY(family4_action_move_distance) {
  KIT_BEGIN(family4_action_move_distance);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    put8(GAME_ACTOR_TURNING, 0);
    if (reg(R_S1) == 1) {
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 9, 0, 0);
    } else {
      if (kind_of(reg(R_S0)) == 61) put8(GAME_ACTOR_TURN_STATE, KIND_61_TURN_BOOST);
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 3, 0, 0);
    }
  } else if (step() == 1) {
    KIT_CALL_NOADDR_WITH(3, actor_approach_step, kit::reg(R_S0), TURN_STEP, 0);
    if (answered()) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(4, family4_finish_action, kit::reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b35ae8 family4_action_turn_by_table_b: a0 = actor, a1 = variant. The turn toward the target
// (away for variant 2; toward the area edge point for variant 1), then the finish, or for
// variant 1 (2, 8, 4), turning again while that is dropped.
KIT_BODY(family4_action_turn_by_table_b) {
  KIT_BEGIN(family4_action_turn_by_table_b);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    put8(GAME_ACTOR_TURNING, 0);
    if (reg(R_S1) == 2) {
      KIT_CALL_NOADDR_WITH(1, actor_turn_motion_start_away, kit::reg(R_S0), FAMILY4_TABLE_B_TURN_TABLE_B);
    } else {
      if (reg(R_S1) == 1) {
        KIT_CALL_NOADDR_WITH(2, actor_area_edge_point, kit::reg(R_S0), kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT));
      }
      KIT_CALL_NOADDR_WITH(3, actor_turn_motion_start_toward, kit::reg(R_S0), FAMILY4_TABLE_B_TURN_TABLE_B);
    }
  } else if (step() == 1) {
    KIT_CALL_NOADDR_WITH(4, actor_turn_with_motion, kit::reg(R_S0), FAMILY4_TABLE_B_TURN_TABLE_B);
    if (answered()) {
      if (reg(R_S1) == 1) {
        step_to(2);
        F4_REQUEST(5, 2, 8, 4);
      } else {
        KIT_CALL_NOADDR_WITH(6, family4_finish_action, kit::reg(R_S0));
      }
    }
  } else if (step() == 2 && get8(GAME_ACTOR_CONTROLLED) != 0) {
    step_to(1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b35e40 family4_action_approach_target: a0 = actor, a1 = variant. Motion 23 then 3 from
// frame 68 (variants 1 and 2: motion 9 or 3 at once), turning toward the target, until 120 calls
// have passed or the target is nearer than 700 sizes; variant 3 until the smoothed turn's
// distance is used up.
KIT_BODY(family4_action_approach_target) {
  KIT_BEGIN(family4_action_approach_target);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (step() == 0) {
    put8(GAME_ACTOR_GROUND, 0);
    put8(GAME_ACTOR_TURNING, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, APPROACH_CALLS);
    if (reg(R_S1) == 2) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 3, 0, 0);
    } else if (reg(R_S1) == 1) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 9, 0, 0);
    } else {
      step_to(1);
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 23, 0, 0);
    }
    goto done;
  }
  if (step() == 1) {
    if (ended()) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(4, actor_set_motion, kit::reg(R_S0), 3, 0, TRAVEL_START);
    }
  } else if (step() != 2) {
    goto done;
  }
  if (reg(R_S1) == 3) {
    KIT_CALL_NOADDR_WITH(5, actor_approach_step, kit::reg(R_S0), TURN_STEP, 0);
    if (answered()) goto finish;
    goto done;
  }
  if (get8(GAME_ACTOR_APPROACH) != 0) {
    KIT_CALL_NOADDR_WITH(6, actor_turn_toward_target, kit::reg(R_S0), TURN_STEP, 0);
  }
  if (!count_down(GAME_ACTOR_STEP_TIMER)) goto finish;
  if (get8(GAME_ACTOR_APPROACH) == 0) goto done;
  {
    const vec::Vec3 d = vec::sub(vec::load3(reg(R_S0) + GAME_ACTOR_POSITION), vec::load3(reg(R_S0) + GAME_ACTOR_TARGET_POINT));
    if (!(vec::vsqrt(vec::dot(d, d)) < psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE) * ARRIVAL_FACTOR)) goto done;
  }
finish:
  step_to(kit::add(step(), 1));
  KIT_CALL_NOADDR_WITH(7, family4_finish_action, kit::reg(R_S0));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
