/*
 * Drives the power callback slots through the firmware calls and reads the table back with
 * power_slot_uid. Registering checks the callback uid first, then either searches for a free slot
 * (slot -1) or takes the one named. The table is static and outlives a test, so the fixture clears
 * it before each one.
 */
#include "host/kernel/power.h"

#include <gtest/gtest.h>

#include "host/core/hle/firmware_imports.h"
#include "host/kernel/kernel_test_support.h"

namespace {

using namespace kernel_test;

constexpr u32 HANDLER = 0x08900400;

class Power : public KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    power_init();
    power_register();
  }
  // Makes a real callback, since registration refuses a uid that callback_exists doesn't know. The
  // handler body stays empty because no power event ever runs it.
  u32 callback() {
    psp_register_function(HANDLER, [] {});
    return fw(firmware::sceKernelCreateCallback.nid, guest_string(SCRATCH, "power"), HANDLER, 0);
  }
};

TEST_F(Power, SlotMinusOneTakesTheFreeSlotsInOrder) {
  const u32 uid = callback();
  EXPECT_EQ(fw(firmware::scePowerRegisterCallback.nid, static_cast<u32>(-1), uid), 0u);
  EXPECT_EQ(fw(firmware::scePowerRegisterCallback.nid, static_cast<u32>(-1), uid), 1u);
  EXPECT_EQ(fw(firmware::scePowerUnregisterCallback.nid, 0), 0u);
  EXPECT_EQ(fw(firmware::scePowerRegisterCallback.nid, static_cast<u32>(-1), uid), 0u);  // the freed slot first
  // Slots 0 and 1 are held again, so 14 more calls fill 2 to 15. One uid may hold several slots.
  for (u32 slot = 2; slot < POWER_CALLBACK_SLOTS; ++slot) {
    EXPECT_EQ(fw(firmware::scePowerRegisterCallback.nid, static_cast<u32>(-1), uid), slot);
  }
  EXPECT_EQ(fw(firmware::scePowerRegisterCallback.nid, static_cast<u32>(-1), uid), KERR_NO_MEMORY);
}

TEST_F(Power, SlotLimitsAndUnknownCallbacks) {
  const u32 uid = callback();
  struct Case {
    const char* what;
    u32 nid, slot, uid;
    u32 result;
  };
  // The cases share one table and depend on their order: slot 15 is refused the second time
  // because the first case took it. Slot -2 arrives as 0xFFFFFFFE and fails the unsigned range
  // check; only -1 asks for a search.
  const Case CASES[] = {
      {"slot 15", firmware::scePowerRegisterCallback.nid, 15, uid, 0},
      {"slot 15 again: in use", firmware::scePowerRegisterCallback.nid, 15, uid, KERR_POWER_SLOT},
      {"slot 16", firmware::scePowerRegisterCallback.nid, 16, uid, KERR_POWER_SLOT},
      {"slot -2", firmware::scePowerRegisterCallback.nid, static_cast<u32>(-2), uid, KERR_POWER_SLOT},
      {"not a callback", firmware::scePowerRegisterCallback.nid, 3, 0xDEAD0001, KERR_UNKNOWN_OBJECT},
      {"not a callback, slot -1", firmware::scePowerRegisterCallback.nid, static_cast<u32>(-1), 0xDEAD0001, KERR_UNKNOWN_OBJECT},
      {"unregister 16", firmware::scePowerUnregisterCallback.nid, 16, 0, KERR_POWER_SLOT},
      {"unregister a free slot", firmware::scePowerUnregisterCallback.nid, 4, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fw(c.nid, c.slot, c.uid), c.result);
  }
  EXPECT_EQ(power_slot_uid(15), uid);
  EXPECT_EQ(power_slot_uid(3), 0u);  // the refused uid changed nothing
  // The unknown uid with slot -1 was turned away before the search, which would have given it slot
  // 0.
  EXPECT_EQ(power_slot_uid(0), 0u);
  EXPECT_EQ(fw(firmware::scePowerUnregisterCallback.nid, 15), 0u);
  EXPECT_EQ(power_slot_uid(15), 0u);
}

}  // namespace
