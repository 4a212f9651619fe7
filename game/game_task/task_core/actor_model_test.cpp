// An actor's model set-up and skeleton: the model block's size, the kind texture slot filled once
// per data slot and sized by the spawn plan, the second stage's calls and the joint class by
// kind; the skeleton's construction, links, layers, roots, root matrix and pose calls.
#include <gtest/gtest.h>

#include "game/game_task/task_core/call_trace_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Each object has its own address, so a number in the trace tells which pointer was passed.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VT = 0x08C10000;
constexpr u32 MOTION_DATA = 0x08C20000;
constexpr u32 MOTION_APPLY = 0x08C30000;
constexpr u32 LOADER = 0x08C40000;
constexpr u32 PACKAGE = 0x08C50000;
constexpr u32 MODEL = 0x08C60000;
constexpr u32 JOINTS = 0x08C70000;
constexpr u32 TEXTURES = 0x08C80000;
constexpr u32 IDS = 0x08C90000;
constexpr u32 WORLD = 0x08D00000;
constexpr u32 TABLE = 0x08CA0000;
constexpr u32 SPAWN = 0x08CB0000;
constexpr u32 OBJECTS = 0x08CC0000;
constexpr u32 STORAGE = 0x08E00000;

// Runs the model set-up and the real skeleton build over faked callees. The section lookup is
// faked silently; the other fakes append a label and their arguments in decimal to trace, so one
// comparison checks both the order of the calls and their values.
class ActorModelTest : public TaskTraceTest {
 protected:
  void SetUp() override {
    TaskTraceTest::SetUp();
    psp_store_u32(0x09A4F0D0, LOADER);
    psp_store_u32(MEMORY_OBJECT_PTR, WORLD);
    psp_store_u32(0x089CBBE0, TABLE);
    psp_store_u32(PLAY_STATE_PTR, SPAWN);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(ACTOR, VT);
    psp_store_u32(VT + 32, MOTION_DATA);
    psp_store_u32(VT + 36, MOTION_APPLY);
    // With the 3 from long_entries, the model block takes 16 * 3 + 8 * 5 = 88 bytes.
    psp_store_u16(MODEL + 28, 5);
    psp_store_u32(JOINTS + 4, 0);      // no joints
    psp_store_u32(JOINTS + 16, 0);     // no roots
    // Three textures at 32 bytes each give the 96-byte allocation.
    psp_store_u32(TEXTURES + 8, 3);
    // Where a row ends in a pointer, the fake returns that member's value, so a test changes an
    // answer by assigning the member.
    trace_calls({
        {eb::record_halfword2_word4_match::address, "package", 2, &package},
        {eb::model_header_u16_30::address, "long_entries", 1, &long_entries},
        {eb::record_halfword2_match::address, "data_slot", 2, &data_slot},
        {eb::texture_slot_address::address, "texture", 2, &texture},
        {eb::model_data_tail_size::address, "own_size", 1, &own_size},
        {gt::kind_texture_slot_reserve::address, "reserve", 3},
        {eb::model_data_section_ptr::address, "image", 1, &image},
        {eb::model_setup_at_80::address, "model_member", 4},
        {eb::model_texture_commands_build::address, "texture_commands", 3},
        {MOTION_DATA, "motion_data", 2, &motion},
        {MOTION_APPLY, "motion_apply", 4},
        {gs::slot_model_cache_setup::address, "model_cache", 3},
        {eb::animator_skeleton_reset::address, "skeleton_reset", 1},
        {eb::animator_pose_update::address, "pose_update", 2},
        {eb::animator_joint_matrices_update::address, "joint_matrices", 1},
    });
    fake_fn(eb::list8_word4_get::address, [this] {
      const u32 sections[] = {JOINTS, MODEL, TEXTURES, IDS};
      reg(R_V0) = reg(R_A1) < 4 ? sections[reg(R_A1)] : 0;
    });
    fake_fn(eb::heap_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), WORLD + 0x80000);
      EXPECT_EQ(reg(R_A2), 16u);
      trace.push_back("alloc " + n(reg(R_A1)));
      // Blocks lie 0x10000 apart in order of request: the model block at STORAGE, the joints at +
      // 0x10000, the texture commands at + 0x20000.
      reg(R_V0) = next_block;
      next_block += 0x10000;
    });
    // Traced because the write-back must come before the DMA copy, which reads main memory and not
    // the CPU cache.
    fake_hle(game::imports::sceKernelDcacheWritebackInvalidateAll::nid, [this] { trace.push_back("dcache"); });
    fake_hle(game::imports::sceDmacMemcpy::nid, [this] {
      trace.push_back("dma " + n(reg(R_A0)) + " " + n(reg(R_A1)) + " " + n(reg(R_A2)));
    });
  }
  void setup(u32 kind) {
    trace.clear();
    // Rewound so that each set-up within a test gets the same block addresses.
    next_block = STORAGE;
    reg(R_A0) = 0x1234;
    reg(R_A1) = ACTOR;
    // Bit 8 is set on purpose: the traces must show the kind without it.
    reg(R_A2) = 0x100 | kind;
    run(gt::actor_model_setup::address);
  }
  // The calls once the texture address is known, the same whether the image was found or uploaded.
  // With no joints the joint storage is "alloc 0", and the real skeleton build shows only as the
  // reset, the pose update and the joint matrices.
  Trace second_stage(u32 texture_address, u32 data_slot_bits) const {
    return {"model_member " + n(ACTOR) + " " + n(STORAGE) + " " + n(MODEL) + " " + n(texture_address),
            "alloc 0", "skeleton_reset " + n(ACTOR + 128), "pose_update " + n(ACTOR + 128) + " 0",
            "joint_matrices " + n(ACTOR + 128), "alloc 96",
            "texture_commands " + n(ACTOR) + " " + n(STORAGE + 0x20000) + " " + n(TEXTURES),
            "motion_data " + n(ACTOR) + " 0", "motion_apply " + n(ACTOR) + " 0 " + n(motion) + " 4294967295",
            "data_slot " + n(LOADER) + " 7", "model_cache " + n(OBJECTS) + " " + n(PACKAGE) + " " + n(data_slot_bits)};
  }

  u32 package = PACKAGE, long_entries = 3, data_slot = 1, texture = 0x04100000, own_size = 0x6000,
      image = 0x08F00000, motion = 0x77, next_block = STORAGE;
};

