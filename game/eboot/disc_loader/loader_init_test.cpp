// Loader start-up: the order of its steps, the waits for the disc, the tables read and
// de-scrambled as one key run (one seed at sector 0), the disc sector from the file's status,
// the three threads with their priorities and the shared argument, and the final flags.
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

// Runs the start-up routine on an object at a fixed guest address, with the kernel calls and
// several guest routines it uses replaced by fakes. The fakes check arguments, append to one
// shared event list and give answers driven by the fixture's counters. A start-up test first sets
// old field values or failure counters, then calls init(), then compares the event list and reads
// the results from guest memory. The last test calls two small neighbouring routines directly,
// with no start-up before them.
constexpr u32 INIT = 0x0884d878;
constexpr u32 THREAD_DELETE = 0x0884dba8;
constexpr u32 NOP = 0x0884de34;
constexpr u32 BASE_INIT = 0x088b8548;
constexpr u32 RING_RESET = 0x088b85cc;
constexpr u32 KEY_SEED = 0x0884ec3c;
constexpr u32 KEY_NEXT = 0x0884ecac;
constexpr u32 MEMCMP = 0x0880bff0;

constexpr u32 FS = 0x08A00000;
// The highest offset used from here is 0xF7F034, which gives 0x09B7F034, still inside guest RAM.
constexpr u32 WA = 0x08C00000;
constexpr u32 FD = 3;

namespace imports = game::imports;

class LoaderInitTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // Start-up reaches the work area through this global pointer, so it has to be set before
    // init().
    psp_store_u32(0x08A631A0, WA);
    // An identity substitution keeps byte values as they are, so the change to a word comes from
    // its key alone.
    for (u32 v = 0; v < 256; ++v) psp_store_u8(SUBSTITUTION_TABLE + v, v);
    fake_fn(BASE_INIT, [this] { log("base init", reg(R_A0)); });
    fake_fn(RING_RESET, [this] { log("ring reset", reg(R_A0)); });
    fake_fn(KEY_SEED, [this] { log("seed", reg(R_A1)); });
    // Keys count up from 1, so a table word shows which step produced it. Seeding does not restart
    // the count; a second seed would show only in the event list.
    fake_fn(KEY_NEXT, [this] { reg(R_V0) = ++key_steps; });
    fake_fn(MEMCMP, [] { guest_regs.r[R_V0] = 0; });  // nothing installed
    fake_hle(imports::sceUmdActivate::nid, [this] {
      EXPECT_EQ(reg(R_A1), 0x0899A118u);
      log("activate", reg(R_A0));
    });
    fake_hle(imports::sceUmdGetErrorStat::nid, [this] { reg(R_V0) = umd_errors > 0 ? (--umd_errors, 1u) : 0u; });
    // The counter gives that many unready answers before the ready one: with drive_waits at 1 the
    // first query returns 0x02 and costs a delay, and the next returns 0x32 and lets start-up go
    // on.
    fake_hle(imports::sceUmdGetDriveStat::nid, [this] { reg(R_V0) = drive_waits > 0 ? (--drive_waits, 0x02u) : 0x32u; });
    fake_hle(imports::sceKernelDelayThreadCB::nid, [this] {
      EXPECT_EQ(reg(R_A0), 10000u);
      log("delay");
    });
    fake_hle(imports::sceIoOpen::nid, [this] {
      EXPECT_EQ(reg(R_A0), LOADER_TABLES_DATA_FILE_PATH);
      EXPECT_EQ(reg(R_A1), 1u);
      log("open");
      reg(R_V0) = open_failures > 0 ? (--open_failures, 0x80010002u) : FD;
    });
    fake_hle(imports::sceIoRead::nid, [this] {
      EXPECT_EQ(reg(R_A0), FD);
      log("read", reg(R_A1) - FS, reg(R_A2));
      // An error code is negative as a signed value and is retried, while 16 bytes out of 0x6808
      // end the loop. Nothing is written to the buffer, so de-scrambling works on what memory
      // already held.
      reg(R_V0) = read_failures > 0 ? (--read_failures, 0x80010005u) : 16;  // short reads are accepted
    });
    // The cache ranges are the read sizes rounded up to whole 64-byte lines: 0x6808 becomes 0x6840
    // and 0x1968 becomes 0x1980.
    fake_hle(imports::sceKernelDcacheInvalidateRange::nid, [this] { log("invalidate", reg(R_A0) - FS, reg(R_A1)); });
    fake_hle(imports::sceKernelDcacheWritebackRange::nid, [this] { log("writeback", reg(R_A0) - FS, reg(R_A1)); });
    fake_hle(imports::sceIoGetstat::nid, [this] {
      EXPECT_EQ(reg(R_A0), LOADER_TABLES_DATA_FILE_PATH);
      psp_store_u32(reg(R_A1) + 0x40, 0x4567);
      log("getstat");
      reg(R_V0) = 0;
    });
    fake_hle(imports::sceKernelCreateThread::nid, [this] {
      EXPECT_EQ(reg(R_A3), 0x1000u);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(reg(R_T1), 0u);
      log("thread", reg(R_A1), reg(R_A2));
      reg(R_V0) = 0x100 + next_id++;
    });
    fake_hle(imports::sceKernelStartThread::nid, [this] {
      EXPECT_EQ(reg(R_A1), 4u);
      // The thread argument is a 4-byte block holding the object's address, so a2 points at that
      // word and not at the object.
      EXPECT_EQ(psp_load_u32(reg(R_A2)), FS);
      log("start", reg(R_A0));
    });
    fake_hle(imports::sceKernelCreateEventFlag::nid, [this] {
      EXPECT_EQ(reg(R_A1), 0x200u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      log("flag", reg(R_A0));
      reg(R_V0) = 0x100 + next_id++;
    });
  }
  // Zero values are left out of the text, so a plain "seed" in an expected list means sector 0;
  // another sector would add its number.
  void log(const char* what, u32 a = 0, u32 b = 0) {
    std::string e = what;
    if (a != 0) e += " " + std::to_string(a);
    if (b != 0) e += " " + std::to_string(b);
    events.push_back(e);
  }
  void init() {
    reg(R_A0) = FS;
    call(INIT);
  }

  u32 key_steps = 0;
  // Threads and event flags draw ids from this one counter, so an id also tells the order of
  // creation.
  u32 next_id = 0;
  int umd_errors = 0, drive_waits = 0, open_failures = 0, read_failures = 0;
  std::vector<std::string> events;
};

std::string s(u32 v) { return std::to_string(v); }

