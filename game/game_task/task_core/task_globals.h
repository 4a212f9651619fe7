// Guest words of the main executable and of game_sub that hold the objects the task works on.
// Kept in the overlay's namespace so that they never clash with the main executable's own headers.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"

namespace game::game_task {

constexpr u32 MEMORY_OBJECT_HEAP = 0x80000;

constexpr u32 EVENT_OBJECT_EVENT = 0x88;
constexpr u32 STAGE_VT_AREA_START = 36;

}  // namespace game::game_task
