// The equipment entries the GameState's equipment box holds, and the GameState's fields (from its
// record table, game_records/eboot/game_state.h) for the accessors that read them.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"

// The equipment box and the equipped positions.
constexpr u32 EQUIPPED_POSITIONS = 6;

