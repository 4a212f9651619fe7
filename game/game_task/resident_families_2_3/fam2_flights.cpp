// Family 2's flights of the airborne group: the curve flights, hovering, the flight toward the
// target point, the take-offs and the landings. Each handler runs one frame of its action per
// call and ends through fam2_enter_action_2_3 (still airborne) or fam2_enter_action_0_1 (landed).
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {


constexpr u32 LAYER_RUNNING = 1;
constexpr u32 MOTION_BASE = 1000;
constexpr f32 CEILING = 1000.0f;
constexpr f32 SINK = 20.0f;
constexpr u32 TURN_RATE = 1820;
constexpr u32 FAST_FLIGHT = 11;

bool layer_ended(u32 actor) { return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & LAYER_RUNNING) == 0; }
u32 step_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }
void bump_step(u32 actor) { set_step(actor, kit::add(step_of(actor), 1) & 0xFF); }
void airborne(u32 actor) { psp_store_u8(actor + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR); }
// Decrements the action timer; true once it is 0 or less.
bool timer_ran_out(u32 actor) {
  const u32 left = kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, left);
  return kit::as_signed(left) <= 0;
}
// 30, 60, 90 or 120 frames, by the action's random value.
u32 random_duration(u32 actor) { return kit::mul(30, (psp_load_u16(actor + GAME_ACTOR_ACTION_SEED) & 3) + 1); }
// Never below the floor; more than 1000.0 above it sinks by 20.0.
void altitude_band(u32 actor) {
  const f32 y = psp_load_float(actor + GAME_ACTOR_POSITION_Y);
  const f32 floor = psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT);
  if (y < floor) {
    psp_store_float(actor + GAME_ACTOR_POSITION_Y, floor);
  } else if (y > floor + CEILING) {
    psp_store_float(actor + GAME_ACTOR_POSITION_Y, y - SINK);
  }
}
void lift_to_floor(u32 actor) {
  if (psp_load_float(actor + GAME_ACTOR_POSITION_Y) < psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT)) {
    psp_store_float(actor + GAME_ACTOR_POSITION_Y, psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT));
  }
}

// Frames: ra at +12, s0 = actor at +8, s1 = the variant at +4.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8, S1_SLOT = 4;

}  // namespace

constexpr kit::frame_layout FLIGHT_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}}};

// Whether layer 0 has reached frame F: v0.
#define FLIGHT_REACHED(N, F)                              \
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);   \
  reg(R_A1) = 0;                                          \
  freg(12) = (F);                                         \
  KIT_CALL_NOADDR(N, eboot::animation_frame_reached_test)

// A curve flight's running frame: the curves move the actor (at SPEED when given), the altitude
// band, and the group's idle once the timer runs out.
#define CURVE_FLIGHT_FRAME(N, SPEED_WRITE)                        \
  SPEED_WRITE;                                                    \
  KIT_CALL_NOADDR_WITH(N##0, fam2_step_move_curves, reg(R_S0));   \
  altitude_band(reg(R_S0));                                       \
  if (timer_ran_out(reg(R_S0))) {                                 \
    KIT_CALL_NOADDR_WITH(N##1, fam2_enter_action_2_3, reg(R_S0)); \
  }

// 0x09b107e8 fam2_curve_flight_motion2: a0 = actor. Motion 2 along curve set 0 for 100 frames.
KIT_BODY(fam2_curve_flight_motion2) {
  KIT_BEGIN(fam2_curve_flight_motion2);
  KIT_FRAME_OPEN(FLIGHT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    airborne(reg(R_S0));
    bump_step(reg(R_S0));
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 100);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 2, 0, 0);
    KIT_CALL_NOADDR_WITH(2, fam2_start_move_curves, reg(R_S0), 0);
  } else if (step_of(reg(R_S0)) == 1) {
    CURVE_FLIGHT_FRAME(3, (void)0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b108c8 fam2_curve_flight_motion3: a0 = actor, a1 = variant. Motion 3 along curve set 1 for
// 100 frames, or (variant not 0) at motion speed 8.0 along set 6 for 10 frames.
KIT_BODY(fam2_curve_flight_motion3) {
  KIT_BEGIN(fam2_curve_flight_motion3);
  KIT_FRAME_OPEN(FLIGHT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    airborne(reg(R_S0));
    bump_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 3, 0, 0);
    if ((reg(R_S1) & 0xFFFF) == 0) {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 100);
      KIT_CALL_NOADDR_WITH(2, fam2_start_move_curves, reg(R_S0), 1);
    } else {
      psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 8.0f);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 10);
      KIT_CALL_NOADDR_WITH(3, fam2_start_move_curves, reg(R_S0), 6);
    }
  } else if (step_of(reg(R_S0)) == 1) {
    CURVE_FLIGHT_FRAME(4, if ((reg(R_S1) & 0xFFFF) != 0) psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 8.0f));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b10b40 fam2_hover: a0 = actor. Still in the air for 30 to 120 frames, motion 1 kept if it
