// The shadow class: spawner, setup, running state, queueing, destructor and the slot draw.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game/game_sub/managed_objects/shadow_object.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the ground shadow class's guest routines against hand-built guest memory and checks what
// they leave behind. The base fixture lays out one object, its owner and the globals at fixed
// addresses, and replaces the called routines with fakes that check arguments and hand back
// recognisable values. Two derived fixtures build on it: one gives the object slots for the
// running state, the other records matrices and model calls for the slot draw. A case normally
// pokes fields, loads the argument registers, runs one routine by address and reads memory back.
// Tables of cases share one object, so each pass must reset the fields it depends on.
constexpr u32 OBJECT = 0x08D00000;
constexpr u32 OLD_TAIL = 0x08D00400;
constexpr u32 OWNER = 0x08D10000;
constexpr u32 OWNER_VTABLE = 0x08D18000;
constexpr u32 GAME_STATE = 0x08D20000;
// Slots lie 48 bytes apart from here. The tests use the flag word at +4, the position at +16, the
// index byte at +32 and the owning object at +36.
constexpr u32 SLOTS = 0x08D30000;
constexpr u32 JOINT = 0x08D40000;
constexpr u32 RENDER_SYSTEM = 0x08D50000;
constexpr u32 COLLISION_MAP = 0x08D60000;
constexpr u32 GE_LIST = 0x08D70000;
constexpr u32 AREA_MANAGER = 0x08D80000;
constexpr u32 AREA = 0x08D80100;
constexpr u32 OBJECT_VTABLE = 0x08D90000;
constexpr u32 START_HOOK = 0x08D90100;
constexpr u32 OWNER_ALPHA = 0x08D90200;
constexpr u32 OWNER_SIZES = 0x08D90300;

// Holds the common memory layout and fakes. The public knobs (factory_result, joint_y, floor,
// in_area) are read when a fake is called, so a test can change them after SetUp and between runs.
class ShadowTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x089CBFFC, RENDER_SYSTEM);
    psp_store_u32(0x09D1A060, COLLISION_MAP);
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER, AREA);
    psp_store_u32(OBJECT + 0, OBJECT_VTABLE);
    // Setup reaches its start hook through this table entry at +32, and the fake there can be
    // counted. A test that clears the object's first word loses this link.
    psp_store_u32(OBJECT_VTABLE + 32, START_HOOK);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(OBJECT + 44, 0x08DA0000);  // model handle
    psp_store_u32(OBJECT + 48, 0x08DB0000);  // draw record
    psp_store_u32(OWNER, OWNER_VTABLE);
    psp_store_u32(OWNER_VTABLE + 48, OWNER_ALPHA);
    psp_store_u32(OWNER_VTABLE + 52, OWNER_SIZES);
    // Keeps the two values passed after the manager, so a test can tell which model was asked for.
    // Setting factory_result to 0 plays a failed allocation.
    fake_fn(gs::new_managed_class01::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      factory_args = {reg(R_A1), reg(R_A2)};
      reg(R_V0) = factory_result;
    });
    fake_fn(gs::managed_slot_set_owner::address, [] { psp_store_u32(guest_regs.r[R_A0] + 36, guest_regs.r[R_A1]); });
    fake_fn(START_HOOK, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
    // Writes 100, 101, 102 as the position. The y of 101 differs from the owner's shadow height of
    // -7.5, so a result of -7.5 proves that y was replaced after the joint was read.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      joints.push_back(reg(R_A2));
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_A1) + 4 * i, 100.0f + static_cast<f32>(i));
    });
    // Puts the joint number into the result: joint 5 yields x 5 and z -5, with y from joint_y. A
    // position found later therefore names the joint it came from. All calls share one block at
    // JOINT, so a later call overwrites the earlier result.
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      joints.push_back(reg(R_A1));
      const f32 n = static_cast<f32>(reg(R_A1));
      psp_store_float(JOINT + 48, n);
      psp_store_float(JOINT + 52, joint_y);
      psp_store_float(JOINT + 56, -n);
      reg(R_V0) = JOINT;
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = in_area; });
    // Compares x and z with the joint fetched last, so the joint must be read before its floor is
    // asked for. Only y may differ, because the caller may lower the starting point. The height
    // goes back in f0, as a guest float result.
    fake_fn(gs::collision_floor_height_below::address, [this] {
      EXPECT_EQ(reg(R_A0), COLLISION_MAP);
      EXPECT_EQ(psp_load_float(reg(R_A1)), psp_load_float(JOINT + 48));  // under the joint
      EXPECT_EQ(psp_load_float(reg(R_A1) + 8), psp_load_float(JOINT + 56));
      floor_queries.push_back(psp_load_float(reg(R_A1) + 4));
      guest_regs.f[0] = floor;
    });
    // The five state constants get different first words, so the word found in an object after a
    // run tells which constant was copied into it.
    put_handler(0x09CE5508, 0x55080000);
    put_handler(0x09CE5518, 0x55180000);
    put_handler(0x09CE5528, 0x55280000);
    put_handler(0x09CE5538, 0x55380000);
    put_handler(0x09CE5548, 0x55480000);
    // Fills the list of five joints for the floor variant with 20 to 24, numbers that cannot be
    // confused with the fixed joints 2, 5, 8 and 10 used by other variants.
    for (u32 i = 0; i < 5; ++i) psp_store_u16(0x09CE54E0 + 2 * i, 20 + i);
    // The owner's shadow height, negative so that it stands apart from the fake joint and floor
    // heights.
    psp_store_float(OWNER + 716, -7.5f);
  }
  // Collects the words between the start of the list and the current write pointer. It is only
  // meaningful if that pointer was set back to GE_LIST before the run.
  std::vector<u32> GE_words() const {
    std::vector<u32> w;
    for (u32 a = GE_LIST; a < psp_load_u32(0x089CC000); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }

  std::array<u32, 2> factory_args{};
  u32 factory_result = OBJECT;
  std::vector<u32> joints;
  std::vector<f32> floor_queries;
  f32 joint_y = 40.0f;
  f32 floor = 30.0f;
  u32 in_area = 1;
};

