// The firmware's SAS voice synthesizer ("sceSasCore"): 32 voices of VAG sample data with pitch,
// volume and a four-stage envelope, mixed one grain at a time into a stereo block in guest
// memory. All state is host-side; only the CPU token holder calls in.
#pragma once

#include "host/core/types.h"

constexpr int SAS_VOICES = 32;
constexpr int SAS_MAX_GRAIN = 1024;
constexpr u32 SAS_ERROR_BAD_VOICE = 0x80020001;

// Guest values beyond these are clamped when stored, so no value can stall the mixer (a huge
// pitch steps through thousands of blocks per frame) or overflow its 32-bit arithmetic.
constexpr s32 SAS_PITCH_MAX = 0x4000;          // four source samples per output frame
constexpr s32 SAS_VOLUME_MAX = 0x1000;         // unity; negative values invert the phase
constexpr s32 SAS_ENVELOPE_MAX = 0x40000000;   // full height; also bounds rates and sustain

// Resets all voices and settings (framework start-up, before sas_register).
void sas_init();
// Registers the sceSasCore functions with the firmware registry.
void sas_register();

// Counters for the end-of-run report and tests.
u64 sas_core_calls();
u64 sas_nonzero_frames();

// The firmware handlers (arguments in a0-a3 then t0-t2, result in v0). Registered by
// sas_register; declared here so tests can run them without the registry.
void __sceSasInit();
void __sceSasSetVoice();
void __sceSasSetPitch();
void __sceSasSetVolume();
void __sceSasSetADSR();
void __sceSasSetSimpleADSR();
void __sceSasSetKeyOn();
void __sceSasSetKeyOff();
void __sceSasCore();
void __sceSasCoreWithMix();
void __sceSasGetEndFlag();
void __sceSasSetPause();
void __sceSasGetPauseFlag();
void __sceSasGetEnvelopeHeight();
