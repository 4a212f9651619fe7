// The record sheet's named-entry page as a log of its calls: the three stamped lists with their
// headers, rows and footers, the per-language positions, and the left box with and without
// named entries (numbers, level icons, kind, text and the bit list in the map's order).
#include <gtest/gtest.h>

#include "game/eboot/menu_screens_b/sheet_page_test_fixture.h"

namespace {

namespace ge = game::eboot;
using namespace sheet_page_test;

constexpr u32 THEME = 2;
constexpr u32 BOX_WORD = 0x4242;

std::string msg(u32 id_address) { return s(MSG + (id_address & 0xFFFF)); }
std::string txt0(u32 id_address) { return s(TXT0 + (id_address & 0xFFFF)); }

class NamedEntryPageTest : public SheetPageTest {
 protected:
  void SetUp() override {
    SheetPageTest::SetUp();
    // The values each format takes (the rest of t0..t2 is not the page's).
    format_values = {{0x089B8668, 1}, {0x089B84B8, 3}, {0x089B84A4, 1}, {0x089B8670, 1},
                     {0x089B849C, 2}, {0x089B8674, 1}, {0x089B84A8, 1}};
    // Every message-id and table-0 id halfword holds its own address's low half.
    for (u32 a = 0x09B05300; a < 0x09B05600; a += 2) psp_store_u16(a, static_cast<u16>(a & 0xFFFF));
    psp_store_u16(0x09B05D52, 0x5D52);
    for (u32 a = 0x089AC890; a < 0x089AD200; a += 2) psp_store_u16(a, static_cast<u16>(a & 0xFFFF));
    psp_store_u32(0x089B81F8 + 4 * THEME, BOX_WORD);
    for (u32 lang = 0; lang < 7; ++lang) {
      for (u32 k = 0; k < 3; ++k) {
        psp_store_u16(0x089B8600 + 6 * lang + 2 * k, static_cast<u16>(10 * lang + k));  // R
        psp_store_u16(0x089B862C + 6 * lang + 2 * k, static_cast<u16>(20 + 10 * lang + k));  // H
      }
      psp_store_u16(0x089B8658 + 2 * lang, static_cast<u16>(100 + lang));  // V
    }
    // The level of the points as the graphics base gives it.
    fake_fn(ge::points_level_get::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      const u32 p = reg(R_A1) & 0xFFFF;
      reg(R_V0) = p < 1000 ? 0 : p < 2500 ? 1 : p < 4500 ? 2 : p < 6000 ? 3 : p < 7000 ? 4 : 5;
      seen.push_back("level " + s(p));
    });
    log_ctx_fn(ge::ui_sprite_draw_at::address, "sprite_at", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_ctx_fn(ge::ui_sprite_draw_rgb::address, "sprite_rgb", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3, STACK_WORD});
    log_ctx_fn(ge::ui_fill_rect::address, "rect", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
    log_ctx_fn(ge::ui_arrow_pair_draw::address, "arrows", {R_A1, R_A2, R_A3, R_T0});
  }
  // A stamp row: the name index, the count and the stamp's numbers.
  void row(u32 list, u32 r, u8 name, u8 count, u8 day, u8 month, u16 year) {
    const u32 a = SHEET + list + 28 * r;
    psp_store_u8(a, name);
    psp_store_u8(a + 1, count);
    psp_store_u8(a + 4, day);
    psp_store_u8(a + 5, month);
    psp_store_u16(a + 6, year);
  }
  std::vector<std::string> draw(u8 sub, s8 named = 0, s8 cursor = 0) {
    seen.clear();
    psp_store_u8(VIEW + 16, sub);
    psp_store_u8(VIEW + 34, static_cast<u8>(named));
    psp_store_u8(VIEW + 30, static_cast<u8>(cursor));
    reg(R_A0) = VIEW;
    reg(R_A1) = SHEET;
    reg(R_A2) = THEME;
    run(ge::sheet_named_entry_page_draw::address);
    EXPECT_EQ(psp_load_u8(MENU + 1332), 13u);
    return seen;
  }
  // The part of a log from `first` up to (not including) `last`.
  static std::vector<std::string> between(const std::vector<std::string>& l, const std::string& first,
                                          const std::string& last) {
    const auto a = std::find(l.begin(), l.end(), first);
    const auto b = std::find(a, l.end(), last);
    return std::vector<std::string>(a, b);
  }
};

TEST_F(NamedEntryPageTest, FrameAndSubPageZeroRows) {
  language(1);
  row(4072, 0, 7, 3, 12, 5, 2026);  // three icons
  row(4072, 2, 9, 0, 1, 2, 1999);   // no icon; row 1 stays empty
  psp_store_u8(SHEET + 4215, 42);
  const std::vector<std::string> got = draw(0);
  const std::vector<std::string> expected = {
      "layer 4", "2d", "pair 14 14", "attr 5", "centred 154 17 " + msg(0x09B055D2) + " 14 16",
      "box 16 40 192 224 255 " + s(BOX_WORD), "box 216 56 248 192 255 " + s(BOX_WORD), "rect 224 112 231 1 128 128 128",
      "centred 344 64 " + msg(0x09B055E0) + " 14 16", "attr 0", "sprite 328 226 53",
      "printf 344 228 " + msg(0x09B05582), "attr 5", "printf 432 228 " + s(0x089B8668) + " 1", "attr 0",
      "printf 238 96 " + msg(0x09B055E6), "printf 312 96 " + msg(0x09B0558E),
      "printf 246 96 " + txt0(0x089AD108),  // 216 + H[1][0] = 216 + 30
      "attr 0",
      // Row 0 at y 116: the stamp with the year rem 100, the name, three icons.
      "printf 224 116 " + s(0x089B84B8) + " 12 5 26", "printf 290 116 " + msg(0x09B05300 + 14), "sprite 380 116 467",
      "sprite 396 116 467", "sprite 412 116 467",
      // Row 2 keeps its slot at y 148; a count of 0 draws no icon.
      "printf 224 148 " + s(0x089B84B8) + " 1 2 99", "printf 290 148 " + msg(0x09B05300 + 18),
      // The footer at 344 - R[1][0] = 334, the count and its suffix.
      "printf 334 196 " + msg(0x09B055EC), "printf 364 212 " + s(0x089B8670) + " 42", "printf 392 212 " + msg(0x09B055F2),
      // No named entry.
      "printf 54 100 " + s(MSG + 0x5D52), "sprite 126 176 491"};
  EXPECT_EQ(got, expected);
}

TEST_F(NamedEntryPageTest, SubPagesOneAndTwo) {
  language(0);
  row(3792, 4, 3, 0, 9, 9, 2100);   // sub-page 1, last row: the number 0 + 1
  row(3932, 0, 5, 6, 30, 12, 2011);  // sub-page 2
  for (u32 k = 0; k < 10; ++k) psp_store_u16(SHEET + 3792 + 28 * 4 + 8 + 2 * k, 0);
  psp_store_u16(SHEET + 4212, 300);
  psp_store_u8(SHEET + 4214, 7);
  std::vector<std::string> got = draw(1);
  EXPECT_EQ(between(got, "printf 238 96 " + msg(0x09B055E6), "printf 364 212 " + s(0x089B8670) + " 300"),
            (std::vector<std::string>{"printf 238 96 " + msg(0x09B055E6), "printf 312 96 " + msg(0x09B0558E),
                                      "printf 237 96 " + msg(0x09B055F4), "printf 238 96 " + msg(0x09B055E8), "attr 0",
                                      "printf 224 180 " + s(0x089B84B8) + " 9 9 0", "printf 290 180 " + msg(0x09B05306),
                                      "printf 372 180 " + s(0x089B84A4) + " 1", "wide 396 180 " + s(SHEET + 3792 + 112 + 8),
                                      "printf 343 196 " + msg(0x09B055EE)}));
  EXPECT_TRUE(has(got, "printf 364 212 " + s(0x089B8670) + " 300"));
  EXPECT_TRUE(has(got, "printf 432 228 " + s(0x089B8668) + " 2"));
  got = draw(2);
  EXPECT_TRUE(has(got, "printf 238 96 " + msg(0x09B055EA)));
  EXPECT_TRUE(has(got, "printf 372 116 " + s(0x089B84A4) + " 7"));
  EXPECT_TRUE(has(got, "wide 396 116 " + s(SHEET + 3932 + 8)));
  EXPECT_TRUE(has(got, "printf 342 196 " + msg(0x09B055F0)));
  EXPECT_TRUE(has(got, "printf 364 212 " + s(0x089B8670) + " 7"));
  EXPECT_FALSE(has(got, "printf 224 116 " + s(0x089B84B8) + " 9 9 0"));
}

// Languages 3 and 5 move the count and the label; the footer adjust is R's low byte, signed.
TEST_F(NamedEntryPageTest, LanguagePositions) {
  psp_store_u16(0x089B8600 + 6 * 4 + 2, 0x01FE);  // R[4][1]: low byte -2
  const struct {
    u32 lang;
    u8 sub;
    std::vector<std::string> lines;
  } CASES[] = {
      {3, 0, {"centred 344 64 " + msg(0x09B055E0) + " 14 16", "printf 354 212 " + s(0x089B8670) + " 0",
              "printf 384 212 " + msg(0x09B055F2), "printf 314 196 " + msg(0x09B055EC)}},
      {5, 0, {"centred 342 64 " + msg(0x09B055E0) + " 14 16", "printf 364 212 " + s(0x089B8670) + " 0"}},
      {5, 1, {"centred 342 64 " + msg(0x09B055E2) + " 14 16"}},
      {5, 2, {"centred 344 64 " + msg(0x09B055E4) + " 14 16", "printf 292 196 " + msg(0x09B055F0)}},
      {4, 1, {"centred 344 64 " + msg(0x09B055E2) + " 14 16", "printf 346 196 " + msg(0x09B055EE),
              "printf 277 96 " + msg(0x09B055F4), "printf 278 96 " + msg(0x09B055E8)}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.lang * 10 + c.sub);
    language(c.lang);
    const std::vector<std::string> got = draw(c.sub);
    for (const std::string& l : c.lines) EXPECT_TRUE(has(got, l)) << l;
  }
}

TEST_F(NamedEntryPageTest, NamedEntryDetail) {
  language(2);
  const u32 e = SHEET + 2960 + 64 * 1;
  psp_store_u8(e + 0, 2);        // the mark
  psp_store_u8(e + 1, 4);        // name 4
  psp_store_u8(e + 2, 0xFF);     // kind -1: the halfword before the table
  psp_store_u8(e + 3, 8);
  psp_store_u16(e + 4, 65535);
  psp_store_u16(e + 6, 12);
  psp_store_u16(e + 8, 4500);    // level 3
  psp_store_u8(e + 10, 5);
  // The bit map lists 40, 3, 63 first; the set holds bits 3, 40 and 63 (and 5, not in the map).
  for (u32 i = 0; i < 36; ++i) psp_store_u8(0x09CD0258 + i, static_cast<u8>(i == 0 ? 40 : i == 1 ? 3 : i == 2 ? 63 : 6));
  psp_store_u8(0x09CD0258 + 36, 3);  // past the map's 36 bytes: never read
  psp_store_u32(e + 16, 1u << 3 | 1u << 5);
  psp_store_u32(e + 20, 1u << 8 | 1u << 31);
  const std::vector<std::string> got = draw(0, 3, 1);
  const std::vector<std::string> expected = {
      "arrows 22 46 156 240", "attr 5", "printf 36 46 " + txt0(0x089AD11E), "printf 140 46 " + s(0x089B849C) + " 2 3",
      "pair 12 12", "sprite_rgb 24 66 24 24 255 255 255 239",
      "printf 24 94 " + txt0(0x089AD104), "printf 102 94 " + txt0(0x089AD116),
      "printf 24 108 " + txt0(0x089AD106), "printf 102 108 " + txt0(0x089AD116),
      "printf 24 122 " + txt0(0x089AC89A), "printf 102 122 " + txt0(0x089AD116),
      "printf 24 136 " + txt0(0x089AC89C), "printf 102 136 " + txt0(0x089AD116),
      "printf 24 150 " + txt0(0x089AD108), "printf 102 150 " + txt0(0x089AD116),
      "printf 24 164 " + txt0(0x089AD112), "printf 102 164 " + txt0(0x089AD116),
      "printf 24 178 " + txt0(0x089AD10A), "printf 102 178 " + txt0(0x089AD116),
      "rect 18 196 188 1 0 0 0", "printf 24 202 " + txt0(0x089AD110), "attr 0",
      "sprite_at 126 62 76 76 468", "printf 50 70 " + msg(0x09B05308), "wide 110 94 " + s(e + 24),
      "printf 110 108 " + s(0x089B8674) + " 9", "printf 110 122 " + s(0x089B8674) + " 65535",
      "printf 110 136 " + s(0x089B8674) + " 12", "level 4500", "sprite 110 150 467", "sprite 126 150 467",
      "sprite 142 150 467", "printf 110 164 " + msg(0x09B0547E), "printf 110 178 " + txt0(0x089AD172),
      // The bit list in the map's order: 40, 3, 63.
      "printf 36 216 " + s(0x089B84A8) + " " + txt0(0x089AD120 + 80),
      "printf 36 230 " + s(0x089B84A8) + " " + txt0(0x089AD120 + 6),
      "printf 36 244 " + s(0x089B84A8) + " " + txt0(0x089AD120 + 126)};
  EXPECT_EQ(std::vector<std::string>(std::find(got.begin(), got.end(), "arrows 22 46 156 240"), got.end()), expected);
}

TEST_F(NamedEntryPageTest, LeftBoxEdges) {
  language(0);
  const struct {
    s8 named;
    u16 points;
    u8 flags;
    bool arrows;
    int icons;
  } CASES[] = {
      {1, 999, 1, false, 0}, {2, 1000, 0, true, 1}, {13, 6999, 3, true, 4}, {1, 7000, 2, false, 5}, {1, 65535, 0, false, 5},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.points);
    psp_store_u16(SHEET + 2960 + 8, c.points);
    psp_store_u8(SHEET + 2960, c.flags);
    const std::vector<std::string> got = draw(0, c.named, 0);
    EXPECT_EQ(has(got, "arrows 22 46 156 240"), c.arrows);
    EXPECT_EQ(has(got, "sprite_at 126 62 76 76 468"), (c.flags & 2) != 0);
    EXPECT_EQ(std::count_if(got.begin(), got.end(), [](const std::string& l) { return l.find(" 150 467") != std::string::npos; }),
              c.icons);
    EXPECT_FALSE(has(got, "sprite 126 176 491"));
  }
}

}  // namespace
