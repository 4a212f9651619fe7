// The em17 air actions that keep or carry the monster in the air: the air hold, the two turning
// holds on height curve 1, the three travels to the target, and the take-off and the descent with
// its landing. Every one but the take-off ends its update with the floor tail. Each runs once per
// update from the action run with the monster in a0. Main thread only, while the em17 overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game/em17/monster/em17_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em17/em17_monster.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 AIR_STANCE = 2;
constexpr u32 AIR_MOTION = 15, TAKE_OFF_MOTION = 18, SINK_MOTION = 11, LAND_MOTION = 19;
constexpr u32 TURN_STEP = 256, HEIGHT_CURVE = 1, TAKE_OFF_CURVES = 2;
constexpr u32 TURN_TIME = 150, HOLD_MARK = 300;
constexpr f32 ARRIVAL_FRAMES = 10.0f, CLIMB_SPEED = 20.0f, CLIMB_ABOVE = 1000.0f;
constexpr f32 DROP_SPEED = -10.0f, SINK_FROM = 630.0f;
constexpr f32 LIFT_FRAME = 96.0f;
constexpr f32 SINK_FRAMES_AT[] = {10.0f, 86.0f, 160.0f};
constexpr u32 SINK_TIME = 30, LAND_EVENT = 1;

// The action start of the air actions, up to the motion call.
void air_start(u32 m, u32 record) {
  set_step(m, 1);
  clear_motion_starting(m);
  set_stance(m, AIR_STANCE);
  motion_args(m, record);
}
void clear_hold(u32 m) { psp_store_u8(m + EM17_MONSTER_SURVIVAL_HOLD, 0); }
void set_turn_step(u32 m) { psp_store_u32(m + EM17_MONSTER_TURN_STEP, TURN_STEP); }
// actor_turn_toward_target (monster, the turn step's low halfword, 1).
void turn_args(u32 m) {
  reg(R_A0) = m;
  reg(R_A1) = psp_load_u16(m + EM17_MONSTER_TURN_STEP);
  reg(R_A2) = 1;
}
void curve_args(u32 m) {
  reg(R_A0) = m;
  reg(R_A1) = HEIGHT_CURVE;
}
void yaw_args(u32 m) {
  reg(R_A0) = m;
  reg(R_A1) = kit::add(m, GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(m, GAME_ACTOR_TARGET_POINT);
}
// actor_angle_to_point (monster, the angles, 0.0, 0.0).
void pitch_args(u32 m) {
  reg(R_A0) = m;
  reg(R_A1) = kit::add(m, EM17_MONSTER_MOVE_ANGLES);
  guest_regs.f[12] = 0.0f;
  guest_regs.f[13] = 0.0f;
}
void angles_args(u32 m) {
  reg(R_A0) = m;
  reg(R_A1) = kit::add(m, EM17_MONSTER_MOVE_ANGLES);
}
f32 target_d(u32 m, u32 c) {
  return psp_load_float(m + GAME_ACTOR_TARGET_POINT + 4 * c) - psp_load_float(m + GAME_ACTOR_POSITION + 4 * c);
}
f32 level_distance(u32 m) {
  const f32 dx = target_d(m, 0), dz = target_d(m, 2);
  return __builtin_sqrtf(dx * dx + dz * dz);
}
f32 space_distance(u32 m) {
  const f32 dx = target_d(m, 0), dy = target_d(m, 1), dz = target_d(m, 2);
  return __builtin_sqrtf(dx * dx + dy * dy + dz * dz);
}
bool arrived(u32 m, f32 distance) { return distance <= ARRIVAL_FRAMES * psp_load_float(m + GAME_ACTOR_FORWARD_SPEED); }
void clear_body_tilt(u32 m) {
  psp_store_u32(m + GAME_ACTOR_PITCH, 0);
  psp_store_u32(m + GAME_ACTOR_ROLL, 0);
}

}  // namespace

// 0x09d22118 em17_action_air_hold: a0 the monster. Motion 15 once, then the action again.
KIT_BODY(em17_action_air_hold) {
  KIT_BEGIN(em17_action_air_hold);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    air_start(reg(R_S0), AIR_MOTION);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    clear_hold(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, em17_end_action_to_2_14);
    }
  }
  floor_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d221d0 em17_action_air_turn_to_target: a0 the monster. Motion 15 with the target's bearing
// from the yaw kept in +1956; 150 updates of height curve 1 and the turn to the target.
KIT_BODY(em17_action_air_turn_to_target) {
  KIT_BEGIN(em17_action_air_turn_to_target);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    air_start(reg(R_S0), AIR_MOTION);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    set_turn_step(reg(R_S0));
    yaw_args(reg(R_S0));
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    psp_store_u16(reg(R_S0) + EM17_MONSTER_STORED_YAW, reg(R_V0) & 0xFFFF);
    psp_store_u16(reg(R_S0) + EM17_MONSTER_STORED_YAW,
                  kit::sub(psp_load_u16(reg(R_S0) + EM17_MONSTER_STORED_YAW), psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)) &
                      0xFFFF);
    clear_hold(reg(R_S0));
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, TURN_TIME);
  } else if (step_of(reg(R_S0)) == 1) {
    curve_args(reg(R_S0));
    KIT_CALL_NOADDR(3, em17_frame_curve_move);
    turn_args(reg(R_S0));
    KIT_CALL_NOADDR(4, game_task::actor_turn_toward_target);
    if (count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(5, em17_end_action_to_2_14);
    }
  }
  floor_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d218a8 em17_action_air_turn_timed: a0 the monster. Height curve 1 and the turn until the
