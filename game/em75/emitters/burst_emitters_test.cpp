// The em75 burst emitters: the classes' constructors, destructors, spawners and empty methods,
// and the set-ups and release schedules of classes 0x3c, 0x3e, 0x3f and 0x49.
#include "game/em75/emitters/emitter_test_fixture.h"

#include "game_records/eboot/actor_kind_params.h"
#include "game_records/em75/em75_burst_emitter.h"
#include "game_records/em75/em75_class3c_object.h"
#include "game_records/em75/em75_motion_emitter.h"

namespace {

using namespace em75_emitter_test;

// The same value serves three ways: it is the owner's kind byte, the key that the on-entity
// spawners must hand to their factories, and the index into the kind parameter table.
constexpr u32 KIND = 76;
// One degree in radians. Expected angles are built from this constant in single precision and
// compared exactly, so the order of operations in the expressions below matters as well as their
// value.
constexpr f32 DEG = 0.017453294f;

// Gives the emitter tests an owner with a known kind and heading. The base fixture supplies the
// guest memory, the fakes and the recorded releases, so its set-up has to run before the owner's
// fields are written.
class BurstEmitterTest : public EmitterTest {
 protected:
  void SetUp() override {
    EmitterTest::SetUp();
    psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u32(OWNER + GAME_ACTOR_YAW, 16384);  // a quarter turn
  }
  // The heading in radians that a release should carry when it takes its yaw from the owner. The
  // argument repeats the value stored in SetUp, so the two must change together.
  f32 yaw() { return radians(16384.0f); }
  // Runs an update n times. The release list starts afresh with each run, so afterwards it shows
  // the last frame only; released() is what covers the frames in between.
  void frames(u32 fn, u32 n) {
    for (u32 i = 0; i < n; ++i) run(fn);
  }
};

// Each constructor must pass the object to the base constructor, install its own table and return
// the object. Each destructor must put its table back, call the base destructor and delete only
// when the flag asks for it.
TEST_F(BurstEmitterTest, ConstructAndDestructSetTheClassTable) {
  struct Case {
    u32 construct, destruct, vtable;
  };
  const Case cases[] = {
      {em::em75_class3d_construct::address, em::em75_class3d_destruct::address, EM75_CLASS3D_VTABLE},
      {em::em75_class3e_construct::address, em::em75_class3e_destruct::address, EM75_CLASS3E_VTABLE},
      {em::em75_class3f_construct::address, em::em75_class3f_destruct::address, EM75_CLASS3F_VTABLE},
      {em::em75_class49_construct::address, em::em75_class49_destruct::address, EM75_CLASS49_VTABLE},
  };
  // Logging the argument lets the log comparison prove both that the base was called once and that
  // it received the object itself.
  fake_fn(gs::managed_object_construct::address, [this] { log.push_back("construct " + std::to_string(reg(R_A0))); });
  fake_fn(gs::managed_object_destruct::address, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    log.push_back("destruct " + std::to_string(reg(R_A1)));
  });
  fake_fn(gs::managed_object_delete::address, [this] { log.push_back("delete"); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vtable);
    // Clearing the table word first means that a match afterwards can only come from the
    // constructor's own store.
    psp_store_u32(OBJECT, 0);
    run(c.construct);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT), c.vtable);
    EXPECT_EQ(log, (std::vector<std::string>{"construct " + std::to_string(OBJECT)}));
    // The flag counts as a signed 16-bit number and deletes when it is above zero. 0xFFFF is then
    // -1 and keeps the memory, while 0x10002 is cut to 2 and deletes.
    for (const auto& [flag, deletes] : {std::pair<u32, bool>{1, true}, {0, false}, {0xFFFF, false}, {0x10002, true}}) {
      psp_store_u32(OBJECT, 0);
      reg(R_A1) = flag;
      run(c.destruct);
      EXPECT_EQ(reg(R_V0), OBJECT);
      EXPECT_EQ(psp_load_u32(OBJECT), c.vtable);
      // The base destructor gets 0 whatever the caller's flag was, so freeing is left to the
      // derived destructor and happens after the base has finished.
      std::vector<std::string> want{"destruct 0"};
      if (deletes) want.push_back("delete");
      EXPECT_EQ(log, want) << flag;
    }
    // A null object comes back as 0 with neither base call made, whatever flag is still in the
    // register.
    run(c.destruct, 0);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_TRUE(log.empty());
  }
  // An empty log shows that none of these methods reaches the logging fakes.
  for (u32 fn : std::initializer_list<u32>{em::em75_class3c_empty_a::address, em::em75_class3c_empty_b::address, em::em75_class3e_empty_a::address,
                 em::em75_class3e_empty_b::address, em::em75_class3f_empty_a::address, em::em75_class3f_empty_b::address,
                 em::em75_class49_empty_a::address, em::em75_class49_empty_b::address}) {
    run(fn);
    EXPECT_TRUE(log.empty());
  }
}

