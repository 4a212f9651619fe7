/*
 * Runs the manager's routines by address against emulated memory: a test puts arguments in the
 * registers, calls run, then checks v0, the stored bytes and the log of faked calls. The objects
 * are placed by object_at and listed by link, which adds at the head, so walks meet the newest
 * object first. Zeroing the word at +8 of an object's state is how a test makes it finished. A
 * second fixture adds matching objects and a point for the claim searches. Many offsets are
 * written as plain numbers, which pins the record's layout as well as its behaviour.
 */
#include <cmath>

#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

// Three different non-zero words, so a reset that zeroes the draw record, or copies its words in
// the wrong order, fails the checks.
constexpr u32 DEFAULT_X = 0x3F800000;  // the default vector's words (1.0, 2.0, 3.0)
constexpr u32 DEFAULT_Y = 0x40000000;
constexpr u32 DEFAULT_Z = 0x40400000;

// Address of slot i, with no range check. With the table at +0x50A0 and 64 bytes a slot, slot(95)
// is at +0x6860.
u32 slot(u32 i) { return TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOTS + TASK_SLOT_SIZE * i; }

}  // namespace

// Gives the record at NULL_MEMBER_POINTER known contents, so that slot resets can be told from
// plain zeroing.
class TaskObjectManagerTest : public TaskObjectsTest {
 protected:
  void SetUp() override {
    // The base set-up goes first, so nothing it writes can replace the three words stored below.
    TaskObjectsTest::SetUp();
    psp_store_u32(NULL_MEMBER_POINTER, DEFAULT_X);
    psp_store_u32(NULL_MEMBER_POINTER + 4, DEFAULT_Y);
    psp_store_u32(NULL_MEMBER_POINTER + 8, DEFAULT_Z);
  }
  // The flags are a parameter because the clear leaves 3 and the allocator 7. The slot's table and
  // its bytes +16..+47 are not compared, as a reset does not write them.
  void expect_reset_slot(u32 s, u32 flags) {
    EXPECT_EQ(psp_load_u32(s + TASK_SLOT_FLAGS), flags);
    EXPECT_EQ(psp_load_u32(s + TASK_SLOT_LINK), 0u);
    EXPECT_EQ(psp_load_u32(s + TASK_SLOT_DEPTH), 0u);
    EXPECT_EQ(psp_load_u32(s + TASK_SLOT_TARGET), 0u);
    EXPECT_EQ(psp_load_u32(s + TASK_SLOT_DRAW_RECORD), DEFAULT_X);
    EXPECT_EQ(psp_load_u32(s + TASK_SLOT_DRAW_RECORD + 4), DEFAULT_Y);
    EXPECT_EQ(psp_load_u32(s + TASK_SLOT_DRAW_RECORD + 8), DEFAULT_Z);
  }
};

TEST_F(TaskObjectManagerTest, ConstructPublishesFirstThenBuildsSlotsAndHeap) {
  psp_store_u32(TASK_OBJECT_MANAGER_PTR, 0);
  // Fills the four words from the serial to the count with ones, so the zeros checked at the end
  // must come from the constructor.
  for (u32 a = TASK_OBJECT_MANAGER_INSTANCE + 0x5028; a < TASK_OBJECT_MANAGER_INSTANCE + 0x5038; a += 4) psp_store_u32(a, 0xFFFFFFFF);
  int order = 0;
  fake_fn(eb::array_construct::address, [&] {
    // The shared counter fixes the order of the calls: 0 here and 1 in heap_init, with 2 at the
    // end proving that both ran once.
    EXPECT_EQ(order++, 0);
    EXPECT_EQ(psp_load_u32(TASK_OBJECT_MANAGER_PTR), TASK_OBJECT_MANAGER_INSTANCE);  // published before anything else
    EXPECT_EQ(reg(R_A0), TASK_OBJECT_MANAGER_INSTANCE + 0x50A0);
    EXPECT_EQ(reg(R_A1), gt::task_slot_construct::address);
    EXPECT_EQ(reg(R_A2), gt::task_slot_destruct::address);
    EXPECT_EQ(reg(R_A3), 64u);
    // 96 slots of 64 bytes take 0x1800 bytes, so the table runs from +0x50A0 up to +0x68A0.
    EXPECT_EQ(reg(R_T0), 96u);
  });
  fake_fn(eb::heap_init::address, [&] {
    EXPECT_EQ(order++, 1);
    EXPECT_EQ(reg(R_A0), TASK_OBJECT_MANAGER_INSTANCE + 0x5000);
    EXPECT_EQ(reg(R_A1), TASK_OBJECT_MANAGER_INSTANCE);
    // The arena starts at the record's own address and its 0x5000 bytes end exactly where the
    // heap's control data begins.
    EXPECT_EQ(reg(R_A2), 0x5000u);
  });
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  run(gt::task_object_manager_construct::address);
  EXPECT_EQ(order, 2);
  EXPECT_EQ(reg(R_V0), TASK_OBJECT_MANAGER_INSTANCE);
  EXPECT_EQ(psp_load_u8(TASK_OBJECT_MANAGER_INSTANCE + 0x5028), 0u);
  EXPECT_EQ(psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + 0x502C), 0u);
  EXPECT_EQ(psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + 0x5030), 0u);
  EXPECT_EQ(psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + 0x5034), 0u);
  EXPECT_EQ(psp_load_u8(TASK_OBJECT_MANAGER_INSTANCE + 0x5029), 0xFFu);  // not the manager's
}

