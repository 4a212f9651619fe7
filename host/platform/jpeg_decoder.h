// JPEG decoding of a whole in-memory stream (baseline and progressive) into rows of 8-bit samples
// in the stream's default output colour space: three samples per pixel (R, G, B) for a colour
// image, one for a greyscale image, four for CMYK. The decoder never reads outside the buffer it
// is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class jpeg_status {
  ok,
  truncated,   // the stream ended before its end-of-image marker
  bad_header,  // the headers up to the first scan are unreadable or unsupported
  bad_data,    // the headers were read, the image data is unreadable
};

struct jpeg_image {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t components = 0;      // samples per output pixel
  std::uint32_t source_space = 0;    // colour space of the stream, libjpeg numbering
  std::uint32_t output_space = 0;    // colour space of the samples, libjpeg numbering
  std::vector<std::uint8_t> samples;  // height rows of width * components samples
  std::uint32_t rows = 0;             // rows decoded: all of them, or those before a failure
  std::size_t unread = 0;             // bytes after the end-of-image marker
};

// Decodes `size` bytes at `data` into `image`. Anything but ok leaves a one-line reason in
// `reason`; with bad_data or truncated the image's sizes are those of its header.
jpeg_status jpeg_decode(const std::uint8_t* data, std::size_t size, jpeg_image& image, std::string& reason);

// The most samples (width x height x components) one image may decode to.
inline constexpr std::uint64_t JPEG_MAX_SAMPLES = std::uint64_t{1} << 27;

}  // namespace platform
