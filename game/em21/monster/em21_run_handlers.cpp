// em21 action handlers of group 2 that run the monster through the air in stance 4: the waypoint
// runs (toward the target point, then the next or previous of four waypoints until the pass
// count is used up) and the two circles (a fixed turn a frame for 132 frames). Handler frames as
// in em21_steps.h. Main thread only, while em21 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em21.h"

#include "game/em21/monster/em21_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"

namespace game::em21 {
namespace {

using steps::actor;
using steps::set_step;
using steps::step_of;

// Goes in A1 to actor_turn_toward_target, with A2 zero, in each frame of step 1, arrivals
// included. With 65536 as a full turn, 512 is about 2.8 degrees. The turn comes before the pitched
// move because the move copies the actor's yaw into its own angles. On an arrival that restarts
// the run, the new target point is already resolved by then, so the same frame steers at the new
// waypoint.
constexpr u32 RUN_TURN_LIMIT = 512;
// Step 1 just steers while the horizontal distance is greater than 300 and the timer still runs,
// so exactly 300 is an arrival. The distance is tested first, and the && skips the countdown on a
// frame that is already close enough. The 50 is a floor put under the forward speed in step 0: 10
// becomes 50, while 50.5 stays. It equals the divisor in waypoint_timer, so the two belong
// together.
constexpr f32 ARRIVAL_DISTANCE = 300.0f, RUN_MIN_SPEED = 50.0f;
// Wraps the waypoint index both ways: 3 + 1 is 4, and 4 & 3 is 0; 0 - 1 is 0xFFFFFFFF, and that &
// 3 is 3. This works only because four is a power of two. The wrapped index is stored before
// actor_resolve_target_point is called, and the timer is taken after it, since it measures the
// distance to the new point. The last arrival leaves the index as it was.
constexpr u32 WAYPOINT_MASK = 3;
// Loaded into f12 before each of the two effect calls of a waypoint run, not once for both,
// because f12 is an argument register that the first callee is free to change. Both calls come
// after the frame's move. The circles make neither.
constexpr f32 AREA_EFFECT_SIZE = 8.0f;
// Loaded into the step timer by step 0, which does not move; the next 132 frames each turn and
// move. The frame on which the count runs out sets step 2 but still goes on to its turn and move.
// With CIRCLE_TURN this nearly closes the circle: 132 x 496 is 65472, only 64 short of 65536.
// Change one and the other has to follow.
constexpr u32 CIRCLE_TIME = 132;
// Stored as the forward speed after actor_clear_velocity_acceleration, so that the clear cannot
// undo it. Together with the turn it sets the size of the circle: 132 frames at 40 units make a
// path of 5280 units, a radius of about 840 when the flight is level.
constexpr f32 CIRCLE_SPEED = 40.0f;
// Added to the yaw in 32 bits and then cut to 16, so passing a full turn needs no test: 65300 +
// 496 is 65796, which becomes 260. The other circle sends kit::neg of it, 0xFFFFFE10, through the
// same addition, and 100 becomes 65140. The yaw is written straight into the actor, so in a circle
// the target point sets only the pitch.
constexpr u32 CIRCLE_TURN = 496;

// Guest address of three angle words, X, Y and Z, in the monster's work block.
// actor_angle_to_point gets it first, for the pitch in X; then the handler writes the actor's yaw
// into Y and 0 into Z and passes the same address to actor_move_by_velocity. The two stores must
// stay between the calls, so that the move sees them and not what the first call or an earlier
// frame left there.
inline u32 move_angles() { return kit::add(kit::add(actor(), EM21_MONSTER_WORK), EM21_WORK_MOVE_ANGLES); }
// Guest address of the byte that counts the arrivals left. It is lowered first and tested after,
// and a timeout lowers it just as reaching the point does. With 2, the first arrival goes on to
// another waypoint and the second ends the action. It has to be at least 1 when a run begins,
// since 0 wraps to 255 and the run goes on.
inline u32 pass_count() { return kit::add(kit::add(actor(), EM21_MONSTER_WORK), EM21_WORK_PASS_COUNT); }

// The timer for the new waypoint: 1.5 times its distance at 50 units a frame.
inline void waypoint_timer() {
  // A distance of 1000 gives 30 frames; 350 gives 10.5, cut to 10. A straight run at the minimum
  // speed needs two thirds of that, which leaves the rest for turning. When the time is up, step 1
  // treats it as an arrival, so a monster that cannot get near its point still moves on. The value
  // is stored before the action restarts, and step 0 has no timer store of its own, so step 1
  // counts this one down.
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER,
                kit::trunc_w(steps::horizontal_target_distance(actor()) * 1.5f / 50.0f));
}

}  // namespace
}  // namespace game::em21

