/*
 * Checks how spawn_task_object_38 builds a deployed object from its owner, when it makes none,
 * which kind sounds, and how construction and destruction treat the draw entries. The fixture
 * writes owner fields, category bytes and a joint position into guest memory, and puts fakes in
 * place of the area check, the joint lookup and the sound request. The tests load argument
 * registers, run the guest routine at its address and read the outcome back from memory. Spawned
 * objects stay in the manager's list for the rest of a test, so its count builds up from one spawn
 * to the next.
 */
#include "game/game_task/task_objects/deployed_object/deployed_object.h"
#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 OWNER = 0x08A40000;
constexpr u32 JOINT = 0x08A49000;
constexpr u32 SOUND_MANAGER = 0x08A4A000;
// One kind for each category byte that SetUp writes: 0xFF, 1 and 2, in this order.
constexpr u32 THROWN = 3, FUSED = 22, LAUNCHED = 7;

}  // namespace

class DeployedObjectTest : public TaskObjectsTest {
 protected:
  // What the faked area check returns. The factory looks at the low byte alone, so 0x100 counts as
  // a miss and 2 as a match.
  u32 area = 1;
  std::vector<std::array<u32, 9>> sounds;
  void SetUp() override {
    TaskObjectsTest::SetUp();
    fake_heap();
    psp_store_u8(DEPLOYED_CATEGORIES + THROWN, 0xFF);
    psp_store_u8(DEPLOYED_CATEGORIES + FUSED, 1);
    psp_store_u8(DEPLOYED_CATEGORIES + LAUNCHED, 2);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u16(OWNER + 486, 0x0104);
    psp_store_u8(OWNER + 489, 1);
    psp_store_u32(OWNER + 500, 0x00014000);
    psp_store_float(OWNER + 512, 10.0f);
    psp_store_float(OWNER + 516, 20.0f);
    psp_store_float(OWNER + 520, 30.0f);
    psp_store_u16(OWNER + 666, 12);
    psp_store_u16(OWNER + 802, 777);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 12);
    psp_store_float(JOINT + 48, 1.0f);
    psp_store_float(JOINT + 52, 2.0f);
    psp_store_float(JOINT + 56, 3.0f);
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = area; });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 18u);
      reg(R_V0) = JOINT;
    });
    fake_fn(eb::sound_effect_request_at::address, [this] {
      const u32 sp = reg(R_SP);
      // Eight register arguments, then the three stacked words joined by OR, so a single 0 in the
      // last place proves that all three were 0.
      sounds.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                        psp_load_u32(sp) | psp_load_u32(sp + 4) | psp_load_u32(sp + 8)});
    });
  }
  u32 spawn(u32 kind, u32 mode) {
    // Read before the run, because the fake heap hands out this address next. It names an object
    // only if the spawn really allocates.
    const u32 block = heap_next;
    call_log.clear();
    reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
    reg(R_A1) = OWNER;
    // The extra high bits in a2 and a3 show that kind and mode are taken as bytes: 0x303 must be
    // stored as kind 3, and 0x105 as 5.
    reg(R_A2) = 0x300 | kind;
    reg(R_A3) = 0x100 | mode;
    run(gt::spawn_task_object_38::address);
    return block;
  }
};

TEST_F(DeployedObjectTest, FactoryFillsTheObjectFromItsOwner) {
  for (u32 kind : {THROWN, FUSED, LAUNCHED}) {
    SCOPED_TRACE(kind);
    const u32 o = spawn(kind, 5);
    ASSERT_EQ(allocations(), std::vector<u32>{256});
    EXPECT_EQ(listed()[0], o);
    EXPECT_EQ(psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_TAIL), o);
    EXPECT_EQ(psp_load_u32(o), DEPLOYED_OBJECT_TABLE);
    EXPECT_EQ(psp_load_u8(o + TASK_OBJECT_CLASS_CODE), 3u);
    EXPECT_EQ(psp_load_u8(o + TASK_OBJECT_KIND), kind);
    EXPECT_EQ(psp_load_u8(o + TASK_OBJECT_STATE_BYTE3), 5u);
    EXPECT_EQ(psp_load_u8(o + TASK_OBJECT_OWNER_INDEX), 4u);
    EXPECT_EQ(psp_load_u8(o + TASK_OBJECT_OWNER_STATE), 1u);
    EXPECT_EQ(psp_load_u32(o + TASK_OBJECT_OWNER), OWNER);
    // The same owner word is kept twice: cut to 16 bits here (0x14000 becomes 0x4000) and whole as
    // the Y angle.
    EXPECT_EQ(psp_load_u16(o + TASK_OBJECT_OWNER_YAW), 0x4000u);
    EXPECT_EQ(psp_load_u32(o + TASK_OBJECT_ANGLE_Y), 0x00014000u);
    EXPECT_EQ(psp_load_u16(o + TASK_OBJECT_AREA_ID), 12u);
    EXPECT_EQ(psp_load_u16(o + TASK_OBJECT_SEED), 777u);
    EXPECT_EQ(psp_load_u8(o + TASK_OBJECT_HIT_TARGET_INDEX), 255u);  // constructed
    EXPECT_EQ(psp_load_u32(o + TASK_OBJECT_POSITION + 12), 0u);
    // Categories 1 and 2 start at the owner's own position, raised by 21. The thrown kind starts
    // at the position held in joint 18, at its offset 48.
    const bool charge = kind != THROWN;
    EXPECT_EQ(psp_load_u8(o + TASK_OBJECT_PERSISTENT), charge ? 1u : 0u);
    EXPECT_EQ(psp_load_float(o + TASK_OBJECT_POSITION), charge ? 10.0f : 1.0f);
    EXPECT_EQ(psp_load_float(o + TASK_OBJECT_POSITION + 4), charge ? 41.0f : 2.0f);  // 20 + 21
    EXPECT_EQ(psp_load_float(o + TASK_OBJECT_POSITION + 8), charge ? 30.0f : 3.0f);
  }
  EXPECT_EQ(count(), 3u);
  // Each joins at the head: the one before follows it and points back.
  const std::vector<u32> order = listed();
  ASSERT_EQ(order.size(), 3u);
  // The list runs from newest to oldest, so the last element is the object spawned first.
  const u32 first = order[2], second = order[1], third = order[0];
  EXPECT_EQ(psp_load_u32(third + TASK_OBJECT_NEXT), second);
  EXPECT_EQ(psp_load_u32(second + TASK_OBJECT_NEXT), first);
  EXPECT_EQ(psp_load_u32(first + TASK_OBJECT_PREV), second);
  EXPECT_EQ(psp_load_u32(second + TASK_OBJECT_PREV), third);
}

