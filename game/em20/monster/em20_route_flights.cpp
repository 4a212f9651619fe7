// The em20 flights of group 2 along waypoints and patterns: the waypoint flight and the approach
// flight (at 50 or more, steered on the second steering record, 96- and 64-byte frames with s0
// the actor +0, s1 its work block +4, ra +12), and the two flights on pattern 9 that level pitch
// and roll on the way (the handler frame). Main thread only, while em20 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em20/monster/em20_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace game::em20 {

using kit::reg;
using forms::set_step;
using forms::step_of;

namespace {

constexpr u32 AIRBORNE = 2;
constexpr u32 WAYPOINT_FRAME = 96, APPROACH_FRAME = 64, S0_SLOT = 0, S1_SLOT = 4, RA_SLOT = 12;
constexpr u32 WORK_BLOCK = 1936;
constexpr u32 WAYPOINT_FLAGS = 801, APPROACH_FLAGS = 289;
constexpr f32 MIN_SPEED = 50.0f, ARRIVED = 1000.0f, LEG_SCALE = 1.5f, LEG_STEP = 50.0f;
constexpr u32 LEG_SPARE = 150;
constexpr u32 FLIGHT_CODE_A = 1012, FLIGHT_CODE_B = 1014;  // layer-0 motion codes of motions 12 and 14
constexpr u32 WAIT = 300;

inline u32 actor() { return kit::reg(R_S0); }

// A flight's frame of SIZE bytes: ra, s1 (the work block) and s0 (the actor).
consteval kit::frame_layout flight_frame(u32 size) {
  return {size, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
}
void take_actor() {
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::add(kit::reg(R_A0), WORK_BLOCK);
}
// The angle word at OFF brought toward level by the step word at STEP (no stop at 0).
void level(u32 off, u32 step) {
  const u32 w = psp_load_u32(actor() + off);
  if (w == 0) return;
  const u32 s = psp_load_u32(actor() + step);
  psp_store_u32(actor() + off, (kit::slt(w, 0x8000) ? kit::sub(w, s) : kit::add(w, s)) & 0xFFFF);
}

}  // namespace

// A flight at 50 or more toward the target point on motion 12, then 14; ARRIVAL runs within
// 1000 or when the leg's timer runs out, and the steering goes on in that same call.
#define EM20_ROUTE_FLIGHT(F, FRAME, FLAGS, ARRIVAL)                                                       \
  KIT_BODY(F) {                                                                                           \
    KIT_BEGIN(F);                                                                                         \
    KIT_FRAME_OPEN(flight_frame(FRAME));                                                                  \
    take_actor();                                                                                         \
    if (step_of(actor()) == 0) {                                                                          \
      set_step(actor(), 1);                                                                               \
      forms::clear_flag_bit_1(actor());                                                                   \
      psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);                                                \
      psp_store_float(actor() + GAME_ACTOR_VELOCITY, 0.0f);                                               \
      psp_store_float(actor() + GAME_ACTOR_LIFT_A, 0.0f);                                                 \
      KIT_CALL_NOADDR_WITH(1, eboot::actor_clear_acceleration, ::kit::reg(R_S0));                         \
      if (psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED) < MIN_SPEED) {                               \
        psp_store_u8(actor() + GAME_ACTOR_LAYER_NUMBER, 0);                                               \
        psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, MIN_SPEED);                                   \
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 12, 0, 0);         \
      } else {                                                                                            \
        psp_store_u8(actor() + GAME_ACTOR_LAYER_NUMBER, 1);                                               \
        if (psp_load_u16(actor() + GAME_ACTOR_MOTION_ID) != FLIGHT_CODE_A &&                              \
            psp_load_u16(actor() + GAME_ACTOR_MOTION_ID) != FLIGHT_CODE_B) {                              \
          KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 12, 0, 0);       \
        }                                                                                                 \
      }                                                                                                   \
      psp_store_u8(actor() + EM20_MONSTER_SURVIVAL_HOLD, 1);                                              \
    } else if (step_of(actor()) == 1) {                                                                   \
      if (psp_load_u8(actor() + GAME_ACTOR_LAYER_NUMBER) == 0 && forms::layer_ended(actor(), 0)) {        \
        psp_store_u8(actor() + GAME_ACTOR_LAYER_NUMBER, 1);                                               \
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 14, 0, 0);         \
      }                                                                                                   \
      if (!(forms::flat_distance(actor()) > ARRIVED && kit::as_signed(forms::timer_down(actor())) > 0)) { \
        ARRIVAL                                                                                           \
      }                                                                                                   \
      EM20_STEER_ON(5, FLAGS, EM20_STEERING_B);                                                           \
    }                                                                                                     \
    forms::floor_clamp(actor());                                                                          \
    KIT_FRAME_RETURN();                                                                                   \
    KIT_END();                                                                                            \
  }

