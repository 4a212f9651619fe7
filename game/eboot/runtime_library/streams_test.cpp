// The stream hooks, the gather-list flush, sprintf's string stream, the printing entries, the
// write set-up and the write wrapper, each with its neighbours faked.
#include <gtest/gtest.h>

#include "game/eboot/runtime_library/reent_record.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace game::eboot;  // the record layout constants

// Entry points under test; the hooks' addresses come from the included headers as STREAM_HOOK_
// constants.
constexpr u32 SPRINTF = 0x0880e8f0;
constexpr u32 FLUSH_ENTRY = 0x0880f630;
constexpr u32 VFPRINTF = 0x08811408;
constexpr u32 VFPRINTF_UNBUFFERED = 0x08811478;
constexpr u32 WRITE_R = 0x08811ac4;
constexpr u32 STREAM_WRITE_SETUP = 0x08811b3c;

// Neighbours that the tests replace with fakes. WRITE_R above is not faked, so the write hook's
// test runs through the real wrapper down to WRITE_FD.
constexpr u32 CURRENT_REENT = 0x0880b368;
constexpr u32 READ_R = 0x0880dafc;
constexpr u32 LSEEK_R = 0x0880b494;
constexpr u32 CLOSE_R = 0x08808c80;
constexpr u32 WRITE_FD = 0x08804424;
constexpr u32 BUFFERED_WRITE = 0x0880adc4;
constexpr u32 VFPRINTF_R = 0x0880f68c;
constexpr u32 STDIO_SETUP = 0x0880a754;
constexpr u32 FFLUSH = 0x0880a580;
constexpr u32 MAKE_BUFFER = 0x0880b50c;
constexpr u32 FREE_R = 0x0880aa40;

constexpr u32 REC = 0x08A00000;
constexpr u32 STREAM = 0x08A10000;
constexpr u32 BUF = 0x08A20000;
constexpr u32 LIST = 0x08A30000;

class StreamsTest : public GuestTest {
 protected:
  // The record counts as ready from the start, so vfprintf and the write set-up skip stdio_setup
  // unless a test clears the word.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    fake_fn(CURRENT_REENT, [] { guest_regs.r[R_V0] = REC; });
    psp_store_u32(REC + REENT_RECORD_STDIO_READY, 1);
    psp_store_u16(STREAM + STREAM_RECORD_FILE, 0xFFFD);  // descriptor -3: read sign-extended
  }
  static u32 flags() { return psp_load_u16(STREAM + STREAM_RECORD_FLAGS); }
};

TEST_F(StreamsTest, ReadHookKeepsTheOffset) {
  struct Case {
    u32 result, flags_after, offset_after;
  };
  // Only a negative result clears the offset-valid bit 0x1000, and then the offset stays at 1000.
  // Reading 0 bytes is no error: the bit stays and the offset grows by 0.
  const Case CASES[] = {{100, 0x1000, 1100}, {0, 0x1000, 1000}, {0x80010002, 0, 1000}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.result);
    psp_store_u16(STREAM + STREAM_RECORD_FLAGS, 0x1000);
    psp_store_u32(STREAM + STREAM_RECORD_OFFSET, 1000);
    fake_fn(READ_R, [&] {
      EXPECT_EQ(reg(R_A0), REC);
      EXPECT_EQ(reg(R_A1), 0xFFFFFFFDu);
      EXPECT_EQ(reg(R_A2), BUF);
      EXPECT_EQ(reg(R_A3), 64u);
      reg(R_V0) = c.result;
    });
    reg(R_A0) = STREAM;
    reg(R_A1) = BUF;
    reg(R_A2) = 64;
    call(STREAM_HOOK_READ);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(flags(), c.flags_after);
    EXPECT_EQ(psp_load_u32(STREAM + STREAM_RECORD_OFFSET), c.offset_after);
  }
}

