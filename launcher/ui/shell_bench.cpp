// Frame time of the launcher's whole window with an 8 MiB run log on the Log page (the largest
// view the shell keeps; the limit is 16.7 ms, one frame at 60 Hz), on whatever OpenGL the X display offers (llvmpipe under Xvfb). Needs
// DISPLAY; run as `xvfb-run -a launcher_ui_bench`.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "launcher/launcher_test_support.h"
#include "launcher/ui/shell.h"

namespace {

void BM_LogPageFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no X display (run under xvfb-run)");
    return;
  }
  launcher_test::game_tree tree;
  tree.write("work/launcher/launcher.ini", "check_updates=0\n");
  setenv("SKQL_LAUNCHER_PAGE", "6", 1);
  unsetenv("SKQL_LAUNCHER_SHOT");
  if (!launcher::shell_start(tree.app() + "/")) {
    state.SkipWithError("the launcher window could not be created");
    return;
  }
  std::string log;
  const std::string line = "[host] sceIoOpen disc0:/PSP_GAME/USRDIR/data/stage_0042.bin -> 0x00000005\n";
  const std::size_t size = static_cast<std::size_t>(state.range(0));
  while (log.size() + line.size() <= size) log += line;
  launcher::log_text = log;
  for (auto _ : state) launcher::shell_frame();
  state.counters["log_bytes"] = static_cast<double>(launcher::log_text.size());
  launcher::shell_stop();
}
// An empty log beside the 8 MiB one: the view's cost is the difference.
BENCHMARK(BM_LogPageFrame)->Arg(0)->Arg(static_cast<std::int64_t>(launcher::LOG_TEXT_MAX))->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
