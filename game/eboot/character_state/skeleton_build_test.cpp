// The chunked skeleton build: joints constructed and linked, roots, the layer count, the base
// matrix and the passes; and the accessors it uses.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Builds small skeleton blocks in guest memory, runs the chunked build on them and checks the
// joint links, roots, layer count and base matrix. The fakes append a pass number and its
// arguments to one shared log, so the order of the passes is tested along with their targets. The
// joint constructor and the small accessors are not faked, so the links in memory come from the
// real code. A test calls skeleton() before build(), and clears the log if it builds again.
constexpr u32 ANIMATOR = 0x08B00000;
constexpr u32 BASE = 0x08B10000;
constexpr u32 SKELETON = 0x08B40000;

// The first three fields are joint indices, with 0xFFFFFFFF for none. The size is the chunk's
// length in bytes and must be at least 84, because the layer word sits at +80.
struct Joint { u32 parent, child, sibling, layer, size; };

class SkeletonBuildTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    fake_fn(eb::model_layer_count_set::address, [this] { log.push_back({1, guest_regs.r[R_A0], 0}); });
    // Returns the address it was given, as placement new does. A zero result would make the build
    // skip the constructor.
    fake_fn(eb::placement_new_08860758::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], 592u);
      guest_regs.r[R_V0] = guest_regs.r[R_A1];
    });
    fake_fn(eb::model_matrix_build::address, [this] { log.push_back({2, guest_regs.r[R_A0], guest_regs.r[R_A1]}); });
    // The matrix lives in the build's stack frame, so its 16 floats are copied while the call is
    // running.
    fake_fn(eb::joint_tree_matrices_update::address, [this] {
      log.push_back({3, guest_regs.r[R_A0], guest_regs.r[R_A1]});
      for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(guest_regs.r[R_A1] + 4 * i));
    });
    fake_fn(eb::model_layer_frame_set::address, [this] {
      log.push_back({4, guest_regs.r[R_A0], guest_regs.r[R_A1]});
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      EXPECT_EQ(guest_regs.f[13], 1.0f);
      EXPECT_EQ(guest_regs.f[14], 1.0f);
    });
    fake_fn(eb::model_halfword288_call::address, [this] { log.push_back({5, guest_regs.r[R_A0], 0}); });
  }
  // A skeleton with the root list first (bit 31) and the joint chunks after it.
  static void skeleton(const std::vector<u32>& roots, const std::vector<Joint>& joints) {
    psp_store_u32(SKELETON, 0x80000000);
    // The count includes the root list chunk, hence the extra one.
    psp_store_u32(SKELETON + 4, joints.size() + 1);
    // The root list needs 12 + 4 * n bytes but claims 4 more, so the first joint is found only by
    // following the size field.
    const u32 list = SKELETON + 12, list_size = 16 + 4 * roots.size();
    psp_store_u32(list + 4, roots.size());
    psp_store_u32(list + 8, list_size);
    for (std::size_t r = 0; r < roots.size(); ++r) psp_store_u32(list + 12 + 4 * r, roots[r]);
    u32 c = list + list_size;
    for (const Joint& j : joints) {
      psp_store_u32(c + 8, j.size);
      psp_store_u32(c + 16, j.parent);
      psp_store_u32(c + 20, j.child);
      psp_store_u32(c + 24, j.sibling);
      psp_store_u32(c + 80, j.layer);
      c += j.size;
    }
  }
  // The default scales have exact inverses, 0.5, 0.25 and 2, so the matrix can be compared without
  // a tolerance.
  u32 build(f32 sx = 2.0f, f32 sy = 4.0f, f32 sz = 0.5f) {
    reg(R_A0) = ANIMATOR;
    reg(R_A1) = BASE;
    reg(R_A2) = SKELETON;
    guest_regs.f[12] = sx;
    guest_regs.f[13] = sy;
    guest_regs.f[14] = sz;
    call(eb::model_skeleton_build_chunked::address);
    return reg(R_V0);
  }
  static u32 j(u32 n) { return BASE + 592 * n; }
  std::vector<std::vector<u32>> log;
  std::vector<f32> matrix;
};

