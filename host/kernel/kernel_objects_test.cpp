/*
 * Drives the semaphore, event flag and pool functions by their NIDs, as a guest would, and checks
 * the outcome through result codes, words in guest memory and the test views of the tables. Calls
 * that must block run in spawned threads, which leave their result in one shared log, while the
 * boot thread signals, frees or deletes the object and waits with park_until for the log to
 * change. A park_until expected to be false shows that the thread is still blocked, and also lets
 * it reach its wait before the boot thread acts. The fixture sets up the three tables and clears
 * the log before each test.
 */
#include "host/kernel/kernel_objects.h"

#include <gtest/gtest.h>

#include "host/core/hle/firmware_imports.h"
#include "host/kernel/kernel_test_support.h"

namespace {

using namespace kernel_test;


constexpr u32 ENTRY_A = 0x08900000;
constexpr u32 ENTRY_B = 0x08900100;
// The scratch areas must not overlap: RESULT has room for four words before RESULT_A, and INFO
// needs 52 bytes for the pool status record.
constexpr u32 NAME = SCRATCH + 0x200;
constexpr u32 TIMEOUT = SCRATCH + 0x300;   // a u32 count of us
constexpr u32 RESULT = SCRATCH + 0x310;    // result words of the boot thread
constexpr u32 RESULT_A = SCRATCH + 0x320;  // result word of thread A
constexpr u32 INFO = SCRATCH + 0x400;

// What the guest threads of a test did; only the token holder touches it.
struct waiter_log {
  u32 uid;  // the object the threads work on
  // A result counts only once its done flag is set; the thread bodies store the result first and
  // the flag last.
  u32 result_a, result_b;
  bool done_a, done_b;
};
// The thread bodies capture nothing, so the uid and the results travel through this record. A test
// has to set uid before it spawns a thread that reads it.
waiter_log s_log;

class KernelObjects : public KernelFixture {
 protected:
  // The log is static and outlives a test, so it is cleared here: a done flag left over from an
  // earlier test would end the next park_until at once.
  void SetUp() override {
    KernelFixture::SetUp();
    sema_init();
    sema_register();
    event_flag_init();
    event_flag_register();
    vpl_init();
    vpl_register();
    s_log = {};
  }
  // Returns the new uid or an error code. The signed values go through the call as 32-bit words,
  // so a maximum of -1 is passed as 0xFFFFFFFF and has to be read back as negative.
  u32 sema(s32 count, s32 maximum) {
    return fw(firmware::sceKernelCreateSema.nid, guest_string(NAME, "sema"), 0, static_cast<u32>(count), static_cast<u32>(maximum));
  }
  u32 flag(u32 bits) { return fw(firmware::sceKernelCreateEventFlag.nid, guest_string(NAME, "flag"), 0, bits); }
  u32 pool(u32 size) { return fw(firmware::sceKernelCreateVpl.nid, guest_string(NAME, "pool"), 2, 0, size); }
  // Starts from a count that no test expects, so a failed lookup also fails the caller's
  // comparison. EXPECT is needed because the ASSERT macros do not compile in a function that
  // returns a value.
  s32 count_of(u32 uid) {
    s32 count = -12345;
    EXPECT_TRUE(sema_state(uid, &count, nullptr));
    return count;
  }
  u32 bits_of(u32 uid) {
    u32 bits = 0xDEAD0001;
    EXPECT_TRUE(event_flag_bits(uid, &bits));
    return bits;
  }
};

// ---- Semaphores ------------------------------------------------------------------------------

TEST_F(KernelObjects, SignalStopsAtAPositiveMaximumOnly) {
  struct Case {
    s32 count, maximum, n, expected;
  };
  // In the last case 0x7FFFFFF0 + 0x100 would be 0x800000F0, which is negative as an s32, so the
  // count has to stop at 0x7FFFFFFF even though no maximum is set.
  const Case CASES[] = {
      {1, 3, 5, 3},   // capped
      {1, 3, 2, 3},   // exactly at the maximum
      {1, 0, 5, 6},   // maximum 0: no cap
      {1, -1, 5, 6},  // negative maximum: no cap
      {0x7FFFFFF0, 0, 0x100, 0x7FFFFFFF},  // no wrap past the largest count
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.count << " + " << c.n << " max " << c.maximum);
    // Each case gets a semaphore of its own, so no count carries over from the case before.
    const u32 uid = sema(c.count, c.maximum);
    EXPECT_EQ(fw(firmware::sceKernelSignalSema.nid, uid, static_cast<u32>(c.n)), 0u);
    EXPECT_EQ(count_of(uid), c.expected);
  }
}