// step timer runs out (then the descent, (2, 1) mode 1); a timer of exactly 300 on the way hands
// over to the air hold.
KIT_BODY(em17_action_air_turn_timed) {
  KIT_BEGIN(em17_action_air_turn_timed);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    clear_motion_starting(reg(R_S0));
    set_stance(reg(R_S0), AIR_STANCE);
    set_turn_step(reg(R_S0));
    motion_args(reg(R_S0), AIR_MOTION);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    clear_hold(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    curve_args(reg(R_S0));
    KIT_CALL_NOADDR(2, em17_frame_curve_move);
    if (count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_TO_NOADDR(3, change_args(reg(R_S0), 2, 1, 1));
    }
    turn_args(reg(R_S0));
    KIT_CALL_NOADDR(4, game_task::actor_turn_toward_target);
    if (psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER) == HOLD_MARK) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(5, em17_end_action_to_2_14);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    curve_args(reg(R_S0));
    KIT_CALL_NOADDR(6, em17_frame_curve_move);
    turn_args(reg(R_S0));
    KIT_CALL_NOADDR(7, game_task::actor_turn_toward_target);
  }
  floor_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// The end of the travels: step 2, the velocity cleared, the air hold.
#define EM17_TRAVEL_END(N)                                            \
  set_step(reg(R_S0), 2);                                             \
  reg(R_A0) = reg(R_S0);                                              \
  KIT_CALL_NOADDR(N##0, eboot::actor_clear_velocity_acceleration);    \
  reg(R_A0) = reg(R_S0);                                              \
  KIT_CALL_NOADDR(N##1, em17_end_action_to_2_14)

// The start of the two travels at the forward speed their request set.
#define EM17_TRAVEL_START()                                   \
  set_step(reg(R_S0), 1);                                     \
  set_stance(reg(R_S0), AIR_STANCE);                          \
  clear_motion_starting(reg(R_S0));                           \
  set_turn_step(reg(R_S0));                                   \
  motion_args(reg(R_S0), AIR_MOTION);                         \
  KIT_CALL_NOADDR(1, game_task::actor_set_motion);            \
  clear_hold(reg(R_S0))

// 0x09d21fa0 em17_action_fly_to_target: a0 the monster. Turns and pitches toward the target and
// flies until the level distance is within ten updates of travel or the timer runs out.
KIT_BODY(em17_action_fly_to_target) {
  KIT_BEGIN(em17_action_fly_to_target);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    EM17_TRAVEL_START();
  } else if (step_of(reg(R_S0)) == 1) {
    turn_args(reg(R_S0));
    KIT_CALL_NOADDR(2, game_task::actor_turn_toward_target);
    psp_store_u32(reg(R_S0) + EM17_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    psp_store_u32(reg(R_S0) + EM17_MONSTER_MOVE_ANGLES + 8, 0);
    pitch_args(reg(R_S0));
    KIT_CALL_NOADDR(3, game_task::actor_angle_to_point);
    angles_args(reg(R_S0));
    KIT_CALL_NOADDR(4, game_task::actor_move_by_velocity);
    curve_args(reg(R_S0));
    KIT_CALL_NOADDR(5, em17_frame_curve_move);
    {
      const f32 d = level_distance(reg(R_S0));
      if (!count_down(reg(R_S0)) && !arrived(reg(R_S0), d)) goto tail;
    }
    EM17_TRAVEL_END(6);
  }
tail:
  floor_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d223f8 em17_action_fly_at_target_point: a0 the monster. Flies straight at the target point
// without turning the body, until the distance in space is within ten updates of travel or the
// timer runs out.
KIT_BODY(em17_action_fly_at_target_point) {
  KIT_BEGIN(em17_action_fly_at_target_point);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    EM17_TRAVEL_START();
  } else if (step_of(reg(R_S0)) == 1) {
    yaw_args(reg(R_S0));
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    psp_store_u32(reg(R_S0) + EM17_MONSTER_MOVE_ANGLES + 4, reg(R_V0) & 0xFFFF);
    psp_store_u32(reg(R_S0) + EM17_MONSTER_MOVE_ANGLES + 8, 0);
    pitch_args(reg(R_S0));
    KIT_CALL_NOADDR(3, game_task::actor_angle_to_point);
    angles_args(reg(R_S0));
    KIT_CALL_NOADDR(4, game_task::actor_move_by_velocity);
    {
      const f32 d = space_distance(reg(R_S0));
      if (!count_down(reg(R_S0)) && !arrived(reg(R_S0), d)) goto tail;
    }
    EM17_TRAVEL_END(5);
  }
tail:
  floor_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d222d8 em17_action_climb_above_target: a0 the monster. Rises at 20 per update until it is
// more than 1000 above the target point or the timer runs out. The climb's velocity is purely
// vertical, so the yaw of its angles is the monster's own.
KIT_BODY(em17_action_climb_above_target) {
  KIT_BEGIN(em17_action_climb_above_target);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    air_start(reg(R_S0), AIR_MOTION);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    clear_hold(reg(R_S0));
    psp_store_u32(reg(R_S0) + EM17_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(reg(R_S0) + EM17_MONSTER_MOVE_ANGLES + 8, 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, CLIMB_SPEED);
  } else if (step_of(reg(R_S0)) == 1) {
    psp_store_u32(reg(R_S0) + EM17_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW) & 0xFFFF);
    angles_args(reg(R_S0));
    KIT_CALL_NOADDR(3, game_task::actor_move_by_velocity);
    if (!count_down(reg(R_S0)) && !(psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) >
                                     psp_load_float(reg(R_S0) + GAME_ACTOR_TARGET_Y) + CLIMB_ABOVE)) {
      goto tail;
    }
    EM17_TRAVEL_END(4);
  }
tail:
  floor_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21570 em17_action_take_off: a0 the monster. Motion 18 on the ground with flight curve set
// 2; from frame 96 the curves carry it up; the air hold once a curve has ended. No floor tail.
KIT_BODY(em17_action_take_off) {
  KIT_BEGIN(em17_action_take_off);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_stance(reg(R_S0), 0);
    clear_motion_starting(reg(R_S0));
    motion_args(reg(R_S0), TAKE_OFF_MOTION);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = TAKE_OFF_CURVES;
    KIT_CALL_NOADDR(2, em17_move_curves_start);
    clear_hold(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    frame_args(reg(R_S0), LIFT_FRAME);
    KIT_CALL_NOADDR(3, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      set_step(reg(R_S0), 2);
      set_stance(reg(R_S0), AIR_STANCE);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, em17_move_curves_step);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, em17_move_curves_step);
    if (reg(R_V0) != 0) {
      set_step(reg(R_S0), 3);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(6, em17_end_action_to_2_14);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21660 em17_action_descend_and_land: a0 the monster. Drops at 10 per update; below 630 above
// the floor, at frame 10, 86 or 160 of layer 0, sinks onto it in 30 updates with motion 11; lands
// with motion 19 and camera event 1; the ground action once motion 19 has ended.
KIT_BODY(em17_action_descend_and_land) {
  KIT_BEGIN(em17_action_descend_and_land);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_stance(reg(R_S0), AIR_STANCE);
    clear_motion_starting(reg(R_S0));
    clear_body_tilt(reg(R_S0));
    motion_args(reg(R_S0), AIR_MOTION);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, DROP_SPEED);
    clear_hold(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    move_args(reg(R_S0));
    KIT_CALL_NOADDR(3, game_task::actor_move_by_velocity);
    if (!(psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <
          psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT) + SINK_FROM)) {
      goto tail;
    }
    frame_args(reg(R_S0), SINK_FRAMES_AT[0]);
    KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
    if (reg(R_V0) == 0) {
      frame_args(reg(R_S0), SINK_FRAMES_AT[1]);
      KIT_CALL_NOADDR(5, eboot::animation_frame_window_test);
      if (reg(R_V0) == 0) {
        frame_args(reg(R_S0), SINK_FRAMES_AT[2]);
        KIT_CALL_NOADDR(6, eboot::animation_frame_window_test);
        if (reg(R_V0) == 0) goto tail;
      }
    }
    set_step(reg(R_S0), 2);
    motion_args(reg(R_S0), SINK_MOTION);
    KIT_CALL_NOADDR(7, game_task::actor_set_motion);
    touch_down_speed(reg(R_S0));
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, SINK_TIME);
  } else if (step_of(reg(R_S0)) == 2) {
    move_args(reg(R_S0));
    KIT_CALL_NOADDR(8, game_task::actor_move_by_velocity);
    {
      const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
      if (kit::as_signed(left) >= 0) goto tail;
    }
    set_step(reg(R_S0), 3);
    motion_args(reg(R_S0), LAND_MOTION);
    KIT_CALL_NOADDR(9, game_task::actor_set_motion);
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
    clear_body_tilt(reg(R_S0));
    set_stance(reg(R_S0), 0);
    camera_args(reg(R_S0), LAND_EVENT);
    KIT_CALL_NOADDR(10, eboot::camera_shake_from_actor);
  } else if (step_of(reg(R_S0)) == 3) {
    if (layer_ended(reg(R_S0))) {
      set_step(reg(R_S0), 4);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(11, em17_end_action);
    }
  }
tail:
  floor_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