// Bit 0x04 of the word at +72 records slot table A, so the expected value is 0x05 for A and 0x01
// otherwise. Variant 1 with life 0 is the one combination left unplaced: no joint is read and byte
// +64 stays 0.
TEST_F(ShadowTest, SpawnerChoosesTablesAndSlotTableByVariantAndOwner) {
  struct Case {
    u32 variant, kind, life, state_flags;
    std::array<u32, 2> factory;
    bool table_a, placed;
  };
  const Case CASES[] = {
      {0x100, 5, 1, 0, {0, 0}, false, true},  // only the low byte of the variant counts
      {4, 33, 1, 0, {33, 1}, false, true},     // the kind chooses the model
      {0, 12, 1, 0, {0, 0}, true, true},       // kind 12: slot table A
      {1, 5, 0, 0, {0, 0}, true, false},       // variant 1, life 0, GameState bit clear
      {1, 12, 0, 1, {0, 0}, false, false},     // ... bit set: table B, even for kind 12
      {1, 5, 2, 0, {0, 0}, false, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant * 1000 + c.kind * 10 + c.life);
    joints.clear();
    // Clears all 96 bytes, including the owner link the fixture stored, so the owner, variant and
    // flags checked below must have been written by this run and not by the case before.
    for (u32 a = OBJECT; a < OBJECT + 96; a += 4) psp_store_u32(a, 0);
    psp_store_u32(OLD_TAIL + 8, 0);
    // Starts from a list with one known tail and a count of 4. Appending must link both ways, move
    // the tail to the new object and raise the count to 5.
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, OLD_TAIL);
    psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 4);
    psp_store_u8(OWNER + 488, c.kind);
    psp_store_u8(OWNER + 489, c.life);
    psp_store_u16(OWNER + 486, 0x0203);
    psp_store_u32(GAME_STATE + 0x6AF14, c.state_flags);
    reg(R_A0) = OWNER;
    reg(R_A1) = c.variant;
    run(gs::spawn_class01_on_entity::address);
    EXPECT_EQ(factory_args, c.factory);
    EXPECT_EQ(psp_load_u32(OBJECT + 12), OWNER);
    EXPECT_EQ(psp_load_u8(OBJECT + 36), c.variant & 0xFF);
    EXPECT_EQ(psp_load_u32(OBJECT + 72), c.table_a ? 0x05u : 0x01u);
    EXPECT_EQ(psp_load_u32(OBJECT + 4), OLD_TAIL);
    EXPECT_EQ(psp_load_u32(OLD_TAIL + 8), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 5u);
    if (c.placed) {
      EXPECT_EQ(joints, std::vector<u32>{10});
      EXPECT_EQ(psp_load_u8(OBJECT + 64), 0x03u);
      EXPECT_EQ(psp_load_float(OBJECT + 16), 100.0f);
      EXPECT_EQ(psp_load_float(OBJECT + 20), -7.5f);  // the owner's shadow height
    } else {
      EXPECT_TRUE(joints.empty());
      EXPECT_EQ(psp_load_u8(OBJECT + 64), 0u);
    }
  }
}

