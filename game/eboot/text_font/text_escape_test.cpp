// Escape sequences: codes, corrections and shown counts by type and mode, and the inserted texts.
#include <gtest/gtest.h>

#include <string>

#include "game/eboot/sound_driver/work_area_members.h"
#include "game/eboot/text_font/text_system.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
// TEXT is handed over as the TextSystem in a0. STRING, RESULT and DEST lie 0x1000 bytes apart, so
// the short texts written here cannot run into one another.
constexpr u32 TEXT = 0x099712C0;
constexpr u32 STRING = 0x08A00000;
constexpr u32 RESULT = 0x08A01000;
constexpr u32 DEST = 0x08A02000;

void put_bytes(u32 at, const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) psp_store_u8(at + i, static_cast<u8>(s[i]));
  psp_store_u8(at + s.size(), 0);
}

// Stops at the zero or after 64 bytes, so a text left without its terminator gives a failed
// comparison instead of a runaway read.
std::string read_bytes(u32 at) {
  std::string s;
  for (u32 c; (c = psp_load_u8(at)) != 0 && s.size() < 64; ++at) s += static_cast<char>(c);
  return s;
}

class TextEscapeTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(TEXT_DECODER_PTR, 0x08A03000);
    // Ignores the format's text, checks only its address, and prints a2 in decimal. The count
    // tells the tests which sequences went through sprintf.
    fake_fn(eb::sprintf::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x089AD408u);
      put_bytes(reg(R_A0), std::to_string(reg(R_A2)));
      ++sprintfs;
    });
    // One-byte characters only, as the inserted numbers are.
    fake_fn(eb::utf8_next_char::address, [this] {
      // a1 holds the address of the text cursor, not of the text. At the terminating zero the
      // cursor stays put, so further calls keep returning 0.
      const u32 p = psp_load_u32(reg(R_A1));
      reg(R_V0) = psp_load_u8(p);
      if (reg(R_V0) != 0) psp_store_u32(reg(R_A1), p + 1);
    });
    fake_fn(eb::utf8_seq_length::address, [this] { reg(R_V0) = (reg(R_A1) & 0xFF) == 0 ? 0 : 1; });
    fake_fn(eb::strlen::address, [this] { reg(R_V0) = static_cast<u32>(read_bytes(reg(R_A0)).size()); });
  }
  // Runs one sequence and returns the stored halfword and how far past the tilde v0 points. RESULT
  // starts as 0x5555, so an expected 0 proves that the parser stored it.
  std::pair<u32, u32> parse(const std::string& s, u32 mode, u32 flag = 1) {
    put_bytes(STRING, s);
    psp_store_u16(RESULT, 0x5555);
    reg(R_A0) = TEXT;
    reg(R_A1) = STRING;
    reg(R_A2) = RESULT;
    reg(R_A3) = mode;
    reg(R_T0) = flag;
    call(eb::text_escape_parse::address);
    return {psp_load_u16(RESULT), reg(R_V0) - STRING};
  }
  u32 sprintfs = 0;
};

TEST_F(TextEscapeTest, ParseByTypeAndMode) {
  // The number takes two digits at most: ~C123 in mode 0 gives 0x0100 + 12 = 0x010C and stops at
  // offset 4, before the 3. The byte 0xB0 is negative as a signed byte, so it is no digit and the
  // number is 0. In modes 1 and 2, ~B and ~C always advance 4 bytes, even for a bare ~C. Mode
  // 0x10002 is cut to its halfword, 2, and so counts the three characters of 580.
  const struct { const char* text; u32 mode, value, next; } cases[] = {
      {"~C7", 0, 0x0107, 3},  {"~C12", 0, 0x010C, 4}, {"~CX", 0, 0x0100, 2}, {"~C1", 1, 0xFFFC, 4},
      {"~C", 2, 0, 4},        {"~C7", 3, 0, 2},       {"~C\xB0", 0, 0x0100, 2}, {"~C123", 0, 0x010C, 4},
      {"~B12", 1, 0xFFFE, 4}, {"~B12", 2, 1, 4},      {"~B3", 0, 0x0403, 3}, {"~B3", 3, 0, 2},
      {"~%", 0, 0x0800, 2},   {"~%", 1, 0xFFFE, 2},   {"~%", 2, 0, 2},       {"~%", 3, 0, 2},
      {"~~", 0, 0, 1},        {"~~", 1, 0xFFFF, 2},   {"~~", 2, 1, 2},       {"~~", 3, 0, 1},
      {"~Z", 0, 0, 1},        {"~Z", 1, 0xFFFF, 1},   {"~Z", 2, 0, 1},       {"~", 0, 0, 1},
      {"~A1", 0, 0x0201, 3},  {"~A", 0, 0x0200, 2},   {"~A09", 3, 0, 4},     {"~A1", 0x10002, 3, 3},
  };
  for (const auto& c : cases) {
    const auto [value, next] = parse(c.text, c.mode);
    EXPECT_EQ(value, c.value) << c.text << " mode " << c.mode;
    EXPECT_EQ(next, c.next) << c.text << " mode " << c.mode;
  }
}