// The pitch toward the target into the X angle, the yaw into Y, Z 0, and the move.
#define EM21_PITCHED_MOVE(N)                                                                  \
  ::kit::reg(R_A0) = actor();                                                                 \
  ::kit::reg(R_A1) = ::game::em21::move_angles();                                             \
  ::guest_regs.f[12] = 0.0f;                                                                  \
  ::guest_regs.f[13] = 0.0f;                                                                  \
  KIT_CALL_NOADDR(N##1, ::game::game_task::actor_angle_to_point);                             \
  psp_store_u32(::game::em21::move_angles() + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));     \
  psp_store_u32(::game::em21::move_angles() + 8, 0);                                          \
  ::kit::reg(R_A0) = actor();                                                                 \
  ::kit::reg(R_A1) = ::game::em21::move_angles();                                             \
  KIT_CALL_NOADDR(N##2, ::game::game_task::actor_move_by_velocity)

// A waypoint run's steer and move: the turn toward the target, the pitched move, the area
// effects a and c.
#define EM21_STEER_AND_MOVE(N)                                                                          \
  ::kit::reg(R_A0) = actor();                                                                           \
  ::kit::reg(R_A1) = ::game::em21::RUN_TURN_LIMIT;                                                      \
  ::kit::reg(R_A2) = 0;                                                                                 \
  KIT_CALL_NOADDR(N##0, ::game::game_task::actor_turn_toward_target);                                   \
  EM21_PITCHED_MOVE(N##1);                                                                              \
  ::guest_regs.f[12] = ::game::em21::AREA_EFFECT_SIZE;                                                  \
  KIT_CALL_NOADDR_WITH(N##2, ::game::em21::em21_effect_kind2_with_sound, ::game::em21::steps::actor()); \
  ::guest_regs.f[12] = ::game::em21::AREA_EFFECT_SIZE;                                                  \
  KIT_CALL_NOADDR_WITH(N##3, ::game::em21::em21_effect_kind4, ::game::em21::steps::actor())

// A waypoint run: NEXT_INDEX the waypoint index after an arrival, RESTART the action it restarts.
#define EM21_WAYPOINT_RUN(F, NEXT_INDEX, RESTART)                                                                               \
  KIT_BODY(F) {                                                                                                                 \
    KIT_BEGIN(F);                                                                                                               \
    KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);                                                                         \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                                                        \
    if (step_of(actor()) == 0) {                                                                                                \
      KIT_CALL_NOADDR_WITH(1, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), ::game::em21::steps::STANCE_4, 0); \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 103, 0, 0);                    \
      set_step(actor(), 1);                                                                                                     \
      psp_store_u8(actor() + GAME_ACTOR_LAYER_NUMBER, 0);                                                                       \
      ::game::em21::steps::clear_open_bit(actor());                                                                             \
      psp_store_float(actor() + GAME_ACTOR_VELOCITY, 0.0f);                                                                     \
      psp_store_float(actor() + GAME_ACTOR_LIFT_A, 0.0f);                                                                       \
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_clear_acceleration, ::game::em21::steps::actor());                           \
      if (psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED) <= ::game::em21::RUN_MIN_SPEED) {                                  \
        psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, ::game::em21::RUN_MIN_SPEED);                                       \
      }                                                                                                                         \
    } else if (step_of(actor()) == 1) {                                                                                         \
      if (::game::em21::steps::horizontal_target_distance(actor()) > ::game::em21::ARRIVAL_DISTANCE &&                          \
          !::game::em21::steps::count_ran_out(actor())) {                                                                       \
        goto steer;                                                                                                             \
      }                                                                                                                         \
      psp_store_u8(::game::em21::pass_count(), kit::sub(psp_load_u8(::game::em21::pass_count()), 1) & 0xFF);                    \
      if (psp_load_u8(::game::em21::pass_count()) == 0) {                                                                       \
        set_step(actor(), 2);                                                                                                   \
        KIT_CALL_NOADDR_WITH(4, ::game::em21::em21_end_action_stance4, ::game::em21::steps::actor());                           \
        goto steer;                                                                                                             \
      }                                                                                                                         \
      psp_store_u16(actor() + GAME_ACTOR_CURRENT_INDEX, (NEXT_INDEX) & ::game::em21::WAYPOINT_MASK);                            \
      ::kit::reg(R_A0) = actor();                                                                                               \
      ::kit::reg(R_A1) = kit::add(actor(), GAME_ACTOR_TARGET_POINT);                                                            \
      KIT_CALL_NOADDR(5, ::game::game_task::actor_resolve_target_point);                                                        \
      ::game::em21::waypoint_timer();                                                                                           \
      ::kit::reg(R_A0) = actor();                                                                                               \
      ::kit::reg(R_A1) = 2;                                                                                                     \
      ::kit::reg(R_A2) = (RESTART);                                                                                             \
      KIT_CALL_NOADDR(6, ::game::game_task::actor_change_action_seeded);                                                        \
    steer:                                                                                                                      \
      EM21_STEER_AND_MOVE(7);                                                                                                   \
    }                                                                                                                           \
    KIT_FRAME_CLOSE();                                                                                                          \
    KIT_RETURN();                                                                                                               \
    KIT_END();                                                                                                                  \
  }

