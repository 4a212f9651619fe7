/*
 * Runs two destructors of the lobby module on one scratch record and checks that each returns the
 * record's address, leaves the node's end table in the first word and keeps the second word at 3.
 * A second call with address 0 must return 0.
 */
#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/lobby_task/globals.h"

namespace lt = game::lobby_task;

namespace {

class AreaEffectRecords : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
  }
};

TEST_F(AreaEffectRecords, TheDestructorsLeaveTheLastBaseClassTable) {
  constexpr u32 RECORD = 0x08C00000;
  for (u32 address : {u32(lt::area_effect_destroy::address), u32(lt::falling_piece_destroy::address)}) {
    SCOPED_TRACE(address);
    psp_store_u32(RECORD, 0x1234);
    psp_store_u32(RECORD + 4, 3);
    reg(R_A0) = RECORD;
    reg(R_A1) = 1;
    call(address);
    EXPECT_EQ(reg(R_V0), RECORD);
    EXPECT_EQ(psp_load_u32(RECORD), AREA_PROP_NODE_END_VTABLE);
    EXPECT_EQ(psp_load_u32(RECORD + 4), 3u);  // nothing else is touched

    reg(R_A0) = 0;
    call(address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
}

}  // namespace
