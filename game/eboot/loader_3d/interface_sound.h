// The interface's sound cues: sound_effect_request on the SoundManager with a bank and a sound
// id, every other argument 0 (the first stack word too, so the caller's frame keeps sp + 0 free).
#pragma once

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"

