// ProcessTable (behind the guest word PROCESS_TABLE_PTR): the game's four process slots, each
// a GameProcess or 0, with its own game heap.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/process_table.h"
