/*
 * Runs actor_motion_frame_sound_voice against fakes of its four callees, which check the argument
 * registers at each call. The window test's fake keeps the frame it was given and answers with
 * crossed, so a test chooses whether the cue goes on. The other three write to the call log, which
 * gives their order. cue() writes the motion speed into the actor, loads the arguments and makes
 * the call.
 */
#include "game/game_task/task_objects/task_objects_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 ACTOR = 0x08A40000;
constexpr u32 SOUND_MANAGER = 0x08A50000;

}  // namespace

class MotionVoiceTest : public TaskObjectsTest {
 protected:
  f32 tested_frame = 0;
  u32 crossed = 1;
  // Makes the two flag reads differ, 0x20 then 0x21, so the voice and sound checks prove that each
  // request uses the read made just before it.
  u32 flags_reads = 0;
  void SetUp() override {
    TaskObjectsTest::SetUp();
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u8(ACTOR + 1526, 4);
    psp_store_u8(ACTOR + 488, 7);
    psp_store_u8(0x089AA1C8 + 7, 0xFE);  // -2 for kind 7
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      tested_frame = guest_regs.f[12];
      reg(R_V0) = crossed;
    });
    fake_logged(eb::model_draw_flags::address, "flags", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = 0x20 + flags_reads++;  // each read is its own
    });
    fake_logged(eb::voice_op_by_t0::address, "voice", [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 4u);
      EXPECT_EQ(reg(R_A2), 0x20u);
      EXPECT_EQ(reg(R_A3), 32u);
      EXPECT_EQ(reg(R_T0), 0u);
    });
    fake_logged(gt::actor_request_sound::address, "sound", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 8u);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFEu);
      EXPECT_EQ(reg(R_A3), 0x21u);
      EXPECT_EQ(reg(R_T0), 32u);
      EXPECT_EQ(reg(R_T1), ACTOR + 512);
      EXPECT_EQ(reg(R_T2), 6u);
      reg(R_V0) = 0x5A;
    });
  }
  void cue(u32 frame, f32 speed) {
    call_log.clear();
    flags_reads = 0;
    psp_store_float(ACTOR + 1200, speed);
    reg(R_A0) = ACTOR;
    reg(R_A1) = frame;
    reg(R_A2) = 8;
    run(gt::actor_motion_frame_sound_voice::address);
  }
};

TEST_F(MotionVoiceTest, OnlyFrameTwoFollowsTheMotionSpeed) {
  struct Case {
    u32 frame;
    f32 speed, tested;
  };
  // Covers the scaling rule from both sides: 2 at speed 1.5 is tested as 3, while 4 at 0.5 stays
  // 4. 0xFFFFFFFE is converted as signed, so it is tested as -2 and does not match frame 2.
  const Case CASES[] = {{2, 1.0f, 2.0f}, {2, 1.5f, 3.0f}, {176, 1.5f, 176.0f}, {4, 0.5f, 4.0f},
                        {0xFFFFFFFE, 1.5f, -2.0f}, {2, 0.0f, 0.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.frame);
    cue(c.frame, c.speed);
    EXPECT_EQ(tested_frame, c.tested);
    EXPECT_EQ(logged_names(), (std::vector<std::string>{"flags", "voice", "flags", "sound"}));
    EXPECT_EQ(reg(R_V0), 0x5Au);
  }
}

TEST_F(MotionVoiceTest, AFrameNotCrossedRequestsNothing) {
  crossed = 0;
  cue(176, 1.0f);
  // The window test's fake is not logged, so an empty log means that neither the flags nor the two
  // requests were reached.
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(reg(R_V0), 0u);
}
