// The three-part text: the present parts joined with single separators.
#include <gtest/gtest.h>

#include <string>

#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game/eboot/menu_screens_b/title_words.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

// Builds the joined text from index triples and compares the buffer with the expected string. The
// two word tables give ids from 100 and from 200, and the faked message lookup turns id n into the
// text "<n>", so the result shows which table and index each part came from. The faked strcat
// really appends in guest memory, so the order of calls and the clearing of the buffer are tested
// too.
constexpr u32 BUFFER = 0x08A00000;
constexpr u32 TRIPLE = 0x08A01000;
constexpr u32 LOBBY = 0x08A31000;
constexpr u32 TEXTS = 0x08A40000;  // the text of message id n at TEXTS + 16 n: "<n>"

class ThreePartTextTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    for (u32 i = 0; i < 16; ++i) {
      psp_store_u16(EARNED_WORD_IDS + 2 * i, 100 + i);
      psp_store_u16(FIXED_WORD_IDS + 2 * i, 200 + i);
    }
    // Covers ids 100 to 215, the range of both tables, in 16-byte slots that hold the five
    // characters and their zero.
    for (u32 id = 100; id < 216; ++id) put(TEXTS + 16 * id, "<" + std::to_string(id) + ">");
    put(0x089B9168, "-");
    fake_fn(game::lobby_task::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = TEXTS + 16 * reg(R_A1);
    });
    fake_fn(ge::strcat::address, [this] {
      EXPECT_EQ(reg(R_A0), BUFFER);
      u32 end = reg(R_A0);
      while (psp_load_u8(end) != 0) ++end;
      // The zero is copied before the loop stops, so the buffer stays terminated for the next
      // append.
      for (u32 i = 0;; ++i) {
        psp_store_u8(end + i, psp_load_u8(reg(R_A1) + i));
        if (psp_load_u8(reg(R_A1) + i) == 0) break;
      }
      reg(R_V0) = reg(R_A0);
    });
  }
  static void put(u32 at, const std::string& s) {
    for (size_t i = 0; i <= s.size(); ++i) psp_store_u8(at + static_cast<u32>(i), i < s.size() ? s[i] : 0);
  }
  static std::string text(u32 at) {
    std::string s;
    while (psp_load_u8(at) != 0) s += static_cast<char>(psp_load_u8(at++));
    return s;
  }
  std::string build(u32 a, u32 b, u32 c) {
    // Old text in the buffer would stay in front of the result if the build did not clear it
    // first.
    put(BUFFER, "old");
    psp_store_u16(TRIPLE, a);
    psp_store_u16(TRIPLE + 2, b);
    psp_store_u16(TRIPLE + 4, c);
    reg(R_A1) = BUFFER;
    reg(R_A2) = TRIPLE;
    call(ge::sheet_three_part_text_build::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "ra not restored";
    return text(BUFFER);
  }
};

TEST_F(ThreePartTextTest, PresentPartsJoined) {
  const struct {
    u32 a, b, c;
    const char* text;
  } CASES[] = {
      {0, 0, 0, ""},           {5, 0, 7, "<105>-<107>"}, {0, 3, 0, "<203>"},
      {1, 2, 3, "<101>-<202>-<103>"}, {0, 4, 9, "<204>-<109>"}, {6, 2, 0, "<106>-<202>"},
      {0, 0, 8, "<108>"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(build(c.a, c.b, c.c), c.text);
  }
}

// The null test comes before the buffer is cleared, so the old text survives, unlike a triple of
// zeros, which empties it.
TEST_F(ThreePartTextTest, NullTripleLeavesTheBuffer) {
  put(BUFFER, "kept");
  reg(R_A1) = BUFFER;
  reg(R_A2) = 0;
  call(ge::sheet_three_part_text_build::address);
  EXPECT_EQ(text(BUFFER), "kept");
}

}  // namespace
