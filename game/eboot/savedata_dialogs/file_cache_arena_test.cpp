// The file cache's arena: lock and unlock against the firmware, the suspend and resume
// handlers, the stage file requests and the allowed test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/game_state.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// Exercises the arena routines against a cache and a game state laid out by hand in guest memory,
// with the firmware and the loader faked. Most tests first fill the fields with recognisable
// values, run one routine and then check both what changed and what had to stay. The suspend test
// also records the sequence of the outside calls, since the loader must be stopped and the arena
// reset before the memory goes back to the firmware. The remaining tests cover the stage's file
// requests and the test of the cache switch.
constexpr u32 CACHE = 0x09000000;
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 FILE_SYSTEM = 0x08B80000;

class FileCacheArenaTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(FILE_SYSTEM_PTR, FILE_SYSTEM);
  }

  // Calls a power handler as a callback with the event in a1 and the cache in a2. The zero in a0
  // is a filler that neither handler reads.
  u32 handler(u32 function, u32 event) {
    reg(R_A0) = 0;
    reg(R_A1) = event;
    reg(R_A2) = CACHE;
    call(function);
    return reg(R_V0);
  }

  // The arguments follow the same order as in expect_arena: size, base, cursor, remaining. The
  // values need not be consistent; tests also use it to plant junk.
  void fill_arena(u32 size, u32 base, u32 cursor, u32 remaining) {
    psp_store_u32(CACHE + FILE_CACHE_POOL_SIZE, size);
    psp_store_u32(CACHE + FILE_CACHE_POOL_BASE, base);
    psp_store_u32(CACHE + FILE_CACHE_POOL_CURSOR, cursor);
    psp_store_u32(CACHE + FILE_CACHE_POOL_REMAINING, remaining);
  }

  void expect_arena(u32 size, u32 base, u32 cursor, u32 remaining) {
    EXPECT_EQ(psp_load_u32(CACHE + FILE_CACHE_POOL_SIZE), size);
    EXPECT_EQ(psp_load_u32(CACHE + FILE_CACHE_POOL_BASE), base);
    EXPECT_EQ(psp_load_u32(CACHE + FILE_CACHE_POOL_CURSOR), cursor);
    EXPECT_EQ(psp_load_u32(CACHE + FILE_CACHE_POOL_REMAINING), remaining);
  }
};

TEST_F(FileCacheArenaTest, LockMakesTheRegionTheArena) {
  // One firmware outcome: answer is its return value, and writes tells whether it stored a region
  // through the two pointers before returning.
  struct Case {
    u32 answer;
    bool writes;
    u32 result, size, base;
  };
  // Success is exactly 0. A negative answer also clears the size, even if the firmware wrote one,
  // while a positive answer such as 5 reports failure but leaves the written size in place.
  const Case cases[] = {
      {0, true, 1, 0x400000, 0x08400000},
      {0x802B0200, false, 0, 0, 0},  // already locked: nothing written
      {0x802B0200, true, 0, 0, 0x08400000},  // an error keeps the base, not the size
      {5, true, 0, 0x400000, 0x08400000},
      {5, false, 0, 0, 0},  // an answer the firmware wrote nothing for: the arena is empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Junk from an earlier use; a field that the routine failed to reset would show up as 7, 8, 9
    // or 10.
    fill_arena(7, 8, 9, 10);
    fake_hle(im::sceKernelVolatileMemLock::nid, [this, c] {
      EXPECT_EQ(reg(R_A0), 0u);
      // The firmware writes straight into the cache's own fields, base at 520 and size at 516.
      // Swapping the two pointers would exchange address and size.
      EXPECT_EQ(reg(R_A1), CACHE + 520);
      EXPECT_EQ(reg(R_A2), CACHE + 516);
      if (c.writes) {
        psp_store_u32(reg(R_A1), 0x08400000);
        psp_store_u32(reg(R_A2), 0x400000);
      }
      reg(R_V0) = c.answer;
    });
    // Lock must leave this byte alone, because recording that the arena is held is the caller's
    // job.
    psp_store_u8(CACHE + FILE_CACHE_POOL_HELD, 0x77);
    reg(R_A0) = CACHE;
    call(eb::file_cache_arena_lock::address);
    EXPECT_EQ(reg(R_V0), c.result);
    // After every outcome the cursor equals the base and the remaining count equals the size, so a
    // failed lock can't leave the old allocation state behind.
    expect_arena(c.size, c.base, c.base, c.size);
    EXPECT_EQ(psp_load_u8(CACHE + FILE_CACHE_POOL_HELD), 0x77u);
  }
}

TEST_F(FileCacheArenaTest, UnlockEmptiesTheArena) {
  fill_arena(0x400000, 0x08400000, 0x08410000, 0x3F0000);
  fake_hle(im::sceKernelVolatileMemUnlock::nid, [this] {
    EXPECT_EQ(reg(R_A0), 0u);
    // A value the firmware would not need to return, to show that v0 passes through unchanged
    // although four stores follow the call.
    reg(R_V0) = 0x1234;
  });
  reg(R_A0) = CACHE;
  call(eb::file_cache_arena_unlock::address);
  EXPECT_EQ(reg(R_V0), 0x1234u);
  expect_arena(0, 0, 0, 0);
}

