#include "host/kernel/vtimers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "host/core/hle/firmware_imports.h"
#include "host/kernel/kernel_test_support.h"

namespace {

using namespace kernel_test;


constexpr u32 HANDLER = 0x08900400;
constexpr u32 OTHER_HANDLER = 0x08900500;
constexpr u32 NOT_TRANSLATED = 0x08999000;
constexpr u32 COMMON = 0xDEAD0C0C;
constexpr u32 STACK_TOP = 0x09F00008;  // not 16-aligned: the frame below it is

// What the handler saw at each run; it answers `reply`.
struct handler_run {
  u32 id, schedule_address, time_address, common, sp, ra;
  u64 schedule, time;
};
std::vector<handler_run> s_runs;
u32 s_reply = 0;

u64 load_u64(u32 address) { return psp_load_u32(address) | static_cast<u64>(psp_load_u32(address + 4)) << 32; }

void recording_handler() {
  const guest_register_file& r = guest_regs;
  s_runs.push_back({r.r[R_A0], r.r[R_A1], r.r[R_A2], r.r[R_A3], r.r[R_SP], r.r[R_RA], load_u64(r.r[R_A1]),
                    load_u64(r.r[R_A2])});
  guest_regs.r[R_V0] = s_reply;
}

class VTimers : public KernelFixture {
 protected:
  // Virtual time is the moved clock's count from 0: the tests set it as they go.
  void SetUp() override {
    moved_clock_now_us = 0;
    virtual_time_set_clock(&MOVED_CLOCK);
    KernelFixture::SetUp();
    register_kernel_libraries();
    s_runs.clear();
    s_reply = 0;
    psp_register_function(HANDLER, recording_handler);
    guest_regs.r[R_SP] = STACK_TOP;
  }
  // A running timer with the recording handler due at `schedule`.
  u32 armed_timer(u64 schedule) {
    const u32 id = fw(firmware::sceKernelCreateVTimer.nid, guest_string(SCRATCH, "timer"), 0);
    EXPECT_EQ(fw(firmware::sceKernelStartVTimer.nid, id), 0u);
    EXPECT_EQ(vtimer_set(id, schedule, HANDLER, COMMON), 0u);
    return id;
  }
  u64 schedule_of(u32 id) {
    u64 schedule = 0;
    EXPECT_TRUE(vtimer_schedule(id, &schedule, nullptr));
    return schedule;
  }
  bool parked(u32 uid) {
    guest_thread_info i{};
    return thread_get_info(uid, &i) && i.parked;
  }
  u32 handler_of(u32 id) {
    u32 handler = 0xDEAD0001;
    EXPECT_TRUE(vtimer_schedule(id, nullptr, &handler));
    return handler;
  }
};

TEST_F(VTimers, AHandlerFarBehindRunsFourTimesThenItsScheduleJumpsToThePresent) {
  const u32 id = armed_timer(1000);
  const u64 runs_before = vtimer_handlers_run();
  s_reply = 1000;
  moved_clock_now_us = 11000;  // 10 ms behind
  vtimer_tick();
  ASSERT_EQ(s_runs.size(), 4u);
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s_runs[i].id, id);
    EXPECT_EQ(s_runs[i].schedule, 1000u * (i + 1));  // 1,000 more at each run
    EXPECT_EQ(s_runs[i].time, 11000u);
    EXPECT_EQ(s_runs[i].common, COMMON);
    EXPECT_EQ(s_runs[i].ra, 0u);
    // The frame: 64 bytes below sp rounded down to 16, the values at +16 and +24.
    EXPECT_EQ(s_runs[i].sp, (STACK_TOP - 64) & ~15u);
    EXPECT_EQ(s_runs[i].schedule_address, s_runs[i].sp + 16);
    EXPECT_EQ(s_runs[i].time_address, s_runs[i].sp + 24);
  }
  EXPECT_EQ(schedule_of(id), 11000u);  // 5,000 after the runs; missed periods dropped
  EXPECT_EQ(vtimer_handlers_run() - runs_before, 4u);
  EXPECT_EQ(guest_regs.r[R_SP], STACK_TOP);  // registers restored

  vtimer_tick();  // due again at once (time 11,000 >= schedule 11,000)
  EXPECT_EQ(s_runs.size(), 5u);
  EXPECT_EQ(schedule_of(id), 12000u);
  vtimer_tick();
  EXPECT_EQ(s_runs.size(), 5u);  // 11,000 < 12,000
}

TEST_F(VTimers, AHandlerReturningZeroIsCancelledAfterOneRun) {
  const u32 id = armed_timer(500);
  moved_clock_now_us = 600;
  vtimer_tick();
  EXPECT_EQ(s_runs.size(), 1u);
  EXPECT_EQ(handler_of(id), 0u);
  moved_clock_now_us = 100000;
  vtimer_tick();
  EXPECT_EQ(s_runs.size(), 1u);
}

