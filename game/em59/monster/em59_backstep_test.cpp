// The em59 backstep and the overlay's matrix routines: the identity, the angles in radians from
// the low halfwords, each rotation's rows (dst = src, the untouched floats), and the backstep's
// window [44, 82), its move along the facing and its end on layer 1.
#include <gtest/gtest.h>

#include <cmath>

#include "game/em59/monster/em59_handler_test_fixture.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<Call>;
// Two 64-byte matrices and an angle triple, 0x100 apart, so a rotation from N to M can't overlap.
constexpr u32 M = 0x08C80000, N = 0x08C80100, ANGLES = 0x08C80200;
constexpr f32 PI = 3.14159265f;

// Fixture that stands in for the animation test: a case sets frame, and the fake answers as if
// layer 0 had got that far.
class Em59BackstepTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    logged_any(eb::animation_frame_reached_test::address, "reached", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      log.back().arg = static_cast<u32>(guest_regs.f[12]);
      // Reached includes equality, which makes the window half open: at 44.0 the first test
      // already passes, and at 82.0 the second one passes too and stops the move.
      reg(R_V0) = guest_regs.f[12] <= frame ? 1 : 0;
      // The fake runs inside the backstep's call, so the 160-byte frame with ra at +156 and s0 at
      // +152 can be checked while it is open.
      expect_frame(160, 156);
      expect_saved(152, R_S0);
    });
  }
  // Sixteen different values, so a swapped, skipped or overwritten element shows.
  static void fill(u32 at, f32 first) {
    for (u32 i = 0; i < 16; ++i) psp_store_float(at + 4 * i, first + static_cast<f32>(i));
  }
  static f32 at(u32 m, u32 i, u32 j) { return psp_load_float(m + 16 * i + 4 * j); }
  void rotate(u32 address, u32 dst, u32 src, f32 angle) {
    reg(R_A0) = dst;
    reg(R_A1) = src;
    guest_regs.f[12] = angle;
    call(address);
  }
  f32 frame = 0.0f;
};

TEST_F(Em59BackstepTest, IdentityAndRadians) {
  fill(M, 7.0f);
  reg(R_A0) = M;
  call(em::em59_matrix_identity::address);
  for (u32 i = 0; i < 4; ++i)
    for (u32 j = 0; j < 4; ++j) EXPECT_EQ(at(M, i, j), i == j ? 1.0f : 0.0f);
  // The upper halves are noise that must be ignored: 0xC000 is three quarters of a turn, 0x4000 a
  // quarter and 0x8000 a half.
  psp_store_u32(ANGLES, 0x0001C000);
  psp_store_u32(ANGLES + 4, 0x00004000);
  psp_store_u32(ANGLES + 8, 0xFFFF8000);
  fill(N, 3.0f);
  psp_store_u32(N + 12, 0xFFFFFFFF);
  psp_store_u32(N + 16, 0xFFFFFFFF);
  reg(R_A0) = N;
  reg(R_A1) = ANGLES;
  call(em::em59_angles16_to_radians::address);
  EXPECT_FLOAT_EQ(psp_load_float(N), 3.0f * PI / 2.0f);
  EXPECT_FLOAT_EQ(psp_load_float(N + 4), PI / 2.0f);
  EXPECT_FLOAT_EQ(psp_load_float(N + 8), PI);
  EXPECT_EQ(psp_load_u32(N + 12), 0u);
  EXPECT_EQ(psp_load_u32(N + 16), 0xFFFFFFFFu);  // nothing past the four words
}

