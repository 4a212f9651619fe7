// TaskActorSlots: the task overlay's object (its address in the guest word TASK_ACTOR_SLOTS_PTR)
// holding the table of 20 actor pointers (0 = empty slot). Byte offsets.
#pragma once

#include "host/core/types.h"

constexpr u32 TASK_ACTOR_SLOTS_PTR = 0x09C121B0;

constexpr u32 TASK_ACTOR_SLOTS_ACTORS = 0x1220;  // u32 x TASK_ACTOR_SLOT_COUNT
constexpr u32 TASK_ACTOR_SLOT_COUNT = 20;
constexpr u32 TASK_ACTOR_SLOTS_HOOK = 0x1214;  // 12-byte MemberFunctionPointer, run once per frame
constexpr u32 TASK_ACTOR_SLOTS_ENTERED = 0x1270;  // u32 actors entered by task_actor_slot_add
