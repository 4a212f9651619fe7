// The fixture of the task core's tests: the overlay and the main executable registered, the guest
// stack below the start filled with a pattern so that a frame slot read before it is written (a
// lost save) stands out, and run(), a call that also checks ra came back (a lost restore).
#pragma once

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

class TaskCoreTest : public GuestTest {
 protected:
  static constexpr u32 STACK_PATTERN = 0x0BADF00C;
  static constexpr u32 STACK_POISONED_BYTES = 0x400;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_task::kit_register_module);
    for (u32 a = STACK_TOP - STACK_POISONED_BYTES; a < STACK_TOP; a += 4) psp_store_u32(a, STACK_PATTERN);
    stack_fill(STACK_PATTERN);  // call() fills with the same
  }
  void run(u32 address) {
    call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "ra not restored by 0x" << std::hex << address;
  }
};
