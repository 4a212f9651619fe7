#include "host/kernel/threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/core/diag.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/return_chain.h"
#include "host/kernel/callbacks.h"
#include "host/kernel/kernel_test_support.h"
#include "host/platform/thread.h"
#include "host/platform/time.h"

namespace {

using namespace kernel_test;

constexpr u32 ENTRY_A = 0x08900000;
constexpr u32 ENTRY_B = 0x08900100;
constexpr u32 ENTRY_C = 0x08900200;
constexpr u32 HANDLER_A = 0x08900400;
constexpr u32 NOT_TRANSLATED = 0x08999000;

// State shared between the test body and its guest functions; only the token holder touches it.
struct guest_log {
  u32 a0, a1, a2, sp, k0, gp;
  u32 result;
  u32 calls;
  u32 uid;
  bool started;
  bool after_exit;
  bool unwound;
};
guest_log s_log;

void set_v0_return(u32 v) { guest_regs.r[R_V0] = v; }

size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class Threads : public KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    s_log = {};
  }
  guest_thread_info info(u32 uid) {
    guest_thread_info i{};
    EXPECT_TRUE(thread_get_info(uid, &i)) << std::hex << uid;
    return i;
  }
};

// ---- Parking and virtual time ------------------------------------------------------------

TEST_F(Threads, ParkZeroRetakesTheTokenAndWaitsNoTime) {
  on_moved_clock moved;
  const u64 time = virtual_time_us();
  const u64 switches = thread_switch_count();
  thread_park(0);
  EXPECT_EQ(virtual_time_us(), time);
  EXPECT_EQ(thread_switch_count(), switches + 1);
}

TEST_F(Threads, AParkAnswersItsWakeAndTheRecordShowsParkedOnlyWhileParked) {
  static std::atomic<int> parks_before_wake;
  static bool parked_seen_by_itself;
  parks_before_wake = -1;
  parked_seen_by_itself = true;
  const u32 uid = spawn("parker", ENTRY_A, [] {
    int parks = 0;
    while (!thread_park(1000) && parks < 3000) ++parks;
    guest_thread_info i{};
    thread_get_info(thread_current_uid(), &i);
    parked_seen_by_itself = i.parked;
    parks_before_wake = parks;
  });
  ASSERT_TRUE(park_until([&] { return info(uid).parked; }));
  EXPECT_FALSE(info(BOOT_UID).parked);  // the caller is on the CPU
  for (int i = 0; i < 2000 && parks_before_wake < 0; ++i) {
    thread_wake(thread_find(uid));
    thread_park_1ms();
  }
  EXPECT_GE(parks_before_wake.load(), 0);
  EXPECT_LT(parks_before_wake.load(), 3000);  // woken, not given up
  EXPECT_FALSE(parked_seen_by_itself);
}

// Nothing wakes a delay early, so it is one park of its whole length.
TEST_F(Threads, DelayIsOneParkOfItsWholeLength) {
  struct Case {
    u32 us;
    u64 time;
  };
  const Case CASES[] = {
      {0, 1000},  // 0 means 1,000
      {1000, 1000},
      {1001, 1001},
      {2500, 2500},
      {100'000'000, 100'000'000},
  };
  on_moved_clock moved;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.us);
    const u64 time = virtual_time_us();
    const u64 parks = info(BOOT_UID).parks;
    EXPECT_EQ(fw(firmware::sceKernelDelayThread.nid, c.us), 0u);
    EXPECT_EQ(virtual_time_us() - time, c.time);
    EXPECT_EQ(info(BOOT_UID).parks - parks, 1u);
    EXPECT_EQ(info(BOOT_UID).last_wait_reason, WAIT_DELAY);
  }
}

TEST_F(Threads, OnlyTheFirstTwoParksOfAThreadPrintTheParksLine) {
  on_moved_clock moved;
  const unsigned long long start = virtual_time_us();
  testing::internal::CaptureStderr();
  thread_park_as(WAIT_SLEEP, 10);
  thread_park_as(WAIT_DELAY, 10);
  thread_park_as(WAIT_DELAY, 10);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(count_of(err, "thread 262143 parks  : "), 2u) << err;
  char line[96];
  std::snprintf(line, sizeof line, "thread 262143 parks  : sleep (virtual time %llu us)\n", start);
  EXPECT_NE(err.find(line), std::string::npos) << err;
  std::snprintf(line, sizeof line, "thread 262143 parks  : delay (virtual time %llu us)\n", start + 10);
  EXPECT_NE(err.find(line), std::string::npos) << err;
}

TEST_F(Threads, SystemTimeIsTheOriginPlusVirtualTime) {
  on_moved_clock moved;
  fw(firmware::sceKernelGetSystemTime.nid, SCRATCH);
  const u64 before = psp_load_u32(SCRATCH) | static_cast<u64>(psp_load_u32(SCRATCH + 4)) << 32;
  fw(firmware::sceKernelGetSystemTimeWide.nid);
  const u64 wide = guest_regs.r[R_V0] | static_cast<u64>(guest_regs.r[R_V1]) << 32;
  EXPECT_EQ(wide, before);
  fw(firmware::sceKernelDelayThread.nid, 5000);
  fw(firmware::sceKernelGetSystemTimeWide.nid);
  const u64 after = guest_regs.r[R_V0] | static_cast<u64>(guest_regs.r[R_V1]) << 32;
  EXPECT_EQ(after - before, 5000u);
  EXPECT_GT(before, 1600000000ull * 1000000);  // origin is the wall clock, in us since 1970
}

// Eight guest threads polling in parallel for 2 s of wall time, on the host's clock: the system
// time, a wait's time-out and vblank keep the wall clock's pace, as one clock, however many
// threads park at once.
std::atomic<bool> s_stop_polling{false};
std::atomic<int> s_vblank_runs{0};
void poll_the_clock() {
  while (!s_stop_polling.load()) {
    fw(firmware::sceKernelGetSystemTimeWide.nid);
    fw(firmware::sceKernelDelayThread.nid, 1000);
  }
}
u64 system_time() {
  fw(firmware::sceKernelGetSystemTimeWide.nid);
  return guest_regs.r[R_V0] | static_cast<u64>(guest_regs.r[R_V1]) << 32;
}
double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(Threads, EightPollingThreadsSeeTheWallClocksPace) {
  psp_register_function(HANDLER_A, [] { ++s_vblank_runs; });
  ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, INTR_VBLANK, 0, HANDLER_A, 0), 0u);
  ASSERT_EQ(fw(firmware::sceKernelEnableSubIntr.nid, INTR_VBLANK, 0), 0u);
  s_stop_polling = false;
  s_vblank_runs = 0;
  u32 poller = 0;
  for (int i = 0; i < 8; ++i) poller = spawn("poller", ENTRY_A, poll_the_clock);
  ASSERT_TRUE(park_until([] { return guest_threads_alive() == 8; }));

  thread_service_point();  // the vblanks due so far are counted before the start
  const auto start = std::chrono::steady_clock::now();
  const u64 system_start = system_time();
  const int vblanks_start = s_vblank_runs;

  const auto wait_start = std::chrono::steady_clock::now();
  EXPECT_EQ(fw(firmware::sceKernelWaitThreadEnd.nid, poller, 0, 500000), KERR_WAIT_TIMEOUT);
  const double waited = seconds_since(wait_start);
  EXPECT_NEAR(waited, 0.5, 0.5 * 0.05);

  while (seconds_since(start) < 2.0) fw(firmware::sceKernelDelayThread.nid, 1000);
  thread_service_point();
  const u64 system_end = system_time();
  const double wall = seconds_since(start);
  const int vblanks = s_vblank_runs - vblanks_start;

  const double system = static_cast<double>(system_end - system_start) / 1e6;
  EXPECT_NEAR(system, wall, wall * 0.02);
  EXPECT_NEAR(vblanks, 120, 2) << "in " << wall << " s";
  RecordProperty("wall_s", std::to_string(wall));
  RecordProperty("system_time_s", std::to_string(system));
  RecordProperty("timeout_s", std::to_string(waited));
  RecordProperty("vblanks", vblanks);
  s_stop_polling = true;
  EXPECT_TRUE(park_until([] { return guest_threads_alive() == 0; }));
}

// A thread returning from a park gives the holder up to 20 ms, then waits on without limit.
TEST_F(Threads, AHandOverWindowThatRunsOutIsCountedAndReportedOnce) {
  spawn("hog", ENTRY_A, [] {
    platform::sleep_us(150000);  // holds the token far past the window, even on a loaded machine
    s_log.started = true;
  });
  testing::internal::CaptureStderr();
  thread_park_1ms();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(s_log.started);
  EXPECT_EQ(cpu_handover_expiry_count(), 1u);
  EXPECT_NE(err.find("tarrow: CPU handover exceeded 20 ms; further expiries are counted\n"), std::string::npos)
      << err;
}

TEST_F(Threads, SchedulerTraceStopsAfter2000Lines) {
  setenv("TARROW_TRACE_SCHED", "1", 1);
  threadman_init();
  unsetenv("TARROW_TRACE_SCHED");
  testing::internal::CaptureStderr();
  for (int i = 0; i < 1001; ++i) thread_park(0);  // two lines each
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("[sched 1] park enter: depth=1 t=boot\n[sched 2] park done: boot woken=0\n"), 0u) << err.substr(0, 200);
  EXPECT_NE(err.find("[sched 2000] park done: boot woken=0\n"), std::string::npos);
  EXPECT_EQ(err.find("[sched 2001]"), std::string::npos);
  EXPECT_EQ(count_of(err, "[sched] 2000 lines is the limit; the rest is counted, not printed\n"), 1u);
}

// ---- Creating and starting ---------------------------------------------------------------

TEST_F(Threads, CreateGivesAtLeast4096BytesOfStackAtTheHighEnd) {
  guest_regs.r[R_GP] = 0x08A0CAFE;
  testing::internal::CaptureStderr();
  const u32 uid = create("a thread name that is longer than 31 characters", ENTRY_A, [] {}, 100);
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(uid, 0x40000u);  // the first uid after a reset
  const guest_thread_info i = info(uid);
  EXPECT_EQ(i.stack_size, 4096u);
  EXPECT_EQ(i.stack_base, USER_END - 4096);
  EXPECT_EQ(i.gp, 0x08A0CAFEu);
  EXPECT_EQ(i.state, 0);
  EXPECT_STREQ(i.name, "a thread name that is longer th");  // 31 characters
  EXPECT_NE(err.find("thread 262144 created : entry 0x08900000 stack 4096  (a thread name that is longer th)\n"),
            std::string::npos)
      << err;
}

