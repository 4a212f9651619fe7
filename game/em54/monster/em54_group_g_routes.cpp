// The em54 group G climb-outs and fixed routes: the climb-out through its step table (motions 73,
// 62 and 10, the lift-off, the climb to 20000.0 and the straight flight), the same climb without
// the motions, and the two fixed routes at the area's points that end on a progress flag.
// Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em54.h"

#include "game/em54/monster/em54_action_steps.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"

namespace game::em54 {

using kit::reg;
using steps::layer_ended;
using steps::set_step;
using steps::step_of;

namespace {

constexpr u32 AIRBORNE = 2;
constexpr u32 CLIMB_OUT_STEPS = 7, ROUTE_A_STEPS = 7, ROUTE_B_STEPS = 8;
constexpr u32 LIFT_OFF_TURN = 256;
constexpr f32 LIFT_SPEED = 10.0f, CLIMB_GAIN = 0.75f, CLIMB_LIMIT = 30.0f, CLIMB_ABOVE = 500.0f;
constexpr f32 CLIMB_TOP = 20000.0f, CRUISE_SPEED = 10.0f;
constexpr f32 NEAR_ROUTE_POINT = 100.0f;
constexpr u32 ROUTE_A_FLAG = 334, ROUTE_B_FLAG = 335;

inline bool near_route_point(u32 a) { return steps::horizontal_distance(a) <= NEAR_ROUTE_POINT; }
inline void marks(u32 a) { steps::script_marks(a, steps::SCRIPT_MARK); }

}  // namespace

#undef EM54_ACTOR
#define EM54_ACTOR() ::kit::reg(R_S1)

// The lift-off: motion 11 rising at 10.0, the status cleared.
#define EM54_LIFT_OFF(N)                                                                   \
  psp_store_u32(EM54_ACTOR() + EM54_MONSTER_TURN_STEP, LIFT_OFF_TURN);                     \
  KIT_CALL_NOADDR_WITH(N##0, ::game::game_task::actor_set_motion, EM54_ACTOR(), 11, 0, 0); \
  steps::set_air_state(EM54_ACTOR(), 0);                                                   \
  KIT_CALL_NOADDR_WITH(N##1, eboot::actor_clear_velocity_acceleration, EM54_ACTOR());      \
  psp_store_float(EM54_ACTOR() + GAME_ACTOR_LIFT_A, LIFT_SPEED);                           \
  reg(R_A0) = EM54_ACTOR();                                                                \
  reg(R_A1) = 0;                                                                           \
  reg(R_A2) = 0;                                                                           \
  KIT_CALL_NOADDR(N##2, game_task::actor_set_status)

// The climb: the move by the angle triple, the upward speed raised by 0.75 (to 30.25) while more
// than 500.0 above the landing height; at 20000.0 the step on and the cruise at 10.0 forward.
#define EM54_CLIMB(N)                                                                                 \
  KIT_CALL_NOADDR_WITH(N##0, game_task::actor_move_by_velocity, EM54_ACTOR(),                         \
                       kit::add(EM54_ACTOR(), GAME_ACTOR_PITCH));                                     \
  if (psp_load_float(EM54_ACTOR() + GAME_ACTOR_POSITION_Y) >                                          \
          psp_load_float(EM54_ACTOR() + GAME_ACTOR_GROUND_HEIGHT) + CLIMB_ABOVE &&                   \
      psp_load_float(EM54_ACTOR() + GAME_ACTOR_LIFT_A) < CLIMB_LIMIT) {                               \
    psp_store_float(EM54_ACTOR() + GAME_ACTOR_LIFT_A, psp_load_float(EM54_ACTOR() + GAME_ACTOR_LIFT_A) + CLIMB_GAIN); \
  }                                                                                                   \
  if (psp_load_float(EM54_ACTOR() + GAME_ACTOR_POSITION_Y) >= CLIMB_TOP) {                            \
    EM54_ADVANCE();                                                                                   \
    KIT_CALL_NOADDR_WITH(N##1, eboot::actor_clear_velocity_acceleration, EM54_ACTOR());               \
    psp_store_float(EM54_ACTOR() + GAME_ACTOR_FORWARD_SPEED, CRUISE_SPEED);                           \
  }

// 0x09d289c0 em54_act_g00: a0 the actor. The climb-out through its step table: motion 73, motion
// 62 at its frame 104, motion 10 on curve set 0 at its end, the curves from its frame 48 on, the
// lift-off at its end, the climb, the straight flight; the height kept at or above the landing
// height (the finish 0x09d28c14 loads it into f0 for the clamp 0x09d28c18).
KIT_ENTRIES(em54_act_g00, inner(0x09d28a0c), inner(0x09d28a40), inner(0x09d28a84), inner(0x09d28ac4),
            inner(0x09d28b04), inner(0x09d28b74), inner(0x09d28c0c), inner(0x09d28c14), inner(0x09d28c18));
KIT_BODY(em54_act_g00) {
  KIT_BEGIN(em54_act_g00);
  EM54_TABLE_HEAD(marks(reg(R_A0)), EM54_CLIMB_OUT_STEPS, CLIMB_OUT_STEPS, climb_finish);

  KIT_LABEL(0x09d28a0c);  // motion 73
  EM54_ADVANCE();
  steps::set_selector(EM54_ACTOR(), 0);
  steps::clear_starting_bit(EM54_ACTOR());
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 73, 0, 0);
  steps::set_air_state(EM54_ACTOR(), 0);
  goto climb_finish;

  KIT_LABEL(0x09d28a40);  // motion 62 at frame 104
  EM54_FRAME_CROSSED(2, 104.0f);
  if (reg(R_V0) != 0) {
    EM54_ADVANCE();
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, EM54_ACTOR(), 62, 0, 0);
  }
  goto climb_finish;

  KIT_LABEL(0x09d28a84);  // motion 10 on curve set 0
  if (layer_ended(EM54_ACTOR(), 0)) {
    EM54_ADVANCE();
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, EM54_ACTOR(), 10, 0, 0);
    KIT_CALL_NOADDR_WITH(5, em54_move_curves_start, EM54_ACTOR(), 0);
  }
  goto climb_finish;

  KIT_LABEL(0x09d28ac4);  // the curves from frame 48
  EM54_FRAME_CROSSED(6, 48.0f);
  if (reg(R_V0) != 0) {
    EM54_ADVANCE();
    steps::set_selector(EM54_ACTOR(), AIRBORNE);
    KIT_CALL_NOADDR_WITH(7, em54_move_curves_step, EM54_ACTOR());
  }
  goto climb_finish;

  KIT_LABEL(0x09d28b04);  // the curves, then the lift-off
  KIT_CALL_NOADDR_WITH(8, em54_move_curves_step, EM54_ACTOR());
  if (layer_ended(EM54_ACTOR(), 0)) {
    EM54_ADVANCE();
    EM54_LIFT_OFF(9);
  }
  goto climb_finish;

  KIT_LABEL(0x09d28b74);  // the climb
  EM54_CLIMB(10);
  goto climb_finish;

  KIT_LABEL(0x09d28c0c);  // the straight flight
  KIT_CALL_NOADDR_WITH(11, game_task::actor_move_by_velocity, EM54_ACTOR(),
                       kit::add(EM54_ACTOR(), GAME_ACTOR_PITCH));

  EM54_TABLE_CLAMP_TAIL(climb_finish, 0x09d28c14, climb_clamp, 0x09d28c18);
  KIT_END();
}

// 0x09d28c48 em54_act_g01: a0 the actor. The lift-off, the climb and the straight flight of the
// climb-out without its motions; the height kept at or above the landing height.
KIT_BODY(em54_act_g01) {
  KIT_BEGIN(em54_act_g01);
  KIT_FRAME_OPEN(steps::TABLE_LAYOUT);
  reg(R_S1) = reg(R_A0);
  marks(EM54_ACTOR());
  if (step_of(EM54_ACTOR()) == 0) {
    set_step(EM54_ACTOR(), 1);
    steps::clear_starting_bit(EM54_ACTOR());
    steps::set_selector(EM54_ACTOR(), AIRBORNE);
    EM54_LIFT_OFF(1);
  } else if (step_of(EM54_ACTOR()) == 1) {
    EM54_CLIMB(2);
  } else if (step_of(EM54_ACTOR()) == 2) {
    KIT_CALL_NOADDR_WITH(3, game_task::actor_move_by_velocity, EM54_ACTOR(),
                         kit::add(EM54_ACTOR(), GAME_ACTOR_PITCH));
  }
  steps::clamp_to_landing_height(EM54_ACTOR());
  KIT_FRAME_RETURN();
  KIT_END();
}

// The flag end: at the motion's end and with progress flag FLAG set, the step on, the marks
// cleared and the action end.
#define EM54_FLAG_END(N, FLAG)                                                         \
  if (layer_ended(EM54_ACTOR(), 0)) {                                                  \
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                          \
    reg(R_A1) = (FLAG);                                                                \
    KIT_CALL_NOADDR(N##0, eboot::progress_flag_test);                                  \
    if (steps::low_byte_is_1(reg(R_V0))) {                                             \
      EM54_ADVANCE();                                                                  \
      steps::script_marks(EM54_ACTOR(), 0);                                            \
      KIT_CALL_NOADDR_WITH(N##1, ::game::em54::psp_func_09D211F8, EM54_ACTOR(), 0, 0); \
    }                                                                                  \
  }

// 0x09d28dc0 em54_act_g02: a0 the actor. The first fixed route: motion 1 at its first stand point
// for 270 calls, motion 2 toward two target points in turn (within 100.0 or 1,800 calls each),
// motions 34, 32 (facing 0x3000) and 31, the end on progress flag 334.
KIT_ENTRIES(em54_act_g02, inner(0x09d28e04), inner(0x09d28e94), inner(0x09d28ecc), inner(0x09d28fb8),
            inner(0x09d29054), inner(0x09d2908c), inner(0x09d290c0), inner(0x09d29118), inner(0x09d2911c));
KIT_BODY(em54_act_g02) {
  KIT_BEGIN(em54_act_g02);
  EM54_TABLE_HEAD(marks(reg(R_A0)), EM54_ROUTE_A_STEPS, ROUTE_A_STEPS, route_a_finish);

  KIT_LABEL(0x09d28e04);  // the first stand point
  EM54_SCRIPT_START(12, 0, 1);
  psp_store_u32(EM54_ACTOR() + GAME_ACTOR_STEP_TIMER, 270);
  KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, EM54_ACTOR());
  steps::place(EM54_ACTOR(), 9344.0f, 305.0f, 9973.0f, 0xA400);
  steps::aim(EM54_ACTOR(), 8061.0f, 314.0f, 8920.0f);
  goto route_a_finish;

  KIT_LABEL(0x09d28e94);  // the stand
  if (steps::counted_out(EM54_ACTOR())) {
    EM54_ADVANCE();
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, EM54_ACTOR(), 2, 0, 0);
    psp_store_u32(EM54_ACTOR() + GAME_ACTOR_STEP_TIMER, 1800);
  }
  goto route_a_finish;

  KIT_LABEL(0x09d28ecc);  // toward the first target point
  if (steps::counted_out(EM54_ACTOR()) || near_route_point(EM54_ACTOR())) {
    EM54_ADVANCE();
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, EM54_ACTOR(), 2, 0, 0);
    psp_store_u32(EM54_ACTOR() + GAME_ACTOR_STEP_TIMER, 1800);
    steps::place(EM54_ACTOR(), 12338.0f, 291.0f, 11023.0f, 0xB000);
    steps::aim(EM54_ACTOR(), 9100.0f, 310.0f, 9683.0f);
  }
  goto route_a_finish;

  KIT_LABEL(0x09d28fb8);  // toward the second target point
  if (steps::counted_out(EM54_ACTOR()) || near_route_point(EM54_ACTOR())) {
    EM54_ADVANCE();
    KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, EM54_ACTOR(), 34, 0, 0);
  }
  goto route_a_finish;

