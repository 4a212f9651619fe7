// Read requests cut into ring slots, the digest-check draw, dispatch suspension and wake-up,
// and the busy queries with a waiting load error, and a destination outside guest memory said at
// the request.
#include <gtest/gtest.h>

#include <string>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/guest_test.h"
#include "game/kit/test_hooks.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

constexpr u32 REQUEST_READ = 0x0884ef0c;
constexpr u32 IS_BUSY = 0x0884f510;
constexpr u32 ID_PENDING = 0x0884f55c;
constexpr u32 TAG_PENDING = 0x0884f5a8;
constexpr u32 RANDOM16 = 0x088900c4;
constexpr u32 HEAD_BUSY = 0x088b8624;
constexpr u32 HAS_ID = 0x088b863c;
constexpr u32 HAS_TAG = 0x088b8688;
constexpr u32 NID_SUSPEND = game::imports::sceKernelSuspendDispatchThread::nid;
constexpr u32 NID_RESUME = game::imports::sceKernelResumeDispatchThread::nid;
constexpr u32 NID_WAKEUP = game::imports::sceKernelWakeupThread::nid;

constexpr u32 FS = 0x08A00000;
constexpr u32 VTABLE = 0x08B00000;
constexpr u32 SIZE_QUERY = 0x08C00000;

class LoaderRequestsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(FS, VTABLE);
    psp_store_u32(VTABLE + 24, SIZE_QUERY);
    psp_store_u32(FS + 0x29344, 0x77);
    psp_store_u32(0x08A631A0, 0x08D00000);
    fake_hle(NID_SUSPEND, [] { guest_regs.r[R_V0] = 0x5A; });
    fake_hle(NID_RESUME, [this] {
      EXPECT_EQ(reg(R_A0), 0x5Au);
      EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_WRITE_INDEX), expected_write_index);  // all slots written first
    });
    fake_hle(NID_WAKEUP, [this] { EXPECT_EQ(reg(R_A0), 0x77u); });
  }
  void request(u32 id, u32 bytes, u32 wake = 0, u32 buffer = 0x09000000) {
    reg(R_A0) = FS;
    reg(R_A1) = id;
    reg(R_A2) = buffer;
    reg(R_A3) = bytes;
    reg(R_T0) = 0x1AB;
    reg(R_T1) = 0x08E00000;
    reg(R_T2) = wake;
    call(REQUEST_READ);
    EXPECT_EQ(reg(R_V0), 1u);
  }
  static u32 slot(u32 i) { return FS + FILE_SYSTEM_REQUEST_RING + LOADER_REQUEST_SIZE * i; }
  u32 expected_write_index = 0;
};

TEST_F(LoaderRequestsTest, ChunksIntoSlots) {
  struct Case {
    u32 bytes;
    u32 sizes[3];
    u32 count;
  };
  const Case CASES[] = {{0x20000, {0x20000}, 1}, {0x20001, {0x20000, 1}, 2}, {0, {0}, 1}, {0x50000, {0x20000, 0x20000, 0x10000}, 3}};
  u32 first_slot = 126;  // the ring wraps
  pattern_fill(slot(0), LOADER_REQUEST_SIZE * 128);  // slots as earlier requests left them
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.bytes);
    psp_store_u32(FS + FILE_SYSTEM_WRITE_INDEX, first_slot);
    expected_write_index = (first_slot + c.count) & 127;
    request(0x10042, c.bytes);
    for (u32 k = 0; k < c.count; ++k) {
      const u32 s = slot((first_slot + k) & 127);
      EXPECT_EQ(psp_load_u16(s + LOADER_REQUEST_STATE), 1u);
      EXPECT_EQ(psp_load_u16(s + LOADER_REQUEST_FILE_ID), 0x42u);
      EXPECT_EQ(psp_load_u32(s + LOADER_REQUEST_BUFFER), 0x09000000u);
      EXPECT_EQ(psp_load_u32(s + LOADER_REQUEST_CHUNK_SIZE), c.sizes[k]);
      EXPECT_EQ(psp_load_u32(s + LOADER_REQUEST_CHUNK_OFFSET), 0x20000u * k);
      EXPECT_EQ(psp_load_u32(s + LOADER_REQUEST_TOTAL_SIZE), c.bytes);
      EXPECT_EQ(psp_load_u32(s + LOADER_REQUEST_COMPLETION_WORD), 0x08E00000u);
      EXPECT_EQ(psp_load_u8(s + LOADER_REQUEST_TAG), 0xABu);
      EXPECT_EQ(psp_load_u8(s + LOADER_REQUEST_FIRST_CHUNK), k == 0 ? 1u : 0u);
      EXPECT_EQ(psp_load_u8(s + LOADER_REQUEST_LAST_CHUNK), k + 1 == c.count ? 1u : 0u);
      EXPECT_EQ(psp_load_u8(s + LOADER_REQUEST_DESCRAMBLE), 0u);
      EXPECT_EQ(psp_load_u8(s + LOADER_REQUEST_DIGEST_CHECK), 0u);
    }
    first_slot = expected_write_index;
  }
  EXPECT_EQ(hle_calls(NID_WAKEUP), 0u);
  EXPECT_EQ(calls(RANDOM16), 0u);  // not scrambled: no draw
}

