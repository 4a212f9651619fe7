// The text formatter: literal copies in both encodings and at the destination's end, the
// standard conversions handed to sprintf one at a time, the binary and percent-run conversions,
// unrecognised and cut-short specifications, and the room rule for conversions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/eboot/sound_driver/work_area_members.h"
#include "game/eboot/text_font/text_test_libc.h"
#include "game_records/eboot/globals.h"

namespace {

// n letters a followed by `tail` (built by append: GCC 12 warns falsely on string(n, c) + "...").
std::string run_of_a(size_t n, const char* tail) {
  std::string s(n, 'a');
  s.append(tail);
  return s;
}

namespace eb = game::eboot;

constexpr u32 DEST = 0x08A00000;
constexpr u32 FORMAT = 0x08A10000;
constexpr u32 ARGS = 0x08A20000;
constexpr u32 STRING = 0x08A30000;

class TextFormatTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(TEXT_DECODER_PTR, 0x08A40000);
    text_test::install_libc([this](u32 a, std::function<void()> f) { fake_fn(a, std::move(f)); });
  }

  // v0 and the destination's text. The callers zero-fill the destination because converted
  // texts are appended with strcat; where nothing is appended (no conversion in the format, or
  // `cleared` false for one that ends before its conversion goes in) it holds leftovers, so
  // every terminator the formatter itself writes shows.
  std::pair<u32, std::string> format(const std::string& f, std::vector<u32> args = {}, u32 flag = 1,
                                     u32 size = 768, bool cleared = true) {
    if (cleared && f.find('%') != std::string::npos) {
      for (u32 i = 0; i < 2048; i += 4) psp_store_u32(DEST + i, 0);
    } else {
      pattern_fill(DEST, 2048);
    }
    text_test::write(FORMAT, f);
    for (size_t i = 0; i < args.size(); ++i) psp_store_u32(ARGS + 4 * static_cast<u32>(i), args[i]);
    reg(R_A0) = 0x099712C0;
    reg(R_A1) = DEST;
    reg(R_A2) = size;
    reg(R_A3) = FORMAT;
    reg(R_T0) = ARGS;
    reg(R_T1) = flag;
    call(eb::text_vformat::address);
    return {reg(R_V0), text_test::read(DEST)};
  }
};

TEST_F(TextFormatTest, Conversions) {
  text_test::write(STRING, "str");
  struct Case {
    std::string f;
    std::vector<u32> args;
    std::string want;
  };
  const Case cases[] = {
      {"plain", {}, "plain"},
      {"a%db", {42}, "a42b"},
      {"%5d|%-3x|%X|%o|%u", {7, 0xab, 0xCD, 8, 0xFFFFFFFF}, "    7|ab |CD|10|4294967295"},
      {"%c%c", {0x141, 0x42}, "AB"},
      {"[%s]", {STRING}, "[str]"},
      {"%b", {5}, "00000000000000000000000000000101"},
      {"%8b", {5}, "00000101"},
      {"%40b", {0x80000001}, "10000000000000000000000000000001"},
      {"%0b|", {5}, "|"},
      {"%-1b|", {5}, "|"},
      {"%%", {}, "%"},
      {"%3%", {}, "%%%"},
      {"%0%x", {}, "x"},
      {"%5k", {}, "%5k"},
      {"%ld", {1}, "%ld"},
      {"%k%d", {9}, "%k9"},
      {"end %", {}, "end %"},
      {"end %12", {}, "end %12"},
      {"% d|%#x", {5, 255}, " 5|0xff"},
      {"%000000008b", {5}, "00000101"},
      {"%000000003%", {}, "%%%"},
      {"%0000000003%", {}, "%%%"},
  };
  for (const Case& c : cases) {
    const auto [length, text] = format(c.f, c.args);
    EXPECT_EQ(text, c.want) << c.f;
    EXPECT_EQ(length, text.size()) << c.f;
  }
  // A double takes the next 8-byte-aligned pair: 3.14 as its low word, then its high word.
  const double pi = 3.14;
  u64 bits;
  __builtin_memcpy(&bits, &pi, 8);
  EXPECT_EQ(format("%d %.2f %d", {1, 0xDEAD, static_cast<u32>(bits), static_cast<u32>(bits >> 32), 2}).second,
            "1 3.14 2");
}

