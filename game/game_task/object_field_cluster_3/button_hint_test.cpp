/*
 * Runs the button hint routine against seeded guest tables and replaces its callees with logging
 * fakes, so each test compares the ordered list of calls. SetUp fills the message pointer, both
 * short strings, the message ids and the glyph bytes; a test then adds a control row and picks it
 * through the character's byte at +1521. The fake sprintf writes nothing to the buffer, so the
 * tests check arguments and order, not the finished text.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Lines = std::vector<std::string>;

constexpr u32 MESSAGES = 0x08C48000;  // the message block
constexpr u32 TEXT = 0x08C49000;      // the looked-up message text

class ButtonHintTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    psp_store_u32(0x09A44C5C, MESSAGES);
    psp_store_u32(0x09C0BC00, 0x00414141);  // "AAA"
    psp_store_u32(0x09C0BC08, 0x00424242);  // "BBB"
    // A stand-in sprintf that logs its arguments.
    fake_fn(eb::sprintf::address, [this] {
      const u32 buffer = kit::reg(R_A0);
      std::string line = "sprintf " + num(kit::reg(R_A1));
      // The lead call passes only a buffer and a format, so its other argument registers are not
      // checked or logged.
      if (kit::reg(R_A1) != 0x09C0BC10) {
        EXPECT_EQ(kit::reg(R_A2), buffer);  // the text is its own first argument
        if (kit::reg(R_A1) == 0x09C0BC18) {
          EXPECT_EQ(kit::reg(R_T0), buffer + 260);  // string A at frame +284, the text at +24
        } else {
          EXPECT_EQ(string_at(kit::reg(R_A3)), "BBB");  // string B's frame copy
        }
        line += " " + num(kit::reg(R_A3)) + " " + string_at(kit::reg(R_T0));
      }
      log.push_back(line);
      text_seen = buffer;
    });
    fake_fn(gt::data_block_entry_lookup::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MESSAGES);
      log.push_back("lookup " + num(kit::reg(R_A1)));
      kit::reg(R_V0) = TEXT;
    });
    fake_fn(eb::ui_request_push_alloc::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MENU);
      EXPECT_EQ(kit::reg(R_A1), text_seen);
      log.push_back("push");
    });
    // One id for each value of a low byte, so index 5 looks up 1005.
    for (u32 i = 0; i < 256; ++i) psp_store_u16(0x089B55A4 + 2 * i, 1000 + i);
    // Eight bytes end right below string A at 0x09C0BC00; a ninth would overwrite it.
    for (u32 b = 0; b < 8; ++b) psp_store_u8(0x09C0BBF8 + b, 0x20 + b);  // the codes 0 to 7
  }
  static std::string string_at(u32 address) {
    // Nothing is stored at TEXT, so its address alone identifies the message.
    if (address == TEXT) return "text";
    std::string s;
    for (u32 i = 0; i < 8 && psp_load_u8(address + i) != 0; ++i) s += static_cast<char>(psp_load_u8(address + i));
    return s;
  }
  void row(u32 r, u8 a, u8 b, u8 c, u8 d) {
    const u8 bytes[4] = {a, b, c, d};
    for (u32 k = 0; k < 4; ++k) psp_store_u8(0x09C0BC38 + 4 * r + k, bytes[k]);
  }

  u32 text_seen = 0;
};

TEST_F(ButtonHintTest, LeadGlyphsFromTheLastAndClosing) {
  row(1, 1, 0, 0x85, 7);
  psp_store_u8(PC + 1521, 0x41);  // row 1
  // 0x41 masked with 0x3F picks row 1, and 0x105 keeps its low byte 5. From the last byte, 7 gives
  // 0x27 (39), 0x85 and 0 are skipped, and 1 gives 0x21 (33).
  tick(gt::player_button_hint_show::address, 0x105);
  EXPECT_EQ(log, (Lines{"sprintf " + num(0x09C0BC10), "sprintf " + num(0x09C0BC18) + " 39 AAA",
                        "sprintf " + num(0x09C0BC18) + " 33 AAA", "lookup 1005",
                        "sprintf " + num(0x09C0BC28) + " " + num(text_seen + 256) + " text", "push"}));
}

TEST_F(ButtonHintTest, EmptyRowAndRemoteCharacter) {
  row(0, 0, 0, 0, 0);
  psp_store_u8(PC + 1521, 0);
  tick(gt::player_button_hint_show::address, 2);
  // Lead, lookup, closing and push remain when no byte has a glyph.
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(log[1], "lookup 1002");
  make_remote();
  tick(gt::player_button_hint_show::address, 2);
  EXPECT_EQ(log, Lines{});
}

}  // namespace