TEST_F(Threads, StartTwiceWhileRunningFailsAndARestartReusesTheRecord) {
  const u32 uid = spawn("sleeper", ENTRY_A, [] {
    ++s_log.calls;
    fw(firmware::sceKernelSleepThread.nid);
    set_v0_return(0xDEAD0000 + s_log.calls);
  });
  EXPECT_EQ(fw(firmware::sceKernelStartThread.nid, uid, 0, 0), KERR_UNKNOWN_THREAD);
  EXPECT_EQ(fw(firmware::sceKernelStartThread.nid, 0x12345, 0, 0), KERR_UNKNOWN_THREAD);
  EXPECT_EQ(fw(firmware::sceKernelStartThread.nid, BOOT_UID, 0, 0), KERR_UNKNOWN_THREAD);

  EXPECT_EQ(fw(firmware::sceKernelWakeupThread.nid, uid), 0u);
  EXPECT_EQ(fw(firmware::sceKernelWaitThreadEnd.nid, uid, SCRATCH, 0), 0u);
  EXPECT_EQ(psp_load_u32(SCRATCH), 0xDEAD0001u);
  EXPECT_TRUE(info(uid).ended);
  EXPECT_EQ(info(uid).state, 0);

  EXPECT_EQ(fw(firmware::sceKernelStartThread.nid, uid, 0, 0), 0u);
  EXPECT_FALSE(info(uid).ended);
  EXPECT_EQ(fw(firmware::sceKernelWakeupThread.nid, uid), 0u);
  EXPECT_EQ(fw(firmware::sceKernelWaitThreadEnd.nid, uid, 0, 0), 0u);
  EXPECT_EQ(fw(firmware::sceKernelGetThreadExitStatus.nid, uid, SCRATCH), 0u);
  EXPECT_EQ(psp_load_u32(SCRATCH), 0xDEAD0002u);
}

TEST_F(Threads, StartPlacesTheArgumentBlockAndTheStackPointer) {
  struct Case {
    const char* what;
    u32 length;
    bool copied;
  };
  const Case CASES[] = {
      {"no block", 0, false},
      {"small block, copied below the top", 16, true},
      {"exactly half the stack, copied", 0x2000, true},
      {"more than half the stack, left where it is", 0x2001, false},
  };
  constexpr u32 STACK = 0x4000;
  constexpr u32 BLOCK = 0x08810000;
  for (u32 i = 0; i < 0x2001; i += 4) psp_store_u32(BLOCK + i, 0xDEAD0000 + i);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    s_log = {};
    const u32 uid = create("args", ENTRY_A, [] {
      s_log.a0 = guest_regs.r[R_A0];
      s_log.a1 = guest_regs.r[R_A1];
      s_log.sp = guest_regs.r[R_SP];
      s_log.k0 = guest_regs.r[R_K0];
      s_log.gp = guest_regs.r[R_GP];
    }, STACK);
    const u32 base = info(uid).stack_base;
    const u32 top = base + STACK - 256;
    const u32 address = c.length ? BLOCK : 0;
    ASSERT_EQ(fw(firmware::sceKernelStartThread.nid, uid, c.length, address), 0u);
    ASSERT_EQ(fw(firmware::sceKernelWaitThreadEnd.nid, uid, 0, 0), 0u);
    EXPECT_EQ(s_log.a0, c.length);
    EXPECT_EQ(s_log.k0, top);
    if (c.copied) {
      const u32 copy = (base + STACK - c.length - 256) & ~15u;
      EXPECT_EQ(s_log.a1, copy);
      EXPECT_EQ(s_log.sp, (copy - 64) & ~15u);
      EXPECT_EQ(psp_load_u32(copy), 0xDEAD0000u);
      EXPECT_EQ(psp_load_u32(copy + c.length - 4), 0xDEAD0000u + ((c.length - 4) & ~3u));
    } else {
      EXPECT_EQ(s_log.a1, address);
      EXPECT_EQ(s_log.sp, (top - 64) & ~15u);  // the caller's block lies outside the stack
    }
    fw(firmware::sceKernelDeleteThread.nid, uid);
  }
}

// The holder's wakes are told when it gives the token up: waking parked threads over and over
// (more often than there are thread records) queues each of them once, and each runs once the
// holder parks.
TEST_F(Threads, WakesGivenByTheHolderReachEveryThreadOnceItParks) {
  static std::atomic<int> woke;
  woke = 0;
  u32 uids[3];
  for (u32& uid : uids) {
    uid = spawn("sleeper", ENTRY_A, [] {
      fw(firmware::sceKernelSleepThread.nid);
      ++woke;
    });
  }
  ASSERT_TRUE(park_until([&] { return info(uids[0]).parked && info(uids[1]).parked && info(uids[2]).parked; }));
  for (int round = 0; round < 2 * GUEST_THREAD_COUNT; ++round) {
    for (u32 uid : uids) EXPECT_EQ(fw(firmware::sceKernelWakeupThread.nid, uid), 0u);
  }
  EXPECT_EQ(woke.load(), 0);  // none runs while the holder does
  EXPECT_TRUE(park_until([] { return woke.load() == 3; }));
}

// Threads that hand the CPU back and forth poll for their wake, and then for the token, before
// they sleep. Each turn still runs alone, in order, as the token holder; a park of such a thread
// that nobody wakes still lasts to its deadline; and a woken thread whose waker keeps the CPU
// past the polling still gets it when the waker parks.
u32 s_turns = 0;
bool s_out_of_turn = false;
bool s_last_park_woken = false;
u64 s_last_park_us = 0;
void take_turns(u32 parity, u32 other) {
  for (;;) {
    fw(firmware::sceKernelSleepThread.nid);
    if (s_turns >= 2000) {
      // Woken a moment ago, as every turn was: this park polls first, then sleeps to its end.
      const u64 t0 = platform::monotonic_us();
      s_last_park_woken = thread_park(1000);
      s_last_park_us = platform::monotonic_us() - t0;
      return;
    }
    if (s_turns % 2 != parity || cpu_token_depth() != 1) s_out_of_turn = true;
    ++s_turns;
    fw(firmware::sceKernelWakeupThread.nid, other);
  }
}

