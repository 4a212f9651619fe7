// Test support for the kernel: a fixture that resets guest memory, the function table, the
// registry, system memory and the kernel, with the test's own thread as the boot guest thread,
// and helpers to call firmware functions and to place native "guest functions" at addresses.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "host/core/function_table.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/kernel/callbacks.h"
#include "host/kernel/interrupts.h"
#include "host/kernel/kernel_libraries_for_test.h"
#include "host/kernel/sysmem.h"
#include "host/kernel/threads.h"
#include "host/platform/sync.h"
#include "host/platform/thread.h"
#include "host/platform/time.h"

namespace kernel_test {

constexpr u32 BOOT_UID = 0x3FFFF;
constexpr u32 USER_END = 0x0A000000;
// Scratch guest memory for strings and out-parameters.
constexpr u32 SCRATCH = 0x08800000;

// A guest clock the test moves: it stands still while guest code runs, a test moves it by hand,
// and a park that nothing wakes moves it to the park's end at once. Waits then last exactly the
// virtual time they ask, whatever the host's load.
// While it is held (moved_clock_held), a wait moves it nowhere: it lasts until the waiter is told
// (a second of the host's clock at most) and counts itself in moved_clock_held_waits, so a test
// can see a waiter settle, move the clock past its deadline by hand and tell it something first.
inline std::atomic<u64> moved_clock_now_us{0};
inline std::atomic<bool> moved_clock_held{false};
inline std::atomic<u64> moved_clock_held_waits{0};
inline u64 moved_clock_now() { return moved_clock_now_us.load(); }
inline platform::wait_status moved_clock_wait(platform::mutex& lock, platform::condvar& cond, u64 park_deadline_us,
                                              u64 slice_end_us) {
  if (moved_clock_held.load()) {
    ++moved_clock_held_waits;
    return cond.wait_until_us(lock, platform::monotonic_us() + 1'000'000);
  }
  const u64 deadline_us = std::min(park_deadline_us, slice_end_us);
  u64 now = moved_clock_now_us.load();
  while (now < deadline_us && !moved_clock_now_us.compare_exchange_weak(now, deadline_us)) {
  }
  return platform::wait_status::timed_out;
}
inline constexpr guest_clock MOVED_CLOCK{moved_clock_now, moved_clock_wait};
// Moves the clock on by `us`.
inline void move_clock(u64 us) { moved_clock_now_us.fetch_add(us); }
// Virtual time on the moved clock while it lives (the fixture's tear-down puts the host's back).
struct on_moved_clock {
  on_moved_clock() { virtual_time_set_clock(&MOVED_CLOCK); }
  ~on_moved_clock() {
    moved_clock_held = false;
    virtual_time_set_clock(nullptr);
  }
  on_moved_clock(const on_moved_clock&) = delete;
  on_moved_clock& operator=(const on_moved_clock&) = delete;
};

// Calls a firmware function as guest code would; answers v0.
inline u32 fw(u32 nid, u32 a0 = 0, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0, u32 t0 = 0) {
  guest_regs.r[R_A0] = a0;
  guest_regs.r[R_A1] = a1;
  guest_regs.r[R_A2] = a2;
  guest_regs.r[R_A3] = a3;
  guest_regs.r[R_T0] = t0;
  guest_regs.r[R_V0] = 0xDEAD00FF;  // a handler that forgets its answer shows
  psp_hle_call(nid);
  return guest_regs.r[R_V0];
}

// Writes a guest string and answers its address.
inline u32 guest_string(u32 address, const char* text) {
  psp_mem_write(address, text, std::strlen(text) + 1);
  return address;
}

class KernelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(psp_mem_init(), 0);
    psp_regs_clear();
    psp_function_table_reset();
    psp_hle_reset();
    sysmem_reset();
    threadman_init();
    threadman_register();
    callbacks_init();
    callbacks_register();
    intr_init();
    intr_register();
  }

  void TearDown() override {
    // Ask what is still running to end at its next wait, then let it end (bounded), so the
    // next reset finds no guest thread alive.
    for (u32 uid : started_) {
      guest_thread_info info;
      if (thread_get_info(uid, &info) && info.host_thread_running && !info.ended) fw(firmware::sceKernelTerminateThread.nid, uid);
    }
    for (int i = 0; i < 5000 && guest_threads_alive() > 0; ++i) thread_park_1ms();
    EXPECT_EQ(guest_threads_alive(), 0);
    // Joins the host threads of ended guest threads, as a run's next reset would.
    if (guest_threads_alive() == 0) threadman_reset();
    virtual_time_set_clock(nullptr);
    intr_set_tick_hook(nullptr);
    intr_set_ge_callback_runner(nullptr);
  }

  // Creates a thread named `name` at `entry` (a native function registered there).
  u32 create(const char* name, u32 entry, guest_fn fn, u32 stack = 0x4000) {
    psp_register_function(entry, fn);
    const u32 uid = fw(firmware::sceKernelCreateThread.nid, guest_string(SCRATCH + 0x100, name), entry, 0x20, stack, 0);
    started_.push_back(uid);
    return uid;
  }
  u32 spawn(const char* name, u32 entry, guest_fn fn, u32 arg_length = 0, u32 arg_address = 0) {
    const u32 uid = create(name, entry, fn);
    EXPECT_EQ(fw(firmware::sceKernelStartThread.nid, uid, arg_length, arg_address), 0u);
    return uid;
  }
  // Parks the boot thread without a deadline until `done` holds: each park ends only by a wake
  // (the test's guest code calls thread_wake(thread_boot()) once `done` may hold) and serves
  // nothing, as the boot thread's wait loop parks, so whatever runs meanwhile is the other
  // threads' doing and no virtual time passes for it. A host thread wakes it after `limit_us` of
  // the host clock, so a fault fails the test instead of hanging it. Answers done().
  template <typename F>
  bool park_until_woken(F done, u64 limit_us = 20'000'000) {
    struct watch {
      platform::mutex lock;
      platform::condvar cv;
      bool finished = false;
      std::atomic<bool> fired{false};
    } w;
    platform::thread watchdog;
    const bool started = watchdog.start(
        [&w, limit_us] {
          const u64 give_up = platform::monotonic_us() + limit_us;
          std::lock_guard<platform::mutex> g(w.lock);
          while (!w.finished && platform::monotonic_us() < give_up) w.cv.wait_until_us(w.lock, give_up);
          if (w.finished) return;
          w.fired = true;
          thread_wake(thread_boot());
        },
        256 * 1024);
    EXPECT_TRUE(started);
    while (started && !done() && !w.fired.load()) thread_park_as(WAIT_DELAY, THREAD_FOREVER);
    {
      std::lock_guard<platform::mutex> g(w.lock);
      w.finished = true;
      w.cv.notify_one();
    }
    if (started) watchdog.join();
    return done();
  }
  // Parks the boot thread until `done` holds or about `ms` milliseconds of parks have passed.
  template <typename F>
  bool park_until(F done, int ms = 2000) {
    for (int i = 0; i < ms; ++i) {
      if (done()) return true;
      thread_park_1ms();
    }
    return done();
  }

  std::vector<u32> started_;
};

}  // namespace kernel_test
