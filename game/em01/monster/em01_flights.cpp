// The em01 flight actions that rise, hover and come down: the descent from altitude with its
// fall-speed preset, the rise and the two leaps with their touch-down, the hop and land, the hover
// turn and the level flight to the target point. Every frame of theirs ends with the height clamp. Main thread
// only, while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em01/monster/em01_flight.h"
#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"

namespace game::em01 {
namespace {

using namespace steps;
using flight::AIRBORNE;
using flight::floor_of;
using flight::height;

constexpr f32 PRESET_HEIGHT = 1000.0f, FALL_STEP = 0.75f, FALL_LIMIT = -200.0f, CRUISE_FALL = -10.0f;
constexpr f32 LANDING_HEIGHT = 630.0f, RISE_LANDING_HEIGHT = 800.0f, DESCENT_FRAMES = 30.0f;
constexpr f32 LANDING_FRAMES[3] = {10.0f, 86.0f, 160.0f};
constexpr u32 GLIDE_COUNT = 30;
constexpr u32 TOUCHDOWN_HOLD = 150;
constexpr u32 DESCENT_CAMERA_EVENT = 1, TOUCHDOWN_CAMERA_EVENT = 2;
constexpr f32 TURN_FROM = 50.0f, TURN_UNTIL = 114.0f, LIFT_FRAME = 30.0f;
constexpr f32 LEAP_SPEED = 20.0f;
constexpr u32 FLIGHT_TURN_RATE = 256;
constexpr u32 HOVER_SIGNAL = 300;
constexpr u32 ROLL_STEP = 160;
constexpr f32 NEAR_FRAMES = 10.0f;
constexpr f32 HOP_CARRY_FRAME = 76.0f;

inline void set_height(u32 m, f32 y) { psp_store_float(m + GAME_ACTOR_POSITION_Y, y); }
inline void set_fall(u32 m, f32 v) { psp_store_float(m + GAME_ACTOR_LIFT_A, v); }
inline f32 fall(u32 m) { return psp_load_float(m + GAME_ACTOR_LIFT_A); }

// The fall speed that covers the height left in 30 frames; -10.0 at or below the floor.
inline void descend_in_30_frames(u32 m) {
  const f32 v = (floor_of(m) - height(m)) / DESCENT_FRAMES;
  set_fall(m, v < 0.0f ? v : CRUISE_FALL);
}

inline bool own_rise_kind(u32 m) {
  const u32 kind = psp_load_u8(m + GAME_ACTOR_KIND_BYTE);
  return kind == 11 || kind == 41 || kind == 49;
}

inline u32 turn_rate(u32 m) { return psp_load_u16(m + EM01_MONSTER_YAW_STEP); }

// Step 1 of a flight start: step, group 2, the flag bit, turn rate 256.
inline void airborne_begin(u32 m) {
  set_step(m, 1);
  clear_start_bit(m);
  psp_store_u8(m + GAME_ACTOR_GROUND, AIRBORNE);
  psp_store_u32(m + EM01_MONSTER_YAW_STEP, FLIGHT_TURN_RATE);
}

}  // namespace
}  // namespace game::em01

