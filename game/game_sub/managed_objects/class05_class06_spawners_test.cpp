// The spawners of the joint trail (class 0x05) and of the element effect (class 0x06), and the
// class 0x06 creation, release and end test.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/managed_objects/class05_trail.h"
#include "game/game_sub/managed_objects/class06.h"
#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest memory blocks that the tests hand to the code under test. The two objects lie 0x400 bytes
// apart, so the highest field touched here, the word at +496, stays inside its own block.
constexpr u32 OBJECT = 0x08D00000;
constexpr u32 OBJECT2 = 0x08D00400;
constexpr u32 ACTOR = 0x08D10000;
constexpr u32 POSITION = 0x08D20000;
constexpr u32 SLOTS = 0x08D30000;

// Runs the real trail spawner against a faked factory and a faked area test. A test steers it
// through factory_result (0 stands for a failed allocation) and in_area, then reads the object's
// fields and the call counts.
class TrailSpawnTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    fake_fn(gs::new_managed_class05::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      reg(R_V0) = factory_result;
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = in_area;
    });
    // Stored little-endian, so the byte at +486 is 2 and the one at +487 is 1. The 2 that the
    // tests expect at the object's +64 is the low byte.
    psp_store_u16(ACTOR + 486, 0x0102);
    psp_store_u16(ACTOR + 804, 1019);
  }
  // Clears the object before each call because the faked factory returns the same block uncleared.
  // Without this, fields left by an earlier case could satisfy the checks of the next one.
  void spawn(u32 lifetime, u32 mode, u32 code2) {
    for (u32 a = OBJECT; a < OBJECT + MANAGED_CLASS05_SIZE; a += 4) psp_store_u32(a, 0);
    reg(R_A0) = ACTOR;
    reg(R_A1) = lifetime;
    reg(R_A2) = mode;
    reg(R_A3) = code2;
    run(gs::managed_object_spawn_for_actor::address);
  }
  u32 factory_result = OBJECT;
  u32 in_area = 1;
};

TEST_F(TrailSpawnTest, FieldsAndModePromotion) {
  struct Case {
    u32 mode, key4416, mode_stored, flags;
  };
  // Mode 5 is stored as 6 once the actor's +4416 reaches 100, and 99 leaves it at 5. Modes 6 and 3
  // are unchanged at 100, but mode 3 adds bit 2 to the flags, giving 5. Mode 0x100 is stored as a
  // byte and so becomes 0.
  const Case CASES[] = {{5, 100, 6, 1}, {5, 99, 5, 1}, {6, 100, 6, 1}, {3, 100, 3, 5}, {0x100, 0, 0, 1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mode * 1000 + c.key4416);
    psp_store_u16(ACTOR + 4416, c.key4416);
    // The last argument is wider than its field: 0x1057E loses its upper half and +98 holds
    // 0x057E. Lifetime 0xFFFF is kept whole at +56.
    spawn(0xFFFF, c.mode, 0x1057E);
    EXPECT_EQ(psp_load_u8(OBJECT + 36), c.mode_stored);
    EXPECT_EQ(psp_load_u32(OBJECT + 72), c.flags);
    EXPECT_EQ(psp_load_u32(OBJECT + 12), ACTOR);
    EXPECT_EQ(psp_load_u16(OBJECT + 56), 0xFFFFu);
    EXPECT_EQ(psp_load_u8(OBJECT + 64), 2u);
    EXPECT_EQ(psp_load_u16(OBJECT + 58), 1019u);
    EXPECT_EQ(psp_load_u16(OBJECT + 98), 0x057Eu);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
  }
}

