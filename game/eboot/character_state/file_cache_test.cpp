// The file cache: set-up, loading into registry blocks and the pool, the per-frame update that
// locks the pool and completes reads, giving the pool up, the DMA copies and the key slots.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// The tests put the cache, game state, file system object, registry and pool at separate guest
// addresses so that a wrong base register shows up as a wrong address.
constexpr u32 CACHE = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 FS = 0x08C00000;
constexpr u32 FS_VTABLE = 0x08C10000;
constexpr u32 FS_SIZE = 0x08C20000;     // guest functions the virtual table names
constexpr u32 FS_READ = 0x08C20100;
constexpr u32 FS_PENDING = 0x08C20200;
constexpr u32 REGISTRY = 0x08C30000;
// Stands behind the pointer that reserved_key_slots follows, so the monster queue bytes set at
// offsets from here decide how many key slots a search skips.
constexpr u32 KEY_STATE = 0x08C40000;
constexpr u32 POOL_BASE = 0x08400000;

// An entry is 12 bytes: flags at 0, file id at 2, buffer at 4, read status at 8. The numbers are
// written out instead of taken from the record headers, so a changed layout fails here. With 43
// entries, entry(43) is CACHE + 516, the first pool field.
u32 entry(u32 i) { return CACHE + 12 * i; }
u32 flags(u32 i) { return psp_load_u16(entry(i)); }
u32 file_id(u32 i) { return psp_load_u16(entry(i) + 2); }
u32 buffer(u32 i) { return psp_load_u32(entry(i) + 4); }
// Flag bit 1 means a read is under way and bit 2 means loaded; 3 is an entry loaded again over
// itself. The status word at +8 is left alone, so a test that depends on it must store it
// separately.
void put(u32 i, u32 f, u32 id, u32 buf = 0) {
  psp_store_u16(entry(i), f);
  psp_store_u16(entry(i) + 2, id);
  psp_store_u32(entry(i) + 4, buf);
}

// The arguments of one read request in register order, a1 to a3 and then t0 to t2; a0 is checked
// in the fake itself.
struct Read { u32 id, dst, a3, tag, status, t2; };

