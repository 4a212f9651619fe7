// The mark history: pushing, emptying, the slide timer and its guards; the resting chips and the
// sliding layout with the fading oldest chip and the popping newest one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Guest addresses for the two records. SetUp stores CHAR at CTX + 1328, which is where the update
// routine loads its character pointer from.
constexpr u32 CTX = 0x08A00000, CHAR = 0x08A60000;

// Runs the real update and draw routines over guest memory, with the four sprite routines replaced
// by fakes. Each fake appends one line of text to the log, so comparing logs checks the arguments
// and the order of the calls together.
class MarkHistoryTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(CTX + 1328, CHAR);
    // Kind 8 is the one kind the update accepts. The draw routine does not look at it.
    psp_store_u8(CHAR + 488, 8);
    // Builds a fake that prints the listed registers as signed numbers and then the words at the
    // stack pointer, for example "rgb 150 40 12 16 1 16 32 375" for the first resting chip.
    const auto logged = [this](const char* name, std::vector<int> regs, u32 stack_words) {
      return [this, name, regs, stack_words] {
        EXPECT_EQ(reg(R_A0), CTX);
        EXPECT_EQ(reg(R_SP), STACK_TOP - 48);  // the drawing routine's frame
        std::string s = name;
        for (int r : regs) s += " " + std::to_string(static_cast<s32>(reg(r)));
        for (u32 i = 0; i < stack_words; ++i) s += " " + std::to_string(psp_load_u32(reg(R_SP) + 4 * i));
        log.push_back(s);
      };
    };
    fake_fn(eb::ui_sprite_draw::address, logged("sprite", {R_A1, R_A2, R_A3}, 0));
    fake_fn(eb::ui_sprite_draw_at::address, logged("at", {R_A1, R_A2, R_A3, R_T0, R_T1}, 0));
    fake_fn(eb::ui_sprite_draw_rgb::address, logged("rgb", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}, 1));
    // This call takes two stack words, alpha and then sprite, where the plain rgb call takes just
    // the sprite.
    fake_fn(eb::ui_sprite_draw_rgb_stackidx::address,
            logged("fade", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}, 2));
    const s16 ys[5] = {40, 50, 30, 70, -10};
    // The fifth height is negative, so the sliding layout gives wrong results if the halfword is
    // not sign-extended on loading.
    for (u32 i = 0; i < 5; ++i) psp_store_u16(0x0893ACD0 + 2 * i, static_cast<u16>(ys[i]));
    // Mark m gets the colour bytes m, 16m and 32m. The range stops at 7 because 8 x 32 no longer
    // fits in a byte.
    for (u32 m = 1; m < 8; ++m) psp_store_u32(0x0893ACE0 + 4 * m, m | (m * 16) << 8 | (m * 32) << 16);
  }
  void update() {
    reg(R_A0) = CTX;
    call(eb::hud_mark_history_update::address);
  }
  void draw() {
    reg(R_A0) = CTX;
    call(eb::hud_mark_history_draw::address);
  }
  std::vector<u32> history() {
    std::vector<u32> h;
    for (u32 i = 0; i < 5; ++i) h.push_back(psp_load_u8(CTX + 4518 + i));
    return h;
  }
  static std::string colour(u32 m) {
    return std::to_string(m) + " " + std::to_string(m * 16) + " " + std::to_string(m * 32);
  }

  std::vector<std::string> log;
};

TEST_F(MarkHistoryTest, NewMarksPushAndTheTimerCountsDown) {
  psp_store_u8(CHAR + 4354, 1);
  psp_store_u8(CHAR + 4355, 3);
  update();
  EXPECT_EQ(history(), (std::vector<u32>{3, 0, 0, 0, 0}));
  // The push sets the timer to 7 and the same update already counts it down once, so 6 is what
  // remains.
  EXPECT_EQ(psp_load_u8(CTX + 4517), 6u);
  EXPECT_EQ(psp_load_u8(CTX + 4516), 1u);
  update();
  EXPECT_EQ(psp_load_u8(CTX + 4517), 5u);
  // The same value again with a new counter still pushes.
  for (u32 n = 2; n < 8; ++n) {
    psp_store_u8(CHAR + 4354, n);
    psp_store_u8(CHAR + 4355, n == 2 ? 3 : n);
    update();
  }
  // Seven pushes (3, 3, 3, 4, 5, 6, 7) have gone through five slots, so the two oldest have
  // dropped off the end.
  EXPECT_EQ(history(), (std::vector<u32>{7, 6, 5, 4, 3}));
  // Six updates bring the timer from 6 to 0. The other two show that it stays there instead of
  // wrapping to 255.
  for (u32 f = 0; f < 8; ++f) update();
  EXPECT_EQ(psp_load_u8(CTX + 4517), 0u);
  EXPECT_EQ(history(), (std::vector<u32>{7, 6, 5, 4, 3}));
}

