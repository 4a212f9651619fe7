// The ObjectManager's list walks (update, draw, clear, the class-0x16 query) and its slot
// tables, on a manager in plain guest memory with faked virtual entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "game/game_sub/object_factories/object_manager.h"
#include "game_records/game_sub/managed_slot.h"
#include "game/kit/guest_test.h"
#include "kit_gen/game_sub.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Passed in a0 to every routine tested here; the manager's fields are then reached as this base
// plus an OBJECT_MANAGER_ offset.
constexpr u32 MANAGER = 0x09CFBC40;
constexpr u32 OBJECTS = 0x08C00000;  // object n at OBJECTS + 0x100 * n
// One table serves all the objects, so the fakes tell them apart by the address in a0.
constexpr u32 VTABLE = 0x08BF0000;
constexpr u32 UPDATE = 0x09C9A000;
constexpr u32 DESTRUCT = 0x09C9A100;
constexpr u32 DRAW = 0x09C9A200;

// Lists start at object(1), which is 0x08C00100. The 0x100 spacing has to stay larger than the
// highest field offset a test writes, or one object's fields would land in the next.
constexpr u32 object(u32 n) { return OBJECTS + 0x100 * n; }

// Runs the real walks and slot routines on a hand-built list and records what they call. The
// virtual entries and heap_free are faked to append to one log, so a test compares a single
// ordered sequence and then reads the links, tail, count and slot words left in guest memory.
class ObjectManagerTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    psp_store_u32(VTABLE + MANAGED_OBJECT_VIRTUAL_UPDATE, UPDATE);
    psp_store_u32(VTABLE + MANAGED_OBJECT_VIRTUAL_DESTRUCT, DESTRUCT);
    psp_store_u32(VTABLE + MANAGED_OBJECT_VIRTUAL_DRAW, DRAW);
    // The update is logged before the kill, and the kill clears just the victim's alive bit and
    // keeps its other flags. Unlinking, destroying and freeing are left to the walk under test.
    fake_fn(UPDATE, [this] {
      const u32 self = kit::reg(R_A0);
      log.push_back({'U', self});
      auto kill = kills.find(self);
      if (kill != kills.end()) {
        const u32 victim = kill->second;
        psp_store_u32(victim + MANAGED_OBJECT_FLAGS, psp_load_u32(victim + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_ALIVE);
      }
    });
    fake_fn(DESTRUCT, [this] {
      // This fake frees nothing, so the 'F' that follows a 'D' in the log comes from the routine
      // under test and not from the destructor.
      EXPECT_EQ(kit::reg(R_A1), 1u);
      log.push_back({'D', kit::reg(R_A0)});
    });
    fake_fn(DRAW, [this] { log.push_back({'W', kit::reg(R_A0)}); });
    fake_fn(eb::heap_free::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MANAGER + OBJECT_MANAGER_HEAP);
      log.push_back({'F', kit::reg(R_A1)});
    });
    // managed_slot_reset is linked and runs for real: every slot starts dirty.
    for (u32 a = MANAGER + OBJECT_MANAGER_SLOTS_A; a < MANAGER + OBJECT_MANAGER_SLOTS_B + 256 * MANAGED_SLOT_SIZE; a += 4)
      psp_store_u32(a, DIRTY);
  }

  // Objects 1..n appended oldest first, each with the given flags, linked the way every spawner
  // appends at the tail: the new object's +4 is the old tail, the old tail's +8 the new object.
  // Written as bare offsets, so a table that swapped the two links would fail the walks below.
  void make_list(const std::vector<u32>& flags) {
    // With three flags the links become O1 (older 0, newer O2), O2 (O1, O3) and O3 (O2, 0), and
    // the manager's tail is O3. An empty vector leaves tail and count at 0.
    u32 tail = 0;
    for (u32 i = 0; i < flags.size(); ++i) {
      const u32 o = object(i + 1);
      psp_store_u32(o, VTABLE);
      psp_store_u32(o + 4, tail);
      psp_store_u32(o + 8, 0);
      psp_store_u32(o + MANAGED_OBJECT_FLAGS, flags[i]);
      // The oldest object has no older neighbour; without this test its address would be stored at
      // guest address 8.
      if (tail != 0) psp_store_u32(tail + 8, o);
      tail = o;
    }
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, tail);
    psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, static_cast<u32>(flags.size()));
  }
  // Unlike the 3 and the zeros a reset writes, so a word that still reads this value was left
  // alone.
  static constexpr u32 DIRTY = 0x77777777;
  // A reset writes flags 3 and clears link, depth and owner, while the words at +0 and +16 keep
  // their old content. The slot must be dirty beforehand, or the last two comparisons fail even
  // after a correct reset.
  static bool was_reset(u32 slot) {
    return psp_load_u32(slot + MANAGED_SLOT_FLAGS) == 3 && psp_load_u32(slot + MANAGED_SLOT_LINK) == 0 &&
           psp_load_u32(slot + MANAGED_SLOT_DEPTH) == 0 && psp_load_u32(slot + MANAGED_SLOT_OWNER) == 0 &&
           psp_load_u32(slot) == DIRTY && psp_load_u32(slot + 16) == DIRTY;
  }
  // Looking at the flags word is enough, since a reset changes it to 3.
  static bool is_dirty(u32 slot) { return psp_load_u32(slot + MANAGED_SLOT_FLAGS) == DIRTY; }
  u32 tail() const { return psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL); }
  u32 count() const { return psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT); }
  // Bare offsets again, as in make_list, so the checks do not depend on the record's link names.
  static u32 older(u32 o) { return psp_load_u32(o + 4); }
  static u32 newer(u32 o) { return psp_load_u32(o + 8); }
  // For the walks that take just the manager. Clearing the log first makes each run's events stand
  // alone, and the return address check catches a routine that leaves ra changed.
  void run(u32 address) {
    log.clear();
    reg(R_A0) = MANAGER;
    call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  }

  using Event = std::pair<char, u32>;
  // 'U' update, 'D' destruct, 'W' draw and 'F' free, each with the object's address.
  std::vector<Event> log;
  // Entries stay in force over later runs until a test clears them.
  std::map<u32, u32> kills;  // object -> the object its update kills
};

