// UiBurst: one of the six 12-byte burst effects in the MenuContext, and the burst constants in
// the game's data (read on every use; a halfword stored into a byte field counts with its low
// byte).
#pragma once

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/sound_manager/sound_manager.h"
#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/ui_burst.h"

inline u32 ui_burst_slot(u32 context, u32 i) { return context + MENU_CONTEXT_BURSTS + UI_BURST_SIZE * i; }
