// GameTask: the gameplay task's 112-byte record (built by the main executable, its address in the
// guest word MESSAGE_BLOCK_PTR), a0 of the task's start routine and of every mode. Its fields are
// in the record table.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/game_task.h"