TEST_F(TaskObjectManagerTest, DestructReleasesOnlyForAPositiveLowHalfword) {
  struct Case {
    u32 flags;
    u32 deletes;
  };
  // Only the low 16 bits count, read as signed: 0xFFFFFFFF gives -1 and 0x00018000 gives -32768,
  // so neither releases, though the second is positive as a full word. 0x7FFF is the largest value
  // that does.
  const Case CASES[] = {{0xFFFFFFFF, 0}, {0, 0}, {1, 1}, {0x00018000, 0}, {0x7FFF, 1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags);
    u32 deleted = 0, destroyed = 0;
    fake_fn(eb::array_destroy::address, [&] {
      ++destroyed;
      EXPECT_EQ(reg(R_A0), TASK_OBJECT_MANAGER_INSTANCE + 0x50A0);
      EXPECT_EQ(reg(R_A1), gt::task_slot_destruct::address);
      EXPECT_EQ(reg(R_A2), 64u);
      EXPECT_EQ(reg(R_A3), 96u);
    });
    fake_fn(eb::operator_delete::address, [&] {
      EXPECT_EQ(reg(R_A0), TASK_OBJECT_MANAGER_INSTANCE);
      ++deleted;
    });
    // Each run zeroes the published pointer, so it is set again to make the check below mean
    // something in each case.
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASK_OBJECT_MANAGER_INSTANCE);
    reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
    reg(R_A1) = c.flags;
    run(gt::task_object_manager_destruct::address);
    EXPECT_EQ(reg(R_V0), TASK_OBJECT_MANAGER_INSTANCE);
    EXPECT_EQ(psp_load_u32(TASK_OBJECT_MANAGER_PTR), 0u);
    EXPECT_EQ(deleted, c.deletes);
    EXPECT_EQ(destroyed, 1u);
  }
}

// The flag of 1 would ask for a release, but the zero record returns before the slots, the pointer
// or the flag are looked at, so the published manager stays.
TEST_F(TaskObjectManagerTest, DestructOfNothingTouchesNothing) {
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  run(gt::task_object_manager_destruct::address);  // no fake: any call fails
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(TASK_OBJECT_MANAGER_PTR), TASK_OBJECT_MANAGER_INSTANCE);
}

TEST_F(TaskObjectManagerTest, SlotConstructAndDestructLeaveTheirTables) {
  const u32 s = slot(3);
  psp_store_u32(s + TASK_SLOT_TARGET, 0x1234);
  psp_store_u32(slot(4), 0x4444);  // the next slot's table: the record is three words
  reg(R_A0) = s;
  run(gt::task_slot_construct::address);
  EXPECT_EQ(reg(R_V0), s);
  EXPECT_EQ(psp_load_u32(s), TASK_SLOT_TABLE);
  EXPECT_EQ(psp_load_u32(s + TASK_SLOT_TARGET), 0u);
  EXPECT_EQ(psp_load_u32(s + TASK_SLOT_DRAW_RECORD + 8), DEFAULT_Z);
  EXPECT_EQ(psp_load_u32(slot(4)), 0x4444u);
  reg(R_A0) = s;
  run(gt::task_slot_destruct::address);
  EXPECT_EQ(reg(R_V0), s);
  EXPECT_EQ(psp_load_u32(s), TASK_SLOT_BASE_TABLE);
  // Wipes the base table left by task_slot_destruct, so the next check can only pass through the
  // store in task_slot_base_destruct.
  psp_store_u32(s, 0);
  reg(R_A0) = s;
  run(gt::task_slot_base_destruct::address);
  EXPECT_EQ(psp_load_u32(s), TASK_SLOT_BASE_TABLE);
  // Both destructors accept 0, store nothing and hand the 0 back.
  for (u32 f : std::initializer_list<u32>{gt::task_slot_destruct::address, gt::task_slot_base_destruct::address}) {
    reg(R_A0) = 0;
    run(f);
    EXPECT_EQ(reg(R_V0), 0u);
  }
}

