// The em83 leap actions: the forward leap (straight ahead, or straight up after a wind-up with an
// effect object at the surface) and the aimed leap (fixed speeds, or onto the target point), each a
// ballistic flight that lands on the surface and slides to a stop, or sinks through it and hands
// over to (1, 4). Once per frame while the action is current. Main thread only, while em83 holds
// the monster slot.
#include "game/kit/prelude.h"

#include <cmath>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game/em83/monster/em83_steps.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em83/em83_monster.h"

namespace game::em83 {
namespace {

using namespace steps;

constexpr u32 STEP_SUNKEN = 99;
constexpr u32 POSTURE_AIRBORNE = 2, POSTURE_SURFACE = 4;
constexpr u32 HIGH_JUMP_AREA = 114;
constexpr f32 LAUNCH_UP = 130.0f, LAUNCH_UP_FACTOR = 0.8f, LAUNCH_FORWARD = 70.0f, GRAVITY = -4.0f;
constexpr u32 WIND_UP_FRAMES = 20;
constexpr u32 SLIDE_FRAMES = 60;
constexpr f32 SLIDE_DISTANCE = 1000.0f;
constexpr u32 CROSSING_SOUND = 30, CROSSING_SOUND_JOINT = 0;
constexpr u32 SUNKEN_GROUP = 1, SUNKEN_INDEX = 4, SUNKEN_MODE = 4;

f32 height(u32 m) { return psp_load_float(m + GAME_ACTOR_POSITION_Y); }
f32 surface(u32 m) { return psp_load_float(m + GAME_ACTOR_REFERENCE_HEIGHT); }
f32 sunken(u32 m) { return psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT); }
void set_posture(u32 m, u32 p) { psp_store_u8(m + GAME_ACTOR_GROUND, p); }

// The landing at the surface: still vertically, and the slide over DISTANCE in 60 frames from the
// forward speed (the motion is started by the caller before).
void landing_slide(u32 m, f32 distance) {
  psp_store_u32(m + GAME_ACTOR_STEP_TIMER, SLIDE_FRAMES);
  psp_store_float(m + GAME_ACTOR_APPROACH_LEFT, distance);
  const f32 v = psp_load_float(m + GAME_ACTOR_FORWARD_SPEED);
  psp_store_float(m + GAME_ACTOR_ACCELERATION + 8,
                  (distance - static_cast<f32>(SLIDE_FRAMES) * v) / static_cast<f32>(SLIDE_FRAMES * SLIDE_FRAMES / 2));
}
void land_at_surface(u32 m) {
  psp_store_float(m + GAME_ACTOR_POSITION_Y, surface(m));
  set_posture(m, POSTURE_SURFACE);
  psp_store_float(m + GAME_ACTOR_LIFT_A, 0.0f);
  psp_store_float(m + GAME_ACTOR_ACCELERATION + 4, 0.0f);
}
// One slide frame's bookkeeping after the move: true once the distance or the speed has run out.
bool slide_done(u32 m) {
  const f32 left = psp_load_float(m + GAME_ACTOR_APPROACH_LEFT) - psp_load_float(m + GAME_ACTOR_FORWARD_SPEED);
  psp_store_float(m + GAME_ACTOR_APPROACH_LEFT, left);
  return left <= 0.0f || psp_load_float(m + GAME_ACTOR_FORWARD_SPEED) <= 0.0f;
}
void yaw_to_move_angles(u32 m) {
  psp_store_u32(m + EM83_MONSTER_MOVE_ANGLES + 4, psp_load_u32(m + GAME_ACTOR_YAW));
}

}  // namespace

// The move along the yaw with the acceleration added after: actor_move_and_accelerate (monster,
// monster + 1968), the monster in REG.
#define EM83_MOVE_ALONG_YAW(N, REG)                                         \
  do {                                                                      \
    yaw_to_move_angles(kit::reg(REG));                                      \
    kit::reg(R_A0) = kit::reg(REG);                                         \
    kit::reg(R_A1) = kit::reg(REG) + EM83_MONSTER_MOVE_ANGLES;              \
    KIT_CALL_NOADDR(N, game_task::actor_move_and_accelerate);               \
  } while (0)
