// The gradient title bar (alphas by style and frame, the end cap, the GE block and its chain
// link), the threshold sprite and the action-pair test through the game's jump table.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/menu_context.h"

namespace {

constexpr u32 TITLE_BAR = 0x08838b08;
constexpr u32 IF_AT_LEAST = 0x08838e0c;
constexpr u32 PAIR_TEST = 0x08838ab4;

// Guest addresses of the functions the bodies call; SetUp and the threshold test put fakes there,
// so no real drawing or list code runs.
constexpr u32 SPRITE_DRAW = 0x0882a9dc;
constexpr u32 SPRITE_STACKIDX = 0x0882c11c;
constexpr u32 SPRITE_TINTED = 0x0882c7b4;
constexpr u32 LIST_PTR_GET = 0x088597fc;
constexpr u32 CHAIN_APPEND = 0x088596c8;
constexpr u32 LIST_PTR_SET = 0x0885980c;

constexpr u32 CONTEXT = 0x08A80000;
constexpr u32 WORK_AREA = 0x08C00000;
constexpr u32 GRAPHICS = 0x08B90000;
constexpr u32 LIST = 0x08BA0100;

// The bar tests run the real body against fakes that check the context or graphics pointer and
// record the other arguments. The GE block itself is written to guest memory at LIST, where word()
// reads it back.
class SharedUiTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(GRAPHICS_SYSTEM_PTR, GRAPHICS);
    psp_store_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER, 11);
    // The list pointer is fixed, so each bar writes its block at the same address.
    fake_fn(LIST_PTR_GET, [this] {
      EXPECT_EQ(reg(R_A0), GRAPHICS);
      reg(R_V0) = LIST;
    });
    fake_fn(CHAIN_APPEND, [this] {
      EXPECT_EQ(reg(R_A0), GRAPHICS);
      append = {reg(R_A1), reg(R_A2), reg(R_A3)};
    });
    fake_fn(LIST_PTR_SET, [this] {
      EXPECT_EQ(reg(R_A0), GRAPHICS);
      list_end = reg(R_A1);
    });
    // Both cap routines share one recorder, with the function address first in the row. The third
    // stack word is read only for the tinted draw, because the other path never stores it.
    for (const u32 fn : {SPRITE_STACKIDX, SPRITE_TINTED}) {
      fake_fn(fn, [this, fn] {
        EXPECT_EQ(reg(R_A0), CONTEXT);
        // Stack word k is where the callee reads it: at its caller's sp + 4k.
        const u32 sp = reg(R_SP);
        caps.push_back({fn, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                        psp_load_u32(sp + 0), psp_load_u32(sp + 4),
                        fn == SPRITE_TINTED ? psp_load_u32(sp + 8) : 0});
        // bar() zeroes the block beforehand, so a nonzero first word here would mean the vertices
        // were written before the cap was drawn.
        EXPECT_EQ(psp_load_u32(LIST), 0u) << "the cap comes before the bar's block";
      });
    }
  }
  // Clears the last run's records first, since styles with bit 0x80 set push no cap and a stale
  // row would pass for a new one.
  void bar(u32 x, u32 y, u32 w, u32 h, u32 colour, u32 style, u32 frame) {
    caps.clear();
    append.clear();
    for (u32 i = 0; i < 20; ++i) psp_store_u32(LIST + 4 * i, 0);
    psp_store_u32(WORK_AREA + WORK_AREA_FRAME_COUNTER, frame);
    reg(R_A0) = CONTEXT;
    reg(R_A1) = x;
    reg(R_A2) = y;
    reg(R_A3) = w;
    reg(R_T0) = h;
    reg(R_T1) = colour;
    reg(R_T2) = style;
    call(TITLE_BAR);
  }
  // Vertices take three words each, so the colours are words 0, 3, 6 and 9; the commands are words
  // 12 to 19.
  u32 word(u32 i) const { return psp_load_u32(LIST + 4 * i); }
  std::vector<std::vector<u32>> caps;
  std::vector<u32> append;
  u32 list_end = 0;
};

