// The fixture of the class-0x06 set-up and update tests: a class-0x06 object (id 0x06000123)
// whose records sit 64 bytes apart from +96, and the per-variant record count of the overlay's
// data.
#pragma once

#include "game/game_sub/managed_objects/class06.h"
#include "game/game_sub/managed_objects/effect_test_fixture.h"

class Class06Test : public EffectTest {
 protected:
  static constexpr u32 RECORD0 = OBJECT + 96;

  void SetUp() override {
    EffectTest::SetUp();
    psp_store_u32(OBJECT + 32, 0x06000123);
  }
  static u32 record(u32 i) { return RECORD0 + 64 * i; }
  static void set_variant(u32 variant, u32 count) {
    psp_store_u8(OBJECT + 36, variant);
    psp_store_u16(CLASS06_RECORD_COUNTS + 2 * variant, count);
  }
};
