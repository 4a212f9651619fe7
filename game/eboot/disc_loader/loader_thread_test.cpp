// The loader thread over a simulated ring: sleep on an empty ring, the disc path through its
// states with the seek skipped at the member's start, the chunk copied here and handed to the
// de-scramble worker, the slot freed under suspended dispatch; the install path's fall-back to
// the disc after 31 failed opens; and the re-queue of a member whose digest did not match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

constexpr u32 THREAD_MAIN = 0x0884de3c;
constexpr u32 REQUEUE = 0x0884e478;
constexpr u32 RING_POP = 0x088b85f8;
constexpr u32 MEMCPY = 0x0880c084;
constexpr u32 SPRINTF = 0x0880e8f0;
constexpr u32 MEMCMP = 0x0880bff0;

constexpr u32 FS = 0x08A00000;
constexpr u32 VTABLE = 0x08A80000;
constexpr u32 REQUEST_READ_FAKE = 0x08A90000;
constexpr u32 ARGS = 0x08A91000;
constexpr u32 GS = 0x08B00000;
constexpr u32 CACHE = 0x08B80000;
constexpr u32 COMPLETION = 0x08B90000;
constexpr u32 ADHOC_LAYER = 0x08BA0000;  // no network play: an error is classified as a local one
constexpr u32 FD = 4;
constexpr u32 INSTALLED_FD = 8;
constexpr u32 MEMBER = 21;
constexpr u32 SECTOR = 0x40;
constexpr u32 SEMA = 0x5E;
constexpr u32 DESCRAMBLE_FLAG = 0x6E;
constexpr u32 COPY_FLAG = 0x7E;

namespace imports = game::imports;

class LoaderThreadTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x09A4F0D0, CACHE);
    psp_store_u32(ADHOC_LAYER_PTR, ADHOC_LAYER);
    psp_store_u32(ARGS, FS);
    psp_store_u32(FS, VTABLE);
    psp_store_u32(VTABLE + 0x34, REQUEST_READ_FAKE);
    psp_store_u32(FS + FILE_SYSTEM_DATA_FD, FD);
    psp_store_u32(FS + FILE_SYSTEM_REQUEST_SEMA, SEMA);
    psp_store_u32(FS + FILE_SYSTEM_DESCRAMBLE_EVENT_FLAG, DESCRAMBLE_FLAG);
    psp_store_u32(FS + FILE_SYSTEM_SECTOR_TABLE + 4 * MEMBER, SECTOR);
    fake_hle(imports::sceKernelSleepThread::nid, [this] {
      log("sleep");
      end_run();
    });
    fake_hle(imports::sceKernelWaitSema::nid, [this] { log("wait sema"); });
    fake_hle(imports::sceKernelSignalSema::nid, [this] { log("signal sema"); });
    fake_hle(imports::sceKernelDelayThreadCB::nid, [this] { log("delay " + std::to_string(reg(R_A0))); });
    fake_hle(imports::sceIoLseek::nid, [this] {
      log("seek " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A2)));
      reg(R_V0) = reg(R_A2);
    });
    fake_hle(imports::sceUmdGetDriveStat::nid, [] { guest_regs.r[R_V0] = 0x20; });
    fake_hle(imports::sceKernelDcacheInvalidateRange::nid, [] {});
    fake_hle(imports::sceIoRead::nid, [this] {
      log("read " + std::to_string(reg(R_A0)));
      reg(R_V0) = reg(R_A2);
    });
    fake_hle(imports::sceIoOpen::nid, [this] {
      log("open");
      reg(R_V0) = installed_present ? INSTALLED_FD : 0x80010002u;
    });
    fake_hle(imports::sceIoClose::nid, [this] { log("close " + std::to_string(reg(R_A0))); });
    fake_logged(SPRINTF);
    formats.bind(call_log, SPRINTF, 1);
    // The error report runs for real; its install directory check finds nothing.
    fake_hle(imports::sceIoDopen::nid, [] { guest_regs.r[R_V0] = 0x80010002u; });
    psp_store_u8(FS + FILE_SYSTEM_ERROR_MESSAGES_ON, 1);
    psp_store_u32(FS + FILE_SYSTEM_COPY_EVENT_FLAG, COPY_FLAG);
    fake_fn(MEMCPY, [this] { log("memcpy"); });
    fake_hle(imports::sceKernelDcacheWritebackAll::nid, [] {});
    fake_hle(imports::sceKernelClearEventFlag::nid, [] {});
    fake_hle(imports::sceKernelSetEventFlag::nid, [this] {
      if (reg(R_A1) == 1) log("hand over " + std::to_string(reg(R_A0)));
    });
    fake_hle(imports::sceKernelWaitEventFlag::nid, [] {});
    fake_hle(imports::sceKernelSuspendDispatchThread::nid, [this] {
      log("suspend");
      reg(R_V0) = 0x33;
    });
    fake_hle(imports::sceKernelResumeDispatchThread::nid, [this] { log("resume " + std::to_string(reg(R_A0))); });
    fake_fn(RING_POP, [this] {
      log("pop");
      const u32 r = psp_load_u32(FS + FILE_SYSTEM_READ_INDEX);
      psp_store_u16(slot(r), 0);
      psp_store_u32(FS + FILE_SYSTEM_READ_INDEX, (r + 1) & 127);
      psp_store_u32(FS + FILE_SYSTEM_LOADER_STATE, 0);
    });
  }
  static u32 slot(u32 index) { return FS + FILE_SYSTEM_REQUEST_RING + 32 * index; }
  static void queue(u32 index, u32 buffer, u32 offset, u32 size) {
    const u32 s = slot(index);
    psp_store_u16(s + LOADER_REQUEST_STATE, 1);
    psp_store_u16(s + LOADER_REQUEST_FILE_ID, MEMBER);
    psp_store_u32(s + LOADER_REQUEST_BUFFER, buffer);
    psp_store_u32(s + LOADER_REQUEST_CHUNK_OFFSET, offset);
    psp_store_u32(s + LOADER_REQUEST_CHUNK_SIZE, size);
    psp_store_u32(s + LOADER_REQUEST_COMPLETION_WORD, COMPLETION);
  }
  void log(const std::string& e) { events.push_back(e); }
  void run_thread() {
    reg(R_A0) = 4;
    reg(R_A1) = ARGS;
    call(THREAD_MAIN);
  }

  bool installed_present = false;
  callee_arg_list formats;
  std::vector<std::string> events;
};

