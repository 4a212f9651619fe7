// The value box, the roster entry panel (a used and an empty slot, star rows and their spacing)
// and the item list page (paging, cursor and dimming attributes, the count and third columns).
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

constexpr u32 VALUE_BOX = 0x0883e400;
constexpr u32 ROSTER_PANEL = 0x0883d6d0;
constexpr u32 ITEM_LIST = 0x0883df88;

constexpr u32 SET_ATTR_PAIR = 0x08890de8;
constexpr u32 SET_ATTR_302 = 0x08890e38;
constexpr u32 SET_POSITION = 0x08890dfc;
constexpr u32 TEXT_PRINTF = 0x08891474;
constexpr u32 PRINTF_HERE = 0x0889134c;
constexpr u32 PRINTF_NOXY = 0x08892004;
constexpr u32 STYLE64 = 0x0882dca0;
constexpr u32 SPRITE_RGB = 0x0882be60;
constexpr u32 LOBBY_MSG_TEXT = 0x09a7b790;
constexpr u32 FORMAT_NUMBER = 0x09a7bf18;
constexpr u32 STAR_ROW = 0x0881a9d8;
constexpr u32 TABLE0 = 0x0885151c;
constexpr u32 TABLE1 = 0x08851528;
constexpr u32 SPRINTF = 0x0880e8f0;
constexpr u32 LAYOUT_COPY = 0x0882fa24;
constexpr u32 WINDOW_DRAW = 0x0882f580;
constexpr u32 NUMBER_TEXT = 0x0882fb38;
constexpr u32 ITEM_AVAILABLE = 0x09a92f88;
constexpr u32 BOX_FIT = 0x0885c498;

constexpr u32 CONTEXT = 0x08A80000;
constexpr u32 GAME_STATE = 0x09000000;
constexpr u32 TEXT_SYSTEM = 0x08AC0000;
constexpr u32 LOBBY_OBJECT = 0x08AD0000;
constexpr u32 TEXTS = 0x08AF0000;  // lobby message n is TEXTS + n, table-0 record n TEXTS + 0x8000 + n
constexpr u32 ENTRIES = 0x08B40000;
constexpr u32 STORAGE = 0x08B50000;
constexpr u32 AVAILABILITY = 0x08B60000;

// One call of a text or drawing routine: its address and arguments a1 to t3.
struct Op {
  u32 fn, a1, a2, a3, t0, t1, t2, t3;
  bool operator==(const Op&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Op& op) {
  return o << std::hex << "{" << op.fn << " " << op.a1 << " " << op.a2 << " " << op.a3 << " " << op.t0 << " "
           << op.t1 << " " << op.t2 << " " << op.t3 << "}";
}

class LobbyInfoPanelsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_OBJECT);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    for (const u32 fn : {SET_ATTR_PAIR, SET_ATTR_302, SET_POSITION, TEXT_PRINTF, PRINTF_HERE, PRINTF_NOXY}) {
      fake_fn(fn, [this, fn] {
        EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
        record(fn);
      });
    }
    for (const u32 fn : {STYLE64, STAR_ROW, WINDOW_DRAW, NUMBER_TEXT}) {
      fake_fn(fn, [this, fn] {
        EXPECT_EQ(reg(R_A0), CONTEXT);
        record(fn);
      });
    }
    fake_fn(SPRITE_RGB, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      record(SPRITE_RGB);
      ops.back().t3 = psp_load_u32(reg(R_SP));  // the sprite, in the first stack word
      EXPECT_EQ(reg(R_T3), reg(R_T1));
    });
    fake_fn(LOBBY_MSG_TEXT, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_OBJECT);
      reg(R_V0) = TEXTS + reg(R_A1);
    });
    fake_fn(TABLE0, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = TEXTS + 0x8000 + reg(R_A1);
    });
    fake_fn(TABLE1, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = TEXTS + 0xC000 + reg(R_A1);
    });
  }
  // The arguments each routine takes after a0; the registers past them are left out.
  static u32 arguments(u32 fn) {
    switch (fn) {
      case SET_ATTR_302: case STAR_ROW: return 1;
      case SET_ATTR_PAIR: case SET_POSITION: case PRINTF_HERE: return 2;
      case TEXT_PRINTF: return 4;
      case STYLE64: case WINDOW_DRAW: case NUMBER_TEXT: return 5;
      default: return 7;
    }
  }
  void record(u32 fn) {
    const u32 r[7] = {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)};
    u32 kept[7] = {};
    for (u32 i = 0; i < arguments(fn); ++i) kept[i] = r[i];
    ops.push_back({fn, kept[0], kept[1], kept[2], kept[3], kept[4], kept[5], kept[6]});
  }
  std::vector<Op> of(u32 fn) const {
    std::vector<Op> out;
    for (const Op& op : ops)
      if (op.fn == fn) out.push_back(op);
    return out;
  }
  std::vector<Op> ops;
};

