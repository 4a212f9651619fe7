// The em15 group-3 motion pairs, the two leaps under sub-states 15 and 14 with their ground hold,
// and the turning spawn of a class-0x04 object and an em15 task object. The object lives in s0
// across the calls. Main thread only, while em15 is switched in.
#include "game/kit/prelude.h"

#include "kit_gen/em15.h"

#include "game/em15/monster/em15_action_kit.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_monster.h"

namespace game::em15 {
namespace {

using namespace action;

constexpr u32 IN_THE_AIR = 2;
constexpr u32 TURN_PER_FRAME = 512;
constexpr u32 TURNING_SPAWN_MARK = 2;
constexpr u32 SMOOTH_TURN_STEP = 64;
constexpr u32 SPAWN_PARAMETER = 44;

f32 height(u32 object) { return psp_load_float(object + GAME_ACTOR_POSITION_Y); }
f32 ground(u32 object) { return psp_load_float(object + GAME_ACTOR_GROUND_HEIGHT); }

void ground_hold(u32 object) {
  if (height(object) < ground(object)) psp_store_float(object + GAME_ACTOR_POSITION_Y, ground(object));
}

bool layer1_ended(u32 object) { return !layer_plays(object, LAYER1_FLAGS); }

void frame_args(u32 object, f32 frame) {
  reg(R_A0) = kit::add(object, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}

// The yaw word lowered by 512, as a plain 32-bit value.
void turn_back(u32 object) {
  psp_store_u32(object + GAME_ACTOR_YAW, kit::sub(psp_load_u32(object + GAME_ACTOR_YAW), TURN_PER_FRAME));
}

}  // namespace

// Two motions in a row, each to the end of layer 1; TURNS lowers the yaw every frame they play.
#define EM15_MOTION_PAIR(F, FIRST, SECOND, TURNS)                      \
  KIT_BODY(F) {                                                        \
    KIT_BEGIN(F);                                                      \
    KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);                \
    ::game::reg(R_S0) = ::game::reg(R_A0);                             \
    if (step_of(reg(R_S0)) == 0) {                                     \
      begin_action(reg(R_S0), FIRST);                                  \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                 \
    } else if (step_of(reg(R_S0)) == 1) {                              \
      if (TURNS) turn_back(reg(R_S0));                                 \
      if (layer1_ended(reg(R_S0))) {                                   \
        set_step(reg(R_S0), 2);                                        \
        motion_args(reg(R_S0), SECOND);                                \
        KIT_CALL_NOADDR(2, game_task::actor_set_motion);               \
      }                                                                \
    } else if (step_of(reg(R_S0)) == 2) {                              \
      if (TURNS) turn_back(reg(R_S0));                                 \
      if (layer1_ended(reg(R_S0))) {                                   \
        set_step(reg(R_S0), 3);                                        \
        reg(R_A0) = reg(R_S0);                                         \
        KIT_CALL_NOADDR(3, em15_action_end_idle);                      \
      }                                                                \
    }                                                                  \
    KIT_FRAME_RETURN();                                                \
    KIT_END();                                                         \
  }

// 0x09d24350 em15_action_turn_motion43_twice
EM15_MOTION_PAIR(em15_action_turn_motion43_twice, 43, 43, true)

// 0x09d24430 em15_action_motion114_then_115
EM15_MOTION_PAIR(em15_action_motion114_then_115, 114, 115, false)

// The airborne and landing steps of the leaps, from step FLY on: the first sub-state update at
// the take-off frame, then the flight until a curve ends on the ground, motion 107, and idle once
// layer 1 has ended.
#define EM15_LEAP_STEPS(N, FLY, TAKE_OFF)                                                  \
  if (step_of(reg(R_S0)) == FLY) {                                                         \
    frame_args(reg(R_S0), TAKE_OFF);                                                       \
    KIT_CALL_NOADDR(N##1, eboot::animation_frame_window_test);                             \
    if (reg(R_V0) != 0) {                                                                  \
      next_step(reg(R_S0));                                                                \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);                             \
      reg(R_A0) = reg(R_S0);                                                               \
      KIT_CALL_NOADDR(N##2, em15_substate_update);                                         \
    }                                                                                      \
  } else if (step_of(reg(R_S0)) == FLY + 1) {                                              \
    reg(R_A0) = reg(R_S0);                                                                 \
    KIT_CALL_NOADDR(N##3, em15_substate_update);                                           \
    if ((reg(R_V0) & 0xFF) != 0 && height(reg(R_S0)) <= ground(reg(R_S0))) {               \
      set_step(reg(R_S0), FLY + 2);                                                        \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                      \
      motion_args(reg(R_S0), 107);                                                         \
      KIT_CALL_NOADDR(N##4, game_task::actor_set_motion);                                  \
    }                                                                                      \
  } else if (step_of(reg(R_S0)) == FLY + 2 && layer1_ended(reg(R_S0))) {                   \
    set_step(reg(R_S0), FLY + 3);                                                          \
    reg(R_A0) = reg(R_S0);                                                                 \
    KIT_CALL_NOADDR(N##5, em15_action_end_idle);                                           \
  }

// 0x09d244f0 em15_action_leap_substate15
KIT_BODY(em15_action_leap_substate15) {
  KIT_BEGIN(em15_action_leap_substate15);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    begin_action(reg(R_S0), 108);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    args2(reg(R_S0), 15);
    KIT_CALL_NOADDR(2, em15_substate_set);
  } else EM15_LEAP_STEPS(3, 1, 30.0f)
  ground_hold(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24650 em15_action_leap_substate14
// A class-0x04 object at layer-0 frame 2 first; the take-off test follows in every step-1 frame.
KIT_BODY(em15_action_leap_substate14) {
  KIT_BEGIN(em15_action_leap_substate14);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    begin_action(reg(R_S0), 106);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    args2(reg(R_S0), 14);
    KIT_CALL_NOADDR(2, em15_substate_set);
  } else {
    if (step_of(reg(R_S0)) == 1) {
      frame_args(reg(R_S0), 2.0f);
      KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
      if (reg(R_V0) != 0) {
        set_step(reg(R_S0), 2);
        args2(reg(R_S0), 10);
        KIT_CALL_NOADDR(4, game_sub::spawn_class04_on_entity);
      }
      // The take-off test follows whatever the spawn test gave, raising the step as it stands.
      frame_args(reg(R_S0), 78.0f);
      KIT_CALL_NOADDR(5, eboot::animation_frame_window_test);
      if (reg(R_V0) != 0) {
        next_step(reg(R_S0));
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(6, em15_substate_update);
      }
    } else EM15_LEAP_STEPS(7, 2, 78.0f)
  }
  ground_hold(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d247f0 em15_action_turn_and_spawn_task_object
// Motion 3 turning to the target for the budget: a class-0x04 object at layer-0 frame 2, an em15
// task object at frame 100; a turn that reports done ends the action at once.
KIT_BODY(em15_action_turn_and_spawn_task_object) {
  KIT_BEGIN(em15_action_turn_and_spawn_task_object);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  psp_store_u8(reg(R_S0) + EM15_MONSTER_SOUND_COUNTDOWN, TURNING_SPAWN_MARK);
  if (step_of(reg(R_S0)) == 0) {
    begin_action(reg(R_S0), 3);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) <= 3) {
    if (step_of(reg(R_S0)) == 1) {
      frame_args(reg(R_S0), 2.0f);
      KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
      if (reg(R_V0) != 0) {
        set_step(reg(R_S0), 2);
        args2(reg(R_S0), 11);
        KIT_CALL_NOADDR(3, game_sub::spawn_class04_on_entity);
      }
    }
    if (step_of(reg(R_S0)) <= 2) {
      frame_args(reg(R_S0), 100.0f);
      KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
      if (reg(R_V0) != 0) {
        next_step(reg(R_S0));
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
        reg(R_A1) = reg(R_S0);
        reg(R_A2) = SPAWN_PARAMETER;
        KIT_CALL_NOADDR(5, game_task::spawn_task_object_em15);
      }
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SMOOTH_TURN_STEP;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(6, game_task::actor_approach_step);
    if ((reg(R_V0) & 0xFF) == 1) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 1);
    if (!timer_running(reg(R_S0))) {
      set_step(reg(R_S0), 4);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(7, em15_action_end_idle);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em15