TEST_F(KernelObjects, PollTakesAtLeastOneUnit) {
  struct Case {
    s32 count, n;
    u32 result;
    s32 after;
  };
  const Case CASES[] = {
      {1, 0, 0, 0},                      // n = 0 takes 1
      {3, 2, 0, 1},                      //
      {1, 2, KERR_SEMA_POLL_FAILED, 1},  // too few: nothing taken
      {0, 0, KERR_SEMA_POLL_FAILED, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "count " << c.count << " n " << c.n);
    // Maximum 0 means no cap, so the outcome depends on the count and n alone.
    const u32 uid = sema(c.count, 0);
    EXPECT_EQ(fw(firmware::sceKernelPollSema.nid, uid, static_cast<u32>(c.n)), c.result);
    EXPECT_EQ(count_of(uid), c.after);
  }
}

TEST_F(KernelObjects, UnknownObjectsAnswerTheUnknownObjectCode) {
  const u32 NIDS[] = {firmware::sceKernelDeleteSema.nid,       firmware::sceKernelSignalSema.nid,       firmware::sceKernelWaitSema.nid,         firmware::sceKernelPollSema.nid,
                      firmware::sceKernelCancelSema.nid,       firmware::sceKernelDeleteEventFlag.nid, firmware::sceKernelSetEventFlag.nid,    firmware::sceKernelClearEventFlag.nid,
                      firmware::sceKernelWaitEventFlag.nid,   firmware::sceKernelPollEventFlag.nid,   firmware::sceKernelDeleteVpl.nid,        firmware::sceKernelAllocateVpl.nid,
                      firmware::sceKernelTryAllocateVpl.nid,  firmware::sceKernelFreeVpl.nid,          firmware::sceKernelCancelVpl.nid};
  for (u32 nid : NIDS) {
    SCOPED_TRACE(testing::Message() << std::hex << nid);
    // One argument list serves all these functions. RESULT as the third argument gives the
    // allocating calls a usable result address, so they cannot answer KERR_NULL_ADDRESS instead.
    EXPECT_EQ(fw(nid, 0xDEAD0001, 1, RESULT, 0), KERR_UNKNOWN_OBJECT);
  }
  // Tested apart from the list because its second argument is the record's address, where the loop
  // passes 1.
  EXPECT_EQ(fw(firmware::sceKernelReferVplStatus.nid, 0xDEAD0001, INFO), KERR_UNKNOWN_OBJECT);
}

TEST_F(KernelObjects, TablesRefuseTheRecordBeyondTheirSize) {
  // A uid is told from a refusal by being below KERR_NO_MEMORY as an unsigned number. ASSERT stops
  // at the first creation that fails, so the table is known to be full when the next line asks for
  // one more.
  for (int i = 0; i < SEMA_COUNT; ++i) ASSERT_LT(sema(0, 0), KERR_NO_MEMORY);
  EXPECT_EQ(sema(0, 0), KERR_NO_MEMORY);
  for (int i = 0; i < EVENT_FLAG_COUNT; ++i) ASSERT_LT(flag(0), KERR_NO_MEMORY);
  EXPECT_EQ(flag(0), KERR_NO_MEMORY);
  for (int i = 0; i < VPL_COUNT; ++i) ASSERT_LT(pool(256), KERR_NO_MEMORY);
  EXPECT_EQ(pool(256), KERR_NO_MEMORY);
}

