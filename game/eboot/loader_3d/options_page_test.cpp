// The options page: opening maps the stored sound mode to setting 8; an update moves the cursor,
// runs the row handler from the table for LEFT/RIGHT (toggle, locked toggle, cycle, cycle of the
// sound mode), writes the settings back and returns the leave buttons.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

// Runs the guest routines at OPEN, UPDATE and DRAW with their callees faked, then checks the
// memory, registers and calls they leave behind. OptionsPageTest fills the global pointers and the
// row handler table, and its cursor fake puts the test's chosen row into the context, so one call
// of update exercises one handler. OptionsDrawTest adds a known layout and predictable text
// widths, and captures prints and the cursor bar as plain numbers. Settings live as bytes from CTX
// + 1500 and their saved forms sit in the block at GS.
constexpr u32 OPEN = 0x0884953c;
constexpr u32 UPDATE = 0x088495ac;
constexpr u32 TOGGLE_UNLESS_LOCKED = 0x0884961c;
constexpr u32 TOGGLE = 0x0884965c;
constexpr u32 CYCLE_MODE = 0x088496a4;
constexpr u32 CYCLE = 0x088496a8;
constexpr u32 CURSOR_INPUT = 0x0881c2e4;
constexpr u32 SOUND = 0x08883988;
constexpr u32 SOUND_MODE = 0x08880760;

constexpr u32 CTX = 0x08A00000;
constexpr u32 GS = 0x08A20000;
constexpr u32 SM = 0x08A40000;

constexpr u32 LEFT = 0x80, RIGHT = 0x20, CIRCLE = 0x2000, START = 0x8;

class OptionsPageTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u32(SOUND_MANAGER_PTR, SM);
    // Indexed by row, four guest bytes per entry. Row 8 alone gets CYCLE_MODE, and row 1 alone can
    // be locked, by the value of setting 0.
    const u32 handlers[9] = {TOGGLE, TOGGLE_UNLESS_LOCKED, CYCLE, CYCLE, CYCLE, TOGGLE, TOGGLE, CYCLE, CYCLE_MODE};
    for (u32 r = 0; r < 9; ++r) psp_store_u32(ROW_HANDLERS + 4 * r, handlers[r]);
    // Ignores the buttons and stores next_row as the cursor byte. UPDATE has to read that byte
    // after this call, or the handler of the previous row would run.
    fake_fn(CURSOR_INPUT, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      EXPECT_EQ(reg(R_A1), CTX + 1407);
      EXPECT_EQ(reg(R_A3), 9u);
      psp_store_u8(CTX + 1407, static_cast<u8>(next_row));
    });
    fake_logged(SOUND, "", [this] {
      EXPECT_EQ(reg(R_A0), SM);
      // The OR is zero only if every one of these registers is zero, so one check covers six
      // arguments.
      EXPECT_EQ(reg(R_A1) | reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      // The first eight arguments travel in a0 to a3 and t0 to t3; the ninth is read from the
      // stack.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
    });
    // Keeps argument 2 of each call, the one register argument the fake above does not check.
    sounds.bind(call_log, SOUND, 2);
    fake_logged(SOUND_MODE);
    modes.bind(call_log, SOUND_MODE, 1);
  }
  // next_row must be set before the call because the cursor fake reads it while UPDATE runs.
  // Returns v0, the leave buttons.
  u32 update(u32 row, u32 buttons) {
    next_row = row;
    reg(R_A0) = CTX;
    reg(R_A1) = buttons;
    call(UPDATE);
    return reg(R_V0);
  }
  u32 setting(u32 r) { return psp_load_u8(CTX + 1500 + r); }
  u32 next_row = 0;
  callee_arg_list sounds, modes;
};

TEST_F(OptionsPageTest, OpenMapsTheStoredSoundMode) {
  struct Case {
    u32 stored, setting8;
  };
  // Stored modes 1 to 3 map to setting = stored - 1, so 3 gives 2. For 0 and 4 the marker 7
  // survives, which shows that a value outside the range leaves setting 8 alone.
  for (const Case c : {Case{3, 2}, Case{2, 1}, Case{1, 0}, Case{0, 7}, Case{4, 7}}) {
    psp_store_u8(CTX + 1508, 7);
    psp_store_u8(GS + 0x6ADD9, static_cast<u8>(c.stored));
    psp_store_u8(CTX + 1407, 5);
    // 0x10 is set beforehand so that the expected 0x14 proves bit 0x4 is added without losing the
    // other flag.
    psp_store_u32(CTX + 1512, 0x10);
    psp_store_u16(CTX + 1532, 9);
    reg(R_A0) = CTX;
    call(OPEN);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(setting(8), c.setting8) << c.stored;
    EXPECT_EQ(psp_load_u8(CTX + 1407), 0u);
    EXPECT_EQ(psp_load_u32(CTX + 1512), 0x14u);
    EXPECT_EQ(psp_load_u8(CTX + 1534), 3u);
    EXPECT_EQ(psp_load_u16(CTX + 1532), 0u);
  }
}

