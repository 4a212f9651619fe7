// Standard streams, glue, fflush, printf and fprintf argument spilling, rand's sequence and
// the reentrant read.
#include "game/eboot/runtime_library/nids.h"
#include "game/eboot/runtime_library/reent_record.h"
#include "game/eboot/runtime_library/rtl_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace nid = rtl_test::nid;
namespace eb = game::eboot;
using rtl_test::DATA;

// Guest entry addresses. The tests go through call() with these rather than naming the C++ bodies,
// so they have to match the addresses given beside the routines.
constexpr u32 STDIO_INIT = 0x0880a754;
constexpr u32 ALLOC_STREAM_GLUE = 0x0880a6dc;
constexpr u32 FFLUSH = 0x0880a580;
constexpr u32 FPRINTF = 0x0880a8e0;
constexpr u32 PRINTF = 0x0880d9ec;
constexpr u32 RAND = 0x0880da7c;
constexpr u32 READ_REENT = 0x0880dafc;
constexpr u32 VFPRINTF = 0x08811408;

// Two separate records, so a test can tell whether a routine used the one behind GLOBAL_REENT or
// the caller's own, which is reached through CONTEXT.
constexpr u32 GLOBAL = 0x08A40000;
constexpr u32 RECORD = 0x08A50000;
constexpr u32 CONTEXT = 0x08A60000;
constexpr u32 STREAM = 0x08A70000;
constexpr u32 BUFFER = 0x08A71000;
constexpr u32 HOOK = 0x08A80100;

// Lays out the guest memory the routines read: a global record, a caller's record and one
// free-standing stream whose write hook is a fake at HOOK. STDIO_READY is not set here, so a test
// that flushes without wanting stdio_init to run must set it to 1 first.
class StdioTest : public rtl_test::RtlTest {
 protected:
  void SetUp() override {
    RtlTest::SetUp();
    psp_store_u32(GLOBAL_REENT, GLOBAL);
    reg(R_K0) = CONTEXT;
    // The caller's record is found through k0: the word at CONTEXT + 4 points to RECORD.
    psp_store_u32(CONTEXT + 4, RECORD);
    // The three streams lie inside the record, 92 bytes apart, at 616, 708 and 800. stdio_init
    // loads these pointers and does not set them, so they must be in place before it runs.
    psp_store_u32(RECORD + REENT_RECORD_STDIN, RECORD + 616);
    psp_store_u32(RECORD + REENT_RECORD_STDOUT, RECORD + 708);
    psp_store_u32(RECORD + REENT_RECORD_STDERR, RECORD + 800);
  }
  // Builds a stream with the given number of bytes waiting between its base and its position. The
  // cookie is STREAM + 1, not the stream itself, so a hook can check that it was handed the
  // cookie. The write room starts at 5, a value no flush here should leave behind.
  void stream(u32 flags, u32 pending, u32 size = 64) {
    psp_store_u16(STREAM + STREAM_RECORD_FLAGS, flags);
    psp_store_u32(STREAM + STREAM_RECORD_BASE, BUFFER);
    psp_store_u32(STREAM + STREAM_RECORD_POS, BUFFER + pending);
    psp_store_u32(STREAM + STREAM_RECORD_BUFFER_SIZE, size);
    psp_store_u32(STREAM + STREAM_RECORD_WRITE_ROOM, 5);
    psp_store_u32(STREAM + STREAM_RECORD_COOKIE, STREAM + 1);
    psp_store_u32(STREAM + STREAM_RECORD_WRITE_HOOK, HOOK);
  }
};