TEST_F(KernelObjects, WaitForZeroUnitsWaitsForAndTakesOne) {
  s_log.uid = sema(0, 0);
  spawn("waiter", ENTRY_A, [] {
    s_log.result_a = fw(firmware::sceKernelWaitSema.nid, s_log.uid, 0, 0);
    s_log.done_a = true;
  });
  EXPECT_FALSE(park_until([] { return s_log.done_a; }, 5));  // count 0: it waits
  // Signalling 2 rather than 1 leaves a remainder, which shows that the wait for 0 units took
  // exactly one.
  EXPECT_EQ(fw(firmware::sceKernelSignalSema.nid, s_log.uid, 2), 0u);
  ASSERT_TRUE(park_until([] { return s_log.done_a; }));
  EXPECT_EQ(s_log.result_a, 0u);
  EXPECT_EQ(count_of(s_log.uid), 1);  // 2 - 1
}

// No queue: a signal wakes every waiter, and only as many as the count allows get through.
TEST_F(KernelObjects, ASignalOfOneLetsExactlyOneOfTwoWaitersThrough) {
  s_log.uid = sema(0, 0);
  spawn("first", ENTRY_A, [] {
    s_log.result_a = fw(firmware::sceKernelWaitSema.nid, s_log.uid, 1, 0);
    s_log.done_a = true;
  });
  spawn("second", ENTRY_B, [] {
    s_log.result_b = fw(firmware::sceKernelWaitSema.nid, s_log.uid, 1, 0);
    s_log.done_b = true;
  });
  EXPECT_FALSE(park_until([] { return s_log.done_a || s_log.done_b; }, 5));
  fw(firmware::sceKernelSignalSema.nid, s_log.uid, 1);
  // Either thread may get through first, so the test accepts both orders. The next check gives the
  // other one time to slip through wrongly on the same unit.
  ASSERT_TRUE(park_until([] { return s_log.done_a || s_log.done_b; }));
  EXPECT_FALSE(park_until([] { return s_log.done_a && s_log.done_b; }, 10));
  EXPECT_EQ(count_of(s_log.uid), 0);
  fw(firmware::sceKernelSignalSema.nid, s_log.uid, 1);
  ASSERT_TRUE(park_until([] { return s_log.done_a && s_log.done_b; }));
  EXPECT_EQ(s_log.result_a, 0u);
  EXPECT_EQ(s_log.result_b, 0u);
  EXPECT_EQ(count_of(s_log.uid), 0);
}

TEST_F(KernelObjects, WaitTimesOutInVirtualTime) {
  on_moved_clock moved;
  const u32 uid = sema(0, 0);
  // The wait takes the address of its time-out, not the value, so the count has to be in guest
  // memory before the call.
  psp_store_u32(TIMEOUT, 2500);
  const u64 before = virtual_time_us();
  EXPECT_EQ(fw(firmware::sceKernelWaitSema.nid, uid, 1, TIMEOUT), KERR_WAIT_TIMEOUT);
  // The last step is cut to the 500 us that remain, so the wait ends exactly at its time-out and
  // not at 3,000 us.
  EXPECT_EQ(virtual_time_us() - before, 2500u);  // 1,000 + 1,000 + 500
  EXPECT_EQ(count_of(uid), 0);
}

