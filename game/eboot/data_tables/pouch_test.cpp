// The item pouch: slot addresses, the count of an item and the room queries over slots 0-23.
#include "game/eboot/data_tables/data_tables_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace data_tables_test;

// Checks the pouch's slot addressing, the item count and the two room queries on a pouch written
// straight into guest memory. A slot is an item id and a count, 16 bits each, and the carry limits
// come from the item table set up by the fixture. The tests fill slots 0 to 23 with an unrelated
// item and then change single slots, so each answer can be traced to a particular slot. Later
// steps in a test build on the slots left by earlier ones.
constexpr u32 POUCH = GS + 0x6AEA6;
constexpr u32 ITEM = 40, LOOSE = 41;

class PouchTest : public DataTablesTest {
 protected:
  void SetUp() override {
    DataTablesTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u8(ITEM_DATA_TABLE + 24 * ITEM + 3, 10);
    psp_store_u8(ITEM_DATA_TABLE + 24 * LOOSE + 3, 255);
    // Id 0 also marks an empty slot; a limit of its own, 7, tells a lookup of item 0 apart from
    // the other answers.
    psp_store_u8(ITEM_DATA_TABLE + 3, 7);  // item 0
  }
  static void slot(u32 s, u32 id, u32 count) {
    psp_store_u16(POUCH + 4 * s, id);
    psp_store_u16(POUCH + 4 * s + 2, count);
  }
  // Leaves slot 24 alone, since the searches stop at 23.
  static void fill(u32 id) {
    for (u32 s = 0; s < 24; ++s) slot(s, id, 1);
  }
};

TEST_F(PouchTest, SlotAddresses) {
  // The slot is compared as unsigned, so 0x80000000 and 0xFFFFFFFF count as too large and fall
  // back to slot 0, as 25 does.
  const u32 CASES[][2] = {{0, 0}, {24, 24}, {25, 0}, {1000, 0}, {3, 3}, {0x80000000, 0}, {0xFFFFFFFF, 0}};
  for (const auto& c : CASES) EXPECT_EQ(run(eb::pouch_slot_ptr::address, GS, c[0]), POUCH + 4 * c[1]) << c[0];
}

TEST_F(PouchTest, CountFirstSlotOnly) {
  fill(99);
  slot(5, ITEM, 3);
  slot(9, ITEM, 8);
  slot(24, LOOSE, 4);
  // The extra bit 16 must be ignored, as ids are compared in 16 bits. Slot 5 answers with 3; the 8
  // in slot 9 is not added.
  EXPECT_EQ(run(eb::pouch_count_item::address, GS, ITEM | 0x10000), 3u);
  EXPECT_EQ(run(eb::pouch_count_item::address, GS, LOOSE), 0u);  // slot 24 is not searched
  // Counts are signed halfwords: 0xFFFE comes back as -2.
  slot(5, ITEM, 0xFFFE);
  EXPECT_EQ(run(eb::pouch_count_item::address, GS, ITEM), 0xFFFFFFFEu);
  slot(7, 0, 6);
  EXPECT_EQ(run(eb::pouch_count_item::address, GS, 0), 6u);
}

TEST_F(PouchTest, StackRoom) {
  fill(99);
  EXPECT_EQ(run(eb::pouch_stack_room::address, GS, ITEM), 10u);  // absent: the limit, even when full
  EXPECT_EQ(run(eb::pouch_stack_room::address, GS, 0), 7u);
  EXPECT_EQ(run(eb::pouch_stack_room::address, GS, LOOSE), 255u);
  slot(4, ITEM, 4);
  slot(6, ITEM, 1);
  // 10 - 4 = 6 from slot 4; the smaller stack in slot 6 is not considered.
  EXPECT_EQ(run(eb::pouch_stack_room::address, GS, ITEM | 0x10000), 6u);
  slot(4, ITEM, 12);
  // 10 - 12 = -2, which is not clamped to 0.
  EXPECT_EQ(run(eb::pouch_stack_room::address, GS, ITEM), 0xFFFFFFFEu);
  slot(8, LOOSE, 3);
  // A limit of 255 is returned as it is, without subtracting the count of 3.
  EXPECT_EQ(run(eb::pouch_stack_room::address, GS, LOOSE), 255u);
  slot(4, 0, 0);
  slot(6, 0, 0);
  slot(24, ITEM, 2);
  // A search that reached slot 24 would give 10 - 2 = 8.
  EXPECT_EQ(run(eb::pouch_stack_room::address, GS, ITEM), 10u);
}

TEST_F(PouchTest, AddRoom) {
  fill(99);
  EXPECT_EQ(run(eb::pouch_add_room::address, GS, ITEM), 0xFFFFFFFFu);  // full
  EXPECT_EQ(run(eb::pouch_add_room::address, GS, LOOSE), 0xFFFFFFFFu);
  EXPECT_EQ(run(eb::pouch_add_room::address, GS, 0), 0xFFFFFFFFu);
  slot(24, 0, 0);
  EXPECT_EQ(run(eb::pouch_add_room::address, GS, ITEM), 0xFFFFFFFFu);  // slot 24 does not count
  slot(23, 0, 0);
  EXPECT_EQ(run(eb::pouch_add_room::address, GS, ITEM | 0x10000), 10u);
  EXPECT_EQ(run(eb::pouch_add_room::address, GS, LOOSE), 255u);
  EXPECT_EQ(run(eb::pouch_add_room::address, GS, 0), 7u);  // item 0 is the empty slot
  slot(3, ITEM, 4);
  // Slot 23 is still empty, but the stack already held takes precedence: 10 - 4 = 6, not the full
  // limit.
  EXPECT_EQ(run(eb::pouch_add_room::address, GS, ITEM), 6u);
  slot(3, ITEM, 12);
  EXPECT_EQ(run(eb::pouch_add_room::address, GS, ITEM), 0xFFFFFFFEu);
  slot(3, LOOSE, 12);
  EXPECT_EQ(run(eb::pouch_add_room::address, GS, LOOSE), 255u);
  // The empty slots are those of the game's own pouch.
  constexpr u32 OTHER_GS = 0x08900000;
  for (u32 s = 0; s < 24; ++s) {
    psp_store_u16(OTHER_GS + 0x6AEA6 + 4 * s, 99);
  }
  // The stack is searched for in the pouch passed in, which is full and lacks the item, yet slot
  // 23 of the pouch behind GAME_STATE_PTR is empty, so the limit is returned.
  EXPECT_EQ(run(eb::pouch_add_room::address, OTHER_GS, ITEM), 10u);
  // The reverse case: the game's own pouch is now full, and the empty slot 2 in the passed one
  // does not help.
  slot(23, 99, 1);
  psp_store_u16(OTHER_GS + 0x6AEA6 + 4 * 2, 0);
  EXPECT_EQ(run(eb::pouch_add_room::address, OTHER_GS, ITEM), 0xFFFFFFFFu);
}

}  // namespace
