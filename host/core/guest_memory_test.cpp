#include "host/core/guest_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/core/guest_regs.h"
#include "host/core/return_chain.h"
#include "host/platform/crash.h"

namespace {

struct GuestMemory : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(psp_mem_init(), 0);
    psp_regs_clear();
    psp_trace_reset();  // messages name the last function entered: none yet
    psp_watch_set(0);
  }
  void TearDown() override { psp_watch_set(0); }
};

TEST_F(GuestMemory, RegionEdgesAndMirrors) {
  struct Case {
    u32 address;
    u64 length;
    bool mapped;
  };
  const Case CASES[] = {
      {0x08000000, 4, true},
      {0x09FFFFFC, 4, true},
      {0x09FFFFFD, 4, false},  // runs 1 byte past RAM
      {0x09FFFFFF, 1, true},
      {0x0A000000, 1, false},
      {0x48000000, 4, true},   // uncached mirror
      {0x88000000, 4, true},   // kernel mirror
      {0xC8000000, 4, true},
      {0x04000000, 0x200000, true},
      {0x041FFFFF, 2, false},  // wraps inside the 2 MB repeat
      {0x047FFFFF, 1, true},
      {0x04800000, 1, false},
      {0x00010000, 0x4000, true},
      {0x00013FFF, 2, false},
      {0x0000FFFF, 1, false},
      {0x08000000, 0xFFFFFFFFFFFFFFF0ull, false},  // a length must never wrap
      {0x08000010, 0x100000000ull, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.address << " len " << c.length);
    EXPECT_EQ(psp_mem_translate(c.address, c.length) != nullptr, c.mapped);
  }
  EXPECT_EQ(psp_mem_translate(0x48000000, 4), psp_mem_translate(0x08000000, 4));
  EXPECT_EQ(psp_mem_translate(0x04200010, 1), guest_memory.vram + 0x10);
}

TEST_F(GuestMemory, LoadsAndStoresAcrossRegions) {
  psp_store_u32(0x08000000, 0xDEAD0001);
  EXPECT_EQ(psp_load_u32(0x48000000), 0xDEAD0001u);
  EXPECT_EQ(psp_load_u8(0x08000003), 0xDEu);
  EXPECT_EQ(psp_load_u16(0x08000001), 0xAD00u);  // unaligned is fine inside a region

  psp_store_u16(0x04200010, 0xBEEF);
  EXPECT_EQ(guest_memory.vram[0x10], 0xEF);
  EXPECT_EQ(psp_load_u16(0x04000010), 0xBEEFu);

  psp_store_float(0x00010100, -0.0f);
  EXPECT_EQ(psp_load_u32(0x00010100), 0x80000000u);
  EXPECT_TRUE(std::signbit(psp_load_float(0x00010100)));

  psp_store_u8(0x09FFFFFF, 0x1FF);  // low bits only
  EXPECT_EQ(psp_load_u8(0x09FFFFFF), 0xFFu);
  EXPECT_EQ(psp_bad_access_count(), 0u);
}

// The inline paths' offset is taken before the mask: every mirror's edges, and the addresses
// just below RAM in each mirror, which must wrap to a miss rather than into RAM.
TEST_F(GuestMemory, InlinePathsSeeEveryMirrorAndMissBelowRam) {
  struct Case {
    u32 address;
    bool ram;
  };
  const Case CASES[] = {
      {0x08000000, true},  {0x09FFFFFC, true},  {0x48000000, true},  {0x89FFFFFC, true},
      {0xC8000004, true},  {0x07FFFFFC, false}, {0x47FFFFFC, false}, {0x87FFFFFE, false},
      {0x0A000000, false}, {0x4A000000, false}, {0xFFFFFFFC, false}, {0x00000000, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.address);
    const u64 bad_before = psp_bad_access_count();
    testing::internal::CaptureStderr();
    psp_store_u32(c.address, 0xDEAD0002);
    const u32 back = psp_load_u32(c.address);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(back, c.ram ? 0xDEAD0002u : 0u);
    EXPECT_EQ(psp_bad_access_count() - bad_before, c.ram ? 0u : 2u);  // the store and the load
    if (c.ram) {
      EXPECT_EQ(psp_load_u32(0x08000000 + ((c.address & GUEST_ADDR_MASK) - RAM_BASE)), 0xDEAD0002u);
    }
  }
}

