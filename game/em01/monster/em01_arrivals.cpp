// The em01 arrival flights and the actions that lead on to the next flight: the fly-in and the
// approach to the target point (both ending within 1000 of it), the two level-outs on motion 90
// and sub-state 9, the two one-motion transitions and the hand-over at once. Every frame of the
// flights ends with the height clamp. Main thread only, while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em01/monster/em01_flight.h"
#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em01/em01_monster.h"

namespace game::em01 {
namespace {

using namespace steps;
using flight::AIRBORNE;

constexpr f32 NEAR = 1000.0f;
constexpr f32 FLY_IN_SPEED = 80.0f, APPROACH_TOP_SPEED = 100.0f, APPROACH_NEAR_SPEED = 50.0f;
constexpr u32 FLY_IN_OPTIONS = 229, APPROACH_OPTIONS = 225;
constexpr u32 FLY_IN_FOLLOW_UP = 600, APPROACH_FOLLOW_UP = 300, LEVEL_OUT_REPEAT = 300;
constexpr u32 FLIGHT_TURN_RATE = 256;
constexpr u32 NO_AREA = 0xFFFF;
constexpr u32 HALF_TURN = 32768;

inline void cap_speed(u32 m, f32 top) {
  if (psp_load_float(m + GAME_ACTOR_FORWARD_SPEED) > top) psp_store_float(m + GAME_ACTOR_FORWARD_SPEED, top);
}

// An angle word one step nearer 0 (from below half a turn down, else up), kept to 16 bits.
inline void level_angle(u32 address, u32 step) {
  const u32 a = psp_load_u32(address);
  if (a == 0) return;
  psp_store_u32(address, (kit::as_signed(a) < kit::as_signed(HALF_TURN) ? kit::sub(a, step) : kit::add(a, step)) & 0xFFFF);
}

}  // namespace
}  // namespace game::em01

// Motion 90 under sub-state 9 with the pitch and roll levelled every frame; AT_END runs once the
// sub-state reports its end, LATER every frame after, FLOOR_TAKEN places the clamp's entry.
#define EM01_LEVEL_OUT(F, AT_END, LATER, FLOOR_TAKEN)                                           \
  KIT_BODY(F) {                                                                                 \
    KIT_BEGIN(F);                                                                               \
    KIT_FRAME_OPEN(::game::em01::flight::FLIGHT_FRAME);                                         \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                        \
    ::kit::reg(R_S1) = ::kit::add(::kit::reg(R_A0), EM01_MONSTER_OWN_BLOCK);                    \
    if (step_of(actor()) == 0) {                                                                \
      flight::begin_airborne(actor());                                                          \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 90, 0, 0); \
      KIT_CALL_NOADDR_WITH(2, em01_substate_set, ::kit::reg(R_S0), 9);                          \
      psp_store_u8(actor() + EM01_MONSTER_MOVE_FLAG, 0);                                        \
    } else if (step_of(actor()) == 1) {                                                         \
      level_angle(actor() + GAME_ACTOR_PITCH, psp_load_u32(actor() + EM01_MONSTER_PITCH_STEP)); \
      level_angle(actor() + GAME_ACTOR_ROLL, psp_load_u32(actor() + EM01_MONSTER_ROLL_STEP));   \
      KIT_CALL_NOADDR_WITH(3, em01_substate_update, ::kit::reg(R_S0));                          \
      if ((reg(R_V0) & 0xFF) != 0) {                                                            \
        set_step(actor(), 2);                                                                   \
        KIT_CALL_NOADDR_WITH(4, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));    \
        AT_END                                                                                  \
      }                                                                                         \
    } else if (step_of(actor()) == 2) {                                                         \
      LATER                                                                                     \
    }                                                                                           \
    goto tail;                                                                                  \
    tail:                                                                                       \
    EM01_FLIGHT_CLOSE(FLOOR_TAKEN, );                                                           \
    KIT_END();                                                                                  \
  }

