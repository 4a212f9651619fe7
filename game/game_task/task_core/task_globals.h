// Guest words of the main executable and of game_sub that hold the objects the task works on.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
