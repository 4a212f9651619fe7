// Start-up to the first guest instruction, without a window: skql_host_fixture is run with a
// call budget of 1, which ends the process at the first transfer into guest code (the entry's
// call). The figure is the whole process from exec to exit, so it also holds the end-of-run
// report and process teardown: an upper bound of the start-up itself.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace {

void BM_StartupToFirstGuestInstruction(benchmark::State& state) {
  const char* host = std::getenv("SKQL_BENCH_FIXTURE_HOST");
  const char* elf = std::getenv("SKQL_BENCH_FIXTURE_ELF");
  if (!host || !elf) {
    state.SkipWithError("set SKQL_BENCH_FIXTURE_HOST and SKQL_BENCH_FIXTURE_ELF");
    return;
  }
  char root[] = "/tmp/skql_startup_bench_XXXXXX";
  if (!mkdtemp(root)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string budget = "1";
  char* argv[] = {const_cast<char*>(host), const_cast<char*>(elf), root, const_cast<char*>("--budget"),
                  budget.data(), nullptr};
  for (auto _ : state) {
    pid_t pid;
    if (posix_spawn(&pid, host, &actions, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start the fixture");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the fixture did not end through the call budget");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  rmdir(root);
}
BENCHMARK(BM_StartupToFirstGuestInstruction)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
