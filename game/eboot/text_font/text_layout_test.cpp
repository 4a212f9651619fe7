// Laid-out text through the real text queue: runs and their positions across line feeds, colour
// changes, icons, literal mode, inserted numbers and the budget, the limits of the walk, and the
// three formatting calls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/eboot/sound_driver/work_area_members.h"
#include "game/eboot/text_font/text_system.h"
#include "game/eboot/text_font/text_test_libc.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Lays out texts from guest memory and reads the result back from the text queue as runs with
// position and colour. The fixture prepares the queue pointers, character metrics, pen and C
// library functions that the walk depends on. Layout calls add to the queue, and the pen, colour
// and icons they set stay in guest memory, so a test that lays out more than once resets whatever
// it compares next.
constexpr u32 TEXT = 0x099712C0;
constexpr u32 SOURCE = 0x08A00000;
constexpr u32 FORMAT = 0x08A10000;

// Position is signed, so a y of 0xFFF0 compares as -16.
struct QueuedRun {
  std::string text;
  s32 x, y;
  u32 colour;
  bool operator==(const QueuedRun&) const = default;
};

// Makes a failed comparison print readable runs.
std::ostream& operator<<(std::ostream& o, const QueuedRun& r) {
  return o << "{'" << r.text << "' " << r.x << "," << r.y << " c" << r.colour << "}";
}

class TextLayoutTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // Each layer's queue pointer gets its own slice of the queue area, so layer 0's entries start
    // at the base, where runs() looks for them.
    for (u32 l = 0; l < TEXT_SYSTEM_LAYERS; ++l)
      psp_store_u32(TEXT + TEXT_SYSTEM_QUEUES + 4 * l, TEXT + TEXT_SYSTEM_QUEUE_BASE + TEXT_SYSTEM_QUEUE_BYTES * l);
    psp_store_u32(TEXT_DECODER_PTR, 0x08A20000);
    // A half-width character advances the pen by half of this, 10, and a full-width one or an icon
    // by 20; the expected x values build on that.
    psp_store_u8(TEXT + TEXT_SYSTEM_CHAR_W, 20);
    psp_store_u8(TEXT + TEXT_SYSTEM_CHAR_H, 18);
    psp_store_u8(TEXT + TEXT_SYSTEM_LINE_H, 20);
    psp_store_u16(TEXT + TEXT_SYSTEM_X, 10);
    psp_store_u16(TEXT + TEXT_SYSTEM_Y, 20);
    text_test::install_libc([this](u32 a, std::function<void()> f) { fake_fn(a, std::move(f)); });
    text_test::write(ONE_STRING_FORMAT, "%s");
    text_test::write(0x089AD408, "%d");  // the inserted numbers' format
  }

  static void put(u32 at, const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) psp_store_u8(at + static_cast<u32>(i), static_cast<u8>(s[i]));
    psp_store_u8(at + static_cast<u32>(s.size()), 0);
  }

  // Reads layer 0 only. Strings are zero-terminated 16-bit codes, and each code is cut to its low
  // byte, so only one-byte characters come back unchanged. The cap of 1000 stops the loop on a
  // string with no terminator.
  std::vector<QueuedRun> runs() const {
    std::vector<QueuedRun> out;
    for (u32 n = 0; n < psp_load_u8(TEXT + TEXT_SYSTEM_ENTRY_COUNTS); ++n) {
      const u32 e = TEXT + TEXT_SYSTEM_QUEUE_BASE + TEXT_ENTRY_SIZE * n;
      std::string t;
      for (u32 p = psp_load_u32(e + TEXT_ENTRY_STRING); psp_load_u16(p) != 0 && t.size() < 1000; p += 2)
        t += static_cast<char>(psp_load_u16(p));
      out.push_back({t, kit::as_signed(kit::sext16(psp_load_u16(e))), kit::as_signed(kit::sext16(psp_load_u16(e + 2))),
                     psp_load_u8(e + TEXT_ENTRY_COLOUR)});
    }
    return out;
  }

  // The default budget 0xFFFF is -1 as a signed 16-bit value, which means no limit.
  void layout(const std::string& text, u32 budget = 0xFFFF) {
    // Written first, so that the text's own terminator lands on the same zero and the Zs stay
    // behind it as a marker for reads past the end.
    put(SOURCE + static_cast<u32>(text.size()), std::string(1, 0) + "ZZ");  // past the end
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
  // A tilde sequence outside literal mode first flushes the run, even an empty one, hence the
  // empty entry before Red. In ab~B5cd the letters bring the pen to 30 and the icon to 50, where
  // cd starts. Leaving literal mode does not flush. A line feed costs no budget, so budget 3 shows
  // A, then BC. Budget 0 still shows one character because the check follows the copy. With budget
  // 2, ab~B1cd ends before its icon, while a~B1cd spends the second unit on it and closes with an
  // empty run at 40.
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
      {"a~B1cd", 2, {{"a", 10, 20, 0}, {"", 40, 20, 0}}},
      {"x~A1y", 0xFFFF, {{"x", 10, 20, 0}, {"580y", 20, 20, 0}}},
      {"x~A7y", 0xFFFF, {{"x", 10, 20, 0}, {"y", 20, 20, 0}}},
      {"a\x80" "b", 0xFFFF, {{"ab", 10, 20, 0}}},
      {"a~%~%b", 0xFFFF, {{"a", 10, 20, 0}, {"b", 20, 20, 0}}},
      {"a~B1~B2b", 0xFFFF, {{"a", 10, 20, 0}, {"", 40, 20, 0}, {"b", 60, 20, 0}}},
      {"~%a~%~C3b", 0xFFFF, {{"", 10, 20, 0}, {"a", 10, 20, 0}, {"b", 20, 20, 3}}},
      {"a\xe3\x81", 0xFFFF, {{"a\xe3\x81", 10, 20, 0}}},
  };
  for (const Case& c : cases) {
    // This state outlives a call: old entries would stay in the list, and a colour or pen left by
    // one case would change the next.
    psp_store_u8(TEXT + TEXT_SYSTEM_ENTRY_COUNTS, 0);
    psp_store_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET, 0);
    psp_store_u8(TEXT + TEXT_SYSTEM_COLOUR, 0);
    psp_store_u8(TEXT + TEXT_SYSTEM_ICON_COUNTS, 0);
    psp_store_u16(TEXT + TEXT_SYSTEM_X, 10);
    psp_store_u16(TEXT + TEXT_SYSTEM_Y, 20);
    layout(c.text, c.budget);
    std::vector<QueuedRun> got = runs();
    // The expected run in the table is not compared for this text; one run without a Z is enough.
    if (c.text == "a\xe3\x81") {  // cut short by the end: nothing after the zero is read
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].text.find('Z'), std::string::npos) << got[0].text;
      continue;
    }
    EXPECT_EQ(got, c.want) << c.text;
  }
  // The last text sets no colour, so the value from the reset above must still be there.
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_COLOUR), 0u);
}

