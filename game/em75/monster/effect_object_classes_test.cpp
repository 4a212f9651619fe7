// The em75 effect-object classes' constructors, destructors, spawners and empty methods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_class3c_object.h"
#include "game_records/em75/em75_effect_sequencer.h"
#include "game_records/em75/em75_joint_burst_emitter.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 OWNER = 0x08C00000, OBJECT = 0x08C10000, MANAGER = 0x08C20000, OLD = 0x08C30000;
// The vectors lie 0x40 bytes apart, which leaves room for a marker word after each sixteen-byte
// vector.
constexpr u32 VECTOR_A = 0x08C40000, VECTOR_B = 0x08C40040;

// Runs the em75 routines against guest memory with the routines they call replaced by fakes. Each
// fake checks a0 and logs its name, so a test can compare the order of calls. The append to the
// manager's list has no fake and is checked through the links, tail and count it leaves in memory.
class Em75EffectObjectClassesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    // Kind 81 is the default owner. It is the value the kind-passing spawners must hand to their
    // factory in a1, and tests that need another kind overwrite this byte.
    psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, 81);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      log.push_back("area");
      guest_regs.f[12] = -7.0f;  // a callee may change f12
      reg(R_V0) = in_area;
    });
    const std::pair<u32, const char*> factories[] = {
        {gs::new_managed_class20::address, "new20"}, {gs::new_managed_class22::address, "new22"},
        {gs::new_managed_class23::address, "new23"}, {gs::new_managed_class24::address, "new24"},
        {gs::new_managed_class25::address, "new25"}, {gs::new_managed_class26::address, "new26"},
        {gs::new_managed_class38::address, "new38"}, {gs::new_managed_class3c::address, "new3c"}};
    for (const auto& f : factories) {
      // The name is copied into a string that the lambda captures by value, because the fake runs
      // long after this loop has ended.
      const std::string name = f.second;
      fake_fn(f.first, [this, name] {
        EXPECT_EQ(reg(R_A0), MANAGER);
        log.push_back(name);
        // a1 is recorded for every factory, also for those whose spawner never sets it. The value
        // then is just what the register held, so tests compare it only for spawners that pass the
        // kind.
        kind_args.push_back(reg(R_A1));
        // A second change of f12, to a value different from the area fake's. A spawner that read
        // the size from the register after its calls would store -8 instead of the caller's size,
        // so the size has to come from the stack frame.
        guest_regs.f[12] = -8.0f;
        reg(R_V0) = made;
      });
    }
    // This fake writes nothing to the object, so whatever a test placed in the fields before the
    // spawn stays unless the spawner itself stores over it.
    fake_fn(gs::managed_object_init::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      log.push_back("init");
    });
  }
  // Clears both records first, so each check sees the calls of one spawn only. The arguments
  // follow the spawners' convention: the owner in a0, a1 and a2 as given, and the size in f12.
  void spawn(u32 routine, u32 a1 = 0, u32 a2 = 0, f32 size = 0.0f) {
    log.clear();
    kind_args.clear();
    reg(R_A0) = OWNER;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    guest_regs.f[12] = size;
    call(routine);
  }
  std::vector<std::string> log;
  std::vector<u32> kind_args;
  // With these defaults a spawn runs to its end. A test sets in_area to make the area check refuse
  // the owner, or made to 0 to act as a factory without storage.
  u32 in_area = 1, made = OBJECT;
};

TEST_F(Em75EffectObjectClassesTest, ConstructorsStoreTheirClassTable) {
  const std::pair<u32, u32> cases[] = {
      {em::em75_class22_construct::address, EM75_CLASS22_VTABLE}, {em::em75_class23_construct::address, EM75_CLASS23_VTABLE},
      {em::em75_class24_construct::address, EM75_CLASS24_VTABLE}, {em::em75_class25_construct::address, EM75_CLASS25_VTABLE},
      {em::em75_class26_construct::address, EM75_CLASS26_VTABLE}, {em::em75_class38_construct::address, EM75_CLASS38_VTABLE},
      {em::em75_class3c_construct::address, EM75_CLASS3C_VTABLE}};
  u32 bases = 0;
  fake_fn(gs::managed_object_construct::address, [&bases] {
    EXPECT_EQ(kit::reg(R_A0), OBJECT);
    // The base's table is stored here so that the later check proves the order: the class table
    // must be written after the base constructor, or the base's value would remain.
    psp_store_u32(OBJECT, MANAGED_OBJECT_BASE_VTABLE);
    ++bases;
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    reg(R_A0) = OBJECT;
    call(c.first);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT), c.second);
  }
  EXPECT_EQ(bases, 7u);
}

