// The class-0x14 effect: its spawners, the draw queueing and the destructor.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses spaced at least 0x1000 apart, so fields written near the end of one record (up
// to OBJECT + 768 here) cannot reach the next one.
constexpr u32 OBJECT = 0x08D00000, OBJECT2 = 0x08D01000, OLD_TAIL = 0x08D02000, ENTITY = 0x08D10000,
              POINT = 0x08D20000, VECTOR = 0x08D20100, GAME_STATE = 0x08D30000, 
              RENDER = 0x08D33000;
constexpr u32 AREA = 7;

void put_quad(u32 at, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}
f32 fl(u32 at) { return psp_load_float(at); }

// Fixture that replaces the spawners' callees with fakes which check or record their arguments. It
// sets no fake for managed_object_append, so the tests read the list links and the manager's count
// from guest memory. gtest builds a new fixture for each test, so the recording vectors start
// empty.
class Class14SpawnTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u16(GAME_STATE + 0x6AF0E, AREA);
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u16(ENTITY + 666, AREA);
    // The refusal value 0x100 is itself nonzero, so a spawner that tested the whole register
    // instead of masking with 0xFF would go on with an entity of another area.
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ENTITY);
      reg(R_V0) = psp_load_u16(reg(R_A0) + 666) == AREA ? 0x101 : 0x100;  // only the low byte counts
    });
    fake_fn(gs::new_managed_class14::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      reg(R_V0) = heap_full ? 0 : next_object;
      // Moves on even when the call returned 0. A test that wants OBJECT handed out again has to
      // reset next_object first.
      next_object = OBJECT2;
    });
    fake_fn(gs::managed_object_init::address, [this] {
      EXPECT_TRUE(reg(R_A0) == OBJECT || reg(R_A0) == OBJECT2);
      psp_store_u32(reg(R_A0) + 72, 1);
      ++inits;
    });
    // Records the code as the spawner passed it, after its sign extension. For the point it keeps
    // just the address, since the quad lies in the spawner's stack frame. A nonzero effects_made
    // makes the spawner stop before it asks for an object.
    fake_fn(gs::spawn_point_code_effects::address, [this] {
      codes.push_back(reg(R_A1));
      sizes.push_back(guest_regs.f[12]);
      points.push_back(reg(R_A0));
      reg(R_V0) = effects_made;
    });
  }
  // The point routine: writes a point into a0 from its arguments and returns `point_code`.
  void fake_point() {
    // Kept out of SetUp because the joint and position spawners never call this routine.
    // Overwriting f12 proves that the spawner reloads the size from its frame: a size left in the
    // register would reach the ground effects as -99.
    fake_fn(gs::entity_point_position_get::address, [this] {
      point_args = {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)};
      put_quad(reg(R_A0), 11.0f, 22.0f, 33.0f, 1.0f);
      guest_regs.f[12] = -99.0f;  // a callee may change the float arguments
      reg(R_V0) = point_code;
    });
  }
  u32 next_object = OBJECT;
  bool heap_full = false;
  u32 effects_made = 0, point_code = 0, inits = 0;
  std::vector<u32> codes, points, point_args;
  std::vector<f32> sizes;
};

