// Service points on the host's own clock, the one a run uses: the waiter wakes at its wait's slice
// ends, each counted from the wait's start, so a service that ran a little late moves no later
// one. The host decides when a woken thread runs: on a busy machine some wakes come whole
// milliseconds late, so what these tests hold is what stays true through that (nothing runs
// before its slice end, no slice end serves twice) and what most wakes show (a service within
// 100 us of its slice end), counted over several waits. A drift of the points, which grows slice
// after slice, fails both kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <vector>

#include "host/core/hle/firmware_imports.h"
#include "host/kernel/interrupts.h"
#include "host/kernel/kernel_test_support.h"
#include "host/kernel/vtimers.h"
#include "host/platform/thread.h"
#include "host/platform/time.h"

namespace {

using namespace kernel_test;

constexpr u32 VBLANK_HANDLER = 0x08900000;
constexpr u32 OTHER_HANDLER = 0x08900100;
constexpr u32 VTIMER_HANDLER = 0x08900200;
constexpr u32 SLEEPER_ENTRY = 0x08900300;
// How late a service point may come after its slice end and still count as on it.
constexpr u64 ON_TIME_US = 100;

// Times of the runs (virtual us after the wait's start); only the token holder touches them.
std::vector<u64> s_services;
std::vector<u64> s_vtimer_runs;
u64 s_wait_start = 0;

u32 never_met(void*) { return WAIT_PENDING; }

class HostClock : public KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
#ifdef _WIN32
    GTEST_SKIP() << "Windows' timed waits count whole milliseconds: a service there may come up to one late";
#endif
    register_kernel_libraries();
    s_services.clear();
    s_vtimer_runs.clear();
  }
};

// Whether a service ran within 100 us after the slice end `k` (us after the wait's start).
bool served_on_time(const std::vector<u64>& services, u64 k) {
  return std::any_of(services.begin(), services.end(), [k](u64 t) {
    return t >= k * THREAD_SLICE_US && t < k * THREAD_SLICE_US + ON_TIME_US;
  });
}

// The 20 ms wait with a vblank handler, a handler of interrupt 22 and a VTimer due at 5,300 us,
// twelve times on the host clock. The handler of interrupt 22 runs at every service, so the wait
// serves at its start and at each of its 20 slice ends, 21 times, as on the test clock, and the
// VTimer runs in the service of the slice end of 6,000. Held in every wait: at most 21 services,
// the VTimer once and not before 5,300, and, where the host woke the waiter on time for 5,000 and
// 6,000, in the service of 6,000. Held over the twelve: one such wait at least, and a quarter of
// the slice ends from 10,000 to 20,000 served within 100 us. A point that came 60 us later each
// slice would serve the slice ends from the second on late, and the VTimer in the service of
// 5,000, which comes at 5,300.
TEST_F(HostClock, A20msWaitServesAtItsSliceEndsAndTheVTimerAtItsOwn) {
  psp_register_function(VBLANK_HANDLER, [] {});
  psp_register_function(OTHER_HANDLER, [] { s_services.push_back(virtual_time_us() - s_wait_start); });
  psp_register_function(VTIMER_HANDLER, [] {
    s_vtimer_runs.push_back(virtual_time_us() - s_wait_start);
    guest_regs.r[R_V0] = 0;  // once
  });
  constexpr int WAITS = 12;
  constexpr u64 WAIT_US = 20'000;
  constexpr u64 SLICE_ENDS = WAIT_US / THREAD_SLICE_US;
  // Counted from the tenth slice end on, where a drift of even 10 us a slice has added up past
  // the 100 us.
  constexpr u64 LATER_HALF = SLICE_ENDS / 2;
  constexpr u64 VTIMER_DUE = 5300;
  constexpr u64 VTIMER_SLICE = 6;  // its slice end: 6,000
  u64 on_time = 0;
  int vtimer_judged = 0;
  for (int w = 0; w < WAITS; ++w) {
    SCOPED_TRACE(w);
    intr_init();
    intr_register();
    vtimer_reset();
    vtimer_register();
    s_services.clear();
    s_vtimer_runs.clear();
    ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, INTR_VBLANK, 1, VBLANK_HANDLER, 0), 0u);
    ASSERT_EQ(fw(firmware::sceKernelEnableSubIntr.nid, INTR_VBLANK, 1), 0u);
    ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, 22, 1, OTHER_HANDLER, 0), 0u);
    ASSERT_EQ(fw(firmware::sceKernelEnableSubIntr.nid, 22, 1), 0u);
    const u32 timer = fw(firmware::sceKernelCreateVTimer.nid, guest_string(SCRATCH, "timer"), 0);
    s_wait_start = virtual_time_us();
    ASSERT_EQ(fw(firmware::sceKernelStartVTimer.nid, timer), 0u);
    ASSERT_EQ(vtimer_set(timer, VTIMER_DUE, VTIMER_HANDLER, 0), 0u);
    EXPECT_EQ(thread_wait_until(never_met, nullptr, WAIT_US, WAIT_SEMA, "test", nullptr), KERR_WAIT_TIMEOUT);
    ASSERT_EQ(fw(firmware::sceKernelDeleteVTimer.nid, timer), 0u);

    EXPECT_LE(s_services.size(), SLICE_ENDS + 1);
    for (u64 t : s_services) {
      if (t >= LATER_HALF * THREAD_SLICE_US) on_time += t % THREAD_SLICE_US < ON_TIME_US;
    }
    ASSERT_EQ(s_vtimer_runs.size(), 1u);
    const u64 vtimer = s_vtimer_runs[0];
    EXPECT_GE(vtimer, VTIMER_DUE);
    if (served_on_time(s_services, VTIMER_SLICE - 1) && served_on_time(s_services, VTIMER_SLICE)) {
      ++vtimer_judged;
      // The service it ran in: the last to start before it (a service runs the tick last).
      const auto in = std::upper_bound(s_services.begin(), s_services.end(), vtimer);
      ASSERT_NE(in, s_services.begin());
      EXPECT_EQ(*std::prev(in) / THREAD_SLICE_US, VTIMER_SLICE) << "ran at " << vtimer;
    }
  }
  EXPECT_GE(on_time, WAITS * (SLICE_ENDS - LATER_HALF + 1) / 4);
  EXPECT_GE(vtimer_judged, 1);
}

