#include "app/hle_modules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/core/report_hook.h"

namespace {

// A fresh bring-up with its progress lines swallowed.
bool quiet_bring_up() {
  if (psp_mem_init() != 0) return false;
  psp_regs_clear();
  psp_hle_reset();
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  psp_hle_init_modules();
  ::testing::internal::GetCapturedStdout();
  ::testing::internal::GetCapturedStderr();
  return true;
}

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
      {firmware::sceKernelAllocPartitionMemory.nid, "SysMemUserForUser", "sceKernelAllocPartitionMemory"},
      {firmware::sceKernelPrintf.nid, "SysMemUserForUser", "sceKernelPrintf"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.function);
    const hle_entry* e = psp_hle_find(c.nid);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->module, c.module);
    EXPECT_STREQ(e->function, c.function);
  }
  // A bring-up starts the modules afresh: the first allocation after it gets the first uid again.
  guest_regs.r[R_A3] = 0x100;
  ::testing::internal::CaptureStderr();
  psp_hle_call(firmware::sceKernelAllocPartitionMemory.nid);
  psp_hle_init_modules();
  psp_hle_call(firmware::sceKernelAllocPartitionMemory.nid);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(guest_regs.r[R_V0], 0x10000u);

  ::testing::internal::CaptureStderr();
  psp_run_report_hook();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("  (no firmware call returned zero)\n"), std::string::npos) << err;
}

}  // namespace

// The whole registry after the start-up bring-up, against the list the runtime has always
// registered (app/testdata/firmware_registry.tsv: NID, library, function or "-" for a function
// known by NID alone). Every function keeps its library and name, and each library lists its
// functions in the same order; libraries themselves come in the bring-up order.
TEST(HleModules, TheRegistryHoldsTheSameFunctionsInTheSameOrderPerLibrary) {
  ASSERT_TRUE(quiet_bring_up());

  std::ifstream file(SKQL_FIRMWARE_REGISTRY_LIST);
  ASSERT_TRUE(file) << SKQL_FIRMWARE_REGISTRY_LIST;
  std::map<std::string, std::vector<std::string>> expected;  // library -> "NID function" in order
  std::set<std::string> expected_all;
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream cells(line);
    std::string nid, library, function;
    std::getline(cells, nid, '\t');
    std::getline(cells, library, '\t');
    std::getline(cells, function, '\t');
    expected[library].push_back(nid + " " + function);
    expected_all.insert(library + " " + nid + " " + function);
  }
  std::map<std::string, std::vector<std::string>> actual;
  std::set<std::string> actual_all;
  for (int i = 0; i < psp_hle_entry_count(); ++i) {
    const hle_entry* e = psp_hle_entry_at(i);
    char nid[11];
    std::snprintf(nid, sizeof nid, "0x%08X", e->nid);
    const std::string function = e->function ? e->function : "-";
    actual[e->module].push_back(std::string(nid) + " " + function);
    actual_all.insert(std::string(e->module) + " " + nid + " " + function);
  }
  EXPECT_EQ(psp_hle_entry_at(psp_hle_entry_count()), nullptr);
  EXPECT_EQ(actual_all, expected_all);
  EXPECT_EQ(actual, expected);
}

namespace {

u32 call(u32 nid, u32 a0 = 0, u32 a1 = 0) {
  guest_regs.r[R_A0] = a0;
  guest_regs.r[R_A1] = a1;
  guest_regs.r[R_V0] = 0xDEAD00FF;
  psp_hle_call(nid);
  return guest_regs.r[R_V0];
}

// The bring-up connects sceUtility's system parameters to sceImpose's settings.
TEST(HleModules, SystemParametersFollowTheLanguageMode) {
  ASSERT_TRUE(quiet_bring_up());
  constexpr u32 OUT = 0x08800400;
  call(firmware::sceImposeSetLanguageMode.nid, 1, 1);  // the settings a run starts with
  call(firmware::sceUtilityGetSystemParamInt.nid, 8, OUT);
  EXPECT_EQ(psp_load_u32(OUT), 1u);
  call(firmware::sceUtilityGetSystemParamInt.nid, 9, OUT);
  EXPECT_EQ(psp_load_u32(OUT), 1u);
  EXPECT_EQ(call(firmware::sceImposeSetLanguageMode.nid, 3, 0), 0u);
  call(firmware::sceUtilityGetSystemParamInt.nid, 8, OUT);
  EXPECT_EQ(psp_load_u32(OUT), 3u);
  call(firmware::sceUtilityGetSystemParamInt.nid, 9, OUT);
  EXPECT_EQ(psp_load_u32(OUT), 0u);
}

}  // namespace