// The touch-down: motion 19, the ground group, the height on the floor, camera event 2.
#define EM01_TOUCH_DOWN(N)                                                                     \
  KIT_CALL_NOADDR_WITH(N##0, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 19, 0, 0); \
  psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);                                                \
  set_height(actor(), floor_of(actor()));                                                      \
  KIT_CALL_NOADDR_WITH(N##1, eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR), TOUCHDOWN_CAMERA_EVENT, actor())

// A leap under sub-state 3 at forward speed SPEED, touching down once the sub-state has run out
// and the monster is at or below the floor.
#define EM01_LEAP(F, SPEED)                                                                     \
  KIT_BODY(F) {                                                                                 \
    KIT_BEGIN(F);                                                                               \
    KIT_FRAME_OPEN(::game::em01::flight::FLIGHT_FRAME);                                         \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                        \
    ::kit::reg(R_S1) = ::kit::add(::kit::reg(R_A0), EM01_MONSTER_OWN_BLOCK);                    \
    if (step_of(actor()) == 0) {                                                                \
      begin(actor());                                                                           \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 18, 0, 0); \
      KIT_CALL_NOADDR_WITH(2, em01_substate_set, ::kit::reg(R_S0), 3);                          \
      psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, SPEED);                               \
      psp_store_u8(actor() + EM01_MONSTER_MOVE_FLAG, 0);                                        \
    } else if (step_of(actor()) == 1) {                                                         \
      EM01_FRAME_REACHED(3, 0, LIFT_FRAME);                                                     \
      if (reg(R_V0) != 0) {                                                                     \
        psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);                                    \
        KIT_CALL_NOADDR_WITH(4, em01_substate_update, ::kit::reg(R_S0));                        \
        if (reg(R_V0) != 0 && height(actor()) <= floor_of(actor())) {                           \
          set_step(actor(), 2);                                                                 \
          EM01_TOUCH_DOWN(5);                                                                   \
        }                                                                                       \
      }                                                                                         \
    } else if (step_of(actor()) == 2 && !layer_running(actor(), 0)) {                           \
      psp_store_u16(actor() + EM01_MONSTER_TOUCHDOWN_TIME, TOUCHDOWN_HOLD);                     \
      set_step(actor(), 3);                                                                     \
      KIT_CALL_NOADDR_WITH(6, em01_end_action, ::kit::reg(R_S0), 0);                            \
    }                                                                                           \
    EM01_FLIGHT_CLOSE(, );                                                                      \
    KIT_END();                                                                                  \
  }

namespace game::em01 {

// 0x09d1cee0 em01_act_descend_land: motion 15 falling at a preset speed slowed to -10.0, motion 11
// within 630 of the floor on frame 10, 86 or 160, a 31-frame glide, motion 19 on the floor with
// camera event 1, then the common hand-over. 0x09d1cf7c follows the velocities' clearing (the
// cruise speed and the preset's test), 0x09d1cfb0 is the preset loop's head with the gap in f2,
// 0x09d1cfec follows the loop, 0x09d1d1a8 is the height clamp.
KIT_ENTRIES(em01_act_descend_land, resume(0x09d1cf7c), inner(0x09d1cfb0), inner(0x09d1cfec), inner(0x09d1d1a8));
KIT_BODY(em01_act_descend_land) {
  KIT_BEGIN(em01_act_descend_land);
  KIT_FRAME_OPEN(::game::em01::flight::FLIGHT_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  ::kit::reg(R_S1) = ::kit::add(::kit::reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  if (step_of(actor()) == 0) {
    flight::begin_airborne(actor());
    psp_store_u32(actor() + GAME_ACTOR_PITCH, 0);
    psp_store_u32(actor() + GAME_ACTOR_ROLL, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    reg(R_A0) = actor();
    KIT_CALL(0x09d1cf74, eboot::actor_clear_velocity_acceleration);
    set_fall(actor(), CRUISE_FALL);
    guest_regs.f[2] = height(actor()) - (floor_of(actor()) + PRESET_HEIGHT);
    if (guest_regs.f[2] > 0.0f) {
      for (;;) {
        KIT_LABEL(0x09d1cfb0);
        set_fall(actor(), fall(actor()) - FALL_STEP);
        guest_regs.f[2] = guest_regs.f[2] + fall(actor());
        if (guest_regs.f[2] <= 0.0f) break;
        if (fall(actor()) < FALL_LIMIT) break;
      }
    }
    KIT_LABEL(0x09d1cfec);
    psp_store_u8(actor() + EM01_MONSTER_MOVE_FLAG, 0);
    psp_store_u32(actor() + EM01_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(actor() + EM01_MONSTER_MOVE_ANGLES + 8, 0);
  } else if (step_of(actor()) == 1) {
    psp_store_u32(actor() + EM01_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S0), ::kit::add(::kit::reg(R_S0), EM01_MONSTER_MOVE_ANGLES));
    if (fall(actor()) < CRUISE_FALL) set_fall(actor(), fall(actor()) + FALL_STEP);
    if (height(actor()) < floor_of(actor()) + LANDING_HEIGHT) {
      EM01_FRAME_WINDOW(3, 0, LANDING_FRAMES[0]);
      if (reg(R_V0) == 0) EM01_FRAME_WINDOW(4, 0, LANDING_FRAMES[1]);
      if (reg(R_V0) == 0) EM01_FRAME_WINDOW(5, 0, LANDING_FRAMES[2]);
      if (reg(R_V0) != 0) {
        set_step(actor(), 2);
        KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 11, 0, 0);
        descend_in_30_frames(actor());
        psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, GLIDE_COUNT);
      }
    }
  } else if (step_of(actor()) == 2) {
    flight::move_angles(actor(), 0);
    KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S0), ::kit::add(::kit::reg(R_S0), EM01_MONSTER_MOVE_ANGLES));
    const u32 t = kit::sub(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, t);
    if (kit::as_signed(t) < 0) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(8, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 19, 0, 0);
      set_height(actor(), floor_of(actor()));
      psp_store_u32(actor() + GAME_ACTOR_PITCH, 0);
      psp_store_u32(actor() + GAME_ACTOR_ROLL, 0);
      psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
      KIT_CALL_NOADDR_WITH(9, eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR), DESCENT_CAMERA_EVENT, actor());
    }
  } else if (step_of(actor()) == 3 && !layer_running(actor(), 0)) {
    set_step(actor(), 4);
    KIT_CALL_NOADDR_WITH(10, em01_end_action, ::kit::reg(R_S0), 0);
  }
  EM01_FLIGHT_CLOSE(KIT_LABEL(0x09d1d1a8);, );
  KIT_END();
}