TEST_F(TaskObjectManagerTest, ClearDestroysEveryObjectHeadFirstAndResetsSlots) {
  fake_heap();
  const u32 a = object_at(0x100), b = object_at(0x200), c = object_at(0x300);
  link(a);
  link(b);
  link(c);
  psp_store_u32(a + TASK_OBJECT_STATE + 8, 0);  // finished or not, all go
  // Dirties each used byte and each word the reset has to write, so a slot or field missed by the
  // loop shows up.
  for (u32 i = 0; i < 96; ++i) {
    psp_store_u8(TASK_OBJECT_MANAGER_INSTANCE + 0x5038 + i, 1);
    psp_store_u32(slot(i) + TASK_SLOT_FLAGS, 7);
    psp_store_u32(slot(i) + TASK_SLOT_LINK, 0x55);
    psp_store_u32(slot(i) + TASK_SLOT_DEPTH, 0x66);
    psp_store_u32(slot(i) + TASK_SLOT_TARGET, 0x99);
    // Byte +20 lies in the borrower's part of the slot, and this marker must survive the clear.
    psp_store_u32(slot(i) + 20, 0x77);
  }
  psp_store_u8(GAME_STATE + 908, 5);
  psp_store_u8(GAME_STATE + 910, 6);
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  run(gt::task_objects_clear::address);
  // Each object is destructed with a1 = 1 and freed before the next is touched. The walk goes on
  // after the free because the next link was read before the destructor ran.
  const std::vector<Event> expected = {
      {FAKE_DESTRUCT, c, 1}, {eb::heap_free::address, c, 0}, {FAKE_DESTRUCT, b, 1},
      {eb::heap_free::address, b, 0}, {FAKE_DESTRUCT, a, 1}, {eb::heap_free::address, a, 0}};
  EXPECT_EQ(events(), expected);
  EXPECT_EQ(psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + 0x502C), 0u);
  EXPECT_EQ(psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + 0x5030), 0u);
  EXPECT_EQ(count(), 0u);
  for (u32 i = 0; i < 96; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u8(TASK_OBJECT_MANAGER_INSTANCE + 0x5038 + i), 0u);
    expect_reset_slot(slot(i), 3);
    EXPECT_EQ(psp_load_u32(slot(i) + 20), 0x77u);
  }
  EXPECT_EQ(psp_load_u8(GAME_STATE + 908), 0u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 910), 0u);
  EXPECT_EQ(psp_load_u32(b + TASK_OBJECT_NEXT), a);  // links inside the dead stay
}

TEST_F(TaskObjectManagerTest, ClearOfAnEmptyListStillResetsTheTable) {
  // With no object the loop is skipped, so this stale tail goes away only because the tail store
  // comes after the loop for both paths.
  psp_store_u32(TASK_OBJECT_MANAGER_INSTANCE + 0x5030, 0x1234);
  // Index 95 is the last one, so a loop that stopped one short would leave this byte at 1.
  psp_store_u8(TASK_OBJECT_MANAGER_INSTANCE + 0x5038 + 95, 1);
  psp_store_u8(GAME_STATE + 910, 6);
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  run(gt::task_objects_clear::address);
  EXPECT_EQ(psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + 0x5030), 0u);
  EXPECT_EQ(psp_load_u8(TASK_OBJECT_MANAGER_INSTANCE + 0x5038 + 95), 0u);
  expect_reset_slot(slot(95), 3);
  expect_reset_slot(slot(0), 3);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 910), 0u);
}

