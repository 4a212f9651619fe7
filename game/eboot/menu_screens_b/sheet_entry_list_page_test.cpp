// The record sheet's entry list page: which entries are present, nine rows a page from y 68,
// the empty row, the page counter from ten entries, and the row drawer's columns and markers.
#include "game/eboot/menu_screens_b/sheet_list_page_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace sheet_pages;


// Each test writes entries into the sheet at SHEET, runs the page or the row drawer, and compares
// the text lines logged for the drawing calls, so both the arguments and the order of the calls
// are checked.
class EntryListPageTest : public SheetPageTest {
 protected:
  void SetUp() override {
    SheetPageTest::SetUp();
    // The reversal makes the order lookup visible: entry 0 goes through order 30 to name id 0x31E,
    // where using the entry index directly would give 0x300. Only entry 15 maps to itself.
    for (u32 k = 0; k < 31; ++k) psp_store_u16(0x089B835C + 2 * k, 30 - k);        // the order: reversed
    for (u32 i = 0; i < 31; ++i) psp_store_u16(0x089AC65C + 2 * i, 0x300 + i);      // name ids
  }
  static u32 entry(u32 k) { return SHEET + 336 + 8 * k; }
  // Bit 0 of the flags says the entry has its own name, bits 1 and 2 hold the first marker and
  // bits 3 and 4 the second. The count is the low 14 bits of its halfword, and the two values are
  // in tenths.
  static void set_entry(u32 k, u32 flags, u32 count, u32 first = 0, u32 second = 0) {
    psp_store_u8(entry(k), flags);
    psp_store_u16(entry(k) + 2, count);
    psp_store_u16(entry(k) + 4, first);
    psp_store_u16(entry(k) + 6, second);
  }
  // Runs the row drawer alone at the page's x of 38, so the log holds one row without headers or
  // counter.
  std::vector<std::string> draw_row(u32 y, u32 k) {
    seen.clear();
    reg(R_A0) = VIEW;
    reg(R_A1) = 38;
    reg(R_A2) = y;
    reg(R_A3) = SHEET;
    reg(R_T0) = k;
    run(ge::sheet_entry_row_draw::address);
    return seen;
  }
  // The page goes in as a signed byte. The page total of 4 is simply stored, so the counter shows
  // 4 however many entries a test sets.
  std::vector<std::string> draw(s8 page) {
    psp_store_u8(VIEW + 16, static_cast<u8>(page));
    psp_store_u8(VIEW + 31, 4);
    return draw_page(ge::sheet_entry_list_page_draw::address);
  }
  // The y of every row drawn: each row starts with its name at x 38.
  static std::vector<std::string> row_names(const std::vector<std::string>& l) {
    std::vector<std::string> out;
    // The name column's header is also printed at x 38, on y 48, so it has to be dropped to leave
    // only rows, in drawing order.
    for (const std::string& x : matching(l, "printf 38 ")) {
      if (x.rfind("printf 38 48 ", 0) != 0) out.push_back(x);
    }
    return out;
  }
  static std::string name(u32 k) { return s(0x0B000300 + 30 - k); }
};

// Only the start of the log is compared, because the rows follow the headers.
TEST_F(EntryListPageTest, FrameAndHeaders) {
  std::vector<std::string> expected = frame({"box 16 40 448 216 255 " + s(THEME_BOX)}, 0x09B05580);
  expected.insert(expected.end(), {"line 38 64 444 64 255 255 255", "attr 0",
                                   "printf 38 48 " + s(message(0x09B05584)),
                                   "lines 255 48 " + s(message(0x09B05588)) + " 14 16",
                                   "lines 402 48 " + s(message(0x09B05586)) + " 14 16"});
  const std::vector<std::string> got = draw(0);
  // The range built below takes this many elements from the log, so a shorter log must stop the
  // test here.
  ASSERT_GE(got.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + static_cast<long>(expected.size())), expected);
}

