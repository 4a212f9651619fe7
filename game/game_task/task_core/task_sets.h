// The TaskContext (TaskActorSlots, behind TASK_ACTOR_SLOTS_PTR) keeps four pointer registries (32
// slots each, not packed, their fields in the record table) and a turn counter.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/task_actor_slots.h"

// NoticeRecord: a place where a player drew the actors' attention (its producer owns it).
constexpr u32 NOTICE_RECORD_PLAYER = 20;  // u8 player index
constexpr u32 NOTICE_RECORD_FRAMES = 26;  // s16 frames left in its set
