// ToneParams: the 28-byte voice selector and parameter record that every voice command carries.
// Its flags word names the fields that take part in selecting voices.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/tone_params.h"

// Selection flags of TONE_PARAMS_FLAGS.
constexpr u32 TONE_SELECT_ANY = 0x01;
constexpr u32 TONE_SELECT_NO_PART = 0x02;
constexpr u32 TONE_SELECT_PART = 0x04;
constexpr u32 TONE_SELECT_NAMED_PART = 0x08;
constexpr u32 TONE_SELECT_KEY = 0x10;
constexpr u32 TONE_SELECT_SELECTOR_1 = 0x20;
constexpr u32 TONE_SELECT_SELECTOR_2 = 0x40;
constexpr u32 TONE_SELECT_TAG = 0x80;

// Flags of the fields a modify applies (and that tone_params_check and the builders set).
constexpr u32 TONE_SET_VOLUME = 0x0100;
constexpr u32 TONE_SET_PAN = 0x0200;          // the pan and the mode's top bits
constexpr u32 TONE_SET_PITCH = 0x0400;
constexpr u32 TONE_SET_BEND = 0x0800;
constexpr u32 TONE_SET_VOLUME_PERCENT = 0x1000;
constexpr u32 TONE_SET_EFFECT_SEND = 0x2000;
constexpr u32 TONE_SET_PRIORITY = 0x4000;

// Bits of a selection mask (what voice_matches tests).
constexpr u32 VOICE_MATCH_ANY = 0x01;
constexpr u32 VOICE_MATCH_NO_PART = 0x02;
constexpr u32 VOICE_MATCH_NAMED_PART = 0x04;
constexpr u32 VOICE_MATCH_KEY = 0x08;
constexpr u32 VOICE_MATCH_SELECTOR_1 = 0x10;
constexpr u32 VOICE_MATCH_SELECTOR_2 = 0x20;
constexpr u32 VOICE_MATCH_TAG = 0x40;
constexpr u32 VOICE_MATCH_PART = 0x80;