TEST_F(StdioTest, InitSetsUpTheThreeStandardStreamsAndTheGlue) {
  // Fills all three streams (3 * 92 = 276 bytes, 616 to 891) with a pattern, so that fields
  // cleared by the set-up differ from those it leaves alone.
  for (u32 i = 616; i < 892; ++i) psp_store_u8(RECORD + i, 0x77);
  psp_store_u32(RECORD + 604, 0x77777777);  // no further glue
  reg(R_A0) = RECORD;
  call(STDIO_INIT);
  EXPECT_EQ(psp_load_u32(RECORD + REENT_RECORD_CLEANUP), 0x0880a8c8u);
  EXPECT_EQ(psp_load_u32(RECORD + REENT_RECORD_STDIO_READY), 1u);
  EXPECT_EQ(psp_load_u32(RECORD + 604), 0u);
  EXPECT_EQ(psp_load_u32(RECORD + 608), 3u);
  EXPECT_EQ(psp_load_u32(RECORD + 612), RECORD + 616);
  struct Case {
    u32 stream, flags, file;
  };
  // Flag 4 is reading and 8 is writing; output adds 1 for line buffered (0x0009), and the error
  // stream adds 2 for unbuffered (0x000A).
  const Case CASES[] = {{RECORD + 616, 0x0004, 0}, {RECORD + 708, 0x0009, 1}, {RECORD + 800, 0x000A, 2}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(psp_load_u16(c.stream + STREAM_RECORD_FLAGS), c.flags);
    EXPECT_EQ(psp_load_u16(c.stream + STREAM_RECORD_FILE), c.file);
    EXPECT_EQ(psp_load_u32(c.stream + STREAM_RECORD_BASE), 0u);
    EXPECT_EQ(psp_load_u32(c.stream + STREAM_RECORD_POS), 0u);
    EXPECT_EQ(psp_load_u32(c.stream + STREAM_RECORD_COOKIE), c.stream);
    EXPECT_EQ(psp_load_u32(c.stream + STREAM_RECORD_READ_HOOK), STREAM_HOOK_READ);
    EXPECT_EQ(psp_load_u32(c.stream + STREAM_RECORD_WRITE_HOOK), 0x0880ea08u);
    EXPECT_EQ(psp_load_u32(c.stream + STREAM_RECORD_SEEK_HOOK), STREAM_HOOK_SEEK);
    EXPECT_EQ(psp_load_u32(c.stream + STREAM_RECORD_CLOSE_HOOK), 0x0880eb20u);
    EXPECT_EQ(psp_load_u32(c.stream + STREAM_RECORD_PUSHBACK), 0x77777777u);  // left as it was
  }
  // No buffers yet: flushing standard output does nothing.
  reg(R_A0) = RECORD + 708;
  // The set-up left the base at 0, so fflush returns before it computes a pending count or calls
  // the hook.
  call(FFLUSH);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(StdioTest, GlueAllocationClearsItsStreams) {
  use_heap();
  // Dirties the heap from just below its start, so that zeros in the new block can only come from
  // the routine's own clearing.
  for (u32 i = 0; i < 0x2000; i += 4) psp_store_u32(BREAK_START - 4 + i, 0x55555555);
  reg(R_A0) = RECORD;
  reg(R_A1) = 4;
  call(ALLOC_STREAM_GLUE);
  const u32 block = reg(R_V0);
  ASSERT_NE(block, 0u);
  // The word before the block holds its size with flags in the low two bits; masking those and
  // taking off the 4-byte header leaves the usable bytes.
  EXPECT_GE((psp_load_u32(block - 4) & ~3u) - 4, 380u);  // 12 + 4 * 92 bytes
  EXPECT_EQ(psp_load_u32(block), 0u);
  EXPECT_EQ(psp_load_u32(block + 4), 4u);
  EXPECT_EQ(psp_load_u32(block + 8), block + 12);
  for (u32 i = 12; i < 380; ++i) ASSERT_EQ(psp_load_u8(block + i), 0u) << i;
}

TEST_F(StdioTest, GlueAllocationFailureGivesZero) {
  use_heap();
  // With the limit at the heap's start the break cannot grow, so malloc_reent gives 0 and the glue
  // header must not be written.
  heap_break_limit = BREAK_START;
  reg(R_A0) = RECORD;
  reg(R_A1) = 4;
  call(ALLOC_STREAM_GLUE);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(StdioTest, FlushWritesInPiecesAndSetsTheWriteRoom) {
  psp_store_u32(RECORD + REENT_RECORD_STDIO_READY, 1);
  struct Case {
    u32 flags, room;
  };
  // Only the fully buffered stream gets its buffer size back as write room. Line-buffered and
  // unbuffered ones get 0, which keeps later output from being treated as if it had room.
  const Case CASES[] = {{0x0008, 64}, {0x0009, 0}, {0x000A, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags);
    std::vector<std::pair<u32, u32>> writes;
    fake_fn(HOOK, [&writes] {
      EXPECT_EQ(guest_regs.r[R_A0], STREAM + 1);
      writes.emplace_back(guest_regs.r[R_A1], guest_regs.r[R_A2]);
      // Takes at most 4 bytes a call, so 10 pending bytes need three calls: 10 offered, then 6,
      // then 2, with the address moving on by 4 each time.
      guest_regs.r[R_V0] = std::min<u32>(guest_regs.r[R_A2], 4);
    });
    stream(c.flags, 10);
    reg(R_A0) = STREAM;
    call(FFLUSH);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(writes, (std::vector<std::pair<u32, u32>>{{BUFFER, 10}, {BUFFER + 4, 6}, {BUFFER + 8, 2}}));
    EXPECT_EQ(psp_load_u32(STREAM + STREAM_RECORD_POS), BUFFER);
    EXPECT_EQ(psp_load_u32(STREAM + STREAM_RECORD_WRITE_ROOM), c.room);
  }
}

TEST_F(StdioTest, FlushFailureSetsTheErrorFlagAndNothingPendingCallsNoHook) {
  psp_store_u32(RECORD + REENT_RECORD_STDIO_READY, 1);
  // A result of 0 counts as failure just as a negative one does; otherwise the write loop would
  // never end.
  fake_fn(HOOK, [] { guest_regs.r[R_V0] = 0; });
  stream(0x0008, 10);
  reg(R_A0) = STREAM;
  call(FFLUSH);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  // 0x0008 with the error bit 0x0040 added.
  EXPECT_EQ(psp_load_u16(STREAM + STREAM_RECORD_FLAGS), 0x0048u);
  EXPECT_EQ(psp_load_u32(STREAM + STREAM_RECORD_POS), BUFFER);  // the bytes are dropped
  // Rebuilding the stream also clears the error bit. With the position equal to the base the count
  // is 0, so the write loop is not entered.
  stream(0x0008, 0);
  reg(R_A0) = STREAM;
  call(FFLUSH);
  EXPECT_EQ(reg(R_V0), 0u);
  stream(0x0004, 10);  // not open for writing
  reg(R_A0) = STREAM;
  call(FFLUSH);
  EXPECT_EQ(reg(R_V0), 0u);
  // The one call comes from the failing flush; neither of the later two reached the hook.
  EXPECT_EQ(calls(HOOK), 1u);
}

// STDIO_READY is still 0, so fflush runs stdio_init on the caller's record before looking at the
// stream. The stream is open for reading only, so nothing is written.
TEST_F(StdioTest, FlushStartsTheCallersStreamsFirst) {
  stream(0x0004, 0);
  reg(R_A0) = STREAM;
  call(FFLUSH);
  EXPECT_EQ(psp_load_u32(RECORD + REENT_RECORD_STDIO_READY), 1u);
  EXPECT_EQ(psp_load_u16(RECORD + 708 + STREAM_RECORD_FLAGS), 0x0009u);
}

TEST_F(StdioTest, FlushOfAllAndCleanupWalkEveryStreamWithFflush) {
  // The global record's one stream in use, fully buffered, 3 bytes pending.
  psp_store_u32(GLOBAL + REENT_RECORD_STDIO_READY, 1);
  // fflush tests the caller's record, not the one being walked; left at 0, the flush of STREAM
  // would first run stdio_init on RECORD.
  psp_store_u32(RECORD + REENT_RECORD_STDIO_READY, 1);
  // The glue at 604 holds the next link, then the stream count at +4 and the stream array at +8.
  psp_store_u32(GLOBAL + 604 + 4, 1);
  psp_store_u32(GLOBAL + 604 + 8, STREAM);
  stream(0x0008, 3);
  fake_fn(HOOK, [] { guest_regs.r[R_V0] = guest_regs.r[R_A2]; });
  // A null stream makes fflush hand the global record to stream_walk, with fflush itself as the
  // routine to apply.
  reg(R_A0) = 0;
  call(FFLUSH);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(HOOK), 1u);
  // Clean-up of RECORD (no streams of its own in use) reaches the global one too.
  stream(0x0008, 2);
  reg(R_A0) = RECORD;
  call(STDIO_CLEANUP_ENTRY);
  EXPECT_EQ(calls(HOOK), 2u);
}

// vfprintf reads its arguments as one run of words, so the spilled registers must end exactly
// where the caller's stack arguments begin.
TEST_F(StdioTest, PrintfSpillsItsArgumentsAheadOfTheCallersStackArguments) {
  const u32 sp = reg(R_SP);
  psp_store_u32(sp, 0x88);  // the caller's first stack argument (the eighth variable one)
  fake_fn(VFPRINTF, [sp] {
    EXPECT_EQ(guest_regs.r[R_A0], RECORD + 708);
    EXPECT_EQ(guest_regs.r[R_A1], DATA);
    const u32 args = guest_regs.r[R_A2];
    // Seven registers, a1 to t3, take 28 bytes, so the list starts at sp - 28 and its eighth word
    // is the caller's own at sp.
    EXPECT_EQ(args, sp - 28);
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u32(args + 4 * i), 0x81 + i);
    guest_regs.r[R_V0] = 12;
  });
  reg(R_A0) = DATA;
  const int VARARGS[] = {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
  for (u32 i = 0; i < 7; ++i) reg(VARARGS[i]) = 0x81 + i;
  call(PRINTF);
  EXPECT_EQ(reg(R_V0), 12u);
  fake_fn(VFPRINTF, [sp] {
    EXPECT_EQ(guest_regs.r[R_A0], STREAM);
    EXPECT_EQ(guest_regs.r[R_A1], DATA);
    // fprintf has one more fixed argument, so six registers are spilled (24 bytes) and the stack
    // argument follows at +24.
    EXPECT_EQ(guest_regs.r[R_A2], sp - 24);
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u32(guest_regs.r[R_A2] + 4 * i), 0x82 + i);
    EXPECT_EQ(psp_load_u32(guest_regs.r[R_A2] + 24), 0x88u);
    guest_regs.r[R_V0] = 3;
  });
  reg(R_A0) = STREAM;
  reg(R_A1) = DATA;
  for (u32 i = 1; i < 7; ++i) reg(VARARGS[i]) = 0x81 + i;
  call(FPRINTF);
  EXPECT_EQ(reg(R_V0), 3u);
}

