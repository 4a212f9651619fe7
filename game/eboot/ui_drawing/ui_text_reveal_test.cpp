// The message text reveal: how far a budget uncovers a text, the tick and end sounds, the end
// flags of the modes, and the drawing's lines of 22 columns with the prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;
using Words = std::vector<u32>;

// The context address passed in a0. The tests reach its fields by raw offset: 1516 the text
// pointer, 1520 the prompt flags, 1522 the shown count, 1524 the last budget, 1528 the end-sound
// latch, 1540 the busy byte.
constexpr u32 M = 0x08A80000;
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 TEXT_SYSTEM = 0x08AA0000;
constexpr u32 SOUNDS = 0x08AA4000;
constexpr u32 TEXT = 0x08A9F000;

// a1, a2 and a3 of one sound request. In the lobby the bank is 1 and the fourth 0; elsewhere they
// are the looked-up bank and the talk sound byte.
struct Sound {
  u32 bank, id, fourth;
  bool operator==(const Sound&) const = default;
};
struct Line {
  u32 y, count, start;
  bool operator==(const Line&) const = default;
};

class UiTextRevealTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(ge::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    // This 9 comes back as the fourth value of the sounds requested outside the lobby.
    psp_store_u8(0x089AA1D2, 9);
    // Bytes of 0x80 and above open a two-byte character (class 1), 0 ends the text.
    fake_fn(ge::text_char_at::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], TEXT_SYSTEM);
      u32 p = guest_regs.r[R_A3];
      u32 cls = 4;
      // Walks from the text's start on every call and steps past the requested character too, so p
      // ends on the one after it, which the drawing takes as its next line start.
      for (u32 i = 0; i <= guest_regs.r[R_A1]; ++i) {
        const u32 b = psp_load_u8(p);
        cls = b == 0 ? 4 : (b >= 0x80 ? 1 : 0);
        // Stops before advancing, so an index beyond the end leaves p on the terminator.
        if (cls == 4) break;
        if (i == guest_regs.r[R_A1]) {
          psp_store_u8(guest_regs.r[R_A2], static_cast<u8>(b));
          psp_store_u8(guest_regs.r[R_A2] + 1, static_cast<u8>(cls == 1 ? psp_load_u8(p + 1) : 0));
        }
        p += cls == 1 ? 2 : 1;
      }
      // The drawing compares this byte with a line break without looking at the class, so a stale
      // one must not remain.
      if (cls == 4) psp_store_u8(guest_regs.r[R_A2], 0);
      psp_store_u32(guest_regs.r[R_T0], p);
      guest_regs.r[R_V0] = cls;
    });
    fake_fn(ge::sound_group_bank::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], SOUNDS);
      EXPECT_EQ(guest_regs.r[R_A1], 74u);
      guest_regs.r[R_V0] = 0x77;
    });
    fake_fn(ge::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      // The OR is zero only if all four registers are.
      EXPECT_EQ(reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      sounds.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
    });
  }
  static void text(const std::string& s) {
    for (u32 i = 0; i <= s.size(); ++i) psp_store_u8(TEXT + i, i < s.size() ? static_cast<u8>(s[i]) : 0);
  }
  // Returns v0: 1 while characters stay hidden, 0 once the text is out, 0xFFFFFFFF when busy.
  // Passing another `at` restarts the reveal even if the bytes are the same.
  u32 update(u32 budget, u32 mode = 0, u32 flag = 0, u32 at = TEXT) {
    reg(R_A0) = M;
    reg(R_A1) = at;
    reg(R_A2) = budget;
    reg(R_A3) = mode;
    reg(R_T0) = flag;
    call(ge::ui_text_reveal_update::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return reg(R_V0);
  }
  static u32 shown() { return psp_load_u16(M + 1522); }
  static u32 flags() { return psp_load_u8(M + 1520); }
  std::vector<Sound> sounds;
};

