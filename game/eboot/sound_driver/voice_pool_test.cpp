// The voice pool: set-up of slots and lists, allocation order, release and its errors, the two
// walks with their cursors, and the list invariants after a mixed run.
#include <gtest/gtest.h>

#include "game/eboot/sound_driver/voice_pool.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Runs the pool's routines on guest memory and checks both the value left in v0 and the lists left
// behind. Each test calls reset, which sets up the slots and then the lists, and makes its calls
// through run, which passes one argument and checks the return address. The list helper checks
// back links, node places and the count while it walks, so comparing slot order also checks the
// structure.
class VoicePoolTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // Fills the 512 bytes below the stack top with nonzero words, so a routine that reads a stack
    // word before writing it does not find a convenient zero.
    for (u32 i = 4; i <= 512; i += 4) psp_store_u32(STACK_TOP - i, 0xDEAD0000 + i);  // stale stack
    fake_fn(eb::level_tables_init::address, [] {});
    fake_fn(eb::voice_channel_at::address, [this] { reg(R_V0) = reg(R_A0) < 32 ? 0x09a0e3cc + 44 * reg(R_A0) : 0; });
  }
  u32 run(u32 address, u32 a0 = 0) {
    reg(R_A0) = a0;
    call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "the caller's return address was not restored";
    return reg(R_V0);
  }
  void reset() {
    EXPECT_EQ(run(eb::voice_slots_init::address), 0u);
    EXPECT_EQ(run(eb::voice_pool_init::address), 0u);
  }
  static u32 slot(u32 i) { return VOICE_SLOTS + VOICE_SLOT_SIZE * i; }
  // Slot indices of a list walked by its links, checking the back links and the count.
  static std::vector<u32> list(u32 header) {
    std::vector<u32> out;
    const u32 head = psp_load_u32(header + VOICE_LIST_HEAD);
    const u32 tail = psp_load_u32(header + VOICE_LIST_TAIL);
    u32 prev = head;
    // The bound of 40 lies above the 32 possible nodes, so a list linked into a ring ends the loop
    // and fails the count check instead of hanging.
    for (u32 n = psp_load_u32(head + VOICE_NODE_NEXT); n != tail && out.size() < 40; n = psp_load_u32(n + VOICE_NODE_NEXT)) {
      EXPECT_EQ(psp_load_u32(n + VOICE_NODE_PREV), prev);
      const u32 index = psp_load_u16(n + VOICE_NODE_INDEX);
      // Node i belongs to slot i for good; moving between lists changes links, not this pairing.
      EXPECT_EQ(n, VOICE_NODES + VOICE_NODE_SIZE * index);
      EXPECT_EQ(psp_load_u32(n + VOICE_NODE_SLOT), slot(index));
      out.push_back(index);
      prev = n;
    }
    // In an empty list prev is still the head sentinel, so this also checks that the two sentinels
    // point at each other.
    EXPECT_EQ(psp_load_u32(tail + VOICE_NODE_PREV), prev);
    EXPECT_EQ(psp_load_u32(header + VOICE_LIST_COUNT), out.size());
    return out;
  }
  static std::vector<u32> range(u32 from, u32 to) {
    std::vector<u32> v;
    for (u32 i = from; i < to; ++i) v.push_back(i);
    return v;
  }
  u32 index_of(u32 s) { return (s - VOICE_SLOTS) / VOICE_SLOT_SIZE; }
};

TEST_F(VoicePoolTest, SetUpClearsSlotsAndPutsAllOnTheFreeList) {
  // The fill runs two words past the 32 slots of 72 bytes; the first of them must survive, which
  // shows that the clearing stops at the table's end.
  for (u32 i = 0; i < 32 * 72 + 8; i += 4) psp_store_u32(VOICE_SLOTS + i, 0xFFFFFFFF);
  // Set-up must leave both cursors alone, so they get marks that are compared afterwards.
  psp_store_u32(VOICE_FREE_CURSOR, 0x1111);
  psp_store_u32(VOICE_ACTIVE_CURSOR, 0x2222);
  reset();
  EXPECT_EQ(calls(eb::level_tables_init::address), 1u);
  for (u32 i = 0; i < 32; ++i) {
    for (u32 off = 0; off < 72; off += 4) {
      EXPECT_EQ(psp_load_u32(slot(i) + off), off == 16 ? 0x09a0e3cc + 44 * i : 0u) << i << " " << off;
    }
  }
  EXPECT_EQ(psp_load_u32(VOICE_SLOTS + 32 * 72), 0xFFFFFFFFu);
  EXPECT_EQ(list(VOICE_FREE_LIST), range(0, 32));
  EXPECT_TRUE(list(VOICE_ACTIVE_LIST).empty());
  EXPECT_EQ(psp_load_u32(VOICE_FREE_LIST + VOICE_LIST_KIND), 0u);
  EXPECT_EQ(psp_load_u32(VOICE_ACTIVE_LIST + VOICE_LIST_KIND), 1u);
  for (u32 s : {VOICE_ACTIVE_HEAD, VOICE_ACTIVE_TAIL, VOICE_FREE_HEAD, VOICE_FREE_TAIL}) {
    EXPECT_EQ(psp_load_u16(s + VOICE_NODE_INDEX), 0xFFFFu);
    EXPECT_EQ(psp_load_u32(s + VOICE_NODE_SLOT), 0u);
  }
  EXPECT_EQ(psp_load_u32(VOICE_FREE_HEAD + VOICE_NODE_PREV), 0u);
  EXPECT_EQ(psp_load_u32(VOICE_FREE_TAIL + VOICE_NODE_NEXT), 0u);
  EXPECT_EQ(psp_load_u32(VOICE_FREE_CURSOR), 0x1111u);
  EXPECT_EQ(psp_load_u32(VOICE_ACTIVE_CURSOR), 0x2222u);
  // The index wraps at 32: 33 gives slot 1 and 0xFFFFFFFF gives slot 31.
  EXPECT_EQ(run(eb::voice_slot_at::address, 33), slot(1));
  EXPECT_EQ(run(eb::voice_slot_at::address, 0xFFFFFFFF), slot(31));
}

