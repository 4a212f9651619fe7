// The em58 monster's airborne moves toward its target point: the travel along the movement
// angles at a speed that swells and ebbs over 64 frames, and the rise to the point's height
// under movement curves 2 and 3.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game/eboot/system_services/vfpu_inline.h"
#include "game/em58/monster/em58_action_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em58/em58_monster.h"

namespace game::em58 {

using kit::reg;
using namespace steps;

namespace {

namespace vf = eboot::vfpu_inline;

constexpr u32 TRAVEL_RECORD = 22;
constexpr u32 SECOND_PHASE_RECORD = 23;
constexpr u32 ARRIVAL_RECORD = 24;
constexpr u32 FIRST_PHASE_FRAMES = 30;
constexpr f32 SNAP_DISTANCE = 10.0f;

// The forward speed of a travel frame by mode: base + amplitude x the ripple.
void set_travel_speed(u32 m, u32 mode, f32 s) {
  if (mode == 0 || mode == 2) {
    psp_store_float(m + GAME_ACTOR_FORWARD_SPEED, 10.0f + s);
  } else if (mode == 1) {
    psp_store_float(m + GAME_ACTOR_FORWARD_SPEED, 20.0f + 2.0f * s);
  } else if (mode == 3) {
    psp_store_float(m + GAME_ACTOR_FORWARD_SPEED, 15.0f + 1.5f * s);
  }
}

// Puts the monster on the point once it is within 10.0 of it: x and z by the x-z distance, y
// by the height difference alone.
void snap_to_point(u32 m) {
  const f32 dx = psp_load_float(m + GAME_ACTOR_TARGET_POINT) - psp_load_float(m + GAME_ACTOR_POSITION);
  const f32 dz = psp_load_float(m + GAME_ACTOR_TARGET_POINT + 8) - psp_load_float(m + GAME_ACTOR_POSITION_Z);
  if (vf::unary(vf::VSQRT, dx * dx + dz * dz) < SNAP_DISTANCE) {
    psp_store_float(m + GAME_ACTOR_POSITION, psp_load_float(m + GAME_ACTOR_TARGET_POINT));
    psp_store_float(m + GAME_ACTOR_POSITION_Z, psp_load_float(m + GAME_ACTOR_TARGET_POINT + 8));
  }
  const f32 dy = psp_load_float(m + GAME_ACTOR_TARGET_Y) - psp_load_float(m + GAME_ACTOR_POSITION_Y);
  if ((dy < 0.0f ? -dy : dy) < SNAP_DISTANCE) {
    psp_store_float(m + GAME_ACTOR_POSITION_Y, psp_load_float(m + GAME_ACTOR_TARGET_Y));
  }
}

}  // namespace

// 0x09d1c1b0 em58_travel_to_point: a0 = monster, a1 = mode (0 and 2 at 10.0, 1 at 20.0 after a
// 30-frame first phase, 3 at 15.0). The distance covered is the sum of the speeds applied, not
// what remains to the point. Frame: s0 = monster, s1 = mode.
KIT_BODY(em58_travel_to_point) {
  KIT_BEGIN(em58_travel_to_point);
  KIT_FRAME_OPEN(::game::em58::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    clear_collision_bit(reg(R_S0));
    set_stance(reg(R_S0), STANCE_AIRBORNE);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::actor_clear_velocity_acceleration);
    psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT,
                    vf::distance(reg(R_S0) + GAME_ACTOR_POSITION, reg(R_S0) + GAME_ACTOR_TARGET_POINT));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em58_aim_at_point);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_APPROACH, psp_load_u16(reg(R_S0) + GAME_ACTOR_CURRENT_MODE) != 0 ? 1 : 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 0);
    if (reg(R_S1) == 0 || reg(R_S1) == 3) {
      motion_args(reg(R_S0), TRAVEL_RECORD);
      KIT_CALL_NOADDR(3, game_task::actor_set_motion);
      set_step(reg(R_S0), 2);
    } else if (reg(R_S1) == 2) {
      psp_store_u8(reg(R_S0) + EM58_MONSTER_FLAG_BYTE, 1);
      motion_args(reg(R_S0), TRAVEL_RECORD);
      KIT_CALL_NOADDR(4, game_task::actor_set_motion);
      set_step(reg(R_S0), 2);
    } else if (reg(R_S1) == 1) {
      psp_store_u8(reg(R_S0) + EM58_MONSTER_FLAG_BYTE, 1);
      motion_args(reg(R_S0), TRAVEL_RECORD);
      KIT_CALL_NOADDR(5, game_task::actor_set_motion);
      psp_store_u8(reg(R_S0) + EM58_MONSTER_TRAVEL_COUNTDOWN, FIRST_PHASE_FRAMES);
    }
    goto out;
  }
  if (step_of(reg(R_S0)) == 1) {
    {
      const u32 left = kit::sub(kit::sext8(psp_load_u8(reg(R_S0) + EM58_MONSTER_TRAVEL_COUNTDOWN)), 1);
      psp_store_u8(reg(R_S0) + EM58_MONSTER_TRAVEL_COUNTDOWN, left & 0xFF);
      if (kit::as_signed(kit::sext8(left)) > 0) goto travel;
    }
    set_step(reg(R_S0), 2);
    motion_args(reg(R_S0), SECOND_PHASE_RECORD);
    KIT_CALL_NOADDR(6, game_task::actor_set_motion);
    goto travel;
  }
  if (step_of(reg(R_S0)) == 2) {
  travel:
    {
      const u32 n = psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER);
      set_travel_speed(reg(R_S0), reg(R_S1), ripple_sine(n));
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::add(n, 1));
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, em58_aim_at_point);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), EM58_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(8, game_task::actor_move_by_velocity);
    snap_to_point(reg(R_S0));
    {
      const f32 left = psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT) -
                       psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED);
      psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, left);
      if (!(left <= 0.0f)) goto out;
    }
    set_step(reg(R_S0), 3);
    if (reg(R_S1) == 1) {
      motion_args(reg(R_S0), ARRIVAL_RECORD);
      KIT_CALL_NOADDR(9, game_task::actor_set_motion);
    }
    goto out;
  }
  if (step_of(reg(R_S0)) == 3 && motion_played_out(reg(R_S0))) {
    set_step(reg(R_S0), 4);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(10, em58_enter_action_2_0);
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1c610 em58_rise_to_point_height: a0 = monster, a1 = mode (non-zero raises the flag byte).
// Motion 4 under curve 2 until the monster is above the point or the motion ends, then motion 11
// under curve 3; every call ends by keeping the height at or above the floor. Frame: s0 = monster,
// s1 = mode.
KIT_BODY(em58_rise_to_point_height) {
  KIT_BEGIN(em58_rise_to_point_height);
  KIT_FRAME_OPEN(::game::em58::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_stance(reg(R_S0), STANCE_AIRBORNE);
    motion_args(reg(R_S0), 4);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(2, em58_select_move_curve);
    if (reg(R_S1) != 0) psp_store_u8(reg(R_S0) + EM58_MONSTER_FLAG_BYTE, 1);
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em58_move_curve_step);
    if (!motion_played_out(reg(R_S0)) &&
        psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S0) + GAME_ACTOR_TARGET_Y)) {
      goto out;
    }
    set_step(reg(R_S0), 2);
    motion_args(reg(R_S0), 11);
    KIT_CALL_NOADDR(4, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 3;
    KIT_CALL_NOADDR(5, em58_select_move_curve);
  } else if (step_of(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, em58_move_curve_step);
    if (motion_played_out(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(7, em58_enter_action_2_0);
    }
  }
out:
  floor_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em58
