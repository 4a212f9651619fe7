// Actor creation: from a record (the world list, the set-up, the slot, the record's values, the
// sound bank and size class), a kind without a factory, a full slot table, the record's area and
// hit-point rules, the default record of a kind and position, and the two-phase spawn-group path.
#include <gtest/gtest.h>

#include "game/game_task/task_core/call_trace_test_fixture.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 CONTEXT = 0x08B00000;
constexpr u32 RECORD = 0x08B80000;
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 OTHER = 0x08C10000;
constexpr u32 WORLD = 0x08D00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 SECTIONS = 0x08C80000;
constexpr u32 CASE = 0x09ab1614;       // the factory case of a 0x800-byte actor
constexpr u32 KIND = 12;

class ActorCreateTest : public TaskTraceTest {
 protected:
  void SetUp() override {
    TaskTraceTest::SetUp();
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, CONTEXT);
    psp_store_u32(MEMORY_OBJECT_PTR, WORLD);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u16(GAME_STATE + 0x6AF0E, 33);
    psp_store_u32(0x09C0CCF8 + 4 * KIND, CASE);
    fake_fn(eb::heap_alloc::address, [this] {
      reg(R_V0) = reg(R_A1) == 0x800 ? next_actor : 0x08E00000;
    });
    fake_fn(eb::memset::address, [] {
      for (u32 i = 0; i < kit::reg(R_A2); ++i) psp_store_u8(kit::reg(R_A0) + i, kit::reg(R_A1) & 0xFF);
    });
    fake_fn(eb::object_placement_step::address, [this] { reg(R_V0) = reg(R_A1); });
    fake_fn(gt::actor_base_constructor::address, [] {});
    // The class's methods: set-up +16, motion data +32, motion apply +36, record applied +56.
    const u32 methods[][2] = {{16, 0x08CA0000}, {32, 0x08CA1000}, {36, 0x08CA2000}, {56, 0x08CA3000}};
    for (const auto& m : methods) psp_store_u32(ACTOR_CLASS_01_TABLE + m[0], m[1]);
    trace_calls({
        {0x08CA0000, "vt_setup", 1},
        {0x08CA1000, "vt_motion_data", 2, &motion},
        {0x08CA2000, "vt_motion_apply", 4},
        {gt::game_actor_set_kind::address, "set_kind", 2},
        {gt::actor_apply_size_percent::address, "size_percent", 1},
        {eb::sound_bank_for_kind::address, "sound_bank", 2, &bank},
        {gt::actor_size_class_lookup::address, "size_class", 1, &size_class},
        {gt::actor_set_vector_1020_from_task::address, "vector_1020", 1},
        {eb::spawn_record_of_slot::address, "record_of_slot", 2, &group_record},
        {gt::actor_frame_begin::address, "frame_begin", 1},
        {eb::entry_pair_open_count::address, "pending_groups", 1},
    });
    // The model set-up, quietly: the texture already in place, no joints.
    fake_fn(eb::list8_word4_get::address, [] { kit::reg(R_V0) = SECTIONS; });
    fake_fn(eb::texture_slot_address::address, [] { kit::reg(R_V0) = 0x04100000; });
    for (const u32 a : std::initializer_list<u32>{
             eb::record_halfword2_word4_match::address, eb::model_header_u16_30::address,
             eb::record_halfword2_match::address, eb::model_setup_at_80::address, eb::animator_skeleton_reset::address,
             eb::animator_pose_update::address, eb::animator_joint_matrices_update::address,
             eb::model_texture_commands_build::address, gs::slot_model_cache_setup::address})
      fake_fn(a, [] { kit::reg(R_V0) = 0; });
    fake_vec3_bits_nonzero();
    // The class's hook after the record: the actor's own hit points are in place by then.
    fake_fn(0x08CA3000, [this] {
      trace.push_back("vt_record_applied " + n(reg(R_A0)));
      psp_store_u16(reg(R_A0) + 740, own_hit_points);
    });
    // A record: kind 12, and a value in every field the creation copies.
    psp_store_u16(RECORD + 0, 0x8000 | KIND);
    psp_store_u16(RECORD + 2, 0x202);
    psp_store_u8(RECORD + 6, 0x66);
    psp_store_u16(RECORD + 8, 77);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + 12 + 4 * i, 100 + i);
    psp_store_u32(RECORD + 24, 0x1234);
    psp_store_u32(RECORD + 28, 0xABCD);
    for (u32 i = 0; i < 3; ++i) psp_store_float(RECORD + 32 + 4 * i, 1.0f + i);
    psp_store_u16(RECORD + 44, 0x4444);
    psp_store_u16(RECORD + 48, 150);
    psp_store_u16(RECORD + 50, 500);
  }
  u32 create(u32 record = RECORD) {
    trace.clear();
    reg(R_A0) = CONTEXT;
    reg(R_A1) = record;
    run(gt::task_create_actor_from_record::address);
    return reg(R_V0);
  }
  Trace setup_calls(u32 actor) const {
    return {"vt_motion_data " + n(actor) + " 0", "vt_motion_apply " + n(actor) + " 0 " + n(motion) + " 4294967295",
            "set_kind " + n(actor) + " " + n(KIND), "vt_motion_data " + n(actor) + " 1",
            "vt_motion_apply " + n(actor) + " 1 " + n(motion) + " 4294967295", "vt_setup " + n(actor),
            "pending_groups " + n(0)};
  }

  u32 own_hit_points = 900, next_actor = ACTOR, motion = 0x55, bank = 0x1103, size_class = 0x10007, group_record = RECORD;
};

