// The file request ring: reset, advance, the queries, and both cancellations with their
// completion signals and compaction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/savedata_dialogs/file_request_ring.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;
// Runs the ring routines on a ring laid out by hand in guest memory, with the two thread-dispatch
// imports faked. A test fills slots with put, sets both indexes, calls a routine through run, then
// reads back the slots, the indexes and the completion words. Each entry's contents derive from
// its id and its completion pointer from its original slot, so an entry that has moved can still
// be recognised. The log shows whether dispatch was suspended and resumed, and in which order.
constexpr u32 FS = 0x08A00000;
constexpr u32 DONE = 0x08A10000;  // completion words, one per slot

class RequestQueueTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    fake_hle(im::sceKernelSuspendDispatchThread::nid, [this] {
      log.push_back("suspend");
      // 0x55 is 85, so "resume 85" in the log proves that a cancel handed the suspend's result
      // back to the resume. The resume's own 0x66 is still in v0 when the cancel returns.
      reg(R_V0) = 0x55;
    });
    fake_hle(im::sceKernelResumeDispatchThread::nid, [this] {
      log.push_back("resume " + std::to_string(reg(R_A0)));
      reg(R_V0) = 0x66;
    });
  }
  // Unlike the ring code, this does not wrap the slot number, so i must stay within 0 to 127.
  static u32 at(u32 i) { return FS + FILE_SYSTEM_REQUEST_RING + LOADER_REQUEST_SIZE * i; }
  // Writes one 32-byte entry: state, id, four words made from the id, completion pointer, key,
  // then filler bytes made from the id. With done false the pointer is null. The completion word
  // itself is not reset, so a 1 from an earlier cancel in the same test remains.
  static void put(u32 i, u32 state, u32 id, u32 key, bool done = true) {
    psp_store_u16(at(i), state);
    psp_store_u16(at(i) + 2, id);
    for (u32 w = 4; w < 20; w += 4) psp_store_u32(at(i) + w, 0x1000 * id + w);
    psp_store_u32(at(i) + 20, done ? DONE + 4 * i : 0);
    psp_store_u8(at(i) + 24, key);
    for (u32 b = 25; b < 32; ++b) psp_store_u8(at(i) + b, id + b);
  }
  static u32 state(u32 i) { return psp_load_u16(at(i)); }
  static u32 id(u32 i) { return psp_load_u16(at(i) + 2); }
  static u32 done(u32 i) { return psp_load_u32(DONE + 4 * i); }
  static void indexes(u32 r, u32 w) {
    psp_store_u32(FS + FILE_SYSTEM_READ_INDEX, r);
    psp_store_u32(FS + FILE_SYSTEM_WRITE_INDEX, w);
  }
  // The returned v0 means something only for routines that set it; for init, advance and remove_at
  // callers ignore it.
  u32 run(u32 address, u32 a1 = 0) {
    reg(R_A0) = FS;
    reg(R_A1) = a1;
    call(address);
    return reg(R_V0);
  }
  std::vector<std::string> log;
};

