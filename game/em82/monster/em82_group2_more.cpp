// The em82 monster's remaining group-2 actions: leaving its area's rectangle into the next area,
// the short motions that chain into (2, 14) or (2, 15), the runs to a point or the slot points, the
// leaps on curve sets 9, 2 and 14, and the free flights (to a point, straight up). Every call but
// that of em82_action_leap and em82_action_none ends with the floor clamp. The monster stays in s0.
// Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/em82/monster/em82_action_steps.h"
#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"

namespace game::em82 {
namespace {

using kit::reg;
using namespace steps;
namespace vec = game_task::vec;

constexpr u32 RAISED = 2, TURN_RATE = 256, SHAKE_REQUEST = 2;
constexpr u32 FLIGHT_FAST = 229, FLIGHT_SLOW = 225;
constexpr f32 WALK_SPEED = 80.0f, ARRIVAL = 1000.0f, RUN_SPEED = 50.0f, LEG_TIMER_RATE = 50.0f;
constexpr u32 RUN_SLOT = 801, RUN_POINT = 289, LEG_TIMER_EXTRA = 150;
constexpr u32 PLACE_WAIT = 600, NO_ID = 0xFFFF, NEXT_AREA_KIND = 3;
constexpr u32 TURN_FRAMES = 150, SETTLE_WAIT = 300, COOLDOWN = 150;
constexpr f32 DESCENT_HEIGHT = 800.0f, DESCENT_FRAMES = 30.0f, START_FALL = -10.0f;
constexpr f32 BACK_FALL_FROM = 116.0f, BACK_CURVE_FROM = 76.0f, BACK_SPEED = -12.0f, BACK_GRAVITY = -2.0f;
constexpr f32 RISE_SPEED = 20.0f, RISE_ABOVE = 1000.0f, CLOSE_FRAMES = 10.0f;

// Frames (this translation's layout, the sizes as the description gives them): the distance copies
// at the foot, then the saved registers.
constexpr u32 RECT_FRAME = 64, RECT_S0 = 44, RECT_S1 = 48, RECT_S2 = 52, RECT_RA = 60;
constexpr u32 RUN_SLOT_FRAME = 96, RUN_FRAME = 64;  // s0, s1 and ra in their last 16 bytes
constexpr u32 FLY_FRAME = 32, FLY_RA = 8, FLY_POINT = 16;  // s0 +0, s1 +4, ra +8; a point buffer at +16
constexpr u32 COPY_POINT = 0, COPY_POSITION = 16;

f32 height() { return psp_load_float(monster() + GAME_ACTOR_POSITION_Y); }
f32 floor_height() { return psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT); }
void clamp_to_floor() {
  if (height() < floor_height()) psp_store_float(monster() + GAME_ACTOR_POSITION_Y, floor_height());
}
void raise() { psp_store_u8(monster() + GAME_ACTOR_GROUND, RAISED); }
bool controlled() { return psp_load_u8(monster() + GAME_ACTOR_CONTROLLED) != 0; }
u32 timer() { return psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER); }
void set_timer(u32 t) { psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, t); }
s32 count_down() {
  set_timer(kit::sub(timer(), 1));
  return kit::as_signed(timer());
}
f32 forward_speed() { return psp_load_float(monster() + GAME_ACTOR_FORWARD_SPEED); }
void set_angles(u32 x, u32 y, u32 z) {
  psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS, x);
  psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS + 4, y);
  psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS + 8, z);
}
// The horizontal distance to the target point through the frame's copies (y words 0).
f32 level_distance() {
  for (u32 k = 0; k < 16; k += 4) {
    psp_store_u32(reg(R_SP) + COPY_POINT + k, psp_load_u32(monster() + GAME_ACTOR_TARGET_POINT + k));
    psp_store_u32(reg(R_SP) + COPY_POSITION + k, psp_load_u32(monster() + GAME_ACTOR_POSITION + k));
  }
  psp_store_u32(reg(R_SP) + COPY_POINT + 4, 0);
  psp_store_u32(reg(R_SP) + COPY_POSITION + 4, 0);
  return vec::distance(vec::load3(reg(R_SP) + COPY_POSITION), vec::load3(reg(R_SP) + COPY_POINT));
}
f32 full_distance() {
  return vec::distance(vec::load3(monster() + GAME_ACTOR_POSITION), vec::load3(monster() + GAME_ACTOR_TARGET_POINT));
}
// The tilt decay of one rotation word by its step: toward 0 by the step, cut to 16 bits.
void decay(u32 field, u32 step_field) {
  const u32 w = psp_load_u32(monster() + field);
  if (w == 0) return;
  const u32 stepped = kit::slt(w, 0x8000) ? kit::sub(w, psp_load_u32(monster() + step_field))
                                          : kit::add(w, psp_load_u32(monster() + step_field));
  psp_store_u32(monster() + field, stepped & 0xFFFF);
}
// The handlers' frame: s0, s1 and ra in its top three words.
consteval kit::frame_layout handler_frame(u32 size, u32 ra) {
  return {size, {{R_RA, ra}, {R_S1, ra - 4}, {R_S0, ra - 8}}};
}

}  // namespace
}  // namespace game::em82

