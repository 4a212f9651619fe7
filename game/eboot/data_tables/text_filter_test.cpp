// The word filter: whole-word matches of the listed words in the upper-cased copy, masking in
// the caller's text (also after dropped letters), the three counting modes, the separator set
// and the normalisation map.
#include <string>
#include <string_view>

#include "game/eboot/data_tables/data_tables_test_fixture.h"
#include "game/eboot/sound_driver/work_area_members.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace data_tables_test;

// Runs the filter's guest routines on strings laid out in emulated memory and checks both the
// count they return and the text they leave behind. The fixture replaces the string helpers they
// call with host lambdas that read and write the guest registers, so matching, masking and
// separator rules are exercised alone. Word lists go in as data tables before a call, and the text
// is stored afresh because masking overwrites it. Later tests call the counting, separator and
// normalising steps directly.
constexpr u32 DECODER = 0x08C00000;
constexpr u32 TEXT = 0x08B00000, WORDS = 0x08B40000, NORMAL = 0x08B20000, WORD = 0x08B30000;

// Strings are 16-bit units closed by a zero, which is written even for an empty view; load_text
// relies on it to stop.
void store_text(u32 at, std::u16string_view s) {
  for (u32 i = 0; i < s.size(); ++i) psp_store_u16(at + 2 * i, s[i]);
  psp_store_u16(at + 2 * static_cast<u32>(s.size()), 0);
}
std::u16string load_text(u32 at) {
  std::u16string s;
  for (u32 c; (c = psp_load_u16(at)) != 0; at += 2) s.push_back(static_cast<char16_t>(c));
  return s;
}
u32 length(u32 at) { return static_cast<u32>(load_text(at).size()); }

class TextFilterTest : public DataTablesTest {
 protected:
  void SetUp() override {
    DataTablesTest::SetUp();
    psp_store_u32(TEXT_DECODER_PTR, DECODER);
    fake_fn(eb::wide_string_length::address, [this] {
      EXPECT_EQ(reg(R_A0), DECODER);
      reg(R_V0) = length(reg(R_A1));
    });
    // Returns the guest address of the first match, or 0 for none. An empty needle is turned into
    // "not found" because std::u16string::find would report it at position 0.
    fake_fn(eb::wide_string_find::address, [this] {
      EXPECT_EQ(reg(R_A0), DECODER);
      const std::u16string hay = load_text(reg(R_A1)), needle = load_text(reg(R_A2));
      const auto at = needle.empty() ? std::u16string::npos : hay.find(needle);
      reg(R_V0) = at == std::u16string::npos ? 0 : reg(R_A1) + 2 * static_cast<u32>(at);
    });
    fake_fn(eb::char_is_lower_ascii::address, [this] { reg(R_V0) = reg(R_A1) >= 'a' && reg(R_A1) <= 'z'; });
    // Decodes one- and two-byte sequences: C3 89 gives (3 << 6) | 9 = 0xC9. With a capacity of 64
    // the loop stops at 63 characters, leaving room for the closing zero.
    fake_fn(eb::utf8_to_wide::address, [this] {
      EXPECT_EQ(reg(R_A0), DECODER);
      EXPECT_EQ(reg(R_A2), 64u);
      u32 in = reg(R_A3), out = reg(R_A1), n = 0;
      while (n + 1 < reg(R_A2)) {
        u32 c = psp_load_u8(in++);
        if (c == 0) break;
        if (c >= 0xC0) c = ((c & 0x1F) << 6) | (psp_load_u8(in++) & 0x3F);
        psp_store_u16(out + 2 * n++, c);
      }
      psp_store_u16(out + 2 * n, 0);
    });
    // Both tables start empty, so a test that fills only one still gives the other a valid end
    // mark.
    words(21, {});
    words(22, {});
  }
  // Table id's words (UTF-8), ended by a missing record.
  static void words(u32 id, std::initializer_list<const char*> list) {
    // Each table gets its own 0x1000-byte block: offsets from the start, strings from 0x100.
    // {"ABC"} puts the string at 0x100 and the offsets 0x100, 0xFFFFFFFF at the front. The offsets
    // are written last, so more than 63 words would overwrite the first strings.
    const u32 block = WORDS + 0x1000 * (id - 21);
    std::vector<u32> offsets;
    u32 at = 0x100;
    for (const char* w : list) {
      offsets.push_back(at);
      for (const char* p = w;; ++p) {
        psp_store_u8(block + at++, static_cast<u8>(*p));
        if (*p == 0) break;
      }
    }
    offsets.push_back(0xFFFFFFFF);
    // The directory holds distances from GAME_DATA_TABLES, which game_data_table_base adds back.
    psp_store_u32(GAME_DATA_TABLE_OFFSETS + 4 * id, block - GAME_DATA_TABLES);
    for (u32 i = 0; i < offsets.size(); ++i) psp_store_u32(block + 4 * i, offsets[i]);
  }
  // A view, not a string: GCC 12 warns falsely (-Warray-bounds) on the short strings the
  // literals would be copied into.
  u32 filter(std::u16string_view text, u32 mask = 1) {
    store_text(TEXT, text);
    return run(eb::text_filter_words::address, GS, TEXT, mask);
  }
};

