// The results of the OskSystem (game_records/eboot/osk_system.h) keyboard dialog.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/osk_system.h"

constexpr u32 OSK_RESULT_CANCELLED = 1;
