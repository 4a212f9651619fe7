// Figures of the cheats' frame step: a full table (512 cheats of 32 lines) and a pathological
// file that the per-frame store budget must stop.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/core/guest_memory.h"
#include "host/mods/cheats.h"
#include "host/platform/scoped_temp_dir.h"

namespace {

// Loads `text` as the cheats file of a fresh root (its messages go to /dev/null).
void load(const platform::scoped_temp_dir& dir, const std::string& text) {
  std::filesystem::create_directories(dir / "cheats");
  std::ofstream(dir / "cheats/KVTE07342.ini", std::ios::binary) << text;
  std::fflush(stdout);
  const int saved = ::dup(1);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 1);
  cheats_reset();
  cheats_load(dir.path().c_str());
  std::fflush(stdout);
  ::dup2(saved, 1);
  ::close(null);
  ::close(saved);
}

char hex[32];
const char* line(u32 a, u32 b) {
  std::snprintf(hex, sizeof hex, "_L 0x%08X 0x%08X\n", a, b);
  return hex;
}

// 512 cheats of 32 lines each, a mix of the common codes: writes of each width, conditions,
// an add, a bit operation and a short run.
void BM_FullTable(benchmark::State& state) {
  psp_mem_init();
  platform::scoped_temp_dir dir;
  std::string text;
  for (int c = 0; c < CHEAT_MAX; ++c) {
    text += "_C1 cheat " + std::to_string(c) + "\n";
    const u32 base = 0x00200000 + static_cast<u32>(c) * 0x400;
    for (int k = 0; k < 32; k += 8) {
      const u32 at = base + static_cast<u32>(k) * 16;
      text += line(0x20000000 | at, 0x12345678);
      text += line(0x10000000 | (at + 4), 0x1234);
      text += line(0x00000000 | (at + 8), 0x12);
      text += line(0xE0010000, 0x00000000 | at);        // 16-bit equal 0: skip one line
      text += line(0x30100001, at + 12);
      text += line(0x70000000 | (at + 13), 0x000000F0);
      text += line(0x40000000 | (at + 16), 0x00040001);  // four words
      text += line(0x1, 0x1);
    }
  }
  load(dir, text);
  if (cheats_active_count() != CHEAT_MAX) state.SkipWithError("the table did not fill");
  for (auto _ : state) cheats_frame(0x40);
  state.counters["lines"] = static_cast<double>(CHEAT_MAX * 32);
}
BENCHMARK(BM_FullTable)->Unit(benchmark::kMicrosecond);

// Every cheat copies 16 MB: the budget ends each frame's work.
void BM_PathologicalFile(benchmark::State& state) {
  psp_mem_init();
  platform::scoped_temp_dir dir;
  std::string text;
  for (int c = 0; c < CHEAT_MAX; ++c) {
    text += "_C1 flood " + std::to_string(c) + "\n";
    for (int k = 0; k < 16; ++k) {
      text += line(0x50000000, 0x01000000);
      text += line(0x00100000, 0);
    }
  }
  load(dir, text);
  for (auto _ : state) cheats_frame(0);
}
BENCHMARK(BM_PathologicalFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
