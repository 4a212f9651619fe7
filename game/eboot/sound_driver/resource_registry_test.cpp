// The resource registry: construction and destruction, the cleared table, allocation into the
// lowest free entry (and its failures), lookups and releases by id and by pointer.
#include <gtest/gtest.h>

#include "game/eboot/sound_driver/resource_registry.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Runs the guest registry routines against faked heap calls and reads their effect back from guest
// memory. SetUp dirties the stack and the table, installs the fakes and then runs the init
// routine, so each test begins with a cleared table at REG. The fakes check that the heap is
// addressed through REG itself, hand out made-up block addresses and log what is given back. Tests
// drive the routines through run and compare return values, entry words and the list of freed
// pointers.
class ResourceRegistryTest : public GuestTest {
 protected:
  static constexpr u32 REG = 0x09133A90;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // Fills the 512 bytes below the stack top with non-zero words, so a routine that reads a stack
    // slot it never wrote gets a recognisable value instead of a lucky zero.
    for (u32 i = 4; i <= 512; i += 4) psp_store_u32(STACK_TOP - i, 0xDEAD0000 + i);  // stale stack
    fake_fn(eb::heap_init::address, [this] {
      EXPECT_EQ(reg(R_A0), REG);
      EXPECT_EQ(reg(R_A1), REG + RESOURCE_REGISTRY_ARENA);
      EXPECT_EQ(reg(R_A2), RESOURCE_REGISTRY_ARENA_SIZE);
    });
    // A bump allocator: each size is rounded up to 16, so 100 bytes advance next_ by (100 + 15) &
    // ~15 = 112. A zero size or refuse_ answers 0 and leaves next_ where it was.
    fake_fn(eb::heap_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), REG);
      EXPECT_EQ(reg(R_A2), 16u);
      if (reg(R_A1) == 0 || refuse_) {
        reg(R_V0) = 0;
        return;
      }
      reg(R_V0) = next_;
      next_ += (reg(R_A1) + 15) & ~15u;
    });
    fake_logged(eb::heap_free::address, "", [this] {
      EXPECT_EQ(reg(R_A0), REG);
    });
    // Collects argument 1 of each heap_free call, the block pointer, in call order; argument 0 is
    // the heap checked above.
    freed_.bind(call_log, eb::heap_free::address, 1);
    // Must precede the init call below. The loop writes 513 entries although the table has 512:
    // the last one is a guard that shows whether init runs past the end.
    for (u32 n = 0; n < 513; ++n) {
      psp_store_u32(entry(n) + RESOURCE_ENTRY_ID, 0x11);
      psp_store_u32(entry(n) + RESOURCE_ENTRY_DATA, 0x22);
      psp_store_u32(entry(n) + RESOURCE_ENTRY_REQUESTED_SIZE, 0x33);
    }
    run(eb::res_registry_init::address, REG, RESOURCE_REGISTRY_ARENA_SIZE);
  }
  // Loads three argument registers, calls the guest routine and returns its v0. Every call made
  // this way also checks that ra came back intact.
  u32 run(u32 address, u32 a0, u32 a1 = 0, u32 a2 = 0) {
    reg(R_A0) = a0, reg(R_A1) = a1, reg(R_A2) = a2;
    call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "the caller's return address was not restored";
    return reg(R_V0);
  }
  static u32 entry(u32 n) { return REG + RESOURCE_REGISTRY_ENTRIES + RESOURCE_ENTRY_SIZE * n; }
  u32 alloc(u32 id, u32 size) { return run(eb::res_registry_alloc::address, REG, id, size); }
  u32 find(u32 id) { return run(eb::res_registry_find::address, REG, id); }

  // Only the address matters: the tests never write to the blocks themselves.
  u32 next_ = REG + 0x1000;
  bool refuse_ = false;
  callee_arg_list freed_;
};

