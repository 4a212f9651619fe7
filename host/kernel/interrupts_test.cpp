#include "host/kernel/interrupts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle_args.h"
#include "host/kernel/callbacks.h"
#include "host/kernel/kernel_test_support.h"

namespace {

using namespace kernel_test;

constexpr u32 VBLANK_HANDLER = 0x08900000;
constexpr u32 OTHER_HANDLER = 0x08900100;
constexpr u32 ENTRY_A = 0x08900200;
constexpr u32 NOT_TRANSLATED = 0x08999000;

struct intr_log {
  int vblank_runs;
  int other_runs;
  u32 a0, a1;
  std::string order;
};
intr_log s_log;

// The first microsecond at or after the n-th vblank start of a vblank clock started at 0 (at the
// first service): add the first service's time to it.
u64 vblank_start(u64 n) { return (n * VBLANK_PERIOD_NS + 999) / 1000; }
// The first end of a wait's 1 ms slices at or after `time_us`, for a wait that started at 0.
u64 slice_end(u64 time_us) { return (time_us + THREAD_SLICE_US - 1) / THREAD_SLICE_US * THREAD_SLICE_US; }


class Interrupts : public KernelFixture {
 protected:
  on_moved_clock moved_;
  // Moves the clock on to virtual time `time_us`.
  static void at(u64 time_us) {
    ASSERT_GE(time_us, virtual_time_us());
    move_clock(time_us - virtual_time_us());
  }
  void SetUp() override {
    KernelFixture::SetUp();
    s_log = {};
    psp_register_function(VBLANK_HANDLER, [] {
      ++s_log.vblank_runs;
      s_log.a0 = guest_regs.r[R_A0];
      s_log.a1 = guest_regs.r[R_A1];
      s_log.order += 'V';
    });
    psp_register_function(OTHER_HANDLER, [] {
      ++s_log.other_runs;
      s_log.order += 'O';
    });
  }
  void enable_vblank() {
    ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, INTR_VBLANK, 3, VBLANK_HANDLER, 0xDEAD0040), 0u);
    ASSERT_EQ(fw(firmware::sceKernelEnableSubIntr.nid, INTR_VBLANK, 3), 0u);
  }
};

// A wait that never ends early: it times out after `us`, passing its service points.
u32 never_met(void*) { return WAIT_PENDING; }
u32 timed_wait(u64 us) { return thread_wait_until(never_met, nullptr, us, WAIT_SEMA, "test", nullptr); }

// A thread parked in a wait past ten periods wakes to run the handler at the first end of its
// wait's slices after each vblank start, and only then.
TEST_F(Interrupts, AParkedThreadRunsEachVblankAtTheSliceEndAfterItsStart) {
  static std::vector<u64> s_times;
  s_times.clear();
  psp_register_function(OTHER_HANDLER, [] { s_times.push_back(virtual_time_us()); });
  ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, INTR_VBLANK, 1, OTHER_HANDLER, 0), 0u);
  ASSERT_EQ(fw(firmware::sceKernelEnableSubIntr.nid, INTR_VBLANK, 1), 0u);
  intr_service();  // starts the vblank clock at 0
  const u64 parks = [] {
    guest_thread_info i{};
    thread_get_info(BOOT_UID, &i);
    return i.parks;
  }();
  EXPECT_EQ(timed_wait(slice_end(vblank_start(10)) + 100), KERR_WAIT_TIMEOUT);
  ASSERT_EQ(s_times.size(), 10u);
  for (u64 n = 1; n <= 10; ++n) EXPECT_EQ(s_times[n - 1], slice_end(vblank_start(n))) << n;
  guest_thread_info i{};
  thread_get_info(BOOT_UID, &i);
  EXPECT_EQ(i.parks - parks, 11u);  // ten ended by a vblank, the last by the wait's own end
}

