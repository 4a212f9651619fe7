// The sound driver's periodic callback thread: it wakes on entry 0 of the sound semaphore table
// and runs the registered handler with a running count.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/callback_thread_control.h"
#include "game_records/eboot/globals.h"

