// The shared keyboard and mouse state; see input_state.h for the thread rule.
#include "host/shell/input_state.h"

input_state g_input;

void input_release_all() {
  g_input.held_buttons.store(0);
  g_input.held_directions.store(0);
}

void input_drop_motion() {
  g_input.mouse_dx.store(0);
  g_input.mouse_dy.store(0);
}
