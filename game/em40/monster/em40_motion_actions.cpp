// The em40 motion actions of groups 3 and 4: the turned, spinning and bare motions of group 3,
// the single and held motions of group 4, the two falls that end on the ground, and the second
// entry into the action finish. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em40/em40_monster.h"

namespace game::em40 {

using kit::reg;
using forms::step_of;
using forms::set_step;

namespace {

constexpr u32 TURN_TOLERANCE = 3640;
constexpr u32 SPIN_STEP = 512;
constexpr u32 HOLD_CALLS = 120;
constexpr f32 FALL_SPEED = -50.0f, FALL_ACCELERATION = -10.0f;
constexpr u32 MARK = 2;  // +1206 of the falling-with-yaw action

void clear_collision_bit(u32 a) {
  psp_store_u32(a + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(a + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
}
void ground(u32 a) { psp_store_u8(a + GAME_ACTOR_GROUND, 0); }

}  // namespace

// 0x09d2c238 psp_func_09D2C238: the second entry into the action finish; continues into
// em40_action_finish_a.
KIT_BODY(psp_func_09D2C238) {
  KIT_ENTER(psp_func_09D2C238);
  KIT_TAIL(em40_action_finish_a);
}

// Turned from the first call: the turn, then MOTION to its end and the finish.
#define EM40_TURNED_ACTION(F, MOTION)                                                             \
  KIT_BODY(F) {                                                                                   \
    KIT_BEGIN(F);                                                                                 \
    KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);                                          \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                          \
    if (step_of(reg(R_S0)) == 0) {                                                                \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_turn_to_target_step, reg(R_S0), TURN_TOLERANCE, 3, \
                           6, 5);                                                                 \
      if (reg(R_V0) != 0) {                                                                       \
        set_step(reg(R_S0), 1);                                                                   \
        ground(reg(R_S0));                                                                        \
        clear_collision_bit(reg(R_S0));                                                           \
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, \
                             0);                                                                  \
      }                                                                                           \
    } else if (step_of(reg(R_S0)) == 1 && forms::layer_ended(reg(R_S0), 0)) {                     \
      set_step(reg(R_S0), 2);                                                                     \
      KIT_CALL_NOADDR_WITH(3, em40_action_finish_a, ::kit::reg(R_S0));                            \
    }                                                                                             \
    KIT_FRAME_CLOSE();                                                                            \
    KIT_RETURN();                                                                                 \
    KIT_END();                                                                                    \
  }

// 0x09d21170 em40_turn_and_play_a: a0 the actor; the turn, then motion 36.
EM40_TURNED_ACTION(em40_turn_and_play_a, 36)
// 0x09d213f0 em40_turn_and_play_b: a0 the actor; the turn, then motion 102.
EM40_TURNED_ACTION(em40_turn_and_play_b, 102)

// Turned after a set-up step: SETUP, then the turn in the same call, MOTION to its end (CLEAR_END
// clears bit 1 of +1040 again) and the finish.
#define EM40_SET_UP_TURNED_ACTION(F, SETUP, MOTION, CLEAR_AT_MOTION, CLEAR_END)                   \
  KIT_BODY(F) {                                                                                   \
    KIT_BEGIN(F);                                                                                 \
    KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);                                          \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                          \
    if (step_of(reg(R_S0)) == 0) {                                                                \
      set_step(reg(R_S0), 1);                                                                     \
      SETUP;                                                                                      \
    }                                                                                             \
    if (step_of(reg(R_S0)) == 1) {                                                                \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_turn_to_target_step, reg(R_S0), TURN_TOLERANCE, 3, \
                           6, 5);                                                                 \
      if (reg(R_V0) != 0) {                                                                       \
        set_step(reg(R_S0), 2);                                                                   \
        CLEAR_AT_MOTION;                                                                          \
        clear_collision_bit(reg(R_S0));                                                           \
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, \
                             0);                                                                  \
      }                                                                                           \
    } else if (step_of(reg(R_S0)) == 2 && forms::layer_ended(reg(R_S0), 0)) {                     \
      if (CLEAR_END) clear_collision_bit(reg(R_S0));                                              \
      set_step(reg(R_S0), 3);                                                                     \
      KIT_CALL_NOADDR_WITH(3, em40_action_finish_a, ::kit::reg(R_S0));                            \
    }                                                                                             \
    KIT_FRAME_CLOSE();                                                                            \
    KIT_RETURN();                                                                                 \
    KIT_END();                                                                                    \
  }

// 0x09d215b8 em40_turn_and_play_c: a0 the actor; on the ground, the turn, then motion 106.
EM40_SET_UP_TURNED_ACTION(em40_turn_and_play_c, ground(reg(R_S0)), 106, (void)0, true)
// 0x09d21220 em40_turn_random_and_play: a0 the actor; a turn toward the action's seed as the
// direction, then motion 102.
EM40_SET_UP_TURNED_ACTION(em40_turn_random_and_play,
                          psp_store_u8(reg(R_S0) + GAME_ACTOR_STEP_TURN, 0);
                          psp_store_u32(reg(R_S0) + GAME_ACTOR_TURN_GOAL, psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED)),
                          102, ground(reg(R_S0)), false)

