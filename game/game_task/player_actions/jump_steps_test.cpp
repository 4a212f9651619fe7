// The jump action's later entries, run on a stand-in for the jump routine's prologue (its frame,
// saved registers and step test as that routine leaves them) and its target scan body.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/game_task/player_actions/player_actions_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

class JumpTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    // The prologue: sp -= 240, ra and s4..s0 saved, s4 = a0, s3 = a1, then the step test.
    fake_fn(gt::player_jump_action::address, [this] {
      kit::frame_open(240);
      jump_sp = kit::reg(R_SP);
      kit::save(R_RA, 44);
      kit::save(R_S4, 40);
      kit::save(R_S3, 36);
      kit::save(R_S2, 32);
      kit::save(R_S1, 28);
      kit::save(R_S0, 24);
      kit::reg(R_S4) = kit::reg(R_A0);
      kit::reg(R_S3) = kit::reg(R_A1);
      kit::reg(R_T0) = 4;
      const u32 s = psp_load_u8(kit::reg(R_S4) + 469);
      kit::reg(R_A1) = 3;
      kit::reg(R_A2) = 2;
      kit::reg(R_V0) = 1;
      u32 entry = gt::player_jump_step_recover_entry::address;
      if (s == 4) entry = gt::player_jump_return::address;
      if (s == 3) {
        kit::reg(R_V0) = 2;
        entry = gt::player_jump_step_recover::address;
      }
      if (s == 2) {
        psp_store_u16(kit::reg(R_S4) + 862, 2);
        entry = gt::player_jump_step_landed::address;
      }
      if (s == 1) entry = gt::player_jump_step_air::address;
      if (s == 0) {
        kit::reg(R_S2) = 0;
        kit::reg(R_S1) = 0;
        entry = kit::reg(R_S3) == 2 ? u32{gt::player_jump_scan_test::address} : u32{gt::player_jump_launch::address};
      }
      psp_dispatch(entry);
    });
    // The scan body: slot `target_slot` holds a target at `target`; then s1 += 1 and the test.
    fake_fn(gt::player_jump_target_scan::address, [this] {
      EXPECT_EQ(kit::reg(R_V1), 0x09C10000u);
      if (kit::reg(R_S1) == target_slot) {
        for (u32 i = 0; i < 3; ++i) psp_store_float(kit::reg(R_SP) + 80 + 4 * i, target[i]);
        kit::reg(R_S2) = 1;
      }
      kit::reg(R_S1) += 1;
      psp_dispatch(gt::player_jump_scan_test::address);
    });
    answers(eb::model_draw_flags::address, "draw_flags", 0x61);
    fake_fn(eb::model_object_velocity_step::address, [this] {
      log.push_back("velocity_step");
      for (u32 i = 0; i < 3; ++i) set_f(576 + 4 * i, f(576 + 4 * i) + f(592 + 4 * i));
      for (u32 i = 0; i < 3; ++i) set_f(512 + 4 * i, f(512 + 4 * i) + f(576 + 4 * i));
    });
    fake_fn(eb::model_object_sound_request::address, [this] {
      log.push_back("sound " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)) + " " +
                    num(kit::reg(R_T0)) + " " + num(kit::reg(R_T1) - PC) + " " + num(kit::reg(R_T2)) + " " +
                    num(kit::reg(R_T3)) + " " + num(psp_load_u32(kit::reg(R_SP))));
    });
    logged(gs::player_gear_sound_cue::address, "gear", {R_A1});
    answers(eb::player_save_list_contains::address, "save_list", 0, {R_A1});
  }
  void jump(u32 variant) { tick(gt::player_jump_action::address, variant); }

  u32 word(u32 offset) const { return psp_load_u32(jump_sp + offset); }
  f32 fword(u32 offset) const { return psp_load_float(jump_sp + offset); }

  u32 jump_sp = 0;
  u32 target_slot = 99;
  f32 target[3] = {0, 0, 0};
};