TEST_F(ResourceRegistryTest, ConstructPublishesAndDestroyOnlyClears) {
  EXPECT_EQ(run(eb::res_registry_construct::address, REG), REG);
  EXPECT_EQ(psp_load_u32(RESOURCE_REGISTRY_PTR), REG);
  fake_fn(eb::operator_delete::address, [this] { EXPECT_EQ(reg(R_A0), REG); });
  // Only the low 16 bits of the flag count, read as signed, and the object is deleted when they
  // are above zero. 0xFFFF is -1 and 0x8000 is negative, so neither deletes; 0x17FFF keeps 0x7FFF
  // and does.
  struct Case {
    u32 flag, deletes;
  } const CASES[] = {{0xFFFF, 0}, {0, 0}, {1, 1}, {0x17FFF, 1}, {0x8000, 0}};
  u32 deletes = 0;
  for (const Case& c : CASES) {
    // Each destroy clears the published pointer, so it is set again for the next row to have
    // something to clear.
    psp_store_u32(RESOURCE_REGISTRY_PTR, REG);
    EXPECT_EQ(run(eb::res_registry_destroy::address, REG, c.flag), REG);
    EXPECT_EQ(psp_load_u32(RESOURCE_REGISTRY_PTR), 0u);
    // The call count runs on across rows, so the expected total is accumulated: 0, 0, 1, 2, 2.
    deletes += c.deletes;
    EXPECT_EQ(calls(eb::operator_delete::address), deletes) << std::hex << c.flag;
  }
  psp_store_u32(RESOURCE_REGISTRY_PTR, REG);
  // A null object returns 0 and leaves the published pointer alone, even with the delete flag set.
  EXPECT_EQ(run(eb::res_registry_destroy::address, 0, 1), 0u);
  EXPECT_EQ(psp_load_u32(RESOURCE_REGISTRY_PTR), REG);
  // Destruction does not hand any block back to the heap.
  EXPECT_TRUE(freed_.empty());
}

TEST_F(ResourceRegistryTest, InitClearsEveryEntryButKeepsSizes) {
  for (u32 n = 0; n < 512; ++n) {
    EXPECT_EQ(psp_load_u32(entry(n) + RESOURCE_ENTRY_ID), RESOURCE_ENTRY_ID_FREE);
    EXPECT_EQ(psp_load_u32(entry(n) + RESOURCE_ENTRY_DATA), 0u);
    // The size word still holds the filler from SetUp, so it means nothing while the entry is
    // free.
    EXPECT_EQ(psp_load_u32(entry(n) + RESOURCE_ENTRY_REQUESTED_SIZE), 0x33u);
  }
  // The guard entry just past the table is untouched.
  EXPECT_EQ(psp_load_u32(entry(512) + RESOURCE_ENTRY_ID), 0x11u);
  EXPECT_EQ(find(0), 0u);
  EXPECT_EQ(find(25), 0u);
  EXPECT_EQ(run(eb::res_registry_find_free::address, REG), 0u);
}

TEST_F(ResourceRegistryTest, AllocationsShareIdsAndReuseTheLowestFreeEntry) {
  const u32 a = alloc(25, 100);
  const u32 b = alloc(25, 40);
  const u32 c = alloc(3, 16);
  EXPECT_EQ(a, REG + 0x1000);
  // The 100-byte block took 112 bytes of address space.
  EXPECT_EQ(b, a + 112);
  EXPECT_EQ(psp_load_u32(entry(1) + RESOURCE_ENTRY_REQUESTED_SIZE), 40u);
  EXPECT_EQ(psp_load_u32(entry(2) + RESOURCE_ENTRY_ID), 3u);
  // Two live entries carry id 25; the lookup answers the lowest one.
  EXPECT_EQ(find(25), a);
  EXPECT_EQ(find(3), c);
  EXPECT_EQ(run(eb::res_registry_find_free::address, REG), 3u);
  // Releases every block with the id, in table order, which frees entries 0 and 1 while entry 2
  // stays live.
  run(eb::res_registry_free_id::address, REG, 25);
  EXPECT_EQ(freed_, (std::vector<u32>{a, b}));
  EXPECT_EQ(find(25), 0u);
  EXPECT_EQ(psp_load_u32(entry(0) + RESOURCE_ENTRY_DATA), a);  // a released entry keeps its words
  EXPECT_EQ(psp_load_u32(entry(0) + RESOURCE_ENTRY_REQUESTED_SIZE), 100u);
  // Entry 0 is reused although entry 3 has never been used, because the search starts from the
  // bottom each time.
  const u32 d = alloc(7, 8);
  EXPECT_EQ(psp_load_u32(entry(0) + RESOURCE_ENTRY_ID), 7u);
  EXPECT_EQ(psp_load_u32(entry(0) + RESOURCE_ENTRY_DATA), d);
  run(eb::res_registry_free_id::address, REG, 99);  // no entry of the id
  EXPECT_EQ(freed_.size(), 2u);
}