// Two early exits: a null owner must stop before the factory is called, and a null object from the
// factory must leave the manager's tail and count untouched.
TEST_F(ShadowTest, SpawnerWithoutOwnerOrObjectCreatesNothing) {
  reg(R_A0) = 0;
  run(gs::spawn_class01_on_entity::address);
  EXPECT_EQ(calls(gs::new_managed_class01::address), 0u);
  factory_result = 0;
  reg(R_A0) = OWNER;
  reg(R_A1) = 0;
  run(gs::spawn_class01_on_entity::address);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 0u);
}

// The end bit 0x02 is looked at before any slot is requested. When the request yields 0, bit 0x10
// is dropped and the rest kept, so 0x11 becomes 0x01, and the handler depends on the variant:
// 0x5518 for variant 2, 0x5528 for variant 3.
TEST_F(ShadowTest, SetupTakesTheVariantsSlotsOrEnds) {
  struct Case {
    u32 variant, flags, slot_result;
    std::vector<SlotRequest> requests;
    u32 handler, count, flags_after;
  };
  const Case CASES[] = {
      {0, 0x13, SLOTS, {}, 0x55080000, 0, 0x13},                  // end requested first
      {2, 0x11, SLOTS, {{5, 1, 0}}, 0x55380000, 5, 0x11},
      {2, 0x10, 0, {{5, 1, 0}}, 0x55180000, 0, 0x00},  // no bit but 0x10 cleared
      {0, 0x15, SLOTS, {{1, 1, 1}}, 0x55380000, 1, 0x15},          // bit 0x04: table A
      {3, 0x11, 0, {{1, 1, 0}}, 0x55280000, 0, 0x01},
  };
  // Every state is tested from its copy at +16 of the set-up's frame.
  fake_fn(game::eboot::member_pointer_is_set::address, [this] {
    EXPECT_EQ(reg(R_A0), reg(R_SP) + 16);
    const u32 p = reg(R_A0);
    // A state constant is three words long and counts as null only when all three are zero, so the
    // fake joins them before testing.
    reg(R_V0) = (psp_load_u32(p) | psp_load_u32(p + 4) | psp_load_u32(p + 8)) != 0 ? 1 : 0;
  });
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant * 100 + c.flags);
    call_log.clear();
    slot_result = c.slot_result;
    for (u32 a = SLOTS; a < SLOTS + 5 * 48; a += 4) psp_store_u32(a, 0);
    psp_store_u8(OBJECT + 36, c.variant);
    psp_store_u8(OBJECT + 65, 0);
    // A marker for the slot pointer. Where slots were requested it must be replaced by the result,
    // even when that result is 0.
    psp_store_u32(OBJECT + 68, 0xEEEEEEEE);
    psp_store_u32(OBJECT + 72, c.flags);
    put_handler(OBJECT + 76, 0);
    // The hook count is taken before the run and subtracted afterwards. The hook must run once
    // when slots were obtained and not at all when setup ends or fails.
    const u32 hooks = calls(START_HOOK);
    reg(R_A0) = OBJECT;
    run(gs::class01_setup::address);
    ASSERT_EQ(slot_requests().size(), c.requests.size());
    for (u32 i = 0; i < c.requests.size(); ++i) {
      EXPECT_EQ(slot_requests()[i].count, c.requests[i].count);
      EXPECT_EQ(slot_requests()[i].tag, c.requests[i].tag);
      EXPECT_EQ(slot_requests()[i].table, c.requests[i].table);
    }
    EXPECT_EQ(state_word(OBJECT, 0), c.handler);
    EXPECT_EQ(psp_load_u8(OBJECT + 65), c.count);
    EXPECT_EQ(psp_load_u32(OBJECT + 72), c.flags_after);
    EXPECT_EQ(calls(START_HOOK) - hooks, c.count != 0 ? 1u : 0u);
    if (!c.requests.empty()) {
      EXPECT_EQ(psp_load_u32(OBJECT + 68), c.slot_result);
    }
    // Each obtained slot must point back to the object. With five slots each also carries its own
    // number at +32, which the floor variant's draw later uses to pick a scale.
    for (u32 i = 0; i < c.count; ++i) {
      EXPECT_EQ(psp_load_u32(SLOTS + 48 * i + 36), OBJECT);
      if (c.count == 5) {
        EXPECT_EQ(psp_load_u8(SLOTS + 48 * i + 32), i);
      }
    }
  }
}