// Over a 20 ms timed wait the service runs at the wait's start, at each end of its 1 ms slices
// that finds work due, and at its end, once each: the handlers and the tick hook run at those
// times and no others. A vblank, due 16,684 us after the first service, runs at the slice end of
// 17,000, a tick due at 5,300 (a VTimer's) at 6,000 and one due at 5,000 at 5,000 itself; with a
// handler of interrupt 22 every slice end serves, 21 times, whatever else is due between them.
// A due time that passes while a service still runs (a vblank start inside a handler that takes
// 1,300 us) waits for the first slice end after the park that follows.
TEST_F(Interrupts, A20msWaitServicesAtItsSliceEndsOnce) {
  static std::vector<u64> s_ticks, s_vblanks, s_others;
  static u64 s_start;
  static u64 s_handler_us;
  static u64 s_tick_due;  // after the wait's start; THREAD_FOREVER: none
  static bool s_tick_done;
  struct Case {
    const char* what;
    bool vblank, other;
    u64 handler_us;  // how long the interrupt-22 handler takes
    u64 tick_due;    // when the tick hook next has work, once
    std::vector<u64> vblanks, others, ticks;  // us after the wait's start
  };
  std::vector<u64> slices;  // a service per 1 ms slice: 0, 1,000, ..., 20,000
  for (u64 t = 0; t <= 20000; t += THREAD_SLICE_US) slices.push_back(t);
  std::vector<u64> after_handler;  // a handler that takes 300 us: each tick 300 us into its slice
  for (u64 t : slices) after_handler.push_back(t + 300);
  // A handler that takes 1,300 us outlasts its slice: every other slice end serves.
  std::vector<u64> long_handler_services, after_long_handler;
  for (u64 t = 0; t <= 20000; t += 2 * THREAD_SLICE_US) {
    long_handler_services.push_back(t);
    after_long_handler.push_back(t + 1300);
  }
  const u64 vblank = slice_end(vblank_start(1));  // 16,684 -> 17,000
  const u64 NONE = THREAD_FOREVER;
  const Case CASES[] = {
      {"nothing enabled", false, false, 0, NONE, {}, {}, {0, 20000}},
      {"a vblank handler", true, false, 0, NONE, {vblank}, {}, {0, vblank, 20000}},
      {"a tick due at 5,300", false, false, 0, 5300, {}, {}, {0, 6000, 20000}},
      {"a tick due at 5,000, on a slice end", false, false, 0, 5000, {}, {}, {0, 5000, 20000}},
      {"a handler of interrupt 22", false, true, 0, NONE, {}, slices, slices},
      // The slices count from the wait's start, however long its handlers take.
      {"a handler of interrupt 22 that takes 300 us", false, true, 300, NONE, {}, slices, after_handler},
      {"a vblank handler, a handler of interrupt 22 and a tick due at 5,300", true, true, 0, 5300, {vblank}, slices,
       slices},
      // The vblank start of 16,684 passes inside the service of 16,000, which ends at 17,300.
      {"a vblank handler and a handler of interrupt 22 that takes 1,300 us", true, true, 1300, NONE, {18000},
       long_handler_services, after_long_handler},
  };
  u64 period = 0;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    // Each wait starts at a time that is no multiple of a slice nor of a period since the reset.
    period += 3;
    at(vblank_start(period) + 123);
    intr_init();
    intr_register();
    s_start = virtual_time_us();
    s_handler_us = c.handler_us;
    s_tick_due = c.tick_due;
    s_tick_done = false;
    s_ticks.clear();
    s_vblanks.clear();
    s_others.clear();
    psp_register_function(VBLANK_HANDLER, [] { s_vblanks.push_back(virtual_time_us() - s_start); });
    psp_register_function(OTHER_HANDLER, [] {
      s_others.push_back(virtual_time_us() - s_start);
      move_clock(s_handler_us);
    });
    intr_set_tick_hook(
        [] {
          s_ticks.push_back(virtual_time_us() - s_start);
          if (s_tick_due != THREAD_FOREVER && virtual_time_us() >= s_start + s_tick_due) s_tick_done = true;
        },
        [] { return s_tick_due == THREAD_FOREVER || s_tick_done ? THREAD_FOREVER : s_start + s_tick_due; });
    if (c.vblank) enable_vblank();
    if (c.other) {
      ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, 22, 1, OTHER_HANDLER, 0), 0u);
      ASSERT_EQ(fw(firmware::sceKernelEnableSubIntr.nid, 22, 1), 0u);
    }
    EXPECT_EQ(timed_wait(20000), KERR_WAIT_TIMEOUT);
    EXPECT_EQ(s_vblanks, c.vblanks);
    EXPECT_EQ(s_others, c.others);
    EXPECT_EQ(s_ticks, c.ticks);
  }
}

