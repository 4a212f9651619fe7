// The record sheet's item grid page and its item detail panel as a log of their calls: the box
// growth by language, the bars' tiles, the icons of the set slots and the cursor, the value rows
// at and around their thresholds, and the detail of a set and an empty slot.
#include <gtest/gtest.h>

#include "game/eboot/menu_screens_b/sheet_page_test_fixture.h"

namespace {

namespace ge = game::eboot;
using namespace sheet_page_test;

// Also the index of the box word: SetUp stores BOX_WORD at entry 4 of the word table at
// 0x089B81F8, so a page that ignored its theme argument would log another word.
constexpr u32 THEME = 4;
constexpr u32 BOX_WORD = 0x6161;
constexpr u32 TXT1 = 0x0C000000;  // + id: a table-1 text
constexpr u32 TXT2 = 0x0D000000;

// Fills the page's tables with values that differ from cell to cell, so a number in the log tells
// which table, row and column it was read from.
class ItemGridPageTest : public SheetPageTest {
 protected:
  void SetUp() override {
    SheetPageTest::SetUp();
    // Tells the log that this format takes one value, which is why the expected "printf 312 52"
    // lines carry a message after the format's address.
    format_values = {{0x089B84A8, 1}};
    // These three ids are the low halfwords of their own addresses, so an expected text such as
    // MSG + 0x557A names the address its id came from.
    psp_store_u16(0x09B0557A, 0x557A);
    psp_store_u16(0x09B04DE0, 0x4DE0);
    psp_store_u16(0x089AC864, 0xC864);
    psp_store_u32(0x089B81F8 + 4 * THEME, BOX_WORD);
    // W moves the right box's left edge and widens it by the same amount: language 3 gives 24, so
    // x 224 - 24 = 200 and width 240 + 24 = 264, with the right edge still at 464. L is taken from
    // the label x 272, and language 6 holds -4 to test the sign.
    for (u32 lang = 0; lang < 7; ++lang) {
      psp_store_u16(0x089B86A4 + 2 * lang, static_cast<u16>(lang == 0 ? 0 : 8 * lang));  // W
      psp_store_u16(0x089B86B4 + 2 * lang, static_cast<u16>(lang == 6 ? 0xFFFC : 4 * lang));  // L
    }
    for (u32 bar = 0; bar < 7; ++bar) {
      psp_store_u8(0x089B82B4 + 3 * bar, static_cast<u8>(10 + bar));
      psp_store_u8(0x089B82B4 + 3 * bar + 1, static_cast<u8>(20 + bar));
      psp_store_u8(0x089B82B4 + 3 * bar + 2, static_cast<u8>(30 + bar));
      // The label takes two lookups: the bar's entry here gives index 40 + bar, and that entry of
      // the message table gives id 0x700 + bar.
      psp_store_u16(0x089B8678 + 2 * bar, static_cast<u16>(40 + bar));             // label index
      psp_store_u16(0x09B056D0 + 2 * (40 + bar), static_cast<u16>(0x700 + bar));  // its message
      psp_store_u32(0x089B839C + 4 * bar, 1000 + bar);                             // upper
      psp_store_u32(0x089B8688 + 4 * bar, 500 + bar);                              // lower
      // Seven rows of five halfwords, ten bytes a row, so slot k holds item 1000 + k.
      for (u32 col = 0; col < 5; ++col) psp_store_u16(0x089B826C + 10 * bar + 2 * col, static_cast<u16>(1000 + 5 * bar + col));
    }
    // Twelve tiles in three groups of four: 900 to 903 for the left end, 904 to 907 for the middle
    // columns, 908 to 911 for the right end.
    for (u32 k = 0; k < 12; ++k) psp_store_u16(0x089B82CC + 2 * k, static_cast<u16>(900 + k));
    const std::pair<u32, u32> TABLES[] = {{ge::game_data_table1_record::address, TXT1},
                                          {ge::game_data_table2_record::address, TXT2}};
    for (const auto& [address, base] : TABLES) {
      // The base is captured through an initialiser because a C++17 lambda cannot capture a
      // structured binding by its plain name.
      fake_fn(address, [this, base = base] {
        EXPECT_EQ(reg(R_A0), STATE);
        reg(R_V0) = base + reg(R_A1);
      });
    }
    fake_fn(ge::ui_byte_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      seen.push_back("grade " + s(reg(R_A1)));
      // The result is left without sign extension, so the page has to extend it itself: grade 3
      // gives 0xF3, which must reach the attribute call as -13.
      reg(R_V0) = 0xF0 + reg(R_A1);  // a signed byte: -16 + grade
    });
    log_ctx_fn(ge::ui_sprite_draw_mirrored::address, "tile", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
    log_ctx_fn(ge::ui_equip_record_draw::address, "item", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
    // Eight arguments travel in a0 to t3 and the rest on the stack, so the last two logged fields,
    // 102 and the sprite number, are stack words.
    log_ctx_fn(ge::ui_sprite_draw_rgb_stackidx::address, "piece",
               {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3, STACK_WORD, STACK_WORD + 1});
    log_fn(ge::sprintf::address, "sprintf", {R_A0, R_A1, R_A2});
    log_fn(ge::text_printf_width_offset::address, "value", {R_A0, R_A1, R_A2, R_A3});
  }
  // Bit k marks slot k as set. The low word is at +160 and the high word at +164, so slot 34 is
  // bit 2 of the high word.
  void set_slots(u64 bits) {
    psp_store_u32(SHEET + 160, static_cast<u32>(bits));
    psp_store_u32(SHEET + 164, static_cast<u32>(bits >> 32));
  }
  // Runs the whole page with the cursor on the given slot and returns a copy of its log. The sheet
  // is left as it is, so slots and values set before one draw still hold for the next.
  std::vector<std::string> draw(s8 cursor) {
    seen.clear();
    psp_store_u8(VIEW + 16, static_cast<u8>(cursor));
    reg(R_A0) = VIEW;
    reg(R_A1) = SHEET;
    reg(R_A2) = THEME;
    run(ge::sheet_item_grid_page_draw::address);
    EXPECT_EQ(psp_load_u8(MENU + 1332), 13u);
    return seen;
  }
};

TEST_F(ItemGridPageTest, FrameAndBoxGrowth) {
  const struct {
    u32 lang;
    std::string right_box;
  } CASES[] = {{0, "box 224 40 240 128 255 " + s(BOX_WORD)}, {3, "box 200 40 264 128 255 " + s(BOX_WORD)}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.lang);
    language(c.lang);
    const std::vector<std::string> got = draw(0);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 9),
              (std::vector<std::string>{"layer 4", "2d", "box 16 40 192 216 255 " + s(BOX_WORD), c.right_box, "pair 14 14",
                                        "attr 0", "attr 5", "centred 154 17 " + s(MSG + 0x557A) + " 14 16",
                                        "tile 24 47 10 20 30 900 0"}));
  }
}

