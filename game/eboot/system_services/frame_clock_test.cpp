// The priority thread and the frame clock: creation arguments, the handler's two ticks per
// start, demotion and promotion with and without the loader thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace fw = game::imports;

// The two blocks are kept apart so their fields cannot overlap, and the three thread ids differ so
// that a logged priority change or wake-up shows which thread it was meant for.
constexpr u32 WORK_AREA = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A80000;
constexpr u32 MAIN_THREAD = 0x04000101;
constexpr u32 LOADER_THREAD = 0x04000202;
constexpr u32 PRIORITY_THREAD = 0x04000303;

// The defaulted comparison lets a whole list of changes be checked at once, order and count
// included.
struct PriorityChange {
  u32 thread, priority;
  bool operator==(const PriorityChange&) const = default;
};

// SetUp leaves WORK_AREA_CLEARED_BYTE alone, so a test that wants the loader thread touched sets
// it to 1 itself. Calls logged by the fakes land in call_log, from which changes(), order() and
// woken each draw their own view.
class FrameClockTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // frame_clock_handler ticks the WorkArea found through this pointer but counts in the one
    // passed in a3, so both must name the same block.
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA + WORK_AREA_MAIN_THREAD, MAIN_THREAD);
    psp_store_u32(WORK_AREA + WORK_AREA_LOADER_THREAD, LOADER_THREAD);
    psp_store_u32(WORK_AREA + WORK_AREA_PRIORITY_THREAD, PRIORITY_THREAD);
    fake_hle_logged(fw::sceKernelChangeThreadPriority::nid, "priority");
    fake_hle_logged(fw::sceKernelWakeupThread::nid, "wake");
    woken.bind(call_log, fw::sceKernelWakeupThread::nid, 0, true);
  }
  // The priority changes in call_log: thread and priority of each.
  std::vector<PriorityChange> changes() const {
    std::vector<PriorityChange> out;
    for (const guest_call& c : call_log) {
      // The firmware flag is tested first because fn is compared with an import's nid, which means
      // nothing for a guest function.
      if (c.firmware && c.fn == fw::sceKernelChangeThreadPriority::nid) out.push_back({c.arg(0), c.arg(1)});
    }
    return out;
  }
  // The names of the calls in call_log but the priority changes and wake-ups.
  std::vector<std::string> order() const {
    std::vector<std::string> out;
    for (const guest_call& c : call_log) {
      // The filter goes by the log names given in SetUp, so renaming them there would let these
      // calls into the order.
      if (c.name != "priority" && c.name != "wake") out.push_back(c.name);
    }
    return out;
  }
  callee_arg_list woken;
};

TEST_F(FrameClockTest, PriorityThreadIsCreatedAndHandedTheWorkAreaWord) {
  fake_hle(fw::sceKernelCreateThread::nid, [this] {
    EXPECT_EQ(reg(R_A0), 0x089AD248u);
    EXPECT_EQ(reg(R_A1), eb::priority_thread_main::address);
    EXPECT_EQ(reg(R_A2), 40u);
    EXPECT_EQ(reg(R_A3), 512u);
    EXPECT_EQ(reg(R_T0), 0u);
    EXPECT_EQ(reg(R_T1), 0u);
    reg(R_V0) = 0x80020191;  // a failure is stored unchecked
  });
  fake_hle(fw::sceKernelStartThread::nid, [this] {
    // The id is passed on even when creation failed, so the error code itself reaches the start
    // call.
    EXPECT_EQ(reg(R_A0), 0x80020191u);
    EXPECT_EQ(reg(R_A1), 4u);
    // The argument is the address of the pointer word, not the WorkArea: the 4 bytes copied for
    // the thread are that pointer, which priority_thread_main loads through a1.
    EXPECT_EQ(reg(R_A2), WORK_AREA_PTR);
  });
  reg(R_A0) = WORK_AREA;
  call(eb::priority_thread_start::address);
  EXPECT_EQ(psp_load_u32(WORK_AREA + WORK_AREA_PRIORITY_THREAD), 0x80020191u);
  // Without this count, the expectations inside the fake would pass unnoticed if it were never
  // called.
  EXPECT_EQ(hle_calls(fw::sceKernelStartThread::nid), 1u);
}

