// Gamepad input on SDL2's game controller API; see gamepad.h. Only the thread that pumps SDL
// events (the window thread, or the thread "gamepad") opens, reads and closes the pad; the two
// published words are atomics.
#include "host/platform/gamepad.h"

#include <SDL.h>
#include <strings.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/platform/sdl_internal.h"
#include "host/platform/thread.h"
#include "host/platform/time.h"
#include "host/platform/window.h"

namespace platform {
namespace {

// The limit is inclusive and tested per axis, so the zone is a square: an axis at 5999 still
// counts as rest, while 6000 on either axis publishes the stick.
constexpr Sint16 DEAD_ZONE = 5999;
// Exceeded strictly, by the triggers and by the right stick in either direction: 16000 is not yet
// a press, 16001 is.
constexpr Sint16 PRESS_THRESHOLD = 16000;
constexpr std::uint64_t POLL_US = 4000;

std::atomic<std::uint32_t> s_buttons{0};
// A packed position lies between 0 and 0xFFFF, so -1 can never be mistaken for one.
std::atomic<std::int32_t> s_stick{-1};
// True from a successful SDL_InitSubSystem to the matching quit, which keeps SDL's count of
// subsystem users balanced when either side is called twice.
std::atomic<bool> s_active{false};
std::atomic<bool> s_thread_stop{false};
// Claimed in gamepad_start before the thread exists, and cleared by the thread as its last step or
// by a failed start.
std::atomic<bool> s_thread_running{false};
thread s_thread;

// Touched only by the pumping thread.
SDL_GameController* s_pad = nullptr;
// An instance id, which is what SDL's removal event carries; the added event carries a device
// index instead, so the two must not be compared.
SDL_JoystickID s_pad_id = -1;
bool s_guid_read = false;
std::string s_guid_filter;

struct button_map {
  SDL_GameControllerButton button;
  std::uint32_t bits;
};
constexpr button_map BUTTONS[] = {
    {SDL_CONTROLLER_BUTTON_A, 0x4000},          {SDL_CONTROLLER_BUTTON_B, 0x2000},
    {SDL_CONTROLLER_BUTTON_X, 0x8000},          {SDL_CONTROLLER_BUTTON_Y, 0x1000},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x0100}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x0200},
    {SDL_CONTROLLER_BUTTON_START, 0x0008},      {SDL_CONTROLLER_BUTTON_BACK, 0x0001},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x0010},    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x0040},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x0080},  {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x0020},
};

// Only the variable's presence counts: an empty value or "0" also turns pads off.
bool no_gamepad() { return std::getenv("SKQL_NO_GAMEPAD") != nullptr; }

void close_pad() {
  if (s_pad) SDL_GameControllerClose(s_pad);
  s_pad = nullptr;
  s_pad_id = -1;
}

std::atomic<void (*)(bool, const char*)> s_log{nullptr};

// One line to the log set by gamepad_set_log (the line end is the log's), else to stdout or stderr.
void log_line(bool note, const char* format, const char* value) {
  // Longer lines are cut to 319 characters. The buffer lives on this stack, so a log function must
  // copy the line if it keeps it.
  char line[320];
  std::snprintf(line, sizeof line, format, value);
  if (auto log = s_log.load()) {
    log(note, line);
    return;
  }
  std::fprintf(note ? stdout : stderr, "%s\n", line);
  std::fflush(note ? stdout : stderr);
}

void device_added(int index) {
  // The first accepted pad stays until it is removed; others that arrive meanwhile are ignored.
  if (s_pad) return;
  if (!s_guid_filter.empty()) {
    char text[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), text, sizeof text);
    if (strcasecmp(text, s_guid_filter.c_str()) != 0) return;
  }
  SDL_GameController* pad = SDL_GameControllerOpen(index);
  if (!pad) return;
  s_pad = pad;
  s_pad_id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  const char* name = SDL_GameControllerName(pad);
  log_line(true, "gamepad: %s connected", name ? name : "(unnamed)");
}

void device_removed(SDL_JoystickID id) {
  if (!s_pad || id != s_pad_id) return;
  // The name is fetched before close_pad, because SDL needs the open controller to give it.
  const char* name = SDL_GameControllerName(s_pad);
  log_line(true, "gamepad: %s removed", name ? name : "(unnamed)");
  close_pad();
}

void thread_body() {
  sdl_detail::gamepad_init_here();
  // gamepad_init_here returns nothing, so a failed SDL start shows only as s_active still being
  // false.
  if (!s_active.load()) {
    s_thread_running.store(false);
    return;
  }
  while (!s_thread_stop.load()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) sdl_detail::gamepad_event(e);
    // Published after the queue is drained, so a pad opened or closed in this round already shows
    // in the two words.
    sdl_detail::gamepad_publish();
    sleep_us(POLL_US);
  }
  sdl_detail::gamepad_quit_here();
  s_thread_running.store(false);
}

}  // namespace

namespace sdl_detail {

void gamepad_init_here() {
  if (s_active.load()) return;
  // The pad keeps working while another window is in front.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // Without this hint SDL may turn SIGINT and SIGTERM into quit events instead of letting them end
  // the process.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log_line(false, "gamepad: SDL: %s", SDL_GetError());
    return;
  }
  // Each start of the gamepad side reads the GUID filter afresh at its first event.
  s_guid_read = false;
  s_guid_filter.clear();
  s_active.store(true);
}

