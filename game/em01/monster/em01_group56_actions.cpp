// The em01 fall to the floor (with and without +1206 held at 2), the group-5 wait until the record
// object admits the monster into its area, and the two empty group-6 actions. 16-byte frame:
// s0 (the actor) +8, ra +12. Main thread only, while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em01/monster/em01_flight.h"
#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace game::em01 {
namespace {

using namespace steps;
using flight::AIRBORNE;

// Carries the monster through a staged fall, or holds it at step 0 until it may be placed in its
// area. Each call keeps the actor in s0 and runs the one branch that matches the step. In the
// fall, step 0 sets up the motion, step 1 moves the actor until its height is at or below the
// floor, and steps 2 and 3 wait for layer 0 to stop; step 4 matches no branch. The fall branches
// set steps 2, 3 and 4 themselves, but not step 1. LEAST_FALL caps the starting lift: -20 becomes
// -50, while -80 is already lower and stays.
constexpr f32 LEAST_FALL = -50.0f, GRAVITY = -10.0f;
// The second fall variant stores this ahead of the step tests, so it is written on each call, at
// step 4 too, and replaces whatever was put in the byte between calls. The store is passed as a
// macro argument with its own semicolon, and the plain fall passes an empty one. A statement added
// there must keep its commas inside parentheses, or the preprocessor will split it into extra
// arguments.
constexpr u32 GAUGE_EVENT_RUNNING = 2;
// This equals GAUGE_EVENT_RUNNING but goes into a different byte, GAME_ACTOR_MODE, so the two must
// be changed separately. It is rewritten on each refused call; the admitting branch stores no mode
// of its own.
constexpr u32 WAITING_STATE = 2;

// Picks the kinds that emit on touchdown. The fall asks this once, in the call that moves from
// step 1 to step 2, and only after the height has been set to the floor and the velocity cleared.
// The emission therefore starts from the landed position: an actor that ends a move at 95 over a
// floor of 100 emits from 100. Asking before the height is corrected would emit from below the
// floor.
inline bool landing_emitter(u32 m) {
  const u32 kind = psp_load_u8(m + GAME_ACTOR_KIND_BYTE);
  return kind == 11 || kind == 41 || kind == 49;
}

}  // namespace
}  // namespace game::em01

// The fall: motion 77 at least at -50 with a gravity of 10, moved along the yaw until the floor;
// motion 78 (an emission for kinds 11, 41, 49), then 71, then the common hand-over. EVERY_CALL
// runs first on every call.
#define EM01_FALL_TO_FLOOR(F, EVERY_CALL)                                                            \
  KIT_BODY(F) {                                                                                      \
    KIT_BEGIN(F);                                                                                    \
    KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);                                              \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                             \
    EVERY_CALL                                                                                       \
    if (step_of(actor()) == 0) {                                                                     \
      flight::begin_airborne(actor());                                                               \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::kit::reg(R_S0));                      \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 77, 0, 0);      \
      if (psp_load_float(actor() + GAME_ACTOR_LIFT_A) > LEAST_FALL) {                                \
        psp_store_float(actor() + GAME_ACTOR_LIFT_A, LEAST_FALL);                                    \
      }                                                                                              \
      psp_store_u32(actor() + GAME_ACTOR_ACCELERATION, 0);                                           \
      psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 4, GRAVITY);                               \
      psp_store_u32(actor() + GAME_ACTOR_ACCELERATION + 8, 0);                                       \
      psp_store_u32(actor() + EM01_MONSTER_MOVE_ANGLES, 0);                                          \
      psp_store_u32(actor() + EM01_MONSTER_MOVE_ANGLES + 8, 0);                                      \
    } else if (step_of(actor()) == 1) {                                                              \
      psp_store_u32(actor() + EM01_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor() + GAME_ACTOR_YAW)); \
      reg(R_A0) = actor();                                                                           \
      reg(R_A1) = kit::add(actor(), EM01_MONSTER_MOVE_ANGLES);                                       \
      KIT_CALL_NOADDR(3, game_task::actor_move_and_accelerate);                                      \
      if (flight::height(actor()) <= flight::floor_of(actor())) {                                    \
        set_step(actor(), 2);                                                                        \
        psp_store_float(actor() + GAME_ACTOR_POSITION_Y, flight::floor_of(actor()));                 \
        psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);                                                \
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 78, 0, 0);    \
        KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));         \
        if (landing_emitter(actor())) {                                                              \
          reg(R_A0) = actor();                                                                       \
          reg(R_A1) = kit::add(actor(), GAME_ACTOR_POSITION);                                        \
          reg(R_A2) = 0;                                                                             \
          KIT_CALL_NOADDR(6, game_task::actor_emit_object_and_sound);                                \
        }                                                                                            \
      }                                                                                              \
    } else if (step_of(actor()) == 2) {                                                              \
      if (!layer_running(actor(), 0)) {                                                              \
        set_step(actor(), 3);                                                                        \
        KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 71, 0, 0);    \
      }                                                                                              \
    } else if (step_of(actor()) == 3) {                                                              \
      if (!layer_running(actor(), 0)) {                                                              \
        set_step(actor(), 4);                                                                        \
        reg(R_A2) = 0;                                                                               \
        KIT_CALL_NOADDR_WITH(8, em01_end_action, ::kit::reg(R_S0), 0);                               \
        KIT_CALL_NOADDR_WITH(9, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));         \
      }                                                                                              \
    }                                                                                                \
    KIT_FRAME_RETURN();                                                                              \
    KIT_END();                                                                                       \
  }

