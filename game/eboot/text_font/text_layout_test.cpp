// Laid-out text through the real text queue: runs and their positions across line feeds, colour
// changes, icons, literal mode, inserted numbers and the budget, the limits of the walk, and the
// three formatting calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/sound_driver/work_area_members.h"
#include "game/eboot/text_font/text_system.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

constexpr u32 TEXT = 0x099712C0;
constexpr u32 SOURCE = 0x08A00000;
constexpr u32 FORMAT = 0x08A10000;
constexpr u32 ONE_STRING = 0x089AD274;

struct QueuedRun {
  std::string text;
  s32 x, y;
  u32 colour;
  bool operator==(const QueuedRun&) const = default;
};

std::ostream& operator<<(std::ostream& o, const QueuedRun& r) {
  return o << "{'" << r.text << "' " << r.x << "," << r.y << " c" << r.colour << "}";
}

u32 utf8_length(u32 b) {
  if (b == 0) return 0;
  if (b < 0x80) return 1;
  if (b >= 0xC0 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF7) return 4;
  return 0;
}

class TextLayoutTest : public GuestTest {
 protected:
  std::vector<u32> formats;  // the format of every text_vformat call

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    for (u32 l = 0; l < TEXT_LAYERS; ++l)
      psp_store_u32(TEXT + TEXT_QUEUES + 4 * l, TEXT + TEXT_QUEUE_BASE + TEXT_QUEUE_BYTES * l);
    psp_store_u32(TEXT_DECODER_PTR, 0x08A20000);
    psp_store_u8(TEXT + TEXT_CHAR_W, 20);
    psp_store_u8(TEXT + TEXT_CHAR_H, 18);
    psp_store_u8(TEXT + TEXT_LINE_H, 20);
    psp_store_u16(TEXT + TEXT_X, 10);
    psp_store_u16(TEXT + TEXT_Y, 20);
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, static_cast<u8>(reg(R_A1)));
    });
    fake_fn(eb::strncpy::address, [this] {
      u32 i = 0;
      for (; i < reg(R_A2) && psp_load_u8(reg(R_A1) + i) != 0; ++i)
        psp_store_u8(reg(R_A0) + i, static_cast<u8>(psp_load_u8(reg(R_A1) + i)));
      for (; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, 0);
    });
    fake_fn(eb::strncat::address, [this] {
      u32 d = reg(R_A0);
      while (psp_load_u8(d) != 0) ++d;
      u32 i = 0;
      for (; i < reg(R_A2) && psp_load_u8(reg(R_A1) + i) != 0; ++i)
        psp_store_u8(d + i, static_cast<u8>(psp_load_u8(reg(R_A1) + i)));
      psp_store_u8(d + i, 0);
    });
    fake_fn(eb::utf8_sequence_length::address, [this] { reg(R_V0) = utf8_length(reg(R_A1) & 0xFF); });
    fake_fn(eb::utf8_string_bytes::address, [this] {
      u32 n = 0;
      for (u32 p = reg(R_A1); psp_load_u8(p) != 0; ++p) ++n;
      reg(R_V0) = n;
    });
    // Decodes ASCII and three-byte sequences (full width from U+3000 on).
    fake_fn(eb::utf8_next_char::address, [this] {
      const u32 p = psp_load_u32(reg(R_A1));
      const u32 b = psp_load_u8(p);
      const u32 n = b == 0 ? 0 : utf8_length(b) ? utf8_length(b) : 1;
      reg(R_V0) = n == 3 ? ((b & 0xF) << 12) | ((psp_load_u8(p + 1) & 0x3F) << 6) | (psp_load_u8(p + 2) & 0x3F) : b;
      psp_store_u32(reg(R_A1), p + n);
    });
    // The one-string format yields its argument; any other format is the text itself.
    fake_fn(eb::text_vformat::address, [this] {
      formats.push_back(reg(R_A3));
      const u32 from = reg(R_A3) == ONE_STRING ? psp_load_u32(reg(R_T0)) : reg(R_A3);
      u32 i = 0;
      for (; psp_load_u8(from + i) != 0; ++i) psp_store_u8(reg(R_A1) + i, static_cast<u8>(psp_load_u8(from + i)));
      psp_store_u8(reg(R_A1) + i, 0);
      reg(R_V0) = i;
    });
    fake_fn(eb::sprintf::address, [this] {
      const std::string s = std::to_string(reg(R_A2));
      for (size_t i = 0; i <= s.size(); ++i) psp_store_u8(reg(R_A0) + static_cast<u32>(i), i < s.size() ? s[i] : 0);
    });
  }

  static void put(u32 at, const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) psp_store_u8(at + static_cast<u32>(i), static_cast<u8>(s[i]));
    psp_store_u8(at + static_cast<u32>(s.size()), 0);
  }

  std::vector<QueuedRun> runs() const {
    std::vector<QueuedRun> out;
    for (u32 n = 0; n < psp_load_u8(TEXT + TEXT_ENTRY_COUNTS); ++n) {
      const u32 e = TEXT + TEXT_QUEUE_BASE + TEXT_ENTRY_SIZE * n;
      std::string t;
      for (u32 p = psp_load_u32(e + TEXT_ENTRY_STRING); psp_load_u16(p) != 0 && t.size() < 1000; p += 2)
        t += static_cast<char>(psp_load_u16(p));
      out.push_back({t, kit::as_signed(kit::sext16(psp_load_u16(e))), kit::as_signed(kit::sext16(psp_load_u16(e + 2))),
                     psp_load_u8(e + TEXT_ENTRY_COLOUR)});
    }
    return out;
  }

  void layout(const std::string& text, u32 budget = 0xFFFF) {
    put(SOURCE, text);
    reg(R_A0) = TEXT;
    reg(R_A1) = budget;
    reg(R_A2) = SOURCE;
    call(eb::text_layout::address);
  }
};

