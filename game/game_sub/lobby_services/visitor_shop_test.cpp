// The lobby menu's shop: the list with its counts, refusals and leaving, the confirmation, an
// order into the first free slot with its grade, and a sale for half the price.
#include <gtest/gtest.h>

#include "game/game_sub/lobby_services/lobby_menu_test_fixture.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;


// Drives the shop step through its list, its confirmation and the resulting order or sale, one
// frame per call. The fixture points the record at visitor 4 and fills the grid in reverse, so
// that a grid position can't be mistaken for an item id. Fakes stand in for the owned-item count
// and the 64-bit shift, and check the arguments the step passes them. Each test seeds variant (0
// buys, 1 sells), sub-state and cursor, since the step keeps its progress in the record between
// frames.
class ShopTest : public LobbyMenuTest {
 protected:
  void SetUp() override {
    LobbyMenuTest::SetUp();
    psp_store_u32(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_SERVED_VISITOR, visitor(4));
    // Grid entry g holds item 35 - g.
    for (u32 g = 0; g < 36; ++g) psp_store_u8(FLAG_ORDER_TABLE + g, 35 - g);
    // The extra 0x300 above the count shows that the step uses only the low byte: with 4 owned
    // items the cursor limit must be 4, not 0x304.
    fake_fn(gs::mask_count36::address, [this] {
      EXPECT_EQ(reg(R_A2), owned_low());
      EXPECT_EQ(reg(R_A3), owned_high());
      reg(R_V0) = 0x300 | owned_count;
    });
    // Returns the mask as two words, low in v0 and high in v1. Item 35, for example, gives v0 = 0
    // and v1 = 8, so items from 32 up are found only through the high word.
    fake_fn(eb::u64_shift_left::address, [this] {
      EXPECT_EQ(reg(R_A0), 1u);
      EXPECT_EQ(reg(R_A1), 0u);
      const unsigned long long v = 1ull << reg(R_A2);
      reg(R_V0) = static_cast<u32>(v);
      reg(R_V1) = static_cast<u32>(v >> 32);
    }, {regs(R_V0, R_V1)});
  }
  u32 step(u32 pressed) { return run_handler(gs::shop_menu_step::address, pressed); }
  static u32 owned_low() { return psp_load_u32(visitor(4) + ROSTER_RECORD_OWNED_ITEMS); }
  static u32 owned_high() { return psp_load_u32(visitor(4) + ROSTER_RECORD_OWNED_ITEMS + 4); }
  // Splits the set the way the step reads it: items 0 to 31 in the first word, 32 to 35 in the
  // second.
  static void own(unsigned long long set) {
    psp_store_u32(visitor(4) + ROSTER_RECORD_OWNED_ITEMS, static_cast<u32>(set));
    psp_store_u32(visitor(4) + ROSTER_RECORD_OWNED_ITEMS + 4, static_cast<u32>(set >> 32));
  }
  static u32 points() { return psp_load_u32(visitor(4) + ROSTER_RECORD_VISITOR_POINTS); }
  // Answer of the faked count, independent of the set stored by own; a test that needs both to
  // agree must set both.
  u32 owned_count = 4;
};

TEST_F(ShopTest, TheListCountsSixPlacesOrTheOwnedItems) {
  for (const u32 variant : {0u, 1u}) {
    set(LOBBY_MENU_RECORD_VARIANT, variant);
    set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 0x10);
    set(LOBBY_MENU_RECORD_HELP_LINE, 3);
    set(LOBBY_MENU_RECORD_CURSOR, 1);
    // The cursor moves from 1 to 2 and that ends the frame, so CROSS opens no confirmation.
    EXPECT_EQ(step(UP | CROSS), 2u);
    EXPECT_EQ(row_counts(), std::vector<u32>{variant ? 4u : 6u});
    EXPECT_EQ(at(LOBBY_MENU_RECORD_CURSOR), 2u);
    // The list assigns its flags outright, so the 0x10 seeded above has to disappear.
    EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0x25u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 0xFFu);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 0u);
    EXPECT_TRUE(sounds().empty());
  }
}

TEST_F(ShopTest, CrossAsksForConfirmation) {
  // Buying: the chosen item is the grid's at (category, cursor); the cursor opens on Yes.
  set(LOBBY_MENU_RECORD_SECOND_ROW, 2);
  set(LOBBY_MENU_RECORD_CURSOR, 4);
  EXPECT_EQ(step(CROSS), 2u);
  // Category 2 and place 4 give grid entry 2 * 6 + 4 = 16, which holds item 35 - 16 = 19.
  EXPECT_EQ(at(LOBBY_MENU_RECORD_CHOSEN_ITEM), 35u - 16u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 21u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_YES_NO), 0u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 1u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0x05u);
  EXPECT_EQ(sounds(), std::vector<u32>{0});
  // Selling: the cursor opens on No.
  set(LOBBY_MENU_RECORD_SUB_STATE, 0);
  set(LOBBY_MENU_RECORD_VARIANT, 1);
  set(LOBBY_MENU_RECORD_CHOSEN_ITEM, 0);
  EXPECT_EQ(step(CROSS), 2u);
  // Selling doesn't write the chosen item; the sale later finds it from the cursor's rank among
  // the owned entries.
  EXPECT_EQ(at(LOBBY_MENU_RECORD_CHOSEN_ITEM), 0u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 23u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_YES_NO), 1u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 1u);
}

