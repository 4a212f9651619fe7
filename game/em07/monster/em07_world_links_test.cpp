// The em07 world objects: the link point ahead of joint 3, the codes by kind and rank, the body
// object's request and re-binding, and the three part objects' life cycle.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em07.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em07/em07_monster.h"
#include "game_records/em07/globals.h"

namespace {

namespace em = game::em07;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses for the monster, the play state, the record holding the rank, and the joint
// matrix that the fake hands out.
constexpr u32 MONSTER = 0x08C00000, PLAY = 0x08CA0000, RANK_RECORD = 0x08CA8000, MATRIX = 0x08CC0000;

// Tests the world-object functions with the joint lookups and the area manager faked. Additions,
// moves and removals are recorded in vectors, while the handles and counts returned come from
// next_handle and count_of. The functions' lasting state is the handle bytes in the monster, so a
// test can make objects with one call and have the next call move or remove them.
class Em07WorldLinksTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em07::kit_register_module);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    // The rank is read through two pointers: the play state's word at 76 leads to this record, and
    // its byte 68 is the rank.
    psp_store_u32(PLAY + 76, RANK_RECORD);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 0x1234);
    // Unlike the faked joint height of 20, so a point that took its y from the ground height can
    // be told apart.
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, -7.5f);
    // Joint 3's matrix: the unit axes, position (10, 20, 30).
    const f32 m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
    for (u32 k = 0; k < 16; ++k) psp_store_float(MATRIX + 4 * k, m[k]);
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      joints.push_back(reg(R_A2));
      // The joint number is added to x, so the point shows which joint was asked for. It is read
      // as signed: joint -3 gives 7.
      const f32 j = static_cast<f32>(static_cast<s32>(reg(R_A2)));
      psp_store_float(reg(R_A1), 10.0f + j);
      psp_store_float(reg(R_A1) + 4, 20.0f);
      psp_store_float(reg(R_A1) + 8, 30.0f);
    });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 3u);
      reg(R_V0) = MATRIX;
    });
    // The request and the point lie in the caller's stack frame and are reused for the next part,
    // so their values are copied during the call. The offsets are written out as numbers, which
    // pins the request's layout.
    fake_fn(eb::area_point_add::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      Request r;
      r.radius = psp_load_float(reg(R_A1) + 12);
      r.code = psp_load_u16(reg(R_A1) + 16);
      r.count = psp_load_u16(reg(R_A1) + 18);
      r.kind = psp_load_u16(reg(R_A1) + 20);
      r.owner = psp_load_u16(reg(R_A1) + 24);
      r.flag = psp_load_u8(reg(R_A1) + 26);
      r.h28 = psp_load_u16(reg(R_A1) + 28);
      for (u32 c = 0; c < 3; ++c) r.point[c] = psp_load_float(reg(R_A2) + 4 * c);
      adds.push_back(r);
      // Successive additions get successive handles, so a stored handle tells which addition it
      // came from.
      reg(R_V0) = next_handle;
      next_handle = next_handle + 1;
    });
    fake_fn(eb::area_point_set_position::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      moves.push_back(reg(R_A1));
      move_y.push_back(psp_load_float(reg(R_A2) + 4));
    });
    fake_fn(eb::area_manager_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      // The mask keeps a sign-extended handle inside the 16 entries.
      reg(R_V0) = count_of[reg(R_A1) & 0xF];
    });
    fake_fn(eb::area_point_remove::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      releases.push_back(reg(R_A1));
    });
  }

  // One recorded addition. The halfword and byte fields are held as u32, so a sign-extended count
  // appears as its 16-bit pattern, such as 0xFFFF.
  struct Request {
    f32 radius;
    u32 code, count, kind, owner, flag, h28;
    f32 point[3];
  };
  std::vector<Request> adds;
  std::vector<u32> joints, moves, releases;
  std::vector<f32> move_y;
  u32 next_handle = 0;
  u32 count_of[16] = {};
};

TEST_F(Em07WorldLinksTest, LinkPointIsAheadOfJoint3InItsAxes) {
  reg(R_A0) = MONSTER;
  reg(R_A1) = 0x08CD0000;
  call(em::em07_linked_object_point::address);
  // The matrix has 10 as its own x position, so 13 shows that the base comes from the joint
  // position call and not from the matrix.
  EXPECT_EQ(psp_load_float(0x08CD0000), 13.0f);          // the fake's joint-3 position x: 10 + 3
  EXPECT_EQ(psp_load_float(0x08CD0004), 20.0f + 250.0f);
  EXPECT_EQ(psp_load_float(0x08CD0008), 30.0f + 120.0f);
  EXPECT_EQ(joints, (std::vector<u32>{3}));
  // Tilted axes: x takes X[0] * 0 + Y[0] * 250 + Z[0] * 120.
  const f32 m[12] = {0.5f, 2, 0, 0, 1, -1, 4, 0, -2, 0.25f, 8, 0};
  // Each axis takes four words, with the fourth unused: X is words 0 to 2, Y 4 to 6 and Z 8 to 10.
  // The matrix's position words stay as they were.
  for (u32 k = 0; k < 12; ++k) psp_store_float(MATRIX + 4 * k, m[k]);
  reg(R_A0) = MONSTER;
  reg(R_A1) = 0x08CD0000;
  call(em::em07_linked_object_point::address);
  // Grouped as the code groups it, so the rounding matches and an exact comparison holds. The
  // three results are 23, -200 and 1990.
  EXPECT_EQ(psp_load_float(0x08CD0000), ((0.5f * 0.0f + 1.0f * 250.0f) + -2.0f * 120.0f) + 13.0f);
  EXPECT_EQ(psp_load_float(0x08CD0004), ((2.0f * 0.0f + -1.0f * 250.0f) + 0.25f * 120.0f) + 20.0f);
  EXPECT_EQ(psp_load_float(0x08CD0008), ((0.0f * 0.0f + 4.0f * 250.0f) + 8.0f * 120.0f) + 30.0f);
}