// A null running constant must not overwrite the handler already stored at +76. The slot is still
// taken, so the count at +65 becomes 1.
TEST_F(ShadowTest, SetupKeepsTheHandlerWhenTheRunningConstantIsNull) {
  put_handler(0x09CE5538, 0);
  put_handler(OBJECT + 76, 0x77770000);
  slot_result = SLOTS;
  psp_store_u32(OBJECT + 72, 1);
  reg(R_A0) = OBJECT;
  run(gs::class01_setup::address);
  EXPECT_EQ(state_word(OBJECT, 0), 0x77770000u);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 1u);
}

// Starts from an object that has finished setup: slot pointer stored, bit 0x01 set and the owner
// alive. Tests then choose the variant and slot count with hold().
class ShadowUpdateTest : public ShadowTest {
 protected:
  void SetUp() override {
    ShadowTest::SetUp();
    psp_store_u32(OBJECT + 68, SLOTS);
    psp_store_u32(OBJECT + 72, 0x01);
    psp_store_u8(OWNER + 489, 1);
  }
  // Gives each slot flags of 3, which leaves the hidden bit 4 clear. A slot found hidden after the
  // run was therefore hidden by the update itself.
  void hold(u32 variant, u32 count) {
    psp_store_u8(OBJECT + 36, variant);
    psp_store_u8(OBJECT + 65, count);
    for (u32 i = 0; i < count; ++i) psp_store_u32(SLOTS + 48 * i + 4, 3);
  }
  bool hidden(u32 i) const { return (psp_load_u32(SLOTS + 48 * i + 4) & 4) != 0; }
};

// Flags 0x13 become 0x03: the drawn mark 0x10 goes while the end bit 0x02 stays. The area check is
// not reached, so the end request is handled before the owner is examined.
TEST_F(ShadowUpdateTest, EndRequestStopsDrawingAndSwitches) {
  hold(0, 1);
  psp_store_u32(OBJECT + 72, 0x13);
  reg(R_A0) = OBJECT;
  run(gs::class01_update::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x03u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x55480000u);
  EXPECT_EQ(calls(eb::actor_id666_matches_record::address), 0u);
}

TEST_F(ShadowUpdateTest, OwnerNotToBeShadowedLeavesEverySlotHidden) {
  struct Case {
    u32 owner_flags, area, byte630, life, player, local, byte1380;
  };
  // Each row gives one reason to hide: owner flag 4, the area check failing, byte +630 set, or a
  // dead local player with byte +1380 set. An area result of 0x100 counts as false because only
  // its low byte matters.
  const Case CASES[] = {
      {4, 1, 0, 1, 0, 0, 0}, {0, 0x100, 0, 1, 0, 0, 0}, {0, 1, 1, 1, 0, 0, 0}, {0, 1, 0, 0, 2, 2, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.owner_flags + c.area + c.byte630 * 3 + c.life * 5);
    hold(0, 1);
    psp_store_u32(OWNER + 4, c.owner_flags);
    in_area = c.area;
    psp_store_u8(OWNER + 630, c.byte630);
    psp_store_u8(OWNER + 489, c.life);
    psp_store_u16(OWNER + 486, c.player);
    psp_store_u8(GAME_STATE + 40, c.local);
    psp_store_u8(OWNER + 1380, c.byte1380);
    reg(R_A0) = OBJECT;
    run(gs::class01_update::address);
    EXPECT_TRUE(hidden(0));
    EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u);  // still drawn-marked and running
  }
}

