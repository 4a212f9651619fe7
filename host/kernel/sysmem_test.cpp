/*
 * Checks where the user partition's blocks land, how requests are refused and what sceKernelPrintf
 * writes. The firmware calls go the way a guest call does: arguments into the guest registers,
 * dispatch by nid, answer out of v0. The kernel-side calls are made directly, and both work on the
 * same block table and uid counter. That state outlives a test, so the fixture resets it before
 * each one. Messages are read by capturing stderr, and captures must not nest, so a test that
 * checks a message avoids the helpers that capture for themselves.
 */
#include "host/kernel/sysmem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"

namespace {

// sysmem.cpp keeps its own copies in an unnamed namespace, so these are repeated here and must be
// changed together with them.
constexpr u32 ERR_NO_MEMORY = 0x80020190;
constexpr u32 ERR_ILLEGAL_ATTR = 0x80020191;
constexpr u32 ERR_UNKNOWN_UID = 0x800201A2;
constexpr u32 NAME_ADDRESS = 0x08800000;  // guest scratch text, below the user range

struct SysMem : ::testing::Test {
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without guest
    // memory.
    ASSERT_EQ(psp_mem_init(), 0);
    psp_regs_clear();
    psp_hle_reset();
    sysmem_reset();
    sysmem_register();
    put_string(NAME_ADDRESS, "block");
  }
  void TearDown() override { psp_hle_reset(); }

  static void put_string(u32 address, const char* text) {
    // The length includes the terminator, so a shorter text written over a longer one still ends
    // in the right place. A fatal failure here leaves only this helper; the caller carries on.
    ASSERT_EQ(psp_mem_write(address, text, std::strlen(text) + 1), 0);
  }
  // sceKernelAllocPartitionMemory through the registry: v0.
  static u32 alloc(u32 type, u32 size, u32 t0 = 0) {
    // The handler never reads the partition number in a0. The fifth argument goes in t0: the
    // address for type 2, the alignment for types 3 and 4, unused otherwise.
    guest_regs.r[R_A0] = 2;
    guest_regs.r[R_A1] = NAME_ADDRESS;
    guest_regs.r[R_A2] = type;
    guest_regs.r[R_A3] = size;
    guest_regs.r[R_T0] = t0;
    ::testing::internal::CaptureStderr();
    psp_hle_call(firmware::sceKernelAllocPartitionMemory.nid);
    ::testing::internal::GetCapturedStderr();
    return guest_regs.r[R_V0];
  }
  static u32 call1(u32 nid, u32 a0) {
    guest_regs.r[R_A0] = a0;
    psp_hle_call(nid);
    return guest_regs.r[R_V0];
  }
  // Captures and drops the line the handler prints, so it must not be called while a test has its
  // own capture open.
  static u32 head(u32 uid) {
    ::testing::internal::CaptureStderr();
    const u32 address = call1(firmware::sceKernelGetBlockHeadAddr.nid, uid);
    ::testing::internal::GetCapturedStderr();
    return address;
  }
  static u32 free_size() { return call1(firmware::sceKernelMaxFreeMemSize.nid, 0); }
};

