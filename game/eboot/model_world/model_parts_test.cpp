// Models from the model pool's files: the skeleton build, the part models and single models set
// up from their slots, and the releases of their pool-heap blocks.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "game_records/eboot/model_memory.h"
#include "game_records/eboot/pool_region.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace fw = game::imports;

// Runs the model set-up and release routines on hand-built guest memory and checks the words they
// write and the calls they make. A test lays out pool, object and file data at fixed addresses,
// passes arguments through the guest registers, and compares memory and call logs with expected
// values. Callees such as the heap, the mesh and texture set-ups and the root-joint walks are
// replaced by logging fakes, some of which also write results that the code under test reads back.
// The fixtures build on one another: a common base with the skeleton builder, one for set-ups from
// slot files, one for releases. Logs grow through a test, so later phases clear them first.
constexpr u32 POOL = 0x08B00000;
constexpr u32 OBJ = 0x08C00000;
constexpr u32 ANIM = 0x08C10000;
constexpr u32 SECTION = 0x08C20000;
constexpr u32 JOINTS = 0x08C30000;
constexpr u32 FILE_BASE = 0x08D00000;  // slot s's file at FILE_BASE + 0x10000 * s
// The allocation fake gives out addresses from here in steps of 0x10000. A call is logged before
// its fake body runs, so the first block is at HEAP_BLOCKS + 0x10000 and the third at + 0x30000.
constexpr u32 HEAP_BLOCKS = 0x08E00000;

using Call = call_args;
using Calls = callee_calls;

// Common base: fakes the callees of the skeleton build and offers a register-level call and a
// skeleton writer. The number at the end of a Calls binding is how many arguments are kept; the
// rest read as 0 in the expected rows.
class ModelPartsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // Answers the address it was given in a1, so joints are constructed in place in the caller's
    // array.
    fake_fn(eb::placement_new_at::address, [this] { reg(R_V0) = reg(R_A1); });
    fake_logged(eb::model_matrix_build::address);
    matrices.bind(call_log, eb::model_matrix_build::address, false, 2);
    // Samples the matrix behind a1 during the call: the four diagonal floats of a 4 x 4 matrix
    // (+0, +20, +40, +60) and one off-diagonal float (+4). A later call overwrites the sample, so
    // the last root's matrix remains.
    fake_logged(eb::joint_tree_transform::address, "", [this] {
      transform_matrix = {psp_load_float(reg(R_A1)), psp_load_float(reg(R_A1) + 20), psp_load_float(reg(R_A1) + 40),
                          psp_load_float(reg(R_A1) + 60), psp_load_float(reg(R_A1) + 4)};
    });
    transforms.bind(call_log, eb::joint_tree_transform::address, false, 1);
  }
  // Float arguments are not touched here; a test sets guest_regs.f before calling. The return
  // address check catches a routine that does not restore ra from its frame.
  u32 run(u32 function, u32 a0, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    call(function);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return reg(R_V0);
  }
  // A skeleton of n records (record i: 96 bytes, parent i - 1, child i + 1, palette index
  // palettes[i]) with the given roots.
  void skeleton(u32 at, u32 flags, u32 n, std::vector<u32> palettes, std::vector<u32> roots) {
    // The root list starts at +12 and its word +8 gives the distance to the records, so record 0
    // is at +12 + 0x40 = +0x4C and record 1 at +0xAC. Root indices start 12 bytes into the list,
    // which leaves room for (0x40 - 12) / 4 = 13 of them before the records.
    psp_store_u32(at, flags);
    psp_store_u32(at + 4, n);
    psp_store_u32(at + 12 + 4, roots.size());
    psp_store_u32(at + 12 + 8, 0x40);
    for (u32 k = 0; k < roots.size(); ++k) psp_store_u32(at + 12 + 12 + 4 * k, roots[k]);
    for (u32 i = 0; i < n; ++i) {
      const u32 rec = at + 12 + 0x40 + 96 * i;
      psp_store_u32(rec + 8, 96);
      // 0xFFFFFFFF stands for no link. Record 0 has no parent, the last record no child, and the
      // word at +24 is unset in all records, which gives a single chain.
      psp_store_u32(rec + 16, i == 0 ? 0xFFFFFFFF : i - 1);
      psp_store_u32(rec + 20, i + 1 < n ? i + 1 : 0xFFFFFFFF);
      psp_store_u32(rec + 24, 0xFFFFFFFF);
      psp_store_u32(rec + 80, i < palettes.size() ? palettes[i] : 0);
    }
  }
  Calls matrices, transforms;
  std::array<f32, 5> transform_matrix{};
};

