/*
 * Decodes a JPEG held in memory with libjpeg, first the headers, then one row at a time into the
 * image's samples. Fatal library errors leave through on_error, which jumps back into jpeg_decode,
 * where the decompressor is destroyed and the status chosen. Warnings go through on_message, which
 * notes only that the data ran out, and jpeg_decode turns that into `truncated`.
 */
#include "host/platform/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace platform {
namespace {

struct error_state {
  // Must stay the first member: the callbacks get a pointer to it and cast that to the whole
  // error_state.
  jpeg_error_mgr mgr;
  std::jmp_buf unwind;
  bool ran_out = false;  // the library met the end of the buffer before the end-of-image marker
  std::string reason;
};

void on_error(j_common_ptr info) {
  auto* state = reinterpret_cast<error_state*>(info->err);
  char text[JMSG_LENGTH_MAX] = {};
  (*info->err->format_message)(info, text);
  state->reason = text;
  // libjpeg requires that error_exit does not return, as the library cannot go on after a fatal
  // error.
  std::longjmp(state->unwind, 1);
}

// Warnings are stepped over, as the library would; only running out of data is remembered.
void on_message(j_common_ptr info, int level) {
  auto* state = reinterpret_cast<error_state*>(info->err);
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) state->ran_out = true;
}

}  // namespace

jpeg_status jpeg_decode(const std::uint8_t* data, std::size_t size, jpeg_image& image, std::string& reason) {
  image = jpeg_image{};
  reason.clear();
  if (size == 0) {
    reason = "empty JPEG stream";
    return jpeg_status::truncated;
  }
  jpeg_decompress_struct info{};
  error_state state{};
  info.err = jpeg_std_error(&state.mgr);
  state.mgr.error_exit = on_error;
  state.mgr.emit_message = on_message;
  // volatile: read after a longjmp out of the library.
  volatile bool header_read = false;
  if (setjmp(state.unwind) != 0) {
    // output_scanline counts the rows already delivered, so the caller knows how much of `samples`
    // is filled.
    if (header_read) image.rows = info.output_scanline;
    jpeg_destroy_decompress(&info);
    reason = state.reason;
    // A stream cut short inside its headers makes the library fail for want of an image.
    if (!header_read && state.ran_out) return jpeg_status::truncated;
    return header_read ? jpeg_status::bad_data : jpeg_status::bad_header;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (state.ran_out) {
    jpeg_destroy_decompress(&info);
    reason = "JPEG stream ends inside its headers";
    return jpeg_status::truncated;
  }
  jpeg_calc_output_dimensions(&info);
  image.width = info.output_width;
  image.height = info.output_height;
  image.components = static_cast<std::uint32_t>(info.output_components);
  image.source_space = static_cast<std::uint32_t>(info.jpeg_color_space);
  image.output_space = static_cast<std::uint32_t>(info.out_color_space);
  // From here on a library error means bad image data instead of a bad header, and the image's
  // sizes are valid.
  header_read = true;
  // Multiplied in 64 bits and checked before allocating: 32767 x 32767 x 3 is 3221028867, far over
  // the limit of 134217728.
  const std::uint64_t samples = std::uint64_t{image.width} * image.height * image.components;
  if (samples > JPEG_MAX_SAMPLES) {
    jpeg_destroy_decompress(&info);
    reason = "JPEG image of " + std::to_string(image.width) + "x" + std::to_string(image.height) + " is too large";
    return jpeg_status::bad_data;
  }
  image.samples.resize(static_cast<std::size_t>(samples));
  jpeg_start_decompress(&info);
  const std::size_t stride = std::size_t{image.width} * image.components;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.samples.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  image.rows = info.output_scanline;
  jpeg_finish_decompress(&info);
  // After running out, the source holds an end marker made up by the library, whose bytes are not
  // the caller's.
  image.unread = state.ran_out ? 0 : info.src->bytes_in_buffer;
  jpeg_destroy_decompress(&info);
  if (state.ran_out) {
    reason = "JPEG stream ends inside its image data";
    return jpeg_status::truncated;
  }
  return jpeg_status::ok;
}

}  // namespace platform
