// The sound library's voice pool: 32 VoiceSlots, each on one of two doubly linked lists (free and
// active) of 16-byte VoiceNodes between sentinels, at fixed addresses in the library's state.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"

constexpr u32 VOICE_COUNT = 32;

// VoiceNode (16 bytes).
constexpr u32 VOICE_NODE_INDEX = 0;  // s16, -1 in a sentinel
constexpr u32 VOICE_NODE_SLOT = 4;   // u32 VoiceSlot, 0 in a sentinel
constexpr u32 VOICE_NODE_PREV = 8;   // u32, 0 in a head sentinel
constexpr u32 VOICE_NODE_NEXT = 12;  // u32, 0 in a tail sentinel
constexpr u32 VOICE_NODE_SIZE = 16;

// VoiceList (16 bytes).
constexpr u32 VOICE_LIST_KIND = 0;   // u32: 1 active, 0 free
constexpr u32 VOICE_LIST_COUNT = 4;  // u32
constexpr u32 VOICE_LIST_HEAD = 8;   // u32 head sentinel
constexpr u32 VOICE_LIST_TAIL = 12;  // u32 tail sentinel

// Walk cursors: the node the last step returned, 0 once the walk is over.

// VoiceSlot (72 bytes).
constexpr u32 VOICE_SLOT_CHANNEL = 16;  // u32 the slot's VoiceChannel
constexpr u32 VOICE_SLOT_SIZE = 72;

constexpr u32 SOUND_ERROR_NOT_FOUND = 0x8000001C;