TEST_F(MarkHistoryTest, GuardsAndEmptying) {
  const u8 stored[6] = {4, 2, 1, 2, 3, 4};
  struct Case {
    u32 hide, kind, counter, latest;
    bool untouched;
  };
  // In order: the hide bit alone stops the update; every other low bit is set but the kind is
  // wrong; the latest mark is 0, which empties the history.
  const Case cases[] = {{0x10, 8, 9, 5, true}, {0xFFEF, 7, 9, 5, false}, {0, 8, 9, 0, false}};
  for (const Case& c : cases) {
    for (u32 i = 0; i < 6; ++i) psp_store_u8(CTX + 4517 + i, stored[i]);
    psp_store_u8(CTX + 4523, 0x5A);  // the next field is not the history's
    psp_store_u8(CTX + 4516, 1);
    psp_store_u32(CTX + 4500, c.hide);
    psp_store_u8(CHAR + 488, c.kind);
    psp_store_u8(CHAR + 4354, c.counter);
    psp_store_u8(CHAR + 4355, c.latest);
    update();
    if (c.untouched || c.kind != 8) {
      EXPECT_EQ(psp_load_u8(CTX + 4516), 1u);
      for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u8(CTX + 4517 + i), stored[i]);
    } else {
      // Emptying also takes over the counter, so a later mark is pushed only once the counter
      // moves on from 9.
      EXPECT_EQ(psp_load_u8(CTX + 4516), 9u);
      for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u8(CTX + 4517 + i), 0u);
    }
    EXPECT_EQ(psp_load_u8(CTX + 4523), 0x5Au);
  }
}

TEST_F(MarkHistoryTest, RestingChipsStopAtTheFirstEmptyAndShowFourAtMost) {
  const std::vector<std::string> panel = {"at 118 30 128 16 376", "sprite 120 30 377"};
  psp_store_u8(CTX + 4517, 0);
  const u8 full[5] = {1, 2, 3, 4, 5};
  for (u32 i = 0; i < 5; ++i) psp_store_u8(CTX + 4518 + i, full[i]);
  draw();
  std::vector<std::string> expect = panel;
  const u32 ys[4] = {40, 50, 30, 70};
  for (u32 i = 0; i < 4; ++i)
    expect.push_back("rgb " + std::to_string(150 + 24 * i) + " " + std::to_string(ys[i]) + " 12 16 " +
                     colour(i + 1) + " 375");
  EXPECT_EQ(log, expect);
  log.clear();
  // Clears the mark at index 2, which ends the row even though the marks behind it are still set.
  psp_store_u8(CTX + 4520, 0);
  draw();
  // Keeps the two panel sprites and the first two chips.
  expect.resize(4);
  EXPECT_EQ(log, expect);
}

TEST_F(MarkHistoryTest, SlidingLayoutFadesTheOldestAndPopsTheNewest) {
  const u8 marks[5] = {1, 2, 3, 4, 5};
  for (u32 i = 0; i < 5; ++i) psp_store_u8(CTX + 4518 + i, marks[i]);
  struct Case {
    // x0 is 150 - 24t/7 with the quotient truncated: t = 6 gives 150 - 20 = 130.
    u32 t, x0;
    std::vector<s32> ys;  // chips 1-4
    // Alpha is 255t/7 truncated, 218 at t = 6. The size is 12 x 16 times 1 + 0.3125(t - 3), and
    // stays 12 x 16 for t up to 3; t = 4 gives 15.75 x 21, cut to 15 x 21.
    u32 alpha, w, h;
  };
  // y(i) = Y[i] + trunc((Y[i-1] - Y[i]) x t / 7) with Y = 40, 50, 30, 70, -10.
  const Case cases[] = {
      {6, 130, {50 - 8, 30 + 17, 70 - 34, -10 + 68}, 218, 23, 31},
      {4, 137, {50 - 5, 30 + 11, 70 - 22, -10 + 45}, 145, 15, 21},
      {3, 140, {50 - 4, 30 + 8, 70 - 17, -10 + 34}, 109, 12, 16},
      {1, 147, {50 - 1, 30 + 2, 70 - 5, -10 + 11}, 36, 12, 16},
      {7, 126, {40, 50, 30, 70}, 255, 27, 36},
  };
  for (const Case& c : cases) {
    log.clear();
    psp_store_u8(CTX + 4517, c.t);
    draw();
    // Two panel sprites, four sliding chips and the newest chip, which is drawn last.
    ASSERT_EQ(log.size(), 7u) << c.t;
    for (u32 i = 1; i <= 4; ++i) {
      EXPECT_EQ(log[1 + i], "fade " + std::to_string(c.x0 + 24 * i) + " " + std::to_string(c.ys[i - 1]) +
                                " 12 16 " + colour(i + 1) + " " + std::to_string(i < 4 ? 255 : c.alpha) + " 375")
          << c.t << " chip " << i;
    }
    // The newest chip grows around a fixed centre at x 156 and 8 below its resting y, so its
    // corner moves out by half its size.
    EXPECT_EQ(log[6], "rgb " + std::to_string(156 - (c.w >> 1)) + " " + std::to_string(40 - (c.h >> 1) + 8) + " " +
                          std::to_string(c.w) + " " + std::to_string(c.h) + " " + colour(1) + " 375")
        << c.t;
  }
  // An empty slot ends the sliding chips; the newest is still drawn.
  log.clear();
  psp_store_u8(CTX + 4517, 6);
  psp_store_u8(CTX + 4520, 0);
  draw();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2].rfind("fade 154 42 ", 0), 0u);
  EXPECT_EQ(log[3].rfind("rgb 145 33 23 31 ", 0), 0u);
}

}  // namespace