// 0x09d1d1d8 em01_act_hover_turn: motion 15 hovering on vertical speed table 1 and turning toward
// the target point until the countdown runs out, then action (2, 1, 1); on the frame the count
// reads 300, action (2, 14) too. 0x09d1d1ec is the step switch, 0x09d1d218 step 0 (running into
// 0x09d1d230), 0x09d1d250 step 1, 0x09d1d2c4 step 2, 0x09d1d2dc the clamp (the floor into f0)
// running into 0x09d1d2e0; each expects the actor in s0 and its block in s1.
KIT_ENTRIES(em01_act_hover_turn, inner(0x09d1d1ec), inner(0x09d1d218), inner(0x09d1d230), inner(0x09d1d250),
            inner(0x09d1d2c4), inner(0x09d1d2dc), inner(0x09d1d2e0));
KIT_BODY(em01_act_hover_turn) {
  KIT_BEGIN(em01_act_hover_turn);
  KIT_FRAME_OPEN(::game::em01::flight::FLIGHT_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  ::kit::reg(R_S1) = ::kit::add(::kit::reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  KIT_LABEL(0x09d1d1ec);
  if (step_of(actor()) == 0) {
    KIT_LABEL(0x09d1d218);
    airborne_begin(actor());
    KIT_LABEL(0x09d1d230);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    psp_store_u8(reg(R_S1) + EM01_MONSTER_MOVE_FLAG - EM01_MONSTER_OWN_BLOCK, 0);
  } else if (step_of(actor()) == 1) {
    KIT_LABEL(0x09d1d250);
    KIT_CALL_NOADDR_WITH(2, em01_table_step, ::kit::reg(R_S0), 1);
    if (count_ran_out(actor())) {
      set_step(actor(), 2);
      MONSTER_CHANGE_ACTION_NOADDR(3, ::kit::reg(R_S0), 2, 1, 1);
    }
    KIT_CALL_NOADDR_WITH(4, game_task::actor_turn_toward_target, actor(), turn_rate(actor()), 1);
    if (psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER) == HOVER_SIGNAL) {
      KIT_CALL_NOADDR_WITH(5, em01_enter_action_2_14_or_15, ::kit::reg(R_S0), 0);
    }
  } else if (step_of(actor()) == 2) {
    KIT_LABEL(0x09d1d2c4);
    KIT_CALL_NOADDR_WITH(6, em01_table_step, ::kit::reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(7, game_task::actor_turn_toward_target, actor(), turn_rate(actor()), 1);
  }
  EM01_FLIGHT_CLOSE(KIT_LABEL(0x09d1d2dc);, KIT_LABEL(0x09d1d2e0););
  KIT_END();
}

// 0x09d1d310 em01_act_rise_land: motion 18 under the rise sub-state of the kind (15 for kinds 11,
// 41, 49, else 2), turning toward the target point between frames 50 and 114 and airborne from
// frame 30; once the sub-state has run out within 800 of the floor, motion 11 down in 30 frames,
// the touch-down, and the common hand-over at the end of motion 19.
KIT_BODY(em01_act_rise_land) {
  KIT_BEGIN(em01_act_rise_land);
  KIT_FRAME_OPEN(::game::em01::flight::FLIGHT_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  ::kit::reg(R_S1) = ::kit::add(::kit::reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  if (step_of(actor()) == 0) {
    begin(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 18, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, em01_substate_set, ::kit::reg(R_S0), own_rise_kind(actor()) ? 15 : 2);
    psp_store_u8(actor() + EM01_MONSTER_MOVE_FLAG, 0);
  } else if (step_of(actor()) == 1) {
    EM01_FRAME_REACHED(4, 0, TURN_FROM);
    if (reg(R_V0) != 0) {
      EM01_FRAME_REACHED(5, 0, TURN_UNTIL);
      if (reg(R_V0) == 0) KIT_CALL_NOADDR_WITH(6, game_task::actor_turn_toward_target, actor(), turn_rate(actor()), 1);
    }
    EM01_FRAME_REACHED(7, 0, LIFT_FRAME);
    if (reg(R_V0) != 0) {
      psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
      KIT_CALL_NOADDR_WITH(8, em01_substate_update, ::kit::reg(R_S0));
    }
    if (!layer_running(actor(), 0)) set_step(actor(), 2);
  } else if (step_of(actor()) == 2) {
    KIT_CALL_NOADDR_WITH(9, em01_substate_update, ::kit::reg(R_S0));
    if (reg(R_V0) != 0 && height(actor()) <= floor_of(actor()) + RISE_LANDING_HEIGHT) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(10, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 11, 0, 0);
      KIT_CALL_NOADDR_WITH(11, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
      descend_in_30_frames(actor());
    }
  } else if (step_of(actor()) == 3) {
    flight::move_angles(actor(), 0);
    KIT_CALL_NOADDR_WITH(12, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S0), ::kit::add(::kit::reg(R_S0), EM01_MONSTER_MOVE_ANGLES));
    if (height(actor()) <= floor_of(actor())) {
      set_step(actor(), 4);
      EM01_TOUCH_DOWN(13);
    }
  } else if (step_of(actor()) == 4 && !layer_running(actor(), 0)) {
    psp_store_u16(actor() + EM01_MONSTER_TOUCHDOWN_TIME, TOUCHDOWN_HOLD);
    set_step(actor(), 5);
    KIT_CALL_NOADDR_WITH(14, em01_end_action, ::kit::reg(R_S0), 0);
  }
  EM01_FLIGHT_CLOSE(, );
  KIT_END();
}

// 0x09d1d5f8 em01_act_leap_forward: the leap at forward speed 20.0.
EM01_LEAP(em01_act_leap_forward, LEAP_SPEED)

// 0x09d1d780 em01_act_leap_back: the leap at forward speed -20.0.
EM01_LEAP(em01_act_leap_back, -LEAP_SPEED)

// 0x09d1e770 em01_act_hop_and_land: motion 52 under sub-state 14, carried from frame 76; once the
// sub-state has ended at or below the floor, motion 57 on the floor with the point-11 effect and
// camera event 2, then the common hand-over at its end.
KIT_BODY(em01_act_hop_and_land) {
  KIT_BEGIN(em01_act_hop_and_land);
  KIT_FRAME_OPEN(::game::em01::flight::FLIGHT_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  ::kit::reg(R_S1) = ::kit::add(::kit::reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  if (step_of(actor()) == 0) {
    begin(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 52, 0, 0);
    KIT_CALL_NOADDR_WITH(2, em01_substate_set, ::kit::reg(R_S0), 14);
  } else if (step_of(actor()) == 1) {
    EM01_FRAME_REACHED(3, 0, HOP_CARRY_FRAME);
    if (reg(R_V0) != 0) {
      psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
      KIT_CALL_NOADDR_WITH(4, em01_substate_update, ::kit::reg(R_S0));
      if ((reg(R_V0) & 0xFF) != 0 && height(actor()) <= floor_of(actor())) {
        EM01_LAND_WITH_EFFECT(5, 57, 2);
      }
    }
  } else if (step_of(actor()) == 2 && !layer_running(actor(), 0)) {
    set_step(actor(), 3);
    KIT_CALL_NOADDR_WITH(8, em01_end_action, ::kit::reg(R_S0), 0);
  }
  EM01_FLIGHT_CLOSE(, );
  KIT_END();
}

// 0x09d1dbb0 em01_act_fly_to_point_level: motion 15 toward the target point at its forward speed,
// pitched at the point and rolled back to level by 160 a frame, until within ten frames' travel
// or the countdown runs out; then the velocities cleared and action (2, 14).
KIT_BODY(em01_act_fly_to_point_level) {
  KIT_BEGIN(em01_act_fly_to_point_level);
  KIT_FRAME_OPEN(::game::em01::flight::FLIGHT_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  ::kit::reg(R_S1) = ::kit::add(::kit::reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  if (step_of(actor()) == 0) {
    airborne_begin(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    psp_store_u8(actor() + EM01_MONSTER_MOVE_FLAG, 0);
    const u32 roll = psp_load_u32(actor() + GAME_ACTOR_ROLL);
    if (kit::as_signed(roll) >= 1) {
      psp_store_u32(actor() + EM01_MONSTER_LEVEL_DIRECTION, kit::as_signed(roll) <= 0x8000 ? 1u : 0xFFFFFFFFu);
    }
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(2, game_task::actor_turn_toward_target, actor(), turn_rate(actor()), 1);
    psp_store_u32(actor() + EM01_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));
    psp_store_u32(actor() + EM01_MONSTER_MOVE_ANGLES + 8, 0);
    EM01_AIM_PITCH(3);
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S0), ::kit::add(::kit::reg(R_S0), EM01_MONSTER_MOVE_ANGLES));
    KIT_CALL_NOADDR_WITH(5, em01_table_step, ::kit::reg(R_S0), 1);
    const f32 d = flight::xz_distance(actor());
    const u32 direction = psp_load_u32(actor() + EM01_MONSTER_LEVEL_DIRECTION);
    const u32 roll = psp_load_u32(actor() + GAME_ACTOR_ROLL);
    if (direction == 1) {
      const u32 r = kit::sub(roll, ROLL_STEP);
      psp_store_u32(actor() + GAME_ACTOR_ROLL, r);
      if (kit::as_signed(r) < 0) {
        psp_store_u32(actor() + GAME_ACTOR_ROLL, 0);
        psp_store_u32(actor() + EM01_MONSTER_LEVEL_DIRECTION, 0);
      }
    } else if (direction == 0xFFFFFFFFu) {
      const u32 r = kit::add(roll, ROLL_STEP);
      psp_store_u32(actor() + GAME_ACTOR_ROLL, r);
      if (kit::as_signed(r) >= 0x10000) {
        psp_store_u32(actor() + GAME_ACTOR_ROLL, 0);
        psp_store_u32(actor() + EM01_MONSTER_LEVEL_DIRECTION, 0);
      }
    }
    const u32 t = kit::sub(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, t);
    if (!(kit::as_signed(t) >= 1 && d > NEAR_FRAMES * psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED))) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(6, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
      if (kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_ROLL)) > 0) {
        psp_store_u32(actor() + GAME_ACTOR_ROLL, 0);
        psp_store_u32(actor() + EM01_MONSTER_LEVEL_DIRECTION, 0);
      }
      KIT_CALL_NOADDR_WITH(7, em01_enter_action_2_14_or_15, ::kit::reg(R_S0), 0);
    }
  }
  EM01_FLIGHT_CLOSE(, );
  KIT_END();
}

}  // namespace game::em01