TEST_F(Threads, ThreadsHandingTheCpuBackAndForthTakeTurns) {
  s_turns = 0;
  s_out_of_turn = false;
  s_last_park_woken = true;
  s_last_park_us = 0;
  static u32 uid_even, uid_odd;
  uid_even = spawn("even", ENTRY_A, [] { take_turns(0, uid_odd); });
  uid_odd = spawn("odd", ENTRY_B, [] { take_turns(1, uid_even); });
  ASSERT_TRUE(park_until([&] { return info(uid_even).parked && info(uid_odd).parked; }));
  fw(firmware::sceKernelWakeupThread.nid, uid_even);
  // 2,000 hand-overs take milliseconds alone, but about a millisecond each on cores that busy
  // threads share (each wake waits for the scheduler): the bound is for a hang, not the pace.
  ASSERT_TRUE(park_until([] { return s_turns >= 2000 && s_last_park_us != 0; }, 60'000));
  EXPECT_FALSE(s_out_of_turn);
  EXPECT_EQ(s_turns, 2000u);
  EXPECT_FALSE(s_last_park_woken);
  EXPECT_GE(s_last_park_us, 400u);  // the park's own cap, not the polling's 30 us
  fw(firmware::sceKernelWakeupThread.nid, uid_even);
  fw(firmware::sceKernelWakeupThread.nid, uid_odd);
  EXPECT_TRUE(park_until([] { return guest_threads_alive() == 0; }));
}

TEST_F(Threads, AParkAfterQuickWakesStillWaitsOutItsDeadline) {
  // Rounds of 20 wakes back and forth with the boot thread, each ended by a park of the other
  // thread that nobody wakes, right after a quick wake.
  static u64 unwoken_park_us[5];
  static bool woken_without_wake[5];
  for (int i = 0; i < 5; ++i) {
    unwoken_park_us[i] = 0;
    woken_without_wake[i] = true;
  }
  const u32 uid = spawn("quick", ENTRY_A, [] {
    for (int round = 0; round < 5; ++round) {
      for (int i = 0; i < 20; ++i) {
        fw(firmware::sceKernelSleepThread.nid);
        fw(firmware::sceKernelWakeupThread.nid, BOOT_UID);
      }
      const u64 t0 = platform::monotonic_us();
      woken_without_wake[round] = thread_park(1000);
      unwoken_park_us[round] = platform::monotonic_us() - t0;
    }
  });
  for (int round = 0; round < 5; ++round) {
    ASSERT_TRUE(park_until([&] { return info(uid).parked; }));
    for (int i = 0; i < 20; ++i) {
      fw(firmware::sceKernelWakeupThread.nid, uid);
      fw(firmware::sceKernelSleepThread.nid);
    }
    ASSERT_TRUE(park_until([&] { return unwoken_park_us[round] != 0; }));
    SCOPED_TRACE(round);
    EXPECT_FALSE(woken_without_wake[round]);
    EXPECT_GE(unwoken_park_us[round], 400u);  // the park's own cap, not the polling's 30 us
  }
  EXPECT_TRUE(park_until([] { return guest_threads_alive() == 0; }));
}

TEST_F(Threads, AWokenThreadGetsTheCpuWhenAWakerThatKeptItParks) {
  static u64 ran_at;
  ran_at = 0;
  const u32 uid = spawn("woken", ENTRY_A, [] {
    for (;;) {
      fw(firmware::sceKernelSleepThread.nid);
      ran_at = platform::monotonic_us();
    }
  });
  ASSERT_TRUE(park_until([&] { return info(uid).parked; }));
  for (int round = 0; round < 20; ++round) {
    ran_at = 0;
    fw(firmware::sceKernelWakeupThread.nid, uid);
    const u64 t0 = platform::monotonic_us();
    // Keeps the CPU well past the woken thread's polling, which then sleeps on the token.
    while (platform::monotonic_us() - t0 < (round % 2 ? 2000u : 5u)) {
    }
    const u64 parked_at = platform::monotonic_us();
    ASSERT_TRUE(park_until([] { return ran_at != 0; }));
    EXPECT_GE(ran_at, parked_at);
  }
  fw(firmware::sceKernelTerminateThread.nid, uid);
  EXPECT_TRUE(park_until([] { return guest_threads_alive() == 0; }));
}

TEST_F(Threads, HandOverCountGrowsWhenAnotherThreadRanMeanwhile) {
  const u64 handovers = cpu_handover_count();
  const u64 switches = thread_switch_count();
  spawn("quick", ENTRY_A, [] { s_log.started = true; });
  ASSERT_TRUE(park_until([] { return s_log.started && guest_threads_alive() == 0; }));
  EXPECT_GT(cpu_handover_count(), handovers);
  EXPECT_GE(thread_switch_count(), switches + 2);  // the new thread's first turn, the boot's return
}

// ---- Ending ------------------------------------------------------------------------------

TEST_F(Threads, TerminateEndsAnotherThreadAtItsNextWait) {
  const u32 uid = spawn("looper", ENTRY_A, [] {
    s_log.started = true;
    for (;;) fw(firmware::sceKernelDelayThread.nid, 1000);
  });
  ASSERT_TRUE(park_until([] { return s_log.started; }));
  EXPECT_EQ(fw(firmware::sceKernelTerminateThread.nid, BOOT_UID), KERR_UNKNOWN_THREAD);  // the caller itself
  testing::internal::CaptureStderr();
  EXPECT_EQ(fw(firmware::sceKernelTerminateThread.nid, uid), 0u);
  EXPECT_EQ(fw(firmware::sceKernelWaitThreadEnd.nid, uid, SCRATCH, 0), 0u);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(psp_load_u32(SCRATCH), KERR_THREAD_TERMINATED);
  EXPECT_NE(err.find("thread 262144 terminated by 262143\n"), std::string::npos) << err;
  EXPECT_NE(err.find("thread 262144 ended   : status 0x800201AC"), std::string::npos) << err;
}

TEST_F(Threads, TerminateOnItselfFromAGuestThreadFails) {
  spawn("self", ENTRY_A, [] { s_log.result = fw(firmware::sceKernelTerminateThread.nid, fw(firmware::sceKernelGetThreadId.nid)); });
  ASSERT_TRUE(park_until([] { return guest_threads_alive() == 0; }));
  EXPECT_EQ(s_log.result, KERR_UNKNOWN_THREAD);
}

// ExitThread leaves through native frames: destructors on the way run, the code after it never.
TEST_F(Threads, ExitLeavesThroughNativeFramesWithItsStatus) {
  psp_register_function(ENTRY_B, [] {
    struct mark {
      ~mark() { s_log.unwound = true; }
    } m;
    fw(firmware::sceKernelExitThread.nid, 0xDEAD0003);
    s_log.after_exit = true;
  });
  const u32 uid = spawn("exiter", ENTRY_A, [] {
    guest_regs.r[R_RA] = 0;
    psp_call_guest(ENTRY_B);
    s_log.after_exit = true;
  });
  EXPECT_EQ(fw(firmware::sceKernelWaitThreadEnd.nid, uid, SCRATCH, 0), 0u);
  EXPECT_EQ(psp_load_u32(SCRATCH), 0xDEAD0003u);
  EXPECT_TRUE(s_log.unwound);
  EXPECT_FALSE(s_log.after_exit);
  EXPECT_EQ(fw(firmware::sceKernelExitThread.nid, 1), 0u);  // the boot thread just goes on
}

TEST_F(Threads, ExitDeleteFreesTheStackAndTheRecordIsReclaimed) {
  const u32 free_before = sysmem_free_size();
  const u32 uid = spawn("exit-delete", ENTRY_A, [] { fw(firmware::sceKernelExitDeleteThread.nid, 7); });
  ASSERT_TRUE(park_until([] { return guest_threads_alive() == 0; }));
  EXPECT_EQ(sysmem_free_size(), free_before);
  EXPECT_EQ(info(uid).stack_base, 0u);
  create("next", ENTRY_B, [] {});
  guest_thread_info gone;
  EXPECT_FALSE(thread_get_info(uid, &gone));  // reclaimed by the creation
}

TEST_F(Threads, DeleteFreesADormantThreadAndUnknownUidsFail) {
  const u32 free_before = sysmem_free_size();
  const u32 uid = create("dormant", ENTRY_A, [] {});
  EXPECT_LT(sysmem_free_size(), free_before);
  EXPECT_EQ(fw(firmware::sceKernelDeleteThread.nid, uid), 0u);
  EXPECT_EQ(sysmem_free_size(), free_before);
  EXPECT_EQ(fw(firmware::sceKernelDeleteThread.nid, uid), KERR_UNKNOWN_THREAD);
  EXPECT_EQ(fw(firmware::sceKernelWakeupThread.nid, uid), KERR_UNKNOWN_THREAD);
  EXPECT_EQ(fw(firmware::sceKernelDeleteThread.nid, BOOT_UID), 0u);  // the boot record stays
  EXPECT_EQ(fw(firmware::sceKernelGetThreadId.nid), BOOT_UID);
  EXPECT_TRUE(info(BOOT_UID).state == 2);
}

// A thread deleted while another waits for its end stays allocated until the waiter leaves,
// and the waiter learns that it is gone instead of waiting on a reused record.
TEST_F(Threads, DeletingAThreadOthersWaitOnEndsTheirWaitWithoutFreeingItUnderThem) {
  const u32 target = create("target", ENTRY_B, [] {});
  s_log.uid = target;
  spawn("waiter", ENTRY_A, [] {
    s_log.started = true;
    s_log.result = fw(firmware::sceKernelWaitThreadEnd.nid, s_log.uid, 0, 0);
    s_log.after_exit = true;
  });
  ASSERT_TRUE(park_until([&] { return s_log.started && info(started_[1]).parked; }));
  EXPECT_EQ(fw(firmware::sceKernelDeleteThread.nid, target), 0u);
  guest_thread_info gone;
  EXPECT_FALSE(thread_get_info(target, &gone));
  // A creation right away must not take the record the waiter still looks at.
  create("reuser", ENTRY_C, [] {});
  ASSERT_TRUE(park_until([] { return s_log.after_exit; }));
  EXPECT_EQ(s_log.result, KERR_UNKNOWN_THREAD);
}

// A thread terminated inside sceKernelWaitThreadEnd drops its hold on the waited record.
TEST_F(Threads, TerminatingAWaiterReleasesItsHeldWait) {
  const u32 target = spawn("target", ENTRY_B, [] { fw(firmware::sceKernelSleepThread.nid); });
  s_log.uid = target;
  const u32 waiter = spawn("waiter", ENTRY_A, [] {
    s_log.started = true;
    fw(firmware::sceKernelWaitThreadEnd.nid, s_log.uid, 0, 0);
    s_log.after_exit = true;
  });
  ASSERT_TRUE(park_until([&] { return s_log.started && info(target).end_waiters == 1; }));
  EXPECT_EQ(fw(firmware::sceKernelTerminateDeleteThread.nid, waiter), 0u);
  ASSERT_TRUE(park_until([&] { return info(target).end_waiters == 0; }));
  EXPECT_FALSE(s_log.after_exit);
  EXPECT_EQ(info(waiter).exit_status, KERR_THREAD_TERMINATED);
  fw(firmware::sceKernelWakeupThread.nid, target);
  EXPECT_EQ(fw(firmware::sceKernelWaitThreadEnd.nid, target, 0, 0), 0u);
  create("next", ENTRY_C, [] {});
  guest_thread_info gone;
  EXPECT_FALSE(thread_get_info(waiter, &gone));  // terminate-delete: reclaimed by the creation
}

TEST_F(Threads, WaitForAThreadNothingCanEndTimesOutAfter500Slices) {
  on_moved_clock moved;
  const u32 uid = create("idle", ENTRY_A, [] {});
  const u64 time = virtual_time_us();
  testing::internal::CaptureStderr();
  EXPECT_EQ(fw(firmware::sceKernelWaitThreadEnd.nid, uid, 0, 0), KERR_WAIT_TIMEOUT);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(virtual_time_us() - time, 500u * 1000);
  EXPECT_EQ(thread_idle_timeout_count(), 1u);
  EXPECT_NE(err.find("tarrow: sceKernelWaitThreadEnd 'idle' waited 500 ticks with nothing to wake it, returning a "
                     "timeout.\n"),
            std::string::npos)
      << err;
}

TEST_F(Threads, WaitThreadEndWithATimeoutAndOnItself) {
  const u32 uid = spawn("sleeper", ENTRY_A, [] { fw(firmware::sceKernelSleepThread.nid); });
  const u64 time = virtual_time_us();
  EXPECT_EQ(fw(firmware::sceKernelWaitThreadEnd.nid, uid, 0, 2500), KERR_WAIT_TIMEOUT);
  EXPECT_GE(virtual_time_us() - time, 2500u);
  EXPECT_EQ(fw(firmware::sceKernelWaitThreadEnd.nid, BOOT_UID, 0, 0), KERR_UNKNOWN_THREAD);
  fw(firmware::sceKernelWakeupThread.nid, uid);
  EXPECT_EQ(fw(firmware::sceKernelWaitThreadEnd.nid, uid, 0, 0), 0u);
}

// A thread's end wakes the threads waiting for it: the boot thread's 10 s wait ends as the
// thread ends, which is only after the boot thread parked (it holds the CPU until then). On the
// host clock; a wait left to its deadline would last the 10 s.
TEST_F(Threads, AThreadsEndWakesItsEndWaitersAtOnce) {
  const u32 uid = spawn("ends", ENTRY_A, [] {});
  const u64 time = virtual_time_us();
  EXPECT_EQ(fw(firmware::sceKernelWaitThreadEnd.nid, uid, 0, 10'000'000), 0u);
  EXPECT_LT(virtual_time_us() - time, 5'000'000u);
}

// ---- Sleeping and waking -----------------------------------------------------------------

TEST_F(Threads, WakeupsArePendingUntilSleptOrCancelled) {
  EXPECT_EQ(fw(firmware::sceKernelWakeupThread.nid, BOOT_UID), 0u);
  EXPECT_EQ(fw(firmware::sceKernelWakeupThread.nid, BOOT_UID), 0u);
  EXPECT_EQ(fw(firmware::sceKernelWakeupThread.nid, BOOT_UID), 0u);
  EXPECT_EQ(info(BOOT_UID).pending_wakeups, 3u);
  const u64 parks = info(BOOT_UID).parks;
  EXPECT_EQ(fw(firmware::sceKernelSleepThread.nid), 0u);  // takes one pending wake-up without parking
  EXPECT_EQ(info(BOOT_UID).parks, parks);
  EXPECT_EQ(fw(firmware::sceKernelCancelWakeupThread.nid, BOOT_UID), 2u);
  EXPECT_EQ(fw(firmware::sceKernelCancelWakeupThread.nid, BOOT_UID), 0u);
  EXPECT_EQ(fw(firmware::sceKernelCancelWakeupThread.nid, 0x12345), KERR_UNKNOWN_THREAD);
}

TEST_F(Threads, ASleeperIsWokenByAnotherThread) {
  s_log.uid = BOOT_UID;
  spawn("waker", ENTRY_A, [] {
    fw(firmware::sceKernelDelayThread.nid, 3000);
    s_log.started = true;
    fw(firmware::sceKernelWakeupThread.nid, s_log.uid);
  });
  EXPECT_EQ(fw(firmware::sceKernelSleepThread.nid), 0u);
  EXPECT_TRUE(s_log.started);
  EXPECT_EQ(info(BOOT_UID).last_wait_reason, WAIT_SLEEP);
}

// ---- The common wait ---------------------------------------------------------------------

u32 s_counter = 0;
u32 counter_positive(void*) { return s_counter > 0 ? WAIT_MET : WAIT_PENDING; }
u32 object_gone(void*) { return KERR_UNKNOWN_OBJECT; }

TEST_F(Threads, WaitUntilEndsWhenTheSignallerWakesTheReason) {
  s_counter = 0;
  spawn("signaller", ENTRY_A, [] {
    fw(firmware::sceKernelDelayThread.nid, 2000);
    s_counter = 1;
    thread_wake_reason(WAIT_SEMA);
  });
  EXPECT_EQ(thread_wait_until(counter_positive, nullptr, 0, WAIT_SEMA, "wait", "obj"), WAIT_MET);
  EXPECT_EQ(s_counter, 1u);
  EXPECT_EQ(thread_wait_until(object_gone, nullptr, 0, WAIT_SEMA, "wait", "obj"), KERR_UNKNOWN_OBJECT);
  s_counter = 0;
  on_moved_clock moved;
  const u64 time = virtual_time_us();
  EXPECT_EQ(thread_wait_until(counter_positive, nullptr, 1500, WAIT_SEMA, "wait", nullptr), KERR_WAIT_TIMEOUT);
  EXPECT_EQ(virtual_time_us() - time, 1500u);  // 1,000 + 500
}

// A long wait while other threads live is named once, its object in quotes; one without an
// object's name is named by its function alone. Its lines are counted under their own name, not
// as waits that nothing could end.
// Met once the waker below has set it and woken the wait; the waker runs 700 ms after its start,
// past the 500 slices of 1 ms after which the wait names itself.
std::atomic<bool> s_long_wait_met{false};
u32 long_wait_met(void*) { return s_long_wait_met.load() ? WAIT_MET : WAIT_PENDING; }
void long_wait_waker() {
  thread_delay(700'000, WAIT_DELAY);
  s_long_wait_met = true;
  thread_wake_reason(WAIT_EVENT_FLAG);
}

TEST_F(Threads, ALongWaitWhileOthersLiveNamesItsObjectInQuotes) {
  const u32 sleeper = spawn("sleeper", ENTRY_A, [] { fw(firmware::sceKernelSleepThread.nid); });
  struct Case {
    const char* object;
    const char* line;
  } const CASES[] = {
      {"flag", "tarrow: wait 'flag' has waited 500 ticks; still waiting, other threads are alive\n"},
      {nullptr, "tarrow: wait has waited 500 ticks; still waiting, other threads are alive\n"},
  };
  u32 entry = ENTRY_B;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.line);
    s_long_wait_met = false;
    spawn("waker", entry, long_wait_waker);
    entry += 0x10;
    testing::internal::CaptureStderr();
    EXPECT_EQ(thread_wait_until(long_wait_met, nullptr, 0, WAIT_EVENT_FLAG, "wait", c.object), WAIT_MET);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.line), std::string::npos) << err;
  }
  // The same wait again is counted, not named again.
  s_long_wait_met = false;
  spawn("waker", entry, long_wait_waker);
  testing::internal::CaptureStderr();
  EXPECT_EQ(thread_wait_until(long_wait_met, nullptr, 0, WAIT_EVENT_FLAG, "wait", "flag"), WAIT_MET);
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("has waited"), std::string::npos);
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  diag_print_counts(f);
  std::rewind(f);
  char counts[4096] = {};
  std::fread(counts, 1, sizeof counts - 1, f);
  std::fclose(f);
  char line[96];
  std::snprintf(line, sizeof line, "  %-40s 1 (0 printed)\n", "long waits named before");
  EXPECT_NE(std::strstr(counts, line), nullptr) << counts;
  std::snprintf(line, sizeof line, "  %-40s 2 (2 printed)\n", "long waits while other threads are alive");
  EXPECT_NE(std::strstr(counts, line), nullptr) << counts;
  EXPECT_EQ(std::strstr(counts, "waits with nothing to wake them"), nullptr) << counts;
  fw(firmware::sceKernelWakeupThread.nid, sleeper);
  EXPECT_EQ(fw(firmware::sceKernelWaitThreadEnd.nid, sleeper, 0, 0), 0u);
}