TEST_F(KernelObjects, DeletingASemaphoreEndsItsWaitWithTheUnknownCode) {
  s_log.uid = sema(0, 0);
  spawn("waiter", ENTRY_A, [] {
    s_log.result_a = fw(firmware::sceKernelWaitSema.nid, s_log.uid, 1, 0);
    s_log.done_a = true;
  });
  EXPECT_FALSE(park_until([] { return s_log.done_a; }, 3));
  EXPECT_EQ(fw(firmware::sceKernelDeleteSema.nid, s_log.uid), 0u);
  // A new semaphore may take the freed record; the waiter must not mistake it for its own.
  const u32 reused = sema(5, 0);
  ASSERT_TRUE(park_until([] { return s_log.done_a; }));
  EXPECT_EQ(s_log.result_a, KERR_UNKNOWN_OBJECT);
  // Had the waiter taken a unit from the new semaphore, its result would be 0 and this count 4.
  EXPECT_EQ(count_of(reused), 5);
}

TEST_F(KernelObjects, CancelSetsTheCountAndReportsNoWaiters) {
  const u32 uid = sema(1, 0);
  // The word is filled first so that the 0 read back proves the call stored it.
  psp_store_u32(RESULT, 0xDEAD0001);
  EXPECT_EQ(fw(firmware::sceKernelCancelSema.nid, uid, 7, RESULT), 0u);
  EXPECT_EQ(count_of(uid), 7);
  EXPECT_EQ(psp_load_u32(RESULT), 0u);
  EXPECT_EQ(fw(firmware::sceKernelCancelSema.nid, uid, 2, 0), 0u);  // no address: nothing stored
  EXPECT_EQ(count_of(uid), 2);
}

// ---- Event flags ---------------------------------------------------------------------------

TEST_F(KernelObjects, PollMatchesByModeAndAnswersTheBitsBeforeClearing) {
  struct Case {
    const char* what;
    u32 bits, pattern, mode;
    u32 result;
    u32 after;
  };
  // Mode 0x21 is EVENT_WAIT_OR and EVENT_WAIT_CLEAR together. Pattern 0 matches in AND mode even
  // with no bits set, because (0 & 0) == 0.
  const Case CASES[] = {
      {"AND, all present", 0x7, 0x3, 0x00, 0, 0x7},
      {"AND, one missing", 0x5, 0x3, 0x00, KERR_EVENT_FLAG_POLL_FAILED, 0x5},
      {"AND on pattern 0", 0x0, 0x0, 0x00, 0, 0x0},
      {"OR, one present", 0x4, 0x6, 0x01, 0, 0x4},
      {"OR, none present", 0x1, 0x6, 0x01, KERR_EVENT_FLAG_POLL_FAILED, 0x1},
      {"AND and clear", 0x7, 0x3, 0x20, 0, 0x4},                           // 0x7 & ~0x3
      {"OR and clear", 0x5, 0x3, 0x21, 0, 0x4},                            // 0x5 & ~0x3
      {"no match does not clear", 0x4, 0x3, 0x20, KERR_EVENT_FLAG_POLL_FAILED, 0x4},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    const u32 uid = flag(c.bits);
    psp_store_u32(RESULT, 0xDEAD0001);
    EXPECT_EQ(fw(firmware::sceKernelPollEventFlag.nid, uid, c.pattern, c.mode, RESULT), c.result);
    EXPECT_EQ(psp_load_u32(RESULT), c.bits);  // stored in every case, before clearing
    EXPECT_EQ(bits_of(uid), c.after);
  }
}

TEST_F(KernelObjects, SetOrsAndClearKeepsOnlyTheGivenBits) {
  const u32 uid = flag(0x11);
  EXPECT_EQ(fw(firmware::sceKernelSetEventFlag.nid, uid, 0x06), 0u);
  EXPECT_EQ(bits_of(uid), 0x17u);
  // The argument is the mask of bits to keep, not of those to remove: 0x17 & 0x0F = 0x07.
  EXPECT_EQ(fw(firmware::sceKernelClearEventFlag.nid, uid, 0x0F), 0u);
  EXPECT_EQ(bits_of(uid), 0x07u);
}

