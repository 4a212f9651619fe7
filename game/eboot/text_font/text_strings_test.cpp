// The Shift-JIS full-width copy, the pinned glyph preload and the character counts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/eboot/sound_driver/work_area_members.h"
#include "game/eboot/text_font/text_system.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
constexpr u32 TEXT = 0x099712C0;
constexpr u32 STRING = 0x08A00011;  // a low byte that is no fill value
constexpr u32 DEST = 0x08A01000;
constexpr u32 DECODER = 0x08A02000;
constexpr u32 TABLE = 0x08A03000;

void put_bytes(u32 at, const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) psp_store_u8(at + i, static_cast<u8>(s[i]));
  psp_store_u8(at + s.size(), 0);
}

std::string read_bytes(u32 at) {
  std::string s;
  for (u32 c; (c = psp_load_u8(at)) != 0 && s.size() < 256; ++at) s += static_cast<char>(c);
  return s;
}

bool lead(u32 b) { return (b >= 0x81 && b <= 0x9F) || b >= 0xE0; }

class TextStringsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(TEXT_DECODER_PTR, DECODER);
    psp_store_u32(0x089AD37C, TABLE);
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, static_cast<u8>(reg(R_A1)));
    });
    for (u32 c = 0; c < 256; ++c) {
      psp_store_u8(TABLE + 2 * c, 0x82);
      psp_store_u8(TABLE + 2 * c + 1, static_cast<u8>(c));
    }
    // A Shift-JIS decoder that steps by the lead byte alone, as the game's does.
    fake_fn(eb::sjis_next_char::address, [this] {
      EXPECT_EQ(reg(R_A0), DECODER);
      const u32 p = psp_load_u32(reg(R_A1));
      const u32 b = psp_load_u8(p);
      const u32 n = lead(b) ? 2 : 1;
      reg(R_V0) = n == 2 ? (b << 8) | psp_load_u8(p + 1) : b;
      psp_store_u32(reg(R_A1), p + n);
    });
    fake_fn(eb::sjis_code_to_unicode::address, [this] {
      const u32 c = reg(R_A1);
      reg(R_V0) = c == 'Q' ? 0 : c == ' ' || c == '\n' ? c : c + 0x1000;
    });
    fake_fn(eb::utf8_next_char::address, [this] {
      const u32 p = psp_load_u32(reg(R_A1));
      const u32 b = psp_load_u8(p);
      const u32 n = b < 0x80 ? 1 : b < 0xE0 ? 2 : 3;  // steps by the lead byte alone
      psp_store_u32(reg(R_A1), p + n);
      reg(R_V0) = b;
    });
  }
  u32 run(u32 address, const std::string& s) {
    put_bytes(STRING, s);
    reg(R_A0) = TEXT;
    reg(R_A1) = STRING;
    reg(R_A2) = DEST;
    call(address);
    return reg(R_V0);
  }
};

TEST_F(TextStringsTest, FullwidthShiftJis) {
  const std::pair<std::string, std::string> cases[] = {
      {"A1 b", "\x82\x41\x82\x31\x82\x20\x82\x62"},
      {"\x82\x60", "\x82\x60"},                      // a two-byte character copied as it is
      {"\x88\x7E", "\x88\x7E"},                      // its second byte in 0x40-0x7E is not widened
      {"\xB1\x09\x7F\x80", "\xB1\x09\x7F\x80"},      // half-width kana, controls, 0x7F, 0x80
      {"\xE0\x40~", "\xE0\x40\x82\x7E"},
      {"a\x81", "\x82\x61\x81"},                     // a lead byte cut short by the end
      {"\x81\x41", "\x81\x41"},                      // 0x81 is a lead byte: its 'A' stays
      {"", ""},
  };
  for (auto& [in, out] : cases) {
    for (u32 i = 0; i < 32; ++i) psp_store_u8(DEST + i, 0xAA);
    run(eb::text_to_fullwidth::address, in);
    EXPECT_EQ(read_bytes(DEST), out) << in;
  }
}

