// The character's pose finish with its twist, the sixth model's joint positions, the chain set-up
// by equipment, and the plane push-out test.
#include <gtest/gtest.h>

#include <cmath>

#include "game/eboot/character_state/call_log_test_fixture.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 C = 0x08B00000;
constexpr u32 GS = 0x08A80000;
constexpr u32 JOINTS = 0x08C00000;

void store_matrix(u32 at, const f32 (&m)[16]) {
  for (u32 i = 0; i < 16; ++i) psp_store_float(at + 4 * i, m[i]);
}

class JointChainsTest : public CallLogTest {
 protected:
  void SetUp() override {
    CallLogTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC438, GS);
  }
};

TEST_F(JointChainsTest, PoseFinishRunsBoundsTwistAndPosePass) {
  log_fn(eb::actor_bounds_update::address, "bounds", 0, C);
  log_fn(eb::model_pose_pass::address, "pose", 1, C + 128, [this] {
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    EXPECT_EQ(guest_regs.f[13], 1.0f);
    EXPECT_EQ(guest_regs.f[14], 1.0f);
  });
  psp_store_u32(C + 400, JOINTS);
  psp_store_u16(C + 1676, 16384);
  store_matrix(JOINTS + 592 * 10 + 336, {1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 8, 9, 10, 11});
  reg(R_A0) = C;
  call(eb::character_pose_finish::address);
  EXPECT_EQ(log, (Log{"bounds", "pose " + std::to_string(C + 16)}));
  EXPECT_NE(psp_load_float(JOINTS + 592 * 10 + 336), 1.0f);  // the twist ran in between
}

TEST_F(JointChainsTest, TwistTurnsFourJointsBySharesOfTheAngle) {
  psp_store_u32(C + 400, JOINTS);
  const f32 start[16] = {1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 8, 9, 10, 11};
  struct Case {
    u32 twist, roll;
  } cases[] = {{16384, 0}, {0xC000, 0}, {16384, 8192}, {0, 8192}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.twist << " " << k.roll);
    for (const u32 j : {8u, 9u, 10u, 19u, 20u}) store_matrix(JOINTS + 592 * j + 336, start);
    psp_store_u16(C + 1676, k.twist);
    psp_store_u16(C + 1050, k.roll);
    reg(R_A0) = C;
    call(eb::character_twist_joints_apply::address);
    const f32 quarter = (k.twist == 0 ? 0.0f : (k.twist == 16384 ? 1.0f : -1.0f)) * 1.5707964f;
    const f32 shares[] = {0.3f, 0.3f, 0.3f, 0.1f};
    const u32 joints[] = {9, 10, 19, 20};
    for (u32 n = 0; n < 4; ++n) {
      SCOPED_TRACE(joints[n]);
      const u32 at = JOINTS + 592 * joints[n] + 336;
      if (k.twist == 0) {
        for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_float(at + 4 * i), start[i]);
        continue;
      }
      const f32 a = shares[n] * quarter;
      const bool rolled = joints[n] == 9 && k.roll != 0;
      // Ry(a), then for joint 9 Rz(pi/4): row 0 of Ry is (cos a, 0, -sin a).
      const f32 b = rolled ? 0.7853982f : 0.0f;
      EXPECT_NEAR(psp_load_float(at + 0), std::cos(a) * std::cos(b), 2e-6);
      EXPECT_NEAR(psp_load_float(at + 4), std::cos(a) * std::sin(b), 2e-6);
      EXPECT_NEAR(psp_load_float(at + 8), -std::sin(a), 2e-6);
      EXPECT_NEAR(psp_load_float(at + 16), -std::sin(b), 2e-6);
      EXPECT_NEAR(psp_load_float(at + 20), std::cos(b), 2e-6);
      EXPECT_NEAR(psp_load_float(at + 32), std::sin(a) * std::cos(b), 2e-6);
      EXPECT_NEAR(psp_load_float(at + 40), std::cos(a), 2e-6);
      for (const u32 w : {12u, 28u, 44u}) EXPECT_EQ(psp_load_float(at + w), 0.0f);
      for (u32 i = 12; i < 16; ++i) EXPECT_EQ(psp_load_float(at + 4 * i), start[i]);
    }
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_float(JOINTS + 592 * 8 + 336 + 4 * i), start[i]);
  }
}

