// The em82 end hooks: they return at once and change no register.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/em82.h"

namespace {

namespace em = game::em82;

// Fills the general registers with distinct values, calls a hook, then compares registers and one
// word of guest memory with what they held before.
class Em82EndHooksTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
  }
  void check(u32 entry) {
    for (int r = 1; r < 32; ++r) {
      // sp and ra are left out because the call itself uses them; sp is compared on its own after
      // it.
      if (r == R_SP || r == R_RA) continue;
      reg(r) = 0x1000 + r;
    }
    const u32 sp = reg(R_SP);
    psp_store_u32(0x08C00000, 0x1234);
    call(entry);
    for (int r = 1; r < 32; ++r) {
      if (r == R_SP || r == R_RA) continue;
      EXPECT_EQ(reg(r), 0x1000u + r) << r;
    }
    EXPECT_EQ(reg(R_SP), sp);
    EXPECT_EQ(psp_load_u32(0x08C00000), 0x1234u);
  }
};

TEST_F(Em82EndHooksTest, ReturnAtOnce) {
  check(em::em82_end_hook_1::address);
  check(em::em82_end_hook_2::address);
}

}  // namespace