TEST_F(TrailSpawnTest, AreaTestExceptForThePermanentTrail) {
  // Only the low byte of the area test's result counts, so 0x100 means outside although the word
  // is not zero. The second spawn, with lifetime 0xFFFF, reaches the factory while the area test's
  // call count stays at 1, so that path does not ask at all.
  in_area = 0x100;
  spawn(10, 1, 0);
  EXPECT_EQ(calls(gs::new_managed_class05::address), 0u);
  spawn(0xFFFF, 3, 0);
  EXPECT_EQ(calls(gs::new_managed_class05::address), 1u);
  EXPECT_EQ(calls(eb::actor_id666_matches_record::address), 1u);
  in_area = 1;
  // The sign bit of the halfword at +1060 decides for mode 2: 0x8000 stops the spawn and 0x7FFF
  // lets it through. Mode 1 spawns even with 0x8000.
  psp_store_u16(ACTOR + 1060, 0x8000);
  spawn(10, 2, 0);  // mode 2 while any motion may play: nothing
  EXPECT_EQ(calls(gs::new_managed_class05::address), 1u);
  spawn(10, 1, 0);
  EXPECT_EQ(calls(gs::new_managed_class05::address), 2u);
  psp_store_u16(ACTOR + 1060, 0x7FFF);
  spawn(10, 2, 0);  // mode 2 otherwise spawns
  EXPECT_EQ(calls(gs::new_managed_class05::address), 3u);
  // A null from the factory must leave the list alone. The count is zeroed first because the three
  // spawns before this one may have changed it.
  factory_result = 0;
  psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 0);
  spawn(10, 1, 0);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 0u);
}

TEST_F(TrailSpawnTest, DestroyRestoresTheClassTable) {
  // The table pointer is checked inside the fake, that is, at the moment the base destructor is
  // entered. A check after the run could not tell whether the store came before or after that
  // call.
  fake_fn(gs::managed_object_destruct::address, [] { EXPECT_EQ(psp_load_u32(OBJECT), CLASS05_VTABLE); });
  reg(R_A0) = OBJECT;
  reg(R_A1) = 0;
  run(gs::class05_destroy::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(calls(gs::managed_object_destruct::address), 1u);
}

// Shared set-up for the class 0x06 tests. The objects queue acts as the heap, and joints and
// sizes_at_lookup record what each joint lookup received, in call order.
class Class06Test : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // Hands out the queued blocks in order, each one cleared, and returns 0 once the queue is
    // empty. The first block therefore goes to the first request, which lets a test tell the main
    // object from its companion.
    fake_fn(gs::new_managed_class06::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      if (objects.empty()) {
        reg(R_V0) = 0;
        return;
      }
      reg(R_V0) = objects.front();
      objects.erase(objects.begin());
      for (u32 a = reg(R_V0); a < reg(R_V0) + MANAGED_CLASS06_SIZE; a += 4) psp_store_u32(a, 0);
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = in_area; });
    // The output pointer is the object's position at +16, so stepping back 16 bytes gives the
    // object and +60 its size. The position written is 10, 11, 12, which is why a test finds 11.0
    // at +20.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      joints.push_back(reg(R_A2));
      // The size is stored before the joint lookup.
      sizes_at_lookup.push_back(psp_load_float(reg(R_A1) - 16 + 60));
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_A1) + 4 * i, 10.0f + static_cast<f32>(i));
    });
    // Each word of the vector has its own bit pattern, so a swapped or missing word shows up in
    // the comparison.
    for (u32 i = 0; i < 4; ++i) psp_store_u32(POSITION + 4 * i, 0x44000000 + i);
  }
  std::vector<u32> objects = {OBJECT, OBJECT2};
  std::vector<u32> joints;
  std::vector<f32> sizes_at_lookup;
  u32 in_area = 1;
};

