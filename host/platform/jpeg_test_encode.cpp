/*
 * Turns a per-pixel sample function into a complete JPEG held in memory, feeding libjpeg one
 * interleaved row at a time; a fatal libjpeg error ends the process through its standard handler,
 * so callers get no failure result.
 */
#include "host/platform/jpeg_test_encode.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace platform {

std::vector<std::uint8_t> jpeg_test_encode(std::uint32_t width, std::uint32_t height, int components,
                                           const std::function<std::uint8_t(std::uint32_t, std::uint32_t, int)>& sample,
                                           bool progressive) {
  jpeg_compress_struct info{};
  jpeg_error_mgr err{};
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long out_size = 0;
  jpeg_mem_dest(&info, &out, &out_size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = components;
  // Set before jpeg_set_defaults, which picks the stored colour space from it; quality and
  // progression then adjust those defaults.
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row(std::size_t{width} * static_cast<std::size_t>(components));
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      for (int c = 0; c < components; ++c) row[x * static_cast<std::uint32_t>(components) + static_cast<std::uint32_t>(c)] = sample(x, y, c);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // Only jpeg_finish_compress settles out and out_size; the buffer was allocated with malloc for
  // the caller and outlives the destroy, hence the free below.
  std::vector<std::uint8_t> bytes(out, out + out_size);
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

}  // namespace platform
