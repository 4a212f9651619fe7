// The em75 monster's air actions of group 2: the hover, the flights at and onto the target point,
// the idle until the change gate opens, the approach, cruise and glide to the target point, the
// single-motion air actions, and the leap, rise and level-out. Each runs once a frame as its
// action's handler, by the step byte +469, and (all but the idle) ends every call by lifting a
// height below the floor to the floor. Main thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_task.h"

#include "game/em75/actions/action_forms.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"

namespace game::em75 {

using kit::reg;
using namespace actions;

namespace {

namespace vec = game::game_task::vec;

constexpr u32 AIRBORNE = 2;
constexpr u32 HOLD_MODE = 1;  // the flights' action changes
constexpr f32 NEAR_TARGET = 1000.0f;

// The step frame: s0 the monster, s1 its work block (+1936).
void open_flight() {
  open_handler();
  reg(R_S1) = kit::add(reg(R_S0), EM75_MONSTER_ACTION_WORK);
}
// The common exit: a height below the floor is lifted to it.
void floor_clamp(u32 m) {
  const f32 floor = psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT);
  if (psp_load_float(m + GAME_ACTOR_POSITION_Y) < floor) psp_store_float(m + GAME_ACTOR_POSITION_Y, floor);
}
void close_flight() {
  floor_clamp(monster());
  close_handler();
}
// The flight start: step 1, bit 1 of +1040 cleared, airborne.
void flight_start(u32 m) {
  set_step(m, 1);
  clear_start_bit(m);
  psp_store_u8(m + GAME_ACTOR_GROUND, AIRBORNE);
}
void next_step(u32 m) { set_step(m, kit::add(step_of(m), 1) & 0xFF); }
void work_flag(u32 m, u32 v) { psp_store_u8(m + EM75_MONSTER_GROUP2_FLAG, v); }
void angle_record(u32 m, u32 pitch) {
  psp_store_u32(m + EM75_MONSTER_MOVE_ANGLES, pitch);
  psp_store_u32(m + EM75_MONSTER_MOVE_ANGLES + 4, psp_load_u32(m + GAME_ACTOR_YAW));
  psp_store_u32(m + EM75_MONSTER_MOVE_ANGLES + 8, 0);
}
// The level distance between the position and the target point.
f32 level_distance(u32 m) {
  vec::Vec3 p = vec::load3(m + GAME_ACTOR_POSITION), t = vec::load3(m + GAME_ACTOR_TARGET_POINT);
  p.y = 0.0f;
  t.y = 0.0f;
  return vec::distance(p, t);
}
bool near_target(u32 m) { return level_distance(m) <= NEAR_TARGET; }
// A 16-bit angle word stepped back toward 0 by `rate`, cut to 16 bits; 0 stays.
void return_angle(u32 at, u32 rate) {
  const u32 a = psp_load_u32(at);
  if (a == 0) return;
  psp_store_u32(at, (kit::slt(a, 0x8000) ? kit::sub(a, rate) : kit::add(a, rate)) & 0xFFFF);
}

}  // namespace