// The vblank clock starts at the first service, wherever that falls: its periods count from
// there, not from the kernel's reset. A wait that starts at 5,000 with a vblank handler runs it at
// its slice ends after 5,000 + 16,684 and 5,000 + 33,367: 22,000 and 39,000.
TEST_F(Interrupts, VblankPeriodsCountFromTheFirstService) {
  static std::vector<u64> s_times;
  s_times.clear();
  psp_register_function(VBLANK_HANDLER, [] { s_times.push_back(virtual_time_us()); });
  enable_vblank();
  at(5000);
  EXPECT_EQ(timed_wait(35000), KERR_WAIT_TIMEOUT);
  EXPECT_EQ(s_times, (std::vector<u64>{22000, 39000}));
}

// The firmware's delay, vblank wait and the boot thread's loop only park: due work waits for the
// next service point, the one after the delay.
TEST_F(Interrupts, ADelayHasNoServiceInsideAndServesAfterIt) {
  enable_vblank();
  ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, 22, 1, OTHER_HANDLER, 0), 0u);
  ASSERT_EQ(fw(firmware::sceKernelEnableSubIntr.nid, 22, 1), 0u);
  intr_service();  // starts the vblank clock at 0
  EXPECT_EQ(s_log.other_runs, 1);
  thread_delay(vblank_start(3), WAIT_DELAY);
  thread_park_as(WAIT_DELAY, 5000);
  EXPECT_EQ(s_log.vblank_runs, 0);
  EXPECT_EQ(s_log.other_runs, 1);
  EXPECT_EQ(fw(firmware::sceKernelDelayThread.nid, 1000), 0u);
  EXPECT_EQ(s_log.vblank_runs, 2);  // three periods passed: two run, one is dropped
  EXPECT_EQ(s_log.other_runs, 2);
}

// Enabling a vblank handler only sets its flag: the periods since the last service stay due,
// for a first handler as for a second beside it, and the next service runs them, two at most.
// Those the services before it accounted with no handler enabled are gone, for a first handler
// too.
TEST_F(Interrupts, EnablingAVblankHandlerKeepsThePeriodsSinceTheLastServiceDue) {
  struct Case {
    u64 accounted;  // periods the services before the enabling counted, with no handler
    u64 periods;    // from the last service to the enabling
    int runs;       // at the service right after it
  };
  const Case CASES[] = {{0, 0, 0}, {0, 1, 1}, {0, 2, 2}, {0, 5, 2}, {5, 0, 0}, {5, 1, 1}, {5, 2, 2}};
  u64 period = 0;
  u64 origin = 0;
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.accounted << " accounted, " << c.periods << " since");
    period += 20;
    at(vblank_start(period) + 10);
    intr_init();
    intr_register();
    s_log = {};
    intr_service();  // starts the vblank clock
    origin = virtual_time_us();
    for (u64 n = 1; n <= c.accounted; ++n) {
      at(origin + vblank_start(n) + 10);
      intr_service();
    }
    at(origin + vblank_start(c.accounted + c.periods) + 10);
    enable_vblank();  // the first
    intr_service();
    EXPECT_EQ(s_log.vblank_runs, c.runs);
  }
  // A second one enabled a period after the last service: that period runs both.
  at(origin + vblank_start(8) + 10);
  ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, INTR_VBLANK, 4, OTHER_HANDLER, 0), 0u);
  ASSERT_EQ(fw(firmware::sceKernelEnableSubIntr.nid, INTR_VBLANK, 4), 0u);
  s_log = {};
  intr_service();
  EXPECT_EQ(s_log.vblank_runs, 1);
  EXPECT_EQ(s_log.other_runs, 1);
}