TEST_F(LobbyInfoPanelsTest, ValueBoxPrintsTheGameStateValue) {
  const u16 layout[6] = {0xFFF0, 20, 0x8000, 40, 0xFFFE, 0x8001};
  for (u32 i = 0; i < 6; ++i) psp_store_u16(0x0893B474 + 2 * i, layout[i]);
  psp_store_u32(GAME_STATE + 0x696F0, 0x12345678);
  call(VALUE_BOX);
  EXPECT_EQ(ops, (std::vector<Op>{{SET_ATTR_PAIR, 14, 14, 0, 0, 0, 0, 0},
                                  {SET_ATTR_302, 0, 0, 0, 0, 0, 0, 0},
                                  {STYLE64, 0xFFF0, 20, 0x8000, 40, 255, 0, 0},
                                  {TEXT_PRINTF, 0xFFFFFFFE, 0xFFFF8001, 0x0893B480, 0x12345678, 0, 0, 0}}))
      << ::testing::PrintToString(ops);
}

class RosterPanelTest : public LobbyInfoPanelsTest {
 protected:
  static constexpr u32 RECORD = 0x08B30000;
  void SetUp() override {
    LobbyInfoPanelsTest::SetUp();
    const u16 layout[12] = {200, 120, 4, 5, 30, 6, 8, 32, 210, 70, 12, 9};
    for (u32 i = 0; i < 12; ++i) psp_store_u16(0x0893B414 + 2 * i, layout[i]);
    psp_store_u16(0x09B04DE0, 0x10);                                  // the mark
    for (u32 i = 0; i < 4; ++i) psp_store_u16(0x09B054E0 + 2 * i, 0x20 + i);  // labels
    psp_store_u16(0x09B054E8, 0x30);                                  // lower heading
    for (u32 i = 0; i < 7; ++i) psp_store_u16(0x09B054EA + 2 * i, 0x40 + i);  // star labels
    psp_store_u16(0x09B05300 + 2 * 3, 0x50);                          // name id 3
    psp_store_u16(0x09B05480 + 2 * 4, 0x60);                          // text id 4
    psp_store_u16(0x089ACEEC + 2 * 2, 0x71);
    psp_store_u16(0x089ACEEC - 2 * 1, 0x72);                          // a negative index
    psp_store_u16(0x089ACEEC + 2 * 5, 0x73);
    fake_fn(FORMAT_NUMBER, [this] {
      number_value = reg(R_A1);
      number_buffer = reg(R_A2);
    });
  }
  void draw(bool used) {
    psp_store_u8(RECORD + 0, used ? 1 : 0);
    psp_store_u8(RECORD + 1, 3);
    psp_store_u8(RECORD + 2, 4);
    psp_store_u8(RECORD + 3, 77);
    psp_store_u8(RECORD + 6, 0xFF);  // star row -1
    psp_store_u8(RECORD + 7, 2);
    psp_store_u8(RECORD + 8, 0xFF);
    psp_store_u8(RECORD + 9, 5);
    reg(R_A0) = CONTEXT;
    reg(R_A1) = 0xFFF0;  // x -16
    reg(R_A2) = 10;
    reg(R_A3) = RECORD;
    call(ROSTER_PANEL);
  }
  u32 number_value = 0, number_buffer = 0;
};

