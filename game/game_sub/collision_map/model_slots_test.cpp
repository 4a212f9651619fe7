// The shared model slots: fixed-slot loads, counted acquire and release, and the skeleton
// builder's joint tree, layer count, roots and pose matrix.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/game_sub/object_factories/object_manager.h"
#include "game/kit/guest_test.h"
#include "kit_gen/game_sub.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the slot loaders, the release and the skeleton builder against fakes installed at the
// addresses of the routines they call, then checks guest memory and what the fakes recorded. A
// test fills the entry map and, where needed, a skeleton, enters the guest function through
// registers, and reads back slot records, counts, the call log, allocation sizes and freed blocks.
// The fakes write into fixture members shared with the test body, so a test making several calls
// resets the log or the entries itself in between.
constexpr u32 MANAGER = 0x09CFBC40;
constexpr u32 ARCHIVE = 0x08C00000;
constexpr u32 MODEL = 0x08C10000, SKELETON = 0x08C20000, TEXTURES = 0x08C30000;
constexpr u32 BLOCKS = 0x08D00000;  // heap_alloc hands out 0x10000 apart

class ModelSlotsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    // An index absent from the map yields 0, which is how a test leaves a part out of the archive.
    fake_fn(eb::list8_word4_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ARCHIVE);
      auto e = entries.find(kit::reg(R_A1));
      kit::reg(R_V0) = e == entries.end() ? 0 : e->second;
    });
    fake_fn(eb::model_header_u16_30::address, [] { kit::reg(R_V0) = psp_load_u16(kit::reg(R_A0) + 30); });
    fake_fn(eb::model_data_section_ptr::address, [] { kit::reg(R_V0) = kit::reg(R_A0) + 0x500; });
    fake_fn(eb::heap_alloc::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MANAGER + OBJECT_MANAGER_HEAP);
      EXPECT_EQ(kit::reg(R_A2), 16u);
      // The size is pushed before the address is computed, so the first block is BLOCKS + 0x10000,
      // the second BLOCKS + 0x20000. The expected pointers below depend on that allocation order.
      sizes.push_back(kit::reg(R_A1));
      kit::reg(R_V0) = BLOCKS + 0x10000 * static_cast<u32>(sizes.size());
    });
    fake_fn(eb::heap_free::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MANAGER + OBJECT_MANAGER_HEAP);
      freed.push_back(kit::reg(R_A1));
    });
    // Really writes guest memory, unlike the fakes that just log, because the release test reads
    // the slot records back and expects zeros.
    fake_fn(eb::memset::address, [] {
      for (u32 k = 0; k < kit::reg(R_A2); ++k) psp_store_u8(kit::reg(R_A0) + k, kit::reg(R_A1));
    });
    // Fills the fields the tests look at: the model at +0, the allocated buffer at +8 and the
    // scale at +16 to +24. The pose expected after a load is the inverse of this scale.
    fake_fn(eb::model_mesh_setup::address, [this] {
      EXPECT_EQ(kit::reg(R_A2), MODEL);
      EXPECT_EQ(kit::reg(R_A3), MODEL + 0x500);
      psp_store_u32(kit::reg(R_A0), kit::reg(R_A2));
      psp_store_u32(kit::reg(R_A0) + 8, kit::reg(R_A1));
      for (u32 k = 0; k < 3; ++k) psp_store_float(kit::reg(R_A0) + 16 + 4 * k, psp_load_float(MODEL + 16 + 4 * k));
      log.push_back('M');
    });
    fake_fn(eb::model_textures_setup::address, [this] {
      EXPECT_EQ(kit::reg(R_A2), TEXTURES);
      EXPECT_EQ(kit::reg(R_A3), 0u);
      psp_store_u32(kit::reg(R_A0) + 4, kit::reg(R_A1));
      log.push_back('T');
    });
    fake_fn(eb::model_skeleton_reset::address, [this] { log.push_back('R'); });
    fake_fn(eb::model_roots_update::address, [this] {
      EXPECT_EQ(kit::reg(R_A1), 0u);
      for (u32 k = 0; k < 3; ++k) EXPECT_EQ(guest_regs.f[12 + k], 1.0f);
      log.push_back('U');
    });
    fake_fn(eb::model_halfword288_call::address, [this] { log.push_back('H'); });
    // Returns the address passed in a1, so a joint is constructed inside the block already
    // allocated for the array; 592 is the joint stride used throughout.
    fake_fn(eb::placement_construct::address, [] {
      EXPECT_EQ(kit::reg(R_A0), 592u);
      kit::reg(R_V0) = kit::reg(R_A1);
    });
    fake_fn(eb::model_matrix_build::address, [this] { built.push_back({kit::reg(R_A0), kit::reg(R_A1)}); });
    // Keeps the matrix of the latest call alone, while posed collects the joint of each call.
    fake_fn(eb::joint_tree_update::address, [this] {
      posed.push_back(kit::reg(R_A0));
      for (u32 k = 0; k < 16; ++k) pose[k] = psp_load_float(kit::reg(R_A1) + 4 * k);
    });
    // Model data: 3 parts, u16 +30 = 5; scale (2, 4, 0.5).
    psp_store_u16(MODEL + 28, 3);
    psp_store_u16(MODEL + 30, 5);
    psp_store_float(MODEL + 16, 2.0f);
    psp_store_float(MODEL + 20, 4.0f);
    psp_store_float(MODEL + 24, 0.5f);
    psp_store_u32(TEXTURES + 8, 7);
  }

  // A skeleton of `records` joint records (record i 0x60 + 4 i bytes long) with the given
  // links and layers and these roots.
  struct Joint {
    u32 parent, child, sibling, layer;
  };
  // Two things vary so that the builder has to follow the stored numbers. With two roots first is
  // 24 + 8 + 8 = 40, putting the records at +52 although the roots end at +32. Record sizes grow
  // by 4, so stepping with a fixed stride would read wrong links from the third record on.
  void make_skeleton(u32 flags, const std::vector<Joint>& joints, const std::vector<u32>& roots) {
    psp_store_u32(SKELETON, flags);
    psp_store_u32(SKELETON + 4, static_cast<u32>(joints.size()));
    psp_store_u32(SKELETON + 16, static_cast<u32>(roots.size()));
    const u32 first = 24 + 4 * static_cast<u32>(roots.size()) + 8;  // past the roots, counted from +12
    psp_store_u32(SKELETON + 20, first);
    for (u32 q = 0; q < roots.size(); ++q) psp_store_u32(SKELETON + 24 + 4 * q, roots[q]);
    u32 r = SKELETON + 12 + first;
    records.clear();
    for (u32 i = 0; i < joints.size(); ++i) {
      records.push_back(r);
      const u32 size = 0x60 + 4 * i;
      psp_store_u32(r + 8, size);
      psp_store_u32(r + 16, joints[i].parent);
      psp_store_u32(r + 20, joints[i].child);
      psp_store_u32(r + 24, joints[i].sibling);
      psp_store_u32(r + 80, joints[i].layer);
      r += size;
    }
  }
  void load(u32 address, u32 slot) {
    reg(R_A0) = MANAGER;
    reg(R_A1) = ARCHIVE;
    // The bits above the low byte are set on purpose: a callee using the whole register as slot
    // number would address a record far from the one checked.
    reg(R_A2) = 0x100 | slot;  // a byte
    call(address);
  }
  void release(u32 slot) {
    reg(R_A0) = MANAGER;
    reg(R_A1) = 0x300 | slot;
    call(gs::model_slot_release::address);
  }
  static u32 count(u32 slot) { return psp_load_u8(MANAGER + 0x19490 + slot); }

  std::map<u32, u32> entries;
  std::vector<u32> sizes, freed, records, posed;
  std::vector<std::pair<u32, u32>> built;
  std::string log;
  f32 pose[16] = {};
};

