// The point shop's item page: prices, the purchase test, the list builder, the pad steps and the
// purchase.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/list_menu_item_entry.h"
#include "game_records/lobby_task/list_menu_state.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

// Guest addresses picked for the test, at least 64 KiB apart, so the 20176 bytes of rows inside
// STATE or the longest id list never run into another object. Fakes compare their first argument
// with them, so a call that passes the wrong object fails the test.
constexpr u32 STATE = 0x08C00000, GS = 0x08A00000, LOBBY = 0x08B10000, ITEM_SCREEN = 0x08B20000,
              STORAGE = 0x08B30000, MENU_CONTEXT = 0x08B40000, PLAYERS = 0x08B50000, PLAYER = 0x08B60000,
              ID_LIST = 0x08B70000;
// The text and name fakes return base plus id and never a real string. A stored pointer therefore
// tells which id was asked for: 0x09AB0031 is message 0x31.
constexpr u32 MESSAGE_BASE = 0x09AB0000, NAME_BASE = 0x09000000;

// Printed as signed, so that a charge of 360 points, passed as a negative amount, reads
// "charge:-360" in the log.
std::string num(u32 v) { return std::to_string(kit::as_signed(v)); }

// Runs the item page's guest functions with everything around them faked. A test sets the fields
// at the bottom (balance, room, pad and so on), which the fakes answer from, then calls one
// function and compares the result, the state memory and the log. The log keeps call order, so it
// also shows which check ended a purchase test and which calls were never made.
class PointShopItemsTest : public GuestTest {
 protected:
  // The code under test finds its objects through global pointers, so these must be stored before
  // the first call.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(ITEM_SCREEN_PTR, ITEM_SCREEN);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    psp_store_u32(MENU_CONTEXT_PTR, MENU_CONTEXT);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    // A player index of 0xFF has to reach player_table_get as 0xFFFFFFFF, which its fake checks:
    // the byte is read with its sign.
    psp_store_u8(GS + GAME_STATE_PLAYER_INDEX, 0xFF);
    psp_store_u16(ITEM_PAGE_MSG_ID, 0x30);
    psp_store_u16(ITEM_PAGE_FULL_MSG_ID, 0x31);
    // This fake really writes the bytes, because the builder's tests read rows that are expected
    // to be cleared. The destination is logged relative to STATE.
    fake_fn(eb::memset::address, [this] {
      log.push_back("memset:" + num(reg(R_A0) - STATE) + "," + num(reg(R_A1)) + "," + num(reg(R_A2)));
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    fake_fn(eb::saved_pouch_has_free_pair::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = free_pair;
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = MESSAGE_BASE + (reg(R_A1) & 0xFFFF);
    });
    fake_fn(lt::lineup_c_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ITEM_SCREEN);
      reg(R_V0) = ID_LIST;
    });
    // The record is never read here; its address alone identifies the item.
    fake_fn(eb::game_data_table1_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = NAME_BASE + reg(R_A1);
    });
    fake_fn(lt::id_in_831_859::address, [this] {
      EXPECT_EQ(reg(R_A0), ITEM_SCREEN);
      reg(R_V0) = reg(R_A1) >= 831 && reg(R_A1) <= 859;
    });
    fake_fn(lt::id_is_829_or_830::address, [this] {
      EXPECT_EQ(reg(R_A0), ITEM_SCREEN);
      reg(R_V0) = reg(R_A1) == 829 || reg(R_A1) == 830;
    });
    // A set flag answers 0x80 and not 1, so the caller has to test for nonzero.
    fake_fn(eb::item_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      reg(R_V0) = obtained.count(reg(R_A1)) ? 0x80 : 0;
    });
    // Both sides are u32, so a negative amount such as -30 becomes a huge number and is refused.
    fake_fn(lt::points_at_least::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      log.push_back("points:" + num(reg(R_A1)));
      reg(R_V0) = balance >= reg(R_A1) ? 1 : 0;
    });
    // An id without an entry has room for 99, an ordinary limit. Tests need to set only the
    // special values: 0xFFFF for no room at all, 255 for an item held one at a time.
    fake_fn(eb::saved_pouch_room::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      const auto it = room.find(reg(R_A1));
      reg(R_V0) = it == room.end() ? 99 : it->second;
    });
    fake_fn(eb::saved_pouch_count::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      log.push_back("count:" + num(reg(R_A1)));
      reg(R_V0) = held.count(reg(R_A1)) ? held[reg(R_A1)] : 0;
    });
    fake_fn(eb::item_word22_nonzero::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      reg(R_V0) = with_stats.count(reg(R_A1)) ? 1 : 0;
    });
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = pad;
    });
    fake_fn(lt::lobby_menu_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      log.push_back("sound:" + num(reg(R_A1)));
    });
    // The answer depends on the page index in memory at the time of the call, so a caller that
    // asks before storing a new page gets the old page's row count.
    fake_fn(lt::list_menu_page_rows::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = psp_load_u16(STATE + LIST_MENU_STATE_PAGE_INDEX) == 0 ? first_page_rows : later_page_rows;
    });
    // Stands in for a cursor move: a cursor_to of 0 or more is written through the pointer in a1
    // and reported as a move, -1 means nothing moved. The pad value plays no part. The log holds
    // a3, the row count.
    fake_fn(eb::menu_cursor_input::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      EXPECT_EQ(reg(R_A1), STATE + LIST_MENU_STATE_CURSOR_ROW);
      log.push_back("cursor:" + num(reg(R_A3)));
      if (cursor_to >= 0) psp_store_u8(reg(R_A1), cursor_to);
      reg(R_V0) = cursor_to >= 0;
    });
    // Works like the cursor fake, but on the page index. It writes one byte, the low half of the
    // little-endian 16-bit index, so the high byte must already be zero for the index to equal
    // page_to.
    fake_fn(eb::menu_context_input_b::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      EXPECT_EQ(reg(R_A1), STATE + LIST_MENU_STATE_PAGE_INDEX);
      log.push_back("page:" + num(reg(R_A3)));
      if (page_to >= 0) psp_store_u8(reg(R_A1), page_to);
      reg(R_V0) = page_to >= 0;
    });
    fake_fn(eb::second_balance_add_clamped::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      log.push_back("charge:" + num(reg(R_A1)));
    });
    fake_fn(eb::item_flag_set::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      log.push_back("obtained:" + num(reg(R_A1)));
    });
    fake_fn(eb::id_table_bits_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      log.push_back("mark:" + num(reg(R_A1)));
    });
    fake_fn(lt::lobby_post_msg_throttled::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      log.push_back("notice:" + num(reg(R_A1)));
    });
    fake_fn(lt::lobby_post_msg::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      log.push_back("post:" + num(reg(R_A1)));
    });
    fake_fn(eb::saved_pouch_add::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      log.push_back("add:" + num(reg(R_A1)) + "x" + num(reg(R_A2)));
    });
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 0xFFFFFFFFu);
      reg(R_V0) = PLAYER;
    });
    // The copy must be reloaded for the player that player_table_get returned; another pointer
    // logs a line that no test expects.
    fake_fn(eb::pouch_load_copy::address, [this] { log.push_back(reg(R_A0) == PLAYER ? "reload" : "reload:bad"); });
  }
  // Item records are 24 bytes long with the price as a word at offset 12, so the price of item 7
  // lies 180 bytes into the table.
  static void set_price(u32 id, u32 price) { psp_store_u32(ITEM_DATA_TABLE + 24 * id + 12, price); }
  static u32 row(u32 index) { return STATE + LIST_MENU_STATE_ITEM_ROWS + LIST_MENU_ITEM_ENTRY_SIZE * index; }
  // Clears the log first, so each comparison covers one call, and passes the state in a0. Fields
  // of the state keep their values from run to run unless the test stores them again.
  u32 run(u32 address) {
    log.clear();
    reg(R_A0) = STATE;
    call(address);
    return reg(R_V0);
  }
  u32 can_buy(u32 id, u32 q) {
    log.clear();
    reg(R_A0) = STATE;
    reg(R_A1) = id;
    reg(R_A2) = q;
    call(lt::list_menu_item_can_buy::address);
    return reg(R_V0);
  }
  // The selected row (index 10) holds item `id`.
  static void select(u32 id) {
    // Index 10 is row 2 of page 1 at eight rows a page. It is stored directly, without setting the
    // page or cursor to match, and an input run that recomputes it from those two will replace it.
    psp_store_u32(STATE + LIST_MENU_STATE_SELECTED_INDEX, 10);
    psp_store_u16(row(10) + LIST_MENU_ITEM_ENTRY_ITEM_ID, id);
  }
  static u32 quantity() { return psp_load_u8(STATE + LIST_MENU_STATE_QUANTITY); }
  static u32 detail() { return psp_load_u8(STATE + LIST_MENU_STATE_DETAIL_LEVEL); }

  Log log;
  // The defaults describe an unhindered purchase: a free pair, 1000 points and full pages of eight
  // rows.
  u32 free_pair = 1, balance = 1000, pad = 0, first_page_rows = 8, later_page_rows = 8;
  int cursor_to = -1, page_to = -1;
  std::set<u32> obtained, with_stats;
  std::map<u32, u32> room, held;
};