TEST_F(ModelPartsTest, SkeletonBuild) {
  // With the top flag bit set, five records give four joints; the set-up tests use flags 0, where
  // two records give two. Palette index 99 sits on the dropped record, so counting it by mistake
  // would give 100 instead of 8.
  skeleton(SECTION, 0x80000000, 5, {3, 7, 5, 1, 99}, {0, 2});
  // A pattern other than 0 makes both an unwritten joint and a missing zero store visible.
  for (u32 k = 0; k < 5 * 592; ++k) psp_store_u8(JOINTS + k, 0xEE);
  guest_regs.f[12] = 2.0f;
  guest_regs.f[13] = 4.0f;
  guest_regs.f[14] = 0.5f;
  psp_store_u16(ANIM + 290, 20);  // a count above the palettes' own: it starts again from 0
  run(eb::model_skeleton_build::address, ANIM, SECTION, JOINTS);
  EXPECT_EQ(psp_load_u32(ANIM + 292), 4u);  // the last record is not used
  for (u32 i = 0; i < 4; ++i) {
    const u32 j = JOINTS + 592 * i;
    EXPECT_EQ(psp_load_u32(j), 0x089BAB08u);
    EXPECT_EQ(psp_load_u32(j + 436), 0u);
    EXPECT_EQ(psp_load_u32(j + 564), 0u);
    // Parent links become joint addresses: record 2 with parent 1 gets JOINTS + 592, and
    // 0xFFFFFFFF becomes 0.
    EXPECT_EQ(psp_load_u32(j + 324), i == 0 ? 0 : j - 592);
    // The child link is computed from the index without a check against the joint count, so joint
    // 3 points at the unbuilt place of joint 4.
    EXPECT_EQ(psp_load_u32(j + 332), i < 3 ? j + 592 : JOINTS + 592 * 4);  // record 3 names joint 4
    EXPECT_EQ(psp_load_u32(j + 328), 0u);
  }
  EXPECT_EQ(psp_load_u32(JOINTS + 592 * 4), 0xEEEEEEEEu);  // the fifth joint is never built
  EXPECT_EQ(matrices.size(), 4u);
  EXPECT_EQ(matrices[1], (Call{JOINTS + 592, SECTION + 12 + 0x40 + 96, 0, 0}));
  EXPECT_EQ(psp_load_u16(ANIM + 290), 8u);  // the largest palette index 7, plus one
  EXPECT_EQ(psp_load_u32(ANIM + 272), JOINTS);
  // Root indices become joint addresses in the words from +272, in list order, with their number
  // at +288. Index 2 gives JOINTS + 1184.
  EXPECT_EQ(psp_load_u32(ANIM + 276), JOINTS + 592 * 2);
  EXPECT_EQ(psp_load_u16(ANIM + 288), 2u);
  EXPECT_EQ(transforms, (std::vector<Call>{{JOINTS, 0, 0, 0}, {JOINTS + 592 * 2, 0, 0, 0}}));
  // The diagonal holds the reciprocals of the three float arguments: 1 / 2 = 0.5, 1 / 4 = 0.25 and
  // 1 / 0.5 = 2.
  EXPECT_EQ(transform_matrix, (std::array<f32, 5>{0.5f, 0.25f, 2.0f, 1.0f, 0.0f}));
}