TEST_F(JumpTest, LaunchAlongTheYawWithoutATarget) {
  struct Case {
    u32 variant, yaw;
    f32 vx, vz;  // 2 x 7 x (sin, cos) of the yaw, backward for variants 0 and 2
  };
  const Case CASES[] = {
      {0, 0x4000, -14.0f, 0.0f}, {1, 0x4000, 14.0f, 0.0f}, {2, 0x4000, -14.0f, 0.0f},
      {1, 0x18000, 0.0f, -14.0f},  // only the low half counts: a half turn
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant * 0x100000 + c.yaw);
    psp_store_u32(PC + 500, c.yaw);
    set_step(0);
    const u32 scans = calls(gt::player_jump_target_scan::address);
    jump(c.variant);
    EXPECT_NEAR(f(576), c.vx, 1e-4);
    EXPECT_NEAR(f(584), c.vz, 1e-4);
    EXPECT_EQ(f(580), 20.0f);
    EXPECT_EQ(psp_load_u32(PC + 596), 0xBF3A2E8Cu);
    EXPECT_EQ(calls(gt::player_jump_target_scan::address) - scans, c.variant == 2 ? 20u : 0u);
  }
}

TEST_F(JumpTest, LaunchLeavesItsAnglesMatrixAndVectorsInTheFrame) {
  psp_store_u32(PC + 500, 0x34000);  // a quarter turn in the low half
  set_step(0);
  jump(1);
  const f32 yaw = 16384.0f * 9.58738e-5f;
  EXPECT_EQ(word(160), 0u);
  EXPECT_EQ(word(164), 0x34000u);
  EXPECT_EQ(word(168), 0u);
  EXPECT_EQ(word(172), 0u);
  EXPECT_EQ(word(60), 0u);
  for (u32 base : {48u, 216u}) {
    SCOPED_TRACE(base);
    EXPECT_EQ(fword(base), 0.0f);
    EXPECT_NEAR(fword(base + 4), yaw, 1e-5);
    EXPECT_EQ(fword(base + 8), 0.0f);
  }
  // Columns of the turn about the vertical axis: (cos, 0, -sin, 0), (0, 1, 0, 0), (sin, 0, cos, 0),
  // (0, 0, 0, 1).
  const f32 columns[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
  for (u32 i = 0; i < 16; ++i) {
    EXPECT_NEAR(fword(96 + 4 * i), columns[i], 1e-5) << i;
  }
  EXPECT_EQ(fword(192), 0.0f);
  EXPECT_EQ(fword(196), 0.0f);
  EXPECT_EQ(fword(200), 7.0f);
  EXPECT_EQ(word(204), 0u);
  EXPECT_NEAR(fword(176), 7.0f, 1e-5);
  EXPECT_NEAR(fword(180), 0.0f, 1e-5);
  EXPECT_NEAR(fword(184), 0.0f, 1e-5);
  EXPECT_EQ(word(188), 0u);
  EXPECT_NEAR(f(576), 14.0f, 1e-4);
}

TEST_F(JumpTest, LaunchTowardTheLastTargetTheScanFound) {
  struct Case {
    f32 dy, up;  // target above by dy: up = 2 x max(dy / 50, 15)
  };
  const Case CASES[] = {{300.0f, 30.0f}, {750.0f, 30.0f}, {1000.0f, 40.0f}, {-100.0f, 30.0f}};
  set_f(512, 10.0f);
  set_f(516, 20.0f);
  set_f(520, 30.0f);
  target_slot = 19;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.dy);
    target[0] = 110.0f;
    target[1] = 20.0f + c.dy;
    target[2] = -20.0f;
    set_step(0);
    jump(2);
    EXPECT_EQ(f(576), 2.0f);   // (110 - 10) / 50, not doubled
    EXPECT_EQ(f(584), -1.0f);  // (-20 - 30) / 50
    EXPECT_EQ(f(580), c.up);
    EXPECT_EQ(psp_load_u32(PC + 596), 0xBF3A2E8Cu);
    EXPECT_EQ(fword(176), 2.0f);
    EXPECT_EQ(fword(180), c.up / 2.0f);
    EXPECT_EQ(fword(184), -1.0f);
  }
}

