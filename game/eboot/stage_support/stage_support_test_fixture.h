// The fixture of the stage support tests: the main executable registered, and the guest stack
// below the entry sp filled with garbage, so a body that restores a register it never saved
// (or from the wrong slot) fails the callee-saved check or returns astray.
#pragma once

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

class StageSupportTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
  }
};
