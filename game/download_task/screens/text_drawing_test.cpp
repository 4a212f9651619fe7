// The text drivers' sequence over the faked text state routines, the strings they skip, and the
// centred line list's placement.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/download_task/globals.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace dt = game::download_task;

// Guest addresses for the string bytes and for the zero-terminated array of pointers to them.
constexpr u32 STRINGS = 0x08C00000, LIST = 0x08C10000;

f32& freg(int r) { return guest_regs.f[r]; }

// Every text state routine the drivers call is replaced by one that logs its name and arguments,
// so `trace` is the exact call sequence. The string drivers and the line list run for real; the
// width routine is faked only in the test that needs it.
class TextDrawingTest : public GuestTest {
 protected:
  std::vector<std::string> trace;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    note(dt::dl_text_state_reset_thunk::address, [] { return std::string("reset"); });
    note(dt::dl_text_begin::address, [] { return "begin " + std::to_string(guest_regs.r[R_A0]); });
    note(dt::dl_font_set_scale_thunk::address,
         [] { return "scale " + std::to_string(guest_regs.r[R_A0]) + " " + std::to_string(guest_regs.r[R_A1]); });
    note(dt::dl_text_set_mode::address, [] { return "mode " + std::to_string(guest_regs.r[R_A0]); });
    note(dt::dl_text_set_colour::address, [] { return "colour " + hex(guest_regs.r[R_A0]); });
    note(dt::dl_text_set_pos::address, [] {
      return "pos " + std::to_string(static_cast<s32>(guest_regs.r[R_A0])) + " " +
             std::to_string(static_cast<s32>(guest_regs.r[R_A1]));
    });
    note(dt::dl_text_put::address, [] { return "put " + text(guest_regs.r[R_A0]); });
    note(dt::dl_text_put_utf8::address, [] { return "put8 " + text(guest_regs.r[R_A0]); });
    note(dt::dl_text_end::address, [] { return std::string("end"); });
  }
  // A fake that notes one event; a callee may change every caller-saved float register.
  template <typename F>
  void note(u32 address, F what) {
    // The NaNs matter to the drivers: five calls come before the position is set, so x and y
    // arrive there only because the driver stored them in its frame and reloads them.
    fake_fn(address, [this, what] {
      trace.push_back(what());
      for (int i = 0; i < 20; ++i) freg(i) = std::numeric_limits<f32>::quiet_NaN();
    });
  }
  // Eight digits, so a colour with a small top byte keeps its leading zeros.
  static std::string hex(u32 v) {
    char b[16];
    snprintf(b, sizeof b, "%08X", v);
    return b;
  }
  static std::string text(u32 at) {
    std::string s;
    while (psp_load_u8(at) != 0) s.push_back(static_cast<char>(psp_load_u8(at++)));
    return s;
  }
  // The loop runs one step past the last character to write the terminating zero. The address is
  // returned so the call can stand in as an argument.
  static u32 put(u32 at, const std::string& s) {
    for (size_t i = 0; i <= s.size(); ++i) psp_store_u8(at + static_cast<u32>(i), i < s.size() ? s[i] : 0);
    return at;
  }
  // The string drivers take the colour from a1, the size from a3, the string from t0 and the
  // position from f12 and f13. They do not read the 13 and 0 in a0 and a2.
  void draw(u32 fn, u32 colour, u32 size, u32 string, f32 x, f32 y) {
    reg(R_A0) = 13;
    reg(R_A1) = colour;
    reg(R_A2) = 0;
    reg(R_A3) = size;
    reg(R_T0) = string;
    freg(12) = x, freg(13) = y;
    call(fn);
  }
};

