// em21 action handlers of group 2 that throw the monster on a ballistic arc (the leap-glide and
// the wind-up jump, plain or aimed at the target point) and, coming down, either glide it onto
// the ground height with a braked slide or let it sink to the lowest height and hand over to
// action (0, 4); and the query whether an object owns a class-22 object of variant 1. Handler
// frames as in em21_steps.h; the wind-up jump keeps its aim flag in s1 (s1 at +4). Main thread
// only, while em21 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em21.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em21/monster/em21_steps.h"
#include "game/game_task/action_dispatch/area_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"
#include "game_records/game_sub/managed_object.h"

namespace game::em21 {
namespace {

using steps::actor;
using steps::set_step;
using steps::step_of;

constexpr u32 STANCE_AIRBORNE = 2;
constexpr u32 WAIT_STEP = 99;
constexpr u32 LOW_CEILING_AREA = 82;
constexpr f32 LOW_CEILING_SPEED = 100.0f;
constexpr f32 GRAVITY = -4.0f;
constexpr f32 GLIDE_SPEED_Y = 130.0f, GLIDE_SPEED_Z = 70.0f;
constexpr f32 JUMP_SPEED_Y = 50.0f, JUMP_SPEED_Z = 100.0f;
constexpr f32 AIMED_FRAMES = 60.0f;
constexpr f32 SLIDE_DISTANCE = 1000.0f, SLIDE_FRAMES = 60.0f, SLIDE_HALF_SQUARE = 1800.0f;
constexpr u32 SLIDE_TIME = 60;
constexpr u32 SLIDE_MOTION = 103, SLIDE_BLEND = 10;
constexpr f32 AREA_EFFECT_SIZE = 8.0f;
constexpr u32 CLASS22 = 22, CLASS22_VARIANT = 1;

inline u32 move_angles() { return kit::add(kit::add(actor(), EM21_MONSTER_WORK), EM21_WORK_MOVE_ANGLES); }
inline bool coming_down() { return psp_load_float(actor() + GAME_ACTOR_LIFT_A) < 0.0f; }
inline f32 height() { return psp_load_float(actor() + GAME_ACTOR_POSITION_Y); }
inline f32 ground_height() { return psp_load_float(actor() + GAME_ACTOR_REFERENCE_HEIGHT); }
inline f32 lowest_height() { return psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT); }

// The glide's ground contact, before its calls: step on, onto the ground height in stance 4,
// vertical speed stopped.
inline void glide_contact() {
  set_step(actor(), kit::add(step_of(actor()), 1));
  psp_store_float(actor() + GAME_ACTOR_POSITION_Y, ground_height());
  psp_store_u8(actor() + GAME_ACTOR_GROUND, steps::STANCE_4);
  psp_store_float(actor() + GAME_ACTOR_LIFT_A, 0.0f);
  psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 4, 0.0f);
}

// The slide: DISTANCE to go in 60 frames from the current forward speed.
inline void slide_start(f32 distance) {
  psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT, distance);
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, SLIDE_TIME);
  psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 8,
                  (psp_load_float(actor() + GAME_ACTOR_APPROACH_LEFT) -
                   SLIDE_FRAMES * psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED)) / SLIDE_HALF_SQUARE);
}

// The slide's distance after this frame's move: true when it has ended.
inline bool slide_over() {
  const f32 left = psp_load_float(actor() + GAME_ACTOR_APPROACH_LEFT) - psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED);
  psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT, left);
  return left <= 0.0f || psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED) <= 0.0f;
}

}  // namespace
}  // namespace game::em21

// The move: the yaw into the Y angle, then the move with the acceleration.
#define EM21_ARC_MOVE(N)                                                                      \
  psp_store_u32(::game::em21::move_angles() + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));     \
  ::kit::reg(R_A0) = actor();                                                                 \
  ::kit::reg(R_A1) = ::game::em21::move_angles();                                             \
  KIT_CALL_NOADDR(N, ::game::game_task::actor_move_and_accelerate)

#define EM21_AREA_EFFECT_B(N)                                  \
  ::guest_regs.f[12] = ::game::em21::AREA_EFFECT_SIZE;         \
  KIT_CALL_NOADDR_WITH(N, ::game::em21::em21_effect_kind5_with_sound, ::game::em21::steps::actor())

