// The second motion-frame dispatcher's exit: both entries restore s0 to s2 and release the
// 432-byte frame; the first also reloads ra.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/em75.h"

namespace {

namespace em = game::em75;

class Em75DispatchBExitsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
  }
  // The frame as the dispatcher leaves it, the registers moved; the entry returns to the host.
  void leave(u32 entry, u32 ra_word, u32 ra_reg) {
    const u32 sp = reg(R_SP), s0 = reg(R_S0), s1 = reg(R_S1), s2 = reg(R_S2);
    kit::frame_open(432);
    psp_store_u32(reg(R_SP), s0);
    psp_store_u32(reg(R_SP) + 4, s1);
    psp_store_u32(reg(R_SP) + 8, s2);
    psp_store_u32(reg(R_SP) + 12, ra_word);
    reg(R_S0) = 0x10;
    reg(R_S1) = 0x11;
    reg(R_S2) = 0x12;
    reg(R_RA) = ra_reg;
    psp_lookup(entry)();
    EXPECT_EQ(reg(R_SP), sp);
    EXPECT_EQ(reg(R_S0), s0);
    EXPECT_EQ(reg(R_S1), s1);
    EXPECT_EQ(reg(R_S2), s2);
  }
};

TEST_F(Em75DispatchBExitsTest, BothEntries) {
  leave(em::em75_motion_frame_dispatch_b_exit::address, 0, 0x4444);  // ra from the frame: the host
  EXPECT_EQ(reg(R_RA), 0u);
  leave(em::em75_motion_frame_dispatch_b_exit_b::address, 0x5555, 0);  // ra as loaded
  EXPECT_EQ(reg(R_RA), 0u);
}

}  // namespace
