#include "host/kernel/interrupts.h"

#include <gtest/gtest.h>

#include <string>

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

u64 s_now_ns = 0;
u64 fake_clock() { return s_now_ns; }

struct intr_log {
  int vblank_runs;
  int other_runs;
  u32 a0, a1;
  std::string order;
};
intr_log s_log;

class Interrupts : public KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    s_log = {};
    s_now_ns = 1000000000;  // any non-zero start
    intr_set_clock(fake_clock);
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

TEST_F(Interrupts, VblankHandlersRunAtMostTwicePerService) {
  enable_vblank();
  struct Step {
    u64 advance_ns;
    int runs;
  };
  constexpr u64 P = VBLANK_PERIOD_NS;
  const Step STEPS[] = {
      {0, 0},      // the first service starts the clock
      {6 * P, 2},  // about 100 ms without a service: 6 periods due, two run, four dropped
      {0, 0},      // nothing new
      {P - 1, 0},  // 7P - 1 since the origin: still 6 whole periods
      {1, 1},      // 7P: one more
  };
  for (const Step& s : STEPS) {
    SCOPED_TRACE(s_now_ns);
    s_now_ns += s.advance_ns;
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
  intr_service();
  ASSERT_EQ(fw(firmware::sceKernelRegisterSubIntrHandler.nid, 22, 1, OTHER_HANDLER, 0), 0u);
  fw(firmware::sceKernelEnableSubIntr.nid, 22, 1);
  intr_set_ge_callback_runner([] { s_log.order += 'G'; });
  intr_set_tick_hook([] { s_log.order += 'T'; });
  s_log.order.clear();
  s_now_ns += VBLANK_PERIOD_NS;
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

  guest_regs.r[R_A0] = second;
  sceKernelCpuResumeIntr();
  EXPECT_EQ(intr_suspend_depth(), 1);
  EXPECT_TRUE(intr_suspended());
  guest_regs.r[R_A0] = first;
  sceKernelCpuResumeIntr();
  EXPECT_EQ(intr_suspend_depth(), 0);
  guest_regs.r[R_A0] = 0;
  sceKernelCpuResumeIntr();  // never below 0
  EXPECT_EQ(intr_suspend_depth(), 0);

  intr_service();
  EXPECT_EQ(s_log.other_runs, 1);
  EXPECT_EQ(callback_dispatch(), 1);
  EXPECT_EQ(s_log.order, "OC");
}

TEST_F(Interrupts, ResumeRunsQueuedGeCallbacks) {
  intr_set_ge_callback_runner([] { s_log.order += 'G'; });
  sceKernelCpuSuspendIntr();
  guest_regs.r[R_A0] = 1;
  sceKernelCpuResumeIntr();
  EXPECT_EQ(s_log.order, "G");
}

TEST_F(Interrupts, WaitVblankParksOneVblankAndServices) {
  enable_vblank();
  intr_service();
  s_now_ns += VBLANK_PERIOD_NS;
  const u64 time = virtual_time_us();
  psp_wait_vblank();
  EXPECT_EQ(virtual_time_us() - time, 16667u);
  EXPECT_EQ(s_log.vblank_runs, 1);
}

}  // namespace
