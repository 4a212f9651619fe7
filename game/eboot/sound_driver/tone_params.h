// The bits of a voice selection mask, which the flags of a ToneParams record (the voice selector
// and parameter record every voice command carries) give.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/tone_params.h"

// Bits of a selection mask (what voice_matches tests).
constexpr u32 VOICE_MATCH_ANY = 0x01;
constexpr u32 VOICE_MATCH_NO_PART = 0x02;
constexpr u32 VOICE_MATCH_NAMED_PART = 0x04;
constexpr u32 VOICE_MATCH_KEY = 0x08;
constexpr u32 VOICE_MATCH_SELECTOR_1 = 0x10;
constexpr u32 VOICE_MATCH_SELECTOR_2 = 0x20;
constexpr u32 VOICE_MATCH_TAG = 0x40;
constexpr u32 VOICE_MATCH_PART = 0x80;
