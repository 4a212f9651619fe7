// The family-1 frame-cued sound at a joint.
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 KIND = 7;

// Runs the real routine against fakes of its four callees. Each fake checks the registers it is
// handed and answers from the fixture's fields, so a test steers the routine through those fields
// and the actor's bytes, then reads the calls back from call_log.
class FrameSoundAtJointTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(gt::kit_register_module);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    // Speed 1.0 and size 1.0 are the neutral values: the cue frame is not scaled and the sound id
    // not shifted unless a test overwrites them.
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
    psp_store_float(ACTOR + GAME_ACTOR_SIZE, 1.0f);
    psp_store_u32(ACTOR + GAME_ACTOR_SOUND_WORD_A, 0x55);
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + KIND, 0xFE);  // -2
    fake_logged(eb::animation_frame_window_test::address, "window", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = passed;
    });
    // Keeps the address the routine passed, so the request fake can check that the same vector,
    // still filled, reaches the sound request.
    fake_logged(eb::model_joint_position_get::address, "joint", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      vector = reg(R_A1);
      EXPECT_EQ(vector, reg(R_SP) + 16);  // the vector's place in the routine's frame
      psp_store_float(vector, 1.5f);
      psp_store_float(vector + 4, 2.5f);
      psp_store_float(vector + 8, 3.5f);
    });
    fake_fn(eb::model_draw_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = 9;
    });
    fake_logged(gt::actor_request_sound::address, "request", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_T1), vector);
      EXPECT_EQ(psp_load_float(reg(R_T1) + 8), 3.5f);
      reg(R_V0) = answer;
    });
  }
  // The log is emptied first, so frames(), joint() and request() see this call alone.
  u32 cue(u32 frame, u32 sound, u32 joint_index) {
    call_log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = frame;
    reg(R_A2) = sound;
    reg(R_A3) = joint_index;
    call(gt::actor_frame_sound_at_joint::address);
    return reg(R_V0);
  }
  // From the last cue's calls: the frames the window test was asked about (f12), the joint
  // index the position was fetched for (a2 of the last fetch), and the sound request's a1-a3, t0
  // and t2 (empty without one).
  std::vector<f32> frames() const {
    std::vector<f32> out;
    for (const guest_call& c : call_log) {
      if (c.fn == eb::animation_frame_window_test::address) out.push_back(c.f[0]);
    }
    return out;
  }
  // Answers 0 when no position was fetched, which looks the same as joint 0.
  u32 joint() const {
    u32 j = 0;
    for (const guest_call& c : call_log) {
      if (c.fn == eb::model_joint_position_get::address) j = c.arg(2);
    }
    return j;
  }
  // Argument 5, the vector's address, is left out because it is a stack address; the request fake
  // checks it.
  std::vector<u32> request() const {
    std::vector<u32> out;
    for (const guest_call& c : call_log) {
      if (c.fn == gt::actor_request_sound::address) out = {c.arg(1), c.arg(2), c.arg(3), c.arg(4), c.arg(6)};
    }
    return out;
  }
  u32 passed = 1, answer = 0x77, vector = 0;
};

TEST_F(FrameSoundAtJointTest, OnlyCueFrame2FollowsTheMotionSpeed) {
  const struct {
    u32 frame;
    // Frame 2 at speed 1.5 becomes 3.0, while frame 3 stays 3.0. 0xFFFFFFFE is read as signed -2,
    // which is not the scaled cue.
    f32 speed, tested;
  } CASES[] = {{2, 1.5f, 3.0f}, {3, 1.5f, 3.0f}, {2, 1.0f, 2.0f}, {0xFFFFFFFE, 1.5f, -2.0f}, {40, 0.5f, 40.0f}};
  for (const auto& c : CASES) {
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, c.speed);
    cue(c.frame, 10, 2);
    EXPECT_EQ(frames(), std::vector<f32>{c.tested}) << c.frame << " " << c.speed;
  }
}

TEST_F(FrameSoundAtJointTest, PassedFrameRequestsTheSoundAtTheJoint) {
  EXPECT_EQ(cue(5, 100, 0x10003), 0x77u);
  EXPECT_EQ(joint(), 3u);  // the joint index as a signed halfword
  // The kind's byte 0xFE arrives sign-extended, and the joint index keeps its upper half here
  // though the position fetch got only 3.
  EXPECT_EQ(request(), (std::vector<u32>{100, 0xFFFFFFFE, 9, 0x10003, 0x55}));
  psp_store_u32(ACTOR + GAME_ACTOR_SOUND_WORD_A, 0);
  EXPECT_EQ(cue(5, 100, 0xFFFF), 0x77u);
  EXPECT_EQ(joint(), 0xFFFFFFFFu);
  answer = 0xFFFFFFFF;  // passed back unchanged
  EXPECT_EQ(cue(5, 0xFFFFFFFF, 1), 0xFFFFFFFFu);
}

TEST_F(FrameSoundAtJointTest, HalfSizeActorsShiftTheSoundBy32) {
  const struct {
    f32 size;
    u32 sound;
  } CASES[] = {{0.5f, 132}, {0.5001f, 100}, {1.0f, 100}};
  // The size is compared exactly: 0.5 gives 100 + 32 = 132, but 0.5001 leaves 100.
  for (const auto& c : CASES) {
    psp_store_float(ACTOR + GAME_ACTOR_SIZE, c.size);
    cue(5, 100, 1);
    // Stops the test before request()[0] would index an empty list.
    ASSERT_EQ(request().size(), 5u);
    EXPECT_EQ(request()[0], c.sound) << c.size;
  }
}

TEST_F(FrameSoundAtJointTest, FrameNotPassedAnswers0AndCallsNothingElse) {
  // The window test's 0 stays in v0 and becomes the routine's own answer.
  passed = 0;
  EXPECT_EQ(cue(5, 100, 1), 0u);
  EXPECT_EQ(calls(eb::model_joint_position_get::address), 0);
  EXPECT_EQ(calls(eb::model_draw_flags::address), 0);
  EXPECT_EQ(calls(gt::actor_request_sound::address), 0);
}

}  // namespace
