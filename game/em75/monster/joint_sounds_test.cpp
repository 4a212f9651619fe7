// The sounds at a joint: the joint's world position, the kind's sound byte, the draw flags and
// the request's arguments; the frame rule of frame 2 and the motion speed.
#include "game/em75/monster/step_test_fixture.h"

namespace {

using namespace em75_test;
namespace em = game::em75;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 JOINT = 0x08C50000;

// Fakes the joint lookup, the sound flags and the sound request, so both routines run for real
// down to the request. Each request is logged with its kind byte, joint and sound.
class JointSoundsTest : public Em75StepTest {
 protected:
  void SetUp() override {
    Em75StepTest::SetUp();
    fake_fn(eb::model_joint_at::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR + GAME_ACTOR_ANIMATOR);
      joint_asked = guest_regs.r[R_A1];
      guest_regs.r[R_V0] = JOINT;
    });
    fake_fn(eb::object_sound_flags::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      guest_regs.r[R_V0] = 0x44;
    });
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A3], 0x44u);
      EXPECT_EQ(guest_regs.r[R_T2], 3u);
      const u32 v = guest_regs.r[R_T1];
      position = {psp_load_float(v), psp_load_float(v + 4), psp_load_float(v + 8)};
      EXPECT_NE(psp_load_float(v + 12), 4.5f);  // only the three floats are copied
      // The position is passed by address, in the routine's own frame at +16, so it must be read
      // during the call.
      EXPECT_EQ(v, guest_regs.r[R_SP] + 16);
      log.push_back({"sound " + std::to_string(guest_regs.r[R_A2]) + " @" + std::to_string(guest_regs.r[R_T0]),
                     guest_regs.r[R_A1]});
      guest_regs.r[R_V0] = 0x77;
    });
    // The world position is the three floats from +256; the fourth, 4.5, is there to show up if
    // too much is copied.
    psp_store_float(JOINT + 256, 1.5f);
    psp_store_float(JOINT + 260, 2.5f);
    psp_store_float(JOINT + 264, 3.5f);
    psp_store_float(JOINT + 268, 4.5f);
    kind(81);
    // The byte is sign-extended into a2, so 0xFE arrives as 0xFFFFFFFE, which the log prints as
    // 4294967294.
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + 81, 0xFE);  // -2
  }
  u32 joint_asked = 0;
  std::vector<f32> position;
};

TEST_F(JointSoundsTest, SoundAtTheJointsWorldPosition) {
  reg(R_A2) = 37;
  EXPECT_EQ(at(em::em75_fire_frame_event_at_joint::address, 0, 85), (Log{{"sound 4294967294 @37", 85}}));
  EXPECT_EQ(joint_asked, 37u);
  EXPECT_EQ(position, (std::vector<f32>{1.5f, 2.5f, 3.5f}));
  EXPECT_EQ(reg(R_V0), 0x77u);
}

TEST_F(JointSoundsTest, FrameSoundOnlyWhenTheFrameIsCrossed) {
  struct Case {
    f32 speed;
    s32 frame;
    f32 tested;
  };
  // Only frame 2 is scaled by the speed: 2 at 0.5 is tested as 1.0 and at 1.5 as 3.0, while 3 and
  // 30 stay as given. Frame -4 checks that a1 is converted as a signed integer.
  for (const Case& c : {Case{1.0f, 2, 2.0f}, Case{0.5f, 2, 1.0f}, Case{1.5f, 2, 3.0f}, Case{0.5f, 3, 3.0f},
                        Case{1.5f, 30, 30.0f}, Case{1.0f, -4, -4.0f}}) {
    SCOPED_TRACE(c.frame);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, c.speed);
    crossed = {c.tested};
    reg(R_A2) = 25;
    reg(R_A3) = 33;
    EXPECT_EQ(at(em::em75_frame_sound_at_joint::address, 0, static_cast<u32>(c.frame)), (Log{{"sound 4294967294 @33", 25}}));
    EXPECT_EQ(reg(R_V0), 0x77u);
    crossed = {};
    // The first run overwrote a2 and a3 with the request's arguments, so both are loaded again.
    reg(R_A2) = 25;
    reg(R_A3) = 33;
    EXPECT_EQ(at(em::em75_frame_sound_at_joint::address, 0, static_cast<u32>(c.frame)), Log{});
    // Without a crossing v0 must be 0, not the 0x77 of a request.
    EXPECT_EQ(reg(R_V0), 0u);
  }
}

}  // namespace
