// The screen fade: opacity steps of fades out and in, the end states, the drawn words and
// their linking, the skipped rectangle for a bad chain, reset, the colour starts and destroy.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

constexpr u32 FADE_START = 0x0884d754;
constexpr u32 FADE_START_BLACK = 0x0884d790;
constexpr u32 FADE_START_WHITE = 0x0884d7c8;
constexpr u32 FADE_FRAME = 0x0884d2f8;
constexpr u32 FADE_RESET = 0x0884d25c;
constexpr u32 FADE_DESTROY = 0x0884d804;
constexpr u32 LIST_PTR_GET = 0x088597fc;
constexpr u32 LIST_PTR_SET = 0x0885980c;
constexpr u32 CHAIN_APPEND = 0x088596c8;
constexpr u32 VEC3_BITS_NONZERO = 0x0890c3d8;
constexpr u32 NOOP_CALL = 0x08897298;

constexpr u32 FADE = 0x08A00000;
constexpr u32 GFX = 0x08B00000;
constexpr u32 LIST = GFX + 408;  // buffer 0

// The arguments of one append call: the address of the first word, the number of words and the
// chain.
struct Append {
  u32 words, count, chain;
};

class ScreenFadeTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x08a62c40, GFX);
    psp_store_u32(GFX + 0x80198, LIST);
    fake_fn(LIST_PTR_GET, [this] { reg(R_V0) = psp_load_u32(reg(R_A0) + 0x80198); });
    fake_fn(LIST_PTR_SET, [this] { psp_store_u32(reg(R_A0) + 0x80198, reg(R_A1)); });
    // Records the call instead of linking, so a test can check what was appended and in which
    // order.
    fake_fn(CHAIN_APPEND, [this] {
      EXPECT_EQ(reg(R_A0), GFX);
      appends.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
      reg(R_V0) = 1;
    });
    psp_store_u32(FADE + 32, 17);
  }
  // Fits the black and white starts, which take the direction in a2 and pass a parameter of 0. The
  // plain start reads a2 as its parameter and takes the direction in a3.
  void start(u32 routine, u32 length, u32 direction) {
    reg(R_A0) = FADE;
    reg(R_A1) = length;
    reg(R_A2) = direction;
    call(routine);
  }
  // Runs one step and returns the opacity it leaves, which stays unchanged when the fade is idle
  // or covered.
  u32 frame() {
    reg(R_A0) = FADE;
    call(FADE_FRAME);
    return psp_load_u8(FADE + 47);
  }
  // 0 is idle, 1 fading in, 2 fading out and 3 covered.
  u32 state() const { return psp_load_u32(FADE + 28); }
  std::vector<Append> appends;
};

TEST_F(ScreenFadeTest, OpacityStepsAndEndStates) {
  struct Case {
    u32 from, length, direction;
    std::vector<u32> opacities;
    u32 end_state;
  };
  // Each opacity is computed from the start level and truncated, so rounding does not build up.
  // From 100 over 4 frames to 255 the step is 38.75: 138.75 gives 138, 177.5 gives 177, 216.25
  // gives 216, and the last frame lands on 255. An end at 0 goes idle; any other opacity ends
  // covered.
  const Case CASES[] = {
      {0, 16, 1, {15, 31, 47, 63, 79, 95, 111, 127, 143, 159, 175, 191, 207, 223, 239, 255}, 3},
      {255, 16, 0, {239, 223, 207, 191, 175, 159, 143, 127, 111, 95, 79, 63, 47, 31, 15, 0}, 0},
      {100, 4, 1, {138, 177, 216, 255}, 3},
      {100, 3, 2, {66, 33, 0}, 0},  // any direction but 1 fades in
      {0, 1, 1, {255}, 3},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.from << " over " << c.length);
    // The start copies the opacity on screen as its start level, so this must be written first.
    psp_store_u8(FADE + 47, c.from);
    start(FADE_START_BLACK, c.length, c.direction);
    std::vector<u32> seen;
    for (u32 i = 0; i < c.length; ++i) seen.push_back(frame());
    EXPECT_EQ(seen, c.opacities);
    EXPECT_EQ(state(), c.end_state);
  }
}

TEST_F(ScreenFadeTest, ALengthOfZeroDividesByZeroAndEndsCovered) {
  // elapsed / 0 is infinity (or NaN when the colours meet), which converts to the invalid word:
  // the opacity's low byte is 0xFF in either direction and the fade ends covered.
  struct Case {
    u32 from, direction;
  };
  // The third case is the NaN one: start and target are both 0, and infinity times 0 is not a
  // number. In all three, elapsed 1 is already past length 0, so one frame ends the fade.
  const Case CASES[] = {{0, 1}, {255, 0}, {0, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.from << " direction " << c.direction);
    psp_store_u8(FADE + 47, c.from);
    start(FADE_START_BLACK, 0, c.direction);
    EXPECT_EQ(frame(), 0xFFu);
    EXPECT_EQ(state(), 3u);
  }
}

