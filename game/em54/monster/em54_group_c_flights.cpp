// The em54 group C actions of take-off, descent and flight: the take-off on curve set 0, the
// descent to the landing height with its start speed worked out from the height, the hovers, the
// approaches toward the target point, the spin and the turn. All but the take-off keep the height
// at or above the landing height on every call. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em54.h"

#include "game/em54/monster/em54_action_steps.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"

namespace game::em54 {

using kit::reg;
using steps::actor;
using steps::clamp_to_landing_height;
using steps::layer_ended;
using steps::set_air_state;
using steps::set_step;
using steps::step_of;

namespace {

constexpr u32 AIRBORNE = 2;
constexpr f32 DESCENT_SPEED = -10.0f, DESCENT_BRAKE = 0.75f, DESCENT_LIMIT = -200.0f;
constexpr f32 DESCENT_RANGE = 1000.0f;
constexpr u32 TOUCH_DOWN_REQUEST = 1;
constexpr u32 APPROACH_TURN = 256, TURN_STEP = 384, TURN_CALLS = 150;
constexpr f32 NEAR_FRAMES = 10.0f;
constexpr u32 SPIN_STEP = 1365;

inline void clear_side_angles(u32 a) {
  psp_store_u32(a + GAME_ACTOR_PITCH, 0);
  psp_store_u32(a + GAME_ACTOR_ROLL, 0);
}
// The countdown +1044 lowered by one: true while it stays above 0.
inline bool countdown_left(u32 a) {
  psp_store_u32(a + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(a + GAME_ACTOR_STEP_TIMER), 1));
  return kit::as_signed(psp_load_u32(a + GAME_ACTOR_STEP_TIMER)) > 0;
}
// Within ten frames' travel of the target point (a NaN distance counts as far).
inline bool near_target(u32 a, f32 d) { return d <= NEAR_FRAMES * psp_load_float(a + GAME_ACTOR_FORWARD_SPEED); }

}  // namespace

// The end of a handler that keeps the landing height: the clamp, then the frame closed.
#define EM54_CLAMPED_RETURN()             \
  clamp_to_landing_height(actor());       \
  KIT_FRAME_CLOSE();                      \
  KIT_RETURN()