// The log runs bar by bar, then column by column, then down the four tiles, so a tile's index is
// 44 * bar + 4 * column + tile. It stands at x 24 + 16 * column and y 47 + 29 * bar + 7 * tile.
TEST_F(ItemGridPageTest, BarTiles) {
  language(0);
  const std::vector<std::string> tiles = matching(draw(0), "tile");
  // An assertion that stops the test, since the fixed indexes below would run past a shorter list.
  ASSERT_EQ(tiles.size(), 7u * 11 * 4);
  EXPECT_EQ(tiles[3], "tile 24 68 10 20 30 903 0");     // left end, tile 3: 47 + 21
  EXPECT_EQ(tiles[4], "tile 40 47 10 20 30 904 0");     // column 1: the middle tiles
  EXPECT_EQ(tiles[4 * 9 + 2], "tile 168 61 10 20 30 906 0");  // column 9
  EXPECT_EQ(tiles[4 * 10 + 1], "tile 184 54 10 20 30 909 0");  // the right end
  EXPECT_EQ(tiles[44 * 6 + 43], "tile 184 242 16 26 36 911 0");  // bar 6: 47 + 174 + 21
}

// Slot k is in column k % 5 and row k / 5, with its icon at (32 + 34 * column, 50 + 29 * row) and
// the cursor one pixel higher. Slot 34 is column 4, row 6: icon at (168, 224), cursor at (168,
// 223).
TEST_F(ItemGridPageTest, IconsAndCursor) {
  language(0);
  set_slots(1ull | 1ull << 6 | 1ull << 34 | 1ull << 35 | 1ull << 63);
  const struct {
    s8 cursor;
    std::string sprite;
    u32 detail;  // the item of the detail panel, 0 for the empty box
  } CASES[] = {{0, "sprite 32 49 73", 1000}, {6, "sprite 66 78 73", 1006}, {34, "sprite 168 223 73", 1034},
               {13, "sprite 134 107 73", 0}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(static_cast<int>(c.cursor));
    const std::vector<std::string> got = draw(c.cursor);
    // Only slots 0, 6 and 34 (bits 35 and 63 lie past the 35 slots); the detail adds its own.
    const std::vector<std::string> items = matching(got, "item");
    ASSERT_EQ(items.size(), c.detail != 0 ? 4u : 3u);
    if (c.detail != 0) {
      EXPECT_EQ(items.back(), "item " + s(c.detail) + " 238 204 24 24 1 255");
    }
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 3),
              (std::vector<std::string>{"item 1000 32 50 24 24 1 255", "item 1006 66 79 24 24 1 255",
                                        "item 1034 168 224 24 24 1 255"}));
    // The prefixes cover the five column positions 32, 66, 100, 134 and 168, so a total of 1 means
    // a single cursor. "sprite 3" would also match a value row's marker at x 378, so the count
    // relies on the values staying below their lower thresholds.
    EXPECT_EQ(matching(got, "sprite 1").size() + matching(got, "sprite 3").size() + matching(got, "sprite 6").size(), 1u);
    EXPECT_NE(std::find(got.begin(), got.end(), c.sprite), got.end());
  }
}

