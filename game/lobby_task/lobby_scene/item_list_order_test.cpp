// The item screen's set-up, the sell list's compaction and order, and the rows of a page.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/lobby_task/lobby_scene/item_screen_test_fixture.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Every field of a filled entry is derived from its id, so after a sort the test can tell from any
// one entry whether all six fields travelled together or one was left behind.
class ItemListOrderTest : public ItemScreenTest {
 protected:
  // Writes entries from index 0 up and leaves those past the end of the vector alone. Id 5, for
  // example, gets price 1005, record 0x08900005, mark 1, 15 and 19 in the two halfwords.
  void fill(const std::vector<u32>& ids) {
    for (u32 i = 0; i < ids.size(); ++i) {
      const u32 e = entry(i);
      psp_store_u32(e + ITEM_LIST_ENTRY_PRICE, 1000 + ids[i]);
      psp_store_u32(e + ITEM_LIST_ENTRY_RECORD, 0x08900000 + ids[i]);
      // Id 0 stands for an empty entry and takes the empty mark 2; the others take their parity,
      // so a kept entry never looks empty.
      psp_store_u16(e + ITEM_LIST_ENTRY_MARK, ids[i] == 0 ? 2 : ids[i] % 2);
      // The mask keeps the expected value within a halfword for large ids: 10 + 0xFFFF wraps to 9.
      psp_store_u16(e + ITEM_LIST_ENTRY_HALF_10, (10 + ids[i]) & 0xFFFF);
      psp_store_u16(e + ITEM_LIST_ENTRY_ITEM, ids[i]);
      psp_store_u16(e + ITEM_LIST_ENTRY_HALF_14, (14 + ids[i]) & 0xFFFF);
    }
  }
  // Reads ids whatever the marks say, so stale ids in the emptied tail show up as well.
  static std::vector<u32> ids(u32 n) {
    std::vector<u32> out;
    for (u32 i = 0; i < n; ++i) out.push_back(psp_load_u16(entry(i) + ITEM_LIST_ENTRY_ITEM));
    return out;
  }
  // An entry moved whole: every field still belongs to its id.
  static void expect_whole(u32 i) {
    // Only for kept entries: an id of 0 would be expected to have mark 0 here, while fill and the
    // sort give an empty entry mark 2.
    const u32 e = entry(i), id = psp_load_u16(e + ITEM_LIST_ENTRY_ITEM);
    EXPECT_EQ(psp_load_u32(e + ITEM_LIST_ENTRY_PRICE), 1000 + id) << i;
    EXPECT_EQ(psp_load_u32(e + ITEM_LIST_ENTRY_RECORD), 0x08900000 + id) << i;
    EXPECT_EQ(psp_load_u16(e + ITEM_LIST_ENTRY_MARK), id % 2) << i;
    EXPECT_EQ(psp_load_u16(e + ITEM_LIST_ENTRY_HALF_10), (10 + id) & 0xFFFF) << i;
    EXPECT_EQ(psp_load_u16(e + ITEM_LIST_ENTRY_HALF_14), (14 + id) & 0xFFFF) << i;
  }
  void sort(u32 n) { run(lt::item_list_compact_sort::address, n); }
};

// Ids 5, 7 and 3 sit at 0, 2 and 4 with holes between. Compaction copies them to 0, 1 and 2, and a
// single pass with gap 1 then orders them as 3, 5, 7.
TEST_F(ItemListOrderTest, SellListClosesUpAndSortsByItemId) {
  std::vector<u32> list(24, 0);
  list[0] = 5;
  list[2] = 7;
  list[4] = 3;
  fill(list);
  sort(24);
  EXPECT_EQ(ids(5), (std::vector<u32>{3, 5, 7, 0, 3}));  // entry 4 keeps its old contents
  for (u32 i = 0; i < 3; ++i) expect_whole(i);
  for (u32 i = 3; i < 24; ++i) EXPECT_EQ(psp_load_u16(entry(i) + ITEM_LIST_ENTRY_MARK), 2u) << i;
  // The tail loop writes only the mark, so the price of id 3 is still in its old place although
  // the entry now counts as empty.
  EXPECT_EQ(psp_load_u32(entry(4) + ITEM_LIST_ENTRY_PRICE), 1003u);
  EXPECT_EQ(psp_load_u16(entry(24) + ITEM_LIST_ENTRY_MARK), 0u);  // beyond n: untouched
}

