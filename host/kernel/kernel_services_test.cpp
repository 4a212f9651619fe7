#include <gtest/gtest.h>

#include <string>

#include "host/kernel/kernel_test_support.h"
#include "host/platform/time.h"

namespace {

using namespace kernel_test;

constexpr u32 NID_EXIT_GAME = 0x05572A5F;
constexpr u32 NID_LIBC_TIME = 0x27CC57F0;
constexpr u32 NID_GETTIMEOFDAY = 0x71EC4271;
constexpr u32 NID_SUSPEND_INTR = 0x092968F4;
constexpr u32 NID_RESUME_INTR = 0x5F10D406;
constexpr u32 PAD = 0x08A00000;

class KernelServices : public KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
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
      {0x092968F4, "Kernel_Library", "sceKernelCpuSuspendIntr"},
      {0x27CC57F0, "UtilsForUser", "sceKernelLibcTime"},
      {0xF78BA90A, "StdioForUser", "sceKernelStderr"},
      {0x090CCB3F, "sceSuspendForUser", "sceKernelPowerTick"},
      {0x05572A5F, "LoadExecForUser", "sceKernelExitGame"},
      {0xF9275D98, "ModuleMgrForUser", nullptr},
      {0xB7E1D8E7, "sceAudio", "sceAudioChangeChannelVolume"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.nid);
    const hle_entry* e = psp_hle_find(c.nid);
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
      {0x172D316E, 0},  // stdin
      {0xA6BAB2E9, 1},  // stdout
      {0xF78BA90A, 2},  // stderr
      {0xF9275D98, 1},  {0xF0A26395, 1}, {0xD8B73127, 1}, {0x50F0C1EC, 0}, {0xD1FF982A, 0}, {0x2E0911AA, 0},
      {0xEADB1BD7, 0},  {0x3AEE7261, 0}, {0x090CCB3F, 0}, {0x4AC57943, 0}, {0x37FB5C42, 0}, {0x79D1C3FA, 0},
      {0xB435DEC5, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.nid);
    EXPECT_EQ(fw(c.nid, 0xDEAD0001), c.v0);
  }
}

TEST_F(KernelServices, ExitGameSetsTheFlagAndTheCallerGoesOn) {
  EXPECT_FALSE(exit_requested());
  testing::internal::CaptureStderr();
  EXPECT_EQ(fw(NID_EXIT_GAME), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "tarrow: the game called sceKernelExitGame\n");
  EXPECT_TRUE(exit_requested());
  load_exec_reset();
  EXPECT_FALSE(exit_requested());
}

TEST_F(KernelServices, LibcTimeAnswersTheWallClockInSeconds) {
  const u32 before = static_cast<u32>(platform::wall_clock_us() / 1000000);
  const u32 t = fw(NID_LIBC_TIME, SCRATCH);
  EXPECT_GE(t, before);
  EXPECT_LE(t, before + 2);
  EXPECT_EQ(psp_load_u32(SCRATCH), t);
  psp_store_u32(SCRATCH + 4, 0xDEAD0001);
  EXPECT_EQ(fw(NID_GETTIMEOFDAY, SCRATCH, 0), 0u);
  EXPECT_GE(psp_load_u32(SCRATCH), t);
  EXPECT_EQ(psp_load_u32(SCRATCH + 4), 0u);
  EXPECT_GT(fw(NID_LIBC_TIME, 0), 1600000000u);
}

TEST_F(KernelServices, InterruptSuspensionIsReachableThroughTheKernelLibrary) {
  EXPECT_EQ(fw(NID_SUSPEND_INTR), 1u);
  EXPECT_EQ(fw(NID_SUSPEND_INTR), 0u);
  EXPECT_EQ(intr_suspend_depth(), 2);
  fw(NID_RESUME_INTR, 1);
  EXPECT_EQ(intr_suspend_depth(), 0);
}

}  // namespace
