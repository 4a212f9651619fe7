// The sound manager tests' fixture: the main executable's entries registered, the guest stack
// below GuestTest::STACK_TOP filled with recognisable words (so a frame slot read without having
// been written, a dropped save, shows up), and every call checked to come back with the
// caller's ra (0 from GuestTest::call), which a wrongly saved return address would change.
#pragma once

#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

class SoundTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
  }
  void call(u32 address) {
    GuestTest::call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "ra not restored by 0x" << std::hex << address;
  }
};
