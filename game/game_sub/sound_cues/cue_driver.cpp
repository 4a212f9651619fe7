// The sound update of an entity: the selection word, the common timeline keyed on the motion
// code, then the sound-cue driver. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/sound_cues/sound_cue_entity.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

constexpr u32 COMMON_TIMELINE_LAST_CODE = 1000;  // higher codes only while bit 0 is set

bool bank_cues_silent() { return (psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) != 0; }

}  // namespace

// 0x09c48b78 entity_cue_timelines_run: a0 entity. 16-byte frame: s0 (entity) +8, ra +12.
constexpr kit::frame_layout ENTITY_CUE_TIMELINES_RUN_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(entity_cue_timelines_run) {
  KIT_BEGIN(entity_cue_timelines_run);
  KIT_FRAME_OPEN(ENTITY_CUE_TIMELINES_RUN_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(2, eboot::sound_group_byte_get);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  if (bank_cues_silent() || psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) <= COMMON_TIMELINE_LAST_CODE) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, entity_common_cue_timeline);
  }
  if (!bank_cues_silent()) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, entity_cue_driver);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