TEST_F(ModelPartsTest, SkeletonWithoutRootsOrJoints) {
  skeleton(SECTION, 0, 0, {}, {});
  // A marker in the first root word shows whether an empty root list still writes there.
  psp_store_u32(ANIM + 272, 0x1234);
  psp_store_u16(ANIM + 288, 0);
  guest_regs.f[12] = guest_regs.f[13] = guest_regs.f[14] = 1.0f;
  run(eb::model_skeleton_build::address, ANIM, SECTION, JOINTS);
  EXPECT_TRUE(matrices.empty());
  EXPECT_EQ(psp_load_u32(ANIM + 272), 0x1234u);  // roots as the caller left them
  EXPECT_TRUE(transforms.empty());
  EXPECT_EQ(psp_load_u16(ANIM + 290), 0u);
}

// Gives each of the 48 slots a file with mesh, skeleton and texture sections and fakes what the
// set-ups call. The skeleton build itself is not faked, so joint counts and joint sizes come from
// the real routine's input.
class PartSetupTest : public ModelPartsTest {
 protected:
  void SetUp() override {
    ModelPartsTest::SetUp();
    for (u32 s = 0; s < 48; ++s) psp_store_u32(POOL + MODEL_MEMORY_SLOT_DATA + 4 * s, FILE_BASE + 0x10000 * s);
    // Every file: sections 0 (mesh) at +0x100, 1 (skeleton) at +0x1000, 2 (textures) at +0x2000.
    fake_logged(eb::list8_word4_get::address, "", [this] {
      const u32 OFFSETS[] = {0x100, 0x1000, 0x2000};
      // A section index of 3 or more, or the one held in missing, answers 0.
      reg(R_V0) = reg(R_A1) < 3 && missing != reg(R_A1) ? reg(R_A0) + OFFSETS[reg(R_A1)] : 0;
    });
    lists.bind(call_log, eb::list8_word4_get::address, false, 2);
    fake_logged(eb::heap_alloc::address, "", [this] {
      EXPECT_EQ(reg(R_A0), POOL + MODEL_MEMORY_HEAP);
      EXPECT_EQ(reg(R_A2), 16u);
      // The address depends on the length of the sizes log, so clearing sizes starts the block
      // addresses over.
      reg(R_V0) = HEAP_BLOCKS + 0x10000 * sizes.size();
    });
    sizes.bind(call_log, eb::heap_alloc::address, 1);
    fake_logged(eb::model_pool_region_a_vram_address::address, "", [this] {
      reg(R_V0) = 0x04200000;
    });
    vram.bind(call_log, eb::model_pool_region_a_vram_address::address, false, 3);
    // The order log holds 1 for the cache write-back and 2 for the DMA copy, to prove their
    // sequence.
    fake_hle(fw::sceKernelDcacheWritebackInvalidateAll::nid, [this] { order.push_back(1); });
    fake_hle(fw::sceDmacMemcpy::nid, [this] {
      order.push_back(2);
      copies.push_back({reg(R_A0), reg(R_A1), reg(R_A2), 0});
    });
    fake_logged(eb::mesh_record_setup::address, "", [this] {
      // Stands in for the scale the real set-up leaves at +16, +20 and +24 of the mesh record.
      psp_store_float(reg(R_A0) + 16, 1.5f);
      psp_store_float(reg(R_A0) + 20, 2.5f);
      psp_store_float(reg(R_A0) + 24, 3.5f);
    });
    meshes.bind(call_log, eb::mesh_record_setup::address);
    fake_logged(eb::model_root_joints_reset::address);
    resets.bind(call_log, eb::model_root_joints_reset::address, 0);
    fake_logged(eb::model_root_joints_transform::address, "", [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      EXPECT_EQ(guest_regs.f[14], 1.0f);
    });
    roots.bind(call_log, eb::model_root_joints_transform::address, 0);
    fake_logged(eb::model_root_joints_walk::address);
    walks.bind(call_log, eb::model_root_joints_walk::address, 0);
    fake_logged(eb::texture_list_setup::address, "", [this] {
      reg(R_V0) = 7;  // the set-ups answer 1 of their own, whatever this answers
    });
    textures.bind(call_log, eb::texture_list_setup::address);
    for (u32 s = 0; s < 48; ++s) {
      const u32 file = FILE_BASE + 0x10000 * s;
      // The counts 3 and 2 give a mesh block of 3 x 8 + 2 x 16 = 56 bytes. The data starts 0x300
      // into a section of 0x900 bytes, so 0x600 bytes are there to copy.
      psp_store_u16(file + 0x100 + 28, 3);
      psp_store_u16(file + 0x100 + 30, 2);
      psp_store_u32(file + 0x100 + 8, 0x900);
      psp_store_u32(file + 0x100 + 52, 0x300);
      skeleton(file + 0x1000, 0, 2, {}, {});
      psp_store_u32(file + 0x2000 + 8, 5);
    }
  }
  Calls lists, vram, meshes, textures;
  std::vector<Call> copies;
  callee_arg_list sizes, resets, roots, walks;
  std::vector<u32> order;
  // 99 matches no section index, so by default nothing is missing.
  u32 missing = 99;
};

