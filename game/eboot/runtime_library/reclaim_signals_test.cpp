// Reclaiming a record (what is freed, in which order, what is skipped), the heap-break and kill
// wrappers' error capture, and the signal table and raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/runtime_library/reent_record.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/eboot.h"

namespace {


constexpr u32 REENT_RECLAIM = 0x0880e19c;
constexpr u32 SBRK_R = 0x0880e430;
constexpr u32 RAISE = 0x0880e750;
constexpr u32 KILL_R = 0x0880e804;

constexpr u32 CURRENT_REENT = 0x0880b368;
constexpr u32 MALLOC_R = 0x0880b70c;
constexpr u32 FREE_R = 0x0880aa40;
constexpr u32 BIGINT_FREE = 0x0880d97c;
constexpr u32 SBRK = 0x08804290;
constexpr u32 SYS_KILL = 0x088045a0;
constexpr u32 SYS_GETPID = 0x088045a8;

constexpr u32 REC = 0x08A00000;
constexpr u32 DEFAULT_REC = 0x08A10000;
constexpr u32 HEAP = 0x08A20000;

class ReclaimTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GLOBAL_REENT, DEFAULT_REC);
    fake_fn(CURRENT_REENT, [] { guest_regs.r[R_V0] = REC; });
  }
  void log_frees() {
    fake_fn(FREE_R, [this] {
      EXPECT_EQ(reg(R_A0), REC);
      log.push_back("free " + std::to_string(reg(R_A1) - HEAP));
    });
    fake_fn(BIGINT_FREE, [this] {
      EXPECT_EQ(reg(R_A0), REC);
      log.push_back("big " + std::to_string(reg(R_A1) - HEAP));
    });
  }
  std::vector<std::string> log;
};

TEST_F(ReclaimTest, DefaultRecordIsLeftAlone) {
  psp_store_u32(DEFAULT_REC + 64, HEAP);  // would be freed if it were any other record
  reg(R_A0) = DEFAULT_REC;
  call(REENT_RECLAIM);  // any call would fail: nothing is faked
}

TEST_F(ReclaimTest, FreesEveryOwnedBlockInOrder) {
  log_frees();
  psp_store_u32(REC + 64, HEAP + 100);  // result block, size class 3
  psp_store_u32(REC + 68, 3);
  psp_store_u32(REC + 72, HEAP + 200);  // power-of-five chain 200 -> 220
  psp_store_u32(HEAP + 200, HEAP + 220);
  psp_store_u32(REC + 76, HEAP + 300);  // free lists: list 2 = 400 -> 420, list 14 = 440
  psp_store_u32(HEAP + 300 + 8, HEAP + 400);
  psp_store_u32(HEAP + 400, HEAP + 420);
  psp_store_u32(HEAP + 300 + 56, HEAP + 440);
  psp_store_u32(REC + 328, HEAP + 500);  // at-exit: 500 -> 520 -> inline block
  psp_store_u32(HEAP + 500, HEAP + 520);
  psp_store_u32(HEAP + 520, REC + 332);
  psp_store_u32(REC + REENT_RECORD_CONVERSION_BUFFER, HEAP + 600);  // conversion buffer
  psp_store_u32(REC + 56, 1);           // streams set up, clean-up routine faked
  psp_store_u32(REC + 60, STDIO_CLEANUP_ENTRY);
  fake_fn(STDIO_CLEANUP_ENTRY, [this] {
    EXPECT_EQ(reg(R_A0), REC);
    log.push_back("cleanup");
  });
  // First block: the record's three streams; stream 1 owns buffer 700, stream 2 has the flag
  // but no buffer. Then three heap blocks 800 -> 900 -> 1000, the last one with one stream.
  psp_store_u32(REC + 604, HEAP + 800);
  psp_store_u32(REC + 608, 3);
  psp_store_u32(REC + 612, REC + 616);
  psp_store_u16(REC + 616 + 92 + 12, 0x0080);
  psp_store_u32(REC + 616 + 92 + 16, HEAP + 700);
  psp_store_u16(REC + 616 + 184 + 12, 0x0080);
  psp_store_u32(HEAP + 800, HEAP + 900);
  psp_store_u32(HEAP + 900, HEAP + 1000);
  psp_store_u32(HEAP + 1000 + 4, 1);
  psp_store_u32(HEAP + 1000 + 8, HEAP + 1100);
  psp_store_u16(HEAP + 1100 + 12, 0x0088);
  psp_store_u32(HEAP + 1100 + 16, HEAP + 1200);
  reg(R_A0) = REC;
  call(REENT_RECLAIM);
  const std::vector<std::string> EXPECTED = {
      "big 100", "big 200", "big 220", "free 400", "free 420", "free 440", "free 300",
      "free 500", "free 520", "free 600", "cleanup", "free 700", "free 1200",
      "free 1000", "free 900", "free 800",  // stream blocks from the last to the first
  };
  EXPECT_EQ(log, EXPECTED);
  EXPECT_EQ(psp_load_u32(HEAP + 100 + 4), 3u);  // size class and capacity 1 << 3
  EXPECT_EQ(psp_load_u32(HEAP + 100 + 8), 8u);
  EXPECT_EQ(psp_load_u32(REC + 616 + 92 + 16), 0u);  // freed buffers are cleared
  EXPECT_EQ(psp_load_u32(HEAP + 1100 + 16), 0u);
}

TEST_F(ReclaimTest, StreamsNeverSetUpAndInlineAtExitFreeNothingThere) {
  log_frees();
  psp_store_u32(REC + 328, REC + 332);  // the list is only the inline block
  psp_store_u32(REC + REENT_RECORD_CONVERSION_BUFFER, HEAP + 600);
  psp_store_u32(REC + 60, STDIO_CLEANUP_ENTRY);     // not called: +56 is 0
  psp_store_u16(REC + 616 + 12, 0x0080);
  psp_store_u32(REC + 616 + 16, HEAP + 700);
  reg(R_A0) = REC;
  call(REENT_RECLAIM);
  EXPECT_EQ(log, std::vector<std::string>{"free 600"});
}

