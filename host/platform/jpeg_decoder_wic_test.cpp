// The JPEG decoder on the Windows Imaging Component: pictures made here by a small baseline
// encoder of the test's own (no JPEG library is built for Windows), in each colour space the
// markers can name, decoded back within a step or two; then the bytes after the image, and the
// damaged, truncated and oversized streams the interface reports.
#include "host/platform/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::jpeg_decode;
using platform::jpeg_image;
using platform::jpeg_status;

// What the encoder writes beside the frame: a JFIF marker (YCbCr), an Adobe marker with its
// transform, or neither.
enum class container { jfif, adobe_plain, adobe_ycck, bare };

// A baseline JPEG of 1, 3 or 4 components, every one sampled 1x1, all quantisers 1 (the only
// loss is the DCT's rounding and the colour conversion), and Huffman tables that give every
// symbol a code of fixed length (8 bits for AC symbols, 4 for DC categories), so that no table
// has to be copied from anywhere. Three components are converted to YCbCr unless the Adobe
// marker says they are stored plain (transform 0); four are stored sample for sample.
class baseline_encoder {
 public:
  using sample_fn = std::function<std::uint8_t(std::uint32_t x, std::uint32_t y, int c)>;

  // restart_interval: MCUs between restart markers (0: none).
  std::vector<std::uint8_t> encode(std::uint32_t width, std::uint32_t height, int components, container kind,
                                   const sample_fn& sample, unsigned restart_interval = 0) {
    out_.clear();
    bits_ = 0;
    bit_count_ = 0;
    put16(0xFFD8);
    if (kind == container::jfif) {
      marker(0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
    } else if (kind == container::adobe_plain || kind == container::adobe_ycck) {
      marker(0xEE, {'A', 'd', 'o', 'b', 'e', 0, 100, 0, 0, 0, 0, static_cast<std::uint8_t>(kind == container::adobe_ycck ? 2 : 0)});
    }
    std::vector<std::uint8_t> dqt(65, 1);
    dqt[0] = 0;  // 8-bit entries, table 0
    marker(0xDB, dqt);
    std::vector<std::uint8_t> sof = {8, static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
                                     static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width),
                                     static_cast<std::uint8_t>(components)};
    for (int c = 0; c < components; ++c) sof.insert(sof.end(), {static_cast<std::uint8_t>(c + 1), 0x11, 0});
    marker(0xC0, sof);
    // DC: categories 0-14 as the 4-bit codes 0-14. AC: symbols 0-254 as the 8-bit codes 0-254
    // and 255 as a 9-bit code, so no code is all ones.
    std::vector<std::uint8_t> dht = {0x00};
    for (int length = 1; length <= 16; ++length) dht.push_back(length == 4 ? 15 : 0);
    for (int s = 0; s < 15; ++s) dht.push_back(static_cast<std::uint8_t>(s));
    dht.push_back(0x10);
    for (int length = 1; length <= 16; ++length) dht.push_back(length == 8 ? 255 : length == 9 ? 1 : 0);
    for (int s = 0; s < 256; ++s) dht.push_back(static_cast<std::uint8_t>(s));
    marker(0xC4, dht);
    if (restart_interval > 0) marker(0xDD, {static_cast<std::uint8_t>(restart_interval >> 8), static_cast<std::uint8_t>(restart_interval)});
    std::vector<std::uint8_t> sos = {static_cast<std::uint8_t>(components)};
    for (int c = 0; c < components; ++c) sos.insert(sos.end(), {static_cast<std::uint8_t>(c + 1), 0x00});
    sos.insert(sos.end(), {0, 63, 0});
    marker(0xDA, sos);

    const bool ycbcr = components == 3 && kind != container::adobe_plain;
    std::vector<int> previous_dc(static_cast<std::size_t>(components), 0);
    std::uint32_t mcu = 0;
    for (std::uint32_t by = 0; by < (height + 7) / 8; ++by) {
      for (std::uint32_t bx = 0; bx < (width + 7) / 8; ++bx) {
        // A restart marker between intervals: the bits end on a byte, the DC predictions restart.
        if (restart_interval > 0 && mcu > 0 && mcu % restart_interval == 0) {
          while (bit_count_ % 8 != 0) put_bits(1, 1);
          put16(0xFFD0u + (mcu / restart_interval - 1) % 8);
          previous_dc.assign(previous_dc.size(), 0);
        }
        ++mcu;
        for (int c = 0; c < components; ++c) {
          double block[64];
          for (int v = 0; v < 8; ++v) {
            for (int u = 0; u < 8; ++u) {
              // Edge blocks repeat the last column and row, as encoders pad.
              const std::uint32_t x = std::min(bx * 8 + static_cast<std::uint32_t>(u), width - 1);
              const std::uint32_t y = std::min(by * 8 + static_cast<std::uint32_t>(v), height - 1);
              block[v * 8 + u] = (ycbcr ? to_ycbcr(sample, x, y, c) : sample(x, y, c)) - 128.0;
            }
          }
          encode_block(block, previous_dc[static_cast<std::size_t>(c)]);
        }
      }
    }
    while (bit_count_ % 8 != 0) put_bits(1, 1);  // pad the last byte with ones
    put16(0xFFD9);
    return out_;
  }