// A second init clears all three regions and the bad-access count, as a fresh run expects.
TEST_F(GuestMemory, InitAgainClearsEveryRegionAndTheCount) {
  psp_store_u32(0x08000100, 0xDEAD0003);
  psp_store_u32(0x09FFFFFC, 0xDEAD0004);
  psp_store_u32(0x04000100, 0xDEAD0005);
  psp_store_u32(0x00013FFC, 0xDEAD0006);
  testing::internal::CaptureStderr();
  psp_load_u8(0);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(psp_bad_access_count(), 1u);
  ASSERT_EQ(psp_mem_init(), 0);
  EXPECT_EQ(psp_bad_access_count(), 0u);
  for (u32 a : {0x08000100u, 0x09FFFFFCu, 0x04000100u, 0x00013FFCu}) {
    SCOPED_TRACE(testing::Message() << std::hex << a);
    EXPECT_EQ(psp_load_u32(a), 0u);
  }
  EXPECT_EQ(psp_mem_translate(0x08000000, 4), guest_memory.ram);
}

TEST_F(GuestMemory, BadAccessReportPrintsDumpOnceAndStopsAfter32) {
  guest_regs.r[R_SP] = 0x09FFF000;
  testing::internal::CaptureStderr();
  EXPECT_EQ(psp_load_u32(0x09FFFFFD), 0u);
  std::string first = testing::internal::GetCapturedStderr();
  EXPECT_NE(first.find("--- first bad access: read32 at 0x09FFFFFD (last fn 0x00000000) ---"), std::string::npos);
  EXPECT_NE(first.find("sp =0x09FFF000"), std::string::npos);
  EXPECT_NE(first.find("tarrow: bad read32 at 0x09FFFFFD"), std::string::npos);

  testing::internal::CaptureStderr();
  psp_store_u16(0x00013FFF, 1);  // 2nd
  std::string second = testing::internal::GetCapturedStderr();
  EXPECT_EQ(second, "tarrow: bad write16 at 0x00013FFF (last fn 0x00000000)\n");

  for (int i = 3; i <= 32; ++i) psp_load_u8(0x00000000);
  testing::internal::CaptureStderr();
  psp_load_u8(0x00000000);  // 33rd
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(psp_bad_access_count(), 33u);
}

TEST_F(GuestMemory, WriteWatchMatchesSpanAndValue) {
  psp_watch_set(0x08001002);
  testing::internal::CaptureStderr();
  psp_store_u32(0x08001000, 5);   // covers 0x08001002
  psp_store_u8(0x08001003, 5);    // does not
  std::string out = testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("write32 to 0x08001000 (watch 0x08001002)"), std::string::npos);
  EXPECT_EQ(out.find("write8"), std::string::npos);

  psp_watch_set_value(0x08001000, 0x12345678);
  testing::internal::CaptureStderr();
  psp_store_u32(0x08001000, 0x12345679);  // covers the watch, leaves another value: silent
  psp_store_u16(0x08001002, 0x1234);      // same word, but does not cover 0x08001000
  psp_store_u8(0x08001000, 0x78);         // covers it and the word is now 0x12345678
  out = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "write8 to 0x08001000 (watch 0x08001000) from fn 0x00000000, ra 0x00000000 sp 0x00000000\n");

  // Eight messages, then only counted; arming again (either way) prints again.
  psp_watch_set(0x08002000);
  testing::internal::CaptureStderr();
  for (int i = 0; i < 9; ++i) psp_store_u8(0x08002000, 1);
  out = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 8);
  psp_watch_set(0x08002000);
  testing::internal::CaptureStderr();
  psp_store_u8(0x08002000, 1);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  testing::internal::CaptureStderr();
  for (int i = 0; i < 8; ++i) psp_store_u8(0x08002000, 1);
  testing::internal::GetCapturedStderr();
  psp_watch_set_value(0x08002000, 0x00000001);
  testing::internal::CaptureStderr();
  psp_store_u8(0x08002000, 1);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");

  // Stores outside RAM take the slow path, which watches as well.
  for (u32 a : {0x04000020u, 0x00010020u}) {
    psp_watch_set(a);
    testing::internal::CaptureStderr();
    psp_store_u16(a, 1);
    out = testing::internal::GetCapturedStderr();
    char expected[32];
    std::snprintf(expected, sizeof expected, "write16 to 0x%08X", a);
    EXPECT_NE(out.find(expected), std::string::npos) << out;
  }
}