TEST_F(Class06Test, AtJointPlacesAtTheJointAndKeepsTheVector) {
  psp_store_u32(OBJECT + 480, 0xEEEEEEEE);
  // A marker directly behind the 16-byte vector. If the copy ran past four words, it would turn up
  // at the object's +496, which must stay 0.
  psp_store_u32(POSITION + 16, 0x77777777);
  reg(R_A0) = ACTOR;
  // Variant and +41 value are passed with extra high bits to show that they are stored as bytes:
  // 0x107 becomes 7 and 0x203 becomes 3.
  reg(R_A1) = 0x107;
  reg(R_A2) = 0x203;
  reg(R_A3) = 0x1FFFE;  // the lookup gets the i16 -2, +42 the byte 0xFE
  reg(R_T0) = POSITION;
  guest_regs.f[12] = 4.0f;
  run(gs::spawn_class06_at_joint::address);
  EXPECT_EQ(joints, std::vector<u32>{0xFFFFFFFE});
  EXPECT_EQ(sizes_at_lookup, std::vector<f32>{4.0f});
  EXPECT_EQ(psp_load_u32(OBJECT + 12), ACTOR);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 7u);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 3u);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 0xFEu);
  EXPECT_EQ(psp_load_float(OBJECT + 20), 11.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x05u);  // variant 7: table A
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(psp_load_u32(OBJECT + 480 + 4 * i), 0x44000000u + i);
  }
  EXPECT_EQ(psp_load_u32(OBJECT + 496), 0u);  // the quad only
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 1u);
}

// The main object takes the first block and the companion, variant 1, the second, both placed at
// joint 10. The companion is linked first, so the main object ends as the tail and its link at +4
// points back to the companion.
TEST_F(Class06Test, VariantZeroAtAJointBringsACompanionAppendedFirst) {
  reg(R_A0) = ACTOR;
  reg(R_A1) = 0;
  reg(R_A2) = 5;
  reg(R_A3) = 10;
  reg(R_T0) = POSITION;
  guest_regs.f[12] = 2.5f;
  run(gs::spawn_class06_at_joint::address);
  EXPECT_EQ(joints, (std::vector<u32>{10, 10}));
  EXPECT_EQ(psp_load_u8(OBJECT2 + 36), 1u);
  EXPECT_EQ(psp_load_u8(OBJECT2 + 41), 5u);
  EXPECT_EQ(psp_load_float(OBJECT2 + 60), 2.5f);
  for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(psp_load_u32(OBJECT2 + 480 + i), 0u) << i;  // the companion has no vector
  EXPECT_EQ(psp_load_u32(OBJECT + 480), 0x44000000u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT + 4), OBJECT2);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 2u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x01u);
}

TEST_F(Class06Test, AtJointNeedsAnOwnerOfTheArea) {
  reg(R_A0) = 0;
  run(gs::spawn_class06_at_joint::address);
  in_area = 0x100;
  reg(R_A0) = ACTOR;
  run(gs::spawn_class06_at_joint::address);
  // The owner is loaded again before each run, since argument registers do not survive a call.
  reg(R_A0) = ACTOR;
  run(gs::spawn_class06_at_joint2_by_kind::address);
  EXPECT_EQ(calls(gs::new_managed_class06::address), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 0u);
}

TEST_F(Class06Test, AtPositionCopiesThePositionWithoutCompanionOrTableA) {
  // At a joint these two variants behave specially: 0 brings a companion and 7 gets flags 0x05.
  // Placed at a position, both end with flags 0x01.
  for (const u32 variant : {0u, 7u}) {
    SCOPED_TRACE(variant);
    objects = {OBJECT};
    reg(R_A0) = 0;
    reg(R_A1) = variant;
    reg(R_A2) = 0x122;
    // The pointer is 4 bytes past the start of the vector, yet +16 must receive word 0 and +28
    // word 3: the offset does not shift the copied quad.
    reg(R_A3) = POSITION + 4;
    guest_regs.f[12] = 0.7f;
    run(gs::spawn_class06_at_position::address);
    EXPECT_EQ(psp_load_u32(OBJECT + 12), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 36), variant);
    EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 42), 0x22u);
    EXPECT_EQ(psp_load_float(OBJECT + 60), 0.7f);
    EXPECT_EQ(psp_load_u32(OBJECT + 16), 0x44000000u);
    EXPECT_EQ(psp_load_u32(OBJECT + 28), 0x44000003u);
    EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x01u);
  }
  EXPECT_EQ(calls(eb::actor_id666_matches_record::address), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 2u);
  objects.clear();  // a full heap: nothing linked
  reg(R_A0) = 0;
  reg(R_A3) = POSITION;
  run(gs::spawn_class06_at_position::address);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 2u);
}

