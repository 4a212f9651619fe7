// The sound driver's deferred changes to the firmware SAS voices: one SasVoiceSlot per voice,
// applied by the sound output thread, and the effect settings last sent to the SAS core.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

// SasVoiceSlot: 44 bytes, 32 of them; slot n serves SAS voice n.
constexpr u32 SAS_VOICE_SLOT_SIZE = 44;
constexpr u32 SAS_VOICE_SLOT_COUNT = 32;
constexpr u32 SAS_VOICE_SLOT_KEY_ON_TICK = 0;      // u32 sound tick of the last key-on request
constexpr u32 SAS_VOICE_SLOT_KEY_ON_DONE = 4;      // u16 1 once that key-on has been applied
constexpr u32 SAS_VOICE_SLOT_VOICE = 6;            // u16 SAS voice number
constexpr u32 SAS_VOICE_SLOT_VOICE_BIT = 8;        // u32 1 << voice
constexpr u32 SAS_VOICE_SLOT_PENDING = 12;         // u32 SLOT_* bits
constexpr u32 SAS_VOICE_SLOT_VOLUME_LEFT = 16;     // s16
constexpr u32 SAS_VOICE_SLOT_VOLUME_RIGHT = 18;    // s16
constexpr u32 SAS_VOICE_SLOT_PITCH = 20;           // u16
constexpr u32 SAS_VOICE_SLOT_ENVELOPE_1 = 22;      // u16
constexpr u32 SAS_VOICE_SLOT_ENVELOPE_2 = 24;      // u16
constexpr u32 SAS_VOICE_SLOT_EFFECT_LEFT = 32;     // u16
constexpr u32 SAS_VOICE_SLOT_EFFECT_RIGHT = 34;    // u16
constexpr u32 SAS_VOICE_SLOT_WAVE_ADDRESS = 36;    // u32
constexpr u32 SAS_VOICE_SLOT_WAVE_SIZE = 40;       // u32

constexpr u32 SLOT_PITCH = 0x4;
constexpr u32 SLOT_VOLUME = 0x400;
constexpr u32 SLOT_ENVELOPE = 0x800;
constexpr u32 SLOT_KEY_ON = 0x4000;
constexpr u32 SLOT_KEY_OFF = 0x8000;

// The 16-byte silent ADPCM block every reset voice plays.
constexpr u32 SILENT_WAVE_SIZE = 16;

// SasEffectSettings: seven words (type, delay, feedback, effect volume left and right, dry and
// wet switch); the one at SAS_EFFECT_CURRENT is what was last handed to sas_effect_apply.
constexpr u32 SAS_EFFECT_TYPE = 0;
constexpr u32 SAS_EFFECT_DELAY = 4;
constexpr u32 SAS_EFFECT_FEEDBACK = 8;
constexpr u32 SAS_EFFECT_VOLUME_LEFT = 12;
constexpr u32 SAS_EFFECT_VOLUME_RIGHT = 16;
constexpr u32 SAS_EFFECT_DRY = 20;
constexpr u32 SAS_EFFECT_WET = 24;
constexpr u32 SAS_EFFECT_SIZE = 28;