TEST_F(PartSetupTest, PartsOfAGroup) {
  // Slot 2 x 8 + 3 = 19, with 8 bytes per descriptor; kind 1 marks region A.
  psp_store_u8(POOL + MODEL_MEMORY_DESCRIPTORS + 8 * (2 * 8 + 3), 1);  // part 3 of group 2 in region A
  EXPECT_EQ(run(eb::model_pool_parts_setup::address, POOL, OBJ, 2), 1u);
  EXPECT_EQ(run(eb::model_pool_part_setup::address, POOL, OBJ, 2, 0), 1u);
  // Emptying the logs drops the calls of the two runs above and restarts the block addresses,
  // which the exact expectations below depend on.
  meshes.clear();
  sizes.clear();
  resets.clear();
  roots.clear();
  walks.clear();
  textures.clear();
  vram.clear();
  copies.clear();
  order.clear();
  EXPECT_EQ(run(eb::model_pool_parts_setup::address, POOL, OBJ, 2), 1u);
  ASSERT_EQ(meshes.size(), 6u);
  const u32 file0 = FILE_BASE + 0x10000 * 16, file3 = FILE_BASE + 0x10000 * 19;
  EXPECT_EQ(meshes[0], (Call{OBJ + 80, HEAP_BLOCKS + 0x10000, file0 + 0x100, file0 + 0x100 + 0x300}));
  // Part 0 has its records at +80, +112 and +128. Parts 1 to 5 use arrays from +2096 (32 bytes
  // each), +2256 (320) and +3856 (16), so part 3 is entry 2 and its mesh record is at 2096 + 64.
  EXPECT_EQ(meshes[3].a0, OBJ + 2096 + 64);
  EXPECT_EQ(meshes[3].a3, 0x04200000u);  // the region-A copy
  EXPECT_EQ(vram, (std::vector<Call>{{POOL, 2, 3, 0}}));
  EXPECT_EQ(copies, (std::vector<Call>{{0x04200000, file3 + 0x100 + 0x300, 0x900 - 0x300, 0}}));
  // DMA reads main memory, so data still in the CPU's cache would be missed if the write-back came
  // later.
  EXPECT_EQ(order, (std::vector<u32>{1, 2}));  // the cache written back first
  // Sizes per part: mesh 3 x 8 + 2 x 16, joints 2 x 592, textures 64.
  const std::vector<u32> part_sizes = sizes;
  // The texture block is 64 bytes although the file's texture count is 5; the extra part sizes its
  // block from that count, 5 x 32 = 160.
  EXPECT_EQ(std::vector<u32>(part_sizes.begin(), part_sizes.begin() + 3), (std::vector<u32>{56, 1184, 64}));
  EXPECT_EQ(resets[5], OBJ + 2256 + 320 * 4);
  EXPECT_EQ(roots, resets);
  EXPECT_EQ(walks, resets);
  // Two texture fills per part: its own list, then the group's slot-7 file itself.
  ASSERT_EQ(textures.size(), 12u);
  EXPECT_EQ(textures[0], (Call{OBJ + 112, HEAP_BLOCKS + 0x30000, file0 + 0x2000, 0}));
  EXPECT_EQ(textures[1], (Call{OBJ + 112, HEAP_BLOCKS + 0x30000, FILE_BASE + 0x10000 * 23, 1}));
  EXPECT_EQ(textures[11].a0, OBJ + 3856 + 64);
  // The skeleton takes the mesh record's scale.
  EXPECT_EQ(psp_load_u32(OBJ + 128 + 292), 2u);
}