// Any texture address other than 0xFFFFFFFF skips sizing, reservation and copy. Texture slot 38 is
// 37 plus data slot 1.
TEST_F(ActorModelTest, TextureAlreadyInItsSlot) {
  setup(7);
  Trace want{"package " + n(LOADER) + " 7", "long_entries " + n(MODEL), "alloc 88", "data_slot " + n(LOADER) + " 7",
             "texture " + n(TABLE) + " 38"};
  const Trace rest = second_stage(texture, 1);
  want.insert(want.end(), rest.begin(), rest.end());
  EXPECT_EQ(trace, want);
  EXPECT_EQ(psp_load_u32(ACTOR + 428), IDS);
}

TEST_F(ActorModelTest, FirstActorOfADataSlotUploadsTheImage) {
  struct Case {
    u32 data_slot, count;
    u32 size;
  } cases[] = {
      {0, 3, 0x20000},  // the plan's largest kind
      {1, 1, 0x6000},   // a plan of one kind: the kind's own size
      {1, 2, 0x20000},  // two kinds are a plan: the second is the larger
      {2, 3, 0x6000},   // data slots 2 and 3 never read a plan
  };
  // For a plan of all three kinds the search starts at 0x8000, moves up to 0x20000 and keeps that
  // against 0x10000. own_size is called in every case, and its 0x6000 is dropped when a plan
  // decides.
  const u32 plan_sizes[] = {0x8000, 0x20000, 0x10000};
  for (u32 i = 0; i < 3; ++i) psp_store_u32(0x09BB8830 + 4 * (40 + i), plan_sizes[i]);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data_slot);
    // The extra bits must be masked off: 0x301 & 0xFF is data slot 1.
    data_slot = 0x300 | c.data_slot;
    const u32 plan = SPAWN + 1896 + 44 * c.data_slot;
    // Plans are 44 bytes apart, with the kinds as bytes from + 20 and their count at + 30.
    for (u32 i = 0; i < 3; ++i) psp_store_u8(plan + 20 + i, 40 + i);
    psp_store_u8(plan + 30, c.count);
    u32 calls = 0;
    fake_fn(eb::texture_slot_address::address, [this, &calls, c] {
      EXPECT_EQ(reg(R_A1), 37 + c.data_slot);
      // The first lookup reports an empty slot; the second, after the reservation, gives the
      // address that the DMA copy and the model member use.
      reg(R_V0) = calls++ == 0 ? 0xFFFFFFFF : 0x04180000;
      trace.push_back("texture");
    });
    setup(7);
    // 4660 is the 0x1234 from a0, saved across the earlier calls and handed on to the reservation.
    Trace want{"package " + n(LOADER) + " 7", "long_entries " + n(MODEL), "alloc 88", "data_slot " + n(LOADER) + " 7",
               "texture", "own_size " + n(MODEL), "reserve 4660 7 " + n(c.size), "texture", "dcache",
               "image " + n(MODEL), "dma " + n(0x04180000) + " " + n(image) + " " + n(c.size)};
    const Trace rest = second_stage(0x04180000, data_slot & 0xFF);
    want.insert(want.end(), rest.begin(), rest.end());
    EXPECT_EQ(trace, want);
  }
}

