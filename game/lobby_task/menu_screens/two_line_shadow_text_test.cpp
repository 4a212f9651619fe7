// The two-line shadowed text: line breaks after 15 characters, at most two lines, shadow first.
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"
#include "game_records/eboot/globals.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Runs the shadowed text routine on strings written to guest memory and compares the calls it
// makes, each turned into a line of text, with an ordered list. The set-up says how a size call
// and a put call read as lines; draw then stores the string, loads the argument registers, runs
// the routine and returns the lines. As the lists are ordered, a text put before its shadow fails.
constexpr u32 TEXT = 0x08C00000;
constexpr u32 STRING = 0x08C10000;

class TwoLineShadowTextTest : public CallLinesTest {
 protected:
  void SetUp() override {
    CallLinesTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    logged_line(
        eb::text_set_attr_pair::address, "size",
        [](const guest_call& c) { return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2)); },
        [this] { EXPECT_EQ(reg(R_A0), TEXT); });
    // A put reads as "x,y attribute 'text'": the text is read from the string it is handed when it is put.
    logged_line(
        eb::text_put_wide_at_attr::address, "put",
        [](const guest_call& c) {
          return std::to_string(kit::as_signed(c.arg(1))) + "," + std::to_string(kit::as_signed(c.arg(2))) + " " +
                 std::to_string(c.arg(3));
        },
        [this] {
          EXPECT_EQ(reg(R_A0), TEXT);
          std::string text;
          // The string is 16-bit units ended by a zero unit; the cast keeps the low byte, which is
          // enough for the ASCII used here.
          for (u32 p = reg(R_T0); psp_load_u16(p) != 0; p += 2) text += static_cast<char>(psp_load_u16(p));
          note(" '" + text + "'");
        });
  }
  std::vector<std::string> draw(const std::string& s, u32 x, u32 y) {
    // Going through u8 widens a character without sign extension, so 0xE9 would be stored as
    // 0x00E9 and not 0xFFE9.
    for (u32 i = 0; i < s.size(); ++i) psp_store_u16(STRING + 2 * i, static_cast<u8>(s[i]));
    psp_store_u16(STRING + 2 * s.size(), 0);
    clear_log();
    // Junk in a0: the logged calls expect TEXT there, so the routine has to load it from
    // TEXT_SYSTEM_PTR.
    reg(R_A0) = 0xDEAD;
    reg(R_A1) = x;
    reg(R_A2) = y;
    reg(R_A3) = STRING;
    call(lt::text_two_lines_shadow_draw::address);
    return lines();
  }
};

using Lines = std::vector<std::string>;

// The shadow sits 2 right and 2 down with attribute 1, and the second line is 20 lower, so 10,20
// gives 12,22 and then 12,42. Fourteen characters make one line, exactly fifteen still put an
// empty second line, and of 33 the last three are dropped.
TEST_F(TwoLineShadowTextTest, BreaksAfterFifteenCharactersIntoAtMostTwoLines) {
  const std::string a15 = "ABCDEFGHIJKLMNO", b15 = "PQRSTUVWXYZabcd";
  const struct {
    std::string text;
    Lines lines;
  } CASES[] = {
      {"", {"size 16 16", "12,22 1 ''", "10,20 0 ''"}},
      {"Hi", {"size 16 16", "12,22 1 'Hi'", "10,20 0 'Hi'"}},
      {"ABCDEFGHIJKLMN", {"size 16 16", "12,22 1 'ABCDEFGHIJKLMN'", "10,20 0 'ABCDEFGHIJKLMN'"}},
      {a15, {"size 16 16", "12,22 1 '" + a15 + "'", "10,20 0 '" + a15 + "'", "12,42 1 ''", "10,40 0 ''"}},
      {a15 + "P", {"size 16 16", "12,22 1 '" + a15 + "'", "10,20 0 '" + a15 + "'", "12,42 1 'P'", "10,40 0 'P'"}},
      {a15 + b15 + "xyz",
       {"size 16 16", "12,22 1 '" + a15 + "'", "10,20 0 '" + a15 + "'", "12,42 1 '" + b15 + "'", "10,40 0 '" + b15 + "'"}},
  };
  for (const auto& c : CASES) EXPECT_EQ(draw(c.text, 10, 20), c.lines) << c.text;
}

TEST_F(TwoLineShadowTextTest, CoordinatesAreSigned16Bit) {
  // 0x1FFFE keeps its low half 0xFFFE, which is -2, and the shadow lands on 0.
  EXPECT_EQ(draw("A", 0x1FFFE, 0xFFFFFFF0), (Lines{"size 16 16", "0,-14 1 'A'", "-2,-16 0 'A'"}));
  // The shadow offset wraps in 16 bits: 0x7FFF + 2 is 0x8001, read as -32767.
  EXPECT_EQ(draw("A", 0x7FFF, 0x7FFE), (Lines{"size 16 16", "-32767,-32768 1 'A'", "32767,32766 0 'A'"}));
}

}  // namespace
