// Service points on the host's own clock, the one a run uses: the waiter wakes at its wait's slice
// ends, each counted from the wait's start, so a service that ran late moves no later one. The
// tests see the host's clock through a wrapper that keeps the slice end each park asked it for,
// so every service is told with the slice end it served: what holds there holds however late the
// host wakes the waiter (the slice end is on the wait's grid, and the service not before it). How
// the host's wait meets its slice end, which a rounding to whole milliseconds from the park would
// push later slice after slice, is told by what most services show, counted over many.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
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
// How late a service may come after its slice end and still count as on it.
constexpr u64 ON_TIME_US = 100;

// The host's clock as the kernel uses it, with what each thread last read from it, and the slice
// end its last park asked it for and when it first asked for it (clock us), until that park's
// service takes them.
const guest_clock* s_host_clock = nullptr;
thread_local u64 t_last_read = 0;
thread_local u64 t_asked_slice_end = THREAD_FOREVER;
thread_local u64 t_asked_at = 0;
u64 seen_now() { return t_last_read = s_host_clock->now_us(); }
platform::wait_status seen_wait(platform::mutex& held, platform::condvar& cond, u64 deadline_us, u64 slice_end_us) {
  if (slice_end_us != THREAD_FOREVER && slice_end_us != t_asked_slice_end) {
    t_asked_slice_end = slice_end_us;
    t_asked_at = s_host_clock->now_us();
  }
  return s_host_clock->wait_until_us(held, cond, deadline_us, slice_end_us);
}
constexpr guest_clock SEEN_CLOCK{seen_now, seen_wait};
// The clock's count less virtual time: the kernel's origin, taken once the clock is in.
u64 s_origin = 0;

// What a park asked the host's clock for, in virtual us: the slice end, THREAD_FOREVER when the
// park asked none (one whose slice end had passed as it began, or the service at a wait's start).
struct asked {
  u64 slice_end, at;
};
// At a service, on the waiter's thread: what its park asked. Taken once.
asked take_asked() {
  const asked a{t_asked_slice_end == THREAD_FOREVER ? THREAD_FOREVER : t_asked_slice_end - s_origin,
                t_asked_at - s_origin};
  t_asked_slice_end = THREAD_FOREVER;
  return a;
}

class HostClock : public KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
#ifdef _WIN32
    GTEST_SKIP() << "Windows' timed waits count whole milliseconds: a service there may come up to one late";
#endif
    register_kernel_libraries();
    // The fixture's tear-down puts the host's clock back.
    const guest_clock* clock = virtual_time_clock();
    if (clock != &SEEN_CLOCK) s_host_clock = clock;
    virtual_time_set_clock(&SEEN_CLOCK);
    const u64 now = virtual_time_us();  // one read of the clock, less the origin
    s_origin = t_last_read - now;
    t_asked_slice_end = THREAD_FOREVER;
  }
};

u32 never_met(void*) { return WAIT_PENDING; }

// Whether `slice_end` counts whole slices from a start in [from, to] (virtual us).
bool on_grid_from(u64 slice_end, u64 from, u64 to) {
  if (slice_end < from + THREAD_SLICE_US) return false;
  return slice_end - (slice_end - from) / THREAD_SLICE_US * THREAD_SLICE_US <= to;
}

// A service of the 20 ms wait: when it ran and what its park asked, virtual us.
struct service {
  u64 at;
  asked park;
};
// Only the token holder touches these.
std::vector<service> s_services;
struct vtimer_run {
  u64 at;
  std::size_t in_service;
};
std::vector<vtimer_run> s_vtimer_runs;