// Covers the link changes of unlink_object for a head, a middle, a last and an only remaining
// object, each removed in the pass in which it finished.
TEST_F(TaskObjectManagerTest, UpdateRemovesWhatFinishedDuringItsOwnUpdate) {
  fake_heap();
  // Objects in list order: d (head), c, b, a; the ones named finish during their update.
  struct Case {
    const char* name;
    std::vector<int> finishing;  // indexes into {d, c, b, a}
    std::vector<int> left;
    // In the table 99 means that the tail must still hold the marker 0xBEEF; other values are
    // indexes into order.
    u32 tail;                    // index, or -1 for "as before"
  };
  // Only "last" moves the tail, since unlink_object writes it just for an object with a previous
  // and no next. In "all" each removal makes the next object the head with no previous, so even
  // the final one leaves the tail word alone.
  const Case CASES[] = {
      {"head", {0}, {1, 2, 3}, 99},
      {"middle", {1}, {0, 2, 3}, 99},
      {"last", {3}, {0, 1, 2}, 2},
      {"all", {0, 1, 2, 3}, {}, 99},
      {"none", {}, {0, 1, 2, 3}, 99},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    // Head and count are zeroed to start a new list; the tail gets its marker after the linking.
    psp_store_u32(TASK_OBJECT_MANAGER_INSTANCE + 0x502C, 0);
    psp_store_u32(TASK_OBJECT_MANAGER_INSTANCE + 0x5034, 0);
    call_log.clear();
    const u32 a = object_at(0x100), b = object_at(0x200), cc = object_at(0x300), d = object_at(0x400);
    for (u32 o : {a, b, cc, d}) {
      // The same four addresses serve each case, and unlinking leaves an object's own links as
      // they were, so old links are cleared before it is listed again.
      psp_store_u32(o + TASK_OBJECT_NEXT, 0);
      psp_store_u32(o + TASK_OBJECT_PREV, 0);
      link(o);
    }
    // Stored after the linking, so that a later change can only come from the update walk.
    psp_store_u32(TASK_OBJECT_MANAGER_INSTANCE + 0x5030, 0xBEEF);
    const u32 order[] = {d, cc, b, a};
    // Runs inside the object's virtual update. The walk asks task_object_is_finished straight
    // afterwards, so a state zeroed here ends the object in the same pass.
    on_update = [&](u32 o) {
      for (int i : c.finishing) {
        if (order[i] == o) psp_store_u32(o + TASK_OBJECT_STATE + 8, 0);
      }
    };
    reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
    run(gt::task_objects_update::address);
    std::vector<u32> left;
    for (int i : c.left) left.push_back(order[i]);
    EXPECT_EQ(listed(), left);
    EXPECT_EQ(count(), left.size());
    if (!left.empty()) {
      // Removing the old head must also clear the new head's previous link, which would otherwise
      // point at freed storage.
      EXPECT_EQ(psp_load_u32(left[0] + TASK_OBJECT_PREV), 0u);
    }
    EXPECT_EQ(psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + 0x5030), c.tail == 99 ? 0xBEEFu : order[c.tail]);
    std::vector<Event> expected;
    // Builds the log object by object: the update, then at once the destructor and the free if it
    // finished, and only then the next object's update.
    for (int i = 0; i < 4; ++i) {
      expected.push_back({FAKE_UPDATE, order[i], 0});
      for (int f : c.finishing) {
        if (f == i) {
          expected.push_back({FAKE_DESTRUCT, order[i], 1});
          expected.push_back({eb::heap_free::address, order[i], 0});
        }
      }
    }
    EXPECT_EQ(events(), expected);
  }
}

// The stray has neither link and is not the head, so unlink_object returns before the decrement
// and the count stays 1. The destructor and the free do not depend on that result and still run.
TEST_F(TaskObjectManagerTest, UpdateFreesAnUnlistedObjectWithoutCountingIt) {
  fake_heap();
  const u32 a = object_at(0x100), stray = object_at(0x200);
  link(a);
  psp_store_u32(a + TASK_OBJECT_NEXT, stray);  // reached, but with no links of its own
  psp_store_u32(stray + TASK_OBJECT_STATE + 8, 0);
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  run(gt::task_objects_update::address);
  EXPECT_EQ(count(), 1u);
  EXPECT_EQ(psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + 0x502C), a);
  EXPECT_EQ(events().back(), (Event{eb::heap_free::address, stray, 0}));
}