TEST_F(FileCacheArenaTest, SuspendGivesTheHeldArenaBack) {
  std::vector<std::string> order;
  fake_fn(eb::loader_workers_restart::address, [&] {
    EXPECT_EQ(reg(R_A0), FILE_SYSTEM);
    order.push_back("abort");
  });
  fake_hle(im::sceKernelSuspendDispatchThread::nid, [&] {
    order.push_back("suspend");
    // The handler must keep this value across the calls in between and hand the same one to the
    // resume call, which checks for it below.
    reg(R_V0) = 0x55;
  });
  fake_fn(eb::request_queue_cancel_key::address, [&] {
    EXPECT_EQ(reg(R_A0), FILE_SYSTEM);
    EXPECT_EQ(reg(R_A1), 1u);
    // The arena is reset before the current request is matched.
    EXPECT_EQ(psp_load_u8(CACHE + FILE_CACHE_POOL_HELD), 0u);
    // The count began at 0x3F0000; the full size here shows that the reset has run while the
    // unlock, which zeroes the size, has not.
    EXPECT_EQ(psp_load_u32(CACHE + FILE_CACHE_POOL_REMAINING), 0x400000u);
    order.push_back("match");
  });
  fake_hle(im::sceKernelVolatileMemUnlock::nid, [&] { order.push_back("unlock"); });
  fake_hle(im::sceKernelResumeDispatchThread::nid, [&] {
    EXPECT_EQ(reg(R_A0), 0x55u);
    order.push_back("resume");
  });
  for (u32 event : {1u, 2u}) {
    SCOPED_TRACE(event);
    order.clear();
    // The cache has 43 slots of 12 bytes: flags at 0, then a halfword at 2 and a word at 4. All
    // start with flags 3, and the slots outside the arena are filled too, so that a loop running
    // too far is noticed.
    for (u32 n = 0; n < 43; ++n) {
      psp_store_u16(CACHE + 12 * n, 3);
      psp_store_u16(CACHE + 12 * n + 2, 100 + n);
      psp_store_u32(CACHE + 12 * n + 4, 0x08400000 + n);
    }
    fill_arena(0x400000, 0x08400000, 0x08410000, 0x3F0000);
    psp_store_u8(CACHE + FILE_CACHE_POOL_HELD, 1);
    psp_store_u8(CACHE + FILE_CACHE_POOL_ALLOWED, 1);
    // A high bit set beforehand shows that the handler ORs in its own bit: 0x80 becomes 0x81.
    psp_store_u8(GAME_STATE + 42, 0x80);
    EXPECT_EQ(handler(eb::file_cache_suspend_handler::address, event), 0u);
    EXPECT_EQ(order, (std::vector<std::string>{"abort", "suspend", "match", "unlock", "resume"}));
    EXPECT_EQ(psp_load_u8(GAME_STATE + 42), 0x81u);
    EXPECT_EQ(psp_load_u8(CACHE + FILE_CACHE_POOL_ALLOWED), 0u);
    EXPECT_EQ(psp_load_u8(CACHE + FILE_CACHE_POOL_HELD), 0u);
    expect_arena(0, 0, 0, 0);
    for (u32 n = 0; n < 43; ++n) {
      // Slots 21 to 42 belong to the arena and lose the loaded bit, 3 to 1; the slots before them
      // keep it. The other two fields survive in every slot, so a slot still names its file while
      // no longer counting as loaded.
      EXPECT_EQ(psp_load_u16(CACHE + 12 * n), n >= 21 && n <= 42 ? 1u : 3u) << n;
      EXPECT_EQ(psp_load_u16(CACHE + 12 * n + 2), 100 + n);
      EXPECT_EQ(psp_load_u32(CACHE + 12 * n + 4), 0x08400000 + n);
    }
  }
}

TEST_F(FileCacheArenaTest, SuspendWithoutTheArenaOnlyMarksTheGameState) {
  for (u32 event : {1u, 2u}) {
    // Arbitrary values that must come through untouched, since the handler leaves before the reset
    // when the arena is not held.
    fill_arena(1, 2, 3, 4);
    psp_store_u8(CACHE + FILE_CACHE_POOL_HELD, 0);
    psp_store_u8(CACHE + FILE_CACHE_POOL_ALLOWED, 1);
    psp_store_u8(GAME_STATE + 42, 0);
    EXPECT_EQ(handler(eb::file_cache_suspend_handler::address, event), 0u);  // no firmware call
    EXPECT_EQ(psp_load_u8(GAME_STATE + 42), 1u);
    EXPECT_EQ(psp_load_u8(CACHE + FILE_CACHE_POOL_ALLOWED), 0u);
    expect_arena(1, 2, 3, 4);
  }
}