TEST_F(OptionsPageTest, RowHandlersChangeTheirSetting) {
  struct Case {
    u32 row, locked, before, buttons, after, sound;
  };
  // Toggles flip between 0 and 1 on either button. Cycles wrap: row 2 goes from 0 to 2 on LEFT and
  // from 2 to 0 on RIGHT. A locked row 1 keeps its value and plays sound 21 instead of 23.
  const Case cases[] = {
      {0, 0, 0, RIGHT, 1, 23},         {5, 0, 1, LEFT, 0, 23},          {1, 0, 1, RIGHT, 0, 23},
      {1, 1, 1, RIGHT, 1, 21},         {2, 0, 0, LEFT, 2, 23},          {2, 0, 2, RIGHT, 0, 23},
      {3, 0, 1, LEFT | RIGHT, 0, 23},  {4, 0, 1, RIGHT, 2, 23},         {7, 0, 5, LEFT, 4, 23},
  };
  for (const Case& c : cases) {
    sounds.clear();
    psp_store_u8(CTX + 1500, static_cast<u8>(c.locked));
    // Written after the lock, since row 0's own setting is the lock byte at CTX + 1500 and its
    // starting value has to win.
    psp_store_u8(CTX + 1500 + c.row, static_cast<u8>(c.before));
    // CIRCLE rides along to show that a handler running does not swallow the leave button, and
    // that LEFT and RIGHT are not returned.
    EXPECT_EQ(update(c.row, c.buttons | CIRCLE), CIRCLE);
    EXPECT_EQ(setting(c.row), c.after) << "row " << c.row;
    EXPECT_EQ(sounds, std::vector<u32>{c.sound}) << "row " << c.row;
    EXPECT_EQ(psp_load_u16(CTX + 1532), c.row);
    EXPECT_TRUE(modes.empty());
  }
}

TEST_F(OptionsPageTest, WriteBackRunsWithoutInputAndTheSoundModeOnlyOnChange) {
  // Each setting gets a distinct value, so a saved byte names the row it came from: 0x13 at GS +
  // 0x6ADDF is row 3, 0x15 at 0x6ADE0 is row 5. The saved order is not the row order.
  for (u32 r = 0; r < 9; ++r) psp_store_u8(CTX + 1500 + r, static_cast<u8>(0x10 + r));
  // A marker outside the modes 1 to 3; it must survive an update that does not change the sound
  // mode.
  psp_store_u8(GS + 0x6ADD9, 0x55);
  // Presses all sixteen low buttons but LEFT and RIGHT, so the result shows that only CIRCLE and
  // START pass the mask.
  EXPECT_EQ(update(4, 0xFFFF & ~(LEFT | RIGHT)), CIRCLE | START);
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(psp_load_u8(GS + 0x6ADDF), 0x13u);
  EXPECT_EQ(psp_load_u8(GS + 0x6ADE0), 0x15u);
  EXPECT_EQ(psp_load_u8(GS + 0x6ADE1), 0x12u);
  EXPECT_EQ(psp_load_u8(GS + 0x6ADE2), 0x14u);
  EXPECT_EQ(psp_load_u8(GS + 0x6ADE4), 0x16u);
  EXPECT_EQ(psp_load_u8(GS + 0x6ADE5), 0x17u);
  EXPECT_EQ(psp_load_u8(GS + 0x6ADE3), 0u);
  EXPECT_EQ(psp_load_u8(GS + 0x6ADD9), 0x55u);
  EXPECT_TRUE(modes.empty());

  struct Case {
    u32 before, buttons, after, stored;
  };
  // The stored mode is the new setting plus 1, the inverse of the mapping on opening: RIGHT from 2
  // wraps to 0 and stores 1, LEFT from 0 wraps to 2 and stores 3.
  for (const Case c : {Case{0, RIGHT, 1, 2}, Case{1, RIGHT, 2, 3}, Case{2, RIGHT, 0, 1}, Case{0, LEFT, 2, 3}}) {
    modes.clear();
    psp_store_u8(CTX + 1508, static_cast<u8>(c.before));
    // Bit 0x10000 is no leave button, so it must be missing from the result.
    EXPECT_EQ(update(8, c.buttons | 0x10000), 0u);
    EXPECT_EQ(setting(8), c.after);
    EXPECT_EQ(psp_load_u8(GS + 0x6ADD9), c.stored);
    EXPECT_EQ(modes, std::vector<u32>{c.stored});
  }
}

