// BankVoiceParams: the 28-byte instrument side of a voice start (volume, pan, pitch, bend ranges,
// envelope, wave), computed from an instrument bank and carried whole in the start request.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/bank_voice_params.h"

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
