#include <gtest/gtest.h>

#include <thread>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "host/platform/crash.h"
#include "host/platform/crash_test_support.h"
#include "host/platform/file.h"
#include "host/platform/stop_signal.h"
#include "host/platform/thread.h"
#include "host/platform/thread_pool.h"
#include "host/platform/time.h"
#include "host/platform/scoped_temp_dir.h"

namespace {


TEST(PlatformThread, RunsBodyWithRequestedStack) {
  std::atomic<std::size_t> seen{0};
  platform::thread t;
  ASSERT_TRUE(t.start([&] { seen = platform::current_thread_stack_size(); }, 16u << 20));
  t.join();
  EXPECT_GE(seen.load(), 16u << 20);
}

// Waits, for at most two seconds, until `flag` is set.
bool wait_for(const std::atomic<bool>& flag) {
  const std::uint64_t end = platform::monotonic_us() + 2'000'000;
  while (!flag.load() && platform::monotonic_us() < end) platform::sleep_us(1000);
  return flag.load();
}

TEST(PlatformThread, JoinableFromItsStartToItsJoinOrDetachAndAcrossAMove) {
  platform::thread idle;
  EXPECT_FALSE(idle.joinable());
  idle.join();    // nothing to wait for
  idle.detach();  // nor to let go of

  std::atomic<int> runs{0};
  platform::thread t;
  ASSERT_TRUE(t.start([&] { ++runs; }, 256u << 10));
  EXPECT_TRUE(t.joinable());
  EXPECT_FALSE(t.start([&] { runs += 100; }, 256u << 10));  // one body at a time
  platform::thread moved(std::move(t));
  EXPECT_FALSE(t.joinable());  // NOLINT(bugprone-use-after-move): a moved-from thread holds nothing
  EXPECT_TRUE(moved.joinable());
  moved.join();
  EXPECT_FALSE(moved.joinable());
  EXPECT_EQ(runs.load(), 1);

  // A joined thread starts again; move assignment hands the running one over.
  ASSERT_TRUE(moved.start([&] { ++runs; }, 256u << 10));
  platform::thread assigned;
  assigned = std::move(moved);
  EXPECT_FALSE(moved.joinable());  // NOLINT(bugprone-use-after-move)
  ASSERT_TRUE(assigned.joinable());
  assigned.join();
  EXPECT_EQ(runs.load(), 2);
}

TEST(PlatformThread, ADetachedOrDroppedThreadRunsItsBodyToTheEnd) {
  // The body waits for the owner to let go first: it still runs, on its own copy of the body.
  std::atomic<bool> let_go{false}, detached_done{false}, dropped_done{false};
  platform::thread t;
  ASSERT_TRUE(t.start([&] {
    wait_for(let_go);
    detached_done = true;
  }, 256u << 10));
  t.detach();
  EXPECT_FALSE(t.joinable());
  {
    platform::thread dropped;
    ASSERT_TRUE(dropped.start([&] {
      wait_for(let_go);
      dropped_done = true;
    }, 256u << 10));
  }  // the destructor detaches, never waits or ends the thread
  let_go = true;
  EXPECT_TRUE(wait_for(detached_done));
  EXPECT_TRUE(wait_for(dropped_done));
}

// Each part of each job runs exactly once and is done when run() returns, for pools with and
// without workers; jobs of changing sizes follow each other at once, so a worker that wakes
// late for one meets the next.
TEST(PlatformThreadPool, RunsEveryPartOnceBeforeRunReturns) {
  struct Case {
    unsigned workers, jobs;
    unsigned parts[3];  // cycled through job by job
  };
  const Case CASES[] = {
      {0, 4, {5, 1, 0}},      // no workers: the caller runs the parts in order
      {3, 300, {0, 1, 2}},    // nothing to share out
      {3, 300, {7, 64, 3}},
      {1, 300, {2, 200, 9}},
  };
  constexpr unsigned MOST = 200;
  struct job {
    std::atomic<unsigned> runs[MOST];
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.workers << " workers");
    platform::thread_pool pool(c.workers, 256u << 10);
    EXPECT_EQ(pool.workers(), c.workers);
    job j;
    for (unsigned n = 0; n < c.jobs; ++n) {
      const unsigned parts = c.parts[n % 3];
      for (auto& r : j.runs) r.store(0);
      pool.run(parts, [](void* context, unsigned part) { static_cast<job*>(context)->runs[part].fetch_add(1); }, &j);
      for (unsigned p = 0; p < MOST; ++p) {
        ASSERT_EQ(j.runs[p].load(), p < parts ? 1u : 0u) << "job " << n << " part " << p;
      }
    }
  }
}

