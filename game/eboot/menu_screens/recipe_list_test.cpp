// The recipe list: rebuild (counting, clamping, the page list's marks), page refresh, the list
// page's help, the 62-bit set selection, the selection reset; the pouch quantity chooser, the step
// back and the two pouch slot queries.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// The fixed guest addresses stand in for the game's own objects. Offsets from CTX are written as
// plain numbers below, so a change to the context layout has to be repeated in these tests.
constexpr u32 CTX = 0x08B00000;
constexpr u32 STATE = 0x08A80000;
constexpr u32 STORAGE = 0x08B40000;
// The 16-byte spacing lets the fakes turn a position into a record address and back.
constexpr u32 RECORDS = 0x08B50000;  // recipe record of list position p at RECORDS + 16 p
constexpr u32 POUCH = 0x08B30000;

std::string n(u32 v) { return std::to_string(v); }

// Shared fixture: the functions the screen code calls are replaced by fakes that answer from
// `valid` and `learned`, and `seen` collects the logged calls in order.
class RecipeListTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(0x08A62C50, STORAGE);
    // Only the sound id in a2 is logged, so a test compares ids and their order, not the other
    // arguments.
    fake_fn(eb::sound_effect_request::address, [this] { seen.push_back("sound " + n(reg(R_A2))); });
    // The pair table walk over the positions in `valid`, wrapping 171 -> 0.
    fake_fn(eb::combination_list_next::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_T1), 1u);
      const u32 step = reg(R_A2);
      // The position byte behind a1 is both input and output. The walk steps before it tests, so
      // the start position itself comes last: from 171 with {3, 10} valid, a forward step wraps to
      // 0 and stops at 3.
      u32 p = psp_load_u8(reg(R_A1));
      for (u32 k = 0; k < 172; ++k) {
        p = step == 1 ? (p == 171 ? 0 : p + 1) : (p == 0 ? 171 : p - 1);
        if (valid.count(p) != 0) {
          psp_store_u8(reg(R_A1), p);
          psp_store_u16(reg(R_A3), 1000 + p);
          psp_store_u16(reg(R_T0), 2000 + p);
          reg(R_V0) = RECORDS + 16 * p;
          return;
        }
      }
      // When nothing is valid, the position byte and the pair stay as they were.
      reg(R_V0) = 0;
    });
    fake_fn(eb::item_combination_known::address, [this] {
      EXPECT_EQ(reg(R_A2), 1u);
      EXPECT_EQ(reg(R_A3), 0u);
      // Bit 8 is set in both answers, so a caller that tests the whole register instead of its low
      // byte would fail.
      reg(R_V0) = learned.count((reg(R_A1) - RECORDS) / 16) != 0 ? 0x101 : 0x100;
    });
    for (u32 p = 0; p < 172; ++p) psp_store_u16(RECORDS + 16 * p + 2, 300 + p);
  }
  // The page list is filled with 0xEEEE first, which tells an entry the rebuild cleared to 0 from
  // one it never touched.
  void rebuild(u32 index, u32 per_page = 8) {
    psp_store_u16(CTX + 1472, index);
    psp_store_u8(CTX + 1474, per_page);
    for (u32 k = 0; k < 8; ++k) psp_store_u16(CTX + 1480 + 2 * k, 0xEEEE);
    reg(R_A0) = CTX;
    call(eb::storage_list_rebuild::address);
  }
  std::vector<u32> page() {
    std::vector<u32> v;
    for (u32 k = 0; k < 8; ++k) v.push_back(psp_load_u16(CTX + 1480 + 2 * k));
    return v;
  }
  // In order: index, row, page, number of pages, entries on the last page.
  std::vector<u32> cursor() {
    return {psp_load_u16(CTX + 1472), psp_load_u8(CTX + 1475), psp_load_u8(CTX + 1476), psp_load_u8(CTX + 1477),
            psp_load_u8(CTX + 1478)};
  }
  std::set<u32> valid, learned;
  // What the faked cursor input stores as the new page and index.
  u32 page_after = 0, index_after = 0;
  std::vector<std::string> seen;
};