// With both links 0, only the comparison with the head shows that the object is listed. The head
// is then zeroed and the count goes from 1 to 0.
TEST_F(TaskObjectManagerTest, UpdateOfTheOnlyObjectEmptiesTheList) {
  fake_heap();
  const u32 a = object_at(0x100);
  link(a);
  on_update = [](u32 o) { psp_store_u32(o + TASK_OBJECT_STATE + 8, 0); };
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  run(gt::task_objects_update::address);
  EXPECT_EQ(psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + 0x502C), 0u);
  EXPECT_EQ(count(), 0u);
}

// A new object goes in front of the one being updated, while the walk only follows next links, so
// it is first seen when the following walk starts from the head.
TEST_F(TaskObjectManagerTest, ObjectMadeDuringAWalkWaitsForTheNext) {
  fake_heap();
  const u32 a = object_at(0x100), later = object_at(0x200);
  link(a);
  on_update = [&](u32 o) {
    // The count test links the second object once only; in the second walk the count is already 2.
    if (o == a && count() == 1) link(later);
  };
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  run(gt::task_objects_update::address);
  EXPECT_EQ(events(), (std::vector<Event>{{FAKE_UPDATE, a, 0}}));
  call_log.clear();
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  run(gt::task_objects_update::address);
  EXPECT_EQ(events(), (std::vector<Event>{{FAKE_UPDATE, later, 0}, {FAKE_UPDATE, a, 0}}));
}

TEST_F(TaskObjectManagerTest, WalksVisitNothingWithCountOrHeadZero) {
  const u32 a = object_at(0x100);
  struct Case {
    u32 head, count;
  };
  // Either word at 0 is enough to make the list empty: the first case has a usable head with count
  // 0, the second a count of 3 with nothing to follow.
  for (const Case& c : {Case{a, 0}, Case{0, 3}}) {
    psp_store_u32(TASK_OBJECT_MANAGER_INSTANCE + 0x502C, c.head);
    psp_store_u32(TASK_OBJECT_MANAGER_INSTANCE + 0x5034, c.count);
    for (u32 f : std::initializer_list<u32>{gt::task_objects_update::address, gt::task_objects_draw::address,
                  gt::task_objects_record_step::address, gt::task_objects_release_nonpersistent::address,
                  gt::task_objects_notify_all::address}) {
      reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
      run(f);
    }
    reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
    run(gt::task_objects_count_at_least::address);
    // The result is set to 0 before the list is examined, so the class, kind and limit registers
    // do not matter here.
    EXPECT_EQ(reg(R_V0), 0u);
  }
  EXPECT_TRUE(events().empty());
}

TEST_F(TaskObjectManagerTest, DrawHandsEveryObjectTheSameFlagAndNotifyVisitsAll) {
  const u32 a = object_at(0x100), b = object_at(0x200);
  link(a);
  link(b);
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  // The walk keeps the flag in s1 and loads a1 again for each object, so a draw that overwrites a1
  // cannot change what the next one gets.
  reg(R_A1) = 0x55;
  run(gt::task_objects_draw::address);
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  run(gt::task_objects_notify_all::address);
  const std::vector<Event> expected = {
      {FAKE_DRAW, b, 0x55}, {FAKE_DRAW, a, 0x55}, {FAKE_NOTIFY, b, 0}, {FAKE_NOTIFY, a, 0}};
  EXPECT_EQ(events(), expected);
}

TEST_F(TaskObjectManagerTest, RecordStepRunsTheRowTimerOfEveryObject) {
  const u32 a = object_at(0x100), b = object_at(0x200);
  link(a);
  link(b);
  for (u32 o : {a, b}) {
    // A non-zero phase has the timer running; one walk must take exactly one off each delay, 5 to
    // 4.
    psp_store_u8(o + TASK_OBJECT_ROW_PHASE, 1);
    psp_store_u8(o + TASK_OBJECT_ROW_DELAY, 5);
  }
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  run(gt::task_objects_record_step::address);
  EXPECT_EQ(psp_load_u8(a + TASK_OBJECT_ROW_DELAY), 4u);
  EXPECT_EQ(psp_load_u8(b + TASK_OBJECT_ROW_DELAY), 4u);
}

