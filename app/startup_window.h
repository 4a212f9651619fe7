// The host shell's part of start-up: the controller read and, with --window, the window, the
// achievements client, the OpenGL renderer, host audio and the gamepad. Kept apart from
// startup.cpp because the shell's and the kernel's headers both name the controller's record
// limit.
#pragma once

#include "app/options.h"
#include "host/core/types.h"

// Registers the controller read with the input script, the frame-dump interval and "%s/frames":
// 0, or -1 when the script cannot be loaded.
int startup_ctrl_configure(const host_options& options);
// Opens the window and the services that go with it (scale not 0).
void startup_window(const host_options& options);
// Without the window no key is bound; a key bindings file that cannot be read is still said.
void startup_keys_unused(const host_options& options);
bool startup_window_closed();
u64 startup_ctrl_read_count();