// Turn and move: the yaw still to turn, the steering P on TABLE, the move by the angle slots.
#define EM82_STEER_ON(N, P, TABLE)                                                                       \
  do {                                                                                                   \
    KIT_CALL_NOADDR_WITH(N##0, game_task::yaw_between_points, monster(),                                 \
                         kit::add(monster(), GAME_ACTOR_POSITION),                                       \
                         kit::add(monster(), GAME_ACTOR_TARGET_POINT));                                  \
    psp_store_u16(monster() + GAME_ACTOR_TURN_TARGET, kit::sub(reg(R_V0), psp_load_u32(monster() + GAME_ACTOR_YAW)) & 0xFFFF); \
    reg(R_A0) = monster();                                                                               \
    reg(R_A1) = (P);                                                                                     \
    reg(R_A2) = (TABLE);                                                                                 \
    KIT_CALL_NOADDR(N##1, game_task::actor_flight_steer);                                                \
    set_angles(psp_load_u32(monster() + GAME_ACTOR_PITCH), psp_load_u32(monster() + GAME_ACTOR_YAW), 0);  \
    KIT_CALL_NOADDR_WITH(N##2, game_task::actor_move_by_velocity, monster(),                             \
                         kit::add(monster(), EM82_MONSTER_ANGLE_SLOTS));                                 \
  } while (0)
// The placement into the next area of the leave-rectangle action.
#define EM82_PLACE_INTO_NEXT_AREA(N)                                                       \
  do {                                                                                     \
    set_step(4);                                                                           \
    set_timer(PLACE_WAIT);                                                                 \
    KIT_CALL_NOADDR_WITH(N##0, game_task::actor_place_in_next_area, monster());            \
    if (psp_load_u16(monster() + GAME_ACTOR_ROUTE_TARGET_AREA) == psp_load_u16(monster() + GAME_ACTOR_DESTINATION_AREA) || \
        psp_load_u16(monster() + GAME_ACTOR_ROUTE_TARGET_AREA) == NO_ID) {                   \
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                          \
      reg(R_A1) = monster();                                                               \
      KIT_CALL_NOADDR(N##1, eboot::menu_context_byte_1399_update);                         \
      MONSTER_CHANGE_ACTION_NOADDR(N##2, monster(), 2, 9, 1);                              \
    } else {                                                                               \
      if (controlled()) {                                                                  \
        psp_store_u16(monster() + GAME_ACTOR_DESTINATION_AREA, psp_load_u16(monster() + GAME_ACTOR_ROUTE_TARGET_AREA)); \
        psp_store_u16(monster() + GAME_ACTOR_REQUEST_INDEX, psp_load_u16(monster() + GAME_ACTOR_ROUTE_TARGET_AREA));  \
        psp_store_u16(monster() + GAME_ACTOR_REQUEST_MODE, NEXT_AREA_KIND);                \
        reg(R_A0) = monster();                                                             \
        reg(R_A1) = kit::add(monster(), GAME_ACTOR_TARGET_POINT);                          \
        KIT_CALL_NOADDR(N##3, game_task::actor_copy_slots_1284_to_1290);                   \
      }                                                                                    \
      MONSTER_CHANGE_ACTION_NOADDR(N##4, monster(), 2, 13, 1);                             \
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                          \
      reg(R_A1) = monster();                                                               \
      KIT_CALL_NOADDR(N##5, eboot::menu_context_byte_1399_update);                         \
    }                                                                                      \
  } while (0)
// A run toward the target point: arrival within 1000.0 or when the countdown ends; ARRIVE runs on
// arrival; the turn and move with steering P on the run table.
#define EM82_RUN(F, FRAME_SIZE, P, ARRIVE)                                                     \
  KIT_BODY(F) {                                                                                \
    KIT_BEGIN(F);                                                                              \
    KIT_FRAME_OPEN(handler_frame(FRAME_SIZE, FRAME_SIZE - 4));                                 \
    reg(R_S0) = reg(R_A0);                                                                     \
    if (step() == 0) {                                                                         \
      set_step(1);                                                                             \
      clear_flag_bit_1();                                                                      \
      raise();                                                                                 \
      psp_store_u32(monster() + GAME_ACTOR_VELOCITY, 0);                                       \
      psp_store_u32(monster() + GAME_ACTOR_VELOCITY + 4, 0);                                   \
      KIT_CALL_NOADDR_WITH(1, eboot::actor_clear_acceleration, monster());                     \
      if (forward_speed() < RUN_SPEED) {                                                       \
        psp_store_u8(monster() + GAME_ACTOR_LAYER_NUMBER, 0);                                  \
        psp_store_float(monster() + GAME_ACTOR_FORWARD_SPEED, RUN_SPEED);                      \
        KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, ::kit::reg(R_S0), 12, 0, 0);      \
      } else {                                                                                 \
        psp_store_u8(monster() + GAME_ACTOR_LAYER_NUMBER, 1);                                  \
        const u32 code = psp_load_u16(monster() + GAME_ACTOR_MOTION_ID);                       \
        if (code != 1012 && code != 1014) KIT_CALL_NOADDR_WITH(                                \
            3, game_task::actor_set_motion, ::kit::reg(R_S0), 12, 0, 0);                       \
      }                                                                                        \
      psp_store_u8(monster() + EM82_MONSTER_GROUP2_FLAG, 1);                                   \
    } else if (step() == 1) {                                                                  \
      if (psp_load_u8(monster() + GAME_ACTOR_LAYER_NUMBER) == 0 && layer_ended(0)) {           \
        psp_store_u8(monster() + GAME_ACTOR_LAYER_NUMBER, 1);                                  \
        KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, ::kit::reg(R_S0), 14, 0, 0);      \
      }                                                                                        \
      if (level_distance() <= ARRIVAL || count_down() < 1) {                                   \
        ARRIVE();                                                                              \
      }                                                                                        \
      EM82_STEER_ON(6, P, EM82_RUN_TABLE);                                                     \
    }                                                                                          \
    clamp_to_floor();                                                                          \
    KIT_FRAME_RETURN();                                                                        \
    KIT_END();                                                                                 \
  }

namespace game::em82 {

// 0x09d20e18 em82_action_leave_rect: a0 the monster. 64-byte frame (s0 the monster, s1, s2 and ra
// kept). Walks at 80.0 toward a point of its area (the kind's row for the area, else the
// rectangle's centre), then toward the exit point until outside the rectangle; placed into the
// next area, it changes its action (2, 9 or 13, mode 1) and, under control, repeats the placement
// every 600 frames.
constexpr kit::frame_layout EM82_ACTION_LEAVE_RECT_FRAME{
    RECT_FRAME, {{R_RA, RECT_RA}, {R_S2, RECT_S2}, {R_S1, RECT_S1}, {R_S0, RECT_S0}}};
KIT_BODY(em82_action_leave_rect) {
  KIT_BEGIN(em82_action_leave_rect);
  KIT_FRAME_OPEN(EM82_ACTION_LEAVE_RECT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step() == 0) {
    set_step(1);
    raise();
    clear_flag_bit_1();
    psp_store_u32(monster() + EM82_MONSTER_TURN_RATE, TURN_RATE);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, monster());
    psp_store_float(monster() + GAME_ACTOR_FORWARD_SPEED, WALK_SPEED);
    reg(R_S1) = kit::add(AREA_RECTS, kit::mul(AREA_RECT_SIZE, psp_load_u16(monster() + GAME_ACTOR_AREA)));
    psp_store_u32(monster() + GAME_ACTOR_TARGET_POINT + 4, psp_load_u32(reg(R_S1) + AREA_RECT_BASE));
    reg(R_A0) = monster();
    reg(R_A1) = psp_load_u32(psp_load_u32(kit::add(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_TABLE_SET,
                                                   kit::mul(ACTOR_KIND_PARAMS_SIZE, psp_load_u8(monster() + GAME_ACTOR_KIND_BYTE)))));
    KIT_CALL_NOADDR(3, game_task::actor_id_switch);
    if (reg(R_V0) == 0) {
      psp_store_float(monster() + GAME_ACTOR_TARGET_POINT, psp_load_float(reg(R_S1) + AREA_RECT_EXTENT_X) * 0.5f);
      psp_store_float(monster() + GAME_ACTOR_TARGET_POINT + 8, psp_load_float(reg(R_S1) + AREA_RECT_EXTENT_Z) / 2.0f);
    } else {
      psp_store_u32(monster() + GAME_ACTOR_TARGET_POINT, psp_load_u32(reg(R_V0)));
      psp_store_u32(monster() + GAME_ACTOR_TARGET_POINT + 8, psp_load_u32(reg(R_V0) + 8));
    }
    KIT_CALL_NOADDR_WITH(4, game_task::yaw_between_points, monster(),
                         kit::add(monster(), GAME_ACTOR_POSITION),
                         kit::add(monster(), GAME_ACTOR_TARGET_POINT));
    psp_store_u16(monster() + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
    psp_store_u32(monster() + GAME_ACTOR_YAW, psp_load_u16(monster() + GAME_ACTOR_TURN_TARGET));
    psp_store_u8(monster() + EM82_MONSTER_GROUP2_FLAG, 1);
  } else if (step() == 1) {
    EM82_STEER_ON(5, FLIGHT_FAST, EM82_FLIGHT_TABLE);
    reg(R_S1) = level_distance() <= ARRIVAL ? 1 : 0;
    if (count_down() < 0 || reg(R_S1) != 0) {
      set_step(2);
      reg(R_A0) = monster();
      reg(R_A1) = kit::add(monster(), GAME_ACTOR_TARGET_POINT);
      KIT_CALL_NOADDR(6, game_task::actor_area_exit_point);
    }
  } else if (step() == 2) {
    EM82_STEER_ON(7, FLIGHT_SLOW, EM82_FLIGHT_TABLE);
    reg(R_A0) = psp_load_u16(monster() + GAME_ACTOR_AREA);
    reg(R_A1) = kit::add(monster(), GAME_ACTOR_POSITION);
    KIT_CALL_NOADDR(8, game_sub::point_in_table_rect);
    if ((reg(R_V0) & 0xFF) == 0) set_step(3);
  } else if (step() == 3) {
    EM82_PLACE_INTO_NEXT_AREA(9);
  } else if (step() == 4 && controlled()) {
    if (count_down() <= 0) set_step(3);
  }
  clamp_to_floor();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d211d0 em82_action_motion_15_curve: a0 the monster. 16-byte frame (s0, s1, ra). Motion 15 on
// motion curve 1, then (2, 14).
KIT_BODY(em82_action_motion_15_curve) {
  KIT_BEGIN(em82_action_motion_15_curve);
  KIT_FRAME_OPEN(handler_frame(FRAME, RA_SLOT));
  reg(R_S0) = reg(R_A0);
  if (step() == 0) {
    set_step(1);
    clear_flag_bit_1();
    raise();
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    psp_store_u8(monster() + EM82_MONSTER_GROUP2_FLAG, 0);
  } else if (step() == 1) {
    KIT_CALL_NOADDR_WITH(2, em82_move_by_motion_curve, monster(), 1);
    if (layer_ended(0)) {
      set_step(2);
      KIT_CALL_NOADDR_WITH(3, em82_enter_action_2_14_or_15, monster(), 0);
    }
  }
  clamp_to_floor();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d212a0 em82_action_motion_12_halt: a0 the monster. 16-byte frame. Motion 12 with velocity X
// and Y and the acceleration zeroed (velocity Z kept), then (2, 15).
KIT_BODY(em82_action_motion_12_halt) {
  KIT_BEGIN(em82_action_motion_12_halt);
  KIT_FRAME_OPEN(handler_frame(FRAME, RA_SLOT));
  reg(R_S0) = reg(R_A0);
  if (step() == 0) {
    set_step(1);
    clear_flag_bit_1();
    raise();
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, ::kit::reg(R_S0), 12, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_acceleration, monster());
    psp_store_u32(monster() + GAME_ACTOR_VELOCITY + 4, 0);
    psp_store_u32(monster() + GAME_ACTOR_VELOCITY, 0);
    psp_store_u8(monster() + EM82_MONSTER_GROUP2_FLAG, 1);
  } else if (step() == 1 && layer_ended(0)) {
    set_step(2);
    KIT_CALL_NOADDR_WITH(3, em82_enter_action_2_14_or_15, monster(), 1);
  }
  clamp_to_floor();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21370 em82_action_turn_to_point_moving: a0 the monster. 16-byte frame. Motion 15 on motion
// curve 1 turning toward the target point by at most 256 a frame, for at most 150 frames or until
// it faces the point; then (2, 14).
KIT_BODY(em82_action_turn_to_point_moving) {
  KIT_BEGIN(em82_action_turn_to_point_moving);
  KIT_FRAME_OPEN(handler_frame(FRAME, RA_SLOT));
  reg(R_S0) = reg(R_A0);
  if (step() == 0) {
    set_step(1);
    clear_flag_bit_1();
    raise();
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    psp_store_u32(monster() + EM82_MONSTER_TURN_RATE, TURN_RATE);
    KIT_CALL_NOADDR_WITH(2, game_task::yaw_between_points, monster(),
                         kit::add(monster(), GAME_ACTOR_POSITION),
                         kit::add(monster(), GAME_ACTOR_TARGET_POINT));
    psp_store_u16(monster() + GAME_ACTOR_TURN_TARGET, kit::sub(reg(R_V0), psp_load_u32(monster() + GAME_ACTOR_YAW)) & 0xFFFF);
    psp_store_u8(monster() + EM82_MONSTER_GROUP2_FLAG, 0);
    set_timer(TURN_FRAMES);
  } else if (step() == 1) {
    KIT_CALL_NOADDR_WITH(3, em82_move_by_motion_curve, monster(), 1);
    reg(R_A0) = monster();
    reg(R_A1) = psp_load_u16(monster() + EM82_MONSTER_TURN_RATE);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(4, game_task::actor_turn_toward_target);
    reg(R_S1) = reg(R_V0) & 0xFF;
    if (count_down() <= 0 || reg(R_S1) != 0) {
      set_step(2);
      KIT_CALL_NOADDR_WITH(5, em82_enter_action_2_14_or_15, monster(), 0);
    }
  }
  clamp_to_floor();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21b60 em82_action_none
KIT_BODY(em82_action_none) {
  KIT_ENTER(em82_action_none);
  KIT_RETURN();
}

// 0x09d21488 em82_action_run_to_slot_point: a0 the monster. 96-byte frame. The run toward the slot
// point (steering 801); on arrival the next slot's point with a countdown from its distance, and
// (2, 17) with a fresh draw.
// The slot run's arrival: the next slot's point, its countdown, (2, 17) with a fresh draw.
#define EM82_ARRIVE_AT_SLOT()                                                                          \
  do {                                                                                                 \
    psp_store_u16(monster() + GAME_ACTOR_CURRENT_INDEX, kit::add(psp_load_u16(monster() + GAME_ACTOR_CURRENT_INDEX), 1) & 3); \
    reg(R_A0) = monster();                                                                             \
    reg(R_A1) = kit::add(monster(), GAME_ACTOR_TARGET_POINT);                                          \
    KIT_CALL_NOADDR(50, game_task::actor_copy_slots_1290_to_1284);                                     \
    set_timer(kit::add(kit::trunc_w(level_distance() * 1.5f / LEG_TIMER_RATE), LEG_TIMER_EXTRA));      \
    set_step(step() + 1);                                                                              \
    reg(R_A0) = monster();                                                                             \
    reg(R_A1) = 2;                                                                                     \
    reg(R_A2) = 17;                                                                                    \
    KIT_CALL_NOADDR(51, game_task::actor_change_action_seeded);                                        \
  } while (0)
EM82_RUN(em82_action_run_to_slot_point, RUN_SLOT_FRAME, RUN_SLOT, EM82_ARRIVE_AT_SLOT)

// 0x09d21930 em82_action_run_to_point: a0 the monster. 64-byte frame. The run toward the target
// point (steering 289); on arrival (2, 15) with a fresh draw.
// The plain run's arrival: (2, 15) with a fresh draw.
#define EM82_ARRIVE_AT_POINT()                                    \
  do {                                                            \
    set_step(step() + 1);                                         \
    reg(R_A0) = monster();                                        \
    reg(R_A1) = 2;                                                \
    reg(R_A2) = 15;                                               \
    KIT_CALL_NOADDR(50, game_task::actor_change_action_seeded);   \
  } while (0)
EM82_RUN(em82_action_run_to_point, RUN_FRAME, RUN_POINT, EM82_ARRIVE_AT_POINT)

// 0x09d21750 em82_action_leap_settle: a0 the monster. 16-byte frame. Motion 90 on curve set 9 with
// the tilt decaying; when a curve ends, still, motion 15 and (2, 1) in mode 1, then motion 15 again
// every 300 frames with the change repeated under control.
KIT_BODY(em82_action_leap_settle) {
  KIT_BEGIN(em82_action_leap_settle);
  KIT_FRAME_OPEN(handler_frame(FRAME, RA_SLOT));
  reg(R_S0) = reg(R_A0);
  if (step() == 0) {
    set_step(1);
    raise();
    clear_flag_bit_1();
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, ::kit::reg(R_S0), 90, 0, 0);
    KIT_CALL_NOADDR_WITH(2, em82_curve_set_start, monster(), 9);
    psp_store_u8(monster() + EM82_MONSTER_GROUP2_FLAG, 0);
  } else if (step() == 1) {
    decay(GAME_ACTOR_PITCH, EM82_MONSTER_TILT_DECAY_X);
    decay(GAME_ACTOR_ROLL, EM82_MONSTER_TILT_DECAY_Z);
    KIT_CALL_NOADDR_WITH(3, em82_curve_set_step, monster());
    if ((reg(R_V0) & 0xFF) != 0) {
      set_step(2);
      KIT_CALL_NOADDR_WITH(4, eboot::actor_clear_velocity_acceleration, monster());
      set_timer(SETTLE_WAIT);
      KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
      MONSTER_CHANGE_ACTION_NOADDR(6, monster(), 2, 1, 1);
    }
  } else if (step() == 2 && count_down() <= 0) {
    set_timer(SETTLE_WAIT);
    KIT_CALL_NOADDR_WITH(7, game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    if (controlled()) MONSTER_CHANGE_ACTION_NOADDR(8, monster(), 2, 1, 1);
  }
  clamp_to_floor();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21cc0 em82_action_leap: a0 the monster. 16-byte frame. Motion 90 on curve set 9 with the
// tilt decaying; when a curve ends, still and (2, 14); the curves run on. No floor clamp.
KIT_BODY(em82_action_leap) {
  KIT_BEGIN(em82_action_leap);
  KIT_FRAME_OPEN(handler_frame(FRAME, RA_SLOT));
  reg(R_S0) = reg(R_A0);
  if (step() == 0) {
    set_step(1);
    raise();
    clear_flag_bit_1();
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, ::kit::reg(R_S0), 90, 0, 0);
    KIT_CALL_NOADDR_WITH(2, em82_curve_set_start, monster(), 9);
    psp_store_u8(monster() + EM82_MONSTER_GROUP2_FLAG, 0);
  } else if (step() == 1) {
    decay(GAME_ACTOR_PITCH, EM82_MONSTER_TILT_DECAY_X);
    decay(GAME_ACTOR_ROLL, EM82_MONSTER_TILT_DECAY_Z);
    KIT_CALL_NOADDR_WITH(3, em82_curve_set_step, monster());
    if ((reg(R_V0) & 0xFF) != 0) {
      set_step(2);
      KIT_CALL_NOADDR_WITH(4, eboot::actor_clear_velocity_acceleration, monster());
      KIT_CALL_NOADDR_WITH(5, em82_enter_action_2_14_or_15, monster(), 0);
    }
  } else if (step() == 2) {
    KIT_CALL_NOADDR_WITH(6, em82_curve_set_step, monster());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21e10 em82_action_leap_and_land: a0 the monster. 16-byte frame. Motion 18 (10, 30) on curve
// set 2; once its motion has ended and a curve ends within 800 x size of the floor, the descent on
// motion 11; on the floor motion 19, posture 0 and the camera request; when that has run, the
// cool-down and the end.
KIT_BODY(em82_action_leap_and_land) {
  KIT_BEGIN(em82_action_leap_and_land);
  KIT_FRAME_OPEN(handler_frame(FRAME, RA_SLOT));
  reg(R_S0) = reg(R_A0);
  if (step() == 0) {
    set_step(1);
    psp_store_u8(monster() + GAME_ACTOR_REACTION_CLASS, 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, monster(), 18, 10, 30);
    KIT_CALL_NOADDR_WITH(2, em82_curve_set_start, monster(), 2);
    raise();
    psp_store_u8(monster() + GAME_ACTOR_SPECIAL_DOWN, 0);
    psp_store_u8(monster() + GAME_ACTOR_REACTION_1521, 0);
    psp_store_u8(monster() + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step() == 1) {
    KIT_CALL_NOADDR_WITH(3, em82_curve_set_step, monster());
    if (layer_ended(0)) set_step(2);
  } else if (step() == 2) {
    KIT_CALL_NOADDR_WITH(4, em82_curve_set_step, monster());
    if ((reg(R_V0) & 0xFF) != 0 &&
        height() <= psp_load_float(monster() + GAME_ACTOR_SIZE + 4) * DESCENT_HEIGHT + floor_height()) {
      set_step(3);
      KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion, ::kit::reg(R_S0), 11, 0, 0);
      KIT_CALL_NOADDR_WITH(6, eboot::actor_clear_velocity_acceleration, monster());
      clamp_to_floor();
      const f32 v = (floor_height() - height()) / DESCENT_FRAMES;
      psp_store_float(monster() + GAME_ACTOR_LIFT_A, v < 0.0f || v != v ? v : START_FALL);
    }
  } else if (step() == 3) {
    set_angles(0, psp_load_u32(monster() + GAME_ACTOR_YAW), 0);
    KIT_CALL_NOADDR_WITH(7, game_task::actor_move_by_velocity, monster(),
                         kit::add(monster(), EM82_MONSTER_ANGLE_SLOTS));
    if (height() <= floor_height()) {
      set_step(4);
      KIT_CALL_NOADDR_WITH(8, game_task::actor_set_motion, ::kit::reg(R_S0), 19, 0, 0);
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
      psp_store_float(monster() + GAME_ACTOR_POSITION_Y, floor_height());
      KIT_CALL_NOADDR_WITH(9, eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR),
                           SHAKE_REQUEST, monster());
    }
  } else if (step() == 4 && layer_ended(0)) {
    psp_store_u16(monster() + EM82_MONSTER_COOLDOWN, COOLDOWN);
    EM82_END(10);
  }
  clamp_to_floor();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22180 em82_action_back_leap: a0 the monster. 16-byte frame. Motion 52 on curve set 14,
// raised from frame 76; from frame 116 a backward fall at -12.0 under -2.0 a frame; on the floor
// motion 57 (6, 0), the landing effect and the camera request; when that has run, the end.
KIT_BODY(em82_action_back_leap) {
  KIT_BEGIN(em82_action_back_leap);
  KIT_FRAME_OPEN(handler_frame(FRAME, RA_SLOT));
  reg(R_S0) = reg(R_A0);
  if (step() == 0) {
    EM82_STANDARD_START(1, 52);
    KIT_CALL_NOADDR_WITH(2, em82_curve_set_start, monster(), 14);
  } else if (step() == 1) {
    EM82_FRAME_TEST(3, eboot::animation_frame_reached_test, 0, BACK_FALL_FROM);
    if (reg(R_V0) != 0) {
      set_step(2);
      psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS + 8, 0);
      psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS, 0);
      psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS + 4, psp_load_u32(monster() + GAME_ACTOR_YAW));
      KIT_CALL_NOADDR_WITH(4, eboot::actor_clear_velocity_acceleration, monster());
      psp_store_float(monster() + GAME_ACTOR_FORWARD_SPEED, BACK_SPEED);
    } else {
      EM82_FRAME_TEST(5, eboot::animation_frame_reached_test, 0, BACK_CURVE_FROM);
      if (reg(R_V0) != 0) {
        raise();
        KIT_CALL_NOADDR_WITH(6, em82_curve_set_step, monster());
      }
    }
  } else if (step() == 2) {
    KIT_CALL_NOADDR_WITH(7, game_task::actor_move_by_velocity, monster(),
                         kit::add(monster(), EM82_MONSTER_ANGLE_SLOTS));
    psp_store_float(monster() + GAME_ACTOR_LIFT_A, psp_load_float(monster() + GAME_ACTOR_LIFT_A) + BACK_GRAVITY);
    if (height() <= floor_height()) {
      KIT_CALL_NOADDR_WITH(8, game_task::actor_set_motion, monster(), 57, 6, 0);
      set_step(3);
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
      psp_store_float(monster() + GAME_ACTOR_POSITION_Y, floor_height());
      KIT_CALL_NOADDR_WITH(9, em82_spawn_class14_point11, monster());
      KIT_CALL_NOADDR_WITH(10, eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR),
                           SHAKE_REQUEST, monster());
    }
  } else if (step() == 3 && layer_ended(0)) {
    EM82_END(11);
  }
  clamp_to_floor();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21b68 em82_action_fly_to_point: a0 the monster. 32-byte frame. Motion 15, moving by its
// velocity along the yaw and pitch toward the target point (its own yaw kept); within ten frames of
// it at the forward speed (in three dimensions), or when the countdown ends, still and (2, 14).
KIT_BODY(em82_action_fly_to_point) {
  KIT_BEGIN(em82_action_fly_to_point);
  KIT_FRAME_OPEN(handler_frame(FLY_FRAME, FLY_RA));
  reg(R_S0) = reg(R_A0);
  if (step() == 0) {
    set_step(1);
    raise();
    clear_flag_bit_1();
    psp_store_u32(monster() + EM82_MONSTER_TURN_RATE, TURN_RATE);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    psp_store_u8(monster() + EM82_MONSTER_GROUP2_FLAG, 0);
  } else if (step() == 1) {
    KIT_CALL_NOADDR_WITH(2, game_task::yaw_between_points, monster(),
                         kit::add(monster(), GAME_ACTOR_POSITION),
                         kit::add(monster(), GAME_ACTOR_TARGET_POINT));
    psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS + 4, reg(R_V0) & 0xFFFF);
    psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS + 8, 0);
    reg(R_A0) = monster();
    reg(R_A1) = kit::add(monster(), EM82_MONSTER_ANGLE_SLOTS);
    guest_regs.f[12] = 0.0f;
    guest_regs.f[13] = 0.0f;
    KIT_CALL_NOADDR(3, game_task::actor_angle_to_point);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_move_by_velocity, monster(),
                         kit::add(monster(), EM82_MONSTER_ANGLE_SLOTS));
    {
      const f32 d = full_distance();
      if (count_down() < 1 || d <= forward_speed() * CLOSE_FRAMES) {
        set_step(2);
        KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, monster());
        KIT_CALL_NOADDR_WITH(6, em82_enter_action_2_14_or_15, monster(), 0);
      }
    }
  }
  clamp_to_floor();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22058 em82_action_rise: a0 the monster. 32-byte frame. Motion 15, straight up at 20.0 a
// frame; more than 1000.0 above the target height, or when the countdown ends, still and (2, 14).
// The heading toward the point buffer at frame +16 is taken toward the target point, which that
// buffer is given first (the game leaves it unwritten; the velocity is vertical, so the heading
// does not move the monster).
KIT_BODY(em82_action_rise) {
  KIT_BEGIN(em82_action_rise);
  KIT_FRAME_OPEN(handler_frame(FLY_FRAME, FLY_RA));
  reg(R_S0) = reg(R_A0);
  if (step() == 0) {
    set_step(1);
    clear_flag_bit_1();
    raise();
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    psp_store_u8(monster() + EM82_MONSTER_GROUP2_FLAG, 0);
    psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS, 0);
    psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS + 8, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, monster());
    psp_store_float(monster() + GAME_ACTOR_LIFT_A, RISE_SPEED);
  } else if (step() == 1) {
    for (u32 k = 0; k < 16; k += 4) {
      psp_store_u32(reg(R_SP) + FLY_POINT + k, psp_load_u32(monster() + GAME_ACTOR_TARGET_POINT + k));
    }
    KIT_CALL_NOADDR_WITH(3, game_task::yaw_between_points, monster(),
                         kit::add(monster(), GAME_ACTOR_POSITION), kit::add(reg(R_SP), FLY_POINT));
    psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS + 4, reg(R_V0) & 0xFFFF);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_move_by_velocity, monster(),
                         kit::add(monster(), EM82_MONSTER_ANGLE_SLOTS));
    if (count_down() < 1 || height() > psp_load_float(monster() + GAME_ACTOR_TARGET_POINT + 4) + RISE_ABOVE) {
      set_step(2);
      KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, monster());
      KIT_CALL_NOADDR_WITH(6, em82_enter_action_2_14_or_15, monster(), 0);
    }
  }
  clamp_to_floor();
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em82