// Life is 0 and the player number matches the local one, but byte +1380 is 0. Two of the three
// conditions are not enough, so the shadow stays visible.
TEST_F(ShadowUpdateTest, LocalPlayerShadowNeedsAllThreeConditionsToHide) {
  hold(0, 1);
  psp_store_u8(OWNER + 489, 0);
  psp_store_u16(OWNER + 486, 2);
  psp_store_u8(GAME_STATE + 40, 2);
  psp_store_u8(OWNER + 1380, 0);
  reg(R_A0) = OBJECT;
  run(gs::class01_update::address);
  EXPECT_FALSE(hidden(0));
}

TEST_F(ShadowUpdateTest, JointShadowsFollowJointTwoAtTheShadowHeight) {
  hold(0, 1);
  // The position copy takes four words, +16 to +31, and must stop there: the next word holds the
  // slot's index.
  psp_store_u32(SLOTS + 32, 0x5A5A5A00);  // the slot's index word: past the position, left alone
  reg(R_A0) = OBJECT;
  run(gs::class01_update::address);
  EXPECT_EQ(psp_load_u32(SLOTS + 32), 0x5A5A5A00u);
  EXPECT_EQ(psp_load_u32(SLOTS + 28), psp_load_u32(OBJECT + 28));
  EXPECT_EQ(joints, std::vector<u32>{2});
  EXPECT_FALSE(hidden(0));
  EXPECT_EQ(psp_load_float(SLOTS + 16), 100.0f);
  EXPECT_EQ(psp_load_float(SLOTS + 20), -7.5f);
  EXPECT_EQ(psp_load_float(SLOTS + 24), 102.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 20), -7.5f);
}

// The x of 10 and z of -10 can only come from the joint block, since the position fake writes 100
// and 102. The y is again the owner's shadow height.
TEST_F(ShadowUpdateTest, TurnedShadowTakesXAndZOfJointTen) {
  hold(1, 1);
  reg(R_A0) = OBJECT;
  run(gs::class01_update::address);
  EXPECT_EQ(joints, (std::vector<u32>{10, 10}));
  EXPECT_EQ(psp_load_float(SLOTS + 16), 10.0f);
  EXPECT_EQ(psp_load_float(SLOTS + 20), -7.5f);
  EXPECT_EQ(psp_load_float(SLOTS + 24), -10.0f);
  EXPECT_FALSE(hidden(0));
}

TEST_F(ShadowUpdateTest, FloorShadowsShowOnlyJointsHighEnoughAboveTheFloor) {
  struct Case {
    f32 joint_y, floor;
    bool shown;
  };
  // The joint must be at least 8 above the floor: with the floor at 30, height 38 is shown and
  // 37.9 is hidden. A NaN floor fails the comparison and leaves the slot shown.
  const Case CASES[] = {{40.0f, 30.0f, true}, {38.0f, 30.0f, true}, {37.9f, 30.0f, false}, {1.0f, NAN, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.joint_y);
    hold(2, 5);
    joints.clear();
    joint_y = c.joint_y;
    floor = c.floor;
    reg(R_A0) = OBJECT;
    run(gs::class01_update::address);
    EXPECT_EQ(joints, (std::vector<u32>{20, 21, 22, 23, 24}));
    for (u32 i = 0; i < 5; ++i) {
      EXPECT_EQ(hidden(i), !c.shown);
      // The x position is written for hidden slots too. The height is checked only for shown ones,
      // at 5 above the floor, and skipped for NaN, which never equals itself.
      EXPECT_EQ(psp_load_float(SLOTS + 48 * i + 16), static_cast<f32>(20 + i));
      if (c.shown && !std::isnan(c.floor)) {
        EXPECT_EQ(psp_load_float(SLOTS + 48 * i + 20), c.floor + 5.0f);
      }
    }
  }
}

