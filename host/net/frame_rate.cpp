// Frame-rate rule and timing hooks; see frame_rate.h.
#include "host/net/frame_rate.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/core/game_hooks.h"
#include "host/core/guest_memory.h"
#include "host/net/relay_link.h"
#include "host/platform/process.h"

namespace {

// Holds -1 until a rate is chosen; wanted() then reads the environment once and keeps 30 or 60, so
// a later change of the variable shows only after fps_reset().
std::atomic<int> s_wanted{-1};

constexpr float TRIPLE_30[3] = {2.0f, 3.0f, 4.0f};
constexpr float TRIPLE_60[3] = {1.0f, 1.5f, 2.0f};

u32 float_bits(float f) {
  u32 u;
  std::memcpy(&u, &f, 4);
  return u;
}

int wanted() {
  int w = s_wanted.load();
  if (w < 0) {
    const std::string env = platform::env_get("SKQL_FPS");
    // Text with no leading number parses as 0 and so gives 30.
    w = std::strtol(env.c_str(), nullptr, 10) >= 60 ? 60 : 30;
    s_wanted.store(w);
    link_set_fps(w);
  }
  return w;
}

}  // namespace

int fps_effective() {
  const int w = wanted();
  // The slower side wins: a room at 60 with a wanted 30 still gives 30.
  const int r = link_connected() ? (link_room_fps() >= 60 && w >= 60 ? 60 : 30) : w;
  psp_set_fps60_enabled(r >= 60);
  return r;
}

int fps_current() { return wanted(); }

void fps_set(int rate) {
  const int w = rate >= 60 ? 60 : 30;
  s_wanted.store(w);
  link_set_fps(w);
}

void fps_patch_game_timing() {
  const bool at60 = fps_effective() >= 60;
  const float* from = at60 ? TRIPLE_30 : TRIPLE_60;
  const float* to = at60 ? TRIPLE_60 : TRIPLE_30;
  // All three words are checked before any store, since 2.0 alone is ambiguous: it opens one
  // triple and closes the other.
  for (u32 i = 0; i < 3; ++i)
    if (psp_load_u32(FPS_TIMING_WORDS + 4 * i) != float_bits(from[i])) return;
  for (u32 i = 0; i < 3; ++i) psp_store_u32(FPS_TIMING_WORDS + 4 * i, float_bits(to[i]));
}

void fps_reset() { s_wanted.store(-1); }