// 0x09d212f0 em20_waypoint_flight: a0 the actor. On arrival the next of four waypoints, its leg's
// timer (1.5 times its frames at 50, and 150 to spare), and (2, 17).
EM20_ROUTE_FLIGHT(em20_waypoint_flight, WAYPOINT_FRAME, WAYPOINT_FLAGS,
                  psp_store_u16(actor() + GAME_ACTOR_CURRENT_INDEX,
                                kit::add(psp_load_u16(actor() + GAME_ACTOR_CURRENT_INDEX), 1) & 3);
                  KIT_CALL_NOADDR_WITH(6, game_task::actor_resolve_target_point, ::kit::reg(R_S0), kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT));
                  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER,
                                kit::add(kit::trunc_w(forms::flat_distance(actor()) * LEG_SCALE / LEG_STEP), LEG_SPARE));
                  KIT_CALL_NOADDR_WITH(7, game_task::actor_change_action_seeded, reg(R_S0), 2, 17);)
// 0x09d21798 em20_approach_flight: a0 the actor. On arrival (2, 15).
EM20_ROUTE_FLIGHT(em20_approach_flight, APPROACH_FRAME, APPROACH_FLAGS, KIT_CALL_NOADDR_WITH(6, game_task::actor_change_action_seeded, reg(R_S0), 2, 15);)

// A flight on pattern 9 under motion 90 that levels pitch and roll; the pattern's end stops it
// and runs STOPPED; step 2 runs WAITING. CLAMP: the floor clamp on every call.
#define EM20_LEVEL_FLIGHT(F, STOPPED, WAITING, CLAMP)                                           \
  KIT_BODY(F) {                                                                                 \
    KIT_BEGIN(F);                                                                               \
    KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);                                        \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                        \
    if (step_of(actor()) == 0) {                                                                \
      set_step(actor(), 1);                                                                     \
      psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);                                      \
      forms::clear_flag_bit_1(actor());                                                         \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 90, 0, 0); \
      KIT_CALL_NOADDR_WITH(2, em20_pattern_start, ::kit::reg(R_S0), 9);                         \
      psp_store_u8(actor() + EM20_MONSTER_SURVIVAL_HOLD, 0);                                    \
    } else if (step_of(actor()) == 1) {                                                         \
      level(GAME_ACTOR_PITCH, EM20_MONSTER_WORD_1968);                                          \
      level(GAME_ACTOR_ROLL, EM20_MONSTER_WORD_1976);                                           \
      KIT_CALL_NOADDR_WITH(3, em20_pattern_update, ::kit::reg(R_S0));                           \
      if ((reg(R_V0) & 0xFF) != 0) {                                                            \
        set_step(actor(), 2);                                                                   \
        KIT_CALL_NOADDR_WITH(4, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));    \
        STOPPED                                                                                 \
      }                                                                                         \
    } else if (step_of(actor()) == 2) {                                                         \
      WAITING                                                                                   \
    }                                                                                           \
    if (CLAMP) forms::floor_clamp(actor());                                                     \
    KIT_FRAME_CLOSE();                                                                          \
    KIT_RETURN();                                                                               \
    KIT_END();                                                                                  \
  }

// 0x09d215b8 em20_level_pattern_then_wait: a0 the actor. At the pattern's end motion 15 and
// (2, 1) in mode 1; then every 300 frames motion 15 again, and the request while the actor-core
// switch is set.
EM20_LEVEL_FLIGHT(em20_level_pattern_then_wait,
                  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, WAIT); KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
                  MONSTER_CHANGE_ACTION_NOADDR(6, ::kit::reg(R_S0), 2, 1, 1);,
                  if (kit::as_signed(forms::timer_down(actor())) <= 0) {
                    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, WAIT);
                    KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
                    if (forms::controlled(actor())) {
                      MONSTER_CHANGE_ACTION_NOADDR(8, ::kit::reg(R_S0), 2, 1, 1);
                    }
                  },
                  true)
// 0x09d21c80 em20_level_pattern: a0 the actor. At the pattern's end the hand-over to (2, 14);
// the pattern goes on moving the monster until then. No floor clamp.
EM20_LEVEL_FLIGHT(em20_level_pattern, KIT_CALL_NOADDR_WITH(5, ::game::em20::em20_enter_action_2_14_or_15, ::kit::reg(R_S0), 0);, KIT_CALL_NOADDR_WITH(6, em20_pattern_update, ::kit::reg(R_S0));, false)

}  // namespace game::em20