TEST_F(PartSetupTest, ExtraPart) {
  // The group is the low byte of the argument, so 0x101 selects group 1, and sub-slot 6 gives slot
  // 1 x 8 + 6 = 14.
  EXPECT_EQ(run(eb::model_pool_extra_part_setup::address, POOL, OBJ, 0x101), 1u);  // group 1: slot 14
  const u32 file = FILE_BASE + 0x10000 * 14;
  EXPECT_EQ(meshes, (std::vector<Call>{{OBJ + 3936, HEAP_BLOCKS + 0x10000, file + 0x100, file + 0x400}}));
  EXPECT_EQ(sizes, (std::vector<u32>{56, 1184, 5 * 32}));
  EXPECT_EQ(resets, (std::vector<u32>{OBJ + 3968}));
  EXPECT_EQ(textures, (std::vector<Call>{{OBJ + 4288, HEAP_BLOCKS + 0x30000, file + 0x2000, 0}}));
  // A missing section ends with 0; what was set up before stays.
  for (const u32 section : {0u, 1u, 2u}) {
    SCOPED_TRACE(section);
    meshes.clear();
    textures.clear();
    resets.clear();
    missing = section;
    EXPECT_EQ(run(eb::model_pool_extra_part_setup::address, POOL, OBJ, 1), 0u);
    // Sections are handled in the order mesh, skeleton, textures: without the skeleton the mesh is
    // already set up, and without the textures the joints have been reset as well.
    EXPECT_EQ(meshes.size(), section == 0 ? 0u : 1u);
    EXPECT_EQ(resets.size(), section == 2 ? 1u : 0u);
    EXPECT_TRUE(textures.empty());
  }
  // The lobby's group-1 variant tests nothing and keeps the section in the file.
  missing = 99;
  meshes.clear();
  // Slot 14 is marked as region A, yet this variant must leave the mesh data pointer in the file
  // and start no DMA copy.
  psp_store_u8(POOL + MODEL_MEMORY_DESCRIPTORS + 8 * 14, 1);
  EXPECT_EQ(run(eb::model_pool_extra_part_setup_group1::address, POOL, OBJ), 7u);  // the set-up's answer
  EXPECT_EQ(meshes[0].a3, file + 0x400);
  EXPECT_TRUE(copies.empty());
  // The block address is compared with itself because sizes was not cleared and the earlier runs
  // have moved it on.
  EXPECT_EQ(textures.back(), (Call{OBJ + 4288, textures.back().a1, file + 0x2000, 0}));
}

TEST_F(PartSetupTest, SingleModels) {
  fake_fn(eb::model_header_u16_30::address, [this] { reg(R_V0) = psp_load_u16(reg(R_A0) + 30); });
  fake_fn(eb::model_data_section_ptr::address, [this] { reg(R_V0) = reg(R_A0) + psp_load_u32(reg(R_A0) + 52); });
  psp_store_float(OBJ + 96, 9.0f);
  // The low byte 5 is the group and sub-slot 0 is used: 5 x 8 = 40.
  EXPECT_EQ(run(eb::model_pool_model_setup::address, POOL, OBJ, 0x105), 1u);  // group 5: slot 40
  const u32 file40 = FILE_BASE + 0x10000 * 40;
  EXPECT_EQ(lists[0].a0, file40);
  EXPECT_EQ(meshes, (std::vector<Call>{{OBJ + 80, HEAP_BLOCKS + 0x10000, file40 + 0x100, file40 + 0x400}}));
  EXPECT_EQ(sizes, (std::vector<u32>{56, 1184, 5 * 32}));
  EXPECT_EQ(textures, (std::vector<Call>{{OBJ + 112, HEAP_BLOCKS + 0x30000, file40 + 0x2000, 0}}));
  textures.clear();
  sizes.clear();
  lists.clear();
  EXPECT_EQ(run(eb::model_pool_model_setup_b::address, POOL, OBJ, 0x100), 7u);  // index 0: slot 8, the answer passed on
  EXPECT_EQ(lists[0].a0, FILE_BASE + 0x10000 * 8);
  EXPECT_EQ(sizes[2], 64u);
  // Like the group's parts, this set-up fills one 64-byte texture block twice, the second time
  // from the slot-7 file itself with a3 = 1.
  ASSERT_EQ(textures.size(), 2u);
  EXPECT_EQ(textures[1].a2, FILE_BASE + 0x10000 * 7);
  EXPECT_EQ(textures[1].a3, 1u);
}