// The sunken handover: height +716 and the change (1, 4, 4), the monster in REG.
#define EM83_SUNKEN_HANDOVER(N, REG)                                                        \
  do {                                                                                      \
    psp_store_float(kit::reg(REG) + GAME_ACTOR_POSITION_Y, sunken(kit::reg(REG)));          \
    kit::reg(R_A0) = kit::reg(REG);                                                         \
    kit::reg(R_A1) = SUNKEN_GROUP;                                                          \
    kit::reg(R_A2) = SUNKEN_INDEX;                                                          \
    kit::reg(R_A3) = SUNKEN_MODE;                                                           \
    KIT_CALL_TO_NOADDR(N, change_method(kit::reg(REG)));                                    \
  } while (0)

// 0x09d214f0 em83_forward_leap_action: a0 the monster, a1 the mode (0 ahead, 1 straight up after a
// wind-up). 32-byte frame: s0 the em83 block +0, s1 the mode +4, s2 the monster +8, ra +12; the
// point for the effect object at +16.
constexpr kit::frame_layout EM83_FORWARD_LEAP_ACTION_FRAME{
    32, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(em83_forward_leap_action) {
  KIT_BEGIN(em83_forward_leap_action);
  KIT_FRAME_OPEN(EM83_FORWARD_LEAP_ACTION_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM83_MONSTER_BLOCK);
  reg(R_S1) = reg(R_A1);
  reg(R_V1) = step_of(reg(R_S2));
  if (reg(R_V1) == STEP_SUNKEN) {
    if (may_change(reg(R_S2))) EM83_SUNKEN_HANDOVER(1, R_S2);
  } else if (reg(R_V1) == 4) {
    EM83_MOVE_ALONG_YAW(2, R_S2);
    if (slide_done(reg(R_S2))) {
      set_step(reg(R_S2), 5);
      KIT_CALL_NOADDR_WITH(3, em83_end_action_stance4, kit::reg(R_S2), reg(R_S1));
    }
  } else if (reg(R_V1) == 3) {
    EM83_MOVE_ALONG_YAW(4, R_S2);
    if (reg(R_S1) != 0 && psp_load_u8(reg(R_S2) + GAME_ACTOR_ACTION_SUBSTEP) == 0) {
      psp_store_u8(reg(R_S2) + GAME_ACTOR_HIT_LOCKOUT, 2);
    }
    if (height(reg(R_S2)) >= surface(reg(R_S2)) && psp_load_u8(reg(R_S2) + GAME_ACTOR_ACTION_SUBSTEP) == 0) {
      psp_store_u8(reg(R_S2) + GAME_ACTOR_ACTION_SUBSTEP, 1);
      if (reg(R_S1) == 0) {
        if (psp_load_u8(reg(R_S2) + GAME_ACTOR_GROUND) == POSTURE_SURFACE) KIT_CALL_NOADDR_WITH(
            5, em83_effect_burst_spawn, kit::reg(R_S2), 0);
      } else {
        KIT_CALL_NOADDR_WITH(6, em83_sound_at_joint, kit::reg(R_S2), CROSSING_SOUND,
                             CROSSING_SOUND_JOINT);
      }
      set_posture(reg(R_S2), POSTURE_AIRBORNE);
    }
    if (psp_load_float(reg(R_S2) + GAME_ACTOR_LIFT_A) < 0.0f) {
      KIT_CALL_NOADDR_WITH(7, em83_flag20_or_away_test, kit::reg(R_S2), 1);
      if (reg(R_V0) == 1) {
        if (height(reg(R_S2)) < surface(reg(R_S2))) {
          set_step(reg(R_S2), 4);
          land_at_surface(reg(R_S2));
          KIT_CALL_NOADDR_WITH(8, game_task::actor_set_motion, kit::reg(R_S2), 103, 10, 0);
          landing_slide(reg(R_S2), SLIDE_DISTANCE);
          if (reg(R_S1) == 0) KIT_CALL_NOADDR_WITH(9, em83_effect_burst_spawn, kit::reg(R_S2), 0);
        }
      } else if (height(reg(R_S2)) < sunken(reg(R_S2))) {
        set_step(reg(R_S2), STEP_SUNKEN);
        EM83_SUNKEN_HANDOVER(10, R_S2);
      }
    }
  } else if (reg(R_V1) == 2 || reg(R_V1) == 1) {
    if (reg(R_V1) == 1) {
      {
        const u32 m = reg(R_S2), p = kit::add(reg(R_SP), 16);
        psp_store_float(p, psp_load_float(m + GAME_ACTOR_POSITION));
        psp_store_float(p + 4, surface(m));
        psp_store_float(p + 8, psp_load_float(m + GAME_ACTOR_POSITION_Z));
      }
      KIT_CALL_NOADDR_WITH(11, em83_spawn_class42_object, kit::reg(R_S2), kit::add(reg(R_SP), 16));
      set_step(reg(R_S2), 2);
    }
    psp_store_u8(reg(R_S2) + GAME_ACTOR_HIT_LOCKOUT, 2);
    if (count_ran_out(reg(R_S2))) {
      set_step(reg(R_S2), 3);
      KIT_CALL_NOADDR_WITH(12, game_task::actor_set_motion, kit::reg(R_S2), 119, 0, 0);
    }
  } else if (reg(R_V1) == 0) {
    clear_flag2(reg(R_S2));
    KIT_CALL_NOADDR_WITH(13, em83_set_stance, kit::reg(R_S2), POSTURE_SURFACE, 0);
    kit::reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(14, eboot::actor_clear_velocity_acceleration);
    {
      const u32 m = reg(R_S2);
      const bool high = game_task::area_counts_as(psp_load_u16(m + GAME_ACTOR_AREA)) == HIGH_JUMP_AREA;
      psp_store_float(m + GAME_ACTOR_LIFT_A, high ? LAUNCH_UP * LAUNCH_UP_FACTOR : LAUNCH_UP);
      psp_store_float(m + GAME_ACTOR_FORWARD_SPEED, LAUNCH_FORWARD);
      psp_store_float(m + GAME_ACTOR_ACCELERATION + 4, GRAVITY);
      psp_store_u32(m + EM83_MONSTER_MOVE_ANGLES, 0);
      psp_store_u32(m + EM83_MONSTER_MOVE_ANGLES + 8, 0);
    }
    if (reg(R_S1) != 0) {
      const u32 m = reg(R_S2);
      psp_store_u8(m + GAME_ACTOR_HIT_LOCKOUT, 2);
      set_posture(m, 0);
      psp_store_float(m + GAME_ACTOR_FORWARD_SPEED, 0.0f);
      set_step(m, 1);
      psp_store_u32(m + GAME_ACTOR_STEP_TIMER, WIND_UP_FRAMES);
      KIT_CALL_NOADDR_WITH(15, game_task::actor_set_motion, kit::reg(R_S2), 100, 0, 0);
    } else {
      set_step(reg(R_S2), 3);
      psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, 0);
      KIT_CALL_NOADDR_WITH(16, game_task::actor_set_motion, kit::reg(R_S2), 119, 0, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {
constexpr f32 AIM_FRAMES = 60.0f, AIM_FORWARD = 100.0f;
constexpr f32 FIXED_UP = 50.0f, FIXED_FORWARD = 100.0f;
constexpr u32 AIM_POSITION = 16, AIM_TARGET = 32;  // the two copies in the frame

// The ground distance from the position to the target point: both copied into the frame with
// their heights 0, then the length of the difference.
f32 target_ground_distance(u32 m, u32 sp) {
  const u32 p = kit::add(sp, AIM_POSITION), q = kit::add(sp, AIM_TARGET);
  for (u32 k = 0; k < 12; k += 4) {
    psp_store_u32(p + k, psp_load_u32(m + GAME_ACTOR_POSITION + k));
    psp_store_u32(q + k, psp_load_u32(m + GAME_ACTOR_TARGET_POINT + k));
  }
  psp_store_float(p + 4, 0.0f);
  psp_store_float(q + 4, 0.0f);
  const f32 dx = psp_load_float(q) - psp_load_float(p);
  const f32 dy = psp_load_float(q + 4) - psp_load_float(p + 4);
  const f32 dz = psp_load_float(q + 8) - psp_load_float(p + 8);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

// 0x09d21a68 em83_aimed_leap_action: a0 the monster, a1 the variant (0 fixed speeds, 1 onto the
// target point in 60 frames, 2 onto it at forward speed 100). 96-byte frame: s0 the variant +4,
// s1 the monster +8, ra +12; the two position copies from +16.
constexpr kit::frame_layout EM83_AIMED_LEAP_ACTION_FRAME{
    96, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em83_aimed_leap_action) {
  KIT_BEGIN(em83_aimed_leap_action);
  KIT_FRAME_OPEN(EM83_AIMED_LEAP_ACTION_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_V1) = step_of(reg(R_S1));
  if (reg(R_V1) == STEP_SUNKEN) {
    if (may_change(reg(R_S1))) EM83_SUNKEN_HANDOVER(1, R_S1);
  } else if (reg(R_V1) == 3) {
    EM83_MOVE_ALONG_YAW(2, R_S1);
    if (slide_done(reg(R_S1))) {
      set_step(reg(R_S1), 4);
      KIT_CALL_NOADDR_WITH(3, em83_end_action_stance4, kit::reg(R_S1), 0);
    }
  } else if (reg(R_V1) == 2) {
    psp_store_u32(reg(R_S1) + EM83_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(reg(R_S1) + EM83_MONSTER_MOVE_ANGLES + 8, 0);
    EM83_MOVE_ALONG_YAW(4, R_S1);
    if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SUBSTEP) == 0 &&
        height(reg(R_S1)) <= surface(reg(R_S1)) + psp_load_float(reg(R_S1) + GAME_ACTOR_DEPTH)) {
      KIT_CALL_NOADDR_WITH(5, em83_flag20_or_away_test, kit::reg(R_S1), 0);
      if (reg(R_V0) == 1) {
        psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_SUBSTEP, kit::add(psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SUBSTEP), 1) & 0xFF);
        KIT_CALL_NOADDR_WITH(6, em83_effect_burst_spawn, kit::reg(R_S1), 0);
      }
    }
    if (height(reg(R_S1)) <= surface(reg(R_S1))) set_posture(reg(R_S1), POSTURE_SURFACE);
    if (psp_load_float(reg(R_S1) + GAME_ACTOR_LIFT_A) < 0.0f) {
      KIT_CALL_NOADDR_WITH(7, em83_flag20_or_away_test, kit::reg(R_S1), reg(R_S0) == 0 ? 1 : 0);
      if (reg(R_V0) == 1) {
        if (height(reg(R_S1)) < surface(reg(R_S1))) {
          set_step(reg(R_S1), 3);
          land_at_surface(reg(R_S1));
          KIT_CALL_NOADDR_WITH(8, game_task::actor_set_motion, kit::reg(R_S1), 103, 10, 0);
          landing_slide(reg(R_S1), reg(R_S0) == 1 ? 0.0f : SLIDE_DISTANCE);
        }
      } else if (height(reg(R_S1)) < sunken(reg(R_S1))) {
        set_step(reg(R_S1), STEP_SUNKEN);
        EM83_SUNKEN_HANDOVER(9, R_S1);
      }
    }
  } else if (reg(R_V1) == 1) {
    if (motion_ended(reg(R_S1))) {
      set_step(reg(R_S1), 2);
      set_posture(reg(R_S1), POSTURE_AIRBORNE);
      KIT_CALL_NOADDR_WITH(10, game_task::actor_set_motion, kit::reg(R_S1), 119, 0, 0);
      {
        const u32 m = reg(R_S1);
        psp_store_float(m + GAME_ACTOR_ACCELERATION + 4, GRAVITY);
        if (reg(R_S0) == 0) {
          psp_store_float(m + GAME_ACTOR_LIFT_A, FIXED_UP);
          psp_store_float(m + GAME_ACTOR_FORWARD_SPEED, FIXED_FORWARD);
        } else if (reg(R_S0) == 1) {
          const f32 d = target_ground_distance(m, reg(R_SP));
          psp_store_float(m + GAME_ACTOR_LIFT_A, psp_load_float(m + GAME_ACTOR_ACCELERATION + 4) * -0.5f * AIM_FRAMES);
          psp_store_float(m + GAME_ACTOR_FORWARD_SPEED, d / AIM_FRAMES);
        } else if (reg(R_S0) == 2) {
          const f32 d = target_ground_distance(m, reg(R_SP));
          psp_store_float(m + GAME_ACTOR_FORWARD_SPEED, AIM_FORWARD);
          psp_store_float(m + GAME_ACTOR_LIFT_A,
                          -((d / psp_load_float(m + GAME_ACTOR_FORWARD_SPEED)) * psp_load_float(m + GAME_ACTOR_ACCELERATION + 4)) * 0.5f);
        }
      }
    }
  } else if (reg(R_V1) == 0) {
    set_step(reg(R_S1), 1);
    clear_flag2(reg(R_S1));
    KIT_CALL_NOADDR_WITH(11, em83_set_stance, kit::reg(R_S1), 0, 0);
    KIT_CALL_NOADDR_WITH(12, game_task::actor_set_motion, kit::reg(R_S1), 120, 0, 0);
    kit::reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(13, eboot::actor_clear_velocity_acceleration);
    if (reg(R_S0) == 1) {
      KIT_CALL_NOADDR_WITH(14, game_task::yaw_between_points, kit::reg(R_S1),
                           reg(R_S1) + GAME_ACTOR_POSITION, reg(R_S1) + GAME_ACTOR_TARGET_POINT);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em83