// Texts at (x, y) through the one-string format.
Op text(u32 x, u32 y, u32 t) { return {TEXT_PRINTF, x, y, 0x0893B220, t, 0, 0, 0}; }
Op attr(u32 a) { return {SET_ATTR_302, a, 0, 0, 0, 0, 0, 0}; }

TEST_F(RosterPanelTest, EmptySlotShowsLabelsOnly) {
  draw(false);
  // X = -16 + 8 = -8, Y = 10 + 32 = 42.
  const u32 X = 0xFFFFFFF8, M = TEXTS + 0x10;
  EXPECT_EQ(of(SPRITE_RGB), (std::vector<Op>{{SPRITE_RGB, 0xFFF4, 15, 24, 24, 127, 127, 239}}));
  EXPECT_EQ(of(STYLE64), (std::vector<Op>{{STYLE64, 0xFFF0, 10, 200, 120, 255, 0, 0},
                                          {STYLE64, 0xFFF0, 130, 210, 70, 255, 0, 0}}));
  std::vector<Op> texts;
  for (const Op& op : ops)
    if (op.fn == TEXT_PRINTF || op.fn == SET_ATTR_302) texts.push_back(op);
  EXPECT_EQ(texts, (std::vector<Op>{attr(9), text(14, 16, M),
                                    attr(9), text(X, 42, TEXTS + 0x20), text(62, 42, M),
                                    attr(9), text(X, 58, TEXTS + 0x21), text(62, 58, M),
                                    attr(9), text(X, 106, TEXTS + 0x22), text(62, 106, M),
                                    attr(9), text(X, 122, TEXTS + 0x23), text(62, 122, M),
                                    attr(9), text(0xFFFFFFFC, 19, TEXTS + 0x30)}))
      << ::testing::PrintToString(texts);
  EXPECT_TRUE(of(STAR_ROW).empty());
  EXPECT_EQ(calls(FORMAT_NUMBER), 0u);
  EXPECT_EQ(calls(TABLE0), 0u);
}

