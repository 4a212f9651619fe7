// Shift_JIS <-> EUC-JP by character and in place, the URL file kinds, the form encoding and the
// console token with its Base64 encoding. The URL scanners and the string routines are real.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/adhoc_layer/conn_state.h"
#include "game/kit/guest_test.h"
#include "game_records/download_task/globals.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace dt = game::download_task;

// Each test writes its input to emulated memory, puts the arguments in a0 to a3, calls a routine
// by its address and checks v0 and the bytes left behind. The fixture supplies the helpers for
// this and fills the hex digit and Base64 tables before each test. Many cases sit on a size limit
// or at the edge of a character range. The console token is compared with a second computation in
// plain C++, which shares the alphabet but not the code under test.
constexpr u32 BUF = 0x08C00000, OUT = 0x08C01000;
// Both the table stored by SetUp and the reference base64() below use this string, so the literal
// results in the Base64 test are what pin the character order.
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

using Bytes = std::vector<u32>;

class TextCodesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    for (u32 i = 0; i < 16; ++i) psp_store_u8(DL_HEX_DIGITS + i, "0123456789ABCDEF"[i]);
    for (u32 i = 0; i < 64; ++i) psp_store_u8(DL_BASE64_ALPHABET + i, ALPHABET[i]);
  }
  static void put(u32 at, const Bytes& b) {
    for (u32 i = 0; i < b.size(); ++i) psp_store_u8(at + i, b[i]);
  }
  static Bytes get(u32 at, u32 n) {
    Bytes b;
    for (u32 i = 0; i < n; ++i) b.push_back(psp_load_u8(at + i));
    return b;
  }
  // There is no bound: the buffer must hold a zero byte. The string's own size serves as the read
  // index, so each push_back moves to the next address.
  static std::string text(u32 at) {
    std::string s;
    for (u32 c; (c = psp_load_u8(at + static_cast<u32>(s.size()))) != 0;) s.push_back(static_cast<char>(c));
    return s;
  }
  u32 euc_pair(u32 code) { return convert(game::download_task::euc_to_sjis_char::address, code); }
  u32 convert(u32 fn, u32 code) {
    reg(R_A0) = code;
    call(fn);
    return reg(R_V0);
  }
  // The in-place converter over the bytes (with a terminator), then the buffer's first n bytes.
  Bytes inplace(u32 fn, Bytes in, s32 size, u32 n) {
    // The 0xEE filler makes bytes that the converter never wrote stand out from a terminator.
    for (u32 i = 0; i < 16; ++i) psp_store_u8(BUF + i, 0xEE);
    in.push_back(0);
    put(BUF, in);
    reg(R_A0) = BUF;
    reg(R_A1) = static_cast<u32>(size);
    call(fn);
    return get(BUF, n);
  }
};

TEST_F(TextCodesTest, CharacterConversions) {
  // One Shift_JIS first byte covers two EUC rows, so 0x819E ends row 0xA1 and 0x819F opens row
  // 0xA2. 0x8180 follows 0x817E directly because 0x7F is not a second byte, and 0x9FFC is the last
  // code before first bytes jump to 0xE0.
  const u32 pairs[][2] = {{0x819E, 0xA1FE}, {0x819F, 0xA2A1}, {0x8140, 0xA1A1}, {0xE040, 0xDFA1},
                          {0x82A0, 0xA4A2}, {0x889F, 0xB0A1}, {0x8180, 0xA1E0}, {0x9FFC, 0xDEFE}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(p[0]);
    EXPECT_EQ(convert(dt::sjis_to_euc_char::address, p[0]), p[1]);
    EXPECT_EQ(convert(dt::euc_to_sjis_char::address, p[1]), p[0]);
  }
  EXPECT_EQ(convert(dt::sjis_to_euc_char::address, 0xFFFF82A0), 0xA4A2u);  // bits 16-31 ignored
  // 0x2422 is 0xA4A2 without the two high bits, and both forms give the same character.
  EXPECT_EQ(convert(dt::euc_to_sjis_char::address, 0x2422), 0x82A0u);      // JIS row and cell
  EXPECT_EQ(convert(dt::euc_to_sjis_char::address, 0x5E21), 0x9F9Fu);  // rows 0x21-0x5E: first bytes 0x81-0x9F
  EXPECT_EQ(convert(dt::euc_to_sjis_char::address, 0x5F21), 0xE040u);  // from row 0x5F on: 0xE0 and above
  EXPECT_EQ(convert(dt::euc_to_sjis_char::address, 0x6021), 0xE09Fu);
}