TEST_F(ReclaimTest, WrappersCopyTheErrorWordOnlyForMinusOne) {
  struct Case {
    u32 result, error, expected_errno;
  };
  const Case CASES[] = {{0xFFFFFFFF, 12, 12}, {0xFFFFFFFF, 0, 0x77}, {0xFFFFFFFE, 12, 0x77}, {0x08B00000, 0, 0x77}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.result);
    for (u32 routine : {SBRK_R, KILL_R}) {
      psp_store_u32(REC, 0x77);
      psp_store_u32(LOW_LEVEL_ERRNO, 0x55);  // cleared before the call
      fake_fn(routine == SBRK_R ? SBRK : SYS_KILL, [&, routine] {
        EXPECT_EQ(psp_load_u32(LOW_LEVEL_ERRNO), 0u);
        EXPECT_EQ(reg(R_A0), routine == SBRK_R ? 0x1000u : 9u);
        if (routine == KILL_R) {
          EXPECT_EQ(reg(R_A1), 6u);
        }
        psp_store_u32(LOW_LEVEL_ERRNO, c.error);
        reg(R_V0) = c.result;
      });
      reg(R_A0) = REC;
      reg(R_A1) = routine == SBRK_R ? 0x1000 : 9;
      reg(R_A2) = 6;
      call(routine);
      EXPECT_EQ(reg(R_V0), c.result);
      EXPECT_EQ(psp_load_u32(REC), c.expected_errno);
    }
  }
}

class SignalTest : public ReclaimTest {
 protected:
  void SetUp() override {
    ReclaimTest::SetUp();
    fake_fn(MALLOC_R, [this] {
      EXPECT_EQ(reg(R_A1), 128u);
      for (u32 i = 0; i < 128; i += 4) psp_store_u32(HEAP + i, 0xCCCCCCCC);
      reg(R_V0) = HEAP;
    });
    fake_fn(SYS_GETPID, [] { guest_regs.r[R_V0] = 0xFFFFFFFF; });
    fake_fn(SYS_KILL, [] { guest_regs.r[R_V0] = 0xFFFFFFFF; });
  }
  u32 raise(u32 signal) {
    reg(R_A0) = signal;
    call(RAISE);
    return reg(R_V0);
  }
};

TEST_F(SignalTest, OutOfRangeSignalSetsInvalidWithoutATable) {
  for (u32 signal : {32u, 0xFFFFFFFFu}) {
    psp_store_u32(REC, 0);
    EXPECT_EQ(raise(signal), 0xFFFFFFFFu);
    EXPECT_EQ(psp_load_u32(REC), 22u);
  }
  EXPECT_EQ(calls(MALLOC_R), 0u);
}

TEST_F(SignalTest, FirstRaiseAllocatesTheTableAndTakesTheDefaultAction) {
  EXPECT_EQ(raise(6), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(REC + 600), HEAP);
  for (u32 i = 0; i < 32; ++i) EXPECT_EQ(psp_load_u32(HEAP + 4 * i), 0u);
  EXPECT_EQ(calls(SYS_GETPID), 1u);
  EXPECT_EQ(calls(SYS_KILL), 1u);
  EXPECT_EQ(psp_load_u32(REC), 0u);  // the default action leaves the error code
}

// Entered on its own (its wrapper restores s0 itself), raise_r hands back the caller's s0 and
// s1 on each of its returns.
TEST_F(SignalTest, TheReentrantRaiseKeepsTheCallersRegisters) {
  for (const u32 signal : {6u, 6u}) {  // the table's first allocation, then the default action
    reg(R_A0) = REC;
    reg(R_A1) = signal;
    call(game::eboot::raise_r::address);
    EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  }
  psp_store_u32(HEAP + 4 * 6, 1);  // ignored
  reg(R_A0) = REC;
  reg(R_A1) = 6;
  call(game::eboot::raise_r::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(SignalTest, FailedTableAllocationReturnsMinusOne) {
  fake_fn(MALLOC_R, [] { guest_regs.r[R_V0] = 0; });
  EXPECT_EQ(raise(6), 0xFFFFFFFFu);
  EXPECT_EQ(calls(SYS_KILL), 0u);
  EXPECT_EQ(psp_load_u32(REC), 0u);
}

TEST_F(SignalTest, HandlersRunOnceIgnoreAndErrorMarker) {
  constexpr u32 HANDLER = 0x08C00000;
  psp_store_u32(REC + 600, HEAP);
  psp_store_u32(HEAP + 4 * 6, HANDLER);
  fake_fn(HANDLER, [this] {
    EXPECT_EQ(reg(R_A0), 6u);
    EXPECT_EQ(psp_load_u32(HEAP + 4 * 6), 0u);  // reset before the call
  });
  EXPECT_EQ(raise(6), 0u);
  EXPECT_EQ(calls(HANDLER), 1u);
  EXPECT_EQ(raise(6), 0xFFFFFFFFu);  // now the default action
  EXPECT_EQ(calls(HANDLER), 1u);

  psp_store_u32(HEAP + 4 * 2, 1);
  EXPECT_EQ(raise(2), 0u);
  psp_store_u32(HEAP + 4 * 3, 0xFFFFFFFF);
  EXPECT_EQ(raise(3), 1u);
  EXPECT_EQ(psp_load_u32(REC), 22u);
  EXPECT_EQ(calls(MALLOC_R), 0u);
}

}  // namespace