TEST_F(VTimers, OnlyRunningTimersWithADueHandlerFire) {
  const u32 stopped = armed_timer(100);
  EXPECT_EQ(fw(firmware::sceKernelStopVTimer.nid, stopped), 0u);  // stopped at time 0
  const u32 early = armed_timer(5000);
  const u32 cancelled = armed_timer(100);
  EXPECT_EQ(fw(firmware::sceKernelCancelVTimerHandler.nid, cancelled), 0u);
  moved_clock_now_us = 4999;
  vtimer_tick();
  EXPECT_TRUE(s_runs.empty());
  EXPECT_EQ(schedule_of(early), 5000u);
  moved_clock_now_us = 5000;  // exactly at the schedule
  vtimer_tick();
  ASSERT_EQ(s_runs.size(), 1u);
  EXPECT_EQ(s_runs[0].id, early);
}

TEST_F(VTimers, AHandlerThatIsNoTranslatedFunctionIsCancelledWithAMessage) {
  const u32 id = fw(firmware::sceKernelCreateVTimer.nid, 0, 0);
  fw(firmware::sceKernelStartVTimer.nid, id);
  EXPECT_EQ(vtimer_set(id, 0, NOT_TRANSLATED, 0), 0u);
  const u64 runs_before = vtimer_handlers_run();
  testing::internal::CaptureStderr();
  vtimer_tick();
  vtimer_tick();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "skql: VTimer 0x00070000 handler 0x08999000 is not a recompiled function; cancelled\n");
  EXPECT_EQ(handler_of(id), 0u);
  EXPECT_EQ(vtimer_handlers_run(), runs_before);
}

TEST_F(VTimers, AHandlerThatReplacesItselfEndsItsTimersTick) {
  const u32 id = armed_timer(0);
  psp_register_function(OTHER_HANDLER, recording_handler);
  psp_register_function(HANDLER, [] {
    recording_handler();
    vtimer_set(guest_regs.r[R_A0], 50, OTHER_HANDLER, 7);
  });
  s_reply = 10;
  moved_clock_now_us = 1000;
  vtimer_tick();
  EXPECT_EQ(s_runs.size(), 1u);
  EXPECT_EQ(handler_of(id), OTHER_HANDLER);
  EXPECT_EQ(schedule_of(id), 50u);  // neither the reply nor the catch-up moved the new schedule
}

TEST_F(VTimers, StartStopAndTime) {
  const u32 id = fw(firmware::sceKernelCreateVTimer.nid, 0, 0);
  EXPECT_EQ(id, VTIMER_ID_BASE);
  moved_clock_now_us = 100;
  EXPECT_EQ(fw(firmware::sceKernelStartVTimer.nid, id), 0u);
  EXPECT_EQ(fw(firmware::sceKernelStartVTimer.nid, id), 1u);
  moved_clock_now_us = 600;
  EXPECT_EQ(vtimer_time(id), 500u);
  EXPECT_EQ(fw(firmware::sceKernelStopVTimer.nid, id), 0u);
  moved_clock_now_us = 900;
  EXPECT_EQ(fw(firmware::sceKernelStopVTimer.nid, id), 1u);  // not running: the time stays
  EXPECT_EQ(fw(firmware::sceKernelGetVTimerTime.nid, id, SCRATCH), 0u);
  EXPECT_EQ(load_u64(SCRATCH), 500u);
  fw(firmware::sceKernelGetVTimerTimeWide.nid, id);
  EXPECT_EQ(guest_regs.r[R_V0], 500u);
  EXPECT_EQ(guest_regs.r[R_V1], 0u);
  fw(firmware::sceKernelStartVTimer.nid, id);
  moved_clock_now_us = 900 + 0x100000000ull;  // past 32 bits
  fw(firmware::sceKernelGetVTimerTimeWide.nid, id);
  EXPECT_EQ(guest_regs.r[R_V0], 500u);
  EXPECT_EQ(guest_regs.r[R_V1], 1u);
}