// With 24 kept entries the gap grows 1, 4, 13, 40 and is divided back to 13, 4 and 1, so three
// passes run. The ids 0x8000 and 0xFFFF must end up last, which holds only if ids compare as
// unsigned halfwords.
TEST_F(ItemListOrderTest, FullListSortsWithEveryGap) {
  const std::vector<u32> list = {0xFFFF, 40, 3, 0x8000, 17, 9, 9, 12, 1, 60, 2, 33,
                                 7,      5,  8, 41,     0x7FFF, 23, 4, 11, 19, 6, 10, 13};
  fill(list);
  sort(24);
  std::vector<u32> want = list;
  std::sort(want.begin(), want.end());
  EXPECT_EQ(ids(24), want);
  for (u32 i = 0; i < 24; ++i) expect_whole(i);
}

// Within one gap pass an entry does not move past another of the same id.
TEST_F(ItemListOrderTest, EqualIdsKeepTheirOrderInAPass) {
  // Three entries get only the pass with gap 1. The two prices written below tell the equal ids
  // apart; the strict comparison in the sort leaves them in place until the 4 shifts both up by
  // one.
  fill({9, 9, 4});
  psp_store_u32(entry(0) + ITEM_LIST_ENTRY_PRICE, 111);
  psp_store_u32(entry(1) + ITEM_LIST_ENTRY_PRICE, 222);
  sort(3);
  EXPECT_EQ(ids(3), (std::vector<u32>{4, 9, 9}));
  EXPECT_EQ(psp_load_u32(entry(1) + ITEM_LIST_ENTRY_PRICE), 111u);
  EXPECT_EQ(psp_load_u32(entry(2) + ITEM_LIST_ENTRY_PRICE), 222u);
}

// With fewer than two kept entries the gap stays 1 and its first division gives 0, so no pass runs
// and only the compaction and the marking take effect.
TEST_F(ItemListOrderTest, EmptyOrShortListsNeedNoSort) {
  fill(std::vector<u32>(24, 0));
  sort(24);
  for (u32 i = 0; i < 24; ++i) EXPECT_EQ(psp_load_u16(entry(i) + ITEM_LIST_ENTRY_MARK), 2u);
  fill({0, 9, 0});
  sort(3);
  // The 9 is copied down to entry 0, while entry 1 keeps its old id and is only marked empty.
  EXPECT_EQ(ids(3), (std::vector<u32>{9, 9, 0}));
  expect_whole(0);
  fill({4, 0});
  // Neither fill nor the sort writes a 7, so any write to this mark with n = 0 would show.
  psp_store_u16(entry(0) + ITEM_LIST_ENTRY_MARK, 7);
  sort(0);  // nothing at all
  EXPECT_EQ(psp_load_u16(entry(0) + ITEM_LIST_ENTRY_MARK), 7u);
  EXPECT_EQ(psp_load_u16(entry(1) + ITEM_LIST_ENTRY_MARK), 2u);
}

// For 20 entries page 2 ends at 24, so the remainder 20 & 7 = 4 is returned, and page 3 past the
// end gives 4 again. Page 1 of 16 ends exactly at the count and is still full. A count of -3 gives
// -3, and page 0xFFFF is read as -1, whose end is 0, so counts of 0 or more give 8.
TEST_F(ItemListOrderTest, PageRowsCountTheLastPage) {
  const struct {
    u32 count, page, rows;
  } cases[] = {{20, 0, 8}, {20, 1, 8}, {20, 2, 4}, {20, 3, 4}, {16, 2, 0}, {16, 1, 8}, {8, 0, 8},
               {9, 1, 1},  {0, 0, 0},  {0xFFFFFFFD, 0, 0xFFFFFFFD}, {24, 0xFFFF, 8}, {5, 0xFFFF, 8}};
  for (const auto& c : cases) {
    psp_store_u32(SCREEN + ITEM_SCREEN_COUNT, c.count);
    psp_store_u16(SCREEN + ITEM_SCREEN_PAGE, c.page);
    EXPECT_EQ(run(lt::list_page_rows::address), c.rows) << c.count << " " << c.page;
  }
}