TEST_F(Em07WorldLinksTest, CodesFollowTheKindAndTheRank) {
  struct Case {
    u32 kind, flags, rank, body;
  };
  // Ranks without a code of their own fall to the last one for the kind: 1002 for kind 7, 1006
  // otherwise. A rank byte of 0xFF reads as -1 and does the same. In the last row every flag bit
  // but 0x400000 is set, and the rank byte still counts.
  const Case CASES[] = {
      {7, 0, 5, 1052},        {7, 0, 4, 1035},        {7, 0, 2, 1004},        {7, 0, 3, 1002},
      {7, 0, 0xFF, 1002},     {7, 0x400000, 5, 1002},  // the flag makes the rank 6
      {8, 0, 5, 1054},        {8, 0, 4, 1038},        {8, 0, 2, 1006},        {8, 0x400000, 4, 1006},
      {8, 0xFFBFFFFF, 5, 1054},
  };
  psp_store_float(EM07_PART_RADII, 1.0f);
  for (const Case& c : CASES) {
    // The trace reads as kind then rank, 70005 for kind 7 at rank 5. The flags are not in it, so
    // two rows share that number.
    SCOPED_TRACE(c.kind * 10000 + c.rank);
    adds.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u32(PLAY + 40, c.flags);
    psp_store_u8(RANK_RECORD + 68, c.rank);
    reg(R_A0) = MONSTER;
    call(em::em07_linked_object_create::address);
    reg(R_A0) = MONSTER;
    call(em::em07_part_objects_create::address);
    // The body object comes first, then the three parts, whose codes are one less: 1051 beside
    // 1052.
    ASSERT_EQ(adds.size(), 4u);
    EXPECT_EQ(adds[0].code, c.body);
    for (u32 k = 1; k < 4; ++k) EXPECT_EQ(adds[k].code, c.body - 1);
  }
}

TEST_F(Em07WorldLinksTest, BodyObjectCarriesTheLinkCount) {
  for (u32 count : {3u, 0u, 0xFFu, 0x80u}) {
    SCOPED_TRACE(count);
    adds.clear();
    psp_store_u8(MONSTER + EM07_MONSTER_LINK_COUNT, count);
    // The zero count also serves as the failed addition: -1 is stored as 0xFF, which later calls
    // read as no object. Otherwise 0x105 is cut to its low byte, 0x05.
    next_handle = count == 0 ? 0xFFFFFFFF : 0x105;
    reg(R_A0) = MONSTER;
    call(em::em07_linked_object_create::address);
    ASSERT_EQ(adds.size(), 1u);
    const Request& r = adds[0];
    EXPECT_EQ(r.radius, 340.0f);
    EXPECT_EQ(r.count, count < 0x80 ? count : 0xFF00u | count);  // sign-extended
    EXPECT_EQ(r.kind, 2u);
    EXPECT_EQ(r.owner, 0x1234u);
    EXPECT_EQ(r.flag, 1u);
    EXPECT_EQ(r.h28, 0u);
    EXPECT_EQ(r.point[1], 270.0f);  // the link point
    EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_LINK_HANDLE), count == 0 ? 0xFFu : 0x05u);
  }
}

TEST_F(Em07WorldLinksTest, KindSetUpRebindsAndMovesAHeldBodyObject) {
  u32 owner_handle = 0, owner = 0, kinds = 0;
  fake_fn(gt::actor_kind_setup_virtual_calls::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    ++kinds;
  });
  fake_fn(eb::area_point_set_area::address, [&] {
    EXPECT_EQ(reg(R_A0), PLAY);
    owner_handle = reg(R_A1);
    owner = reg(R_A2);
  });
  // Nonzero, so the reset is visible; it happens whether or not a body object is held.
  psp_store_u8(MONSTER + EM07_MONSTER_STATE_A, 4);
  psp_store_u8(MONSTER + EM07_MONSTER_LINK_HANDLE, 0xFF);
  reg(R_A0) = MONSTER;
  call(em::em07_kind_setup::address);
  EXPECT_EQ(kinds, 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_STATE_A), 0u);
  EXPECT_EQ(calls(eb::area_point_set_area::address), 0u);
  EXPECT_TRUE(moves.empty());

  // A handle with its top bit set is still a held one, since just 0xFF means none. It is passed on
  // sign-extended, as 0xFFFFFF83.
  psp_store_u8(MONSTER + EM07_MONSTER_LINK_HANDLE, 0x83);
  reg(R_A0) = MONSTER;
  call(em::em07_kind_setup::address);
  EXPECT_EQ(owner_handle, 0xFFFFFF83u);
  EXPECT_EQ(owner, 0x1234u);
  EXPECT_EQ(moves, (std::vector<u32>{0xFFFFFF83u}));
  // The height is the link point's, 20 + 250, worked out afresh during the set-up.
  EXPECT_EQ(move_y, (std::vector<f32>{270.0f}));
}

