// The saved pouch list: add with its result codes and limits, count, room, slot clear, the
// obtained mark's tail jump, and the fixed set of ids.
#include <gtest/gtest.h>

#include "game_records/eboot/game_state.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Exercises the 24-slot list in guest memory through the real add, count, room and clear routines,
// so an add also runs the count search, the slot clear and the obtained mark it calls. Only the
// final bit set is faked, with a working version whose effect obtained() can read back. SetUp must
// store the game state pointer and the stack limits first, since both are read on each add.
constexpr u32 GAME_STATE = 0x08A80000;
constexpr u32 POUCH = GAME_STATE + GAME_STATE_SAVED_POUCH;

class PouchTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    limit(7, 10);
    limit(9, 10);
    limit(20, 255);
    // The item code's bit set, as it behaves.
    fake_fn(eb::item_obtained_bit_set::address, [this] {
      const u32 id = reg(R_A1) & 0xFFFF;
      const u32 w = GAME_STATE + GAME_STATE_OBTAINED_BITS + 4 * (id >> 5);
      // The word index is id / 32 and the bit is id % 32, the same split obtained() uses.
      psp_store_u32(w, psp_load_u32(w) | (1u << (reg(R_A1) & 31)));
    });
  }
  // The limit is byte 3 of the item's 24-byte record, so 255 is the largest value it can hold.
  static void limit(u32 item, u32 value) { psp_store_u8(0x0899d198 + 24 * item + 3, static_cast<u8>(value)); }
  u32 add(u32 item, s32 amount) {
    reg(R_A0) = 0x08A62C50;
    reg(R_A1) = item;
    reg(R_A2) = static_cast<u32>(amount);
    call(eb::saved_pouch_add::address);
    return reg(R_V0);
  }
  u32 ask(u32 function, u32 a1) {
    reg(R_A1) = a1;
    call(function);
    return reg(R_V0);
  }
  static u32 item(u32 slot) { return psp_load_u16(POUCH + 4 * slot); }
  // Counts are signed halfwords, so a negative one would show as such and not as a large number.
  static s32 count(u32 slot) { return static_cast<s16>(psp_load_u16(POUCH + 4 * slot + 2)); }
  static bool obtained(u32 id) {
    return (psp_load_u32(GAME_STATE + GAME_STATE_OBTAINED_BITS + 4 * (id >> 5)) >> (id & 31)) & 1;
  }
};

TEST_F(PouchTest, AddFillsCutsAndEmpties) {
  psp_store_u16(POUCH + 4, 9);  // slot 1 holds item 9 already
  psp_store_u16(POUCH + 6, 2);
  EXPECT_EQ(add(7, 3), 0u);  // takes slot 0, the first empty one
  EXPECT_EQ(item(0), 7u);
  EXPECT_EQ(count(0), 3);
  EXPECT_TRUE(obtained(7));
  // 3 + 9 = 12 is over the limit of 10, so the count is cut and the code is 2. The next gain finds
  // the stack already full and gets 3.
  EXPECT_EQ(add(7, 9), 2u);
  EXPECT_EQ(count(0), 10);
  EXPECT_EQ(add(7, 1), 3u);
  EXPECT_EQ(count(0), 10);
  // A zero amount is no gain, so the full stack skips the at-limit case and reports a plain
  // change.
  EXPECT_EQ(add(7, 0), 1u);
  EXPECT_EQ(add(7, -4), 1u);
  EXPECT_EQ(count(0), 6);
  EXPECT_EQ(add(7, -6), 4u);
  EXPECT_EQ(item(0), 0u);
  EXPECT_EQ(count(0), 0);
  EXPECT_EQ(ask(eb::saved_pouch_count::address, 7), 0u);
  // Item 7 is gone but slot 0 is free, so the room is its whole limit.
  EXPECT_EQ(ask(eb::saved_pouch_room::address, 7), 10u);
  EXPECT_EQ(add(9, -1), 1u);  // slot 1 found past the empty slot 0
  EXPECT_EQ(count(1), 1);
  // A count above the limit (a lowered limit) is set back to it by any gain.
  psp_store_u16(POUCH + 6, 14);
  EXPECT_EQ(add(9, 1), 3u);
  EXPECT_EQ(count(1), 10);
}

TEST_F(PouchTest, NewItemsAreCutAndRefused) {
  // A new slot takes the smaller of amount and limit, yet still reports 0: the cut code is only
  // for items already held.
  EXPECT_EQ(add(7, 15), 0u);
  EXPECT_EQ(count(0), 10);
  // An item not held can't be started with zero or a negative amount, and a refusal skips the
  // obtained mark.
  EXPECT_EQ(add(9, 0), 5u);
  EXPECT_EQ(add(9, -2), 5u);
  EXPECT_FALSE(obtained(9));
  // Fills slots 1 to 23 with ids 101 to 123; slot 0 keeps item 7, so no slot is free.
  for (u32 s = 1; s < 24; ++s) psp_store_u16(POUCH + 4 * s, static_cast<u16>(100 + s));
  EXPECT_EQ(add(9, 1), 5u);  // full
  EXPECT_EQ(ask(eb::saved_pouch_room::address, 9), 0xFFFFFFFFu);
  EXPECT_EQ(ask(eb::saved_pouch_room::address, 7), 0u);  // held at the limit
}

TEST_F(PouchTest, LimitOf255IsAlwaysFull) {
  // With a limit of 255 the amount passed in is replaced by 255, so even -5 acts as a gain and the
  // slot starts full.
  EXPECT_EQ(add(20, -5), 0u);
  EXPECT_EQ(count(0), 255);
  EXPECT_EQ(add(20, -5), 3u);
  EXPECT_EQ(count(0), 255);
  // Room answers 255 for such an item even while it is held, instead of limit minus count, which
  // would be 0.
  EXPECT_EQ(ask(eb::saved_pouch_room::address, 20), 255u);
  EXPECT_EQ(ask(eb::saved_pouch_count::address, 0x10000 + 20), 255u);
}

TEST_F(PouchTest, SlotClearAndObtainedMark) {
  psp_store_u16(POUCH + 4 * 5, 7);
  psp_store_u16(POUCH + 4 * 5 + 2, 4);
  // The order counts: slot 5 is emptied by the first call and found empty by the second. 0xFFFF is
  // -1 as a signed halfword and is out of range like 24.
  const u32 CASES[][2] = {{24, 2}, {0xFFFF, 2}, {5, 1}, {5, 0}, {0, 0}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(ask(eb::saved_pouch_slot_clear::address, c[0]), c[1]);
  }
  EXPECT_EQ(item(5), 0u);
  EXPECT_EQ(count(5), 0);
  reg(R_A1) = 1260;
  call(eb::item_obtained_mark::address);
  // 1260 = 39 * 32 + 12, hence word 39, bit 12.
  EXPECT_EQ(psp_load_u32(GAME_STATE + GAME_STATE_OBTAINED_BITS + 4 * 39), 1u << 12);
}

TEST_F(PouchTest, FixedSetOfIds) {
  // Covers both ends of each range and the ids just outside; the last case shows that the upper 16
  // bits are dropped.
  const u32 CASES[][2] = {{874, 874},   {875, 0xFFFFFFFF}, {876, 876},         {881, 881},
                          {882, 0xFFFFFFFF}, {1115, 0xFFFFFFFF}, {1116, 1116}, {1139, 1139},
                          {1140, 0xFFFFFFFF}, {0x10000 + 1116, 1116}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(ask(eb::item_id_in_fixed_set::address, c[0]), c[1]);
  }
}

}  // namespace
