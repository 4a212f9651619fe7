// The fixture of the class-0x04 tests: a class-0x04 object (id 0x04000123) whose elements sit
// 96 bytes apart from +96, and the per-variant element count of the overlay's data.
#pragma once

#include "game/game_sub/managed_objects/effect_test_fixture.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class04.h"
#include "game_records/game_sub/managed_class04_element.h"

class Class04Test : public EffectTest {
 protected:
  static constexpr u32 ELEMENT0 = OBJECT + 96;

  void SetUp() override {
    EffectTest::SetUp();
    psp_store_u32(OBJECT + 32, 0x04000123);
  }
  static u32 element(u32 i) { return ELEMENT0 + 96 * i; }
  static void set_variant(u32 variant, u32 count) {
    psp_store_u8(OBJECT + 36, variant);
    psp_store_u16(CLASS04_ELEMENT_COUNTS + 2 * variant, count);
  }
};