TEST_F(Em07WorldLinksTest, PartObjectsAreMadeMovedAndReleased) {
  // Signed pairs of joint and count, one pair per part: (5, 2), (-3, 0) and (9, -1). The count of
  // -1 goes into the request as 0xFFFF.
  const s8 table[6] = {5, 2, -3, 0, 9, -1};
  for (u32 k = 0; k < 6; ++k) psp_store_u8(EM07_PART_TABLE + k, static_cast<u8>(table[k]));
  const f32 radii[3] = {40.0f, 55.5f, 70.0f};
  for (u32 k = 0; k < 3; ++k) psp_store_float(EM07_PART_RADII + 4 * k, radii[k]);
  // The parts therefore get handles 7, 8 and 9, which also index count_of in the update below.
  next_handle = 7;
  reg(R_A0) = MONSTER;
  call(em::em07_part_objects_create::address);
  ASSERT_EQ(adds.size(), 3u);
  EXPECT_EQ(joints, (std::vector<u32>{5, 0xFFFFFFFDu, 9}));
  const u32 counts[3] = {2, 0, 0xFFFF};
  for (u32 k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(adds[k].radius, radii[k]);
    EXPECT_EQ(adds[k].count, counts[k]);
    EXPECT_EQ(adds[k].kind, 2u);
    EXPECT_EQ(adds[k].owner, 0x1234u);
    EXPECT_EQ(adds[k].flag, 1u);
    EXPECT_EQ(adds[k].h28, 0u);
    EXPECT_EQ(adds[k].point[1], -7.5f);  // the height +716 in place of the joint's y
    EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_PART_HANDLES + k), 7 + k);
  }
  // Update: part 0 (handle 7) counts 1, part 1 (8) 0, part 2 (9) 0x10000 (reads 0 as a halfword).
  count_of[7] = 1;
  count_of[8] = 0;
  count_of[9] = 0x10000;
  joints.clear();
  reg(R_A0) = MONSTER;
  call(em::em07_part_objects_update::address);
  // An object is moved before its count is read, so the two that are about to be removed are moved
  // as well.
  EXPECT_EQ(moves, (std::vector<u32>{7, 8, 9}));
  EXPECT_EQ(move_y, (std::vector<f32>{-7.5f, -7.5f, -7.5f}));
  EXPECT_EQ(joints, (std::vector<u32>{5, 0xFFFFFFFDu, 9}));
  EXPECT_EQ(releases, (std::vector<u32>{8, 9}));
  EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_PART_HANDLES + 0), 7u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_PART_HANDLES + 1), 0xFFu);
  EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_PART_HANDLES + 2), 0xFFu);
  // A second update skips the released ones.
  moves.clear();
  releases.clear();
  count_of[7] = 0xFFFF;  // a large unsigned count: kept
  reg(R_A0) = MONSTER;
  call(em::em07_part_objects_update::address);
  EXPECT_EQ(moves, (std::vector<u32>{7}));
  EXPECT_TRUE(releases.empty());
  // Release: only the held one.
  reg(R_A0) = MONSTER;
  call(em::em07_part_objects_release::address);
  EXPECT_EQ(releases, (std::vector<u32>{7}));
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_PART_HANDLES + k), 0xFFu);
  reg(R_A0) = MONSTER;
  call(em::em07_part_objects_release::address);
  // The first release left 0xFF in all three bytes, so a repeated call removes nothing more.
  EXPECT_EQ(releases.size(), 1u);
}

TEST_F(Em07WorldLinksTest, ReleaseHandsOnEachHeldHandleSigned) {
  psp_store_u8(MONSTER + EM07_MONSTER_PART_HANDLES + 0, 0xFF);
  psp_store_u8(MONSTER + EM07_MONSTER_PART_HANDLES + 1, 0x90);
  // Handle 0 is a real handle and must be released; testing for zero instead of -1 would leave it
  // behind.
  psp_store_u8(MONSTER + EM07_MONSTER_PART_HANDLES + 2, 0);
  reg(R_A0) = MONSTER;
  call(em::em07_part_objects_release::address);
  EXPECT_EQ(releases, (std::vector<u32>{0xFFFFFF90u, 0}));
}

}  // namespace
