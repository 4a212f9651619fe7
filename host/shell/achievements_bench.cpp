// Figures for the achievements client against the loopback mock server: the frame step with 100
// active achievements (budget: 200 us), and the frame step while a badge fetch stalls on its
// toast thread (it must not change: the guest thread never waits on a fetch).
#include <benchmark/benchmark.h>

#include <string>

#include "host/core/guest_memory.h"
#include "host/platform/scoped_temp_dir.h"
#include "host/shell/achievements.h"
#include "host/shell/achievements_test_support.h"

namespace {

void quiet(const char*) {}
bool no_toast(const char*, const char*, const char*, const char*) { return true; }
void no_chime() {}

struct session {
  explicit session(const nlohmann::json& config) : server(config) {
    psp_mem_init();
    achievements_reset();
    achievements_set_hooks({no_toast, no_chime, quiet});
    achievements_set_server(server.url().c_str(), server.url().c_str());
    setenv("SKQL_RA_USER", "alice", 1);
    setenv("SKQL_RA_TOKEN", "tok-1", 1);
    image_ok = make_psp_image(dir.path(), dir / "disc.iso");
    achievements_start((dir / "disc.iso").c_str(), (dir / "cache").c_str());
    achievements_wait_idle(20000);
  }
  ~session() { achievements_reset(); }
  platform::scoped_temp_dir dir{"skql_ach_bench"};
  ra_mock_server server;
  bool image_ok = false;
};

void BM_AchievementsFrame100(benchmark::State& state) {
  session s(ra_many_achievements_config(100));
  if (!s.image_ok || achievements_active_count() != 100) {
    state.SkipWithError("the set did not load");
    return;
  }
  for (auto _ : state) achievements_frame();
}
BENCHMARK(BM_AchievementsFrame100)->Unit(benchmark::kMicrosecond);

void BM_AchievementsFrameDuringStalledBadge(benchmark::State& state) {
  session s(ra_default_config());
  if (!s.image_ok || achievements_active_count() != 2) {
    state.SkipWithError("the set did not load");
    return;
  }
  s.server.set_mode("/Badge/00001.png", "stall", 1, 3.0);
  guest_memory.ram[0x10] = 0;
  achievements_frame();
  guest_memory.ram[0x10] = 1;
  achievements_frame();  // fires: its toast thread now waits on the stalled badge
  for (auto _ : state) achievements_frame();
  state.counters["fetch_pending"] = achievements_wait_idle(0) ? 0 : 1;
}
BENCHMARK(BM_AchievementsFrameDuringStalledBadge)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