TEST_F(TextLayoutTest, RunsAndPositions) {
  struct Case {
    std::string text;
    u32 budget;
    std::vector<QueuedRun> want;
  };
  const Case cases[] = {
      {"AB\nCD", 0xFFFF, {{"AB", 10, 20, 0}, {"CD", 10, 40, 0}}},
      {"~C3Red", 0xFFFF, {{"", 10, 20, 0}, {"Red", 10, 20, 3}}},
      {"ab~B5cd", 0xFFFF, {{"ab", 10, 20, 0}, {"cd", 50, 20, 0}}},
      {"~%~C3~%x", 0xFFFF, {{"", 10, 20, 0}, {"~C3x", 10, 20, 0}}},
      {"a~~b", 0xFFFF, {{"a", 10, 20, 0}, {"~b", 20, 20, 0}}},
      {"a~qb", 0xFFFF, {{"a", 10, 20, 0}, {"qb", 20, 20, 0}}},
      {"ab~", 0xFFFF, {{"ab", 10, 20, 0}, {"", 30, 20, 0}}},
      {"", 0xFFFF, {{"", 10, 20, 0}}},
      {"ABCDE", 3, {{"ABC", 10, 20, 0}}},
      {"A\nBCD", 3, {{"A", 10, 20, 0}, {"BC", 10, 40, 0}}},
      {"ABCDE", 0, {{"A", 10, 20, 0}}},
      {"ABCDE", 0x10005, {{"ABCDE", 10, 20, 0}}},  // budget 5 in the low half
      {"ab~B1cd", 2, {{"ab", 10, 20, 0}}},
      {"x~A1y", 0xFFFF, {{"x", 10, 20, 0}, {"580y", 20, 20, 0}}},
      {"x~A7y", 0xFFFF, {{"x", 10, 20, 0}, {"y", 20, 20, 0}}},
      {"a\x80" "b", 0xFFFF, {{"ab", 10, 20, 0}}},
      {"a\xe3\x81", 0xFFFF, {{"a\xe3\x81", 10, 20, 0}}},
  };
  for (const Case& c : cases) {
    psp_store_u8(TEXT + TEXT_ENTRY_COUNTS, 0);
    psp_store_u16(TEXT + TEXT_POOL_OFFSET, 0);
    psp_store_u8(TEXT + TEXT_COLOUR, 0);
    psp_store_u8(TEXT + TEXT_ICON_COUNTS, 0);
    psp_store_u16(TEXT + TEXT_X, 10);
    psp_store_u16(TEXT + TEXT_Y, 20);
    layout(c.text, c.budget);
    std::vector<QueuedRun> got = runs();
    if (c.text == "a\xe3\x81") {  // cut short by the end: copied up to the zero
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].text.substr(0, 1), "a");
      continue;
    }
    EXPECT_EQ(got, c.want) << c.text;
  }
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_COLOUR), 0u);
}

