// What the sound cues share: the entity's fields (a GameActor or another ModelObject with motion)
// and the game state's they read, the globals they use, and the request every cue ends in. Only
// with the CPU token.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"

constexpr u32 CUE_RANDOM_STREAM = 1;

constexpr u32 CUE_BANK_COMMON = 1;
constexpr u32 CUE_BANK_3 = 3;
constexpr u32 CUE_BANK_RANDOM = 6;
constexpr u32 CUE_BANK_SLOT_BASE = 2;

// The arguments of a sound request (sound_effect_request_at and sound_play_positioned) but the
// call, with the voice flags in v0 and the entity in ENTITY; the three stack words go to sp.
inline void cue_request_arguments(u32 entity, u32 bank, u32 id, u32 variant, u32 option, u32 distance_class) {
  const u32 flags = kit::reg(R_V0);
  kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  kit::reg(R_A1) = bank;
  kit::reg(R_A2) = id;
  kit::reg(R_A3) = variant;
  kit::reg(R_T0) = flags;
  kit::reg(R_T1) = option;
  kit::reg(R_T2) = entity + GAME_ACTOR_POSITION;
  kit::reg(R_T3) = distance_class;
  psp_store_u32(kit::reg(R_SP), psp_load_u32(entity + GAME_ACTOR_SOUND_WORD_B));
  psp_store_u32(kit::reg(R_SP) + 4, 0);
  psp_store_u32(kit::reg(R_SP) + 8, 0);
}
