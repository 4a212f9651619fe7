// The record sheet's time list page: presence by the first word alone, a row's time, number and
// icons, nine rows a page, the empty row and the page counter from ten entries.
#include "game/eboot/menu_screens_b/sheet_list_page_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace sheet_pages;


// Draws the time list page over a sheet in guest memory and compares the log of drawing calls with
// expected lines. Each test fills packed words through set_entry, calls draw with a page number,
// then filters the returned log by prefix or searches it for a row's first call. A packed word has
// its value from bit 15 up and an icon code in the low 15 bits. The last test enters the page's
// loop in the middle to check which state survives there.
class TimeListPageTest : public SheetPageTest {
 protected:
  void SetUp() override {
    SheetPageTest::SetUp();
    // Icon code c gets sprite 500 + c, so a logged sprite number shows which table slot was used.
    for (u32 c = 0; c < 12; ++c) psp_store_u16(0x0893AE68 + 2 * c, 500 + c);
  }
  // Times and numbers are two parallel word arrays indexed by the same entry number, not pairs
  // side by side.
  static void set_entry(u32 i, u32 time_word, u32 number_word) {
    psp_store_u32(SHEET + 592 + 4 * i, time_word);
    psp_store_u32(SHEET + 1084 + 4 * i, number_word);
  }
  std::vector<std::string> draw(s8 page) {
    psp_store_u8(VIEW + 16, static_cast<u8>(page));
    // The page total is a stored byte that the draw only prints, so the counter shows 3 whatever
    // the number of entries.
    psp_store_u8(VIEW + 32, 3);
    return draw_page(ge::sheet_time_list_page_draw::address);
  }
  static std::string name(u32 i) { return s(message(0x09B05670 + 2 * i)); }
  // The rows drawn: each starts with its name at x 38.
  static std::vector<std::string> row_names(const std::vector<std::string>& l) {
    std::vector<std::string> out;
    for (const std::string& x : matching(l, "printf 38 ")) {
      // The name column's header is also printed at x 38, but at y 48, so it is dropped here.
      if (x.rfind("printf 38 48 ", 0) != 0) out.push_back(x);
    }
    return out;
  }
};

TEST_F(TimeListPageTest, FrameAndHeaders) {
  std::vector<std::string> expected = frame({"box 16 40 448 216 255 " + s(THEME_BOX)}, 0x09B055BE);
  expected.insert(expected.end(), {"line 38 64 444 64 255 255 255", "attr 0",
                                   "printf 38 48 " + s(message(0x09B055C0)),
                                   "lines 280 48 " + s(message(0x09B055C2)) + " 14 16",
                                   "lines 395 48 " + s(message(0x09B055C4)) + " 14 16"});
  const std::vector<std::string> got = draw(0);
  // Only the start of the log is compared, because the empty row follows the headers.
  ASSERT_GE(got.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + static_cast<long>(expected.size())), expected);
}

TEST_F(TimeListPageTest, RowOfTimeNumberAndIcons) {
  // 125 seconds divide into 2 minutes and 5 seconds, and code 13 modulo 12 picks sprite 501. The
  // number's sprintf sets no a3, so its log line ends with whatever that register held.
  set_entry(4, 125u << 15 | 13, 77u << 15 | 11);  // 2:05 with icon code 1; 77 with code 11
  const std::vector<std::string> got = draw(0);
  const auto row = std::find(got.begin(), got.end(), "printf 38 68 " + name(4));
  ASSERT_NE(row, got.end());
  EXPECT_EQ(std::vector<std::string>(row, got.end()), (std::vector<std::string>{
                                                          "printf 38 68 " + name(4),
                                                          "sprintf " + s(MINUTES_SECONDS_FORMAT) + " 2 5",
                                                          "centred 292 68 " + s(BUFFER) + " 14",
                                                          "sprite 298 68 501",
                                                          "sprintf " + s(RANK_NUMBER_FORMAT) + " 77 " + s(0xDEAD0007),
                                                          "centred 414 68 " + s(BUFFER) + " 14",
                                                          "sprite 420 68 511",  // code 11 is drawn here
                                                      }));
}

TEST_F(TimeListPageTest, PresenceByTheFirstWord) {
  set_entry(0, 0x7FFF, 99u << 15);          // no time: not listed, whatever the number
  set_entry(1, 0x8000 | 0x7FFF, 0xFFFFFFFF);  // one second; codes 32767 mod 12 = 7
  // Entries 2 to 21 are absent and leave no gap: entry 22 is the second present one and lands at y
  // 68 + 18 = 86.
  set_entry(22, 0xFFFFFFFF, 0);             // the last entry: 131071 s = 2184:31
  const std::vector<std::string> got = draw(0);
  EXPECT_EQ(row_names(got), (std::vector<std::string>{"printf 38 68 " + name(1), "printf 38 86 " + name(22)}));
  EXPECT_EQ(matching(got, "sprintf"), (std::vector<std::string>{
                                          "sprintf " + s(MINUTES_SECONDS_FORMAT) + " 0 1",
                                          "sprintf " + s(RANK_NUMBER_FORMAT) + " 131071 " + s(0xDEAD0007),
                                          "sprintf " + s(MINUTES_SECONDS_FORMAT) + " 2184 31",
                                          "sprintf " + s(RANK_NUMBER_FORMAT) + " 0 " + s(0xDEAD0007),
                                      }));
  EXPECT_EQ(matching(got, "sprite"), (std::vector<std::string>{"sprite 298 68 507", "sprite 420 68 507",
                                                                "sprite 298 86 507", "sprite 420 86 500"}));
  EXPECT_TRUE(matching(got, "counter").empty());
}