TEST_F(KernelObjects, AnAndWaitEndsOnlyOnceEveryBitIsSet) {
  s_log.uid = flag(0);
  spawn("waiter", ENTRY_A, [] {
    s_log.result_a = fw(firmware::sceKernelWaitEventFlag.nid, s_log.uid, 0x3, 0x00, RESULT_A, 0);
    s_log.done_a = true;
  });
  EXPECT_FALSE(park_until([] { return s_log.done_a; }, 3));
  // Sets one of the two bits in pattern 0x3, which is not enough in AND mode; the bit stays set
  // and counts towards the match after the next call.
  fw(firmware::sceKernelSetEventFlag.nid, s_log.uid, 0x1);
  EXPECT_FALSE(park_until([] { return s_log.done_a; }, 5));  // woken, re-tested, waits on
  fw(firmware::sceKernelSetEventFlag.nid, s_log.uid, 0x2);
  ASSERT_TRUE(park_until([] { return s_log.done_a; }));
  EXPECT_EQ(s_log.result_a, 0u);
  EXPECT_EQ(psp_load_u32(RESULT_A), 0x3u);
  EXPECT_EQ(bits_of(s_log.uid), 0x3u);  // no clear mode
}

TEST_F(KernelObjects, AnOrClearWaitAnswersTheBitsAsTheyWereBeforeClearing) {
  s_log.uid = flag(0);
  spawn("waiter", ENTRY_A, [] {
    s_log.result_a = fw(firmware::sceKernelWaitEventFlag.nid, s_log.uid, 0x3, 0x21, RESULT_A, 0);
    s_log.done_a = true;
  });
  EXPECT_FALSE(park_until([] { return s_log.done_a; }, 3));
  // Bit 0 of 0x5 satisfies the OR wait. Bit 2 lies outside pattern 0x3, so it appears in the
  // answer and survives the clearing.
  fw(firmware::sceKernelSetEventFlag.nid, s_log.uid, 0x5);
  ASSERT_TRUE(park_until([] { return s_log.done_a; }));
  EXPECT_EQ(s_log.result_a, 0u);
  EXPECT_EQ(psp_load_u32(RESULT_A), 0x5u);
  EXPECT_EQ(bits_of(s_log.uid), 0x4u);  // 0x5 & ~0x3
}

TEST_F(KernelObjects, AWaitThatTimesOutStillStoresTheBits) {
  const u32 uid = flag(0x8);
  psp_store_u32(TIMEOUT, 1500);
  psp_store_u32(RESULT, 0xDEAD0001);
  // 0x8 & 0x1 is 0, so the wait can only time out. The result word still receives the current
  // bits, and the clear mode has no effect without a match.
  EXPECT_EQ(fw(firmware::sceKernelWaitEventFlag.nid, uid, 0x1, 0x20, RESULT, TIMEOUT), KERR_WAIT_TIMEOUT);
  EXPECT_EQ(psp_load_u32(RESULT), 0x8u);
  EXPECT_EQ(bits_of(uid), 0x8u);
}

// ---- Memory pools ----------------------------------------------------------------------------

