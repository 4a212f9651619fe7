// The notice lines: posting into the first free line or scrolling, clearing, the 150-frame display
// and the lobby modes that allow it, and the panel's line positions.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

// Runs the notice line routines on hand-built guest memory by address and checks the words they
// leave behind and the drawing calls they make. Line posting, clearing, the frame countdown and
// the mode test share one fixture, whose context starts with five empty lines, so the panel
// routine reached through the update makes just its box call. A second fixture replaces that
// set-up with a recording one and calls the panel routine directly to check positions and call
// order.
constexpr u32 UPDATE = 0x0883d0ec;
constexpr u32 POST = 0x0883d184;
constexpr u32 CLEAR = 0x0883d274;
constexpr u32 DRAW = 0x0883d290;
constexpr u32 ALLOWS = 0x0883d3d4;

constexpr u32 MEMCPY = 0x0880c084;
constexpr u32 TEXT_LINE_DRAW = 0x0882fc50;
constexpr u32 SET_ATTR_PAIR = 0x08890de8;
constexpr u32 PUT_WIDE_AT = 0x088912bc;
constexpr u32 TEXT_PRINTF = 0x08891474;
constexpr u32 LOBBY_MSG_TEXT = 0x09a7b790;

constexpr u32 CONTEXT = 0x08A80000;
constexpr u32 LOBBY_OBJECT = 0x08AD0000;
constexpr u32 TEXT_SYSTEM = 0x08AC0000;
constexpr u32 NAME = 0x08AE0000;

u32 line(u32 n) { return CONTEXT + 1548 + 24 * n; }

// One recorded text call: fn is 1 for the attribute pair, 2 for the wide name and 3 for the
// message, and unused arguments stay 0 so that whole steps compare equal.
struct Step {
  u32 fn, a1, a2, a3;
  bool operator==(const Step&) const = default;
};

class NoticeLinesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_OBJECT);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    fake_fn(MEMCPY, [this] {
      ASSERT_LE(reg(R_A2), 24u);
      for (u32 b = 0; b < reg(R_A2); ++b) psp_store_u8(reg(R_A0) + b, psp_load_u8(reg(R_A1) + b));
    });
    // The panel is drawn for real; with every line empty it is only its box.
    for (u32 n = 0; n < 5; ++n) psp_store_u32(line(n) + 20, 0xFFFFFFFF);
    fake_fn(TEXT_LINE_DRAW, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      ++draws;
    });
  }
  // Writes twelve characters, three more than a line keeps, so an overlong copy would show. The
  // buffer is reused by each post, which works because the name is copied into the line.
  void post(u32 tag, u32 message) {
    for (u32 c = 0; c < 12; ++c) psp_store_u16(NAME + 2 * c, tag + c);
    reg(R_A0) = CONTEXT;
    reg(R_A1) = NAME;
    reg(R_A2) = message;
    call(POST);
  }
  void clear() {
    reg(R_A0) = CONTEXT;
    call(CLEAR);
  }
  // The mode is the first word of the lobby object, and it is set before the call because the
  // update reads it afresh.
  void update(u32 mode) {
    psp_store_u32(LOBBY_OBJECT, mode);
    reg(R_A0) = CONTEXT;
    call(UPDATE);
  }
  u32 frames() const { return psp_load_u32(CONTEXT + 1536); }
  u32 flags() const { return psp_load_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS); }
  u32 draws = 0;
};

TEST_F(NoticeLinesTest, PostFillsTheFirstFreeLineThenScrolls) {
  for (u32 n = 0; n < 5; ++n) psp_store_u32(line(n) + 20, 0);
  clear();
  for (u32 n = 0; n < 5; ++n) psp_store_u16(line(n) + 18, 0x7700 + n);  // past the nine characters
  post(0x100, 7);
  EXPECT_EQ(psp_load_u32(line(0) + 20), 7u);
  EXPECT_EQ(psp_load_u16(line(0)), 0x100u);
  EXPECT_EQ(psp_load_u16(line(0) + 16), 0x108u);
  EXPECT_EQ(psp_load_u16(line(0) + 18), 0x7700u);  // only 18 bytes of the name are copied
  EXPECT_EQ(flags(), 0x80u);
  EXPECT_EQ(psp_load_u32(line(1) + 20), 0xFFFFFFFFu);

  // A free line in the middle is taken first.
  for (u32 n = 1; n < 5; ++n) post(0x100 * (n + 1), n);
  psp_store_u32(line(2) + 20, 0xFFFFFFFF);
  post(0x900, 9);
  EXPECT_EQ(psp_load_u32(line(2) + 20), 9u);
  // One copy for each of the six posts so far: none of them scrolled.
  EXPECT_EQ(calls(MEMCPY), 6u);

  // All five in use: line 0 drops, 1..4 move up, the new one is line 4.
  post(0xA00, 10);
  const u32 want[5] = {1, 9, 3, 4, 10};
  for (u32 n = 0; n < 5; ++n) EXPECT_EQ(psp_load_u32(line(n) + 20), want[n]) << n;
  EXPECT_EQ(psp_load_u16(line(0)), 0x200u);
  EXPECT_EQ(psp_load_u16(line(4)), 0xA00u);
  EXPECT_EQ(psp_load_u16(line(3) + 18), 0x7704u);  // the scroll moves whole lines
}

