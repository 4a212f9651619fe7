// The em20 leap and landing actions of group 2: the two hops, the leap with a landing effect and
// the leap that turns toward its target in the air and descends under control. From the move
// frame of the take-off motion on a movement pattern carries the monster; once it reports an end
// at or below the floor the monster lands. Each runs in the handler frame (16 bytes, s0 the
// actor) and ends every call with the floor clamp. Main thread only, while em20 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game/em20/monster/em20_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"

namespace game::em20 {

using kit::reg;
using forms::set_step;
using forms::step_of;

namespace {

constexpr u32 AIRBORNE = 2;
constexpr u32 LANDING_REQUEST = 2;
constexpr u32 REST_AFTER = 150;
constexpr u32 TURN_STEP = 256;
constexpr f32 DESCENT_ABOVE = 800.0f, DROP_FRAMES = 30.0f, SLOW_DROP = -10.0f;

inline u32 actor() { return kit::reg(R_S0); }

}  // namespace

// A leap: take-off motion TAKEOFF on pattern PATTERN (HOP: the forward speed SPEED and the
// flight mark cleared after the start); from frame MOVE the pattern moves the monster; the land
// on motion LANDING (EFFECT: the landing effect object) and the finish at its end (HOP: the
// rest counter set).
#define EM20_LEAP_ACTION(F, TAKEOFF, PATTERN, HOP, SPEED, MOVE, LANDING, EFFECT)                                                        \
  KIT_BODY(F) {                                                                                                                         \
    KIT_BEGIN(F);                                                                                                                       \
    KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);                                                                                \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                                                                \
    if (step_of(actor()) == 0) {                                                                                                        \
      forms::begin_action(actor());                                                                                                     \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), TAKEOFF, 0, 0);                                    \
      KIT_CALL_NOADDR_WITH(2, em20_pattern_start, ::kit::reg(R_S0), PATTERN);                                                           \
      if (HOP) {                                                                                                                        \
        psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, SPEED);                                                                     \
        psp_store_u8(actor() + EM20_MONSTER_SURVIVAL_HOLD, 0);                                                                          \
      }                                                                                                                                 \
    } else if (step_of(actor()) == 1) {                                                                                                 \
      reg(R_V0) = 0;                                                                                                                    \
      EM20_FRAME_TEST(3, animation_frame_reached_test, 0, MOVE);                                                                        \
      if (reg(R_V0) != 0) {                                                                                                             \
        psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);                                                                            \
        KIT_CALL_NOADDR_WITH(4, em20_pattern_update, ::kit::reg(R_S0));                                                                 \
        if ((reg(R_V0) & 0xFF) != 0 && forms::height(actor()) <= forms::floor_height(actor())) {                                        \
          KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), LANDING, 0, 0);                                \
          forms::next_step(actor());                                                                                                    \
          psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);                                                                                 \
          psp_store_float(actor() + GAME_ACTOR_POSITION_Y, forms::floor_height(actor()));                                               \
          if (EFFECT) {                                                                                                                 \
            KIT_CALL_NOADDR_WITH(6, em20_spawn_class14_point11, ::kit::reg(R_S0));                                                      \
          }                                                                                                                             \
          KIT_CALL_NOADDR_WITH(7, ::game::eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), LANDING_REQUEST, ::kit::reg(R_S0)); \
        }                                                                                                                               \
      }                                                                                                                                 \
    } else if (step_of(actor()) == 2 && forms::layer_ended(actor(), 0)) {                                                               \
      if (HOP) psp_store_u16(actor() + EM20_MONSTER_COUNTDOWN, REST_AFTER);                                                             \
      forms::next_step(actor());                                                                                                        \
      KIT_CALL_NOADDR_WITH(8, em20_finish_action, ::kit::reg(R_S0));                                                                    \
    }                                                                                                                                   \
    forms::floor_clamp(actor());                                                                                                        \
    KIT_FRAME_CLOSE();                                                                                                                  \
    KIT_RETURN();                                                                                                                       \
    KIT_END();                                                                                                                          \
  }

