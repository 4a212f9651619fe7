// Shared between the SDL window and the SDL gamepad code: the one event queue's consumers.
#pragma once

#include <SDL.h>

namespace platform::sdl_detail {

// The internal user event that asks the window loop to start gamepad input on its thread.
constexpr Sint32 GAMEPAD_START_CODE = 1;
Uint32 internal_event_type();
// Any thread: queues the internal event with `code` for the window loop; false when no window
// loop runs (or it is closing) or the queue refused it.
bool post_internal(Sint32 code);

// Gamepad handling on the thread that pumps SDL events.
void gamepad_init_here();
bool gamepad_active();
// True when the event was a game controller event (and handled).
bool gamepad_event(const SDL_Event& e);
void gamepad_publish();
// Closes the pad and the gamepad subsystem when the pumping ends (its thread, or the window that
// served it closing), so a later start begins afresh.
void gamepad_quit_here();
// The window's loop ended: quits the gamepad side it served (not one pumped by the gamepad thread).
void gamepad_window_closed();

}  // namespace platform::sdl_detail