TEST_F(Em59BackstepTest, RotationsTurnTheUpper3x3Only) {
  struct Case {
    u32 address;
    // The rotation by a quarter turn (c = 0, s = 1) as rows.
    f32 r[3][3];
  };
  const Case CASES[] = {
      {em::em59_matrix_rotate_x::address, {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}},
      {em::em59_matrix_rotate_y::address, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
      {em::em59_matrix_rotate_z::address, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.address);
    // In place, a rotation must read all its source rows before writing. For x, row 2 becomes
    // minus the old row 1, so its first element is -5; had row 1 been overwritten first, with 9,
    // it would be -9.
    for (const bool same : {false, true}) {
      fill(N, 1.0f);
      fill(M, 100.0f);
      const u32 dst = same ? N : M;
      rotate(c.address, dst, N, PI / 2.0f);
      for (u32 i = 0; i < 3; ++i) {
        for (u32 j = 0; j < 3; ++j) {
          f32 want = 0.0f;
          for (u32 k = 0; k < 3; ++k) want += c.r[i][k] * (1.0f + static_cast<f32>(4 * k + j));
          EXPECT_NEAR(at(dst, i, j), want, 1e-4f) << i << "," << j;
        }
        // The fourth column and fourth row are not copied from the source: the destination keeps
        // its own, 100 and up when it is M.
        EXPECT_EQ(at(dst, i, 3), same ? 1.0f + static_cast<f32>(4 * i + 3) : 100.0f + static_cast<f32>(4 * i + 3));
      }
      for (u32 j = 0; j < 4; ++j) EXPECT_EQ(at(dst, 3, j), (same ? 1.0f : 100.0f) + static_cast<f32>(12 + j));
    }
  }
  // Angle 0 keeps the matrix.
  fill(N, 1.0f);
  rotate(em::em59_matrix_rotate_y::address, M, N, 0.0f);
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 3; ++j) EXPECT_EQ(at(M, i, j), at(N, i, j));
}

TEST_F(Em59BackstepTest, BackstepMovesBackwardInsideItsWindow) {
  set_step(0);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 2);
  run(em::em59_action_backstep::address);
  EXPECT_EQ(log, (Log{{"motion", 9}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(collision(), 0u);
  struct Case {
    f32 frame;
    u32 yaw;
    f32 dx, dz;
    bool moves;
  };
  // The offset points along -z and turns with the yaw: its x is -139.46706 times the sine and its
  // z -139.46706 times the cosine. At 0x4000 that is all -x, at 0xC000 all +x.
  const Case CASES[] = {
      {43.9f, 0, 0.0f, 0.0f, false},         {44.0f, 0, 0.0f, -139.46706f, true},
      {81.99f, 0x4000, -139.46706f, 0.0f, true}, {82.0f, 0, 0.0f, 0.0f, false},
      {60.0f, 0x18000, 0.0f, 139.46706f, true},  // only the low 16 bits: a half turn
      {60.0f, 0xC000, 139.46706f, 0.0f, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(1);
    running(true, 1);
    frame = c.frame;
    // Neither 2 nor 0, so both outcomes, moving and not moving, have to write the byte.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 7);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    set_fl(GAME_ACTOR_POSITION, 1000.0f);
    set_fl(GAME_ACTOR_POSITION_Y, 55.0f);
    set_fl(GAME_ACTOR_POSITION_Z, -1000.0f);
    run(em::em59_action_backstep::address);
    EXPECT_NEAR(fl(GAME_ACTOR_POSITION), 1000.0f + c.dx, 0.01f);
    EXPECT_NEAR(fl(GAME_ACTOR_POSITION_Z), -1000.0f + c.dz, 0.01f);
    EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 55.0f);
    EXPECT_EQ(ground(), c.moves ? 2u : 0u);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.yaw);
  }
  // Exactly -139.46706 along z at yaw 0.
  frame = 50.0f;
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0);
  // Starting from zero, the sum is the offset itself and can be compared bit for bit. From -1000
  // the addition rounds, hence the tolerance above.
  set_fl(GAME_ACTOR_POSITION_Z, 0.0f);
  run(em::em59_action_backstep::address);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION_Z), 0xC30B7791u);
  // Layer 1 running out ends it, after a move in the same update; the turned offset stays in the
  // frame's +128 (x, y, z, w).
  fake_fn(em::em59_return_to_idle::address, [this] {
    log.push_back({"idle", 0});
    // The backstep's frame is still open during this call, so sp reaches its locals: the turned
    // offset at +128 and the unturned one at +112, equal at yaw 0.
    EXPECT_EQ(psp_load_u32(reg(R_SP) + 128 + 8), 0xC30B7791u);
    EXPECT_EQ(psp_load_float(reg(R_SP) + 128 + 12), 1.0f);
    EXPECT_EQ(psp_load_float(reg(R_SP) + 112 + 8), psp_load_float(reg(R_SP) + 128 + 8));
  });
  running(false, 1);
  set_fl(GAME_ACTOR_POSITION_Z, 0.0f);
  run(em::em59_action_backstep::address);
  // The move comes before the check of layer 1, so the last update still moves the monster and
  // then clears the ground state.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION_Z), 0xC30B7791u);
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log.back().what, "idle");
  // In step 2 neither branch applies, so a further update makes no calls.
  run(em::em59_action_backstep::address);
  EXPECT_TRUE(log.empty());
}

}  // namespace
