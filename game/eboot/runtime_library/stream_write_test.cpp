// Gathered writes into streams of every buffering mode, with the write hook faked and the
// library's own flush, memchr, memmove and heap underneath.
#include <string>

#include "game/eboot/runtime_library/reent_record.h"
#include "game/eboot/runtime_library/rtl_test_fixture.h"

namespace {

namespace eb = game::eboot;
using rtl_test::DATA;

// Guest addresses: the first three are entry points, the rest memory these tests lay out. The
// vector header at VECTOR is three words long, so it ends below SEGMENTS, 16 bytes further on.
constexpr u32 WRITE_VECTORED = 0x0880adc4;
constexpr u32 WRITE_SETUP = 0x08811b3c;
constexpr u32 MALLOC_REENT = 0x0880b70c;
constexpr u32 GLOBAL = 0x08A40000;
constexpr u32 STREAM = 0x08A70000;
constexpr u32 BUFFER = 0x08A71000;
constexpr u32 VECTOR = 0x08A72000;
constexpr u32 SEGMENTS = 0x08A72010;
constexpr u32 HOOK = 0x08A80100;

class StreamWriteTest : public rtl_test::RtlTest {
 protected:
  std::vector<std::string> writes;  // what the hook received, call by call
  u32 hook_limit = 0xFFFFFFFF;      // the most bytes the hook takes per call (0: fails)
  void SetUp() override {
    RtlTest::SetUp();
    psp_store_u32(GLOBAL_REENT, GLOBAL);
    psp_store_u32(GLOBAL + REENT_RECORD_STDIO_READY, 1);
    // The bytes are copied out during the call, because the library reuses the buffer once the
    // hook returns. The count taken goes back in v0, so a limit of 0 reports 0 bytes, not a
    // negative number.
    fake_fn(HOOK, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], STREAM);
      const u32 n = std::min(guest_regs.r[R_A2], hook_limit);
      std::string bytes;
      for (u32 i = 0; i < n; ++i) bytes.push_back(static_cast<char>(psp_load_u8(guest_regs.r[R_A1] + i)));
      writes.push_back(bytes);
      guest_regs.r[R_V0] = n;
    });
  }
  // Flag bits 0x0001 (line-buffered) and 0x0002 (unbuffered) force the write room to 0, as the
  // real set-up does. Otherwise the room is what the buffer has left: size 1024 with 10 buffered
  // gives 1014. Only the position moves for buffered bytes; their contents are the caller's
  // business.
  void stream(u32 flags, u32 size, u32 buffered = 0, u32 base = BUFFER) {
    psp_store_u16(STREAM + STREAM_RECORD_FLAGS, flags);
    psp_store_u32(STREAM + STREAM_RECORD_BASE, base);
    psp_store_u32(STREAM + STREAM_RECORD_POS, base + buffered);
    psp_store_u32(STREAM + STREAM_RECORD_BUFFER_SIZE, size);
    const bool whole = (flags & 0x0003) == 0;
    psp_store_u32(STREAM + STREAM_RECORD_WRITE_ROOM, whole ? size - buffered : 0);
    psp_store_u32(STREAM + STREAM_RECORD_COOKIE, STREAM);
    psp_store_u32(STREAM + STREAM_RECORD_WRITE_HOOK, HOOK);
  }
  // Each segment entry is 8 bytes, address then length, and the header's third word must equal the
  // sum of the lengths. Texts lie one byte apart for their terminators, which are not counted.
  // Returns v0: 0, or 0xFFFFFFFF on failure.
  u32 write(const std::vector<std::string>& segments) {
    u32 total = 0, text = DATA;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      put_text(text, segments[i].c_str());
      psp_store_u32(SEGMENTS + 8 * static_cast<u32>(i), text);
      psp_store_u32(SEGMENTS + 8 * static_cast<u32>(i) + 4, static_cast<u32>(segments[i].size()));
      text += static_cast<u32>(segments[i].size()) + 1;
      total += static_cast<u32>(segments[i].size());
    }
    psp_store_u32(VECTOR, SEGMENTS);
    psp_store_u32(VECTOR + 4, static_cast<u32>(segments.size()));
    psp_store_u32(VECTOR + 8, total);
    reg(R_A0) = STREAM;
    reg(R_A1) = VECTOR;
    call(WRITE_VECTORED);
    return reg(R_V0);
  }
  // Reads the base from the record each time, since growing a heap buffer may move it.
  static std::string buffered() {
    std::string out;
    const u32 base = psp_load_u32(STREAM + STREAM_RECORD_BASE);
    for (u32 p = base; p < psp_load_u32(STREAM + STREAM_RECORD_POS); ++p) out.push_back(static_cast<char>(psp_load_u8(p)));
    return out;
  }
};

TEST_F(StreamWriteTest, NothingToWriteTouchesNothing) {
  stream(0x0000, 0, 0, 0);  // not even set up for writing
  EXPECT_EQ(write({}), 0u);
  EXPECT_EQ(calls(WRITE_SETUP), 0u);
  EXPECT_TRUE(writes.empty());
}

// Flags 0x0004 lack the write bit 0x0008, so the set-up is consulted; its -1 becomes the result.
TEST_F(StreamWriteTest, SetUpIsAskedForAndItsRefusalFails) {
  fake_fn(WRITE_SETUP, [] { guest_regs.r[R_V0] = 0xFFFFFFFF; });
  stream(0x0004, 0, 0, 0);
  EXPECT_EQ(write({"abc"}), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u16(STREAM + STREAM_RECORD_FLAGS), 0x0004u);  // no error flag here
}

