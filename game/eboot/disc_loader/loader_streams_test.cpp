// The member stream over a simulated data file: open seeks to the member and seeds the keys at
// its sector, reads return the stored bytes in sequence and advance the stream position, a seek
// re-positions without touching the keys, the close invalidates the loader's cached position;
// failed seeks and reads and an unreadable disc are waited out in 10 ms steps.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

constexpr u32 STREAM_OPEN = 0x0884f0d8;
constexpr u32 STREAM_READ = 0x0884f190;
constexpr u32 STREAM_SEEK = 0x0884f244;
constexpr u32 STREAM_CLOSE = 0x0884f2cc;
constexpr u32 KEY_SEED = 0x0884ec3c;

constexpr u32 FS = 0x08A00000;
constexpr u32 BUFFER = 0x08B00000;
constexpr u32 FD = 7;
constexpr u32 MEMBER = 12;
// Open turns this start sector into byte 3 x 2,048 = 6,144 of the data file, the base for the
// positions checked below.
constexpr u32 MEMBER_SECTOR = 3;

namespace imports = game::imports;

// Fixture that runs the real stream routines against faked imports: the seek and read fakes share
// one file position, so a read returns whatever bytes the last successful seek or read left it at.
// The failure counters make the next calls fail and count down to normal service.
class LoaderStreamsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(FS + FILE_SYSTEM_DATA_FD, FD);
    psp_store_u32(FS + FILE_SYSTEM_SECTOR_TABLE + 4 * MEMBER, MEMBER_SECTOR);
    // A nonzero cached position, so that the zero stored by the close can be seen.
    psp_store_u32(FS + FILE_SYSTEM_DATA_FILE_POS, 0x1234);
    data.resize(8 * 2048);
    // The i / 256 term keeps the pattern from repeating every 256 bytes: the byte one sector
    // further on differs by 8, so data read from the wrong sector shows up.
    for (u32 i = 0; i < data.size(); ++i) data[i] = static_cast<u8>(i * 31 + i / 256);
    fake_hle(imports::sceIoLseek::nid, [this] {
      EXPECT_EQ(reg(R_A0), FD);
      EXPECT_EQ(reg(R_T0), 0u);  // from the start
      const u64 to = reg(R_A2) | (static_cast<u64>(reg(R_A3)) << 32);
      // Failed attempts are recorded too, so the length of this list is the number of tries.
      seeks.push_back(to);
      if (seek_failures > 0) {
        --seek_failures;
        // The seek loops compare only the low word in v0 with the wanted position, so this answer
        // sends them into the delay and another try.
        reg(R_V0) = reg(R_V1) = 0xFFFFFFFF;
        return;
      }
      position = to;
      reg(R_V0) = static_cast<u32>(to);
      reg(R_V1) = static_cast<u32>(to >> 32);
    }, {regs(R_V0, R_V1)});
    fake_hle(imports::sceIoRead::nid, [this] {
      EXPECT_EQ(reg(R_A0), FD);
      if (read_failures > 0) {
        --read_failures;
        // Half the count differs from the count asked for, so the read loop starts over with the
        // same buffer and full length.
        reg(R_V0) = reg(R_A2) / 2;  // a short read: the bytes are read again from the same place
        return;
      }
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A1) + i, data[position + i]);
      position += reg(R_A2);
      reg(R_V0) = reg(R_A2);
    });
    fake_hle(imports::sceUmdGetDriveStat::nid, [this] {
      // The drive wait tests only bit 0x20, which 0x12 lacks and 0x32 has.
      reg(R_V0) = unreadable_polls > 0 ? (--unreadable_polls, 0x12u) : 0x32u;
    });
    // Delays are added up instead of slept, so a test can count the retries.
    fake_hle(imports::sceKernelDelayThreadCB::nid, [this] { delayed_us += reg(R_A0); });
    fake_logged(KEY_SEED, "", [this] {
      EXPECT_EQ(reg(R_A0), FS);
    });
    key_seeds.bind(call_log, KEY_SEED, 1);
  }
  void open(u32 id) {
    reg(R_A0) = FS;
    reg(R_A1) = id;
    call(STREAM_OPEN);
  }
  void read(u32 count) {
    reg(R_A0) = FS;
    reg(R_A1) = BUFFER;
    reg(R_A2) = count;
    call(STREAM_READ);
    EXPECT_EQ(reg(R_V0), count);
  }
  // Stops at the first wrong byte, so a misplaced read gives one failure and not thousands.
  void expect_buffer(u32 from, u32 count) {
    for (u32 i = 0; i < count; ++i) {
      if (psp_load_u8(BUFFER + i) != data[from + i]) {
        ADD_FAILURE() << "byte " << i << " is not the data file's byte " << from + i;
        return;
      }
    }
  }

  std::vector<u8> data;
  u64 position = 0;
  std::vector<u64> seeks;
  callee_arg_list key_seeds;
  int seek_failures = 0;
  int read_failures = 0;
  int unreadable_polls = 0;
  u32 delayed_us = 0;
};

