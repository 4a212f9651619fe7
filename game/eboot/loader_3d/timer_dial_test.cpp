// The timer dial: its hide bit, the face's steady, slow and fast tints, and the hands' steps with
// the 16-bit wrap and division toward zero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Calls hud_timer_dial_draw with its value source and both drawing functions faked, so a visible
// dial leaves three log entries: face, limit hand, elapsed hand. The hand function itself is not
// faked, which lets the angle arithmetic run for real. Tests set remaining and limit, then call
// draw() with a frame number that fixes the pulse phase.
constexpr u32 CTX = 0x08A00000, WA = 0x08000000, SRC = 0x08A78000;

class TimerDialTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x08A631A0, WA);
    psp_store_u32(0x08A62C7C, SRC);
    // Reads the members at call time, so a test can change them between draws.
    fake_fn(eb::obj_or_linked_word16::address, [this] {
      EXPECT_EQ(reg(R_A0), SRC);
      reg(R_V0) = reg(R_A1) == 0 ? remaining : limit;
    });
    fake_fn(eb::ui_sprite_draw_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      log.push_back("face " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)) + " " + std::to_string(reg(R_T1)) +
                    " " + std::to_string(reg(R_T2)) + " " + std::to_string(reg(R_T3)));
    });
    fake_fn(eb::ui_rotated_quad_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      EXPECT_EQ(reg(R_A1), 35u);
      EXPECT_EQ(reg(R_A2), 33u);
      EXPECT_EQ(reg(R_A3), 5u);
      EXPECT_EQ(reg(R_T0), 16u);
      EXPECT_EQ(reg(R_T1), 9u);
      EXPECT_EQ(reg(R_T2), 18u);
      // The quad's last two arguments are passed on the stack, alpha at sp and the image at sp +
      // 4.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 255u);
      log.push_back("hand " + std::to_string(static_cast<s32>(reg(R_T3))) + " " +
                    std::to_string(psp_load_u32(reg(R_SP) + 4)));
    });
  }
  void draw(u32 frame) {
    psp_store_u32(WA + 0xF7A554, frame);
    reg(R_A0) = CTX;
    call(eb::hud_timer_dial_draw::address);
  }

  std::vector<std::string> log;
  u32 remaining = 0, limit = 0;
};

TEST_F(TimerDialTest, FaceTintByRemainingValue) {
  struct Case {
    u32 remaining, frame, tint;
  };
  // Both pulses repeat every 32 frames, so 0x104 acts as frame 4: an eighth of a turn, 192 +
  // trunc(60 * 0.707) = 234. In the fast range frame 2 is already an eighth: 128 + 84 = 212. The
  // comparison is signed, so 0xFFFFFFFF counts as -1 and pulses fast.
  const Case cases[] = {
      {9001, 4, 255},   {0x7FFFFFFF, 0, 255}, {9000, 0, 192},  {9000, 4, 234},  {1801, 0x104, 234},
      {9000, 20, 150},  {1800, 0, 128},       {1800, 2, 212},  {1800, 10, 44},  {0, 0x22, 212},
      {0xFFFFFFFF, 10, 44}, {0x80000000, 0x20, 128},
  };
  for (const Case& c : cases) {
    log.clear();
    remaining = c.remaining;
    limit = 20000;
    draw(c.frame);
    ASSERT_EQ(log.size(), 3u);
    const std::string t = std::to_string(c.tint);
    EXPECT_EQ(log[0], "face 8 8 255 " + t + " " + t + " 0 0") << c.remaining << " " << c.frame;
    EXPECT_EQ(psp_load_u32(CTX + 1368), c.remaining);
    EXPECT_EQ(psp_load_u32(CTX + 1372), 20000u);
  }
}

TEST_F(TimerDialTest, HandsStepByTwelfthsOfATurn) {
  struct Case {
    u32 limit, remaining;
    s32 limit_angle, elapsed_angle;
  };
  // An angle is value / 1800 / 5 * 5461, cut to signed 16 bits. 8999 gives 4 / 5 = 0 and 9000
  // gives one step; 108000 gives twelve steps, 65532, which reads as -4. With 9000 and 20000 the
  // elapsed value would be negative and is held at 0.
  const Case cases[] = {
      {8999, 0, 0, 0},            {9000, 0, 5461, 5461},         {108000, 0, -4, -4},
      {18000, 9000, 10922, 5461}, {9000, 20000, 5461, 0},
      {0xFFFFDCD9, 0xFFFF0000, 0, 32766},       // -8999 goes toward zero; 56,537 elapsed
      {0xFFFFDCD8, 0x80000000, -5461, -14000},  // the elapsed value wraps to 2,147,474,648
      {45000, 44999, 27305, 0},   {10000, 10000, 5461, 0},
  };
  for (const Case& c : cases) {
    log.clear();
    limit = c.limit;
    remaining = c.remaining;
    draw(0);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1], "hand " + std::to_string(c.limit_angle) + " 2") << c.limit << " " << c.remaining;
    EXPECT_EQ(log[2], "hand " + std::to_string(c.elapsed_angle) + " 1") << c.limit << " " << c.remaining;
  }
}

TEST_F(TimerDialTest, HiddenDialKeepsItsValues) {
  // Every bit is set first, then all but bit 0, proving that bit 0 alone hides the dial. The
  // hidden draw must return before fetching, so 11 and 22 survive.
  psp_store_u32(CTX + 4500, 0xFFFFFFFF);
  psp_store_u32(CTX + 1368, 11);
  psp_store_u32(CTX + 1372, 22);
  remaining = 5;
  limit = 6;
  draw(0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(calls(eb::obj_or_linked_word16::address), 0u);
  EXPECT_EQ(psp_load_u32(CTX + 1368), 11u);
  EXPECT_EQ(psp_load_u32(CTX + 1372), 22u);
  psp_store_u32(CTX + 4500, 0xFFFFFFFE);
  draw(0);
  EXPECT_EQ(log.size(), 3u);
}

}  // namespace