TEST_F(ActorCreateTest, FromARecord) {
  const u32 actor = create();
  ASSERT_EQ(actor, ACTOR);
  Trace want = setup_calls(ACTOR);
  want.insert(want.end(), {"vt_record_applied " + n(ACTOR), "size_percent " + n(ACTOR),
                           "sound_bank " + n(0) + " " + n(KIND), "size_class " + n(ACTOR)});
  EXPECT_EQ(trace, want);
  // Linked as the only member of world list 3.
  EXPECT_EQ(psp_load_u32(WORLD + 0x80034), ACTOR);
  EXPECT_EQ(psp_load_u32(WORLD + 0x80070), ACTOR);
  EXPECT_EQ(psp_load_u32(WORLD + 0x800A0), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + 448), 3u);
  EXPECT_EQ(psp_load_u32(ACTOR + 452), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 456), 0u);
  // The common set-up.
  EXPECT_EQ(psp_load_u8(ACTOR + 488), KIND);
  EXPECT_EQ(psp_load_u8(ACTOR + 1296), 0xFFu);
  EXPECT_EQ(psp_load_u8(ACTOR + 560), 0xFFu);
  EXPECT_EQ(psp_load_u32(ACTOR), ACTOR_CLASS_01_TABLE);
  // The slot: the first free one.
  EXPECT_EQ(psp_load_u16(ACTOR + 486), 0u);
  EXPECT_EQ(psp_load_u32(CONTEXT + TASK_ACTOR_SLOTS_ACTORS), ACTOR);
  EXPECT_EQ(psp_load_u8(RECORD + 52), 0u);
  // The record's values.
  EXPECT_EQ(psp_load_u16(ACTOR + 1198), 0x202u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1196), 0x4444u);
  EXPECT_EQ(psp_load_u16(ACTOR + 666), 33u);  // the kind is not shared: the current area
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(ACTOR + 1172 + 4 * i), 100u + i);
  EXPECT_EQ(psp_load_u8(ACTOR + 1170), 0x66u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(ACTOR + 512 + 4 * i), 1.0f + i);
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0xABCDu);
  EXPECT_EQ(psp_load_u16(ACTOR + 628), 150u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1523), 0x34u);
  EXPECT_EQ(psp_load_u16(ACTOR + 740), 500u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1526), 0x03u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1524), 7u);
  // A second actor follows the first in the list and takes the next slot.
  next_actor = OTHER;
  psp_store_u16(RECORD + 50, 0xFFFF);
  own_hit_points = 321;
  EXPECT_EQ(create(), OTHER);
  EXPECT_EQ(psp_load_u32(ACTOR + 452), OTHER);
  EXPECT_EQ(psp_load_u32(OTHER + 456), ACTOR);
  EXPECT_EQ(psp_load_u32(WORLD + 0x80034), ACTOR);
  EXPECT_EQ(psp_load_u32(WORLD + 0x80070), OTHER);
  EXPECT_EQ(psp_load_u32(WORLD + 0x800A0), 2u);
  EXPECT_EQ(psp_load_u8(RECORD + 52), 1u);
  EXPECT_EQ(psp_load_u16(OTHER + 740), 321u);  // -1 keeps the actor's own hit points
  EXPECT_EQ(psp_load_u16(RECORD + 50), 321u);  // and writes them back
}

TEST_F(ActorCreateTest, NoFactoryOrNoSlot) {
  psp_store_u16(RECORD, 95);
  psp_store_u8(RECORD + 52, 0x5A);
  EXPECT_EQ(create(), 0u);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(psp_load_u8(RECORD + 52), 0x5Au);
  EXPECT_EQ(psp_load_u32(WORLD + 0x800A0), 0u);
  // The heap full: the factory case gives 0.
  psp_store_u16(RECORD, KIND);
  next_actor = 0;
  EXPECT_EQ(create(), 0u);
  EXPECT_EQ(psp_load_u32(WORLD + 0x80034), 0u);
  // Every slot taken: the actor is still made, with slot -1.
  next_actor = ACTOR;
  for (u32 i = 0; i < 20; ++i) psp_store_u32(CONTEXT + TASK_ACTOR_SLOTS_ACTORS + 4 * i, 0x100 + i);
  EXPECT_EQ(create(), ACTOR);
  EXPECT_EQ(psp_load_u16(ACTOR + 486), 0xFFFFu);
  EXPECT_EQ(psp_load_u8(RECORD + 52), 0xFFu);
  EXPECT_EQ(psp_load_u16(ACTOR + 628), 150u);
}

