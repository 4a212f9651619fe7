// Start-up's reading of the game's key streams from the user's own executable, once it is in
// guest memory and before any guest code runs.
#pragma once

#include "host/core/types.h"

// The constants of the game's key streams, from the routines of the executable whose image is
// low..high, set for the translated code (key_stream_get); then the test that the data file's
// head de-scrambles with them into a sector table that never falls, rather than noise the
// loader would wait on. A program without the game's key routines registered (a fixture) has
// nothing to read. False once one line has said why the run cannot go on.
bool startup_read_key_streams(u32 image_low, u32 image_high);
