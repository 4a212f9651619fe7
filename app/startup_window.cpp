#include "app/startup_window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/audio/audio_channels.h"
#include "host/audio/audio_stream.h"
#include "host/core/diag.h"
#include "host/core/game_hooks.h"
#include "host/core/run_report.h"
#include "host/graphics/render_gl.h"
#include "host/net/rooms.h"
#include "host/platform/process.h"
#include "host/shell/achievements.h"
#include "host/shell/ctrl.h"
#include "host/shell/gamepad_input.h"
#include "host/shell/host_window.h"
#include "host/shell/key_bindings.h"
#include "host/shell/room_service.h"

namespace {

// Only a window that opened can be closed: a failed start leaves the run going without one.
bool s_window_open = false;

// The game's widescreen aspect follows the window's client area.
bool window_size_for_game(int* width, int* height) {
  window_client_size(width, height);
  return *width > 0 && *height > 0;
}

}  // namespace

int startup_ctrl_configure(const host_options& o) {
  const std::string frames = o.root + "/frames";
  return ctrl_configure(o.press.empty() ? nullptr : o.press.c_str(), o.snap, frames.c_str());
}

void startup_window(const host_options& o) {
  window_set_close_handler(window_closed_exit);
  window_configure(o.fullscreen, o.width, o.height, o.keys.empty() ? nullptr : o.keys.c_str());
  // The room dialogs reach the relay through this seam alone.
  window_set_room_service({net_relay_configured, net_create_room, net_join_room, room_list_fetch, net_room_code});
  std::string why;
  if (window_start(o.window_scale, &why) != 0) {
    diag_print("startup", diag_level::warning, "no window (%s); running without one\n", why.c_str());
  } else {
    s_window_open = true;
    psp_set_window_size_query(window_size_for_game);
    achievements_start(o.iso.c_str(), (o.root + "/../launcher/cache").c_str());
    ctrl_set_pacing(true);
    if (platform::env_get("SKQL_RENDER") == "gl") {
      if (render_gl_open() != 0) {
        diag_print("startup", diag_level::warning, "no OpenGL; using the software renderer\n");
      } else {
        diag_print("startup", diag_level::note, "renderer: OpenGL, %dx internal resolution\n", o.window_scale);
        if (std::strtol(platform::env_get("SKQL_SMOOTH").c_str(), nullptr, 10) != 0) render_gl_set_smooth(1);
      }
    }
  }
  if (audio_init(sce_audio_set_sink) != 0)
    diag_print("startup", diag_level::warning, "no audio output; running silent\n");
  if (gamepad_init() != 0) diag_print("startup", diag_level::warning, "no controller support in this build\n");
}

void startup_keys_unused(const host_options& o) { input_ini_check(o.keys.c_str()); }

bool startup_window_closed() { return s_window_open && window_closed(); }
u64 startup_ctrl_read_count() { return ctrl_read_count(); }