TEST(PlatformFile, AtomicWriteThenReadRoundTrips) {
  const platform::scoped_temp_dir temp("skql_platform");
  const std::string dir = temp.path();
  ASSERT_FALSE(dir.empty());
  const std::string nested = dir + "/a/b/c";
  ASSERT_TRUE(platform::make_directories(nested));
  const std::string path = nested + "/f.bin";
  const char data[] = {'x', '\0', 'y'};
  ASSERT_TRUE(platform::write_file_atomic(path, data, sizeof data));
  auto back = platform::read_file(path);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->size(), 3u);
  EXPECT_EQ((*back)[2], 'y');
  EXPECT_FALSE(platform::file_exists(path + ".tmp"));
  EXPECT_EQ(platform::list_directory(nested), std::vector<std::string>{"f.bin"});
  EXPECT_FALSE(platform::read_file(nested + "/missing").has_value());
  EXPECT_FALSE(platform::write_file_atomic(dir + "/no/such/dir/f", data, 1));
}

TEST(PlatformTime, MonotonicAdvancesAcrossSleep) {
  const auto t0 = platform::monotonic_us();
  platform::sleep_us(2000);
  EXPECT_GE(platform::monotonic_us() - t0, 2000u);
}

#ifndef _WIN32
// A local time is turned back into the wall clock by the zone's rules of that day: in a zone an
// hour east of UTC with summer time, noon of 1 July is 10:00 UTC and noon of 1 January 11:00 UTC,
// the zone's first hour of 1970 is the wall clock's 0, and the half hour the change of 30 March
// skips comes back as another local time.
TEST(PlatformTime, ALocalTimeIsTheWallClockOfItsZonesRulesThatDay) {
  const char* const kept = std::getenv("TZ");
  const std::string old = kept ? kept : "";
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  struct row {
    platform::local_time local;
    std::uint64_t utc_s;
    bool shown;  // false: a time the clocks skip
  };
  const row rows[] = {
      {{2031, 7, 1, 12, 0, 0}, 1940666400, true},
      {{2031, 1, 1, 12, 0, 0}, 1925031600, true},
      {{1970, 1, 1, 1, 0, 0}, 0, true},
      {{2031, 3, 30, 2, 30, 0}, 0, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.local.year);
    std::uint64_t us = 1;
    ASSERT_TRUE(platform::wall_clock_us_at(r.local, &us));
    if (r.shown) {
      EXPECT_EQ(us, r.utc_s * 1000000);
      EXPECT_TRUE(platform::local_time_at(us) == r.local);
    } else {
      EXPECT_FALSE(platform::local_time_at(us) == r.local);
    }
  }
  std::uint64_t us = 0;
  EXPECT_FALSE(platform::wall_clock_us_at({1969, 12, 31, 0, 0, 0}, &us));
  if (kept) setenv("TZ", old.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}
#endif

}  // namespace