// Flags 3, 7 and 3 differ only in bit 4, so the middle slot must be skipped without ending the
// loop. Each entry passes the slot and a pointer to its position at +16.
TEST_F(ShadowTest, DrawQueuesOnlyShownSlotsInLayerSix) {
  std::vector<u32> queued;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
    EXPECT_EQ(reg(R_A1), 6u);
    EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
    EXPECT_EQ(reg(R_T0), 0u);
    queued.push_back(reg(R_A2));
  });
  psp_store_u8(OBJECT + 65, 3);
  psp_store_u32(OBJECT + 68, SLOTS);
  psp_store_u32(SLOTS + 4, 3);
  psp_store_u32(SLOTS + 48 + 4, 7);
  psp_store_u32(SLOTS + 96 + 4, 3);
  reg(R_A0) = OBJECT;
  run(gs::class01_draw::address);
  EXPECT_EQ(queued, (std::vector<u32>{SLOTS, SLOTS + 96}));
}

// managed_object_delete is empty (the walk frees the memory), so only the table and the base
// destructor's call can be seen.
TEST_F(ShadowTest, DestructorRestoresTheTableAndRunsTheBaseDestructor) {
  // The table is checked inside the fake, which proves it was restored before the base destructor
  // ran. The base receives 0 whatever flag the caller passed.
  fake_fn(gs::managed_object_destruct::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], OBJECT);
    EXPECT_EQ(guest_regs.r[R_A1], 0u);
    EXPECT_EQ(psp_load_u32(OBJECT), SHADOW_VTABLE);
  });
  for (const u32 flag : {1u, 0u, 0xFFFFu}) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = flag;
    run(gs::class01_destruct::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
  }
  EXPECT_EQ(calls(gs::managed_object_destruct::address), 3u);
  // A null object returns null and does not reach the base destructor, so the call count stays at
  // 3.
  reg(R_A0) = 0;
  run(gs::class01_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(gs::managed_object_destruct::address), 3u);
}

// Records one Draw per matrix load. The alpha and draw fakes fill in the last record, so the code
// under test must load the matrix first; otherwise back() would be used on an empty vector.
class ShadowDrawTest : public ShadowTest {
 protected:
  struct Draw {
    std::array<f32, 16> matrix;
    u32 group, alpha;
  };
  void SetUp() override {
    ShadowTest::SetUp();
    // The extra bit above the low byte shows that the alpha is cut to 8 bits before it is set:
    // 0x1C8 must arrive as 0xC8.
    fake_fn(OWNER_ALPHA, [] { guest_regs.r[R_V0] = 0x1C8; });  // low byte 0xC8
    fake_fn(OWNER_SIZES, [] {
      psp_store_float(guest_regs.r[R_A1], 6.0f);
      psp_store_float(guest_regs.r[R_A2], 9.0f);
    });
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x08DA0000u + 16);
      Draw d{};
      // The matrix is copied out during the call, so each pass keeps its own values even if the
      // guest memory is written again for the next one.
      for (u32 i = 0; i < 16; ++i) d.matrix[i] = psp_load_float(reg(R_A0) + 4 * i);
      draws.push_back(d);
    });
    fake_fn(eb::model_part_alpha_set::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08DA0000u);
      draws.back().alpha = reg(R_A2);
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08DA0000u);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0x08DB0000u);
      draws.back().group = reg(R_A3);
    });
    fake_fn(eb::model_part_color2_set::address, [this] {
      colours.push_back({reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
    });
    fake_fn(eb::object_action0_in_17_27_58::address, [this] { reg(R_V0) = in_action_set; });
    psp_store_float(OBJECT + 16, 1.0f);
    psp_store_float(OBJECT + 20, 2.0f);
    psp_store_float(OBJECT + 24, 3.0f);
  }
  // Rewinds the list pointer so GE_words() sees this draw alone. The same four words are expected
  // for each variant tested, even for variant 5, which draws no model.
  void draw(u32 variant, u32 slot = SLOTS) {
    psp_store_u32(0x089CC000, GE_LIST);
    draws.clear();
    psp_store_u8(OBJECT + 36, variant);
    reg(R_A0) = OBJECT;
    reg(R_A1) = slot;
    run(gs::class01_draw_element::address);
    EXPECT_EQ(GE_words(), (std::vector<u32>{0xDBFF0006, 0xE7000001, 0xE7000000, 0xDBFF8007}));
  }
  // Expected matrix for an unrotated shadow: scales on the diagonal and the translation in
  // elements 12 to 14.
  static std::array<f32, 16> placed(f32 sx, f32 sy, f32 sz, f32 x, f32 y, f32 z) {
    return {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, x, y, z, 1};
  }
  std::vector<Draw> draws;
  std::vector<std::array<u32, 4>> colours;
  u32 in_action_set = 0;
};

