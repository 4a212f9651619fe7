// The desktop window (SDL2 on Linux, Win32 on Windows): one window, created, pumped and destroyed
// on one thread (the window thread); window_post, window_loop_running, window_client_size and the
// OpenGL context operations may be used from other threads. Keys are reported as Windows virtual-key codes, with the left and right
// forms of Shift (160/161), Ctrl (162/163) and Alt (164/165).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/platform/gl_context.h"

namespace platform {

enum class window_event_kind {
  key_down,
  key_up,
  focus_lost,
  mouse_motion,
  mouse_down,
  mouse_up,
  pointer_left,  // the pointer left the client area
  close,
  expose,
  user,
  text,  // typed text (the layout's characters, after any input method)
  command,  // a native menu's item was chosen: `code` is its command id
};

struct window_event {
  window_event_kind kind;
  int key;       // virtual-key code (0 for a key outside the code set)
  bool repeat;   // key down that is an auto-repeat
  bool alt;      // an Alt key is held
  bool shift;    // a Shift key is held
  int x, y;      // pointer position in client pixels
  int dx, dy;    // relative motion
  int button;    // 1 left, 2 middle, 3 right
  int clicks;    // mouse down: 1 single, 2 double click
  char text[32];  // text events: UTF-8, terminated
  std::uint32_t code;  // user events: the posted code
};

// One entry of the window's menu (the bar's titles hold their items in `sub`).
struct window_menu_entry {
  int id = 0;               // command id; 0 for a submenu holder
  std::string label;        // '&' marks the mnemonic, '\t' starts the accelerator text
  bool checked = false;
  bool separator_before = false;
  std::vector<window_menu_entry> sub;
  bool disabled = false;  // shown greyed; choosing it does nothing
};
// Builds the menu as it stands now (window thread): the native menu bar is made from it once and
// takes its check marks from it each time one of its menus opens.
using window_menu_builder = std::vector<window_menu_entry> (*)();

struct window_create_info {
  const char* title;
  int width;   // client area, in physical pixels
  int height;
  bool fullscreen;
  window_menu_builder menu = nullptr;  // a native menu bar, where the system has one
  // Win32: called on the window thread the moment the window is asked to close (its close button,
  // a close another program posts), before the close event is queued, also while a modal loop of
  // the system's own (a message box) holds that thread, which the close then ends. SDL runs no
  // such loop: its close is the event alone.
  void (*close_requested)() = nullptr;
};

// On the window thread: creates the window (SDL: initialises its video first); false with the reason.
bool window_open(const window_create_info& info, std::string* error);
// Destroys the window (window thread); SDL's video itself stays up until the process ends.
void window_close();
// Waits up to timeout_ms for the next event; false when none came. Gamepad events are consumed
// here (the one SDL event queue serves both), so a gamepad started on this loop keeps polling.
bool window_wait_event(window_event* out, int timeout_ms);
// Any thread: queues a user event with `code` for the window thread; false without a window or
// when the queue refused it.
bool window_post(std::uint32_t code);
bool window_loop_running();

void window_set_title(const char* title);
void window_set_fullscreen(bool on);
bool window_is_fullscreen();
// Relative mouse mode: cursor hidden and confined, motion reported as dx/dy.
void window_set_relative_mouse(bool on);
void window_client_size(int* width, int* height);

// Software present: a client-sized XRGB8888 canvas (0x00RRGGBB) to draw into, then shown.
// False when there is nothing to draw into (minimised, zero size).
bool window_canvas_lock(std::uint32_t** pixels, int* pitch_pixels, int* width, int* height);
void window_canvas_present();

// The window's OpenGL 3.3 core context operations (user pointer: none).
gl_context_ops window_gl_ops();

// True when the window has a menu bar of the system's own (Win32), whose choices arrive as
// command events; false where the caller draws its menu inside the client area (SDL).
bool window_has_native_menu();
// Whether one of the native menu bar's menus is open (any thread).
bool window_native_menu_open();
// A modal message box owned by the window (window thread), where the system has one: false when
// none could be shown, and the caller draws its own.
bool window_message_box(const char* title, const char* text);

// True when SDL_VIDEODRIVER chooses the window's video driver (tests pick "x11" without a display
// to see a refusal); false on a system backend without such drivers (Windows).
bool window_has_test_drivers();

// The library the window is made with, as the About box credits it: "SDL2", or "" where the
// window is the system's own (Win32).
const char* window_library();

}  // namespace platform
