// The item trade checks: money, half price, the registered id ranges and the quantity rules of
// the three trade modes.
#include <gtest/gtest.h>

#include <vector>

#include "game/lobby_task/lobby_scene/item_screen_test_fixture.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// SetUp gives these two ids the same price but different stack-limit bytes, 99 and 255. Only the
// box mode reads that byte to pick the single-piece rules; the pouch mode picks them when the room
// answer is 255, so the pouch tests must set both to agree.
constexpr u32 ID = 77, SINGLE = 78;

// Runs the real checks against the fixture's memory and fakes only the four storage queries, whose
// answers are the fields below. A test sets those fields, the mode and the money before each call.
class TradeChecksTest : public ItemScreenTest {
 protected:
  void SetUp() override {
    ItemScreenTest::SetUp();
    psp_store_u8(item(SINGLE) + ITEM_DATA_TABLE_STACK_LIMIT, 255);
    psp_store_u8(item(ID) + ITEM_DATA_TABLE_STACK_LIMIT, 99);
    psp_store_u32(item(ID) + ITEM_DATA_TABLE_BUY_PRICE, 100);
    psp_store_u32(item(SINGLE) + ITEM_DATA_TABLE_BUY_PRICE, 100);
    // Kind 1 keeps the full price at any grade; tests of the half price store 4 themselves.
    psp_store_u8(VENDOR + GAME_ACTOR_VENDOR_KIND, 1);
    // Each field is bound by reference, so a later assignment to it changes the answer without
    // registering the fake again.
    answer(eb::saved_pouch_room::address, room);
    answer(eb::saved_pouch_count::address, held);
    answer(eb::item_store_first_count::address, box_count);
    answer(eb::item_store_room_capped::address, box_room);
  }
  // A storage query: a0 the item-storage object, a1 the id; answers *value.
  void answer(u32 address, u32& value) {
    // The capture refers to the fixture field, not to the parameter, so it stays valid after this
    // function returns.
    fake_fn(address, [this, &value] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_LT(reg(R_A1), 0x10000u);  // the id, not the caller's a1
      asked.push_back(reg(R_A1));
      reg(R_V0) = value;
    });
  }
  // The junk upper half checks the id mask: 77 arrives as 0x0ABC004D and must be cut to 0x004D
  // before the table lookup and the pouch compare.
  u32 allowed(u32 id, u32 quantity) { return run(lt::item_qty_allowed::address, 0xABC0000 | id, quantity); }
  u32 room = 0, held = 0, box_count = 0, box_room = 0;
  std::vector<u32> asked;
};

TEST_F(TradeChecksTest, MoneyAndIdTests) {
  // The last row needs the unsigned compare: read as signed, 0x80000000 is negative and any
  // balance would cover it.
  const struct {
    u32 money, amount, covered;
  } money_cases[] = {{100, 0, 1}, {100, 100, 1}, {100, 101, 0}, {0, 0, 1}, {9999999, 0x80000000, 0}};
  for (const auto& c : money_cases) {
    set_money(c.money);
    EXPECT_EQ(run(lt::player_value_at_least::address, c.amount), c.covered) << c.amount;
  }
  const struct {
    u32 id, in_range, pair;
  } id_cases[] = {{828, 0, 0}, {829, 0, 1}, {830, 0, 1}, {831, 1, 0}, {845, 1, 0}, {859, 1, 0},
                  {860, 0, 0}, {0x10000 + 829, 0, 1}, {0x10000 + 831, 1, 0}, {0xFFFF0000 + 859, 1, 0}};
  for (const auto& c : id_cases) {
    EXPECT_EQ(run(lt::id_in_831_859::address, c.id), c.in_range) << c.id;
    EXPECT_EQ(run(lt::id_is_829_or_830::address, c.id), c.pair) << c.id;
  }
}

