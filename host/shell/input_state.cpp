// The shared keyboard and mouse state; see input_state.h for the thread rule.
#include "host/shell/input_state.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "host/platform/process.h"

// Holds the input state shared between threads in separate atomics, so a reset clears its fields
// one after another, not as one step.
input_state g_input;

namespace {

std::atomic<int> s_sensitivity{0};  // 0: not read yet

}  // namespace

void input_release_all() {
  g_input.held_buttons.store(0);
  g_input.held_directions.store(0);
}

void input_drop_motion() {
  g_input.mouse_dx.store(0);
  g_input.mouse_dy.store(0);
}

int mouse_sensitivity() {
  int s = s_sensitivity.load();
  if (s != 0) return s;
  const std::string env = platform::env_get("SKQL_MOUSE_SENS");
  const long v = env.empty() ? 0 : std::strtol(env.c_str(), nullptr, 10);
  // Unset, non-numeric, zero or negative gives 100; 10 becomes 25.
  s = v > 0 ? static_cast<int>(std::clamp<long>(v, 25, 300)) : 100;
  int expected = 0;
  // Stores only over 0, so a value set meanwhile by another thread wins and the reload returns it.
  s_sensitivity.compare_exchange_strong(expected, s);
  return s_sensitivity.load();
}

void mouse_sensitivity_set(int percent) { s_sensitivity.store(std::clamp(percent, 25, 300)); }
void mouse_sensitivity_reset() { s_sensitivity.store(0); }