TEST_F(JumpTest, FlightSwitchesToTheFlightMotionOnceTheTakeOffHasRun) {
  struct Case {
    u32 variant, code;
    bool running;
    const char* motion;
  };
  const Case CASES[] = {
      {0, 213, false, "motion 214 0 0"}, {2, 219, false, "motion 214 0 0"}, {1, 213, false, "motion 220 0 0"},
      {0, 213, true, nullptr},           {1, 214, false, nullptr},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant * 1000 + c.code);
    set_step(1);
    psp_store_u16(PC + 804, c.code);
    psp_store_u16(PC + 862, 7);
    motion_running(c.running);
    set_f(516, 500.0f);  // well above the ground: no landing
    jump(c.variant);
    EXPECT_EQ(only("motion"), c.motion ? std::vector<std::string>{c.motion} : std::vector<std::string>{});
    EXPECT_TRUE(has("velocity_step"));
    EXPECT_EQ(psp_load_u16(PC + 862), c.variant == 2 ? 7u : 2u);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(JumpTest, LandsOnlyFallingAtTheLandingHeight) {
  struct Case {
    f32 vy, y;  // after the velocity step (no acceleration); ground 100, landing height 163
    bool lands;
  };
  const Case CASES[] = {
      {0.0f, 163.0f, true}, {-5.0f, 90.0f, true},  {1.0f, 50.0f, false},
      {-1.0f, 163.5f, false}, {std::nanf(""), 50.0f, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.y);
    set_step(1);
    psp_store_u16(PC + 804, 214);
    set_f(716, 100.0f);
    set_f(580, c.vy);
    set_f(516, c.y - (std::isnan(c.vy) ? 0.0f : c.vy));
    psp_store_u8(PC + 640, 2);
    psp_store_u16(PC + 862, 9);
    jump(2);
    EXPECT_EQ(step(), c.lands ? 2u : 1u);
    EXPECT_EQ(psp_load_u8(PC + 640), c.lands ? 3u : 2u);
    EXPECT_EQ(psp_load_u16(PC + 862), c.lands ? 2u : 9u);
    if (c.lands) {
      EXPECT_EQ(f(516), 100.0f);
      EXPECT_EQ(log, (std::vector<std::string>{"velocity_step", "draw_flags", "sound 66 0 97 0 512 1 0 0", "gear 2",
                                               "motion 215 0 0"}));
    } else {
      EXPECT_EQ(log, std::vector<std::string>{"velocity_step"});
    }
  }
}

TEST_F(JumpTest, AfterTheLandingTurnAroundRequestOrEnd) {
  struct Case {
    u32 health, index;
    bool running;
    u32 step;
    std::vector<std::string> log;
  };
  const Case CASES[] = {
      {5, LOCAL_INDEX, true, 2, {}},
      {5, LOCAL_INDEX + 1, false, 3, {"motion 216 0 0"}},
      {0, LOCAL_INDEX, false, 2, {"request 3 2 0"}},
      {0x8000, LOCAL_INDEX, false, 2, {"request 3 2 0"}},  // negative as a signed halfword
      {0, LOCAL_INDEX + 1, false, 4, {"flags_set 0x20000"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.step * 100 + c.health);
    set_step(2);
    psp_store_u16(PC + 740, c.health);
    psp_store_u16(PC + 486, c.index);
    psp_store_u32(PC + 500, 0x1C000);
    psp_store_u16(PC + 800, 0x1234);
    motion_running(c.running);
    jump(0);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(psp_load_u32(PC + 500), c.step == 3 ? 0x4000u : 0x1C000u);  // (0xC000 + 0x8000) & 0xFFFF
    EXPECT_EQ(psp_load_u16(PC + 800), c.step == 3 ? 0x4000u : 0x1234u);
    EXPECT_EQ(psp_load_u16(PC + 862), 2u);
  }
}

TEST_F(JumpTest, RecoveryKeepsTheWindowWhileTheMotionRunsThenChangesToAction8) {
  for (u32 s : {3u, 5u}) {
    SCOPED_TRACE(s);
    set_step(s);
    motion_running(true);
    at_frame(60.0f);
    psp_store_u8(PC + 470, 1);   // the window check's flag: the trigger test at 76 - 20 runs
    psp_store_u16(PC + 1088, 0);
    psp_store_u16(PC + 862, 0);
    jump(0);
    EXPECT_EQ(psp_load_u16(PC + 862), 2u);
    EXPECT_EQ(psp_load_u8(PC + 470), 1u);
    EXPECT_EQ(only("reached"), std::vector<std::string>{"reached 56"});
    psp_store_u16(PC + 1088, 50);  // the window closed: the check answers 0
    jump(0);
    EXPECT_EQ(psp_load_u8(PC + 470), 0u);
    motion_running(false);
    jump(0);
    EXPECT_EQ(log, (std::vector<std::string>{"change 8", "save_list 34", "save_list 35"}));
    EXPECT_EQ(psp_load_u16(PC + 862), 6u);
  }
}

TEST_F(JumpTest, Step4OnlyReturns) {
  set_step(4);
  motion_running(false);
  psp_store_u16(PC + 862, 77);
  jump(0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(psp_load_u16(PC + 862), 77u);
}

}  // namespace