TEST_F(StreamsTest, WriteHookSeeksToTheEndForAppendAndEndsInWriteR) {
  for (u32 append : {0u, 1u}) {
    SCOPED_TRACE(append);
    psp_store_u16(STREAM + STREAM_RECORD_FLAGS, 0x1000 | (append ? 0x0100 : 0));
    // The seek is to offset 0 from origin 2, the end. It fails here, and the write must still
    // happen and return its own result.
    fake_fn(LSEEK_R, [] {
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 2u);
      guest_regs.r[R_V0] = 0xFFFFFFFF;  // ignored
    });
    // write_r drops the record from the arguments, so descriptor, bytes and count arrive one
    // register lower than the hook passed them.
    fake_fn(WRITE_FD, [] {
      EXPECT_EQ(guest_regs.r[R_A0], 0xFFFFFFFDu);
      EXPECT_EQ(guest_regs.r[R_A1], BUF);
      EXPECT_EQ(guest_regs.r[R_A2], 5u);
      guest_regs.r[R_V0] = 5;
    });
    reg(R_A0) = STREAM;
    reg(R_A1) = BUF;
    reg(R_A2) = 5;
    call(STREAM_HOOK_WRITE);
    EXPECT_EQ(reg(R_V0), 5u);
    // The offset-valid bit goes on each write, append or not, since the hook does not track where
    // the write ends; the append bit 0x0100 stays.
    EXPECT_EQ(flags(), append ? 0x0100u : 0u);
    EXPECT_EQ(calls(LSEEK_R), append);
  }
}

TEST_F(StreamsTest, SeekHookTreatsOnlyMinusOneAsFailure) {
  // 0xFFFFFFFE is negative too, but it is stored as an offset and marked valid, unlike in the read
  // hook, where any negative value is a failure.
  const std::pair<u32, u32> CASES[] = {{0xFFFFFFFF, 0}, {0xFFFFFFFE, 0x1000}, {4096, 0x1000}};
  for (const auto& [result, flags_after] : CASES) {
    // Each case starts with the valid bit opposite to what it expects, so a hook that left the
    // flags alone would fail.
    psp_store_u16(STREAM + STREAM_RECORD_FLAGS, result == 0xFFFFFFFF ? 0x1000 : 0);
    psp_store_u32(STREAM + STREAM_RECORD_OFFSET, 7);
    fake_fn(LSEEK_R, [result = result] {
      EXPECT_EQ(guest_regs.r[R_A2], 300u);
      EXPECT_EQ(guest_regs.r[R_A3], 1u);
      guest_regs.r[R_V0] = result;
    });
    reg(R_A0) = STREAM;
    reg(R_A1) = 300;
    reg(R_A2) = 1;
    call(STREAM_HOOK_SEEK);
    EXPECT_EQ(reg(R_V0), result);
    EXPECT_EQ(flags(), flags_after);
    EXPECT_EQ(psp_load_u32(STREAM + STREAM_RECORD_OFFSET), result == 0xFFFFFFFF ? 7u : result);
  }
}

// The hook ends in a tail call, so close_r's value must come back unchanged, including an error
// code other than -1.
TEST_F(StreamsTest, CloseHookEndsInCloseR) {
  fake_fn(CLOSE_R, [] {
    EXPECT_EQ(guest_regs.r[R_A0], REC);
    EXPECT_EQ(guest_regs.r[R_A1], 0xFFFFFFFDu);
    guest_regs.r[R_V0] = 0x80010009;
  });
  reg(R_A0) = STREAM;
  call(STREAM_HOOK_CLOSE);
  EXPECT_EQ(reg(R_V0), 0x80010009u);
}

TEST_F(StreamsTest, GatherListFlush) {
  fake_fn(BUFFERED_WRITE, [] {
    EXPECT_EQ(guest_regs.r[R_A0], STREAM);
    EXPECT_EQ(guest_regs.r[R_A1], LIST);
    guest_regs.r[R_V0] = 0xFFFFFFFF;
  });
  // The count is at +4 and the byte total at +8. The total decides: when it reads 0 the buffered
  // write is skipped, but the count is still reset.
  psp_store_u32(LIST + 4, 3);  // segments but no bytes: nothing written
  reg(R_A0) = STREAM;
  reg(R_A1) = LIST;
  call(FLUSH_ENTRY);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(LIST + 4), 0u);
  EXPECT_EQ(calls(BUFFERED_WRITE), 0u);
  psp_store_u32(LIST + 4, 2);
  psp_store_u32(LIST + 8, 10);
  reg(R_A0) = STREAM;
  reg(R_A1) = LIST;
  call(FLUSH_ENTRY);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);  // a failed write still empties the list
  EXPECT_EQ(psp_load_u32(LIST + 4), 0u);
  EXPECT_EQ(psp_load_u32(LIST + 8), 0u);
}