TEST_F(JointChainsTest, SixthModelJointPositions) {
  constexpr u32 SIXTH = 0x08C80000, OUT = 0x08B60000;
  psp_store_u32(C + 4240, SIXTH);
  reg(R_A0) = C;
  reg(R_A1) = 0xFFFF;  // -1
  call(eb::character_joint_record_get::address);
  EXPECT_EQ(reg(R_V0), SIXTH - 592 + 144);
  reg(R_A0) = C;
  reg(R_A1) = 0x10003;
  call(eb::character_joint_record_get::address);
  EXPECT_EQ(reg(R_V0), SIXTH + 3 * 592 + 144);
  // Joint 3 at (1, 2, 3) under a world matrix that swaps x and y, scales z by 2 and moves.
  psp_store_float(SIXTH + 3 * 592 + 192, 1.0f);
  psp_store_float(SIXTH + 3 * 592 + 196, 2.0f);
  psp_store_float(SIXTH + 3 * 592 + 200, 3.0f);
  store_matrix(C + 16, {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 2, 0, 10, 20, 30, 1});
  psp_store_u32(OUT + 12, 0x12345678);
  reg(R_A0) = C;
  reg(R_A1) = OUT;
  reg(R_A2) = 3;
  call(eb::character_joint_world_position::address);
  EXPECT_EQ(psp_load_float(OUT), 12.0f);
  EXPECT_EQ(psp_load_float(OUT + 4), 21.0f);
  EXPECT_EQ(psp_load_float(OUT + 8), 36.0f);
  EXPECT_EQ(psp_load_float(OUT + 12), 0.0f);
}

class ChainSetupTest : public JointChainsTest {
 protected:
  void SetUp() override {
    JointChainsTest::SetUp();
    fake_fn(eb::player_equip_model_id_get::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(reg(R_A2), 2u);
      reg(R_V0) = model_test;
    });
    // Tables: entry b (body byte) and b + 2 (kind-2 model); lists of descriptor indexes.
    for (u32 t = 0; t < 4; ++t) psp_store_u32(0x089B70AC + 4 * t, TABLES + 0x100 * t);
    table(0, {{5, LISTS}, {7, LISTS + 0x20}, {9, 0}, {0xFFFFFFFF, 0}});
    table(2, {{7, LISTS + 0x40}, {0xFFFFFFFF, 0}});
    table(1, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}, {12, 0}, {5, LISTS + 0x60}, {0xFFFFFFFF, 0}});
    list(LISTS + 0x60, {8, 0xFFFF});
    list(LISTS, {3, 1, 0xFFFF});
    list(LISTS + 0x20, {0, 1, 2, 3, 4, 5, 0xFFFF});
    list(LISTS + 0x40, {0xFFFF});
    psp_store_u16(C + 486, 2);
    psp_store_u32(C + 2868, 5);
  }
  static constexpr u32 TABLES = 0x08B70000, LISTS = 0x08B72000;
  static void table(u32 t, std::vector<std::pair<u32, u32>> entries) {
    for (u32 i = 0; i < entries.size(); ++i) {
      psp_store_u32(TABLES + 0x100 * t + 8 * i, entries[i].first);
      psp_store_u32(TABLES + 0x100 * t + 8 * i + 4, entries[i].second);
    }
  }
  static void list(u32 at, std::vector<u32> indexes) {
    for (u32 i = 0; i < indexes.size(); ++i) psp_store_u16(at + 2 * i, indexes[i]);
  }
  u32 model_test = 0;
};