// Walks each spawner through four outcomes: the record does not match, the factory returns null,
// the first object enters an empty list, and a second object follows it.
TEST_F(BurstEmitterTest, SpawnsOnTheEntityAreKeyedByItsKindAndAppended) {
  struct Case {
    u32 spawn, factory;
    bool variant;
  };
  // Only the class 0x3e spawner stores its second argument in the object. The flag selects which
  // variant byte is expected after a spawn.
  const Case cases[] = {
      {em::em75_spawn_class3d_on_entity::address, gs::new_managed_class3d::address, false},
      {em::em75_spawn_class3e_on_entity::address, gs::new_managed_class3e::address, true},
      {em::em75_spawn_class49_on_entity::address, gs::new_managed_class49::address, false},
  };
  // The fakes capture these two by reference, so each phase changes the answers by assignment
  // without registering the fakes again.
  u32 shown = 0x100, made = 0;
  fake_fn(eb::actor_id666_matches_record::address, [&] {
    EXPECT_EQ(reg(R_A0), OWNER);
    reg(R_V0) = shown;
  });
  // Comparing with the pointer the factory just returned proves that the new object is
  // initialised, not the owner or the previous tail.
  fake_fn(gs::managed_object_init::address, [&] {
    EXPECT_EQ(reg(R_A0), made);
    log.push_back("init");
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spawn);
    // Registered inside the loop because each spawner calls a different factory. The key must be
    // the owner's kind, not the spawner's own argument.
    fake_fn(c.factory, [&] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), KIND);
      log.push_back("new");
      reg(R_V0) = made;
    });
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
    // Starting at 5 instead of 0 tells an increment from a plain store of 1.
    psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 5);
    shown = 0x100;  // the low byte 0: another area
    // The wide argument shows the cut to a byte: 0x1FF is stored as 0xFF by the spawner that keeps
    // it. It is set before each call that depends on it, since guest code and fakes share the
    // registers.
    reg(R_A1) = 0x1FF;
    run(c.spawn, OWNER);
    EXPECT_TRUE(log.empty());
    shown = 1;
    // With a match but no object, the spawner must stop after the factory: no initialisation, and
    // the count stays at 5.
    made = 0;
    reg(R_A1) = 0x1FF;
    run(c.spawn, OWNER);
    EXPECT_EQ(log, (std::vector<std::string>{"new"}));
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 5u);
    made = OBJECT;
    // Junk in both links proves that the append writes them. A new object must not keep stale
    // pointers from its memory.
    psp_store_u32(OBJECT + MANAGED_OBJECT_PREV, 0xBAD);
    psp_store_u32(OBJECT + MANAGED_OBJECT_NEXT, 0xBAD);
    // The marker 7 has to survive in the classes that take no variant and be overwritten with 0xFF
    // in the one that does.
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 7);
    psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, 0xBAD);  // the last case's owner
    reg(R_A1) = 0x1FF;
    run(c.spawn, OWNER);
    EXPECT_EQ(log, (std::vector<std::string>{"new", "init"}));
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_OWNER), OWNER);
    EXPECT_EQ(psp_load_u8(OBJECT + MANAGED_OBJECT_VARIANT), c.variant ? 0xFFu : 7u);
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_PREV), 0u);  // the list was empty
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_NEXT), 0u);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 6u);
    // A second one goes behind the tail.
    made = SECOND;
    // The append has to link both ways: the old tail's next and the new object's previous, then
    // the manager's tail. The count goes from 6 to 7.
    run(c.spawn, OWNER);
    EXPECT_EQ(psp_load_u32(SECOND + MANAGED_OBJECT_PREV), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_NEXT), SECOND);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), SECOND);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 7u);
  }
}

// This spawner takes a position pointer and a yaw in a float register in place of an owner, so no
// record match is involved.
TEST_F(BurstEmitterTest, TheBurstIsMadeAtAPointWithoutOwner) {
  u32 made = 0;
  fake_fn(gs::new_managed_class3f::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    // The factory key is fixed here, as there is no owner to read a kind from.
    EXPECT_EQ(reg(R_A1), 81u);
    reg(R_V0) = made;
  });
  fake_fn(gs::managed_object_init::address, [this] { log.push_back("init"); });
  const u32 point = 0x08A70000;
  // Four different values, 1.5 to 4.5, show that the whole quad is copied in order, its fourth
  // float included.
  for (u32 i = 0; i < 4; ++i) psp_store_float(point + 4 * i, 1.5f + static_cast<f32>(i));
  psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, 0);
  guest_regs.f[12] = 0.75f;
  // The factory still returns null on this first call, so nothing may be initialised or counted.
  run(em::em75_spawn_class3f_at_position::address, point);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 0u);
  made = OBJECT;
  // The yaw travels in a float register that the earlier call may have changed, so it is loaded
  // again.
  guest_regs.f[12] = 0.75f;
  run(em::em75_spawn_class3f_at_position::address, point);
  EXPECT_EQ(log, (std::vector<std::string>{"init"}));
  EXPECT_EQ(quad_at(OBJECT + MANAGED_OBJECT_POSITION), (Quad{1.5f, 2.5f, 3.5f, 4.5f}));
  EXPECT_EQ(psp_load_float(OBJECT + EM75_BURST_EMITTER_YAW), 0.75f);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_OWNER), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 1u);
}

