// The sound driver's 32 DriverVoice records, one per SAS voice: what was asked for, its age and
// its life state. Each holds the address of its SasVoiceSlot.
#pragma once

#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/voice_pool.h"
#include "game_records/eboot/globals.h"

// The records the voice pool's lists carry.
constexpr u32 DRIVER_VOICE_SIZE = VOICE_SLOT_SIZE;
constexpr u32 DRIVER_VOICE_COUNT = VOICE_COUNT;

constexpr u32 DRIVER_VOICE_STATE = 0;             // u32 VOICE_*
constexpr u32 DRIVER_VOICE_AGE = 4;               // u32 ticks since the start
constexpr u32 DRIVER_VOICE_AGE_LIMIT = 8;         // u32, 0 = none
constexpr u32 DRIVER_VOICE_RETRIGGER_GUARD = 12;  // byte
constexpr u32 DRIVER_VOICE_SLOT = VOICE_SLOT_CHANNEL;  // u32 SasVoiceSlot address
constexpr u32 DRIVER_VOICE_TAG = 20;              // u32; the selection key runs from here to +31
constexpr u32 DRIVER_VOICE_MODE = 24;             // byte
constexpr u32 DRIVER_VOICE_MODE_PREVIOUS = 25;    // byte
constexpr u32 DRIVER_VOICE_PHASE_SIGN = 26;       // s8
constexpr u32 DRIVER_VOICE_PRIORITY = 27;         // byte
constexpr u32 DRIVER_VOICE_PART = 28;             // byte: low nibble part, 0x80 no part
constexpr u32 DRIVER_VOICE_KEY = 29;              // byte
constexpr u32 DRIVER_VOICE_SELECTOR_1 = 30;       // byte
constexpr u32 DRIVER_VOICE_SELECTOR_2 = 31;       // byte
constexpr u32 DRIVER_VOICE_PAN_BASE = 32;         // byte
constexpr u32 DRIVER_VOICE_PAN = 33;              // byte
constexpr u32 DRIVER_VOICE_VOLUME_BASE = 34;      // u16
constexpr u32 DRIVER_VOICE_VOLUME = 36;           // u16
constexpr u32 DRIVER_VOICE_PITCH_BASE = 38;       // s16 cents
constexpr u32 DRIVER_VOICE_PITCH_OFFSET = 40;     // s16 cents
constexpr u32 DRIVER_VOICE_VOLUME_PERCENT = 42;   // byte
constexpr u32 DRIVER_VOICE_BEND_CENTS = 44;       // s16
constexpr u32 DRIVER_VOICE_BEND_RANGE_UP = 46;    // u16
constexpr u32 DRIVER_VOICE_BEND_RANGE_DOWN = 48;  // u16
constexpr u32 DRIVER_VOICE_EFFECT_SEND = 50;      // u16
constexpr u32 DRIVER_VOICE_SAMPLE_RATE = 52;      // u32 Hz
constexpr u32 DRIVER_VOICE_PITCH_LFO = 56;        // VoiceLfo
constexpr u32 DRIVER_VOICE_VOLUME_LFO = 64;       // VoiceLfo

constexpr u32 VOICE_IDLE = 0;
constexpr u32 VOICE_KEY_ON = 1;
constexpr u32 VOICE_SOUNDING = 2;
constexpr u32 VOICE_RELEASE = 3;
constexpr u32 VOICE_STOLEN = 4;
constexpr u32 VOICE_RELEASED = 5;
constexpr u32 VOICE_FINISHED = 7;

// VoiceLfo (8 bytes): a low-frequency oscillator; one turn of the phase is 0x40000.
constexpr u32 VOICE_LFO_PHASE = 0;  // u32
constexpr u32 VOICE_LFO_RATE = 4;   // u16 added to the phase per tick
constexpr u32 VOICE_LFO_DEPTH = 6;  // u16 peak output

// The wave offsets of start requests are relative to this word, which the driver start stores.