// A flight on RECORD to its end, then the hand-over to group-2 action (2, 14) or (2, 15) by
// CHOICE; START is the start's extra work.
#define EM01_MOTION_THEN_GROUP2(F, RECORD, START, MOVE_FLAG, CHOICE)                                \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(::game::em01::flight::FLIGHT_FRAME);                                             \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                            \
    ::kit::reg(R_S1) = ::kit::add(::kit::reg(R_A0), EM01_MONSTER_OWN_BLOCK);                        \
    if (step_of(actor()) == 0) {                                                                    \
      set_step(actor(), 1);                                                                         \
      clear_start_bit(actor());                                                                     \
      psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);                                          \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), RECORD, 0, 0); \
      START                                                                                         \
      psp_store_u8(actor() + EM01_MONSTER_MOVE_FLAG, MOVE_FLAG);                                    \
    } else if (step_of(actor()) == 1 && !layer_running(actor(), 0)) {                               \
      set_step(actor(), 2);                                                                         \
      KIT_CALL_NOADDR_WITH(3, em01_enter_action_2_14_or_15, ::kit::reg(R_S0), CHOICE);              \
    }                                                                                               \
    EM01_FLIGHT_CLOSE(, );                                                                          \
    KIT_END();                                                                                      \
  }

namespace game::em01 {

// 0x09d1e0b8 em01_act_fly_in: facing the target point at once, motion 15 at speed 80 until within
// 1000 of it or the countdown runs out; then action (2, 1, 1) with 600 frames for it, repeated
// while +1755 is set.
KIT_BODY(em01_act_fly_in) {
  KIT_BEGIN(em01_act_fly_in);
  KIT_FRAME_OPEN(::game::em01::flight::FLIGHT_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  ::kit::reg(R_S1) = ::kit::add(::kit::reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  if (step_of(actor()) == 0) {
    flight::begin_airborne(actor());
    psp_store_u32(actor() + EM01_MONSTER_YAW_STEP, FLIGHT_TURN_RATE);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
    psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, FLY_IN_SPEED);
    reg(R_A0) = actor();
    reg(R_A1) = kit::add(actor(), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(actor(), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(3, game_task::yaw_between_points);
    psp_store_u16(actor() + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
    psp_store_u32(actor() + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
    psp_store_u16(actor() + GAME_ACTOR_ROUTE_TARGET_AREA, NO_AREA);
    psp_store_u8(actor() + EM01_MONSTER_MOVE_FLAG, 1);
  } else if (step_of(actor()) == 1) {
    EM01_STEER_AND_MOVE(4, FLY_IN_OPTIONS);
    const u32 t = kit::sub(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, t);
    if (!(flight::xz_distance(actor()) > NEAR && kit::as_signed(t) >= 0)) {
      set_step(actor(), 2);
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, FLY_IN_FOLLOW_UP);
      MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 2, 1, 1);
    }
  } else if (step_of(actor()) == 2) {
    if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) {
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, FLY_IN_FOLLOW_UP);
      MONSTER_CHANGE_ACTION_NOADDR(6, ::kit::reg(R_S0), 2, 1, 1);
    }
  }
  EM01_FLIGHT_CLOSE(, );
  KIT_END();
}

// 0x09d1e4c8 em01_act_approach_point: motion 12 at most at speed 100 toward the target point,
// slowed to at most 50 within 1000 of it; then action (2, 1, 1) with 300 frames for it, repeated
// each time they run out while +1755 is set. 0x09d1e5f4 makes the request with the number in a2
// as it stands, 0x09d1e740 is the clamp (the floor into f0) running into 0x09d1e744.
KIT_ENTRIES(em01_act_approach_point, inner(0x09d1e5f4), inner(0x09d1e740), inner(0x09d1e744));
KIT_BODY(em01_act_approach_point) {
  KIT_BEGIN(em01_act_approach_point);
  KIT_FRAME_OPEN(::game::em01::flight::FLIGHT_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  ::kit::reg(R_S1) = ::kit::add(::kit::reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  if (step_of(actor()) == 0) {
    flight::begin_airborne(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 12, 0, 0);
    cap_speed(actor(), APPROACH_TOP_SPEED);
    psp_store_u8(actor() + EM01_MONSTER_MOVE_FLAG, 1);
  } else if (step_of(actor()) == 1) {
    if (flight::xz_distance(actor()) <= NEAR) {
      cap_speed(actor(), APPROACH_NEAR_SPEED);
    } else {
      EM01_STEER_AND_MOVE(2, APPROACH_OPTIONS);
      if (!count_ran_out(actor())) goto tail;
    }
    set_step(actor(), 2);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, APPROACH_FOLLOW_UP);
    reg(R_A2) = 1;
    KIT_LABEL(0x09d1e5f4);
    reg(R_A0) = actor();
    reg(R_A1) = 2;
    reg(R_A3) = 1;
    KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
    goto tail;
  } else if (step_of(actor()) == 2) {
    EM01_STEER_AND_MOVE(4, APPROACH_OPTIONS);
    if (count_ran_out(actor())) {
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, APPROACH_FOLLOW_UP);
      if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 2, 1, 1);
    }
  }
tail:
  EM01_FLIGHT_CLOSE(KIT_LABEL(0x09d1e740);, KIT_LABEL(0x09d1e744););
  KIT_END();
}

// 0x09d1eca8 em01_act_motion15_then_2_14: motion 15 to its end, then action (2, 14).
EM01_MOTION_THEN_GROUP2(em01_act_motion15_then_2_14, 15, , 0, 0)

// 0x09d1ed68 em01_act_motion12_then_2_15: motion 12 with the acceleration and the sideways and
// vertical speeds cleared (the forward speed kept), to its end, then action (2, 15).
EM01_MOTION_THEN_GROUP2(em01_act_motion12_then_2_15, 12,
                        KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_acceleration, ::kit::reg(R_S0));
                        psp_store_u32(actor() + GAME_ACTOR_LIFT_A, 0);
                        psp_store_u32(actor() + GAME_ACTOR_VELOCITY, 0);, 1, 1)