// The scale is the actor's size over its kind's reference size, here 5 / 4 = 1.25, and a set
// lowest mark bit multiplies that by 0.8, giving 1.0.
TEST_F(BurstEmitterTest, ScaledBurstSetUpScalesByTheKindsSize) {
  // The parameter table is indexed directly by kind, so the entry lies KIND whole records past the
  // start.
  const u32 params = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND;
  psp_store_float(params + ACTOR_KIND_PARAMS_REFERENCE_SIZE, 4.0f);
  psp_store_float(OWNER + GAME_ACTOR_SIZE, 5.0f);
  psp_store_float(OWNER + GAME_ACTOR_GROUND_HEIGHT, -12.0f);
  // 0xFE sets every mark bit but the lowest and must still give 1.25, which proves that a single
  // bit is tested and not the whole byte.
  for (const auto& [marks, s] : {std::pair<u32, f32>{0, 1.25f}, {0xFE, 1.25f}, {1, 1.25f * 0.8f}}) {
    psp_store_u8(OWNER + GAME_ACTOR_FINAL_MARKS, marks);
    // Both 16-bit halves start nonzero, so the single 32-bit comparison with 0 below shows that
    // the set-up clears the two of them.
    psp_store_u32(OBJECT + MANAGED_OBJECT_HALF_56, 0x00050003);
    // The fourth scale float starts as junk because the set-up must write 0 there, not just fill
    // the first three.
    psp_store_float(OBJECT + EM75_CLASS3C_OBJECT_SCALE + 12, 9.0f);
    psp_store_u32(OBJECT + MANAGED_OBJECT_STATE + 8, 0);
    log.clear();
    run(em::em75_class3c_init::address);
    EXPECT_EQ(quad_at(OBJECT + EM75_CLASS3C_OBJECT_SCALE), (Quad{s, s, s, 0.0f})) << marks;
    EXPECT_EQ(psp_load_float(OBJECT + MANAGED_OBJECT_POSITION + 4), -12.0f);
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_HALF_56), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"hook32"}));
    EXPECT_EQ(state(), EM75_CLASS3C_STATE);
  }
  // An all-zero record leaves the state as it was.
  psp_store_u32(EM75_CLASS3C_STATE + 8, 0);
  // The marker shows that the state is skipped, not overwritten with zero, when the record's word
  // at offset 8 is empty.
  psp_store_u32(OBJECT + MANAGED_OBJECT_STATE + 8, 0x1234);
  run(em::em75_class3c_init::address);
  EXPECT_EQ(state(), 0x1234u);
}