TEST_F(TradeChecksTest, HalfPriceOnlyForVendorFourAtGradesThreeAndFour) {
  // The byte store keeps only the low byte of 0x104, so that row is vendor kind 4 again.
  const struct {
    u32 kind, grade, half;
  } cases[] = {{4, 3, 1}, {4, 4, 1}, {4, 2, 0}, {4, 5, 0}, {1, 3, 0}, {18, 4, 0}, {0x104, 3, 1}};
  for (const auto& c : cases) {
    psp_store_u8(VENDOR + GAME_ACTOR_VENDOR_KIND, c.kind);
    psp_store_u8(STATE + GAME_STATE_PROGRESS_GRADE, c.grade);
    EXPECT_EQ(run(lt::item_half_price::address), c.half) << c.kind << " " << c.grade;
  }
}

TEST_F(TradeChecksTest, AffordabilityMultipliesTheSignedQuantity) {
  psp_store_u32(item(ID) + ITEM_DATA_TABLE_BUY_PRICE, 101);
  // Halving comes before multiplying: 303 >> 1 would be 151 and the first row's 150 would fall
  // short. The quantity is sign-extended from 16 bits here, so 0xFF costs 255 x 101 = 25755.
  const struct {
    u32 kind, money, quantity, affordable;
  } cases[] = {
      {4, 150, 3, 1}, {4, 149, 3, 0},             // half price: 101 >> 1 = 50, x 3
      {1, 303, 3, 1}, {1, 302, 3, 0},
      {1, 9999999, 0xFFFFFFFF, 0},                 // -1 x 101 reads as a huge amount
      {1, 9999999, 0xFF, 1},                       // a halfword of 255, not a byte
      {1, 0, 0, 1},
  };
  psp_store_u8(STATE + GAME_STATE_PROGRESS_GRADE, 3);
  for (const auto& c : cases) {
    psp_store_u8(VENDOR + GAME_ACTOR_VENDOR_KIND, c.kind);
    set_money(c.money);
    EXPECT_EQ(run(lt::item_price_affordable::address, 0x10000 | ID, c.quantity), c.affordable)
        << c.money << " " << c.quantity;
  }
  // At price 0 the product is 0 even for -1, so an empty purse covers it.
  psp_store_u32(item(ID) + ITEM_DATA_TABLE_BUY_PRICE, 0);
  set_money(0);
  EXPECT_EQ(run(lt::item_price_affordable::address, ID, 0xFFFFFFFF), 1u);
}

TEST_F(TradeChecksTest, BuyingIntoThePouchAsksRoomThenMoney) {
  set_mode(0);
  // The room is sign-extended from 16 bits, which makes 0xFFFF and 0xFFFFFFFF the same no-room
  // answer. The held count is masked to 16 bits, so 0x10000 counts as none held.
  const struct {
    u32 id, room, held, money, quantity, allowed;
  } cases[] = {
      {ID, 0xFFFF, 0, 10000, 1, 0},       // no pair for it
      {ID, 0xFFFFFFFF, 0, 10000, 1, 0},
      {ID, 5, 0, 10000, 5, 1},
      {ID, 5, 0, 10000, 6, 0},            // more than the room
      {ID, 5, 0, 499, 5, 0},              // the money test comes last
      {ID, 5, 0, 10000, 0xFF, 0},         // -1 passes the room, fails the money
      {SINGLE, 255, 0, 10000, 1, 1},
      {SINGLE, 255, 1, 10000, 1, 0},      // already held
      {SINGLE, 255, 0x10000, 10000, 1, 1},
      {SINGLE, 255, 0, 10000, 2, 0},
      {SINGLE, 255, 0, 99, 1, 0},
  };
  for (const auto& c : cases) {
    room = c.room;
    held = c.held;
    set_money(c.money);
    EXPECT_EQ(allowed(c.id, c.quantity), c.allowed) << c.id << " " << c.room << " " << c.quantity;
  }
}