// Runs the guest routines against faked neighbours: the file system's virtual calls, the registry,
// the pool lock and the two system imports. The members below steer what the fakes answer and
// collect what they were asked, and a test sets them before calling run.
class FileCacheTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(FILE_SYSTEM_PTR, FS);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(0x08A62C7C, KEY_STATE);
    // file_system_slot loads the object's first word as the table and then the function at an
    // offset in it, so both levels must exist in guest memory. Offsets 24, 52 and 60 are the size,
    // read and pending slots.
    psp_store_u32(FS, FS_VTABLE);
    psp_store_u32(FS_VTABLE + 24, FS_SIZE);
    psp_store_u32(FS_VTABLE + 52, FS_READ);
    psp_store_u32(FS_VTABLE + 60, FS_PENDING);
    // The size depends on the file id, so an expected size also proves which id was asked for: id
    // 0x40 gives 0x1040.
    fake_fn(FS_SIZE, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], FS);
      guest_regs.r[R_V0] = file_size + guest_regs.r[R_A1];
    });
    // Records the request and completes nothing: the status word stays as the loader left it, and
    // a test that wants another outcome writes it by hand.
    fake_fn(FS_READ, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], FS);
      reads.push_back({guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3], guest_regs.r[R_T0],
                       guest_regs.r[R_T1], guest_regs.r[R_T2]});
    });
    // With the default of 0xFFFFFFFF no 16-bit file id matches, so reads count as finished unless
    // a test names one as pending.
    fake_fn(FS_PENDING, [this] { guest_regs.r[R_V0] = pending_id == guest_regs.r[R_A1] ? 1 : 0; });
    fake_logged(eb::res_registry_alloc::address, "", [this] {
      EXPECT_EQ(guest_regs.r[R_A0], REGISTRY);
      EXPECT_EQ(guest_regs.r[R_A1], 20u);
      guest_regs.r[R_V0] = block;
    });
    // The number picks the argument register to keep: a2, the byte count, for an allocation, and
    // a1, the block address, for a free.
    allocs.bind(call_log, eb::res_registry_alloc::address, 2);
    fake_logged(eb::res_registry_free_block::address, "", [this] {
      EXPECT_EQ(guest_regs.r[R_A0], REGISTRY);
    });
    frees.bind(call_log, eb::res_registry_free_block::address, 1);
    // The tag must be 1, the one given to pool reads; reads into registry blocks carry 0 and must
    // not be matched when the pool changes hands.
    fake_fn(eb::request_queue_match_current::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], FS);
      EXPECT_EQ(guest_regs.r[R_A1], 1u);
      ++cancels;
    });
    // On success the lock supplies size and base, from which the update derives remaining and
    // cursor. On failure the fields stay untouched, so a test can see that the update did not
    // rewind the pool either.
    fake_fn(eb::file_cache_pool_acquire::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CACHE);
      ++acquires;
      if (lock_ok) {
        psp_store_u32(CACHE + FILE_CACHE_POOL_SIZE, 0x400000);
        psp_store_u32(CACHE + FILE_CACHE_POOL_BASE, POOL_BASE);
      }
      guest_regs.r[R_V0] = lock_ok;
    });
    fake_fn(eb::file_cache_pool_unlock::address, [this] {
      ++unlocks;
      psp_store_u32(CACHE + FILE_CACHE_POOL_SIZE, 0);
      psp_store_u32(CACHE + FILE_CACHE_POOL_BASE, 0);
      psp_store_u32(CACHE + FILE_CACHE_POOL_CURSOR, 0);
      psp_store_u32(CACHE + FILE_CACHE_POOL_REMAINING, 0);
    });
    fake_hle(game::imports::sceKernelDcacheWritebackInvalidateAll::nid, [this] { ++writebacks; });
    // The log already holds this copy when the body runs, so the first copy expects one
    // write-back, the second two. A copy without its own write-back breaks the equality; so does
    // clearing the copies without zeroing writebacks.
    fake_hle_logged(game::imports::sceDmacMemcpy::nid, "", [this] {
      EXPECT_EQ(writebacks, copies.size());  // the write-back comes first (this copy is logged already)
    });
    copies.bind(call_log, game::imports::sceDmacMemcpy::nid, 3, true);
  }
  // The routines take the cache in a0; the result, where there is one, is read from v0 afterwards.
  void run(u32 fn, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
    reg(R_A0) = CACHE;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    call(fn);
  }
  // Sets the allocator's moving fields and leaves size and base alone, since a load works from
  // cursor and remaining.
  void pool(u32 cursor, u32 remaining) {
    psp_store_u32(CACHE + FILE_CACHE_POOL_CURSOR, cursor);
    psp_store_u32(CACHE + FILE_CACHE_POOL_REMAINING, remaining);
  }
  u32 file_size = 0x1000;   // the file system's size answer: this plus the file id
  // What the registry fake hands out; 0 plays a failed allocation.
  u32 block = 0x09000000;
  u32 pending_id = 0xFFFFFFFF;
  u32 lock_ok = 1;
  std::vector<Read> reads;
  callee_arg_list allocs, frees;
  callee_words copies;
  u32 cancels = 0, acquires = 0, unlocks = 0, writebacks = 0;
};

TEST_F(FileCacheTest, ConstructAndDestroyKeepTheGlobal) {
  reg(R_A0) = CACHE;
  call(eb::file_cache_construct::address);
  EXPECT_EQ(reg(R_V0), CACHE);
  EXPECT_EQ(psp_load_u32(FILE_CACHE_PTR), CACHE);

  u32 deletes = 0;
  fake_fn(eb::operator_delete::address, [&] {
    EXPECT_EQ(guest_regs.r[R_A0], CACHE);
    ++deletes;
  });
  // A null object returns 0 before the global is touched, so the pointer stored by the constructor
  // survives.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(eb::file_cache_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(FILE_CACHE_PTR), CACHE);
  struct Case { u32 flag, deletes; };
  // The delete flag is the low 16 bits of a1 read as signed and must be above zero. 0x8000 becomes
  // -32768 and does not delete, while 0x10001 keeps just its low half, 1, and does. The global is
  // cleared either way.
  for (const Case& c : {Case{0xFFFFFFFF, 0}, Case{0, 0}, Case{0x8000, 0}, Case{1, 1}, Case{0x10001, 1}}) {
    psp_store_u32(FILE_CACHE_PTR, CACHE);
    deletes = 0;
    reg(R_A0) = CACHE;
    reg(R_A1) = c.flag;
    call(eb::file_cache_destroy::address);
    EXPECT_EQ(reg(R_V0), CACHE);
    EXPECT_EQ(psp_load_u32(FILE_CACHE_PTR), 0u);
    EXPECT_EQ(deletes, c.deletes) << c.flag;
  }
}