// The slot's own position is not set here, so x 1 and z 3 show that these variants are placed from
// the object's position. The vertical scale stays 1.
TEST_F(ShadowDrawTest, JointVariantsDrawAThirdOfTheSizesThreeAbove) {
  for (const u32 variant : {0u, 3u}) {
    SCOPED_TRACE(variant);
    draw(variant);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].matrix, placed(2.0f, 1.0f, 3.0f, 1.0f, 5.0f, 3.0f));  // 6 / 3, 9 / 3, y 2 + 3
    EXPECT_EQ(draws[0].group, 50u);
    EXPECT_EQ(draws[0].alpha, 0xC8u);
  }
}

TEST_F(ShadowDrawTest, FloorVariantScalesBySlotIndexAtTheSlot) {
  psp_store_float(0x09CE54F0 + 4 * 3, 0.75f);
  // Slot 1 carries index 3, so the scale of 0.75 must be looked up through the stored byte and not
  // through the slot's place in the array. The y of 12 is used as it is, without the lift of 3.
  psp_store_u8(SLOTS + 48 + 32, 3);
  psp_store_float(SLOTS + 48 + 16, 11.0f);
  psp_store_float(SLOTS + 48 + 20, 12.0f);
  psp_store_float(SLOTS + 48 + 24, 13.0f);
  draw(2, SLOTS + 48);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].matrix, placed(0.75f, 0.75f, 0.75f, 11.0f, 12.0f, 13.0f));
  EXPECT_EQ(draws[0].group, 50u);
}

// Uses the sizes 6 and 9 undivided, but keeps the lift of 3 above the object's y of 2.
TEST_F(ShadowDrawTest, KindVariantDrawsPartThreeWhiteAtFullSize) {
  draw(4);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].matrix, placed(6.0f, 1.0f, 9.0f, 1.0f, 5.0f, 3.0f));
  EXPECT_EQ(draws[0].group, 3u);
  EXPECT_EQ(colours, (std::vector<std::array<u32, 4>>{{3, 255, 255, 255}}));
}

// The owner's alpha and sizes are fetched before the variant is examined, so both calls happen
// once even though nothing is drawn.
TEST_F(ShadowDrawTest, OtherVariantsDrawNothingButAskTheOwner) {
  draw(5);
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(calls(OWNER_ALPHA), 1u);
  EXPECT_EQ(calls(OWNER_SIZES), 1u);
}