// The glide start with the slide DISTANCE (a frame below the ground height only).
#define EM21_GLIDE_START(N, DISTANCE)                                                              \
  if (::game::em21::height() < ::game::em21::ground_height()) {                                    \
    ::game::em21::glide_contact();                                                                 \
    ::kit::reg(R_A0) = actor();                                                                    \
    ::kit::reg(R_A1) = ::game::em21::SLIDE_MOTION;                                                 \
    ::kit::reg(R_A2) = ::game::em21::SLIDE_BLEND;                                                  \
    ::kit::reg(R_A3) = 0;                                                                          \
    KIT_CALL_NOADDR(N##1, ::game::game_task::actor_set_motion);                                    \
    ::game::em21::slide_start(DISTANCE);                                                           \
    EM21_AREA_EFFECT_B(N##2);                                                                      \
  }

// Coming down to the lowest height: step 99 and action (0, 4) with mode 4.
#define EM21_COME_DOWN(N)                                                            \
  if (::game::em21::height() < ::game::em21::lowest_height()) {                      \
    set_step(actor(), ::game::em21::WAIT_STEP);                                      \
    psp_store_float(actor() + GAME_ACTOR_POSITION_Y, ::game::em21::lowest_height()); \
    MONSTER_CHANGE_ACTION_NOADDR(N, ::game::em21::steps::actor(), 0, 4, 4);          \
  }

// Step 99: the hand-over repeated while the decision byte is set.
#define EM21_WAIT_99(N)                                                              \
  if (::game::em21::steps::decision_set(actor())) {                                  \
    psp_store_float(actor() + GAME_ACTOR_POSITION_Y, ::game::em21::lowest_height()); \
    MONSTER_CHANGE_ACTION_NOADDR(N, ::game::em21::steps::actor(), 0, 4, 4);          \
  }

// The slide step: the move, the distance, and at its end the next step and the stance-4 end.
#define EM21_SLIDE(N)                                                                                \
  EM21_ARC_MOVE(N##1);                                                                               \
  if (::game::em21::slide_over()) {                                                                  \
    set_step(actor(), kit::add(step_of(actor()), 1));                                                \
    KIT_CALL_NOADDR_WITH(N##2, ::game::em21::em21_end_action_stance4, ::game::em21::steps::actor()); \
  }

namespace game::em21 {

// 0x09d20a20 em21_action_leap_glide: action (2, 14): the leap (aimed at the target point's height
// when a target is set, lower in area 82), the arc, then the glide or the sink to action (0, 4).
// An aimed leap with no distance left to the target has no finite start speed: it keeps the
// plain one.
KIT_BODY(em21_action_leap_glide) {
  KIT_BEGIN(em21_action_leap_glide);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == WAIT_STEP) {
    EM21_WAIT_99(1)
  } else if (step_of(actor()) == 2) {
    EM21_SLIDE(2)
  } else if (step_of(actor()) == 1) {
    EM21_ARC_MOVE(3);
    if (!(height() < ground_height())) {
      if (psp_load_u8(actor() + GAME_ACTOR_GROUND) == steps::STANCE_4) {
        EM21_AREA_EFFECT_B(4);
      }
      psp_store_u8(actor() + GAME_ACTOR_GROUND, STANCE_AIRBORNE);
    }
    if (coming_down()) {
      KIT_CALL_NOADDR_WITH(5, ::game::em21::em21_flag20_or_other_area_test, actor(), 1);
      if ((reg(R_V0) & 0xFF) == 1) {
        EM21_GLIDE_START(6, SLIDE_DISTANCE)
      } else {
        EM21_COME_DOWN(7)
      }
    }
  } else if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(8, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), steps::STANCE_4, 0);
    KIT_CALL_NOADDR_WITH(9, eboot::actor_clear_velocity_acceleration, ::game::em21::steps::actor());
    KIT_CALL_NOADDR_WITH(10, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 119, 0, 0);
    psp_store_float(actor() + GAME_ACTOR_LIFT_A, GLIDE_SPEED_Y);
    psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, GLIDE_SPEED_Z);
    psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 4, GRAVITY);
    if (psp_load_u8(actor() + GAME_ACTOR_APPROACH) != 0) {
      const f32 t = psp_load_float(actor() + GAME_ACTOR_APPROACH_LEFT) / psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED);
      if (t != 0.0f) {
        const f32 rise = psp_load_float(actor() + GAME_ACTOR_TARGET_Y) - height();
        psp_store_float(actor() + GAME_ACTOR_LIFT_A,
                        rise / t - (psp_load_float(actor() + GAME_ACTOR_ACCELERATION + 4) * t) / 2.0f);
      }
    }
    if (game_task::area_id_canonical(psp_load_u16(actor() + GAME_ACTOR_AREA)) == LOW_CEILING_AREA &&
        psp_load_float(actor() + GAME_ACTOR_LIFT_A) > LOW_CEILING_SPEED) {
      psp_store_float(actor() + GAME_ACTOR_LIFT_A, LOW_CEILING_SPEED);
    }
    psp_store_u32(move_angles(), 0);
    psp_store_u32(move_angles() + 8, 0);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d20ec0 em21_action_windup_jump: actions (2, 16) (a1 = 0) and (2, 26) (a1 = 1, aimed):
// motion 120, the jump (aimed to come down at the target point after 60 frames), the arc, then
// the glide or the sink to action (0, 4).
KIT_BODY(em21_action_windup_jump) {
  KIT_BEGIN(em21_action_windup_jump);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_S1_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (step_of(actor()) == WAIT_STEP) {
    EM21_WAIT_99(1)
  } else if (step_of(actor()) == 3) {
    EM21_SLIDE(2)
  } else if (step_of(actor()) == 2) {
    psp_store_u32(move_angles(), 0);
    psp_store_u32(move_angles() + 8, 0);
    EM21_ARC_MOVE(3);
    if (height() <= ground_height()) psp_store_u8(actor() + GAME_ACTOR_GROUND, steps::STANCE_4);
    if (coming_down()) {
      KIT_CALL_NOADDR_WITH(4, ::game::em21::em21_flag20_or_other_area_test, actor(), reg(R_S1) != 0 ? 0 : 1);
      if ((reg(R_V0) & 0xFF) == 1) {
        EM21_GLIDE_START(5, reg(R_S1) == 1 ? 0.0f : SLIDE_DISTANCE)
      } else {
        EM21_COME_DOWN(6)
      }
    }
  } else if (step_of(actor()) == 1) {
    if (steps::motion_ended(actor())) {
      set_step(actor(), 2);
      psp_store_u8(actor() + GAME_ACTOR_GROUND, STANCE_AIRBORNE);
      KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 119, 0, 0);
      psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 4, GRAVITY);
      if (reg(R_S1) == 1) {
        psp_store_float(actor() + GAME_ACTOR_LIFT_A,
                        psp_load_float(actor() + GAME_ACTOR_ACCELERATION + 4) * -0.5f * AIMED_FRAMES);
        psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, steps::horizontal_target_distance(actor()) / AIMED_FRAMES);
      } else {
        psp_store_float(actor() + GAME_ACTOR_LIFT_A, JUMP_SPEED_Y);
        psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, JUMP_SPEED_Z);
      }
    }
  } else if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(8, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), 0, 0);
    KIT_CALL_NOADDR_WITH(9, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 120, 0, 0);
    KIT_CALL_NOADDR_WITH(10, eboot::actor_clear_velocity_acceleration, ::game::em21::steps::actor());
    if (reg(R_S1) == 1) {
      reg(R_A0) = actor();
      reg(R_A1) = kit::add(actor(), GAME_ACTOR_POSITION);
      reg(R_A2) = kit::add(actor(), GAME_ACTOR_TARGET_POINT);
      KIT_CALL_NOADDR(11, game_task::yaw_between_points);
      psp_store_u32(actor() + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d21298 em21_has_owned_class22_object: a1 the owner; v0 = 1 when a class-22 object of
// variant 1 owned by it is on the managed-object list (walked from its tail), else 0. The loop
// (0x09d212b0) keeps the owner in s1 and the count in s0 (frame: s1 +4, s0 +8, ra +12).
constexpr kit::frame_layout FRAME_STEPS_FRAME_RA_S0_S1{
    steps::FRAME, {{R_RA, steps::RA_SLOT}, {R_S0, steps::S0_SLOT}, {R_S1, 4}}};
KIT_ENTRIES(em21_has_owned_class22_object, inner(0x09d212b0));
KIT_BODY(em21_has_owned_class22_object) {
  KIT_BEGIN(em21_has_owned_class22_object);
  KIT_FRAME_OPEN(FRAME_STEPS_FRAME_RA_S0_S1);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = 0;
  KIT_LABEL(0x09d212b0);
  for (;;) {
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, game_sub::managed_objects_nth);
    if (reg(R_V0) == 0) break;
    if (kit::srl(psp_load_u32(reg(R_V0) + MANAGED_OBJECT_ID), 24) == CLASS22 &&
        psp_load_u8(reg(R_V0) + MANAGED_OBJECT_VARIANT) == CLASS22_VARIANT &&
        psp_load_u32(reg(R_V0) + MANAGED_OBJECT_OWNER) == reg(R_S1)) {
      reg(R_V0) = 1;
      break;
    }
    reg(R_S0) = kit::add(reg(R_S0), 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em21