TEST_F(TextCodesTest, SjisToEucInPlace) {
  // The half-width katakana 0xB1 would need two bytes in EUC-JP; here it becomes a single
  // underscore, so the bytes after it keep their positions.
  EXPECT_EQ(inplace(dt::sjis_to_euc_inplace::address, {'A', 0xB1, 0x82, 0xA0}, 16, 5),
            (Bytes{'A', '_', 0xA4, 0xA2, 0}));
  // Empty input leaves the terminator at byte 0 and the filler at byte 1.
  EXPECT_EQ(inplace(dt::sjis_to_euc_inplace::address, {}, 16, 2), (Bytes{0, 0xEE}));
  // Size 4: one pair fits below size - 1 = 3, a second would need 4.
  EXPECT_EQ(inplace(dt::sjis_to_euc_inplace::address, {0x82, 0xA0, 0x82, 0xA0, 0x82, 0xA0}, 4, 4),
            (Bytes{0xA4, 0xA2, 0, 0xA0}));
  // Three characters and the terminator fill the size of 4, so 'd' is overwritten. The fifth byte
  // is the input's own terminator.
  EXPECT_EQ(inplace(dt::sjis_to_euc_inplace::address, {'a', 'b', 'c', 'd'}, 4, 5), (Bytes{'a', 'b', 'c', 0, 0}));
  // Size below 2: untouched, no terminator.
  EXPECT_EQ(inplace(dt::sjis_to_euc_inplace::address, {'a', 'b'}, 1, 3), (Bytes{'a', 'b', 0}));
  EXPECT_EQ(inplace(dt::sjis_to_euc_inplace::address, {'a', 'b'}, 0, 3), (Bytes{'a', 'b', 0}));
  // A first byte at the string's end pairs with the terminator; the result is still terminated.
  EXPECT_EQ(inplace(dt::sjis_to_euc_inplace::address, {'x', 0x82}, 16, 4),
            (Bytes{'x', (convert(dt::sjis_to_euc_char::address, 0x8200) >> 8) & 0xFF,
                   convert(dt::sjis_to_euc_char::address, 0x8200) & 0xFF, 0}));
}

TEST_F(TextCodesTest, EucToSjisInPlace) {
  // 0x8E marks a half-width katakana and is dropped, so 0x8E 0xB1 shrinks to 0xB1 and the rest
  // moves down one place.
  EXPECT_EQ(inplace(dt::euc_to_sjis_inplace::address, {0xA4, 0xA2, 0xA1, 0xFE, 0x8E, 0xB1, 'z'}, 16, 7),
            (Bytes{0x82, 0xA0, 0x81, 0x9E, 0xB1, 'z', 0}));
  EXPECT_EQ(inplace(dt::euc_to_sjis_inplace::address, {}, 16, 1), (Bytes{0}));
  EXPECT_EQ(inplace(dt::euc_to_sjis_inplace::address, {0x8E, 0xA0}, 16, 3),  // below 0x8EA1: a pair
            (Bytes{(euc_pair(0x8EA0) >> 8) & 0xFF, euc_pair(0x8EA0) & 0xFF, 0}));
  // A second byte beyond the katakana range also makes 0x8E the first half of an ordinary pair.
  EXPECT_EQ(inplace(dt::euc_to_sjis_inplace::address, {0x8E, 0xFF}, 16, 3),
            (Bytes{(euc_pair(0x8EFF) >> 8) & 0xFF, euc_pair(0x8EFF) & 0xFF, 0}));
  // The size limits the output, not the input: four source bytes are read to produce two
  // characters and a terminator in 3 bytes. Byte 3 still holds the source's 0xB2.
  EXPECT_EQ(inplace(dt::euc_to_sjis_inplace::address, {0x8E, 0xB1, 0x8E, 0xB2, 0x8E, 0xB3}, 3, 4),
            (Bytes{0xB1, 0xB2, 0, 0xB2}));
  // After 'a' a pair would end at 3, past the 2 bytes available before the terminator, so it is
  // left out whole and its old second byte remains.
  EXPECT_EQ(inplace(dt::euc_to_sjis_inplace::address, {'a', 0xA4, 0xA2}, 3, 4), (Bytes{'a', 0, 0xA2, 0}));
  // With size 1 nothing is written, since a terminator would have replaced the 'a'.
  EXPECT_EQ(inplace(dt::euc_to_sjis_inplace::address, {'a'}, 1, 2), (Bytes{'a', 0}));
}