// Blocking goes by the place alone, whatever the category. The refusal comes before the item or
// the sub-state is written, so both stay 0.
TEST_F(ShopTest, BlockedPlacesAreRefused) {
  set(LOBBY_MENU_RECORD_CURSOR, 5);
  set(LOBBY_MENU_RECORD_BLOCKED_PLACES + 5, 1);
  EXPECT_EQ(step(CROSS), 2u);
  EXPECT_EQ(sounds(), std::vector<u32>{7});
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 0u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_CHOSEN_ITEM), 0u);
}

TEST_F(ShopTest, CircleGoesBackToThePicker) {
  for (const u32 variant : {0u, 1u}) {
    set(LOBBY_MENU_RECORD_VARIANT, variant);
    // CIRCLE returns before the category input is reached, so the RIGHT pressed with it turns no
    // page.
    EXPECT_EQ(step(CIRCLE | RIGHT), 3u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), 3u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0x2Du);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), variant ? 37u : 36u);
    EXPECT_TRUE(page_counts().empty());
    EXPECT_TRUE(sounds().empty());
  }
}

TEST_F(ShopTest, OnlyBuyingTurnsCategories) {
  EXPECT_EQ(step(RIGHT), 2u);
  EXPECT_EQ(page_counts(), std::vector<u32>{6});
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SECOND_ROW), 1u);
  set(LOBBY_MENU_RECORD_VARIANT, 1);
  EXPECT_EQ(step(RIGHT), 2u);
  EXPECT_TRUE(page_counts().empty());
}

// The step returns before it writes the list flags or reads the cursor, so flags and row counts
// stay as they were.
TEST_F(ShopTest, IdleAndUnknownSubStatesOnlyStay) {
  for (const u32 sub : {2u, 7u}) {
    set(LOBBY_MENU_RECORD_SUB_STATE, sub);
    EXPECT_EQ(step(CROSS), 2u);
    EXPECT_TRUE(row_counts().empty());
    EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0u);
  }
}

// A sound of 99 stands for none. The confirmation sets 0x10, and going back adds 0x20 without
// clearing it, hence 0x30; the next list frame overwrites both. LEFT is tested before RIGHT, so
// the two together on Yes do nothing.
TEST_F(ShopTest, TheConfirmationTakesCircleAndTheCursor) {
  const struct {
    u32 before, pressed, after, sound, sub, flags;
  } cases[] = {
      {0, CIRCLE, 0, 3, 0, 0x30}, {1, LEFT, 0, 1, 1, 0x10},         {0, LEFT, 0, 99, 1, 0x10},
      {0, RIGHT, 1, 1, 1, 0x10},  {0, LEFT | RIGHT, 0, 99, 1, 0x10}, {1, RIGHT, 1, 99, 1, 0x10},
      {1, CROSS, 1, 0, 0, 0x30},  // No
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " " << c.pressed);
    set(LOBBY_MENU_RECORD_SUB_STATE, 1);
    set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 0);
    set(LOBBY_MENU_RECORD_YES_NO, c.before);
    set(LOBBY_MENU_RECORD_HELP_LINE, 21);
    EXPECT_EQ(step(c.pressed), 2u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_YES_NO), c.after);
    EXPECT_EQ(sounds(), c.sound == 99 ? std::vector<u32>{} : std::vector<u32>{c.sound});
    EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), c.sub);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), c.flags);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), c.sub == 0 ? 0xFFu : 21u);
    EXPECT_TRUE(effects().empty());
  }
}

// The grade follows the price: 1 below 50, 2 below 100, else 3. A slot is free when its signed
// byte is negative, so -2 counts as well as -1, and a gap between two taken slots is filled.
// Expected slot 3 means that all three were taken.
TEST_F(ShopTest, AnOrderGoesIntoTheFirstFreeSlot) {
  const struct {
    u32 price, grade;
    s8 slots[3];
    u32 slot;
  } cases[] = {{49, 1, {-1, -1, -1}, 0}, {50, 2, {3, -1, -1}, 1}, {99, 2, {3, 4, -2}, 2},
               {100, 3, {3, -1, 5}, 1},  {7, 0, {3, 4, 5}, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price);
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u8(visitor(4) + ROSTER_RECORD_ORDER_ITEMS + i, static_cast<u8>(c.slots[i]));
      // A filler no grade can equal, so a write to the wrong slot shows up.
      psp_store_u8(visitor(4) + ROSTER_RECORD_ORDER_COUNTDOWNS + i, 0xEE);
    }
    psp_store_u32(visitor(4) + ROSTER_RECORD_VISITOR_POINTS, 40);
    psp_store_u8(ITEM_PRICES + 12, c.price);
    set(LOBBY_MENU_RECORD_CHOSEN_ITEM, 12);
    set(LOBBY_MENU_RECORD_SUB_STATE, 1);
    set(LOBBY_MENU_RECORD_YES_NO, 0);
    set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 0);
    EXPECT_EQ(step(CROSS), 2u);
    // The purchase effect is requested before the slots are searched, so it is expected once even
    // when nothing can be stored.
    ASSERT_EQ(effects().size(), 1u);
    EXPECT_EQ(effects()[0].bank, 3u);
    EXPECT_EQ(effects()[0].id, 60u);
    EXPECT_TRUE(sounds().empty());
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(psp_load_u8(visitor(4) + ROSTER_RECORD_ORDER_ITEMS + i), i == c.slot ? 12u : static_cast<u8>(c.slots[i])) << i;
      EXPECT_EQ(psp_load_u8(visitor(4) + ROSTER_RECORD_ORDER_COUNTDOWNS + i), i == c.slot ? c.grade : 0xEEu) << i;
    }
    // No lower bound: 40 - 49 wraps.
    EXPECT_EQ(points(), c.slot < 3 ? 40u - c.price : 40u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 0u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0x30u);
  }
}

