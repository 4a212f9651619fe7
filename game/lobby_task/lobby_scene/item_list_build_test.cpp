// The item list of the three trade modes: entries, marks, prices, prompt, count and pages.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/lobby_task/lobby_scene/item_screen_test_fixture.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Well-separated bases. The fakes add an id to one of them, so a stored pointer shows both which
// call made it and for which id.
constexpr u32 LINEUP = 0x08E00000, TEXTS = 0x09A00000, RECORDS = 0x08F00000;

// Each rule the builder consults is a fake answering from the members at the end of the class. A
// test fills in the lineup or pouch, sets those answers, runs build() and reads the entries back
// from screen memory.
class ItemListBuildTest : public ItemScreenTest {
 protected:
  void SetUp() override {
    ItemScreenTest::SetUp();
    psp_store_u32(SCREEN + ITEM_SCREEN_LINEUP, LINEUP);
    // Message ids told apart by their address.
    for (u32 at : {ITEM_BUY_PROMPT_ID, ITEM_BUY_FULL_PROMPT_ID, ITEM_SELL_PROMPT_ID, ITEM_BOX_PROMPT_ID,
                   ITEM_BOX_FULL_PROMPT_ID})
      psp_store_u16(at, at & 0xFFFF);
    fake_fn(eb::memset::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN + ITEM_SCREEN_ENTRY_ARRAY);
      // 1261 entries of 16 bytes. The fake really fills the memory, so tests can rely on the
      // fields the builder leaves alone being zero.
      EXPECT_EQ(reg(R_A2), 20176u);
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT);
      // Each message id was set to the low half of its own address, so the resulting text address
      // tells which prompt was chosen.
      reg(R_V0) = TEXTS + reg(R_A1);
    });
    fake_fn(eb::saved_pouch_has_free_pair::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = pouch_free;
    });
    fake_fn(eb::game_data_table1_record::address, [] { kit::reg(R_V0) = RECORDS + kit::reg(R_A1); });
    fake_fn(lt::item_half_price::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      // Passed on as it is rather than as 0 or 1, so a test can try an answer other than 1.
      reg(R_V0) = half;
    });
    fake_fn(lt::id_in_831_859::address, [] {
      const u32 id = kit::reg(R_A1) & 0xFFFF;
      kit::reg(R_V0) = id >= 831 && id <= 859;
    });
    fake_fn(lt::id_is_829_or_830::address, [] {
      const u32 id = kit::reg(R_A1) & 0xFFFF;
      kit::reg(R_V0) = id == 829 || id == 830;
    });
    fake_fn(eb::item_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      reg(R_V0) = registered.count(reg(R_A1)) ? 1 : 0;
    });
    // The comparison includes equality: money equal to the price is enough.
    fake_fn(lt::player_value_at_least::address, [this] { reg(R_V0) = reg(R_A1) <= money ? 1 : 0; });
    fake_fn(lt::item_qty_allowed::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      EXPECT_EQ(reg(R_A2), 1u);
      reg(R_V0) = allowed.count(reg(R_A1)) ? 1 : 0;
    });
    fake_fn(eb::item_store_room_capped::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      // The full answer has a nonzero upper half and a zero lower half, so it counts as full only
      // if the builder looks at the low 16 bits alone.
      reg(R_V0) = box_full.count(reg(R_A1)) ? 0x10000 : 5;
    });
  }
  // Writes just the ids given. The caller adds the 0xFFFF terminator, and ids from an earlier,
  // longer lineup stay in memory behind it.
  void lineup(const std::vector<u32>& ids) {
    for (u32 i = 0; i < ids.size(); ++i) psp_store_u16(LINEUP + 2 * i, ids[i]);
  }
  static u32 mark(u32 i) { return psp_load_u16(entry(i) + ITEM_LIST_ENTRY_MARK); }
  static u32 price(u32 i) { return psp_load_u32(entry(i) + ITEM_LIST_ENTRY_PRICE); }
  static u32 prompt() { return psp_load_u32(SCREEN + ITEM_SCREEN_PROMPT); }
  static u32 count() { return psp_load_u32(SCREEN + ITEM_SCREEN_COUNT); }
  static u32 pages() { return psp_load_u16(SCREEN + ITEM_SCREEN_PAGES); }
  void build() { run(lt::item_list_build::address); }
  u32 pouch_free = 1, half = 0, money = 0;
  // Used as sets: the fakes ask only whether a key is present, so storing 0 does not take an id
  // out. It has to be erased or the map cleared.
  std::map<u32, int> registered, allowed, box_full;
};