TEST_F(NoticeLinesTest, ClearEmptiesEveryLineAndKeepsNames) {
  for (u32 n = 0; n < 5; ++n) psp_store_u32(line(n) + 20, n);
  post(0x100, 1);
  psp_store_u32(CONTEXT + 1536, 33);
  clear();
  for (u32 n = 0; n < 5; ++n) EXPECT_EQ(psp_load_u32(line(n) + 20), 0xFFFFFFFFu) << n;
  EXPECT_EQ(psp_load_u16(line(4)), 0x100u);
  // Clearing touches neither the countdown nor the posted flag, so a running display goes on with
  // an empty panel.
  EXPECT_EQ(frames(), 33u);
  EXPECT_EQ(flags(), 0x80u);
}

TEST_F(NoticeLinesTest, ModesThatAllowNotices) {
  struct Case {
    u32 mode, want;
  } cases[] = {{0, 1}, {8, 1}, {22, 1}, {1, 0}, {7, 0}, {9, 0}, {12, 0}, {20, 0}, {21, 0}, {23, 0}};
  for (const Case& c : cases) {
    psp_store_u32(LOBBY_OBJECT, c.mode);
    // A junk argument shows that the mode comes through the lobby object pointer and not from a0.
    reg(R_A0) = 0xBAD;
    call(ALLOWS);
    EXPECT_EQ(reg(R_V0), c.want) << c.mode;
  }
}

TEST_F(NoticeLinesTest, DisplayRunsFor150FramesInAllowingModes) {
  // Bit 0x4 is a bystander that must survive when the posted bit is taken out.
  psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0x80 | 0x4);
  update(12);  // a mode without notices: the post waits
  EXPECT_EQ(flags(), 0x84u);
  EXPECT_EQ(frames(), 0u);
  EXPECT_EQ(draws, 0u);

  // The same call loads 150, draws once and counts down, which leaves 149.
  update(8);
  EXPECT_EQ(flags(), 0x4u);
  EXPECT_EQ(frames(), 149u);
  // Only the first 149 of these draw; with the one above that makes 150, and the counter then
  // rests at 0 without wrapping.
  for (u32 f = 0; f < 200; ++f) update(22);
  EXPECT_EQ(draws, 150u);
  EXPECT_EQ(frames(), 0u);

  // A post during the display restarts it; a frame in another mode stops it.
  psp_store_u32(CONTEXT + 1536, 20);
  psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0x80);
  update(0);
  EXPECT_EQ(frames(), 149u);
  update(20);
  EXPECT_EQ(frames(), 0u);
  EXPECT_EQ(draws, 151u);
  // The counter is compared as signed, so this is -16. The posted flag was already consumed, so
  // nothing reloads it.
  psp_store_u32(CONTEXT + 1536, 0xFFFFFFF0);  // negative: nothing drawn
  update(0);
  EXPECT_EQ(draws, 151u);
}

class NoticeDrawTest : public NoticeLinesTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_OBJECT);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    // A different pattern in each of the five words shows whether the layout copy on the stack is
    // complete and in order.
    for (u32 w = 0; w < 20; w += 4) psp_store_u32(0x0893B400 + w, 0x11111111 * (w / 4 + 1));
    psp_store_u16(0x0893B400 + 12, 0xFFF8);        // x -8
    psp_store_u16(0x0893B400 + 14, 0x7FF0);        // y near the top of the signed range
    psp_store_u32(0x0893B400 + 16, 0x00010006);    // the whole word is the step
    // Maps message index m to id 0x300 + m, so index 2 should ask for text 0x302.
    for (u32 m = 0; m < 8; ++m) psp_store_u16(0x09B052C0 + 2 * m, 0x300 + m);
    fake_fn(TEXT_LINE_DRAW, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 255u);
      for (u32 w = 0; w < 20; w += 4) layout.push_back(psp_load_u32(reg(R_A1) + w));
    });
    fake_fn(SET_ATTR_PAIR, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      steps.push_back({1, reg(R_A1), reg(R_A2), 0});
    });
    fake_fn(PUT_WIDE_AT, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      steps.push_back({2, reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    fake_fn(LOBBY_MSG_TEXT, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_OBJECT);
      reg(R_V0) = 0x08AF0000 + reg(R_A1);
    });
    fake_fn(TEXT_PRINTF, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      steps.push_back({3, reg(R_A1), reg(R_A2), reg(R_A3)});
    });
  }
  std::vector<u32> layout;
  std::vector<Step> steps;
};

TEST_F(NoticeDrawTest, PanelAndUsedLinesAtTheirOwnRows) {
  for (u32 n = 0; n < 5; ++n) psp_store_u32(line(n) + 20, 0xFFFFFFFF);
  psp_store_u32(line(1) + 20, 2);
  psp_store_u32(line(4) + 20, 5);
  reg(R_A0) = CONTEXT;
  call(DRAW);
  EXPECT_EQ(layout.size(), 5u);
  EXPECT_EQ(layout[0], 0x11111111u);
  EXPECT_EQ(layout[4], 0x00010006u);
  // y = 0x7FF0 + 2 * i * 0x10006, cut to a signed halfword.
  const u32 y1 = 0x7FFC, y4 = 0xFFFF8020;
  EXPECT_EQ(steps, (std::vector<Step>{{1, 16, 14, 0},
                                      {2, 0xFFFFFFF8, y1, line(1)},
                                      {1, 14, 14, 0},
                                      {3, 0xFFFFFFF8, y1, 0x08AF0302},
                                      {1, 16, 14, 0},
                                      {2, 0xFFFFFFF8, y4, line(4)},
                                      {1, 14, 14, 0},
                                      {3, 0xFFFFFFF8, y4, 0x08AF0305}}));
}

}  // namespace