// The pad is closed while its subsystem is still up, and the words return to rest so that no
// button stays held.
void gamepad_quit_here() {
  if (!s_active.load()) return;
  close_pad();
  s_buttons.store(0);
  s_stick.store(-1);
  s_active.store(false);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void gamepad_window_closed() {
  // While the thread runs, the pad belongs to it and is closed there, not by the window's thread.
  if (!s_thread_running.load()) gamepad_quit_here();
}

bool gamepad_active() { return s_active.load(std::memory_order_relaxed); }

// True means the event was the gamepad's and the caller need not look further. Button and axis
// events are consumed unused, since gamepad_publish reads the pad's state directly.
bool gamepad_event(const SDL_Event& e) {
  if (e.type != SDL_CONTROLLERDEVICEADDED && e.type != SDL_CONTROLLERDEVICEREMOVED &&
      e.type != SDL_CONTROLLERDEVICEREMAPPED && e.type != SDL_JOYDEVICEADDED && e.type != SDL_JOYDEVICEREMOVED &&
      !(e.type >= SDL_JOYAXISMOTION && e.type <= SDL_CONTROLLERSENSORUPDATE)) {
    return false;
  }
  if (!s_guid_read) {
    s_guid_read = true;
    if (const char* g = std::getenv("SKQL_GAMEPAD_GUID")) s_guid_filter = g;
  }
  if (no_gamepad()) return true;
  if (e.type == SDL_CONTROLLERDEVICEADDED) device_added(e.cdevice.which);
  if (e.type == SDL_CONTROLLERDEVICEREMOVED) device_removed(e.cdevice.which);
  return true;
}

void gamepad_publish() {
  if (!s_pad) {
    s_buttons.store(0);
    s_stick.store(-1);
    return;
  }
  std::uint32_t bits = 0;
  for (const button_map& m : BUTTONS) {
    if (SDL_GameControllerGetButton(s_pad, m.button)) bits |= m.bits;
  }
  // Triggers and right stick are ORed onto the shoulder and d-pad bits, so either source alone
  // holds the button.
  if (SDL_GameControllerGetAxis(s_pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > PRESS_THRESHOLD) bits |= 0x0100;
  if (SDL_GameControllerGetAxis(s_pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > PRESS_THRESHOLD) bits |= 0x0200;
  const Sint16 rx = SDL_GameControllerGetAxis(s_pad, SDL_CONTROLLER_AXIS_RIGHTX);
  const Sint16 ry = SDL_GameControllerGetAxis(s_pad, SDL_CONTROLLER_AXIS_RIGHTY);
  if (ry < -PRESS_THRESHOLD) bits |= 0x0010;
  if (ry > PRESS_THRESHOLD) bits |= 0x0040;
  if (rx < -PRESS_THRESHOLD) bits |= 0x0080;
  if (rx > PRESS_THRESHOLD) bits |= 0x0020;
  s_buttons.store(bits);
  const int x = SDL_GameControllerGetAxis(s_pad, SDL_CONTROLLER_AXIS_LEFTX);
  const int y = SDL_GameControllerGetAxis(s_pad, SDL_CONTROLLER_AXIS_LEFTY);
  if (x >= -DEAD_ZONE && x <= DEAD_ZONE && y >= -DEAD_ZONE && y <= DEAD_ZONE) {
    s_stick.store(-1);
  } else {
    // Adding 32768 makes each axis non-negative, and dividing by 256 leaves 0 to 255: x = 6000
    // gives 151 and y = 0 gives 128, published as 151 | 128 << 8 = 32919.
    s_stick.store(((x + 32768) / 256) | (((y + 32768) / 256) << 8));
  }
}

}  // namespace sdl_detail

int gamepad_start() {
  // Here 0 means only that the request was queued; the window's loop starts the pad later.
  if (window_loop_running()) return sdl_detail::post_internal(sdl_detail::GAMEPAD_START_CODE) ? 0 : -1;
  if (s_thread_running.exchange(true)) return 0;
  // Cleared before the thread starts, or a stop left from an earlier run would end its loop at
  // once.
  s_thread_stop.store(false);
  const bool ok = s_thread.start(
      [] {
        set_current_thread_name("gamepad");
        thread_body();
      },
      256 * 1024);
  if (!ok) {
    // Given back, or later calls would return 0 with no thread running.
    s_thread_running.store(false);
    return -1;
  }
  // Kept joinable: gamepad_stop joins it; otherwise it runs until the process ends.
  return 0;
}

void gamepad_stop() {
  s_thread_stop.store(true);
  if (s_thread.joinable()) s_thread.join();
}

// The two words are stored one after the other, so a reader taking both may see them from
// different rounds.
std::uint32_t gamepad_buttons() { return s_buttons.load(std::memory_order_relaxed); }
std::int32_t gamepad_stick() { return s_stick.load(std::memory_order_relaxed); }
// Lasts only until the next gamepad_publish, which stores the pad's real state again.
void gamepad_clear_state() {
  s_buttons.store(0);
  s_stick.store(-1);
}

void gamepad_set_log(void (*log)(bool note, const char* line)) { s_log.store(log); }

const char* gamepad_library() { return "SDL2"; }

}  // namespace platform