TEST_F(ShadowDrawTest, TurnedVariantDrawsTwoPassesAtJointsFiveAndEight) {
  struct Case {
    u32 life, action;
    f32 floor;
    f32 y;  // the pass's height + 4 for joint y 40
  };
  const Case CASES[] = {
      {1, 0, 0.0f, 32.0f},   // 40 - 12 + 4
      {0, 0, 0.0f, -3.5f},   // the shadow height -7.5 + 4
      {0, 1, 20.0f, 24.0f},  // the floor under 40 - 13 is lower: 20 + 4
      {0, 1, 30.0f, 31.0f},  // ... else 27 + 4
      {0, 1, NAN, NAN},      // unordered takes the floor
  };
  // The owner stands exactly at the area point: theta 0, a quarter turn.
  psp_store_float(OWNER + 512, 4.0f);
  psp_store_float(OWNER + 520, 5.0f);
  psp_store_float(AREA + 932, 4.0f);
  psp_store_float(AREA + 940, 5.0f);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.life * 10 + c.action);
    joints.clear();
    psp_store_u8(OWNER + 489, c.life);
    in_action_set = c.action;
    floor = c.floor;
    draw(1);
    EXPECT_EQ(joints, (std::vector<u32>{5, 8}));
    ASSERT_EQ(draws.size(), 2u);
    // Pass 0 belongs to joint 5 and pass 1 to joint 8, so x and z expose a swapped order or a
    // joint used twice.
    for (u32 p = 0; p < 2; ++p) {
      const auto& m = draws[p].matrix;
      EXPECT_EQ(draws[p].group, 51u);
      EXPECT_NEAR(m[0], 0.0f, 1e-6f);  // cos of a quarter turn
      EXPECT_NEAR(m[2], -1.0f, 1e-6f);
      EXPECT_NEAR(m[8], 1.0f, 1e-6f);
      EXPECT_EQ(m[12], p == 0 ? 5.0f : 8.0f);
      EXPECT_EQ(m[14], p == 0 ? -5.0f : -8.0f);
      if (std::isnan(c.y)) {
        EXPECT_TRUE(std::isnan(m[13]));  // and the identity S spreads it: 0 x NaN
        EXPECT_TRUE(std::isnan(m[5]));
      } else {
        EXPECT_EQ(m[5], 1.0f);
        EXPECT_EQ(m[13], c.y);
      }
    }
  }
}

// Takes theta as atan2(-d.z, d.x) and adds a quarter turn. An owner at +x gives a quarter turn in
// all, one at -z gives a half turn, so the cosine goes from 0 to -1.
TEST_F(ShadowDrawTest, TurnedVariantFacesAwayFromTheAreaPoint) {
  psp_store_u8(OWNER + 489, 1);
  psp_store_float(OWNER + 512, 10.0f);  // d = (+x): theta 0 -> quarter turn
  psp_store_float(AREA + 932, 0.0f);
  psp_store_float(OWNER + 520, 0.0f);
  draw(1);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_NEAR(draws[0].matrix[2], -1.0f, 1e-6f);
  psp_store_float(OWNER + 512, 0.0f);
  psp_store_float(OWNER + 520, -10.0f);  // -d.z > 0: theta a quarter turn, phi a half turn
  draw(1);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_NEAR(draws[0].matrix[0], -1.0f, 1e-5f);
  EXPECT_NEAR(draws[0].matrix[2], 0.0f, 1e-5f);
}

TEST_F(ShadowDrawTest, TurnedVariantNormalisesBothAxesOfTheDirection) {
  psp_store_u8(OWNER + 489, 1);
  psp_store_float(AREA + 932, 0.0f);
  psp_store_float(AREA + 940, 0.0f);
  psp_store_float(OWNER + 512, 4.0f);
  psp_store_float(OWNER + 520, -1.0f);  // theta = atan2(1, 4), not the 45 degrees of (1, -1)
  draw(1);
  ASSERT_EQ(draws.size(), 2u);
  const f32 theta = std::atan2(1.0f, 4.0f);
  // Repeats the conversion to a 16-bit angle, where 65536 is a full turn and 0x4000 a quarter.
  // Theta is about 0.245, which rounds to 2555; adding 16384 gives 18939, or about 1.816 radians.
  // The mask keeps the sum within one turn.
  const u32 b = (static_cast<u32>(theta * 65536.0f / 6.2831855f + 0.5f) + 0x4000) & 0xFFFF;
  const f32 phi = static_cast<f32>(b) / 65536.0f * 6.2831855f;
  // The tolerance of 1e-3 is wider than one step of the 16-bit angle, about 0.0001 radians, yet
  // far too narrow to accept a 45 degree direction.
  EXPECT_NEAR(draws[0].matrix[0], std::cos(phi), 1e-3f);
  EXPECT_NEAR(draws[0].matrix[2], -std::sin(phi), 1e-3f);
}

}  // namespace
