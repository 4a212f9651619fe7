// GameActor fields of the turning, target, latch and placement routines (the rest of the record
// is in game/game_task/actor_core). Byte offsets in guest memory.
#pragma once

#include "game/game_task/actor_core/actor_target.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/game_task/actor_kind_group.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/actor_kind_params.h"

