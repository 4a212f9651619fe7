// Runtime routines that translated game code calls directly (they are not guest functions):
// the frame-rate rule that the vblank pacing reads and the widescreen aspect of the projection.
// The host sets what they answer; until it does they answer as the handheld would (30 frames per
// second, the aspect passed in).
#pragma once

#include "host/core/types.h"

// True when the effective frame rate is 60 (it is 30 or 60). Read at every vblank.
bool fps60_enabled();
// The host's side: the frame rate the run has settled on (a room runs at 60 only when every
// member does).
void psp_set_fps60_enabled(bool enabled);
// Flips the bit kept for slot (index & 7), one of eight that start at 0, and answers its new
// value: successive calls for one slot answer 1, 0, 1, ... (what paces a count at 60 frames per
// second to the game's 30).
u32 fps60_alternate(u32 slot);
// Tests: the eight bits back to 0.
void psp_fps60_alternate_reset();

// With widescreen on (SKQL_WIDESCREEN non-zero, read once) and a host window whose client area
// has a positive width and height: width / height. Otherwise the aspect given (as its bits).
f32 widescreen_aspect(u32 aspect_bits);
// The host's side: how to ask the window for its client size; answers false when there is no
// window. nullptr removes the query.
using window_size_query = bool (*)(int* width, int* height);
void psp_set_window_size_query(window_size_query query);
// Tests: read SKQL_WIDESCREEN again at the next call.
void psp_widescreen_setting_reset();
