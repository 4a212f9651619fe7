// The family's route flights (leg by leg along the route points of the area, forward or
// backward, until the legs run out) and its circle flight twins (a fixed turn a frame for 132
// frames, the yaw kept within 16 bits). Main thread only.
#include "game/kit/prelude.h"

#include <bit>
#include <cmath>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_2/fam2_flight_step.h"

namespace game::game_task {
namespace {

using action_step::advance_step;
using action_step::count_down;
using action_step::set_step;
using action_step::step_of;
using fam2::clear_flags_bit_1;


// Passed to actor_turn_toward_target on each frame of step 1. The turn comes after the leg change,
// so on the frame a leg ends the actor already turns toward the new point. The move then follows
// the turned heading, and the effect comes last.
constexpr u32 ROUTE_TURN_STEP = 512;
// Step 0 only raises the forward speed to the cruise speed: an actor arriving at 30 is set to 50,
// while one arriving at 60 keeps its 60. The same constant also converts a leg's distance into its
// time limit, so changing it alters both.
constexpr f32 CRUISE_SPEED = 50.0f;
// The time limit of a leg is worked out with 50 even for these actors. Over 3000 units the limit
// is 90 frames and flying at 40 takes 75, so the slower flight still fits on a straight path.
constexpr f32 SLOW_CRUISE_SPEED = 40.0f;  // kind 34 whose random halfword has bit 4 clear
constexpr u32 SLOW_KIND = 34;
// Only this one bit of the halfword counts. A value of 0x000F has it clear and gives 40, while
// 0x0130 has it set and gives 50.
constexpr u32 FAST_SEED_BIT = 0x10;
// A leg ends at this distance or nearer, or when its timer runs out, whichever comes first. The
// distance is tested first and the timer is counted only when the point is still farther away. The
// test is written as "not greater", so exactly 300 ends the leg, and so would a distance that is
// not a number. At 50 a frame the actor covers this radius in six frames, so it does not jump
// across the point between two tests.
constexpr f32 POINT_REACHED = 300.0f;
// Gives a leg half as much time again as a straight flight at 50 would need, leaving room for the
// turn at its start. For 1010 units, 1010 * 1.5 / 50 is 30.3, stored as 30 frames. When the time
// is up the next leg begins even if the point was not reached, which keeps an actor from circling
// one point without end.
constexpr f32 LEG_FRAMES_SCALE = 1.5f;
// Requested at the end of a leg while more legs are left. The order before it matters: the route
// index moves first, the target point is resolved from it, and only then is the timer computed,
// because the distance must be to the new point. After the last leg action (2,0) is entered
// instead, with the step moved to 2, where the body does nothing more.
constexpr u32 LEG_ACTION_SET = 2, LEG_ACTION_NUMBER = 19, LEG_ACTION_MODE = 0;
// Turning by 496 this many times adds up to 65472, just 64 short of the 65536 of a full circle, so
// the actor ends almost on its first heading. A new frame count or turn has to be chosen together
// with the other to keep the circle closed. The yaw is masked after each turn: 65300 + 496 becomes
// 260, and 100 - 496 becomes 65140. The frame on which the count runs out still turns and moves,
// since only the action entry depends on the count.
constexpr u32 CIRCLE_FRAMES = 132;
// Stored without a comparison, so unlike the route flights a faster actor is slowed to 40. The
// store follows the call that clears velocity and acceleration, so that call cannot undo it. At
// level pitch, 132 frames cover 5280 units, a circle with a radius of about 840.
constexpr f32 CIRCLE_SPEED = 40.0f;

// The distance from the actor to its target point in the x-z plane.
f32 horizontal_distance(u32 actor) {
  // The target point is three floats, with x at offset 0 and z at offset 8. Height is left out, so
  // an actor far above or below the point can still count as having reached it.
  const f32 dx = psp_load_float(actor + GAME_ACTOR_POSITION) - psp_load_float(actor + GAME_ACTOR_TARGET_POINT);
  const f32 dz = psp_load_float(actor + GAME_ACTOR_POSITION_Z) - psp_load_float(actor + GAME_ACTOR_TARGET_POINT + 8);
  // Differences of 300 and 400 give 500, which becomes a time limit of 15 frames. The sign of the
  // differences is lost, so the result tells how far away the point is but not whether it was
  // passed.
  return std::sqrt(dx * dx + 0.0f * 0.0f + dz * dz);
}

// Works from the actor's fields on each call and stores nothing. Step 0 calls it twice, once to
// compare and once to store, with no other call between them, so both see the same kind and
// halfword.
f32 cruise_speed(u32 actor) {
  // Both conditions are needed: another kind with the bit clear, or kind 34 with the bit set,
  // falls through to 50.
  if (psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) == SLOW_KIND &&
      (psp_load_u16(actor + GAME_ACTOR_ACTION_SEED) & FAST_SEED_BIT) == 0) {
    return SLOW_CRUISE_SPEED;
  }
  return CRUISE_SPEED;
}

// Legs left less one, as a byte; true when the flight has none left.
bool last_leg(u32 actor) {
  // Adding 0xFF and masking subtracts one within a byte: 3 becomes 2, and 1 becomes 0, which ends
  // the flight. A count of 0 wraps to 255 and is not the last leg, so a flight started with 0
  // would run 256 legs; the count must be at least 1 for a short flight.
  const u32 left = (psp_load_u8(actor + RESIDENT_ACTOR_Y_LEGS_LEFT) + 0xFF) & 0xFF;
  // The reduced count is stored on each call, so this may be called only once for each finished
  // leg. The flights ensure that by asking only after the distance or timer test has ended the
  // leg.
  psp_store_u8(actor + RESIDENT_ACTOR_Y_LEGS_LEFT, left);
  // True makes the caller advance the step, so the byte stays at 0 and is not counted down again
  // by this flight.
  return left == 0;
}

}  // namespace