// 0x09d1fc50 em20_hop_forward: a0 the actor; motions 18 and 19, pattern 3, 20 forward.
EM20_LEAP_ACTION(em20_hop_forward, 18, 3, true, 20.0f, 30.0f, 19, false)
// 0x09d1fdd0 em20_hop_backward: a0 the actor; motions 18 and 19, pattern 3, 20 backward.
EM20_LEAP_ACTION(em20_hop_backward, 18, 3, true, -20.0f, 30.0f, 19, false)
// 0x09d20b18 em20_leap_land_effect: a0 the actor; motions 52 and 57, pattern 14, from frame 76,
// the landing effect object.
EM20_LEAP_ACTION(em20_leap_land_effect, 52, 14, false, 0.0f, 76.0f, 57, true)

// 0x09d1f9a8 em20_leap_turn_descend: a0 the actor. Take-off 18 on pattern 2, turning toward the
// target from frame 50 to 114 and moving from frame 30; after the take-off the pattern goes on
// until its end within 800 of the floor, then a 30-frame drop and the landing on motion 19.
KIT_BODY(em20_leap_turn_descend) {
  KIT_BEGIN(em20_leap_turn_descend);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 18, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, em20_pattern_start, ::kit::reg(R_S0), 2);
    psp_store_u8(actor() + EM20_MONSTER_SURVIVAL_HOLD, 0);
    psp_store_u32(actor() + EM20_MONSTER_TURN_STEP, TURN_STEP);
  } else if (step_of(actor()) == 1) {
    EM20_FRAME_TEST(4, animation_frame_reached_test, 0, 50.0f);
    if (reg(R_V0) != 0) {
      EM20_FRAME_TEST(5, animation_frame_reached_test, 0, 114.0f);
      if (reg(R_V0) == 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = psp_load_u16(actor() + EM20_MONSTER_TURN_STEP);
        reg(R_A2) = 1;
        KIT_CALL_NOADDR(6, game_task::actor_turn_toward_target);
      }
    }
    EM20_FRAME_TEST(7, animation_frame_reached_test, 0, 30.0f);
    if (reg(R_V0) != 0) {
      psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
      KIT_CALL_NOADDR_WITH(8, em20_pattern_update, ::kit::reg(R_S0));
    }
    if (forms::layer_ended(actor(), 0)) set_step(actor(), 2);
  } else if (step_of(actor()) == 2) {
    KIT_CALL_NOADDR_WITH(9, em20_pattern_update, ::kit::reg(R_S0));
    if ((reg(R_V0) & 0xFF) != 0 && forms::height(actor()) <= forms::floor_height(actor()) + DESCENT_ABOVE) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(10, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 11, 0, 0);
      KIT_CALL_NOADDR_WITH(11, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
      const f32 v = (forms::floor_height(actor()) - forms::height(actor())) / DROP_FRAMES;
      psp_store_float(actor() + GAME_ACTOR_LIFT_A, v < 0.0f ? v : SLOW_DROP);
    }
  } else if (step_of(actor()) == 3) {
    EM20_MOVE(12, 0, psp_load_u32(actor() + GAME_ACTOR_YAW), 0);
    if (forms::height(actor()) <= forms::floor_height(actor())) {
      set_step(actor(), 4);
      KIT_CALL_NOADDR_WITH(13, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 19, 0, 0);
      psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
      psp_store_float(actor() + GAME_ACTOR_POSITION_Y, forms::floor_height(actor()));
      KIT_CALL_NOADDR_WITH(14, ::game::eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), LANDING_REQUEST, ::kit::reg(R_S0));
    }
  } else if (step_of(actor()) == 4 && forms::layer_ended(actor(), 0)) {
    psp_store_u16(actor() + EM20_MONSTER_COUNTDOWN, REST_AFTER);
    set_step(actor(), 5);
    KIT_CALL_NOADDR_WITH(15, em20_finish_action, ::kit::reg(R_S0));
  }
  forms::floor_clamp(actor());
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em20