TEST_F(ItemListBuildTest, BuyingListsTheLineupWithPricesAndMarks) {
  // Id 30 stands behind the terminator and must not be listed, which is why the count is 4.
  lineup({10, 831, 829, 20, 0xFFFF, 30});
  for (u32 id : {10u, 831u, 829u, 20u}) psp_store_u32(item(id) + ITEM_DATA_TABLE_BUY_PRICE, 75 + id);
  psp_store_u8(item(10) + ITEM_DATA_TABLE_FLAGS, 0x20);  // only the item box refuses it
  allowed[10] = allowed[829] = 1;  // 829 is asked as a registered item, never by the quantity
  registered[829] = 1;
  // Exactly the price of item 831, so it is just affordable. One unit less, further down, greys
  // it.
  money = 75 + 831;
  for (u32 i = 0; i < 6; ++i) psp_store_u16(entry(i) + ITEM_LIST_ENTRY_HALF_14, 0x7777);
  build();
  EXPECT_EQ(count(), 4u);
  EXPECT_EQ(pages(), 1u);
  EXPECT_EQ(prompt(), TEXTS + (ITEM_BUY_PROMPT_ID & 0xFFFF));
  // Item 10 is allowed by quantity and 831 by the money; 829 is greyed because it is already
  // registered, and 20 because the quantity check does not allow it.
  const u32 ids[] = {10, 831, 829, 20}, marks[] = {0, 0, 1, 1};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(psp_load_u16(entry(i) + ITEM_LIST_ENTRY_ITEM), ids[i]);
    EXPECT_EQ(psp_load_u32(entry(i) + ITEM_LIST_ENTRY_RECORD), RECORDS + ids[i]);
    EXPECT_EQ(price(i), 75 + ids[i]);
    EXPECT_EQ(mark(i), marks[i]) << i;
    EXPECT_EQ(psp_load_u16(entry(i) + ITEM_LIST_ENTRY_HALF_10), 0u);
    EXPECT_EQ(psp_load_u16(entry(i) + ITEM_LIST_ENTRY_HALF_14), 0u);  // the whole array was cleared
  }
  money = 75 + 831 - 1;  // a registered item is also refused by the money
  pouch_free = 0;
  build();
  EXPECT_EQ(mark(1), 1u);
  EXPECT_EQ(prompt(), TEXTS + (ITEM_BUY_FULL_PROMPT_ID & 0xFFFF));
}

TEST_F(ItemListBuildTest, HalfPriceDropsTheOddUnit) {
  lineup({10, 0xFFFF});
  // An odd price shows the rounding: 75 shifted right by one is 37.
  psp_store_u32(item(10) + ITEM_DATA_TABLE_BUY_PRICE, 75);
  half = 1;
  build();
  EXPECT_EQ(price(0), 37u);
  half = 2;  // only an answer of 1 halves
  build();
  EXPECT_EQ(price(0), 75u);
}

TEST_F(ItemListBuildTest, CountAndPagesFollowTheLineupsLength) {
  const struct {
    // Pages are (length + 7) >> 3, so the cases sit on both sides of each step: 8 gives 15 >> 3 =
    // 1 and 9 gives 16 >> 3 = 2. An empty lineup has no pages.
    u32 length, pages;
  } cases[] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}};
  for (const auto& c : cases) {
    std::vector<u32> ids(c.length, 40);
    ids.push_back(0xFFFF);
    lineup(ids);
    build();
    EXPECT_EQ(count(), c.length);
    EXPECT_EQ(pages(), c.pages) << c.length;
    // The prompt is set before the lineup is read, so even an empty list has one.
    EXPECT_NE(prompt(), 0u);
  }
  // No terminator: exactly 1,261 entries, never beyond the array.
  lineup(std::vector<u32>(1300, 41));
  // A guard value in the slot just past the array; an entry written there would replace it with
  // 41.
  psp_store_u16(SCREEN + ITEM_SCREEN_ENTRY_ARRAY + 1261 * 16 + ITEM_LIST_ENTRY_ITEM, 0xABCD);
  // With the clear turned into a no-op, what is checked below comes from the lineup loop alone.
  fake_fn(eb::memset::address, [] {});
  build();
  EXPECT_EQ(count(), 1261u);
  // (1261 + 7) >> 3 = 158, the last page holding 5 entries.
  EXPECT_EQ(pages(), 158u);
  EXPECT_EQ(psp_load_u16(entry(1260) + ITEM_LIST_ENTRY_ITEM), 41u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ENTRY_ARRAY + 1261 * 16 + ITEM_LIST_ENTRY_ITEM), 0xABCDu);
}