TEST_F(Class06Test, JointTwoSizesByKind) {
  struct Case {
    u32 variant, life;
    f32 size;
    u32 objects;
  };
  constexpr u32 KIND = 3;
  // Entry 3 of two tables, with strides of 464 and 4 bytes, indexed by the actor's byte at +488.
  psp_store_float(0x09BB89FC + 464 * KIND, 1.5f);
  psp_store_float(0x09CE8FE8 + 4 * KIND, 2.5f);
  psp_store_float(ACTOR + 544, 2.0f);
  psp_store_u8(ACTOR + 488, KIND);
  // With +489 at 1 the sizes match table entry times the actor's +544: variant 9 gives 1.5 * 2.0 =
  // 3.0 and variant 0 gives 2.5 * 2.0 = 5.0. With +489 at 0, variant 9 gives 0.75, half its table
  // entry. Variant 0 again counts two objects because of its companion.
  const Case CASES[] = {{9, 0, 0.75f, 1}, {9, 1, 3.0f, 1}, {0, 0, 4.0f, 2}, {0, 1, 5.0f, 2}, {4, 1, 1.0f, 1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant * 10 + c.life);
    objects = {OBJECT, OBJECT2};
    joints.clear();
    // Every case reuses the same two blocks, so the list is emptied first; a stale tail would link
    // an object to itself.
    psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 0);
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
    psp_store_u8(ACTOR + 489, c.life);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.variant;
    reg(R_A2) = 3;
    run(gs::spawn_class06_at_joint2_by_kind::address);
    EXPECT_EQ(psp_load_u8(OBJECT + 42), 2u);
    EXPECT_EQ(psp_load_u32(OBJECT + 72), 1u);  // initialised
    EXPECT_EQ(psp_load_float(OBJECT + 60), c.size);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), c.objects);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
    if (c.objects == 2) {
      EXPECT_EQ(joints, (std::vector<u32>{2, 2}));
      EXPECT_EQ(psp_load_float(OBJECT2 + 60), c.size);
      EXPECT_EQ(psp_load_u8(OBJECT2 + 36), 1u);
      EXPECT_EQ(psp_load_u8(OBJECT2 + 41), 3u);
    }
  }
}

TEST_F(Class06Test, UnownedNeedsOnlyTheHeap) {
  reg(R_A0) = POSITION;
  reg(R_A1) = 0x10B;
  guest_regs.f[12] = 1.0f;
  run(gs::spawn_class06_unowned::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 11u);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), 0u);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 1.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + 20), 0x44000001u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
  EXPECT_EQ(calls(eb::actor_id666_matches_record::address), 0u);
  objects.clear();
  run(gs::spawn_class06_unowned::address);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 1u);
}

