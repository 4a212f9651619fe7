// The carried-item list: filled from the saved pouch for the local player only, and drawn down by
// the part of a consumption that the pouch's surplus does not cover.
#include <gtest/gtest.h>

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/item_data_table.h"

namespace {

constexpr u32 CHARACTER = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 POUCH = 0x6AEA6;
constexpr u32 ITEM = 40;

u32 carried(u32 i) { return CHARACTER + PLAYER_CHARACTER_CARRIED_ITEMS + 4 * i; }

class CarriedItemsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 1);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_PLAYER_INDEX, 1);
    fake_fn(game::eboot::pouch_slot_ptr::address, [] {
      guest_regs.r[R_V0] = guest_regs.r[R_A0] + POUCH + 4 * guest_regs.r[R_A1];
    });
  }
  // The pouch's count of the item, as pouch_count_item answers it.
  void pouch_holds(u32 count) {
    fake_fn(game::eboot::pouch_count_item::address, [this, count] {
      EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
      asked_item = guest_regs.r[R_A1];
      guest_regs.r[R_V0] = kit::sext16(count);
    });
  }
  u32 take(u32 item, u32 count) {
    reg(R_A0) = CHARACTER;
    reg(R_A1) = item;
    reg(R_A2) = count;
    call(game::eboot::carried_item_take::address);
    return reg(R_V0);
  }
  u32 asked_item = 0;
};

TEST_F(CarriedItemsTest, RestoreCopiesAllSavedSlotsToThePouchAndToTheLocalCharacter) {
  for (u32 i = 0; i < 24; ++i) {
    psp_store_u16(GAME_STATE + GAME_STATE_SAVED_POUCH + 4 * i, i == 7 ? 0 : 100 + i);
    psp_store_u16(GAME_STATE + GAME_STATE_SAVED_POUCH + 4 * i + 2, i == 3 ? 0xFFFF : i);
    psp_store_u16(GAME_STATE + POUCH + 4 * i, 999);
    psp_store_u16(carried(i), 888);
    psp_store_u16(carried(i) + 2, 888);
  }
  psp_store_u32(GAME_STATE + POUCH + 4 * 24, 0x12345678);  // slot 24 is not touched
  for (const bool local : {false, true}) {
    SCOPED_TRACE(local);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_PLAYER_INDEX, local ? 1 : 2);
    reg(R_A0) = CHARACTER;
    call(game::eboot::pouch_restore_to_character::address);
    for (u32 i = 0; i < 24; ++i) {
      const u32 id = i == 7 ? 0 : 100 + i, count = i == 3 ? 0xFFFF : i;
      EXPECT_EQ(psp_load_u16(GAME_STATE + POUCH + 4 * i), id) << i;
      EXPECT_EQ(psp_load_u16(GAME_STATE + POUCH + 4 * i + 2), count) << i;
      EXPECT_EQ(psp_load_u16(carried(i)), local ? id : 888) << i;
      EXPECT_EQ(psp_load_u16(carried(i) + 2), local ? count : 888) << i;
    }
    EXPECT_EQ(psp_load_u32(GAME_STATE + POUCH + 4 * 24), 0x12345678u);
    EXPECT_EQ(psp_load_u16(carried(24)), 0u);
  }
  EXPECT_EQ(calls(game::eboot::pouch_slot_ptr::address), 96u);
}

TEST_F(CarriedItemsTest, TakeDrawsOnlyWhatThePouchSurplusDoesNotCover) {
  struct Case {
    u32 carried, pouch, take;  // take as a 16-bit count, 0 or negative
    u32 result, carried_after, id_after;
  } const cases[] = {
      {3, 5, 0xFFFF, 5, 3, ITEM},      // surplus 2 covers 1
      {3, 5, 0xFFFE, 5, 3, ITEM},      // surplus 2 covers 2 exactly
      {3, 5, 0xFFFC, 1, 1, ITEM},      // 4: 2 from the surplus, 2 from the list
      {3, 5, 0xFFFB, 4, 0, 0},         // 5: the pair empties
      {3, 3, 0xFFFE, 1, 1, ITEM},      // no surplus
      {3, 3, 0, 1, 3, ITEM},           // nothing to take, pair still holds units
      {3, 2, 0xFFFD, 4, 0, 0},         // the pouch holds less than the list
      {3, 0, 0xFFFF, 1, 2, ITEM},      // carried but gone from the pouch
      {3, 3, 0xFFF0, 4, 0, 0},         // more than carried: emptied
      {3, 3, 0x1FFFF, 1, 2, ITEM},     // only 16 bits of the count count
      {1, 4, 0xFFFF, 5, 1, ITEM},      // covered, whatever the pouch holds
      {1, 0, 0xFFFF, 4, 0, 0},
      {0, 2, 0xFFFF, 5, 0, ITEM},      // a pair with no units left: the pouch covers it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.carried << " " << c.pouch << " " << c.take);
    psp_store_u16(carried(4), ITEM);
    psp_store_u16(carried(4) + 2, c.carried);
    psp_store_u16(carried(9), ITEM);  // a later pair is not touched
    psp_store_u16(carried(9) + 2, 7);
    pouch_holds(c.pouch);
    EXPECT_EQ(take(ITEM | 0x50000, c.take), c.result);
    EXPECT_EQ(asked_item, ITEM);
    EXPECT_EQ(psp_load_u16(carried(4)), c.id_after);
    EXPECT_EQ(psp_load_u16(carried(4) + 2), c.carried_after);
    EXPECT_EQ(psp_load_u16(carried(9) + 2), 7u);
  }
}

TEST_F(CarriedItemsTest, TakeDoesNothingOutsideItsCase) {
  psp_store_u16(carried(0), ITEM);
  psp_store_u16(carried(0) + 2, 3);
  pouch_holds(3);
  EXPECT_EQ(take(ITEM, 1), 255u);  // a positive count
  EXPECT_EQ(take(ITEM, 0x7FFF), 255u);
  psp_store_u16(CHARACTER + PLAYER_CHARACTER_PLAYER_INDEX, 0);
  EXPECT_EQ(take(ITEM, 0xFFFF), 255u);  // not the local player
  psp_store_u16(CHARACTER + PLAYER_CHARACTER_PLAYER_INDEX, 1);
  psp_store_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * ITEM + ITEM_DATA_TABLE_STACK_LIMIT, 255);
  EXPECT_EQ(take(ITEM, 0xFFFF), 255u);  // never counted
  EXPECT_EQ(calls(game::eboot::pouch_count_item::address), 0u);
  psp_store_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * ITEM + ITEM_DATA_TABLE_STACK_LIMIT, 254);
  EXPECT_EQ(psp_load_u16(carried(0) + 2), 3u);
  pouch_holds(0);
  EXPECT_EQ(take(41, 0xFFFF), 255u);  // neither carried nor in the pouch
  EXPECT_EQ(take(ITEM, 0xFFFF), 1u);
  EXPECT_EQ(psp_load_u16(carried(0) + 2), 2u);
}

TEST_F(CarriedItemsTest, TakeOfAnItemNotCarriedChangesNothing) {
  pouch_holds(2);
  psp_store_u16(carried(0), 41);
  psp_store_u16(carried(0) + 2, 3);
  EXPECT_EQ(take(ITEM, 0xFFFD), 255u);  // the pouch's 2 do not cover 3
  EXPECT_EQ(psp_load_u16(carried(0) + 2), 3u);
}

}  // namespace
