/*
 * Steps the forward leap frame by frame through wind-up, take-off, flight and landing, and checks
 * the calls, step number and character memory after each frame. The fakes log their arguments, and
 * those for acceleration, arc and integration also do simple arithmetic on that memory, so a
 * flight can be followed in numbers. The log holds one frame's calls, so an expected list
 * describes just the latest frame.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

using Log = std::vector<std::string>;

class ForwardLeapTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    pc_logged(gt::cx_counter_step_scaled::address, "gauge", {R_A1});
    pc_logged(gs::entity_sound_request_alt::address, "sound", {});
    // Zeroes the four words at 592 to 604. It must run before the arc fake, whose result at 596
    // lies in that range and would be wiped.
    fake_fn(eb::actor_clear_acceleration::address, [this] {
      log.push_back("clear_acc");
      for (u32 o = 592; o < 608; o += 4) psp_store_u32(PC + o, 0);
    });
    fake_fn(eb::actor_arc_gravity_set::address, [this] {
      log.push_back("arc " + num(kit::reg(R_A1)));
      // Half the argument is the number of frames that bring the speed to zero: 8 gives h = 4, so
      // a speed of 3.0 gets -0.75 a frame.
      const s32 h = static_cast<s32>(kit::reg(R_A1)) / 2;
      const f32 vy = f(580);
      set_f(596, h >= 2 && vy >= 0.0f ? -vy / static_cast<f32>(h) : -vy);
    });
    fake_fn(eb::actor_motion_integrate::address, [this] {
      log.push_back("integrate");
      // Speed changes before position, so a take-off at 3.0 first moves y by 2.25.
      for (u32 i = 0; i < 3; ++i) {
        set_f(576 + 4 * i, f(576 + 4 * i) + f(592 + 4 * i));
        set_f(512 + 4 * i, f(512 + 4 * i) + f(576 + 4 * i));
      }
    });
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), CAMERA);
      EXPECT_EQ(kit::reg(R_A2), PC);
      log.push_back("camera " + num(kit::reg(R_A1)));
    });
    set_f(48, 0.6f);
    set_f(52, 0.5f);
    set_f(56, 0.8f);
  }
  void frame() { tick(gt::action_forward_leap::address, 0xDEAD); }
  u32 phase() const { return psp_load_u16(PC + 862); }
};

TEST_F(ForwardLeapTest, WindUpTakeOffFallAndLanding) {
  psp_store_u32(PC + 1012, 5);
  frame();
  EXPECT_EQ(log, (Log{"motion 46 4 0", "anim 2 0 0", "gauge -75", "sound"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(phase(), 3u);
  EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  // Clearing the phase shows that step 1 writes 3 again while the motion runs.
  psp_store_u16(PC + 862, 0);
  frame();
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(phase(), 3u);
  // Take-off from y 10 with the floor at 150: above the take-off point.
  set_f(516, 10.0f);
  set_f(716, 150.0f);
  set_f(592, 9.0f);
  motion_running(false);
  frame();
  EXPECT_EQ(log, (Log{"motion 47 0 0", "clear_acc", "arc 8"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(f(516), 110.0f);
  EXPECT_EQ(f(576), 0.6f * 16.0f);
  EXPECT_EQ(f(580), 3.0f);
  EXPECT_EQ(f(584), 0.8f * 16.0f);
  EXPECT_EQ(f(592), 0.0f);
  EXPECT_EQ(f(596), -0.75f);
  // Rising at 2.25, 1.5, 0.75: airborne; at 0.0 it lands on the floor above.
  psp_store_u8(PC + 640, 2);
  for (int n = 0; n < 3; ++n) {
    frame();
    EXPECT_EQ(log, (Log{"integrate"})) << n;
  }
  // y has climbed from 110 to 114.5. A speed of 0.0 no longer counts as rising, so being below 150
  // now lands it.
  frame();
  EXPECT_EQ(log, (Log{"integrate", "motion 48 0 0", "camera 0"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(f(516), 150.0f);
  EXPECT_EQ(psp_load_u8(PC + 640), 0u);
  EXPECT_EQ(phase(), 3u);
}

// Landing needs both a y below the floor and a speed that is not upward.
TEST_F(ForwardLeapTest, FallLandsExactlyOnTheFloor) {
  set_step(2);
  set_f(580, -5.0f);
  set_f(516, 52.0f);
  set_f(716, 50.0f);
  frame();  // y 47: overshot
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(f(516), 50.0f);
  set_step(2);
  set_f(580, -1.0f);
  set_f(516, 52.0f);
  frame();  // y 51: still above
  EXPECT_EQ(step(), 2u);
  set_f(580, 0.5f);
  set_f(516, 0.0f);
  frame();  // rising below the floor: not yet
  EXPECT_EQ(step(), 2u);
}

TEST_F(ForwardLeapTest, LandingPhaseAndExits) {
  set_step(3);
  at_frame(29.0f);
  psp_store_u16(PC + 862, 3);
  frame();
  EXPECT_EQ(log, (Log{"reached 30"}));
  EXPECT_EQ(phase(), 2u);
  // The phase drops to 2 on the frame that crosses 30; starting from 30 it stays 3.
  at_frame(30.0f);
  psp_store_u16(PC + 862, 3);
  frame();
  EXPECT_EQ(phase(), 3u);
  const struct {
    u32 flags1040, pad;
    const char* exit;
    u32 calm;
  } CASES[] = {
      {0, 0x200, "request 0 69 0", 0}, {0, 0, "request 0 44 0", 4}, {8, 0x200, "request 0 44 0", 4},
  };
  motion_running(false);
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.exit);
    // Steps 3 and 4 share the same exits; bit 8 at 1040 blocks the pad's exit to 69.
    for (u32 s : {3u, 4u}) {
      set_step(s);
      psp_store_u16(PC + 862, 2);
      psp_store_u32(PC + 1040, c.flags1040);
      psp_store_u32(PC + 1152, c.pad);
      psp_store_u32(PC + 1556, 0);
      frame();
      EXPECT_EQ(log, (Log{c.exit}));
      EXPECT_EQ(phase(), 0u);
      EXPECT_EQ(psp_load_u32(PC + 1556), c.calm);
    }
  }
}

}  // namespace
