// The em54 actor's small routines: its own task objects by kind, the joint-39 effect pair, the
// low-hit-points test, the hold-byte test, the destructor and the empty routines.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// The routines under test run for real while the factories, joint lookup, effect spawners and
// destructors they call are replaced by fakes. Those fakes check the argument registers at the
// moment of the call, which is where most of the routines' work shows. The tests then compare v0,
// the spawn order or the call counts. The addresses are separate guest blocks, so a mixed-up
// pointer shows as a wrong register value.
constexpr u32 ACTOR = 0x08C00000, MANAGER = 0x08C30000, JOINT = 0x08C40000, OBJECT = 0x08C50000;

class Em54ActorQueriesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
  }
};

TEST_F(Em54ActorQueriesTest, OwnObjectsByKind) {
  // Both factories share one fake that returns its own address, so v0 tells which one ran and also
  // that the routine hands the result through untouched.
  for (u32 factory : {u32{gt::spawn_task_object_em54_b::address}, u32{gt::spawn_task_object_em54_c::address}}) {
    fake_fn(factory, [this, factory] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      // The selector enters in a1 and must reach a2, moved before a1 is overwritten with the
      // actor.
      EXPECT_EQ(reg(R_A2), 23u);
      reg(R_V0) = factory;
    });
  }
  struct Case {
    u32 kind, factory;
  };
  const Case CASES[] = {{54, gt::spawn_task_object_em54_b::address}, {60, gt::spawn_task_object_em54_b::address},
                        {64, gt::spawn_task_object_em54_c::address}, {65, gt::spawn_task_object_em54_c::address},
                        {7, gt::spawn_task_object_em54_c::address}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 23;
    call(em::em54_spawn_own_objects::address);
    EXPECT_EQ(reg(R_V0), c.factory);
  }
}

TEST_F(Em54ActorQueriesTest, TheJointThirtyNinePair) {
  // The fake captures this by reference, so the later change to 0x100 reaches it.
  u32 in_area = 1;
  fake_fn(eb::actor_id666_matches_record::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    reg(R_V0) = in_area;
  });
  fake_fn(eb::actor_joint_plus208::address, [this] {
    EXPECT_EQ(reg(R_A1), 39u);
    reg(R_V0) = JOINT;
  });
  std::vector<u32> spawned;
  fake_fn(gs::spawn_class02_at_position_unit::address, [&] {
    // With unit axes the offset (0, -25, 60) is not turned, and the joint's origin (10, 20, 30) is
    // added: 10, 20 - 25 = -5 and 30 + 60 = 90. These values are exact in floats, so plain
    // equality works.
    EXPECT_EQ(psp_load_float(reg(R_A0)), 10.0f);
    EXPECT_EQ(psp_load_float(reg(R_A0) + 4), -5.0f);
    EXPECT_EQ(psp_load_float(reg(R_A0) + 8), 90.0f);
    EXPECT_EQ(reg(R_A1), 0u);
    // The yaw word 0x12345 is cut to its low 16 bits.
    EXPECT_EQ(reg(R_A2), 0x2345u);
    spawned.push_back(2);
  });
  fake_fn(gs::spawn_class10_at_position_random::address, [&] {
    // The point is built once on the stack and passed to both spawns, so it must still be intact
    // after the first one.
    EXPECT_EQ(psp_load_float(reg(R_A0) + 8), 90.0f);
    EXPECT_EQ(reg(R_A1), 6u);
    EXPECT_EQ(reg(R_A2), 1u);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    spawned.push_back(10);
  });
  // Elements 0, 5, 10 and 15 become 1, an identity matrix; the next three stores put the origin in
  // its fourth row, at +48.
  for (u32 k = 0; k < 16; ++k) psp_store_float(JOINT + 4 * k, k % 5 == 0 ? 1.0f : 0.0f);
  psp_store_float(JOINT + 48, 10.0f);
  psp_store_float(JOINT + 52, 20.0f);
  psp_store_float(JOINT + 56, 30.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x12345);
  // The frame takes 48 bytes below the caller's sp and the point fills +32 to +43, so a fourth
  // component written by mistake would land on +44.
  const u32 past_point = reg(R_SP) - 48 + 44;  // the frame word after the point stays as it was
  reg(R_A0) = ACTOR;
  call(em::em54_spawn_effects_near_joint39::address);
  EXPECT_EQ(spawned, (std::vector<u32>{2, 10}));
  EXPECT_EQ(psp_load_u32(past_point), stack_pattern(past_point));
  in_area = 0x100;  // only the low byte counts
  reg(R_A0) = ACTOR;
  call(em::em54_spawn_effects_near_joint39::address);
  // The count is still the two from the first call, so the second one spawned nothing.
  EXPECT_EQ(spawned.size(), 2u);
}