// A circle: MOTION and TURN (a u32 added to the yaw a frame) for 132 frames at 40 units a frame.
#define EM21_CIRCLE(F, MOTION, TURN)                                                                                            \
  KIT_BODY(F) {                                                                                                                 \
    KIT_BEGIN(F);                                                                                                               \
    KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);                                                                         \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                                                        \
    if (step_of(actor()) == 1) {                                                                                                \
      if (::game::em21::steps::count_ran_out(actor())) {                                                                        \
        set_step(actor(), 2);                                                                                                   \
        KIT_CALL_NOADDR_WITH(1, ::game::em21::em21_end_action_stance4, ::game::em21::steps::actor());                           \
      }                                                                                                                         \
      psp_store_u32(actor() + GAME_ACTOR_YAW, kit::add(psp_load_u32(actor() + GAME_ACTOR_YAW), (TURN)) & 0xFFFF);               \
      EM21_PITCHED_MOVE(2);                                                                                                     \
    } else if (step_of(actor()) == 0) {                                                                                         \
      set_step(actor(), 1);                                                                                                     \
      ::game::em21::steps::clear_open_bit(actor());                                                                             \
      KIT_CALL_NOADDR_WITH(3, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), ::game::em21::steps::STANCE_4, 0); \
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), MOTION, 0, 0);                 \
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, ::game::em21::CIRCLE_TIME);                                                \
      KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_clear_velocity_acceleration, ::game::em21::steps::actor());                  \
      psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, ::game::em21::CIRCLE_SPEED);                                          \
    }                                                                                                                           \
    KIT_FRAME_CLOSE();                                                                                                          \
    KIT_RETURN();                                                                                                               \
    KIT_END();                                                                                                                  \
  }

namespace game::em21 {

// 0x09d20370 em21_action_waypoint_run_next: action (2, 10): the run on to the next waypoint.
EM21_WAYPOINT_RUN(em21_action_waypoint_run_next, kit::add(psp_load_u16(actor() + GAME_ACTOR_CURRENT_INDEX), 1), 10)

// 0x09d205d0 em21_action_waypoint_run_prev: action (2, 11): the run back to the previous waypoint.
EM21_WAYPOINT_RUN(em21_action_waypoint_run_prev, kit::sub(psp_load_u16(actor() + GAME_ACTOR_CURRENT_INDEX), 1), 11)

// 0x09d20830 em21_action_circle_yaw_up: action (2, 12): motion 114, the yaw growing by 496.
EM21_CIRCLE(em21_action_circle_yaw_up, 114, CIRCLE_TURN)

// 0x09d20928 em21_action_circle_yaw_down: action (2, 13): motion 115, the yaw shrinking by 496.
EM21_CIRCLE(em21_action_circle_yaw_down, 115, kit::neg(CIRCLE_TURN))

}  // namespace game::em21