TEST_F(LoaderInitTest, StepsInOrderWithAReadyDisc) {
  // Non-zero leftovers make the later checks for 0 prove that start-up clears these fields.
  psp_store_u32(FS + FILE_SYSTEM_ERROR_STATE, 5);
  psp_store_u32(FS + FILE_SYSTEM_ERROR_SHOWN, 2);
  psp_store_u8(FS + FILE_SYSTEM_STREAM_ACTIVE, 1);
  init();
  // Numbers are in decimal, so 256, 258 and 260 are thread ids 0x100, 0x102 and 0x104. The table
  // at 0x2AC0 is read before the one at 0x1140, and the single seed stands between the two reads.
  const std::vector<std::string> expected = {
      "base init " + s(FS), "activate 1", "open",
      "invalidate " + s(0x2AC0) + " " + s(0x6840), "read " + s(0x2AC0) + " " + s(0x6808),
      "writeback " + s(0x2AC0) + " " + s(0x6840), "seed",
      "invalidate " + s(0x1140) + " " + s(0x1980), "read " + s(0x1140) + " " + s(0x1968),
      "writeback " + s(0x1140) + " " + s(0x1980), "getstat", "ring reset " + s(FS),
      "thread " + s(0x0884DE3C) + " 48", "start 256", "flag " + s(0x0899A130),
      "thread " + s(0x0884E5B4) + " 49", "start 258", "flag " + s(0x0899A14C),
      "thread " + s(0x0884E678) + " 19", "start 260",
  };
  EXPECT_EQ(events, expected);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_DATA_FD), FD);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_DATA_FILE_LBN), 0x4567u);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_LOADER_THREAD_ID), 0x100u);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_DESCRAMBLE_EVENT_FLAG), 0x101u);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_DESCRAMBLE_THREAD_ID), 0x102u);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_COPY_EVENT_FLAG), 0x103u);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_COPY_THREAD_ID), 0x104u);
  // The second thread's id is stored in the work area as well as in the object.
  EXPECT_EQ(psp_load_u32(WA + 0xF7F030), 0x102u);
  EXPECT_EQ(psp_load_u8(WA + 0xF7F034), 1u);
  EXPECT_EQ(psp_load_u8(FS + FILE_SYSTEM_STREAM_ACTIVE), 0u);
  EXPECT_EQ(psp_load_u8(FS + FILE_SYSTEM_DATA_SCRAMBLED), 1u);
  EXPECT_EQ(psp_load_u8(FS + FILE_SYSTEM_ERROR_MESSAGES_ON), 1u);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_ERROR_STATE), 0u);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_ERROR_SHOWN), 0u);
  // One key run over both tables: the size table continues after the sector table's 6,658 words.
  EXPECT_EQ(key_steps, 0x6808u / 4 + 0x1968u / 4);
  // The words held 0 before, so each now equals its key: word 0 took step 1, word 6657 took step
  // 6658, and the other table starts at step 6659.
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_SECTOR_TABLE), 1u);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_SECTOR_TABLE + 4 * 6657), 6658u);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_SIZE_TABLE), 6659u);
  // Nothing installed: the layout ran over every member.
  EXPECT_EQ(psp_load_u16(FS + FILE_SYSTEM_INSTALL_TABLE + 4 * 6656), 0xFFFFu);
}

TEST_F(LoaderInitTest, WaitsAndRetries) {
  // Two drive errors and one unready answer make the three delays before the first open; the
  // failed open adds a fourth.
  umd_errors = 2;
  drive_waits = 1;
  open_failures = 1;
  read_failures = 1;
  init();
  const std::vector<std::string> head(events.begin(), events.begin() + 9);
  const std::vector<std::string> expected = {"base init " + s(FS), "activate 1", "delay", "delay", "delay", "open",
                                             "delay", "open", "invalidate " + s(0x2AC0) + " " + s(0x6840)};
  EXPECT_EQ(head, expected);
  // A failed read goes back to the read alone: the cache invalidate before it is not repeated.
  EXPECT_EQ(events[9], "read " + s(0x2AC0) + " " + s(0x6808));
  EXPECT_EQ(events[10], "delay");
  EXPECT_EQ(events[11], "read " + s(0x2AC0) + " " + s(0x6808));
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_DATA_FD), FD);
}

TEST_F(LoaderInitTest, ThreadDeleteAndNop) {
  psp_store_u32(FS + FILE_SYSTEM_LOADER_THREAD_ID, 0x4321);
  fake_hle(imports::sceKernelDeleteThread::nid, [this] {
    EXPECT_EQ(reg(R_A0), 0x4321u);
    reg(R_V0) = 0x80020197;
  });
  reg(R_A0) = FS;
  call(THREAD_DELETE);
  // The kernel's result comes back unchanged, even when it is an error.
  EXPECT_EQ(reg(R_V0), 0x80020197u);
  // A marker in v0 shows that the empty routine leaves the register alone.
  reg(R_V0) = 77;
  call(NOP);
  EXPECT_EQ(reg(R_V0), 77u);
}

}  // namespace
