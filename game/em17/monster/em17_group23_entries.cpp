// The entry effects of a request for a group-2 or group-3 em17 action: the motion speed back to
// 1.0, the travel time to the target point, a new target point, the aim at the target player or
// a faster motion for a few indexes, then the action change. Main thread only, while the em17
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game/em17/monster/em17_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em17 {
namespace {

using kit::reg;

// Both keep a 16-byte frame: s0 (the monster), s1 (the index), s2 (the mode) and ra.
constexpr kit::frame_layout ENTRY_FRAME{16, {{R_RA, 12}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}}};
constexpr f32 TRAVEL_SPEED = 20.0f;
constexpr f32 FAST_MOTION = 1.13f;
constexpr u32 TARGET_TIMER = 500;
constexpr u32 MOTION_FLAG_TARGET3 = 0x200;  // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 TARGET_POINT_MODE = 2, TARGET_POINT_PARAM = 3;

// The distance from the position to the target point.
f32 target_distance(u32 m) {
  const f32 dx = psp_load_float(m + GAME_ACTOR_TARGET_POINT) - psp_load_float(m + GAME_ACTOR_POSITION);
  const f32 dy = psp_load_float(m + GAME_ACTOR_TARGET_POINT + 4) - psp_load_float(m + GAME_ACTOR_POSITION_Y);
  const f32 dz = psp_load_float(m + GAME_ACTOR_TARGET_POINT + 8) - psp_load_float(m + GAME_ACTOR_POSITION_Z);
  return __builtin_sqrtf(dx * dx + dy * dy + dz * dz);
}
// The updates the monster needs to the target point at its forward speed, truncated.
u32 travel_time(u32 m) { return kit::trunc_w(target_distance(m) / psp_load_float(m + GAME_ACTOR_FORWARD_SPEED)); }

// The entry's registers: s0 the monster, s1 the index (low halfword), s2 the mode.
void take_arguments() {
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
}
void change_registers(u32 group) {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = group;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
}

}  // namespace

// 0x09d1de90 em17_enter_group2: a0 the monster, a1 the index, a2 the mode.
KIT_BODY(em17_enter_group2) {
  KIT_BEGIN(em17_enter_group2);
  KIT_FRAME_OPEN(ENTRY_FRAME);
  take_arguments();
  if (reg(R_S1) == 7 || reg(R_S1) == 21) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::actor_clear_velocity_acceleration);
    psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, TRAVEL_SPEED);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::mul(travel_time(reg(R_S0)), 3));
  } else if (reg(R_S1) == 20) {
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED) <= 0.0f) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, TRAVEL_SPEED);
    }
    if (steps::controlled(reg(R_S0))) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, travel_time(reg(R_S0)));
  } else if (reg(R_S1) == 9) {
    if (steps::controlled(reg(R_S0))) {
      psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_MODE, TARGET_POINT_MODE);
      if ((psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_TARGET3) != 0) {
        psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_PARAM, TARGET_POINT_PARAM);
        psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_INDEX, 0);
      } else {
        psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_PARAM, 0);
      }
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
      KIT_CALL_NOADDR(2, game_task::actor_target_choice_switch);
    }
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, TARGET_TIMER);
  }
  change_registers(2);
  KIT_CALL_NOADDR(3, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e098 em17_enter_group3: a0 the monster, a1 the index, a2 the mode.
KIT_BODY(em17_enter_group3) {
  KIT_BEGIN(em17_enter_group3);
  KIT_FRAME_OPEN(ENTRY_FRAME);
  take_arguments();
  {
    const u32 i = reg(R_S1);
    if (i == 0 || i == 1 || i == 4 || i == 8 || i == 11 || i == 13 || i == 14 || i == 22 || i == 23) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, game_task::actor_target_yaw_update);
    } else if (i == 17) {
      KIT_CALL_NOADDR(2, game_task::game_flag_20000000_set);
      if (reg(R_V0) == 1) psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, FAST_MOTION);
    }
  }
  change_registers(3);
  KIT_CALL_NOADDR(3, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