TEST_F(SharedUiTest, TitleBarAlphasByStyleAndFrame) {
  // The pulse repeats every 64 frames. Frame 8 is an eighth of a turn: 16 * 0.707 = 11.3, cut to
  // 11, so 224 and 96 become 235 and 107. Frame 56 gives -11.3, cut towards zero to -11, hence 213
  // and 85. Any low style bits beside 0x80 swap the two ends.
  struct Case {
    u32 style, frame, left, right;
  } cases[] = {
      {0x80, 0, 224, 96},  {0x80, 64, 224, 96}, {0x80, 32, 224, 96}, {0x80, 8, 235, 107},
      {0x80, 56, 213, 85}, {0x81, 8, 107, 235}, {0xFF, 56, 85, 213}, {0x180, 8, 235, 107},
      {0, 8, 229, 229},    {5, 56, 229, 229},
  };
  for (const Case& c : cases) {
    // The colour's top byte is dropped and red and blue change places: 0xAA1D3905 becomes 0x05391D
    // under the alpha.
    bar(0, 16, 100, 16, 0xAA1D3905, c.style, c.frame);
    const u32 bgr = 0x05391D;
    EXPECT_EQ(word(0), (c.left << 24) | bgr) << c.style << " " << c.frame;
    EXPECT_EQ(word(3), word(0));
    EXPECT_EQ(word(6), (c.right << 24) | bgr) << c.style << " " << c.frame;
    EXPECT_EQ(word(9), word(6));
    EXPECT_EQ(caps.empty(), (c.style & 0x80) != 0) << c.style;
  }
}

TEST_F(SharedUiTest, TitleBarBlockAndChain) {
  bar(0xFFFF0010 - 0x30, 0x7FFF, 0x10064, 0x0010, 0x123456, 0x80, 0);  // x -32, w 100
  // The right edge is -32 + 100 = 68, or 0x44, and the bottom 0x7FFF + 0x10 = 0x800F, which must
  // still pack into the upper 16 bits.
  const u32 x = 0xFFE0, right = 0x0044, top = 0x7FFF, bottom = 0x800F;
  const u32 want[20] = {word(0), (top << 16) | x,     0, word(0), (bottom << 16) | x,     0,
                        word(6), (top << 16) | right, 0, word(6), (bottom << 16) | right, 0,
                        0x10080000, 0x01BA0100, 0x1E000000, 0x50000001, 0x1280011C, 0x04040004,
                        0x10000000, 0x08000000};
  for (u32 i = 0; i < 20; ++i) EXPECT_EQ(word(i), want[i]) << i;
  // The chain gets the commands only: they start after four 12-byte vertices, number 8 words and
  // go to layer 11 from SetUp.
  EXPECT_EQ(append, (std::vector<u32>{LIST + 48, 8, 11}));
  EXPECT_EQ(list_end, LIST + 80);
}

TEST_F(SharedUiTest, TitleBarEndCap) {
  // Style 0 puts the cap at the right end, 10 + 100 = 110. The height 0xFFF0 arrives
  // sign-extended, while y is cut to 16 bits.
  bar(10, 0x10016, 100, 0xFFF0, 0, 0, 0);
  EXPECT_EQ(caps, (std::vector<std::vector<u32>>{
                      {SPRITE_STACKIDX, 110, 0x16, 32, 0xFFFFFFF0, 255, 255, 255, 229, 259, 0}}));
  // Other styles below 0x80 put it left of the bar: 10 - 32 = -22, passed as 0xFFEA.
  bar(10, 0x16, 100, 16, 0, 5, 0);
  EXPECT_EQ(caps, (std::vector<std::vector<u32>>{
                      {SPRITE_TINTED, 0xFFEA, 0x16, 32, 16, 255, 255, 255, 229, 259, 1}}));
  bar(10, 0x16, 100, 16, 0, 0x17F, 0);  // only the low byte is the style
  EXPECT_EQ(caps[0][0], SPRITE_TINTED);
}