TEST_F(LoaderThreadTest, EmptyRingSleeps) {
  run_thread();
  EXPECT_EQ(events, std::vector<std::string>{"sleep"});
}

TEST_F(LoaderThreadTest, DiscPathOneChunk) {
  queue(0, 0x08900000, 0, 0x800);
  psp_store_u32(FS + FILE_SYSTEM_DATA_FILE_POS, SECTOR * 2048);  // already at the member's start
  queue(1, 0x08900000, 0x800, 0x800);
  run_thread();
  const std::vector<std::string> one = {"wait sema", "read 4", "memcpy", "hand over 110", "suspend", "pop",
                                        "resume 51", "signal sema"};
  std::vector<std::string> expected = one;
  // The second chunk of the member is preceded by a seek to where the file already is.
  expected.insert(expected.end(), {"wait sema", "seek 4 " + std::to_string(SECTOR * 2048 + 0x800)});
  expected.insert(expected.end(), one.begin() + 1, one.end());
  expected.push_back("sleep");
  EXPECT_EQ(events, expected);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_DATA_FILE_POS), SECTOR * 2048u + 0x1000);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_CURRENT_REQUEST), slot(1));
  EXPECT_EQ(psp_load_u32(COMPLETION), 0u);  // only a chunk that was not delivered marks it
}

