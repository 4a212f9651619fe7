// Camera routines: facing by yaw difference, looking down at the actor's joints, the tilt's
// call chain and result, the held camera request, the move's A-to-B copy and point anchors.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <utility>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/system_services/camera.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 CAMERA = 0x08C27000;
constexpr u32 ACTOR = 0x09000000;
constexpr u32 FOLLOW = 0x09100000;
constexpr u32 GAME_STATE = 0x08A80000;

void put4(u32 a, f32 x, f32 y, f32 z, f32 w = 0.0f) {
  psp_store_float(a, x);
  psp_store_float(a + 4, y);
  psp_store_float(a + 8, z);
  psp_store_float(a + 12, w);
}
std::vector<f32> get3(u32 a) { return {psp_load_float(a), psp_load_float(a + 4), psp_load_float(a + 8)}; }
u32 bits(f32 x) { return std::bit_cast<u32>(x); }

// The VFPU's results, straight from the core's routines on registers of matrix 4.
struct Vec {
  f32 x, y, z;
};
f32 mfv(u32 r) { return std::bit_cast<f32>(psp_vfpu_read_reg(r)); }
Vec vfpu_normalised(Vec v) {  // C400 scaled by the reciprocal square root of C400 . C400
  psp_vfpu_write_reg(0x10, bits(v.x));
  psp_vfpu_write_reg(0x30, bits(v.y));
  psp_vfpu_write_reg(0x50, bits(v.z));
  psp_vfpu_vdot(0x11, 0x10, 0x10, 3);
  psp_vfpu_vunary(6, 0x11, 0x11, 1);  // vrsq
  psp_vfpu_vscl(0x10, 0x10, 0x11, 3);
  return {mfv(0x10), mfv(0x30), mfv(0x50)};
}
f32 vfpu_op(u32 op, f32 x) {
  psp_vfpu_write_reg(0x12, bits(x));
  psp_vfpu_vunary(op, 0x12, 0x12, 1);
  return mfv(0x12);
}
// atan2(y, x) for y > 0 as the game's inline sequence: quarter turns from vasin (17) with
// vrcp (5), vsqrt (7) and vsat0 (12), times pi/2.
f32 vfpu_atan2(f32 y, f32 x) {
  const f32 t = y * vfpu_op(5, x);
  const f32 tt = t * t;
  const f32 quarter = t < 1.0f && t > -1.0f ? vfpu_op(17, t * vfpu_op(5, vfpu_op(7, 1.0f + tt)))
                                            : 1.0f - vfpu_op(17, vfpu_op(7, vfpu_op(12, 1.0f - tt / (1.0f + tt))));
  f32 q = quarter < 0.0f ? -quarter : quarter;
  if (x < 0.0f) q = 2.0f - q;
  return q * 1.0f * std::bit_cast<f32>(0x3FC90FDBu);
}

class CameraTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(CAMERA + CAMERA_FOCUS_ACTOR, ACTOR);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      const f32* j = reg(R_A2) == 20 ? joint20 : joint2;
      put4(reg(R_A1), j[0], j[1], j[2]);
    });
  }
  f32 joint20[3] = {0, 0, 0};
  f32 joint2[3] = {0, 0, 0};
};

TEST_F(CameraTest, FacingIsWithinAQuarterTurn) {
  const u32 CASES[][2] = {{0, 1}, {0x3FFF, 1}, {0x4000, 0}, {0x8000, 0}, {0xC000, 0}, {0xC001, 1}, {0xFFFF, 1}};
  psp_store_u16(FOLLOW + FOLLOW_CAMERA_HEADING_GOAL, 0x1000);
  for (const auto& c : CASES) {
    SCOPED_TRACE(c[0]);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x70000 + ((c[0] + 0x1000) & 0xFFFF));
    reg(R_A0) = FOLLOW;
    call(eb::follow_camera_facing::address);
    EXPECT_EQ(reg(R_V0), c[1]);
  }
  psp_store_u8(FOLLOW + FOLLOW_CAMERA_HOLD, 1);
  reg(R_A0) = FOLLOW;
  call(eb::follow_camera_facing::address);
  EXPECT_EQ(reg(R_V0), 1u);
}

