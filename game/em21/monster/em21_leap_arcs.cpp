// em21 action handlers of group 3 that throw the monster upward and forward: the leap (one arc,
// its descent limited to 150 frames) and the leap with a hover (a powered climb above the ground
// height, a hover of 60 frames, then the fall); both land on the ground height with a braked
// slide or, with no landing allowed, sink back to the lowest height and hand over to (0, 4).
// Handler frames as in em21_steps.h. Main thread only, while em21 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em21.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em21/monster/em21_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"

namespace game::em21 {
namespace {

using steps::actor;
using steps::set_step;
using steps::step_of;

constexpr u32 STANCE_AIRBORNE = 2;
constexpr u32 WAIT_STEP = 99, END_WAIT_STEP = 98, CLIMB_ENDED_STEP = 97;
constexpr u32 LEAP_TIME = 150, HOVER_TIME = 60;
constexpr f32 LAUNCH_SPEED = 100.0f, GRAVITY = -5.0f;
constexpr f32 CLIMB_START_MIN = 50.0f, CLIMB_MIN = 10.0f, CLIMB_MAX = 30.0f;
constexpr f32 SLIDE_DISTANCE = 1000.0f, SLIDE_FRAMES = 60.0f, SLIDE_HALF_SQUARE = 1800.0f;
constexpr u32 SLIDE_TIME = 60, SLIDE_MOTION = 103, SLIDE_BLEND = 10;
constexpr f32 AREA_EFFECT_SIZE = 8.0f;

inline u32 move_angles() { return kit::add(kit::add(actor(), EM21_MONSTER_WORK), EM21_WORK_MOVE_ANGLES); }
inline f32 height() { return psp_load_float(actor() + GAME_ACTOR_POSITION_Y); }
inline f32 ground() { return psp_load_float(actor() + GAME_ACTOR_REFERENCE_HEIGHT); }
inline f32 lowest() { return psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT); }
inline f32 vy() { return psp_load_float(actor() + GAME_ACTOR_LIFT_A); }
inline void set_vy(f32 v) { psp_store_float(actor() + GAME_ACTOR_LIFT_A, v); }
inline void set_ay(f32 a) { psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 4, a); }
inline void next_step() { set_step(actor(), kit::add(step_of(actor()), 1)); }

// The launch after its calls: up and forward at 100 against gravity, with the handler's limit.
inline void launch_tail(u32 limit) {
  psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, LAUNCH_SPEED);
  set_vy(LAUNCH_SPEED);
  set_ay(GRAVITY);
  psp_store_u32(move_angles(), 0);
  psp_store_u32(move_angles() + 8, 0);
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, limit);
}

// The landing before its calls: onto the ground height in stance 4, the vertical speed stopped.
inline void landing_head() {
  next_step();
  psp_store_float(actor() + GAME_ACTOR_POSITION_Y, ground());
  psp_store_u8(actor() + GAME_ACTOR_GROUND, steps::STANCE_4);
  set_vy(0.0f);
  set_ay(0.0f);
}
// The landing's slide: 1000 units in 60 frames from the forward speed now.
inline void landing_slide() {
  psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT, SLIDE_DISTANCE);
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, SLIDE_TIME);
  psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 8,
                  (SLIDE_DISTANCE - SLIDE_FRAMES * psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED)) / SLIDE_HALF_SQUARE);
}
inline bool slide_over() {
  const f32 left = psp_load_float(actor() + GAME_ACTOR_APPROACH_LEFT) - psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED);
  psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT, left);
  return left <= 0.0f || psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED) <= 0.0f;
}

}  // namespace
}  // namespace game::em21