TEST_F(LoaderThreadTest, VolatileChunkWithoutTheLockIsCompletedUncopied) {
  queue(0, 0x08500000, 0, 0x800);
  run_thread();
  // The copy worker is handed the chunk and leaves it; the de-scramble worker is not.
  const std::vector<std::string> expected = {"wait sema", "seek 4 " + std::to_string(SECTOR * 2048), "read 4",
                                             "hand over 126", "suspend", "pop", "resume 51", "signal sema", "sleep"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(psp_load_u32(COMPLETION), 1u);
}

TEST_F(LoaderThreadTest, MissingInstalledFileFallsBackToTheDisc) {
  psp_store_u8(GS + GAME_STATE_INSTALL_DATA_ON, 1);
  psp_store_u16(FS + FILE_SYSTEM_INSTALL_TABLE + 4 * MEMBER, 2);
  queue(0, 0x08900000, 0, 0x800);
  run_thread();
  std::vector<std::string> expected = {"wait sema"};
  for (int i = 0; i < 31; ++i) expected.insert(expected.end(), {"open", "delay 100000"});
  expected.insert(expected.end(), {"seek 4 " + std::to_string(SECTOR * 2048), "read 4", "memcpy",
                                   "hand over 110", "suspend", "pop", "resume 51", "signal sema", "sleep"});
  EXPECT_EQ(events, expected);
  EXPECT_EQ(formats.front(), 0x0899A174u);  // the installed file's path
  // Reported: a missing file, and the installed copy switched off for later requests.
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_ERROR_STATE), 2u);
  EXPECT_EQ(psp_load_u8(GS + GAME_STATE_INSTALL_DATA_ON), 0u);
}

TEST_F(LoaderThreadTest, InstalledChunkReadFromItsFile) {
  psp_store_u8(GS + GAME_STATE_INSTALL_DATA_ON, 1);
  psp_store_u16(FS + FILE_SYSTEM_INSTALL_TABLE + 4 * MEMBER, 2);
  psp_store_u16(FS + FILE_SYSTEM_INSTALL_TABLE + 4 * MEMBER + 2, 5);
  installed_present = true;
  queue(0, 0x08900000, 0x1000, 0x800);
  psp_store_u32(FS + FILE_SYSTEM_CURRENT_REQUEST, slot(9));  // the last request served
  run_thread();
  const std::vector<std::string> expected = {
      "wait sema", "open", "seek 8 " + std::to_string(5 * 2048 + 0x1000), "read 8", "memcpy", "hand over 110",
      "suspend", "pop", "resume 51", "signal sema", "close 8", "sleep"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_CURRENT_REQUEST), slot(0));  // what the workers are handed
}

TEST_F(LoaderThreadTest, RequeueRewindsAndSkipsQueuedSlots) {
  // A three-chunk member in slots 10, 11 and 12; its last chunk is in service (ReadIndex 12),
  // and slots 13 and 14 hold a later request.
  for (u32 i = 10; i <= 14; ++i) queue(i, 0x08900000, 0, 0x20000);
  psp_store_u32(slot(12) + LOADER_REQUEST_TOTAL_SIZE, 0x50000);
  psp_store_u8(slot(12) + LOADER_REQUEST_TAG, 9);
  psp_store_u32(FS + FILE_SYSTEM_READ_INDEX, 12);
  psp_store_u32(FS + FILE_SYSTEM_WRITE_INDEX, 15);
  fake_fn(REQUEST_READ_FAKE, [this] {
    EXPECT_EQ(reg(R_A0), FS);
    EXPECT_EQ(reg(R_A1), MEMBER);
    EXPECT_EQ(reg(R_A2), 0x08900000u);
    EXPECT_EQ(reg(R_A3), 0x50000u);
    EXPECT_EQ(reg(R_T0), 9u);
    EXPECT_EQ(reg(R_T1), COMPLETION);
    EXPECT_EQ(reg(R_T2), 0u);
    EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_WRITE_INDEX), 10u);
    for (u32 i = 10; i <= 12; ++i) psp_store_u16(slot(i), 1);
    psp_store_u32(FS + FILE_SYSTEM_WRITE_INDEX, 13);
  });
  reg(R_A0) = FS;
  reg(R_A1) = slot(12);
  call(REQUEUE);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_READ_INDEX), 10u);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_WRITE_INDEX), 15u);  // past 13 and 14
}