TEST_F(KernelObjects, APoolGrantsThenMakesTheNextRequestWaitUntilABlockIsFreed) {
  s_log.uid = pool(1000);
  ASSERT_EQ(fw(firmware::sceKernelAllocateVpl.nid, s_log.uid, 600, RESULT, 0), 0u);
  const u32 first = psp_load_u32(RESULT);
  EXPECT_GE(first, SYSMEM_USER_START);
  u32 free = 0;
  ASSERT_TRUE(vpl_free_bytes(s_log.uid, &free));
  EXPECT_EQ(free, 400u);  // 1,000 - 600: the pool counts the bytes asked for, not the 256-byte rounding

  EXPECT_EQ(fw(firmware::sceKernelTryAllocateVpl.nid, s_log.uid, 600, RESULT + 4), KERR_WAIT_TIMEOUT);  // try: no wait
  spawn("second", ENTRY_A, [] {
    // The waiting request uses the CB variant and the first one the plain call, so both are
    // covered.
    s_log.result_a = fw(firmware::sceKernelAllocateVplCB.nid, s_log.uid, 600, RESULT_A, 0);
    s_log.done_a = true;
  });
  EXPECT_FALSE(park_until([] { return s_log.done_a; }, 5));
  // The free count goes from 400 back to 1,000, which lets the waiter take its 600 and leaves 400
  // again.
  EXPECT_EQ(fw(firmware::sceKernelFreeVpl.nid, s_log.uid, first), 0u);
  ASSERT_TRUE(park_until([] { return s_log.done_a; }));
  EXPECT_EQ(s_log.result_a, 0u);
  EXPECT_NE(psp_load_u32(RESULT_A), 0u);
  ASSERT_TRUE(vpl_free_bytes(s_log.uid, &free));
  EXPECT_EQ(free, 400u);
  EXPECT_EQ(vpl_block_count(s_log.uid), 1);
}

TEST_F(KernelObjects, DeletingAPoolEndsItsWaitersWithTheUnknownCode) {
  s_log.uid = pool(100);
  spawn("waiter", ENTRY_A, [] {
    // 200 bytes never fit in a pool of 100, so nothing but the deletion can end this wait.
    s_log.result_a = fw(firmware::sceKernelAllocateVpl.nid, s_log.uid, 200, RESULT_A, 0);
    s_log.done_a = true;
  });
  EXPECT_FALSE(park_until([] { return s_log.done_a; }, 3));
  EXPECT_EQ(fw(firmware::sceKernelDeleteVpl.nid, s_log.uid), 0u);
  ASSERT_TRUE(park_until([] { return s_log.done_a; }));
  EXPECT_EQ(s_log.result_a, KERR_UNKNOWN_OBJECT);
}

TEST_F(KernelObjects, AllocationErrors) {
  const u32 uid = pool(1000);
  psp_store_u32(TIMEOUT, 1200);
  struct Case {
    const char* what;
    u32 nid, size, result_address, timeout_address;
    u32 result;
  };
  // 1,001 bytes exceed the pool by one. The plain call treats that as a wait like any other and
  // needs the time-out to return, while the try call gives the same code at once.
  const Case CASES[] = {
      {"no result address", firmware::sceKernelAllocateVpl.nid, 16, 0, 0, KERR_NULL_ADDRESS},
      {"try, no result address", firmware::sceKernelTryAllocateVpl.nid, 16, 0, 0, KERR_NULL_ADDRESS},
      {"more than the pool, timed", firmware::sceKernelAllocateVpl.nid, 1001, RESULT, TIMEOUT, KERR_WAIT_TIMEOUT},
      {"try, more than the pool", firmware::sceKernelTryAllocateVpl.nid, 1001, RESULT, 0, KERR_WAIT_TIMEOUT},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fw(c.nid, uid, c.size, c.result_address, c.timeout_address), c.result);
  }
  EXPECT_EQ(vpl_block_count(uid), 0);
  EXPECT_EQ(fw(firmware::sceKernelFreeVpl.nid, uid, 0x08C00000), KERR_NOT_IN_POOL);
  // A block of another pool is not this pool's.
  const u32 other = pool(1000);
  ASSERT_EQ(fw(firmware::sceKernelTryAllocateVpl.nid, other, 16, RESULT), 0u);
  EXPECT_EQ(fw(firmware::sceKernelFreeVpl.nid, uid, psp_load_u32(RESULT)), KERR_NOT_IN_POOL);
  // Size 0 takes one byte.
  ASSERT_EQ(fw(firmware::sceKernelTryAllocateVpl.nid, uid, 0, RESULT), 0u);
  u32 free = 0;
  vpl_free_bytes(uid, &free);
  // 1,000 - 1. This also shows that the refused requests and refused frees above left the pool's
  // count alone.
  EXPECT_EQ(free, 999u);
}

