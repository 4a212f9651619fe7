// Module loading from a data-file member: the raw-sector path from the data file's own sector
// plus the member's start, the option block, the open and load retried until they succeed, the
// start's answer ignored and the descriptor closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

constexpr u32 MODULE_LOAD = 0x0884f2e0;
constexpr u32 MEMSET = 0x0880c464;
constexpr u32 SPRINTF = 0x0880e8f0;

constexpr u32 FS = 0x08A00000;
constexpr u32 VTABLE = 0x08B00000;
// Stands for the file size method, which the routine reaches through the object's table and not by
// a fixed address.
constexpr u32 SIZE_QUERY = 0x08C00000;
constexpr u32 LBN = 0x0001A2B0;
constexpr s32 FD = 5;

namespace imports = game::imports;

// How many opens and loads are still to fail before one succeeds.
struct Failures {
  int opens, loads;
};

// Fixture that builds a minimal file system object and logs the firmware calls in order, while the
// option block and path arguments are captured for separate checks.
class ModuleLoadTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(FS, VTABLE);
    psp_store_u32(VTABLE + 24, SIZE_QUERY);
    psp_store_u32(FS + FILE_SYSTEM_DATA_FILE_LBN, LBN);
    // Gives member 42 a start sector of 0x300. Member 43 gets no entry and serves as the member at
    // sector 0.
    psp_store_u32(FS + FILE_SYSTEM_SECTOR_TABLE + 4 * 42, 0x300);
    // This fake has to fill memory for real: the routine never writes option bytes 12 to 15, 18
    // and 19 itself, yet the test compares all 20.
    fake_fn(MEMSET, [] {
      for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) psp_store_u8(guest_regs.r[R_A0] + i, guest_regs.r[R_A1]);
    });
    fake_fn(SIZE_QUERY, [this] {
      EXPECT_EQ(reg(R_A0), FS);
      reg(R_V0) = 0x1000 + reg(R_A1);  // the id as given
    });
    fake_fn(SPRINTF, [this] {
      EXPECT_EQ(reg(R_A0), FS + FILE_SYSTEM_LBN_PATH);
      EXPECT_EQ(reg(R_A1), LBN_PATH_FORMAT);
      // The two values to be formatted: the absolute sector, then the size.
      path_args = {reg(R_A2), reg(R_A3)};
      psp_store_u8(reg(R_A0), 'p');
    });
    fake_hle(imports::sceIoOpen::nid, [this] {
      EXPECT_EQ(reg(R_A0), FS + FILE_SYSTEM_LBN_PATH);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 0u);
      events.push_back("open");
      // The error code is negative as a signed word, which is what makes the routine retry. The
      // counter may drop below 0 without causing further failures.
      reg(R_V0) = failures.opens-- > 0 ? 0x80010002u : static_cast<u32>(FD);
    });
    fake_hle(imports::sceKernelLoadModuleByID::nid, [this] {
      EXPECT_EQ(reg(R_A0), static_cast<u32>(FD));
      EXPECT_EQ(reg(R_A1), 0u);
      // Bytes are appended on every attempt, so after a retried load the first 20 still show the
      // first attempt.
      for (u32 i = 0; i < 20; ++i) option.push_back(static_cast<u8>(psp_load_u8(reg(R_A2) + i)));
      events.push_back("load");
      reg(R_V0) = failures.loads-- > 0 ? 0x80020001u : next_module++;
    });
    fake_hle(imports::sceKernelDelayThreadCB::nid, [this] {
      EXPECT_EQ(reg(R_A0), 10000u);
      events.push_back("delay");
    });
    fake_hle(imports::sceKernelStartModule::nid, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_NE(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 0u);
      events.push_back("start " + std::to_string(reg(R_A0)));
      reg(R_V0) = 0x80020001u;  // ignored
    });
    fake_hle(imports::sceIoClose::nid, [this] { events.push_back("close " + std::to_string(reg(R_A0))); });
  }
  // Clears the logs but keeps the module counter, so a second load in the same test gets the next
  // id.
  u32 load(u32 id, u32 partition) {
    option.clear();
    events.clear();
    reg(R_A0) = FS;
    reg(R_A1) = id;
    reg(R_A2) = partition;
    call(MODULE_LOAD);
    return reg(R_V0);
  }

  Failures failures{0, 0};
  u32 next_module = 0x00100001;
  std::vector<u32> path_args;
  std::vector<u8> option;
  std::vector<std::string> events;
};

TEST_F(ModuleLoadTest, LoadsStartsAndCloses) {
  EXPECT_EQ(load(42, 2), 0x00100001u);
  // The sector is 0x1A2B0 + 0x300 = 0x1A5B0, and the size is 0x1000 + 42 = 0x102A.
  EXPECT_EQ(path_args, (std::vector<u32>{LBN + 0x300, 0x1000 + 42}));
  // Little-endian words: size 20 at +0, partition 2 at +4 and +8, then position 0 at +16 and
  // access 1 at +17.
  const std::vector<u8> expected_option = {20, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
  EXPECT_EQ(option, expected_option);
  EXPECT_EQ(events, (std::vector<std::string>{"open", "load", "start 1048577", "close 5"}));
  EXPECT_EQ(load(43, 2), 0x00100002u);  // each later load the next number
  // A member at start sector 0 is named by the data file's own sector.
  EXPECT_EQ(path_args, (std::vector<u32>{LBN, 0x1000 + 43}));
}

TEST_F(ModuleLoadTest, OpenAndLoadRetriedUntilTheySucceed) {
  failures = {2, 1};
  EXPECT_EQ(load(42, 5), 0x00100001u);
  // The failed load is repeated on the descriptor already open, so no third delay leads back to an
  // open, and there is a single close.
  const std::vector<std::string> expected = {"open", "delay", "open", "delay", "open", "load", "delay", "load",
                                             "start 1048577", "close 5"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(option[4], 5u);
  EXPECT_EQ(option[8], 5u);
}

}  // namespace