TEST_F(LoaderThreadTest, RequeueChunkCountRoundsUpAndWrapsAsTheGuestsAdd) {
  // chunks = (TotalSize + 0x1FFFF) / 0x20000, signed and truncating; ReadIndex 12 moves back by
  // chunks - 1. For 0x7FFFFFFF the sum wraps to a negative word: -16383 chunks, a rewind by a
  // multiple of the ring that leaves 12 (the unwrapped sum would give 16384 chunks and 13).
  struct Case {
    u32 total, read_index;
  };
  const Case CASES[] = {{0x40001, 10}, {0x40000, 11}, {0x1, 12}, {0x7FFFFFFF, 12}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.total);
    queue(12, 0x08900000, 0, 0x20000);
    psp_store_u32(slot(12) + LOADER_REQUEST_TOTAL_SIZE, c.total);
    psp_store_u32(FS + FILE_SYSTEM_READ_INDEX, 12);
    fake_fn(REQUEST_READ_FAKE, [] {});
    reg(R_A0) = FS;
    reg(R_A1) = slot(12);
    call(REQUEUE);
    EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_READ_INDEX), c.read_index);
    EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_WRITE_INDEX), c.read_index);
  }
}

TEST_F(LoaderThreadTest, RequeueOnAFullRingStopsBeforeReadIndex) {
  for (u32 i = 0; i < 128; ++i) queue(i, 0x08900000, 0, 0x800);
  psp_store_u32(slot(5) + LOADER_REQUEST_TOTAL_SIZE, 0x800);
  psp_store_u32(FS + FILE_SYSTEM_READ_INDEX, 5);
  fake_fn(REQUEST_READ_FAKE, [] { psp_store_u16(slot(5), 1); });
  reg(R_A0) = FS;
  reg(R_A1) = slot(5);
  call(REQUEUE);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_READ_INDEX), 5u);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_WRITE_INDEX), 4u);
}

TEST_F(LoaderThreadTest, SeekDriveAndShortReadFailuresAreRetriedAfterADelay) {
  // Each failure delays 10 ms and tries the same state again: a failed seek seeks again, a
  // drive that is not ready is asked again, a short read reads again (no new seek).
  struct Case {
    const char* what;
    u32 failing_seeks, busy_drives, short_reads;
    std::vector<std::string> middle;  // between the semaphore and the first read's success
    u32 state;                        // 7 seek, 10 drive check, 8 read
  };
  const std::string SEEK = "seek 4 " + std::to_string(SECTOR * 2048 + 0x800);
  const Case CASES[] = {
      {"seek", 2, 0, 0, {SEEK, "delay 10000", SEEK, "delay 10000", SEEK, "drive 32", "read 4"}, 7},
      {"drive", 0, 2, 0, {SEEK, "drive 0", "delay 10000", "drive 1", "delay 10000", "drive 32", "read 4"}, 10},
      {"short read", 0, 0, 2, {SEEK, "drive 32", "read 4", "delay 10000", "read 4", "delay 10000", "read 4"}, 8},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    events.clear();
    psp_store_u32(FS + FILE_SYSTEM_READ_INDEX, 0);
    psp_store_u32(FS + FILE_SYSTEM_LOADER_STATE, 0);
    psp_store_u32(FS + FILE_SYSTEM_DATA_FILE_POS, 0);
    queue(0, 0x08900000, 0x800, 0x800);
    u32 seeks = 0, drives = 0, reads = 0;
    std::vector<u32> states;  // the state each retry waits in
    fake_hle(imports::sceKernelDelayThreadCB::nid, [&] {
      log("delay " + std::to_string(reg(R_A0)));
      states.push_back(psp_load_u32(FS + FILE_SYSTEM_LOADER_STATE));
    });
    fake_hle(imports::sceIoLseek::nid, [&] {
      log("seek " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A2)));
      reg(R_V0) = seeks++ < c.failing_seeks ? 0x80010005u : reg(R_A2);
    });
    fake_hle(imports::sceUmdGetDriveStat::nid, [&] {
      const u32 stat = drives++ < c.busy_drives ? drives - 1 : 0x20;
      log("drive " + std::to_string(stat));
      reg(R_V0) = stat;
    });
    fake_hle(imports::sceIoRead::nid, [&] {
      log("read " + std::to_string(reg(R_A0)));
      reg(R_V0) = reads++ < c.short_reads ? reg(R_A2) - 0x100 : reg(R_A2);
    });
    run_thread();
    std::vector<std::string> expected = {"wait sema"};
    expected.insert(expected.end(), c.middle.begin(), c.middle.end());
    expected.insert(expected.end(), {"memcpy", "hand over 110", "suspend", "pop", "resume 51", "signal sema", "sleep"});
    EXPECT_EQ(events, expected);
    EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_DATA_FILE_POS), SECTOR * 2048u + 0x1000);
    EXPECT_EQ(states, std::vector<u32>(2, c.state));
  }
}