TEST_F(KernelObjects, AFullSystemMemoryAnswersNoMemoryAndKeepsTheFreeCount) {
  // Creating a pool reserves no system memory, so even this size succeeds. The request for 16
  // bytes then passes the pool's own count and fails only for want of system memory.
  const u32 uid = pool(0xFFFFFFFF);
  ASSERT_NE(sysmem_alloc(sysmem_free_size(), false), 0u);  // nothing left
  EXPECT_EQ(fw(firmware::sceKernelTryAllocateVpl.nid, uid, 16, RESULT), KERR_NO_MEMORY);
  u32 free = 0;
  vpl_free_bytes(uid, &free);
  EXPECT_EQ(free, 0xFFFFFFFFu);
}

TEST_F(KernelObjects, DeletingAPoolFreesItsBlocksInSystemMemory) {
  // Read before the pool exists, so the later comparisons also show that creating the pool takes
  // nothing; only its blocks do: 100 bytes take 256 and 300 take 512.
  const u32 before = sysmem_free_size();
  const u32 uid = pool(4096);
  ASSERT_EQ(fw(firmware::sceKernelTryAllocateVpl.nid, uid, 100, RESULT), 0u);
  ASSERT_EQ(fw(firmware::sceKernelTryAllocateVpl.nid, uid, 300, RESULT), 0u);
  EXPECT_EQ(sysmem_free_size(), before - 256 - 512);  // each block rounded up to 256
  EXPECT_EQ(fw(firmware::sceKernelDeleteVpl.nid, uid), 0u);
  EXPECT_EQ(sysmem_free_size(), before);
  EXPECT_EQ(vpl_block_count(uid), 0);
  EXPECT_FALSE(vpl_free_bytes(uid, nullptr));
}

TEST_F(KernelObjects, ReferStatusFillsTheGuestRecordBehindItsSizeWord) {
  const u32 uid = fw(firmware::sceKernelCreateVpl.nid, guest_string(NAME, "sound heap"), 2, 0x4100, 2048);
  ASSERT_EQ(fw(firmware::sceKernelTryAllocateVpl.nid, uid, 48, RESULT), 0u);
  // The size word belongs to the guest and has to come back unchanged. The record continues with
  // 32 bytes of name at 4, then words at 36, 40, 44 and 48, which makes 52 bytes.
  psp_store_u32(INFO, 52);  // the guest's own record size
  // Filled first so that the 0 expected here later proves the word was written.
  psp_store_u32(INFO + 48, 0xDEAD0001);
  EXPECT_EQ(fw(firmware::sceKernelReferVplStatus.nid, uid, INFO), 0u);
  char name[32];
  psp_read_string(INFO + 4, name, sizeof name);
  EXPECT_STREQ(name, "sound heap");
  EXPECT_EQ(psp_load_u32(INFO), 52u);
  EXPECT_EQ(psp_load_u32(INFO + 36), 0x4100u);
  EXPECT_EQ(psp_load_u32(INFO + 40), 2048u);
  EXPECT_EQ(psp_load_u32(INFO + 44), 2000u);  // 2,048 - 48
  EXPECT_EQ(psp_load_u32(INFO + 48), 0u);
  EXPECT_EQ(fw(firmware::sceKernelReferVplStatus.nid, uid, 0), KERR_NULL_ADDRESS);
}

TEST_F(KernelObjects, AKernelResetEmptiesEveryTable) {
  const u32 s = sema(1, 0);
  const u32 f = flag(1);
  const u32 p = pool(1000);
  // One object of each kind exists at this point, so a table that its _init had not hooked into
  // the reset would still find its uid below.
  threadman_reset();
  EXPECT_FALSE(sema_state(s, nullptr, nullptr));
  EXPECT_FALSE(event_flag_bits(f, nullptr));
  EXPECT_FALSE(vpl_free_bytes(p, nullptr));
}

}  // namespace
