// Motion start from the kind's own motion table: one record on the actor's layers, never blended.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 LAYER_ID_BASE = 1000;
constexpr u32 LAYER_ID_STEP = 200;

}  // namespace

// 0x09ac8ee0 actor_set_motion_from_kind_table: a0 = actor, a1 = record index; the record of the
// kind's table on the layers it selects.
KIT_BODY(actor_set_motion_from_kind_table) {
  KIT_ENTER(actor_set_motion_from_kind_table);
  KIT_TAIL(actor_start_kind_motion_layers);
}

// 0x09ac8f48 actor_start_kind_motion_layers: a0 = actor, a1 = record index (from
// actor_set_motion_from_kind_table). The actor in s0, the record in s1, the layer in s2.
constexpr kit::frame_layout ACTOR_START_KIND_MOTION_LAYERS_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}, {R_S2, 0}}};
KIT_BODY(actor_start_kind_motion_layers) {
  KIT_BEGIN(actor_start_kind_motion_layers);
  KIT_FRAME_OPEN(ACTOR_START_KIND_MOTION_LAYERS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = word(KIND_MOTION_TABLES + 4 * psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE)) +
              kit::mul(reg(R_A1), MOTION_RECORD_SIZE);
  for (reg(R_S2) = 0; reg(R_S2) < psp_load_u16(reg(R_S0) + GAME_ACTOR_LAYER_COUNT); reg(R_S2) = reg(R_S2) + 1) {
    {
      const u32 selector = kit::sext8(psp_load_u8(reg(R_S1) + MOTION_RECORD_LAYER));
      if (selector <= 2 && selector != reg(R_S2)) continue;
      const u32 code = LAYER_ID_BASE + LAYER_ID_STEP * reg(R_S2) + psp_load_u8(reg(R_S1) + MOTION_RECORD_NUMBER);
      psp_store_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID + 2 * reg(R_S2), static_cast<u16>(code));
      psp_store_u16(reg(R_S0) + GAME_ACTOR_MOTION_HALF_BLEND + 2 * reg(R_S2), 0);
      psp_store_u16(reg(R_S0) + GAME_ACTOR_MOTION_START + 2 * reg(R_S2), 0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = code & 0xFFFF;
    }
    KIT_CALL_TO_NOADDR(1, word(word(reg(R_S0)) + GAME_ACTOR_VT_MOTION_DATA));
    reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_START + 2 * reg(R_S2)));
    reg(R_A3) = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_HALF_BLEND + 2 * reg(R_S2)));
    reg(R_T0) = reg(R_S2);
    KIT_CALL_NOADDR(2, eboot::anim_layer_motion_start);
  }
  psp_store_u16(reg(R_S0) + GAME_ACTOR_NEXT_BLEND, static_cast<u16>(kit::sext8(psp_load_u8(reg(R_S1) + MOTION_RECORD_NEXT_BLEND))));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