TEST_F(FileCacheTest, ResetAndInitClearEveryEntryAndThePool) {
  for (u32 i = 0; i < 43; ++i) {
    put(i, 3, i, 0x1000 + i);
    // The status word is not part of an entry reset and must still be 7 afterwards;
    // file_entry_load zeroes it before it starts a read.
    psp_store_u32(entry(i) + 8, 7);
  }
  // The four pool words follow the entries directly: 43 * 12 = 516, up to 532.
  for (u32 o = 516; o < 532; o += 4) psp_store_u32(CACHE + o, 0x55);
  psp_store_u8(CACHE + FILE_CACHE_POOL_HELD, 1);
  // Seeded with a value no routine here writes, because reset leaves this byte alone and init sets
  // it to 1.
  psp_store_u8(CACHE + FILE_CACHE_POOL_ALLOWED, 9);
  psp_store_u8(CACHE + FILE_CACHE_POOL_ENABLE, 0);
  psp_store_u16(CACHE + 536, 0xABCD);  // past the cache
  run(eb::file_cache_reset::address);
  for (u32 i = 0; i < 43; ++i) {
    EXPECT_EQ(flags(i), 0u);
    EXPECT_EQ(file_id(i), 0xFFFFu);
    EXPECT_EQ(buffer(i), 0u);
    EXPECT_EQ(psp_load_u32(entry(i) + 8), 7u);
  }
  for (u32 o = 516; o < 532; o += 4) EXPECT_EQ(psp_load_u32(CACHE + o), 0u);
  EXPECT_EQ(psp_load_u8(CACHE + FILE_CACHE_POOL_HELD), 0u);
  EXPECT_EQ(psp_load_u8(CACHE + FILE_CACHE_POOL_ALLOWED), 9u);
  EXPECT_EQ(psp_load_u8(CACHE + FILE_CACHE_POOL_ENABLE), 1u);
  EXPECT_EQ(psp_load_u16(CACHE + 536), 0xABCDu);

  put(5, 2, 5);
  // Init calls reset, which turns the enable byte on, and must clear it after that call; in the
  // other order the pool would be left enabled.
  run(eb::file_cache_init::address);
  EXPECT_EQ(file_id(5), 0xFFFFu);
  EXPECT_EQ(psp_load_u8(CACHE + FILE_CACHE_POOL_ALLOWED), 1u);
  EXPECT_EQ(psp_load_u8(CACHE + FILE_CACHE_POOL_ENABLE), 0u);
}

TEST_F(FileCacheTest, RegisterHandlersEntersBothPowerHandlers) {
  callee_words got;
  fake_logged(eb::net_handler_register::address);
  got.bind(call_log, eb::net_handler_register::address, 2);
  run(eb::file_cache_register_handlers::address);
  // Each handler is registered with the cache as its second argument, the suspend handler first.
  EXPECT_EQ(got, (std::vector<std::vector<u32>>{{0x088DE560, CACHE}, {0x088DE6A0, CACHE}}));
}