TEST_F(RosterPanelTest, UsedSlotShowsValuesStarsAndNames) {
  // Star row -1: rows 0, 2, 3 and 6 rated, the star line empty.
  const u8 row[8] = {3, 0, 0xFE, 1, 0, 0, 9, 0};
  for (u32 i = 0; i < 8; ++i) psp_store_u8(ROSTER_STAR_TABLE - 8 + i, row[i]);
  draw(true);
  EXPECT_EQ(of(SPRITE_RGB), (std::vector<Op>{{SPRITE_RGB, 0xFFF4, 15, 24, 24, 255, 255, 239}}));
  EXPECT_EQ(number_value, 77u);
  std::vector<u32> attrs;
  for (const Op& op : of(SET_ATTR_302)) attrs.push_back(op.a1);
  EXPECT_EQ(attrs, (std::vector<u32>{5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0}));
  EXPECT_EQ(of(TEXT_PRINTF)[1], text(28, 16, TEXTS + 0x50));  // the name, 14 right of the mark
  EXPECT_EQ(of(TEXT_PRINTF)[4], text(76, 42, number_buffer));
  // Drawn star rows at Y + 16 + 0, 16, 48, 96.
  EXPECT_EQ(of(SET_POSITION), (std::vector<Op>{{SET_POSITION, 139, 58, 0, 0, 0, 0, 0},
                                               {SET_POSITION, 139, 74, 0, 0, 0, 0, 0},
                                               {SET_POSITION, 139, 106, 0, 0, 0, 0, 0},
                                               {SET_POSITION, 139, 154, 0, 0, 0, 0, 0}}));
  std::vector<u32> stars;
  for (const Op& op : of(STAR_ROW)) stars.push_back(op.a1);
  EXPECT_EQ(stars, (std::vector<u32>{3, 0xFFFFFFFE, 1, 9}));
  const std::vector<Op> all = of(TEXT_PRINTF);
  EXPECT_EQ(all[7], text(76, 58, TEXTS + 0x40));
  EXPECT_EQ(all[8], text(76, 74, TEXTS + 0x42));
  EXPECT_EQ(all[10], text(76, 154, TEXTS + 0x46));
  EXPECT_EQ(all[13], text(76, 106, 0x0893B42C));  // no stars on the star line
  EXPECT_EQ(all[16], text(76, 122, TEXTS + 0x60));
  EXPECT_EQ(std::vector<Op>(all.end() - 3, all.end()),
            (std::vector<Op>{text(0xFFFFFFFC, 35, TEXTS + 0x8071), text(0xFFFFFFFC, 51, TEXTS + 0x8072),
                             text(0xFFFFFFFC, 67, TEXTS + 0x8073)}));

  // A star line with stars prints them at (X + 84, Y + 64).
  ops.clear();
  psp_store_u8(ROSTER_STAR_TABLE - 1, 4);
  draw(true);
  EXPECT_EQ(of(SET_POSITION).back(), (Op{SET_POSITION, 76, 106, 0, 0, 0, 0, 0}));
  EXPECT_EQ(of(STAR_ROW).back().a1, 4u);
}

class ItemListTest : public LobbyInfoPanelsTest {
 protected:
  void SetUp() override {
    LobbyInfoPanelsTest::SetUp();
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    psp_store_u32(0x09B23930, AVAILABILITY);
    psp_store_u16(0x089AC870, 0x11);
    psp_store_u16(0x089AC876, 0x12);
    for (u32 w = 0; w < 20; w += 4) psp_store_u32(0x0893B430 + w, 0x01010101 * (w + 1));
    psp_store_u32(0x0893B444, 0x00414141);
    psp_store_u32(0x0893B448, 0x00424242);
    fake_fn(SPRINTF, [this] {
      EXPECT_EQ(reg(R_A1), 0x0893B218u);
      EXPECT_EQ(reg(R_A2), TEXTS + 0x8011);
      title = reg(R_A0);
    });
    fake_fn(LAYOUT_COPY, [this] {
      EXPECT_EQ(reg(R_A2), title);
      EXPECT_EQ(reg(R_A3) | reg(R_T0), 0u);
      for (u32 w = 0; w < 20; w += 4) EXPECT_EQ(psp_load_u32(reg(R_A1) + w), 0x01010101 * (w + 1));
      box = reg(R_A0);
      psp_store_u16(box + 12, 100);
      psp_store_u16(box + 14, 0x7FF8);
      psp_store_u16(box + 16, 12);
      psp_store_u32(box + 24, 0x55555555);
    });
    fake_fn(ITEM_AVAILABLE, [this] {
      EXPECT_EQ(reg(R_A0), AVAILABILITY);
      reg(R_V0) = (reg(R_A1) & 1) != 0 ? 0x100 : 1;  // odd items are not available
    });
    fake_fn(BOX_FIT, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      reg(R_V0) = reg(R_A1) == 5 ? 0xFFFFFFFF : (reg(R_A1) == 6 ? 0 : 3);
    });
    fake_fn(WINDOW_DRAW, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), box);
      EXPECT_EQ(reg(R_A2), title);
      record(WINDOW_DRAW);
      colour = psp_load_u32(box + 24);
    });
    // Item i + 1 at entry i, with count i and number 990 + 2 i; stack limit 3 for every item.
    for (u32 i = 0; i < 16; ++i) {
      psp_store_u16(ENTRIES + 6 * i, i + 1);
      psp_store_u16(ENTRIES + 6 * i + 2, i);
      psp_store_u16(ENTRIES + 6 * i + 4, 990 + 2 * i);
      psp_store_u8(0x0899D198 + 24 * (i + 1) + 3, 3);
    }
  }
  void draw(u32 selected, u32 colour_word, u32 mode, u32 count) {
    ops.clear();
    reg(R_A0) = CONTEXT;
    reg(R_A1) = selected;
    reg(R_A2) = colour_word;
    reg(R_A3) = mode;
    reg(R_T0) = ENTRIES;
    reg(R_T1) = count;
    call(ITEM_LIST);
  }
  // The p attribute of each row.
  std::vector<u32> row_attrs() const {
    std::vector<u32> out;
    for (const Op& op : of(SET_ATTR_302)) out.push_back(op.a1);
    return out;
  }
  u32 title = 0, box = 0, colour = 0;
};

