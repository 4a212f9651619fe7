// The record sheet's rank list page: the recount of byte +33, the list from the scroll top with
// its wrap, bars and arrows, the pulsing cursor frame, the selected entry (entry 0 when the
// cursor is below the last row) and its five ranks with their icon digits, times and numbers.
#include "game/eboot/menu_screens_b/sheet_list_page_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace sheet_pages;

constexpr u32 WORK = 0x08B00000;

class RankListPageTest : public SheetPageTest {
 protected:
  void SetUp() override {
    SheetPageTest::SetUp();
    psp_store_u32(0x08A631A0, WORK);
    for (u32 c = 0; c < 12; ++c) psp_store_u16(0x0893AE68 + 2 * c, 500 + c);
    log_ctx_fn(ge::ui_sprite_draw_rgba::address, "bar", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
    log_ctx_fn(ge::ui_sprite_draw_rgb_flip::address, "arrow", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
    log_ctx_fn(ge::ui_sprite_draw_rgb::address, "cursor",
               {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3, STACK_WORD});
  }
  static u32 time_word(u32 e, u32 r) { return SHEET + 684 + 20 * e + 4 * r; }
  static u32 number_word(u32 e, u32 r) { return SHEET + 1176 + 20 * e + 4 * r; }
  static void present(u32 e) { psp_store_u32(time_word(e, 0), (60 + e) << 15 | 20735); }
  std::vector<std::string> draw(s8 cursor, u8 top, u32 frame = 0) {
    psp_store_u8(VIEW + 16, static_cast<u8>(cursor));
    psp_store_u8(VIEW + 0xA72A, top);
    psp_store_u8(VIEW + 33, 0x55);  // recounted by the page
    psp_store_u32(WORK + 0xF7A554, frame);
    return draw_page(ge::sheet_rank_list_page_draw::address);
  }
  static std::string name(u32 e) { return s(message(0x09B056A0 + 2 * e)); }
  // The names of the listed rows, in order.
  static std::vector<std::string> listed(const std::vector<std::string>& l) { return matching(l, "printf 28 "); }
  // The calls from the right box's rank rows on (after the last "pair 14 14"; the title's is
  // the first).
  static std::vector<std::string> ranks(const std::vector<std::string>& l) {
    const auto at = std::find(l.rbegin(), l.rend(), "pair 14 14");
    return at == l.rend() ? std::vector<std::string>{} : std::vector<std::string>(at.base(), l.end());
  }
  static std::vector<std::string> bar(u32 y) {
    std::vector<std::string> out = {"bar 22 " + s(y) + " 255 255 255 102 345"};
    for (u32 x = 38; x <= 166; x += 16) out.push_back("bar " + s(x) + " " + s(y) + " 255 255 255 102 346");
    out.push_back("bar 182 " + s(y) + " 255 255 255 102 347");
    return out;
  }
  static std::vector<std::string> cursor_frame(u32 row, u32 pulse) {
    const u32 y = 57 + 18 * row;
    const std::string colour = " 32 " + s(pulse) + " 32 ";
    return {"cursor 22 " + s(y) + " 176 2" + colour + "261", "cursor 22 " + s(y + 14) + " 176 2" + colour + "261",
            "cursor 22 " + s(y + 2) + " 2 12" + colour + "262", "cursor 196 " + s(y + 2) + " 2 12" + colour + "262"};
  }
};

TEST_F(RankListPageTest, FrameBoxesAndHeaders) {
  const std::vector<std::string> got = draw(0, 0);
  const std::vector<std::string> expected =
      frame({"box 16 44 192 208 255 " + s(THEME_BOX), "box 224 40 240 216 255 " + s(THEME_BOX)}, 0x09B055C6);
  ASSERT_GE(got.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + static_cast<long>(expected.size())), expected);
  EXPECT_EQ(got[expected.size()], "attr 0");
  const auto rule = std::find(got.begin(), got.end(), "line 232 64 458 64 255 255 255");
  ASSERT_NE(rule, got.end());
  EXPECT_EQ(std::vector<std::string>(rule + 1, rule + 11), (std::vector<std::string>{
                                                              "printf 232 48 " + s(message(0x09B055C8)),
                                                              "lines 323 48 " + s(message(0x09B055C2)) + " 14 16",
                                                              "lines 416 48 " + s(message(0x09B055C4)) + " 14 16",
                                                              "pair 48 24",
                                                              "attr 6",
                                                              "rank 234 78 1",
                                                              "attr 0",
                                                              "rank 234 114 2",
                                                              "attr 0",
                                                              "rank 234 150 3",
                                                          }));
  EXPECT_EQ(matching(got, "rank").size(), 5u);
  EXPECT_EQ(matching(got, "rank").back(), "rank 234 222 5");
}

TEST_F(RankListPageTest, EmptyList) {
  psp_store_u32(time_word(0, 1), 5u << 15);  // a later rank without a first: still no entry
  const std::vector<std::string> got = draw(2, 7);
  EXPECT_EQ(psp_load_u8(VIEW + 33), 0u);
  EXPECT_EQ(matching(got, "bar"), bar(57));
  EXPECT_EQ(listed(got), std::vector<std::string>{"printf 28 58 " + s(NO_ENTRY)});
  EXPECT_EQ(matching(got, "cursor"), cursor_frame(2, 175));
  EXPECT_TRUE(matching(got, "arrow").empty());
  std::vector<std::string> rows;
  for (u32 r = 0; r < 5; ++r) {
    rows.push_back("centred 352 " + s(88 + 36 * r) + " " + s(TEXT_NO_TIME) + " 14");
    rows.push_back("centred 438 " + s(88 + 36 * r) + " " + s(TEXT_NO_NUMBER) + " 14");
  }
  EXPECT_EQ(ranks(got), rows);
}

TEST_F(RankListPageTest, ListWrapsFromTheScrollTop) {
  present(3);
  present(17);
  std::vector<std::string> got = draw(1, 10);
  EXPECT_EQ(psp_load_u8(VIEW + 33), 2u);
  EXPECT_EQ(listed(got), (std::vector<std::string>{"printf 28 59 " + name(17), "printf 28 77 " + name(3)}));
  std::vector<std::string> bars = bar(57);
  const std::vector<std::string> second = bar(75);
  bars.insert(bars.end(), second.begin(), second.end());
  EXPECT_EQ(matching(got, "bar"), bars);
  // The cursor on row 1: entry 3, 63 seconds (1:03) in the first rank, no icons (digits 11).
  EXPECT_TRUE(has(got, "sprintf " + s(MINUTES_SECONDS_FORMAT) + " 1 3"));
  EXPECT_EQ(matching(got, "cursor"), cursor_frame(1, 175));
  // Scroll top 0: entry 3 first.
  got = draw(0, 0);
  EXPECT_EQ(listed(got), (std::vector<std::string>{"printf 28 59 " + name(3), "printf 28 77 " + name(17)}));
  EXPECT_TRUE(has(got, "sprintf " + s(MINUTES_SECONDS_FORMAT) + " 1 3"));
}

TEST_F(RankListPageTest, CursorBelowTheRowsShowsEntryZero) {
  present(5);
  psp_store_u32(time_word(0, 1), 90u << 15 | 20735);  // entry 0 is not present; its rank 2 shows
  psp_store_u32(number_word(0, 4), 7u << 15 | 20735);
  const std::vector<std::string> got = ranks(draw(3, 0));
  EXPECT_EQ(got, (std::vector<std::string>{
                     "centred 352 88 " + s(TEXT_NO_TIME) + " 14",
                     "centred 438 88 " + s(TEXT_NO_NUMBER) + " 14",
                     "sprintf " + s(MINUTES_SECONDS_FORMAT) + " 1 30",
                     "centred 352 124 " + s(BUFFER) + " 14",
                     "centred 438 124 " + s(TEXT_NO_NUMBER) + " 14",
                     "centred 352 160 " + s(TEXT_NO_TIME) + " 14",
                     "centred 438 160 " + s(TEXT_NO_NUMBER) + " 14",
                     "centred 352 196 " + s(TEXT_NO_TIME) + " 14",
                     "centred 438 196 " + s(TEXT_NO_NUMBER) + " 14",
                     "centred 352 232 " + s(TEXT_NO_TIME) + " 14",
                     "sprintf " + s(RANK_NUMBER_FORMAT) + " 7 " + s(0xDEAD0007),
                     "centred 438 232 " + s(BUFFER) + " 14",
                 }));
}

TEST_F(RankListPageTest, TenRowsAndTheArrowsFromEleven) {
  for (u32 e = 0; e < 10; ++e) present(2 * e);
  std::vector<std::string> got = draw(0, 0);
  EXPECT_EQ(psp_load_u8(VIEW + 33), 10u);
  EXPECT_EQ(listed(got).size(), 10u);
  EXPECT_EQ(listed(got).back(), "printf 28 221 " + name(18));  // 59 + 9 x 18
  EXPECT_TRUE(matching(got, "arrow").empty());
  present(19);
  got = draw(9, 19);  // from entry 19: 19, 0, 2, .., 16 (ten rows); 18 is not reached
  EXPECT_EQ(psp_load_u8(VIEW + 33), 11u);
  const std::vector<std::string> rows = listed(got);
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows.front(), "printf 28 59 " + name(19));
  EXPECT_EQ(rows.back(), "printf 28 221 " + name(16));
  EXPECT_EQ(matching(got, "arrow"), (std::vector<std::string>{"arrow 104 40 0 192 64 157 0", "arrow 104 238 0 192 64 157 2"}));
  EXPECT_TRUE(has(got, "sprintf " + s(MINUTES_SECONDS_FORMAT) + " 1 16"));  // the tenth row: entry 16, 76 s
  // The arrows come before the cursor frame.
  const auto arrow = std::find(got.begin(), got.end(), "arrow 104 238 0 192 64 157 2");
  ASSERT_NE(arrow, got.end());
  EXPECT_EQ(*(arrow + 1), cursor_frame(9, 175).front());
}