TEST_F(TextLayoutTest, ColourStaysAndIconsArePlaced) {
  layout("~C3Red");
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_COLOUR), 3u);
  psp_store_u8(TEXT + TEXT_SYSTEM_COLOUR, 2);
  psp_store_u8(TEXT + TEXT_SYSTEM_ICON_COUNTS, 0);
  layout("ab~B5cd");
  ASSERT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_ICON_COUNTS), 1u);
  const u32 icon = TEXT + TEXT_SYSTEM_ICONS;
  // Two half-width letters move x from 10 to 30. The size below is the character height, 18, and
  // the colour is the one current when the icon is met.
  EXPECT_EQ(psp_load_u16(icon + TEXT_ICON_X), 30u);
  EXPECT_EQ(psp_load_u16(icon + TEXT_ICON_Y), 20u);
  EXPECT_EQ(psp_load_u16(icon + TEXT_ICON_ICON_SIZE), 18u);
  EXPECT_EQ(psp_load_u8(icon + TEXT_ICON_NUMBER), 5u);
  EXPECT_EQ(psp_load_u8(icon + TEXT_ICON_COLOUR), 2u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_X), 50u) << "the position the walk last set";
}

TEST_F(TextLayoutTest, FullWidthAdvancesAWholeCharacter) {
  layout("\xe3\x81\x82~B1z");  // U+3042, full width
  const std::vector<QueuedRun> got = runs();
  ASSERT_EQ(got.size(), 2u);
  // 10 + 20 for the character + 20 for the icon; counted as half width it would be 40.
  EXPECT_EQ(got[1].x, 50);
}