TEST_F(TextCodesTest, FileKindsByExtension) {
  // The extension is matched without regard to case, ends at '?' or '#', and must match in full
  // after a non-empty name. In the last case 0xCE is 'N' with its high bit set, which must not be
  // taken for the letter.
  const std::pair<std::string, u32> cases[] = {
      {"page.HTML?x=1", 1}, {"a.b.Png#top", 2}, {"IMAGE.JpEg", 6}, {"data.mmbbin", 4}, {"x.htm", 1},
      {"p.bmp", 3},         {"p.GIF", 5},       {"q.jpg", 6},      {"file.png/", 0},   {"dir.png/name", 0},
      {"name", 0},          {".png", 0},        {"x.jpgx", 0},     {"x.pn", 0},        {"x.pngg?a.png", 0},
      {"x.mmbbi", 0},       {"x.p\xCEg", 0},
  };
  for (const auto& [name, kind] : cases) {
    SCOPED_TRACE(name);
    Bytes b(name.begin(), name.end());
    b.push_back(0);
    put(BUF, b);
    reg(R_A0) = BUF;
    call(dt::dl_url_file_type::address);
    EXPECT_EQ(reg(R_V0), kind);
  }
}

TEST_F(TextCodesTest, FormEncoding) {
  auto encode = [this](const std::string& s, s32 size) {
    // With filler in place of zeros, text(OUT) ends correctly only if the encoder writes the
    // terminator itself.
    for (u32 i = 0; i < 32; ++i) psp_store_u8(OUT + i, 0xEE);
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    put(BUF, b);
    reg(R_A0) = OUT;
    reg(R_A1) = BUF;
    reg(R_A2) = static_cast<u32>(size);
    call(dt::url_form_encode::address);
    return reg(R_V0);
  };
  // The count leaves out the terminator: three letters, one plus sign and a three-character escape
  // make 7.
  EXPECT_EQ(encode("a b&c", 16), 7u);
  EXPECT_EQ(text(OUT), "a+b%26c");
  // An escape is never cut. "ab" plus "%26" plus the terminator needs 6 bytes, so size 5 stops
  // after "ab" and size 6 takes it all.
  EXPECT_EQ(encode("ab&", 5), 2u);
  EXPECT_EQ(text(OUT), "ab");
  EXPECT_EQ(encode("ab&", 6), 5u);
  EXPECT_EQ(text(OUT), "ab%26");
  // Size 1 returns 0 without touching the output, while empty input with room available still
  // writes a terminator.
  EXPECT_EQ(encode("xyz", 1), 0u);
  EXPECT_EQ(psp_load_u8(OUT), 0xEEu);
  EXPECT_EQ(encode("", 8), 0u);
  EXPECT_EQ(psp_load_u8(OUT), 0u);
  // The escaped characters include the direct neighbours of the digit and letter ranges: '/' and
  // ':', '@' and '[', '`' and '{'. The byte 0xA4 checks that a value above 0x7F is not
  // sign-extended.
  EXPECT_EQ(encode("Az09.-_~`{@[/:\xA4", 64), 31u);  // 7 plain, 8 escapes of 3
  EXPECT_EQ(text(OUT), "Az09.-_%7E%60%7B%40%5B%2F%3A%A4");
}

TEST_F(TextCodesTest, Base64) {
  auto b64 = [this](const Bytes& in, s32 size) {
    // Zeroing first lets text() find an end whether or not the encoder writes a terminator.
    for (u32 i = 0; i < 40; ++i) psp_store_u8(OUT + i, 0);
    put(BUF, in);
    reg(R_A0) = BUF;
    reg(R_A1) = OUT;
    reg(R_A2) = static_cast<u32>(in.size());
    reg(R_A3) = static_cast<u32>(size);
    call(dt::base64_encode::address);
    return reg(R_V0);
  };
  EXPECT_EQ(b64({'M', 'a', 'n'}, 64), 4u);
  EXPECT_EQ(text(OUT), "TWFu");
  EXPECT_EQ(b64({'M'}, 64), 4u);
  EXPECT_EQ(text(OUT), "TQ==");
  EXPECT_EQ(b64({'M', 'a'}, 64), 4u);
  EXPECT_EQ(text(OUT), "TWE=");
  EXPECT_EQ(b64({1, 2, 3, 4, 5, 6}, 5), 5u);
  EXPECT_EQ(text(OUT), "AQIDB");  // five characters, even inside a group
  EXPECT_EQ(b64({}, 64), 0u);
  // Seven bytes make two full groups and one byte over, hence 12 characters. The high first bytes
  // reach the last two alphabet entries, '/' and '+'.
  EXPECT_EQ(b64({0xFF, 0xEE, 0xDD, 0xCC, 0xBB, 0xAA, 0x99}, 64), 12u);
  EXPECT_EQ(text(OUT), "/+7dzLuqmQ==");
}