TEST_F(StreamWriteTest, UnbufferedWritesInPiecesOfAtMost1024) {
  stream(0x000A, 1);
  const std::string big(2500, 'x');
  // The empty segment causes no hook call, 2500 splits into 1024 + 1024 + 452, and "yz" gets its
  // own call because segments are not joined.
  EXPECT_EQ(write({"", big, "yz"}), 0u);
  ASSERT_EQ(writes.size(), 4u);
  EXPECT_EQ(writes[0].size(), 1024u);
  EXPECT_EQ(writes[1].size(), 1024u);
  EXPECT_EQ(writes[2].size(), 452u);
  EXPECT_EQ(writes[3], "yz");
  // A hook that takes nothing counts as a failure and adds the error bit: 0x000A | 0x0040 =
  // 0x004A.
  hook_limit = 0;
  EXPECT_EQ(write({"q"}), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u16(STREAM + STREAM_RECORD_FLAGS), 0x004Au);
}

TEST_F(StreamWriteTest, FullyBufferedBypassesTheBufferForWholeBuffers) {
  stream(0x0008, 1024);
  // With an empty buffer, two whole 1024-byte pieces go straight out; the last 952 bytes are less
  // than a buffer and stay, leaving room for 72.
  EXPECT_EQ(write({std::string(3000, 'a')}), 0u);
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].size(), 1024u);
  EXPECT_EQ(writes[1].size(), 1024u);
  EXPECT_EQ(buffered().size(), 952u);
  EXPECT_EQ(psp_load_u32(STREAM + STREAM_RECORD_WRITE_ROOM), 1024u - 952u);
  // 10 buffered, 2,000 more: 1,014 fill the buffer, which is flushed; the rest continues.
  writes.clear();
  stream(0x0008, 1024, 10);
  EXPECT_EQ(write({std::string(2000, 'b')}), 0u);
  ASSERT_GE(writes.size(), 1u);
  EXPECT_EQ(writes[0].size(), 1024u);
  // The first 10 bytes are whatever the buffer already held, so only the part after them is
  // compared. Of the 2000 new bytes, 2000 - 1014 = 986 remain, too few for another whole buffer.
  EXPECT_EQ(writes[0].substr(10), std::string(1014, 'b'));
  EXPECT_EQ(buffered(), std::string(986, 'b'));
}

TEST_F(StreamWriteTest, LineBufferedFlushesAfterEachNewline) {
  stream(0x0009, 1024);
  EXPECT_EQ(write({"ab\ncd"}), 0u);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0], "ab\n");
  EXPECT_EQ(buffered(), "cd");
  writes.clear();
  // The stream is not reset, so the waiting "cd" leads the first line, which is gathered across
  // two segments up to its newline.
  EXPECT_EQ(write({"ef", "g\nh", "\n"}), 0u);
  EXPECT_EQ(writes, (std::vector<std::string>{"cdefg\n", "h\n"}));
  EXPECT_EQ(buffered(), "");
}

TEST_F(StreamWriteTest, StringStreamsDropWhatDoesNotFitOrGrowAHeapBuffer) {
  stream(0x0208, 64);
  // The room, not the size of 64, sets the limit: 5 of 12 bytes are stored and 7 dropped, yet the
  // result is still 0.
  psp_store_u32(STREAM + STREAM_RECORD_WRITE_ROOM, 5);
  EXPECT_EQ(write({"hello world!"}), 0u);
  EXPECT_EQ(buffered(), "hello");
  EXPECT_EQ(psp_load_u32(STREAM + STREAM_RECORD_WRITE_ROOM), 0u);
  EXPECT_TRUE(writes.empty());
  // A heap buffer grows to exactly what the step needs.
  use_heap();
  reg(R_A0) = GLOBAL;
  reg(R_A1) = 8;
  call(MALLOC_REENT);
  const u32 heap_buffer = reg(R_V0);
  // Bit 0x0080 is what lets this string stream grow. It holds 3 of 8 bytes, and 12 more do not fit
  // in the room of 5, so the size becomes 3 + 12 = 15 with no room left over.
  stream(0x0288, 8, 3, heap_buffer);
  put_text(heap_buffer, "abc");
  psp_store_u32(STREAM + STREAM_RECORD_WRITE_ROOM, 5);
  EXPECT_EQ(write({"0123456789AB"}), 0u);
  EXPECT_EQ(buffered(), "abc0123456789AB");
  EXPECT_EQ(psp_load_u32(STREAM + STREAM_RECORD_BUFFER_SIZE), 15u);
  EXPECT_EQ(psp_load_u32(STREAM + STREAM_RECORD_WRITE_ROOM), 0u);
  // The formatter's string set-up (room 0x7FFFFFFF) takes everything.
  stream(0x0208, 0x7FFFFFFF);
  psp_store_u32(STREAM + STREAM_RECORD_WRITE_ROOM, 0x7FFFFFFF);
  EXPECT_EQ(write({"x", "yz"}), 0u);
  EXPECT_EQ(buffered(), "xyz");
  EXPECT_EQ(psp_load_u32(STREAM + STREAM_RECORD_WRITE_ROOM), 0x7FFFFFFCu);
}

}  // namespace