// A park's own deadline (a delay's end, a time-out) keeps the host's whole milliseconds, rounded
// up: a park that nothing wakes lasts the whole milliseconds that hold its time, never the bare
// microseconds and not a millisecond more. Held at every try: at least those milliseconds; over
// ten tries (the host may end any one later): the shortest less than one more.
TEST_F(HostClock, AParksOwnDeadlineLastsWholeMilliseconds) {
  struct Case {
    u64 delay_us, whole_us;
  };
  for (const Case c : {Case{300, 1000}, Case{1000, 1000}, Case{1500, 2000}}) {
    SCOPED_TRACE(c.delay_us);
    u64 shortest = THREAD_FOREVER;
    for (int i = 0; i < 10; ++i) {
      const u64 start = virtual_time_us();
      thread_delay(c.delay_us, WAIT_DELAY);
      const u64 lasted = virtual_time_us() - start;
      EXPECT_GE(lasted, c.whole_us);
      shortest = std::min(shortest, lasted);
    }
    EXPECT_LT(shortest, c.whole_us + THREAD_SLICE_US);
  }
}

// Work a host thread posts while the one guest thread sleeps without a time-out runs at the end
// of the sleep's slice in which it was posted: within the slice the firmware's service would take,
// and not 1 ms after the post. Thirty posts, each at least 300 us from the slice ends around it.
// Held at every post: it runs once, never before that slice end. Held over the thirty: a fifth
// run within 100 us of it (so within 1,000 us of the post).
std::atomic<u64> s_sleep_from{0};
std::atomic<bool> s_posted{false};
std::atomic<int> s_served{0};
std::atomic<u64> s_served_at{0};
TEST_F(HostClock, PostedWorkRunsAtTheSleepsSliceEndAfterThePost) {
  s_sleep_from = 0;
  s_posted = false;
  s_served = 0;
  intr_set_tick_hook([] {
    if (!s_posted.exchange(false)) return;
    s_served_at = virtual_time_us();
    s_served.fetch_add(1);
  });
  spawn("sleeper", SLEEPER_ENTRY, [] {
    s_sleep_from = virtual_time_us();
    for (;;) fw(firmware::sceKernelSleepThread.nid);
  });
  ASSERT_TRUE(park_until([] { return s_sleep_from.load() != 0; }));
  constexpr int POSTS = 30;
  struct post {
    u64 at, slice_end, served_at;
    int served;
  };
  std::vector<post> posts;
  std::atomic<bool> done{false};
  platform::thread host;
  ASSERT_TRUE(host.start(
      [&] {
        const u64 from = s_sleep_from.load();
        for (int i = 0; i < POSTS; ++i) {
          // Into the middle of a slice, with the sleeper parked (5 s at most).
          const u64 give_up = platform::monotonic_us() + 5'000'000;
          platform::sleep_us(1000 + 337 * static_cast<u64>(i % 3));
          char holder[64];
          while (((virtual_time_us() - from) % THREAD_SLICE_US < 300 ||
                  (virtual_time_us() - from) % THREAD_SLICE_US > 700 || thread_cpu_holder_name(holder, sizeof holder)) &&
                 platform::monotonic_us() < give_up) {
            platform::sleep_us(20);
          }
          const int before = s_served.load();
          const u64 at = virtual_time_us();
          s_posted = true;
          thread_service_post();
          const u64 wait_end = platform::monotonic_us() + 5'000'000;
          while (s_served.load() == before && platform::monotonic_us() < wait_end) platform::sleep_us(20);
          platform::sleep_us(2000);  // a second run of the same post would show by now
          const u64 slice_end = from + (at - from + THREAD_SLICE_US - 1) / THREAD_SLICE_US * THREAD_SLICE_US;
          posts.push_back({at, slice_end, s_served_at.load(), s_served.load() - before});
        }
        done = true;
        thread_wake(thread_boot());
      },
      1u << 20));
  const bool finished = park_until_woken([&] { return done.load(); }, 60'000'000);
  host.join();
  ASSERT_TRUE(finished);
  int on_time = 0;
  for (const post& p : posts) {
    SCOPED_TRACE(p.at);
    EXPECT_EQ(p.served, 1);
    EXPECT_GE(p.served_at, p.slice_end);
    on_time += p.served_at < p.slice_end + ON_TIME_US;
  }
  EXPECT_GE(on_time, POSTS / 5);
}

}  // namespace