// The launch with the timer LIMIT.
#define EM21_LAUNCH(N, LIMIT)                                                                                                  \
  set_step(actor(), 1);                                                                                                        \
  ::game::em21::steps::clear_open_bit(actor());                                                                                \
  KIT_CALL_NOADDR_WITH(N##1, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 108, 0, 0);                    \
  KIT_CALL_NOADDR_WITH(N##2, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), ::game::em21::steps::STANCE_4, 0); \
  KIT_CALL_NOADDR_WITH(N##3, ::game::eboot::actor_clear_velocity_acceleration, ::game::em21::steps::actor());                  \
  ::game::em21::launch_tail(LIMIT)

// The move: the yaw into the Y angle (unless REFRESH is false), then the move.
#define EM21_LEAP_MOVE(N)                                                                     \
  psp_store_u32(::game::em21::move_angles() + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));     \
  KIT_CALL_NOADDR_WITH(N, ::game::game_task::actor_move_and_accelerate, actor(), ::game::em21::move_angles())

// The landing, motion 103 with a blend of 10, the slide's deceleration and the area effect b.
#define EM21_LANDING(N)                                                        \
  ::game::em21::landing_head();                                                \
  ::kit::reg(R_A0) = actor();                                                  \
  ::kit::reg(R_A1) = ::game::em21::SLIDE_MOTION;                               \
  ::kit::reg(R_A2) = ::game::em21::SLIDE_BLEND;                                \
  ::kit::reg(R_A3) = 0;                                                        \
  KIT_CALL_NOADDR(N##1, ::game::game_task::actor_set_motion);                  \
  ::game::em21::landing_slide();                                               \
  ::guest_regs.f[12] = ::game::em21::AREA_EFFECT_SIZE;                         \
  KIT_CALL_NOADDR_WITH(N##2, ::game::em21::em21_effect_kind5_with_sound, ::game::em21::steps::actor())

#define EM21_SLIDE(N)                                                                                \
  EM21_LEAP_MOVE(N##1);                                                                              \
  if (::game::em21::slide_over()) {                                                                  \
    ::game::em21::next_step();                                                                       \
    KIT_CALL_NOADDR_WITH(N##2, ::game::em21::em21_end_action_stance4, ::game::em21::steps::actor()); \
  }

// Back to the lowest height and (0, 4) with mode 4, from step 99.
#define EM21_ABANDON(N)                                                              \
  set_step(actor(), ::game::em21::WAIT_STEP);                                        \
  psp_store_float(actor() + GAME_ACTOR_POSITION_Y, ::game::em21::lowest());          \
  MONSTER_CHANGE_ACTION_NOADDR(N, ::game::em21::steps::actor(), 0, 4, 4)

#define EM21_WAIT_99(N)                                                       \
  if (::game::em21::steps::decision_set(actor())) {                           \
    psp_store_float(actor() + GAME_ACTOR_POSITION_Y, ::game::em21::lowest()); \
    MONSTER_CHANGE_ACTION_NOADDR(N, ::game::em21::steps::actor(), 0, 4, 4);   \
  }

namespace game::em21 {

// 0x09d228e0 em21_action_leap: a group-3 action: the leap, the arc (150 frames at most after the
// rise), the landing and the slide.
KIT_BODY(em21_action_leap) {
  KIT_BEGIN(em21_action_leap);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == WAIT_STEP) {
    EM21_WAIT_99(1)
  } else if (step_of(actor()) == 3) {
    EM21_SLIDE(2)
  } else if (step_of(actor()) == 2) {
    EM21_LEAP_MOVE(3);
    if (height() < lowest()) {
      psp_store_float(actor() + GAME_ACTOR_POSITION_Y, lowest());
      set_ay(0.0f);
    }
    if (height() <= ground()) {
      KIT_CALL_NOADDR_WITH(4, ::game::em21::em21_flag20_or_other_area_test, actor(), 0);
      if (reg(R_V0) == 1) {
        EM21_LANDING(5);
        goto done;
      }
    }
    if (steps::count_ran_out(actor())) {
      EM21_ABANDON(6);
    }
  } else if (step_of(actor()) == 1) {
    EM21_LEAP_MOVE(7);
    if (!(height() < ground())) {
      set_step(actor(), 2);
      psp_store_u8(actor() + GAME_ACTOR_GROUND, STANCE_AIRBORNE);
    }
    if (steps::motion_ended(actor())) {
      set_step(actor(), WAIT_STEP);
      KIT_CALL_NOADDR_WITH(8, em21_end_action_stance4, ::game::em21::steps::actor());
    }
  } else if (step_of(actor()) == 0) {
    EM21_LAUNCH(9, LEAP_TIME);
  }
done:
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d231d8 em21_action_leap_hover: a group-3 action: the leap, the climb above the ground
// height, the hover of 60 frames, the fall, the landing and the slide.
KIT_BODY(em21_action_leap_hover) {
  KIT_BEGIN(em21_action_leap_hover);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == WAIT_STEP) {
    EM21_WAIT_99(1)
  } else if (step_of(actor()) == END_WAIT_STEP) {
    if (steps::decision_set(actor())) KIT_CALL_NOADDR_WITH(2, em21_end_action_stance4, ::game::em21::steps::actor());
  } else if (step_of(actor()) == CLIMB_ENDED_STEP) {
    EM21_LEAP_MOVE(3);
    if (height() <= ground()) {
      next_step();
      KIT_CALL_NOADDR_WITH(4, em21_end_action_stance4, ::game::em21::steps::actor());
    }
  } else if (step_of(actor()) == 5) {
    EM21_SLIDE(5)
  } else if (step_of(actor()) == 4) {
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_move_and_accelerate, actor(), ::game::em21::move_angles());
    KIT_CALL_NOADDR_WITH(7, ::game::em21::em21_flag20_or_other_area_test, actor(), 1);
    if (reg(R_V0) == 1) {
      if (height() < ground()) {
        EM21_LANDING(8);
      }
    } else if (height() < lowest()) {
      EM21_ABANDON(9);
    }
  } else if (step_of(actor()) == 3) {
    EM21_LEAP_MOVE(10);
    KIT_CALL_NOADDR_WITH(11, ::game::em21::em21_flag20_or_other_area_test, actor(), 1);
    if (reg(R_V0) == 1) {
      if (vy() < 0.0f) {
        set_vy(0.0f);
        set_ay(0.0f);
      }
    } else if (height() <= lowest()) {
      psp_store_float(actor() + GAME_ACTOR_POSITION_Y, lowest());
      set_vy(0.0f);
      set_ay(0.0f);
    } else {
      set_ay(GRAVITY);
    }
    if (steps::count_ran_out(actor())) {
      set_ay(GRAVITY);
      next_step();
    }
  } else if (step_of(actor()) == 2) {
    EM21_LEAP_MOVE(12);
    if (vy() < CLIMB_MIN) set_vy(CLIMB_MIN);
    if (!(height() < ground() + psp_load_float(actor() + GAME_ACTOR_DEPTH))) {
      if (vy() > CLIMB_MAX) set_vy(CLIMB_MAX);
      next_step();
    }
    if (steps::motion_ended(actor())) set_step(actor(), CLIMB_ENDED_STEP);
  } else if (step_of(actor()) == 1) {
    EM21_LEAP_MOVE(13);
    if (vy() < CLIMB_START_MIN) set_vy(CLIMB_START_MIN);
    if (!(height() < ground())) {
      set_step(actor(), 2);
      psp_store_u8(actor() + GAME_ACTOR_GROUND, STANCE_AIRBORNE);
    }
    if (steps::motion_ended(actor())) {
      set_step(actor(), END_WAIT_STEP);
      KIT_CALL_NOADDR_WITH(14, em21_end_action_stance4, ::game::em21::steps::actor());
    }
  } else if (step_of(actor()) == 0) {
    EM21_LAUNCH(15, HOVER_TIME);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em21
