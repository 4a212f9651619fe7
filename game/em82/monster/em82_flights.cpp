// The em82 monster's group-2 flights: to the slot points leg by leg, turning toward a point on
// motion curve 1, out of its area into the next one (steps through the overlay's table, one shared
// tail), heading to a point, the chain into (2, 15), and gliding to a point. These keep the monster
// in s1 and its own block (monster + 1936) in s0. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"

namespace game::em82 {
namespace {

using kit::reg;
namespace vec = game_task::vec;

inline u32 m() { return kit::reg(R_S1); }
u32 step() { return psp_load_u8(m() + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 s) { psp_store_u8(m() + GAME_ACTOR_STATE_BYTES, s & 0xFF); }
void clear_flag_bit_1() {
  psp_store_u32(m() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(m() + GAME_ACTOR_COLLISION_FLAGS) & ~2u);
}
void raise() { psp_store_u8(m() + GAME_ACTOR_GROUND, 2); }
f32 height() { return psp_load_float(m() + GAME_ACTOR_POSITION_Y); }
f32 floor_height() { return psp_load_float(m() + GAME_ACTOR_GROUND_HEIGHT); }
f32 forward_speed() { return psp_load_float(m() + GAME_ACTOR_FORWARD_SPEED); }
void set_forward_speed(f32 v) { psp_store_float(m() + GAME_ACTOR_FORWARD_SPEED, v); }
u32 timer() { return psp_load_u32(m() + GAME_ACTOR_STEP_TIMER); }
void set_timer(u32 t) { psp_store_u32(m() + GAME_ACTOR_STEP_TIMER, t); }
// The timer lowered by one; its new value.
u32 count_down() {
  set_timer(kit::sub(timer(), 1));
  return timer();
}
bool controlled() { return psp_load_u8(m() + GAME_ACTOR_CONTROLLED) != 0; }
void clamp_to(f32 floor) {
  if (height() < floor) psp_store_float(m() + GAME_ACTOR_POSITION_Y, floor);
}

// The horizontal distance to the target point, through the frame's two copies: the target point
// at +0, the position at +16, both with their y word 0.
constexpr u32 COPY_POINT = 0, COPY_POSITION = 16;
f32 level_distance() {
  for (u32 k = 0; k < 16; k += 4) {
    psp_store_u32(reg(R_SP) + COPY_POINT + k, psp_load_u32(m() + GAME_ACTOR_TARGET_POINT + k));
    psp_store_u32(reg(R_SP) + COPY_POSITION + k, psp_load_u32(m() + GAME_ACTOR_POSITION + k));
  }
  psp_store_u32(reg(R_SP) + COPY_POINT + 4, 0);
  psp_store_u32(reg(R_SP) + COPY_POSITION + 4, 0);
  return vec::distance(vec::load3(reg(R_SP) + COPY_POSITION), vec::load3(reg(R_SP) + COPY_POINT));
}

constexpr u32 FLIGHT_SLOT = 225, FLIGHT_HEAD = 229, FLIGHT_AREA = 1249;
constexpr u32 TURN_RATE = 256;
constexpr f32 SLOT_SPEED = 50.0f, SLOT_ARRIVAL = 3000.0f, LEG_TIMER_RATE = 50.0f;
constexpr f32 HEAD_SPEED = 80.0f, APPROACH_ARRIVAL = 1000.0f, GLIDE_SPEED = 100.0f, GLIDE_ARRIVAL_SPEED = 50.0f;
constexpr u32 HEAD_REPEAT = 600, GLIDE_REPEAT = 300;
constexpr f32 TAKE_OFF_SPEED = 20.0f, CLIMB_FROM = 500.0f, CLIMB_GAIN = 0.75f, CLIMB_LIMIT = 100.0f, AREA_SPEED = 50.0f;
constexpr u32 AREA_STEP_COUNT = 6, AREA_WAIT = 600, NO_ID = 0xFFFF;
constexpr u32 NEXT_AREA_KIND = 3;

// Frames (this translation's layout): the copies at the foot, then s0, s1 and ra.
constexpr u32 SLOT_FRAME = 96, SLOT_S0 = 84, SLOT_S1 = 88, SLOT_RA = 92;
constexpr u32 POINT_FRAME = 64, POINT_S0 = 52, POINT_S1 = 56, POINT_RA = 60;
constexpr u32 AREA_FRAME = 16, AREA_S0 = 4, AREA_S1 = 8, AREA_RA = 12;

consteval kit::frame_layout flight_frame(u32 size, u32 s0, u32 s1, u32 ra) {
  return {size, {{R_RA, ra}, {R_S1, s1}, {R_S0, s0}}};
}
// After the open: s1 the monster, s0 its block.
void take_monster() {
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM82_MONSTER_BLOCK);
}

}  // namespace
}  // namespace game::em82