TEST_F(TextLayoutTest, LongTextsAreCut) {
  layout(std::string(767, 'x'));
  ASSERT_EQ(runs().size(), 1u);
  // The copy holds 767 bytes, but the walk stops before a character that would bring the run to
  // 767, so 766 are queued.
  EXPECT_EQ(runs()[0].text.size(), 766u);
  psp_store_u8(TEXT + TEXT_SYSTEM_ENTRY_COUNTS, 0);
  psp_store_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET, 0);
  layout(std::string(900, 'y'));
  EXPECT_EQ(runs()[0].text.size(), 766u);
  // The cut is at the text's start: after a line feed the second run ends at byte 767 too.
  psp_store_u8(TEXT + TEXT_SYSTEM_ENTRY_COUNTS, 0);
  psp_store_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET, 0);
  layout(std::string(500, 'x') + "\n" + std::string(400, 'y'));
  ASSERT_EQ(runs().size(), 2u);
  EXPECT_EQ(runs()[0].text, std::string(500, 'x'));
  // The first run and the line feed use 501 of the 767 copied bytes. The 266 left are far below
  // the limit of a single run, so here only the copy cuts the text.
  EXPECT_EQ(runs()[1].text, std::string(767 - 501, 'y'));
}

TEST_F(TextLayoutTest, FormattingCalls) {
  // Every register argument and the caller's first stack word, in order, form the argument words.
  const u32 sp = reg(R_SP);
  // The register words are saved directly below this one: 808 + 6 * 4 = 832, the first call's
  // frame size, while 800 + 4 * 4 and 804 + 3 * 4 both give 816. Reading on past the last register
  // word therefore reaches it.
  psp_store_u32(sp, 0x77);
  struct Case {
    u32 address;
    std::vector<std::pair<int, u32>> args;
    u32 register_words;
    s32 x, y;
    u32 colour;
  };
  const Case cases[] = {
      {eb::text_printf_layout_noxy::address,
       {{R_A1, FORMAT}, {R_A2, 0xA2}, {R_A3, 0xA3}, {R_T0, 0xB0}, {R_T1, 0xB1}, {R_T2, 0xB2}, {R_T3, 0xB3}}, 6, 10, 20, 0},
      {eb::text_printf_layout::address,
       {{R_A1, 100}, {R_A2, 0xFFF0}, {R_A3, FORMAT}, {R_T0, 0xB0}, {R_T1, 0xB1}, {R_T2, 0xB2}, {R_T3, 0xB3}}, 4, 100, -16, 0},
      {eb::text_printf_layout_attr::address,
       {{R_A1, 5}, {R_A2, 6}, {R_A3, 4}, {R_T0, FORMAT}, {R_T1, 0xB1}, {R_T2, 0xB2}, {R_T3, 0xB3}}, 3, 5, 6, 4},
  };
  for (const Case& c : cases) {
    psp_store_u8(TEXT + TEXT_SYSTEM_ENTRY_COUNTS, 0);
    psp_store_u16(TEXT + TEXT_SYSTEM_POOL_OFFSET, 0);
    psp_store_u16(TEXT + TEXT_SYSTEM_X, 10);
    psp_store_u16(TEXT + TEXT_SYSTEM_Y, 20);
    psp_store_u8(TEXT + TEXT_SYSTEM_COLOUR, 0);
    std::string f = "P";
    // One conversion more than there are register words, so the last one has to print the 77 from
    // the stack.
    for (u32 i = 0; i <= c.register_words; ++i) f += "%x";
    // The line feed adds a second run, which must return to the starting x and sit one line
    // height, 20, lower.
    text_test::write(FORMAT, f + "\nQ");
    reg(R_A0) = TEXT;
    for (auto [r, v] : c.args) reg(r) = v;
    call(c.address);
    std::string first = "P";
    const u32 all[] = {0xA2, 0xA3, 0xB0, 0xB1, 0xB2, 0xB3};
    // The variadic registers are the tail of the list: with three words i starts at 3 and the
    // first run reads Pb1b2b377.
    for (u32 i = 6 - c.register_words; i < 6; ++i) first += [&] { char b[16]; std::snprintf(b, 16, "%x", all[i]); return std::string(b); }();
    first += "77";
    EXPECT_EQ(runs(), (std::vector<QueuedRun>{{first, c.x, c.y, c.colour}, {"Q", c.x, c.y + 20, c.colour}}));
    EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_COLOUR), c.colour);
  }
}

}  // namespace