TEST_F(UiTextRevealTest, BudgetUncoversCharactersWithPauses) {
  text("A.B");
  struct Case {
    u32 budget, shown, result;
  };
  // The costs are 3, 15 and 3, and the character that cannot be paid for still counts as shown.
  // Budget 17 pays for A, leaves 14 for the full stop and stops at 2; 18 pays for both and stops
  // on B at 3; 21 reaches the end, hence result 0.
  for (const Case c : {Case{0, 1, 1}, Case{17, 2, 1}, Case{18, 3, 1}, Case{21, 3, 0}, Case{5, 2, 1}}) {
    // A last budget of 0 keeps the smaller 5 after 21 from counting as a restart. The count needs
    // its own reset: 21 after 18 shows the same 3 characters and would otherwise not tick.
    psp_store_u32(M + 1524, 0);  // a fresh message each time
    psp_store_u16(M + 1522, 0);
    sounds.clear();
    EXPECT_EQ(update(c.budget), c.result) << c.budget;
    EXPECT_EQ(shown(), c.shown) << c.budget;
    EXPECT_EQ(sounds, (std::vector<Sound>{{0x77, 29, 9}}));
    EXPECT_EQ(flags(), 1u);
    EXPECT_EQ(psp_load_u32(M + 1516), TEXT);
  }
  // A growing budget ticks only when more characters appear; a smaller one starts over.
  psp_store_u32(M + 1524, 0);
  psp_store_u16(M + 1522, 0);
  // A takes the whole budget and the full stop is counted unpaid, so 2 are shown; a budget of 4
  // gets no further.
  update(3);
  sounds.clear();
  update(4);
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(shown(), 2u);
  update(0);
  EXPECT_EQ(shown(), 1u);
  EXPECT_EQ(sounds.size(), 1u);  // the restart counts from 0 again
  // Full-width codes: 0x8141 costs 8, 0x8142 and 0x8148 15, a line break nothing.
  text("\x81\x41\n\x81\x42X");
  psp_store_u32(M + 1524, 0);
  update(8);  // the first (8) then the second begins
  EXPECT_EQ(shown(), 2u);
  // 22 - 8 leaves 14, one short of the second character's 15; 23 pays for it and X begins.
  update(22);
  EXPECT_EQ(shown(), 2u);
  update(23);
  EXPECT_EQ(shown(), 3u);
}

TEST_F(UiTextRevealTest, EndFlagsSoundsAndModes) {
  text("AB");
  psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 1);  // the lobby's sounds
  EXPECT_EQ(update(100, 1, 0), 0u);
  // 1 | 6: mode 1 with a zero flag adds bits 1 and 2 at the end of the text; a nonzero flag adds
  // bit 1 alone, giving 3.
  EXPECT_EQ(flags(), 7u);
  EXPECT_EQ(sounds, (std::vector<Sound>{{1, 132, 0}}));
  psp_store_u32(M + 1524, 0);
  EXPECT_EQ(update(100, 1, 1), 0u);
  EXPECT_EQ(flags(), 3u);
  sounds.clear();
  EXPECT_EQ(update(100, 2), 0u);
  EXPECT_EQ(flags(), 9u);
  EXPECT_EQ(sounds, (std::vector<Sound>{{1, 134, 0}}));  // no tick: nothing new
  // The budget grows and the text stays, so nothing restarts and the end-sound latch holds.
  EXPECT_EQ(update(101, 2), 0u);
  EXPECT_EQ(sounds.size(), 1u);  // the end sound plays once
  psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 0);
  EXPECT_EQ(update(0, 2, 0, TEXT + 1), 1u);  // a new text: over again
  EXPECT_EQ(psp_load_u8(M + 1528), 0u);
  EXPECT_EQ(update(50, 2, 0, TEXT + 1), 0u);
  EXPECT_EQ(sounds.back(), (Sound{0x77, 31, 9}));
  // Modes 3 and 4 overwrite the flags and return before the text is walked or the budget stored.
  EXPECT_EQ(update(50, 3), 0u);
  EXPECT_EQ(flags(), 16u);
  EXPECT_EQ(update(50, 4), 0u);
  EXPECT_EQ(flags(), 32u);
  // The busy test comes before any store, so the flags and the count planted here must survive.
  psp_store_u8(M + 1540, 1);
  psp_store_u16(M + 1522, 5);
  EXPECT_EQ(update(50, 0), 0xFFFFFFFFu);
  EXPECT_EQ(flags(), 32u);
  EXPECT_EQ(shown(), 5u);
}

