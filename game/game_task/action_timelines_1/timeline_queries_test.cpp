// The timeline actor's small routines: the state test's selectors by kind, the block flag, the
// listed-area test through the remap tables, the sound at a joint and the kind's motion 35.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 JOINT = 0x08C10000;

class TimelineQueriesTest : public TaskCoreTest {
 protected:
  // Only the kind is written here; the other fields that the selectors read must be set by the
  // caller beforehand.
  u32 state(u32 kind, u32 selector) {
    psp_store_u8(ACTOR + 488, kind);
    reg(R_A0) = ACTOR;
    reg(R_A1) = selector;
    run(gt::timeline_actor_state_test::address);
    return reg(R_V0);
  }
  u32 listed(u32 id) {
    // A junk A0 makes sure that the answer depends on the id in A1 alone.
    reg(R_A0) = 0xDEAD;
    reg(R_A1) = id;
    run(gt::area_id_listed_test::address);
    return reg(R_V0);
  }
};

TEST_F(TimelineQueriesTest, StateTestSelectors) {
  struct Row { u32 kind, selector; u32 b1555, b2045, b1426, b2043; u16 h1198; u32 want; };
  // Kinds 67 and 87 depend on the fields, while other kinds get a fixed answer for selectors 2 to
  // 5. For kind 87 and selector 3, stage 1 with b1426 = 2 gives 1 and stage 2 gives 0. Selector
  // 0x101 counts as 1 because only its low byte is read, and 0 and 6 give 0.
  const Row rows[] = {
      {48, 1, 1, 0, 0, 0, 0, 1},    {48, 1, 0, 0, 0, 0, 0, 0},    {67, 0x101, 3, 0, 0, 0, 0, 1},
      {87, 2, 0, 1, 0, 0, 0, 1},    {87, 2, 0, 0, 0, 0, 0, 0},    {48, 2, 0, 0, 0, 0, 0, 1},
      {87, 3, 0, 0, 2, 1, 0, 1},    {87, 3, 0, 0, 2, 2, 0, 0},    {67, 3, 0, 0, 1, 0, 0, 0},
      {48, 3, 0, 0, 0, 9, 0, 1},    {67, 4, 0, 0, 0, 0, 0, 1},    {67, 4, 0, 0, 0, 0, 0x8000, 0},
      {86, 4, 0, 0, 0, 0, 0, 0},    {67, 0x105, 0, 0, 2, 0, 0, 1}, {87, 5, 0, 0, 1, 0, 0, 0},
      {66, 5, 0, 0, 0, 0, 0, 1},    {67, 6, 1, 1, 9, 0, 0, 0},    {48, 6, 1, 1, 9, 0, 0, 0},
      {48, 0, 1, 1, 9, 0, 0, 0},
  };
  for (const Row& r : rows) {
    // Every row writes all five fields, since guest memory keeps the values of the row before.
    psp_store_u8(ACTOR + 1555, r.b1555);
    psp_store_u8(ACTOR + 2045, r.b2045);
    psp_store_u8(ACTOR + 1426, r.b1426);
    psp_store_u8(ACTOR + 2043, r.b2043);
    psp_store_u16(ACTOR + 1198, r.h1198);
    EXPECT_EQ(state(r.kind, r.selector), r.want) << "kind " << r.kind << " selector " << r.selector;
  }
}

TEST_F(TimelineQueriesTest, BlockFlag) {
  // 0x80 must give exactly 1, so the flag is turned into 0 or 1 and not returned as stored.
  for (u32 v : {0u, 1u, 0x80u}) {
    psp_store_u8(ACTOR + 2009, v);
    reg(R_A0) = ACTOR;
    run(gt::actor_byte_2009_nonzero::address);
    EXPECT_EQ(reg(R_V0), v ? 1u : 0u);
  }
}

TEST_F(TimelineQueriesTest, ListedAreasAfterTheRemap) {
  for (u32 id : {82u, 154u, 155u, 159u, 166u, 232u, 235u, 236u}) EXPECT_EQ(listed(id), 1u) << id;
  for (u32 id : {0u, 81u, 83u, 156u, 237u}) EXPECT_EQ(listed(id), 0u) << id;
  EXPECT_EQ(listed(0x1009A), 1u);  // 154 in the low halfword
  // A set remap flag takes the replacement, unless that is 0xFFFF.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 300, 1);
  // Both tables hold halfwords, hence the 2 * id. Area 300 is not listed itself but counts as 154,
  // which is.
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 300, 154);
  EXPECT_EQ(listed(300), 1u);
  psp_store_u16(AREA_SIDE_TABLE + 2 * 154, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 154, 0xFFFF);
  EXPECT_EQ(listed(154), 1u);
  // The replacement works in the other direction too: 154 is listed, but now counts as 301, which
  // is not.
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 154, 301);
  EXPECT_EQ(listed(154), 0u);
  // 0xFFFF reads no table: its would-be slots say 82.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 0xFFFF, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 0xFFFF, 82);
  EXPECT_EQ(listed(0xFFFF), 0u);
  EXPECT_EQ(listed(0x1FFFF), 0u);
}

TEST_F(TimelineQueriesTest, JointSoundNow) {
  psp_store_u8(ACTOR + 488, 40);
  // The top bit is set, so the byte must reach the request sign-extended, as 0xFFFFFF85.
  psp_store_u8(0x089AA1C8 + 40, 0x85);
  fake_fn(eb::model_joint_at::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], ACTOR + 128);
    EXPECT_EQ(guest_regs.r[R_A1], 14u);
    guest_regs.r[R_V0] = JOINT;
  });
  for (u32 i = 0; i < 3; ++i) psp_store_float(JOINT + 256 + 4 * i, 1.0f + i);
  fake_fn(eb::model_draw_flags::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
    guest_regs.r[R_V0] = 0x60;
  });
  std::vector<u32> seen;
  std::vector<f32> at;
  fake_fn(gt::actor_request_sound::address, [&] {
    seen = {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T2)};
    // The vector is read inside the fake because T1 points into the routine's stack frame, which
    // is closed by the time the run ends.
    for (u32 i = 0; i < 3; ++i) at.push_back(psp_load_float(reg(R_T1) + 4 * i));
  });
  reg(R_A0) = ACTOR;
  reg(R_A1) = 33;
  reg(R_A2) = 14;
  // Run by address, as this routine is an inner entry of the body of actor_byte_2009_nonzero.
  run(0x09b28e60);
  EXPECT_EQ(seen, (std::vector<u32>{ACTOR, 33, 0xFFFFFF85u, 0x60, 0, 6}));
  EXPECT_EQ(at, (std::vector<f32>{1.0f, 2.0f, 3.0f}));
}

TEST_F(TimelineQueriesTest, KindMotion35AppliesThePose) {
  std::vector<u32> order;
  fake_fn(gt::actor_set_motion_from_kind_table::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 35u);
    EXPECT_EQ(reg(R_A2), 0u);
    EXPECT_EQ(reg(R_A3), 0u);
    order.push_back(1);
  });
  fake_fn(gt::actor_layers_apply_if_posed::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    order.push_back(2);
  });
  reg(R_A0) = ACTOR;
  run(gt::actor_start_kind_motion_35::address);
  // The list fails on swapped calls as well as on a missing or repeated one; the motion has to be
  // set before its pose can be applied.
  EXPECT_EQ(order, (std::vector<u32>{1, 2}));
}

}  // namespace
