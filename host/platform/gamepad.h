// Gamepad input on SDL2's game controller API: at most one open pad, hot-plug, the GUID filter
// SKQL_GAMEPAD_GUID and SKQL_NO_GAMEPAD. Events are handled on the window's event loop when a
// window runs (a second thread pumping SDL events would take the window's events), else on a
// thread "gamepad" of its own. The translated state is published in two atomics.
#pragma once

#include <cstdint>

namespace platform {

// Starts gamepad input: -1 when no thread can be started.
int gamepad_start();
// Ends the gamepad thread started without a window and closes the pad (tests).
void gamepad_stop();

// PSP button bits of the open pad, 0 without one.
std::uint32_t gamepad_buttons();
// -1 without a pad or with the left stick in its dead zone; else x in bits 0-7, y in bits 8-15.
std::int32_t gamepad_stick();
void gamepad_clear_state();

// Where the gamepad side's lines go ("gamepad: %s connected"): the runtime's diagnostics, which
// live above this layer. `note` is true for a note, false for a warning. Unset, notes go to
// standard output and warnings to standard error.
void gamepad_set_log(void (*log)(bool note, const char* line));
// The library the pads are read through, as the About box credits it ("SDL2", "XInput").
const char* gamepad_library();

}  // namespace platform
