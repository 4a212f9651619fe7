// Frame time of the launcher's whole window with an 8 MiB run log on the Log page (the largest
// view the shell keeps; the limit is 16.7 ms, one frame at 60 Hz), on whatever OpenGL the X
// display offers (llvmpipe under Xvfb, which rasterises on as many threads as the process may
// use). Needs DISPLAY; run as `xvfb-run -a taskset -c 0-3 launcher_ui_bench`.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "launcher/launcher_test_support.h"
#include "launcher/ui/shell.h"

namespace {

const std::string LOG_LINE = "[host] sceIoOpen disc0:/PSP_GAME/USRDIR/data/stage_0042.bin -> 0x00000005\n";

// The launcher's window on the Log page over a scratch game tree, with `bytes` of log text;
// false (and the benchmark skipped) without a display or a window.
bool start_on_log_page(benchmark::State& state, launcher_test::game_tree& tree, std::size_t bytes) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no X display (run under xvfb-run)");
    return false;
  }
  tree.write("work/launcher/launcher.ini", "check_updates=0\n");
  setenv("SKQL_LAUNCHER_PAGE", "6", 1);
  unsetenv("SKQL_LAUNCHER_SHOT");
  if (!launcher::shell_start(tree.app() + "/")) {
    state.SkipWithError("the launcher window could not be created");
    return false;
  }
  std::string log;
  log.reserve(bytes);
  while (log.size() + LOG_LINE.size() <= bytes) log += LOG_LINE;
  launcher::log_text = log;
  ++launcher::log_text_resets;
  return true;
}

void BM_LogPageFrame(benchmark::State& state) {
  launcher_test::game_tree tree;
  if (!start_on_log_page(state, tree, static_cast<std::size_t>(state.range(0)))) return;
  for (auto _ : state) launcher::shell_frame();
  state.counters["log_bytes"] = static_cast<double>(launcher::log_text.size());
  launcher::shell_stop();
}
// An empty log beside the 8 MiB one: the view's cost is the difference.
BENCHMARK(BM_LogPageFrame)->Arg(0)->Arg(static_cast<std::int64_t>(launcher::LOG_TEXT_MAX))->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A running game's view: a full log that gains a line every frame while the view follows it,
// so the shell cuts it back to 6 MiB now and then and the line index starts over.
void BM_LogPageFrameFollowing(benchmark::State& state) {
  launcher_test::game_tree tree;
  if (!start_on_log_page(state, tree, launcher::LOG_TEXT_MAX - LOG_LINE.size() * 64)) return;
  for (auto _ : state) {
    launcher::take_log_text(launcher::log_text, false, LOG_LINE);
    launcher::shell_frame();
  }
  state.counters["log_bytes"] = static_cast<double>(launcher::log_text.size());
  launcher::shell_stop();
}
BENCHMARK(BM_LogPageFrameFollowing)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
