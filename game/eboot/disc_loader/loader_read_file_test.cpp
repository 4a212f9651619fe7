// The blocking member read: semaphore held around everything, the whole member by the size query
// for -1, retries of seek and read in 10 ms steps (the seek not repeated for a failed read), the
// keys seeded at the member's sector before the buffer is de-scrambled over the count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

// Calls the blocking read on an object whose sector table, descriptor and semaphore are filled in
// by hand, and records the kernel calls and key routines as a list of events. Seek and read fail
// as often as the fixture's counters say, then succeed. The de-scrambler itself is real and works
// on bytes that read() places in the buffer beforehand, so both the event order and the buffer's
// content can be checked.
constexpr u32 READ_FILE = 0x0884edc8;
constexpr u32 KEY_SEED = 0x0884ec3c;
constexpr u32 KEY_NEXT = 0x0884ecac;

constexpr u32 FS = 0x08A00000;
constexpr u32 VTABLE = 0x08A80000;
constexpr u32 SIZE_QUERY = 0x08A90000;
constexpr u32 BUFFER = 0x08B00000;
constexpr u32 FD = 9;
constexpr u32 SEMA = 0x44;
constexpr u32 MEMBER = 30;
constexpr u32 SECTOR = 0x1234;

namespace imports = game::imports;

class LoaderReadFileTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // The object's first word is its table of virtual functions; the size query is fetched from
    // offset 24 in it.
    psp_store_u32(FS, VTABLE);
    psp_store_u32(VTABLE + 24, SIZE_QUERY);
    psp_store_u32(FS + FILE_SYSTEM_DATA_FD, FD);
    psp_store_u32(FS + FILE_SYSTEM_REQUEST_SEMA, SEMA);
    psp_store_u32(FS + FILE_SYSTEM_SECTOR_TABLE + 4 * MEMBER, SECTOR);
    fake_hle(imports::sceKernelWaitSema::nid, [this] {
      EXPECT_EQ(reg(R_A0), SEMA);
      EXPECT_EQ(reg(R_A1), 1u);
      // A null timeout pointer makes the wait last until the semaphore is free.
      EXPECT_EQ(reg(R_A2), 0u);
      events.push_back("wait");
    });
    fake_hle(imports::sceKernelSignalSema::nid, [this] {
      EXPECT_EQ(reg(R_A0), SEMA);
      EXPECT_EQ(reg(R_A1), 1u);
      events.push_back("signal");
    });
    // The 64-bit position needs an even register pair, so it skips a1 and arrives in a2 (low) and
    // a3 (high), which pushes the seek origin into t0.
    fake_hle(imports::sceIoLseek::nid, [this] {
      EXPECT_EQ(reg(R_A0), FD);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      events.push_back("seek " + std::to_string(reg(R_A2)));
      // The routine accepts a seek only if the low word returned equals the position asked for, so
      // 0xFFFFFFFF leads to a retry.
      reg(R_V0) = seek_failures > 0 ? (--seek_failures, 0xFFFFFFFFu) : reg(R_A2);
    });
    fake_hle(imports::sceIoRead::nid, [this] {
      EXPECT_EQ(reg(R_A0), FD);
      EXPECT_EQ(reg(R_A1), BUFFER);
      events.push_back("read " + std::to_string(reg(R_A2)));
      // Success here means the full count, since the routine compares the result with what it
      // asked for and would retry a short read.
      reg(R_V0) = read_failures > 0 ? (--read_failures, 0x80010005u) : reg(R_A2);
    });
    fake_hle(imports::sceKernelDelayThreadCB::nid, [this] {
      EXPECT_EQ(reg(R_A0), 10000u);
      events.push_back("delay");
    });
    fake_fn(SIZE_QUERY, [this] {
      EXPECT_EQ(reg(R_A0), FS);
      EXPECT_EQ(reg(R_A1), 0x10000u + MEMBER);  // the caller's a1 as given
      reg(R_V0) = 5000;
    });
    fake_fn(KEY_SEED, [this] {
      EXPECT_EQ(reg(R_A0), FS);
      events.push_back("seed " + std::to_string(reg(R_A1)));
    });
    // The de-scrambler runs for real over an identity substitution and a key of ones; its
    // first key step marks where it starts.
    for (u32 v = 0; v < 256; ++v) psp_store_u8(SUBSTITUTION_TABLE + v, v);
    fake_fn(KEY_NEXT, [this] {
      if (key_steps++ == 0) events.push_back("descramble");
      reg(R_V0) = 0x01010101;
    });
  }
  // The event list and key count start afresh on each call, but the failure counters do not, so a
  // test sets them beforehand.
  u32 read(u32 count) {
    events.clear();
    key_steps = 0;
    for (u32 i = 0; i < 8; ++i) psp_store_u8(BUFFER + i, 0x10 + i);
    reg(R_A0) = FS;
    // The extra upper half shows that the sector lookup uses only the low 16 bits of the id, while
    // the size query receives it whole.
    reg(R_A1) = 0x10000 + MEMBER;
    reg(R_A2) = BUFFER;
    reg(R_A3) = count;
    call(READ_FILE);
    return reg(R_V0);
  }
  int seek_failures = 0;
  int read_failures = 0;
  u32 key_steps = 0;
  std::vector<std::string> events;
};

// Sector 0x1234 is 4660, so the position is 4660 * 2048 = 9543680; the seed is that position
// divided back to 4660.
const std::string SEEK = "seek " + std::to_string(SECTOR * 2048);
const std::string SEED = "seed " + std::to_string(SECTOR);

TEST_F(LoaderReadFileTest, CountsAndTheWholeMember) {
  struct Case {
    u32 count, expected;
  };
  const Case CASES[] = {{0xFFFFFFFF, 5000}, {256, 256}, {0, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(read(c.count), c.expected);
    const std::string n = std::to_string(c.expected);
    std::vector<std::string> expected = {"wait", SEEK, "read " + n, SEED, "descramble", "signal"};
    // A count of 0 still seeks, reads and seeds, but takes no key, so the marker at index 4 never
    // appears.
    if (c.expected == 0) expected.erase(expected.begin() + 4);
    EXPECT_EQ(events, expected);
    // 5000 bytes take 1250 keys, 256 take 64 and 0 take none.
    EXPECT_EQ(key_steps, (c.expected + 3) / 4);  // whole words over the count
    // The first byte starts as 0x10 and becomes 0x11 under the key of ones, unless the count is 0.
    EXPECT_EQ(psp_load_u8(BUFFER), c.expected == 0 ? 0x10u : 0x11u);
  }
  // Of the three cases only the count of -1 asks for the member's size.
  EXPECT_EQ(calls(SIZE_QUERY), 1u);
}

TEST_F(LoaderReadFileTest, FailuresRetriedHoldingTheSemaphore) {
  seek_failures = 2;
  read_failures = 1;
  EXPECT_EQ(read(64), 64u);
  // There is one wait and one signal, so the semaphore stays held through all three delays.
  const std::vector<std::string> expected = {"wait",  SEEK,      "delay", SEEK, "delay",           SEEK,
                                             "read 64", "delay", "read 64", SEED, "descramble", "signal"};
  EXPECT_EQ(events, expected);
}

}  // namespace
