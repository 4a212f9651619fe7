// The entry table: done counts by mode and the access check's order of tests.
#include <gtest/gtest.h>

#include "game_records/eboot/game_state.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 GAME_STATE = 0x08A80000;
constexpr u32 CHARACTER = 0x09200000;

class EntryTableTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x09a4f0c4, 0x09300000);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 3);
    // Entry k uses done bit k; every fourth entry is restricted (43 of them).
    for (u32 k = 0; k < 172; ++k) {
      psp_store_u8(COMBINE_ENTRIES + 10 * k + 6, static_cast<u8>(k));
      psp_store_u8(COMBINE_ENTRIES + 10 * k + 7, k % 4 == 0 ? 1 : 0);
    }
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x09300000u);
      EXPECT_EQ(reg(R_A1), 3u);
      reg(R_V0) = CHARACTER;
    });
    fake_fn(eb::player_skill_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A1), 160u);
      reg(R_V0) = skill;
    });
    fake_fn(eb::pouch_count_item::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 6u);
      reg(R_V0) = pouch;
    });
    fake_fn(eb::item_box_find_slot::address, [this] {
      EXPECT_EQ(reg(R_A1), 6u);
      reg(R_V0) = box;
    });
  }
  void set_done(u32 bit) {
    const u32 a = GAME_STATE + GAME_STATE_COMBINATION_KNOWN_BITS + (bit >> 3);
    psp_store_u8(a, static_cast<u8>(psp_load_u8(a) | (1u << (bit & 7))));
  }
  u32 count(u32 mode) {
    reg(R_A0) = 0x1234;
    reg(R_A1) = mode;
    call(eb::entry_done_count::address);
    return reg(R_V0);
  }
  u32 check(u32 entry, u32 box_too) {
    reg(R_A0) = 0x1234;
    reg(R_A1) = CHARACTER;
    reg(R_A2) = entry;
    reg(R_A3) = box_too;
    call(eb::entry_availability_check::address);
    return reg(R_V0);
  }
  u32 skill = 0, pouch = 0, box = 0xFFFF;
};

TEST_F(EntryTableTest, CountsByMode) {
  for (u32 mode : {0u, 1u, 2u, 3u, 0x100u}) EXPECT_EQ(count(mode), 0u) << mode;
  for (u32 b = 0; b < 172; ++b) set_done(b);
  EXPECT_EQ(count(2), 172u);
  EXPECT_EQ(count(1), 129u);
  EXPECT_EQ(count(3), 43u);
  EXPECT_EQ(count(0x100), 172u);  // a non-zero mode whose low byte is 0 counts all
  EXPECT_EQ(count(0), 129u);      // no access: as mode 1, the item box not asked
  EXPECT_EQ(calls(eb::item_box_find_slot::address), 0u);
  skill = 1;
  EXPECT_EQ(count(0), 172u);
  EXPECT_EQ(calls(eb::player_table_get::address), 11u);  // whatever the mode
}

TEST_F(EntryTableTest, SharedDoneBitCountsBoth) {
  psp_store_u8(COMBINE_ENTRIES + 10 * 5 + 6, 1);
  set_done(1);
  EXPECT_EQ(count(2), 2u);
}

TEST_F(EntryTableTest, AccessTestsInOrder) {
  EXPECT_EQ(check(COMBINE_ENTRIES + 10, 0), 1u);  // unrestricted: nothing else asked
  EXPECT_EQ(calls(eb::player_skill_list_contains::address), 0u);
  box = 2;
  EXPECT_EQ(check(COMBINE_ENTRIES, 0), 0u);  // restricted, no skill, no item, box not consulted
  EXPECT_EQ(check(0, 0), 0u);
  EXPECT_EQ(calls(eb::item_box_find_slot::address), 0u);
  EXPECT_EQ(check(0, 1), 1u);
  EXPECT_EQ(check(0, 0x101), 1u);  // a byte
  pouch = 1;
  EXPECT_EQ(check(0, 1), 1u);
  EXPECT_EQ(calls(eb::item_box_find_slot::address), 2u);
  skill = 1;
  EXPECT_EQ(check(COMBINE_ENTRIES, 1), 1u);
  EXPECT_EQ(calls(eb::pouch_count_item::address), 5u);
}

}  // namespace
