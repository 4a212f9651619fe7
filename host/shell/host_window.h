// The host window: its own thread runs the event loop and timers (16 ms software frame, 2 s title,
// 500 ms statistics), the function keys, the full-screen switch, mouse capture for mouse look and
// the in-window menu. Other threads reach it only through posted requests and atomics.
#pragma once

#include <string>
#include <vector>

#include <cstddef>

#include "host/core/types.h"
#include "host/platform/gl_context.h"
#include "host/shell/text_draw.h"

constexpr int WINDOW_DEFAULT_SCALE = 2;
constexpr int WINDOW_START_WAIT_MS = 5000;

// Menu command ids.
constexpr int MENU_CREATE_SERVER = 100;
constexpr int MENU_JOIN_SERVER = 101;
constexpr int MENU_LEAVE_SERVER = 102;
constexpr int MENU_ABOUT = 103;
constexpr int MENU_MOUSE_LOOK = 113;
constexpr int MENU_WIDESCREEN = 114;
constexpr int MENU_VOLUME_BASE = 200;       // 200-210: volume (id - 200) x 10
constexpr int MENU_SENSITIVITY_BASE = 220;  // 220-228
constexpr int MENU_MOD_BASE = 240;          // 240 + i: built-in mod i

// Stores the options and loads the key bindings file: 0. Before window_start.
int window_configure(bool fullscreen, int width, int height, const char* keys_path);
// Starts the window thread (scale below 1 becomes 2) and waits up to 5 s for the window: 0, or
// -1 when the thread or the window could not be made, with the reason in *why. A start that
// failed leaves nothing running and may be tried again; once a window is up, later calls answer
// 0 ("the window was started before").
int window_start(int scale, std::string* why = nullptr);
bool window_closed();
// Called once when the window closed: on Win32 as soon as it is asked to close, on a thread of its
// own, while the window thread takes the window down (the handler may end the process before that
// is done); on SDL, and when no thread could be made for it, on the window thread after the
// window went.
void window_set_close_handler(void (*handler)());
// 0 and 0 without a window.
void window_client_size(int* width, int* height);
// The OpenGL context operations of the window (for the OpenGL renderer's render thread).
gl_context_ops window_gl_context_ops();
// Starts the OpenGL renderer on the window: -1 without a window or when the renderer cannot start.
int render_gl_open();

// Any thread: asks the window to redraw the overlay.
void window_request_redraw();

// State the status line reads (window thread).
bool window_status_line_on();
// Whether the in-window menu is open (any thread; test programs wait on it).
bool window_menu_shown();
// How many dialogs are stacked in the window (any thread; test programs wait on it).
int window_dialogs_shown();
bool window_volume_shown();
void window_stats_text(char* out, std::size_t capacity);

// Runs a menu command as the menu would (window thread; tests).
void window_command(int id);
// Key handling of the window procedure (window thread; tests): vk, pressed or released, an
// auto-repeat, Alt held.
void window_key(int vk, bool down, bool repeat, bool alt);

// The About box's line of the libraries the program is built on: "Built on A, B and C.", each
// name once in its first place, empty ones left out.
std::string about_built_on(const std::vector<std::string>& names);
// The About panel's lines as one text for a message box that wraps by itself: a line that ends
// no sentence goes on in the next (the panel broke it only for its width), a sentence's end or
// an empty line starts a paragraph.
std::string about_flowed(const std::vector<std::string>& lines);

// The software frame: the 480 x 272 picture (0x00RRGGBB) stretched nearest-neighbour over the
// canvas, then the status text (when not empty) in its box, unscaled.
void soft_present_compose(const canvas& out, const u32* picture, const char* status);
// Converts the display's current framebuffer into `picture` (480 x 272, 0x00RRGGBB): true when
// it was read, false when it does not translate (the picture is kept); black without an address.
bool soft_picture_update(u32* picture);