 private:
  static double to_ycbcr(const sample_fn& sample, std::uint32_t x, std::uint32_t y, int c) {
    const double r = sample(x, y, 0), g = sample(x, y, 1), b = sample(x, y, 2);
    switch (c) {
      case 0: return 0.299 * r + 0.587 * g + 0.114 * b;
      case 1: return -0.168736 * r - 0.331264 * g + 0.5 * b + 128;
      default: return 0.5 * r - 0.418688 * g - 0.081312 * b + 128;
    }
  }

  // Natural index of each zigzag position.
  static std::vector<int> zigzag() {
    std::vector<int> order;
    for (int s = 0; s < 15; ++s) {
      for (int i = 0; i < 8; ++i) {
        const int row = s % 2 ? i : s - i;  // odd diagonals run down, even ones up
        const int col = s - row;
        if (row >= 0 && row < 8 && col >= 0 && col < 8) order.push_back(row * 8 + col);
      }
    }
    return order;
  }

  void encode_block(const double* block, int& previous_dc) {
    static const std::vector<int> ZIGZAG = zigzag();
    int coefficients[64];
    for (int v = 0; v < 8; ++v) {
      for (int u = 0; u < 8; ++u) {
        double sum = 0;
        for (int y = 0; y < 8; ++y) {
          for (int x = 0; x < 8; ++x) {
            sum += block[y * 8 + x] * std::cos((2 * x + 1) * u * M_PI / 16) * std::cos((2 * y + 1) * v * M_PI / 16);
          }
        }
        const double cu = u == 0 ? M_SQRT1_2 : 1, cv = v == 0 ? M_SQRT1_2 : 1;
        coefficients[v * 8 + u] = static_cast<int>(std::lround(0.25 * cu * cv * sum));
      }
    }
    const int dc = coefficients[0];
    const int diff = dc - previous_dc;
    previous_dc = dc;
    const int dc_size = category(diff);
    put_bits(static_cast<std::uint32_t>(dc_size), 4);
    put_value(diff, dc_size);
    int run = 0;
    for (int k = 1; k < 64; ++k) {
      const int value = coefficients[ZIGZAG[static_cast<std::size_t>(k)]];
      if (value == 0) {
        ++run;
        continue;
      }
      for (; run > 15; run -= 16) put_bits(0xF0, 8);  // sixteen zeros
      const int size = category(value);
      put_bits(static_cast<std::uint32_t>(run << 4 | size), 8);
      put_value(value, size);
      run = 0;
    }
    if (run > 0) put_bits(0x00, 8);  // end of block
  }

  static int category(int value) {
    int magnitude = std::abs(value), size = 0;
    for (; magnitude > 0; magnitude >>= 1) ++size;
    return size;
  }
  void put_value(int value, int size) {
    if (size == 0) return;
    const int bits = value >= 0 ? value : value + (1 << size) - 1;
    put_bits(static_cast<std::uint32_t>(bits), size);
  }
  void put_bits(std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
      bits_ = static_cast<std::uint8_t>(bits_ << 1 | ((value >> i) & 1));
      if (++bit_count_ % 8 == 0) {
        out_.push_back(bits_);
        if (bits_ == 0xFF) out_.push_back(0x00);  // stuffed, so data never reads as a marker
        bits_ = 0;
      }
    }
  }
  void put16(unsigned value) {
    out_.push_back(static_cast<std::uint8_t>(value >> 8));
    out_.push_back(static_cast<std::uint8_t>(value));
  }
  void marker(std::uint8_t code, const std::vector<std::uint8_t>& body) {
    put16(0xFF00u | code);
    put16(static_cast<unsigned>(body.size() + 2));
    out_.insert(out_.end(), body.begin(), body.end());
  }

  std::vector<std::uint8_t> out_;
  std::uint8_t bits_ = 0;
  unsigned bit_count_ = 0;
};

// A smooth pattern, so that decoded samples stay within a few steps of it.
std::uint8_t pattern(std::uint32_t x, std::uint32_t y, int c) {
  return static_cast<std::uint8_t>(40 + 5 * x + 3 * y + 50 * static_cast<std::uint32_t>(c));
}

std::vector<std::uint8_t> picture(std::uint32_t width, std::uint32_t height, int components = 3,
                                  container kind = container::jfif, unsigned restart_interval = 0) {
  return baseline_encoder().encode(width, height, components, kind, pattern, restart_interval);
}