// The cap's alpha, sprite and orientation are the callee's first stack words, whatever the stack
// below the caller held before: with them a few words up, the cap drew sprite 0 (an empty
// texture slot whose palette the GE then read from address 0).
TEST_F(SharedUiTest, TitleBarEndCapStacksItsWordsFirst) {
  const u32 sp = reg(R_SP);
  for (const u32 style : {0u, 1u}) {
    // Fills 256 bytes, more than the bar's 64-byte frame, so a stack word left unwritten shows the
    // pattern.
    for (u32 k = 1; k <= 64; ++k) psp_store_u32(sp - 4 * k, 0xA5A5A5A5);
    bar(10, 0x16, 100, 16, 0, style, 0);
    ASSERT_EQ(caps.size(), 1u) << style;
    EXPECT_EQ(caps[0][8], 229u) << style;
    EXPECT_EQ(caps[0][9], 259u) << style;
    EXPECT_EQ(caps[0][10], style == 0 ? 0u : 1u) << style;
  }
}

TEST_F(SharedUiTest, SpriteOnceTheValueReachesTheThreshold) {
  callee_words drawn;
  fake_logged(SPRITE_DRAW);
  drawn.bind(call_log, SPRITE_DRAW, 4);
  // The compare is signed: 0xFFFFFFFF counts as -1 and 0x80000000 as the lowest value, so neither
  // draws, though an unsigned compare would draw both.
  struct Case {
    u32 value, threshold;
    bool drawn;
  } cases[] = {{0xFFFFFFFF, 0, false}, {20, 20, true}, {19, 20, false}, {40, 20, true}, {0x80000000, 0x7FFFFFFF, false}};
  for (const Case& c : cases) {
    drawn.clear();
    reg(R_A0) = CONTEXT;
    reg(R_A1) = 16;
    reg(R_A2) = 0xFFFF;
    // Only the low half of the sprite argument, 0x35, may reach the draw.
    reg(R_A3) = 0x12340035;
    reg(R_T0) = c.value;
    reg(R_T1) = c.threshold;
    call(IF_AT_LEAST);
    if (c.drawn)
      EXPECT_EQ(drawn, (std::vector<std::vector<u32>>{{CONTEXT, 16, 0xFFFF, 0x35}})) << c.value;
    else
      EXPECT_TRUE(drawn.empty()) << c.value;
  }
}

TEST_F(SharedUiTest, ActionPairThroughTheTable) {
  // Second bytes 15 to 27: the odd ones are in the set.
  for (u32 v = 15; v < 28; ++v) psp_store_u32(0x089310F0 + 4 * (v - 15), (v & 1) ? 0x08838af4 : 0x08838afc);
  psp_store_u32(0x089310F0 - 4, 0x08838af4);  // the words around the table are never read
  psp_store_u32(0x089310F0 + 52, 0x08838af4);
  // Only low bytes count: 0x100 acts as 0, and 0x113 as 19, an odd entry. Second byte 14 wraps
  // below zero to a huge unsigned index, so the one bound check rejects it as it does 28.
  struct Case {
    u32 first, second, want;
  } cases[] = {{0, 15, 1}, {0, 16, 0}, {0, 27, 1}, {0x100, 17, 1}, {0, 0x113, 1},
               {1, 15, 0}, {0, 14, 0},  {0, 28, 0}, {0, 0, 0},       {0xFF, 17, 0}};
  for (const Case& c : cases) {
    reg(R_A0) = 0xBAD;
    reg(R_A1) = c.first;
    reg(R_A2) = c.second;
    // Seeds the result with neither 0 nor 1, so a path that forgot to set it would fail.
    reg(R_V0) = 0x77;
    call(PAIR_TEST);
    EXPECT_EQ(reg(R_V0), c.want) << c.first << " " << c.second;
  }
}

}  // namespace
