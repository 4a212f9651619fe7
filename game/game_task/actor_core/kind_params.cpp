// Copies from the actor's per-kind parameter record: the current range entry, a movement entry
// with the shared halfword quadruple, and the kind flags turned into motion flags.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

u32 kind_record(u32 actor) {
  return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
}
void motion_flag_set(u32 actor, u32 bit, bool on) {
  const u32 flags = psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS);
  psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS, on ? flags | bit : flags & ~bit);
}

}  // namespace

// 0x09ac7378 actor_set_1604_from_kind: a0 = actor, a1 = entry index; word +1604 = the address of
// the kind's range entry a1.
KIT_BODY(actor_set_1604_from_kind) {
  KIT_ENTER(actor_set_1604_from_kind);
  psp_store_u32(reg(R_A0) + GAME_ACTOR_ZONE_PARAMS,
                kind_record(reg(R_A0)) + ACTOR_KIND_PARAMS_RANGE_ENTRIES + ACTOR_KIND_PARAMS_ENTRY_SIZE * reg(R_A1));
  KIT_RETURN();
}

// 0x09ac73b0 actor_load_kind_params: a0 = actor, a1 = entry index; the kind's movement entry a1
// and the shared halfwords, bit for bit.
KIT_BODY(actor_load_kind_params) {
  KIT_ENTER(actor_load_kind_params);
  const u32 a = reg(R_A0);
  const u32 e = kind_record(a) + ACTOR_KIND_PARAMS_MOVEMENT_ENTRIES + ACTOR_KIND_PARAMS_ENTRY_SIZE * reg(R_A1);
  u32 h[4];
  for (u32 i = 0; i < 4; ++i) h[i] = psp_load_u16(SHARED_HALFWORDS + 2 * i);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(a + GAME_ACTOR_RANGE_THRESHOLDS + 4 * i, psp_load_u32(e + 4 * i));
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u32(a + GAME_ACTOR_SCORE_BANDS + 4 * i, psp_load_u32(e + 16 + 4 * i));
    psp_store_u16(a + GAME_ACTOR_CONE_HALF_WIDTHS + 2 * i, h[i]);
  }
  KIT_RETURN();
}

// 0x09ac7450 actor_kind_flags_apply: a0 = actor; motion-flag bits 1, 2 and 3 from kind-flag bits
// 0, 2 and 3, each by its own read-modify-write.
KIT_BODY(actor_kind_flags_apply) {
  KIT_ENTER(actor_kind_flags_apply);
  const u32 flags = psp_load_u8(kind_record(reg(R_A0)) + ACTOR_KIND_PARAMS_FLAGS);
  motion_flag_set(reg(R_A0), 0x2, (flags & 0x1) != 0);
  motion_flag_set(reg(R_A0), 0x4, (flags & 0x4) != 0);
  motion_flag_set(reg(R_A0), 0x8, (flags & 0x8) != 0);
  KIT_RETURN();
}

}  // namespace game::game_task