TEST_F(Class14SpawnTest, EntityPointMakesTheEffectAtThePointAndLinksIt) {
  fake_point();
  // A list that already has a tail and four entries, so the append must link both ways and raise
  // the count to 5.
  psp_store_u32(MANAGER + 0x19030, OLD_TAIL);
  psp_store_u32(MANAGER + 0x19034, 4);
  point_code = 0x1FFFF;  // handed on as a signed halfword: -1
  psp_store_u32(OBJECT + 32, 0x14000042);  // the id after the position quad stays
  // Filled beforehand so that the zero expected at +58 proves the heading is stored and not merely
  // left as it was.
  psp_store_u16(OBJECT + 58, 0x7777);
  reg(R_A0) = ENTITY;
  reg(R_A1) = 0x10C;  // variant 12, its low byte
  reg(R_A2) = 0x185;
  guest_regs.f[12] = 0.75f;
  run(gs::spawn_class14_at_entity_point::address);
  EXPECT_EQ(point_args, (std::vector<u32>{ENTITY, 12, 0x85, 0}));
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0], 0xFFFFFFFFu);
  EXPECT_EQ(sizes[0], 0.75f);
  // The point must lie on the guest stack, in the spawner's own frame, and not in the object,
  // which does not exist yet at that moment.
  EXPECT_LT(points[0], GuestTest::STACK_TOP);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), ENTITY);
  EXPECT_EQ(fl(OBJECT + 16), 11.0f);
  EXPECT_EQ(fl(OBJECT + 24), 33.0f);
  EXPECT_EQ(fl(OBJECT + 28), 1.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + 32), 0x14000042u);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 12u);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 0x85u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0u);
  EXPECT_EQ(fl(OBJECT + 60), 0.75f);
  // Link +4 leads to the older neighbour and +8 to the newer one, so the new tail has 0 at +8
  // while the old tail now points to it.
  EXPECT_EQ(psp_load_u32(OBJECT + 4), OLD_TAIL);
  EXPECT_EQ(psp_load_u32(OLD_TAIL + 8), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT + 8), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 5u);
}

TEST_F(Class14SpawnTest, EntityPointMakesNothingWithoutAnEffectOfItsOwn) {
  fake_point();
  // The point_calls column tells how far the spawner got: 0 means it stopped at the entity tests,
  // 1 that the point was computed and a later step refused.
  struct Case {
    const char* what;
    u32 entity;
    u16 area;
    u32 effects;
    bool heap_full;
    u32 point_calls;
  };
  const Case cases[] = {
      {"no entity", 0, AREA, 0, false, 0},
      {"another area", ENTITY, AREA + 1, 0, false, 0},
      {"ground effects instead", ENTITY, AREA, 1, false, 1},
      {"no room", ENTITY, AREA, 0, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_u16(ENTITY + 666, c.area);
    effects_made = c.effects;
    heap_full = c.heap_full;
    // The call counter runs on through the cases, so each case compares the difference.
    const u32 before = calls(gs::entity_point_position_get::address);
    reg(R_A0) = c.entity;
    reg(R_A1) = 3;
    run(gs::spawn_class14_at_entity_point::address);
    EXPECT_EQ(calls(gs::entity_point_position_get::address) - before, c.point_calls);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 36), 0u);
  }
  // Holds for the failed allocation too: the init routine must not run on a zero object.
  EXPECT_EQ(inits, 0u);
}

TEST_F(Class14SpawnTest, EntityPointBKeepsWordAndVectorAndScalesBySize) {
  fake_point();
  put_quad(VECTOR, 1.0f, 2.0f, 3.0f, 4.0f);
  psp_store_float(ENTITY + 544, 2.0f);
  psp_store_u16(OBJECT + 58, 0x7777);
  // The vector fills +752 to +767, so a copy longer than 16 bytes would change this word.
  psp_store_u32(OBJECT + 768, 0xABCDEF01);  // the word past the object
  reg(R_A0) = ENTITY;
  reg(R_A1) = 0xCAFE0001;
  reg(R_A2) = 30;
  reg(R_A3) = 0x42;
  reg(R_T0) = VECTOR;
  guest_regs.f[12] = 1.5f;
  run(gs::spawn_class14_at_entity_point_b::address);
  EXPECT_EQ(point_args, (std::vector<u32>{ENTITY, 30, 0x42, VECTOR}));
  EXPECT_EQ(fl(OBJECT + 60), 3.0f);  // 1.5 x the entity's 2.0
  ASSERT_EQ(sizes.size(), 1u);
  // The ground effects get the size as passed, 1.5, because the entity's scale is multiplied in
  // after the object has been made and filled.
  EXPECT_EQ(sizes[0], 1.5f);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 768), 0xABCDEF01u);
  EXPECT_EQ(psp_load_u32(OBJECT + 736), 0xCAFE0001u);
  EXPECT_EQ(fl(OBJECT + 752), 1.0f);
  EXPECT_EQ(fl(OBJECT + 764), 4.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 0x42u);
  EXPECT_EQ(fl(OBJECT + 20), 22.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), ENTITY);
}

