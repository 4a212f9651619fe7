// The sound driver's side of the 32 VoiceSlot records, one per SAS voice: what was asked for,
// its age and its life state. Each holds the address of its SasVoiceSlot.
#pragma once

#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/voice_pool.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/voice_lfo.h"
#include "game_records/eboot/voice_slot.h"

constexpr u32 VOICE_IDLE = 0;
constexpr u32 VOICE_KEY_ON = 1;
constexpr u32 VOICE_SOUNDING = 2;
constexpr u32 VOICE_RELEASE = 3;
constexpr u32 VOICE_STOLEN = 4;
constexpr u32 VOICE_RELEASED = 5;
constexpr u32 VOICE_FINISHED = 7;

// The wave offsets of start requests are relative to this word, which the driver start stores.