// A vblank handler due twice runs twice, unless its first run releases or replaces its own
// record: the second run goes neither to the old handler nor to what the record holds then.
TEST_F(Interrupts, AVblankHandlerThatReleasesOrReplacesItsRecordIsNotRunAgain) {
  static void (*s_first_run)();
  psp_register_function(VBLANK_HANDLER, [] {
    if (++s_log.vblank_runs == 1 && s_first_run) s_first_run();
  });
  struct Case {
    const char* what;
    void (*first_run)();
    int vblank_runs;
  };
  const Case CASES[] = {
      {"keeps its record", nullptr, 2},
      {"releases it", [] { fw(firmware::sceKernelReleaseSubIntrHandler.nid, INTR_VBLANK, 3); }, 1},
      {"registers another handler for its pair",
       [] { fw(firmware::sceKernelRegisterSubIntrHandler.nid, INTR_VBLANK, 3, OTHER_HANDLER, 0); }, 1},
      {"registers another handler and enables it",
       [] {
         fw(firmware::sceKernelRegisterSubIntrHandler.nid, INTR_VBLANK, 3, OTHER_HANDLER, 0);
         fw(firmware::sceKernelEnableSubIntr.nid, INTR_VBLANK, 3);
       },
       1},
  };
  u64 period = 0;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    period += 10;
    at(vblank_start(period) + 10);
    intr_init();
    intr_register();
    s_log = {};
    s_first_run = c.first_run;
    enable_vblank();
    intr_service();  // starts the vblank clock
    at(vblank_start(period) + 10 + vblank_start(2));
    intr_service();  // two periods due
    EXPECT_EQ(s_log.vblank_runs, c.vblank_runs);
    EXPECT_EQ(s_log.other_runs, 0);
  }
}

// When the service is next due, from the state the holder sees as it parks. Work due at or
// before the last service's start is due the moment after it, so the waiter's next slice end
// finds it and that service point never serves twice.
TEST_F(Interrupts, TheNextDueTimeFollowsEachKindOfWork) {
  static int s_ge_waiting;
  static u64 s_tick_due;
  s_ge_waiting = 0;
  s_tick_due = THREAD_FOREVER;
  intr_set_ge_callback_runner([] { s_ge_waiting = 0; }, [] { return s_ge_waiting; });
  intr_set_tick_hook([] {}, [] { return s_tick_due; });
  at(vblank_start(3) + 100);
  EXPECT_EQ(intr_next_due_us(), THREAD_FOREVER);  // nothing enabled, nothing queued
  s_ge_waiting = 1;
  EXPECT_EQ(intr_next_due_us(), virtual_time_us());  // no service yet: now
  intr_service();  // starts the vblank clock; the last service
  const u64 last = virtual_time_us();
  EXPECT_EQ(intr_next_due_us(), THREAD_FOREVER);
  s_ge_waiting = 1;
  EXPECT_EQ(intr_next_due_us(), last + 1);  // queued at the last service's time
  s_tick_due = last - 50;
  EXPECT_EQ(intr_next_due_us(), last + 1);  // a timer the last service left behind
  at(last + 10);
  EXPECT_EQ(intr_next_due_us(), last + 1);
  s_tick_due = THREAD_FOREVER;
  EXPECT_EQ(intr_next_due_us(), last + 10);  // queued since: now
  s_ge_waiting = 0;
  const u64 first_vblank = last + vblank_start(1);
  s_tick_due = first_vblank + 500;
  EXPECT_EQ(intr_next_due_us(), first_vblank + 500);
  enable_vblank();
  EXPECT_EQ(intr_next_due_us(), first_vblank);
  ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, 22, 1, OTHER_HANDLER, 0), 0u);
  EXPECT_EQ(intr_next_due_us(), first_vblank);  // registered, not enabled
  ASSERT_EQ(fw(firmware::sceKernelEnableSubIntr.nid, 22, 1), 0u);
  EXPECT_EQ(intr_next_due_us(), last + 10);  // it runs at every service: the next one
  // An untranslated handler makes nothing due.
  ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, 22, 1, NOT_TRANSLATED, 0), 0u);
  ASSERT_EQ(fw(firmware::sceKernelEnableSubIntr.nid, 22, 1), 0u);
  ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, INTR_VBLANK, 3, NOT_TRANSLATED, 0), 0u);
  ASSERT_EQ(fw(firmware::sceKernelEnableSubIntr.nid, INTR_VBLANK, 3), 0u);
  EXPECT_EQ(intr_next_due_us(), first_vblank + 500);
}