TEST_F(LoaderThreadTest, AnInstalledMemberWithTheWrongDigestIsQueuedAgainFromTheDisc) {
  // The last chunk of a checked member read from its installed file: a digest that does not
  // match closes the file, reports the error and queues the whole member again, whose chunk
  // then comes from the disc; a matching digest ends the member there.
  for (bool matches : {false, true}) {
    SCOPED_TRACE(matches ? "match" : "mismatch");
    events.clear();
    psp_store_u32(FS + FILE_SYSTEM_READ_INDEX, 0);
    psp_store_u32(FS + FILE_SYSTEM_WRITE_INDEX, 1);
    psp_store_u32(FS + FILE_SYSTEM_LOADER_STATE, 0);
    psp_store_u32(FS + FILE_SYSTEM_ERROR_STATE, 0);
    psp_store_u8(GS + GAME_STATE_INSTALL_DATA_ON, 1);
    psp_store_u16(FS + FILE_SYSTEM_INSTALL_TABLE + 4 * MEMBER, 2);
    psp_store_u16(FS + FILE_SYSTEM_INSTALL_TABLE + 4 * MEMBER + 2, 5);
    installed_present = true;
    queue(0, 0x08900000, 0, 0x800);
    psp_store_u32(slot(0) + LOADER_REQUEST_TOTAL_SIZE, 0x800);
    psp_store_u8(slot(0) + LOADER_REQUEST_DIGEST_CHECK, 1);
    psp_store_u8(slot(0) + LOADER_REQUEST_LAST_CHUNK, 1);
    fake_fn(MEMCMP, [&] {
      log("memcmp");
      EXPECT_EQ(reg(R_A0), FS + FILE_SYSTEM_DIGEST);
      EXPECT_EQ(reg(R_A1), 0x08979804u + 20 * MEMBER);
      EXPECT_EQ(reg(R_A2), 20u);
      reg(R_V0) = matches ? 0 : 1;
    });
    fake_fn(REQUEST_READ_FAKE, [&] {
      log("queue again");
      EXPECT_EQ(reg(R_A1), MEMBER);
      EXPECT_EQ(reg(R_A3), 0x800u);
      queue(0, 0x08900000, 0, 0x800);  // the member's one chunk, not checked this time
      psp_store_u32(FS + FILE_SYSTEM_WRITE_INDEX, 1);
    });
    run_thread();
    std::vector<std::string> expected = {"wait sema", "open", "seek 8 " + std::to_string(5 * 2048), "read 8",
                                         "memcpy", "hand over 110", "memcmp"};
    if (matches) {
      expected.insert(expected.end(), {"suspend", "pop", "resume 51", "signal sema", "close 8", "sleep"});
      EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_ERROR_STATE), 0u);
    } else {
      expected.insert(expected.end(), {"close 8", "queue again", "seek 4 " + std::to_string(SECTOR * 2048), "read 4",
                                       "memcpy", "hand over 110", "suspend", "pop", "resume 51", "signal sema", "sleep"});
      EXPECT_NE(psp_load_u32(FS + FILE_SYSTEM_ERROR_STATE), 0u);
    }
    EXPECT_EQ(events, expected);
  }
}

