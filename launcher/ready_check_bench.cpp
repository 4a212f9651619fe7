// The Ready Check runs on the interface thread, so a full check (a 40 MiB disc image whose game
// id is not in its first 32 MiB, so all of them are read) must fit well inside a frame budget.
#include <benchmark/benchmark.h>

#include "launcher/launcher_test_support.h"
#include "launcher/paths.h"
#include "launcher/ready_check.h"
#include "launcher/settings.h"

namespace {

void BM_ReadyCheck40MiB(benchmark::State& state) {
  launcher_test::game_tree tree;
  const std::string iso = tree.work() + "/game.iso";
  launcher_test::make_image(iso, 40ull * 1048576, 33ull * 1048576, "KVTE07342");
  tree.write("work/KVTE07342_EBOOT.BIN", "\x7F" "ELF");
  tree.write("app/skql_host", "");
  for (int i = 0; i < 298; ++i) tree.make_folder("work/gen_ovl/o" + std::to_string(i));
  launcher::LauncherSettings settings;
  settings.iso = iso;
  launcher::run_ready_check(settings, "renderer");  // warm: the image in the page cache
  for (auto _ : state) benchmark::DoNotOptimize(launcher::run_ready_check(settings, "renderer"));
}
BENCHMARK(BM_ReadyCheck40MiB)->Unit(benchmark::kMillisecond);

// The image scan alone: 32 blocks of 1 MiB read and searched.
void BM_IsoScan32MiB(benchmark::State& state) {
  launcher_test::game_tree tree;
  const std::string iso = tree.work() + "/game.iso";
  launcher_test::make_image(iso, 40ull * 1048576, 33ull * 1048576, "KVTE07342");
  launcher::iso_has_game_id(iso);
  for (auto _ : state) benchmark::DoNotOptimize(launcher::iso_has_game_id(iso));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 32 * 1048576);
}
BENCHMARK(BM_IsoScan32MiB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
