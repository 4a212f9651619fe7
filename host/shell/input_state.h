// The keyboard and mouse state the window thread collects for the controller read: held buttons
// and held directions (atomic OR / AND-NOT by the window thread, plain atomic loads by the
// controller read) and the two mouse-motion accumulators (added by the window thread, taken with
// an exchange by the controller read), and the mouse sensitivity both of them use.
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

// Mouse sensitivity in percent: SKQL_MOUSE_SENS on first use (clamped to 25-300, else 100).
int mouse_sensitivity();
void mouse_sensitivity_set(int percent);
// Forgets the value so the next use reads SKQL_MOUSE_SENS again (tests that change it).
void mouse_sensitivity_reset();