TEST_F(FileCacheTest, LoadTakesAPoolBufferOrARegistryBlock) {
  struct Case { u32 i, count, remaining; bool pool; bool started; };
  // Entries 21 to 42 draw on the pool and other numbers go to the registry, whatever the pool has
  // left. A request as large as the remaining count still fits: 0x300 of 0x300 leaves 0, while
  // entry 42 needs 0x102A and 0x1029 is refused.
  const Case cases[] = {
      {21, 0, 0x1021, true, true},    // exactly the remaining count
      {42, 0, 0x1029, true, false},   // one byte short of 0x102A
      {30, 0x300, 0x300, true, true}, // the byte count given
      {20, 0, 0, false, true},
      {0, 0x10, 0, false, true},
      {43, 0, 0, false, true},
      {0xFFFFFFFF, 0, 0, false, true},
  };
  for (const Case& c : cases) {
    reads.clear();
    allocs.clear();
    // Entry number 0xFFFFFFFF wraps to the 12 bytes just before the cache, and it needs a file id
    // of its own that fits in 16 bits.
    const u32 id = c.i == 0xFFFFFFFF ? 5 : c.i;  // the size answer is 0x1000 + the file id
    const u32 want_size = c.count != 0 ? c.count : 0x1000 + id;
    const u32 e = c.i == 0xFFFFFFFF ? CACHE - 12 : entry(c.i);
    // The entry starts out loaded, to show that a load adds the loading bit without clearing the
    // loaded one: 2 becomes 3.
    psp_store_u16(e, 0x2);
    psp_store_u16(e + 2, 0x7777);
    psp_store_u32(e + 8, 9);
    pool(POOL_BASE + 0x100, c.remaining);
    run(eb::file_entry_load::address, c.i, id, c.count);
    // The buffer is the cursor as it stood before the bump, so a pool load gets POOL_BASE + 0x100
    // and the cursor then moves on by the size.
    const u32 want_buffer = c.started ? (c.pool ? POOL_BASE + 0x100 : block) : 0;
    EXPECT_EQ(psp_load_u32(e + 4), want_buffer) << c.i;
    if (c.pool) {
      EXPECT_TRUE(allocs.empty());
      EXPECT_EQ(psp_load_u32(CACHE + FILE_CACHE_POOL_CURSOR), POOL_BASE + 0x100 + (c.started ? want_size : 0));
      EXPECT_EQ(psp_load_u32(CACHE + FILE_CACHE_POOL_REMAINING), c.remaining - (c.started ? want_size : 0));
    } else {
      EXPECT_EQ(allocs, std::vector<u32>{want_size}) << c.i;
      // Entry 43 would lie over the pool fields; only its registry block is looked at.
      if (c.i < 43) {
        EXPECT_EQ(psp_load_u32(CACHE + FILE_CACHE_POOL_CURSOR), POOL_BASE + 0x100);
      }
    }
    if (c.started) {
      ASSERT_EQ(reads.size(), 1u);
      EXPECT_EQ(reads[0].id, id);
      EXPECT_EQ(reads[0].dst, want_buffer);
      EXPECT_EQ(reads[0].a3, 0xFFFFFFFFu);
      EXPECT_EQ(reads[0].tag, c.pool ? 1u : 0u);
      // The file system gets the address of the entry's own status word, so the entry must stay in
      // place while the read is under way.
      EXPECT_EQ(reads[0].status, e + 8);
      EXPECT_EQ(reads[0].t2, 1u);
      EXPECT_EQ(psp_load_u16(e), 0x3u);
      EXPECT_EQ(psp_load_u16(e + 2), id);
      EXPECT_EQ(psp_load_u32(e + 8), 0u);
    } else {
      // When the pool is too small, the buffer becomes 0 but flags, file id and status keep their
      // old values, and no request is made.
      EXPECT_TRUE(reads.empty());
      EXPECT_EQ(psp_load_u16(e), 0x2u);
      EXPECT_EQ(psp_load_u16(e + 2), 0x7777u);
      EXPECT_EQ(psp_load_u32(e + 8), 9u);
    }
  }
}

// A failed registry allocation takes the same path as a full pool: the old buffer 0x5555 is
// replaced by 0 and the id stays 0x1234.
TEST_F(FileCacheTest, ANullRegistryBlockStartsNoRead) {
  block = 0;
  put(3, 0, 0x1234, 0x5555);
  run(eb::file_entry_load::address, 3, 7, 0);
  EXPECT_EQ(buffer(3), 0u);
  EXPECT_TRUE(reads.empty());
  EXPECT_EQ(flags(3), 0u);
  EXPECT_EQ(file_id(3), 0x1234u);
}

TEST_F(FileCacheTest, CheckAndRelease) {
  // The check answers 1 for loading without loaded, so 3 gives 0, and bits above the two, as in
  // 0x101, do not matter.
  for (auto [f, want] : std::initializer_list<std::pair<u32, u32>>{{0, 0}, {1, 1}, {2, 0}, {3, 0}, {0x101, 1}}) {
    put(7, f, 1);
    run(eb::resource_record_check::address, 7);
    EXPECT_EQ(reg(R_V0), want) << f;
  }
  // A pool entry is released through the same registry call as a heap one. The cursor does not
  // move back: the pool is a bump allocator, and its space returns when the whole pool is rewound.
  put(25, 2, 9, POOL_BASE + 0x40);
  pool(POOL_BASE + 0x80, 0x10);
  run(eb::resource_record_release::address, 25);
  EXPECT_EQ(frees, std::vector<u32>{POOL_BASE + 0x40});
  EXPECT_EQ(flags(25), 0u);
  EXPECT_EQ(file_id(25), 0xFFFFu);
  EXPECT_EQ(buffer(25), 0u);
  EXPECT_EQ(psp_load_u32(CACHE + FILE_CACHE_POOL_CURSOR), POOL_BASE + 0x80);
}