// 0x09d212f8 em40_spin_twice: a0 the actor. Motion 42 twice while the yaw turns 512 per call,
// each run to the end of layer 1, then the finish through its second entry.
KIT_BODY(em40_spin_twice) {
  KIT_BEGIN(em40_spin_twice);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    forms::begin_action(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 42, 0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, eboot::actor_layer_motion_timer_update);
  } else if (step_of(reg(R_S0)) == 1 || step_of(reg(R_S0)) == 2) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), SPIN_STEP));
    if (forms::layer_ended(reg(R_S0), 1)) {
      if (step_of(reg(R_S0)) == 1) {
        set_step(reg(R_S0), 2);
        KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 42, 0, 0);
      } else {
        set_step(reg(R_S0), 3);
        KIT_CALL_NOADDR_WITH(4, psp_func_09D2C238, ::kit::reg(R_S0));
      }
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// A bare motion: MOTION to its end, then the finish; CLEAR_END clears bit 1 of +1040 again.
#define EM40_BARE_ACTION(F, MOTION, CLEAR_END)                                                      \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);                                            \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                            \
    if (step_of(reg(R_S0)) == 0) {                                                                  \
      forms::begin_action(reg(R_S0));                                                               \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, 0); \
    } else if (step_of(reg(R_S0)) == 1 && forms::layer_ended(reg(R_S0), 0)) {                       \
      if (CLEAR_END) clear_collision_bit(reg(R_S0));                                                \
      set_step(reg(R_S0), 2);                                                                       \
      KIT_CALL_NOADDR_WITH(2, em40_action_finish_a, ::kit::reg(R_S0));                              \
    }                                                                                               \
    KIT_FRAME_CLOSE();                                                                              \
    KIT_RETURN();                                                                                   \
    KIT_END();                                                                                      \
  }

// 0x09d21698 em40_play_and_end: a0 the actor; motion 40.
EM40_BARE_ACTION(em40_play_and_end, 40, true)
// 0x09d22598 em40_bare_motion_36: a0 the actor; motion 36.
EM40_BARE_ACTION(em40_bare_motion_36, 36, false)

// The begin of the group-4 actions: on the ground, bit 1 of +1040 cleared, the action begun in the
// actor core, and MOTION.
#define EM40_GROUP4_BEGIN(N0, N1, MOTION)                                    \
  forms::begin_action(reg(R_S0));                                            \
  KIT_CALL_NOADDR_WITH(N0, game_task::actor_begin_action, ::kit::reg(R_S0)); \
  KIT_CALL_NOADDR_WITH(N1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, 0)

// A single motion: MOTION to its end, then the finish through FINISH.
#define EM40_SINGLE_ACTION(F, MOTION, FINISH)                                  \
  KIT_BODY(F) {                                                              \
    KIT_BEGIN(F);                                                            \
    KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);                     \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                     \
    if (step_of(reg(R_S0)) == 0) {                                           \
      EM40_GROUP4_BEGIN(1, 2, MOTION);                                       \
    } else if (step_of(reg(R_S0)) == 1 && forms::layer_ended(reg(R_S0), 0)) { \
      set_step(reg(R_S0), 2);                                                \
      KIT_CALL_NOADDR_WITH(3, FINISH, ::kit::reg(R_S0));                     \
    }                                                                        \
    KIT_FRAME_CLOSE();                                                       \
    KIT_RETURN();                                                            \
    KIT_END();                                                               \
  }

// 0x09d24cf8 em40_single_motion_60: a0 the actor; motion 60.
EM40_SINGLE_ACTION(em40_single_motion_60, 60, em40_action_finish_b)
// 0x09d24d90 em40_single_motion_66: a0 the actor; motion 66.
EM40_SINGLE_ACTION(em40_single_motion_66, 66, em40_action_finish_b)
// 0x09d24e28 em40_single_motion_63: a0 the actor; motion 63.
EM40_SINGLE_ACTION(em40_single_motion_63, 63, em40_action_finish_b)
// 0x09d24ec0 em40_single_motion_64: a0 the actor; motion 64.
EM40_SINGLE_ACTION(em40_single_motion_64, 64, em40_action_finish_b)
// 0x09d25630 em40_single_motion_61: a0 the actor; motion 61.
EM40_SINGLE_ACTION(em40_single_motion_61, 61, em40_action_finish_a)

