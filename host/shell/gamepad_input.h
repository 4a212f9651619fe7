// Gamepad front end for start-up and the controller read (the SDL side lives in host/platform).
#pragma once

#include "host/core/types.h"

// Clears the published state to "no pad"; with SKQL_NO_GAMEPAD set nothing more, else starts
// gamepad input (on the window loop when a window runs). -1 when it cannot start, else 0.
int gamepad_init();
// Stores the stick bytes into x and y when the left stick is out of its dead zone; returns the
// pad's PSP buttons.
u32 gamepad_read(u8* x, u8* y);
