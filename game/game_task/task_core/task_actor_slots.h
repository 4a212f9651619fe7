// TaskActorSlots: the task overlay's object (its address in the guest word TASK_ACTOR_SLOTS_PTR)
// holding the table of 20 actor pointers (0 = empty slot); its fields are in the record table.
#pragma once

#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
