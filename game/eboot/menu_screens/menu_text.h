// What the menu drawers share: the message text of a u16 message id kept at a guest address,
// the one-string format, and the text queue's pointer.
#pragma once

#include "game/eboot/records/game_state.h"
#include "game/eboot/records/main_loop_globals.h"
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