// The steering toward the target point with parameter P, then the move by the angle slots
// (N numbers the calls N0 .. N3).
#define EM82_STEER(N, P)                                                                       \
  do {                                                                                         \
    KIT_CALL_NOADDR_WITH(N##0, game_task::yaw_between_points, m(),                             \
                         kit::add(m(), GAME_ACTOR_POSITION),                                   \
                         kit::add(m(), GAME_ACTOR_TARGET_POINT));                              \
    psp_store_u16(m() + GAME_ACTOR_TURN_TARGET, kit::sub(reg(R_V0), psp_load_u32(m() + GAME_ACTOR_YAW)) & 0xFFFF); \
    reg(R_A0) = m();                                                                           \
    reg(R_A1) = (P);                                                                           \
    reg(R_A2) = EM82_FLIGHT_TABLE;                                                             \
    KIT_CALL_NOADDR(N##1, game_task::actor_flight_steer);                                      \
    psp_store_u32(m() + EM82_MONSTER_ANGLE_SLOTS, psp_load_u32(m() + GAME_ACTOR_PITCH));       \
    psp_store_u32(m() + EM82_MONSTER_ANGLE_SLOTS + 4, psp_load_u32(m() + GAME_ACTOR_YAW));     \
    psp_store_u32(m() + EM82_MONSTER_ANGLE_SLOTS + 8, 0);                                      \
    KIT_CALL_NOADDR_WITH(N##2, game_task::actor_move_by_velocity, m(),                         \
                         kit::add(m(), EM82_MONSTER_ANGLE_SLOTS));                             \
  } while (0)

namespace game::em82 {

// 0x09d200e8 em82_action_fly_to_slot_point: a0 the monster. 96-byte frame. Motion 12, then 14,
// flying at 50.0 or more steered by the flight table; within 3000.0 of the point, or when the leg's
// countdown ends, the next slot point (and (2, 6) with a fresh draw) or, after the last leg, (2, 15).
KIT_BODY(em82_action_fly_to_slot_point) {
  KIT_BEGIN(em82_action_fly_to_slot_point);
  KIT_FRAME_OPEN(flight_frame(SLOT_FRAME, SLOT_S0, SLOT_S1, SLOT_RA));
  take_monster();
  if (step() == 1) {
    if (psp_load_u8(m() + GAME_ACTOR_LAYER_NUMBER) == 0 && (psp_load_u16(m() + GAME_ACTOR_LAYER_FLAGS) & 1) == 0) {
      psp_store_u8(m() + GAME_ACTOR_LAYER_NUMBER, 1);
      KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, m(), 14, 0, 0);
    }
    if (!(level_distance() <= SLOT_ARRIVAL) && kit::as_signed(count_down()) >= 1) goto steer;
    {
      const u32 legs = kit::sub(psp_load_u8(m() + EM82_MONSTER_FLIGHT_LEGS), 1) & 0xFF;
      psp_store_u8(m() + EM82_MONSTER_FLIGHT_LEGS, legs);
      if (legs == 0) {
        KIT_CALL_NOADDR_WITH(2, em82_enter_action_2_14_or_15, m(), 1);
        goto steer;
      }
    }
    psp_store_u16(m() + GAME_ACTOR_CURRENT_INDEX, kit::add(psp_load_u16(m() + GAME_ACTOR_CURRENT_INDEX), 1) & 3);
    reg(R_A0) = m();
    reg(R_A1) = kit::add(m(), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(3, game_task::actor_copy_slots_1290_to_1284);
    set_timer(kit::trunc_w(level_distance() * 1.5f / LEG_TIMER_RATE));
    reg(R_A0) = m();
    reg(R_A1) = 2;
    reg(R_A2) = 6;
    KIT_CALL_NOADDR(4, game_task::actor_change_action_seeded);
  steer:
    EM82_STEER(5, FLIGHT_SLOT);
  } else if (step() == 0) {
    raise();
    KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, m(), 12, 0, 0);
    set_step(1);
    psp_store_u8(m() + GAME_ACTOR_LAYER_NUMBER, 0);
    clear_flag_bit_1();
    psp_store_u32(m() + GAME_ACTOR_VELOCITY, 0);
    psp_store_u32(m() + GAME_ACTOR_VELOCITY + 4, 0);
    KIT_CALL_NOADDR_WITH(7, eboot::actor_clear_acceleration, m());
    if (forward_speed() <= SLOT_SPEED) set_forward_speed(SLOT_SPEED);
    psp_store_u8(m() + EM82_MONSTER_GROUP2_FLAG, 1);
  }
  clamp_to(floor_height());
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20390 em82_action_turn_fly_to_point: a0 the monster. 64-byte frame. Motion 15, turning by
// at most 256 a frame toward the target point, pitched toward its height, on motion curve 1; within
// ten frames of the point at the forward speed, or when the countdown ends, still and into (2, 14).
KIT_BODY(em82_action_turn_fly_to_point) {
  KIT_BEGIN(em82_action_turn_fly_to_point);
  KIT_FRAME_OPEN(flight_frame(POINT_FRAME, POINT_S0, POINT_S1, POINT_RA));
  take_monster();
  if (step() == 1) {
    reg(R_A0) = m();
    reg(R_A1) = psp_load_u16(m() + EM82_MONSTER_TURN_RATE);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(1, game_task::actor_turn_toward_target);
    psp_store_u32(m() + EM82_MONSTER_ANGLE_SLOTS + 4, psp_load_u32(m() + GAME_ACTOR_YAW));
    psp_store_u32(m() + EM82_MONSTER_ANGLE_SLOTS + 8, 0);
    reg(R_A0) = m();
    reg(R_A1) = kit::add(m(), EM82_MONSTER_ANGLE_SLOTS);
    guest_regs.f[12] = 0.0f;
    guest_regs.f[13] = 0.0f;
    KIT_CALL_NOADDR(2, game_task::actor_angle_to_point);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_move_by_velocity, m(),
                         kit::add(m(), EM82_MONSTER_ANGLE_SLOTS));
    reg(R_A0) = m();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(4, em82_move_by_motion_curve);
    {
      const f32 d = level_distance();
      if (kit::as_signed(count_down()) < 1 || d <= forward_speed() * 10.0f) {
        set_step(2);
        KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, m());
        KIT_CALL_NOADDR_WITH(6, em82_enter_action_2_14_or_15, m(), 0);
      }
    }
  } else if (step() == 0) {
    set_step(1);
    raise();
    clear_flag_bit_1();
    psp_store_u32(m() + EM82_MONSTER_TURN_RATE, TURN_RATE);
    KIT_CALL_NOADDR_WITH(7, game_task::actor_set_motion, m(), 15, 0, 0);
    psp_store_u8(m() + EM82_MONSTER_GROUP2_FLAG, 0);
  }
  clamp_to(floor_height());
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20510 em82_action_fly_to_next_area: a0 the monster. 16-byte frame: s0 (the block) +4, s1
// (the monster) +8, ra +12. The step (in a2) through the overlay's table; each step ends in
// 0x09d207dc em82_fly_area_tail (the floor height into f0) and 0x09d207e0 em82_fly_area_exit (the
// floor clamp, then the frame released).
KIT_ENTRIES(em82_action_fly_to_next_area, inner(0x09d20550), inner(0x09d205b0), inner(0x09d20674),
            inner(0x09d206f0), inner(0x09d206fc), inner(0x09d207b8), inner(0x09d207dc), inner(0x09d207e0));
KIT_BODY(em82_action_fly_to_next_area) {
  KIT_BEGIN(em82_action_fly_to_next_area);
  KIT_FRAME_OPEN(flight_frame(AREA_FRAME, AREA_S0, AREA_S1, AREA_RA));
  take_monster();
  reg(R_A2) = step();
  if (reg(R_A2) >= AREA_STEP_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(EM82_FLY_AREA_STEPS + 4 * reg(R_A2)));

  KIT_LABEL(0x09d20550);  // take off toward the area's exit point
  set_step(kit::add(reg(R_A2), 1));
  clear_flag_bit_1();
  raise();
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, m(), 15, 0, 0);
  psp_store_u8(m() + EM82_MONSTER_GROUP2_FLAG, 0);
  psp_store_u32(m() + EM82_MONSTER_ANGLE_SLOTS, 0);
  psp_store_u32(m() + EM82_MONSTER_ANGLE_SLOTS + 8, 0);
  KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, m());
  psp_store_float(m() + GAME_ACTOR_LIFT_A, TAKE_OFF_SPEED);
  reg(R_A0) = m();
  reg(R_A1) = kit::add(m(), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(3, game_task::actor_area_exit_point);
  goto tail;

  KIT_LABEL(0x09d205b0);  // climb to the flight height
  KIT_CALL_NOADDR_WITH(4, game_task::actor_move_by_velocity, m(), kit::add(m(), GAME_ACTOR_PITCH));
  if (height() > floor_height() + CLIMB_FROM && psp_load_float(m() + GAME_ACTOR_LIFT_A) < CLIMB_LIMIT) {
    psp_store_float(m() + GAME_ACTOR_LIFT_A, psp_load_float(m() + GAME_ACTOR_LIFT_A) + CLIMB_GAIN);
  }
  if (height() >= psp_load_float(m() + GAME_ACTOR_TARGET_POINT + 4)) {
    set_step(step() + 1);
    raise();
    clear_flag_bit_1();
    KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, m());
    set_forward_speed(AREA_SPEED);
    KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, m(), 12, 0, 0);
    psp_store_u8(m() + EM82_MONSTER_GROUP2_FLAG, 1);
  }
  goto tail;

  KIT_LABEL(0x09d20674);  // fly until outside the area's rectangle
  EM82_STEER(7, FLIGHT_AREA);
  reg(R_A0) = psp_load_u16(m() + GAME_ACTOR_AREA);
  reg(R_A1) = kit::add(m(), GAME_ACTOR_POSITION);
  KIT_CALL_NOADDR(8, game_sub::point_in_table_rect);
  if ((reg(R_V0) & 0xFF) == 0) set_step(step() + 1);
  goto tail;

  KIT_LABEL(0x09d206f0);  // pass
  set_step(kit::add(reg(R_A2), 1));
  goto tail;

  KIT_LABEL(0x09d206fc);  // into the other area
  set_step(kit::add(reg(R_A2), 1));
  set_timer(AREA_WAIT);
  KIT_CALL_NOADDR_WITH(9, game_task::actor_place_in_next_area, m());
  {
    const u32 n = psp_load_u16(m() + GAME_ACTOR_ROUTE_TARGET_AREA);
    if (n == psp_load_u16(m() + GAME_ACTOR_DESTINATION_AREA) || n == NO_ID) {
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = m();
      KIT_CALL_NOADDR(10, eboot::menu_context_byte_1399_update);
      reg(R_A0) = m();
      reg(R_A1) = 2;
      reg(R_A2) = 9;
      reg(R_A3) = 1;
      KIT_CALL_TO_NOADDR(11, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
      goto tail;
    }
  }
  if (controlled()) {
    const u32 n = psp_load_u16(m() + GAME_ACTOR_ROUTE_TARGET_AREA);
    psp_store_u16(m() + GAME_ACTOR_DESTINATION_AREA, n);
    psp_store_u16(m() + GAME_ACTOR_REQUEST_INDEX, n);
    psp_store_u16(m() + GAME_ACTOR_REQUEST_MODE, NEXT_AREA_KIND);
    reg(R_A0) = m();
    reg(R_A1) = kit::add(m(), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(12, game_task::actor_copy_slots_1284_to_1290);
  }
  reg(R_A0) = m();
  reg(R_A1) = 2;
  reg(R_A2) = 13;
  reg(R_A3) = 1;
  KIT_CALL_TO_NOADDR(13, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = m();
  KIT_CALL_NOADDR(14, eboot::menu_context_byte_1399_update);
  goto tail;

  KIT_LABEL(0x09d207b8);  // wait, then place again
  if (controlled() && kit::as_signed(count_down()) <= 0) set_step(4);
tail:
  KIT_LABEL(0x09d207dc);
  guest_regs.f[0] = floor_height();
  KIT_LABEL(0x09d207e0);
  clamp_to(guest_regs.f[0]);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20810 em82_action_head_to_point: a0 the monster. 64-byte frame. Facing the target point at
// once, flying at 80.0 (steering 229); within 1000.0 of it, or when the countdown goes below 0,
// (2, 1) in mode 1, repeated every 600 frames under control. No floor clamp.
KIT_BODY(em82_action_head_to_point) {
  KIT_BEGIN(em82_action_head_to_point);
  KIT_FRAME_OPEN(flight_frame(POINT_FRAME, POINT_S0, POINT_S1, POINT_RA));
  take_monster();
  if (step() == 2) {
    if (controlled() && kit::as_signed(count_down()) <= 0) {
      set_timer(HEAD_REPEAT);
      MONSTER_CHANGE_ACTION_NOADDR(1, m(), 2, 1, 1);
    }
  } else if (step() == 1) {
    EM82_STEER(2, FLIGHT_HEAD);
    {
      const f32 d = level_distance();
      if (kit::as_signed(count_down()) < 0 || d <= APPROACH_ARRIVAL) {
        set_step(2);
        set_timer(HEAD_REPEAT);
        MONSTER_CHANGE_ACTION_NOADDR(3, m(), 2, 1, 1);
      }
    }
  } else if (step() == 0) {
    set_step(1);
    raise();
    clear_flag_bit_1();
    psp_store_u32(m() + EM82_MONSTER_TURN_RATE, TURN_RATE);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, m(), 15, 0, 0);
    KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, m());
    set_forward_speed(HEAD_SPEED);
    KIT_CALL_NOADDR_WITH(6, game_task::yaw_between_points, m(), kit::add(m(), GAME_ACTOR_POSITION),
                         kit::add(m(), GAME_ACTOR_TARGET_POINT));
    psp_store_u16(m() + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
    psp_store_u32(m() + GAME_ACTOR_YAW, psp_load_u16(m() + GAME_ACTOR_TURN_TARGET));
    psp_store_u16(m() + GAME_ACTOR_ROUTE_TARGET_AREA, NO_ID);
    psp_store_u8(m() + EM82_MONSTER_GROUP2_FLAG, 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20a08 em82_action_chain_to_2_15: a0 the monster; on into em82_enter_action_2_14_or_15 with 1.
KIT_BODY(em82_action_chain_to_2_15) {
  KIT_BEGIN(em82_action_chain_to_2_15);
  reg(R_A1) = 1;
  KIT_TAIL(em82_enter_action_2_14_or_15);
  KIT_END();
}

// 0x09d20a10 em82_action_glide_to_point: a0 the monster. 64-byte frame. Motion 12 at a forward
// speed of at most 100.0 (steering 225); within 1000.0 of the point at most 50.0 and (2, 1) in mode
// 1, or the same when the countdown ends; then steering on, the change repeated every 300 frames
// under control. The floor clamp every frame.
KIT_BODY(em82_action_glide_to_point) {
  KIT_BEGIN(em82_action_glide_to_point);
  KIT_FRAME_OPEN(flight_frame(POINT_FRAME, POINT_S0, POINT_S1, POINT_RA));
  take_monster();
  if (step() == 2) {
    EM82_STEER(1, FLIGHT_SLOT);
    if (kit::as_signed(count_down()) <= 0) {
      set_timer(GLIDE_REPEAT);
      if (controlled()) MONSTER_CHANGE_ACTION_NOADDR(2, m(), 2, 1, 1);
    }
  } else if (step() == 1) {
    if (level_distance() <= APPROACH_ARRIVAL) {
      if (forward_speed() > GLIDE_ARRIVAL_SPEED) set_forward_speed(GLIDE_ARRIVAL_SPEED);
      set_step(2);
      set_timer(GLIDE_REPEAT);
      MONSTER_CHANGE_ACTION_NOADDR(3, m(), 2, 1, 1);
    } else {
      EM82_STEER(4, FLIGHT_SLOT);
      if (kit::as_signed(count_down()) <= 0) {
        set_step(2);
        MONSTER_CHANGE_ACTION_NOADDR(5, m(), 2, 1, 1);
      }
    }
  } else if (step() == 0) {
    set_step(1);
    raise();
    clear_flag_bit_1();
    KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, m(), 12, 0, 0);
    if (forward_speed() > GLIDE_SPEED) set_forward_speed(GLIDE_SPEED);
    psp_store_u8(m() + EM82_MONSTER_GROUP2_FLAG, 1);
  }
  clamp_to(floor_height());
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em82
