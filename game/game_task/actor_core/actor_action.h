// GameActor fields of the action change, action entry and movement (the rest of the record is in
// game_actor.h and actor_vitals.h). Byte offsets in guest memory.
#pragma once

#include "game/game_task/actor_core/actor_vitals.h"
#include "game_records/eboot/game_actor.h"
