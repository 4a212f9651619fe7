// InputSystem (the controller object behind the guest word INPUT_SYSTEM_PTR) and PadState, the
// game-wide pad words that the controller read publishes.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/input_system.h"

constexpr u32 STICK_DIRECTION_TABLE = 0x089A607C;  // 16 halfwords, one per 22.5-degree sector