constexpr u32 LIVE = MANAGED_OBJECT_FLAG_ALIVE;

// The walk starts at the tail and follows the older links. O2 is destroyed and freed right after
// its own update, and the walk still reaches O1 afterwards.
TEST_F(ObjectManagerTest, UpdateRunsNewestFirstAndDestroysTheDead) {
  make_list({LIVE, LIVE, LIVE});
  kills[object(2)] = object(2);  // O2 ends itself
  run(gs::managed_objects_update::address);
  const std::vector<Event> want = {{'U', object(3)}, {'U', object(2)}, {'D', object(2)},
                                   {'F', object(2)}, {'U', object(1)}};
  EXPECT_EQ(log, want);
  EXPECT_EQ(count(), 2u);
  EXPECT_EQ(tail(), object(3));
  // Taking out a middle object has to join both neighbours: O1 and O3 now point at each other.
  EXPECT_EQ(newer(object(1)), object(3));
  EXPECT_EQ(older(object(3)), object(1));
}

// The alive bit is looked at after an object's update, so the fate of a killed object depends on
// whether the walk has already passed it.
TEST_F(ObjectManagerTest, UpdateOrderDecidesWhenAKilledObjectGoes) {
  make_list({LIVE, LIVE, LIVE});
  // O3 runs first and kills O1, which has not had its turn yet. O1 is still updated, because the
  // bit is not tested before the call, and goes in the same pass.
  kills[object(3)] = object(1);  // killed by a newer object: updated once more, destroyed now
  run(gs::managed_objects_update::address);
  std::vector<Event> want = {{'U', object(3)}, {'U', object(2)}, {'U', object(1)}, {'D', object(1)},
                             {'F', object(1)}};
  EXPECT_EQ(log, want);
  EXPECT_EQ(count(), 2u);
  EXPECT_EQ(older(object(2)), 0u);  // O2 is the head now

  kills.clear();
  // The walk is already past O3 when O2 kills it, so O3 stays listed and counted. The pass after
  // that updates it once more and then destroys it, which moves the tail to O2.
  kills[object(2)] = object(3);  // killed by an older object: stays for the next pass
  run(gs::managed_objects_update::address);
  want = {{'U', object(3)}, {'U', object(2)}};
  EXPECT_EQ(log, want);
  EXPECT_EQ(count(), 2u);
  kills.clear();
  run(gs::managed_objects_update::address);
  want = {{'U', object(3)}, {'D', object(3)}, {'F', object(3)}, {'U', object(2)}};
  EXPECT_EQ(log, want);
  EXPECT_EQ(tail(), object(2));
  EXPECT_EQ(newer(object(2)), 0u);
  EXPECT_EQ(count(), 1u);
}