// already shows.
KIT_BODY(fam2_hover) {
  KIT_BEGIN(fam2_hover);
  KIT_FRAME_OPEN(FLIGHT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    airborne(reg(R_S0));
    bump_step(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::actor_clear_velocity_acceleration);
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != MOTION_BASE + 1) {
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 1, 0, 0);
    }
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, random_duration(reg(R_S0)));
  } else if (step_of(reg(R_S0)) == 1) {
    altitude_band(reg(R_S0));
    if (timer_ran_out(reg(R_S0))) {
      bump_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(3, fam2_enter_action_2_3, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b10db8 fam2_fly_to_target_point: a0 = actor. Flies by the velocity the setter prepared,
// turning toward the target point while aiming, until the distance left (used up by 10.0, or
// 30.0 in action 11, a frame) or the 30 to 120 frames run out. Entered while motion 1 shows it
// keeps the timer it has and starts no motion.
KIT_BODY(fam2_fly_to_target_point) {
  KIT_BEGIN(fam2_fly_to_target_point);
  KIT_FRAME_OPEN(FLIGHT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    airborne(reg(R_S0));
    bump_step(reg(R_S0));
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != MOTION_BASE + 1) {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, random_duration(reg(R_S0)));
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 1, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 1) {
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = TURN_RATE;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(2, actor_turn_toward_target);
      const f32 used = psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == FAST_FLIGHT ? 30.0f : 10.0f;
      const f32 left = psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT) - used;
      psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, left);
      if (left <= 0.0f) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 1);
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, eboot::actor_step_velocity_acceleration);
    lift_to_floor(reg(R_S0));
    if (timer_ran_out(reg(R_S0))) {
      bump_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(4, fam2_enter_action_2_3, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The take-off shared by the two: motion 6 on the ground with curve set 3.
#define TAKE_OFF_START(N)                                           \
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                   \
  bump_step(reg(R_S0));                                             \
  KIT_CALL_NOADDR_WITH(N##0, actor_set_motion, reg(R_S0), 6, 0, 0); \
  KIT_CALL_NOADDR_WITH(N##1, fam2_start_move_curves, reg(R_S0), 3)

// A take-off and landing: airborne from frame 6 of motion 6 (with a kind-8 task object), down at
// frame 32 with motion 7, back on the ground once it ends. a0 = actor.
#define FAM2_TAKE_OFF_AND_LAND(F)                                      \
KIT_BODY(F) {                                                          \
  KIT_BEGIN(F);                                                        \
  KIT_FRAME_OPEN(FLIGHT_FRAME);                                        \
  reg(R_S0) = reg(R_A0);                                               \
  reg(R_S1) = reg(R_A1);                                               \
  {                                                                    \
    const u32 step = step_of(reg(R_S0));                               \
    if (step == 0) {                                                   \
      TAKE_OFF_START(1);                                               \
    } else if (step == 1) {                                            \
      FLIGHT_REACHED(2, 6.0f);                                         \
      if (reg(R_V0) != 0) {                                            \
        set_step(reg(R_S0), 2);                                        \
        airborne(reg(R_S0));                                           \
        KIT_CALL_NOADDR_WITH(3, fam2_step_move_curves, reg(R_S0));     \
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);             \
        reg(R_A1) = reg(R_S0);                                         \
        reg(R_A2) = 8;                                                 \
        KIT_CALL_NOADDR(4, spawn_task_object_14);                      \
      }                                                                \
    } else if (step == 2) {                                            \
      KIT_CALL_NOADDR_WITH(5, fam2_step_move_curves, reg(R_S0));       \
      FLIGHT_REACHED(6, 32.0f);                                        \
      if (reg(R_V0) != 0) {                                            \
        set_step(reg(R_S0), 3);                                        \
        KIT_CALL_NOADDR_WITH(7, actor_set_motion, reg(R_S0), 7, 0, 0); \
        reg(R_A0) = reg(R_S0);                                         \
        KIT_CALL_NOADDR(8, eboot::actor_clear_velocity_acceleration);  \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                \
      }                                                                \
    } else if (step == 3 && layer_ended(reg(R_S0))) {                  \
      KIT_CALL_NOADDR_WITH(9, fam2_enter_action_0_1, reg(R_S0));       \
    }                                                                  \
  }                                                                    \
  KIT_FRAME_RETURN();                                                  \
  KIT_END();                                                           \
}

// 0x09b109f8 fam2_take_off_and_land: a0 = actor; the airborne group's.
FAM2_TAKE_OFF_AND_LAND(fam2_take_off_and_land)
// 0x09b124e0 fam2_take_off_and_land_g3: a0 = actor; group 3's.
FAM2_TAKE_OFF_AND_LAND(fam2_take_off_and_land_g3)

// 0x09b10c40 fam2_take_off_to_hover: a0 = actor. Airborne from frame 6 of motion 6, motion 1 from
// frame 16 for 10 frames, then the group's idle; the altitude band every frame.
KIT_BODY(fam2_take_off_to_hover) {
  KIT_BEGIN(fam2_take_off_to_hover);
  KIT_FRAME_OPEN(FLIGHT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      TAKE_OFF_START(1);
    } else if (step == 1) {
      FLIGHT_REACHED(2, 6.0f);
      if (reg(R_V0) != 0) {
        set_step(reg(R_S0), 2);
        airborne(reg(R_S0));
        KIT_CALL_NOADDR_WITH(3, fam2_step_move_curves, reg(R_S0));
      }
    } else if (step == 2) {
      KIT_CALL_NOADDR_WITH(4, fam2_step_move_curves, reg(R_S0));
      FLIGHT_REACHED(5, 16.0f);
      if (reg(R_V0) != 0) {
        set_step(reg(R_S0), 3);
        KIT_CALL_NOADDR_WITH(6, actor_set_motion, reg(R_S0), 1, 10, 0);
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 10);
      }
    } else if (step == 3) {
      KIT_CALL_NOADDR_WITH(7, fam2_step_move_curves, reg(R_S0));
      if (timer_ran_out(reg(R_S0))) {
        KIT_CALL_NOADDR_WITH(8, fam2_enter_action_2_3, reg(R_S0));
      }
    }
  }
  altitude_band(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b10f00 fam2_descend_and_land: a0 = actor. Sinks 5.0 a frame with motion 1 until it is below
// the floor, lands on it with motion 17 and is back on the ground once that ends.
KIT_BODY(fam2_descend_and_land) {
  KIT_BEGIN(fam2_descend_and_land);
  KIT_FRAME_OPEN(FLIGHT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      airborne(reg(R_S0));
      bump_step(reg(R_S0));
      psp_store_float(reg(R_S0) + GAME_ACTOR_VELOCITY, 0.0f);
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, -5.0f);
      psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, 0.0f);
      for (u32 i = 0; i < 12; i += 4) psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + i, 0.0f);
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 1, 0, 0);
    } else if (step == 1) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, eboot::actor_step_velocity_acceleration);
      const f32 y = psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y);
      const f32 floor = psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT);
      if (y < floor) {
        set_step(reg(R_S0), 2);
        psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, floor);
        KIT_CALL_NOADDR_WITH(3, actor_set_motion, reg(R_S0), 17, 0, 0);
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      } else if (y > floor + CEILING) {
        psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, y - SINK);
      }
    } else if (step == 2 && layer_ended(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(4, fam2_enter_action_0_1, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