TEST_F(Em54ActorQueriesTest, TheLowHitPointsTest) {
  struct Case {
    u32 kind, state;
    u16 hp;
    u32 counter, expected;
  };
  // With a maximum of 1000 the limits are 300 for kinds 54 and 60 and 400 for the others, and a
  // value equal to the limit counts as low. The small kinds need counter 0; the others accept 1
  // but not 2, and 0xFF passes because it is read as -1. States 1 and 2 give 0 even at no hit
  // points, while state 3 does not block.
  const Case CASES[] = {
      {54, 0, 300, 0, 1},   {54, 0, 301, 0, 0},   {54, 0, 300, 1, 0},   {60, 3, 0, 0, 1},     {54, 1, 0, 0, 0},
      {54, 2, 0, 0, 0},     {64, 0, 400, 0, 1},   {64, 0, 401, 0, 0},   {64, 0, 400, 1, 1},   {65, 0, 400, 2, 0},
      {65, 0, 400, 0xFF, 1}, {64, 2, 0, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.state << " " << c.hp << " " << c.counter);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, c.state);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, c.hp);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 1000);
    psp_store_u8(ACTOR + GAME_ACTOR_PART_STATE, c.counter);
    reg(R_A0) = ACTOR;
    call(em::em54_hp_low_test::address);
    EXPECT_EQ(reg(R_V0), c.expected);
  }
}

TEST_F(Em54ActorQueriesTest, TheHoldByteTestAndTheEmptyRoutines) {
  struct Case {
    u32 selector, hold, expected;
  };
  // Selector 0x101 counts as 1 because its low byte is compared, and a hold byte of 5 works like 1
  // because the test is for nonzero.
  const Case CASES[] = {{1, 1, 1}, {0x101, 5, 1}, {1, 0, 0}, {2, 1, 0}, {0, 1, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.selector);
    psp_store_u8(ACTOR + EM54_MONSTER_HOLD, c.hold);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.selector;
    call(em::em54_state_byte74_test::address);
    EXPECT_EQ(reg(R_V0), c.expected);
    EXPECT_EQ(reg(R_A0), ACTOR + EM54_MONSTER_WORK_BLOCK);
  }
  // Neither routine touches a0, so one marker value serves both calls.
  reg(R_A0) = 0x1234;
  call(em::psp_func_09D2E978::address);
  call(em::psp_func_09D2EB90::address);
  EXPECT_EQ(reg(R_A0), 0x1234u);
}

TEST_F(Em54ActorQueriesTest, TheDestructor) {
  u32 deletes = 0;
  fake_fn(gt::actor_base_destructor::address, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_A1), 0u);
    // The class table must already be in the object's first word when the base destructor starts.
    EXPECT_EQ(psp_load_u32(OBJECT), 0x089BECA0u);
  });
  fake_fn(eb::empty_leaf_0886454c::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    ++deletes;
  });
  // The flag is tested as a signed halfword greater than 0. 0x8000 becomes -32768 and so acts like
  // 0, which leaves flag 1 as the one that reaches the second call.
  for (u32 flag : {1u, 0u, 0x8000u}) {
    SCOPED_TRACE(flag);
    // Wiped before each pass, so the table seen by the fake was stored by this call.
    psp_store_u32(OBJECT, 0);
    reg(R_A0) = OBJECT;
    reg(R_A1) = flag;
    call(em::em54_actor_destructor::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
  }
  EXPECT_EQ(deletes, 1u);
  // A null object skips the store and both calls even with the flag set, so the base destructor's
  // count stays at the three passes above.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(em::em54_actor_destructor::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(gt::actor_base_destructor::address), 3u);
}

}  // namespace