// The steer-and-move sequence: the relative yaw toward the target point, the steering routine
// with FLAGS and RECORD, the angle record (pitch, yaw, 0) and the move (calls N0 to N2).
#define EM75_STEER_AND_MOVE(N, FLAGS, RECORD)                                                    \
  reg(R_A0) = monster();                                                                         \
  reg(R_A1) = monster() + GAME_ACTOR_POSITION;                                                   \
  reg(R_A2) = monster() + GAME_ACTOR_TARGET_POINT;                                               \
  KIT_CALL_NOADDR(N##0, game_task::yaw_between_points);                                          \
  psp_store_u16(monster() + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);                         \
  psp_store_u16(monster() + GAME_ACTOR_TURN_TARGET,                                              \
                kit::sub(psp_load_u16(monster() + GAME_ACTOR_TURN_TARGET), psp_load_u32(monster() + GAME_ACTOR_YAW)) & 0xFFFF); \
  reg(R_A0) = monster();                                                                         \
  reg(R_A1) = (FLAGS);                                                                           \
  reg(R_A2) = (RECORD);                                                                          \
  KIT_CALL_NOADDR(N##1, game_task::actor_flight_steer);                                          \
  angle_record(monster(), psp_load_u32(monster() + GAME_ACTOR_PITCH));                           \
  KIT_CALL_NOADDR_WITH(N##2, game_task::actor_move_by_velocity, ::kit::reg(R_S0),                \
                       monster() + EM75_MONSTER_MOVE_ANGLES)

// 0x09d2a608 em75_action_hover_turn: a0 the monster. Motion 15 on height curve 1 while turning
// toward the target point by 256 a frame; at the countdown's end the (held-back) change to
// (2, 1), or the group-2 finish on the frame the countdown reaches 300.
KIT_BODY(em75_action_hover_turn) {
  KIT_BEGIN(em75_action_hover_turn);
  open_flight();
  if (step_of(monster()) == 0) {
    flight_start(monster());
    psp_store_u32(monster() + EM75_MONSTER_SCENE_TURN, 256);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    work_flag(monster(), 0);
  } else if (step_of(monster()) == 1) {
    KIT_CALL_NOADDR_WITH(2, em75_table_step, ::kit::reg(R_S0), 1);
    if (count_down(monster())) {
      set_step(monster(), 2);
      MONSTER_CHANGE_ACTION_NOADDR(3, ::kit::reg(R_S0), 2, 1, HOLD_MODE);
    }
    KIT_CALL_NOADDR_WITH(4, game_task::actor_turn_toward_target, monster(),
                         psp_load_u16(monster() + EM75_MONSTER_SCENE_TURN), 1);
    if (psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER) == 300) {
      KIT_CALL_NOADDR_WITH(5, em75_action_finish_group2, ::kit::reg(R_S0), 0);
    }
  } else if (step_of(monster()) == 2) {
    KIT_CALL_NOADDR_WITH(6, em75_table_step, ::kit::reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(7, game_task::actor_turn_toward_target, monster(),
                         psp_load_u16(monster() + EM75_MONSTER_SCENE_TURN), 1);
  }
  close_flight();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2a740 em75_action_fly_at_point: a0 the monster. Motion 15, turning by 256 a frame with
// the pitch aimed at the target point, flying at the forward speed (and on height curve 1) until
// the countdown ends or the point is within ten frames of travel; then stopped and finished.
KIT_BODY(em75_action_fly_at_point) {
  KIT_BEGIN(em75_action_fly_at_point);
  open_flight();
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, AIRBORNE);
    clear_start_bit(monster());
    psp_store_u32(monster() + EM75_MONSTER_SCENE_TURN, 256);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    work_flag(monster(), 0);
  } else if (step_of(monster()) == 1) {
    KIT_CALL_NOADDR_WITH(2, game_task::actor_turn_toward_target, monster(),
                         psp_load_u16(monster() + EM75_MONSTER_SCENE_TURN), 1);
    psp_store_u32(monster() + EM75_MONSTER_MOVE_ANGLES + 4, psp_load_u32(monster() + GAME_ACTOR_YAW));
    psp_store_u32(monster() + EM75_MONSTER_MOVE_ANGLES + 8, 0);
    reg(R_A0) = monster();
    reg(R_A1) = monster() + EM75_MONSTER_MOVE_ANGLES;
    guest_regs.f[12] = 0.0f;
    guest_regs.f[13] = 0.0f;
    KIT_CALL_NOADDR(3, game_task::actor_angle_to_point);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_move_by_velocity, ::kit::reg(R_S0),
                         monster() + EM75_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR_WITH(5, em75_table_step, ::kit::reg(R_S0), 1);
    {
      const bool near = level_distance(monster()) <= psp_load_float(monster() + GAME_ACTOR_FORWARD_SPEED) * 10.0f;
      if (count_down(monster()) || near) set_step(monster(), 2);
    }
    if (step_of(monster()) == 2) {
      reg(R_A0) = monster();
      KIT_CALL_NOADDR(6, eboot::actor_clear_velocity_acceleration);
      KIT_CALL_NOADDR_WITH(7, em75_action_finish_group2, ::kit::reg(R_S0), 0);
    }
  }
  close_flight();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2a970 em75_action_home_on_point: a0 the monster. Motion 15, turning by 4096 a frame and
// flying level toward the target point until the countdown ends or the point is within 27.5
// frames of travel; then a 30-frame slide onto the point's x and z, stopped and finished.
KIT_BODY(em75_action_home_on_point) {
  KIT_BEGIN(em75_action_home_on_point);
  open_flight();
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, AIRBORNE);
    clear_start_bit(monster());
    psp_store_u32(monster() + EM75_MONSTER_SCENE_TURN, 4096);
    psp_store_u32(monster() + EM75_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(monster() + EM75_MONSTER_MOVE_ANGLES + 8, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    work_flag(monster(), 0);
  } else if (step_of(monster()) == 1) {
    KIT_CALL_NOADDR_WITH(2, game_task::actor_turn_toward_target, monster(),
                         psp_load_u16(monster() + EM75_MONSTER_SCENE_TURN), 1);
    psp_store_u32(monster() + EM75_MONSTER_MOVE_ANGLES + 4, psp_load_u32(monster() + GAME_ACTOR_YAW));
    KIT_CALL_NOADDR_WITH(3, game_task::actor_move_by_velocity, ::kit::reg(R_S0),
                         monster() + EM75_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR_WITH(4, em75_table_step, ::kit::reg(R_S0), 1);
    {
      const u32 m = monster();
      const bool near = level_distance(m) <= psp_load_float(m + GAME_ACTOR_FORWARD_SPEED) * 27.5f;
      if (count_down(m) || near) {
        set_step(m, 2);
        set_timer(m, 30);
        const f32 span = static_cast<f32>(timer_of(m));
        psp_store_float(m + GAME_ACTOR_VELOCITY,
                        (psp_load_float(m + GAME_ACTOR_TARGET_POINT) - psp_load_float(m + GAME_ACTOR_POSITION)) / span);
        psp_store_float(m + GAME_ACTOR_FORWARD_SPEED,
                        (psp_load_float(m + GAME_ACTOR_TARGET_POINT + 8) - psp_load_float(m + GAME_ACTOR_POSITION_Z)) / span);
      }
    }
  } else if (step_of(monster()) == 2) {
    {
      const u32 m = monster();
      psp_store_float(m + GAME_ACTOR_POSITION, psp_load_float(m + GAME_ACTOR_POSITION) + psp_load_float(m + GAME_ACTOR_VELOCITY));
      psp_store_float(m + GAME_ACTOR_POSITION_Z,
                      psp_load_float(m + GAME_ACTOR_POSITION_Z) + psp_load_float(m + GAME_ACTOR_FORWARD_SPEED));
    }
    if (count_down(monster())) {
      set_step(monster(), 3);
      reg(R_A0) = monster();
      KIT_CALL_NOADDR(5, eboot::actor_clear_velocity_acceleration);
      KIT_CALL_NOADDR_WITH(6, em75_action_finish_group2, ::kit::reg(R_S0), 0);
    }
  }
  close_flight();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2a8c0 em75_action_idle_until_control: a0 the monster. Motion 1 in mode 4; once it has
// ended, the group-2 finish into (2, 6) as soon as the change gate opens.
KIT_BODY(em75_action_idle_until_control) {
  KIT_BEGIN(em75_action_idle_until_control);
  open_handler();
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, 4);
    clear_start_bit(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 1, 0, 0);
  } else {
    if (step_of(monster()) == 1 && played_out(monster())) set_step(monster(), 2);
    if (step_of(monster()) == 2 && change_gate(monster())) {
      set_step(monster(), 3);
      KIT_CALL_NOADDR_WITH(2, em75_action_finish_group2, ::kit::reg(R_S0), 2);
    }
  }
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2aeb0 em75_action_approach_point: a0 the monster. Faces the target point at once and
// flies at 80 with steering 229 until near or one frame past the countdown; then the (held-back)
// change to (2, 18), repeated with the countdown at 600 while +1755 is set.
KIT_BODY(em75_action_approach_point) {
  KIT_BEGIN(em75_action_approach_point);
  open_flight();
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, AIRBORNE);
    clear_start_bit(monster());
    psp_store_u32(monster() + EM75_MONSTER_SCENE_TURN, 256);
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(1, eboot::actor_clear_velocity_acceleration);
    psp_store_float(monster() + GAME_ACTOR_FORWARD_SPEED, 80.0f);
    reg(R_A0) = monster();
    reg(R_A1) = monster() + GAME_ACTOR_POSITION;
    reg(R_A2) = monster() + GAME_ACTOR_TARGET_POINT;
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    psp_store_u16(monster() + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
    psp_store_u32(monster() + GAME_ACTOR_YAW, psp_load_u16(monster() + GAME_ACTOR_TURN_TARGET));
    psp_store_u16(monster() + GAME_ACTOR_ROUTE_TARGET_AREA, 0xFFFF);
    work_flag(monster(), 1);
  } else if (step_of(monster()) == 1) {
    EM75_STEER_AND_MOVE(3, 229, EM75_STEER_RECORD_A);
    {
      const bool near = near_target(monster());
      count_down(monster());
      if (near || timer_of(monster()) < 0) {
        next_step(monster());
        set_timer(monster(), 600);
        MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 2, 18, HOLD_MODE);
      }
    }
  } else if (step_of(monster()) == 2) {
    if (change_gate(monster())) {
      set_timer(monster(), 600);
      MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 2, 18, HOLD_MODE);
    }
  }
  close_flight();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2b2a8 em75_action_cruise_to_point: a0 the monster. Motion 12 at no more than 100,
// steering 225 toward the target point until near (speed capped at 50) or the countdown ends;
// then the (held-back) change to (2, 1), repeated every 300 frames of further cruising.
KIT_BODY(em75_action_cruise_to_point) {
  KIT_BEGIN(em75_action_cruise_to_point);
  open_flight();
  if (step_of(monster()) == 0) {
    flight_start(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 12, 0, 0);
    if (psp_load_float(monster() + GAME_ACTOR_FORWARD_SPEED) > 100.0f) psp_store_float(monster() + GAME_ACTOR_FORWARD_SPEED, 100.0f);
    work_flag(monster(), 1);
  } else if (step_of(monster()) == 1) {
    bool advance = false;
    if (near_target(monster())) {
      if (psp_load_float(monster() + GAME_ACTOR_FORWARD_SPEED) > 50.0f) psp_store_float(monster() + GAME_ACTOR_FORWARD_SPEED, 50.0f);
      advance = true;
    }
    if (!advance) {
      EM75_STEER_AND_MOVE(2, 225, EM75_STEER_RECORD_A);
    }
    if (advance || count_down(monster())) {
      next_step(monster());
      set_timer(monster(), 300);
      MONSTER_CHANGE_ACTION_NOADDR(3, ::kit::reg(R_S0), 2, 1, HOLD_MODE);
    }
  } else if (step_of(monster()) == 2) {
    EM75_STEER_AND_MOVE(4, 225, EM75_STEER_RECORD_A);
    if (count_down(monster())) {
      set_timer(monster(), 300);
      if (change_gate(monster())) {
        MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 2, 1, HOLD_MODE);
      }
    }
  }
  close_flight();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2bdb8 em75_action_glide_to_point: a0 the monster. Entered slower than 50, it takes 50
// with motion 23 under sub-state 7 and steers (289, the glide's record) once that has ended;
// else it steers at once on motion 14. Near the target point or at the countdown's end, the
// group-2 finish into (2, 15).
KIT_BODY(em75_action_glide_to_point) {
  KIT_BEGIN(em75_action_glide_to_point);
  open_flight();
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    clear_start_bit(monster());
    psp_store_u8(monster() + GAME_ACTOR_GROUND, AIRBORNE);
    psp_store_float(monster() + GAME_ACTOR_VELOCITY, 0.0f);
    psp_store_float(monster() + GAME_ACTOR_VELOCITY + 4, 0.0f);
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(1, eboot::actor_clear_acceleration);
    if (psp_load_float(monster() + GAME_ACTOR_FORWARD_SPEED) < 50.0f) {
      psp_store_u8(monster() + GAME_ACTOR_LAYER_NUMBER, 0);
      psp_store_float(monster() + GAME_ACTOR_FORWARD_SPEED, 50.0f);
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 23, 0, 0);
      KIT_CALL_NOADDR_WITH(3, em75_substate_set, ::kit::reg(R_S0), 7);
    } else {
      psp_store_u8(monster() + GAME_ACTOR_LAYER_NUMBER, 1);
      const u32 code = psp_load_u16(monster() + GAME_ACTOR_MOTION_ID);
      if (code != 1023 && code != 1014) {
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 14, 0, 0);
      }
    }
    work_flag(monster(), 1);
  } else if (step_of(monster()) == 1) {
    if (psp_load_u8(monster() + GAME_ACTOR_LAYER_NUMBER) != 0) {
      EM75_STEER_AND_MOVE(5, 289, EM75_STEER_RECORD_B);
    } else {
      reg(R_A0) = monster();
      KIT_CALL_NOADDR(6, em75_substate_update);
      if (played_out(monster())) {
        psp_store_u8(monster() + GAME_ACTOR_LAYER_NUMBER, kit::add(psp_load_u8(monster() + GAME_ACTOR_LAYER_NUMBER), 1) & 0xFF);
        KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 14, 0, 0);
      }
    }
    if (near_target(monster()) || count_down(monster())) {
      next_step(monster());
      KIT_CALL_NOADDR_WITH(8, em75_action_finish_group2, ::kit::reg(R_S0), 1);
    }
  }
  close_flight();
  KIT_RETURN();
  KIT_END();
}