// The fakes return rising values: unit draws go 0.5, 0.75, 1.0 and 16-bit draws 8192, 12288. An
// expected angle therefore also pins down which draw fed it, and a reordered draw breaks the test.
TEST_F(BurstEmitterTest, ScaledBurstReleasesFourOnFrameZeroAndTwoOnFrameSix) {
  psp_store_float(OBJECT + MANAGED_OBJECT_POSITION, 7.0f);
  psp_store_float(OBJECT + EM75_CLASS3C_OBJECT_SECOND_POINT, 8.0f);
  run(em::em75_class3c_burst_update::address);
  // Tables are checked as offsets from one data base. Position and scale are checked by address,
  // so the releases must point at the object's own fields and not at copies.
  const u32 d = EM75_CLASS3C_EFFECT_DATA, scale = OBJECT + EM75_CLASS3C_OBJECT_SCALE;
  // The checks below index the list, so a wrong size has to stop the test here.
  ASSERT_EQ(releases.size(), 4u);
  EXPECT_EQ(log, (std::vector<std::string>{"spawn c", "unit", "spawn c", "random16", "unit", "spawn b", "random16",
                                           "unit", "spawn b"}));
  // #1: own resources, the yaw.
  EXPECT_EQ(releases[0].flags, 4140u);
  EXPECT_EQ(releases[0].res_a, OWN_MODEL);
  EXPECT_EQ(releases[0].res_b, OWN_DRAW);
  EXPECT_EQ(releases[0].part, 4u);
  EXPECT_EQ(releases[0].life, 16u);
  EXPECT_EQ(releases[0].pos_at, OBJECT + MANAGED_OBJECT_POSITION);
  EXPECT_EQ(releases[0].scale_at, scale);
  EXPECT_EQ(releases[0].rot, (Quad{0.0f, yaw(), 0.0f, 0.0f}));
  EXPECT_EQ(releases[0].words[0], d);
  EXPECT_EQ(releases[0].words[1], d + 0x28);
  EXPECT_EQ(releases[0].words[2], d + 0x70);
  // #2: the tilt from u = 0.5.
  EXPECT_EQ(releases[1].part, 5u);
  EXPECT_EQ(releases[1].life, 18u);
  // The draw of 0.5 gives 10 + 130 = 140 degrees, and dividing by the lifetime of 18 leaves about
  // 7.8 degrees.
  EXPECT_EQ(releases[1].rot, (Quad{0.0f, 0.0f, (0.5f * 0.34906587f + 2.2689281f) / 18.0f, 0.0f}));
  EXPECT_EQ(releases[1].words[0], d + 0x98);
  EXPECT_EQ(releases[1].words[2], d + 0x128);
  // #5 and #6: shared resources, R then u, the second at the second point.
  for (u32 i : {2u, 3u}) {
    EXPECT_EQ(releases[i].flags, 4397u);
    EXPECT_EQ(releases[i].res_a, MANAGER + OBJECT_MANAGER_SET1_MODELS);
    EXPECT_EQ(releases[i].res_b, MANAGER + OBJECT_MANAGER_SET1_DRAWS);
    EXPECT_EQ(releases[i].life, 30u);
  }
  EXPECT_EQ(releases[2].part, 74u);
  EXPECT_EQ(releases[2].pos_at, OBJECT + MANAGED_OBJECT_POSITION);
  EXPECT_EQ(releases[2].rot, (Quad{0.0f, 0.0f, radians(8192.0f), 0.0f}));
  // One fixed degree plus 0.75 drawn makes 1.75 degrees, spread over the lifetime of 30. The
  // 16-bit draw of 8192 is an eighth of a full turn, or 45 degrees.
  EXPECT_EQ(releases[2].spin, (Quad{0.0f, 0.0f, (DEG + 0.75f * DEG) / 30.0f, 0.0f}));
  EXPECT_EQ(releases[2].words[0], d + 0x2C0);
  EXPECT_EQ(releases[2].words[2], d + 0x2F8);
  EXPECT_EQ(releases[2].words[3], d + 0x330);
  EXPECT_EQ(releases[3].part, 72u);
  EXPECT_EQ(releases[3].pos_at, OBJECT + EM75_CLASS3C_OBJECT_SECOND_POINT);
  EXPECT_EQ(releases[3].rot, (Quad{0.0f, 0.0f, radians(12288.0f), 0.0f}));
  EXPECT_EQ(releases[3].words[0], d + 0x358);
  EXPECT_EQ(releases[3].words[2], d + 0x390);
  EXPECT_EQ(releases[3].words[3], d + 0x3C8);
  // The counter is raised after the releases, so it names the next frame: 1 here, and 7 once frame
  // 6 has run.
  EXPECT_EQ(counter(), 1);
  EXPECT_EQ(released(), 4);
  EXPECT_EQ(state(), 0u);
  frames(em::em75_class3c_burst_update::address, 5);  // frames 1 to 5
  EXPECT_TRUE(releases.empty());
  EXPECT_EQ(released(), 4);
  run(em::em75_class3c_burst_update::address);  // frame 6
  ASSERT_EQ(releases.size(), 2u);
  EXPECT_EQ(releases[0].life, 40u);
  EXPECT_EQ(releases[0].spin.z, (DEG + 1.25f * DEG) / 40.0f);  // the fifth unit draw
  EXPECT_EQ(releases[0].words[0], d + 0x150);
  EXPECT_EQ(releases[0].words[3], d + 0x1E0);
  EXPECT_EQ(releases[1].words[0], d + 0x208);
  EXPECT_EQ(releases[1].words[2], d + 0x250);
  EXPECT_EQ(releases[1].words[3], d + 0x298);
  EXPECT_EQ(released(), 6);
  EXPECT_EQ(counter(), 7);
  EXPECT_EQ(state(), EM75_CLASS3C_END_STATE);
  // The counter goes on; nothing more fires, the close is repeated.
  psp_store_u32(OBJECT + MANAGED_OBJECT_STATE + 8, 0);
  // The state was blanked just before this call, so finding the end record again proves that the
  // close applies on frame 7 too, not only on frame 6.
  run(em::em75_class3c_burst_update::address);
  EXPECT_TRUE(releases.empty());
  EXPECT_EQ(counter(), 8);
  EXPECT_EQ(state(), EM75_CLASS3C_END_STATE);
}

