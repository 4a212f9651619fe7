// WorkArea: the game's top-level object (its address is the guest word WORK_AREA_PTR). Its fields
// are in the record table (game/records/eboot.tsv, generated game_records/eboot/work_area.h).
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