TEST_F(RequestQueueTest, InitAdvanceAndQueries) {
  for (u32 i = 0; i < 128; ++i) put(i, 1, i, i);
  indexes(5, 9);
  psp_store_u32(FS + FILE_SYSTEM_LOADER_STATE, 3);
  psp_store_u16(FS + 4 + 32 * 128, 0x7777);  // the read index's low half: not an entry
  run(eb::request_queue_init::address);
  for (u32 i = 0; i < 128; ++i) EXPECT_EQ(state(i), 0u) << i;
  EXPECT_EQ(id(7), 7u);  // only the states are cleared
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_READ_INDEX), 0u);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_WRITE_INDEX), 0u);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_LOADER_STATE), 0u);
  EXPECT_EQ(run(eb::request_queue_current_busy::address), 0u);
  EXPECT_EQ(run(eb::request_queue_find_id::address, 7), 0u);
  EXPECT_EQ(run(eb::request_queue_find_key::address, 7), 0u);

  put(127, 2, 40, 3);  // being served: busy, but found by neither query
  put(0, 1, 41, 4);
  // Slot 90 lies outside the run from read index 127 to write index 1. The queries still find it
  // because they scan all 128 slots and ignore the indexes.
  put(90, 1, 42, 0x15);
  indexes(127, 1);
  psp_store_u32(FS + FILE_SYSTEM_LOADER_STATE, 3);
  EXPECT_EQ(run(eb::request_queue_current_busy::address), 1u);
  EXPECT_EQ(run(eb::request_queue_find_id::address, 40), 0u);
  EXPECT_EQ(run(eb::request_queue_find_key::address, 3), 0u);
  EXPECT_EQ(run(eb::request_queue_find_id::address, 0x10029), 1u);  // low 16 bits: 41
  EXPECT_EQ(run(eb::request_queue_find_key::address, 0x115), 1u);   // low 8 bits
  EXPECT_EQ(run(eb::request_queue_find_key::address, 4), 1u);       // slot 0 counts
  EXPECT_EQ(run(eb::request_queue_find_id::address, 42), 1u);
  // Advancing from slot 127 wraps to (127 + 1) & 127 = 0, where entry 41 is queued, so the ring is
  // still busy afterwards.
  run(eb::request_queue_advance::address);
  EXPECT_EQ(state(127), 0u);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_READ_INDEX), 0u);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_WRITE_INDEX), 1u);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_LOADER_STATE), 0u);
  EXPECT_EQ(run(eb::request_queue_current_busy::address), 1u);
  EXPECT_TRUE(log.empty());
}

TEST_F(RequestQueueTest, CancelKeyRemovesQueuedRequestsOfTheKey) {
  // S (served, key 1), A (key 1), B (key 2), C (key 1), then free; wrapping round slot 127.
  put(126, 3, 10, 1);
  put(127, 1, 11, 1);
  put(0, 1, 12, 2);
  put(1, 1, 13, 0x101 & 0xFF);
  put(5, 0, 99, 1);  // a stale free entry with a completion pointer: untouched
  indexes(126, 2);
  // The key is masked to 8 bits, so 0x101 cancels key 1. Removing A pulls B into 127 and C into 0;
  // the walk stays on 127, passes B, then removes C from 0. Staying put after a removal is what
  // keeps the entry that moved in from being skipped.
  EXPECT_EQ(run(eb::request_queue_cancel_key::address, 0x101), 0x66u);
  EXPECT_EQ(log, (std::vector<std::string>{"suspend", "resume 85"}));
  EXPECT_EQ(state(126), 3u);
  EXPECT_EQ(done(126), 1u);
  EXPECT_EQ(done(127), 1u);
  EXPECT_EQ(done(1), 1u);
  EXPECT_EQ(done(0), 0u);
  EXPECT_EQ(done(5), 0u);
  EXPECT_EQ(id(127), 12u);  // B moved up behind S
  EXPECT_EQ(state(127), 1u);
  EXPECT_EQ(psp_load_u32(at(127) + 20), DONE + 0u);
  EXPECT_EQ(psp_load_u8(at(127) + 28), 12u + 28);
  EXPECT_EQ(psp_load_u8(at(127) + 29), 11u + 29);  // bytes 29-31 stay
  EXPECT_EQ(state(0), 0u);
  // The search from 126 finds 126 and 127 occupied and stops at the free slot 0.
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_WRITE_INDEX), 0u);

  // An empty ring: nothing changes, nothing is signalled.
  log.clear();
  for (u32 i = 0; i < 128; ++i) put(i, 0, i, 1);
  indexes(7, 33);
  run(eb::request_queue_cancel_key::address, 1);
  // With the slot at the read index free, the walk and the write-index search are both skipped, so
  // even an index of 33 survives.
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_WRITE_INDEX), 33u);
  // The three 1s are left over from the first cancel.
  for (u32 i = 0; i < 128; ++i) EXPECT_EQ(done(i), i == 126 || i == 127 || i == 1 ? 1u : 0u) << i;
  EXPECT_EQ(log, (std::vector<std::string>{"suspend", "resume 85"}));
}