TEST_F(RankListPageTest, IconDigits) {
  present(0);
  struct Case {
    u32 low;
    std::vector<u32> time_icons, number_icons;  // x of each icon drawn, with its code
  };
  // Digits from the lowest: 18135 = 3 + 11 x 12 + 5 x 144 + 10 x 1728.
  const Case CASES[] = {
      {0, {287, 500, 305, 500, 323, 500, 341, 500}, {374, 500, 392, 500, 410, 500, 428, 500}},
      {20735, {}, {}},
      {18135, {287, 503, 323, 505, 341, 510}, {374, 503, 410, 505, 428, 510}},
      {11 + 12 * 7, {305, 507, 323, 500, 341, 500}, {392, 507, 410, 500, 428, 500}},  // 11, 7, 0, 0
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.low);
    psp_store_u32(time_word(0, 2), 1u << 15 | c.low);
    psp_store_u32(number_word(0, 2), 1u << 15 | c.low);
    std::vector<std::string> expected;
    for (size_t i = 0; i < c.time_icons.size(); i += 2) {
      expected.push_back("sprite " + s(c.time_icons[i]) + " 142 " + s(c.time_icons[i + 1]));  // 70 + 2 x 36
    }
    for (size_t i = 0; i < c.number_icons.size(); i += 2) {
      expected.push_back("sprite " + s(c.number_icons[i]) + " 142 " + s(c.number_icons[i + 1]));
    }
    EXPECT_EQ(matching(ranks(draw(0, 0)), "sprite"), expected);
  }
}

