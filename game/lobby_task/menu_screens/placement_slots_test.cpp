// The placement slots' queries: open and filled slots, placeable and boost items, and whether an
// item can be used now.
#include "game/lobby_task/menu_screens/talk_screen_test_fixture.h"

#include "game_records/eboot/game_state.h"

namespace {

using namespace talk_screen_test;

// Handed to each query as its first argument. The slots themselves lie in the game state at SLOTS,
// so the tests never write here.
constexpr u32 RECORD = LOBBY + 0x12BB0;
// Slots follow each other every 40 bytes, so slot 2 starts at SLOTS + 80.
constexpr u32 SLOTS = STATE + GAME_STATE_DRAW_RECORDS;

// Item 137 is the one item whose stock matters to these queries, so its pouch and box counts are
// plain fields that a test sets before it asks.
class PlacementSlotsTest : public TalkScreenTest {
 protected:
  u32 pouch137 = 0, box137 = 0;
  void SetUp() override {
    TalkScreenTest::SetUp();
    // Both fakes read the fields when called, so a test can change the counts between two queries.
    // A query that counted an item other than 137 would fail here.
    fake_fn(eb::saved_pouch_count::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), 137u);
      reg(R_V0) = pouch137;
    });
    fake_fn(eb::item_store_total::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), 137u);
      reg(R_V0) = box137;
    });
  }
  // Sets both argument registers anew for each call, since the code called may have changed them.
  // Queries without an argument get 0 in a1.
  u32 ask(u32 entry, u32 a1 = 0) {
    reg(R_A0) = RECORD;
    reg(R_A1) = a1;
    call(entry);
    return reg(R_V0);
  }
  // Writes item, level and result as halfwords and leaves the other bytes of the slot alone. The
  // index is not limited, which lets a test write behind slot 2.
  static void slot(u32 i, u32 item, u32 level, u32 result = 0) {
    psp_store_u16(SLOTS + 40 * i, item);
    psp_store_u16(SLOTS + 40 * i + 2, level);
    psp_store_u16(SLOTS + 40 * i + 4, result);
  }
  // The limit is the highest open index, not a count: 0 opens slot 0, and 1 opens slots 0 and 1.
  static void open_limit(u32 v) { psp_store_u8(STATE + GAME_STATE_AREA_PROGRESS, v); }
};

TEST_F(PlacementSlotsTest, OpenAndFilled) {
  // The slot number is cut to its low byte: 256 asks for slot 0, open at limit 0, and 257 for slot
  // 1, closed there.
  struct Case {
    u32 limit, slot, open;
  } const cases[] = {{0, 0, 1}, {0, 1, 0}, {1, 1, 1}, {1, 2, 0}, {2, 2, 1}, {9, 2, 1}, {0, 256, 1}, {0, 257, 0}};
  for (const Case& c : cases) {
    open_limit(c.limit);
    EXPECT_EQ(ask(lt::placement_slot_open::address, c.slot), c.open) << c.limit << " " << c.slot;
  }
  // Level 0 with an item is still a filled slot, because the item alone decides.
  slot(1, 93, 0);
  EXPECT_EQ(ask(lt::placement_slot_filled::address, 1), 1u);
  EXPECT_EQ(ask(lt::placement_slot_filled::address, 0), 0u);
  EXPECT_EQ(ask(lt::placement_slot_filled::address, 0x101), 1u);  // the low byte
}

TEST_F(PlacementSlotsTest, PlaceableItems) {
  // The sweep also covers item 0 and the neighbours of each listed id.
  for (u32 id = 0; id < 300; ++id) {
    const bool placeable = id == 93 || id == 163 || id == 164 || id == 167 || id == 171 || id == 185 || id == 186 ||
                           id == 187 || id == 190 || id == 194 || id == 195 || id == 196;
    EXPECT_EQ(ask(lt::placement_item_placeable::address, id), placeable ? 1u : 0u) << id;
  }
  EXPECT_EQ(ask(lt::placement_item_placeable::address, 0x1005D), 1u);  // 93 in the low 16 bits
}

