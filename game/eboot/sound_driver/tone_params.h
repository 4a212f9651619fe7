// ToneParams: the 28-byte voice selector and parameter record that every voice command carries.
// Its flags word names the fields that take part in selecting voices.
#pragma once

#include "game/kit/prelude.h"

constexpr u32 TONE_PARAMS_FLAGS = 0;        // u16
constexpr u32 TONE_PARAMS_PRIORITY = 3;     // byte
constexpr u32 TONE_PARAMS_PART = 4;         // byte, low nibble
constexpr u32 TONE_PARAMS_KEY = 5;          // byte
constexpr u32 TONE_PARAMS_SELECTOR_1 = 6;   // byte
constexpr u32 TONE_PARAMS_SELECTOR_2 = 7;   // byte
constexpr u32 TONE_PARAMS_TAG = 24;         // u32
constexpr u32 TONE_PARAMS_SIZE = 28;

// Selection flags of TONE_PARAMS_FLAGS.
constexpr u32 TONE_SELECT_ANY = 0x01;
constexpr u32 TONE_SELECT_NO_PART = 0x02;
constexpr u32 TONE_SELECT_PART = 0x04;
constexpr u32 TONE_SELECT_NAMED_PART = 0x08;
constexpr u32 TONE_SELECT_KEY = 0x10;
constexpr u32 TONE_SELECT_SELECTOR_1 = 0x20;
constexpr u32 TONE_SELECT_SELECTOR_2 = 0x40;
constexpr u32 TONE_SELECT_TAG = 0x80;

// Bits of a selection mask (what voice_matches tests).
constexpr u32 VOICE_MATCH_ANY = 0x01;
constexpr u32 VOICE_MATCH_NO_PART = 0x02;
constexpr u32 VOICE_MATCH_NAMED_PART = 0x04;
constexpr u32 VOICE_MATCH_KEY = 0x08;
constexpr u32 VOICE_MATCH_SELECTOR_1 = 0x10;
constexpr u32 VOICE_MATCH_SELECTOR_2 = 0x20;
constexpr u32 VOICE_MATCH_TAG = 0x40;
constexpr u32 VOICE_MATCH_PART = 0x80;
