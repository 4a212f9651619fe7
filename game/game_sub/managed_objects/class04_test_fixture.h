// The fixture of the class-0x04 tests: a class-0x04 object and its owner in guest memory, the
// effects' random stream answered from a list (then a fixed value), and a per-variant table
// setter for the overlay's data.
#pragma once

#include <deque>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game/game_sub/records/managed_class04.h"

class Class04Test : public ManagedObjectsTest {
 protected:
  static constexpr u32 OBJECT = 0x08D00000;
  static constexpr u32 OWNER = 0x08D10000;
  static constexpr u32 WORK_AREA = 0x08D20000;
  static constexpr u32 SLOTS = 0x08D30000;
  static constexpr u32 ELEMENT0 = OBJECT + 96;

  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(OBJECT + 32, 0x04000123);
    psp_store_float(OBJECT + 60, 1.0f);
    fake_fn(game::game_sub::managed_slot_set_owner::address, [] {
      psp_store_u32(guest_regs.r[R_A0] + 36, guest_regs.r[R_A1]);
    });
    fake_fn(game::eboot::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ++random_draws;
      if (randoms.empty()) {
        reg(R_V0) = next_random;
      } else {
        reg(R_V0) = randoms.front();
        randoms.pop_front();
      }
    });
  }
  static u32 element(u32 i) { return ELEMENT0 + 96 * i; }
  static void set_variant(u32 variant, u32 count) {
    psp_store_u8(OBJECT + 36, variant);
    psp_store_u16(CLASS04_ELEMENT_COUNTS + 2 * variant, count);
  }
  static s32 s16_at(u32 address) { return static_cast<s16>(psp_load_u16(address)); }

  std::deque<u32> randoms;
  u32 next_random = 0x1234;
  u32 random_draws = 0;
};