TEST_F(VoicePoolTest, AllocationTakesTheLongestFreeSlotAndReleaseAppends) {
  reset();
  for (u32 i = 0; i < 32; ++i) EXPECT_EQ(run(eb::voice_pool_alloc::address), slot(i));
  EXPECT_EQ(run(eb::voice_pool_alloc::address), 0u);
  EXPECT_EQ(run(eb::voice_pool_free_count::address), 0u);
  EXPECT_EQ(run(eb::voice_pool_active_count::address), 32u);
  EXPECT_EQ(run(eb::voice_pool_release::address, slot(5)), 0u);
  EXPECT_EQ(run(eb::voice_pool_release::address, slot(5)), SOUND_ERROR_NOT_FOUND);  // now free
  EXPECT_EQ(run(eb::voice_pool_release::address, slot(31)), 0u);
  EXPECT_EQ(run(eb::voice_pool_release::address, slot(0)), 0u);
  // Released slots queue in order of release, not of index, and the next allocation takes 5 from
  // the front.
  EXPECT_EQ(list(VOICE_FREE_LIST), (std::vector<u32>{5, 31, 0}));
  EXPECT_EQ(run(eb::voice_pool_alloc::address), slot(5));
  // Slots 1 to 4 and 6 to 30 never left the active list; 5 was taken again and so stands last.
  std::vector<u32> active = range(1, 5);
  for (u32 i = 6; i < 31; ++i) active.push_back(i);
  active.push_back(5);
  EXPECT_EQ(list(VOICE_ACTIVE_LIST), active);
  EXPECT_EQ(run(eb::voice_pool_free_count::address) + run(eb::voice_pool_active_count::address), 32u);
  // Null, a slot already free, an address inside a slot and one more address are refused, and the
  // free list stays as it was.
  for (u32 bad : {0u, slot(0), slot(0) + 4, 0x09a0c5f8u}) {
    EXPECT_EQ(run(eb::voice_pool_release::address, bad), SOUND_ERROR_NOT_FOUND) << std::hex << bad;
  }
  EXPECT_EQ(list(VOICE_FREE_LIST), (std::vector<u32>{31, 0}));
  reset();
  EXPECT_EQ(run(eb::voice_pool_release::address, slot(0)), SOUND_ERROR_NOT_FOUND);  // nothing active
}

TEST_F(VoicePoolTest, WalksFollowListOrderAndEndWithACursorOfZero) {
  reset();
  psp_store_u32(VOICE_ACTIVE_CURSOR, 0x3333);
  EXPECT_EQ(run(eb::voice_pool_active_first::address), 0u);
  EXPECT_EQ(run(eb::voice_pool_active_next::address), 0u);
  EXPECT_EQ(psp_load_u32(VOICE_ACTIVE_CURSOR), 0x3333u);  // left alone with nothing active
  // Takes 0 to 3. After 0 and 2 go back, the free list runs 4 to 31, 0, 2, so the next allocation
  // gives 4 and the one after it 5.
  for (u32 i = 0; i < 4; ++i) run(eb::voice_pool_alloc::address);
  run(eb::voice_pool_release::address, slot(0));
  run(eb::voice_pool_release::address, slot(2));
  run(eb::voice_pool_alloc::address);  // 4
  run(eb::voice_pool_release::address, slot(1));
  run(eb::voice_pool_alloc::address);  // 5
  // Active: 3, 4, 5.
  std::vector<u32> walked{index_of(run(eb::voice_pool_active_first::address))};
  for (u32 s; (s = run(eb::voice_pool_active_next::address)) != 0;) walked.push_back(index_of(s));
  EXPECT_EQ(walked, (std::vector<u32>{3, 4, 5}));
  EXPECT_EQ(psp_load_u32(VOICE_ACTIVE_CURSOR), 0u);
  EXPECT_EQ(run(eb::voice_pool_active_next::address), 0u);
  walked = {index_of(run(eb::voice_pool_free_first::address))};
  for (u32 s; (s = run(eb::voice_pool_free_next::address)) != 0 && walked.size() < 40;) walked.push_back(index_of(s));
  // Slots 6 to 31 were never taken; 0, 2 and 1 follow in the order they were released.
  std::vector<u32> free = range(6, 32);
  free.insert(free.end(), {0, 2, 1});
  EXPECT_EQ(walked, free);
  EXPECT_EQ(psp_load_u32(VOICE_FREE_CURSOR), 0u);
  EXPECT_EQ(run(eb::voice_pool_free_next::address), 0u);
  // With every slot active the free walk finds nothing and keeps its cursor.
  while (run(eb::voice_pool_alloc::address) != 0) {
  }
  psp_store_u32(VOICE_FREE_CURSOR, 0x4444);
  EXPECT_EQ(run(eb::voice_pool_free_first::address), 0u);
  EXPECT_EQ(psp_load_u32(VOICE_FREE_CURSOR), 0x4444u);
}

}  // namespace