// The list is c, b, a. Removing c makes b the head; removing a, which has a previous but no next,
// clears b's next link and moves the tail to b.
TEST_F(TaskObjectManagerTest, ReleaseKeepsOnlyPersistentObjects) {
  fake_heap();
  const u32 a = object_at(0x100), b = object_at(0x200), c = object_at(0x300);
  link(a);
  link(b);
  link(c);
  psp_store_u8(b + TASK_OBJECT_PERSISTENT, 1);
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  run(gt::task_objects_release_nonpersistent::address);
  EXPECT_EQ(listed(), std::vector<u32>{b});
  EXPECT_EQ(count(), 1u);
  EXPECT_EQ(psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + 0x5030), b);  // b lost its next
  const std::vector<Event> expected = {
      {FAKE_DESTRUCT, c, 1}, {eb::heap_free::address, c, 0}, {FAKE_DESTRUCT, a, 1}, {eb::heap_free::address, a, 0}};
  EXPECT_EQ(events(), expected);
}

TEST_F(TaskObjectManagerTest, SlotPoolHandsOutTheFirstFreeSlot) {
  for (u32 i = 0; i < 96; ++i) {
    // Dirties the target before each allocation, and gives the borrower's word at +16 a value of
    // its own for the check at the end.
    psp_store_u32(slot(i) + TASK_SLOT_TARGET, 0x42);
    psp_store_u32(slot(i) + 16, 0x1600 + i);
    reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
    run(gt::task_slot_alloc::address);
    // Needs all 96 used bytes to be 0 at the start; each call then takes the lowest index still
    // free.
    ASSERT_EQ(reg(R_V0), slot(i));
  }
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  run(gt::task_slot_alloc::address);
  EXPECT_EQ(reg(R_V0), 0u);
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  // task_slot_free compares whole addresses, so a pointer into the middle of slot 40 matches none,
  // and the allocation that follows still finds the pool full.
  reg(R_A1) = slot(40) + 4;  // not a slot's address: nothing changes
  run(gt::task_slot_free::address);
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  run(gt::task_slot_alloc::address);
  EXPECT_EQ(reg(R_V0), 0u);
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  reg(R_A1) = slot(40);
  run(gt::task_slot_free::address);
  EXPECT_EQ(psp_load_u8(TASK_OBJECT_MANAGER_INSTANCE + 0x5038 + 40), 0u);
  EXPECT_EQ(psp_load_u8(TASK_OBJECT_MANAGER_INSTANCE + 0x5038 + 41), 1u);
  psp_store_u32(slot(40) + TASK_SLOT_LINK, 9);
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  run(gt::task_slot_alloc::address);
  EXPECT_EQ(reg(R_V0), slot(40));
  // The allocator resets the flags to 3 and then sets TASK_SLOT_QUEUED, which makes 7, while the
  // clear stops at 3.
  expect_reset_slot(slot(40), 7);
  EXPECT_EQ(psp_load_u32(slot(40) + 16), 0x1600u + 40);
}

TEST_F(TaskObjectManagerTest, SerialCountsModulo32) {
  // 31 + 1 = 32 wraps to 0. 0xE5 + 1 = 0xE6, and its low five bits are 6, so stray high bits in
  // the stored byte are dropped and do not come back.
  const u32 CASES[][2] = {{0, 1}, {30, 31}, {31, 0}, {0xE5, 6}};
  for (const auto& c : CASES) {
    psp_store_u8(TASK_OBJECT_MANAGER_INSTANCE + 0x5028, c[0]);
    reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
    run(gt::task_next_serial::address);
    EXPECT_EQ(reg(R_V0), c[1]);
    EXPECT_EQ(psp_load_u8(TASK_OBJECT_MANAGER_INSTANCE + 0x5028), c[1]);
  }
}