// The set-up is followed by five updates for each pairing of variant 0 or 1 with the mark bit
// clear or set. Three small bursts fire on frames 0, 2 and 4, and one larger effect on frame 3.
TEST_F(BurstEmitterTest, JointBurstSetUpAndItsFourFrames) {
  psp_store_u32(OBJECT + MANAGED_OBJECT_HALF_56, 0x00020009);
  run(em::em75_class3e_init::address);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_HALF_56), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"hook32"}));
  EXPECT_EQ(state(), EM75_CLASS3E_STATE);
  const u32 d = EM75_CLASS3E_EFFECT_DATA;
  for (u32 v : {0u, 1u}) {
    for (u32 marks : {0u, 1u}) {
      SCOPED_TRACE(v * 10 + marks);
      psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, v);
      psp_store_u8(OWNER + GAME_ACTOR_FINAL_MARKS, marks);
      // The part number is a signed 16-bit entry picked by variant. The value is negative on
      // purpose: 0xFFF0 must reach the spawner widened to 0xFFFFFFF0.
      psp_store_u16(d + 2 * v, 0xFFF0 + v);
      // Seeds one pointer per variant in each table with a value naming its source: offset 0x078
      // with variant 1 holds 0x7801. Reading the wrong table or entry then gives a visibly
      // different word.
      for (u32 off : {0x078u, 0x0F0u, 0x1C0u, 0x298u, 0x370u}) psp_store_u32(d + off + 4 * v, 0x100 * off + v);
      // Counter, state and unit draws are all reset, so each of the four combinations begins at
      // frame 0 with a draw of 0.5.
      psp_store_u32(OBJECT + MANAGED_OBJECT_HALF_56, 0);
      psp_store_u32(OBJECT + MANAGED_OBJECT_STATE + 8, 0);
      next_unit = 0.5f;
      std::vector<Release> all;
      for (u32 frame = 0; frame < 5; ++frame) {
        // Shifts the joint by the frame number, so a release's height tells on which frame the
        // joint was read.
        joint_moved = static_cast<f32>(frame);
        run(em::em75_class3e_burst_update::address);
        for (const Release& r : releases) all.push_back(r);
        EXPECT_EQ(state(), frame == 4 ? EM75_CLASS3E_END_STATE : 0u) << frame;
      }
      // The count reaches 4 in both cases. With the mark bit set the frame 3 effect is not spawned
      // but is still counted, so the sequence ends on the same frame.
      EXPECT_EQ(released(), 4);
      EXPECT_EQ(counter(), 5);
      ASSERT_EQ(all.size(), marks ? 3u : 4u);
      const u32 burst_tables[3][3] = {{0x1C0, 0x1C8, 0x200}, {0x298, 0x2A0, 0x2D8}, {0x370, 0x378, 0x3B0}};
      // Counts the small bursts only. The frame 3 effect skips past it, so the index keeps
      // matching the rows of the table above.
      u32 b = 0;
      for (const Release& r : all) {
        EXPECT_EQ(r.scale, (Quad{1.0f, 1.0f, 1.0f, 0.0f}));
        EXPECT_EQ(r.rot, (Quad{0.0f, yaw(), 0.0f, 0.0f}));
        EXPECT_EQ(r.pos.x, 2.0f);  // joint 2, read afresh
        if (r.spawner == "d") {
          EXPECT_EQ(r.pos.y, 5.0f);  // on frame 3
          EXPECT_EQ(r.flags, 4108u);
          EXPECT_EQ(r.res_a, OWN_MODEL);
          EXPECT_EQ(r.part, 0xFFFFFFF0u + v);
          EXPECT_EQ(r.life, 10u);
          EXPECT_EQ(r.words[0], 0x7800u + v);
          EXPECT_EQ(r.words[1], 0xF000u + v);
          EXPECT_EQ(r.words[2], d + 0xF8);
          EXPECT_EQ(r.words[3], d + 0x130);
          continue;
        }
        ASSERT_LT(b, 3u);
        EXPECT_EQ(r.spawner, "b");
        // The joint's base height is 2, so heights of 2, 4 and 6 place the three bursts on frames
        // 0, 2 and 4.
        EXPECT_EQ(r.pos.y, 2.0f + (b == 0 ? 0.0f : b == 1 ? 2.0f : 4.0f));
        EXPECT_EQ(r.flags, 4397u);
        EXPECT_EQ(r.res_a, MANAGER + OBJECT_MANAGER_SET1_MODELS);
        EXPECT_EQ(r.part, 74u);
        EXPECT_EQ(r.life, 30u);
        EXPECT_EQ(r.words[0], 0x100 * burst_tables[b][0] + v);
        EXPECT_EQ(r.words[2], d + burst_tables[b][1]);
        EXPECT_EQ(r.words[3], d + burst_tables[b][2]);
        // The draws run 0.5, 0.75, 1.0 across the bursts, giving 1.5, 1.75 and 2 degrees over 30
        // frames. The unbroken steps also show that the frame 3 effect takes no unit draw.
        EXPECT_EQ(r.spin, (Quad{0.0f, 0.0f, (DEG + (0.5f + 0.25f * static_cast<f32>(b)) * DEG) / 30.0f, 0.0f}));
        ++b;
      }
    }
  }
}

// The set-up draws two release frames ahead of time. The fake's first two values, 8192 and 12288,
// come out as frames 3 and 5.
TEST_F(BurstEmitterTest, BurstSetUpDrawsTwiceAndCallsTheHookBeforeTheState) {
  psp_store_u32(OBJECT + MANAGED_OBJECT_HALF_56, 0x00030004);
  run(em::em75_class3f_init::address);
  EXPECT_EQ(log, (std::vector<std::string>{"random16", "random16", "hook32"}));
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_HALF_56), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + EM75_BURST_EMITTER_SECOND_FRAME), 3u);
  EXPECT_EQ(psp_load_u16(OBJECT + EM75_BURST_EMITTER_THIRD_FRAME), 5u);
  EXPECT_EQ(state(), EM75_CLASS3F_STATE);
}