// Each handler acts on its own events only.
TEST_F(FileCacheArenaTest, HandlersIgnoreOtherEvents) {
  for (u32 event : {0u, 1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(event);
    psp_store_u8(CACHE + FILE_CACHE_POOL_HELD, 0);
    psp_store_u8(CACHE + FILE_CACHE_POOL_ALLOWED, 0x77);
    psp_store_u8(GAME_STATE + 42, 0x3E);
    psp_store_u8(GAME_STATE + 0x6AF0C, 0);
    // Events 1 and 2 do change the state in the suspend handler and have their own tests above, so
    // that handler is skipped for them here.
    if (event != 1 && event != 2) {
      EXPECT_EQ(handler(eb::file_cache_suspend_handler::address, event), 0u);
      EXPECT_EQ(psp_load_u8(GAME_STATE + 42), 0x3Eu);
      EXPECT_EQ(psp_load_u8(CACHE + FILE_CACHE_POOL_ALLOWED), 0x77u);
    }
    EXPECT_EQ(handler(eb::file_cache_resume_handler::address, event), 0u);
    // On a completed resume the low four bits are cleared and the high four kept: 0x3E & 0xF0 =
    // 0x30.
    EXPECT_EQ(psp_load_u8(GAME_STATE + 42), event == 4 ? 0x30u : 0x3Eu);
    EXPECT_EQ(psp_load_u8(GAME_STATE + 0x6AF0C), event == 4 ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(CACHE + FILE_CACHE_POOL_ALLOWED), event == 4 ? 1u : 0x77u);
  }
}

TEST_F(FileCacheArenaTest, StageFilesAreRequestedInOrder) {
  constexpr u32 STAGE_STATE = 0x08B90000;
  psp_store_u32(0x08A62C7C, STAGE_STATE);
  constexpr u32 STAGE = 0x10007;  // the tables take the low half, the extra groups the whole word
  psp_store_u16(0x09CE4848 + 4 * 7, 901);
  // The second halfword of this table's entry must not be requested; 999 in the list would mean
  // that the wrong half was read.
  psp_store_u16(0x09CE4848 + 4 * 7 + 2, 999);
  psp_store_u16(0x089A9470 + 4 * 7, 902);
  psp_store_u16(0x089A9470 + 4 * 7 + 2, 903);
  std::vector<std::vector<u32>> requests;
  fake_fn(eb::file_entry_load::address, [&] {
    requests.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
    // The result depends on the slot, so the final v0 of 0x40 + 40 shows that it was left by the
    // last request, the one for slot 40.
    reg(R_V0) = 0x40 + reg(R_A1);
  });
  fake_fn(eb::area_resources_assign::address, [&] { requests.push_back({reg(R_A0), reg(R_A1)}); });
  reg(R_A0) = CACHE;
  reg(R_A1) = STAGE;
  call(eb::stage_files_request::address);
  // The computed ids are cut to 16 bits: 0x10007 + 5808 becomes 5815 and 0x10007 + 5542 becomes
  // 5549. The two-element entry is the extra groups' call, which has to come between slots 41 and
  // 38 and gets the uncut stage number.
  const std::vector<std::vector<u32>> want = {
      {CACHE, 21, (7 + 5808 + 0x10000) & 0xFFFF, 0}, {CACHE, 41, 7 + 5542, 0}, {STAGE_STATE, STAGE},
      {CACHE, 38, 901, 0}, {CACHE, 39, 902, 0}, {CACHE, 40, 903, 0}};
  EXPECT_EQ(requests, want);
  EXPECT_EQ(reg(R_V0), 0x40u + 40);
  // The computed ids wrap at 65,536.
  requests.clear();
  reg(R_A0) = CACHE;
  reg(R_A1) = 0xFFFF;
  call(eb::stage_files_request::address);
  // 65535 + 5808 = 71343, which wraps to 5807; the second id wraps to 5541 in the same way.
  EXPECT_EQ(requests[0][2], (0xFFFFu + 5808) & 0xFFFF);
  EXPECT_EQ(requests[1][2], (0xFFFFu + 5542) & 0xFFFF);
}

TEST_F(FileCacheArenaTest, CacheAllowedOnlyWithTheSwitchOnAndNotBlocked) {
  // The value 0x80 shows that any nonzero switch byte counts as on, not just 1. A set block byte
  // wins over the switch.
  const struct {
    u8 on, blocked;
    u32 result;
  } cases[] = {{1, 0, 1}, {0x80, 0, 1}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  for (const auto& c : cases) {
    psp_store_u8(GAME_STATE + 0x6ADDD, c.on);
    psp_store_u8(GAME_STATE + 0x480, c.blocked);
    reg(R_A0) = 0;
    call(eb::file_cache_allowed_test::address);
    EXPECT_EQ(reg(R_V0), c.result);
  }
}

}  // namespace