TEST_F(StdioTest, RandFollowsTheSixtyFourBitGenerator) {
  // The state is two words, low at 168 and high at 172, here making 1.
  psp_store_u32(RECORD + 168, 1);
  psp_store_u32(RECORD + 172, 0);
  u64 state = 1;
  // Fixed values beside the computed ones: from state 1 the first step gives the multiplier plus
  // 1, whose high word is 0x5851F42D.
  const u32 STATED[] = {0x5851F42D, 0x40B18CCF, 0x4BB5F646};
  for (int i = 0; i < 1000; ++i) {
    call(RAND);
    state = state * 6364136223846793005ull + 1;
    ASSERT_EQ(reg(R_V0), static_cast<u32>(state >> 32) & 0x7FFFFFFF) << i;
    if (i < 3) {
      EXPECT_EQ(reg(R_V0), STATED[i]);
    }
  }
  // The stored state keeps its full high word; only the returned value loses the sign bit.
  EXPECT_EQ(psp_load_u32(RECORD + 168), static_cast<u32>(state));
  EXPECT_EQ(psp_load_u32(RECORD + 172), static_cast<u32>(state >> 32));
}

TEST_F(StdioTest, ReadReentKeepsTheErrorNumberUnlessMinusOneWithAnError) {
  struct Case {
    u32 result, want_errno;
  };
  // The first result is negative but not -1, and only -1 makes read_reent look at the low-level
  // error, so the record's 77 stays in both cases.
  const Case CASES[] = {{0x80020323u, 77}, {5, 77}};
  for (const Case& c : CASES) {
    fake_hle(nid::IO_READ, [c] {
      EXPECT_EQ(guest_regs.r[R_A0], 4u);
      EXPECT_EQ(guest_regs.r[R_A1], DATA);
      EXPECT_EQ(guest_regs.r[R_A2], 9u);
      guest_regs.r[R_V0] = c.result;
    });
    psp_store_u32(RECORD, 77);
    // A stale error left here must be cleared before the read, or a later -1 could report it as
    // new.
    psp_store_u32(LOW_LEVEL_ERRNO, 3);
    reg(R_A0) = RECORD;
    reg(R_A1) = 4;
    reg(R_A2) = DATA;
    reg(R_A3) = 9;
    call(READ_REENT);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(psp_load_u32(RECORD), c.want_errno);
    EXPECT_EQ(psp_load_u32(LOW_LEVEL_ERRNO), 0u);
  }
}

}  // namespace