TEST_F(BurstEmitterTest, BurstReleasesEightInFiveWaves) {
  // The drawn frames are stored by hand instead of running the set-up, which would use up two
  // 16-bit draws and shift the angles expected below.
  psp_store_u16(OBJECT + EM75_BURST_EMITTER_SECOND_FRAME, 3);
  psp_store_u16(OBJECT + EM75_BURST_EMITTER_THIRD_FRAME, 5);
  // Differs from the owner's quarter turn, so a match proves that the yaw comes from the emitter's
  // own field.
  psp_store_float(OBJECT + EM75_BURST_EMITTER_YAW, 0.625f);
  const u32 d = EM75_CLASS3F_EFFECT_DATA;
  std::vector<std::vector<Release>> per_frame;
  std::vector<std::vector<std::string>> logs;
  // Releases and logs are copied after each run because the next run replaces them. The checks can
  // then go wave by wave, not in frame order.
  for (u32 frame = 0; frame < 7; ++frame) {
    run(em::em75_class3f_burst_update::address);
    per_frame.push_back(releases);
    logs.push_back(log);
    // The close comes on frame 5, in the same update as the last tilted wave, and holds on frame
    // 6.
    EXPECT_EQ(state(), frame >= 5 ? EM75_CLASS3F_END_STATE : 0u) << frame;
  }
  EXPECT_EQ(released(), 8);
  EXPECT_EQ(counter(), 7);
  EXPECT_TRUE(per_frame[1].empty());
  EXPECT_TRUE(per_frame[6].empty());
  // The tilted waves: R first, own resources, lifetimes 8, 12, 14.
  const std::pair<u32, u32> tilted[] = {{0, 8}, {3, 12}, {5, 14}};
  const u32 tilt_tables[3][3] = {{0x000, 0x018, 0x060}, {0x088, 0x0A0, 0x0E8}, {0x110, 0x128, 0x170}};
  for (u32 k = 0; k < 3; ++k) {
    const auto [frame, life] = tilted[k];
    // Frames 3 and 5 are the stored ones, so these sizes check that the emitter follows its
    // fields.
    ASSERT_EQ(per_frame[frame].size(), 1u) << frame;
    const Release& r = per_frame[frame][0];
    EXPECT_EQ(logs[frame], (std::vector<std::string>{"unit", "spawn c"}));
    EXPECT_EQ(r.flags, 0x102Cu);
    EXPECT_EQ(r.res_a, OWN_MODEL);
    EXPECT_EQ(r.res_b, OWN_DRAW);
    EXPECT_EQ(r.part, 2u);
    EXPECT_EQ(r.life, life);
    EXPECT_EQ(r.pos_at, OBJECT + MANAGED_OBJECT_POSITION);
    EXPECT_EQ(r.scale, (Quad{1.0f, 1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(r.rot.y, 0.625f);
    EXPECT_EQ(r.rot.z, 0.0f);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(r.words[i], d + tilt_tables[k][i]);
  }
  // Half of 5 degrees plus a fixed 30 gives a tilt of 32.5 degrees.
  EXPECT_EQ(per_frame[0][0].rot.x, 0.5f * 0.08726647f + 0.5235988f);  // the first draw, 0.5
  // Frame 2: the twisting effect, T then R1 (z) then R2 (y).
  ASSERT_EQ(per_frame[2].size(), 1u);
  EXPECT_EQ(logs[2], (std::vector<std::string>{"random16", "unit", "unit", "spawn 21"}));
  const Release& twist = per_frame[2][0];
  EXPECT_EQ(twist.flags, 0x1008u);
  EXPECT_EQ(twist.res_a, MANAGER + OBJECT_MANAGER_SET1_MODELS);
  EXPECT_EQ(twist.res_b, MANAGER + OBJECT_MANAGER_SET1_DRAWS);
  EXPECT_EQ(twist.part, 139u);
  EXPECT_EQ(twist.life, 20u);
  EXPECT_EQ(twist.rot, (Quad{0.0f, 0.625f, radians(8192.0f), 0.0f}));
  // Frame 0 used the draw of 0.5, so z gets 0.75 and y gets 1.0: (5 + 3.75) / 20 and (5 + 5) / 20
  // degrees.
  EXPECT_EQ(twist.spin, (Quad{0.0f, (0.08726647f + 1.0f * 0.08726647f) / 20.0f, (0.08726647f + 0.75f * 0.08726647f) / 20.0f,
                              0.0f}));
  EXPECT_EQ(twist.words[0], d + 0x3F8);
  EXPECT_EQ(twist.words[2], d + 0x450);
  EXPECT_EQ(twist.words[3], d + 0x488);
  // Frame 4: four spreading effects, each with its own T and R.
  ASSERT_EQ(per_frame[4].size(), 4u);
  const u32 spread_tables[4][3] = {{0x198, 0x1D0, 0x208}, {0x230, 0x268, 0x2A0}, {0x2C8, 0x300, 0x338}, {0x360, 0x398, 0x3D0}};
  for (u32 k = 0; k < 4; ++k) {
    const Release& r = per_frame[4][k];
    EXPECT_EQ(r.flags, 0x112Du);
    EXPECT_EQ(r.part, 74u);
    EXPECT_EQ(r.life, 30u);
    // The first 16-bit draw went to frame 2, so these begin at 12288, or 67.5 degrees, and climb
    // by 22.5 to 135.
    EXPECT_EQ(r.rot, (Quad{0.0f, radians(12288.0f + 4096.0f * static_cast<f32>(k)), 0.0f, 0.0f})) << k;
    // By now four unit draws are spent, two of them on frame 2, so the first effect gets 1.5 and
    // turns 2.5 degrees over its 30 frames.
    EXPECT_EQ(r.spin, (Quad{0.0f, 0.0f, (DEG + (1.5f + 0.25f * static_cast<f32>(k)) * DEG) / 30.0f, 0.0f})) << k;
    EXPECT_EQ(r.words[0], d + spread_tables[k][0]);
    EXPECT_EQ(r.words[2], d + spread_tables[k][1]);
    EXPECT_EQ(r.words[3], d + spread_tables[k][2]);
  }
}

// With the end record's word at offset 8 empty, the close changes nothing and updates go on. Each
// wave must still fire just once, so the total stays at 8 while the counter reaches 9.
TEST_F(BurstEmitterTest, BurstWithAnEmptyEndRecordKeepsCounting) {
  psp_store_u32(EM75_CLASS3F_END_STATE + 8, 0);
  psp_store_u16(OBJECT + EM75_BURST_EMITTER_SECOND_FRAME, 3);
  psp_store_u16(OBJECT + EM75_BURST_EMITTER_THIRD_FRAME, 5);
  frames(em::em75_class3f_burst_update::address, 9);
  EXPECT_EQ(released(), 8);
  EXPECT_EQ(counter(), 9);
  EXPECT_EQ(state(), 0u);
}

// Tests the emitter that is timed by the owner's animation instead of a frame counter. A test sets
// the stretch of animation covered by one update through from and to.
class MotionEmitterTest : public BurstEmitterTest {
 protected:
  void SetUp() override {
    BurstEmitterTest::SetUp();
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1120);
    psp_store_float(OWNER + GAME_ACTOR_GROUND_HEIGHT, -3.0f);
    // Answers whether the asked frame lies in the half-open window from up to but not including
    // to. The high bits are set in both answers, so code testing more than the low byte would see
    // a hit each time.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      const f32 f = guest_regs.f[12];
      reg(R_V0) = (f >= from && f < to) ? 0x101 : 0x100;  // the low byte counts
    });
  }
  // Runs the set-up from an empty state, so that a later state check reads what this set-up
  // installed.
  void set_up() {
    psp_store_u32(OBJECT + MANAGED_OBJECT_STATE + 8, 0);
    run(em::em75_class49_init::address);
    releases.clear();
  }
  // Equal bounds make an empty window, so no animation frame matches until a test widens it.
  f32 from = 0.0f, to = 0.0f;
};