TEST_F(TextLayoutTest, ColourStaysAndIconsArePlaced) {
  layout("~C3Red");
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_COLOUR), 3u);
  psp_store_u8(TEXT + TEXT_COLOUR, 2);
  psp_store_u8(TEXT + TEXT_ICON_COUNTS, 0);
  layout("ab~B5cd");
  ASSERT_EQ(psp_load_u8(TEXT + TEXT_ICON_COUNTS), 1u);
  const u32 icon = TEXT + TEXT_ICONS;
  EXPECT_EQ(psp_load_u16(icon + TEXT_ICON_X), 30u);
  EXPECT_EQ(psp_load_u16(icon + TEXT_ICON_Y), 20u);
  EXPECT_EQ(psp_load_u16(icon + TEXT_ICON_ICON_SIZE), 18u);
  EXPECT_EQ(psp_load_u8(icon + TEXT_ICON_NUMBER), 5u);
  EXPECT_EQ(psp_load_u8(icon + TEXT_ICON_COLOUR), 2u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_X), 50u) << "the position the walk last set";
}

TEST_F(TextLayoutTest, FullWidthAdvancesAWholeCharacter) {
  layout("\xe3\x81\x82~B1z");  // U+3042, full width
  const std::vector<QueuedRun> got = runs();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].x, 50);
}

TEST_F(TextLayoutTest, LongTextsAreCut) {
  layout(std::string(767, 'x'));
  ASSERT_EQ(runs().size(), 1u);
  EXPECT_EQ(runs()[0].text.size(), 766u);
  psp_store_u8(TEXT + TEXT_ENTRY_COUNTS, 0);
  psp_store_u16(TEXT + TEXT_POOL_OFFSET, 0);
  layout(std::string(900, 'y'));
  EXPECT_EQ(runs()[0].text.size(), 766u);
}

TEST_F(TextLayoutTest, FormattingCalls) {
  put(FORMAT, "P\nQ");
  const u32 sp = reg(R_SP);
  psp_store_u32(sp, 0x77);
  struct Case {
    u32 address;
    std::vector<std::pair<int, u32>> args;
    u32 first_word_value;
    s32 x, y;
    u32 colour;
  };
  const Case cases[] = {
      {eb::text_printf_layout_noxy::address, {{R_A1, FORMAT}, {R_A2, 0xA2}}, 0xA2, 10, 20, 0},
      {eb::text_printf_layout::address, {{R_A1, 100}, {R_A2, 0xFFF0}, {R_A3, FORMAT}, {R_T0, 0xB0}}, 0xB0, 100, -16, 0},
      {eb::text_printf_layout_attr::address, {{R_A1, 5}, {R_A2, 6}, {R_A3, 4}, {R_T0, FORMAT}, {R_T1, 0xC1}}, 0xC1, 5, 6, 4},
  };
  for (const Case& c : cases) {
    psp_store_u8(TEXT + TEXT_ENTRY_COUNTS, 0);
    psp_store_u16(TEXT + TEXT_POOL_OFFSET, 0);
    psp_store_u16(TEXT + TEXT_X, 10);
    psp_store_u16(TEXT + TEXT_Y, 20);
    psp_store_u8(TEXT + TEXT_COLOUR, 0);
    u32 first_arg = 0, after_args = 0;
    fake_fn(eb::text_vformat::address, [&] {
      if (reg(R_A3) == FORMAT) {
        EXPECT_EQ(reg(R_A2), 768u);
        EXPECT_EQ(reg(R_T1), 1u);
        first_arg = psp_load_u32(reg(R_T0));
        u32 w = reg(R_T0);
        while (w < sp) w += 4;
        after_args = psp_load_u32(sp);
        EXPECT_EQ(w, sp) << "the variadic words end where the caller's stack words begin";
      }
      const u32 from = reg(R_A3) == ONE_STRING ? psp_load_u32(reg(R_T0)) : reg(R_A3);
      u32 i = 0;
      for (; psp_load_u8(from + i) != 0; ++i) psp_store_u8(reg(R_A1) + i, static_cast<u8>(psp_load_u8(from + i)));
      psp_store_u8(reg(R_A1) + i, 0);
    });
    reg(R_A0) = TEXT;
    for (auto [r, v] : c.args) reg(r) = v;
    call(c.address);
    EXPECT_EQ(first_arg, c.first_word_value);
    EXPECT_EQ(after_args, 0x77u);
    const s32 line = c.y + 20;
    EXPECT_EQ(runs(), (std::vector<QueuedRun>{{"P", c.x, c.y, c.colour}, {"Q", c.x, line, c.colour}}));
    EXPECT_EQ(psp_load_u8(TEXT + TEXT_COLOUR), c.colour);
  }
}

}  // namespace
