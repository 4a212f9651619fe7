// The inflater runtime routines: streams kept by key that read and write guest memory, a second
// open in place of a stream never closed, restarts, unknown keys and buffers outside guest memory.
#include <gtest/gtest.h>

#include <vector>

#include <zlib.h>

#include "host/core/game_hooks.h"
#include "host/core/guest_memory.h"

namespace {

constexpr u32 KEY = 0x09AA8CE0;
constexpr u32 IN = 0x08A00000;
constexpr u32 OUT = 0x08B00000;

class InflateHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(psp_mem_init(), 0);
    inflate_stream_reset();
  }
  void TearDown() override { inflate_stream_reset(); }
  // Compresses 0, 1, 2, ... (n bytes) into guest memory at IN; answers the packed size.
  u32 put_packed(u32 n) {
    std::vector<std::uint8_t> plain(n);
    for (u32 i = 0; i < n; ++i) plain[i] = static_cast<std::uint8_t>(i);
    uLongf size = compressBound(n);
    std::vector<std::uint8_t> packed(size);
    EXPECT_EQ(compress(packed.data(), &size, plain.data(), n), Z_OK);
    EXPECT_EQ(psp_mem_write(IN, packed.data(), size), 0);
    return static_cast<u32>(size);
  }
};

TEST_F(InflateHooksTest, StepsReadAndWriteGuestMemory) {
  const u32 packed = put_packed(300);
  ASSERT_EQ(inflate_stream_open(KEY), INFLATE_STREAM_OK);
  inflate_progress p{};
  // 100 bytes of room: the step stops with the output full.
  EXPECT_EQ(inflate_stream_step(KEY, IN, packed, OUT, 100, 1, &p), INFLATE_STREAM_OK);
  EXPECT_EQ(p.produced, 100u);
  EXPECT_LE(p.consumed, packed);
  for (u32 i = 0; i < 100; ++i) ASSERT_EQ(psp_load_u8(OUT + i), i) << i;
  const u32 rest = packed - p.consumed;
  EXPECT_EQ(inflate_stream_step(KEY, IN + p.consumed, rest, OUT + 100, 400, 1, &p), INFLATE_STREAM_END);
  EXPECT_EQ(p.produced, 200u);
  EXPECT_EQ(p.consumed, rest);
  EXPECT_EQ(psp_load_u8(OUT + 299), 299u & 0xFF);
  EXPECT_EQ(psp_load_u8(OUT + 300), 0u) << "nothing past the stream's end";
  // Started over, the same stream decodes the data again.
  EXPECT_EQ(inflate_stream_restart(KEY), INFLATE_STREAM_OK);
  EXPECT_EQ(inflate_stream_step(KEY, IN, packed, OUT + 1000, 300, 1, &p), INFLATE_STREAM_END);
  EXPECT_EQ(psp_load_u8(OUT + 1000 + 150), 150u);
  inflate_stream_close(KEY);
  EXPECT_EQ(inflate_stream_count(), 0u);
}

TEST_F(InflateHooksTest, ASecondOpenReplacesTheStream) {
  const u32 packed = put_packed(50);
  ASSERT_EQ(inflate_stream_open(KEY), INFLATE_STREAM_OK);
  inflate_progress p{};
  EXPECT_EQ(inflate_stream_step(KEY, IN, 10, OUT, 50, 1, &p), INFLATE_STREAM_OK);
  ASSERT_EQ(inflate_stream_open(KEY), INFLATE_STREAM_OK);
  EXPECT_EQ(inflate_stream_count(), 1u);
  // The new stream starts at the data's first byte again.
  EXPECT_EQ(inflate_stream_step(KEY, IN, packed, OUT + 100, 50, 1, &p), INFLATE_STREAM_END);
  EXPECT_EQ(psp_load_u8(OUT + 100 + 49), 49u);
}

TEST_F(InflateHooksTest, UnknownKeysAndBuffersOutsideGuestMemory) {
  inflate_progress p{7, 7};
  EXPECT_EQ(inflate_stream_step(KEY, IN, 4, OUT, 4, 1, &p), INFLATE_STREAM_ERROR);
  EXPECT_EQ(p.consumed + p.produced, 0u);
  EXPECT_EQ(inflate_stream_restart(KEY), INFLATE_STREAM_ERROR);
  inflate_stream_close(KEY);
  ASSERT_EQ(inflate_stream_open(KEY), INFLATE_STREAM_OK);
  EXPECT_EQ(inflate_stream_step(KEY, 0x00000010, 4, OUT, 4, 1, &p), INFLATE_STREAM_ERROR);
  EXPECT_EQ(inflate_stream_step(KEY, IN, 4, 0xFFFFFFF0, 64, 1, &p), INFLATE_STREAM_ERROR);
  // No input at all: the library's answer, no progress.
  EXPECT_EQ(inflate_stream_step(KEY, 0, 0, OUT, 4, 1, &p), INFLATE_BUF_ERROR);
  EXPECT_EQ(inflate_stream_count(), 1u);
}

}  // namespace