TEST_F(TextFilterTest, WholeWordsOnly) {
  words(21, {"ABC"});
  struct Case {
    std::u16string text;
    u32 found;
    std::u16string masked;
  };
  // The result does not count occurrences: "abc abc" returns 1 though both are masked. Digits are
  // separators, so "1abc2" matches, while an accented letter is not one and blocks the match.
  const Case CASES[] = {{u"abc", 1, u"***"},           {u"abcd", 0, u"abcd"},   {u"xabc", 0, u"xabc"},
                        {u"x abc.", 1, u"x ***."},     {u"(abc)", 1, u"(***)"}, {u"ABC", 1, u"***"},
                        {u"abc abc", 1, u"*** ***"},   {u"ab c", 0, u"ab c"},   {u"", 0, u""},
                        {u"1abc2", 1, u"1***2"},       {u"\u00E9abc", 0, u"\u00E9abc"}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(filter(c.text), c.found);
    EXPECT_EQ(load_text(TEXT), c.masked);
  }
  EXPECT_EQ(filter(u"abc", 0), 1u);  // no masking, still found
  EXPECT_EQ(load_text(TEXT), u"abc");
}

TEST_F(TextFilterTest, BothTablesAndStoredForms) {
  // The text is upper-cased but the listed words are not, so "abc" is compared with "ABC" and
  // fails. The empty word does not end the list: the one after it is still found.
  words(21, {"abc", "", "\xC3\x89T\xC3\x89"});  // lower case never matches; an empty word neither
  words(22, {"\xC5\xB8Z", "QQ"});
  EXPECT_EQ(filter(u"abc"), 0u);
  EXPECT_EQ(filter(u"\u00E9t\u00C9 x"), 1u);
  EXPECT_EQ(load_text(TEXT), u"*** x");
  EXPECT_EQ(filter(u"\u00FFz"), 1u);  // 0xFF folds to 0x178
  EXPECT_EQ(load_text(TEXT), u"**");
  EXPECT_EQ(filter(u"qq"), 1u);
  // A dropped letter shifts the normalised text: the mask lands one character earlier.
  EXPECT_EQ(filter(u"\u0101 qq"), 1u);
  // The normalised text is " QQ" with the match at index 1, so indices 1 and 2 of the caller's
  // text are masked.
  EXPECT_EQ(load_text(TEXT), u"\u0101**q");
}

TEST_F(TextFilterTest, CountingModes) {
  struct Case {
    std::u16string text, word;
    u32 mode, count;
    std::u16string masked;
  };
  // Mode 0 accepts a match anywhere, mode 1 needs a separator or text end on at least one side,
  // and mode 2 needs one on both. Matches do not overlap, so AA counts once in AAA. In these rows
  // modes 0 and 1 mask with the full-width asterisk and mode 2 with the plain one; 0x102 behaves
  // as 2.
  const Case CASES[] = {{u"AAA", u"AA", 0, 1, u"\uFF0A\uFF0AA"},  {u"AAA", u"AA", 2, 0, u"AAA"},
                        {u"AAA", u"AA", 1, 1, u"\uFF0A\uFF0AA"},  {u"XAAX", u"AA", 1, 0, u"XAAX"},
                        {u"XAA", u"AA", 1, 1, u"X\uFF0A\uFF0A"},  {u"X-AAX", u"AA", 1, 1, u"X-\uFF0A\uFF0AX"},
                        {u"XAA-X", u"AA", 1, 1, u"X\uFF0A\uFF0A-X"}, {u"A A", u"A", 2, 2, u"* *"},
                        {u"A A", u"A", 0x102, 2, u"* *"},           {u"BAB", u"A", 2, 0, u"BAB"}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()) + " mode " + std::to_string(c.mode));
    // The search text and the text to be masked are equal here, so match positions agree in both.
    store_text(NORMAL, c.text);
    store_text(TEXT, c.text);
    store_text(WORD, c.word);
    // The fifth and sixth arguments travel in t0 and t1.
    reg(R_T0) = 1;
    reg(R_T1) = c.mode;
    EXPECT_EQ(run(eb::text_count_word::address, GS, NORMAL, TEXT, WORD), c.count);
    EXPECT_EQ(load_text(TEXT), c.masked);
  }
}

