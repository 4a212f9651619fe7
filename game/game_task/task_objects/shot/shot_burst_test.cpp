/*
 * Runs spawn_task_object_39 on a parent shot, an owner and a descriptor written straight into
 * guest memory, over the fixture's fake heap. The tests then read the children back by raw offset
 * and compare the allocation sizes and the order of the manager's list. They cover a full burst,
 * counts that give no child, and allocations that fail part way. The sound fake also checks that
 * the parent's sound comes before the first allocation.
 */
#include "game/game_task/task_objects/shot/shot_object.h"
#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 PARENT = 0x08A30000;
constexpr u32 OWNER = 0x08A40000;
constexpr u32 DESCRIPTOR = 0x09BFED48 + 8;

}  // namespace

class ShotBurstTest : public TaskObjectsTest {
 protected:
  u32 sounds = 0;
  void SetUp() override {
    TaskObjectsTest::SetUp();
    fake_heap();
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A2), 78u);
      EXPECT_EQ(allocations().size(), 0u);  // before any child
      ++sounds;
    });
    psp_store_u8(PARENT + 13, 12);
    psp_store_u32(PARENT + 16, OWNER);
    psp_store_u16(PARENT + 24, 12);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 12);
    psp_store_u16(PARENT + 196, 9);
    psp_store_u16(PARENT + 102, 0x1234);
    psp_store_u16(PARENT + 208, 0x8001);
    // Each of the four words gets its own value, so checking the last one in a child (0x103, 4.0,
    // 8.0) shows that the whole quad was copied.
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u32(PARENT + 144 + 4 * i, 0x100 + i);
      psp_store_float(PARENT + 64 + 4 * i, 1.0f + i);
      psp_store_float(PARENT + 160 + 4 * i, 5.0f + i);
    }
    // The index is read as a halfword but stored as a byte, so 0x0102 must reach the child as 2.
    psp_store_u16(OWNER + 486, 0x0102);
    psp_store_u8(OWNER + 489, 3);
    psp_store_u8(DESCRIPTOR, 7);
  }
  void burst(s16 count) {
    psp_store_u16(DESCRIPTOR + 2, static_cast<u16>(count));
    reg(R_A0) = PARENT;
    reg(R_A1) = DESCRIPTOR;
    guest_regs.f[12] = 2.25f;
    run(gt::spawn_task_object_39::address);
  }
};

TEST_F(ShotBurstTest, ChildrenTakeTheParentsFlightAndTheirOwnSeeds) {
  const u32 first = heap_next;
  burst(3);
  EXPECT_EQ(sounds, 1u);
  EXPECT_EQ(allocations(), (std::vector<u32>{320, 320, 320}));
  // Every child is linked in front of the one before, so the list reads newest first.
  EXPECT_EQ(listed(), (std::vector<u32>{first + 640, first + 320, first}));
  // The multipliers are 1, 3 and 5 and the product is cut to 16 bits: 0x8001 x 3 = 0x18003, stored
  // as 0x8003.
  const u32 SEEDS[] = {0x8001, 0x8003, 0x8005};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const u32 c = first + 320 * i;
    EXPECT_EQ(psp_load_u32(c), SHOT_OBJECT_SHOT_TABLE);
    EXPECT_EQ(psp_load_u8(c + 12), 6u);
    EXPECT_EQ(psp_load_u8(c + 13), 7u);
    EXPECT_EQ(psp_load_u16(c + 196), 9u);
    EXPECT_EQ(psp_load_u8(c + 21), 2u);
    EXPECT_EQ(psp_load_u8(c + 15), 3u);
    EXPECT_EQ(psp_load_u32(c + 16), OWNER);
    EXPECT_EQ(psp_load_u16(c + 102), 0x1234u);
    EXPECT_EQ(psp_load_u32(c + 156), 0x103u);
    EXPECT_EQ(psp_load_float(c + 76), 4.0f);
    EXPECT_EQ(psp_load_float(c + 172), 8.0f);
    EXPECT_EQ(psp_load_u16(c + 208), SEEDS[i]);
    EXPECT_EQ(psp_load_u8(c + 139), i);
    EXPECT_EQ(psp_load_u16(c + 24), 12u);
    EXPECT_EQ(psp_load_float(c + 284), 2.25f);
    EXPECT_EQ(psp_load_u16(c + 194), 0u);
  }
  EXPECT_EQ(psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_TAIL), first + 640);
}

TEST_F(ShotBurstTest, NoCountMakesNothingButTheSound) {
  // The count is sign-extended, so -3 fails the first loop test instead of running as 65533.
  for (s16 count : {0, -3}) {
    sounds = 0;
    burst(count);
    EXPECT_EQ(sounds, 1u);
    EXPECT_TRUE(allocations().empty());
  }
  psp_store_u8(PARENT + 13, 11);  // a silent kind
  burst(1);
  // Still 1 from the last round of the loop above: the burst of kind 11 added no sound.
  EXPECT_EQ(sounds, 1u);
}

TEST_F(ShotBurstTest, AFullHeapSkipsChildrenButSpendsTheirIndices) {
  // Room for one 320-byte child. All four allocations are still asked for, since a failure does
  // not end the loop.
  heap_limit = heap_next + 320;
  const u32 first = heap_next;
  burst(4);
  EXPECT_EQ(allocations().size(), 4u);
  EXPECT_EQ(listed(), std::vector<u32>{first});
  EXPECT_EQ(psp_load_u8(first + 139), 0u);
  EXPECT_EQ(psp_load_u16(first + 208), 0x8001u);
  // A later child after a failed one keeps its own index and seed.
  u32 asked = 0;
  // Empties the log of the first burst, as the sound fake expects no allocation before it.
  call_log.clear();
  // Fails only the first request, so the one child made is index 1 with multiplier 3.
  fake_fn(eb::heap_alloc::address, [&] { reg(R_V0) = asked++ == 0 ? 0 : TASK_OBJECT_MANAGER_INSTANCE + 0x3000; });
  burst(2);
  EXPECT_EQ(psp_load_u8(TASK_OBJECT_MANAGER_INSTANCE + 0x3000 + 139), 1u);
  EXPECT_EQ(psp_load_u16(TASK_OBJECT_MANAGER_INSTANCE + 0x3000 + 208), 0x8003u);  // x 3
}
