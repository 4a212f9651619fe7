#include "game/game_task/player_actions/player_actions_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

using Log = std::vector<std::string>;

constexpr u32 COLLISION_MAP = 0x08C3C000;

class SingleMotionsTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    psp_store_u32(0x09D1A060, COLLISION_MAP);
    pc_logged(gt::skill_motion_bonus_apply::address, "boost", {});
    pc_logged(gt::cx_counter_step_fps::address, "gauge", {R_A1});
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), CAMERA);
      EXPECT_EQ(kit::reg(R_A2), PC);
      log.push_back("camera " + num(kit::reg(R_A1)));
    });
    fake_fn(gs::floor_height_query::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), COLLISION_MAP);
      EXPECT_EQ(kit::reg(R_A1), PC);
      const u32 p = kit::reg(R_A2);
      log.push_back("floor " + fnum(psp_load_float(p)) + " " + fnum(psp_load_float(p + 4)) + " " +
                    fnum(psp_load_float(p + 8)) + " " + fnum(psp_load_float(p + 12)));
      psp_store_float(kit::reg(R_A3), 40.0f);
      kit::reg(R_V0) = floor_answer;
    });
  }
  u32 floor_answer = 1;
};

TEST_F(SingleMotionsTest, Motion7ThenAction24ForTheLocalPlayer) {
  psp_store_u32(PC + 1012, 3);
  psp_store_u32(PC + 1044, 3);
  tick(gt::action_motion7_then_24::address);
  EXPECT_EQ(log, (Log{"motion 7 2 0", "anim 0 0 0", "boost"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
  tick(gt::action_motion7_then_24::address);
  EXPECT_EQ(log, Log{});
  motion_running(false);
  for (u32 s : {1u, 3u, 200u}) {
    set_step(s);
    tick(gt::action_motion7_then_24::address);
    EXPECT_EQ(log, (Log{"request 0 24 12"}));
    EXPECT_EQ(step(), s);
  }
}

TEST_F(SingleMotionsTest, Motion7OfAnotherPlayerHoldsMotion8) {
  make_remote();
  set_step(1);
  motion_running(false);
  tick(gt::action_motion7_then_24::address);
  EXPECT_EQ(log, (Log{"motion 8 6 0"}));
  EXPECT_EQ(step(), 2u);
  tick(gt::action_motion7_then_24::address);  // step 2 holds even after motion 8 ends
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(step(), 2u);
}

TEST_F(SingleMotionsTest, ForwardStepLandsOnTheFloorAhead) {
  for (u32 answer : {1u, 0u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(answer);
    floor_answer = answer;
    set_step(0);
    psp_store_u16(PC + 698, 0);
    psp_store_u32(PC + 500, 0x1ABCD);
    psp_store_u32(PC + 1012, 4);
    set_f(512, 1.0f);
    set_f(516, 2.0f);
    set_f(520, 3.0f);
    set_f(48, 0.5f);
    set_f(52, 0.25f);
    set_f(56, -1.0f);
    guest_regs.f[20] = 9.0f;
    tick(gt::action_step_forward_55::address);
    EXPECT_EQ(log, (Log{"motion 18 0 88", "floor 28.5 15.75 -52 0", "anim 0 0 0"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u16(PC + 698), 2u);
    EXPECT_EQ(psp_load_u16(PC + 800), 0xABCDu);
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
    EXPECT_EQ(f(512), 28.5f);
    EXPECT_EQ(f(516), (answer == 1 ? 40.0f : 2.0f) + 13.75f);
    EXPECT_EQ(f(520), -52.0f);
  }
  tick(gt::action_step_forward_55::address);
  EXPECT_EQ(log, Log{});
  motion_running(false);
  psp_store_u16(PC + 698, 0);
  tick(gt::action_step_forward_55::address);
  EXPECT_EQ(log, (Log{"change 6"}));
  EXPECT_EQ(psp_load_u16(PC + 698), 2u);
}

TEST_F(SingleMotionsTest, GaugeRestRunsMotion5For150FramesThenMotion6) {
  psp_store_u32(PC + 1040, 0x18);
  tick(gt::action_gauge_rest::address);
  EXPECT_EQ(log, (Log{"gauge 4", "anim 0 0 0", "motion 5 4 0"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u32(PC + 1040), 0x10u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 150u);
  for (int n = 1; n < 150; ++n) {
    tick(gt::action_gauge_rest::address);
    ASSERT_EQ(log, (Log{"gauge 4"})) << n;
  }
  tick(gt::action_gauge_rest::address);
  EXPECT_EQ(log, (Log{"gauge 4", "motion 6 4 0"}));
  EXPECT_EQ(step(), 3u);
  tick(gt::action_gauge_rest::address);
  EXPECT_EQ(log, (Log{"gauge 4"}));
  motion_running(false);
  psp_store_u16(PC + 1582, 0xFF38);  // the maximum is passed signed: -200
  tick(gt::action_gauge_rest::address);
  EXPECT_EQ(log, (Log{"gauge 4", "gauge -200", "change 6"}));
}

TEST_F(SingleMotionsTest, GaugeRestStepOneAndSpentCountersMoveOn) {
  for (u32 s : {1u, 2u}) {
    for (u32 counter : {1u, 0u, 0x80000000u}) {
      SCOPED_TRACE(std::to_string(s) + " counter " + std::to_string(counter));
      set_step(s);
      psp_store_u32(PC + 1044, counter);
      tick(gt::action_gauge_rest::address);
      const bool moves = counter != 0x80000000u;  // 0x80000000 - 1 is positive again
      EXPECT_EQ(log, moves ? (Log{"gauge 4", "motion 6 4 0"}) : (Log{"gauge 4"}));
      EXPECT_EQ(step(), moves ? s + 1 : s);
    }
  }
}

TEST_F(SingleMotionsTest, Motion19SetsTheCameraRecord) {
  psp_store_u8(PC + 668, 4);
  tick(gt::action_motion19_camera::address);
  EXPECT_EQ(log, (Log{"anim 32768 0 0", "motion 19 2 0", "camera 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(PC + 668), 0u);
  tick(gt::action_motion19_camera::address);
  EXPECT_EQ(log, Log{});
  motion_running(false);
  tick(gt::action_motion19_camera::address);
  EXPECT_EQ(log, (Log{"change 8"}));
}

}  // namespace