// The 20 ms wait with a vblank handler, a handler of interrupt 22 and a VTimer due 5,300 us after
// its start, twelve times on the host clock. The handler of interrupt 22 runs at every service,
// so the wait serves at its start and at each slice end the host wakes it for, 21 times at most.
// Held at every service after a park that asked for a slice end: that slice end counts whole
// slices from the wait's start, comes after the last one served and at most a slice after the
// park asked for it (the first after the last service), and the service runs at it or later.
// Held in every wait: the VTimer runs once, in the first service at or after its due time. Held
// over the twelve, from the tenth slice end on (where a wait rounded up to whole milliseconds
// from the park has added more than 100 us): as many such services as waits at least (a host
// wait that passed over its slice end would leave none), a quarter of them within 100 us of
// their slice ends (on an idle machine nearly all are).
TEST_F(HostClock, A20msWaitServesAtItsSliceEndsAndTheVTimerAtItsOwn) {
  psp_register_function(VBLANK_HANDLER, [] {});
  psp_register_function(OTHER_HANDLER, [] { s_services.push_back({virtual_time_us(), take_asked()}); });
  psp_register_function(VTIMER_HANDLER, [] {
    s_vtimer_runs.push_back({virtual_time_us(), s_services.size() - 1});
    guest_regs.r[R_V0] = 0;  // once
  });
  constexpr int WAITS = 12;
  constexpr u64 WAIT_US = 20'000;
  constexpr u64 SLICE_ENDS = WAIT_US / THREAD_SLICE_US;
  constexpr u64 LATER_HALF = SLICE_ENDS / 2;
  constexpr u64 VTIMER_SCHEDULE = 5300;
  u64 later = 0;
  u64 on_time = 0;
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
    ASSERT_EQ(fw(firmware::sceKernelStartVTimer.nid, timer), 0u);
    ASSERT_EQ(vtimer_set(timer, VTIMER_SCHEDULE, VTIMER_HANDLER, 0), 0u);
    const u64 vtimer_due = vtimer_next_due_us();
    // The wait's start lies between this and its first service, which runs at the start.
    const u64 called_at = virtual_time_us();
    EXPECT_EQ(thread_wait_until(never_met, nullptr, WAIT_US, WAIT_SEMA, "test", nullptr), KERR_WAIT_TIMEOUT);
    ASSERT_EQ(fw(firmware::sceKernelDeleteVTimer.nid, timer), 0u);

    ASSERT_FALSE(s_services.empty());
    EXPECT_LE(s_services.size(), SLICE_ENDS + 1);
    const u64 started_by = s_services[0].at;
    u64 last_served = 0;
    for (std::size_t i = 1; i < s_services.size(); ++i) {
      const service& s = s_services[i];
      const u64 slice_end = s.park.slice_end;
      if (slice_end == THREAD_FOREVER) continue;
      SCOPED_TRACE(slice_end);
      EXPECT_TRUE(on_grid_from(slice_end, called_at, started_by)) << "started in " << called_at << ".." << started_by;
      EXPECT_GT(slice_end, last_served);
      EXPECT_LE(slice_end, s.park.at + THREAD_SLICE_US) << "asked at " << s.park.at;
      EXPECT_GE(s.at, slice_end);
      last_served = slice_end;
      if (slice_end >= called_at + LATER_HALF * THREAD_SLICE_US) {
        ++later;
        on_time += s.at - slice_end < ON_TIME_US;
      }
    }
    ASSERT_EQ(s_vtimer_runs.size(), 1u);
    const vtimer_run& v = s_vtimer_runs[0];
    EXPECT_GE(v.at, vtimer_due);
    ASSERT_GE(v.in_service, 1u);
    EXPECT_LT(s_services[v.in_service - 1].at, vtimer_due) << "the service before it found it due";
  }
  EXPECT_GE(later, static_cast<u64>(WAITS)) << "services of the later slice ends";
  EXPECT_GE(on_time * 4, later) << on_time << " of " << later << " on time";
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
// and not 1 ms after the post. The sleep's slices count from inside the call, a little after the
// sleeper's last read of the clock: the slice ends its parks ask the clock for show that grid,
// which starts between that read and the boot thread's first turn after the sleeper's park.
// Thirty posts, each placed about 300 us from the slice ends around it. Held at every post: it
// runs once, never before the slice end after it, and a park that asked for a slice end asked
// for that one. Held over the thirty: a fifth run within 100 us of it (so within 1,000 us of the
// post).
std::atomic<u64> s_sleep_from{0};
std::atomic<bool> s_posted{false};
std::atomic<int> s_served{0};
std::atomic<u64> s_served_at{0};
std::atomic<u64> s_served_slice_end{THREAD_FOREVER};
TEST_F(HostClock, PostedWorkRunsAtTheSleepsSliceEndAfterThePost) {
  s_sleep_from = 0;
  s_posted = false;
  s_served = 0;
  s_served_slice_end = THREAD_FOREVER;
  intr_set_tick_hook([] {
    if (!s_posted.exchange(false)) return;
    s_served_at = virtual_time_us();
    s_served_slice_end = take_asked().slice_end;
    s_served.fetch_add(1);
  });
  spawn("sleeper", SLEEPER_ENTRY, [] {
    s_sleep_from = virtual_time_us();
    thread_wake(thread_boot());  // told as the sleeper parks
    for (;;) fw(firmware::sceKernelSleepThread.nid);
  });
  ASSERT_TRUE(park_until([] { return s_sleep_from.load() != 0; }));
  const u64 sleep_parked_by = virtual_time_us();
  constexpr int POSTS = 30;
  struct post {
    // The post lies between `from` and `to`.
    u64 from, to, served_at, asked;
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
          s_posted = true;
          const u64 post_from = virtual_time_us();
          thread_service_post();
          const u64 post_to = virtual_time_us();
          const u64 wait_end = platform::monotonic_us() + 5'000'000;
          while (s_served.load() == before && platform::monotonic_us() < wait_end) platform::sleep_us(20);
          platform::sleep_us(2000);  // a second run of the same post would show by now
          posts.push_back(
              {post_from, post_to, s_served_at.load(), s_served_slice_end.load(), s_served.load() - before});
        }
        done = true;
        thread_wake(thread_boot());
      },
      1u << 20));
  const bool finished = park_until_woken([&] { return done.load(); }, 60'000'000);
  host.join();
  ASSERT_TRUE(finished);
  // The sleep's grid, from the first slice end asked for (a sleeper the host woke for the post
  // after that slice end had passed asked for none).
  u64 grid = THREAD_FOREVER;
  for (const post& p : posts) {
    if (p.asked != THREAD_FOREVER) {
      grid = p.asked;
      break;
    }
  }
  ASSERT_NE(grid, THREAD_FOREVER) << "no park asked the clock for a slice end";
  EXPECT_TRUE(on_grid_from(grid, s_sleep_from.load(), sleep_parked_by))
      << grid << ": the sleep began between " << s_sleep_from.load() << " and " << sleep_parked_by;
  // The first slice end of the sleep's grid at or after `time`.
  const auto slice_end_after = [grid](u64 time) {
    const u64 phase = grid % THREAD_SLICE_US;
    return time <= phase ? phase : phase + (time - phase + THREAD_SLICE_US - 1) / THREAD_SLICE_US * THREAD_SLICE_US;
  };
  int on_time = 0;
  for (const post& p : posts) {
    SCOPED_TRACE(p.from);
    EXPECT_EQ(p.served, 1);
    const u64 earliest = slice_end_after(p.from);
    const u64 latest = slice_end_after(p.to);
    EXPECT_GE(p.served_at, earliest);
    if (p.asked != THREAD_FOREVER) {
      EXPECT_GE(p.asked, earliest);
      EXPECT_LE(p.asked, latest);
    }
    on_time += p.served_at < latest + ON_TIME_US;
  }
  EXPECT_GE(on_time, POSTS / 5);
}

}  // namespace