TEST_F(VTimers, SettingTheHandlerReadsTheScheduleFromMemoryOrFromARegisterPair) {
  const u32 id = fw(firmware::sceKernelCreateVTimer.nid, 0, 0);
  psp_store_u32(SCRATCH, 0x89ABCDEF);
  psp_store_u32(SCRATCH + 4, 0x1);
  EXPECT_EQ(fw(firmware::sceKernelSetVTimerHandler.nid, id, SCRATCH, HANDLER, COMMON), 0u);
  EXPECT_EQ(schedule_of(id), 0x189ABCDEFull);
  EXPECT_EQ(fw(firmware::sceKernelSetVTimerHandler.nid, id, 0, HANDLER, COMMON), 0u);  // no address: due at 0
  EXPECT_EQ(schedule_of(id), 0u);
  guest_regs.r[R_T1] = COMMON;
  EXPECT_EQ(fw(firmware::sceKernelSetVTimerHandlerWide.nid, id, 0xDEAD0001, 0x00000010, 0x00000002, OTHER_HANDLER), 0u);
  EXPECT_EQ(schedule_of(id), 0x200000010ull);
  EXPECT_EQ(handler_of(id), OTHER_HANDLER);
}

TEST_F(VTimers, UnknownTimersAndAFullTable) {
  const u32 NIDS[] = {firmware::sceKernelDeleteVTimer.nid, firmware::sceKernelStartVTimer.nid, firmware::sceKernelStopVTimer.nid, firmware::sceKernelGetVTimerTime.nid, firmware::sceKernelSetVTimerHandler.nid, firmware::sceKernelCancelVTimerHandler.nid};
  for (u32 nid : NIDS) {
    SCOPED_TRACE(testing::Message() << std::hex << nid);
    EXPECT_EQ(fw(nid, VTIMER_ID_BASE, SCRATCH), KERR_UNKNOWN_VTIMER);  // none created yet
    EXPECT_EQ(fw(nid, VTIMER_ID_BASE - 1, SCRATCH), KERR_UNKNOWN_VTIMER);
    EXPECT_EQ(fw(nid, VTIMER_ID_BASE + VTIMER_COUNT, SCRATCH), KERR_UNKNOWN_VTIMER);
  }
  fw(firmware::sceKernelGetVTimerTimeWide.nid, VTIMER_ID_BASE);
  EXPECT_EQ(guest_regs.r[R_V0] | guest_regs.r[R_V1], 0u);
  for (int i = 0; i < VTIMER_COUNT; ++i) EXPECT_EQ(fw(firmware::sceKernelCreateVTimer.nid, 0, 0), VTIMER_ID_BASE + i);
  EXPECT_EQ(fw(firmware::sceKernelCreateVTimer.nid, 0, 0), KERR_NO_MEMORY);
  EXPECT_EQ(fw(firmware::sceKernelDeleteVTimer.nid, VTIMER_ID_BASE + 3), 0u);
  EXPECT_EQ(fw(firmware::sceKernelCreateVTimer.nid, 0, 0), VTIMER_ID_BASE + 3);
}

TEST_F(VTimers, TimersFireFromTheInterruptServiceOfAWait) {
  armed_timer(100);
  moved_clock_now_us = 200;
  fw(firmware::sceKernelDelayThread.nid, 10);  // a guest wait services interrupts
  EXPECT_EQ(s_runs.size(), 1u);
}

u32 never_met(void*) { return WAIT_PENDING; }
void timed_wait(u64 us) {
  EXPECT_EQ(thread_wait_until(never_met, nullptr, us, WAIT_SEMA, "test", nullptr), KERR_WAIT_TIMEOUT);
}

