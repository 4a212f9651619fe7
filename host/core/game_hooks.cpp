#include "host/core/game_hooks.h"

#include <atomic>
#include <bit>
#include <cstdlib>

namespace {

std::atomic<bool> s_fps60{false};
std::atomic<u32> s_alternate{0};  // bit n: the alternating bit of slot n
std::atomic<window_size_query> s_window_size{nullptr};
// -1 until SKQL_WIDESCREEN has been read, then 0 or 1.
std::atomic<int> s_widescreen{-1};

bool widescreen_on() {
  int on = s_widescreen.load(std::memory_order_relaxed);
  if (on < 0) {
    const char* value = std::getenv("SKQL_WIDESCREEN");
    on = value != nullptr && std::strtol(value, nullptr, 10) != 0 ? 1 : 0;
    s_widescreen.store(on, std::memory_order_relaxed);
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

void psp_set_window_size_query(window_size_query query) { s_window_size.store(query, std::memory_order_release); }
void psp_widescreen_setting_reset() { s_widescreen.store(-1, std::memory_order_relaxed); }