TEST_F(Em75EffectObjectClassesTest, DestructorsDeleteOnlyForAPositiveFlag) {
  const std::pair<u32, u32> cases[] = {
      {em::em75_entry_40::address, EM75_CLASS20_VTABLE},          {em::em75_class20_destruct::address, EM75_CLASS20_VTABLE},
      {em::em75_class22_destruct::address, EM75_CLASS22_VTABLE}, {em::em75_class23_destruct::address, EM75_CLASS23_VTABLE},
      {em::em75_class24_destruct::address, EM75_CLASS24_VTABLE}, {em::em75_class25_destruct::address, EM75_CLASS25_VTABLE},
      {em::em75_class26_destruct::address, EM75_CLASS26_VTABLE}, {em::em75_class38_destruct::address, EM75_CLASS38_VTABLE},
      {em::em75_class3c_destruct::address, EM75_CLASS3C_VTABLE}};
  u32 deletes = 0, destructs = 0;
  fake_fn(gs::managed_object_destruct::address, [&destructs] {
    EXPECT_EQ(kit::reg(R_A0), OBJECT);
    // The base destructor must receive flag 0 whatever flag the caller passed, so freeing is left
    // to the separate delete call that is counted below.
    EXPECT_EQ(kit::reg(R_A1), 0u);
    ++destructs;
  });
  fake_fn(gs::managed_object_delete::address, [&deletes] {
    EXPECT_EQ(kit::reg(R_A0), OBJECT);
    ++deletes;
  });
  struct Flag {
    u32 a1, deletes;
  };
  // The flag is tested as a signed halfword. 0x7FFF is 32767 and deletes, 0x8000 is -32768 and
  // 0xFFFF is -1, so neither does, and 0x10000 has a low half of 0 and does not delete either.
  const Flag flags[] = {{1, 1}, {0, 0}, {0x7FFF, 1}, {0x8000, 0}, {0x10000, 0}, {0xFFFF, 0}};
  for (const auto& c : cases) {
    for (const Flag& f : flags) {
      SCOPED_TRACE(testing::Message() << std::hex << c.first << " flag " << f.a1);
      // Cleared for each flag, since the table stored by the previous run would otherwise satisfy
      // the check below.
      psp_store_u32(OBJECT, 0);
      deletes = destructs = 0;
      reg(R_A0) = OBJECT;
      reg(R_A1) = f.a1;
      call(c.first);
      EXPECT_EQ(reg(R_V0), OBJECT);
      EXPECT_EQ(psp_load_u32(OBJECT), c.second);
      EXPECT_EQ(destructs, 1u);
      EXPECT_EQ(deletes, f.deletes);
    }
    destructs = 0;
    // A null object returns 0 and skips the base destructor even with a deleting flag.
    reg(R_A0) = 0;
    reg(R_A1) = 1;
    call(c.first);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(destructs, 0u);
  }
}

TEST_F(Em75EffectObjectClassesTest, EmptyMethodsChangeNothing) {
  const u32 empties[] = {em::em75_class20_nop_a::address, em::em75_class20_nop_b::address, em::em75_class22_nop_a::address,
                         em::em75_class22_nop_b::address, em::em75_class23_nop_a::address, em::em75_class23_nop_b::address,
                         em::em75_class24_nop_a::address, em::em75_class24_nop_b::address, em::em75_class25_nop_a::address,
                         em::em75_class25_nop_b::address, em::em75_class26_nop_a::address, em::em75_class26_nop_b::address};
  for (u32 e : empties) {
    reg(R_A0) = OBJECT;
    // A marker value, so a body that set any result in v0 would be noticed.
    reg(R_V0) = 0x1234;
    call(e);
    EXPECT_EQ(reg(R_V0), 0x1234u);
    EXPECT_EQ(reg(R_A0), OBJECT);
  }
}