TEST_F(ActorModelTest, JointClassAndStorageByKind) {
  // 20 records with bit 31: 19 joints of 592 bytes; kind 59 builds ModelJointAlt joints.
  psp_store_u32(JOINTS, 0x80000000);
  // Bit 31 of the first word takes one off the count: 2 - 1 = 1, hence the single 592-byte
  // allocation.
  psp_store_u32(JOINTS + 4, 2);  // one joint
  // The offset counts from JOINTS + 12, so the record starts at JOINTS + 24 and its link words 16
  // bytes further on.
  psp_store_u32(JOINTS + 20, 12);
  for (u32 i = 0; i < 3; ++i) psp_store_float(ACTOR + 96 + 4 * i, 1.0f);
  fake_fn(eb::construct_in_place::address, [this] { reg(R_V0) = reg(R_A1); });
  fake_fn(eb::model_matrix_build::address, [] {});
  for (u32 r = 0; r < 4; ++r) psp_store_u32(JOINTS + 12 + 12 + 16 + r * 4, 0xFFFFFFFF);
  // The fake leaves table 0x089BAB08, so 0x089BAEA4 after kind 59 has to be stored by the alt
  // build itself.
  fake_fn(gt::model_joint_construct::address, [this] { psp_store_u32(reg(R_A0), 0x089BAB08); });
  setup(59);
  EXPECT_EQ(trace[6], "alloc 592");
  EXPECT_EQ(psp_load_u32(STORAGE + 0x10000), 0x089BAEA4u);
  setup(58);
  EXPECT_EQ(psp_load_u32(STORAGE + 0x10000), 0x089BAB08u);
}