TEST_F(ResourceRegistryTest, FailedAllocationsLeaveTheEntryFree) {
  // A stale pointer, to show that a failed allocation still writes the heap's 0 into the data word
  // while id and size stay as they were.
  psp_store_u32(entry(0) + RESOURCE_ENTRY_DATA, 0x1234);
  EXPECT_EQ(alloc(4, 0), 0u);
  EXPECT_EQ(psp_load_u32(entry(0) + RESOURCE_ENTRY_ID), RESOURCE_ENTRY_ID_FREE);
  EXPECT_EQ(psp_load_u32(entry(0) + RESOURCE_ENTRY_DATA), 0u);
  EXPECT_EQ(psp_load_u32(entry(0) + RESOURCE_ENTRY_REQUESTED_SIZE), 0x33u);
  refuse_ = true;
  EXPECT_EQ(alloc(4, 64), 0u);
  EXPECT_EQ(psp_load_u32(entry(0) + RESOURCE_ENTRY_ID), RESOURCE_ENTRY_ID_FREE);
  refuse_ = false;
  // Fills the whole table, with ids repeating every 26 entries. It also shows that the two
  // failures above used up no entry.
  for (u32 n = 0; n < 512; ++n) ASSERT_NE(alloc(n % 26, 16), 0u) << n;
  // With no entry left, the search answers the free-id value in place of an index.
  EXPECT_EQ(run(eb::res_registry_find_free::address, REG), RESOURCE_ENTRY_ID_FREE);
  const u32 tries = calls(eb::heap_alloc::address);
  EXPECT_EQ(alloc(1, 16), 0u);  // the 513th: the heap is not asked
  EXPECT_EQ(calls(eb::heap_alloc::address), tries);
  // Id 25 also sits in entries 51, 77 and so on; the lowest holder wins.
  EXPECT_EQ(find(25), psp_load_u32(entry(25) + RESOURCE_ENTRY_DATA));
}

TEST_F(ResourceRegistryTest, ReleaseByPointerTakesTheLowestLiveEntryOnce) {
  const u32 a = alloc(1, 16);
  const u32 b = alloc(2, 16);
  psp_store_u32(entry(5) + RESOURCE_ENTRY_ID, 9);  // a live entry holding the same pointer
  psp_store_u32(entry(5) + RESOURCE_ENTRY_DATA, b);
  // Entries 1 and 5 both hold b, and one call releases only the lower one.
  run(eb::res_registry_free_ptr::address, REG, b);
  EXPECT_EQ(freed_, std::vector<u32>{b});
  EXPECT_EQ(psp_load_u32(entry(1) + RESOURCE_ENTRY_ID), RESOURCE_ENTRY_ID_FREE);
  EXPECT_EQ(psp_load_u32(entry(5) + RESOURCE_ENTRY_ID), 9u);
  run(eb::res_registry_free_ptr::address, REG, b);  // the next live holder
  EXPECT_EQ(freed_, (std::vector<u32>{b, b}));
  EXPECT_EQ(psp_load_u32(entry(5) + RESOURCE_ENTRY_ID), RESOURCE_ENTRY_ID_FREE);
  run(eb::res_registry_free_ptr::address, REG, b);  // only released entries hold it now
  run(eb::res_registry_free_ptr::address, REG, 0);  // nor do free entries' zero pointers count
  run(eb::res_registry_free_ptr::address, REG, 0x08000000);
  // Entries 1 and 5 are free but still hold b, so matching the free id would hand b to the heap
  // again. The count below covers all four calls.
  run(eb::res_registry_free_id::address, REG, RESOURCE_ENTRY_ID_FREE);  // stale blocks of free entries stay
  EXPECT_EQ(freed_.size(), 2u);
  EXPECT_EQ(find(1), a);
  run(eb::res_registry_free_ptr::address, REG, a);  // entry 0 is searched too
  EXPECT_EQ(freed_, (std::vector<u32>{b, b, a}));
  EXPECT_EQ(find(1), 0u);
}

}  // namespace
