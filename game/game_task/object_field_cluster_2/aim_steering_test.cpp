// The aim steering: the fixed steps' gates, options and timer; the graded steps by magnitude,
// the option chosen by the aim state and the quarter-turn limit; the pitch writers' clamps.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;

class AimSteeringTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u16(PC + 804, 7);
    psp_store_u16(PC + 1182, 100);
    psp_store_u8(PC + 1380, 3);
  }
  void fixed(u32 held, u32 code = 7) {
    psp_store_u32(PC + 1152, held);
    reg(R_A0) = PC;
    reg(R_A1) = code;
    run(gt::aim_steer_fixed::address);
  }
  void graded(u32 held, u32 flag = 1) {
    psp_store_u32(PC + 1152, held);
    reg(R_A0) = PC;
    reg(R_A1) = flag;
    run(gt::aim_steer_graded::address);
  }
  void pitch_add(u32 pitch, u32 change) {
    psp_store_u16(PC + 1664, pitch);
    reg(R_A0) = PC;
    reg(R_A1) = change;
    run(gt::aim_pitch_add_clamped::address);
  }
  void percent_add(u32 percent, u32 change) {
    psp_store_u8(PC + 4425, percent);
    reg(R_A0) = PC;
    reg(R_A1) = change;
    run(gt::aim_pitch_percent_add::address);
  }
  void options(u32 aiming, u32 steering) {
    psp_store_u8(GAME_STATE + 0x6ADDF, aiming);
    psp_store_u8(GAME_STATE + 0x6ADE2, steering);
  }
  u32 yaw() { return psp_load_u16(PC + 800); }
  u32 pitch() { return psp_load_u16(PC + 1664); }
  u32 timer() { return psp_load_u8(PC + 1380); }
};

TEST_F(AimSteeringTest, FixedStepsByOption) {
  struct Case {
    u32 held, option;
    u32 pitch, yaw, timer;
  };
  // from pitch 0x100 and yaw 0x1000: the pitch by 4 x 64 = 256, the facing by 192
  const Case CASES[] = {
      {0x100000, 0, 0x200, 0x1000, 5},  {0x400000, 0, 0x000, 0x1000, 5},  {0x100000, 1, 0x000, 0x1000, 5},
      {0x100000, 2, 0x000, 0x1000, 5},  {0x100000, 3, 0x200, 0x1000, 5},  {0x500000, 0, 0x200, 0x1000, 5},
      {0x800000, 0, 0x100, 0x10C0, 10}, {0x200000, 0, 0x100, 0x0F40, 10}, {0x800000, 1, 0x100, 0x10C0, 10},
      {0x800000, 2, 0x100, 0x0F40, 10}, {0x200000, 2, 0x100, 0x10C0, 10}, {0xA00000, 0, 0x100, 0x1000, 10},
      {0x900000, 0, 0x200, 0x10C0, 10},  // pitch first, then the turn resets the timer to 10
      {0xFF, 0, 0x100, 0x1000, 10},      // no stick bit: only the timer refresh
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.held << " " << c.option);
    options(c.option, 0);
    psp_store_u16(PC + 1664, 0x100);
    psp_store_u16(PC + 800, 0x1000);
    psp_store_u8(PC + 1380, 1);
    fixed(c.held);
    EXPECT_EQ(pitch(), c.pitch);
    EXPECT_EQ(yaw(), c.yaw);
    EXPECT_EQ(timer(), c.timer);
  }
}

TEST_F(AimSteeringTest, FixedGates) {
  psp_store_u16(PC + 800, 0x1000);
  fixed(0x800000, 8);  // another motion
  EXPECT_EQ(timer(), 3u);
  fixed(0x800000, 0x10007);  // only the low half of the code
  EXPECT_EQ(yaw(), 0x10C0u);
  make_remote();
  fixed(0x800000);
  EXPECT_EQ(yaw(), 0x10C0u);
  psp_store_u16(PC + 486, LOCAL_INDEX);
  psp_store_u8(PC + 1380, 0);
  fixed(0x800000);  // no aim timer and no aim flag
  EXPECT_EQ(yaw(), 0x10C0u);
  EXPECT_EQ(timer(), 0u);
  psp_store_u32(PC + 1556, 0x1000);
  fixed(0x800000);  // the aim flag starts the timer
  EXPECT_EQ(yaw(), 0x1180u);
  psp_store_u16(PC + 1182, 39);
  fixed(0x800000);
  EXPECT_EQ(yaw(), 0x1180u);
  psp_store_u16(PC + 1182, 40);
  fixed(0x800000);
  EXPECT_EQ(yaw(), 0x1240u);
}

TEST_F(AimSteeringTest, GradedStepsByMagnitude) {
  struct Case {
    u32 magnitude, percent_step, turn_step;
  };
  const Case CASES[] = {{40, 1, 128}, {59, 1, 128}, {60, 1, 128}, {89, 1, 128}, {90, 2, 215},
                        {122, 2, 215}, {123, 4, 400}, {127, 4, 400}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.magnitude);
    options(0, 0);
    psp_store_u16(PC + 1182, c.magnitude);
    psp_store_u8(PC + 4425, 10);
    psp_store_u16(PC + 800, 0x1000);
    graded(0x900000);
    EXPECT_EQ(psp_load_u8(PC + 4425), 10 + c.percent_step);
    EXPECT_EQ(yaw(), 0x1000 + c.turn_step);
    EXPECT_EQ(timer(), 10u);
    graded(0x600000);
    EXPECT_EQ(psp_load_u8(PC + 4425), 10u);
    EXPECT_EQ(yaw(), 0x1000u);
    psp_store_u8(PC + 1380, 1);
    graded(0x100000);  // the pitch alone holds the timer shorter
    EXPECT_EQ(psp_load_u8(PC + 4425), 10 + c.percent_step);
    EXPECT_EQ(timer(), 5u);
    psp_store_u8(PC + 4425, 10);
  }
  psp_store_u16(PC + 1182, 39);
  psp_store_u8(PC + 1380, 0);
  graded(0x900000);
  EXPECT_EQ(psp_load_u8(PC + 4425), 10u);
  EXPECT_EQ(timer(), 0u);
}