TEST_F(Class14SpawnTest, EntityPointBWithoutEntityOnlyForVariant30) {
  fake_point();
  put_quad(VECTOR, 1.0f, 2.0f, 3.0f, 4.0f);
  reg(R_A0) = 0;
  reg(R_A1) = 7;
  reg(R_A2) = 30;
  reg(R_T0) = VECTOR;
  guest_regs.f[12] = 1.5f;
  run(gs::spawn_class14_at_entity_point_b::address);
  // With a zero entity the area test must be skipped altogether, since it would be handed address
  // 0 as its record.
  EXPECT_EQ(calls(eb::actor_id666_matches_record::address), 0u);
  EXPECT_EQ(point_args[0], 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), 0u);
  EXPECT_EQ(fl(OBJECT + 60), 1.5f);
  EXPECT_EQ(psp_load_u32(OBJECT + 736), 7u);
  EXPECT_EQ(fl(OBJECT + 760), 3.0f);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 1u);

  // Any other variant needs an entity; variant 30 with an entity of another area makes nothing.
  reg(R_A0) = 0;
  reg(R_A2) = 29;
  reg(R_T0) = VECTOR;
  run(gs::spawn_class14_at_entity_point_b::address);
  psp_store_u16(ENTITY + 666, AREA + 1);
  reg(R_A0) = ENTITY;
  reg(R_A2) = 30;
  reg(R_T0) = VECTOR;
  run(gs::spawn_class14_at_entity_point_b::address);
  // Still the one call from the first spawn, so both refusals came before the point was computed.
  EXPECT_EQ(calls(gs::entity_point_position_get::address), 1u);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 1u);
}

TEST_F(Class14SpawnTest, JointSideTakesTheJointAtBaseHeightMovedAlongTheYaw) {
  struct Case {
    u32 variant, flags, yaw, joint;
    f32 x, z;
  };
  // The joint is faked at x 100, z 300. Yaw 0x4000 is a quarter of 65536, so in the third case the
  // reach of 50 goes to x, giving 150, and z stays 300.
  const Case cases[] = {
      {2, 2, 0, 8, 100.0f, 350.0f},       // facing +z: 50 ahead
      {2, 3, 0, 8, 100.0f, 250.0f},       // 50 behind
      {3, 2, 0x4000, 5, 150.0f, 300.0f},  // a quarter turn: along +x
      {2, 1, 0x4000, 8, 100.0f, 300.0f},  // no offset
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags * 16 + c.variant);
    // The previous pass left next_object at OBJECT2 and OBJECT as the list's tail. Without both
    // resets the next spawn would use the other object, or OBJECT would be linked to itself.
    next_object = OBJECT;
    psp_store_u32(MANAGER + 0x19030, 0);
    psp_store_u32(ENTITY + 500, c.yaw);
    psp_store_float(ENTITY + 716, -7.0f);
    u32 joint = 0;
    // Installed anew in each pass because the fakes hold references to joint and snap, which live
    // for one pass of the loop.
    fake_fn(eb::model_joint_position_get::address, [&] {
      EXPECT_EQ(reg(R_A0), ENTITY);
      joint = reg(R_A2);
      put_quad(reg(R_A1), 100.0f, 40.0f, 300.0f, 9.0f);
    });
    codes.clear();
    std::vector<u32> snap;
    fake_fn(gs::point_floor_snap::address, [&] {
      snap = {reg(R_A0), reg(R_A2)};
      // The joint's own height of 40 must already be replaced by the entity's -7 when the snap
      // runs. The snap then writes 123, which is the height the object has to keep.
      EXPECT_EQ(fl(reg(R_A1) + 4), -7.0f);
      psp_store_float(reg(R_A1) + 4, 123.0f);
      guest_regs.f[12] = -99.0f;
      reg(R_V0) = 0;
    });
    reg(R_A0) = ENTITY;
    reg(R_A1) = c.variant;
    reg(R_A2) = c.flags;
    guest_regs.f[12] = 0.4f;
    run(gs::spawn_class14_at_joint_side::address);
    EXPECT_EQ(joint, c.joint);
    // Compared with a tolerance because x and z come out of a sine and cosine; the height is never
    // turned and must match exactly.
    EXPECT_NEAR(fl(OBJECT + 16), c.x, 1e-3);
    EXPECT_EQ(fl(OBJECT + 20), 123.0f);  // as the floor snap left it
    EXPECT_NEAR(fl(OBJECT + 24), c.z, 1e-3);
    EXPECT_EQ(snap, (std::vector<u32>{ENTITY, c.variant}));
    EXPECT_EQ(psp_load_u8(OBJECT + 42), 1u);
    EXPECT_EQ(psp_load_u8(OBJECT + 43), c.flags);
    EXPECT_EQ(psp_load_u8(OBJECT + 36), c.variant);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0], 0u);
    EXPECT_EQ(sizes.back(), 0.4f);
    EXPECT_EQ(fl(OBJECT + 60), 0.4f);
  }
}