// A single motion in the air (EXTRA after it, then the work flag FLAG), finished through the
// group-2 finish with VARIANT once it has ended.
#define EM75_AIR_MOTION(F, MOTION, EXTRA, FLAG, VARIANT)                                            \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    open_flight();                                                                                  \
    if (step_of(monster()) == 0) {                                                                  \
      set_step(monster(), 1);                                                                       \
      clear_start_bit(monster());                                                                   \
      psp_store_u8(monster() + GAME_ACTOR_GROUND, AIRBORNE);                                        \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, 0); \
      EXTRA;                                                                                        \
      work_flag(monster(), FLAG);                                                                   \
    } else if (step_of(monster()) == 1) {                                                           \
      if (played_out(monster())) {                                                                  \
        set_step(monster(), 2);                                                                     \
        KIT_CALL_NOADDR_WITH(3, em75_action_finish_group2, ::kit::reg(R_S0), VARIANT);              \
      }                                                                                             \
    }                                                                                               \
    close_flight();                                                                                 \
    KIT_RETURN();                                                                                   \
    KIT_END();                                                                                      \
  }

// 0x09d2b908 em75_action_motion15_finish: a0 the monster; motion 15, then (2, 14).
EM75_AIR_MOTION(em75_action_motion15_finish, 15, (void)0, 0, 0)
// 0x09d2b9c8 em75_action_motion12_finish: a0 the monster; motion 12 with the acceleration and
// the sideways and vertical speeds cleared, then (2, 15).
EM75_AIR_MOTION(em75_action_motion12_finish, 12,
                reg(R_A0) = monster(); KIT_CALL_NOADDR(2, eboot::actor_clear_acceleration);
                psp_store_float(monster() + GAME_ACTOR_VELOCITY + 4, 0.0f);
                psp_store_float(monster() + GAME_ACTOR_VELOCITY, 0.0f),
                1, 1)