// 0x09d1f218 em01_act_level_out_then_2_1: the level-out, then the actor stopped with motion 15
// and action (2, 1, 1); motion 15 again every 300 frames after, the request too while +1755 is
// set. 0x09d1f358 makes the request with its mode in a3 and the virtual table in v0, resuming at
// 0x09d1f36c; 0x09d1f3c4 is the clamp.
KIT_ENTRIES(em01_act_level_out_then_2_1, inner(0x09d1f358), resume(0x09d1f36c), inner(0x09d1f3c4));
EM01_LEVEL_OUT(
    em01_act_level_out_then_2_1,
    KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, LEVEL_OUT_REPEAT);
    reg(R_V0) = psp_load_u32(actor());
    reg(R_A3) = 1;
    KIT_LABEL(0x09d1f358);
    reg(R_A0) = actor();
    reg(R_A1) = 2;
    reg(R_A2) = 1;
    KIT_CALL_TO(0x09d1f364, psp_load_u32(reg(R_V0) + GAME_ACTOR_VT_ACTION_CHANGE));
    goto tail;,
    if (count_ran_out(actor())) {
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, LEVEL_OUT_REPEAT);
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
      if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) MONSTER_CHANGE_ACTION_NOADDR(7, ::kit::reg(R_S0), 2, 1, 1);
    },
    KIT_LABEL(0x09d1f3c4);)

// 0x09d1f620 em01_act_end_at_once: the common hand-over on every call.
EM01_HAND_OVER_AT_ONCE(em01_act_end_at_once)

// 0x09d1f788 em01_act_level_out_then_2_14: the level-out, then the actor stopped and action
// (2, 14); the sub-state runs on every frame after.
EM01_LEVEL_OUT(em01_act_level_out_then_2_14, KIT_CALL_NOADDR_WITH(5, em01_enter_action_2_14_or_15, ::kit::reg(R_S0), 0);,
               KIT_CALL_NOADDR_WITH(6, em01_substate_update, ::kit::reg(R_S0));, )

}  // namespace game::em01
