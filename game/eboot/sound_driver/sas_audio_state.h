// The state records of the SAS and audio-channel wrappers (fixed guest addresses), their
// limits and the error codes they answer.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/audio_mixer_voice.h"
#include "game_records/eboot/globals.h"

// SasState.
constexpr u32 SAS_VOICE_COUNT = 32;
constexpr u32 SAS_SAMPLE_RATE = 44100;
// The grain game_sas_init_default passes on.
constexpr u32 SAS_DEFAULT_GRAIN = 256;
// Pitch and envelope words for the per-voice loop in game_sas_init.
constexpr u32 SAS_WALK_PITCH = 4096;
constexpr u32 SAS_WALK_ADSR1 = 0x000F;
constexpr u32 SAS_WALK_ADSR2 = 0x5FC0;

constexpr u32 SAS_ERROR_NOT_INIT = 0x80420100;
constexpr u32 SAS_ERROR_ALREADY_INIT = 0x80420101;
constexpr u32 SAS_ERROR_ADDRESS = 0x80420005;
constexpr u32 SAS_ERROR_PITCH = 0x80420012;
constexpr u32 SAS_ERROR_OUTPUT_MODE = 0x80420024;

// AudioChannelState.
constexpr u32 AUDIO_MIXER_VOLUME_MAX = 4096;
// Bytes cleared in each of two blocks, the mixer voice records and AUDIO_BLOCK_512.
constexpr u32 AUDIO_CLEARED_SIZE = 512;
constexpr u32 AUDIO_CHANNEL_SLOTS = 3;
constexpr u32 AUDIO_ANY_CHANNEL = 0xFFFFFFFF;
constexpr u32 AUDIO_MAIN_SAMPLES = 448;
constexpr u32 AUDIO_SLOT_SAMPLES = 256;
constexpr u32 AUDIO_SAMPLES_MIN = 64;
// 65472, the largest multiple of 64 that fits in 16 bits.
constexpr u32 AUDIO_SAMPLES_MAX = 0xFFC0;
constexpr u32 AUDIO_CHANNEL_VOLUME_MAX = 0x8000;

// Answered both when the channels are already set up and when a reservation fails.
constexpr u32 AUDIO_ERROR_INIT = 0x80440001;
constexpr u32 AUDIO_ERROR_VOICE = 0x80440005;
// Shared by mixer voices (limit 4096) and output channels (limit 0x8000).
constexpr u32 AUDIO_ERROR_VOLUME = 0x8044000A;
constexpr u32 AUDIO_ERROR_SLOT = 0x80440010;
constexpr u32 AUDIO_ERROR_SAMPLES = 0x80440011;