TEST_F(ActorCreateTest, SharedKindKeepsTheRecordsArea) {
  psp_store_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_FLAGS, 0x5);
  psp_store_u16(RECORD + 50, 0);
  create();
  EXPECT_EQ(psp_load_u16(ACTOR + 666), 77u);
  EXPECT_EQ(psp_load_u16(ACTOR + 740), 0u);  // 0 is a value, not "keep"
}

TEST_F(ActorCreateTest, AtAPositionBuildsTheDefaultRecord) {
  constexpr u32 POINT = 0x08B90000;
  for (u32 i = 0; i < 3; ++i) psp_store_float(POINT + 4 * i, 10.0f * (i + 1));
  own_hit_points = 444;
  reg(R_A0) = 0xDEAD;
  reg(R_A1) = 0x100 | KIND;
  reg(R_A2) = POINT;
  reg(R_A3) = 0x8000;
  run(gt::task_create_actor_at::address);
  EXPECT_EQ(reg(R_V0), ACTOR);
  EXPECT_EQ(psp_load_u8(ACTOR + 488), KIND);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(ACTOR + 512 + 4 * i), 10.0f * (i + 1));
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x8000u);
  EXPECT_EQ(psp_load_u16(ACTOR + 628), 100u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1196), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(ACTOR + 1198), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1172), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 740), 444u);
}

// Called on its own, as any caller may: the record's values land and the caller's s0/s1 (which
// call() checks) come back.
TEST_F(ActorCreateTest, RecordAppliedOnItsOwn) {
  psp_store_u32(ACTOR, ACTOR_CLASS_01_TABLE);
  psp_store_u8(ACTOR + 488, KIND);
  reg(R_A0) = CONTEXT;
  reg(R_A1) = ACTOR;
  reg(R_A2) = RECORD;
  run(gt::actor_apply_spawn_record::address);
  EXPECT_EQ(trace, (Trace{"vt_record_applied " + n(ACTOR), "size_percent " + n(ACTOR)}));
  EXPECT_EQ(psp_load_u16(ACTOR + 1198), 0x202u);
  EXPECT_EQ(psp_load_u16(ACTOR + 740), 500u);
}

TEST_F(ActorCreateTest, TwoPhasesForTheSpawnGroups) {
  reg(R_A0) = CONTEXT;
  reg(R_A1) = 0x300 | KIND;
  run(gt::task_create_actor_of_kind::address);
  EXPECT_EQ(reg(R_V0), ACTOR);
  EXPECT_EQ(trace, Trace{"vector_1020 " + n(ACTOR)});
  EXPECT_EQ(psp_load_u8(ACTOR + 488), KIND);
  EXPECT_EQ(psp_load_u32(WORLD + 0x80034), ACTOR);
  EXPECT_EQ(psp_load_u16(ACTOR + 486), 0u);  // no slot yet
  trace.clear();
  psp_store_u32(CONTEXT + TASK_ACTOR_SLOTS_ACTORS, 0x100);  // slot 0 taken
  // What the actor's earlier life left: the reset's own set-up clears and relinks it.
  pattern_fill(ACTOR + GAME_ACTOR_PART_HALVES, 32);
  psp_store_u8(ACTOR + GAME_ACTOR_SERIAL_RING_NEXT, 0x5A);
  psp_store_u32(ACTOR + GAME_ACTOR_WORLD_LIST, 9);
  reg(R_A0) = CONTEXT;
  reg(R_A1) = ACTOR;
  run(gt::task_actor_reset_from_record::address);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_PART_HALVES + 2 * i), 0u) << i;
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SERIAL_RING_NEXT), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_WORLD_LIST), 3u);
  Trace want = setup_calls(ACTOR);
  want.insert(want.end(), {"record_of_slot " + n(0) + " 1", "vt_record_applied " + n(ACTOR), "size_percent " + n(ACTOR),
                           "sound_bank " + n(0) + " " + n(KIND), "size_class " + n(ACTOR), "frame_begin " + n(ACTOR)});
  EXPECT_EQ(trace, want);
  EXPECT_EQ(psp_load_u16(ACTOR + 486), 1u);
  EXPECT_EQ(psp_load_u8(RECORD + 52), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + 628), 150u);
  EXPECT_EQ(psp_load_u32(ACTOR + 4) & 4, 4u);
  EXPECT_EQ(psp_load_u32(WORLD + 0x800A0), 1u);  // not linked again
  // A kind without a factory.
  reg(R_A1) = 200;
  run(gt::task_create_actor_of_kind::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