// ---- Callbacks -----------------------------------------------------------------------------

TEST_F(Threads, ANotifyCountOf3ArrivesOnceAsA0) {
  psp_register_function(HANDLER_A, [] {
    ++s_log.calls;
    s_log.a0 = guest_regs.r[R_A0];
    s_log.a1 = guest_regs.r[R_A1];
    s_log.a2 = guest_regs.r[R_A2];
    guest_regs.r[R_V0] = 0x77;
  });
  const u32 cb = fw(firmware::sceKernelCreateCallback.nid, guest_string(SCRATCH, "cb"), HANDLER_A, 0xDEAD0020);
  for (u32 arg : {0xDEAD0010u, 0xDEAD0011u, 0xDEAD0012u}) EXPECT_EQ(fw(firmware::sceKernelNotifyCallback.nid, cb, arg), 0u);
  guest_regs.r[R_S0] = 0x5555;
  EXPECT_EQ(fw(firmware::sceKernelCheckCallback.nid), 1u);
  EXPECT_EQ(s_log.calls, 1u);
  EXPECT_EQ(s_log.a0, 3u);
  EXPECT_EQ(s_log.a1, 0xDEAD0012u);  // the last notification's argument
  EXPECT_EQ(s_log.a2, 0xDEAD0020u);
  EXPECT_EQ(callback_last_result(cb), 0x77u);
  EXPECT_EQ(guest_regs.r[R_S0], 0x5555u);  // guest_regs restored around the handler
  EXPECT_EQ(fw(firmware::sceKernelCheckCallback.nid), 0u);   // the count went back to 0
  EXPECT_EQ(s_log.calls, 1u);

  EXPECT_EQ(fw(firmware::sceKernelDeleteCallback.nid, cb), 0u);
  EXPECT_EQ(fw(firmware::sceKernelDeleteCallback.nid, cb), KERR_UNKNOWN_OBJECT);
  EXPECT_EQ(fw(firmware::sceKernelNotifyCallback.nid, cb, 1), KERR_UNKNOWN_OBJECT);
  EXPECT_EQ(callback_notify(cb, 1), -1);
}

TEST_F(Threads, AnUntranslatedCallbackIsDroppedWithItsMessage) {
  const u32 cb = fw(firmware::sceKernelCreateCallback.nid, guest_string(SCRATCH, "ghost"), NOT_TRANSLATED, 0);
  fw(firmware::sceKernelNotifyCallback.nid, cb, 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(fw(firmware::sceKernelCheckCallback.nid), 0u);
  EXPECT_EQ(fw(firmware::sceKernelCheckCallback.nid), 0u);  // the notification was cleared: no second message
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "tarrow: callback 'ghost' (uid " + std::to_string(cb) +
                     ") points at 0x08999000, which is not a recompiled function -- notification dropped\n");
}

TEST_F(Threads, CallbacksRunOnlyOnTheirOwnersThread) {
  psp_register_function(HANDLER_A, [] { ++s_log.calls; });
  const u32 cb = fw(firmware::sceKernelCreateCallback.nid, 0, HANDLER_A, 0);
  fw(firmware::sceKernelNotifyCallback.nid, cb, 0);
  spawn("other", ENTRY_A, [] { s_log.result = fw(firmware::sceKernelCheckCallback.nid); });
  ASSERT_TRUE(park_until([] { return guest_threads_alive() == 0; }));
  EXPECT_EQ(s_log.result, 0u);
  EXPECT_EQ(s_log.calls, 0u);  // thread_park_1ms, which park_until uses, runs no callbacks
  EXPECT_EQ(fw(firmware::sceKernelCheckCallback.nid), 1u);
  EXPECT_EQ(s_log.calls, 1u);
}

// A thread that exits inside its callback must not leave the dispatch marked as running.
TEST_F(Threads, ExitInsideACallbackLeavesCallbacksWorkingOnOtherThreads) {
  psp_register_function(HANDLER_A, [] { fw(firmware::sceKernelExitThread.nid, 0xDEAD0030); });
  const u32 uid = spawn("exits-in-callback", ENTRY_A, [] {
    const u32 cb = fw(firmware::sceKernelCreateCallback.nid, 0, HANDLER_A, 0);
    fw(firmware::sceKernelNotifyCallback.nid, cb, 0);
    fw(firmware::sceKernelDelayThread.nid, 100);  // the callback runs inside this wait
    s_log.after_exit = true;
  });
  EXPECT_EQ(fw(firmware::sceKernelWaitThreadEnd.nid, uid, SCRATCH, 0), 0u);
  EXPECT_EQ(psp_load_u32(SCRATCH), 0xDEAD0030u);
  EXPECT_FALSE(s_log.after_exit);

  psp_register_function(ENTRY_C, [] { ++s_log.calls; });
  spawn("still-served", ENTRY_B, [] {
    const u32 cb = fw(firmware::sceKernelCreateCallback.nid, 0, ENTRY_C, 0);
    fw(firmware::sceKernelNotifyCallback.nid, cb, 0);
    s_log.result = fw(firmware::sceKernelCheckCallback.nid);
  });
  ASSERT_TRUE(park_until([] { return guest_threads_alive() == 0; }));
  EXPECT_EQ(s_log.result, 1u);
  EXPECT_EQ(s_log.calls, 1u);
  const u32 own = fw(firmware::sceKernelCreateCallback.nid, 0, ENTRY_C, 0);
  fw(firmware::sceKernelNotifyCallback.nid, own, 0);
  EXPECT_EQ(fw(firmware::sceKernelCheckCallback.nid), 1u);
}