TEST_F(StreamsTest, SprintfBuildsAStringStreamAndTerminates) {
  // Leaves the caller's stack words above sp, where sprintf expects the values that did not fit in
  // registers.
  const u32 caller_sp = STACK_TOP - 64;
  psp_store_u32(caller_sp, 0x70707070);  // the first stack-passed value
  fake_fn(VFPRINTF_R, [caller_sp] {
    const u32 s = guest_regs.r[R_A1];
    EXPECT_EQ(guest_regs.r[R_A0], REC);
    EXPECT_EQ(guest_regs.r[R_A2], 0x08A40000u);  // the format
    EXPECT_EQ(psp_load_u16(s + STREAM_RECORD_FLAGS), 0x0208u);
    EXPECT_EQ(psp_load_u16(s + STREAM_RECORD_FILE), 0xFFFFu);
    EXPECT_EQ(psp_load_u32(s + STREAM_RECORD_POS), BUF);
    EXPECT_EQ(psp_load_u32(s + STREAM_RECORD_BASE), BUF);
    EXPECT_EQ(psp_load_u32(s + STREAM_RECORD_WRITE_ROOM), 0x7FFFFFFFu);
    EXPECT_EQ(psp_load_u32(s + STREAM_RECORD_BUFFER_SIZE), 0x7FFFFFFFu);
    const u32 args = guest_regs.r[R_A3];
    EXPECT_EQ(psp_load_u32(guest_regs.r[R_SP]), args);  // the argument pointer at sp + 0
    // Six register values are saved at sp + 120 to sp + 140 of the 144-byte frame. The next word,
    // args + 24, is therefore sp + 144, the caller's own sp, so one pointer walks both kinds of
    // argument without a gap.
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u32(args + 4 * i), 0xA0 + i);
    EXPECT_EQ(psp_load_u32(args + 24), 0x70707070u);  // then the caller's stack
    psp_store_u8(BUF, 'h');
    psp_store_u8(BUF + 1, 'i');
    // The formatter reports its progress only through the stream position. sprintf must read it
    // back after the call to place the terminator, here at BUF + 2, over the 'X' stored below.
    psp_store_u32(s + STREAM_RECORD_POS, BUF + 2);
    guest_regs.r[R_V0] = 2;
  });
  psp_store_u8(BUF + 2, 'X');
  reg(R_SP) = caller_sp;
  reg(R_A0) = BUF;
  reg(R_A1) = 0x08A40000;
  // Relies on a2 to t3 having consecutive register numbers; they get 0xA0 to 0xA5.
  for (int r = R_A2; r <= R_T3; ++r) reg(r) = 0xA0 + static_cast<u32>(r - R_A2);
  call(SPRINTF);
  EXPECT_EQ(reg(R_V0), 2u);
  EXPECT_EQ(psp_load_u8(BUF + 2), 0u);
}

TEST_F(StreamsTest, VfprintfSetsUpTheStandardStreamsFirst) {
  psp_store_u32(REC + REENT_RECORD_STDIO_READY, 0);
  fake_fn(STDIO_SETUP, [] { EXPECT_EQ(guest_regs.r[R_A0], REC); });
  fake_fn(VFPRINTF_R, [this] {
    // One call already counted on entry proves that the set-up ran before the formatting. The
    // arguments have moved up one register to make way for the record.
    EXPECT_EQ(calls(STDIO_SETUP), 1u);
    EXPECT_EQ(guest_regs.r[R_A0], REC);
    EXPECT_EQ(guest_regs.r[R_A1], STREAM);
    EXPECT_EQ(guest_regs.r[R_A2], 0x08A40000u);
    EXPECT_EQ(guest_regs.r[R_A3], 0x08A50000u);
    guest_regs.r[R_V0] = 9;
  });
  reg(R_A0) = STREAM;
  reg(R_A1) = 0x08A40000;
  reg(R_A2) = 0x08A50000;
  call(VFPRINTF);
  EXPECT_EQ(reg(R_V0), 9u);
  // The fake set-up does not mark the record ready, so the test does it by hand; the second print
  // must then leave the count at 1.
  psp_store_u32(REC + REENT_RECORD_STDIO_READY, 1);
  reg(R_A0) = STREAM;
  reg(R_A1) = 0x08A40000;
  reg(R_A2) = 0x08A50000;
  call(VFPRINTF);
  EXPECT_EQ(calls(STDIO_SETUP), 1u);
}

