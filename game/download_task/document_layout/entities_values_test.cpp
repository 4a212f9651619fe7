/*
 * Runs the three text routines against guest memory: a helper writes the input at a fixed address,
 * loads the argument registers, calls the routine by address and reads the outcome back from
 * memory or v0. The fixture builds its own entity table, so the decoding results depend on that
 * table's order. The quoted-value helper rewinds the read pointer on each call, while the list
 * helper leaves the position word alone, so successive list calls walk one list and a test must
 * store a start position first.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_doc_state.h"
#include "game_records/download_task/globals.h"
#include "game/download_task/document_layout/markup_test_fixture.h"

namespace dl = game::download_task;

namespace {

constexpr u32 DOC = 0x09B00000;
constexpr u32 TEXT = 0x08A00000;
constexpr u32 NAMES = 0x08A10000;
constexpr u32 OUT = 0x08A20000;
constexpr u32 POS = 0x08A30000;

void put(u32 at, const std::string& s) { markup_test::write(at, s); }
std::string text(u32 at) { return markup_test::read(at, 600); }

}  // namespace

class EntitiesValuesTest : public markup_test::StringRoutinesTest {
 protected:
  void SetUp() override {
    StringRoutinesTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    // The routines reach the document state through this pointer, so it must be set before a read
    // pointer stored in DOC has any effect.
    psp_store_u32(DL_DOC_STATE_PTR, DOC);
    fake_string_routines();
    put(DL_ENTITY_OPENER, "&");
    // Names leave out the '&' because the decoder compares from one past the opener. Order
    // matters: "a" has no ';' and matches as a prefix, so placed before "amp;" it would turn
    // "&amp;" into "Amp;".
    const char* names[] = {"amp;", "lt;", "gt;", "quot;", "nbsp;", "copy;", "a", "reg;", "x;"};
    const char chars[] = {'&', '<', '>', '"', ' ', 'C', 'A', 'R', 'X'};
    // The decoder walks nine name pointers with no end marker, so each slot must be filled.
    for (u32 i = 0; i < 9; ++i) {
      put(NAMES + 16 * i, names[i]);
      psp_store_u32(DL_ENTITY_NAMES + 4 * i, NAMES + 16 * i);
      psp_store_u8(DL_ENTITY_CHARS + i, static_cast<u8>(chars[i]));
    }
  }
  std::string decode(const std::string& s) {
    put(TEXT, s);
    reg(R_A0) = TEXT;
    call(dl::dl_entity_decode::address);
    return text(TEXT);
  }
  u32 quoted(const std::string& doc_text, u32 capacity, u32 at = 0) {
    put(TEXT, doc_text);
    psp_store_u32(DOC + DL_DOC_STATE_READ_POINTER, TEXT + at);
    // The filler makes an absent NUL visible, as in the unterminated case.
    for (u32 i = 0; i < 300; ++i) psp_store_u8(OUT + i, 'Z');
    reg(R_A0) = OUT;
    reg(R_A1) = capacity;
    call(dl::dl_doc_read_quoted::address);
    return reg(R_V0);
  }
  u32 cursor() { return psp_load_u32(DOC + DL_DOC_STATE_READ_POINTER) - TEXT; }
  s32 list_int() {
    reg(R_A0) = POS;
    reg(R_A1) = TEXT;
    call(dl::dl_parse_list_int::address);
    return static_cast<s32>(reg(R_V0));
  }
};

TEST_F(EntitiesValuesTest, EntitiesAreDecodedInPlace) {
  const struct {
    const char *in, *out;
  } CASES[] = {
      {"plain text", "plain text"},
      {"a &lt;b&gt; c", "a <b> c"},
      {"&amp;lt;", "&lt;"},          // the replacement opener is not decoded again
      {"&zz; &x;", "&zz; X"},        // an unknown name stays, the search goes on
      {"&lt;&gt;", "<>"},            // back to back
      {"end &", "end &"},            // an opener at the very end
      {"&ab;", "Ab;"},               // the first matching name wins: "a" before any other
      {"&Amp;", "&Amp;"},            // letter case counts
      {"&quot;&nbsp;&copy;&reg;", "\" CR"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(decode(c.in), c.out);
  }
}

TEST_F(EntitiesValuesTest, QuotedValues) {
  EXPECT_EQ(quoted("  \"ab\r\nc\" rest", 256), 0u);
  EXPECT_EQ(text(OUT), "abc");
  // The opening quote is at 2 and the closing one at 8; the dropped CR and LF still count towards
  // the cursor.
  EXPECT_EQ(cursor(), 9u);
  EXPECT_EQ(quoted("x < \"a\"", 256), 1u);  // a tag opener before the quote
  EXPECT_EQ(cursor(), 0u);
  EXPECT_EQ(quoted("\"a<b\"", 256), 0u);  // inside a value '<' is a character
  EXPECT_EQ(text(OUT), "a<b");
  EXPECT_EQ(quoted("", 256), 0xFFFFFFFFu);
  EXPECT_EQ(quoted("   ", 256), 0xFFFFFFFFu);
  EXPECT_EQ(quoted("\"abc", 256, 0), 0xFFFFFFFFu);  // unterminated: stored so far, no NUL, no move
  EXPECT_EQ(cursor(), 0u);
  EXPECT_EQ(psp_load_u8(OUT + 2), 'c');
  EXPECT_EQ(psp_load_u8(OUT + 3), 'Z');
  // capacity: at most capacity - 1 characters
  EXPECT_EQ(quoted("\"" + std::string(300, 'v') + "\"x", 256), 0u);
  EXPECT_EQ(text(OUT), std::string(255, 'v'));
  // One quote, 300 characters and one quote: characters beyond the capacity are skipped but still
  // consumed.
  EXPECT_EQ(cursor(), 302u);
  // A character is stored while stored + 2 <= capacity: 2 and 3 pass, 4 does not, leaving "ab".
  EXPECT_EQ(quoted("\"abcd\"", 3), 0u);
  EXPECT_EQ(text(OUT), "ab");
  EXPECT_EQ(quoted("\"abcd\"", 1), 0u);
  EXPECT_EQ(text(OUT), "");
  EXPECT_EQ(quoted("\"abcd\"", 0xFFFFFFFF), 0u);  // a negative capacity stores nothing
  EXPECT_EQ(text(OUT), "");
}

TEST_F(EntitiesValuesTest, ListNumbers) {
  put(TEXT, "12,-3,7");
  psp_store_u32(POS, 0);
  EXPECT_EQ(list_int(), 12);
  // The comma at 2 is consumed, so the next call starts on the '-'.
  EXPECT_EQ(psp_load_u32(POS), 3u);
  EXPECT_EQ(list_int(), -3);
  EXPECT_EQ(psp_load_u32(POS), 6u);
  EXPECT_EQ(list_int(), 7);
  // A NUL is not consumed, so further calls stay here and return 0.
  EXPECT_EQ(psp_load_u32(POS), 7u);
  EXPECT_EQ(list_int(), 0);  // the end: nothing
  EXPECT_EQ(psp_load_u32(POS), 7u);
  put(TEXT, "1a\",5");
  psp_store_u32(POS, 0);
  EXPECT_EQ(list_int(), 59);  // 10 + ('a' - 48)
  EXPECT_EQ(psp_load_u32(POS), 2u);  // stopped at the quote
  put(TEXT, ",-,x");
  psp_store_u32(POS, 0);
  EXPECT_EQ(list_int(), 0);
  EXPECT_EQ(psp_load_u32(POS), 1u);
  EXPECT_EQ(list_int(), 0);  // a lone '-'
  EXPECT_EQ(psp_load_u32(POS), 3u);
}

TEST_F(EntitiesValuesTest, ListIndexLimit) {
  std::string s(300, '1');
  put(TEXT, s);
  psp_store_u32(POS, 253);
  EXPECT_EQ(list_int(), 11);  // 253 and 254, then 255 ends it
  // The second digit moves the index to 255, and reaching that limit steps it once more.
  EXPECT_EQ(psp_load_u32(POS), 256u);
  psp_store_u32(POS, 255);
  EXPECT_EQ(list_int(), 0);
  EXPECT_EQ(psp_load_u32(POS), 256u);
  s[254] = '-';
  put(TEXT, s);
  psp_store_u32(POS, 254);
  EXPECT_EQ(list_int(), 0);  // the sign moves it to 255
  EXPECT_EQ(psp_load_u32(POS), 256u);
}