// Row r is drawn at y 52 + 16 * r. A value at or above the upper threshold gets attribute 7 and
// marker 32, one at or above the lower gets attribute 11 and marker 31, and a smaller one gets
// neither.
TEST_F(ItemGridPageTest, ValueRowsAndThresholds) {
  language(2);  // labels at 272 - 8
  const u32 VALUES[7] = {1000, 501, 501, 0xFFFFFFFF, 1004, 505, 0};  // upper 1000 + r, lower 500 + r
  for (u32 r = 0; r < 7; ++r) psp_store_u32(SHEET + 168 + 4 * r, VALUES[r]);
  psp_store_u32(0x089B8688 + 4 * 6, 0);       // row 6: any value reaches the lower threshold
  // Notes are 18 bytes apart and the first byte decides whether one is drawn. The little-endian
  // store puts 0x41 in that byte.
  psp_store_u16(SHEET + 196 + 18 * 1, 0x41);  // row 1 has a note
  psp_store_u8(SHEET + 196 + 18 * 2 + 1, 0x42);  // row 2's first byte is 0: no note
  const std::vector<std::string> got = draw(0);
  const std::string piece = " 16 14 255 255 255 102 ";
  EXPECT_EQ(from(got, "centred 264 52 " + s(MSG + 0x700) + " 14 16", 11),
            (std::vector<std::string>{"centred 264 52 " + s(MSG + 0x700) + " 14 16",
                                      "printf 312 52 " + s(0x089B84A8) + " " + s(MSG + 0x4DE0), "piece 395 51" + piece + "345",
                                      "piece 411 51" + piece + "346", "piece 427 51" + piece + "346",
                                      "piece 443 51" + piece + "347", "attr 7",
                                      "sprintf " + s(VIEW + 136) + " " + s(0x089B86C4) + " 1000",
                                      "value 452 52 " + s(VIEW + 136) + " 14", "attr 0", "sprite 378 52 32"}));
  // One call more than row 0: the note, printed from its place in the sheet between the row's text
  // and the bar pieces.
  EXPECT_EQ(from(got, "centred 264 68 " + s(MSG + 0x701) + " 14 16", 12),
            (std::vector<std::string>{"centred 264 68 " + s(MSG + 0x701) + " 14 16",
                                      "printf 312 68 " + s(0x089B84A8) + " " + s(MSG + 0x4DE0),
                                      "wide 318 68 " + s(SHEET + 196 + 18), "piece 395 67" + piece + "345",
                                      "piece 411 67" + piece + "346", "piece 427 67" + piece + "346",
                                      "piece 443 67" + piece + "347", "attr 11",
                                      "sprintf " + s(VIEW + 136) + " " + s(0x089B86C4) + " 501",
                                      "value 452 68 " + s(VIEW + 136) + " 14", "attr 0", "sprite 378 68 31"}));
  // Row 2 one below its lower threshold: no colour, no marker, no note.
  EXPECT_EQ(from(got, "piece 443 83" + piece + "347", 5),
            (std::vector<std::string>{"piece 443 83" + piece + "347",
                                      "sprintf " + s(VIEW + 136) + " " + s(0x089B86C4) + " 501",
                                      "value 452 84 " + s(VIEW + 136) + " 14", "attr 0",
                                      "centred 264 100 " + s(MSG + 0x703) + " 14 16"}));
  EXPECT_EQ(matching(got, "wide").size(), 1u);
  // Unsigned compares: 0xFFFFFFFF is above its threshold, 1004 equals it, 505 sits on the lower.
  EXPECT_EQ(matching(got, "sprite 378"), (std::vector<std::string>{"sprite 378 52 32", "sprite 378 68 31",
                                                                   "sprite 378 100 32", "sprite 378 116 32",
                                                                   "sprite 378 132 31", "sprite 378 148 31"}));
}