// 0x09d2c168 em75_leap_action: a0 the monster. Take-off on motion 18 (60 blend frames) under
// sub-state 2, the hang on motion 15, the fall on motion 11 at -56 on height table 0, and on the
// floor motion 19 with camera effect 2; the finish when it ends.
KIT_BODY(em75_leap_action) {
  KIT_BEGIN(em75_leap_action);
  open_flight();
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 18, 0, 60);
    KIT_CALL_NOADDR_WITH(2, em75_substate_set, ::kit::reg(R_S0), 2);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, AIRBORNE);
    psp_store_u8(monster() + GAME_ACTOR_SPECIAL_DOWN, 0);
    psp_store_u8(monster() + GAME_ACTOR_REACTION_1521, 0);
    psp_store_u8(monster() + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step_of(monster()) == 1) {
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(3, em75_substate_update);
    if (played_out(monster())) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    }
  } else if (step_of(monster()) == 2) {
    if (played_out(monster())) {
      set_step(monster(), 3);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 11, 0, 0);
      psp_store_float(monster() + GAME_ACTOR_LIFT_A, -56.0f);
    }
  } else if (step_of(monster()) == 3) {
    angle_record(monster(), 0);
    KIT_CALL_NOADDR_WITH(6, em75_table_step, ::kit::reg(R_S0), 0);
    if (psp_load_float(monster() + GAME_ACTOR_POSITION_Y) <= psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT)) {
      set_step(monster(), 4);
      KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 19, 0, 0);
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
      psp_store_float(monster() + GAME_ACTOR_POSITION_Y, psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT));
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = 2;
      reg(R_A2) = monster();
      KIT_CALL_NOADDR(8, eboot::record_2752_set_from_actor);
    }
  } else if (step_of(monster()) == 4) {
    if (played_out(monster())) {
      psp_store_u16(monster() + EM75_MONSTER_COUNTDOWN, 150);
      set_step(monster(), 5);
      KIT_CALL_NOADDR_WITH(9, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    }
  }
  close_flight();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2c348 em75_rise_action: a0 the monster. Straight up at 20 a frame (on motion 15) until
// the counter runs out or the height passes the target point's plus 1000; stopped and finished.
KIT_BODY(em75_rise_action) {
  KIT_BEGIN(em75_rise_action);
  open_flight();
  if (step_of(monster()) == 0) {
    flight_start(monster());
    if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID) != 1015) {
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    }
    work_flag(monster(), 0);
    angle_record(monster(), 0);
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    psp_store_float(monster() + GAME_ACTOR_LIFT_A, 20.0f);
  } else if (step_of(monster()) == 1) {
    KIT_CALL_NOADDR_WITH(3, game_task::actor_move_by_velocity, ::kit::reg(R_S0),
                         monster() + EM75_MONSTER_MOVE_ANGLES);
    if (count_down(monster()) ||
        psp_load_float(monster() + GAME_ACTOR_POSITION_Y) > psp_load_float(monster() + GAME_ACTOR_TARGET_Y) + 1000.0f) {
      set_step(monster(), 2);
      reg(R_A0) = monster();
      KIT_CALL_NOADDR(4, eboot::actor_clear_velocity_acceleration);
      KIT_CALL_NOADDR_WITH(5, em75_action_finish_group2, ::kit::reg(R_S0), 0);
    }
  }
  close_flight();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2c000 em75_level_out_action: a0 the monster. Motion 90 under sub-state 4 while the pitch
