// A stream's first buffer: unbuffered streams, terminals (every file with this system's
// low-level routines), no file, and an exhausted heap.
#include "game/eboot/runtime_library/reent_record.h"
#include "game/eboot/runtime_library/rtl_test_fixture.h"

namespace {

namespace eb = game::eboot;

constexpr u32 STREAM_MAKE_BUFFER = 0x0880b50c;
constexpr u32 RECORD = 0x08A50000;
constexpr u32 CONTEXT = 0x08A60000;
constexpr u32 STREAM = 0x08A70000;

// Runs stream_make_buffer against the real heap routines, with the caller's record reached through
// k0 and CONTEXT + 4.
class StreamBufferTest : public rtl_test::RtlTest {
 protected:
  void SetUp() override {
    RtlTest::SetUp();
    use_heap();
    reg(R_K0) = CONTEXT;
    psp_store_u32(CONTEXT + 4, RECORD);
  }
  // The seek hook is the default one, so when seek optimisation is refused the cause is the file
  // and not the hook.
  void make(u32 flags, u32 file) {
    psp_store_u16(STREAM + STREAM_RECORD_FLAGS, flags);
    psp_store_u16(STREAM + STREAM_RECORD_FILE, file);
    psp_store_u32(STREAM + STREAM_RECORD_SEEK_HOOK, STREAM_HOOK_SEEK);
    reg(R_A0) = STREAM;
    call(STREAM_MAKE_BUFFER);
  }
  static u32 flags() { return psp_load_u16(STREAM + STREAM_RECORD_FLAGS); }
};

TEST_F(StreamBufferTest, UnbufferedStreamsUseTheOneByteBuffer) {
  make(0x000A, 2);
  // The one-byte buffer is a byte inside the stream record itself, at offset 67.
  EXPECT_EQ(psp_load_u32(STREAM + STREAM_RECORD_BASE), STREAM + 67);
  EXPECT_EQ(psp_load_u32(STREAM + STREAM_RECORD_POS), STREAM + 67);
  EXPECT_EQ(psp_load_u32(STREAM + STREAM_RECORD_BUFFER_SIZE), 1u);
  EXPECT_EQ(flags(), 0x000Au);
  EXPECT_EQ(calls(0x0880e430), 0u);  // no heap
}

TEST_F(StreamBufferTest, FilesAreTerminalsAndGetALineBufferedHeapBuffer) {
  make(0x0008, 1);
  // To the write flag 0x0008 are added 0x0800 (no seek optimisation, as it is not a regular file),
  // 0x0080 (heap buffer) and 0x0001 (line buffered, after isatty).
  EXPECT_EQ(flags(), 0x0008u | 0x0800u | 0x0080u | 0x0001u);
  const u32 base = psp_load_u32(STREAM + STREAM_RECORD_BASE);
  EXPECT_NE(base, 0u);
  EXPECT_EQ(psp_load_u32(STREAM + STREAM_RECORD_POS), base);
  EXPECT_EQ(psp_load_u32(STREAM + STREAM_RECORD_BUFFER_SIZE), 1024u);
  EXPECT_GE((psp_load_u32(base - 4) & ~3u) - 4, 1024u);
  EXPECT_EQ(psp_load_u32(RECORD + REENT_RECORD_CLEANUP), 0x0880a8c8u);
}

TEST_F(StreamBufferTest, NoFileMeansNoSeekOptimisationAndNoLineBuffering) {
  // The file number is sign-extended from 16 bits, so 0xFFFF is -1: fstat is skipped and isatty is
  // not asked.
  make(0x0008, 0xFFFF);
  EXPECT_EQ(flags(), 0x0008u | 0x0800u | 0x0080u);
}

TEST_F(StreamBufferTest, AnExhaustedHeapMakesTheStreamUnbuffered) {
  heap_break_limit = BREAK_START;
  make(0x0008, 1);
  // 0x0800 is set before the allocation and so remains; the failure adds 0x0002 and returns before
  // the line-buffered check.
  EXPECT_EQ(flags(), 0x0008u | 0x0800u | 0x0002u);
  EXPECT_EQ(psp_load_u32(STREAM + STREAM_RECORD_BASE), STREAM + 67);
  EXPECT_EQ(psp_load_u32(STREAM + STREAM_RECORD_BUFFER_SIZE), 1u);
  // The clean-up hook is stored only once a heap buffer has been obtained.
  EXPECT_EQ(psp_load_u32(RECORD + REENT_RECORD_CLEANUP), 0u);
}

}  // namespace
