// The record sheet's flag grid page and its detail panel as a log of their calls: which cells
// carry icons on each page, the cursor, the detail of a set and of an unset flag, the counter.
#include <gtest/gtest.h>

#include "game/eboot/menu_screens_b/sheet_page_test_fixture.h"

namespace {

namespace ge = game::eboot;
using namespace sheet_page_test;

constexpr u32 THEME = 3;
constexpr u32 BOX_WORD = 0x5151;

class FlagGridPageTest : public SheetPageTest {
 protected:
  void SetUp() override {
    SheetPageTest::SetUp();
    log_shifts = true;
    psp_store_u16(0x09B0557E, 0x57E);  // title
    psp_store_u16(0x09B05582, 0x582);  // page prompt
    for (u32 bit = 0; bit < 48; ++bit) {
      psp_store_u16(0x089B82E4 + 2 * bit, static_cast<u16>(600 + bit));  // icons
      psp_store_u16(0x089AD058 + 2 * bit, static_cast<u16>(0x100 + bit));  // names
      psp_store_u16(0x09B05C08 + 2 * bit, static_cast<u16>(0x200 + bit));  // descriptions
    }
    psp_store_u32(0x089B81F8 + 4 * THEME, BOX_WORD);
    psp_store_u8(0x089B8344 + 3 * THEME, 11);
    psp_store_u8(0x089B8344 + 3 * THEME + 1, 22);
    psp_store_u8(0x089B8344 + 3 * THEME + 2, 33);
  }
  void set_flags(u64 flags) {
    psp_store_u32(SHEET + 328, static_cast<u32>(flags));
    psp_store_u32(SHEET + 332, static_cast<u32>(flags >> 32));
  }
  std::vector<std::string> draw(u8 page, u8 cursor) {
    seen.clear();
    psp_store_u8(VIEW + 15, page);
    psp_store_u8(VIEW + 16, cursor);
    reg(R_A0) = VIEW;
    reg(R_A1) = SHEET;
    reg(R_A2) = THEME;
    run(ge::sheet_flag_grid_page_draw::address);
    EXPECT_EQ(psp_load_u8(MENU + 1332), 13u);
    return seen;
  }
  static std::vector<std::string> after(const std::vector<std::string>& l, const std::string& first) {
    return from(l, first);
  }
};

TEST_F(FlagGridPageTest, FrameCellsAndCounter) {
  set_flags(0);
  const std::vector<std::string> got = draw(0, 0);
  const std::vector<std::string> frame(got.begin(), got.begin() + 7);
  EXPECT_EQ(frame, (std::vector<std::string>{"layer 4", "2d", "box 16 40 448 128 255 " + s(BOX_WORD), "pair 14 14",
                                             "attr 5", "centred 154 17 " + s(0x0A00057E) + " 14 16",
                                             "cell 42 52 11 22 33 255 258"}));
  const std::vector<std::string> cells = matching(got, "cell");
  ASSERT_EQ(cells.size(), 24u);
  EXPECT_EQ(cells[7], "cell 406 52 11 22 33 255 258");   // 42 + 52 x 7
  EXPECT_EQ(cells[23], "cell 406 124 11 22 33 255 258");  // row 2: 52 + 72
  // No flag set: no icon, the cursor alone, the empty detail box, the counter "1 of 2".
  const std::vector<std::string> tail = after(got, "sprite 46 56 73");
  EXPECT_EQ(tail, (std::vector<std::string>{"sprite 46 56 73", "shift 0", "attr351 16",
                                            "box 224 176 240 80 255 " + s(BOX_WORD), "attr 0",
                                            "box 76 176 144 24 255 " + s(BOX_WORD), "sprite 90 180 53",
                                            "printf 110 182 " + s(0x0A000582), "attr 5",
                                            "printf 188 182 " + s(0x089B8588)}));
  EXPECT_EQ(matching(got, "sprite").size(), 2u);  // the cursor and the prompt
}

TEST_F(FlagGridPageTest, IconsFollowThePagesBits) {
  struct Case {
    u8 page;
    u64 flags;
    std::vector<std::string> icons;  // the icon sprites, cursor and prompt sprites excluded
  };
  const Case CASES[] = {
      // Page 0: bits 0..23; bit 24 belongs to page 1, bit 48 and above are never shown.
      {0, 1ull | 1ull << 9 | 1ull << 23 | 1ull << 24 | 1ull << 48,
       {"sprite 46 56 600", "sprite 98 92 609", "sprite 410 128 623"}},
      // Page 1: bit 24 is its first cell and takes icon 24; bit 31/32 cross the words.
      {1, 1ull << 23 | 1ull << 24 | 1ull << 31 | 1ull << 32 | 1ull << 47 | 1ull << 63,
       {"sprite 46 56 624", "sprite 410 56 631", "sprite 46 92 632", "sprite 410 128 647"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.page);
    set_flags(c.flags);
    std::vector<std::string> icons;
    for (const std::string& l : matching(draw(c.page, 22), "sprite")) {
      const u32 sprite = static_cast<u32>(std::stoul(l.substr(l.rfind(' ') + 1)));
      if (sprite >= 600) icons.push_back(l);
    }
    EXPECT_EQ(icons, c.icons);
  }
}

TEST_F(FlagGridPageTest, CursorAndDetail) {
  set_flags(1ull << 33);  // page 1, cell 9 (row 1, column 1)
  std::vector<std::string> got = draw(1, 9);
  EXPECT_EQ(after(got, "sprite 98 92 73"),
            (std::vector<std::string>{"sprite 98 92 73", "shift 33", "attr351 16",
                                      "box 224 176 240 80 255 " + s(BOX_WORD), "attr 2",
                                      "printf 232 182 " + s(0x0B000100 + 33), "line 232 198 458 198 255 255 255",
                                      "cell 230 200 11 22 33 255 258", "sprite 234 204 633", "attr 0",
                                      "layout 264 200 " + s(0x0A000200 + 33), "attr 0",
                                      "box 76 176 144 24 255 " + s(BOX_WORD), "sprite 90 180 53",
                                      "printf 110 182 " + s(0x0A000582), "attr 5", "printf 188 182 " + s(0x089B8588)}));
  // The same cell on page 0 (bit 9) is clear: the empty box.
  got = draw(0, 9);
  EXPECT_EQ(matching(got, "shift"), std::vector<std::string>{"shift 9"});
  EXPECT_EQ(matching(got, "layout").size(), 0u);
  EXPECT_EQ(matching(got, "line").size(), 0u);
}

TEST_F(FlagGridPageTest, CounterReadsPagePlusOneOfTwo) {
  fake_fn(ge::text_printf::address, [this] {
    if (reg(R_A3) == 0x089B8588) seen.push_back("counter " + s(reg(R_T0)) + " " + s(reg(R_T1)));
  });
  EXPECT_EQ(matching(draw(0, 0), "counter"), std::vector<std::string>{"counter 1 2"});
  set_flags(~0ull);
  EXPECT_EQ(matching(draw(1, 0), "counter"), std::vector<std::string>{"counter 2 2"});
}

// The detail panel alone, at another position and theme: a negative bit draws only the box.
TEST_F(FlagGridPageTest, DetailPanel) {
  psp_store_u32(0x089B81F8 + 4 * 5, 0x7777);
  psp_store_u8(0x089B8344 + 3 * 5, 1);
  psp_store_u8(0x089B8344 + 3 * 5 + 1, 2);
  psp_store_u8(0x089B8344 + 3 * 5 + 2, 3);
  psp_store_u8(VIEW + 15, 1);
  psp_store_u8(VIEW + 16, 2);  // the icon of cell 2 + 24 = 26
  const struct {
    u32 bit;
    std::vector<std::string> log;
  } CASES[] = {
      {0xFFFFFFFF, {"attr351 16", "box 10 20 240 80 255 " + s(0x7777)}},
      {0x80000000, {"attr351 16", "box 10 20 240 80 255 " + s(0x7777)}},
      {0,
       {"attr351 16", "box 10 20 240 80 255 " + s(0x7777), "attr 2", "printf 18 26 " + s(0x0B000100),
        "line 18 42 244 42 255 255 255", "cell 16 44 1 2 3 255 258", "sprite 20 48 626", "attr 0",
        "layout 50 44 " + s(0x0A000200)}},
      {47,
       {"attr351 16", "box 10 20 240 80 255 " + s(0x7777), "attr 2", "printf 18 26 " + s(0x0B000100 + 47),
        "line 18 42 244 42 255 255 255", "cell 16 44 1 2 3 255 258", "sprite 20 48 626", "attr 0",
        "layout 50 44 " + s(0x0A000200 + 47)}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.bit);
    seen.clear();
    reg(R_A0) = VIEW;
    reg(R_A1) = 10;
    reg(R_A2) = 20;
    reg(R_A3) = c.bit;
    reg(R_T0) = 5;
    run(ge::sheet_flag_detail_draw::address);
    EXPECT_EQ(seen, c.log);
  }
}

}  // namespace