namespace {

void print_crash(const platform::crash_info& c) {
  std::fprintf(stderr, "crashed: %s %s 0x%llx in %s\n", c.signal_name,
               c.access == platform::crash_access::writing ? "writing" : "other",
               static_cast<unsigned long long>(c.fault_address), c.module);
}

volatile std::uintptr_t g_bad_address = 0x10;  // opaque to the compiler
__attribute__((noinline)) void write_to_bad_address() { *reinterpret_cast<volatile int*>(g_bad_address) = 1; }

#ifndef _WIN32
// A stop signal only sets the flag; the first one is named (for the run's last line), a later one
// renames nothing and ends nothing (a closing terminal's SIGHUP during a SIGTERM's stop), and a
// hang-up the process was started to ignore (nohup) stays ignored. In a child process per case:
// the handlers stay for the process's life. Exit codes: 0 as expected, 1 a request before any
// signal, 2 the flag or the name not as expected; a signal that still ends the process fails the
// exit status.
TEST(PlatformStopSignalDeathTest, TheFirstStopSignalIsNamed) {
  struct Case {
    bool hangup_ignored;  // SIGHUP ignored before the handlers go in
    int first, second;
    const char* named;  // "" for no stop requested
  };
  const Case CASES[] = {
      {false, SIGINT, SIGTERM, "SIGINT"},   {false, SIGTERM, SIGINT, "SIGTERM"},
      {false, SIGHUP, SIGTERM, "SIGHUP"},   {false, SIGTERM, SIGHUP, "SIGTERM"},
      {false, SIGHUP, SIGHUP, "SIGHUP"},    {false, SIGINT, SIGHUP, "SIGINT"},
      {true, SIGHUP, SIGHUP, ""},           {true, SIGHUP, SIGTERM, "SIGTERM"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::string(strsignal(c.first)) + " then " + strsignal(c.second) +
                 (c.hangup_ignored ? ", hang-ups ignored" : ""));
    EXPECT_EXIT(
        {
          if (c.hangup_ignored) std::signal(SIGHUP, SIG_IGN);
          platform::install_stop_signal_handlers();
          if (platform::stop_requested() || *platform::stop_request_name() != 0) std::_Exit(1);
          std::raise(c.first);
          std::raise(c.second);
          const bool requested = *c.named != 0;
          std::_Exit(platform::stop_requested() == requested && std::string(platform::stop_request_name()) == c.named
                         ? 0
                         : 2);
        },
        testing::ExitedWithCode(0), "");
  }
}

// The kernel's word for a thread's state ("S": asleep in a wait), from /proc; 0 when unread.
char thread_state(pid_t tid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/self/task/%d/stat", static_cast<int>(tid));
  std::FILE* f = std::fopen(path, "r");
  if (!f) return 0;
  char line[512] = {};
  const std::size_t n = std::fread(line, 1, sizeof line - 1, f);
  std::fclose(f);
  const char* close = std::strrchr(line, ')');  // the name may hold blanks and parentheses
  return n > 0 && close && close[1] == ' ' ? close[2] : 0;
}

// How many times the thread has given up the CPU of its own accord (each wake of a poll, a
// sleep); -1 when unread.
long voluntary_switches(pid_t tid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/self/task/%d/status", static_cast<int>(tid));
  std::FILE* f = std::fopen(path, "r");
  if (!f) return -1;
  long n = -1;
  char line[256];
  while (std::fgets(line, sizeof line, f)) {
    if (std::sscanf(line, "voluntary_ctxt_switches: %ld", &n) == 1) break;
  }
  std::fclose(f);
  return n;
}

// The stop's waiter sleeps until the signal itself wakes it, whichever thread the signal is
// delivered to, and does not wake before (a waiter that looked at the flag every 20 ms would
// have woken 15 times in the 300 ms watched); a waiter that comes after the request returns at
// once; a flood of signals never blocks the handler. In a child process per case: the handlers
// stay for the process's life. Exit codes: 0 woken, 3 the waiter never slept, 4 it slept on
// after the signal, 5 a late waiter did not return, 6 the waiter woke before the signal; the
// alarm ends a child whose handler blocked.
TEST(PlatformStopSignalDeathTest, AWaiterSleepsUntilTheSignalWakesIt) {
  for (const bool to_waiter : {false, true}) {
    SCOPED_TRACE(to_waiter ? "signal sent to the waiting thread" : "signal raised on another thread");
    EXPECT_EXIT(
        {
          platform::install_stop_signal_handlers();
          std::atomic<pid_t> tid{0};
          std::atomic<bool> woken{false};
          std::thread waiter([&] {
            tid.store(static_cast<pid_t>(syscall(SYS_gettid)));
            platform::wait_for_stop_request();
            woken.store(true);
          });
          const std::uint64_t end = platform::monotonic_us() + 20'000'000;
          while ((tid.load() == 0 || thread_state(tid.load()) != 'S') && platform::monotonic_us() < end)
            platform::sleep_us(1000);
          if (tid.load() == 0 || thread_state(tid.load()) != 'S' || woken.load()) std::_Exit(3);
          const long before = voluntary_switches(tid.load());
          platform::sleep_us(300'000);
          const long after = voluntary_switches(tid.load());
          if (before < 0 || after - before > 2 || woken.load()) std::_Exit(6);
          if (to_waiter) {
            syscall(SYS_tgkill, getpid(), tid.load(), SIGTERM);
          } else {
            std::raise(SIGTERM);
          }
          while (!woken.load() && platform::monotonic_us() < end) platform::sleep_us(1000);
          if (!woken.load()) std::_Exit(4);
          waiter.join();
          std::atomic<bool> late{false};
          std::thread([&] {
            platform::wait_for_stop_request();
            late.store(true);
          }).detach();
          while (!late.load() && platform::monotonic_us() < end) platform::sleep_us(1000);
          if (!late.load() || std::string(platform::stop_request_name()) != "SIGTERM") std::_Exit(5);
          alarm(60);
          for (int i = 0; i < 70'000; ++i) std::raise(SIGTERM);  // more bytes than the pipe holds
          std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
  }
}

// Without a descriptor left for the wake pipe the wait still ends on the signal, by the flag.
// One descriptor is left (a pipe takes two): enough for the test to read the waiter's state.
// The waiter thread starts before the limit and ends after it is lifted, since a sanitizer's
// checks at a thread's start and end make a pipe of their own.
TEST(PlatformStopSignalDeathTest, WithoutADescriptorLeftTheWaitStillEnds) {
  EXPECT_EXIT(
      {
        alarm(60);
        std::atomic<pid_t> tid{0};
        std::atomic<bool> go{false};
        std::atomic<bool> waiting{false};
        std::atomic<bool> woken{false};
        std::atomic<bool> may_end{false};
        std::thread waiter([&] {
          tid.store(static_cast<pid_t>(syscall(SYS_gettid)));
          while (!go.load()) platform::sleep_us(1000);
          waiting.store(true);
          platform::wait_for_stop_request();
          woken.store(true);
          while (!may_end.load()) platform::sleep_us(1000);
        });
        while (tid.load() == 0) platform::sleep_us(1000);
        rlimit before{};
        if (getrlimit(RLIMIT_NOFILE, &before) != 0) std::_Exit(2);
        const int lowest_free = dup(0);
        if (lowest_free < 0) std::_Exit(2);
        close(lowest_free);
        rlimit one_left = before;
        one_left.rlim_cur = static_cast<rlim_t>(lowest_free) + 1;
        if (setrlimit(RLIMIT_NOFILE, &one_left) != 0) std::_Exit(2);
        int probe[2];
        if (pipe(probe) == 0) std::_Exit(4);  // the limit must leave no room for the wake pipe
        platform::install_stop_signal_handlers();
        go.store(true);
        const std::uint64_t end = platform::monotonic_us() + 20'000'000;
        while ((!waiting.load() || thread_state(tid.load()) != 'S') && platform::monotonic_us() < end)
          platform::sleep_us(1000);
        if (thread_state(tid.load()) != 'S') std::_Exit(5);  // its state must be readable
        std::raise(SIGTERM);
        while (!woken.load() && platform::monotonic_us() < end + 20'000'000) platform::sleep_us(1000);
        if (setrlimit(RLIMIT_NOFILE, &before) != 0) std::_Exit(2);
        may_end.store(true);
        waiter.join();
        std::_Exit(woken.load() ? 0 : 3);
      },
      testing::ExitedWithCode(0), "");
}

// A read the stop signal interrupts goes on and gets its data: nothing a thread was doing when
// the stop came (a log line being written, a socket being read) fails with EINTR.
TEST(PlatformStopSignalDeathTest, ACallTheSignalInterruptsGoesOn) {
  EXPECT_EXIT(
      {
        platform::install_stop_signal_handlers();
        int fds[2];
        if (pipe(fds) != 0) std::_Exit(2);
        std::atomic<pid_t> tid{0};
        std::atomic<ssize_t> got{-2};
        std::thread reader([&] {
          tid.store(static_cast<pid_t>(syscall(SYS_gettid)));
          char byte = 0;
          got.store(read(fds[0], &byte, 1));
        });
        const std::uint64_t end = platform::monotonic_us() + 20'000'000;
        while ((tid.load() == 0 || thread_state(tid.load()) != 'S') && platform::monotonic_us() < end)
          platform::sleep_us(1000);
        syscall(SYS_tgkill, getpid(), tid.load(), SIGTERM);
        while (!platform::stop_requested() && platform::monotonic_us() < end) platform::sleep_us(1000);
        const char byte = 7;
        if (write(fds[1], &byte, 1) != 1) std::_Exit(2);
        reader.join();
        std::_Exit(got.load() == 1 ? 0 : 3);
      },
      testing::ExitedWithCode(0), "");
}
#endif

TEST(PlatformCrashDeathTest, FirstCrashIsDiagnosedThenTheSignalEndsTheProcess) {
  EXPECT_EXIT(
      {
        platform::crash_install(print_crash);
        write_to_bad_address();
      },
      platform::killed_by_crash(SIGSEGV), "crashed: SIGSEGV writing 0x10 in platform_test");
}

#ifndef _WIN32
// Recursion without end on a thread that asked for an alternate stack: the overflow is
// diagnosed like any other crash (the handler cannot run on the exhausted stack itself). Windows
// reports an overflow as an exception of its own, on the stack its guarantee reserves.
volatile int g_recursion_limit = 1 << 30;  // never reached: the stack ends first
__attribute__((noinline)) int recurse_deeply(int depth) {
  volatile char frame[256];
  frame[0] = static_cast<char>(depth);
  if (depth >= g_recursion_limit) return frame[0];
  return recurse_deeply(depth + 1) + frame[0];
}

TEST(PlatformCrashDeathTest, AStackOverflowIsDiagnosedOnTheThreadsAlternateStack) {
  EXPECT_EXIT(
      {
        platform::crash_install(print_crash);
        std::thread([] {
          platform::crash_prepare_thread();
          recurse_deeply(0);
        }).join();
      },
      platform::killed_by_crash(SIGSEGV), "crashed: SIGSEGV");
}
#endif

}  // namespace