// The money test of a quantity sees the screen: the half-price vendor's price is halved.
TEST_F(TradeChecksTest, QuantityMoneyTestTakesTheHalfPrice) {
  psp_store_u8(VENDOR + GAME_ACTOR_VENDOR_KIND, 4);
  psp_store_u8(STATE + GAME_STATE_PROGRESS_GRADE, 3);
  set_money(250);  // 5 x 100 / 2
  room = 10;
  set_mode(0);
  EXPECT_EQ(allowed(ID, 5), 1u);
  box_room = 10;
  set_mode(2);
  EXPECT_EQ(allowed(ID, 5), 1u);
  // The full price is 500 again, so the same 250 no longer covers the purchase.
  psp_store_u8(STATE + GAME_STATE_PROGRESS_GRADE, 2);
  EXPECT_EQ(allowed(ID, 5), 0u);
}

TEST_F(TradeChecksTest, SellingWalksEveryPairOfThePouchCopy) {
  set_mode(1);
  // An empty purse shows that selling skips the money test.
  set_money(0);
  pouch_pair(3, ID, 2);
  pouch_pair(9, ID, 7);      // a later pair with the same id is tried too
  pouch_pair(23, SINGLE, 255);
  pouch_pair(4, 500, 0xFFFF);
  // Pairs are tried one by one and never summed: 8 is refused although 2 + 7 are held. Counts and
  // quantities compare as signed, so 500's count is -1, which admits a quantity of -1 but not 0.
  const struct {
    u32 id, quantity, allowed;
  } cases[] = {{ID, 2, 1},    {ID, 7, 1}, {ID, 8, 0},     {ID, 0xFF, 1}, {SINGLE, 1, 1},
               {SINGLE, 0, 1}, {SINGLE, 2, 0}, {500, 0xFF, 1}, {500, 0, 0},   {99, 1, 0}};
  for (const auto& c : cases) EXPECT_EQ(allowed(c.id, c.quantity), c.allowed) << c.id << " " << c.quantity;
  pouch_pair(0, 501, 5);  // the first pair counts too
  EXPECT_EQ(allowed(501, 5), 1u);
  pouch_pair(24, 99, 9);  // beyond the 24 pairs
  EXPECT_EQ(allowed(99, 1), 0u);
  // Selling reads the pouch pairs directly and makes no storage query.
  EXPECT_TRUE(asked.empty());
}

TEST_F(TradeChecksTest, BuyingIntoTheItemBoxAsksItsRoom) {
  set_mode(2);
  // With room 0 and quantity 0 the room is not below the quantity, so only the separate test for a
  // room under 1 refuses it. 0x1FFFF is cut to 0xFFFF and reads as -1.
  const struct {
    u32 id, count, room, money, quantity, allowed;
  } cases[] = {
      {ID, 0, 10, 10000, 10, 1},
      {ID, 0, 10, 10000, 11, 0},
      {ID, 0, 0, 10000, 0, 0},          // no room at all
      {ID, 0, 0xFFFF, 10000, 0xFF, 0},
      {ID, 0, 0xFFFF, 10000, 1, 0},     // the room is a signed halfword: -1
      {ID, 0, 0x1FFFF, 10000, 1, 0},
      {ID, 0, 10, 999, 10, 0},
      {SINGLE, 0, 1, 10000, 1, 1},
      {SINGLE, 1, 1, 10000, 1, 0},      // already in the box
      {SINGLE, 0, 0, 10000, 1, 0},
      {SINGLE, 0, 0x10000, 10000, 1, 0},
      {SINGLE, 0, 1, 10000, 2, 0},
      {SINGLE, 0, 1, 99, 1, 0},
  };
  for (const auto& c : cases) {
    box_count = c.count;
    box_room = c.room;
    set_money(c.money);
    EXPECT_EQ(allowed(c.id, c.quantity), c.allowed) << c.id << " " << c.room << " " << c.quantity;
  }
  // Mode 3 matches none of the three trade modes. Money and room are ample, so the mode alone
  // causes the refusal, before any query.
  set_mode(3);
  set_money(10000);
  box_room = 10;
  // Drops the ids recorded by the rows above, which would make the emptiness check fail.
  asked.clear();
  EXPECT_EQ(allowed(ID, 1), 0u);
  EXPECT_TRUE(asked.empty());
}

}  // namespace