TEST_F(ItemListBuildTest, ItemBoxListRefusesBlockedItemsAndTellsWhenTheBoxIsFull) {
  set_mode(2);
  lineup({10, 11, 12, 0xFFFF});
  psp_store_u8(item(10) + ITEM_DATA_TABLE_FLAGS, 0x20);
  // Every flag bit except 0x20 is set, to show that no other bit blocks an item.
  psp_store_u8(item(11) + ITEM_DATA_TABLE_FLAGS, 0xDF);
  allowed[10] = allowed[11] = allowed[12] = 1;
  build();
  EXPECT_EQ(mark(0), 1u);  // even when affordable
  EXPECT_EQ(mark(1), 0u);
  EXPECT_EQ(mark(2), 0u);
  EXPECT_EQ(prompt(), TEXTS + (ITEM_BOX_PROMPT_ID & 0xFFFF));
  // The builder first sets the normal box prompt and replaces it inside the loop, so one listed
  // item without room is enough to change it.
  box_full[12] = 1;
  build();
  EXPECT_EQ(prompt(), TEXTS + (ITEM_BOX_FULL_PROMPT_ID & 0xFFFF));
  box_full.clear();
  box_full[10] = 1;  // a blocked item is never asked about the box
  build();
  EXPECT_EQ(prompt(), TEXTS + (ITEM_BOX_PROMPT_ID & 0xFFFF));
  set_mode(0);  // the pouch list never asks about the box
  box_full[12] = 1;
  build();
  EXPECT_EQ(prompt(), TEXTS + (ITEM_BUY_PROMPT_ID & 0xFFFF));
}

TEST_F(ItemListBuildTest, SellingListsThePouchCopy) {
  set_mode(1);
  psp_store_u32(item(50) + ITEM_DATA_TABLE_SELL_PRICE, 300);
  // A different buy price, so that reading the wrong column would show up as 999.
  psp_store_u32(item(50) + ITEM_DATA_TABLE_BUY_PRICE, 999);
  pouch_pair(0, 50, 3);
  pouch_pair(5, 51, 0);       // count 0: an empty slot
  // Counts are read as signed 16-bit values: 0xFFFF is -1, below 1, and so marks the slot empty.
  pouch_pair(23, 50, 0xFFFF);  // a negative count too
  build();
  EXPECT_EQ(count(), 24u);
  EXPECT_EQ(pages(), 3u);
  EXPECT_EQ(prompt(), TEXTS + (ITEM_SELL_PROMPT_ID & 0xFFFF));
  EXPECT_EQ(price(0), 300u);
  EXPECT_EQ(mark(0), 0u);
  EXPECT_EQ(psp_load_u16(entry(0) + ITEM_LIST_ENTRY_ITEM), 50u);
  EXPECT_EQ(psp_load_u32(entry(0) + ITEM_LIST_ENTRY_RECORD), RECORDS + 50);
  for (u32 i = 1; i < 24; ++i) {
    EXPECT_EQ(mark(i), 2u) << i;
    // For an empty slot the builder writes the mark and nothing else, so id and price keep the
    // zeros of the clear. Slot 5 still holds id 51 in the pouch, yet its entry shows 0.
    EXPECT_EQ(psp_load_u16(entry(i) + ITEM_LIST_ENTRY_ITEM), 0u) << i;
    EXPECT_EQ(price(i), 0u) << i;
  }
  // Only slot 0 holds anything, so just one record is looked up; empty slots skip that call.
  EXPECT_EQ(calls(eb::game_data_table1_record::address), 1);
}

}  // namespace
