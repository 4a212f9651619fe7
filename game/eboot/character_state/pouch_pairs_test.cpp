// Moving pouch units into the character's item pairs within the room left for the item.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Runs pouch_item_move_to_pairs against item pairs laid out in guest memory at R, with its callees
// faked. Three fakes check the arguments they are given and answer from the fixture's limits,
// amount and held, so a test sets those and the pairs first, then calls move and reads the pairs
// back. The call that takes units out of the pouch is only logged, and gives holds its four
// arguments for comparison.
constexpr u32 R = 0x08B00000;
constexpr u32 STATE = 0x08C00000;
constexpr u32 ITEM = 77;

class PouchPairsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(0x08A62C7C, STATE);
    fake_fn(eb::slot8_entry_value_if_id::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], STATE);
      EXPECT_EQ(guest_regs.r[R_A1], ITEM);
      EXPECT_LT(guest_regs.r[R_A2], 2u);   // the two limit entries only
      guest_regs.r[R_V0] = limits[guest_regs.r[R_A2]];
    });
    fake_fn(eb::entry_item_amount_get::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], STATE);
      EXPECT_EQ(guest_regs.r[R_A1], ITEM);
      guest_regs.r[R_V0] = amount;
    });
    fake_fn(eb::lookup_id_in_four_pairs::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], STATE);
      EXPECT_EQ(guest_regs.r[R_A1], ITEM);
      EXPECT_EQ(guest_regs.r[R_A2], 1u);
      guest_regs.r[R_V0] = held;
    });
    fake_logged(eb::item_give_local::address);
    gives.bind(call_log, eb::item_give_local::address, 4);
  }
  u32 move(u32 count) {
    reg(R_A0) = R;
    // The extra 0x10000 shows that only the low 16 bits of a1 count: the fakes still expect plain
    // 77.
    reg(R_A1) = 0x10000 + ITEM;
    reg(R_A2) = count;
    call(eb::pouch_item_move_to_pairs::address);
    return reg(R_V0);
  }
  static void pair(u32 i, u32 id, u32 count) {
    psp_store_u16(R + 1346 + 4 * i, id);
    psp_store_u16(R + 1348 + 4 * i, count);
  }
  static u32 pair_id(u32 i) { return psp_load_u16(R + 1346 + 4 * i); }
  static u32 pair_count(u32 i) { return psp_load_u16(R + 1348 + 4 * i); }
  // 0xFFFFFFFF reads as -1, which makes the routine skip that entry, so by default there is no
  // room and a test must set a limit before anything moves.
  std::map<u32, u32> limits = {{0, 0xFFFFFFFF}, {1, 0xFFFFFFFF}};
  u32 amount = 0, held = 0;
  callee_words gives;
};

TEST_F(PouchPairsTest, MovesIntoTheHeldPairWithinTheRoom) {
  limits[0] = 5;
  amount = 3;
  held = 4;
  pair(0, 12, 1);
  pair(1, ITEM, 6);
  // The room is 5 - 3 = 2, less than the 10 asked for, so pair 1 goes from 6 to 8 and the logged
  // amount is -2, 0xFFFFFFFE.
  EXPECT_EQ(move(10), 2u);
  EXPECT_EQ(pair_count(1), 8u);
  EXPECT_EQ(pair_count(0), 1u);
  EXPECT_EQ(gives, (std::vector<std::vector<u32>>{{R, ITEM, 0xFFFFFFFE, 0}}));
}

TEST_F(PouchPairsTest, TheLargerRoomOfTheTwoLimitsAndTheCount) {
  struct Case { u32 lim0, lim1, amount, count, want; };
  const Case cases[] = {
      {5, 9, 3, 100, 6}, {9, 5, 3, 100, 6}, {9, 5, 3, 4, 4}, {9, 5, 3, 6, 6},
      {0xFFFFFFFF, 4, 3, 100, 1}, {2, 3, 3, 100, 0}, {0xFFFFFFFF, 0xFFFFFFFF, 0, 100, 0},
      {0, 0, 0xFFFFFFFF, 100, 1},   // 0 - (-1)
      {0x7FFF, 0, 0xFFFF8000, 100, 0},   // 0x7FFF + 0x8000 wraps as s16 to -1
  };
  for (const Case& c : cases) {
    gives.clear();
    // Pair 0 is emptied because the case before may have left the item there; with held at 0 the
    // search wants a free pair and would go on to pair 1.
    pair(0, 0, 0);
    limits = {{0, c.lim0}, {1, c.lim1}};
    amount = c.amount;
    held = 0;
    EXPECT_EQ(move(c.count), c.want) << c.lim0 << " " << c.lim1;
    EXPECT_EQ(gives.size(), c.want ? 1u : 0u);
    if (c.want) {
      EXPECT_EQ(pair_id(0), ITEM);
      EXPECT_EQ(pair_count(0), c.want);
    }
  }
}

TEST_F(PouchPairsTest, ANewPairTakesTheFirstFreeOne) {
  limits[1] = 200;
  pair(0, 3, 1);
  // An id of 0 alone makes a pair free; the stale count 0x55 is replaced, not added to.
  pair(1, 0, 0x55);
  pair(2, 0, 0);
  EXPECT_EQ(move(0x90), 0x90u);     // more than 127: the pair takes it as a signed byte
  EXPECT_EQ(pair_id(1), ITEM);
  EXPECT_EQ(pair_count(1), 0xFF90u);
  EXPECT_EQ(pair_id(2), 0u);
  EXPECT_EQ(gives[0][2], 0xFFFFFF70u);
}

TEST_F(PouchPairsTest, NoPairFoundMovesNothingButAnswersTheCount) {
  limits[0] = 50;
  for (u32 i = 0; i < 4; ++i) pair(i, 10 + i, 1);
  EXPECT_EQ(move(7), 7u);
  // A nonzero held sends the routine to look for the item's own pair instead of a free one.
  // Neither search succeeds here, so the answer is the low 16 bits of the count, 9 for 0x10009.
  held = 3;   // held by the local player, but not by this character
  EXPECT_EQ(move(0x10009), 9u);
  EXPECT_TRUE(gives.empty());
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(pair_count(i), 1u);
}

}  // namespace