TEST_F(RecipeListTest, RebuildCountsClampsAndMarks) {
  valid = {3, 10, 11, 50, 171};
  learned = {10, 50};
  psp_store_u8(RECORDS + 16 * 50 + 7, 1);  // marked
  // Only bit 0 of record byte +7 marks a recipe, so the value 2 leaves 310 without bit 15 although
  // it is learned.
  psp_store_u8(RECORDS + 16 * 10 + 7, 2);
  rebuild(0);
  EXPECT_EQ(cursor(), (std::vector<u32>{0, 0, 0, 1, 5}));
  EXPECT_EQ(page(), (std::vector<u32>{303 | 0x4000, 310, 311 | 0x4000, 350 | 0x8000, 471 | 0x4000, 0, 0, 0}));
  // Index 0 selects the first position found, 3, and the pair comes from the same step of the
  // walk: 1003 and 2003.
  EXPECT_EQ(psp_load_u32(CTX + 1448), RECORDS + 16 * 3);
  EXPECT_EQ(psp_load_u8(CTX + 1467), 3u);
  EXPECT_EQ(psp_load_u16(CTX + 1452), 1003u);
  EXPECT_EQ(psp_load_u16(CTX + 1454), 2003u);
  EXPECT_EQ(psp_load_u8(CTX + 1496), 171u);  // the last valid position: walks start past it
  rebuild(3);
  EXPECT_EQ(psp_load_u32(CTX + 1448), RECORDS + 16 * 50);
  EXPECT_EQ(cursor(), (std::vector<u32>{3, 3, 0, 1, 5}));

  valid = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  learned = {};
  // Nine recipes at eight per page: index 8 gives page 8 / 8 = 1 and row 0, the page count is (9 +
  // 7) / 8 = 2, and the last page holds 9 - 8 = 1.
  rebuild(8);
  EXPECT_EQ(cursor(), (std::vector<u32>{8, 0, 1, 2, 1}));
  EXPECT_EQ(page(), (std::vector<u32>{309 | 0x4000, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(psp_load_u8(CTX + 1467), 9u);
  psp_store_u32(CTX + 1448, 0x12345678);
  rebuild(20);  // clamped to the last entry; the page byte keeps the unclamped page
  EXPECT_EQ(cursor(), (std::vector<u32>{8, 0, 2, 2, 1}));
  EXPECT_EQ(page(), (std::vector<u32>(8, 0)));
  EXPECT_EQ(psp_load_u32(CTX + 1448), 0x12345678u);
  // Three per page: 4 / 3 gives page 1, row 1, so entries 3 to 5 are listed, which are positions 4
  // to 6. Just three places are cleared, hence the 0xEEEE left in the other five.
  rebuild(4, 3);
  EXPECT_EQ(cursor(), (std::vector<u32>{4, 1, 1, 3, 3}));
  EXPECT_EQ(page(), (std::vector<u32>{304 | 0x4000, 305 | 0x4000, 306 | 0x4000, 0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE,
                                      0xEEEE}));

  valid = {};
  // An empty list returns before the cursor fields are computed, so this 7 must survive, while the
  // page list is already cleared by then.
  psp_store_u8(CTX + 1475, 7);
  rebuild(2);
  EXPECT_EQ(psp_load_u32(CTX + 1448), 0u);
  EXPECT_EQ(psp_load_u8(CTX + 1475), 7u);
  EXPECT_EQ(page(), (std::vector<u32>(8, 0)));
}

TEST_F(RecipeListTest, RefreshFillsTheCursorsPage) {
  valid = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  learned = {9};
  // The refresh depends on what the rebuild stored: entries per page, two pages, two entries on
  // the last one, and the walk start at position 10, so that the first step wraps round to 1.
  rebuild(0);
  // The refresh must read page and index after this call, since the fake changes them here.
  fake_fn(eb::menu_grid_cursor_input::address, [this] {
    EXPECT_EQ(reg(R_A0), CTX);
    EXPECT_EQ(reg(R_A1), CTX + 1468);
    EXPECT_EQ(reg(R_A3), 0u);
    seen.push_back("move " + n(reg(R_A2)));
    psp_store_u8(CTX + 1476, page_after);
    psp_store_u16(CTX + 1472, index_after);
  });
  // Page 1 starts at entry 8 and ends at 8 + 2 = 10. The walk still starts from entry 0 and skips
  // the first eight, so index 8 lands on position 9.
  page_after = 1;
  index_after = 8;
  reg(R_A0) = CTX;
  reg(R_A1) = 0x20;
  call(eb::storage_list_page_refresh::address);
  EXPECT_EQ(seen, (std::vector<std::string>{"move 32"}));
  EXPECT_EQ(page(), (std::vector<u32>{309, 310 | 0x4000, 0, 0, 0, 0, 0, 0}));  // the last page holds two
  EXPECT_EQ(psp_load_u32(CTX + 1448), RECORDS + 16 * 9);
  EXPECT_EQ(psp_load_u16(CTX + 1452), 1009u);
  page_after = 0;
  index_after = 7;
  reg(R_A0) = CTX;
  call(eb::storage_list_page_refresh::address);
  EXPECT_EQ(page()[7], 308u | 0x4000);
  EXPECT_EQ(psp_load_u8(CTX + 1467), 8u);
  // The data changed since the rebuild: places the walk cannot fill stay empty.
  valid = {};
  page_after = 1;
  // The stored page counts still promise ten entries. At entry 9 the walk returns 0, and that 0 is
  // stored as the selected record.
  index_after = 9;
  psp_store_u32(CTX + 1448, 0x12345678);
  reg(R_A0) = CTX;
  call(eb::storage_list_page_refresh::address);
  EXPECT_EQ(page(), (std::vector<u32>(8, 0)));
  EXPECT_EQ(psp_load_u32(CTX + 1448), 0u);
}

TEST_F(RecipeListTest, UpdateChoosesTheListHelp) {
  u32 turn = 0;
  fake_fn(eb::menu_grid_cursor_input::address, [&] { psp_store_u8(CTX + 1476, psp_load_u8(CTX + 1476) + turn); });
  valid = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  learned = {1};
  rebuild(0);
  // The cases run in order and build on each other: +4616 is not reset between them, so the 0x20
  // kept by the second case drives the third and is dropped in the fourth. Of buttons 0x21 only
  // the direction bit is kept. Help 325 is result id 301 + 24.
  struct Case {
    u32 turn, buttons, held, help, kept;
  } cases[] = {
      {0, 0x10, 0, 325, 0},  // learned: the result's item help
      {1, 0x21, 0x20, 24, 0x20},
      {0, 0x00, 0x20, 24, 0x20},   // still held
      {0, 0x00, 0x80, 325, 0},     // let go
  };
  psp_store_u8(CTX + 1476, 0);
  for (const Case& c : cases) {
    turn = c.turn;
    psp_store_u32(0x08A62C68, c.held);
    // The update returns early on a zero record, so it is set before each call. On the turned page
    // index 0 is not listed, and this value stays selected.
    psp_store_u32(CTX + 1448, RECORDS + 16 * 1);
    psp_store_u32(CTX + 1512, 0);
    psp_store_u32(CTX + 1320, 0);
    reg(R_A0) = CTX;
    reg(R_A1) = c.buttons;
    call(eb::storage_list_update::address);
    EXPECT_EQ(psp_load_u16(CTX + 4616), c.kept) << c.buttons << " " << c.held;
    EXPECT_EQ(psp_load_u32(CTX + 1512), 0x4u);
    EXPECT_EQ(psp_load_u32(CTX + 1320), 0x800u);
    EXPECT_EQ(psp_load_u8(CTX + 1534), 1u);
    psp_store_u32(CTX + 1448, RECORDS + 16 * 1);
    EXPECT_EQ(psp_load_u16(CTX + 1532), c.help) << c.buttons << " " << c.held;
    psp_store_u8(CTX + 1476, 0);
  }
  learned = {};
  psp_store_u32(0x08A62C68, 0);
  psp_store_u16(CTX + 4616, 0);
  reg(R_A0) = CTX;
  call(eb::storage_list_update::address);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 9u);
  // With no record selected, only bit 0x4 of the flags is cleared (0x5 becomes 0x1); the 0x800 bit
  // is not set.
  psp_store_u32(CTX + 1448, 0);
  psp_store_u32(CTX + 1512, 0x5);
  psp_store_u32(CTX + 1320, 0);
  reg(R_A0) = CTX;
  call(eb::storage_list_update::address);
  EXPECT_EQ(psp_load_u32(CTX + 1512), 0x1u);
  EXPECT_EQ(psp_load_u32(CTX + 1320), 0u);
}

TEST_F(RecipeListTest, SetSelectionStepsWithSound) {
  u32 count = 5, next = 0;
  fake_fn(eb::flag62_count::address, [&] {
    EXPECT_EQ(reg(R_A0), STATE);
    reg(R_V0) = count;
  });
  fake_fn(eb::flag62_step::address, [&] {
    EXPECT_EQ(reg(R_A0), CTX);
    seen.push_back("step " + n(reg(R_A1)) + " " + n(reg(R_A2)));
    reg(R_V0) = next;
  });
  // Buttons 0xA0 hold both directions and left wins, giving step -1. Selection 0xFF is passed
  // sign-extended as -1. An empty set never reaches the step function.
  struct Case {
    u32 count, selection, buttons, next;
    std::vector<std::string> calls;
    u32 after;
  } cases[] = {
      {0, 5, 0x20, 0, {}, 0xFF},
      {5, 5, 0x10, 0, {}, 5},
      {5, 5, 0x20, 9, {"step 5 1", "sound 23"}, 9},
      {5, 0xFF, 0xA0, 3, {"step " + n(0xFFFFFFFF) + " " + n(0xFFFFFFFF), "sound 23"}, 3},
      {5, 7, 0x80, 0x107, {"step 7 " + n(0xFFFFFFFF)}, 7},  // the same (as a byte): no sound
  };
  for (const Case& c : cases) {
    seen.clear();
    count = c.count;
    next = c.next;
    psp_store_u8(CTX + 1497, c.selection);
    // Bit 0x4 is cleared on each path, even with an empty set or no direction pressed, so 0x6
    // always ends as 0x2.
    psp_store_u32(CTX + 1512, 0x6);
    reg(R_A0) = CTX;
    reg(R_A1) = c.buttons;
    call(eb::bitset62_select_update::address);
    EXPECT_EQ(seen, c.calls) << c.selection << " " << c.buttons;
    EXPECT_EQ(psp_load_u8(CTX + 1497), c.after);
    EXPECT_EQ(psp_load_u32(CTX + 1512), 0x2u);
  }
}

TEST_F(RecipeListTest, SelectionReset) {
  // A known pattern over +1448 to +1467 exposes fields the reset leaves alone: +1458 and +1466
  // must still read 0x11 bytes.
  for (u32 a = CTX + 1448; a < CTX + 1468; a += 4) psp_store_u32(a, 0x11111111);
  psp_store_u8(CTX + 1414, 9);
  psp_store_u32(CTX + 1320, 0xFF);
  reg(R_A0) = CTX;
  call(eb::menu_selection_reset::address);
  EXPECT_EQ(psp_load_u32(CTX + 1448), 0u);
  EXPECT_EQ(psp_load_u16(CTX + 1452), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(CTX + 1454), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(CTX + 1456), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(CTX + 1458), 0x1111u);
  EXPECT_EQ(psp_load_u16(CTX + 1460), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(CTX + 1464), 0u);
  EXPECT_EQ(psp_load_u8(CTX + 1466), 0x11u);
  EXPECT_EQ(psp_load_u8(CTX + 1414), 0u);
  EXPECT_EQ(psp_load_u32(CTX + 1320), 0xFBu);
}

// Adds a faked pouch of 4-byte slots, with the item id at +0 and the count at +2.
class PouchQuantityTest : public RecipeListTest {
 protected:
  void SetUp() override {
    RecipeListTest::SetUp();
    fake_fn(eb::pouch_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      // Slots from 25 up fall back to slot 0, a rule of this fake that the slot 30 query below
      // relies on.
      reg(R_V0) = POUCH + 4 * (reg(R_A1) < 25 ? reg(R_A1) : 0);
    });
  }
};

TEST_F(PouchQuantityTest, QuantityByButtons) {
  psp_store_u8(CTX + 1414, 3);
  // Left is tested first, then right, up and down, so 0xA0 acts as left and 0x50 as up. Only the
  // count's low byte is used: 300 gives 300 - 256 = 44, and a quantity of 50 is pulled down to 44
  // with the bound sound. Button bits above the low 16 are dropped.
  struct Case {
    u32 count, q, buttons, after;
    const char* sound;
    u32 full;
  } cases[] = {
      {9, 5, 0x80, 1, "sound 23", 0}, {9, 5, 0x20, 9, "sound 23", 1}, {9, 5, 0x10, 6, "sound 23", 0},
      {9, 5, 0x40, 4, "sound 23", 0}, {9, 1, 0x80, 1, "sound 21", 0}, {9, 1, 0x40, 1, "sound 21", 0},
      {9, 9, 0x10, 9, "sound 21", 1}, {9, 9, 0x20, 9, "sound 21", 1}, {9, 5, 0xA0, 1, "sound 23", 0},
      {9, 5, 0x50, 6, "sound 23", 0}, {9, 5, 0, 5, nullptr, 0},       {9, 12, 0, 12, nullptr, 1},
      {300, 50, 0x20, 44, "sound 21", 1}, {9, 2, 0x80, 1, "sound 23", 0}, {9, 12, 0x10, 9, "sound 21", 1},
      {9, 5, 0x10000, 5, nullptr, 0}, {300, 40, 0x20, 44, "sound 23", 1},
  };
  for (const Case& c : cases) {
    seen.clear();
    psp_store_u16(POUCH + 4 * 3 + 2, c.count);
    psp_store_u8(CTX + 1418, c.q);
    // The 7 is neither possible result, so the flag must be written on every call, also with no
    // button pressed.
    psp_store_u8(CTX + 1419, 7);
    reg(R_A0) = CTX;
    reg(R_A1) = c.buttons;
    call(eb::pouch_quantity_select::address);
    EXPECT_EQ(psp_load_u8(CTX + 1418), c.after) << c.q << " " << c.buttons;
    EXPECT_EQ(seen, c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{}) << c.q << " " << c.buttons;
    EXPECT_EQ(psp_load_u8(CTX + 1419), c.full) << c.q << " " << c.buttons;
  }
}

TEST_F(PouchQuantityTest, StepBackAndSlotQueries) {
  psp_store_u16(POUCH + 4 * 4, 0xFFF0);
  psp_store_u16(POUCH, 77);
  psp_store_u8(CTX + 1414, 4);
  // Stepping back from 0 wraps the stage byte to 255.
  psp_store_u8(CTX + 1413, 0);
  reg(R_A0) = CTX;
  call(eb::menu_pouch_step_back::address);
  EXPECT_EQ(psp_load_u8(CTX + 1413), 255u);
  EXPECT_EQ(seen, (std::vector<std::string>{"sound 20"}));
  EXPECT_EQ(psp_load_u16(CTX + 1532), 8u);  // -16 + 24
  // Only the low byte of the slot counts, so 0x104 reads slot 4, and its id 0xFFF0 comes back
  // sign-extended.
  reg(R_A1) = 0x104;
  call(eb::pouch_slot_item_id::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFF0u);
  reg(R_A1) = 30;
  call(eb::pouch_slot_item_id::address);
  EXPECT_EQ(reg(R_V0), 77u);

  fake_fn(eb::pouch_slot_item_data::address, [this] {
    EXPECT_EQ(reg(R_A0), STORAGE);
    reg(R_V0) = 0x08B60000 + 24 * reg(R_A1);
  });
  // The item record is looked up only for a nonzero id and a count of at least 1. Count 0xFFFF is
  // read as -1 and fails, and slot 0x10005 is cut to 5.
  struct Case {
    u32 slot, id, count, byte1, result;
    bool reads;
  } cases[] = {{5, 9, 2, 1, 1, true},  {5, 9, 2, 2, 0, true},  {5, 0, 2, 1, 0, false},
               {5, 9, 0, 1, 0, false}, {5, 9, 0xFFFF, 1, 0, false}, {0x10005, 9, 1, 1, 1, true}};
  for (const Case& c : cases) {
    psp_store_u16(POUCH + 20, c.id);
    psp_store_u16(POUCH + 22, c.count);
    psp_store_u8(0x08B60000 + 24 * 5 + 1, c.byte1);
    // The call counter runs on across the cases, so each case compares the difference.
    const u32 before = calls(eb::pouch_slot_item_data::address);
    reg(R_A1) = c.slot;
    call(eb::pouch_slot_type1_test::address);
    EXPECT_EQ(reg(R_V0), c.result) << c.id << " " << c.count;
    EXPECT_EQ(calls(eb::pouch_slot_item_data::address) - before, c.reads ? 1u : 0u);
  }
}

}  // namespace
