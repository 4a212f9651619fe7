// LoadExecForUser: the game's exit request and exit callback. Handlers run on the CPU token
// holder; the exit flag may be read anywhere.
#pragma once

#include "host/core/types.h"

// Clears the exit flag.
void load_exec_reset();
void load_exec_register();
// Set once the game called sceKernelExitGame; any thread may ask.
bool exit_requested();
