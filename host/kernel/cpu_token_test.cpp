#include "host/kernel/cpu_token.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "host/core/hle/firmware_imports.h"
#include "host/kernel/kernel_test_support.h"
#include "host/kernel/threads.h"
#include "host/platform/thread.h"
#include "host/platform/time.h"

namespace {

using namespace kernel_test;

constexpr u32 ENTRY_A = 0x08900000;
constexpr u32 ENTRY_B = 0x08900100;

void spin_us(u64 us) {
  const u64 end = platform::monotonic_us() + us;
  while (platform::monotonic_us() < end) {
  }
}

// Threads that run on the CPU, one at a time, and count when they find another there.
std::atomic<int> s_on_cpu{0};
std::atomic<int> s_overlaps{0};
std::atomic<int> s_finished{0};
constexpr int ROUNDS = 300;

void take_turns() {
  for (int i = 0; i < ROUNDS; ++i) {
    if (s_on_cpu.fetch_add(1) != 0) s_overlaps.fetch_add(1);
    spin_us(20);
    s_on_cpu.fetch_sub(1);
    thread_park(0);
  }
  s_finished.fetch_add(1);
}

class CpuToken : public KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    s_on_cpu = 0;
    s_overlaps = 0;
    s_finished = 0;
  }
};

TEST_F(CpuToken, OnlyOneThreadRunsAtATimeAcrossParks) {
  spawn("turns a", ENTRY_A, take_turns);
  spawn("turns b", ENTRY_B, take_turns);
  take_turns();  // the boot thread takes its turns too
  ASSERT_TRUE(park_until([] { return s_finished == 3 && guest_threads_alive() == 0; }));
  EXPECT_EQ(s_overlaps.load(), 0);
}

// Polling for the token's release, from a host thread outside the guest: false at the deadline
// while the boot thread holds it, true as soon as the holder parks, and the token is not taken.
TEST_F(CpuToken, AwaitingTheReleaseAnswersWhenTheHolderParksOrAtTheDeadline) {
  std::atomic<int> phase{0};
  std::atomic<bool> held_result{true}, released_result{false};
  std::atomic<u64> held_wait_us{0};
  platform::thread poller;
  ASSERT_TRUE(poller.start(
      [&] {
        const u64 t0 = platform::monotonic_us();
        held_result = cpu_token_await_release(t0 + 2000);
        held_wait_us = platform::monotonic_us() - t0;
        phase = 1;
        const u64 give_up = platform::monotonic_us() + 10000000;
        while (phase != 2 && platform::monotonic_us() < give_up) {
        }
        released_result = cpu_token_await_release(platform::monotonic_us() + 10000000);
        phase = 3;
      },
      1 << 20));
  const u64 give_up = platform::monotonic_us() + 10000000;
  while (phase != 1 && platform::monotonic_us() < give_up) {
  }
  EXPECT_FALSE(held_result.load());
  EXPECT_GE(held_wait_us.load(), 2000u);
  phase = 2;
  for (int i = 0; i < 5000 && phase != 3; ++i) thread_park(1000);  // each park frees the token
  poller.join();
  EXPECT_TRUE(released_result.load());
  EXPECT_EQ(cpu_token_depth(), 1);
}

TEST_F(CpuToken, AParkNobodyContendsCountsNoHandOver) {
  // A thread has started and ended since the reset: parks after it have nobody to hand over to.
  spawn("quick", ENTRY_A, [] { s_finished = 1; });
  ASSERT_TRUE(park_until([] { return s_finished == 1 && guest_threads_alive() == 0; }));
  const u64 handovers = cpu_handover_count();
  const u64 switches = thread_switch_count();
  for (int i = 0; i < 10; ++i) thread_park(0);
  EXPECT_EQ(cpu_handover_count(), handovers);
  EXPECT_EQ(thread_switch_count(), switches + 10);
}

TEST_F(CpuToken, AReturnThatFindsTheTokenHeldCountsAHandOverWithoutNewStarts) {
  static std::atomic<bool> stop;
  stop = false;
  const u32 sleeper = spawn("holder", ENTRY_A, [] {
    for (;;) {
      fw(firmware::sceKernelSleepThread.nid);
      if (stop) return;
      spin_us(3000);  // keeps the token past the waker's 400 us park
    }
  });
  ASSERT_TRUE(park_until([&] {
    guest_thread_info i{};
    return thread_get_info(sleeper, &i) && i.parked;
  }));
  const u64 handovers = cpu_handover_count();
  bool counted = false;
  for (int round = 0; round < 50 && !counted; ++round) {
    fw(firmware::sceKernelWakeupThread.nid, sleeper);
    thread_park_1ms();
    counted = cpu_handover_count() > handovers;
  }
  EXPECT_TRUE(counted);
  stop = true;
  fw(firmware::sceKernelWakeupThread.nid, sleeper);
  EXPECT_TRUE(park_until([] { return guest_threads_alive() == 0; }));
}