// and roll step back toward 0; stopped and finished when the sub-state reports its end, which
// goes on being updated afterwards.
KIT_BODY(em75_level_out_action) {
  KIT_BEGIN(em75_level_out_action);
  open_flight();
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, AIRBORNE);
    clear_start_bit(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 90, 0, 0);
    KIT_CALL_NOADDR_WITH(2, em75_substate_set, ::kit::reg(R_S0), 4);
    work_flag(monster(), 0);
  } else if (step_of(monster()) == 1) {
    return_angle(monster() + GAME_ACTOR_PITCH, psp_load_u32(monster() + EM75_MONSTER_PITCH_RETURN_RATE));
    return_angle(monster() + GAME_ACTOR_ROLL, psp_load_u32(monster() + EM75_MONSTER_ROLL_RETURN_RATE));
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(3, em75_substate_update);
    if ((reg(R_V0) & 0xFF) != 0) {
      set_step(monster(), 2);
      reg(R_A0) = monster();
      KIT_CALL_NOADDR(4, eboot::actor_clear_velocity_acceleration);
      KIT_CALL_NOADDR_WITH(5, em75_action_finish_group2, ::kit::reg(R_S0), 0);
    }
  } else if (step_of(monster()) == 2) {
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(6, em75_substate_update);
  }
  close_flight();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em75