// Row 9 is one past the last of nine handlers. Nothing is dispatched and no sound plays, yet the
// row is still recorded at CTX + 1532.
TEST_F(OptionsPageTest, RowBeyondTheTableRunsNoHandler) {
  psp_store_u8(CTX + 1509, 1);
  EXPECT_EQ(update(9, RIGHT), 0u);
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(psp_load_u16(CTX + 1532), 9u);
}

}  // namespace

namespace {

constexpr u32 DRAW = 0x08849848;
constexpr u32 LAYOUT_COPY = 0x0882fa24;
constexpr u32 LOOKUP = 0x09a63198;
constexpr u32 SPRINTF = 0x0880e8f0;
constexpr u32 PANEL = 0x0882f580;
constexpr u32 ATTR = 0x08890e38;
constexpr u32 WIDTH = 0x08890e48;
constexpr u32 MEASURE = 0x08890f70;
constexpr u32 PRINTF = 0x08891474;
constexpr u32 PRINTF_LAYOUT = 0x088920a8;
constexpr u32 BAR = 0x0882e604;
constexpr u32 TS = 0x08A50000;
constexpr u32 WA = 0x08000000;

// One captured text call: which print function ran, where, and the guest address of its text. The
// defaulted comparison lets a whole record be checked at once.
struct Print {
  u32 function, x, y, text;
  bool operator==(const Print&) const = default;
};

class OptionsDrawTest : public OptionsPageTest {
 protected:
  void SetUp() override {
    OptionsPageTest::SetUp();
    psp_store_u32(TEXT_SYSTEM_PTR, TS);
    psp_store_u32(WORK_AREA_PTR, WA);
    psp_store_u32(MESSAGE_BLOCK_PTR, 0x08A70000);
    // Row texts: message id m -> text address 0x08B00000 + m; the width is the id's low byte.
    for (u32 r = 0; r < 9; ++r)
      for (u32 v = 0; v < 3; ++v) psp_store_u16(0x089B551C + 6 * r + 2 * v, static_cast<u16>(0x100 * r + v + 1));
    // The message shown for a locked row 1. Its low byte makes the text 10 wide under the width
    // fakes.
    psp_store_u16(0x089B5554, 0x0F0A);
    psp_store_u16(0x089B54F2, 0x0777);
    // Fills the caller's buffer with known numbers and remembers its address, which the panel fake
    // later compares and reads from.
    fake_fn(LAYOUT_COPY, [this] {
      EXPECT_EQ(reg(R_A1), 0x0893AFC8u);
      EXPECT_EQ(reg(R_A2), 1u);
      layout = reg(R_A0);
      psp_store_u16(layout + 0, 0xFFF0);  // x = -16 as a halfword
      psp_store_u16(layout + 12, 100);
      psp_store_u16(layout + 14, 50);
      psp_store_u16(layout + 16, 0xFFFE);  // rows go up by 2
    });
    fake_fn(LOOKUP, [this] {
      EXPECT_EQ(reg(R_A0), 0x08A70000u);
      reg(R_V0) = 0x08B00000 + reg(R_A1);
    });
    fake_fn(SPRINTF, [this] { title = reg(R_A2); });
    fake_fn(PANEL, [this] {
      EXPECT_EQ(reg(R_A1), layout);
      EXPECT_EQ(reg(R_A3), 0xFFFFFFFFu);
      EXPECT_EQ(reg(R_T0), 255u);
      EXPECT_EQ(reg(R_T1), 4u);
      record = psp_load_u32(layout + 20);
    });
    fake_fn(ATTR, [this] { EXPECT_EQ(reg(R_A1), 5u); });
    // Both measuring fakes use the same rule, so a row's expected x follows from its message id
    // alone.
    fake_fn(WIDTH, [this] { reg(R_V0) = reg(R_A1) & 0xFF; });
    fake_fn(MEASURE, [this] { reg(R_V0) = reg(R_A1) & 0xFF; });
    fake_fn(PRINTF, [this] {
      EXPECT_EQ(reg(R_A0), TS);
      EXPECT_EQ(reg(R_A3), 0x0893B650u);
      prints.push_back({PRINTF, reg(R_A1), reg(R_A2), reg(R_T0)}); });
    fake_fn(PRINTF_LAYOUT, [this] {
      EXPECT_EQ(reg(R_A0), TS);
      EXPECT_EQ(reg(R_A3), 0x0893B650u);
      prints.push_back({PRINTF_LAYOUT, reg(R_A1), reg(R_A2), reg(R_T0)}); });
    // Keeps x, y, the first colour part and green. The third colour part must equal the first, so
    // two values describe the whole colour.
    fake_fn(BAR, [this] {
      EXPECT_EQ(reg(R_A3), 70u);
      EXPECT_EQ(reg(R_T2), reg(R_T0));
      EXPECT_EQ(reg(R_T3), 240u);
      bar = {reg(R_A1), reg(R_A2), reg(R_T0), reg(R_T1)};
    });
  }
  void draw() {
    reg(R_A0) = CTX;
    call(DRAW);
  }
  u32 layout = 0, title = 0, record = 0;
  std::vector<Print> prints;
  std::vector<u32> bar;
};

// Layout x -16 plus the centre 172, less half the text width at 7 per unit. The halving truncates:
// width 1 gives 156 - 3 = 153, width 10 gives 156 - 35 = 121.
u32 row_x(u32 width) { return static_cast<u32>(-16 + 172 - static_cast<int>(7 * width) / 2); }

TEST_F(OptionsDrawTest, RowsShowTheirValuesCentred) {
  for (u32 r = 0; r < 9; ++r) psp_store_u8(CTX + 1500 + r, static_cast<u8>(r % 3));
  // Setting 0 must be 0 here, or row 1 would show the lock text instead of its value.
  psp_store_u8(CTX + 1500, 0);
  psp_store_u8(CTX + 1407, 3);
  psp_store_u32(WA + 0xF7A554, 64 * 5);  // F & 63 = 0: sin 0
  draw();
  EXPECT_EQ(title, 0x08B00777u);
  EXPECT_EQ(record, 0x089B54F8u);
  ASSERT_EQ(prints.size(), 9u);
  for (u32 r = 0; r < 9; ++r) {
    const u32 id = 0x100 * r + (r % 3) + 1;
    EXPECT_EQ(prints[r], (Print{PRINTF, row_x(id & 0xFF), 50 - 2 * r, 0x08B00000 + id})) << r;
  }
  // The bar sits at the cursor row's y, 50 - 2 * 3 = 44, and green rests at 175 when the sine is
  // 0.
  EXPECT_EQ(bar, (std::vector<u32>{222, 44, 32, 175}));
}

TEST_F(OptionsDrawTest, LockedRowShowsTheLockTextAndAGreyBar) {
  // A 2 locks row 1 just as a 1 does, while row 0 still prints its own third text.
  psp_store_u8(CTX + 1500, 2);
  psp_store_u8(CTX + 1407, 1);
  draw();
  EXPECT_EQ(record, 0x089B54F8u + 36);
  ASSERT_EQ(prints.size(), 9u);
  EXPECT_EQ(prints[1], (Print{PRINTF_LAYOUT, row_x(0x0A), 48, 0x08B00F0A}));
  EXPECT_EQ(prints[0].function, PRINTF);
  // All colour parts are 112, hence grey, and y is 50 - 2 * 1 = 48.
  EXPECT_EQ(bar, (std::vector<u32>{222, 48, 112, 112}));
}

// Green is 175 plus the truncated sine: 175 + 48 = 223 at frame 16, 175 - 48 = 127 at frame 48.
// Frame 80 equals frame 16 because only the low six bits of the counter count.
TEST_F(OptionsDrawTest, CursorBarPulsesOverSixtyFourFrames) {
  struct Case {
    u32 frame, green;
  };
  // 48 sin(2 pi k / 64), truncated: k = 16 -> 48, k = 48 -> -48, k = 8 -> 33.
  for (const Case c : {Case{16, 223}, Case{48, 127}, Case{8, 208}, Case{64 + 16, 223}, Case{0, 175}}) {
    psp_store_u32(WA + 0xF7A554, c.frame);
    draw();
    EXPECT_EQ(bar[3], c.green) << c.frame;
    EXPECT_EQ(bar[2], 32u);
  }
}

}  // namespace