TEST_F(ItemListOrderTest, InitClearsTheScreenAndTakesTheOwnPlayersTarget) {
  static constexpr u32 MANAGER = 0x08E00000, OWN = 0x08E10000, TARGET = 0x08E20000;
  psp_store_u32(PLAYER_MANAGER_PTR, MANAGER);
  psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 3);
  psp_store_u32(OWN + PLAYER_CHARACTER_PRESENCE_ACTOR, TARGET);
  // Two different filler bytes, one for the screen and one for the context before it, make each
  // byte that init leaves alone recognisable afterwards.
  for (u32 o = 0; o < ITEM_SCREEN_ENTRY_ARRAY; ++o) psp_store_u8(SCREEN + o, 0x5A);
  for (u32 o = 0; o < LOBBY_CONTEXT_ITEM_SCREEN; ++o) psp_store_u8(LOBBY_STATICS_OBJECT + o, 0x66);
  fake_fn(eb::memset::address, [] {
    // The talk fields, the 20 bytes before the embedded screen, and nothing of the screen.
    EXPECT_EQ(kit::reg(R_A0), LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_TALK_CONTEXT);
    EXPECT_EQ(kit::reg(R_A0) + kit::reg(R_A2), LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_ITEM_SCREEN);
    for (u32 i = 0; i < kit::reg(R_A2); ++i) psp_store_u8(kit::reg(R_A0) + i, kit::reg(R_A1));
  });
  // The fake hands back OWN, where the talk target was stored above, so PARTNER can only match if
  // init reads it through the returned player.
  fake_fn(eb::player_table_get::address, [] {
    EXPECT_EQ(kit::reg(R_A0), MANAGER);
    EXPECT_EQ(kit::reg(R_A1), 3u);
    kit::reg(R_V0) = OWN;
  });
  run(lt::item_screen_init::address);
  for (u32 o = 0; o < LOBBY_CONTEXT_ITEM_SCREEN; ++o) {
    EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + o), o >= LOBBY_CONTEXT_TALK_CONTEXT ? 0u : 0x66u) << o;
  }
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_OWN_PLAYER), OWN);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_PARTNER), TARGET);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_ENTRIES), SCREEN + ITEM_SCREEN_ENTRY_ARRAY);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_FLAGS), 0u);
  // The one-byte fields init sets to 0. A further byte cleared there must be added here, or the
  // loop below still expects the filler in it.
  const std::vector<u32> cleared = {ITEM_SCREEN_STEP,   ITEM_SCREEN_MODE,         ITEM_SCREEN_CURSOR_B,
                                    ITEM_SCREEN_CURSOR_C, ITEM_SCREEN_DETAIL_LEVEL, ITEM_SCREEN_DRAW_STATE,
                                    ITEM_SCREEN_DRAW_STATE_B};
  for (u32 o = 0; o < ITEM_SCREEN_ENTRY_ARRAY; ++o) {
    // These offsets are exempt from the filler check because init stores whole words among them; a
    // byte listed in cleared is still checked wherever it lies.
    const bool word = o < 24 || (o >= 76 && o < 80);
    const bool byte = std::find(cleared.begin(), cleared.end(), o) != cleared.end();
    if (!word && !byte) { EXPECT_EQ(psp_load_u8(SCREEN + o), 0x5Au) << o; }  // quantity, page, index, count, ...
    if (byte) { EXPECT_EQ(psp_load_u8(SCREEN + o), 0u) << o; }
  }
}

}  // namespace
