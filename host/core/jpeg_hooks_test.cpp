// The JPEG runtime routines: streams collected from guest memory in pieces, decoded, read a row
// at a time into guest memory and released; bytes outside guest memory and failed decodes.
#include <gtest/gtest.h>

#include "host/core/game_hooks.h"
#include "host/core/guest_memory.h"
#include "host/platform/jpeg_test_encode.h"

namespace {

constexpr u32 KEY = 0x09F00000;
constexpr u32 DATA = 0x08A00000;
constexpr u32 ROW = 0x08B00000;

class JpegHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(psp_mem_init(), 0);
    jpeg_stream_reset();
  }
  void TearDown() override { jpeg_stream_reset(); }
  u32 put(const std::vector<std::uint8_t>& bytes) {
    EXPECT_EQ(psp_mem_write(DATA, bytes.data(), bytes.size()), 0);
    return static_cast<u32>(bytes.size());
  }
};

TEST_F(JpegHooksTest, PiecesDecodeToRowsInGuestMemory) {
  const auto bytes = platform::jpeg_test_encode(11, 4, 3, [](std::uint32_t x, std::uint32_t y, int c) {
    return static_cast<std::uint8_t>(c == 0 ? 100 + 4 * x : c == 1 ? 100 + 5 * y : 128);
  });
  const u32 size = put(bytes);
  const u32 half = size / 2;
  EXPECT_EQ(jpeg_stream_append(KEY, DATA, half), JPEG_STREAM_OK);
  EXPECT_EQ(jpeg_stream_decode(KEY), JPEG_STREAM_TRUNCATED);
  EXPECT_EQ(jpeg_stream_info(KEY, JPEG_INFO_WIDTH), 0u) << "nothing known before a decode ends";
  EXPECT_EQ(jpeg_stream_append(KEY, DATA + half, size - half), JPEG_STREAM_OK);
  EXPECT_EQ(jpeg_stream_append(KEY, DATA, 0), JPEG_STREAM_OK);
  EXPECT_EQ(jpeg_stream_decode(KEY), JPEG_STREAM_OK);
  const std::pair<u32, u32> info[] = {{JPEG_INFO_WIDTH, 11},       {JPEG_INFO_HEIGHT, 4},
                                      {JPEG_INFO_COMPONENTS, 3},   {JPEG_INFO_SOURCE_SPACE, 3},
                                      {JPEG_INFO_OUTPUT_SPACE, 2}, {JPEG_INFO_UNREAD, 0},
                                      {JPEG_INFO_FAILED, 0},       {99, 0}};
  for (const auto& [what, want] : info) EXPECT_EQ(jpeg_stream_info(KEY, what), want) << what;
  psp_store_u8(ROW + 33, 0xEE);
  EXPECT_EQ(jpeg_stream_copy_row(KEY, 3, ROW), 1u);
  EXPECT_NEAR(static_cast<int>(psp_load_u8(ROW + 3 * 10)), 140, 6);
  EXPECT_NEAR(static_cast<int>(psp_load_u8(ROW + 3 * 10 + 1)), 115, 6);
  EXPECT_EQ(psp_load_u8(ROW + 33), 0xEEu) << "one row is 33 bytes";
  EXPECT_EQ(jpeg_stream_copy_row(KEY, 4, ROW), 0u);
  EXPECT_EQ(jpeg_stream_copy_row(KEY, 0, 0x00000010), 0u) << "not guest memory";
  EXPECT_EQ(jpeg_stream_copy_row(KEY + 4, 0, ROW), 0u) << "unknown key";
  EXPECT_EQ(jpeg_stream_count(), 1u);
  jpeg_stream_release(KEY);
  EXPECT_EQ(jpeg_stream_count(), 0u);
  EXPECT_EQ(jpeg_stream_info(KEY, JPEG_INFO_WIDTH), 0u);
}

TEST_F(JpegHooksTest, BadBytesAndStreams) {
  EXPECT_EQ(jpeg_stream_append(KEY, 0x00000010, 16), JPEG_STREAM_NO_DATA);
  EXPECT_EQ(jpeg_stream_append(KEY, DATA, JPEG_STREAM_MAX_BYTES + 1), JPEG_STREAM_NO_DATA);
  auto bytes = platform::jpeg_test_encode(16, 64, 1, [](std::uint32_t x, std::uint32_t y, int) {
    return static_cast<std::uint8_t>(x * y);
  });
  bytes[0] = 0;
  EXPECT_EQ(jpeg_stream_append(KEY, DATA, put(bytes)), JPEG_STREAM_OK);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(jpeg_stream_decode(KEY), JPEG_STREAM_BAD_HEADER);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("skql: JPEG image not decoded: Not a JPEG file"),
            std::string::npos);
  EXPECT_EQ(jpeg_stream_info(KEY, JPEG_INFO_WIDTH), 0u);
  EXPECT_EQ(jpeg_stream_copy_row(KEY, 0, ROW), 0u);
  // Failed data: the sizes are known, the failure is reported.
  bytes[0] = 0xFF;
  std::vector<std::uint8_t> twice(bytes.begin(), bytes.end() - 200);
  twice.insert(twice.end(), bytes.begin(), bytes.end());
  EXPECT_EQ(jpeg_stream_append(KEY + 4, DATA, put(twice)), JPEG_STREAM_OK);
  EXPECT_EQ(jpeg_stream_decode(KEY + 4), JPEG_STREAM_BAD_DATA);
  EXPECT_EQ(jpeg_stream_info(KEY + 4, JPEG_INFO_WIDTH), 16u);
  EXPECT_EQ(jpeg_stream_info(KEY + 4, JPEG_INFO_FAILED), 1u);
  EXPECT_EQ(jpeg_stream_count(), 2u);
  jpeg_stream_reset();
  EXPECT_EQ(jpeg_stream_count(), 0u);
}

}  // namespace