TEST_F(ItemGridPageTest, LabelInsetIsSigned) {
  language(6);  // L = -4
  // 272 - (-4) = 276; read as unsigned, 0xFFFC would put the label far off to the left.
  EXPECT_EQ(matching(draw(0), "centred 276 52").size(), 1u);
}

TEST_F(ItemGridPageTest, DetailOfTheCursorSlot) {
  language(0);
  set_slots(1ull << 13);
  // Item records are 24 bytes long with the grade in byte 2; slot 13 holds item 1013.
  psp_store_u8(0x0899D198 + 24 * 1013 + 2, 3);  // grade 3
  std::vector<std::string> got = draw(13);
  // Sixteen lines are asked for and thirteen expected, so this also checks that the panel's calls
  // are the last of the page.
  EXPECT_EQ(from(got, "attr351 16", 16),
            (std::vector<std::string>{"attr351 16", "box 224 176 240 80 255 " + s(BOX_WORD), "attr 2",
                                      "printf 232 182 " + s(TXT1 + 1013), "item 1013 238 204 24 24 1 255",
                                      "line 232 198 458 198 255 255 255", "pair 12 12", "grade 3", "attr -13",
                                      "layout 232 232 " + s(TXT0 + 0xC864), "pair 14 14", "attr 0",
                                      "layout 272 200 " + s(TXT2 + 1013)}));
  // The same cursor over an empty slot: the empty box.
  set_slots(1ull << 12);
  got = draw(13);
  EXPECT_EQ(from(got, "attr351 16", 5), (std::vector<std::string>{"attr351 16", "box 224 176 240 80 255 " + s(BOX_WORD)}));
}

// The detail panel alone: a negative id draws only the box; the grade line shows grade + 1.
TEST_F(ItemGridPageTest, DetailPanel) {
  // The panel is run with theme 6, which needs a box word of its own besides the one SetUp stores
  // for THEME.
  psp_store_u32(0x089B81F8 + 4 * 6, 0x7070);
  psp_store_u8(0x0899D198 + 24 * 7 + 2, 0);
  // Replaces the fixture's log for this call with one that adds t0, the value after the format, so
  // that the grade number can be checked.
  fake_fn(ge::text_printf_layout::address, [this] {
    seen.push_back("layout " + s(reg(R_A1)) + " " + s(reg(R_A2)) + " " + s(reg(R_A3)) + " " + s(reg(R_T0)));
  });
  // Both negative ids stop after the layer call and the box, which shows that the sign is tested
  // and not just the value -1. Item 7 must stay the last case, because the checks after the loop
  // read the log it leaves.
  const struct {
    u32 id;
    size_t calls;
  } CASES[] = {{0xFFFFFFFF, 2}, {0x80000000, 2}, {7, 13}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.id);
    seen.clear();
    reg(R_A0) = 0xDEAD0001;  // not read
    reg(R_A1) = 8;
    reg(R_A2) = 12;
    reg(R_A3) = c.id;
    reg(R_T0) = 6;
    run(ge::sheet_item_detail_draw::address);
    ASSERT_EQ(seen.size(), c.calls);
    EXPECT_EQ(seen[1], "box 8 12 240 80 255 " + s(0x7070));
  }
  // The panel's corner is (8, 12), so the grade line is at +8, +56, and grade 0 is shown as 1.
  EXPECT_EQ(seen[9], "layout 16 68 " + s(TXT0 + 0xC864) + " 1");
  EXPECT_EQ(seen[8], "attr -16");
}

}  // namespace
