// InputSystem (the controller object behind the guest word INPUT_SYSTEM_PTR) and PadState, the
// game-wide pad words that the controller read publishes.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/input_system.h"