TEST_F(TextStringsTest, CountsSkipLineFeeds) {
  const std::pair<std::string, u32> sjis[] = {
      {"ab\n\x82\xA0", 3}, {"", 0}, {"\n\n", 0}, {"\x81", 1}, {"\xFF\x40x", 2}, {"\xA0\xDF", 2}};
  for (auto& [s, n] : sjis) EXPECT_EQ(run(eb::text_count_chars_sjis::address, s), n) << s;
  put_bytes(STRING + 2, "zz");  // a lead byte cut short ends the count at the terminator
  psp_store_u8(STRING, 0x9F);
  psp_store_u8(STRING + 1, 0);
  reg(R_A1) = STRING;
  call(eb::text_count_chars_sjis::address);
  EXPECT_EQ(reg(R_V0), 1u);
  const std::pair<std::string, u32> utf8[] = {
      {"ab\n\xE3\x81\x82", 3}, {"", 0}, {"\n\n", 0}, {"\xE3\x81", 1}, {"a\n", 1}};
  for (auto& [s, n] : utf8) EXPECT_EQ(run(eb::text_count_chars::address, s), n) << s;
  EXPECT_EQ(calls(eb::utf8_next_char::address), 5u);  // line feeds are stepped over by hand
}

TEST_F(TextStringsTest, PrepareRequestsAndPinsNewGlyphs) {
  callee_arg_list rendered;
  // A glyph rendered shows as its code asked of the font library.
  fake_fn(eb::texture_slot_get::address, [] {});
  fake_hle_logged(game::imports::sceFontGetCharInfo::nid, "", [&] {
    reg(R_V0) = 1;
  });
  rendered.bind(call_log, game::imports::sceFontGetCharInfo::nid, 1, true);
  auto empty_cache = [](u32 cap, u32 pinned) {
    for (u32 c = 0; c < TEXT_SYSTEM_GLYPH_MAP_UNITS; ++c) psp_store_u16(TEXT + TEXT_SYSTEM_GLYPH_MAP + 2 * c, 0xFFFF);
    psp_store_u16(TEXT + TEXT_SYSTEM_GLYPH_CAPACITY, cap);
    psp_store_u16(TEXT + TEXT_SYSTEM_GLYPHS_PINNED, pinned);
    psp_store_u16(TEXT + TEXT_SYSTEM_GLYPHS_USED, pinned);
    psp_store_u16(TEXT + TEXT_SYSTEM_GLYPH_CURSOR, pinned);
  };
  empty_cache(5, 1);
  psp_store_u16(TEXT + TEXT_SYSTEM_GLYPH_MAP + 2 * (0x1000 + 'c'), 0);  // 'c' is cached (pinned slot 0)
  psp_store_u16(TEXT + TEXT_SYSTEM_GLYPH_PENDING + 2 * 4, 9);           // stale: cleared first
  // Spaces are not requested; 'c' is no new slot; pinning stops at capacity - 1, so 'e' waits.
  run(eb::text_prepare_string_glyphs::address, std::string("a c\n\x82\xA0") + "de");
  EXPECT_EQ(rendered, (std::vector<u32>{0x1000 + 'a', 0x1000 + 0x82A0, 0x1000 + 'd'}));
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_GLYPHS_PINNED), 4u);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_GLYPH_MAP + 2 * (0x1000 + 'e')), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_GLYPH_PENDING + 2 * 4), 0u);
  EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_GLYPH_AGES + 0), 2u);  // the cached 'c' was renewed

  // Cached codes render nothing anew; a code the map cannot show ends the walk; an empty
  // string still renders (nothing).
  rendered.clear();
  run(eb::text_prepare_string_glyphs::address, "aQb");
  EXPECT_TRUE(rendered.empty());
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_GLYPHS_PINNED), 4u);
  run(eb::text_prepare_string_glyphs::address, "");
  EXPECT_TRUE(rendered.empty());
  EXPECT_EQ(calls(eb::memset::address), 3u);
  // The space characters the map yields are all skipped.
  empty_cache(5, 0);
  fake_fn(eb::sjis_code_to_unicode::address, [this] {
    const u32 map[] = {0x000A, 0x0020, 0x00A0, 0x2002, 0x2003, 0x3000, 0x3001};
    reg(R_V0) = map[reg(R_A1) - '0'];
  });
  run(eb::text_prepare_string_glyphs::address, "0123456");
  EXPECT_EQ(rendered, std::vector<u32>{0x3001});
  EXPECT_EQ(psp_load_u16(TEXT + TEXT_SYSTEM_GLYPHS_PINNED), 1u);
  // A two-byte character cut short stops at the terminator.
  rendered.clear();
  empty_cache(5, 0);
  fake_fn(eb::sjis_code_to_unicode::address, [this] { reg(R_V0) = reg(R_A1) + 0x1000; });
  put_bytes(STRING + 3, "z");
  run(eb::text_prepare_string_glyphs::address, "a\x82");
  EXPECT_EQ(rendered, (std::vector<u32>{0x1000 + 'a', 0x1000 + 0x8200}));
}

}  // namespace