// Half the price is rounded down: 100 + 7 / 2 gives 103. The total stops at 9999, so 9998 + 4 is
// cut. Items 10 and 17 are the edges of the special group and set the mark, while 9 and 18 just
// outside it don't.
TEST_F(ShopTest, ASaleRefundsHalfThePrice) {
  const struct {
    unsigned long long owned;
    u32 cursor, price, points_before, points_after;
    unsigned long long owned_after;
    u32 special;
  } cases[] = {
      // Grid order is items 35, 34, ...: the second owned entry of {35, 20, 3} is item 20.
      {(1ull << 35) | (1ull << 20) | (1ull << 3), 1, 7, 100, 103, (1ull << 35) | (1ull << 3), 0},
      {(1ull << 35) | (1ull << 20), 0, 9, 9998, 9999, 1ull << 20, 0},
      {1ull << 17, 0, 200, 0, 100, 0, 1},
      {1ull << 10, 0, 3, 5, 6, 0, 1},
      {1ull << 18, 0, 3, 5, 6, 0, 0},
      {1ull << 9, 0, 3, 5, 6, 0, 0},
      // The cursor past the owned entries: nothing sold.
      {1ull << 9, 1, 3, 5, 5, 1ull << 9, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.owned << " cursor " << c.cursor);
    own(c.owned);
    // Every other item costs 1, half of which rounds to 0, so selling the wrong entry would leave
    // the points unchanged. The differing bit of the two sets picks out the item that gets the
    // real price.
    for (u32 item = 0; item < 36; ++item) psp_store_u8(ITEM_PRICES + item, 1);
    for (u32 item = 0; item < 36; ++item)
      if ((c.owned_after ^ c.owned) >> item & 1) psp_store_u8(ITEM_PRICES + item, c.price);
    psp_store_u32(visitor(4) + ROSTER_RECORD_VISITOR_POINTS, c.points_before);
    set(LOBBY_MENU_RECORD_SPECIAL_SALE, 0);
    set(LOBBY_MENU_RECORD_VARIANT, 1);
    set(LOBBY_MENU_RECORD_SUB_STATE, 1);
    set(LOBBY_MENU_RECORD_YES_NO, 0);
    set(LOBBY_MENU_RECORD_CURSOR, c.cursor);
    set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 0x01);
    set(LOBBY_MENU_RECORD_STEP, 4);
    EXPECT_EQ(step(CROSS), 2u);
    ASSERT_EQ(effects().size(), 1u);
    EXPECT_EQ(effects()[0].id, 61u);
    EXPECT_EQ(points(), c.points_after);
    EXPECT_EQ(owned_low(), static_cast<u32>(c.owned_after));
    EXPECT_EQ(owned_high(), static_cast<u32>(c.owned_after >> 32));
    EXPECT_EQ(at(LOBBY_MENU_RECORD_SPECIAL_SALE), c.special);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), 3u);
    // Starting from 0x01, the confirmation adds 0x10 and the sale then clears it and adds 0x08.
    EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0x09u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 37u);
    // Unlike an order, a sale leaves by changing the step field and doesn't reset the sub-state.
    EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 1u);
  }
}

}  // namespace

namespace {

// The step's 64-byte frame: ra at its top word, s0 at +28, s7 at +56.
TEST_F(ShopTest, TheStepKeepsItsRegistersInItsFrame) {
  // Taken before the call because the step reuses s0 for the buttons. Sub-state 2 gives the
  // shortest way through, and the saved words can still be read below the stack top after the
  // frame is released.
  const u32 s0 = reg(R_S0), s7 = reg(R_S7);
  set(LOBBY_MENU_RECORD_SUB_STATE, 2);
  EXPECT_EQ(step(0), 2u);
  const u32 frame = GuestTest::STACK_TOP - 64;
  EXPECT_EQ(psp_load_u32(frame + 60), GuestTest::RETURN_POINT);
  EXPECT_EQ(psp_load_u32(frame + 28), s0);
  EXPECT_EQ(psp_load_u32(frame + 56), s7);
}

}  // namespace