  KIT_LABEL(0x09d29054);  // motion 32, facing 0x3000
  if (layer_ended(EM54_ACTOR(), 0)) {
    EM54_ADVANCE();
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, EM54_ACTOR(), 32, 0, 0);
    psp_store_u32(EM54_ACTOR() + GAME_ACTOR_YAW, 0x3000);
  }
  goto route_a_finish;

  KIT_LABEL(0x09d2908c);  // motion 31
  if (layer_ended(EM54_ACTOR(), 0)) {
    EM54_ADVANCE();
    KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, EM54_ACTOR(), 31, 0, 0);
  }
  goto route_a_finish;

  KIT_LABEL(0x09d290c0);  // the end on the flag
  EM54_FLAG_END(8, ROUTE_A_FLAG);

  KIT_LABEL(0x09d29118);
  EM54_TABLE_RETURN_TAIL(route_a_finish, 0x09d2911c);
  KIT_END();
}

// 0x09d29128 em54_act_g03: a0 the actor. The second fixed route: motion 11 3000.0 below its target
// height for 300 calls, the rise by its velocity to that height, a hold of 170 calls at the
// second point, motion 17 at the third point, motions 60, 60 and 31 from its frames 146, 170 and
// 200, the end on progress flag 335.
KIT_ENTRIES(em54_act_g03, inner(0x09d29174), inner(0x09d29204), inner(0x09d29224), inner(0x09d29280),
            inner(0x09d292d4), inner(0x09d2931c), inner(0x09d29360), inner(0x09d293a4), inner(0x09d293fc),
            inner(0x09d29400));