TEST_F(CameraTest, LooksDownAtTheJoints) {
  put4(FOLLOW, 0, 10, 0);
  put4(FOLLOW + CAMERA_CONTROLLER_DIRECTION, 0, -1, 1);
  struct Case {
    f32 j20[3], j2[3];
    u32 want;
  };
  const Case CASES[] = {
      {{0, 10, 5}, {0, 0, 5}, 0},   // joint 20 at the eye's height: not below
      {{0, 5, 5}, {0, 0, 5}, 1},    // below and ahead
      {{0, 5, -9}, {0, 0, 5}, 1},   // joint 20 behind, joint 2 ahead
      {{0, 5, -9}, {0, 0, -20}, 0},
  };
  constexpr u32 WORK = 0x09200000;
  for (const Case& c : CASES) {
    std::copy(c.j20, c.j20 + 3, joint20);
    std::copy(c.j2, c.j2 + 3, joint2);
    reg(R_A0) = FOLLOW;
    reg(R_A1) = WORK;
    call(eb::follow_camera_looks_down::address);
    EXPECT_EQ(reg(R_V0), c.want);
  }
  EXPECT_EQ(get3(WORK), (std::vector<f32>{0, 0, -20}));  // a1 keeps the last joint asked
}

TEST_F(CameraTest, TiltRotatesTheLookAtAboutTheLowerEdge) {
  put4(FOLLOW + CAMERA_CONTROLLER_EYE, 0, 10, 0);
  psp_store_float(FOLLOW + CAMERA_CONTROLLER_ROLL, 0.25f);
  psp_store_float(FOLLOW + CAMERA_CONTROLLER_FOV, 0.8f);
  fake_fn(eb::camera_up_from_roll::address, [this] {
    EXPECT_EQ(reg(R_A0), FOLLOW + 32);
    EXPECT_EQ(guest_regs.f[12], 0.25f);
    put4(reg(R_A0), 0, 1, 0);
  });
  f32 turn = 1.0f;  // -1: the view turned half about y
  fake_fn(eb::view_matrix_look_at::address, [&] {
    EXPECT_EQ(reg(R_A3), FOLLOW + 32);
    put4(reg(R_A0), turn, 0, 0);
    put4(reg(R_A0) + 16, 0, 1, 0);
    put4(reg(R_A0) + 32, 0, 0, turn);
    put4(reg(R_A0) + 48, 0, 0, 0, 1);
  });
  fake_fn(eb::acosf_vfpu::address, [] { guest_regs.f[0] = std::acos(guest_regs.f[12]); });
  fake_fn(eb::asinf_vfpu::address, [] { guest_regs.f[0] = std::asin(guest_regs.f[12]); });
  f32 angle = 0;
  fake_fn(eb::quat_from_axis_angle::address, [&] { angle = guest_regs.f[12]; });
  fake_fn(eb::quat_to_matrix::address, [this] {  // a quarter turn about x: (x, y, z) -> (x, -z, y)
    put4(reg(R_A0), 1, 0, 0);
    put4(reg(R_A0) + 16, 0, 0, 1);
    put4(reg(R_A0) + 32, 0, -1, 0);
    put4(reg(R_A0) + 48, 0, 0, 0, 1);
  });
  // Joint 20 below the view (e1 > 0): through the arc sine (|e1 / e2| < 1), through the arc
  // sine of the co-angle, and beyond a quarter turn (e2 < 0). The angle is the VFPU's to the
  // last bit; host libm's atan2, with or without a normalising by division, misses it in each.
  struct Case {
    f32 direction[3], joint[3], direction_turned[3];
  };
  const Case CASES[] = {
      {{0, -10, -10}, {0, -20, -19.5f}, {0, 10, -10}},
      {{0, -10, 0}, {0, -20, -5}, {0, 0, -10}},
      {{0, -10, 0}, {0, -20, 17.5f}, {0, 0, -10}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.joint[2]);
    put4(FOLLOW + CAMERA_CONTROLLER_TARGET, c.direction[0], 10 + c.direction[1], c.direction[2]);
    std::copy(c.joint, c.joint + 3, joint20);
    reg(R_A0) = FOLLOW;
    call(eb::follow_camera_tilt::address);
    EXPECT_EQ(get3(FOLLOW + CAMERA_CONTROLLER_DIRECTION), (std::vector<f32>(c.direction, c.direction + 3)));
    EXPECT_EQ(get3(FOLLOW + CAMERA_CONTROLLER_UP), (std::vector<f32>{0, 1, 0}));
    EXPECT_EQ(get3(FOLLOW + CAMERA_CONTROLLER_TARGET),
              (std::vector<f32>{c.direction_turned[0], 10 + c.direction_turned[1], c.direction_turned[2]}));
    const f32 f = 136.0f * std::acos(0.4f) / std::asin(0.4f);
    const Vec n = vfpu_normalised({0, -f, 136}), t = vfpu_normalised({0, -136, -f});
    const Vec d = {c.joint[0] - 0, c.joint[1] - 10, c.joint[2] - 0};
    const f32 e1 = d.x * n.x + d.y * n.y + d.z * n.z, e2 = d.x * t.x + d.y * t.y + d.z * t.z;
    EXPECT_EQ(bits(angle), bits(vfpu_atan2(e1, e2)));
    EXPECT_NEAR(angle, std::atan2(e1, e2), 1e-6);
  }

  // Joint 20 inside the view: up and direction rewritten, the look-at left.
  put4(FOLLOW + CAMERA_CONTROLLER_TARGET, 0, 10, 10);
  put4(FOLLOW + CAMERA_CONTROLLER_UP, 9, 9, 9);
  joint20[1] = 9;  // behind the eye, joint 2 ahead: looking down, and J is joint 2
  joint20[2] = -100;
  joint2[1] = 9.9f;
  joint2[2] = 100;
  turn = -1.0f;  // the lower edge's normal now points away: e1 <= 0
  reg(R_A0) = FOLLOW;
  call(eb::follow_camera_tilt::address);
  EXPECT_EQ(get3(FOLLOW + CAMERA_CONTROLLER_TARGET), (std::vector<f32>{0, 10, 10}));
  EXPECT_EQ(get3(FOLLOW + CAMERA_CONTROLLER_UP), (std::vector<f32>{0, 1, 0}));
  EXPECT_EQ(calls(eb::quat_to_matrix::address), std::size(CASES));
}