TEST_F(Class14SpawnTest, JointSideRefusesOtherVariantsAndForeignEntities) {
  // An empty fake is enough, as the test just counts its calls. The first run has a valid entity
  // and fails on variant 4, the second on the area, the third on the missing entity.
  fake_fn(eb::model_joint_position_get::address, [] {});
  reg(R_A0) = ENTITY;
  reg(R_A1) = 4;
  reg(R_A2) = 2;
  run(gs::spawn_class14_at_joint_side::address);
  psp_store_u16(ENTITY + 666, AREA + 1);
  reg(R_A0) = ENTITY;
  reg(R_A1) = 2;
  run(gs::spawn_class14_at_joint_side::address);
  reg(R_A0) = 0;
  run(gs::spawn_class14_at_joint_side::address);
  EXPECT_EQ(calls(eb::model_joint_position_get::address), 0u);
  EXPECT_EQ(inits, 0u);
}

TEST_F(Class14SpawnTest, JointSideHandsTheFloorSnapsCodeToTheGroundEffects) {
  fake_fn(eb::model_joint_position_get::address, [] { put_quad(guest_regs.r[R_A1], 1.0f, 2.0f, 3.0f, 0.0f); });
  fake_fn(gs::point_floor_snap::address, [] { guest_regs.r[R_V0] = 0xFFFF8002; });
  effects_made = 1;
  reg(R_A0) = ENTITY;
  reg(R_A1) = 2;
  reg(R_A2) = 2;
  run(gs::spawn_class14_at_joint_side::address);
  ASSERT_EQ(codes.size(), 1u);
  // The low half 0x8002 has its sign bit set, so the sign extension gives back the same
  // 0xFFFF8002.
  EXPECT_EQ(codes[0], 0xFFFF8002u);
  EXPECT_EQ(inits, 0u);
}