constexpr u32 NONE = 0xFFFFFFFF;

TEST_F(ModelSlotsTest, FixedSlotLoadsModelSkeletonAndTextures) {
  // The fixed slot must take entries 0 to 2. Entries 4 to 6 hold values that are not the prepared
  // records, so a mix-up with the counted slots' entries fails in the fakes.
  entries = {{0, SKELETON}, {1, MODEL}, {2, TEXTURES}, {4, 0x1}, {5, 0x2}, {6, 0x3}};
  make_skeleton(0, {{NONE, 1, NONE, 0}, {0, NONE, NONE, 3}}, {0});
  load(gs::model_slot_load::address, 2);
  // Slot 2 at strides of 32, 320 and 16 bytes: 2 * 32 = 64, 2 * 320 = 640 and 2 * 16 = 32.
  const u32 mesh = MANAGER + 0x19040 + 64, animator = MANAGER + 0x190A0 + 640, textures = MANAGER + 0x19460 + 32;
  EXPECT_EQ(log, "MRUHT");
  // Allocation order is mesh, joints, textures: 24 + 80 = 104 bytes from the model's two counts,
  // 1184 for two joints and 224 for seven textures.
  EXPECT_EQ(sizes, (std::vector<u32>{3 * 8 + 5 * 16, 2 * 592, 7 * 32}));
  EXPECT_EQ(psp_load_u32(mesh + 8), BLOCKS + 0x10000);
  EXPECT_EQ(psp_load_u32(animator + 272), BLOCKS + 0x20000);  // the joint array is root 0
  EXPECT_EQ(psp_load_u32(textures + 4), BLOCKS + 0x30000);
  // The tree is posed under the inverse of the mesh's scale.
  const f32 want[16] = {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 2.0f, 0, 0, 0, 0, 1.0f};
  for (u32 k = 0; k < 16; ++k) EXPECT_EQ(pose[k], want[k]) << k;
  EXPECT_EQ(count(2), 0u);  // fixed slots keep no count
}

