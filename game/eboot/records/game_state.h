// GameState: the game record behind the guest word GAME_STATE_PTR. Its fields are in the record
// table (game/records/eboot.tsv, generated game_records/eboot/game_state.h), included here.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