TEST_F(SysMem, AllocationPlacementAndErrors) {
  struct Case {
    const char* what;
    u32 pre_type, pre_size;  // an earlier allocation (pre_size 0: none)
    u32 type, size, t0;
    u32 expected;        // the block's address, or the error in v0
    u32 expected_block;  // block size the free memory shrinks by (0 on errors)
  };
  // Sizes round up to 256 first: an earlier 0x101 takes 0x200, so the next low block is at
  // 0x08C00200, and 0x01400001 becomes 0x01400100, more than the range. Aligned low tries
  // 0x08C00000, hits the earlier block ending at 0x08C00100 and rounds that up to 0x08C01000. The
  // wrapping case needs 64-bit sums: 0xFFFFFF00 + 0x200 is 0x100000100, past the end, where 32
  // bits would give 0x100 and pass the end check.
  const Case CASES[] = {
      {"1 byte is one unit", 0, 0, 0, 1, 0, 0x08C00000, 0x100},
      {"size 0 is one unit", 0, 0, 0, 0, 0, 0x08C00000, 0x100},
      {"low end", 0, 0, 0, 0x1000, 0, 0x08C00000, 0x1000},
      {"high end", 0, 0, 1, 0x1000, 0, 0x09FFF000, 0x1000},  // 0x0A000000 - 0x1000
      {"low after a block", 0, 0x101, 0, 0x100, 0, 0x08C00200, 0x100},
      {"high below a block", 1, 0x1000, 1, 0x100, 0, 0x09FFEF00, 0x100},
      {"aligned low skips to 0x1000", 0, 0x100, 3, 0x100, 0x1000, 0x08C01000, 0x100},
      {"aligned high", 1, 0x100, 4, 0x100, 0x10000, 0x09FF0000, 0x100},
      {"alignment 0 means 256", 0, 0x100, 3, 0x100, 0, 0x08C00100, 0x100},
      {"alignment 16 becomes 256", 0, 0x100, 3, 0x100, 16, 0x08C00100, 0x100},
      {"alignment 0x300 low", 0, 0, 3, 0x100, 0x300, ERR_ILLEGAL_ATTR, 0},
      {"alignment 0x300 high", 0, 0, 4, 0x100, 0x300, ERR_ILLEGAL_ATTR, 0},
      {"unknown type", 0, 0, 5, 0x100, 0, ERR_ILLEGAL_ATTR, 0},
      {"fixed address", 0, 0, 2, 0x100, 0x09000000, 0x09000000, 0x100},
      {"fixed address taken as is", 0, 0, 2, 0x100, 0x09000010, 0x09000010, 0x100},
      {"fixed address overlapping", 0, 0x1000, 2, 0x100, 0x08C00F00, ERR_NO_MEMORY, 0},
      {"fixed address below the range", 0, 0, 2, 0x100, 0x08BFFF00, ERR_NO_MEMORY, 0},
      {"fixed address past the end", 0, 0, 2, 0x200, 0x09FFFF00, ERR_NO_MEMORY, 0},
      {"fixed address wrapping", 0, 0, 2, 0x200, 0xFFFFFF00, ERR_NO_MEMORY, 0},
      {"whole range", 0, 0, 0, 0x01400000, 0, 0x08C00000, 0x01400000},
      {"larger than the range low", 0, 0, 0, 0x01400001, 0, ERR_NO_MEMORY, 0},
      {"larger than the range high", 0, 0, 1, 0x01400001, 0, ERR_NO_MEMORY, 0},
      {"largest size low", 0, 0, 0, 0xFFFFFFFF, 0, ERR_NO_MEMORY, 0},
      {"largest size high", 0, 0, 4, 0xFFFFFFFF, 0x80000000, ERR_NO_MEMORY, 0},
      {"full range low", 0, 0x01400000, 0, 0x100, 0, ERR_NO_MEMORY, 0},
      {"full range high", 0, 0x01400000, 1, 0x100, 0, ERR_NO_MEMORY, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    // Empties the table for each case; the functions registered in SetUp stay registered.
    sysmem_reset();
    if (c.pre_size != 0) {
      ASSERT_LT(alloc(c.pre_type, c.pre_size), 0x80000000u);
    }
    const u32 before = free_size();
    const u32 v0 = alloc(c.type, c.size, c.t0);
    // One column holds both kinds of result: the error codes have the top bit set, while user
    // addresses stay below 0x0A000000.
    if (c.expected >= 0x80000000u) {
      EXPECT_EQ(v0, c.expected);
      EXPECT_EQ(free_size(), before);
    } else {
      ASSERT_LT(v0, 0x80000000u);
      EXPECT_EQ(head(v0), c.expected);
      EXPECT_EQ(before - free_size(), c.expected_block);
    }
  }
}

TEST_F(SysMem, UidsCountFromTheResetAndTheLineNamesTheBlock) {
  // The handler is called without the alloc helper, which would swallow the line checked below.
  // Size 0x1234 rounds up to 0x1300, printed as 4864.
  guest_regs.r[R_A1] = NAME_ADDRESS;
  guest_regs.r[R_A2] = 0;
  guest_regs.r[R_A3] = 0x1234;
  ::testing::internal::CaptureStderr();
  psp_hle_call(firmware::sceKernelAllocPartitionMemory.nid);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(guest_regs.r[R_V0], 0x10000u);
  EXPECT_NE(err.find("AllocPartition -> uid 0x10000 at 0x08C00000 size 4864 (ends 0x08C01300)\n"), std::string::npos);
  EXPECT_EQ(alloc(0, 1), 0x10001u);
  sysmem_reset();
  EXPECT_EQ(alloc(0, 1), 0x10000u);
}

TEST_F(SysMem, FreeingReopensTheGapAndUnknownUidsAreRefused) {
  const u32 a = alloc(0, 0x100);
  const u32 b = alloc(0, 0x100);
  EXPECT_EQ(free_size(), 0x013FFE00u);  // 0x01400000 - 2 * 0x100
  EXPECT_EQ(call1(firmware::sceKernelFreePartitionMemory.nid, a), 0u);
  // The record still holds this uid, but lookups skip records not in use, so a second free is
  // refused.
  EXPECT_EQ(call1(firmware::sceKernelFreePartitionMemory.nid, a), ERR_UNKNOWN_UID);
  EXPECT_EQ(call1(firmware::sceKernelFreePartitionMemory.nid, 0xDEAD0001), ERR_UNKNOWN_UID);
  // From 0x08C00000 a span of 0x200 runs into b, so the search moves on to b's end at 0x08C00200.
  EXPECT_EQ(head(alloc(0, 0x200)), 0x08C00200u);  // too big for the freed gap
  EXPECT_EQ(head(alloc(0, 0x100)), 0x08C00000u);  // fits it exactly
  ::testing::internal::CaptureStderr();
  // Uids are not reused before a reset: a's stays unknown although a new block now sits at its old
  // address.
  EXPECT_EQ(call1(firmware::sceKernelGetBlockHeadAddr.nid, a), 0u);
  EXPECT_EQ(call1(firmware::sceKernelGetBlockHeadAddr.nid, b), 0x08C00100u);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "GetBlockHeadAddr(uid=0x10000) -> 0x00000000 (size 0, ends 0x00000000)\n"
                 "GetBlockHeadAddr(uid=0x10001) -> 0x08C00100 (size 256, ends 0x08C00200)\n");
}

