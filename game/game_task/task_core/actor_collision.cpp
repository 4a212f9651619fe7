// The actor collision pass of the task's frame: each live player of slots 0-3, then each actor of
// the task's table, with its collision bit set, goes through game_sub's collision response.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

constexpr u32 PASSED_PLAYER_SLOTS = 4;  // the manager has six; the pass covers 0-3
constexpr u32 COLLISION_MODE = 1;

bool collides(u32 actor) {
  return actor != 0 && (psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & GAME_ACTOR_COLLIDES) != 0;
}

}  // namespace

// 0x09a632b0 actor_collision_pass: a0 = GameTask (not read). One 16-byte frame for the whole
// routine: ra at +12, s1 at +8, s0 at +4. s0 is the slot index across the calls; s1 the player
// manager during the player loop. Its two loop heads are entries: 0x09a632c4
// actor_collision_pass_players and 0x09a63314 actor_collision_pass_slots.
constexpr kit::frame_layout ACTOR_COLLISION_PASS_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(actor_collision_pass, inner(0x09a632c4), inner(0x09a63314));
KIT_BODY(actor_collision_pass) {
  KIT_BEGIN(actor_collision_pass);
  KIT_FRAME_OPEN(ACTOR_COLLISION_PASS_FRAME);
  reg(R_S1) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_S0) = 0;
  KIT_LABEL(0x09a632c4);
  while (reg(R_S0) < PASSED_PLAYER_SLOTS) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (collides(reg(R_V0))) {
      reg(R_A0) = reg(R_V0);
      reg(R_A1) = COLLISION_MODE;
      KIT_CALL_NOADDR(2, game_sub::actor_collision_response);
    }
    reg(R_S0) += 1;
  }
  reg(R_S0) = 0;
  KIT_LABEL(0x09a63314);
  while (reg(R_S0) < TASK_ACTOR_SLOTS_COUNT) {
    reg(R_A0) = psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_S0));
    if (collides(reg(R_A0))) {
      reg(R_A1) = COLLISION_MODE;
      KIT_CALL_NOADDR(3, game_sub::actor_collision_response);
    }
    reg(R_S0) += 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