// A held motion: FIRST to its end, HELD for 120 calls, LAST to its end, then the finish and the
// pair noted as the previous one.
#define EM40_HELD_ACTION(F, FIRST, HELD, LAST)                                               \
  KIT_BODY(F) {                                                                            \
    KIT_BEGIN(F);                                                                          \
    KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);                                   \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                   \
    if (step_of(reg(R_S0)) == 0) {                                                         \
      EM40_GROUP4_BEGIN(1, 2, FIRST);                                                      \
    } else if (step_of(reg(R_S0)) == 1) {                                                  \
      if (forms::layer_ended(reg(R_S0), 0)) {                                              \
        set_step(reg(R_S0), 2);                                                            \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 0);                               \
        KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), HELD, 0, 0); \
      }                                                                                    \
    } else if (step_of(reg(R_S0)) == 2) {                                                  \
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1)); \
      if (kit::slt(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), HOLD_CALLS) == 0) {     \
        set_step(reg(R_S0), 3);                                                            \
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), LAST, 0, 0); \
      }                                                                                    \
    } else if (step_of(reg(R_S0)) == 3 && forms::layer_ended(reg(R_S0), 0)) {              \
      set_step(reg(R_S0), 4);                                                              \
      KIT_CALL_NOADDR_WITH(5, em40_action_finish_a, ::kit::reg(R_S0));                     \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_LAST_GROUP, forms::action_group(reg(R_S0)));     \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_LAST_SUBACTION, forms::action_number(reg(R_S0))); \
    }                                                                                      \
    KIT_FRAME_CLOSE();                                                                     \
    KIT_RETURN();                                                                          \
    KIT_END();                                                                             \
  }

// 0x09d250e0 em40_held_motion_74: a0 the actor; motions 74, 75 (held) and 72.
EM40_HELD_ACTION(em40_held_motion_74, 74, 75, 72)
// 0x09d25208 em40_held_motion_69: a0 the actor; motions 69, 70 (held) and 71.
EM40_HELD_ACTION(em40_held_motion_69, 69, 70, 71)

// A fall: motion 77 falling at 50 or faster with the acceleration -10.0 until the ground, then the
// landing (motion 78), the recovery (motion 71) and the finish. WITH_YAW marks +1206 on every
// call, clears the horizontal acceleration and turns the fall by the yaw.
#define EM40_FALL_ACTION(F, WITH_YAW)                                                         \
  KIT_BODY(F) {                                                                               \
    KIT_BEGIN(F);                                                                             \
    KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);                                      \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                      \
    if (WITH_YAW) psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, MARK);                     \
    if (step_of(reg(R_S0)) == 0) {                                                            \
      set_step(reg(R_S0), 1);                                                                 \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, forms::AIRBORNE);                           \
      clear_collision_bit(reg(R_S0));                                                         \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::kit::reg(R_S0));               \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 77, 0, 0); \
      if (psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) > FALL_SPEED) {                       \
        psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, FALL_SPEED);                           \
      }                                                                                       \
      if (WITH_YAW) psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION, 0.0f);               \
      psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + 4, FALL_ACCELERATION);            \
      if (WITH_YAW) psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + 8, 0.0f);           \
      psp_store_u32(reg(R_S0) + EM40_MONSTER_MOVE_ANGLES, 0);                                 \
      psp_store_u32(reg(R_S0) + EM40_MONSTER_MOVE_ANGLES + 8, 0);                             \
    } else if (step_of(reg(R_S0)) == 1) {                                                     \
      if (WITH_YAW) {                                                                         \
        psp_store_u32(reg(R_S0) + EM40_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)); \
      }                                                                                       \
      reg(R_A0) = reg(R_S0);                                                                  \
      reg(R_A1) = kit::add(reg(R_S0), EM40_MONSTER_MOVE_ANGLES);                              \
      KIT_CALL_NOADDR(3, game_task::actor_move_and_accelerate);                               \
      if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) { \
        set_step(reg(R_S0), 2);                                                               \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_u32(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)); \
        ground(reg(R_S0));                                                                    \
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 78, 0, 0); \
        KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));  \
      }                                                                                       \
    } else if (step_of(reg(R_S0)) == 2) {                                                     \
      if (forms::layer_ended(reg(R_S0), 0)) {                                                 \
        set_step(reg(R_S0), 3);                                                               \
        KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 71, 0, 0); \
      }                                                                                       \
    } else if (step_of(reg(R_S0)) == 3 && forms::layer_ended(reg(R_S0), 0)) {                 \
      set_step(reg(R_S0), 4);                                                                 \
      KIT_CALL_NOADDR_WITH(7, em40_action_finish_b, ::kit::reg(R_S0));                        \
      KIT_CALL_NOADDR_WITH(8, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));    \
    }                                                                                         \
    KIT_FRAME_CLOSE();                                                                        \
    KIT_RETURN();                                                                             \
    KIT_END();                                                                                \
  }

// 0x09d25330 em40_fall_and_land: a0 the actor; the fall turned by the move yaw the actor has.
EM40_FALL_ACTION(em40_fall_and_land, false)
// 0x09d254a8 em40_fall_and_land_yaw: a0 the actor; the fall turned by the actor's yaw.
EM40_FALL_ACTION(em40_fall_and_land_yaw, true)

}  // namespace game::em40