TEST_F(CameraTest, HeldRequestTurnsOnTheThirdFrame) {
  std::vector<s32> answers = {-1, 4, 4, 4, 6, -2, 7, -5};
  size_t next = 0;
  fake_fn(0x09a6f6b0, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    reg(R_V0) = 0x1200 | (static_cast<u32>(answers[next++]) & 0xFF);
  });
  const s32 WANT_HELD[] = {-1, -1, -1, 4, 6, -2, -1, -5};
  for (size_t k = 0; k < answers.size(); ++k) {
    SCOPED_TRACE(k);
    reg(R_A0) = FOLLOW;
    call(eb::follow_camera_hold_update::address);
    EXPECT_EQ(static_cast<s8>(psp_load_u8(FOLLOW + FOLLOW_CAMERA_CONTROL_MODE)), WANT_HELD[k]);
  }
  // A forced hold: action set 2, action 7, GameState bit 0 clear; the query is not asked.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 2);
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 7);
  reg(R_A0) = FOLLOW;
  call(eb::follow_camera_hold_update::address);
  EXPECT_EQ(psp_load_u8(FOLLOW + FOLLOW_CAMERA_PROBE), 1u);
  EXPECT_EQ(static_cast<s8>(psp_load_u8(FOLLOW + FOLLOW_CAMERA_CONTROL_MODE)), -1);
  EXPECT_EQ(psp_load_u8(FOLLOW + FOLLOW_CAMERA_COUNTDOWN), 3u);
  EXPECT_EQ(calls(0x09a6f6b0), answers.size());
  psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 1);
  answers.push_back(3);
  reg(R_A0) = FOLLOW;
  call(eb::follow_camera_hold_update::address);
  EXPECT_EQ(psp_load_u8(FOLLOW + FOLLOW_CAMERA_PROBE), 0u);
}