TEST_F(RankListPageTest, RankRowOrder) {
  present(4);
  psp_store_u32(number_word(4, 0), 250u << 15 | (2 + 12 * 11 + 144 * 11 + 1728 * 11));
  const std::vector<std::string> got = ranks(draw(0, 0));
  ASSERT_GE(got.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 6), (std::vector<std::string>{
                                                                       "sprintf " + s(MINUTES_SECONDS_FORMAT) + " 1 4",
                                                                       "centred 352 88 " + s(BUFFER) + " 14",
                                                                       "sprite 374 70 502",
                                                                       "sprintf " + s(RANK_NUMBER_FORMAT) + " 250 " +
                                                                           s(0xDEAD0007),
                                                                       "centred 438 88 " + s(BUFFER) + " 14",
                                                                       "centred 352 124 " + s(TEXT_NO_TIME) + " 14",
                                                                   }));
}

TEST_F(RankListPageTest, CursorPulse) {
  struct Case {
    u32 frame, green;
  };
  // 175 + trunc(48 sin(2 pi (frame mod 64) / 64)): 48 x 0.7071 = 33.9.
  const Case CASES[] = {{0, 175}, {8, 208}, {56, 142}, {72, 208}, {32, 175}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.frame);
    EXPECT_EQ(matching(draw(4, 0, c.frame), "cursor"), cursor_frame(4, c.green));
  }
}

}  // namespace