// The skeleton on its own.
class SkeletonTest : public ActorModelTest {
 protected:
  static constexpr u32 ANIMATOR = 0x08C00080;
  static constexpr u32 SECTION = 0x08D80000;
  void SetUp() override {
    ActorModelTest::SetUp();
    fake_fn(eb::construct_in_place::address, [this] {
      EXPECT_EQ(reg(R_A0), 592u);
      reg(R_V0) = reg(R_A1);
    });
    fake_fn(eb::model_matrix_build::address, [this] {
      // Traces the joint's index and the record's offset in the section, which shows how the two
      // are paired.
      trace.push_back("matrix_build " + n((reg(R_A0) - STORAGE) / 592) + " " + n(reg(R_A1) - SECTION));
    });
    fake_fn(gt::model_joint_construct::address, [this] {
      psp_store_u32(reg(R_A0), 0x089BAB08);
      // build fills the storage with 0x11111111, so these fields are zeroed here; otherwise an
      // empty link would read as that pattern.
      for (const u32 f : {324u, 328u, 332u, 436u, 564u}) psp_store_u32(reg(R_A0) + f, 0);
      trace.push_back("construct " + n((reg(R_A0) - STORAGE) / 592));
    });
    fake_fn(eb::joint_bind_pose::address, [this] {
      std::string m;
      for (u32 i = 0; i < 16; ++i) m += " " + std::to_string(psp_load_float(reg(R_A1) + 4 * i));
      trace.push_back("bind " + n((reg(R_A0) - STORAGE) / 592) + m);
    });
  }
  // A section of `count` records of varying size, links (parent, child, sibling) and layers.
  void section(u32 flags, u32 count, const std::vector<std::array<u32, 4>>& records, const std::vector<u32>& roots) {
    psp_store_u32(SECTION, flags);
    psp_store_u32(SECTION + 4, count);
    psp_store_u32(SECTION + 16, static_cast<u32>(roots.size()));
    for (u32 k = 0; k < roots.size(); ++k) psp_store_u32(SECTION + 24 + 4 * k, roots[k]);
    u32 at = SECTION + 0x40;
    // The offset is relative to the table at SECTION + 12, so it is 0x40 - 12 = 52. The root
    // indexes from SECTION + 24 have room for ten words before the records begin.
    psp_store_u32(SECTION + 20, at - (SECTION + 12));
    for (u32 i = 0; i < records.size(); ++i) {
      // Sizes alternate between 96 and 112, so records start at 64, 160, 272 and 368, and a walk
      // with a fixed stride would read the wrong words.
      const u32 size = 96 + 16 * (i % 2);
      for (u32 k = 0; k < 3; ++k) psp_store_u32(at + 16 + 4 * k, records[i][k]);
      psp_store_u32(at + 80, records[i][3]);
      psp_store_u32(at + 8, size);
      at += size;
    }
  }
  void build(u32 routine, f32 sx, f32 sy, f32 sz) {
    trace.clear();
    // The pattern covers six joints, more than a test builds, so it shows unset fields as well as
    // joints built beyond the count.
    for (u32 a = STORAGE; a < STORAGE + 592 * 6; a += 4) psp_store_u32(a, 0x11111111);
    reg(R_A0) = ANIMATOR;
    reg(R_A1) = STORAGE;
    reg(R_A2) = SECTION;
    guest_regs.f[12] = sx;
    guest_regs.f[13] = sy;
    guest_regs.f[14] = sz;
    run(routine);
  }
  static u32 joint(u32 i) { return STORAGE + 592 * i; }
};

TEST_F(SkeletonTest, BuildsLinksLayersRootsAndPose) {
  const u32 none = 0xFFFFFFFF;
  // 0 is the root with child 1; 1 has sibling 2; the fifth record is never read (bit 31).
  section(0x80000000, 5, {{none, 1, none, 0}, {0, 3, 2, 2}, {0, none, none, 1}, {1, none, none, 0}, {9, 9, 9, 9}}, {0, 2});
  build(gt::skeleton_build::address, 2.0f, 4.0f, 0.5f);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u32(ANIMATOR + 292), 4u);
  // Layers count from 0, so the highest one, 2, gives 3.
  EXPECT_EQ(psp_load_u16(ANIMATOR + 290), 3u);
  EXPECT_EQ(psp_load_u16(ANIMATOR + 288), 2u);
  EXPECT_EQ(psp_load_u32(ANIMATOR + 272), joint(0));
  EXPECT_EQ(psp_load_u32(ANIMATOR + 276), joint(2));
  // Record indexes become joint addresses and 0xFFFFFFFF becomes 0. Each row holds parent, child
  // and sibling, which the joint keeps at + 324, + 332 and + 328.
  const u32 links[4][3] = {{0, joint(1), 0}, {joint(0), joint(3), joint(2)}, {joint(0), 0, 0}, {joint(1), 0, 0}};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(psp_load_u32(joint(i) + 324), links[i][0]) << i;
    EXPECT_EQ(psp_load_u32(joint(i) + 332), links[i][1]) << i;
    EXPECT_EQ(psp_load_u32(joint(i) + 328), links[i][2]) << i;
  }
  EXPECT_EQ(psp_load_u32(joint(4)), 0x11111111u);  // never constructed
  // The root matrix carries the reciprocal scale on its diagonal: 1 / 2, 1 / 4 and 1 / 0.5. Both
  // roots are bound with the same matrix.
  const std::string m = " 0.500000 0.000000 0.000000 0.000000 0.000000 0.250000 0.000000 0.000000 0.000000 0.000000 "
                        "2.000000 0.000000 0.000000 0.000000 0.000000 1.000000";
  // All four joints are constructed before the first matrix is built, and the pose calls wait
  // until the roots are bound.
  EXPECT_EQ(trace, (Trace{"skeleton_reset " + n(ANIMATOR), "construct 0", "construct 1", "construct 2", "construct 3",
                          "matrix_build 0 64", "matrix_build 1 160", "matrix_build 2 272", "matrix_build 3 368",
                          "bind 0" + m, "bind 2" + m, "pose_update " + n(ANIMATOR) + " 0", "joint_matrices " + n(ANIMATOR)}));
  EXPECT_EQ(guest_regs.f[12], 1.0f);  // the pose update's scale
}