// One leg after another toward the target point, DIRECTION the route step's direction.
#define FAM2_ROUTE_FLIGHT_BODY(F, DIRECTION)                                                                                                                              \
  KIT_BODY(F) {                                                                                                                                                           \
    KIT_BEGIN(F);                                                                                                                                                         \
    KIT_FRAME_OPEN(STEP_FRAME_LAYOUT); kit::reg(R_S0) = kit::reg(R_A0);                                                                                                   \
    if (step_of(kit::reg(R_S0)) == 0) {                                                                                                                                   \
      psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_GROUND, fam2::UNDERWATER_MODE);                                                                                            \
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 103, 0, 0);                                                                                               \
      advance_step(kit::reg(R_S0));                                                                                                                                       \
      psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_LAYER_NUMBER, 0);                                                                                                          \
      clear_flags_bit_1(kit::reg(R_S0));                                                                                                                                  \
      psp_store_float(kit::reg(R_S0) + GAME_ACTOR_VELOCITY, 0.0f);                                                                                                    \
      psp_store_float(kit::reg(R_S0) + GAME_ACTOR_LIFT_A, 0.0f);                                                                                                    \
      KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_acceleration, kit::reg(R_S0));                                                                                           \
      if (psp_load_float(kit::reg(R_S0) + GAME_ACTOR_FORWARD_SPEED) <= cruise_speed(kit::reg(R_S0))) {                                                                    \
        psp_store_float(kit::reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, cruise_speed(kit::reg(R_S0)));                                                                         \
      }                                                                                                                                                                   \
    } else if (step_of(kit::reg(R_S0)) == 1) {                                                                                                                            \
      if (!(horizontal_distance(kit::reg(R_S0)) > POINT_REACHED) || !count_down(kit::reg(R_S0))) {                                                                        \
        if (last_leg(kit::reg(R_S0))) {                                                                                                                                   \
          advance_step(kit::reg(R_S0));                                                                                                                                   \
          KIT_CALL_NOADDR_WITH(3, fam2_enter_action_2_0, kit::reg(R_S0));                                                                                                 \
        } else {                                                                                                                                                          \
          kit::reg(R_A0) = kit::reg(R_S0);                                                                                                                                \
          kit::reg(R_A1) = (DIRECTION);                                                                                                                                   \
          KIT_CALL_NOADDR(4, fam2_route_index_step);                                                                                                                      \
          kit::reg(R_A0) = kit::reg(R_S0);                                                                                                                                \
          kit::reg(R_A1) = kit::add(kit::reg(R_S0), GAME_ACTOR_TARGET_POINT);                                                                                             \
          KIT_CALL_NOADDR(5, actor_resolve_target_point);                                                                                                                 \
          psp_store_u32(kit::reg(R_S0) + GAME_ACTOR_STEP_TIMER,                                                                                                           \
                        kit::trunc_w(horizontal_distance(kit::reg(R_S0)) * LEG_FRAMES_SCALE / CRUISE_SPEED));                                                             \
          MONSTER_CHANGE_ACTION_NOADDR(6, kit::reg(R_S0), LEG_ACTION_SET, LEG_ACTION_NUMBER, LEG_ACTION_MODE);                                                            \
        }                                                                                                                                                                 \
      }                                                                                                                                                                   \
      kit::reg(R_A0) = kit::reg(R_S0);                                                                                                                                    \
      kit::reg(R_A1) = ROUTE_TURN_STEP;                                                                                                                                   \
      kit::reg(R_A2) = 0;                                                                                                                                                 \
      KIT_CALL_NOADDR(7, actor_turn_toward_target);                                                                                                                       \
      FAM2_MOVE_ALONG_PITCH(8);                                                                                                                                           \
      guest_regs.f[12] = std::bit_cast<f32>(::game::game_task::fam2::FLIGHT_EFFECT_SIZE_BITS); KIT_CALL_NOADDR_WITH(9, resident_a_level_effect_periodic, kit::reg(R_S0)); \
    }                                                                                                                                                                     \
    KIT_FRAME_CLOSE();                                                                                                                                                    \
    KIT_RETURN();                                                                                                                                                         \
    KIT_END();                                                                                                                                                            \
  }