TEST_F(TextDrawingTest, DriversSetTheStateThenPutTheString) {
  const u32 s = put(STRINGS, "Hello");
  draw(dt::dl_draw_text::address, 0x80FF0000, 17, s, 10.9f, -3.5f);
  // The one size sets both scales, and the position is cut toward zero: 10.9 becomes 10 and -3.5
  // becomes -3.
  const std::vector<std::string> want = {"reset",         "begin 1",     "scale 17 17", "mode 0", "colour 80FF0000",
                                         "pos 10 -3",     "put Hello",   "end"};
  EXPECT_EQ(trace, want);
  trace.clear();
  draw(dt::dl_draw_text_utf8::address, 0xFFFFFFFF, 22, s, 0, 271.9f);
  const std::vector<std::string> want8 = {"reset",     "begin 1",    "scale 22 22", "mode 0", "colour FFFFFFFF",
                                          "pos 0 271", "put8 Hello", "end"};
  EXPECT_EQ(trace, want8);
}

TEST_F(TextDrawingTest, EmptyAndFixedStringsAreNotDrawn) {
  // Given real text, so that the driver can skip it only by comparing the address, not for being
  // empty.
  put(DL_TEXT_NEVER_DRAWN, "x");
  for (u32 fn : std::initializer_list<u32>{dt::dl_draw_text::address, dt::dl_draw_text_utf8::address}) {
    draw(fn, 0xFFFFFFFF, 17, put(STRINGS, ""), 1, 1);
    draw(fn, 0xFFFFFFFF, 17, DL_TEXT_NEVER_DRAWN, 1, 1);
  }
  // Both tests come before the first call, so not even the reset is logged.
  EXPECT_TRUE(trace.empty());
}

TEST_F(TextDrawingTest, LinesAreCentredAndStepEvenWhenEmpty) {
  // utf8_display_width counts one column per byte here
  fake_fn(dt::utf8_display_width::address, [] { guest_regs.r[R_V0] = static_cast<u32>(text(guest_regs.r[R_A0]).size()); });
  // An empty line, a line wider than the screen, and short ones of both odd and even width.
  const std::string texts[] = {"", "abc", std::string(60, 'w'), "ab", "x"};
  u32 p = STRINGS;
  for (u32 i = 0; i < 5; ++i) {
    psp_store_u32(LIST + 4 * i, put(p, texts[i]));
    // 0x100 bytes for each string, enough for the longest, which takes 60 and its terminator.
    p += 0x100;
  }
  psp_store_u32(LIST + 20, 0);
  reg(R_A0) = 13;
  reg(R_A1) = 0xFFFF0000;
  reg(R_A2) = 0;
  // The low byte is used only for the step and the width; the whole value, 273, goes on to the
  // string driver as the size, hence "scale 273 273" below.
  reg(R_A3) = 0x111;  // the line step is the low byte: 17
  reg(R_T0) = LIST;
  freg(12) = 999.0f;  // never read
  freg(13) = 40.7f;
  // Line width and margin are halved separately, each dropping its fraction. "abc" is 3 * 17 = 51,
  // halved to 25, and (480 - 25) / 2 = 227. Sixty columns give 1020, halved to 510, and (480 -
  // 510) / 2 = -15, so a long line starts left of the screen. The first y is 40 + 17 = 57 because
  // the empty line above draws nothing but takes its step.
  call(dt::dl_draw_text_lines_centered::address);
  // each line through the real string driver, at its centred x and the stepped y
  const std::vector<std::string> want = {
      "reset", "begin 1", "scale 273 273", "mode 0", "colour FFFF0000", "pos 227 57", "put8 abc", "end",
      "reset", "begin 1", "scale 273 273", "mode 0", "colour FFFF0000", "pos -15 74", "put8 " + texts[2], "end",
      "reset", "begin 1", "scale 273 273", "mode 0", "colour FFFF0000", "pos 231 91", "put8 ab", "end",
      "reset", "begin 1", "scale 273 273", "mode 0", "colour FFFF0000", "pos 236 108", "put8 x", "end"};
  EXPECT_EQ(trace, want);
  trace.clear();
  // A list that starts with its terminator must be caught before the loop, whose own test comes
  // after a line has been handled.
  psp_store_u32(LIST, 0);
  reg(R_T0) = LIST;
  call(dt::dl_draw_text_lines_centered::address);
  EXPECT_TRUE(trace.empty());
  // The count covers both runs: one call for each of the five lines, the empty one included, and
  // none for the empty list.
  EXPECT_EQ(calls(dt::utf8_display_width::address), 5u);
}

}  // namespace