TEST_F(ScreenFadeTest, DrawsTheRectangleIntoItsChain) {
  psp_store_u8(FADE + 47, 0);
  start(FADE_START_WHITE, 2, 1);
  frame();
  ASSERT_EQ(appends.size(), 2u);
  EXPECT_EQ(appends[0].words, LIST);  // the state block
  EXPECT_EQ(appends[0].count, 8u);
  EXPECT_EQ(appends[0].chain, 17u);
  const u32 STATE[] = {0x23000000, 0xDE000000, 0x21000001, 0xDF000032, 0x22000000, 0xDBFF0003, 0x10000000, 0x08000000};
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u32(LIST + 4 * i), STATE[i]);
  // The state block took 8 words, so the vertices begin 32 bytes further on.
  const u32 v = LIST + 32;
  const u32 colour = (127u << 24) | 0xFFFFFF;  // alpha 127, white
  // The vertex address is split over two commands. Here v is 0x08B001B8: its top byte gives
  // 0x10080000 and its low 24 bits give 0x01B001B8.
  const u32 EXPECTED[] = {colour, 0, 0, colour, (272u << 16) | 480, 0,
                          0x1E000000, 0x50000001, 0x1280011C, 0x10000000 | ((v >> 8) & 0xFF0000),
                          0x01000000 | (v & 0xFFFFFF), 0x04060002, 0x10000000, 0x08000000};
  for (u32 i = 0; i < 14; ++i) EXPECT_EQ(psp_load_u32(v + 4 * i), EXPECTED[i]) << i;
  // The six vertex words take 24 bytes and are reached through the address in the commands, so
  // they must not be linked as commands themselves.
  EXPECT_EQ(appends[1].words, v + 24);  // only the commands are linked
  EXPECT_EQ(appends[1].count, 8u);
  // All 14 words, 56 bytes, are used up, although only 8 of them were linked.
  EXPECT_EQ(psp_load_u32(GFX + 0x80198), v + 56);
  // The second frame reaches 255 and turns covered, the third only redraws. Each frame appends
  // twice, which makes 6 in all.
  frame();
  frame();  // covered: drawn every frame at 255
  EXPECT_EQ(appends.size(), 6u);
  EXPECT_EQ(state(), 3u);
}

TEST_F(ScreenFadeTest, BadChainSkipsTheRectangleButLinksTheStateBlock) {
  // 20 is the first chain number the rectangle check refuses. The state block is appended before
  // that check, so one append still happens.
  psp_store_u32(FADE + 32, 20);
  start(FADE_START_BLACK, 4, 1);
  frame();
  ASSERT_EQ(appends.size(), 1u);
  EXPECT_EQ(appends[0].count, 8u);
  psp_store_u32(FADE + 28, 0);  // idle: nothing at all
  frame();
  EXPECT_EQ(appends.size(), 1u);
}

TEST_F(ScreenFadeTest, ColourStartsRestartFromTheCurrentOpacity) {
  psp_store_u8(FADE + 47, 0);
  start(FADE_START_BLACK, 4, 1);
  frame();
  frame();  // 127
  // The new fade in takes 127 as its start level, so the opacity does not jump when a fade is
  // interrupted.
  start(FADE_START_WHITE, 2, 0);
  EXPECT_EQ(psp_load_u8(FADE + 44), 255u);
  EXPECT_EQ(psp_load_u8(FADE + 42), 127u);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(frame(), 63u);  // trunc(127 - 0.5 * 127)
}

TEST_F(ScreenFadeTest, StartKeepsItsParameterAndResetInstallsDefaults) {
  reg(R_A0) = FADE;
  // Both values are wider than their fields: the length keeps the low 16 bits, 0x30, and the
  // parameter the low 8, 0xFF.
  reg(R_A1) = 0x10030;
  reg(R_A2) = 0x1FF;
  reg(R_A3) = 1;
  call(FADE_START);
  EXPECT_EQ(psp_load_u16(FADE + 36), 0x30u);
  EXPECT_EQ(psp_load_u8(FADE + 40), 0xFFu);
  EXPECT_EQ(psp_load_u8(FADE + 41), 255u);
  EXPECT_EQ(state(), 2u);

  for (u32 i = 0; i < 3; ++i) psp_store_u32(0x089797f8 + 4 * i, 0x100 + i);
  // Testing the first word is enough here, as 0x100 is non-zero and the record gets installed.
  fake_fn(VEC3_BITS_NONZERO, [this] { reg(R_V0) = psp_load_u32(reg(R_A0)) != 0; });
  pattern_fill(FADE + 32, 16);  // every default the reset writes must show over a leftover
  // The default at +41 is 255, so a leftover of 7 proves that the reset writes it.
  psp_store_u8(FADE + 41, 7);
  reg(R_A0) = FADE;
  call(FADE_RESET);
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(psp_load_u32(FADE + 32), 17u);
  EXPECT_EQ(psp_load_u16(FADE + 36), 0u);
  EXPECT_EQ(psp_load_u16(FADE + 38), 0u);
  EXPECT_EQ(psp_load_u8(FADE + 40), 0u);
  EXPECT_EQ(psp_load_u8(FADE + 41), 255u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u8(FADE + 44 + i), 0u) << i;
  EXPECT_EQ(psp_load_u8(FADE + 47), 0u);
  EXPECT_EQ(psp_load_u32(FADE + 4), 0x100u);
  EXPECT_EQ(psp_load_u32(FADE + 12), 0x102u);
}

TEST_F(ScreenFadeTest, Destroy) {
  fake_fn(NOOP_CALL, [] {});
  psp_store_u32(0x089cc01c, FADE);
  // A null fade returns before anything is stored: the global pointer keeps its value and the hook
  // does not run, even with the flag at 1.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(FADE_DESTROY);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(0x089cc01c), FADE);
  reg(R_A0) = FADE;
  reg(R_A1) = 1;
  call(FADE_DESTROY);
  EXPECT_EQ(reg(R_V0), FADE);
  // The global is cleared, so it no longer points at the destroyed fade.
  EXPECT_EQ(psp_load_u32(0x089cc01c), 0u);
  EXPECT_EQ(psp_load_u32(FADE), 0x089bab98u);
  EXPECT_EQ(calls(NOOP_CALL), 1u);
}

}  // namespace
