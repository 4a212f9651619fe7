// What the sound cues read of an entity (a GameActor or another ModelObject with motion), the
// globals they use, and the request every cue ends in. Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

constexpr u32 CUE_ENTITY_ANIMATOR = 128;
constexpr u32 CUE_ENTITY_SLOT = 486;            // u16; its sound bank is slot + 2
constexpr u32 CUE_ENTITY_KIND = 488;            // u8, picks the timeline
constexpr u32 CUE_ENTITY_POSITION = 512;        // 3 x f32
constexpr u32 CUE_ENTITY_CONTACT_FLAGS = 632;   // u32
constexpr u32 CUE_ENTITY_RANDOM_VARIANT = 657;  // u8
constexpr u32 CUE_ENTITY_GROUND_VARIANT = 660;  // u8, the last ground variant
constexpr u32 CUE_ENTITY_AREA_ID = 666;         // u16
constexpr u32 CUE_ENTITY_MOTION = 804;          // u16, layer 0's motion code
constexpr u32 CUE_ENTITY_DISTANCE_CLASS = 1032;  // u32
constexpr u32 CUE_ENTITY_BIAS = 1036;           // u32 sound bias word
constexpr u32 CUE_ENTITY_BANK_SILENT = 1130;    // u8, non-zero silences the bank cues
constexpr u32 CUE_ENTITY_PART_ROW = 1248;       // u8
constexpr u32 CUE_ENTITY_PART_INDICES = 1334;   // u16 per part 0 to 4
constexpr u32 CUE_ENTITY_VARIANT = 1554;        // u8 current cue variant
constexpr u32 CUE_ENTITY_PREVIOUS_VARIANT = 2032;  // u8
constexpr u32 CUE_ENTITY_CUE_LIST = 2036;       // u32 EntityCueListHeader or 0
constexpr u32 CUE_ENTITY_CUE_STATES = 2040;     // 6 x 8 bytes

constexpr u32 CUE_GAME_STATE_LOCAL_SLOT = 40;         // u8
constexpr u32 CUE_GAME_STATE_FLAGS = 0x6AF14;         // u32, bit 0: the bank cues are silent
constexpr u32 CUE_WORK_AREA_NETWORK_PLAY = 0xF7A57C;  // u32, bit 0 while network play runs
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
  kit::reg(R_T2) = entity + CUE_ENTITY_POSITION;
  kit::reg(R_T3) = distance_class;
  psp_store_u32(kit::reg(R_SP), psp_load_u32(entity + CUE_ENTITY_BIAS));
  psp_store_u32(kit::reg(R_SP) + 4, 0);
  psp_store_u32(kit::reg(R_SP) + 8, 0);
}
