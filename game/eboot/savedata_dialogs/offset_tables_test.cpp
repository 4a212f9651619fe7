// Offset tables: items, sizes and the range checks; the module stop and unload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;
constexpr u32 TABLE = 0x08A00000;

// Builds a table with a count of 2. Entry i lies at 4 + 8 * i, offset first and then size: item 0
// is {16, 100} and item 1 is {0, 0}, an absent item.
class OffsetTablesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // Index -1 would take its offset from here, as 4 - 8 = -4, and give a nonzero address if the
    // sign were not checked.
    psp_store_u32(TABLE - 4, 0x11111111);  // the word before the table
    psp_store_u32(TABLE, 2);
    psp_store_u32(TABLE + 4, 16);
    psp_store_u32(TABLE + 8, 100);
    psp_store_u32(TABLE + 12, 0);
    psp_store_u32(TABLE + 16, 0);
    // Without the count check, index 2 would give TABLE + 0x40 and size 7.
    psp_store_u32(TABLE + 20, 0x40);  // an entry past the count
    psp_store_u32(TABLE + 24, 7);
  }
  u32 run(u32 address, u32 index) {
    reg(R_A0) = TABLE;
    reg(R_A1) = index;
    call(address);
    return reg(R_V0);
  }
};

TEST_F(OffsetTablesTest, ItemsAndSizes) {
  // Item 1 is in range, so its size is 0 and not -1, though its address is 0. Index 0x80000000
  // needs the sign check: times 8 it wraps to 0 in 32 bits and would read item 0.
  const struct { u32 index, item, size; } cases[] = {
      {0, TABLE + 16, 100}, {1, 0, 0}, {2, 0, 0xFFFFFFFF}, {0xFFFFFFFF, 0, 0xFFFFFFFF}, {0x80000000, 0, 0xFFFFFFFF}};
  for (const auto& c : cases) {
    EXPECT_EQ(run(eb::list8_word4_get::address, c.index), c.item) << c.index;
    EXPECT_EQ(run(eb::list8_word8_get::address, c.index), c.size) << c.index;
  }
  EXPECT_EQ(run(eb::list8_count::address, 0), 2u);
}

// The other test always asks for the item before the size, so here the size call runs first, with
// no earlier call to supply its answer.
TEST_F(OffsetTablesTest, SizeOnItsOwn) {  // a fresh stack: nothing left in the frame
  EXPECT_EQ(run(eb::list8_word8_get::address, 0), 100u);
}

TEST_F(OffsetTablesTest, ModuleStopThenUnload) {
  std::vector<std::string> log;
  fake_hle(im::sceKernelStopModule::nid, [&] {
    log.push_back("stop " + std::to_string(reg(R_A0)));
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 0u);
    EXPECT_NE(reg(R_A3), 0u);  // a status word in the frame
    EXPECT_EQ(reg(R_T0), 0u);
    reg(R_V0) = 0x80020001;    // a failed stop still unloads
  });
  fake_hle(im::sceKernelUnloadModule::nid, [&] {
    log.push_back("unload " + std::to_string(reg(R_A0)));
    reg(R_V0) = 0x1234;
  });
  // Both ids are below 1 as signed numbers. The routine returns before any import call, so v0
  // keeps the 0x77 set here.
  for (u32 id : {0u, 0xFFFFFFFFu}) {
    reg(R_A0) = 0;
    reg(R_A1) = id;
    reg(R_V0) = 0x77;
    call(eb::file_system_module_stop_unload::address);
    EXPECT_EQ(reg(R_V0), 0x77u);
  }
  EXPECT_TRUE(log.empty());
  // 1 is the lowest id that is acted on. The id comes in a1, not a0.
  reg(R_A1) = 1;
  call(eb::file_system_module_stop_unload::address);
  reg(R_A1) = 5;
  call(eb::file_system_module_stop_unload::address);
  EXPECT_EQ(log, (std::vector<std::string>{"stop 1", "unload 1", "stop 5", "unload 5"}));
  // The unload's result is what the caller sees; the stop's error code is overwritten.
  EXPECT_EQ(reg(R_V0), 0x1234u);
}

}  // namespace