TEST_F(UiTextRevealTest, DrawWrapsLinesAndShowsThePrompt) {
  std::vector<Line> lines;
  u32 y = 0;
  // Keeps y for the layout call that follows, so a recorded line joins both calls.
  fake_fn(ge::text_set_position::address, [&y] {
    EXPECT_EQ(guest_regs.r[R_A1], 16u);
    y = guest_regs.r[R_A2];
  });
  fake_fn(ge::text_layout_run::address, [&lines, &y] { lines.push_back({y, guest_regs.r[R_A1], guest_regs.r[R_A2]}); });
  Words window, attrs;
  fake_fn(ge::ui_text_line_draw::address, [&window] {
    window = {guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]};
  });
  // Packs the attribute number above its value, so one list checks both and their order.
  fake_fn(ge::text_set_attr_351::address, [&attrs] { attrs.push_back(351 << 16 | guest_regs.r[R_A1]); });
  fake_fn(ge::text_set_attr_302::address, [&attrs] { attrs.push_back(302 << 16 | guest_regs.r[R_A1]); });
  // The result carries the text id, so the printed pointer tells which id was looked up.
  fake_fn(ge::game_data_table0_record::address, [] { guest_regs.r[R_V0] = 0x09000000 + guest_regs.r[R_A1]; });
  Words printed;
  fake_fn(ge::text_printf_layout::address, [&printed] {
    printed.insert(printed.end(), {guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3], guest_regs.r[R_T0]});
  });
  // The string is in t1 here, not t0 as above, because this call has an extra attribute argument
  // before the format.
  fake_fn(ge::text_printf_attr::address, [&printed] {
    printed.insert(printed.end(), {guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3], guest_regs.r[R_T1]});
  });
  psp_store_u16(0x089AC868, 40);
  psp_store_u16(0x089AC86A, 41);
  psp_store_u16(0x089AC86C, 42);
  // 22 one-byte characters, a line break (skipped), two line breaks (an empty line), then 11
  // two-byte characters, and one more.
  std::string s(22, 'a');
  s += "\n\n\n";
  for (int i = 0; i < 11; ++i) s += "\x82\x60";
  s += "b";
  text(s);
  psp_store_u32(M + 1516, TEXT);
  // Counts characters, not bytes or columns: a two-byte character is one, and the three line
  // breaks are left out.
  psp_store_u16(M + 1522, 22 + 11 + 1);
  psp_store_u8(M + 1520, 2 | 8);
  reg(R_A0) = M;
  call(ge::ui_text_reveal_draw::address);
  EXPECT_EQ(window, (Words{M, 0x08938770, 0, 255}));
  EXPECT_EQ(attrs, (Words{351 << 16 | 16, 302 << 16}));
  // The first row uses up its 22 columns, so the break at TEXT + 22 is swallowed and the next row
  // starts at TEXT + 23. The other two breaks each give a row of count 0. Eleven two-byte
  // characters fill 22 columns again, leaving b for the last row.
  EXPECT_EQ(lines, (std::vector<Line>{{96, 22, TEXT}, {112, 0, TEXT + 23}, {128, 0, TEXT + 24}, {144, 11, TEXT + 25},
                                      {160, 1, TEXT + 47}}));
  // Five rows of 16 from 96 put both prompts at y 176. Bit 2 is clear, so the first uses id 41.
  EXPECT_EQ(printed, (Words{16, 176, 0x08938478, 0x09000000 + 41, 114, 176, 2, 0x09000000 + 42}));
  // Hidden: nothing; bit 5: no line spacing attribute; bit 2 picks the first prompt.
  window.clear();
  psp_store_u8(M + 1520, 16);
  reg(R_A0) = M;
  call(ge::ui_text_reveal_draw::address);
  EXPECT_TRUE(window.empty());
  attrs.clear();
  printed.clear();
  lines.clear();
  // With nothing shown the line loop is skipped and the prompt lands on the first row, y 96.
  psp_store_u16(M + 1522, 0);
  psp_store_u8(M + 1520, 32 | 4 | 2);
  reg(R_A0) = M;
  call(ge::ui_text_reveal_draw::address);
  EXPECT_EQ(attrs, (Words{302 << 16}));
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(printed, (Words{16, 96, 0x08938478, 0x09000000 + 40}));
}

}  // namespace