TEST_F(SysMem, TableFullRefusesTheNextBlock) {
  // 512 blocks of 256 bytes use only 0x20000 of the 0x01400000 bytes, so the table runs out, not
  // the memory.
  for (int k = 0; k < SYSMEM_MAX_BLOCKS; ++k) ASSERT_LT(alloc(0, 0x100), 0x80000000u) << k;
  EXPECT_EQ(alloc(0, 0x100), ERR_NO_MEMORY);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(sysmem_alloc(0x100, true), 0u);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // internal failures print nothing
}

TEST_F(SysMem, InternalAllocationsReservationsAndFreeAt) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(sysmem_reserve_range(0x08C00000, 0x1234, nullptr), 0x08C00000u);
  // Refused before a record is taken, so it uses up no uid. The two reservations that succeed take
  // 0x10000 and 0x10001, which is why the stack below gets 0x10002.
  EXPECT_EQ(sysmem_reserve_range(0x08C01200, 0x100, "mods"), 0u);  // inside the rounded 0x1300
  EXPECT_EQ(sysmem_reserve_range(0x08C01300, 0x100, "mods"), 0x08C01300u);
  EXPECT_EQ(sysmem_reserve_range(0x08BFFF00, 0x100, "low"), 0u);
  EXPECT_EQ(sysmem_reserve_range(0x09FFFF00, 0x200, "high"), 0u);
  const u32 stack = sysmem_alloc(0x40000, true);
  const u32 low = sysmem_alloc(1, false);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(stack, 0x09FC0000u);  // 0x0A000000 - 0x40000
  EXPECT_EQ(low, 0x08C01400u);
  EXPECT_EQ(err, "AllocPartition -> 0x08C00000 size 4864 reserved (reserved)\n"
                 "AllocPartition -> 0x08C01300 size 256 reserved (mods)\n"
                 "AllocPartition -> uid 0x10002 at 0x09FC0000 size 262144 (ends 0x0A000000)\n"
                 "AllocPartition -> uid 0x10003 at 0x08C01400 size 256 (ends 0x08C01500)\n");
  EXPECT_EQ(sysmem_free_size(), 0x01400000u - 0x1300 - 0x100 - 0x40000 - 0x100);
  sysmem_free_at(stack + 0x100);  // not a block start: no effect
  sysmem_free_at(stack);
  EXPECT_EQ(sysmem_free_size(), 0x01400000u - 0x1300 - 0x100 - 0x100);
  sysmem_free_at(stack);
  EXPECT_EQ(sysmem_free_size(), 0x01400000u - 0x1300 - 0x100 - 0x100);
}

