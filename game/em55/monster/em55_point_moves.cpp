// The em55 monster's point moves, actions (1, 0) to (1, 3): its motion carries it over the
// remaining distance while it turns toward the target point (or keeps its back to it) by at most
// 64 units an update. Main thread only, while em55 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em55.h"

#include "game/em55/monster/em55_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em55 {
namespace {

using kit::reg;
using steps::action_begin;
using steps::step;
using steps::turn_toward;

constexpr u32 HALF_TURN = 0x8000;
constexpr u32 TURN_BONUS = 30;
constexpr u32 MOVE_Z = 8;  // the movement vector's third float

}  // namespace

// The four point moves: motion, follow-up selector, and whether the monster faces away from the
// point (then its motion carries it backward and the distance shrinks by +z). 32-byte frame: the
// movement vector +0, s0 (the monster) +16, ra +20.
constexpr kit::frame_layout EM55_POINT_MOVE_FRAME{32, {{R_RA, 20}, {R_S0, 16}}};
#define EM55_POINT_MOVE(F, MOTION, SELECTOR, FACES_AWAY)                                         \
  KIT_BODY(F) {                                                                                  \
    KIT_BEGIN(F);                                                                                \
    KIT_FRAME_OPEN(EM55_POINT_MOVE_FRAME);                                                       \
    reg(R_S0) = reg(R_A0);                                                                       \
    if (step(reg(R_S0)) == 0) {                                                                  \
      action_begin(reg(R_S0), SELECTOR);                                                         \
      reg(R_A0) = reg(R_S0);                                                                     \
      reg(R_A1) = MOTION;                                                                        \
      reg(R_A2) = 0;                                                                             \
      reg(R_A3) = 0;                                                                             \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                                           \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_TURN_STATE, TURN_BONUS);                               \
      goto done;                                                                                 \
    }                                                                                            \
    if (step(reg(R_S0)) != 1) goto done;                                                         \
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) != 0) {                                     \
      reg(R_A0) = reg(R_S0);                                                                     \
      reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);                                      \
      reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);                                  \
      KIT_CALL_NOADDR(2, game_task::yaw_between_points);                                         \
      turn_toward(reg(R_S0), (FACES_AWAY) ? kit::add(reg(R_V0) & 0xFFFF, HALF_TURN) & 0xFFFF     \
                                          : reg(R_V0) & 0xFFFF);                                 \
    }                                                                                            \
    reg(R_A0) = reg(R_S0);                                                                       \
    reg(R_A1) = reg(R_SP);                                                                       \
    KIT_CALL_NOADDR(3, game_task::actor_apply_model_scale);                                      \
    {                                                                                            \
      const f32 left = psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT);                     \
      const f32 z = psp_load_float(reg(R_SP) + MOVE_Z);                                          \
      psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, (FACES_AWAY) ? left + z : left - z); \
      if (!(psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT) <= 0.0f)) goto done;            \
    }                                                                                            \
    reg(R_A0) = reg(R_S0);                                                                       \
    KIT_CALL_NOADDR(4, em55_return_to_rest);                                                     \
  done:                                                                                          \
    KIT_FRAME_RETURN();                                                                          \
    KIT_END();                                                                                   \
  }

// 0x09d1b750 em55_walk_to_point_a: action (1, 0); motion 2, selector 1, facing the point.
EM55_POINT_MOVE(em55_walk_to_point_a, 2, 1, false)
// 0x09d1b868 em55_back_to_point_a: action (1, 1); motion 3, selector 1, back to the point.
EM55_POINT_MOVE(em55_back_to_point_a, 3, 1, true)
// 0x09d1b990 em55_walk_to_point_b: action (1, 2); motion 31, selector 0, facing the point.
EM55_POINT_MOVE(em55_walk_to_point_b, 31, 0, false)
// 0x09d1baa8 em55_back_to_point_b: action (1, 3); motion 32, selector 0, back to the point.
EM55_POINT_MOVE(em55_back_to_point_b, 32, 0, true)

}  // namespace game::em55
