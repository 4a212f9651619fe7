// Menu text drawing: the player name's source, and centred multi-line text as a block and line
// by line (line splitting, the widest line, signed offsets wrapped to 16 bits).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// The fixture plants these guest addresses in the global pointer slots, so a fake that receives
// the wrong object fails its check; STRING is where put() lays down the text to draw.
constexpr u32 STATE = 0x08A80000;
constexpr u32 TEXT = 0x08B20000;
constexpr u32 WORK = 0x08B21000;
constexpr u32 STRING = 0x08B70000;

std::string guest_string(u32 a) {
  std::string s;
  while (psp_load_u8(a) != 0) s += static_cast<char>(psp_load_u8(a++));
  return s;
}

class MenuTextDrawTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(WORK_AREA_PTR, WORK);
    // The drawers load this slot into a0 before asking for a sequence length, and the fake below
    // checks that the planted value arrives.
    psp_store_u32(0x089CBBE8, 0x08B80000);
    // Answers 0 when the terminator comes first, which is how the measuring loop recognises the
    // last line.
    fake_fn(eb::strchr::address, [] {
      u32 p = guest_regs.r[R_A0];
      while (psp_load_u8(p) != 0 && psp_load_u8(p) != (guest_regs.r[R_A1] & 0xFF)) ++p;
      guest_regs.r[R_V0] = psp_load_u8(p) != 0 ? p : 0;
    });
    // Like the C routine, it writes exactly a2 bytes and adds no terminator after a full copy, so
    // the drawers have to store the closing zero themselves.
    fake_fn(eb::strncpy::address, [] {
      bool end = false;
      for (u32 k = 0; k < guest_regs.r[R_A2]; ++k) {
        const u32 b = end ? 0 : psp_load_u8(guest_regs.r[R_A1] + k);
        end = end || b == 0;
        psp_store_u8(guest_regs.r[R_A0] + k, b);
      }
    });
    // Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up answer 0, which the line scan must
    // turn into a step of one byte or it would never advance.
    fake_fn(eb::utf8_sequence_length::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08B80000u);
      const u32 b = reg(R_A1) & 0xFF;
      reg(R_V0) = b == 0 ? 0 : b < 0x80 ? 1 : b >= 0xF8 ? 0 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    });
    // Width in half-width cells: ASCII 1, every other byte of a sequence counts 1 as well.
    fake_fn(eb::text_measure_lines::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      // The string is copied at the moment of the call because the drawers reuse one line buffer
      // for each line.
      measured.push_back(guest_string(reg(R_A1)));
      reg(R_V0) = static_cast<u32>(guest_string(reg(R_A1)).size());
    });
    fake_fn(eb::text_printf_layout::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      // Coordinates are logged as signed numbers, so a value that wrapped to 16 bits shows up as
      // negative.
      drawn.push_back(std::to_string(kit::as_signed(reg(R_A1))) + "," + std::to_string(kit::as_signed(reg(R_A2))) +
                      " " + guest_string(reg(R_A3)));
    });
  }
  void put(const std::string& s) {
    for (u32 k = 0; k < s.size(); ++k) psp_store_u8(STRING + k, static_cast<u8>(s[k]));
    psp_store_u8(STRING + static_cast<u32>(s.size()), 0);
  }
  void draw(u32 function, u32 x, u32 y, const std::string& s, u32 glyph = 16, u32 step = 16) {
    measured.clear();
    drawn.clear();
    put(s);
    reg(R_A1) = x;
    reg(R_A2) = y;
    reg(R_A3) = STRING;
    reg(R_T0) = glyph;
    reg(R_T1) = step;
    call(function);
  }
  std::vector<std::string> measured, drawn;
};

