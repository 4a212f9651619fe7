// Gamepad input on XInput: the first connected pad of the four XInput slots, read every 4 ms by a
// thread "gamepad" of its own (XInput has no events); plugging a pad in or out is seen on the
// next read. Buttons and sticks map as the SDL build maps a game controller. XInput pads have no
// GUID, so SKQL_GAMEPAD_GUID does not apply here; SKQL_NO_GAMEPAD does.
#include "host/platform/gamepad.h"

#include "host/platform/thread.h"
#include "host/platform/time.h"
#include "host/platform/win32_internal.h"

#include <xinput.h>

#include <atomic>
#include <cstdlib>

namespace platform {
namespace {

constexpr int DEAD_ZONE = 5999;
constexpr int PRESS_THRESHOLD = 16000;
constexpr std::uint8_t TRIGGER_THRESHOLD = 16000 * 255 / 32767;

std::atomic<std::uint32_t> s_buttons{0};
std::atomic<std::int32_t> s_stick{-1};
std::atomic<bool> s_stop{false};
std::atomic<bool> s_running{false};
thread s_thread;

struct button_map {
  WORD button;
  std::uint32_t bits;
};
constexpr button_map BUTTONS[] = {
    {XINPUT_GAMEPAD_A, 0x4000},          {XINPUT_GAMEPAD_B, 0x2000},
    {XINPUT_GAMEPAD_X, 0x8000},          {XINPUT_GAMEPAD_Y, 0x1000},
    {XINPUT_GAMEPAD_LEFT_SHOULDER, 0x0100}, {XINPUT_GAMEPAD_RIGHT_SHOULDER, 0x0200},
    {XINPUT_GAMEPAD_START, 0x0008},      {XINPUT_GAMEPAD_BACK, 0x0001},
    {XINPUT_GAMEPAD_DPAD_UP, 0x0010},    {XINPUT_GAMEPAD_DPAD_DOWN, 0x0040},
    {XINPUT_GAMEPAD_DPAD_LEFT, 0x0080},  {XINPUT_GAMEPAD_DPAD_RIGHT, 0x0020},
};

void publish(const XINPUT_GAMEPAD& pad) {
  std::uint32_t bits = 0;
  for (const button_map& m : BUTTONS)
    if (pad.wButtons & m.button) bits |= m.bits;
  if (pad.bLeftTrigger > TRIGGER_THRESHOLD) bits |= 0x0100;
  if (pad.bRightTrigger > TRIGGER_THRESHOLD) bits |= 0x0200;
  // XInput's sticks count up as positive; SDL's, and the stick word's, count down.
  const int rx = pad.sThumbRX, ry = -static_cast<int>(pad.sThumbRY);
  if (ry < -PRESS_THRESHOLD) bits |= 0x0010;
  if (ry > PRESS_THRESHOLD) bits |= 0x0040;
  if (rx < -PRESS_THRESHOLD) bits |= 0x0080;
  if (rx > PRESS_THRESHOLD) bits |= 0x0020;
  s_buttons.store(bits);
  const int x = pad.sThumbLX;
  int y = -static_cast<int>(pad.sThumbLY);
  if (y > 32767) y = 32767;
  if (x >= -DEAD_ZONE && x <= DEAD_ZONE && y >= -DEAD_ZONE && y <= DEAD_ZONE) {
    s_stick.store(-1);
  } else {
    s_stick.store(((x + 32768) / 256) | (((y + 32768) / 256) << 8));
  }
}

void thread_body() {
  DWORD slot = XUSER_MAX_COUNT;  // the pad in use, XUSER_MAX_COUNT for none
  std::uint64_t next_search = 0;
  while (!s_stop.load()) {
    XINPUT_STATE state{};
    if (slot < XUSER_MAX_COUNT && XInputGetState(slot, &state) != ERROR_SUCCESS) slot = XUSER_MAX_COUNT;
    // An empty slot is slow to ask: look for a pad twice a second only.
    if (slot == XUSER_MAX_COUNT && monotonic_us() >= next_search) {
      next_search = monotonic_us() + 500000;
      for (DWORD i = 0; i < XUSER_MAX_COUNT && slot == XUSER_MAX_COUNT; ++i)
        if (XInputGetState(i, &state) == ERROR_SUCCESS) slot = i;
    }
    if (slot < XUSER_MAX_COUNT) {
      publish(state.Gamepad);
    } else {
      s_buttons.store(0);
      s_stick.store(-1);
    }
    sleep_us(4000);
  }
  s_buttons.store(0);
  s_stick.store(-1);
}

}  // namespace

int gamepad_start() {
  if (std::getenv("SKQL_NO_GAMEPAD") != nullptr) return 0;
  if (s_running.exchange(true)) return 0;
  s_stop.store(false);
  if (!s_thread.start(
          [] {
            set_current_thread_name("gamepad");
            thread_body();
          },
          256 * 1024)) {
    s_running.store(false);
    return -1;
  }
  return 0;
}

void gamepad_stop() {
  if (!s_running.load()) return;
  s_stop.store(true);
  s_thread.join();
  s_running.store(false);
}

std::uint32_t gamepad_buttons() { return s_buttons.load(); }
std::int32_t gamepad_stick() { return s_stick.load(); }

void gamepad_clear_state() {
  s_buttons.store(0);
  s_stick.store(-1);
}

// XInput says nothing of its pads: there is nothing to send.
void gamepad_set_log(void (*)(bool note, const char* line)) {}

const char* gamepad_library() { return "XInput"; }

}  // namespace platform
