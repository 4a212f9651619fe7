// The JPEG runtime routines of game_hooks.h: streams collected from guest memory, decoded by the
// platform's decoder and kept by key until the game releases them.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "host/core/diag.h"
#include "host/core/game_hooks.h"
#include "host/core/guest_memory.h"
#include "host/platform/jpeg_decoder.h"

namespace {

diag_limit s_bad_jpeg("skql", "undecodable JPEG streams", 8);

struct stream {
  std::vector<u8> bytes;
  platform::jpeg_image image;
  bool decoded = false;
  bool failed = false;
};

// Guest threads take turns on the CPU token, but the map is the host's: keep it locked anyway.
std::mutex s_lock;
std::map<u32, stream> s_streams;

}  // namespace

u32 jpeg_stream_append(u32 key, u32 data, u32 size) {
  std::lock_guard<std::mutex> hold(s_lock);
  stream& s = s_streams[key];
  if (size == 0) return JPEG_STREAM_OK;
  if (u64{size} + s.bytes.size() > JPEG_STREAM_MAX_BYTES) return JPEG_STREAM_NO_DATA;
  const u8* from = psp_mem_translate(data, size);
  if (from == nullptr) return JPEG_STREAM_NO_DATA;
  s.bytes.insert(s.bytes.end(), from, from + size);
  return JPEG_STREAM_OK;
}

u32 jpeg_stream_decode(u32 key) {
  std::lock_guard<std::mutex> hold(s_lock);
  stream& s = s_streams[key];
  std::string reason;
  const platform::jpeg_status status = platform::jpeg_decode(s.bytes.data(), s.bytes.size(), s.image, reason);
  if (status == platform::jpeg_status::truncated) return JPEG_STREAM_TRUNCATED;
  s.bytes = {};
  s.decoded = status != platform::jpeg_status::bad_header;
  s.failed = status != platform::jpeg_status::ok;
  if (status == platform::jpeg_status::ok) return JPEG_STREAM_OK;
  s_bad_jpeg.report("JPEG image not decoded: %s", reason.c_str());
  return status == platform::jpeg_status::bad_header ? JPEG_STREAM_BAD_HEADER : JPEG_STREAM_BAD_DATA;
}

u32 jpeg_stream_info(u32 key, u32 what) {
  std::lock_guard<std::mutex> hold(s_lock);
  const auto found = s_streams.find(key);
  if (found == s_streams.end() || !found->second.decoded) return 0;
  const platform::jpeg_image& image = found->second.image;
  if (what == JPEG_INFO_WIDTH) return image.width;
  if (what == JPEG_INFO_HEIGHT) return image.height;
  if (what == JPEG_INFO_COMPONENTS) return image.components;
  if (what == JPEG_INFO_SOURCE_SPACE) return image.source_space;
  if (what == JPEG_INFO_OUTPUT_SPACE) return image.output_space;
  if (what == JPEG_INFO_UNREAD) return static_cast<u32>(image.unread);
  if (what == JPEG_INFO_FAILED) return found->second.failed ? 1 : 0;
  return 0;
}

u32 jpeg_stream_copy_row(u32 key, u32 row, u32 dest) {
  std::lock_guard<std::mutex> hold(s_lock);
  const auto found = s_streams.find(key);
  if (found == s_streams.end()) return 0;
  const platform::jpeg_image& image = found->second.image;
  const std::size_t stride = std::size_t{image.width} * image.components;
  if (row >= image.rows) return 0;
  return psp_mem_write(dest, image.samples.data() + stride * row, stride) == 0 ? 1 : 0;
}

void jpeg_stream_release(u32 key) {
  std::lock_guard<std::mutex> hold(s_lock);
  s_streams.erase(key);
}

u32 jpeg_stream_count() {
  std::lock_guard<std::mutex> hold(s_lock);
  return static_cast<u32>(s_streams.size());
}

void jpeg_stream_reset() {
  std::lock_guard<std::mutex> hold(s_lock);
  s_streams.clear();
}