// However long a wait's park is, the parked thread wakes for each due handler: it runs at the
// first end of the wait's 1 ms slices at or after its schedule's time, and the wait goes on to its
// own end. Due at 100, then every 1,250 us: 1,350, 2,600 and 3,850 run at 2,000, 3,000 and 4,000.
TEST_F(VTimers, HandlersRunAtTheSliceEndAfterTheirDueTimesWhileAThreadIsParked) {
  const u32 id = armed_timer(100);
  s_reply = 1250;
  timed_wait(4500);
  EXPECT_EQ(virtual_time_us(), 4500u);
  ASSERT_EQ(s_runs.size(), 4u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(s_runs[i].time, 1000u * (i + 1)) << i;
  EXPECT_EQ(schedule_of(id), 5100u);  // 100 + 4 * 1,250
  // Cancelled while a thread is parked: its old due time passes without a run.
  EXPECT_EQ(fw(firmware::sceKernelCancelVTimerHandler.nid, id), 0u);
  timed_wait(1000);
  EXPECT_EQ(s_runs.size(), 4u);
}

// A timer that was stopped keeps its time: started again, its handler is due when the time it
// had plus the new span reach the schedule, and runs then, in a wait.
TEST_F(VTimers, AStoppedTimersTimeCountsTowardsItsDueTime) {
  const u32 id = armed_timer(500);
  moved_clock_now_us = 300;
  EXPECT_EQ(fw(firmware::sceKernelStopVTimer.nid, id), 0u);
  EXPECT_EQ(vtimer_next_due_us(), THREAD_FOREVER);  // stopped: never due
  moved_clock_now_us = 1000;
  EXPECT_EQ(fw(firmware::sceKernelStartVTimer.nid, id), 0u);
  EXPECT_EQ(vtimer_next_due_us(), 1200u);  // 1,000 + (500 - 300)
  timed_wait(1000);
  ASSERT_EQ(s_runs.size(), 1u);
  // Due at 1,200, it ran at the wait's end, 2,000, its first slice end after it: 300 + 1,000.
  EXPECT_EQ(s_runs[0].time, 1300u);
}

// Events waiting for the network layer's delivery make the tick due at once; without them only
// the timers do.
TEST_F(VTimers, TheTickIsDueAtOnceWhileNetworkEventsWait) {
  static bool s_pending;
  static int s_delivered;
  s_pending = false;
  s_delivered = 0;
  kernel_set_tick_extras([] { s_delivered += s_pending; s_pending = false; }, nullptr, [] { return s_pending; });
  armed_timer(5000);
  moved_clock_now_us = 40;
  EXPECT_EQ(kernel_tick_due_us(), 5000u);
  s_pending = true;
  EXPECT_EQ(kernel_tick_due_us(), 40u);
  kernel_tick();
  EXPECT_EQ(s_delivered, 1);
  EXPECT_EQ(kernel_tick_due_us(), 5000u);
  kernel_set_tick_extras(nullptr, nullptr, nullptr);
}

// A handler made due sooner while another thread is parked as the service's waiter: the thread
// that set it cannot serve (its interrupts are suspended), so it wakes the waiter, which runs the
// new handler at its time, long before the one it slept for. On the host clock: the moved one would
// jump to the waiter's first due time at once.
std::atomic<u32> s_handler_thread{0};
std::atomic<u64> s_handler_time{0};
TEST_F(VTimers, AHandlerMadeDueSoonerWakesTheParkedWaiter) {
  virtual_time_set_clock(nullptr);
  s_handler_thread = 0;
  psp_register_function(OTHER_HANDLER, [] {
    s_handler_thread = thread_current_uid();
    s_handler_time = virtual_time_us();
    guest_regs.r[R_V0] = 0;
  });
  const u32 sleeper = spawn("sleeper", 0x08900600, [] {
    for (;;) fw(firmware::sceKernelSleepThread.nid);
  });
  for (int i = 0; i < 2000 && !parked(sleeper); ++i) thread_park_1ms();
  const u32 interrupts = fw(firmware::sceKernelCpuSuspendIntr.nid);
  const u64 start = virtual_time_us();
  const u32 far = fw(firmware::sceKernelCreateVTimer.nid, guest_string(SCRATCH, "far"), 0);
  fw(firmware::sceKernelStartVTimer.nid, far);
  vtimer_set(far, 400'000, HANDLER, COMMON);
  thread_delay(10'000, WAIT_DELAY);  // the sleeper now sleeps until the far timer
  const u32 near = fw(firmware::sceKernelCreateVTimer.nid, guest_string(SCRATCH, "near"), 0);
  fw(firmware::sceKernelStartVTimer.nid, near);
  vtimer_set(near, 30'000, OTHER_HANDLER, COMMON);
  for (int i = 0; i < 300 && s_handler_thread.load() == 0; ++i) thread_delay(1000, WAIT_DELAY);
  fw(firmware::sceKernelCpuResumeIntr.nid, interrupts);
  EXPECT_EQ(s_handler_thread.load(), sleeper);
  EXPECT_GE(s_handler_time.load() - start, 30'000u);
  EXPECT_LT(s_handler_time.load() - start, 300'000u);
  EXPECT_TRUE(s_runs.empty());  // the far one is not due yet
  fw(firmware::sceKernelDeleteVTimer.nid, far);
}

TEST_F(VTimers, TheTraceShowsSettingsAndRuns) {
  setenv("SKQL_TRACE_VTIMER", "1", 1);
  testing::internal::CaptureStderr();
  moved_clock_now_us = 40;
  const u32 id = armed_timer(30);
  guest_regs.r[R_RA] = 0x08812340;
  vtimer_set(id, 0, HANDLER, COMMON);
  s_reply = 9;
  vtimer_tick();
  const std::string err = testing::internal::GetCapturedStderr();
  unsetenv("SKQL_TRACE_VTIMER");
  EXPECT_NE(err.find("vtimer 70000: set handler 08900400 at 0 (now 0, real 40) ra 08812340\n"), std::string::npos)
      << err;
  EXPECT_NE(err.find("vtimer 70000: fired 08900400 at 0 (real 40) -> 9\n"), std::string::npos) << err;
}

}  // namespace