TEST_F(RequestQueueTest, CancelKeyOnAFullRingAndWithoutPointers) {
  // Every slot is queued, with key 4 on even slots and key 5 on odd ones. The walk has 127 steps,
  // just enough for the 63 removals and the 64 entries it passes over.
  for (u32 i = 0; i < 128; ++i) put(i, 1, i, i % 2 == 0 ? 4 : 5, i != 3);
  indexes(0, 0);
  run(eb::request_queue_cancel_key::address, 4);
  EXPECT_EQ(state(0), 1u);  // served (queued at the read index): kept, signalled
  EXPECT_EQ(done(0), 1u);
  for (u32 k = 1; k <= 64; ++k) {
    // The odd ids close up behind slot 0: slot 1 holds id 1, slot 2 id 3 and slot 64 id 127, which
    // leaves 65 as the first free slot.
    EXPECT_EQ(id(k), 2 * k - 1) << k;
    EXPECT_EQ(state(k), 1u) << k;
  }
  EXPECT_EQ(state(65), 0u);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_WRITE_INDEX), 65u);
  // The completion pointer travels with its entry: id 4 is cancelled from slot 3, yet the word set
  // is that of slot 4.
  for (u32 i = 2; i < 128; i += 2) EXPECT_EQ(done(i), 1u) << i;
  EXPECT_EQ(done(1), 0u);
}

TEST_F(RequestQueueTest, CancelAllKeepsTheServedRequest) {
  put(10, 2, 1, 1);
  put(11, 1, 2, 1);
  // A null completion pointer: the entry is freed and no word is written.
  put(12, 1, 3, 2, false);
  put(40, 0, 4, 1);  // a free entry with a stale pointer is signalled too
  indexes(10, 13);
  EXPECT_EQ(run(eb::request_queue_cancel_all::address), 0x66u);
  EXPECT_EQ(log, (std::vector<std::string>{"suspend", "resume 85"}));
  EXPECT_EQ(state(10), 2u);
  EXPECT_EQ(state(11), 0u);
  EXPECT_EQ(state(12), 0u);
  EXPECT_EQ(done(10), 1u);
  EXPECT_EQ(done(11), 1u);
  EXPECT_EQ(done(40), 1u);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_WRITE_INDEX), 11u);
  put(10, 0, 1, 1);
  indexes(127, 5);
  // With the read slot free, the write index becomes the read index, 127. Once that slot is
  // occupied, the next cancel sets it one further, which wraps to 0.
  put(127, 0, 1, 1);
  run(eb::request_queue_cancel_all::address);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_WRITE_INDEX), 127u);
  put(127, 4, 1, 1);
  run(eb::request_queue_cancel_all::address);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_WRITE_INDEX), 0u);
}

TEST_F(RequestQueueTest, RemoveAtCompactsRoundToTheReadIndex) {
  for (u32 i = 0; i < 128; ++i) put(i, i < 4 ? 1 : 0, i, 0);
  indexes(0, 4);
  run(eb::request_queue_remove_at::address, 127);  // the slot before the read index: freed only
  EXPECT_EQ(state(127), 0u);
  EXPECT_EQ(id(127), 127u);
  // Slots 2 to 127 each move down by one and slot 127 is freed. The copying stops at the read
  // index, so slot 0 keeps its id.
  run(eb::request_queue_remove_at::address, 1);
  EXPECT_EQ(id(1), 2u);
  EXPECT_EQ(id(2), 3u);
  EXPECT_EQ(state(2), 1u);
  EXPECT_EQ(id(3), 4u);
  EXPECT_EQ(state(3), 0u);
  EXPECT_EQ(id(126), 127u);  // free entries are moved too, all the way round
  EXPECT_EQ(state(127), 0u);
  EXPECT_EQ(id(0), 0u);
}

}  // namespace