// An action that does nothing.
#define EM01_EMPTY_ACTION(F) \
  KIT_BODY(F) {              \
    KIT_ENTER(F);            \
    KIT_RETURN();            \
  }

namespace game::em01 {

// 0x09d260b8 em01_action_fall_to_floor: the fall.
EM01_FALL_TO_FLOOR(em01_action_fall_to_floor, )

// 0x09d26280 em01_action_fall_to_floor_1206: the fall with +1206 = 2 on every call.
EM01_FALL_TO_FLOOR(em01_action_fall_to_floor_1206,
                   psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, GAUGE_EVENT_RUNNING);)

// 0x09d27fd8 em01_action_empty_a: nothing.
EM01_EMPTY_ACTION(em01_action_empty_a)

// 0x09d27fe0 em01_action_empty_b: nothing.
EM01_EMPTY_ACTION(em01_action_empty_b)

// 0x09d28bc0 em01_action_wait_and_enter: at step 0, until the record object admits the monster
// the state byte is 2; then the area's reference height, the air group and action (2, 1, 0).
KIT_BODY(em01_action_wait_and_enter) {
  KIT_BEGIN(em01_action_wait_and_enter);
  // Opens the frame before s0 is overwritten with the actor, because s0 belongs to the caller and
  // has to be restored on return.
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  // Only step 0 does any work; at other steps the handler just returns. A refusal leaves the step
  // at 0, so the question is put again on the next call, with no limit on the number of tries.
  if (step_of(actor()) == 0) {
    // The pointer is loaded afresh on each call and not kept between tries, so a changed play
    // state object is picked up at the next one.
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = actor();
    // The answer comes back in v0 and must be read before another call can overwrite it. The actor
    // is reached through s0 from here on, since a0 and a1 need not survive the call.
    KIT_CALL_NOADDR(1, eboot::record_mode46_value);
    // Zero means not admitted yet; any nonzero value lets the monster in.
    if (reg(R_V0) == 0) {
      psp_store_u8(actor() + GAME_ACTOR_MODE, WAITING_STATE);
    } else {
      // The table holds 4-byte floats indexed by the actor's area halfword: area 3 reads
      // AREA_HEIGHTS + 12. The area must therefore be set before the monster is admitted, or it is
      // placed at another area's height.
      psp_store_float(actor() + GAME_ACTOR_POSITION_Y,
                      psp_load_float(AREA_HEIGHTS + 4 * psp_load_u16(actor() + GAME_ACTOR_AREA)));
      // The height and the ground state are both stored before the action change, so whatever that
      // call reads from the actor is already the airborne state at the new height.
      psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
      // This is the last thing the branch does to the actor, so the state left by the change
      // stands. A store added after it could overwrite what the new action was given.
      MONSTER_CHANGE_ACTION_NOADDR(2, ::kit::reg(R_S0), 2, 1, 0);
    }
  }
  // The refused, admitted and idle paths all leave through here, which closes the frame opened at
  // the top and gives the caller back its s0 and return address. A return added inside a branch
  // would have to do the same.
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