namespace {

using namespace sheet_pages;

// A callee that returns to one of the page's inner entries instead of its own return address
// (as an unwind would): the page must go on from that entry's step with its registers and frame.
class RankListEntriesTest : public RankListPageTest {
 protected:
  void SetUp() override {
    RankListPageTest::SetUp();
    // The page entered again at an inner entry returns to the host's ra 0, which no frame of
    // that nested run expects: the run ends there, once the page has drawn everything.
    fake_fn(0, [] { end_run(); });
  }
  // The page's run; a run that ended at ra 0 leaves the native frames of its outer run on the
  // return chain, which the next run must not see.
  std::vector<std::string> draw_again(s8 cursor, u8 top) {
    redirected = false;
    std::vector<std::string> got = draw(cursor, top);
    EXPECT_TRUE(redirected);
    guest_regs.chain_head = nullptr;
    guest_regs.unwind_target = 0;
    EXPECT_EQ(reg(R_SP), STACK_TOP);
    return got;
  }
  // Fakes `fn` as the fixture does, except that the first call of each run logged as `line`
  // returns to `entry`.
  void redirect(u32 fn, const char* what, std::vector<int> regs, const std::string& line, u32 entry) {
    // The step entered from the fake's return finishes the draw and releases its frame under
    // the call that is still open.
    allow_unbalanced_stack();
    fake_fn(fn, [this, what, regs, line, entry] {
      log_line(what, regs, 0);
      if (!redirected && seen.back() == line) {
        redirected = true;
        reg(R_RA) = entry;
      }
    });
  }
  bool redirected = false;
  static std::vector<std::string> without(std::vector<std::string> l, const std::vector<std::string>& skipped) {
    for (const std::string& x : skipped) {
      const auto at = std::find(l.begin(), l.end(), x);
      EXPECT_NE(at, l.end()) << x;
      if (at != l.end()) l.erase(at);
    }
    return l;
  }
};

TEST_F(RankListEntriesTest, ResumeAtTheirSteps) {
  present(3);
  present(17);
  psp_store_u32(time_word(3, 0), 63u << 15);   // 1:03 with four icons of code 0
  psp_store_u32(number_word(3, 0), 5u << 15);  // 5 with four icons of code 0
  const std::vector<int> SPRITE = {R_A1, R_A2, R_A3};
  const std::vector<int> BAR = {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
  const std::vector<int> CENTRED = {R_A0, R_A1, R_A2, R_A3};
  const std::vector<std::string> normal = draw(1, 10);
  ASSERT_TRUE(has(normal, "sprite 341 70 500"));
  ASSERT_TRUE(has(normal, "sprite 428 70 500"));
  const std::string middle = " 255 255 255 102 346";

  // The first column's time after its first icon, the second column's number after its first.
  redirect(ge::ui_sprite_draw::address, "sprite", SPRITE, "sprite 287 70 500", 0x088fba58);
  EXPECT_EQ(draw_again(1, 10), without(normal, {"sprite 305 70 500", "sprite 323 70 500", "sprite 341 70 500"}));
  redirect(ge::ui_sprite_draw::address, "sprite", SPRITE, "sprite 374 70 500", 0x088fbb58);
  EXPECT_EQ(draw_again(1, 10), without(normal, {"sprite 392 70 500", "sprite 410 70 500", "sprite 428 70 500"}));
  // The next digit from the digit loop's head: digit 1 drawn twice (s5 and fp unchanged).
  redirect(ge::ui_sprite_draw::address, "sprite", SPRITE, "sprite 305 70 500", 0x088fba40);
  std::vector<std::string> twice = normal;
  twice.insert(std::find(twice.begin(), twice.end(), "sprite 323 70 500"), "sprite 305 70 500");
  EXPECT_EQ(draw_again(1, 10), twice);
  redirect(ge::ui_sprite_draw::address, "sprite", SPRITE, "", 0);

  // A row bar's right end after its first middle piece.
  std::vector<std::string> pieces;
  for (u32 x = 54; x <= 166; x += 16) pieces.push_back("bar " + s(x) + " 75" + middle);
  redirect(ge::ui_sprite_draw_rgba::address, "bar", BAR, "bar 38 75" + middle, 0x088fb674);
  EXPECT_EQ(draw_again(1, 10), without(normal, pieces));
  redirect(ge::ui_sprite_draw_rgba::address, "bar", BAR, "", 0);

  // The frame released after the first rank's time: nothing after it.
  redirect(ge::text_printf_width_offset::address, "centred", CENTRED, "centred 352 88 " + s(BUFFER) + " 14",
           0x088fbc10);
  const std::vector<std::string> cut = draw_again(1, 10);
  const auto time = std::find(normal.begin(), normal.end(), "centred 352 88 " + s(BUFFER) + " 14");
  ASSERT_NE(time, normal.end());
  EXPECT_EQ(cut, std::vector<std::string>(normal.begin(), time + 1));
  // The next rank after the first rank's number, without its second column.
  redirect(ge::text_printf_width_offset::address, "centred", CENTRED, "centred 352 88 " + s(BUFFER) + " 14",
           0x088fbbf4);
  EXPECT_EQ(draw_again(1, 10), without(normal, {"sprite 374 70 500", "sprite 392 70 500", "sprite 410 70 500",
                                          "sprite 428 70 500", "sprintf " + s(0x089B86D4) + " 5 " + s(0xDEAD0007),
                                          "centred 438 88 " + s(BUFFER) + " 14"}));
}

TEST_F(RankListEntriesTest, EmptyBarAndArrowsResume) {
  std::vector<std::string> normal = draw(0, 0);
  std::vector<std::string> pieces;
  const std::string middle = " 255 255 255 102 346";
  for (u32 x = 54; x <= 166; x += 16) pieces.push_back("bar " + s(x) + " 57" + middle);
  redirect(ge::ui_sprite_draw_rgba::address, "bar", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}, "bar 38 57" + middle,
           0x088fb558);
  EXPECT_EQ(draw_again(0, 0), without(normal, pieces));
  redirect(ge::ui_sprite_draw_rgba::address, "bar", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}, "", 0);
  // Eleven entries: the cursor frame straight after the first arrow.
  for (u32 e = 0; e < 11; ++e) present(e);
  normal = draw(0, 0);
  redirect(ge::ui_sprite_draw_rgb_flip::address, "arrow", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3},
           "arrow 104 40 0 192 64 157 0", 0x088fb774);
  EXPECT_EQ(draw_again(0, 0), without(normal, {"arrow 104 238 0 192 64 157 2"}));
}