TEST_F(StreamsTest, VfprintfUnbufferedPrintsThroughABufferedCopy) {
  struct Case {
    u32 printed, flush_result, expected;
    bool error;
  };
  // Printing 10 characters counts only if the flush succeeds too: a failed flush turns the 10 into
  // -1. A failed print gives -1 at once, without flushing.
  const Case CASES[] = {{10, 0, 10, false}, {10, 0xFFFFFFFF, 0xFFFFFFFF, true}, {0xFFFFFFFF, 0, 0xFFFFFFFF, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.printed);
    psp_store_u16(STREAM + STREAM_RECORD_FLAGS, 0x000A);
    psp_store_u32(STREAM + STREAM_RECORD_COOKIE, 0xC00C1E);
    psp_store_u32(STREAM + STREAM_RECORD_WRITE_HOOK, 0x0880ea08);
    fake_fn(VFPRINTF_R, [&] {
      // vfprintf itself runs for real, so a1 here is the temporary record on the stack, not
      // STREAM. Its flags are 0x000A without the unbuffered bit, 0x0008, and its buffer starts
      // right behind the 92-byte record. The copied cookie and hook keep the output going to the
      // original's destination.
      const u32 t = guest_regs.r[R_A1];
      EXPECT_EQ(psp_load_u16(t + STREAM_RECORD_FLAGS), 0x0008u);
      EXPECT_EQ(psp_load_u16(t + STREAM_RECORD_FILE), 0xFFFDu);
      EXPECT_EQ(psp_load_u32(t + STREAM_RECORD_POS), t + 92);
      EXPECT_EQ(psp_load_u32(t + STREAM_RECORD_BASE), t + 92);
      EXPECT_EQ(psp_load_u32(t + STREAM_RECORD_WRITE_ROOM), 1024u);
      EXPECT_EQ(psp_load_u32(t + STREAM_RECORD_BUFFER_SIZE), 1024u);
      EXPECT_EQ(psp_load_u32(t + STREAM_RECORD_LINE_SIZE), 0u);
      EXPECT_EQ(psp_load_u32(t + STREAM_RECORD_COOKIE), 0xC00C1Eu);
      EXPECT_EQ(psp_load_u32(t + STREAM_RECORD_WRITE_HOOK), 0x0880ea08u);
      guest_regs.r[R_V0] = c.printed;
    });
    fake_fn(FFLUSH, [&] {
      if (c.error) {
        // The error bit 0x0040 is set on the copy only. Finding 0x004A in STREAM afterwards shows
        // that it was carried over before the frame was given up.
        psp_store_u16(guest_regs.r[R_A0] + STREAM_RECORD_FLAGS, 0x0048);
      }
      guest_regs.r[R_V0] = c.flush_result;
    });
    reg(R_A0) = STREAM;
    reg(R_A1) = 0x08A40000;
    reg(R_A2) = 0x08A50000;
    call(VFPRINTF_UNBUFFERED);
    EXPECT_EQ(reg(R_V0), c.expected);
    EXPECT_EQ(flags(), c.error ? 0x004Au : 0x000Au);
    EXPECT_EQ(calls(FFLUSH), c.printed == 0xFFFFFFFF ? 0u : 1u);  // not after a failed print
  }
}

