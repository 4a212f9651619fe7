// Whether an actor of kind 10 or 74 of the task's actor table stands within 300 of the player
// character. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

using kit::reg;

namespace {

constexpr u32 NEAR_ACTOR_SLOTS = 20;
constexpr u32 NEAR_KIND_A = 10;
constexpr u32 NEAR_KIND_B = 74;
constexpr f32 NEAR_RADIUS = 300.0f;

bool near_tests_off() { return psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_MENU_OPEN) != 0; }

// The start of the scan: a1 = the table's first slot, a2 = its end.
void near_scan_start() {
  reg(R_A1) = psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS;
  reg(R_A2) = reg(R_A1) + 4 * NEAR_ACTOR_SLOTS;
}

// One pass of the scan loop over the slot at a1: true when its actor is of `kind`, ready and
// within the radius of the character at a0.
bool near_scan_hits(u32 kind) {
  const u32 actor = psp_load_u32(reg(R_A1));
  if (actor == 0 || psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) != kind ||
      psp_load_u8(actor + GAME_ACTOR_NEAR_STATE) != 1) {
    return false;
  }
  const vec::Vec3 d = vec::sub(vec::load3(actor + GAME_ACTOR_POSITION), vec::load3(reg(R_A0) + PLAYER_CHARACTER_POSITION_QUAD));
  return vec::fsqrt(vec::dot(d, d)) <= NEAR_RADIUS;
}

}  // namespace

// 0x09aa6b88 player_near_actor_kind10: v0 = 1 when a ready kind-10 actor stands within 300. The
// loop 0x09aa6bc8 walks a1 up to a2; 0x09aa6c64 returns.
KIT_ENTRIES(player_near_actor_kind10, inner(0x09aa6bc8), inner(0x09aa6c64));
KIT_BODY(player_near_actor_kind10) {
  KIT_BEGIN(player_near_actor_kind10);
  reg(R_V0) = 0;
  if (!near_tests_off()) {
    near_scan_start();
    for (;;) {
      KIT_LABEL(0x09aa6bc8);
      if (near_scan_hits(NEAR_KIND_A)) {
        reg(R_V0) = 1;
        break;
      }
      reg(R_A1) = reg(R_A1) + 4;
      if (reg(R_A1) == reg(R_A2)) break;
    }
  }
  KIT_LABEL(0x09aa6c64);
  KIT_RETURN();
  KIT_END();
}

// 0x09aa6c70 player_near_actor_kind74: the same for kind 74, and only while the play state's
// byte QUEST_CONTEXT_KIND74_NEAR is set. The loop 0x09aa6cc8; 0x09aa6d64 returns.
KIT_ENTRIES(player_near_actor_kind74, inner(0x09aa6cc8), inner(0x09aa6d64));
KIT_BODY(player_near_actor_kind74) {
  KIT_BEGIN(player_near_actor_kind74);
  reg(R_V0) = 0;
  if (!near_tests_off() && psp_load_u8(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_KIND74_NEAR) != 0) {
    near_scan_start();
    for (;;) {
      KIT_LABEL(0x09aa6cc8);
      if (near_scan_hits(NEAR_KIND_B)) {
        reg(R_V0) = 1;
        break;
      }
      reg(R_A1) = reg(R_A1) + 4;
      if (reg(R_A1) == reg(R_A2)) break;
    }
  }
  KIT_LABEL(0x09aa6d64);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