TEST_F(ItemListTest, PageOfTheSelectedEntryWithItsCursor) {
  draw(15, 0x11223344, 0, 16);
  EXPECT_EQ(of(WINDOW_DRAW), (std::vector<Op>{{WINDOW_DRAW, box, title, 7, 255, 0, 0, 0}}));
  EXPECT_EQ(colour, 0x11223344u);
  EXPECT_EQ(of(NUMBER_TEXT), (std::vector<Op>{{NUMBER_TEXT, box, 1, 2, 0, 0, 0, 0}}));
  EXPECT_EQ(row_attrs(), (std::vector<u32>{10, 10, 10, 10, 10, 10, 10, 0}));
  // Rows 8 to 15: y from 0x7FF8 by 12, wrapping to negative halfwords.
  const std::vector<Op> pos = of(SET_POSITION);
  ASSERT_EQ(pos.size(), 24u);
  EXPECT_EQ(pos[0], (Op{SET_POSITION, 100, 0x7FF8, 0, 0, 0, 0, 0}));
  EXPECT_EQ(pos[3], (Op{SET_POSITION, 100, 0xFFFF8004, 0, 0, 0, 0, 0}));
  EXPECT_EQ(pos[4], (Op{SET_POSITION, 214, 0xFFFF8004, 0, 0, 0, 0, 0}));
  EXPECT_EQ(pos[5], (Op{SET_POSITION, 228, 0xFFFF8004, 0, 0, 0, 0, 0}));
  EXPECT_EQ(of(PRINTF_HERE)[0], (Op{PRINTF_HERE, 0x0893B220, TEXTS + 0xC000 + 9, 0, 0, 0, 0, 0}));
  // Entry 15: count 15 over the stack limit 3 takes q = 2 in the cursor row; its number 1020
  // shows as 999, and the box has room for item 16, so the third column is all p.
  const std::vector<Op> noxy = of(PRINTF_NOXY);
  ASSERT_EQ(noxy.size(), 16u);
  EXPECT_EQ(noxy[14].a1, 0x0893B44Cu);
  EXPECT_EQ(noxy[14].a2, 2u);
  EXPECT_EQ(noxy[14].a3, 15u);
  EXPECT_EQ(noxy[15].a1, 0x0893B458u);
  EXPECT_EQ((std::vector<u32>{noxy[15].a2, noxy[15].a3, noxy[15].t0, noxy[15].t1, noxy[15].t2}),
            (std::vector<u32>{0, noxy[15].a3, 0, 999, 0}));
  EXPECT_EQ(psp_load_u32(noxy[15].a3), 0x00414141u);
  EXPECT_EQ(psp_load_u32(noxy[15].t3), 0x00424242u);
  EXPECT_EQ(noxy[0].a2, 13u);  // entry 8 off the cursor: count 8 over the limit takes q = 13
  EXPECT_EQ(noxy[0].a3, 8u);
}

