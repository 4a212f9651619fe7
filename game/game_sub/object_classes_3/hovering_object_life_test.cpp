// The hovering object's spawner (fields and list append) and destructor (the sound it ends).
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the spawner and the deleting destructor on guest memory, with the calls they make replaced
// by fakes. A test sets the argument registers, runs the routine by its address, then reads back
// the object, the manager's list words or the logged call lines. The fixture's queue decides what
// the allocator hands out, and the fake init records the objects it was given.
constexpr u32 FIRST = 0x08D00000, SECOND = 0x08D01000;
constexpr u32 OWNER = 0x08D20000;
constexpr u32 SOUND_MANAGER = 0x08C80000;

class HoveringObjectLifeTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    // The caller's stack above the frame holds values, so a return address read from the
    // wrong place does not come back as the 0 the call began with.
    for (u32 a = STACK_TOP; a < STACK_TOP + 64; a += 4) psp_store_u32(a, 0x5A5A5A5A);
    // Hands out the queued addresses front first, then 0 once the queue is empty, which is how a
    // test plays a full heap.
    fake_fn(gs::new_managed_class1e::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      reg(R_V0) = next.empty() ? 0 : next.front();
      if (!next.empty()) next.erase(next.begin());
    });
    // Sets the flag word at +72 to 1, so a test can see that the spawner leaves it alone
    // afterwards.
    fake_fn(gs::managed_object_init::address, [this] {
      inits.push_back(reg(R_A0));
      psp_store_u32(reg(R_A0) + 72, 1);
    });
  }
  std::vector<u32> next, inits;
};

TEST_F(HoveringObjectLifeTest, TwoSpawnsAppendInOrder) {
  next = {FIRST, SECOND};
  // The list starts empty: +0x19030 holds the last object and +0x19034 the count.
  psp_store_u32(MANAGER + 0x19030, 0);
  psp_store_u32(MANAGER + 0x19034, 0);
  psp_store_u32(FIRST + 8, 0x777);  // cleared by the append
  reg(R_A0) = OWNER;
  guest_regs.f[12] = 0.3f;
  run(gs::hovering_object_spawn::address);
  reg(R_A0) = OWNER + 0x100;
  guest_regs.f[12] = 1.5f;
  run(gs::hovering_object_spawn::address);
  EXPECT_EQ(inits, (std::vector<u32>{FIRST, SECOND}));
  EXPECT_EQ(psp_load_u32(FIRST + 12), OWNER);
  // The bits of 0.3f. The scale travels as a raw word through the spawner's frame, so it must
  // arrive exact.
  EXPECT_EQ(psp_load_u32(FIRST + 108), 0x3E99999Au);
  EXPECT_EQ(psp_load_u32(SECOND + 12), OWNER + 0x100);
  EXPECT_EQ(psp_load_u32(SECOND + 108), 0x3FC00000u);
  // Word +4 links to the previous object and +8 to the next; 0 marks either end.
  EXPECT_EQ(psp_load_u32(FIRST + 4), 0u);
  EXPECT_EQ(psp_load_u32(FIRST + 8), SECOND);
  EXPECT_EQ(psp_load_u32(SECOND + 4), FIRST);
  EXPECT_EQ(psp_load_u32(SECOND + 8), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), SECOND);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 2u);
  EXPECT_EQ(psp_load_u32(SECOND + 72), 1u);  // the flags stay as the init left them
}

// The allocator's queue stays empty, so the spawner must return before the init and leave the tail
// and the count as they were.
TEST_F(HoveringObjectLifeTest, FullHeapDoesNothing) {
  psp_store_u32(MANAGER + 0x19030, FIRST);
  psp_store_u32(MANAGER + 0x19034, 4);
  reg(R_A0) = OWNER;
  run(gs::hovering_object_spawn::address);
  EXPECT_TRUE(inits.empty());
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), FIRST);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 4u);
}

TEST_F(HoveringObjectLifeTest, DestroyEndsTheLoopingSoundThenDestructs) {
  fake_line(eb::voice_op_by_t0::address, "sound", 0, [&] {
    EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
    EXPECT_EQ(reg(R_A1), 7u);
    EXPECT_EQ(reg(R_A2), 128u);
    EXPECT_EQ(reg(R_A3), 0x1E000042u);
    EXPECT_EQ(reg(R_T0), 0u);
    // The class's own vtable must already be stored when the sound is ended.
    EXPECT_EQ(psp_load_u32(FIRST), 0x089BE020u);
  });
  fake_line(gs::managed_object_destruct::address, "destruct", 0, [&] {
    EXPECT_EQ(reg(R_A0), FIRST);
    // The base destructor gets 0 whatever the caller's flag; the delete is a separate call after
    // it.
    EXPECT_EQ(reg(R_A1), 0u);
  });
  fake_line(gs::managed_object_delete::address, "delete", 0, [&] {
    EXPECT_EQ(reg(R_A0), FIRST);
  });
  // The flag counts as a signed 16-bit value and deletes when above 0: 0x7FFF is 32767, but 0x8000
  // reads as -32768 and 0x10000 is cut to 0.
  const struct {
    u32 flag;
    bool deleted;
  } flags[] = {{1, true}, {0x7FFF, true}, {0, false}, {0x8000, false}, {0x10000, false}};
  for (const auto& f : flags) {
    SCOPED_TRACE(f.flag);
    clear_lines();
    // Overwrites the vtable on each pass, so the check inside the sound fake sees a fresh store.
    psp_store_u32(FIRST, 0x5555);
    psp_store_u32(FIRST + 32, 0x1E000042);
    reg(R_A0) = FIRST;
    reg(R_A1) = f.flag;
    run(gs::hovering_object_destroy::address);
    EXPECT_EQ(reg(R_V0), FIRST);
    std::vector<std::string> want = {"sound", "destruct"};
    if (f.deleted) want.push_back("delete");
    EXPECT_EQ(lines(), want);
  }
  // A null object returns 0 before any of the faked calls, even with the delete flag set.
  clear_lines();
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  run(gs::hovering_object_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(lines().empty());
}

}  // namespace
