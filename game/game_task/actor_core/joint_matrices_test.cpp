// Joint matrices: the publication by kind, flag and count, the anchor joint copy, and the per-kind
// anchor and group constants.
#include <gtest/gtest.h>

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Checks which joint matrices are copied out of an actor's joint records and where they land in
// emulated PSP memory. SetUp fills 64 joint records with values that encode joint and word, so a
// copied word names its source. The tests then run a routine under a chosen kind and compare the
// results; copy destinations are prefilled with 0xEEEEEEEE to expose stray writes.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 JOINTS = 0x08C40000;
constexpr u32 AUX = 0x08C80000;
constexpr u32 CONTEXT = 0x08D00000;

class JointMatricesTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(0x09C121B0, CONTEXT);
    psp_store_u32(ACTOR + 400, JOINTS);
    for (u32 j = 0; j < 64; ++j)
      for (u32 w = 0; w < 16; ++w) {
        // Joint 3's word 5 is 0x30005 in the world matrix at +208 and 0x20000305 in the matrix at
        // +144, so copying the wrong one shows.
        psp_store_u32(JOINTS + 592 * j + 208 + 4 * w, 0x10000 * j + w);        // world matrix
        psp_store_u32(JOINTS + 592 * j + 144 + 4 * w, 0x20000000 + 0x100 * j + w);  // matrix
      }
  }
  static u32 published(u32 j, u32 w) { return psp_load_u32(CONTEXT + 528 + 64 * j + 4 * w); }
  u32 on_actor(u32 address, u32 kind) {
    psp_store_u8(ACTOR + 488, kind);
    reg(R_A0) = ACTOR;
    run(address);
    return reg(R_V0);
  }
};

TEST_F(JointMatricesTest, PublishingKindsCopyEveryJoint) {
  struct Case {
    u32 kind, flags, count, copied;
  };
  // The count is a signed halfword, so 0xFFFF is -1 and copies nothing. 0x7FFF lacks the required
  // flag 0x8000, and kind 12 doesn't publish.
  const Case cases[] = {{58, 0x8000, 30, 30}, {7, 0xFFFF, 1, 1}, {50, 0x8000, 2, 2}, {55, 0x8000, 3, 3}, {72, 0x8000, 64, 64},
                        {58, 0x7FFF, 30, 0}, {58, 0x8000, 0, 0},  {58, 0x8000, 0xFFFF, 0}, {12, 0x8000, 30, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.count);
    // One slot more than the largest count of 64, so a copy past the last joint would show.
    for (u32 a = CONTEXT + 528; a < CONTEXT + 528 + 64 * 65; a += 4) psp_store_u32(a, 0xEEEEEEEE);
    psp_store_u32(ACTOR + 1592, c.flags);
    psp_store_u16(ACTOR + 420, c.count);
    on_actor(gt::actor_publish_joint_matrices::address, c.kind);
    for (u32 j = 0; j < 65; ++j)
      for (u32 w : {0u, 15u}) EXPECT_EQ(published(j, w), j < c.copied ? 0x10000 * j + w : 0xEEEEEEEEu) << j;
  }
}

TEST_F(JointMatricesTest, AnchorJointCopiedToTheAuxiliaryRecords) {
  fake_fn(eb::model_joint_at::address, [] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR + 128);
    kit::reg(R_V0) = JOINTS + 592 * kit::reg(R_A1);
  });
  for (u32 a = AUX; a < AUX + 3 * 592; a += 4) psp_store_u32(a, 0xEEEEEEEE);
  on_actor(gt::actor_copy_anchor_matrices::address, 76);  // no auxiliary array: untouched
  EXPECT_EQ(calls(eb::model_joint_at::address), 0u);
  psp_store_u32(ACTOR + 404, AUX);
  on_actor(gt::actor_copy_anchor_matrices::address, 76);
  // Kind 76 has anchor 48: records 0 and 1 get joint 48, with words from 0x20003000, and record 2
  // gets joint 49, from 0x20003100.
  for (u32 w = 0; w < 16; ++w) {
    EXPECT_EQ(psp_load_u32(AUX + 144 + 4 * w), 0x20000000 + 0x100 * 48 + w);
    EXPECT_EQ(psp_load_u32(AUX + 592 + 144 + 4 * w), 0x20000000 + 0x100 * 48 + w);
    EXPECT_EQ(psp_load_u32(AUX + 1184 + 144 + 4 * w), 0x20000000 + 0x100 * 49 + w);
  }
  // +140 and +208 border the 64-byte matrix at +144, so they must stay untouched.
  EXPECT_EQ(psp_load_u32(AUX + 140), 0xEEEEEEEEu);
  EXPECT_EQ(psp_load_u32(AUX + 208), 0xEEEEEEEEu);
  EXPECT_EQ(psp_load_u32(AUX + 1184 + 208), 0xEEEEEEEEu);
}

TEST_F(JointMatricesTest, KindConstants) {
  struct Case {
    u32 kind, anchor, group;
  };
  // Kind 81 is in the group yet keeps anchor 43, so the group can't be derived from anchor 17.
  const Case cases[] = {{54, 17, 1}, {59, 17, 1}, {60, 17, 1}, {64, 17, 1}, {65, 17, 1}, {81, 43, 1},
                        {76, 48, 0}, {88, 48, 0}, {75, 43, 0}, {0, 43, 0},  {55, 43, 0}, {0xFF, 43, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(on_actor(gt::actor_kind_anchor_joint::address, c.kind), c.anchor);
    EXPECT_EQ(on_actor(gt::actor_kind_group_flag::address, c.kind), c.group);
    EXPECT_EQ(on_actor(gt::actor_kind_group_value::address, c.kind), c.group * 84);
  }
}

}  // namespace