// Vblank periods count from the first service (at 100 periods and 40 us here).
TEST_F(Interrupts, VblankHandlersRunAtMostTwicePerService) {
  enable_vblank();
  const u64 origin = vblank_start(100) + 40;
  struct Step {
    u64 time_us;
    int runs;
  };
  const Step STEPS[] = {
      {origin, 0},                        // the first service starts counting
      {origin + vblank_start(6), 2},      // about 100 ms without a service: 6 periods due, two run
      {origin + vblank_start(6) + 1, 0},  // nothing new
      {origin + vblank_start(7) - 1, 0},  // just before the next start
      {origin + vblank_start(7), 1},      // one more
  };
  for (const Step& s : STEPS) {
    SCOPED_TRACE(s.time_us);
    at(s.time_us);
    const int before = s_log.vblank_runs;
    intr_service();
    EXPECT_EQ(s_log.vblank_runs - before, s.runs);
  }
  EXPECT_EQ(s_log.a0, 3u);  // the sub-interrupt number
  EXPECT_EQ(s_log.a1, 0xDEAD0040u);
}

TEST_F(Interrupts, EnabledHandlersOfOtherInterruptsRunOncePerServiceAndDisabledOnesNever) {
  ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, 22, 1, OTHER_HANDLER, 0), 0u);
  intr_service();
  EXPECT_EQ(s_log.other_runs, 0);  // registered, never enabled
  EXPECT_EQ(fw(firmware::sceKernelEnableSubIntr.nid, 22, 1), 0u);
  EXPECT_EQ(fw(firmware::sceKernelEnableSubIntr.nid, 22, 1), 1u);  // the previous state
  for (int i = 0; i < 3; ++i) intr_service();
  EXPECT_EQ(s_log.other_runs, 3);
  // Registering the pair again replaces the record and disables it.
  ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, 22, 1, OTHER_HANDLER, 0), 0u);
  intr_service();
  EXPECT_EQ(s_log.other_runs, 3);
  EXPECT_EQ(fw(firmware::sceKernelReleaseSubIntrHandler.nid, 22, 1), 0u);
  EXPECT_EQ(fw(firmware::sceKernelReleaseSubIntrHandler.nid, 22, 1), KERR_UNKNOWN_SUBINTR);
  EXPECT_EQ(fw(firmware::sceKernelEnableSubIntr.nid, 22, 1), KERR_UNKNOWN_SUBINTR);
}

TEST_F(Interrupts, TheTableHolds64Handlers) {
  for (int i = 0; i < SUBINTR_COUNT; ++i) ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, 22, i, OTHER_HANDLER, 0), 0u);
  EXPECT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, 22, 64, OTHER_HANDLER, 0), KERR_NO_MEMORY);
  EXPECT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, 22, 5, OTHER_HANDLER, 0), 0u);  // an existing pair still fits
}

TEST_F(Interrupts, GeCallbacksRunFirstAndTheTickHookLast) {
  enable_vblank();
  at(vblank_start(10));
  intr_service();
  ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, 22, 1, OTHER_HANDLER, 0), 0u);
  fw(firmware::sceKernelEnableSubIntr.nid, 22, 1);
  intr_set_ge_callback_runner([] { s_log.order += 'G'; });
  intr_set_tick_hook([] { s_log.order += 'T'; });
  s_log.order.clear();
  at(vblank_start(10) + vblank_start(1));
  intr_service();
  EXPECT_EQ(s_log.order, "GVOT");
}