TEST_F(StreamsTest, WriteSetup) {
  struct Case {
    u32 flags, pushback, buffer;
    u32 result, flags_after, write_left, line_size;
    bool freed, made;
  };
  // Push-back storage inside the record itself, which must never be handed to free_r.
  constexpr u32 INLINE = STREAM + STREAM_RECORD_OWN_PUSHBACK;
  // Leaving read mode drops 0x0004 and the read-state bit 0x0020 and adds the write bit: 0x0034
  // becomes 0x0018. Without the read-write bit 0x0010 the change is refused. The line-buffered
  // case stores the negated size, 0 - 1024 = 0xFFFFFC00, as its line size. Values of 0x55 and 0x66
  // in the table mean that the field was not written.
  const Case CASES[] = {
      {0x0004, 0, BUF, 0xFFFFFFFF, 0x0004, 0x55, 0x66, false, false},  // read only: unchanged
      {0x0034, BUF + 2048, BUF, 0, 0x0018, 1024, 0x66, true, false},   // read-write in read mode
      {0x0014, INLINE, BUF, 0, 0x0018, 1024, 0x66, false, false},      // inline push-back not freed
      {0x0009, 0, BUF, 0, 0x0009, 0, 0xFFFFFC00, false, false},        // line-buffered
      {0x000A, 0, BUF, 0, 0x000A, 0, 0x66, false, false},              // unbuffered
      {0x0008, 0, 0, 0, 0x0008, 1024, 0x66, false, true},              // buffer made first
  };
  fake_fn(FREE_R, [] { EXPECT_EQ(guest_regs.r[R_A1], BUF + 2048); });
  // Supplies only the base; the size of 1024 is already in the record, and the room is taken from
  // it.
  fake_fn(MAKE_BUFFER, [] { psp_store_u32(STREAM + STREAM_RECORD_BASE, BUF); });
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags);
    psp_store_u16(STREAM + STREAM_RECORD_FLAGS, c.flags);
    psp_store_u32(STREAM + STREAM_RECORD_PUSHBACK, c.pushback);
    psp_store_u32(STREAM + STREAM_RECORD_BASE, c.buffer);
    psp_store_u32(STREAM + STREAM_RECORD_BUFFER_SIZE, 1024);
    psp_store_u32(STREAM + STREAM_RECORD_READ_LEFT, 0x44);
    psp_store_u32(STREAM + STREAM_RECORD_POS, BUF + 17);
    psp_store_u32(STREAM + STREAM_RECORD_WRITE_ROOM, 0x55);
    psp_store_u32(STREAM + STREAM_RECORD_LINE_SIZE, 0x66);
    // The two fakes are installed once for the whole loop, so each case compares the growth of the
    // counts, not the totals.
    const u32 freed_before = calls(FREE_R);
    const u32 made_before = calls(MAKE_BUFFER);
    reg(R_A0) = STREAM;
    call(STREAM_WRITE_SETUP);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(flags(), c.flags_after);
    EXPECT_EQ(psp_load_u32(STREAM + STREAM_RECORD_WRITE_ROOM), c.write_left);
    EXPECT_EQ(psp_load_u32(STREAM + STREAM_RECORD_LINE_SIZE), c.line_size);
    EXPECT_EQ(calls(FREE_R) - freed_before, c.freed ? 1u : 0u);
    EXPECT_EQ(calls(MAKE_BUFFER) - made_before, c.made ? 1u : 0u);
    // Only the two cases that really leave read mode reset these fields: the position goes from
    // BUF + 17 back to the base and the unread count is dropped.
    if (c.flags & 0x0004 && c.result == 0) {
      EXPECT_EQ(psp_load_u32(STREAM + STREAM_RECORD_PUSHBACK), 0u);
      EXPECT_EQ(psp_load_u32(STREAM + STREAM_RECORD_READ_LEFT), 0u);
      EXPECT_EQ(psp_load_u32(STREAM + STREAM_RECORD_POS), BUF);
    }
  }
}

TEST_F(StreamsTest, WriteRCopiesTheErrorWordOnlyForMinusOne) {
  // Each row is the result, the error word left by the call, and the record's error word
  // afterwards. A result of -1 with no error code keeps the old 0x77, and so does a successful
  // write of 3 bytes that leaves 5 behind.
  const std::tuple<u32, u32, u32> CASES[] = {{0xFFFFFFFF, 5, 5}, {0xFFFFFFFF, 0, 0x77}, {3, 5, 0x77}};
  for (const auto& [result, error, errno_after] : CASES) {
    // The record's error word is its first word, so REC is used without an offset.
    psp_store_u32(REC, 0x77);
    psp_store_u32(LOW_LEVEL_ERRNO, 0x99);  // a stale error from before is cleared for the call
    fake_fn(WRITE_FD, [result = result, error = error] {
      EXPECT_EQ(psp_load_u32(LOW_LEVEL_ERRNO), 0u);
      EXPECT_EQ(guest_regs.r[R_A0], 2u);
      EXPECT_EQ(guest_regs.r[R_A1], BUF);
      EXPECT_EQ(guest_regs.r[R_A2], 3u);
      psp_store_u32(LOW_LEVEL_ERRNO, error);
      guest_regs.r[R_V0] = result;
    });
    reg(R_A0) = REC;
    reg(R_A1) = 2;
    reg(R_A2) = BUF;
    reg(R_A3) = 3;
    call(WRITE_R);
    EXPECT_EQ(reg(R_V0), result);
    EXPECT_EQ(psp_load_u32(REC), errno_after);
  }
}

}  // namespace
