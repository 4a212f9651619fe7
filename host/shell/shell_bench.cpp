// Figures of the shell's per-frame paths: the unpaced controller read, the software frame at
// 1280 x 720 and the jitter of paced reads against their deadlines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/graphics/display.h"
#include "host/kernel/threads.h"
#include "host/platform/time.h"
#include "host/platform/window.h"
#include "host/shell/ctrl.h"
#include "host/shell/host_window.h"
#include "host/shell/key_bindings.h"
#include "host/shell/overlay.h"

namespace {

constexpr u32 PAD = 0x08800000;

void setup_kernel() {
  static bool done = false;
  if (done) return;
  done = true;
  psp_mem_init();
  psp_regs_clear();
  psp_hle_reset();
  threadman_init();
  display_init();
  ctrl_register();
  input_ini_load(nullptr);
}

void read_once() {
  guest_regs.r[R_A0] = PAD;
  guest_regs.r[R_A1] = 1;
  psp_hle_call(firmware::sceCtrlReadBufferPositive.nid);
}

void BM_ControllerReadUnpaced(benchmark::State& state) {
  setup_kernel();
  ctrl_configure("10:CROSS, 20-30:START+STICK_UP", 0, nullptr);
  ctrl_set_pacing(false);
  for (auto _ : state) {
    read_once();
    benchmark::DoNotOptimize(guest_memory.ram);
  }
}
BENCHMARK(BM_ControllerReadUnpaced);

void BM_SoftPresent1280x720(benchmark::State& state) {
  std::vector<u32> picture(DISPLAY_WIDTH * DISPLAY_HEIGHT);
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<u32>(i * 2654435761u) & 0xFFFFFF;
  std::vector<u32> out(1280 * 720);
  const canvas c{out.data(), 1280, 1280, 720};
  for (auto _ : state) {
    soft_present_compose(c, picture.data(), "FPS 30.0   33.3 ms (worst 40.0 ms)   Volume 80%");
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_SoftPresent1280x720)->Unit(benchmark::kMicrosecond);

// The whole software frame into a real 1280 x 720 window: canvas, composition and the blit to
// the X server (run under Xvfb or a desktop; skipped without a display).
void BM_SoftPresentWindow1280x720(benchmark::State& state) {
  std::string error;
  if (!platform::window_open({"skql bench", 1280, 720, false}, &error)) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  std::vector<u32> picture(DISPLAY_WIDTH * DISPLAY_HEIGHT);
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<u32>(i * 2654435761u) & 0xFFFFFF;
  platform::window_event e;
  while (platform::window_wait_event(&e, 50)) {
  }
  for (auto _ : state) {
    u32* pixels;
    int pitch, w, h;
    if (!platform::window_canvas_lock(&pixels, &pitch, &w, &h)) {
      state.SkipWithError("no canvas");
      break;
    }
    soft_present_compose({pixels, pitch, w, h}, picture.data(), "FPS 30.0   33.3 ms (worst 40.0 ms)");
    platform::window_canvas_present();
  }
  platform::window_close();
}
BENCHMARK(BM_SoftPresentWindow1280x720)->Unit(benchmark::kMicrosecond);

// The guest framebuffer conversion that precedes every software frame (32-bit, stride 512).
void BM_SoftPictureUpdate(benchmark::State& state) {
  setup_kernel();
  guest_regs.r[R_A0] = 0x04000000;
  guest_regs.r[R_A1] = 512;
  guest_regs.r[R_A2] = 3;
  sceDisplaySetFrameBuf();
  std::vector<u32> picture(DISPLAY_WIDTH * DISPLAY_HEIGHT);
  for (auto _ : state) {
    soft_picture_update(picture.data());
    benchmark::DoNotOptimize(picture.data());
  }
}
BENCHMARK(BM_SoftPictureUpdate)->Unit(benchmark::kMicrosecond);

// 120 paced reads (2 s) at the real period with the kernel's 1 ms park: the deviation of each
// interval between read returns from 16.667 ms, as p50 / p99 / max in microseconds.
void BM_PacedReadJitter(benchmark::State& state) {
  setup_kernel();
  ctrl_configure("", 0, nullptr);
  ctrl_set_pacing(true);
  std::vector<double> jitter_us;
  for (auto _ : state) {
    read_once();
    u64 prev = platform::monotonic_ns();
    for (int i = 0; i < 120; ++i) {
      read_once();
      const u64 now = platform::monotonic_ns();
      jitter_us.push_back(std::fabs(static_cast<double>(now - prev) - static_cast<double>(CTRL_PACE_PERIOD_NS)) / 1000.0);
      prev = now;
    }
  }
  ctrl_set_pacing(false);
  std::sort(jitter_us.begin(), jitter_us.end());
  auto pct = [&](double p) {
    return jitter_us[std::min(jitter_us.size() - 1, static_cast<std::size_t>(p * static_cast<double>(jitter_us.size())))];
  };
  state.counters["jitter_p50_us"] = pct(0.50);
  state.counters["jitter_p99_us"] = pct(0.99);
  state.counters["jitter_max_us"] = jitter_us.back();
}
BENCHMARK(BM_PacedReadJitter)->Iterations(1)->Unit(benchmark::kMillisecond);

// The overlay redraw at 1,280 wide with a resting toast and all 8 notices (budget: 3 ms).
void BM_OverlayCompose1280(benchmark::State& state) {
  notice notices[NOTICES_MAX] = {};
  for (int i = 0; i < NOTICES_MAX; ++i) {
    std::snprintf(notices[i].title, sizeof notices[i].title, "player %d", i);
    std::snprintf(notices[i].text, sizeof notices[i].text, "a chat line of some length, number %d, with words", i);
    notices[i].kind = i % 3;
  }
  toast_view tv{};
  std::snprintf(tv.card.title, sizeof tv.card.title, "ACHIEVEMENT UNLOCKED  -  10 pts");
  std::snprintf(tv.card.text, sizeof tv.card.text, "Welcome to Ferrowe Village");
  std::snprintf(tv.card.description, sizeof tv.card.description,
                "A test of the unlock toast: this is how an earned achievement is shown.");
  tv.eased = 1.0;
  overlay_input in{};
  in.status = "FPS 60.0   16.7 ms (worst 17.0 ms)   Ping 42 ms";
  in.notices = notices;
  in.notice_count = NOTICES_MAX;
  in.toast = &tv;
  in.client_width = 1280;
  std::vector<u32> image;
  int w = 0, h = 0;
  for (auto _ : state) {
    overlay_compose(in, image, &w, &h);
    benchmark::DoNotOptimize(image.data());
  }
}
BENCHMARK(BM_OverlayCompose1280)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