TEST_F(RankListEntriesTest, EveryEntryTakesUpItsStep) {
  // Each case: the call logged as `line` returns to `entry`; the lines that the step then draws
  // again (or for the first time) show where the page went on.
  struct Case {
    bool listed;
    u32 entry;
    std::string line;
    std::vector<std::pair<std::string, long>> counts;
  };
  const std::string N17 = name(17), N3 = name(3), BUF = s(BUFFER), TIME = "sprintf " + s(0x089B86C8) + " 1 3";
  const std::string bar_piece = " 255 255 255 102 346", bar_left = " 255 255 255 102 345";
  const Case CASES[] = {
      {true, 0x088fb6f8, "printf 28 59 " + N17, {{"bar 22 57" + bar_left, 2}, {"printf 28 59 " + N3, 1}}},
      {true, 0x088fb5c8, "printf 28 59 " + N17, {{"printf 28 59 " + N17, 2}, {"printf 28 77 " + N3, 1}}},
      {true, 0x088fb5b8, "printf 28 77 " + N3, {{"printf 28 59 " + N17, 2}, {"printf 28 77 " + N3, 2}}},
      {true, 0x088fb638, "bar 38 75" + bar_piece, {{"bar 38 75" + bar_piece, 2}, {"bar 54 75" + bar_piece, 1}}},
      {true, 0x088fb938, "rank 234 78 1", {{"rank 234 78 1", 2}, {"rank 234 114 2", 1}}},
      {true, 0x088fb9e8, "centred 438 88 " + BUF + " 14", {{TIME, 2}, {"sprite 287 70 500", 2}}},
      {true, 0x088fba10, "centred 352 88 " + BUF + " 14", {{TIME, 2}, {"sprite 287 70 500", 2}}},
      {true, 0x088fba28, "sprite 341 70 500", {{"sprite 287 70 500", 2}, {TIME, 1}}},
      {true, 0x088fbafc, "centred 352 88 " + BUF + " 14", {{"centred 352 88 " + s(TEXT_NO_TIME) + " 14", 1}, {TIME, 1}}},
      {true, 0x088fbb14, "centred 352 88 " + BUF + " 14", {{"centred 438 88 " + BUF + " 14", 1}, {TIME, 1}}},
      {true, 0x088fbbdc, "centred 438 88 " + BUF + " 14", {{"centred 438 88 " + s(TEXT_NO_NUMBER) + " 14", 1}}},
      {true, 0x088fbb28, "sprite 428 70 500", {{"sprite 374 70 500", 2}, {"sprite 428 70 500", 2}}},
      {true, 0x088fbb40, "sprite 374 70 500", {{"sprite 374 70 500", 2}, {"sprite 392 70 500", 1}}},
      {false, 0x088fb9a0, "centred 352 88 " + s(TEXT_NO_TIME) + " 14",
       {{"centred 352 88 " + s(TEXT_NO_TIME) + " 14", 2}, {"centred 438 88 " + s(TEXT_NO_NUMBER) + " 14", 1}}},
      {false, 0x088fb51c, "bar 38 57" + bar_piece, {{"bar 38 57" + bar_piece, 2}, {"bar 54 57" + bar_piece, 1}}},
  };
  const std::vector<int> SPRITE = {R_A1, R_A2, R_A3};
  const std::vector<int> BAR = {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
  const std::vector<int> CENTRED = {R_A0, R_A1, R_A2, R_A3};
  // text_printf as the fixture logs it.
  const auto printf_line = [this] {
    if (reg(R_A3) == 0x089B8674) {
      log_line("rank", {R_A1, R_A2, R_T0}, 0);
    } else {
      log_line("printf", {R_A1, R_A2, R_A3}, 0);
    }
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.line);
    psp_store_u32(time_word(3, 0), c.listed ? 63u << 15 : 0);  // 1:03 with four icons of code 0
    psp_store_u32(time_word(17, 0), c.listed ? 77u << 15 | 20735 : 0);
    psp_store_u32(number_word(3, 0), 5u << 15);                  // 5 with four icons of code 0
    const std::string what = c.line.substr(0, c.line.find(' '));
    if (what == "sprite") redirect(ge::ui_sprite_draw::address, "sprite", SPRITE, c.line, c.entry);
    if (what == "bar") redirect(ge::ui_sprite_draw_rgba::address, "bar", BAR, c.line, c.entry);
    if (what == "centred") redirect(ge::text_printf_width_offset::address, "centred", CENTRED, c.line, c.entry);
    if (what == "printf" || what == "rank") {
      fake_fn(ge::text_printf::address, [this, printf_line, c] {
        printf_line();
        if (!redirected && seen.back() == c.line) {
          redirected = true;
          reg(R_RA) = c.entry;
        }
      });
    }
    const std::vector<std::string> got = draw_again(1, 10);
    for (const auto& [line, count] : c.counts) {
      EXPECT_EQ(std::count(got.begin(), got.end(), line), count) << line;
    }
    redirect(ge::ui_sprite_draw::address, "sprite", SPRITE, "", 0);
    redirect(ge::ui_sprite_draw_rgba::address, "bar", BAR, "", 0);
    redirect(ge::text_printf_width_offset::address, "centred", CENTRED, "", 0);
    fake_fn(ge::text_printf::address, printf_line);
  }
}

}  // namespace