TEST_F(AimSteeringTest, GradedOptionFollowsTheAimState) {
  struct Case {
    u32 timer, flags, aim_option, steer_option;
    u32 percent, yaw;
  };
  // from 10 percent and yaw 0x1000, magnitude 100: steps 2 and 215
  const Case CASES[] = {
      {1, 0, 2, 0, 8, 0x1000 - 215},      {0, 0x1000, 2, 0, 8, 0x1000 - 215},  {0, 0, 2, 0, 12, 0x1000 + 215},
      {0, 0, 0, 2, 8, 0x1000 - 215},      {0, 0, 0, 1, 8, 0x1000 + 215},       {3, 0, 1, 2, 8, 0x1000 + 215},
      {0, 0, 0, 0xFE, 12, 0x1000 + 215},  // -2 is no option
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.timer << " " << c.flags << " " << c.aim_option << " " << c.steer_option);
    options(c.aim_option, c.steer_option);
    psp_store_u8(PC + 1380, c.timer);
    psp_store_u32(PC + 1556, c.flags);
    psp_store_u8(PC + 4425, 10);
    psp_store_u16(PC + 800, 0x1000);
    graded(0x900000);
    EXPECT_EQ(psp_load_u8(PC + 4425), c.percent);
    EXPECT_EQ(yaw(), c.yaw);
  }
  make_remote();
  psp_store_u16(PC + 800, 0x1000);
  graded(0x900000, 0);
  EXPECT_EQ(yaw(), 0x1000u);
}

TEST_F(AimSteeringTest, QuarterTurnLimit) {
  struct Case {
    u32 yaw, expected;
  };
  // the reference is 0xF000: the direction is kept within 0x4000 either way
  const Case CASES[] = {{0x3000, 0x3000}, {0x3001, 0x3000}, {0x7000, 0x3000}, {0x7001, 0xB000},
                        {0xAFFF, 0xB000}, {0xB000, 0xB000}, {0xF000, 0xF000}, {0x0000, 0x0000}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.yaw);
    psp_store_u16(PC + 1132, 0xF000);
    psp_store_u16(PC + 800, c.yaw);
    graded(0, 0x100);  // no stick; only the low byte of the flag counts
    EXPECT_EQ(yaw(), c.expected);
    psp_store_u16(PC + 800, c.yaw);
    graded(0, 1);
    EXPECT_EQ(yaw(), c.yaw);
  }
}

TEST_F(AimSteeringTest, PitchAddClamped) {
  struct Case {
    u32 pitch, change, expected;
  };
  const Case CASES[] = {
      {0x1F80, 256, 0x2000},   {0x1F00, 256, 0x2000},  {0x1E00, 256, 0x1F00},  {0xE0C0, 0xFFFFFF00, 0xE000},  // -8000 - 256
      {0xE101, 0xFFFFFF00, 0xE001},  {0xE100, 0xFFFFFF00, 0xE000},  {0x3000, 0xFFFFFF00, 0x2F00},  // a fall never clamps the upper end
      {0xD000, 256, 0xD100},   // a rise never clamps the lower end
      {0x7FF0, 0x20, 0x8010},  // wraps in 16 bits: negative, under the cap
      {0x0000, 0x10100, 0x0100},  // only a1's low half
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.pitch << " " << c.change);
    pitch_add(c.pitch, c.change);
    EXPECT_EQ(pitch(), c.expected);
  }
}

TEST_F(AimSteeringTest, PercentAddAndPitch) {
  struct Case {
    u32 percent, change, stored, pitch;
  };
  const Case CASES[] = {
      {100, 4, 100, 8192},       // 45 degrees
      {0x9C, 0, 0x9C, 0xE71D},   // -100: -35 degrees, trunc(-6371.56 + 0.5) = -6371
      {0x9C, 0xFC, 0x9C, 0xE71D},
      {120, 0, 100, 8192},       {0x80, 0, 0x9C, 0xE71D},  // kept to -100..100 also without a change
      {50, 0, 50, 4096},         // 22.5 degrees
      {0, 0, 0, 0},              {1, 0xFF, 0, 0},          // the change is a signed byte
      {10, 1, 11, 901},          // 4.95 degrees: trunc(901.12 + 0.5)
      {0x7F, 0x7F, 0xFE, 0xFF82},  // 127 + 127 wraps to -2: -0.7 degrees, trunc(-127.43 + 0.5) = -126
      {0, 0x164, 100, 8192},     // only a1's low byte: 0x64
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.percent << " " << c.change);
    percent_add(c.percent, c.change);
    EXPECT_EQ(psp_load_u8(PC + 4425), c.stored);
    EXPECT_EQ(pitch(), c.pitch);
  }
}

}  // namespace