TEST_F(Threads, ADispatchRunsAtMost16Callbacks) {
  psp_register_function(HANDLER_A, [] { ++s_log.calls; });
  for (int i = 0; i < 20; ++i) callback_notify(fw(firmware::sceKernelCreateCallback.nid, 0, HANDLER_A, 0), 0);
  EXPECT_EQ(callback_dispatch(), 16);
  EXPECT_EQ(callback_dispatch(), 4);
  EXPECT_EQ(s_log.calls, 20u);
}

TEST_F(Threads, NotifyCountSaturates) {
  psp_register_function(HANDLER_A, [] { s_log.a0 = guest_regs.r[R_A0]; });
  const u32 cb = fw(firmware::sceKernelCreateCallback.nid, 0, HANDLER_A, 0);
  for (int i = 0; i < 5; ++i) callback_notify(cb, 0);
  EXPECT_EQ(callback_exists(cb), 1);
  EXPECT_EQ(callback_exists(cb + 1), 0);
  callback_dispatch();
  EXPECT_EQ(s_log.a0, 5u);
}

// ---- Report, reset and the boot stack ------------------------------------------------------

std::string table_text() {
  std::FILE* f = std::tmpfile();
  EXPECT_NE(f, nullptr);
  if (!f) return "";
  thread_print_table(f);
  std::rewind(f);
  char buf[2048] = {};
  std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  return buf;
}

TEST_F(Threads, ThreadTableListsEveryRecord) {
  create("worker", ENTRY_A, [] {});
  fw(firmware::sceKernelWakeupThread.nid, BOOT_UID);
  EXPECT_EQ(table_text(),
            "CPU               : boot\n"
            "  thread 262144 worker           dormant   not started, parks 0, wakeups 0\n"
            "  thread 262143 boot             running   holds the CPU, parks 0, wakeups 1\n");
}

// The token's holder, a thread parked in a wait, threads waiting to take the token (after a
// park, or before their first turn), one created and never started and one that exited: each
// told apart, none of them but the holder said to be on the CPU.
TEST_F(Threads, ThreadTableTellsTheHolderItsWaitersAndParkedThreadsApart) {
  const u32 sleeper = spawn("sleeper", ENTRY_A, [] { fw(firmware::sceKernelSleepThread.nid); });
  const u32 delayer = spawn("delayer", ENTRY_B, [] {
    for (;;) fw(firmware::sceKernelDelayThread.nid, 1000);
  });
  const u32 quick = spawn("quick", ENTRY_C, [] {});
  create("unstarted", ENTRY_C, [] {});
  ASSERT_TRUE(park_until([&] { return info(sleeper).parked && info(delayer).parked && info(quick).ended; }));

  // Seen by another token holder while the boot thread parks: "parked" with its reason.
  static std::atomic<bool> s_seen;
  s_seen = false;
  spawn("printer", ENTRY_C, [] {
    for (int i = 0; i < 2000 && !s_seen.load(); ++i) {
      if (table_text().find(" boot             running   parked: delay, parks ") != std::string::npos) s_seen = true;
      fw(firmware::sceKernelDelayThread.nid, 1000);
    }
  });
  EXPECT_TRUE(park_until([] { return s_seen.load(); }, 5000));

  // Holding the token (host sleeps, no park): a park that runs out (the delayer's) or that is
  // woken from outside the guest (the sleeper's) waits for it.
  guest_thread* const sleeper_record = thread_find(sleeper);
  platform::thread outside;
  ASSERT_TRUE(outside.start([sleeper_record] { thread_wake(sleeper_record); }, 1 << 16));
  outside.join();
  for (int i = 0; i < 2000 && (info(sleeper).parked || info(delayer).parked); ++i) platform::sleep_us(1000);
  ASSERT_FALSE(info(sleeper).parked);
  ASSERT_FALSE(info(delayer).parked);
  spawn("fresh", ENTRY_C, [] {});  // started, its first turn due
  const std::string table = table_text();
  const char* const LINES[] = {
      "CPU               : boot\n",
      " sleeper          running   waits for the CPU after a sleep park, parks ",
      " delayer          running   waits for the CPU after a delay park, parks ",
      " quick            dormant   exited, parks 0, wakeups 0\n",
      " unstarted        dormant   not started, parks 0, wakeups 0\n",
      " fresh            ready     waits for the CPU, parks 0, wakeups 0\n",
      " boot             running   holds the CPU, parks ",
  };
  for (const char* line : LINES) EXPECT_NE(table.find(line), std::string::npos) << line << "\n" << table;
}

// The watchdog's name for the holder: the thread on the CPU, none while no guest thread holds it.
TEST_F(Threads, TheHolderIsNamedWhileOneHoldsTheToken) {
  char name[48] = "untouched";
  ASSERT_TRUE(thread_cpu_holder_name(name, sizeof name));
  EXPECT_STREQ(name, "thread 262143 \"boot\"");
  cpu_token_set_holder(nullptr);
  std::strcpy(name, "untouched");
  EXPECT_FALSE(thread_cpu_holder_name(name, sizeof name));
  EXPECT_STREQ(name, "untouched");
  thread_park_1ms();  // the park's return makes the boot thread the holder again
  char small[10];
  ASSERT_TRUE(thread_cpu_holder_name(small, sizeof small));
  EXPECT_STREQ(small, "thread 26");
}

TEST_F(Threads, ResetWithAGuestThreadStillRunningEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        spawn("stays", ENTRY_A, [] {
          for (;;) fw(firmware::sceKernelSleepThread.nid);
        });
        threadman_reset();
      },
      "tarrow: reset requires all guest threads to have ended");
}

// ---- The end of a run ------------------------------------------------------------------------