TEST_F(TextEscapeTest, InsertingSequencesMeasureTheirText) {
  for (u32 c = 0; c < 256; ++c) psp_store_u8(0x08931C2C + 3 * c, 0);  // full-width forms: unused
  EXPECT_EQ(parse("~A1", 1), (std::pair<u32, u32>{(3 - 4) & 0xFFFF, 3}));      // "580": 3 columns
  EXPECT_EQ(parse("~A0", 2), (std::pair<u32, u32>{4, 3}));                   // "1824": 4 characters
  EXPECT_EQ(parse("~A0", 1, 0), (std::pair<u32, u32>{0, 3}));                // Shift-JIS: 4 bytes
  EXPECT_EQ(parse("~A0", 2, 0), (std::pair<u32, u32>{4, 3}));
  EXPECT_EQ(parse("~A7", 2), (std::pair<u32, u32>{0, 3}));                   // no text: empty
  // An empty text measures 0, and 0 - 4 wraps to 0xFFFC in the halfword.
  EXPECT_EQ(parse("~A7", 1), (std::pair<u32, u32>{0xFFFC, 3}));
  // The four ~A0 and ~A1 calls print once each; the two ~A7 calls print nothing.
  EXPECT_EQ(sprintfs, 4u);
}

TEST_F(TextEscapeTest, TheEncodingFlagChoosesTheInsertedTextAndItsMeasure) {
  // The full-width zero: three UTF-8 bytes (read here as three one-column characters), or two
  // Shift-JIS bytes measured by their length.
  psp_store_u8(0x08931C2C + 3 * 0x30, 0xEF);
  psp_store_u8(0x08931C2C + 3 * 0x30 + 1, 0xBC);
  psp_store_u8(0x08931C2C + 3 * 0x30 + 2, 0x90);
  // The Shift-JIS forms are reached through a pointer and take two bytes each, while the UTF-8
  // forms sit at a fixed address, three bytes each.
  psp_store_u32(0x089AD37C, 0x08A04000);
  psp_store_u8(0x08A04000 + 2 * 0x30, 0x82);
  psp_store_u8(0x08A04000 + 2 * 0x30 + 1, 0x4F);
  // Mode 1 stores the measure less 4: three columns give -1, stored as 0xFFFF, and two Shift-JIS
  // bytes give -2, stored as 0xFFFE.
  EXPECT_EQ(parse("~A2", 1, 1), (std::pair<u32, u32>{0xFFFF, 3}));
  EXPECT_EQ(parse("~A2", 1, 0x101), (std::pair<u32, u32>{0xFFFF, 3})) << "only the flag's low byte counts";
  EXPECT_EQ(parse("~A2", 1, 0), (std::pair<u32, u32>{0xFFFE, 3}));
  EXPECT_EQ(parse("~A2", 2, 1), (std::pair<u32, u32>{3, 3}));
}

TEST_F(TextEscapeTest, InsertWritesNumbersAndTheFullWidthZero) {
  // DEST is emptied before each call, so an empty result means that no text was written.
  auto insert = [&](u32 n, u32 flag) {
    put_bytes(DEST, "");
    reg(R_A0) = TEXT;
    reg(R_A1) = DEST;
    reg(R_A2) = n;
    reg(R_A3) = flag;
    call(eb::text_escape_insert::address);
    return read_bytes(DEST);
  };
  EXPECT_EQ(insert(0, 1), "1824");
  EXPECT_EQ(insert(1, 0), "580");
  EXPECT_EQ(insert(0x10001, 1), "580");  // the number is a halfword
  psp_store_u8(0x08931C2C + 3 * 0x30, 0xEF);
  psp_store_u8(0x08931C2C + 3 * 0x30 + 1, 0xBC);
  psp_store_u8(0x08931C2C + 3 * 0x30 + 2, 0x90);
  EXPECT_EQ(insert(2, 1), "\xEF\xBC\x90");
  psp_store_u32(0x089AD37C, 0x08A04000);
  psp_store_u8(0x08A04000 + 2 * 0x30, 0x82);
  psp_store_u8(0x08A04000 + 2 * 0x30 + 1, 0x4F);
  EXPECT_EQ(insert(2, 0x100), "\x82\x4F");  // only the flag's low byte counts
  EXPECT_EQ(insert(3, 1), "");
  // As a signed halfword this is -1, outside the handled numbers 0 to 2.
  EXPECT_EQ(insert(0xFFFF, 1), "");
  // Only 0, 1 and 0x10001 print; the full-width zeros are converted from a one-character source
  // without sprintf.
  EXPECT_EQ(sprintfs, 3u);
}

}  // namespace
