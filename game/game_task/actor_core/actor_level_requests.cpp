// The actor's level requests: once per frame the highest pending request above the current level
// is served, except in the kind's quiet areas while the status is 1.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vitals.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// LevelValueRecord: 8 bytes per index; the values for levels 128, 96, 80, 64, 112.

u32 level(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_REQUEST_PRIORITY); }

}  // namespace

// 0x09ad0cf8 actor_apply_level_requests: a0 = actor. The actor in s1, the quiet-area list in s0.
// Across the entries: s1 the actor, s0 the list entry, v0 the kind at the request step.
constexpr kit::frame_layout ACTOR_APPLY_LEVEL_REQUESTS_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(actor_apply_level_requests, inner(0x09ad0da4), inner(0x09ad0e30), inner(0x09ad0e34), inner(0x09ad0f5c),
            inner(0x09ad0f60));
KIT_BODY(actor_apply_level_requests) {
  KIT_BEGIN(actor_apply_level_requests);
  KIT_FRAME_OPEN(ACTOR_APPLY_LEVEL_REQUESTS_FRAME);
  reg(R_S1) = reg(R_A0);
  if (level(reg(R_S1)) >= 128) goto done;
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 128;
  KIT_CALL_NOADDR(1, actor_flag_level_reached);
  if (reg(R_V0) != 0) goto done;
  reg(R_S0) = psp_load_u32(ACTOR_KIND_PARAMS + psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE) * ACTOR_KIND_PARAMS_SIZE +
                           ACTOR_KIND_PARAMS_AREA_LIST);
  if (reg(R_S0) == 0 || psp_load_u8(reg(R_S1) + GAME_ACTOR_STATUS) != 1) goto kind_reload;
  KIT_LABEL(0x09ad0da4);  // the quiet-area scan: s0 the entry
  while (psp_load_u16(reg(R_S0)) != 0xFFFF) {
    if (area_id_remap(psp_load_u16(reg(R_S0))) == psp_load_u16(reg(R_S1) + MODEL_OBJECT_AREA)) goto done;
    reg(R_S0) = reg(R_S0) + 2;
  }
kind_reload:
  KIT_LABEL(0x09ad0e30);
  reg(R_V0) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
  KIT_LABEL(0x09ad0e34);  // the request step: v0 the kind
  {
    const u32 actor = reg(R_S1);
    const u32 index = kit::sext8(psp_load_u8(ACTOR_KIND_PARAMS + reg(R_V0) * ACTOR_KIND_PARAMS_SIZE + ACTOR_KIND_PARAMS_KIND_GROUP));
    const u32 record = ACTOR_KIND_GROUPS + kit::mul(index, 8);
    reg(R_A0) = actor;
    if (psp_load_u8(actor + GAME_ACTOR_LOW_HEALTH) != 0) {
      reg(R_A1) = psp_load_u8(record + 0);
      reg(R_A2) = 128;
    } else {
      const u32 current = level(actor);  // steps 112 to 64 compare against this one reading
      if (current >= 112) goto done;
      if (psp_load_u8(actor + GAME_ACTOR_PLAYER_LINKED) != 0) {
        psp_store_u8(actor + GAME_ACTOR_PLAYER_LINKED, 0);
        reg(R_A1) = psp_load_u8(record + 4);
        reg(R_A2) = 112;
      } else if (current >= 96) {
        goto done;
      } else if (psp_load_u8(actor + GAME_ACTOR_DRAIN_A_NOTICE) != 0) {
        reg(R_A1) = psp_load_u8(record + 1);
        reg(R_A2) = 96;
      } else if (current >= 80) {
        goto done;
      } else if (psp_load_u8(actor + GAME_ACTOR_DRAIN_B_NOTICE) != 0) {
        reg(R_A1) = psp_load_u8(record + 2);
        reg(R_A2) = 80;
      } else if (current >= 64) {
        goto done;
      } else if (psp_load_u8(actor + GAME_ACTOR_LEVEL_REQUEST_64) != 0 && psp_load_u8(actor + GAME_ACTOR_STATUS) == 0) {
        reg(R_A1) = psp_load_u8(record + 3);
        reg(R_A2) = 64;
      } else {
        goto done;
      }
    }
    psp_store_u8(actor + GAME_ACTOR_REQUEST_PRIORITY, static_cast<u8>(reg(R_A2)));
  }
  KIT_CALL_NOADDR(2, actor_reset_1341_flags);
  goto done;
done:
  KIT_LABEL(0x09ad0f5c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ad0f60);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
