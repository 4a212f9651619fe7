// Stepping the second selected pouch slot over marked items, and the saved pouch copy.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Walks pouch_next_flagged_slot over a pouch in guest memory and checks the two routines that copy
// the pouch to and from its saved place. The faked pouch_slot_ptr returns a slot's address and
// logs the slot number, so tested shows the order and number of the steps as well as where they
// wrap. SetUp prepares a local character and two items, one with the stop flag and one without;
// each test then fills the slots it needs.
constexpr u32 CHARACTER = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;

u32 slot(u32 s) { return GAME_STATE + 0x6AEA6 + 4 * s; }

class PouchSteppingTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u8(GAME_STATE + 40, 1);
    // Together with the byte at 40 this makes the character pass as the local player's; a later
    // test stores 0x101 here and the routine then answers 0.
    psp_store_u16(CHARACTER + 486, 1);
    fake_logged(eb::pouch_slot_ptr::address, "", [this] {
      EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
      guest_regs.r[R_V0] = slot(guest_regs.r[R_A1]);
    });
    tested.bind(call_log, eb::pouch_slot_ptr::address, 1);
    // Item 5 carries the stop flag, item 6 other flags only.
    psp_store_u8(ITEM_DATA_TABLE + 24 * 5 + 1, 0x3);
    // 0xFE sets each bit except bit 0, so a test of the wrong bit would stop on item 6.
    psp_store_u8(ITEM_DATA_TABLE + 24 * 6 + 1, 0xFE);
  }
  u32 step(u32 start, u32 direction) {
    tested.clear();
    reg(R_A0) = CHARACTER;
    reg(R_A1) = start;
    reg(R_A2) = direction;
    call(eb::pouch_next_flagged_slot::address);
    return reg(R_V0);
  }
  static void put(u32 s, u32 id, u32 count) {
    psp_store_u16(slot(s), id);
    psp_store_u16(slot(s) + 2, count);
  }
  callee_arg_list tested;
};

TEST_F(PouchSteppingTest, StepsForwardAndBackwardWithWrap) {
  put(3, 5, 1);
  put(10, 5, 0);       // the count is not looked at
  put(11, 6, 9);
  put(20, 5, 0xFFFF);
  struct Case { u32 start, direction, want, tests; };
  // Forward from 3, slots 4 to 10 are tested, which is 7; from 23 the walk wraps through 0, 1, 2
  // and 3, which is 4. Only the low byte of the direction counts, so 0x100 steps forward and 0x2
  // steps back.
  const Case cases[] = {
      {3, 0, 10, 7},  {10, 0, 20, 10}, {20, 0, 3, 7},   {23, 0, 3, 4},
      {3, 1, 20, 7},  {3, 0x100, 10, 7}, {0, 0x2, 20, 4}, {0x10003, 0, 10, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(step(c.start, c.direction), c.want) << c.start << " " << c.direction;
    EXPECT_EQ(tested.size(), c.tests) << c.start;
  }
  step(23, 0);
  EXPECT_EQ(tested.front(), 0u);
  step(0, 1);
  EXPECT_EQ(tested.front(), 23u);
}

TEST_F(PouchSteppingTest, TheStartSlotIsTestedLastAndNothingMarkedGivesZero) {
  put(7, 5, 1);
  // The walk begins one slot past the start, so the start itself is the 24th and last test.
  EXPECT_EQ(step(7, 0), 7u);
  EXPECT_EQ(tested.size(), 24u);
  EXPECT_EQ(step(7, 1), 7u);
  EXPECT_EQ(tested.size(), 24u);
  put(7, 6, 1);
  EXPECT_EQ(step(7, 0), 0u);
  EXPECT_EQ(tested.size(), 24u);
  EXPECT_EQ(step(5, 1), 0u);
  EXPECT_EQ(tested.size(), 24u);
}

TEST_F(PouchSteppingTest, NoSelectionAndOtherPlayersCharacters) {
  put(7, 5, 1);
  EXPECT_EQ(step(255, 0), 255u);
  EXPECT_EQ(step(24, 1), 24u);
  // The range test looks at the low half, 0x5678, but the answer is the whole word as given.
  EXPECT_EQ(step(0x12345678, 0), 0x12345678u);
  EXPECT_TRUE(tested.empty());
  psp_store_u16(CHARACTER + 486, 0x101);
  EXPECT_EQ(step(3, 0), 0u);
  // The local player test comes before the range test, so even 255 gives 0 here.
  EXPECT_EQ(step(255, 0), 0u);
  EXPECT_TRUE(tested.empty());
}

TEST_F(PouchSteppingTest, SaveAndLoadCopyTheFirst24Slots) {
  callee_words copies;
  fake_logged(eb::memcpy::address);
  copies.bind(call_log, eb::memcpy::address, 3);
  call(eb::pouch_save_copy::address);
  call(eb::pouch_load_copy::address);
  // 24 slots of 4 bytes make 96; the two calls differ only in which side is the destination.
  EXPECT_EQ(copies, (std::vector<std::vector<u32>>{{GAME_STATE + 0x43C8, slot(0), 96},
                                                   {slot(0), GAME_STATE + 0x43C8, 96}}));
  EXPECT_EQ(tested, (std::vector<u32>{0, 0}));
}

}  // namespace
