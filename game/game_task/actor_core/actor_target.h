// GameActor fields of the target triple, its resolution into a point and the pending request
// (the rest of the record is in game_actor.h, actor_vitals.h and actor_action.h), the area
// switch tables. Byte offsets in guest memory.
#pragma once

#include "game/game_task/actor_core/actor_action.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/game_task/area_rect.h"
#include "game_records/game_task/area_switch_entry.h"
#include "game_records/game_task/kind_target_data.h"

constexpr u32 TARGET_MODE_FROM_PLAYERS = 1;
constexpr u32 TARGET_KIND_PLAYER = 1;
constexpr u32 TARGET_KIND_COUNT = 14;
constexpr u32 TARGET_NONE = 255;