TEST_F(ChainSetupTest, ChainsByEquipmentKey) {
  struct Case {
    u32 joints, body, key, model_test;
    std::vector<u32> descs;
  } cases[] = {
      {5, 0, 5, 0, {3, 1}},
      {5, 0, 7, 0, {0, 1, 2, 3}},  // six listed, four taken
      {5, 0, 7, 0x100, {0, 1, 2, 3}},  // only the low byte is the test
      {5, 0, 7, 1, {}},            // the kind-2 table: a list that begins with -1
      {5, 0, 6, 0, {}},
      {5, 0, 9, 0, {}},            // a zero list address
      {5, 1, 5, 0, {8}},  // the key in the ninth entry
      {5, 1, 7, 0, {}},
      {4, 0, 5, 0, {}},
      {0xFFFFFFFF, 0, 5, 0, {3, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.joints << " " << k.body << " " << k.key << " " << k.model_test);
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u32(C + 1776 + 64 * i, 0x01020304);
      for (u32 w = 16; w < 64; w += 4) psp_store_u32(C + 1776 + 64 * i + w, 0x3F800000);
      psp_store_u32(C + 1748 + 4 * i, 0xEEEEEEEE);
    }
    psp_store_u32(C + 1040, 0xFFFFFFFF);
    psp_store_u32(C + 1744, 9);
    psp_store_u32(C + 2868, k.joints);
    psp_store_u8(C + 1248, k.body);
    psp_store_u16(C + 1338, k.key);
    model_test = k.model_test;
    reg(R_A0) = C;
    call(eb::character_joint_chains_setup::address);
    EXPECT_EQ(psp_load_u32(C + 1744), k.descs.size());
    EXPECT_EQ(psp_load_u32(C + 1040), k.descs.empty() ? 0xFFFFFDFFu : 0xFFFFFFFFu);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(psp_load_u32(C + 1748 + 4 * i), i < k.descs.size() ? 0x089B73DC + 18 * k.descs[i] : 0xEEEEEEEEu) << i;
      EXPECT_EQ(psp_load_u32(C + 1776 + 64 * i), 0u);
      for (u32 w = 16; w < 48; w += 4) EXPECT_EQ(psp_load_u32(C + 1776 + 64 * i + w), 0u);
      EXPECT_EQ(psp_load_u32(C + 1776 + 64 * i + 48), 0x3F800000u);
    }
  }
}

TEST_F(JointChainsTest, PlanePushOut) {
  constexpr u32 P = 0x08B60000, CP = 0x08B60010, D = 0x08B60020, OUT = 0x08B60030;
  auto vec = [](u32 at, f32 x, f32 y, f32 z, f32 w = 0.0f) {
    psp_store_float(at, x);
    psp_store_float(at + 4, y);
    psp_store_float(at + 8, z);
    psp_store_float(at + 12, w);
  };
  struct Case {
    f32 py, dy, r;
    u32 result;
    f32 push;
  } cases[] = {
      {5.0f, 2.0f, 1.0f, 0, 0.0f},     // 5 in front, margin 1
      {1.0f, 1.0f, 1.0f, 1, 0.0f},     // exactly r in front: pushed by 0
      {0.5f, 4.0f, 1.0f, 1, 0.5f},
      {-2.0f, 1.0f, 1.0f, 1, 3.0f},    // behind the plane
      {-2.0f, -1.0f, 1.0f, 0, 0.0f},   // the other side faces away
      {3.0f, 0.0f, 1.0f, 1, 0.0f},     // a zero normal pushes by nothing
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.py << " " << k.dy);
    vec(P, 7.0f, k.py, -3.0f);
    vec(CP, 100.0f, 0.0f, 50.0f);
    vec(D, 0.0f, k.dy, 0.0f, 42.0f);
    vec(OUT, 9.0f, 9.0f, 9.0f, 9.0f);
    reg(R_A0) = P;
    reg(R_A1) = CP;
    reg(R_A2) = D;
    reg(R_A3) = OUT;
    guest_regs.f[12] = k.r;
    call(eb::plane_push_out_vector::address);
    EXPECT_EQ(reg(R_V0), k.result);
    if (k.result == 0) {
      EXPECT_EQ(psp_load_float(OUT + 4), 9.0f);
      continue;
    }
    EXPECT_EQ(psp_load_float(OUT), 0.0f);
    EXPECT_NEAR(psp_load_float(OUT + 4), k.dy == 0.0f ? 0.0f : k.push * (k.dy > 0 ? 1.0f : -1.0f), 1e-6);
    EXPECT_EQ(psp_load_float(OUT + 8), 0.0f);
    EXPECT_EQ(psp_load_float(OUT + 12), 42.0f);
  }
  // A normal whose scaled length rounds above 1 is clamped to 1.
  for (const f32 dy : {3.0f, 5.0f, 7.0f, 0.3f}) {
    SCOPED_TRACE(dy);
    vec(P, 0.0f, 0.5f, 0.0f);
    vec(CP, 0.0f, 0.0f, 0.0f);
    vec(D, 0.0f, dy, 0.0f);
    reg(R_A0) = P;
    reg(R_A1) = CP;
    reg(R_A2) = D;
    reg(R_A3) = OUT;
    guest_regs.f[12] = 1.0f;
    call(eb::plane_push_out_vector::address);
    EXPECT_LE(psp_load_float(OUT + 4), 0.5f);
  }
  // An oblique normal: the push is along the unit normal.
  vec(P, 0.0f, 0.0f, 0.0f);
  vec(CP, 0.0f, 0.0f, 0.0f);
  vec(D, 3.0f, 4.0f, 0.0f);
  reg(R_A0) = P;
  reg(R_A1) = CP;
  reg(R_A2) = D;
  reg(R_A3) = OUT;
  guest_regs.f[12] = 2.0f;
  call(eb::plane_push_out_vector::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_NEAR(psp_load_float(OUT), 1.2f, 1e-5);
  EXPECT_NEAR(psp_load_float(OUT + 4), 1.6f, 1e-5);
}

}  // namespace