TEST_F(EntryListPageTest, RowsOfThePageFromPresentEntries) {
  // Twelve present entries (bit 0, a count, or both); entries with only count bits 14..15 or
  // with marker bits alone are not present.
  const u32 present[] = {0, 2, 3, 5, 8, 9, 13, 17, 20, 24, 29, 30};
  // The pattern repeats every three entries: name only, count only, then both. Entry 0 has just
  // bit 0, entry 2 just a count of 5, entry 3 both.
  for (u32 i = 0; i < 12; ++i) set_entry(present[i], i % 3 == 0 ? 1 : (i % 3 == 1 ? 0 : 1), i % 3 == 0 ? 0 : 5);
  // This entry and entry 4 sit between present ones, so wrongly counting either would push the
  // later rows down and change which entry comes ninth.
  set_entry(1, 0, 0xC000);
  set_entry(4, 0x1E, 0);
  const std::vector<std::string> page0 = row_names(draw(0));
  ASSERT_EQ(page0.size(), 9u);
  EXPECT_EQ(page0[0], "printf 38 68 " + name(0));
  EXPECT_EQ(page0[1], "printf 38 86 " + s(NO_ENTRY));  // entry 2: a count, no own name
  EXPECT_EQ(page0[8], "printf 38 212 " + name(20));    // the ninth row: 68 + 8 x 18
  EXPECT_EQ(matching(seen, "counter"), std::vector<std::string>{"counter 424 234 1 4"});
  EXPECT_TRUE(has(seen, "sprite 330 232 53"));
  EXPECT_TRUE(has(seen, "printf 354 234 " + s(message(0x09B05582))));
  // Page 1: present entries 9..11 (24 its own name, 29 a count only, 30 both).
  const std::vector<std::string> page1 = row_names(draw(1));
  EXPECT_EQ(page1, (std::vector<std::string>{"printf 38 68 " + name(24), "printf 38 86 " + s(NO_ENTRY),
                                             "printf 38 104 " + name(30)}));
  EXPECT_EQ(matching(seen, "counter"), std::vector<std::string>{"counter 424 234 2 4"});
  // Page 2 starts at the nineteenth present entry and there are twelve. The empty row stays away
  // too, since it needs a sheet with no present entry.
  EXPECT_TRUE(row_names(draw(2)).empty());
  // The page byte is signed: page -2 would start at entry -18 and shows nothing.
  EXPECT_TRUE(row_names(draw(-2)).empty());
}

TEST_F(EntryListPageTest, CounterFromTenEntries) {
  for (u32 k = 0; k < 9; ++k) set_entry(k, 1, 0);
  EXPECT_TRUE(matching(draw(0), "counter").empty());
  EXPECT_EQ(row_names(seen).size(), 9u);
  // The tenth present entry is the last of the 31 and has only a count. The page keeps counting
  // after its nine rows are drawn, so this entry brings up the counter without adding a row.
  set_entry(30, 0, 1);
  EXPECT_EQ(matching(draw(0), "counter").size(), 1u);
  EXPECT_EQ(row_names(seen).size(), 9u);
  // The counter's attribute follows the prompt.
  const auto prompt = std::find(seen.begin(), seen.end(), "printf 354 234 " + s(message(0x09B05582)));
  // The next line reads the element after the prompt, which is valid only if the prompt was found.
  ASSERT_NE(prompt, seen.end());
  EXPECT_EQ(*(prompt + 1), "attr 5");
}

TEST_F(EntryListPageTest, EmptyListShowsOneEmptyRowOnPageZero) {
  // The fallback row is drawn from entry 0, so the stray bits go there: the row drawer must also
  // judge it not present, or it would format a count of 0.
  set_entry(0, 0x1E, 0xC000);  // markers and count bits 14..15 only: not present
  const std::vector<std::string> got = draw(0);
  EXPECT_EQ(row_names(got), std::vector<std::string>{"printf 38 68 " + s(NO_ENTRY)});
  EXPECT_TRUE(has(got, "centred " + s(38 + 376) + " 68 " + s(TEXT_NO_COUNT) + " 14"));
  EXPECT_TRUE(matching(got, "counter").empty());
  EXPECT_TRUE(matching(got, "sprite").empty());
  // The empty row belongs to page 0 alone; any other page of an empty sheet has no rows.
  EXPECT_TRUE(row_names(draw(1)).empty());
}

TEST_F(EntryListPageTest, EmptyRow) {
  EXPECT_EQ(draw_row(100, 6), (std::vector<std::string>{
                                  "printf 38 100 " + s(NO_ENTRY),
                                  "centred 336 100 " + s(NO_ENTRY) + " 14",
                                  "centred 234 100 " + s(NO_ENTRY) + " 14",
                                  "variant 246 100 " + s(FORMAT_LITERAL),
                                  "centred 414 100 " + s(TEXT_NO_COUNT) + " 14",
                              }));
}

