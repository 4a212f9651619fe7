// The em75 overlay's empty routine.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/em75.h"

namespace {

namespace em = game::em75;

class SmallEntriesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
  }
};

// The argument and result registers hold marks before the call, so a stray write to either would
// show. Both must come back unchanged.
TEST_F(SmallEntriesTest, NoopChangesNothing) {
  reg(R_A0) = 0x1234;
  reg(R_V0) = 0x5678;
  call(em::em75_noop::address);
  EXPECT_EQ(reg(R_A0), 0x1234u);
  EXPECT_EQ(reg(R_V0), 0x5678u);
}

}  // namespace