TEST_F(SkeletonTest, AltClassZeroJointsAndNoAnimator) {
  section(0, 1, {{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0}}, {0});
  build(gt::skeleton_build_alt::address, 1.0f, 1.0f, 1.0f);
  EXPECT_EQ(psp_load_u32(joint(0)), 0x089BAEA4u);
  for (const u32 f : {324u, 328u, 332u, 436u, 564u}) EXPECT_EQ(psp_load_u32(joint(0) + f), 0u) << f;
  EXPECT_EQ(psp_load_u16(ANIMATOR + 290), 1u);
  // With no joints the layer count must be 0 and not 0 + 1, while the reset and the pose calls
  // still run.
  section(0, 0, {}, {});
  build(gt::skeleton_build::address, 1.0f, 1.0f, 1.0f);
  EXPECT_EQ(psp_load_u32(ANIMATOR + 292), 0u);
  EXPECT_EQ(psp_load_u16(ANIMATOR + 290), 0u);
  EXPECT_EQ(psp_load_u16(ANIMATOR + 288), 0u);
  EXPECT_EQ(trace, (Trace{"skeleton_reset " + n(ANIMATOR), "pose_update " + n(ANIMATOR) + " 0",
                          "joint_matrices " + n(ANIMATOR)}));
  trace.clear();
  // A null animator returns 0 before any traced call.
  reg(R_A0) = 0;
  run(gt::skeleton_build::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(trace.empty());
}

TEST_F(SkeletonTest, SmallRoutines) {
  psp_store_u32(SECTION, 0x80000000);
  psp_store_u32(SECTION + 4, 5);
  reg(R_A0) = SECTION;
  run(gt::joint_section_count::address);
  EXPECT_EQ(reg(R_V0), 4u);
  psp_store_u32(SECTION, 0x7FFFFFFF);
  // a0 still holds SECTION from the run before; with bit 31 clear the count stays at 5.
  run(gt::joint_section_count::address);
  EXPECT_EQ(reg(R_V0), 5u);
  reg(R_A1) = SECTION;
  run(gt::joint_section_table::address);
  EXPECT_EQ(reg(R_V0), SECTION + 12);
  psp_store_u32(SECTION + 8, 0x30);
  // Both routines add the word at + 8 to a1: in the table it is the offset of the first record, in
  // a record its own size.
  for (const u32 r : std::initializer_list<u32>{gt::joint_table_first_record::address, gt::joint_record_next::address}) {
    reg(R_A1) = SECTION;
    run(r);
    EXPECT_EQ(reg(R_V0), SECTION + 0x30);
  }
  reg(R_A0) = SECTION;
  run(gt::matrix_identity_store::address);
  // Indexes 0, 5, 10 and 15 are the diagonal of the 4 x 4 matrix.
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_float(SECTION + 4 * i), i % 5 == 0 ? 1.0f : 0.0f) << i;
}

}  // namespace
