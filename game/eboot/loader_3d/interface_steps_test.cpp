// The chime timers' series and expiry and the item-873 state test.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Calls the guest routines by address with arguments set in registers, then reads results from
// registers and guest memory. The fixture points two global pointers at these areas and fakes the
// sound request, logging its ids. One call of the timer update stands for one frame.
constexpr u32 CTX = 0x08A00000, GS = 0x08A20000, SM = 0x08A40000, CHAR = 0x08A60000;

class InterfaceStepsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x08A62D8C, SM);
    // Checks the fixed arguments of each request, the zeroed first stack word included, so the
    // tests compare only sound ids.
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SM);
      EXPECT_EQ(reg(R_A1), 1u);
      for (int r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      sounds.push_back(reg(R_A2));
    });
  }

  // The signed view turns the idle value 0xFFFF into -1.
  s16 timer(u32 i) { return static_cast<s16>(psp_load_u16(CTX + 1388 + 2 * i)); }
  void chime_frame() {
    reg(R_A0) = CTX;
    call(eb::menu_chime_timers_update::address);
  }

  std::vector<u32> sounds;
};

TEST_F(InterfaceStepsTest, TimerStartedAtZeroChimesFiveTimesAndGoesIdleAfter106Frames) {
  for (u32 i = 0; i < 4; ++i) psp_store_u16(CTX + 1388 + 2 * i, 0xFFFF);
  psp_store_u16(CTX + 1388 + 2, 0);
  std::vector<u32> frames_with_sound;
  // The sound test comes before the increment: frame 20 finds 20 in the timer and plays 123 + 20 /
  // 20 = 124. The 106th call steps 105 to 106, which ends as 0xFFFF, so the running check stops
  // before it.
  for (u32 f = 0; f < 106; ++f) {
    const std::size_t before = sounds.size();
    chime_frame();
    if (sounds.size() != before) frames_with_sound.push_back(f);
    if (f < 105) { EXPECT_EQ(timer(1), static_cast<s16>(f + 1)); }
  }
  EXPECT_EQ(timer(1), -1);
  EXPECT_EQ(frames_with_sound, (std::vector<u32>{0, 20, 40, 60, 80}));
  EXPECT_EQ(sounds, (std::vector<u32>{123, 124, 125, 126, 127}));
  for (u32 i : {0u, 2u, 3u}) EXPECT_EQ(timer(i), -1);
  chime_frame();
  EXPECT_EQ(sounds.size(), 5u);
}

TEST_F(InterfaceStepsTest, TimersStepInSlotOrderAndLateStartsStaySilent) {
  struct Case {
    u16 start[4];
    std::vector<u32> sounds;
    s16 after[4];
  };
  // 127 before 124 shows slot order. 19 becomes 20 silently, as the old value is tested. 0x7FFF
  // steps to 0x8000, negative when signed, so it escapes the expiry reset; negative timers are
  // skipped and keep their value.
  const Case cases[] = {
      {{0, 0xFFFF, 40, 100}, {123, 125}, {1, -1, 41, 101}},
      {{80, 20, 0x8000, 105}, {127, 124}, {81, 21, -32768, -1}},
      {{99, 19, 60, 0x7FFF}, {126}, {100, 20, 61, -32768}},
      {{21, 1, 0xFFFE, 104}, {}, {22, 2, -2, 105}},
  };
  for (const Case& c : cases) {
    sounds.clear();
    for (u32 i = 0; i < 4; ++i) psp_store_u16(CTX + 1388 + 2 * i, c.start[i]);
    chime_frame();
    EXPECT_EQ(sounds, c.sounds);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(timer(i), c.after[i]) << "slot " << i;
  }
  // A timer written with 100 plays nothing and is idle after six updates.
  sounds.clear();
  for (u32 i = 0; i < 4; ++i) psp_store_u16(CTX + 1388 + 2 * i, 0xFFFF);
  psp_store_u16(CTX + 1388, 100);
  for (u32 f = 0; f < 5; ++f) chime_frame();
  EXPECT_EQ(timer(0), 105);
  chime_frame();
  EXPECT_EQ(timer(0), -1);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(InterfaceStepsTest, Item873StateByFlagOrActionWithTheItemInThePouch) {
  struct Case {
    u32 flags, action, count, expect, action_calls, pouch_calls;
  };
  // Flag 0x10 answers before either call. Action result 0x101 passes because only its low byte is
  // compared with 1, while the pouch count is tested as a whole word, so 0x10000 passes too.
  const Case cases[] = {
      {0x10, 0, 0, 1, 0, 0},      {0xFFEF, 1, 2, 1, 1, 1}, {0, 1, 0, 0, 1, 1},
      {0, 0x101, 1, 1, 1, 1},     {0, 2, 1, 0, 1, 0},      {0, 0, 5, 0, 1, 0},
      {0x10010, 1, 0x100, 1, 0, 0}, {0, 1, 0x10000, 1, 1, 1},
  };
  u32 action = 0, count = 0;
  fake_fn(eb::player_action_54_or_122_test::address, [this, &action] {
    EXPECT_EQ(reg(R_A0), CHAR);
    reg(R_V0) = action;
  });
  fake_fn(eb::pouch_count_item::address, [this, &count] {
    EXPECT_EQ(reg(R_A0), GS);
    EXPECT_EQ(reg(R_A1), 873u);
    reg(R_V0) = count;
  });
  u32 action_calls = 0, pouch_calls = 0;
  for (const Case& c : cases) {
    psp_store_u32(CHAR + 1556, c.flags);
    action = c.action;
    count = c.count;
    reg(R_A0) = CTX;
    reg(R_A1) = CHAR;
    call(eb::player_item873_state_test::address);
    EXPECT_EQ(reg(R_V0), c.expect) << c.flags << " " << c.action << " " << c.count;
    // Call counts run on across the cases, so the expected ones are summed.
    action_calls += c.action_calls;
    pouch_calls += c.pouch_calls;
    EXPECT_EQ(calls(eb::player_action_54_or_122_test::address), action_calls);
    EXPECT_EQ(calls(eb::pouch_count_item::address), pouch_calls);
  }
}

}  // namespace
