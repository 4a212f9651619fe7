// The pause page (open refused in network play or a special mode, left only on CROSS/CIRCLE/
// START without a lock), the banner's slide over five steps and its drawing, and the confirm
// page's open, update chain and drawing.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

// Runs the pause, banner and confirm routines at their guest addresses and checks what they leave
// in v0, in the context's bytes and in the arguments of the routines they call, which are replaced
// by fakes. The fixture plants the global pointers, a test writes the context fields it needs, and
// run() passes the context in a0 and the buttons in a1. Context fields tie the routines together:
// the byte at +4523 that pause open sets is the request the banner step reads, and the step at
// +4524 decides where the banner is drawn.
constexpr u32 PAUSE_OPEN = 0x08849300;
constexpr u32 PAUSE_UPDATE = 0x088493a4;
constexpr u32 BANNER_STEP = 0x08849404;
constexpr u32 BANNER_DRAW = 0x08849478;
constexpr u32 CONFIRM_OPEN = 0x08849b6c;
constexpr u32 CONFIRM_UPDATE = 0x08849bcc;
constexpr u32 CONFIRM_DRAW = 0x08849cac;

constexpr u32 KIND_SWITCH = 0x0884fa5c;
constexpr u32 PAUSE_ENTER = 0x088567c8;
constexpr u32 PAUSE_LEAVE = 0x0885683c;
constexpr u32 PAUSED_TEST = 0x088567b4;
constexpr u32 BOX = 0x0882dca0;
constexpr u32 ATTR_PAIR = 0x08890de8;
constexpr u32 CENTRED = 0x08853004;
constexpr u32 PRINTF_ATTR = 0x088915b0;
constexpr u32 LATCH = 0x0881c520;
constexpr u32 SWITCH_TO_7 = 0x0886a054;
constexpr u32 SOUND = 0x08883988;
constexpr u32 LINE = 0x0882fc50;
constexpr u32 TABLE0 = 0x0885151c;
constexpr u32 PRINTF_LAYOUT = 0x088920a8;
constexpr u32 LOOKUP = 0x09a63198;

constexpr u32 CTX = 0x08A00000;
constexpr u32 GS = 0x08A20000;
// Base for a large offset: WA + 0xF7A57C is 0x08F7A57C, well clear of the other regions placed
// here.
constexpr u32 WA = 0x08000000;
constexpr u32 TS = 0x08A50000;
constexpr u32 PLAYER = 0x08A58000;

// gtest builds a fresh fixture per test, so counters and fake answers start from their defaults,
// but a test that loops over cases must reset the ones it compares.
class MenuPagesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x08A631A0, WA);
    psp_store_u32(0x08A631A8, TS);
    psp_store_u32(0x08A62C7C, PLAYER);
    psp_store_u32(0x08A62D8C, 0x08A40000);
    psp_store_u32(0x09A44C5C, 0x08A70000);
    // Pause open, confirm open and confirm update share this answer, so a test sets kind before
    // each run that depends on it.
    fake_fn(KIND_SWITCH, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = kind;
    });
    fake_fn(PAUSE_ENTER, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      ++entered;
    });
    fake_fn(PAUSE_LEAVE, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      ++left;
    });
    // Counts its calls as well as answering, because the banner step must not ask at all unless a
    // slide-in is requested.
    fake_fn(PAUSED_TEST, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      ++tested;
      reg(R_V0) = paused;
    });
  }
  u32 run(u32 function, u32 buttons = 0) {
    reg(R_A0) = CTX;
    reg(R_A1) = buttons;
    call(function);
    return reg(R_V0);
  }
  u32 kind = 0, paused = 1, entered = 0, left = 0, tested = 0;
};

