// The overlay slot interface: resident copies by DMA, asynchronous reads, the status tail jump,
// completion with constructors, the slot id and the instruction-cache invalidate.
#include <gtest/gtest.h>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace fw = game::imports;

// These tests drive the overlay slot routines with a FileSystem that exists only as guest memory:
// a global pointer leads to an object, the object to a table, and the table to addresses where
// fakes are installed. A load is covered in its separate steps, with the start choosing between
// DMA and an asynchronous read, the status passed through, and completion recording the slot's id.
// The fakes check or record the argument registers at the moment of the call, and the rest is read
// back from guest memory.
constexpr u32 WORK_AREA = 0x08B00000;
constexpr u32 FILE_SYSTEM = 0x08C00000;
constexpr u32 FS_VTABLE = 0x08C00100;
constexpr u32 FS_SIZE = 0x08C10000;
constexpr u32 FS_READ_ASYNC = 0x08C10100;
constexpr u32 FS_READ_STATUS = 0x08C10200;
constexpr u32 RESIDENT_TABLE = 0x08C20000;
constexpr u32 SLOT3_START = 0x09B00000;

class OverlaySlotTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(FILE_SYSTEM_PTR, FILE_SYSTEM);
    psp_store_u32(FILE_SYSTEM, FS_VTABLE);
    // The byte offsets 24, 52 and 56 must agree with the virtual table offsets the routines use,
    // or a call would land on an address with no fake.
    psp_store_u32(FS_VTABLE + 24, FS_SIZE);
    psp_store_u32(FS_VTABLE + 52, FS_READ_ASYNC);
    psp_store_u32(FS_VTABLE + 56, FS_READ_STATUS);
    psp_store_u32(FILE_CACHE_PTR, RESIDENT_TABLE);
    // Gives slot 3 the start 0x09800000 + 0x300000 = 0x09B00000, which is SLOT3_START. Slots count
    // from 1, so word 0 is left alone.
    for (u32 n = 1; n <= 4; ++n) psp_store_u32(OVERLAY_SLOT_TABLE + 4 * n, 0x09800000 + 0x100000 * n);
  }
  // The default is the not-found answer, so a test that leaves it unchanged takes the asynchronous
  // read path.
  u32 find_answer = 0xFFFFFFFF;
  u32 seen[7] = {};
  void fake_find() {
    fake_fn(eb::resident_copy_find::address, [this] {
      EXPECT_EQ(reg(R_A0), RESIDENT_TABLE);
      EXPECT_EQ(reg(R_A1), 5545u);
      reg(R_V0) = find_answer;
    });
  }
  // Copies a0 to a3 and t0 to t2 in argument order, so that the test can compare them after the
  // call has returned.
  void record_args() {
    const int R[] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2};
    for (int k = 0; k < 7; ++k) seen[k] = reg(R[k]);
  }
};

TEST_F(OverlaySlotTest, ResidentCopyIsCopiedByDmaAndNoReadStarts) {
  find_answer = 25;
  fake_find();
  fake_fn(eb::resident_copy_dma::address, [this] {
    record_args();
    // An arbitrary return value: the routine does not look at it and goes on to the data-cache
    // writeback.
    reg(R_V0) = 0x1234;
  });
  fake_hle(fw::sceKernelDcacheWritebackAll::nid, [] {});
  fake_fn(FS_READ_ASYNC, [] { ADD_FAILURE() << "a read started for a resident file"; });
  // Ids are 16 bits wide, so + 6 is slot 3's.
  psp_store_u16(WORK_AREA + WORK_AREA_SLOT_IDS + 6, 77);
  reg(R_A0) = WORK_AREA;
  reg(R_A1) = 5545;
  reg(R_A2) = 3;
  call(eb::overlay_slot_load_start::address);
  EXPECT_EQ(seen[0], RESIDENT_TABLE);
  EXPECT_EQ(seen[1], SLOT3_START);
  EXPECT_EQ(seen[2], 25u);
  EXPECT_EQ(seen[3], 0xFFFFFFFFu);
  EXPECT_EQ(hle_calls(fw::sceKernelDcacheWritebackAll::nid), 1u);
  EXPECT_EQ(psp_load_u16(WORK_AREA + WORK_AREA_SLOT_IDS + 6), 77u);  // only completion changes it
}

