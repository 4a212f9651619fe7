// BankVoiceParams: the 28-byte instrument side of a voice start (volume, pan, pitch, bend ranges,
// envelope, wave), computed from an instrument bank and carried whole in the start request.
#pragma once

#include "game/kit/prelude.h"

constexpr u32 BANK_VOICE_VOLUME = 0;        // byte 0..127
constexpr u32 BANK_VOICE_PAN = 1;           // byte, 64 = centre
constexpr u32 BANK_VOICE_PITCH = 2;         // s16 cents
constexpr u32 BANK_VOICE_BEND_DOWN = 4;     // u16 cents at full downward bend
constexpr u32 BANK_VOICE_BEND_UP = 6;       // u16 cents at full upward bend
constexpr u32 BANK_VOICE_ENVELOPE_1 = 8;    // u16
constexpr u32 BANK_VOICE_ENVELOPE_2 = 10;   // u16
constexpr u32 BANK_VOICE_SAMPLE_RATE = 12;  // u32 Hz
constexpr u32 BANK_VOICE_WAVE = 16;         // u32, relative to the wave bank base
constexpr u32 BANK_VOICE_WAVE_SIZE = 20;    // u32
constexpr u32 BANK_VOICE_GUARD = 24;        // byte, the retrigger guard
constexpr u32 BANK_VOICE_PARAMS_SIZE = 28;

// The voice commands' codes.
constexpr u32 VOICE_COMMAND_START = 0x10000000;
constexpr u32 VOICE_COMMAND_RELEASE = 0x10000001;
constexpr u32 VOICE_COMMAND_STOP = 0x10000002;
constexpr u32 VOICE_COMMAND_MODIFY = 0x10000003;
constexpr u32 VOICE_COMMAND_SETTINGS = 0x10000007;

// A start message: code, serial, the request ToneParams, the BankVoiceParams.
constexpr u32 START_MESSAGE_REQUEST = 8;
constexpr u32 START_MESSAGE_VOICE = 36;
constexpr u32 START_MESSAGE_SIZE = 64;