// The stored word is taken as unsigned: 0xFFFFFFFF would give -1 if it were signed, but the result
// is the largest positive integer. 0x7FFFFFFF also rounds up to 2^31 as a float and comes back
// through the same saturation.
TEST_F(PointShopItemsTest, PriceGoesThroughAFloat) {
  const struct {
    u32 stored, price;
  } cases[] = {{0, 0},
               {1500, 1500},
               {16777217, 16777216},  // 2^24 + 1 rounds to even
               {0x7FFFFFFF, 0x7FFFFFFF},
               {0x80000001, 0x7FFFFFFF},  // 2^31 and more: no integer value, the FPU's answer
               {0xFFFFFFFF, 0x7FFFFFFF}};
  for (const auto& c : cases) {
    set_price(7, c.stored);
    reg(R_A1) = 0x30007;  // the id's low 16 bits
    call(lt::item_point_price::address);
    EXPECT_EQ(reg(R_V0), c.price) << c.stored;
  }
}

// The checks run in a fixed order, which the logs show. Room -1 refuses at once. Room 255 allows a
// quantity of 1 and then requires that none is held. Any other room must be at least the quantity.
// Points come last, as price times quantity: 5 of 30 asks for 150, while 34 asks for 1020 and
// fails against 1000.
TEST_F(PointShopItemsTest, CanBuyByRoomAndPoints) {
  set_price(40, 30);
  const struct {
    u32 room, q, held;
    u32 result;
    Log log;
  } cases[] = {
      {0xFFFF, 1, 0, 0, {}},  // neither held nor a free pair
      {0xFFFFFFFF, 1, 0, 0, {}},
      {255, 1, 0, 1, {"count:40", "points:30"}},
      {255, 2, 0, 0, {}},
      {255, 1, 2, 0, {"count:40"}},
      {0x100FF, 1, 0, 1, {"count:40", "points:30"}},  // the room read as s16
      {5, 5, 0, 1, {"points:150"}},
      {5, 6, 0, 0, {}},
      {0, 1, 0, 0, {}},
      {5, 0x1FF, 0, 0, {"points:-30"}},  // the quantity a signed byte; the amount compared unsigned
      {40, 34, 0, 0, {"points:1020"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room * 100 + c.q);
    room[0x40] = c.room;
    room[40] = c.room;
    held[40] = c.held;
    // 0x10028 is item 40 with a stray high bit, so the id too must be cut to 16 bits.
    EXPECT_EQ(can_buy(0x10028, c.q), c.result);
    EXPECT_EQ(log, c.log);
  }
}

// Status 0 marks a row that can be bought, 1 one that cannot. Item 829 is already obtained and 11
// has no room, so both are refused without a points test. Item 20 costs 2000 and fails against
// 1000, while 830 costs exactly 1000 and passes.
TEST_F(PointShopItemsTest, BuildsRowsWithStatuses) {
  const std::vector<u32> ids = {10, 831, 829, 20, 830, 11};
  for (u32 i = 0; i < ids.size(); ++i) psp_store_u16(ID_LIST + 2 * i, ids[i]);
  // The id list has no length of its own; 0xFFFF ends it.
  psp_store_u16(ID_LIST + 2 * ids.size(), 0xFFFF);
  set_price(10, 100);
  set_price(831, 500);
  set_price(829, 5);
  set_price(20, 2000);
  set_price(830, 1000);
  set_price(11, 10);
  obtained = {829};
  room[11] = 0xFFFF;
  psp_store_u32(row(6) + LIST_MENU_ITEM_ENTRY_PRICE, 0x55);  // past the list: cleared
  // Row 0 does get filled, but this word must still end up zero, so the rows are cleared before
  // they are written.
  psp_store_u16(row(0) + LIST_MENU_ITEM_ENTRY_WORD_10, 0x55);
  run(lt::list_menu_items_build::address);
  // The clear covers the whole table and not just the six rows in use: 20176 bytes are 1261 rows
  // of 16 bytes.
  EXPECT_EQ(log, (Log{"memset:352,0,20176", "points:100", "points:500", "points:2000", "points:1000"}));
  const u16 statuses[] = {0, 0, 1, 1, 0, 1};
  for (u32 i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u16(row(i) + LIST_MENU_ITEM_ENTRY_ITEM_ID), ids[i]);
    EXPECT_EQ(psp_load_u32(row(i) + LIST_MENU_ITEM_ENTRY_NAME_RECORD), NAME_BASE + ids[i]);
    EXPECT_EQ(psp_load_u16(row(i) + LIST_MENU_ITEM_ENTRY_STATUS), statuses[i]);
    EXPECT_EQ(psp_load_u16(row(i) + LIST_MENU_ITEM_ENTRY_WORD_10), 0u);
  }
  EXPECT_EQ(psp_load_u32(row(0) + LIST_MENU_ITEM_ENTRY_PRICE), 100u);
  EXPECT_EQ(psp_load_u32(row(3) + LIST_MENU_ITEM_ENTRY_PRICE), 2000u);
  EXPECT_EQ(psp_load_u32(row(6) + LIST_MENU_ITEM_ENTRY_PRICE), 0u);
  EXPECT_EQ(psp_load_u32(STATE + LIST_MENU_STATE_LIST_LENGTH), 6u);
  EXPECT_EQ(psp_load_u16(STATE + LIST_MENU_STATE_PAGE_COUNT), 1u);
  EXPECT_EQ(psp_load_u32(STATE + LIST_MENU_STATE_MESSAGE_TEXT), MESSAGE_BASE + 0x30);
}

