// Gamepad front end; see gamepad_input.h.
#include "host/shell/gamepad_input.h"

#include "host/core/diag.h"
#include "host/platform/gamepad.h"
#include "host/platform/process.h"

// Connects the shell to the platform layer's gamepad, routing its log lines into diagnostics
// before input can start.
int gamepad_init() {
  platform::gamepad_clear_state();
  platform::gamepad_set_log([](bool note, const char* line) {
    diag_print("shell", note ? diag_level::note : diag_level::warning, "%s\n", line);
  });
  if (!platform::env_get("SKQL_NO_GAMEPAD").empty()) return 0;
  return platform::gamepad_start();
}

u32 gamepad_read(u8* x, u8* y) {
  const s32 stick = platform::gamepad_stick();
  // On -1 both outputs stay untouched, so the caller presets them; 0x40FF gives x 255, y 64.
  if (stick != -1) {
    *x = static_cast<u8>(stick & 0xFF);
    *y = static_cast<u8>((stick >> 8) & 0xFF);
  }
  return platform::gamepad_buttons();
}