TEST_F(FileCacheTest, UpdateLocksThePoolOnlyWhenEverythingAllows) {
  struct Case { u32 enable, hold, allowed, held, ok; bool tried, locked; };
  // The first case opens all four gates, the next four close one gate each, and in the last the
  // gates are open but the lock itself fails.
  const Case cases[] = {
      {1, 0, 1, 0, 1, true, true}, {0, 0, 1, 0, 1, false, false}, {1, 1, 1, 0, 1, false, false},
      {1, 0, 0, 0, 1, false, false}, {1, 0, 1, 1, 1, false, false}, {1, 0, 1, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    acquires = cancels = 0;
    lock_ok = c.ok;
    psp_store_u8(CACHE + FILE_CACHE_POOL_ENABLE, c.enable);
    psp_store_u8(GAME_STATE + 1152, c.hold);
    psp_store_u8(CACHE + FILE_CACHE_POOL_ALLOWED, c.allowed);
    psp_store_u8(CACHE + FILE_CACHE_POOL_HELD, c.held);
    pool(0x1234, 0x99);
    // Entry 20 is the last one outside the pool, 21 and 42 are the pool's two ends. Taking the
    // pool anew clears the loaded bit of 21 to 42, since their old contents are gone, and must
    // leave 20 alone.
    put(20, 2, 1);
    put(21, 2, 1);
    put(42, 3, 1);
    run(eb::object_update_by_state::address);
    EXPECT_EQ(acquires, c.tried ? 1u : 0u);
    EXPECT_EQ(cancels, c.locked ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(CACHE + FILE_CACHE_POOL_HELD), c.locked || c.held ? 1u : 0u);
    EXPECT_EQ(flags(20), 2u);
    EXPECT_EQ(flags(21), c.locked ? 0u : 2u);
    EXPECT_EQ(flags(42), c.locked ? 2u : 3u);  // locked: loading again, then completed
    if (c.locked) {
      EXPECT_EQ(psp_load_u32(CACHE + FILE_CACHE_POOL_CURSOR), POOL_BASE);
      EXPECT_EQ(psp_load_u32(CACHE + FILE_CACHE_POOL_REMAINING), 0x400000u);
    } else {
      EXPECT_EQ(psp_load_u32(CACHE + FILE_CACHE_POOL_CURSOR), 0x1234u);
    }
  }
}

TEST_F(FileCacheTest, UpdateCompletesFinishedReads) {
  put(0, 1, 100);        // finished
  put(1, 1, 101);        // still pending
  put(2, 1, 102);        // cancelled
  // Status 1 marks a cancelled read. The entry drops to flags 0 instead of loaded, but keeps its
  // file id, 102.
  psp_store_u32(entry(2) + 8, 1);
  put(3, 3, 103);        // loaded again without a release: never completed
  put(42, 0x5, 142);     // other bits kept
  put(41, 0, 141);
  // The pool fields past entry 42 look like a loading entry 43: the update stops at 42.
  psp_store_u32(CACHE + FILE_CACHE_POOL_SIZE, 0x00990001);
  pending_id = 101;
  callee_arg_list asked;
  fake_logged(FS_PENDING, "", [&] {
    guest_regs.r[R_V0] = guest_regs.r[R_A1] == pending_id ? 1 : 0;
  });
  asked.bind(call_log, FS_PENDING, 1);
  run(eb::object_update_by_state::address);
  // Entries 3 and 41 cause no question to the file system: one already has its loaded bit, the
  // other has no read under way.
  EXPECT_EQ(asked, (std::vector<u32>{100, 101, 102, 142}));
  EXPECT_EQ(flags(0), 2u);
  EXPECT_EQ(flags(1), 1u);
  EXPECT_EQ(flags(2), 0u);
  EXPECT_EQ(file_id(2), 102u);
  EXPECT_EQ(flags(3), 3u);
  // Just the two state bits change: 5 loses bit 1 and gains bit 2, which gives 6, with bit 4 kept.
  EXPECT_EQ(flags(42), 6u);
  EXPECT_EQ(flags(41), 0u);
  EXPECT_EQ(psp_load_u32(CACHE + FILE_CACHE_POOL_SIZE), 0x00990001u);
}

TEST_F(FileCacheTest, PoolReleaseGivesTheHeldPoolUpAndResetsEveryEntry) {
  // The loop value doubles as the expected number of cancels and unlocks: a pool that is not held
  // is neither matched nor unlocked, yet the entries and fields are still cleared.
  for (u32 held : {1u, 0u}) {
    cancels = unlocks = 0;
    psp_store_u8(CACHE + FILE_CACHE_POOL_HELD, held);
    psp_store_u8(CACHE + FILE_CACHE_POOL_ENABLE, 1);
    psp_store_u32(CACHE + FILE_CACHE_POOL_SIZE, 0x400000);
    psp_store_u32(CACHE + FILE_CACHE_POOL_BASE, POOL_BASE);
    pool(POOL_BASE + 0x500, 3);
    for (u32 i = 0; i < 43; ++i) put(i, 2, i, 0x100 + i);
    u32 at_unlock_held = 9, at_unlock_remaining = 0;
    // Replaces the fixture's fake with one that leaves the pool fields alone, so the zeros checked
    // at the end must come from the release itself. It also looks at the state at the moment of
    // the unlock: held already 0, remaining back to the full size.
    fake_fn(eb::file_cache_pool_unlock::address, [&] {
      ++unlocks;
      at_unlock_held = psp_load_u8(CACHE + FILE_CACHE_POOL_HELD);
      at_unlock_remaining = psp_load_u32(CACHE + FILE_CACHE_POOL_REMAINING);
      EXPECT_EQ(flags(21), 0u);  // the pool entries are dropped before the unlock
      EXPECT_EQ(flags(20), 2u);
    });
    run(eb::file_cache_pool_release::address);
    EXPECT_EQ(cancels, held);
    EXPECT_EQ(unlocks, held);
    if (held) {
      EXPECT_EQ(at_unlock_held, 0u);
      EXPECT_EQ(at_unlock_remaining, 0x400000u);
    }
    // The entries are reset without a call to res_registry_free_block, those outside the pool
    // included.
    EXPECT_TRUE(frees.empty());
    EXPECT_EQ(psp_load_u8(CACHE + FILE_CACHE_POOL_ENABLE), 0u);
    for (u32 i = 0; i < 43; ++i) {
      EXPECT_EQ(flags(i), 0u);
      EXPECT_EQ(file_id(i), 0xFFFFu);
    }
    for (u32 o = 516; o < 532; o += 4) EXPECT_EQ(psp_load_u32(CACHE + o), 0u);
  }
}

TEST_F(FileCacheTest, DmaCopyCopiesTheGivenCountOrTheFileSize) {
  put(30, 0, 0x40, POOL_BASE + 0x20);   // the state is not looked at
  // The arguments are destination, entry number and byte count. 0xFFFFFFFF asks the file system
  // for the size, 0x1000 + 0x40 = 0x1040, and the count used comes back in v0.
  run(eb::cache_entry_dma_copy::address, 0x08D00000, 30, 0xFFFFFFFF);
  EXPECT_EQ(reg(R_V0), 0x1040u);
  run(eb::cache_entry_dma_copy::address, 0x08D10000, 30, 0x80);
  EXPECT_EQ(reg(R_V0), 0x80u);
  EXPECT_EQ(writebacks, 2u);
  EXPECT_EQ(copies, (std::vector<std::vector<u32>>{{0x08D00000, POOL_BASE + 0x20, 0x1040},
                                                   {0x08D10000, POOL_BASE + 0x20, 0x80}}));
}

TEST_F(FileCacheTest, EntryCopyMakesARegistryHeldCopy) {
  put(22, 1, 0x17E5, POOL_BASE + 0x60);   // loading only: still copied
  put(9, 1, 0x1111, 0x777);
  run(eb::cache_entry_copy::address, 9, 22);
  EXPECT_EQ(allocs, std::vector<u32>{0x1000u + 0x17E5u});
  EXPECT_EQ(copies, (std::vector<std::vector<u32>>{{block, POOL_BASE + 0x60, 0x1000u + 0x17E5u}}));
  EXPECT_EQ(buffer(9), block);
  // The loaded bit is added to what the destination had, so 1 becomes 3; a caller that picks a
  // slot with neither bit set ends with 2.
  EXPECT_EQ(flags(9), 3u);
  EXPECT_EQ(file_id(9), 0x17E5u);

  // Without a block the destination's buffer becomes 0 while its flags and id stay, and no copy
  // runs, so the count is still the one from above.
  block = 0;
  put(10, 0, 0x2222, 0x888);
  run(eb::cache_entry_copy::address, 10, 22);
  EXPECT_EQ(buffer(10), 0u);
  EXPECT_EQ(flags(10), 0u);
  EXPECT_EQ(file_id(10), 0x2222u);
  EXPECT_EQ(copies.size(), 1u);
}

TEST_F(FileCacheTest, PoolLookupsSkipHeapAndLoadingEntries) {
  // Key 5 maps to file 5 + 6111 = 6116. Entry 5 lies outside the pool and 21 is still loading, so
  // the first match is 33, ahead of 40.
  put(5, 2, 6116);
  put(21, 1, 6116);
  put(33, 2, 6116);
  put(40, 2, 6116);
  struct Case { u32 fn, arg, want; };
  const Case cases[] = {
      {eb::pool_entry_find::address, 6116, 33}, {eb::pool_entry_find::address, 0x10000 + 6116, 33},
      {eb::pool_entry_find::address, 6117, 0xFFFFFFFF}, {eb::pool_has_key::address, 0x105, 1},
      {eb::pool_has_key::address, 6, 0},
  };
  // Ids are cut to 16 bits and keys to 8, so 0x10000 + 6116 finds the same file as 6116, and key
  // 0x105 the same as key 5.
  for (const Case& c : cases) {
    run(c.fn, c.arg);
    EXPECT_EQ(reg(R_V0), c.want) << c.arg;
  }
  put(33, 0, 0);
  put(40, 0, 0);
  run(eb::pool_entry_find::address, 6116);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  // Flags 3 count as loaded here, and the search includes entry 42, the pool's last.
  put(42, 3, 6116);
  run(eb::pool_entry_find::address, 6116);
  EXPECT_EQ(reg(R_V0), 42u);
}

TEST_F(FileCacheTest, KeySlotLookups) {
  put(9, 1, 6116, 0xA);        // loading: not found
  put(10, 2, 6116, 0xB);
  put(12, 2, 6117, 0xD);
  put(8, 2, 6118, 0xE);        // not a key slot
  put(13, 2, 6118, 0xF);
  struct Case { u32 key, index, buffer; };
  // The index counts from entry 9, so entry 10 gives 1 and entry 12 gives 3. A miss is 0xFFFFFFFF
  // for the index and 0 for the buffer.
  const Case cases[] = {{5, 1, 0xB}, {0x105, 1, 0xB}, {6, 3, 0xD}, {7, 0xFFFFFFFF, 0}, {4, 0xFFFFFFFF, 0}};
  for (const Case& c : cases) {
    run(eb::key_slot_index_get::address, c.key);
    EXPECT_EQ(reg(R_V0), c.index) << c.key;
    run(eb::key_slot_buffer_get::address, c.key);
    EXPECT_EQ(reg(R_V0), c.buffer) << c.key;
  }
}

TEST_F(FileCacheTest, KeySlotLoadByNumberOrTheFirstFreeAfterTheReservedOnes) {
  struct Case { u32 a, b, c, d; std::vector<u32> busy; u32 slot; u32 want_entry; };
  // reserve bytes: +1926 (s8 > 0), +1970 (s8 >= 1), +1960 and +1916 (differ)
  const Case cases[] = {
      {0, 0, 0, 0, {}, 0xFFFFFFFF, 9},
      {1, 1, 2, 3, {}, 0xFFFFFFFF, 11},       // two reserved slots
      {1, 1, 2, 2, {}, 0xFFFFFFFF, 10},       // equal bytes: one
      {0x80, 1, 2, 3, {}, 0xFFFFFFFF, 10},    // a negative first byte: one
      {0, 0x80, 2, 3, {}, 0xFFFFFFFF, 9},
      {1, 1, 2, 3, {11}, 0xFFFFFFFF, 12},
      {1, 1, 2, 3, {11, 12}, 0xFFFFFFFF, 0},  // no free slot
      {1, 1, 2, 3, {9}, 0, 9},                // a named slot is loaded over
  };
  for (const Case& c : cases) {
    reads.clear();
    for (u32 i = 9; i <= 12; ++i) put(i, 0, 0xFFFF);
    // Loading alone makes a slot taken for the search, although a lookup by key would not find it
    // yet.
    for (u32 i : c.busy) put(i, 1, 0x4444);
    // The first two are the signed queue counts, the next two the second and first queue's kind.
    // Counts 1 and 1 with kinds 2 and 3 reserve two slots, so the search starts at 9 + 2 = 11;
    // 0x80 is -128 and reserves nothing.
    psp_store_u8(KEY_STATE + 1926, c.a);
    psp_store_u8(KEY_STATE + 1970, c.b);
    psp_store_u8(KEY_STATE + 1960, c.c);
    psp_store_u8(KEY_STATE + 1916, c.d);
    // Key 0x103 is cut to 3, which gives file 3 + 6111 = 6114. A named slot skips both the
    // reservation and the test for a free slot.
    run(eb::key_slot_load::address, 0x103, 0x40, c.slot);
    if (c.want_entry == 0) {
      EXPECT_TRUE(reads.empty());
      continue;
    }
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].id, 6114u);
    EXPECT_EQ(reads[0].status, entry(c.want_entry) + 8);
    // The allocations pile up over the cases, so the last one belongs to this load.
    EXPECT_EQ(allocs.back(), 0x40u);
  }
}