namespace {

constexpr u32 CHAIN_JOINTS = 0x08C40000;

u32 chain_joint(u32 n) { return CHAIN_JOINTS + 592 * n; }

class ChainDynamicsTest : public JointChainsTest {
 protected:
  void SetUp() override {
    JointChainsTest::SetUp();
    psp_store_u32(C + 2576 + 272, CHAIN_JOINTS);
    psp_store_u32(C + 2576 + 292, 5);
    psp_store_u32(C + 1744, 1);
    psp_store_u32(C + 1748, CHAIN_DESC_TABLE);
    psp_store_u8(C + 1776, 2);  // warmed up
    // Descriptor 0: range 0, flags 0, strength 0, direction 0, margin 0, no plane, no box, damping 0, stiffness 0.
    for (u32 i = 0; i < 9; ++i) psp_store_u16(CHAIN_DESC_TABLE + 2 * i, 0);
    psp_store_u16(CHAIN_DESC_TABLE + 10, 0xFFFF);
    psp_store_u16(CHAIN_DESC_TABLE + 12, 0xFFFF);
    psp_store_u16(0x089B70BC, 1);  // joints 1 .. 1
    psp_store_u16(0x089B70BE, 2);
    psp_store_float(0x089B70DC, -1.0f);  // pull (0, -1, 0)
    psp_store_float(0x089B73C0, 0.5f);
    psp_store_float(0x089B73CC, 0.0f);
    store_matrix(A, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    store_matrix(B, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    // Joint 1: world identity; joint 2 one unit along x from it.
    store_matrix(chain_joint(1) + 208, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    store_matrix(chain_joint(1) + 336, {9, 9, 9, 7, 9, 9, 9, 7, 9, 9, 9, 7, 3, 3, 3, 1});
    psp_store_float(chain_joint(2) + 384, 1.0f);
  }
  void update() {
    reg(R_A0) = C;
    reg(R_A1) = C + 2576;
    reg(R_A2) = A;
    reg(R_A3) = B;
    call(eb::psp_func_088D2E18::address);
  }
  static f32 rest(u32 row, u32 col) { return psp_load_float(chain_joint(1) + 336 + 16 * row + 4 * col); }
  // Row 1 of the new rotation is the joint's new +y direction.
  static void expect_direction(f32 x, f32 y, f32 z) {
    EXPECT_NEAR(rest(1, 0), x, 2e-5);
    EXPECT_NEAR(rest(1, 1), y, 2e-5);
    EXPECT_NEAR(rest(1, 2), z, 2e-5);
  }
  static constexpr u32 A = 0x08B70000, B = 0x08B70100;
};

TEST_F(ChainDynamicsTest, TheThirdCallMovesAChainThatSwingsUnderThePull) {
  psp_store_u8(C + 1776, 0);
  update();
  update();
  EXPECT_EQ(psp_load_u8(C + 1776), 2u);
  EXPECT_EQ(rest(0, 0), 9.0f);
  update();
  // The bone (1, 0, 0) gains the pull (0, -1, 0): the joint points along (-1, 1, 0) / sqrt 2.
  expect_direction(-0.70710677f, 0.70710677f, 0.0f);
  EXPECT_NEAR(rest(0, 0), 0.70710677f, 2e-5);
  EXPECT_NEAR(rest(2, 2), 1.0f, 2e-6);
  for (u32 r = 0; r < 3; ++r) EXPECT_EQ(rest(r, 3), 7.0f);
  EXPECT_EQ(rest(3, 0), 3.0f);
  EXPECT_NEAR(psp_load_float(C + 1776 + 20), -0.5f, 1e-6);  // velocity damped by half
  EXPECT_EQ(psp_load_float(C + 1776 + 16), 0.0f);
}

TEST_F(ChainDynamicsTest, ZeroPullOnlyDampsAndNoChainsDoNothing) {
  psp_store_float(0x089B70DC, 0.0f);
  psp_store_float(C + 1776 + 16, 0.2f);
  psp_store_float(C + 1776 + 20, 0.4f);
  update();
  EXPECT_FLOAT_EQ(psp_load_float(C + 1776 + 16), 0.1f);
  EXPECT_FLOAT_EQ(psp_load_float(C + 1776 + 20), 0.2f);
  psp_store_u32(C + 1744, 0);
  store_matrix(chain_joint(1) + 336, {9, 9, 9, 7, 9, 9, 9, 7, 9, 9, 9, 7, 3, 3, 3, 1});
  update();
  EXPECT_EQ(rest(0, 0), 9.0f);
  // A range that does not fit the chain model is skipped.
  psp_store_u32(C + 1744, 1);
  psp_store_u32(C + 2576 + 292, 2);
  update();
  EXPECT_EQ(rest(0, 0), 9.0f);
  EXPECT_FLOAT_EQ(psp_load_float(C + 1776 + 16), 0.1f);
}

TEST_F(ChainDynamicsTest, PlaneAndBoxBendTheDirection) {
  // A plane through B's origin facing +x with margin 2: the target rest + (1, -1, 0) moves 1 further in x.
  psp_store_u16(CHAIN_DESC_TABLE + 10, 0);
  psp_store_float(0x089B7200, 3.0f);
  psp_store_float(0x089B71D0, 2.0f);
  store_matrix(B, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 3, 3, 1});  // through the rest position (3, 3, 3)
  update();
  expect_direction(-0.8944272f, 0.4472136f, 0.0f);
  // A box that keeps x within 0.1 of 0.
  psp_store_u16(CHAIN_DESC_TABLE + 10, 0xFFFF);
  psp_store_u16(CHAIN_DESC_TABLE + 12, 0);
  const f32 box[6] = {-0.1f, 0.1f, -1.0f, 1.0f, -1.0f, 1.0f};
  for (u32 i = 0; i < 6; ++i) psp_store_float(0x089B7240 + 4 * i, box[i]);
  psp_store_float(C + 1776 + 20, 0.0f);
  update();
  const f32 len = std::sqrt(0.01f + 0.5f);
  expect_direction(-0.1f / len, 0.70710677f / len, 0.0f);
}

TEST_F(ChainDynamicsTest, TwoJointChainKeepsOneVelocityPerJoint) {
  psp_store_u16(0x089B70BE, 3);  // joints 1 and 2
  psp_store_u16(CHAIN_DESC_TABLE + 6, 1);    // pull direction 1
  psp_store_float(0x089B70DC, 0.0f);
  psp_store_float(0x089B70F0 + 16 + 8, -2.0f);
  store_matrix(chain_joint(2) + 208, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  psp_store_float(chain_joint(3) + 384, 1.0f);
  psp_store_u32(chain_joint(2) + 324, chain_joint(1));
  store_matrix(chain_joint(2) + 336, {9, 9, 9, 7, 9, 9, 9, 7, 9, 9, 9, 7, 1, 0, 0, 1});  // one unit along x from joint 1
  update();
  // Each bone (1, 0, 0) takes the pull (0, 0, -2) whole, damped by half.
  EXPECT_NEAR(psp_load_float(C + 1776 + 24), -1.0f, 1e-6);
  EXPECT_NEAR(psp_load_float(C + 1776 + 40), -1.0f, 1e-6);
  EXPECT_EQ(psp_load_float(C + 1776 + 32), 0.0f);
  EXPECT_NE(psp_load_float(chain_joint(2) + 336), 9.0f);
  EXPECT_EQ(psp_load_float(chain_joint(2) + 348), 7.0f);
}

TEST_F(ChainDynamicsTest, StiffnessLagsTheBoneBehindTheJoint) {
  psp_store_float(0x089B73CC, 1.0f);
  for (u32 i = 0; i < 3; ++i) psp_store_float(chain_joint(1) + 256 + 4 * i, i == 1 ? 4.0f : 3.0f);
  update();
  // The bone (1, 0, 0) lags by (0, 1, 0): the pull's part across (1, 1, 0) is (0.5, -0.5, 0).
  EXPECT_NEAR(psp_load_float(C + 1776 + 16), 0.25f, 1e-6);
  EXPECT_NEAR(psp_load_float(C + 1776 + 20), -0.25f, 1e-6);
}

TEST_F(ChainDynamicsTest, FirstEntryTakesBodyJointsTwentyAndTen) {
  psp_store_u32(C + 400, JOINTS);
  psp_store_float(0x089B70DC, 0.0f);
  psp_store_float(0x089B70F0, 1.0f);  // pull direction x in A's frame
  store_matrix(JOINTS + 592 * 20 + 208, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  store_matrix(JOINTS + 592 * 10 + 208, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  reg(R_A0) = C;
  call(eb::joint_chain_dynamics_update::address);
  EXPECT_NEAR(psp_load_float(C + 1776 + 20), 0.5f, 1e-6);  // A's x axis is world y
}

}  // namespace

namespace {

constexpr u32 TREE = 0x08C60000, SRC = 0x08C80000, MAP = 0x08CA0000, P_MATRIX = 0x08B70200;

u32 tree_joint(u32 n) { return TREE + 592 * n; }

class JointTreePoseTest : public JointChainsTest {
 protected:
  // Joints 0..4: 0 has child 1 and next 3; 1 has next 2; 3 has child 4. Every +16 is the identity
  // scaled by 2, so +80 is twice the chosen local matrix.
  void SetUp() override {
    JointChainsTest::SetUp();
    const u32 ids[] = {2, 5, 3, 4, 6};
    for (u32 j = 0; j < 5; ++j) {
      const u32 at = tree_joint(j);
      psp_store_u16(at + 278, ids[j]);
      store_matrix(at + 16, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1});
      store_matrix(at + 144, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10.0f + j, 20, 30, 1});
      store_matrix(at + 336, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 7, 7, 7, 1});
      store_matrix(at + 80, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    }
    psp_store_u32(tree_joint(0) + 332, tree_joint(1));
    psp_store_u32(tree_joint(0) + 328, tree_joint(3));
    psp_store_u32(tree_joint(1) + 328, tree_joint(2));
    psp_store_u32(tree_joint(3) + 332, tree_joint(4));
    for (u32 n = 0; n < 8; ++n)
      store_matrix(SRC + 592 * n + 144, {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 100.0f + n, 0, 0, 1});
    psp_store_u32(0x089B78A0 + 4 * 0, MAP);
    psp_store_u32(0x089B78A0 + 4 * 1, MAP + 0x100);
  }
  void walk(u32 address, u32 map) {
    reg(R_A0) = 0x1234;
    reg(R_A1) = tree_joint(0);
    reg(R_A2) = SRC;
    reg(R_A3) = map;
    reg(R_T0) = P_MATRIX;
    call(address);
  }
  static f32 out(u32 j, u32 i) { return psp_load_float(tree_joint(j) + 80 + 4 * i); }
  static void map_entry(u32 map, u32 id, u32 e) { psp_store_u16(MAP + 0x100 * map + 2 * id, e); }
};

TEST_F(JointTreePoseTest, WithoutAMapJointsFromIdElevenEndTheirWalk) {
  psp_store_u16(tree_joint(1) + 278, 11);
  walk(eb::joint_tree_pose_from_source::address, 0);
  EXPECT_EQ(out(0, 0), 2.0f);
  EXPECT_EQ(out(0, 12), 10.0f);  // the own local matrix: translation unscaled by the row-3 product
  EXPECT_EQ(out(1, 0), 9.0f);    // id 11: not visited, nor its next joint
  EXPECT_EQ(out(2, 0), 9.0f);
  EXPECT_EQ(out(3, 12), 13.0f);
  EXPECT_EQ(out(4, 12), 14.0f);
  psp_store_u16(tree_joint(0) + 278, 12);
  store_matrix(tree_joint(3) + 80, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
  walk(eb::joint_tree_pose_from_source::address, 0);
  EXPECT_EQ(out(3, 0), 9.0f);
}

TEST_F(JointTreePoseTest, MapEntriesChooseTheLocalMatrix) {
  map_entry(1, 2, 0xFFFF);  // joint 0: none
  map_entry(1, 5, 3);       // joint 1: source joint 3
  map_entry(1, 3, 64);      // joint 2: own +336 times source joint 0
  map_entry(1, 4, 65);      // joint 3: own +336 times source joint 1
  map_entry(1, 6, 0);       // joint 4: none
  walk(eb::joint_tree_pose_from_source::address, 1);
  EXPECT_EQ(out(0, 0), 2.0f);
  EXPECT_EQ(out(0, 1), 0.0f);
  EXPECT_EQ(out(0, 12), 10.0f);
  EXPECT_EQ(out(1, 2), 2.0f);
  EXPECT_EQ(out(1, 12), 103.0f);
  // +336 (0 1 0 / -1 0 0 / 0 0 1) times the source (0 0 1 / 0 1 0 / -1 0 0): rows (0 1 0), (0 0 -1), (-1 0 0).
  EXPECT_EQ(out(2, 1), 2.0f);
  EXPECT_EQ(out(2, 6), -2.0f);
  EXPECT_EQ(out(2, 8), -2.0f);
  EXPECT_EQ(out(2, 12), 12.0f);
  EXPECT_EQ(out(3, 6), -2.0f);
  EXPECT_EQ(out(3, 12), 13.0f);
  EXPECT_EQ(out(4, 0), 2.0f);
  EXPECT_EQ(out(4, 12), 14.0f);
}

TEST_F(JointTreePoseTest, MatrixVariantPassesEachJointsLocalMatrixDown) {
  store_matrix(P_MATRIX, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 50, 60, 70, 1});
  map_entry(0, 2, 2);   // joint 0: source joint 2, at 102
  map_entry(0, 5, 64);  // joint 1 (below 0): its +336 times joint 0's local matrix
  map_entry(0, 3, 64);  // joint 2 (next of 1): also joint 0's local matrix
  map_entry(0, 4, 64);  // joint 3 (next of 0): the caller's P
  map_entry(0, 6, 0);
  walk(eb::joint_tree_pose_from_source_with_matrix::address, 0);
  EXPECT_EQ(out(0, 12), 102.0f);
  // +336 rows (0 1 0 7), (-1 0 0 7)... its row 3 (7 7 7 1) times joint 0's local matrix: x = -7 + 102.
  EXPECT_EQ(out(1, 12), 95.0f);
  EXPECT_EQ(out(2, 12), 95.0f);
  EXPECT_EQ(out(3, 12), 57.0f);
  EXPECT_EQ(out(4, 12), 14.0f);
}

}  // namespace