TEST_F(ItemListTest, CountAndThirdColumnAttributes) {
  // First page, no cursor: counts 0 to 2 are below the limit 3 (p), 3 and more take q; items 5
  // and 6 (entries 4 and 5) have no room in the box, so their third column keeps q.
  draw(2, 0, 0, 8);
  EXPECT_EQ(of(WINDOW_DRAW)[0].a3, 0xFFFFFFFFu);
  EXPECT_EQ(colour, 0x55555555u);  // no cursor colour
  EXPECT_TRUE(of(NUMBER_TEXT).empty());
  const std::vector<Op> noxy = of(PRINTF_NOXY);
  ASSERT_EQ(noxy.size(), 16u);
  std::vector<u32> counts, thirds, numbers;
  for (u32 r = 0; r < 8; ++r) {
    counts.push_back(noxy[2 * r].a2);
    thirds.push_back(noxy[2 * r + 1].t0);
    numbers.push_back(noxy[2 * r + 1].t1);
  }
  EXPECT_EQ(counts, (std::vector<u32>{0, 0, 0, 2, 2, 2, 2, 2}));
  EXPECT_EQ(thirds, (std::vector<u32>{0, 0, 0, 0, 2, 2, 0, 0}));
  EXPECT_EQ(numbers, (std::vector<u32>{990, 992, 994, 996, 998, 999, 999, 999}));
}

TEST_F(ItemListTest, DimmingModesAndEmptyRows) {
  struct Case {
    u32 selected, colour, mode, count;
    std::vector<u32> attrs;
    u32 counter_pages;  // 0: no page counter
  } cases[] = {
      // Mode 1: odd items (even entries) are not available; rows past the end are not asked.
      {3, 0, 1, 6, {10, 0, 10, 0, 10, 0, 0, 0}, 0},
      {3, 0x8000C040, 1, 6, {10, 0, 10, 0, 10, 0, 0, 0}, 0},
      {3, 0, 2, 9, {10, 10, 10, 10, 10, 10, 10, 10}, 2},
      {9, 0x8000C040, 2, 17, {10, 10, 10, 10, 10, 10, 10, 10}, 3},
      {9, 0x8000C040, 0, 16, {0, 0, 0, 0, 0, 0, 0, 0}, 2},
      {9, 0x11, 2, 16, {10, 0, 10, 10, 10, 10, 10, 10}, 2},  // a cursor wins over the mode
  };
  for (const Case& c : cases) {
    draw(c.selected, c.colour, c.mode, c.count);
    EXPECT_EQ(row_attrs(), c.attrs) << c.selected << " " << c.mode << " " << c.count;
    if (c.counter_pages == 0) {
      EXPECT_TRUE(of(NUMBER_TEXT).empty());
    } else {
      EXPECT_EQ(of(NUMBER_TEXT), (std::vector<Op>{{NUMBER_TEXT, box, c.selected / 8, c.counter_pages, 0, 0, 0, 0}}));
    }
  }
  EXPECT_EQ(calls(ITEM_AVAILABLE), 12u);  // entries 0 to 5, twice
  // The empty rows of the first case: entries 6 and 7 print the empty-row text.
  draw(3, 0, 0, 6);
  const std::vector<Op> here = of(PRINTF_HERE);
  ASSERT_EQ(here.size(), 8u);
  EXPECT_EQ(here[6], (Op{PRINTF_HERE, 0x0893B220, TEXTS + 0x8012, 0, 0, 0, 0, 0}));
  EXPECT_EQ(here[7], here[6]);
  EXPECT_EQ(of(PRINTF_NOXY).size(), 12u);
  // A negative selection counts pages toward zero: -1 shows the first page.
  draw(0xFFFFFFFF, 0x11, 0, 16);
  EXPECT_EQ(of(WINDOW_DRAW)[0].a3, 0xFFFFFFFFu);
  EXPECT_EQ(of(PRINTF_HERE)[0].a2, TEXTS + 0xC000 + 1);
}

}  // namespace
