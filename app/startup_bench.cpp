// Start-up to the first guest instruction, without a window: the fixture's start-up runs with a
// call budget of 1, so the first transfer into guest code (the entry's call) prints "call budget
// exhausted" at once. The figure is the time from starting the run to that line arriving on its
// standard output; the report and the process's end after it are not counted.
//   ForkedStartUp: a forked child of this program runs host_main (linked with the fixture
//   module), so the shared libraries are loaded already: the start-up itself.
//   ExecutedProgram: skql_host_fixture is spawned (SKQL_BENCH_FIXTURE_HOST), so the figure also
//   holds loading the program and its shared libraries.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "app/startup.h"

extern char** environ;

namespace {

constexpr char MARK[] = "call budget exhausted";

// Reads the child's output until it ends; the time the mark arrived, or a negative value.
double time_to_mark(int fd, std::chrono::steady_clock::time_point start) {
  std::string text;
  char buffer[4096];
  double at = -1;
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
    if (at < 0 && text.find(MARK) != std::string::npos) {
      at = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }
  return at;
}

bool ended_by_budget(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_ForkedStartUp(benchmark::State& state) {
  const char* elf = std::getenv("SKQL_BENCH_FIXTURE_ELF");
  if (!elf) {
    state.SkipWithError("set SKQL_BENCH_FIXTURE_ELF");
    return;
  }
  char root[] = "/tmp/skql_startup_bench_XXXXXX";
  if (!mkdtemp(root)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  char name[] = "skql_host_fixture";
  char budget[] = "1";
  char option[] = "--budget";
  char* argv[] = {name, const_cast<char*>(elf), root, option, budget, nullptr};
  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      close(out[0]);
      dup2(out[1], 1);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
      _exit(host_main(5, argv));
    }
    close(out[1]);
    const double at = time_to_mark(out[0], start);
    close(out[0]);
    if (pid < 0 || !ended_by_budget(pid) || at < 0) {
      state.SkipWithError("the start-up did not end through the call budget");
      break;
    }
    state.SetIterationTime(at);
  }
  rmdir(root);
}
BENCHMARK(BM_ForkedStartUp)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ExecutedProgram(benchmark::State& state) {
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
  char budget[] = "1";
  char option[] = "--budget";
  char* argv[] = {const_cast<char*>(host), const_cast<char*>(elf), root, option, budget, nullptr};
  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    const int spawned = posix_spawn(&pid, host, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
      close(out[0]);
      state.SkipWithError("cannot start the fixture");
      break;
    }
    const double at = time_to_mark(out[0], start);
    close(out[0]);
    if (!ended_by_budget(pid) || at < 0) {
      state.SkipWithError("the fixture did not end through the call budget");
      break;
    }
    state.SetIterationTime(at);
  }
  rmdir(root);
}
BENCHMARK(BM_ExecutedProgram)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
