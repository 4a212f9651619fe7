// The sound library's voice pool: 32 VoiceSlots, each on one of two doubly linked lists (free and
// active) of 16-byte VoiceNodes between sentinels, at fixed addresses in the library's state.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/voice_list.h"
#include "game_records/eboot/voice_node.h"
#include "game_records/eboot/voice_slot.h"

constexpr u32 VOICE_COUNT = 32;

// Walk cursors: the node the last step returned, 0 once the walk is over.

constexpr u32 SOUND_ERROR_NOT_FOUND = 0x8000001C;
