// The request-word clearing, the buffer release and the save dialog's message wait.
#include <gtest/gtest.h>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;


// Calls the two small savedata routines directly and checks their effect on guest memory and on
// the faked registry call. The fixture only registers the module; each test sets up the object or
// pointer its routine reads.
class FlowEntriesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
  }
};

TEST_F(FlowEntriesTest, RequestWordClearLeavesTheArguments) {
  constexpr u32 OBJECT = 0x08B00000;
  psp_store_u32(OBJECT + 168712, 7);
  psp_store_u8(OBJECT + 168716, 1);
  // The flag at 168716 is cleared with a byte store; a word store would also wipe this neighbour.
  psp_store_u8(OBJECT + 168717, 0x55);
  psp_store_u32(OBJECT + 168720, 0x1234);
  psp_store_u32(OBJECT + 168724, 0x5678);
  reg(R_A0) = OBJECT;
  call(eb::state_word_168712_clear::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 168712), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 168716), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 168717), 0x55u);
  EXPECT_EQ(psp_load_u32(OBJECT + 168720), 0x1234u);
  EXPECT_EQ(psp_load_u32(OBJECT + 168724), 0x5678u);
}

TEST_F(FlowEntriesTest, BufferReleaseFreesId25OfTheRegistry) {
  // The routine must pass on the pointer held in this global, not the global's own address, so a
  // distinct value is stored to tell them apart.
  psp_store_u32(RESOURCE_REGISTRY_PTR, 0x08B10000);
  u32 seen_registry = 0, seen_id = 0;
  fake_fn(eb::res_registry_free_id::address, [&] {
    seen_registry = reg(R_A0);
    seen_id = reg(R_A1);
    reg(R_V0) = 0x99;
  });
  call(eb::resource_free_by_block::address);
  EXPECT_EQ(seen_registry, 0x08B10000u);
  EXPECT_EQ(seen_id, 25u);
  EXPECT_EQ(calls(eb::res_registry_free_id::address), 1u);
}

}  // namespace