TEST(JpegDecoderWic, DecodesEachColourSpace) {
  constexpr std::uint32_t GREY = 1, RGB = 2, YCBCR = 3;
  struct Case {
    const char* name;
    std::uint32_t width, height;
    int components;
    container kind;
    std::uint32_t source_space, output_space;
    unsigned restart_interval = 0;
  };
  const Case cases[] = {
      {"JFIF colour, sides not whole blocks", 13, 9, 3, container::jfif, YCBCR, RGB},
      // Restart markers (the first of them 0xFFD0) inside the data are not its end.
      {"restart markers after every block", 24, 24, 3, container::jfif, YCBCR, RGB, 1},
      {"restart markers every two blocks, greyscale", 40, 8, 1, container::bare, GREY, GREY, 2},
      {"one pixel", 1, 1, 3, container::jfif, YCBCR, RGB},
      {"three components without markers are YCbCr", 16, 8, 3, container::bare, YCBCR, RGB},
      {"greyscale", 10, 5, 1, container::bare, GREY, GREY},
      {"greyscale with a JFIF marker", 17, 3, 1, container::jfif, GREY, GREY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto bytes = picture(c.width, c.height, c.components, c.kind, c.restart_interval);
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
    EXPECT_LE(worst, 3) << c.width << "x" << c.height;
  }
}

// Plain RGB and the four-component spaces: the colour space is the markers' (as libjpeg names
// it), while the samples are WIC's own conversion, which wine's does not make as libjpeg does
// (it reads transform 0 as YCbCr and YCCK), so only the sizes and spaces are held here.
TEST(JpegDecoderWic, MarkersNameTheColourSpace) {
  constexpr std::uint32_t RGB = 2, CMYK = 4, YCCK = 5;
  struct Case {
    const char* name;
    int components;
    container kind;
    std::uint32_t source_space, output_space;
  };
  const Case cases[] = {
      {"Adobe transform 0 stores RGB", 3, container::adobe_plain, RGB, RGB},
      {"Adobe transform 0, four components: CMYK", 4, container::adobe_plain, CMYK, CMYK},
      {"Adobe transform 2: YCCK, put out as CMYK", 4, container::adobe_ycck, YCCK, CMYK},
      {"four components without Adobe's marker: CMYK", 4, container::bare, CMYK, CMYK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto bytes = picture(9, 17, c.components, c.kind);
    jpeg_image image;
    std::string reason;
    ASSERT_EQ(jpeg_decode(bytes.data(), bytes.size(), image, reason), jpeg_status::ok) << reason;
    EXPECT_EQ(image.source_space, c.source_space);
    EXPECT_EQ(image.output_space, c.output_space);
    EXPECT_EQ(image.components, static_cast<std::uint32_t>(c.components));
    EXPECT_EQ(image.rows, 17u);
    EXPECT_EQ(image.samples.size(), 9u * 17 * static_cast<std::size_t>(c.components));
  }
}

TEST(JpegDecoderWic, BytesAfterTheImageAreLeftUnread) {
  auto bytes = picture(16, 16);
  bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
  jpeg_image image;
  std::string reason;
  ASSERT_EQ(jpeg_decode(bytes.data(), bytes.size(), image, reason), jpeg_status::ok) << reason;
  EXPECT_EQ(image.unread, 5u);
}

TEST(JpegDecoderWic, FailuresSayWhy) {
  const auto good = picture(24, 16);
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
    const char* name;
    std::vector<std::uint8_t> bytes;
    jpeg_status want;
    std::uint32_t width;
  };
  const Case cases[] = {
      {"not a JPEG", not_jpeg, jpeg_status::bad_header, 0},
      {"empty", {}, jpeg_status::truncated, 0},
      {"ends in the headers", std::vector<std::uint8_t>(good.begin(), good.begin() + 20), jpeg_status::truncated, 0},
      {"ends in the image data", std::vector<std::uint8_t>(good.begin(), good.end() - 40), jpeg_status::truncated, 24},
      {"too large", huge, jpeg_status::bad_data, 32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    jpeg_image image;
    std::string reason;
    EXPECT_EQ(jpeg_decode(c.bytes.data(), c.bytes.size(), image, reason), c.want);
    EXPECT_NE(reason, "");
    EXPECT_EQ(image.width, c.width);
    if (c.want != jpeg_status::ok) { EXPECT_EQ(image.rows, 0u); }
  }
}

// A marker where entropy-coded data should go on: the image data is damaged, and WIC, which
// decodes a frame whole or not at all, keeps no rows of it.
TEST(JpegDecoderWic, DamagedDataIsBadData) {
  const auto good = picture(16, 64);
  std::vector<std::uint8_t> bytes(good.begin(), good.end() - 200);
  bytes.insert(bytes.end(), good.begin(), good.end());
  jpeg_image image;
  std::string reason;
  EXPECT_EQ(jpeg_decode(bytes.data(), bytes.size(), image, reason), jpeg_status::bad_data);
  EXPECT_NE(reason, "");
  EXPECT_EQ(image.height, 64u);
}

}  // namespace