// 0x09aeb520 fam2_action_route_flight_forward: a0 = actor.
FAM2_ROUTE_FLIGHT_BODY(fam2_action_route_flight_forward, 0)
// 0x09aeb798 fam2_action_route_flight_backward: a0 = actor.
FAM2_ROUTE_FLIGHT_BODY(fam2_action_route_flight_backward, 1)

// Motion MOTION at speed 40 for 132 frames, the yaw turned by TURN a frame and kept in 16 bits,
// with the near effect; then (2,0).
#define FAM2_CIRCLE_TWIN_BODY(F, MOTION, TURN)                                                                                                                            \
  KIT_BODY(F) {                                                                                                                                                           \
    KIT_BEGIN(F);                                                                                                                                                         \
    KIT_FRAME_OPEN(STEP_FRAME_LAYOUT); kit::reg(R_S0) = kit::reg(R_A0);                                                                                                   \
    if (step_of(kit::reg(R_S0)) == 0) {                                                                                                                                   \
      set_step(kit::reg(R_S0), 1);                                                                                                                                        \
      clear_flags_bit_1(kit::reg(R_S0));                                                                                                                                  \
      psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_GROUND, fam2::UNDERWATER_MODE);                                                                                            \
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), MOTION, 0, 0);                                                                                            \
      psp_store_u32(kit::reg(R_S0) + GAME_ACTOR_STEP_TIMER, CIRCLE_FRAMES);                                                                                               \
      KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));                                                                                  \
      psp_store_float(kit::reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, CIRCLE_SPEED);                                                                                           \
    } else if (step_of(kit::reg(R_S0)) == 1) {                                                                                                                            \
      if (!count_down(kit::reg(R_S0))) {                                                                                                                                  \
        advance_step(kit::reg(R_S0));                                                                                                                                     \
        KIT_CALL_NOADDR_WITH(3, fam2_enter_action_2_0, kit::reg(R_S0));                                                                                                   \
      }                                                                                                                                                                   \
      psp_store_u32(kit::reg(R_S0) + GAME_ACTOR_YAW,                                                                                                                      \
                    kit::add(psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_YAW), (TURN)) & 0xFFFF);                                                                            \
      FAM2_MOVE_ALONG_PITCH(4);                                                                                                                                           \
      guest_regs.f[12] = std::bit_cast<f32>(::game::game_task::fam2::FLIGHT_EFFECT_SIZE_BITS); KIT_CALL_NOADDR_WITH(5, resident_a_level_effect_periodic, kit::reg(R_S0)); \
    }                                                                                                                                                                     \
    KIT_FRAME_CLOSE();                                                                                                                                                    \
    KIT_RETURN();                                                                                                                                                         \
    KIT_END();                                                                                                                                                            \
  }

// 0x09aeba10 fam2_action_circle_flight_wrapped: a0 = actor. Motion 114, +496 a frame.
FAM2_CIRCLE_TWIN_BODY(fam2_action_circle_flight_wrapped, 114, 496u)
// 0x09aebb10 fam2_action_circle_flight_reverse: a0 = actor. Motion 115, -496 a frame.
FAM2_CIRCLE_TWIN_BODY(fam2_action_circle_flight_reverse, 115, kit::neg(496u))

}  // namespace game::game_task
