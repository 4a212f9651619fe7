// The em55 monster's scripted actions of set 6: the set's dispatcher, the second scripted walk
// (placed, turned, two legs along fixed stage points, the second steering) and the short wait
// before the rest. Main thread only, while em55 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em55.h"

#include "game/em55/monster/em55_steps.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em55/globals.h"

namespace game::em55 {
namespace {

using kit::reg;
using steps::hold;
using steps::put_point;
using steps::set_step;
using steps::step;

constexpr u32 WAIT_NUMBER = 153;
constexpr u32 WAIT_UPDATES = 5;
constexpr u32 WALK_B_START_YAW = 0x7000;
constexpr u32 WALK_B_TIMER = 300;
constexpr u32 FACING_FLAG = 0x20000;
constexpr u32 MOVE_Z = 8;
constexpr f32 WALK_B_START[3] = {7248.0f, -2.0f, 14498.0f};
constexpr f32 WALK_B_FIRST_TARGET[3] = {5481.0f, -2.0f, 16020.0f};
constexpr f32 WALK_B_SECOND_TARGET[3] = {3264.0f, -2.0f, 19269.0f};

void distance_refresh(u32 monster) {
  const f32 dx = psp_load_float(monster + GAME_ACTOR_POSITION) - psp_load_float(monster + GAME_ACTOR_TARGET_POINT);
  const f32 dz = psp_load_float(monster + GAME_ACTOR_POSITION_Z) - psp_load_float(monster + GAME_ACTOR_TARGET_POINT + 8);
  psp_store_float(monster + GAME_ACTOR_APPROACH_LEFT, game_task::vec::fsqrt(dx * dx + dz * dz));
}
// Walk b's leg progress: the distance shrinks by the z of the movement vector in the caller's
// frame; true when the leg is over.
bool leg_over(u32 monster, u32 frame_vector) {
  psp_store_float(monster + GAME_ACTOR_APPROACH_LEFT,
                  psp_load_float(monster + GAME_ACTOR_APPROACH_LEFT) - psp_load_float(frame_vector + MOVE_Z));
  return psp_load_float(monster + GAME_ACTOR_APPROACH_LEFT) <= 0.0f;
}
}  // namespace

// 0x09d1dcf0 em55_action_set6_dispatch: a0 the monster; sets 6 and 7. 153 waits, 1 walks b, 0
// walks a; any other number runs nothing. 16-byte frame: ra +12.
constexpr kit::frame_layout EM55_CATEGORY_HANDLER_09D1DCF0_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em55_category_handler_09d1dcf0) {
  KIT_BEGIN(em55_category_handler_09d1dcf0);
  KIT_FRAME_OPEN(EM55_CATEGORY_HANDLER_09D1DCF0_FRAME);
  {
    const u32 n = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (n == WAIT_NUMBER) {
      KIT_CALL_NOADDR(1, em55_wait_then_rest);
    } else if (n == 1) {
      KIT_CALL_NOADDR(2, em55_scripted_walk_b);
    } else if (n == 0) {
      KIT_CALL_NOADDR(3, em55_scripted_route);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1da08 em55_scripted_walk_b: action (6, 1), a0 the monster. 80-byte frame: the movement
// vector +0, s0 (the monster) +72, ra +76.
constexpr kit::frame_layout EM55_SCRIPTED_WALK_B_FRAME{80, {{R_RA, 76}, {R_S0, 72}}};
KIT_BODY(em55_scripted_walk_b) {
  KIT_BEGIN(em55_scripted_walk_b);
  KIT_FRAME_OPEN(EM55_SCRIPTED_WALK_B_FRAME);
  reg(R_S0) = reg(R_A0);
  hold(reg(R_S0));
  if (step(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    put_point(reg(R_S0) + GAME_ACTOR_POSITION, WALK_B_START);
    put_point(reg(R_S0) + GAME_ACTOR_TARGET_POINT, WALK_B_FIRST_TARGET);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, WALK_B_START_YAW);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = EM55_TURN_TABLE_B;
    KIT_CALL_NOADDR(2, game_task::actor_turn_with_motion_b);
  } else if (step(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = EM55_TURN_TABLE_B;
    KIT_CALL_NOADDR(3, game_task::actor_turn_with_motion);
    if ((reg(R_V0) & 0xFF) == 1) {
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = FACING_FLAG;
      KIT_CALL_NOADDR(4, eboot::actor_flags_clear);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, WALK_B_TIMER);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 2;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(5, game_task::actor_set_motion);
    }
  } else if (step(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP);
    KIT_CALL_NOADDR(6, game_task::actor_apply_model_scale);
    if (leg_over(reg(R_S0), reg(R_SP))) {
      put_point(reg(R_S0) + GAME_ACTOR_TARGET_POINT, WALK_B_SECOND_TARGET);
      set_step(reg(R_S0), 3);
      distance_refresh(reg(R_S0));
    }
  } else if (step(reg(R_S0)) == 3) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(7, game_task::yaw_between_points);
    steps::turn_toward(reg(R_S0), reg(R_V0) & 0xFFFF);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP);
    KIT_CALL_NOADDR(8, game_task::actor_apply_model_scale);
    if (leg_over(reg(R_S0), reg(R_SP))) {
      set_step(reg(R_S0), 4);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 3;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(9, game_task::actor_set_motion);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1dc90 em55_wait_then_rest: action (6, 153), a0 the monster. Five updates, then the rest.
// 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM55_WAIT_THEN_REST_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em55_wait_then_rest) {
  KIT_BEGIN(em55_wait_then_rest);
  KIT_FRAME_OPEN(EM55_WAIT_THEN_REST_FRAME);
  reg(R_S0) = reg(R_A0);
  hold(reg(R_S0));
  if (step(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, WAIT_UPDATES);
  } else if (step(reg(R_S0)) == 1) {
    const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
    if (kit::as_signed(left) <= 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, em55_return_to_rest);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em55
