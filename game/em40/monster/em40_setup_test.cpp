// The common set-up, the kind set-up's hand-over and the joint pose of joints 37 to 39.
#include "game/em40/monster/em40_test_fixture.h"

#include <bit>
#include <cmath>

#include "game/game_task/actor_core/actor_vectors.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Runs em40_actor_setup, em40_kind_setup and em40_joint_pose_update with their callees faked, then
// checks the guest memory and registers they leave. The set-up test preloads fields with other
// values, so a matching result shows that the field was written. The joint tests share
// JointPoseTest, which lays out joint matrices in guest memory with marker words around them. Its
// pose() stores the status, hit points and counter and runs the update once. The counter steps
// before the angles are worked out, so each test picks its starting value with that step in mind.
constexpr u32 JOINTS = 0x08C80000;
// Stride in bytes from one joint to the next. A joint's matrix is the 64 bytes from +336, so joint
// 37's starts at 592 * 37 + 336 = 22240 from JOINTS.
constexpr u32 JOINT_SIZE = 592;

TEST_F(Em40Test, SetUpGivesTheStartingValues) {
  logged(gt::actor_part_scale_enable::address, "flag bit");
  logged(gt::actor_set_motion_from_kind_table::address, "motion", [] {
    EXPECT_EQ(guest_regs.r[R_A2], 0u);
    EXPECT_EQ(guest_regs.r[R_A3], 0u);
  });
  // Wider than 16 bits on purpose: both hit-point halfwords must end up with the low half, 0x2345.
  logged(gt::kind_value_scaled::address, "kind value", [] { guest_regs.r[R_V0] = 0x12345; });
  set_byte(GAME_ACTOR_GROUND, 2);
  psp_store_u16(ACTOR + EM40_MONSTER_COUNTDOWN, 9);
  set_byte(GAME_ACTOR_GAUGE_EVENT, 1);
  set_byte(GAME_ACTOR_HOLD_MARK_B, 1);
  set_byte(GAME_ACTOR_MARKER, 1);
  psp_store_u32(ACTOR + GAME_ACTOR_TURN_LEFT, 77);
  set_byte(EM40_MONSTER_POSE_COUNTER, 12);
  run(em::em40_actor_setup::address);
  // The comparison covers order as well as content. The number beside each name is what the call
  // had in a1, so flag bits 3, 4 and 8 come first, then motion 1, then the kind value.
  EXPECT_EQ(log, (std::vector<Call>{{"flag bit", 3}, {"flag bit", 4}, {"flag bit", 8}, {"motion", 1}, {"kind value", 0}}));
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS), 0x2345u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX), 0x2345u);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + EM40_MONSTER_COUNTDOWN), 0u);
  EXPECT_EQ(byte(GAME_ACTOR_ACTION_END_FLAG), 1u);
  EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 0u);
  EXPECT_EQ(byte(GAME_ACTOR_HOLD_MARK_B), 0u);
  EXPECT_EQ(byte(GAME_ACTOR_MARKER), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 0x4000u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_PITCH_RETURN_STEP), 256u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_TURN_RATE), 512u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_ROLL_RETURN_STEP), 256u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_WORD_1964), 8192u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TURN_LEFT), 0u);
  EXPECT_EQ(byte(EM40_MONSTER_POSE_COUNTER), 12u);  // not the set-up's
}

// em40_kind_setup must pass a0 to a3 through untouched and leave the callee's v0 as its own
// result.
TEST_F(Em40Test, KindSetUpHandsOverEveryRegister) {
  fake_fn(gt::actor_kind_setup_virtual_calls::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
    EXPECT_EQ(guest_regs.r[R_A1], 0xA1u);
    EXPECT_EQ(guest_regs.r[R_A2], 0xA2u);
    EXPECT_EQ(guest_regs.r[R_A3], 0xA3u);
    guest_regs.r[R_V0] = 0x600D;
  });
  reg(R_A1) = 0xA1;
  reg(R_A2) = 0xA2;
  reg(R_A3) = 0xA3;
  run(em::em40_kind_setup::address);
  EXPECT_EQ(reg(R_V0), 0x600Du);
  // The register checks sit inside the fake, so without this count they would be skipped unnoticed
  // if the call were not made.
  EXPECT_EQ(calls(gt::actor_kind_setup_virtual_calls::address), 1);
}

class JointPoseTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    // The fraction goes back in f0. It is read from the fixture at call time, so a test can change
    // `ratio` between two poses.
    fake_fn(gt::actor_kind_hp_fraction::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      guest_regs.f[0] = ratio;
    });
    // Answers for whatever index is in a1, so an update that posed a wrong neighbour would write
    // into joint 36 or 40 and damage a marker there.
    fake_fn(eb::model_joint_at::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR + GAME_ACTOR_ANIMATOR);
      guest_regs.r[R_V0] = JOINTS + JOINT_SIZE * guest_regs.r[R_A1];
    });
    psp_store_u32(JOINTS + JOINT_SIZE * 40 + 336, 0x5E13);  // joint 40 is not posed
    // +396 is the last word of joint 36's matrix (336 + 60), while the marker in joint 40 is the
    // first word of its matrix.
    psp_store_u32(JOINTS + JOINT_SIZE * 36 + 396, 0x5E14);  // nor joint 36
    for (u32 j = 37; j <= 39; ++j) {
      const u32 m = JOINTS + JOINT_SIZE * j + 336;
      // Stale 9.0 in all sixteen elements makes an element the update fails to write stand out,
      // including the fourth column.
      for (u32 i = 0; i < 16; ++i) psp_store_float(m + 4 * i, 9.0f);
      // The fourth row is the translation, different for each joint and axis: joint 38 gets 380,
      // 381, 382. The update must keep it while replacing the rotation.
      for (u32 i = 0; i < 3; ++i) psp_store_float(m + 48 + 4 * i, static_cast<f32>(j * 10 + i));
      psp_store_u32(m - 4, 0x5E11);  // the words around the matrix stay
      psp_store_u32(m + 64, 0x5E12);
    }
  }
  void pose(u32 status, u32 hp, u32 max, u32 counter) {
    set_byte(GAME_ACTOR_STATUS, status);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, hp);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, max);
    set_byte(EM40_MONSTER_POSE_COUNTER, counter);
    run(em::em40_joint_pose_update::address);
  }
  // Rows are 16 bytes apart and columns 4, so row 1, column 2 is at 336 + 16 + 8 = 360 within the
  // joint.
  f32 at(u32 joint, u32 row, u32 col) { return psp_load_float(JOINTS + JOINT_SIZE * joint + 336 + 16 * row + 4 * col); }
  // The joint's rotation rows against `want` (degrees made into the expected rows), its zero
  // fourth column and its own translation.
  void expect_joint(u32 joint, const f32 (&want)[3][3], f32 tolerance) {
    for (u32 r = 0; r < 3; ++r) {
      for (u32 c = 0; c < 3; ++c) EXPECT_NEAR(at(joint, r, c), want[r][c], tolerance) << joint << " " << r << c;
      EXPECT_EQ(at(joint, r, 3), 0.0f);
    }
    // Compared exactly, since the translation has to be carried over and not recomputed.
    for (u32 c = 0; c < 3; ++c) EXPECT_EQ(at(joint, 3, c), static_cast<f32>(joint * 10 + c));
    EXPECT_EQ(at(joint, 3, 3), 1.0f);
    EXPECT_EQ(psp_load_u32(JOINTS + JOINT_SIZE * joint + 332), 0x5E11u);
    EXPECT_EQ(psp_load_u32(JOINTS + JOINT_SIZE * joint + 400), 0x5E12u);
    EXPECT_EQ(psp_load_u32(JOINTS + JOINT_SIZE * 40 + 336), 0x5E13u);
    EXPECT_EQ(psp_load_u32(JOINTS + JOINT_SIZE * 36 + 396), 0x5E14u);
  }
  // With a maximum of 200 this puts the hit-point threshold at 100.
  f32 ratio = 0.5f;
};

TEST_F(JointPoseTest, CounterFollowsStatusAndHitPoints) {
  struct Case {
    u32 status, hp, max, before, after;
  };
  // The threshold is 0.5 * 200 = 100. In status 1 the counter rises at 100 hit points and falls at
  // 99, so equality counts as enough. It stops at 30 and at 0. Statuses 0 and 2 fall whatever the
  // hit points. 0xFFFF falls too, which fits a signed reading of -1; as 65535 it would have risen.
  const Case CASES[] = {
      {1, 100, 200, 5, 6},  {1, 99, 200, 5, 4},   {1, 100, 200, 30, 30}, {0, 100, 200, 0, 0},
      {0, 100, 200, 7, 6},  {2, 500, 200, 7, 6},  {1, 0xFFFF, 200, 3, 2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.status * 1000 + c.hp);
    pose(c.status, c.hp, c.max, c.before);
    EXPECT_EQ(byte(EM40_MONSTER_POSE_COUNTER), c.after);
  }
  ratio = 0.0f;  // a threshold of 0: a status-1 actor with 0 hit points rises
  pose(1, 0, 200, 3);
  EXPECT_EQ(byte(EM40_MONSTER_POSE_COUNTER), 4u);
}

f32 rad(f32 degrees) { return degrees * 3.14159265f / 180.0f; }