// Sets up claim searches: match_at lists an object that fits class 22, kind 6 and area 11, and
// claim runs a routine with the point those distances are measured from.
class TaskClaimTest : public TaskObjectManagerTest {
 protected:
  // Emulated address of the three floats that the search reads through t0.
  static constexpr u32 POINT = 0x08A90000;
  u32 match_at(u32 offset, f32 squared_distance) {
    const u32 o = object_at(offset);
    psp_store_u8(o + TASK_OBJECT_CLASS_CODE, 22);
    psp_store_u8(o + TASK_OBJECT_KIND, 6);
    psp_store_u16(o + TASK_OBJECT_AREA_ID, 11);
    psp_store_float(o + TASK_OBJECT_POSITION, 100.0f);
    // The offset is along y alone, so the squared distance comes back as given: 49 puts the object
    // at y = 57, seven units from the point at 50.
    psp_store_float(o + TASK_OBJECT_POSITION + 4, 50.0f + std::sqrt(squared_distance));
    psp_store_float(o + TASK_OBJECT_POSITION + 8, -20.0f);
    // A non-zero phase makes the clearing done by the set-state variant visible.
    psp_store_u8(o + TASK_OBJECT_ROW_PHASE, 2);
    link(o);
    return o;
  }
  void claim(u32 routine) {
    psp_store_float(POINT, 100.0f);
    psp_store_float(POINT + 4, 50.0f);
    psp_store_float(POINT + 8, -20.0f);
    reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
    // Masked to a byte, 0x116 is 22 and 0x306 is 6; the area is masked to 16 bits, so 0x1000B is
    // 11. Comparing whole registers would match nothing.
    reg(R_A1) = 0x116;  // low bytes count
    reg(R_A2) = 0x306;
    reg(R_A3) = 0x1000B;
    reg(R_T0) = POINT;
    run(routine);
  }
};

// The walk meets wrong_kind, newer, older, far. Newer sets the best distance to 49, and older does
// not replace it because 49 < 49 is false. The second claim skips the claimed one and takes older;
// the third finds only far, whose 100.01 is over the limit of 100.
TEST_F(TaskClaimTest, NearestWithinTenUnitsIsClaimedOnce) {
  const u32 far = match_at(0x100, 100.01f);
  const u32 older = match_at(0x200, 49.0f);
  const u32 newer = match_at(0x300, 49.0f);
  const u32 wrong_kind = match_at(0x400, 1.0f);
  psp_store_u8(wrong_kind + TASK_OBJECT_KIND, 7);
  claim(gt::task_objects_claim_nearest::address);
  EXPECT_EQ(psp_load_u8(newer + TASK_OBJECT_CLAIMED), 1u);  // first met on a tie
  EXPECT_EQ(psp_load_u8(newer + TASK_OBJECT_STOP_REQUEST), 1u);
  EXPECT_EQ(psp_load_u8(older + TASK_OBJECT_CLAIMED), 0u);
  claim(gt::task_objects_claim_nearest::address);
  EXPECT_EQ(psp_load_u8(older + TASK_OBJECT_STOP_REQUEST), 1u);
  claim(gt::task_objects_claim_nearest::address);
  EXPECT_EQ(psp_load_u8(far + TASK_OBJECT_CLAIMED), 0u);
  EXPECT_EQ(psp_load_u8(wrong_kind + TASK_OBJECT_CLAIMED), 0u);
}

TEST_F(TaskClaimTest, NoMatchClaimsNothing) {
  const u32 far = match_at(0x100, 400.0f);
  claim(gt::task_objects_claim_nearest::address);
  claim(gt::task_objects_claim_nearest_set_state::address);
  EXPECT_EQ(psp_load_u8(far + TASK_OBJECT_CLAIMED), 0u);
  // The claim record is tested only after an object was chosen, so a search without a match makes
  // no call.
  EXPECT_EQ(calls(eb::vec3_bits_nonzero::address), 0u);
}

// The limit is inclusive: 100 <= 100 passes. The other two lie on the point itself and would win
// on distance, but differ in area or class.
TEST_F(TaskClaimTest, ExactlyTenUnitsAwayIsEligible) {
  const u32 edge = match_at(0x100, 100.0f);
  const u32 other_area = match_at(0x200, 0.0f);
  psp_store_u16(other_area + TASK_OBJECT_AREA_ID, 12);
  const u32 other_class = match_at(0x300, 0.0f);
  psp_store_u8(other_class + TASK_OBJECT_CLASS_CODE, 21);
  claim(gt::task_objects_claim_nearest::address);
  EXPECT_EQ(psp_load_u8(edge + TASK_OBJECT_CLAIMED), 1u);
}