// Logs the freed addresses and the cleared ranges, and lays out recognisable block pointers for
// the release routines.
class ReleaseTest : public ModelPartsTest {
 protected:
  void SetUp() override {
    ModelPartsTest::SetUp();
    fake_logged(eb::heap_free::address, "", [this] {
      EXPECT_EQ(reg(R_A0), POOL + MODEL_MEMORY_HEAP);
    });
    freed.bind(call_log, eb::heap_free::address, 1);
    // The fake really fills the memory: a second release must find zero pointers, which a fake
    // that only logs would not give it.
    fake_fn(eb::memset::address, [this] {
      cleared.push_back({reg(R_A0), reg(R_A2), 0, 0});
      for (u32 k = 0; k < reg(R_A2); ++k) psp_store_u8(reg(R_A0) + k, static_cast<u8>(reg(R_A1)));
    });
  }
  // The three owned pointers are the mesh record's +8, the animator's +272 and the texture
  // record's +4. They get base + 1, + 2 and + 3, so the free order can be read from the log.
  void blocks(u32 mesh, u32 anim, u32 tex, u32 base) {
    psp_store_u32(mesh + 8, base + 1);
    psp_store_u32(anim + 272, base + 2);
    psp_store_u32(tex + 4, base + 3);
  }
  callee_arg_list freed;
  std::vector<Call> cleared;
};

TEST_F(ReleaseTest, PartsAndTheExtraPart) {
  blocks(OBJ + 80, OBJ + 128, OBJ + 112, 0x100);
  // Fills part 5, the last entry of each array; together with part 0 this covers both ends, and
  // the empty parts between them add nothing to the freed list.
  blocks(OBJ + 2096 + 32 * 4, OBJ + 2256 + 320 * 4, OBJ + 3856 + 16 * 4, 0x500);
  run(eb::model_pool_parts_release::address, POOL, OBJ);
  EXPECT_EQ(freed, (std::vector<u32>{0x101, 0x102, 0x103, 0x501, 0x502, 0x503}));
  // Six parts with three records each: records are cleared even where there was no block to free.
  ASSERT_EQ(cleared.size(), 18u);
  EXPECT_EQ(cleared[0], (Call{OBJ + 80, 32, 0, 0}));
  EXPECT_EQ(cleared[1], (Call{OBJ + 128, 320, 0, 0}));
  EXPECT_EQ(cleared[17], (Call{OBJ + 3856 + 64, 16, 0, 0}));
  freed.clear();
  run(eb::model_pool_parts_release::address, POOL, OBJ);  // cleared: nothing freed twice
  EXPECT_TRUE(freed.empty());

  psp_store_u32(POOL + MODEL_MEMORY_REGION_A + POOL_REGION_TEX_USED, 0x10000);
  psp_store_u16(OBJ + 486, 2);
  // The object's +486 holds group 2, and 64 x 2 + 48 is the descriptor of its sub-slot 6, slot 22.
  // Kind 1 there makes the release lower region A's texture count by 0x3800, from 0x10000 to
  // 0xC800.
  psp_store_u8(POOL + MODEL_MEMORY_DESCRIPTORS + 64 * 2 + 48, 1);
  psp_store_u32(OBJ + 428, 77);
  blocks(OBJ + 3936, OBJ + 3968, OBJ + 4288, 0x900);
  run(eb::model_pool_extra_part_release::address, POOL, OBJ);
  EXPECT_EQ(freed, (std::vector<u32>{0x901, 0x902, 0x903}));
  EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_REGION_A + POOL_REGION_TEX_USED), 0x10000u - 0x3800);
  EXPECT_EQ(psp_load_u32(OBJ + 428), 0u);
  run(eb::model_pool_extra_part_release::address, POOL, OBJ);  // no mesh block: no counter change
  EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_REGION_A + POOL_REGION_TEX_USED), 0x10000u - 0x3800);
  // With kind 2 the blocks are present again, but region A's count must stay at 0xC800.
  psp_store_u8(POOL + MODEL_MEMORY_DESCRIPTORS + 64 * 2 + 48, 2);
  blocks(OBJ + 3936, OBJ + 3968, OBJ + 4288, 0x900);
  run(eb::model_pool_extra_part_release::address, POOL, OBJ);  // not a region-A slot
  EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_REGION_A + POOL_REGION_TEX_USED), 0x10000u - 0x3800);
}