TEST_F(Em75EffectObjectClassesTest, SpawnersLinkTheNewObjectAtTheTail) {
  struct Case {
    u32 routine;
    std::vector<std::string> log;
    bool kind;
  };
  const Case cases[] = {
      {em::em75_spawn_class20_on_entity::address, {"new20", "init"}, false},
      {em::em75_spawn_class22_on_entity::address, {"area", "new22", "init"}, false},
      {em::em75_spawn_class23_on_entity::address, {"area", "new23", "init"}, true},
      {em::em75_spawn_class24_on_entity::address, {"area", "new24", "init"}, true},
      {em::em75_spawn_class25_on_entity::address, {"area", "new25", "init"}, true},
      {em::em75_spawn_class26_on_entity::address, {"area", "new26", "init"}, false},
      {em::em75_spawn_class38_on_entity::address, {"new38", "init"}, true},
  };
  // The count starts at 5, grows by 2 within a case and moves on by 10 between cases (5, 15, 25),
  // so a result left over from the previous spawner cannot pass.
  u32 count = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, OLD);
    psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, count);
    psp_store_u32(OLD + MANAGED_OBJECT_NEXT, 0);
    // A stale link that the append must replace with 0, because the new object becomes the last in
    // the list.
    psp_store_u32(OBJECT + MANAGED_OBJECT_NEXT, 0x1111);
    psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, 0);
    spawn(c.routine);
    EXPECT_EQ(log, c.log);
    if (c.kind) {
      EXPECT_EQ(kind_args, std::vector<u32>{81});
    }
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_OWNER), OWNER);
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_PREV), OLD);
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_NEXT), 0u);
    EXPECT_EQ(psp_load_u32(OLD + MANAGED_OBJECT_NEXT), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), count + 1);
    // An empty list: the object becomes the only one.
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
    // Another stale link, which must become 0 when there is no tail to point back to. The count is
    // not reset along with the tail, so it goes on from 6 to 7 in the first case.
    psp_store_u32(OBJECT + MANAGED_OBJECT_PREV, 0x2222);
    spawn(c.routine);
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_PREV), 0u);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), count + 2);
    // No storage: nothing after the factory.
    made = 0;
    spawn(c.routine);
    // The expected log is the full one without its last entry, "init". For class 0x22 that leaves
    // "area" and "new22", and the count below stays as it was.
    EXPECT_EQ(log, std::vector<std::string>(c.log.begin(), c.log.end() - 1));
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), count + 2);
    made = OBJECT;
    count += 10;
  }
}

TEST_F(Em75EffectObjectClassesTest, OnlyTheAreaTestingSpawnersRefuseAnOwnerElsewhere) {
  in_area = 0x100;  // the low byte counts
  const u32 refusing[] = {em::em75_spawn_class22_on_entity::address, em::em75_spawn_class23_on_entity::address,
                          em::em75_spawn_class24_on_entity::address, em::em75_spawn_class25_on_entity::address,
                          em::em75_spawn_class26_on_entity::address, em::em75_spawn_class3c_on_entity::address};
  for (u32 r : refusing) {
    spawn(r);
    EXPECT_EQ(log, std::vector<std::string>{"area"});
  }
  spawn(em::em75_spawn_class20_on_entity::address);
  EXPECT_EQ(log, (std::vector<std::string>{"new20", "init"}));
  spawn(em::em75_spawn_class38_on_entity::address);
  EXPECT_EQ(log, (std::vector<std::string>{"new38", "init"}));
  // The six refused spawns added nothing, so the count comes only from the two spawners that skip
  // the area check.
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 2u);
}

TEST_F(Em75EffectObjectClassesTest, JointBurstSpawnerTakesSizeVectorsAndVariantByKind) {
  for (u32 k = 0; k < 4; ++k) {
    psp_store_u32(VECTOR_A + 4 * k, 0x3FC00011 + k);  // no zero byte
    psp_store_u32(VECTOR_B + 4 * k, 0xC0200033 + k);
  }
  // A marker directly after each vector's four words, which lie outside what the spawner is to
  // copy.
  psp_store_u32(VECTOR_A + 16, 0x5A5A5A5A);
  psp_store_u32(VECTOR_B + 16, 0x5A5A5A5A);
  struct Case {
    u32 kind, variant;
  };
  // Kinds 82 and 0 match no branch of the variant choice, so the 9 stored beforehand must survive.
  // The other four must overwrite it.
  const Case cases[] = {{88, 2}, {76, 1}, {81, 0}, {75, 0}, {82, 9}, {0, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 9);  // another kind keeps the byte
    psp_store_u32(OBJECT + EM75_JOINT_BURST_EMITTER_ROTATION, 0x12345678);
    // Fills both vector fields with a pattern before every case, since the previous case has
    // already left the right values there.
    for (u32 k = 0; k < 32; ++k) psp_store_u8(OBJECT + EM75_JOINT_BURST_EMITTER_OFFSET + k, 0x99);
    spawn(em::em75_spawn_class23_on_entity::address, VECTOR_A, VECTOR_B, 1.8f);
    EXPECT_EQ(kind_args, std::vector<u32>{c.kind});
    EXPECT_EQ(psp_load_u8(OBJECT + MANAGED_OBJECT_VARIANT), c.variant);
    EXPECT_EQ(psp_load_float(OBJECT + EM75_JOINT_BURST_EMITTER_SIZE), 1.8f);
    for (u32 k = 0; k < 4; ++k) {
      EXPECT_EQ(psp_load_u32(OBJECT + EM75_JOINT_BURST_EMITTER_OFFSET + 4 * k), 0x3FC00011 + k);
      EXPECT_EQ(psp_load_u32(OBJECT + EM75_JOINT_BURST_EMITTER_EXTRA_OFFSET + 4 * k), 0xC0200033 + k);
    }
    // The rotation word lies outside what this spawner fills in, so it must come through
    // unchanged.
    EXPECT_EQ(psp_load_u32(OBJECT + EM75_JOINT_BURST_EMITTER_ROTATION), 0x12345678u);
  }
  psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, 75);
  // Both fields still hold the vectors of the last case, so reading zeros shows that a null
  // pointer makes the spawner write zeros and not merely skip the copy.
  spawn(em::em75_spawn_class23_on_entity::address, 0, 0, 1.0f);
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(psp_load_u32(OBJECT + EM75_JOINT_BURST_EMITTER_OFFSET + 4 * k), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + EM75_JOINT_BURST_EMITTER_EXTRA_OFFSET + 4 * k), 0u);
  }
  // One null pointer at a time shows that the two vectors are handled separately. In the second
  // call the extra offset must go back from VECTOR_B's words to zero.
  spawn(em::em75_spawn_class23_on_entity::address, 0, VECTOR_B, 1.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + EM75_JOINT_BURST_EMITTER_OFFSET), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + EM75_JOINT_BURST_EMITTER_EXTRA_OFFSET), 0xC0200033u);
  spawn(em::em75_spawn_class23_on_entity::address, VECTOR_A, 0, 1.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + EM75_JOINT_BURST_EMITTER_OFFSET), 0x3FC00011u);
  EXPECT_EQ(psp_load_u32(OBJECT + EM75_JOINT_BURST_EMITTER_EXTRA_OFFSET), 0u);
}