// 0x09d240b0 em54_act_c00: a0 the actor. The take-off: motion 30 first after motion 1, then
// motion 10 on curve set 0, moving along the yaw from its frame 48 (selector 2), the follow-up
// (2, 2) once it has played out.
KIT_BODY(em54_act_c00) {
  KIT_BEGIN(em54_act_c00);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    steps::start(actor(), 0);
    set_air_state(actor(), 0);
    if (steps::motion_is(actor(), 1)) {
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 30, 0, 0);
    } else {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM54_ACTOR(), 10, 0, 0);
      KIT_CALL_NOADDR_WITH(3, em54_move_curves_start, EM54_ACTOR(), 0);
    }
  } else if (step_of(actor()) == 1) {
    if (layer_ended(actor(), 0)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, EM54_ACTOR(), 10, 0, 0);
      KIT_CALL_NOADDR_WITH(5, em54_move_curves_start, EM54_ACTOR(), 0);
    }
  } else if (step_of(actor()) == 2) {
    EM54_FRAME_CROSSED(6, 48.0f);
    if (reg(R_V0) != 0) {
      set_step(actor(), 3);
      steps::set_selector(actor(), AIRBORNE);
      KIT_CALL_NOADDR_WITH(7, em54_move_curves_step, EM54_ACTOR());
    }
  } else if (step_of(actor()) == 3) {
    KIT_CALL_NOADDR_WITH(8, em54_move_curves_step, EM54_ACTOR());
    if (layer_ended(actor(), 0)) {
      set_step(actor(), 4);
      KIT_CALL_NOADDR_WITH(9, ::game::em54::em54_change_action_2, EM54_ACTOR(), 0);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// A descent F: motion 11 from a start speed worked out from the height (the fall-speed loop at
// LOOP keeps the height left in f0 and the speed in f2, and continues at JOIN), braking by 0.75 a
// call to -10.0; at the touch-down motion 17 and camera request 1; the end when it has played
// out (while SHORT_END holds) or at its frame 146.
#define EM54_DESCENT(F, LOOP, JOIN, SHORT_END)                                                              \
  KIT_ENTRIES(F, inner(LOOP), inner(JOIN));                                                                 \
  KIT_BODY(F) {                                                                                             \
    KIT_BEGIN(F);                                                                                           \
    KIT_FRAME_OPEN(::game::em54::steps::VARIANT_FRAME);                                                     \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                        \
    kit::reg(R_S1) = kit::reg(R_A1);                                                                        \
    if (step_of(actor()) == 0) {                                                                            \
      set_step(actor(), 1);                                                                                 \
      steps::set_selector(actor(), AIRBORNE);                                                               \
      steps::clear_starting_bit(actor());                                                                   \
      clear_side_angles(actor());                                                                           \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 11, 0, 0);                 \
      KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, EM54_ACTOR());                      \
      psp_store_float(actor() + GAME_ACTOR_LIFT_A, DESCENT_SPEED);                                          \
      guest_regs.f[0] = psp_load_float(actor() + GAME_ACTOR_POSITION_Y) -                                   \
                        (psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT) + DESCENT_RANGE);               \
      if (guest_regs.f[0] > 0.0f) {                                                                         \
        KIT_LABEL(LOOP);                                                                                    \
        guest_regs.f[2] = DESCENT_SPEED;                                                                    \
        do {                                                                                                \
          guest_regs.f[2] = guest_regs.f[2] - DESCENT_BRAKE;                                                \
          guest_regs.f[0] = guest_regs.f[0] + guest_regs.f[2];                                              \
          psp_store_float(actor() + GAME_ACTOR_LIFT_A, guest_regs.f[2]);                                    \
        } while (!(guest_regs.f[0] <= 0.0f) && !(guest_regs.f[2] < DESCENT_LIMIT));                         \
      }                                                                                                     \
      KIT_LABEL(JOIN);                                                                                      \
      set_air_state(actor(), 0);                                                                            \
      psp_store_u32(actor() + EM54_MONSTER_MOVE_ANGLES, 0);                                                 \
      psp_store_u32(actor() + EM54_MONSTER_MOVE_ANGLES + 8, 0);                                             \
    } else if (step_of(actor()) == 1) {                                                                     \
      EM54_MOVE_ALONG(3, psp_load_u32(actor() + GAME_ACTOR_YAW));                                           \
      if (psp_load_float(actor() + GAME_ACTOR_LIFT_A) < DESCENT_SPEED) {                                    \
        psp_store_float(actor() + GAME_ACTOR_LIFT_A, psp_load_float(actor() + GAME_ACTOR_LIFT_A) + DESCENT_BRAKE); \
      }                                                                                                     \
      if (psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT) >= psp_load_float(actor() + GAME_ACTOR_POSITION_Y)) { \
        psp_store_float(actor() + GAME_ACTOR_LIFT_A, 0.0f);                                                 \
        psp_store_float(actor() + GAME_ACTOR_POSITION_Y, psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT)); \
      }                                                                                                     \
      if (layer_ended(actor(), 0) && psp_load_float(actor() + GAME_ACTOR_LIFT_A) == 0.0f) {                 \
        set_step(actor(), 2);                                                                               \
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, EM54_ACTOR(), 17, 0, 0);               \
        clear_side_angles(actor());                                                                         \
        steps::set_selector(actor(), 0);                                                                    \
        reg(R_A0) = psp_load_u32(CAMERA_PTR);                                                               \
        reg(R_A1) = TOUCH_DOWN_REQUEST;                                                                     \
        reg(R_A2) = actor();                                                                                \
        KIT_CALL_NOADDR(5, eboot::camera_shake_from_actor);                                                 \
        psp_store_float(actor() + GAME_ACTOR_POSITION_Y, psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT)); \
      }                                                                                                     \
    } else if (step_of(actor()) == 2) {                                                                     \
      if (SHORT_END) {                                                                                      \
        if (layer_ended(actor(), 0)) {                                                                      \
          set_step(actor(), 3);                                                                             \
          KIT_CALL_NOADDR_WITH(6, ::game::em54::psp_func_09D211F8, EM54_ACTOR(), 0, 0);                     \
        }                                                                                                   \
      } else {                                                                                              \
        EM54_FRAME_REACHED(7, 146.0f);                                                                      \
        if (reg(R_V0) != 0) {                                                                               \
          set_step(actor(), 3);                                                                             \
          KIT_CALL_NOADDR_WITH(8, ::game::em54::psp_func_09D211F8, EM54_ACTOR(), 0, 0);                     \
        }                                                                                                   \
      }                                                                                                     \
    }                                                                                                       \
    clamp_to_landing_height(actor());                                                                       \
    KIT_FRAME_CLOSE();                                                                                      \
    KIT_RETURN();                                                                                           \
    KIT_END();                                                                                              \
  }