TEST_F(Threads, GuestStopAnswersAtOnceOnTheHolderAndWaitsBoundedOutside) {
  EXPECT_TRUE(guest_stop(0));  // the boot thread holds the token: nothing to wait for
  bool stopped = true;
  const u64 start = platform::monotonic_us();
  platform::thread watcher;
  ASSERT_TRUE(watcher.start([&] { stopped = guest_stop(50'000); }, 256 * 1024));
  watcher.join();  // the boot thread never parks meanwhile
  EXPECT_FALSE(stopped);
  EXPECT_GE(platform::monotonic_us() - start, 50'000u);
  thread_park(0);  // the token was left as it was
  EXPECT_EQ(guest_threads_alive(), 0);
}

TEST_F(Threads, GuestStopTakesTheCpuForGoodAtTheHoldersNextPark) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        spawn("ends", ENTRY_A, [] { set_v0_return(7); });
        spawn("sleeps", ENTRY_B, [] {
          for (;;) fw(firmware::sceKernelSleepThread.nid);
        });
        static std::atomic<int> boot_parks{0};
        platform::thread watcher;
        watcher.start(
            [] {
              if (!guest_stop(5'000'000)) std::_Exit(3);
              const int parks = boot_parks.load();
              platform::sleep_us(50'000);
              // No park returned while the watcher held the CPU.
              if (boot_parks.load() != parks) std::_Exit(4);
              guest_threads_release();
              std::fprintf(stderr, "guest stopped\n");
              std::_Exit(0);
            },
            256 * 1024);
        watcher.detach();
        for (int i = 0; i < 10'000; ++i) {
          thread_park_1ms();
          ++boot_parks;
        }
        std::_Exit(5);
      },
      ::testing::ExitedWithCode(0), "guest stopped");
}

// ---- Parks that last to their deadline or their wake ------------------------------------------
// Nothing polls any more: a wake that is lost, a deadline that is missed or a spurious wake taken
// for a real one shows as a wait that never ends (the bounds below fail) or ends at the wrong time.

// A wake from outside the guest lands at any moment of the waiter's park, also between its giving
// the token up and its sleep: each of 2,000 must end the wait it was for at once. (A lost one
// would leave the wait to its idle check, half a second later.)
std::atomic<u32> s_round{0};
std::atomic<u32> s_rounds_seen{0};
u32 round_reached(void* context) {
  return s_round.load() > *static_cast<u32*>(context) ? WAIT_MET : WAIT_PENDING;
}
TEST_F(Threads, WakesFromOutsideThatRaceTheParkAreNotLost) {
  constexpr u32 ROUNDS = 2000;
  s_round = 0;
  s_rounds_seen = 0;
  const u32 waiter = spawn("waiter", ENTRY_A, [] {
    for (u32 r = 0; r < ROUNDS; ++r) {
      if (thread_wait_until(round_reached, &r, 0, WAIT_SEMA, "round", nullptr) != WAIT_MET) return;
      s_rounds_seen = r + 1;
    }
  });
  guest_thread* const record = thread_find(waiter);
  std::atomic<u64> slowest_us{0};
  platform::thread outside;
  ASSERT_TRUE(outside.start(
      [record, &slowest_us] {
        for (u32 r = 0; r < ROUNDS; ++r) {
          const u64 woke = platform::monotonic_us();
          s_round = r + 1;
          thread_wake(record);
          while (s_rounds_seen.load() <= r && platform::monotonic_us() - woke < 3'000'000) platform::spin_pause();
          slowest_us = std::max<u64>(slowest_us.load(), platform::monotonic_us() - woke);
        }
      },
      1 << 16));
  EXPECT_TRUE(park_until([] { return s_rounds_seen.load() == ROUNDS; }, 20000)) << s_rounds_seen.load();
  outside.join();
  EXPECT_LT(slowest_us.load(), 400'000u);
}

// A deadline nobody wakes is met to the microsecond (on the moved clock) in one park, with or
// without a time-out of its own, and a wake that does not satisfy the wait does not end it.
std::atomic<bool> s_never{false};
u32 never_met(void*) { return s_never.load() ? WAIT_MET : WAIT_PENDING; }
TEST_F(Threads, TimedWaitsEndAtTheirDeadlineInOnePark) {
  on_moved_clock moved;
  const u64 TIMEOUTS[] = {1, 999, 1000, 12345, 3'000'000};
  for (u64 timeout : TIMEOUTS) {
    SCOPED_TRACE(timeout);
    const u64 time = virtual_time_us();
    const u64 parks = info(BOOT_UID).parks;
    EXPECT_EQ(thread_wait_until(never_met, nullptr, timeout, WAIT_SEMA, "wait", nullptr), KERR_WAIT_TIMEOUT);
    EXPECT_EQ(virtual_time_us() - time, timeout);
    EXPECT_EQ(info(BOOT_UID).parks - parks, 1u);
  }
}

std::atomic<int> s_spurious_result{-1};
std::atomic<bool> s_slept{false};
TEST_F(Threads, SpuriousWakesDoNotEndAWait) {
  s_spurious_result = -1;
  s_slept = false;
  s_never = false;
  spawn("timed", ENTRY_A, [] {
    const u64 start = virtual_time_us();
    const u32 r = thread_wait_until(never_met, nullptr, 100'000, WAIT_SEMA, "wait", nullptr);
    // Ended by its time-out, not by one of the wakes.
    const u64 waited = virtual_time_us() - start;
    s_spurious_result = r == KERR_WAIT_TIMEOUT && waited >= 100'000 ? 1 : 0;
  });
  const u32 sleeper = spawn("sleeper", ENTRY_B, [] {
    fw(firmware::sceKernelSleepThread.nid);
    s_slept = true;
  });
  for (int i = 0; i < 5; ++i) {
    thread_delay(10'000, WAIT_DELAY);
    thread_wake_reason(WAIT_SEMA);    // the sema is still empty
    thread_wake(thread_find(sleeper));  // no wake-up is pending
  }
  EXPECT_TRUE(park_until([] { return s_spurious_result.load() >= 0; }, 5000));
  EXPECT_EQ(s_spurious_result.load(), 1);
  EXPECT_FALSE(s_slept.load());
  EXPECT_TRUE(info(sleeper).parked);
  fw(firmware::sceKernelWakeupThread.nid, sleeper);
  EXPECT_TRUE(park_until([] { return s_slept.load(); }));
}

// An untimed wait that others could still end waits on past its idle check; when the last of them
// ends, the end wakes it to find nothing can end it any more.
TEST_F(Threads, AnUntimedWaitIsAskedAgainWhenTheLastOtherThreadEnds) {
  s_never = false;
  spawn("worker", ENTRY_A, [] { thread_delay(700'000, WAIT_DELAY); });
  const u64 start = platform::monotonic_us();
  testing::internal::CaptureStderr();
  EXPECT_EQ(thread_wait_until(never_met, nullptr, 0, WAIT_SEMA, "wait", "last"), KERR_WAIT_TIMEOUT);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_GE(platform::monotonic_us() - start, 700'000u);
  EXPECT_LT(platform::monotonic_us() - start, 5'000'000u);
  EXPECT_NE(err.find("tarrow: wait 'last' has waited 500 ticks; still waiting, other threads are alive\n"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("tarrow: wait 'last' waited 500 ticks with nothing to wake it, returning a timeout.\n"),
            std::string::npos)
      << err;
}

// The service's waiter is a thread whose wait serves: a thread parked in a long delay is passed
// over (its park never runs the service), so is one that sleeps with its interrupts suspended
// (its service points run none), and so is the holder as it parks where it does not serve: the
// sleeper chosen in their place is told at once. The boot thread parks once, in a
// park that serves nothing, so the only waiter that can run the handler is the one its park
// chose. On the host clock: the delay lasts 10 s, the handler is due within a period.
std::atomic<u32> s_vblank_thread{0};
std::atomic<int> s_waiter_vblank_runs{0};
std::atomic<u64> s_vblank_time{0};
TEST_F(Threads, TheServiceWaiterIsAThreadWhoseWaitServes) {
  s_vblank_thread = 0;
  s_waiter_vblank_runs = 0;
  const u32 delayer = spawn("delayer", ENTRY_A, [] {
    for (;;) thread_delay(10'000'000, WAIT_DELAY);
  });
  const u32 suspended = spawn("suspended", ENTRY_C, [] {
    sceKernelCpuSuspendIntr();
    for (;;) fw(firmware::sceKernelSleepThread.nid);
  });
  const u32 sleeper = spawn("sleeper", ENTRY_B, [] {
    for (;;) fw(firmware::sceKernelSleepThread.nid);
  });
  ASSERT_TRUE(park_until([&] { return info(delayer).parked && info(suspended).parked && info(sleeper).parked; }));
  psp_register_function(HANDLER_A, [] {
    s_vblank_thread = thread_current_uid();
    s_vblank_time = virtual_time_us();
    ++s_waiter_vblank_runs;
    thread_wake(thread_boot());
  });
  ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, INTR_VBLANK, 0, HANDLER_A, 0), 0u);
  ASSERT_EQ(fw(firmware::sceKernelEnableSubIntr.nid, INTR_VBLANK, 0), 0u);
  intr_service();  // starts the vblank clock
  // The handler runs on the sleeper, well before the delayer wakes.
  EXPECT_TRUE(park_until_woken([] { return s_waiter_vblank_runs.load() > 0; }));
  EXPECT_EQ(s_vblank_thread.load(), sleeper);
  EXPECT_LT(s_vblank_time.load(), 10'000'000u);  // the delay began after the reset
}

// The waiter gives the role up when its park ends: one that served and then ended hands it, as
// it ends, to the next thread that can serve, which runs a later vblank. The boot thread parks
// once, in a park that serves nothing, so no park of its own could hand the role on, and the
// vblank clock starts at its service, once both threads have parked: the first one's service at
// its wait's start started the clock already, and a second one that started late would leave
// periods due for the boot thread's service to run. A waiter the host wakes a period late runs
// two vblanks in its one service; the one after its end runs on the sleeper all the same. On the
// host clock.
std::atomic<u32> s_first_vblank_thread{0};
std::atomic<u32> s_other_vblank_thread{0};
u32 handler_ran(void*) { return s_first_vblank_thread.load() != 0 ? WAIT_MET : WAIT_PENDING; }
TEST_F(Threads, AWaiterThatServedAndEndedHandsTheRoleOn) {
  s_first_vblank_thread = 0;
  s_other_vblank_thread = 0;
  // The first record to park is the first one the holder finds.
  const u32 first = spawn("serves-then-ends", ENTRY_A, [] {
    thread_wait_until(handler_ran, nullptr, 0, WAIT_SEMA, "first", nullptr);
  });
  const u32 second = spawn("sleeper", ENTRY_B, [] {
    for (;;) fw(firmware::sceKernelSleepThread.nid);
  });
  ASSERT_TRUE(park_until([&] { return info(first).parked && info(second).parked; }));
  intr_init();  // the vblank clock starts afresh at the service below
  psp_register_function(HANDLER_A, [] {
    // Only the token holder runs it.
    const u32 self = thread_current_uid();
    if (s_first_vblank_thread.load() == 0) {
      s_first_vblank_thread = self;
    } else if (self != s_first_vblank_thread.load() && s_other_vblank_thread.load() == 0) {
      s_other_vblank_thread = self;
      thread_wake(thread_boot());
    }
  });
  ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, INTR_VBLANK, 0, HANDLER_A, 0), 0u);
  ASSERT_EQ(fw(firmware::sceKernelEnableSubIntr.nid, INTR_VBLANK, 0), 0u);
  intr_service();  // starts the vblank clock
  ASSERT_TRUE(park_until_woken([] { return s_other_vblank_thread.load() != 0; }));
  EXPECT_EQ(s_first_vblank_thread.load(), first);
  EXPECT_EQ(s_other_vblank_thread.load(), second);
}

// The role ends with the park that held it, also when a wake ends that park: the woken waiter
// goes on into a long delay, where it cannot serve, and the tick due a second later runs on the
// other sleeper, long before the delay ends. The woken thread is the waiter for certain: it was
// the first to park while the tick was due. On the host clock (on the moved one the delay would
// end at once); the boot thread's park serves nothing.
std::atomic<u32> s_tick_thread{0};
std::atomic<u64> s_tick_due_from{THREAD_FOREVER};
void install_tick_due_from() {
  s_tick_thread = 0;
  intr_set_tick_hook(
      [] {
        if (s_tick_thread.load() != 0 || virtual_time_us() < s_tick_due_from.load()) return;
        s_tick_thread = thread_current_uid();
        thread_wake(thread_boot());
      },
      [] { return s_tick_thread.load() != 0 ? THREAD_FOREVER : s_tick_due_from.load(); });
}
TEST_F(Threads, AWaiterWhoseParkAWakeEndsGivesTheRoleUp) {
  s_tick_due_from = virtual_time_us() + 1'000'000;
  install_tick_due_from();
  const u32 woken = spawn("woken", ENTRY_A, [] {
    fw(firmware::sceKernelSleepThread.nid);
    for (;;) thread_delay(10'000'000, WAIT_DELAY);
  });
  ASSERT_TRUE(park_until([&] { return info(woken).parked; }));
  const u32 sleeper = spawn("sleeper", ENTRY_B, [] {
    for (;;) fw(firmware::sceKernelSleepThread.nid);
  });
  ASSERT_TRUE(park_until([&] { return info(sleeper).parked; }));
  EXPECT_EQ(fw(firmware::sceKernelWakeupThread.nid, woken), 0u);
  EXPECT_TRUE(park_until_woken([] { return s_tick_thread.load() != 0; }, 6'000'000));
  EXPECT_EQ(s_tick_thread.load(), sleeper);
}

// The role is claimed under the chosen thread's lock, the lock its park's end gives the role up
// under: a park that ends while it is being chosen ends after the claim and gives the role up, so
// it is never kept by a thread that went on. Set up at the claim itself: a hook there makes the
// chosen thread's park end (its wait's condition met, a wake from a host thread) and waits for
// that end, up to a second; the chosen thread then goes into a long delay, and the tick due two
// seconds on must run on the other sleeper. Held under the lock, the wake cannot land before the
// claim (the hook always waits its second out); a claim outside the lock lets the park end
// first, the claim makes the departed thread the waiter, and the tick waits for a delay of 10 s.
// On the host clock; the boot thread's parks serve nothing.
std::atomic<bool> s_chosen_met{false};
std::atomic<u32> s_chosen_uid{0};
std::atomic<bool> s_claim_armed{false};
std::atomic<bool> s_wake_chosen{false};
std::atomic<bool> s_chosen_left{false};
std::atomic<bool> s_claim_hook_done{false};
u32 chosen_met(void*) { return s_chosen_met.load() ? WAIT_MET : WAIT_PENDING; }
void end_the_chosen_park_at_its_claim(guest_thread* chosen) {
  if (thread_uid(chosen) != s_chosen_uid.load() || !s_claim_armed.exchange(false)) return;
  s_chosen_met = true;
  s_wake_chosen = true;
  const u64 give_up = platform::monotonic_us() + 1'000'000;
  while (!s_chosen_left.load() && platform::monotonic_us() < give_up) platform::sleep_us(200);
  s_claim_hook_done = true;
}
TEST_F(Threads, AParkThatEndsAsItIsChosenDoesNotKeepTheRole) {
  s_chosen_met = false;
  s_claim_armed = false;
  s_wake_chosen = false;
  s_chosen_left = false;
  s_claim_hook_done = false;
  s_tick_due_from = THREAD_FOREVER;
  install_tick_due_from();
  // The first record, so the first the claim looks at.
  const u32 chosen = spawn("chosen", ENTRY_A, [] {
    thread_wait_until(chosen_met, nullptr, 60'000'000, WAIT_SEMA, "chosen", nullptr);
    for (;;) thread_delay(10'000'000, WAIT_DELAY);
  });
  const u32 sleeper = spawn("sleeper", ENTRY_B, [] {
    for (;;) fw(firmware::sceKernelSleepThread.nid);
  });
  s_chosen_uid = chosen;
  ASSERT_TRUE(park_until([&] { return info(chosen).parked && info(sleeper).parked; }));
  // Ends the chosen thread's park when the hook asks, and tells the hook once it has ended.
  std::atomic<bool> finished{false};
  platform::thread waker;
  ASSERT_TRUE(waker.start(
      [&] {
        const u64 give_up = platform::monotonic_us() + 8'000'000;
        while (!s_wake_chosen.load() && !finished.load() && platform::monotonic_us() < give_up) platform::sleep_us(200);
        if (!s_wake_chosen.load()) return;
        thread_wake(thread_find(s_chosen_uid.load()));
        // Until the hook returns the holder keeps the CPU, so a park that ended stays ended.
        guest_thread_info i{};
        while (!s_claim_hook_done.load() && thread_get_info(s_chosen_uid.load(), &i) && i.parked &&
               platform::monotonic_us() < give_up) {
          platform::sleep_us(200);
        }
        s_chosen_left = true;
      },
      256 * 1024));
  thread_set_claim_hook_for_test(end_the_chosen_park_at_its_claim);
  s_claim_armed = true;
  s_tick_due_from = virtual_time_us() + 2'000'000;
  // This park publishes the due time with no waiter: it claims the role for a parked thread.
  const bool ran = park_until_woken([] { return s_tick_thread.load() != 0; }, 8'000'000);
  thread_set_claim_hook_for_test(nullptr);
  finished = true;
  waker.join();
  EXPECT_FALSE(s_claim_armed.load());  // the claim chose it
  EXPECT_TRUE(ran);
  EXPECT_EQ(s_tick_thread.load(), sleeper);
}

// A sleep serves once after each park: a sleeper that is the service waiter runs an enabled
// handler of interrupt 22 once per slice, at the ends of its sleep's slices, counted from the
// sleep's start (the first one after the handler was enabled, then a slice apart), and nothing
// else serves (the boot thread parks woken only). On the moved clock, so the slices are exact.
std::vector<u64> s_slice_times;  // token holder only
std::vector<u32> s_slice_threads;
u64 s_sleep_start = 0;
TEST_F(Threads, ASleepServesOnceAfterEachPark) {
  on_moved_clock moved;
  s_slice_times.clear();
  s_slice_threads.clear();
  const u32 sleeper = spawn("sleeper", ENTRY_A, [] {
    s_sleep_start = virtual_time_us();
    for (;;) fw(firmware::sceKernelSleepThread.nid);
  });
  ASSERT_TRUE(park_until([&] { return info(sleeper).parked; }));
  constexpr size_t RUNS = 5;
  psp_register_function(HANDLER_A, [] {
    s_slice_times.push_back(virtual_time_us());
    s_slice_threads.push_back(thread_current_uid());
    if (s_slice_times.size() < RUNS) return;
    fw(firmware::sceKernelReleaseSubIntrHandler.nid, 22, 1);  // nothing due after the last run
    thread_wake(thread_boot());
  });
  ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, 22, 1, HANDLER_A, 0), 0u);
  ASSERT_EQ(fw(firmware::sceKernelEnableSubIntr.nid, 22, 1), 0u);
  // No service yet: due at once, at the sleep's next slice end (never its start).
  const u64 enabled = virtual_time_us();
  ASSERT_GE(enabled, s_sleep_start);
  ASSERT_TRUE(park_until_woken([] { return s_slice_times.size() >= RUNS; }));
  const u64 slices_in = std::max<u64>(1, (enabled - s_sleep_start + THREAD_SLICE_US - 1) / THREAD_SLICE_US);
  const u64 first = s_sleep_start + slices_in * THREAD_SLICE_US;
  std::vector<u64> slices;
  for (u64 i = 0; i < RUNS; ++i) slices.push_back(first + i * THREAD_SLICE_US);
  EXPECT_EQ(s_slice_times, slices);
  EXPECT_EQ(s_slice_threads, std::vector<u32>(RUNS, sleeper));
}

// Due work wakes the waiter alone: of four sleepers that could serve, each woken once and parked
// again after the tick's due time was published, one wakes for the tick, runs it and sleeps
// again; the others sleep on. On the host clock.
std::atomic<bool> s_tick_ran{false};
std::atomic<u64> s_tick_due_at{0};
TEST_F(Threads, DueWorkWakesOnlyTheWaiter) {
  s_tick_ran = false;
  u32 sleepers[4];
  for (u32 i = 0; i < 4; ++i) {
    sleepers[i] = spawn("sleeper", ENTRY_A + 0x10 * i, [] {
      for (;;) fw(firmware::sceKernelSleepThread.nid);
    });
  }
  ASSERT_TRUE(park_until([&] {
    for (u32 uid : sleepers) {
      if (!info(uid).parked) return false;
    }
    return true;
  }));
  auto parks = [&] {
    u64 n = 0;
    for (u32 uid : sleepers) n += info(uid).parks;
    return n;
  };
  const u64 before = parks();
  s_tick_due_at = virtual_time_us() + 200'000;
  intr_set_tick_hook([] { s_tick_ran = s_tick_ran || virtual_time_us() >= s_tick_due_at; },
                     [] { return s_tick_ran ? THREAD_FOREVER : s_tick_due_at.load(); });
  for (u32 uid : sleepers) thread_wake(thread_find(uid));  // each parks again knowing the due time
  // The boot thread only delays; a sleeper serves.
  const u64 give_up = platform::monotonic_us() + 5'000'000;
  while (!s_tick_ran && platform::monotonic_us() < give_up) thread_delay(10'000, WAIT_DELAY);
  ASSERT_TRUE(s_tick_ran);
  thread_delay(50'000, WAIT_DELAY);  // time for any other sleeper that woke to take the CPU
  // Four parks ended by the wakes, one by the tick (none when a sleeper's service point came
  // after the due time, on a slow machine).
  EXPECT_GE(parks() - before, 4u);
  EXPECT_LE(parks() - before, 5u);
}

// Starts `host` on `post`, which it runs once `armed` is set and every guest thread is parked (none
// holds the CPU), waiting 5 s at most: a host thread's post while the guest waits.
template <typename F>
bool start_once_all_park(platform::thread& host, const std::atomic<bool>& armed, F post) {
  return host.start(
      [&armed, post] {
        char name[64];
        const u64 give_up = platform::monotonic_us() + 5'000'000;
        while ((!armed.load() || thread_cpu_holder_name(name, sizeof name)) && platform::monotonic_us() < give_up) {
          platform::sleep_us(100);
        }
        post();
      },
      1u << 20);
}

// Work a host thread posts for the guest (a network event) is served at the first slice end after
// it, though the guest threads all sleep without a time-out, nothing else is due and the boot
// thread parks as its wait loop does (one park without a deadline, which the delivery's wake
// ends): the post gives a sleeper the role and tells it to serve. On the moved clock nothing moves
// virtual time but the waiter's park to that slice end, so the time is exact however slow the
// host: the end of the serving sleeper's sleep's slices at or after the post.
std::atomic<bool> s_event_posted{false};
std::atomic<bool> s_event_delivered{false};
std::atomic<u64> s_posted_at{0};
std::atomic<u64> s_delivered_at{0};
std::atomic<u32> s_delivered_on{0};
std::atomic<u64> s_sleeps_from[2];
TEST_F(Threads, WorkPostedByAHostThreadWakesTheServiceWhileEveryThreadWaitsUntimed) {
  on_moved_clock moved;
  s_event_posted = false;
  s_event_delivered = false;
  intr_set_tick_hook([] {
    if (!s_event_posted.load() || s_event_delivered.load()) return;
    s_delivered_at = virtual_time_us();
    s_delivered_on = thread_current_uid();
    s_event_delivered = true;
    thread_wake(thread_boot());
  });
  const u32 sleepers[] = {
      spawn("sleeper", ENTRY_A, [] {
        s_sleeps_from[0] = virtual_time_us();
        for (;;) fw(firmware::sceKernelSleepThread.nid);
      }),
      spawn("sleeper", ENTRY_B, [] {
        s_sleeps_from[1] = virtual_time_us();
        for (;;) fw(firmware::sceKernelSleepThread.nid);
      }),
  };
  ASSERT_TRUE(park_until([&] { return info(sleepers[0]).parked && info(sleepers[1]).parked; }));
  std::atomic<bool> armed{false};
  platform::thread host;
  ASSERT_TRUE(start_once_all_park(host, armed, [] {
    s_posted_at = virtual_time_us();
    s_event_posted = true;
    thread_service_post();
  }));
  armed = true;
  const bool delivered = park_until_woken([] { return s_event_delivered.load(); });
  host.join();
  ASSERT_TRUE(delivered);
  ASSERT_TRUE(s_delivered_on == sleepers[0] || s_delivered_on == sleepers[1]);
  const u64 from = s_sleeps_from[s_delivered_on == sleepers[0] ? 0 : 1];
  ASSERT_LE(from, s_posted_at.load());
  const u64 slices_in = std::max<u64>(1, (s_posted_at - from + THREAD_SLICE_US - 1) / THREAD_SLICE_US);
  EXPECT_EQ(s_delivered_at.load(), from + slices_in * THREAD_SLICE_US);
  EXPECT_FALSE(thread_service_take_posted());  // the service took it: nothing stays due
}

// One sleeper that serves posted work, on the moved clock: the boot thread parks without a
// deadline, so only a post's host thread and the sleeper's park to its slice end move the clock,
// and the times are exact. The tick hook logs the services that find a post (us after the sleep's
// start) until `services` are logged, each taking `service_us` of the clock.
struct posted_log {
  std::atomic<u64> sleep_from{0};
  std::atomic<u64> services{0};
  std::atomic<u64> service_us{0};
  std::vector<u64> served;  // token holder only
};
posted_log s_posted;
class PostedWork : public Threads {
 protected:
  u32 sleeper_ = 0;
  void SetUp() override {
    virtual_time_set_clock(&MOVED_CLOCK);
    Threads::SetUp();
    s_posted.services = 0;
    s_posted.service_us = 0;
    s_posted.served.clear();
    intr_set_tick_hook([] {
      if (s_posted.served.size() >= s_posted.services.load()) return;
      s_posted.served.push_back(virtual_time_us() - s_posted.sleep_from.load());
      move_clock(s_posted.service_us.load());
      thread_wake(thread_boot());
    });
    sleeper_ = spawn("sleeper", ENTRY_A, [] {
      s_posted.sleep_from = virtual_time_us();
      thread_wake(thread_boot());  // told once this thread has parked
      for (;;) fw(firmware::sceKernelSleepThread.nid);
    });
    ASSERT_TRUE(park_until_woken([&] { return info(sleeper_).parked; }));
  }
  // The host's clock again before the sleeper is asked to end: its end takes the host's time.
  void TearDown() override {
    moved_clock_held = false;
    virtual_time_set_clock(nullptr);
    Threads::TearDown();
  }
  // Posts at `us` after the sleep's start (or now, when that has passed); answers when, read before
  // the post (after it, the service may already have moved the clock).
  static u64 post_at(u64 us) {
    const u64 at = s_posted.sleep_from.load() + us;
    if (at > virtual_time_us()) move_clock(at - virtual_time_us());
    const u64 posted = virtual_time_us() - s_posted.sleep_from.load();
    thread_service_post();
    return posted;
  }
  // Parks until the service that makes `count` has run.
  bool served(size_t count) {
    s_posted.services = count;
    return park_until_woken([count] { return s_posted.served.size() >= count; });
  }
};

// Posted work is due from its post on, at the next end of the serving sleep's slices, which count
// from the sleep's start however its parks fall: a post just after the start is served at the
// first slice end, one after a service that took 300 us (the sleep parked again 300 us into a
// slice) at the slice end of the sleep's own slices, and one exactly on a slice end at once. The
// posts come from a host thread while every guest thread is parked.
TEST_F(PostedWork, IsDueAtTheNextEndOfTheSleepsOwnSlices) {
  struct Case {
    const char* what;
    u64 post_at;     // us after the sleep's start
    u64 service_us;  // how long its service takes
    u64 served_at;
  };
  const Case CASES[] = {
      {"just after the sleep's start", 200, 300, 1000},
      {"after a park that began 300 us into a slice", 1500, 0, 2000},
      {"exactly on a slice end", 3000, 0, 3000},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    s_posted.service_us = c.service_us;
    const size_t before = s_posted.served.size();
    std::atomic<bool> armed{false};
    std::atomic<u64> posted_at{0};
    platform::thread host;
    ASSERT_TRUE(start_once_all_park(host, armed, [&] { posted_at = post_at(c.post_at); }));
    armed = true;
    const bool ran = served(before + 1);
    host.join();
    ASSERT_TRUE(ran);
    ASSERT_EQ(posted_at.load(), c.post_at);  // the clock had not passed it
    EXPECT_EQ(s_posted.served.back(), c.served_at);
  }
}

// Two posts before one service: the work is due from the first, and the second, later one does
// not make it due later. The sleeper is told of the first 200 us into its sleep and settles to
// wait for the slice end of 1,000 (the clock held, so it stays there); the clock is then moved to
// 1,500 and the second post comes before the sleeper looks again: the first's slice end has
// passed, and the service runs at once, at 1,500 (not at 2,000, the second's slice end).
TEST_F(PostedWork, ALaterPostDoesNotMakeItDueLater) {
  ASSERT_EQ(virtual_time_us(), s_posted.sleep_from.load());
  moved_clock_held = true;
  const u64 waits = moved_clock_held_waits.load();
  ASSERT_EQ(post_at(200), 200u);
  // The sleeper, the waiter now, waits for its slice end of 1,000.
  const u64 give_up = platform::monotonic_us() + 5'000'000;
  while (moved_clock_held_waits.load() == waits && platform::monotonic_us() < give_up) platform::sleep_us(100);
  ASSERT_GT(moved_clock_held_waits.load(), waits);
  move_clock(1300);
  ASSERT_EQ(post_at(1500), 1500u);
  moved_clock_held = false;  // a sleeper that waits for a later slice end reaches it
  ASSERT_TRUE(served(1));
  EXPECT_EQ(s_posted.served, std::vector<u64>{1500});
}

// Posted work is taken once: the service that takes it clears it, however many posts came
// before, so it is not due again at the next slice end.
TEST_F(Threads, PostedWorkIsTakenOnce) {
  EXPECT_FALSE(thread_service_take_posted());
  thread_service_post();
  thread_service_post();
  EXPECT_TRUE(thread_service_take_posted());
  EXPECT_FALSE(thread_service_take_posted());
  thread_service_post();
  EXPECT_TRUE(thread_service_take_posted());
}

// A callback notified for a thread that sleeps runs on that thread at once, and the thread sleeps
// on; one notified for a thread in a delay runs when the delay ends, as the delay dispatches then.
std::atomic<u32> s_callback_thread{0};
std::atomic<u64> s_callback_time{0};
u32 s_sleeper_callback = 0;
TEST_F(Threads, ANotifiedCallbackRunsOnItsOwnerAtItsNextServicePoint) {
  s_callback_thread = 0;
  s_callback_time = 0;
  psp_register_function(HANDLER_A, [] {
    s_callback_thread = thread_current_uid();
    s_callback_time = virtual_time_us();
  });
  struct Case {
    const char* name;
    guest_fn body;
    u64 earliest_us;  // after the notify
  };
  const Case CASES[] = {
      {"sleeps",
       [] {
         s_sleeper_callback = fw(firmware::sceKernelCreateCallback.nid, 0, HANDLER_A, 0);
         for (;;) fw(firmware::sceKernelSleepThreadCB.nid);
       },
       0},
      {"delays",
       [] {
         s_sleeper_callback = fw(firmware::sceKernelCreateCallback.nid, 0, HANDLER_A, 0);
         fw(firmware::sceKernelDelayThreadCB.nid, 300'000);
         for (;;) fw(firmware::sceKernelSleepThread.nid);
       },
       200'000},
  };
  u32 entry = ENTRY_A;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    s_sleeper_callback = 0;
    s_callback_thread = 0;
    const u32 owner = spawn(c.name, entry, c.body);
    entry += 0x100;
    ASSERT_TRUE(park_until([&] { return s_sleeper_callback != 0 && info(owner).parked; }));
    const u64 notified = virtual_time_us();
    EXPECT_EQ(fw(firmware::sceKernelNotifyCallback.nid, s_sleeper_callback, 1), 0u);
    EXPECT_TRUE(park_until([] { return s_callback_thread.load() != 0; }, 3000));
    EXPECT_EQ(s_callback_thread.load(), owner);
    EXPECT_GE(s_callback_time.load() - notified, c.earliest_us);
    EXPECT_TRUE(park_until([&] { return info(owner).parked; }));
    fw(firmware::sceKernelTerminateThread.nid, owner);
    ASSERT_TRUE(park_until([&] { return info(owner).ended; }));
  }
}

// The end of a run while threads are parked: sleeping, in a long delay, waiting for vblank with a
// vblank handler due every period. The stop takes the CPU at once, and nothing guest runs after
// it, however many of their deadlines pass.
TEST_F(Threads, GuestStopWhileThreadsAreParkedRunsNothingAfterIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static std::atomic<int> s_vblanks{0};
        psp_register_function(HANDLER_A, [] { ++s_vblanks; });
        fw(firmware::sceKernelRegisterSubIntrHandler.nid, INTR_VBLANK, 0, HANDLER_A, 0);
        fw(firmware::sceKernelEnableSubIntr.nid, INTR_VBLANK, 0);
        spawn("sleeps", ENTRY_A, [] {
          for (;;) fw(firmware::sceKernelSleepThread.nid);
        });
        spawn("delays", ENTRY_B, [] { fw(firmware::sceKernelDelayThread.nid, 100'000'000); });
        spawn("vblank", ENTRY_C, [] {
          for (;;) psp_wait_vblank();
        });
        for (int i = 0; i < 100 && s_vblanks.load() < 3; ++i) thread_delay(10'000, WAIT_DELAY);
        if (s_vblanks.load() < 3) std::_Exit(2);
        platform::thread stopper;
        stopper.start(
            [] {
              if (!guest_stop(1'000'000)) std::_Exit(3);
              const int runs = s_vblanks.load();
              platform::sleep_us(100'000);  // six vblank periods
              if (s_vblanks.load() != runs) std::_Exit(4);
              guest_threads_release();
              std::fprintf(stderr, "guest stopped\n");
              std::_Exit(0);
            },
            256 * 1024);
        stopper.detach();
        thread_delay(5'000'000, WAIT_DELAY);
        std::_Exit(5);
      },
      ::testing::ExitedWithCode(0), "guest stopped");
}

TEST(BootStack, RunsTheBodyOnAStackOfAtLeast16MiB) {
  static std::size_t seen = 0;
  int value = 42;
  const int r = run_on_boot_stack(
      [](void* context) {
        seen = platform::current_thread_stack_size();
        return *static_cast<int*>(context);
      },
      &value);
  EXPECT_EQ(r, 42);
  EXPECT_GE(seen, GUEST_HOST_STACK_BYTES);
}

TEST(WaitReasons, NamesAsTheTablePrintsThem) {
  const char* NAMES[] = {"-", "sleep", "delay", "sema", "event flag", "thread end", "vpl", "-"};
  for (int r = 0; r < 8; ++r) EXPECT_STREQ(wait_reason_name(r), NAMES[r]) << r;
}

}  // namespace