TEST_F(Em75EffectObjectClassesTest, VariantAndSizeSpawners) {
  // The neighbouring byte shows that the variant is stored as a single byte: 0x301 leaves 1 in the
  // variant and must not reach this 0x44.
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT + 1, 0x44);
  spawn(em::em75_spawn_class24_on_entity::address, 0x301);  // the low byte
  EXPECT_EQ(psp_load_u8(OBJECT + MANAGED_OBJECT_VARIANT), 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + MANAGED_OBJECT_VARIANT + 1), 0x44u);
  spawn(em::em75_spawn_class25_on_entity::address, 0x202);
  EXPECT_EQ(psp_load_u8(OBJECT + MANAGED_OBJECT_VARIANT), 2u);
  spawn(em::em75_spawn_class26_on_entity::address, 0, 0, 2.25f);
  EXPECT_EQ(psp_load_float(OBJECT + EM75_EFFECT_SEQUENCER_SIZE), 2.25f);
}

TEST_F(Em75EffectObjectClassesTest, Class3cSitsAtTwoJointsOnTheGround) {
  std::vector<u32> joints;
  fake_fn(eb::model_joint_position_get::address, [&joints] {
    EXPECT_EQ(kit::reg(R_A0), OWNER);
    const u32 joint = kit::reg(R_A2);
    joints.push_back(joint);
    // Each value names its joint and component: joint 43 gives 4300, 4301, 4302 and joint 41 gives
    // 4100, 4101, 4102, so swapped joints or targets would show.
    for (u32 k = 0; k < 3; ++k) psp_store_float(kit::reg(R_A1) + 4 * k, 100.0f * static_cast<f32>(joint) + k);
  });
  psp_store_float(OWNER + GAME_ACTOR_GROUND_HEIGHT, -33.0f);
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, OLD);
  spawn(em::em75_spawn_class3c_on_entity::address);
  EXPECT_EQ(log, (std::vector<std::string>{"area", "new3c", "init"}));
  EXPECT_EQ(kind_args, std::vector<u32>{81});
  EXPECT_EQ(joints, (std::vector<u32>{43, 41}));
  EXPECT_EQ(psp_load_float(OBJECT + MANAGED_OBJECT_POSITION), 4300.0f);
  // The joint call first puts 4301 here, and the ground height must replace it, which works only
  // if that store comes after the call. The second point keeps its joint's own height, 4101.
  EXPECT_EQ(psp_load_float(OBJECT + MANAGED_OBJECT_POSITION + 4), -33.0f);
  EXPECT_EQ(psp_load_float(OBJECT + MANAGED_OBJECT_POSITION + 8), 4302.0f);
  EXPECT_EQ(psp_load_float(OBJECT + EM75_CLASS3C_OBJECT_SECOND_POINT), 4100.0f);
  EXPECT_EQ(psp_load_float(OBJECT + EM75_CLASS3C_OBJECT_SECOND_POINT + 4), 4101.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_OWNER), OWNER);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_PREV), OLD);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 1u);
  joints.clear();
  made = 0;
  spawn(em::em75_spawn_class3c_on_entity::address);
  // When the factory returns 0 the joint lookups must be skipped as well, since their targets are
  // computed from the object's address.
  EXPECT_TRUE(joints.empty());
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 1u);
}

}  // namespace