TEST_F(MotionEmitterTest, SetUpKeepsTheMotionAndBothResourceSets) {
  psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_58, 5);
  psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_56, 9);
  // The set-up takes a copy of the owner's motion, which the update later compares with the
  // current one to notice a change. It also stores both resource pairs for the releases to use.
  run(em::em75_class49_init::address);
  EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_58), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_56), 9u);  // left alone
  EXPECT_EQ(psp_load_u16(OBJECT + EM75_MOTION_EMITTER_MOTION_CODE), 1120u);
  EXPECT_EQ(psp_load_u32(OBJECT + EM75_MOTION_EMITTER_OWN_MODEL), OWN_MODEL);
  EXPECT_EQ(psp_load_u32(OBJECT + EM75_MOTION_EMITTER_OWN_DRAW), OWN_DRAW);
  EXPECT_EQ(psp_load_u32(OBJECT + EM75_MOTION_EMITTER_SHARED_MODELS), MANAGER + OBJECT_MANAGER_SET1_MODELS);
  EXPECT_EQ(psp_load_u32(OBJECT + EM75_MOTION_EMITTER_SHARED_DRAWS), MANAGER + OBJECT_MANAGER_SET1_DRAWS);
  EXPECT_EQ(state(), EM75_CLASS49_STATE);
  EXPECT_EQ(log, (std::vector<std::string>{"hook32"}));
}

