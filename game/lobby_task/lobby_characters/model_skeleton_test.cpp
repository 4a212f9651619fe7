/*
 * Runs model_skeleton_setup on a skeleton written into guest memory and checks the animator and
 * joints it leaves behind. The routines it calls are replaced by fakes: some write their name to
 * the call log, others collect arguments in built, composed and base, and several check the
 * registers they are handed. A test lays out the part with skeleton(), calls run() and then reads
 * guest memory and those collections. The last test calls the small helper routines directly,
 * without the setup around them.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/joint_definition.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/skeleton_chunk.h"
#include "game_records/eboot/skeleton_data.h"
#include "game_records/eboot/globals.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;

namespace {

constexpr u32 ANIMATOR = 0x08C00000;
constexpr u32 JOINTS = 0x08C10000;
constexpr u32 SKEL = 0x08C40000;
// The index that stands for no relative; the setup must turn it into a null link, not into the
// address of a joint.
constexpr u32 NONE = 0xFFFFFFFF;

u32 joint(u32 i) { return JOINTS + MODEL_JOINT_SIZE * i; }

// parent, child and sibling are indexes into the record list, while size is the distance in bytes
// to the next record.
struct Rec {
  u32 size, parent, child, sibling, layer;
};

class ModelSkeleton : public CallLinesTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    // The fake does the clearing itself, since the tests read the root slots and both counts
    // afterwards and several of them run the setup more than once on the same animator.
    logged_line(ge::model_skeleton_clear::address, "clear", {}, [this] {
      EXPECT_EQ(reg(R_A0), ANIMATOR);
      for (u32 k = 0; k < 4; ++k) psp_store_u32(ANIMATOR + MODEL_ANIMATOR_ROOTS + 4 * k, 0);
      psp_store_u16(ANIMATOR + MODEL_ANIMATOR_ROOT_COUNT, 0);
      psp_store_u16(ANIMATOR + MODEL_ANIMATOR_LAYER_COUNT, 0);
    });
    // Hands back the address given in a1, so each joint is constructed in place in the caller's
    // array at JOINTS.
    fake_fn(ge::model_joint_placement::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL_JOINT_SIZE);
      reg(R_V0) = reg(R_A1);
    });
    fake_fn(ge::model_matrix_build::address, [this] {
      built.push_back({reg(R_A0), reg(R_A1)});
    });
    // The matrix is copied during the call because only its guest address is passed. Each call
    // overwrites base, so with several roots it holds what the last one received. The address must
    // be a multiple of 16.
    fake_fn(ge::joint_tree_compose::address, [this] {
      composed.push_back(reg(R_A0));
      for (u32 i = 0; i < 16; ++i) base[i] = psp_load_float(reg(R_A1) + 4 * i);
      EXPECT_EQ(reg(R_A1) & 15, 0u);
    });
    // The three floats are expected to be 1.0 whatever scale run() was given; the scale shows only
    // in the base matrix.
    logged_line(ge::model_layer_frame_set::address, "frame", {}, [this] {
      EXPECT_EQ(reg(R_A0), ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      EXPECT_EQ(guest_regs.f[13], 1.0f);
      EXPECT_EQ(guest_regs.f[14], 1.0f);
    });
    logged_line(ge::model_halfword288_call::address, "world", {}, [this] {
      EXPECT_EQ(reg(R_A0), ANIMATOR);
    });
  }
  // A skeleton part: its header, a root chunk of `roots` and the joint records one after the
  // other, each as long as its size says. Returns the records' addresses.
  std::vector<u32> skeleton(u32 flags, u32 count_word, const std::vector<u32>& roots, const std::vector<Rec>& recs) {
    psp_store_u32(SKEL + SKELETON_DATA_FLAGS, flags);
    psp_store_u32(SKEL + SKELETON_DATA_JOINT_COUNT, count_word);
    const u32 chunk = SKEL + SKELETON_DATA_ROOT_CHUNK;
    psp_store_u32(chunk + SKELETON_CHUNK_ROOT_COUNT, roots.size());
    for (u32 k = 0; k < roots.size(); ++k) psp_store_u32(chunk + SKELETON_CHUNK_ROOTS + 4 * k, roots[k]);
    // The size word is the distance from the chunk to what follows it, so the records start 0x40
    // bytes after the chunk and its root list has to fit below that.
    const u32 chunk_size = 0x40;
    psp_store_u32(chunk + SKELETON_CHUNK_SIZE, chunk_size);
    std::vector<u32> at;
    u32 p = chunk + chunk_size;
    for (const Rec& r : recs) {
      at.push_back(p);
      psp_store_u32(p + JOINT_DEFINITION_SIZE, r.size);
      psp_store_u32(p + JOINT_DEFINITION_PARENT, r.parent);
      psp_store_u32(p + JOINT_DEFINITION_CHILD, r.child);
      psp_store_u32(p + JOINT_DEFINITION_SIBLING, r.sibling);
      psp_store_u32(p + JOINT_DEFINITION_LAYER, r.layer);
      // Records are packed by their own size: sizes 0x60, 0x70 and 0x58 put the next three records
      // at +0x60, +0xD0 and +0x128 from the first.
      p += r.size;
    }
    return at;
  }
  void run(f32 x = 1.0f, f32 y = 1.0f, f32 z = 1.0f) {
    reg(R_A0) = ANIMATOR;
    reg(R_A1) = JOINTS;
    reg(R_A2) = SKEL;
    guest_regs.f[12] = x;
    guest_regs.f[13] = y;
    guest_regs.f[14] = z;
    call(lt::model_skeleton_setup::address);
  }
  std::vector<std::pair<u32, u32>> built;
  std::vector<u32> composed;
  f32 base[16] = {};
};

// With a null animator the routine returns 0 before its first logged call, so not even the clear
// runs.
TEST_F(ModelSkeleton, ANullAnimatorTouchesNothing) {
  reg(R_A0) = 0;
  reg(R_A1) = JOINTS;
  reg(R_A2) = SKEL;
  call(lt::model_skeleton_setup::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(calls(ge::model_skeleton_clear::address), 0u);
}

TEST_F(ModelSkeleton, JointsAreConstructedLinkedAndTheirRootsBound) {
  // joint 0 the root with child 1; 1 has sibling 2 and child 3; records of different sizes.
  const auto recs = skeleton(0, 4, {0},
                             {{0x60, NONE, 1, NONE, 0}, {0x70, 0, 3, 2, 3}, {0x58, 0, NONE, NONE, 1},
                              {0x60, 1, NONE, NONE, 0}});
  // Stale values in both track words, so that the zeros read later prove the construction wrote
  // them.
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u32(joint(i) + MODEL_JOINT_SLOT0 + JOINT_POSE_TRACK, 0x77);
    psp_store_u32(joint(i) + MODEL_JOINT_SLOT1 + JOINT_POSE_TRACK, 0x77);
  }
  run();
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u32(ANIMATOR + MODEL_ANIMATOR_JOINT_COUNT), 4u);
  ASSERT_EQ(built.size(), 4u);
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(built[i].first, joint(i));
    // Matches only if the setup steps by each record's size; a fixed stride would miss from the
    // third record on, as the second is 0x70 long.
    EXPECT_EQ(built[i].second, recs[i]);
    EXPECT_EQ(psp_load_u32(joint(i)), MODEL_JOINT_VTABLE);
    EXPECT_EQ(psp_load_u32(joint(i) + MODEL_JOINT_SLOT0 + JOINT_POSE_TRACK), 0u);
    EXPECT_EQ(psp_load_u32(joint(i) + MODEL_JOINT_SLOT1 + JOINT_POSE_TRACK), 0u);
  }
  EXPECT_EQ(psp_load_u32(joint(0) + MODEL_JOINT_PARENT), 0u);
  EXPECT_EQ(psp_load_u32(joint(0) + MODEL_JOINT_CHILD), joint(1));
  EXPECT_EQ(psp_load_u32(joint(0) + MODEL_JOINT_SIBLING), 0u);
  EXPECT_EQ(psp_load_u32(joint(1) + MODEL_JOINT_PARENT), joint(0));
  EXPECT_EQ(psp_load_u32(joint(1) + MODEL_JOINT_CHILD), joint(3));
  EXPECT_EQ(psp_load_u32(joint(1) + MODEL_JOINT_SIBLING), joint(2));
  EXPECT_EQ(psp_load_u32(joint(2) + MODEL_JOINT_PARENT), joint(0));
  EXPECT_EQ(psp_load_u32(joint(2) + MODEL_JOINT_CHILD), 0u);
  EXPECT_EQ(psp_load_u32(joint(3) + MODEL_JOINT_PARENT), joint(1));
  // layers 0, 3, 1, 0: four layers
  EXPECT_EQ(psp_load_u16(ANIMATOR + MODEL_ANIMATOR_LAYER_COUNT), 4u);
  EXPECT_EQ(psp_load_u16(ANIMATOR + MODEL_ANIMATOR_ROOT_COUNT), 1u);
  EXPECT_EQ(psp_load_u32(ANIMATOR + MODEL_ANIMATOR_ROOTS), joint(0));
  EXPECT_EQ(composed, (std::vector<u32>{joint(0)}));
  EXPECT_EQ(lines(), (std::vector<std::string>{"clear", "frame", "world"}));
}

// The maximum counts, not the last layer or the number of joints: {5, 0, 4} gives 6 and {2, 2}
// gives 3. The result is 16 bits wide, so 0x10000, whose low half is 0, leaves 1.
TEST_F(ModelSkeleton, TheLayerCountIsTheLargestLayerPlusOne) {
  struct Case {
    std::vector<u32> layers;
    u32 count;
  } const CASES[] = {{{0}, 1}, {{2, 2}, 3}, {{5, 0, 4}, 6}, {{0, 0x10000}, 1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count);
    std::vector<Rec> recs;
    for (u32 l : c.layers) recs.push_back({0x60, NONE, NONE, NONE, l});
    skeleton(0, recs.size(), {0}, recs);
    run();
    EXPECT_EQ(psp_load_u16(ANIMATOR + MODEL_ANIMATOR_LAYER_COUNT), c.count);
  }
}

TEST_F(ModelSkeleton, SeveralRootsAreEachComposed) {
  skeleton(0, 3, {2, 0, 1}, {{0x60, NONE, NONE, NONE, 0}, {0x60, NONE, NONE, NONE, 0}, {0x60, NONE, NONE, NONE, 0}});
  run();
  EXPECT_EQ(psp_load_u16(ANIMATOR + MODEL_ANIMATOR_ROOT_COUNT), 3u);
  // (k + 2) % 3 yields 2, 0, 1, the order of the root list, so roots are bound as listed and not
  // sorted.
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_u32(ANIMATOR + MODEL_ANIMATOR_ROOTS + 4 * k), joint((k + 2) % 3));
  EXPECT_EQ(composed, (std::vector<u32>{joint(2), joint(0), joint(1)}));
  EXPECT_EQ(psp_load_u32(ANIMATOR + MODEL_ANIMATOR_ROOTS + 12), 0u);  // the fourth slot stays clear
}

TEST_F(ModelSkeleton, NoJointsAndNoRoots) {
  struct Case {
    // Three ways to have nothing to construct: a zero count, a count of 1 lowered to 0 by bit 31
    // of the flags, and 0x80000000, which is negative when read signed. That last one is still
    // stored as the joint count.
    u32 flags, count_word;
  } const CASES[] = {{0, 0}, {0x80000000, 1}, {0, 0x80000000}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count_word);
    // The fixture lives through all the cases, so what the previous one collected has to go first.
    built.clear();
    composed.clear();
    clear_log();
    skeleton(c.flags, c.count_word, {}, {});
    psp_store_u32(joint(0), 0x55);
    run();
    EXPECT_EQ(reg(R_V0), 1u);
    EXPECT_EQ(psp_load_u32(ANIMATOR + MODEL_ANIMATOR_JOINT_COUNT), c.count_word - (c.flags >> 31));
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(psp_load_u32(joint(0)), 0x55u);  // nothing constructed
    EXPECT_EQ(psp_load_u16(ANIMATOR + MODEL_ANIMATOR_LAYER_COUNT), 0u);
    EXPECT_EQ(psp_load_u16(ANIMATOR + MODEL_ANIMATOR_ROOT_COUNT), 0u);
    EXPECT_TRUE(composed.empty());
    EXPECT_EQ(lines(), (std::vector<std::string>{"clear", "frame", "world"}));
  }
}

// Count word 3 with bit 31 set gives 2 joints. The third record is present but not visited: its
// layer 9 would make 10 layers, whereas layer 7 of the second makes 8.
TEST_F(ModelSkeleton, TheJointCountDropsOneWhenBit31IsSet) {
  skeleton(0x80000001, 3, {0}, {{0x60, NONE, NONE, NONE, 0}, {0x60, NONE, NONE, NONE, 7}, {0x60, NONE, NONE, NONE, 9}});
  run();
  EXPECT_EQ(psp_load_u32(ANIMATOR + MODEL_ANIMATOR_JOINT_COUNT), 2u);
  EXPECT_EQ(built.size(), 2u);
  EXPECT_EQ(psp_load_u16(ANIMATOR + MODEL_ANIMATOR_LAYER_COUNT), 8u);
}

TEST_F(ModelSkeleton, TheBaseMatrixIsTheInverseScale) {
  skeleton(0, 1, {0}, {{0x60, NONE, NONE, NONE, 0}});
  run(2.0f, 1.0f, 0.5f);
  const f32 want[16] = {0.5f, 0, 0, 0, 0, 1.0f, 0, 0, 0, 0, 2.0f, 0, 0, 0, 0, 1.0f};
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(base[i], want[i]) << i;
  // A zero scale is divided like the others and gives infinity; the sign is kept, so -0.25 becomes
  // -4.
  run(0.0f, 4.0f, -0.25f);
  EXPECT_TRUE(std::isinf(base[0]));
  EXPECT_EQ(base[5], 0.25f);
  EXPECT_EQ(base[10], -4.0f);
  EXPECT_EQ(base[15], 1.0f);
}

// Six roots are listed but the animator has four slots: the fifth and sixth are neither bound nor
// composed, while all six joints are still counted.
TEST_F(ModelSkeleton, MoreThanFourRootsBindOnlyFour) {
  std::vector<Rec> recs(6, Rec{0x60, NONE, NONE, NONE, 0});
  skeleton(0, 6, {0, 1, 2, 3, 4, 5}, recs);
  psp_store_u32(ANIMATOR + MODEL_ANIMATOR_ROOT_COUNT, 0);
  // A marker that must survive, showing that the surplus roots do not spill into this word.
  psp_store_u32(ANIMATOR + MODEL_ANIMATOR_MIX_FLAGS, 0x11223344);
  run();
  EXPECT_EQ(psp_load_u16(ANIMATOR + MODEL_ANIMATOR_ROOT_COUNT), 4u);
  EXPECT_EQ(psp_load_u16(ANIMATOR + MODEL_ANIMATOR_LAYER_COUNT), 1u);
  EXPECT_EQ(psp_load_u32(ANIMATOR + MODEL_ANIMATOR_JOINT_COUNT), 6u);
  EXPECT_EQ(psp_load_u32(ANIMATOR + MODEL_ANIMATOR_MIX_FLAGS), 0x11223344u);
  EXPECT_EQ(composed.size(), 4u);
}

TEST_F(ModelSkeleton, TheSmallRoutines) {
  psp_store_u32(0x08A00008, 0x30);
  // A filler value: the chunk address is taken from a1, and the result is that address plus the
  // size word at +8, here 0x08A00000 + 0x30.
  reg(R_A0) = 0x1234;
  reg(R_A1) = 0x08A00000;
  call(lt::skeleton_next_chunk::address);
  EXPECT_EQ(reg(R_V0), 0x08A00030u);
  reg(R_A1) = 0x08A00000;
  call(lt::psp_func_09ADBAE8::address);
  EXPECT_EQ(reg(R_V0), 0x08A00030u);
  reg(R_A1) = 0x08A00000;
  call(lt::skeleton_first_chunk::address);
  EXPECT_EQ(reg(R_V0), 0x08A0000Cu);

  struct Link {
    u32 address, offset;
  } const LINKS[] = {{lt::joint_set_parent::address, MODEL_JOINT_PARENT},
                     {lt::joint_set_sibling::address, MODEL_JOINT_SIBLING},
                     {lt::joint_set_child::address, MODEL_JOINT_CHILD}};
  for (const Link& l : LINKS) {
    // All three links are zeroed before each setter, so the loop below shows that it writes its
    // own field and leaves the other two alone.
    for (u32 off : {MODEL_JOINT_PARENT, MODEL_JOINT_SIBLING, MODEL_JOINT_CHILD}) psp_store_u32(joint(0) + off, 0);
    reg(R_A0) = joint(0);
    reg(R_A1) = joint(5);
    call(l.address);
    for (u32 off : {MODEL_JOINT_PARENT, MODEL_JOINT_SIBLING, MODEL_JOINT_CHILD}) {
      EXPECT_EQ(psp_load_u32(joint(0) + off), off == l.offset ? joint(5) : 0u) << off;
    }
  }

  for (u32 i = 0; i < 16; ++i) psp_store_float(0x08A10000 + 4 * i, 7.0f);
  reg(R_A0) = 0x08A10000;
  call(lt::matrix_set_identity::address);
  // In a 4 by 4 matrix stored flat, the indexes divisible by 5 (0, 5, 10, 15) are the diagonal.
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_float(0x08A10000 + 4 * i), i % 5 == 0 ? 1.0f : 0.0f) << i;

  // Only bit 31 of the flags lowers the count: 0x7FFFFFFF leaves 5 at 5. There is no floor at
  // zero, so a count word of 0 with the bit set wraps to 0xFFFFFFFF.
  struct Count {
    u32 flags, word, count;
  } const COUNTS[] = {{0, 5, 5}, {0x80000000, 5, 4}, {0x7FFFFFFF, 5, 5}, {0xFFFFFFFF, 0, 0xFFFFFFFF}};
  for (const Count& c : COUNTS) {
    psp_store_u32(SKEL + SKELETON_DATA_FLAGS, c.flags);
    psp_store_u32(SKEL + SKELETON_DATA_JOINT_COUNT, c.word);
    reg(R_A0) = SKEL;
    call(lt::skeleton_joint_count::address);
    EXPECT_EQ(reg(R_V0), c.count) << c.flags;
  }

  // Every word is filled first, to tell the fields the constructor sets from those it leaves: the
  // word at +4 and the model pointer keep 0x99.
  for (u32 off = 0; off < MODEL_JOINT_SIZE; off += 4) psp_store_u32(joint(1) + off, 0x99);
  reg(R_A0) = joint(1);
  call(lt::model_joint_construct::address);
  EXPECT_EQ(reg(R_V0), joint(1));
  EXPECT_EQ(psp_load_u32(joint(1)), MODEL_JOINT_VTABLE);
  for (u32 off : {MODEL_JOINT_PARENT, MODEL_JOINT_SIBLING, MODEL_JOINT_CHILD, MODEL_JOINT_SLOT0 + JOINT_POSE_TRACK, MODEL_JOINT_SLOT1 + JOINT_POSE_TRACK}) {
    EXPECT_EQ(psp_load_u32(joint(1) + off), 0u) << off;
  }
  EXPECT_EQ(psp_load_u32(joint(1) + 4), 0x99u);
  EXPECT_EQ(psp_load_u32(joint(1) + MODEL_JOINT_MODEL), 0x99u);
}

}  // namespace