TEST_F(LoaderStreamsTest, OpenReadReadSeekClose) {
  open(0x10000 + MEMBER);  // the low 16 bits
  EXPECT_EQ(psp_load_u8(FS + FILE_SYSTEM_STREAM_ACTIVE), 1u);
  EXPECT_EQ(psp_load_u16(FS + FILE_SYSTEM_STREAM_FILE_ID), MEMBER);
  EXPECT_EQ(seeks, std::vector<u64>{MEMBER_SECTOR * 2048});
  EXPECT_EQ(key_seeds, std::vector<u32>{MEMBER_SECTOR});
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_STREAM_POS), MEMBER_SECTOR * 2048);

  read(2048);
  expect_buffer(MEMBER_SECTOR * 2048, 2048);
  read(2048);
  expect_buffer(MEMBER_SECTOR * 2048 + 2048, 2048);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_STREAM_POS), MEMBER_SECTOR * 2048 + 4096);

  reg(R_A0) = FS;
  // Offsets count from the member's start, so 0 goes back to byte 6,144 after the two reads.
  reg(R_A1) = 0;
  call(STREAM_SEEK);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_STREAM_POS), MEMBER_SECTOR * 2048);
  read(100);
  expect_buffer(MEMBER_SECTOR * 2048, 100);
  reg(R_A0) = FS;
  reg(R_A1) = 0x123;
  call(STREAM_SEEK);
  // 6,144 + 0x123 = 6,435: a seek target need not lie on a sector boundary.
  EXPECT_EQ(seeks.back(), MEMBER_SECTOR * 2048u + 0x123);
  EXPECT_EQ(key_seeds.size(), 1u);  // seeks leave the keys alone
  EXPECT_EQ(delayed_us, 0u);

  reg(R_A0) = FS;
  call(STREAM_CLOSE);
  EXPECT_EQ(psp_load_u8(FS + FILE_SYSTEM_STREAM_ACTIVE), 0u);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_DATA_FILE_POS), 0u);
  EXPECT_EQ(psp_load_u16(FS + FILE_SYSTEM_STREAM_FILE_ID), MEMBER);  // kept for later reads and seeks
}

TEST_F(LoaderStreamsTest, OffsetsAreSignExtendedTo64Bits) {
  psp_store_u32(FS + FILE_SYSTEM_SECTOR_TABLE + 4 * 5, 0x00100000);  // x 2048 = 0x80000000
  fake_hle(imports::sceIoLseek::nid, [this] {
    seeks.push_back(reg(R_A2) | (static_cast<u64>(reg(R_A3)) << 32));
    // The low word alone is enough to end the seek loop on its first pass.
    reg(R_V0) = reg(R_A2);
  });
  open(5);
  // The 32-bit product has its top bit set, and the arithmetic shift by 31 fills the high word
  // with ones.
  EXPECT_EQ(seeks.back(), 0xFFFFFFFF80000000ull);
  EXPECT_EQ(key_seeds.back(), static_cast<u32>(-0x100000));  // signed division by 2,048
}

TEST_F(LoaderStreamsTest, FailuresWaitedOutIn10msSteps) {
  seek_failures = 2;
  open(MEMBER);
  // Two failed tries and the one that succeeds, with a delay after each failure only.
  EXPECT_EQ(seeks.size(), 3u);
  EXPECT_EQ(delayed_us, 20000u);
  delayed_us = 0;
  unreadable_polls = 3;
  read(64);
  EXPECT_EQ(delayed_us, 30000u);  // the read starts after 30,000 us
  expect_buffer(MEMBER_SECTOR * 2048, 64);
  delayed_us = 0;
  read_failures = 1;
  read(64);
  EXPECT_EQ(delayed_us, 10000u);
  expect_buffer(MEMBER_SECTOR * 2048 + 64, 64);
  // The stream position moves by the count once the read loop has ended, so the short read adds
  // nothing: 64 + 64 = 128.
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_STREAM_POS), MEMBER_SECTOR * 2048 + 128);
}

}  // namespace
