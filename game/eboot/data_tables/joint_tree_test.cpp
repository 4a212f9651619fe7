// The joint tree: search by channel id, chunk binding in pruned pre-order, pose sampling,
// layer copy and the clamped frame pair, on a five-joint tree.
#include "game/eboot/data_tables/data_tables_test_fixture.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/model_joint.h"

namespace {

using namespace data_tables_test;

constexpr u32 JOINTS = 0x08B00000;
constexpr u32 MOTION = 0x08B10000;
enum { R, A, B, D, E, JOINT_COUNT };
constexpr u32 IDS[JOINT_COUNT] = {1, 2, 3, 4, 5};
u32 joint(u32 n) { return JOINTS + 592 * n; }
u32 chunk(u32 n) { return MOTION + 20 + 0x30 * n; }

// R has the single child A; A has B and then E; B has D.
class JointTreeTest : public DataTablesTest {
 protected:
  void SetUp() override {
    DataTablesTest::SetUp();
    auto link = [](u32 j, u32 parent, u32 next, u32 child) {
      psp_store_u16(joint(j) + MODEL_JOINT_LAYER_ID, IDS[j]);
      psp_store_u32(joint(j) + MODEL_JOINT_PARENT, parent);
      psp_store_u32(joint(j) + MODEL_JOINT_SIBLING, next);
      psp_store_u32(joint(j) + MODEL_JOINT_CHILD, child);
    };
    link(R, 0, 0, joint(A));
    link(A, joint(R), 0, joint(B));
    link(B, joint(A), joint(E), joint(D));
    link(D, joint(B), 0, 0);
    link(E, joint(A), 0, 0);
    for (u32 n = 0; n < 8; ++n) psp_store_u32(chunk(n) + 8, 0x30);
  }
  static u32 bound(u32 j, u32 layer) { return psp_load_u32(joint(j) + (layer ? MODEL_JOINT_SLOT1 : MODEL_JOINT_SLOT0) + JOINT_POSE_TRACK); }
  static void clear_bound() {
    for (u32 j = 0; j < JOINT_COUNT; ++j) {
      psp_store_u32(joint(j) + MODEL_JOINT_SLOT0 + JOINT_POSE_TRACK, 0x11);
      psp_store_u32(joint(j) + MODEL_JOINT_SLOT1 + JOINT_POSE_TRACK, 0x22);
    }
  }
};

TEST_F(JointTreeTest, FindSearchesInPreOrder) {
  struct Case {
    u32 start, key, found;
  };
  const Case CASES[] = {{joint(R), 1, joint(R)}, {joint(R), 4, joint(D)}, {joint(R), 5, joint(E)},
                        {joint(R), 0xFFFFFFFF, joint(R)}, {joint(R), 0xFFFF, joint(R)},
                        {joint(R), 6, 0}, {joint(B), 5, 0}, {joint(B), 4, joint(D)},
                        {joint(D), 3, 0}, {joint(R), 0x10003, joint(B)}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(run(eb::joint_tree_find::address, 0, c.start, c.key), c.found);
  }
  // Two joints with one id: the first in pre-order.
  psp_store_u16(joint(E) + MODEL_JOINT_LAYER_ID, 4);
  EXPECT_EQ(run(eb::joint_tree_find::address, 0, joint(R), 4), joint(D));
  psp_store_u16(joint(D) + MODEL_JOINT_LAYER_ID, 9);
  EXPECT_EQ(run(eb::joint_tree_find::address, 0, joint(R), 4), joint(E));
}

TEST_F(JointTreeTest, BindingGivesChunksInWalkOrder) {
  clear_bound();
  run(eb::joint_bind_motion::address, joint(R), MOTION, 0xFFFFFFFF, 0);
  EXPECT_EQ(bound(R, 0), chunk(0));
  EXPECT_EQ(bound(A, 0), chunk(1));
  EXPECT_EQ(bound(B, 0), chunk(2));
  EXPECT_EQ(bound(D, 0), chunk(3));
  EXPECT_EQ(bound(E, 0), chunk(4));
  for (u32 j = 0; j < JOINT_COUNT; ++j) EXPECT_EQ(bound(j, 1), 0x22u);

  clear_bound();
  run(eb::joint_bind_motion::address, joint(R), MOTION, 5, 1);
  EXPECT_EQ(bound(E, 1), chunk(0));
  for (u32 j = 0; j < JOINT_COUNT; ++j) {
    EXPECT_EQ(bound(j, 0), 0x11u);
    if (j != E) { EXPECT_EQ(bound(j, 1), 0x22u); }
  }
  // The chunk lengths decide where the next one starts.
  clear_bound();
  psp_store_u32(chunk(0) + 8, 0x60);
  run(eb::joint_bind_motion::address, joint(R), MOTION, 0xFFFF, 0x100);
  EXPECT_EQ(bound(A, 0), chunk(2));
  EXPECT_EQ(bound(A, 1), 0x22u);  // only the layer's low byte counts
  psp_store_u32(chunk(0) + 8, 0x30);
  // An id no joint carries binds nothing.
  clear_bound();
  run(eb::joint_bind_motion::address, joint(R), MOTION, 8, 0);
  for (u32 j = 0; j < JOINT_COUNT; ++j) EXPECT_EQ(bound(j, 0), 0x11u);
  // Below the found joint, joints with the same id take the next chunks; others are passed
  // over with what lies below them.
  clear_bound();
  psp_store_u16(joint(B) + MODEL_JOINT_LAYER_ID, 2);
  psp_store_u16(joint(D) + MODEL_JOINT_LAYER_ID, 2);
  psp_store_u16(joint(E) + MODEL_JOINT_LAYER_ID, 2);
  run(eb::joint_bind_motion::address, joint(R), MOTION, 2, 0);
  EXPECT_EQ(bound(A, 0), chunk(0));
  EXPECT_EQ(bound(B, 0), chunk(1));
  EXPECT_EQ(bound(D, 0), chunk(2));
  EXPECT_EQ(bound(E, 0), chunk(3));
  clear_bound();
  psp_store_u16(joint(B) + MODEL_JOINT_LAYER_ID, 3);
  reg(R_T0) = 0;
  run(eb::joint_tree_bind_chunks::address, 0, joint(A), MOTION, 2);
  EXPECT_EQ(bound(A, 0), chunk(0));
  EXPECT_EQ(bound(B, 0), 0x11u);
  EXPECT_EQ(bound(D, 0), 0x11u);  // below a joint that does not match
  EXPECT_EQ(bound(E, 0), chunk(1));
  // The walk stays below its start joint: B's next joint E is never reached from B.
  clear_bound();
  psp_store_u16(joint(E) + MODEL_JOINT_LAYER_ID, 3);
  psp_store_u16(joint(D) + MODEL_JOINT_LAYER_ID, 3);
  reg(R_T0) = 0;
  run(eb::joint_tree_bind_chunks::address, 0, joint(B), MOTION, 3);
  EXPECT_EQ(bound(B, 0), chunk(0));
  EXPECT_EQ(bound(D, 0), chunk(1));
  EXPECT_EQ(bound(E, 0), 0x11u);
  EXPECT_EQ(bound(A, 0), 0x11u);
}

TEST_F(JointTreeTest, SamplingPosesTheMatchingJoints) {
  Calls samples, builds;
  std::vector<f32> sample_frames;
  fake_logged(eb::motion_chunk_sample::address, "", [&] {
    psp_store_float(reg(R_A1) + 4, 99.0f);  // the chunk animates the scale's y
  });
  samples.bind(call_log, eb::motion_chunk_sample::address);
  fake_logged(eb::joint_block_matrix_build::address);
  builds.bind(call_log, eb::joint_block_matrix_build::address, false, 3);
  for (u32 j = 0; j < JOINT_COUNT; ++j) {
    for (u32 i = 0; i < 9; ++i) psp_store_float(joint(j) + MODEL_JOINT_BASE + 4 * i, 10.0f * j + i);
    psp_store_u32(joint(j) + MODEL_JOINT_SLOT0 + JOINT_POSE_TRACK, j == B ? 0 : chunk(j));
    psp_store_u32(joint(j) + MODEL_JOINT_SLOT1 + JOINT_POSE_TRACK, chunk(j));
  }
  reg(R_A0) = joint(R);
  reg(R_A1) = 0xFFFFFFFF;
  reg(R_A2) = 0x200;
  guest_regs.f[12] = 7.9f;
  call(eb::joint_pose_sample::address);
  ASSERT_EQ(builds.size(), 5u);
  ASSERT_EQ(samples.size(), 4u);  // B has no chunk
  const u32 order[] = {R, A, B, D, E};
  for (u32 n = 0; n < 5; ++n) {
    const u32 block = joint(order[n]) + MODEL_JOINT_SLOT0;
    EXPECT_EQ(builds[n], (Args{block, block, block + 64, 0}));
  }
  // Each joint samples at the one frame: E, reached after B's subtree, too.
  const u32 sampled[] = {R, A, D, E};
  for (u32 n = 0; n < 4; ++n) {
    const u32 block = joint(sampled[n]) + MODEL_JOINT_SLOT0;
    EXPECT_EQ(samples[n], (Args{block, block + 64, 7, block + 108})) << n;
  }
  EXPECT_EQ(psp_load_float(joint(B) + MODEL_JOINT_SLOT0 + 64 + 4), 21.0f);  // the rest pose
  EXPECT_EQ(psp_load_float(joint(D) + MODEL_JOINT_SLOT0 + 64 + 4), 99.0f);
  EXPECT_EQ(psp_load_float(joint(E) + MODEL_JOINT_SLOT0 + 64 + 32), 48.0f);

  // A channel id: only that joint (and matching ones below it), in layer 1; a negative frame
  // truncates toward zero.
  samples.clear();
  builds.clear();
  reg(R_A0) = joint(R);
  reg(R_A1) = 3;
  reg(R_A2) = 1;
  guest_regs.f[12] = -2.7f;
  call(eb::joint_pose_sample::address);
  ASSERT_EQ(builds.size(), 1u);
  EXPECT_EQ(builds[0].a0, joint(B) + MODEL_JOINT_SLOT1);
  ASSERT_EQ(samples.size(), 1u);
  EXPECT_EQ(samples[0].a2, 0xFFFFFFFEu);
  EXPECT_EQ(psp_load_u32(joint(D) + MODEL_JOINT_SLOT1 + 64), 0u);  // D does not match: untouched
  // A missing id samples nothing.
  builds.clear();
  reg(R_A0) = joint(R);
  reg(R_A1) = 9;
  call(eb::joint_pose_sample::address);
  EXPECT_TRUE(builds.empty());
}

TEST_F(JointTreeTest, LayerCopy) {
  for (u32 j = 0; j < JOINT_COUNT; ++j) {
    for (u32 i = 0; i < 32; ++i) {
      psp_store_float(joint(j) + MODEL_JOINT_SLOT0 + 4 * i, 1.0f + i + j);
      psp_store_float(joint(j) + MODEL_JOINT_SLOT1 + 4 * i, -1.0f);
    }
  }
  reg(R_A0) = joint(R);
  reg(R_A1) = 2;
  call(eb::joint_layer_copy::address);
  for (u32 j = 0; j < JOINT_COUNT; ++j) {
    SCOPED_TRACE(j);
    for (u32 i = 0; i < 32; ++i) {
      const bool copied = j == A && (i < 16 || (i >= 16 && i < 19));
      EXPECT_EQ(psp_load_float(joint(j) + MODEL_JOINT_SLOT1 + 4 * i), copied ? 1.0f + i + j : -1.0f) << i;
    }
  }
  reg(R_A0) = joint(R);
  reg(R_A1) = 0xFFFFFFFF;
  call(eb::joint_layer_copy::address);
  EXPECT_EQ(psp_load_float(joint(E) + MODEL_JOINT_SLOT1 + 4 * 18), 1.0f + 18 + static_cast<float>(E));
  EXPECT_EQ(psp_load_float(joint(E) + MODEL_JOINT_SLOT1 + 4 * 19), -1.0f);
  reg(R_A0) = joint(R);
  reg(R_A1) = 7;
  for (u32 j = 0; j < JOINT_COUNT; ++j) psp_store_float(joint(j) + MODEL_JOINT_SLOT1, 5.0f);
  call(eb::joint_layer_copy::address);
  EXPECT_EQ(psp_load_float(joint(R) + MODEL_JOINT_SLOT1), 5.0f);

}

TEST_F(JointTreeTest, DeltaClampsANegativeFirstFrame) {
  struct Case {
    f32 f1, f2, want1, want2;
  };
  const Case CASES[] = {{-3.0f, 5.0f, 0.0f, 8.0f}, {2.0f, 5.0f, 2.0f, 5.0f}, {0.0f, 1.0f, 0.0f, 1.0f},
                        {-0.5f, -0.25f, 0.0f, 0.25f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.f1);
    call_log.clear();
    Calls deltas;
    f32 got1 = 0, got2 = 0;
    fake_logged(eb::joint_motion_delta::address, "", [&] {
      got1 = guest_regs.f[12];
      got2 = guest_regs.f[13];
    });
    deltas.bind(call_log, eb::joint_motion_delta::address, false, 3);
    reg(R_A0) = joint(D);
    reg(R_A1) = 0x08B20000;
    reg(R_A2) = 1;
    guest_regs.f[12] = c.f1;
    guest_regs.f[13] = c.f2;
    call(eb::joint_motion_delta_clamped::address);
    ASSERT_EQ(deltas.size(), 1u);
    EXPECT_EQ(deltas[0], (Args{joint(D), 0x08B20000, 1, 0}));
    EXPECT_EQ(got1, c.want1);
    EXPECT_EQ(got2, c.want2);
  }
}

}  // namespace