// Reference encoder: up to three bytes are packed into 24 bits, with zeros for missing ones, then
// read out six bits at a time from the top.
std::string base64(const Bytes& b) {
  std::string s;
  for (size_t i = 0; i < b.size(); i += 3) {
    const u32 n = static_cast<u32>(std::min<size_t>(3, b.size() - i));
    const u32 v = (b[i] << 16) | (n > 1 ? b[i + 1] << 8 : 0) | (n > 2 ? b[i + 2] : 0);
    // A group of n bytes yields n + 1 characters and the rest is padding: for n = 1, k = 0 and 1
    // give characters, 2 and 3 give '='.
    for (u32 k = 0; k < 4; ++k) s.push_back(k <= n ? ALPHABET[(v >> (18 - 6 * k)) & 0x3F] : '=');
  }
  return s;
}

// The token by the steps of its description, for a check independent of the body's loops.
std::string token(const Bytes& id, const Bytes& key_a, const Bytes& key_b) {
  const u32 len = static_cast<u32>(id.size());
  Bytes w1 = id;
  u32 sum1 = 0;
  for (u32 c : id) sum1 += c;
  // The low 16 bits of the sum are appended high byte first, and the first XOR then covers them
  // too.
  w1.push_back((sum1 >> 8) & 0xFF);
  w1.push_back(sum1 & 0xFF);
  Bytes w2;
  for (u32 i = 0; i < len + 2; ++i) w2.push_back(w1[i] ^ key_a[i]);
  // This sum runs over the XORed bytes, including the masked first sum, so the order of the steps
  // matters.
  u32 sum2 = 0;
  for (u32 c : w2) sum2 += c;
  w2.push_back((sum2 >> 8) & 0xFF);
  w2.push_back(sum2 & 0xFF);
  Bytes w3;
  for (u32 i = 0; i < len + 4; ++i) w3.push_back(w2[i] ^ key_b[i]);
  return base64(w3);
}

TEST_F(TextCodesTest, ConsoleTokenForSeveralIdentifierLengths) {
  Bytes key_a, key_b;
  // The longest identifier has 20 bytes and the second XOR covers len + 4, so 24 key bytes are
  // just enough.
  for (u32 i = 0; i < 24; ++i) {
    key_a.push_back((i * 29 + 7) & 0xFF);
    key_b.push_back((i * 53 + 101) & 0xFF);
  }
  put(DL_TOKEN_KEY_A, key_a);
  put(DL_TOKEN_KEY_B, key_b);
  for (u32 len : {16u, 0u, 1u, 6u, 7u, 8u, 9u, 15u, 17u, 20u}) {
    SCOPED_TRACE(len);
    Bytes id;
    for (u32 i = 0; i < len; ++i) id.push_back((0xF0 + i * 37) & 0xFF);
    // The identifier is stored as a length word followed by its bytes at offset 4.
    psp_store_u32(NET_CONSOLE_ID, len);
    put(NET_CONSOLE_ID + 4, id);
    for (u32 i = 0; i < 64; ++i) psp_store_u8(OUT + i, 0);
    reg(R_A0) = OUT;
    reg(R_A1) = 256;
    call(dt::dl_make_console_token::address);
    const std::string expect = token(id, key_a, key_b);
    EXPECT_EQ(text(OUT), expect);
    EXPECT_EQ(reg(R_V0), expect.size());
    if (len == 16) {
      // 16 identifier bytes and two 2-byte sums make 20 bytes, so seven groups of four characters,
      // the last with one '='.
      EXPECT_EQ(expect.size(), 28u);
      EXPECT_EQ(expect.back(), '=');
    }
  }
  // A short output receives a prefix.
  reg(R_A0) = OUT + 100;
  // The 20-byte identifier from the loop's last pass is still stored; its full token would be 32
  // characters.
  reg(R_A1) = 5;
  call(dt::dl_make_console_token::address);
  EXPECT_EQ(reg(R_V0), 5u);
}

}  // namespace