TEST_F(CameraTest, KeepCopiesTheMaskedChannels) {
  constexpr u32 MOVE = 0x09300000;
  // bit 0 the eye (A onto B), bit 1 the look-at, bits 2-7 the halfword pairs; bit 8 ignored.
  const std::pair<u32, u32> HALVES[] = {{260, 262}, {264, 266}, {272, 274}, {280, 282}, {288, 290}, {296, 298}};
  for (u32 mask : {0x1C5u, 0x03Au}) {
    SCOPED_TRACE(mask);
    for (u32 k = 0; k < 320; k += 2) psp_store_u16(MOVE + k, static_cast<u16>(k));
    reg(R_A0) = MOVE;
    reg(R_A1) = mask;
    call(eb::camera_move_keep::address);
    for (u32 k = 0; k < 16; k += 2) {
      EXPECT_EQ(psp_load_u16(MOVE + CAMERA_MOVE_EYE_B + k), (mask & 1) ? CAMERA_MOVE_EYE_A + k : CAMERA_MOVE_EYE_B + k) << k;
      EXPECT_EQ(psp_load_u16(MOVE + CAMERA_MOVE_LOOK_B + k), (mask & 2) ? CAMERA_MOVE_LOOK_A + k : CAMERA_MOVE_LOOK_B + k) << k;
    }
    for (u32 bit = 2; bit < 8; ++bit) {
      const auto [from, to] = HALVES[bit - 2];
      EXPECT_EQ(psp_load_u16(MOVE + to), (mask & (1u << bit)) ? from : to) << bit;
    }
  }
}

TEST_F(CameraTest, PointByAnchor) {
  constexpr u32 MOVE = 0x09300000, DEST = 0x09310000, COMMAND = 0x09320000;
  put4(COMMAND + 4, 4096, 8192, -4096);
  // The actor: world matrix rotating a quarter turn about y, translated by (100, 0, 0).
  put4(ACTOR + 16, 0, 0, -1);
  put4(ACTOR + 32, 0, 1, 0);
  put4(ACTOR + 48, 1, 0, 0);
  put4(ACTOR + 64, 100, 0, 0, 1);
  put4(ACTOR + GAME_ACTOR_POSITION, 5, 6, 7, 8);
  fake_fn(eb::vec4_add::address, [this] {
    for (u32 k = 0; k < 16; k += 4) {
      psp_store_float(reg(R_A0) + k, psp_load_float(reg(R_A1) + k) + psp_load_float(reg(R_A2) + k));
    }
  });
  u32 anchor_matrix = 0;
  fake_fn(eb::camera_anchor_matrix::address, [&] { reg(R_V0) = anchor_matrix; });
  auto point = [&](u32 anchor) {
    psp_store_u8(MOVE + CAMERA_MOVE_TARGET_SPACE, static_cast<u8>(anchor));
    psp_store_float(DEST + 12, 9.0f);
    reg(R_A0) = MOVE;
    reg(R_A1) = DEST;
    reg(R_A2) = COMMAND;
    call(eb::camera_move_point::address);
    return std::vector<f32>{psp_load_float(DEST), psp_load_float(DEST + 4), psp_load_float(DEST + 8),
                            psp_load_float(DEST + 12)};
  };
  EXPECT_EQ(point(0), (std::vector<f32>{99, 2, -1, 0}));
  EXPECT_EQ(point(1), (std::vector<f32>{6, 8, 6, 17}));
  EXPECT_EQ(point(3), (std::vector<f32>{1, 2, -1, 9}));  // no anchor object: unchanged
  anchor_matrix = ACTOR + 16;
  EXPECT_EQ(point(3), (std::vector<f32>{99, 2, -1, 0}));
  EXPECT_EQ(point(4), (std::vector<f32>{1, 2, -1, 9}));
  psp_store_u32(ACTOR + GAME_ACTOR_JOINTS, 0x09400000);
  psp_store_u8(MOVE + CAMERA_MOVE_JOINT_LOOK, 2);
  const u32 joint = 0x09400000 + 592 * 2 + 208;
  for (u32 r = 0; r < 4; ++r) put4(joint + 16 * r, r == 0, r == 1, r == 2, 0);
  put4(joint + 48, 0, 50, 0, 1);
  EXPECT_EQ(point(2), (std::vector<f32>{1, 52, -1, 0}));
}

}  // namespace