TEST_F(OverlaySlotTest, OtherFilesStartTheAsynchronousRead) {
  fake_find();
  fake_fn(FS_READ_ASYNC, [this] { record_args(); });
  reg(R_A0) = WORK_AREA;
  reg(R_A1) = 5545;
  reg(R_A2) = 3;
  call(eb::overlay_slot_load_start::address);
  ASSERT_EQ(calls(FS_READ_ASYNC), 1u);
  const u32 WANT[] = {FILE_SYSTEM, 5545, SLOT3_START, 0xFFFFFFFF, 0, 0, 1};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(seen[k], WANT[k]) << "argument " << k;
}

TEST_F(OverlaySlotTest, StatusIsTheFileSystemsAnswer) {
  fake_fn(FS_READ_STATUS, [this] {
    EXPECT_EQ(reg(R_A0), FILE_SYSTEM);
    // A nonzero answer shows that the status reaches the caller unchanged, since the routine jumps
    // to the virtual function and does not return itself.
    reg(R_V0) = 3;
  });
  call(eb::overlay_slot_load_status::address);
  EXPECT_EQ(reg(R_V0), 3u);
}

TEST_F(OverlaySlotTest, CompletionRunsConstructorsNamesTheSlotAndInvalidates) {
  int order = 0;
  int post_at = 0, invalidate_at = 0;
  fake_fn(FS_SIZE, [this] {
    EXPECT_EQ(reg(R_A0), FILE_SYSTEM);
    EXPECT_EQ(reg(R_A1), 0x12345u);
    reg(R_V0) = 0x4000;
  });
  fake_fn(eb::overlay_post_load::address, [&] {
    EXPECT_EQ(reg(R_A0), SLOT3_START);
    EXPECT_EQ(reg(R_A1), 0x4000u);
    EXPECT_EQ(psp_load_u16(WORK_AREA + WORK_AREA_SLOT_IDS + 6), 0u);
    post_at = ++order;
  });
  fake_hle(fw::sceKernelIcacheInvalidateAll::nid, [&] {
    // The id must already be stored when the invalidate runs, and only its low 16 bits are kept:
    // 0x12345 becomes 0x2345.
    EXPECT_EQ(psp_load_u16(WORK_AREA + WORK_AREA_SLOT_IDS + 6), 0x2345u);
    invalidate_at = ++order;
  });
  // Completion has no shortcut for a repeated id, so the second pass takes steps 3 and 4 of the
  // shared order counter.
  for (int pass = 0; pass < 2; ++pass) {  // the same file again: read and constructed again
    reg(R_A0) = WORK_AREA;
    reg(R_A1) = 0x12345;
    reg(R_A2) = 3;
    // Resets the id so that the check inside the post-load fake, which expects 0, also holds on
    // the second pass.
    psp_store_u16(WORK_AREA + WORK_AREA_SLOT_IDS + 6, 0);
    call(eb::overlay_slot_load::address);
  }
  EXPECT_EQ(calls(eb::overlay_post_load::address), 2u);
  EXPECT_EQ(post_at, 3);
  EXPECT_EQ(invalidate_at, 4);
  // The neighbouring ids, slots 2 and 4, must stay untouched.
  EXPECT_EQ(psp_load_u16(WORK_AREA + WORK_AREA_SLOT_IDS + 4), 0u);
  EXPECT_EQ(psp_load_u16(WORK_AREA + WORK_AREA_SLOT_IDS + 8), 0u);
}

TEST_F(OverlaySlotTest, HoldsComparesTheLowSixteenBits) {
  struct Case {
    u32 stored, asked, want;
  };
  // 0x70000 + 5542 matches because the asked id is cut to 16 bits before comparing. A stored 0
  // matches a request for file 0, so zero is not treated as an empty slot.
  const Case CASES[] = {{5542, 5542, 1}, {5542, 0x70000 + 5542, 1}, {5542, 5543, 0}, {0, 0, 1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.asked);
    psp_store_u16(WORK_AREA + WORK_AREA_SLOT_IDS + 4, static_cast<u16>(c.stored));
    reg(R_A0) = WORK_AREA;
    reg(R_A1) = c.asked;
    reg(R_A2) = 2;
    call(eb::overlay_slot_holds::address);
    EXPECT_EQ(reg(R_V0), c.want);
  }
}

}  // namespace
