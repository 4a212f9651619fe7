/*
 * Runs the streaming inflater on the zlib the program is linked with. Opening allocates a stream,
 * each step lends it the caller's buffers and reports the bytes used, and closing frees it. What
 * is needed between steps lives in the z_stream, so a stream can be fed in pieces of any size.
 */
#include "host/platform/inflater.h"

#include <new>

#include <zlib.h>

namespace platform {

struct inflater {
  z_stream z{};
};

inflater* inflater_open() {
  auto* stream = new (std::nothrow) inflater;
  if (stream == nullptr) return nullptr;
  // A failed init leaves nothing for inflateEnd to free, so only the record is deleted.
  if (inflateInit(&stream->z) != Z_OK) {
    delete stream;
    return nullptr;
  }
  return stream;
}

int inflater_step(inflater* stream, const std::uint8_t* in, std::size_t in_size, std::uint8_t* out,
                  std::size_t out_size, int flush, std::size_t& consumed, std::size_t& produced) {
  consumed = produced = 0;
  if (stream == nullptr) return INFLATE_STREAM_ERROR;
  // The game hands over at most a guest address space's worth; keep the counts in uInt.
  const uInt in_count = in_size > UINT32_MAX ? UINT32_MAX : static_cast<uInt>(in_size);
  const uInt out_count = out_size > UINT32_MAX ? UINT32_MAX : static_cast<uInt>(out_size);
  stream->z.next_in = const_cast<Bytef*>(in);
  stream->z.avail_in = in_count;
  stream->z.next_out = out;
  stream->z.avail_out = out_count;
  const int result = inflate(&stream->z, flush);
  // Offered less what is left: 64 bytes of input with 10 unused gives 54.
  consumed = in_count - stream->z.avail_in;
  produced = out_count - stream->z.avail_out;
  stream->z.next_in = nullptr;
  stream->z.next_out = nullptr;
  return result;
}

int inflater_restart(inflater* stream) {
  if (stream == nullptr) return INFLATE_STREAM_ERROR;
  return inflateReset(&stream->z);
}

void inflater_close(inflater* stream) {
  if (stream == nullptr) return;
  inflateEnd(&stream->z);
  delete stream;
}

}  // namespace platform