// A sole object is head and tail at once, so removing it must bring both the tail and the count to
// 0. It gets its update although it was dead from the start.
TEST_F(ObjectManagerTest, UpdateOfALoneDeadObjectEmptiesTheList) {
  make_list({0});
  run(gs::managed_objects_update::address);
  const std::vector<Event> want = {{'U', object(1)}, {'D', object(1)}, {'F', object(1)}};
  EXPECT_EQ(log, want);
  EXPECT_EQ(tail(), 0u);
  EXPECT_EQ(count(), 0u);
}

// Either a count of 0 or a tail of 0 is enough to stop both walks. The two are tried separately,
// each with the other value nonzero.
TEST_F(ObjectManagerTest, WalksDoNothingWithACountOfZero) {
  make_list({LIVE | MANAGED_OBJECT_FLAG_DRAWN, 0});
  psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 0);  // a stale tail
  run(gs::managed_objects_update::address);
  run(gs::managed_objects_draw::address);
  EXPECT_TRUE(log.empty());
  psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 5);
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
  run(gs::managed_objects_update::address);
  run(gs::managed_objects_draw::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(ObjectManagerTest, DrawTakesFlag0x10AloneAndUnlinksNothing) {
  // O4 carries every low flag except the drawn one, 0xEF, and O3 carries the drawn one alone. O3
  // is drawn and O4 is not, so neither the alive bit nor another flag has a say.
  make_list({LIVE | MANAGED_OBJECT_FLAG_DRAWN, LIVE, MANAGED_OBJECT_FLAG_DRAWN, 0xFF & ~MANAGED_OBJECT_FLAG_DRAWN});
  run(gs::managed_objects_draw::address);
  const std::vector<Event> want = {{'W', object(3)}, {'W', object(1)}};
  EXPECT_EQ(log, want);
  EXPECT_EQ(count(), 4u);
  EXPECT_EQ(tail(), object(4));
}

TEST_F(ObjectManagerTest, OwnerHasClass16) {
  // Serves purely as a value to compare; the test stores nothing at this address.
  constexpr u32 OWNER = 0x08D00000;
  struct Case {
    u32 id, variant, owner, want;
  };
  // A match needs 0x16 in the id's top byte, variant 1 and the exact owner. 0x16FFFFFF shows that
  // the lower 24 bits do not matter, and 0x06000016 that a 0x16 in the low byte does not count.
  const Case cases[] = {{0x16000005, 1, OWNER, 1}, {0x16FFFFFF, 1, OWNER, 1}, {0x16000005, 2, OWNER, 0},
                        {0x16000005, 1, OWNER + 4, 0}, {0x17000005, 1, OWNER, 0}, {0x06000016, 1, OWNER, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    make_list({0, LIVE});  // dead and listed counts
    psp_store_u32(object(1) + MANAGED_OBJECT_ID, c.id);
    psp_store_u8(object(1) + MANAGED_OBJECT_VARIANT, c.variant);
    psp_store_u32(object(1) + MANAGED_OBJECT_OWNER, c.owner);
    // The tail shares owner and variant but has class 0x02, so the query must go on to the older
    // O1 to find its match.
    psp_store_u32(object(2) + MANAGED_OBJECT_ID, 0x02000001);
    psp_store_u8(object(2) + MANAGED_OBJECT_VARIANT, 1);
    psp_store_u32(object(2) + MANAGED_OBJECT_OWNER, OWNER);
    reg(R_A0) = MANAGER;
    reg(R_A1) = OWNER;
    call(gs::managed_objects_owner_has_class16::address);
    EXPECT_EQ(reg(R_V0), c.want);
  }
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
  reg(R_A0) = MANAGER;
  reg(R_A1) = OWNER;
  call(gs::managed_objects_owner_has_class16::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(ObjectManagerTest, ClearDestroysLiveUnkeptObjectsAndFreesTableB) {
  // O1 live (head), O2 kept, O3 killed, O4 live, O5 live and kept (tail).
  make_list({LIVE, LIVE | MANAGED_OBJECT_FLAG_KEPT, 0, LIVE, LIVE | MANAGED_OBJECT_FLAG_KEPT});
  // Clear leaves table A alone, so this byte must survive. In table B the first and last slots are
  // taken, to test both ends of the slot walk.
  psp_store_u8(MANAGER + OBJECT_MANAGER_SLOT_OWNERS_A + 3, 0x86);
  psp_store_u8(MANAGER + OBJECT_MANAGER_SLOT_OWNERS_B + 0, 0x80);
  psp_store_u8(MANAGER + OBJECT_MANAGER_SLOT_OWNERS_B + 255, 0x91);
  run(gs::managed_objects_clear::address);
  // Newest first, O4 and then O1. O2 and O5 are spared by the kept flag, and O3 because it is no
  // longer alive: clear leaves dead objects in the list.
  const std::vector<Event> want = {{'D', object(4)},
                                   {'F', object(4)},
                                   {'D', object(1)},
                                   {'F', object(1)}};
  EXPECT_EQ(log, want);
  EXPECT_TRUE(was_reset(MANAGER + OBJECT_MANAGER_SLOTS_B));
  EXPECT_TRUE(was_reset(MANAGER + OBJECT_MANAGER_SLOTS_B + 255 * MANAGED_SLOT_SIZE));
  // Slot 254 has no owner here, so it must not be reset even though its neighbour 255 is.
  EXPECT_TRUE(is_dirty(MANAGER + OBJECT_MANAGER_SLOTS_B + 254 * MANAGED_SLOT_SIZE));
  EXPECT_TRUE(is_dirty(MANAGER + OBJECT_MANAGER_SLOTS_A + 3 * MANAGED_SLOT_SIZE));
  EXPECT_EQ(count(), 3u);
  EXPECT_EQ(tail(), object(5));
  // With O4 gone O5 and O3 are neighbours, and with O1 gone O2 becomes the head.
  EXPECT_EQ(older(object(5)), object(3));
  EXPECT_EQ(newer(object(3)), object(5));
  EXPECT_EQ(older(object(2)), 0u);
  EXPECT_EQ(psp_load_u8(MANAGER + OBJECT_MANAGER_SLOT_OWNERS_B), 0u);
  EXPECT_EQ(psp_load_u8(MANAGER + OBJECT_MANAGER_SLOT_OWNERS_B + 255), 0u);
  EXPECT_EQ(psp_load_u8(MANAGER + OBJECT_MANAGER_SLOT_OWNERS_A + 3), 0x86u);
}

TEST_F(ObjectManagerTest, ClearOfTheTailAndOfAnUnlistedObject) {
  make_list({LIVE});
  run(gs::managed_objects_clear::address);
  EXPECT_EQ(tail(), 0u);
  EXPECT_EQ(count(), 0u);
  // Both links 0 but not the tail: destroyed, tail and count untouched.
  make_list({LIVE, LIVE | MANAGED_OBJECT_FLAG_KEPT});
  psp_store_u32(object(1) + MANAGED_OBJECT_NEXT, 0);
  // The list holds two objects, so 7 shows up both a decrement (6) and a recount (2 or 1).
  psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 7);
  run(gs::managed_objects_clear::address);
  const std::vector<Event> want = {{'D', object(1)}, {'F', object(1)}};
  EXPECT_EQ(log, want);
  EXPECT_EQ(tail(), object(2));
  EXPECT_EQ(older(object(2)), object(1));
  EXPECT_EQ(count(), 7u);
  // Empty list: only the slot walk.
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
  // The slot walk must run even with nothing listed; slot 16 beside it stays free and untouched.
  psp_store_u8(MANAGER + OBJECT_MANAGER_SLOT_OWNERS_B + 17, 0x82);
  run(gs::managed_objects_clear::address);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(was_reset(MANAGER + OBJECT_MANAGER_SLOTS_B + 17 * MANAGED_SLOT_SIZE));
  EXPECT_TRUE(is_dirty(MANAGER + OBJECT_MANAGER_SLOTS_B + 16 * MANAGED_SLOT_SIZE));
  EXPECT_EQ(psp_load_u8(MANAGER + OBJECT_MANAGER_SLOT_OWNERS_B + 17), 0u);
}

TEST_F(ObjectManagerTest, SlotsAllocTakesTheFirstFittingRun) {
  struct Case {
    u32 count, tag, table;
    std::vector<u32> taken;  // owner bytes set before
    u32 want_first;          // index, or 999 for no run
    u32 want_owner;
  };
  // Taken 0, 2, ..., 80 leaves 1, 3, ..., 81 free. A request for two must fail at slot 81 too, and
  // not run on past the end of table A.
  std::vector<u32> evens;  // runs of one slot only, the last slot free after a taken one
  for (u32 i = 0; i <= 80; i += 2) evens.push_back(i);
  // With slot 2 taken, a run of three skips slots 0 and 1 and starts at 3, while a run of two fits
  // at 0. Tag 0x21 becomes owner 0xA1, and tag 0 becomes 0x80, so a taken slot never reads as
  // free. A count of 258 is cut to its low byte, 2.
  const Case cases[] = {
      {1, 0x06, 0, {}, 0, 0x86},          {3, 0x21, 1, {2}, 3, 0xA1},      {2, 0x21, 1, {2}, 0, 0xA1},
      {1, 0x86, 2, {}, 0, 0x86},          {1, 0x00, 0, {0, 1}, 2, 0x80},  {82, 0x05, 1, {}, 0, 0x85},
      {83, 0x05, 1, {}, 999, 0},          {2, 0x05, 1, evens, 999, 0},      {256 + 2, 0x07, 0, {1}, 2, 0x87},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " in table " << c.table);
    const bool a = c.table == 1;
    const u32 owners = MANAGER + (a ? OBJECT_MANAGER_SLOT_OWNERS_A : OBJECT_MANAGER_SLOT_OWNERS_B);
    const u32 slots = MANAGER + (a ? OBJECT_MANAGER_SLOTS_A : OBJECT_MANAGER_SLOTS_B);
    const u32 size = a ? SLOT_TABLE_A_COUNT : SLOT_TABLE_B_COUNT;
    // 338 is 82 + 256: the owner bytes of table B follow those of table A directly.
    for (u32 i = 0; i < 338; ++i) psp_store_u8(MANAGER + OBJECT_MANAGER_SLOT_OWNERS_A + i, 0);
    // 0x99 equals none of the expected owners, so an overwritten byte shows.
    for (u32 t : c.taken) psp_store_u8(owners + t, 0x99);
    // Slots reset by an earlier case must be dirtied again, or they would pass for part of this
    // case's run.
    for (u32 j = 0; j < size; ++j) psp_store_u32(slots + MANAGED_SLOT_SIZE * j + MANAGED_SLOT_FLAGS, DIRTY);
    reg(R_A0) = MANAGER;
    reg(R_A1) = c.count;
    reg(R_A2) = c.tag;
    reg(R_A3) = 0x100 | c.table;  // only the low byte selects
    call(gs::managed_slots_alloc::address);
    // A failed request returns 0 and must not reset a part of the table on the way.
    if (c.want_first == 999) {
      EXPECT_EQ(reg(R_V0), 0u);
      for (u32 j = 0; j < size; ++j) EXPECT_TRUE(is_dirty(slots + MANAGED_SLOT_SIZE * j)) << j;
      continue;
    }
    EXPECT_EQ(reg(R_V0), slots + MANAGED_SLOT_SIZE * c.want_first);
    const u32 n = c.count & 0xFF;
    for (u32 j = 0; j < size; ++j) {
      const bool in_run = j >= c.want_first && j < c.want_first + n;
      if (in_run) {
        EXPECT_EQ(psp_load_u8(owners + j), c.want_owner) << j;
        EXPECT_EQ(psp_load_u32(slots + MANAGED_SLOT_SIZE * j + MANAGED_SLOT_FLAGS), 3u) << j;
      } else {
        const bool was_taken = std::find(c.taken.begin(), c.taken.end(), j) != c.taken.end();
        EXPECT_EQ(psp_load_u8(owners + j), was_taken ? 0x99u : 0u) << j;
        EXPECT_TRUE(is_dirty(slots + MANAGED_SLOT_SIZE * j)) << j;
      }
    }
  }
}

TEST_F(ObjectManagerTest, SlotsFreeGivesBackExactlyTheRun) {
  // Everything starts as taken, so a byte that reads 0 afterwards was given back by the call.
  for (u32 i = 0; i < 338; ++i) psp_store_u8(MANAGER + OBJECT_MANAGER_SLOT_OWNERS_A + i, 0x85);
  struct Case {
    u32 owners, slots, first, count;
  };
  // 0x103 is cut to 3, so slots 200 to 202 are freed and 203 must stay taken. The runs do not
  // overlap, so the dirt from SetUp serves all three cases.
  const Case cases[] = {{OBJECT_MANAGER_SLOT_OWNERS_A, OBJECT_MANAGER_SLOTS_A, 4, 3},
                        {OBJECT_MANAGER_SLOT_OWNERS_B, OBJECT_MANAGER_SLOTS_B, 200, 0x103},
                        {OBJECT_MANAGER_SLOT_OWNERS_B, OBJECT_MANAGER_SLOTS_B, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    reg(R_A0) = MANAGER;
    // No table number is passed: the routine has to find the table and the index from the slot's
    // address.
    reg(R_A1) = MANAGER + c.slots + MANAGED_SLOT_SIZE * c.first;
    reg(R_A2) = c.count;
    call(gs::managed_slots_free::address);
    const u32 n = c.count & 0xFF;
    EXPECT_TRUE(is_dirty(MANAGER + c.slots + MANAGED_SLOT_SIZE * (c.first + n)));
    for (u32 j = 0; j < n; ++j) {
      EXPECT_TRUE(was_reset(MANAGER + c.slots + MANAGED_SLOT_SIZE * (c.first + j))) << j;
      EXPECT_EQ(psp_load_u8(MANAGER + c.owners + c.first + j), 0u);
    }
    EXPECT_EQ(psp_load_u8(MANAGER + c.owners + c.first + n), 0x85u);
    // Slot 0 has no slot before it in its table.
    if (c.first > 0) {
      EXPECT_EQ(psp_load_u8(MANAGER + c.owners + c.first - 1), 0x85u);
    }
  }
  reg(R_A0) = MANAGER;
  reg(R_A1) = MANAGER + OBJECT_MANAGER_SLOTS_A + 8;  // not the start of a slot: nothing
  reg(R_A2) = 2;
  // Slot 0 of table A was in none of the runs above, so its dirt and its owner byte show whether
  // this call did anything.
  call(gs::managed_slots_free::address);
  EXPECT_TRUE(is_dirty(MANAGER + OBJECT_MANAGER_SLOTS_A));
  EXPECT_EQ(psp_load_u8(MANAGER + OBJECT_MANAGER_SLOT_OWNERS_A), 0x85u);
}

}  // namespace