TEST_F(FrameClockTest, CreateAndStartArmTheTimer) {
  fake_hle(fw::sceKernelCreateVTimer::nid, [this] {
    EXPECT_EQ(reg(R_A0), 0x089AD258u);
    EXPECT_EQ(reg(R_A1), 0u);
    reg(R_V0) = 0x05000001;
  });
  reg(R_A0) = WORK_AREA;
  call(eb::frame_clock_create::address);
  EXPECT_EQ(psp_load_u32(WORK_AREA + WORK_AREA_FRAME_CLOCK), 0x05000001u);

  fake_hle(fw::sceKernelSetVTimerHandlerWide::nid, [this] {
    EXPECT_EQ(reg(R_A0), 0x05000001u);
    // The due time is a 64-bit value in the pair a2 and a3, so a1 is unused and the handler and
    // its argument go in t0 and t1.
    EXPECT_EQ(reg(R_A2), 0u);
    EXPECT_EQ(reg(R_A3), 0u);
    EXPECT_EQ(reg(R_T0), eb::frame_clock_handler::address);
    EXPECT_EQ(reg(R_T1), WORK_AREA);
  });
  fake_hle(fw::sceKernelStartVTimer::nid, [this] { EXPECT_EQ(reg(R_A0), 0x05000001u); });
  // A leftover count has to be cleared by the start: from 7 the handler would reach 8, return 0
  // and lose its second tick.
  psp_store_u32(WORK_AREA + WORK_AREA_FRAME_TICKS, 7);
  reg(R_A0) = WORK_AREA;
  call(eb::frame_clock_start::address);
  EXPECT_EQ(psp_load_u32(WORK_AREA + WORK_AREA_FRAME_TICKS), 0u);
  EXPECT_EQ(hle_calls(fw::sceKernelStartVTimer::nid), 1u);
}

TEST_F(FrameClockTest, HandlerTicksTwicePerStartThenEnds) {
  // The counts after each call are 1, 2 and 3, and only 1 is below 2, so only the first call asks
  // for another. The third call shows that the answer stays 0 until a new start.
  const u32 WANT[] = {16666, 0, 0};
  for (u32 k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    reg(R_A0) = 0x05000001;
    reg(R_A3) = WORK_AREA;
    call(eb::frame_clock_handler::address);
    EXPECT_EQ(reg(R_V0), WANT[k]);
    EXPECT_EQ(psp_load_u32(WORK_AREA + WORK_AREA_FRAME_TICKS), k + 1);
  }
  // Without the loader thread only the main thread is demoted; the priority thread is woken.
  const std::vector<PriorityChange> WANT_CHANGES(3, PriorityChange{MAIN_THREAD, 48});
  EXPECT_EQ(changes(), WANT_CHANGES);
  EXPECT_EQ(woken, std::vector<u32>(3, PRIORITY_THREAD));
}

TEST_F(FrameClockTest, TickDemotesTheLoaderOnceItsIdIsValid) {
  // Any non-zero byte makes the tick read the loader's id as well.
  psp_store_u8(WORK_AREA + WORK_AREA_CLEARED_BYTE, 1);
  reg(R_A0) = WORK_AREA;
  call(eb::frame_clock_tick::address);
  const std::vector<PriorityChange> WANT = {{MAIN_THREAD, 48}, {LOADER_THREAD, 49}};
  EXPECT_EQ(changes(), WANT);
  EXPECT_EQ(woken, std::vector<u32>{PRIORITY_THREAD});
}

TEST_F(FrameClockTest, PriorityThreadPromotesOnlyWhileTheGameStateAsks) {
  psp_store_u8(WORK_AREA + WORK_AREA_CLEARED_BYTE, 1);
  // The two suspend calls return different values so that each resume can be checked for the state
  // saved by its own suspend.
  fake_hle_logged(fw::sceKernelSuspendDispatchThread::nid, "suspend", [this] { reg(R_V0) = 0x11; });
  fake_hle_logged(fw::sceKernelCpuSuspendIntr::nid, "suspend_intr", [this] { reg(R_V0) = 0x22; });
  fake_hle_logged(fw::sceKernelCpuResumeIntr::nid, "resume_intr", [this] { EXPECT_EQ(reg(R_A0), 0x22u); });
  fake_hle_logged(fw::sceKernelResumeDispatchThread::nid, "resume", [this] { EXPECT_EQ(reg(R_A0), 0x11u); });
  int sleeps = 0;
  fake_hle_logged(fw::sceKernelSleepThread::nid, "sleep", [&] {
    ++sleeps;
    // The flags are read again on each pass, so a bit set during the first sleep takes effect once
    // the thread wakes.
    if (sleeps == 1) psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 0x200);  // asked from now on
    // The thread's loop has no exit, so the second sleep ends the run to give control back to the
    // test.
    if (sleeps == 2) end_run();
  });
  psp_store_u32(0x09E00000, WORK_AREA);  // the thread's copy of its argument block
  reg(R_A0) = 4;
  reg(R_A1) = 0x09E00000;
  call(eb::priority_thread_main::address);
  // The leading sleep, with no suspend before it, shows that a pass without the bit changes
  // nothing. The resumes undo the suspends in reverse order.
  EXPECT_EQ(order(), (std::vector<std::string>{"sleep", "suspend", "suspend_intr", "resume_intr", "resume", "sleep"}));
  // Lower numbers are more urgent on the PSP: 38 and 39 put both threads ahead of the priority
  // thread at 40, while the tick's 48 and 49 put them behind it.
  const std::vector<PriorityChange> WANT = {{MAIN_THREAD, 38}, {LOADER_THREAD, 39}};
  EXPECT_EQ(changes(), WANT);
}

}  // namespace
