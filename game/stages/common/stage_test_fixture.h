// The fixture of the stage tests: the main executable and one stage module registered as the
// overlay switch registers it (the slot's range cleared first), and the guest stack below the
// entry sp filled with garbage, so a body that restores a register it never saved (or from the
// wrong slot) fails the callee-saved check or returns astray.
#pragma once

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

constexpr u32 STAGE_SLOT_END = 0x09E00000;

class StageTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // Above it too: a body that reloads ra from the wrong slot picks up garbage, not zeros.
    for (u32 a = STACK_TOP - 1024; a < STACK_TOP + 64; a += 4) psp_store_u32(a, (0xCC000000u | a) + 0x11);
  }
  // Runs a guest function as the host calls guest code, and checks that the caller's ra (the
  // fixture's return point) came back too, so a body that saves or reloads ra at the wrong slot
  // fails.
  void call(u32 address) {
    GuestTest::call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "ra not restored by 0x" << std::hex << address;
  }
  // The stage module `registration` switched into the stage slot.
  void load_stage(void (*registration)()) {
    psp_unregister_range(STAGE_IMAGE_HEADER, STAGE_SLOT_END);
    register_module(registration);
  }
};