TEST_F(JointPoseTest, PoseAtCounterZero) {
  // Status 0 lowers the counter, but it is already at 0 and stays there, so the result shows the
  // starting angles: X -75 degrees for joint 37, Y 30 and Z 50 for joint 38, and the negatives of
  // those for joint 39.
  pose(0, 0, 0, 0);
  const f32 x = rad(-75);
  const f32 j37[3][3] = {{1, 0, 0}, {0, std::cos(x), std::sin(x)}, {0, -std::sin(x), std::cos(x)}};
  expect_joint(37, j37, 1e-5f);
  for (auto [joint, y, z] : {std::tuple{38u, rad(30), rad(50)}, std::tuple{39u, rad(-30), rad(-50)}}) {
    // Y(y) x Z(z)
    const f32 cy = std::cos(y), sy = std::sin(y), cz = std::cos(z), sz = std::sin(z);
    // The zero at row 1, column 2 fixes the order of the product. With Z first and Y second, the
    // zero would be at row 2, column 1.
    const f32 want[3][3] = {{cy * cz, cy * sz, -sy}, {-sz, cz, 0}, {sy * cz, sy * sz, cy}};
    expect_joint(joint, want, 1e-5f);
  }
}

TEST_F(JointPoseTest, PoseAtCounterThirty) {
  ratio = 0.0f;
  // Ten hit points against a threshold of 0 would raise the counter, so this also checks that it
  // holds at its upper limit.
  pose(1, 10, 10, 30);
  EXPECT_EQ(byte(EM40_MONSTER_POSE_COUNTER), 30u);
  const f32 identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  expect_joint(37, identity, 0.0f);  // the X angle comes out exactly 0
  // Over 30 steps Y goes from 30 degrees to 0 and Z from 50 to 50 - 125 = -75, leaving a pure Z
  // rotation. Joint 39 mirrors it with +75.
  for (auto [joint, z] : {std::pair{38u, rad(-75)}, std::pair{39u, rad(75)}}) {
    const f32 want[3][3] = {{std::cos(z), std::sin(z), 0}, {-std::sin(z), std::cos(z), 0}, {0, 0, 1}};
    expect_joint(joint, want, 1e-5f);
  }
}

// The angles of the pose come from the exact constants: at counter 0 joint 38's rotation is that
// of Y(0.5235988) x Z(0.8726647) through the VFPU's sine and cosine, bit for bit.
TEST_F(JointPoseTest, PoseConstantsAreExact) {
  namespace vec = gt::vec;
  pose(0, 0, 0, 0);
  const f32 y = std::bit_cast<f32>(0x3F060A92u), z = std::bit_cast<f32>(0x3F5F66F4u);
  // The expected values use the same sine and cosine routines as the guest code, because the
  // checks below allow no tolerance and the standard library may differ in the last bits.
  const f32 cy = vec::vcos(y), sy = vec::vsin(y), cz = vec::vcos(z), sz = vec::vsin(z);
  EXPECT_EQ(at(38, 1, 0), -sz);
  EXPECT_EQ(at(38, 1, 1), cz);
  EXPECT_EQ(at(38, 0, 2), -sy);
  EXPECT_EQ(at(38, 2, 2), cy);
  EXPECT_EQ(at(39, 1, 0), -vec::vsin(-z));
  const f32 x = 0.0f - std::bit_cast<f32>(0x3FA78D36u);
  EXPECT_EQ(at(37, 1, 1), vec::vcos(x));
  EXPECT_EQ(at(37, 1, 2), vec::vsin(x));
  pose(0, 0, 0, 31);  // 30 after the step: the steps bring Z to -75 degrees
  // The step is multiplied by the counter once. Adding it up thirty times could round differently
  // and fail the exact comparison.
  const f32 z30 = z - 30.0f * std::bit_cast<f32>(0x3D94EF4Du);
  // Element (0, 1) is cos(y) * sin(z). At counter 30 Y is 0 and its cosine 1, so the element is
  // the Z sine alone.
  EXPECT_EQ(at(38, 0, 1), vec::vsin(z30));
  EXPECT_EQ(at(39, 0, 1), vec::vsin(30.0f * std::bit_cast<f32>(0x3D94EF4Du) - z));
}

TEST_F(JointPoseTest, HalfwayPose) {
  pose(0, 0, 0, 16);  // falls to 15
  EXPECT_EQ(byte(EM40_MONSTER_POSE_COUNTER), 15u);
  const f32 x = rad(15 * 2.5f - 75);
  const f32 j37[3][3] = {{1, 0, 0}, {0, std::cos(x), std::sin(x)}, {0, -std::sin(x), std::cos(x)}};
  expect_joint(37, j37, 1e-5f);
  // At 15 each angle is midway between its two ends: Y is 15 degrees and Z is 50 - 62.5 = -12.5,
  // while X above is 37.5 - 75 = -37.5.
  const f32 y = rad(30 - 15.0f), z = rad(50 - 15 * 125.0f / 30.0f);
  const f32 cy = std::cos(y), sy = std::sin(y), cz = std::cos(z), sz = std::sin(z);
  const f32 j38[3][3] = {{cy * cz, cy * sz, -sy}, {-sz, cz, 0}, {sy * cz, sy * sz, cy}};
  expect_joint(38, j38, 1e-5f);
}

}  // namespace