TEST_F(FileCacheTest, KeySlotLoadDoesNothingWhenTheFileIsThere) {
  // The lookup by key covers all four slots regardless of the reservation. The buffer must not be
  // 0, because key_slot_load takes a zero buffer to mean that the file is absent.
  put(9, 2, 6114, 0x100);      // below the reserved slots, still counts
  psp_store_u8(KEY_STATE + 1926, 1);
  run(eb::key_slot_load::address, 3, 0, 0xFFFFFFFF);
  run(eb::key_slot_load::address, 3, 0, 0);
  EXPECT_TRUE(reads.empty());
  // With a named slot just that slot is examined, so slot 1 is loaded even though slot 0 already
  // holds the file.
  run(eb::key_slot_load::address, 3, 0, 1);
  EXPECT_EQ(reads.size(), 1u);
}

TEST_F(FileCacheTest, FillFromPoolCopiesIntoTheFirstFreeKeySlot) {
  struct Case { std::vector<u32> pool_entries; std::vector<u32> busy; u32 reserve; u32 dest, src; };
  const Case cases[] = {
      {{24}, {}, 0, 9, 24},
      {{23, 25}, {9}, 0, 10, 23},
      {{25}, {}, 1, 10, 25},
      {{}, {}, 0, 0, 0},
      {{26}, {}, 0, 0, 0},      // not a pool key slot
      {{22}, {9, 10, 11, 12}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    for (u32 i = 9; i <= 12; ++i) put(i, 0, 0xFFFF);
    for (u32 i = 22; i <= 26; ++i) put(i, 0, 0xFFFF);
    // Key 0x109 is cut to 9 and means file 9 + 6111 = 6120. Each source gets its own buffer value,
    // which tells later which pool slot was copied.
    for (u32 i : c.pool_entries) put(i, 2, 6120, 0x300 + i);
    for (u32 i : c.busy) put(i, 2, 0x4444);
    psp_store_u8(KEY_STATE + 1926, c.reserve);
    copies.clear();
    // Zeroed together with the copies, because the DMA fake compares the two counts.
    writebacks = 0;
    run(eb::key_slot_fill_from_pool::address, 0x109);
    if (c.dest == 0) {
      EXPECT_TRUE(copies.empty());
    } else {
      ASSERT_EQ(copies.size(), 1u);
      EXPECT_EQ(copies[0][1], 0x300 + c.src);
      // A free slot starts at 0, so the copy leaves exactly the loaded bit: the data is usable at
      // once, with no read for the update to complete.
      EXPECT_EQ(flags(c.dest), 2u);
      EXPECT_EQ(file_id(c.dest), 6120u);
      EXPECT_EQ(buffer(c.dest), block);
    }
  }
}

}  // namespace
