// The desktop window on Windows is not built yet: a window cannot be opened, so a run with
// --window says why and runs on without one, as a run whose window system refuses would.
#include "host/platform/window.h"

namespace platform {

bool window_open(const window_create_info&, std::string* error) {
  if (error) *error = "this Windows build has no window yet";
  return false;
}
void window_close() {}
bool window_wait_event(window_event*, int) { return false; }
bool window_post(std::uint32_t) { return false; }
bool window_loop_running() { return false; }
void window_set_title(const char*) {}
void window_set_fullscreen(bool) {}
bool window_is_fullscreen() { return false; }
void window_set_relative_mouse(bool) {}
void window_client_size(int* width, int* height) {
  *width = 0;
  *height = 0;
}
bool window_canvas_lock(std::uint32_t**, int*, int*, int*) { return false; }
void window_canvas_present() {}
bool window_has_test_drivers() { return false; }
gl_context_ops window_gl_ops() { return gl_context_ops{nullptr, 0, nullptr, nullptr, nullptr, nullptr}; }

}  // namespace platform