TEST_F(TextFormatTest, MalformedConversionIsMeasuredByItsBytes) {
  // A converted text with a byte that opens no UTF-8 sequence still counts all its bytes, so the
  // next character lands after it.
  text_test::write(STRING, "a\x80" "b");
  const auto [length, text] = format("%sX", {STRING});
  EXPECT_EQ(text, "a\x80" "bX");
  EXPECT_EQ(length, 4u);
}

TEST_F(TextFormatTest, OverlongStringArgumentEndsFormatting) {
  text_test::write(STRING, std::string(767, 's'));
  EXPECT_EQ(format("a%sb", {STRING}, 1, 2000).second, "a" + std::string(767, 's') + "b")
      << "767 bytes still fit the converted text";
  text_test::write(STRING, std::string(768, 's'));
  const u32 sprintfs = calls(eb::sprintf::address);
  const auto [length, text] = format("a%sb", {STRING}, 1, 768, false);
  EXPECT_EQ(text, "a");
  EXPECT_EQ(length, 1u);
  EXPECT_EQ(calls(eb::sprintf::address), sprintfs) << "the library never writes it";
}

TEST_F(TextFormatTest, RoomRules) {
  // One-byte literals fill the destination to size - 1; a conversion never reaches it.
  auto [n, text] = format(std::string(800, 'a'));
  EXPECT_EQ(n, 767u);
  EXPECT_EQ(text.size(), 767u);
  std::tie(n, text) = format(run_of_a(765, "%d"), {12}, 1, 768, false);
  EXPECT_EQ(text.size(), 765u) << "765 + 2 would reach 767";
  EXPECT_EQ(n, 765u);
  std::tie(n, text) = format(run_of_a(764, "%d!"), {12});
  EXPECT_EQ(text, run_of_a(764, "12!"));
  EXPECT_EQ(n, 767u);
  // A three-byte character that does not fit whole ends the text before it.
  std::tie(n, text) = format(run_of_a(764, "\xe3\x81\x82" "b"));
  EXPECT_EQ(n, 764u);
  EXPECT_EQ(text.size(), 764u);
  std::tie(n, text) = format(run_of_a(763, "\xe3\x81\x82" "b"));
  EXPECT_EQ(n, 767u);
  // A byte that opens no sequence ends formatting in UTF-8 mode, not in Shift-JIS mode.
  std::tie(n, text) = format("ab\x80" "cd");
  EXPECT_EQ(text, "ab");
  std::tie(n, text) = format("ab\x80" "cd", {}, 0);
  EXPECT_EQ(text, "ab\x80" "cd");
  // Shift-JIS pairs are copied whole; a lead byte before the end takes the zero with it.
  std::tie(n, text) = format("x\x82\xa0y", {}, 0);
  EXPECT_EQ(text, "x\x82\xa0y");
  EXPECT_EQ(n, 4u);
  std::tie(n, text) = format("x\x82", {}, 0);
  EXPECT_EQ(text, "x\x82");
  EXPECT_EQ(n, 3u);
  std::tie(n, text) = format("\xe3\x81", {}, 1);
  EXPECT_EQ(text, "\xe3\x81");
  EXPECT_EQ(n, 3u) << "a character cut short by the end is copied with its zero";
  std::tie(n, text) = format(run_of_a(765, "\x82\xa0"), {}, 0);
  EXPECT_EQ(n, 765u);
  EXPECT_EQ(text, run_of_a(765, "")) << "a pair that does not fit leaves the text terminated before it";
  // A small destination.
  std::tie(n, text) = format("abcdef", {}, 1, 4);
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(psp_load_u8(DEST + 3), 0u);
  // A percent run is bounded by the converted text.
  std::tie(n, text) = format("%900%");
  EXPECT_EQ(text, "") << "767 percent signs do not fit after nothing: 767 is not below 767";
  std::tie(n, text) = format("%766%");
  EXPECT_EQ(text, std::string(766, '%'));
  // So is a library conversion: 768 characters are cut to 767 (seen in a larger destination).
  std::tie(n, text) = format("%768d", {7}, 1, 1000);
  EXPECT_EQ(text, std::string(767, ' '));
  EXPECT_EQ(n, 767u);
}

}  // namespace
