// The interface library's backends for the system's window: the platform backend (SDL2 on
// Linux, Win32 on Windows) and OpenGL 3, on the interface thread, between ImGui's context
// creation and its destruction. The shell's only contact with them.
#pragma once

#include "host/platform/app_window.h"

namespace launcher {

// Binds both backends to the open window and its context; false (neither bound) when one refuses.
bool backend_init();
// Hands one window event to the platform backend.
void backend_event(const platform::app_event& event);
// Starts a frame of both backends (before ImGui::NewFrame).
void backend_new_frame();
// Draws ImGui's finished frame.
void backend_render();
void backend_shutdown();

}  // namespace launcher
