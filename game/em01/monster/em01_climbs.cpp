// The em01 vertical flights: the climb straight up at 20 a frame, the airborne rise and land on
// sub-state 2, and the two back-hops on motion 52 and sub-state 14 (one taking off backwards into
// the air, one landing backwards). Every frame ends with the height clamp. Main thread only,
// while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/em01/monster/em01_flight.h"
#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em01/em01_monster.h"

namespace game::em01 {
namespace {

using namespace steps;
using flight::AIRBORNE;
using flight::floor_of;
using flight::height;

constexpr f32 CLIMB_SPEED = 20.0f, CLIMB_ABOVE_GOAL = 1000.0f;
constexpr f32 LANDING_BAND = 800.0f, DESCENT_FRAMES = 30.0f, CRUISE_FALL = -10.0f;
constexpr u32 TOUCHDOWN_HOLD = 150, TOUCHDOWN_CAMERA_EVENT = 2;
constexpr f32 HOP_CARRY_FRAME = 76.0f, TAKEOFF_SWITCH_FRAME = 144.0f, LAND_SWITCH_FRAME = 116.0f;
constexpr f32 TAKEOFF_HANDOVER_FRAME = 74.0f;
constexpr f32 HOP_RISE = 6.0f, HOP_BACK = -12.0f, HOP_CLIMB = 13.0f, HOP_GRAVITY = 2.0f;

inline void set_height(u32 m, f32 y) { psp_store_float(m + GAME_ACTOR_POSITION_Y, y); }
inline void set_fall(u32 m, f32 v) { psp_store_float(m + GAME_ACTOR_LIFT_A, v); }
inline f32 fall(u32 m) { return psp_load_float(m + GAME_ACTOR_LIFT_A); }
inline void set_back(u32 m) { psp_store_float(m + GAME_ACTOR_FORWARD_SPEED, HOP_BACK); }

// Kinds 37 and 42 land with motion 100.
inline u32 landing_record(u32 m) {
  const u32 kind = psp_load_u8(m + GAME_ACTOR_KIND_BYTE);
  return kind == 37 || kind == 42 ? 100 : 57;
}

}  // namespace
}  // namespace game::em01

// Step 0 of the back-hops: motion 52 under sub-state 14 on the ground.
#define EM01_BACKHOP_START(N)                                                                  \
  begin(actor());                                                                              \
  KIT_CALL_NOADDR_WITH(N##0, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 52, 0, 0); \
  KIT_CALL_NOADDR_WITH(N##1, em01_substate_set, ::kit::reg(R_S0), 14)

// From frame 76 of motion 52 the sub-state carries the actor (group 2). Number N.
#define EM01_BACKHOP_CARRY(N)                                        \
  do {                                                               \
    psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);             \
    KIT_CALL_NOADDR_WITH(N, em01_substate_update, ::kit::reg(R_S0)); \
  } while (0)

namespace game::em01 {

// 0x09d1f8f0 em01_act_air_rise_land: motion 18 (blend 10, start 30) under sub-state 2 in the air;
// once the sub-state has ended within 800 of the floor, motion 11 down in 30 frames, motion 19 on
// the floor with camera event 2, and the common hand-over at its end.
KIT_BODY(em01_act_air_rise_land) {
  KIT_BEGIN(em01_act_air_rise_land);
  KIT_FRAME_OPEN(::game::em01::flight::FLIGHT_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  ::kit::reg(R_S1) = ::kit::add(::kit::reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 18, 10, 30);
    KIT_CALL_NOADDR_WITH(2, em01_substate_set, ::kit::reg(R_S0), 2);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
    psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, 0);
    psp_store_u8(actor() + GAME_ACTOR_REACTION_1521, 0);
    psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(3, em01_substate_update, ::kit::reg(R_S0));
    if (!layer_running(actor(), 0)) set_step(actor(), 2);
  } else if (step_of(actor()) == 2) {
    KIT_CALL_NOADDR_WITH(4, em01_substate_update, ::kit::reg(R_S0));
    if ((reg(R_V0) & 0xFF) != 0 && height(actor()) <= floor_of(actor()) + LANDING_BAND) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 11, 0, 0);
      KIT_CALL_NOADDR_WITH(6, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
      if (height(actor()) < floor_of(actor())) set_height(actor(), floor_of(actor()));
      const f32 v = (floor_of(actor()) - height(actor())) / DESCENT_FRAMES;
      set_fall(actor(), v < 0.0f ? v : CRUISE_FALL);
    }
  } else if (step_of(actor()) == 3) {
    flight::move_angles(actor(), 0);
    KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S0), ::kit::add(::kit::reg(R_S0), EM01_MONSTER_MOVE_ANGLES));
    if (height(actor()) <= floor_of(actor())) {
      set_step(actor(), 4);
      KIT_CALL_NOADDR_WITH(8, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 19, 0, 0);
      psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
      set_height(actor(), floor_of(actor()));
      KIT_CALL_NOADDR_WITH(9, ::game::eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR), TOUCHDOWN_CAMERA_EVENT, ::kit::reg(R_S0));
    }
  } else if (step_of(actor()) == 4 && !layer_running(actor(), 0)) {
    psp_store_u16(actor() + EM01_MONSTER_TOUCHDOWN_TIME, TOUCHDOWN_HOLD);
    set_step(actor(), 5);
    KIT_CALL_NOADDR_WITH(10, em01_end_action, ::kit::reg(R_S0), 0);
  }
  EM01_FLIGHT_CLOSE(, );
  KIT_END();
}