// Pages are the length divided by eight, rounded up: 17 items need 3 pages and 1261 need 158. A
// list of 1300 ids is cut at 1261, the size of the row table. The normal message needs an answer
// of exactly 1 from the free pair test; 0 and 2 both select the other one.
TEST_F(PointShopItemsTest, ListLengthPagesAndMessage) {
  const struct {
    u32 ids, length, pages, free;
  } cases[] = {{0, 0, 0, 1}, {1, 1, 1, 0}, {8, 8, 1, 2}, {16, 16, 2, 1}, {17, 17, 3, 1},
               {1261, 1261, 158, 1}, {1300, 1261, 158, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ids);
    // Ids run from 1 to 700 and are never zero, so a nonzero id in the last row proves that the
    // row was filled.
    for (u32 i = 0; i < c.ids; ++i) psp_store_u16(ID_LIST + 2 * i, 1 + i % 700);
    psp_store_u16(ID_LIST + 2 * c.ids, 0xFFFF);
    free_pair = c.free;
    run(lt::list_menu_items_build::address);
    EXPECT_EQ(psp_load_u32(STATE + LIST_MENU_STATE_LIST_LENGTH), c.length);
    EXPECT_EQ(psp_load_u16(STATE + LIST_MENU_STATE_PAGE_COUNT), c.pages);
    EXPECT_EQ(psp_load_u32(STATE + LIST_MENU_STATE_MESSAGE_TEXT), MESSAGE_BASE + (c.free == 1 ? 0x30 : 0x31));
    if (c.length > 0) { EXPECT_NE(psp_load_u16(row(c.length - 1) + LIST_MENU_ITEM_ENTRY_ITEM_ID), 0u); }
  }
  // Rows past the limit are never written.
  EXPECT_EQ(psp_load_u16(row(1261) + LIST_MENU_ITEM_ENTRY_ITEM_ID), 0u);
}