// In the fourth case enter runs but the paused answer is 0, so the open still fails and the banner
// stays off. The first two cases fail without entering.
TEST_F(MenuPagesTest, PauseOpen) {
  struct Case {
    u32 network, kind, paused, result, enters, banner;
  };
  const Case cases[] = {
      {1, 0, 1, 0xFFFFFFFF, 0, 0}, {0, 0x102, 1, 0xFFFFFFFF, 0, 0}, {0, 0x100, 1, 0, 1, 1},
      {0, 0, 0, 0xFFFFFFFF, 1, 0}, {0, 0, 0x101, 0, 1, 1},
  };
  for (const Case& c : cases) {
    entered = 0;
    // Bit 1 is set in every case, so 2 must be let through and 3 refused: bit 0 alone decides.
    psp_store_u32(WA + 0xF7A57C, c.network | 2);
    kind = c.kind;
    paused = c.paused;
    psp_store_u32(CTX + 1512, 0xFF);
    psp_store_u8(CTX + 4523, 0);
    EXPECT_EQ(run(PAUSE_OPEN), c.result);
    EXPECT_EQ(entered, c.enters);
    EXPECT_EQ(psp_load_u8(CTX + 4523), c.banner);
    // Success clears bit 2 of this word, 0xFF to 0xFB; a failed open leaves it whole, even after
    // entering.
    EXPECT_EQ(psp_load_u32(CTX + 1512), c.banner ? 0xFBu : 0xFFu);
  }
}

TEST_F(MenuPagesTest, PauseUpdateLeavesOnlyWithoutALock) {
  struct Case {
    u32 lock, buttons, result;
  };
  // Lock 0x10 still lets the page close while 0x13 holds it, so bit 4 is not a lock. The accepted
  // buttons all answer 8 rather than their own bit, and 0x0010 (UP) does nothing.
  for (const Case c : {Case{0, 0x4000, 8}, Case{0x10, 0x2000, 8}, Case{0, 0x0008, 8}, Case{0x13, 0x4000, 0},
                       Case{0, 0x0010, 0}}) {
    left = 0;
    psp_store_u8(GS + 42, static_cast<u8>(c.lock));
    psp_store_u8(CTX + 4523, 1);
    EXPECT_EQ(run(PAUSE_UPDATE, c.buttons), c.result);
    EXPECT_EQ(left, c.result ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(CTX + 4523), c.result ? 0u : 1u);
  }
}

TEST_F(MenuPagesTest, BannerSlidesInWhilePausedAndOutOtherwise) {
  struct Case {
    u32 request, paused, step, after, tests;
  };
  // Sliding in needs a request of exactly 1 (2 slides out without asking) and a nonzero low byte
  // in the paused answer (0x100 slides out). The step stops at 5 going up and at 0 going down, and
  // a stray 9 is left alone rather than pulled back.
  const Case cases[] = {{1, 1, 0, 1, 1}, {1, 1, 4, 5, 1}, {1, 1, 5, 5, 1}, {1, 1, 9, 9, 1}, {1, 0, 3, 2, 1},
                        {0, 1, 3, 2, 0}, {0, 1, 0, 0, 0}, {2, 1, 1, 0, 0}, {1, 0x100, 2, 1, 1}};
  for (const Case& c : cases) {
    tested = 0;
    paused = c.paused;
    psp_store_u8(CTX + 4523, static_cast<u8>(c.request));
    psp_store_u8(CTX + 4524, static_cast<u8>(c.step));
    run(BANNER_STEP);
    EXPECT_EQ(psp_load_u8(CTX + 4524), c.after) << c.request << " " << c.step;
    EXPECT_EQ(tested, c.tests);
  }
}