TEST_F(TextFilterTest, Separators) {
  // Many values sit on range edges, such as 0x5B and 0x60 against 0x5A and 0x61 below. 0x10020
  // passes because only its low 16 bits, a space, count.
  const u32 YES[] = {0x20,   0x2F,   0x30,   0x39,   0x40,   0x5B,   0x60,   0x7B,   0x7F,   0xA1,   0xA2,
                     0xA3,   0xA4,   0xA5,   0xA6,   0xA7,   0xAA,   0xAB,   0xB0,   0xB4,   0xB5,   0xBB,
                     0xBF,   0xD7,   0xF7,   0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x20AC, 0x3000,
                     0x3001, 0x3002, 0x300C, 0x300D, 0x30FB, 0x30FC, 0xFF01, 0xFF03, 0xFF04, 0xFF05, 0xFF06,
                     0xFF08, 0xFF14, 0xFF20, 0xFF3B, 0xFF40, 0xFF5B, 0xFF5C, 0xFF5D, 0xFF5E, 0xFFE5, 0x10020};
  // Zero is no separator, so the end of a text has to be accepted as a word boundary separately.
  const u32 NO[] = {0x1F, 0x41, 0x5A, 0x61, 0x7A, 0x80, 0xA0, 0xA8, 0xB1, 0xC0, 0x201B, 0x3003, 0xFF02,
                    0xFF07, 0xFF21, 0xFF3A, 0xFF41, 0xFF5F, 0xFFE4, 0};
  for (const u32 c : YES) EXPECT_EQ(run(eb::char_is_separator::address, 0, c), 1u) << std::hex << c;
  for (const u32 c : NO) EXPECT_EQ(run(eb::char_is_separator::address, 0, c), 0u) << std::hex << c;
}

TEST_F(TextFilterTest, Normalisation) {
  // Sixteen characters become fourteen, since some letters are dropped. The brace, 0xF7 and 0xDF
  // pass unchanged beside letters that are folded.
  const std::u16string in = u"az{\u00E0\u00EF\u00F0\u00F6\u00F7\u00F8\u00FE\u00FF\u0131\u0101\u01D4Q\u00DF";
  const std::u16string out = u"AZ{\u00C0\u00CF\u00D0\u00D6\u00F7\u00D8\u00DE\u0178\u01C0Q\u00DF";
  store_text(TEXT, in);
  // A marker just past the expected terminator: the output must end at its own shorter length, not
  // at the input's.
  psp_store_u32(NORMAL + 2 * static_cast<u32>(out.size()) + 2, 0x55555555);
  run(eb::text_normalize_for_match::address, 0, NORMAL, TEXT, static_cast<u32>(in.size()));
  EXPECT_EQ(load_text(NORMAL), out);
  EXPECT_EQ(psp_load_u16(NORMAL + 2 * static_cast<u32>(out.size()) + 2), 0x5555u);
  // Only n characters are taken; a negative n writes nothing.
  run(eb::text_normalize_for_match::address, 0, NORMAL, TEXT, 2);
  // With n = 2 this is the brace at index 2; with the full length, as above, it is the terminating
  // zero. Only three characters are compared because the rest of the buffer still holds the
  // earlier result.
  EXPECT_EQ(load_text(NORMAL).substr(0, 3), u"AZ{");  // the source's character at n goes last
  psp_store_u16(NORMAL, 0x1234);
  run(eb::text_normalize_for_match::address, 0, NORMAL, TEXT, 0xFFFFFFFF);
  EXPECT_EQ(psp_load_u16(NORMAL), 0x1234u);
}

}  // namespace