TEST_F(Interrupts, AnUntranslatedHandlerIsReportedAndSkipped) {
  ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, 22, 2, NOT_TRANSLATED, 0), 0u);
  fw(firmware::sceKernelEnableSubIntr.nid, 22, 2);
  testing::internal::CaptureStderr();
  for (int i = 0; i < 10; ++i) intr_service();
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string line = "tarrow: sub-intr handler 0x08999000 (intr 22, subintr 2) is not a recompiled function\n";
  std::string eight;
  for (int i = 0; i < 8; ++i) eight += line;
  EXPECT_EQ(err, eight);
}

// A handler that waits does not start a nested service inside its own.
TEST_F(Interrupts, AHandlerThatWaitsIsNotServicedAgainInside) {
  psp_register_function(OTHER_HANDLER, [] {
    ++s_log.other_runs;
    fw(firmware::sceKernelDelayThread.nid, 100);
  });
  ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, 22, 1, OTHER_HANDLER, 0), 0u);
  fw(firmware::sceKernelEnableSubIntr.nid, 22, 1);
  intr_service();
  EXPECT_EQ(s_log.other_runs, 1);
}

// A thread that exits inside a handler must not leave the service marked as running.
TEST_F(Interrupts, ExitInsideAHandlerLeavesTheServiceWorking) {
  psp_register_function(OTHER_HANDLER, [] {
    ++s_log.other_runs;
    if (fw(firmware::sceKernelGetThreadId.nid) != BOOT_UID) fw(firmware::sceKernelExitThread.nid /* sceKernelExitThread */, 0xDEAD0050);
  });
  ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, 22, 1, OTHER_HANDLER, 0), 0u);
  fw(firmware::sceKernelEnableSubIntr.nid, 22, 1);
  const u32 uid = spawn("exits-in-handler", ENTRY_A, [] { fw(firmware::sceKernelDelayThread.nid, 100); });
  EXPECT_EQ(fw(firmware::sceKernelWaitThreadEnd.nid, uid, SCRATCH, 0), 0u);  // services on the way, too
  EXPECT_EQ(psp_load_u32(SCRATCH), 0xDEAD0050u);
  const int runs = s_log.other_runs;
  intr_service();
  EXPECT_EQ(s_log.other_runs, runs + 1);
}

TEST_F(Interrupts, SuspendDepthNestsAndBlocksServiceAndCallbacks) {
  ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, 22, 1, OTHER_HANDLER, 0), 0u);
  fw(firmware::sceKernelEnableSubIntr.nid, 22, 1);
  psp_register_function(ENTRY_A, [] { s_log.order += 'C'; });
  const u32 cb = fw(firmware::sceKernelCreateCallback.nid, 0, ENTRY_A, 0);
  fw(firmware::sceKernelNotifyCallback.nid, cb, 0);

  sceKernelCpuSuspendIntr();
  const u32 first = guest_regs.r[R_V0];
  sceKernelCpuSuspendIntr();
  const u32 second = guest_regs.r[R_V0];
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(second, 0u);
  EXPECT_EQ(intr_suspend_depth(), 2);
  intr_service();
  EXPECT_EQ(callback_dispatch(), 0);
  EXPECT_EQ(s_log.other_runs, 0);
  EXPECT_FALSE(intr_service_allowed());

  guest_regs.r[R_A0] = second;
  guest_regs.r[R_V0] = 0xDEAD00FF;
  sceKernelCpuResumeIntr();
  EXPECT_EQ(guest_regs.r[R_V0], 0u);
  EXPECT_EQ(intr_suspend_depth(), 1);
  EXPECT_TRUE(intr_suspended());
  intr_service();  // one level still blocks
  EXPECT_EQ(callback_dispatch(), 0);
  EXPECT_EQ(s_log.other_runs, 0);
  EXPECT_FALSE(intr_service_allowed());
  guest_regs.r[R_A0] = first;
  sceKernelCpuResumeIntr();
  EXPECT_EQ(intr_suspend_depth(), 0);
  guest_regs.r[R_A0] = 0;
  sceKernelCpuResumeIntr();  // never below 0
  EXPECT_EQ(intr_suspend_depth(), 0);
  // Resumes with a 0 flag step down one level each, the last one too.
  sceKernelCpuSuspendIntr();
  sceKernelCpuSuspendIntr();
  sceKernelCpuResumeIntr();
  EXPECT_EQ(intr_suspend_depth(), 1);
  sceKernelCpuResumeIntr();
  EXPECT_EQ(intr_suspend_depth(), 0);

  intr_service();
  EXPECT_EQ(s_log.other_runs, 1);
  EXPECT_EQ(callback_dispatch(), 1);
  EXPECT_EQ(s_log.order, "OC");
}