TEST_F(TimeListPageTest, PagesAndCounter) {
  // The even entries 0 to 20 are present, so paging must count present entries, not indices. Page
  // 0 ends with entry 16 at y 68 + 18 x 8 = 212, and page 1 starts with entry 18.
  for (u32 i = 0; i < 11; ++i) set_entry(2 * i, (i + 1) << 15, 0);
  std::vector<std::string> rows = row_names(draw(0));
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[8], "printf 38 212 " + name(16));
  EXPECT_EQ(matching(seen, "counter"), std::vector<std::string>{"counter 424 234 1 3"});
  rows = row_names(draw(1));
  EXPECT_EQ(rows, (std::vector<std::string>{"printf 38 68 " + name(18), "printf 38 86 " + name(20)}));
  EXPECT_EQ(matching(seen, "counter"), std::vector<std::string>{"counter 424 234 2 3"});
  EXPECT_TRUE(has(seen, "sprite 330 232 53"));
  EXPECT_TRUE(row_names(draw(-2)).empty());  // a signed page: from entry -18, nothing shown
  // Nine entries: no counter.
  set_entry(20, 0, 0);
  // A word of 0x7FFF has an icon code but no time, so it removes the entry just as 0 does and
  // leaves nine.
  set_entry(18, 0x7FFF, 0);
  EXPECT_TRUE(matching(draw(0), "counter").empty());
  EXPECT_EQ(row_names(seen).size(), 9u);
}

TEST_F(TimeListPageTest, EmptyListShowsOneEmptyRowOnPageZero) {
  // The entry has a number but no time, so the list still counts as empty.
  set_entry(3, 0x7FFF, 5u << 15);
  std::vector<std::string> got = draw(0);
  const auto row = std::find(got.begin(), got.end(), "printf 38 68 " + s(NO_ENTRY));
  ASSERT_NE(row, got.end());
  EXPECT_EQ(std::vector<std::string>(row, got.end()), (std::vector<std::string>{
                                                          "printf 38 68 " + s(NO_ENTRY),
                                                          "centred 292 68 " + s(TEXT_NO_TIME) + " 14",
                                                          "centred 414 68 " + s(TEXT_NO_NUMBER) + " 14",
                                                      }));
  got = draw(1);
  EXPECT_TRUE(row_names(got).empty());
  EXPECT_TRUE(matching(got, "centred").empty());
}

}  // namespace

namespace {

using namespace sheet_pages;

TEST_F(TimeListPageTest, LoopBodyEntryRedrawsTheEntry) {
  // The row's last icon returns to the loop's body (as an unwind would): the same entry, not yet
  // counted, is drawn again at the same y; the run then ends at the host's ra 0.
  set_entry(5, 3u << 15, 4u << 15 | 2);
  // A second present entry shows that the loop goes on correctly: it must land at y 86, whereas
  // counting entry 5 twice would push it to 104.
  set_entry(9, 8u << 15, 0);
  const std::vector<std::string> normal = draw(0);
  fake_fn(0, [] { end_run(); });
  allow_unbalanced_stack();  // the redirected return skips the icon routine's frame release
  bool redirected = false;
  fake_fn(ge::ui_sprite_draw::address, [this, &redirected] {
    log_line("sprite", {R_A1, R_A2, R_A3}, 0);
    // Code 2 gives sprite 502, which marks entry 5's last icon. The flag lets the redirect happen
    // once; without it the redrawn icon would send the loop back for ever.
    if (!redirected && seen.back() == "sprite 420 68 502") {
      redirected = true;
      reg(R_RA) = 0x088fb014;
    }
  });
  const std::vector<std::string> got = draw(0);
  guest_regs.chain_head = nullptr;
  guest_regs.unwind_target = 0;
  EXPECT_TRUE(redirected);
  const auto row = std::find(normal.begin(), normal.end(), "printf 38 68 " + name(5));
  ASSERT_NE(row, normal.end());
  // A row makes seven logged calls, so this copies the log through entry 5's row; the next insert
  // repeats that row and adds the rest.
  std::vector<std::string> expected(normal.begin(), row + 7);
  expected.insert(expected.end(), row, normal.end());
  EXPECT_EQ(got, expected);
}

}  // namespace
