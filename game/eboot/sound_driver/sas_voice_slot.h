// The sound driver's deferred changes to the firmware SAS voices: one SasVoiceSlot per voice,
// applied by the sound output thread, and the effect settings last sent to the SAS core.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sas_effect_settings.h"
#include "game_records/eboot/sas_voice_slot.h"

// Bits of SAS_VOICE_SLOT_PENDING.
constexpr u32 SLOT_PITCH = 0x4;
constexpr u32 SLOT_VOLUME = 0x400;
constexpr u32 SLOT_ENVELOPE = 0x800;
constexpr u32 SLOT_KEY_ON = 0x4000;
constexpr u32 SLOT_KEY_OFF = 0x8000;

// The 16-byte silent ADPCM block every reset voice plays.
constexpr u32 SILENT_WAVE_SIZE = 16;