// The common case of a running game: the woken thread runs briefly and parks again well before
// the waker's park ends, so the waker's return finds the token free and nobody waiting. That
// thread still ran: the idle check of the wait loop must see it.
TEST_F(CpuToken, AThreadThatRanAndParkedAgainDuringTheParkCountsAHandOver) {
  static std::atomic<int> runs;
  static std::atomic<bool> stop;
  runs = 0;
  stop = false;
  const u32 sleeper = spawn("brief", ENTRY_A, [] {
    for (;;) {
      fw(firmware::sceKernelSleepThread.nid);
      if (stop) return;
      runs.fetch_add(1);
    }
  });
  ASSERT_TRUE(park_until([&] {
    guest_thread_info i{};
    return thread_get_info(sleeper, &i) && i.parked;
  }));
  int rounds_run = 0, rounds_counted = 0;
  for (int round = 0; round < 20; ++round) {
    const int runs_before = runs;
    const u64 handovers = cpu_handover_count();
    fw(firmware::sceKernelWakeupThread.nid, sleeper);
    thread_park(1000);  // the sleeper runs only while this park has given the token up
    if (runs == runs_before) continue;
    ++rounds_run;
    rounds_counted += cpu_handover_count() > handovers;
  }
  EXPECT_GT(rounds_run, 0);
  EXPECT_EQ(rounds_counted, rounds_run);
  stop = true;
  fw(firmware::sceKernelWakeupThread.nid, sleeper);
  EXPECT_TRUE(park_until([] { return guest_threads_alive() == 0; }));
}

TEST_F(CpuToken, TheHolderIsTheRunningThreadAndNoneWhileItIsParked) {
  static guest_thread* seen_inside;
  seen_inside = nullptr;
  spawn("looker", ENTRY_A, [] { seen_inside = cpu_token_holder(); });
  guest_thread* const boot = thread_current();
  EXPECT_EQ(cpu_token_holder(), boot);
  ASSERT_TRUE(park_until([] { return seen_inside != nullptr && guest_threads_alive() == 0; }));
  EXPECT_NE(seen_inside, boot);
  EXPECT_EQ(cpu_token_holder(), boot);
  EXPECT_EQ(cpu_token_depth(), 1);
}

TEST_F(CpuToken, AParkLetsEveryPendingStartGoFirst) {
  static std::atomic<int> started;
  started = 0;
  const u32 entries[] = {ENTRY_A, ENTRY_B, ENTRY_A + 0x40, ENTRY_B + 0x40};
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    // Two starts at once, then one at a time (the count of pending starts must come back to 0).
    if (round == 0) spawn("pair", entries[3], [] { started.fetch_add(1); });
    spawn("single", entries[round], [] { started.fetch_add(1); });
    const int expected = round + 2;
    const u64 expiries = cpu_handover_expiry_count();
    const u64 handovers = cpu_handover_count();
    thread_park(0);
    // Every started thread took its first turn before the park returned, unless the 20 ms
    // window ran out on a loaded machine (then it says so); the park is one hand-over however
    // many went first.
    if (cpu_handover_expiry_count() == expiries) {
      EXPECT_EQ(started.load(), expected);
      EXPECT_EQ(cpu_handover_count(), handovers + 1);
    }
    ASSERT_TRUE(park_until([&] { return started == expected && guest_threads_alive() == 0; }));
  }
}

TEST_F(CpuToken, AResetClearsTheCounts) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(thread_switch_count(), 0u);
    EXPECT_EQ(cpu_handover_count(), 0u);
    EXPECT_EQ(cpu_handover_expiry_count(), 0u);
    EXPECT_EQ(cpu_token_depth(), 1);
    spawn("counted", ENTRY_A, [] { s_finished = 1; });
    ASSERT_TRUE(park_until([] { return s_finished == 1 && guest_threads_alive() == 0; }));
    EXPECT_GE(thread_switch_count(), 2u);
    EXPECT_GE(cpu_handover_count(), 1u);
    s_finished = 0;
    threadman_reset();
  }
}

TEST_F(CpuToken, TheTraceShowsFirstTurnsAndFinalReleasesAndRestartsAtAReset) {
  setenv("TARROW_TRACE_SCHED", "1", 1);
  threadman_init();
  unsetenv("TARROW_TRACE_SCHED");
  testing::internal::CaptureStderr();
  spawn("traced", ENTRY_A, [] { s_finished = 1; });
  const bool ended = park_until([] { return s_finished == 1 && guest_threads_alive() == 0; });
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(ended);
  EXPECT_NE(err.find("[sched 1] park enter: depth=1 t=boot\n"), std::string::npos) << err.substr(0, 400);
  EXPECT_NE(err.find("] acquired\n"), std::string::npos) << err.substr(0, 400);
  EXPECT_NE(err.find("] release\n"), std::string::npos) << err.substr(0, 400);

  threadman_init();  // without the variable: off again
  testing::internal::CaptureStderr();
  thread_park(0);
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("[sched"), std::string::npos);
}

}  // namespace