KIT_BODY(em54_act_g03) {
  KIT_BEGIN(em54_act_g03);
  EM54_TABLE_HEAD(marks(reg(R_A0)), EM54_ROUTE_B_STEPS, ROUTE_B_STEPS, route_b_finish);

  KIT_LABEL(0x09d29174);  // below the target height
  EM54_SCRIPT_START(12, AIRBORNE, 11);
  psp_store_u32(EM54_ACTOR() + GAME_ACTOR_STEP_TIMER, 300);
  steps::set_air_state(EM54_ACTOR(), 0);
  KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, EM54_ACTOR());
  psp_store_float(EM54_ACTOR() + GAME_ACTOR_LIFT_A, LIFT_SPEED);
  steps::place(EM54_ACTOR(), 9947.0f, -3000.0f, 8326.0f, 0x8000);
  steps::aim(EM54_ACTOR(), 9947.0f, 0.0f, 8326.0f);
  goto route_b_finish;

  KIT_LABEL(0x09d29204);  // the wait
  if (steps::counted_out(EM54_ACTOR())) EM54_ADVANCE();
  goto route_b_finish;

  KIT_LABEL(0x09d29224);  // the rise
  KIT_CALL_NOADDR_WITH(3, game_task::actor_move_by_velocity, EM54_ACTOR(),
                       kit::add(EM54_ACTOR(), GAME_ACTOR_PITCH));
  if (psp_load_float(EM54_ACTOR() + GAME_ACTOR_POSITION_Y) >= psp_load_float(EM54_ACTOR() + GAME_ACTOR_TARGET_Y)) {
    EM54_ADVANCE();
    psp_store_u32(EM54_ACTOR() + GAME_ACTOR_STEP_TIMER, 170);
    steps::place(EM54_ACTOR(), 9749.0f, 0.0f, 8665.0f, 0x8000);
  }
  goto route_b_finish;

  KIT_LABEL(0x09d29280);  // the hold, then motion 17 at the third point
  if (steps::counted_out(EM54_ACTOR())) {
    EM54_ADVANCE();
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, EM54_ACTOR(), 17, 0, 0);
    steps::place(EM54_ACTOR(), 9855.0f, 0.0f, 4996.0f, 0x8000);
  }
  goto route_b_finish;

  KIT_LABEL(0x09d292d4);  // motion 60 from frame 146
  EM54_FRAME_REACHED(5, 146.0f);
  if (reg(R_V0) != 0) {
    EM54_ADVANCE();
    steps::set_selector(EM54_ACTOR(), 0);
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, EM54_ACTOR(), 60, 0, 100);
  }
  goto route_b_finish;

  KIT_LABEL(0x09d2931c);  // motion 60 again from frame 170
  EM54_FRAME_REACHED(7, 170.0f);
  if (reg(R_V0) != 0) {
    EM54_ADVANCE();
    KIT_CALL_NOADDR_WITH(8, ::game::game_task::actor_set_motion, EM54_ACTOR(), 60, 0, 100);
  }
  goto route_b_finish;

  KIT_LABEL(0x09d29360);  // motion 31 from frame 200
  EM54_FRAME_REACHED(9, 200.0f);
  if (reg(R_V0) != 0) {
    EM54_ADVANCE();
    KIT_CALL_NOADDR_WITH(10, ::game::game_task::actor_set_motion, EM54_ACTOR(), 31, 0, 0);
  }
  goto route_b_finish;

  KIT_LABEL(0x09d293a4);  // the end on the flag
  EM54_FLAG_END(11, ROUTE_B_FLAG);

  KIT_LABEL(0x09d293fc);
  EM54_TABLE_RETURN_TAIL(route_b_finish, 0x09d29400);
  KIT_END();
}

#undef EM54_ACTOR
#define EM54_ACTOR() ::game::em54::steps::actor()

}  // namespace game::em54