TEST_F(SkeletonBuildTest, BuildsTheJointTree) {
  const u32 N = 0xFFFFFFFF;
  // Joint 0 has child 1 and sibling 2, and the roots are 0 and 2. The layers 0, 2, 1 give a count
  // of 3, the highest plus one, and the later 1 must not lower it. The differing chunk sizes rule
  // out a fixed stride.
  skeleton({0, 2}, {{N, 1, 2, 0, 100}, {0, N, N, 2, 96}, {N, N, N, 1, 120}});
  // The link and track words start dirty, so a zero afterwards must come from the constructor.
  for (u32 n = 0; n < 3; ++n)
    for (u32 o : {324u, 328u, 332u, 436u, 564u}) psp_store_u32(j(n) + o, 0x5555);
  EXPECT_EQ(build(), 1u);
  for (u32 n = 0; n < 3; ++n) {
    EXPECT_EQ(psp_load_u32(j(n)), 0x089BAB08u);
    EXPECT_EQ(psp_load_u32(j(n) + 436), 0u);
    EXPECT_EQ(psp_load_u32(j(n) + 564), 0u);
  }
  EXPECT_EQ(psp_load_u32(j(0) + 324), 0u);
  EXPECT_EQ(psp_load_u32(j(0) + 332), j(1));
  EXPECT_EQ(psp_load_u32(j(0) + 328), j(2));
  EXPECT_EQ(psp_load_u32(j(1) + 324), j(0));
  EXPECT_EQ(psp_load_u32(j(1) + 328), 0u);
  EXPECT_EQ(psp_load_u32(j(2) + 332), 0u);
  EXPECT_EQ(psp_load_u32(ANIMATOR + 292), 3u);
  EXPECT_EQ(psp_load_u16(ANIMATOR + 290), 3u);
  EXPECT_EQ(psp_load_u16(ANIMATOR + 288), 2u);
  EXPECT_EQ(psp_load_u32(ANIMATOR + 272), j(0));
  EXPECT_EQ(psp_load_u32(ANIMATOR + 276), j(2));
  // The list with two roots takes 16 + 8 = 24 bytes, and the joint chunks then follow at +0, +100
  // and +196.
  const u32 first = SKELETON + 12 + 24;
  const std::vector<std::vector<u32>> want = {
      {1, ANIMATOR, 0}, {2, j(0), first}, {2, j(1), first + 100}, {2, j(2), first + 196},
      {3, j(0), log[4][2]}, {3, j(2), log[4][2]}, {4, ANIMATOR, 0}, {5, ANIMATOR, 0}};
  EXPECT_EQ(log, want);
  // One matrix of 16 floats is logged for each of the two roots.
  ASSERT_EQ(matrix.size(), 32u);
  const std::vector<f32> m(matrix.begin(), matrix.begin() + 16);
  EXPECT_EQ(m, (std::vector<f32>{0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 2.0f, 0, 0, 0, 0, 1.0f}));
}

TEST_F(SkeletonBuildTest, EdgeCases) {
  reg(R_A0) = 0;
  reg(R_A2) = 0;   // nothing may be read
  call(eb::model_skeleton_build_chunked::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(log.empty());

  // With no joints the count is 1 - 1 = 0, yet the root is still stored and its tree updated.
  skeleton({0}, {});
  psp_store_u32(BASE, 0x7777);
  // The stale 9 must become 0, which shows that the layer count is reset before the joints are
  // read.
  psp_store_u16(ANIMATOR + 290, 9);
  EXPECT_EQ(build(), 1u);
  EXPECT_EQ(psp_load_u32(BASE), 0x7777u);   // no joint constructed
  EXPECT_EQ(psp_load_u16(ANIMATOR + 290), 0u);
  EXPECT_EQ(psp_load_u16(ANIMATOR + 288), 1u);
  EXPECT_EQ(log.size(), 4u);   // reset, one root's tree, the two passes

  log.clear();
  const u32 N = 0xFFFFFFFF;
  // A joint on layer 0 must still raise the count from 0 to 1, so the comparison has to include
  // equality.
  skeleton({0}, {{N, N, N, 0, 84}});
  build();
  EXPECT_EQ(psp_load_u16(ANIMATOR + 290), 1u);
}

TEST_F(SkeletonBuildTest, Accessors) {
  struct Count { u32 type, chunks, want; };
  // Only bit 31 takes one off the count: 0x7FFFFFFF leaves 5 as it is, and a count of 0 with the
  // bit set wraps to 0xFFFFFFFF.
  for (const Count& c : {Count{0x80000000, 5, 4}, Count{0, 5, 5}, Count{0x7FFFFFFF, 5, 5}, Count{0xFFFFFFFF, 0, 0xFFFFFFFF}}) {
    psp_store_u32(SKELETON, c.type);
    psp_store_u32(SKELETON + 4, c.chunks);
    reg(R_A0) = SKELETON;
    call(eb::skeleton_joint_count::address);
    EXPECT_EQ(reg(R_V0), c.want);
  }
  // Both kinds of chunk keep their size at +8, so one setup serves both accessors.
  psp_store_u32(SKELETON + 8, 40);
  for (u32 fn : std::initializer_list<u32>{eb::skeleton_first_joint_chunk::address, eb::skeleton_next_joint_chunk::address}) {
    reg(R_A0) = 0xDEAD;
    reg(R_A1) = SKELETON;
    call(fn);
    EXPECT_EQ(reg(R_V0), SKELETON + 40);
  }
  reg(R_A1) = SKELETON;
  call(eb::skeleton_list_chunk::address);
  EXPECT_EQ(reg(R_V0), SKELETON + 12);
  struct Set { u32 fn, offset; };
  for (const Set& s : {Set{eb::model_joint_set_parent::address, 324}, Set{eb::model_joint_set_sibling::address, 328},
                       Set{eb::model_joint_set_child::address, 332}}) {
    reg(R_A0) = j(1);
    reg(R_A1) = 0x1234;
    call(s.fn);
    EXPECT_EQ(psp_load_u32(j(1) + s.offset), 0x1234u);
  }
  // Filling with 7 first means each zero has to be written by the routine.
  for (u32 i = 0; i < 16; ++i) psp_store_float(0x08B50000 + 4 * i, 7.0f);
  reg(R_A0) = 0x08B50000;
  call(eb::matrix_identity::address);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_float(0x08B50000 + 4 * i), i % 5 == 0 ? 1.0f : 0.0f);
  reg(R_A0) = j(2);
  call(eb::model_joint_construct::address);
  EXPECT_EQ(reg(R_V0), j(2));
}

}  // namespace