// 0x09d1fb38 em01_act_climb: motion 15 straight up at 20 a frame until the countdown runs out or
// the actor is more than 1000 above its goal point; then stopped and action (2, 14). 0x09d1fc20 is
// the exit: the clamp against the floor handed over in f0, and the return.
KIT_ENTRIES(em01_act_climb, inner(0x09d1fc20));
KIT_BODY(em01_act_climb) {
  KIT_BEGIN(em01_act_climb);
  KIT_FRAME_OPEN(::game::em01::flight::FLIGHT_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  ::kit::reg(R_S1) = ::kit::add(::kit::reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  if (step_of(actor()) == 0) {
    flight::begin_airborne(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    psp_store_u8(actor() + EM01_MONSTER_MOVE_FLAG, 0);
    flight::move_angles(actor(), 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
    set_fall(actor(), CLIMB_SPEED);
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S0), ::kit::add(::kit::reg(R_S0), EM01_MONSTER_MOVE_ANGLES));
    const u32 t = kit::sub(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, t);
    if (!(kit::as_signed(t) > 0 &&
          height(actor()) <= psp_load_float(actor() + GAME_ACTOR_TARGET_Y) + CLIMB_ABOVE_GOAL)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(4, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(5, em01_enter_action_2_14_or_15, ::kit::reg(R_S0), 0);
    }
  }
  EM01_FLIGHT_CLOSE(, KIT_LABEL(0x09d1fc20););
  KIT_END();
}

// 0x09d1fc50 em01_act_backhop_takeoff: motion 52 on sub-state 14 rising 6 a frame from frame 76;
// at frame 144 motion 56 at 6 up and 12 back, then motion 15 at 13 up, and action (2, 14) at its
// frame 74.
KIT_BODY(em01_act_backhop_takeoff) {
  KIT_BEGIN(em01_act_backhop_takeoff);
  KIT_FRAME_OPEN(::game::em01::flight::FLIGHT_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  ::kit::reg(R_S1) = ::kit::add(::kit::reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  if (step_of(actor()) == 0) {
    EM01_BACKHOP_START(90);
  } else if (step_of(actor()) == 1) {
    EM01_FRAME_REACHED(2, 0, TAKEOFF_SWITCH_FRAME);
    if (reg(R_V0) != 0) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 56, 4, 0);
      flight::move_angles(actor(), 0);
      KIT_CALL_NOADDR_WITH(4, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
      set_fall(actor(), HOP_RISE);
      set_back(actor());
    } else {
      EM01_FRAME_REACHED(5, 0, HOP_CARRY_FRAME);
      if (reg(R_V0) != 0) {
        EM01_BACKHOP_CARRY(6);
        set_height(actor(), height(actor()) + HOP_RISE);
      }
    }
  } else if (step_of(actor()) == 2) {
    KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S0), ::kit::add(::kit::reg(R_S0), EM01_MONSTER_MOVE_ANGLES));
    set_height(actor(), height(actor()) + HOP_RISE);
    if (!layer_running(actor(), 0)) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(8, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 8, 52);
      psp_store_u8(actor() + EM01_MONSTER_MOVE_FLAG, 0);
      flight::move_angles(actor(), 0);
      set_fall(actor(), HOP_CLIMB);
    }
  } else if (step_of(actor()) == 3) {
    KIT_CALL_NOADDR_WITH(9, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S0), ::kit::add(::kit::reg(R_S0), EM01_MONSTER_MOVE_ANGLES));
    EM01_FRAME_WINDOW(10, 0, TAKEOFF_HANDOVER_FRAME);
    if (reg(R_V0) != 0) {
      set_step(actor(), 4);
      KIT_CALL_NOADDR_WITH(11, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(12, em01_enter_action_2_14_or_15, ::kit::reg(R_S0), 0);
    }
  }
  EM01_FLIGHT_CLOSE(, );
  KIT_END();
}

// 0x09d1fe60 em01_act_backhop_land: motion 52 on sub-state 14 carried from frame 76; at frame 116
// motion 56 at 12 back falling under a gravity of 2; on the floor the kind's landing motion with
// the point-11 effect and camera event 2, and the common hand-over at its end.
KIT_BODY(em01_act_backhop_land) {
  KIT_BEGIN(em01_act_backhop_land);
  KIT_FRAME_OPEN(::game::em01::flight::FLIGHT_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  ::kit::reg(R_S1) = ::kit::add(::kit::reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  if (step_of(actor()) == 0) {
    EM01_BACKHOP_START(90);
  } else if (step_of(actor()) == 1) {
    EM01_FRAME_REACHED(2, 0, LAND_SWITCH_FRAME);
    if (reg(R_V0) != 0) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 56, 0, 0);
      flight::move_angles(actor(), 0);
      KIT_CALL_NOADDR_WITH(4, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
      set_back(actor());
    } else {
      EM01_FRAME_REACHED(5, 0, HOP_CARRY_FRAME);
      if (reg(R_V0) != 0) EM01_BACKHOP_CARRY(6);
    }
  } else if (step_of(actor()) == 2) {
    KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S0), ::kit::add(::kit::reg(R_S0), EM01_MONSTER_MOVE_ANGLES));
    set_fall(actor(), fall(actor()) - HOP_GRAVITY);
    if (height(actor()) <= floor_of(actor())) {
      EM01_LAND_WITH_EFFECT(8, landing_record(actor()), 3);
    }
  } else if (step_of(actor()) == 3 && !layer_running(actor(), 0)) {
    set_step(actor(), 4);
    KIT_CALL_NOADDR_WITH(11, em01_end_action, ::kit::reg(R_S0), 0);
  }
  EM01_FLIGHT_CLOSE(, );
  KIT_END();
}

}  // namespace game::em01
