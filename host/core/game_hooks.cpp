#include "host/core/game_hooks.h"
#include "host/platform/process.h"

#include <atomic>
#include <bit>
#include <cstdlib>

namespace {

std::atomic<bool> s_fps60{false};
std::atomic<u32> s_alternate{0};  // bit n: the alternating bit of slot n
std::atomic<window_size_query> s_window_size{nullptr};
// -1 until SKQL_WIDESCREEN has been read, then 0 or 1. Written whole by the window thread's
// switch, read by the guest thread's projection set-up.
std::atomic<int> s_widescreen{-1};
std::atomic<void (*)(int)> s_widescreen_listener{nullptr};

void tell_listener(int on) {
  if (void (*listener)(int) = s_widescreen_listener.load(std::memory_order_acquire)) listener(on);
}

bool widescreen_on() {
  int on = s_widescreen.load(std::memory_order_relaxed);
  if (on < 0) {
    const std::string value = platform::env_get("SKQL_WIDESCREEN");
    const int read = !value.empty() && std::strtol(value.c_str(), nullptr, 10) != 0 ? 1 : 0;
    // Only the first reader tells the listener; a set that came between keeps its value.
    if (s_widescreen.compare_exchange_strong(on, read, std::memory_order_relaxed)) {
      on = read;
      tell_listener(on);
    }
  }
  return on != 0;
}

}  // namespace

bool fps60_enabled() { return s_fps60.load(std::memory_order_relaxed); }
void psp_set_fps60_enabled(bool enabled) { s_fps60.store(enabled, std::memory_order_relaxed); }

u32 fps60_alternate(u32 slot) {
  const u32 bit = 1u << (slot & 7);
  return (s_alternate.fetch_xor(bit, std::memory_order_relaxed) & bit) != 0 ? 0 : 1;
}
void psp_fps60_alternate_reset() { s_alternate.store(0, std::memory_order_relaxed); }

f32 widescreen_aspect(u32 aspect_bits) {
  const window_size_query query = s_window_size.load(std::memory_order_acquire);
  int width = 0, height = 0;
  if (widescreen_on() && query != nullptr && query(&width, &height) && width > 0 && height > 0) {
    return static_cast<f32>(width) / static_cast<f32>(height);
  }
  return std::bit_cast<f32>(aspect_bits);
}

int widescreen_enabled() { return widescreen_on() ? 1 : 0; }
void widescreen_set(int flag) {
  const int on = flag != 0 ? 1 : 0;
  s_widescreen.store(on, std::memory_order_relaxed);
  tell_listener(on);
}
void psp_set_widescreen_listener(void (*listener)(int)) {
  s_widescreen_listener.store(listener, std::memory_order_release);
}

void psp_set_window_size_query(window_size_query query) { s_window_size.store(query, std::memory_order_release); }
void psp_widescreen_setting_reset() { s_widescreen.store(-1, std::memory_order_relaxed); }

namespace {
// Written by start-up before the first guest instruction (and by tests), read by guest code.
key_stream_constants s_key_streams[KEY_STREAM_KINDS]{};
}  // namespace

const key_stream_constants& key_stream_get(u32 kind) { return s_key_streams[kind % KEY_STREAM_KINDS]; }
void psp_set_key_stream(u32 kind, const key_stream_constants& constants) {
  s_key_streams[kind % KEY_STREAM_KINDS] = constants;
}