TEST_F(Class06Test, CreateTestsTheOwnerUnlessExempt) {
  struct Case {
    u32 owner, life, kind, area;
    bool made, tested;
  };
  // The area test is skipped for a null owner, and for an owner whose +489 is 2 and +488 is 4
  // together. Changing either byte, to 2 and 5 or to 1 and 4, brings the test back, and its result
  // 0x100 again counts as a refusal.
  const Case CASES[] = {
      {0, 0, 0, 0, true, false},      {ACTOR, 2, 4, 0, true, false}, {ACTOR, 2, 5, 0, false, true},
      {ACTOR, 1, 4, 0x100, false, true}, {ACTOR, 1, 4, 1, true, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.owner + c.life * 10 + c.kind);
    objects = {OBJECT};
    // Call counts run on across the cases, so each case compares against the count taken here.
    const u32 tests = calls(eb::actor_id666_matches_record::address);
    psp_store_u8(ACTOR + 489, c.life);
    psp_store_u8(ACTOR + 488, c.kind);
    in_area = c.area;
    reg(R_A0) = c.owner;
    reg(R_A1) = 0x109;
    reg(R_A2) = 0x204;
    run(gs::class06_create::address);
    EXPECT_EQ(reg(R_V0), c.made ? OBJECT : 0u);
    EXPECT_EQ(calls(eb::actor_id666_matches_record::address) - tests, c.tested ? 1u : 0u);
    if (c.made) {
      EXPECT_EQ(psp_load_u32(OBJECT + 12), c.owner);
      EXPECT_EQ(psp_load_u8(OBJECT + 36), 9u);
      EXPECT_EQ(psp_load_u8(OBJECT + 41), 4u);
      EXPECT_EQ(psp_load_u32(OBJECT + 72), 0u);  // not initialised
      EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 0u);  // nor linked
    }
  }
  objects.clear();
  reg(R_A0) = 0;
  run(gs::class06_create::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

// Records are 64 bytes each from +96, with the slot pointer at +32. Variant 2 selects the halfword
// at +4 of the count table, here 3, so records 0 to 2 are visited. Record 1 is given no slot, and
// record 3 keeps its pointer. The flags go from 0x11 to 0x10: bit 0 is cleared and the rest kept.
TEST_F(Class06Test, ReleaseReturnsEachRecordsSlotAndForgetsIt) {
  std::vector<u32> freed;
  fake_fn(gs::managed_slots_free::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A2), 1u);
    freed.push_back(reg(R_A1));
  });
  psp_store_u8(OBJECT + 36, 2);
  psp_store_u16(0x09CE8F10 + 4, 3);
  psp_store_u32(OBJECT + 96 + 32, SLOTS);
  psp_store_u32(OBJECT + 96 + 128 + 32, SLOTS + 96);
  psp_store_u32(OBJECT + 96 + 192 + 32, SLOTS + 144);  // past the count
  psp_store_u32(OBJECT + 72, 0x11);
  reg(R_A0) = OBJECT;
  run(gs::class06_release::address);
  EXPECT_EQ(freed, (std::vector<u32>{SLOTS, SLOTS + 96}));
  EXPECT_EQ(psp_load_u32(OBJECT + 96 + 32), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 96 + 128 + 32), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 96 + 192 + 32), SLOTS + 144);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x10u);
  psp_store_u16(0x09CE8F10 + 4, 0xFFFF);  // a negative count: only the kill
  psp_store_u32(OBJECT + 72, 0x11);
  reg(R_A0) = OBJECT;
  run(gs::class06_release::address);
  EXPECT_EQ(freed.size(), 2u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x10u);
}

TEST_F(Class06Test, RecordsAllEnded) {
  struct Case {
    std::vector<u16> states;
    u32 count, result;
  };
  // A record has ended when its state at +44 is 255. The count is taken as a signed halfword:
  // 0xFFFF is -1 and, like 0, checks no record and yields 1, while 0x10001 checks one. With count
  // 2 the third record's state 3 is not seen.
  const Case CASES[] = {
      {{255, 255, 3}, 3, 0}, {{255, 255, 3}, 2, 1}, {{3}, 0, 1}, {{3}, 1, 0}, {{3}, 0xFFFF, 1}, {{255}, 0x10001, 1}, {{0x00FF}, 1, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count);
    for (u32 i = 0; i < c.states.size(); ++i) psp_store_u16(OBJECT + 96 + 64 * i + 44, c.states[i]);
    reg(R_A1) = OBJECT + 96;
    reg(R_A2) = c.count;
    run(gs::class06_records_all_ended::address);
    EXPECT_EQ(reg(R_V0), c.result);
  }
}

}  // namespace