TEST_F(LoaderThreadTest, TheThreadsFrameHoldsTheCallersRegisters) {
  run_thread();
  const u32 frame = STACK_TOP - 0x60;
  EXPECT_EQ(psp_load_u32(frame + 0x0C), 0x5EED0000u + R_S0);
  EXPECT_EQ(psp_load_u32(frame + 0x10), 0x5EED0000u + R_S1);
  EXPECT_EQ(psp_load_u32(frame + 0x14), 0x5EED0000u + R_S2);
  EXPECT_EQ(psp_load_u32(frame + 0x18), 0x5EED0000u + R_S3);
  EXPECT_EQ(psp_load_u32(frame + 0x1C), GuestTest::RETURN_POINT);  // ra: the caller's
}

TEST_F(LoaderThreadTest, AWorkerIsHandedAChunkByItsEventFlag) {
  // Clear the done bit, set the start bit, wait for the done bit (AND, no time-out).
  std::vector<std::string> flags;
  fake_hle(imports::sceKernelClearEventFlag::nid,
           [&] { flags.push_back("clear " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1))); });
  fake_hle(imports::sceKernelSetEventFlag::nid,
           [&] { flags.push_back("set " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1))); });
  fake_hle(imports::sceKernelWaitEventFlag::nid, [&] {
    flags.push_back("wait " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                    std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)));
    reg(R_V0) = 0;
  });
  queue(0, 0x08900000, 0, 0x800);
  run_thread();
  const std::string d = std::to_string(DESCRAMBLE_FLAG);
  EXPECT_EQ(flags, (std::vector<std::string>{"clear " + d + " " + std::to_string(~0x10u), "set " + d + " 1",
                                             "wait " + d + " 16 0 0 0"}));
}

TEST_F(LoaderThreadTest, InstalledReadsThatCannotBeUsedComeFromTheDisc) {
  // A short read of the installed file, and a chunk that may not be written where it goes:
  // the error is reported on this FileSystem, the file closed, and the chunk read from the disc.
  struct Case {
    const char* what;
    u32 buffer;
    u32 short_by;
    std::vector<std::string> installed;  // the installed file's part
    std::vector<std::string> disc;
    bool seek_fails = false;
    bool reported = true;
    u16 install_entry = 2;
  };
  const std::string SEEK_INSTALLED = "seek 8 " + std::to_string(5 * 2048);
  const std::string SEEK_DISC = "seek 4 " + std::to_string(SECTOR * 2048);
  const Case CASES[] = {
      {"short read", 0x08900000, 0x100, {"open", SEEK_INSTALLED, "read 8", "close 8"},
       {SEEK_DISC, "read 4", "memcpy", "hand over 110", "suspend", "pop", "resume 51", "signal sema", "sleep"}},
      {"volatile memory without the lock", 0x08500000, 0, {"open", SEEK_INSTALLED, "read 8", "close 8"},
       {SEEK_DISC, "read 4", "hand over 126", "suspend", "pop", "resume 51", "signal sema", "sleep"}},
      {"the installed file's seek fails", 0x08900000, 0, {"open", SEEK_INSTALLED, "close 8"},
       {SEEK_DISC, "read 4", "memcpy", "hand over 110", "suspend", "pop", "resume 51", "signal sema", "sleep"}, true},
      {"a member with no installed file", 0x08900000, 0, {},
       {SEEK_DISC, "read 4", "memcpy", "hand over 110", "suspend", "pop", "resume 51", "signal sema", "sleep"}, false,
       false, 0xFFFF},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    events.clear();
    psp_store_u32(FS + FILE_SYSTEM_READ_INDEX, 0);
    psp_store_u32(FS + FILE_SYSTEM_LOADER_STATE, 0);
    psp_store_u32(FS + FILE_SYSTEM_ERROR_STATE, 0);
    psp_store_u32(FS + FILE_SYSTEM_DATA_FILE_POS, 0);
    psp_store_u8(GS + GAME_STATE_INSTALL_DATA_ON, 1);
    psp_store_u16(FS + FILE_SYSTEM_INSTALL_TABLE + 4 * MEMBER, c.install_entry);
    psp_store_u16(FS + FILE_SYSTEM_INSTALL_TABLE + 4 * MEMBER + 2, 5);
    installed_present = true;
    queue(0, c.buffer, 0, 0x800);
    fake_hle(imports::sceIoLseek::nid, [&] {
      log("seek " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A2)));
      reg(R_V0) = c.seek_fails && reg(R_A0) == INSTALLED_FD ? 0x80010016u : reg(R_A2);
    });
    fake_hle(imports::sceIoRead::nid, [&] {
      log("read " + std::to_string(reg(R_A0)));
      reg(R_V0) = reg(R_A0) == INSTALLED_FD ? reg(R_A2) - c.short_by : reg(R_A2);
    });
    run_thread();
    std::vector<std::string> expected = {"wait sema"};
    expected.insert(expected.end(), c.installed.begin(), c.installed.end());
    expected.insert(expected.end(), c.disc.begin(), c.disc.end());
    EXPECT_EQ(events, expected);
    EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_ERROR_STATE) != 0, c.reported);
  }
}