// One window covering all the trigger frames must release everything in a single update, in
// trigger order, as happens when a long step skips over several frames.
TEST_F(MotionEmitterTest, AStepOverEveryFrameReleasesAllEightInOrder) {
  set_up();
  from = 119.0f;
  to = 140.0f;
  run(em::em75_class49_motion_update::address);
  ASSERT_EQ(releases.size(), 8u);
  const u32 d = EM75_CLASS49_EFFECT_DATA;
  struct Want {
    u32 flags, res_a, part, life, t0, t1, t2;
  };
  const u32 shared = MANAGER + OBJECT_MANAGER_SET1_MODELS;
  const Want want[4] = {{0x210D, shared, 132, 5, 0x000, 0x018, 0x050},
                        {0x210D, shared, 29, 3, 0x070, 0x088, 0x0C0},
                        {0x110D, shared, 88, 5, 0x0E0, 0x0F8, 0x130},
                        {0x110D, OWN_MODEL, 8, 4, 0x150, 0x168, 0x1A0}};
  for (u32 k = 0; k < 4; ++k) {
    const Release& r = releases[k];
    EXPECT_EQ(r.spawner, "a");
    EXPECT_EQ(r.flags, want[k].flags) << k;
    EXPECT_EQ(r.res_a, want[k].res_a) << k;
    // The two resources go together: a release with the object's own model also takes its own draw
    // data, and the others take the shared pair.
    EXPECT_EQ(r.res_b, want[k].res_a == OWN_MODEL ? OWN_DRAW : MANAGER + OBJECT_MANAGER_SET1_DRAWS) << k;
    EXPECT_EQ(r.part, want[k].part) << k;
    EXPECT_EQ(r.life, want[k].life) << k;
    EXPECT_EQ(r.pos.x, 33.0f) << k;  // joint 33; its fourth float is what the stack held
    EXPECT_EQ(r.pos.y, 33.0f) << k;
    EXPECT_EQ(r.pos.z, -33.0f) << k;
    EXPECT_EQ(r.rot, (Quad{0.0f, yaw(), 0.0f, 0.0f})) << k;
    EXPECT_EQ(r.scale, (Quad{1.0f, 1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(r.words[0], d + want[k].t0);
    EXPECT_EQ(r.words[1], d + want[k].t1);
    EXPECT_EQ(r.words[2], d + want[k].t2);
  }
  const u32 loop_tables[2][3] = {{0x1C0, 0x1F8, 0x230}, {0x250, 0x288, 0x2C0}};
  for (u32 k = 4; k < 8; ++k) {
    const Release& r = releases[k];
    const u32 n = k - 4;
    EXPECT_EQ(r.spawner, "21");
    EXPECT_EQ(r.flags, 0x110Du);
    EXPECT_EQ(r.res_a, MANAGER + OBJECT_MANAGER_SET1_MODELS);
    EXPECT_EQ(r.part, 132u);
    EXPECT_EQ(r.life, 18u);
    EXPECT_EQ(r.pos.y, -3.0f);  // on the floor height
    EXPECT_EQ(r.pos.z, -33.0f);
    // The four 16-bit draws run through both pairs without a restart: 45, 67.5, 90 and 112.5
    // degrees.
    EXPECT_EQ(r.rot, (Quad{0.0f, yaw(), radians(8192.0f + 4096.0f * static_cast<f32>(n)), 0.0f})) << k;
    // Unlike the counter-driven bursts, this turn is not divided by the lifetime: 1.5 degrees for
    // the first and 2.25 for the last.
    EXPECT_EQ(r.spin, (Quad{0.0f, 0.0f, (0.5f + 0.25f * static_cast<f32>(n)) * DEG + DEG, 0.0f})) << k;
    // Integer division gives each pair one row: releases 4 and 5 use the first, 6 and 7 the
    // second.
    EXPECT_EQ(r.words[0], d + loop_tables[n / 2][0]);
    EXPECT_EQ(r.words[2], d + loop_tables[n / 2][1]);
    EXPECT_EQ(r.words[3], d + loop_tables[n / 2][2]);
  }
  EXPECT_EQ(released(), 8);
  // The owner's motion has not changed here, so the end is reached by completing the sequence
  // alone.
  EXPECT_EQ(state(), EM75_CLASS49_END_STATE);
}

// Steps through the animation in small windows with gaps between them. Each trigger fires only in
// the window that holds it, and the total carries over from step to step.
TEST_F(MotionEmitterTest, FramesOneAtATimeAndTheMotionChange) {
  set_up();
  struct Step {
    f32 from, to;
    std::vector<std::string> spawns;
    // The running total after the step, not the number released in it: the window from 124 to 127
    // holds two triggers and takes it from 2 to 4.
    s32 count;
  };
  const Step steps[] = {
      {100.0f, 110.0f, {}, 0},
      {120.0f, 121.0f, {"a"}, 1},
      {122.0f, 123.0f, {"a"}, 2},
      {124.0f, 127.0f, {"a", "a"}, 4},
      {128.0f, 129.0f, {"21", "21"}, 6},
  };
  for (const Step& s : steps) {
    from = s.from;
    to = s.to;
    run(em::em75_class49_motion_update::address);
    std::vector<std::string> got;
    for (const Release& r : releases) got.push_back(r.spawner);
    EXPECT_EQ(got, s.spawns) << s.from;
    EXPECT_EQ(released(), s.count) << s.from;
    // The set-up's state has to stay in place while releases are still due.
    EXPECT_EQ(state(), EM75_CLASS49_STATE) << s.from;
  }
  // The motion changes in the frame of 134: both still fire, then the end record.
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1121);
  from = 134.0f;
  to = 135.0f;
  run(em::em75_class49_motion_update::address);
  EXPECT_EQ(releases.size(), 2u);
  EXPECT_EQ(state(), EM75_CLASS49_END_STATE);
}

// A motion change must end the emitter even with no release made, so ending does not depend on the
// count.
TEST_F(MotionEmitterTest, AChangedMotionEndsItBeforeAnyFrame) {
  set_up();
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1001);
  // A window well before the first trigger, which keeps the motion change as the only possible
  // cause of the end.
  from = 10.0f;
  to = 11.0f;
  run(em::em75_class49_motion_update::address);
  EXPECT_TRUE(releases.empty());
  EXPECT_EQ(state(), EM75_CLASS49_END_STATE);
}

}  // namespace