// Circle leaves the page with 3 at detail level 0; above that it closes one level and returns 2.
// Level 2 falls to 1 for an item with stats and straight to 0 for one without. Cross returns 0 for
// a row of status 0 and 1 for any other status, and leaves the detail level alone. None of these
// frames reaches the cursor or page input.
TEST_F(PointShopItemsTest, ItemInputDecideAndBack) {
  select(600);
  const struct {
    u32 pad;
    u16 status;
    u8 level;
    bool stats;
    u32 result;
    Log log;
    u8 after;
  } cases[] = {
      {0x2000, 0, 0, true, 3, {"sound:3"}, 0},
      {0x2000, 0, 2, true, 2, {"sound:3"}, 1},
      {0x2000, 0, 1, true, 2, {"sound:3"}, 0},
      {0x2000, 0, 2, false, 2, {"sound:3"}, 0},
      {0x6000, 1, 1, false, 2, {"sound:3"}, 0},  // circle before cross
      {0x4000, 0, 1, false, 0, {"sound:0"}, 1},
      {0x4000, 1, 0, false, 1, {"sound:7"}, 0},
      {0x4000, 0xFFFF, 0, false, 1, {"sound:7"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pad + c.level);
    psp_store_u16(row(10) + LIST_MENU_ITEM_ENTRY_STATUS, c.status);
    psp_store_u8(STATE + LIST_MENU_STATE_DETAIL_LEVEL, c.level);
    // Cursor row 3 on page 1 gives index 11, deliberately different from the stored 10, so the
    // check at the end can tell whether the index was recomputed.
    psp_store_u8(STATE + LIST_MENU_STATE_CURSOR_ROW, 3);
    psp_store_u16(STATE + LIST_MENU_STATE_PAGE_INDEX, 1);
    psp_store_u32(STATE + LIST_MENU_STATE_SELECTED_INDEX, 10);
    with_stats.clear();
    if (c.stats) with_stats.insert(600);
    pad = c.pad;
    EXPECT_EQ(run(lt::list_menu_item_input::address), c.result);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(detail(), c.after);
    // Only the detail steps store the selected index again.
    EXPECT_EQ(psp_load_u32(STATE + LIST_MENU_STATE_SELECTED_INDEX), c.result == 2 ? 11u : 10u);
  }
}

// Square goes 0, 1, 2, 0 for an item with stats and 0, 1, 0 for one without; an out-of-range level
// such as 5 also returns to 0. It is handled after the cursor and page input, as the log order
// shows.
TEST_F(PointShopItemsTest, SquareStepsTheDetailView) {
  select(600);
  const struct {
    u8 level;
    bool stats;
    u8 after;
  } cases[] = {{0, true, 1}, {1, true, 2}, {2, true, 0}, {5, true, 0},
               {0, false, 1}, {1, false, 0}, {2, false, 0}};
  for (const auto& c : cases) {
    select(600);  // each run stores the selected index of cursor and page
    with_stats.clear();
    if (c.stats) with_stats.insert(600);
    psp_store_u8(STATE + LIST_MENU_STATE_DETAIL_LEVEL, c.level);
    pad = 0x8000;
    EXPECT_EQ(run(lt::list_menu_item_input::address), 2u);
    EXPECT_EQ(log, (Log{"cursor:8", "page:0", "sound:14"}));
    EXPECT_EQ(detail(), c.after) << int(c.level) << c.stats;
  }
  // A cursor or page move in that frame takes the square.
  for (int moved : {0, 1}) {
    cursor_to = moved == 0 ? 4 : -1;
    page_to = moved == 1 ? 1 : -1;
    psp_store_u8(STATE + LIST_MENU_STATE_DETAIL_LEVEL, 1);
    pad = 0x8040;
    run(lt::list_menu_item_input::address);
    EXPECT_EQ(detail(), 1u);
    EXPECT_TRUE(std::find(log.begin(), log.end(), "sound:14") == log.end());
  }
}

// The cursor stands on row 6 when the page changes to one with four rows, so it is pulled back to
// row 3, the last one there. The row count must be asked again after the move, since the first
// page had eight.
TEST_F(PointShopItemsTest, ItemInputPageChangeClampsTheCursor) {
  select(600);
  // The high byte is set to show that the page input gets the low byte alone: the log reads
  // page:3.
  psp_store_u16(STATE + LIST_MENU_STATE_PAGE_COUNT, 0x203);
  psp_store_u8(STATE + LIST_MENU_STATE_CURSOR_ROW, 6);
  psp_store_u16(STATE + LIST_MENU_STATE_PAGE_INDEX, 0);
  later_page_rows = 4;
  page_to = 2;
  pad = 0x20;
  EXPECT_EQ(run(lt::list_menu_item_input::address), 2u);
  EXPECT_EQ(log, (Log{"cursor:8", "page:3"}));
  EXPECT_EQ(psp_load_u8(STATE + LIST_MENU_STATE_CURSOR_ROW), 3u);
  EXPECT_EQ(psp_load_u32(STATE + LIST_MENU_STATE_SELECTED_INDEX), 19u);  // 2 * 8 + 3
}

// Sets up the quantity step for item 70 at 10 points with room for 5. With 1000 points the room is
// the limit, until a test changes one of them.
class CountInputTest : public PointShopItemsTest {
 protected:
  void SetUp() override {
    PointShopItemsTest::SetUp();
    select(70);
    set_price(70, 10);
    room[70] = 5;
  }
  u32 count(u32 buttons, u32 q) {
    pad = buttons;
    psp_store_u8(STATE + LIST_MENU_STATE_QUANTITY, q);
    return run(lt::list_menu_count_input::address);
  }
  // The sounds of the last run, in order.
  Log sounds() const {
    Log s;
    for (const auto& l : log) {
      if (l.rfind("sound:", 0) == 0) s.push_back(l);
    }
    return s;
  }
};

// Up and down step by one, left goes to 1 and right to the largest quantity that can be bought,
// here 5. Sound 1 marks a change and 7 a press at the limit. Cross wins over circle here, the
// reverse of the item page.
TEST_F(CountInputTest, StepsTheQuantity) {
  const struct {
    u32 pad, q, result, after;
    Log sounds;
  } cases[] = {
      {0x4000, 3, 0, 3, {"sound:0"}},
      {0x2000, 3, 3, 3, {"sound:3"}},
      {0x6000, 3, 0, 3, {"sound:0"}},
      {0x40, 2, 2, 1, {"sound:1"}},
      {0x40, 1, 2, 1, {"sound:7"}},
      {0x40, 0x81, 2, 1, {"sound:7"}},  // 0x80 is negative
      {0x10, 3, 2, 4, {"sound:1"}},
      {0x10, 5, 2, 5, {"sound:7"}},
      {0x80, 1, 2, 1, {"sound:7"}},
      {0x80, 4, 2, 1, {"sound:1"}},
      {0x20, 2, 2, 5, {"sound:1"}},
      {0x20, 5, 2, 5, {"sound:7"}},
      {0x60, 2, 2, 1, {"sound:1"}},  // down before right
      {0x30, 3, 2, 4, {"sound:1"}},  // up before right
      {0x8000, 3, 2, 3, {}},
      {0, 3, 2, 3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pad * 1000 + c.q);
    EXPECT_EQ(count(c.pad, c.q), c.result);
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_EQ(quantity(), c.after);
  }
}

// Twelve cost 120 of the 125 points and a thirteenth would need 130, so the points stop the search
// long before the room of 40.
TEST_F(CountInputTest, RightStopsAtThePoints) {
  room[70] = 40;
  balance = 125;  // twelve of 10 points
  EXPECT_EQ(count(0x20, 3), 2u);
  EXPECT_EQ(quantity(), 12u);
  EXPECT_EQ(sounds(), (Log{"sound:1"}));
  EXPECT_EQ(log.front(), "points:40");  // 4 first, then 4 again, 5, ...
}

// At price 0 the amount is always 0, and a room of 1000 is above anything a signed byte can hold,
// so no step is ever refused. The search gives up by count, and the quantity stays at 3 although
// the sound is the one for a change.
TEST_F(CountInputTest, RightWithoutALimitKeepsTheQuantity) {
  set_price(70, 0);
  room[70] = 1000;
  EXPECT_EQ(count(0x20, 3), 2u);
  EXPECT_EQ(quantity(), 3u);  // the 255th step is never taken
  EXPECT_EQ(sounds(), (Log{"sound:1"}));
  EXPECT_EQ(log.size(), 256u);  // the first test, 254 steps, the sound
}

// Room 255 refuses a quantity of 2, so both right and up stay at 1 with the refusal sound.
TEST_F(CountInputTest, SinglesOnlyOneAtATime) {
  room[70] = 255;
  EXPECT_EQ(count(0x20, 1), 2u);
  EXPECT_EQ(quantity(), 1u);
  EXPECT_EQ(sounds(), (Log{"sound:7"}));
  EXPECT_EQ(count(0x10, 1), 2u);
  EXPECT_EQ(quantity(), 1u);
  EXPECT_EQ(sounds(), (Log{"sound:7"}));
}

// The ids sit on both sides of each boundary: 829 and 830 each have their own post, 831 to 859 are
// flagged, marked and announced, and 828 and 860 go into the pouch by quantity. The charge comes
// before any of this and the reload of the player's copy after it, so the copy includes the new
// items.
TEST_F(PointShopItemsTest, BuyStoresTheItemsOrMarksAOneTimeItem) {
  const struct {
    u32 id;
    Log middle;
  } cases[] = {
      {70, {"add:70x3"}},
      {831, {"obtained:831", "mark:831", "notice:4"}},
      {859, {"obtained:859", "mark:859", "notice:4"}},
      {829, {"obtained:829", "post:5"}},
      {830, {"obtained:830", "post:6"}},
      {860, {"add:860x3"}},
      {828, {"add:828x3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    select(c.id);
    // The price is set in the row and not in the item table, so the charge of 3 times 120 shows
    // that the purchase uses the price the list was built with.
    psp_store_u32(row(10) + LIST_MENU_ITEM_ENTRY_PRICE, 120);
    psp_store_u8(STATE + LIST_MENU_STATE_QUANTITY, 3);
    run(lt::list_menu_item_buy::address);
    Log expected = {"sound:8", "charge:-360"};
    expected.insert(expected.end(), c.middle.begin(), c.middle.end());
    expected.push_back("reload");
    EXPECT_EQ(log, expected);
  }
}

}  // namespace