TEST_F(MenuPagesTest, BannerDrawsAtItsStep) {
  std::vector<std::vector<u32>> calls;
  fake_fn(BOX, [&] { calls.push_back({BOX, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)}); });
  fake_fn(ATTR_PAIR, [&] { calls.push_back({ATTR_PAIR, reg(R_A0), reg(R_A1), reg(R_A2)}); });
  fake_fn(LOOKUP, [&] {
    EXPECT_EQ(reg(R_A0), 0x08A70000u);
    // Builds the text address from the message id, so the expected rows show which id was looked
    // up: 0x0123 gives 0x08B00123.
    reg(R_V0) = 0x08B00000 + reg(R_A1);
  });
  fake_fn(CENTRED, [&] {
    calls.push_back({CENTRED, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
    reg(R_V0) = 0x1FFF0;  // read as the signed halfword -16
  });
  fake_fn(PRINTF_ATTR, [&] { calls.push_back({PRINTF_ATTR, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
  psp_store_u16(0x089B5594, 0x0123);
  psp_store_u8(CTX + 4524, 0);
  run(BANNER_DRAW);
  EXPECT_TRUE(calls.empty());
  psp_store_u8(CTX + 4524, 1);
  run(BANNER_DRAW);
  // At step 1 the box is at y = -15, passed as the halfword 0xFFF1, and its text 8 lower at -7,
  // passed as a full signed word.
  const std::vector<std::vector<u32>> expected = {
      {BOX, CTX, 183, 0xFFF1, 112, 30, 255},
      {ATTR_PAIR, TS, 14, 14},
      {CENTRED, GS, 0x08B00123, 240, 14},
      {PRINTF_ATTR, TS, 0xFFFFFFF0, 0xFFFFFFF9, 0, 0x08B00123},
  };
  EXPECT_EQ(calls, expected);
  calls.clear();
  psp_store_u8(CTX + 4524, 5);
  run(BANNER_DRAW);
  ASSERT_EQ(calls.size(), 4u);
  // Four steps further both have moved by 136, which is 34 a step: -15 to 121 for the box, -7 to
  // 129 for the text.
  EXPECT_EQ(calls[0][3], 121u);
  EXPECT_EQ(calls[3][3], 129u);
}

TEST_F(MenuPagesTest, ConfirmOpen) {
  // 0x201 must be refused like 1, since the low byte is what counts.
  for (const u32 k : {0u, 1u, 0x201u, 2u}) {
    kind = k;
    // A nonzero seed shows the counter really is reset on success and untouched on refusal.
    psp_store_u8(CTX + 1406, 7);
    psp_store_u8(CTX + 1335, 0);
    psp_store_u32(CTX + 1512, 0x0C);
    const bool refused = (k & 0xFF) == 1;
    EXPECT_EQ(run(CONFIRM_OPEN), refused ? 0xFFFFFFFFu : 0u);
    EXPECT_EQ(psp_load_u8(CTX + 1406), refused ? 7u : 0u);
    EXPECT_EQ(psp_load_u8(CTX + 1335), refused ? 0u : 1u);
    EXPECT_EQ(psp_load_u32(CTX + 1512), refused ? 0x0Cu : 0x08u);
  }
}

TEST_F(MenuPagesTest, ConfirmUpdateSteps) {
  u32 latches = 0, switches = 0;
  callee_arg_list sounds;
  fake_fn(LATCH, [&] {
    EXPECT_EQ(reg(R_A0), CTX);
    EXPECT_EQ(reg(R_A2), 160u);
    ++latches;
  });
  fake_fn(SWITCH_TO_7, [&] {
    EXPECT_EQ(reg(R_A0), PLAYER);
    ++switches;
  });
  // The sound id in a2 is left out of these checks and logged instead; the OR passes only if the
  // other arguments are all 0.
  fake_logged(SOUND, "", [&] {
    EXPECT_EQ(reg(R_A0), 0x08A40000u);
    EXPECT_EQ(reg(R_A1) | reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
    EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
  });
  sounds.bind(call_log, SOUND, 2);
  struct Case {
    u32 kind, pass, count, latch, buttons, result, latched;
  };
  // Kind 1 answers 8, a set pass byte hands the buttons back whole (bit 16 included), and a
  // counter of 2 answers 0; none of these reaches the latch routine. The last two do: 0x2010 comes
  // back unchanged, and CROSS with the latch still set answers 0x2000 without confirming.
  const Case cases[] = {
      {1, 0, 0, 0, 0x4000, 8, 0},       {0, 1, 0, 0, 0x14000, 0x14000, 0}, {0, 0, 2, 0, 0x4000, 0, 0},
      {0, 0, 0, 0, 0x2010, 0x2010, 1},  {0, 0, 0, 1, 0x4000, 0x2000, 1},
  };
  for (const Case& c : cases) {
    latches = 0;
    kind = c.kind;
    psp_store_u8(CTX + 4373, static_cast<u8>(c.pass));
    psp_store_u8(CTX + 1406, static_cast<u8>(c.count));
    psp_store_u8(CTX + 1335, static_cast<u8>(c.latch));
    EXPECT_EQ(run(CONFIRM_UPDATE, c.buttons), c.result);
    EXPECT_EQ(latches, c.latched);
  }
  EXPECT_EQ(switches, 0u);
  EXPECT_TRUE(sounds.empty());
  // CROSS with the latch clear confirms once: sound 19, the counter up; then step 3 answers 0.
  kind = 0;
  psp_store_u8(CTX + 4373, 0);
  psp_store_u8(CTX + 1406, 0);
  psp_store_u8(CTX + 1335, 0);
  EXPECT_EQ(run(CONFIRM_UPDATE, 0x4000), 0u);
  EXPECT_EQ(switches, 1u);
  EXPECT_EQ(sounds, std::vector<u32>{19});
  EXPECT_EQ(psp_load_u8(CTX + 1406), 1u);
  latches = 0;
  // The counter left at 1 by the confirming call makes this one answer 0 before the latch routine,
  // so holding CROSS cannot switch twice.
  EXPECT_EQ(run(CONFIRM_UPDATE, 0x4000), 0u);
  EXPECT_EQ(latches, 0u);
  EXPECT_EQ(switches, 1u);
}

TEST_F(MenuPagesTest, ConfirmDraw) {
  std::vector<std::vector<u32>> calls;
  fake_fn(LOOKUP, [&] { reg(R_V0) = 0x08B00000 + reg(R_A1); });
  fake_fn(LINE, [&] { calls.push_back({LINE, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
  fake_fn(TABLE0, [&] {
    calls.push_back({TABLE0, reg(R_A0), reg(R_A1)});
    reg(R_V0) = 0x08C00000;
  });
  fake_fn(CENTRED, [&] {
    calls.push_back({CENTRED, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
    // The upper halfword is noise: only 0x64 may reach the print call as x.
    reg(R_V0) = 0x00050064;
  });
  fake_fn(PRINTF_LAYOUT, [&] { calls.push_back({PRINTF_LAYOUT, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
  psp_store_u16(0x089B5560, 0x0042);
  psp_store_u16(0x0893B090, 0x7FF0);  // x + width / 2 wraps past 0x7FFF
  psp_store_u16(0x0893B094, 0x0040);
  psp_store_u16(0x0893B09E, 0xFF00);  // y = -256
  // Planted as the second halfword of the table, to go with the 1 stored at +1335.
  psp_store_u16(0x089AC588 + 2, 0x0321);
  psp_store_u8(CTX + 1335, 1);
  run(CONFIRM_DRAW);
  // The centre is 0x7FF0 + 0x40 / 2 = 0x8010, sign-extended to 0xFFFF8010, and the text's y is
  // -256 + 150 = -106, or 0xFFFFFF96.
  const std::vector<std::vector<u32>> expected = {
      {LINE, CTX, 0x0893B090, 0x08B00042, 255},
      {TABLE0, GS, 0x0321},
      {CENTRED, GS, 0x08C00000, 0xFFFF8010, 14},
      {PRINTF_LAYOUT, TS, 0x64, 0xFFFFFF96, 0x0893B650, 0x08C00000},
  };
  EXPECT_EQ(calls, expected);
}

}  // namespace