TEST_F(ModelSlotsTest, MissingEntriesAreSkipped) {
  entries = {{2, TEXTURES}};
  load(gs::model_slot_load::address, 0);
  EXPECT_EQ(log, "T");
  entries.clear();
  log.clear();
  load(gs::model_slot_acquire::address, 1);
  EXPECT_EQ(log, "");
  EXPECT_EQ(count(1), 0u);  // nothing loaded: the next acquire tries again
  // One part found is enough to raise the count to 1, here textures alone and further down a model
  // without a skeleton, which logs M and none of the skeleton steps.
  entries = {{6, TEXTURES}};
  load(gs::model_slot_acquire::address, 1);
  EXPECT_EQ(log, "T");
  EXPECT_EQ(count(1), 1u);
  entries = {{5, MODEL}};
  log.clear();
  load(gs::model_slot_acquire::address, 3);
  EXPECT_EQ(log, "M");
  EXPECT_EQ(count(3), 1u);
}

TEST_F(ModelSlotsTest, CountedSlotIsSharedAndFreedByTheLastRelease) {
  // The reverse of the fixed case: counted slots take entries 4 to 6, and 0 to 2 are the decoys.
  entries = {{4, SKELETON}, {5, MODEL}, {6, TEXTURES}, {0, 0x1}, {1, 0x2}, {2, 0x3}};
  make_skeleton(0, {{NONE, NONE, NONE, 0}}, {0});
  load(gs::model_slot_acquire::address, 3);
  EXPECT_EQ(log, "MRUHT");
  EXPECT_EQ(count(3), 1u);
  load(gs::model_slot_acquire::address, 3);
  EXPECT_EQ(log, "MRUHT");  // shared: nothing loaded again
  EXPECT_EQ(count(3), 2u);
  const u32 mesh = MANAGER + 0x194A0 + 96, animator = MANAGER + 0x19520 + 960, textures = MANAGER + 0x19A20 + 48;
  // Plants a known nonzero word inside the mesh record, so the zero check after the last release
  // has something to wipe there.
  psp_store_u32(mesh + 20, 0x12345678);
  release(3);
  EXPECT_EQ(count(3), 1u);
  EXPECT_TRUE(freed.empty());
  release(3);
  EXPECT_EQ(count(3), 0u);
  EXPECT_EQ(freed, (std::vector<u32>{BLOCKS + 0x10000, BLOCKS + 0x20000, BLOCKS + 0x30000}));
  for (u32 k = 0; k < 32; k += 4) EXPECT_EQ(psp_load_u32(mesh + k), 0u) << k;
  for (u32 k = 0; k < 320; k += 4) EXPECT_EQ(psp_load_u32(animator + k), 0u) << k;
  for (u32 k = 0; k < 16; k += 4) EXPECT_EQ(psp_load_u32(textures + k), 0u) << k;
  // Puts a nonzero buffer pointer back into the cleared record. A release at count 0 must neither
  // pass it to heap_free nor clear it, which also shows that the count does not wrap below zero.
  psp_store_u32(mesh + 8, 0x5555);
  release(3);  // count 0: nothing
  EXPECT_EQ(freed.size(), 3u);
  EXPECT_EQ(psp_load_u32(mesh + 8), 0x5555u);
}

TEST_F(ModelSlotsTest, ReleaseFreesOnlyTheLoadedParts) {
  entries = {{6, TEXTURES}};
  load(gs::model_slot_acquire::address, 0);
  release(0);
  // The textures were the first allocation here, so theirs is block one. The empty mesh and joint
  // pointers must not reach heap_free.
  EXPECT_EQ(freed, (std::vector<u32>{BLOCKS + 0x10000}));
}

