// The TaskContext's four pointer registries (32 slots each, not packed) and its turn counter.
// Byte offsets in the TaskContext (behind TASK_ACTOR_SLOTS_PTR).
#pragma once

#include "host/core/types.h"

constexpr u32 TASK_SET_SLOTS = 32;
constexpr u32 TASK_SET0 = 0;          // u32 x 32
constexpr u32 TASK_SET0_COUNT = 128;  // s8
constexpr u32 TASK_SET1 = 136;        // u32 x 32
constexpr u32 TASK_SET2 = 264;        // u32 x 32 NoticeRecord
constexpr u32 TASK_SET3 = 392;        // u32 x 32 NoticeRecord
constexpr u32 TASK_SET1_COUNT = 520;  // u8
constexpr u32 TASK_SET2_COUNT = 521;  // u8
constexpr u32 TASK_SET3_COUNT = 522;  // u8
constexpr u32 TASK_TURN_COUNTER = 4624;  // u8

// NoticeRecord: a place where a player drew the actors' attention (its producer owns it).
constexpr u32 NOTICE_RECORD_PLAYER = 20;  // u8 player index
constexpr u32 NOTICE_RECORD_FRAMES = 26;  // s16 frames left in its set
