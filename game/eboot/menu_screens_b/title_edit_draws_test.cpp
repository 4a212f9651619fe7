// The title editor's windows: the edit window's frame, words, comment cells and hints, and the
// word list's rows, marks, page counter and description box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"
#include "game/eboot/menu_screens_b/title_words.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

// Runs the two title draws against fakes and checks what they ask to have drawn. The shared
// fixture fills the id tables with values that name their own table and index, and replaces the
// text and drawing calls with fakes that append a line to `seen`. Each derived fixture sets up its
// layout data, and its draw() clears the old lines before it runs the routine, so a test compares
// the calls of one draw. Screen positions in the expected lines follow from the layout numbers set
// in SetUp, so changing one means working out the others again.
constexpr u32 WINDOW = 0x08A00000;
constexpr u32 RECORD = 0x08A20000;
constexpr u32 SEEN = 0x08A28000;
constexpr u32 MENU = 0x08A94000;
constexpr u32 TEXT = 0x08A93000;
constexpr u32 WORK = 0x08C00000;
constexpr u32 LOBBY = 0x08A31000;
constexpr u32 TEXTS = 0x08A40000;  // the text of lobby message id n at TEXTS + n

class TitleDrawsTest : public MenuLogTest {
 protected:
  void SetUp() override {
    MenuLogTest::SetUp();
    context = MENU;
    text_system = TEXT;
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    // Message ids: the id kept at an address is its low 12 bits.
    for (u32 a = 0x09B05560; a < 0x09B05600; a += 2) psp_store_u16(a, a & 0xFFF);
    // Each table has its own thousands digit, so a logged text shows both table and index: TEXTS +
    // 0x1003 is earned word 3, TEXTS + 0x2004 is fixed word 4.
    for (u32 i = 0; i < 418; ++i) {
      psp_store_u16(EARNED_WORD_IDS + 2 * i, 0x1000 + i);
      psp_store_u16(FIXED_WORD_IDS + 2 * i, 0x2000 + i);
    }
    for (u32 i = 0; i < 256; ++i) psp_store_u16(WORD_TEXT_IDS + 2 * i, 0x3000 + i);
    fake_fn(game::lobby_task::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = TEXTS + reg(R_A1);
    });
    log_text_fn(ge::text_set_layer::address, "layer", {R_A1});
    log_text_fn(ge::text_set_attr_302::address, "attr", {R_A1});
    log_text_fn(ge::text_printf::address, "printf", {R_A1, R_A2, R_A3, R_T0, R_T1});
    // Logs the first character and the one after it, so an expected "65 0" also proves that each
    // cell is passed as a string of one character with its terminator.
    fake_fn(ge::text_put_wide_at::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      seen.push_back("wide " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                     std::to_string(psp_load_u16(reg(R_A3))) + " " + std::to_string(psp_load_u16(reg(R_A3) + 2)));
    });
    log_ctx_fn(ge::ui_emit_2d_state::address, "2d", {});
    log_ctx_fn(ge::ui_window_draw_by_kind::address, "window", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_ctx_fn(ge::ui_fill_rect_8888::address, "fill", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3, STACK_WORD});
    log_ctx_fn(ge::ui_sprite_draw::address, "sprite", {R_A1, R_A2, R_A3});
    log_ctx_fn(ge::ui_pulsing_bar_draw::address, "bar", {R_A1, R_A2, R_A3, R_T0});
    log_ctx_fn(ge::ui_sprite_draw_scaled::address, "mark", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
    log_ctx_fn(ge::ui_text_draw_style64::address, "box", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_fn(ge::sprintf::address, "sprintf", {R_A1, R_A2});
  }
  // Prints as signed, to match the log's lines: a value with the top bit set, such as 0xDEAD0008,
  // comes out negative.
  static std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
  size_t count(const std::string& prefix) {
    return std::count_if(seen.begin(), seen.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
};

class EditWindowTest : public TitleDrawsTest {
 protected:
  void SetUp() override {
    TitleDrawsTest::SetUp();
    psp_store_u16(0x089B84D4, 100);  // X
    psp_store_u16(0x089B84D6, 50);   // Y
    // Field k lies at (10k, 20k) from the window's corner and is 30 + k wide, so every field has a
    // different rectangle. Field 3 comes out at (130, 110), 33 by 12.
    for (u32 k = 0; k < 4; ++k) {
      psp_store_u16(0x089B84FC + 8 * k, 10 * k);
      psp_store_u16(0x089B84FE + 8 * k, 20 * k);
      psp_store_u16(0x089B8500 + 8 * k, 30 + k);
      psp_store_u16(0x089B8502 + 8 * k, 12);
    }
    for (u32 i = 0; i < 7; ++i) psp_store_u16(0x089B851C + 2 * i, 5 * i);
    // The title's three words: earned 3, fixed 4 and earned 0. Index 0 is drawn like the others,
    // as text 0x1000.
    psp_store_u16(RECORD + 154, 3);
    psp_store_u16(RECORD + 156, 4);
    psp_store_u16(RECORD + 158, 0);
  }
  void draw(u32 field) {
    seen.clear();
    reg(R_A1) = RECORD;
    reg(R_A2) = field;
    run(ge::profile_title_edit_draw::address);
  }
};

TEST_F(EditWindowTest, WholeWindow) {
  psp_store_u32(WORK + 0xF7A574, 2);
  psp_store_u16(RECORD + 52, 0x41);   // cell 0
  psp_store_u16(RECORD + 54 + 8, 0x42);  // cell 5
  psp_store_u16(RECORD + 52 + 48, 0x43);  // cell 24: the second row
  draw(1);
  // Order matters here: the white fill for field 1 comes just before its black one, which is two
  // pixels smaller on each side and so leaves a white border. The values 0xDEAD0008 and 0xDEAD0009
  // are what registers t0 and t1 hold when the draw passes printf no further arguments. Cells step
  // 7 pixels across, so cell 5 is 35 to the right, and cell 24 starts a row 16 lower.
  const std::vector<std::string> expected = {
      "layer 2", "2d",
      "window " + n(0x089B84D4) + " " + n(TEXTS + 0x594) + " 0 255 3",
      "attr 6",
      "printf 112 83 " + n(TEXTS + 0x5A2) + " " + n(0xDEAD0008) + " " + n(0xDEAD0009),
      "printf 112 125 " + n(TEXTS + 0x568) + " " + n(0xDEAD0008) + " " + n(0xDEAD0009),
      "fill 100 50 30 12 0 0 0 255",
      "fill 108 68 35 16 255 255 255 255",
      "fill 110 70 31 12 0 0 0 255",
      "fill 120 90 32 12 0 0 0 255",
      "fill 130 110 33 12 0 0 0 255",
      "attr 0",
      "printf 101 52 " + n(TEXTS + 0x1003) + " " + n(0xDEAD0008) + " " + n(0xDEAD0009),
      "printf 111 72 " + n(TEXTS + 0x2004) + " " + n(0xDEAD0008) + " " + n(0xDEAD0009),
      "printf 121 92 " + n(TEXTS + 0x1000) + " " + n(0xDEAD0008) + " " + n(0xDEAD0009),
      "wide " + std::to_string(100 + 30 + 29) + " " + std::to_string(50 + 60 + 10) + " 65 0",
      "wide " + std::to_string(100 + 30 + 29 + 35) + " " + std::to_string(50 + 60 + 10) + " 66 0",
      "wide " + std::to_string(100 + 30 + 29) + " " + std::to_string(50 + 60 + 26) + " 67 0",
      "sprite 154 193 51", "sprite 224 193 50", "sprite 294 193 53",
      "printf 170 195 " + n(TEXTS + 0x598) + " " + n(0xDEAD0008) + " " + n(0xDEAD0009),
      "printf 240 195 " + n(TEXTS + 0x59A) + " " + n(0xDEAD0008) + " " + n(0xDEAD0009),
      "printf 310 195 " + n(TEXTS + 0x592) + " " + n(0xDEAD0008) + " " + n(0xDEAD0009),
  };
  // Stops the test on a different length, so the loop below can't index past the end of `seen`.
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(seen[i], expected[i]) << i;
  EXPECT_EQ(psp_load_u16(0x089B84D4 + 36), 244u);  // 234 + offset[2]
  EXPECT_EQ(psp_load_u8(MENU + 1332), 11u);
}

TEST_F(EditWindowTest, FramedField) {
  const struct {
    u32 field;
    size_t white;
  } CASES[] = {{3, 1}, {0, 1}, {4, 0}, {255, 0}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.field);
    draw(c.field);
    // The four black fills are there for every field, so what is left is the white border. Fields
    // 4 and 255 match no rectangle and get none.
    EXPECT_EQ(count("fill") - 4, c.white);
    if (c.field == 3) {
      EXPECT_EQ(count("fill 128 108 37 16 255 255 255 255"), 1u);
    }
  }
}

class WordListTest : public TitleDrawsTest {
 protected:
  void SetUp() override {
    TitleDrawsTest::SetUp();
    for (u32 i = 0; i < 40; ++i) psp_store_u8(0x089B852C + i, 0);
    psp_store_u16(0x089B852C, 200);      // x
    psp_store_u16(0x089B852E, 40);       // y
    psp_store_u16(0x089B852C + 12, 220); // row x
    psp_store_u16(0x089B852C + 14, 70);  // row y
    psp_store_u8(0x089B852C + 8, 0x77);  // kept in the copy
    psp_store_u32(WORK + 0xF7A554, 0x10);  // the marks' blink on
  }
  // Fills the first n entries with words 100, 101 and so on, wrapping to 0 after 399, and the rest
  // with the end mark 418. Byte 2 picks the description text and byte 3 is the number put into it.
  void words(u32 n) {
    for (u32 i = 0; i < 418; ++i) {
      psp_store_u16(WINDOW + LOBBY_LIST_WINDOW_TITLE_WORDS + 4 * i, i < n ? (100 + i) % 400 : 418);
      psp_store_u8(WINDOW + LOBBY_LIST_WINDOW_TITLE_WORDS + 4 * i + 2, i);
      psp_store_u8(WINDOW + LOBBY_LIST_WINDOW_TITLE_WORDS + 4 * i + 3, i % 3);
    }
  }
  std::vector<u32> rows;
  void draw(u32 field, u32 page, u32 row, u32 pages) {
    psp_store_u8(WINDOW + LOBBY_LIST_WINDOW_CURSOR, field);
    psp_store_u8(WINDOW + LOBBY_LIST_WINDOW_PAGE, page);
    psp_store_u8(WINDOW + LOBBY_LIST_WINDOW_ROW, row);
    psp_store_u8(WINDOW + LOBBY_LIST_WINDOW_TITLE_LIST_PAGES, pages);
    seen.clear();
    rows.clear();
    // Takes the place of the plain window log so that the row ids can be read during the call. The
    // count at +18 and the pointer at +20 were cleared in SetUp, so the draw has to fill them in,
    // while byte 8 must come through from the table.
    fake_fn(ge::ui_window_draw_by_kind::address, [this] {
      const u32 l = reg(R_A1);
      EXPECT_EQ(psp_load_u8(l + 8), 0x77u);
      for (u32 i = 0; i < psp_load_u16(l + 18); ++i) rows.push_back(psp_load_u16(psp_load_u32(l + 20) + 2 * i));
      log_line("window", {R_A2, R_A3, R_T0, R_T1}, 0);
    });
    reg(R_A0) = WINDOW;
    reg(R_A1) = SEEN;
    run(ge::title_word_list_draw::address);
  }
};

// A page holds 7 rows, so page 1 starts at entry 7 (word 107) and its row 1 is entry 8. Marks sit
// 10 left of the row x and step 16 down: row 1 is at 70 + 16 = 86.
TEST_F(WordListTest, EarnedWordsWithMarksAndDescription) {
  words(10);
  psp_store_u32(SEEN + 12, 1u << (107 - 96));  // word 107 seen: no mark on its row
  psp_store_u32(WORK + 0xF7A574, 1);
  draw(0, 1, 1, 2);
  EXPECT_EQ(rows, (std::vector<u32>{0x1000 + 107, 0x1000 + 108, 0x1000 + 109}));
  EXPECT_EQ(seen[0], "layer 3");
  EXPECT_EQ(seen[2], "window " + n(TEXTS + 0x5A2) + " 1 255 1");
  EXPECT_EQ(seen[3], "printf 263 48 " + n(0x089B8554) + " 2 2");
  EXPECT_EQ(seen[4], "bar 200 48 108 240");
  EXPECT_EQ(seen[5], "mark 210 86 192 48 0 441 0");   // row 1
  EXPECT_EQ(seen[6], "mark 210 102 192 48 0 441 0");  // row 2
  EXPECT_EQ(seen[7], "sprintf " + n(TEXTS + 0x3000 + 8) + " 2");  // entry 8: number 8 mod 3
  EXPECT_EQ(seen[8], "box 112 192 212 64 255");
  // The text comes from the draw's own stack buffer, 80 bytes into a 368-byte frame below the
  // caller's sp, and is inset 8 pixels from the box's corner.
  EXPECT_EQ(seen[9], "printf 120 200 " + n(reg(R_SP) - 368 + 80) + " " + n(0xDEAD0008) + " " + n(0xDEAD0009));
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_EQ(psp_load_u8(MENU + 1332), 12u);
}

TEST_F(WordListTest, DescriptionEdges) {
  words(9);
  draw(0, 1, 2, 2);  // entry 9 is the end mark: no description
  EXPECT_EQ(rows.size(), 2u);
  EXPECT_EQ(count("box"), 0u);
  draw(0, 0, 0xFF, 2);  // row -1 on page 0: n = -1, no description
  EXPECT_EQ(count("box"), 0u);
  // With number 0 a2 is never set, so sprintf sees the register's fill value 0xDEAD0006.
  draw(0, 1, 0xFF, 2);  // row -1 on page 1: entry 6, number 0: no argument
  EXPECT_EQ(count("sprintf " + n(TEXTS + 0x3000 + 6) + " " + n(0xDEAD0006)), 1u);
  psp_store_u32(WORK + 0xF7A574, 3);
  draw(0, 0, 0, 2);
  EXPECT_EQ(count("box 256 192 222 64 255"), 1u);
  EXPECT_EQ(count("printf 264 200"), 1u);
  psp_store_u32(WORK + 0xF7A574, 5);
  draw(0, 0, 0, 1);  // one page: no bar
  EXPECT_EQ(count("box 256 192 222"), 1u);
  EXPECT_EQ(count("bar"), 0u);
}

TEST_F(WordListTest, FullListAndBlink) {
  // With all 418 entries in use there is no end mark, so the list has to stop at its size: page 59
  // starts at entry 413 and has 5 rows. Entry 413 holds word 513 - 400 = 113.
  words(418);
  draw(0, 59, 0, 60);
  EXPECT_EQ(rows, (std::vector<u32>{0x1000 + 113, 0x1000 + 114, 0x1000 + 115, 0x1000 + 116, 0x1000 + 117}));
  EXPECT_EQ(count("mark"), 5u);
  psp_store_u32(WORK + 0xF7A554, 0xEF);  // bit 4 clear: no marks
  draw(0, 59, 0, 60);
  EXPECT_EQ(count("mark"), 0u);
  EXPECT_EQ(count("box"), 1u);
}

TEST_F(WordListTest, FixedTable) {
  // The fixed list's length comes from this count and its ids straight from the table, so words()
  // isn't needed.
  psp_store_u32(WINDOW + LOBBY_LIST_WINDOW_TITLE_LIST_COUNT, 10);
  draw(1, 1, 0, 2);
  EXPECT_EQ(rows, (std::vector<u32>{0x2000 + 7, 0x2000 + 8, 0x2000 + 9}));
  EXPECT_EQ(count("mark"), 0u);
  EXPECT_EQ(count("box"), 0u);
  EXPECT_EQ(count("bar"), 1u);
  draw(1, 0, 0, 2);
  EXPECT_EQ(rows.size(), 7u);
}

}  // namespace