TEST_F(Class14SpawnTest, PositionSpawnersHaveNoOwnerAndKeepHeadingOrFlags) {
  put_quad(POINT, 5.0f, 6.0f, 7.0f, 8.0f);
  reg(R_A0) = POINT;
  reg(R_A1) = 12;
  // The same register means a heading to this spawner and flags to the other. Here its low half
  // 0x9001 lands at +58 and the flags byte stays 0; below, 0x21 goes to the flags and the heading
  // is 0.
  reg(R_A2) = 0xFFFF9001;
  guest_regs.f[12] = 0.8f;
  run(gs::spawn_class14_at_position_heading::address);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x9001u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 2u);
  EXPECT_EQ(fl(OBJECT + 28), 8.0f);
  EXPECT_EQ(fl(OBJECT + 60), 0.8f);

  reg(R_A0) = POINT;
  reg(R_A1) = 33;
  reg(R_A2) = 0x21;
  guest_regs.f[12] = 2.0f;
  run(gs::spawn_class14_at_position::address);
  EXPECT_EQ(psp_load_u16(OBJECT2 + 58), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT2 + 43), 0x21u);
  EXPECT_EQ(psp_load_u8(OBJECT2 + 36), 33u);
  EXPECT_EQ(psp_load_u8(OBJECT2 + 42), 2u);
  EXPECT_EQ(psp_load_u32(OBJECT2 + 12), 0u);
  EXPECT_EQ(fl(OBJECT2 + 16), 5.0f);
  // Two spawns: the second is the tail, the first its older neighbour.
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OBJECT2);
  EXPECT_EQ(psp_load_u32(OBJECT2 + 4), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT + 8), OBJECT2);
  EXPECT_EQ(psp_load_u32(OBJECT + 4), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 2u);
  // Neither position spawner asks for ground effects, so no code was recorded.
  EXPECT_EQ(codes.size(), 0u);
}

TEST_F(Class14SpawnTest, DrawQueuesTheShownSlotsOfAllTenParts) {
  constexpr u32 SLOTS = 0x08D40000;
  // Eleven slots of 48 bytes, one more than the parts, so a loop running too far would queue slot
  // 10. Part 3 has no slot, and part 5 differs from the shown ones by bit 4 alone.
  for (u32 k = 0; k < 11; ++k) {
    const u32 slot = SLOTS + 48 * k;
    psp_store_u32(OBJECT + 96 + 64 * k + 52, k == 3 ? 0 : slot);
    psp_store_u32(slot + 4, k == 5 ? 0x7 : 0x3);  // part 5 hidden; part 10 is past the parts
  }
  std::vector<u32> queued;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER);
    EXPECT_EQ(reg(R_A1), 7u);
    EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
    EXPECT_EQ(reg(R_T0), 0u);
    // Turns the slot's address back into its part index, for example SLOTS + 192 into 4, so the
    // final comparison checks the order as well.
    queued.push_back((reg(R_A2) - SLOTS) / 48);
  });
  reg(R_A0) = OBJECT;
  run(gs::class14_draw::address);
  EXPECT_EQ(queued, (std::vector<u32>{0, 1, 2, 4, 6, 7, 8, 9}));
}

TEST_F(Class14SpawnTest, DestructorPutsBackTheTables) {
  fake_fn(gs::managed_object_destruct::address, [] {
    // The class's own table must be in place before the base destructor runs, which then leaves
    // its own table in the object.
    EXPECT_EQ(psp_load_u32(guest_regs.r[R_A0]), 0x089BDE90u);
    EXPECT_EQ(guest_regs.r[R_A1], 0u);
    psp_store_u32(guest_regs.r[R_A0], 0x089BDB38);
  });
  fake_fn(gs::managed_object_delete::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  // The flag counts as a signed halfword and must be positive to delete: 0xFFFF is -1 and keeps
  // the object, while 0x10002 is 2 and deletes it.
  for (u32 flag : {0u, 0xFFFFu, 1u, 0x10002u}) {
    SCOPED_TRACE(flag);
    psp_store_u32(OBJECT, 0);
    const u32 before = calls(gs::managed_object_delete::address);
    reg(R_A0) = OBJECT;
    reg(R_A1) = flag;
    run(gs::class14_destruct::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT), 0x089BDB38u);
    EXPECT_EQ(calls(gs::managed_object_delete::address) - before, flag == 1 || flag == 0x10002 ? 1u : 0u);
  }
  reg(R_A0) = 0;
  run(gs::class14_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // One call for each of the four flags; the zero object added none.
  EXPECT_EQ(calls(gs::managed_object_destruct::address), 4u);
}

}  // namespace
