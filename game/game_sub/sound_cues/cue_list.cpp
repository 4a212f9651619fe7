// The entity cue list: counter-driven sound cues attached to an entity, one packed cue word per
// variant and entry, each played once per arming when its counter reaches the word's trigger.
// Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/sound_cues/sound_cue_entity.h"
#include "game_records/eboot/entity_cue_list_header.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/entity_cue_entry.h"
#include "game_records/game_sub/entity_cue_state.h"

namespace game::game_sub {

// 0x09c56560 entity_cue_list_update: a0 entity; runs the entries of the list at word +2036 (none
// when it is 0). 48-byte frame: s0 (entity) +16, s1 (index) +20, s2 (entry) +24, s3 (state)
// +28, s4 (the variant's cue word) +32, ra +44.
constexpr kit::frame_layout ENTITY_CUE_LIST_UPDATE_FRAME{
    48, {{R_RA, 44}, {R_S4, 32}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(entity_cue_list_update) {
  KIT_BEGIN(entity_cue_list_update);
  KIT_FRAME_OPEN(ENTITY_CUE_LIST_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  // An entity without a list reads no header at address 0.
  if (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_DESCRIPTOR) == 0) goto done;
  reg(R_S1) = 0;
  for (;;) {
    {
      const u32 header = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_DESCRIPTOR);
      if (reg(R_S1) >= psp_load_u8(header + ENTITY_CUE_LIST_HEADER_COUNT)) break;
      reg(R_S2) = psp_load_u32(header + ENTITY_CUE_LIST_HEADER_ENTRIES) + ENTITY_CUE_ENTRY_SIZE * reg(R_S1);
      reg(R_S3) = reg(R_S0) + PLAYER_CHARACTER_DESCRIPTOR_DATA +
                  ENTITY_CUE_STATE_SIZE * (psp_load_u8(header + ENTITY_CUE_LIST_HEADER_STATE_BASE_A) + psp_load_u8(header + ENTITY_CUE_LIST_HEADER_STATE_BASE_B) +
                                    reg(R_S1));
      reg(R_S4) = psp_load_u32(reg(R_S2) + ENTITY_CUE_ENTRY_WORDS + 4 * psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_STATE_BYTE));
    }
    if (psp_load_u8(reg(R_S2) + ENTITY_CUE_ENTRY_KIND) != ENTITY_CUE_ENTRY_KIND_PLAY_LEFT &&
        psp_load_u8(reg(R_S2) + ENTITY_CUE_ENTRY_KIND) != ENTITY_CUE_ENTRY_KIND_REARM) {
      goto next;
    }
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_STATE_BYTE) != psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_PREVIOUS_STATE)) {
      psp_store_u16(reg(R_S3) + ENTITY_CUE_STATE_COUNTER, 0);
      psp_store_u8(reg(R_S3) + ENTITY_CUE_STATE_PLAYED, 0);
      if (psp_load_u8(reg(R_S2) + ENTITY_CUE_ENTRY_KIND) == ENTITY_CUE_ENTRY_KIND_PLAY_LEFT &&
          psp_load_u32(reg(R_S2) + ENTITY_CUE_ENTRY_WORDS + 4 * psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_PREVIOUS_STATE)) != ENTITY_CUE_ENTRY_NO_CUE) {
        KIT_CALL_NOADDR_WITH(1, entity_sound_request, reg(R_S0),
                             psp_load_u32(reg(R_S2) + ENTITY_CUE_ENTRY_WORDS + 4 * psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_PREVIOUS_STATE)) & 0xFF,
                             0, reg(R_S0) + GAME_ACTOR_POSITION,
                             psp_load_u32(reg(R_S0) + GAME_ACTOR_SOUND_WORD_A), 0);
      }
    }
    if (reg(R_S4) == ENTITY_CUE_ENTRY_NO_CUE || psp_load_u8(reg(R_S3) + ENTITY_CUE_STATE_PLAYED) != 0) goto next;
    {
      const u32 trigger = psp_load_u8(reg(R_S2) + ENTITY_CUE_ENTRY_KIND) == ENTITY_CUE_ENTRY_KIND_PLAY_LEFT ? reg(R_S4) >> 16 : (reg(R_S4) >> 8) & 0xFFFF;
      if (psp_load_u16(reg(R_S3) + ENTITY_CUE_STATE_COUNTER) != trigger) goto count;
    }
    KIT_CALL_NOADDR_WITH(2, entity_sound_request, reg(R_S0), reg(R_S4) & 0xFF, 0,
                         reg(R_S0) + GAME_ACTOR_POSITION, psp_load_u32(reg(R_S0) + GAME_ACTOR_SOUND_WORD_A),
                         0);
    psp_store_u8(reg(R_S3) + ENTITY_CUE_STATE_PLAYED, 1);
  count:
    psp_store_u16(reg(R_S3) + ENTITY_CUE_STATE_COUNTER, kit::add(psp_load_u16(reg(R_S3) + ENTITY_CUE_STATE_COUNTER), 2));
  next:
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
