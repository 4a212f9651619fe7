// What the menu drawers share: the message text of a u16 message id kept at a guest address,
// the one-string format, and the text queue's pointer.
#pragma once

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

