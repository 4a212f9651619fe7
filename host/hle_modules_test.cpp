/*
 * Brings the modules up twice in one process and checks that functions are found by nid, that uids
 * start over, and that the installed report hook prints to stderr.
 */
#include "host/hle_modules.h"

#include <gtest/gtest.h>

#include <string>

#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/hle.h"
#include "host/core/report_hook.h"

namespace {

TEST(HleModules, BringUpRegistersTheModulesAndInstallsTheCrashReport) {
  ASSERT_EQ(psp_mem_init(), 0);
  psp_regs_clear();
  psp_hle_reset();
  psp_hle_init_modules();
  struct Case {
    u32 nid;
    const char* module;
    const char* function;
  };
  const Case CASES[] = {
      {0x237DBD4F, "SysMemUserForUser", "sceKernelAllocPartitionMemory"},
      {0x13A5ABEF, "SysMemUserForUser", "sceKernelPrintf"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.function);
    const hle_entry* e = psp_hle_find(c.nid);
    // Fatal, since the checks below dereference e.
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->module, c.module);
    EXPECT_STREQ(e->function, c.function);
  }
  // A bring-up starts the modules afresh: the first allocation after it gets the first uid again.
  guest_regs.r[R_A3] = 0x100;
  ::testing::internal::CaptureStderr();
  // Uses up the first uid, so the second allocation gets 0x10000 only if the bring-up between them
  // resets the allocator.
  psp_hle_call(0x237DBD4F);
  psp_hle_init_modules();
  psp_hle_call(0x237DBD4F);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(guest_regs.r[R_V0], 0x10000u);

  ::testing::internal::CaptureStderr();
  // Must run inside the capture; the expected line needs the allocations above to have returned
  // nonzero uids.
  psp_run_report_hook();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("  (no firmware call returned zero)\n"), std::string::npos) << err;
}

}  // namespace