TEST_F(GuestMemory, ReadStringTerminatesAndBounds) {
  const char text[] = "disc0:/PSP_GAME";
  ASSERT_EQ(psp_mem_write(0x08100000, text, sizeof text), 0);
  char buf[8] = {'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z'};
  psp_read_string(0x08100000, buf, 0);
  EXPECT_EQ(buf[0], 'z');
  psp_read_string(0x08100000, buf, sizeof buf);
  EXPECT_STREQ(buf, "disc0:/");
  char big[64];
  psp_read_string(0x08100000, big, sizeof big);
  EXPECT_STREQ(big, text);
  // A string running off the end of RAM ends there.
  const char tail[] = "ab";
  ASSERT_EQ(psp_mem_write(0x09FFFFFE, tail, 2), 0);
  testing::internal::CaptureStderr();
  psp_read_string(0x09FFFFFE, big, sizeof big);
  testing::internal::GetCapturedStderr();
  EXPECT_STREQ(big, "ab");
  EXPECT_EQ(psp_mem_write(0x09FFFFFF, tail, 2), -1);
}

// VRAM's 2 MB repeat four times over in its 8 MB window and the scratchpad, in every mirror, and
// the holes right beside them.
TEST_F(GuestMemory, InlinePathsSeeVramAndScratchInEveryMirror) {
  struct Case {
    u32 store_at;
    u32 load_at;  // 0: a hole, the store and the load both bad
  };
  const Case CASES[] = {
      {0x04000010, 0x44200010}, {0x847FFFFC, 0x041FFFFC}, {0xC45FFFFC, 0x043FFFFC},
      {0x00010000, 0xC0010000}, {0x40013FFC, 0x80013FFC}, {0x04800000, 0},
      {0x447FFFFE, 0},           {0x00014000, 0},           {0x8000FFFC, 0},
      {0x00013FFE, 0},           {0xFFFFFFFE, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.store_at);
    const u64 bad_before = psp_bad_access_count();
    testing::internal::CaptureStderr();
    psp_store_u32(c.store_at, 0xDEAD0007);
    const u32 back = psp_load_u32(c.load_at != 0 ? c.load_at : c.store_at);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(back, c.load_at != 0 ? 0xDEAD0007u : 0u);
    EXPECT_EQ(psp_bad_access_count() - bad_before, c.load_at != 0 ? 0u : 2u);
  }
}

// A bad access of each width reports the address as the guest gave it, mirror bits and all, and
// a bad load gives 0 without disturbing the values around it.
TEST_F(GuestMemory, BadAccessesOfEachWidthReportTheGuestAddress) {
  struct Case {
    u32 address;
    int bits;
    const char* line;
  };
  const Case CASES[] = {
      {0x49FFFFFE, 32, "tarrow: bad read32 at 0x49FFFFFE (last fn 0x00000000)\n"},
      {0x8A000000, 16, "tarrow: bad read16 at 0x8A000000 (last fn 0x00000000)\n"},
      {0xC0000000, 8, "tarrow: bad read8 at 0xC0000000 (last fn 0x00000000)\n"},
  };
  psp_store_u32(0x08000000, 0x11111111);
  psp_store_u32(0x08000004, 0x22222222);
  testing::internal::CaptureStderr();
  psp_load_u8(0x0A000000);  // the first report, with its register dump
  testing::internal::GetCapturedStderr();
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.line);
    testing::internal::CaptureStderr();
    const u32 before = psp_load_u32(0x08000000);
    const u32 bad = c.bits == 32 ? psp_load_u32(c.address) : c.bits == 16 ? psp_load_u16(c.address) : psp_load_u8(c.address);
    const u32 after = psp_load_u32(0x08000004);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    EXPECT_EQ(before + bad + after, 0x33333333u);  // 0x11111111 + 0 + 0x22222222
  }
  testing::internal::CaptureStderr();
  psp_store_u8(0x4A000001, 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "tarrow: bad write8 at 0x4A000001 (last fn 0x00000000)\n");
}

