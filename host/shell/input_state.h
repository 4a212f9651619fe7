// The keyboard and mouse state the window thread collects for the controller read: held buttons
// and held directions (atomic OR / AND-NOT by the window thread, plain atomic loads by the
// controller read) and the two mouse-motion accumulators (added by the window thread, taken with
// an exchange by the controller read).
#pragma once

#include <atomic>

#include "host/core/types.h"

struct input_state {
  std::atomic<u32> held_buttons{0};
  std::atomic<u32> held_directions{0};
  std::atomic<s32> mouse_dx{0};
  std::atomic<s32> mouse_dy{0};
};

extern input_state g_input;

// Clears held keys (focus loss, the menu taking the keyboard).
void input_release_all();
// Drops pending mouse motion (capture released).
void input_drop_motion();