TEST_F(PlacementSlotsTest, BoostItems) {
  // Both counts are still 0 here, so 67 and 68 boost whatever the stock is.
  EXPECT_EQ(ask(lt::placement_item_boosts::address, 67), 1u);
  EXPECT_EQ(ask(lt::placement_item_boosts::address, 0x10043), 1u);
  EXPECT_EQ(ask(lt::placement_item_boosts::address, 68), 1u);
  EXPECT_EQ(ask(lt::placement_item_boosts::address, 93), 0u);
  // Item 137 needs five, pouch and box together, in a sum cut to 16 bits: 0xFFFF + 5 leaves 4 and
  // fails, while 0x10005 + 0 leaves 5 and passes.
  struct Case {
    u32 pouch, box, boosts;
  } const cases[] = {{3, 2, 1}, {2, 2, 0}, {0, 5, 1}, {5, 0, 1}, {0, 999, 1}, {0xFFFF, 5, 0}, {0x10005, 0, 1}};
  for (const Case& c : cases) {
    pouch137 = c.pouch;
    box137 = c.box;
    EXPECT_EQ(ask(lt::placement_item_boosts::address, 137), c.boosts) << c.pouch << "+" << c.box;
  }
}

TEST_F(PlacementSlotsTest, ResultsPendingIgnoresTheOpenLimit) {
  open_limit(0);
  EXPECT_EQ(ask(lt::placement_results_pending::address), 0u);
  // Slot 2 is closed at limit 0, yet its item with a nonzero result counts.
  slot(2, 93, 0, 1);
  EXPECT_EQ(ask(lt::placement_results_pending::address), 1u);
  slot(2, 0, 0, 1);  // no item: its results do not count
  EXPECT_EQ(ask(lt::placement_results_pending::address), 0u);
  slot(0, 93, 0, 0);
  EXPECT_EQ(ask(lt::placement_results_pending::address), 0u);
}

TEST_F(PlacementSlotsTest, AnySlotBoostableOrEmpty) {
  // Both open slots are full at level 2, the top. Closed slot 2 would satisfy either query if it
  // were looked at.
  open_limit(1);
  slot(0, 93, 2);
  slot(1, 93, 2);
  slot(2, 0, 0);  // closed
  EXPECT_EQ(ask(lt::placement_any_slot_boostable::address), 0u);
  EXPECT_EQ(ask(lt::placement_any_slot_empty::address), 0u);
  // An empty slot below the top level counts as boostable too: that query goes by the level and
  // not by the item.
  slot(1, 0, 1);
  EXPECT_EQ(ask(lt::placement_any_slot_boostable::address), 1u);
  EXPECT_EQ(ask(lt::placement_any_slot_empty::address), 1u);
  slot(1, 93, 3);  // above the top level, compared unsigned
  EXPECT_EQ(ask(lt::placement_any_slot_boostable::address), 0u);
  open_limit(2);
  EXPECT_EQ(ask(lt::placement_any_slot_boostable::address), 1u);
  EXPECT_EQ(ask(lt::placement_any_slot_empty::address), 1u);
  // Slot 0 alone qualifying counts; what lies after slot 2 is no slot.
  open_limit(9);
  slot(0, 0, 0);
  slot(1, 93, 2);
  slot(2, 93, 2);
  EXPECT_EQ(ask(lt::placement_any_slot_boostable::address), 1u);
  EXPECT_EQ(ask(lt::placement_any_slot_empty::address), 1u);
  // All three slots are now full and at the top. Slot 3 is empty at level 0 and lies within limit
  // 9, so a loop bounded by the limit alone would wrongly find it.
  slot(0, 93, 2);
  slot(3, 0, 0);
  EXPECT_EQ(ask(lt::placement_any_slot_boostable::address), 0u);
  EXPECT_EQ(ask(lt::placement_any_slot_empty::address), 0u);
}

TEST_F(PlacementSlotsTest, ItemUsable) {
  // Five in the pouch satisfy item 137, which leaves the slots to decide.
  pouch137 = 5;
  open_limit(2);
  for (u32 i = 0; i < 3; ++i) slot(i, 93, 2);
  for (u32 id : {67u, 68u, 137u, 93u, 196u, 1u}) EXPECT_EQ(ask(lt::placement_item_usable::address, id), 0u) << id;
  slot(1, 0, 2);  // one empty slot at the top level: only the placeable items
  for (auto [id, usable] : {std::pair{67u, 0u}, {137u, 0u}, {93u, 1u}, {196u, 1u}, {1u, 0u}}) {
    EXPECT_EQ(ask(lt::placement_item_usable::address, id), usable) << id;
  }
  slot(1, 93, 1);  // a slot can rise, none is empty: only the boosts
  for (auto [id, usable] : {std::pair{67u, 1u}, {68u, 1u}, {137u, 1u}, {93u, 0u}}) {
    EXPECT_EQ(ask(lt::placement_item_usable::address, id), usable) << id;
  }
  // Slot 1 can still rise, so the refusal comes from the count alone, one short of five.
  pouch137 = 4;
  EXPECT_EQ(ask(lt::placement_item_usable::address, 137), 0u);
}

}  // namespace
