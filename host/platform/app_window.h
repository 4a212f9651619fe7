// The launcher's window: one resizable window with a desktop OpenGL 3.0 context, its events
// (keys by scancode, controller hot-plug, quit) and the controllers it opens; on SDL2 on Linux,
// on Win32, WGL and XInput on Windows. Everything here runs on the one interface thread. The
// interface library's own backend for the system takes the events' native form (`native`: an
// SDL_Event, or an app_win32_message) and the window's native handles.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct app_window_info {
  const char* title;
  int width;
  int height;
  int min_width;
  int min_height;
};

// Initialises SDL (video, controllers, events), creates the hidden window and its OpenGL 3.0
// context, makes it current with swap interval 1 and shows the window; false when SDL or the
// window cannot be created, with *why (when given) naming the step and the system's words.
bool app_window_open(const app_window_info& info, std::string* why = nullptr);
// Closes the open controllers, destroys the context and the window and quits SDL.
void app_window_close();

void* app_window_native();      // SDL_Window*, or HWND
void* app_window_gl_context();  // SDL_GLContext, or HGLRC

// A window message on Windows, as the window procedure received it (HWND, UINT, WPARAM, LPARAM).
struct app_win32_message {
  void* window;
  unsigned message;
  std::uintptr_t wparam;
  std::intptr_t lparam;
};

enum class app_event_kind { other, key_down, gamepad_added, gamepad_removed, quit };

struct app_event {
  app_event_kind kind;
  int scancode;           // key_down: the SDL scancode (USB usage numbers)
  std::int32_t joystick;  // gamepad_added: the device index; gamepad_removed: the instance id
  const void* native;     // the SDL_Event or app_win32_message (null for a pad's), valid until the next poll
};

// Takes the next pending event; false when none is pending.
bool app_window_poll(app_event* out);

bool app_window_minimised();
bool app_window_focused();
void app_window_pixel_size(int* width, int* height);
void app_window_swap();
// The window icon from RGBA rows (top row first, stride width x 4).
void app_window_set_icon(const std::uint8_t* rgba, int width, int height);

// Opens the controller at a device index: its instance id, or -1 when it cannot be opened.
std::int32_t app_gamepad_open(std::int32_t device_index);
// Closes an opened controller by instance id; false when it is not open.
bool app_gamepad_close(std::int32_t instance_id);
// The display name of an opened controller (empty when unknown).
std::string app_gamepad_name(std::int32_t instance_id);

// What the Controller page shows of an opened controller (all zero/empty when it is not open).
enum class app_pad_button { south, east, west, north, back, guide, start, left_stick, right_stick, left_shoulder,
                            right_shoulder, dpad_up, dpad_down, dpad_left, dpad_right, touchpad };
enum class app_pad_axis { left_x, left_y, right_x, right_y, left_trigger, right_trigger };
struct app_pad_info {
  std::string guid;        // 32 hexadecimal digits
  std::string type;        // short type text ("xbox360", "ps5", ...), "unknown" when SDL knows none
  std::string connection;  // "wired", "wireless" or "unknown"
  int battery_percent;     // -1: not on battery or not reported
  std::uint16_t vendor;
  std::uint16_t product;
  bool has_touchpad;
};
app_pad_info app_gamepad_info(std::int32_t instance_id);
bool app_gamepad_button(std::int32_t instance_id, app_pad_button button);
std::int16_t app_gamepad_axis(std::int32_t instance_id, app_pad_axis axis);
void app_gamepad_rumble(std::int32_t instance_id, std::uint16_t low, std::uint16_t high, std::uint32_t ms);

std::uint64_t app_ticks_ms();
void app_delay_ms(int ms);
// The folder of the running executable, ending with a separator (empty when unknown).
std::string app_base_path();

}  // namespace platform