// 0x09d24228 em54_act_c01: a0 the actor, a1 the variant. The descent; variant 0 ends when motion 17
// has played out, any other at its frame 146.
EM54_DESCENT(em54_act_c01, 0x09d242ec, 0x09d24328, steps::variant() == 0)

// 0x09d2a608 em54_act_descend: a0 the actor. The descent from above; it ends when motion 17 has
// played out while +1198 is 0, else at its frame 146.
EM54_DESCENT(em54_act_descend, 0x09d2a6cc, 0x09d2a708, psp_load_u16(actor() + GAME_ACTOR_SIZE_VARIANT) == 0)

// 0x09d244b0 em54_act_c02: a0 the actor. Motion 11 in the air, then the follow-up (2, 2).
KIT_BODY(em54_act_c02) {
  KIT_BEGIN(em54_act_c02);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    steps::start(actor(), AIRBORNE);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 11, 0, 0);
    set_air_state(actor(), 0);
  } else if (step_of(actor()) == 1) {
    if (layer_ended(actor(), 0)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(2, ::game::em54::em54_change_action_2, EM54_ACTOR(), 0);
    }
  }
  EM54_CLAMPED_RETURN();
  KIT_END();
}

// 0x09d24570 em54_act_c03: a0 the actor. Motion 12 with the sideways and vertical speed stopped
// (the forward speed kept), then the follow-up (2, 3).
KIT_BODY(em54_act_c03) {
  KIT_BEGIN(em54_act_c03);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    steps::start(actor(), AIRBORNE);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 12, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_acceleration, EM54_ACTOR());
    psp_store_u32(actor() + GAME_ACTOR_LIFT_A, 0);
    psp_store_u32(actor() + GAME_ACTOR_VELOCITY, 0);
    set_air_state(actor(), 1);
  } else if (step_of(actor()) == 1) {
    if (layer_ended(actor(), 0)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::em54::em54_change_action_2, EM54_ACTOR(), 1);
    }
  }
  EM54_CLAMPED_RETURN();
  KIT_END();
}

// The start of the two approaches: motion 11 in the air with the turn step 256.
#define EM54_APPROACH_START()                                                           \
  steps::start(actor(), AIRBORNE);                                                      \
  psp_store_u32(actor() + EM54_MONSTER_TURN_STEP, APPROACH_TURN);                       \
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 11, 0, 0); \
  set_air_state(actor(), 0)

// The approaches' end: on the countdown's end or near the target point, the speed cleared and
// the follow-up (2, 2).
#define EM54_APPROACH_END(N, DISTANCE)                                                  \
  if (!countdown_left(actor()) || near_target(actor(), (DISTANCE))) {                   \
    set_step(actor(), 2);                                                               \
    KIT_CALL_NOADDR_WITH(N##0, eboot::actor_clear_velocity_acceleration, EM54_ACTOR()); \
    KIT_CALL_NOADDR_WITH(N##1, ::game::em54::em54_change_action_2, EM54_ACTOR(), 0);    \
  }

// 0x09d24640 em54_act_c04: a0 the actor. Motion 11, moving along the yaw while it turns toward
// the target point by the turn step, until within ten frames' travel of it (horizontally) or the
// countdown +1044 runs out; then the follow-up (2, 2).
KIT_BODY(em54_act_c04) {
  KIT_BEGIN(em54_act_c04);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    EM54_APPROACH_START();
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_turn_toward_target, EM54_ACTOR(),
                         psp_load_u16(actor() + EM54_MONSTER_TURN_STEP), 1);
    EM54_MOVE_ALONG(3, psp_load_u32(actor() + GAME_ACTOR_YAW));
    EM54_APPROACH_END(4, steps::horizontal_distance(actor()));
  }
  EM54_CLAMPED_RETURN();
  KIT_END();
}

