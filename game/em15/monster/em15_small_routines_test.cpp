// The em15 small routines: the frame camera event with its one scaled frame, the two spawns,
// the tilt clearing and the empty routines.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em15.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em15;
namespace ge = game::eboot;
namespace gs = game::game_sub;

// Three distinct addresses, so passing the wrong object to the camera would show in the logged
// arguments.
constexpr u32 ACTOR = 0x08C00000, CAMERA = 0x08C40000, STATE = 0x08A00000;

// Fakes the window test and the camera call, keeps what each was given, and lets a test choose
// both answers.
class Em15SmallRoutinesTest : public GuestTest {
 protected:
  f32 frame_seen = -1.0f;
  // Starts at a value other than the expected 0, so a window test that was never called would fail
  // the check.
  u32 window_a0 = 0, window_a1 = 0xFF;
  // By default the frame is hit and the camera call answers 1.
  u32 window_answer = 1, camera_answer = 1;
  std::vector<u32> camera_args;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em15::kit_register_module);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(GAME_STATE_PTR, STATE);
    fake_fn(ge::animation_frame_window_test::address, [this] {
      // The frame travels as a float in f12, apart from the integer arguments.
      frame_seen = guest_regs.f[12];
      window_a0 = reg(R_A0);
      window_a1 = reg(R_A1);
      reg(R_V0) = window_answer;
    });
    fake_fn(ge::camera_shake_from_actor::address, [this] {
      camera_args = {reg(R_A0), reg(R_A1), reg(R_A2)};
      reg(R_V0) = camera_answer;
    });
  }
  // Plays one event and returns v0, which is the window test's 0 when the frame is missed and the
  // camera's answer when it is hit.
  u32 camera_event(u32 frame, f32 speed, u32 kind) {
    // Emptied first, so an empty list afterwards means the camera was not called.
    camera_args.clear();
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, speed);
    reg(R_A0) = ACTOR;
    reg(R_A1) = frame;
    reg(R_A2) = kind;
    call(em::em15_frame_camera_event::address);
    return reg(R_V0);
  }
};

TEST_F(Em15SmallRoutinesTest, CameraEventScalesOnlyFrameTwo) {
  struct Case { u32 frame; f32 speed, tested; };
  // Only frame 2 is multiplied by the speed: 2 * 0.5 tests frame 1 and 2 * 1.5 tests frame 3,
  // while 116 at speed 2 stays 116. 0xFFFFFFFE is read as signed and gives -2, not a huge positive
  // frame.
  for (const Case c : {Case{2, 0.5f, 1.0f}, Case{3, 0.5f, 3.0f}, Case{52, 0.5f, 52.0f}, Case{2, 1.0f, 2.0f},
                       Case{116, 2.0f, 116.0f}, Case{2, 1.5f, 3.0f}, Case{0xFFFFFFFE, 0.5f, -2.0f}}) {
    EXPECT_EQ(camera_event(c.frame, c.speed, 1), 1u);
    EXPECT_EQ(frame_seen, c.tested) << c.frame << " " << c.speed;
    EXPECT_EQ(window_a0, ACTOR + GAME_ACTOR_ANIMATOR);
    EXPECT_EQ(window_a1, 0u);
    EXPECT_EQ(camera_args, (std::vector<u32>{CAMERA, 1, ACTOR}));
  }
}

TEST_F(Em15SmallRoutinesTest, CameraEventResultFollowsTheWindowAndTheCamera) {
  // On a missed frame the camera is left alone and the zero from the window test is the result.
  window_answer = 0;
  EXPECT_EQ(camera_event(60, 1.0f, 4), 0u);
  EXPECT_TRUE(camera_args.empty());
  window_answer = 1;
  camera_answer = 0;  // the monster is not in the current area
  EXPECT_EQ(camera_event(60, 1.0f, 4), 0u);
  EXPECT_EQ(camera_args, (std::vector<u32>{CAMERA, 4, ACTOR}));
}