TEST_F(MenuTextDrawTest, BlockDrawsEveryLineFromTheWidestsLeftEdge) {
  // For the ten-cell case the widest line gives 10 * 16 / 4 = 40, so both lines start at 100 - 40
  // = 60. A trailing newline yields one more empty drawn line but no further measurement, because
  // measuring stops at the end of the text while drawing still emits the line after the newline.
  struct Case {
    std::string text;
    u32 x;
    std::vector<std::string> measured, drawn;
  } cases[] = {
      {"", 100, {}, {"100,20 "}},
      {"abcdefghij\nabcd", 100, {"abcdefghij", "abcd"}, {"60,20 abcdefghij", "60,36 abcd"}},
      {"ab\n", 100, {"ab"}, {"92,20 ab", "92,36 "}},
      {"ab\n\ncdef", 100, {"ab", "", "cdef"}, {"84,20 ab", "84,36 ", "84,52 cdef"}},
      {"\xC3\xA9z", 0, {"\xC3\xA9z"}, {"-12,20 \xC3\xA9z"}},
      {"abcd", 0x7FFE, {"abcd"}, {"32750,20 abcd"}},
      {"abcd", 0x8008, {"abcd"}, {"32760,20 abcd"}},  // the left edge 0x7FF8 as a signed halfword
      {"abcd", 0x18008, {"abcd"}, {"32760,20 abcd"}},
  };
  for (const Case& c : cases) {
    draw(eb::ui_text_block_centred_draw::address, c.x, 20, c.text);
    EXPECT_EQ(measured, c.measured) << c.text;
    EXPECT_EQ(drawn, c.drawn) << c.text;
  }
}

TEST_F(MenuTextDrawTest, BlockOffsetIsSignedAndTruncated) {
  // A widest of 3 cells with glyph 14: 42 / 4 = 10 (truncated); the y wraps to 16 bits too.
  draw(eb::ui_text_block_centred_draw::address, 50, 0xFFF0, "abc\nd", 14, 20);
  // 0xFFF0 reads as -16 in a signed halfword; adding the step of 20 gives 0x10004, whose low half
  // is 4.
  EXPECT_EQ(drawn, (std::vector<std::string>{"40,-16 abc", "40,4 d"}));
  // A negative glyph size makes the product negative: -42 / 4 = -10 toward zero.
  draw(eb::ui_text_block_centred_draw::address, 50, 0, "abc", 0xFFFFFFF2u, 16);
  // 0xFFFFFFF2 is -14, so the offset is -10 and x becomes 50 + 10 = 60; rounding down instead
  // would give 61.
  EXPECT_EQ(drawn, (std::vector<std::string>{"60,0 abc"}));
}

TEST_F(MenuTextDrawTest, EachLineCentredByItsOwnWidth) {
  // Here the four-cell line gets its own offset, 4 * 16 / 4 = 16, hence x 84, and an empty line
  // stays at 100.
  struct Case {
    std::string text;
    std::vector<std::string> drawn;
  } cases[] = {
      {"", {"100,20 "}},
      {"abcdefghij\nabcd", {"60,20 abcdefghij", "84,36 abcd"}},
      {"ab\n", {"92,20 ab", "100,36 "}},
      {"a\x80" "b", {"88,20 a\x80" "b"}},  // a byte that opens no sequence is stepped over
  };
  for (const Case& c : cases) {
    draw(eb::ui_text_lines_centre_each_draw::address, 100, 20, c.text);
    EXPECT_EQ(drawn, c.drawn) << c.text;
  }
}

TEST_F(MenuTextDrawTest, PlayerNameFromNetworkRecordOrLocalName) {
  constexpr u32 NET = 0x08B90000, PLAYER = 0x08BA0000;
  psp_store_u32(0x09A0B544, NET);
  psp_store_u8(PLAYER + 486, 2);
  u32 queued = 0;
  fake_fn(eb::text_put_wide::address, [&] {
    EXPECT_EQ(reg(R_A0), TEXT);
    queued = reg(R_A1);
    // An arbitrary marker, to show that v0 passes through the tail call unchanged.
    reg(R_V0) = 0x77;
  });
  // Bit 1 is set in both runs, so only bit 0 can account for the different name source.
  psp_store_u32(WORK + 0xF7A57C, 0x3);
  reg(R_A1) = PLAYER;
  call(eb::player_name_text_put::address);
  EXPECT_EQ(queued, NET + 3416);
  EXPECT_EQ(reg(R_V0), 0x77u);  // the text routine's answer comes back
  psp_store_u32(WORK + 0xF7A57C, 0x2);
  reg(R_A1) = 0;  // not read outside network play
  call(eb::player_name_text_put::address);
  EXPECT_EQ(queued, STATE + 1184);
}

}  // namespace