TEST_F(TaskClaimTest, SetStateVariantStopsTheTimerAndTakesTheClaimRecord) {
  const u32 o = match_at(0x100, 4.0f);
  psp_store_u32(TASK_STATE_CLAIM, 0);
  psp_store_u32(TASK_STATE_CLAIM + 8, 0x09B12340);
  claim(gt::task_objects_claim_nearest_set_state::address);
  EXPECT_EQ(psp_load_u8(o + TASK_OBJECT_CLAIMED), 1u);
  EXPECT_EQ(psp_load_u8(o + TASK_OBJECT_ROW_PHASE), 0u);
  // The variant claims the object without asking it to stop; it changes the state instead.
  EXPECT_EQ(psp_load_u8(o + TASK_OBJECT_STOP_REQUEST), 0u);
  EXPECT_EQ(psp_load_u32(o + TASK_OBJECT_STATE + 8), 0x09B12340u);
  // A null claim record leaves the state.
  const u32 p = match_at(0x200, 4.0f);
  // With the third word 0 as well, the record counts as null. Object p is chosen although o is as
  // near, because o is already claimed.
  psp_store_u32(TASK_STATE_CLAIM + 8, 0);
  claim(gt::task_objects_claim_nearest_set_state::address);
  EXPECT_EQ(psp_load_u8(p + TASK_OBJECT_CLAIMED), 1u);
  EXPECT_EQ(psp_load_u32(p + TASK_OBJECT_STATE + 8), 0x09B00000u);
}

TEST_F(TaskObjectManagerTest, CountAtLeastStopsAtTheLimit) {
  struct Case {
    u32 matches, limit, result;
  };
  // The limit is tested only after a match is counted, so a limit of 0 gives 0 with no match and 1
  // with one. 0x105 is cut to 5, which four matches do not reach.
  const Case CASES[] = {{2, 3, 0}, {3, 3, 1}, {0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {4, 0x105, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.matches << " " << c.limit);
    psp_store_u32(TASK_OBJECT_MANAGER_INSTANCE + 0x502C, 0);
    psp_store_u32(TASK_OBJECT_MANAGER_INSTANCE + 0x5034, 0);
    // Same class but kind 5, so it must not add to the count; in the case of 2 matches and limit 3
    // it would tip the result to 1.
    const u32 other = object_at(0x80);
    psp_store_u8(other + TASK_OBJECT_CLASS_CODE, 22);
    psp_store_u8(other + TASK_OBJECT_KIND, 5);
    link(other);
    for (u32 i = 0; i < c.matches; ++i) {
      const u32 o = object_at(0x100 * (i + 1));
      psp_store_u32(o + TASK_OBJECT_NEXT, 0);
      psp_store_u8(o + TASK_OBJECT_CLASS_CODE, 22);
      psp_store_u8(o + TASK_OBJECT_KIND, 6);
      link(o);
    }
    reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
    reg(R_A1) = 0x316;
    reg(R_A2) = 0x106;
    reg(R_A3) = c.limit;
    run(gt::task_objects_count_at_least::address);
    EXPECT_EQ(reg(R_V0), c.result);
  }
}

TEST_F(TaskObjectManagerTest, SlotDrawCallsTheRecordOnItsTarget) {
  const u32 s = slot(2);
  u32 seen_t9 = 0, seen_a0 = 0, seen_a1 = 0, drawn = 0;
  fake_fn(eb::member_function_pointer_call::address, [&] {
    // t9 carries the address of the draw record, not its contents; a0 is the target and a1 the
    // slot itself.
    seen_t9 = reg(R_T9);
    seen_a0 = reg(R_A0);
    seen_a1 = reg(R_A1);
    ++drawn;
  });
  psp_store_u32(s + TASK_SLOT_TARGET, 0x08A12340);
  // One non-zero word is enough for the record to count as not null.
  psp_store_u32(s + TASK_SLOT_DRAW_RECORD + 4, 0xFFFFFFFF);
  reg(R_A0) = s;
  run(gt::task_slot_draw::address);
  EXPECT_EQ(drawn, 1u);
  EXPECT_EQ(seen_t9, s + TASK_SLOT_DRAW_RECORD);
  EXPECT_EQ(seen_a0, 0x08A12340u);
  EXPECT_EQ(seen_a1, s);
  // Takes away the target first and then the record. Either one missing prevents the call, so the
  // counter stays at 1.
  psp_store_u32(s + TASK_SLOT_TARGET, 0);
  reg(R_A0) = s;
  run(gt::task_slot_draw::address);
  psp_store_u32(s + TASK_SLOT_TARGET, 0x08A12340);
  psp_store_u32(s + TASK_SLOT_DRAW_RECORD + 4, 0);
  reg(R_A0) = s;
  run(gt::task_slot_draw::address);
  EXPECT_EQ(drawn, 1u);
}
