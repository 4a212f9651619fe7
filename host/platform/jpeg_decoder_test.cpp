// The JPEG decoder: colour and greyscale images (baseline and progressive, sides that are not
// whole blocks), damaged, truncated and oversized streams, and the bytes after the image.
#include "host/platform/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "host/platform/jpeg_test_encode.h"

namespace {

using platform::jpeg_decode;
using platform::jpeg_image;
using platform::jpeg_status;
using platform::jpeg_test_encode;

// A smooth pattern, so that decoded samples stay within a few steps of it.
std::uint8_t pattern(std::uint32_t x, std::uint32_t y, int c) {
  return static_cast<std::uint8_t>(40 + 5 * x + 3 * y + 60 * static_cast<std::uint32_t>(c));
}

TEST(JpegDecoder, DecodesColourAndGreyImages) {
  struct Case {
    std::uint32_t width, height;
    int components;
    bool progressive;
    std::uint32_t source_space, output_space;
  };
  const Case cases[] = {{13, 9, 3, false, 3, 2}, {8, 8, 3, true, 3, 2}, {10, 5, 1, false, 1, 1},
                        {1, 1, 3, false, 3, 2},  {17, 3, 1, true, 1, 1}};
  for (const Case& c : cases) {
    const auto bytes = jpeg_test_encode(c.width, c.height, c.components, pattern, c.progressive);
    jpeg_image image;
    std::string reason = "left over";
    ASSERT_EQ(jpeg_decode(bytes.data(), bytes.size(), image, reason), jpeg_status::ok) << reason;
    EXPECT_EQ(reason, "");
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_EQ(image.components, static_cast<std::uint32_t>(c.components));
    EXPECT_EQ(image.source_space, c.source_space);
    EXPECT_EQ(image.output_space, c.output_space);
    EXPECT_EQ(image.rows, c.height);
    EXPECT_EQ(image.unread, 0u);
    ASSERT_EQ(image.samples.size(), std::size_t{c.width} * c.height * static_cast<std::size_t>(c.components));
    int worst = 0;
    for (std::uint32_t y = 0; y < c.height; ++y) {
      for (std::uint32_t x = 0; x < c.width; ++x) {
        for (int k = 0; k < c.components; ++k) {
          const int got = image.samples[(y * c.width + x) * static_cast<std::uint32_t>(c.components) + static_cast<std::uint32_t>(k)];
          worst = std::max(worst, std::abs(got - pattern(x, y, k)));
        }
      }
    }
    EXPECT_LE(worst, 8) << c.width << "x" << c.height;
  }
}

TEST(JpegDecoder, BytesAfterTheImageAreLeftUnread) {
  auto bytes = jpeg_test_encode(16, 16, 3, pattern);
  bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
  jpeg_image image;
  std::string reason;
  ASSERT_EQ(jpeg_decode(bytes.data(), bytes.size(), image, reason), jpeg_status::ok);
  EXPECT_EQ(image.unread, 5u);
}

TEST(JpegDecoder, FailuresSayWhy) {
  const auto good = jpeg_test_encode(24, 16, 3, pattern);
  auto not_jpeg = good;
  not_jpeg[0] = 0x12;
  auto huge = good;  // the frame header claims 32767 x 32767
  for (std::size_t i = 0; i + 8 < huge.size(); ++i) {
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
      huge[i + 5] = huge[i + 7] = 0x7F;
      huge[i + 6] = huge[i + 8] = 0xFF;
      break;
    }
  }
  struct Case {
    std::vector<std::uint8_t> bytes;
    jpeg_status want;
    std::uint32_t width;
  };
  const Case cases[] = {
      {not_jpeg, jpeg_status::bad_header, 0},
      {{}, jpeg_status::truncated, 0},
      {std::vector<std::uint8_t>(good.begin(), good.begin() + 20), jpeg_status::truncated, 0},
      {std::vector<std::uint8_t>(good.begin(), good.end() - 40), jpeg_status::truncated, 24},
      {huge, jpeg_status::bad_data, 32767},
  };
  for (const Case& c : cases) {
    jpeg_image image;
    std::string reason;
    EXPECT_EQ(jpeg_decode(c.bytes.data(), c.bytes.size(), image, reason), c.want) << c.bytes.size();
    EXPECT_NE(reason, "");
    EXPECT_EQ(image.width, c.width);
    if (c.want == jpeg_status::bad_data) { EXPECT_EQ(image.rows, 0u); }
  }
}

// A stream whose image data breaks off (a marker where entropy-coded data should go on): the
// library fills the rest of the scan and fails at the marker, so every row is there.
TEST(JpegDecoder, DamagedDataKeepsTheRowsBeforeIt) {
  const auto good = jpeg_test_encode(16, 64, 3, pattern);
  // The stream twice over: the second start-of-image inside the first image's data.
  std::vector<std::uint8_t> bytes(good.begin(), good.end() - 200);
  bytes.insert(bytes.end(), good.begin(), good.end());
  jpeg_image image;
  std::string reason;
  EXPECT_EQ(jpeg_decode(bytes.data(), bytes.size(), image, reason), jpeg_status::bad_data);
  EXPECT_NE(reason, "");
  EXPECT_EQ(image.height, 64u);
  EXPECT_EQ(image.rows, 64u);
  EXPECT_EQ(image.samples.size(), 16u * 64 * 3);
}

}  // namespace