TEST_F(ModelSlotsTest, SkeletonBuildLinksTheTree) {
  // Joints: 0 root with children 1 and 2 (siblings), 2 has child 3; a second root 4.
  make_skeleton(0, {{NONE, 1, 4, 2}, {0, NONE, 2, 0}, {0, 3, NONE, 6}, {2, NONE, NONE, 1}, {NONE, NONE, NONE, 0}},
                {0, 4});
  constexpr u32 ANIMATOR = 0x08E00000, JOINTS = 0x08E10000;
  // The fill pattern separates fields the builder writes from those it leaves: the links and the
  // words at +436 and +564 must change, while +4 must still hold the pattern.
  for (u32 k = 0; k < 5 * 592; k += 4) psp_store_u32(JOINTS + k, 0x77777777);
  // Starts above the largest layer, 6, so a builder that merely raised the old value would leave
  // 40 instead of 7.
  psp_store_u16(ANIMATOR + 290, 40);
  reg(R_A0) = ANIMATOR;
  reg(R_A1) = SKELETON;
  reg(R_A2) = JOINTS;
  guest_regs.f[12] = 1.0f;
  guest_regs.f[13] = 8.0f;
  guest_regs.f[14] = 0.25f;
  call(gs::skeleton_build::address);
  // Turns a record index into the expected joint pointer, NONE becoming a null link.
  auto joint = [](u32 i) { return i == NONE ? 0u : JOINTS + 592 * i; };
  const u32 parent[] = {NONE, 0, 0, 2, NONE}, child[] = {1, NONE, 3, NONE, NONE}, sibling[] = {4, 2, NONE, NONE, NONE};
  for (u32 i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u32(joint(i)), 0x089BAB08u);
    EXPECT_EQ(psp_load_u32(joint(i) + 324), joint(parent[i]));
    EXPECT_EQ(psp_load_u32(joint(i) + 332), joint(child[i]));
    EXPECT_EQ(psp_load_u32(joint(i) + 328), joint(sibling[i]));
    EXPECT_EQ(psp_load_u32(joint(i) + 436), 0u);
    EXPECT_EQ(psp_load_u32(joint(i) + 564), 0u);
    EXPECT_EQ(psp_load_u32(joint(i) + 4), 0x77777777u);
    EXPECT_EQ(built[i], std::make_pair(joint(i), records[i]));
  }
  EXPECT_EQ(psp_load_u32(ANIMATOR + 292), 5u);
  EXPECT_EQ(psp_load_u16(ANIMATOR + 290), 7u);  // the largest layer plus one
  EXPECT_EQ(psp_load_u16(ANIMATOR + 288), 2u);
  EXPECT_EQ(psp_load_u32(ANIMATOR + 272), joint(0));
  EXPECT_EQ(psp_load_u32(ANIMATOR + 276), joint(4));
  EXPECT_EQ(posed, (std::vector<u32>{joint(0), joint(4)}));
  // Reciprocals of the scale passed in f12 to f14: 1 / 1, 1 / 8 = 0.125 and 1 / 0.25 = 4.
  const f32 want[16] = {1.0f, 0, 0, 0, 0, 0.125f, 0, 0, 0, 0, 4.0f, 0, 0, 0, 0, 1.0f};
  for (u32 k = 0; k < 16; ++k) EXPECT_EQ(pose[k], want[k]) << k;
}

TEST_F(ModelSlotsTest, SkeletonFlagBit31BuildsOneJointFewer) {
  make_skeleton(0x80000000, {{NONE, NONE, NONE, 0}, {NONE, NONE, NONE, 9}, {NONE, NONE, NONE, 20}}, {0});
  constexpr u32 ANIMATOR = 0x08E00000, JOINTS = 0x08E10000;
  reg(R_A0) = ANIMATOR;
  reg(R_A1) = SKELETON;
  reg(R_A2) = JOINTS;
  call(gs::skeleton_build::address);
  EXPECT_EQ(psp_load_u32(ANIMATOR + 292), 2u);
  EXPECT_EQ(built.size(), 2u);
  // Layers 0 and 9 give 10; reading the third record would have given 21.
  EXPECT_EQ(psp_load_u16(ANIMATOR + 290), 10u);  // the third record's layer is never read
  EXPECT_EQ(psp_load_u32(JOINTS + 2 * 592), 0u);
}

}  // namespace