TEST_F(Em15SmallRoutinesTest, PointElevenEffectHandsOver) {
  // a2 starts at 9 here and its register at 5 below, so the expected 0 can only come from the
  // routine.
  u32 a0 = 0, a1 = 0, a2 = 9, v0_on_entry = 0;
  f32 f12 = 0;
  fake_fn(gs::spawn_class14_at_entity_point::address, [&] {
    // Taken before the fake puts its own result into v0.
    v0_on_entry = reg(R_V0);
    a0 = reg(R_A0);
    a1 = reg(R_A1);
    a2 = reg(R_A2);
    f12 = guest_regs.f[12];
    reg(R_V0) = 0x1234;
  });
  reg(R_A0) = ACTOR;
  reg(R_A2) = 5;
  call(em::em15_spawn_point11_effect::address);
  EXPECT_EQ(a0, ACTOR);
  EXPECT_EQ(a1, 11u);
  EXPECT_EQ(a2, 0u);
  EXPECT_EQ(f12, 1.0f);
  EXPECT_EQ(v0_on_entry, 0x3F800000u);  // the scale's bits are left in v0 as well
  // After the tail hand-over the spawn's result is the caller's result.
  EXPECT_EQ(reg(R_V0), 0x1234u);
}

TEST_F(Em15SmallRoutinesTest, PeriodicSpawnEverySixtyFrames) {
  struct Spawn { u32 a0, a1, a2; f32 x, y, z, f12; };
  std::vector<Spawn> spawns;
  fake_fn(gs::spawn_class06_at_position::address, [&] {
    // a3 points into the routine's stack frame, so the position has to be copied out while the
    // call is still running.
    const u32 p = reg(R_A3);
    spawns.push_back({reg(R_A0), reg(R_A1), reg(R_A2), psp_load_float(p), psp_load_float(p + 4),
                      psp_load_float(p + 8), guest_regs.f[12]});
    // Inside the fake the stack pointer is still the routine's own, which puts the position 16
    // bytes into its frame.
    EXPECT_EQ(p, reg(R_SP) + 16);
  });
  // 0 counts as a multiple of 60 and spawns. 65535, the largest counter value, leaves 15 and does
  // not.
  for (const u32 counter : {0u, 59u, 60u, 61u, 120u, 65535u}) {
    spawns.clear();
    psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, counter);
    reg(R_A0) = ACTOR;
    call(em::em15_periodic_class06_spawn::address);
    if (counter % 60 != 0) {
      EXPECT_TRUE(spawns.empty()) << counter;
      continue;
    }
    // Stops the test here if nothing was spawned, because entry 0 is read next.
    ASSERT_EQ(spawns.size(), 1u) << counter;
    const Spawn s = spawns[0];
    EXPECT_EQ(s.a0, ACTOR);
    EXPECT_EQ(s.a1, 3u);
    EXPECT_EQ(s.a2, 34u);
    EXPECT_EQ(s.x, 0.0f);
    EXPECT_EQ(s.y, 100.0f);
    EXPECT_EQ(s.z, 0.0f);
    EXPECT_EQ(s.f12, 2.0f);
  }
}

TEST_F(Em15SmallRoutinesTest, ClearTiltKeepsTheYawAndNoopsDoNothing) {
  // Three different values, so clearing the wrong angle would be noticed.
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 0x111);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x222);
  psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 0x333);
  reg(R_A0) = ACTOR;
  call(em::em15_clear_tilt::address);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x222u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0u);
  for (const u32 fn : std::initializer_list<u32>{em::em15_noop_a::address, em::em15_noop_b::address}) {
    // A marker in v0 shows that the empty routines leave even the result register alone.
    reg(R_V0) = 0x4321;
    reg(R_A0) = ACTOR;
    call(fn);
    EXPECT_EQ(reg(R_V0), 0x4321u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x222u);
  }
}

}  // namespace
