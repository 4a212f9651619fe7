/*
 * Calls the small kernel services the way guest code does and checks their answers, their writes
 * to guest memory and the state they leave behind. The fixture resets the kernel and then
 * registers the libraries, so each test finds a full function table. Calls go through fw, which
 * loads the argument registers, runs the handler registered for a NID and answers v0.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/core/hle/firmware_imports.h"
#include "host/kernel/kernel_test_support.h"
#include "host/platform/time.h"

namespace {

using namespace kernel_test;

constexpr u32 PAD = 0x08A00000;

class KernelServices : public KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    // Has to follow the base set-up, which resets the function table and would drop handlers
    // registered earlier.
    register_kernel_libraries();
  }
};

TEST_F(KernelServices, EveryFunctionIsRegisteredUnderItsModule) {
  struct Case {
    u32 nid;
    const char* module;
    const char* function;  // null: registered by NID alone
  };
  const Case CASES[] = {
      {firmware::sceKernelCpuSuspendIntr.nid, "Kernel_Library", "sceKernelCpuSuspendIntr"},
      {firmware::sceKernelLibcTime.nid, "UtilsForUser", "sceKernelLibcTime"},
      {firmware::sceKernelStderr.nid, "StdioForUser", "sceKernelStderr"},
      {firmware::sceKernelPowerTick.nid, "sceSuspendForUser", "sceKernelPowerTick"},
      {firmware::sceKernelExitGame.nid, "LoadExecForUser", "sceKernelExitGame"},
      {firmware::ModuleMgrForUser_F9275D98.nid, "ModuleMgrForUser", nullptr},
      {firmware::sceAudioChangeChannelVolume.nid, "sceAudio", "sceAudioChangeChannelVolume"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.nid);
    const hle_entry* e = psp_hle_find(c.nid);
    // An assertion, not an expectation: the lines below dereference the entry.
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->module, c.module);
    if (c.function) {
      EXPECT_STREQ(e->function, c.function);
    } else {
      EXPECT_EQ(e->function, nullptr);
    }
  }
}

TEST_F(KernelServices, StubsAnswerTheirFixedValues) {
  struct Case {
    u32 nid;
    u32 v0;
  };
  const Case CASES[] = {
      {firmware::sceKernelStdin.nid, 0},  // stdin
      {firmware::sceKernelStdout.nid, 1},  // stdout
      {firmware::sceKernelStderr.nid, 2},  // stderr
      {firmware::ModuleMgrForUser_F9275D98.nid, 1},  {firmware::sceKernelGetModuleId.nid, 1}, {firmware::sceKernelGetModuleIdByAddress.nid, 1}, {firmware::sceKernelStartModule.nid, 0}, {firmware::sceKernelStopModule.nid, 0}, {firmware::sceKernelUnloadModule.nid, 0},
      {firmware::sceKernelPowerLock.nid, 0},  {firmware::sceKernelPowerUnlock.nid, 0}, {firmware::sceKernelPowerTick.nid, 0}, {firmware::sceKernelRegisterExitCallback.nid, 0}, {firmware::sceKernelGetGPI.nid, 0}, {firmware::sceKernelDcacheWritebackAll.nid, 0},
      {firmware::sceKernelDcacheWritebackInvalidateAll.nid, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.nid);
    // fw presets v0 to 0xDEAD00FF, so a handler that sets no answer fails even where 0 is
    // expected. The odd first argument shows that the answer doesn't depend on it.
    EXPECT_EQ(fw(c.nid, 0xDEAD0001), c.v0);
  }
}

TEST_F(KernelServices, ExitGameSetsTheFlagAndTheCallerGoesOn) {
  EXPECT_FALSE(exit_requested());
  testing::internal::CaptureStderr();
  EXPECT_EQ(fw(firmware::sceKernelExitGame.nid), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "tarrow: the game called sceKernelExitGame\n");
  EXPECT_TRUE(exit_requested());
  // The flag is a static that outlives the fixture, so this also keeps the exit request from
  // reaching later tests.
  load_exec_reset();
  EXPECT_FALSE(exit_requested());
}

TEST_F(KernelServices, LibcTimeAnswersTheWallClockInSeconds) {
  const u32 before = static_cast<u32>(platform::wall_clock_us() / 1000000);
  const u32 t = fw(firmware::sceKernelLibcTime.nid, SCRATCH);
  EXPECT_GE(t, before);
  // The clock may pass a second boundary between the two reads: 1000.9 s before truncates to 1000,
  // and a call at 1001.1 s answers 1001.
  EXPECT_LE(t, before + 2);
  EXPECT_EQ(psp_load_u32(SCRATCH), t);
  // A nonzero marker, so the 0 read back at +4 must have been written by the call.
  psp_store_u32(SCRATCH + 4, 0xDEAD0001);
  EXPECT_EQ(fw(firmware::sceKernelLibcGettimeofday.nid, SCRATCH, 0), 0u);
  EXPECT_GE(psp_load_u32(SCRATCH), t);
  EXPECT_EQ(psp_load_u32(SCRATCH + 4), 0u);
  EXPECT_GT(fw(firmware::sceKernelLibcTime.nid, 0), 1600000000u);
}

// Suspensions nest: the first answers 1, the second 0, and resuming with the first answer drops
// the depth from 2 straight to 0.
TEST_F(KernelServices, InterruptSuspensionIsReachableThroughTheKernelLibrary) {
  EXPECT_EQ(fw(firmware::sceKernelCpuSuspendIntr.nid), 1u);
  EXPECT_EQ(fw(firmware::sceKernelCpuSuspendIntr.nid), 0u);
  EXPECT_EQ(intr_suspend_depth(), 2);
  fw(firmware::sceKernelCpuResumeIntr.nid, 1);
  EXPECT_EQ(intr_suspend_depth(), 0);
}

}  // namespace