TEST_F(DeployedObjectTest, OnlyChargesAreMadeForAnOwnerOutsideTheArea) {
  area = 0x100;  // its low byte is 0
  spawn(THROWN, 0);
  EXPECT_TRUE(allocations().empty());
  spawn(LAUNCHED, 0);
  EXPECT_EQ(allocations(), std::vector<u32>{256});
  psp_store_u16(OWNER + 666, 13);  // kind 22 out of the current area: no sound
  // Still made although the area check misses, since kind 22 is not a thrown kind. The sound hangs
  // on a different comparison: the owner's id 13 against the current area 12.
  spawn(FUSED, 0);
  EXPECT_TRUE(sounds.empty());
  area = 2;  // any non-zero low byte lets a thrown object be made
  spawn(THROWN, 0);
  EXPECT_EQ(allocations(), std::vector<u32>{256});
  // With the limit at the next free address the allocation fails. The count must stay at the three
  // objects made above, so a failed spawn adds nothing to the list.
  heap_limit = heap_next;
  spawn(FUSED, 0);
  EXPECT_EQ(count(), 3u);
}

TEST_F(DeployedObjectTest, KindTwentyTwoSoundsInTheCurrentArea) {
  const u32 o = spawn(FUSED, 0);
  ASSERT_EQ(sounds.size(), 1u);
  // The seventh value is the address of the object's position, at offset 64, not a copy of it.
  const std::array<u32, 9> expected = {SOUND_MANAGER, 1, 145, 0, 0xA0, 0, o + 64, 1, 0};
  EXPECT_EQ(sounds[0], expected);
  spawn(LAUNCHED, 0);
  EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(DeployedObjectTest, DestructorGivesBackTheDrawEntries) {
  constexpr u32 O = TASK_OBJECT_MANAGER_INSTANCE + 0x800;
  const u32 SLOT = TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOTS;
  // Filling the block with a pattern first means that the zeros found at 228 and 244 were written
  // by the constructor.
  pattern_fill(O, 256);
  reg(R_A0) = O;
  run(gt::deployed_object_construct::address);
  EXPECT_EQ(reg(R_V0), O);
  EXPECT_EQ(psp_load_u32(O), DEPLOYED_OBJECT_TABLE);
  EXPECT_EQ(psp_load_u32(O + 228), 0u);
  EXPECT_EQ(psp_load_u32(O + 244), 0u);
  for (u32 i = 0; i < 3; ++i) psp_store_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOT_USED + i, 1);
  // Slots are 64 bytes apart. Offset 132 is the first draw entry; 228 and 244 are the entries of
  // the two records, so slots 0, 1 and 2 are held here.
  psp_store_u32(O + 132, SLOT);
  psp_store_u32(O + 228, SLOT + 64);
  psp_store_u32(O + 244, SLOT + 128);
  reg(R_A0) = O;
  reg(R_A1) = 1;
  run(gt::deployed_object_destruct::address);
  EXPECT_EQ(reg(R_V0), O);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOT_USED + i), 0u) << i;
  EXPECT_EQ(psp_load_u32(O + 132), SLOT);  // kept
  EXPECT_EQ(psp_load_u32(O + 228), 0u);
  EXPECT_EQ(psp_load_u32(O + 244), 0u);
  EXPECT_EQ(psp_load_u32(O), TASK_OBJECT_BASE_TABLE);
  // Only the second record holds an entry.
  psp_store_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOT_USED + 5, 1);
  psp_store_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOT_USED + 6, 1);
  // The run above left this pointer set, so it is cleared by hand; otherwise the object would
  // still name slot 0.
  psp_store_u32(O + 132, 0);
  psp_store_u32(O + 244, SLOT + 64 * 5);
  reg(R_A0) = O;
  reg(R_A1) = 0xFFFFFFFF;
  run(gt::deployed_object_destruct::address);
  EXPECT_EQ(psp_load_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOT_USED + 5), 0u);
  // Slot 6 was marked used but belongs to no field of the object, so it must stay used while slot
  // 5 is released.
  EXPECT_EQ(psp_load_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOT_USED + 6), 1u);
  // A null object is accepted and comes back as 0.
  reg(R_A0) = 0;
  run(gt::deployed_object_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}
