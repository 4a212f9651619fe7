/*
 * Checks the two frame cues against a faked window test whose crossed frames each test chooses.
 * The fake records the cue frame it was asked about, and the fakes behind it log the sound or
 * camera request, so both the scaling of the frame and the handing on of the arguments can be
 * seen.
 */
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"

namespace gt = game::game_task;

namespace {

constexpr u32 SPEED = 1200, CAMERA = 0x08C90000;

using Events = std::vector<std::string>;

class Fam2CueTest : public ActorStepTest {
 protected:
  f32 lo = 0.0f, hi = 0.0f;  // the frames layer 0 crosses in this update: [lo, hi)
  // Readable even when no cue fires; it starts at a value no case expects.
  f32 tested = -1.0f;

  void SetUp() override {
    ActorStepTest::SetUp();
    psp_store_u32(0x089CBBE4, CAMERA);
    fake_fn(game::eboot::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      tested = guest_regs.f[12];
      // The upper end is excluded, so a frame on the border of two updates fires in the later one
      // only.
      reg(R_V0) = lo <= tested && tested < hi ? 1 : 0;
    });
    fake_fn(gt::actor_joint_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("sound " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
    });
    fake_fn(game::eboot::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A2), ACTOR);
      log("camera " + str(reg(R_A1)));
    });
  }
  // The arguments move down one register on the way to the sound request: a2, a3 and t0 arrive as
  // a1, a2 and a3.
  Events sound(u32 frame, f32 from, f32 to) {
    lo = from;
    hi = to;
    reg(R_A0) = ACTOR;
    reg(R_A1) = frame;
    reg(R_A2) = 87;
    reg(R_A3) = 35;
    reg(R_T0) = 0x1234;
    run(gt::fam2_joint_sound_at_frame::address);
    return take();
  }
};

TEST_F(Fam2CueTest, CueFrameFollowsTheSpeedOnlyAtFrameTwo) {
  struct Case {
    f32 speed;
    u32 frame;
    f32 tested;
  };
  // Only +2 is scaled, as in 2 * 1.5 = 3. 0xFFFFFFFE is read as signed -2 and stays unscaled at
  // speed 2.
  const Case cases[] = {{1.0f, 2, 2.0f},  {0.5f, 2, 1.0f}, {0.5f, 3, 3.0f},
                        {1.5f, 2, 3.0f},  {1.5f, 26, 26.0f}, {2.0f, 0xFFFFFFFEu, -2.0f},
                        {1.0f, 0, 0.0f}};
  for (const Case& c : cases) {
    psp_store_float(ACTOR + SPEED, c.speed);
    // An empty window, so nothing fires and only the tested frame counts.
    sound(c.frame, -100.0f, -100.0f);
    EXPECT_EQ(tested, c.tested) << c.speed << " " << c.frame;
  }
}

TEST_F(Fam2CueTest, SoundFiresWhenTheFrameIsCrossed) {
  psp_store_float(ACTOR + SPEED, 1.0f);
  // 0x1234 from t0 is logged in decimal as 4660.
  EXPECT_EQ(sound(10, 9.5f, 10.5f), Events{"sound 87 35 4660"});
  EXPECT_EQ(sound(10, 10.5f, 11.5f), Events{});
  EXPECT_EQ(sound(10, 9.0f, 10.0f), Events{});
}

TEST_F(Fam2CueTest, CameraRequestFromTheActor) {
  psp_store_float(ACTOR + SPEED, 1.0f);
  lo = 25.5f;
  hi = 26.5f;
  for (u32 frame : {26u, 27u}) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = frame;
    reg(R_A2) = 3;
    run(gt::fam2_camera_request_at_frame::address);
    EXPECT_EQ(take(), frame == 26 ? Events{"camera 3"} : Events{}) << frame;
  }
}

}  // namespace