// Bit 0 alone makes the entry present, so its count of 0 goes through the count format, unlike the
// empty row's fixed text. The stored values and markers are skipped because the masked count is 0.
// That format is given only a2, so the last logged number is what the preceding call left in a3.
TEST_F(EntryListPageTest, OwnNameWithoutCount) {
  set_entry(6, 0x1F, 0xC000, 123, 45);  // markers 3, 3 and count bits 14..15: not shown
  EXPECT_EQ(draw_row(104, 6), (std::vector<std::string>{
                                  "printf 38 104 " + name(6),
                                  "centred 336 104 " + s(NO_ENTRY) + " 14",
                                  "centred 234 104 " + s(NO_ENTRY) + " 14",
                                  "variant 246 104 " + s(FORMAT_LITERAL),
                                  "sprintf " + s(FORMAT_LIST_COUNT) + " 0 " + s(0xDEAD0007),
                                  "centred 414 104 " + s(BUFFER) + " 14",
                              }));
}

TEST_F(EntryListPageTest, CountedRowWithMarkers) {
  struct Case {
    u32 flags;
    std::vector<std::string> markers;
  };
  // Markers 2 and 3 share backing 32, and 1 and 2 share overlay 421, so both sprites are needed to
  // tell the values apart. Flags 0x1B split into bit 0, first marker 1 and second marker 3:
  // backings at 38 + 232 = 270 and 38 + 136 = 174, each overlay 5 right and 4 down.
  const Case CASES[] = {
      {0x00, {}},
      {0x03, {"sprite 270 86 31", "sprite 275 90 421"}},                                    // first 1
      {0x05, {"sprite 270 86 32", "sprite 275 90 421"}},                                    // first 2
      {0x06, {"sprite 270 86 32", "sprite 275 90 420"}},                                    // first 3, no own name
      {0x09, {"sprite 174 86 31", "sprite 179 90 421"}},                                    // second 1
      {0x1B, {"sprite 270 86 31", "sprite 275 90 421", "sprite 174 86 32", "sprite 179 90 420"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags);
    set_entry(2, c.flags, 0xC025, 1234, 7);  // count 37 (bits 14..15 dropped); 123.4 and 0.7
    std::vector<std::string> expected = {
        "printf 38 86 " + ((c.flags & 1) != 0 ? name(2) : s(NO_ENTRY)),
        "sprintf " + s(FORMAT_TENTHS) + " 123 4",
        "centred 336 86 " + s(BUFFER) + " 14",
        "sprintf " + s(FORMAT_TENTHS) + " 0 7",
        "centred 234 86 " + s(BUFFER) + " 14",
        "variant 246 86 " + s(FORMAT_LITERAL),
        "sprintf " + s(FORMAT_LIST_COUNT) + " 37 " + s(0xDEAD0007),
        "centred 414 86 " + s(BUFFER) + " 14",
    };
    // Markers come after all the text of the row, the first before the second. As the whole log is
    // compared, a sprite drawn for a zero marker fails the case.
    expected.insert(expected.end(), c.markers.begin(), c.markers.end());
    EXPECT_EQ(draw_row(86, 2), expected);
  }
}

TEST_F(EntryListPageTest, RowAtAnotherX) {
  set_entry(0, 0x03, 1, 10, 20);
  // The registers are set by hand because draw_row fixes x at 38. At x 100 the columns and markers
  // must move along, while the literal column keeps its fixed place.
  seen.clear();
  reg(R_A0) = VIEW;
  reg(R_A1) = 100;
  reg(R_A2) = 50;
  reg(R_A3) = SHEET;
  reg(R_T0) = 0;
  run(ge::sheet_entry_row_draw::address);
  EXPECT_TRUE(has(seen, "centred 398 50 " + s(BUFFER) + " 14"));   // 100 + 298
  EXPECT_TRUE(has(seen, "centred 296 50 " + s(BUFFER) + " 14"));   // 100 + 196
  EXPECT_TRUE(has(seen, "centred 476 50 " + s(BUFFER) + " 14"));   // 100 + 376
  EXPECT_TRUE(has(seen, "variant 246 50 " + s(FORMAT_LITERAL)));  // the literal stays at 246
  EXPECT_TRUE(has(seen, "sprite 332 50 31"));
  EXPECT_TRUE(has(seen, "sprite 337 54 421"));
}

}  // namespace
