// The fixture of the task core's tests: the overlay and the main executable registered, and run(),
// a call that also checks ra came back (a lost restore).
#pragma once

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

class TaskCoreTest : public GuestTest {
 protected:
  // A word of the caller's frame above the stack top, where a fixture presets one.
  static constexpr u32 CALLER_WORD = 0x0BADF00C;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_task::kit_register_module);
  }
  void run(u32 address) {
    call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "ra not restored by 0x" << std::hex << address;
  }
};