// A reset starts the interrupt side afresh: a handler of interrupt 22 is due at once, not a slice
// after a service before it; the missing-handler report prints its 8 lines again; the kernel's
// reset clears the boot thread's suspend depth.
TEST_F(Interrupts, AResetStartsTheServiceAfresh) {
  ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, 22, 2, NOT_TRANSLATED, 0), 0u);
  fw(firmware::sceKernelEnableSubIntr.nid, 22, 2);
  testing::internal::CaptureStderr();
  for (int i = 0; i < 10; ++i) intr_service();
  at(virtual_time_us() + 5 * THREAD_SLICE_US);
  intr_init();
  intr_register();
  ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, 22, 2, NOT_TRANSLATED, 0), 0u);
  fw(firmware::sceKernelEnableSubIntr.nid, 22, 2);
  for (int i = 0; i < 10; ++i) intr_service();
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string line = "tarrow: sub-intr handler 0x08999000 (intr 22, subintr 2) is not a recompiled function\n";
  std::string sixteen;
  for (int i = 0; i < 16; ++i) sixteen += line;
  EXPECT_EQ(err, sixteen);
  at(virtual_time_us() + 5 * THREAD_SLICE_US);
  intr_init();
  intr_register();
  ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, 22, 1, OTHER_HANDLER, 0), 0u);
  ASSERT_EQ(fw(firmware::sceKernelEnableSubIntr.nid, 22, 1), 0u);
  EXPECT_EQ(intr_next_due_us(), virtual_time_us());
  sceKernelCpuSuspendIntr();
  ASSERT_EQ(intr_suspend_depth(), 1);
  threadman_reset();
  EXPECT_EQ(intr_suspend_depth(), 0);
}

TEST_F(Interrupts, ResumeRunsQueuedGeCallbacks) {
  intr_set_ge_callback_runner([] { s_log.order += 'G'; });
  sceKernelCpuSuspendIntr();
  guest_regs.r[R_A0] = 1;
  sceKernelCpuResumeIntr();
  EXPECT_EQ(s_log.order, "G");
}

// The wait services first (a vblank due runs at the wait's start), then parks one 60 Hz frame of
// virtual time, from wherever it starts: from 5,000 us it ends at 21,667, not at the vblank start
// of 16,684.
TEST_F(Interrupts, WaitVblankServicesThenParksAFrame) {
  static std::vector<u64> s_times;
  s_times.clear();
  psp_register_function(VBLANK_HANDLER, [] { s_times.push_back(virtual_time_us()); });
  enable_vblank();
  at(5000);
  psp_wait_vblank();  // its service starts the vblank clock at 5,000
  EXPECT_TRUE(s_times.empty());
  EXPECT_EQ(virtual_time_us(), 21667u);  // 5,000 + 16,667
  const u64 second = 5000 + vblank_start(1) + 100;
  at(second);
  psp_wait_vblank();
  EXPECT_EQ(s_times, std::vector<u64>{second});
  EXPECT_EQ(virtual_time_us(), second + VBLANK_WAIT_US);
}

}  // namespace
