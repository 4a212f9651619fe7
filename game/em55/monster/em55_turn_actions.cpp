// The em55 monster's turn actions (1, 4) to (1, 7): it turns on the spot toward its target point
// or away from it through the actor core's turn services, 30 percent faster, until the core
// reports the turn done. Main thread only, while em55 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em55.h"

#include "game/em55/monster/em55_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em55/globals.h"

namespace game::em55 {
namespace {

using kit::reg;
using steps::step;

constexpr u32 TURN_BONUS = 30;
constexpr u32 FACING_FLAG = 0x20000;

}  // namespace

// One turn action: the turn-start service, the turn table and the follow-up selector. 16-byte
// frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM55_TURN_ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define EM55_TURN_ACTION(F, START, TABLE, SELECTOR)                   \
  KIT_BODY(F) {                                                       \
    KIT_BEGIN(F);                                                     \
    KIT_FRAME_OPEN(EM55_TURN_ACTION_FRAME);                           \
    reg(R_S0) = reg(R_A0);                                            \
    if (step(reg(R_S0)) == 0) {                                       \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);            \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, SELECTOR);          \
      reg(R_A0) = reg(R_S0);                                          \
      reg(R_A1) = TABLE;                                              \
      KIT_CALL_NOADDR(1, START);                                      \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_TURN_STATE, TURN_BONUS);    \
    } else if (step(reg(R_S0)) == 1) {                                \
      reg(R_A0) = reg(R_S0);                                          \
      reg(R_A1) = TABLE;                                              \
      KIT_CALL_NOADDR(2, game_task::actor_turn_with_motion);          \
      if ((reg(R_V0) & 0xFF) == 1) {                                  \
        reg(R_A0) = reg(R_S0);                                        \
        reg(R_A1) = FACING_FLAG;                                      \
        KIT_CALL_NOADDR(3, eboot::actor_flags_clear);                 \
        reg(R_A0) = reg(R_S0);                                        \
        KIT_CALL_NOADDR(4, em55_return_to_rest);                      \
      }                                                               \
    }                                                                 \
    KIT_FRAME_RETURN();                                               \
    KIT_END();                                                        \
  }

// 0x09d1bbd0 em55_turn_toward_target_a: action (1, 4); toward the point, table a, selector 0.
EM55_TURN_ACTION(em55_turn_toward_target_a, game_task::actor_turn_with_motion_b, EM55_TURN_TABLE_A, 0)
// 0x09d1bc60 em55_turn_toward_target_b: action (1, 5); toward the point, table b, selector 1.
EM55_TURN_ACTION(em55_turn_toward_target_b, game_task::actor_turn_with_motion_b, EM55_TURN_TABLE_B, 1)
// 0x09d1bcf0 em55_turn_away_from_target_b: action (1, 6); away from the point, table b, selector 1.
EM55_TURN_ACTION(em55_turn_away_from_target_b, game_task::actor_turn_with_motion_away, EM55_TURN_TABLE_B, 1)
// 0x09d1bd80 em55_turn_away_from_target_a: action (1, 7); away from the point, table a, selector 0.
EM55_TURN_ACTION(em55_turn_away_from_target_a, game_task::actor_turn_with_motion_away, EM55_TURN_TABLE_A, 0)

}  // namespace game::em55