TEST_F(LoaderThreadTest, AnInstalledChunkInLockedVolatileMemoryGoesToBothWorkers) {
  // While the volatile lock is held the copy worker takes the chunk, and the de-scramble worker
  // is asked by its own test of the chunk, whatever the copy's hand-over answered.
  psp_store_u8(CACHE + 0x214, 1);  // the volatile lock is held
  fake_hle(imports::sceKernelWaitEventFlag::nid, [] { guest_regs.r[R_V0] = 0; });
  psp_store_u8(GS + GAME_STATE_INSTALL_DATA_ON, 1);
  psp_store_u16(FS + FILE_SYSTEM_INSTALL_TABLE + 4 * MEMBER, 2);
  psp_store_u16(FS + FILE_SYSTEM_INSTALL_TABLE + 4 * MEMBER + 2, 5);
  installed_present = true;
  queue(0, 0x08500000, 0, 0x800);
  run_thread();
  const std::vector<std::string> expected = {
      "wait sema", "open", "seek 8 " + std::to_string(5 * 2048), "read 8", "hand over 126", "hand over 110",
      "suspend", "pop", "resume 51", "signal sema", "close 8", "sleep"};
  EXPECT_EQ(events, expected);
}

TEST_F(LoaderThreadTest, RequeueSkipsARunOfQueuedSlotsOneByOne) {
  for (u32 i = 20; i <= 23; ++i) queue(i, 0x08900000, 0, 0x800);
  psp_store_u32(slot(20) + LOADER_REQUEST_TOTAL_SIZE, 0x800);
  psp_store_u32(FS + FILE_SYSTEM_READ_INDEX, 20);
  fake_fn(REQUEST_READ_FAKE, [] {
    psp_store_u16(slot(20), 1);
    psp_store_u32(FS + FILE_SYSTEM_WRITE_INDEX, 21);
  });
  reg(R_A0) = FS;
  reg(R_A1) = slot(20);
  call(REQUEUE);
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_WRITE_INDEX), 24u);  // past 21, 22 and 23
}

TEST_F(LoaderThreadTest, ReadChunkReadsTheSlotsSizeIntoTheStagingBuffer) {
  // The whole staging buffer is invalidated, then the chunk's size read into it; the answer of
  // the read is the answer, and the registers the caller keeps are as they were.
  std::vector<std::vector<u32>> seen;
  fake_hle(imports::sceKernelDcacheInvalidateRange::nid, [&] { seen.push_back({1, reg(R_A0), reg(R_A1)}); });
  fake_hle(imports::sceIoRead::nid, [&] {
    seen.push_back({2, reg(R_A0), reg(R_A1), reg(R_A2)});
    reg(R_V0) = 0x7F0;
  });
  queue(3, 0x08900000, 0, 0x800);
  reg(R_A0) = FS;
  reg(R_A1) = FD;
  reg(R_A2) = slot(3);
  call(game::eboot::loader_read_chunk::address);
  EXPECT_EQ(reg(R_V0), 0x7F0u);
  const std::vector<std::vector<u32>> expected = {{1, FS + FILE_SYSTEM_STAGING_BUFFER, 0x20000},
                                                  {2, FD, FS + FILE_SYSTEM_STAGING_BUFFER, 0x800}};
  EXPECT_EQ(seen, expected);
}

}  // namespace