TEST_F(SysMem, VersionCallsReturnZero) {
  for (u32 nid : {firmware::sceKernelSetCompiledSdkVersion.nid, firmware::sceKernelSetCompilerVersion.nid}) {
    // A stale value in v0 shows that the handler really writes its 0.
    guest_regs.r[R_V0] = 0x55;
    EXPECT_EQ(call1(nid, 0x06060010), 0u);
  }
}

TEST_F(SysMem, KernelPrintfConversions) {
  constexpr u32 FORMAT = 0x08810000;
  constexpr u32 TEXT = 0x08810400;
  constexpr u32 SP = 0x08820000;
  put_string(TEXT, "ab");
  struct Case {
    const char* format;
    std::vector<u32> args;  // a1 onwards; past the seventh on the stack at sp + 4n
    const char* expected;
  };
  // Widths and flags are dropped, so %5d prints 42 without padding. The unknown %q is copied out
  // and takes no argument, which leaves the 7 for the %d after it. A format that ends inside a
  // conversion prints nothing for it.
  const Case CASES[] = {
      {"%5d|%s", {42, TEXT}, "42|ab"},
      {"%d %i %u", {static_cast<u32>(-5), static_cast<u32>(-5), static_cast<u32>(-5)}, "-5 -5 4294967291"},
      {"%x %X %p", {0xABCu, 0xABCu, 0x1234u}, "abc ABC 0x00001234"},
      {"%c%c!", {'h', 'i'}, "hi!"},
      {"100%% %q%d", {7}, "100% %q7"},
      {"%-+ #08.3lld %hhx %zu", {1, 0xFF, 2}, "1 ff 2"},
      {"cut %", {}, "cut "},
      {"cut %08l", {}, "cut "},
      {"%d%d%d%d%d%d%d|%d|%d", {1, 2, 3, 4, 5, 6, 7, 8, 9}, "1234567|8|9"},
      {"no newline", {}, "no newline"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.format);
    put_string(FORMAT, c.format);
    guest_regs.r[R_A0] = FORMAT;
    guest_regs.r[R_SP] = SP;
    // Mirrors how the handler fetches argument n: 1 to 3 from a1-a3, 4 to 7 from t0-t3, later ones
    // from the stack at sp + 4n, so the eighth is at sp + 32.
    for (std::size_t n = 1; n <= c.args.size(); ++n) {
      const u32 v = c.args[n - 1];
      if (n <= 3) {
        guest_regs.r[R_A0 + n] = v;
      } else if (n <= 7) {
        guest_regs.r[R_T0 + n - 4] = v;
      } else {
        psp_store_u32(SP + 4 * static_cast<u32>(n), v);
      }
    }
    guest_regs.r[R_V0] = 0x55;
    ::testing::internal::CaptureStderr();
    psp_hle_call(firmware::sceKernelPrintf.nid);
    // The whole output is compared, so an added newline would fail too.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expected);
    EXPECT_EQ(guest_regs.r[R_V0], 0u);
  }
}

TEST_F(SysMem, KernelPrintfReadsAtMost255Characters) {
  constexpr u32 FORMAT = 0x08810000;
  // The handler's buffer holds 256 bytes with the terminator, so 45 of the 300 characters are cut.
  const std::string longer(300, 'x');
  put_string(FORMAT, longer.c_str());
  guest_regs.r[R_A0] = FORMAT;
  ::testing::internal::CaptureStderr();
  psp_hle_call(firmware::sceKernelPrintf.nid);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string(255, 'x'));
}

}  // namespace
