// The em01 frame cues and point spawns: the frame rule under the motion speed, the sound request
// at a joint's world position, the camera effect and the two spawns' conditions.
#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// The three blocks sit 0x10000 bytes apart, so the small offsets stored into one cannot land in
// another.
constexpr u32 JOINT = 0x08C40000, CAMERA = 0x08C50000, GAME_STATE = 0x08C60000;
constexpr u32 KIND = 9;

class Em01FrameCuesTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_frame_tests(true);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    // The routine has to read the actor's kind byte first and then the table at that index, so the
    // value is planted at entry 9 alone.
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + KIND, 0xFE);  // -2, passed on sign-extended
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
    // The offsets are written as numbers, so a change to the joint's position offset in the
    // records shows up as a failure here. Three different values also expose swapped components.
    psp_store_float(JOINT + 256, 1.5f);
    psp_store_float(JOINT + 260, -2.5f);
    psp_store_float(JOINT + 264, 7.0f);
    fake_fn(eb::model_joint_at::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      note("joint " + std::to_string(reg(R_A1)));
      reg(R_V0) = JOINT;
    });
    fake_fn(eb::model_draw_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = 0x55;
    });
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // 0xFE must arrive as 0xFFFFFFFE; a zero-extending load would give 0x000000FE.
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFEu);
      EXPECT_EQ(reg(R_A3), 0x55u);
      EXPECT_EQ(reg(R_T2), 3u);
      // The vector lies in the caller's frame, below its entry sp.
      EXPECT_LT(reg(R_T1), GuestTest::STACK_TOP);
      EXPECT_EQ(psp_load_float(reg(R_T1)), 1.5f);
      EXPECT_EQ(psp_load_float(reg(R_T1) + 4), -2.5f);
      EXPECT_EQ(psp_load_float(reg(R_T1) + 8), 7.0f);
      // Three floats only: the word after them is the dead stack as the call left it.
      EXPECT_EQ(psp_load_u32(reg(R_T1) + 12), GuestTest::stack_pattern(reg(R_T1) + 12));
      // Kept for the test body, which compares it with the stack top once the routine has
      // returned.
      vector_at = reg(R_T1);
      note("sound " + std::to_string(reg(R_A1)) + " joint " + std::to_string(reg(R_T0)));
      reg(R_V0) = 0x77;
    });
  }
  u32 vector_at = 0;
};

TEST_F(Em01FrameCuesTest, JointSoundRequestsAtTheJointsWorldPosition) {
  reg(R_A1) = 38;
  reg(R_A2) = 35;
  EXPECT_EQ(run(em::em01_joint_sound::address), (Log{"joint 35 @0", "sound 38 joint 35 @0"}));
  EXPECT_EQ(reg(R_V0), 0x77u);
  EXPECT_EQ(vector_at, GuestTest::STACK_TOP - 32);  // the vector at the bottom of a 32-byte frame
}

TEST_F(Em01FrameCuesTest, FrameRuleScalesOnlyFrame2ByTheSpeed) {
  const struct {
    f32 speed;
    u32 frame;
    f32 tested;
  } cases[] = {{1.0f, 2, 2.0f}, {1.0f, 36, 36.0f}, {1.5f, 2, 3.0f}, {1.5f, 3, 3.0f},
               {1.5f, 36, 36.0f}, {2.0f, 2, 4.0f}, {2.0f, 4, 4.0f}, {0.5f, 0xFFFFFFFE, -2.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, c.speed);
    std::ostringstream w0, w2;
    w0 << "window 0@" << c.tested << " @0";
    w2 << "window 2@" << c.tested << " @0";
    reg(R_A1) = c.frame;
    reg(R_A2) = 31;
    reg(R_A3) = 35;
    EXPECT_EQ(run(em::em01_motion_frame_sound::address), Log{w0.str()});
    // The arguments are loaded again before each run, because a call is free to overwrite the
    // argument registers.
    reg(R_A1) = c.frame;
    reg(R_A2) = 31;
    reg(R_A3) = 35;
    reg(R_T0) = 0x102;  // the low byte is the layer
    EXPECT_EQ(run(em::em01_fire_frame_event_at_joint::address), Log{w2.str()});
    reg(R_A1) = c.frame;
    reg(R_A2) = 1;
    EXPECT_EQ(run(em::em01_motion_frame_camera_effect::address), Log{w0.str()});
  }
}

TEST_F(Em01FrameCuesTest, CuesFireOnTheTickTheLayerPassesTheFrame) {
  // With 36 in the window the faked test succeeds, so each log continues from the window line into
  // the cue itself.
  window = {36.0f};
  reg(R_A1) = 36;
  reg(R_A2) = 47;
  reg(R_A3) = 35;
  EXPECT_EQ(run(em::em01_motion_frame_sound::address),
            (Log{"window 0@36 @0", "joint 35 @0", "sound 47 joint 35 @0"}));
  reg(R_A1) = 36;
  reg(R_A2) = 23;
  reg(R_A3) = 42;
  reg(R_T0) = 1;
  EXPECT_EQ(run(em::em01_fire_frame_event_at_joint::address),
            (Log{"window 1@36 @0", "joint 42 @0", "sound 23 joint 42 @0"}));
  // The routine loads the camera through this pointer, so the fake must see the stored address in
  // a0, not the pointer's own location.
  psp_store_u32(CAMERA_PTR, CAMERA);
  fake_fn(eb::record_2752_set_from_actor::address, [this] {
    EXPECT_EQ(reg(R_A0), CAMERA);
    EXPECT_EQ(reg(R_A2), ACTOR);
    note("camera " + std::to_string(reg(R_A1)));
  });
  reg(R_A1) = 36;
  reg(R_A2) = 2;
  EXPECT_EQ(run(em::em01_motion_frame_camera_effect::address), (Log{"window 0@36 @0", "camera 2 @0"}));
}

TEST_F(Em01FrameCuesTest, Point11SpawnNeedsAnArea) {
  fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A2), 0u);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    note("spawn " + std::to_string(reg(R_A1)));
  });
  // The area halfword has not been written yet, and this run relies on it reading 0: no spawn may
  // be logged.
  EXPECT_EQ(run(em::em01_spawn_class14_point11::address), Log{});
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 3);
  reg(R_A2) = 0xBAD;  // the flags are set, not passed through
  EXPECT_EQ(run(em::em01_spawn_class14_point11::address), Log{"spawn 11 @0"});
}

TEST_F(Em01FrameCuesTest, Point10SpawnOnEveryFifthFrameCount) {
  fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A2), 0u);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    note("spawn " + std::to_string(reg(R_A1)));
  });
  psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  // The counter is a halfword, so the values cover both its ends. 65530 and 65535 are multiples of
  // 5 (65535 = 5 * 13107), as is 0, so these spawn along with 5, while 1 and 4 do not.
  for (u32 counter : {0u, 5u, 65530u, 1u, 4u, 65535u}) {
    SCOPED_TRACE(counter);
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, counter);
    // A junk value before each run proves that the routine sets the flags to 0 itself.
    reg(R_A2) = 0xBAD;
    EXPECT_EQ(run(em::em01_spawn_class14_point10_every5::address),
              counter % 5 == 0 ? Log{"spawn 10 @0"} : Log{});
  }
}

}  // namespace