TEST_F(LoaderRequestsTest, WholeFileScrambledDigestDrawAndWakeUp) {
  fake_fn(SIZE_QUERY, [this] {
    EXPECT_EQ(reg(R_A0), FS);
    reg(R_V0) = 0x30000;
  });
  u32 draw = 104;  // 104 mod 100 = 4: checked
  fake_fn(RANDOM16, [&] {
    EXPECT_EQ(reg(R_A0), 0x08D00000u);
    EXPECT_EQ(reg(R_A1), 1u);
    reg(R_V0) = draw;
  });
  psp_store_u8(FS + 0x2FBCC, 1);
  expected_write_index = 2;
  request(5, 0xFFFFFFFF, 0x100 | 1);
  EXPECT_EQ(psp_load_u32(slot(1) + LOADER_REQUEST_CHUNK_SIZE), 0x10000u);
  EXPECT_EQ(psp_load_u8(slot(1) + LOADER_REQUEST_DESCRAMBLE), 1u);
  EXPECT_EQ(psp_load_u8(slot(0) + LOADER_REQUEST_DIGEST_CHECK), 1u);
  EXPECT_EQ(psp_load_u8(slot(1) + LOADER_REQUEST_DIGEST_CHECK), 1u);
  EXPECT_EQ(hle_calls(NID_WAKEUP), 1u);
  draw = 0x10005;  // low half 5: not checked
  expected_write_index = 3;
  request(5, 10, 0x100);  // only the low byte of the wake flag counts
  EXPECT_EQ(psp_load_u8(slot(2) + LOADER_REQUEST_DIGEST_CHECK), 0u);
  EXPECT_EQ(hle_calls(NID_WAKEUP), 1u);
}

// The loader thread copies each chunk to the slot's buffer plus its offset: a buffer of 0 or one
// that runs past guest memory shows only as the copy's bad writes, long after the request. The
// request names the member, the requester (its return address) and the destination, and is queued
// as the game queues it.
TEST_F(LoaderRequestsTest, ADestinationOutsideGuestMemoryIsSaidAtTheRequest) {
  fake_fn(SIZE_QUERY, [] { guest_regs.r[R_V0] = 0xB00; });
  struct Case {
    u32 buffer;
    u32 bytes;
    const char* said;  // null: nothing said
  };
  const Case CASES[] = {
      {0, 0x100, "skql: loader_request_read from 0x0C0FFEE8: member 5544 (256 bytes) into 0x00000000, which is not mapped\n"},
      {0, 0, "skql: loader_request_read from 0x0C0FFEE8: member 5544 (0 bytes) into 0x00000000, which is not mapped\n"},
      // the whole member: its size from the size query (0xB00 = 2816)
      {0, 0xFFFFFFFF, "skql: loader_request_read from 0x0C0FFEE8: member 5544 (2816 bytes) into 0x00000000, which is not mapped\n"},
      // 0x0A000000 - 0x09FFFF00 = 0x100 bytes of RAM left: 0x101 runs past its end
      {0x09FFFF00, 0x101, "skql: loader_request_read from 0x0C0FFEE8: member 5544 (257 bytes) into 0x09FFFF00, which is not mapped\n"},
      {0x09FFFF00, 0x100, nullptr},
      {0x08000000, 0x20001, nullptr},
      {0x04000000, 0x100, nullptr},  // VRAM
      {0x00010000, 0x4000, nullptr},  // the scratchpad, whole
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.buffer);
    kit::reset_fault_messages();
    psp_store_u32(FS + FILE_SYSTEM_WRITE_INDEX, 0);
    expected_write_index = c.bytes == 0xFFFFFFFF || c.bytes <= 0x20000 ? 1 : 2;
    testing::internal::CaptureStderr();
    request(5544, c.bytes, 0, c.buffer);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said ? c.said : "");
    EXPECT_EQ(psp_load_u32(slot(0) + LOADER_REQUEST_BUFFER), c.buffer);  // queued all the same
    EXPECT_EQ(psp_load_u16(slot(0) + LOADER_REQUEST_STATE), 1u);
  }
}

TEST_F(LoaderRequestsTest, QueriesAnswerBusyWhileAnErrorWaits) {
  fake_fn(HEAD_BUSY, [] { guest_regs.r[R_V0] = 0; });
  fake_fn(HAS_ID, [this] {
    EXPECT_EQ(reg(R_A1), 9u);
    reg(R_V0) = 0;
  });
  fake_fn(HAS_TAG, [this] {
    EXPECT_EQ(reg(R_A1), 3u);
    reg(R_V0) = 0;
  });
  auto ask = [&](u32 routine, u32 a1) {
    reg(R_A0) = FS;
    reg(R_A1) = a1;
    call(routine);
    return reg(R_V0);
  };
  psp_store_u32(FS + FILE_SYSTEM_ERROR_STATE, 3);
  EXPECT_EQ(ask(IS_BUSY, 0), 0u);  // messages off: the error is ignored
  EXPECT_EQ(ask(ID_PENDING, 9), 0u);
  EXPECT_EQ(ask(TAG_PENDING, 3), 0u);
  psp_store_u8(FS + FILE_SYSTEM_ERROR_MESSAGES_ON, 1);
  EXPECT_EQ(ask(IS_BUSY, 0), 1u);
  EXPECT_EQ(ask(ID_PENDING, 9), 1u);
  EXPECT_EQ(ask(TAG_PENDING, 3), 1u);
  EXPECT_EQ(calls(HEAD_BUSY), 1u);
}

}  // namespace