// The watch compares the guest address as given: a store that starts on the page before and
// covers it is seen and made; other stores of the watched page are made silently; a watch
// moved elsewhere, or onto a hole, leaves the old page as it was.
TEST_F(GuestMemory, WriteWatchAcrossPagesMirrorsAndHoles) {
  psp_watch_set(0x08003000);
  testing::internal::CaptureStderr();
  psp_store_u32(0x08002FFE, 0xAABBCCDD);  // bytes 0x08002FFE..0x08003001
  psp_store_u32(0x08003100, 0xDEAD0008);  // the watched page, not the watched byte
  psp_store_u32(0x48003000, 0xDEAD0009);  // the watched byte through another mirror
  std::string out = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "write32 to 0x08002FFE (watch 0x08003000) from fn 0x00000000, ra 0x00000000 sp 0x00000000\n");
  EXPECT_EQ(psp_load_u16(0x08002FFE), 0xCCDDu);
  EXPECT_EQ(psp_load_u32(0x08003100), 0xDEAD0008u);
  EXPECT_EQ(psp_load_u32(0x08003000), 0xDEAD0009u);

  psp_watch_set(0x0A000010);  // a hole: its stores stay bad accesses, the old page is free
  testing::internal::CaptureStderr();
  psp_store_u32(0x08003000, 0xDEAD000A);
  psp_store_u8(0x0A000010, 1);
  out = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out.find("write32"), std::string::npos);
  EXPECT_NE(out.find("tarrow: bad write8 at 0x0A000010"), std::string::npos);
  EXPECT_EQ(psp_load_u32(0x08003000), 0xDEAD000Au);

#if SKQL_GUEST_WINDOW
  // In the window a store may run across VRAM's 2 MB repeat (the checked build reports it as a
  // bad access); a watched page takes it as an unwatched one does.
  psp_watch_set(0x04200000);
  testing::internal::CaptureStderr();
  psp_store_u32(0x041FFFFE, 0x12345678);
  out = testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("write32 to 0x041FFFFE (watch 0x04200000)"), std::string::npos);
  EXPECT_EQ(psp_load_u16(0x041FFFFE), 0x5678u);
  EXPECT_EQ(psp_load_u16(0x04000000), 0x1234u);
#endif
}

// The out-of-line paths, which host code and the checked build call: the same answers, reports
// and watch as the inline ones, and a one-byte host copy.
TEST_F(GuestMemory, SlowPathsAndHostCopies) {
  const u8 one = 0x5A;
  ASSERT_EQ(psp_mem_write(0x08000010, &one, 1), 0);
  EXPECT_EQ(psp_load_slow(0x48000010, 1), 0x5Au);
  psp_watch_set(0x08000020);
  testing::internal::CaptureStderr();
  psp_store_slow(0x08000020, 0xDEAD000B, 4);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("write32 to 0x08000020 (watch 0x08000020)"), std::string::npos);
  EXPECT_EQ(psp_load_u32(0x08000020), 0xDEAD000Bu);
  psp_watch_set(0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(psp_load_slow(0x0A000000, 2), 0u);
  psp_store_slow(0x0A000000, 1, 1);
  const std::string out = testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("tarrow: bad read16 at 0x0A000000"), std::string::npos);
  EXPECT_NE(out.find("tarrow: bad write8 at 0x0A000000"), std::string::npos);
  EXPECT_EQ(psp_bad_access_count(), 2u);
}

void print_crash(const platform::crash_info&) { std::fprintf(stderr, "crashed\n"); }

// The host's crash handler, installed after guest memory, leaves bad guest accesses to it.
TEST(GuestMemoryDeathTest, BadAccessesAreReportedUnderTheCrashHandler) {
  EXPECT_EXIT(
      {
        platform::crash_install(print_crash);
        psp_mem_init();
        const u32 v = psp_load_u32(0x0A000000);
        psp_store_u16(0x0A000000, 1);
        std::fprintf(stderr, "ran on with %u\n", v);
        std::exit(0);
      },
      testing::ExitedWithCode(0), 
      // One line after the other; written for GoogleTest's own regular expressions too (Windows).
      "tarrow: bad read32 at 0x0A000000.*\\s+tarrow: bad write16 at 0x0A000000.*\\s+ran on with 0");
}

}  // namespace