// 0x09d247a0 em54_act_c05: a0 the actor. Motion 11, moving straight at the target point (its
// direction and pitch taken every call, the yaw untouched) until within ten frames' travel of it
// or the countdown runs out; then the follow-up (2, 2).
KIT_BODY(em54_act_c05) {
  KIT_BEGIN(em54_act_c05);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    EM54_APPROACH_START();
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::yaw_between_points, EM54_ACTOR(),
                         ::kit::add(EM54_ACTOR(), GAME_ACTOR_POSITION),
                         ::kit::add(EM54_ACTOR(), GAME_ACTOR_TARGET_POINT));
    psp_store_u32(actor() + EM54_MONSTER_MOVE_ANGLES + 4, reg(R_V0) & 0xFFFF);
    psp_store_u32(actor() + EM54_MONSTER_MOVE_ANGLES + 8, 0);
    reg(R_A0) = actor();
    reg(R_A1) = kit::add(actor(), EM54_MONSTER_MOVE_ANGLES);
    guest_regs.f[12] = 0.0f;
    guest_regs.f[13] = 0.0f;
    KIT_CALL_NOADDR(3, game_task::actor_angle_to_point);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_move_by_velocity, EM54_ACTOR(),
                         kit::add(actor(), EM54_MONSTER_MOVE_ANGLES));
    EM54_APPROACH_END(5, steps::distance_to_target(actor()));
  }
  EM54_CLAMPED_RETURN();
  KIT_END();
}

// 0x09d248f8 em54_act_c06: a0 the actor. Motion 18 in the air with a turn of -1,365 a call
// between its frames 6 and 54; at its end em54_change_action_2 with kind 2 (no request).
KIT_BODY(em54_act_c06) {
  KIT_BEGIN(em54_act_c06);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::set_selector(actor(), AIRBORNE);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 18, 0, 0);
    steps::clear_starting_bit(actor());
    set_air_state(actor(), 0);
  } else if (step_of(actor()) == 1) {
    EM54_BETWEEN_FRAMES(2, 6.0f, 54.0f, EM54_TURN_BY(kit::neg(SPIN_STEP)));
    if (layer_ended(actor(), 0)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::em54::em54_change_action_2, EM54_ACTOR(), 2);
    }
  }
  EM54_CLAMPED_RETURN();
  KIT_END();
}

// 0x09d24a08 em54_act_c07: a0 the actor. Motion 11 in the air, turning toward the target point by
// 384 a call until turned or for 150 calls; then the follow-up (2, 2).
KIT_BODY(em54_act_c07) {
  KIT_BEGIN(em54_act_c07);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    steps::start(actor(), AIRBORNE);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 11, 0, 0);
    psp_store_u32(actor() + EM54_MONSTER_TURN_STEP, TURN_STEP);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::yaw_between_points, EM54_ACTOR(),
                         ::kit::add(EM54_ACTOR(), GAME_ACTOR_POSITION),
                         ::kit::add(EM54_ACTOR(), GAME_ACTOR_TARGET_POINT));
    psp_store_u16(actor() + GAME_ACTOR_TURN_TARGET, reg(R_V0));
    psp_store_u16(actor() + GAME_ACTOR_TURN_TARGET,
                  kit::sub(psp_load_u16(actor() + GAME_ACTOR_TURN_TARGET), psp_load_u32(actor() + GAME_ACTOR_YAW)) & 0xFFFF);
    set_air_state(actor(), 0);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, TURN_CALLS);
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_turn_toward_target, EM54_ACTOR(),
                         psp_load_u16(actor() + EM54_MONSTER_TURN_STEP), 1);
    if (!countdown_left(actor()) || (reg(R_V0) & 0xFF) != 0) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::em54::em54_change_action_2, EM54_ACTOR(), 0);
    }
  }
  EM54_CLAMPED_RETURN();
  KIT_END();
}

}  // namespace game::em54