TEST_F(ReleaseTest, SinglePartsAndBlocks) {
  struct Case {
    u32 selector, expected_base;
  };
  // The byte at +4337 picks what is released: 4 leads to part 0, while 5 and 255 lead to the extra
  // part.
  for (const Case& c : {Case{4, 0x100}, Case{5, 0x900}, Case{255, 0x900}}) {
    SCOPED_TRACE(c.selector);
    freed.clear();
    // Both block sets are laid out anew for each case, as the release before has cleared one of
    // them.
    blocks(OBJ + 80, OBJ + 128, OBJ + 112, 0x100);
    blocks(OBJ + 3936, OBJ + 3968, OBJ + 4288, 0x900);
    psp_store_u8(OBJ + 4337, c.selector);
    psp_store_u32(OBJ + 428, 5);
    run(eb::model_pool_part_release_by_byte4337::address, POOL, OBJ);
    EXPECT_EQ(freed, (std::vector<u32>{c.expected_base + 1, c.expected_base + 2, c.expected_base + 3}));
    // Not written on its own; part 0's animator (+128..+447) covers it.
    EXPECT_EQ(psp_load_u32(OBJ + 428), c.selector < 5 ? 0u : 5u);
  }
  freed.clear();
  blocks(OBJ + 80, OBJ + 128, OBJ + 112, 0x100);
  run(eb::model_pool_part0_release::address, POOL, OBJ);
  EXPECT_EQ(freed, (std::vector<u32>{0x101, 0x102, 0x103}));
  EXPECT_EQ(psp_load_u32(OBJ + 88), 0u);
  psp_store_u32(OBJ + 428, 0x1234);
  // The object is passed in a1; a0 is 0 here and the word is still cleared.
  run(eb::scene_object_word428_clear::address, 0, OBJ);
  EXPECT_EQ(psp_load_u32(OBJ + 428), 0u);

  // Blocks only: the records keep the freed addresses; a kind-0 object gives slot 41 back.
  Calls releases;
  fake_logged(eb::texture_slot_release::address);
  releases.bind(call_log, eb::texture_slot_release::address, false, 2);
  // A recognisable table address, expected back as the first argument of the slot release.
  psp_store_u32(TEXTURE_SLOT_TABLE_PTR, 0x08C90000);
  freed.clear();
  cleared.clear();
  // The same three pointers by object offset: 80 + 8, 128 + 272 and 112 + 4.
  psp_store_u32(OBJ + 88, 0x11);
  psp_store_u32(OBJ + 400, 0x22);
  psp_store_u32(OBJ + 116, 0x33);
  run(eb::model_pool_part0_blocks_free::address, POOL, OBJ);
  EXPECT_EQ(freed, (std::vector<u32>{0x11, 0x22, 0x33}));
  EXPECT_EQ(releases, (std::vector<Call>{{0x08C90000, 41, 0, 0}}));
  EXPECT_EQ(psp_load_u32(OBJ + 88), 0x11u);
  EXPECT_TRUE(cleared.empty());
  // With a kind other than 0, slot 41 is not given back, so the release count stays at 1. The zero
  // joint pointer is skipped, while the two pointers left from the first run are passed to the
  // heap again.
  psp_store_u8(OBJ + 488, 3);
  psp_store_u32(OBJ + 400, 0);
  freed.clear();
  run(eb::model_pool_part0_blocks_free::address, POOL, OBJ);
  EXPECT_EQ(freed, (std::vector<u32>{0x11, 0x33}));
  EXPECT_EQ(releases.size(), 1u);
}

}  // namespace
