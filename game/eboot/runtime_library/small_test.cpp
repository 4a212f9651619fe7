// abs, atoi, calloc_reent, close_reent and abort.
#include "game/eboot/runtime_library/nids.h"
#include "game/eboot/runtime_library/reent_record.h"
#include "game/eboot/runtime_library/rtl_test_fixture.h"

namespace {

namespace eb = game::eboot;
using rtl_test::DATA;

// Calls small guest routines by address and checks v0 together with what they leave in guest
// memory. strtol and the firmware's close are fakes that also check their arguments, while the
// allocation tests run the guest allocator and need use_heap first.
constexpr u32 ABS = 0x08808ac0;
constexpr u32 ATOI = 0x08808ba4;
constexpr u32 CALLOC_REENT = 0x08808bbc;
constexpr u32 CLOSE_REENT = 0x08808c80;
constexpr u32 STRTOL = 0x0880f5e4;
constexpr u32 MALLOC_REENT = 0x0880b70c;
constexpr u32 RECORD = 0x08A50000;

class SmallTest : public rtl_test::RtlTest {};

TEST_F(SmallTest, AbsKeepsTheMostNegativeValue) {
  struct Case {
    u32 in, out;
  };
  // Negating 0x80000000 gives 0x80000000 again, so the signed comparison keeps the input; for -5
  // the negation 5 is larger and wins.
  const Case CASES[] = {{0x80000000u, 0x80000000u}, {static_cast<u32>(-5), 5}, {7, 7}, {0, 0}};
  for (const Case& c : CASES) {
    reg(R_A0) = c.in;
    call(ABS);
    EXPECT_EQ(reg(R_V0), c.out);
  }
}

TEST_F(SmallTest, AtoiIsStrtolInBaseTen) {
  fake_fn(STRTOL, [] {
    EXPECT_EQ(guest_regs.r[R_A0], DATA);
    EXPECT_EQ(guest_regs.r[R_A1], 0u);
    EXPECT_EQ(guest_regs.r[R_A2], 10u);
    guest_regs.r[R_V0] = 42;
  });
  reg(R_A0) = DATA;
  call(ATOI);
  EXPECT_EQ(reg(R_V0), 42u);
}

TEST_F(SmallTest, CallocClearsTheWholeUsableArea) {
  use_heap();
  // Each size is allocated, dirtied and released first, so calloc gets the dirty chunk back
  // from its exact bin and must clear all of its usable bytes (unrolled stores below 37 bytes,
  // memset above).
  const u32 GUARD_SIZE = 8;
  for (u32 n : {1u, 20u, 30u, 44u, 100u}) {
    SCOPED_TRACE(n);
    reg(R_A0) = RECORD;
    reg(R_A1) = n;
    call(MALLOC_REENT);
    const u32 dirty = reg(R_V0);
    reg(R_A0) = RECORD;
    reg(R_A1) = GUARD_SIZE;
    call(MALLOC_REENT);  // keeps the chunk away from the top
    // The word before the block holds the chunk size with flags in its low two bits, and the size
    // includes that word. A header of 41 means 40 bytes, 36 of them usable.
    const u32 usable = (psp_load_u32(dirty - 4) & ~3u) - 4;
    for (u32 i = 0; i < usable; ++i) psp_store_u8(dirty + i, 0xCC);
    reg(R_A0) = RECORD;
    reg(R_A1) = dirty;
    call(0x0880aa40);
    reg(R_A0) = RECORD;
    reg(R_A1) = 1;
    reg(R_A2) = n;
    call(CALLOC_REENT);
    // Without getting the same block back, zero bytes could simply be untouched memory and would
    // prove nothing.
    ASSERT_EQ(reg(R_V0), dirty);
    for (u32 i = 0; i < usable; ++i) ASSERT_EQ(psp_load_u8(dirty + i), 0u) << i;
  }
}

TEST_F(SmallTest, CallocRefusesAnOverflowingProductAndPassesAFailure) {
  use_heap();
  // Leaves the heap no room to grow, so an allocation that gets that far fails.
  heap_break_limit = BREAK_START;
  reg(R_A0) = RECORD;
  // The product is 0x100010000. Its low word alone, 0x10000, looks like a valid size, so only the
  // high word shows the overflow.
  reg(R_A1) = 0x10000;
  reg(R_A2) = 0x10001;
  call(CALLOC_REENT);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(0x0880e430), 0u);  // refused before any allocation
  reg(R_A0) = RECORD;
  reg(R_A1) = 3;
  reg(R_A2) = 5;
  call(CALLOC_REENT);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(0x0880e430), 1u);
}

TEST_F(SmallTest, CloseReentCopiesTheErrorWordOnlyForMinusOne) {
  struct Case {
    u32 result, low_errno, want_errno;
  };
  // -9 shows that other negative results copy nothing, and -1 with a zero error word leaves the
  // record's 77 alone.
  const Case CASES[] = {{static_cast<u32>(-9), 3, 77}, {0xFFFFFFFFu, 3, 3}, {0xFFFFFFFFu, 0, 77}, {0, 3, 77}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.result);
    fake_hle(rtl_test::nid::IO_CLOSE, [c] {
      EXPECT_EQ(guest_regs.r[R_A0], 5u);
      // An earlier case can leave 3 in this word, so close_reent has to clear it before calling
      // close.
      EXPECT_EQ(psp_load_u32(LOW_LEVEL_ERRNO), 0u);
      psp_store_u32(LOW_LEVEL_ERRNO, c.low_errno);
      guest_regs.r[R_V0] = c.result;
    });
    psp_store_u32(RECORD, 77);
    reg(R_A0) = RECORD;
    reg(R_A1) = 5;
    call(CLOSE_REENT);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(psp_load_u32(RECORD), c.want_errno);
  }
}

}  // namespace
